// Every window of the demo's menus that keeps its documents' list on a tab
// of its own beside their lines, driven by the mouse from that tab: "Novi"
// and "Izmena" give the header where it is seen and typed, and "Stavke"
// opens the lines where they are seen and typed, their tab in front, the
// grid enabled and the keyboard in it; a line typed there by keys is stored
// when "Stavke" closes the lines.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "core/schema/Konta.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace tst_stavkesaliste_detail {

using prvidan::fokus;
using prvidan::jedan;
using prvidan::klikCelije;
using prvidan::kucaj;
using namespace prozorisastavkama;

// The tab strips the user sees in the window.
QList<QTabBar*> kartice(QWidget* forma)
{
    QList<QTabBar*> out;
    for (QTabBar* b : forma->findChildren<QTabBar*>())
        if (b->isVisible() && b->count() > 1)
            out << b;
    return out;
}

void klikKartice(QTabBar* b, int i)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->tabRect(i).center());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A tab after whose click by mouse the document's lines are nowhere on the
// screen: the list's.
std::optional<QPair<QTabBar*, int>> karticaListe(QWidget* forma, vrk::RecordNavigator* nav)
{
    for (QTabBar* b : kartice(forma))
        for (int i = 0; i < b->count(); ++i) {
            if (!b->isTabEnabled(i) || !b->isVisible())
                continue;
            klikKartice(b, i);
            if (!stavkeSeVide(nav))
                return QPair<QTabBar*, int>{b, i};
        }
    return std::nullopt;
}

} // namespace tst_stavkesaliste_detail

using namespace tst_stavkesaliste_detail;

class TstStavkeSaListe : public QObject
{
    Q_OBJECT

    prvidan::Program m_p;

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void newDocumentAndItsLinesFromTheListTab()
    {
        frmMain* g = Module1::GlavnaForma();
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        QList<QAction*> akcije;
        for (QAction* a : g->menuBar()->actions())
            if (a->isVisible() && a->menu())
                komande(a->menu(), akcije);
        const QString kod = jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString();
        QVERIFY(!kod.isEmpty());
        const QString kolicina = QStringLiteral("7");
        // A line whose first cell is not an item's code: what it starts
        // with, and the column the number goes to.
        struct Linija
        {
            QString polje, vrednost, poljeBroja;
        };
        const QMap<QString, Linija> linije{
            {QStringLiteral("vrk::ledger::frmFin"),
             {QStringLiteral("Konto"), vrk::app::konta().KontoBlagajna, QStringLiteral("Duguje")}},
            {QStringLiteral("vrk::assets::frmOSDok"),
             {QStringLiteral("InvBroj"), jedan(QStringLiteral("SELECT MIN(InvBroj) FROM Osn")).toString(),
              QStringLiteral("Kolicina")}},
        };
        // Each modal window met on the way is closed, as in the walk of
        // every window.
        QTimer zatvarac;
        zatvarac.setInterval(20);
        QObject::connect(&zatvarac, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        zatvarac.start();
        auto zatvoriSve = [&] {
            if (mdi)
                mdi->closeAllSubWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != g && w->isVisible() && !qobject_cast<QMenu*>(w) && !qobject_cast<QDialog*>(w))
                    w->close();
            QCoreApplication::processEvents();
            g->activateWindow();
            (void)QTest::qWaitForWindowActive(g);
        };
        auto otvori = [&](QAction* a) -> QWidget* {
            QSet<QWidget*> pre;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    pre.insert(w);
            a->trigger();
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
        };
        QStringList greske, obidjeno, bezUnosa;
        QSet<QString> klase;
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        for (QAction* a : akcije) {
            const QString ime = a->objectName();
            if (ime.startsWith(QLatin1String("mnuExit")) || ime.startsWith(QLatin1String("mnuWindow"))
                || ime.startsWith(QLatin1String("mnuFileExit")) || ime.startsWith(QLatin1String("mnuOpenDatabase")))
                continue;
            zatvoriSve();
            m_p.poruke->clear();
            QPointer<QWidget> forma = otvori(a);
            if (!forma)
                continue;
            const QString klasa = QString::fromLatin1(forma->metaObject()->className());
            if (klase.contains(klasa) && klasa != QLatin1String("vrk::invoicing::frmFaktura"))
                continue;
            vrk::RecordNavigator* nav = nullptr;
            QToolButton* cmdStavke = nullptr;
            for (vrk::RecordNavigator* n : forma->findChildren<vrk::RecordNavigator*>())
                if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
                    !nav && b && b->isVisibleTo(forma) && n->isVisible() && !stavke(n).isEmpty()) {
                    nav = n;
                    cmdStavke = b;
                }
            if (!nav || kartice(forma).isEmpty())
                continue;
            const std::optional<QPair<QTabBar*, int>> lista = karticaListe(forma, nav);
            if (!lista)
                continue;
            klase.insert(klasa);
            QTabBar* bar = lista->first;
            const int naListi = lista->second;
            const QString gde = ime + u' ' + klasa + QStringLiteral(" \"") + bar->tabText(naListi) + u'"';
            obidjeno << klasa + u' ' + ime;

            // "Novi" from the list: the header of the new document is in
            // front with the keyboard in one of its boxes.
            bool sacuvan = false;
            // The header's boxes seen beside the list (the location above
            // the pages), and all of them.
            QSet<QLineEdit*> uzListu;
            int vezanih = 0;
            for (QLineEdit* e : forma->findChildren<QLineEdit*>())
                if (nav->isBound(e)) {
                    ++vezanih;
                    if (e->isVisible())
                        uzListu.insert(e);
                }
            // A header opened for entry is in front, the keyboard in a box
            // of the window outside its grids: the keyboard as the window
            // holds it (a box that came and went may have left another
            // window active for a moment).
            auto zaglavljeNapred = [&](const QString& akcija) {
                if (nav->formMode() != vrk::RecordNavigator::EntryMode)
                    return;
                QWidget* f = forma->window()->focusWidget();
                bool zaglavljeSeVidi = 2 * uzListu.size() >= vezanih;
                for (QLineEdit* e : forma->findChildren<QLineEdit*>())
                    if (nav->isBound(e) && e->isVisible() && !uzListu.contains(e))
                        zaglavljeSeVidi = true;
                const bool uZaglavlju = f && f->isVisible() && forma->isAncestorOf(f) && !vrk::DataGrid::fromWidget(f)
                                        && (qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f)
                                            || qobject_cast<QCheckBox*>(f));
                if (!(zaglavljeSeVidi && uZaglavlju))
                    greske << gde + u' ' + akcija + QStringLiteral(": zaglavlje se ne vidi ili nije u fokusu (")
                                  + (f ? QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName()
                                       : QStringLiteral("bez fokusa"))
                                  + u')';
            };
            if (QToolButton* novi = dugme(nav, "cmdNovi")) {
                QTest::mouseClick(novi, Qt::LeftButton);
                QCoreApplication::processEvents();
                zaglavljeNapred(QStringLiteral("Novi"));
                // What a new document's header needs, typed where the window
                // left it empty: the demo's customer, who is also a supplier,
                // and the supplier's invoice number.
                const QList<QPair<QString, QString>> zaglavlje{{QStringLiteral("Partner"), QStringLiteral("000002")},
                                                               {QStringLiteral("BrFakture"), QStringLiteral("1")}};
                for (const auto& [polje, vrednost] : zaglavlje)
                    for (QLineEdit* e : forma->findChildren<QLineEdit*>())
                        if (e->property("DataField").toString() == polje && e->isVisible() && e->isEnabled()
                            && !e->isReadOnly() && QString(e->text()).remove(u'0').trimmed().isEmpty())
                            upisiPolje(e, vrednost);
                for (int i = 0; i < 2 && nav->formMode() == vrk::RecordNavigator::EntryMode; ++i)
                    if (QToolButton* upis = dugme(nav, "cmdUpis")) {
                        QTest::mouseClick(upis, Qt::LeftButton);
                        QCoreApplication::processEvents();
                    }
                if (nav->formMode() == vrk::RecordNavigator::EntryMode) {
                    greske << gde + QStringLiteral(" Novi: zaglavlje nije upisano (") + m_p.tekstovi() + u')';
                    if (QToolButton* odustani = dugme(nav, "cmdOdustani"))
                        QTest::mouseClick(odustani, Qt::LeftButton);
                    QCoreApplication::processEvents();
                } else {
                    sacuvan = nav->formMode() == vrk::RecordNavigator::BrowseMode;
                }
                // Lines some windows open at once for the new document.
                if (nav->formMode() == vrk::RecordNavigator::LinesMode && cmdStavke->isEnabled()) {
                    QTest::mouseClick(cmdStavke, Qt::LeftButton);
                    QCoreApplication::processEvents();
                }
            }
            if (!sacuvan && dugme(nav, "cmdPoslednji")) {
                QTest::mouseClick(dugme(nav, "cmdPoslednji"), Qt::LeftButton);
                QCoreApplication::processEvents();
            }
            m_p.poruke->clear();

            // "Stavke" from the list.
            if (!bar->isEnabled() || !bar->isVisible()) {
                greske << gde + QStringLiteral(": kartice nisu dostupne posle upisa zaglavlja");
                continue;
            }
            klikKartice(bar, naListi);
            if (stavkeSeVide(nav) || !cmdStavke->isEnabled()) {
                greske << gde + QStringLiteral(": lista nije na svojoj kartici ili Stavke nisu dostupne");
                continue;
            }
            QTest::mouseClick(cmdStavke, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (nav->formMode() != vrk::RecordNavigator::LinesMode) {
                greske << gde + QStringLiteral(": Stavke nisu otvorene (") + m_p.tekstovi() + u')';
                continue;
            }
            vrk::DataGrid* d = nullptr;
            for (vrk::DataGrid* x : stavke(nav))
                if (!d && x->isVisible() && x->isEnabled())
                    d = x;
            // The keyboard as the window holds it: a box that came and went
            // may have left another window active for a moment.
            QWidget* f = forma->window()->focusWidget();
            QStringList nije;
            if (bar->currentIndex() == naListi)
                nije << QStringLiteral("kartica liste ostala u prvom planu");
            else if (!bar->isTabEnabled(bar->currentIndex()))
                nije << QStringLiteral("kartica stavki nije omogućena");
            if (!d)
                nije << QStringLiteral("tabela stavki se ne vidi ili nije omogućena");
            else if (!f || !(d == f || d->isAncestorOf(f)))
                nije << QStringLiteral("tastatura nije u stavkama (")
                            + (f ? QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName()
                                 : QStringLiteral("bez fokusa"))
                            + u')';
            if (!nije.isEmpty()) {
                greske << gde + QStringLiteral(" Stavke: ") + nije.join(QStringLiteral(", "));
                if (cmdStavke->isEnabled())
                    QTest::mouseClick(cmdStavke, Qt::LeftButton);
                continue;
            }
            // Lines that come by a window of their own (the cash desk's
            // vouchers) are not typed in the grid.
            if (!d->allowAddNew() && !d->allowUpdate()) {
                bezUnosa << klasa;
                QTest::mouseClick(cmdStavke, Qt::LeftButton);
                QCoreApplication::processEvents();
                continue;
            }
            // A line typed by keys in the new row, stored when "Stavke"
            // closes the lines.
            const QString tabela = tabelaStavki(d);
            const std::optional<QStringList> pre = redovi(tabela);
            if (!pre) {
                greske << gde + QStringLiteral(": tabela stavki se ne čita (") + tabela + u')';
                continue;
            }
            // A user's click on a cell brings its window to the front, and
            // the user types into the window being looked at: a box that
            // came and went (the article's) may leave another window active
            // under this platform without a window manager.
            auto napred = [d] {
                if (!d->window()->isActiveWindow()) {
                    d->window()->activateWindow();
                    (void)QTest::qWaitForWindowActive(d->window());
                }
            };
            // Each key to the widget that has the focus in the grid's window
            // when it is typed (the first may open an editor for the rest).
            auto kucajUProzor = [&](const QString& tekst) {
                for (QChar c : tekst) {
                    napred();
                    QWidget* cilj = d->window()->focusWidget();
                    QTest::keyClicks(cilj ? cilj : fokus(), QString(c));
                    QCoreApplication::processEvents();
                }
            };
            napred();
            const Linija l = linije.value(klasa);
            const int kolona = l.polje.isEmpty() ? prvaKolona(d) : kolonaPolja(d, l.polje);
            if (kolona < 0 || !klikCelije(d, d->allowAddNew() ? d->rowCount() : 0, kolona)) {
                greske << gde + QStringLiteral(": nema ćelije za unos");
                continue;
            }
            kucajUProzor(l.polje.isEmpty() ? kod : l.vrednost);
            napred();
            tipka(Qt::Key_Return);
            if (!l.poljeBroja.isEmpty())
                klikCelije(d, std::max(0, d->currentRow()), kolonaPolja(d, l.poljeBroja));
            kucajUProzor(kolicina);
            QCoreApplication::processEvents();
            m_p.poruke->clear();
            QTest::mouseClick(cmdStavke, Qt::LeftButton);
            QCoreApplication::processEvents();
            QStringList novi;
            for (const QString& r : redovi(tabela).value_or(QStringList()))
                if (!pre->contains(r))
                    novi << r;
            const bool upisana = std::ranges::any_of(novi, [&](const QString& r) {
                return std::ranges::any_of(r.split(u'|'), [&](const QString& v) {
                    bool ok = false;
                    return v.toDouble(&ok) == kolicina.toDouble() && ok;
                });
            });
            if (!upisana)
                greske << gde + QStringLiteral(": stavka nije upisana u ") + tabela + QStringLiteral(" (")
                              + m_p.tekstovi() + u')';
            if (nav->formMode() == vrk::RecordNavigator::LinesMode) {
                greske << gde + QStringLiteral(": Stavke nisu zatvorene (") + m_p.tekstovi() + u')';
                continue;
            }
            // "Izmena" from the list, the same as "Novi"; then "Odustani".
            klikKartice(bar, naListi);
            if (QToolButton* izmena = dugme(nav, "cmdIzmena"); izmena && !stavkeSeVide(nav)) {
                QTest::mouseClick(izmena, Qt::LeftButton);
                QCoreApplication::processEvents();
                zaglavljeNapred(QStringLiteral("Izmena"));
                if (QToolButton* odustani = dugme(nav, "cmdOdustani"))
                    QTest::mouseClick(odustani, Qt::LeftButton);
                QCoreApplication::processEvents();
            }
        }
        zatvoriSve();
        qInfo("%s", qPrintable(QStringLiteral("obidjeno: ") + obidjeno.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("bez unosa u tabeli: ") + bezUnosa.join(QStringLiteral(", "))));
        for (const QString& e : std::as_const(greske))
            qWarning("%s", qPrintable(e));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
    }
};

VRK_TEST_MAIN(TstStavkeSaListe)
#include "tst_stavkesaliste.moc"
