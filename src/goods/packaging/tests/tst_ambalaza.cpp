// Packaging on both databases: the tables of an older book, the packaging
// of a goods document (the list of codes, the crate rule, the save that
// replaces the document's packaging, the transfer's counterpart, a failed
// save), and the balances and cards with their titles.
#include "testsupport/TestMain.h"
#include "AmbalazaFixture.h"

#include "goods/packaging/AmbalazaDokumenta.h"
#include "goods/packaging/AmbalazaIzvestaji.h"
#include "goods/packaging/AmbalazaTabele.h"

#include <QtTest/QTest>

using namespace vrk;
namespace am = vrk::goods::ambalaza;

namespace tst_ambalaza_detail {

// An issue document, 220 with number F-40 for 40; tests change promena for the other kinds. It
// carries an invoice number although 220 does not store one, so that its absence can be checked.
am::RobniDokument izlaz(qint32 broj)
{
    am::RobniDokument d;
    d.promena = 220;
    d.broj = broj;
    d.dokument = QStringLiteral("F-%1").arg(broj);
    d.datum = QDate(2024, 3, 5);
    d.objekat = QStringLiteral("01");
    d.partner = QStringLiteral("000100");
    d.brFakture = QStringLiteral("OTP-1");
    return d;
}

// A failed load only prints its reason; the test then fails on the rows it compares.
QList<am::RedAmbalaze> ucitaj(ado::Connection& con, int promena, qint32 broj)
{
    QList<am::RedAmbalaze> r;
    QString why;
    if (!am::UcitajAmbalazu(con, promena, broj, r, nullptr, why))
        qWarning("%s", qPrintable(why));
    return r;
}

// One "code:received/issued" per row, "5:1/2" being code 5 with 1 received and 2 issued. The order
// of the list is kept, so a comparison checks that as well.
QString kolicine(const QList<am::RedAmbalaze>& r)
{
    QStringList s;
    for (const am::RedAmbalaze& x : r)
        s << QStringLiteral("%1:%2/%3").arg(x.sifra).arg(x.ulaz).arg(x.izlaz);
    return s.join(u' ');
}

// The first quarter of 2024. The texts go into the title and the dates into the query, so a test
// can change one without the other.
am::Kriterijum period()
{
    am::Kriterijum k;
    k.odDatuma = QDate(2024, 1, 1);
    k.doDatuma = QDate(2024, 3, 31);
    k.odTekst = QStringLiteral("01.01.24");
    k.doTekst = QStringLiteral("31.03.24");
    return k;
}

} // namespace tst_ambalaza_detail

using namespace tst_ambalaza_detail;

// Every test runs once per database dialect and builds its own fixture, so expected packaging
// numbers start from 1.
class TstAmbalaza : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AmbalazaFixture> f;

    // Runs the query itself, past am::Otvori. A query that fails returns one "greska: " row, so it
    // can't pass for an empty report.
    QStringList izvestaj(const am::Upit& u)
    {
        return f->redovi(u.sql, u.parametri);
    }

private slots:
    // Rows given here are global data: the whole set of tests repeats for each.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AmbalazaFixture>();
        if (!f->pripremiAmbalazu(dialect)) {
            const bool pg = dialect == 3;
            // The fixture is let go before either macro returns from init. Only PostgreSQL without
            // a configured server is skipped; any other failure to prepare fails the test.
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void anOlderBookGetsTheTablesItLacks()
    {
        QVERIFY(am::PostojeTabele(f->con()));
        QVERIFY(f->dokument(1, QDate(2024, 1, 2), QStringLiteral("01"), QStringLiteral("000100"), 121, {{1, 3, 0}}));
        // Ambal0 kept with its rows, Ambal and Ambalaza gone.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Ambal"), QStringLiteral("DROP TABLE Ambalaza")}));
        // One missing table is enough for the answer to be no, even with Ambal0 in place.
        QVERIFY(!am::PostojeTabele(f->con()));
        QString why;
        QVERIFY2(am::KreirajTabele(f->con(), why), qPrintable(why));
        QVERIFY(am::PostojeTabele(f->con()));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal0")), 1);
        // The lines keep to their header: one line per code, no orphan, no
        // header deleted under its lines.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (1, 1, 2, 0)")}));
        // The database itself has to refuse all three: line (1, 1) is already there, header 9 does
        // not exist, and header 1 has a line.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (1, 1, 5, 0)")));
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (9, 1, 5, 0)")));
        QVERIFY(!f->con().execute(QStringLiteral("DELETE FROM Ambal0 WHERE Broj = 1")));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal0")), 1);
    }

    void aGoodsDocumentsPackagingIsReplacedAsAWhole()
    {
        // Nothing saved yet: every code, all zeros.
        QList<am::RedAmbalaze> r = ucitaj(f->con(), 220, 40);
        // Rows come by code, so below r[0] is Flasa, r[2] the crate 5 and r[3] Paleta.
        QCOMPARE(kolicine(r), QStringLiteral("1:0/0 2:0/0 5:0/0 7:0/0"));
        QCOMPARE(r.at(0).naziv, QStringLiteral("Flasa"));
        // Bure has NULL as its pack size, which is read as 0.
        QCOMPARE(r.at(1).pakovanje, 0);

        r[0].izlaz = 24;
        r[2].izlaz = 2;
        r[2].ulaz = 1;
        bool ima = false;
        QString why;
        QVERIFY2(am::UpisiAmbalazu(f->con(), izlaz(40), r, &ima, why), qPrintable(why));
        QVERIFY(ima);
        // Broj is the packaging document's own number, Broj1 that of the goods document. The "-"
        // is a NULL: 220 does not keep OTP-1.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Objekat, Partner, Promena, Broj1, BrFakture FROM Ambal0")),
                 QStringList{QStringLiteral("1|F-40|01|000100|220|40|-")});
        // Two lines for four codes, since rows with both quantities at zero are not written.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Sifra, Ulaz, Izlaz FROM Ambal ORDER BY Sifra")),
                 (QStringList{QStringLiteral("1|1|0|24"), QStringLiteral("1|5|1|2")}));

        // Saved values come back; a code added since shows zeros.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv) VALUES (3, 'Kanta')")}));
        qint32 broj = 0;
        QVERIFY(am::UcitajAmbalazu(f->con(), 220, 40, r, &broj, why));
        QCOMPARE(broj, 1);
        // Code 3 moves the crate to index 3; r[0] is still Flasa.
        QCOMPARE(kolicine(r), QStringLiteral("1:0/24 2:0/0 3:0/0 5:1/2 7:0/0"));

        // Another document takes the next number; saving the first again
        // keeps its number.
        QVERIFY(am::UpisiAmbalazu(f->con(), izlaz(41), r, &ima, why));
        r[0].izlaz = 12;
        QVERIFY(am::UpisiAmbalazu(f->con(), izlaz(40), r, &ima, why));
        // Document 40 is back under 1 although 2 was taken in between, so replacing it does not
        // draw a new number.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Broj1 FROM Ambal0 ORDER BY Broj")),
                 (QStringList{QStringLiteral("1|40"), QStringLiteral("2|41")}));
        QCOMPARE(f->broj(QStringLiteral("SELECT Izlaz FROM Ambal WHERE Broj = 1 AND Sifra = 1")), 12);

        // An input document keeps its invoice number and date.
        am::RobniDokument u = izlaz(40);
        // The same goods number under another promena is another document: 110 with 40 gets
        // packaging number 3 and leaves 220 with 40 alone.
        u.promena = 110;
        u.datumFakture = QDate(2024, 3, 4);
        QVERIFY(am::UpisiAmbalazu(f->con(), u, r, &ima, why));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, BrFakture FROM Ambal0 WHERE Promena = 110")),
                 QStringList{QStringLiteral("3|OTP-1")});

        // All zeros: the document's packaging is gone.
        for (am::RedAmbalaze& x : r)
            x.ulaz = x.izlaz = 0;
        // With nothing to write the save still succeeds, removes header and lines, and reports
        // through ima that no lines exist.
        QVERIFY(am::UpisiAmbalazu(f->con(), izlaz(40), r, &ima, why));
        QVERIFY(!ima);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal0 WHERE Broj1 = 40 AND Promena = 220")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal WHERE Broj = 1")), 0);
        // The neighbour, document 41, keeps its lines for codes 1 and 5.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal WHERE Broj = 2")), 2);
    }

    void cratesFollowTheBottles()
    {
        // Halves go to the even number: 18/12 = 1.5 and 30/12 = 2.5 both give 2, 42/12 = 3.5 gives
        // 4 and 6/12 = 0.5 gives 0. The sign is kept, and a pack size of 0 gives 0 crates.
        const struct
        {
            int kolicina, pakovanje, gajbi;
        } slucajevi[] = {{24, 12, 2}, {18, 12, 2}, {30, 12, 2}, {42, 12, 4}, {6, 12, 0}, {-24, 12, -2}, {5, 0, 0}};
        for (const auto& s : slucajevi)
            QCOMPARE(am::BrojGajbi(s.kolicina, s.pakovanje), s.gajbi);

        QList<am::RedAmbalaze> r = ucitaj(f->con(), 220, 40);
        // The result is the index of the crate's row, here 2, and the last argument picks issued
        // (true) or received (false). 42 bottles make 4 crates; the bottle's own row is left as it
        // was.
        QCOMPARE(am::PostaviGajbe(r, 0, 42, true), 2);
        QCOMPARE(kolicine(r), QStringLiteral("1:0/0 2:0/0 5:0/4 7:0/0"));
        QCOMPARE(am::PostaviGajbe(r, 0, 18, false), 2);
        // 18 bottles received make 2 crates, and the 4 issued stay.
        QCOMPARE(r.at(2).ulaz, 2);
        // Nothing typed, no pack size, no crate: the crate row stays.
        QCOMPARE(am::PostaviGajbe(r, 0, 0, true), -1);
        // Row 1, Bure, names crate 5 but has no pack size; row 3, Paleta, has a pack size of 1 but
        // no crate.
        QCOMPARE(am::PostaviGajbe(r, 1, 24, true), -1);
        QCOMPARE(am::PostaviGajbe(r, 3, 24, true), -1);
        // Still 2 and 4: a quantity of 0 does not clear crates set earlier.
        QCOMPARE(kolicine(r), QStringLiteral("1:0/0 2:0/0 5:2/4 7:0/0"));
        // A crate code without a row changes nothing.
        r.removeAt(2);
        // Flasa still points to crate 5, but the list no longer has a row for it.
        QCOMPARE(am::PostaviGajbe(r, 0, 24, true), -1);
    }

    // A 127 from location 01 to 02 also writes a 227 at 02 with the quantities swapped: 3 in and
    // 24 out become 24 in and 3 out.
    void aTransferGetsItsCounterpartAtTheReceivingLocation()
    {
        am::RobniDokument d = izlaz(7);
        d.promena = 127;
        d.uObjekat = QStringLiteral("02");
        QList<am::RedAmbalaze> r = ucitaj(f->con(), 127, 7);
        r[0].ulaz = 3;
        r[0].izlaz = 24;
        bool ima = false;
        QString why;
        // Saved twice, as the second save must replace both documents and not add another pair.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(am::UpisiAmbalazu(f->con(), d, r, &ima, why), qPrintable(why));
        // The counterpart shares the goods number 7 but has no invoice number.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Ambal0.Broj, Promena, Objekat, Broj1, BrFakture, Sifra, Ulaz, Izlaz "
                                          "FROM Ambal0 INNER JOIN Ambal ON Ambal.Broj = Ambal0.Broj ORDER BY Promena")),
                 (QStringList{QStringLiteral("1|127|01|7|OTP-1|1|3|24"), QStringLiteral("2|227|02|7|-|1|24|3")}));
        for (am::RedAmbalaze& x : r)
            x.ulaz = x.izlaz = 0;
        // Zeros remove the counterpart together with the document itself.
        QVERIFY(am::UpisiAmbalazu(f->con(), d, r, &ima, why));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal0")), 0);
    }

    void aFailedSaveLeavesTheEarlierPackaging()
    {
        QList<am::RedAmbalaze> r = ucitaj(f->con(), 220, 40);
        r[0].izlaz = 24;
        bool ima = false;
        QString why;
        QVERIFY(am::UpisiAmbalazu(f->con(), izlaz(40), r, &ima, why));
        // From here on the database refuses a line of code 7, while other codes still go in.
        QVERIFY(f->odbij(QStringLiteral("Ambal"), QStringLiteral("INSERT"), QStringLiteral("NEW.Sifra = 7")));
        // The 36 for code 1 would be accepted; code 7 is what stops the save, so the 36 must not
        // remain either.
        r[0].izlaz = 36;
        r[3].ulaz = 1;
        // Cleared after the first save set it, to show that a failed save does not turn it on.
        ima = false;
        QVERIFY(!am::UpisiAmbalazu(f->con(), izlaz(40), r, &ima, why));
        QVERIFY(why.contains(QStringLiteral("odbijeno")));
        QVERIFY(!ima);
        // The earlier line with 24 is back under its number 1, so the removal of the old packaging
        // was undone with the rest.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Ambal0.Broj, Sifra, Izlaz FROM Ambal0 INNER JOIN Ambal ON "
                                          "Ambal.Broj = Ambal0.Broj")),
                 QStringList{QStringLiteral("1|1|24")});
    }

    void balancesAndCardsFollowTheirCriteria()
    {
        // Documents that must stay out carry large quantities, 50 to 90, so that one slipping in
        // shows in the sums.
        QVERIFY(f->dokument(1, QDate(2024, 1, 10), QStringLiteral("01"), QStringLiteral("000123"), 221,
                            {{1, 2, 10}, {5, 0, 3}}));
        // Dated on the last day of the period, which still counts.
        QVERIFY(f->dokument(2, QDate(2024, 3, 31), QStringLiteral("01"), QStringLiteral("000100"), 121, {{1, 4, 0}}));
        QVERIFY(f->dokument(3, QDate(2024, 2, 1), QStringLiteral("02"), QStringLiteral("000150"), 221, {{5, 1, 0}}));
        // Out of the period: the day after the date-to.
        QVERIFY(f->dokument(4, QDate(2024, 4, 1), QStringLiteral("01"), QStringLiteral("000100"), 121, {{1, 50, 0}}));
        // No partner, an unknown partner, a code not in the list: left out.
        QVERIFY(f->dokument(5, QDate(2024, 1, 5), QStringLiteral("01"), QVariant(), 121, {{1, 70, 0}}));
        QVERIFY(f->dokument(6, QDate(2024, 1, 5), QStringLiteral("01"), QStringLiteral("999999"), 121, {{1, 80, 0}}));
        QVERIFY(f->dokument(7, QDate(2024, 1, 5), QStringLiteral("01"), QStringLiteral("000100"), 121, {{9, 90, 0}}));
        // A time of day on the date-to day still counts.
        QVERIFY(f->dokument(8, QDateTime(QDate(2024, 3, 31), QTime(17, 30)), QStringLiteral("02"),
                            QStringLiteral("000100"), 121, {{7, 1, 0}}));

        am::Kriterijum k = period();
        // A partner-to without a partner-from is ignored.
        k.partnerDo = QStringLiteral("000100");
        am::Upit u = am::UpitStanja(k);
        // With neither location nor partner the second line of the title begins with the
        // separator.
        QCOMPARE(u.naslov, QStringLiteral("Stanje ambalaže\r\n; u periodu od: 01.01.24 - 31.03.24"));
        QStringList s = izvestaj(u);
        // Sorted here, so the comparison does not depend on the order of the balance rows.
        s.sort();
        // Flasa has 2 + 4 received and 10 issued, hence -4; Gajba 0 + 1 and 3, hence -2. Paleta
        // comes only from document 8, late on the last day.
        QCOMPARE(s, (QStringList{QStringLiteral("1|Flasa|6|10|-4"), QStringLiteral("5|Gajba|1|3|-2"),
                                 QStringLiteral("7|Paleta|1|0|1")}));

        k = period();
        k.objekat = QStringLiteral("01");
        k.partnerOd = QStringLiteral("000123");
        u = am::UpitStanja(k);
        QCOMPARE(u.naslov, QStringLiteral("Stanje ambalaže\r\n za Objekat 01; Poslovi partner 000123; u periodu od: "
                                          "01.01.24 - 31.03.24"));
        ado::Recordset rs;
        QString why;
        // Opened through am::Otvori as the window does it, to read the column names; a given
        // location adds Objekat in front.
        QVERIFY2(am::Otvori(f->con(), u, rs, why), qPrintable(why));
        QStringList kolone;
        for (int i = 0; i < rs.fieldCount(); ++i)
            kolone << rs.field(i).name();
        QCOMPARE(kolone.join(u','), QStringLiteral("Objekat,Sifra,Naziv,Ulaz,Izlaz,Stanje"));
        s = izvestaj(u);
        s.sort();
        // Only document 1 fits, as document 2 at the same location belongs to 000100.
        QCOMPARE(s, (QStringList{QStringLiteral("01|1|Flasa|2|10|-8"), QStringLiteral("01|5|Gajba|0|3|-3")}));

        // A partner alone: its title, no leading column.
        k = period();
        k.partnerOd = QStringLiteral("000100");
        // Cuts off the first title line and compares only the criteria.
        QCOMPARE(am::UpitStanja(k).naslov.section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("Poslovi partner 000100; u periodu od: 01.01.24 - 31.03.24"));
        s = izvestaj(am::UpitStanja(k));
        s.sort();
        // A partner-from alone means that one partner, not everyone from it upwards: documents 2
        // and 8 count, and those of 000123 and 000150 don't.
        QCOMPARE(s, (QStringList{QStringLiteral("1|Flasa|4|0|4"), QStringLiteral("7|Paleta|1|0|1")}));

        // A range: a row per partner and code, partner and name first.
        k = period();
        k.partnerOd = QStringLiteral("000100");
        // The upper bound need not exist as a partner; 000150 falls inside it.
        k.partnerDo = QStringLiteral("000199");
        s = izvestaj(am::UpitStanja(k));
        s.sort();
        QCOMPARE(s, (QStringList{QStringLiteral("000100|Kupac|1|Flasa|4|0|4"),
                                 QStringLiteral("000100|Kupac|7|Paleta|1|0|1"),
                                 QStringLiteral("000123|Kupac 2|1|Flasa|2|10|-8"),
                                 QStringLiteral("000123|Kupac 2|5|Gajba|0|3|-3"),
                                 QStringLiteral("000150|Kupac 3|5|Gajba|1|0|1")}));

        // One code: its name right after it in the title.
        k = period();
        int sifra = 0;
        // A space before the number is accepted. Below, 6 is refused as a code not in the list,
        // and "5a" and "5 OR 1=1" because the whole text has to be a number.
        const auto naziv = am::NazivSifre(f->con(), QStringLiteral(" 5"), &sifra);
        QVERIFY(naziv);
        k.sifra = sifra;
        k.nazivSifre = *naziv;
        QVERIFY(am::UpitStanja(k).naslov.endsWith(QStringLiteral("; za Šifru: 5Gajba")));
        QCOMPARE(izvestaj(am::UpitStanja(k)), QStringList{QStringLiteral("5|Gajba|1|3|-2")});
        QVERIFY(!am::NazivSifre(f->con(), QStringLiteral("6")));
        QVERIFY(!am::NazivSifre(f->con(), QStringLiteral("5a")));
        QVERIFY(!am::NazivSifre(f->con(), QStringLiteral("5 OR 1=1")));

        // The card: a row a line, by date, then document.
        k = period();
        k.objekat = QStringLiteral("01");
        u = am::UpitKartice(k);
        QVERIFY(u.naslov.startsWith(QStringLiteral("Kartica ambalaže \r\n za Objekat 01; u periodu od: ")));
        s = izvestaj(u);
        // Keeps location and document, then everything from the fifth field on; the third and
        // fourth are not compared.
        for (QString& x : s)
            x = x.section(u'|', 0, 1) + u'|' + x.section(u'|', 4);
        // Lines of one document come in no set order.
        s.sort();
        // Documents 3 and 8 lie at location 02 and 4 after the period; 5, 6 and 7 drop out for
        // their partner or code, as in the balance.
        QCOMPARE(s, (QStringList{QStringLiteral("01|A-0001|1|Flasa|2|10"), QStringLiteral("01|A-0001|5|Gajba|0|3"),
                                 QStringLiteral("01|A-0002|1|Flasa|4|0")}));
        // The same date: by document.
        QVERIFY(f->dokument(9, QDate(2024, 1, 10), QStringLiteral("01"), QStringLiteral("000100"), 121, {{7, 2, 0}}));
        k.sifra = 7;
        QVERIFY(f->dokument(10, QDate(2024, 1, 10), QStringLiteral("01"), QStringLiteral("000100"), 121, {{7, 3, 0}}));
        // Entered last but dated earliest, so it must come first in the card.
        QVERIFY(f->dokument(11, QDate(2024, 1, 2), QStringLiteral("01"), QStringLiteral("000100"), 121, {{7, 4, 0}}));
        s = izvestaj(am::UpitKartice(k));
        for (QString& x : s)
            x = x.section(u'|', 1, 1);
        // Not sorted, since the order is what is checked: 2 January first, then 9 before 10 on 10
        // January.
        QCOMPARE(s, (QStringList{QStringLiteral("A-0011"), QStringLiteral("A-0009"), QStringLiteral("A-0010")}));
        // A period whose end lies before its start is empty.
        k = period();
        // Only the date of the query changes; the title's text stays. The empty result also shows
        // that the query ran, as an error would have given a row.
        k.doDatuma = QDate(2023, 12, 1);
        QVERIFY(izvestaj(am::UpitStanja(k)).isEmpty());
    }
};

VRK_TEST_MAIN(TstAmbalaza)
#include "tst_ambalaza.moc"
