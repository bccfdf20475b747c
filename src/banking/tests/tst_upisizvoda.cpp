// A read statement put into the statement record on both databases: the
// partner and account proposed per line, the learned rules of XML lines,
// and whose statement it is by tax number or by the firms' accounts.
#include "testsupport/TestMain.h"
#include "EBankaFixture.h"
#include "PisacIzvoda.h"

#include "banking/engine/IzvodEBanke.h"
#include "banking/readers/CitaciTeksta.h"
#include "banking/readers/UpisIzvoda.h"
#include "banking/readers/XmlIzvod.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::banking;
using K = IzvodEBanke;

// Reads small statements in the fixed-width and XML forms, writes them into the statement record
// and checks which account and partner each line is given. Every test runs once per database
// dialect, on a fixture that init() builds with one partner and two accounts and cleanup()
// removes. A statement goes through three steps in order: a reader turns bytes into a
// ProcitaniIzvod, PripremiIzvod() prepares the record, and a writer fills it. The last test needs
// no statement; it asks whose account or tax number is given and answers the program's questions
// from a script.
class TstUpisIzvoda : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;

    // The record as "Konto|Partner|Naziv|ZiroRacun|Uplata|Isplata" lines.
    static QStringList stavke(IzvodEBanke& iz)
    {
        // Joining the fields into one text per line lets a single QCOMPARE check the content and
        // order of the whole record. Amounts are fixed at two decimals so that they compare as
        // text.
        QStringList l;
        for (int r = 0; r < iz.brojStavki(); ++r)
            l << QStringList{iz.tekst(r, K::kKonto), iz.tekst(r, K::kPartner), iz.tekst(r, K::kNaziv),
                             iz.tekst(r, K::kZiroRacun),
                             QString::number(iz.StavkeIzvoda()->value(r, K::kUplata).toDouble(), 'f', 2),
                             QString::number(iz.StavkeIzvoda()->value(r, K::kIsplata).toDouble(), 'f', 2)}
                     .join(u'|');
        return l;
    }

private slots:
    // Rows added here are global data in Qt Test: each test slot runs once for each of them, and
    // init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        if (!f->open(dialect)) {
            // A skip is allowed just for PostgreSQL without a configured server. If a server is
            // configured and cannot be opened, the test fails, so a broken setup does not pass
            // unnoticed.
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
        // These accounts decide the proposals below: 520-12345-01 belongs to partner 000012,
        // 510-12345-67 to the firm's own account 2410, and 530-777-11 to account 5530, with no
        // partner.
        QVERIFY(f->partner(QStringLiteral("000012"), QStringLiteral("520-12345-01")));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("510-12345-67")));
        QVERIFY(f->konto(QStringLiteral("5530"), QStringLiteral("530-777-11")));
    }
    void cleanup()
    {
        // The record works on the fixture's connection, so it has to go before the fixture does.
        m_iz.reset();
        f.reset();
    }

    void fiksni()
    {
        // Amounts are in hundredths, and the header agrees with the lines: the "P" lines add up to
        // 1000 + 2000 = 3000, the "D" lines to 500 + 100 = 600, and 10000 - 3000 + 600 = 7600.
        QByteArray e = test::emonZaglavlje(QStringLiteral("06032024"), QStringLiteral("510000000001234567"), 10000,
                                           3000, 600, QStringLiteral("000000000000007600"), QStringLiteral("007"),
                                           QStringLiteral("Firma"));
        e += test::emonStavka(QStringLiteral("520000000001234501"), QStringLiteral("Kupac Č"), 500, QStringLiteral("D"));
        e += test::emonStavka(QStringLiteral("520000000001234501"), QStringLiteral("Kupac Č"), 1000,
                              QStringLiteral("P"));
        e += test::emonStavka(QStringLiteral("530000000000077711"), QStringLiteral("Banka"), 2000, QStringLiteral("P"));
        // The account field is fixed-width, so a missing account is written as 18 blanks.
        e += test::emonStavka(QStringLiteral("                  "), QStringLiteral("Niko"), 100, QStringLiteral("D"));
        e += "KRAJ\r\n";
        const ProcitaniIzvod p = CitajEmonTekst(e, QStringLiteral("e.txt"));
        QVERIFY2(p.ok, qPrintable(p.greska));
        IzvodEBanke iz(f->con());
        // The record must be prepared before the writer puts the header and lines into it.
        iz.PripremiIzvod();
        UpisiFiksniIzvod(iz, p, QStringLiteral("2410"));
        // "D" goes to the payment-in column and "P" to the payment-out column. The same partner
        // gets account 2020 for money in and 4330 for money out. The bank's line has no partner,
        // but its account is kept under 5530, so that account is proposed. With no account number
        // there is nothing to search by, and both fields stay empty.
        QCOMPARE(stavke(iz), (QStringList{QStringLiteral("2020|000012|Kupac Č|520-12345-01|5.00|0.00"),
                                          QStringLiteral("4330|000012|Kupac Č|520-12345-01|0.00|10.00"),
                                          QStringLiteral("5530||Banka|530-777-11|0.00|20.00"),
                                          QStringLiteral("||Niko||1.00|0.00")}));
        ado::Recordset& z = *iz.rsIzvod0();
        z.moveFirst();
        // The header's "007" is stored as the number 7, and the balance 7600 as 76.00. The
        // 18-digit account is stored in its short form with dashes.
        QCOMPARE(z.value(QStringLiteral("Izvod")).toInt(), 7);
        QCOMPARE(z.value(QStringLiteral("Stanje")).value<Money>(), Money::fromDouble(76));
        QCOMPARE(z.value(QStringLiteral("ZiroRacun")).toString().trimmed(), QStringLiteral("510-12345-67"));
        QCOMPARE(z.value(QStringLiteral("Konto")).toString().trimmed(), QStringLiteral("2410"));
        ado::Recordset& s = *iz.rsStavke();
        s.moveFirst();
        QCOMPARE(s.recordCount(), qint64(4));
        // The two counters start differently: RedBroj at 0 and Broj at 1.
        QCOMPARE(s.value(QStringLiteral("RedBroj")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("Broj")).toInt(), 1);
        // The date "06032024" is read with the day first, so it means 6 March and not 3 June.
        QCOMPARE(s.value(QStringLiteral("Datum")).toDate(), QDate(2024, 3, 6));
    }

    void xmlPrijedlog()
    {
        // A rule learned from an earlier posting gives the line with an
        // unknown account its account; a known partner keeps its own.
        iz().pravila().ProvjeriTabeluPravila();
        iz().pravila().ProvjeriTabeluKontaPoRacunu();
        iz().pravila().setRacunIzvoda(QStringLiteral("510-12345-67"));
        StavkaIzvoda naucena;
        naucena.Konto = QStringLiteral("5530");
        naucena.Naziv = QStringLiteral("Telekom Crne Gore");
        naucena.Opis = QStringLiteral("Račun za telefon");
        // The rule is learned with a different account from the one in the statement line below.
        // The match must therefore come from the name and purpose.
        naucena.ZiroRacun = QStringLiteral("ME25510000000001234567");
        iz().pravila().SnimiPravila({naucena});

        // The partner's account is written with its padding zeros, 520-0000000012345-01, while the
        // fixture keeps 520-12345-01; both must lead to partner 000012. The second line's account
        // belongs to nobody in the fixture.
        const QByteArray x = QStringLiteral(
                                 "<doc><stmtrs><stmtnumber>12</stmtnumber><acctid>510-0000000012345-67</acctid>"
                                 "<availbal><dtasof>2024-03-15</dtasof><balamt>80</balamt></availbal>"
                                 "<ledgerbal><balamt>100</balamt></ledgerbal></stmtrs><trnlist>"
                                 "<t><benefit>credit</benefit><trnamt>10</trnamt><payeeinfo><name>Kupac</name>"
                                 "</payeeinfo><payeeaccountinfo><acctid>520-0000000012345-01</acctid>"
                                 "</payeeaccountinfo></t>"
                                 "<t><benefit>debit</benefit><trnamt>30</trnamt><payeeinfo><name>Telekom Crne Gore"
                                 "</name></payeeinfo><payeeaccountinfo><acctid>ME25510000000009999999</acctid>"
                                 "</payeeaccountinfo><purpose>Račun za telefon</purpose></t>"
                                 "</trnlist></doc>")
                                 .toUtf8();
        const ProcitaniIzvod p = CitajXmlIzvod(x, QStringLiteral("x.xml"), {});
        QVERIFY2(p.ok, qPrintable(p.greska));
        IzvodEBanke& i = iz();
        i.PripremiIzvod();
        UpisiXmlIzvod(i, p, QStringLiteral("2410"));
        // The partner's account ends up in the short form, while the unknown IBAN is kept as it
        // was read. Credit 10 is a payment in, debit 30 a payment out.
        QCOMPARE(stavke(i), (QStringList{QStringLiteral("2020|000012|Kupac|520-12345-01|10.00|0.00"),
                                         QStringLiteral("5530||Telekom Crne Gore|ME25510000000009999999|0.00|30.00")}));
        QCOMPARE(i.BrojNaucenih, 1);
        QVERIFY(i.JeNaucenKonto(1, QStringLiteral("5530")));
        QVERIFY(!i.JeNaucenKonto(0, QStringLiteral("2020")));
        ado::Recordset& z = *i.rsIzvod0();
        z.moveFirst();
        QCOMPARE(z.value(QStringLiteral("PrometUplata")).value<Money>(), Money::fromDouble(30));
        QCOMPARE(z.value(QStringLiteral("PrometIsplata")).value<Money>(), Money::fromDouble(10));
        QCOMPARE(z.value(QStringLiteral("Izvod")).toInt(), 12);
    }

    void vlasnik()
    {
        // The three firms keep their accounts in three spellings: short with dashes, padded with
        // dashes, and 18 digits. Firm 001 has its account in the second column. The search must
        // therefore bring both sides to one form and look in both columns.
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("CREATE TABLE Firma (Sifra VARCHAR(10), Firma VARCHAR(50), "
                                                   "ZiroRacun VARCHAR(30), ziroracun2 VARCHAR(30))")));
        // Firm 002 is inserted before 001 with the same account, so taking the first row found
        // would give the wrong firm.
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("INSERT INTO Firma VALUES ('002', 'Druga', '510-12345-67', NULL)")));
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("INSERT INTO Firma VALUES ('001', 'Ova', NULL, "
                                                   "'510-0000000012345-67')")));
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("INSERT INTO Firma VALUES ('003', 'Treca', '520000000000000155', "
                                                   "NULL)")));
        app::appState().SifraFirme = QStringLiteral("001");
        app::appState().NazivFirme = QStringLiteral("Ova firma");
        QString n;
        // The open firm wins over another that keeps the same account.
        QCOMPARE(FirmaZaRacun(&f->sis(), QStringLiteral("510000000001234567"), &n), QStringLiteral("001"));
        QCOMPARE(n, QStringLiteral("Ova"));
        QCOMPARE(FirmaZaRacun(&f->sis(), QStringLiteral("520000000000000155"), &n), QStringLiteral("003"));
        // An account that no firm has gives an empty code, which later leads to the third
        // question.
        QCOMPARE(FirmaZaRacun(&f->sis(), QStringLiteral("999000000000000155"), &n), QString());

        test::ScriptedMessageService& p = f->poruke;
        // With the fixture's service installed, questions are answered from the script and their
        // texts are kept for comparison.
        MessageService::install(&p);
        // The same tax number written with a leading zero and dashes.
        app::appState().PibFirme = QStringLiteral("2345-678");
        // Without the dashes and the leading zero both numbers are 2345678. The account given here
        // is not the open firm's, so a matching tax number settles it without looking at the
        // account.
        QVERIFY(ProvjeriVlasnikaIzvoda(QStringLiteral("02345678"), QStringLiteral("X"), QStringLiteral("510-1-00")));
        QCOMPARE(p.texts().size(), 0);
        // Another tax number: M1, No loads nothing.
        p.answer(MsgNo);
        QVERIFY(!ProvjeriVlasnikaIzvoda(QStringLiteral("111"), QStringLiteral("Tuđa"), QStringLiteral("510-1-00")));
        QCOMPARE(p.texts().last(),
                 QStringLiteral("Izvod nije od ove firme.\r\n\r\nNa izvodu:  Tuđa, PIB 111\r\nOtvorena firma:  Ova "
                                "firma, PIB 2345-678\r\n\r\nAko je izvod ipak od ove firme, provjerite PIB u matičnim "
                                "podacima firme.\r\n\r\nDa li ipak želite da učitate izvod?"));
        // No tax number, the open firm's account: no question.
        QVERIFY(ProvjeriVlasnikaIzvoda(QString(), QString(), QStringLiteral("510-12345-67")));
        // The count is still 1, from the question before, which shows that this call asked
        // nothing.
        QCOMPARE(p.texts().size(), 1);
        // Another firm's account: M2.
        p.answer(MsgYes);
        // 520-1-55 is the short form of 520000000000000155, the account of firm 003. The answer to
        // the question is the result, so Yes loads the statement even though it belongs to another
        // firm.
        QVERIFY(ProvjeriVlasnikaIzvoda(QString(), QString(), QStringLiteral("520-1-55")));
        QCOMPARE(p.texts().last(),
                 QStringLiteral("Izvod nije od ove firme.\r\n\r\nRačun sa izvoda 520-1-55 upisan je kod firme Treca "
                                "(003).\r\nOtvorena firma:  Ova firma\r\n\r\nDa li ipak želite da učitate izvod?"));
        // Nobody's account: M3.
        p.answer(MsgNo);
        QVERIFY(!ProvjeriVlasnikaIzvoda(QString(), QStringLiteral("Neko"), QStringLiteral("999-1-55")));
        QCOMPARE(p.texts().last(),
                 QStringLiteral("Na izvodu nema PIB-a, pa program ne zna čiji je.\r\n\r\nNa izvodu:  Neko, račun "
                                "999-1-55\r\nOtvorena firma:  Ova firma\r\n\r\nAko je ovo račun ove firme, upišite ga "
                                "u matične podatke firme (žiro račun).\r\nTada program više neće pitati.\r\n\r\nDa li "
                                "je ovo izvod ove firme?"));
        // The service is part of the fixture, which cleanup() destroys, so the global pointer to
        // it has to be cleared first.
        MessageService::install(nullptr);
    }

private:
    // Declared after f, so it is also destroyed before f when the test object goes.
    std::unique_ptr<IzvodEBanke> m_iz;
    IzvodEBanke& iz()
    {
        // The object is made on first use because the connection exists only after init() has run.
        // Later calls in the same test share it, and cleanup() drops it so that the next dialect
        // gets a new one.
        if (!m_iz)
            m_iz = std::make_unique<IzvodEBanke>(f->con());
        return *m_iz;
    }
};

VRK_TEST_GUILESS_MAIN(TstUpisIzvoda)
#include "tst_upisizvoda.moc"
