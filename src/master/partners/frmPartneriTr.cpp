/*
 * Browses the shared Partner object's list with a search box above each grid column and tabs that
 * filter by role. ucitaj restores the window and binds the list through PoveziListu and vezi;
 * searching, sorting, filtering and the entry form all move or rebind that one recordset, so its
 * current row is the selection. Pending grid edits are committed before the model is taken away.
 * On closing, the code of the current row is kept in m_partner and written into the caller's
 * focused control if its Tag asks for it.
 */
#include "master/partners/frmPartneriTr.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "db/RunState.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerSifre.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/IzborKartice.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

// The tag goes to the search box as a property, kolona is the field that is searched and sorted
// by, and natpis is the caption of the grid column.
struct Pretraga
{
    const char* tag;
    const char* kolona;
    const char* natpis;
};

// The grid's columns in the order of the search boxes above them.
const char* const kKolone[8] = {"Partner", "NazivFirme", "Mesto", "Telefon", "ZiroRacun", "PIB", "RegBroj", "KontaktOsoba"};

// Entry i here, kKolone[i] and box m_trazi[i] belong to the same column, so all three must keep
// one order. trazi treats places 0 and 1 in their own way, and several lines focus box 1 as the
// name box. The loops count to a literal 8, which has to change with the tables.
const Pretraga kPretrage[8] = {
    {"partner", "Partner", "Partner"},        {"naziv", "NazivFirme", "Naziv Firme"},
    {"mesto", "Mesto", "Mesto"},              {"telefon", "Telefon", "Telefon"},
    {"ziro", "ZiroRacun", "Žiro Račun"},      {"pib", "Pib", "PIB"},
    {"pdvbroj", "RegBroj", "PdvBroj"},        {"kontaktosoba", "KontaktOsoba", "Kontakt Osoba"}};

// Twips to a pixel. The window's place and size are stored in twips, so a stored width of 8775 is
// 585 pixels.
constexpr int kTwip = 15;
// The "&+ novi" button stands this far in from the right edge, "&Detalji"
// this far to its left (360 and 120 twips).
constexpr int kDesnaMargina = 360 / kTwip;
constexpr int kRazmakDugmadi = 120 / kTwip;

const QColor kIsticanje = QColor::fromRgb(0xFFFFC0);

} // namespace

frmPartneriTr::frmPartneriTr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPartneriTr"));
    setWindowTitle(QStringLiteral("Poslovni partneri (traznje)"));
    m_okvir = new QWidget(this);
    m_okvir->setObjectName(QStringLiteral("Frame1"));
    auto* okvir = new QVBoxLayout(m_okvir);
    okvir->setContentsMargins(0, 120 / kTwip, 0, 2);
    okvir->setSpacing(2);
    m_dugmad = new QHBoxLayout;
    m_dugmad->setSpacing(kRazmakDugmadi);
    auto dugme = [this](const char* ime, const QString& t, const QString& tip = QString()) {
        auto* b = new QPushButton(t, m_okvir);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        m_dugmad->addWidget(b);
        return b;
    };
    QPushButton* izlaz = dugme("cmdIzlaz", QStringLiteral("&Izlaz (Esc)"));
    m_izlaz = izlaz;
    QPushButton* osvezi = dugme("cmdRefresh", QStringLiteral("↻"), QStringLiteral("Ponovo učitaj partnere iz baze podataka"));
    chkSamoSaPrometom = new QCheckBox(QStringLiteral("Samo sa prometom"), m_okvir);
    chkSamoSaPrometom->setObjectName(QStringLiteral("chkSamoSaPrometom"));
    chkSamoSaPrometom->setToolTip(QStringLiteral(
        "Prikaži samo poslovne partnere koji imaju promet u tekućoj godini (finansijski ili robni)"));
    m_dugmad->addWidget(chkSamoSaPrometom);
    m_dugmad->addStretch();
    QPushButton* detalj = dugme("cmdDetalj", QStringLiteral("&Detalji"));
    QPushButton* novi = dugme("cmdNew", QStringLiteral("&+ novi"));
    okvir->addLayout(m_dugmad);
    // The search boxes follow the grid's columns (rasporedi), not a layout.
    m_polja = new QWidget(m_okvir);
    m_polja->setObjectName(QStringLiteral("polja"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(m_polja);
        e->setObjectName(QStringLiteral("Text1_%1").arg(i));
        e->setProperty("Tag", QLatin1String(kPretrage[i].tag));
        e->setFont(f);
        // Lets eventFilter see the keys before the box does and colour the box that has the focus.
        e->installEventFilter(this);
        m_trazi << e;
        connect(e, &QLineEdit::textChanged, this, [this, i] { trazi(i); });
    }
    // The boxes are placed by hand, so the container has no layout to give it a height.
    m_polja->setFixedHeight(m_trazi.first()->sizeHint().height());
    okvir->addWidget(m_polja);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    const QList<std::tuple<QString, QString, QString>> tabovi = {
        {QStringLiteral("&1. Svi"), QStringLiteral("svi"), QStringLiteral("Svi poslovni partneri")},
        {QStringLiteral("&2. Kupci"), QStringLiteral("kupci"), QStringLiteral("Samo kupci")},
        {QStringLiteral("&3. Dobavljači"), QStringLiteral("dob"), QStringLiteral("Samo dobavljači")},
        {QStringLiteral("&4. Proizvođači"), QStringLiteral("pro"), QStringLiteral("Samo proizvođači")},
        {QStringLiteral("&5. Poslovnice"), QStringLiteral("posl"), QStringLiteral("Samo poslovnice")}};
    for (const auto& t : tabovi) {
        const int i = tbsOpcije->addTab(std::get<0>(t));
        tbsOpcije->setTabData(i, std::get<1>(t));
        tbsOpcije->setTabToolTip(i, std::get<2>(t));
    }

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridPartnera"));
    // Rows are changed and added as the user's partner rights allow (set on
    // loading); deleting is left to the entry form.
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setFont(QFont(QStringLiteral("Verdana")));
    // A double click opens the partner; it starts no cell edit.
    m_grid->view()->setEditTriggers(m_grid->view()->editTriggers() & ~QAbstractItemView::DoubleClicked);

    auto* l = new QVBoxLayout(this);
    l->setSpacing(2);
    l->addWidget(m_okvir);
    l->addWidget(tbsOpcije);
    l->addWidget(m_grid, 1);

    // close() leads to closeEvent, which commits the pending row and hands the chosen code back.
    connect(izlaz, &QPushButton::clicked, this, &QDialog::close);
    connect(osvezi, &QPushButton::clicked, this, &frmPartneriTr::UcitajPartnere);
    connect(detalj, &QPushButton::clicked, this, &frmPartneriTr::detalji);
    connect(novi, &QPushButton::clicked, this, &frmPartneriTr::noviPartner);
    connect(m_grid, &DataGrid::doubleClicked, this, &frmPartneriTr::detalji);
    // Tabs count from 0 and the filters from 1: the third tab, "dob", has index 2 and asks for
    // filter 3.
    naIzborKartice(tbsOpcije, this, [this](int i) { izaberiTab(i + 1); });
    // Without a list there is nothing to reload. The option is stored first because UcitajPartnere
    // releases the shared object and sets the new one from that option.
    connect(chkSamoSaPrometom, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_lista)
            return;
        app::opcije().PartneriSamoSaPrometom = on;
        if (Partner* p = cPartner())
            p->setSamoSaPrometom(on);
        UcitajPartnere();
    });
    // Enter is left to the grid while a cell is being edited, and also when there is no current
    // row to pick.
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        if (e->key() == Qt::Key_F && (e->modifiers() & Qt::ControlModifier)) {
            m_grid->setFilterBar(!m_grid->filterBar());
            *progutaj = true;
        } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !m_grid->isEditing()
                   && m_lista && m_lista->isOpen() && !m_lista->bof() && !m_lista->eof()) {
            // Enter on a row picks that partner.
            *progutaj = true;
            zavrsiIzmenu();
            close();
        } else if (e->text() == QLatin1String("+")) {
            // "+" starts a new partner here too, never a cell edit.
            *progutaj = true;
            noviPartner();
        }
    });
    connect(m_grid, &DataGrid::beforeColEdit, this,
            [this](int kolona, int, bool* odustani) { preIzmeneKolone(kolona, odustani); });
    connect(m_grid, &DataGrid::beforeUpdate, this, &frmPartneriTr::preUpisa);
    // No layout ties the boxes to the columns, so every resize, change of header geometry or
    // sideways scroll has to place them again.
    QHeaderView* zaglavlje = m_grid->view()->horizontalHeader();
    connect(zaglavlje, &QHeaderView::sectionResized, this, &frmPartneriTr::rasporedi);
    connect(zaglavlje, &QHeaderView::geometriesChanged, this, &frmPartneriTr::rasporedi);
    connect(m_grid->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmPartneriTr::rasporedi);
}

frmPartneriTr::~frmPartneriTr()
{
    // m_model is freed with the members, before the child grid, which would still point to it.
    m_grid->setModel(nullptr);
}

void frmPartneriTr::Prikaz(ado::Recordset* rsPart)
{
    if (!ucitaj(rsPart))
        return;
    exec();
}

// Prepares the window without showing it; false means no list could be opened, and Prikaz then
// skips exec.
bool frmPartneriTr::ucitaj(ado::Recordset* rsPart)
{
    m_lista = rsPart;
    // This window is not shown yet, so the active one is normally the caller. Form_QueryUnload
    // falls back on it when looking for the field to fill.
    if (QWidget* w = QApplication::activeWindow(); w && w != this)
        m_pozivalac = w;
    const settings::Registry reg = app::userRegistry();
    const QString prog = app::programTitle();
    const QString s = QStringLiteral("Settings");
    const int sirina = reg.value(prog, s, QStringLiteral("frmPartneriTrWidth"), QStringLiteral("8775")).toInt();
    const int visina = reg.value(prog, s, QStringLiteral("frmPartneriTrHeight"), QStringLiteral("5625")).toInt();
    const QRect ekran = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // With nothing stored the window stands at the right edge. On a screen 1920 pixels wide that
    // is 28800 - 8775 = 20025 twips, or 1335 pixels, and 1335 + 585 gives 1920.
    const int levo = reg.value(prog, s, QStringLiteral("frmPartneriTrLeft"),
                               QString::number(ekran.width() * kTwip - sirina)).toInt();
    const int gore = reg.value(prog, s, QStringLiteral("frmPartneriTrTop"), QStringLiteral("0")).toInt();
    // toInt gives 0 for a stored text that is not a number; the lower bounds keep the window at
    // 200 by 150 pixels or more.
    setGeometry(levo / kTwip, gore / kTwip, qMax(sirina / kTwip, 200), qMax(visina / kTwip, 150));
    m_sort = QStringLiteral("NazivFirme");
    // m_lista is already set, so an unblocked change of the box would run its handler and reload
    // the whole list in the middle of opening.
    chkSamoSaPrometom->blockSignals(true);
    chkSamoSaPrometom->setChecked(app::opcije().PartneriSamoSaPrometom);
    chkSamoSaPrometom->blockSignals(false);
    const bool svaPrava = app::prava().PravoSuperuser;
    m_grid->setAllowUpdate(svaPrava || app::imaPravo(QStringLiteral("Partneri"), 3));
    m_grid->setAllowAddNew(svaPrava || app::imaPravo(QStringLiteral("Partneri"), 2));
    // The shared list is read again as the browser opens: a partner saved
    // a moment ago in another window is there to be found.
    // Only a list read on the working connection of this run is read again
    // (the one every partner is saved on).
    ado::Connection* radna = db::runState().conBaza;
    if (Partner* p = cPartner(); p && p->Recordset() && p->Recordset()->isOpen() && p->Recordset() == rsPart && radna
        && p->Recordset()->activeConnection() == radna && radna->ensureOpen())
        p->Refresh(QString());
    const bool ok = PoveziListu(m_sort);
    tbsOpcije->setVisible(!app::opcije().Lite);
    MojModul::PostaviFontForme(this);
    m_trazi.at(1)->setFocus();
    return ok;
}

// Sorts the list by the given column and shows it. The shared object's recordset comes first; the
// one already in m_lista is used only if the shared one stays closed after three attempts. False
// means neither is open, and the user has been told.
bool frmPartneriTr::PoveziListu(const QString& kolona)
{
    zavrsiIzmenu();
    // The shared object is made anew a few times at most when its list
    // will not open; the browser then says so.
    Partner* p = cPartner();
    for (int pokusaj = 0; pokusaj < 3 && (!p || !p->Recordset() || !p->Recordset()->isOpen()); ++pokusaj) {
        if (p)
            oslobodiCPartner();
        p = napraviCPartner();
    }
    if (p && p->Recordset() && p->Recordset()->isOpen()) {
        // The signals are connected once for each shared object, not at every sort, or vezi would
        // run several times for one change.
        if (m_inPartneri != p) {
            if (m_inPartneri)
                disconnect(m_inPartneri, nullptr, this, nullptr);
            m_inPartneri = p;
            connect(p, &Partner::promenjen, this, [this] { vezi(); });
            // The recordset goes away with its owner, so the grid, the model and both pointers are
            // cleared here. The object is already being destroyed, so p is only compared, never
            // called.
            connect(p, &QObject::destroyed, this, [this, p] {
                if (m_inPartneri == p) {
                    m_inPartneri = nullptr;
                    m_lista = nullptr;
                    m_grid->setModel(nullptr);
                    m_model.reset();
                }
            });
        }
        m_lista = p->Recordset();
    } else if (!m_lista || !m_lista->isOpen()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilno otvaranje sifarnika poslovnih partnera ")
                                    + QString::number(Partner::GreskaOtvaranja) + u' ' + Partner::tekstGreskeOtvaranja(),
                                MsgInformation);
        return false;
    }
    if (m_lista->sort() != kolona)
        m_lista->setSort(kolona);
    // Shows the filter the shared object already has: filter 3 selects tab 2. Other numbers leave
    // the tab as it is.
    if (!app::opcije().Lite && p && p->Filter() >= 1 && p->Filter() <= 5)
        tbsOpcije->setCurrentIndex(p->Filter() - 1);
    vezi();
    return true;
}

// Builds the model and the columns anew over m_lista. It is needed after each change of sort,
// filter or recordset; without a list the grid stays empty.
void frmPartneriTr::vezi()
{
    // The boxes are laid out once the columns are back: laid out in between,
    // a box would be hidden for its missing column and lose the focus.
    m_vezivanje = true;
    // Must come before the new model is made, because the assignment to m_model frees the one the
    // grid is using.
    m_grid->setModel(nullptr);
    if (!m_lista) {
        m_vezivanje = false;
        return;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_lista);
    m_grid->setModel(m_model.get());
    m_grid->clearColumns();
    // A field missing from the recordset gets no column, and rasporedi then hides its search box.
    for (int i = 0; i < 8; ++i)
        if (m_lista->field(QLatin1String(kKolone[i])).isValid())
            m_grid->addColumn(QString::fromUtf8(kPretrage[i].natpis), QLatin1String(kKolone[i]));
    // The name takes whatever width the other columns leave.
    if (DataGridColumn* naziv = m_grid->column(QStringLiteral("NazivFirme")))
        m_grid->view()->horizontalHeader()->setSectionResizeMode(naziv->index(), QHeaderView::Stretch);
    m_vezivanje = false;
    rasporedi();
}

// Puts each search box exactly over its grid column and hides the boxes whose column is missing or
// hidden.
void frmPartneriTr::rasporedi()
{
    // While the grid is detached (a sort, the entry form) the boxes stay as
    // they are: hiding them would take the focus from the box being typed in.
    if (isMinimized() || !m_polja || !m_grid->model() || m_vezivanje)
        return;
    const QHeaderView* zaglavlje = m_grid->view()->horizontalHeader();
    const QWidget* povrsina = m_grid->view()->viewport();
    for (int i = 0; i < m_trazi.size(); ++i) {
        QLineEdit* e = m_trazi.at(i);
        const DataGridColumn* c = m_grid->column(QLatin1String(kKolone[i]));
        if (!c || !c->isVisible()) {
            e->hide();
            continue;
        }
        // The header gives the position inside the scrolled view, and the way through global
        // coordinates adds the offset between the two widgets. A column that begins at 200 in a
        // grid scrolled by 50 is at 150 in the view, and its box moves with it.
        const int x = m_polja->mapFromGlobal(povrsina->mapToGlobal(QPoint(zaglavlje->sectionViewportPosition(c->index()), 0))).x();
        e->setGeometry(x, 0, zaglavlje->sectionSize(c->index()), m_polja->height());
        e->show();
    }
    // "&Izlaz (Esc)" stands above the code box with its width.
    const QLineEdit* kod = m_trazi.first();
    // isVisibleTo answers correctly even before the dialog is shown, when isVisible would still be
    // false. The other branch undoes the fixed width set by an earlier pass.
    if (kod->isVisibleTo(m_polja) && kod->width() > 0) {
        m_dugmad->setContentsMargins(qMax(0, kod->x()), 0, kDesnaMargina, 0);
        m_izlaz->setFixedWidth(kod->width());
    } else {
        m_dugmad->setContentsMargins(0, 0, kDesnaMargina, 0);
        m_izlaz->setMinimumWidth(0);
        m_izlaz->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Settles a changed row while it is still the current one. The callers use it before they detach
// the model, change the sort or filter, or close. With no model attached it does nothing.
void frmPartneriTr::zavrsiIzmenu()
{
    if (m_grid->model() && m_grid->isRowChanged())
        m_grid->commitRow();
}

// Only the Partner column is handled; edits of the others go on at once. A counter value of 0 or
// less, which also covers a missing connection, cancels the edit and shows the connection's last
// error.
void frmPartneriTr::preIzmeneKolone(int kolona, bool* odustani)
{
    DataGridColumn* c = m_grid->column(kolona);
    if (!c || c->dataField().compare(QLatin1String("Partner"), Qt::CaseInsensitive) != 0)
        return;
    // A partner's code is never changed here; a new row gets the next one.
    if (!c->value().toString().isEmpty()) {
        *odustani = true;
        return;
    }
    ado::Connection* con = db::runState().conBaza;
    const qint32 broj = con ? sifre::brojacPartnera(*con, false) : 0;
    if (broj <= 0) {
        const QString kodGreske = con && !con->errors().isEmpty() ? con->errors().first().nativeCode : QString();
        MojModul::PrikaziPoruku(QStringLiteral("Greska kod azuriranja tabele br. ")
                                + (kodGreske.isEmpty() ? QStringLiteral("0") : kodGreske) + u' '
                                + (con ? con->lastErrorText() : QString()));
        *odustani = true;
        return;
    }
    c->setValue(sifre::dopuni(broj, sifre::duzinaSifre()));
}

// Any answer other than Yes cancels the write. bModifikovan makes closeEvent read the shared list
// again.
void frmPartneriTr::preUpisa(bool* odustani)
{
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Upis izmena u šifarnik poslovnih partnera"),
                                                MsgYesNo | MsgQuestion, QStringLiteral("Šafarnik poslovnih partnera"));
    *odustani = odgovor != MsgYes;
    bModifikovan = true;
}

// Throws the shared object away and loads a new one. The grid, the model and the signals are let
// go before the release, so the handler for destroyed does not run here and nothing points into
// the freed list. The new object gets the turnover option before its list is bound, and the sort
// goes back to the name.
void frmPartneriTr::UcitajPartnere()
{
    zavrsiIzmenu();
    m_grid->setModel(nullptr);
    m_model.reset();
    if (m_inPartneri)
        disconnect(m_inPartneri, nullptr, this, nullptr);
    m_inPartneri = nullptr;
    m_lista = nullptr;
    oslobodiCPartner();
    if (Partner* p = napraviCPartner())
        p->setSamoSaPrometom(app::opcije().PartneriSamoSaPrometom);
    m_sort = QStringLiteral("NazivFirme");
    if (!PoveziListu(m_sort))
        MojModul::PrikaziPoruku(QStringLiteral("Greška u učitavanju poslovnih partnera ")
                                    + QString::number(Partner::GreskaOtvaranja) + u' ' + Partner::tekstGreskeOtvaranja(),
                                MsgInformation);
}

// Runs at every change of the text and moves to the first matching row; no rows are filtered out.
void frmPartneriTr::trazi(int indeks)
{
    if (!m_lista || !m_lista->isOpen() || indeks < 0 || indeks >= m_trazi.size())
        return;
    QString t = m_trazi.at(indeks)->text().trimmed();
    t.replace(u'\'', QLatin1String("''"));
    const bool naRedu = !m_lista->bof() && !m_lista->eof();
    // A search that finds nothing returns to this row, so a mistyped letter does not lose the
    // user's place.
    const ado::Bookmark zapamcen = naRedu ? m_lista->bookmark() : ado::Bookmark();
    // An empty box or a lone star matches everything, so the list just goes to its first row and
    // keeps its sort.
    if (t.isEmpty() || t == QLatin1String("*")) {
        if (m_lista->recordCount() > 0)
            m_lista->moveFirst();
        return;
    }
    const Pretraga& p = kPretrage[indeks];
    const QString kolona = QLatin1String(p.kolona);
    // The list is sorted by the column being searched. This rebinds the grid in the middle of
    // typing, which is why rasporedi leaves the boxes alone meanwhile.
    if (m_sort.compare(kolona, Qt::CaseInsensitive) != 0) {
        m_sort = kolona;
        PoveziListu(kolona);
    }
    // Each try starts from the first row; otherwise the second pattern for a name would miss the
    // rows the first try had passed.
    auto nadji = [this](const QString& kriterijum) {
        if (m_lista->recordCount() == 0)
            return false;
        m_lista->moveFirst();
        return m_lista->find(kriterijum);
    };
    // A code must begin with the text. A name is first tried by its beginning, then anywhere:
    // "met" looks for 'met*' and only without a match for '*met*'. The other columns match
    // anywhere at once.
    bool nadjen;
    if (indeks == 0)
        nadjen = nadji(kolona + QStringLiteral(" Like '") + t + QStringLiteral("*'"));
    else if (indeks == 1)
        nadjen = nadji(kolona + QStringLiteral(" Like '") + t + QStringLiteral("*'"))
                 || nadji(kolona + QStringLiteral(" Like '*") + t + QStringLiteral("*'"));
    else
        nadjen = nadji(kolona + QStringLiteral(" Like '*") + t + QStringLiteral("*'"));
    if (!nadjen && naRedu)
        m_lista->setBookmark(zapamcen);
    pokaziTekuci();
}

void frmPartneriTr::pokaziTekuci()
{
    // The row the search stands on is the grid's current row, in view.
    if (!m_lista || !m_lista->isOpen() || m_lista->bof() || m_lista->eof() || !m_grid->model())
        return;
    // Positions in the recordset count from 1 and grid rows from 0, so position 5 is row 4. A
    // position of 0 or less gives a negative row and is dropped by the next test.
    const int red = int(m_lista->absolutePosition()) - 1;
    if (red < 0 || red >= m_grid->rowCount())
        return;
    m_grid->setCurrentRow(red);
    m_grid->view()->scrollTo(m_grid->viewModel()->index(red, 0));
}

// Takes the filter number, from 1, not the tab index.
void frmPartneriTr::izaberiTab(int indeks)
{
    Partner* p = cPartner();
    if (!m_lista || !m_lista->isOpen() || !p)
        return;
    zavrsiIzmenu();
    m_grid->setModel(nullptr);
    p->setFilter(indeks);
    // If the shared object did not take the filter, its number differs from the one asked for, and
    // the list is shown unfiltered.
    if (p->Filter() != indeks)
        m_lista->clearFilter();
    vezi();
}

// Opens the entry form on the given code, or on a new partner when it is empty. The grid is
// detached and the sort dropped for as long as the form works.
void frmPartneriTr::otvoriUnos(const QString& sifra)
{
    Partner* p = napraviCPartner();
    if (!p)
        return;
    zavrsiIzmenu();
    m_grid->setModel(nullptr);
    if (m_lista)
        m_lista->setSort(QString());
    p->Prikaz(sifra);
    // The entry form can outlast the object p pointed to, so the shared object and its list are
    // fetched again. The code is copied before vezi and set again after it, so the partner left by
    // the form stays the loaded one.
    p = cPartner();
    const QString vracen = p ? p->partner() : QString();
    if (p)
        m_lista = p->Recordset();
    vezi();
    if (m_inPartneri && !vracen.isEmpty())
        m_inPartneri->setPartner(vracen);
}

void frmPartneriTr::detalji()
{
    // With no current row there is no code to open.
    if (!m_lista || m_lista->bof() || m_lista->eof())
        return;
    otvoriUnos(m_lista->value(QStringLiteral("Partner")).toString());
}

void frmPartneriTr::noviPartner()
{
    otvoriUnos(QString());
}

bool frmPartneriTr::eventFilter(QObject* o, QEvent* e)
{
    if (auto* edit = qobject_cast<QLineEdit*>(o); edit && m_trazi.contains(edit)) {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            QPalette p = edit->palette();
            // On leaving, the colour comes from the application's palette, as the box's own
            // palette was changed on entering.
            p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? kIsticanje
                                                                     : QApplication::palette().color(QPalette::Base));
            edit->setPalette(p);
        } else if (e->type() == QEvent::KeyPress) {
            // The key goes to the dialog's own handler first. If that accepts it, true keeps it
            // from the box; an ignored key goes on to the box and is typed.
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return e->isAccepted();
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmPartneriTr::keyPressEvent(QKeyEvent* e)
{
    // Accepted in advance, so each case can simply return; only keys that reach the default branch
    // are ignored again. eventFilter reads this flag.
    e->accept();
    switch (e->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (m_grid->isEnabled() && m_grid->isVisible())
            m_grid->setFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter picks the partner the list stands on, from the grid or from
        // a search box that found it; with no row it moves on as Tab.
        if (m_lista && m_lista->isOpen() && !m_lista->bof() && !m_lista->eof()
            && (m_grid->isAncestorOf(focusWidget()) || focusWidget() == m_grid
                || m_trazi.contains(qobject_cast<QLineEdit*>(focusWidget())))) {
            zavrsiIzmenu();
            close();
            return;
        }
        MojModul::PosaljiTab();
        return;
    case Qt::Key_Plus:
        noviPartner();
        return;
    case Qt::Key_Escape:
        // Escape works in two steps: from the grid it goes back to the name box, from anywhere
        // else it closes the window.
        if (m_grid->isAncestorOf(focusWidget()) || focusWidget() == m_grid) {
            if (m_trazi.at(1)->isVisible())
                m_trazi.at(1)->setFocus();
        } else {
            close();
        }
        return;
    default:
        break;
    }
    e->ignore();
    // A key from a search box has not reached the box yet, so QDialog must not act on it here.
    if (!m_trazi.contains(qobject_cast<QLineEdit*>(focusWidget())))
        QDialog::keyPressEvent(e);
}

void frmPartneriTr::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    rasporedi();
}

// Stores the window's place and size, then hands the chosen code to the control the user came
// from. m_zatvoren lets this happen once, so a second close does not write into that control
// again.
void frmPartneriTr::Form_QueryUnload()
{
    if (m_zatvoren)
        return;
    m_zatvoren = true;
    if (!isMinimized()) {
        settings::Registry reg = app::userRegistry();
        const QString prog = app::programTitle();
        const QString s = QStringLiteral("Settings");
        // geometry leaves out the window frame, just as setGeometry in ucitaj does, so the window
        // does not creep between runs. A width of 585 pixels is stored as 8775.
        const QRect g = geometry();
        reg.setValue(prog, s, QStringLiteral("frmPartneriTrLeft"), QString::number(g.x() * kTwip));
        reg.setValue(prog, s, QStringLiteral("frmPartneriTrTop"), QString::number(g.y() * kTwip));
        reg.setValue(prog, s, QStringLiteral("frmPartneriTrWidth"), QString::number(g.width() * kTwip));
        reg.setValue(prog, s, QStringLiteral("frmPartneriTrHeight"), QString::number(g.height() * kTwip));
    }
    if (!m_lista || !m_lista->isOpen() || m_lista->bof() || m_lista->eof()
        || m_lista->value(QStringLiteral("Partner")).isNull())
        return;
    m_partner = m_lista->value(QStringLiteral("Partner")).toString();
    // Hidden first, so that the active window can be the caller's again. If it is not, the window
    // remembered by ucitaj is tried, then the main window's active form.
    hide();
    QWidget* prozor = QApplication::activeWindow();
    if (!prozor || prozor == this)
        prozor = m_pozivalac;
    if (!prozor || prozor == this)
        prozor = app::glavniProzor().AktivnaForma ? app::glavniProzor().AktivnaForma() : nullptr;
    QWidget* kontrola = prozor ? prozor->focusWidget() : nullptr;
    if (!kontrola)
        return;
    // A line edit takes the code only with the Tag "Partner". A grid needs the Tag "Grid/Partner"
    // and its current column must have the caption "Partner"; any other control is left untouched.
    const QString tag = kontrola->property("Tag").toString();
    if (tag == QLatin1String("Partner")) {
        if (auto* e = qobject_cast<QLineEdit*>(kontrola))
            e->setText(m_partner);
        return;
    }
    DataGrid* g = DataGrid::fromWidget(kontrola);
    if (g && g->property("Tag").toString() == QLatin1String("Grid/Partner")) {
        DataGridColumn* c = g->column(g->currentColumn());
        if (c && c->caption() == QLatin1String("Partner"))
            c->setValue(m_partner);
    }
}

// The order matters: the row is committed first, then its code is read, and only then is the grid
// detached and the shared list read again, since a new reading could move the current row.
void frmPartneriTr::closeEvent(QCloseEvent* e)
{
    zavrsiIzmenu();
    Form_QueryUnload();
    m_grid->setModel(nullptr);
    if (bModifikovan && m_inPartneri)
        m_inPartneri->Refresh(QString());
    QDialog::closeEvent(e);
}

} // namespace vrk::master
