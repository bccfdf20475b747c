// The day's takings from the central till on both databases: the day
// prepared from the till documents per store, payment kind, partner,
// document and card with VAT per document and rate, the routines the
// windows call, and the posting of a store's day into the takings register
// and the trade book: twice leaves one set, a failure leaves nothing, a day
// in a journal order is refused, and the discharge of the store's stock
// goes with the day or not at all.
#include "testsupport/TestMain.h"
#include "ZakljucenjaFixture.h"

#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "retail/takings/Pazari.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/RedoviRutine.h"
#include "retail/tillclosings/RegistarZakljucenja.h"
#include "retail/tillclosings/modCCR.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
namespace z = vrk::retail::zakljucenja;

namespace tst_pazarkase_detail {

QString g_odbijDokument;

// Ledger motor for the discharge tests: it writes no rows and only answers accepted or refused, so
// what the tests read back from the stock and takings tables comes from the posting code alone.
class KontirDana final : public app::Kontir
{
public:
    // This entry and KnjiziRac hand back a false outcome, so a posting that passes here cannot owe
    // its success to either of them.
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return false;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    // The ledger step that razduzenjeObjekta() steers. Only the document number counts; store,
    // date and amounts are ignored, so this motor checks no figures.
    app::KontirIshod KnjiziIzlMP(qint32, qint32, const QDate&, const QString&, const QString&, const QString& dokument,
                                 const QDate&, const IznosiMP&) override
    {
        // The reason names the account and not the document. A test that looks for "B2" in the
        // final message therefore also proves that the caller adds the document number.
        if (dokument == g_odbijDokument)
            return app::KontirIshod::greska(3, QStringLiteral("Konto prodaje nije zadat"));
        return true;
    }
    app::KontirIshod KnjiziIzlUslugeMP(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                                       const QDate&, const IznosiMP&) override
    {
        return true;
    }
};

} // namespace tst_pazarkase_detail

using namespace tst_pazarkase_detail;

// Each test gets a fresh fixture from init(), lays down the example day with danPrimera(), runs
// the preparation or the posting, and compares whole rows read back as text joined by "|". The
// tests share the registered routines and motor, which live for the whole class, and the refused
// document number.
class TstPazarKase : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ZakljucenjaFixture> f;

    ado::Connection& con() { return f->con(); }
    QStringList redovi(const QString& sql, const QVariantList& v = {}) { return f->redovi(sql, v); }
    // The columns and their order fix the layout of the expected strings: "02|1|278|..." is store
    // 02, register 1, Pazar 278. A column added here changes every expected row below.
    QStringList pazari()
    {
        return redovi(QStringLiteral("SELECT Objekat, Kasa, Pazar, Iznos, PDV, IznosNS, PDVNs, Iznos0, Popust, Racuni, "
                                     "RacuniNS, PDVRacuniNs, Ukupno FROM Pazari ORDER BY Objekat, Kasa"));
    }
    // Sorted by Id within a store, so a second set of lines left behind by a repeated posting
    // would show as extra entries.
    QStringList knjiga()
    {
        return redovi(QStringLiteral("SELECT Objekat, Dokument, Pazar FROM TrgKnjiga ORDER BY Objekat, Id"));
    }
    // Calls a stored routine by name with its one @Datum parameter. A failed call is only logged,
    // and the query that comes back yields no row, so the caller notices through its own row count
    // or next() check.
    QSqlQuery rutina(const QString& ime, const QDate& d)
    {
        ado::Command cmd(&con(), ime, ado::CommandType::StoredProcedure);
        ado::Parameter p;
        p.name = QStringLiteral("@Datum");
        p.type = int(ado::DataType::DBDate);
        p.setValue(d);
        cmd.appendParameter(p);
        QSqlQuery q;
        if (!cmd.select(q))
            qWarning("%s: %s", qPrintable(ime), qPrintable(con().lastErrorText()));
        return q;
    }

private slots:
    void initTestCase()
    {
        // Must come before any test calls a routine by name; rutina() and the command in
        // danUNaloguOdbijen() rely on it.
        z::registrujRutineKase();
        // The factory builds a new KontirDana at each call, so no state can be kept in the object
        // between documents.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirDana>(); });
    }
    void cleanupTestCase() { app::odjaviMotor(app::Kontir::ime()); }
    // Global data: QtTest runs every test function once for each dialect row added here, and
    // init() reads the row.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // Value 3 is the PostgreSQL row. It needs a server from the environment and is skipped
        // without one, before any fixture is made.
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::ZakljucenjaFixture>();
        QVERIFY(f->pripremiZakljucenja(dialect));
        // A failed QVERIFY leaves a test at once, so razduzenjeObjekta() could end with "B2" still
        // set and make later discharges fail.
        g_odbijDokument.clear();
    }
    // Also right after a skipped init(), when f is still empty, since resetting an empty
    // unique_ptr does nothing.
    void cleanup() { f.reset(); }

    // Prepares the day, compares the table and the view row by row, prepares again and then for
    // the next day, and at the end reads the same day through the routines. The order matters: the
    // later counts of 4 and 5 rows build on the earlier preparations.
    void danPoGrupama()
    {
        // The example day of store 02: B1 is cash 121 at 21 %, B2 a VISA sale of 107 at 7 %, B3
        // cash 50 at 0 % with 10 % discount. Together 278 before and 273 after the discount.
        QVERIFY(f->danPrimera());
        // Another shop's day and another day stay apart.
        QVERIFY(f->racun(4, 212, 2, {{1, 10.00}}, {}, QStringLiteral("03")));
        QVERIFY(f->racun(5, 212, 2, {{1, 99.00}}, {}, QStringLiteral("02"), test::ZakljucenjaFixture::dan().addDays(1)));
        // A type below the till's is no takings.
        QVERIFY(f->racun(6, 206, 2, {{1, 500.00}}));
        QVERIFY(z::PripremiPazarDan(con(), test::ZakljucenjaFixture::dan()));
        const QString upit = QStringLiteral("SELECT Objekat, Placanje, VrstaPlacanja, Dokument, Kartica, IznosA, PorezA, IznosB, "
                                            "PorezB, IznosC, PorezC, PopustA, PopustB, PopustC, Svega FROM %1 ORDER BY "
                                            "Objekat, Placanje, Dokument");
        // Svega is net plus VAT plus discount. B3 gives 45 + 0 + 5 = 50, B1 gives 100 + 21 = 121.
        // In store 03, 10.00 holds 10 x 21 / 121 = 1.7355, so 1.74 of VAT and 8.26 net. Rates 21,
        // 7 and 0 fall into the A, B and C columns.
        const QStringList ocekivano{
            "02|2|Gotovina|B1|<null>|100|21|0|0|0|0|0|0|0|121",
            "02|2|Gotovina|B3|<null>|0|0|0|0|45|0|0|0|5|50",
            "02|3|Kartica|B2|VISA|0|0|100|7|0|0|0|0|0|107",
            "03|2|Gotovina|B4|<null>|8.26|1.74|0|0|0|0|0|0|0|10",
        };
        QCOMPARE(redovi(upit.arg(QStringLiteral("PazarKaseDan"))), ocekivano);
        QCOMPARE(redovi(upit.arg(QStringLiteral("RekDanKaseCent"))), ocekivano);
        // Prepared again: the day is replaced, not added.
        QVERIFY(z::PripremiPazarDan(con(), test::ZakljucenjaFixture::dan()));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM PazarKaseDan")), QStringList{"4"});
        // The view follows the day prepared last; the earlier day's rows stay.
        QVERIFY(z::PripremiPazarDan(con(), test::ZakljucenjaFixture::dan().addDays(1)));
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Svega FROM RekDanKaseCent")), QStringList{"B5|99"});
        // Four rows of the first day and one of the next: preparing a day replaces the rows of
        // that date only.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM PazarKaseDan")), QStringList{"5"});

        // The routines: the prepared rows of a day, the day straight from the
        // documents, and the closings with TOTAL.
        QSqlQuery q = rutina(QStringLiteral("posC_PazarSakaseZBSelect"), test::ZakljucenjaFixture::dan());
        int n = 0;
        while (q.next())
            ++n;
        // The table holds five rows by now, so four shows that the routine keeps to the date it is
        // given.
        QCOMPARE(n, 4);
        // With the prepared rows gone, the next routine can find the day only in the documents
        // themselves.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM PazarKaseDan")));
        q = rutina(QStringLiteral("dbo.posC_PazarSakaseDan"), test::ZakljucenjaFixture::dan());
        QStringList kartice;
        // Only card rows (Placanje 3) are collected. The amount goes through Money and is printed
        // with two decimals, so the text does not depend on how a driver returns the number.
        while (q.next())
            if (q.value(QStringLiteral("Placanje")).toInt() == 3)
                kartice << q.value(QStringLiteral("Kartica")).toString() + u'|' + MojModul::NzIznos(q.value(QStringLiteral("Svega"))).toString(2);
        QCOMPARE(kartice, QStringList{"VISA|107.00"});
        q = rutina(QStringLiteral("dbo.pos_TrakeDanSelect"), test::ZakljucenjaFixture::dan());
        QVERIFY(q.next());
        // One closing of 121 + 107 + 50 = 278. The receipts this test added by racun() bring no
        // closing of their own, hence no second row.
        QCOMPARE(MojModul::NzIznos(q.value(QStringLiteral("TOTAL"))), Money::fromInt(278));
        QVERIFY(!q.next());
        // A day that is no date is refused with a reason.
        ado::Command cmd(&con(), QStringLiteral("posC_PazarDan"), ado::CommandType::StoredProcedure);
        ado::Parameter p;
        p.name = QStringLiteral("@Datum");
        p.setValue(QStringLiteral("nije datum"));
        cmd.appendParameter(p);
        // The call must fail and also leave its reason on the connection, which is where a caller
        // of a routine reads it.
        QVERIFY(!cmd.execute());
        QVERIFY(con().lastErrorText().contains(QStringLiteral("Neispravan datum")));
    }

    // VAT per document and rate from the rate's sum, in the recap and in
    // the takings row alike.
    void pdvPoDokumentu_data()
    {
        QTest::addColumn<QList<QList<double>>>("racuni");  // per receipt its line prices at 21 %
        QTest::addColumn<QString>("porez");
        // VAT is taken from the sum of the lines: 0.45 x 21 / 121 = 0.0781, so 0.08. Rounding line
        // by line would give 0.026, so 0.03, three times and end at 0.09.
        QTest::newRow("three lines of one receipt") << QList<QList<double>>{{0.15, 0.15, 0.15}} << QStringLiteral("0.08");
        // Here each receipt is rounded by itself: 0.15 x 21 / 121 gives 0.03, and three receipts
        // add up to 0.09, although they share one recap row.
        QTest::newRow("one line on each of three receipts") << QList<QList<double>>{{0.15}, {0.15}, {0.15}}
                                                            << QStringLiteral("0.09");
    }
    void pdvPoDokumentu()
    {
        QFETCH(QList<QList<double>>, racuni);
        QFETCH(QString, porez);
        int broj = 10;
        for (const QList<double>& cene : racuni) {
            QList<test::ZakljucenjaFixture::Stavka> s;
            for (double c : cene)
                s << test::ZakljucenjaFixture::Stavka{1, c};
            // All on one document number per receipt, one partner: one recap row.
            QVERIFY(f->racun(broj++, 212, 2, s));
            // broj was already raised in the call above, so broj - 1 is the receipt just written.
            // The shared number "R" puts all receipts into one group, while Broj still keeps them
            // apart for the rounding.
            QVERIFY(con().execute(QStringLiteral("UPDATE Izlaz0 SET Dokument = 'R' WHERE Broj = ?"), {broj - 1}));
        }
        QVERIFY(z::PripremiPazarDan(con(), test::ZakljucenjaFixture::dan()));
        // The expected text is turned into a number and back so that it has the same plain form as
        // the value read from the database.
        QCOMPARE(redovi(QStringLiteral("SELECT PorezA FROM PazarKaseDan")), QStringList{QString::number(porez.toDouble())});
        QVERIFY(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false));
        QCOMPARE(redovi(QStringLiteral("SELECT PDV FROM Pazari")), QStringList{QString::number(porez.toDouble())});
    }

    // Posts without discharging stock, three times: first, unchanged again, and then with a
    // changed document and another store. Each time the complete content of both tables is
    // compared, so a leftover row would be seen.
    void knjizenjeDana()
    {
        QVERIFY(f->danPrimera());
        QString greska;
        QVERIFY2(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false, &greska),
                 qPrintable(greska));
        // The walk-in buyer's card sale at 7 % is the takings' own, beside the cash.
        const QStringList pazar{"02|1|278|121|21|107|7|45|5|0|0|0|273"};
        // Pazar 278 is the day before discount; 121 with VAT 21 is the 21 % part, 107 with VAT 7
        // the 7 % part, 45 the untaxed part after its discount of 5. The three invoice columns
        // stay 0, and Ukupno is 121 + 107 + 45 = 273.
        const QStringList tk{"02|Pazar gotovina|273"};
        QCOMPARE(pazari(), pazar);
        QCOMPARE(knjiga(), tk);
        // The same day again leaves one set.
        QVERIFY(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false, &greska));
        QCOMPARE(pazari(), pazar);
        QCOMPARE(knjiga(), tk);
        // A changed document and a blank store: every shop of the day.
        QVERIFY(f->racun(4, 212, 2, {{1, 10.00}}, {}, QStringLiteral("03")));
        // Amount and price are changed together, since the line has quantity 2 and 2 x 30.5 = 61.
        // B1 drops from 121 to 61.
        QVERIFY(con().execute(QStringLiteral("UPDATE Izlaz SET Iznos = 61, Cena = 30.5 WHERE Broj = 1")));
        // A store of blanks only counts as no store given, so store 02 is replaced and store 03 is
        // posted for the first time in one call.
        QVERIFY(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral(" "), false, &greska));
        // Store 02: 61 + 107 + 50 = 218, less 5 is 213, and the VAT in 61 is 61 x 21 / 121 =
        // 10.59. Store 03 has its single 10 with 1.74 of VAT.
        QCOMPARE(pazari(), (QStringList{"02|1|218|61|10.59|107|7|45|5|0|0|0|213", "03|1|10|10|1.74|0|0|0|0|0|0|0|10"}));
        QCOMPARE(knjiga(), (QStringList{"02|Pazar gotovina|213", "03|Pazar gotovina|10"}));
    }

    // Posts a good day, then makes writes to the trade book fail and posts again. Both tables must
    // still hold the first posting, so whatever the second one had already replaced has to be
    // rolled back.
    void neuspehOstavljaDan()
    {
        QVERIFY(f->danPrimera());
        QVERIFY(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false));
        const QStringList pazar = pazari(), tk = knjiga();
        // Without this change a second posting would write the same figures, and the comparison at
        // the end could not tell old rows from new ones.
        QVERIFY(con().execute(QStringLiteral("UPDATE Izlaz SET Iznos = 61, Cena = 30.5 WHERE Broj = 1")));
        for (const QString& s : test::ZakljucenjaFixture::odbijUpis(con().dialect(), QStringLiteral("TrgKnjiga")))
            QVERIFY2(con().execute(s), qPrintable(con().lastErrorText()));
        QString greska;
        QVERIFY(!z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false, &greska));
        // Checks that the failure is the one set up here and not some earlier refusal that never
        // reached the write.
        QVERIFY2(greska.contains(QStringLiteral("upis odbijen")), qPrintable(greska));
        QCOMPARE(pazari(), pazar);
        QCOMPARE(knjiga(), tk);
    }

    // A takings row whose protocol number appears in the journal may not be replaced. The refusal
    // is checked twice, by the direct call and by the stored routine, and must carry the same
    // text.
    void danUNaloguOdbijen()
    {
        QVERIFY(f->danPrimera());
        QVERIFY(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false));
        const QStringList pazar = pazari(), tk = knjiga();
        const int protokol = redovi(QStringLiteral("SELECT Protokol FROM Pazari")).value(0).toInt();
        // A missing row or a null would read as 0, and the journal lines below would then not be
        // tied to the takings.
        QVERIFY(protokol > 0);
        // Two balanced lines, 166 debit and 166 credit, carrying the protocol of the takings. The
        // amount differs from the day's 273, and the day still counts as posted.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Datum, Konto, Dokument, Duguje, Potrazuje, "
                                             "Promena, Protokol, RJ) VALUES ('290001', 1, ?, '2430', 'Pazar', 166, 0, 29, ?, "
                                             "'02'), ('290001', 2, ?, '6040', 'Pazar', 0, 166, 29, ?, '02')"),
                              {test::ZakljucenjaFixture::dan(), protokol, test::ZakljucenjaFixture::dan(), protokol}));
        QVERIFY(con().execute(QStringLiteral("UPDATE Izlaz SET Iznos = 61, Cena = 30.5 WHERE Broj = 1")));
        QString greska;
        QVERIFY(!z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), false, &greska));
        QCOMPARE(greska, QStringLiteral("Pazar objekta 02 za 05.03.2025 je već proknjižen u finansijsko"));
        QCOMPARE(pazari(), pazar);
        QCOMPARE(knjiga(), tk);
        // Through the routine the reason reaches the caller's connection.
        ado::Command cmd(&con(), QStringLiteral("dbo.KnjizenjePazaraDan"), ado::CommandType::StoredProcedure);
        ado::Parameter p;
        p.name = QStringLiteral("@DatumProdaje");
        p.type = int(ado::DataType::DBDate);
        p.setValue(QStringLiteral("2025-03-05"));
        cmd.appendParameter(p);
        p.name = QStringLiteral("@Obj");
        p.type = int(ado::DataType::VarWChar);
        p.setValue(QStringLiteral("02"));
        cmd.appendParameter(p);
        // Drops older messages, so the text compared below can only come from this call.
        con().clearErrors();
        QVERIFY(!cmd.execute());
        QCOMPARE(con().lastErrorText(), greska);
    }

    // Posts with the discharge switched on: first with the ledger refusing B2, then accepted, then
    // repeated. The refused run must leave stock, document marks, takings and trade book empty, or
    // the accepted run would start from a half-posted day.
    void razduzenjeObjekta()
    {
        QVERIFY(f->danPrimera());
        const QString stanje = QStringLiteral("SELECT COUNT(*) FROM Robno");
        // The second document's ledger step is refused: the day goes back whole.
        g_odbijDokument = QStringLiteral("B2");
        QString greska;
        QVERIFY(!z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), true, &greska));
        QVERIFY2(greska.contains(QStringLiteral("B2")), qPrintable(greska));
        QCOMPARE(redovi(stanje), QStringList{"0"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), QStringList{"0"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Knjizeno <> 0")), QStringList{"0"});
        QVERIFY(pazari().isEmpty());
        QVERIFY(knjiga().isEmpty());
        // Accepted: the three documents are in stock with the day's takings.
        g_odbijDokument.clear();
        QVERIFY2(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), true, &greska),
                 qPrintable(greska));
        QCOMPARE(redovi(stanje), QStringList{"3"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Knjizeno <> 0")), QStringList{"3"});
        QCOMPARE(pazari(), QStringList{"02|1|278|121|21|107|7|45|5|0|0|0|273"});
        // The goods left the store at 278,00 of selling value; the book
        // takes the 273,00 of cash and charges the 5,00 of discount off.
        QCOMPARE(redovi(QStringLiteral("SELECT Zaduzenje, Pazar, Popust FROM TrgKnjiga")), QStringList{"-5|273|5"});
        // Value out is quantity times price plus an amount correction that may be null, hence the
        // COALESCE; without it a null would drop that line from the sum. 121 + 107 + 50 gives 278,
        // the discount included.
        QCOMPARE(redovi(QStringLiteral("SELECT SUM(Izlaz * Cena + COALESCE(IznosIzlaz, 0)) FROM RobnoStavke "
                                       "WHERE Objekat = '02'")),
                 QStringList{"278"});
        // Posted documents are not posted again.
        QVERIFY(z::KnjiziPazarDan(con(), test::ZakljucenjaFixture::dan(), QStringLiteral("02"), true, &greska));
        QCOMPARE(redovi(stanje), QStringList{"3"});
    }

    // An invalid QDate stands for a bound that is not given; the test turns it into nullopt. The
    // figures come from the example closing (278, 3 receipts) and two closings on the next day:
    // 100 on register 1 and 5 on register 2, one receipt each.
    void sumeZakljucenja_data()
    {
        QTest::addColumn<bool>("poKasi");
        QTest::addColumn<QDate>("dan");
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("doDana");
        QTest::addColumn<QStringList>("ocekivano");
        const QDate d = test::ZakljucenjaFixture::dan();
        QTest::newRow("day by store") << false << d << QDate() << QDate() << QStringList{"02|278|3"};
        // Both days by register: register 1 has 278 + 100 = 378 with 3 + 1 = 4 receipts, register
        // 2 only its 5.
        QTest::newRow("interval by register") << true << QDate() << d << d.addDays(1)
                                              << QStringList{"02|1|378|4", "02|2|5|1"};
        // Only the next day: 100 + 5 = 105 from two receipts, both registers in one row.
        QTest::newRow("from a day on") << false << QDate() << d.addDays(1) << QDate() << QStringList{"02|105|2"};
        QTest::newRow("up to a day") << false << QDate() << QDate() << d << QStringList{"02|278|3"};
        // No bound at all: 278 + 105 = 383 from 3 + 2 = 5 receipts.
        QTest::newRow("every day") << false << QDate() << QDate() << QDate() << QStringList{"02|383|5"};
    }
    void sumeZakljucenja()
    {
        QFETCH(bool, poKasi);
        QFETCH(QDate, dan);
        QFETCH(QDate, od);
        QFETCH(QDate, doDana);
        QFETCH(QStringList, ocekivano);
        QVERIFY(f->danPrimera());
        test::ZakljucenjaFixture::Zak z1;
        z1.zakDan = test::ZakljucenjaFixture::dan().addDays(1);
        z1.total = 100;
        z1.brRacuna = 1;
        // A copy of z1, so day and receipt count carry over and only the register and the total
        // differ.
        test::ZakljucenjaFixture::Zak z2 = z1;
        z2.kasa = QStringLiteral("2");
        z2.total = 5;
        QVERIFY(f->zakljucenje(z1) && f->zakljucenje(z2));
        const auto opt = [](const QDate& x) { return x.isValid() ? std::optional<QDate>(x) : std::nullopt; };
        // The builder takes the dialect as a number, 3 for PostgreSQL and 1 otherwise.
        const QString sql = modCCR::SqlSumeZakljucenja(poKasi, opt(dan), opt(od), opt(doDana),
                                                       con().dialect() == ado::Dialect::Postgres ? 3 : 1);
        // The built statement runs as a subquery, so the sorting outside gives a fixed row order.
        // All three texts go into one arg() call, which fills the places in a single pass; chained
        // calls could replace a percent mark inside the inserted SQL.
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, %1 Total, BrRacuna FROM (%2) s ORDER BY Objekat%3")
                            .arg(poKasi ? QStringLiteral("Kasa,") : QString(), sql,
                                 poKasi ? QStringLiteral(", Kasa") : QString())),
                 ocekivano);
    }

    // Takes a current book back to an older shape by dropping two tables and two columns, then
    // runs the upgrade step twice. The first run must restore them, the second must succeed with
    // everything in place.
    void nadogradnjaStarijeKnjige()
    {
        // An older book: the till tables' new members are missing.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ZakKasa")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE PazarKaseDan")));
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE Izlaz0 DROP COLUMN Kartica")));
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE Izlaz0 DROP COLUMN Iznos2")));
        const db::UpgradeStep s = retail::nadogradnjaZakljucenja();
        QString zasto;
        QVERIFY2(s.run(con(), zasto), qPrintable(zasto));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("ZakKasa"), db::RelationKind::Table));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("PazarKaseDan"), db::RelationKind::Table));
        // Names are compared without regard to case because databases differ in how they fold
        // unquoted names.
        const QStringList kolone = db::catalogColumns(con(), QStringLiteral("Izlaz0"));
        QVERIFY(kolone.contains(QStringLiteral("Kartica"), Qt::CaseInsensitive));
        QVERIFY(kolone.contains(QStringLiteral("Iznos2"), Qt::CaseInsensitive));
        // The exact count catches a table created with a column too few. A column added to ZakKasa
        // needs this number raised as well.
        QCOMPARE(db::catalogColumns(con(), QStringLiteral("ZakKasa")).size(), 28);
        // Run again on a book that has them: nothing to do.
        QVERIFY(s.run(con(), zasto));
    }
};

VRK_TEST_MAIN(TstPazarKase)
#include "tst_pazarkase.moc"
