/*
 * Shows a supplier's articles in an editable grid and hands the filled list to the caller, or
 * nothing when the user gives up. Data runs from the query into lista, through a model built on
 * it, to the grid; the grid must let go of the model before the list or the model is replaced.
 * pripremi loads and binds, the modal loop runs, and zavrsi stores the last edit, unbinds and
 * gives the list away. Typed packages become a quantity through a posted message, and switching
 * the critical stock box reloads the list but carries the entries over.
 */
#include "commercial/offers/frmPorudzbe.h"

#include "commercial/offers/PredlogPorudzbe.h"
#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::commercial::ponude {

namespace {

constexpr int kPorukaPaketa = 1;
// Positions in kKolone below, counted from 0; moving a column there means changing these too.
constexpr int kKolonaPakovanje = 5, kKolonaPaketa = 6, kKolonaKolicina = 7;

// One grid column: caption, field of the list, and number format. The caption is read as UTF-8,
// the other two as Latin-1, and an empty format sets none.
struct Kolona
{
    const char* natpis;
    const char* polje;
    const char* format;
};

const Kolona kKolone[] = {
    {"Sifra", "Sifra", ""},         {"Barkod", "Barkod", ""},       {"Naziv", "Naziv", ""},
    {"Zalihe ", "Stanje", ""},      {"Cena ", "Cena", "#,##0.00"}, {"Pakovanje", "Pakovanje", ""},
    {"Paketa ", "Paketa", ""},      {"Kolicina ", "Kolicina", "#0.00"},
};

} // namespace

frmPorudzbe::frmPorudzbe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPorudzbe"));
    setWindowTitle(QStringLiteral("Porudzbe"));
    setSizeGripEnabled(true);
    auto* glavni = new QVBoxLayout(this);
    auto* traka = new QWidget(this);
    traka->setObjectName(QStringLiteral("Picture1"));
    auto* red = new QHBoxLayout(traka);
    red->setContentsMargins(0, 0, 0, 0);
    cmdCancel = new QPushButton(QStringLiteral("&Odustani"), traka);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    labDob = new QLabel(traka);
    labDob->setObjectName(QStringLiteral("labDob"));
    QFont f = labDob->font();
    f.setBold(true);
    labDob->setFont(f);
    chkMin = new QCheckBox(QStringLiteral("&Kritične zalihe"), traka);
    chkMin->setObjectName(QStringLiteral("chkMin"));
    comIzlaz = new QPushButton(QStringLiteral("&Prenesi"), traka);
    comIzlaz->setObjectName(QStringLiteral("comIzlaz"));
    // QDialog lets Enter press an auto-default button; switched off, Enter typed in the window
    // can't trigger either of the two.
    for (QPushButton* b : {cmdCancel, comIzlaz})
        b->setAutoDefault(false);
    red->addWidget(cmdCancel);
    red->addWidget(labDob, 1);
    red->addWidget(chkMin);
    red->addWidget(comIzlaz);
    glavni->addWidget(traka);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(true);
    glavni->addWidget(grid, 1);
    glavni->addSpacing(twipsToPixelsY(600));
    resize(twipsToPixelsX(9000), twipsToPixelsY(6000));

    connect(cmdCancel, &QPushButton::clicked, this, &frmPorudzbe::cmdCancel_Click);
    connect(comIzlaz, &QPushButton::clicked, this, &frmPorudzbe::comIzlaz_Click);
    connect(chkMin, &QCheckBox::clicked, this, &frmPorudzbe::chkMin_Click);
    // The typed value is not stored yet when this signal comes, so only the row is remembered
    // here, and grid_PostEvent computes the quantity once the message arrives.
    connect(grid, &DataGrid::beforeColUpdate, this, [this](int k, const QVariant&, const QVariant&, bool*) {
        if (DataGridColumn* c = grid->column(k); c && c->dataField() == QLatin1String("Paketa")) {
            m_redPaketa = grid->currentRow();
            grid->postMessage(kPorukaPaketa);
        }
    });
    connect(grid, &DataGrid::postEvent, this, &frmPorudzbe::grid_PostEvent);
    // Escape anywhere in the window hands the list back, as "&Prenesi".
    installFormKeyHandler(this, [this](QWidget*, QKeyEvent* e) {
        if (e->type() != QEvent::KeyPress || e->key() != Qt::Key_Escape)
            return false;
        comIzlaz_Click();
        return true;
    });
}

// The members, m_model among them, are destroyed before the child widgets, so the grid would be
// left with a dead model if it were not detached first.
frmPorudzbe::~frmPorudzbe()
{
    grid->setModel(nullptr);
}

// Only replaces lista; showing it is left to vezi. Without a connection or after a failed query
// NapraviListu gets nullptr, and since the callers use lista unchecked, they rely on getting a
// list even then.
void frmPorudzbe::UcitajIPrikazi(bool minimum)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto kraj = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    std::unique_ptr<ado::Recordset> rezultat;
    if (ado::Connection* con = db::runState().conBaza) {
        rezultat = UcitajArtikle(*con, m_partner, m_objekat, minimum);
        if (!rezultat) {
            MojModul::PrijaviGresku(QStringLiteral("frmPorudzbe.UcitajArtikle"), 0, con->lastErrorText(), true, true);
            con->clearErrors();
        }
    }
    lista = NapraviListu(rezultat.get());
}

// Must follow every replacement of lista, because the model is built on that one object. The
// assignment destroys the former model, so the grid has to be detached from it beforehand. Columns
// are built only when their number differs, so a reload keeps them.
void frmPorudzbe::vezi()
{
    m_model = std::make_unique<ado::RecordsetModel>(lista.get());
    grid->setModel(m_model.get());
    if (grid->columnCount() != int(std::size(kKolone))) {
        grid->clearColumns();
        for (const Kolona& k : kKolone) {
            DataGridColumn* c = grid->addColumn(QString::fromUtf8(k.natpis), QString::fromLatin1(k.polje));
            if (*k.format)
                c->setNumberFormat(QString::fromLatin1(k.format));
        }
        // The code names the row's item: typed over, the line would name
        // another item or none at all.
        grid->column(0)->setLocked(true);
    }
}

void frmPorudzbe::pripremi(const QString& sPartnera, const QString& sObjekta)
{
    m_partner = sPartnera;
    m_objekat = sObjekta;
    // Reset on each preparation, so an earlier cancel doesn't empty the next result.
    m_odustao = false;
    master::Partner* partner = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    // Looks for the supplier by code, row by row, and takes the name from the first match; with no
    // match the label keeps its text.
    if (ado::Recordset* p = partner ? partner->Recordset() : nullptr; p && p->isOpen() && p->recordCount() > 0)
        for (qint64 i = 0; i < p->recordCount(); ++i)
            if (MojModul::NzTekst(p->valueAt(i, p->fields().indexOf(QStringLiteral("Partner")))) == sPartnera) {
                labDob->setText(MojModul::NzTekst(p->valueAt(i, p->fields().indexOf(QStringLiteral("NazivFirme")))));
                break;
            }
    UcitajIPrikazi(false);
    vezi();
    if (lista->recordCount() > 0)
        grid->setCurrentRow(0);
}

// The order matters: the edit is stored while the grid is still bound, then the grid lets go of
// the model, then the model goes, and only then does the list leave. The window holds no list
// afterwards.
std::unique_ptr<ado::Recordset> frmPorudzbe::zavrsi()
{
    if (!m_odustao)
        potvrdi();
    grid->setModel(nullptr);
    m_model.reset();
    if (m_odustao)
        lista.reset();
    return std::move(lista);
}

std::unique_ptr<ado::Recordset> frmPorudzbe::Prikaz(const QString& sPartnera, const QString& sObjekta)
{
    pripremi(sPartnera, sObjekta);
    // The result of exec is ignored: the close box also ends the dialog as rejected, yet its list
    // is handed back. Only m_odustao decides.
    exec();
    return zavrsi();
}

// Stores in two steps: the grid's row goes to the list first, then the list's own pending edit is
// completed. "&Prenesi" gets here twice, again through zavrsi, and the second call finds nothing
// left once the first has succeeded.
void frmPorudzbe::potvrdi()
{
    if (grid->isRowChanged())
        grid->commitRow();
    if (lista && lista->isOpen() && !lista->bof() && !lista->eof() && lista->editMode() != ado::EditMode::None)
        if (!lista->update())
            MojModul::PrijaviGresku(QStringLiteral("frmPorudzbe"), lista->lastError().number, lista->lastError().description, true, true);
}

void frmPorudzbe::grid_PostEvent(int poruka)
{
    const int red = m_redPaketa;
    // The list may have been replaced by a shorter one since the message was posted, so the
    // remembered row is checked against the present count.
    if (poruka != kPorukaPaketa || !lista || red < 0 || red >= lista->recordCount())
        return;
    // The packages are stored by now: in the row still current, or in the
    // list when the cursor has left it.
    if (red == grid->currentRow()) {
        const double paketa = MojModul::NzBroj(grid->column(kKolonaPaketa)->value());
        // For example, 3 packages of 12 give a quantity of 36. Zero or empty packages change
        // nothing, so a quantity typed directly is kept.
        if (paketa != 0)
            grid->column(kKolonaKolicina)->setValue(paketa * MojModul::NzBroj(grid->column(kKolonaPakovanje)->value()));
        return;
    }
    const auto k = [this](const char* ime) { return lista->fields().indexOf(QString::fromLatin1(ime)); };
    const double paketa = MojModul::NzBroj(lista->valueAt(red, k("Paketa")));
    if (paketa != 0)
        lista->setValueAt(red, k("Kolicina"), paketa * MojModul::NzBroj(lista->valueAt(red, k("Pakovanje"))));
}

void frmPorudzbe::chkMin_Click()
{
    // A pending edit of the current row is dropped before the list goes.
    grid->cancelEdit();
    grid->setModel(nullptr);
    QString tekuci;
    // The old list is kept until the end: prenesiUnose reads the entries from it, and the old
    // model is built on it until vezi makes the new one.
    std::unique_ptr<ado::Recordset> stara = std::move(lista);
    if (stara && stara->recordCount() > 0) {
        if (!stara->bof() && !stara->eof()) {
            stara->cancelUpdate();
            tekuci = MojModul::NzTekst(stara->value(QStringLiteral("Sifra")));
        }
    }
    UcitajIPrikazi(chkMin->isChecked());
    if (stara)
        prenesiUnose(*stara, *lista);
    vezi();
    if (lista->recordCount() == 0)
        return;
    const int kSifra = lista->fields().indexOf(QStringLiteral("Sifra"));
    // Row 0 is the fallback when the former article is not in the new list, as can happen when
    // only critical stock is shown.
    int red = 0;
    for (qint64 i = 0; i < lista->recordCount(); ++i)
        if (MojModul::NzTekst(lista->valueAt(i, kSifra)) == tekuci) {
            red = int(i);
            break;
        }
    grid->setCurrentRow(red);
}

void frmPorudzbe::cmdCancel_Click()
{
    m_odustao = true;
    grid->cancelEdit();
    hide();
    // done ends the modal loop started by exec; a window shown without exec is only hidden.
    if (isModal())
        done(QDialog::Rejected);
}

void frmPorudzbe::comIzlaz_Click()
{
    potvrdi();
    hide();
    if (isModal())
        done(QDialog::Accepted);
}

void frmPorudzbe::closeEvent(QCloseEvent* event)
{
    // m_odustao stays false here, so closing the window counts as handing the list back.
    potvrdi();
    QDialog::closeEvent(event);
}

void frmPorudzbe::registruj()
{
    app::registrujFormu(QStringLiteral("frmPorudzbe.Prikaz"), [](const QVariantList& a, bool) {
        frmPorudzbe f;
        app::Ishod i;
        // The window dies at the end of this call, but the list doesn't: zavrsi has moved it out,
        // and release leaves it to the caller. A missing argument arrives as an empty string.
        i.forma = f.Prikaz(a.value(0).toString(), a.value(1).toString()).release();
        return i;
    });
}

} // namespace vrk::commercial::ponude
