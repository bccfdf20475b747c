// The costing recapitulations window.
#include "costing/reports/frmIzvMp.h"
#include "db/ErrorReport.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

// The position in kTabovi ties a tab to its report: index i runs report i + 1, so reordering the
// entries changes which query a tab shows. Titles and descriptions are read as UTF-8, the keys as
// Latin-1.
struct Tab
{
    const char* naslov;
    const char* kljuc;
    const char* opis;
};
const Tab kTabovi[] = {
    {"&1. Rekapitulacija kalkulacija", "rekap", ""},
    {"&2. Porez po kalkulacijama", "porez", ""},
    {"&3. Porez po tarifama", "porezkalk", ""},
    {"&4. Po grupama", "odeljenja", "Rekapitulacija po odeljenjima (grupama artikala)"},
    {"&5. Po dobavljačima", "dobavljaci", "Rekapitulacija nabavke po dobavljačima"},
    {"&6. Iz magacina VP", "vp", "Nabavka iz sopstvenog magacina veleprodaje"},
    {"&7. Po artiklima", "art", "Pregled po artiklima"},
    {"&8. Artikli - cene", "cene", "Pregled nabavke po artiklima sa prosecnim cenama i maržama"},
    {"&9. Artikli po dobavljačima", "dobart",
     "Pregled artikala po dobavljačima sa prosečnim cenama i poslednjom cenom"},
};

// Descriptive columns are sized to their content; the others are amounts.
bool opisna(const QString& ime)
{
    // A column not listed here is right-aligned and formatted with two decimals, so a new text,
    // code or date column of a query has to be added. Kolicina, for example, is shown as an
    // amount, while Ident is not.
    static const QStringList imena{
        QStringLiteral("Datum"),      QStringLiteral("Tarifa"),     QStringLiteral("Broj"),
        QStringLiteral("Dokument"),   QStringLiteral("Objekat"),    QStringLiteral("Grupa"),
        QStringLiteral("Kategorija"), QStringLiteral("Ime"),        QStringLiteral("Partner"),
        QStringLiteral("NazivFirme"), QStringLiteral("Naziv"),      QStringLiteral("NazivArtikla"),
        QStringLiteral("Sifra"),      QStringLiteral("Artikal"),    QStringLiteral("Barkod"),
        QStringLiteral("Dobavljac"),  QStringLiteral("Dobavljač"),  QStringLiteral("Ident")};
    return imena.contains(ime, Qt::CaseInsensitive);
}

bool nemaTabele(ado::Connection& con)
{
    // Looks at the first error only, and must run before clearErrors(), which would remove the
    // code it tests.
    if (con.errors().isEmpty())
        return false;
    const QString s = con.errors().first().sqlState;
    return s == QLatin1String("42S02") || s == QLatin1String("3078") || s == QLatin1String("42P01");
}

} // namespace

frmIzvMp::frmIzvMp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIzvMp"));
    setWindowTitle(QStringLiteral("Maloprodaja - izvestaji"));
    // Nothing else deletes the window: registruj() creates it without a parent. The deletion after
    // close() is deferred to the event loop, so a method that closes the window can still return
    // normally.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* l = new QVBoxLayout(this);
    auto* panel = new QGridLayout;
    Option1[0] = new QRadioButton(QStringLiteral("&Svi objekti"), this);
    Option1[1] = new QRadioButton(QStringLiteral("&Objekat"), this);
    Option1[0]->setChecked(true);
    txtObjekat = new QLineEdit(this);
    txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    cboObjekat = new QComboBox(this);
    cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        txtDatum[i] = new QLineEdit(this);
        txtDatum[i]->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
    }
    txtDobavljac = new QLineEdit(this);
    txtDobavljac->setObjectName(QStringLiteral("txtDobavljac"));
    txtDobavljac->setMaxLength(6);
    lblDobavljac = new QLabel(this);
    panel->addWidget(Option1[0], 0, 0);
    panel->addWidget(Option1[1], 1, 0);
    panel->addWidget(txtObjekat, 1, 1);
    panel->addWidget(cboObjekat, 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Od datuma:"), this), 0, 3);
    panel->addWidget(txtDatum[0], 0, 4);
    panel->addWidget(txtDatum[1], 0, 5);
    panel->addWidget(new QLabel(QStringLiteral("Dobavljač:"), this), 1, 3);
    panel->addWidget(txtDobavljac, 1, 4);
    panel->addWidget(lblDobavljac, 1, 5);

    auto dugme = [this](const QString& natpis, const QString& ime) {
        auto* b = new QPushButton(natpis, this);
        b->setObjectName(ime);
        // With autoDefault on, a QPushButton takes Enter as a click. Off, the key can reach
        // keyPressEvent, which turns it into Tab.
        b->setAutoDefault(false);
        return b;
    };
    Command1 = dugme(QStringLiteral("Prikaz"), QStringLiteral("Command1"));
    cmdStampa = dugme(QStringLiteral("Štam&pa"), QStringLiteral("cmdStampa"));
    Command2 = dugme(QStringLiteral("&Excel"), QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Pošalji tabelu u excel"));
    static const char* const strane[] = {"Prva strana u pregledu", "Prethodna strana", "Naredna strana",
                                         "Poslednja strana"};
    static const char* const znaci[] = {"|<", "<", ">", ">|"};
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(Command1);
    dugmad->addWidget(cmdStampa);
    dugmad->addWidget(Command2);
    for (int i = 0; i < 4; ++i) {
        cmdPage[i] = dugme(QString::fromLatin1(znaci[i]), QStringLiteral("cmdPage_%1").arg(i));
        cmdPage[i]->setToolTip(QString::fromUtf8(strane[i]));
        dugmad->addWidget(cmdPage[i]);
        // i is captured by value and is the step number that cmdPage_Click switches on: 0 first, 1
        // previous, 2 next, 3 last.
        connect(cmdPage[i], &QPushButton::clicked, this, [this, i] { cmdPage_Click(i); });
    }
    cmdCancel = dugme(QStringLiteral("&Izlaz (Esc)"), QStringLiteral("cmdCancel"));
    dugmad->addStretch();
    dugmad->addWidget(cmdCancel);
    panel->addLayout(dugmad, 2, 0, 1, 6);
    l->addLayout(panel);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const Tab& t : kTabovi) {
        const int i = TabStrip1->addTab(QString::fromUtf8(t.naslov));
        TabStrip1->setTabData(i, QString::fromLatin1(t.kljuc));
        TabStrip1->setTabToolTip(i, QString::fromUtf8(t.opis));
    }
    l->addWidget(TabStrip1);
    gridKnjige = new DataGrid(this);
    gridKnjige->setObjectName(QStringLiteral("gridKnjige"));
    gridKnjige->setAllowAddNew(false);
    gridKnjige->setAllowUpdate(false);
    gridKnjige->setAllowDelete(false);
    gridKnjige->setColumnFooters(true);
    // Stays hidden until PodesiTabelu() has a result to show; keyPressEvent checks this before
    // moving the focus there.
    gridKnjige->hide();
    l->addWidget(gridKnjige, 1);

    const auto tab = [this](int i) {
        // Prikaz() selects a tab while it sets the window up, which fires currentChanged. Until
        // bSpreman is set that must neither change iIzvestaj nor run a query.
        if (!bSpreman)
            return;
        iIzvestaj = i + 1;
        // The field has to be filled before the call below, since filter() reads the supplier from
        // it.
        if (iIzvestaj == 6)
            txtDobavljac->setText(QStringLiteral("6600"));
        PrikaziRekapitulaciju();
    };
    connect(TabStrip1, &QTabBar::currentChanged, this, tab);
    // A click on the tab already shown changes nothing, yet runs it again.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this, tab](int i) {
        // The index is -1 for a click beside the tabs. For a click on another tab the signal comes
        // before the switch, so the comparison fails and currentChanged alone runs the report, not
        // both.
        if (i >= 0 && i == TabStrip1->currentIndex())
            tab(i);
    });
    connect(Command1, &QPushButton::clicked, this, &frmIzvMp::PrikaziRekapitulaciju);
    connect(cmdStampa, &QPushButton::clicked, this, &frmIzvMp::cmdStampa_Click);
    connect(Command2, &QPushButton::clicked, this, &frmIzvMp::Command2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // The signal is clicked rather than toggled, so setChecked() from code neither clears the
    // field nor moves the focus.
    connect(Option1[0], &QRadioButton::clicked, txtObjekat, &QLineEdit::clear);
    connect(Option1[1], &QRadioButton::clicked, txtObjekat, qOverload<>(&QWidget::setFocus));
    // filter() uses the location only while Option1[1] is checked, so a typed one has to select
    // that option or it would be ignored.
    connect(txtObjekat, &QLineEdit::editingFinished, this, [this] {
        if (!txtObjekat->text().trimmed().isEmpty())
            Option1[1]->setChecked(true);
    });
    for (QLineEdit* e : txtDatum)
        connect(e, &QLineEdit::editingFinished, this, [e] {
            const QString t = e->text().trimmed();
            if (t.isEmpty())
                return;
            // A date that can be read is rewritten in the configured format. One that cannot is
            // erased, which filter() then takes as no limit on that side.
            const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t);
            e->setText(d ? d->toString(app::opcije().FormatDatuma) : QString());
        });
    connect(txtDobavljac, &QLineEdit::editingFinished, this, [this] {
        // Starts empty so that the label is cleared, not left with the previous supplier's name,
        // when no partner object is available.
        QString naziv;
        if (master::Partner* p = master::napraviCPartner()) {
            p->setPartner(txtDobavljac->text().trimmed());
            naziv = p->NazivPartnera();
        }
        lblDobavljac->setText(naziv);
    });
}

frmIzvMp::~frmIzvMp()
{
    // m_model is a member and is destroyed before the QWidget base deletes the child grid.
    // Detaching it first keeps the grid from holding a model that no longer exists.
    gridKnjige->setModel(nullptr);
}

bool frmIzvMp::Prikaz()
{
    MojModul::PostaviFontForme(this);
    MojModulGrid::PostaviFontKontrole(gridKnjige, false);
    cObjekat = std::make_unique<master::Objekat>(db::runState().conBaza);
    // Must precede ObjekatIni(), which fills the list of locations; 2 is used for wholesale and 3
    // for retail.
    cObjekat->setTip(bVp ? 2 : 3);
    // On failure the window is already closing when false is returned, so callers must not go on
    // using it.
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, 0)) {
        close();
        return false;
    }
    // A new window starts on the first location of the list.
    Option1[1]->setChecked(true);
    if (cboObjekat->count() > 0) {
        cboObjekat->setCurrentIndex(0);
        txtObjekat->setText(master::Objekat::sifraStavke(cboObjekat->itemText(0)));
    }
    // Callers may set the report number beforehand, as Kalk() and Porez() do; a value outside 1 to
    // 9 becomes 1, which keeps the tab index within 0 to 8.
    if (iIzvestaj < 1 || iIzvestaj > 9)
        iIzvestaj = 1;
    TabStrip1->setCurrentIndex(iIzvestaj - 1);
    // Set only after the tab has been chosen, so opening the window runs no query. The first
    // report comes with Command1 or a click on a tab, including the current one.
    bSpreman = true;
    if (bVp)
        setWindowTitle(QStringLiteral("Veleprodaja - rekapitulacije ulaza"));
    app::prikaziFormu(this);
    return true;
}

bool frmIzvMp::Kalk()
{
    // The report number goes in before Prikaz(), which picks the tab from it, and the title after
    // it, because Prikaz() sets a title of its own for wholesale.
    iIzvestaj = 1;
    if (!Prikaz())
        return false;
    setWindowTitle(bVp ? QStringLiteral("Veleprodaja - Rekapitulacija kalkulacija")
                       : QStringLiteral("Maloprodaja - Rekapitulacija kalkulacija"));
    return true;
}

bool frmIzvMp::Porez()
{
    // Same order as in Kalk(), with report 2 selected.
    iIzvestaj = 2;
    if (!Prikaz())
        return false;
    setWindowTitle(bVp ? QStringLiteral("Veleprodaja - Rekapitulacija ukalkulisanog poreza ")
                       : QStringLiteral("Maloprodaja - Rekapitulacija ukalkulisanog poreza "));
    return true;
}

FilterRekapitulacije frmIzvMp::filter() const
{
    // Dates that are empty or cannot be read leave the QDate null, and FormirajUslov() then adds
    // no limit for them.
    FilterRekapitulacije f;
    if (auto d = MojModul::ProcitajUnetiDatum(txtDatum[0]->text().trimmed()))
        f.od = *d;
    if (auto d = MojModul::ProcitajUnetiDatum(txtDatum[1]->text().trimmed()))
        f.doDatuma = *d;
    // With all locations chosen, text still standing in the field is ignored.
    if (Option1[1]->isChecked())
        f.objekat = txtObjekat->text();
    f.dobavljac = txtDobavljac->text();
    return f;
}

QString frmIzvMp::NaslovIzvestaja() const
{
    // mid(3) cuts the shortcut mark, digit and dot, such as "&3." from "&3. Porez po tarifama".
    // This works because the report numbers have one digit each.
    return windowTitle() + u' ' + TabStrip1->tabText(TabStrip1->currentIndex()).mid(3).left(50);
}

void frmIzvMp::PrikaziRekapitulaciju()
{
    // Qt keeps override cursors on a stack, so each set needs its own restore. Leaving that to a
    // destructor covers the early returns below as well.
    struct Pescanik
    {
        Pescanik() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Pescanik() { QGuiApplication::restoreOverrideCursor(); }
    } pescanik;
    ado::Connection* con = MojModul::OtvoriRadnuBazu() ? db::runState().conBaza : nullptr;
    if (!con) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza), 0);
        close();
        return;
    }
    // The order matters: the grid lets go of the model, then the model of its recordset, and only
    // then may the recordsets be replaced further down. Clearing m_prikazano makes the page
    // buttons do nothing if the new query fails.
    gridKnjige->setModel(nullptr);
    m_model.reset();
    m_prikazano = nullptr;
    const UpitRekapitulacije u = UpitiRekapitulacije(iIzvestaj, bVp, filter());
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(u.glavni, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri)) {
        // Read the cause first, then clear the errors, so that a later check does not find this
        // one still on the shared connection.
        const bool nema = nemaTabele(*con);
        con->clearErrors();
        if (nema) {
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka ne sadrži potrebne upite za izveštaje "), 0);
            close();
        }
        return;
    }
    if (iIzvestaj == 8 || iIzvestaj == 9) {
        // The table of averages has its own rows, so the query result may end with this function
        // while m_cene keeps what the grid shows. These two reports have no totals query, hence
        // the empty text.
        m_cene = CeneArtikala(*rs, iIzvestaj == 9);
        if (!m_cene)
            return;
        PodesiTabelu(m_cene.get(), NaslovIzvestaja(), QString(), {});
        return;
    }
    // The member takes ownership before the raw pointer is handed on, because the model and the
    // page buttons use the recordset long after this function returns.
    rsRekapitulacija = std::move(rs);
    PodesiTabelu(rsRekapitulacija.get(), NaslovIzvestaja(), u.ukupno, u.parametriUkupno);
}

void frmIzvMp::PodesiTabelu(ado::Recordset* rs, const QString& naslov, const QString& sqlUkupno,
                            const QVariantList& parametriUkupno)
{
    gridKnjige->clearColumns();
    gridKnjige->setCaption(naslov);
    m_model = std::make_unique<ado::RecordsetModel>(rs);
    gridKnjige->setModel(m_model.get());
    m_prikazano = rs;
    gridKnjige->show();
    // The caption decides the layout. Only amount columns get a number format, and the footers
    // below rely on that to tell them from text.
    for (int k = 0; k < gridKnjige->columnCount(); ++k) {
        DataGridColumn* c = gridKnjige->column(k);
        if (opisna(c->caption())) {
            gridKnjige->autoSizeColumn(k);
        } else {
            c->setAlignment(Qt::AlignRight);
            c->setNumberFormat(QStringLiteral("#,##0.00"));
        }
    }
    ado::Connection* con = db::runState().conBaza;
    // Without rows the totals would mean nothing, and reports 8 and 9 pass no totals text, so both
    // cases cost no second query.
    if (rs->recordCount() > 0 && !sqlUkupno.isEmpty() && con) {
        ado::Recordset ukupno;
        if (ukupno.open(sqlUkupno, *con, ado::CursorType::Static, ado::LockType::ReadOnly, parametriUkupno)
            && !ukupno.eof()) {
            for (int k = 0; k < gridKnjige->columnCount(); ++k) {
                DataGridColumn* c = gridKnjige->column(k);
                for (int i = 0; i < ukupno.fieldCount(); ++i)
                    if (ukupno.field(i).name().compare(c->dataField(), Qt::CaseInsensitive) == 0) {
                        // An empty number format marks a descriptive column, whose total is plain
                        // text such as "Ukupno"; amounts use the same format as the cells above.
                        c->setFooterText(c->numberFormat().isEmpty() ? MojModul::NzTekst(ukupno.value(i))
                                                                     : VbFormat::number(MojModul::NzBroj(ukupno.value(i)), c->numberFormat()));
                        break;
                    }
            }
        } else {
            // The report stays usable without footers, so a failed totals query is not reported
            // and leaves no error on the connection.
            con->clearErrors();
        }
    }
    // The main window's table tools act on this grid.
    auto& alat = MojModulGrid::cGrid();
    // alat is a reference, so the tools created here are stored in the shared place and found
    // again by Command2_Click() and other callers.
    if (!alat)
        alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(rs);
        alat->setGrdTabela(gridKnjige);
    }
}

QString frmIzvMp::NaslovStampe() const
{
    // Starts from the caption of the table shown and adds only the fields that are filled in, so a
    // print without filters carries the caption alone.
    QString n = gridKnjige->caption();
    if (!txtObjekat->text().isEmpty())
        n += QStringLiteral(" za objekat ") + txtObjekat->text();
    if (!txtDatum[0]->text().isEmpty())
        n += QStringLiteral("; od datima ") + txtDatum[0]->text();
    if (!txtDatum[1]->text().isEmpty())
        n += QStringLiteral("; do datima ") + txtDatum[1]->text();
    if (!txtDobavljac->text().isEmpty())
        n += QStringLiteral("; Dobavljač ") + txtDobavljac->text();
    return n;
}

void frmIzvMp::cmdStampa_Click()
{
    MojModul::StampajTabelu(gridKnjige, NaslovStampe(), true, OrijentacijaStampe(), QString());
}

void frmIzvMp::Command2_Click()
{
    auto& alat = MojModulGrid::cGrid();
    if (!alat)
        alat = GridAlat::napravi();
    if (!alat)
        return;
    // Export before any report was shown still goes to this grid.
    if (alat->grdTabela() != gridKnjige) {
        alat->setRsGrid(m_prikazano);
        alat->setGrdTabela(gridKnjige);
    }
    alat->ExportUExcel(gridKnjige->caption());
}

void frmIzvMp::cmdPage_Click(int i)
{
    // The table shown, the item-price table of tabs 8 and 9 as well.
    ado::Recordset* rs = m_prikazano;
    // Covers a window without a report yet, a query that failed and a result without rows, where
    // there is no row to move to.
    if (!rs || !rs->isOpen() || rs->recordCount() < 1)
        return;
    switch (i) {
    case 0: rs->moveFirst(); break;
    case 1:
        // Stepping back from the first row lands before it, so the position is put back on the
        // first. The next-page case does the same at the end, and a current row always remains.
        rs->movePrevious();
        if (rs->bof())
            rs->moveFirst();
        break;
    case 2:
        rs->moveNext();
        if (rs->eof())
            rs->moveLast();
        break;
    default: rs->moveLast(); break;
    }
}

void frmIzvMp::keyPressEvent(QKeyEvent* e)
{
    // Only keys that the focused child did not use itself arrive here, so the grid keeps its own
    // handling of the arrow keys.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MojModul::PosaljiTab();
        return;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        // Before the first report the grid is hidden; the key is then swallowed without moving the
        // focus.
        if (gridKnjige->isVisible() && gridKnjige->isEnabled())
            gridKnjige->setFocus();
        return;
    case Qt::Key_Escape: close(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void frmIzvMp::registruj()
{
    // Each menu click makes a window of its own.  A window that closed at
    // once for want of a location of its type has said so through the
    // location object; the menu adds nothing.
    app::registrujFormu(QStringLiteral("frmIzvMp"), [](const QVariantList& a, bool) {
        auto* f = new frmIzvMp;
        // Has to be set before Prikaz(), which chooses the location type and title by it. An empty
        // argument list gives an invalid QVariant, which reads as false and so as retail.
        f->bVp = a.value(0).toBool();
        app::Ishod i;
        // A window that failed to open is already due for deletion, so its pointer is replaced by
        // null and never handed out.
        i.forma = f->Prikaz() ? f : nullptr;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmIzvMp.Kalk"), [](const QVariantList&, bool) {
        auto* f = new frmIzvMp;
        app::Ishod i;
        i.forma = f->Kalk() ? f : nullptr;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmIzvMp.Porez"), [](const QVariantList& a, bool) {
        auto* f = new frmIzvMp;
        f->bVp = a.value(0).toBool();
        app::Ishod i;
        i.forma = f->Porez() ? f : nullptr;
        return i;
    });
}

} // namespace vrk::costing
