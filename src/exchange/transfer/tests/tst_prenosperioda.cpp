// A period's tables moved between two bookkeepings on both databases: the
// files each box writes, a copy run twice, a receive against a target that
// already holds documents, refused values undoing the whole run, and the
// checks and renumbering of the client option.
#include "testsupport/TestMain.h"

#include <QtCore/QCryptographicHash>
#include "PrenosFixture.h"

#include "db/TableTransfer.h"
#include "exchange/transfer/KonverzijePaketa.h"
#include "exchange/transfer/PrenosPerioda.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace vrk;
using namespace vrk::test;
using namespace vrk::test::prenos;
using namespace vrk::exchange;

namespace tst_prenosperioda_detail {

// The period is January 2024 with both ends included. izbor takes kOd as its default start and kDo
// as its fixed end, and the documents of knjige are dated around these limits.
const QDate kOd(2024, 1, 1);
const QDate kDo(2024, 1, 31);

// A missing or unreadable file gives a rowset without fields. For a missing file there are no rows
// either, so kolona returns an empty list and the comparison fails instead of the program.
ado::XmlRowset procitaj(const QString& folder, const QString& tabela)
{
    ado::XmlRowset rs;
    QFile f(db::transferFilePath(folder, tabela));
    if (!f.open(QIODevice::ReadOnly) || !rs.read(f))
        rs.fields.clear();
    return rs;
}

// One text per row, in file order. A column the file lacks gives "?" for each row and a null gives
// "-", so neither is mistaken for an empty text.
QStringList kolona(const ado::XmlRowset& rs, const QString& ime)
{
    QStringList r;
    const int i = rs.indexOf(ime);
    for (const auto& red : rs.rows)
        r << (i < 0 ? QStringLiteral("?") : red.value(i).value_or(QStringLiteral("-")));
    return r;
}

// Lower case: the server folds the names of a query's columns.
QStringList imenaPolja(const ado::XmlRowset& rs)
{
    QStringList r;
    for (const auto& f : rs.fields)
        r << f.name.toLower();
    return r;
}

// Writes one document with one line straight into the ledger. The document number equals the
// posting key, the quantity goes to Ulaz at a price of 10, and Stanje is not touched. The line is
// tried after the head succeeded, and an error is printed because the caller sees just false.
bool robno(ado::Connection& c, int protokol, const QDate& datum, int promena, const char* objekat, const char* dok,
           int sifra, double kolicina)
{
    const bool ok = c.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner) "
                                    "VALUES (?, ?, ?, ?, ?, ?, '000001')"),
                     {protokol, protokol, promena, QString::fromLatin1(objekat), QString::fromLatin1(dok), datum})
           && c.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Cena) "
                                       "VALUES (?, 1, ?, ?, ?, 10)"),
                        {protokol, QString::fromLatin1(objekat), sifra, kolicina});
    if (!ok)
        qWarning("%s", qPrintable(c.lastErrorText()));
    return ok;
}

// One book row with RedBroj fixed at 1. The table name goes into the SQL text because a
// placeholder cannot stand for it; the values are bound.
bool knjiga(ado::Connection& c, const char* tabela, int tip, const QDate& datum, const char* dok, const char* suma)
{
    return c.execute(QStringLiteral("INSERT INTO %1 (Tip, RedBroj, Dokument, Datum, Partner, IznosRn) VALUES (?, 1, ?, ?, "
                                    "'000001', ?)")
                         .arg(QLatin1String(tabela)),
                     {tip, QString::fromLatin1(dok), datum, iznos(suma)});
}

// Sorted by Tip, then date, then document, so expected strings do not depend on insertion order. A
// row of Tip 2 comes after all of Tip 1 even when its date is earlier.
QString knjigaRedovi(ado::Connection& c, const char* tabela)
{
    return redovi(c, QLatin1String(tabela), QStringLiteral("Tip, Dokument, Datum, IznosRn"),
                  QStringLiteral("Tip, Datum, Dokument"));
}

} // namespace tst_prenosperioda_detail

using namespace tst_prenosperioda_detail;

// init makes a fresh sender and target for each test and fills the sender through knjige; the
// target starts without these documents. Tests then run PrenosPerioda by copy (kopiraj), or by
// export (izvezi) and receive (primi) with the files in between, where a test can change them.
class TstPrenosPerioda : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_izvor, m_cilj;
    // Replaced by init, so files of one test are not found by the next. It is a pointer because a
    // QTemporaryDir cannot be reassigned.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedMessageService> m_poruke;

    ado::Connection& izvor() { return m_izvor->connection(); }
    ado::Connection& cilj() { return m_cilj->connection(); }
    // A subfolder and not the temporary directory itself, so a test can keep other files beside
    // the package without adding to it.
    QString folder() const { return m_dir->filePath(QStringLiteral("prenos")); }

    // The end date is kDo for all callers; just the start can be moved. konverzije switches on the
    // client option, which numbers and checks incoming documents and lets production travel.
    IzborPerioda izbor(QList<int> kutije, bool konverzije = false, QDate od = kOd)
    {
        return IzborPerioda{std::move(kutije), od, kDo, konverzije};
    }

    // Documents of January (one late on its last day) and of February.
    void knjige()
    {
        // QVERIFY leaves just this method when it fails, so nothing in init may follow the call to
        // knjige and count on its rows.
        auto& c = izvor();
        // Each row is there to be told apart: partner 000002 has no document, item 2 moves just in
        // February, and item 3 has status 0. So a period export brings item 1, and "all" brings 1
        // and 2.
        QVERIFY(izvrsi(c, {"INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000001', 'Kupac')",
                           "INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000002', 'Niko')",
                           "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Status) VALUES (1, 'A1', 'Prvi', 1)",
                           "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Status) VALUES (2, 'A2', 'Drugi', 1)",
                           "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Status) VALUES (3, 'A3', 'Treci', 0)"}));
        // Of these three, document 10 is the one production exports: 11 is dated in February, and
        // 12 is in January but has Promena 10 instead of 122.
        QVERIFY(robno(c, 10, QDate(2024, 1, 10), 122, "22", "P-1", 1, 5));
        QVERIFY(robno(c, 11, QDate(2024, 2, 10), 122, "22", "P-2", 2, 5));
        QVERIFY(robno(c, 12, QDate(2024, 1, 12), 10, "01", "U-1", 1, 7));
        QVERIFY(zaglavlje(c, QStringLiteral("Racun0"), {1, "F-1", QDate(2024, 1, 5), "J1", "000001", "10"}));
        // Dated 31 January at 15:00. A test for dates up to midnight at the start of kDo would
        // lose this invoice, so the end day has to count in full.
        QVERIFY(zaglavlje(c, QStringLiteral("Racun0"), {2, "F-2", QDateTime(kDo, QTime(15, 0)), "J2", "000001", "20"}));
        QVERIFY(zaglavlje(c, QStringLiteral("Racun0"), {3, "F-3", QDate(2024, 2, 1), "J3", "000001", "30"}));
        for (int b : {1, 2, 3})
            QVERIFY(linija(c, QStringLiteral("Racun"), {b, 1}));
        // A second line for invoice 2 gives the period three lines for two heads. The counts and
        // row numbers expected in the package tests rest on this.
        QVERIFY(linija(c, QStringLiteral("Racun"), {2, 2, 1, 1, "10"}));
        // Costing 1 is in January and costing 2 in March, each with a line and a cost row. KalkZtr
        // has no date in these inserts, so its rows can be placed in a period just through their
        // head.
        QVERIFY(izvrsi(c, {"INSERT INTO Kalk0 (Broj, Dokument, Datum) VALUES (1, 'K-1', '2024-01-10')",
                           "INSERT INTO Kalk0 (Broj, Dokument, Datum) VALUES (2, 'K-2', '2024-03-10')",
                           "INSERT INTO Kalk (Broj, RedBroj, Sifra) VALUES (1, 1, 1)",
                           "INSERT INTO Kalk (Broj, RedBroj, Sifra) VALUES (2, 1, 1)",
                           "INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) VALUES (1, 10, 1, 'Prevoz', 5)",
                           "INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) VALUES (2, 10, 1, 'Carina', 7)",
                           "INSERT INTO TrgKnjiga (Objekat, Dokument, Datum, Zaduzenje) VALUES ('01', 'T-1', "
                           "'2024-01-10', 100)",
                           "INSERT INTO TrgKnjiga (Objekat, Dokument, Datum, Zaduzenje) VALUES ('01', 'T-2', "
                           "'2024-02-10', 50)",
                           "INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar) VALUES ('01', '1', '2024-01-15', 80)"}));
        // U-JAN is the one row of ura the period run may take: U-FEB is outside January and U-AV
        // has Tip 2.
        QVERIFY(knjiga(c, "ura", 1, QDate(2024, 1, 8), "U-JAN", "100"));
        QVERIFY(knjiga(c, "ura", 1, QDate(2024, 2, 8), "U-FEB", "200"));
        QVERIFY(knjiga(c, "ura", 2, QDate(2024, 1, 9), "U-AV", "300"));
        QVERIFY(knjiga(c, "ira", 1, QDate(2024, 1, 8), "I-JAN", "400"));
    }

private slots:
    void initTestCase_data() { addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Both databases use the same dialect, so each test runs once per dialect and never across
        // two.
        m_izvor = TestDatabase::createWorking(dialect);
        m_cilj = TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_cilj.get());
        m_dir = std::make_unique<QTemporaryDir>();
        m_poruke = std::make_unique<ScriptedMessageService>();
        // The text is shared and outlives a test, so it is emptied to keep one run's messages out
        // of the next.
        ModSQLBuild::TekstPrenosa().clear();
        knjige();
    }
    void cleanup()
    {
        m_poruke.reset();
        m_izvor.reset();
        m_cilj.reset();
    }

    void izvozKutija()
    {
        // kProizvodnja is chosen here with the option off, so the list shows that the box alone
        // brings no Robno file. Heads come before their lines in the list.
        PrenosPerioda p(&izvor(), cilj(), izbor({kArtikli, kPartneri, kFaktureVP, kKalkulacijeVP, kTrgovackaKnjiga,
                                                 kPazari, kKnjigaUra, kKnjigaIra, kProizvodnja}),
                        folder());
        QStringList fajlovi;
        QVERIFY2(p.izvezi(&fajlovi), qPrintable(p.greska()));
        // Production travels only under the client option.
        QCOMPARE(fajlovi, QStringList({"Artikli.xml", "Partneri.xml", "Racun0.xml", "Racun.xml", "Kalk0.xml",
                                       "Kalk.xml", "kalkZtr.xml", "TrgKnjiga.xml", "Pazari.xml", "ura.xml", "ira.xml"}));
        QCOMPARE(kolona(procitaj(folder(), "Artikli"), "Sifra"), QStringList({"1"}));
        QCOMPARE(kolona(procitaj(folder(), "Partneri"), "Partner"), QStringList({"000001"}));
        // Invoice 3 of 1 February stays out with its line, while invoice 2 is in with both lines,
        // hence Broj 1, 2, 2.
        QCOMPARE(kolona(procitaj(folder(), "Racun0"), "Broj"), QStringList({"1", "2"}));
        QCOMPARE(kolona(procitaj(folder(), "Racun"), "Broj"), QStringList({"1", "2", "2"}));
        QCOMPARE(kolona(procitaj(folder(), "Racun"), "RedBroj"), QStringList({"1", "1", "2"}));
        QCOMPARE(kolona(procitaj(folder(), "Kalk0"), "Broj"), QStringList({"1"}));
        // Both cost rows are in the file, the one of the March costing too. They are sorted out on
        // the way into the target: kopijaDvaPuta ends with just Prevoz.
        QCOMPARE(kolona(procitaj(folder(), "kalkZtr"), "Opis").size(), 2);
        QCOMPARE(kolona(procitaj(folder(), "TrgKnjiga"), "Dokument"), QStringList({"T-1"}));
        QCOMPARE(kolona(procitaj(folder(), "ura"), "Dokument"), QStringList({"U-JAN"}));
        // The names are compared in order, so a column added, dropped or moved in the query shows
        // up here.
        QCOMPARE(imenaPolja(procitaj(folder(), "ura")),
                 QString("Tip RedBroj Dokument Datum Partner Naziv PIB Napomena IznosRn Osnovica PorUku PorOdbi PorNeodbi "
                         "Protokol Konto Objekat Dospece Operater SysDatum")
                     .toLower()
                     .split(u' '));
        QCOMPARE(imenaPolja(procitaj(folder(), "ira")).size(), 23);

        // "All" widens the items to those not switched off; the option
        // brings the hand-over notes of production; takings come from the
        // till closings where the books have them.
        QVERIFY(izvrsi(izvor(), {"CREATE TABLE Zakljucenja (Objekat VARCHAR(3), Datum DATE, Iznos NUMERIC(18,4))",
                                 "INSERT INTO Zakljucenja VALUES ('01', '2024-01-20', 9)"}));
        PrenosPerioda sve(&izvor(), cilj(), izbor({kArtikli, kSvi, kPazari, kProizvodnja}, true), folder());
        // Emptied so the list describes the second export alone. The folder still holds files of
        // the first, which is why the list and not the folder is compared.
        fajlovi.clear();
        QVERIFY2(sve.izvezi(&fajlovi), qPrintable(sve.greska()));
        QCOMPARE(fajlovi, QStringList({"Artikli.xml", "Zakljucenja.xml", "Robno.xml", "RobnoStavke.xml"}));
        QCOMPARE(kolona(procitaj(folder(), "Artikli"), "Sifra"), QStringList({"1", "2"}));
        QCOMPARE(kolona(procitaj(folder(), "Robno"), "Protokol"), QStringList({"10"}));
        QCOMPARE(kolona(procitaj(folder(), "RobnoStavke"), "Protokol"), QStringList({"10"}));
    }

    void kopijaDvaPuta()
    {
        // Three target rows with different fates: U-STARI is Tip 1 in the period and gives way to
        // the sender's rows, U-AV2 stays for its Tip 2, and U-FEB2 stays for its date.
        QVERIFY(knjiga(cilj(), "ura", 1, QDate(2024, 1, 20), "U-STARI", "1"));
        QVERIFY(knjiga(cilj(), "ura", 2, QDate(2024, 1, 20), "U-AV2", "2"));
        QVERIFY(knjiga(cilj(), "ura", 1, QDate(2024, 2, 20), "U-FEB2", "3"));
        // The target's own row holds the number the database gave the
        // sender's: the received row gets a number of its own.
        QVERIFY(izvrsi(cilj(), {"INSERT INTO TrgKnjiga (Objekat, Dokument, Datum, Zaduzenje) VALUES ('01', 'T-CILJ', "
                                "'2024-01-05', 1)"}));
        const QList<int> kutije{kArtikli, kPartneri, kFaktureVP, kKalkulacijeVP, kTrgovackaKnjiga, kPazari, kKnjigaUra,
                                kKnjigaIra};
        // The second run meets its own rows in the target. They must neither double nor make it
        // fail, so the expectations below are those of a single copy.
        for (int i = 0; i < 2; ++i) {
            PrenosPerioda p(&izvor(), cilj(), izbor(kutije), folder());
            QVERIFY2(p.kopiraj(), qPrintable(p.greska()));
        }
        QCOMPARE(knjigaRedovi(cilj(), "ura"),
                 QStringLiteral("1 U-JAN 2024-01-08 100.00|1 U-FEB2 2024-02-20 3.00|2 U-AV2 2024-01-20 2.00"));
        QCOMPARE(knjigaRedovi(cilj(), "ira"), QStringLiteral("1 I-JAN 2024-01-08 400.00"));
        QCOMPARE(redovi(cilj(), "TrgKnjiga", "Dokument, Zaduzenje", "Dokument"), QStringLiteral("T-1 100.00|T-CILJ 1.00"));
        // F-2 of the afternoon of the last day has arrived. Protokol and Knjizeno are 0, as the
        // invoices are not posted in the target's books.
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument, Protokol, Knjizeno", "Broj"),
                 QStringLiteral("1 F-1 0 0|2 F-2 0 0"));
        QCOMPARE(redovi(cilj(), "Racun", "Broj, RedBroj", "Broj, RedBroj"), QStringLiteral("1 1|2 1|2 2"));
        // The March cost row was in the export but has no costing 2 in the target, so it is left
        // out.
        QCOMPARE(redovi(cilj(), "KalkZtr", "Broj, Opis", "Broj"), QStringLiteral("1 Prevoz"));
        QCOMPARE(redovi(cilj(), "Pazari", "Objekat, Pazar", "Objekat"), QStringLiteral("01 80.00"));
        QCOMPARE(redovi(cilj(), "Artikli", "Sifra", "Sifra"), QStringLiteral("1"));
    }

    // A package received where invoice 5 is another document: it and its
    // lines stay out; a value a column refuses undoes the whole receive.
    void prijem()
    {
        // Number 5 is taken on both sides by different documents: the sender's line has item 1 and
        // quantity 3, the target's item 2 and quantity 9. Any mixing would show in the lines.
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {5, "F-5", QDate(2024, 1, 7), "J5"}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {5, 1, 1, 3}));
        QVERIFY(zaglavlje(cilj(), QStringLiteral("Racun0"), {5, "TUDJA-5", QDate(2024, 1, 2), "X5"}));
        QVERIFY(linija(cilj(), QStringLiteral("Racun"), {5, 1, 2, 9}));
        QVERIFY(knjiga(cilj(), "ura", 1, QDate(2024, 1, 20), "U-STARI", "1"));
        PrenosPerioda izvoz(&izvor(), cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY2(izvoz.izvezi(), qPrintable(izvoz.greska()));

        // Without a source connection the receive has to work from the files alone. The choice of
        // boxes and the folder are those of the export.
        PrenosPerioda p(nullptr, cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY2(p.primi(), qPrintable(p.greska()));
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument", "Broj"), QStringLiteral("1 F-1|2 F-2|5 TUDJA-5"));
        // The last row, 5 2 9, is the target's own. If lines were matched by number without regard
        // to the refused head, a 5 1 3 would appear or replace it.
        QCOMPARE(redovi(cilj(), "Racun", "Broj, Sifra, Kolicina", "Broj, RedBroj"),
                 QStringLiteral("1 1 1|2 1 1|2 1 1|5 2 9"));
        QCOMPARE(knjigaRedovi(cilj(), "ura"), QStringLiteral("1 U-JAN 2024-01-08 100.00"));
    }

    // In the texts %1 stands for the heads file and %2 for the lines file, whichever comes first
    // in the sentence. The counts come from knjige: two January heads with three lines.
    void nepotpunPaket_data()
    {
        QTest::addColumn<QString>("kvar");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("no lines file") << "bez Racun" << "Paket nije primljen: fajl %1 ima 2 zaglavlja, a nema fajla stavki %2.";
        QTest::newRow("no heads file") << "bez Racun0" << "Paket nije primljen: fajl %2 ima 3 stavki, a nema fajla zaglavlja %1.";
        QTest::newRow("lines of no head") << "stavka bez glave"
                                          << "Paket nije dosledan: u fajlu %2 je 2 stavki dokumenata kojih nema u fajlu %1 "
                                             "(Broj 9, 8).";
    }
    // A package that lacks a file it needs, or holds lines of a head it
    // does not have, is refused whole and stores nothing; the complete
    // package received afterwards brings every head with its lines.
    void nepotpunPaket()
    {
        QFETCH(QString, kvar);
        QFETCH(QString, poruka);
        QVERIFY(knjiga(cilj(), "ura", 1, QDate(2024, 1, 20), "U-STARI", "1"));
        PrenosPerioda izvoz(&izvor(), cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY2(izvoz.izvezi(), qPrintable(izvoz.greska()));
        const QString glave = db::transferFilePath(folder(), QStringLiteral("Racun0"));
        const QString stavke = db::transferFilePath(folder(), QStringLiteral("Racun"));
        // Beside the package folder, not in it, so the kept copies are neither received nor listed
        // by uPaketu.
        const QString cuva = m_dir->filePath(QStringLiteral("cuva"));
        QVERIFY(QDir().mkpath(cuva));
        for (const QString& f : {glave, stavke})
            QVERIFY(QFile::copy(f, QDir(cuva).filePath(QFileInfo(f).fileName())));
        // The texts must match those in nepotpunPaket_data; any other value falls into the last
        // branch.
        if (kvar == u"bez Racun")
            QVERIFY(QFile::remove(stavke));
        else if (kvar == u"bez Racun0")
            QVERIFY(QFile::remove(glave));
        else {
            ado::XmlRowset rs = procitaj(folder(), QStringLiteral("Racun"));
            // Copies of the first line are added with Broj 9, 8 and 9, and the last is taken off
            // again. That leaves five lines, two of them without a head. The message names 9
            // before 8, so the numbers stand in file order and are not sorted.
            for (int broj : {9, 8, 9}) {
                rs.rows << rs.rows.first();
                rs.rows.last()[rs.indexOf(QStringLiteral("Broj"))] = QString::number(broj);
            }
            rs.rows.removeLast();
            QFile f(stavke);
            // The file closes when f leaves this branch, so the receive below reads the complete
            // content.
            QVERIFY(f.open(QIODevice::WriteOnly) && rs.write(f));
        }
        // A name and a SHA-1 for each file in the folder. Comparing the list before and after
        // shows that a refused receive neither changes, adds nor removes a package file.
        const auto uPaketu = [&] {
            QStringList out;
            for (const QString& ime : QDir(folder()).entryList(QDir::Files, QDir::Name)) {
                QFile f(QDir(folder()).filePath(ime));
                out << ime + u' ' + QString::fromLatin1(QCryptographicHash::hash(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), QCryptographicHash::Sha1).toHex());
            }
            return out;
        };
        // Taken after the damage was done, so it describes the package the receive is given.
        const QStringList pre = uPaketu();

        PrenosPerioda p(nullptr, cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY(!p.primi());
        QCOMPARE(p.greska(), poruka.arg(QDir::toNativeSeparators(glave), QDir::toNativeSeparators(stavke))
                                 + QStringLiteral(" Ništa nije upisano."));
        QCOMPARE(p.mesto(), QStringLiteral("cmsPrijem"));
        QCOMPARE(redovi(cilj(), "Racun0", "Broj", "Broj"), QString());
        QCOMPARE(redovi(cilj(), "Racun", "Broj", "Broj"), QString());
        // The file for ura is sound, yet the old row must survive: the fault in the invoices stops
        // the book from being replaced too.
        QCOMPARE(knjigaRedovi(cilj(), "ura"), QStringLiteral("1 U-STARI 2024-01-20 1.00"));
        QCOMPARE(uPaketu(), pre);

        // The complete package, received afterwards.
        for (const QString& f : {glave, stavke}) {
            // QFile::copy does not overwrite, so what is left of the damaged package goes first.
            // The result is not checked because one of the files may be gone already.
            QFile::remove(f);
            QVERIFY(QFile::copy(QDir(cuva).filePath(QFileInfo(f).fileName()), f));
        }
        PrenosPerioda ponovo(nullptr, cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY2(ponovo.primi(), qPrintable(ponovo.greska()));
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument", "Broj"), QStringLiteral("1 F-1|2 F-2"));
        // The lines are those of invoices 1 and 2, with nothing left from the added numbers 9 and
        // 8.
        QCOMPARE(redovi(cilj(), "Racun", "Broj, RedBroj, Iznos", "Broj, RedBroj"),
                 QStringLiteral("1 1 10.00|2 1 10.00|2 2 10.00"));
        QCOMPARE(knjigaRedovi(cilj(), "ura"), QStringLiteral("1 U-JAN 2024-01-08 100.00"));
    }

    void odbijenaVrednost_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("vrednost");
        QTest::addColumn<QString>("poruka");
        // The value goes into the last row of its file: Racun has three lines, so the message says
        // row 3, and ura has one, so it says row 1. Rows are counted from 1.
        QTest::newRow("broj") << "Racun" << "Kolicina" << "abc" << "tabela Racun, red 3";
        // Qt's text to double conversion accepts "nan" and "inf", so a check that just asks
        // whether the text converts would let them through to a quantity.
        QTest::newRow("nan") << "Racun" << "Kolicina" << "nan" << "tabela Racun, red 3: vrednost \"nan\" ne odgovara koloni";
        QTest::newRow("inf") << "Racun" << "Kolicina" << "inf" << "tabela Racun, red 3: vrednost \"inf\" ne odgovara koloni";
        QTest::newRow("-inf") << "Racun" << "Kolicina" << "-inf" << "tabela Racun, red 3";
        // 3000000000 is a valid whole number but above 2147483647, the largest 32-bit signed
        // value, so it must be refused and not wrapped around.
        QTest::newRow("ceo preko 32 bita") << "Racun" << "RedBroj" << "3000000000" << "tabela Racun, red 3";
        QTest::newRow("tekst") << "ura" << "Dokument" << QString(40, u'x') << "tabela ura, red 1";
    }
    void odbijenaVrednost()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, kolona);
        QFETCH(QString, vrednost);
        QFETCH(QString, poruka);
        QVERIFY(knjiga(cilj(), "ura", 1, QDate(2024, 1, 20), "U-STARI", "1"));
        PrenosPerioda izvoz(&izvor(), cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY(izvoz.izvezi());
        ado::XmlRowset rs = procitaj(folder(), tabela);
        // The rest of the package stays valid. With the bad value at the end, the rows before it
        // can already have been written when the run fails.
        rs.rows[rs.rows.size() - 1][rs.indexOf(kolona)] = vrednost;
        QFile f(db::transferFilePath(folder(), tabela));
        QVERIFY(f.open(QIODevice::WriteOnly) && rs.write(f));
        // Closing writes out what is still buffered before the receive opens the same file.
        f.close();

        PrenosPerioda p(nullptr, cilj(), izbor({kFaktureVP, kKnjigaUra}), folder());
        QVERIFY(!p.primi());
        QVERIFY2(p.greska().startsWith(poruka), qPrintable(p.greska()));
        QCOMPARE(p.mesto(), QStringLiteral("cmsPrijem"));
        // No head may stay although the bad value sits in the lines or in the book, and the old
        // book row must be back or untouched.
        QCOMPARE(redovi(cilj(), "Racun0", "Broj", "Broj"), QString());
        QCOMPARE(knjigaRedovi(cilj(), "ura"), QStringLiteral("1 U-STARI 2024-01-20 1.00"));
    }

    void knjigeBezDatuma()
    {
        IzborPerioda i = izbor({kKnjigaIra});
        // An invalid start date with the end still set. A book run replaces the target's rows of
        // the period, so with one limit missing there is no period to replace and the copy has to
        // refuse.
        i.od = QDate();
        PrenosPerioda p(&izvor(), cilj(), i, folder());
        QVERIFY(!p.datumiPotpuni());
        QVERIFY(!p.kopiraj());
        QCOMPARE(knjigaRedovi(cilj(), "ira"), QString());
    }

    void oznakaIzmene_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<int>("duzina");
        QTest::addColumn<QString>("oznaka");
        // duzina is the room in the column and 0 means no limit. The mark /I takes 2 characters:
        // with room for 10, "1234567890" is cut to 8 before it is added, and so is "123456789", as
        // 9 + 2 = 11 would not fit. "1234/2024" also comes to 11 but has room for 30.
        QTest::newRow("kratak") << "12/24" << 30 << "12/24/I";
        QTest::newRow("devet") << "1234/2024" << 30 << "1234/2024/I";
        QTest::newRow("pun") << "1234567890" << 10 << "12345678/I";
        QTest::newRow("skoro pun") << "123456789" << 10 << "12345678/I";
        QTest::newRow("bez granice") << "1234567890ABC" << 0 << "1234567890ABC/I";
    }
    void oznakaIzmene()
    {
        QFETCH(QString, dokument);
        QFETCH(int, duzina);
        QFETCH(QString, oznaka);
        QCOMPARE(oznaciIzmenu(dokument, duzina), oznaka);
    }

    // The client option's checks: into an empty target the invoices are
    // numbered from 1 and the costings keep theirs; against a target that
    // has some of them, unchanged ones stay out, changed ones come in marked
    // and noted, new ones after the highest number with their own lines.
    void konverzije()
    {
        // Number 15 leaves a gap after 1 and 2 in the January invoices, so numbering from 1
        // becomes visible: F-15 arrives as 3 and its line moves with it.
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {15, "F-15", QDate(2024, 1, 25), "J15"}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {15, 1}));
        PrenosPerioda prvi(&izvor(), cilj(), izbor({kFaktureVP, kKalkulacijeVP}, true), folder());
        QVERIFY2(prvi.kopiraj(), qPrintable(prvi.greska()));
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument", "Broj"), QStringLiteral("1 F-1|2 F-2|3 F-15"));
        QCOMPARE(redovi(cilj(), "Racun", "Broj, RedBroj", "Broj, RedBroj"), QStringLiteral("1 1|2 1|2 2|3 1"));
        QCOMPARE(redovi(cilj(), "Kalk0", "Broj, Dokument", "Broj"), QStringLiteral("1 K-1"));

        // The second run: all unchanged, nothing comes in.
        PrenosPerioda drugi(&izvor(), cilj(), izbor({kFaktureVP, kKalkulacijeVP}, true), folder());
        QVERIFY2(drugi.kopiraj(), qPrintable(drugi.greska()));
        // Opis is still "-" for all three, so an unchanged invoice gets no note, and F-15 is
        // recognised although it has another number here.
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument, Opis", "Broj"), QStringLiteral("1 F-1 -|2 F-2 -|3 F-15 -"));
        QCOMPARE(redovi(cilj(), "Kalk0", "Broj", "Broj"), QStringLiteral("1"));
        QCOMPARE(redovi(cilj(), "KalkZtr", "Broj", "Broj"), QStringLiteral("1"));

        // Then: F-1 off by exactly 1 (unchanged), F-2 by 1.01 (changed, with
        // the reference of 9 characters), two new ones numbered 5 and 6 in
        // the sender, one dated before the receiver's first day, a new costing.
        QVERIFY(izvrsi(izvor(), {"UPDATE Racun0 SET Iznos = 11 WHERE Broj = 1",
                                 "UPDATE Racun0 SET Iznos = 21.01, Dokument = '1234/2024' WHERE Broj = 2",
                                 "INSERT INTO Kalk0 (Broj, Dokument, Datum) VALUES (3, 'K-3', '2024-01-12')",
                                 "INSERT INTO Kalk (Broj, RedBroj, Sifra) VALUES (3, 1, 2)",
                                 "INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) VALUES (3, 10, 1, 'Utovar', 1)"}));
        // The target gets the same reference, so the amount is what differs between the two
        // invoices and the result is a change, not a new document.
        QVERIFY(izvrsi(cilj(), {"UPDATE Racun0 SET Dokument = '1234/2024' WHERE Broj = 2"}));
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {5, "F-5", QDate(2024, 1, 20), "J5"}));
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {6, "F-6", QDate(2024, 1, 21), "J6"}));
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {7, "F-7", QDate(2024, 1, 1), "J7"}));
        // The quantity repeats the sender's number (5, 6 and 7), so the lines still tell which
        // invoice they came from after renumbering.
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {5, 1, 1, 5}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {6, 1, 1, 6}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {7, 1, 1, 7}));
        // Takes number 5 in the target for a foreign document and makes it the highest there, so
        // incoming invoices start at 6.
        QVERIFY(zaglavlje(cilj(), QStringLiteral("Racun0"), {5, "TUDJA-5", QDate(2024, 1, 2), "X5"}));

        PrenosPerioda izvoz(&izvor(), cilj(), izbor({kFaktureVP, kKalkulacijeVP}, true), folder());
        QVERIFY2(izvoz.izvezi(), qPrintable(izvoz.greska()));
        // The receive starts on 2 January while the package was made from the 1st. F-7 is
        // therefore in the file but before the receiver's first day, and must stay out.
        PrenosPerioda p(nullptr, cilj(), izbor({kFaktureVP, kKalkulacijeVP}, true, QDate(2024, 1, 2)), folder());
        QVERIFY2(p.primi(), qPrintable(p.greska()));
        // The highest number was 5, so the changed invoice comes in as 6, F-5 as 7 and F-6 as 8.
        // The target's invoice 2 keeps its amount of 20.00 and gets a note naming the marked
        // reference; the new one carries 21.01 and a note naming the old reference.
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument, Opis, Iznos", "Broj"),
                 QStringLiteral("1 F-1 - 10.00|2 1234/2024 Postoji izmena1234/2024/I 20.00|3 F-15 - 0.00|5 TUDJA-5 - 0.00"
                                "|6 1234/2024/I IZMENA rn: 1234/2024 21.01|7 F-5 - 0.00|8 F-6 - 0.00"));
        QCOMPARE(redovi(cilj(), "Racun", "Broj, Kolicina, Knjizeno, Protokol", "Broj, RedBroj"),
                 QStringLiteral("1 1 0 0|2 1 0 0|2 1 0 0|3 1 0 0|6 1 0 0|6 1 0 0|7 5 0 0|8 6 0 0"));
        // K-3 had number 3 in the sender and becomes 2, the next after the target's 1. Its line
        // with item 2 and its cost row Utovar move to 2 as well.
        QCOMPARE(redovi(cilj(), "Kalk0", "Broj, Dokument", "Broj"), QStringLiteral("1 K-1|2 K-3"));
        QCOMPARE(redovi(cilj(), "Kalk", "Broj, Sifra", "Broj"), QStringLiteral("1 1|2 2"));
        QCOMPARE(redovi(cilj(), "KalkZtr", "Broj, Opis", "Broj"), QStringLiteral("1 Prevoz|2 Utovar"));
    }

    // A failure after the notes were written undoes them with the rest.
    void neuspehVracaNapomene()
    {
        PrenosPerioda prvi(&izvor(), cilj(), izbor({kFaktureVP}, true), folder());
        QVERIFY(prvi.kopiraj());
        // 50 against the target's 10 is a change, so the run writes a note on the target's F-1 and
        // brings in a marked invoice before it reaches the book.
        QVERIFY(izvrsi(izvor(), {"UPDATE Racun0 SET Iznos = 50 WHERE Broj = 1"}));
        // The condition holds for any row, so the first row written to ura fails. The invoices
        // come before the books in a run and are already done by then.
        QVERIFY(kvar(cilj(), QStringLiteral("ura"), QStringLiteral("1 = 1")));
        PrenosPerioda p(&izvor(), cilj(), izbor({kFaktureVP, kKnjigaUra}, true), folder());
        QVERIFY(!p.kopiraj());
        QVERIFY2(p.greska().startsWith(QStringLiteral("tabela ura, red 1")), qPrintable(p.greska()));
        // No note on F-1 and no third invoice: both the update of an existing row and the added
        // one are undone.
        QCOMPARE(redovi(cilj(), "Racun0", "Broj, Dokument, Opis", "Broj"), QStringLiteral("1 F-1 -|2 F-2 -"));
    }

    // Hand-over notes bring their stock; a note the target has stays out,
    // a new one gets the target's next free posting key, not posted to the
    // target's ledger whatever the sender's was.
    void predajnice()
    {
        QVERIFY(izvrsi(izvor(), {"UPDATE Robno SET KnjizenoFin = 1"}));
        // The run has just the production box, which brings no partners or items, so those the
        // note refers to are put into the target beforehand.
        QVERIFY(izvrsi(cilj(), {"INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000001', 'Kupac')",
                                "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Status) VALUES (1, 'A1', 'Prvi', 1)"}));
        // The two U-9 notes differ in date, Promena, store and quantity but share the document
        // number. The sender's is expected to stay out, so these differences do not make it a new
        // note.
        QVERIFY(robno(cilj(), 40, QDate(2024, 1, 3), 10, "01", "U-9", 1, 2));
        QVERIFY(robno(izvor(), 13, QDate(2024, 1, 11), 122, "22", "U-9", 1, 4));
        PrenosPerioda p(&izvor(), cilj(), izbor({kProizvodnja}, true), folder());
        QVERIFY2(p.kopiraj(), qPrintable(p.greska()));
        // P-1 had key 10 in the sender. The target's highest is 40, so it gets 41, and its line
        // below is moved to the same key.
        QCOMPARE(redovi(cilj(), "Robno", "Protokol, Dokument", "Protokol"), QStringLiteral("40 U-9|41 P-1"));
        QCOMPARE(redovi(cilj(), "RobnoStavke", "Protokol, Sifra, Ulaz", "Protokol"), QStringLiteral("40 1 2|41 1 5"));
        QCOMPARE(redovi(cilj(), "Robno", "Protokol, KnjizenoFin", "Protokol"), QStringLiteral("40 0|41 0"));
        const QString stanje = redovi(cilj(), "Stanje", "Objekat, Sifra, Zalihe, Vrednost", "Objekat, Sifra");
        // 5 is the quantity of P-1 alone; had the second U-9 come in, it would be 5 + 4 = 9. The
        // target's own note has no row in Stanje because robno writes just the ledger.
        QCOMPARE(redovi(cilj(), "Stanje", "Objekat, Sifra, Zalihe", "Objekat, Sifra"), QStringLiteral("22 1 5"));
        // The stock the books rebuild from the ledger is the one the receive left.
        goods::clsRobno r;
        r.setKonekcija(&cilj());
        r.setObjekat(QStringLiteral("22"));
        // Rebuilds the stock of store 22 from the ledger. Comparing with the snapshot, value
        // included, shows that the receive and the rebuild reckon alike.
        QVERIFY(r.AzurirajLager(0, false));
        QCOMPARE(redovi(cilj(), "Stanje", "Objekat, Sifra, Zalihe, Vrednost", "Objekat, Sifra"), stanje);
    }

    // Every box, and the last table refused: every table of the target
    // stays as it was, the cleared VAT-book rows included.
    void neuspehPoslednjeTabele()
    {
        QVERIFY(izvrsi(cilj(), {"INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000001', 'Kupac')"}));
        QVERIFY(knjiga(cilj(), "ura", 1, QDate(2024, 1, 20), "U-STARI", "1"));
        QVERIFY(zaglavlje(izvor(), QStringLiteral("RacunU0"), {1, "U-1", QDate(2024, 1, 9), "J", "000001", "100", 238, "IK1"}));
        QVERIFY(linija(izvor(), QStringLiteral("RacunU"), {1, 1, 1, 1, "82.6446", "100", 21, 0, "100"}));
        // The refused table is the lines of the service invoices, whose heads and all the other
        // boxes come earlier. This is the latest point of failure, with the most to undo.
        QVERIFY(kvar(cilj(), QStringLiteral("RacunU"), QStringLiteral("1 = 1")));
        // Stanje is listed although no box names it, since hand-over notes change it. A table
        // added to the transfer has to be added here to be covered.
        const QStringList tabele{"Artikli", "Partneri", "Racun0", "Racun",  "Kalk0",       "Kalk",   "KalkZtr", "TrgKnjiga",
                                 "Pazari",  "ura",      "ira",    "Robno",  "RobnoStavke", "Stanje", "RacunU0", "RacunU"};
        // All columns of each table, sorted by the first. The table name in front of the rows
        // shows in a failed comparison which table has changed.
        const auto stanje = [&] {
            QStringList r;
            for (const QString& t : tabele)
                r << t + u':' + redovi(cilj(), t, QStringLiteral("*"), QStringLiteral("1"));
            return r;
        };
        // Taken after the target's own rows and the fault are in place, so what differs later
        // comes from the run.
        const QStringList pre = stanje();
        PrenosPerioda p(&izvor(), cilj(),
                        izbor({kArtikli, kPartneri, kFaktureVP, kKalkulacijeVP, kTrgovackaKnjiga, kPazari, kKnjigaUra,
                               kKnjigaIra, kProizvodnja, kFaktureUsluge},
                              true),
                        folder());
        QVERIFY(!p.kopiraj());
        // The message names RacunU, which proves the run got as far as the last table and did not
        // stop early, where an unchanged target would prove little.
        QVERIFY2(p.greska().startsWith(QStringLiteral("tabela RacunU, red 1")), qPrintable(p.greska()));
        QCOMPARE(stanje(), pre);
    }
};

VRK_TEST_MAIN(TstPrenosPerioda)
#include "tst_prenosperioda.moc"
