// The posting of a VAT return into an automatic order on SQLite and
// PostgreSQL: the offered values and settings, the lines and their numbers,
// posting again on both layouts, the lock date, and a failure that leaves
// nothing behind.
#include "testsupport/TestMain.h"
#include "PrijavaFixture.h"

#include "db/StrukturaBaze.h"
#include "vat/BrisanjeKnjizenja.h"
#include "vat/prijava/KnjizenjeObracunaPdv.h"

#include <QtTest/QTest>

using namespace vrk;
using vat::IzgledPrijave;
using vat::KrajKnjizenjaObracuna;

// Each test gets a fresh working database, saves a return with obracun(), posts it with knjizi()
// and compares the order's lines, the return's lock and the lock date. The first return in a fresh
// database has ID 1, hence the key 879000001 in the expected lines.
class TstKnjizenjeObracunaPdv : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PrijavaFixture> f;

    // A saved return of the working year; amounts as decimal texts, empty
    // for a missing one.
    void obracun(const QString& mesec, const QString& p14, const QString& p15, const QString& p18,
                 const QString& p20, const QString& p22, const QString& p23, const QString& p16 = QString(),
                 const QString& p17 = QString())
    {
        // An empty text becomes NULL, which the posting treats differently from "0" in some
        // fields. Any other text must parse, since the result is dereferenced unchecked.
        const auto v = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant::fromValue(*Money::parse(t)); };
        // Polje16 and Polje17 come last here as in the parameters, so that most calls can leave
        // them out. A failing QVERIFY leaves only this helper; the calling test goes on.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO pdvobr (Godina, Mesec, Polje14, Polje15, Polje18, Polje20, Polje22, "
                                      "Polje23, Polje16, Polje17) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {app::appState().Godina, mesec, v(p14), v(p15), v(p18), v(p20), v(p22), v(p23), v(p16),
                        v(p17)}));
    }
    // The return of the posting test: March of the books' example, with
    // foreign persons' services (18,90) and flat-rate compensation (8,00).
    void obracunMarta() { obracun("03", "84", "42", "260", "8.40", "115.50", "", "18.90", "8"); }

    // Goes the way of the form: read the return, take the offered texts, change what the user
    // would change, post. A new object is made for each call, so nothing is carried over from an
    // earlier posting except through the database and the settings.
    KrajKnjizenjaObracuna knjizi(IzgledPrijave izgled, const QString& mesec, const QString& nalog = QString(),
                                 const QString& datum = QString())
    {
        vat::KnjizenjeObracunaPdv k(f->con(), izgled, app::appState().Godina, mesec);
        if (!k.Pripremi())
            return KrajKnjizenjaObracuna::NemaObracuna;
        vat::DijalogKnjizenja d = k.ponuda();
        // An empty argument keeps the offered text, so this helper cannot post with an empty order
        // number or date.
        if (!nalog.isEmpty())
            d[1] = nalog;
        if (!datum.isEmpty())
            d[0] = datum;
        return k.KnjiziObracun(d);
    }
    // Reads the date stored in Period; the copy in app::opcije() is compared separately, as the
    // two could drift apart.
    QString lock() { return f->vrednost(QStringLiteral("SELECT PdvDatumDo FROM Period")).toDateTime().date().toString(Qt::ISODate); }

private slots:
    // These rows are global data, so every test below runs once for each dialect.
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Handed to f only once the database is open; on a skip f stays empty and the half-made
        // fixture is destroyed here.
        auto fx = std::make_unique<test::PrijavaFixture>();
        if (!fx->pripremiPrijavu(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::move(fx);
        QVERIFY(db::createTableIfMissing(f->con(), db::StrukturaBaze::periodTable()));
        // The lock date starts at 1 March in both the table and the options, the state from which
        // the tests measure a move.
        const QDateTime d(QDate(2025, 3, 1), QTime(0, 0));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PdvDatumDo) VALUES (2025, ?, ?, ?)"),
                       {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0)), d}));
        app::opcije().PdvDatumDo = d.date();
    }
    // Destroying the fixture also unregisters the posting engine that the next init() registers
    // again.
    void cleanup() { f.reset(); }

    void offerAndSettings()
    {
        obracunMarta();
        // An account setting that is present but empty must still lead to an offered account, as
        // the 2700 below shows.
        MojModul::IniVrednost("WRITE", "Konta", "PDV28", "");
        vat::KnjizenjeObracunaPdv k(f->con(), IzgledPrijave::Od2025, "2025", "03");
        QVERIFY(k.Pripremi());
        const vat::DijalogKnjizenja d = k.ponuda();
        // Everything follows from month 03 and year 2025: the last day of the month as order date,
        // PDV03 as order number and PDV 03/2025 as document.
        QCOMPARE(QStringList(d.begin(), d.end()),
                 QStringList({"31.03.2025", "PDV03", "PDV 03/2025", "4700", "2700", "4790", "2790"}));
        // These three had no value before; reading the return wrote their defaults back.
        QCOMPARE(MojModul::IniVrednost("GET", "Konta", "PorezObav"), QStringLiteral("4790"));
        QCOMPARE(MojModul::IniVrednost("GET", "Konta", "PorezPdvKrdit"), QStringLiteral("2790"));
        QCOMPARE(MojModul::IniVrednost("GET", "PDV", "VrstaPromene"), QStringLiteral("5"));
        // The accounts for input and output VAT are offered as well, but their defaults are not
        // saved.
        QCOMPARE(MojModul::IniVrednost("GET", "Konta", "PDV28"), QString());
        QCOMPARE(MojModul::IniVrednost("GET", "Konta", "PDV48"), QString());
        // Another month: nothing to post, nothing said.
        vat::KnjizenjeObracunaPdv drugi(f->con(), IzgledPrijave::Od2025, "2025", "04");
        // Only March was saved, so Pripremi() answers false for April, and does so without a
        // message.
        QVERIFY(!drugi.Pripremi());
        QVERIFY(f->messages.shown().isEmpty());
    }

    void postsReturn()
    {
        obracunMarta();
        // With this option on, posting also moves the lock date; examples() covers the other case.
        app::opcije().Zakljucaj = true;
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Proknjizeno);
        QCOMPARE(f->messages.last().text, QStringLiteral("Kreiran nalog za knjiženje PDV03"));
        // The input VAT account is closed with the domestic input VAT less
        // the non-deductible (84,00 - 8,40) and the foreign persons' and
        // flat-rate VAT (18,90 + 8,00): 260,00 = 102,50 + 42,00 + 115,50.
        QCOMPARE(f->stavke("PDV03"), QStringList({"1|2700|0.00|102.50|879000001", "2|4700|260.00|0.00|879000001",
                                                   "3|2740|0.00|42.00|879000001", "4|4790|0.00|115.50|879000001"}));
        // The order's type is the journal type 5 that Pripremi() settled on, the same number the
        // lines carry in Promena.
        QCOMPARE(f->vrednost("SELECT Vrsta FROM tPrometBr WHERE Nalog = 'PDV03'").toInt(), 5);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet WHERE Opis = 'Obračun PDV' AND Promena = 5 "
                             "AND Dokument = 'PDV 03/2025' AND Datum = ?", {QDate(2025, 3, 31)}).toInt(), 4);
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr WHERE ID = 1").toInt(), 1);
        // The order is dated 31 March, so the lock date becomes the following day, 1 April, in the
        // table and in the options alike.
        QCOMPARE(lock(), QStringLiteral("2025-04-01"));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 4, 1));

        // Again on the newer layout: the order is taken over whole and
        // numbered from 1, its header kept.
        QVERIFY(f->sql("INSERT INTO tPromet (Nalog, RedBroj, Konto, Duguje, Protokol) VALUES ('PDV03', 7, '1200', 1, 5)"));
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03", QString(), "15.03.2025"), KrajKnjizenjaObracuna::Proknjizeno);
        QCOMPARE(f->stavke("PDV03").size(), 4);
        QCOMPARE(f->stavke("PDV03").value(0), QStringLiteral("1|2700|0.00|102.50|879000001"));
        // The header still has the date of the first posting, although the new lines were posted
        // with 15.03.2025.
        QCOMPARE(f->vrednost("SELECT DatumNaloga FROM tPrometBr WHERE Nalog = 'PDV03'").toDate(), QDate(2025, 3, 31));
        // The lock date never moves back.
        QCOMPARE(lock(), QStringLiteral("2025-04-01"));

        // The older layout keeps the order's lines and numbers after them.
        QCOMPARE(knjizi(IzgledPrijave::Od2006, "03"), KrajKnjizenjaObracuna::Proknjizeno);
        QCOMPARE(f->stavke("PDV03"), QStringList({"5|2700|0.00|102.50|879000001", "6|4700|260.00|0.00|879000001",
                                                   "7|2740|0.00|42.00|879000001", "8|4790|0.00|115.50|879000001"}));

        // Under another number the lines leave the old order.
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03", "PDVX"), KrajKnjizenjaObracuna::Proknjizeno);
        // The lines are found by the return's key and not by order number, so choosing another
        // number moves the posting instead of doubling it.
        QVERIFY(f->stavke("PDV03").isEmpty());
        QCOMPARE(f->stavke("PDVX").size(), 4);
        // The header of PDV03 stays although its lines have left, next to the new header of PDVX.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPrometBr").toInt(), 2);
    }

    void examples_data()
    {
        QTest::addColumn<QStringList>("polja"); // 14, 15, 18, 20, 22, 23
        QTest::addColumn<QStringList>("stavke");
        // Input VAT is 650 - 50 = 600, and 1000 = 600 + 400 balances. Polje15 is zero and gives no
        // line for 2740.
        QTest::newRow("due") << QStringList{"650", "0", "1000", "50", "400", ""}
                             << QStringList{"1|2700|0.00|600.00|879000001", "2|4700|1000.00|0.00|879000001",
                                            "3|4790|0.00|400.00|879000001"};
        // More input than output: 500 = 300 + 200, with the credit on the debit side of 2790. The
        // zero in Polje22 gives no liability line.
        QTest::newRow("credit") << QStringList{"500", "", "300", "0", "0", "200"}
                                << QStringList{"1|2700|0.00|500.00|879000001", "2|4700|300.00|0.00|879000001",
                                               "3|2790|200.00|0.00|879000001"};
        // Here 50 - 50 leaves nothing for 2700, so numbering starts with the output VAT line and
        // has no gap; 300 = 120 + 180.
        QTest::newRow("no input line") << QStringList{"50", "120", "300", "50", "180", ""}
                                       << QStringList{"1|4700|300.00|0.00|879000001", "2|2740|0.00|120.00|879000001",
                                                      "3|4790|0.00|180.00|879000001"};
        // A missing Polje20 makes the whole difference missing, so the 500 in Polje14 gives no
        // line; a zero Polje20 would have given one, as in the credit case.
        QTest::newRow("Polje20 missing") << QStringList{"500", "", "300", "", "300", ""}
                                         << QStringList{"1|4700|300.00|0.00|879000001", "2|4790|0.00|300.00|879000001"};
        // No amount gives a line, yet the result is still a posting: the test expects a header and
        // a locked return.
        QTest::newRow("nothing") << QStringList{"0", "", "", "0", "0", ""} << QStringList{};
    }
    void examples()
    {
        QFETCH(QStringList, polja);
        QFETCH(QStringList, stavke);
        // Polje16 and Polje17 are left out and so NULL. Unlike a missing Polje20 they merely add
        // nothing, as the 600 in the first case shows.
        obracun("03", polja[0], polja[1], polja[2], polja[3], polja[4], polja[5]);
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Proknjizeno);
        QCOMPARE(f->stavke("PDV03"), stavke);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPrometBr").toInt(), 1);
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 1);
        // Zakljucaj off: Period untouched.
        QCOMPARE(lock(), QStringLiteral("2025-03-01"));
    }

    void lockOnlyForward()
    {
        obracunMarta();
        app::opcije().Zakljucaj = true;
        // The lock date is set to 1 May in both places, later than the 1 April that the order of
        // 31 March would ask for.
        QVERIFY(f->sql("UPDATE Period SET PdvDatumDo = ?", {QDateTime(QDate(2025, 5, 1), QTime(0, 0))}));
        app::opcije().PdvDatumDo = QDate(2025, 5, 1);
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Proknjizeno);
        QCOMPARE(lock(), QStringLiteral("2025-05-01"));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 5, 1));
    }

    void refusals()
    {
        obracunMarta();
        // February has no 31st, so the text is refused before anything is written.
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03", QString(), "31.02.2025"), KrajKnjizenjaObracuna::NeispravanDatum);
        QCOMPARE(f->messages.last().text, QStringLiteral("Neispravan datum"));
        // A journal type that is no whole number is found only while posting and must end as an
        // error, not as a line with a wrong type.
        MojModul::IniVrednost("WRITE", "PDV", "VrstaPromene", "5a");
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Greska);
        // One report for two refusals: the wrong date is told to the user but does not count as an
        // error.
        QCOMPARE(f->izvestajaOGresci(), 1);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPrometBr").toInt(), 0);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet").toInt(), 0);
    }

    // The order date as the dialog gives it back: in the program's format,
    // whose year may have two digits, or as typed; a text that is no date
    // posts nothing.
    void orderDateTexts_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("datum");  // invalid: refused
        // The year 25 must be read as 2025 and not as 1925.
        QTest::newRow("two-digit year") << QStringLiteral("31.03.25") << QDate(2025, 3, 31);
        QTest::newRow("four-digit year") << QStringLiteral("30.03.2025") << QDate(2025, 3, 30);
        QTest::newRow("slashes") << QStringLiteral("31/03/2025") << QDate(2025, 3, 31);
        QTest::newRow("closing point") << QStringLiteral("29.03.2025.") << QDate(2025, 3, 29);
        // An invalid QDate in the second column marks a text that has to be refused.
        QTest::newRow("no such day") << QStringLiteral("31.02.2025") << QDate();
        QTest::newRow("not a date") << QStringLiteral("mart") << QDate();
    }
    void orderDateTexts()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, datum);
        obracunMarta();
        const KrajKnjizenjaObracuna kraj = knjizi(IzgledPrijave::Od2025, "03", QString(), tekst);
        if (!datum.isValid()) {
            QCOMPARE(kraj, KrajKnjizenjaObracuna::NeispravanDatum);
            QCOMPARE(f->messages.last().text, QStringLiteral("Neispravan datum"));
            QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet").toInt(), 0);
            // A NULL Zakljucen also reads as 0 here, so the check holds whether or not the column
            // was ever written.
            QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 0);
            return;
        }
        QCOMPARE(kraj, KrajKnjizenjaObracuna::Proknjizeno);
        // All four lines must carry the typed date, not the offered end of the month.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet WHERE Datum = ?", {datum}).toInt(), 4);
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 1);
    }

    // What "Automatski nalozi" does with the waiting order, as far as the
    // ledger's lines and header go: the lines follow those the number holds.
    void uGlavnuKnjigu(const QString& nalog)
    {
        const int m = f->vrednost("SELECT COALESCE(MAX(RedBroj), 0) FROM Promet WHERE Nalog = ?", {nalog}).toInt();
        QVERIFY(f->sql("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Dokument, Opis, Duguje, Potrazuje, Promena, "
                       "Protokol) SELECT Nalog, RedBroj + ?, Konto, Datum, Dokument, Opis, Duguje, Potrazuje, Promena, "
                       "Protokol FROM tPromet WHERE Nalog = ?",
                       {m, nalog}));
        // A second transfer under the same number keeps the existing header and only adds lines.
        if (f->vrednost("SELECT COUNT(*) FROM PrometBr WHERE Nalog = ?", {nalog}).toInt() == 0)
            QVERIFY(f->sql("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga) SELECT Nalog, Vrsta, DatumNaloga FROM "
                           "tPrometBr WHERE Nalog = ?",
                           {nalog}));
        // Runs after the lines are in, as it sums the whole order and not just the lines added
        // now.
        QVERIFY(f->sql("UPDATE PrometBr SET UkupnoDuguje = (SELECT SUM(Duguje) FROM Promet WHERE Nalog = ?), "
                       "Stavki = (SELECT COUNT(*) FROM Promet WHERE Nalog = ?) WHERE Nalog = ?",
                       {nalog, nalog, nalog}));
        // Only now may the waiting order go, since the lines and the header were copied from it.
        QVERIFY(f->sql("DELETE FROM tPromet WHERE Nalog = ?", {nalog}));
        QVERIFY(f->sql("DELETE FROM tPrometBr WHERE Nalog = ?", {nalog}));
    }
    // The order number is put straight into the query, since redovi() takes no values; it suits
    // only plain numbers such as those used here.
    QStringList uKnjizi(const QString& nalog)
    {
        return f->redovi(QStringLiteral("SELECT RedBroj, Konto, Duguje, Potrazuje FROM Promet WHERE Nalog = '%1' "
                                        "ORDER BY RedBroj")
                             .arg(nalog));
    }

    // A return is deleted to be computed again after a late entry; the new
    // return's posting replaces the old one in the ledger instead of standing
    // beside it, whether the old one still waited or had reached the ledger.
    void deletedReturnTakesItsPosting()
    {
        obracunMarta();
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Proknjizeno);
        uGlavnuKnjigu("PDV03");
        // The lines are in the ledger and no longer waiting, and the order must still be found by
        // the key of return 1.
        QCOMPARE(vat::KnjizenjeObracunaPdv::naloziKnjizenja(f->con(), 1), QStringList{"PDV03"});
        // Another order's line under another key stays.
        QVERIFY(f->sql("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Protokol) VALUES ('PDV03', 9, '1200', 5, 7)"));

        QVERIFY(vat::KnjizenjeObracunaPdv::BrisiObracun(f->con(), 1));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 0);
        // The foreign line keeps its number 9; the remaining lines are not renumbered.
        QCOMPARE(uKnjizi("PDV03"), QStringList{"9|1200|5.00|0.00"});
        // The totals are worked out again from the one line left: 5.00 debit, nothing on credit, a
        // balance of 5.00 and one line.
        QCOMPARE(f->redovi("SELECT UkupnoDuguje, UkupnoPotrazuje, Saldo, Stavki FROM PrometBr WHERE Nalog = 'PDV03'"),
                 QStringList{"5.00|0.00|5.00|1"});
        // Clears the order, so that the next transfer finds no line number to continue from and
        // starts at 1.
        QVERIFY(f->sql("DELETE FROM Promet WHERE Protokol = 7"));

        // Computed again with the late invoice's 10,50 of input VAT.
        obracun("03", "94.50", "42", "260", "8.40", "105.00", "");
        // Domestic input VAT rose from 84.00 to 94.50, and the liability fell by the same 10.50 to
        // 105.00. Polje16 and Polje17 are not given this time, so 2700 gets 94.50 - 8.40 = 86.10,
        // without the 26.90 of the March example.
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Proknjizeno);
        uGlavnuKnjigu("PDV03");
        QCOMPARE(uKnjizi("PDV03"), QStringList({"1|2700|0.00|86.10", "2|4700|260.00|0.00", "3|2740|0.00|42.00",
                                                "4|4790|0.00|105.00"}));

        // Deleted while its posting still waits: the waiting order goes whole.
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03", "PDVW"), KrajKnjizenjaObracuna::Proknjizeno);
        QCOMPARE(f->stavke("PDVW").size(), 4);
        QCOMPARE(vat::KnjizenjeObracunaPdv::naloziKnjizenja(f->con(), 2), QStringList({"PDV03", "PDVW"}));
        // One call has to clear both places: the waiting order with its header and the lines
        // already in the ledger.
        QVERIFY(vat::KnjizenjeObracunaPdv::BrisiObracun(f->con(), 2));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet").toInt(), 0);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPrometBr").toInt(), 0);
        QVERIFY(uKnjizi("PDV03").isEmpty());
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // A VAT book row deleted to be entered again takes with it what the
    // book's own posting wrote, waiting and in the ledger; a row the book did
    // not post (a goods document's) leaves that document's posting alone.
    void bookRowTakesItsPosting_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("kljuc");
        // The two books use different keys for the same row number, here for Record 1, so postings
        // of both can stand in one ledger without being taken for each other.
        QTest::newRow("ura") << QStringLiteral("ura") << 830000001;
        QTest::newRow("ira") << QStringLiteral("ira") << 950000001;
    }
    void bookRowTakesItsPosting()
    {
        QFETCH(QString, tabela);
        QFETCH(int, kljuc);
        // The first row carries its own book's key in Protokol, which marks it as posted by the
        // book.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO %1 (Record, Tip, RedBroj, Dokument, Datum, Nalog, Protokol, IznosRn) "
                                      "VALUES (1, 1, 1, 'R-1', ?, '300131', ?, 121)")
                           .arg(tabela),
                       {QDateTime(QDate(2025, 3, 5), QTime(0, 0)), kljuc}));
        // The second row carries Protokol 5, the key of another document's posting.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO %1 (Record, Tip, RedBroj, Dokument, Datum, Protokol, IznosRn) "
                                      "VALUES (2, 1, 2, 'UF-9', ?, 5, 60)")
                           .arg(tabela),
                       {QDateTime(QDate(2025, 3, 6), QTime(0, 0))}));
        // The row's posting reached the ledger; a later one of another row waits.
        QVERIFY(f->sql("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga, Stavki) VALUES ('300131', 30, ?, 3)",
                       {QDateTime(QDate(2025, 3, 31), QTime(0, 0))}));
        // Order 300131 balances at 121 = 21 + 100 and belongs wholly to the first row; KV1 is the
        // other document's posting under key 5.
        QVERIFY(f->sql("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) VALUES "
                       "('300131', 1, '5111', 0, 121, ?), ('300131', 2, '2700', 21, 0, ?), "
                       "('300131', 3, '7350', 100, 0, ?), ('KV1', 1, '5111', 0, 60, 5), "
                       "('KV1', 2, '2410', 60, 0, 5)",
                       {kljuc, kljuc, kljuc}));
        QVERIFY(f->sql("INSERT INTO tPrometBr (Nalog, Vrsta, DatumNaloga) VALUES ('300131', 30, ?)",
                       {QDateTime(QDate(2025, 3, 31), QTime(0, 0))}));
        QVERIFY(f->sql("INSERT INTO tPromet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) VALUES "
                       "('300131', 4, '5111', 0, 10, ?), ('300131', 5, '7350', 10, 0, 830000009), "
                       "('300131', 6, '5111', 0, 10, 830000009)",
                       {kljuc}));
        QCOMPARE(vat::kljucRedaKnjige(f->con(), tabela, 1), kljuc);
        // Zero means that the book itself did not post the row, which tells the deletion to leave
        // postings alone.
        QCOMPARE(vat::kljucRedaKnjige(f->con(), tabela, 2), 0);
        // The key is found in the ledger and among the waiting lines, but the order is named once.
        QCOMPARE(vat::naloziKljuca(f->con(), kljuc), QStringList{"300131"});

        QVERIFY(vat::BrisiRedKnjige(f->con(), tabela, 1));
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(f->vrednost(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 1);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM Promet WHERE Protokol = ?", {kljuc}).toInt(), 0);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?", {kljuc}).toInt(), 0);
        // The ledger order left without lines goes; the waiting one keeps
        // the other row's line under its header.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '300131'").toInt(), 0);
        QCOMPARE(f->stavke("300131"), QStringList({"5|7350|10.00|0.00|830000009", "6|5111|0.00|10.00|830000009"}));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPrometBr WHERE Nalog = '300131'").toInt(), 1);

        QVERIFY(vat::BrisiRedKnjige(f->con(), tabela, 2));
        QCOMPARE(f->vrednost(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
        // The row is deleted while both lines of KV1 remain, because key 5 is not one the book
        // gave.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM Promet WHERE Protokol = 5").toInt(), 2);
    }

    void failureLeavesNothing()
    {
        obracunMarta();
        // Switched on so that an unmoved lock date proves the failure and not merely a disabled
        // option.
        app::opcije().Zakljucaj = true;
        // The third line's account is refused by the database.
        if (f->postgres()) {
            // The refusal hits the line for 2740, the third one, so earlier lines are already
            // written when it comes and have to be taken back. PostgreSQL folds unquoted names to
            // lower case, hence NEW.konto.
            QVERIFY(f->sql("CREATE FUNCTION odbij_2740() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN IF NEW.konto = '2740' THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$"));
            QVERIFY(f->sql("CREATE TRIGGER odbij_2740 BEFORE INSERT ON tPromet FOR EACH ROW EXECUTE FUNCTION odbij_2740()"));
        } else {
            // SQLite puts the condition in the trigger's WHEN; RAISE(ABORT) undoes only the
            // failing statement, so taking back the earlier lines is left to the posting's
            // transaction.
            QVERIFY(f->sql("CREATE TRIGGER odbij_2740 BEFORE INSERT ON tPromet WHEN NEW.Konto = '2740' "
                           "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"));
        }
        QCOMPARE(knjizi(IzgledPrijave::Od2025, "03"), KrajKnjizenjaObracuna::Greska);
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("KnjiziObracun")));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPrometBr").toInt(), 0);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet").toInt(), 0);
        // COALESCE, because a return that was never locked may hold NULL here.
        QVERIFY(f->vrednost("SELECT COALESCE(Zakljucen, 0) FROM pdvobr").toInt() == 0);
        QCOMPARE(lock(), QStringLiteral("2025-03-01"));
        // The date in memory must stay as well, or the program would go on with a lock that the
        // database does not have.
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 3, 1));
    }
};

VRK_TEST_GUILESS_MAIN(TstKnjizenjeObracunaPdv)
#include "tst_knjizenjeobracunapdv.moc"
