// The count of the assets on both databases: the hand-over to the terminal
// and to the outside count program (files, backups, the terminal's
// sequence), the count file read in all or nothing, its posting into the
// register, and the count window driven with the mouse.
#include "testsupport/TestMain.h"
#include "AssetsFixture.h"
#include "assets/count/OSPopisIzvoz.h"
#include "assets/count/OSPopisTerminal.h"
#include "assets/count/OSPopisUvoz.h"
#include "assets/count/frmOSPopis.h"
#include "platform/ado/Recordset.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/Unitech.h"
#include "platform/core/LegacyText.h"
#include "AlatZaTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using namespace vrk::assets;

namespace tst_ospopis_detail {

// A file that can't be opened reads as "nema", so a missing file fails a comparison with its own
// text and is not mistaken for an empty one.
QByteArray procitaj(const QString& putanja)
{
    QFile f(putanja);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("nema");
}

// The folder is made first because QFile::open creates no directories. True only if every byte was
// taken. The QFile closes on return, so the content is on disk before the caller hands the path
// on.
bool upisi(const QString& putanja, const QByteArray& sadrzaj)
{
    QDir().mkpath(QFileInfo(putanja).absolutePath());
    QFile f(putanja);
    return f.open(QIODevice::WriteOnly) && f.write(sadrzaj) == sadrzaj.size();
}

// A terminal that is plugged in: it keeps what it was sent.
class Terminal : public components::Unitech
{
public:
    using Unitech::Unitech;
    bool installed() const override { return true; }
    bool Status() const override { return true; }
    // Records the bare host file name and the name it gets on the terminal, for example
    // "operateri.txt>OPERATERI.TXT". The folder is left out because it differs from run to run.
    void Posalji(bool) override { poslato << QFileInfo(HostFajl).fileName() + u'>' + UnitechFajl; }
    // Static, since the registry's factory creates the object and the test never holds it. The
    // list therefore outlives a test, and init() has to empty it.
    static inline QStringList poslato;
};

} // namespace tst_ospopis_detail

using namespace tst_ospopis_detail;
using test::AlatZaTest;

// The fixture is rebuilt for every test and every dialect, so no test sees rows left by another.
// The helpers return a bool or a text and do no checking themselves: a QVERIFY inside a helper
// would only leave the helper and let the test run on.
class TstOSPopis : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AssetsFixture> f;

    // The three codes are deleted before they are inserted, so rows the database already holds
    // can't collide with them. A four-character code stands beside the three-character ones
    // because the import has to split place codes of both lengths.
    bool objekti()
    {
        return f->izvrsi({QStringLiteral("DELETE FROM Objekat WHERE Objekat IN ('000', '001', '1001')"),
                          QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('000', 'Uprava, sjedište')"),
                          QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('001', 'Magacin')"),
                          QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1001', 'Prodavnica Centar')")});
    }
    // Only updates, so the asset must have been created with sredstvo() beforehand.
    bool mesto(const QString& inv, const QString& objekat, const QString& lokacija)
    {
        return f->con().execute(QStringLiteral("UPDATE Osn SET Objekat = ?, Lokacija = ? WHERE InvBroj = ?"),
                                {objekat, lokacija, inv});
    }
    // One register row as text in the order place, room, found mark, counted quantity, barcode,
    // for example "1001|0002|D|1|B". A failed query and an unknown number both give "nema".
    QString red(const QString& inv)
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Objekat, Lokacija, Postoji, PopisKolicina, Barkod FROM Osn WHERE InvBroj = ?"),
                     f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {inv})
            || rs.eof())
            return QStringLiteral("nema");
        QStringList r;
        for (int i = 0; i < 5; ++i)
            r << rs.value(i).toString();
        return r.join(u'|');
    }
    // The count as one text per row, sorted by number so that the lists compare exactly whatever
    // order the file had. A failed query gives one "greska" entry, which can't pass for an empty
    // count.
    QStringList popis()
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT InvBroj, Nalaz, Objekat, Lokacija, Broj FROM OSPopis ORDER BY InvBroj"), f->con()))
            return {QStringLiteral("greska")};
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                               rs.value(3).toString(), rs.value(4).toString()}
                       .join(u'|');
        return out;
    }
    // The assets a count names and the rooms of the places it names.
    bool registar(const QStringList& brojevi)
    {
        for (const QString& inv : brojevi)
            if (!f->sredstvo(inv, QStringLiteral("Sredstvo ") + inv))
                return false;
        // Nine rooms, 0001 to 0003 in each of the three places. Room 0009 is deliberately not
        // among them: the refusal test relies on it being unknown. The rows are inserted without a
        // delete, so a test calls this once, with an empty list if it needs only the rooms.
        for (const char* o : {"000", "001", "1001"})
            for (const char* l : {"0001", "0002", "0003"})
                if (!f->con().execute(QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija) VALUES (?, ?)"),
                                      {QString::fromLatin1(o), QString::fromLatin1(l)}))
                    return false;
        return true;
    }
    // The path is the same each time, so a second call overwrites the first file. An empty path
    // means the file could not be written.
    QString fajlPopisa(const QByteArray& sadrzaj)
    {
        const QString p = f->home.filePath(QStringLiteral("popis.txt"));
        return upisi(p, sadrzaj) ? p : QString();
    }

private slots:
    // Rows added here form Qt Test's global data table, so each test below runs once per dialect,
    // on top of its own data rows.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AssetsFixture>();
        // The fixture is dropped before QSKIP because the macro returns at once.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(objekti());
        // Both records are static and would otherwise still hold the entries of the previous test
        // or dialect.
        Terminal::poslato.clear();
        AlatZaTest::zapis.clear();
        // Spreadsheets and prints go to a recording tool from here on; the tests compare the texts
        // it leaves in zapis.
        GridAlat::postaviProizvodjaca([] { return std::make_unique<AlatZaTest>(); });
    }
    void cleanup()
    {
        GridAlat::postaviProizvodjaca(nullptr);
        // terminalFiles() registers a plugged-in terminal. Putting the plain one back here, and
        // not at the end of that test, also covers the case where a check fails and the test stops
        // early.
        components::ComponentRegistry::registerFactory(components::Unitech::ProgId,
                                                       [] { return std::make_unique<components::Unitech>(); });
        f.reset();
    }

    // The terminal is not plugged in: the four files are written in the
    // Windows code page, the operators kept, the user told.
    void terminalFiles()
    {
        // Three cases: a name with a comma, a name too long for the terminal, and an asset that is
        // marked as sold below.
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto, radni"))
                && f->sredstvo(QStringLiteral("000002"), QStringLiteral("Stolica čelična, kancelarijska okretna"))
                && f->sredstvo(QStringLiteral("000003"), QStringLiteral("Prodati ormar")));
        QVERIFY(mesto(QStringLiteral("000001"), QStringLiteral("000"), QStringLiteral("0001"))
                && mesto(QStringLiteral("000002"), QStringLiteral("000"), QStringLiteral("0001")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET DatumProdaje = '2024-05-01' WHERE InvBroj = '000003'"),
                           QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES "
                                          "('000', '0001', 'Kancelarija, direktor')")}));
        const QString folder = FolderPopisa();
        // The operators' file exists in small letters and must survive the export, while the old
        // LOKACIJE.TXT must be overwritten.
        QVERIFY(upisi(QDir(folder).filePath(QStringLiteral("operateri.txt")), "5;Marko\r\n"));
        QVERIFY(upisi(QDir(folder).filePath(QStringLiteral("LOKACIJE.TXT")), "stari\r\n"));
        // The reply is set before the call because the question is asked inside it.
        f->messages.answer(MsgYes);
        PosaljiNaTerminalOS(f->con());
        // The comma is dropped from asset names and the name ends at 18 characters: "Stolica
        // čelična, kancelarijska okretna" becomes "Stolica čelična ka". The sold 000003 has no
        // line.
        QCOMPARE(procitaj(QDir(folder).filePath(QStringLiteral("SREDSTVA.TXT"))),
                 QByteArray("000001;Sto radni;O\r\n000002;") + encodeCp1250(u"Stolica čelična ka") + QByteArray(";O\r\n"));
        QCOMPARE(procitaj(QDir(folder).filePath(QStringLiteral("operateri.txt"))), QByteArray("5;Marko\r\n"));
        // The file in small letters serves as the operators' file; a second one in capitals must
        // not appear beside it.
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("OPERATERI.TXT"))));
        // Place names are cut at 12 characters and, unlike asset names, keep their comma: "Uprava,
        // sjedište" gives "Uprava, sjed". Only 000 is listed, the place where both unsold assets
        // stand.
        QCOMPARE(procitaj(QDir(folder).filePath(QStringLiteral("LOKACIJE.TXT"))),
                 QByteArray("000;") + encodeCp1250(u"Uprava, sjed") + QByteArray("\r\n"));
        // Rooms follow the same 12-character cut. The line for room 000 comes from a row this test
        // does not insert; only 0001 is its own.
        QCOMPARE(procitaj(QDir(folder).filePath(QStringLiteral("PROSTORIJE.TXT"))),
                 QByteArray("000;") + encodeCp1250(u"Zakednička l") + QByteArray("\r\n0001;Kancelarija,\r\n"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Terminal nije pravilno prikljucen"));
        QCOMPARE(f->panel.text(), QStringLiteral("Terminal nije pravilno prikljucen"));
        QVERIFY(Terminal::poslato.isEmpty());

        // Plugged in: the four files in their order, the first one reported.
        components::ComponentRegistry::registerFactory(components::Unitech::ProgId,
                                                       [] { return std::make_unique<Terminal>(); });
        f->messages.answer(MsgYes);
        PosaljiNaTerminalOS(f->con());
        // The name on the terminal is in capitals even where the host file is not, as the
        // operators' entry shows.
        QCOMPARE(Terminal::poslato,
                 (QStringList{QStringLiteral("SREDSTVA.TXT>SREDSTVA.TXT"), QStringLiteral("operateri.txt>OPERATERI.TXT"),
                              QStringLiteral("LOKACIJE.TXT>LOKACIJE.TXT"),
                              QStringLiteral("PROSTORIJE.TXT>PROSTORIJE.TXT")}));
        QCOMPARE(f->panel.text(), QStringLiteral("Podaci su uspešno poslati na unitech terminal u fajl: SREDSTVA.TXT"));
        // No is no.
        Terminal::poslato.clear();
        f->messages.answer(MsgNo);
        PosaljiNaTerminalOS(f->con());
        QVERIFY(Terminal::poslato.isEmpty());
    }

    // The outside program's lists: names cut or padded to 40, the place
    // code after them; each export keeps the one before as the backup.
    void outsideProgramFiles()
    {
        // Must be set before the send: with it PosaljiNaTerminalOS writes OS.DAT and NAH.DAT for
        // the outside program and not the terminal's four files.
        app::opcije().OpcijaKuf = true;
        // The number 12 shows that short inventory numbers are written as they are, without
        // padding.
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto, radni"))
                && f->sredstvo(QStringLiteral("12"),
                               QStringLiteral("Regal metalni sa pet polica, pocinkovani, za arhivu")));
        QVERIFY(mesto(QStringLiteral("000001"), QStringLiteral("000"), QStringLiteral("0001"))
                && mesto(QStringLiteral("12"), QStringLiteral("1001"), QStringLiteral("0002")));
        const QString sifranti = FolderSifranti();
        // The folder belongs to the outside program: without it nothing is written.
        f->messages.answer(MsgYes);
        PosaljiNaTerminalOS(f->con());
        // The first attempt ends in the error message because the folder does not exist yet; the
        // export must not create it on its own.
        QCOMPARE(f->messages.last().title, QStringLiteral("Izvestaj o gresci"));
        QVERIFY(QDir().mkpath(sifranti));
        f->messages.answer(MsgYes);
        PosaljiNaTerminalOS(f->con());
        QCOMPARE(f->messages.last().text, QStringLiteral("Podaci su snimljeni"));
        const QByteArray prvi = procitaj(QDir(sifranti).filePath(QStringLiteral("OS.DAT")));
        // A line is the number, 40 characters of name and the place code, which is the place,
        // "000", two spaces and the room: 1001 and 0002 give "1001000  0002". Commas go before the
        // cut, so the long name fills 39 characters and the fortieth is the space after
        // "pocinkovani".
        QCOMPARE(prvi, QByteArray("000001") + QStringLiteral("Sto radni").leftJustified(40).toLatin1()
                           + QByteArray("000000  0001\r\n12Regal metalni sa pet polica pocinkovani 1001000  0002\r\n"));
        // Rooms 0001 and 0002 have no line, since mesto() writes them only on the assets and adds
        // nothing to OsLokacije.
        QCOMPARE(procitaj(QDir(sifranti).filePath(QStringLiteral("NAH.DAT"))),
                 QByteArray("000000  000") + encodeCp1250(QStringLiteral("Zakednička lokacija").leftJustified(40)) + "\r\n");
        // The first export has no predecessor, so there is no backup yet.
        QVERIFY(!QFileInfo::exists(QDir(sifranti).filePath(QStringLiteral("OS.BAK"))));
        // The name changes between exports so that the new file and its backup differ and can be
        // told apart.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Naziv = 'Sto' WHERE InvBroj = '000001'")}));
        f->messages.answer(MsgYes);
        PosaljiNaTerminalOS(f->con());
        const QByteArray drugi = procitaj(QDir(sifranti).filePath(QStringLiteral("OS.DAT")));
        QCOMPARE(procitaj(QDir(sifranti).filePath(QStringLiteral("OS.BAK"))), prvi);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Naziv = 'Stol' WHERE InvBroj = '000001'")}));
        f->messages.answer(MsgYes);
        PosaljiNaTerminalOS(f->con());
        // The third export is the one that meets an existing backup. It has to hold the second
        // export now; QFile::rename does not replace an existing target, so a bare rename would
        // leave the first one there.
        QCOMPARE(procitaj(QDir(sifranti).filePath(QStringLiteral("OS.BAK"))), drugi);
        QVERIFY(procitaj(QDir(sifranti).filePath(QStringLiteral("NAH.BAK"))).startsWith("000000  000"));
        // The terminal's folder is not touched in this mode.
        QVERIFY(!QFileInfo::exists(FolderPopisa()));
    }

    void spreadsheets()
    {
        // Two assets, one of them sold, so the recorded list for the count ends in 1. A single Yes
        // covers both sheets.
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")) && f->sredstvo(QStringLiteral("000002"), QStringLiteral("Ormar")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET DatumProdaje = '2024-05-01' WHERE InvBroj = '000002'")}));
        f->messages.answer(MsgYes);
        IzvozZaPopisUExcel(f->con());
        QCOMPARE(AlatZaTest::zapis, (QStringList{QStringLiteral("Excel:Spisak osnovnih sredstava za popis:1"),
                                                 QStringLiteral("Excel:Spisak popisnih mjesta:1")}));
    }

    void countFileRead()
    {
        QVERIFY(registar({QStringLiteral("000123"), QStringLiteral("000124"), QStringLiteral("000125"),
                          QStringLiteral("000200")}));
        // Each line tests a different form: a plain one, one with a third field that is ignored
        // and a four-character place, and one with a doubled quote inside the number, which is
        // stored as 000125.
        const QString p = fajlPopisa("\"000123\",\"001000  0001\"\r\n\"000124\",\"1001000  0002\",\"x\"\r\n"
                                     "\"0001\"\"25\",\"001000  0003\"\r\n");
        IshodUvoza ishod;
        QString why;
        QVERIFY2(UveziPopisIzFajla(f->con(), p, &ishod, &why), qPrintable(why));
        // The code is kept as read and also split: "1001000  0002" gives place 1001 and room 0002,
        // and "001000  0001" gives 001 and 0001. Each row gets the quantity 1.
        QCOMPARE(popis(), (QStringList{QStringLiteral("000123|001000  0001|001|0001|1"),
                                       QStringLiteral("000124|1001000  0002|1001|0002|1"),
                                       QStringLiteral("000125|001000  0003|001|0003|1")}));
        QCOMPARE(ishod.redova, 3);
        // A second file replaces the whole count.
        QVERIFY(UveziPopisIzFajla(f->con(), fajlPopisa("\"000200\",\"000000  0001\"\r\n"), &ishod, &why));
        // Here the place itself is 000, so the code starts with six zeros. The split must still
        // give place 000 and not stop at the first "000" and leave the place empty.
        QCOMPARE(popis(), QStringList{QStringLiteral("000200|000000  0001|000|0001|1")});
    }

    // Each row gives the seventh line of a count file and a part of the reason the import must
    // report for it.
    void countFileRefused_data()
    {
        QTest::addColumn<QByteArray>("sedmi");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("one field") << QByteArray("\"000107\"") << QStringLiteral("red nema inventarski broj");
        QTest::newRow("long number") << QByteArray("\"00000000000107\",\"001000  0001\"")
                                     << QStringLiteral("neispravan inventarski broj");
        // One over the limit: 11 characters of place, "000", two spaces and a four-character room
        // make 20.
        QTest::newRow("long code") << QByteArray("\"000107\",\"12345678901000  0001\"")
                                   << QStringLiteral("duža od 19 znakova");
        // 000101 is already the first line of the same file, so a repeat is refused and not added
        // up.
        QTest::newRow("repeated number") << QByteArray("\"000101\",\"001000  0001\"")
                                         << QStringLiteral("000101 je već u popisu");
        QTest::newRow("unknown place") << QByteArray("\"000107\",\"077000  0001\"")
                                       << QStringLiteral("Objekat 077 ne postoji u šifarniku objekata.");
        QTest::newRow("unknown room") << QByteArray("\"000107\",\"001000  0009\"")
                                      << QStringLiteral("lokacija \"0009\" objekta 001 ne postoji u šifarniku lokacija.");
        QTest::newRow("no such asset") << QByteArray("\"777777\",\"001000  0001\"")
                                       << QStringLiteral("inventarski broj \"777777\" ne postoji u registru");
        // Some conversions accept "nan" as a number. It has to be looked up as plain text and not
        // found.
        QTest::newRow("nan") << QByteArray("\"nan\",\"001000  0001\"") << QStringLiteral("\"nan\" ne postoji u registru");
        // The literal is split after \x1b because a hex escape takes in every hex digit that
        // follows, here 107.
        QTest::newRow("escape") << QByteArray("\"000\x1b" "107\",\"001000  0001\"") << QStringLiteral("kontrolni znak");
        // Built from pieces with an explicit length, since a C string ends at its first NUL. The 7
        // counts the opening quote and the six digits.
        QTest::newRow("NUL") << QByteArray("\"000107", 7) + QByteArray(1, '\0') + QByteArray("\",\"001000  0001\"")
                             << QStringLiteral("kontrolni znak");
        QTest::newRow("NUL in the place") << QByteArray("\"000107\",\"001000 ") + QByteArray(1, '\0') + QByteArray("0001\"")
                                          << QStringLiteral("kontrolni znak");
        // A lone 0xE9 is neither valid UTF-8 nor a control character. The line is still read, and
        // fails only when the register has no such number.
        QTest::newRow("a Latin-1 byte") << QByteArray("\"000\xe9" "07\",\"001000  0001\"")
                                        << QStringLiteral("ne postoji u registru");
    }
    // A bad seventh line refuses the file: the count held before stays.
    void countFileRefused()
    {
        QFETCH(QByteArray, sedmi);
        QFETCH(QString, razlog);
        // 000900 belongs to the count already held; 000101 to 000108 belong to the file under
        // test, so lines one to six and eight are good.
        QStringList brojevi{QStringLiteral("000900")};
        for (int i = 101; i <= 108; ++i)
            brojevi << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        QVERIFY(registar(brojevi));
        QString why;
        QVERIFY(UveziPopisIzFajla(f->con(), fajlPopisa("\"000900\",\"001000  0001\"\r\n"), nullptr, &why));
        QByteArray sadrzaj;
        for (int i = 1; i <= 6; ++i)
            sadrzaj += QStringLiteral("\"%1\",\"001000  0001\"\r\n").arg(100 + i, 6, 10, QLatin1Char('0')).toLatin1();
        // A good line follows the bad one, so the seventh is refused for itself and not for being
        // the last.
        sadrzaj += sedmi + "\r\n\"000108\",\"001000  0001\"\r\n";
        QVERIFY(!UveziPopisIzFajla(f->con(), fajlPopisa(sadrzaj), nullptr, &why));
        QVERIFY2(why.contains(QStringLiteral("Red 7:")) && why.contains(razlog), qPrintable(why));
        // Neither the six good lines before the error nor the eighth may remain, and the old row
        // must not have been deleted on the way.
        QCOMPARE(popis(), QStringList{QStringLiteral("000900|001000  0001|001|0001|1")});
    }

    void emptyCountFileRefused_data()
    {
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::newRow("no byte") << QByteArray();
        QTest::newRow("one line end") << QByteArray("\r\n");
        // Lines holding only spaces or tabs count as no lines at all.
        QTest::newRow("blank lines") << QByteArray("\r\n  \r\n\n\t\r\n");
    }
    // A file without a line is no count: the count held before stays for
    // the posting.
    void emptyCountFileRefused()
    {
        QFETCH(QByteArray, sadrzaj);
        QVERIFY(registar({QStringLiteral("000900")}));
        QString why;
        QVERIFY(UveziPopisIzFajla(f->con(), fajlPopisa("\"000900\",\"001000  0001\"\r\n"), nullptr, &why));
        const QString p = fajlPopisa(sadrzaj);
        // Since a good file replaces the whole count, accepting this one would empty it, and the
        // posting would then mark as not found assets that had been counted.
        QVERIFY(!UveziPopisIzFajla(f->con(), p, nullptr, &why));
        QCOMPARE(why, QStringLiteral("Popis nije učitan: fajl %1 nema nijedan red. Prethodni popis je ostao kakav je bio.")
                          .arg(QDir::toNativeSeparators(p)));
        QCOMPARE(popis(), QStringList{QStringLiteral("000900|001000  0001|001|0001|1")});
    }

    // A file cut short ends inside its last line, which may name another
    // asset: refused and named.  A file saved as UTF-8, mark and all, is
    // read as such; the same file read twice gives the same count.
    void countFileCutOrInUtf8()
    {
        QVERIFY(registar({QStringLiteral("000015"), QStringLiteral("000151"), QStringLiteral("000900")}));
        QString why;
        QVERIFY(UveziPopisIzFajla(f->con(), fajlPopisa("\"000900\",\"001000  0001\"\r\n"), nullptr, &why));
        const QByteArray ceo = "\"000015\",\"001000  0001\"\r\n\"000151\",\"001000  0002\"\r\n";
        // The cuts drop the line end, part of the room, everything after the number, and just the
        // final line feed. Even the first is refused, although its text is whole: without the line
        // end nobody can tell whether more was to follow.
        for (const QByteArray& cut : {ceo.chopped(2), ceo.chopped(6), ceo.chopped(17), ceo.chopped(1)}) {
            QVERIFY(!UveziPopisIzFajla(f->con(), fajlPopisa(cut), nullptr, &why));
            const QString fajl = QDir::toNativeSeparators(f->home.filePath(QStringLiteral("popis.txt")));
            QVERIFY2(why.startsWith(QStringLiteral("Popis nije učitan (fajl %1). Red 2: red \"").arg(fajl))
                         && why.contains(QStringLiteral("nije potpun")),
                     qPrintable(why));
            // The complete first line, 000015, is not taken in either.
            QCOMPARE(popis(), QStringList{QStringLiteral("000900|001000  0001|001|0001|1")});
        }
        // The three bytes are the UTF-8 byte order mark. Left in place they would stand before the
        // first quote and spoil the first number.
        const QByteArray utf8 = QByteArray("\xef\xbb\xbf") + ceo;
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(UveziPopisIzFajla(f->con(), fajlPopisa(utf8), nullptr, &why), qPrintable(why));
            QCOMPARE(popis(), (QStringList{QStringLiteral("000015|001000  0001|001|0001|1"),
                                           QStringLiteral("000151|001000  0002|001|0002|1")}));
        }
    }

    void longCountFile()
    {
        QByteArray sadrzaj;
        QVERIFY(registar({}));
        // One transaction around the 12000 inserts spares a commit for each. It is closed before
        // the import begins.
        ado::Transaction t(f->con());
        for (int i = 1; i <= 12000; ++i) {
            const QString inv = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            QVERIFY(f->sredstvo(inv, inv));
            sadrzaj += QStringLiteral("\"%1\",\"001000  0001\"\r\n").arg(inv).toLatin1();
        }
        QVERIFY(t.commit());
        IshodUvoza ishod;
        QString why;
        int poslednji = 0;
        // The progress call passes the row reached as its first argument. Only the last value is
        // kept, so the check below shows that progress ends exactly at the maximum.
        QVERIFY2(UveziPopisIzFajla(f->con(), fajlPopisa(sadrzaj), &ishod, &why, [&](int n, int) { poslednji = n; }),
                 qPrintable(why));
        QCOMPARE(ishod.maksimum, 12000);
        QCOMPARE(poslednji, 12000);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPopis")), QStringLiteral("12000"));
    }

    void posting()
    {
        // Place 000, room 0009 and barcode B are set on every asset, so whatever the posting
        // changes or leaves alone shows up in red().
        auto aktivirano = [this](const QString& inv, const QString& datum) {
            return f->sredstvo(inv, QStringLiteral("Sredstvo ") + inv)
                   && f->con().execute(QStringLiteral("UPDATE Osn SET DatumAktiviranja = ?, Objekat = '000', "
                                                      "Lokacija = '0009', Barkod = 'B' WHERE InvBroj = ?"),
                                       {QDate::fromString(datum, Qt::ISODate), inv});
        };
        // The four cases for the year 2024: an older asset that will be counted, an older one that
        // won't, one activated in 2024 itself, and an old one with the two-character number 99.
        QVERIFY(aktivirano(QStringLiteral("000123"), QStringLiteral("2020-01-01")));
        QVERIFY(aktivirano(QStringLiteral("000200"), QStringLiteral("2023-06-01")));
        QVERIFY(aktivirano(QStringLiteral("000201"), QStringLiteral("2024-02-01")));
        QVERIFY(aktivirano(QStringLiteral("99"), QStringLiteral("2020-01-01")));
        // Taken before any posting, as the state these two assets must still have afterwards.
        const QString tekuca = red(QStringLiteral("000201")), mali = red(QStringLiteral("99"));
        QVERIFY(registar({}));
        QString why;
        // Before a count is read, the posting would mark both older assets.
        int uPopisu = -1;
        // The two are 000123 and 000200. 000201 is out because it was activated within the year,
        // and 99 is not included despite its date.
        QCOMPARE(BrojNenadjenih(f->con(), QStringLiteral("2024"), &uPopisu, &why), 2);
        QCOMPARE(uPopisu, 0);
        QVERIFY(UveziPopisIzFajla(f->con(), fajlPopisa("\"000123\",\"1001000  0002\"\r\n"), nullptr, &why));
        // 000123 is in the count now, which leaves only 000200.
        QCOMPARE(BrojNenadjenih(f->con(), QStringLiteral("2024"), &uPopisu, &why), 1);
        QCOMPARE(uPopisu, 1);
        QVERIFY2(KnjiziPopis(f->con(), QStringLiteral("2024"), &why), qPrintable(why));
        // A counted asset moves to the place and room where it was found, gets D and the counted
        // quantity, and keeps its barcode.
        QCOMPARE(red(QStringLiteral("000123")), QStringLiteral("1001|0002|D|1|B"));
        // An asset not found keeps its place and room, but gets N, the quantity 0 and "000" for
        // its barcode.
        QCOMPARE(red(QStringLiteral("000200")), QStringLiteral("000|0009|N|0|000"));
        QCOMPARE(red(QStringLiteral("000201")), tekuca);
        QCOMPARE(red(QStringLiteral("99")), mali);
        // Without this the two comparisons above would also pass if the assets had carried the N
        // mark from the start.
        QVERIFY(!tekuca.contains(QStringLiteral("|N|")) && !mali.contains(QStringLiteral("|N|")));
        // The count stays and can be posted again.
        QVERIFY(KnjiziPopis(f->con(), QStringLiteral("2024"), &why));
        // The second posting gives the same row: the quantity is set, not added to.
        QCOMPARE(red(QStringLiteral("000123")), QStringLiteral("1001|0002|D|1|B"));
    }

    // Without the option the terminal's own file is read, from the import
    // button and from the terminal button alike; sending asks first.
    void terminalModeWindow()
    {
        QVERIFY(registar({QStringLiteral("000123")}));
        QVERIFY(upisi(QDir(FolderPopisa()).filePath(QStringLiteral("data.txt")), "\"000123\",\"001000  0001\"\r\n"));
        // A QPointer turns null if the window is deleted, so a stale pointer is not used after a
        // close.
        QPointer<frmOSPopis> w = frmOSPopis::Prikaz();
        QVERIFY(w);
        QVERIFY(!w->kufMod());
        // isVisibleTo asks whether the button would show whenever its window does, so the answer
        // does not depend on the window really being on screen.
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("cmdImport"))->isVisibleTo(w));
        f->messages.answer(MsgYes);
        // The terminal button reads data.txt from the count folder; the test passes no path.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdUnitek")), Qt::LeftButton);
        QCOMPARE(popis(), QStringList{QStringLiteral("000123|001000  0001|001|0001|1")});
        f->messages.answer(MsgNo);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdPosalji")), Qt::LeftButton);
        QCOMPARE(f->messages.last().text, QStringLiteral("Slanje podataka na terminal za pravljenje popisa"));
        // After No the export must not even have written its files, let alone sent them.
        QVERIFY(!QFileInfo::exists(QDir(FolderPopisa()).filePath(QStringLiteral("SREDSTVA.TXT"))));
        w->close();
    }

    // The window as the user works it: the outside program's file is
    // offered, read in, shown beside the book and posted.
    void countWindow()
    {
        // Set before the window is opened, as the window shows different controls in this mode.
        app::opcije().OpcijaKuf = true;
        QPointer<frmOSPopis> w = frmOSPopis::Prikaz();
        QVERIFY(w);
        // The result file does not exist yet, so the path field stays hidden. It appears in the
        // second window, opened after the file is written.
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("Text1"))->isVisibleTo(w));
        // An empty count has nothing to export.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdExcel")), Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate unet popis")});
        w->close();
        QVERIFY(f->sredstvo(QStringLiteral("000123"), QStringLiteral("Laptop")));
        // With the laptop there are three assets; the file below names 000123 and 000777, and
        // 000100 is left as the one not found.
        QVERIFY(registar({QStringLiteral("000777"), QStringLiteral("000100")}));
        // Without a WHERE on purpose: every asset must be old enough to be marked, or 000100 would
        // escape the warning.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET DatumAktiviranja = '2020-01-01'")}));
        QVERIFY(upisi(FajlRezultataFindwin(), "\"000123\",\"1001000  0002\"\r\n\"000777\",\"001000  0001\"\r\n"));
        w = frmOSPopis::Prikaz();
        QVERIFY(w);
        auto* put = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(put->isVisibleTo(w));
        QCOMPARE(QDir::fromNativeSeparators(put->text()), FajlRezultataFindwin());
        f->messages.answer(MsgYes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
        QCOMPARE(popis().size(), 2);
        // Counted and booked: the two counted, and the third that was not.
        QCOMPARE(w->rs0()->recordCount(), 3);
        // The asset not counted is told before it is marked; No leaves it.
        f->messages.answer(MsgYes);
        // Two questions are asked in turn: Yes goes to the posting itself, No to the warning about
        // assets not found.
        f->messages.answer(MsgNo);
        f->messages.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdAzur")), Qt::LeftButton);
        QCOMPARE(f->messages.last().text, QStringLiteral("Knjiženje popisa označiće 1 sredstava kao nepronađena (nisu u "
                                                         "popisu, a aktivirana su pre %1. godine). Da li nastavljate?")
                                              .arg(app::appState().Godina));
        QCOMPARE(f->messages.last().title, QStringLiteral("Knjiženje Popisa OS"));
        // No to the second question must stop the posting before anything is marked.
        QVERIFY(!red(QStringLiteral("000100")).contains(QStringLiteral("|N|")));
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdAzur")), Qt::LeftButton);
        QCOMPARE(f->messages.last().title, QStringLiteral("Knjiženje Popisa OS"));
        QVERIFY(red(QStringLiteral("000100")).contains(QStringLiteral("|N|")));
        // The first 11 characters are the place, the room and the mark; quantity and barcode are
        // covered by posting().
        QCOMPARE(red(QStringLiteral("000123")).left(11), QStringLiteral("1001|0002|D"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        // The 3 matches the window's record count: the print holds the uncounted asset too.
        QCOMPARE(AlatZaTest::zapis.last(), QStringLiteral("Stampa:Popis Osnovnih sredstava:3"));
        w->close();
    }
};

// The moc file is included after this because the Q_OBJECT class stands in a .cpp file; without it
// the class's meta-object code would be missing at link time.
VRK_TEST_MAIN(TstOSPopis)
#include "tst_ospopis.moc"
