// The banks' statement files read without a database: the fixed-width
// formats built from their field tables, the XML statement, and the files
// that are refused whole.
#include "testsupport/TestMain.h"
#include "PisacIzvoda.h"

#include "banking/readers/CitaciTeksta.h"
#include "banking/readers/PdfHtmIzvod.h"
#include "banking/readers/UpisIzvoda.h"
#include "banking/readers/XmlIzvod.h"
#include "banking/readers/ZapisFiksneDuzine.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::banking;
using namespace vrk::test;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// The opening balance is fixed at 100.00 and novo is the closing one, so the lines should add up
// to the difference: the default 130.00 fits a single credit of 30.00.
QByteArray xmlIzvod(const QString& broj, const QString& stavke, const QString& novo = QStringLiteral("130.00"))
{
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc>\n<stmtrs>\n");
    // A null number leaves the element out altogether; an empty one would still write it.
    if (!broj.isNull())
        s += QStringLiteral("<stmtnumber>%1</stmtnumber>\n").arg(broj);
    // Both values go in with one arg() call, so a percent sign inside the lines is not taken for a
    // placeholder.
    s += QStringLiteral("<acctid>510-0000000012345-67</acctid>\n"
                        "<availbal><dtasof>2024-03-15T00:00:00</dtasof><balamt>%1</balamt></availbal>\n"
                        "<ledgerbal><balamt>100.00</balamt></ledgerbal>\n</stmtrs>\n"
                        "<extension><PID>02345678</PID><companyname>Firma Čačak</companyname></extension>\n"
                        "<trnlist>\n%2</trnlist>\n</doc>\n")
             .arg(novo, stavke);
    return s.toUtf8();
}

// The direction goes in exactly as given, so a test can try blanks and other letter case. Without
// a date the dtavail element is missing, which sends the reader to its own rule for dates.
QString trn(const QString& smjer, const QString& iznos, const QString& datum = QString(),
            const QString& racun = QStringLiteral("520000000001234501"))
{
    QString t = QStringLiteral("<stmttrn><benefit>%1</benefit><trnamt>%2</trnamt>").arg(smjer, iznos);
    if (!datum.isEmpty())
        t += QStringLiteral("<dtavail>%1</dtavail>").arg(datum);
    return t
           + QStringLiteral("<payeeinfo><name>Kupac Šabac</name></payeeinfo><payeeaccountinfo><acctid>%1</acctid>"
                            "</payeeaccountinfo><purpose>Račun 12</purpose><purposecode>289</purposecode>"
                            "<payeerefnumber>97-12</payeerefnumber></stmttrn>\n")
                 .arg(racun);
}

} // namespace

// Each slot builds its input in memory, hands it to one reader and compares the result. A slot
// whose name ends in _data supplies the rows for the slot of the same name, which then runs once
// for each row.
class TstCitaciIzvoda : public QObject
{
    Q_OBJECT

private slots:
    // A PDF or HTM statement's text: read whole, the dates the banks write
    // among them, and its lines give its closing balance to the cent, or
    // it is not converted and the reason says why.
    void pdfHtmStatement_data()
    {
        QTest::addColumn<QString>("datum");     // the statement's and the lines' date
        QTest::addColumn<QStringList>("stavke");  // "debit|credit" of each line
        QTest::addColumn<QString>("novo");      // closing balance
        QTest::addColumn<QString>("razlog");    // empty: converted
        // From an opening balance of 1.000,00 these lines give 1.000,00 + 1.250,50 - 20,25 =
        // 2.230,25. The third moves no money but must still be read.
        const QStringList tri{QStringLiteral("0,00|1.250,50"), QStringLiteral("20,25|0,00"), QStringLiteral("0,00|0,00")};
        QTest::newRow("sound") << "15.03.2024" << tri << "2.230,25" << "";
        QTest::newRow("short date") << "5.3.2024" << tri << "2.230,25" << "";
        QTest::newRow("slash date") << "15/03/2024" << tri << "2.230,25" << "";
        QTest::newRow("short slash date") << "5/3/2024" << tri << "2.230,25" << "";
        // Only the first line is left, so the lines give 1.000,00 + 1.250,50 = 2.250,50 and the
        // header disagrees.
        QTest::newRow("a line missing") << "15.03.2024" << tri.mid(0, 1) << "2.230,25"
                                        << "novo stanje u zaglavlju 2.230,25, po stavkama 2.250,50";
        // The first credit counts twice: 2.230,25 + 1.250,50 = 3.480,75.
        QTest::newRow("a line twice") << "15.03.2024" << (QStringList(tri) << tri[0]) << "2.230,25"
                                      << "novo stanje u zaglavlju 2.230,25, po stavkama 3.480,75";
        // Here the lines are right and the header is not. The expected text holds the whole sum,
        // so the wording of the reason is checked as well.
        QTest::newRow("wrong closing balance") << "15.03.2024" << tri << "2.260,25"
                                               << "novo stanje u zaglavlju 2.260,25, po stavkama 2.230,25 (prethodno "
                                                  "stanje 1.000,00 + odobrenja 1.250,50 − zaduženja 20,25)";
        // The header says 1.050,00 on purpose: reading 50,0x as 50 would make the balance agree,
        // so only the check of the amount itself can refuse this row.
        QTest::newRow("bad amount") << "15.03.2024" << QStringList{QStringLiteral("0,00|50,0x")} << "1.050,00"
                                    << "iznos nije ispravan";
        // Has the form of a date but names a day that does not exist.
        QTest::newRow("no such day") << "31.02.2024" << tri << "2.230,25" << "nema datuma izvoda";
    }
    void pdfHtmStatement()
    {
        QFETCH(QString, datum);
        QFETCH(QStringList, stavke);
        QFETCH(QString, novo);
        QFETCH(QString, razlog);
        // The text as it comes out of a document: labelled header lines, then a table whose
        // columns are separated by tabs.
        QString tekst = QStringLiteral("Račun: 510-0000000012345-67\nIzvod br.: 12\nDatum: %1\n"
                                       "Prethodno stanje: 1.000,00\nNovo stanje: %2\n"
                                       "Datum\tRačun\tNaziv\tSvrha\tIsplata\tUplata\n")
                            .arg(datum, novo);
        for (const QString& st : stavke)
            tekst += QStringLiteral("%1\t520-0000000012345-01\tKupac\tRačun 12\t%2\t%3\n")
                         .arg(datum, st.section(u'|', 0, 0), st.section(u'|', 1, 1));
        // A page footer after the last line, which must not be taken for a transaction.
        tekst += QStringLiteral("Strana 1\n");
        const PretvoreniIzvod p = IzvodIzTeksta(tekst);
        // Holds for the refused rows too: the text is recognised as a statement even when it is
        // not converted.
        QVERIFY(p.izvod);
        if (!razlog.isEmpty()) {
            QVERIFY(!p.ok);
            QVERIFY2(p.razlog.contains(razlog), qPrintable(p.razlog));
            // A refusal must leave no XML behind that could be imported by mistake.
            QVERIFY(p.xml.isEmpty());
            return;
        }
        QVERIFY2(p.ok, qPrintable(p.razlog));
        // The converted XML goes through the ordinary XML reader, so both sides have to agree on
        // the format.
        const ProcitaniIzvod x = CitajXmlIzvod(p.xml, QStringLiteral("izvod.xml"), [] { return QString(); });
        QVERIFY2(x.ok, qPrintable(x.greska));
        // The rows that convert are all in March 2024, on the 5th or the 15th; the first character
        // of the date tells which.
        QCOMPARE(x.zaglavlje().datum, QDate(2024, 3, datum.startsWith(u'5') ? 5 : 15));
        QCOMPARE(x.zaglavlje().prStanje, Money::fromInt(1000));
        QCOMPARE(x.zaglavlje().stanje, Money::parse(QStringLiteral("2230.25")).value());
        // Three, so the line with zero on both sides was kept.
        QCOMPARE(x.stavke.size(), 3);
        // Summed over the lines, so an amount that landed on the wrong side would show.
        Money uplate, isplate;
        for (const StavkaCitaca& st : x.stavke) {
            uplate += st.uplata;
            isplate += st.isplata;
            QCOMPARE(st.datum, x.zaglavlje().datum);
        }
        QCOMPARE(uplate, Money::parse(QStringLiteral("1250.50")).value());
        QCOMPARE(isplate, Money::parse(QStringLiteral("20.25")).value());
    }

    void halkom()
    {
        // Two days in one cover: the lines give their figures together.
        QByteArray naslovna = halkomNaslovna(QStringLiteral("510000000001234567"), QStringLiteral("01032024"), 25000,
                                             1, 12345, 0, 0, 12655, QStringLiteral("011"));
        // The second day starts from the first day's 126.55 and adds a credit of 123.45, ending at
        // 250.00.
        naslovna += halkomNaslovna(QStringLiteral("510000000001234567"), QStringLiteral("02032024"), 12655, 0, 0,
                                   1, 12345, 25000, QStringLiteral("012"));
        QByteArray glavni = halkomStavka(QStringLiteral("520000000001234501"), QStringLiteral("10"), 12345,
                                         QStringLiteral("Dobavljač Čačak"), QStringLiteral("Plaćanje računa"));
        glavni += halkomStavka(QStringLiteral("520000000001234501"), QStringLiteral("20"), 12345,
                               QStringLiteral("Kupac"), QStringLiteral("Uplata"));
        // A last record cut short is no statement: the file is refused, not
        // read without it.
        const ProcitaniIzvod cut = CitajHalkom(glavni + "0123456789", naslovna, QStringLiteral("a.txt"),
                                               QStringLiteral("a_cov.txt"));
        // The two whole records take 2 * 282 = 564 bytes, so the ten stray bytes are reported as
        // record 3.
        QVERIFY(!cut.ok);
        QVERIFY2(cut.greska.contains(QStringLiteral("zapis 3"))
                     && cut.greska.contains(QStringLiteral("fajl je presječen: posljednji zapis ima 10 od 282 znakova")),
                 qPrintable(cut.greska));
        const ProcitaniIzvod p = CitajHalkom(glavni, naslovna, QStringLiteral("a.txt"), QStringLiteral("a_cov.txt"));
        QVERIFY2(p.ok, qPrintable(p.greska));
        QCOMPARE(p.zaglavlja.size(), 2);
        // zaglavlje() gives the second of the two covers: number 12, 2 March, closing balance
        // 250.00.
        const ZaglavljeCitaca& z = p.zaglavlje();
        QCOMPARE(z.izvod, 12);
        // Eighteen digits are split 3, 13 and 2, and the middle part loses its leading zeros: 510,
        // 0000000012345, 67.
        QCOMPARE(z.ziroRacun, QStringLiteral("510-12345-67"));
        QCOMPARE(z.datum, QDate(2024, 3, 2));
        // In the header the two turnovers stand crosswise to the lines: prometUplata holds the
        // debits, none on this day, and prometIsplata the credit of 123.45. The other formats
        // below follow the same rule.
        QCOMPARE(z.prometUplata, Money());
        QCOMPARE(z.brUplata, 0);
        QCOMPARE(z.prometIsplata, m(123.45));
        QCOMPARE(z.brIsplata, 1);
        QCOMPARE(z.stanje, m(250));
        QCOMPARE(z.prStanje, m(126.55));
        // The cover has no name field, so the owner's name comes from the transaction records.
        QCOMPARE(z.naziv, QStringLiteral("Vlasnik Čačak"));
        QCOMPARE(p.stavke.size(), 2);
        QCOMPARE(p.stavke[0].isplata, m(123.45));
        QCOMPARE(p.stavke[0].uplata, Money());
        QCOMPARE(p.stavke[0].naziv, QStringLiteral("Dobavljač Čačak"));
        QCOMPARE(p.stavke[0].opis, QStringLiteral("Plaćanje računa"));
        QCOMPARE(p.stavke[0].pozivZ, QStringLiteral("97 1234"));
        QCOMPARE(p.stavke[0].dokument, QStringLiteral("DOK-1"));
        QCOMPARE(p.stavke[0].sifPl, QStringLiteral("21"));
        // A line keeps the date in its own field, not the cover's.
        QCOMPARE(p.stavke[0].datum, QDate(2024, 3, 5));
        QCOMPARE(p.stavke[1].uplata, m(123.45));
        QCOMPARE(p.stavke[1].isplata, Money());
    }

    void halkomFajlovi()
    {
        // The _cov ending is recognised in any letter case here and gives a lower-case extension;
        // a name without it comes back unchanged, extension included.
        QCOMPARE(HalkomGlavniFajl(QStringLiteral("/x/izv_COV.TXT")), QStringLiteral("/x/izv.txt"));
        QCOMPARE(HalkomGlavniFajl(QStringLiteral("/x/izv_cov.txt")), QStringLiteral("/x/izv.txt"));
        QCOMPARE(HalkomGlavniFajl(QStringLiteral("/x/izv.TXT")), QStringLiteral("/x/izv.TXT"));
        // The other direction: the cover's name gets a lower-case ending even when the main file
        // has .TXT.
        QCOMPARE(HalkomNaslovniFajl(QStringLiteral("/x/izv.TXT")), QStringLiteral("/x/izv_cov.txt"));
    }

    void halkomOdbijen()
    {
        const QByteArray naslovna = halkomNaslovna(QStringLiteral("510000000001234567"), QStringLiteral("01032024"),
                                                   0, 0, 0, 0, 0, 0, QStringLiteral("001"));
        QByteArray los = halkomStavka(QStringLiteral("520000000001234501"), QStringLiteral("10"), 1,
                                      QStringLiteral("A"), QStringLiteral("B"));
        // Offset 95 lies inside the amount, which fills 90 to 104, so the record keeps its length
        // and only that field goes bad.
        los.replace(95, 3, "x1y");
        ProcitaniIzvod p = CitajHalkom(los, naslovna, QStringLiteral("/d/a.txt"), QStringLiteral("/d/a_cov.txt"));
        QVERIFY(!p.ok);
        // The reader got a path, but the message shows the file name alone, together with the
        // record and the field.
        QVERIFY2(p.greska.contains(QStringLiteral("„a.txt”")) && p.greska.contains(QStringLiteral("zapis 1"))
                     && p.greska.contains(QStringLiteral("„iznos”")),
                 qPrintable(p.greska));
        // Six bytes are no whole cover record; the message has to name the cover file and not the
        // main one.
        p = CitajHalkom(QByteArray(), "kratko", QStringLiteral("a.txt"), QStringLiteral("a_cov.txt"));
        QVERIFY(!p.ok);
        QVERIFY(p.greska.contains(QStringLiteral("a_cov.txt")));
    }

    void hipotekarna()
    {
        QByteArray f = hipotekarnaOtvaranje(QStringLiteral("520000000001234556"), QStringLiteral("045"),
                                            QStringLiteral("150324"));
        f += hipotekarnaStavka(QStringLiteral("20"), QStringLiteral("510000000001111122"),
                               QStringLiteral("Prvi Čačak"), 10000, QStringLiteral("Uplata"));
        f += hipotekarnaStavka(QStringLiteral("10"), QStringLiteral("510000000002222233"), QStringLiteral("Drugi"),
                               2550, QStringLiteral("Isplata"));
        // The closing record agrees with the lines: 500.00 + 100.00 - 25.50 = 574.50, with one
        // credit and one debit.
        f += hipotekarnaZatvaranje(50000, 10000, 2550, 57450, 1, 1);
        // A record of another kind after the closing one must not disturb the reading.
        f += zapis(250, {{249, 1, QStringLiteral("9")}});
        const ProcitaniIzvod p = CitajHipotekarnu(f, QStringLiteral("h.izv"));
        QVERIFY2(p.ok, qPrintable(p.greska));
        const ZaglavljeCitaca& z = p.zaglavlje();
        QCOMPARE(z.izvod, 45);
        // The opening record's 150324 is ddmmyy. The lines carry no date of their own, so the loop
        // below expects this one in each.
        QCOMPARE(z.datum, QDate(2024, 3, 15));
        // Taken from the first transaction, since the opening record holds no name.
        QCOMPARE(z.naziv, QStringLiteral("Prvi Čačak"));
        QCOMPARE(p.stavke.size(), 2);
        Money uplate, isplate;
        for (const StavkaCitaca& s : p.stavke) {
            uplate += s.uplata;
            isplate += s.isplata;
            QCOMPARE(s.datum, QDate(2024, 3, 15));
        }
        // The footers equal the closing record's turnovers.
        QCOMPARE(isplate, z.prometUplata);
        // Crosswise again: the credits of the lines stand in prometIsplata.
        QCOMPARE(uplate, z.prometIsplata);
        QCOMPARE(p.stavke[1].isplata, m(25.50));
        QCOMPARE(z.stanje, m(574.50));

        // No closing record: refused, not half read.
        QByteArray bez = f.left(3 * kHipotekarnaZapis);
        const ProcitaniIzvod b = CitajHipotekarnu(bez, QStringLiteral("h.izv"));
        QVERIFY(!b.ok);
        QVERIFY2(b.greska.contains(QStringLiteral("zaključnog")), qPrintable(b.greska));
    }

    void ckb()
    {
        // The header agrees with the three lines below: 1000.00 - 123.45 + 124.45 = 1001.00.
        const QByteArray zag = ckbZaglavlje(QStringLiteral("05012024"), QStringLiteral("003"),
                                            QStringLiteral("510000000001234567"), QString(90, u'V'), 100000, 12345,
                                            broj(12445, 18), 100100);
        // Fills the name field to its 90 characters. The letter in front would shift the cut by
        // one if the name were measured in UTF-8 bytes.
        const QString dugo = QStringLiteral("Č") + QString(89, u'x');
        QByteArray f = zag + ckbStavka(QStringLiteral("520000000001234501"), dugo, 12345, QStringLiteral("2"));
        // A shorter line starting with 3 stands between the transactions; it must be passed over
        // and not end the reading.
        f += zapis(50, {{0, 1, QStringLiteral("3")}});
        // A blank direction counts as a payment in.
        f += ckbStavka(QStringLiteral("520000000001234501"), QStringLiteral("B"), 12345, QStringLiteral(" "));
        f += ckbStavka(QStringLiteral("520000000001234501"), QStringLiteral("C"), 100, QStringLiteral("1"));
        const QByteArray zatvaranje = zapis(20, {{0, 1, QStringLiteral("9")}});
        ProcitaniIzvod p = CitajCkb(f + zatvaranje, QStringLiteral("c.txt"));
        QVERIFY2(p.ok, qPrintable(p.greska));
        QCOMPARE(p.stavke.size(), 3);
        QCOMPARE(p.stavke[0].isplata, m(123.45));
        QCOMPARE(p.stavke[0].uplata, Money());
        QCOMPARE(p.stavke[1].uplata, m(123.45));
        // A line's name keeps its first 50 characters, while the header's name, checked below,
        // keeps all 90.
        QCOMPARE(p.stavke[0].naziv, dugo.left(50));
        QCOMPARE(p.stavke[0].datum, QDate(2024, 1, 5));
        QCOMPARE(p.zaglavlje().naziv.size(), 90);
        QCOMPARE(p.zaglavlje().datum, QDate(2024, 1, 5));
        QCOMPARE(p.zaglavlje().izvod, 3);
        // The two credits, 123.45 and 1.00.
        QCOMPARE(p.zaglavlje().prometIsplata, m(124.45));
        // The last line closes the statement: a file whose last line is an
        // item lost its end, and is refused rather than read without it.
        p = CitajCkb(f, QStringLiteral("c.txt"));
        QVERIFY(!p.ok);
        QVERIFY2(p.greska.contains(QStringLiteral("linija 5"))
                     && p.greska.contains(QStringLiteral("fajl je presječen: posljednja linija je stavka")),
                 qPrintable(p.greska));
        // A header whose credits are no number is the format's own refusal.
        p = CitajCkb(ckbZaglavlje(QStringLiteral("05012024"), QStringLiteral("003"), QStringLiteral("5"), QString(),
                                  0, 0, QStringLiteral("abc"), 0),
                     QStringLiteral("c.txt"));
        // losFormat separates a file that is not in this format from one that is but has a damaged
        // line.
        QVERIFY(!p.ok && p.losFormat);
        QCOMPARE(p.greska, PorukaLosFormat());
    }

    void emonTekst()
    {
        // 1000.00 - 30.00 + 5.00 = 975.00 agrees with the two lines that follow.
        QByteArray f = emonZaglavlje(QStringLiteral("06032024"), QStringLiteral("510000000001234567"), 100000, 3000,
                                     500, QStringLiteral("000000000000097500"), QStringLiteral("007"),
                                     QStringLiteral("Firma Čačak"));
        f += emonStavka(QStringLiteral("520000000001234501"), QStringLiteral("Kupac"), 3000, QStringLiteral("p"));
        f += emonStavka(QStringLiteral("520000000001234501"), QStringLiteral("Kupac"), 500, QStringLiteral("D"));
        // The closing line is shorter than the others and must not be read as a transaction.
        f += zapis(30, {{0, 5, QStringLiteral("KRAJ2")}});
        ProcitaniIzvod p = CitajEmonTekst(f, QStringLiteral("e.txt"));
        QVERIFY2(p.ok, qPrintable(p.greska));
        QCOMPARE(p.zaglavlje().stanje, m(975));
        // The number is kept twice: as text with its leading zeros and as the whole number 7.
        QCOMPARE(p.zaglavlje().izvodTekst, QStringLiteral("007"));
        QCOMPARE(p.zaglavlje().izvod, 7);
        QCOMPARE(p.zaglavlje().naziv, QStringLiteral("Firma Čačak"));
        QCOMPARE(p.stavke.size(), 2);
        QCOMPARE(p.stavke[0].isplata, m(30));
        QCOMPARE(p.stavke[1].uplata, m(5));
        QCOMPARE(p.stavke[0].sifPl, QStringLiteral("289"));
        QCOMPARE(p.stavke[0].datum, QDate(2024, 3, 6));

        // A new balance written with a comma is no count of hundredths, so the header fails and
        // the file is taken for another format.
        p = CitajEmonTekst(emonZaglavlje(QStringLiteral("06032024"), QStringLiteral("5"), 0, 0, 0,
                                         QStringLiteral("12,5"), QStringLiteral("001"), QString()),
                           QStringLiteral("e.txt"));
        QVERIFY(p.losFormat);
        // A bad transaction amount refuses the whole file, naming the line.
        QByteArray los = f;
        // The header takes 220 characters and its CR LF, 222 bytes; the amount of the first
        // transaction starts 134 further on.
        los.replace(222 + 134, 3, "abc");
        p = CitajEmonTekst(los, QStringLiteral("e.txt"));
        // The header was readable, so this is a damaged file of the right format, and losFormat
        // stays false.
        QVERIFY(!p.ok && !p.losFormat);
        QVERIFY2(p.greska.contains(QStringLiteral("linija 2")), qPrintable(p.greska));
    }

    void brojIDatum_data()
    {
        // The expected value is in Money's units, ten-thousandths: 12.35 is 123500.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("decimale");
        QTest::addColumn<qint64>("jedinice");
        QTest::addColumn<bool>("ima");
        QTest::newRow("12.3456") << "12.3456" << 2 << qint64(123500) << true;
        // The point is the decimal mark, so reading stops at the comma with 1.234, which rounds to
        // 1.23.
        QTest::newRow("zarez") << "1.234,56" << 2 << qint64(12300) << true;
        // Exactly half goes to the even neighbour: 12.345 becomes 12.34 here and 12.355 becomes
        // 12.36 in the next row. A binary fraction cannot hold either value exactly, so the tie
        // has to be judged on the decimal digits.
        QTest::newRow("pola parno") << "12.345" << 2 << qint64(123400) << true;
        QTest::newRow("pola neparno") << "12.355" << 2 << qint64(123600) << true;
        // A digit far behind the half still counts: this is above the tie and goes up, though its
        // first three decimals are those of 12.345.
        QTest::newRow("pola i vise") << "12.3450001" << 2 << qint64(123500) << true;
        QTest::newRow("minus") << "-5.5" << 2 << qint64(-55000) << true;
        QTest::newRow("tekst") << "abc" << 2 << qint64(0) << false;
        QTest::newRow("prazno") << "" << 2 << qint64(0) << false;
        // More than the currency type holds is no amount, not a wrapped one.
        QTest::newRow("preveliko") << "99999999999999999999" << 2 << qint64(0) << false;
    }
    void brojIDatum()
    {
        QFETCH(QString, tekst);
        QFETCH(int, decimale);
        QFETCH(qint64, jedinice);
        QFETCH(bool, ima);
        const std::optional<Money> v = BrojSPocetka(tekst, decimale);
        QCOMPARE(v.has_value(), ima);
        // An empty optional has no units to compare, so the value is read only in the rows that
        // expect one.
        if (ima)
            QCOMPARE(v->units(), jedinice);
    }

    void datumi()
    {
        QCOMPARE(DatumDMG(QStringLiteral("05012024")), QDate(2024, 1, 5));
        QCOMPARE(DatumDMG(QStringLiteral("050124")), QDate(2024, 1, 5));
        QCOMPARE(DatumDMG(QStringLiteral("05.01.24")), QDate(2024, 1, 5));
        // Eight good digits, but February has no 31st; the next line covers a field left blank.
        QVERIFY(!DatumDMG(QStringLiteral("31022024")).isValid());
        QVERIFY(!DatumDMG(QStringLiteral("        ")).isValid());
        QCOMPARE(Stotinke(QStringLiteral("000000000012345")), m(123.45));
        // Blanks are allowed around the digits, not between them.
        QVERIFY(!Stotinke(QStringLiteral("12 45")));
    }

    void samoCifre_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("cifre");
        // Everything but digits goes, then the zeros in front.
        QTest::newRow("vodece nule") << "0012-345" << "12345";
        // Nothing is left when all the digits are zeros, so the result is empty and not "0".
        QTest::newRow("samo nule") << "00 - 0" << "";
        // The digits are 0, 2, 3, 4 and 5; the zero leads even though a letter stands before it.
        QTest::newRow("slova") << "PIB a0 2b3 4-5" << "2345";
    }
    void samoCifre()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, cifre);
        QCOMPARE(SamoCifre(tekst), cifre);
    }

    void xml()
    {
        // Counts how often the reader asks for a number; it must stay at zero while the statement
        // has one.
        int pitan = 0;
        const auto pitaj = [&] {
            ++pitan;
            return QStringLiteral("9");
        };
        QString st = trn(QStringLiteral("credit"), QStringLiteral("50.00"), QStringLiteral("2024-03-14"));
        // 12.3456 is rounded to 12.35 before it counts, so the closing balance below is 100.00 +
        // 50.00 - 12.35 - 1.23 = 136.42.
        st += trn(QStringLiteral("debit"), QStringLiteral("12.3456"));
        st += trn(QStringLiteral(" Debit "), QStringLiteral("1.23"), QString(), QStringLiteral("510-12345-67"));
        ProcitaniIzvod p = CitajXmlIzvod(xmlIzvod(QStringLiteral("1234"), st, QStringLiteral("136.42")),
                                         QStringLiteral("x.xml"), pitaj);
        QVERIFY2(p.ok, qPrintable(p.greska));
        QCOMPARE(pitan, 0);
        const ZaglavljeCitaca& z = p.zaglavlje();
        // The number is held in three characters, so 1234 loses its last digit, and the whole
        // number is taken from the cut text.
        QCOMPARE(z.izvodTekst, QStringLiteral("123"));
        QCOMPARE(z.izvod, 123);
        QCOMPARE(z.ziroRacun, QStringLiteral("510-12345-67"));
        QCOMPARE(z.datum, QDate(2024, 3, 15));
        QCOMPARE(z.stanje, m(136.42));
        QCOMPARE(z.prStanje, m(100));
        QCOMPARE(p.pid, QStringLiteral("02345678"));
        QCOMPARE(p.companyName, QStringLiteral("Firma Čačak"));
        QCOMPARE(p.stavke.size(), 3);
        QCOMPARE(p.stavke[0].uplata, m(50));
        QCOMPARE(p.stavke[1].isplata, m(12.35));
        QCOMPARE(p.stavke[2].isplata, m(1.23));  // a debit in any letter case
        // This line has no value date and takes the one of the line before it, the 14th, not the
        // statement's 15th.
        QCOMPARE(p.stavke[1].datum, QDate(2024, 3, 14));
        // The account of a line is kept as written, here already in its short form.
        QCOMPARE(p.stavke[2].racunTekst, QStringLiteral("510-12345-67"));
        QCOMPARE(p.stavke[0].naziv, QStringLiteral("Kupac Šabac"));
        QCOMPARE(p.stavke[0].dokument, QStringLiteral("97-12"));
        // The debits, 12.35 + 1.23; the credit of 50.00 stands in prometIsplata.
        QCOMPARE(z.prometUplata, m(13.58));
        QCOMPARE(z.prometIsplata, m(50));

        p = CitajXmlIzvod(xmlIzvod(QStringLiteral("7"), trn(QStringLiteral("credit"), QStringLiteral("1")),
                                   QStringLiteral("101")),
                          QStringLiteral("x.xml"), pitaj);
        // A shorter number is filled with blanks on the right.
        QCOMPARE(p.zaglavlje().izvodTekst, QStringLiteral("7  "));
        QCOMPARE(p.zaglavlje().izvod, 7);
        // The first transaction without a value date takes the statement's.
        QCOMPARE(p.stavke[0].datum, QDate(2024, 3, 15));

        // No number and no lines: the answer 9 is used and padded in the same way. An empty list
        // is a valid statement as long as the balance stays at 100.
        p = CitajXmlIzvod(xmlIzvod(QString(), QString(), QStringLiteral("100")), QStringLiteral("x.xml"), pitaj);
        QCOMPARE(pitan, 1);
        QVERIFY(p.ok);
        QCOMPARE(p.zaglavlje().izvodTekst, QStringLiteral("9  "));
        QCOMPARE(p.stavke.size(), 0);
    }

    void xmlOdbijen_data()
    {
        // Each row spoils one thing, and the expected text is the part of the message that names
        // it.
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::addColumn<QString>("ocekivano");
        // stmtrs is still open when doc is closed on the third line, and that is the line
        // reported.
        QTest::newRow("nije xml") << QByteArray("<doc>\n<stmtrs>\n</doc>") << "XML linija 3";
        QTest::newRow("bez benefit")
            << xmlIzvod(QStringLiteral("1"), QStringLiteral("<stmttrn><trnamt>1</trnamt></stmttrn>\n"))
            << "„benefit”";
        QTest::newRow("bez trnamt")
            << xmlIzvod(QStringLiteral("1"), QStringLiteral("<stmttrn><benefit>debit</benefit></stmttrn>\n"))
            << "„trnamt”";
        // The message quotes the bad value as well as the field.
        QTest::newRow("iznos nije broj") << xmlIzvod(QStringLiteral("1"), trn(QStringLiteral("debit"), QStringLiteral("x")))
                                         << "polje „trnamt”: „x” nije iznos";
        // A number that starts with a letter is refused, not asked for again.
        QTest::newRow("broj nije broj") << xmlIzvod(QStringLiteral("A1"), QString()) << "„stmtnumber”";
        // The header is complete, but there is neither a trnlist nor a stmtlist.
        QTest::newRow("bez liste") << QByteArray("<doc><stmtrs><stmtnumber>1</stmtnumber><acctid>1</acctid>"
                                                 "<availbal><dtasof>2024-01-01</dtasof><balamt>1</balamt></availbal>"
                                                 "<ledgerbal><balamt>1</balamt></ledgerbal></stmtrs></doc>")
                                   << "„trnlist”";
        // The whole availbal element is missing; the date is reported by its full chain of names.
        QTest::newRow("bez datuma") << QByteArray("<doc><stmtrs><stmtnumber>1</stmtnumber><acctid>1</acctid>"
                                                  "</stmtrs><trnlist/></doc>")
                                    << "„stmtrs/availbal/dtasof”";
    }
    void xmlBezBrojaPitaPrvo()
    {
        // The number is asked before the rest is found unreadable.
        int pitan = 0;
        const ProcitaniIzvod p = CitajXmlIzvod("<doc><stmtrs><acctid>510-0000000012345-67</acctid></stmtrs></doc>",
                                               QStringLiteral("x.xml"), [&] {
                                                   ++pitan;
                                                   return QStringLiteral("4");
                                               });
        // Asked once although the file is then refused: the date is missing, and so are the
        // balances and the list.
        QCOMPARE(pitan, 1);
        QVERIFY(!p.ok);
        QVERIFY2(p.greska.contains(QStringLiteral("dtasof")), qPrintable(p.greska));
    }

    void xmlOdbijen()
    {
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, ocekivano);
        const ProcitaniIzvod p = CitajXmlIzvod(sadrzaj, QStringLiteral("/f/izvod.xml"), [] { return QString(); });
        QVERIFY(!p.ok);
        QVERIFY2(p.greska.contains(QStringLiteral("„izvod.xml”")) && p.greska.contains(ocekivano), qPrintable(p.greska));
    }

    // XML lets no control character through but its white space; a name
    // wrapped over lines or holding a tab keeps blanks in their place.
    void xmlBijeleZnakoveCitaKaoRazmak()
    {
        // XML parsing turns CR LF into a single line feed, so the tab and the line break each come
        // out as one blank.
        const QString st = trn(QStringLiteral("credit"), QStringLiteral("30.00"))
                               .replace(QStringLiteral("Kupac Šabac"), QStringLiteral("Kupac\tŠabac\r\nd.o.o."));
        // The statement has a number, so the empty function is never called.
        ProcitaniIzvod p = CitajXmlIzvod(xmlIzvod(QStringLiteral("1"), st), QStringLiteral("x.xml"), {});
        QVERIFY2(p.ok, qPrintable(p.greska));
        QCOMPARE(p.stavke[0].naziv, QStringLiteral("Kupac Šabac d.o.o."));
        // XML 1.0 forbids this character even when written as a reference, so the parser itself
        // refuses the file. The text is copied first because replace() changes it in place.
        p = CitajXmlIzvod(xmlIzvod(QStringLiteral("1"), QString(st).replace(u'\t', QStringLiteral("&#7;"))),
                          QStringLiteral("x.xml"), {});
        QVERIFY(!p.ok);
        QVERIFY2(p.greska.contains(QStringLiteral("nije ispravan XML")), qPrintable(p.greska));
    }

    void xmlObavjestenje()
    {
        // A payment notification: the header under pmtnotification, the
        // lines under stmtlist when there is no trnlist.
        const QByteArray d = "<doc><pmtnotification><stmtnumber>5</stmtnumber><acctid>510000000001234567</acctid>"
                             "<availbal><dtasof>2024-02-01</dtasof><balamt>10</balamt></availbal>"
                             "<ledgerbal><balamt>0</balamt></ledgerbal></pmtnotification>"
                             "<stmtlist><x><benefit>credit</benefit><trnamt>10</trnamt></x>text</stmtlist></doc>";
        const ProcitaniIzvod p = CitajXmlIzvod(d, QStringLiteral("n.xml"), {});
        QVERIFY2(p.ok, qPrintable(p.greska));
        QCOMPARE(p.zaglavlje().izvod, 5);
        QCOMPARE(p.zaglavlje().ziroRacun, QStringLiteral("510-12345-67"));
        // The name of a line's element does not matter, here it is x, and the loose text beside it
        // is not counted as a line.
        QCOMPARE(p.stavke.size(), 1);
    }

    void stanje()
    {
        ZaglavljeCitaca z;
        z.prStanje = m(100);
        z.stanje = m(130);
        // 100 + 50 - 20 = 130: the credits come first, then the debits.
        QVERIFY(StanjeSeSlaze(z, m(50), m(20)));
        z.stanje = m(130.01);
        // One cent of difference is enough to fail.
        QVERIFY(!StanjeSeSlaze(z, m(50), m(20)));
    }
};

VRK_TEST_GUILESS_MAIN(TstCitaciIzvoda)
#include "tst_citaciizvoda.moc"
