/*
 * Builds and runs the window common to the hand-kept books: the period boxes and the derived
 * class's conditions become one SELECT, opened as an editable recordset and shown in the grid
 * through a model. Prikaz fixes the order, from columns through pripremi, OtvoriKnjigu and
 * posleOtvaranja to showing, and a failed stage can end it. Numbering a line and dropping a row's
 * change by Esc are posted to the grid as numbered steps and carried out from its postEvent. The
 * model reads from rs, so the grid lets go of the model before rs is reopened or closed.
 */
#include "retail/books/frmKnjigaRucna.h"
#include "db/ErrorReport.h"

#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ConnectionHelpers.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

std::function<void(reports::frmIzvestaji*)> frmKnjigaRucna::prikaziIzvestaj;

namespace {
// Step numbers passed through postMessage and told apart in the postEvent handler. frmK_ZR posts
// the first as a plain 1, so the two must change together.
constexpr int kKorakNumeracije = 1;
constexpr int kKorakOdbacivanja = 27;
}

// Builds only what the books share; derived constructors append their own boxes to m_gore. The
// columns wait for Prikaz, because a virtual call from here would not reach the derived
// PostaviKolone.
frmKnjigaRucna::frmKnjigaRucna(const QString& ime, QWidget* parent) : QWidget(parent)
{
    setObjectName(ime);
    // close() only schedules the deletion, which is why Prikaz can still read m_zatvoren after
    // OtvoriKnjigu has closed the window.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* glavni = new QVBoxLayout(this);
    m_gore = new QHBoxLayout;
    m_gore->addWidget(new QLabel(QStringLiteral("Od datuma:"), this));
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
        connect(e, &QLineEdit::editingFinished, this, [this, i] { txtDatum_Validate(i); });
        m_txtDatum[size_t(i)] = e;
        m_gore->addWidget(e);
    }
    glavni->addLayout(m_gore);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridKnjige"));
    glavni->addWidget(m_grid, 1);
    auto* dole = new QHBoxLayout;
    dole->addStretch();
    m_cmdStampa = new QPushButton(QStringLiteral("Štam&pa"), this);
    m_cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    connect(m_cmdStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    dole->addWidget(m_cmdStampa);
    m_cmdCancel = new QPushButton(QStringLiteral("&Izlaz (Esc)"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    dole->addWidget(m_cmdCancel);
    glavni->addLayout(dole);

    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->setAllowUpdate(true);
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int kolona) {
        // Only the key in column 0 starts the numbering; a later edit of, say, an amount leaves
        // the line's number alone.
        if (kolona == 0)
            m_grid->postMessage(kKorakNumeracije);
    });
    connect(m_grid, &DataGrid::rowColChanged, this, [this](int, int) {
        // An untouched new line must begin with its key, since the number is worked out from it.
        // The test for column 0 also stops this handler from answering its own move.
        if (noviRedNeZapocet() && m_grid->currentColumn() != 0)
            m_grid->setCurrentColumn(0);
    });
    connect(m_grid, &DataGrid::postEvent, this, [this](int korak) {
        if (korak == kKorakNumeracije)
            numerisi();
        else if (korak == kKorakOdbacivanja)
            odbaci();
    });
    resize(900, 550);
}

frmKnjigaRucna::~frmKnjigaRucna()
{
    // Closing moves the focus out of a box: its leaving must not refresh a
    // window that is going.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->disconnect(this);
    // m_model is a child of the window and is deleted after the member rs, so the grid must stop
    // using it before the recordset goes.
    if (m_grid)
        m_grid->setModel(nullptr);
    if (rs)
        rs->close();
}

// True on the new-row line until something is entered there; from then on the cursor may move
// freely and the line is an ordinary pending change.
bool frmKnjigaRucna::noviRedNeZapocet() const
{
    return m_grid->isNewRowCurrent() && !m_grid->isRowChanged();
}

bool frmKnjigaRucna::Prikaz()
{
    MojModul::PostaviFontForme(this);
    MojModulGrid::PostaviFontKontrole(m_grid, false);
    PostaviKolone();
    m_grid->setCurrentColumn(0);
    if (!pripremi()) {
        close();
        return false;
    }
    OtvoriKnjigu();
    // OtvoriKnjigu returns nothing, so the flag is what tells that it gave its message and closed
    // the window.
    if (m_zatvoren)
        return false;
    posleOtvaranja();
    if (m_zatvoren)
        return false;
    app::prikaziFormu(this);
    if (!isVisible())
        show();
    return true;
}

// Serves both the first opening and every refresh after a filter box changes, so it rebuilds the
// filter from the boxes each time.
void frmKnjigaRucna::OtvoriKnjigu()
{
    if (!MojModul::OtvoriRadnuBazu() || !db::runState().conBaza) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza), MsgCritical);
        m_zatvoren = true;
        close();
        return;
    }
    ado::Connection& con = *db::runState().conBaza;
    m_grid->setModel(nullptr);
    if (!rs)
        rs = std::make_unique<ado::Recordset>();
    // The filter: the period as the dialect's date literals, the rest bound.
    QStringList uslovi;
    const auto dan = [](QLineEdit* e) {
        const auto d = MojModul::ProcitajUnetiDatum(e->text().trimmed());
        // A blank or unreadable box gives a null date, which leaves that end of the period open.
        return e->text().trimmed().isEmpty() || !d ? QDate() : *d;
    };
    const QDate od = dan(m_txtDatum[0]), doD = dan(m_txtDatum[1]);
    const int dijalekt = int(con.dialect());
    // Both ends are included. With only the first box filled the condition is Datum >= that day;
    // with neither, the period adds nothing.
    if (od.isValid() && doD.isValid())
        uslovi << QStringLiteral("Datum Between %1 AND %2").arg(MojModul::SqlDatum(od, false, dijalekt),
                                                              MojModul::SqlDatum(doD, false, dijalekt));
    else if (od.isValid())
        uslovi << QStringLiteral("Datum >= ") + MojModul::SqlDatum(od, false, dijalekt);
    else if (doD.isValid())
        uslovi << QStringLiteral("Datum <= ") + MojModul::SqlDatum(doD, false, dijalekt);
    // usloviKnjige appends, so values left from the last refresh would no longer match the ?
    // marks. For a first date and a statement the filter becomes " where Datum >= ... and Izvod =
    // ?" with one value.
    m_vrednosti.clear();
    uslovi << usloviKnjige(m_vrednosti);
    m_filter = uslovi.isEmpty() ? QString() : QStringLiteral(" where ") + uslovi.join(QStringLiteral(" and "));
    rs->close();
    if (!rs->open(QStringLiteral("SELECT * FROM ") + tabela() + m_filter, con, ado::CursorType::Static,
                  ado::LockType::Optimistic, m_vrednosti)) {
        // Only a missing table closes the window. After another error it stays open with no model
        // in the grid, and the next refresh tries again.
        if (con.lastErrorKind() == ado::ErrorKind::MissingTable) {
            MojModul::PrikaziPoruku(porukaNemaTabele(), MsgCritical);
            m_zatvoren = true;
            close();
        }
        return;
    }
    rs->setUpdateResync(15);
    // The model is made once, with the window as its parent; later refreshes point it at the
    // reopened recordset.
    if (!m_model)
        m_model = new ado::RecordsetModel(rs.get(), this);
    else
        m_model->setRecordset(rs.get());
    m_grid->setModel(m_model);
}

void frmKnjigaRucna::txtDatum_Validate(int index)
{
    QLineEdit* e = m_txtDatum[size_t(index)];
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return;
    const auto d = MojModul::ProcitajUnetiDatum(t);
    if (!d) {
        e->clear();
        return;
    }
    // The text is put in the standard form before the refresh, which reads the boxes again by
    // itself.
    e->setText(MojModul::FormatDatum(*d));
    OtvoriKnjigu();
}

// Writes through the grid's own view model at the current row, as an edit, so the value joins the
// row's pending change. Without a model nothing happens.
void frmKnjigaRucna::postaviCeliju(int kolona, const QVariant& vrednost)
{
    QAbstractItemModel* m = m_grid->viewModel();
    if (!m)
        return;
    m->setData(m->index(m_grid->currentRow(), kolona), vrednost, Qt::EditRole);
}

QVariant frmKnjigaRucna::celija(int kolona) const
{
    QAbstractItemModel* m = m_grid->viewModel();
    return m ? m->index(m_grid->currentRow(), kolona).data(Qt::EditRole) : QVariant();
}

void frmKnjigaRucna::odbaci()
{
    // The open cell editor goes first, then the row's change. cancelUpdate is called only with an
    // open recordset standing on a row.
    m_grid->cancelEdit();
    if (rs && rs->isOpen() && !rs->eof() && !rs->bof() && rs->recordCount() > 0)
        rs->cancelUpdate();
}

void frmKnjigaRucna::cmdCancel_Click()
{
    // With a change pending, the discard is posted and the window stays; the next call finds
    // nothing pending and closes.
    if (m_grid->isRowChanged() || m_grid->isEditing())
        m_grid->postMessage(kKorakOdbacivanja);
    else
        close();
}

// Blank boxes are filled visibly: with Godina 2013 the start becomes 1 January 2013, and the end
// becomes today. The outputs are set only when both dates can be read, so callers must not use
// them after false.
bool frmKnjigaRucna::periodStampe(QDate& od, QDate& doDatuma)
{
    if (m_txtDatum[0]->text().trimmed().isEmpty())
        m_txtDatum[0]->setText(MojModul::FormatDatum(QDate(app::appState().Godina.toInt(), 1, 1)));
    if (m_txtDatum[1]->text().trimmed().isEmpty())
        m_txtDatum[1]->setText(MojModul::FormatDatum(QDate::currentDate()));
    const auto a = MojModul::ProcitajUnetiDatum(m_txtDatum[0]->text().trimmed());
    const auto b = MojModul::ProcitajUnetiDatum(m_txtDatum[1]->text().trimmed());
    if (!a || !b)
        return false;
    od = *a;
    doDatuma = *b;
    return true;
}

void frmKnjigaRucna::prikazi(reports::frmIzvestaji* izv, const QString& izvestaj, std::shared_ptr<ado::Recordset> redovi)
{
    // The preview reads the rows again when it saves a file: they live as
    // long as the window.
    QObject::connect(izv, &QObject::destroyed, [redovi] {});
    izv->setImeIzvestaja(izvestaj);
    // With the hook set, the report is loaded and handed over instead of being shown through
    // Prikaz.
    if (prikaziIzvestaj) {
        izv->Ucitaj(izvestaj, redovi.get(), QString(), QStringLiteral("KnjigeStr.xml"), false);
        prikaziIzvestaj(izv);
        return;
    }
    izv->Prikaz(izvestaj, redovi.get(), QString(), QStringLiteral("KnjigeStr.xml"), false, false, 0);
    izv->otpusti();
}

void frmKnjigaRucna::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter moves to the next control, as Tab does.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmKnjigaRucna::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame comes here without passing cmdCancel_Click, so a pending change
    // is dropped here, before the recordset closes, and not saved.
    if (m_grid->isRowChanged() || m_grid->isEditing())
        odbaci();
    m_grid->setModel(nullptr);
    if (rs)
        rs->close();
    QWidget::closeEvent(e);
}

void frmKnjigaRucna::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
}

} // namespace vrk::retail
