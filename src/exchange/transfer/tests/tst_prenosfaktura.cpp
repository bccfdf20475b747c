// The goods-invoice copy into another bookkeeping on both databases: new
// invoices after the target's highest number with the prefixed number and
// their partners and articles, a second run that adds nothing, a changed
// invoice brought up to date, a failure that leaves the target as it was,
// and the numbering and width limits.
#include "testsupport/TestMain.h"
#include "PrenosFixture.h"

#include "exchange/transfer/PrenosFaktura.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QFile>

using namespace vrk;
using namespace vrk::test::prenos;
using exchange::IshodPrenosa;
using exchange::PodesavanjaPrenosa;
using exchange::PrenosFaktura;

namespace tst_prenosfaktura_detail {

// The settings each run here starts from: choice by date over the whole of 2025, partners and
// articles brought along, and a fixed prefix and suffix, so F-1 becomes _F-1-25.
PodesavanjaPrenosa podesavanja()
{
    PodesavanjaPrenosa p;
    // The range covers all five source invoices, dated from 5 March to 2 May. The ones that do not
    // arrive are thus left out for their missing Jikr and not for their date.
    p.izbor.od = QDate(2025, 1, 1);
    p.izbor.doDana = QDate(2025, 12, 31);
    p.prefix = QStringLiteral("_");
    p.sufix = QStringLiteral("-25");
    p.partneri = true;
    p.artikli = true;
    // A fixed moment, so the first line of the log text is 10.01.2026 on whatever day the test
    // runs.
    p.pocetak = QDateTime(QDate(2026, 1, 10), QTime(9, 30));
    p.formatDatuma = QStringLiteral("dd.MM.yyyy");
    return p;
}

} // namespace tst_prenosfaktura_detail

using namespace tst_prenosfaktura_detail;

// Copies between two separate databases of the same dialect, made anew for each test. The target
// starts with one invoice numbered 7, so the first copied invoice gets number 8.
class TstPrenosFaktura : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_izvor, m_cilj;
    ado::Connection& izvor() { return m_izvor->connection(); }
    ado::Connection& cilj() { return m_cilj->connection(); }

    // Five invoices of 2025: 1, 4 and 5 fiscalised, 2 without Jikr, 3 with
    // a blank one; two partners and two articles used by them.
    void izvorneFakture()
    {
        // The header values are number, document, date, Jikr, partner and amount; those of a line
        // begin with invoice number, line number, article and quantity and end with the amount.
        // Invoice 1 adds up: 1 x 10 and 2 x 5 give the 20 of its header.
        const QString r0 = QStringLiteral("Racun0"), r = QStringLiteral("Racun");
        QVERIFY(zaglavlje(izvor(), r0, {1, "F-1", QDate(2025, 3, 5), "J1", "000001", "20"}));
        QVERIFY(zaglavlje(izvor(), r0, {2, "F-2", QDate(2025, 3, 6), QVariant(), "000001", "10"}));
        // Blanks alone count as no Jikr, the same as the Null of invoice 2.
        QVERIFY(zaglavlje(izvor(), r0, {3, "F-3", QDate(2025, 3, 7), QStringLiteral("   "), "000001", "10"}));
        QVERIFY(zaglavlje(izvor(), r0, {4, "F-4", QDate(2025, 4, 1), "J4", "000002", "10"}));
        QVERIFY(zaglavlje(izvor(), r0, {5, "F-5", QDate(2025, 5, 2), "J5", "000001", "30"}));
        QVERIFY(linija(izvor(), r, {1, 1, 1, 1, "10", "12.1", 21, 0, "10"}));
        QVERIFY(linija(izvor(), r, {1, 2, 2, 2, "5", "6.05", 21, 0, "10"}));
        // Invoices 2 and 3 get lines too, so that a copy which took them by mistake would show in
        // the target's lines as well as in its headers.
        for (int b : {2, 3, 4})
            QVERIFY(linija(izvor(), r, {b, 1, 1}));
        // Three pieces of article 2 at 10 each give the 30 of the header. The line carries its own
        // price, which differs from the 5 in the article table.
        QVERIFY(linija(izvor(), r, {5, 1, 2, 3, "10", "12.1", 21, 0, "30"}));
        QVERIFY(test::izvrsi(izvor(), {
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000001', 'Kupac Jedan', 'Bar')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000002', 'Kupac Dva', 'Kotor')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena) VALUES (1, 'A1', 'Prvi', "
                           "'111', 10)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena) VALUES (2, 'A2', 'Drugi', "
                           "'222', 5)"),
        }));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_izvor = test::TestDatabase::create(dialect);
        m_cilj = test::TestDatabase::create(dialect);
        // Hands on a null pointer when either of the two databases could not be made, so that one
        // check covers both.
        VRK_REQUIRE_DB(m_izvor && m_cilj ? m_izvor.get() : nullptr);
        QVERIFY(tabele(izvor()) && tabele(cilj()));
        // The target's own invoice 7 of another origin.
        QVERIFY(zaglavlje(cilj(), QStringLiteral("Racun0"), {7, "X-7", QDate(2026, 1, 3), "J", "000009", "1"}));
    }
    void cleanup()
    {
        m_izvor.reset();
        m_cilj.reset();
    }

    // Four runs over the same pair of databases, each starting from what the run before it left
    // behind, so the order of the steps cannot be changed. In between, the source or the target is
    // altered by SQL to give the next run something to notice.
    void goodsCopyAddsFiscalisedInvoicesThenBringsThemUpToDate()
    {
        izvorneFakture();
        // One object serves all the runs. Its log text begins afresh each time, as the lone date
        // line after the second run shows.
        PrenosFaktura p(izvor(), cilj());
        auto r = p.KopirajFakture(podesavanja());
        QCOMPARE(int(r.ishod), int(IshodPrenosa::Preneto));
        QCOMPARE(r.novih, 3);
        // The three invoices with a Jikr take 8, 9 and 10, one after the other from the target's
        // highest number 7. The gaps left by 2 and 3 do not carry over, and the target's own
        // invoice stays as it was.
        QCOMPARE(zaglavlja(cilj()),
                 QStringLiteral("7 X-7 2026-01-03 000009 01 1.00 0 0 0|"
                                "8 _F-1-25 2025-03-05 000001 01 20.00 0 0 0|"
                                "9 _F-4-25 2025-04-01 000002 01 10.00 0 0 0|"
                                "10 _F-5-25 2025-05-02 000001 01 30.00 0 0 0"));
        QCOMPARE(stavke(cilj()), QStringLiteral("8 1 1 1 10.00 12.10 10.00 0 0|8 2 2 2 5.00 6.05 10.00 0 0|"
                                                "9 1 1 1 10.00 12.10 10.00 0 0|10 1 2 3 10.00 12.10 30.00 0 0"));
        QCOMPARE(partneri(cilj()), QStringLiteral("000001 Kupac Jedan Bar - -|000002 Kupac Dva Kotor - -"));
        // A new article takes no price of the source: the target prices it.
        QCOMPARE(artikli(cilj()), QStringLiteral("1 A1 Prvi 111 - -|2 A2 Drugi 222 - -"));
        // Partners come first, then articles, then invoices, and each invoice is named by its
        // source number.
        QCOMPARE(p.TekstLoga(), QStringLiteral("10.01.2026\r\n"
                                               "Dodat partner: 000001  Kupac Jedan\r\n"
                                               "Dodat partner: 000002  Kupac Dva\r\n"
                                               "Dodat artikal: A1  Prvi\r\n"
                                               "Dodat artikal: A2  Drugi\r\n"
                                               "Dodata faktura: F-1\r\n"
                                               "Dodata faktura: F-4\r\n"
                                               "Dodata faktura: F-5\r\n"));

        // The log file: its first line, then the text, in the code page.
        const QString log = m_cilj->folder() + QStringLiteral("/prenos.log");
        // The heading line is added when the file is written and is not part of TekstLoga().
        QVERIFY(exchange::ZapisiLog(log, p.TekstLoga()));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(decodeCp1250(f.readAll()), QStringLiteral("Pocetak prenosa\r\n") + p.TekstLoga());

        // Again: nothing added, nothing logged.
        const QString prije = zaglavlja(cilj()) + stavke(cilj()) + partneri(cilj()) + artikli(cilj());
        r = p.KopirajFakture(podesavanja());
        QCOMPARE(int(r.ishod), int(IshodPrenosa::Preneto));
        // The copied invoices are recognised in the target although their number and document
        // differ there, so they are neither added twice nor counted as changed.
        QCOMPARE(r.novih + r.izmenjenih, 0);
        QCOMPARE(p.TekstLoga(), QStringLiteral("10.01.2026\r\n"));
        QCOMPARE(zaglavlja(cilj()) + stavke(cilj()) + partneri(cilj()) + artikli(cilj()), prije);

        // Posted in the target, then a quantity changed in the source: the
        // invoice goes back to unposted, its lines re-written under its key.
        QVERIFY(test::izvrsi(cilj(), {QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 77 WHERE Broj = 8"),
                                      QStringLiteral("UPDATE Racun SET Knjizeno = 1, Protokol = 77 WHERE Broj = 8")}));
        // The amount follows the quantity, 4 x 5 = 20. The header in the source is left alone, so
        // the lines alone must give the change away.
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("UPDATE Racun SET Kolicina = 4, Iznos = 20 WHERE Broj = 1 AND "
                                                      "RedBroj = 2")}));
        r = p.KopirajFakture(podesavanja());
        QCOMPARE(r.izmenjenih, 1);
        // A changed invoice is logged under its number in the target, _F-1-25, whereas a new one
        // is logged under its source number.
        QCOMPARE(p.TekstLoga(), QStringLiteral("10.01.2026\r\nIzmenjena faktura: _F-1-25\r\n"));
        // Rows are sorted by number and counted from 0, so section 1 is invoice 8, after the
        // target's own 7. Knjizeno falls back to 0 while Protokol keeps its 77.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Knjizeno, Protokol"),
                              QStringLiteral("Broj")).section(u'|', 1, 1),
                 QStringLiteral("0 77"));
        QCOMPARE(stavke(cilj()).section(u'|', 0, 1),
                 QStringLiteral("8 1 1 1 10.00 12.10 10.00 0 77|8 2 2 4 5.00 6.05 20.00 0 77"));

        // The location alone changed: written, not logged; a posted invoice
        // whose header alone changed stays posted.
        QVERIFY(test::izvrsi(cilj(), {QStringLiteral("UPDATE Racun0 SET Knjizeno = 1 WHERE Broj = 9")}));
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("UPDATE Racun0 SET Objekat = '02' WHERE Broj = 4")}));
        r = p.KopirajFakture(podesavanja());
        // The count covers changes in the lines. A header brought up to date on its own adds
        // neither to the count nor to the log.
        QCOMPARE(r.izmenjenih, 0);
        QCOMPARE(p.TekstLoga(), QStringLiteral("10.01.2026\r\n"));
        // Source invoice 4 is invoice 9 here, the third row. Its location is now 02 and its posted
        // mark is still 1.
        QCOMPARE(zaglavlja(cilj()).section(u'|', 2, 2), QStringLiteral("9 _F-4-25 2025-04-01 000002 02 10.00 1 0 0"));
    }

    // Brings partners and articles into a target that already holds them under the same keys. A
    // column is taken over only where both sides have a value and the values differ; identity
    // columns and the article's price stay the target's.
    void masterRowsComparedColumnByColumn()
    {
        izvorneFakture();
        // Id and PartnerID of an existing partner stay the target's; a
        // column one side lacks is passed over.
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("ALTER TABLE Partneri ADD Id INTEGER"),
                                       QStringLiteral("ALTER TABLE Partneri ADD PartnerID INTEGER"),
                                       QStringLiteral("ALTER TABLE Partneri ADD Samo VARCHAR(10)"),
                                       QStringLiteral("UPDATE Partneri SET Id = 5, PartnerID = 6, Samo = 'x'")}));
        // Added in the opposite order to the source, so columns matched by position instead of by
        // name would mix up the two values. Samo is not added here, which makes it the column the
        // target lacks.
        QVERIFY(test::izvrsi(cilj(), {QStringLiteral("ALTER TABLE Partneri ADD PartnerID INTEGER"),
                                      QStringLiteral("ALTER TABLE Partneri ADD Id INTEGER")}));
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("UPDATE Artikli SET Opis = NULL, Barkod = '999' WHERE Sifra = 1"),
                                       QStringLiteral("UPDATE Partneri SET PIB = '123', Telefon = '555' WHERE Partner = "
                                                      "'000002'")}));
        // Each row differs from the source on purpose. Article 2 has another name and price;
        // partner 000002 differs in town, PIB and telephone; partner 000001 differs only where the
        // source holds Null.
        QVERIFY(test::izvrsi(cilj(), {
            // Null barcode and an own description: both stay.
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Opis, Cena) VALUES (1, 'A1', "
                           "'Prvi', NULL, 'Naš opis', 7)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena) VALUES (2, 'A2', 'Stari', "
                           "'222', 3)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB, Telefon, Id, PartnerID) VALUES "
                           "('000002', 'Kupac Dva', 'Tivat', '000', '1', 9, 8)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB, Telefon) VALUES ('000001', 'Kupac "
                           "Jedan', 'Bar', NULL, '2')"),
        }));
        PrenosFaktura p(izvor(), cilj());
        QCOMPARE(int(p.KopirajFakture(podesavanja()).ishod), int(IshodPrenosa::Preneto));
        // Article 1 keeps its Null barcode against the source's 999 and its own description
        // against a Null. Article 2 takes the name Drugi. The prices 7 and 3 stay, although the
        // source has 10 and 5.
        QCOMPARE(artikli(cilj()), QStringLiteral("1 A1 Prvi - Naš opis 7.00|2 A2 Drugi 222 - 3.00"));
        QCOMPARE(partneri(cilj()), QStringLiteral("000001 Kupac Jedan Bar - 2|000002 Kupac Dva Kotor 123 555"));
        // Partner 000001 has no Id in the target and gets none, although the source has 5 and 6.
        // Partner 000002 keeps its 9 and 8.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Partneri"), QStringLiteral("Id, PartnerID"),
                              QStringLiteral("Partner")),
                 QStringLiteral("- -|9 8"));
        // Three columns of one partner: three lines; the unchanged partner
        // and the article whose differences are all Nulls: none.
        const QString menjan = QStringLiteral("Menjan partner: 000002  Kupac Dva");
        // The date line is skipped. There is one line per changed column, not per partner, so the
        // town, PIB and telephone of 000002 give the same text three times.
        QCOMPARE(p.TekstLoga().split(QStringLiteral("\r\n")).mid(1, 5),
                 (QStringList{menjan, menjan, menjan, QStringLiteral("Menjan artikal: A2  Drugi"),
                              QStringLiteral("Dodata faktura: F-1")}));
        QVERIFY(!p.TekstLoga().contains(QStringLiteral("000001  Kupac Jedan")));
        QVERIFY(p.TekstLoga().contains(QStringLiteral("Menjan artikal: A2  Drugi\r\nDodata")));
        QVERIFY(!p.TekstLoga().contains(QStringLiteral("Menjan artikal: A1")));
    }

    void aFailureLeavesTheTargetAsItWas()
    {
        izvorneFakture();
        // Number 10 falls to the third invoice, F-5. By then partners, articles and invoices 8 and
        // 9 have been written, so the unchanged state below means the whole run was undone and not
        // just its last invoice.
        QVERIFY(test::kvar(cilj(), QStringLiteral("Racun"), QStringLiteral("NEW.Broj = 10"), true));
        const auto stanje = [&] { return zaglavlja(cilj()) + stavke(cilj()) + partneri(cilj()) + artikli(cilj()); };
        const QString prije = stanje();
        PrenosFaktura p(izvor(), cilj());
        const auto r = p.KopirajFakture(podesavanja());
        QCOMPARE(int(r.ishod), int(IshodPrenosa::Greska));
        // The message names the source number, since the number the invoice would have had in the
        // target was never kept.
        QVERIFY2(r.greska.startsWith(QStringLiteral("Faktura F-5: ")), qPrintable(r.greska));
        QVERIFY(!r.greskeCilja.isEmpty());
        QCOMPARE(stanje(), prije);
        const QString tekst = exchange::tekstGresaka(r.brojGreske, r.greska, r.greskeCilja);
        QVERIFY2(tekst.startsWith(QStringLiteral("Greske : \r1. ") + r.brojGreske + QStringLiteral("  Faktura F-5: ")),
                 qPrintable(tekst));
        // The run's own message is entry 1 of the list, and the errors reported by the target
        // database follow from entry 2.
        QVERIFY(tekst.contains(QStringLiteral("\r2. ")));
    }

    // A line value the source holds but no number or date can carry (text
    // in a number column, a number that is none) stops the run: nothing
    // arrives, and the invoice, line, column and value are named.
    void aValueThatDoesNotFitStopsTheRun_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("vrednost");   // as the database is told it
        QTest::addColumn<QString>("procitano");  // as the message shows it
        QTest::addColumn<bool>("samoSqlite");    // the server refuses text in a number column itself
        // The spelling written and the one read back differ: NaN comes back as nan and Infinity as
        // inf. That is why the message is compared without regard to case.
        QTest::newRow("quantity not a number") << "Kolicina" << "NaN" << "nan" << false;
        QTest::newRow("quantity infinite") << "Kolicina" << "Infinity" << "inf" << false;
        QTest::newRow("price letters") << "Cena" << "abc" << "abc" << true;
        QTest::newRow("quantity letters") << "Kolicina" << "nan" << "nan" << true;
    }
    void aValueThatDoesNotFitStopsTheRun()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, kolona);
        QFETCH(QString, vrednost);
        QFETCH(QString, procitano);
        QFETCH(bool, samoSqlite);
        // The rows with plain letters cannot be set up on dialect 3: the UPDATE itself would fail
        // before the copy had started.
        if (samoSqlite && dialect == 3)
            QSKIP("PostgreSQL keeps no text in a number column");
        izvorneFakture();
        // SQLite keeps a text it cannot read as a number as text; the
        // server keeps NaN and Infinity as numbers that are none.
        QVERIFY2(izvor().execute(QStringLiteral("UPDATE Racun SET %1 = '%2' WHERE Broj = 1 AND RedBroj = 2")
                                     .arg(kolona, vrednost)),
                 qPrintable(izvor().lastErrorText()));
        // On SQLite the quoted word stays a text. 9e999 is beyond the range of a double and is
        // stored as infinity, so this second UPDATE replaces the text with a real infinite number.
        if (dialect != 3 && vrednost == QLatin1String("Infinity"))
            QVERIFY(izvor().execute(QStringLiteral("UPDATE Racun SET %1 = 9e999 WHERE Broj = 1 AND RedBroj = 2").arg(kolona)));
        const auto stanje = [&] { return zaglavlja(cilj()) + stavke(cilj()) + partneri(cilj()) + artikli(cilj()); };
        const QString prije = stanje();
        PrenosFaktura p(izvor(), cilj());
        const auto r = p.KopirajFakture(podesavanja());
        QCOMPARE(int(r.ishod), int(IshodPrenosa::Greska));
        QVERIFY2(r.greska.startsWith(QStringLiteral("Faktura F-1, stavka 2: kolona %1 ima vrednost „%2”")
                                         .arg(kolona, procitano),
                                     Qt::CaseInsensitive),
                 qPrintable(r.greska));
        // The bad value sits in the first invoice of the run. Even the partners and articles that
        // go with it must not stay behind in the target.
        QCOMPARE(stanje(), prije);
    }

    // The same for an article the run brings along: a new article would
    // arrive without its value.
    void anArticleValueThatDoesNotFitStopsTheRun_data()
    {
        QTest::addColumn<QString>("vrednost");
        QTest::addColumn<bool>("samoSqlite");
        QTest::newRow("not a number") << "NaN" << false;
        QTest::newRow("letters") << "abc" << true;
    }
    void anArticleValueThatDoesNotFitStopsTheRun()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, vrednost);
        QFETCH(bool, samoSqlite);
        if (samoSqlite && dialect == 3)
            QSKIP("PostgreSQL keeps no text in a number column");
        izvorneFakture();
        // Article 2 is used by invoices 1 and 5 and is missing in the target, so the run has to
        // add it and comes upon the bad price.
        QVERIFY2(izvor().execute(QStringLiteral("UPDATE Artikli SET NabCena = '%1' WHERE Sifra = 2").arg(vrednost)),
                 qPrintable(izvor().lastErrorText()));
        const auto stanje = [&] { return zaglavlja(cilj()) + stavke(cilj()) + partneri(cilj()) + artikli(cilj()); };
        const QString prije = stanje();
        PrenosFaktura p(izvor(), cilj());
        const auto r = p.KopirajFakture(podesavanja());
        QCOMPARE(int(r.ishod), int(IshodPrenosa::Greska));
        // An article is named by its Sifra. The text is searched for inside the message, because
        // what stands before it is not fixed here.
        QVERIFY2(r.greska.contains(QStringLiteral("Sifra 2: kolona NabCena ima vrednost „%1”").arg(vrednost),
                                   Qt::CaseInsensitive),
                 qPrintable(r.greska));
        QCOMPARE(stanje(), prije);
    }

    // Each row sets the target's highest number and the document to be copied, then states whether
    // the copy may succeed and, if not, which words its message must hold.
    void numbersAreThirtyTwoBitAndWidthsChecked_data()
    {
        QTest::addColumn<qint64>("najveci");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<bool>("uspeh");
        QTest::addColumn<QString>("poruka");
        // The next number is 32768, one more than a signed 16-bit integer can hold.
        QTest::newRow("past 16 bits") << qint64(32767) << QStringLiteral("F-1") << true << QString();
        // 2147483647 is the largest signed 32-bit integer, so there is no next number and the run
        // must stop instead of wrapping round to a negative one.
        QTest::newRow("last number taken") << qint64(2147483647) << QStringLiteral("F-1") << false
                                           << QStringLiteral("nema slobodnog broja");
        // The 28 digits fit in the source, but the prefix adds 1 character and the suffix 3, which
        // makes 32. The width has to be checked on the finished number.
        QTest::newRow("number wider than the column") << qint64(7) << QString(28, u'9') << false
                                                      << QStringLiteral("ne staje u ciljno knjigovodstvo");
    }
    void numbersAreThirtyTwoBitAndWidthsChecked()
    {
        QFETCH(qint64, najveci);
        QFETCH(QString, dokument);
        QFETCH(bool, uspeh);
        QFETCH(QString, poruka);
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {1, dokument, QDate(2025, 3, 5), "J1"}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {1, 1}));
        // The target's own invoice is renumbered, which makes najveci the highest number the copy
        // finds. The last row sets 7 again and changes nothing.
        QVERIFY(cilj().execute(QStringLiteral("UPDATE Racun0 SET Broj = ? WHERE Broj = 7"), {najveci}));
        const QString prije = zaglavlja(cilj());
        PrenosFaktura p(izvor(), cilj());
        const auto r = p.KopirajFakture(podesavanja());
        QCOMPARE(r.ishod == IshodPrenosa::Preneto, uspeh);
        if (uspeh) {
            // For the first row this reads 32767|32768. The line is checked as well, since it has
            // to carry the same new number as its header.
            QCOMPARE(test::redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Broj"), QStringLiteral("Broj")),
                     QStringLiteral("%1|%2").arg(najveci).arg(najveci + 1));
            QCOMPARE(test::redovi(cilj(), QStringLiteral("Racun"), QStringLiteral("Broj"), QStringLiteral("Broj")),
                     QString::number(najveci + 1));
        } else {
            QVERIFY2(r.greska.contains(poruka), qPrintable(r.greska));
            QCOMPARE(zaglavlja(cilj()), prije);
        }
    }

    // Line lists for one invoice on both sides, with the answer IsMenjano must give. Lines are
    // compared in order, so the same two lines swapped count as a change, and so does a fraction:
    // 1 against 1.5.
    void lineComparison_data()
    {
        QTest::addColumn<QString>("izvorne");   // "sifra:kolicina" per line, in RedBroj order
        QTest::addColumn<QString>("ciljne");
        QTest::addColumn<bool>("menjano");
        QTest::newRow("the same") << "1:1,2:2" << "1:1,2:2" << false;
        QTest::newRow("other order") << "1:1,2:2" << "2:2,1:1" << true;
        QTest::newRow("a line more") << "1:1,2:2" << "1:1" << true;
        QTest::newRow("quantity") << "1:1" << "1:1.5" << true;
        QTest::newRow("none on either side") << "" << "" << false;
        // An empty source is not taken as nothing to compare: lines that only the target has are a
        // change too.
        QTest::newRow("none in the source") << "" << "1:1" << true;
    }
    void lineComparison()
    {
        QFETCH(QString, izvorne);
        QFETCH(QString, ciljne);
        QFETCH(bool, menjano);
        const auto upisi = [](ado::Connection& con, const QString& linije) {
            int rb = 0;
            for (const QString& l : linije.split(u',', Qt::SkipEmptyParts))
                if (!linija(con, QStringLiteral("Racun"), {1, ++rb, l.section(u':', 0, 0).toInt(),
                                                           l.section(u':', 1, 1).toDouble()}))
                    return false;
            return true;
        };
        QVERIFY(upisi(izvor(), izvorne) && upisi(cilj(), ciljne));
        ado::Recordset rs;
        // The source lines are handed over as an open recordset, sorted by RedBroj, while the
        // target's lines are found by the invoice number passed with it.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = 1 ORDER BY RedBroj"), izvor()));
        PrenosFaktura p(izvor(), cilj());
        bool ok = false;
        QCOMPARE(p.IsMenjano(rs, 1, &ok), menjano);
        // Checked apart from the answer, because an answer of no change says nothing if the
        // comparison itself could not be carried out.
        QVERIFY(ok);
    }

    // The run's own error is entry 1 and the database errors follow in their order, so the two
    // given here become entries 2 and 3.
    void theErrorListNumbersEveryEntry()
    {
        ado::AdoErrors e;
        e << ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("prva"))
          << ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("druga"));
        const QString t = exchange::tekstGresaka(QStringLiteral("5"), QStringLiteral("stala"), e);
        const QStringList r = t.split(u'\r');
        // The heading and three entries make four parts. The fifth is empty because the last entry
        // ends with a carriage return too.
        QCOMPARE(r.size(), 5);
        QCOMPARE(r[0], QStringLiteral("Greske : "));
        QCOMPARE(r[1], QStringLiteral("1. 5  stala"));
        // Only the start and the end of the entry are checked. The error number between them comes
        // from AdoError::make and is not fixed by this test.
        QVERIFY2(r[2].startsWith(QStringLiteral("2. ")) && r[2].endsWith(QStringLiteral("  prva")), qPrintable(r[2]));
        QVERIFY2(r[3].startsWith(QStringLiteral("3. ")) && r[3].endsWith(QStringLiteral("  druga")), qPrintable(r[3]));
        QCOMPARE(r[4], QString());
    }
};

VRK_TEST_MAIN(TstPrenosFaktura)
#include "tst_prenosfaktura.moc"
