// The dependent-costs dialog: the grid over the document's cost table, its
// editing rules, the totals in the footers, and the rows written as a whole.
#include "costing/dialogs/frmKalkMPUvoz.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "costing/dialogs/frmKalkUvozPodloga.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

frmKalkMPUvoz::frmKalkMPUvoz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalkMPUvoz"));
    setWindowTitle(QStringLiteral("Kalkulacija zavisnih troškova nabavke"));
    setModal(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9.75);
    setFont(f);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    cmdOk = new QPushButton(QStringLiteral("&Upis"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdPrint = new QPushButton(QStringLiteral("Štam&pa"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPodloga = new QPushButton(QStringLiteral("..."), this);
    cmdPodloga->setObjectName(QStringLiteral("cmdPodloga"));
    cmdPodloga->setToolTip(QStringLiteral("Podloga za knjiženje uvoza"));
    cmdCancel = new QPushButton(QStringLiteral("Poništi"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Enter, pressed while working in the grid, from triggering one of the buttons.
    for (QPushButton* b : {cmdOk, cmdPrint, cmdPodloga, cmdCancel})
        b->setAutoDefault(false);

    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(cmdOk);
    dugmad->addWidget(cmdPrint);
    dugmad->addWidget(cmdPodloga);
    dugmad->addStretch();
    dugmad->addWidget(cmdCancel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grid, 1);
    l->addLayout(dugmad);
    resize(twipsToPixelsX(9540), twipsToPixelsY(4965));

    connect(cmdOk, &QPushButton::clicked, this, &frmKalkMPUvoz::cmdOk_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmKalkMPUvoz::cmdPrint_Click);
    connect(cmdPodloga, &QPushButton::clicked, this, &frmKalkMPUvoz::cmdPodloga_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKalkMPUvoz::cmdCancel_Click);
    // Runs before a typed value is accepted. The rules live in m_tr; a refusal sets cancel, and
    // otherwise the flag is left untouched.
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool* cancel) {
                QString why;
                if (!m_tr.dozvoliIzmenu(grid->currentRow(), kolona, nova, &why))
                    *cancel = true;
            });
    connect(grid, &DataGrid::afterColUpdate, this, [this](int kolona) {
        // The row is adjusted to the changed cell first, so the totals that follow already include
        // the adjustment.
        m_tr.posleIzmene(grid->currentRow(), kolona);
        ZbirTroskova();
    });
    connect(grid, &DataGrid::afterUpdate, this, &frmKalkMPUvoz::ZbirTroskova);
}

frmKalkMPUvoz::~frmKalkMPUvoz() = default;

// Hands the amounts set on the dialog to m_tr and loads the cost rows. Returns false without a
// message when there is no connection, and after a reported error when a load fails.
bool frmKalkMPUvoz::PuniMatricu()
{
    m_tr.FakturniIznos = FakturniIznos;
    m_tr.PrevozIznos = PrevozIznos;
    m_tr.AkcizaIznos = AkcizaIznos;
    m_tr.CarinaIznos = CarinaIznos;
    m_tr.Carina1Iznos = Carina1Iznos;
    m_tr.PrelevmanIznos = PrelevmanIznos;
    m_tr.Stopa = app::opcije().Stopa;
    ado::Connection* c = db::runState().conBaza;
    QString why;
    if (!c)
        return false;
    const bool novi = app::appState().NoviKontniPlan;
    QString kontoDob = app::konta().KontoDobavljaci;
    // An account set in the configuration has priority; the fixed numbers are used only when it is
    // empty, and which one depends on the chart of accounts in use.
    if (kontoDob.isEmpty())
        kontoDob = novi ? QStringLiteral("4330") : QStringLiteral("5111");
    // The saved costs are read only after the matrix was filled, so on failure the reason comes
    // from the first step that failed.
    bool ok = m_tr.PuniMatricu(*c, m_promena, m_partner, m_faktura, novi, kontoDob, &why)
              && m_tr.UcitajTroskove(*c, m_broj, m_promena, &why);
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("KalkZTR.PuniMatricu"), -1, why, true, true, c);
        // Cleared only after reporting, because the report is given this connection.
        c->clearErrors();
    }
    return ok;
}

// Lets m_tr add up the rows and copies the results into the dialog's own fields, where the caller
// reads them. FakturniIznos comes back too, so the dialog takes over the value m_tr holds after
// the sum.
void frmKalkMPUvoz::ZbirTroskova()
{
    m_tr.ZbirTroskova();
    FakturniIznos = m_tr.FakturniIznos;
    ztrIznos = m_tr.ztrIznos;
    ztrIznosFix = m_tr.ztrIznosFix;
    ztrProcenat = m_tr.ztrProcenat;
    OstaliTrIznos = m_tr.OstaliTrIznos;
    // The columns exist only once Prikaz has built them; until then the totals are computed
    // without footers.
    if (grid->columnCount() > ztrIznosKol) {
        grid->column(ztrProcenatKol)->setFooterText(VbFormat::number(double(ztrProcenat), QStringLiteral("0.0000")));
        grid->column(ztrIznosKol)->setFooterText(VbFormat::money(ztrIznos, QStringLiteral("0.00")));
    }
}

void frmKalkMPUvoz::Prikaz(qint32 broj, qint16 promena, const QString& partner, const QString& faktura)
{
    m_broj = broj;
    m_promena = promena;
    m_partner = partner;
    m_faktura = faktura;
    // Reset on every call, so a true value afterwards means that this showing ended with a
    // successful save.
    ztrOK = false;
    m_zatvoren = false;
    PuniMatricu();

    // The grid works on the rows held by m_tr, the same ones Upisi saves, so no copying back is
    // needed. The columns are rebuilt each time, which keeps a second call from adding them twice.
    grid->setModel(&m_tr.xTroskovi());
    grid->clearColumns();
    const QStringList naslovi{QStringLiteral("Opis troškova"), QStringLiteral("%"), QStringLiteral("Iznos"),
                              QStringLiteral("Konto Dug"),     QStringLiteral("Konto Pot"), QStringLiteral("Dobavljač"),
                              QStringLiteral("Dokument"),      QStringLiteral("OsnovPDV"), QStringLiteral("OsnovCarina"),
                              QStringLiteral("PDV")};
    // Widths pair with the captions by position, so both lists need the same length. A width of 0
    // hides the column but keeps it in place, so column numbers do not shift.
    const QList<int> sirine{3000, 1000, 1500, 1100, 1100, 1100, 1500, 0, 0, 0};
    for (int i = 0; i < naslovi.size(); ++i) {
        DataGridColumn* k = grid->addColumn(naslovi.at(i));
        if (sirine.at(i) > 0)
            k->setWidth(sirine.at(i));
        else
            k->setVisible(false);
    }
    grid->column(ztrProcenatKol)->setNumberFormat(QStringLiteral("#0.0000"));
    grid->column(ztrIznosKol)->setNumberFormat(QStringLiteral("#,##0.00"));
    grid->column(ztrProcenatKol)->setAlignment(Qt::AlignRight);
    grid->column(ztrIznosKol)->setAlignment(Qt::AlignRight);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setColumnFooters(true);
    // Has to follow the building of the columns, or the footers would stay empty until the first
    // edit.
    ZbirTroskova();

    // Along the bottom of the screen, as wide as it, so the document stays
    // visible above.
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // The 720 twips leave half an inch free below the dialog. At 96 dpi that is 48 pixels:
        // with the screen's bottom at 1039 and a height of 331, the top comes to 660.
        setGeometry(r.left(), r.bottom() - height() - twipsToPixelsY(720), r.width(), height());
    }
    exec();
}

void frmKalkMPUvoz::cmdOk_Click()
{
    // A cell still being typed is not yet in the rows; without this commit it would be missing
    // from both the totals and the save.
    if (grid->isEditing() || grid->isRowChanged())
        grid->commitRow();
    ZbirTroskova();
    ado::Connection* c = db::runState().conBaza;
    QString why;
    // A missing connection takes the same path as a failed save, only with no reason text, so the
    // general message is shown. The dialog stays open and ztrOK stays false.
    if (!c || !m_tr.Upisi(*c, m_broj, m_promena, &why)) {
        if (c)
            c->clearErrors();
        // The earlier rows stay as they were; the user may try again or cancel.
        MojModul::PrijaviGresku(QStringLiteral("frmKalkMPUvoz.Upis"), -1,
                                why.isEmpty() ? QStringLiteral("Zavisni troškovi nisu upisani.") : why, true, true);
        return;
    }
    ztrOK = true;
    // Tells closeEvent that the outcome is settled, so a later close does not run the cancel
    // branch over a saved result.
    m_zatvoren = true;
    hide();
}

void frmKalkMPUvoz::cmdCancel_Click()
{
    // Only the percentage is cleared; the other totals keep their last values, so ztrOK is what
    // tells a saved result from a cancelled one.
    ztrProcenat = 0;
    ztrOK = false;
    m_zatvoren = true;
    hide();
}

void frmKalkMPUvoz::reject()
{
    // Escape first leaves the cell being typed.
    if (grid->isEditing() || grid->isRowChanged())
        return;
    cmdCancel_Click();
}

void frmKalkMPUvoz::closeEvent(QCloseEvent* e)
{
    // The close box cancels: the totals it would leave were never saved.
    if (!m_zatvoren)
        cmdCancel_Click();
    // The cancel above has already hidden the dialog, so the base class does not call reject,
    // whose editing test would otherwise keep the window open.
    QDialog::closeEvent(e);
}

void frmKalkMPUvoz::cmdPrint_Click()
{
    auto* izv = new reports::frmIzvestaji;
    // The report window has no owner here and frees itself when closed.
    izv->setAttribute(Qt::WA_DeleteOnClose);
    izv->Ekran = true;
    reports::TableDocument& d = izv->dokument();
    d.start();
    d.paragraph(QStringLiteral("Kalkulacija zavisnih troškova nabavke"));
    d.paragraph(QStringLiteral("Po dokumentu: ") + m_faktura);
    izv->grid(grid, false);
    d.end();
    // This dialog is modal and still running, so a plain window opened now would get no input;
    // being modal itself lets the user work in it.
    izv->setWindowModality(Qt::ApplicationModal);
    izv->prikaziDokument();
    izv->show();
}

void frmKalkMPUvoz::cmdPodloga_Click()
{
    frmKalkUvozPodloga podloga(this);
    podloga.Prikaz();
}

void frmKalkMPUvoz::registruj()
{
    // Arguments: number, type, supplier, supplier invoice and, where the
    // caller has it, the invoice value.  The dialog is handed back for its
    // answers; the caller deletes it.
    app::registrujFormu(QStringLiteral("frmKalkMPUvoz"), [](const QVariantList& a, bool) {
        auto* d = new frmKalkMPUvoz;
        // The invoice value has to be set before Prikaz, which copies it into m_tr at its start.
        // With four arguments or fewer the field keeps its initial value.
        if (a.size() > 4)
            d->FakturniIznos = MojModul::NzIznos(a.at(4));
        d->Prikaz(a.value(0).toInt(), qint16(a.value(1).toInt()), MojModul::NzTekst(a.value(2)),
                  MojModul::NzTekst(a.value(3)));
        app::Ishod i;
        i.forma = d;
        return i;
    });
}

} // namespace vrk::costing
