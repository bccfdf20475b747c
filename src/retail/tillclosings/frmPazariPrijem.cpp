/*
 * Receives till sales packages from the web database into the working book and posts their
 * documents. UcitajPakete reads the list into m_rs, which the grid shows through m_model; the
 * receive buttons then take rows through primiRed, which runs the transfer component and has
 * oznaci mark the package on the server, after which KnjiziPaket posts what came in. Two
 * connections are involved: m_web for the list and the marks, and the working book's conBaza for
 * the posting. Grid rows count from 0 and recordset positions from 1, so row + 1 is used wherever
 * one leads to the other.
 */
#include "retail/tillclosings/frmPazariPrijem.h"
#include "retail/tillclosings/PrenosPaketa.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace frmpazariprijem_detail {

// Each name serves as both field and caption, so it must match a column of the SELECT in
// UcitajPakete.
const char* const kKolonePaketa[] = {"Paket", "Objekat", "Datum", "OdDatuma", "SysDatum", "Preuzet",
                                     "DatumPreuzimanja", "Preuzeo"};

// The hourglass for the life of one piece of work.
struct Pescanik
{
    // Override cursors stack in Qt, so each set needs its restore; the destructor gives it on
    // every way out of the scope.
    Pescanik() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescanik() { QApplication::restoreOverrideCursor(); }
};

// KnjiziPaket holds the event loop while it posts; without this the list would not redraw until
// the last document.
void osvezi(QWidget* w)
{
    QCoreApplication::processEvents();
    w->repaint();
}

} // namespace frmpazariprijem_detail

frmPazariPrijem::frmPazariPrijem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPazariPrijem"));
    setWindowTitle(QStringLiteral("Prijem prodaje iz marketa"));
    setModal(true);
    napraviKontrole();
}

frmPazariPrijem::~frmPazariPrijem()
{
    // The grid lets go of the model and the model of the recordset before the recordset closes,
    // and the connection goes last. The model and grid are children of the dialog and outlive
    // m_rs, so they must not keep pointing at it.
    m_grid->setModel(nullptr);
    if (m_model)
        m_model->setRecordset(nullptr);
    MojModul::ZatvoriRecordset(m_rs);
    MojModul::ZatvoriKonekciju(m_web);
}

void frmPazariPrijem::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    for (const char* k : frmpazariprijem_detail::kKolonePaketa)
        m_grid->addColumn(QLatin1String(k), QLatin1String(k));
    glavni->addWidget(m_grid, 1);

    m_progres = new QProgressBar(this);
    m_progres->setObjectName(QStringLiteral("ProgressBar1"));
    m_progres->setVisible(false);
    glavni->addWidget(m_progres);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Picture2"));
    auto* p = new QVBoxLayout(m_panel);
    m_label1 = new QLabel(QStringLiteral("Proknjiženi dokumenti"), m_panel);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_lista = new QListWidget(m_panel);
    m_lista->setObjectName(QStringLiteral("lstDokumnti"));
    p->addWidget(m_label1);
    p->addWidget(m_lista);
    m_panel->setVisible(false);
    glavni->addWidget(m_panel);

    auto* dugmad = new QHBoxLayout;
    const auto dugme = [this, dugmad](const char* ime, const QString& natpis, const QString& opis) {
        auto* b = new QPushButton(natpis, this);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(opis);
        // A dialog would otherwise make a button the default one, and Enter could start a receipt.
        b->setAutoDefault(false);
        dugmad->addWidget(b);
        return b;
    };
    m_cmdPrimi = dugme("cmdPrimi", QStringLiteral("Primi"), QStringLiteral("Prijem samo selektovanog paketa"));
    m_cmdPrimiSve = dugme("cmdPrimiSve", QStringLiteral("Primi &SVE"), QStringLiteral("Prijem svih paketa"));
    m_cmdLista = dugme("cmdLista", QStringLiteral("..."), QStringLiteral("Prikaži listu svih prenosa (koji su primljeni)"));
    m_cmdIzlaz = dugme("cmdIzlaz", QStringLiteral("Izlaz"), QString());
    // UcitajPakete shows this button once there is nothing waiting to be received.
    m_cmdLista->setVisible(false);
    connect(m_cmdPrimi, &QPushButton::clicked, this, [this] { cmdPrimi_Click(); });
    connect(m_cmdPrimiSve, &QPushButton::clicked, this, [this] { PrimiSve(); });
    connect(m_cmdLista, &QPushButton::clicked, this, [this] { cmdLista_Click(); });
    connect(m_cmdIzlaz, &QPushButton::clicked, this, [this] { cmdIzlaz_Click(); });
    glavni->addLayout(dugmad);
    resize(760, 480);
}

int frmPazariPrijem::Prikaz()
{
    // The list is read before the window appears. If that fails the window still opens, and the
    // receive buttons do nothing because m_rs is null.
    Form_Load();
    return exec();
}

void frmPazariPrijem::Form_Load()
{
    if (!UcitajPakete(false))
        app::statusText(QStringLiteral("Server za prijem podataka nije dostupan"));
}

// Reuses the web connection while it can be kept open, otherwise builds a new one. Callers may
// therefore call it before each use, even after a long transfer.
bool frmPazariPrijem::otvoriWeb()
{
    if (m_web && m_web->ensureOpen())
        return true;
    // The connection string is fetched only when none is known yet, and is read again afterwards;
    // if it is still empty no opening is tried.
    if (app::WebKonekcija().isEmpty())
        modPrs::DajBazuWeb();
    const QString veza = app::WebKonekcija();
    m_web = std::make_unique<ado::Connection>();
    if (!veza.isEmpty() && app::openSideBook(*m_web, veza))
        return true;
    // A failed attempt leaves no connection object behind, so the next call starts anew.
    m_web.reset();
    return false;
}

// Lists the firm's packages: the waiting ones for false, those already taken for true. False is
// returned when the server or the query fails.
bool frmPazariPrijem::UcitajPakete(bool preuzeti)
{
    MojModul::ZatvoriKonekciju(m_web);
    if (!otvoriWeb())
        return false;
    // The new list is opened aside, so after a failed query m_rs and the grid still hold the
    // former one.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("SELECT Paket, Objekat, Datum, OdDatuma, SysDatum, Preuzet, DatumPreuzimanja, Preuzeo "
                                 "FROM pos_Paketi WHERE Firma = ? AND Preuzet = ? ORDER BY Datum, Paket"),
                  *m_web, ado::CursorType::Static, ado::LockType::ReadOnly, {app::opcije().PosFirma, preuzeti ? 1 : 0}))
        return false;
    // The old recordset is detached from the grid and the model before it is closed and replaced.
    m_grid->setModel(nullptr);
    if (m_model)
        m_model->setRecordset(nullptr);
    MojModul::ZatvoriRecordset(m_rs);
    m_rs = std::move(rs);
    if (!m_model)
        m_model = new ado::RecordsetModel(this);
    m_model->setRecordset(m_rs.get());
    m_grid->setModel(m_model);
    // Three waiting packages end here with the receive buttons untouched. No waiting package, or
    // the list of taken ones, goes on to disable them, since nothing shown may then be received;
    // the message appears only in the first of these cases.
    if (!preuzeti && m_rs->recordCount() > 0)
        return true;
    m_cmdPrimi->setEnabled(false);
    m_cmdPrimiSve->setEnabled(false);
    m_cmdLista->setVisible(true);
    if (!preuzeti)
        showMessage(QStringLiteral("Svi podaci su primljeni tj. nemate ništa na serveru "), MsgOkOnly);
    return true;
}

// Gives a component ready for use, or null after the user has been told why, so callers just
// return.
std::unique_ptr<components::PrenosPodataka> frmPazariPrijem::napraviKomponentu()
{
    auto k = components::ComponentRegistry::createAs<components::PrenosPodataka>(components::PrenosPodataka::ProgId);
    if (!k || !k->installed()) {
        showMessage(k ? k->nijeInstalirano() : QStringLiteral("Komponenta za prenos podataka nije instalirana na ovaj "
                                                              "kompjuter"),
                    MsgInformation);
        return nullptr;
    }
    // The component writes through its own connection settings, which are pointed here at the
    // current server and working book.
    k->SqlImeServera = app::appState().ImeSQLServera;
    k->ConnString = db::runState().KonekcijaBaze;
    k->ObjekatSel = 0;
    return k;
}

bool frmPazariPrijem::primiRed(int red, components::PrenosPodataka& k, QString* razlog)
{
    // Row 0 is position 1. A row that cannot be reached returns false with *razlog left empty,
    // which cmdPrimi_Click takes as nothing to report.
    if (!m_rs || !m_rs->setAbsolutePosition(red + 1))
        return false;
    const QString paket = MojModul::NzTekst(m_rs->value(QStringLiteral("Paket")));
    k.Objekat = MojModul::NzTekst(m_rs->value(QStringLiteral("Objekat")));
    m_progres->setValue(0);
    m_progres->setVisible(true);
    k.ProgresBar = m_progres;
    bool primljen = false;
    {
        // The inner block ends the hourglass with the transfer, before any error is reported.
        frmpazariprijem_detail::Pescanik p;
        primljen = k.PrimiProdajuPOS(paket);
    }
    // The documents are in: they are posted even when the marking fails
    // (it says so itself); the next receipt then refuses and marks them.
    if (primljen) {
        oznaci(paket);
        // The status bar speaks of this package now, not of a refusal before it.
        app::statusText(QStringLiteral("Primljen paket ") + paket);
        return true;
    }
    // Only a PrenosPaketa can give its reason and state; any other component gets the general text
    // and is not checked for an earlier receipt.
    const auto* nas = qobject_cast<PrenosPaketa*>(&k);
    *razlog = nas && !nas->poslednjiIshod().razlog.isEmpty() ? nas->poslednjiIshod().razlog
                                                             : QStringLiteral("prenos nije uspeo");
    // A package received before was not marked then: it is now, and
    // nothing is received twice.
    if (nas && nas->poslednjiIshod().stanje == paketi::StanjePrijema::VecPrimljen)
        oznaci(paket);
    // Both values go into one arg call, so a percent sign in the package name or the reason is not
    // taken for a placeholder.
    const QString poruka = QStringLiteral("Paket %1 nije primljen: %2").arg(paket, *razlog);
    app::statusText(poruka);
    MojModul::PrijaviGresku(QStringLiteral("frmPazariPrijem.PrimiProdajuPOS"), 0, poruka, true, false);
    return false;
}

bool frmPazariPrijem::oznaci(const QString& paket)
{
    // The transfer may have outlasted the web connection, so it is checked again before the
    // update.
    if (!otvoriWeb()) {
        MojModul::PrijaviGresku(QStringLiteral("frmPazariPrijem.Oznaci"), 0,
                                QStringLiteral("Server za prijem podataka nije dostupan"), true, true);
        return false;
    }
    // The time is the database server's, not this computer's, and Preuzeo gets the name of this
    // computer.
    if (m_web->execute(QStringLiteral("UPDATE pos_Paketi SET Preuzet = 1, DatumPreuzimanja = CURRENT_TIMESTAMP, "
                                      "Preuzeo = ? WHERE Paket = ?"),
                       {db::runState().ImeRacunara, paket}))
        return true;
    MojModul::PrijaviGresku(QStringLiteral("frmPazariPrijem.Oznaci"), 0, m_web->lastErrorText(), true, true, m_web.get());
    return false;
}

void frmPazariPrijem::cmdPrimi_Click()
{
    if (!m_rs || m_rs->recordCount() == 0)
        return;
    auto k = napraviKomponentu();
    if (!k)
        return;
    // A negative row, with nothing current in the grid, becomes 0 and so means the first package.
    const int red = std::max(0, m_grid->currentRow());
    const QString paket = m_rs->setAbsolutePosition(red + 1) ? MojModul::NzTekst(m_rs->value(QStringLiteral("Paket")))
                                                             : QString();
    QString razlog;
    if (primiRed(red, *k, &razlog)) {
        // The posting starts only after this message is closed.
        showMessage(QStringLiteral("Podaci primljeni"), MsgInformation);
        KnjiziPaket(paket);
    } else if (!razlog.isEmpty()) {
        showMessage(QStringLiteral("Paket %1 nije primljen: %2").arg(paket, razlog), MsgExclamation);
    }
    // primiRed shows the progress bar and leaves it up; both callers hide it when they are done.
    m_progres->setVisible(false);
}

// Takes the listed rows from first to last with one component. A refused package does not stop the
// loop; its reason is kept for a single message at the end.
void frmPazariPrijem::PrimiSve()
{
    if (!m_rs || m_rs->recordCount() == 0)
        return;
    auto k = napraviKomponentu();
    if (!k)
        return;
    m_grid->setCurrentRow(0);
    m_grid->clearSelection();
    QStringList cekaju;
    // The list is not read again during the loop, so a package marked as taken keeps its row and
    // the positions stay valid.
    const int redova = int(m_rs->recordCount());
    for (int red = 0; red < redova; ++red) {
        m_grid->selectRow(red, true);
        m_rs->setAbsolutePosition(red + 1);
        const QString paket = MojModul::NzTekst(m_rs->value(QStringLiteral("Paket")));
        QString razlog;
        if (primiRed(red, *k, &razlog)) {
            // Each package is posted before the next one is received.
            KnjiziPaket(paket);
        } else {
            cekaju << QStringLiteral("%1: %2").arg(paket, razlog);
        }
    }
    m_progres->setVisible(false);
    if (!cekaju.isEmpty())
        showMessage(QStringLiteral("Nisu primljeni paketi (ostaju na serveru):\n") + cekaju.join(u'\n'),
                    MsgExclamation);
}

// Posts the documents of one package, found in Izlaz0 by the package name in NacinOtpreme, oldest
// first. Each has its own procedure call, so one failure is listed and the rest go on.
void frmPazariPrijem::KnjiziPaket(const QString& paket)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    // The numbers are gathered first and the query goes out of scope, so no open result stays on
    // the connection while the procedure runs on it.
    QList<qint32> brojevi;
    {
        QSqlQuery q;
        if (!con->select(q, QStringLiteral("SELECT Broj FROM Izlaz0 WHERE Promena > 210 AND NacinOtpreme = ? "
                                           "ORDER BY Datum, Promena, Broj"),
                         {paket})) {
            MojModul::PrijaviGresku(QStringLiteral("frmPazariPrijem.KnjiziPaket"), 0, con->lastErrorText(), true, true, con);
            return;
        }
        while (q.next())
            brojevi << q.value(0).toInt();
    }
    m_panel->setVisible(true);
    frmpazariprijem_detail::Pescanik p;
    for (qint32 broj : brojevi) {
        frmpazariprijem_detail::osvezi(this);
        ado::Command cmd(con, QStringLiteral("dbo.posB_KnjiziProdaju"), ado::CommandType::StoredProcedure);
        cmd.setCommandTimeout(120);
        ado::Parameter a;
        a.name = QStringLiteral("@Broj");
        a.type = int(ado::DataType::Integer);
        a.setValue(broj);
        QSqlQuery q;
        if (cmd.appendParameter(a) && cmd.select(q)) {
            // A call that succeeds but returns no row adds nothing to the list.
            if (q.next()) {
                m_lista->setVisible(true);
                m_lista->addItem(MojModul::NzTekst(q.value(0)) + QLatin1Char(' ')
                                 + MojModul::FormatDatum(q.value(1), db::runState().FormatDatuma));
                m_lista->setCurrentRow(m_lista->count() - 1);
            }
        } else {
            // The reason first: the select of the document's name clears the
            // connection's errors.
            const QString razlog = con->lastErrorText();
            // Without a document name the number is shown: Broj 57 gives "57 nije proknjižen: "
            // and the reason.
            const QString dokument =
                MojModul::NzTekst(con->scalar(QStringLiteral("SELECT Dokument FROM Izlaz0 WHERE Broj = ?"), {broj}));
            // Errors of this document must not turn up in the reason of the next.
            con->clearErrors();
            m_lista->addItem(QStringLiteral("%1 nije proknjižen: %2").arg(dokument.isEmpty() ? QString::number(broj)
                                                                                              : dokument,
                                                                          razlog));
            // Making the newest entry current keeps it in view as the list grows.
            m_lista->setCurrentRow(m_lista->count() - 1);
        }
        frmpazariprijem_detail::osvezi(this);
    }
}

void frmPazariPrijem::cmdLista_Click()
{
    // The taken packages replace the waiting ones in the grid, and UcitajPakete disables both
    // receive buttons.
    UcitajPakete(true);
}

void frmPazariPrijem::cmdIzlaz_Click()
{
    // Closing the window in another way leaves this connection to the destructor.
    MojModul::ZatvoriKonekciju(m_web);
    hide();
    done(QDialog::Accepted);
}

} // namespace vrk::retail
