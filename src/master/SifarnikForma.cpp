/*
 * Builds the two-page window and keeps the recordset, the navigator and the grid in step. A
 * derived list adds its fields, calls zavrsiKontrole once they exist, and hands the opened
 * recordset over through predajNavigatoru. From then on moves of the recordset reach prikaziRed,
 * and the navigator's actions reach preAkcije and posleAkcije. The grid holds the model while the
 * table page is shown and gives it up on the details page, so code that needs the grid's rows must
 * bind it first.
 */
#include "master/SifarnikForma.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/StampaTabele.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

SifarnikForma::SifarnikForma(const QString& naslov, QWidget* parent)
    : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setWindowTitle(naslov);
    // The window deletes itself when closed, so it has to be created with new and not be used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nav = new RecordNavigator(this);
    m_nav->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_nav);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip"));
    layout->addWidget(m_tabs, 1);
    auto* tabela = new QWidget(m_tabs);
    tabela->setObjectName(QStringLiteral("Tabela"));
    auto* tl = new QVBoxLayout(tabela);
    tl->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(tabela);
    m_grid->setObjectName(QStringLiteral("grid"));
    // Rows are changed through the navigator and the detail fields.
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowDelete(false);
    tl->addWidget(m_grid);
    auto* scroll = new QScrollArea(m_tabs);
    scroll->setObjectName(QStringLiteral("Detalji"));
    scroll->setWidgetResizable(true);
    m_detalji = new QFrame(scroll);
    m_detalji->setObjectName(QStringLiteral("fraDetalji"));
    scroll->setWidget(m_detalji);
    m_tabs->addTab(tabela, QStringLiteral("&1. Tabela"));
    m_tabs->addTab(scroll, QStringLiteral("&2. Detalji"));
    // Connected after both pages are added: the first addTab already makes its page current, and
    // that change should not reach tabKlik during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { tabKlik(i); });
    connect(m_nav, &RecordNavigator::beforeAction, this, [this](int a) { preAkcije(a); });
    connect(m_nav, &RecordNavigator::afterAction, this, [this](int a) { posleAkcije(a); });
    // An empty code or "0" means no error, and no message is shown for it.
    connect(m_nav, &RecordNavigator::actionError, this, [](const QString& kod, const QString& opis) {
        if (kod.isEmpty() || kod == QLatin1String("0"))
            return;
        vrk::showMessage(QStringLiteral("Greska izazvana kontrolom za unos i manipulaciju podataka") + opis);
    });
    // The row is shown again after a move unless an edit is pending; refilling the fields then
    // could overwrite what the user has typed.
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] {
        ado::Recordset* rs = m_rs0.get();
        if (rs->isOpen() && !rs->bof() && !rs->eof() && rs->editMode() == ado::EditMode::None)
            prikaziRed();
    });
}

SifarnikForma::~SifarnikForma()
{
    // The grid lets go of the model before the rows go.
    m_grid->setModel(nullptr);
}

ado::Recordset* SifarnikForma::rs0() const { return m_rs0.get(); }

void SifarnikForma::PorukaOtvaranja(const QString& tekst, int broj)
{
    MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze "
                                           "podataka.\r\n")
                            + tekst + QStringLiteral("\r\n") + QString::number(broj));
}

QLineEdit* SifarnikForma::poljeTeksta(const QString& kolona)
{
    auto* e = new QLineEdit(m_detalji);
    e->setObjectName(QStringLiteral("txt") + kolona);
    e->setProperty("DataField", kolona);
    return e;
}

QCheckBox* SifarnikForma::poljeCekiranja(const QString& kolona, const QString& natpis)
{
    auto* c = new QCheckBox(natpis, m_detalji);
    c->setObjectName(QStringLiteral("chk") + kolona);
    c->setProperty("DataField", kolona);
    return c;
}

void SifarnikForma::predajNavigatoru(const QString& kljuc)
{
    m_nav->setActive(true);
    m_nav->setRecordset(m_rs0.get());
    m_nav->setKeyColumn(kljuc);
    if (m_tabs->currentIndex() == 0)
        vezujGrid(false);
    // An empty table has both bof and eof set, so prikaziRed is not called without a current row.
    if (!m_rs0->bof() && !m_rs0->eof())
        prikaziRed();
}

void SifarnikForma::vezujGrid(bool uvek)
{
    if (m_grid->model() && !uvek)
        return;
    // The model is made on the first binding and kept for later ones, over the same recordset.
    if (!m_model)
        m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    // With uvek the grid may already hold this very model; passing through null makes the next
    // call a real change of model.
    m_grid->setModel(nullptr);
    m_grid->setModel(m_model.get());
}

void SifarnikForma::zavrsiKontrole()
{
    MojModul::EnterKaoTab(this);
    // The filter goes to the children that exist now; a field created after this call would not
    // pass Page Down to the navigator.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void SifarnikForma::stampajTabelu(const QString& naslov)
{
    // The grid is unbound while the details are shown: it prints all rows anyway.
    const bool vezan = m_grid->model() != nullptr;
    // Printing from the details page binds the grid for the duration and unbinds it afterwards; on
    // the table page the binding stays untouched.
    vezujGrid(false);
    MojModulGrid::StampajTabelu(m_grid, naslov, true, 0, QString());
    if (!vezan)
        m_grid->setModel(nullptr);
}

void SifarnikForma::tabKlik(int indeks)
{
    if (indeks == 0)
        vezujGrid(false);
    else
        m_grid->setModel(nullptr);
}

void SifarnikForma::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // If the table page was showing, this switch also raises currentChanged, and tabKlik(1) then
    // unbinds the grid.
    m_tabs->setCurrentIndex(1);
}

// The order matters: the pending edit is cancelled while its row is still current, then the grid
// and the navigator let go of the rows, and the recordset is closed last.
void SifarnikForma::closeEvent(QCloseEvent* event)
{
    ado::Recordset* rs = m_rs0.get();
    if (rs->isOpen()) {
        if (!rs->bof() && !rs->eof() && rs->editMode() != ado::EditMode::None)
            rs->cancelUpdate();
        m_grid->setModel(nullptr);
        m_nav->setRecordset(nullptr);
        rs->close();
    }
    event->accept();
}

bool SifarnikForma::eventFilter(QObject* watched, QEvent* event)
{
    // Keys pressed in the navigator or its children are left to it. The isWidgetType test comes
    // before the cast to QWidget, which relies on it. Returning true keeps the focused field from
    // handling Page Down as well.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_PageDown
        && m_nav->isVisible() && watched->isWidgetType()
        && !m_nav->isAncestorOf(static_cast<QWidget*>(watched)) && watched != m_nav) {
        m_nav->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::master
