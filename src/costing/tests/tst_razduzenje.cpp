// The discharge of a transfer on both databases: made once, rewritten in
// place afterwards, left alone once posted, and nothing written when a
// step fails.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "costing/engine/Razduzenje.h"
#include "db/DocumentNumbers.h"
#include "db/StrukturaBaze.h"
#include "master/items/clsArtikal.h"

#include <QtTest/QTest>

using namespace vrk;

// Runs costing::KreirajRazduzenje against a fresh fixture database per test and compares the
// KalkMP0 headers and KalkMP lines it leaves behind. init() builds the fixture for the current
// dialect and loads a base transfer through prenos(); tests needing another situation insert
// transfer 5 beside it. The tests keep the returned header number and read the discharge back by
// it, through red() for text and broj() for numbers. Where nothing may change, a snapshot of both
// tables is taken just before the call and compared just after. cleanup() must run last, since it
// prints the fixture's messages before dropping it.
class TstRazduzenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // Transfer 1 of type 110: shop "02" takes two lines from warehouse "01".
    bool prenos()
    {
        // The INSERT into TarifeStope below needs this table, so it is created first, from the
        // schema definition and in the connection's own dialect. A failed statement returns false,
        // which stops the test at the QVERIFY in init().
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(f->con().dialect()))
            if (!f->con().execute(sql))
                return false;
        // The header leaves BrFakture out, so a value found there later was written by the call
        // under test. It is also posted already (Knjizeno 1), while its discharge must still start
        // unposted. The rate row has no end date and starts in 2000, so it covers the transfer's
        // date in 2024.
        return f->izvrsi({
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                           "VALUES ('P1', 21, '2000-01-01 00:00:00', NULL)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, Iznos, "
                           "IznosPDV, Placanje, Knjizeno) VALUES (1, 110, 'P-1', '2024-04-02', '02', '01', '000001', "
                           "100, 17.36, 0, 1)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, Komada, FakCena, "
                           "NabCena, Cena, Rabat, ZavTrosakPr, MarzaPr, Taksa, Gramaza, PrCenaKom) VALUES "
                           "(1, 1, 1, 'P1', 21, 21, 10, 2, 5, 5, 8, 0, 0, 0, 0, 0, 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, Komada, FakCena, "
                           "NabCena, Cena, Rabat, ZavTrosakPr, MarzaPr, Taksa, Gramaza, PrCenaKom) VALUES "
                           "(1, 2, 2, 'P1', 21, 21, 4, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0)"),
            QStringLiteral("UPDATE VrstePromena SET Prefiks = 'PR', Duzina = 6 WHERE Promena = 110"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P1', 'Opsta', 21, 21, 0)"),
        });
    }
    // Gives the first row as one text, columns joined by a bar and NULL written as "null". Further
    // rows are ignored, so a query that may return several needs an ORDER BY or a separate count.
    // A failed or empty query gives "?", which shows up as a mismatch in the comparison.
    QString red(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, params) || !q.next())
            return QStringLiteral("?");
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        return v.join(u'|');
    }
    // An empty value converts to 0.0 here, so a missing row looks like a zero. The expected values
    // passed through this helper are all non-zero for that reason to hold no false match; use
    // red() to check for a zero or a NULL.
    double broj(const QString& sql, const QVariantList& params = {})
    {
        return f->con().scalar(sql, params).toDouble();
    }

private slots:
    // Qt Test runs the test functions once for each row of this global data table, and init()
    // fetches the row's dialect.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        // The half-built fixture is dropped before leaving, and cleanup() checks the pointer
        // before it reads messages. A missing PostgreSQL server setting skips the row; any other
        // failure to prepare counts as a failed test.
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(prenos());
    }
    void cleanup()
    {
        // The messages live in the fixture, so they have to be printed before the reset below.
        if (QTest::currentTestFailed() && f)
            qWarning("%s", qPrintable(f->messages.texts().join(u'\n')));
        // Called on passed and failed tests alike, and while the fixture with its connection still
        // exists.
        master::oslobodiCArtikal();
        f.reset();
    }

    // Takes base transfer 1 through three calls: the first creates, the second rewrites after an
    // edit, the third must refuse because the discharge is posted.
    void madeOnceThenRewrittenInPlace()
    {
        // The result is the Broj of the discharge header. Transfer 1 is the base data's own
        // header, so a new one must come out above 1.
        const qint32 n = costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 1);
        QVERIFY2(n > 1, qPrintable(f->messages.texts().join(u'\n')));
        // The two locations change places: the transfer has '02' taking from '01', the discharge
        // has '01' giving to '02'. BrFakture points back to the transfer's document, and
        // FakturaZtr carries the marker PRENOS by which the counts below find discharges.
        QCOMPARE(red(QStringLiteral("SELECT Promena, Objekat, U_Objekat, FakturaZtr, BrFakture, Partner, Protokol, "
                                    "Knjizeno FROM KalkMP0 WHERE Broj = ?"),
                     {n}),
                 QStringLiteral("110|01|02|PRENOS|P-1|000001|0|0"));
        // The header amount changes sign with the goods: 100 on the transfer becomes -100.
        QCOMPARE(broj(QStringLiteral("SELECT Iznos FROM KalkMP0 WHERE Broj = ?"), {n}), -100.0);
        const QString dokument = red(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {n});
        // The transfer names no document of the sending location: the
        // discharge takes the transfer's own number, and the transfer names it.
        QCOMPARE(dokument, QStringLiteral("P-1"));
        // This header was inserted without BrFakture, so the call also writes to the transfer
        // itself, not just to the new document.
        QCOMPARE(red(QStringLiteral("SELECT BrFakture FROM KalkMP0 WHERE Broj = 1")), QStringLiteral("P-1"));
        // Lines keep their RedBroj, and both quantity and pieces are negated: 10 and 2 become -10
        // and -2.
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = ? AND RedBroj = 1"), {n}), -10.0);
        QCOMPARE(broj(QStringLiteral("SELECT Komada FROM KalkMP WHERE Broj = ? AND RedBroj = 1"), {n}), -2.0);
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = ? AND RedBroj = 2"), {n}), -4.0);
        // The text ends in the document number, not in the header's Broj, and it must be the last
        // message of the call.
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Odštampajte i proknjižite dokument kojim se razdužuje objekat iz kog prenosite robu, "
                                "kalkulacija br: ")
                     + dokument);
        QCOMPARE(f->messages.last().title, QStringLiteral("Prenos robe"));
        QCOMPARE(f->izvestajaOGresci(), 0);

        // A changed transfer rewrites the same discharge.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP SET Kolicina = 12 WHERE Broj = 1 AND RedBroj = 1"),
                           QStringLiteral("DELETE FROM KalkMP WHERE Broj = 1 AND RedBroj = 2")}));
        QCOMPARE(costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 1), n);
        QCOMPARE(red(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {n}), dokument);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE FakturaZtr = 'PRENOS'")), 1.0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {n}), 1.0);
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = ? AND RedBroj = 1"), {n}), -12.0);

        // Once posted it is the books' and stays as it is.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1 WHERE FakturaZtr = 'PRENOS'"),
                           QStringLiteral("UPDATE KalkMP SET Kolicina = 3 WHERE Broj = 1")}));
        // Taken after the quantity was set to 3, so that edit is not counted as a difference. Were
        // the posted discharge rewritten, its line would read -3 instead of -12.
        const QStringList pre = f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")});
        // A posted discharge still gives its number back rather than 0; the message tells the user
        // that nothing was rewritten.
        QCOMPARE(costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 1), n);
        QCOMPARE(f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")}), pre);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("već proknjižena")));
    }

    // Transfer "T-5" into warehouse "01" from shop "02", naming "D-1" as the
    // shop's document; the shop sells item 1 at 9.
    void shopDischarge()
    {
        // The line numbers 3 and 7 have a gap, to show that they are carried over and not counted
        // anew. Item 1 has price 9 in the sending shop '02' against 8 on the transfer. Item 2 has
        // a price only in the receiving warehouse '01', which must not be used.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, BrFakture, Datum, Objekat, U_Objekat, Partner, "
                           "Iznos, IznosPDV, Placanje, Knjizeno) VALUES (5, 110, 'T-5', 'D-1', '2024-04-02', '01', "
                           "'02', '000001', 100, 17.36, 0, 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, Komada, FakCena, "
                           "NabCena, Cena, Rabat, ZavTrosakPr, MarzaPr, Taksa, Gramaza, PrCenaKom) VALUES "
                           "(5, 3, 1, 'P1', 21, 21, 10, 2, 5, 5, 8, 0, 0, 0, 0, 0, 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, Komada, FakCena, "
                           "NabCena, Cena, Rabat, ZavTrosakPr, MarzaPr, Taksa, Gramaza, PrCenaKom) VALUES "
                           "(5, 7, 2, 'P1', 21, 21, 4, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('02', 1, 9)"),
            QStringLiteral("UPDATE Objekat SET Kartice = 1"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('01', 2, 7)"),
        }));
        const qint32 n = costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 5);
        QVERIFY2(n > 5, qPrintable(f->messages.texts().join(u'\n')));
        // The documents name each other crosswise: the discharge takes 'D-1' from the transfer's
        // BrFakture, and its own BrFakture holds the transfer's 'T-5'.
        QCOMPARE(red(QStringLiteral("SELECT Objekat, U_Objekat, Dokument, BrFakture, FakturaZtr, Knjizeno FROM KalkMP0 "
                                    "WHERE Broj = ?"),
                     {n}),
                 QStringLiteral("02|01|D-1|T-5|PRENOS|0"));
        QCOMPARE(broj(QStringLiteral("SELECT Iznos FROM KalkMP0 WHERE Broj = ?"), {n}), -100.0);
        QCOMPARE(red(QStringLiteral("SELECT BrFakture FROM KalkMP0 WHERE Broj = 5")), QStringLiteral("D-1"));
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Sifra FROM KalkMP WHERE Broj = ? ORDER BY RedBroj"), {n}),
                 QStringLiteral("3|1"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ? AND RedBroj = 7 AND Sifra = 2"), {n}),
                 1.0);
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = ? AND RedBroj = 3"), {n}), -10.0);
        QCOMPARE(broj(QStringLiteral("SELECT Komada FROM KalkMP WHERE Broj = ? AND RedBroj = 3"), {n}), -2.0);
        // The shop's price where it has the item, the transfer's elsewhere.
        QCOMPARE(broj(QStringLiteral("SELECT Cena FROM KalkMP WHERE Broj = ? AND RedBroj = 3"), {n}), 9.0);
        // The 7 stored for item 2 belongs to '01'. Getting 2, the transfer line's own price, shows
        // that the lookup uses the sending location.
        QCOMPARE(broj(QStringLiteral("SELECT Cena FROM KalkMP WHERE Broj = ? AND RedBroj = 7"), {n}), 2.0);

        // Twice: still one discharge, found by location, document and type.
        QCOMPARE(costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 5), n);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE BrFakture = 'T-5'")), 1.0);
        QCOMPARE(red(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {n}), QStringLiteral("D-1"));

        // A discharge never gets one of its own.
        const QStringList pre = f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")});
        // Header n is itself a discharge, so passing it in is refused with 0 and both tables stay
        // as they were.
        QCOMPARE(costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), n), 0);
        QCOMPARE(f->messages.last().text, QStringLiteral("Nije dozvoljena komanda"));
        QCOMPARE(f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")}), pre);
    }

    // Header 6 in shop '02' already bears 'T-5', the transfer's own number. The discharge is then
    // expected under the next free number although the transfer names 'D-1', and the transfer's
    // BrFakture changes to match.
    void shopHoldingTheNumberGivesTheNextFree()
    {
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, BrFakture, Datum, Objekat, U_Objekat, Partner, "
                           "Iznos, Knjizeno) VALUES (5, 110, 'T-5', 'D-1', '2024-04-02', '01', '02', '000001', 10, 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, Komada, FakCena, "
                           "NabCena, Cena) VALUES (5, 1, 1, 'P1', 21, 21, 1, 0, 5, 5, 8)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, Knjizeno) "
                           "VALUES (6, 110, 'T-5', '2024-04-01', '02', '000001', 0, 1)"),
        }));
        bool upis = false;
        qint32 m = 0;
        // The expected number is asked for before the call, while the new discharge does not yet
        // occupy it. Asked afterwards, the answer could already be the number after it.
        const QString slobodan =
            MojModul::DajBrojDokumenta(110, QStringLiteral("02"), f->con(), upis, m, QStringLiteral("KalkMP0"), false);
        QVERIFY(!slobodan.isEmpty());
        // Kept to compare with the same query after the call.
        const QString brojac = MojModul::DajBrojDokumenta(110, QStringLiteral("02"), f->con(), upis, m, QString(), false);
        const qint32 n = costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 5);
        QVERIFY(n > 6);
        QCOMPARE(red(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {n}), slobodan);
        QCOMPARE(red(QStringLiteral("SELECT BrFakture FROM KalkMP0 WHERE Broj = 5")), slobodan);
        // The number was looked up, not taken: the counter stays.
        QCOMPARE(MojModul::DajBrojDokumenta(110, QStringLiteral("02"), f->con(), upis, m, QString(), false), brojac);
    }

    // A transfer naming a number the sending shop already holds (a storno
    // repeats its original's): the discharge takes the next free number,
    // the transfer names that one, and the document holding it stays.
    void shopHoldingTheNamedNumberGivesTheNextFree()
    {
        // Header 6 looks like a discharge of the same shop and type, but its BrFakture names 'T-5'
        // and not 'T-5Sto'. It therefore belongs to another transfer and must not be rewritten as
        // this one's.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, BrFakture, Datum, Objekat, U_Objekat, Partner, "
                           "Iznos, Knjizeno) VALUES (5, 110, 'T-5Sto', 'D-1', '2024-04-02', '01', '02', '000001', -10, 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, Komada, FakCena, "
                           "NabCena, Cena) VALUES (5, 1, 1, 'P1', 21, 21, -1, 0, 5, 5, 8)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, BrFakture, FakturaZtr, Datum, Objekat, "
                           "U_Objekat, Partner, Iznos, Knjizeno, Protokol) VALUES (6, 110, 'D-1', 'T-5', 'PRENOS', "
                           "'2024-04-01', '02', '01', '000001', -10, 1, 14)"),
        }));
        const QString drzi = QStringLiteral("SELECT Dokument, BrFakture, Protokol, Knjizeno FROM KalkMP0 WHERE Broj = 6");
        // The row as it stands before the call, compared again at the end of the test.
        const QString drugi = red(drzi);
        bool upis = false;
        qint32 m = 0;
        const QString slobodan =
            MojModul::DajBrojDokumenta(110, QStringLiteral("02"), f->con(), upis, m, QStringLiteral("KalkMP0"), false);
        // If the next free number were 'D-1' itself, the checks below could not tell a new number
        // from the one already held.
        QVERIFY(!slobodan.isEmpty() && slobodan != QLatin1String("D-1"));
        const qint32 n = costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 5);
        QVERIFY(n > 6);
        // Protokol starts at 0 on the new discharge; the 14 of header 6 is not carried over.
        QCOMPARE(red(QStringLiteral("SELECT Dokument, Protokol, BrFakture FROM KalkMP0 WHERE Broj = ?"), {n}),
                 slobodan + QStringLiteral("|0|T-5Sto"));
        QCOMPARE(red(QStringLiteral("SELECT BrFakture FROM KalkMP0 WHERE Broj = 5")), slobodan);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE Objekat = '02' AND Dokument = 'D-1'")), 1.0);
        QCOMPARE(red(drzi), drugi);
    }

    // The trigger refuses inserts into KalkMP while KalkMP0 stays writable. A header written or
    // changed before its lines must therefore be undone as well, or the snapshots differ.
    void failureWritesNothing()
    {
        // PostgreSQL needs a function for the trigger to run, while the other dialect takes the
        // RAISE inside the trigger body.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON KalkMP FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON KalkMP BEGIN "
                                              "SELECT RAISE(ABORT, 'odbijeno'); END")}));
        const QStringList pre = f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")});
        // Failure is reported as 0, and as a single error report although the transfer has two
        // lines.
        QCOMPARE(costing::KreirajRazduzenje(f->con(), QStringLiteral("KalkMP"), 1), 0);
        QCOMPARE(f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")}), pre);
        QCOMPARE(f->izvestajaOGresci(), 1);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
VRK_TEST_MAIN(TstRazduzenje)
#include "tst_razduzenje.moc"
