// The stock-per-location form on both databases: the minimum and maximum
// stock columns added once and set to 0, the item's rows by location, and
// which columns take input.
#include "master/items/frmArtikliStanje.h"
#include "ArtikalFixture.h"

#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtTest/QtTest>

using namespace vrk;

class TstStanjeArtikla : public QObject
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
        app::prava() = app::PravaKorisnika{};
        QVERIFY(f->pripremiArtikle());
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('02', 1, 5, 1, 2)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 1, 10, 0, 1.5)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 2, 3, 0, 9)"),
        }));
    }
    void cleanup()
    {
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void firstOpeningAddsTheColumnsAtZero()
    {
        QVERIFY(!f->kolone(QStringLiteral("Stanje")).contains(QStringLiteral("MinZalihe"), Qt::CaseInsensitive));
        {
            master::frmArtikliStanje frm;
            QVERIFY(frm.Pripremi(1, QStringLiteral("000123"), QStringLiteral("Mleko 1l")));
            QCOMPARE(frm.rs()->recordCount(), 2);
            QCOMPARE(frm.rs()->value(QStringLiteral("Objekat")).toString(), QStringLiteral("01"));
        }
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE MinZalihe = 0 AND MaxZalihe = 0")).toInt(), 3);
        // Entered minimums survive a later opening.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET MinZalihe = 4 WHERE Sifra = 2")}));
        master::frmArtikliStanje frm;
        QVERIFY(frm.Pripremi(7, QStringLiteral("000700"), QStringLiteral("Ulje")));
        QCOMPARE(frm.rs()->recordCount(), 0);
        QCOMPARE(skalar(QStringLiteral("SELECT MinZalihe FROM Stanje WHERE Sifra = 2")).toDouble(), 4.0);
        QCOMPARE(f->messages.shown().size(), 0);
    }

    void onlyLimitsAndForASuperuserThePriceTakeInput_data()
    {
        QTest::addColumn<bool>("superuser");
        QTest::newRow("korisnik") << false;
        QTest::newRow("superuser") << true;
    }
    void onlyLimitsAndForASuperuserThePriceTakeInput()
    {
        QFETCH(bool, superuser);
        app::prava().PravoSuperuser = superuser;
        master::frmArtikliStanje frm;
        QVERIFY(frm.Pripremi(1, QStringLiteral("000123"), QStringLiteral("Mleko 1l")));
        DataGrid* g = frm.grid();
        for (const char* ime : {"Sifra", "Objekat", "Zalihe", "Rezervacija"})
            QVERIFY2(g->column(QLatin1String(ime))->isLocked(), ime);
        QVERIFY(!g->column(QStringLiteral("MinZalihe"))->isLocked());
        QVERIFY(!g->column(QStringLiteral("MaxZalihe"))->isLocked());
        QCOMPARE(g->column(QStringLiteral("Cena"))->isLocked(), !superuser);
        QCOMPARE(g->column(QStringLiteral("Cena"))->allowFocus(), superuser);

        // A limit typed into the grid's row is written to the stock row.
        QVERIFY(frm.rs()->setValue(QStringLiteral("MinZalihe"), 6));
        QVERIFY2(frm.rs()->update(), qPrintable(frm.rs()->lastError().description));
        QCOMPARE(skalar(QStringLiteral("SELECT MinZalihe FROM Stanje WHERE Sifra = 1 AND Objekat = '01'")).toDouble(),
                 6.0);
    }
};

QTEST_MAIN(TstStanjeArtikla)
#include "tst_stanjeartikla.moc"
