/*
 * Gathers the goods lines of a document, a period or a single item into a per-connection label
 * list, lets the user mark, edit and complete the rows, and prints declarations, prices or
 * barcodes from them. Pripremi fills the boxes and builds the list through Etikete and
 * KreirajTabele; Prikaz and PrikazArtikla then run the dialog. List and grid share one recordset,
 * so the bulk operations detach the grid, write, and let osvezi read the table again. A print
 * first builds label rows, then sets up a new report window, then calls stampaj. Form_QueryUnload
 * saves the settings and releases the list once.
 */
#include "master/labels/frmEtiketeVRK.h"

#include "core/launch/ProgramInfo.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/barcodes/BarkodFont.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridStil.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

// One hook for the whole program, held in a function-local static so that it exists from the first
// call on. It is returned by reference because postaviStampu assigns through it.
frmEtiketeVRK::Stampa& stampa()
{
    static frmEtiketeVRK::Stampa s;
    return s;
}

// Used both for reading in Pripremi and for writing in Form_QueryUnload; the two must name the
// same section or saved margins are not found again.
const QString kMargine = QStringLiteral("MargineEtik");

QString registar(const QString& sekcija, const QString& kljuc, const QString& podrazumevano)
{
    return app::userRegistry().value(app::programTitle(), sekcija, kljuc, podrazumevano);
}

void upisiRegistar(const QString& sekcija, const QString& kljuc, const QString& vrednost)
{
    app::userRegistry().setValue(app::programTitle(), sekcija, kljuc, vrednost);
}

} // namespace

// The hook stays set for later forms too. Passing an empty one brings back the normal report
// window, since stampaj tests it before the call.
void frmEtiketeVRK::postaviStampu(Stampa s)
{
    stampa() = std::move(s);
}

// The controls must exist before povezi connects them. No data is loaded here; the list stays
// empty until Pripremi or PripremiArtikal runs.
frmEtiketeVRK::frmEtiketeVRK(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEtiketeVRK"));
    setWindowTitle(QStringLiteral("Štampa Etiketa / cijena / barkodova"));
    napraviKontrole();
    povezi();
}

// Covers the ways out that do not pass through closeEvent. The grid is a child widget, deleted
// only by the base class destructor, so it can still be detached here before the model and
// recordset members go.
frmEtiketeVRK::~frmEtiketeVRK()
{
    Form_QueryUnload();
}

// Array positions carry meaning: the handlers receive the same index that is used here for
// caption, tip and object name, so reordering a caption array changes what a button does.
void frmEtiketeVRK::napraviKontrole()
{
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    auto* gore = new QHBoxLayout(m_picture1);

    auto* frame1 = new QGroupBox(QStringLiteral("Veličina etikete"), m_picture1);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* fv = new QVBoxLayout(frame1);
    const QString velicine[4] = {QStringLiteral("3 x 8"), QStringLiteral("2 x 2"), QStringLiteral("2 x 4"),
                                 QStringLiteral("4 x 5 l")};
    // The four buttons share one parent and are therefore mutually exclusive. Their index is the
    // size number that velicina() hands to the choice of report.
    for (int i = 0; i < 4; ++i) {
        m_otpVelicina[i] = new QRadioButton(velicine[i], frame1);
        m_otpVelicina[i]->setObjectName(QStringLiteral("otpVelicina%1").arg(i));
        fv->addWidget(m_otpVelicina[i]);
    }
    m_otpVelicina[3]->setToolTip(QStringLiteral("Landscape po širini 6,5 cm x 4 cm"));
    m_otpVelicina[0]->setChecked(true);
    m_chkPopust = new QCheckBox(QStringLiteral("Popust"), frame1);
    m_chkPopust->setObjectName(QStringLiteral("chkPopust"));
    fv->addWidget(m_chkPopust);
    gore->addWidget(frame1);

    auto* srednji = new QGridLayout;
    m_chkKolicine = new QCheckBox(QStringLiteral("Štampa etiketa za svaki komad"), m_picture1);
    m_chkKolicine->setObjectName(QStringLiteral("chkKolicine"));
    srednji->addWidget(m_chkKolicine, 0, 0, 1, 4);
    const QString margine[2] = {QStringLiteral("Levo:"), QStringLiteral("Vrh:")};
    const QString tipMargine[2] = {QStringLiteral("Leva Margina za štampu etiketa"),
                                   QStringLiteral("Gornja margina za štampu etiketa")};
    for (int i = 0; i < 2; ++i) {
        // The margin labels take places 7 and 8 of the label array, after the seven declaration
        // labels at 0 to 6.
        m_label4[7 + i] = new QLabel(margine[i], m_picture1);
        m_label4[7 + i]->setObjectName(QStringLiteral("Label4%1").arg(7 + i));
        m_txtMargine[i] = new QLineEdit(m_picture1);
        m_txtMargine[i]->setObjectName(QStringLiteral("txtMargine%1").arg(i));
        m_txtMargine[i]->setToolTip(tipMargine[i]);
        // Label and box sit side by side: the left margin takes columns 0 and 1, the top margin
        // columns 2 and 3.
        srednji->addWidget(m_label4[7 + i], 1, 2 * i);
        srednji->addWidget(m_txtMargine[i], 1, 2 * i + 1);
    }
    // The action buttons: caption and tip by index.
    const char* const natpisi[10] = {"&Selektuj", "&Deklaracije", "&Cijene", "&Barkodovi", "Izlaz",
                                     "&Deselektuj", ">>", "Briši", "Dekl. + Barkod", ""};
    const char* const tipovi[10] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    "Proširi okvir za dodatni unos", "Briši artikle iz spiska",
                                    "Štampa deklaracije sa barkodom i cijenom",
                                    "Dodaj sve artikle koji su išli za jedan objekat u periodu od - do"};
    for (int i = 0; i < 10; ++i) {
        m_cmdEtik[i] = new QPushButton(QString::fromUtf8(natpisi[i]), m_picture1);
        m_cmdEtik[i]->setObjectName(QStringLiteral("cmdEtik%1").arg(i));
        // Push buttons in a dialog are auto-default otherwise, and Enter in a text box could then
        // click one of them.
        m_cmdEtik[i]->setAutoDefault(false);
        if (tipovi[i])
            m_cmdEtik[i]->setToolTip(QString::fromUtf8(tipovi[i]));
        // Four buttons to a row, below the two rows already used: button 6 lands in row 3, column
        // 2.
        srednji->addWidget(m_cmdEtik[i], 2 + i / 4, i % 4);
    }
    // The add-all button is a picture without a caption.
    m_cmdEtik[9]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    gore->addLayout(srednji);

    auto* frame2 = new QGroupBox(QStringLiteral("Podaci za deklaracije"), m_picture1);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(frame2);
    const char* const deklaracije[7] = {"Uvoznik:", "Izvoznik / z. uvoza", "Napomena:", "Sastav:",
                                        "Datum uvoza:", "Porijeklo:", "Proizvođač:"};
    const char* const tipoviDekl[7] = {nullptr, "Zemlja uvoza ili izvoznik", "Upozorenje ili način održavanja",
                                       "Sirovinski sastav", nullptr, "Zemlja porijekla (ako nije uneta kroz artikle)",
                                       "Proizvođač, ako nije unijet preko artikala"};
    for (int i = 0; i < 7; ++i) {
        m_label4[i] = new QLabel(QString::fromUtf8(deklaracije[i]), frame2);
        m_label4[i]->setObjectName(QStringLiteral("Label4%1").arg(i));
        m_txtDeklar[i] = new QLineEdit(frame2);
        m_txtDeklar[i]->setObjectName(QStringLiteral("txtDeklar%1").arg(i));
        if (tipoviDekl[i])
            m_txtDeklar[i]->setToolTip(QString::fromUtf8(tipoviDekl[i]));
        f2->addWidget(m_label4[i], i, 0);
        f2->addWidget(m_txtDeklar[i], i, 1);
    }
    // "Upis" beside the care, composition, origin and producer boxes.
    for (int i = 0; i < 4; ++i) {
        m_cmdUpis[i] = new QPushButton(QStringLiteral("Upis"), frame2);
        m_cmdUpis[i]->setObjectName(QStringLiteral("cmdUpis%1").arg(i));
        m_cmdUpis[i]->setAutoDefault(false);
        m_cmdUpis[i]->setToolTip(QStringLiteral("Upis unetog teksta u tabelu na sve ili samo na selektovane stavke"));
        // Box i stands in grid row i, so the box number is also the row. UpisiTekstDeklaracije
        // uses the same mapping, which keeps a button beside the box it reads.
        f2->addWidget(m_cmdUpis[i], Etikete::BoxDeklaracije(i), 2);
    }
    gore->addWidget(frame2, 1);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // Lets the user choose several rows; marking and text entry work on that choice.
    m_grid->setMultiSelect(DataGrid::MultiSelectExtended);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_picture1);
    v->addWidget(m_grid, 1);

    // The period panel, over the top left corner while it is open.
    m_fraDodajSve = new QGroupBox(QStringLiteral("Etikete za sve kalkulacije MP napravljene za jedan objekat"), this);
    m_fraDodajSve->setObjectName(QStringLiteral("fraDodajSve"));
    auto* pg = new QGridLayout(m_fraDodajSve);
    const QString jedan[3] = {QStringLiteral("Objekat:"), QStringLiteral("Za period:"), QString()};
    for (int i = 0; i < 3; ++i) {
        m_lblJedan[i] = new QLabel(jedan[i], m_fraDodajSve);
        m_lblJedan[i]->setObjectName(QStringLiteral("lblJedan%1").arg(i));
        m_txtJedna[i] = new QLineEdit(m_fraDodajSve);
        m_txtJedna[i]->setObjectName(QStringLiteral("txtJedna%1").arg(i));
    }
    pg->addWidget(m_lblJedan[0], 0, 0);
    pg->addWidget(m_txtJedna[0], 0, 1);
    // Beside the location code; it starts empty and shows the location's name once
    // txtJedna_Validate has accepted the code.
    pg->addWidget(m_lblJedan[2], 0, 2, 1, 2);
    pg->addWidget(m_lblJedan[1], 1, 0);
    pg->addWidget(m_txtJedna[1], 1, 1);
    pg->addWidget(m_txtJedna[2], 1, 2);
    const QString sel[2] = {QStringLiteral("Selektuj"), QStringLiteral("Odustani")};
    for (int i = 0; i < 2; ++i) {
        m_cmdSelDan[i] = new QPushButton(sel[i], m_fraDodajSve);
        m_cmdSelDan[i]->setObjectName(QStringLiteral("cmdSelDan%1").arg(i));
        m_cmdSelDan[i]->setAutoDefault(false);
        pg->addWidget(m_cmdSelDan[i], 2, 1 + i);
    }
    // The panel belongs to no layout, so nothing else would give it its size.
    m_fraDodajSve->adjustSize();
    m_fraDodajSve->hide();
    m_fraDodajSve->setEnabled(false);
    resize(1000, 650);
}

void frmEtiketeVRK::povezi()
{
    for (int i = 0; i < 10; ++i)
        connect(m_cmdEtik[i], &QPushButton::clicked, this, [this, i] { cmdEtik_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(m_cmdUpis[i], &QPushButton::clicked, this, [this, i] { cmdUpis_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(m_cmdSelDan[i], &QPushButton::clicked, this, [this, i] { cmdSelDan_Click(i); });
    // The clicked signal comes from the user, not from setChecked. Code that picks a size itself
    // must call otpVelicina_Click when it wants the margins changed too.
    for (int i = 0; i < 4; ++i)
        connect(m_otpVelicina[i], &QRadioButton::clicked, this, [this, i] { otpVelicina_Click(i); });
    for (int i = 0; i < 3; ++i) {
        m_txtJedna[i]->installEventFilter(this);
        // The validator answers true for acceptable input, while the signal wants to know whether
        // to cancel, hence the negation.
        connect(LeaveCheck::of(m_txtJedna[i]), &LeaveCheck::validate, this,
                [this, i](bool* cancel) { *cancel = !txtJedna_Validate(i); });
    }
    connect(m_grid, &DataGrid::afterColUpdate, this, &frmEtiketeVRK::grid_AfterColUpdate);
    // Marked rows show their mark bold on green.
    postaviStilCelije(m_grid, [this](const QVariant& bm, int kolona, StanjeCelije, StilCelije& stil) {
        DataGridColumn* c = m_grid->column(kolona);
        if (!c || c->dataField().compare(QLatin1String("Stampa"), Qt::CaseInsensitive) != 0 || !m_rsEtikete)
            return false;
        // The recordset is looked up through the form at each painting, so the style goes on
        // working after KreirajTabele has replaced the list. A bookmark that is not found gives a
        // negative position and leaves the cell plain.
        const qint64 p = m_rsEtikete->positionOf(bm.toLongLong());
        const int k = m_rsEtikete->fields().indexOf(QStringLiteral("Stampa"));
        if (p < 0 || k < 0 || MojModul::NzTekst(m_rsEtikete->valueAt(p, k)) != QLatin1String("D"))
            return false;
        stil.pozadina = QColor(0x00, 0xFF, 0x00);
        stil.podebljano = true;
        return true;
    });
    // Enter moves on as Tab does.
    installFormKeyHandler(this, [](QWidget* kontrola, QKeyEvent* e) {
        // Push buttons and the grid are left out, so Enter keeps its own meaning there. Returning
        // true reports the key as handled.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(kontrola)
            && !DataGrid::fromWidget(kontrola)) {
            MojModul::PosaljiTab();
            return true;
        }
        return false;
    });
}

// Watches the three period boxes without consuming the events: the base class still receives them,
// so normal focus handling goes on.
bool frmEtiketeVRK::eventFilter(QObject* o, QEvent* e)
{
    // Entering a period box selects its whole text and colours it; after the
    // click that gave the focus, so that the click does not undo it.
    for (QLineEdit* t : m_txtJedna) {
        if (o != t)
            continue;
        // The zero timer runs after the current event has been dealt with. The box is its context
        // object, so the call is dropped if the box is destroyed first. Losing the focus resets
        // the palette and with it the colour.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, t, [t] { MojModul::OznaciTekst(t, true); });
        else if (e->type() == QEvent::FocusOut)
            t->setPalette(QPalette());
    }
    return QDialog::eventFilter(o, e);
}

// Fills the form and builds the list without showing it. The order matters: the table name,
// document number and location must be set before Etikete() builds the query from them. False
// means that the user cancelled the opening question; a failed gathering is reported but does not
// make the result false.
bool frmEtiketeVRK::Pripremi(ado::Recordset* izRs, const QString& sTabela0)
{
    m_con = db::runState().conBaza;
    m_izvestaji = Etikete::UcitajIzvestaje(app::opcije().OpcijaDelmir);
    m_txtMargine[0]->setText(registar(kMargine, QStringLiteral("Leva"), QStringLiteral("1")));
    m_txtMargine[1]->setText(registar(kMargine, QStringLiteral("Vrh"), QStringLiteral("1")));
    // Must follow the reading of the saved margins, because this size replaces both with its own.
    // The click handler is called by hand since setChecked does not emit clicked.
    if (registar(QStringLiteral("Etik"), QStringLiteral("Velicina"), QStringLiteral("0")) == QLatin1String("1")) {
        m_otpVelicina[3]->setChecked(true);
        otpVelicina_Click(3);
    }
    const app::AppState& s = app::appState();
    m_txtDeklar[0]->setText(s.NazivFirme + QLatin1Char('-') + s.MestoFirme + QLatin1Char(',') + s.AdresaFirme);
    m_txtDeklar[1]->clear();
    m_label4[2]->setText(QStringLiteral("Održavanje"));

    m_tabela = sTabela0;
    // A first value from the table name alone; Etikete() replaces it with the answer of
    // UpitDokumenta when that knows the table.
    m_veleprodaja = sTabela0 == QLatin1String("Kalk");
    // Number and location are read from the row the caller's recordset stands on. Without such a
    // row both keep their earlier values, which is how the location given to PripremiArtikal
    // survives.
    if (izRs && izRs->isOpen() && !izRs->eof() && !izRs->bof()) {
        m_broj = MojModul::NzIznos(izRs->value(QStringLiteral("Broj"))).toDouble();
        m_sifraObjekta = MojModul::NzTekst(izRs->value(QStringLiteral("Objekat")));
        // The first four letters match both "Kalk" and "KalkMP". The column is looked up first
        // because its presence is not taken for granted.
        if (sTabela0.left(4).toUpper() == QLatin1String("KALK")
            && izRs->fields().indexOf(QStringLiteral("DatumFakture")) >= 0)
            m_txtDeklar[4]->setText(MojModul::NzDatum(izRs->value(QStringLiteral("DatumFakture")))
                                        .toString(app::opcije().FormatDatuma));
    }
    {
        Objekat o;
        o.setObjekat(m_sifraObjekta);
        m_nazivObjekta = m_sifraObjekta + QLatin1Char('-') + o.Naziv();
    }
    Etikete();
    const QString danas = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
    // Filled before the question below, since EtiketeZaPeriod reads its days from these two boxes;
    // today in both makes a one-day period.
    m_txtJedna[1]->setText(danas);
    m_txtJedna[2]->setText(danas);

    // The document's list already exists at this point. "Sve za dan" rebuilds it for today,
    // "Jedan" keeps it, and Cancel returns false so that Prikaz does not open the dialog.
    if (app::prava().PravoSefProdavnice) {
        const int o = MojModul::PrikaziPoruku(
            QStringLiteral("Etikete za jedan dokument ili sve promene poslate na POS kase za tekući datum"),
            MsgYesNoCancel, QStringLiteral("Etikete"), QStringLiteral("Sve za dan;Jedan"));
        if (o == MsgCancel)
            return false;
        if (o == MsgYes)
            EtiketeZaPeriod();
    }
    return true;
}

// Preparation is separate from the modal loop, so the form can also be prepared and worked on
// without exec.
bool frmEtiketeVRK::Prikaz(ado::Recordset* izRs, const QString& sTabela0)
{
    if (!Pripremi(izRs, sTabela0))
        return false;
    exec();
    return true;
}

// The item fields must be set before Pripremi, which reaches Etikete() and there takes the item
// branch. The null recordset and empty table name leave the given location in place.
bool frmEtiketeVRK::PripremiArtikal(const QString& barkod, const QVariant& sifra, const QString& objekat)
{
    m_zaArtikal = true;
    m_barkodArtikla = barkod;
    m_sifraArtikla = sifra;
    m_sifraObjekta = objekat;
    return Pripremi(nullptr, QString());
}

bool frmEtiketeVRK::PrikazArtikla(const QString& barkod, const QVariant& sifra, const QString& objekat)
{
    if (!PripremiArtikal(barkod, sifra, objekat))
        return false;
    exec();
    return true;
}

// Chooses the gathering query for an item or a document. The method shares its name with the
// namespace, but a name before :: is looked up only among namespaces, types and templates, so
// Etikete:: still means the namespace.
void frmEtiketeVRK::Etikete()
{
    if (Partner* p = cPartner())
        m_dobavljac = p->NazivPartnera();
    if (m_zaArtikal) {
        // The same flag picks the query and its bound value, and both must agree: with an item id
        // the query is by id, with an empty one it is by barcode.
        const bool poSifri = !MojModul::JePrazno(m_sifraArtikla);
        KreirajTabele(Etikete::UpitArtikla(poSifri), {poSifri ? m_sifraArtikla : QVariant(m_barkodArtikla)});
        return;
    }
    bool vp = m_veleprodaja;
    const QString upit = Etikete::UpitDokumenta(m_tabela, &vp);
    // An empty query means an unknown table; the wholesale flag then keeps its earlier value.
    if (!upit.isEmpty())
        m_veleprodaja = vp;
    KreirajTabele(upit, {m_broj});
}

// Replaces the current list with one for the days in the period boxes. If either date cannot be
// read, the list stays as it was.
void frmEtiketeVRK::EtiketeZaPeriod()
{
    if (!m_con)
        return;
    // A period list is printed as retail, so StampaCijena asks for large or small prices.
    m_veleprodaja = false;
    const std::optional<QDate> od = MojModul::ProcitajUnetiDatum(m_txtJedna[1]->text());
    const std::optional<QDate> doDana = MojModul::ProcitajUnetiDatum(m_txtJedna[2]->text());
    if (!od || !doDana)
        return;
    bool arhiva = false;
    // A form opened for an item has no table name; its period is then gathered from the retail
    // costings.
    const QString tabela = m_tabela.isEmpty() ? QStringLiteral("KalkMP") : m_tabela;
    const QString upit = Etikete::UpitPerioda(*m_con, tabela, &arhiva);
    const QVariant prvi = od->toString(Qt::ISODate);
    // The upper bound is the day after the last: 5 to 7 March binds 5 March and 8 March, so the
    // 7th is covered to its end.
    const QVariant posle = doDana->addDays(1).toString(Qt::ISODate);
    // Before the panel was ever opened the document's location stands for it.
    const QString objekat = m_txtJedna[0]->text().trimmed().isEmpty() ? m_sifraObjekta : m_txtJedna[0]->text().trimmed();
    // The values must follow the order of the placeholders. The archive query takes just the two
    // days; the document query needs location and both days twice.
    if (arhiva)
        KreirajTabele(upit, {prvi, posle});
    else
        KreirajTabele(upit, {objekat, prvi, posle, objekat, prvi, posle});
}

// Builds the work tables and shows them in the grid. When the gathering fails, the method returns
// before the grid is touched, so the recordset shown so far remains bound.
void frmEtiketeVRK::KreirajTabele(const QString& upit, const QVariantList& parametri)
{
    if (!m_con)
        return;
    Etikete::Formati f;
    // An empty option leaves the default format of Formati in force.
    if (!app::opcije().FormatPrCena.isEmpty())
        f.prCena = app::opcije().FormatPrCena;
    if (!app::opcije().FormatMPCena.isEmpty())
        f.mpCena = app::opcije().FormatMPCena;
    QString greska;
    if (!Etikete::NapraviSpisak(*m_con, upit, parametri, f, &greska)) {
        MojModul::PrijaviGresku(QStringLiteral("Etikete:KreirajTabele"), 0, greska, true, true, m_con);
        return;
    }
    // Released from the user down to the source: the grid lets go of the model, and the model of
    // the recordset it points to, before the recordset is replaced.
    m_grid->setModel(nullptr);
    m_model.reset();
    m_rsEtikete = std::make_unique<ado::Recordset>();
    if (!m_rsEtikete->open(QStringLiteral("SELECT * FROM SpisakEt1 ORDER BY Id"), *m_con, ado::CursorType::Static,
                           ado::LockType::Optimistic)) {
        m_con->clearErrors();
        // A null recordset tells the other methods that there is no list: marking, text entry and
        // encoding return at once, and a print gets no label rows.
        m_rsEtikete.reset();
        MojModul::PrikaziPoruku(QStringLiteral("Etikete nisu pravilno kreirane"), MsgOkOnly);
        return;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_rsEtikete.get());
    m_grid->clearColumns();
    m_grid->setModel(m_model.get());
    // The server folds the names to lower case: the captions keep ours.
    const QStringList kolone = Etikete::Kolone();
    for (int i = 0; i < m_grid->columnCount(); ++i)
        for (const QString& k : kolone)
            if (m_grid->column(i)->dataField().compare(k, Qt::CaseInsensitive) == 0)
                m_grid->column(i)->setCaption(k);
    StilOznacenih();
    // The main window's table menu works on the list shown.
    auto& alat = MojModulGrid::cGrid();
    if (!alat)
        alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(m_rsEtikete.get());
        alat->setGrdTabela(m_grid);
    }
}

// Repaints only; the colours come from the style callback, which reads the marks afresh.
void frmEtiketeVRK::StilOznacenih()
{
    if (m_grid->view())
        m_grid->view()->viewport()->update();
}

// Ends a bulk change: it reads the table again and gives the grid back its model. Methods that
// detached the grid rely on this call, without which it would stay empty.
void frmEtiketeVRK::osvezi()
{
    if (!m_rsEtikete || !m_con)
        return;
    m_grid->setModel(nullptr);
    m_rsEtikete->requery();
    m_grid->setModel(m_model.get());
    StilOznacenih();
}

// Recalculates and saves the row after an edit of Popust or Grama. An edit of Popust with the
// discount box unticked, or of another column, ends here without a recalculation.
void frmEtiketeVRK::grid_AfterColUpdate(int kolona)
{
    if (!m_rsEtikete)
        return;
    DataGridColumn* c = m_grid->column(kolona);
    const QString polje = c ? c->dataField() : QString();
    const int red = m_grid->currentRow();
    // Grid rows count from 0 and recordset positions from 1, so grid row 4 is position 5.
    if (red < 0 || !m_rsEtikete->setAbsolutePosition(red + 1))
        return;
    if (m_chkPopust->isChecked() && polje.compare(QLatin1String("Popust"), Qt::CaseInsensitive) == 0)
        Etikete::PreracunajPopust(*m_rsEtikete);
    else if (polje.compare(QLatin1String("Grama"), Qt::CaseInsensitive) == 0)
        Etikete::PreracunajGrama(*m_rsEtikete);
    else
        return;
    if (!m_rsEtikete->update())
        MojModul::PrijaviGresku(QStringLiteral("frmEtiketeVRK.Preracun"), m_rsEtikete->lastError().number,
                                m_rsEtikete->lastError().description, true, true);
}

// Returns the bookmarks of the selected rows. An empty list is a valid answer and means the whole
// list to OznaciStavke and UpisiTekst, so deleting without a selection deletes everything.
QList<qint64> frmEtiketeVRK::SerijskaObradaBB()
{
    QList<qint64> bm;
    for (const QVariant& b : m_grid->selBookmarks())
        bm << b.toLongLong();
    // A selection worked on switches the run's batch flag on, as every
    // selection of rows does; the label form never switches it off.
    if (!bm.isEmpty())
        app::SerijskaObrada() = true;
    return bm;
}

QList<ado::Bookmark> frmEtiketeVRK::izbor()
{
    return SerijskaObradaBB();
}

void frmEtiketeVRK::OznaciStavke(int indeks)
{
    if (!m_rsEtikete)
        return;
    // The selection is read while the grid still has its model; only then is the grid detached for
    // the writing.
    const QList<ado::Bookmark> bm = izbor();
    m_grid->setModel(nullptr);
    // The work stops at the first row that fails. The error is cleared from the connection, and
    // osvezi then shows what the table really holds.
    if (!Etikete::OznaciStavke(*m_rsEtikete, bm, indeks))
        m_con->clearErrors();
    m_grid->clearSelection();
    osvezi();
}

// Writes the text of one declaration box into its column. Rows that already have a value keep it,
// so a second click with another text changes only those still empty.
void frmEtiketeVRK::UpisiTekstDeklaracije(int indeks)
{
    if (!m_rsEtikete)
        return;
    const QString kolona = Etikete::KolonaDeklaracije(indeks);
    if (kolona.isEmpty())
        return;
    const QList<ado::Bookmark> bm = izbor();
    m_grid->setModel(nullptr);
    if (!Etikete::UpisiTekst(*m_rsEtikete, bm, kolona, m_txtDeklar[Etikete::BoxDeklaracije(indeks)]->text()))
        m_con->clearErrors();
    osvezi();
}

// Leaves the grid without a model, so the caller must finish with osvezi, as both barcode prints
// do. The message appears once for each EAN-8 code that cannot be encoded.
void frmEtiketeVRK::KodirajBarkodove()
{
    if (!m_rsEtikete)
        return;
    // The grid does not follow the rows while they are written.
    m_grid->setModel(nullptr);
    if (!Etikete::KodirajBarkodove(*m_rsEtikete, nullptr, [] {
            MojModul::PrikaziPoruku(QString::fromLatin1(BarkodFont::KodEAN8Poruka), MsgOkOnly, app::programTitle());
        }))
        m_con->clearErrors();
}

// Builds the label rows from the marked list rows. With the box for single pieces ticked, a
// quantity of 3 gives three labels and a quantity of 0 none. Buttons 3 and 8 take the encoded
// barcode text, so KodirajBarkodove must have run before.
void frmEtiketeVRK::PripremiEtikete()
{
    // Without a list the report gets no label rows, never a stale print's.
    ado::Recordset prazan;
    m_rsSpisak = Etikete::PripremiEtikete(m_rsEtikete ? *m_rsEtikete : prazan, m_chkKolicine->isChecked(),
                                          m_dugme == 3 || m_dugme == 8);
}

// Prepares a new report window for each print and releases the previous one, so parameters of an
// earlier print cannot carry over. It must run before stampaj, which uses the window without a
// check.
void frmEtiketeVRK::PostaviStampu()
{
    if (m_izv)
        m_izv->otpusti();
    m_izv = new reports::frmIzvestaji;
    m_izv->setPaperSize(9);
    // A margin that is not a number leaves the report's own.
    if (const auto l = Etikete::Margina(m_txtMargine[0]->text()))
        m_izv->setMarginLeft(*l * 1440.0 / 2.54);
    // Centimetres become 1440ths of an inch: "0,4" gives 0.4 * 1440 / 2.54, about 227, and "1,7"
    // about 964.
    if (const auto t = Etikete::Margina(m_txtMargine[1]->text()))
        m_izv->setMarginTop(*t * 1440.0 / 2.54);
    m_izv->setMarginRight(0);
    m_izv->setMarginBottom(0);
    QPalette p = m_izv->palette();
    p.setColor(QPalette::Window, QColor(0, 255, 0));
    m_izv->setPalette(p);
    m_izv->setAutoFillBackground(true);
    // A firm name with the prefix tested below, in any case, is printed as stored. Otherwise the
    // label takes the importer box, including what the user has typed there.
    const QString firma = app::appState().NazivFirme;
    m_izv->ParametarDodaj(QStringLiteral("lblFirma"),
                          firma.left(4).toUpper() == QLatin1String("OMRA") ? firma : m_txtDeklar[0]->text());
    m_izv->ParametarDodaj(QStringLiteral("lblDobavljac"), m_dobavljac);
    m_izv->ParametarDodaj(QStringLiteral("lblDatum"), m_txtDeklar[4]->text());
    // Passed on only when filled, so an empty box sends no such parameter.
    if (!m_txtDeklar[1]->text().isEmpty())
        m_izv->ParametarDodaj(QStringLiteral("lblZemlja1"), m_txtDeklar[1]->text());
    m_izv->ParametarDodaj(QStringLiteral("lblProdavnica"), m_nazivObjekta);
}

// The report name is remembered before either way of printing. The label rows remain owned by the
// form; hook and window receive a plain pointer.
void frmEtiketeVRK::stampaj(const QString& izvestaj)
{
    m_poslednjiIzvestaj = izvestaj;
    if (stampa())
        stampa()(*m_izv, izvestaj, m_rsSpisak.get());
    else
        m_izv->Prikaz(izvestaj, m_rsSpisak.get(), {}, QStringLiteral("Etiketen.xml"), false);
}

// The number is the size index that IzvestajZa expects; with no button checked it falls back to 0,
// "3 x 8".
int frmEtiketeVRK::velicina() const
{
    for (int i = 0; i < 4; ++i)
        if (m_otpVelicina[i]->isChecked())
            return i;
    return 0;
}

void frmEtiketeVRK::StampaDeklaracija()
{
    PripremiEtikete();
    PostaviStampu();
    stampaj(Etikete::IzvestajZa(m_izvestaji, 1, m_veleprodaja, velicina(), true));
}

// Wholesale lists have no large and small variants to ask about, so the first is taken. Cancel
// leaves the prepared window unprinted; the next PostaviStampu or the closing of the form releases
// it.
void frmEtiketeVRK::StampaCijena()
{
    PripremiEtikete();
    PostaviStampu();
    bool prvi = true;
    if (!m_veleprodaja) {
        const int o = MojModul::PrikaziPoruku(QStringLiteral("Štampa cijena"), MsgYesNoCancel, QStringLiteral("Cijene"),
                                              QStringLiteral("Velike;Male"));
        if (o == MsgCancel)
            return;
        prvi = o == MsgYes;
    }
    stampaj(Etikete::IzvestajZa(m_izvestaji, 2, m_veleprodaja, velicina(), prvi));
}

void frmEtiketeVRK::StampaBarkodova()
{
    const int o = MojModul::PrikaziPoruku(QStringLiteral("Veliki ili mali barkodovi"), MsgYesNo,
                                          QStringLiteral("Stampa etiketa"), QStringLiteral("Veliki;Mali"));
    // Encoding comes before PripremiEtikete, which copies the encoded text into the label rows.
    // The question has no Cancel: an answer other than "Veliki" prints the small ones.
    KodirajBarkodove();
    PripremiEtikete();
    PostaviStampu();
    stampaj(Etikete::IzvestajZa(m_izvestaji, 3, m_veleprodaja, velicina(), o == MsgYes));
    osvezi();
}

// Same order as StampaBarkodova, but without a question, as this report has no second variant to
// choose here.
void frmEtiketeVRK::StampaDeklaracijaSaBarkodom()
{
    KodirajBarkodove();
    PripremiEtikete();
    PostaviStampu();
    stampaj(Etikete::IzvestajZa(m_izvestaji, 8, m_veleprodaja, velicina(), true));
    osvezi();
}

void frmEtiketeVRK::cmdEtik_Click(int indeks)
{
    // Set before the switch because PripremiEtikete reads it to decide whether the labels carry
    // encoded barcodes.
    m_dugme = indeks;
    switch (indeks) {
    case 0: OznaciStavke(0); break;
    case 1: StampaDeklaracija(); break;
    case 2: StampaCijena(); break;
    case 3: StampaBarkodova(); break;
    case 4: hide(); done(0); break;
    case 5: OznaciStavke(5); break;
    case 6:
        m_txtDeklar[5]->setFocusPolicy(Qt::StrongFocus);
        m_txtDeklar[6]->setFocusPolicy(Qt::StrongFocus);
        break;
    case 7: OznaciStavke(7); break;
    case 8: StampaDeklaracijaSaBarkodom(); break;
    case 9:
        m_fraDodajSve->move(0, 0);
        m_fraDodajSve->setEnabled(true);
        m_fraDodajSve->show();
        m_fraDodajSve->raise();
        // An earlier entry is kept; the document's location is only a first proposal.
        if (m_txtJedna[0]->text().isEmpty())
            m_txtJedna[0]->setText(m_sifraObjekta);
        m_txtJedna[0]->setFocus();
        break;
    default: break;
    }
}

// Button 0 builds the period list, button 1 does not; both close the panel and return the focus to
// the grid.
void frmEtiketeVRK::cmdSelDan_Click(int indeks)
{
    if (indeks == 0)
        EtiketeZaPeriod();
    m_fraDodajSve->hide();
    m_fraDodajSve->setEnabled(false);
    m_grid->setFocus();
}

// True accepts the box. An accepted location also becomes the shop name on later prints; an
// accepted date is rewritten in the program's date format.
bool frmEtiketeVRK::txtJedna_Validate(int indeks)
{
    QLineEdit* t = m_txtJedna[indeks];
    if (indeks == 0) {
        Objekat o;
        o.setObjekat(t->text().trimmed());
        if (!o.ObjekatOk)
            return false;
        m_nazivObjekta = t->text().trimmed() + QLatin1Char('-') + o.Naziv();
        m_lblJedan[2]->setText(o.Naziv());
        return true;
    }
    const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t->text());
    if (!d)
        return false;
    t->setText(d->toString(app::opcije().FormatDatuma));
    return true;
}

// This size has fixed margins in centimetres; choosing one of the others leaves the boxes as they
// are.
void frmEtiketeVRK::otpVelicina_Click(int indeks)
{
    if (indeks == 3) {
        m_txtMargine[0]->setText(QStringLiteral("1,7"));
        m_txtMargine[1]->setText(QStringLiteral("0,4"));
    }
}

void frmEtiketeVRK::closeEvent(QCloseEvent* e)
{
    Form_QueryUnload();
    QDialog::closeEvent(e);
}

// Reached from closeEvent and again from the destructor; the flag makes the second call do
// nothing, so the settings are written once.
void frmEtiketeVRK::Form_QueryUnload()
{
    if (m_zatvoren)
        return;
    m_zatvoren = true;
    // The margins of "4 x 5 l" are its own: the saved ones stay.
    if (!m_otpVelicina[3]->isChecked()) {
        upisiRegistar(kMargine, QStringLiteral("Leva"), m_txtMargine[0]->text());
        upisiRegistar(kMargine, QStringLiteral("Vrh"), m_txtMargine[1]->text());
    }
    // Just "4 x 5 l" is remembered. The other three sizes are stored as "0", and the next form
    // then opens with "3 x 8", the constructor's choice.
    upisiRegistar(QStringLiteral("Etik"), QStringLiteral("Velicina"),
                  m_otpVelicina[3]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Grid, model, recordset: each is detached or released before what it depends on. An edit not
    // yet saved is cancelled before the recordset goes.
    m_grid->setModel(nullptr);
    m_model.reset();
    if (m_rsEtikete && m_rsEtikete->isOpen())
        m_rsEtikete->cancelUpdate();
    m_rsEtikete.reset();
    m_rsSpisak.reset();
    if (m_izv) {
        m_izv->otpusti();
        m_izv = nullptr;
    }
}

} // namespace vrk::master
