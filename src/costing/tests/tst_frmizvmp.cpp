// The costing recapitulations window, headless: the first location, the
// tabs' reports with their totals under the columns, the print title and
// orientation, paging and a book without the costing tables.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "costing/reports/frmIzvMp.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/shell/DesktopOpener.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using costing::frmIzvMp;

// Drives a real frmIzvMp through its public widgets and compares what it shows with figures from a
// small seeded book. init builds a fresh PostingFixture for each test and database dialect, and
// cleanup drops it, so a test may delete rows or even a table without touching the next one.
// Settings, the desktop opener and the shared partner and grid objects live outside the fixture,
// so the tests that change them put them back themselves. The message boxes raised are read from
// the fixture's messages list.
class TstFrmIzvMp : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // A missing column gives a marker text instead of an empty string, so a renamed column can't
    // pass for a column with an empty footer.
    static QString podnozje(frmIzvMp& w, const QString& kolona)
    {
        DataGridColumn* c = w.gridKnjige->column(kolona);
        return c ? c->footerText() : QStringLiteral("<nema>");
    }

private slots:
    // The rows added here are global data: every test below runs once for each dialect row.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        // Only dialect 3 with no server configured counts as skipped; a failed setup in any other
        // case is a real failure. The half-built fixture is dropped before either macro, as both
        // return from init.
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        const QString linija = QStringLiteral(
            "INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, Rabat, ZavTrosak, Cena, r_izn, "
            "pdr_izn, Marza) VALUES (%1)");
        // Two documents of one line each, both for shop 02 and supplier 0001, so every expected
        // total can be worked out by hand. The tariff row comes with them because both lines refer
        // to P1.
        QVERIFY(f->izvrsi(
            {QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)"),
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner) "
                            "VALUES (1, 105, 'R-1', '2025-03-10', '02', '0001')"),
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner) "
                            "VALUES (2, 105, 'R-2', '2025-03-12', '02', '0001')"),
             linija.arg(QStringLiteral("1, 1, 1, 'P1', 10, 4, 10, 0.40, 6.05, 10.50, 0, 10")),
             linija.arg(QStringLiteral("2, 1, 2, 'P1', 2, 5, 0, 0, 8, 1, 0, 3"))}));
    }
    void cleanup() { f.reset(); }

    // On leaving them: a date box in the program's date format, empty or
    // unreadable text emptied; the supplier's name through the shared
    // partner object, empty for an unknown code.
    void boxesOnLeaving()
    {
        QVERIFY(f->izvrsi({QStringLiteral(
            "INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('0001', 'Dobavljac Jedan', '1')")}));
        // The options object is shared by the whole program, so the test ends by assigning a
        // default one over it.
        app::opcije().FormatDatuma = QStringLiteral("yyyy-MM-dd");
        QPointer<frmIzvMp> w = new frmIzvMp;
        QVERIFY(w->Kalk());
        const struct
        {
            const char* uneto;
            const char* ostaje;
        } datumi[] = {{"1.3.2025", "2025-03-01"}, {"", ""}, {"nije datum", ""}};
        for (const auto& d : datumi) {
            w->txtDatum[0]->setText(QString::fromUtf8(d.uneto));
            // setText doesn't emit editingFinished, so the signal is sent by hand to stand for
            // leaving the box.
            emit w->txtDatum[0]->editingFinished();
            QCOMPARE(w->txtDatum[0]->text(), QString::fromUtf8(d.ostaje));
        }
        w->txtDobavljac->setText(QStringLiteral("0001"));
        emit w->txtDobavljac->editingFinished();
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Dobavljac Jedan"));
        // The name found for 0001 is still in the label here, so this also shows that a failed
        // lookup clears the old name.
        w->txtDobavljac->setText(QStringLiteral("0999"));
        emit w->txtDobavljac->editingFinished();
        QCOMPARE(w->lblDobavljac->text(), QString());
        // The window goes first, then the shared partner object its lookups went through.
        delete w;
        master::oslobodiCPartner();
        app::opcije() = app::Opcije{};
    }

    void reportsOnTheTabs()
    {
        QPointer<frmIzvMp> w = new frmIzvMp;
        QVERIFY(w->Kalk());
        QCOMPARE(w->windowTitle(), QStringLiteral("Maloprodaja - Rekapitulacija kalkulacija"));
        // Starts on the first shop of the list, no report run yet.
        QVERIFY(w->Option1[1]->isChecked());
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("02"));
        QVERIFY(w->gridKnjige->isHidden());
        QCOMPARE(w->TabStrip1->count(), 9);
        QCOMPARE(w->TabStrip1->tabData(7).toString(), QStringLiteral("cene"));

        // Index 1 is the upper date limit and index 0 the lower, as the print title checked
        // further down shows.
        w->txtDatum[1]->setText(QStringLiteral("31.12.2025"));
        w->Command1->click();
        QVERIFY(!w->gridKnjige->isHidden());
        QCOMPARE(w->gridKnjige->rowCount(), 2);
        QCOMPARE(podnozje(*w, QStringLiteral("Objekat")), QStringLiteral("svi"));
        QCOMPARE(podnozje(*w, QStringLiteral("Dokument")), QStringLiteral("Ukupno"));
        // Only the beginning is compared, so the footer may carry more text after the date.
        QVERIFY(podnozje(*w, QStringLiteral("Datum")).startsWith(QLatin1String("2025-12-31")));
        // Quantity times selling price over both lines: 10 x 6.05 + 2 x 8 = 60.50 + 16.00 = 76.50.
        QCOMPARE(podnozje(*w, QStringLiteral("Prodajna")), QStringLiteral("76,50"));
        QCOMPARE(w->gridKnjige->caption(),
                 QStringLiteral("Maloprodaja - Rekapitulacija kalkulacija  Rekapitulacija kalkulacija"));
        QCOMPARE(w->OrijentacijaStampe(), 1);
        w->txtDatum[0]->setText(QStringLiteral("01.01.2025"));
        // Shop and both dates must appear in the title exactly as typed in the boxes, not in the
        // form used by the footer.
        QVERIFY(w->NaslovStampe().endsWith(
            QLatin1String(" za objekat 02; od datima 01.01.2025; do datima 31.12.2025")));

        // Tab 3 prints upright.
        w->TabStrip1->setCurrentIndex(2);
        QCOMPARE(w->OrijentacijaStampe(), 0);
        QCOMPARE(podnozje(*w, QStringLiteral("Tarifa")), QStringLiteral("Sum"));

        // Tab 8: the item-price table; the page buttons move it.
        w->TabStrip1->setCurrentIndex(7);
        QCOMPARE(w->OrijentacijaStampe(), 1);
        // The pointer is kept across the clicks below, so they must move this same recordset
        // rather than open a new one.
        ado::Recordset* cene = w->prikazano();
        QVERIFY(cene);
        QCOMPARE(cene->recordCount(), 2);
        w->cmdPage[3]->click();
        QCOMPARE(cene->absolutePosition(), 2);
        // Already on record 2 of 2, so this button must leave the position there and not run past
        // the end.
        w->cmdPage[2]->click();
        QCOMPARE(cene->absolutePosition(), 2);
        w->cmdPage[0]->click();
        QCOMPARE(cene->absolutePosition(), 1);
        // The seeded line stores 10 as its Marza, yet 25 is expected: 4 less 10% is 3.60, plus
        // 0.40 makes 4.00, while 6.05 without 21% tax is 5.00, a quarter more.
        QCOMPARE(cene->value(QStringLiteral("Marza%")).value<Money>().toDouble(), 25.0);

        // Tab 6 puts the own warehouse's supplier code in, and it stays.
        w->TabStrip1->setCurrentIndex(5);
        QCOMPARE(w->txtDobavljac->text(), QStringLiteral("6600"));
        w->TabStrip1->setCurrentIndex(0);
        QCOMPARE(w->txtDobavljac->text(), QStringLiteral("6600"));
        // Both seeded documents belong to supplier 0001, so the code left in the box filters out
        // every row.
        QCOMPARE(w->gridKnjige->rowCount(), 0);
        // A click on the tab shown runs its report again.
        w->txtDobavljac->clear();
        // Setting the current index to 0 again would emit no change signal, so a real mouse click
        // is needed.
        QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(0).center());
        QCOMPARE(w->TabStrip1->currentIndex(), 0);
        QCOMPARE(w->gridKnjige->rowCount(), 2);
        w->close();
        // The window deletes itself after closing; the wait lets the event loop get that far, and
        // the QPointer turns null.
        QTRY_VERIFY(w.isNull());
    }

    // "&Excel" writes the grid the window shows into the export folder and
    // opens the file.
    void excelWritesTheShownGrid()
    {
        QTemporaryDir folder;
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"),
                                     QStringLiteral("ExcelPrikazDialoga"), QStringLiteral("0"));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"),
                                     QStringLiteral("ExcelPutanjaDokumenta"), folder.path());
        QList<QUrl> otvoreni;
        // Records the address and reports success, so no desktop program is started. The lambda
        // holds a reference to the local list and must be removed before that list goes out of
        // scope.
        shell::setDesktopOpener([&otvoreni](const QUrl& u) {
            otvoreni << u;
            return true;
        });
        clsGrid::registruj();
        QPointer<frmIzvMp> w = new frmIzvMp;
        QVERIFY(w->Kalk());
        w->txtDatum[1]->setText(QStringLiteral("31.12.2025"));
        w->Command1->click();
        w->Command2->click();
        shell::setDesktopOpener({});
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), w->gridKnjige);
        QCOMPARE(otvoreni.size(), 1);
        const QFileInfo fajl(otvoreni.first().toLocalFile());
        // The one message names the file written.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Podaci izvezeni u fajl: ")
                                                  + QDir::toNativeSeparators(fajl.filePath())});
        QCOMPARE(fajl.absolutePath(), QDir(folder.path()).absolutePath());
        // QFileInfo gives size 0 for a file that doesn't exist, so this proves both that it was
        // written and that it has content.
        QVERIFY(fajl.size() > 0);
        delete w;
        // The shared grid object outlives the window, so it is released here to keep it from
        // carrying over into the next test.
        MojModulGrid::cGrid().reset();
        GridAlat::postaviProizvodjaca({});
    }

    void bookWithoutTheTables()
    {
        // Only the line table goes; KalkMP0 stays. Opening still succeeds, and the message comes
        // when the report is run, after which the window goes away without the test closing it.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkMP")}));
        QPointer<frmIzvMp> w = new frmIzvMp;
        QVERIFY(w->Kalk());
        w->Command1->click();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Baza podataka ne sadrži potrebne upite za izveštaje ")});
        QTRY_VERIFY(w.isNull());
    }

    // Without a shop the location object's message is the only one: the
    // opening counts as answered, so the menu adds none of its own.
    void noShopOnlyItsMessage()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Objekat")}));
        frmIzvMp::registruj();
        // Emptied just before opening, so the count below covers that one call.
        f->messages.clear();
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmIzvMp.Kalk"));
        // Success with no form is the pair that matters: the request was handled, though no window
        // came of it.
        QVERIFY(i.uspeh);
        QVERIFY(!i.forma);
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY(!f->messages.texts().first().startsWith(QLatin1String("Nepravilno otvaranje")));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its .moc included after it, or the meta-object
// code is missing at link time.
VRK_TEST_MAIN(TstFrmIzvMp)
#include "tst_frmizvmp.moc"
