// The VAT-book posting dialog headless: what it shows and writes when it
// opens, its two modes, the order number from kind and date, the checks on
// leaving a box, Enter, and what the button does with the run's answer.
#include "testsupport/TestMain.h"
#include "KnjigeFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "ledger/vatposting/frmKnjiziURA.h"
#include "platform/ado/Connection.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

// The test named here types 2701 over the default 2700 in box 4 before it posts the row's VAT of
// 21.00.
VRK_KNJIGA_SE_NE_SLAZE("postingButton", "Knjiga ulaznih računa, opšta stopa, 2024-01",
                       "the VAT is posted to 2701, typed in the dialog and remembered in the test's own settings, which "
                       "are gone with the test's home when the books are read after it");

namespace {

// Reads through the same accessor as the dialog, so the tests see what the dialog itself would
// find at its next opening.
QString ini(const char* sekcija, const char* kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), QLatin1String(sekcija), QLatin1String(kljuc));
}

} // namespace

class TstFrmKnjiziURA : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KnjigeFixture> f;

    // Finds a control by the object name that napravi gives it. Callers use the result unchecked,
    // so the warning names the missing control before a null pointer is followed.
    template <typename T>
    static T* dete(QWidget& w, const char* ime)
    {
        T* c = w.findChild<T*>(QLatin1String(ime));
        if (!c)
            qWarning("no control %s", ime);
        return c;
    }

private slots:
    // Qt Test calls this before each test, so the settings, rows and messages of one test do not
    // reach the next.
    void init()
    {
        f = std::make_unique<test::KnjigeFixture>();
        QVERIFY(f->pripremiKnjige(1));
    }
    // The old fixture goes here and not in init, where make_unique would build the new one while
    // the old still existed.
    void cleanup() { f.reset(); }

    void firstOpening()
    {
        // An old-chart value in Konta is neither read nor changed.
        app::appState().NoviKontniPlan = false;
        // With the old chart in use, this write lands in the old chart's own section. Once the
        // flag is back on, the name "Konta" leads to the entries read below as "KontaNova".
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), QStringLiteral("PDV28"),
                              QStringLiteral("28211"));
        app::appState().NoviKontniPlan = true;

        ledger::frmKnjiziURA d;
        // Loads without showing, so no modal loop blocks the test.
        d.Ucitaj(true, 1);
        const QString danas = QDate::currentDate().toString(QStringLiteral("MMdd"));
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("30"));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("30") + danas);
        QCOMPARE(d.Text1(2)->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // Still the dot: loading sets the kind with the handlers held back, so the ledger was not
        // asked for its highest number.
        QCOMPARE(d.Label1(15)->text(), QStringLiteral("."));
        QCOMPARE(d.windowTitle(), QStringLiteral("Knjizenje ulaznih faktura u finansijsko knjigovodstvo"));
        QCOMPARE(d.Text1(4)->text(), QStringLiteral("2700"));
        QCOMPARE(d.Text1(3)->text(), QStringLiteral("4330"));
        // All sixteen keys are stored although half of the boxes are hidden in this mode. 4330 and
        // 2020 are the general accounts set by the fixture; the others come from the table.
        const QList<QPair<const char*, const char*>> upisano{
            {"DobavljaciPdv", "4330"}, {"PDV28", "2700"},        {"KupciPdv", "2020"},      {"PDV48", "4700"},
            {"Pazari", "24309"},       {"PorezObav", "4790"},    {"Porez7", "4710"},        {"PDV287", "2710"},
            {"PDV2823", "2721"},       {"PDVUvozVs", "27400"},   {"PazariKartica", "24192"}, {"PazariCek", "24194"},
            {"PazariKredit", "24193"}, {"PDVUvozNs", "27410"},   {"PDV2815", "2715"},       {"Porez15", "4715"}};
        for (const auto& [kljuc, vrednost] : upisano)
            QCOMPARE(ini("KontaNova", kljuc), QLatin1String(vrednost));
        // Opening stores the accounts but not the order kind, whose default 30 is just shown.
        QVERIFY(ini("KontaNova", "VrstaNaloga30").isEmpty());
        app::appState().NoviKontniPlan = false;
        // Back on the old chart, the earlier value is intact and PDV48 is still missing, so the
        // defaults went to the new chart's section alone.
        QCOMPARE(ini("Konta", "PDV28"), QStringLiteral("28211"));
        QVERIFY(ini("Konta", "PDV48").isEmpty());
        app::appState().NoviKontniPlan = true;
        QCOMPARE(ini("PDV", "DatumFakture"), QStringLiteral("0"));
        QVERIFY(!dete<QCheckBox>(d, "chkDatum")->isChecked());
        QVERIFY(dete<QCheckBox>(d, "chkSamoNovi")->isChecked());
        QVERIFY(!dete<QCheckBox>(d, "chkZapamtiKonta")->isChecked());
        // isHidden and not isVisible, because in a dialog that was never shown every child counts
        // as not visible.
        QVERIFY(dete<QCheckBox>(d, "chkPremestiUNalog")->isHidden());
        QCOMPARE(dete<QPushButton>(d, "cmdKnjizi")->text(), QStringLiteral("&Knjizi"));
        QCOMPARE(dete<QPushButton>(d, "cmdCancel")->text(), QStringLiteral("&Izlaz"));
        // Input mode: the output boxes and their captions are hidden.
        for (int i : {5, 6, 7, 9, 13, 14, 15, 18})
            QVERIFY(d.Text1(i)->isHidden());
        // The left column of the layout, the eight boxes of the input book.
        for (int i : {3, 4, 8, 10, 11, 12, 16, 17})
            QVERIFY(!d.Text1(i)->isHidden());
        // Caption and box numbers differ: box 10 is shown in this mode while caption 10 is hidden.
        QVERIFY(dete<QLabel>(d, "Label1_10")->isHidden());
    }

    void outputModeAndOptions()
    {
        // Stored before the dialog loads, so 26 must win over the default kind 25.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), QStringLiteral("VrstaNaloga25"),
                              QStringLiteral("26"));
        ledger::frmKnjiziURA d;
        d.Ucitaj(false, 1);
        QCOMPARE(d.windowTitle(), QStringLiteral("Knjizenje izlaznih faktura u finansijsko knjigovodstvo"));
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("26"));
        QVERIFY(dete<QCheckBox>(d, "chkDatum")->isHidden());
        for (int i : {3, 4, 8, 10, 11, 12, 16, 17})
            QVERIFY(d.Text1(i)->isHidden());
        // Hidden boxes keep their values.
        QCOMPARE(d.Text1(4)->text(), QStringLiteral("2700"));
        QVERIFY(!d.Text1(6)->isHidden());

        auto* samoNovi = dete<QCheckBox>(d, "chkSamoNovi");
        auto* premesti = dete<QCheckBox>(d, "chkPremestiUNalog");
        // setChecked is enough here because the handler listens to toggled; chkDatum below needs a
        // real click.
        samoNovi->setChecked(false);
        QVERIFY(!premesti->isHidden());
        samoNovi->setChecked(true);
        QVERIFY(premesti->isHidden());

        // chkDatum in the input mode stores its state at once.
        ledger::frmKnjiziURA u;
        u.Ucitaj(true, 1);
        auto* datum = dete<QCheckBox>(u, "chkDatum");
        // The setting has to change with the click itself, without a run or a close: first to "1",
        // then back to "0".
        datum->click();
        QCOMPARE(ini("PDV", "DatumFakture"), QStringLiteral("1"));
        datum->click();
        QCOMPARE(ini("PDV", "DatumFakture"), QStringLiteral("0"));
        // A text the dialog does not write itself; anything but "0" and empty must tick the box.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("PDV"), QStringLiteral("DatumFakture"),
                              QStringLiteral("Da"));
        ledger::frmKnjiziURA v;
        v.Ucitaj(true, 1);
        QVERIFY(dete<QCheckBox>(v, "chkDatum")->isChecked());
    }

    void orderNumberFromKindAndDate()
    {
        // Two orders of kind 31 and one of kind 30, so the label has to pick the higher of the two
        // and leave the third out.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta) VALUES ('310105', 31), ('310220', 31), "
                                      "('300101', 30)")));
        ledger::frmKnjiziURA d;
        d.Ucitaj(true, 1);
        // The kind is still 30 from the loading, and 1 February adds 0201.
        d.Text1(2)->setText(QStringLiteral("01.02.2024"));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("300201"));
        // setText replaces the text in one step, so the handler sees "31" at once and no empty
        // text in between. The number follows from the date already in the box.
        d.Text1(0)->setText(QStringLiteral("31"));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("310201"));
        QCOMPARE(d.Label1(15)->text(), QStringLiteral("310220"));
        // A kind without orders, or not a number, empties the label.
        d.Text1(0)->setText(QStringLiteral("9"));
        QVERIFY(d.Label1(15)->text().isEmpty());
        // The label is empty because "x" is no number, yet the order number still takes the kind
        // as typed and becomes x0201.
        d.Text1(0)->setText(QStringLiteral("x"));
        QVERIFY(d.Label1(15)->text().isEmpty());
        // A date that does not read leaves the number alone.
        d.Text1(2)->setText(QStringLiteral("32.13.2024"));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("x0201"));
        // The number itself can be overwritten freely.
        d.Text1(1)->setText(QStringLiteral("AB"));
        // The derivation runs one way: a number typed by hand does not reach back to the kind.
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("x"));
    }

    void leavingBoxes()
    {
        ledger::frmKnjiziURA d;
        d.Ucitaj(true, 1);
        d.show();
        // The checks hang on real focus changes, which need a window that is shown and active.
        QVERIFY(QTest::qWaitForWindowActive(&d));

        // The first condition date is written out and copied into the last.
        d.txtUslov(3)->setText(QStringLiteral("31.12.2024"));
        // The box needs the focus before the text is set, since the check runs when it is left.
        // The old end date of 31.12.2024 is there to show that the copy replaces it.
        d.txtUslov(2)->setFocus();
        d.txtUslov(2)->setText(QStringLiteral("1.2.2024"));
        d.Text1(0)->setFocus();
        QCOMPARE(d.txtUslov(2)->text(), QStringLiteral("01.02.2024"));
        QCOMPARE(d.txtUslov(3)->text(), QStringLiteral("01.02.2024"));
        // Not a date: emptied.
        d.txtUslov(3)->setFocus();
        d.txtUslov(3)->setText(QStringLiteral("abc"));
        d.Text1(0)->setFocus();
        QVERIFY(d.txtUslov(3)->text().isEmpty());

        // An empty order date keeps the focus; a non-date is emptied and let go.
        d.Text1(2)->setFocus();
        d.Text1(2)->clear();
        // The move is made and then taken back: box 3 gets the focus for a moment before the
        // filter returns it to the date.
        d.Text1(3)->setFocus();
        QCOMPARE(QApplication::focusWidget(), d.Text1(2));
        d.Text1(2)->setText(QStringLiteral("nije"));
        d.Text1(3)->setFocus();
        // The text was not empty when the box was left, so the focus may go, although the box is
        // empty afterwards.
        QCOMPARE(QApplication::focusWidget(), d.Text1(3));
        QVERIFY(d.Text1(2)->text().isEmpty());

        // Box 11 may stay empty; any other account box may not.
        d.Text1(11)->setFocus();
        d.Text1(11)->clear();
        d.Text1(12)->setFocus();
        QCOMPARE(QApplication::focusWidget(), d.Text1(12));
        d.Text1(12)->clear();
        d.Text1(16)->setFocus();
        // Box 16 has a value, but it loses the focus again inside the check of box 12; the flag in
        // the filter keeps that from starting a check of its own.
        QCOMPARE(QApplication::focusWidget(), d.Text1(12));
        // On the way to "Izlaz" nothing is checked.
        dete<QPushButton>(d, "cmdCancel")->setFocus();
        QCOMPARE(QApplication::focusWidget(), dete<QPushButton>(d, "cmdCancel"));
        d.Text1(12)->setText(QStringLiteral("27400"));

        // Enter moves along the tab order: kind, date, number.
        d.Text1(0)->setFocus();
        // Return and Enter are two different keys in Qt, so both are tried.
        QTest::keyClick(d.Text1(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Text1(2));
        // The date was emptied above; left that way, it would hold the focus and Enter would not
        // reach the number.
        d.Text1(2)->setText(QStringLiteral("15.01.2024"));
        QTest::keyClick(d.Text1(2), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), d.Text1(1));
        // Enter went through three boxes without pressing a button, so the dialog must still be
        // open.
        QVERIFY(d.isVisible());
    }

    void openedFromTheBookLists()
    {
        // The output-book list opens it by name with the book flag and kind.
        ledger::frmKnjiziURA::registruj();
        QString naslov;
        // Queued before the form is opened, because otvoriFormu returns only after the modal
        // dialog closes. The timer fires inside the dialog's own event loop, reads the title and
        // ends it with Escape.
        QTimer::singleShot(0, [&naslov] {
            QWidget* w = QApplication::activeModalWidget();
            // Without a dialog the title stays empty and the comparison below fails.
            if (!w)
                return;
            naslov = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKnjiziURA"), {false, 1}, true);
        // Leaving with Escape still counts as success, since the registered opener answers ok in
        // either case.
        QVERIFY(i.uspeh);
        QCOMPARE(naslov, QStringLiteral("Knjizenje izlaznih faktura u finansijsko knjigovodstvo"));
        QVERIFY(f->stavke(QStringLiteral("250115")).isEmpty());
    }

    void postingButton()
    {
        // An invoice of 121.00 with 21.00 of deductible VAT; the fixture files the 21.00 under the
        // general rate because the row does not split it.
        f->ura(1, 1, QVariantMap{{QStringLiteral("IznosRn"), 121.0}, {QStringLiteral("PorOdbi"), 21.0}});
        ledger::frmKnjiziURA d;
        d.Ucitaj(true, 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* knjizi = dete<QPushButton>(d, "cmdKnjizi");
        // No condition: the message, the focus on the first serial box, still open.
        knjizi->click();
        QCOMPARE(f->messages.texts().value(0),
                 QStringLiteral("Morate izabrati uslov za knjiženje po rednom broju ili po datumu"));
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.txtUslov(0));

        // A failing run keeps the dialog open.
        d.txtUslov(0)->setText(QStringLiteral("1"));
        // Seven characters make the run fail, and that must leave one error report and the dialog
        // open for the correction below.
        d.Text1(1)->setText(QStringLiteral("3001150"));
        knjizi->click();
        QVERIFY(d.isVisible());
        QCOMPARE(f->izvestajaOGresci(), 1);

        // A run that posts tells the order and closes.
        d.Text1(1)->setText(QStringLiteral("300115"));
        // Setting the date rebuilds the number from kind 30 and 0115, which is again the 300115
        // typed above, so the order of these two lines does not matter.
        d.Text1(2)->setText(QStringLiteral("15.01.2024"));
        dete<QCheckBox>(d, "chkZapamtiKonta")->setChecked(true);
        d.Text1(4)->setText(QStringLiteral("2701"));
        knjizi->click();
        // Only the start is compared, because the count of lines follows.
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Računi su proknjizeni u nalog br. 300115 (stavki: ")),
                 qPrintable(f->messages.last().text));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The second line of the order: 21.00 in debit on the typed account, with no partner.
        QCOMPARE(f->stavke(QStringLiteral("300115")).value(1), QStringLiteral("2|2701|21.00|0.00|"));
        // With the tick set, the typed account replaces the 2700 stored at opening, and the order
        // kind is stored too, which opening alone does not do.
        QCOMPARE(ini("KontaNova", "PDV28"), QStringLiteral("2701"));
        QCOMPARE(ini("KontaNova", "VrstaNaloga30"), QStringLiteral("30"));
    }
};

VRK_TEST_MAIN(TstFrmKnjiziURA)
#include "tst_frmknjiziura.moc"
