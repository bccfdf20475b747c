/*
 * Shows a finished-goods receipt in a modal dialog and stores or prints it. Prikaz loads the
 * receipt through PrijemGotovih, and PuniGrid copies its lines into a recordset held in memory,
 * where the grid's edits stay. Upis copies them back to the lines by position and has
 * PrijemGotovih write them; Stampa ignores the grid and queries the database. The grid reads
 * m_model, which in turn reads m_rs, so the grid must be detached before either is replaced or
 * destroyed.
 */
#include "production/forms/frmPrijemGotovihPr.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "production/engine/PrijemGotovih.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

frmPrijemGotovihPr::frmPrijemGotovihPr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrijemGotovihPr"));
    setWindowTitle(QStringLiteral("Primopredajnica Gotovih proizvoda"));
    setModal(true);
    auto* g = new QGridLayout;
    txtDokument = new QLineEdit(this);
    txtDokument->setObjectName(QStringLiteral("txtDokument"));
    txtDatum = new QLineEdit(this);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    g->addWidget(new QLabel(QStringLiteral("Broj Primopredajnice"), this), 0, 0);
    g->addWidget(txtDokument, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Datum"), this), 0, 1);
    g->addWidget(txtDatum, 1, 1);
    cmdUpis = new QPushButton(QStringLiteral("&Upis"), this);
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    cmdStampa = new QPushButton(QStringLiteral("Štam&pa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    // In a QDialog push buttons are auto-default, and Enter in a text box would press one of them,
    // storing or printing by accident.
    for (QPushButton* b : {cmdUpis, cmdStampa})
        b->setAutoDefault(false);
    g->addWidget(cmdUpis, 1, 2);
    g->addWidget(cmdStampa, 1, 3);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    const std::pair<const char*, const char*> kolone[] = {
        {"Sifra", "Šifra Proizvoda"}, {"Naziv", "Naziv"}, {"Jm", "Jm"}, {"Kolicina", "Proizvedeno"}};
    for (const auto& [polje, natpis] : kolone)
        grdStavke->addColumn(QString::fromUtf8(natpis), QLatin1String(polje));
    // Column 3 is Kolicina by its place in the array above; a change of that order must be
    // followed here.
    grdStavke->column(3)->setNumberFormat(QStringLiteral("#,##0.000"));
    // With no rows added or deleted, row i of the grid stays line i of m_prijem->stavke, which
    // Upis relies on when it copies the values back.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setAllowUpdate(true);

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdStavke, 1);
    connect(cmdUpis, &QPushButton::clicked, this, &frmPrijemGotovihPr::Upis);
    connect(cmdStampa, &QPushButton::clicked, this, &frmPrijemGotovihPr::Stampa);
    resize(700, 480);
    MojModul::EnterKaoTab(this);
}

frmPrijemGotovihPr::~frmPrijemGotovihPr()
{
    // The members are destroyed before QWidget's destructor deletes the child grid, so without
    // this the grid would outlive the model it points to.
    grdStavke->setModel(nullptr);
}

void frmPrijemGotovihPr::Prikaz(qint32 mvBroj, bool bMaloprodaja)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    m_broj = mvBroj;
    m_prijem = std::make_unique<PrijemGotovih>(*con, mvBroj, bMaloprodaja);
    // When the receipt cannot be opened its reason is shown and exec() is never reached, so the
    // dialog does not appear.
    if (!m_prijem->Otvori()) {
        showMessage(m_prijem->poruka(), MsgCritical);
        return;
    }
    txtDokument->setText(m_prijem->dokument);
    txtDatum->setText(m_prijem->datum.isValid() ? MojModul::FormatDatum(m_prijem->datum) : QString());
    PuniGrid();
    grdStavke->setFocus();
    // Blocks until the dialog is closed, which is why a caller may keep the form on its stack.
    exec();
}

// The lines in memory: nothing reaches the tables before "&Upis".
void frmPrijemGotovihPr::PuniGrid()
{
    // A recordset without a source takes its structure from the appended fields, so they have to
    // be there before open().
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Sifra"), int(ado::DataType::Integer));
    rs->appendField(QStringLiteral("Naziv"), int(ado::DataType::VarWChar), 100);
    rs->appendField(QStringLiteral("Jm"), int(ado::DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Kolicina"), int(ado::DataType::Double));
    rs->open();
    for (const StavkaPrijema& s : std::as_const(m_prijem->stavke)) {
        rs->addNew();
        rs->setValue(QStringLiteral("Sifra"), s.sifra);
        rs->setValue(QStringLiteral("Naziv"), s.naziv);
        rs->setValue(QStringLiteral("Jm"), s.jm);
        rs->setValue(QStringLiteral("Kolicina"), s.kolicina.toDouble());
        (void)rs->update();  // a row held in memory only
    }
    // After the last addNew the recordset stands on the last line; the grid is to begin on the
    // first.
    if (rs->recordCount() > 0)
        rs->moveFirst();
    // The order matters: the grid lets go of the old model, the model is destroyed, and only then
    // is the recordset it points to replaced. Otherwise a live object would hold a pointer to a
    // freed one.
    grdStavke->setModel(nullptr);
    m_model.reset();
    m_rs = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    grdStavke->setModel(m_model.get());
}

// The typed quantities go to the lines in the grid's order, which is the
// lines' order; a failure is told and the window stays, nothing written.
void frmPrijemGotovihPr::Upis()
{
    if (!m_prijem)
        return;
    m_prijem->dokument = txtDokument->text().trimmed();
    // A text that gives no valid date leaves the receipt's former date in force, without a
    // message.
    const QDate d = MojModul::NzDatum(txtDatum->text());
    if (d.isValid())
        m_prijem->datum = d;
    // Every column takes typing, so a line carries what was typed into any
    // of them; a code, name or unit typed over marks the line changed.
    if (m_rs && m_rs->isOpen()) {
        // A clone has its own current record, so walking through it does not move the row the user
        // stands on in the grid.
        const std::unique_ptr<ado::Recordset> kopija = m_rs->clone();
        int i = 0;
        // Stops at whichever ends first, the rows or the lines, so the index stays within stavke.
        for (kopija->moveFirst(); !kopija->eof() && i < m_prijem->stavke.size(); kopija->moveNext(), ++i) {
            StavkaPrijema& s = m_prijem->stavke[i];
            const qint32 sifra = MojModul::NzCeo(kopija->value(QStringLiteral("Sifra")));
            const QString naziv = MojModul::NzTekst(kopija->value(QStringLiteral("Naziv")));
            const QString jm = MojModul::NzTekst(kopija->value(QStringLiteral("Jm"))).trimmed();
            if (sifra != s.sifra || naziv != s.naziv || jm != s.jm) {
                s.sifra = sifra;
                s.naziv = naziv;
                s.jm = jm;
                s.izmenjena = true;
            }
            // Rounded to four places although the grid shows three: 1.23456 is displayed as 1.235
            // and stored in the line as 1.2346. A changed quantity alone does not set izmenjena.
            s.kolicina = MojModul::ZaokruziIznos(kopija->value(QStringLiteral("Kolicina")), 4);
        }
    }
    // On failure the dialog stays open with m_prijem already holding the typed values; pressing
    // the button again copies them afresh from the boxes and the grid.
    if (!m_prijem->Upisi()) {
        MojModul::PrijaviGresku(QStringLiteral("frmPrijemGotovihPr.Upis"), -1, m_prijem->poruka(), true, true, nullptr);
        return;
    }
    // Set only after a successful write, so a dialog closed in another way leaves it unchanged.
    m_upisano = true;
    hide();
    done(QDialog::Accepted);
}

// The report's own source lists the goods ledger's receipts by their
// protocol, which a costing not yet posted does not have: the window hands
// it the costing's stored lines under the same columns, so the receipt the
// user is on prints, as "&Upis" last wrote it.
void frmPrijemGotovihPr::Stampa()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || !m_prijem)
        return;
    // The order's number goes in as the query's parameter. A failed query is reported, the
    // connection's errors are cleared and m_stampa keeps its earlier recordset.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(m_prijem->upitStampe(), *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_broj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmPrijemGotovihPr.Stampa"), -1, con->lastErrorText(), true, true,
                                nullptr);
        con->clearErrors();
        return;
    }
    // The report window receives a bare pointer, so the recordset is held in a member; a local one
    // would be destroyed when this method returns.
    m_stampa = std::move(rs);
    auto* f = new reports::frmIzvestaji;
    f->Prikaz(QStringLiteral("RNalogPrimke"), m_stampa.get(), QStringLiteral("Broj = %1").arg(m_broj),
              QStringLiteral("Proizvodnja.xml"), false, true, 0);
    f->otpusti();
}

} // namespace vrk::production
