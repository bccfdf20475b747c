// The order tables on both databases: the counter that starts at 1000001,
// the first use that makes the tables and the first order, the references
// that keep an order with lines, the upgrade of an older book, the presale
// database made by the administration, and the order totals by the one VAT
// rule.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeFixture.h"

#include "commercial/editor/ZbirPorudzbe.h"
#include "commercial/orders/PorudzbeKupcaTabele.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "db/SchemaUpgrade.h"
#include "db/TemplateUpgrade.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

using namespace vrk;

namespace tst_porudzbetabele_detail {

Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

} // namespace tst_porudzbetabele_detail

using tst_porudzbetabele_detail::m;

class TstPorudzbeTabele : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeFixture> f;

    bool bezTabela()
    {
        return f->izvrsi({QStringLiteral("DROP TABLE PorudzbeKupcaStavke"), QStringLiteral("DROP TABLE PorudzbeKupca")});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PorudzbeFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
    }
    void cleanup() { f.reset(); }

    // A counter given a first value starts there and counts on; a first
    // value on a column that is no counter is refused.
    void counterStartsAtItsFirstValue()
    {
        const db::TableDef t = db::TableDef(QStringLiteral("Brojeci")).counter(QStringLiteral("Id")).firstValue(500)
                                   .text(QStringLiteral("Naziv"), 10);
        QVERIFY(db::createTableIfMissing(f->con(), t));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Brojeci (Naziv) VALUES ('a')"),
                           QStringLiteral("INSERT INTO Brojeci (Naziv) VALUES ('b')")}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Id FROM Brojeci ORDER BY Id")), (QStringList{"500", "501"}));
        QString why;
        QVERIFY(!db::TableDef(QStringLiteral("X")).integer(QStringLiteral("A")).firstValue(5).isValid(&why));
        QVERIFY(why.contains(QStringLiteral("brojač")));
    }

    // First use in a book without the tables: both tables and order
    // 1000001, whose number is its key; a second run finds them and fails
    // without touching them.
    void firstUseMakesTablesAndFirstOrder()
    {
        QVERIFY(bezTabela());
        QVERIFY(commercial::KreirajTabele(f->con()));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Id, Dokument, Partner, Naslov, Objekat, Datum, Status FROM PorudzbeKupca")),
                 (QStringList{"1000001|1000001|0000|Porudzba|01|<null>|<null>"}));
        QVERIFY(!commercial::KreirajTabele(f->con()));
        f->con().clearErrors();
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca")), QStringLiteral("1"));
        // The next order counts on from the first.
        QCOMPARE(f->porudzba(), 1000002);
    }

    // Quantities are never empty; an order with lines cannot be deleted,
    // without them it can.
    void linesKeepTheirOrder()
    {
        const int id = f->porudzba();
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra) VALUES (?, 10)"),
                                 {id}));
        QCOMPARE(f->red(QStringLiteral("SELECT Kolicina, Poruceno, Rabat, Stopa, Paketa FROM PorudzbeKupcaStavke")),
                 QStringLiteral("0.00|0.00|0.00|0.00|0"));
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Kolicina) VALUES (?, NULL)"),
                                  {id}));
        QVERIFY(!f->con().execute(QStringLiteral("DELETE FROM PorudzbeKupca WHERE Id = ?"), {id}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca")), QStringLiteral("1"));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM PorudzbeKupcaStavke WHERE PorudzbeKupcaId = ?"), {id}));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM PorudzbeKupca WHERE Id = ?"), {id}));
    }

    // An older book gets the tables at its next opening, numbered as new.
    void upgradeMakesMissingTables()
    {
        QVERIFY(bezTabela());
        db::SchemaUpgrade up(f->con());
        up.add(db::orderTablesStep());
        QVERIFY(up.run());
        QCOMPARE(f->porudzba(), 1000001);
        QVERIFY(f->kolone(QStringLiteral("PorudzbeKupcaStavke")).contains(QStringLiteral("Tarifa"), Qt::CaseInsensitive));
    }

    // The customer order's value is its invoice's: bases to the cent, the
    // VAT per rate on the summed base.
    void customerOrderTotals_data()
    {
        QTest::addColumn<QStringList>("stavke");  // kolicina cena rabat stopa
        QTest::addColumn<QString>("vrednost");
        QTest::addColumn<QString>("poruceno");
        QTest::newRow("10 x 5.00 less 10 % plus 21 %") << QStringList{"10 5.00 10 21"} << "54.4500" << "10.0000";
        QTest::newRow("a line of 0.125 adds 0.12") << QStringList{"1 0.125 0 0"} << "0.1200" << "1.0000";
        QTest::newRow("VAT on the rate's sum") << QStringList{"1 0.10 0 25", "1 0.10 0 25"} << "0.2500" << "2.0000";
        QTest::newRow("two rates") << QStringList{"2 10 0 21", "1 10 0 7"} << "34.9000" << "3.0000";
        QTest::newRow("no lines") << QStringList{} << "0.0000" << "0.0000";
    }
    void customerOrderTotals()
    {
        QFETCH(QStringList, stavke);
        QFETCH(QString, vrednost);
        QFETCH(QString, poruceno);
        const int id = f->porudzba();
        for (const QString& s : stavke) {
            const QStringList v = s.split(u' ');
            QVERIFY(f->stavka(id, 10, qPrintable(v[0]), qPrintable(v[1]), qPrintable(v[2]), qPrintable(v[3])));
        }
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM PorudzbeKupcaStavke WHERE PorudzbeKupcaId = ?"), f->con(),
                        ado::CursorType::Static, ado::LockType::ReadOnly, {id}));
        const auto z = commercial::zbirKupca(&rs);
        QVERIFY(z);
        QCOMPARE(z->vrednost.toString(4), vrednost);
        QCOMPARE(z->poruceno.toString(4), poruceno);
        QCOMPARE(z->kolicina.toString(4), poruceno);
    }

    // A line with an empty rate stops the customer order's total: the
    // footers keep what they showed.
    void customerTotalStopsOnAnEmptyValue()
    {
        const int id = f->porudzba();
        QVERIFY(f->stavka(id, 10, "1", "2", "0", "21"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE PorudzbeKupcaStavke SET Stopa = NULL")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM PorudzbeKupcaStavke"), f->con(), ado::CursorType::Static,
                        ado::LockType::ReadOnly));
        QVERIFY(!commercial::zbirKupca(&rs));
    }

    // The presale order keeps 4 decimals per line, takes both discounts,
    // and a line lacking a value adds to the quantities only.
    void presaleTotals_data()
    {
        QTest::addColumn<QVariantList>("stavke");  // per line: kolicina, cijena, rabat, rabatEx, stopa
        QTest::addColumn<QString>("vrednost");
        QTest::addColumn<QString>("kolicina");
        const QVariant nema;
        QTest::newRow("4 decimals") << QVariantList{QVariantList{"1", "0.0049", "0", "0", "0"},
                                                    QVariantList{"1", "0.0049", "0", "0", "0"}}
                                    << "0.0098" << "2.0000";
        QTest::newRow("2 + 3 %") << QVariantList{QVariantList{"10", "5", "2", "3", "0"}} << "47.5000" << "10.0000";
        QTest::newRow("with VAT") << QVariantList{QVariantList{"10", "5", "2", "3", "21"}} << "57.4800" << "10.0000";  // 47.50 + 9.975 to the cent
        QTest::newRow("an empty discount")
            << QVariantList{QVariantList{"2", "5", nema, "0", "0"}, QVariantList{"1", "3", "0", "0", "0"}} << "3.0000"
            << "3.0000";
        QTest::newRow("no lines") << QVariantList{} << "0.0000" << "0.0000";
    }
    void presaleTotals()
    {
        QFETCH(QVariantList, stavke);
        QFETCH(QString, vrednost);
        QFETCH(QString, kolicina);
        QVERIFY(f->presale(14000001, 0));
        for (const QVariant& s : stavke) {
            const QVariantList v = s.toList();
            QVERIFY(f->presaleStavka(14000001, 10, v[0], v[1], v[2], v[3], v[4]));
        }
        const auto z = commercial::zbirPresale(f->con(), 14000001);
        QVERIFY(z);
        QCOMPARE(z->vrednost.toString(4), vrednost);
        QCOMPARE(z->kolicina.toString(4), kolicina);
    }

    // The administration makes the presale database where the setting
    // points, with its tables, and writes the default setting back.
    void administrationMakesPresaleDatabase()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the presale database file is the embedded database's case");
        QTemporaryDir folder;
        QStringList izlaz;
        app::SystemAdministration admin(folder.path(), QString(), [&izlaz](const QString& t) { izlaz << t; });
        QVERIFY2(admin.presale(), qPrintable(admin.error()));
        const QString veza = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"));
        QVERIFY(veza.contains(QLatin1String("Presale.db")));
        ado::Connection c;
        QVERIFY(c.open(veza));
        for (const char* t : {"Porudzbe0", "Porudzbe", "Magacini", "Hladjenje", "Putnici", "Partneri", "Artikli"})
            QVERIFY2(db::catalogHasRelation(c, QLatin1String(t), db::RelationKind::Table), t);
        QVERIFY(db::catalogHasRelation(c, QStringLiteral("KupciZaDanPoruceno"), db::RelationKind::View));
        // No web database beside it: the program reaches that one only on
        // a server, and the administration says so.
        QVERIFY(!QFileInfo::exists(QFileInfo(c.spec().database).absoluteDir().filePath(QStringLiteral("Web.db"))));
        QVERIFY2(izlaz.join(u'|').contains(QStringLiteral("Web baza nije napravljena: pravi se samo na serveru")),
                 qPrintable(izlaz.join(u'|')));
        // A second run finds them and keeps their rows; announcements of a
        // book made before their note get the column, their rows kept.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Magacini (Sifra, Naziv) VALUES ('1001', 'Centralni')")));
        QVERIFY(c.execute(QStringLiteral("DROP TABLE Najava0")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Najava0 (Broj INTEGER PRIMARY KEY, Dokument VARCHAR(20))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Najava0 (Dokument) VALUES ('N-1')")));
        QVERIFY2(admin.presale(), qPrintable(admin.error()));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Magacini")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Dokument FROM Najava0 WHERE Napomena IS NULL")).toString(),
                 QStringLiteral("N-1"));
    }
};

VRK_TEST_MAIN(TstPorudzbeTabele)
#include "tst_porudzbetabele.moc"
