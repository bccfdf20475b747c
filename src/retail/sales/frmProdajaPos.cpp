/*
 * Turns the period, store and partner boxes into one SELECT and shows its rows in a read-only grid
 * while they are still being fetched. Form_Load has to open m_con before cmdOk_Click can run, and
 * the partner list and the receipts share that connection. m_partneri serves both the name label
 * and the pick list, while m_rs holds the current result. m_model reads m_rs through a plain
 * pointer, so a new run and the destructor both let go in the same order: grid, model, recordset.
 */
#include "retail/sales/frmProdajaPos.h"

#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "retail/sales/PoljeDatuma.h"
#include "ui/dialogs/frmLista.h"
#include "ui/util/ListeArtikala.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

// Builds the controls and their signals without touching the database; that part waits for
// Form_Load. The window deletes itself on close, so a caller must not keep its pointer after that.
frmProdajaPos::frmProdajaPos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProdajaPos"));
    setWindowTitle(QStringLiteral("Pregled prodaje"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* glavni = new QVBoxLayout(this);
    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(twipsToPixelsY(1040));
    auto* traka = new QHBoxLayout(Picture1);
    // The number becomes part of the object name, so labela(1, ...) creates Label1_1.
    const auto labela = [Picture1, traka](int i, const char* t) {
        auto* l = new QLabel(QString::fromLatin1(t), Picture1);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        traka->addWidget(l);
    };
    labela(0, "Objekat");
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    traka->addWidget(Text1);
    labela(1, "Period");
    odDatum = poljeDatuma(Picture1, "odDatum", "Pocetni datum perioda");
    doDatuma = poljeDatuma(Picture1, "doDatuma", "Maksimalni datum perioda");
    traka->addWidget(odDatum);
    traka->addWidget(doDatuma);
    labela(2, "Kupac");
    txtDobavljac = new QLineEdit(Picture1);
    txtDobavljac->setObjectName(QStringLiteral("txtDobavljac"));
    txtDobavljac->setProperty("Tag", QStringLiteral("Partner"));
    traka->addWidget(txtDobavljac);
    cmdList = new QPushButton(QStringLiteral("..."), Picture1);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setToolTip(QStringLiteral("Izaberi dobavljača"));
    traka->addWidget(cmdList);
    lblDobavljac = new QLabel(Picture1);
    lblDobavljac->setObjectName(QStringLiteral("lblDobavljac"));
    traka->addWidget(lblDobavljac, 1);
    cmdOk = new QPushButton(QStringLiteral("&Prikaz"), Picture1);
    cmdOk->setObjectName(QStringLiteral("cmdOk_1"));
    cmdOk->setToolTip(QStringLiteral("Prikazi pregled prodaje"));
    cmdOdjava = new QPushButton(QStringLiteral("&Izlaz"), Picture1);
    cmdOdjava->setObjectName(QStringLiteral("cmdOdjava_1"));
    for (QPushButton* b : {cmdList, cmdOk, cmdOdjava})
        b->setAutoDefault(false);
    traka->addWidget(cmdOk);
    traka->addWidget(cmdOdjava);
    glavni->addWidget(Picture1);
    grid1 = new DataGrid(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setAllowUpdate(false);
    grid1->setAllowAddNew(false);
    grid1->setAllowDelete(false);
    // The grid stays out of sight until the first successful run shows it.
    grid1->hide();
    glavni->addWidget(grid1, 1);

    connect(txtDobavljac, &QLineEdit::textChanged, this, [this] { txtDobavljac_Change(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdOdjava, &QPushButton::clicked, this, [this] { close(); });
}

// Releases from the reader down to the source: the grid lets go of the model, the model of the
// recordset, and a fetch still under way is cancelled before its recordset is closed. The
// connection goes last because both recordsets were opened on it.
frmProdajaPos::~frmProdajaPos()
{
    grid1->setModel(nullptr);
    m_model.reset();
    if (m_rs && m_rs->isFetching())
        m_rs->cancelFetch();
    MojModul::ZatvoriRecordset(m_rs);
    MojModul::ZatvoriRecordset(m_partneri);
    MojModul::ZatvoriKonekciju(m_con);
}

bool frmProdajaPos::Form_Load()
{
    Text1->setText(app::konfiguracija().PodrazumevaniObjekat);
    m_con = std::make_unique<ado::Connection>();
    // Without a connection nothing else here can work, so this is the one failure that makes the
    // opening return false.
    if (!m_con->open(db::runState().KonekcijaBaze)) {
        MojModul::PrijaviGresku(QStringLiteral("frmProdajaPos.Form_Load"), -1, m_con->lastErrorText(), true, true,
                                m_con.get());
        return false;
    }
    m_con->setCommandTimeout(0);
    m_partneri = std::make_unique<ado::Recordset>();
    // Lists just the partners that occur on some receipt. A failure is reported but does not stop
    // the opening: cmdList_Click then does nothing, because the recordset is not open, and
    // receipts can still be queried.
    if (!m_partneri->open(QStringLiteral("SELECT * FROM Partneri WHERE Partner IN (SELECT Partner FROM KasaFP) "
                                         "ORDER BY Partner"),
                          *m_con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        MojModul::PrijaviGresku(QStringLiteral("frmProdajaPos.Form_Load"), -1, m_con->lastErrorText(), true, true,
                                m_con.get());
        m_con->clearErrors();
    }
    const QDate danas = QDate::currentDate();
    odDatum->setDate(danas.addDays(-15));
    doDatuma->setDate(danas);
    // Setting the dates does not touch the partner box, so no textChanged has arrived yet and the
    // label is filled by a direct call.
    txtDobavljac_Change();
    return true;
}

void frmProdajaPos::txtDobavljac_Change()
{
    lblDobavljac->setText(MojModul::NazivDobavljaca(m_partneri.get(), txtDobavljac->text()));
}

void frmProdajaPos::cmdList_Click()
{
    // The pick list reads this recordset directly, so there is nothing to offer when Form_Load did
    // not get it open.
    if (!m_partneri || !m_partneri->isOpen())
        return;
    frmLista lista(this);
    lista.Prikaz(m_partneri.get(), QStringLiteral("Partner"), QStringLiteral("Pregled dobavljača"));
    // Setting the text fires textChanged when it differs from the old one, and that brings the
    // label up to date through txtDobavljac_Change.
    txtDobavljac->setText(lista.sIzbor.toString());
}

void frmProdajaPos::cmdOk_Click()
{
    if (!m_con)
        return;
    // The grid and the model let go of the old rows before the recordset under them is cancelled
    // and closed; otherwise the model would be left pointing at a released object.
    grid1->setModel(nullptr);
    m_model.reset();
    // The cursor is set by hand, so each way out from here on has to restore it, as the error
    // branch and the last line do.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_rs && m_rs->isFetching())
        m_rs->cancelFetch();
    MojModul::ZatvoriRecordset(m_rs);
    const int d = int(m_con->dialect());
    // The left join keeps receipts whose partner has no row in Partneri; their NazivFirme is then
    // null. The two dates go into the text as literals written for the connection's dialect, while
    // store and partner travel as parameters.
    QString sql = QStringLiteral("SELECT k.Dokument AS \"Dokument\", k.Datum AS \"Datum\", k.Iznos AS \"Iznos\", "
                                 "k.Gotovina AS \"Gotovina\", k.Kartica AS \"Kartica\", k.Racun AS \"Racun\", "
                                 "k.Partner AS \"Partner\", p.NazivFirme AS \"NazivFirme\" "
                                 "FROM KasaFP k LEFT JOIN Partneri p ON p.Partner = k.Partner WHERE k.Datum Between %1 and %2")
                      .arg(MojModul::SqlDatum(odDatum->date(), false, d), MojModul::SqlDatum(doDatuma->date(), true, d));
    // Parameters are matched to the question marks by position, so each condition adds its text
    // and its value together. Store 01 and partner 200 give "AND k.Objekat = ? AND k.Partner = ?"
    // with the list 01, 200; an empty box adds neither.
    QVariantList parametri;
    if (!Text1->text().isEmpty()) {
        sql += QStringLiteral(" AND k.Objekat = ?");
        parametri << Text1->text();
    }
    if (!txtDobavljac->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND k.Partner = ?");
        parametri << txtDobavljac->text();
    }
    // The new recordset stays local until openAsync has accepted the statement, so a failed one
    // never becomes the window's result.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->openAsync(sql, *m_con, ado::LockType::ReadOnly, 500, parametri)) {
        QGuiApplication::restoreOverrideCursor();
        // The error text is read from the connection before clearErrors discards it.
        MojModul::PrijaviGresku(QStringLiteral("frmProdajaPos.cmdOk_Click"), -1, m_con->lastErrorText(), true, true,
                                m_con.get());
        m_con->clearErrors();
        return;
    }
    m_rs = std::move(rs);
    grid1->clearColumns();
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    grid1->setModel(m_model.get());
    grid1->show();
    rasporedi();
    QGuiApplication::restoreOverrideCursor();
}

void frmProdajaPos::rasporedi()
{
    // Resizing calls this before any run too, when the grid has no third column to set.
    if (isMinimized() || grid1->columnCount() < 3)
        return;
    // The third column takes what the others leave, at least 2400 twips.
    int ostali = 0;
    for (int i = 0; i < grid1->columnCount(); ++i)
        if (i != 2 && grid1->column(i)->isVisible())
            ostali += grid1->column(i)->width();
    // In a grid 12000 twips wide whose other visible columns take 8000, the column gets 12000 -
    // 8000 - 600 = 3400. If the others take 10000, the 1400 left is raised to 2400 and the columns
    // together are wider than the grid.
    grid1->column(2)->setWidth(std::max(2400, pixelsToTwipsX(grid1->width()) - ostali - 600));
}

void frmProdajaPos::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through the exit button's click, so key and button share one way of closing. The
    // event ends here and is not passed to the base class.
    if (event->key() == Qt::Key_Escape) {
        cmdOdjava->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmProdajaPos::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rasporedi();
}

} // namespace vrk::retail
