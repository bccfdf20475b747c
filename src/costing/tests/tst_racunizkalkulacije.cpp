// An invoice made from costings on both databases: the line table of one
// costing or summed over a selection, a new document with its counters in
// one transaction, an extension merged by item, and the refusals.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "costing/engine/RacunIzKalkulacije.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::costing;

// Each test starts from the three costings that priprema() writes and builds its invoice lines
// from them, mostly through jedna(). Two things are watched throughout: the invoice tables, read
// as text by red(), and the counters, read by brojaci(). A refusal or a failure must leave both as
// they were.
class TstRacunIzKalkulacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // The statements run in list order, so the old invoice tables are dropped before the
    // template's ones are created. With prefix F, length 4 and counter 0 the first number is
    // "F001": the prefix counts towards the length. Item 4 is given tariff X9, which has no row in
    // Tarife, for the test that refuses it.
    bool priprema()
    {
        // The invoice tables as the template declares them.
        QStringList sql = {QStringLiteral("DROP TABLE Racun"), QStringLiteral("DROP TABLE Racun0")};
        for (const db::TableDef& t : db::templates::invoiceTables())
            if (t.name() == QLatin1String("Racun0") || t.name() == QLatin1String("Racun"))
                sql << t.createStatements(f->con().dialect());
        sql << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                              "VALUES ('P1', 'Opsta', 21, 21, 0)")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                              "VALUES (4, '4', 'Bez tarife', 0, 'X9', 0, 0, 0)")
            << QStringLiteral("UPDATE VrstePromena SET Prefiks = 'F', Duzina = 4, Broj = 0 WHERE Promena = 225");
        if (!f->izvrsi(sql))
            return false;
        // Costing 1 at shop "02", costing 2 at "12" and costing 3 at "21",
        // of another day.
        return kalk(1, QStringLiteral("K-1"), QStringLiteral("02"), QDate(2024, 4, 2),
                    {{1, 10, 8, 5, 5}, {2, 4, 2, 1.5, 1}})
               && kalk(2, QStringLiteral("K-2"), QStringLiteral("12"), QDate(2024, 4, 2), {{1, 5, 10, 7, 5}})
               && kalk(3, QStringLiteral("K-3"), QStringLiteral("21"), QDate(2024, 4, 3), {{2, 1, 3, 1, 1}});
    }
    // The order of the fields is the order in the braces of priprema(): {1, 10, 8, 5, 5} is 10
    // pieces of item 1 at price 8, purchase price 5 and supplier price 5.
    struct L
    {
        int sifra;
        double kolicina, cena, nabCena, fakCena;
    };
    // Writes one retail costing, header first, with its lines numbered from 1. A failure prints
    // the database's error and gives false, which priprema() passes on until init() stops the
    // test.
    bool kalk(int broj, const QString& dokument, const QString& objekat, const QDate& datum, const QList<L>& stavke)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                             "Iznos, Knjizeno) VALUES (?, 107, ?, ?, ?, '000001', 0, 0)"),
                              {broj, dokument, datum, objekat})) {
            qWarning("%s", qPrintable(f->con().lastErrorText()));
            return false;
        }
        int rb = 0;
        for (const L& l : stavke)
            if (!f->con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, "
                                                 "FakCena, NabCena, Cena) VALUES (?, ?, ?, 'P1', 21, ?, ?, ?, ?)"),
                                  {broj, ++rb, l.sifra, l.kolicina, l.fakCena, l.nabCena, l.cena})) {
                qWarning("%s", qPrintable(f->con().lastErrorText()));
                return false;
            }
        return true;
    }
    // Gives rows as text, with bars between columns and semicolons between rows. A failed query
    // gives "?", which matches none of the expected texts.
    QString red(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, params))
            return QStringLiteral("?");
        QStringList redovi;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant x = q.value(i);
                // Null is tested first, since its text is empty and would look like an empty
                // string in the result.
                if (x.isNull())
                    v << QStringLiteral("null");
                else if (x.typeId() == QMetaType::Double || x.typeId() == QMetaType::Float
                         || (x.toString().contains(u'.') && x.toString().toDouble() != 0))
                    v << QString::number(x.toDouble());
                else
                    v << x.toString();
            }
            redovi << v.join(u'|');
        }
        return redovi.join(u';');
    }
    // The proposals of the two counters an invoice moves.
    QString brojaci()
    {
        qint32 n = 0;
        const qint32 interni = MojModul::DajBrojacTabele(QStringLiteral("Racun0"), f->con(), false, n);
        bool upis = false;
        qint32 m = 0;
        return QString::number(interni) + u'/'
               + MojModul::DajBrojDokumenta(225, QString(), f->con(), upis, m, QString(), false);
    }
    // The lines of costing 1 and, as a summed selection may give, item 1
    // once more at another purchase price.
    StavkeRacuna jedna()
    {
        StavkeRacuna s;
        if (!StavkeKalkulacije(f->con(), QStringLiteral("KalkMP"), 1, s))
            return {};
        StavkaRacuna jos;
        jos.sifra = 1;
        jos.kolicina = 3;
        jos.cena = Money::fromInt(8);
        jos.nabCena = Money::fromInt(6);
        s << jos;
        // Called after the extra line is added, so that this line gets its name, tariff and rate
        // too.
        if (!DopuniArtikle(f->con(), s))
            s.clear();
        return s;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        // A skip is allowed only for the PostgreSQL row when no server is configured. In other
        // cases a fixture that can't be prepared is a failure, so a broken setup doesn't pass
        // unnoticed.
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(priprema());
    }
    void cleanup()
    {
        // The fixture collects the program's messages instead of showing them; after a failure
        // they are printed, as they often hold the reason.
        if (QTest::currentTestFailed() && f)
            qWarning("%s", qPrintable(f->messages.texts().join(u'\n')));
        // Has to come before the reset, while the fixture and its connection still exist.
        master::oslobodiCArtikal();
        f.reset();
    }

    // Takes one number through the three outcomes: created, extended after Yes, and left alone
    // after No. Each step starts from the rows the one before it left.
    void newDocumentThenExtension()
    {
        const StavkeRacuna s = jedna();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].naziv, QStringLiteral("Artikal 1"));
        QCOMPARE(s[0].tarifa, QStringLiteral("P1"));
        QCOMPARE(s[0].stopa.toDouble(), 21.0);
        const QString pre = brojaci();

        QCOMPARE(KreirajRacun(f->con(), s, QStringLiteral("F-1"), 225, QStringLiteral("0001"), QStringLiteral("02"),
                              QDate(2024, 4, 2)),
                 IshodRacuna::Kreiran);
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun br. F-1 kreiran."));
        QCOMPARE(red(QStringLiteral("SELECT Promena, Partner, Objekat, SaPorezom, TipkPDV, TipuPDV, Putnik FROM Racun0 "
                                    "WHERE Dokument = 'F-1'")),
                 QStringLiteral("225|0001|02|1|1|1|00"));
        // The day given is stored both as the date and as the due date.
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM Racun0"))), QDate(2024, 4, 2));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Valuta FROM Racun0"))), QDate(2024, 4, 2));
        // Two lines of one item stay two.
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, Iznos, Tarifa, Stopa, Porez, NabCena "
                                    "FROM Racun ORDER BY RedBroj")),
                 QStringLiteral("1|1|10|8|80|P1|21|1|5;2|2|4|2|8|P1|21|1|1.5;3|1|3|8|24|P1|21|1|6"));
        const QString posle = brojaci();
        // A new invoice moves both counters by one. The internal number is compared with its
        // earlier value, the document number with a fixed text.
        QCOMPARE(posle.section(u'/', 0, 0).toInt(), pre.section(u'/', 0, 0).toInt() + 1);
        QCOMPARE(posle.section(u'/', 1), QStringLiteral("F002"));
        QCOMPARE(pre.section(u'/', 1), QStringLiteral("F001"));

        // Again, with Yes: the first line of each item takes the quantity.
        f->messages.answer(MsgYes);
        QCOMPARE(KreirajRacun(f->con(), s, QStringLiteral("F-1"), 225, QStringLiteral("0001"), QStringLiteral("02"),
                              QDate(2024, 4, 2)),
                 IshodRacuna::Dopisan);
        const auto& shown = f->messages.shown();
        // The question is the last message but one, as the confirmation comes after it.
        QCOMPARE(shown[shown.size() - 2].text,
                 QStringLiteral("Račun br.F-1 postoji. Da li želite da dopišete u njega stavke iz tabele"));
        QCOMPARE(shown[shown.size() - 2].title, QStringLiteral("Kreiranje računa"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun br. F-1 kreiran."));
        // Both lines of item 1 go into its first row: 10 + 10 + 3 = 23, and 23 x 8 = 184. Item 2
        // becomes 4 + 4 = 8 at 2, which is 16. Row 3 has the same item as row 1 and keeps its 3.
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Iznos FROM Racun ORDER BY RedBroj")),
                 QStringLiteral("1|1|23|184;2|2|8|16;3|1|3|24"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 1);
        // An extension uses an existing document, so neither counter may move.
        QCOMPARE(brojaci(), posle);

        // No: nothing written.
        const QStringList snimak = f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")});
        f->messages.answer(MsgNo);
        QCOMPARE(KreirajRacun(f->con(), s, QStringLiteral("F-1"), 225, QString(), QString(), QDate(2024, 4, 2)),
                 IshodRacuna::Odustao);
        QCOMPARE(f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")}), snimak);
    }

    // The invoice is found by its number alone: the call passes type 225, yet the existing
    // document of type 226 is extended.
    void extensionAddsNewItemsOnceAndNumbersFromOne()
    {
        // A document of another type and location, without lines.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Objekat) "
                                          "VALUES (7, 'X-1', 226, '05')")}));
        StavkeRacuna s = jedna();
        f->messages.answer(MsgYes);
        QCOMPARE(KreirajRacun(f->con(), s, QStringLiteral("X-1"), 225, QString(), QString(), QDate(2024, 4, 2)),
                 IshodRacuna::Dopisan);
        // The list has item 1 twice, 10 and 3, and the document had no lines. The first one is
        // inserted and the second added to it: 13 x 8 = 104. In a new document the same two would
        // stay separate lines.
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Iznos FROM Racun WHERE Broj = 7 ORDER BY RedBroj")),
                 QStringLiteral("1|1|13|104;2|2|4|8"));
    }

    // The number typed in has nothing to do with the proposed F001, but the document counter still
    // moves on by one, to F002.
    void typedNumberMovesTheCounterOnce()
    {
        const QString pre = brojaci();
        QCOMPARE(KreirajRacun(f->con(), jedna(), QStringLiteral("MOJ-7"), 225, QStringLiteral("0001"),
                              QStringLiteral("02"), QDate(2024, 4, 2)),
                 IshodRacuna::Kreiran);
        QCOMPARE(pre.section(u'/', 1), QStringLiteral("F001"));
        QCOMPARE(brojaci().section(u'/', 1), QStringLiteral("F002"));
    }

    // The trigger refuses the second line, when the header and the first line are already written.
    // All of it, with both counters, must be gone afterwards.
    void failureLeavesNothing()
    {
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.RedBroj = 2 THEN RAISE EXCEPTION 'odbijeno'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Racun FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Racun WHEN NEW.RedBroj = 2 "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        const QString pre = brojaci();
        QCOMPARE(KreirajRacun(f->con(), jedna(), QStringLiteral("F-1"), 225, QStringLiteral("0001"),
                              QStringLiteral("02"), QDate(2024, 4, 2)),
                 IshodRacuna::Greska);
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Greška u kreiranju računa ")),
                 qPrintable(f->messages.last().text));
        // The database's own text has to reach the user within the message, not just the general
        // sentence.
        QVERIFY(f->messages.last().text.contains(QStringLiteral("odbijeno")));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 0);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun")).toInt(), 0);
        QCOMPARE(brojaci(), pre);
    }

    void itemWithoutTariffRowRefusesTheDocument()
    {
        // Two different gaps: item 4 exists but its tariff has no row, while 99 isn't an item at
        // all.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena) "
                                          "VALUES (1, 3, 4, 1, 1, 1)"),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena) "
                                          "VALUES (1, 4, 99, 1, 1, 1)")}));
        StavkeRacuna s = jedna();
        // Two lines from priprema(), the two added here and the extra one from jedna(). Index 2 is
        // therefore item 4 and index 3 is item 99.
        QCOMPARE(s.size(), 5);
        // An item that is not found keeps an empty name and tariff and 21.
        QCOMPARE(s[3].naziv, QString());
        QCOMPARE(s[3].tarifa, QString());
        QCOMPARE(s[3].stopa.toDouble(), 21.0);
        // A null rate marks an item whose tariff was not found. It differs from the 21 that an
        // unknown item gets, and the refusal below names item 4 and not 99.
        QVERIFY(s[2].stopa.isNull());
        const QString pre = brojaci();
        QCOMPARE(KreirajRacun(f->con(), s, QStringLiteral("F-1"), 225, QString(), QString(), QDate(2024, 4, 2)),
                 IshodRacuna::Greska);
        QCOMPARE(f->messages.last().text, QStringLiteral("Artikal 4 nema ispravnu tarifu, račun nije kreiran."));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 0);
        QCOMPARE(brojaci(), pre);
    }

    void summedSelection_data()
    {
        // The four fields are the date, the location, and the first and last document number; an
        // empty one sets no condition. The expected text gives item, quantity, price and purchase
        // price.
        QTest::addColumn<QStringList>("polja");
        QTest::addColumn<QString>("stavke");
        // Item 1 of costings 1 and 2 at supplier price 5: 10 x 8 and 5 x 10
        // weigh to 8.6667 (purchase 5.6667 from 50 and 35).
        QTest::newRow("location 0") << QStringList{QString(), QStringLiteral("0"), QString(), QString()}
                                    << QStringLiteral("1|10|8|5;2|4|2|1.5");
        // The location is matched from its beginning: "1" takes "12" and not "21", though both
        // contain it.
        QTest::newRow("prefix 1") << QStringList{QString(), QStringLiteral("1"), QString(), QString()}
                                  << QStringLiteral("1|5|10|7");
        QTest::newRow("date") << QStringList{QStringLiteral("02.04.2024"), QString(), QString(), QString()}
                              << QStringLiteral("1|15|8.6667|5.6667;2|4|2|1.5");
        // Both ends of the range count: K-2 gives item 1 and K-3 gives item 2.
        QTest::newRow("range") << QStringList{QString(), QString(), QStringLiteral("K-2"), QStringLiteral("K-3")}
                               << QStringLiteral("1|5|10|7;2|1|3|1");
        // A first number without a last one means that one document, not an open range.
        QTest::newRow("one number") << QStringList{QString(), QString(), QStringLiteral("K-3"), QString()}
                                    << QStringLiteral("2|1|3|1");
        // An impossible date still counts as a condition. The selection isn't empty, the query
        // succeeds, and it finds no lines.
        QTest::newRow("no date") << QStringList{QStringLiteral("32.13.2024"), QString(), QString(), QString()}
                                 << QString();
    }
    void summedSelection()
    {
        QFETCH(QStringList, polja);
        QFETCH(QString, stavke);
        const UslovKalkulacija u = UslovZbirnihKalkulacija(polja[0], polja[1], polja[2], polja[3]);
        QVERIFY(!u.prazan());
        StavkeRacuna s;
        QVERIFY(ZbirneStavke(f->con(), QStringLiteral("KalkMP"), u, s));
        QStringList v;
        // The prices show four decimals because the amounts hold four: 130 / 15 is kept as 8.6667,
        // where a plain double would print here as 8.66667.
        for (const StavkaRacuna& x : s)
            v << QStringLiteral("%1|%2|%3|%4")
                     .arg(x.sifra)
                     .arg(x.kolicina)
                     .arg(x.cena.toDouble())
                     .arg(x.nabCena.toDouble());
        QCOMPARE(v.join(u';'), stavke);
    }

    void emptyConditions()
    {
        // A last number without a first one is no condition, so it counts as empty, the same as
        // four empty fields.
        QVERIFY(UslovZbirnihKalkulacija(QString(), QString(), QString(), QStringLiteral("K-9")).prazan());
        QVERIFY(UslovZbirnihKalkulacija(QString(), QString(), QString(), QString()).prazan());
    }
};

VRK_TEST_MAIN(TstRacunIzKalkulacije)
#include "tst_racunizkalkulacije.moc"
