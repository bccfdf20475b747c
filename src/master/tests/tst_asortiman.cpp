// Customer assortments on both databases: the tables made on first use,
// the next number, copying (all or nothing, the name kept as typed),
// deleting with the lines, and lines that show the item's code and name.
#include "master/items/AsortimanPodaci.h"
#include "ArtikalFixture.h"

#include "platform/ado/Recordset.h"

#include <QtTest/QtTest>

using namespace vrk;
namespace as = vrk::master::asortiman;

class TstAsortiman : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    QVariant skalar(const QString& sql)
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con()) || rs.eof())
            return {};
        return rs.value(0);
    }
    int broj(const QString& sql) { return skalar(sql).toInt(); }
    // Headers 1..5 (3 is "Mlin 'A'" with three lines), made the way the form makes them.
    bool pet()
    {
        QStringList s;
        for (int i = 2; i <= 5; ++i)
            s << QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (%1, 'A%1', '0001')").arg(i);
        s << QStringLiteral("UPDATE Asortiman0 SET Naziv = 'Mlin ''A''' WHERE Asortiman = 3")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) VALUES (3, 1, 1.1234, 2, 5)")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) VALUES (3, 2, 8, 12, 0)")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) VALUES (3, 5, 1, 1.5, 2.5)")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (4, 1, 3)");
        return f->izvrsi(s);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::ArtikalFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiArtikle());
        QVERIFY(!as::PostojeTabele(f->con()));
        QString why;
        QVERIFY2(as::KreirajTabele(f->con(), why), qPrintable(why));
    }
    void cleanup() { f.reset(); }

    void firstUseAndNextNumber()
    {
        QVERIFY(as::PostojeTabele(f->con()));
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM Asortiman0 WHERE Asortiman = 1 AND Partner = '0000'"))
                     .toString(),
                 QStringLiteral("Prvi Asortiman"));
        QCOMPARE(as::SledeciBroj(f->con()), 2);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv) VALUES (7, 'Sedmi')")}));
        QCOMPARE(as::SledeciBroj(f->con()), 8);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Asortiman0")}));
        QCOMPARE(as::SledeciBroj(f->con()), 1);
    }

    void copyTakesTheLinesUnderTheNextNumber()
    {
        QVERIFY(pet());
        int novi = 0;
        QString why;
        QVERIFY2(as::Kopiraj(f->con(), 3, &novi, why), qPrintable(why));
        QCOMPARE(novi, 6);
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM Asortiman0 WHERE Asortiman = 6")).toString(),
                 QStringLiteral("Mlin 'A'"));
        QVERIFY(skalar(QStringLiteral("SELECT Partner FROM Asortiman0 WHERE Asortiman = 6")).isNull());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 6")), 3);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman a JOIN Asortiman b ON b.Sifra = a.Sifra "
                                     "AND b.Cena = a.Cena AND b.MPCena = a.MPCena AND b.Rabat = a.Rabat "
                                     "WHERE a.Asortiman = 3 AND b.Asortiman = 6")),
                 3);
    }

    void aFailedCopyLeavesNoHeader()
    {
        QVERIFY(pet());
        // The lines insert cannot run any more: the header must not stay alone.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Asortiman RENAME COLUMN Rabat TO Popust")}));
        int novi = 0;
        QString why;
        QVERIFY(!as::Kopiraj(f->con(), 3, &novi, why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(novi, 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0 WHERE Asortiman = 6")), 0);
        QCOMPARE(as::SledeciBroj(f->con()), 6);
    }

    void deletingRemovesTheLines()
    {
        QVERIFY(pet());
        QString why;
        QVERIFY2(as::Obrisi(f->con(), 3, why), qPrintable(why));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0 WHERE Asortiman = 3")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 3")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman")), 1);
    }

    void linesShowTheItemAndRefuseADuplicate()
    {
        QVERIFY(pet());
        ado::Recordset rs;
        QString why;
        QVERIFY2(as::OtvoriStavke(f->con(), 4, rs, why), qPrintable(why));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Mleko 1l"));
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(QStringLiteral("Asortiman"), 4));
        QVERIFY(rs.setValue(QStringLiteral("Sifra"), 2));
        QVERIFY(rs.setValue(QStringLiteral("Cena"), 8));
        QVERIFY2(rs.update(), qPrintable(rs.lastError().description));
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("000200"));
        QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Sir"));

        // The same item again: refused, nothing more stored.
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(QStringLiteral("Asortiman"), 4));
        QVERIFY(rs.setValue(QStringLiteral("Sifra"), 2));
        QVERIFY(!rs.update());
        rs.cancelUpdate();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 4")), 2);
    }
};

QTEST_MAIN(TstAsortiman)
#include "tst_asortiman.moc"
