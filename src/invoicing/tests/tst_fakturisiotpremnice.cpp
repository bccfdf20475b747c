// The batch invoicing routines on both databases, called as the invoice
// form calls them: invoices per customer and location (or profit centre) in
// the prefix's series, lines in note order, the notes closed with their
// reservations released, a rerun that finds nothing, a failure that keeps
// nothing, and the dates checked.
#include "testsupport/TestMain.h"
#include "invoicing/engine/FakturisiOtpremnice.h"
#include "invoicing/tests/FakturaFixture.h"

#include "db/ConnectionHelpers.h"
#include "db/SchemaUpgrade.h"
#include "master/partners/PartnerNadogradnje.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtTest/QTest>

using namespace vrk;

// Each test method starts from a new fixture that init fills with notes 11 to 15, calls a routine
// through the command layer by its procedure name, and then reads the tables back as text. The
// whole set runs once for each row that addDialectRows supplies, so the expected texts have to
// hold on both databases.
class TstFakturisiOtpremnice : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    // Writes a note head of type 222 with 15 in Dana, then its lines. A protocol number above 0
    // also marks the head as posted; the default 0 leaves it open. When the head insert fails the
    // lines are not tried, and the result is false.
    bool otpremnica(int broj, const char* dokument, const char* partner, const char* objekat, const QDate& datum,
                    const QList<test::FakturaFixture::Red>& redovi, int protokol = 0)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Dana, Objekat, Partner, "
                                               "Iznos, Knjizeno, Protokol) VALUES (?, ?, 222, ?, 15, ?, ?, 10, ?, ?)"),
                                {broj, QLatin1String(dokument), datum, QLatin1String(objekat), QLatin1String(partner),
                                 protokol > 0 ? 1 : 0, protokol})
               && f->redovi(broj, redovi);
    }

    // The one row a routine answers with. The fields stay null variants when the call failed or
    // returned no row, so check ok before reading them.
    struct Odgovor
    {
        bool ok = false;
        QVariant brojFaktura, brojOtpremnica, dokument;
    };
    // Calls a routine by name with parameters in the order given. Integers go as type 3 with size
    // 0 and everything else as type 202 with size 20, so the dates travel as text and the routine
    // has to read them itself.
    Odgovor pozovi(const QString& ime, const QList<std::pair<QString, QVariant>>& parametri)
    {
        ado::Command cmd(&f->con(), QStringLiteral("dbo.") + ime, ado::CommandType::StoredProcedure);
        for (const auto& [naziv, v] : parametri)
            MojModul::ParamAdd(cmd, v.typeId() == QMetaType::Int ? 3 : 202, v, naziv, v.typeId() == QMetaType::Int ? 0 : 20);
        QSqlQuery q;
        Odgovor o;
        // True only when the call succeeded and there was a row. A routine that catches its own
        // failure and answers with a row still counts as ok here; the tests then look at the
        // document column.
        o.ok = cmd.select(q) && q.next();
        if (o.ok) {
            o.brojFaktura = q.value(0);
            o.brojOtpremnica = q.value(1);
            o.dokument = q.value(2);
        }
        return o;
    }
    // The common call: notes of May 2024 invoiced on 1 June. The defaults take prefix 3, rating 1
    // and no particular customer, which leaves out note 14 (customer with rating 2) and note 15
    // (30 April).
    Odgovor poPeriodu(const char* prefiks = "3", int bonitet = 1, const char* kupac = "")
    {
        return pozovi(QStringLiteral("FakturisiOtpremnice"),
                      {{QStringLiteral("@DatumPar"), QStringLiteral("2024-05-01")},
                       {QStringLiteral("@DatumDoPar"), QStringLiteral("2024-05-31")},
                       {QStringLiteral("@DatumFakture"), QStringLiteral("2024-06-01")},
                       {QStringLiteral("@Prefix"), QLatin1String(prefiks)},
                       {QStringLiteral("@Bonitet"), bonitet},
                       {QStringLiteral("@Kupac"), QLatin1String(kupac)}});
    }
    // Makes the second invoice of a run fail on the database.
    bool pokvariDruguFakturu()
    {
        // PostgreSQL does not allow a subquery in a trigger's WHEN clause, so the count sits in
        // the trigger function. The first invoice head sees a count of 0 and passes; the next one
        // sees 1 and raises.
        if (f->con().dialect() == ado::Dialect::Postgres)
            return f->izvrsi({QStringLiteral("CREATE FUNCTION stop_druga() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) "
                                             "FROM Racun0 WHERE Promena = 225) >= 1 THEN RAISE EXCEPTION 'druga faktura'; "
                                             "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER stop_druga BEFORE INSERT ON Racun0 FOR EACH ROW WHEN "
                                             "(NEW.Promena = 225) EXECUTE FUNCTION stop_druga()")});
        // SQLite accepts the subquery in WHEN, so one statement is enough. The text 'druga
        // faktura' is the same as in the other branch because a test searches for it in the error.
        return f->izvrsi({QStringLiteral("CREATE TRIGGER stop_druga BEFORE INSERT ON Racun0 WHEN NEW.Promena = 225 AND "
                                         "(SELECT COUNT(*) FROM Racun0 WHERE Promena = 225) >= 1 BEGIN SELECT "
                                         "RAISE(ABORT, 'druga faktura'); END")});
    }
    // Reads a query into one string per row with the fields joined by '|'. A query that fails
    // gives a single row holding the error text, so the comparison in the test fails and shows the
    // reason rather than an empty list.
    QStringList redovi(const QString& sql)
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(sql, f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
            return {QStringLiteral("<greška> ") + f->con().lastErrorText()};
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // Null is written as <null> to keep it apart from an empty text, and doubles are
                // shortened, so a quantity of 7.0 compares as 7 whichever way the driver returns
                // it.
                r << (v.isNull() ? QStringLiteral("<null>")
                                 : v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The routines have to be registered before the first call by name; once for the whole run is
    // enough.
    void initTestCase() { invoicing::registrujFakturisanjeOtpremnica(); }
    // Runs before each test method, so triggers, invoices and changed stock from one test do not
    // reach the next. Notes written here are the common starting point, and the numbers expected
    // in the tests depend on them.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            // The half-built fixture is dropped before leaving. Without a configured PostgreSQL
            // server the case is skipped; a failure with a server configured, or on the other
            // database, fails the test.
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The partners' rating comes with their upgrade, as at a firm-year's opening.
        db::SchemaUpgrade up(f->con());
        // The partner inserts below name the Bonitet column, so these steps must have run before
        // them.
        for (const db::UpgradeStep& s : master::partnerUpgradeSteps())
            up.add(s);
        QVERIFY(up.run());
        // Customers 0001 and 0002 have rating 1 and 0003 has rating 2. Locations 01 and 02 are put
        // in the same profit centre C1, which matters only to the monthly routine.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Bonitet) VALUES ('0001', 'Prvi', 1)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Bonitet) VALUES ('0002', 'Drugi', 1)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Bonitet) VALUES ('0003', 'Treci', 2)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, PrCentar) VALUES "
                           "('02', 'Drugi magacin', 2, 0, 0, 'C1')"),
            QStringLiteral("UPDATE Objekat SET PrCentar = 'C1' WHERE Objekat = '01'"),
        }));
        using R = test::FakturaFixture::Red;
        // Three notes of two customers at one location; the first one posted
        // with its reservation; a note of another rating and one outside
        // the period stay.
        QVERIFY(otpremnica(11, "O11", "0001", "01", QDate(2024, 5, 20), {R{3, "2"}, R{1, "4", 0, 21, 1, 0, 8}}, 5));
        // The note numbers run against the dates: for customer 0001, note 13 is of 2 May and note
        // 11 of 20 May. Lines ordered by note number would therefore give a different result from
        // lines ordered by date.
        QVERIFY(otpremnica(12, "O12", "0002", "01", QDate(2024, 5, 3), {R{2, "5"}}));
        QVERIFY(otpremnica(13, "O13", "0001", "01", QDate(2024, 5, 2), {R{7, "1.5"}}));
        QVERIFY(otpremnica(14, "O14", "0003", "01", QDate(2024, 5, 4), {R{1, "1"}}));
        // One day before the period begins, so it checks the lower bound.
        QVERIFY(otpremnica(15, "O15", "0001", "01", QDate(2024, 4, 30), {R{1, "1"}}));
        // The goods document of posted note 11, under protocol 5, with the same quantities as its
        // lines: 3 of item 7 and 1 of item 8. The reservations of 10 and 1 should come down by
        // exactly these amounts.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Robno (Protokol, Objekat, Promena) VALUES (5, '01', 222)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz) VALUES (5, 1, '01', 7, 3)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz) VALUES (5, 2, '01', 8, 1)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Rezervacija) VALUES ('01', 7, 10)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Rezervacija) VALUES ('01', 8, 1)"),
        }));
    }
    void cleanup() { f.reset(); }

    void poKupcimaIObjektima()
    {
        const Odgovor o = poPeriodu();
        QVERIFY2(o.ok, qPrintable(f->con().lastErrorText()));
        // Notes 11 and 13 go together on one invoice for customer 0001 and note 12 on another for
        // 0002: two invoices from three notes.
        QCOMPARE(o.brojFaktura.toInt(), 2);
        QCOMPARE(o.brojOtpremnica.toInt(), 3);
        // The answer carries the last number given. The series is the prefix followed by five
        // digits, so the second invoice under prefix 3 is 300002.
        QCOMPARE(o.dokument.toString(), QStringLiteral("300002"));
        // The due date of 16 June is 15 days after the invoice date. The invoices themselves are
        // left unposted, unlike the notes they close.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Partner, Objekat, Datum, Valuta, Knjizeno FROM Racun0 "
                                       "WHERE Promena = 225 ORDER BY Dokument")),
                 (QStringList{QStringLiteral("300001|0001|01|2024-06-01|2024-06-16|0"),
                              QStringLiteral("300002|0002|01|2024-06-01|2024-06-16|0")}));
        // Lines in the order of the notes (by date), numbered from 1.
        QCOMPARE(redovi(QStringLiteral("SELECT r.RedBroj, r.Sifra, r.Kolicina FROM Racun r INNER JOIN Racun0 r0 ON "
                                       "r0.Broj = r.Broj WHERE r0.Dokument = '300001' ORDER BY r.RedBroj")),
                 (QStringList{QStringLiteral("1|7|7"), QStringLiteral("2|7|3"), QStringLiteral("3|8|1")}));
        // Closed notes carry the invoice number and count as posted. Note 11 keeps its protocol
        // with the sign turned, 5 becoming -5, while notes that had none stay at 0. Notes 14 and
        // 15 must be untouched.
        QCOMPARE(redovi(QStringLiteral("SELECT Broj, Profaktura, Opis, Knjizeno, Protokol FROM Racun0 WHERE Promena = 222 "
                                       "ORDER BY Broj")),
                 (QStringList{QStringLiteral("11|300001|FAKTURISANO račun br.300001|1|-5"),
                              QStringLiteral("12|300002|FAKTURISANO račun br.300002|1|0"),
                              QStringLiteral("13|300001|FAKTURISANO račun br.300001|1|0"),
                              QStringLiteral("14|<null>|<null>|0|0"), QStringLiteral("15|<null>|<null>|0|0")}));
        // The posted note's goods rows and reservations are gone.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Rezervacija FROM Stanje ORDER BY Sifra")),
                 (QStringList{QStringLiteral("7|7"), QStringLiteral("8|0")}));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 5")), QStringList{QStringLiteral("0")});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = 5")), QStringList{QStringLiteral("0")});

        // Nothing is left to invoice.
        const Odgovor ponovo = poPeriodu();
        // Finding nothing is a normal answer: a row comes back with a count of 0 and a null
        // document, which differs from the word a failed run puts there.
        QVERIFY(ponovo.ok);
        QVERIFY(ponovo.dokument.isNull());
        QCOMPARE(ponovo.brojFaktura.toInt(), 0);
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Promena = 225")), QStringList{QStringLiteral("2")});
    }

    // A posted note whose type moved the stock (as the standard types have
    // it) gives its goods back, so the invoice's posting takes them once;
    // the invoice enters the book of issued invoices as one typed does.
    void otpremnicaKojaJeSkinulaZalihe()
    {
        // With Zalihe set on the note type, the posting of note 11 is taken to have lowered the
        // stock, so the stock is set to the state after it and the reservations to 0.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Zalihe = 1 WHERE Promena = 222"),
                           QStringLiteral("UPDATE Stanje SET Zalihe = 17, Rezervacija = 0 WHERE Sifra = 7"),
                           QStringLiteral("UPDATE Stanje SET Zalihe = 4, Rezervacija = 0 WHERE Sifra = 8")}));
        const Odgovor o = poPeriodu();
        QVERIFY2(o.ok, qPrintable(f->con().lastErrorText()));
        // The stock gets back what note 11 took: 17 + 3 = 20 and 4 + 1 = 5. The reservations stay
        // at 0 and must not go down to -3 and -1.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Zalihe, Rezervacija FROM Stanje ORDER BY Sifra")),
                 (QStringList{QStringLiteral("7|20|0"), QStringLiteral("8|5|0")}));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 5")), QStringList{QStringLiteral("0")});
        // DISTINCT folds both invoices into one row, so a single 1|1 means that neither of them
        // differs.
        QCOMPARE(redovi(QStringLiteral("SELECT DISTINCT TipkPDV, TipuPDV FROM Racun0 WHERE Promena = 225")),
                 QStringList{QStringLiteral("1|1")});
    }

    void jedanKupacIBonitet()
    {
        // A customer given wins over the rating.
        Odgovor o = poPeriodu("5", 1, "0003");
        // Customer 0003 has rating 2 and the call asks for rating 1, yet note 14 is invoiced.
        // Prefix 5 has no invoices so far, so its series starts at 500001.
        QVERIFY(o.ok);
        QCOMPARE(o.dokument.toString(), QStringLiteral("500001"));
        QCOMPARE(redovi(QStringLiteral("SELECT Partner FROM Racun0 WHERE Promena = 225")), QStringList{QStringLiteral("0003")});
        o = poPeriodu("5", 2);
        QVERIFY(o.ok);
        // Only customer 0003 has rating 2, and the call above already closed its one note in the
        // period, so the run by rating finds nothing.
        QVERIFY(o.dokument.isNull());
    }

    void neuspehNeOstavljaNista()
    {
        QVERIFY(pokvariDruguFakturu());
        const Odgovor o = poPeriodu();
        // This routine reports its failure in the answer: the call succeeds and the document
        // column says 'greska'. A caller that looks only at the success of the call would miss it.
        QVERIFY(o.ok);
        QCOMPARE(o.dokument.toString(), QStringLiteral("greska"));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Promena = 225")), QStringList{QStringLiteral("0")});
        // The notes use numbers up to 15, so any line above that would belong to an invoice that
        // should have been undone, including the first one, which went in without error.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj > 15")), QStringList{QStringLiteral("0")});
        // AND binds tighter than OR: this counts every note with an invoice number, plus every
        // posted head other than 11, which was posted from the start. A null Profaktura compares
        // as unknown and is not counted.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Profaktura <> '' OR Knjizeno <> 0 AND Broj <> 11")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(redovi(QStringLiteral("SELECT Rezervacija FROM Stanje ORDER BY Sifra")),
                 (QStringList{QStringLiteral("10"), QStringLiteral("1")}));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), QStringList{QStringLiteral("2")});

        // The monthly run fails as a failure of the routine.
        const Odgovor z = pozovi(QStringLiteral("FakturisiZbirno"),
                                 {{QStringLiteral("@DatumPar"), QStringLiteral("2024-05-01")},
                                  {QStringLiteral("@DatumDoPar"), QStringLiteral("2024-05-31")},
                                  {QStringLiteral("@DatumFakture"), QStringLiteral("2024-06-01")},
                                  {QStringLiteral("@Prefix"), QStringLiteral("1")},
                                  {QStringLiteral("@Kupac"), QString()}});
        // Here the database error comes through to the caller, with the trigger's own text, in
        // place of a row that says 'greska'. The first invoice must still be rolled back, which
        // the last count checks.
        QVERIFY(!z.ok);
        QVERIFY(f->con().lastErrorText().contains(QStringLiteral("druga faktura")));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Promena = 225")), QStringList{QStringLiteral("0")});
    }

    void zbirnoPoProfitnomCentru()
    {
        using R = test::FakturaFixture::Red;
        // The latest note of customer 0001 and the only one at location 02, so its line has to
        // come last.
        QVERIFY(otpremnica(16, "O16", "0001", "02", QDate(2024, 5, 25), {R{4, "1"}}));
        const Odgovor o = pozovi(QStringLiteral("FakturisiZbirno"),
                                 {{QStringLiteral("@DatumPar"), QStringLiteral("2024-05-01")},
                                  {QStringLiteral("@DatumDoPar"), QStringLiteral("2024-05-31")},
                                  {QStringLiteral("@DatumFakture"), QStringLiteral("2024-05-31")},
                                  {QStringLiteral("@Prefix"), QStringLiteral("1")},
                                  {QStringLiteral("@Kupac"), QStringLiteral("0001")}});
        QVERIFY2(o.ok, qPrintable(f->con().lastErrorText()));
        // Locations 01 and 02 share the profit centre: one invoice.
        QCOMPARE(o.brojFaktura.toInt(), 1);
        QCOMPARE(o.brojOtpremnica.toInt(), 3);
        // The notes follow by date across both locations: note 13 gives 7, note 11 gives 3 and 1,
        // note 16 gives 4. Numbering runs on through all of them without starting again at the
        // second location.
        QCOMPARE(redovi(QStringLiteral("SELECT r.RedBroj, r.Kolicina FROM Racun r INNER JOIN Racun0 r0 ON r0.Broj = r.Broj "
                                       "WHERE r0.Promena = 225 ORDER BY r.RedBroj")),
                 (QStringList{QStringLiteral("1|7"), QStringLiteral("2|3"), QStringLiteral("3|1"), QStringLiteral("4|4")}));
    }

    void datumiSeProveravaju()
    {
        // A real day, but not written year first. The routine has to refuse it, and the error has
        // to name the parameter at fault.
        const Odgovor z = pozovi(QStringLiteral("FakturisiZbirno"),
                                 {{QStringLiteral("@DatumPar"), QStringLiteral("31.05.2024")},
                                  {QStringLiteral("@DatumDoPar"), QStringLiteral("2024-05-31")},
                                  {QStringLiteral("@DatumFakture"), QStringLiteral("2024-05-31")},
                                  {QStringLiteral("@Prefix"), QStringLiteral("1")},
                                  {QStringLiteral("@Kupac"), QStringLiteral("0001")}});
        QVERIFY(!z.ok);
        QVERIFY2(f->con().lastErrorText().contains(QStringLiteral("@DatumPar")), qPrintable(f->con().lastErrorText()));
        // The other routine gets text that is no date in the end of the period. As with a failed
        // insert, it answers with a row that says 'greska' and the call itself succeeds.
        const Odgovor o = pozovi(QStringLiteral("FakturisiOtpremnice"),
                                 {{QStringLiteral("@DatumPar"), QStringLiteral("2024-05-01")},
                                  {QStringLiteral("@DatumDoPar"), QStringLiteral("nije datum")},
                                  {QStringLiteral("@DatumFakture"), QStringLiteral("2024-05-31")},
                                  {QStringLiteral("@Prefix"), QStringLiteral("1")},
                                  {QStringLiteral("@Bonitet"), 1},
                                  {QStringLiteral("@Kupac"), QString()}});
        QVERIFY(o.ok);
        QCOMPARE(o.dokument.toString(), QStringLiteral("greska"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated moc code is included below,
// where the full class is already known.
VRK_TEST_MAIN(TstFakturisiOtpremnice)
#include "tst_fakturisiotpremnice.moc"
