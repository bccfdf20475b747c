#pragma once
// The walks over every window of the demo's menus that has a document's
// lines: its commands found in the menus, each window opened and closed as
// a user does, its navigator and lines grids, a new document's header typed
// where the window leaves it empty, a line typed by keys as the user types
// it in that window (its first cell, Enter, the number in its own column)
// and the table its lines are stored in read back from the working
// database.  Shared by the walks that try each such window.
#include "PrviDanProgram.h"

#include "core/schema/Konta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace prozorisastavkama {

// Every item of a menu and its submenus that runs a command.
inline void komande(QMenu* m, QList<QAction*>& out)
{
    for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (a->menu())
            komande(a->menu(), out);
        else
            out << a;
    }
}

// Every command of the main window's menus.
inline QList<QAction*> sveKomande(QWidget* glavna)
{
    QList<QAction*> akcije;
    if (auto* traka = glavna->findChild<QMenuBar*>())
        for (QAction* a : traka->actions())
            if (a->isVisible() && a->menu())
                komande(a->menu(), akcije);
    return akcije;
}

// The commands a walk leaves alone: they end the program or its firm, or
// list its windows.
inline bool preskace(const QString& ime)
{
    return ime.startsWith(QLatin1String("mnuExit")) || ime.startsWith(QLatin1String("mnuWindow"))
           || ime.startsWith(QLatin1String("mnuFileExit")) || ime.startsWith(QLatin1String("mnuOpenDatabase"));
}

inline QToolButton* dugme(vrk::RecordNavigator* nav, const char* ime)
{
    auto* b = nav ? nav->findChild<QToolButton*>(QLatin1String(ime)) : nullptr;
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
}

// The grids of the document's lines: not the one listing the navigator's
// own headers.
inline QList<vrk::DataGrid*> stavke(vrk::RecordNavigator* nav)
{
    QList<vrk::DataGrid*> out;
    for (vrk::DataGrid* g : nav->linesGrids())
        if (vrk::gridsource::recordsetOf(g->model()) != nav->recordset())
            out << g;
    return out;
}

inline bool stavkeSeVide(vrk::RecordNavigator* nav)
{
    const QList<vrk::DataGrid*> g = stavke(nav);
    return std::ranges::any_of(g, [](vrk::DataGrid* d) { return d->isVisible(); });
}

// The navigator of a window's documents that opens their lines ("Stavke").
inline vrk::RecordNavigator* navigatorStavki(QWidget* forma)
{
    for (vrk::RecordNavigator* n : forma->findChildren<vrk::RecordNavigator*>())
        if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
            b && b->isVisibleTo(forma) && n->isVisible() && !stavke(n).isEmpty())
            return n;
    return nullptr;
}

inline void klikDugmeta(QToolButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Each modal window met on the way, as it comes, handed to the test first
// (which answers whether it took care of it), else closed: a dialog
// rejected, any other window closed.
class ZatvaracModalnih
{
public:
    explicit ZatvaracModalnih(std::function<bool(QWidget*)> obradi = {})
    {
        m_tajmer.setInterval(20);
        QObject::connect(&m_tajmer, &QTimer::timeout, [obradi = std::move(obradi)] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || (obradi && obradi(w)))
                return;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        m_tajmer.start();
    }

private:
    QTimer m_tajmer;
};

// A key as the window system hands a user's: to the active window, which
// gives it to its shortcuts first, then to the focused control.
inline void tipka(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* f = prvidan::fokus();
    QWidget* w = f ? f->window() : Module1::GlavnaForma();
    if (!w->isActiveWindow()) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
    }
    QTest::keyClick(w->windowHandle(), k, m);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The window a command opened: the area's, or one of its own.
inline QWidget* otvori(QAction* a)
{
    QMdiArea* mdi = Module1::GlavnaForma()->findChild<QMdiArea*>();
    QSet<QWidget*> pre;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            pre.insert(w);
    a->trigger();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (QMdiSubWindow* sub = mdi ? mdi->activeSubWindow() : nullptr)
        return sub->widget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !pre.contains(w) && !qobject_cast<QMenu*>(w) && !qobject_cast<QDialog*>(w)
            && !w->findChildren<vrk::RecordNavigator*>().isEmpty()) {
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w);
            return w;
        }
    return nullptr;
}

// Every window but the main one closed, the main one in front.
inline void zatvoriSve()
{
    frmMain* g = Module1::GlavnaForma();
    if (QMdiArea* mdi = g->findChild<QMdiArea*>())
        mdi->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != g && w->isVisible() && !qobject_cast<QMenu*>(w) && !qobject_cast<QDialog*>(w))
            w->close();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    g->activateWindow();
    (void)QTest::qWaitForWindowActive(g);
}

// The header's box clicked, emptied and typed into by keys, then Tab.
inline void upisiPolje(QLineEdit* e, const QString& tekst)
{
    if (!e->window()->isActiveWindow()) {
        e->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(e->window());
    }
    QTest::mouseClick(e, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    for (QChar c : tekst) {
        QWidget* f = e->window()->focusWidget();
        QTest::keyClicks(f ? f : e, QString(c));
        QCoreApplication::processEvents();
    }
    tipka(Qt::Key_Tab);
}

// What a new document's header needs, typed as a user types it where the
// window left it empty: the demo's customer, who is also a supplier, the
// supplier's invoice number and, for a transfer, the other location.
inline void popuniZaglavlje(QWidget* prozor)
{
    const QList<QPair<QString, QString>> zaglavlje{{QStringLiteral("Partner"), QStringLiteral("000002")},
                                                   {QStringLiteral("BrFakture"), QStringLiteral("1")}};
    for (const auto& [polje, vrednost] : zaglavlje)
        for (QLineEdit* e : prozor->findChildren<QLineEdit*>())
            if (e->property("DataField").toString() == polje && e->isVisible() && e->isEnabled() && !e->isReadOnly()
                && QString(e->text()).remove(u'0').trimmed().isEmpty())
                upisiPolje(e, vrednost);
    // A document that moves goods to or from another location names it where
    // the window shows the box: the demo's other warehouse.
    for (QLineEdit* e : prozor->findChildren<QLineEdit*>())
        if (e->property("DataField").toString().compare(QLatin1String("U_Objekat"), Qt::CaseInsensitive) == 0
            && e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->text().trimmed().isEmpty()) {
            const QLineEdit* svoj = prozor->findChild<QLineEdit*>(QStringLiteral("txtObjekat"));
            const QString objekat = svoj ? svoj->text().trimmed() : QString();
            upisiPolje(e, objekat == QLatin1String("03") ? QStringLiteral("01") : QStringLiteral("03"));
        }
}

// "Upis" of a header being typed; a header whose location the window fills
// in at "Upis" shows it first and waits for a second one.  True when the
// header was written.
inline bool upisiZaglavlje(vrk::RecordNavigator* nav)
{
    for (int i = 0; i < 2 && nav->formMode() == vrk::RecordNavigator::EntryMode; ++i)
        if (QToolButton* upis = dugme(nav, "cmdUpis"))
            klikDugmeta(upis);
    return nav->formMode() != vrk::RecordNavigator::EntryMode;
}

// The lines' table: the table the grid writes, else the one its query reads.
inline QString tabelaStavki(vrk::DataGrid* d)
{
    vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
    if (!rs)
        return {};
    QString t = rs->baseTable();
    if (t.isEmpty()) {
        static const QRegularExpression iz(QStringLiteral("\\bFROM\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
        t = iz.match(rs->source()).captured(1);
    }
    return t;
}

// The names of the table's columns, in the order a row's values come; read
// on the working database (the window and its own connection may be gone).
inline QStringList kolone(const QString& tabela)
{
    QStringList out;
    QSqlQuery q;
    if (!tabela.isEmpty()
        && vrk::db::runState().conBaza->select(q, QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE 1 = 0")))
        for (int k = 0; k < q.record().count(); ++k)
            out << q.record().fieldName(k);
    return out;
}

// Every row of the table, its values joined by "|".
inline std::optional<QStringList> redovi(const QString& tabela)
{
    QStringList out;
    QSqlQuery q;
    if (tabela.isEmpty() || !vrk::db::runState().conBaza->select(q, QStringLiteral("SELECT * FROM ") + tabela))
        return std::nullopt;
    while (q.next()) {
        QStringList r;
        for (int k = 0; k < q.record().count(); ++k)
            r << q.value(k).toString();
        out << r.join(u'|');
    }
    return out;
}

// The rows of the table that were not there before.
inline QStringList noviRedovi(const QString& tabela, const QStringList& pre)
{
    QStringList out;
    for (const QString& r : redovi(tabela).value_or(QStringList()))
        if (!pre.contains(r))
            out << r;
    return out;
}

// The line's first cell that takes typing: a column shown, open to the
// cursor and not filled by the window itself.
inline int prvaKolona(vrk::DataGrid* d)
{
    for (int i = 0; i < d->columnCount(); ++i)
        if (const vrk::DataGridColumn* c = d->column(i); c && c->isVisible() && !c->isLocked() && c->allowFocus())
            return i;
    return -1;
}

inline int kolonaPolja(vrk::DataGrid* d, const QString& polje)
{
    for (int i = 0; i < d->columnCount(); ++i)
        if (d->column(i) && d->column(i)->dataField().compare(polje, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

inline QString poljeKolone(vrk::DataGrid* d, int kolona)
{
    const vrk::DataGridColumn* c = kolona >= 0 ? d->column(kolona) : nullptr;
    return c ? c->dataField() : QString();
}

// How a user types a line in a window: the first cell (the article's code
// where none is named), Enter, the columns Enter passes on the way as the
// window orders them (each with what is typed there, or nothing), and the
// number in its own column; the number's column reached by Enter, or by a
// click where a user skips the columns between.  Where the window works
// the line's amount out, the stored amount is the number times the stored
// price, to the cent.
struct UnosLinije
{
    QString polje;          // the first cell's column; empty: the first that takes typing
    QString vrednost;       // what is typed there; empty: the article's code
    // The columns Enter stops at before the number's (clicked where the
    // number's cell is), and what is typed there.
    QList<QPair<QString, QString>> usput;
    // The number's column; a goods document's is its direction's, entry or exit.
    QStringList poljaBroja{QStringLiteral("Kolicina")};
    bool klikom = false;    // the number's cell clicked after the first Enter
    bool enterDalje = true; // Enter after the first cell moves along the row
    QString poljeCene, poljeIznosa;
};

// Each window by its class.  The asset document's line starts with an
// inventory number in the register; the journal's with the cash account,
// its number in the debit; a work order's cost line with its line number
// and the cost's id; a collective order's with a product that has a norm;
// the consignment's lines carry no quantity: the number
// is the price agreed; the supplier assortments' list takes a header, its
// name, its supplier and its short code, each cell clicked.
inline UnosLinije unosLinije(const QString& klasa)
{
    static const QMap<QString, UnosLinije> posebni = [] {
        QMap<QString, UnosLinije> m;
        const auto iznos = [](UnosLinije u, const char* cena) {
            u.poljeCene = QLatin1String(cena);
            u.poljeIznosa = QStringLiteral("Iznos");
            return u;
        };
        UnosLinije fin;
        fin.polje = QStringLiteral("Konto");
        fin.poljaBroja = {QStringLiteral("Duguje")};
        fin.klikom = true;
        m.insert(QStringLiteral("vrk::ledger::frmFin"), fin);
        UnosLinije os;
        os.polje = QStringLiteral("InvBroj");
        os.vrednost = QStringLiteral("SELECT MIN(InvBroj) FROM Osn");
        os.klikom = true;
        m.insert(QStringLiteral("vrk::assets::frmOSDok"), os);
        UnosLinije ponuda;
        ponuda.usput = {{QStringLiteral("Paketa"), QString()}};
        m.insert(QStringLiteral("vrk::commercial::ponude::frmPonuda"), iznos(ponuda, "Cena"));
        m.insert(QStringLiteral("vrk::invoicing::frmFaktura"), iznos(UnosLinije{}, "Cena"));
        // The write-off's line takes its prices from the item; its amount is
        // only shown.
        UnosLinije otpis;
        otpis.poljeCene = QStringLiteral("Cena");
        m.insert(QStringLiteral("vrk::goods::frmOtpis"), otpis);
        UnosLinije usluga;
        usluga.usput = {{QStringLiteral("Opis"), QString()}, {QStringLiteral("JM"), QString()}};
        m.insert(QStringLiteral("vrk::invoicing::frmFakturaUslugeEfi"), iznos(usluga, "Cena"));
        m.insert(QStringLiteral("vrk::invoicing::frmFakturaUsluge"), iznos(usluga, "Cena"));
        UnosLinije robno;
        robno.poljaBroja = {QStringLiteral("Ulaz"), QStringLiteral("Izlaz")};
        m.insert(QStringLiteral("vrk::goods::frmRobno"), robno);
        UnosLinije nalog;
        nalog.polje = QStringLiteral("RedBroj");
        // A number no cost line of any order has.
        nalog.vrednost = QStringLiteral("SELECT COALESCE(MAX(RedBroj), 0) + 1 FROM RNalogR");
        nalog.usput = {{QStringLiteral("Sifra"), QStringLiteral("SELECT MIN(RezTrosakID) FROM RezTrosak")},
                       {QStringLiteral("Opis"), QString()}};
        m.insert(QStringLiteral("vrk::production::frmRNalog"), nalog);
        UnosLinije zbirni;
        // A product with a norm of materials: the order takes no other.
        zbirni.vrednost = QStringLiteral("SELECT MIN(n.SifraProizvoda) FROM Normativ n WHERE EXISTS "
                                         "(SELECT 1 FROM NormativMatSpec m WHERE m.NormativID = n.NormativID)");
        zbirni.usput = {{QStringLiteral("Opis"), QString()}, {QStringLiteral("Naruceno"), QString()}};
        m.insert(QStringLiteral("vrk::production::frmRNalogZbirni"), zbirni);
        UnosLinije komision;
        komision.poljaBroja = {QStringLiteral("NabCena")};
        m.insert(QStringLiteral("vrk::goods::frmKomision"), komision);
        UnosLinije asortiman;
        asortiman.polje = QStringLiteral("Naziv");
        asortiman.vrednost = QStringLiteral("Mlin");
        asortiman.usput = {{QStringLiteral("Partner"), QStringLiteral("000002")}};
        asortiman.poljaBroja = {QStringLiteral("Asortiman")};
        asortiman.klikom = true;
        asortiman.enterDalje = false;
        m.insert(QStringLiteral("vrk::master::frmAsortimanDobavljaca"), asortiman);
        return m;
    }();
    return posebni.value(klasa);
}

// What is typed in a cell: the text given, or what the query given reads
// from the demo's books.
inline QString vrednostUnosa(const QString& v)
{
    return v.startsWith(QLatin1String("SELECT ")) ? prvidan::jedan(v).toString() : v;
}

// The first value of a window's line where it is not an article's code.
inline QString prvaVrednost(const UnosLinije& u, const QString& kod)
{
    if (!u.vrednost.isEmpty())
        return vrednostUnosa(u.vrednost);
    if (u.polje == QLatin1String("Konto"))
        return vrk::app::konta().KontoBlagajna;
    return kod;
}

// Where a typed line went: the cell the number ended in, and what went
// wrong on the way (empty when the number is in its own column).
struct OtkucanaLinija
{
    bool otkucana = false;  // a cell took the first value
    QString poljeBroja;     // the column the number was typed into
    QString greska;
};

// Each key to the widget that has the focus in the grid's window when it
// is typed (the first may open an editor for the rest); a user's click on
// a cell brings its window to the front, and the user types into the
// window being looked at (an article box that came and went may leave
// another window active under a platform without a window manager).
inline void kucajUProzor(vrk::DataGrid* d, const QString& tekst)
{
    for (QChar c : tekst) {
        if (!d->window()->isActiveWindow()) {
            d->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(d->window());
        }
        QWidget* cilj = d->window()->focusWidget();
        QTest::keyClicks(cilj ? cilj : prvidan::fokus(), QString(c));
        QCoreApplication::processEvents();
    }
}

// The line typed in the grid's new row (its first row where it adds none)
// as the window's user types it, the number left in its cell's editor.
inline OtkucanaLinija kucajLiniju(vrk::DataGrid* d, const QString& klasa, const QString& kod, const QString& broj)
{
    OtkucanaLinija out;
    const UnosLinije u = unosLinije(klasa);
    QWidget* prozor = d->window();
    if (!prozor->isActiveWindow()) {
        prozor->activateWindow();
        (void)QTest::qWaitForWindowActive(prozor);
    }
    const int kolona = u.polje.isEmpty() ? prvaKolona(d) : kolonaPolja(d, u.polje);
    const int red = d->allowAddNew() ? d->rowCount() : 0;
    if (kolona < 0 || !prvidan::klikCelije(d, red, kolona))
        return out;
    out.otkucana = true;
    kucajUProzor(d, prvaVrednost(u, kod));
    tipka(Qt::Key_Return);
    QStringList put;
    auto tu = [&] { return poljeKolone(d, d->currentColumn()); };
    // The line stays where it is typed: Enter after its first cell moves
    // along the row, it neither leaves the row nor goes back into the cell.
    if (d->currentRow() != red)
        out.greska = QStringLiteral("Enter posle prve ćelije prešao je u red %1 (kucan je red %2)").arg(d->currentRow()).arg(red);
    else if (u.enterDalje && d->currentColumn() == kolona)
        out.greska = QStringLiteral("Enter posle prve ćelije ostavio je kursor u koloni %1").arg(tu());
    for (const auto& [usput, tekst] : u.usput) {
        if (!out.greska.isEmpty())
            break;
        // Reached by a click where the number's cell is.
        if (u.klikom && !prvidan::klikCelije(d, std::max(0, d->currentRow()), kolonaPolja(d, usput)))
            out.greska = QStringLiteral("nema ćelije ") + usput;
        if (u.klikom) {
            kucajUProzor(d, vrednostUnosa(tekst));
            continue;
        }
        if (tu().compare(usput, Qt::CaseInsensitive) != 0) {
            out.greska = QStringLiteral("posle Enter kursor je u koloni %1, a ne u %2").arg(tu(), usput);
            break;
        }
        kucajUProzor(d, vrednostUnosa(tekst));
        tipka(Qt::Key_Return);
    }
    auto uKoloniBroja = [&] {
        return std::ranges::any_of(u.poljaBroja, [&](const QString& p) { return tu().compare(p, Qt::CaseInsensitive) == 0; });
    };
    if (out.greska.isEmpty() && u.klikom
        && !prvidan::klikCelije(d, std::max(0, d->currentRow()), kolonaPolja(d, u.poljaBroja.first())))
        out.greska = QStringLiteral("nema ćelije ") + u.poljaBroja.first();
    if (out.greska.isEmpty() && !uKoloniBroja())
        out.greska = QStringLiteral("posle Enter kursor je u koloni %1, a ne u %2").arg(tu(), u.poljaBroja.join(u'/'));
    kucajUProzor(d, broj);
    QCoreApplication::processEvents();
    out.poljeBroja = tu();
    return out;
}

// A stored row carries the number in the column it was typed into (the
// window's column for it) and, where
// the window works out the amount, the number times its price; an empty
// answer when one of the rows does, else what the rows hold instead.
inline QString proveriUpisanu(const QString& tabela, const QStringList& novi, const QString& klasa,
                              const QString& poljeBroja, double broj)
{
    const UnosLinije u = unosLinije(klasa);
    const QStringList imena = kolone(tabela);
    auto indeks = [&](const QString& polje) {
        for (int k = 0; k < imena.size(); ++k)
            if (imena[k].compare(polje, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    };
    const int kb = indeks(poljeBroja);
    if (kb < 0)
        return QStringLiteral("kolona %1 nije u tabeli %2").arg(poljeBroja, tabela);
    const int kc = u.poljeCene.isEmpty() ? -1 : indeks(u.poljeCene);
    const int ki = u.poljeIznosa.isEmpty() ? -1 : indeks(u.poljeIznosa);
    if ((!u.poljeCene.isEmpty() && kc < 0) || (!u.poljeIznosa.isEmpty() && ki < 0))
        return QStringLiteral("kolona %1 ili %2 nije u tabeli %3").arg(u.poljeCene, u.poljeIznosa, tabela);
    QStringList nadjeno;
    for (const QString& r : novi) {
        const QStringList v = r.split(u'|');
        bool ok = false;
        const double b = kb < v.size() ? v[kb].toDouble(&ok) : 0;
        QString opis = tabela + u'.' + poljeBroja + u' ' + (kb < v.size() ? v[kb] : QString());
        bool dobar = ok && b == broj;
        if (kc >= 0) {
            // The line's price as the item gives it; its amount where the
            // window works it out.
            const double cena = kc < v.size() ? v[kc].toDouble() : 0;
            opis += QStringLiteral(", %1 %2").arg(u.poljeCene, v.value(kc));
            dobar = dobar && cena != 0;
            if (ki >= 0) {
                const double iznos = ki < v.size() ? v[ki].toDouble() : 0;
                opis += QStringLiteral(", %1 %2").arg(u.poljeIznosa, v.value(ki));
                dobar = dobar && qRound64(iznos * 100) == qRound64(broj * cena * 100);
            }
        }
        if (dobar)
            return {};
        nadjeno << opis;
    }
    return nadjeno.isEmpty() ? QStringLiteral("nema novog reda u ") + tabela : nadjeno.join(QStringLiteral("; "));
}

} // namespace prozorisastavkama
