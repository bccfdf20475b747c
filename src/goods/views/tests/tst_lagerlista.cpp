// The lager list's query on both databases: stock levels, locations and
// their groups, merged lists and totals, the price with VAT, typed values,
// the list as of a date in a work table private to the connection, and the
// category views made again when missing.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/ExistenceTests.h"
#include "db/PoglediKategorija.h"
#include "db/SchemaUpgrade.h"
#include "db/Vrednosti.h"
#include "goods/GoodsServices.h"
#include "goods/views/LagerLista.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>
#include <QtCore/QRegularExpression>

using namespace vrk;
using goods::LagerLista;
using goods::LagerOpcije;
using goods::LagerRezultat;

class TstLagerLista : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    int m_protokol = 100;

    bool stanje(const QString& objekat, int sifra, double zalihe, double cena, double nabCena = 0)
    {
        // The purchase value its quantity holds at its purchase price, as
        // the lines the test writes for it leave it.
        return f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena, NabCena, MPCena, "
                                               "NabavnaVrednost) VALUES (?, ?, ?, 0, ?, ?, 0, ?)"),
                                {objekat, sifra, zalihe, cena, nabCena, zalihe * nabCena});
    }
    bool red(const QString& objekat, int dan, int sifra, double ulaz, double izlaz, double cena, double nabCena)
    {
        const int p = ++m_protokol;
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                               "VALUES (?, ?, ?, ?, ?, ?, '000001')"),
                                {p, p, ulaz != 0 ? 125 : 225, objekat, QDate(2024, 3, 1).addDays(dan),
                                 QStringLiteral("D-%1").arg(p)})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                  "VALUES (?, 1, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
                                   {p, objekat, sifra, ulaz, izlaz, cena, cena, nabCena});
    }
    // A levelling of the location's whole quantity of the item on the day,
    // from the old price to the new: its value change alone.
    bool nivelacija(const QString& objekat, int dan, int sifra, double kolicina, double stara, double nova)
    {
        const int p = ++m_protokol;
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                               "VALUES (?, ?, 123, ?, ?, ?, '0000')"),
                                {p, p, objekat, QDate(2024, 3, 1).addDays(dan), QStringLiteral("N-%1").arg(p)})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "IznosUlaz, IznosIzlaz, Cena, ProdCena, PlanCena) "
                                                  "VALUES (?, 1, ?, ?, 0, 0, ?, 0, ?, ?, ?)"),
                                   {p, objekat, sifra, kolicina * (nova - stara), nova, nova, stara});
    }
    static QStringList redovi(ado::Recordset& rs, const QStringList& polja)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (const QString& p : polja) {
                const QVariant v = rs.value(p);
                r << (v.isNull() ? QStringLiteral("-") : QString::number(MojModul::NzBroj(v), 'f', 3).remove(QRegularExpression("\\.?0+$")));
                if (p == QLatin1String("Objekat") || p == QLatin1String("Artikal"))
                    r.last() = v.isNull() ? QStringLiteral("-") : v.toString();
            }
            out << r.join(u'|');
        }
        return out;
    }
    LagerLista lista(ado::Connection& c)
    {
        LagerLista l(c);
        l.postaviObjekte({QStringLiteral("01"), QStringLiteral("905"), QStringLiteral("940")}, {QStringLiteral("02")});
        return l;
    }
    static LagerOpcije za(const QString& objekat, int indeks = -1)
    {
        LagerOpcije o;
        o.objekat = objekat;
        o.indeksObjekta = indeks;
        return o;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        m_protokol = 100;
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 5, 'Grupa pet')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 12, 'Kat dvanaest')"),
                           QStringLiteral("UPDATE Artikli SET Grupa = 5, Kategorija = 12")}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    }
    void cleanup() { f.reset(); }

    // The stock levels: exactly 0 lists only stock rows of 0; "every item"
    // over all locations lists items without a stock row too.
    void stockLevels()
    {
        QVERIFY(stanje("01", 1, 5, 10) && stanje("01", 2, 0, 10));
        LagerLista l = lista(f->con());
        LagerRezultat r;
        LagerOpcije o = za("01");
        o.NivoZaliha = 1;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Objekat", "Zalihe"}), QStringList{"2|01|0"});
        o = za("S", 0);
        o.NivoZaliha = 3;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Objekat", "Zalihe"}), (QStringList{"1|01|5", "2|01|0", "3|-|-"}));
        o.NivoZaliha = 0;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal"}), QStringList{"1"});
        // Critical stock: at or below the item's minimum.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET MinZalihe = 5 WHERE Sifra = 1")}));
        o.NivoZaliha = 2;
        QVERIFY(l.Selektuj(o, r));
        // An item without a minimum is never critical.
        QCOMPARE(redovi(*r.rs, {"Artikal", "Objekat"}), QStringList{"1|01"});
    }

    // Locations: the warehouses' group keeps one condition beside the item
    // conditions, a comma list is bound code by code, an unknown code lists
    // nothing; a typed apostrophe is a value.
    void locations()
    {
        QVERIFY(stanje("01", 1, 5, 10) && stanje("905", 1, 2, 10) && stanje("02", 1, 7, 10) && stanje("940", 2, 1, 1));
        LagerLista l = lista(f->con());
        LagerRezultat r;
        LagerOpcije o = za("VP", 1);
        o.odArtikla = QStringLiteral("1");
        o.doArtikla = QStringLiteral("1");
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Objekat"}), (QStringList{"1|01", "1|905"}));
        o = za("01,02");
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Objekat"}), (QStringList{"1|01", "1|02"}));
        o = za("MP", 2);
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Objekat"}), QStringList{"02"});
        o = za("1' OR '1'='1");
        QVERIFY(l.Selektuj(o, r));
        QVERIFY(r.rs->eof());

        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Dobavljac = 'O''B' WHERE Sifra = 2")}));
        o = za("S", 0);
        o.dobavljac = QStringLiteral("O'B");
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Objekat"}), QStringList{"2|940"});
        QCOMPARE(LagerLista::TipObjekta(f->con(), QStringLiteral("02")), 3);
        QCOMPARE(LagerLista::TipObjekta(f->con(), QStringLiteral("999")), 0);
    }

    // Merged over the locations: plain average prices, summed quantities
    // and values; the totals count stock rows.
    void mergedAndTotals()
    {
        QVERIFY(stanje("01", 1, 1, 10) && stanje("905", 1, 99, 20));
        LagerLista l = lista(f->con());
        LagerRezultat r;
        LagerOpcije o = za("VP", 1);
        o.Zbirno = true;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Cena", "Zalihe", "Iznos"}), QStringList{"1|15|100|1990"});
        QVERIFY(r.imaZbir);
        QCOMPARE(r.iznos, Money::fromInt(1990));

        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa) VALUES (4, '4', 'Cetiri', 0, 'P1')"),
                           QStringLiteral("UPDATE Artikli SET Grupa = 5, Kategorija = 12"),
                           QStringLiteral("DELETE FROM Stanje")}));
        for (int s : {1, 2, 4})
            QVERIFY(stanje("01", s, 1, 1) && stanje("905", s, 2, 1));
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(r.rs->recordCount(), 3);
        QCOMPARE(r.broj, 6);

        // Summaries by group and by category.
        o.LagerGrupe = true;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Zalihe"}), QStringList{"5|9"});
        r.rs->moveFirst();
        QCOMPARE(r.rs->value(QStringLiteral("NazivArtikla")).toString(), QStringLiteral("Grupa pet"));
        o.LagerGrupe = false;
        o.LagerKategorije = true;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Kategorija", "Zalihe"}), QStringList{"12|5|9"});
        r.rs->moveFirst();
        QCOMPARE(r.rs->value(QStringLiteral("Zbirno")).toString(), QStringLiteral("D"));
    }

    // The purchase price is the one the stock stands at (its purchase value
    // over its quantity), not the last one paid; a location kept at
    // purchase prices is valued at its purchase value, its stock price
    // being the selling price its invoices propose.  With either price
    // chosen the totals are each location's stock value to the cent.
    void valuesAsTheStockHoldsThem()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Magacin po nabavnim', 2, 1, 0)")}));
        // 01 (selling prices): 3 at 10,00, bought at 6,00 and 7,00 (the last).
        QVERIFY(stanje("01", 1, 3, 10, 7));
        // 03 (purchase prices): 2 bought at 2,80 and 1 at 3,10, sold at 3,50.
        QVERIFY(stanje("03", 1, 3, 3.5, 3.1));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET NabavnaVrednost = 20, Vrednost = 30 WHERE Objekat = '01'"),
                           QStringLiteral("UPDATE Stanje SET NabavnaVrednost = 8.7, Vrednost = 8.7 WHERE Objekat = '03'")}));
        // The lines that leave them so; 03's lines move at purchase prices.
        QVERIFY(red("01", 0, 1, 2, 0, 10, 6.5) && red("01", 1, 1, 1, 0, 10, 7));
        QVERIFY(red("03", 0, 1, 2, 0, 2.8, 2.8) && red("03", 1, 1, 1, 0, 3.1, 3.1));
        LagerLista l = lista(f->con());
        const struct
        {
            const char* ime;
            QString objekat;
            int indeks;
            bool nabavna, prodajna;
            QStringList redovi;
            Money iznos, iznosNab;
        } slucajevi[] = {
            {"selling prices, both", "01", -1, true, true, {"1|01|6.667|10|30"}, Money::fromInt(30), Money::fromInt(20)},
            {"purchase prices, both", "03", -1, true, true, {"1|03|2.9|3.5|8.7"}, Money::fromDouble(8.7),
             Money::fromDouble(8.7)},
            {"purchase prices, purchase only", "03", -1, true, false, {"1|03|2.9|-|8.7"}, Money(), Money::fromDouble(8.7)},
            {"purchase prices, selling only", "03", -1, false, true, {"1|03|-|3.5|8.7"}, Money::fromDouble(8.7), Money()},
            {"the warehouses", "VP", 1, true, true, {"1|01|6.667|10|30", "1|03|2.9|3.5|8.7"}, Money::fromDouble(38.7),
             Money::fromDouble(28.7)},
        };
        for (const auto& c : slucajevi) {
            LagerOpcije o = za(c.objekat, c.indeks);
            if (c.indeks == 1)
                l.postaviObjekte({QStringLiteral("01"), QStringLiteral("03")}, {QStringLiteral("02")});
            o.kolone[goods::KolNabCena] = c.nabavna;
            o.kolone[goods::KolCena] = c.prodajna;
            LagerRezultat r;
            QVERIFY2(l.Selektuj(o, r), c.ime);
            QStringList polja{"Artikal", "Objekat", "NabCena", "Cena", "Iznos"};
            // A column the list does not carry reads as "-".
            QStringList dobijeno;
            for (r.rs->moveFirst(); !r.rs->eof(); r.rs->moveNext()) {
                QStringList x;
                for (const QString& p : polja) {
                    if ((p == QLatin1String("NabCena") && !c.nabavna) || (p == QLatin1String("Cena") && !c.prodajna)) {
                        x << QStringLiteral("-");
                        continue;
                    }
                    const QVariant v = r.rs->value(p);
                    x << (p == QLatin1String("Artikal") || p == QLatin1String("Objekat")
                              ? v.toString()
                              : QString::number(MojModul::NzBroj(v), 'f', 3).remove(QRegularExpression("\\.?0+$")));
                }
                dobijeno << x.join(u'|');
            }
            QCOMPARE(dobijeno, c.redovi);
            QVERIFY2(r.imaZbir, c.ime);
            QCOMPARE(r.iznos, c.iznos);
            QCOMPARE(r.iznosNab, c.iznosNab);
        }
    }

    // A shop's stock price is its price with VAT; a warehouse's is raised
    // by the tariff and rounded to 3 decimals.
    void priceWithVat()
    {
        QVERIFY(stanje("01", 1, 1, 10.0037) && stanje("02", 1, 1, 12.1));
        LagerLista l = lista(f->con());
        LagerRezultat r;
        LagerOpcije o = za("01");
        o.kolone[goods::KolCenaPDV] = true;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(MojModul::NzBroj(r.rs->value(QStringLiteral("CenaPDV"))), 12.104);
        o = za("02");
        o.kolone[goods::KolCenaPDV] = true;
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(MojModul::NzBroj(r.rs->value(QStringLiteral("CenaPDV"))), 12.1);
    }

    // As of a date: rows chosen by today's stock take the ledger's values
    // of that day; an item without movements gets 0; a date change drops
    // the work table.
    void asOfDate()
    {
        QVERIFY(red("01", 1, 1, 10, 0, 3, 2) && red("01", 9, 1, 0, 4, 3, 2));
        QVERIFY(stanje("01", 1, 6, 3, 2) && stanje("01", 2, 5, 7));
        LagerLista l = lista(f->con());
        LagerRezultat r;
        LagerOpcije o = za("01");
        o.Dan = true;
        o.datum = QDate(2024, 3, 5);
        o.kolone[goods::KolNabCena] = true;
        QVERIFY2(l.Selektuj(o, r), qPrintable(f->con().lastErrorText()));
        QCOMPARE(l.RadnaTabela(), QStringLiteral("Lager010503"));
        QCOMPARE(redovi(*r.rs, {"Artikal", "Ulaz", "Izlaz", "Zalihe", "Cena", "NabCena", "Iznos"}),
                 (QStringList{"1|10|0|10|3|2|30", "2|0|0|0|0|0|0"}));
        QCOMPARE(r.broj, 2);
        QCOMPARE(r.iznos, Money::fromInt(30));
        QCOMPARE(r.iznosNab, Money::fromInt(20));

        // Stock on the day, none today: not listed.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET Zalihe = 0 WHERE Sifra = 1")}));
        QVERIFY(l.Selektuj(o, r));
        QCOMPARE(redovi(*r.rs, {"Artikal"}), QStringList{"2"});

        l.odbaciRadnuTabelu();
        QSqlQuery q;
        QVERIFY(!f->con().select(q, QStringLiteral("SELECT COUNT(*) FROM \"Lager010503\"")));
        f->con().clearErrors();
    }

    // A list longer than one write of the day's values: every row takes its
    // own item's values, those without lines zeros.
    void asOfDateManyRows()
    {
        {
            ado::Transaction t(f->con());
            for (int s = 10; s < 460; ++s) {
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                        "NabCena, FakCena) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                                         {s, QStringLiteral("A%1").arg(s), QStringLiteral("Artikal %1").arg(s)}));
                // Every item has stock today; those without lines by the
                // day got theirs after it.  Those with lines are levelled
                // to 1 after the day: the day's price is not today's.
                if (s % 3 != 0) {
                    QVERIFY(stanje("01", s, s, 1, 1));
                    QVERIFY(red("01", 1, s, s, 0, s % 7 + 1, 1));
                    QVERIFY(s % 7 == 0 || nivelacija("01", 9, s, s, s % 7 + 1, 1));
                } else {
                    QVERIFY(stanje("01", s, 1, 1, 1));
                    QVERIFY(red("01", 9, s, 1, 0, 1, 1));
                }
            }
            QVERIFY(t.commit());
        }
        LagerLista l = lista(f->con());
        LagerRezultat r;
        LagerOpcije o = za("01");
        o.Dan = true;
        o.datum = QDate(2024, 3, 5);
        QVERIFY2(l.Selektuj(o, r), qPrintable(f->con().lastErrorText()));
        QCOMPARE(r.rs->recordCount(), 450);
        int provereno = 0;
        for (r.rs->moveFirst(); !r.rs->eof(); r.rs->moveNext()) {
            const int s = r.rs->value(QStringLiteral("Artikal")).toString().mid(1).toInt();
            const bool ima = s % 3 != 0;
            QCOMPARE(MojModul::NzBroj(r.rs->value(QStringLiteral("Zalihe"))), ima ? double(s) : 0.0);
            QCOMPARE(MojModul::NzBroj(r.rs->value(QStringLiteral("Ulaz"))), ima ? double(s) : 0.0);
            QCOMPARE(MojModul::NzBroj(r.rs->value(QStringLiteral("Cena"))), ima ? double(s % 7 + 1) : 0.0);
            QCOMPARE(MojModul::NzBroj(r.rs->value(QStringLiteral("Iznos"))), ima ? double(s * (s % 7 + 1)) : 0.0);
            ++provereno;
        }
        QCOMPARE(provereno, 450);
    }

    // Two connections that build the same work table each keep their own rows.
    void workTablePerConnection()
    {
        QVERIFY(stanje("01", 1, 6, 3) && stanje("01", 2, 0, 7));
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        LagerLista a = lista(f->con());
        LagerLista b = lista(druga);
        LagerRezultat ra, rb;
        LagerOpcije o = za("01");
        o.Dan = true;
        o.datum = QDate(2024, 12, 31);
        QVERIFY(a.Selektuj(o, ra));
        o.NivoZaliha = 3;
        QVERIFY(b.Selektuj(o, rb));
        QCOMPARE(a.RadnaTabela(), b.RadnaTabela());
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(a.RadnaTabela())) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        q.finish();
        QSqlQuery q2;
        QVERIFY(druga.select(q2, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(b.RadnaTabela())) && q2.next());
        QCOMPARE(q2.value(0).toInt(), 2);
        q2.finish();
        b.odbaciRadnuTabelu();
        druga.close();
        // Two lists of one connection (two windows) with one name: the later replaces it.
        LagerLista c = lista(f->con());
        LagerRezultat rc;
        QVERIFY(c.Selektuj(o, rc));
        QCOMPARE(rc.rs->recordCount(), 2);
        QCOMPARE(ra.rs->recordCount(), 1);
        QCOMPARE(LagerLista::imeRadneTabele(QStringLiteral("001"), QDate(2024, 12, 31)), QStringLiteral("Lager0013112"));
        QCOMPARE(LagerLista::imeRadneTabele(QStringLiteral("001,002"), QDate(2024, 12, 31)), QStringLiteral("Lager0010023112"));
    }

    // A new book has the views; an older one gets them by its upgrade, or
    // else by the first list that misses them.  A flat category table of an
    // older book gets none and does not fail the upgrade.
    void missingViews()
    {
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("Kateg2"), db::RelationKind::View));
        QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW Kateg2"), QStringLiteral("DROP VIEW Kateg4")}));
        for (const db::UpgradeStep& k : goods::goodsUpgradeSteps()) {
            QString zasto;
            QVERIFY2(k.run(f->con(), zasto), qPrintable(k.name + zasto));
        }
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("Kateg4"), db::RelationKind::View));
        QVERIFY(stanje("01", 1, 6, 3));
        QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW Kateg2"), QStringLiteral("DROP VIEW Kateg4")}));
        LagerLista l = lista(f->con());
        LagerRezultat r;
        QVERIFY2(l.Selektuj(za("01"), r), qPrintable(f->con().lastErrorText()));
        QCOMPARE(r.rs->value(QStringLiteral("KategorijaIme")).toString(), QStringLiteral("Kat dvanaest"));

        QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW Kateg2"), QStringLiteral("DROP VIEW Kateg4"),
                           QStringLiteral("DROP TABLE Kategorije"),
                           QStringLiteral("CREATE TABLE Kategorije (Kategorija INTEGER, Ime VARCHAR(50))")}));
        QVERIFY(db::napraviPogledeKategorija(f->con()));
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("Kateg2"), db::RelationKind::View));
    }
};

VRK_TEST_MAIN(TstLagerLista)
#include "tst_lagerlista.moc"
