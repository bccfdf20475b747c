// The item form's "Prenos sifara" by files, headless on both databases:
// the item master saved into the transfer file (the rows the list shows)
// and received back in each way the questions allow, all or nothing; the
// barcode list; the transport file with its progress and its refusal.
#include "testsupport/TestMain.h"
#include "db/TableTransfer.h"
#include "PartnerFixture.h"
#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/items/ArtikliPrenos.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "platform/core/LegacyText.h"
#include "platform/shell/DetachedProcess.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace vrk;
using master::frmArtikli;

namespace {
// Records what the form sets on the progress bar without drawing anything. transportFile hands it
// to app::progresBar() and afterwards reads the first maximum and whether the bar was hidden
// again.
class TrakaZaTest : public app::ProgresBar
{
public:
    void setVisible(bool v) override { vidljiva = v; }
    bool isVisible() const override { return vidljiva; }
    void setMax(int m) override
    {
        // -1 means no maximum yet, so the first setMax is kept here while later calls change
        // najvise alone. A command that sets 100 and later resets the bar still leaves 100 to
        // check.
        if (prviMax < 0)
            prviMax = m;
        najvise = m;
    }
    int max() const override { return najvise; }
    void setValue(int v) override { vrednost = v; }
    int value() const override { return vrednost; }
    bool vidljiva = false;
    int prviMax = -1, najvise = 0, vrednost = 0;
};
} // namespace

// Every text the status panel was given.
class PanelSvih : public app::StatusPanel
{
public:
    void setText(const QString& t) override { tekstovi << t; }
    // With no text yet the index is -1, and QList::value answers an out-of-range index with an
    // empty string, where last() on an empty list would be invalid.
    QString text() const override { return tekstovi.value(tekstovi.size() - 1); }
    QStringList tekstovi;
};

// Runs each command through the menu action of a real form and judges it by three things: the
// recorded messages, the item table and the file written. The fixture and its database are made
// anew for each test, but the options, rights and file path are process-wide, so init and cleanup
// bring them to a known state.
class TstFrmArtikliPrenos : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // Triggers a command by its object name: 2 saves the master, 3 receives it, 4 writes the
    // barcode list, 5 reads the transport file, 6 writes the terminal file. The callers check
    // results as soon as this returns, so answers to the questions must be queued before the call.
    static void meni(frmArtikli& frm, int i)
    {
        QAction* a = frm.findChild<QAction*>(QStringLiteral("mnuEx_%1").arg(i));
        // A failed QVERIFY leaves this helper and not the test that called it; the check mainly
        // keeps a null action from being triggered.
        QVERIFY(a);
        a->trigger();
    }
    QString jedan(const QString& sql) { return f->jedan(sql); }
    // Inserts an item whose code is its id padded with zeros to six digits: 1 becomes 000001, 151
    // becomes 000151. Tests open the form by this code, while receives and SQL go by the id.
    bool artikal(int sifra, const QString& naziv, const QVariant& barkod = QVariant())
    {
        return f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, "
                                               "Barkod, Status) VALUES (?, ?, ?, 'kg', 'P1', 0, ?, 1)"),
                                {sifra, QStringLiteral("%1").arg(sifra, 6, 10, QChar(u'0')), naziv, barkod});
    }
    // A snapshot for comparing the master before and after a command, such as "1 000001 Jabuka|2
    // 000002 Kruska". It holds id, code and name, so a change of price or category does not show
    // in it. The sort by id keeps the comparison free of the order in which rows were stored.
    QString sve()
    {
        QStringList r;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Sifra, Artikal, NazivArtikla FROM Artikli ORDER BY Sifra"), f->con()))
            return QStringLiteral("<error>");
        for (; !rs.eof(); rs.moveNext())
            r << rs.value(0).toString() + u' ' + rs.value(1).toString() + u' ' + rs.value(2).toString();
        return r.join(u'|');
    }
    // Asks the program itself for the path, so the tests follow it if the file name or the export
    // folder changes.
    QString fajl() const { return master::prenos::fajlSifarnika(app::IzvozniFolder()); }
    // The form's list narrowed to all items but item 2, saved to the file.
    void snimi()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // Saving takes the filtered list, so the file holds items 1 and 3. Item 3 is therefore the
        // second row, which is why later tests expect "red 2" in messages about it.
        QVERIFY(frm.rs0->setFilter(QStringLiteral("Sifra <> 2")));
        // Empties the record so that text 0 below is the message of this save and not one from an
        // earlier step.
        f->messages.clear();
        meni(frm, 2);
        // The first 26 characters are the fixed words plus the slash that opens an absolute
        // Unix-style path; the path itself is checked on the next line.
        QCOMPARE(f->messages.texts().value(0).left(26), QStringLiteral("Šifarnik snimljen u fajl /"));
        QVERIFY(f->messages.texts().value(0).contains(QDir::toNativeSeparators(fajl())));
    }
    // Opens a form and receives with the answers queued; true when the
    // receive told its success (the form then closed).
    bool primi(std::initializer_list<int> odgovori)
    {
        master::oslobodiCArtikal();
        frmArtikli frm;
        // The form opens on item 000001, so a test has to leave an item with that code in place
        // before it calls this.
        if (!frm.ucitaj(QStringLiteral("000001")))
            return false;
        // Answers are used in the order of the questions: go ahead, take the whole master, delete
        // the present items. {Yes, No} adds missing items, {Yes, Yes, No} takes the whole master
        // without deleting, {Yes, Yes, Yes} replaces it, {No} stops at once.
        for (int o : odgovori)
            f->messages.answer(o);
        // Clears the recorded messages after the answers are queued, so clear() has to leave the
        // queue alone; otherwise the questions would find no answers.
        f->messages.clear();
        meni(frm, 3);
        // Looks at the last message, or at an empty string if none was shown. Just the start is
        // compared, since the text goes on to ask the user to restart the program.
        const bool primljeno = f->messages.texts().value(f->messages.texts().size() - 1)
                                   .startsWith(QStringLiteral("Šifarnik artikala primljen u bazu podataka."));
        // The success message alone is not enough: the form must also have let go of its recordset
        // and closed as accepted, because its list would show the items from before the receive.
        return primljeno && frm.rs0 == nullptr && frm.result() == QDialog::Accepted;
    }

private slots:
    // The rows made here are global test data, so each test function runs once for each database,
    // and init reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            // Dropped before QSKIP, which returns from init, so that cleanup finds no fixture and
            // passes over the file.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                             QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
        // These settings are shared by the whole process and some tests change them, for example
        // by taking away the superuser right. They are set again here so that no test depends on
        // the one before it. The code length of 6 matches the padded codes that artikal() writes.
        app::opcije().Lite = false;
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::konfiguracija().DuzinaSifre = 6;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"),
                              QStringLiteral("0"));
        // The items below carry tariff P1, so the tariff is inserted before them.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) "
                                          "VALUES ('P1', 'Opsta', 21, 21)")}));
        QVERIFY(artikal(1, QStringLiteral("Jabuka")));
        QVERIFY(artikal(2, QStringLiteral("Kruska")));
        QVERIFY(artikal(3, QStringLiteral("Sljiva")));
    }
    void cleanup()
    {
        app::postaviProveruPrava({});
        // The progress bar is a local object of transportFile. Clearing the pointer here also
        // covers a test that ended early on a failed check, since the object is gone by then.
        app::progresBar() = nullptr;
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        // The export folder is not part of the fixture, so the saved file would otherwise still be
        // there for the next test or the next database.
        if (f)
            QFile::remove(fajl());
        f.reset();
    }

    // The shown rows go to the file; No to the whole master adds only the
    // missing items and keeps the others as they are.
    void saveAndAddMissing()
    {
        snimi();
        QFile in(fajl());
        QVERIFY(in.open(QIODevice::ReadOnly));
        ado::XmlRowset x;
        QVERIFY(x.read(in));
        // Three items are in the master and the filter hid item 2, so two rows show that the list
        // was saved and not the table.
        QCOMPARE(x.rows.size(), 2);
        // Saving again replaces the file.
        snimi();

        // The file still has items 1 and 3 under their old names. The receive should add item 3,
        // which is now missing, and leave "Jabuka zuta" alone although the file says "Jabuka";
        // item 2 is not in the file and stays too.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Artikli WHERE Sifra = 3"),
                           QStringLiteral("UPDATE Artikli SET NazivArtikla = 'Jabuka zuta' WHERE Sifra = 1")}));
        QVERIFY(primi({MsgYes, MsgNo}));
        QCOMPARE(f->messages.titles().value(0), QStringLiteral("Prijem šifarnika artikala"));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Šifarnik artikala primljen u bazu podataka. Molim Vas da "
                                                            "izađete iz programa i ponovo uđete da bi sve bilo ok."));
        QCOMPARE(sve(), QStringLiteral("1 000001 Jabuka zuta|2 000002 Kruska|3 000003 Sljiva"));
    }

    // Yes to the whole master: the deletion asked about; No keeps the items
    // and still imports, Yes replaces them with the file's.
    void replaceTheMaster()
    {
        snimi();
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET NazivArtikla = 'Jabuka zuta' WHERE Sifra = 1")}));
        // Without the deletion the present items win. Items 1 and 3 both exist, so nothing is
        // added and the new name of item 1 survives.
        QVERIFY(primi({MsgYes, MsgYes, MsgNo}));
        // The third message is the deletion question. It counts the whole master, 3 items, and not
        // the 2 that the file holds.
        QCOMPARE(f->messages.texts().value(2), QStringLiteral("Brisanje 3 artikala iz postojećeg šifarnika"));
        QCOMPARE(f->messages.titles().value(2), QStringLiteral("Prijem šifarnika"));
        QCOMPARE(sve(), QStringLiteral("1 000001 Jabuka zuta|2 000002 Kruska|3 000003 Sljiva"));
        // Uses the file saved at the start of the test. With the deletion confirmed, item 1 gets
        // its old name back and item 2 disappears, since the file has no row for it.
        QVERIFY(primi({MsgYes, MsgYes, MsgYes}));
        QCOMPARE(sve(), QStringLiteral("1 000001 Jabuka|3 000003 Sljiva"));
        // Not ready: nothing happens and the form stays.
        QVERIFY(!primi({MsgNo}));
        QCOMPARE(f->messages.texts().size(), 1);
    }

    // A row that cannot go in leaves every item as it was; a file that is
    // no rowset is told with its name and line; no right, no receive.
    void failedReceiveChangesNothing()
    {
        snimi();
        const QString pre = sve();
        // The trigger makes the database itself refuse item 3, which no check of the file could
        // foresee. By then the old items are deleted and item 1 is inserted, so an unchanged
        // master proves that the whole receive was rolled back. SQLite's RAISE(ABORT) undoes just
        // the failing statement, so there the rollback depends on the receive itself.
        if (f->postgres()) {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION kvar() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Sifra = 3 THEN RAISE EXCEPTION 'kvar'; END IF; RETURN NEW; "
                                              "END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER kvar BEFORE INSERT ON Artikli FOR EACH ROW "
                                              "EXECUTE FUNCTION kvar()")}));
        } else {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER kvar BEFORE INSERT ON Artikli WHEN NEW.Sifra = 3 "
                                              "BEGIN SELECT RAISE(ABORT, 'kvar'); END")}));
        }
        QVERIFY(!primi({MsgYes, MsgYes, MsgYes}));
        QCOMPARE(sve(), pre);
        QVERIFY2(f->messages.texts().last().contains(QStringLiteral("nije primljen: tabela Artikli, red 2: "))
                     && f->messages.texts().last().contains(QStringLiteral("šifarnik je ostao kakav je bio")),
                 qPrintable(f->messages.texts().last()));

        QFile pokvaren(fajl());
        QVERIFY(pokvaren.open(QIODevice::WriteOnly));
        // An unfinished tag on the second line stops the XML parser. The check asks for the file
        // name and the beginning of the line note, not for a particular line number.
        pokvaren.write("<xml>\n<nije rowset");
        pokvaren.close();
        QVERIFY(!primi({MsgYes}));
        QVERIFY(f->messages.texts().last().contains(QDir::toNativeSeparators(fajl()) + QStringLiteral(" nije ispravan (red ")));
        QCOMPARE(sve(), pre);

        QFile::remove(fajl());
        // No answers are queued because none should be needed: a missing file is reported before
        // the first question, and the comparison with a one-entry list proves there was no other
        // message.
        QVERIFY(!primi({}));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Fajl sa snimljenim šifarnikom artikala (") + QDir::toNativeSeparators(fajl())
                             + QStringLiteral(") ne postoji pa nije moguć prijem šifarnika")});
        // The file is put back first, so the refusal below can come from the missing right and not
        // from the missing file.
        snimi();
        app::prava().PravoSuperuser = false;
        // Refuses exactly one right, "Artikli" with 4, and grants the others. The superuser right
        // is taken away as well, so that the answer depends on this function. The single message
        // shows that the refusal comes before any question.
        app::postaviProveruPrava([](const QString& k, int n) { return !(k == u"Artikli" && n == 4); });
        QVERIFY(!primi({MsgYes, MsgYes, MsgYes}));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate pravo izmene šifarnika artikala.")});
    }

    void hostileMasterRefusedWhole_data()
    {
        // naziv is the part of the refusal that must appear, naming the column and, where it is
        // short, the value. polje and vrednost say which attribute of the saved file is
        // overwritten.
        QTest::addColumn<QString>("polje");
        QTest::addColumn<QString>("vrednost");  // "~": the attribute left out
        QTest::addColumn<QString>("naziv");
        QTest::newRow("nan price") << "Cena" << "nan" << "\"nan\" ne odgovara koloni Cena";
        QTest::newRow("inf price") << "Cena" << "inf" << "\"inf\" ne odgovara koloni Cena";
        QTest::newRow("text for a price") << "Cena" << "deset" << "\"deset\" ne odgovara koloni Cena";
        QTest::newRow("text for an id") << "Sifra" << "tri" << "\"tri\" ne odgovara koloni Sifra";
        QTest::newRow("no id") << "Sifra" << "~" << "kolona Sifra nema vrednost";
        // SQLite does not enforce the length of a VARCHAR column, so on that database an overlong
        // text would be stored without complaint. The receive has to compare the length itself for
        // both databases to refuse the row.
        QTest::newRow("long name") << "NazivArtikla" << QString(51, u'n') << "ne odgovara koloni NazivArtikla";
        QTest::newRow("long code") << "Artikal" << QString(21, u'7') << "ne odgovara koloni Artikal";
    }
    // The whole master with one item that does not fit: refused before the
    // deletion is asked, every item as it was; the file and row named.
    void hostileMasterRefusedWhole()
    {
        QFETCH(QString, polje);
        QFETCH(QString, vrednost);
        QFETCH(QString, naziv);
        snimi();
        ado::XmlRowset x;
        QVERIFY(db::procitajFajlTabele(fajl(), x));
        // Index 1 is the second row, item 3, which the message counts from one as "red 2". An
        // empty optional makes the writer leave the attribute out, which differs from writing an
        // empty text.
        x.rows[1][x.indexOf(polje)] = vrednost == QLatin1String("~") ? std::nullopt : std::optional<QString>(vrednost);
        {
            // The inner block closes the file, and so flushes it, before the receive opens it by
            // name.
            QFile out(fajl());
            QVERIFY(out.open(QIODevice::WriteOnly) && x.write(out));
        }
        const QString pre = sve();
        // Three times Yes would also confirm the deletion if it were asked. The loop at the end
        // then shows that the refusal came earlier, with the good first row not inserted either.
        QVERIFY(!primi({MsgYes, MsgYes, MsgYes}));
        QCOMPARE(sve(), pre);
        const QString poruka = f->messages.texts().last();
        // The column name is compared without regard to case, since PostgreSQL folds unquoted
        // names to lower case while SQLite keeps them as declared.
        QVERIFY2(poruka.contains(QDir::toNativeSeparators(fajl()) + QStringLiteral(" nije primljen: tabela Artikli, red 2: "))
                     && poruka.contains(naziv, Qt::CaseInsensitive) && poruka.endsWith(QStringLiteral("šifarnik je ostao kakav je bio.")),
                 qPrintable(poruka));
        for (const QString& t : f->messages.texts())
            QVERIFY2(!t.startsWith(QStringLiteral("Brisanje ")), qPrintable(t));
    }

    // A file with its schema and no item never empties the master, and the
    // deletion is not even asked.
    void emptyFileNeverEmptiesTheMaster()
    {
        {
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("000001")));
            // No item has id 99, so the list is empty and the save writes a file with columns but
            // no rows. Replacing the master with it would delete all three items and insert none.
            QVERIFY(frm.rs0->setFilter(QStringLiteral("Sifra = 99")));
            meni(frm, 2);
        }
        const QString pre = sve();
        QVERIFY(!primi({MsgYes, MsgYes, MsgYes}));
        QCOMPARE(sve(), pre);
        // Two questions and the refusal make three messages; a deletion question would have made
        // it four or taken the refusal's place.
        QCOMPARE(f->messages.texts().size(), 3);
        QVERIFY2(f->messages.texts().last().contains(QStringLiteral("Fajl %1 nema nijedan artikal; šifarnik je ostao "
                                                                    "kakav je bio.")
                                                         .arg(QDir::toNativeSeparators(fajl()))),
                 qPrintable(f->messages.texts().last()));
        // Received as missing items only, it is refused the same way.
        QVERIFY(!primi({MsgYes, MsgNo}));
        QCOMPARE(sve(), pre);
    }

    // Barcode or id, the name without ";", Windows-1250 and CR LF.
    void barcodeList()
    {
        // The semicolon in the name would split the field when the list is read, so it must be
        // dropped. Item 2 gets an empty barcode while item 3 has none at all, and the two are
        // written differently.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = '4006381333931', NazivArtikla = 'AČaj;B' "
                                          "WHERE Sifra = 1"),
                           QStringLiteral("UPDATE Artikli SET Barkod = '' WHERE Sifra = 2")}));
        QTemporaryDir dir;
        const QString ime = dir.filePath(QStringLiteral("lista.txt"));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        f->messages.answerText(ime);
        f->messages.clear();
        meni(frm, 4);
        QCOMPARE(f->messages.titles().value(0), QStringLiteral("Export artikala"));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Zavrseno"));
        QFile in(ime);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Compares raw bytes, so the encoding and the line ends are checked too. The empty barcode
        // of item 2 stays an empty first field, while item 3 without a barcode is listed under its
        // id.
        QCOMPARE(in.readAll(), encodeCp1250(u"4006381333931;AČajB\r\n;Kruska\r\n3;Sljiva\r\n"));
        // No name: the opening fails and is reported.
        f->messages.answerText(QString(), false);
        f->messages.clear();
        meni(frm, 4);
        // The name prompt and the error report; a third message would mean that the export went on
        // without a file.
        QCOMPARE(f->messages.texts().size(), 2);
        QVERIFY(f->messages.texts().last().contains(QStringLiteral("Nije uneto ime fajla.")));
    }

    // The terminal file: barcode or id, the name without ";" cut to 18, the
    // price; further barcodes on lines of their own; sent through the
    // transfer program or the link component.
    void terminal()
    {
        QVERIFY(f->napravi({QStringLiteral("Stanje"), QStringLiteral("Robno"), QStringLiteral("RobnoStavke"),
                            QStringLiteral("Art3x")}));
        // Each item covers one case: item 1 has its own barcode, item 2 has a blank one and
        // further codes in Art3x, item 3 has none, and item 1234 has a long name with a semicolon
        // and no price. The Art3x row holding a single blank must produce no line.
        QVERIFY(f->izvrsi({
            QStringLiteral("UPDATE Artikli SET Barkod = '4006381333931', Cena = 12.5 WHERE Sifra = 1"),
            QStringLiteral("UPDATE Artikli SET Barkod = '   ', Cena = 3 WHERE Sifra = 2"),
            QStringLiteral("UPDATE Artikli SET Cena = 7 WHERE Sifra = 3"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Cena, Status) "
                           "VALUES (1234, '001234', 'Čokolada; mliječna sa lješnikom', 'kom', 'P1', 0, NULL, 1)"),
            QStringLiteral("INSERT INTO Art3x (ID, Bar_code) VALUES ('2', '96385074')"),
            QStringLiteral("INSERT INTO Art3x (ID, Bar_code) VALUES ('2', '01234565')"),
            QStringLiteral("INSERT INTO Art3x (ID, Bar_code) VALUES ('2', ' ')"),
            QStringLiteral("CREATE TABLE ArhivaZaPos (ID INTEGER, bar_cod VARCHAR(20), PLU_naziv VARCHAR(40), Cena REAL)"),
        }));
        PanelSvih panel;
        app::statusPanel() = &panel;
        QList<shell::DetachedRequest> pokrenuti;
        // Takes the place of starting a process: the request is recorded and reported as started,
        // so the test can examine the program and folder without running anything.
        shell::setDetachedRequestStarter([&](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
        const QString fajl = QDir(app::IzvozniFolder()).filePath(QStringLiteral("articles.txt"));
        const auto procitaj = [&fajl] {
            QFile in(fajl);
            return in.open(QIODevice::ReadOnly) ? decodeCp1250(in.readAll()) : QStringLiteral("<none>");
        };
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        panel.tekstovi.clear();

        // All items (the till's archive is empty: no second question); no
        // transfer program, a link that is not installed.
        f->messages.answer(MsgNo);
        f->messages.clear();
        meni(frm, 6);
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Slanje artikala na Unitech")});
        // The captions stand for Yes, No and Cancel in that order, so the No queued above picks
        // "Svi".
        QCOMPARE(f->messages.last().captions, QStringLiteral("Sa stanjem;Svi;Odustani"));
        // Item 2 appears once for each further code, in code order and not in order of insertion,
        // and gets no line under its id. The semicolon goes before the cut: "Čokolada mliječna "
        // is exactly 18 characters with its last blank, whereas cutting first would leave 17. A
        // missing price gives an empty field, and the decimal sign follows the locale.
        QCOMPARE(procitaj(), QStringLiteral("4006381333931;Jabuka;12.5\r\n01234565;Kruska;3\r\n96385074;Kruska;3\r\n"
                                            "3;Sljiva;7\r\n1234;Čokolada mliječna ;\r\n")
                                 .replace(u'.', QLocale().decimalPoint()));
        QCOMPARE(panel.tekstovi, (QStringList{QStringLiteral("Terminal nije pravilno prikljucen"),
                                              QStringLiteral("Neispravno SLANJE na terminal")}));
        QVERIFY(pokrenuti.isEmpty());

        // With stock and goods received at the location, the most received
        // first; the transfer program takes the file.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('01', 1, 100)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('01', 3, 50)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('01', 2, 9)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('02', 1, 200)"),
            QStringLiteral("INSERT INTO Robno (Protokol, Objekat) VALUES (1, '01')"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz) VALUES (1, 1, 1, 5)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz) VALUES (1, 2, 3, 2)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz) VALUES (1, 3, 3, 1)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz) VALUES (1, 4, 2, 0)"),
        }));
        QTemporaryDir dir;
        const QString bat = dir.filePath(QStringLiteral("ArtikliBat.bat"));
        // An empty file is enough, since the program is looked for but not run. Articles.blt lies
        // beside it as if left from an earlier transfer and has to be gone after sending.
        QFile(bat).open(QIODevice::WriteOnly);
        QFile(dir.filePath(QStringLiteral("Articles.blt"))).open(QIODevice::WriteOnly);
        // From here on the setting names an existing program, so the later sends in this test go
        // to it as well instead of the link component.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Unitech"), QStringLiteral("Program"), bat);
        panel.tekstovi.clear();
        f->messages.answer(MsgYes);
        f->messages.answerText(QStringLiteral("01"));
        meni(frm, 6);
        // Prices come from the stock of location 01, so 100 and not the 200 of location 02 or the
        // item's own 12.5. Item 2 is left out because its receipt has quantity 0. Item 3 leads
        // with two receipt lines although its total is 2 + 1 = 3 against 5 for item 1, so the
        // order does not run down by total quantity.
        QCOMPARE(procitaj(), QStringLiteral("3;Sljiva;50\r\n4006381333931;Jabuka;100\r\n"));
        QCOMPARE(pokrenuti.size(), 1);
        QCOMPARE(pokrenuti[0].program, QFileInfo(bat).absoluteFilePath());
        QCOMPARE(pokrenuti[0].workingDirectory, QFileInfo(bat).absolutePath());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Articles.blt"))));
        QVERIFY(panel.tekstovi.isEmpty());

        // The till's items, chosen when its archive has rows.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO ArhivaZaPos (ID, bar_cod, PLU_naziv, Cena) "
                                          "VALUES (77, '2800770', 'Hleb', 1)")}));
        // The first No picks "Svi", the second "Sa kase". The second question did not come up in
        // the first send because the archive table had no rows.
        f->messages.answer(MsgNo);
        f->messages.answer(MsgNo);
        f->messages.clear();
        meni(frm, 6);
        QCOMPARE(f->messages.titles().value(1), QStringLiteral("Unitech"));
        QCOMPARE(f->messages.shown().value(1).captions, QStringLiteral("Svi;Sa kase"));
        QCOMPARE(procitaj(), QStringLiteral("2800770;Hleb;1\r\n"));

        // Cancelled: nothing is written.
        QFile::remove(fajl);
        f->messages.answer(MsgCancel);
        meni(frm, 6);
        QVERIFY(!QFileInfo::exists(fajl));
        // No archive of the till at all: reported, nothing sent.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE ArhivaZaPos")}));
        f->messages.answer(MsgNo);
        f->messages.clear();
        meni(frm, 6);
        QVERIFY(!QFileInfo::exists(fajl));
        // The first question and the error report. Since the file was removed earlier, its absence
        // shows that the failure came before anything was written.
        QCOMPARE(f->messages.texts().size(), 2);
        shell::setDetachedRequestStarter({});
        app::statusPanel() = nullptr;
    }

    // New codes from the file; the code's old holder gets "xxx" in front;
    // blank ids are skipped; a line that cannot be read changes nothing.
    void transportFile()
    {
        app::opcije().OpcijaPluva = true;
        TrakaZaTest traka;
        app::progresBar() = &traka;
        QTemporaryDir dir;
        const QString ime = dir.filePath(QStringLiteral("CrnaGora.txt"));
        const auto pisi = [&](const QString& tekst) {
            QFile out(ime);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(encodeCp1250(tekst));
        };
        // The code keeps its trailing blanks; the last line giving a code wins.
        QString redovi = QStringLiteral("000002   3     visak\r\n\r\n01230001 1\r\nkratko\r\n99999999       \r\n"
                                        "01230001 2\r\n");
        // Blanks after the last line end bring the file to 8000 characters, one byte each in
        // Windows-1250, for which the bar's first maximum is expected to be 100. They must not
        // count as a line.
        redovi += QString(8000 - redovi.size(), u' ');
        pisi(redovi);
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        f->messages.answerText(ime);
        f->messages.clear();
        meni(frm, 5);
        QCOMPARE(f->messages.titles().value(0), QStringLiteral("Ažuriranje artikala"));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Zavrseno azuriranje artikala"));
        // Item 3 takes the first eight characters, "000002" and two blanks, so three blanks stand
        // before its name here. Item 1 first gets 01230001; the later line gives that code to item
        // 2, and item 1 is left with the "xxx" form. The empty line, "kratko" and the line with a
        // blank id change nothing.
        QCOMPARE(sve(), QStringLiteral("1 xxx01230001 Jabuka|2 01230001 Kruska|3 000002   Sljiva"));
        QCOMPARE(jedan(QStringLiteral("SELECT Grupa FROM Artikli WHERE Sifra = 2")), QStringLiteral("1"));
        // The new code also sets the category and group: 01230001 gives category 123 and group 1,
        // with the leading zeros gone. The code of item 3 begins with 0000 and gives category 0.
        QCOMPARE(jedan(QStringLiteral("SELECT Kategorija FROM Artikli WHERE Sifra = 2")), QStringLiteral("123"));
        QCOMPARE(jedan(QStringLiteral("SELECT Kategorija FROM Artikli WHERE Sifra = 3")), QStringLiteral("0"));
        QCOMPARE(traka.prviMax, 100);
        QVERIFY(!traka.vidljiva);

        const QString pre = sve();
        pisi(QStringLiteral("11110000 2\r\n22220000 abc\r\n"));
        f->messages.answerText(ime);
        f->messages.clear();
        meni(frm, 5);
        QCOMPARE(sve(), pre);
        QVERIFY2(f->messages.texts().last().contains(QStringLiteral("Red 2 se ne može pročitati")),
                 qPrintable(f->messages.texts().last()));
        QVERIFY(f->messages.texts().last().contains(QDir::toNativeSeparators(ime)));

        // Without the client option the command does nothing.
        app::opcije().OpcijaPluva = false;
        f->messages.clear();
        meni(frm, 5);
        QVERIFY(f->messages.texts().isEmpty());
    }

    // Every line is checked before the file counts: a line of an id no
    // item has, or a control character in a code or an id, changes no
    // item and names its line; the sound file goes in whole.
    void transportFileChecksEveryLine()
    {
        app::opcije().OpcijaPluva = true;
        QTemporaryDir dir;
        const QString ime = dir.filePath(QStringLiteral("CrnaGora.txt"));
        struct Slucaj
        {
            const char* naziv;
            QByteArray sadrzaj;
            int red;  // 0: accepted
        };
        const QList<Slucaj> slucajevi{
            {"id of no item", QByteArray("01230001 2\r\n10000001 77\r\n"), 2},
            {"NUL in a code", QByteArray("01230001 2\r\n0124") + QByteArray(1, '\0') + QByteArray("001 3\r\n"), 2},
            {"NUL in an id", QByteArray("01230001 2\r\n01240001 3") + QByteArray(1, '\0') + QByteArray("\r\n"), 2},
            {"line feed in a field", QByteArray("01230001 2\r\n01240001 3\r\n0125\n0001 1\r\n"), 3},
            {"carriage return in a field", QByteArray("0125\r0001 1\r\n"), 1},
            {"valid file", QByteArray("01230001 2\r\n01240001 3\r\n"), 0},
        };
        // Item 1 holds the code that the first case gives to id 77, which no item has. If the old
        // holder were renamed before the id is checked, item 1 would end as xxx10000001 with
        // nobody taking its code.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Artikal = '10000001' WHERE Sifra = 1")}));
        for (const Slucaj& c : slucajevi) {
            const QString pre = sve();
            QFile out(ime);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.sadrzaj);
            out.close();
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("10000001")));
            f->messages.answerText(ime);
            f->messages.clear();
            meni(frm, 5);
            const QString poruka = f->messages.texts().value(f->messages.texts().size() - 1);
            if (c.red == 0) {
                QVERIFY2(poruka == QStringLiteral("Zavrseno azuriranje artikala"), c.naziv);
                QCOMPARE(sve(), QStringLiteral("1 10000001 Jabuka|2 01230001 Kruska|3 01240001 Sljiva"));
                continue;
            }
            QVERIFY2(sve() == pre, c.naziv);
            QVERIFY2(!sve().contains(QStringLiteral("xxx")), c.naziv);
            QVERIFY2(poruka.contains(QStringLiteral("Red %1 se ne može pročitati").arg(c.red))
                         && poruka.contains(QStringLiteral("nijedan artikal nije promenjen")),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.naziv), poruka)));
        }
        // Looks at the stored codes after the last case: neither the fragment 0125 from the
        // refused lines nor an "xxx" code may remain.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Artikal LIKE '0125%' OR Artikal LIKE 'xxx%'")),
                 QStringLiteral("0"));
    }
    // A file cut short ends inside its last line: refused and named, no
    // item changed; a sound file whose last line lacks its end is refused
    // the same way, with how to mend it; a file without a line is refused;
    // blanks after the last end pass.
    void transportFileCutShort()
    {
        app::opcije().OpcijaPluva = true;
        QTemporaryDir dir;
        const QString ime = dir.filePath(QStringLiteral("CrnaGora.txt"));
        // Gives every line of the file below an existing item, so a refusal can come from the
        // missing line end alone and not from an unknown id.
        for (int i = 4; i <= 151; ++i)
            QVERIFY(artikal(i, QStringLiteral("Artikal %1").arg(i)));
        QByteArray ceo;
        for (int i = 1; i <= 151; ++i)
            ceo += QStringLiteral("1234%1 %2\r\n").arg(i, 4, 10, QLatin1Char('0')).arg(i).toLatin1();
        // The last line, "12340151 151" with CR LF, is 14 bytes long. Cutting 3 leaves "12340151
        // 15", which reads like a good line for item 15; cutting 10 leaves "1234"; cutting 2
        // removes just the line end. The missing end is thus the one sign that tells a shortened
        // id from a whole one.
        const int kraj = int(ceo.size());
        struct Slucaj
        {
            const char* naziv;
            QByteArray sadrzaj;
            QString poruka;  // empty: accepted
        };
        // The line feed case shows that a file without any CR LF is split at plain line feeds,
        // since its last line is still counted as 151.
        const QList<Slucaj> slucajevi{
            {"cut inside the id", ceo.left(kraj - 3), QStringLiteral("Red 151 nije potpun (nema kraja reda): \"12340151 15\"")},
            {"cut inside the code", ceo.left(kraj - 10), QStringLiteral("Red 151 nije potpun (nema kraja reda): \"1234\"")},
            {"cut between the ends", ceo.left(kraj - 1), QStringLiteral("Red 151 nije potpun")},
            {"sound, no last end", ceo.left(kraj - 2), QStringLiteral("Red 151 nije potpun (nema kraja reda): \"12340151 151\"")},
            {"line feeds, cut", QByteArray(ceo).replace("\r\n", "\n").chopped(3), QStringLiteral("Red 151 nije potpun")},
            {"one line, cut", ceo.left(8), QStringLiteral("Red 1 nije potpun (nema kraja reda): \"12340001\"")},
            {"no byte", QByteArray(), QStringLiteral("U fajlu nema nijednog reda")},
            {"only line ends", QByteArray("\r\n\r\n"), QStringLiteral("U fajlu nema nijednog reda")},
            {"blanks after the end", ceo + "   ", QString()},
        };
        for (const Slucaj& c : slucajevi) {
            const QString pre = sve();
            QFile out(ime);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.sadrzaj);
            out.close();
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("000001")));
            f->messages.answerText(ime);
            f->messages.clear();
            meni(frm, 5);
            const QString poruka = f->messages.texts().value(f->messages.texts().size() - 1);
            if (c.poruka.isEmpty()) {
                QVERIFY2(poruka == QStringLiteral("Zavrseno azuriranje artikala"), qPrintable(poruka));
                QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 151")), QStringLiteral("12340151"));
                // Item 15 is the one that a shortened "151" would have hit, so its code is checked
                // along with that of the last line.
                QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 15")), QStringLiteral("12340015"));
                continue;
            }
            QVERIFY2(sve() == pre, c.naziv);
            // The advice to add a line end is expected just where the file has content. For the
            // empty file and the one with bare line ends trimmed() leaves nothing, and there is no
            // line to complete.
            QVERIFY2(poruka.contains(c.poruka) && poruka.contains(QStringLiteral("nijedan artikal nije promenjen"))
                         && (c.sadrzaj.trimmed().isEmpty() || poruka.contains(QStringLiteral("dodajte kraj reda"))),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.naziv), poruka)));
        }
    }

};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// full class definition.
VRK_TEST_MAIN(TstFrmArtikliPrenos)
#include "tst_frmartikliprenos.moc"
