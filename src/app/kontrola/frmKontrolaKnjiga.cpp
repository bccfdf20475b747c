/*
 * Runs the comparison of the books for the open firm and year and lists the differences found in a
 * read-only grid. Each run copies the results into a recordset held in memory, wraps it in a model
 * for the grid and then binds the shared grid tool to both. Printing and export go through that
 * tool, while a double click uses two hidden columns to open the document or order behind a row.
 * The recordset, the model and the grid depend on each other, so they are taken apart and rebuilt
 * in a fixed order.
 */
#include "app/kontrola/frmKontrolaKnjiga.h"

#include "checks/KontrolaKnjiga.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ProgressDisplay.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::app {

namespace {

const QString kNaslov = QStringLiteral("Kontrola knjiga");

// What the row is about, as a bookkeeper names it.
QString kljuc(const checks::RazlikaKnjiga& r)
{
    // Only the parts that are filled in take part, joined by commas: order 12 with account 2040
    // and nothing else gives "nalog 12, konto 2040".
    QStringList k;
    if (!r.nalog.isEmpty())
        k << QStringLiteral("nalog %1").arg(r.nalog);
    if (!r.dokument.isEmpty() || r.protokol != 0) {
        QString d = QStringLiteral("dokument %1").arg(r.dokument);
        if (r.promena != 0)
            d += QStringLiteral(" (vrsta %1)").arg(r.promena);
        // A row may carry a protocol number but no document number; the empty number would then
        // leave a double space, and simplified() turns it into "dokument (vrsta 3)".
        k << d.simplified();
    }
    if (!r.objekat.isEmpty())
        k << QStringLiteral("objekat %1").arg(r.objekat);
    if (!r.konto.isEmpty())
        k << QStringLiteral("konto %1").arg(r.konto);
    if (!r.partner.isEmpty())
        k << QStringLiteral("partner %1").arg(r.partner);
    if (r.sifra != 0)
        k << QStringLiteral("artikal %1").arg(r.sifra);
    if (!r.stopa.isEmpty())
        k << QStringLiteral("stopa %1").arg(r.stopa);
    // The month is named only when there is no document number.
    if (!r.mesec.isEmpty() && r.dokument.isEmpty())
        k << QStringLiteral("mesec %1").arg(r.mesec);
    if (!r.vrstaIsprave.isEmpty())
        k << QStringLiteral("%1 %2").arg(r.vrstaIsprave, r.brojIsprave);
    return k.join(QStringLiteral(", "));
}

// The main window's status bar and progress bar follow the run; the window
// stays alive between the checks.
class Napredak
{
public:
    Napredak()
    {
        // Qt keeps override cursors on a stack, so this call must be paired with exactly one
        // restore, which the destructor makes on every way out of the scope.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (db::ProgressDisplay* p = db::progressDisplay())
            p->setProgressVisible(true);
    }
    ~Napredak()
    {
        if (db::ProgressDisplay* p = db::progressDisplay()) {
            p->setProgressVisible(false);
            p->setStatusText(QString());
        }
        QGuiApplication::restoreOverrideCursor();
    }
    void operator()(int gotovo, int ukupno, const QString& provera) const
    {
        if (db::ProgressDisplay* p = db::progressDisplay()) {
            p->setProgressMaximum(ukupno);
            p->setProgressValue(gotovo);
            p->setStatusText(QStringLiteral("Kontrola knjiga: %1").arg(provera));
        }
        // The check occupies the event loop, so pending events are handled here to let the bar and
        // the status text repaint between steps.
        QCoreApplication::processEvents();
    }
};

} // namespace

frmKontrolaKnjiga::frmKontrolaKnjiga(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKontrolaKnjiga"));
    setWindowTitle(kNaslov);
    napravi();
}

frmKontrolaKnjiga::~frmKontrolaKnjiga()
{
    // The shared grid tool must not keep this window's grid or rows.
    auto& alat = MojModulGrid::cGrid();
    // The tool is shared between windows, so it is dropped only while it still points at this
    // grid; another window may have bound it since.
    if (alat && alat->grdTabela() == m_grid)
        alat.reset();
    // The grid is a child widget and is deleted only in the QWidget destructor, after the model
    // and recordset members are gone, so it must let go of the model first.
    m_grid->setModel(nullptr);
}

void frmKontrolaKnjiga::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    auto* traka = new QHBoxLayout;
    glavni->addLayout(traka);
    auto dugme = [this, traka](const char* ime, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(ime));
        traka->addWidget(b);
        return b;
    };
    // The main window's menus take Alt with P, R, I and the others of
    // their captions: the buttons keep to letters of their own.
    QPushButton* proveri = dugme("cmdProveri", QStringLiteral("Proveri po&novo"));
    QPushButton* stampa = dugme("cmdStampa", QStringLiteral("&Štampa"));
    QPushButton* excel = dugme("cmdExcel", QStringLiteral("&Excel"));
    QPushButton* izlaz = dugme("cmdIzlaz", QStringLiteral("I&zlaz"));
    m_lblRezultat = new QLabel(this);
    m_lblRezultat->setObjectName(QStringLiteral("lblRezultat"));
    traka->addWidget(m_lblRezultat, 1);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowDelete(false);
    glavni->addWidget(m_grid, 1);
    connect(proveri, &QPushButton::clicked, this, [this] { cmdProveri_Click(); });
    connect(stampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(excel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(izlaz, &QPushButton::clicked, this, [this] { close(); });
    connect(m_grid, &DataGrid::doubleClicked, this, [this] { grid_DblClick(); });
}

bool frmKontrolaKnjiga::Prikaz()
{
    // Without an open company connection nothing is shown, and the caller still owns the form and
    // has to delete it.
    if (!db::runState().conBaza)
        return false;
    // The check runs before the form is shown, so the window appears with its rows and result text
    // already in place.
    cmdProveri_Click();
    prikaziFormu(this);
    return true;
}

void frmKontrolaKnjiga::cmdProveri_Click()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    QVector<checks::RazlikaKnjiga> razlike;
    QString zasto;
    bool procitano = false;
    {
        // The block ends the progress display before the grid is rebuilt. The object is passed by
        // std::cref because a copy would run its own destructor, hiding the bar and restoring the
        // cursor one time too many.
        const Napredak napredak;
        procitano = checks::proveriKnjige(*con, appState().SifraFirme, appState().Godina,
                                          checks::podesavanjaSesije(), &razlike, &zasto, std::cref(napredak));
    }
    // The order matters: the grid releases the model, then the model goes, and only then is the
    // recordset it points to replaced.
    m_grid->setModel(nullptr);
    m_grid->clearColumns();
    m_model.reset();
    m_rs = std::make_unique<ado::Recordset>();
    // The field order is also the column order of the grid: the first five match the captions in
    // kolone below, and those after them stay hidden. A new visible field has to go before "Nalog"
    // and needs its own entry there.
    m_rs->appendField(QStringLiteral("Knjiga"), int(ado::DataType::VarWChar), 40);
    m_rs->appendField(QStringLiteral("Kljuc"), int(ado::DataType::VarWChar), 200);
    m_rs->appendField(QStringLiteral("Prvi"), int(ado::DataType::Currency));
    m_rs->appendField(QStringLiteral("Drugi"), int(ado::DataType::Currency));
    m_rs->appendField(QStringLiteral("Opis"), int(ado::DataType::VarWChar), 400);
    // What a double click opens: the document's key, else the order.
    m_rs->appendField(QStringLiteral("Nalog"), int(ado::DataType::VarWChar), 20);
    m_rs->appendField(QStringLiteral("Protokol"), int(ado::DataType::Integer));
    m_rs->open();
    for (const checks::RazlikaKnjiga& r : std::as_const(razlike)) {
        m_rs->addNew();
        m_rs->setValue(QStringLiteral("Knjiga"), r.knjiga);
        m_rs->setValue(QStringLiteral("Kljuc"), kljuc(r));
        m_rs->setValue(QStringLiteral("Prvi"), QVariant::fromValue(r.prvi));
        m_rs->setValue(QStringLiteral("Drugi"), QVariant::fromValue(r.drugi));
        m_rs->setValue(QStringLiteral("Opis"), r.opis);
        m_rs->setValue(QStringLiteral("Nalog"), r.nalog);
        m_rs->setValue(QStringLiteral("Protokol"), r.protokol);
        (void)m_rs->update(); // a row held in memory only
    }
    // An empty result has no first row to move to.
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    m_grid->setCaption(QStringLiteral("%1: firma %2, godina %3").arg(kNaslov, appState().SifraFirme, appState().Godina));
    const struct
    {
        const char* natpis;
        int sirina;
        bool iznos;
    } kolone[] = {{"Knjiga", 1800, false}, {"Ključ", 3200, false}, {"Prvi iznos", 1300, true},
                  {"Drugi iznos", 1300, true}, {"Opis", 7000, false}};
    for (int i = 0; i < 5 && i < m_grid->columnCount(); ++i) {
        DataGridColumn* c = m_grid->column(i);
        c->setCaption(QString::fromUtf8(kolone[i].natpis));
        c->setWidth(kolone[i].sirina);
        if (kolone[i].iznos) {
            c->setNumberFormat(QStringLiteral("#,##0.00"));
            c->setAlignment(DataGridColumn::Right);
        }
    }
    // The order and protocol columns are hidden only in the grid; grid_DblClick() still reads them
    // from the recordset by name.
    for (int i = 5; i < m_grid->columnCount(); ++i)
        m_grid->column(i)->setVisible(false);
    // An incomplete read is reported ahead of the count, so an empty list after a failure is not
    // announced as "Nema razlika". Whatever rows were collected are still listed.
    if (!procitano)
        m_lblRezultat->setText(QStringLiteral("Knjige nisu pročitane do kraja: %1").arg(zasto));
    else if (razlike.isEmpty())
        m_lblRezultat->setText(QStringLiteral("Nema razlika"));
    else
        m_lblRezultat->setText(QStringLiteral("Razlika: %1").arg(razlike.size()));
    // The recordset is a new object after each run, so the tool has to be bound again.
    vezaAlata();
}

void frmKontrolaKnjiga::vezaAlata()
{
    auto& alat = MojModulGrid::cGrid();
    // This assigns through a reference, replacing the one shared tool for the whole program along
    // with any binding another window had. The result may be null, which is why callers test it
    // again.
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(m_rs.get());
    alat->setGrdTabela(m_grid);
}

void frmKontrolaKnjiga::grid_DblClick()
{
    // Grid rows count from 0 and recordset positions from 1: with three records the last row is 2
    // and becomes position 3. A current row of -1, or one past the records, is ignored.
    const int red = m_grid->currentRow();
    if (!m_rs || red < 0 || red >= m_rs->recordCount())
        return;
    m_rs->setAbsolutePosition(red + 1);
    const int protokol = m_rs->value(QStringLiteral("Protokol")).toInt();
    const QString nalog = m_rs->value(QStringLiteral("Nalog")).toString().trimmed();
    // The protocol number wins when a row has both, so the document opens rather than the order; a
    // row with neither opens nothing.
    if (protokol != 0)
        otvoriFormu(QStringLiteral("frmRobno"), {0, 0, QString(), protokol});
    else if (!nalog.isEmpty())
        otvoriFormu(QStringLiteral("frmFin"), {QString(), QString(), nalog});
}

void frmKontrolaKnjiga::cmdStampa_Click()
{
    if (!m_rs)
        return;
    // Another window may have taken over the shared tool since the last check, so it is bound to
    // this grid again before use.
    vezaAlata();
    // Across the page: the sentence is the widest column.
    if (auto& alat = MojModulGrid::cGrid())
        alat->gStampaGrida(m_grid, m_grid->caption(), true, 1, QString());
}

void frmKontrolaKnjiga::cmdExcel_Click()
{
    if (!m_rs)
        return;
    // ExportUExcel() is given only the caption and not the grid, so the binding made here decides
    // which rows are exported.
    vezaAlata();
    if (auto& alat = MojModulGrid::cGrid())
        alat->ExportUExcel(m_grid->caption());
}

void frmKontrolaKnjiga::registruj()
{
    registrujFormu(QStringLiteral("frmKontrolaKnjiga"), [](const QVariantList&, bool) {
        auto* f = new frmKontrolaKnjiga;
        // Once shown, the form deletes itself on closing, including through the "Izlaz" button.
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        if (!f->Prikaz()) {
            // A form that was never shown will not be closed either, so it is deleted by hand
            // before the error is returned.
            delete f;
            return Ishod::greska(0, QStringLiteral("Podaci firme nisu otvoreni."));
        }
        Ishod i;
        i.forma = f;
        return i;
    });
}

} // namespace vrk::app
