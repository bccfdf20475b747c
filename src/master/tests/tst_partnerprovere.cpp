// What the partner entry form checks before a save and proposes for a new
// row: tax-number rules, trimming, the key filter of the tax-number box,
// the bank of an account, new partner and branch codes and the counter on
// both databases, the duplicate probes, the storing of an account, and the
// account-lookup request against a local server.
#include "master/partners/PartnerProvere.h"
#include "master/partners/PartnerSifre.h"
#include "PartnerFixture.h"
#include "platform/shell/HttpRequest.h"
#include "testsupport/LocalHttpServer.h"

#include <QtTest/QTest>

using namespace vrk;
namespace pr = master::provere;
namespace sf = master::sifre;

// Checks the rules the partner entry form applies to text, with no database open. A tax number
// first goes through NormalizujPib, and its result, not the typed text, is what PibPrihvatljiv
// then judges. The key filter is tried one key at a time, and the lookup address is compared first
// as text and then as a request received by a local server. The cases that read and write tables
// stand in TstPartnerSifre, which main runs after this class.
class TstPartnerProvere : public QObject
{
    Q_OBJECT

private slots:
    // ---- pure checks (no database) ----------------------------------------

    void pibNormalisation_data()
    {
        QTest::addColumn<QString>("ulaz");
        QTest::addColumn<bool>("domaci");
        QTest::addColumn<QString>("izlaz");
        QTest::addColumn<bool>("prihvatljiv");
        QTest::newRow("dots") << "12.345.678" << true << "12345678" << true;
        // The tab and the no-break space U+00A0 are stripped as well as plain blanks, and also
        // between the digits, so eight digits remain.
        QTest::newRow("blanks around and inside") << " \t12 345 678\u00A0" << true << "12345678" << true;
        QTest::newRow("person") << "0101990-210001" << true << "0101990210001" << true;
        // Without its dash this would be the four digits 1234, which is no domestic number, so the
        // text comes back with only its ends trimmed and the dash kept.
        QTest::newRow("too short stays trimmed") << " 12-34 " << true << "12-34" << false;
        // For a foreign partner the inner blank and the dots stay, since only a domestic number is
        // reduced to its digits.
        QTest::newRow("foreign takes anything") << " DE 123.456 " << false << "DE 123.456" << true;
        QTest::newRow("passport") << "PAS1234567" << true << "PAS1234567" << true;
        QTest::newRow("passport prefix alone") << "PAS" << true << "PAS" << false;
        // The prefix counts only in capitals. It is pibTaster that turns p, a, s into capitals
        // while the user types, so lower case text that did not pass the filter is refused.
        QTest::newRow("passport in lower case") << "pas1234567" << true << "pas1234567" << false;
        // Blanks alone become an empty number, which is accepted: a domestic partner may be saved
        // without a tax number.
        QTest::newRow("empty") << "  " << true << "" << true;
        // Nine lies between the accepted lengths of 8 and 13, so the length must match exactly; a
        // minimum would let this row through.
        QTest::newRow("nine digits") << "123456789" << true << "123456789" << false;
    }
    void pibNormalisation()
    {
        QFETCH(QString, ulaz);
        QFETCH(bool, domaci);
        QFETCH(QString, izlaz);
        QFETCH(bool, prihvatljiv);
        // Both calls get the same domaci flag, because it decides how the text is cleaned as well
        // as how the result is judged.
        const QString n = pr::NormalizujPib(ulaz, domaci);
        QCOMPARE(n, izlaz);
        QCOMPARE(pr::PibPrihvatljiv(n, domaci), prihvatljiv);
    }

    void domesticAndTexts()
    {
        QVERIFY(pr::JeDomaci(QString()));
        QVERIFY(pr::JeDomaci(QStringLiteral(" mne ")));
        QVERIFY(!pr::JeDomaci(QStringLiteral("DEU")));
        // Only the ends are cleaned here, line breaks and the no-break space included; the two
        // blanks between a and b stay two.
        QCOMPARE(pr::OcistiRazmake(QStringLiteral("\r\n a  b \u00A0")), QStringLiteral("a  b"));
        // The flag selects the ending of the message: a domestic number has to be corrected or
        // erased, while for a foreign one the user is asked whether to save anyway.
        const QString novi = pr::tekstNeispravnogPib(QStringLiteral("12-34"), true);
        QVERIFY(novi.startsWith(QStringLiteral("PIB \"12-34\" nije ispravan: domaći partner ima 8 cifara")));
        QVERIFY(novi.endsWith(QStringLiteral("\n\nIspravite PIB ili ga obrišite.")));
        QVERIFY(pr::tekstNeispravnogPib(QStringLiteral("1"), false).endsWith(QStringLiteral("\n\nSnimiti ipak?")));
    }

    void pibKeys()
    {
        // Letters p, a, s typed at the start become "PAS"; after it anything goes.
        QCOMPARE(pr::pibTaster(QString(), 0, u'p', true), QChar(u'P'));
        // The arguments are the text so far, the cursor position, the key and the domestic flag.
        // An a is taken, as a capital, because it is the letter that follows P in the prefix.
        QCOMPARE(pr::pibTaster(QStringLiteral("P"), 1, u'a', true), QChar(u'A'));
        QCOMPARE(pr::pibTaster(QStringLiteral("PA"), 2, u's', true), QChar(u'S'));
        QCOMPARE(pr::pibTaster(QStringLiteral("PAS"), 3, u'x', true), QChar(u'x'));
        QCOMPARE(pr::pibTaster(QStringLiteral("12"), 2, u'7', true), QChar(u'7'));
        // Code 8 is Backspace. It is no digit, but it must come through unchanged or the user
        // could not delete.
        QCOMPARE(pr::pibTaster(QStringLiteral("12"), 2, QChar(8), true), QChar(8));
        // A letter after digits is dropped; a foreign partner's key passes.
        QVERIFY(pr::pibTaster(QStringLiteral("12"), 2, u'a', true).isNull());
        // The text begins with PAS, but the cursor at 1 stands inside the prefix, where an x would
        // break it. Position counts, not only the text.
        QVERIFY(pr::pibTaster(QStringLiteral("PAS1"), 1, u'x', true).isNull());
        QCOMPARE(pr::pibTaster(QStringLiteral("12"), 2, u'a', false), QChar(u'a'));
    }

    void bankAndRequest()
    {
        // The part before the first dash is read as a number, so 051 gives 51 and the leading zero
        // is lost. A part that is no number gives -1.
        QCOMPARE(pr::bankaRacuna(QStringLiteral("051-0000000012345-67")), 51);
        QCOMPARE(pr::bankaRacuna(QStringLiteral("ABC-1")), -1);
        QVERIFY(pr::adresaProvereRacuna(QString(), QStringLiteral("1")).isEmpty());
        // The slash at the end of the base is not doubled, the outer blanks of the number are
        // dropped and the inner one is sent as %20.
        QCOMPARE(pr::adresaProvereRacuna(QStringLiteral("http://h:81/"), QStringLiteral(" 12 345 ")).toString(
                     QUrl::FullyEncoded),
                 QStringLiteral("http://h:81/Racuni/hs/api/v1/racuni/12%20345"));
        // A PIB cannot step out of the path.
        QCOMPARE(pr::adresaProvereRacuna(QStringLiteral("http://h"), QStringLiteral("../x?y")).path(QUrl::FullyEncoded),
                 QStringLiteral("/Racuni/hs/api/v1/racuni/..%2Fx%3Fy"));
    }

    // The request as it reaches a server: path, JSON headers, Basic
    // credentials; a dead server answers nothing and keeps the caller alive.
    void lookupRequest()
    {
        test::LocalHttpServer server;
        const QUrl url = pr::adresaProvereRacuna(server.base(), QStringLiteral(" 12 345 "));
        const auto odgovor = shell::httpGet(url, pr::zaglavljaProvereRacuna(QStringLiteral("ana"), QStringLiteral("t4jna")),
                                            10000);
        // The content of the answer plays no part here; the case looks only at what the server
        // received.
        Q_UNUSED(odgovor);
        // The whole list is compared, so a second request would fail the test too.
        QCOMPARE(server.requests, QStringList{QStringLiteral("GET /Racuni/hs/api/v1/racuni/12%20345")});
        // HTTP header names may come in either case, so they are sought in a lower case copy. The
        // credentials are compared with the untouched header, because Base64 depends on case.
        const QByteArray h = server.requestHeaders.value(0).toLower();
        QVERIFY(h.contains("content-type: application/json"));
        QVERIFY(h.contains("accept: application/json"));
        QVERIFY(server.requestHeaders.value(0).contains("Authorization: Basic " + QByteArray("ana:t4jna").toBase64()));

        // The address is taken while the server still listens; after close() the same address has
        // nobody behind it and the request must come back with ok false.
        const QString mrtav = server.base();
        server.close();
        const auto nista = shell::httpGet(pr::adresaProvereRacuna(mrtav, QStringLiteral("1")), {}, 2000);
        QVERIFY(!nista.ok);
    }

};

// The database cases run per dialect in a class of their own.
class TstPartnerSifre : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // Stops at the first row that cannot be stored, so the QVERIFY around the call ends the test
    // before it judges a half-filled table.
    bool sifre(const QStringList& kodovi)
    {
        for (const QString& k : kodovi)
            if (!f->partner({{"Partner", k}, {"NazivFirme", QStringLiteral("P ") + k}}))
                return false;
        return true;
    }
    // Reads the counter as stored, to tell a proposal, which leaves it alone, from a call that
    // writes it.
    QString brojac() { return f->jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Partneri'")); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            // QSKIP leaves init() at once, so the unopened fixture is dropped before it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Fixes the code length for the run, in step with the 4 handed to DajNovuSifru and the
        // padding expected in the results.
        app::konfiguracija().DuzinaPartner = 4;
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Autoinc")}));
    }
    void cleanup() { f.reset(); }

    void belowCeiling()
    {
        QVERIFY(sifre({"0100", "0123", "6600", "7001"}));
        // 6600 is the ceiling, and 7001 and 6600 itself are not below it. The highest code left is
        // 0123, so 0124 follows; the free codes between 0100 and 0123 are not looked for.
        const sf::NovaSifra s = sf::DajNovuSifru(f->con(), QStringLiteral("6600"), 4, false);
        QCOMPARE(s.sifra, QStringLiteral("0124"));
        QVERIFY(!s.rupa);
        QVERIFY(s.poruka.isEmpty());
    }

    // At the ceiling, or with no partner, the counter proposes; a missing
    // counter starts after the highest numeric code, and a proposal that
    // exists is passed over.
    void counterProposals()
    {
        QCOMPARE(sf::DajNovuSifru(f->con(), QStringLiteral("6600"), 4, false).sifra, QStringLiteral("0001"));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Autoinc")}));
        // 6599 is the last code under the ceiling, so its successor would reach 6600 and the
        // counter takes over. The 77777 stands in another column, Broj, and must not be taken for
        // a code.
        QVERIFY(f->partner({{"Partner", "6599"}, {"NazivFirme", "A"}, {"Broj", "77777"}}));
        QVERIFY(sifre({"6601"}));
        QCOMPARE(sf::DajNovuSifru(f->con(), QStringLiteral("6600"), 4, false).sifra, QStringLiteral("6602"));
        QCOMPARE(brojac(), QStringLiteral("6601"));
        QVERIFY(sifre({"6602", "6603"}));
        // The counter still says 6601; 6602 and 6603 are partners by now, so the proposal moves on
        // to 6604.
        QCOMPARE(sf::DajNovuSifru(f->con(), QStringLiteral("6600"), 4, false).sifra, QStringLiteral("6604"));
        // Nothing is reserved until a save writes the counter.
        QCOMPARE(brojac(), QStringLiteral("6601"));
        // With true the counter is raised by one and stored. It does not look at the partners:
        // 6602 is returned although that code is in use.
        QCOMPARE(sf::brojacPartnera(f->con(), true), 6602);
        QCOMPARE(brojac(), QStringLiteral("6602"));
    }

    void firstFree()
    {
        QVERIFY(sifre({"0002", "0003", "0005", "6601", "9999"}));
        const sf::NovaSifra s = sf::DajNovuSifru(f->con(), QStringLiteral("10000"), 4, false);
        QVERIFY(s.rupa);
        // 0001 is free too, but the gap proposed is the one after existing codes: 0002 and 0003
        // are followed by the missing 0004. The flag rupa tells the caller that the code fills a
        // gap.
        QCOMPARE(s.sifra, QStringLiteral("0004"));
        // Codes from 66 and from 9999 up do not count as taken.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Partneri")}));
        QVERIFY(sifre({"1", "2", "3", "4", "5", "6", "7", "8"}));
        const sf::NovaSifra puno = sf::DajNovuSifru(f->con(), QStringLiteral("6600"), 1, true);
        // Even a refusal fills sifra, here with 999999, so a caller has to look at poruka before
        // using the code.
        QCOMPARE(puno.sifra, QStringLiteral("999999"));
        QVERIFY(puno.poruka.startsWith(QStringLiteral("Nemate više slobodnih mesta za unos partnera")));
    }

    void branches()
    {
        QVERIFY(sifre({"1234", "1235"}));
        // A branch code is the partner's code and two more digits. The neighbour 1235 does not
        // count, and once 123401 and 123402 exist the next is 123403.
        QCOMPARE(sf::DajSifruPoslovnice(f->con(), QStringLiteral("1234")), QStringLiteral("123401"));
        QVERIFY(sifre({"123401", "123402"}));
        QCOMPARE(sf::DajSifruPoslovnice(f->con(), QStringLiteral("1234")), QStringLiteral("123403"));
    }

    void duplicateProbes()
    {
        QVERIFY(f->partner({{"Partner", "0001"}, {"NazivFirme", "O'Neil"}, {"PIB", "12345678"}}));
        QVERIFY(sf::postojiNaziv(f->con(), QStringLiteral("O'Neil")));
        QVERIFY(!sf::postojiNaziv(f->con(), QStringLiteral("ONeil")));
        QCOMPARE(sf::brojSaPib(f->con(), QStringLiteral("12345678")), 1);
        // The quotes are compared as part of the value. Joined into the statement, the same text
        // would match the stored row and give 1.
        QCOMPARE(sf::brojSaPib(f->con(), QStringLiteral("1' OR '1'='1")), 0);
        QVERIFY(!sf::PostojiIndeksPib(f->con()));
        // The index is made without UNIQUE and still found, so the probe answers whether the index
        // exists, not whether it forbids duplicates.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE INDEX uq_PARTNERI_pib ON Partneri (PIB)")}));
        QVERIFY(sf::PostojiIndeksPib(f->con()));
    }

    void storeAccount()
    {
        QVERIFY(sifre({"0001"}));
        QVERIFY(sf::UpisiZiroRacun(f->con(), QStringLiteral("0001"), QStringLiteral("510-0000000012345-67")));
        // The same partner and bank 510 again: the new account replaces the old one, while bank
        // 530 below gets a row of its own.
        QVERIFY(sf::UpisiZiroRacun(f->con(), QStringLiteral("0001"), QStringLiteral("510-0000000099999-11")));
        QVERIFY(sf::UpisiZiroRacun(f->con(), QStringLiteral("0001"), QStringLiteral("530-1-22")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT IDBanke, ZiroRacun FROM ZiroR WHERE Partner = '0001' ORDER BY IDBanke")),
                 (QStringList{QStringLiteral("510|510-0000000099999-11"), QStringLiteral("530|530-1-22")}));
        // The letters give no bank number, so the call returns false and the count stays at two.
        QVERIFY(!sf::UpisiZiroRacun(f->con(), QStringLiteral("0001"), QStringLiteral("ABC-0000000012345-67")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ZiroR")), QStringLiteral("2"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TstPartnerProvere t;
        // The results are joined with |=, so a failure in the first class still shows in the exit
        // code when the second one passes.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TstPartnerSifre t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_partnerprovere.moc"
