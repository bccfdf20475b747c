// The count and levelling engine on both databases: the later columns of
// an older book, the numbers of a new header under two workstations, the
// totals, a typed line's books as of the count's date, the VAT views, the
// amount and name upkeep, the merge of two counts and the quick entry.
#include "testsupport/TestMain.h"
#include "PopisFixture.h"

#include "db/ExistenceTests.h"
#include "db/KolonePopisa.h"
#include "db/PoglediNivelacije.h"
#include "db/SchemaUpgrade.h"
#include "db/ConnectionHelpers.h"
#include "goods/count/PopisPodaci.h"
#include "goods/count/frmPopis.h"
#include "platform/ado/Command.h"
#include "platform/ado/DataType.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
using goods::PopisPodaci;
using goods::vrstaPopisa;

namespace tst_popis_detail {

// The amount is rounded half to even while it is still Money, and only then turned into a double,
// so a tie is decided on the decimal digits: 0.125 gives 0.12. A NULL is not marked apart here, so
// tests that care about it check isNull() themselves.
QString tekst(const QVariant& v)
{
    return QString::number(MojModul::NzIznos(v).rounded(2, Rounding::HalfEven).toDouble(), 'f', 2);
}

} // namespace tst_popis_detail

using namespace tst_popis_detail;

// Checks PopisPodaci, the VAT views, the schema steps and the merge routine against a real
// database. Each test starts from a fixture made by init(), writes its own headers and lines,
// calls one operation and reads the tables back with plain SQL. The fixture brings items 5, 6 and
// 7, while 99 is used as an item that does not exist.
class TstPopis : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PopisFixture> f;

    // The rows of a view for a document: "tarifa stopa osnov porez" each.
    QStringList redovi(const QString& pogled, int broj)
    {
        // A view has one row per tariff and rate, so a rate that was not summed would show up as
        // an extra string. The sort makes the order fixed, and a failed query returns its message
        // as the only entry.
        QStringList out;
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT Tarifa, Stopa, Osnov, R_izn FROM %1 WHERE Broj = ? ORDER BY Tarifa, Stopa")
                                    .arg(pogled),
                             {broj}))
            return {QStringLiteral("greska: ") + f->con().lastErrorText()};
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString().trimmed()).arg(q.value(1).toDouble())
                       .arg(tekst(q.value(2)), tekst(q.value(3)));
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PopisFixture>();
        // Only a PostgreSQL run without a configured server may be skipped; any other fixture that
        // does not come up is a failure. The fixture is released before the macros, which leave
        // init() at once.
        if (!f->pripremiPopis(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void olderBookGetsTheLaterColumnsButNotTheNames()
    {
        // The first shape of the tables, before the editor's columns.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Popis"), QStringLiteral("DROP TABLE Nivel0"),
                           QStringLiteral("CREATE TABLE Popis (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER, "
                                          "Kolicina DOUBLE PRECISION, PRIMARY KEY (Broj, RedBroj))"),
                           QStringLiteral("CREATE TABLE Nivel0 (Broj INTEGER NOT NULL PRIMARY KEY, Promena INTEGER)"),
                           QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 1, 5, 2)")}));
        // As the opening of a year runs it, once the editor is registered.
        goods::frmPopis::registruj();
        // The steps are read from the registry, so frmPopis::registruj() has to come first or its
        // columns would not be among them. Each pass builds a new SchemaUpgrade, as a fresh
        // opening of the book would.
        for (int i = 0; i < 2; ++i) { // a second run finds them in place
            db::SchemaUpgrade up(f->con());
            for (const db::UpgradeStep& s : db::registeredWorkingUpgrades(QStringLiteral("2025")))
                up.add(s);
            QVERIFY(up.run());
        }
        const QStringList popis = db::catalogColumns(f->con(), QStringLiteral("Popis"));
        for (const char* k : {"KCena", "Dobavljac"})
            QVERIFY2(MojModul::PostojiPolje(popis, QLatin1String(k)), k);
        // The name columns are not part of the upgrade. They appear when dodajNazive() is called,
        // and until then the code must work with a table that lacks them.
        QVERIFY(!MojModul::PostojiPolje(popis, QStringLiteral("Naziv")));
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(f->con(), QStringLiteral("Nivel0")), QStringLiteral("Popis")));
        for (const char* k : {"KKolicina", "KIznos", "NabCena", "Procenat"})
            QVERIFY2(MojModul::PostojiPolje(db::catalogColumns(f->con(), QStringLiteral("NivelMP")), QLatin1String(k)), k);
        for (const char* k : {"Popis", "Iznos", "Grupa"})
            QVERIFY2(MojModul::PostojiPolje(db::catalogColumns(f->con(), QStringLiteral("Popis0")), QLatin1String(k)), k);
        // The row written in the old shape still has its quantity, so the columns were added to
        // the existing table and it was not made again.
        QCOMPARE(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1")).toDouble(), 2.0);
    }

    void numbersOfANewHeaderUnderTwoWorkstations()
    {
        // Proposing a number reserves nothing: the second workstation is offered 1 as well,
        // because no header has been saved yet. What is shown to the user is therefore only a
        // suggestion.
        PopisPodaci a(f->con(), vrstaPopisa(124));
        QCOMPARE(a.predloziBroj(), 1);
        const QString predlog = a.predloziDokument(QStringLiteral("01"), nullptr);
        QVERIFY(!predlog.isEmpty());

        // Both were offered the same numbers; each takes its own at save.
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        PopisPodaci b(druga, vrstaPopisa(124));
        QCOMPARE(b.predloziBroj(), 1);
        // The numbers are taken and the header is written inside one transaction, so a number and
        // its row become visible together. On any failure the function leaves before the commit
        // and returns empty Brojevi, which the checks below then reject.
        auto sacuvaj = [this](PopisPodaci& p, ado::Connection& c, const QString& dokument) {
            ado::Transaction tr(c);
            const auto br = p.uzmiBrojeve(QStringLiteral("01"), dokument, nullptr);
            if (!br || !c.execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat) VALUES (?, 124, ?, ?, '01')"),
                                  {br->broj, br->dokument, QDate(2024, 6, 10)})
                || !tr.commit())
                return PopisPodaci::Brojevi{};
            return *br;
        };
        const auto prvi = sacuvaj(a, f->con(), predlog);
        const auto drugi = sacuvaj(b, druga, predlog);
        QCOMPARE(prvi.broj, 1);
        // The test asks only for a number above 1, not for exactly 2, so a gap in the numbering is
        // allowed. What must hold is that the two headers do not collide.
        QVERIFY(drugi.broj > 1);
        QCOMPARE(prvi.dokument, predlog);
        QVERIFY(!drugi.dokument.isEmpty());
        // Both saves asked for the same document number. The first keeps it, and the second,
        // finding it taken, gets another that is not empty.
        QVERIFY(drugi.dokument != prvi.dokument);
        // A typed number that is free stays as typed.
        const auto treci = sacuvaj(a, f->con(), QStringLiteral("MOJ-7"));
        QCOMPARE(treci.dokument, QStringLiteral("MOJ-7"));
        // Another location is numbered apart when its counter says so; it is never empty.
        QVERIFY(!a.predloziDokument(QStringLiteral("03"), nullptr).isEmpty());
    }

    void totalsOfADocument()
    {
        PopisPodaci p(f->con(), vrstaPopisa(124));
        // Asking for a document that does not exist is no error: imaStavki is simply false.
        QVERIFY(!p.zbirovi(1).imaStavki);
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        // The values are line number, item, quantity, price, book price, amount, tariff, rate,
        // book quantity and purchase price. The line numbers 3 and 7 leave gaps on purpose for the
        // check of lRedBr.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {3, 5, 5, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("60"),
                                                       QStringLiteral("T21"), 21, 3.5, QStringLiteral("8")}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {7, 6, 1.25, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("25"),
                                                       QStringLiteral("T7"), 7, 1, QStringLiteral("10")}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis SET KIznos = 42 WHERE Broj = 1 AND RedBroj = 3")));
        const goods::ZbiroviPopisa z = p.zbirovi(1);
        QVERIFY(z.imaStavki);
        // lRedBr is the highest line number, not the number of lines, which is 2 here. The next
        // line can thus be numbered after it without hitting an existing one.
        QCOMPARE(z.lRedBr, 7);
        QCOMPARE(z.kol, 6.25);
        QCOMPARE(z.kolK, 4.5);
        QCOMPARE(z.uIznos, *Money::parse(QStringLiteral("85")));
        // The purchase value multiplies line by line: 5 x 8 + 1.25 x 10 = 52.50.
        QCOMPARE(z.uNab, *Money::parse(QStringLiteral("52.5")));
        QCOMPARE(z.uCena, *Money::parse(QStringLiteral("85")));
        // The book value pairs the book quantity with the book price: 3.5 x 12 + 1 x 20 = 62.
        // Using the counted quantity by mistake would give 85, the same as uCena.
        QCOMPARE(z.uKCena, *Money::parse(QStringLiteral("62")));
        QCOMPARE(z.uKIznos, *Money::parse(QStringLiteral("42")));
        // A levelling's book value does not count.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 5, 2, QStringLiteral("15"), QStringLiteral("12"), QStringLiteral("6")}));
        QCOMPARE(PopisPodaci(f->con(), vrstaPopisa(123)).zbirovi(1).uKIznos, Money());
    }

    void typedLineTakesTheBooksOfTheCountDate()
    {
        // 10 in on 1 June, the count's own earlier posting of 10 June, 3 sold on 11 June.
        QVERIFY(f->knjizenje(1, 107, QDate(2024, 6, 1), QStringLiteral("01"), 5, 10, 0));
        QVERIFY(f->knjizenje(2, 124, QDate(2024, 6, 10), QStringLiteral("01"), 5, 4, 0));
        // That posting is a count's: its header holds the posting's key.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10), -1, 2));
        QVERIFY(f->knjizenje(3, 207, QDate(2024, 6, 11), QStringLiteral("01"), 5, 0, 3));
        PopisPodaci p(f->con(), vrstaPopisa(124));
        // The last argument names a posting to leave out. Without posting 2 the books hold 10;
        // with 0 nothing is left out and they hold 10 + 4 = 14. A count corrected after posting
        // would otherwise compare itself with its own result.
        QCOMPARE(p.knjiskaKolicina(5, QStringLiteral("01"), QDate(2024, 6, 10), 2), 10.0);
        QCOMPARE(p.knjiskaKolicina(5, QStringLiteral("01"), QDate(2024, 6, 10), 0), 14.0);
        // The given day itself belongs to the books: the sale of 11 June is included, 10 - 3 = 7,
        // while the checks for 10 June do not see it.
        QCOMPARE(p.knjiskaKolicina(5, QStringLiteral("01"), QDate(2024, 6, 11), 2), 7.0);
        QCOMPARE(p.knjiskaKolicina(5, QStringLiteral("02"), QDate(2024, 6, 10), 0), 0.0);
    }

    void vatViewsSumARateOnce()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 1, 103, QStringLiteral("02"), QDate(2024, 6, 10)));
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 2, 103, QStringLiteral("02"), QDate(2024, 6, 10)));
        const QString t = QStringLiteral("NivelMP");
        QVERIFY(f->linija(t, 1, {1, 5, 1, {}, {}, QStringLiteral("121"), QStringLiteral("T21"), 21}));
        // The negative amount is netted within its rate: 121 - 60.50 = 60.50, and the tax
        // contained in it is 60.50 x 21 / 121 = 10.50.
        QVERIFY(f->linija(t, 1, {2, 6, 1, {}, {}, QStringLiteral("-60.5"), QStringLiteral("T21"), 21}));
        QVERIFY(f->linija(t, 1, {3, 6, 1, {}, {}, QStringLiteral("107"), QStringLiteral("T7"), 7}));
        // The tariff XX has the same rate as T21, but its 50 appears neither in that row nor in
        // one of its own.
        QVERIFY(f->linija(t, 1, {4, 6, 1, {}, {}, QStringLiteral("50"), QStringLiteral("XX"), 21}));
        QVERIFY(f->linija(t, 2, {1, 5, 1, {}, {}, QStringLiteral("10"), QStringLiteral("T21"), 21}));
        // The tax is worked out from the sum of the rate: 20 x 21 / 121 = 3.47. Rounded line by
        // line it would be 1.74 + 1.74 = 3.48, a cent too much.
        QVERIFY(f->linija(t, 2, {2, 6, 1, {}, {}, QStringLiteral("10"), QStringLiteral("T21"), 21}));
        QVERIFY2(goods::frmPopis::KreirajPorezNivMP(&f->con()), qPrintable(f->con().lastErrorText()));
        QCOMPARE(redovi(QStringLiteral("PorezNivMP"), 1),
                 (QStringList{QStringLiteral("T21 21 60.50 10.50"), QStringLiteral("T7 7 107.00 7.00")}));
        QCOMPARE(redovi(QStringLiteral("PorezNivMP"), 2), QStringList{QStringLiteral("T21 21 20.00 3.47")});

        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        // Wholesale amounts are without VAT, so the tax goes on top: 100.05 x 0.21 = 21.0105,
        // shown as 21.01. The retail view takes it out of the amount instead.
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 5, 1, {}, {}, QStringLiteral("100.05"), QStringLiteral("T21"), 21}));
        QVERIFY(goods::frmPopis::KreirajPorezNivVP(&f->con()));
        QCOMPARE(redovi(QStringLiteral("PorezNivVP"), 1), QStringList{QStringLiteral("T21 21 100.05 21.01")});

        // Counts: a line's value is quantity x price to the cent.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("02"), QDate(2024, 6, 10)));
        // 3 x 3.335 = 10.005 is a tie that goes to 10.00, and with the second line the base is
        // 20.00. As retail this holds 3.47 of tax; the wholesale view adds 4.20 to the same base.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 3, QStringLiteral("3.335"), {}, {}, QStringLiteral("T21"), 21}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 6, 1, QStringLiteral("10"), {}, {}, QStringLiteral("T21"), 21}));
        QVERIFY(goods::frmPopis::KreirajPorezPopisMP(&f->con()));
        QVERIFY(goods::frmPopis::KreirajPorezPopisVP(&f->con()));
        QCOMPARE(redovi(QStringLiteral("PorezPopisMP"), 1), QStringList{QStringLiteral("T21 21 20.00 3.47")});
        QCOMPARE(redovi(QStringLiteral("PorezPopisMPRek"), 1), redovi(QStringLiteral("PorezPopisMP"), 1));
        QCOMPARE(redovi(QStringLiteral("PorezPopisVP"), 1), QStringList{QStringLiteral("T21 21 20.00 4.20")});
        // Made when missing: a view that stands is kept.
        QVERIFY(db::napraviPoreskiPogled(f->con(), QStringLiteral("PorezPopisVP")));
        // A name that is not one of the known views gives false and does not pass silently.
        QVERIFY(!db::napraviPoreskiPogled(f->con(), QStringLiteral("Nepoznat")));
    }

    void amountsAndNamesUpkeep_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("tipCene");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<double>("kKolicina");
        // The line counts 3 pieces at the selling price 12 and the purchase price 8. Price type 0
        // gives 3 x 12 = 36.00.
        QTest::newRow("selling-price location") << 124 << 0 << "36.00" << 2.0;
        // Price type 1 values the same line at its purchase price, 3 x 8 = 24.00.
        QTest::newRow("purchase-price location") << 124 << 1 << "24.00" << 2.0;
        // An opening count has no books before it, so its book quantity is set to 0 while the
        // amount is worked out as usual.
        QTest::newRow("opening count") << 120 << 0 << "36.00" << 0.0;
    }
    void amountsAndNamesUpkeep()
    {
        QFETCH(int, promena);
        QFETCH(int, tipCene);
        QFETCH(QString, iznos);
        QFETCH(double, kKolicina);
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, promena, QStringLiteral("01"), QDate(2024, 6, 10)));
        // The stored amount 99 fits neither price, so a recalculation that did nothing would be
        // noticed.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 3, QStringLiteral("12"), {}, QStringLiteral("99"), QStringLiteral("T21"),
                                                       21, 2, QStringLiteral("8")}));
        PopisPodaci p(f->con(), vrstaPopisa(promena));
        QVERIFY(p.PreracunajIznose(1, tipCene));
        QCOMPARE(tekst(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE Broj = 1"))), iznos);
        QCOMPARE(f->skalar(QStringLiteral("SELECT KKolicina FROM Popis WHERE Broj = 1")).toDouble(), kKolicina);
        // A levelling keeps its amounts.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 5, 3, QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("6")}));
        // The amount of a levelling is a price difference, 3 x (12 - 10) = 6.00. Recalculated like
        // a count it would become 36.00, so the call must succeed and leave it alone.
        QVERIFY(PopisPodaci(f->con(), vrstaPopisa(123)).PreracunajIznose(1, tipCene));
        QCOMPARE(tekst(f->skalar(QStringLiteral("SELECT Iznos FROM Nivel WHERE Broj = 1"))), QStringLiteral("6.00"));
    }

    void namesFilledFromTheItemMaster()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 1}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 6, 1}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {3, 99, 1})); // no such item
        PopisPodaci p(f->con(), vrstaPopisa(124));
        QVERIFY(!p.imaNazive());
        // The call adds the columns and fills them for the lines already there, as the code and
        // barcode read right afterwards show. Both expected texts are 20 characters long, so the
        // columns must hold at least that many.
        QVERIFY(p.dodajNazive());
        QVERIFY(p.imaNazive());
        QCOMPARE(f->skalar(QStringLiteral("SELECT Artikal FROM Popis WHERE RedBroj = 2")).toString(),
                 QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Barkod FROM Popis WHERE RedBroj = 2")).toString(),
                 QStringLiteral("86000000000061234567"));
        // A typed name stays; a missing code is filled; a line without an item keeps empty names.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis SET Naziv = 'Moj naziv', Jm = 'x', Artikal = NULL WHERE RedBroj = 1")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis SET Naziv = NULL, Jm = NULL WHERE RedBroj = 2")));
        QVERIFY(p.DopuniNaziveStavki());
        QCOMPARE(f->skalar(QStringLiteral("SELECT Naziv FROM Popis WHERE RedBroj = 1")).toString(), QStringLiteral("Moj naziv"));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Jm FROM Popis WHERE RedBroj = 1")).toString(), QStringLiteral("x"));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Artikal FROM Popis WHERE RedBroj = 1")).toString(), QStringLiteral("A5"));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Naziv FROM Popis WHERE RedBroj = 2")).toString(), QStringLiteral("Sampon"));
        // Item 99 is in no item master, so the name stays NULL and the call still succeeds.
        QVERIFY(f->skalar(QStringLiteral("SELECT Naziv FROM Popis WHERE RedBroj = 3")).isNull());
    }

    void mergeOfTwoCounts()
    {
        // The merge is called by its procedure name below, so the routine has to be registered
        // before the first command runs.
        goods::registrujPopisSastavi();
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        // Posting key 77 makes count 3 a posted one. Count 4 is unposted but belongs to location
        // 03, so each of the two has a single reason to be refused.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 3, 124, QStringLiteral("01"), QDate(2024, 6, 10), -1, 77));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 4, 124, QStringLiteral("03"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {1, 5, 4}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {2, 6, 1}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 3, {1, 6, 9}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 4, {1, 6, 9}));
        // The order of the two parameters matters: the first count receives the lines and the
        // second is used up.
        auto sastavi = [this](int a, int b) {
            ado::Command cmd(&f->con(), QStringLiteral("dbo.PopisSastavi"), ado::CommandType::StoredProcedure);
            MojModul::ParamAdd(cmd, int(ado::DataType::Integer), a);
            MojModul::ParamAdd(cmd, int(ado::DataType::Integer), b);
            const bool ok = cmd.execute();
            // A refused merge leaves errors on the connection. They are cleared after the result
            // has been stored, so the next statement does not meet them.
            f->con().clearErrors();
            return ok;
        };
        auto linije = [this](int broj) { return f->skalar(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ?"), {broj}).toInt(); };
        // A posted count, or another location: refused, nothing changes.
        QVERIFY(!sastavi(1, 3));
        QVERIFY(!sastavi(4, 1));
        // A count merged with itself must be refused too, since the merge removes the second count
        // and would take the first with it.
        QVERIFY(!sastavi(1, 1));
        QCOMPARE(linije(1), 1);
        QCOMPARE(linije(3), 1);
        QCOMPARE(linije(4), 1);
        QVERIFY(sastavi(1, 2));
        // Lines are moved and not summed: one of its own and two from count 2 make three, although
        // item 5 now stands on two of them with 2 + 4 = 6 pieces.
        QCOMPARE(linije(1), 3);
        QCOMPARE(linije(2), 0);
        QCOMPARE(f->skalar(QStringLiteral("SELECT COUNT(*) FROM Popis0 WHERE Broj = 2")).toInt(), 0);
        QCOMPARE(f->skalar(QStringLiteral("SELECT SUM(Kolicina) FROM Popis WHERE Broj = 1 AND Sifra = 5")).toDouble(), 6.0);
        QCOMPARE(f->skalar(QStringLiteral("SELECT MAX(RedBroj) FROM Popis WHERE Broj = 1")).toInt(), 3);
    }

    void quickEntryAddsOrSums()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {12, 5, 5, QStringLiteral("12"), QStringLiteral("7")}));
        PopisPodaci p(f->con(), vrstaPopisa(124));
        // Builds an entry with its purchase and selling price and copies the purchase price into
        // nabCena as well. The third argument of brziUnos then decides which of the two prices the
        // line takes.
        auto unos = [](int sifra, double q, const char* nab, const char* prod) {
            PopisPodaci::BrziUnos u;
            u.sifra = sifra;
            u.kolicina = q;
            u.nabavna = *Money::parse(QLatin1String(nab));
            u.prodajna = *Money::parse(QLatin1String(prod));
            u.nabCena = u.nabavna;
            return u;
        };
        QVERIFY(p.brziUnos(1, unos(5, 3, "9", "13.5"), 0));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND RedBroj = 12")).toDouble(), 8.0);
        QCOMPARE(tekst(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE RedBroj = 12"))), QStringLiteral("108.00"));
        QCOMPARE(tekst(f->skalar(QStringLiteral("SELECT KCena FROM Popis WHERE RedBroj = 12"))), QStringLiteral("7.00"));
        // A new item goes after the highest line number, 12 + 1 = 13. Price type 1 takes the
        // purchase price, so the amount is 2 x 4.125 = 8.25.
        QVERIFY(p.brziUnos(1, unos(6, 2, "4.125", "6"), 1));
        QCOMPARE(f->skalar(QStringLiteral("SELECT RedBroj FROM Popis WHERE Broj = 1 AND Sifra = 6")).toInt(), 13);
        // The price is compared as Money because tekst() would round 4.125 to 4.12 and hide a lost
        // third decimal.
        QCOMPARE(MojModul::NzIznos(f->skalar(QStringLiteral("SELECT KCena FROM Popis WHERE Sifra = 6"))),
                 *Money::parse(QStringLiteral("4.125")));
        QCOMPARE(tekst(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE Sifra = 6"))), QStringLiteral("8.25"));
        // A quantity of 0 is not added but sets the line to zero, 8 becoming 0 along with the
        // amount. This is the way to cancel an entry without deleting the line.
        QVERIFY(p.brziUnos(1, unos(5, 0, "9", "13.5"), 0));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE RedBroj = 12")).toDouble(), 0.0);
        QCOMPARE(tekst(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE RedBroj = 12"))), QStringLiteral("0.00"));
        // One line per article, whatever the entry.
        QCOMPARE(p.redArtikla(1, 5, 0), std::optional<int>(12));
        QCOMPARE(p.redArtikla(1, 5, 12), std::nullopt);
    }

    void deletingAHeaderTakesItsLines()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        // The second count has the same item and line number, so a delete that did not filter by
        // the document would empty both tables. One header and one line must be left.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {1, 5, 2}));
        QVERIFY(PopisPodaci(f->con(), vrstaPopisa(124)).obrisiDokument(1));
        QCOMPARE(f->skalar(QStringLiteral("SELECT COUNT(*) FROM Popis")).toInt(), 1);
        QCOMPARE(f->skalar(QStringLiteral("SELECT COUNT(*) FROM Popis0")).toInt(), 1);
    }
};

VRK_TEST_MAIN(TstPopis)
#include "tst_popis.moc"
