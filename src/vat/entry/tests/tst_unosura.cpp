// The rules of one received invoice without a window: the amounts and VAT
// by book kind and rate, and the tables of the cost splits on both
// databases (their layout, the writing of a split, the upgrades).
#include "testsupport/TestMain.h"
#include "db/PdvDokumenta.h"
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"
#include "vat/entry/ObracunUra.h"
#include "vat/entry/UraSpecifikacija.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using vat::ObracunUra;
using vat::UraIznosi;
namespace spec = vat::UraSpecifikacija;

namespace {

Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}
QString s(Money x)
{
    return x.toString(2);
}

} // namespace

class TstUnosUra : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    ado::Connection& con() { return m_db->connection(); }

    QStringList redovi(const QString& sql)
    {
        QStringList l;
        QSqlQuery q;
        if (!con().select(q, sql))
            return {QStringLiteral("<greška> ") + con().lastErrorText()};
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                r << (v.isNull() ? QStringLiteral("<null>")
                      : q.record().fieldName(i).compare(QLatin1String("Iznos"), Qt::CaseInsensitive) == 0
                          ? MojModul::NzIznos(v).toString(2)
                          : v.toString());
            }
            l << r.join(QLatin1Char('|'));
        }
        return l;
    }
    // The database of the row's dialect, with the template's tables.
#define OTVORI_BAZU()                                           \
    QFETCH(int, dialect);                                       \
    m_db = test::TestDatabase::createWorking(dialect);          \
    VRK_REQUIRE_DB(m_db)

    int racun()
    {
        if (!con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Konto, IznosRn) "
                                          "VALUES (1, 1, '2025-03-15', '*', 100)")))
            return 0;
        QSqlQuery q;
        // a failed query answers 0, which the test's comparison shows
        (void)con().select(q, QStringLiteral("SELECT MAX(Record) FROM ura"));
        return q.next() ? q.value(0).toInt() : 0;
    }
    std::unique_ptr<ado::Recordset> stavke(int broj)
    {
        auto rs = std::make_unique<ado::Recordset>();
        if (!rs->open(QStringLiteral("SELECT * FROM ura_1 WHERE Broj = ?"), con(), ado::CursorType::Static,
                      ado::LockType::BatchOptimistic, {broj}))
            return nullptr;
        return rs;
    }
    static void dodaj(ado::Recordset& rs, const char* iznos, const char* konto, const char* objekat,
                      const QVariant& opis = QVariant())
    {
        rs.addNew();
        rs.setValue(QStringLiteral("Iznos"), QVariant::fromValue(m(iznos)));
        rs.setValue(QStringLiteral("Konto"), QLatin1String(konto));
        rs.setValue(QStringLiteral("Objekat"), QLatin1String(objekat));
        if (opis.isValid())
            rs.setValue(QStringLiteral("Opis"), opis);
        // the lines are checked by the totals the test compares
        (void)rs.update();
    }

private slots:
    // ---- amounts --------------------------------------------------------------------

    void iznosPoVrstiKnjige_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("ocekivano");  // Osnovica|PorUku|PorOdbi|PorNeOdbi|OsnovicaOS|PdvOS
        QTest::newRow("1, 121.00") << 1 << "121" << "100.00|21.00|21.00|0.00|100.00|21.00";
        QTest::newRow("1, 100.00") << 1 << "100" << "82.64|17.36|17.36|0.00|82.64|17.36";
        QTest::newRow("4 uvoz") << 4 << "1000" << "1000.00|210.00|210.00|0.00|1000.00|210.00";
        QTest::newRow("6 inostrani") << 6 << "1000" << "1000.00|210.00|210.00|0.00|1000.00|210.00";
        QTest::newRow("5 poljoprivrednici") << 5 << "1000" << "1000.00|80.00|80.00|0.00|1000.00|80.00";
        QTest::newRow("7 markice") << 7 << "1000" << "1000.00|0.00|0.00|0.00|1000.00|0.00";
    }
    void iznosPoVrstiKnjige()
    {
        QFETCH(int, tip);
        QFETCH(QString, iznos);
        QFETCH(QString, ocekivano);
        ObracunUra o(tip, true, true);
        o.postaviStope(Money::fromInt(21), Money::fromInt(7), Money::fromInt(15));
        UraIznosi r;
        o.IznosRn(r, *Money::parse(iznos));
        QCOMPARE(QStringList({s(r.Osnovica), s(r.PorUku), s(r.PorOdbi), s(r.PorNeOdbi), s(r.OsnovicaOS), s(r.PdvOS)})
                     .join(QLatin1Char('|')),
                 ocekivano);
    }

    // The VAT proposed from a typed base, from a rate's base and from a
    // gross amount is the exact product or quotient rounded once, half to
    // even; a product taken in binary lies off the tie (1.05 x 0.1 is
    // 0.10500000000000001) and would give the other cent.
    void predlogPdvPolaCenta_data()
    {
        QTest::addColumn<QString>("stopa");
        QTest::addColumn<QString>("osnovica");
        QTest::addColumn<QString>("pdv");
        QTest::newRow("1.05 at 10 %") << "10" << "1.05" << "0.10";
        QTest::newRow("1.05 at 20 %") << "20" << "1.05" << "0.21";
        QTest::newRow("0.15 at 10 %") << "10" << "0.15" << "0.02";
        QTest::newRow("0.25 at 10 %") << "10" << "0.25" << "0.02";
        QTest::newRow("0.35 at 10 %") << "10" << "0.35" << "0.04";
        QTest::newRow("2.50 at 21 %") << "21" << "2.50" << "0.52";
        QTest::newRow("0.50 at 7 %") << "7" << "0.50" << "0.04";
        QTest::newRow("1.50 at 7 %") << "7" << "1.50" << "0.10";
        QTest::newRow("10.10 at 15 %") << "15" << "10.10" << "1.52";
        QTest::newRow("credit -1.05 at 10 %") << "10" << "-1.05" << "-0.10";
    }
    void predlogPdvPolaCenta()
    {
        QFETCH(QString, stopa);
        QFETCH(QString, osnovica);
        QFETCH(QString, pdv);
        const Money st = *Money::parse(stopa), b = *Money::parse(osnovica);
        ObracunUra o(1, false, false);
        o.postaviStope(st, Money(), Money());
        UraIznosi r;
        o.Osnovica(r, b);
        QCOMPARE(s(r.PorUku), pdv);
        ObracunUra po(1, true, true);
        po.postaviStope(st, Money::fromInt(7), Money::fromInt(15));
        UraIznosi rs;
        po.OsnovicaStope(rs, 0, b);
        QCOMPARE(s(rs.PdvOS), pdv);
        // Import: the VAT of the typed amount as its base.
        ObracunUra uvoz(4, false, false);
        uvoz.postaviStope(st, Money(), Money());
        UraIznosi ru;
        uvoz.IznosRn(ru, b);
        QCOMPARE(s(ru.PorUku), pdv);
    }

    // The VAT contained in a typed gross amount is the exact quotient rounded
    // once, and the base the rest of the amount: at 20 % the quotient of 0.21
    // is the tie 0.035, which a binary product puts below it.
    void pdvUBrutu_data()
    {
        QTest::addColumn<QString>("stopa");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("ocekivano");  // Osnovica|PorUku
        QTest::newRow("tie at 20 %") << "20" << "0.21" << "0.17|0.04";
        QTest::newRow("0.57 at 20 %") << "20" << "0.57" << "0.47|0.10";
        QTest::newRow("121.00 at 21 %") << "21" << "121.00" << "100.00|21.00";
        QTest::newRow("1.07 at 7 %") << "7" << "1.07" << "1.00|0.07";
        QTest::newRow("credit -0.21 at 20 %") << "20" << "-0.21" << "-0.17|-0.04";
    }
    void pdvUBrutu()
    {
        QFETCH(QString, stopa);
        QFETCH(QString, bruto);
        QFETCH(QString, ocekivano);
        ObracunUra o(1, false, false);
        o.postaviStope(*Money::parse(stopa), Money(), Money());
        UraIznosi r;
        o.IznosRn(r, *Money::parse(bruto));
        QCOMPARE(s(r.Osnovica) + u'|' + s(r.PorUku), ocekivano);
    }

    void rucnaIspravkaIUdeoNeodbivog()
    {
        ObracunUra o(1, true, false);
        o.postaviStope(Money::fromInt(21), Money::fromInt(7), Money());
        UraIznosi r;
        o.IznosRn(r, m("121"));
        // A hand correction survives the same total typed again.
        o.PorUku(r, m("20"));
        o.IznosRn(r, m("121"));
        QCOMPARE(s(r.PorUku), QStringLiteral("20.00"));
        QCOMPARE(s(r.PorOdbi), QStringLiteral("20.00"));
        // Before 2006 (no layout flags) the 15 % rate stays as given.
        ObracunUra staro(1, false, false);
        staro.postaviStope(Money::fromInt(21), Money(), Money());
        QCOMPARE(s(staro.stopa3()), QStringLiteral("0.00"));
        ObracunUra nova(1, true, true);
        nova.postaviStope(Money::fromInt(21), Money(), Money());
        QCOMPARE(s(nova.stopa3()), QStringLiteral("15.00"));

        ObracunUra k3(3, true, false);
        k3.postaviStope(Money::fromInt(21), Money::fromInt(7), Money());
        k3.cProcStopa0 = Money::fromInt(40);
        UraIznosi r3;
        k3.PdvStope(r3, 0, m("21"));
        QCOMPARE(s(r3.PorUku), QStringLiteral("21.00"));
        QCOMPARE(s(r3.PorNeOdbi), QStringLiteral("8.40"));
        QCOMPARE(s(r3.PorOdbi), QStringLiteral("12.60"));
        // The deductible part typed gives the rest as non-deductible, and back.
        k3.PorOdbi(r3, m("15"));
        QCOMPARE(s(r3.PorNeOdbi), QStringLiteral("6.00"));
        r3.IznosRn = m("121");
        k3.PorNeOdbi(r3, m("1"));
        QCOMPARE(s(r3.PorOdbi), QStringLiteral("20.00"));
    }

    void crvenUkupanPdv()
    {
        ObracunUra o(1, true, true);
        o.postaviStope(Money::fromInt(21), Money::fromInt(7), Money::fromInt(15));
        UraIznosi r;
        o.IznosRn(r, m("121"));
        QVERIFY(!o.PorUku(r, m("22.00")));
        QVERIFY(o.PorUku(r, m("22.01")));
        QVERIFY(!o.PorUku(r, m("5")));
        // Kinds 4 to 6 expect the VAT typed: never red.
        ObracunUra uvoz(4, true, true);
        uvoz.postaviStope(Money::fromInt(21), Money::fromInt(7), Money::fromInt(15));
        QVERIFY(!uvoz.PorUku(r, m("5000")));
        // Before 2006 the VAT of the base is expected.
        ObracunUra staro(1, false, false);
        staro.postaviStope(Money::fromInt(21), Money(), Money());
        UraIznosi r2;
        staro.Osnovica(r2, m("100"));
        QCOMPARE(s(r2.PorUku), QStringLiteral("21.00"));
        QVERIFY(!staro.PorUku(r2, m("22")));
        QVERIFY(staro.PorUku(r2, m("22.01")));
        // A total equal to its base carries no VAT.
        r2.IznosRn = m("100");
        staro.Osnovica(r2, m("100"));
        QCOMPARE(s(r2.PorUku) + s(r2.PorOdbi) + s(r2.PorNeOdbi), QStringLiteral("0.000.000.00"));
    }

    void stopePoOsnovici()
    {
        ObracunUra o(1, true, true);
        o.postaviStope(Money::fromInt(21), Money::fromInt(7), Money::fromInt(15));
        UraIznosi r;
        o.IznosRn(r, m("121"));
        o.OsnovicaStope(r, 1, m("100"));
        QCOMPARE(s(r.PdvNS), QStringLiteral("7.00"));
        QCOMPARE(s(r.PorUku), QStringLiteral("21.00"));
        o.PdvStope(r, 1, m("7"));
        QCOMPARE(s(r.PorUku), QStringLiteral("28.00"));
        o.OsnovicaStope(r, 2, m("200"));
        QCOMPARE(s(r.PdvSS), QStringLiteral("30.00"));
        o.PdvStope(r, 2, m("30"));
        QCOMPARE(s(r.PorUku), QStringLiteral("58.00"));
        // Emptying a rate's VAT zeroes it and leaves the total as it was.
        o.PdvStope(r, 0, std::nullopt);
        QCOMPARE(s(r.PdvOS), QStringLiteral("0.00"));
        QCOMPARE(s(r.PorUku), QStringLiteral("58.00"));
        QCOMPARE(s(ObracunUra::Round2(0.125)), QStringLiteral("0.12"));
        QCOMPARE(s(ObracunUra::Round2(0.135)), QStringLiteral("0.14"));

        // A total of 100.00 gives 82.64 and 17.36; the base left as it was
        // keeps that VAT (21 % of 82.64 would be 17.35), so the rates still
        // add up to the total input VAT; a changed base gives its own.
        UraIznosi a;
        o.IznosRn(a, m("100"));
        o.OsnovicaStope(a, 0, m("82.64"));
        QCOMPARE(s(a.OsnovicaOS) + u'|' + s(a.PdvOS) + u'|' + s(a.PorUku), QStringLiteral("82.64|17.36|17.36"));
        o.OsnovicaStope(a, 0, m("82.65"));
        QCOMPARE(s(a.PdvOS), QStringLiteral("17.36"));
        o.OsnovicaStope(a, 0, m("82.64"));
        QCOMPARE(s(a.PdvOS), QStringLiteral("17.35"));
    }

    // ---- tables ---------------------------------------------------------------------

    void cleanup() { m_db.reset(); }

    void tabSnimanjeStavki_data() { test::addDialectRows(); }
    void tabSnimanjeStavki()
    {
        OTVORI_BAZU();
        const int r = racun();
        QVERIFY(r > 0);
        auto rs = stavke(r);
        QVERIFY(rs);
        dodaj(*rs, "60", "6110", "001");
        dodaj(*rs, "0", "6130", "001");
        dodaj(*rs, "40", "6120", "002");
        QVERIFY2(spec::SnimiStavke(*rs, QStringLiteral("Broj"), r), qPrintable(con().lastErrorText()));
        QCOMPARE(redovi(QStringLiteral("SELECT Broj, Konto, Objekat, Iznos, Opis FROM ura_1 ORDER BY Konto")),
                 QStringList({QStringLiteral("%1|6110|001|60.00|").arg(r), QStringLiteral("%1|6120|002|40.00|").arg(r)}));

        // A duplicate without a description is refused; nothing of the batch
        // is written and the lines stay in the list.
        auto rs2 = stavke(r);
        dodaj(*rs2, "5", "6140", "003");
        dodaj(*rs2, "5", "6110", "001");
        QVERIFY(!spec::SnimiStavke(*rs2, QStringLiteral("Broj"), r));
        QCOMPARE(con().errors().first().sqlState, QStringLiteral("23000"));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM ura_1")), QStringList({QStringLiteral("2")}));
        QVERIFY(rs2->pendingCount() >= 2);

        // Deleting the invoice takes its lines with it.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM ura WHERE Record = ?"), {r}));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM ura_1")), QStringList({QStringLiteral("0")}));
    }

    void tabNajstarijiRaspored_data() { test::addDialectRows(); }
    void tabNajstarijiRaspored()
    {
        OTVORI_BAZU();
        const int r = racun();
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE ura_1 (Broj INTEGER NOT NULL, Konto VARCHAR(10) NOT NULL, "
                                             "Iznos NUMERIC(19,4), Opis VARCHAR(50), "
                                             "CONSTRAINT PkUra_1 PRIMARY KEY (Broj, Konto))")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Iznos, Opis) VALUES (?, '6110', 70, 'a'), "
                                             "(?, '6120', 30, NULL)"),
                              {r, r}));
        QVERIFY2(spec::OtvoriUra1(con()), qPrintable(con().lastErrorText()));
        QCOMPARE(redovi(QStringLiteral("SELECT Id, Broj, Konto, Objekat, Iznos, Opis FROM ura_1 ORDER BY Id")),
                 QStringList({QStringLiteral("1|%1|6110|000|70.00|a").arg(r),
                              QStringLiteral("2|%1|6120|000|30.00|<null>").arg(r)}));
        // The new key: the same account at another location is a new line.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Objekat, Iznos) VALUES (?, '6110', '002', 1)"),
                              {r}));
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Objekat, Iznos) VALUES (?, '6110', '002', 2)"),
                               {r}));
        // A second opening finds the table in order.
        QVERIFY(spec::OtvoriUra1(con()));
    }

    void tabBezTabela_data() { test::addDialectRows(); }
    void tabBezTabela()
    {
        OTVORI_BAZU();
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE UraSt")));
        QVERIFY(spec::OtvoriUra1(con()));
        QVERIFY(spec::OtvoriUraSt(con()));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("ura_1"), &con()));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("UraSt"), &con()));
        // UraSt refuses a line without a location on both databases.
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO UraSt (UraId, Konto, Iznos) VALUES (1, '6110', 5)")));
        QVERIFY(spec::Ogranicenje(con()));
    }

    // Databases made before the lines had a counter get the declared layout
    // with their lines.
    void tabPreuredjenjeSablona_data() { test::addDialectRows(); }
    void tabPreuredjenjeSablona()
    {
        OTVORI_BAZU();
        const int r = racun();
        for (const char* sql :
             {"DROP TABLE ura_1", "DROP TABLE UraSt",
              "CREATE TABLE ura_1 (Broj INTEGER NOT NULL, Konto VARCHAR(10), Objekat VARCHAR(3), "
              "Iznos NUMERIC(19,4) DEFAULT 0, Opis VARCHAR(30))",
              "CREATE INDEX IndBroj_ura_1 ON ura_1 (Broj)",
              "CREATE TABLE UraSt (UraId INTEGER NOT NULL, Konto VARCHAR(10), Objekat VARCHAR(3), "
              "Iznos NUMERIC(19,4) DEFAULT 0, Opis VARCHAR(30), KupacSifra VARCHAR(20), ProgramId INTEGER, "
              "IznosSaPdv NUMERIC(19,4), Rabat NUMERIC(19,4), PDV NUMERIC(19,4), Trosak NUMERIC(19,4))",
              "CREATE INDEX IndUraId_UraSt ON UraSt (UraId)"})
            QVERIFY2(con().execute(QLatin1String(sql)), sql);
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Objekat, Iznos, Opis) VALUES "
                                             "(?, '6110', '01', 60, NULL), (?, '6110', '01', 15, NULL), "
                                             "(?, '6120', '02', 25, 'x'), (9999, '6120', '02', 1, 'x')"),
                              {r, r, r}));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UraSt (UraId, Konto, Objekat, Iznos, Trosak) VALUES "
                                             "(?, '6110', NULL, 10, 1)"),
                              {r}));
        QVERIFY2(spec::PreurediTabele(con()), qPrintable(con().lastErrorText()));
        QCOMPARE(redovi(QStringLiteral("SELECT Broj, Konto, Objekat, Iznos, Opis FROM ura_1 ORDER BY Konto")),
                 QStringList({QStringLiteral("%1|6110|01|75.00|").arg(r), QStringLiteral("%1|6120|02|25.00|x").arg(r)}));
        QCOMPARE(redovi(QStringLiteral("SELECT Id, UraId, Objekat, Iznos, Trosak FROM UraSt")),
                 QStringList({QStringLiteral("1|%1||10.00|1").arg(r)}));
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("ura_1")), QStringLiteral("Id")));
        // Done once: a second run leaves the tables alone.
        QVERIFY(spec::PreurediTabele(con()));
        QVERIFY(con().execute(QStringLiteral("DELETE FROM ura WHERE Record = ?"), {r}));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM ura_1")), QStringList({QStringLiteral("0")}));
    }
};

VRK_TEST_GUILESS_MAIN(TstUnosUra)
#include "tst_unosura.moc"
