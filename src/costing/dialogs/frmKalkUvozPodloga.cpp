// The template view of dependent costs.
#include "costing/dialogs/frmKalkUvozPodloga.h"

#include "costing/engine/SemaZavisnihTroskova.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

frmKalkUvozPodloga::frmKalkUvozPodloga(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalkUvozPodloga"));
    setWindowTitle(QStringLiteral("Definisanje šeme knjiženja uvoznih kalkulacija"));
    setModal(true);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Otherwise Enter pressed while working in the grid could trigger this button and close the
    // dialog.
    OKButton->setAutoDefault(false);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(OKButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grid, 1);
    l->addLayout(dugmad);
    resize(900, 420);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // The row being typed is written as the grid would on leaving it.
        if (grid->isEditing() || grid->isRowChanged())
            grid->commitRow();
        // Hiding leaves the recordset open; it is closed by the next Ucitaj or by the destructor.
        hide();
    });
}

// The grid is a child widget and is deleted only after the members, so it must let go of the model
// here, before the model and the recordset are destroyed.
frmKalkUvozPodloga::~frmKalkUvozPodloga() { zatvori(); }

bool frmKalkUvozPodloga::Ucitaj()
{
    zatvori();
    ado::Connection* c = db::runState().conBaza;
    if (!c)
        return false;
    QString why;
    rs = std::make_unique<ado::Recordset>();
    // The SELECT is opened only after napraviTabeluSeme succeeds; why, when filled, takes
    // precedence over the connection's own error text.
    if (!napraviTabeluSeme(*c, &why)
        || !rs->open(QStringLiteral("SELECT * FROM Ztr0 ORDER BY Promena, RedBroj"), *c, ado::CursorType::Static,
                     ado::LockType::Optimistic)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKalkUvozPodloga"), -1,
                                why.isEmpty() ? c->lastErrorText() : why, true, true, c);
        // Comes after the report, which may take its text from the connection's last error.
        c->clearErrors();
        rs.reset();
        return false;
    }
    // The model is given a raw pointer to the recordset, so rs has to outlive it; zatvori keeps to
    // that order.
    m_model = std::make_unique<ado::RecordsetModel>(rs.get());
    grid->setModel(m_model.get());
    grid->clearColumns();
    // Caption first, then field name. The order also fixes the column indexes that the check-box
    // loop below relies on.
    const QList<QPair<QString, QString>> kolone{
        {QStringLiteral("Promena"), QStringLiteral("Promena")},
        {QStringLiteral("Red.Broj"), QStringLiteral("RedBroj")},
        {QStringLiteral("Opis troškova"), QStringLiteral("Opis")},
        {QStringLiteral("Konto Dug"), QStringLiteral("KontoTrosak")},
        {QStringLiteral("Konto Pot"), QStringLiteral("Konto")},
        {QStringLiteral("Aktivan"), QStringLiteral("Aktivan")},
        {QStringLiteral("Osnovica za Carinu"), QStringLiteral("OsnovCarina")},
        {QStringLiteral("Osnovica za Pdv"), QStringLiteral("OsnovPdv")},
        {QStringLiteral("Pdv"), QStringLiteral("Pdv")}};
    for (const auto& k : kolone) {
        DataGridColumn* col = grid->addColumn(k.first, k.second);
        if (k.second == QLatin1String("Opis"))
            col->setWidth(3000);
    }
    // Columns 5 to 8 are Aktivan, OsnovCarina, OsnovPdv and Pdv; a column added before them means
    // changing these bounds.
    for (int i = 5; i < 9; ++i)
        grid->column(i)->setCheckBox(true);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    return true;
}

void frmKalkUvozPodloga::Prikaz()
{
    if (Ucitaj())
        exec();
}

// Lets go in the order of dependence: grid from model, model from recordset, then the recordset
// itself. On the first Ucitaj there is no recordset yet to close.
void frmKalkUvozPodloga::zatvori()
{
    // A row the grid has not written is dropped with the recordset.
    if (grid)
        grid->setModel(nullptr);
    m_model.reset();
    if (rs)
        MojModul::ZatvoriRecordset(rs);
}

} // namespace vrk::costing
