// The customer blocking list headless on both databases: the client
// options and rights, the list built from the ledger with its tolerance,
// the three filters, finding a customer, blocking one and lifting all, and
// sending the list to the presale database.
#include "testsupport/TestMain.h"
#include "invoicing/InvoicingServices.h"
#include "invoicing/credit/frmKupciBlokada.h"
#include "InvoicingFixture.h"

#include "core/session/PravaKorisnika.h"
#include "core/session/modPrs.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/template/WorkingTemplate.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmKupciBlokada;

// Calls the blocking form's handlers directly and checks both the widgets, found by object name,
// and the KupciBlokada table read by SQL. Before a test runs, init makes a new fixture with a
// small ledger, a 14-day tolerance, no presale connection and levels 1 and 3 of the credit right.
// A test then sets the client option it needs, creates the form and calls Prikaz. Answers to
// questions are queued with messages.answer before the handler that asks. The rights check and the
// presale connection belong to the whole process, so cleanup resets them after deleting the forms
// left open.
class TstFrmKupciBlokada : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;

    // Looks up by type and object name together. Callers use the result without a null check, so
    // the warning names the missing control before the test goes down.
    template <class T>
    static T* dete(QWidget* w, const char* ime)
    {
        T* c = w->findChild<T*>(QLatin1String(ime));
        if (!c)
            qWarning("no control %s", ime);
        return c;
    }

    // Customer 0001 owes 1000 due on 1 March and 500 due on 9 April, and has paid 600; 0002 owes
    // 800 due on 20 March. The blocked lists expected in the tests follow from these dates, so a
    // change here changes them too.
    bool ledger()
    {
        return f->promet(QStringLiteral("0001"), QDate(2025, 2, 1), QDate(2025, 3, 1), "1000", "0")
               && f->promet(QStringLiteral("0001"), QDate(2025, 3, 10), QDate(2025, 4, 9), "500", "0")
               && f->promet(QStringLiteral("0001"), QDate(2025, 3, 15), QDate(), "0", "600")
               && f->promet(QStringLiteral("0002"), QDate(2025, 3, 5), QDate(2025, 3, 20), "800", "0");
    }
    // Only the given levels of the credit right.
    static void prava(QList<int> nivoi)
    {
        // The list is captured by value because the check stays installed after this function
        // returns. A key other than KreditKontrola is refused, and an empty list refuses
        // everything.
        app::postaviProveruPrava([nivoi](const QString& k, int n) {
            return k == QLatin1String("KreditKontrola") && nivoi.contains(n);
        });
    }
    // The order by Partner makes the joined text comparable as one string, for example
    // "0001,0002"; with nobody blocked it is empty.
    QString blokirani() { return f->redovi(QStringLiteral("SELECT Partner FROM KupciBlokada WHERE Blokiran <> 0 "
                                                          "ORDER BY Partner")).join(u','); }

private slots:
    // The rows added here are global data, so QtTest runs the test functions once per row and init
    // reads the dialect of the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { invoicing::registerServices(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        QVERIFY(ledger());
        // The same 14 that the empty tolerance box is expected to fall back to in
        // buildFilterAndBlock.
        app::prekidaci().KreditTolerancija = 14;
        app::PrsKonekcija().clear();
        // Level 1 lets the list open and level 3 lets it be changed; optionsAndRights narrows this
        // to show the difference.
        prava({1, 3});
    }
    void cleanup()
    {
        // Tests leave their heap forms open, also when a check fails half way. They are deleted
        // here while the fixture, and with it the connection, still exists.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmKupciBlokada*>(w))
                delete w;
        app::postaviProveruPrava(nullptr);
        app::PrsKonekcija().clear();
        f.reset();
    }

    void optionsAndRights()
    {
        {
            // With the client option off the form refuses without a word; the message about rights
            // belongs to the next case, where the option is on.
            frmKupciBlokada frm;
            QVERIFY(!frm.Prikaz());
            QVERIFY(f->messages.shown().isEmpty());
        }
        app::opcije().OpcijaDelmir = true;
        prava({});
        {
            frmKupciBlokada frm;
            QVERIFY(!frm.Prikaz());
            QCOMPARE(f->messages.last().text, QStringLiteral("Niste ovlašćeni za pregled blokade kupaca"));
            QCOMPARE(f->messages.last().style, int(MsgInformation));
            // The refusal has to come before any work on the database: no table may be left behind
            // by a user without the right.
            QVERIFY(!MojModul::PostojiTabela(QStringLiteral("KupciBlokada"), &f->con()));
        }
        // The view right alone: the list, but no changes.
        prava({1});
        auto* frm = new frmKupciBlokada;
        QVERIFY(frm->Prikaz());
        QVERIFY(frm->lista());
        // Five rows although the ledger moves just two customers: those without entries are listed
        // as well.
        QCOMPARE(frm->lista()->recordCount(), 5);
        // isHidden reports the control's own hidden flag, so the check does not depend on whether
        // the window is really on the screen.
        QVERIFY(dete<QGroupBox>(frm, "Frame1")->isHidden());
        QVERIFY(dete<QPushButton>(frm, "cmdPresale")->isHidden());
        auto* cmdBlok = dete<QPushButton>(frm, "cmdBlok");
        QVERIFY(!cmdBlok->isEnabled());
        // setText moves no focus, so the validation that leaving the box would cause is called by
        // hand. The customer is found, yet the button must stay disabled for lack of level 3.
        dete<QLineEdit>(frm, "txtKupac")->setText(QStringLiteral("0001"));
        frm->txtKupac_Validate();
        QCOMPARE(dete<QLabel>(frm, "lblKupac")->text(), QStringLiteral("abc prodaja"));
        QVERIFY(!cmdBlok->isEnabled());
        // Changes are refused without the right even when called.
        frm->cmdPonisti_Click();
        // Puts the list on a real row, so that the block is refused for the missing right and not
        // for want of a current customer.
        frm->lista()->moveFirst();
        const QString prije = blokirani();
        frm->cmdBlok_Click();
        QCOMPARE(blokirani(), prije);
    }

    void buildFilterAndBlock()
    {
        app::opcije().OpcijaDelmir = true;
        auto* frm = new frmKupciBlokada;
        QVERIFY(frm->Prikaz());
        QVERIFY(!dete<QGroupBox>(frm, "Frame1")->isHidden());

        // A tolerance that is not a whole number builds nothing.
        auto* txtDana = dete<QLineEdit>(frm, "txtDana");
        txtDana->setText(QStringLiteral("1.5"));
        dete<QDateEdit>(frm, "DTPicker1")->setDate(QDate(2025, 3, 31));
        // Yes is queued in advance, so a build that does not happen cannot be put down to a
        // declined question.
        f->messages.answer(MsgYes);
        frm->btnBlokiraj_Click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Tolerancija mora biti ceo broj dana"));
        // The first opening built the list for today: everything due.
        QCOMPARE(blokirani(), QStringLiteral("0001,0002"));

        // An empty box builds with 14 days and says so.
        txtDana->setText(QStringLiteral("  "));
        f->messages.answer(MsgYes);
        frm->btnBlokiraj_Click();
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 1).title, QStringLiteral("Blokada kupaca"));
        QCOMPARE(txtDana->text(), QStringLiteral("14"));
        // On 31 March with 14 days, 0001 is late: 1 March plus 14 is 15 March, and 1000 less the
        // 600 paid leaves 400. For 0002, 20 March plus 14 is 3 April, which has not come yet, so
        // its block from the first build is lifted.
        QCOMPARE(blokirani(), QStringLiteral("0001"));
        QCOMPARE(frm->lista()->recordCount(), 5);

        // "No" builds nothing.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KupciBlokada SET Blokiran = 1 WHERE Partner = '0004'")}));
        // 0004 was marked by SQL just above. A rebuild would clear that mark, so finding it
        // afterwards proves that nothing was written.
        f->messages.answer(MsgNo);
        frm->btnBlokiraj_Click();
        QCOMPARE(blokirani(), QStringLiteral("0001,0004"));
        // The mark was made behind the form's back, so the list is read again before the filters
        // count it.
        frm->UcitajListu();

        auto* filter = dete<QComboBox>(frm, "cboFilter");
        // A filter index and the rows it should leave: 1 gives the two blocked customers, 2 the
        // other three, 0 all five. Index 0 comes last so that the search below works on the full
        // list.
        struct Slucaj
        {
            int izbor;
            qint64 redova;
        };
        for (const Slucaj& s : {Slucaj{1, 2}, Slucaj{2, 3}, Slucaj{0, 5}}) {
            filter->setCurrentIndex(s.izbor);
            frm->PrimeniFilter();
            QCOMPARE(frm->lista()->recordCount(), s.redova);
        }

        // Find a customer and toggle its block; the table changes at once.
        auto* txtKupac = dete<QLineEdit>(frm, "txtKupac");
        txtKupac->setText(QStringLiteral("0002"));
        frm->txtKupac_Validate();
        QVERIFY(dete<QPushButton>(frm, "cmdBlok")->isEnabled());
        // The first press blocks 0002 and the second lifts it, both read from the table without a
        // separate save.
        frm->cmdBlok_Click();
        QCOMPARE(blokirani(), QStringLiteral("0001,0002,0004"));
        frm->cmdBlok_Click();
        QCOMPARE(blokirani(), QStringLiteral("0001,0004"));
        txtKupac->setText(QStringLiteral("9999"));
        frm->txtKupac_Validate();
        // An unknown code puts a dot in place of the name and disables the button, so the customer
        // found before cannot be toggled by mistake.
        QCOMPARE(dete<QLabel>(frm, "lblKupac")->text(), QStringLiteral("."));
        QVERIFY(!dete<QPushButton>(frm, "cmdBlok")->isEnabled());

        // "Poništi" lifts every block without a question.
        const int pitanja = int(f->messages.shown().size());
        frm->cmdPonisti_Click();
        QCOMPARE(int(f->messages.shown().size()), pitanja);
        QCOMPARE(blokirani(), QString());
        // Lifting clears the marks and keeps the rows.
        QCOMPARE(frm->lista()->recordCount(), 5);
    }

    void sendToPresale()
    {
        app::opcije().OpcijaOmra = true;
        // The target is an SQLite file in the fixture's own folder, whichever dialect the main
        // database uses.
        const QString spec = QStringLiteral("Provider=SQLITE;Data Source=%1/Presale.db;Create=1").arg(f->home.path());
        app::PrsKonekcija() = spec;
        {
            // The inner block ends this connection before the form opens its own to the same file.
            ado::Connection presale;
            QVERIFY(presale.open(spec));
            QVERIFY(db::createTableIfMissing(presale, db::templates::kupciBlokadaTable()));
            // A row left from an earlier sending. The count of 5 further down shows that it was
            // replaced; appending would give 6.
            QVERIFY(presale.execute(QStringLiteral("INSERT INTO KupciBlokada (Partner, Blokiran) VALUES ('STAR', 1)")));
        }
        auto* frm = new frmKupciBlokada;
        QVERIFY(frm->Prikaz());
        QVERIFY(!dete<QPushButton>(frm, "cmdPresale")->isHidden());
        f->messages.answer(MsgYes);
        frm->cmdPresale_Click();
        QCOMPARE(f->izvestajaOGresci(), 0);
        ado::Connection presale;
        QVERIFY(presale.open(spec));
        QCOMPARE(presale.scalar(QStringLiteral("SELECT COUNT(*) FROM KupciBlokada")).toInt(), 5);
        QCOMPARE(presale.scalar(QStringLiteral("SELECT Blokiran FROM KupciBlokada WHERE Partner = '0001'")).toInt(), 1);

        // A failure on the presale side keeps the salesmen's rows and is reported.
        QVERIFY(presale.execute(QStringLiteral("DROP TABLE KupciBlokada")));
        // The CHECK refuses customer 0003, so the copy fails on a row while the table itself
        // exists and can be opened. Limit is quoted because it is an SQL keyword.
        QVERIFY(presale.execute(QStringLiteral(
            "CREATE TABLE KupciBlokada (Partner VARCHAR(8) NOT NULL CHECK (Partner <> '0003'), UDuguje NUMERIC(19,4), "
            "Duguje NUMERIC(19,4), Potrazuje NUMERIC(19,4), Saldo NUMERIC(19,4), USaldo NUMERIC(19,4), "
            "\"Limit\" NUMERIC(19,4), Blokiran SMALLINT)")));
        QVERIFY(presale.execute(QStringLiteral("INSERT INTO KupciBlokada (Partner, Blokiran) VALUES ('STAR', 1)")));
        f->messages.answer(MsgYes);
        frm->cmdPresale_Click();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("PresalePrepisStanjaKupaca")));
        // One row, still STAR: neither the removal of old rows nor a part of the copy has stayed.
        QCOMPARE(presale.scalar(QStringLiteral("SELECT Partner FROM KupciBlokada")).toString(), QStringLiteral("STAR"));
        QCOMPARE(presale.scalar(QStringLiteral("SELECT COUNT(*) FROM KupciBlokada")).toInt(), 1);

        // "No" sends nothing.
        f->messages.answer(MsgNo);
        // The table still refuses 0003, so a sending would raise the error count to 2; staying at
        // 1 proves that none was tried.
        frm->cmdPresale_Click();
        QCOMPARE(f->izvestajaOGresci(), 1);
    }

    void presaleDefault()
    {
        modPrs::UcitajBazuPrs();
        const QString veza = app::PrsKonekcija();
        // The default follows the main database: another database name on PostgreSQL, a file of
        // its own on SQLite.
        if (f->postgres()) {
            QVERIFY(veza.contains(QStringLiteral("Database=Presale")));
        } else {
            QVERIFY(veza.contains(QStringLiteral("Provider=SQLITE")));
            QVERIFY(veza.endsWith(QStringLiteral("/Presale.db")));
        }
        // The default is also written to the settings, so reading the key back gives the same
        // string.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QStringLiteral("BazaPrs")),
                 veza);
        // A stored setting wins.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"),
                              QStringLiteral("Provider=SQLITE;Data Source=/tmp/x.db"));
        // Loading again must replace the value already held. Just the text is compared; this test
        // opens no connection with it.
        modPrs::UcitajBazuPrs();
        QCOMPARE(app::PrsKonekcija(), QStringLiteral("Provider=SQLITE;Data Source=/tmp/x.db"));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included below, after
// the class is complete.
VRK_TEST_MAIN(TstFrmKupciBlokada)
#include "tst_frmkupciblokada.moc"
