// Barcodes of a costing's articles, headless: the typed barcode's checks and
// where it is written, the filters, the lines that follow, and copying from
// the same document in another bookkeeping's database.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/launch/ProgramInfo.h"
#include "core/settings/SettingsFiles.h"
#include "costing/dialogs/frmKalkBarkod.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/Registry.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using costing::frmKalkBarkod;

// The tests share a recordset over the lines of costing 5, which they hand to the dialog by
// pointer. The dialog shows the costing's articles by code and moves that recordset to the article
// being worked on. Checks therefore look at three places: the grid, the item master and the
// recordset's current line.
class TstKalkBarkod : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // Opened on the fixture's connection and read by the dialog through a pointer, so it must
    // outlive the dialog and be closed before the fixture goes.
    ado::Recordset linije;

    QString barkod(int sifra)
    {
        const QVariant v = f->con().scalar(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = ?"), {sifra});
        // NULL gets its own text, so a check against an empty string passes only for a stored
        // empty barcode.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // Types into the barcode cell of the list's row showing the article code.
    static void upisi(frmKalkBarkod& d, const QString& sifra, const QString& tekst)
    {
        // The view model holds the rows as shown, after filter and order, so its row numbers fit
        // setCurrentRow. Column 0 is the barcode and column 1 the article code.
        QAbstractItemModel* m = d.grid->viewModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == sifra) {
                // Writing to the model does not by itself move the current row, so the row is
                // selected first, as it would be when typing in the grid.
                d.grid->setCurrentRow(r);
                m->setData(m->index(r, 0), tekst, Qt::EditRole);
                return;
            }
        // QFAIL leaves only this helper. The test is marked as failed, but its remaining lines
        // still run.
        QFAIL("no such row");
    }
    static QStringList kodovi(frmKalkBarkod& d)
    {
        // Gives "code=barcode" in the order shown. A NULL and an empty barcode both read as
        // "K11=", so barkod() is needed to tell them apart.
        QStringList out;
        QAbstractItemModel* m = d.grid->viewModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 1).data().toString() + u'=' + m->index(r, 0).data().toString();
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            // A missing PostgreSQL server skips the test; any other failure to prepare the
            // database fails it.
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The first arg() fills all the %1 places, so 11 gives the code K11 and the name Artikal
        // 11. The second fills %2 as raw SQL, which is why the callers pass the quotes or NULL
        // themselves.
        const QString art = QStringLiteral(
            "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena, Barkod) "
            "VALUES (%1, 'K%1', 'Artikal %1', 0, 'P1', 0, 0, 0, %2)");
        // The articles start with a NULL, an empty and a filled barcode. Article 13 is only on
        // costing 6, so it stays out of the list but still occupies its barcode.
        QVERIFY(f->izvrsi({art.arg(11).arg(QStringLiteral("NULL")), art.arg(12).arg(QStringLiteral("''")),
                           art.arg(13).arg(QStringLiteral("'4006381333931'")),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Partner) "
                                          "VALUES (5, 105, '2-15', '2025-03-01', NULL)"),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra) VALUES (5, 1, 12)"),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra) VALUES (5, 2, 11)"),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra) VALUES (6, 1, 13)")}));
        // In line order article 12 comes before 11, the reverse of the dialog's order by code.
        // Matching by row position would therefore land on the wrong line.
        QVERIFY(linije.open(QStringLiteral("SELECT Broj, RedBroj, Sifra FROM KalkMP WHERE Broj = 5 ORDER BY RedBroj"),
                            f->con()));
    }
    void cleanup()
    {
        // The recordset uses the fixture's connection, so it is closed while that still exists.
        linije.close();
        f.reset();
    }

    void typedBarcodes()
    {
        frmKalkBarkod d;
        QVERIFY(d.Ucitaj(5, &linije, QStringLiteral("2-15")));
        QCOMPARE(d.windowTitle(), QStringLiteral("Unos barkodova po dokumentu 2-15"));
        QCOMPARE(kodovi(d), (QStringList{QStringLiteral("K11="), QStringLiteral("K12=")}));

        // A valid EAN goes to the item master at once.
        upisi(d, QStringLiteral("K11"), QStringLiteral("5901234123457"));
        QCOMPARE(barkod(11), QStringLiteral("5901234123457"));
        QVERIFY(f->messages.texts().isEmpty());
        // The lines follow the list by item id.
        QCOMPARE(linije.value(QStringLiteral("Sifra")).toInt(), 11);

        struct Odbijen
        {
            const char* kod;
            const char* poruka;
        };
        // The first code has a wrong check digit: weighted 1 and 3 in turn, its first twelve
        // digits sum to 83, so the last must be 7 to reach 90. The second belongs to K13, which is
        // not on this costing, so the whole item master is searched for duplicates. The third was
        // given to K11 just above.
        const Odbijen odbijeni[] = {
            {"5901234123458", "Pogrešan barkod. Ovaj barkod ne zadovoljava EAN standard pa ga nije moguće uneti"},
            {"4006381333931", "Pogrešan barkod. Ovaj barkod ne je već unet na artiklu: K13 - Artikal 13"},
            {"5901234123457", "Pogrešan barkod. Ovaj barkod ne je već unet na artiklu: K11 - Artikal 11"},
        };
        for (const Odbijen& o : odbijeni) {
            f->messages.clear();
            upisi(d, QStringLiteral("K12"), QString::fromUtf8(o.kod));
            QCOMPARE(f->messages.texts(), QStringList{QString::fromUtf8(o.poruka)});
            QCOMPARE(barkod(12), QString());
            // The refused text must leave the cell too, not only stay out of the database.
            QCOMPARE(kodovi(d).at(1), QStringLiteral("K12="));
        }
        QCOMPARE(linije.value(QStringLiteral("Sifra")).toInt(), 12);

        // Spaces alone store an empty barcode.
        f->messages.clear();
        // An empty barcode passes both the EAN and the duplicate check, though K12 has an empty
        // one as well. It is stored as an empty string, since NULL would read back as "<null>".
        upisi(d, QStringLiteral("K11"), QStringLiteral("   "));
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(barkod(11), QString());
        QCOMPARE(kodovi(d).at(0), QStringLiteral("K11="));

        // The filters: without a barcode counts the empty ones.
        upisi(d, QStringLiteral("K12"), QStringLiteral("8712345678906"));
        // K12 now has a barcode and K11 an empty one, so each of the two filters has exactly one
        // row to show.
        d.mnuF[0]->trigger();
        QCOMPARE(kodovi(d), QStringList{QStringLiteral("K11=")});
        // The filter entries exclude one another: choosing this one unchecks the entry that shows
        // all rows.
        QVERIFY(d.mnuF[0]->isChecked() && !d.mnuF[2]->isChecked());
        d.mnuF[1]->trigger();
        QCOMPARE(kodovi(d), QStringList{QStringLiteral("K12=8712345678906")});
        // The print shows the rows the list shows, with its three columns.
        d.mnuF[4]->trigger();
        reports::frmIzvestaji* prozor = nullptr;
        // The report window stays open after the menu action returns, so it is looked up among the
        // visible top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w); r && r->isVisible())
                prozor = r;
        QVERIFY(prozor);
        const reports::Document& doc = *prozor->document();
        QCOMPARE(doc.find(QStringLiteral("Spisak artikala sa barkodovima za kalkulaciju br.2-15")).size(), size_t(1));
        QCOMPARE(doc.find(QStringLiteral("8712345678906")).size(), size_t(1));
        QCOMPARE(doc.find(QStringLiteral("NazivArtikla")).size(), size_t(1));
        // The article's id column is left out of the print, and K11 is missing because the filter
        // hides it.
        QVERIFY(doc.find(QStringLiteral("IDArtikla")).empty());
        QVERIFY(doc.find(QStringLiteral("K11")).empty());
        prozor->close();
        d.mnuF[2]->trigger();
        QCOMPARE(kodovi(d).size(), 2);
    }

    void otherBookkeeping()
    {
        QFETCH_GLOBAL(int, dialect);
        // The other firm's year: its own articles and the same document
        // under the number without "2-".
        auto druga = test::TestDatabase::create(dialect);
        QVERIFY(druga);
        // The second database has only the tables and columns this copying needs. Its article ids
        // and codes differ from the first one's, so nothing can match by them; document 15 has
        // three articles, one of them without a barcode.
        ado::Connection& c = druga->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER PRIMARY KEY, Artikal VARCHAR(30), "
                                         "NazivArtikla VARCHAR(100), Barkod VARCHAR(30))")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE KalkMP0 (Broj INTEGER PRIMARY KEY, Dokument VARCHAR(20))")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE KalkMP (Broj INTEGER, RedBroj INTEGER, Sifra INTEGER)")));
        for (const char* sql :
             {"INSERT INTO Artikli VALUES (41, 'D41', 'Drugi 41', '5901234123457')",
              "INSERT INTO Artikli VALUES (42, 'D42', 'Drugi 42', '4006381333931')",
              "INSERT INTO Artikli VALUES (43, 'D43', 'Drugi 43', NULL)", "INSERT INTO KalkMP0 VALUES (70, '15')",
              "INSERT INTO KalkMP VALUES (70, 1, 41)", "INSERT INTO KalkMP VALUES (70, 2, 42)",
              "INSERT INTO KalkMP VALUES (70, 3, 43)"})
            QVERIFY(c.execute(QString::fromLatin1(sql)));

        frmKalkBarkod d;
        QVERIFY(d.Ucitaj(5, &linije, QStringLiteral("2-15")));
        // Opening the strip fills the first two boxes with their starting values and the third
        // with the document number, where "2-15" becomes "15".
        d.chkDruga->click();
        QVERIFY(d.bDrugaTabela);
        QCOMPARE(d.Text1[0]->text(), QStringLiteral("21"));
        QCOMPARE(d.Text1[1]->text(), QStringLiteral("2003"));
        QCOMPARE(d.Text1[2]->text(), QStringLiteral("15"));

        // The dialog is given an open connection to the test database before the button is used,
        // so the list is read from there. The dialog owns it from here on.
        d.conDrugaBaza = std::make_unique<ado::Connection>();
        QVERIFY(d.conDrugaBaza->open(druga->spec()));
        // This button loads the other database's list; cmdKopy[0] copies the barcode of its
        // current row to the current article here.
        d.cmdKopy[1]->click();
        QVERIFY(!d.grid2->isHidden());
        // Only the articles with a barcode.
        QCOMPARE(d.grid2->rowCount(), 2);
        // The box follows the current row of the second grid, which is the first row right after
        // loading.
        QCOMPARE(d.Text1[3]->text(), QStringLiteral("5901234123457"));

        // The current article K11 has none: the barcode is copied.
        d.grid->setCurrentRow(0);
        d.cmdKopy[0]->click();
        QCOMPARE(barkod(11), QStringLiteral("5901234123457"));
        // An article with a barcode keeps it.
        d.grid2->setCurrentRow(1);
        QCOMPARE(d.Text1[3]->text(), QStringLiteral("4006381333931"));
        d.cmdKopy[0]->click();
        // The copy is dropped without a message, although the barcode offered is also in use on
        // K13: the article's own barcode is looked at first.
        QCOMPARE(barkod(11), QStringLiteral("5901234123457"));
        QVERIFY(f->messages.texts().isEmpty());
        // A barcode already used here is not copied.
        d.grid->setCurrentRow(1);
        // K12 has no barcode, so only the duplicate on K13 stands in the way, and this time it is
        // reported.
        d.cmdKopy[0]->click();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Artikal K13 - Artikal 13 već ima barkod koji ste uneli: 4006381333931")});
        QCOMPARE(barkod(12), QString());

        // A write that fails leaves the item master as it was.
        d.grid2->setCurrentRow(0);
        // K11 must give up this barcode first, or the copy to K12 would be refused as a duplicate
        // and never reach the write. It also has to happen before the trigger below, which blocks
        // updates of the table.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = NULL WHERE Sifra = 11")}));
        // SQLite aborts from within the trigger itself, while PostgreSQL needs a trigger function
        // that raises the exception.
        if (dialect == 1) {
            QVERIFY(f->izvrsi({QStringLiteral(
                "CREATE TRIGGER bez_izmene BEFORE UPDATE ON Artikli BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        } else {
            QVERIFY(f->izvrsi(
                {QStringLiteral("CREATE FUNCTION bez_izmene() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$BEGIN RAISE EXCEPTION 'zabranjeno'; END$$"),
                 QStringLiteral("CREATE TRIGGER bez_izmene BEFORE UPDATE ON Artikli FOR EACH ROW EXECUTE FUNCTION "
                                "bez_izmene()")}));
        }
        f->messages.clear();
        d.grid->setCurrentRow(1);
        d.cmdKopy[0]->click();
        QCOMPARE(barkod(12), QString());
        // The grid must not show a barcode that was never written.
        QCOMPARE(kodovi(d).at(1), QStringLiteral("K12="));
    }

    void settingsKeptOnClose()
    {
        // Never shown: the boxes' first texts are kept.
        {
            frmKalkBarkod d;
            // Queued before Prikaz, which returns only after the dialog closes.
            QTimer::singleShot(0, &d, [&d] { d.close(); });
            d.Prikaz(5, &linije, QStringLiteral("7"));
        }
        const settings::Registry reg = app::userRegistry();
        // Closing writes the boxes even when nothing was changed, and "0" notes that the strip was
        // not open.
        QCOMPARE(reg.value(app::programTitle(), frmKalkBarkod::sekcija(), QStringLiteral("Knj")), QStringLiteral("21"));
        QCOMPARE(reg.value(app::programTitle(), frmKalkBarkod::sekcija(), QStringLiteral("God")), QStringLiteral("2003"));
        QCOMPARE(reg.value(app::programTitle(), frmKalkBarkod::sekcija(), QStringLiteral("Prikaz")), QStringLiteral("0"));
        // Shown with another firm: the next opening shows the strip with it.
        {
            frmKalkBarkod d;
            QTimer::singleShot(0, &d, [&d] {
                // The strip is opened before the box is changed, so the close has both the new
                // text and the open state to keep.
                d.chkDruga->click();
                d.Text1[0]->setText(QStringLiteral("07"));
                d.close();
            });
            d.Prikaz(5, &linije, QStringLiteral("7"));
        }
        frmKalkBarkod d;
        QVERIFY(d.Ucitaj(5, &linije, QStringLiteral("7")));
        // The strip is open without a click, from the kept setting. The document box is not kept
        // but comes from the number passed to Ucitaj, and "7" has no prefix to remove.
        QVERIFY(d.bDrugaTabela);
        QCOMPARE(d.Text1[0]->text(), QStringLiteral("07"));
        QCOMPARE(d.Text1[2]->text(), QStringLiteral("7"));
    }
};

VRK_TEST_MAIN(TstKalkBarkod)
#include "tst_kalkbarkod.moc"
