// The controls of the invoice form, by the names and captions the other
// parts of the form use.
#include "invoicing/documents/frmFaktura.h"

#include "platform/widgets/MenuShortcuts.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace {

// The width a box needs to show n digits whole, with its frame and margins.
int sirinaZaZnakove(QLineEdit* e, int n)
{
    // The style needs this option to know which widget it measures: initFrom copies the box's
    // state, font metrics and palette, and the style then adds its own frame to the text size.
    QStyleOptionFrame o;
    o.initFrom(e);
    // A box without a frame gets a line width of 0, so no frame space is reserved for it.
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QFontMetrics fm = e->fontMetrics();
    const QMargins m = e->textMargins();
    // The box's own inner margin (2 pixels each side) and the cursor.
    const int tekst = fm.horizontalAdvance(QString(n, u'0')) + 4 + m.left() + m.right() + 1;
    // Only the width is used. It is measured with the digit 0 in the box's present font, so a
    // later change of font needs a new call, and letters wider than a 0 may not all fit.
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(tekst, fm.height()), e).width();
}

// Returns the same pointer with its own type, so a control can be created, named and stored in its
// member in one expression.
template <typename T>
T* imenovan(T* w, const QString& ime)
{
    w->setObjectName(ime);
    return w;
}

// Builds the object name of a control that belongs to an array: "picOkvir" and 2 give
// "picOkvir_2". The name carries the same index as the array element, so one leads to the other.
QString niz(const char* ime, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(ime)).arg(i);
}

} // namespace

// Builds the whole window in a fixed order: menus, navigator and buttons, tabs with their pages,
// the list, the header, the lines, and only then the signal connections. The later steps use
// pointers set by the earlier ones, for instance napraviStavke needs Navigator and the pages, so
// moving a step up would use a control that does not exist yet.
void frmFaktura::napraviDizajn()
{
    auto* l = new QVBoxLayout(this);
    meni = new QMenuBar(this);
    l->setMenuBar(meni);
    napraviMenije();

    auto* vrh = new QHBoxLayout;
    Navigator = imenovan(new RecordNavigator(this), QStringLiteral("Navigator"));
    // The invoice's lines are opened and closed for changes from the
    // navigator (its state 2), as on the other document forms.
    Navigator->setLinesButtonVisible(true);
    // The progress bar is a child of the navigator and joins no layout here. It starts hidden.
    pbFaktura = imenovan(new QProgressBar(Navigator), QStringLiteral("pbFaktura"));
    pbFaktura->hide();
    vrh->addWidget(Navigator, 1);
    cmdUpis = imenovan(new QPushButton(QStringLiteral("&Knjiži"), this), QStringLiteral("cmdUpis"));
    cmdPdf = imenovan(new QPushButton(QStringLiteral("Fiskal"), this), QStringLiteral("cmdPdf"));
    btnImport = imenovan(new QPushButton(QStringLiteral("&Import"), this), QStringLiteral("btnImport"));
    cmdSelektuj = imenovan(new QPushButton(QStringLiteral("&Selektuj"), this), QStringLiteral("cmdSelektuj"));
    cmdUExcel = imenovan(new QPushButton(this), QStringLiteral("cmdUExcel"));
    for (auto* b : {cmdUpis, cmdPdf, btnImport, cmdSelektuj, cmdUExcel})
        vrh->addWidget(b);
    // "Selektuj" shows on the list's page only; its place stays kept on the
    // others, so the buttons and the location boxes beside it do not move.
    QSizePolicy zadrzi = cmdSelektuj->sizePolicy();
    zadrzi.setRetainSizeWhenHidden(true);
    cmdSelektuj->setSizePolicy(zadrzi);
    connect(cmdUpis, &QPushButton::clicked, this, [this] { cmdUpis_Click(); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { cmdPdf_Click(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImport_Click(); });
    connect(cmdSelektuj, &QPushButton::clicked, this, [this] { cmdSelektuj_Click(); });
    connect(cmdUExcel, &QPushButton::clicked, this, [this] { cmdUExcel_Click(); });
    fraObjekat = imenovan(new QGroupBox(this), QStringLiteral("fraObjekat"));
    auto* lo = new QHBoxLayout(fraObjekat);
    auto* lblObjekat = new QLabel(QStringLiteral("&Objekat"), fraObjekat);
    txtObjekat = imenovan(new QLineEdit(fraObjekat), QStringLiteral("txtObjekat"));
    cboObjekat = imenovan(new QComboBox(fraObjekat), QStringLiteral("cboObjekat"));
    // The letter marked in the caption leads to the code box, not to the combo box beside it.
    lblObjekat->setBuddy(txtObjekat);
    lo->addWidget(lblObjekat);
    lo->addWidget(txtObjekat);
    lo->addWidget(cboObjekat, 1);
    vrh->addWidget(fraObjekat);
    l->addLayout(vrh);

    tbsOpcije = imenovan(new QTabBar(this), QStringLiteral("tbsOpcije"));
    // One row for each tab: the caption, the key kept as the tab's data, and the tooltip. The key
    // is not always the caption's word: the third tab is captioned "Stanje" but carries "kupac".
    // An empty tooltip shows nothing.
    const char* kartice[3][3] = {{"&1. Tabela", "Tabela", ""},
                                 {"&2. Detalji", "Detalji", ""},
                                 {"&3. Stanje", "kupac", "Finansijsko Stanje Kupca"}};
    // Tab i and page picOkvir[i] share one index: 0 holds the list, 1 the header with the lines, 2
    // the customer's balance. Each page gets its vertical layout here, and the code that fills the
    // pages later relies on finding it.
    for (int i = 0; i < 3; ++i) {
        tbsOpcije->addTab(QString::fromUtf8(kartice[i][0]));
        tbsOpcije->setTabData(i, QString::fromUtf8(kartice[i][1]));
        tbsOpcije->setTabToolTip(i, QString::fromUtf8(kartice[i][2]));
        picOkvir[size_t(i)] = imenovan(new QWidget(this), niz("picOkvir", i));
        auto* pl = new QVBoxLayout(picOkvir[size_t(i)]);
        pl->setContentsMargins(0, 0, 0, 0);
    }
    l->addWidget(tbsOpcije);

    grid = imenovan(new DataGrid(picOkvir[0]), QStringLiteral("grid"));
    picOkvir[0]->layout()->addWidget(grid);
    // Each row gives the caption, the recordset field and the number format. The caption and the
    // field can differ: "Kupac" shows the field Partner and "Štampano" shows Izjava, so look a
    // column up by the field when changing the query behind the list.
    const char* lista[20][3] = {{"Dokument", "Dokument", ""}, {"Datum", "Datum", "dd.MM.yy"},
                                {"Iznos", "Iznos", "#,##0.00"}, {"Objekat", "Objekat", ""},
                                {"Kupac", "Partner", ""}, {"NazivFirme", "NazivFirme", ""},
                                {"Putnik", "Putnik", ""}, {"Vozilo", "Vozilo", ""},
                                {"Valuta", "Valuta", "dd.MM"}, {"Štampano", "Izjava", ""},
                                {"Placeno", "Placeno", ""}, {"Knjizeno", "Knjizeno", ""},
                                {"Broj", "Broj", ""}, {"Protokol", "Protokol", ""},
                                {"PPartner", "PPartner", ""}, {"OrderID", "OrderID", ""},
                                {"Promena", "Promena", ""}, {"Placanje", "Placanje", ""},
                                {"Ikof", "Ikof", ""}, {"Jikr", "Jikr", ""}};
    for (const auto& k : lista) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        // An empty format string leaves the column's own format untouched.
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }

    // Both methods append to the layout of picOkvir[1], so this order puts the header above the
    // lines. napraviStavke also creates txtArtikal and grdStavke, which the connections below use.
    napraviZaglavlje();
    napraviStavke();
    l->addWidget(picOkvir[0], 1);
    l->addWidget(picOkvir[1], 1);
    l->addWidget(picOkvir[2], 1);
    // Page 1 stays the only one not hidden, to agree with the tab selected just below.
    picOkvir[0]->hide();
    picOkvir[2]->hide();
    // Connected first, so the page the window opens on sets up its buttons
    // ("Selektuj" only on the list's page) as a switch by the user does.
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this](int) { tbsOpcije_Click(); });
    // The bar selected tab 0 by itself when the first tab was added, so going to 1 is a real
    // change and runs tbsOpcije_Click at once, inside this method. What that handler touches must
    // therefore be built above this line; the grid's handlers are not connected yet at that
    // moment.
    tbsOpcije->setCurrentIndex(1);
    // A label has no click signal, so its events are passed to the form's own event filter.
    lblPutnik->installEventFilter(this);
    // The handler gets the grid's cancel flag by pointer and can refuse the write through it. The
    // same holds for the column update below, where the old value is dropped and only the column
    // and the new value are passed on.
    connect(grdStavke, &DataGrid::beforeUpdate, this, [this](bool* cancel) { grdStavke_BeforeUpdate(cancel); });
    connect(grdStavke, &DataGrid::beforeColEdit, this, &frmFaktura::grdStavke_BeforeColEdit);
    connect(grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant&, const QVariant& nova, bool* cancel) { grdStavke_BeforeColUpdate(k, nova, cancel); });
    connect(grdStavke, &DataGrid::afterColUpdate, this, &frmFaktura::grdStavke_AfterColUpdate);
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmFaktura::grdStavke_AfterUpdate);
    // A deleted line raises no update of its own in these connections, so the two calls are made
    // here, with the totals coming last.
    connect(grdStavke, &DataGrid::afterDelete, this, [this] {
        stavkeKnjizenogPosleUpisa();
        grdStavkeZbir();
    });
    connect(grdStavke, &DataGrid::error, this, &frmFaktura::grdStavke_Error);
    connect(grdStavke, &DataGrid::postEvent, this, &frmFaktura::grdStavke_PostEvent);
    // The flag is only ever raised here, never lowered, so a refusal already set by someone else
    // stands. The check hangs on txtArtikal, which must exist before this call.
    connect(LeaveCheck::of(txtArtikal), &LeaveCheck::validate, this, [this](bool* cancel) {
        if (!txtArtikal_Validate())
            *cancel = true;
    });
    connect(grdStavke, &DataGrid::keyPressed, this, &frmFaktura::grdStavke_KeyDown);
    connect(grdStavke, &DataGrid::rowColChanged, this, &frmFaktura::grdStavke_RowColChange);
    connect(grid, &DataGrid::keyPressed, this, &frmFaktura::grid_KeyDown);
    // Column 11, "Cena Sa PDV", is created without a field, so its cells are computed for the row
    // asked for. Once a field is bound to it the test on dataField fails and the value is left
    // alone, as it is for the other columns.
    connect(grdStavke, &DataGrid::unboundColumnFetch, this, [this](int red, int k, QVariant* v) {
        if (k == 11 && grdStavke->column(11)->dataField().isEmpty())
            *v = cenaSaPdvStavke(red);
    });
    postaviBojeKolicine();
    // The name cell's button asks for the line's description.
    grdStavke->column(1)->setButton(true);
    connect(grdStavke, &DataGrid::buttonClick, this, [this](int) { UnosOpisaStavke(); });
    // A click on a footer opens the quick line entry.
    connect(grdStavke, &DataGrid::footClick, this, [this](int) { OtvoriUnosStavki(); });

    // Until the list arrives only the navigator's frame stands.
    Frame1->hide();
    grdStavke->hide();
    connect(Navigator, &RecordNavigator::beforeAction, this, [this](int a) { Navigator_PreAkcije(a); });
    connect(Navigator, &RecordNavigator::afterAction, this, [this](int a) { Navigator_PosleAkcije(a); });
    // The signal carries four texts and the third is dropped: the handler receives the code, the
    // description and the cause.
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis, const QString&, const QString& uzrok) {
                Navigator_Greska(kod, opis, uzrok);
            });
}

// Creates the header's controls first and places them afterwards. An array index tells which
// control it is, not where it stands: Label1[2], "Broj:", is in the first row of boxes while
// Label1[0] is one row lower. Moving a control means changing the placement part only.
void frmFaktura::napraviZaglavlje()
{
    Frame1 = imenovan(new QGroupBox(picOkvir[1]), QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    // The position in this list is the index in txtZagl, so entry 3, Putnik, names the field of
    // txtZagl[3]. Inserting a name in the middle would shift the boxes used by number below and in
    // sirineKupca.
    const char* polja[15] = {"Dokument", "Partner", "Mesto", "Putnik", "Dana", "Adresa", "Opis", "TipkPDV",
                             "TipuPDV", "PIB", "RegBroj", "Vozilo", "Porudzba", "CenovnikID", "PartnerGk"};
    for (int i = 0; i < 15; ++i) {
        txtZagl[size_t(i)] = imenovan(new QLineEdit(Frame1), niz("txtZagl", i));
        // The last box, PartnerGk, gets no DataField property, so code that goes through the boxes
        // by that property finds no field on it.
        if (i != 14)
            txtZagl[size_t(i)]->setProperty("DataField", QLatin1String(polja[i]));
    }
    // Index 0 is the document's date and index 1 its due date, Valuta; the same loop creates the
    // two combo boxes that stand beside txtZagl[7] and txtZagl[8].
    for (int i = 0; i < 2; ++i) {
        mskDatum[size_t(i)] = imenovan(new QLineEdit(Frame1), niz("mskDatum", i));
        // The mask asks for all eight digits. The dots belong to the text, so a box with nothing
        // typed reads as ".." and not as an empty string; a test for an empty date has to allow
        // for that.
        mskDatum[size_t(i)]->setInputMask(QStringLiteral("99.99.9999"));
        mskDatum[size_t(i)]->setProperty("DataField", i == 0 ? QStringLiteral("Datum") : QStringLiteral("Valuta"));
        cboPdv[size_t(i)] = imenovan(new QComboBox(Frame1), niz("cboPdv", i));
    }
    chkZagl[0] = imenovan(new QCheckBox(QStringLiteral("Sa porezom"), Frame1), niz("chkZagl", 0));
    chkZagl[0]->setProperty("DataField", QStringLiteral("CeneSaPdv"));
    chkZagl[1] = imenovan(new QCheckBox(QStringLiteral("Diskont"), Frame1), niz("chkZagl", 1));
    chkZagl[1]->setProperty("DataField", QStringLiteral("Diskont"));
    cboPlacanje = imenovan(new QComboBox(Frame1), QStringLiteral("cboPlacanje"));
    cboTipPovrata = imenovan(new QComboBox(Frame1), QStringLiteral("cboTipPovrata"));
    lblPromena_l = imenovan(new QLabel(QStringLiteral("Otpremnica - račun"), Frame1), QStringLiteral("lblPromena"));
    lblKnjizeno = imenovan(new QLabel(QStringLiteral("Knjiženo"), Frame1), QStringLiteral("lblKnjizeno"));
    lblFiskal = imenovan(new QLabel(QStringLiteral("Fiskal"), Frame1), QStringLiteral("lblFiskal"));
    lblCenovnik = imenovan(new QLabel(QStringLiteral("Cenovnik:"), Frame1), QStringLiteral("lblCenovnik"));
    lblPutnik = imenovan(new QLabel(Frame1), QStringLiteral("lblPutnik"));
    lblVozi = imenovan(new QLabel(Frame1), QStringLiteral("lblVozi"));
    const char* natpisi[7] = {"Rok plaćanja:", "datum:", "Broj:", "Komercijalista:", "Opis:", "Vozilo:", "Broj porudžbe:"};
    for (int i = 0; i < 7; ++i)
        Label1[size_t(i)] = imenovan(new QLabel(QString::fromUtf8(natpisi[i]), Frame1), niz("Label1", i));
    lblPDV[0] = imenovan(new QLabel(QStringLiteral("Tip knjige I-RAČ:"), Frame1), niz("lblPDV", 0));
    lblPDV[1] = imenovan(new QLabel(QStringLiteral("Način unosa:"), Frame1), niz("lblPDV", 1));
    lbValuta = imenovan(new QLabel(QStringLiteral("valuta:"), Frame1), QStringLiteral("lbValuta"));
    fraKupac = imenovan(new QGroupBox(QStringLiteral("Kupac"), Frame1), QStringLiteral("fraKupac"));
    auto* gk = new QGridLayout(fraKupac);
    // The empty text at index 2 makes the loop pass it over; that label is created after the loop,
    // without a caption.
    const char* kup[4] = {"PDV broj:", "Isporuka:", "", "PIB:"};
    for (int i = 0; i < 4; ++i)
        if (*kup[i])
            lblKup[size_t(i)] = imenovan(new QLabel(QString::fromUtf8(kup[i]), fraKupac), niz("lblKup", i));
    lblKup[2] = imenovan(new QLabel(fraKupac), niz("lblKup", 2));
    lblKupac[0] = imenovan(new QLabel(fraKupac), niz("lblKupac", 0));
    lblKupac[1] = imenovan(new QLabel(fraKupac), niz("lblKupac", 1));

    // Header: number, dates, terms, salesman on the left; the customer block on the right.
    int r = 0;
    // The variable r counts the rows, so a new row can be put between two others without
    // renumbering those after it. The customer block at the end uses its last value.
    g->addWidget(lblPromena_l, r, 0, 1, 2);
    g->addWidget(lblKnjizeno, r, 2);
    g->addWidget(lblFiskal, r, 3);
    ++r;
    g->addWidget(Label1[2], r, 0); g->addWidget(txtZagl[0], r, 1);
    g->addWidget(Label1[1], r, 2); g->addWidget(mskDatum[0], r, 3);
    ++r;
    g->addWidget(Label1[0], r, 0); g->addWidget(txtZagl[4], r, 1);
    g->addWidget(lbValuta, r, 2); g->addWidget(mskDatum[1], r, 3);
    ++r;
    g->addWidget(Label1[3], r, 0); g->addWidget(txtZagl[3], r, 1); g->addWidget(lblPutnik, r, 2, 1, 2);
    ++r;
    g->addWidget(Label1[4], r, 0); g->addWidget(txtZagl[6], r, 1, 1, 3);
    ++r;
    g->addWidget(lblPDV[0], r, 0); g->addWidget(txtZagl[7], r, 1); g->addWidget(cboPdv[0], r, 2, 1, 2);
    ++r;
    g->addWidget(lblPDV[1], r, 0); g->addWidget(txtZagl[8], r, 1); g->addWidget(cboPdv[1], r, 2, 1, 2);
    ++r;
    g->addWidget(Label1[5], r, 0); g->addWidget(txtZagl[11], r, 1); g->addWidget(lblVozi, r, 2);
    g->addWidget(Label1[6], r, 3); g->addWidget(txtZagl[12], r, 4);
    ++r;
    g->addWidget(lblCenovnik, r, 0); g->addWidget(txtZagl[13], r, 1);
    g->addWidget(cboPlacanje, r, 2); g->addWidget(cboTipPovrata, r, 3);
    g->addWidget(chkZagl[0], r, 4); g->addWidget(chkZagl[1], r, 5);
    // Measures boxes that must already exist, so it comes after the loop that creates them.
    sirineKupca();
    // The customer's codes first, then the wide caption with the customer's
    // name on a row of its own, so that the caption's width never squeezes
    // the code boxes; the address takes what the row leaves.
    gk->addWidget(txtZagl[1], 0, 1); gk->addWidget(txtZagl[14], 0, 2, Qt::AlignLeft);
    gk->addWidget(lblKupac[1], 1, 0, 1, 3);
    gk->addWidget(lblKupac[0], 2, 0, 1, 3);
    gk->addWidget(lblKup[3], 3, 0); gk->addWidget(txtZagl[9], 3, 1);
    gk->addWidget(lblKup[0], 4, 0); gk->addWidget(txtZagl[10], 4, 1);
    gk->addWidget(lblKup[1], 5, 0); gk->addWidget(txtZagl[2], 5, 1); gk->addWidget(txtZagl[5], 5, 2);
    gk->addWidget(lblKup[2], 6, 0);
    // Column 2 holds the address and takes the spare width. The box txtZagl[14] shares that column
    // but is aligned left, so it keeps its own width instead of stretching.
    gk->setColumnStretch(2, 1);
    // The block covers the full height of the header: r ends at 8, so it spans 9 rows, 0 to 8, in
    // column 6. That column takes the window's spare width.
    g->addWidget(fraKupac, 0, 6, r + 1, 1);
    g->setColumnStretch(6, 1);
    picOkvir[1]->layout()->addWidget(Frame1);
}

// Sets only lower limits: the layout may make the boxes wider but not narrower. The widths come
// from the fonts in force at the time of the call.
void frmFaktura::sirineKupca()
{
    // The customer's code (six characters) and tax number (thirteen) show
    // whole at any size of the window, in the form's font.
    txtZagl[1]->setMinimumWidth(sirinaZaZnakove(txtZagl[1], 6));
    txtZagl[14]->setMinimumWidth(sirinaZaZnakove(txtZagl[14], 6));
    txtZagl[9]->setMinimumWidth(sirinaZaZnakove(txtZagl[9], 13));
}

// Fills the rest of page 1 below the header, with the lines and then the totals, and the whole of
// page 2. It expects Navigator and both page layouts to be there. The pages' layouts are vertical
// boxes, which the casts below depend on.
void frmFaktura::napraviStavke()
{
    // The article boxes stand over the line being typed, placed by the
    // entry itself: they belong to no layout, which would move them off
    // the line.
    mskNaziv = imenovan(new QLineEdit(picOkvir[1]), QStringLiteral("mskNaziv"));
    // The code box takes the article code through the code mask, which
    // also keeps what is typed after a line's own code from being glued to it.
    txtArtikal = imenovan(new MaskedLineEdit(picOkvir[1]), QStringLiteral("txtArtikal"));
    mskNaziv->hide();
    txtArtikal->hide();
    // Created after the two article boxes, the grid lies above them in the stacking order of the
    // page, so a box shown over a line has to be raised first.
    grdStavke = imenovan(new DataGrid(picOkvir[1]), QStringLiteral("grdStavke"));
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    // Each row gives the caption, the field, the format and the default value. Columns are
    // addressed by position elsewhere, here 1, 7, 11 and 21, so a new column belongs at the end or
    // those numbers must move with it.
    const char* kolone[23][4] = {
        {"Artikal", "Artikal", "", ""}, {"Naziv Artikla", "Naziv", "", ""}, {"JM", "JM", "", ""},
        {"Kolicina", "Kolicina", "#,##0.00", "1"}, {"Rabat", "Rabat", "0.0", "0"}, {"Extra Rabat ", "RabatEx", "0.0", ""},
        {"Cena", "Cena", "#,##0.00", ""}, {"Rabat Iznos", "IznosRabata", "0.00", ""}, {"Tarifa", "Tarifa", "", ""},
        {"Porez", "Porez", "", ""}, {"Stopa", "Stopa", "0", ""}, {"Cena Sa PDV", "", "", ""},
        {"Iznos", "Iznos", "#,##0.00", ""}, {"Opis", "Opis", "", ""}, {"Broj", "Broj", "", ""},
        {"NabCena", "NabCena", "", ""}, {"RedBroj", "RedBroj", "", ""}, {"Sifra", "Sifra", "", ""},
        {"Operater", "Operater", "", ""}, {"Zalihe", "Zalihe", "Fixed", ""}, {"LOT", "LOT", "", ""},
        {"Akciza", "Akciza", "0.000", ""}, {"Upotrebljivo Do", "UpotrebljivoDo", "Short Date", ""}};
    for (const auto& k : kolone) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
        // Two columns get a default: a new line starts with Kolicina 1 and Rabat 0. For the others
        // no default is set.
        if (*k[3])
            c->setDefaultValue(QLatin1String(k[3]));
    }
    grdStavke->column(1)->setWidth(3000);
    // Excise and the price list's price with VAT show only when in use.
    grdStavke->column(21)->setVisible(false);
    grdStavke->column(21)->setAllowFocus(false);
    // Column 7 is "Rabat Iznos". As with column 21, focus is refused along with the display, so
    // the keyboard cannot land in a cell the user does not see. Code that shows either column
    // again has to allow the focus too if the cell is to be edited.
    grdStavke->column(7)->setVisible(false);
    grdStavke->column(7)->setAllowFocus(false);
    // The lines take whatever height the header and the totals leave.
    static_cast<QBoxLayout*>(picOkvir[1]->layout())->addWidget(grdStavke, 1);

    fraStanje = imenovan(new QGroupBox(picOkvir[1]), QStringLiteral("fraStanje"));
    auto* gs = new QGridLayout(fraStanje);
    // Four rows of caption and value: the current line's stock and prices
    // on the left, the invoice's totals on the right.  Each caption stands
    // beside the value it names, whatever its index in the array.
    struct Mesto
    {
        int natpis;  // index of lblStanje, -1 for lblStatus
        const char* tekst;
        int vrednost;  // index of lblStanje1
        // The place of the caption in the layout; the value goes into the next column to the
        // right.
        int red, kolona;
    };
    // The three numbers of a row are independent. {5, "Iznos bez PDV:", 3, 0, 2} puts caption
    // lblStanje[5] in row 0, column 2 and value lblStanje1[3] in row 0, column 3. Captions use the
    // indexes 0 to 6 and values 0 to 7, because the caption of value 7 is lblStatus.
    static constexpr Mesto mesta[8] = {
        {0, "Zalihe:", 0, 0, 0},          {5, "Iznos bez PDV:", 3, 0, 2}, {1, "Rezervacija:", 1, 1, 0},
        {3, "- Rabati:", 4, 1, 2},        {2, "Cijena:", 2, 2, 0},        {4, "+ PDV:", 5, 2, 2},
        {-1, "Cijena sa PDV:", 7, 3, 0},  {6, "SVEGA:", 6, 3, 2}};
    for (const Mesto& m : mesta) {
        auto* natpis = new QLabel(QString::fromUtf8(m.tekst), fraStanje);
        if (m.natpis < 0)
            lblStatus = imenovan(natpis, QStringLiteral("lblStatus"));
        else
            lblStanje[size_t(m.natpis)] = imenovan(natpis, niz("lblStanje", m.natpis));
        // The value starts as "0", so the box is not blank before the first totals are written.
        auto* vrednost = imenovan(new QLabel(QStringLiteral("0"), fraStanje), niz("lblStanje1", m.vrednost));
        vrednost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblStanje1[size_t(m.vrednost)] = vrednost;
        gs->addWidget(natpis, m.red, m.kolona);
        gs->addWidget(vrednost, m.red, m.kolona + 1);
    }
    // Bold marks the grand total, caption and value, and the stock value lblStanje1[0]. The font
    // is copied from one label, so its size and family stay those of the form.
    QFont podebljan = lblStanje[6]->font();
    podebljan.setBold(true);
    for (QLabel* l : {lblStanje[6], lblStanje1[6], lblStanje1[0]})
        l->setFont(podebljan);
    picOkvir[1]->layout()->addWidget(fraStanje);

    const char* dug[5] = {"Ukupno zaduženje:", "Ukupno uplate:", "Kredit limit:", "Stanje:", "u valuti"};
    auto* dl = new QGridLayout;
    // Six boxes for five captions: the box in row 5 stands without one. All are read-only, since
    // they only show figures.
    for (int i = 0; i < 6; ++i) {
        txtStanje[size_t(i)] = imenovan(new QLineEdit(picOkvir[2]), niz("txtStanje", i));
        txtStanje[size_t(i)]->setReadOnly(true);
        if (i < 5)
            dl->addWidget(new QLabel(QString::fromUtf8(dug[i]), picOkvir[2]), i, 0);
        dl->addWidget(txtStanje[size_t(i)], i, 1);
    }
    // The customer's name over the balance, both at the top of the page;
    // the page's spare height stays below them, and the boxes keep their
    // width beside their captions.
    dl->setColumnStretch(2, 1);
    Label2[4] = imenovan(new QLabel(picOkvir[2]), niz("Label2", 4));
    // The cast gives the layout that napraviDizajn set on this page. The grid layout dl has no
    // owner until it is added to it, while its controls already belong to the page.
    auto* sl = qobject_cast<QVBoxLayout*>(picOkvir[2]->layout());
    sl->addWidget(Label2[4]);
    sl->addLayout(dl);
    sl->addStretch(1);
}

// Builds the three menus from tables. An entry's position in its table, separators included, is
// the index in the action array, the number in its object name and the number its click handler
// receives. Inserting an entry in the middle therefore changes the meaning of all later numbers in
// the handlers.
void frmFaktura::napraviMenije()
{
    struct Stavka
    {
        // The text "-" stands for a separator.
        const char* natpis;
        QKeyCombination precica;
    };
    // A default key combination means that the entry has no shortcut; the test in napravi compares
    // with the same value.
    const QKeyCombination nema;
    // Separators count as entries: index 0 is "Štampa", 2 is a separator and 20 is "Ambalaža" on
    // F7. The 34 entries are numbered 0 to 33.
    const Stavka racun[34] = {
        {"&1. Štampa", Qt::CTRL | Qt::Key_P}, {"&2. Storno računa", nema}, {"-", nema},
        {"&3. Tekst i dodatne opcije fakture", Qt::CTRL | Qt::Key_T}, {"&4. Podešavanje fakture", nema}, {"-", nema},
        {"&5. Fakturisi profakturu ili otpremnicu", nema}, {"&6. Napravi kalkulaciju MP", nema},
        {"&7. Kopiraj Fakturu", nema}, {"&8. Povrat robe od kupca", nema}, {"&9. Unos robe iz asortimana", nema},
        {"&Kopiranje na drugo knjigovodstvo", nema}, {"Kontrola knjiženja faktura", nema}, {"Upis rabata", nema},
        {"-", nema}, {"Štampa Deklaracija po fakturi", nema}, {"Kreiraj fakturu po porudžbi", nema},
        {"Zapisnik o dostavi robe", nema}, {"Slanje robe na konsignaciju", nema}, {"-", nema},
        {"Ambalaža", QKeyCombination(Qt::Key_F7)}, {"Štampa otpremnica", Qt::CTRL | Qt::Key_O},
        {"Štampa kalkulacija MP po otpremnici", Qt::CTRL | Qt::Key_M}, {"Napravi fakture po otpremnicama", nema},
        {"Import podataka sa Ručnog terminala", Qt::CTRL | Qt::Key_U}, {"-", nema}, {"Štampa fiskalnog računa", nema},
        {"-", nema}, {"Slanje Računa na mail (kao PDF)", nema}, {"Štampa potvrde o ispravnosti za meso", nema},
        {"Zbirna Otpremnica za Diskont", nema}, {"Knjižno odobrenje", nema}, {"Zapis Robe Hasap", nema},
        {"Specifijacija otpremnica po fakturi", nema}};
    // The digit in a caption is not the handler's number: "&1." has index 0, while "&7." has index
    // 7, because the separator takes 6.
    const Stavka filt[8] = {{"&1. Samo profakture", nema}, {"&2. Samo nove fakture", nema},
                            {"&3. Nove fakture za objekat", nema}, {"&4. Sve za objekat", nema},
                            {"&5. Prikaz Svih Faktura", Qt::CTRL | Qt::Key_S}, {"&6. Postavi Filter", nema},
                            {"-", nema}, {"&7. Prikaz faktura za X dana ...", Qt::CTRL | Qt::Key_Q}};
    const Stavka sif[5] = {{"&1. Artikli", QKeyCombination(Qt::Key_F3)}, {"&2. Kupci", QKeyCombination(Qt::Key_F4)},
                           {"-", nema}, {"&3. Unos novog kupca", Qt::SHIFT | Qt::Key_F4},
                           {"Traženje", Qt::CTRL | Qt::Key_F}};
    // Writes n actions to out, separators too, so the array behind it needs room for n. The
    // function only creates the entries; the clicks are connected by the caller.
    auto napravi = [this](QMenu* m, const char* ime, const Stavka* s, int n, QAction** out) {
        for (int i = 0; i < n; ++i) {
            QAction* a = QLatin1String(s[i].natpis) == QLatin1String("-") ? m->addSeparator()
                                                                          : m->addAction(QString::fromUtf8(s[i].natpis));
            a->setObjectName(niz(ime, i));
            if (s[i].precica != QKeyCombination()) {
                a->setShortcut(QKeySequence(s[i].precica));
                // With this context a key works only while the focus is in a widget that holds the
                // action or in one of its children. The action is therefore added to the form as
                // well, and the keys do not act in other windows.
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                addAction(a);
            }
            out[i] = a;
        }
    };
    mnuRacun = meni->addMenu(QStringLiteral("&Račun"));
    mnuRacun->setObjectName(QStringLiteral("mnuRacun"));
    napravi(mnuRacun, "mnuRac", racun, 34, mnuRac.data());
    // Separators are connected too, which does no harm, since the user cannot trigger them.
    for (int i = 0; i < 34; ++i)
        connect(mnuRac[size_t(i)], &QAction::triggered, this, [this, i] { mnuRac_Click(i); });
    mnuFilt0 = meni->addMenu(QStringLiteral("&Filter"));
    mnuFilt0->setObjectName(QStringLiteral("mnuFilt0"));
    napravi(mnuFilt0, "mnuFilt", filt, 8, mnuFilt.data());
    for (int i = 0; i < 8; ++i) {
        if (i == 6)
            continue;
        // The first six entries can carry a check mark; the last, which asks for a number of days,
        // cannot. Qt flips the mark before it sends triggered, so mnuFilt_Click finds the new
        // state already set.
        if (i < 6)
            mnuFilt[size_t(i)]->setCheckable(true);
        connect(mnuFilt[size_t(i)], &QAction::triggered, this, [this, i] { mnuFilt_Click(i); });
    }
    mnuSifarnici = meni->addMenu(QStringLiteral("Šifarnici"));
    mnuSifarnici->setObjectName(QStringLiteral("mnuSifarnici"));
    napravi(mnuSifarnici, "mnuSif", sif, 5, mnuSif.data());
    for (int i = 0; i < 5; ++i)
        connect(mnuSif[size_t(i)], &QAction::triggered, this, [this, i] { mnuSif_Click(i); });
    // The keys of a menu the open lines disable are the grid's keys then
    // (Ctrl+S writes the line being typed, not the list read anew).
    shortcutsFollowMenu(mnuRacun);
    // Both calls come after the menus are filled. The third menu is not passed, so F3, F4 and its
    // other keys are not tied to that menu's state here.
    shortcutsFollowMenu(mnuFilt0);
}

} // namespace vrk::invoicing
