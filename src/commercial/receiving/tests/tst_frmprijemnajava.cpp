// The announcement window headless on both databases, over a presale
// database of its own: the centre asked once per workstation, the firm and
// centre filters, the status display and the warehouse name, the
// quantities, a new announcement's defaults, the article entry of a line
// with the warehouse system's item list, and closing with a line unsaved.
#include "testsupport/Otkucaj.h"
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"

#include "commercial/receiving/WmsArtikal.h"
#include "core/session/AppState.h"
#include "db/Vrednosti.h"
#include "core/settings/Konfiguracija.h"
#include "master/items/clsArtikal.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using commercial::frmPrijemNajava;
using test::PrijemFixture;

namespace tst_frmprijemnajava_detail {

// Drives the window with key presses and mouse clicks, then compares what it shows with what the
// presale database holds. The cases of one dialect share a PrijemFixture: init empties the
// announcements and puts the centre, firm code and options back to a known start. A test adds its
// own rows before it calls otvori, because the list is read as the window opens. Expected numbers
// are built from what najava returns, not from fixed keys. Opened windows are collected in forme
// and deleted in cleanup, so a failed check leaves none behind for the next test.
const QString kSekcija = QStringLiteral("Presale");

} // namespace tst_frmprijemnajava_detail

using namespace tst_frmprijemnajava_detail;

class TstFrmPrijemNajava : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;
    // QPointer entries turn null when a window has already been destroyed, for example after a
    // test closed it, and deleting null does nothing.
    QList<QPointer<QWidget>> forme;

    // Writes the centre where the window looks for it before it asks, so a test that calls this
    // first gets no question on opening.
    static void centar(const QString& c)
    {
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + kSekcija,
                                     QStringLiteral("Centar"), c);
    }
    static QString sacuvanCentar()
    {
        return MojModul::LokalniIniVrednost(QStringLiteral("GET"), MojModul::DajPrefiksSekcije() + kSekcija,
                                            QStringLiteral("Centar"));
    }
    frmPrijemNajava* otvori()
    {
        frmPrijemNajava* forma = frmPrijemNajava::Prikaz();
        // Null is a valid outcome that the refused openings expect, so only a real window is
        // registered. It has to be made active because the typing helpers send keys to
        // QApplication::focusWidget(), which is null while no window is active.
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
        }
        return forma;
    }
    QList<int> listaNajava(frmPrijemNajava* forma) { return PrijemFixture::kljucevi(forma->rs0.get(), QStringLiteral("Broj")); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The databases are kept while the dialect stays the same. A skip in init also keeps the
        // test function itself from running.
        if (!PrijemFixture::zaKlasu(f, dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->isprazni());
        // isprazni leaves the presale item list alone. It is emptied here because the item tests
        // count its rows from 0.
        QVERIFY(f->presaleIzvrsi({QStringLiteral("DELETE FROM Artikli")}));
        // With a centre stored the opening asks nothing, and firm code 01 sets no firm filter, as
        // the first list in typedFilters shows. Cases that need other values set them before
        // otvori.
        centar(QStringLiteral("1"));
        app::appState().SifraFirme = QStringLiteral("01");
        app::opcije().OpcijaOmra = false;
        app::konfiguracija().Barkod = false;
    }
    void cleanup()
    {
        // The windows go before oslobodiCArtikal, so that the shared item object is not released
        // under a window that may still use it.
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        app::konfiguracija().ArtikalBarkodSifra = 0;
        master::oslobodiCArtikal();
    }
    void cleanupTestCase() { f.reset(); }

    // The centre is asked once per workstation; an empty answer opens no
    // window and is asked again next time.
    void centreAskedOnce()
    {
        // Removes the centre that init has just stored. The call writes back the presale database
        // setting, so the centre is all the window has to ask for.
        f->zaboraviPodesavanja();
        f->messages.answerText(QString());
        QVERIFY(!otvori());
        QCOMPARE(f->messages.titles().first(), kSekcija);
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("Unesite centar za koji radite")));
        // The refused opening shows two messages: the question itself and then the general opening
        // error. Nothing may be stored, or the next opening would not ask.
        QVERIFY(f->messages.texts().contains(QStringLiteral("Greska u pristupu podacima kod otvaranja forme")));
        QCOMPARE(sacuvanCentar(), QString());
        f->messages.clear();
        f->messages.answerText(QStringLiteral("3"));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        // Exactly one message, the question, since the answer 3 is accepted and stored.
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(sacuvanCentar(), QStringLiteral("3"));
        QCOMPARE(forma->txtCentar->text(), QStringLiteral("3"));
        QCOMPARE(forma->windowTitle(), QStringLiteral("Najava robe od daobavljača"));
        f->messages.clear();
        // The second opening finds the stored 3, so not a single message is shown.
        QVERIFY(otvori());
        QVERIFY(f->messages.shown().isEmpty());
    }

    // The firm's own code sets the firm filter; the centre always filters;
    // the status filter unless every announcement is asked for.
    void listFilters_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<bool>("sve");
        QTest::addColumn<QString>("filterFirme");
        QTest::addColumn<QList<int>>("lista");  // by position of the rows made
        // The expected list holds positions in the brojevi list of the test, because the real
        // numbers are known only after the rows are made. Code 41 filters firm 40, which leaves
        // row 1 alone.
        QTest::newRow("firm 41 filters 40") << QStringLiteral("41") << false << QStringLiteral("40") << QList<int>{1};
        QTest::newRow("firm 10") << QStringLiteral("10") << false << QStringLiteral("10") << QList<int>{0};
        // Without a firm filter both firms appear, but the rows at positions 2 to 4 stay hidden by
        // their status until chkSve is ticked.
        QTest::newRow("other firm, no filter") << QStringLiteral("20") << false << QString() << QList<int>{0, 1};
        QTest::newRow("all statuses") << QStringLiteral("20") << true << QString() << QList<int>{0, 1, 2, 3, 4};
    }
    void listFilters()
    {
        QFETCH(QString, firma);
        QFETCH(bool, sve);
        QFETCH(QString, filterFirme);
        QFETCH(QList<int>, lista);
        // By position: 0 has status 0 and firm 10, 1 has status 3 and firm 40, and 2 to 4 have
        // statuses 9, 11 and 99, which the default list leaves out.
        const QList<int> brojevi{f->najava(0, QStringLiteral("1001"), 1, 10), f->najava(3, QStringLiteral("1031"), 1, 40),
                                 f->najava(9), f->najava(11), f->najava(99)};
        f->najava(0, QStringLiteral("1001"), 3, 10);  // another centre, never listed
        app::appState().SifraFirme = firma;
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->txtFirmaId->text(), filterFirme);
        // The click aims at the indicator near the left edge, since the middle of a wide check box
        // can lie outside its active area.
        if (sve)
            QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, QPoint(5, forma->chkSve->height() / 2));
        QList<int> ocekivano;
        for (int i : lista)
            ocekivano << brojevi[i];
        QCOMPARE(listaNajava(forma), ocekivano);
    }

    // Typed filters: a refused firm keeps the focus and the list is reopened
    // with the firm kept; a refused centre reopens nothing.
    void typedFilters()
    {
        // The three rows differ in firm and centre: prva is 10 in centre 1, druga 40 in centre 1,
        // treca 40 in centre 2. Each filter step below therefore gives a list of its own.
        const int prva = f->najava(0, QStringLiteral("1001"), 1, 10);
        const int druga = f->najava(0, QStringLiteral("1031"), 1, 40);
        const int treca = f->najava(0, QStringLiteral("1031"), 2, 40);
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(listaNajava(forma), (QList<int>{prva, druga}));
        // The typed 41 is turned into 40, the same mapping that the firm's own code goes through
        // on opening.
        PrijemFixture::upisiIIzadji(forma->txtFirmaId, QStringLiteral("41"));
        QCOMPARE(forma->mFirmaId, QStringLiteral("40"));
        QCOMPARE(listaNajava(forma), QList<int>{druga});
        // The recordset's address tells whether the list was reopened. The refused firm 20 must
        // replace rs0 although the rows stay the same, while the refused centre 4 further down
        // must leave it alone.
        ado::Recordset* pre = forma->rs0.get();
        PrijemFixture::upisiIIzadji(forma->txtFirmaId, QStringLiteral("20"));
        QCOMPARE(QApplication::focusWidget(), forma->txtFirmaId);
        QCOMPARE(forma->mFirmaId, QStringLiteral("40"));
        QVERIFY(forma->rs0.get() != pre);
        QCOMPARE(listaNajava(forma), QList<int>{druga});
        PrijemFixture::upisiIIzadji(forma->txtFirmaId, QString());
        QCOMPARE(listaNajava(forma), (QList<int>{prva, druga}));
        pre = forma->rs0.get();
        PrijemFixture::upisiIIzadji(forma->txtCentar, QStringLiteral("4"));
        QCOMPARE(QApplication::focusWidget(), forma->txtCentar);
        QVERIFY(forma->rs0.get() == pre);
        QCOMPARE(forma->mCentar, QStringLiteral("1"));
        // The firm box is empty by now, so centre 2 alone selects treca.
        PrijemFixture::upisiIIzadji(forma->txtCentar, QStringLiteral("2"));
        QCOMPARE(listaNajava(forma), QList<int>{treca});
        // The box changes the open window only.
        QCOMPARE(sacuvanCentar(), QStringLiteral("1"));
        // No announcement of centre 2 is for warehouse 1001, as treca belongs to 1031, so the
        // filters together leave nothing.
        PrijemFixture::upisiIIzadji(forma->txtObj1, QStringLiteral("1001"));
        QCOMPARE(listaNajava(forma), QList<int>{});
    }

    // The caption and the buttons by status; the warehouse's name.
    void statusDisplay_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("dugmad");
        QTest::addColumn<QString>("magacin");
        // The button text has one sign for each status button in index order: "++-" means the
        // first two can be clicked and the third cannot.
        QTest::newRow("0") << QVariant(0) << QStringLiteral("1001") << QStringLiteral("Nova") << QStringLiteral("++-")
                           << QStringLiteral("Centralni");
        QTest::newRow("1") << QVariant(1) << QStringLiteral("1001") << QStringLiteral("Provjerena/poslata u magacin")
                           << QStringLiteral("-+-") << QStringLiteral("Centralni");
        QTest::newRow("3") << QVariant(3) << QStringLiteral("1031") << QStringLiteral("Obrađeno u wms-u")
                           << QStringLiteral("-++") << QStringLiteral("Filijala");
        QTest::newRow("11") << QVariant(11) << QStringLiteral("1001") << QStringLiteral("Poslato") << QStringLiteral("--+")
                            << QStringLiteral("Centralni");
        QTest::newRow("99") << QVariant(99) << QStringLiteral("1001") << QStringLiteral("Poništeno")
                            << QStringLiteral("---") << QStringLiteral("Centralni");
        // Magacini holds just 1001 and 1031, so 9999 brings the error text into the name label
        // while the caption still follows status 2.
        QTest::newRow("unknown warehouse") << QVariant(2) << QStringLiteral("9999") << QStringLiteral("U magacinu")
                                           << QStringLiteral("-+-") << QStringLiteral("!!Objekat ne postoji!!!");
        // After the first announcement (status 3): only cancel follows.
        QTest::newRow("other status") << QVariant(5) << QStringLiteral("1001") << QStringLiteral("Obrađeno u wms-u")
                                      << QStringLiteral("-++") << QStringLiteral("Centralni");
        // An invalid QVariant is stored by najava as a NULL status. The expected caption and
        // buttons equal those of the status 3 announcement shown before it.
        QTest::newRow("null") << QVariant() << QStringLiteral("1001") << QStringLiteral("Obrađeno u wms-u")
                              << QStringLiteral("-++") << QStringLiteral("Centralni");
    }
    void statusDisplay()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, objekat);
        QFETCH(QString, naslov);
        QFETCH(QString, dugmad);
        QFETCH(QString, magacin);
        // This announcement comes first in the list, so the window has displayed status 3 before
        // it moves to the one under test.
        f->najava(3);
        const int broj = f->najava(status, objekat);
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        // The default list leaves out statuses 11 and 99, so without this click those rows would
        // never be reached.
        QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, QPoint(5, forma->chkSve->height() / 2));
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdSledeci");
        QCOMPARE(forma->BrojNajave(), broj);
        QCOMPARE(forma->labOvjera->text(), naslov);
        QCOMPARE(PrijemFixture::dugmad(forma), dugmad);
        QCOMPARE(forma->lblObjekat->text(), magacin);
    }

    // The footers and the received quantity follow the announcement shown.
    void quantities()
    {
        const int puna = f->najava(0);
        // Announced 12 + 6 gives the footer 18, and received 5 + 0 gives a UkupnaKolicina of 5.
        QVERIFY(f->najavaSt(puna, 10, 12, 5) && f->najavaSt(puna, 11, 6, 0));
        // A second announcement without lines shows that the totals fall back to 0 and do not keep
        // the 18 and 5 of the first.
        f->najava(0);
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->grdStavke->columnCount(), 11);
        QCOMPARE(forma->UkupnaKolicina, Money::fromInt(5));
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Najavljeno"))->footerText(), QStringLiteral("18"));
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdSledeci");
        QCOMPARE(forma->UkupnaKolicina, Money());
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Kolicina"))->footerText(), QStringLiteral("0"));
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Najavljeno"))->footerText(), QStringLiteral("0"));
    }

    // A new announcement: the next shown number, the centre's warehouse,
    // the firm by the firm's own code; the warehouse typed then gives the
    // header its centre and firm.
    void newAnnouncementDefaults_data()
    {
        QTest::addColumn<QString>("centar");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("ocekivano");  // Objekat|Centar|FirmaId|Tip|TipWms
        // The saved header is compared as one text: warehouse 1001, centre 1, firm 40 for own code
        // 41, and 0 for both types.
        QTest::newRow("centre 1, firm 41") << QStringLiteral("1") << QStringLiteral("41")
                                           << QStringLiteral("1001|1|40|0|0");
        QTest::newRow("centre 3, firm 60") << QStringLiteral("3") << QStringLiteral("60")
                                           << QStringLiteral("1031|3|10|0|0");
    }
    void newAnnouncementDefaults()
    {
        QFETCH(QString, centar);
        QFETCH(QString, firma);
        QFETCH(QString, ocekivano);
        // One existing announcement keeps this case apart from adding to an empty list, which
        // addGuardOnEmptyList covers. It also fixes the number expected next, postojeca + 1.
        const int postojeca = f->najava(0, QStringLiteral("1001"), centar.toInt(), firma == QLatin1String("41") ? 40 : 60);
        // The class name is needed because the fetched variable centar hides the static function
        // of the same name.
        TstFrmPrijemNajava::centar(centar);
        app::appState().SifraFirme = firma;
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdNovi");
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QString::number(postojeca + 1));
        // While the new header is unsaved, no status button and no warehouse filter may be used.
        // The first button comes back once cmdUpis has stored the row.
        for (QPushButton* b : std::as_const(forma->comOvera))
            QVERIFY(!b->isEnabled());
        QVERIFY(!forma->txtObj1->isEnabled());
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdUpis");
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        // The new row is found as the one with a greater Broj, so its own number need not be
        // known.
        const QString nova = QStringLiteral("SELECT Objekat, Centar, FirmaId, Tip, TipWms FROM Najava0 WHERE Broj > ?");
        QCOMPARE(f->red(nova, {postojeca}, &f->prs()), ocekivano);
        QVERIFY(forma->comOvera[0]->isEnabled());
        // Editing the header: the warehouse typed brings its centre and firm.
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdIzmena");
        // Warehouse 1031 is stored in Magacini with centre 3 and firm 40, so the header must
        // change to 3 and 40 whatever the defaults were. In the second case the firm goes from 10
        // to 40.
        PrijemFixture::upisiIIzadji(forma->txtZagl[3], QStringLiteral("1031"));
        QCOMPARE(forma->lblObjekat->text(), QStringLiteral("Filijala"));
        // The longer code 000101 is typed to see PartnerGk saved as 0001.
        PrijemFixture::upisiIIzadji(forma->txtZagl[1], QStringLiteral("000101"));
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdUpis");
        QCOMPARE(f->red(QStringLiteral("SELECT Objekat, Centar, FirmaId, PartnerGk FROM Najava0 WHERE Broj > ?"),
                        {postojeca}, &f->prs()),
                 QStringLiteral("1031|3|40|0001"));
    }

    // A warehouse code that is no warehouse keeps the focus in its box.
    void unknownWarehouseTyped()
    {
        f->najava(0);
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdIzmena");
        PrijemFixture::upisiIIzadji(forma->txtZagl[3], QString());
        QCOMPARE(forma->lblObjekat->text(), QStringLiteral("!!Objekat ne postoji!!!"));
        // The box was left with Tab, so the focus being here means that the check refused the
        // value and held it.
        QCOMPARE(QApplication::focusWidget(), forma->txtZagl[3]);
    }

    // An empty list takes a new announcement only from the navigator.
    void addGuardOnEmptyList()
    {
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        // A tool button does not take the focus on a mouse click, so it is still in the filter box
        // when cmdNovi is pressed. In that state nothing is added and no message appears.
        forma->txtObj1->setFocus();
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdNovi");
        QCOMPARE(forma->rs0->recordCount(), 0);
        QVERIFY(f->messages.shown().isEmpty());
    }

    // The item of a line: a return takes the customer's discount, any
    // other announcement none; the price is the item's, a new line's
    // announced quantity its pack; an item the warehouse system lacks is
    // added to its list once.
    void lineArticle_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("rabat");
        QTest::newRow("goods receipt") << 0 << QStringLiteral("0.00");
        QTest::newRow("return") << 1 << QStringLiteral("7.00");
    }
    void lineArticle()
    {
        QFETCH(int, tip);
        QFETCH(QString, rabat);
        // The discount rule of 7 is in force in both cases. The 0.00 of a goods receipt therefore
        // shows that the rule is passed over because of the type, not that it is missing.
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2000, 1, 1), QDate(2100, 1, 1), 7));
        // The item gets a subgroup, unit and category because an item without them is refused by
        // the warehouse list, as wmsItemRefused shows.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Podgrupa = '0101', JM = 'kom', MultiFaktor = 1, "
                                          "Kategorija = 5 WHERE Sifra = 10")}));
        const int broj = f->najava(0, QStringLiteral("1001"), 1, 10, tip);
        // The stored line gives the grid a row to start from, so that one Down reaches the new
        // row.
        QVERIFY(f->najavaSt(broj, 11, 3, 2));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        PrijemFixture::dozvoliStavke(g);
        QTest::keyClick(g->view(), Qt::Key_Down);
        QVERIFY(g->isNewRowCurrent());
        // The first key opens the entry box over the cell. The second is sent to whatever has the
        // focus, so the code becomes 10 only if the box has taken it by then.
        PrijemFixture::kucaj(QStringLiteral("1"));
        QVERIFY(forma->txtArtikal->isVisible());
        PrijemFixture::kucaj(QStringLiteral("0"));
        PrijemFixture::taster(Qt::Key_Tab);
        // Lets work queued by leaving the box finish before the cells are read.
        QCoreApplication::processEvents();
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(g->currentColumn(), 4);
        // The fixture gives items a price of 5 and a pack of 12, which is where 5.00 and the
        // announced 12 come from.
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Rabat"))->value()).toString(2), rabat);
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Cijena"))->value()).toString(2), QStringLiteral("5.00"));
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Najavljeno"))->value()).toString(0), QStringLiteral("12"));
        // init emptied the list, so a count of 1 means that this entry added the item.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Artikli"), {}, &f->prs()), QStringLiteral("1"));
        QCOMPARE(f->red(QStringLiteral("SELECT status, Cena, Podgrupa, Kategorija, HladId FROM Artikli WHERE Sifra = 10"),
                        {}, &f->prs()),
                 QStringLiteral("0|5.00|0101|5|0"));
        // Known now: the next look-up adds nothing.
        QVERIFY(commercial::prijem::artikalUWms(f->prs(), 10));
        // Leaving the line stores it under the announcement shown.
        g->setFocus();
        // Moving up leaves the new row, and that is what saves it. Until then the line exists only
        // in the grid.
        QTest::keyClick(g->view(), Qt::Key_Up);
        QCoreApplication::processEvents();
        // The price comes back as Money and prints with two decimals, while the discount prints
        // plain. chopped(3) therefore cuts ".00" and turns "7.00" into "7".
        QCOMPARE(f->red(QStringLiteral("SELECT Kolicina, Najavljeno, Cena, Rabat, RabatEx FROM NajavaSt WHERE Broj = ? "
                                       "AND Sifra = 10"),
                        {broj}, &f->prs()),
                 QStringLiteral("0|12|5.00|%1|0").arg(rabat.chopped(3)));
        // The stored line's 3 and the new line's 12 make 15, so the footer follows a line just
        // saved.
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Najavljeno"))->footerText(), QStringLiteral("15"));
    }

    // Editing the item of a stored line keeps its quantities.
    void editedItemKeepsQuantities()
    {
        const int broj = f->najava(0);
        QVERIFY(f->najavaSt(broj, 11, 3, 2));
        // Item 10 is put in the warehouse list beforehand so that the change needs no adding. The
        // line gets price 9 and discount 3, values that differ from what the new item brings, so
        // that their replacement can be seen.
        QVERIFY(f->presaleIzvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, Status) VALUES (10, 'Sok', 0)"),
                                  QStringLiteral("UPDATE NajavaSt SET Cena = 9, Rabat = 3")}));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        g->setFocus();
        // F3 opens the entry box on the stored line with its present item, 11, already in it.
        PrijemFixture::taster(Qt::Key_F3);
        QVERIFY(forma->txtArtikal->isVisible());
        QCOMPARE(QApplication::focusWidget(), forma->txtArtikal);
        QCOMPARE(forma->txtArtikal->clipText().trimmed(), QStringLiteral("11"));
        PrijemFixture::zameni(QStringLiteral("10"));
        PrijemFixture::taster(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY2(f->panel.tekst.isEmpty(), qPrintable(f->panel.tekst));
        QCOMPARE(g->column(0)->value().toInt(), 10);
        // The quantities 3 and 2 are the stored ones; the pack of 12 fills only a new line. Price
        // and discount do change, to the item's 5.00 and to 0.00 because this is no return.
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Najavljeno"))->value()).toString(0), QStringLiteral("3"));
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Kolicina"))->value()).toString(0), QStringLiteral("2"));
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Rabat"))->value()).toString(2), QStringLiteral("0.00"));
        QCOMPARE(MojModul::NzIznos(g->column(QStringLiteral("Cijena"))->value()).toString(2), QStringLiteral("5.00"));
    }

    // An item the warehouse system lacks and cannot take: the warning once,
    // the focus stays in the entry box, nothing is added.
    void lineArticleRefusedByWms()
    {
        const int broj = f->najava(0);
        QVERIFY(f->najavaSt(broj, 11, 3, 2));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        g->setFocus();
        // Without a subgroup item 12 cannot be added to the warehouse list, so the look-up fails
        // at that step.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Podgrupa = NULL WHERE Sifra = 12")}));
        PrijemFixture::taster(Qt::Key_F3);
        PrijemFixture::zameni(QStringLiteral("12"));
        PrijemFixture::taster(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY2(!f->messages.titles().isEmpty(), qPrintable(f->panel.tekst));
        // Comparing the whole list of titles, not just its first entry, proves that the warning
        // came once.
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Neispravno Dodavanje artikla u WMS")});
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("Artikal ne postoji u WMS-u, ")));
        // Tab was pressed, so the focus is back in the box because the item was refused.
        QCOMPARE(QApplication::focusWidget(), forma->txtArtikal);
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Artikli"), {}, &f->prs()), QStringLiteral("0"));
    }

    // A presale database without the announcements: the message, no window.
    void missingTables()
    {
        QVERIFY(f->presaleIzvrsi({QStringLiteral("DROP TABLE NajavaSt"), QStringLiteral("DROP TABLE Najava0")}));
        // The outcome is kept and checked later. A failing QVERIFY leaves the function at once,
        // and the tables must be made again first because later tests use the same database.
        const bool otvoren = otvori() != nullptr;
        QVERIFY(f->presaleIzvrsi({}));
        for (const db::TableDef& t : {db::templates::najava0Table(), db::templates::najavaStTable()})
            QVERIFY(db::createTableIfMissing(f->prs(), t));
        QVERIFY(!otvoren);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Tabele za unos Najava nisu pravilno kreirane, molimo vas pozovite Merolit.")});
    }

    // Items the warehouse system cannot take: nothing is added.
    void wmsItemRefused_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<bool>("cenovnik");
        QTest::newRow("subgroup of spaces") << QStringLiteral("Podgrupa = '   '") << false;
        QTest::newRow("no subgroup") << QStringLiteral("Podgrupa = NULL") << false;
        QTest::newRow("category 0") << QStringLiteral("Kategorija = 0") << false;
        QTest::newRow("no unit") << QStringLiteral("JM = ' '") << false;
        QTest::newRow("empty pallet") << QStringLiteral("Paleta = NULL") << false;
        // The item's own price stays 5 and only its price-list row goes to 0, so this case shows
        // that the price list decides.
        QTest::newRow("no price") << QStringLiteral("Cena = 5") << true;
    }
    void wmsItemRefused()
    {
        QFETCH(QString, izmena);
        QFETCH(bool, cenovnik);
        // The first statement gives item 12 all that is needed and the second applies the single
        // change of the data row, so a refusal has one known cause.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Podgrupa = '0101', JM = 'kom', MultiFaktor = 1, Cena = 5, "
                                          "Kategorija = 5, Paleta = 0 WHERE Sifra = 12"),
                           QStringLiteral("UPDATE Artikli SET %1 WHERE Sifra = 12").arg(izmena)}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Cenovnik SET Cena = %1 WHERE Sifra = 12").arg(cenovnik ? 0 : 5)}));
        // Uses the shared item object if there is one and makes it otherwise; cleanup releases it
        // in both cases.
        master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
        QVERIFY(art);
        // The item is set only after the updates, so that it cannot carry values from before them.
        art->setSifra(12);
        QCOMPARE(art->Sifra(), 12);
        QVERIFY(!commercial::prijem::dodajArtikalUWms(*art, f->con(), f->prs()));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Artikli"), {}, &f->prs()), QStringLiteral("0"));
        // One comparison covers both directions: the price message must appear in the price case
        // and must be absent in the others.
        QCOMPARE(f->messages.texts().contains(QStringLiteral("Artikal ne postoji u cenovniku")), cenovnik);
    }

    // With the option on, the return reason follows the announcement shown
    // and is written as the header is saved; with it off it stays.
    void returnReason_data()
    {
        QTest::addColumn<bool>("opcija");
        QTest::addColumn<QString>("sacuvano");
        QTest::newRow("option on") << true << QStringLiteral("1");
        QTest::newRow("option off") << false << QStringLiteral("2");
    }
    void returnReason()
    {
        QFETCH(bool, opcija);
        QFETCH(QString, sacuvano);
        app::opcije().OpcijaOmra = opcija;
        // The last argument makes it a return, the type that the reason belongs to.
        const int broj = f->najava(0, QStringLiteral("1001"), 1, 10, 1);
        // Reason 2 is stored beforehand, so a saved 1 can come only from the box and a remaining 2
        // only from the box being ignored.
        QVERIFY(f->presaleIzvrsi({QStringLiteral("UPDATE Najava0 SET TipPovrataId = 2")}));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        // The two entries are the rows that the fixture puts into TipPovrata.
        QCOMPARE(forma->cboTipPovrata->count(), 2);
        if (opcija)
            QCOMPARE(forma->cboTipPovrata->currentData().toInt(), 2);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdIzmena");
        forma->cboTipPovrata->setFocus();
        // With the option on the box stands on reason 2, so Up picks 1. With it off the box does
        // not follow the announcement, and Down makes sure that something is chosen.
        QTest::keyClick(forma->cboTipPovrata, opcija ? Qt::Key_Up : Qt::Key_Down);
        // With the option off this matters most: a reason is selected, so the stored 2 survives
        // because it is not written and not because the box was empty.
        QVERIFY(forma->cboTipPovrata->currentIndex() >= 0);
        if (opcija)
            QCOMPARE(forma->cboTipPovrata->currentData().toInt(), 1);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdUpis");
        QCOMPARE(f->red(QStringLiteral("SELECT TipPovrataId FROM Najava0 WHERE Broj = ?"), {broj}, &f->prs()), sacuvano);
    }

    // Closing with a line being entered drops the line.
    void closingDropsUnsavedLine()
    {
        const int broj = f->najava(0);
        QVERIFY(f->najavaSt(broj, 11, 3, 2));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        PrijemFixture::dozvoliStavke(g);
        // Along the line to the announced quantity.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(g->view(), Qt::Key_Right);
        // The cell is left in editing with 77 in it; no key that would confirm the value follows.
        test::otkucaj(QStringLiteral("77"));
        forma->close();
        // One line with the announced quantity 3 means that the 77 never reached the table and
        // that the stored line was not lost with it.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*), MAX(Najavljeno) FROM NajavaSt"), {}, &f->prs()),
                 QStringLiteral("1|3"));
    }
};

VRK_TEST_MAIN(TstFrmPrijemNajava)
#include "tst_frmprijemnajava.moc"
