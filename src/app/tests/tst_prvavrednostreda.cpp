// The first value typed on a grid's new line, in every window of the demo's
// menus: in each grid that adds lines (a document's lines once "Stavke"
// opened them, a list that takes rows while it browses) and each of its
// columns of a whole number, an amount, a quantity or a date that a line
// may start in, text the column's field cannot take (letters, a number too
// large for it, a day that is none) is refused in words in Serbian, never
// with the database's own message; it costs only its cell: nothing is
// stored, the cursor stays in the cell with the text, and Esc drops it.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "core/launch/RunControls.h"
#include "platform/ado/DataType.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolButton>

class TstPrvaVrednostReda : public QObject
{
    Q_OBJECT
    prvidan::Program m_p;

    // The kind of value a field holds, as the walk names it; empty for
    // text and the kinds a line is not typed in.
    static QString vrstaPolja(int tip)
    {
        using vrk::ado::DataType;
        switch (DataType(tip)) {
        case DataType::SmallInt: case DataType::Integer: case DataType::TinyInt: case DataType::UnsignedTinyInt:
            return QStringLiteral("ceo broj");
        case DataType::BigInt: return QStringLiteral("dugi ceo broj");
        case DataType::Single: case DataType::Double: return QStringLiteral("kolicina");
        case DataType::Currency: case DataType::Decimal: case DataType::Numeric: return QStringLiteral("iznos");
        case DataType::Date: case DataType::DBDate: case DataType::DBTimeStamp: return QStringLiteral("datum");
        default: return {};
        }
    }

    // What is typed for a kind: letters for every kind, and the value of
    // its shape that the field cannot hold.
    static QStringList pogresno(const QString& vrsta)
    {
        if (vrsta == u"ceo broj")
            return {QStringLiteral("abc"), QStringLiteral("3000000000")};
        if (vrsta == u"datum")
            return {QStringLiteral("abc"), QStringLiteral("32.13.2027")};
        if (vrsta == u"iznos")
            return {QStringLiteral("abc"), QStringLiteral("1234567890123456")};
        return {QStringLiteral("abc")};
    }

    // Words that are the database's or the recordset's, not the window's.
    static bool sirovo(const QString& t)
    {
        for (const char* s : {"ne odgovara polju", "constraint", "ERROR", "out of range", "syntax", "invalid input",
                              "Greška u podacima", "SQL", "Vrednost nije upisana"})
            if (t.contains(QLatin1String(s), Qt::CaseInsensitive))
                return true;
        return false;
    }

    // The grid's cell editor holds the keyboard.
    static QLineEdit* urednikCelije(vrk::DataGrid* d)
    {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e && d->isEditing() && vrk::DataGrid::fromWidget(e) == d ? e : nullptr;
    }

    // The refused text in its editor, the cell left by a click on another
    // box of the window, then by a click on the window's exit button and
    // by its close: the text stays in its cell each time and the window
    // with it, nothing is stored.  What each way out did, for the table;
    // what broke the rule goes into kvar.
    static QStringList odlazakMisem(const QPointer<QWidget>& forma, const QPointer<vrk::DataGrid>& d,
                                    const QString& otkucano, int red, int kolona, const QString& sto,
                                    const std::optional<QStringList>& pre, QStringList& kvar)
    {
        using namespace prozorisastavkama;
        QStringList bilo;
        const auto ostalo = [&](const QString& put, bool fokusUCeliji) {
            if (!forma || !forma->isVisible()) {
                kvar << put + QStringLiteral(": prozor se zatvorio");
                return false;
            }
            if (!d || !d->isEditing() || d->currentRow() != red || d->currentColumn() != kolona) {
                kvar << put + QStringLiteral(": ćelija nije ostala u unosu (red %1/%2, kolona %3)")
                                  .arg(d ? d->currentRow() : -1).arg(red).arg(d ? d->currentColumn() : -1);
                return false;
            }
            auto* e = qobject_cast<QLineEdit*>(d->view()->indexWidget(d->view()->model()->index(red, kolona)));
            if (!e || e->text() != otkucano) {
                kvar << put + QStringLiteral(": tekst nije ostao u ćeliji");
                return false;
            }
            if (fokusUCeliji && urednikCelije(d) != e) {
                kvar << put + QStringLiteral(": tastatura nije u ćeliji");
                return false;
            }
            if (redovi(sto) != pre) {
                kvar << put + QStringLiteral(": upisano u ") + sto;
                return false;
            }
            bilo << put + QStringLiteral(" ostalo");
            return true;
        };
        const auto obradi = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        // Another box of the window: the first shown one outside the grids.
        for (QLineEdit* b : forma->findChildren<QLineEdit*>()) {
            if (!b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::ClickFocus) || vrk::DataGrid::fromWidget(b))
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            obradi();
            if (!ostalo(QStringLiteral("klik na polje ") + b->objectName(), true))
                return bilo;
            break;
        }
        // The window's exit button, where it has one.
        for (QAbstractButton* b : forma->findChildren<QAbstractButton*>()) {
            const QString natpis = b->text().remove(u'&').trimmed();
            if (!b->isVisible() || !b->isEnabled()
                || (natpis != u"Izlaz" && natpis != u"Zatvori" && b->objectName() != u"cmdIzlaz"))
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            obradi();
            if (!ostalo(QStringLiteral("klik na ") + natpis, true))
                return bilo;
            break;
        }
        // The window's close (its ×).
        QWidget* prozor = forma->parentWidget() && qobject_cast<QMdiSubWindow*>(forma->parentWidget())
                              ? forma->parentWidget()
                              : forma->window();
        prozor->close();
        obradi();
        ostalo(QStringLiteral("zatvaranje prozora"), true);
        return bilo;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void valueItsFieldCannotTakeCostsOnlyItsCell()
    {
        using namespace prozorisastavkama;
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        vrk::test::ScriptedMessageService& poruke = *m_p.poruke;
        // A window the form opens for what was typed (a list to choose
        // from) is its answer too; each is named, then closed.
        QStringList prozoriOdgovora;
        ZatvaracModalnih zatvarac([&prozoriOdgovora](QWidget* w) {
            const QString ime = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
            if (!prozoriOdgovora.contains(ime))
                prozoriOdgovora << ime;
            return false;
        });
        // The table: window, grid, column, kind, what was typed, what came.
        QStringList tabela, greske, nePocinje;
        // A window's own reading of what was typed that still breaks the
        // rule, left to that window and named here, so that the walk holds
        // every other one to it and says when this one is mended: the
        // consignment's code cell takes a code it does not know as item 0
        // and writes the line.
        const QSet<QString> znane{QStringLiteral("vrk::goods::frmKomision grdStavke Sifra abc")};
        QSet<QString> videneZnane;
        QSet<QString> obidjeno, vrste, linijeObidjene, linijeKucane;
        const QString kod = prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = "
                                                          "(SELECT MIN(Sifra) FROM Artikli)"))
                                .toString();
        QSet<QString> prozori;
        for (QAction* a : sveKomande(g)) {
            const QString ime = a->objectName();
            if (preskace(ime))
                continue;
            zatvoriSve();
            poruke.clear();
            QPointer<QWidget> forma = otvori(a);
            if (!forma)
                continue;
            const QString klasa = QString::fromLatin1(forma->metaObject()->className());
            // The grids that take new lines: a document's once its lines
            // are open, else those taking rows while the window browses.
            QList<QPointer<vrk::DataGrid>> grids;
            if (vrk::RecordNavigator* nav = navigatorStavki(forma)) {
                auto* cmdStavke = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
                bool imaDokument = false;
                if (auto* novi = dugme(nav, "cmdNovi")) {
                    klikDugmeta(novi);
                    popuniZaglavlje(nav->window());
                    imaDokument = upisiZaglavlje(nav);
                    if (!imaDokument)
                        if (auto* odustani = dugme(nav, "cmdOdustani"))
                            klikDugmeta(odustani);
                }
                if (!imaDokument)
                    if (auto* poslednji = dugme(nav, "cmdPoslednji"))
                        klikDugmeta(poslednji);
                if (forma && cmdStavke && cmdStavke->isEnabled()) {
                    klikDugmeta(cmdStavke);
                    if (forma && nav->formMode() == vrk::RecordNavigator::LinesMode)
                        for (vrk::DataGrid* x : stavke(nav))
                            grids << x;
                }
            }
            if (!forma)
                continue;
            if (grids.isEmpty())
                for (vrk::DataGrid* x : forma->findChildren<vrk::DataGrid*>())
                    grids << x;
            for (const QPointer<vrk::DataGrid>& d : std::as_const(grids)) {
                if (!forma || !d || !d->isVisible() || !d->isEnabled() || !d->allowAddNew())
                    continue;
                vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
                if (!rs || !rs->isOpen())
                    continue;
                const QString sto = tabelaStavki(d);
                const QString mesto = klasa + u' ' + d->objectName();
                // Whether a line of this grid started in a column refused.
                bool pocetoOvde = false;
                for (int k = 0; d && k < d->columnCount(); ++k) {
                    const vrk::DataGridColumn* c = d->column(k);
                    if (!forma || !c || !c->isVisible() || c->isLocked() || !c->allowFocus() || c->dataField().isEmpty()
                        || !c->valueItems().isEmpty() || c->isCheckBox() || !rs->field(c->dataField()).isValid())
                        continue;
                    const QString vrsta = vrstaPolja(rs->field(c->dataField()).type());
                    if (vrsta.isEmpty())
                        continue;
                    const QString kolona = mesto + u' ' + c->dataField();
                    if (obidjeno.contains(kolona))
                        continue;
                    obidjeno.insert(kolona);
                    for (const QString& tekst : pogresno(vrsta)) {
                        if (!forma || !d || !d->isVisible())
                            break;
                        const std::optional<QStringList> pre = redovi(sto);
                        const int redova = d->rowCount();
                        poruke.clear();
                        if (!prvidan::klikCelije(d, redova, k))
                            break;
                        kucajUProzor(d, tekst);
                        QLineEdit* e = forma && d ? urednikCelije(d) : nullptr;
                        // A cell with an edit mask takes only what fits it:
                        // what it shows is what was typed.
                        const QString otkucano = e ? e->text() : QString();
                        if (!e || !d || d->currentRow() != redova || d->currentColumn() != k) {
                            // The window starts a line elsewhere (its code
                            // first, an entry box of its own).
                            QWidget* f = QApplication::focusWidget();
                            nePocinje << kolona + QStringLiteral(" (") + (f ? QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName() : QStringLiteral("nista"))
                                         + (d ? QStringLiteral(" red %1/%2 kolona %3/%4").arg(d->currentRow()).arg(redova).arg(d->currentColumn()).arg(k) : QString())
                                         + u')';
                            poruke.clear();
                            tipka(Qt::Key_Escape);
                            tipka(Qt::Key_Escape);
                            break;
                        }
                        if (otkucano.trimmed().isEmpty() || (otkucano != tekst && !d->column(k)->editMask().isEmpty()
                                                             && QString(otkucano).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))).isEmpty())) {
                            // The mask took none of it.
                            tabela << kolona + u' ' + vrsta + QStringLiteral(" \"") + tekst + QStringLiteral("\": maska ne prima");
                            tipka(Qt::Key_Escape);
                            tipka(Qt::Key_Escape);
                            continue;
                        }
                        vrste.insert(vrsta);
                        prozori.insert(klasa);
                        pocetoOvde = true;
                        prozoriOdgovora.clear();
                        if (vrk::app::StatusPanel* panel = vrk::app::statusPanel())
                            panel->setText(QString());
                        tipka(Qt::Key_Return);
                        QStringList rekao;
                        for (const vrk::MessageRequest& m : poruke.shown())
                            rekao << m.text;
                        // A refusal on the status bar, as some windows give it.
                        if (vrk::app::StatusPanel* panel = vrk::app::statusPanel(); panel && !panel->text().trimmed().isEmpty())
                            rekao << QStringLiteral("(statusna linija) ") + panel->text().trimmed();
                        for (const QString& p : std::as_const(prozoriOdgovora))
                            rekao << QStringLiteral("(prozor) ") + p;
                        const QString red = kolona + u' ' + vrsta + QStringLiteral(" \"") + otkucano + QStringLiteral("\": ");
                        QStringList kvar;
                        if (rekao.isEmpty())
                            kvar << QStringLiteral("primljeno bez reči");
                        for (const QString& t : rekao)
                            if (sirovo(t))
                                kvar << QStringLiteral("poruka baze: ") + t;
                        if (!forma || !d) {
                            greske << red + QStringLiteral("prozor se zatvorio");
                            break;
                        }
                        QLineEdit* ostao = urednikCelije(d);
                        if (!ostao || ostao->text() != otkucano || d->currentRow() != redova || d->currentColumn() != k)
                            kvar << QStringLiteral("kursor nije ostao u ćeliji sa tekstom (red %1/%2, kolona %3)")
                                        .arg(d->currentRow()).arg(redova).arg(d->currentColumn());
                        if (redovi(sto) != pre)
                            kvar << QStringLiteral("upisano u ") + sto;
                        // Left by the mouse, the window's exit button and
                        // its close: the refused text stays in its cell.
                        QStringList misem;
                        if (kvar.isEmpty())
                            misem = odlazakMisem(forma, d, otkucano, redova, k, sto, pre, kvar);
                        // Esc drops it: no line waits, nothing is stored.
                        tipka(Qt::Key_Escape);
                        if (forma && d && d->hasPendingLine())
                            tipka(Qt::Key_Escape);
                        if (forma && d && d->hasPendingLine())
                            kvar << QStringLiteral("posle Esc red čeka");
                        if (forma && d && d->rowCount() != redova)
                            kvar << QStringLiteral("posle Esc redova %1, a bilo je %2").arg(d->rowCount()).arg(redova);
                        if (redovi(sto) != pre)
                            kvar << QStringLiteral("posle Esc upisano u ") + sto;
                        tabela << red + (kvar.isEmpty() ? (rekao + misem).join(u'|') : kvar.join(QStringLiteral("; ")));
                        if (!kvar.isEmpty() && znane.contains(kolona + u' ' + tekst))
                            videneZnane << kolona + u' ' + tekst;
                        else if (!kvar.isEmpty())
                            greske << red + kvar.join(QStringLiteral("; "));
                    }
                }
                // A grid whose line starts elsewhere (its code, an entry box
                // of its own): a line typed as its user types it, letters
                // in its number, then the same ways out.
                if (!pocetoOvde && forma && d && d->isVisible() && !linijeObidjene.contains(mesto)) {
                    linijeObidjene.insert(mesto);
                    const std::optional<QStringList> pre = redovi(sto);
                    poruke.clear();
                    const OtkucanaLinija linija = kucajLiniju(d, klasa, kod, QStringLiteral("abc"));
                    QLineEdit* e = forma && d ? urednikCelije(d) : nullptr;
                    const vrk::DataGridColumn* c = e ? d->column(d->currentColumn()) : nullptr;
                    const bool brojevna = c && !c->dataField().isEmpty() && rs->field(c->dataField()).isValid()
                                          && !vrk::ado::isTextDataType(rs->field(c->dataField()).type());
                    if (!linija.otkucana || !linija.greska.isEmpty() || !e || !brojevna || e->text() != u"abc") {
                        nePocinje << mesto + QStringLiteral(" linija (") + linija.greska + u')';
                    } else {
                        const int redLinije = d->currentRow(), kolonaLinije = d->currentColumn();
                        const QString red = mesto + u' ' + c->dataField() + QStringLiteral(" linija \"abc\": ");
                        poruke.clear();
                        if (vrk::app::StatusPanel* panel = vrk::app::statusPanel())
                            panel->setText(QString());
                        tipka(Qt::Key_Return);
                        QStringList rekao, kvar;
                        for (const vrk::MessageRequest& m : poruke.shown())
                            rekao << m.text;
                        if (vrk::app::StatusPanel* panel = vrk::app::statusPanel(); panel && !panel->text().trimmed().isEmpty())
                            rekao << QStringLiteral("(statusna linija) ") + panel->text().trimmed();
                        QLineEdit* ostao = forma && d ? urednikCelije(d) : nullptr;
                        if (!ostao || ostao->text() != u"abc" || d->currentRow() != redLinije
                            || d->currentColumn() != kolonaLinije)
                            kvar << QStringLiteral("kursor nije ostao u ćeliji sa tekstom");
                        else if (rekao.isEmpty())
                            kvar << QStringLiteral("odbijeno bez reči");
                        QStringList misem;
                        if (kvar.isEmpty())
                            misem = odlazakMisem(forma, d, QStringLiteral("abc"), redLinije, kolonaLinije, sto, pre, kvar);
                        for (int i = 0; i < 3 && forma && d && d->hasPendingLine(); ++i)
                            tipka(Qt::Key_Escape);
                        if (forma && d && d->hasPendingLine())
                            kvar << QStringLiteral("posle Esc red čeka");
                        if (redovi(sto) != pre)
                            kvar << QStringLiteral("upisano u ") + sto;
                        tabela << red + (kvar.isEmpty() ? (rekao + misem).join(u'|') : kvar.join(QStringLiteral("; ")));
                        if (!kvar.isEmpty())
                            greske << red + kvar.join(QStringLiteral("; "));
                        else
                            linijeKucane.insert(klasa);
                    }
                }
            }
            if (forma && forma->isVisible()) {
                for (vrk::DataGrid* d : forma->findChildren<vrk::DataGrid*>())
                    d->cancelEdit();
                for (vrk::RecordNavigator* nav : forma->findChildren<vrk::RecordNavigator*>())
                    nav->setFormMode(vrk::RecordNavigator::BrowseMode);
            }
            poruke.clear();
        }
        zatvoriSve();
        for (const QString& r : std::as_const(tabela))
            qInfo("%s", qPrintable(r));
        qInfo("%s", qPrintable(QStringLiteral("ne počinje se u: ") + nePocinje.join(QStringLiteral(", "))));
        for (const QString& e : std::as_const(greske))
            qWarning("%s", qPrintable(e));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        for (const QString& z : znane)
            QVERIFY2(videneZnane.contains(z), qPrintable(QStringLiteral("mended, no longer to be named: ") + z));
        // Each kind of column met where a line starts in it (no window of
        // the demo lets a line start in a date: its first cell comes first).
        for (const char* v : {"ceo broj", "iznos", "kolicina"})
            QVERIFY2(vrste.contains(QLatin1String(v)), v);
        QVERIFY2(prozori.size() >= 5, qPrintable(QStringList(prozori.values()).join(u',')));
        qInfo("%s", qPrintable(QStringLiteral("linije kucane u: ") + QStringList(linijeKucane.values()).join(u',')));
    }
};

VRK_TEST_MAIN(TstPrvaVrednostReda)
#include "tst_prvavrednostreda.moc"
