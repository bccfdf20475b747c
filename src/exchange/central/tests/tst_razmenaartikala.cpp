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
#include "db/TableColumns.h"
#include "db/UserFolders.h"
#include "exchange/central/RazmenaMarketa.h"

#include <QtCore/QtEndian>
#include <QtTest/QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <zip.h>

using namespace vrk;
using exchange::central::PodaciRazmene;
using test::ZapisnikPrenosa;

namespace tst_razmenaartikala_detail {

// Gives the entry names sorted, so a comparison does not depend on the order in which the package
// was filled. An archive that cannot be opened gives an empty list, which fails the caller's
// comparison instead of stopping the run.
QStringList stavkeArhive(const QString& putanja)
{
    QStringList r;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!za)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        r << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    // The archive was opened read-only, so it is let go without writing anything back.
    zip_discard(za);
    r.sort();
    return r;
}

// A bulk-copy file as its rows of fields (a null field as nullopt), and
// written back from them: with its end marker, or cut as a transfer may
// cut it.
struct BcpFajl
{
    // Every byte before the first row, kept as read, so a file written back by upisi differs from
    // the original only in its rows or its end.
    QByteArray zaglavlje;
    // Fields stand in file order, so an index into a row is the column's position in the table the
    // file was copied from.
    QList<QList<std::optional<QByteArray>>> redovi;

    // Walks the file by its own length prefixes and expects a whole file, as the sending step has
    // just made it. True means that the end marker was reached and was the last thing in the file;
    // bytes left after it give false.
    bool procitaj(const QString& putanja)
    {
        QFile f(putanja);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray d = f.readAll();
        // The length of the header extension follows an 11-byte signature and 4 bytes of flags,
        // hence offset 15. With no extension the first row starts at byte 19.
        const qint32 prosirenje = qFromBigEndian<qint32>(d.constData() + 15);
        qsizetype pos = 19 + prosirenje;
        zaglavlje = d.left(pos);
        redovi.clear();
        for (;;) {
            const qint16 n = qFromBigEndian<qint16>(d.constData() + pos);
            pos += 2;
            // A field count of -1 is the end marker, not a row.
            if (n == -1)
                return pos == d.size();
            QList<std::optional<QByteArray>> red;
            for (int i = 0; i < n; ++i) {
                const qint32 len = qFromBigEndian<qint32>(d.constData() + pos);
                pos += 4;
                // A negative length means null and no bytes follow it. A length of 0 is an empty
                // value, kept as an empty array and so distinct from null.
                if (len < 0) {
                    red << std::nullopt;
                } else {
                    red << d.mid(pos, len);
                    pos += len;
                }
            }
            redovi << red;
        }
    }
    // The inverse of the loop in procitaj: a 2-byte field count, then a 4-byte length and the
    // bytes for each field. A row of "7" and a null becomes 00 02, 00 00 00 01, 37, ff ff ff ff,
    // 11 bytes in all.
    static QByteArray red(const QList<std::optional<QByteArray>>& r)
    {
        QByteArray out;
        // One buffer serves both widths: the count fills its first 2 bytes, each length all 4.
        char b[4];
        qToBigEndian<qint16>(qint16(r.size()), b);
        out.append(b, 2);
        for (const auto& v : r) {
            qToBigEndian<qint32>(v ? qint32(v->size()) : -1, b);
            out.append(b, 4);
            if (v)
                out.append(*v);
        }
        return out;
    }
    // rowsKept rows whole, then keepOfNext bytes of the next one; the end
    // marker only when every row is kept.
    bool upisi(const QString& putanja, qsizetype rowsKept = -1, qsizetype keepOfNext = 0) const
    {
        QByteArray out = zaglavlje;
        // A negative rowsKept stands for all the rows, which is the default.
        const qsizetype n = rowsKept < 0 ? redovi.size() : rowsKept;
        for (qsizetype i = 0; i < n; ++i)
            out += red(redovi[i]);
        // With 2 rows, rowsKept 1 and keepOfNext 0 the file ends neatly after the first row, and
        // just the missing end marker tells that it was cut. With keepOfNext 9 it ends inside the
        // second row: 2 bytes of count, 4 of length and 3 more.
        if (n < redovi.size())
            out += red(redovi[n]).left(keepOfNext);
        else
            out += QByteArray("\xff\xff", 2);
        QFile f(putanja);
        // A short write counts as a failure, so a test does not go on with a file damaged in some
        // other way than it meant.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(out) == out.size();
    }
};

// A double as the server's binary copy holds it, 8 bytes with the highest first. The bits go
// through an integer because the byte order is changed on integers; 1.0 gives 3f f0 and six zero
// bytes.
QByteArray realan(double v)
{
    char b[8];
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    qToBigEndian<quint64>(bits, b);
    return QByteArray(b, 8);
}
// The server's binary numeric with no digits and the given sign word.
QByteArray decimalan(quint16 znak)
{
    // Four 16-bit words: digit count, weight, sign and scale. All but the sign stay zero, and the
    // sign is the third word, so it starts at byte 4. The sign word alone then makes the value
    // special: 0xC000 is NaN, 0xF000 is minus infinity.
    char b[8] = {};
    qToBigEndian<quint16>(znak, b + 4);
    return QByteArray(b, 8);
}

} // namespace tst_razmenaartikala_detail

using namespace tst_razmenaartikala_detail;

// Two databases of the same dialect stand for the two ends of the exchange: the fixture's own is
// the receiver, posiljalac the sender. Both are built anew in init before each test and each data
// row, so triggers and changed rows from one do not reach the next.
class TstRazmenaArtikala : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::CentralaFixture> f;
    std::unique_ptr<test::TestDatabase> posiljalac;
    PodaciRazmene p;

    ado::Connection& prijemnik() { return f->c(); }
    // The exchange functions get just the package data and no connection, so the database they
    // work on is chosen here, in the shared run state. The pointer and the connection text are set
    // together so that both name the same database.
    void radna(ado::Connection& con)
    {
        db::runState().conBaza = &con;
        db::runState().KonekcijaBaze = con.spec().render();
    }
    // The receiver's items followed by its barcodes in one list, fields joined by a bar. After
    // init it is "7|Hleb|12.0000" and "7|8600000000999". The ordering makes two snapshots
    // comparable, so equality means that no code, name, price or barcode changed.
    QStringList stanje()
    {
        return f->redovi(prijemnik(), QStringLiteral("SELECT Sifra, NazivArtikla, Cena FROM Artikli ORDER BY Sifra"))
               + f->redovi(prijemnik(), QStringLiteral("SELECT ID, Bar_code FROM Art3x ORDER BY ID, Bar_code"));
    }
    // The same place that p describes: fleshDisk is the usb folder and objekat, 12, is the
    // location's folder in it.
    QString paketNaFleshu() const { return f->home.filePath(QStringLiteral("usb/12/Artikli.zip")); }
    // The sender's package on the flash disk, the receiver's books made current.
    void posalji()
    {
        radna(posiljalac->connection());
        // The location folder must exist before sending. The test of a missing folder therefore
        // calls posaljiArtikle itself instead of this helper.
        QDir().mkpath(f->home.filePath(QStringLiteral("usb/12")));
        exchange::central::posaljiArtikle(p);
        // Without this switch back, a following primiArtikle would load the package into the
        // sender's own database.
        radna(prijemnik());
    }

private slots:
    // Rows added here are global: each test below runs once for every dialect, with its own data
    // rows inside that.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::CentralaFixture>();
        VRK_REQUIRE_DB(f->otvori(dialect, false) ? f.get() : nullptr);
        posiljalac = test::TestDatabase::createWorking(dialect);
        QVERIFY(posiljalac);
        ado::Connection& s = posiljalac->connection();
        // Item 7 is on both sides with another name and price, item 8 on the sender's side alone,
        // and the barcodes of item 7 differ. One import thus shows a kept price (12.00, not
        // 10.00), a changed name, a new item with its price of 5.30 and a replaced barcode.
        for (const char* sql : {"INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (7, '7', 'Hleb novi', 'P1', 10.00)",
                                "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (8, '8', 'Mleko', 'P1', 5.30)",
                                "INSERT INTO Art3x (ID, Bar_code) VALUES ('7', '8600000000071')"})
            QVERIFY2(s.execute(QLatin1String(sql)), qPrintable(s.lastErrorText()));
        for (const char* sql : {"INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (7, '7', 'Hleb', 'P1', 12.00)",
                                "INSERT INTO Art3x (ID, Bar_code) VALUES ('7', '8600000000999')"})
            QVERIFY2(prijemnik().execute(QLatin1String(sql)), qPrintable(prijemnik().lastErrorText()));
        // The test object lives through all tests and one of them clears fleshDisk, so the package
        // data starts afresh each time.
        p = PodaciRazmene{};
        p.objekat = QStringLiteral("12");
        p.fleshDisk = f->home.filePath(QStringLiteral("usb"));
        ZapisnikPrenosa::registruj();
    }
    void cleanup()
    {
        // Undoes the registration made in init, so calls recorded in one test have no component to
        // reach after it.
        ZapisnikPrenosa::odjavi();
        posiljalac.reset();
        f.reset();
    }

    // Runs the good path in one sequence where later steps build on earlier ones: the FTP half
    // starts from the books the flash disk import left and packs the items' file that import
    // worked with.
    void fleshDiskIFtp()
    {
        const QStringList pre = stanje();
        if (prijemnik().dialect() != ado::Dialect::Postgres) {
            exchange::central::posaljiArtikle(p);
            exchange::central::primiArtikle(p);
            // One message from sending and one from receiving, the same text both times. No
            // answers are queued, as neither call gets as far as a question.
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
        // Two questions are asked before the import, each answered with yes. With the closing
        // message that makes the 3 texts checked below.
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts().last(), QStringLiteral("Artikli primljeni u bazu podataka"));
        QCOMPARE(f->poruke->texts().size(), 3);
        // The local price stays, the name comes; the new article brings its price.
        QCOMPARE(stanje(), (QStringList{"7|Hleb novi|12.0000", "8|Mleko|5.3000", "7|8600000000071"}));

        // The FTP route with a package lacking the barcodes' file.
        QVERIFY(prijemnik().execute(QStringLiteral("DELETE FROM Art3x")));
        // This barcode is not in any package, so finding it after the import proves that the
        // barcode table was left alone and not emptied.
        QVERIFY(prijemnik().execute(QStringLiteral("INSERT INTO Art3x (ID, Bar_code) VALUES ('8', '8600000000888')")));
        // Item 8 is no longer new to the receiver. Its price now differs from the 5.30 in the
        // package, so the 6.00 expected below shows that the local price won.
        QVERIFY(prijemnik().execute(QStringLiteral("UPDATE Artikli SET Cena = 6.00 WHERE Sifra = 8")));
        const QString ftp = f->home.filePath(QStringLiteral("ftp"));
        QVERIFY(QDir().mkpath(ftp));
        QVERIFY(ModZipUnzip::SpakujNovu(ftp + QStringLiteral("/Artikli.zip"), {db::bulkCopyFile(QStringLiteral("Artikli"))}));
        ZapisnikPrenosa::zapis().lokalniDir = ftp;
        // An empty flash disk path is what sends both directions over FTP.
        p.fleshDisk.clear();
        f->poruke->clear();
        // One answer is queued for this route, against two for the flash disk.
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts().last(), QStringLiteral("Artikli primljeni u bazu podataka"));
        QCOMPARE(ZapisnikPrenosa::zapis().pozivi.size(), 1);
        QVERIFY(ZapisnikPrenosa::zapis().pozivi.first().startsWith(QStringLiteral("PrimiSaFtp(false,Artikli.zip) conn=da flesh= prefix=")));
        QCOMPARE(stanje(), (QStringList{"7|Hleb novi|12.0000", "8|Mleko|6.0000", "8|8600000000888"}));
        // The fetched package is gone from the local folder after a successful receipt, so it
        // cannot be taken for a new one later.
        QVERIFY(!QFile::exists(ftp + QStringLiteral("/Artikli.zip")));

        // Sending by FTP hands the new package to the component.
        ZapisnikPrenosa::zapis().pozivi.clear();
        // The receiver's books are still the current ones here. That does not matter, since the
        // check is on the call that hands over the package and not on its contents.
        exchange::central::posaljiArtikle(p);
        QCOMPARE(ZapisnikPrenosa::zapis().pozivi,
                 QStringList{QStringLiteral("PosaljiFajlFtp(%1) conn=da flesh= prefix= obj=12 server= centrala=false")
                                 .arg(db::defaultTransferFolder() + QStringLiteral("Artikli.zip"))});
    }

    // Three ways for an exchange to end without effect, all measured against the one snapshot
    // taken at the start, so a change left by an earlier step would also show in the later ones.
    void neuspesiBezPromene()
    {
        if (prijemnik().dialect() != ado::Dialect::Postgres)
            QSKIP("the article package is made and read on the server database only");
        db::runState().TipBaze = 3;
        const QStringList pre = stanje();
        // No location folder on the flash disk: nothing saved there.
        radna(posiljalac->connection());
        // The location folder has not been made yet, so the save to the flash disk must fail with
        // a message.
        exchange::central::posaljiArtikle(p);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Fajl sa artiklima nije pravilno snimljen na fleš disk")});
        radna(prijemnik());
        f->poruke->clear();
        // No answer is queued: the missing package is reported before any question is asked.
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("NE POSTOJI FAJL SA POSLATIM ARTIKLIMA NA FLEŠ DISKU")});
        QCOMPARE(stanje(), pre);

        // The price write-back refused: articles, barcodes and prices as before.
        posalji();
        // The trigger fires when an update sets Cena, and plain inserts pass it. The import
        // therefore gets through loading the items and is stopped at putting the local prices
        // back, when there is already work to undo.
        for (const char* sql : {"CREATE OR REPLACE FUNCTION odbij_cenu() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                "'odbijena cena'; END $$ LANGUAGE plpgsql",
                                "CREATE TRIGGER odbij_cenu BEFORE UPDATE OF Cena ON Artikli FOR EACH ROW EXECUTE FUNCTION "
                                "odbij_cenu()"})
            QVERIFY2(prijemnik().execute(QLatin1String(sql)), qPrintable(prijemnik().lastErrorText()));
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        // The text raised in the trigger must reach the user, so the cause is shown and not just
        // the fact of failure.
        QVERIFY2(f->poruke->texts().last().contains(QStringLiteral("odbijena cena")), qPrintable(f->poruke->texts().last()));
        QVERIFY(!f->poruke->texts().contains(QStringLiteral("Artikli primljeni u bazu podataka")));
        QCOMPARE(stanje(), pre);

        // Declining the import ends with nothing changed and no success.
        f->poruke->clear();
        // The package sent above is still on the flash disk and the trigger is still in place. The
        // second question is declined, so the import does not get as far as that trigger.
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgNo);
        exchange::central::primiArtikle(p);
        // Just the two questions: declining adds neither a success nor an error message.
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
        // For the items the reason is the text raised by the trigger. For the barcodes it is the
        // start of the error message alone, since what follows is the server's own wording.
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
            // The bad file carries the name that the package uses for barcodes, but lies in a
            // folder of its own, so the good file made by the sender is not overwritten.
            const QString los = f->home.filePath(QStringLiteral("los/Art3X.bcp"));
            QVERIFY(QDir().mkpath(QFileInfo(los).absolutePath()));
            QFile fajl(los);
            QVERIFY(fajl.open(QIODevice::WriteOnly));
            // Plain text without the copy header, so reading it fails at its first bytes. The
            // items' file beside it in the package is whole.
            fajl.write("ovo nije fajl baze");
            fajl.close();
            // With the sent package gone first, the one received below can only be the one built
            // here.
            QVERIFY(QFile::remove(paketNaFleshu()));
            QVERIFY(ModZipUnzip::SpakujNovu(paketNaFleshu(), {db::bulkCopyFile(QStringLiteral("Artikli")), los}));
        } else {
            // Item 8 is missing at the receiver, so merging the items has to insert at least one
            // row and meets this trigger.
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
        // Two questions and one error. A fourth text would mean that the same failure was reported
        // twice.
        QCOMPARE(poruke.size(), 3);
        QVERIFY2(poruke.last().contains(razlog), qPrintable(poruke.join(u'|')));
        QVERIFY(!poruke.contains(QStringLiteral("Artikli primljeni u bazu podataka")));
        QCOMPARE(stanje(), pre);
    }

    // A package spoiled on its way is refused before any table is emptied
    // or loaded, naming the file, or the item and the column: items and
    // barcodes stay as they were; the package as it was sent is then
    // received whole.
    void pokvarenPaket_data()
    {
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<int>("kvar");  // 0 cut between rows, 1 cut in a row, 2 a value changed
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QByteArray>("vrednost");
        QTest::addColumn<QString>("poruka");
        // An empty value stands for null in the changed field; the rows that cut the file do not
        // use it.
        const QByteArray bez;
        QTest::newRow("items cut between rows") << "Artikli" << 0 << QString() << bez << "Fajl Artikli.bcp nije potpun";
        QTest::newRow("items cut in a row") << "Artikli" << 1 << QString() << bez << "Fajl Artikli.bcp nije potpun";
        // The sender has a single barcode, so this cut leaves the header with no rows and no end
        // marker. It must not pass for an empty barcode table, which would wipe the receiver's
        // barcodes.
        QTest::newRow("barcodes cut between rows") << "Art3X" << 0 << QString() << bez << "Fajl Art3X.bcp nije potpun";
        // The changed row is always the second one, item 8, which is why the messages name Sifra
        // 8. They give the column in lower case, though it is named here with capitals.
        QTest::newRow("NaN price") << "Artikli" << 2 << "Cena" << decimalan(0xC000)
                                   << "Fajl Artikli.bcp, Sifra 8: kolona cena ima vrednost NaN, a ne broj";
        QTest::newRow("infinite cost") << "Artikli" << 2 << "NabCena" << decimalan(0xF000)
                                       << "Fajl Artikli.bcp, Sifra 8: kolona nabcena ima vrednost -Infinity, a ne broj";
        // Rabat is a floating-point column, so its value is built by realan; Cena and NabCena are
        // decimals with another binary layout.
        QTest::newRow("infinite discount") << "Artikli" << 2 << "Rabat" << realan(std::numeric_limits<double>::infinity())
                                           << "Fajl Artikli.bcp, Sifra 8: kolona rabat ima vrednost Infinity, a ne broj";
        QTest::newRow("NaN discount") << "Artikli" << 2 << "Rabat" << realan(std::nan(""))
                                      << "Fajl Artikli.bcp, Sifra 8: kolona rabat ima vrednost NaN, a ne broj";
        // Without a code the item cannot be named, so the message gives its row instead, counted
        // from 1: index 1 in the file is row 2.
        QTest::newRow("no code") << "Artikli" << 2 << "Sifra" << bez
                                 << "Fajl Artikli.bcp, red 2: nema vrednost u koloni Sifra";
    }
    void pokvarenPaket()
    {
        QFETCH(QString, fajl);
        QFETCH(int, kvar);
        QFETCH(QString, kolona);
        QFETCH(QByteArray, vrednost);
        QFETCH(QString, poruka);
        if (prijemnik().dialect() != ado::Dialect::Postgres) {
            // Books in a file take no article package, whole or cut: the
            // receipt says so once and reads nothing of it.
            const QStringList pre = stanje();
            const QString los = f->home.filePath(QStringLiteral("los/") + fajl + QStringLiteral(".bcp"));
            QVERIFY(QDir().mkpath(QFileInfo(los).absolutePath()));
            {
                // The inner block closes the file, so its bytes are on disk before it is packed.
                QFile bcp(los);
                QVERIFY(bcp.open(QIODevice::WriteOnly));
                bcp.write("nije potpun");
            }
            QVERIFY(QDir().mkpath(QFileInfo(paketNaFleshu()).absolutePath()));
            QFile::remove(paketNaFleshu());
            QVERIFY(ModZipUnzip::SpakujNovu(paketNaFleshu(), {los}));
            f->poruke->clear();
            // Answers are ready in case a question comes, but the single message expected below
            // shows that none was asked.
            f->poruke->answer(MsgYes);
            f->poruke->answer(MsgYes);
            exchange::central::primiArtikle(p);
            QCOMPARE(f->poruke->texts(), QStringList{exchange::central::porukaSamoServer()});
            QCOMPARE(stanje(), pre);
            return;
        }
        db::runState().TipBaze = 3;
        const QStringList pre = stanje();
        posalji();
        const QString artikli = db::bulkCopyFile(QStringLiteral("Artikli"));
        const QString art3x = db::bulkCopyFile(QStringLiteral("Art3x"));
        // The name is taken from the real bulk-copy path and not from the test data, so the
        // damaged file enters the package under the entry name the receiver looks for.
        const QString los = f->home.filePath(QStringLiteral("los/") + QFileInfo(db::bulkCopyFile(fajl)).fileName());
        QVERIFY(QDir().mkpath(QFileInfo(los).absolutePath()));
        BcpFajl b;
        QVERIFY(b.procitaj(db::bulkCopyFile(fajl)));
        QVERIFY(!b.redovi.isEmpty());
        if (kvar == 0) {
            QVERIFY(b.upisi(los, b.redovi.size() - 1));
        } else if (kvar == 1) {
            QVERIFY(b.upisi(los, b.redovi.size() - 1, 9));
        } else {
            // The position is looked up in the sender's table because the file was copied from it.
            // Case is ignored, as the server may give the names in lower case.
            const QList<db::TableColumn> kolone = db::tableColumns(posiljalac->connection(), QStringLiteral("Artikli"));
            int i = 0;
            while (i < kolone.size() && kolone[i].name.compare(kolona, Qt::CaseInsensitive) != 0)
                ++i;
            QVERIFY(i < kolone.size());
            // The second row: the item the receiver does not have yet.
            QCOMPARE(b.redovi.size(), 2);
            // The length prefix is worked out anew when the row is written, so the file stays well
            // formed and the value itself is the sole thing wrong with it.
            b.redovi[1][i] = vrednost.isEmpty() ? std::optional<QByteArray>() : std::optional<QByteArray>(vrednost);
            QVERIFY(b.upisi(los));
        }
        QStringList uPaketu{los};
        // The other file goes in undamaged, so a refusal can come from the spoiled one alone.
        uPaketu << (fajl == u"Artikli" ? art3x : artikli);
        QVERIFY(QFile::remove(paketNaFleshu()));
        QVERIFY(ModZipUnzip::SpakujNovu(paketNaFleshu(), uPaketu));
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        const QStringList poruke = f->poruke->texts();
        // The whole text is compared, so the message must name the right file, item and column and
        // add nothing after them.
        QVERIFY2(poruke.last() == QStringLiteral("Greska -2147467259 ") + poruka, qPrintable(poruke.join(u'|')));
        QVERIFY(!poruke.contains(QStringLiteral("Artikli primljeni u bazu podataka")));
        QCOMPARE(stanje(), pre);

        // The package as sent.
        posalji();
        // The second receipt runs on the same books right after the refusal, so it also shows that
        // the refused package left nothing behind that would block a good one.
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        f->poruke->answer(MsgYes);
        exchange::central::primiArtikle(p);
        QCOMPARE(f->poruke->texts().last(), QStringLiteral("Artikli primljeni u bazu podataka"));
        QCOMPARE(stanje(), (QStringList{"7|Hleb novi|12.0000", "8|Mleko|5.3000", "7|8600000000071"}));
    }
};

VRK_TEST_MAIN(TstRazmenaArtikala)
#include "tst_razmenaartikala.moc"
