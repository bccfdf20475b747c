// The book side of counts and the count-list tools on both databases: the
// books of the count's day without its own posting, the list made from the
// stock state, the numbering of added lines, rounding, hotels and groups,
// the carry-over, the merge, the deletion of empty lines, the all-or-nothing
// rule, the terminal's readings and the choice of the count's report.
#include "testsupport/TestMain.h"
#include "PopisFixture.h"

#include "goods/count/PopisKnjige.h"
#include "goods/count/StampaPopisa.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/core/LegacyText.h"
#include "core/settings/Konfiguracija.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/TekstPdf.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
using goods::PopisKnjige;

namespace tst_popisknjige_detail {

// Two fixed decimals make amounts from both databases comparable as text, whatever scale the
// column has. The value ends as a double before it is printed, so a tie such as 0.375 is rounded
// here, in the test, and comes out as 0.38.
QString n2(const QVariant& v)
{
    return QString::number(MojModul::NzIznos(v).toDouble(), 'f', 2);
}

} // namespace tst_popisknjige_detail

using namespace tst_popisknjige_detail;

// Every test owns a new fixture in f: init builds it for the current database and cleanup drops
// it, so a test states all the documents it needs and may not lean on an earlier one. Dates are
// fixed in the year 2024, because much of what is checked depends on whether a document falls
// before, on or after the count's day.
class TstPopisKnjige : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PopisFixture> f;

    // One ledger document of one line at the price 12 (ledger and selling).
    bool promet(int protokol, int promena, const QDate& dan, const QString& objekat, int sifra, double ulaz, double izlaz,
                double cena = 12)
    {
        // The line is inserted only when the header went in, and false comes back if either fails.
        // The one price fills both Cena and ProdCena, while NabCena is fixed at 8. Just the two
        // ledger tables are written, so a test that also reads Stanje calls lager afterwards.
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) VALUES (?, ?, ?, ?, ?)"),
                                {protokol, promena, QStringLiteral("R-%1").arg(protokol), dan, objekat})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                                  "ProdCena, NabCena) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 8)"),
                                   {protokol, objekat, sifra, ulaz, izlaz, cena, cena});
    }
    bool lager(const QString& objekat)
    {
        // Brings the stock of one location in step with the ledger rows that promet wrote by plain
        // INSERT. Call it after the last promet of the set-up, or the stock check compares with an
        // older state.
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        r.setObjekat(objekat);
        return r.AzurirajLager(0, true);
    }
    // "RedBroj Sifra Kolicina KKolicina KCena KIznos Iznos" per line.
    QStringList linije(int broj)
    {
        QStringList out;
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, KKolicina, KCena, KIznos, Iznos, Cena, NabCena "
                                               "FROM Popis WHERE Broj = ? ORDER BY RedBroj"),
                             {broj}))
            return {f->con().lastErrorText()};
        // Quantities go through NzBroj and keep their own decimals, while the five money columns
        // go through n2. The expected strings therefore hold "3" for a quantity and "3.00" for a
        // price.
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(MojModul::NzBroj(q.value(2)))
                       .arg(MojModul::NzBroj(q.value(3)))
                       .arg(n2(q.value(4)), n2(q.value(5)), n2(q.value(6)), n2(q.value(7)), n2(q.value(8)));
        return out;
    }

private slots:
    // Global data rows make QtTest run the whole class once per database, so each test below has
    // to hold on all of them.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The database is a property of the whole run, hence the global fetch; a test's own rows
        // from its _data function are multiplied by it.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PopisFixture>();
        // A failed preparation is a skip in one case alone: PostgreSQL with no server configured.
        // With a server configured, or on another database, it is a real failure, so a broken
        // set-up can't pass unnoticed as a skip.
        if (!f->pripremiPopis(dialect)) {
            const bool pg = dialect == 3;
            // The half-prepared fixture is dropped before QSKIP or QFAIL leaves the function.
            // Resetting it again in cleanup does no harm, since an empty unique_ptr ignores it.
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void countStandsAtTheEndOfItsDay()
    {
        // Item 5 receives 10 on 1 June, sells 3 on the count's day and 2 the day after. The stock
        // is then 5, but the books at the end of 10 June stand at 7, and the count has to use the
        // 7.
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), QStringLiteral("01"), 5, 10, 0));
        QVERIFY(promet(2, 225, QDate(2024, 6, 10), QStringLiteral("01"), 5, 0, 3));
        QVERIFY(promet(3, 225, QDate(2024, 6, 11), QStringLiteral("01"), 5, 0, 2));
        QVERIFY(lager(QStringLiteral("01")));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        PopisKnjige k(f->con());
        { const auto r = k.NoviPopisSaStanja(1, 0, nullptr, false); QVERIFY2(r.ok(), qPrintable(r.tekst)); }
        // KKolicina is 10 - 3 = 7 and KIznos 7 x 12 = 84.00. Nothing has been counted yet, so
        // Kolicina and Iznos are 0; a KKolicina of 5 would mean that the sale of 11 June had
        // slipped in.
        QCOMPARE(linije(1), QStringList{QStringLiteral("1 5 0 7 12.00 84.00 0.00 12.00 8.00")});
        QCOMPARE(f->skalar(QStringLiteral("SELECT Tarifa FROM Popis WHERE Broj = 1")).toString().trimmed(), QStringLiteral("T21"));

        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis SET Kolicina = 6 WHERE Broj = 1")));
        // The answer is laid ready before the call, because the posting asks its question while it
        // runs.
        f->messages.answer(MsgNo); // the prices are not the latest
        QVERIFY(k.KnjiziPopis(1).ok());
        // Counted 6 against 7 on the books is a shortage of 1, and it is taken from today's stock:
        // 5 - 1 = 4. Setting the stock to the counted 6 would bring back the 2 sold on the next
        // day. The section cuts the quantity off the front of the "quantity/value/value" text.
        QCOMPARE(f->stanje(QStringLiteral("01"), 5).section(u'/', 0, 0), QStringLiteral("4.0000"));

        // A sale of the count's day posted later: the count is booked again
        // against the books of its day, its own first posting left out.
        QVERIFY(promet(40, 225, QDate(2024, 6, 10), QStringLiteral("01"), 5, 0, 1));
        // The stock is refreshed with the late sale in it before the count is posted again, so the
        // second posting starts from the books as they now are.
        QVERIFY(lager(QStringLiteral("01")));
        f->messages.answer(MsgNo);
        QVERIFY(k.KnjiziPopis(1).ok());
        // The books of the day are now 10 - 3 - 1 = 6. Had the count's own shortage of 1 been read
        // along with them, this would be 5 and the second posting would book a surplus that isn't
        // there.
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT KKolicina FROM Popis WHERE Broj = 1"))), 6.0);
        // Counted 6 and booked 6 leave no difference, so the stock is 10 - 3 - 2 - 1 = 4. It
        // equals the earlier figure by way of another sum: the missing piece has turned out to be
        // the late sale.
        QCOMPARE(f->stanje(QStringLiteral("01"), 5).section(u'/', 0, 0), QStringLiteral("4.0000"));
        // Posting again replaces the ledger document; a second header would book the count twice.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 104")), 1);
    }

    void unpostedDocumentsOfTheDayAreCounted()
    {
        // Each table has exactly one document that qualifies. In Izlaz0 it is number 1, dated on
        // the limit day itself; number 2 is a day too late and number 3 is posted, which is stored
        // as -1. In Racun0 it is number 1, whose NULL in Knjizeno counts as not posted, while
        // number 2 belongs to another location.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Izlaz0 (Broj, Datum, Objekat, Knjizeno) VALUES (1, '2024-06-10', '01', 0)"),
                           QStringLiteral("INSERT INTO Izlaz0 (Broj, Datum, Objekat, Knjizeno) VALUES (2, '2024-06-11', '01', 0)"),
                           QStringLiteral("INSERT INTO Izlaz0 (Broj, Datum, Objekat, Knjizeno) VALUES (3, '2024-06-09', '01', -1)"),
                           QStringLiteral("INSERT INTO Racun0 (Broj, Datum, Objekat, Knjizeno) VALUES (1, '2024-06-01', '01', NULL)"),
                           QStringLiteral("INSERT INTO Racun0 (Broj, Datum, Objekat, Knjizeno) VALUES (2, '2024-06-01', '02', 0)")}));
        // The limit is inclusive: 10 June is asked for and the document of 10 June is counted.
        const PopisKnjige::Neproknjizeni n = PopisKnjige(f->con()).neproknjizeniDo(QStringLiteral("01"), QDate(2024, 6, 10));
        QCOMPARE(n.kasa, 1);
        QCOMPARE(n.fakture, 1);
    }

    void bookRefreshOfACountWithLines()
    {
        // Item 8 has the price 0 in the item list, so a price found on its count line must come
        // from the books. The groups matter to the second count below: items 5, 7 and 8 are in
        // group 3 and item 6 is in group 5.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena, Grupa) "
                                          "VALUES (8, 'D8', 'Gel', 0, 'T21', 0, 0, 0, 3)"),
                           QStringLiteral("UPDATE Artikli SET Grupa = 3 WHERE Sifra IN (5, 7)"),
                           QStringLiteral("UPDATE Artikli SET Grupa = 5 WHERE Sifra = 6")}));
        // Adding 10 to the code gives each receipt its own Protokol, 15 to 18. Every item then has
        // 4 pieces at 2.50 on the books, worth 10.00.
        for (int s : {5, 6, 7, 8})
            QVERIFY(promet(10 + s, 107, QDate(2024, 6, 1), QStringLiteral("01"), s, 4, 0, 2.5));
        QVERIFY(lager(QStringLiteral("01")));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        // Line 7 counts item 5 at 0.375.
        test::PopisFixture::Linija l{7, 5, 3};
        l.cena = QStringLiteral("0.375");
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, l));
        PopisKnjige k(f->con());
        { const auto r = k.AzurirajKolicinePoKnjigama(1); QVERIFY2(r.ok(), qPrintable(r.tekst)); }
        // The entered line keeps its number, its count of 3 and its own price, and gains the book
        // side 4 x 2.50 = 10.00. Its value is 3 x 0.375 = 1.125, expected as 1.12, and its price
        // 0.375 is expected as 0.38, so both ties go to the even digit. Missing items are added in
        // the order of their codes and numbered on from the highest number in use: 8, 9 and 10
        // after 7, although 1 to 6 are free.
        QCOMPARE(linije(1), (QStringList{QStringLiteral("7 5 3 4 2.50 10.00 1.12 0.38 8.00"),
                                         QStringLiteral("8 6 0 4 2.50 10.00 0.00 2.50 8.00"),
                                         QStringLiteral("9 7 0 4 2.50 10.00 0.00 2.50 8.00"),
                                         QStringLiteral("10 8 0 4 2.50 10.00 0.00 2.50 8.00")}));

        // A count of group 3 adds no item of group 5.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        // The group is set on the header and limits which items the tool may add to the list.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis0 SET Grupa = 3 WHERE Broj = 2")));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {1, 8, 1}));
        QVERIFY(k.AzurirajKolicinePoKnjigama(2).ok());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 2 AND Sifra = 6")), 0);
        // The three are the entered item 8 and the added items 5 and 7, the rest of group 3.
        // Together with the check on item 6 this shows that the group's items do get added and the
        // other group's don't.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 2")), 3);

        // Posted: only the refusal, nothing changes.
        const QStringList pre = f->snimak({QStringLiteral("Popis")});
        // The snapshot covers Popis alone, so marking the header as posted here doesn't disturb
        // the comparison below.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis0 SET Knjizeno = -1 WHERE Broj = 1")));
        const PopisKnjige::Rezultat r = k.AzurirajKolicinePoKnjigama(1);
        // The outcome is compared as int so that QCOMPARE can print both values when they differ.
        QCOMPARE(int(r.ishod), int(PopisKnjige::Ishod::Proknjizen));
        QVERIFY(r.tekst.startsWith(QStringLiteral("Popis je već proknjižen")));
        QCOMPARE(f->snimak({QStringLiteral("Popis")}), pre);
    }

    void openingCountFromTheItemList()
    {
        // Type 120 at a location that has no ledger documents in this test, so every book quantity
        // is expected to be 0 and the items have to come from the item list or from Stanje.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 120, QStringLiteral("03"), QDate(2024, 1, 1)));
        PopisKnjige k(f->con());
        int pitano = 0;
        // The question is asked with no transaction open: nobody waits on
        // the count while the user answers.
        QList<int> otvorene;
        // No: nothing is listed.
        QVERIFY(k.NoviPopisSaStanja(1, 0, [&] { ++pitano; otvorene << ado::openTransactionCount(); return false; }, false).ok());
        // Answering No still returns ok: the user's refusal is a valid end of the tool and no
        // error, and the list stays empty.
        QCOMPARE(pitano, 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")), 0);
        // Yes: every item in the order of its code, nothing counted, the
        // item's prices.
        QVERIFY(k.NoviPopisSaStanja(1, 0, [&] { ++pitano; otvorene << ado::openTransactionCount(); return true; }, false).ok());
        // One entry per question proves two things at once: each call asked exactly once, and no
        // transaction was open either time. With one open, the rows it locks would stay locked for
        // as long as the user thinks.
        QCOMPARE(otvorene, (QList<int>{0, 0}));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")), 6);
        // The fourth line is item 5 with its list price 12.00 and purchase price 8.00, and with
        // nothing counted or booked. Using value(3) gives an empty string on a short list, so the
        // comparison fails with a message instead of a crash.
        QCOMPARE(linije(1).value(3), QStringLiteral("4 5 0 0 12.00 0.00 0.00 12.00 8.00"));
        // With the stock option: the location's stock rows with a price or a
        // quantity, that quantity counted.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 120, QStringLiteral("03"), QDate(2024, 1, 1)));
        QVERIFY(f->zaliha(QStringLiteral("03"), 7, 4));
        // A stock row with neither quantity nor price, which must not reach the list. Item 7 below
        // is then the only line and carries number 1.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES ('03', 6, 0, 0, 0)")}));
        QVERIFY(k.NoviPopisSaStanja(2, 0, [] { return true; }, true).ok());
        // The stock quantity 4 lands in Kolicina as the counted amount, and KKolicina stays 0,
        // since the ledger has nothing for this location.
        QCOMPARE(linije(2), QStringList{QStringLiteral("1 7 4 0 3.00 0.00 0.00 3.00 1.00")});
    }

    // A levelling posted again: the goods posting joins the tool's
    // transaction, so the repeat question comes before that begins.  Either
    // way the value change is the lines' again (the stock keeps step with
    // them); "Ne" leaves the later prices, "Da" puts the levelling's price
    // back.  One header either way.  With "Ne" the later price is a later
    // levelling's (9 to 10), whose value change the stock keeps; with "Da"
    // it is a price written over the stock's and the item's, which the
    // levelling's own price then replaces.
    void levellingPostedAgainAsksBeforeItsTransaction_data()
    {
        // The two later checks hang on the answer: the stock text is quantity, selling value and
        // purchase value, and the price is read from both Stanje and Artikli.
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("stanje");
        QTest::addColumn<QString>("cena");
        // With "Ne" the later price stands: 20 x 10 = 200. With "Da" the levelling's own price
        // returns: 20 x 9 = 180. The purchase value is 20 x 8 = 160 either way, as a levelling
        // changes selling prices and nothing else.
        QTest::newRow("ne") << int(MsgNo) << QStringLiteral("20.0000/200.0000/160.0000") << QStringLiteral("10.0000");
        QTest::newRow("da") << int(MsgYes) << QStringLiteral("20.0000/180.0000/160.0000") << QStringLiteral("9.0000");
    }
    void levellingPostedAgainAsksBeforeItsTransaction()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, stanje);
        QFETCH(QString, cena);
        // The start is 20 pieces at 8, worth 160 both at selling and at purchase price. A
        // levelling's effect is then visible as the gap between the two values.
        QVERIFY(promet(1, 125, QDate(2024, 6, 1), QStringLiteral("01"), 5, 20, 0, 8));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RobnoStavke SET NabCena = 8 WHERE Protokol = 1"),
                           QStringLiteral("UPDATE Artikli SET Cena = 8 WHERE Sifra = 5"),
                           QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 0 WHERE Promena = 123")}));
        QVERIFY(lager(QStringLiteral("01")));
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 7, 1)));
        // From the old price 8 to the new 9 for 20 pieces gives the value change 20 x (9 - 8) =
        // 20. The amount is written out in the line, so it has to agree with the quantity and the
        // two prices.
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 5, 20, QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("20")}));
        PopisKnjige k(f->con());
        {
            const PopisKnjige::Rezultat r = k.KnjiziNivelaciju(QStringLiteral("Nivel"), 1);
            QVERIFY2(r.ok(), qPrintable(r.tekst + f->messages.texts().join(u'|')));
        }
        // A first posting asks nothing. The single question checked at the end therefore belongs
        // to the repeat.
        QVERIFY(f->messages.shown().isEmpty());
        // The posting writes its ledger number back to the levelling's header. It is remembered
        // here because posting again must reuse it; it has to be above 1, which the receipt holds.
        const int kljuc = f->broj(QStringLiteral("SELECT Protokol FROM Nivel0 WHERE Broj = 1"));
        QVERIFY(kljuc > 1);
        // The levelling has added its 20 to the selling value: 160 + 20 = 180, with quantity and
        // purchase value untouched.
        QCOMPARE(f->stanje(QStringLiteral("01"), 5), QStringLiteral("20.0000/180.0000/160.0000"));
        // Later prices of the item, which only "Da" replaces.
        if (odgovor == MsgNo) {
            // A real later levelling carries its own value change, 20 x (10 - 9) = 20, so the
            // stock goes from 180 to 200 and must still be 200 after the first levelling is posted
            // again.
            QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 2, 123, QStringLiteral("01"), QDate(2024, 8, 1)));
            QVERIFY(f->linija(QStringLiteral("Nivel"), 2,
                              {1, 5, 20, QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("20")}));
            const PopisKnjige::Rezultat r = k.KnjiziNivelaciju(QStringLiteral("Nivel"), 2);
            QVERIFY2(r.ok(), qPrintable(r.tekst + f->messages.texts().join(u'|')));
            QVERIFY(f->messages.shown().isEmpty());
            QCOMPARE(f->stanje(QStringLiteral("01"), 5), QStringLiteral("20.0000/200.0000/160.0000"));
        } else {
            // Here the price 10 is written over directly, with no ledger document and no value
            // change. The stock's value remains 180, which is why "Da" can end at 180 with the
            // price back at 9.
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Cena = 10 WHERE Sifra = 5"),
                               QStringLiteral("UPDATE Stanje SET Cena = 10 WHERE Objekat = '01' AND Sifra = 5")}));
        }
        // Both branches meet here with the price 10 in both tables. What differs afterwards comes
        // from the answer and from the way the later price arose.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 5")),
                 QStringLiteral("10.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 5")), QStringLiteral("10.0000"));
        // Taken after all first postings, so that the last check can show that the repeat adds no
        // row to the trade book.
        const int knjiga = f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga"));

        f->messages.answer(odgovor);
        {
            const PopisKnjige::Rezultat r = k.KnjiziNivelaciju(QStringLiteral("Nivel"), 1);
            QVERIFY2(r.ok(), qPrintable(r.tekst + f->messages.texts().join(u'|')));
        }
        // The whole list of messages is compared, which also proves that the question came once
        // and that nothing else was shown.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ponavljate knjiženje nivelacije. Da li su cene na ovoj "
                                                                 "nivelaciji poslednje aktuelne cene ? (Ne ako nisu)")});
        QCOMPARE(f->stanje(QStringLiteral("01"), 5), stanje);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 5")), cena);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 5")), cena);
        // The repeat leaves one header, the same number on the levelling and one line under it.
        // Without these checks a second document beside the first could go unseen, as the price
        // checks alone don't reveal it.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 123 AND Broj = 1")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Nivel0 WHERE Broj = 1")), kljuc);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {kljuc}), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), knjiga);
    }

    void hotelTakesTheBookPriceFromTheValue()
    {
        // The flag is a column a hotel firm's book carries.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Objekat ADD Hotel SMALLINT"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Hotel) "
                                          "VALUES ('1001', 'Hotel', 3, 0, 1, 1)")}));
        // Four pieces at 2.50 are worth 10.00, the same amount that the trade book receives below.
        // The two have to agree, since the price is worked out from value and quantity.
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), QStringLiteral("1001"), 5, 4, 0, 2.5));
        // The hotel keeps the trade book: the receipt's 10,00 is there too.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Promena, Zaduzenje, "
                                          "RedBroj) VALUES ('1001', 1, 'R-1', '2024-06-01', 107, 10, 1)")}));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("1001"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 1}));
        QVERIFY(PopisKnjige(f->con()).AzurirajKolicinePoKnjigama(1).ok());
        // The book price is 10.00 / 4 = 2.50, and the one piece counted is valued at it. The
        // purchase price also becomes 2.50, although the ledger line holds 8 there, so this column
        // shows clearly that the hotel rule was used.
        QCOMPARE(linije(1), QStringList{QStringLiteral("1 5 1 4 2.50 10.00 2.50 2.50 2.50")});
    }

    void failureMidwayLeavesTheLines()
    {
        // Items 6 and 7 are on the books but not on the list, which gives the two filling tools
        // lines to add before they are stopped.
        for (int s : {5, 6, 7})
            QVERIFY(promet(10 + s, 107, QDate(2024, 6, 1), QStringLiteral("01"), s, 4, 0));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 1}));
        // Item 5 stands on two lines so that the merging tool has something to change as well.
        // Without a duplicate its stop could come before any work, and an unchanged list would
        // prove nothing.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 5, 2}));
        const QStringList pre = f->snimak({QStringLiteral("Popis"), QStringLiteral("Popis0")});
        // Three tools share the rule and the starting state. Since each must leave the tables as
        // they were, the same snapshot serves all three rounds.
        for (int alat = 0; alat < 3; ++alat) {
            PopisKnjige k(f->con());
            // The tool is made to stop partway through. A new object for each round keeps one
            // round's setting from reaching the next.
            k.setPrekidPosle(2);
            const PopisKnjige::Rezultat r = alat == 0   ? k.AzurirajKolicinePoKnjigama(1)
                                            : alat == 1 ? k.NoviPopisSaStanja(1, 0, nullptr, false)
                                                        : k.SrediKolicine(1);
            QCOMPARE(int(r.ishod), int(PopisKnjige::Ishod::Greska));
            // The prefix of the text is checked for the first two tools; for the merge only the
            // outcome is.
            if (alat < 2)
                QVERIFY2(r.tekst.startsWith(QStringLiteral("Nepravilno ažuriranje, greška: ")), qPrintable(r.tekst));
            // Lines and header are compared in full, so a change already made before the stop has
            // to be rolled back, not just the step that broke.
            QCOMPARE(f->snimak({QStringLiteral("Popis"), QStringLiteral("Popis0")}), pre);
        }
    }

    void carryOverFromThePreviousYear()
    {
        // The previous year's books: 0.0004 rounds away but keeps its place,
        // -2 is carried as it is.
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), QStringLiteral("01"), 5, 0.0004, 0));
        // A sale without stock gives the item -2 on the books. A carry-over that took positive
        // quantities alone would lose it.
        QVERIFY(promet(2, 225, QDate(2024, 6, 1), QStringLiteral("01"), 6, 0, 2));
        QVERIFY(promet(3, 107, QDate(2024, 6, 1), QStringLiteral("01"), 7, 3, 0));
        QVERIFY(lager(QStringLiteral("01")));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 120, QStringLiteral("01"), QDate(2024, 12, 31)));
        PopisKnjige k(f->con());
        // The second argument is the connection to the previous year's books. Here one database
        // plays both years, which is possible because the count reads the ledger and writes just
        // its own list.
        QVERIFY(k.PopisIzProsleGodine(1, f->con()).ok());
        QStringList l = linije(1);
        // Three items have a ledger but two lines are made. Item 5 had number 1 and its 0.0004
        // rounds to zero, so the list starts at 2 and the gap is expected.
        QCOMPARE(l.size(), 2);
        // The comparison stops after the book quantity, so prices are not part of this test. The
        // space at the end of the prefix makes the 0 a whole field.
        QVERIFY2(l[0].startsWith(QStringLiteral("2 6 -2 0 ")), qPrintable(l[0]));
        QVERIFY2(l[1].startsWith(QStringLiteral("3 7 3 0 ")), qPrintable(l[1]));
        // A count with a line is refused and keeps it.
        const PopisKnjige::Rezultat r = k.PopisIzProsleGodine(1, f->con());
        QCOMPARE(r.tekst, QStringLiteral("Popisna lista mora biti prazna tj. ne sme imati unetih artikala"));
        QCOMPARE(linije(1), l);
    }

    void mergeAndTidyUps()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        test::PopisFixture::Linija a{3, 5, 2};
        a.cena = QStringLiteral("1.5");
        a.tarifa = QStringLiteral("T7");
        test::PopisFixture::Linija b{7, 5, 4};
        b.cena = QStringLiteral("1.5");
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, a));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, b));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {4, 6, 0.1}));
        test::PopisFixture::Linija knjige{5, 7, 0};
        // A line counted 0 with 3 on the books. It looks empty on the counted side, yet it carries
        // a shortage that must survive the merge and the deletion.
        knjige.kKolicina = 3;
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, knjige));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {6, 7, 0.05}));
        PopisKnjige k(f->con());
        QVERIFY(k.SrediKolicine(1).ok());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1 AND Sifra = 5")), 1);
        // The lower number survives and takes the sum 2 + 4 = 6. Its value is worked out again
        // from the sum, 6 x 1.5 = 9.00.
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND RedBroj = 3"))), 6.0);
        QCOMPARE(n2(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE Broj = 1 AND RedBroj = 3"))), QStringLiteral("9.00"));
        QCOMPARE(f->skalar(QStringLiteral("SELECT Tarifa FROM Popis WHERE Broj = 1 AND RedBroj = 3")).toString().trimmed(),
                 QStringLiteral("T7"));
        // Item 7 counted 0 with 3 on the books, and 0.05 counted with none
        // on the books, merge into line 5 with 0.05 and 3.
        QVERIFY(k.BrisiStavkeBezStanja(1).ok());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")), 3);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1 AND RedBroj = 4")), 1);

        // Counted := booked, valued at the location's price.
        QVERIFY(k.UpisKolicinaSaStanja(1, 0).ok());
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND RedBroj = 5"))), 3.0);
    }

    void deletionKeepsWhatWasCountedOrBooked()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 0.1}));
        test::PopisFixture::Linija knjige{2, 6, 0};
        knjige.kKolicina = 3;
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, knjige));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {3, 7, 0.05}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {4, 7, 0}));
        QVERIFY(PopisKnjige(f->con()).BrisiStavkeBezStanja(1).ok());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")), 2);
        QCOMPARE(f->broj(QStringLiteral("SELECT SUM(RedBroj) FROM Popis WHERE Broj = 1")), 3);
    }

    void terminalReadings()
    {
        // Two ways to find an item are covered. Item 20 is read by its barcode; item 21 has none
        // and is read by its own code 1234.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Tip, Tarifa, Cena, NabCena, FakCena) "
                                          "VALUES (20, 'B20', 'Čaj', '5901234123457', 0, 'T21', 4, 2, 0)"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                          "VALUES (21, '1234', 'Šećer', 0, 'T21', 3, 1, 0)")}));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        // Item 20 is already on the list with 0 counted, so its readings must go to that line,
        // while item 21 will need a new one.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 20, 0}));
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("popis.txt"));
        // The file is closed when the lambda ends, so the import finds all of it on disk. A
        // QVERIFY in a lambda leaves just the lambda: the failure is recorded, but the test goes
        // on.
        const auto pisi = [&](const QString& tekst) {
            QFile out(fajl);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(encodeCp1250(tekst));
        };
        // A faulty file names every fault and writes nothing.
        pisi(QStringLiteral("5901234123457;3\r\n1234;1\r\n9999;1\r\n\r\n1234;x\r\n"));
        const QStringList pre = f->snimak({QStringLiteral("Popis")});
        QStringList poruke;
        QVERIFY(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke));
        // One heading and two faults. The blank fourth row is no fault but is counted, so the bad
        // quantity is reported as row 5, where the user will find it in the file.
        QCOMPARE(poruke.size(), 3);
        QVERIFY(poruke[0].startsWith(QStringLiteral("Podaci sa terminala nisu učitani (")));
        QVERIFY2(poruke[1].startsWith(QStringLiteral("red 3: ")) && poruke[1].contains(QStringLiteral("9999")), qPrintable(poruke[1]));
        QVERIFY2(poruke[2].startsWith(QStringLiteral("red 5: ")) && poruke[2].contains(u'x'), qPrintable(poruke[2]));
        // Rows 1 and 2 were good and still nothing was stored. Storing them would count them twice
        // once the corrected file is read.
        QCOMPARE(f->snimak({QStringLiteral("Popis")}), pre);
        // A refused file stays under its name, so it can be corrected and read again.
        QVERIFY(QFile::exists(fajl));
        // Cut short inside its last line ("2,5" arrived as "2"): refused,
        // as a single line without its end is.
        for (const QString& presecen : {QStringLiteral("1234;1\r\n5901234123457;2"), QStringLiteral("1234;1")}) {
            // Neither text ends with a line break. What is there looks valid, so the missing end
            // of the row is the one sign that digits may be lost.
            pisi(presecen);
            poruke.clear();
            QVERIFY(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke));
            QVERIFY2(poruke.join(u'\n').contains(QStringLiteral("nije potpun (nema kraja reda)")),
                     qPrintable(poruke.join(u'\n')));
            QCOMPARE(f->snimak({QStringLiteral("Popis")}), pre);
        }

        pisi(QStringLiteral("5901234123457;3\r\n5901234123457;2,5\r\n1234;1\r\n"));
        poruke.clear();
        QVERIFY2(goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), qPrintable(poruke.join(u'\n')));
        // Two readings of one barcode add up on the existing line: 0 + 3 + 2.5 = 5.5. The comma in
        // "2,5" is read as the decimal sign.
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND RedBroj = 1"))), 5.5);
        QCOMPARE(f->broj(QStringLiteral("SELECT RedBroj FROM Popis WHERE Broj = 1 AND Sifra = 21")), 2);
        QCOMPARE(n2(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE Broj = 1 AND Sifra = 21"))), QStringLiteral("3.00"));
        // A file that was read is renamed and not deleted, so the readings remain on disk while
        // the name the terminal uses is free again.
        QVERIFY(!QFile::exists(fajl));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("popis.txt.ucitano-*")}).size(), 1);
        // Read once: a second run finds no file.
        QVERIFY(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke));
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND RedBroj = 1"))), 5.5);
    }

    // A file an import set aside and never finished is read again, never
    // removed; beside a new file from the terminal neither is touched.
    // A code with a control character is refused alike on both databases.
    void terminalFileOfAnInterruptedImport()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Tip, Tarifa, Cena, NabCena, FakCena) "
                                          "VALUES (20, 'B20', 'Čaj', '5901234123457', 0, 'T21', 4, 2, 0)")}));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("popis.txt"));
        // The name a file bears while an import is at work on it. Finding it at the start of an
        // import means that an earlier one didn't finish.
        const QString zaostao = fajl + QStringLiteral(".ucitava");
        // Takes raw bytes, unlike the helper in the test above, so that rows with control
        // characters can be written exactly. Truncating matters because the same name is written
        // many times here.
        const auto pisi = [](const QString& ime, const QByteArray& sadrzaj) {
            QFile out(ime);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(sadrzaj);
        };
        // SUM over no lines is NULL, and the checks expect 0.0 for it. The sum also shows a
        // reading stored twice, whether it went to the same line or to a second one.
        const auto kolicina = [&] {
            return MojModul::NzBroj(f->skalar(QStringLiteral("SELECT SUM(Kolicina) FROM Popis WHERE Broj = 1 AND Sifra = 20")));
        };
        QStringList poruke;

        // Both there: the user is told of both, nothing is read, both stay.
        pisi(zaostao, "5901234123457;3\r\n");
        pisi(fajl, "5901234123457;4\r\n");
        QVERIFY(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke));
        // A heading and one message that names both files. The import can't tell which of the two
        // should count, so the choice is left to the user.
        QCOMPARE(poruke.size(), 2);
        QVERIFY2(poruke[1].contains(QDir::toNativeSeparators(zaostao)) && poruke[1].contains(QStringLiteral("novi fajl ") + QDir::toNativeSeparators(fajl) + u';'),
                 qPrintable(poruke[1]));
        QVERIFY(QFile::exists(fajl) && QFile::exists(zaostao));
        QCOMPARE(kolicina(), 0.0);

        // Only the one set aside: it is taken back and read, once.
        QVERIFY(QFile::remove(fajl));
        poruke.clear();
        QVERIFY2(goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), qPrintable(poruke.join(u'\n')));
        // The 3 comes from the file set aside; the 4 of the removed file must not appear.
        QCOMPARE(kolicina(), 3.0);
        QVERIFY(!QFile::exists(zaostao));
        // The file now has its finished name, so the second run finds nothing to read and returns
        // false, and the quantity stays at 3.
        QVERIFY(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke));
        QCOMPARE(kolicina(), 3.0);

        // Stored just before the import was cut off, the file not yet
        // renamed: the next import knows it and counts nothing twice.
        const QStringList gotovi = QDir(dir.path()).entryList({QStringLiteral("popis.txt.ucitano-*")});
        QCOMPARE(gotovi.size(), 1);
        // Giving the finished file its working name back recreates the moment after the readings
        // were stored and before the last rename.
        QVERIFY(QFile::rename(dir.filePath(gotovi.first()), zaostao));
        poruke.clear();
        // The import reports success and completes the rename, but adds nothing: 3 and not 6. An
        // error here would leave the user with a file that could never be cleared.
        QVERIFY2(goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), qPrintable(poruke.join(u'\n')));
        QCOMPARE(kolicina(), 3.0);
        QVERIFY(!QFile::exists(zaostao));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("popis.txt.ucitano-*")}).size(), 1);
        // The same readings delivered again later are new readings.
        QTest::qWait(5);
        pisi(fajl, "5901234123457;3\r\n");
        QVERIFY2(goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), qPrintable(poruke.join(u'\n')));
        // The earlier 3 plus the new 3.
        QCOMPARE(kolicina(), 6.0);
        // An empty list is needed next, since the point is whether a line gets created at all.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Popis WHERE Broj = 1")}));

        // Readings that net to nothing still leave the item's line, as the
        // count's quick entry leaves it; an item's readings sum on its line.
        pisi(fajl, "5901234123457;1\r\n5901234123457;-1\r\n5901234123457;0\r\n");
        QVERIFY2(goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), qPrintable(poruke.join(u'\n')));
        // 1 - 1 + 0 = 0, yet the line exists. It records that the item was counted and found to be
        // zero, which differs from an item nobody counted.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1 AND Sifra = 20")), 1);
        QCOMPARE(kolicina(), 0.0);
        pisi(fajl, "5901234123457;2\r\n5901234123457;0,5\r\n5901234123457;0,5\r\n");
        QVERIFY2(goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), qPrintable(poruke.join(u'\n')));
        // The line now at 0 receives 2 + 0.5 + 0.5 = 3, and its value follows as 3 x 4 = 12.00.
        QCOMPARE(kolicina(), 3.0);
        QCOMPARE(n2(f->skalar(QStringLiteral("SELECT Iznos FROM Popis WHERE Broj = 1 AND Sifra = 20"))), QStringLiteral("12.00"));
        // Sets a known quantity of 3, against which the refused files below are measured.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Popis WHERE Broj = 1"),
                           QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 1, 20, 3)")}));

        // A set-aside file the import refuses is put back under its own name.
        pisi(zaostao, "5901234123457;x\r\n");
        QVERIFY(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke));
        // The file goes back to the name the terminal uses. Left under its working name, it would
        // be taken for an interrupted import and would clash with the next file delivered.
        QVERIFY(QFile::exists(fajl) && !QFile::exists(zaostao));
        QVERIFY(QFile::remove(fajl));

        // Control characters in a code.
        struct Slucaj
        {
            const char* naziv;
            QByteArray kod;
        };
        // The NUL is built as a QByteArray of one character, because a plain literal converted to
        // QByteArray ends at the first NUL and the case would lose its point. The codes are
        // otherwise the known barcode, so the control character is the sole reason to refuse them.
        for (const Slucaj& c : {Slucaj{"NUL at the end", QByteArray("5901234123457") + QByteArray(1, '\0')},
                                Slucaj{"NUL inside", QByteArray("590123") + QByteArray(1, '\0') + QByteArray("4123457")},
                                Slucaj{"escape", QByteArray("5901234123457\x1b")}}) {
            // Row 1 is good and row 2 is not, so an unchanged sum of 3 also shows that the good
            // row wasn't stored by itself.
            pisi(fajl, "5901234123457;1\r\n" + c.kod + ";2\r\n");
            poruke.clear();
            QVERIFY2(!goods::UcitajSaTerminala(f->con(), 1, fajl, &poruke), c.naziv);
            // Element 0 is the heading and element 1 the first fault. With value(1) a missing
            // message compares as an empty string instead of going out of bounds.
            QVERIFY2(poruke.value(1) == QStringLiteral("red 2: šifra ima kontrolni znak"), qPrintable(poruke.join(u'|')));
            QCOMPARE(kolicina(), 3.0);
            QVERIFY(QFile::exists(fajl));
        }
    }

    // The count list on paper: each item's code as stored under the code
    // mask (never the mask itself), its name, quantity and value, and the total.
    void countListOnPaperCarriesCodesAndTotal()
    {
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        auto& k = app::konfiguracija();
        // A full copy of the settings, taken before the change. The settings are shared by the
        // whole program, so a mask left behind would reach the tests that run after this one.
        const app::Konfiguracija bilo = k;
        k.MaskaArtikal = k.MaskaArtikalIz = QStringLiteral(">&&&&&&");
        k.ArtikalBarkodSifra = 0;
        // The destructor puts the settings back, which also covers an early return from a failed
        // QVERIFY; a line at the end of the test would be skipped then.
        struct Vrati
        {
            app::Konfiguracija b;
            ~Vrati() { app::konfiguracija() = b; }
        } vrati{bilo};
        // A code with leading zeros: printing it as a number would give 70, and the row check
        // below would miss it.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Artikal = '000070' WHERE Sifra = 7")}));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        // Two pieces at 12 make 24 and three at 9 make 27, so the total on paper has to be 51,00.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2, QStringLiteral("12")}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 7, 3, QStringLiteral("9")}));
        reports::frmIzvestaji w;
        w.Ekran = true;
        // The report is chosen by the same function the menu uses, here its first entry for a
        // location of type 2 with price type 0. The filter limits it to the one count.
        w.Prikaz(goods::izvestajMenija(0, 2, 0), nullptr, QStringLiteral("Broj = 1"), QStringLiteral("Robno.xml"), false);
        QVERIFY(w.bUcitan);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("popis.pdf"));
        QString greska;
        // The text is checked in a real PDF, so the layout and the number format are tested
        // together with the data.
        QVERIFY2(reports::writePdf(*w.document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        // Code and name must stand in the same row; finding them anywhere on the page would not
        // show that they belong together.
        QVERIFY2(test::imaRed(tekst, QStringLiteral("A5"), QStringLiteral("Sapun")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("000070"), QStringLiteral("Krema")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Krema"), QStringLiteral("27,00")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Ukupno:"), QStringLiteral("51,00")), qPrintable(tekst));
        // The mask consists mostly of this character, and no item, name or amount here contains
        // it, so one found in the text would come from the mask itself.
        QVERIFY2(!tekst.contains(u'&'), qPrintable(tekst));
        w.close();
    }

    // The footer of every count list sums what can be summed: the amounts,
    // never the unit prices (here 12 + 9 selling, 8 + 6 purchase).
    void countListFootersSumAmounts_data()
    {
        // The selling lists expect 2 x 12 + 3 x 9 = 51 and the purchase price lists 2 x 8 + 3 x 6
        // = 34. An empty sum means that the footer is checked just for the wrong totals.
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<QString>("zbir");
        QTest::newRow("lista") << "Popisna Lista1" << "51,00";
        QTest::newRow("lista VP") << "Popisna Lista1 VP" << "51,00";
        QTest::newRow("lista NC") << "Popisna Lista1 NC" << "34,00";
        QTest::newRow("po knjigama") << "Popisna Lista" << "51,00";
        QTest::newRow("po knjigama VP") << "Popisna Lista VP" << "51,00";
        QTest::newRow("po knjigama NC") << "Popisna Lista NC" << "34,00";
        QTest::newRow("razlike VP") << "Popis Razlike VP" << "";
        QTest::newRow("razlike MP") << "Popis Razlike MP" << "";
        QTest::newRow("za PDV") << "Popisna Lista za PDV" << "51,00";
        QTest::newRow("za PDV VP") << "Popisna Lista za PDV VP" << "51,00";
    }
    void countListFootersSumAmounts()
    {
        QFETCH(QString, izvestaj);
        QFETCH(QString, zbir);
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("01"), QDate(2024, 6, 10)));
        // Counted and booked quantities are equal, 2 and 3. A list by the count and a list by the
        // books then have the same total, and one expected number serves both.
        QVERIFY(f->linija(QStringLiteral("Popis"), 1,
                          {1, 5, 2, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("T21"),
                           21, 2, QStringLiteral("8")}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1,
                          {2, 7, 3, QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("27"), QStringLiteral("T21"),
                           21, 3, QStringLiteral("6")}));
        reports::frmIzvestaji w;
        w.Ekran = true;
        w.Prikaz(izvestaj, nullptr, QStringLiteral("Broj = 1"), QStringLiteral("Robno.xml"), false);
        QVERIFY(w.bUcitan);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("popis.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*w.document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        QString podnozje;
        // The last row with "Ukupno:" is kept, so where several match, the one nearest the end is
        // judged.
        for (QStringView r : QStringView(tekst).split(u'\n'))
            if (r.contains(u"Ukupno:"))
                podnozje = r.toString();
        // Without this check a report that has no footer would pass the negative checks that
        // follow.
        QVERIFY2(!podnozje.isEmpty(), qPrintable(tekst));
        // 12 + 9 = 21 and 8 + 6 = 14 are the sums of the unit prices. The quantities are chosen so
        // that neither number equals a correct total.
        QVERIFY2(!podnozje.contains(QStringLiteral("21,00")) && !podnozje.contains(QStringLiteral("14,00")),
                 qPrintable(podnozje));
        if (!zbir.isEmpty())
            QVERIFY2(podnozje.contains(zbir), qPrintable(podnozje));
        w.close();
    }

    void reportOfTheCount_data()
    {
        // The menu list holds entries 0 to 3 in order, and the answers are in the order Yes, No,
        // Cancel.
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("tipCene");
        QTest::addColumn<QStringList>("meni");
        QTest::addColumn<QStringList>("odgovori");
        // The answers match the first three menu entries here, and the fourth can be reached from
        // the menu alone.
        QTest::newRow("magacin VP") << 2 << 0
                                    << QStringList{"Popisna Lista1 VP", "Popisna Lista VP", "Popis Razlike VP",
                                                   "Popisna Lista za PDV VP"}
                                    << QStringList{"Popisna Lista1 VP", "Popisna Lista VP", "Popis Razlike VP"};
        // Price type 1 turns the first two lists to NC, but the differences and the fourth list
        // stay VP.
        QTest::newRow("magacin NC") << 2 << 1
                                    << QStringList{"Popisna Lista1 NC", "Popisna Lista NC", "Popis Razlike VP",
                                                   "Popisna Lista za PDV VP"}
                                    << QStringList{"Popisna Lista1 NC", "Popisna Lista NC", "Popis Razlike VP"};
        // Menu and answers part ways here: the menu offers the plain lists, while the answers lead
        // to the NC lists. Merging the two functions into one would break this row.
        QTest::newRow("prodavnica NC") << 3 << 1
                                       << QStringList{"Popisna Lista1", "Popisna Lista", "Popis Razlike MP", "Popisna Lista za PDV"}
                                       << QStringList{"Popisna Lista1 NC", "Popisna Lista NC", "Popis Razlike MP"};
        // Type 4 takes its lists from the VP side and its differences from the MP side, so the
        // choice can't rest on one suffix for all the reports.
        QTest::newRow("tip 4") << 4 << 0
                               << QStringList{"Popisna Lista1 VP", "Popisna Lista VP", "Popis Razlike MP",
                                              "Popisna Lista za PDV VP"}
                               << QStringList{"Popisna Lista1 VP", "Popisna Lista VP", "Popis Razlike MP"};
    }
    void reportOfTheCount()
    {
        // These functions work on their arguments alone, so one database run is enough and the
        // others are skipped.
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("no database");
        QFETCH(int, tip);
        QFETCH(int, tipCene);
        QFETCH(QStringList, meni);
        QFETCH(QStringList, odgovori);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(goods::izvestajMenija(i, tip, tipCene), meni[i]);
        // A number outside the menu gives an empty name instead of some default report.
        QVERIFY(goods::izvestajMenija(5, tip, tipCene).isEmpty());
        QCOMPARE(goods::izvestajOdgovora(MsgYes, tip, tipCene), odgovori[0]);
        QCOMPARE(goods::izvestajOdgovora(MsgNo, tip, tipCene), odgovori[1]);
        QCOMPARE(goods::izvestajOdgovora(MsgCancel, tip, tipCene), odgovori[2]);
        // The quote in the location's code is doubled, as SQL asks, so 0'1 stays one text value
        // and doesn't end the literal early.
        QCOMPARE(goods::filterObjekta(QStringLiteral("0'1")), QStringLiteral("Objekat = '0''1'"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it; without that include the test's slots and meta-object would be missing at link time.
VRK_TEST_MAIN(TstPopisKnjige)
#include "tst_popisknjige.moc"
