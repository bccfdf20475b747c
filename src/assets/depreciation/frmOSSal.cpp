/*
 * Shows the OSSAL rows of one year in an editable grid with column totals, and either writes the
 * changes back or drops them. Prikaz runs the dialog: it loads the year through OtvoriDb, which
 * must succeed before the window appears. Edits gather in a batch recordset and reach the database
 * only through upisi; reject and the end of Prikaz discard what is still pending. Printing and
 * export go through the grid tool shared with other forms, which holds a raw pointer to this
 * form's recordset and so must be let go before that recordset is.
 */
#include "assets/depreciation/frmOSSal.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::assets {

namespace {

QString tekstOA(const char* t) { return QString::fromUtf8(t); }

const QString kGreskaOA = tekstOA("OSSAL:OtvoriDb");

// The order matters: saberi writes its totals into grid columns 3 to 9 by index, so the seven
// summed columns must stay last, in the order of the table's fields.
const struct { const char* natpis; const char* polje; } kKoloneOA[] = {
    {"Godina", "GODINA"},   {"Grupa", "GRUPA"},         {"InvBroj", "INVBROJ"},  {"Početni Saldo", "POC_SALDO"},
    {"Kupovina", "KUPOVINA"}, {"Prodaja", "PRODAJA"},   {"Osnovica", "NEOTPIS"}, {"Stopa", "STOPA"},
    {"Amortizacija", "AMORTIZ"}, {"SALDO na Kraju", "SALDO"}};

} // namespace

frmOSSal::frmOSSal(QWidget* parent) : QDialog(parent)
{
    setObjectName(tekstOA("frmOSSal"));
    setWindowTitle(tekstOA("Obrazac OA (obračun amortizacije u poreske svrhe) iz prethodnih godina"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* gore = new QHBoxLayout;
    auto* label = new QLabel(tekstOA("Podaci iz godine:"), this);
    label->setObjectName(tekstOA("Label1"));
    m_txtGodina = new QLineEdit(this);
    m_txtGodina->setObjectName(tekstOA("txtGodina"));
    m_txtGodina->setToolTip(tekstOA("Unesite godinu za koju želite prikaz obraska OA"));
    gore->addWidget(label);
    gore->addWidget(m_txtGodina);
    auto dugme = [this, gore](const char* ime, const char* natpis, const char* savet) {
        auto* b = new QPushButton(tekstOA(natpis), this);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(tekstOA(savet));
        // Without this, Enter in the year field would press one of the buttons, as QDialog does
        // with auto-default ones.
        b->setAutoDefault(false);
        gore->addWidget(b);
        return b;
    };
    connect(dugme("cmdOtvori", "Otvori", ""), &QPushButton::clicked, this, [this] { otvori(); });
    connect(dugme("cmdSum", "&Suma", "Saberi kolone"), &QPushButton::clicked, this, [this] { saberi(); });
    connect(dugme("Command1", "Štampa", "Saberi kolone"), &QPushButton::clicked, this, [this] { alat(true); });
    connect(dugme("Command2", "Excel", "Saberi kolone"), &QPushButton::clicked, this, [this] { alat(false); });
    // The dialog closes only when upisi reports success; otherwise it stays open with the edits.
    connect(dugme("cmdOK", "&Upis", ""), &QPushButton::clicked, this, [this] {
        if (upisi())
            accept();
    });
    connect(dugme("cmdOdustani", "&Odustani", ""), &QPushButton::clicked, this, [this] { reject(); });
    layout->addLayout(gore);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(tekstOA("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(true);
    m_grid->setColumnFooters(true);
    for (const auto& k : kKoloneOA)
        m_grid->addColumn(tekstOA(k.natpis), QLatin1String(k.polje));
    layout->addWidget(m_grid, 1);
    resize(900, 500);
}

// The grid is a child widget and outlives m_model and m_rs, so it is detached from the model
// first. The shared tool is reset only if it works on this recordset; one that belongs to another
// form is left alone.
frmOSSal::~frmOSSal()
{
    m_grid->setModel(nullptr);
    auto& alat = MojModulGrid::cGrid();
    if (alat && m_rs && alat->rsGrid() == m_rs.get())
        alat.reset();
}

void frmOSSal::Prikaz(const QString& godina)
{
    frmOSSal f;
    MojModul::PostaviFontForme(&f);
    f.m_txtGodina->setText(godina);
    if (!f.OtvoriDb())
        return;
    f.exec();
    // The title bar's close button writes nothing either.
    f.odbaci();
}

// Everything that can fail comes before the first change of state: after a bad year or a refused
// query the earlier rows stay in the grid. Blank text counts as a bad year, while " 2020 " is
// trimmed and queried as 2020.
bool frmOSSal::OtvoriDb()
{
    ado::Connection* con = db::runState().conBaza;
    const QString tekst = m_txtGodina->text().trimmed();
    bool broj = false;
    const int godina = tekst.toInt(&broj);
    if (!broj) {
        MojModul::PrijaviGresku(kGreskaOA, 13, tekstOA("Godina mora biti broj"), true, true, con);
        return false;
    }
    auto rs = std::make_unique<ado::Recordset>();
    if (!con || !rs->open(tekstOA("SELECT * FROM OSSAL WHERE GODINA = ? ORDER BY GRUPA, INVBROJ"), *con,
                          ado::CursorType::Static, ado::LockType::BatchOptimistic, {godina})) {
        MojModul::PrijaviGresku(kGreskaOA, 0, con ? con->lastErrorText() : tekstOA("Nema veze sa bazom"), true, true,
                                con);
        if (con)
            con->clearErrors();
        return false;
    }
    // Whatever points to the old recordset lets go of it here, the tool first and then the grid,
    // because the assignment to m_rs below destroys it.
    auto& alat = MojModulGrid::cGrid();
    if (alat && m_rs && alat->rsGrid() == m_rs.get())
        alat.reset();
    m_grid->setModel(nullptr);
    m_rs = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    m_godina = tekst;
    saberi();
    alat = GridAlat::napravi();
    if (alat) {
        alat->setGrdTabela(m_grid);
        alat->setRsGrid(m_rs.get());
    }
    return true;
}

// The sums of the fields at positions 3 to 9 (the rates' too), under their
// columns.
void frmOSSal::saberi()
{
    if (!m_rs || !m_rs->isOpen())
        return;
    // Takes the cell edits of the current row into the recordset so that the totals include them;
    // in batch mode this does not yet write to the database.
    if (m_rs->editMode() != ado::EditMode::None)
        if (!m_rs->update())
            MojModul::PrijaviGresku(QStringLiteral("frmOSSal"), m_rs->lastError().number, m_rs->lastError().description, true, true);
    // The loop moves through a clone, so the user's current row in the grid stays where it is.
    std::unique_ptr<ado::Recordset> kopija = m_rs->clone(ado::LockType::ReadOnly);
    if (!kopija)
        return;
    // Slot i belongs to field and column i + 3: sume[0] is column 3, sume[6] column 9. With no
    // rows each footer shows 0.00.
    Money sume[7];
    for (bool ima = kopija->moveFirst(); ima && !kopija->eof(); kopija->moveNext())
        for (int i = 0; i < 7 && i + 3 < kopija->fieldCount(); ++i)
            sume[i] += MojModul::NzIznos(kopija->value(i + 3));
    // Rounding happens once, on the finished sum, and halves go to the even digit: 2.345 becomes
    // 2.34, 2.355 becomes 2.36.
    for (int i = 0; i < 7; ++i)
        m_grid->column(i + 3)->setFooterText(VbFormat::money(sume[i].rounded(2, Rounding::HalfEven), QStringLiteral("0.00")));
}

// True means the dialog may close, which includes having no rows to write. The row being edited
// has to be taken into the batch before updateBatch sends it.
bool frmOSSal::upisi()
{
    if (!m_rs || !m_rs->isOpen() || m_rs->recordCount() == 0)
        return true;
    if (m_rs->editMode() != ado::EditMode::None && !m_rs->update())
        return false;
    if (m_rs->updateBatch())
        return true;
    // The database refused the batch: the form stays with the changes.
    ado::Connection* con = db::runState().conBaza;
    MojModul::PrijaviGresku(kGreskaOA, 0, m_rs->lastError().description, true, true, con);
    if (con)
        con->clearErrors();
    return false;
}

// Drops the unfinished edit of the current row first, then the rows already waiting in the batch.
void frmOSSal::odbaci()
{
    if (!m_rs || !m_rs->isOpen())
        return;
    if (m_rs->editMode() != ado::EditMode::None)
        m_rs->cancelUpdate();
    m_rs->cancelBatch();
}

// Escape arrives here as well as the cancel button, so both discard the pending changes.
void frmOSSal::reject()
{
    odbaci();
    QDialog::reject();
}

void frmOSSal::otvori()
{
    if (m_rs && m_rs->isOpen() && m_rs->recordCount() > 0 && m_rs->editMode() != ado::EditMode::None) {
        // Either answer concerns the whole batch, not just the row being edited.
        if (MojModul::PrikaziPoruku(tekstOA("Snimi promene u tabeli"), MsgYesNo) == MsgYes)
            upisi();
        else
            odbaci();
    }
    OtvoriDb();
}

void frmOSSal::alat(bool stampa)
{
    auto& a = MojModulGrid::cGrid();
    if (!a || !m_rs)
        return;
    const QString naslov = tekstOA("Obrazac OA za godinu: ") + m_txtGodina->text();
    if (stampa)
        a->Stampa(naslov);
    else
        a->ExportUExcel(naslov);
}

} // namespace vrk::assets
