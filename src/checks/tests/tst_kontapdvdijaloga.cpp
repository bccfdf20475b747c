// The VAT books against the VAT accounts where the VAT-book posting put
// them: the accounts its dialog remembers (under the section of the chart in
// use) and its import accounts count as VAT accounts of their rate, as the
// chart's own do; any other account does not.
#include "testsupport/TestMain.h"
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>

using namespace vrk;
namespace kp = vrk::test::knjigezaproveru;

// Each case writes one VAT-book row and the ledger lines of its order to a fresh working database,
// reads the check's settings through a lambda that plays the settings store, and compares the
// sentences the check gives for one book with the expected one. The orders themselves balance in
// both tests, so what varies is whether the account that holds the VAT, or the fee's share of it,
// counts as a VAT account. The marks below name the rows that the harness's own look at the same
// books may find different.
VRK_KNJIGA_SE_NE_SLAZE("rowsPostedToTheDialogsAccounts", "Knjiga ulaznih računa, opšta stopa, 2026-03",
                       "the cases post a book row's VAT to an account only the settings each case gives the check make "
                       "a VAT account, and two to one it must not take, on purpose");
// A mark holds for one function and for the rows its text meets, so the output book needs its own
// beside the input one.
VRK_KNJIGA_SE_NE_SLAZE("rowsPostedToTheDialogsAccounts", "Knjiga izlaznih računa, opšta stopa, 2026-03",
                       "the output case posts its VAT to an account only the settings it gives the check make a VAT "
                       "account");
VRK_KNJIGA_SE_NE_SLAZE("coastalFeeShareOfTheOutputVat", "Knjiga izlaznih računa, opšta stopa, 2026-03",
                       "the fee's share of VAT counts only under the settings each case gives the check, and two cases "
                       "post it where it must not count, on purpose");

class TstKontaPdvDijaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Dereferences m_db, so it may be called only after init() has filled it and before cleanup()
    // empties it.
    ado::Connection& c() { return m_db->connection(); }

private slots:
    // These are QTest's global rows: each test function goes through its own table once for every
    // row added here.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before every data row, not once per class, so the fixed order number 300115 and row
    // number 1 can be written again in each case.
    void init() { VRK_NEW_WORKING_DB(m_db); }
    void cleanup() { m_db.reset(); }

    void rowsPostedToTheDialogsAccounts_data()
    {
        // The names and types must match the QFETCH lines, which look the columns up by name only
        // at run time.
        QTest::addColumn<bool>("ulazna");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("sekcija"); // where the dialog remembered `konto`; empty: nothing remembered
        QTest::addColumn<QString>("kljuc");
        QTest::addColumn<QString>("razlika"); // the sentence, empty when the books agree
        // The row's 21,00 of VAT stands in the book, but the account it was posted to is not taken
        // for a VAT account, so that side stays at 0,00.
        const QString ulazna = QStringLiteral("Knjiga ulaznih računa, opšta stopa, 2026-03: knjiga 21,00, konta PDV-a 0,00");
        QTest::newRow("the chart's input account") << true << 1 << "2700" << QString() << QString() << QString();
        // The only row with type 4: 27400 has to count with nothing remembered, that is, from the
        // defaults alone.
        QTest::newRow("the import account by default") << true << 4 << "27400" << QString() << QString() << QString();
        QTest::newRow("an input account remembered") << true << 1 << "2701" << "KontaNova" << "PDV28" << QString();
        // Same account and key as the row above, but stored under Konta while the test sets the
        // new chart, whose section is KontaNova. The stored value must be passed over, which
        // leaves 21,00 against 0,00.
        QTest::newRow("remembered for the other chart") << true << 1 << "2701" << "Konta" << "PDV28" << ulazna;
        QTest::newRow("an account the dialog never had") << true << 1 << "2705" << QString() << QString() << ulazna;
        QTest::newRow("an output account remembered") << false << 1 << "4701" << "KontaNova" << "PDV48" << QString();
    }
    void rowsPostedToTheDialogsAccounts()
    {
        QFETCH(bool, ulazna);
        QFETCH(int, tip);
        QFETCH(QString, konto);
        QFETCH(QString, sekcija);
        QFETCH(QString, kljuc);
        QFETCH(QString, razlika);
        // The version row decides which chart the settings are read for, so it has to be replaced
        // before procitajPodesavanja runs. Deleting first lets the insert work whether or not the
        // new database already has a row with Id 1.
        QVERIFY(kp::izvrsi(c(), QStringLiteral("DELETE FROM Verzija WHERE Id = 1")));
        QVERIFY(kp::izvrsi(c(), QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, '1.0.0', 1)")));
        // One protocol number is written to the book row and to each of its ledger lines, as is
        // the order number; keep them equal when changing a case.
        const int protokol = ulazna ? 830000001 : 950000001;
        if (ulazna) {
            QVERIFY(kp::izvrsi(c(), QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Dokument, Konto, IznosRn, PorOdbi, "
                                                   "PdvOS, Nalog, Protokol) VALUES (?, 1, ?, 'F-1', '5500', 121, 21, 21, "
                                                   "'300115', ?)"),
                               {tip, QDate(2026, 3, 10), protokol}));
            // Input side: 121 in credit on 4330 against 21 of VAT on the account under test and
            // 100 on 5500, both in debit.
            QVERIFY(kp::stavka(c(), "tPromet", "300115", 1, QStringLiteral("4330"), "0", "121", protokol));
            QVERIFY(kp::stavka(c(), "tPromet", "300115", 2, konto, "21", "0", protokol));
            QVERIFY(kp::stavka(c(), "tPromet", "300115", 3, QStringLiteral("5500"), "100", "0", protokol));
        } else {
            QVERIFY(kp::izvrsi(c(), QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, Konto, IznosRn, OsnObvez, "
                                                   "PorObvez, Nalog, Protokol) VALUES (?, 1, ?, 'F-1', '6040', 121, 100, 21, "
                                                   "'300115', ?)"),
                               {tip, QDate(2026, 3, 10), protokol}));
            // The output side mirrors it: 121 in debit on 2020, then 21 of VAT and 100 on 6040 in
            // credit.
            QVERIFY(kp::stavka(c(), "tPromet", "300115", 1, QStringLiteral("2020"), "121", "0", protokol));
            QVERIFY(kp::stavka(c(), "tPromet", "300115", 2, konto, "0", "21", protokol));
            QVERIFY(kp::stavka(c(), "tPromet", "300115", 3, QStringLiteral("6040"), "0", "100", protokol));
        }
        // The header repeats what the lines add up to, 121 on both sides over 3 lines, so it must
        // follow any change to them.
        QVERIFY(kp::zaglavlje(c(), "tPrometBr", QStringLiteral("300115"), 30, "121", "121", 3));

        checks::PodesavanjaKnjiga p;
        QString why;
        // The lambda gives the account only for the exact section and key of the case and an empty
        // string for any other question, which leaves the defaults in force.
        QVERIFY2(checks::procitajPodesavanja(
                     c(), nullptr, QStringLiteral("01"), QStringLiteral("2026"),
                     [&](const QString& s, const QString& k) { return s == sekcija && k == kljuc ? konto : QString(); },
                     &p, &why),
                 qPrintable(why));
        // Without this, a case could meet its expectation under the wrong chart.
        QVERIFY(p.noviKontniPlan);
        const QStringList r = kp::recenice(kp::razlike(c(), p), ulazna ? QStringLiteral("PDV ulazni")
                                                                       : QStringLiteral("PDV izlazni"));
        // The whole list is compared, so an extra difference in this book fails the case just as a
        // missing one does.
        QCOMPARE(r, razlika.isEmpty() ? QStringList() : QStringList{razlika});
    }

    // A service invoice posted with the coastal-zone fee: 20 % of its 42,00
    // of VAT on the fee account, the rest on the VAT account, while the
    // output book holds the 42,00.  With the fee in use the fee account's
    // lines of the book's documents count as that share of its VAT; without
    // it, or on another account than the fee's, they do not.
    void coastalFeeShareOfTheOutputVat_data()
    {
        QTest::addColumn<QString>("naknada");   // the setting MDobro
        QTest::addColumn<QString>("kontoPodesavanja"); // MDobroProvizijaKonto, empty: not set
        QTest::addColumn<QString>("konto");     // where the fee was posted
        QTest::addColumn<QString>("razlika");
        // Of the 42,00 in the book, 8,40 (20 %) went to the fee account and 33,60 to the VAT
        // account; where the fee's share does not count, 33,60 is all that is found.
        const QString razlika =
            QStringLiteral("Knjiga izlaznih računa, opšta stopa, 2026-03: knjiga 42,00, konta PDV-a 33,60");
        QTest::newRow("fee in use, its default account") << "True" << QString() << "43990" << QString();
        // The setting replaces the default 43990, so the fee is posted to 43991 and has to be
        // found there.
        QTest::newRow("fee in use, an account set") << "True" << "43991" << "43991" << QString();
        QTest::newRow("fee not in use") << "False" << QString() << "43990" << razlika;
        // With the fee in use the rates are compared together.
        QTest::newRow("fee in use, another account posted")
            << "True" << QString() << "43995"
            << QStringLiteral("Knjiga izlaznih računa, opšta + niža + 15 % stopa, 2026-03: knjiga 42,00, konta PDV-a 33,60");
    }
    void coastalFeeShareOfTheOutputVat()
    {
        QFETCH(QString, naknada);
        QFETCH(QString, kontoPodesavanja);
        QFETCH(QString, konto);
        QFETCH(QString, razlika);
        // The settings are read before anything is posted, because the VAT line below takes its
        // account from them.
        checks::PodesavanjaKnjiga p;
        QString why;
        QVERIFY2(checks::procitajPodesavanja(
                     c(), nullptr, QStringLiteral("01"), QStringLiteral("2026"),
                     [&](const QString& s, const QString& k) {
                         // Only the section MorskoDobro is answered; everything else, the VAT
                         // accounts included, falls to the defaults.
                         if (s != QLatin1String("MorskoDobro")) return QString();
                         return k == QLatin1String("MDobro") ? naknada
                                : k == QLatin1String("MDobroProvizijaKonto") ? kontoPodesavanja
                                                                               : QString();
                     },
                     &p, &why),
                 qPrintable(why));
        const int protokol = 78900001;
        QVERIFY(kp::izvrsi(c(), QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, Konto, IznosRn, OsnObvez, "
                                               "PorObvez, Nalog, Protokol) VALUES (1, 1, ?, 'U-1', '6140', 242, 200, 42, "
                                               "'300115', ?)"),
                           {QDate(2026, 3, 10), protokol}));
        QVERIFY(kp::stavka(c(), "tPromet", "300115", 1, QStringLiteral("2021"), "242", "0", protokol));
        // The account comes from the settings and not from a literal, so the line lands on the VAT
        // account of the chart in use. With 8.40 on the next line the VAT is 42, and with 200 on
        // 6140 the credit side reaches 242.
        QVERIFY(kp::stavka(c(), "tPromet", "300115", 2, p.konta.KontoPorez.trimmed(), "0", "33.60", protokol));
        QVERIFY(kp::stavka(c(), "tPromet", "300115", 3, konto, "0", "8.40", protokol));
        QVERIFY(kp::stavka(c(), "tPromet", "300115", 4, QStringLiteral("6140"), "0", "200", protokol));
        QVERIFY(kp::zaglavlje(c(), "tPrometBr", QStringLiteral("300115"), 30, "242", "242", 4));
        const QStringList r = kp::recenice(kp::razlike(c(), p), QStringLiteral("PDV izlazni"));
        QCOMPARE(r, razlika.isEmpty() ? QStringList() : QStringList{razlika});
    }
};

VRK_TEST_MAIN(TstKontaPdvDijaloga)
#include "tst_kontapdvdijaloga.moc"
