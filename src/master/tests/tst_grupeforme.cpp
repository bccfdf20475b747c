// The category editor, the goods-group explorers, their entry dialogs and
// the item picture, headless on both databases with the scripted messages.
#include "testsupport/TestMain.h"
#include "master/items/KategorijeTabela.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtRobneGrupe.h"
#include "master/items/frmArtSlike.h"
#include "master/items/frmKateg.h"
#include "master/items/frmPodgrupeUnos.h"
#include "ArtikalFixture.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"

#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace vrk;
using namespace vrk::master;

namespace {

// Collects the node keys, each parent followed by its children, so one comparison checks both
// order and nesting. It goes two levels deep; a node below that would go unnoticed.
QStringList kljuceviStabla(QTreeWidget* t)
{
    QStringList k;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* n = t->topLevelItem(i);
        k << n->data(0, Qt::UserRole + 1).toString();
        for (int j = 0; j < n->childCount(); ++j)
            k << n->child(j)->data(0, Qt::UserRole + 1).toString();
    }
    return k;
}

// The texts of one column in the order shown. An empty list gives an empty result, so "no rows"
// can be compared in the same way.
QStringList kolona(QTreeWidget* l, int c)
{
    QStringList s;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        s << l->topLevelItem(i)->text(c);
    return s;
}

// Searches all levels, unlike kljuceviStabla, and gives null when no node has the key.
QTreeWidgetItem* cvor(QTreeWidget* t, const QString& kljuc)
{
    QTreeWidgetItemIterator it(t);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toString() == kljuc)
            return *it;
    return nullptr;
}

// Imitates a mouse click on a node. Changing the current item in code does not emit itemClicked,
// so the signal is sent by hand; the current item is set first, so that a handler finds it already
// changed.
void klikni(QTreeWidget* t, QTreeWidgetItem* n)
{
    t->setCurrentItem(n);
    emit t->itemClicked(n, 0);
}

} // namespace

// The explorers, dialogs and the category editor are driven through their object names and
// signals, so renaming a widget breaks these tests. Each test starts on a new fixture.
class TstGrupeForme : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    // Two groups and three subgroups without a brand. A group is the row whose Grupa and Podgrupa
    // are equal, as 01 and 01; its subgroups carry the same Grupa, as 01A and 01B.
    bool noveGrupe()
    {
        return f->napravi({QStringLiteral("Podgrupe")})
            && f->izvrsi({
                // The groups are inserted before the subgroups, so rows simply taken in this order
                // would not give the nested order that the tree test expects.
                QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '01', '01', 'Hrana')"),
                QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '02', '02', 'Pice')"),
                QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '01', '01A', 'Hleb')"),
                QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '01', '01B', 'Meso')"),
                QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '02', '02A', 'Sok')"),
                QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Pakovanje, Podgrupa) "
                               "VALUES (900, '000900', 'Kifla', 10, '01A')"),
            });
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::ArtikalFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // These settings are not part of the fixture, so they are set again for every test, before
        // the items are prepared. The test items follow them: number 900 has the code 000900.
        app::konfiguracija().DuzinaSifre = 6;
        app::konfiguracija().DajNule = true;
        QVERIFY(f->pripremiArtikle());
    }
    void cleanup()
    {
        // Released while the fixture still stands, since the database goes away with it.
        oslobodiCArtikal();
        // The handlers registered by the tests hold references to local variables of the test
        // function. Left registered, they would write to a list that no longer exists.
        app::odjaviFormu(QStringLiteral("frmRobneGrupeUnos"));
        app::odjaviFormu(QStringLiteral("frmPodgrupeUnos"));
        f.reset();
    }

    void groupExplorer()
    {
        QVERIFY(noveGrupe());
        QStringList otvoreno;
        // Stands in for the real entry form and records the first argument and whether it was to
        // be modal, so the explorer's call can be checked without a second dialog.
        app::registrujFormu(QStringLiteral("frmRobneGrupeUnos"), [&](const QVariantList& a, bool m) {
            otvoreno << a.value(0).toString() + (m ? QStringLiteral(" modalno") : QString());
            return app::Ishod::ok();
        });
        frmArtRobneGrupe e;
        // A known size, wide enough that the splitter limits of 1500 and 2000 twips tried below
        // both fit.
        e.resize(twipsToPixelsX(12000), twipsToPixelsY(8000));
        e.show();
        e.Ucitaj();
        QCOMPARE(e.windowTitle(), QStringLiteral("Pregled robnih grupa artikala"));
        auto* tree = e.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
        auto* lista = e.findChild<QTreeWidget*>(QStringLiteral("lvListView"));
        auto* artikli = e.findChild<QTreeWidget*>(QStringLiteral("lvArtikli"));
        // A key is the path of codes, each followed by a backslash: subgroup 01A of group 01 is
        // 01\01A\.
        QCOMPARE(kljuceviStabla(tree), QStringList({"01\\", "01\\01A\\", "01\\01B\\", "02\\", "02\\02A\\"}));
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        // Loading also selects the first node. The status bar shows its key, the label above shows
        // code and name, and the list shows its subgroups.
        QCOMPARE(e.findChild<QStatusBar*>(QStringLiteral("sbStatusBar"))->currentMessage(),
                 QStringLiteral("Selektovana podgrupa 01\\"));
        QCOMPARE(e.findChild<QLabel*>(QStringLiteral("lblPath"))->text(), QStringLiteral("01 Hrana"));
        QCOMPARE(kolona(lista, 1), QStringList({"01A", "01B"}));
        QCOMPARE(e.zauzet(), 0);

        // Nothing selected in the list: the caller's code stays.
        QString s = QStringLiteral("XYZ");
        // The result tells whether the argument was changed, so a caller can pass its present code
        // and keep it when nothing is chosen.
        QVERIFY(!e.Izabrano(s));
        QCOMPARE(s, QStringLiteral("XYZ"));

        // A subgroup row lists its items.
        lista->setFocus();
        QTreeWidgetItem* red = lista->topLevelItem(0);
        // As in klikni, the current row is set and the click signal is sent by hand.
        lista->setCurrentItem(red);
        emit lista->itemClicked(red, 0);
        // isVisibleTo asks whether the list is hidden within the explorer, apart from the state of
        // the explorer itself.
        QVERIFY(artikli->isVisibleTo(&e));
        QCOMPARE(kolona(artikli, 0), QStringList({"000900"}));
        QCOMPARE(kolona(artikli, 1), QStringList({"Kifla"}));
        QVERIFY(e.Izabrano(s));
        // The code returned is the subgroup's, 01A, not that of the item listed under it.
        QCOMPARE(s, QStringLiteral("01A"));

        // Entry under a subgroup node opens the entry of its group.
        klikni(tree, cvor(tree, QStringLiteral("01\\01B\\")));
        QCOMPARE(e.findChild<QLabel*>(QStringLiteral("lblPath"))->text(), QStringLiteral("01 Hrana\\01B Meso"));
        // A subgroup has no subgroups of its own, so the list is empty here.
        QVERIFY(lista->topLevelItemCount() == 0);
        e.findChild<QAction*>(QStringLiteral("mnuUnosPodgr"))->trigger();
        // The node is 01\01B\, but the entry form receives only 01: a new subgroup belongs to the
        // group and not to the subgroup that was selected.
        QCOMPARE(otvoreno, QStringList({"01 modalno"}));
        QVERIFY(e.findChild<QAction*>(QStringLiteral("mnuRobneGrupeLista")));

        // The splitter bar stops 2000 twips from the edge; the layout itself at 1500.
        e.PomeriSplitter(500);
        // Asked for 500, the bar stops at 2000. The 30 twips allowed cover the rounding between
        // twips and pixels; at 96 dpi one pixel is 15 twips.
        QVERIFY(qAbs(e.polozajSplitera() - 2000) <= 30);
        e.SizeControls(500);
        QVERIFY(qAbs(e.polozajSplitera() - 1500) <= 30);
    }

    void brandExplorerAndTheYear()
    {
        QVERIFY(f->napravi({QStringLiteral("Podgrupe")}));
        // Here a brand is the row without a Grupa. The codes grow by level: brand AB, group AB01,
        // subgroup AB0101. The brands have two and three letters on purpose, and AB is also the
        // beginning of ABC, so matching by prefix alone would mix them.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', NULL, 'AB', 'Brend')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '01', 'AB01', 'G1')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '01', 'AB0101', 'S1')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '01', 'AB0102', 'S2')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('ABC', NULL, 'ABC', 'Treci')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('ABC', '01', 'ABC01', 'G')"),
        }));
        QStringList otvoreno;
        // Both arguments are recorded, brand and group, with a slash between them so that an empty
        // group can be seen.
        app::registrujFormu(QStringLiteral("frmPodgrupeUnos"), [&](const QVariantList& a, bool) {
            otvoreno << a.value(0).toString() + QLatin1Char('/') + a.value(1).toString();
            return app::Ishod::ok();
        });
        {
            // The block ends the explorer's life before the modal windows are opened below.
            frmArtPodgrupe e;
            e.Ucitaj();
            auto* tree = e.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
            // The brand part of a key is filled to three characters, so AB becomes "AB " and ABC
            // stays as it is. The subgroups are not in the tree.
            QCOMPARE(kljuceviStabla(tree), QStringList({"AB \\", "AB \\AB01\\", "ABC\\", "ABC\\ABC01\\"}));
            // With brand AB selected the list goes past the group and shows the subgroups, AB0101
            // and AB0102.
            QCOMPARE(kolona(e.findChild<QTreeWidget*>(QStringLiteral("lvListView")), 2),
                     QStringList({"AB0101", "AB0102"}));
            e.findChild<QAction*>(QStringLiteral("mnuUnosPodgr"))->trigger();
            klikni(tree, cvor(tree, QStringLiteral("AB \\AB01\\")));
            e.findChild<QAction*>(QStringLiteral("mnuUnosPodgr"))->trigger();
            // From the brand node the group is empty ("AB/"); from the node AB01 it is given as
            // well ("AB/01").
            QCOMPARE(otvoreno, QStringList({"AB/", "AB/01"}));
            QVERIFY(!e.findChild<QAction*>(QStringLiteral("mnuRobneGrupeLista")));
        }

        // The year picks the window; "Izlaz" hands back the chosen row.
        for (const QString& godina : {QStringLiteral("2012"), QStringLiteral("2013")}) {
            // Set before the call, because PrikaziPodgrupe chooses the window by it: the brand
            // layout for 2012, the group layout for 2013.
            app::appState().Godina = godina;
            QString prozor;
            // The window loads (and lets events run) before it goes modal:
            // the script waits for it.
            QTimer cekaj;
            cekaj.setInterval(10);
            // Runs inside the dialog's own event loop, while the call below is still waiting. The
            // captured references stay valid because that call returns before the loop body ends.
            connect(&cekaj, &QTimer::timeout, &cekaj, [&prozor, &cekaj] {
                // Until the window is modal this gives null, and the timer simply tries again 10
                // ms later.
                auto* d = qobject_cast<PodgrupeExplorer*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                // Stopped before anything is clicked, so that a later tick cannot run the script a
                // second time.
                cekaj.stop();
                prozor = d->objectName();
                auto* lista = d->findChild<QTreeWidget*>(QStringLiteral("lvListView"));
                // The last row is taken, so AB0102 must come back for 2012. An empty list is left
                // alone, and then the argument "STARA" is what returns.
                if (lista->topLevelItemCount() > 0)
                    lista->setCurrentItem(lista->topLevelItem(lista->topLevelItemCount() - 1));
                d->findChild<QPushButton*>(QStringLiteral("cmdKraj"))->click();
            });
            cekaj.start();
            // Does not return until the script has pressed cmdKraj. If the window never became
            // modal, the test would hang here and not fail.
            const QString vraceno = PrikaziPodgrupe(QStringLiteral("STARA"));
            QCOMPARE(prozor, godina == QStringLiteral("2012") ? QStringLiteral("frmArtPodgrupe")
                                                                : QStringLiteral("frmArtRobneGrupe"));
            // The group layout has no rows here: the argument stays.
            QCOMPARE(vraceno, godina == QStringLiteral("2012") ? QStringLiteral("AB0102") : QStringLiteral("STARA"));
        }
    }

    void subgroupEntry()
    {
        QVERIFY(f->napravi({QStringLiteral("Podgrupe")}));
        frmPodgrupeUnos d;
        // The last argument, false, shows the dialog without waiting for it, so the test can go on
        // and fill in its fields.
        d.Prikaz(QStringLiteral("AB"), QStringLiteral("01"), false);
        auto* grupa = d.findChild<QLineEdit*>(QStringLiteral("txtGrupa"));
        auto* podgr = d.findChild<QLineEdit*>(QStringLiteral("txtPodgr"));
        auto* sifra = d.findChild<QLineEdit*>(QStringLiteral("txtPodgrupa"));
        auto* naziv = d.findChild<QLineEdit*>(QStringLiteral("txtNaziv"));
        // A group given by the caller is fixed: the field can be neither edited nor reached with
        // Tab.
        QVERIFY(grupa->isReadOnly());
        QCOMPARE(grupa->focusPolicy(), Qt::NoFocus);
        QCOMPARE(sifra->text(), QStringLiteral("AB01"));
        podgr->setText(QStringLiteral("05"));
        // The code is put together while typing, from brand, group and subgroup: AB + 01 + 05 =
        // AB0105.
        QCOMPARE(sifra->text(), QStringLiteral("AB0105"));

        // An empty name only moves the focus.
        QApplication::setActiveWindow(&d);
        d.findChild<QPushButton*>(QStringLiteral("cmdUpis"))->click();
        QVERIFY(d.isVisible());
        // A missing name is not treated as an error: there is no report, the dialog stays open and
        // no row is written.
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Podgrupe")).toInt(), 0);

        naziv->setText(QStringLiteral("Nova"));
        d.findChild<QPushButton*>(QStringLiteral("cmdUpis"))->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Brend || '|' || Grupa || '|' || Naziv FROM Podgrupe "
                                                "WHERE Podgrupa = 'AB0105'")).toString(),
                 QStringLiteral("AB|01|Nova"));

        // The same code again: the report, and the dialog stays open.
        frmPodgrupeUnos d2;
        d2.Prikaz(QStringLiteral("AB"), QString(), false);
        // Without a group from the caller the field is open, and the user must type it.
        QVERIFY(!d2.findChild<QLineEdit*>(QStringLiteral("txtGrupa"))->isReadOnly());
        d2.findChild<QLineEdit*>(QStringLiteral("txtGrupa"))->setText(QStringLiteral("01"));
        d2.findChild<QLineEdit*>(QStringLiteral("txtPodgr"))->setText(QStringLiteral("05"));
        d2.findChild<QLineEdit*>(QStringLiteral("txtNaziv"))->setText(QStringLiteral("Druga"));
        d2.findChild<QPushButton*>(QStringLiteral("cmdUpis"))->click();
        QVERIFY(d2.isVisible());
        // The database refuses the second AB0105. The dialog must stay open, so that what was
        // typed is not lost.
        QCOMPARE(f->izvestajaOGresci(), 1);
        // The report names the routine that failed, which tells this error apart from any other.
        QVERIFY(f->messages.texts().last().contains(QStringLiteral("UnosPodgrupa")));

        // The group entry: opened on 01 the group is locked and the code starts with it.
        frmRobneGrupeUnos g;
        g.Prikaz(QStringLiteral("01"), false);
        QVERIFY(g.findChild<QLineEdit*>(QStringLiteral("txtGrupa"))->isReadOnly());
        QCOMPARE(g.findChild<QLineEdit*>(QStringLiteral("txtPodgrupa"))->text(), QStringLiteral("01"));
        frmRobneGrupeUnos g2;
        g2.Prikaz(QString(), false);
        // A code typed by hand does not last: entering the group afterwards writes it over, so 0x
        // becomes 07.
        g2.findChild<QLineEdit*>(QStringLiteral("txtPodgrupa"))->setText(QStringLiteral("0x"));
        g2.findChild<QLineEdit*>(QStringLiteral("txtGrupa"))->setText(QStringLiteral("07"));
        QCOMPARE(g2.findChild<QLineEdit*>(QStringLiteral("txtPodgrupa"))->text(), QStringLiteral("07"));

        // A group written without a brand is stored on a new database, with an empty brand.
        g2.findChild<QLineEdit*>(QStringLiteral("txtNaziv"))->setText(QStringLiteral("Alat"));
        g2.findChild<QPushButton*>(QStringLiteral("cmdUpis"))->click();
        // The counter adds up over the whole test. It still holds the 1 from the repeated code, so
        // this save added no report.
        QCOMPARE(f->izvestajaOGresci(), 1);
        // Joining with || gives NULL if one of the parts is NULL. The result "|07|Alat" therefore
        // proves that the brand was stored as an empty string and not as NULL.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Brend || '|' || Grupa || '|' || Naziv FROM Podgrupe "
                                                "WHERE Podgrupa = '07'")).toString(),
                 QStringLiteral("|07|Alat"));
    }

    void itemPicture()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Status) "
                                          "VALUES (125, '000125', 'Vaza', 'KOM', 'P1', 1)")}));
        // The picture folder must exist before the image is saved into it, because QImage::save
        // does not create folders.
        QDir(f->home.path()).mkpath(QStringLiteral("data/vrk/Slike"));
        const QString predlog = frmArtSlike::predlozenaPutanja(125);
        // The suggested name is built from the item number, Art125.jpg in the folder Slike beside
        // the database.
        QCOMPARE(predlog, QDir(db::runState().PutBaze).filePath(QStringLiteral("Slike/Art125.jpg")));
        // Small and not square, so that stretching it to the frame gives a size different from 40
        // x 30.
        QImage slika(40, 30, QImage::Format_RGB32);
        slika.fill(Qt::red);
        QVERIFY(slika.save(predlog, "PNG"));  // the reader goes by content, not by the name

        // Asks the database anew at each call, so what the dialog shows cannot be mistaken for
        // what was saved.
        auto citaj = [this] {
            return f->con().scalar(QStringLiteral("SELECT Slika FROM Artikli WHERE Sifra = 125"));
        };
        {
            frmArtSlike d;
            d.resize(640, 480);
            d.Prikaz(125, nullptr, false);
            QCOMPARE(d.windowTitle(), QStringLiteral("Slika za artikal 125 Vaza"));
            auto* put = d.findChild<QLineEdit*>(QStringLiteral("txtPutanja"));
            QVERIFY(put->text().isEmpty());
            QVERIFY(!d.imaSliku());
            // The answer for the file chooser has to be waiting before the button that opens it is
            // clicked.
            f->messages.answerFile(predlog);
            d.findChild<QToolButton*>(QStringLiteral("cmdUpis_1"))->click();
            QCOMPARE(put->text(), predlog);
            QVERIFY(d.imaSliku());
            auto* img = d.findChild<QLabel*>(QStringLiteral("Image1"));
            const QSize prirodna = img->pixmap().size();
            QCOMPARE(prirodna, QSize(40, 30));
            // The button works both ways: the first click stretches the picture, the second brings
            // back its natural size.
            d.findChild<QToolButton*>(QStringLiteral("cmdRasiri"))->click();
            QVERIFY(img->pixmap().size() != prirodna);
            d.findChild<QToolButton*>(QStringLiteral("cmdRasiri"))->click();
            QCOMPARE(img->pixmap().size(), prirodna);
            // Closing without saving keeps what was stored.
            QVERIFY(citaj().isNull());
            d.findChild<QToolButton*>(QStringLiteral("cmdUpis_0"))->click();
            // The column holds the path of the picture, not its contents, so the file must stay
            // where it is.
            QCOMPARE(citaj().toString(), predlog);
        }
        // With the file gone the stored path leads nowhere, which is the case the second dialog
        // has to cope with.
        QVERIFY(QFile::remove(predlog));
        // The same release as in cleanup, done here so that the second dialog does not start from
        // what the first one left behind.
        oslobodiCArtikal();
        {
            frmArtSlike d;
            d.Prikaz(125, nullptr, false);
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("txtPutanja"))->text(), predlog);
            // A missing file is not an error: the path is still shown, there is no picture and no
            // message appears.
            QVERIFY(!d.imaSliku());
            QCOMPARE(f->messages.shown().size(), 1);  // only the chooser's
            d.findChild<QLineEdit*>(QStringLiteral("txtPutanja"))->clear();
            d.findChild<QToolButton*>(QStringLiteral("cmdUpis_0"))->click();
            // An emptied path is stored as NULL and not as an empty string, so the item is again
            // as it was before a picture was chosen.
            QVERIFY(citaj().isNull());
        }
    }

    void categoryEditor()
    {
        QVERIFY(f->napravi({QStringLiteral("Kategorije")}));
        // Two rows on level 4 and one on level 2: the counts below show whether only the rows of
        // the chosen level are listed.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1201, 'Sokovi')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1202, 'Vode')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 12, 'Pica')")}));
        frmKateg k;
        QVERIFY(k.OtvoriDB());
        auto* tabs = k.findChild<QTabBar*>(QStringLiteral("tbsOpcije"));
        auto* grid = k.findChild<DataGrid*>(QStringLiteral("grid"));
        QCOMPARE(tabs->count(), 7);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&1. Klase"));
        QCOMPARE(tabs->tabToolTip(4), QStringLiteral("Unos Brendova artikala"));
        // Tabs are counted from 0 and levels from 1, so level 4, where the editor opens, is tab 3.
        QCOMPARE(tabs->currentIndex(), 3);
        QCOMPARE(k.nivo(), 4);
        QCOMPARE(k.rs0()->recordCount(), 2);
        QVERIFY(grid->column(QStringLiteral("Autoinc"))->isCheckBox());
        QVERIFY(grid->column(QStringLiteral("Tarifa"))->isVisible());

        // A class added on tab 1 is offered on tab 2.
        k.PromeniNivo(1);
        QCOMPARE(k.rs0()->recordCount(), 0);
        QVERIFY(!grid->column(QStringLiteral("Klasa"))->isVisible());
        // Taken once and used after later changes of level, so this test relies on the editor
        // keeping the same recordset and only changing what it shows.
        ado::Recordset* rs = k.rs0();
        QVERIFY(rs->addNew());
        // The row is added straight through the recordset, past the grid, so its level must be
        // given by hand.
        rs->setValue(QStringLiteral("Nivo"), 1);
        rs->setValue(QStringLiteral("Kategorija"), 3);
        rs->setValue(QStringLiteral("Ime"), QStringLiteral("Roba"));
        QVERIFY2(rs->update(), qPrintable(f->con().lastErrorText()));
        k.PromeniNivo(2);
        QCOMPARE(tabs->currentIndex(), 1);
        // The choices in column Klasa of level 2 are the rows of level 1. Only the class just
        // added is there, and its value is the code 3.
        const auto lista = grid->column(QStringLiteral("Klasa"))->valueItems();
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().value.toInt(), 3);

        // Switching tabs drops a half-made edit.
        QVERIFY(rs->setValue(QStringLiteral("Ime"), QStringLiteral("Promenjeno")));
        // The recordset stood on Pica, the only row of level 2, with a changed name and no update.
        // Moving to another level must cancel that change and not save it.
        k.PromeniNivo(5);
        QCOMPARE(grid->column(1)->caption(), QStringLiteral("Brend"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Ime FROM Kategorije WHERE Nivo = 2")).toString(),
                 QStringLiteral("Pica"));

        // A code repeated in its level is refused; in another level accepted.
        k.PromeniNivo(4);
        QVERIFY(rs->addNew());
        rs->setValue(QStringLiteral("Nivo"), 4);
        rs->setValue(QStringLiteral("Kategorija"), 1201);
        // Level 4 already has 1201 from the data above. Uniqueness covers level and code together,
        // which is why the same code passes on level 3 below.
        QVERIFY(!rs->update());
        // The refused row is still being added, so it has to be cancelled before the level is
        // changed and another row begun.
        rs->cancelUpdate();
        k.PromeniNivo(3);
        QVERIFY(rs->addNew());
        rs->setValue(QStringLiteral("Nivo"), 3);
        rs->setValue(QStringLiteral("Kategorija"), 1201);
        QVERIFY(rs->update());

        // "&Kategorije" on tab 1 shows level 4 under tab 1's columns.
        k.PromeniNivo(1);
        k.findChild<QPushButton*>(QStringLiteral("cmdKateg_0"))->click();
        // Only the rows change: the level and the tab remain those of tab 1, while the two rows
        // counted below belong to level 4. So nivo() does not always tell which rows are shown.
        QCOMPARE(k.nivo(), 1);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(k.rs0()->recordCount(), 2);
        QVERIFY(!grid->column(QStringLiteral("Klasa"))->isVisible());
        // What printing gets: the rows shown.
        k.PromeniNivo(3);
        QCOMPARE(k.rs0()->recordCount(), 1);
        // The ordinary change of level sets the filter anew after the button's special view. One
        // row is left, the 1201 added on level 3.
        QCOMPARE(k.rs0()->filter().toString(), QStringLiteral("Nivo = 3"));
    }
};

// As the class with Q_OBJECT is defined in this source file, its moc output must be included after
// it.
VRK_TEST_MAIN(TstGrupeForme)
#include "tst_grupeforme.moc"
