#include "costing/documents/frmKalkMp.h"
#include "db/StavkeKnjizenog.h"

#include "core/registry/Forme.h"
#include "costing/engine/Kalkulacija.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/widgets/IznosUPolju.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/util/StatusnaLinija.h"

#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

template <class W>
W* imenovan(W* w, const QString& ime)
{
    w->setObjectName(ime);
    return w;
}

} // namespace

frmKalkMp::frmKalkMp(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalkulacije robe MP"));
    // The navigator strip and the tab strip run from edge to edge.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);

    // The navigator row keeps its designed positions: the posting button
    // moves left by the rights the user lacks.
    picNavig = imenovan(new QWidget(this), QStringLiteral("picNavig"));
    picNavig->setMinimumHeight(twipsToPixelsY(420));
    Navigator = imenovan(new RecordNavigator(picNavig), QStringLiteral("Navigator"));
    // The costing puts its own question to a delete (or its storno).
    Navigator->setAsksBeforeDelete(false);
    Navigator->move(0, 0);
    // Its "Stavke" opens the lines of the costing shown for entry and
    // closes them again (the after-action of code 5).
    Navigator->setLinesButtonVisible(true);
    // The designed width, or what the captions need in the screen's font,
    // so that no caption runs into its neighbour; the buttons follow it.
    const int sirinaNavigatora = std::max(twipsToPixelsX(6500), Navigator->sizeHint().width());
    Navigator->resize(sirinaNavigatora, twipsToPixelsY(420));
    xUpis = sirinaNavigatora + twipsToPixelsX(100);
    cmdUpis = imenovan(new QPushButton(QStringLiteral("&Knjiži"), picNavig), QStringLiteral("cmdUpis"));
    cmdUpis->setGeometry(xUpis, 0, twipsToPixelsX(1000), twipsToPixelsY(400));
    const char* extra[5] = {">", "&Extra", "Zapisnik", "Amba&laža", "Import"};
    for (int i = 0; i < 5; ++i) {
        cmdExtra1[i] = imenovan(new QPushButton(QString::fromUtf8(extra[i]), picNavig),
                                QStringLiteral("cmdExtra1_%1").arg(i));
        cmdExtra1[i]->setGeometry(xUpis + twipsToPixelsX(1050 * (i + 1)), 0, twipsToPixelsX(1000),
                                  twipsToPixelsY(400));
        connect(cmdExtra1[i], &QPushButton::clicked, this, [this, i] { cmdExtra1_Click(i); });
    }
    cmdExtra1[0]->hide();
    cmdExtra1[2]->hide();
    cmdExtra1[3]->hide();
    cmdExtra1[4]->hide();
    connect(cmdUpis, &QPushButton::clicked, this, [this] { cmdUpis_Click(); });
    l->addWidget(picNavig);

    tbsOpcije = imenovan(new QTabBar(this), QStringLiteral("tbsOpcije"));
    l->addWidget(tbsOpcije);
    napraviStranice();
    napraviMeni();

    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) { Navigator_BeforeSave(odbij); });
    connect(Navigator, &RecordNavigator::beforeAction, this, [this](int a) { Navigator_BeforeAction(a); });
    connect(Navigator, &RecordNavigator::afterAction, this, [this](int a) { Navigator_AfterAction(a); });
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& c, const QString& d, const QString&, const QString& uzrok) {
                Navigator_Error(c, d, uzrok);
            });
    // A costing stands on its own over the main window, whose status bar it
    // may hide: what the program says while it is in front (a refused
    // partner, the article prompts, a quantity over the stock) shows on a
    // line of its own.
    ui::dodajStatusnuLiniju(this, l);
}

void frmKalkMp::napraviStranice()
{
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    for (int i = 0; i < 2; ++i) {
        picOkvir[i] = imenovan(new QWidget(this), QStringLiteral("picOkvir_%1").arg(i));
        l->addWidget(picOkvir[i], 1);
    }
    auto* lista = new QVBoxLayout(picOkvir[0]);
    lista->setContentsMargins(0, 0, 0, 0);
    grid = imenovan(new DataGrid(picOkvir[0]), QStringLiteral("grid"));
    lista->addWidget(grid);

    auto* detalji = new QVBoxLayout(picOkvir[1]);
    detalji->setContentsMargins(0, 0, 0, 0);
    napraviZaglavlje();
    // The header keeps the height of its rows; the lines below give way.
    Frame1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    detalji->addWidget(Frame1);
    grdStavke = imenovan(new DataGrid(picOkvir[1]), QStringLiteral("grdStavke"));
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    detalji->addWidget(grdStavke, 1);
    txtArtikal = imenovan(new MaskedLineEdit(grdStavke), QStringLiteral("txtArtikal"));
    // The article finder hands its choice back into the box so marked.
    txtArtikal->setProperty("Tag", QStringLiteral("Artikal"));
    txtArtikal->hide();

    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz podataka"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Detaljni prikaz stavki"));
    tbsOpcije->setCurrentIndex(1);
    picOkvir[0]->hide();
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this](int i) { tbsOpcije_Click(i); });
}

void frmKalkMp::napraviZaglavlje()
{
    Frame1 = imenovan(new QFrame(picOkvir[1]), QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    for (int i = 0; i < 10; ++i) {
        Label1[i] = imenovan(new QLabel(Frame1), QStringLiteral("Label1_%1").arg(i));
        lblPDV[i] = imenovan(new QLabel(Frame1), QStringLiteral("lblPDV_%1").arg(i));
        lblPDV[i]->setProperty("Tag", QStringLiteral("PDV"));
    }
    Label1[0]->setText(QStringLiteral("Kalkulacija br."));
    Label1[2]->setText(QStringLiteral("Dobavljač:"));
    Label1[3]->setText(QStringLiteral("Iz Objekta:"));
    Label1[4]->setText(QStringLiteral("Objekat:"));
    Label1[5]->setText(QStringLiteral("Po fakturi:"));
    Label1[7]->setText(QStringLiteral("Dospeće:"));
    const char* pdv[10] = {"Iznos:", "PDV:", "Stopa:", "Knjiga:", "Unos:", "", "PDV 2:", "Stopa 2:", "PDV 3:",
                           "Stopa 3:"};
    for (int i = 0; i < 10; ++i)
        lblPDV[i]->setText(QString::fromUtf8(pdv[i]));

    // Columns the navigator fills the boxes from and writes them back to.
    // The supplier's numbers (11, 12) come from the partner table, not from
    // the header, so the navigator never writes them: the form shows them.
    const char* kolone[18] = {"Dokument", "Datum", "Dospece", "Partner", "BrFakture", "DatumFakture",
                              "Iznos", "IznosPDV", "TipkPDV", "TipuPDV", "StopaPDV", "",
                              "", "Opis", "IznosPDV2", "StopaPDV2", "IznosPDV3", "StopaPDV3"};
    for (int i = 0; i < 18; ++i) {
        txtZagl[i] = imenovan(new QLineEdit(Frame1), QStringLiteral("txtZagl_%1").arg(i));
        if (*kolone[i])
            txtZagl[i]->setProperty("DataField", QString::fromLatin1(kolone[i]));
        connect(LeaveCheck::of(txtZagl[i]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { *odbij = !txtZagl_Validate(i); });
        connect(txtZagl[i], &QLineEdit::textEdited, this, [this, i] { txtZagl_Change(i); });
        // The book combos follow their boxes however these are filled: by
        // the navigator showing a header, a default written, or typing.
        if (i == 8 || i == 9)
            connect(txtZagl[i], &QLineEdit::textChanged, this, [this, i] { txtZagl_Change(i); });
        txtZagl[i]->installEventFilter(this);
    }
    // The amounts show and take the program's decimal comma.
    for (int i : {6, 7, 14, 16}) {
        txtZagl[i]->setProperty("DataFormat", QStringLiteral("0.00##"));
        decimalniZarez(txtZagl[i]);
    }
    // The VAT boxes go together when a type carries no input VAT.
    for (int i : {6, 7, 8, 9, 10, 14, 15, 16, 17})
        txtZagl[i]->setProperty("Tag", QStringLiteral("PDV"));
    // The main window's partner search (F4) writes the chosen code here.
    txtZagl[3]->setProperty("Tag", QStringLiteral("Partner"));

    txtObjekat = imenovan(new QLineEdit(Frame1), QStringLiteral("txtObjekat"));
    txtObjekat->setProperty("DataField", QStringLiteral("Objekat"));
    cboObjekat = imenovan(new QComboBox(Frame1), QStringLiteral("cboObjekat"));
    txtObjekat1 = imenovan(new QLineEdit(Frame1), QStringLiteral("txtObjekat1"));
    txtObjekat1->setProperty("DataField", QStringLiteral("U_Objekat"));
    cboObjekat1 = imenovan(new QComboBox(Frame1), QStringLiteral("cboObjekat1"));
    cboPlacanje = imenovan(new QComboBox(Frame1), QStringLiteral("cboPlacanje"));
    lblDobavljac = imenovan(new QLabel(Frame1), QStringLiteral("lblDobavljac"));
    lblDobavljac1 = imenovan(new QLabel(Frame1), QStringLiteral("lblDobavljac1"));
    lblKnjizeno = imenovan(new QLabel(QStringLiteral("Knjiženo"), Frame1), QStringLiteral("lblKnjizeno"));
    lblKnjizeno->hide();
    chkNabCeneFazno = imenovan(new QCheckBox(QStringLiteral("Nabavne &Cene sa porezom"), Frame1),
                               QStringLiteral("chkNabCeneFazno"));
    chkNabCeneFazno->setProperty("DataField", QStringLiteral("CeneFazno"));
    chkPlaceno = imenovan(new QCheckBox(QStringLiteral("Komision"), Frame1), QStringLiteral("chkPlaceno"));
    chkPlaceno->setProperty("DataField", QStringLiteral("Komision"));
    const QStringList knjiga = {QStringLiteral("0. Ne unosi se u knjigu"),
                                QStringLiteral("1. Primljeni proizvodi i usluge"), QStringLiteral("2. Dati avansi"),
                                QStringLiteral("3. Vlastita potrošnja"), QStringLiteral("4. Uvozne dažbine"),
                                QStringLiteral("5. Otkup od poljoprivrednika")};
    const QStringList unos = {QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Može se odbiti pretporez"),
                              QStringLiteral("2. NE može se odbiti pretporez")};
    for (int i = 0; i < 2; ++i) {
        cboPdv[i] = imenovan(new QComboBox(Frame1), QStringLiteral("cboPdv_%1").arg(i));
        cboPdv[i]->addItems(i == 0 ? knjiga : unos);
        cboPdv[i]->setProperty("Tag", QStringLiteral("PDV"));
    }

    fraObjekat = imenovan(new QFrame(Frame1), QStringLiteral("fraObjekat"));
    auto* fo = new QHBoxLayout(fraObjekat);
    lblObj0 = imenovan(new QLabel(QStringLiteral("Objekat:"), fraObjekat), QStringLiteral("lblObj0"));
    txtObj0 = imenovan(new QLineEdit(fraObjekat), QStringLiteral("txtObj0"));
    txtTipkPdvFilt = imenovan(new QLineEdit(fraObjekat), QStringLiteral("txtTipkPdvFilt"));
    fo->addWidget(lblObj0);
    fo->addWidget(txtObj0);
    fo->addWidget(txtTipkPdvFilt);

    // Grid of the header: label and box pairs in rows.
    int red = 0;
    auto par = [&](QWidget* a, QWidget* b, int kol) {
        g->addWidget(a, red, kol * 2);
        if (b)
            g->addWidget(b, red, kol * 2 + 1);
    };
    par(Label1[0], txtZagl[0], 0); par(Label1[4], txtObjekat, 1); g->addWidget(cboObjekat, red, 4, 1, 2); ++red;
    par(Label1[1], txtZagl[1], 0); par(Label1[3], txtObjekat1, 1); g->addWidget(cboObjekat1, red, 4, 1, 2); ++red;
    par(Label1[2], txtZagl[3], 0); g->addWidget(lblDobavljac, red, 2, 1, 2); g->addWidget(lblDobavljac1, red, 4); ++red;
    par(Label1[5], txtZagl[4], 0); par(Label1[6], txtZagl[5], 1); par(Label1[7], txtZagl[2], 2); ++red;
    par(lblPDV[0], txtZagl[6], 0); par(lblPDV[1], txtZagl[7], 1); par(lblPDV[2], txtZagl[10], 2); ++red;
    par(lblPDV[6], txtZagl[14], 0); par(lblPDV[7], txtZagl[15], 1); ++red;
    par(lblPDV[8], txtZagl[16], 0); par(lblPDV[9], txtZagl[17], 1); ++red;
    par(lblPDV[3], txtZagl[8], 0); g->addWidget(cboPdv[0], red, 2, 1, 2); ++red;
    par(lblPDV[4], txtZagl[9], 0); g->addWidget(cboPdv[1], red, 2, 1, 2); ++red;
    par(Label1[8], txtZagl[11], 0); par(Label1[9], txtZagl[12], 1); ++red;
    par(lblPDV[5], txtZagl[13], 0); g->addWidget(cboPlacanje, red, 2, 1, 2); ++red;
    g->addWidget(chkNabCeneFazno, red, 0, 1, 2); g->addWidget(chkPlaceno, red, 2);
    g->addWidget(fraObjekat, red, 4, 1, 2);
    // "Knjiženo" stands at the frame's right edge, 60 twips in; its column
    // takes no room while the label is hidden.
    g->addWidget(lblKnjizeno, 0, 6, Qt::AlignRight);
    const QMargins m = g->contentsMargins();
    g->setContentsMargins(m.left(), m.top(), twipsToPixelsX(60), m.bottom());

    // The sending location shows only for the transfer types.
    txtObjekat1->hide();
    cboObjekat1->hide();
    Label1[3]->hide();

    // Each box is checked before it gives up the focus; a refusal keeps it.
    connect(LeaveCheck::of(txtObjekat), &LeaveCheck::validate, this, [this](bool* odbij) { *odbij = !txtObjekat_Validate(); });
    // A location picked from the list is taken as a typed one is: the
    // location object and a new header's number follow it.  Queued, so the
    // list's own pick has written the code into the box first.
    connect(
        cboObjekat, &QComboBox::activated, this,
        [this] {
            if (Navigator && Navigator->formMode() == RecordNavigator::EntryMode && !txtObjekat->text().isEmpty())
                txtObjekat_Validate();
        },
        Qt::QueuedConnection);
    connect(LeaveCheck::of(txtObjekat1), &LeaveCheck::validate, this,
            [this](bool* odbij) { *odbij = !txtObjekat1_Validate(); });
    connect(LeaveCheck::of(txtObj0), &LeaveCheck::validate, this, [this](bool* odbij) { *odbij = !txtObj0_Validate(); });
    connect(LeaveCheck::of(txtTipkPdvFilt), &LeaveCheck::validate, this,
            [this](bool* odbij) { *odbij = !txtTipkPdvFilt_Validate(); });
    connect(chkNabCeneFazno, &QCheckBox::clicked, this, [this] { chkNabCeneFazno_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cboPdv[i], &QComboBox::activated, this, [this, i] { cboPdv_Validate(i); });
    cboObjekat1->installEventFilter(this);
}

void frmKalkMp::napraviMeni()
{
    twMeni = imenovan(new QTreeWidget(this), QStringLiteral("twMeni"));
    twMeni->setHeaderHidden(true);
    twMeni->setRootIsDecorated(false);
    twMeni->setFont(QFont(QStringLiteral("Tahoma")));
    twMeni->setToolTip(QStringLiteral("Selektujte stavku pa pritisnite Enter ili dva puta kliknite na stavku"));
    // Captions are the items' names, never edited.
    twMeni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twMeni->hide();
    twMeni->installEventFilter(this);
    connect(twMeni, &QTreeWidget::itemDoubleClicked, this, [this] { IzvrsiKomandu(); });
}

QSize frmKalkMp::sizeHint() const
{
    // The window opens as wide as its button row stands, "&Extra" at its
    // right end, so that no button is cut off; narrower is the user's choice.
    QSize s = QWidget::sizeHint();
    s.setWidth(std::max(s.width(), xUpis + twipsToPixelsX(1050 * 6)));
    return s;
}

frmKalkMp::~frmKalkMp()
{
    if (Navigator)
        Navigator->setRecordset(nullptr);
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    if (rs0)
        rs0->disconnect(this);
}

void frmKalkMp::registruj()
{
    app::registrujFormu(QStringLiteral("frmKalkMp"), [](const QVariantList& a, bool) {
        auto arg = [&a](int i) { return i < a.size() ? a[i] : QVariant(); };
        qint32 promena = arg(0).toInt();
        QString broj = arg(1).toString();
        qint32 protokol = arg(2).toInt();
        const qint32 tipObj = arg(3).toInt();
        auto* f = new frmKalkMp;
        if (!f->Prikaz(promena, broj, protokol, tipObj))
            return app::Ishod::odbijeno(QStringLiteral("Greška u otvaranju kalkulacije"));
        app::Ishod i;
        i.forma = f;
        return i;
    });
    registrujOperacije();
}

} // namespace vrk::costing
