// The article package between two server databases: sent to a flash folder
// and received there and through the FTP route, the receiver keeping its own
// prices while new articles bring theirs, barcodes replaced only when their
// file came; a missing package or location folder and a failure in the
// price write-back leaving everything as it was; the embedded database
// told that the exchange needs the server.
#include "testsupport/TestMain.h"
#include "CentralaFixture.h"
#include "ZapisnikPrenosa.h"

#include "core/util/ModZipUnzip.h"
#include "db/BulkCopy.h"
#include "db/UserFolders.h"
#include "exchange/central/RazmenaMarketa.h"

#include <QtTest/QTest>

#include <zip.h>

using namespace vrk;
using exchange::central::PodaciRazmene;
using test::ZapisnikPrenosa;

namespace tst_razmenaartikala_detail {

QStringList stavkeArhive(const QString& putanja)
{
    QStringList r;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!za)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        r << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_discard(za);
    r.sort();
    return r;
}

} // namespace tst_razmenaartikala_detail

using namespace tst_razmenaartikala_detail;

class TstRazmenaArtikala : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::CentralaFixture> f;
    std::unique_ptr<test::TestDatabase> posiljalac;
    PodaciRazmene p;

    ado::Connection& prijemnik() { return f->c(); }
    void radna(ado::Connection& con)
    {
        db::runState().conBaza = &con;
        db::runState().KonekcijaBaze = con.spec().render();
    }
    QStringList stanje()
    {
        return f->redovi(prijemnik(), QStringLiteral("SELECT Sifra, NazivArtikla, Cena FROM Artikli ORDER BY Sifra"))
               + f->redovi(prijemnik(), QStringLiteral("SELECT ID, Bar_code FROM Art3x ORDER BY ID, Bar_code"));
    }
    QString paketNaFleshu() const { return f->home.filePath(QStringLiteral("usb/12/Artikli.zip")); }
    // The sender's package on the flash disk, the receiver's books made current.
    void posalji()
    {
        radna(posiljalac->connection());
        QDir().mkpath(f->home.filePath(QStringLiteral("usb/12")));
        exchange::central::posaljiArtikle(p);
        radna(prijemnik());
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::CentralaFixture>();
        VRK_REQUIRE_DB(f->otvori(dialect, false) ? f.get() : nullptr);
        posiljalac = test::TestDatabase::createWorking(dialect);
        QVERIFY(posiljalac);
        ado::Connection& s = posiljalac->connection();
        for (const char* sql : {"INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (7, '7', 'Hleb novi', 'P1', 10.00)",
                                "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (8, '8', 'Mleko', 'P1', 5.30)",
                                "INSERT INTO Art3x (ID, Bar_code) VALUES ('7', '8600000000071')"})
            QVERIFY2(s.execute(QLatin1String(sql)), qPrintable(s.lastErrorText()));
        for (const char* sql : {"INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (7, '7', 'Hleb', 'P1', 12.00)",
                                "INSERT INTO Art3x (ID, Bar_code) VALUES ('7', '8600000000999')"})
            QVERIFY2(prijemnik().execute(QLatin1String(sql)), qPrintable(prijemnik().lastErrorText()));
        p = PodaciRazmene{};
        p.objekat = QStringLiteral("12");
        p.fleshDisk = f->home.filePath(QStringLiteral("usb"));
        ZapisnikPrenosa::registruj();
    }
    void cleanup()
    {
        ZapisnikPrenosa::odjavi();
        posiljalac.reset();
        f.reset();
    }

    void fleshDiskIFtp()
    {
        const QStringList pre = stanje();
        if (prijemnik().dialect() != ado::Dialect::Postgres) {
            exchange::central::posaljiArtikle(p);
            exchange::central::primiArtikle(p);
            QCOMPARE(f->poruke->texts(), QStringList(2, exchange::central::porukaSamoServer()));
            QCOMPARE(stanje(), pre);
            QVERIFY(!QFile::exists(db::defaultTransferFolder() + QStringLiteral("Artikli.zip")));
            return;
        }
        db::runState().TipBaze = 3;
        posalji();
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Artikli snimljeni na fleš disk")});
        QCOMPARE(stavkeArhive(paketNaFleshu()), (QStringList{"Art3X.bcp", "Artikli.bcp"}));

        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts().last(), QStringLiteral("Artikli primljeni u bazu podataka"));
        QCOMPARE(f->poruke->texts().size(), 3);
        // The local price stays, the name comes; the new article brings its price.
        QCOMPARE(stanje(), (QStringList{"7|Hleb novi|12.0000", "8|Mleko|5.3000", "7|8600000000071"}));

        // The FTP route with a package lacking the barcodes' file.
        QVERIFY(prijemnik().execute(QStringLiteral("DELETE FROM Art3x")));
        QVERIFY(prijemnik().execute(QStringLiteral("INSERT INTO Art3x (ID, Bar_code) VALUES ('8', '8600000000888')")));
        QVERIFY(prijemnik().execute(QStringLiteral("UPDATE Artikli SET Cena = 6.00 WHERE Sifra = 8")));
        const QString ftp = f->home.filePath(QStringLiteral("ftp"));
        QVERIFY(QDir().mkpath(ftp));
        QVERIFY(ModZipUnzip::SpakujNovu(ftp + QStringLiteral("/Artikli.zip"), {db::bulkCopyFile(QStringLiteral("Artikli"))}));
        ZapisnikPrenosa::zapis().lokalniDir = ftp;
        p.fleshDisk.clear();
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts().last(), QStringLiteral("Artikli primljeni u bazu podataka"));
        QCOMPARE(ZapisnikPrenosa::zapis().pozivi.size(), 1);
        QVERIFY(ZapisnikPrenosa::zapis().pozivi.first().startsWith(QStringLiteral("PrimiSaFtp(false,Artikli.zip) conn=da flesh= prefix=")));
        QCOMPARE(stanje(), (QStringList{"7|Hleb novi|12.0000", "8|Mleko|6.0000", "8|8600000000888"}));
        QVERIFY(!QFile::exists(ftp + QStringLiteral("/Artikli.zip")));

        // Sending by FTP hands the new package to the component.
        ZapisnikPrenosa::zapis().pozivi.clear();
        exchange::central::posaljiArtikle(p);
        QCOMPARE(ZapisnikPrenosa::zapis().pozivi,
                 QStringList{QStringLiteral("PosaljiFajlFtp(%1) conn=da flesh= prefix= obj=12 server= centrala=false")
                                 .arg(db::defaultTransferFolder() + QStringLiteral("Artikli.zip"))});
    }

    void neuspesiBezPromene()
    {
        if (prijemnik().dialect() != ado::Dialect::Postgres)
            QSKIP("the article package is made and read on the server database only");
        db::runState().TipBaze = 3;
        const QStringList pre = stanje();
        // No location folder on the flash disk: nothing saved there.
        radna(posiljalac->connection());
        exchange::central::posaljiArtikle(p);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Fajl sa artiklima nije pravilno snimljen na fleš disk")});
        radna(prijemnik());
        f->poruke->clear();
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("NE POSTOJI FAJL SA POSLATIM ARTIKLIMA NA FLEŠ DISKU")});
        QCOMPARE(stanje(), pre);

        // The price write-back refused: articles, barcodes and prices as before.
        posalji();
        for (const char* sql : {"CREATE OR REPLACE FUNCTION odbij_cenu() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                "'odbijena cena'; END $$ LANGUAGE plpgsql",
                                "CREATE TRIGGER odbij_cenu BEFORE UPDATE OF Cena ON Artikli FOR EACH ROW EXECUTE FUNCTION "
                                "odbij_cenu()"})
            QVERIFY2(prijemnik().execute(QLatin1String(sql)), qPrintable(prijemnik().lastErrorText()));
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        QVERIFY2(f->poruke->texts().last().contains(QStringLiteral("odbijena cena")), qPrintable(f->poruke->texts().last()));
        QVERIFY(!f->poruke->texts().contains(QStringLiteral("Artikli primljeni u bazu podataka")));
        QCOMPARE(stanje(), pre);

        // Declining the import ends with nothing changed and no success.
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgNo);
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts().size(), 2);
        QCOMPARE(stanje(), pre);
    }

    // An import refused inside the receipt's transaction (the items' merge,
    // or a barcode file the server cannot read): its reason is shown once
    // that transaction has been rolled back, and nothing has changed.
    void odbijenUvozPosleTransakcije_data()
    {
        QTest::addColumn<bool>("barkodovi");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("artikli") << false << QStringLiteral("artikal odbijen");
        QTest::newRow("barkodovi") << true << QStringLiteral("Greska -2147467259 ");
    }
    void odbijenUvozPosleTransakcije()
    {
        QFETCH(bool, barkodovi);
        QFETCH(QString, razlog);
        if (prijemnik().dialect() != ado::Dialect::Postgres)
            QSKIP("the article package is made and read on the server database only");
        db::runState().TipBaze = 3;
        const QStringList pre = stanje();
        posalji();
        if (barkodovi) {
            const QString los = f->home.filePath(QStringLiteral("los/Art3X.bcp"));
            QVERIFY(QDir().mkpath(QFileInfo(los).absolutePath()));
            QFile fajl(los);
            QVERIFY(fajl.open(QIODevice::WriteOnly));
            fajl.write("ovo nije fajl baze");
            fajl.close();
            QVERIFY(QFile::remove(paketNaFleshu()));
            QVERIFY(ModZipUnzip::SpakujNovu(paketNaFleshu(), {db::bulkCopyFile(QStringLiteral("Artikli")), los}));
        } else {
            for (const char* sql : {"CREATE OR REPLACE FUNCTION odbij_artikal() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                    "'artikal odbijen'; END $$ LANGUAGE plpgsql",
                                    "CREATE TRIGGER odbij_artikal BEFORE INSERT ON Artikli FOR EACH ROW EXECUTE FUNCTION "
                                    "odbij_artikal()"})
                QVERIFY2(prijemnik().execute(QLatin1String(sql)), qPrintable(prijemnik().lastErrorText()));
        }
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        const QStringList poruke = f->poruke->texts();
        QCOMPARE(poruke.size(), 3);
        QVERIFY2(poruke.last().contains(razlog), qPrintable(poruke.join(u'|')));
        QVERIFY(!poruke.contains(QStringLiteral("Artikli primljeni u bazu podataka")));
        QCOMPARE(stanje(), pre);
    }
};

VRK_TEST_MAIN(TstRazmenaArtikala)
#include "tst_razmenaartikala.moc"
