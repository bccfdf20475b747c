// Every window of the demo's menus that keeps its documents' list on a tab
// of its own beside their lines, driven by the mouse from that tab: "Novi"
// and "Izmena" give the header where it is seen and typed, and "Stavke"
// opens the lines where they are seen and typed, their tab in front, the
// grid enabled and the keyboard in it; a click on the list's tab while they
// are open shows no list under them; a line typed there by keys (and the
// list's tab clicked meanwhile) is stored when "Stavke" closes the lines.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "core/schema/Konta.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "db/Vrednosti.h"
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
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace tst_stavkesaliste_detail {

using prozorisastavkama::stavke;
using prozorisastavkama::stavkeSeVide;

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
        using namespace prozorisastavkama;
        using prvidan::jedan;
        frmMain* g = Module1::GlavnaForma();
        const QList<QAction*> akcije = sveKomande(g);
        const QString kod = jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString();
        QVERIFY(!kod.isEmpty());
        const QString kolicina = QStringLiteral("7");
        // Each modal window met on the way is closed, as in the walk of
        // every window.
        ZatvaracModalnih zatvarac;
        QStringList greske, obidjeno, bezUnosa;
        QSet<QString> klase;
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        for (QAction* a : akcije) {
            const QString ime = a->objectName();
            if (preskace(ime))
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
                popuniZaglavlje(forma);
                (void)upisiZaglavlje(nav);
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
            // The list's tab clicked while the lines are open: the lines
            // stay open and in front, the list is not shown under them.
            auto klikNaListu = [&](const QString& kada) {
                klikKartice(bar, naListi);
                if (nav->formMode() != vrk::RecordNavigator::LinesMode || !stavkeSeVide(nav))
                    greske << gde + QStringLiteral(": klik na karticu liste ") + kada
                                  + QStringLiteral(" pokazao listu pod otvorenim stavkama");
            };
            // Lines that come by a window of their own (the cash desk's
            // vouchers) are not typed in the grid.
            if (!d->allowAddNew() && !d->allowUpdate()) {
                klikNaListu(QStringLiteral("sa otvorenim stavkama"));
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
            const OtkucanaLinija linija = kucajLiniju(d, klasa, kod, kolicina);
            if (!linija.otkucana) {
                greske << gde + QStringLiteral(": nema ćelije za unos");
                continue;
            }
            if (!linija.greska.isEmpty())
                greske << gde + QStringLiteral(": ") + linija.greska;
            // ... nor does it cost the line being typed, stored below.
            klikNaListu(QStringLiteral("dok se kuca stavka"));
            m_p.poruke->clear();
            QTest::mouseClick(cmdStavke, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (const QString nije = proveriUpisanu(tabela, noviRedovi(tabela, *pre), klasa, linija.poljeBroja, kolicina.toDouble());
                !nije.isEmpty())
                greske << gde + QStringLiteral(": stavka nije upisana kako je otkucana (") + nije + QStringLiteral("; ")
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

    // The invoice's first line typed after "Stavke" from the list's tab, on
    // a new invoice, and stored by "Stavke": the footer shows its amount at
    // once, as stored; so does a second one, the window opened again and
    // the invoice chosen on the list's tab.
    void invoiceFooterAfterTheFirstLineFromTheListTab()
    {
        using namespace prozorisastavkama;
        using prvidan::jedan;
        using prvidan::klikCelije;
        using prvidan::kucaj;
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QAction* a = g->akcija(QStringLiteral("mnuRobno_6"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        QWidget* forma = nullptr;
        vrk::RecordNavigator* nav = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            forma = mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr;
            return forma && (nav = prozorisastavkama::navigatorStavki(forma)) != nullptr;
        }, 5000));
        QVERIFY(prvidan::klik(prozorisastavkama::dugme(nav, "cmdNovi")));
        QVERIFY(prvidan::zaglavljeFakture(forma, QStringLiteral("000002"),
                                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY(prvidan::klik(prozorisastavkama::dugme(nav, "cmdUpis")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        const QString broj = nav->recordset()->value(QStringLiteral("Broj")).toString();
        const std::optional<QPair<QTabBar*, int>> lista = karticaListe(forma, nav);
        QVERIFY(lista);
        QCOMPARE(nav->recordset()->value(QStringLiteral("Broj")).toString(), broj);
        // A line typed after "Stavke" from the list's tab, stored by
        // "Stavke": the footer under the prices carries the invoice's amount.
        auto linija = [&](int sifra, const char* kolicina) {
            QVERIFY(prvidan::klik(prozorisastavkama::dugme(nav, "cmdStavke")));
            QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::LinesMode));
            vrk::DataGrid* d = prvidan::dete<vrk::DataGrid>(forma, "grdStavke");
            QVERIFY(d && d->isVisible());
            QVERIFY(prvidan::klikCelije(d, d->rowCount(), 0));
            prvidan::kucaj(prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = ?"), {sifra}).toString());
            prozorisastavkama::tipka(Qt::Key_Return);
            prvidan::kucaj(QLatin1String(kolicina));
            QVERIFY(prvidan::klik(prozorisastavkama::dugme(nav, "cmdStavke")));
            QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
            const vrk::Money ukupno =
                MojModul::NzIznos(prvidan::jedan(QStringLiteral("SELECT SUM(Iznos) FROM Racun WHERE Broj = ?"), {broj}));
            QVERIFY2(!ukupno.isZero(), qPrintable(m_p.tekstovi()));
            const QString tekst = vrk::VbFormat::money(ukupno, QStringLiteral("#,##0.00"));
            QCOMPARE(d->column(prozorisastavkama::kolonaPolja(d, QStringLiteral("Cena")))->footerText(), tekst);
            // ... and so does the frame of the totals under the lines.
            auto* bezPdv = prvidan::dete<QLabel>(forma, "lblStanje1_3");
            QVERIFY(bezPdv && bezPdv->isVisible());
            QCOMPARE(bezPdv->text(), tekst);
        };
        linija(1, "3");
        if (QTest::currentTestFailed())
            return;
        // The window opened again, the invoice chosen on the list's tab.
        mdi->closeAllSubWindows();
        QCoreApplication::processEvents();
        a->trigger();
        QVERIFY(QTest::qWaitFor([&] {
            forma = mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr;
            return forma && (nav = prozorisastavkama::navigatorStavki(forma)) != nullptr;
        }, 5000));
        QVERIFY(karticaListe(forma, nav));
        QVERIFY(prvidan::klik(prozorisastavkama::dugme(nav, "cmdPoslednji")));
        QCOMPARE(nav->recordset()->value(QStringLiteral("Broj")).toString(), broj);
        linija(2, "2");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prvidan::jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {broj}).toInt(), 2);
    }

    // The toolbar's invoicing button pressed while an invoice's line is
    // still in its cell: no second window opens on the invoices (it would
    // write the same invoice's lines past the first one's); the window
    // being typed comes forward with its line and the status line says why,
    // and "Stavke" stores the line. With the lines closed the button opens
    // the invoicing window as before.
    void invoicingButtonGivesWayToTheInvoiceBeingTyped()
    {
        using prozorisastavkama::dugme;
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        auto fakture = [mdi] {
            int n = 0;
            for (QMdiSubWindow* w : mdi->subWindowList())
                n += w->widget() && w->widget()->inherits("vrk::invoicing::frmFaktura");
            return n;
        };
        QAction* fakturisanje = g->akcija(QStringLiteral("mnuRobno_6"));
        QVERIFY(fakturisanje && fakturisanje->isEnabled());
        fakturisanje->trigger();
        QWidget* forma = nullptr;
        vrk::RecordNavigator* nav = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            forma = mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr;
            return forma && (nav = prozorisastavkama::navigatorStavki(forma)) != nullptr;
        }, 5000));
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        QVERIFY(prvidan::zaglavljeFakture(forma, QStringLiteral("000002"),
                                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY(prvidan::klik(dugme(nav, "cmdUpis")));
        const QString broj = nav->recordset()->value(QStringLiteral("Broj")).toString();
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        vrk::DataGrid* d = prvidan::dete<vrk::DataGrid>(forma, "grdStavke");
        QVERIFY(d && d->isVisible());
        QVERIFY(prvidan::klikCelije(d, d->rowCount(), 0));
        prvidan::kucaj(prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString());
        prozorisastavkama::tipka(Qt::Key_Return);
        prvidan::kucaj(QStringLiteral("4"));

        auto* traka = g->findChild<QToolBar*>();
        QVERIFY(traka);
        QWidget* kasa = traka->widgetForAction(g->akcija(QStringLiteral("Kasa")));
        QVERIFY(kasa && kasa->isVisible());
        QTest::mouseClick(kasa, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(fakture(), 1);
        QVERIFY(mdi->activeSubWindow() && mdi->activeSubWindow()->widget() == forma);
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::LinesMode));
        QVERIFY2(g->statusText().contains(QStringLiteral("je već otvoren i u njemu se unosi dokument")),
                 qPrintable(g->statusText()));
        QVERIFY(prvidan::klik(dugme(nav, "cmdStavke")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(prvidan::jedan(QStringLiteral("SELECT SUM(Kolicina) FROM Racun WHERE Broj = ?"), {broj}).toInt(), 4);

        QTest::mouseClick(kasa, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return fakture() == 2; }, 5000));
    }

    // A new invoice or delivery note proposes the partner that stands for
    // various customers; left as it stands, "Upis" saves the header.
    void proposedPartnerIsSavedAsItStands_data()
    {
        QTest::addColumn<QString>("meni");
        QTest::newRow("Otpremnice") << "mnuRobno_4";
        QTest::newRow("Fakturisanje") << "mnuRobno_6";
    }
    void proposedPartnerIsSavedAsItStands()
    {
        QFETCH(QString, meni);
        using prozorisastavkama::dugme;
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        QAction* a = g->akcija(meni);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QWidget* forma = nullptr;
        vrk::RecordNavigator* nav = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            forma = mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr;
            return forma && (nav = prozorisastavkama::navigatorStavki(forma)) != nullptr;
        }, 5000));
        const int pre = prvidan::jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt();
        QVERIFY(prvidan::klik(dugme(nav, "cmdNovi")));
        QCOMPARE(nav->formMode(), int(vrk::RecordNavigator::EntryMode));
        QCOMPARE(MojModul::NzTekst(nav->recordset()->value(QStringLiteral("Partner"))), QStringLiteral("0000"));
        QVERIFY(prvidan::klik(dugme(nav, "cmdUpis")));
        QVERIFY2(nav->formMode() == int(vrk::RecordNavigator::BrowseMode), qPrintable(g->statusText()));
        QCOMPARE(prvidan::jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), pre + 1);
        QCOMPARE(prvidan::jedan(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj = ?"),
                                {nav->recordset()->value(QStringLiteral("Broj"))})
                     .toString(),
                 QStringLiteral("0000"));
        if (QMdiSubWindow* w = mdi->activeSubWindow())
            w->close();
    }
};

VRK_TEST_MAIN(TstStavkeSaListe)
#include "tst_stavkesaliste.moc"
