// Network services: the pure conversions, the web-service requests against
// a local test server on 127.0.0.1, and the echo on the loopback.
#include "testsupport/TestMain.h"
#include "core/util/ipAdrese.h"

#include "SettingsFixture.h"
#include "testsupport/LocalHttpServer.h"

#include <QtTest/QTest>
#include <QtCore/QFile>

#include <stdexcept>

using vrk::Money;
using vrk::test::LocalHttpServer;
using vrk::test::SettingsFixture;

namespace {

// Checks ipAdrese from the outside: first conversions that need nothing else, then the addresses
// it builds, then the texts it returns for answers from a LocalHttpServer on this machine. Server
// tests register answers under a path with its query, hand server.base() to ipAdrese, and compare
// both the returned text and the requests the server recorded. init() gives each test, and each
// data row, a new SettingsFixture, so a service address written to the shared settings by one test
// does not reach the next.
const QString kPage = QStringLiteral("/vrkpos/IPBroj.aspx");

} // namespace

class TestIpAdrese : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void statusTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The expected text is the code, three blanks and the message in brackets. QCOMPARE is
        // exact, so the double blank inside the "unknown" text counts as well.
        QTest::newRow("timed out") << 11010 << "11010   [ ip req timed out ]";
        QTest::newRow("success") << 0 << "0   [ ip success ]";
        QTest::newRow("ping timeout") << 500 << "500   [ ping timeout ]";
        QTest::newRow("pending") << 11255 << "11255   [ ip pending ]";
        QTest::newRow("unknown") << 7 << "7   [ unknown  msg returned ]";
    }

    void statusTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(ipAdrese::GetStatusCode(code), text);
    }

    void bytesAndAddresses()
    {
        QCOMPARE(ipAdrese::HiByte(0x1234), 0x12);
        QCOMPARE(ipAdrese::LoByte(0x1234), 0x34);
        // Negative input must still give a byte from 0 to 255. -256 is 0xFFFFFF00, so bits 8 to 15
        // are 0xFF; a plain signed shift without a mask would give -1.
        QCOMPARE(ipAdrese::HiByte(-256), 0xFF);
        QCOMPARE(ipAdrese::LoByte(-1), 0xFF);

        QCOMPARE(ipAdrese::AddressStringToLong(QStringLiteral("1.2.3.4")), qint32(0x04030201));
        // A part above 255 is not refused but cut to its low byte: 300 is 0x12C, so 0x2C remains
        // and lands in the top byte.
        QCOMPARE(ipAdrese::AddressStringToLong(QStringLiteral("10.0.0.300")), qint32(0x2C00000A));
        QCOMPARE(ipAdrese::AddressStringToLong(QStringLiteral("192.168.1.10")), qint32(0x0A01A8C0));
        // Text with fewer than four parts gives 0, whether it is a name, a shortened address or a
        // null string.
        QCOMPARE(ipAdrese::AddressStringToLong(QStringLiteral("localhost")), 0);
        QCOMPARE(ipAdrese::AddressStringToLong(QStringLiteral("1.2.3")), 0);
        QCOMPARE(ipAdrese::AddressStringToLong(QString()), 0);
        // Too many parts throw instead of giving 0, so a caller that passes unchecked text has two
        // kinds of failure to handle.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ipAdrese::AddressStringToLong(QStringLiteral("1.2.3.4.5")));
    }

    void requestAddresses()
    {
        // Amounts go with a decimal point whatever the workstation uses.
        QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Montenegro));
        // The base ends in a slash and the page path begins with one; the addresses below must
        // have a single slash between them.
        ipAdrese ip(QStringLiteral("https://servis.example/"));
        // An empty firm drops the whole query, even though a location and a workstation are
        // passed.
        QCOMPARE(ip.urlJavneAdrese(QString(), QStringLiteral("01"), QStringLiteral("K1")),
                 QStringLiteral("https://servis.example/vrkpos/IPBroj.aspx"));
        // The braces around the Kontr value must arrive encoded, as %7B and %7D.
        QCOMPARE(ip.urlJavneAdrese(QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("K1")),
                 QStringLiteral("https://servis.example/vrkpos/IPBroj.aspx?Firma=07&Obj=01&Ws=K1"
                                "&Kontr=%7B62428771-FCFF-4F82-80F6-B68AE7BD96B3%7D"));
        // 12345000 units are written as 1234.50, so 10000 units make one whole and two decimals
        // are kept. The whole address is compared, which fixes the order of the keys too.
        QCOMPARE(ip.urlPazara(QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("K1"),
                              Money::fromUnits(12345000), 17),
                 QStringLiteral("https://servis.example/vrkpos/IPBroj.aspx?Firma=07&Obj=01&Ws=K1"
                                "&Kontr=%7B041A8976-A591-48E2-A71C-0E0DCA73870D%7D&Iznos=1234.50&BrojBonova=17"));
        // The dates go into the query exactly as given, and a whole amount still gets its two
        // decimals: 10 becomes 10.00.
        QCOMPARE(ip.urlPaketa(QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("K1"), QStringLiteral("P9"),
                              QStringLiteral("01.03.2025"), QStringLiteral("31.03.2025"), Money::fromInt(10), 3),
                 QStringLiteral("https://servis.example/vrkpos/IPBroj.aspx?Firma=07&Obj=01&Ws=K1"
                                "&Kontr=%7BEF63124A-7DCC-4BC2-BB44-D03303E074AF%7D&Iznos=10.00&Paket=P9"
                                "&Datum=01.03.2025&DatumDo=31.03.2025&BrojBonova=3"));
        QCOMPARE(ip.urlProvereSqlServera(QStringLiteral("07"), true),
                 QStringLiteral("https://servis.example/vrkpos/IPBroj.aspx?Firma=07&Obj=TEST2"));
        QCOMPARE(ip.urlProvereSqlServera(QStringLiteral("07"), false),
                 QStringLiteral("https://servis.example/vrkpos/IPBroj.aspx?Firma=07&Obj=TEST"));
        // A value cannot add keys of its own.
        QVERIFY(ip.urlJavneAdrese(QStringLiteral("07&Obj=X"), QStringLiteral("01"), QStringLiteral("K 1"))
                    .contains(QStringLiteral("Firma=07%26Obj%3DX&Obj=01&Ws=K%201&")));
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // "<none>": no value
        // The key is passed with its equals sign, and the value is what stands between the two
        // apostrophes after it.
        QTest::newRow("IP") << "Vasa adresa: IP='10.0.0.5' SQLSERVER='x'" << "IP=" << "10.0.0.5";
        QTest::newRow("SQLSERVER") << "IP='1' SQLSERVER='srv.example,1433'" << "SQLSERVER=" << "srv.example,1433";
        QTest::newRow("key case counts") << "ip='10.0.0.5'" << "IP=" << "<none>";
        // Without the closing apostrophe there is no value at all, rather than the rest of the
        // text.
        QTest::newRow("no closing apostrophe") << "IP='10.0" << "IP=" << "<none>";
        QTest::newRow("empty value") << "IP=''" << "IP=" << "";
    }

    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(ipAdrese::vrednostIzOdgovora(answer, key).value_or(QStringLiteral("<none>")), value);
    }

    void webServiceRequests()
    {
        LocalHttpServer server;
        QVERIFY(server.isListening());
        server.answers.insert(kPage, {200, "<html>IP='93.87.1.2'</html>"});
        // The two addresses differ only in TEST2 and TEST, so each answer also shows which one the
        // flag of ProveraPublicSqlServera() picked.
        server.answers.insert(kPage + QStringLiteral("?Firma=07&Obj=TEST2"), {200, "SQLSERVER='sql.example'"});
        server.answers.insert(kPage + QStringLiteral("?Firma=07&Obj=TEST"), {200, "nista"});
        // The page opens but holds no IP key, which has to give a different text from a page that
        // cannot be opened.
        server.answers.insert(kPage + QStringLiteral("?Firma=08&Obj=01&Ws=K1&Kontr=%7B62428771-FCFF-4F82-80F6-B68AE7BD96B3%7D"),
                              {200, "bez kljuca"});
        server.answers.insert(kPage + QStringLiteral("?Firma=09&Obj=01&Ws=K1&Kontr=%7B62428771-FCFF-4F82-80F6-B68AE7BD96B3%7D"),
                              {500, "IP='9.9.9.9'"});

        ipAdrese ip(server.base());
        QCOMPARE(ip.GetPublicIP(QString(), QString(), QString()), QStringLiteral("93.87.1.2"));
        QCOMPARE(ip.GetPublicIP(QStringLiteral("08"), QStringLiteral("01"), QStringLiteral("K1")),
                 QStringLiteral("0.0.0.0 (ne mogu da vratim IP)"));
        QCOMPARE(ip.GetPublicIP(QStringLiteral("09"), QStringLiteral("01"), QStringLiteral("K1")),
                 QStringLiteral("0.0.0.0 (nije moguće otvoriti stranu za dodelu adresa)"));
        // No answer is registered for this address, and the result is the same text as for status
        // 500.
        QCOMPARE(ip.SlanjePazara(QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("K1"), Money::fromInt(5), 1),
                 QStringLiteral("0.0.0.0 (nije moguće otvoriti stranu za dodelu adresa)"));
        QCOMPARE(ip.ProveraPublicSqlServera(QStringLiteral("07"), true), QStringLiteral("sql.example"));
        QCOMPARE(ip.ProveraPublicSqlServera(QStringLiteral("07"), false),
                 QStringLiteral("GRESKA(nije moguće ostvariti konekciju sa SQL serverom)"));
        QCOMPARE(server.requests.first(), QStringLiteral("GET /vrkpos/IPBroj.aspx"));
        // Six calls so far and six requests: none of them asks twice, not even after a failure.
        QCOMPARE(server.requests.size(), 6);

        // Nothing is returned to compare here, so the recorded request is the evidence. Without an
        // argument the path is added to the base; with one, the address is used as given.
        ip.RestApi();
        QCOMPARE(server.requests.last(), QStringLiteral("GET /api/Lookups/objekti?tip=magacin"));
        // Header names do not depend on case, so the block is lowered before the search.
        QVERIFY(server.requestHeaders.last().toLower().contains("content-type: application/x-www-form-urlencoded"));
        ip.RestApi(server.base() + QStringLiteral("/drugo"));
        QCOMPARE(server.requests.last(), QStringLiteral("GET /drugo"));

        // A service that does not answer.
        const QString gone = server.base();
        // The address was copied while the server was still listening. After close() the
        // connection itself fails, and that must read the same as a bad status.
        server.close();
        ipAdrese closed(gone);
        QCOMPARE(closed.GetPublicIP(QString(), QString(), QString()),
                 QStringLiteral("0.0.0.0 (nije moguće otvoriti stranu za dodelu adresa)"));
    }

    void withoutServiceAddressNothingIsAsked()
    {
        ipAdrese ip;  // the settings name no service
        QCOMPARE(ip.GetPublicIP(QStringLiteral("07"), QString(), QString()),
                 QStringLiteral("0.0.0.0 (nije moguće otvoriti stranu za dodelu adresa)"));
        QCOMPARE(ip.ProveraPublicSqlServera(QStringLiteral("07"), true),
                 QStringLiteral("GRESKA(nije moguće ostvariti konekciju sa SQL serverom)"));
        ip.RestApi();

        // The address comes from the shared settings.
        LocalHttpServer server;
        server.answers.insert(kPage, {200, "IP='1.1.1.1'"});
        // The stored address ends in a slash, yet the request must still match kPage. The ipAdrese
        // below is created only after this write, so the test says nothing about objects that
        // already exist.
        SettingsFixture::writeBytes(f->sharedIni(), "[Opsti]\nAdresaWebServisa=" + server.base().toLatin1() + "/\n");
        QCOMPARE(ipAdrese().GetPublicIP(QString(), QString(), QString()), QStringLiteral("1.1.1.1"));
    }

    void downloads()
    {
        LocalHttpServer server;
        // The length is given because the content has a zero byte in it: 7 + 1 + 7 = 15. Without
        // it, QByteArray would stop after the first 7 bytes and the test would miss a download
        // that cuts binary data.
        server.answers.insert(QStringLiteral("/fajl.txt"), {200, QByteArray("sadrzaj\0binarno", 15)});
        ipAdrese ip(server.base());
        const QString path = f->path(QStringLiteral("preuzeto.txt"));
        QVERIFY(ip.DownloadFile(server.base() + QStringLiteral("/fajl.txt"), path));
        QCOMPARE(SettingsFixture::readAll(path), QByteArray("sadrzaj\0binarno", 15));
        // A failed download must return false and also leave no file behind, not even an empty
        // one.
        QVERIFY(!ip.DownloadFile(server.base() + QStringLiteral("/nema.txt"), f->path(QStringLiteral("nema.txt"))));
        QVERIFY(!QFile::exists(f->path(QStringLiteral("nema.txt"))));
        QVERIFY(!ip.DownloadFile(QStringLiteral("nije adresa"), f->path(QStringLiteral("x.txt"))));
    }

    void workstation()
    {
        ipAdrese ip;
        QVERIFY(ip.SocketsInitialize());
        QVERIFY(ip.SocketsCleanup());
        QCOMPARE(ip.GetServers(), 0);
        QVERIFY(ip.ListaServera().isEmpty());
        // The answer must be the IPv4 address, even where the system also knows localhost as ::1.
        QCOMPARE(ip.GetIPFromHostName(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
        QCOMPARE(ip.GetIPFromHostName(QStringLiteral("10.1.2.3")), QStringLiteral("10.1.2.3"));
        const QString local = ip.LocalIPAddress();
        // A machine without a network may give an empty text. Otherwise the address has four parts
        // and is not a loopback one.
        QVERIFY(local.isEmpty() || (!local.startsWith(QStringLiteral("127.")) && local.count(QLatin1Char('.')) == 3));
    }

    void echoOnTheLoopback()
    {
        ipAdrese ip;
        const QString reply = ip.Pinguj(QStringLiteral("127.0.0.1"));
        // Whether a user may send echo requests depends on the system, so an empty reply skips the
        // test instead of failing it.
        if (reply.isEmpty())
            QSKIP("this system lets the user send no echo requests");
        QCOMPARE(reply, QString::number(ipAdrese::AddressStringToLong(QStringLiteral("127.0.0.1"))));
        QCOMPARE(ip.Pinguj(QStringLiteral("localhost")), reply);
        QCOMPARE(ip.PingujImeServera(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
    }
};

VRK_TEST_MAIN(TestIpAdrese)
#include "tst_ipadrese.moc"
