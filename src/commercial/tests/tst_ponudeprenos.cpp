// The offer's and supplier order's engines on both databases: the
// minimum-stock proposal over the goods ledger, picked rows written as
// lines under one transaction, the two print queries, and the sheet read
// back cell by cell.
#include "testsupport/TestMain.h"
#include "testsupport/XlsxIzgled.h"
#include "commercial/tests/PorudzbeFixture.h"
#include "ledger/tests/BazePoDijalektu.h"

#include "commercial/offers/OblikPonude.h"
#include "commercial/offers/PonudaExcel.h"
#include "commercial/offers/PredlogPorudzbe.h"
#include "commercial/offers/PrenosStavki.h"
#include "commercial/offers/StampaPonude.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>


using namespace vrk;
using namespace vrk::commercial::ponude;

// Calls the offer and order engines directly, without forms, and compares their results as short
// strings. The book for each database is made once and kept, so init empties the tables the cases
// write and every case inserts its own rows through the helpers below. f only points into
// m_knjige, which owns the books. Sheets, templates and PDFs are written to disk and, apart from
// the PDF, read back, so the checks cover the stored file and not just the objects in memory.
class TstPonudePrenos : public QObject
{
    Q_OBJECT
    // One book per database, kept for the whole class.
    test::BazePoDijalektu<test::PorudzbeFixture> m_knjige{[](test::PorudzbeFixture& k) { return k.pripremiKnjige(); }};
    test::PorudzbeFixture* f = nullptr;
    QTemporaryDir m_dir;

    // Writes one delivery, a head and its lines numbered from 1, and stops at the first refused
    // statement. The location is fixed at '01' whatever location the proposal is later asked for:
    // the lists for '03' are built from these deliveries as well, so the delivery's own location
    // does not narrow them.
    bool robno(int protokol, int promena, const QString& partner, const QList<int>& sifre)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Partner, Objekat, Datum) VALUES (?, ?, "
                                             "?, '01', ?)"),
                              {protokol, promena, partner, QDate(2024, 3, 1)}))
            return false;
        int red = 0;
        for (int s : sifre)
            if (!f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (?, "
                                                 "?, '01', ?)"),
                                  {protokol, ++red, s}))
                return false;
        return true;
    }
    // The price goes through Money::parse so that values such as 12.345 arrive as exact decimals;
    // the text has to parse, since the result is dereferenced unchecked. Leaving out min stores 0,
    // while passing an invalid QVariant stores NULL, a difference the minimum check depends on.
    bool stanje(const QString& objekat, int sifra, const char* zalihe, const char* cena, const QVariant& min = 0)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, MinZalihe) VALUES (?, ?, "
                                               "?, ?, ?)"),
                                {objekat, sifra, QString::fromLatin1(zalihe).toDouble(),
                                 QVariant::fromValue(*Money::parse(QLatin1String(cena))),
                                 min.isValid() ? QVariant::fromValue(Money::fromDouble(min.toDouble()))
                                               : QVariant(QMetaType::fromType<double>())});
    }
    // The proposal's rows as "Sifra Stanje Cena MinZalihe".
    QStringList predlog(const QString& objekat, bool minimum)
    {
        std::unique_ptr<ado::Recordset> r = UcitajArtikle(f->con(), QStringLiteral("0002"), objekat, minimum);
        if (!r) {
            qWarning("%s", qPrintable(f->con().lastErrorText()));
            return {QStringLiteral("<greska>")};
        }
        std::unique_ptr<ado::Recordset> l = NapraviListu(r.get());
        QStringList out;
        for (qint64 i = 0; i < l->recordCount(); ++i) {
            const auto v = [&](const char* ime) { return l->valueAt(i, l->fields().indexOf(QLatin1String(ime))); };
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(MojModul::NzCeo(v("Sifra")))
                       .arg(MojModul::NzBroj(v("Stanje")))
                       .arg(MojModul::NzIznos(v("Cena")).toString(2))
                       .arg(MojModul::NzBroj(v("MinZalihe")));
        }
        return out;
    }
    // Gives each line as "RedBroj:Sifra:Paketa:Kolicina" in line order, for example "5:14:0:3.50",
    // with a NULL package count read as 0. The table name is put into the text because SQL
    // parameters can only stand for values.
    QStringList linije(const char* tabela, int broj)
    {
        ado::Recordset rs;
        QStringList out;
        if (!rs.open(QStringLiteral("SELECT RedBroj, Sifra, Paketa, Kolicina FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                         .arg(QLatin1String(tabela)),
                     f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj}))
            return {QStringLiteral("<greska>")};
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(rs.value(0).toInt())
                       .arg(rs.value(1).toInt())
                       .arg(MojModul::NzCeo(rs.value(2)))
                       .arg(MojModul::NzIznos(rs.value(3)).toString(2));
        return out;
    }
    // The customer's name and address carry trailing blanks on purpose: offerSheet expects them
    // trimmed in the drawn head, while templateAndSavedFile expects the name in the named cell
    // with its blanks. The document number is built from broj, so 9 becomes PO-9.
    bool zaglavlje(const char* tabela, int broj)
    {
        return f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Partner, Objekat, Datum, Naslov, Firma, "
                                               "Adresa, Opis) VALUES (?, ?, '0001', '01', ?, 'Ponuda robe', 'Kupac  ', "
                                               "'Ulica 5  ', ?)")
                                    .arg(QLatin1String(tabela)),
                                {broj, QStringLiteral("PO-%1").arg(broj), QDate(2024, 3, 1), QStringLiteral("Uslovi")});
    }
    // Quantity, price and amount are given as text and parsed as Money, so no binary rounding gets
    // into the stored value. An argument left out is stored as NULL, not as 0; printData needs
    // such a line with neither discount nor amount.
    bool linija(const char* tabela, int broj, int red, int sifra, const QVariant& kol, const QVariant& cena,
                const QVariant& rabat = QVariant(), const QVariant& iznos = QVariant())
    {
        // An invalid QVariant becomes a null that still has the type double, so the driver knows
        // what kind of parameter it binds.
        auto m = [](const QVariant& v) {
            return v.isValid() ? QVariant::fromValue(*Money::parse(v.toString())) : QVariant(QMetaType::fromType<double>());
        };
        return f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(tabela)),
                                {broj, red, sifra, m(kol), m(cena),
                                 rabat.isValid() ? QVariant(rabat.toDouble()) : QVariant(QMetaType::fromType<double>()),
                                 m(iznos)});
    }
    // The document's sheet written and read back.
    bool list(Dokument d, int broj, izvoz::XlsxSadrzaj& s, test::Izgled* iz = nullptr)
    {
        const OblikPonude& o = oblik(d);
        ado::Recordset z, l;
        if (!z.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(o.zaglavlja), f->con(), ado::CursorType::Static,
                    ado::LockType::ReadOnly, {broj})
            || !l.open(upitStavki(d, broj), f->con(), ado::CursorType::Static, ado::LockType::ReadOnly))
            return false;
        izvoz::XlsxRadniList lst;
        ponudaNaList(lst, d, z, &l, predlozakDokumenta(d), QStringLiteral("test"));
        // The same file is written again by every call, so s and iz describe only the latest
        // sheet.
        const QString put = m_dir.filePath(QStringLiteral("izlaz.xlsx"));
        QString greska;
        if (!lst.zapisi(put, &greska) || !izvoz::procitajXlsx(put, &s, &greska)) {
            qWarning("%s", qPrintable(greska));
            return false;
        }
        if (iz)
            *iz = test::izgled(put);
        return true;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanupTestCase()
    {
        // The program folder still names this object's temporary directory, which is deleted
        // together with the object, so the setting must not outlast the class.
        db::runState().ProgramFolder.clear();
        // Cleared before the books are released, because f points at one of them and does not own
        // it.
        f = nullptr;
        m_knjige.oslobodi();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Each case clears what the cases write.
        f = m_knjige.za(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set (or the book could not be made), PostgreSQL case skipped");
        // Lines are deleted before their heads. The articles themselves are kept from case to
        // case, so the minimum and the barcode that some cases set on them are put back to NULL
        // here.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke"), QStringLiteral("DELETE FROM Robno"),
                           QStringLiteral("DELETE FROM Stanje"), QStringLiteral("DELETE FROM Ponuda"),
                           QStringLiteral("DELETE FROM Ponuda0"), QStringLiteral("DELETE FROM Porudzba"),
                           QStringLiteral("DELETE FROM Porudzba0"), QStringLiteral("DELETE FROM Objekat"),
                           QStringLiteral("UPDATE Artikli SET MinZalihe = NULL, Barkod = NULL")}));
        db::runState().ProgramFolder = m_dir.path();
        // Gives the two-digit year expected in the sheets, where 1 March 2024 is "01.03.24".
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        // The rates are the dated ones of the working year.
        app::appState().Godina = QStringLiteral("2024");
        app::AppState& a = app::appState();
        // Name, place and address turn up in the first two rows of the drawn head, and the place
        // again in the closing line.
        a.NazivFirme = QStringLiteral("Moja firma");
        a.MestoFirme = QStringLiteral("Bar");
        a.AdresaFirme = QStringLiteral("Obala 1");
        // templateAndSavedFile leaves a template on disk; without this removal a later offer sheet
        // would use it and the checks of the drawn head would fail.
        QFile::remove(predlozakDokumenta(Dokument::Ponuda));
    }

    // The supplier's deliveries decide what is listed: receipts of types
    // 120 to 140 at a receiving location, types below 120 elsewhere.
    void proposalTypeRange_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("listed");
        QTest::newRow("type 2, 125") << 2 << 125 << true;
        QTest::newRow("type 2, 105") << 2 << 105 << false;
        QTest::newRow("type 2, 140") << 2 << 140 << true;
        QTest::newRow("type 2, 141") << 2 << 141 << false;
        QTest::newRow("type 3, 105") << 3 << 105 << true;
        QTest::newRow("type 3, 120") << 3 << 120 << false;
    }
    void proposalTypeRange()
    {
        QFETCH(int, tip);
        QFETCH(int, promena);
        QFETCH(bool, listed);
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'M', ?)"), {tip}));
        QVERIFY(robno(1, promena, QStringLiteral("0002"), {10}));
        // Another supplier's delivery of the same kind lists nothing.
        QVERIFY(robno(2, promena, QStringLiteral("0003"), {11}));
        QVERIFY(stanje(QStringLiteral("01"), 10, "3", "2"));
        // Article 11 has stock just like 10, so nothing but its supplier can keep it out of the
        // list.
        QVERIFY(stanje(QStringLiteral("01"), 11, "3", "2"));
        QCOMPARE(predlog(QStringLiteral("01"), false),
                 listed ? QStringList{QStringLiteral("10 3 2.00 0")} : QStringList());
    }

    // Two receiving locations: stock summed, the higher price, the
    // article's own minimum; one location: its own row and minimum, a
    // missing minimum never passing.
    void proposalStockAndMinimum()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'M1', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('02', 'M2', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('03', 'P', 3)"),
                           QStringLiteral("UPDATE Artikli SET MinZalihe = 10 WHERE Sifra = 10")}));
        // The article stands on three lines of one delivery, yet a single row with stock 10 is
        // expected: repeated deliveries neither repeat the row nor multiply the stock. The 105
        // delivery after it does not count for a type 2 location, so 11 and 12 stay out.
        QVERIFY(robno(1, 120, QStringLiteral("0002"), {10, 10, 10}));
        QVERIFY(robno(2, 105, QStringLiteral("0002"), {10, 11, 12}));
        QVERIFY(stanje(QStringLiteral("01"), 10, "4", "3.5"));
        QVERIFY(stanje(QStringLiteral("02"), 10, "6", "12.345"));
        // Stock is 4 + 6 = 10, and the price is the higher of 3.5 and 12.345, printed as 12.34
        // because a tie goes to the even digit. The minimum 10 comes from the article; the stock
        // rows hold 0.
        QCOMPARE(predlog(QStringLiteral("01"), false), QStringList{QStringLiteral("10 10 12.34 10")});
        // Stock equal to the minimum still counts as short, so 10 against 10 is listed; once the
        // minimum drops to 9.5 the article has enough and disappears.
        QCOMPARE(predlog(QStringLiteral("01"), true), QStringList{QStringLiteral("10 10 12.34 10")});
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET MinZalihe = 9.5 WHERE Sifra = 10")}));
        QCOMPARE(predlog(QStringLiteral("01"), true), QStringList());

        QVERIFY(stanje(QStringLiteral("03"), 10, "5", "12.355", 5));
        QVERIFY(stanje(QStringLiteral("03"), 11, "1", "1", QVariant()));
        QVERIFY(stanje(QStringLiteral("03"), 12, "7", "1", 6));
        // Location 03 answers for itself: article 10 shows the minimum 5 of its stock row and not
        // the article's 9.5, and 12.355 is printed as 12.36.
        QCOMPARE(predlog(QStringLiteral("03"), false),
                 (QStringList{QStringLiteral("10 5 12.36 5"), QStringLiteral("11 1 1.00 0"), QStringLiteral("12 7 1.00 6")}));
        // Only 5 against 5 passes. Article 12 has 7 against 6, and article 11 has a NULL minimum,
        // which is printed as 0 but never compares as reached.
        QCOMPARE(predlog(QStringLiteral("03"), true), QStringList{QStringLiteral("10 5 12.36 5")});
    }

    // The entries typed into one list follow their articles into the next.
    void entriesCarryOver()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('03', 'P', 3)")}));
        QVERIFY(robno(1, 105, QStringLiteral("0002"), {10, 11, 12}));
        for (int s : {10, 11, 12})
            QVERIFY(stanje(QStringLiteral("03"), s, "1", "1", 5));
        auto r = UcitajArtikle(f->con(), QStringLiteral("0002"), QStringLiteral("03"), false);
        QVERIFY(r);
        // The list has to keep its own rows: r is replaced further down, which destroys the
        // recordset this list was made from, and stara is still read after that.
        auto stara = NapraviListu(r.get());
        QCOMPARE(stara->recordCount(), 3);
        // The positions are used for both lists, which works because NapraviListu builds the two
        // with the same columns.
        const int kP = stara->fields().indexOf(QStringLiteral("Paketa")), kK = stara->fields().indexOf(QStringLiteral("Kolicina"));
        QVERIFY(stara->setValueAt(0, kP, 2.0) && stara->setValueAt(0, kK, 24.0));
        QVERIFY(stara->setValueAt(1, kP, 3.0));   // packages without a quantity: not kept
        QVERIFY(stara->setValueAt(2, kK, 5.0));
        // Without its stock row article 12 drops out of the second list, so the 5 typed for it has
        // nowhere to go and must not end up on another article.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Stanje WHERE Sifra = 12")}));
        r = UcitajArtikle(f->con(), QStringLiteral("0002"), QStringLiteral("03"), false);
        auto nova = NapraviListu(r.get());
        prenesiUnose(*stara, *nova);
        QCOMPARE(nova->recordCount(), 2);
        QCOMPARE(MojModul::NzBroj(nova->valueAt(0, kP)), 2.0);
        QCOMPARE(MojModul::NzBroj(nova->valueAt(0, kK)), 24.0);
        QCOMPARE(MojModul::NzBroj(nova->valueAt(1, kP)), 0.0);
        QCOMPARE(MojModul::NzBroj(nova->valueAt(1, kK)), 0.0);
    }

    // Picked rows after or in place of the present lines, numbered on from
    // the highest stored line; a failure on any new line changes nothing.
    void linesWritten_data()
    {
        QTest::addColumn<bool>("obrisi");
        QTest::addColumn<bool>("bezDrugog");   // line 2 deleted before
        QTest::addColumn<bool>("greska");      // the second new line refused
        QTest::addColumn<QStringList>("posle");
        const QStringList stare{"1:10:0:1.00", "2:11:0:1.00", "3:12:0:1.00"};
        QTest::newRow("no") << false << false << false
                            << (stare + QStringList{"4:13:2:0.00", "5:14:0:3.50", "6:15:4:1.00"});
        QTest::newRow("yes") << true << false << false << QStringList{"1:13:2:0.00", "2:14:0:3.50", "3:15:4:1.00"};
        QTest::newRow("no after a deletion") << false << true << false
                                             << QStringList{"1:10:0:1.00", "3:12:0:1.00", "4:13:2:0.00", "5:14:0:3.50",
                                                            "6:15:4:1.00"};
        QTest::newRow("no, refused") << false << false << true << stare;
        QTest::newRow("yes, refused") << true << false << true << stare;
    }
    void linesWritten()
    {
        QFETCH(bool, obrisi);
        QFETCH(bool, bezDrugog);
        QFETCH(bool, greska);
        QFETCH(QStringList, posle);
        QVERIFY(zaglavlje("Porudzba0", 7));
        // Every line names an item of the books.
        for (int sifra : {14, 15})
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, JM) SELECT ?, 'Artikal', 'kom' "
                                                    "WHERE NOT EXISTS (SELECT 1 FROM Artikli WHERE Sifra = ?)"),
                                     {sifra, sifra}));
        for (int r = 1; r <= 3; ++r)
            QVERIFY(linija("Porudzba", 7, r, 9 + r, "1", "2"));
        if (bezDrugog)
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Porudzba WHERE RedBroj = 2")}));
        // A list as the proposal hands it back: packages 2 and quantity 0
        // goes, a negative quantity without packages does not; packages
        // come in whole, half to even.
        auto lista = NapraviListu(nullptr);
        const struct { int sifra; double paketa, kolicina; } redovi[] = {
            {13, 2, 0}, {16, -1, -2}, {14, 0, 3.5}, {15, 3.5, 1}, {17, 0, 0}};
        for (const auto& x : redovi) {
            lista->addNew();
            lista->setValue(QStringLiteral("Sifra"), x.sifra);
            lista->setValue(QStringLiteral("Paketa"), x.paketa);
            lista->setValue(QStringLiteral("Kolicina"), x.kolicina);
            lista->setValue(QStringLiteral("Cena"), QVariant::fromValue(Money::fromInt(2)));
            QVERIFY(lista->update());
        }
        QList<NovaStavka> stavke = stavkeListe(Dokument::Porudzba, *lista);
        // Of the five rows 13, 14 and 15 remain. Article 16 has negative entries and 17 has only
        // zeros, so neither becomes a line. For 15 the 3.5 packages are written as 4, the even
        // neighbour.
        QCOMPARE(stavke.size(), 3);
        if (greska) {
            // The second new line repeats the first one's article, and the index allows an article
            // once per document. The first insert thus succeeds and the second is refused, which
            // shows that work already done in the transaction is undone. The stored articles 10,
            // 11 and 12 do not clash with it.
            stavke[1].sifra = 13;
            QVERIFY(f->izvrsi({QStringLiteral("CREATE UNIQUE INDEX tst_jedan_artikal ON Porudzba (Broj, Sifra)")}));
        }
        QCOMPARE(upisiStavke(f->con(), Dokument::Porudzba, 7, obrisi, stavke, QDate()), !greska);
        f->con().clearErrors();
        // The index belongs to the kept book and would disturb later cases, so it is dropped as
        // soon as the write has been tried.
        if (greska)
            QVERIFY(f->izvrsi({QStringLiteral("DROP INDEX tst_jedan_artikal")}));
        QCOMPARE(linije("Porudzba", 7), posle);
    }

    // Offer lines from stock: the discount given, the article's tariff and
    // rate, the amount; only rows with a quantity come.
    void offerLinesFromStock()
    {
        QVERIFY(zaglavlje("Ponuda0", 3));
        QVERIFY(linija("Ponuda", 3, 1, 10, "1", "1"));
        QVERIFY(linija("Ponuda", 3, 2, 10, "1", "1"));
        auto lista = NapraviListu(nullptr);
        const struct { int sifra; double paketa, kolicina; const char* cena; } redovi[] = {
            {10, 0, 3, "12.00"}, {11, 2, 0, "1"}, {11, 0, 1.5, "2.10"}};
        for (const auto& x : redovi) {
            lista->addNew();
            lista->setValue(QStringLiteral("Sifra"), x.sifra);
            lista->setValue(QStringLiteral("Paketa"), x.paketa);
            lista->setValue(QStringLiteral("Kolicina"), x.kolicina);
            lista->setValue(QStringLiteral("Cena"), QVariant::fromValue(*Money::parse(QLatin1String(x.cena))));
            QVERIFY(lista->update());
        }
        QList<NovaStavka> stavke = stavkeListe(Dokument::Ponuda, *lista);
        // The row with 2 packages and quantity 0 is dropped here, whereas the same entry becomes a
        // line in a supplier order: what counts as picked depends on the document.
        QCOMPARE(stavke.size(), 2);
        stavke[1].rabat = 12.5;
        QVERIFY2(upisiStavke(f->con(), Dokument::Ponuda, 3, false, stavke, QDate(2024, 3, 1)),
                 qPrintable(f->con().lastErrorText()));
        // The query matches both new lines and red is compared with the first of them; the second
        // is asked for separately below. 3 x 12.00 gives 36.00.
        QCOMPARE(f->red(QStringLiteral("SELECT RedBroj, Sifra, Iznos, Rabat, Tarifa, Stopa FROM Ponuda WHERE Broj = 3 "
                                       "AND RedBroj > 2 ORDER BY RedBroj")),
                 QStringLiteral("3|10|36.00|0|P1|21"));
        // 1.5 x 2.10 = 3.15 is stored in full: the discount of 12.5 is kept beside the amount and
        // not taken off it.
        QCOMPARE(f->red(QStringLiteral("SELECT RedBroj, Sifra, Iznos, Rabat, Tarifa, Stopa FROM Ponuda WHERE Broj = 3 "
                                       "AND RedBroj = 4")),
                 QStringLiteral("4|11|3.15|12.5|P2|7"));
    }

    // The offer's print reads empty discounts and rates without writing
    // them; a supplier line whose article is gone is printed all the same;
    // each report renders to a PDF.
    void printData_data()
    {
        QTest::addColumn<int>("dokument");
        QTest::addColumn<QString>("izvestaj");
        QTest::newRow("offer") << int(Dokument::Ponuda) << "FakturaSvRbr";
        QTest::newRow("offer with barcodes") << int(Dokument::Ponuda) << "OtpremnicaVP";
        QTest::newRow("supplier order") << int(Dokument::Porudzba) << "Narudzba";
    }
    void printData()
    {
        QFETCH(int, dokument);
        QFETCH(QString, izvestaj);
        const Dokument d = Dokument(dokument);
        const bool ponuda = d == Dokument::Ponuda;
        const char* glava = ponuda ? "Ponuda0" : "Porudzba0";
        const char* stavke = ponuda ? "Ponuda" : "Porudzba";
        QVERIFY(zaglavlje(glava, 5));
        QVERIFY(linija(stavke, 5, 1, 10, "3", "2.35"));
        QVERIFY(linija(stavke, 5, 2, 99999, "1", "4", 10));
        ado::Recordset podaci;
        QVERIFY2(podaci.open(upitStampe(d, Money::fromInt(21)), f->con(), ado::CursorType::Static,
                             ado::LockType::ReadOnly, {5}),
                 qPrintable(f->con().lastErrorText()));
        // Both lines must come back, so a missing article may not remove its line from the print,
        // on the offer any more than on the order.
        QCOMPARE(podaci.recordCount(), 2);
        if (ponuda) {
            QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Ponuda WHERE Rabat IS NULL AND Stopa IS NULL")),
                     QStringLiteral("1"));
            podaci.moveFirst();
            // 3 x 2.35 = 7.05; no discount; 21 % of it 1.4805 -> 1.48.
            QCOMPARE(MojModul::NzIznos(podaci.value(QStringLiteral("Iznos"))).toString(2), QStringLiteral("7.05"));
            QCOMPARE(MojModul::NzBroj(podaci.value(QStringLiteral("Rabat"))), 0.0);
            QCOMPARE(MojModul::NzIznos(podaci.value(QStringLiteral("IznosPoreza"))).toString(2), QStringLiteral("1.48"));
            QCOMPARE(izvestajPonude(izvestaj == QLatin1String("OtpremnicaVP") ? QStringLiteral("100111")
                                                                              : QStringLiteral("100110")),
                     izvestaj);
        } else {
            podaci.moveLast();
            QCOMPARE(MojModul::NzCeo(podaci.value(QStringLiteral("Sifra"))), 99999);
            // The name comes from the article and is therefore null here, while the code is still
            // read from the line itself.
            QVERIFY(podaci.value(QStringLiteral("Naziv")).isNull());
        }
        const QString fajl = reports::nadjiDefiniciju(reports::putanjaDefinicije(QStringLiteral("Fakture.xml")));
        reports::ReportError e;
        std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(fajl, izvestaj, &e);
        QVERIFY2(r, qPrintable(e.text()));
        // Has to happen between loading and rendering, because it changes the loaded definition;
        // the supplier order's report is rendered as loaded.
        if (ponuda)
            bezPodizvestajaFakture(*r);
        r->setConnection(&f->con());
        // The report is given a pointer to podaci, which therefore has to stay open and in scope
        // until render returns.
        r->setRecordset(&podaci);
        reports::Document doc;
        QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(r->lastError().text()));
        QString greska;
        QVERIFY2(reports::writePdf(doc, m_dir.filePath(QStringLiteral("p.pdf")), &greska), qPrintable(greska));
    }

    // The offer without a template: the drawn head, one line 2 x 10.00 at
    // 5 % with its amount 20, the totals, the grid and the closing line.
    void offerSheet()
    {
        QVERIFY(zaglavlje("Ponuda0", 9));
        QVERIFY(linija("Ponuda", 9, 1, 10, "2", "10", 5, "20"));
        izvoz::XlsxSadrzaj s;
        test::Izgled iz;
        QVERIFY(list(Dokument::Ponuda, 9, s, &iz));
        const QStringList glava{"Moja firma", "Bar,Obala 1", "", "Kupac", "Ulica 5", "Ponuda robe",
                                "Broj: PO-9 datum:01.03.24", "Uslovi", ""};
        for (int r = 1; r <= 9; ++r)
            QCOMPARE(s.vrednost(r, 1).toString(), glava[r - 1]);
        for (const char* m : {"A1:F1", "A2:F2", "A4:F4", "A5:F5", "A8:F8"})
            QVERIFY2(s.spojeno.contains(QLatin1String(m)), m);
        // The border text names the four sides of a cell, "-" standing for none. The medium line
        // under test is on B4 and not on A4; on the supplier order it is on A4 already.
        QCOMPARE(iz.ivice.value("B4"), QStringLiteral("- - medium -"));
        QVERIFY(!iz.ivice.value("A4").contains(QLatin1String("medium")));
        const QStringList naslovi{"Sifra", "Naziv Artikla", "Jm", "Kolicina", "Cijena", "Rabat", "Iznos"};
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(s.vrednost(10, k).toString(), naslovi[k - 1]);
        // The offer writes the article code as a number, unlike the supplier order, where
        // supplierSheet expects text.
        QCOMPARE(s.vrednost(11, 1).toDouble(), 10.0);
        QCOMPARE(s.vrednost(11, 4).toDouble(), 2.0);
        QCOMPARE(s.vrednost(12, 5).toString(), QStringLiteral("Ukupno:"));
        // The discount total is 5 % of 2 x 10.00, which is 1.00. The amount next to it stays 20,
        // the sum of the stored amounts without the discount taken off.
        QCOMPARE(s.vrednost(12, 6).toDouble(), 1.0);
        QCOMPARE(s.vrednost(12, 7).toDouble(), 20.0);
        QCOMPARE(iz.ivice.value("A10"), QStringLiteral("thin thin thin thin"));
        QCOMPARE(iz.ivice.value("G12"), QStringLiteral("thin thin medium thin"));
        QCOMPARE(iz.velicina.value("A11"), 7.0);
        QCOMPARE(s.vrednost(14, 1).toString(), QStringLiteral("Bar, 01.03.24"));
    }

    // No lines: the totals in row 11; the discount sum to the cent, half
    // to even.
    void offerTotals_data()
    {
        QTest::addColumn<QStringList>("linije");   // "kolicina cena rabat iznos"
        QTest::addColumn<int>("r");
        QTest::addColumn<double>("rabat");
        QTest::newRow("no lines") << QStringList() << 11 << 0.0;
        QTest::newRow("0.125") << QStringList{"1 1.25 10 1.25"} << 12 << 0.12;
        QTest::newRow("0.375") << QStringList{"1 1.25 10 1.25", "1 2.50 10 2.50"} << 13 << 0.38;
    }
    void offerTotals()
    {
        QFETCH(QStringList, linije);
        QFETCH(int, r);
        QFETCH(double, rabat);
        QVERIFY(zaglavlje("Ponuda0", 9));
        int red = 0;
        for (const QString& l : linije) {
            // Each text is split at its blanks into quantity, price, discount and amount, and the
            // lines are numbered in the order given.
            const QStringList p = l.split(u' ');
            QVERIFY(linija("Ponuda", 9, ++red, 10, p[0], p[1], p[2].toDouble(), p[3]));
        }
        izvoz::XlsxSadrzaj s;
        QVERIFY(list(Dokument::Ponuda, 9, s));
        QCOMPARE(s.vrednost(r, 5).toString(), QStringLiteral("Ukupno:"));
        QCOMPARE(s.vrednost(r, 6).toDouble(), rabat);
        QCOMPARE(s.vrednost(r + 2, 1).toString(), QStringLiteral("Bar, 01.03.24"));
    }

    // The supplier order: codes as text with their zeros, the closing line
    // without a blank, the head over A to G where the order's differs.
    void supplierSheet()
    {
        QVERIFY(zaglavlje("Porudzba0", 4));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = '0012345', SifraKodDobavljaca = 'D-77' WHERE Sifra = 10")}));
        QVERIFY(linija("Porudzba", 4, 1, 10, "5", "1"));
        izvoz::XlsxSadrzaj s;
        test::Izgled iz;
        QVERIFY(list(Dokument::Porudzba, 4, s, &iz));
        QCOMPARE(s.vrednost(10, 7).toString(), QStringLiteral("Šifra Dob."));
        // The stored type is checked as well as the value, since as a number the barcode '0012345'
        // would lose its leading zeros.
        QCOMPARE(s.vrednost(11, 1).typeId(), QMetaType::QString);
        QCOMPARE(s.vrednost(11, 1).toString(), QStringLiteral("10"));
        QCOMPARE(s.vrednost(11, 2).toString(), QStringLiteral("0012345"));
        QCOMPARE(s.vrednost(11, 7).toString(), QStringLiteral("D-77"));
        // The supplier order has no totals, so the cell that holds "Ukupno:" on the offer is
        // empty; the closing line keeps the same row all the same.
        QVERIFY(!s.vrednost(12, 5).isValid());
        QCOMPARE(s.vrednost(14, 1).toString(), QStringLiteral("Bar,01.03.24"));
        QVERIFY(s.spojeno.contains(QStringLiteral("A5:G5")));
        QCOMPARE(iz.ivice.value("A4"), QStringLiteral("- - medium -"));
        QCOMPARE(iz.velicina.value("A11"), 8.0);
    }

    // A template with the four names: only they above row 10, an empty
    // title not written; writing over the fixed file leaves the template.
    void templateAndSavedFile()
    {
        izvoz::XlsxRadniList p;
        p.upisi(1, 1, QStringLiteral("Memorandum"));
        p.upisi(3, 3, QStringLiteral("stari naslov"));
        p.imenuj(QStringLiteral("naslov"), izvoz::Opseg::celija(3, 3));
        p.imenuj(QStringLiteral("firma"), izvoz::Opseg::celija(4, 2));
        p.imenuj(QStringLiteral("adresa"), izvoz::Opseg::celija(5, 2));
        p.imenuj(QStringLiteral("opis"), izvoz::Opseg::celija(6, 2));
        QVERIFY(p.zapisi(predlozakDokumenta(Dokument::Ponuda)));
        // The template's bytes are kept before any sheet is made from it, so the comparison at the
        // end notices even a rewrite with equal content. The file is closed again when the lambda
        // returns.
        const QByteArray predlozak = [] {
            QFile fl(predlozakDokumenta(Dokument::Ponuda));
            return fl.open(QIODevice::ReadOnly) ? fl.readAll() : QByteArray();
        }();
        QVERIFY(zaglavlje("Ponuda0", 9));
        // init emptied the table, so the only head affected is the one just inserted. Its missing
        // title must leave "stari naslov" from the template in place.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Ponuda0 SET Naslov = NULL")}));
        izvoz::XlsxSadrzaj s;
        QVERIFY(list(Dokument::Ponuda, 9, s));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Memorandum"));
        QCOMPARE(s.vrednost(3, 3).toString(), QStringLiteral("stari naslov"));
        QCOMPARE(s.vrednost(4, 2).toString(), QStringLiteral("Kupac  "));
        QCOMPARE(s.vrednost(6, 2).toString(), QStringLiteral("Uslovi"));
        // Row 7 carries the number and date in the drawn head. With a template that text is not
        // written, while the column titles still begin in row 10.
        QVERIFY(!s.vrednost(7, 1).isValid());
        QCOMPARE(s.vrednost(10, 1).toString(), QStringLiteral("Sifra"));

        izvoz::XlsxRadniList l;
        l.upisi(1, 1, QStringLiteral("novo"));
        const QString cilj = fajlZaSlanje(Dokument::Ponuda);
        QDir().mkpath(QFileInfo(cilj).absolutePath());
        {
            QFile staro(cilj);
            QVERIFY(staro.open(QIODevice::WriteOnly));
            staro.write("staro");
        }
        QString greska;
        QVERIFY2(zapisiNaMesto(l, cilj, &greska), qPrintable(greska));
        QVERIFY(izvoz::procitajXlsx(cilj, &s, &greska));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("novo"));
        QFile fl(predlozakDokumenta(Dokument::Ponuda));
        QVERIFY(fl.open(QIODevice::ReadOnly));
        QCOMPARE(fl.readAll(), predlozak);
        // Nothing else may lie in the folder, so any intermediate file used for saving has to be
        // gone by the time zapisiNaMesto returns.
        QCOMPARE(QDir(QFileInfo(cilj).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Ponuda.xlsx")});
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file, and the
// generated code needs the full class definition.
VRK_TEST_MAIN(TstPonudePrenos)
#include "tst_ponudeprenos.moc"
