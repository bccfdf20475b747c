// The tables of offers and supplier orders on both databases: made on
// first use with their first header, the delete rule of each document's
// lines, the line columns an older book lacks, and the numbers a header
// and a line take when they are written.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeFixture.h"

#include "commercial/offers/OblikPonude.h"
#include "commercial/offers/PonudeTabele.h"
#include "commercial/offers/UpisBroja.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"

#include <QtTest/QTest>

using namespace vrk;
using commercial::ponude::Dokument;
using commercial::ponude::oblik;

class TstPonudeTabele : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeFixture> f;

    bool obrisiTabele(Dokument d)
    {
        return f->izvrsi({QStringLiteral("DROP TABLE ") + oblik(d).stavke, QStringLiteral("DROP TABLE ") + oblik(d).zaglavlja});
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

    void documents_data()
    {
        QTest::addColumn<int>("dokument");
        QTest::newRow("ponuda") << int(Dokument::Ponuda);
        QTest::newRow("porudzba") << int(Dokument::Porudzba);
    }

    // A book without the tables: both made with the first header; the
    // offer's lines keep their header, the supplier order's go with it.
    void madeOnFirstUse_data() { documents_data(); }
    void madeOnFirstUse()
    {
        QFETCH(int, dokument);
        const Dokument d = Dokument(dokument);
        const QString z = oblik(d).zaglavlja, s = oblik(d).stavke;
        QVERIFY(obrisiTabele(d));
        QVERIFY(commercial::ponude::KreirajTabele(f->con(), d));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Partner, Naslov, Objekat FROM ") + z),
                 (QStringList{QStringLiteral("1|0001|0000|%1|<null>").arg(oblik(d).naslov)}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 1, 10, 2)").arg(s)));
        // A location of ten characters fits the header.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Objekat = '1234567890'").arg(z)));
        const bool obrisan = f->con().execute(QStringLiteral("DELETE FROM %1 WHERE Broj = 1").arg(z));
        QCOMPARE(obrisan, d == Dokument::Porudzba);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ") + s), d == Dokument::Porudzba ? QStringLiteral("0")
                                                                                              : QStringLiteral("1"));
    }

    // A header table without its line table: nothing is made, the header
    // table keeps what it held.
    void headerWithoutLines_data() { documents_data(); }
    void headerWithoutLines()
    {
        QFETCH(int, dokument);
        const Dokument d = Dokument(dokument);
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE ") + oblik(d).stavke}));
        QVERIFY(!commercial::ponude::KreirajTabele(f->con(), d));
        f->con().clearErrors();
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ") + oblik(d).zaglavlja), QStringLiteral("0"));
        QVERIFY(!db::catalogHasRelation(f->con(), oblik(d).stavke, db::RelationKind::Table));
    }

    // Older line tables get the columns they lack, with their defaults, by
    // the upgrade of every opening; a complete table is left as it is.
    void olderLineTables()
    {
        QVERIFY(f->izvrsi({
            QStringLiteral("DROP TABLE Porudzba"),
            QStringLiteral("CREATE TABLE Porudzba (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER, "
                           "Paketa INTEGER, Kolicina NUMERIC(19,4), Cena NUMERIC(19,4), Rabat DOUBLE PRECISION, "
                           "PRIMARY KEY (Broj, RedBroj))"),
            QStringLiteral("INSERT INTO Porudzba (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 1, 10, 3)"),
            QStringLiteral("DROP TABLE Ponuda"),
            QStringLiteral("CREATE TABLE Ponuda (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER, "
                           "Paketa INTEGER, Kolicina NUMERIC(19,4), Cena NUMERIC(19,4), Rabat DOUBLE PRECISION, "
                           "MPCena NUMERIC(19,4), Stopa DOUBLE PRECISION, PRIMARY KEY (Broj, RedBroj))"),
        }));
        db::SchemaUpgrade up(f->con());
        up.add(commercial::ponude::koloneStavkiStep());
        QVERIFY2(up.run(), qPrintable(up.failure()));
        const QStringList porudzba = db::catalogColumns(f->con(), QStringLiteral("Porudzba"));
        for (const char* k : {"Stopa", "Tarifa", "Iznos"})
            QVERIFY2(porudzba.contains(QLatin1String(k), Qt::CaseInsensitive), k);
        const QStringList ponuda = db::catalogColumns(f->con(), QStringLiteral("Ponuda"));
        for (const char* k : {"Tarifa", "Iznos"})
            QVERIFY2(ponuda.contains(QLatin1String(k), Qt::CaseInsensitive), k);
        QCOMPARE(f->red(QStringLiteral("SELECT Kolicina, Stopa, Iznos, Tarifa FROM Porudzba")),
                 QStringLiteral("3.00|0|0.00|<null>"));
        QVERIFY(up.run());
        QCOMPARE(db::catalogColumns(f->con(), QStringLiteral("Porudzba")), porudzba);
    }

    // Labels of new headers: the prefix and the number in four digits or more.
    void labels()
    {
        using commercial::ponude::oznakaDokumenta;
        QCOMPARE(oznakaDokumenta(Dokument::Ponuda, 2), QStringLiteral("PO-0002"));
        QCOMPARE(oznakaDokumenta(Dokument::Porudzba, 137), QStringLiteral("NA-0137"));
        QCOMPARE(oznakaDokumenta(Dokument::Ponuda, 10000), QStringLiteral("PO-10000"));
        QCOMPARE(oznakaDokumenta(Dokument::Ponuda, 9999999), QStringLiteral("PO-9999999"));
    }

    // A header takes the number after the highest stored at its write; a
    // line the one after its document's highest line, gaps not filled.
    void numbersAtTheWrite()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Partner) VALUES (9999, 'PO-9999', '0001')"),
                           QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra) VALUES (9999, 1, 10)"),
                           QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra) VALUES (9999, 2, 10)"),
                           QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra) VALUES (9999, 5, 10)")}));
        ado::Recordset rs0;
        QVERIFY(rs0.open(commercial::ponude::upitZaglavlja(Dokument::Ponuda), f->con(), ado::CursorType::Static,
                         ado::LockType::Optimistic));
        rs0.setUniqueTable(QStringLiteral("Ponuda0"));
        QVERIFY(rs0.addNew());
        rs0.setValue(QStringLiteral("Broj"), 2);  // the proposal another workstation took meanwhile
        rs0.setValue(QStringLiteral("Dokument"), QStringLiteral("PO-0002"));
        {
            commercial::ponude::UpisBroja upis(f->con());
            QVERIFY(upis.uzmiBrojZaglavlja(rs0, Dokument::Ponuda));
            QVERIFY(rs0.update());
            QVERIFY(upis.zavrsi());
        }
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument FROM Ponuda0 WHERE Broj > 9999")),
                 (QStringList{"10000|PO-10000"}));
        commercial::ponude::UpisBroja linije(f->con());
        QCOMPARE(linije.uzmiRedBroj(Dokument::Ponuda, 9999), 6);
        QCOMPARE(linije.uzmiRedBroj(Dokument::Ponuda, 10000), 1);
        QVERIFY(linije.zavrsi());
    }

    // No number can be had: nothing may be saved.
    void noNumber()
    {
        ado::Recordset rs0;
        QVERIFY(rs0.open(commercial::ponude::upitZaglavlja(Dokument::Porudzba), f->con(), ado::CursorType::Static,
                         ado::LockType::Optimistic));
        QVERIFY(rs0.addNew());
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Porudzba"), QStringLiteral("DROP TABLE Porudzba0")}));
        commercial::ponude::UpisBroja upis(f->con());
        QVERIFY(!upis.uzmiBrojZaglavlja(rs0, Dokument::Porudzba));
        QVERIFY(rs0.value(QStringLiteral("Broj")).isNull());
        QVERIFY(!upis.zavrsi());
    }
};

VRK_TEST_MAIN(TstPonudeTabele)
#include "tst_ponudetabele.moc"
