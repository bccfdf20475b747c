// The working database's routines the WMS form calls, on both databases:
// the invoice of an order numbered in its warehouse's series and the
// internal-transfer costing of an own-warehouse customer at the stock
// prices, each answering its number, claiming and finishing the order; and
// every refusal or failure leaving the books, the numbering and the order
// as they were.
#include "testsupport/TestMain.h"
#include "commercial/tests/PresaleOveraFixture.h"

#include "commercial/wms/PresaleRutine.h"
#include "db/ConnectionHelpers.h"
#include "db/DocumentNumbers.h"
#include "platform/ado/Command.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

class TstPresaleRutine : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PresaleOveraFixture> f;

    // The routine run as the form runs it; the first field of its first row,
    // or "!" and the connection's error.
    QString pozovi(const QString& rutina, qint32 id)
    {
        ado::Command cmd(&f->con(), rutina, ado::CommandType::StoredProcedure);
        MojModul::ParamAdd(cmd, 3, id, QStringLiteral("@OrderID"));
        QSqlQuery rows;
        if (!cmd.select(rows))
            return u'!' + f->con().lastErrorText();
        return rows.next() ? rows.value(0).toString() : QStringLiteral("<nema>");
    }
    QString porudzba(qint32 id)
    {
        return f->red(QStringLiteral("SELECT Status, Faktura FROM Porudzbe0 WHERE OrderID = ?"), {id}, &f->p());
    }
    bool glava(qint32 id, const QVariant& status, const QString& objekat, const QString& partner)
    {
        return f->glava(id, status, objekat, partner);
    }
    // The number the series would give next, without taking it.
    QString predlog(qint32 promena, const QString& objekat, const QString& tabela)
    {
        bool upis = false;
        qint32 b = 0;
        return MojModul::DajBrojDokumenta(promena, objekat, f->con(), upis, b, tabela, false);
    }
    int broj(const QString& sql) { return f->jedan(sql).toInt(); }

    // The invoice and costing types with a prefix and a length, so that
    // their series give numbers.
    bool vrstePromena()
    {
        return f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (225, 127)"),
                          QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina) VALUES (225, "
                                         "'Faktura', 'VP', 8)"),
                          QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina) VALUES (127, "
                                         "'Medjuskladisni prenos', 'MS', 8)")});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(test::PresaleOveraFixture::zaSlucaj(f, dialect));
        commercial::wms::registrujRutine();
        app::PrsKonekcija() = f->prs->spec();
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk"), QStringLiteral("DELETE FROM Kalk0"),
                           QStringLiteral("DELETE FROM Objekat WHERE Objekat = '002'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('002', 'Magacin Novi Sad')")}));
        QVERIFY(vrstePromena());
        QVERIFY(f->zaliha(QStringLiteral("1001"), 10, 50, "4.35"));
        QVERIFY(f->zaliha(QStringLiteral("1001"), 11, 50, "1.10"));
    }
    void cleanupTestCase() { f.reset(); }

    // The invoice: numbered in the warehouse's series, its lines the
    // order's, the order finished with status 9 and the number.
    void invoice()
    {
        QVERIFY(glava(5001, 3, QStringLiteral("1001"), QStringLiteral("0001")));
        QVERIFY(f->linija(5001, 10, 2, "5.125", 0, 0, 21));
        QVERIFY(f->linija(5001, 11, 3, 2, 10, 0, 7));
        const QString ocekivan = predlog(225, QStringLiteral("1001"), QStringLiteral("Racun0"));
        QVERIFY(!ocekivan.isEmpty());
        const QString dokument = pozovi(QStringLiteral("PresaleRacun"), 5001);
        QCOMPARE(dokument, ocekivan);
        QCOMPARE(f->red(QStringLiteral("SELECT Dokument, Partner, Objekat, Promena, OrderID FROM Racun0")),
                 dokument + QStringLiteral("|0001|1001|225|5001"));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*), SUM(Iznos) FROM Racun")), QStringLiteral("2|16.25"));
        QCOMPARE(porudzba(5001), QStringLiteral("9|") + dokument);
        // The series moved on past the number taken.
        QVERIFY(predlog(225, QStringLiteral("1001"), QStringLiteral("Racun0")) != dokument);
    }

    // The costing of a customer "660" + location: to that location from
    // the order's warehouse, partner 6600 on the internal account without
    // VAT, the lines with a quantity at the warehouse's stock prices.
    void costing()
    {
        QVERIFY(glava(5002, 3, QStringLiteral("1001"), QStringLiteral("660002")));
        QVERIFY(f->linija(5002, 10, 3, "5.125", 0, 0, 21));
        QVERIFY(f->linija(5002, 11, 2, 2, 0, 0, 7));
        QVERIFY(f->linija(5002, 12, 0, 9, 0, 0, 21));
        const QString ocekivan = predlog(127, QStringLiteral("002"), QStringLiteral("Kalk0"));
        const QString dokument = pozovi(QStringLiteral("PresaleKalk"), 5002);
        QCOMPARE(dokument, ocekivan);
        QCOMPARE(f->red(QStringLiteral("SELECT Dokument, Promena, Objekat, U_Objekat, Partner, konto1, Iznos, IznosPDV, "
                                       "Placanje FROM Kalk0")),
                 dokument + QStringLiteral("|127|002|1001|6600|2112|15.25|0.00|0"));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*), SUM(Kolicina * Cena) FROM Kalk")), QStringLiteral("2|15.25"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE StopaPDV <> 0")), 0);
        QCOMPARE(f->red(QStringLiteral("SELECT FakCena, Cena, Tarifa FROM Kalk WHERE Sifra = 10")),
                 QStringLiteral("4.35|4.35|P1"));
        QCOMPARE(porudzba(5002), QStringLiteral("9|") + dokument);
        QCOMPARE(commercial::wms::objekatInternogKupca(QStringLiteral("660002")), QStringLiteral("002"));
    }

    // Refusals and failures write nothing anywhere: no document, the series'
    // counter where it was, the order in the status it had.
    void nothingWritten_data()
    {
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("kvar");     // the table whose insert fails
        QTest::addColumn<QString>("poruka");   // part of the error
        QTest::newRow("invoice, unknown warehouse") << "PresaleRacun" << "9999" << "0001" << "" << "9999";
        QTest::newRow("costing, unknown warehouse") << "PresaleKalk" << "9999" << "660002" << "" << "9999";
        QTest::newRow("costing, unknown location") << "PresaleKalk" << "1001" << "660077" << "" << "077";
        QTest::newRow("invoice, a line fails") << "PresaleRacun" << "1001" << "0001" << "Racun" << "kvar";
        QTest::newRow("costing, a line fails") << "PresaleKalk" << "1001" << "660002" << "Kalk" << "kvar";
        QTest::newRow("costing, the head fails") << "PresaleKalk" << "1001" << "660002" << "Kalk0" << "kvar";
    }
    void nothingWritten()
    {
        QFETCH(QString, rutina);
        QFETCH(QString, objekat);
        QFETCH(QString, partner);
        QFETCH(QString, kvar);
        QFETCH(QString, poruka);
        QVERIFY(glava(5003, 3, objekat, partner));
        QVERIFY(f->linija(5003, 10, 2, 5, 0, 0, 21));
        QVERIFY(f->linija(5003, 11, 1, 2, 0, 0, 7));
        const bool kalk = rutina == QLatin1String("PresaleKalk");
        const QString lokacija = kalk ? QStringLiteral("002") : QStringLiteral("1001");
        const QString tabela = kalk ? QStringLiteral("Kalk0") : QStringLiteral("Racun0");
        const QString pre = predlog(kalk ? 127 : 225, lokacija, tabela);
        if (!kvar.isEmpty())
            QVERIFY(f->kvar(f->con(), kvar, QStringLiteral("INSERT"), QStringLiteral("1 = 1")));
        const QString ishod = pozovi(rutina, 5003);
        if (!kvar.isEmpty())
            QVERIFY(f->bezKvara(f->con(), kvar));
        QVERIFY2(ishod.startsWith(u'!') && ishod.contains(poruka), qPrintable(ishod));
        for (const char* t : {"Racun0", "Racun", "Kalk0", "Kalk"})
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0);
        QCOMPARE(predlog(kalk ? 127 : 225, lokacija, tabela), pre);
        QCOMPARE(porudzba(5003), QStringLiteral("3|<null>"));
    }

    // An order cancelled or invoiced meanwhile is not made again.
    void claimedOrder()
    {
        QVERIFY(glava(5004, 99, QStringLiteral("1001"), QStringLiteral("660002")));
        QVERIFY(f->linija(5004, 10, 2, 5, 0, 0, 21));
        QVERIFY(pozovi(QStringLiteral("PresaleKalk"), 5004).startsWith(u'!'));
        QVERIFY(glava(5005, 9, QStringLiteral("1001"), QStringLiteral("0001")));
        QVERIFY(f->linija(5005, 10, 2, 5, 0, 0, 21));
        QVERIFY(pozovi(QStringLiteral("PresaleRacun"), 5005).startsWith(u'!'));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0")) + broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 0);
        QCOMPARE(porudzba(5004), QStringLiteral("99|<null>"));
    }
};

VRK_TEST_MAIN(TstPresaleRutine)
#include "tst_presalerutine.moc"
