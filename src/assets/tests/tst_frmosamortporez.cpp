// The depreciation window's tax side headless on both databases, driven
// with the mouse and the keyboard: the calculation with its totals and
// buttons, the recapitulation by groups, the past year, a failing step,
// the save into the archive with its questions, and the OA form.
#include "testsupport/TestMain.h"
#include "../../goods/tests/GridUnos.h"
#include "AlatZaTest.h"
#include "ProzorZaTest.h"
#include "PorezPodaci.h"
#include "assets/AssetsServices.h"
#include "assets/depreciation/OSAmortPorez.h"
#include "assets/depreciation/frmOSAmort.h"
#include "assets/depreciation/frmOSSal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::assets;

namespace tst_frmosamortporez_detail {

// Reads one field of all rows through a clone, so the cursor of the window or form that owns the
// recordset stays where it was. No filter is carried over to the clone.
QStringList kolona(ado::Recordset* rs, const char* ime)
{
    QStringList out;
    std::unique_ptr<ado::Recordset> k = rs->clone();
    for (k->moveFirst(); !k->eof(); k->moveNext())
        out << k->value(QLatin1String(ime)).toString().trimmed();
    return out;
}

// The same walk for amounts: test::iznos brings them to one form such as "0.00", so both databases
// compare alike.
QStringList iznosi(ado::Recordset* rs, const char* ime)
{
    QStringList out;
    std::unique_ptr<ado::Recordset> k = rs->clone();
    for (k->moveFirst(); !k->eof(); k->moveNext())
        out << test::iznos(k->value(QLatin1String(ime)));
    return out;
}

} // namespace tst_frmosamortporez_detail

using namespace tst_frmosamortporez_detail;

// Every test starts from freshly written tax books and, unlike the accounting side, with no
// calculation made: the test starts it with cmdAmort_2 or, for the OA form, through the service
// functions.
class TstFrmOSAmortPorez : public QObject
{
    Q_OBJECT
    test::PoreskeBaze baze;
    // Borrowed from baze, which keeps it for the tests that follow; null when the database is
    // skipped.
    test::AssetsFixture* f = nullptr;
    // Turns null by itself if closing destroys the window, so cleanup cannot delete it twice.
    QPointer<frmOSAmort> w;
    std::unique_ptr<test::ScriptedMessageService> poruke;

    template <typename T = QWidget>
    T* c(const QString& ime) const
    {
        return test::kontrola<T>(w, ime);
    }
    DataGrid* grid() const { return c<DataGrid>(QStringLiteral("grdStavke")); }
    void otvori()
    {
        w = frmOSAmort::Prikaz();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void klik(const QString& ime) { test::klikni(w, ime); }
    void upisi(const QString& polje, const QString& tekst) { test::otkucaj(w, polje, tekst); }
    QString footer(int k) const { return grid()->column(k)->footerText(); }
    QString broj(const QString& sql) { return f->jedan(sql); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = baze.pripremi(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        assets::registruj();
        test::AlatZaTest::zapis.clear();
        GridAlat::postaviProizvodjaca([] { return std::make_unique<test::AlatZaTest>(); });
        poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        // poruke is still null if init ended before its last line, so it is checked before its
        // texts are read.
        if (QTest::currentTestFailed() && poruke)
            qWarning("messages: %s", qPrintable(poruke->texts().join(QStringLiteral(" / "))));
        if (w) {
            w->close();
            delete w;
        }
        GridAlat::postaviProizvodjaca({});
        poruke.reset();
        // Windows closed with a delayed delete are destroyed now and do not live on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { baze.clear(); }

    // The calculation: its rows, the eight totals under columns 2 to 9,
    // the green button, the archive button, the recapitulation frame off;
    // the recapitulation (hidden by design) by every group of the list.
    void obracunIRekapitulacija()
    {
        otvori();
        klik(QStringLiteral("cmdAmort_2"));
        // Group 1 has a row per asset, here two, and each other group one row for its pool.
        QCOMPARE(kolona(w->rs0(), "Grupa"), QStringList({"1", "1", "2", "3", "4", "10"}));
        QCOMPARE(grid()->column(2)->caption(), QStringLiteral("Pocetni Saldo"));
        // The fourth sum is the base: 12333,33 + 2500,50 + 500,00 - 1200,00 = 14133,83. The
        // depreciation is 50 + 5,02 + 40 + 1695 + 50 + 100 = 1940,02. The last sum is the base
        // less 1885,00 only, as the 55,02 of the group 1 assets is not taken off there.
        const QStringList sume = {"12333,33", "2500,50", "500,00", "1200,00", "14133,83", "10,00", "1940,02", "12248,83"};
        for (int k = 2; k <= 9; ++k)
            QCOMPARE(footer(k), sume[k - 2]);
        QCOMPARE(grid()->column(7)->numberFormat(), QString());
        QCOMPARE(grid()->column(8)->numberFormat(), QStringLiteral("0.00"));
        QVERIFY(c<QPushButton>(QStringLiteral("cmdAmort_2"))->styleSheet().contains(QStringLiteral("0, 255, 0")));
        QVERIFY(!w->knjigovodstveniPrikaz());
        QVERIFY(c<QPushButton>(QStringLiteral("cmdOAarh"))->isVisible());
        QVERIFY(!c<QGroupBox>(QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdAmort_1"))->isEnabled());

        // The window's design hides the recapitulation's button; shown here to reach its click.
        c<QPushButton>(QStringLiteral("cmdAmort_3"))->show();
        klik(QStringLiteral("cmdAmort_3"));
        // Group 5 has no assets in these books and is still listed, since the rows follow the list
        // of groups.
        QCOMPARE(kolona(w->rs0(), "Grupa"), QStringList({"1", "2", "3", "4", "5", "10"}));
        QCOMPARE(kolona(w->rs0(), "Naziv").value(4), QStringLiteral("V Grupa"));
        // The two group 1 assets, 1000 + 100,50; their depreciation of 50 + 5,02 is the 55,02
        // checked below.
        QCOMPARE(footer(3), QStringLiteral("1100,50"));
        QCOMPARE(footer(10), QStringLiteral("5,00"));
        QCOMPARE(footer(11), QStringLiteral("55,02"));
        QCOMPARE(grid()->column(2)->width(), 2200);
        // Only the calculation itself can be saved, so the archive button goes when the
        // recapitulation takes its place.
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdOAarh"))->isVisible());
        // The frame stays off while the window is open.
        klik(QStringLiteral("cmdAmort_0"));
        QVERIFY(!c<QGroupBox>(QStringLiteral("Frame1"))->isEnabled());
    }

    // A past year shows the archive, nothing to save; a failing step
    // reports itself, shows no grid and leaves the previous table.
    void proslaGodinaIGreska()
    {
        otvori();
        upisi(QStringLiteral("txtGodina"), QStringLiteral("2023"));
        klik(QStringLiteral("cmdAmort_2"));
        // Four rows, as many as the archive of 2023 holds, and no investments in them.
        QCOMPARE(iznosi(w->rs0(), "Ulaganja"), QStringList({"0.00", "0.00", "0.00", "0.00"}));
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdOAarh"))->isVisible());
        // With the table renamed, the step that reads the movements fails on either database.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE OSPromet RENAME TO OSPrometX")}));
        upisi(QStringLiteral("txtGodina"), QStringLiteral("2024"));
        klik(QStringLiteral("cmdAmort_2"));
        // Put back before the first check: a failed QVERIFY leaves the test at once, and the kept
        // database would then have no OSPromet when its books are next rewritten.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE OSPrometX RENAME TO OSPromet")}));
        QVERIFY2(poruke->last().text.contains(QStringLiteral("Promet sredstava grupe I")), qPrintable(poruke->last().text));
        QVERIFY(!grid()->isVisible());
        // The four rows of 2023 are still there, so the failed calculation of 2024 did not leave
        // the working table emptied or half filled.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM OSAmortPor WHERE Godina = 2023")), QStringLiteral("4"));
    }

    // The save: asked once for a new year; for an archived one No keeps
    // it, Yes replaces it; an empty working table asks nothing.
    void snimanjeUArhivu()
    {
        otvori();
        klik(QStringLiteral("cmdAmort_2"));
        poruke->answer(MsgYes);
        klik(QStringLiteral("cmdOAarh"));
        QCOMPARE(poruke->texts(), QStringList({"Snimi obračun amortizacije u poreske svrhe u arhivu zbog obračuna koje "
                                               "ćete raditi u sledećoj godini"}));
        // The button hides after a save, so every further save in this test begins with a new
        // calculation.
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdOAarh"))->isVisible());
        // Purchase and investment go into the archive as one amount: 2000 + 500.
        QCOMPARE(broj(QStringLiteral("SELECT KUPOVINA FROM OSSAL WHERE GODINA = 2024 AND GRUPA = 3")).toDouble(), 2500.0);

        // 7 is a mark that no calculation gives, so it shows whether the archived row was kept or
        // replaced.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE OSSAL SET AMORTIZ = 7 WHERE GODINA = 2024 AND GRUPA = 4")}));
        klik(QStringLiteral("cmdAmort_2"));
        poruke->clear();
        poruke->answer(MsgYes);
        poruke->answer(MsgNo);
        klik(QStringLiteral("cmdOAarh"));
        QCOMPARE(poruke->last().text, QStringLiteral("Već postoji upisana amortizacija za godinu 2024. Da li želite da "
                                                     "obrišete ovu amortizaciju iz arhive i upišete trenutno prikazanu?"));
        QCOMPARE(poruke->last().title, QStringLiteral("Upis OA u arhivu"));
        QCOMPARE(broj(QStringLiteral("SELECT AMORTIZ FROM OSSAL WHERE GODINA = 2024 AND GRUPA = 4")).toDouble(), 7.0);
        klik(QStringLiteral("cmdAmort_2"));
        poruke->answer(MsgYes);
        poruke->answer(MsgYes);
        klik(QStringLiteral("cmdOAarh"));
        // 15 percent of 333,33 is 49,9995, which rounds to 50,00 and overwrites the mark.
        QCOMPARE(broj(QStringLiteral("SELECT AMORTIZ FROM OSSAL WHERE GODINA = 2024 AND GRUPA = 4")).toDouble(), 50.0);
        // Six rows and not twelve: the old year was deleted before the new one was written.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM OSSAL WHERE GODINA = 2024")), QStringLiteral("6"));

        klik(QStringLiteral("cmdAmort_2"));
        // Emptied after the calculation, because the button is visible only then.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM OSAmortPor")}));
        poruke->clear();
        klik(QStringLiteral("cmdOAarh"));
        QVERIFY(poruke->texts().isEmpty());
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdOAarh"))->isVisible());
    }

    // The OA form of the year before: rows by group and number, the sums
    // with the rates', a change dropped by "&Odustani" and written by
    // "&Upis", print under its title.
    void obrazacOA()
    {
        QString why;
        // Writes the archive of 2024 straight through the services, so the test does not depend on
        // the window's own save.
        QVERIFY2(ObracunajPoreskuAmortizaciju(f->con(), 2024, 2024, &why) && UpisiArhivuOA(f->con(), 2024, false, &why),
                 qPrintable(why));
        otvori();
        upisi(QStringLiteral("txtGodina"), QStringLiteral("2025"));
        // Dropping comes first: the rate must still be 5 after it. In the other order the 7
        // already written would hide whether the change was dropped.
        for (const char* zavrsi : {"cmdOdustani", "cmdOK"}) {
            QStringList vidjeno;
            test::kadSePojavi<frmOSSal>([&vidjeno, zavrsi](frmOSSal* d) {
                auto* g = d->findChild<DataGrid*>(QStringLiteral("grid"));
                // Noted before the new rate is typed, so both passes expect the same sums.
                vidjeno << d->windowTitle() << kolona(d->recordset(), "INVBROJ").join(u',')
                        << g->column(7)->footerText() << g->column(8)->footerText();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
                // A new rate typed into the first row's cell.
                QVERIFY(test::kucajUCeliju(g, 0, 7, QStringLiteral("7")));
                // Closes the form by the button of this pass, which also lets the click on cmdOApg
                // return.
                QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(zavrsi)), Qt::LeftButton);
            });
            klik(QStringLiteral("cmdOApg"));
            // value() gives an empty text if the form never appeared, so the test fails here
            // without reading past the list.
            QCOMPARE(vidjeno.value(0), QStringLiteral("Obrazac OA (obračun amortizacije u poreske svrhe) iz prethodnih godina"));
            // Two numbers for the group 1 assets, then four empty ones for the pooled groups.
            QCOMPARE(vidjeno.value(1), QStringLiteral("000010,000011,,,,"));
            // The sum of the rates: 5 + 5 + 10 + 15 + 15 + 10.
            QCOMPARE(vidjeno.value(2), QStringLiteral("60,00"));
            QCOMPARE(vidjeno.value(3), QStringLiteral("1940,02"));
            QCOMPARE(test::AlatZaTest::zapis.last(), QStringLiteral("Stampa:Obrazac OA za godinu: 2024:6"));
            // The names are compared by content, as they are plain C strings; 7 is expected only
            // after cmdOK.
            QCOMPARE(broj(QStringLiteral("SELECT STOPA FROM OSSAL WHERE GODINA = 2024 AND INVBROJ = '000010'")).toDouble(),
                     qstrcmp(zavrsi, "cmdOK") == 0 ? 7.0 : 5.0);
        }
    }
};

VRK_TEST_MAIN(TstFrmOSAmortPorez)
#include "tst_frmosamortporez.moc"
