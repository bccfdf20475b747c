// The label list on both databases: the gathering of each document kind,
// the values of the rows, two connections keeping their own lists, the
// recalculation of edited rows, marking and declaration texts, the label
// rows of a print, the barcode-font column and the choice of the report.
#include "testsupport/TestMain.h"
#include "EtiketeFixture.h"
#include "db/Vrednosti.h"
#include "master/labels/EtiketeSpisak.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <QtTest/QTest>

using namespace vrk;
namespace E = master::Etikete;

// Fills the label list SpisakEt1 in a test database and checks the rows, the edits made to them
// and the labels printed from them. The query text comes from UpitDokumenta, UpitPerioda or
// UpitArtikla; NapraviSpisak runs it with its parameters and fills the list of that connection. A
// recordset over the list is then edited, marked or given its font texts, and PripremiEtikete
// turns its marked rows into the label rows that the reports read. The fixture f is the only state
// the tests share: init makes it anew before a test and cleanup drops it, so a list built by one
// test is not there for the next.
class TstEtikete : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // Opens the list in Id order, which the tests rely on when they address rows by position. The
    // cursor is static, so a recordset shows the rows as they were when it was opened; to check
    // what was really stored, or to see a rebuilt list, call this again instead of reusing the old
    // one. Optimistic locking keeps the rows editable. A failed open gives nullptr.
    std::unique_ptr<ado::Recordset> spisak(ado::Connection& c)
    {
        auto rs = std::make_unique<ado::Recordset>();
        if (!rs->open(QStringLiteral("SELECT * FROM SpisakEt1 ORDER BY Id"), c, ado::CursorType::Static,
                      ado::LockType::Optimistic))
            return nullptr;
        return rs;
    }
    // Builds the list for one document: UpitDokumenta gives the query of the line table, and the
    // document number is its only parameter. The error text goes to the test log, so a failed
    // QVERIFY in a caller can be traced to the database message.
    bool napravi(const QString& tabela, int broj, bool* vp = nullptr)
    {
        bool v = false;
        QString greska;
        const bool ok = E::NapraviSpisak(f->con(), E::UpitDokumenta(tabela, &v), {broj}, {}, &greska);
        if (!ok)
            qWarning("%s", qPrintable(greska));
        // The wholesale flag is handed on even when the build failed, because it comes from the
        // choice of the query and not from the rows.
        if (vp)
            *vp = v;
        return ok;
    }
    // A null value and an empty text both come out as an empty string here. Where the difference
    // matters, the tests ask the value itself with isNull.
    static QString t(ado::Recordset& rs, const char* k) { return rs.value(QLatin1String(k)).toString(); }

private slots:
    // The rows are global data, so every test function runs once for each dialect row and init can
    // fetch the dialect before the test body starts.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            // The half-made fixture is dropped before the skip, since QSKIP returns from init at
            // once. The reset in cleanup does no harm on an empty pointer.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(test::napraviDokumenteZaEtikete(*f));
    }
    void cleanup() { f.reset(); }

    void maloprodajnaKalkulacija()
    {
        // Starts as the opposite of the expected answer, so the check below fails if the flag is
        // not written at all.
        bool vp = true;
        QVERIFY(napravi(QStringLiteral("KalkMP"), 10, &vp));
        QVERIFY(!vp);
        auto rs = spisak(f->con());
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 3);
        // RedBroj order, every row marked, the price in the retail format with "€".
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A1"));
        QCOMPARE(t(*rs, "Stampa"), QStringLiteral("D"));
        QCOMPARE(t(*rs, "Cena"), QStringLiteral("1,99€"));
        QCOMPARE(t(*rs, "aCena"), QStringLiteral("1,50€"));
        // The unit price is the price per 1000 grams. 3.98 is twice 1.99, the result for an item
        // of 500 grams: 1.99 * 1000 / 500. It follows Cena, not the item price in aCena, which
        // would give 3.00.
        QCOMPARE(rs->value(QStringLiteral("CenaJm")).toDouble(), 3.98);
        QCOMPARE(t(*rs, "CenaJmA"), QStringLiteral("3,98€"));
        QCOMPARE(t(*rs, "KategorijaNaziv"), QStringLiteral("Slatkiši"));
        QCOMPARE(t(*rs, "GrupaNaziv"), QStringLiteral("Prehrana"));
        QCOMPARE(t(*rs, "Proizvodjac"), QStringLiteral("Fabrika"));
        QCOMPARE(t(*rs, "ZemljaUvoza"), QStringLiteral("Italija"));
        QCOMPARE(t(*rs, "SKU"), QStringLiteral("SKU-1"));
        QCOMPARE(t(*rs, "Dokument"), QStringLiteral("K-10"));
        QCOMPARE(t(*rs, "NazivPopusta"), QStringLiteral("Popust za gotovinsko plaćanje"));
        QCOMPARE(rs->value(QStringLiteral("CenaBezPopusta")).toDouble(), 1.5);
        QVERIFY(rs->value(QStringLiteral("Popust")).isNull());
        // Building the list leaves the font text empty. Only KodirajBarkodove fills it, so code
        // that prints with the barcode font has to call that first.
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("BarkodKod"))));
        QCOMPARE(rs->value(QStringLiteral("Kolicina")).toInt(), 3);
        rs->moveNext();
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A2"));
        // 1.005 to two decimals, half to even.
        QCOMPARE(rs->value(QStringLiteral("CenaBezPopusta")).toDouble(), 1.0);
        QCOMPARE(t(*rs, "aCena"), QStringLiteral("1,00€"));
        // No weight: no unit price.
        QCOMPARE(rs->value(QStringLiteral("CenaJm")).toDouble(), 0.0);
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("CenaJmA"))));
        rs->moveNext();
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A3"));
    }

    // One row for each of the other document kinds: the line table, the number of a document in
    // the fixture, the expected wholesale flag and the two price texts of the first label. Costing
    // and count have different texts in Cena and aCena, so these two rows would also show the
    // columns being exchanged; invoice and levelling could not.
    void ostaleVrste_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("broj");
        QTest::addColumn<bool>("vp");
        QTest::addColumn<QStringList>("cene");   // Cena, aCena of the first row
        QTest::newRow("wholesale costing") << "Kalk" << 20 << true << QStringList{"10,00€", "12,10€"};
        QTest::newRow("invoice") << "Racun" << 30 << false << QStringList{"1,25€", "1,25€"};
        QTest::newRow("count") << "Popis" << 40 << false << QStringList{"2,34€", "2,35€"};
        QTest::newRow("wholesale levelling") << "Nivel" << 50 << true << QStringList{"1,40€", "1,40€"};
    }
    void ostaleVrste()
    {
        QFETCH(QString, tabela);
        QFETCH(int, broj);
        QFETCH(bool, vp);
        QFETCH(QStringList, cene);
        bool v = !vp;
        QVERIFY(napravi(tabela, broj, &v));
        QCOMPARE(v, vp);
        auto rs = spisak(f->con());
        // The null check has to come first, as spisak returns nullptr when the list cannot be
        // opened.
        QVERIFY(rs && rs->recordCount() > 0);
        QCOMPARE(t(*rs, "Cena"), cene[0]);
        QCOMPARE(t(*rs, "aCena"), cene[1]);
        if (tabela == QLatin1String("Kalk")) {
            rs->moveNext();
            QCOMPARE(t(*rs, "aCena"), QStringLiteral("5,50€"));
        }
    }

    // Values as long as their item and header columns allow keep their row
    // on both databases.
    void dugackeVrijednosti()
    {
        // The barcode has 18 digits: the 13 of an EAN-13, 5901234123457, followed by the add-on
        // 12345. SQLite does not enforce the declared length of a text column while PostgreSQL
        // refuses a value that is too long, so a list column narrower than its source would break
        // the build on PostgreSQL only.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena, SifraKodDobavljaca, Opis) "
                           "VALUES (4, 'ART-2024-0000000001', 'Dugi', '590123412345712345', 1, "
                           "'DOB-000000000000000000000001', '%1')").arg(QString(200, QLatin1Char('o'))),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Objekat) "
                           "VALUES (31, 'RAC-2024-02-000000000001', '2024-03-05', '02')"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (31, 1, 4, 1, 1)"),
        }));
        QVERIFY(napravi(QStringLiteral("Racun"), 31));
        auto rs = spisak(f->con());
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("ART-2024-0000000001"));
        QCOMPARE(t(*rs, "Dokument"), QStringLiteral("RAC-2024-02-000000000001"));
        QCOMPARE(t(*rs, "Opis").size(), 200);
        QVERIFY(E::KodirajBarkodove(*rs));
        // The code with its 5-digit add-on, stored whole.
        QCOMPARE(t(*rs, "BarkodKod"), QStringLiteral("u(9AB23E*LMNOPR( +=!$!@!&!, "));
    }

    void nepoznataVrstaIGreska()
    {
        // An unknown kind gives an empty query, and NapraviSpisak refuses an empty query with an
        // error text. A caller may therefore pass the result of UpitDokumenta straight on, as
        // napravi does, and test only the final result.
        QVERIFY(E::UpitDokumenta(QStringLiteral("Ponuda"), nullptr).isEmpty());
        QString greska;
        QVERIFY(!E::NapraviSpisak(f->con(), QString(), {}, {}, &greska));
        QVERIFY(!greska.isEmpty());
        QVERIFY(!E::NapraviSpisak(f->con(), QStringLiteral("SELECT * FROM NemaTakve"), {}, {}, &greska));
    }

    // Each connection has its own list: a build on one leaves the other's rows.
    void dvijeKonekcije()
    {
        QVERIFY(napravi(QStringLiteral("KalkMP"), 10));
        auto druga = std::make_unique<ado::Connection>();
        QVERIFY(druga->open(f->database->spec()));
        bool vp = false;
        // The same table name SpisakEt1 is filled through the second connection with the single
        // line of invoice 30. If both connections shared one table, the first list would now show
        // one row in place of its three.
        QVERIFY(E::NapraviSpisak(*druga, E::UpitDokumenta(QStringLiteral("Racun"), &vp), {30}, {}));
        auto prvi = spisak(f->con());
        auto drugi = spisak(*druga);
        QVERIFY(prvi && drugi);
        QCOMPARE(prvi->recordCount(), 3);
        QCOMPARE(drugi->recordCount(), 1);
        QCOMPARE(t(*drugi, "Dokument"), QStringLiteral("R-30"));
        // The recordset was opened on the second connection, so it goes first and the connection
        // after it. The last reading then shows that closing one connection leaves the list of the
        // other in place.
        drugi.reset();
        druga.reset();
        auto opet = spisak(f->con());
        QCOMPARE(opet->recordCount(), 3);
    }

    // Without the till archive: each item of the location's costings of the
    // period once, its price from its last line, the quantities summed.
    void periodIzDokumenata()
    {
        // Three more costings test the limits of the period. K-11 is of location 02 and inside the
        // dates, so its line counts. K-12 lies inside the dates but belongs to location 09, and
        // K-13 is of location 02 but dated one day after the end. Their lines have quantity 9 and
        // price 9, values that would stand out in the results.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat) VALUES (11, 'K-11', '2024-03-07', '02')"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) VALUES (11, 1, 1, 4, 1.5, 2.49)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat) VALUES (12, 'K-12', '2024-03-07', '09')"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) VALUES (12, 1, 2, 9, 1, 9)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat) VALUES (13, 'K-13', '2024-03-09', '02')"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) VALUES (13, 1, 2, 9, 1, 9)"),
        }));
        bool arhiva = true;
        const QString upit = E::UpitPerioda(f->con(), QStringLiteral("KalkMP"), &arhiva);
        QVERIFY(!arhiva);
        // The placeholders are filled by position and the query holds the group of location, first
        // day and last day twice, so all three values are passed two times in the same order. A
        // change to the query that adds or drops one of the groups has to change this list too.
        QVERIFY(E::NapraviSpisak(f->con(), upit, {QStringLiteral("02"), QStringLiteral("2024-03-05"),
                                                  QStringLiteral("2024-03-08"), QStringLiteral("02"),
                                                  QStringLiteral("2024-03-05"), QStringLiteral("2024-03-08")},
                                 {}));
        auto rs = spisak(f->con());
        QCOMPARE(rs->recordCount(), 3);
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A1"));
        // 3 pieces from K-10 and 4 from K-11 make 7. The price 2.49 is that of the later line in
        // K-11 and not the 1.99 of K-10. The second item keeps its 5, which shows that the 9
        // pieces of K-12 and K-13 were left out.
        QCOMPARE(rs->value(QStringLiteral("Kolicina")).toInt(), 7);
        QCOMPARE(t(*rs, "Cena"), QStringLiteral("2,49"));
        QCOMPARE(t(*rs, "aCena"), QStringLiteral("2,50€"));
        rs->moveNext();
        QCOMPARE(rs->value(QStringLiteral("Kolicina")).toInt(), 5);
    }

    // A period over invoices takes the lines' own price (their lines have no
    // rounded retail price); a line table outside the six gives no query.
    void periodRacunaINepoznataTabela()
    {
        // Set to true beforehand, so that the check proves UpitPerioda has written false when
        // there is no till archive.
        bool arhiva = true;
        const QString upit = E::UpitPerioda(f->con(), QStringLiteral("Racun"), &arhiva);
        QVERIFY(!arhiva);
        QVERIFY(E::NapraviSpisak(f->con(), upit, {QStringLiteral("02"), QStringLiteral("2024-03-05"),
                                                  QStringLiteral("2024-03-06"), QStringLiteral("02"),
                                                  QStringLiteral("2024-03-05"), QStringLiteral("2024-03-06")},
                                 {}));
        auto rs = spisak(f->con());
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A2"));
        QCOMPARE(t(*rs, "Cena"), QStringLiteral("1,25"));
        QCOMPARE(rs->value(QStringLiteral("Kolicina")).toInt(), 4);
        QCOMPARE(t(*rs, "Dokument"), QStringLiteral("R-30"));
        // A table name cannot be bound as a parameter and has to stand in the query text itself.
        // That is why the name is compared with the known line tables and any other text gives an
        // empty query. The flag pointer may be null in this case.
        QVERIFY(E::UpitPerioda(f->con(), QStringLiteral("Artikli; DROP TABLE Artikli"), nullptr).isEmpty());
    }

    // One item of the stock list, by its id or by its barcode: its own
    // price, one piece, the unit price from its weight.
    void jedanArtikal()
    {
        // The argument chooses the key of the query: true searches by the numeric id, false by the
        // barcode, and the parameter has to be of the matching type, a number here and a text
        // further down.
        QVERIFY(E::NapraviSpisak(f->con(), E::UpitArtikla(true), {1}, {}));
        auto rs = spisak(f->con());
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A1"));
        QCOMPARE(t(*rs, "Cena"), QStringLiteral("2,50€"));
        QCOMPARE(t(*rs, "aCena"), QStringLiteral("2,50€"));
        // The same 500 grams as in the costing test, now with the item's own price: 2.50 * 1000 /
        // 500 = 5.00.
        QCOMPARE(t(*rs, "CenaJmA"), QStringLiteral("5,00€"));
        QCOMPARE(t(*rs, "KategorijaNaziv"), QStringLiteral("Slatkiši"));
        QCOMPARE(rs->value(QStringLiteral("CenaBezPopusta")).toDouble(), 2.5);
        QCOMPARE(rs->value(QStringLiteral("Kolicina")).toInt(), 1);
        QCOMPARE(t(*rs, "Stampa"), QStringLiteral("D"));
        QVERIFY(E::NapraviSpisak(f->con(), E::UpitArtikla(false), {QStringLiteral("96385074")}, {}));
        rs = spisak(f->con());
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("A2"));
        QCOMPARE(t(*rs, "Cena"), QStringLiteral("1,20€"));
        // A barcode that no item has is not an error: the build succeeds and leaves an empty list.
        // The count of 0 also shows that each build replaces the rows of the one before, since the
        // list held one row until now.
        QVERIFY(E::NapraviSpisak(f->con(), E::UpitArtikla(false), {QStringLiteral("0000000000000")}, {}));
        QCOMPARE(spisak(f->con())->recordCount(), 0);
    }

    // With the till archive: its items with a log entry in the period.
    void periodIzArhive()
    {
        // The presence of the archive table is what switches UpitPerioda to its other query. The
        // tables are created here and not in the common fixture, because the other period tests
        // need them to be absent.
        QVERIFY(f->izvrsi({
            QStringLiteral("CREATE TABLE ArhivaZaPOS (ID INTEGER, Sifra INTEGER, bar_cod VARCHAR(20), "
                           "PLU_naziv VARCHAR(40), Cena NUMERIC(19,4))"),
            QStringLiteral("CREATE TABLE ArhivaZaPOSDnevnik (Sifra INTEGER, Datum TIMESTAMP)"),
            QStringLiteral("INSERT INTO ArhivaZaPOS VALUES (101, 1, '5901234123457', 'COKOLADA', 2.2)"),
            QStringLiteral("INSERT INTO ArhivaZaPOS VALUES (102, 2, '96385074', 'KEKS', 1.1)"),
            QStringLiteral("INSERT INTO ArhivaZaPOSDnevnik VALUES (2, '2024-03-05 18:30:00')"),
            QStringLiteral("INSERT INTO ArhivaZaPOSDnevnik VALUES (1, '2024-03-06 08:00:00')"),
        }));
        bool arhiva = false;
        const QString upit = E::UpitPerioda(f->con(), QStringLiteral("KalkMP"), &arhiva);
        QVERIFY(arhiva);
        // The archive query takes just the two dates, once each and without a location. The last
        // day counts from its midnight: the entry of 2024-03-06 at 08:00 is later than 2024-03-06
        // 00:00 and falls out, while the one of 2024-03-05 at 18:30 stays, so only one item is
        // left.
        QVERIFY(E::NapraviSpisak(f->con(), upit, {QStringLiteral("2024-03-05"), QStringLiteral("2024-03-06")}, {}));
        auto rs = spisak(f->con());
        QCOMPARE(rs->recordCount(), 1);
        // The item code is the ID column of the archive, 102, and not the Sifra 2 that links it to
        // the log. The archive rows have no document, quantity or item price, so those columns
        // stay blank or null, and Cena comes without the currency sign.
        QCOMPARE(t(*rs, "Artikal"), QStringLiteral("102"));
        QCOMPARE(t(*rs, "NazivArtikla"), QStringLiteral("KEKS"));
        QCOMPARE(t(*rs, "Cena"), QStringLiteral("1,10"));
        QCOMPARE(t(*rs, "Dokument"), QStringLiteral(" "));
        QVERIFY(rs->value(QStringLiteral("Kolicina")).isNull());
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("aCena"))));
    }

    void izmjenaReda()
    {
        QVERIFY(napravi(QStringLiteral("KalkMP"), 10));
        auto rs = spisak(f->con());
        // The recalculation works on the current row and reads the values just set, so it has to
        // run after setValue and before update, which stores the inputs and results together.
        // 20.00 less 10 percent is 18.00, both as a number and as the text for the label.
        rs->setValue(QStringLiteral("CenaBezPopusta"), 20.0);
        rs->setValue(QStringLiteral("Popust"), 10.0);
        E::PreracunajPopust(*rs);
        QVERIFY(rs->update());
        QCOMPARE(rs->value(QStringLiteral("CenaSaPopustom")).toDouble(), 18.0);
        QCOMPARE(t(*rs, "CenaSaPopustomA"), QStringLiteral("18,00€"));
        // 1.99 * 1000 / 250 = 7.96. The unit price still follows Cena and is not touched by the
        // discounted 18.00 set above, which would have given 72.00.
        rs->setValue(QStringLiteral("Grama"), 250);
        E::PreracunajGrama(*rs);
        QVERIFY(rs->update());
        QCOMPARE(rs->value(QStringLiteral("CenaJm")).toDouble(), 7.96);
        // A weight of zero cannot be divided by. It gives the unit price 0 and clears the text, so
        // the old 7,96€ does not stay on the label.
        rs->setValue(QStringLiteral("Grama"), 0);
        E::PreracunajGrama(*rs);
        QVERIFY(rs->update());
        QCOMPARE(rs->value(QStringLiteral("CenaJm")).toDouble(), 0.0);
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("CenaJmA"))));
        // Stored, as the next reading shows.
        auto opet = spisak(f->con());
        QCOMPARE(opet->value(QStringLiteral("CenaSaPopustom")).toDouble(), 18.0);
        QCOMPARE(opet->value(QStringLiteral("Grama")).toInt(), 0);
        // Reads a price text back into an amount: the point groups thousands, the comma starts the
        // decimals and the currency sign is ignored.
        QCOMPARE(E::IzTeksta(QStringLiteral("1.234,50€")), Money::fromDouble(1234.5));
    }

    void oznacavanjeITekstovi()
    {
        QVERIFY(napravi(QStringLiteral("KalkMP"), 10));
        auto rs = spisak(f->con());
        // Unmark all, mark the second only.
        QVERIFY(E::OznaciStavke(*rs, {}, 5));
        // bookmarkAt counts from 0, so this is the second row, whereas setAbsolutePosition further
        // down counts from 1. An empty list of bookmarks stands for all rows, and the last
        // argument says what to do with them: 5 unmarks, 0 marks and 7 deletes.
        const ado::Bookmark drugi = rs->bookmarkAt(1);
        QVERIFY2(E::OznaciStavke(*rs, {drugi}, 0), qPrintable(rs->lastError().description + f->con().lastErrorText()));
        auto o = spisak(f->con());
        QStringList oznake;
        for (o->moveFirst(); !o->eof(); o->moveNext())
            oznake << t(*o, "Stampa");
        QCOMPARE(oznake, (QStringList{"", "D", ""}));
        // A text fills empty cells only; an empty box leaves them null.
        QVERIFY(E::UpisiTekst(*rs, {}, QStringLiteral("Opis"), QStringLiteral("Čuvati na hladnom")));
        o = spisak(f->con());
        QCOMPARE(t(*o, "Opis"), QStringLiteral("Čuvati na hladnom"));
        o->moveNext();
        QCOMPARE(t(*o, "Opis"), QStringLiteral("čuvati na suvom"));
        QVERIFY(E::UpisiTekst(*rs, {rs->bookmarkAt(2)}, QStringLiteral("Proizvodjac"), QString()));
        o = spisak(f->con());
        o->setAbsolutePosition(3);
        QVERIFY(o->value(QStringLiteral("Proizvodjac")).isNull());
        // Deleting the selection, then everything.
        QVERIFY(E::OznaciStavke(*rs, {rs->bookmarkAt(0)}, 7));
        // The bookmark limits the deletion to one row, 3 - 1 = 2. The same call with no bookmarks
        // then empties the whole list.
        QCOMPARE(spisak(f->con())->recordCount(), 2);
        QVERIFY(E::OznaciStavke(*rs, {}, 7));
        QCOMPARE(spisak(f->con())->recordCount(), 0);
    }

    void redoviEtiketa()
    {
        QVERIFY(napravi(QStringLiteral("KalkMP"), 10));
        auto rs = spisak(f->con());
        rs->setAbsolutePosition(2);
        // A lower-case mark has to count like "D". If it did not, the first count below would be 2
        // and the count by quantity 3.
        rs->setValue(QStringLiteral("Stampa"), QStringLiteral("d"));
        QVERIFY(rs->update());
        QVERIFY(E::KodirajBarkodove(*rs));
        // One a marked row; by quantity: 3 + 5 + none for 0.
        auto jedan = E::PripremiEtikete(*rs, false, false);
        QCOMPARE(jedan->recordCount(), 3);
        QCOMPARE(jedan->fieldCount(), 18);
        QCOMPARE(t(*jedan, "Barkod"), QStringLiteral("5901234123457"));
        // The second argument repeats a row by its quantity, the third puts the font text from
        // BarkodKod into the Barkod column in place of the plain digits. The labels of a row stand
        // together, so 1 to 3 belong to the first item and number 4 is the first of the five for
        // the second.
        auto komadi = E::PripremiEtikete(*rs, true, true);
        QCOMPARE(komadi->recordCount(), 8);
        QCOMPARE(t(*komadi, "Barkod"), QStringLiteral("u(9AB23E*LMNOPR( "));
        komadi->setAbsolutePosition(4);
        QCOMPARE(t(*komadi, "Barkod"), QStringLiteral("(9638*PKRO( "));
        // "1234-567" cannot be an EAN-8: its font text stays empty.
        int odbijenih = 0;
        // A barcode that cannot be encoded is counted but does not make the call fail, so one bad
        // code does not stop the labels of the other rows.
        QVERIFY2(E::KodirajBarkodove(*rs, &odbijenih), qPrintable(rs->lastError().description + f->con().lastErrorText()));
        QCOMPARE(odbijenih, 1);
        rs->setAbsolutePosition(3);
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("BarkodKod"))));
        QVERIFY(E::OznaciStavke(*rs, {}, 5));
        // With nothing marked the result is still a recordset, with no rows in it, so a caller
        // checks the count and not the pointer.
        QCOMPARE(E::PripremiEtikete(*rs, false, false)->recordCount(), 0);
    }

    void izborIzvestaja()
    {
        if (f->postgres())
            QSKIP("settings only");
        const E::Izvestaji iz = E::UcitajIzvestaje(false);
        struct Slucaj
        {
            int dugme;
            bool vp;
            int velicina;
            bool prvi;
            const char* izvestaj;
        };
        // Button, wholesale flag, size, first-choice flag and the expected report. For button 2 a
        // wholesale list gets its own report, and otherwise size and flag decide together: size 3
        // gives "Etikete Kalkulacija" with the flag set and "Etikete Kalkulacija3" without it. For
        // button 8, size 0 falls back to the same report as size 3.
        const Slucaj slucajevi[] = {
            {1, false, 0, true, "Etikete Deklaracije Kalkulacija"},
            {1, true, 0, true, "Etikete Deklaracije KalkulacijaVP"},
            {2, true, 0, false, "Etikete KalkulacijaVP"},
            {2, false, 3, true, "Etikete Kalkulacija"},
            {2, false, 0, true, "Etikete Kalkulacija3x8"},
            {2, false, 3, false, "Etikete Kalkulacija3"},
            {3, false, 0, true, "Barkod"},
            {3, true, 2, false, "Barkod Mali"},
            {8, false, 1, true, "Etikete Deklaracije sa Barkodom2x2"},
            {8, false, 2, true, "Etikete Deklaracije sa Barkodom2x4"},
            {8, false, 3, true, "Etikete Deklaracije sa Barkodom"},
            {8, false, 0, true, "Etikete Deklaracije sa Barkodom"},
        };
        for (const Slucaj& s : slucajevi)
            QCOMPARE(E::IzvestajZa(iz, s.dugme, s.vp, s.velicina, s.prvi), QString::fromUtf8(s.izvestaj));
        // The defaults were written back; a name of the user's own is kept.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Etikete"), QStringLiteral("EtiketeKalkulacija")),
                 QStringLiteral("Etikete Kalkulacija"));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Etikete"), QStringLiteral("EtiketeKalkulacija"),
                              QStringLiteral("Moje cijene"));
        QCOMPARE(E::UcitajIzvestaje(true).kalkulacija, QStringLiteral("Moje cijene"));
        QCOMPARE(E::UcitajIzvestaje(true).deklaracijaVp, QStringLiteral("Etikete Deklaracije KalkulacijaVP"));
        // Both the comma and the point are accepted as decimal sign. The -1 stands in for a
        // missing result, so a text that was not understood fails the comparison; a text that is
        // no number gives no value at all.
        QCOMPARE(E::Margina(QStringLiteral("1,7")).value_or(-1), 1.7);
        QCOMPARE(E::Margina(QStringLiteral("0.4")).value_or(-1), 0.4);
        QVERIFY(!E::Margina(QStringLiteral("pola")));
    }

    // Every label report loads and prints the label rows; the barcodes of
    // "Barkod" printed to PDF read back with a barcode reader.
    void izvestajiEtiketa()
    {
        if (f->postgres())
            QSKIP("the reports read the rows handed over, the same on both databases");
        QVERIFY(napravi(QStringLiteral("KalkMP"), 10));
        auto rs = spisak(f->con());
        // The third row has the code that no barcode can be made from. It is unmarked, so the two
        // labels left both carry a barcode that the reader can find.
        rs->setAbsolutePosition(3);
        rs->setValue(QStringLiteral("Stampa"), QStringLiteral(""));
        QVERIFY(rs->update());
        QVERIFY(E::KodirajBarkodove(*rs));
        auto etikete = E::PripremiEtikete(*rs, false, true);
        QCOMPARE(etikete->recordCount(), 2);
        const QString fajl = QStringLiteral(VRK_REPORT_DEFINITIONS "/Etiketen.xml");
        const E::Izvestaji iz = E::UcitajIzvestaje(true);
        QStringList imena{iz.deklaracija, iz.deklaracijaVp, QStringLiteral("Etikete Deklaracije KalkulacijaVP"),
                          iz.kalkulacijaVp, iz.kalkulacija, iz.kalkulacija3, iz.kalkulacija3x8, iz.saBarkodom,
                          iz.saBarkodom2x2, iz.saBarkodom2x4, QStringLiteral("Barkod"), QStringLiteral("Barkod Mali")};
        for (const QString& ime : imena) {
            reports::ReportError greska;
            auto r = reports::DefinitionLoader::load(fajl, ime, &greska);
            QVERIFY2(r, qPrintable(ime + QStringLiteral(": ") + greska.message()));
            r->setConnection(&f->con());
            // The reports get a plain pointer and etikete stays the owner, so it has to live until
            // the last report has rendered. The same rows serve all the reports in turn.
            r->setRecordset(etikete.get());
            reports::Document doc;
            QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(ime));
            QCOMPARE(doc.pageCount(), 1);
        }
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // Only the reading back needs these programs. The loop above has by then loaded and
        // rendered all the reports, so its checks are made on a machine without them as well.
        if (zbarimg.isEmpty() || pdftoppm.isEmpty())
            QSKIP("zbar-tools or poppler-utils are not installed");
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(fajl, QStringLiteral("Barkod"), &greska);
        r->setConnection(&f->con());
        r->setRecordset(etikete.get());
        reports::Document doc;
        QVERIFY(r->render(doc) == reports::RenderStatus::Done);
        const QString pdf = f->database->folder() + QStringLiteral("/Barkod.pdf");
        QString zasto;
        QVERIFY2(reports::writePdf(doc, pdf, &zasto), qPrintable(zasto));
        QProcess p;
        // With -singlefile the image is named strana.png without a page number, the name that the
        // reader is given next.
        p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           pdf, f->database->folder() + QStringLiteral("/strana")});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        p.start(zbarimg, {QStringLiteral("-q"), f->database->folder() + QStringLiteral("/strana.png")});
        QVERIFY(p.waitForFinished(60000));
        QStringList procitano = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The reader reports codes in the order it finds them, which need not be the order on the
        // page. After sorting as text, "EAN-13" comes before "EAN-8", because 1 sorts before 8.
        procitano.sort();
        QCOMPARE(procitano, (QStringList{QStringLiteral("EAN-13:5901234123457"), QStringLiteral("EAN-8:96385074")}));
    }
};

VRK_TEST_MAIN(TstEtikete)
#include "tst_etikete.moc"
