#include "app/administration/frmDnevnikUsers.h"
#include "app/administration/UneseniDatum.h"
#include "ui/util/MojModulForme.h"

#include "core/session/clsUser.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString formatDatuma()
{
    return vrk::db::runState().FormatDatuma;
}

} // namespace

frmDnevnikUsers::frmDnevnikUsers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDnevnikUsers"));
    setWindowTitle(QStringLiteral("Dnevnik aktivnosti korisnika"));
    setModal(true);

    auto* picUsers = new QWidget;
    picUsers->setObjectName(QStringLiteral("picUsers"));
    auto* panel = new QVBoxLayout(picUsers);
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    panel->addWidget(List1);
    const char* const vrste[8] = {"&1. Finansijsko",   "&2. Kalkulacije VP",     "&3. Kalkulacije MP",
                                  "&4. Fakture VP",    "&5. Fakture MP (kasa)", "&6. Nivelacije VP",
                                  "&7. Nivelacije MP", "&8. Robno"};
    for (int i = 0; i < 8; ++i) {
        optPregled[i] = new QRadioButton(QString::fromUtf8(vrste[i]));
        optPregled[i]->setObjectName(QStringLiteral("optPregled_%1").arg(i));
        connect(optPregled[i], &QRadioButton::clicked, this, [this, i] { m_vrsta = i; });
        panel->addWidget(optPregled[i]);
    }
    auto* datumi = new QGridLayout;
    const char* const natpisi[2] = {"Od datuma:", "do:"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromUtf8(natpisi[i]));
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        txtDatum[i] = new QLineEdit;
        txtDatum[i]->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
        txtDatum[i]->installEventFilter(this);
        datumi->addWidget(l, i, 0);
        datumi->addWidget(txtDatum[i], i, 1);
    }
    panel->addLayout(datumi);
    const char* const dugmad[3] = {"Dokumenti", "Stavke dokumenata", "tabela >>"};
    for (int i = 0; i < 3; ++i) {
        cmdPregled[i] = new QPushButton(QString::fromUtf8(dugmad[i]));
        cmdPregled[i]->setObjectName(QStringLiteral("cmdPregled_%1").arg(i));
        panel->addWidget(cmdPregled[i]);
    }
    cmdPregled[2]->setToolTip(QStringLiteral("Omogući pomoćni meni u tabeli za filtriranje i traženje"));
    connect(cmdPregled[0], &QPushButton::clicked, this, [this] { cmdPregled_Click(0); });
    connect(cmdPregled[1], &QPushButton::clicked, this, [this] { cmdPregled_Click(1); });
    connect(cmdPregled[2], &QPushButton::clicked, this, &frmDnevnikUsers::prikaziAlate);
    lblBroj = new QLabel;
    lblBroj->setObjectName(QStringLiteral("Label1_2"));
    QFont f = lblBroj->font();
    f.setBold(true);
    lblBroj->setFont(f);
    panel->addWidget(lblBroj);
    panel->addStretch();

    gridTbl = new vrk::DataGrid;
    gridTbl->setObjectName(QStringLiteral("gridTbl"));
    gridTbl->setAllowAddNew(false);
    gridTbl->setAllowUpdate(false);
    gridTbl->setAllowDelete(false);
    gridTbl->setVisible(false);
    // The grid takes every pixel right of the panel as the window grows.
    auto* l = new QHBoxLayout(this);
    l->addWidget(picUsers);
    l->addWidget(gridTbl, 1);

    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_user && row >= 0)
            m_user->setUserId(qint16(List1->item(row)->data(Qt::UserRole).toInt()));
    });
    MojModul::PostaviFontForme(this);
    MojModul::EnterKaoTab(this);
}

frmDnevnikUsers::~frmDnevnikUsers()
{
    oslobodi();
}

void frmDnevnikUsers::Pripremi(clsUser* cUsr)
{
    m_user = cUsr;
    if (m_user)
        m_user->GetUsersList(List1);
    txtDatum[0]->setText(QDate::currentDate().addDays(-1).toString(formatDatuma()));
    txtDatum[1]->clear();
}

void frmDnevnikUsers::Prikaz(clsUser* cUsr)
{
    Pripremi(cUsr);
    exec();
}

bool frmDnevnikUsers::txtDatum_Validate(int index)
{
    const auto d = vrk::app::uneseniDatum(txtDatum[index]->text());
    if (!d)
        return true;
    txtDatum[index]->setText(d->toString(formatDatuma()));
    if (index == 0 && txtDatum[1]->text().trimmed().isEmpty())
        txtDatum[1]->setText(d->addDays(1).toString(formatDatuma()));
    return false;
}

bool frmDnevnikUsers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i) {
            if (watched == txtDatum[i] && isVisible() && txtDatum_Validate(i)) {
                QLineEdit* box = txtDatum[i];
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDnevnikUsers::cmdPregled_Click(int index)
{
    const auto od = vrk::app::uneseniDatum(txtDatum[0]->text());
    const auto doDat = vrk::app::uneseniDatum(txtDatum[1]->text());
    // An empty or wrong date: the grid keeps what it showed.
    if (!od || !doDat || !m_user)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto rs = m_user->DnevnikTabela(*od, *doDat, qint16(m_vrsta), index == 1);
    if (m_alat) {
        m_alat->setGrdTabela(nullptr);
        m_alat.reset();
    }
    gridTbl->setModel(nullptr);
    m_model.reset();
    m_rs = std::move(rs);
    if (m_rs) {
        m_model = std::make_unique<vrk::ado::RecordsetModel>(m_rs.get());
        gridTbl->setModel(m_model.get());
        gridTbl->retrieveFields();
        gridTbl->setVisible(true);
        lblBroj->setText(QStringLiteral("Br.stavki ") + QString::number(m_rs->recordCount()));
    }
    QGuiApplication::restoreOverrideCursor();
}

void frmDnevnikUsers::prikaziAlate()
{
    m_alat = GridAlat::napravi();
    if (!m_alat) {
        gridTbl->setFilterBar(true);
        return;
    }
    m_alat->setRsGrid(m_rs.get());
    m_alat->setGrdTabela(gridTbl);
    if (!gridTbl->filterBar())
        m_alat->FilterBar();
}

void frmDnevnikUsers::oslobodi()
{
    if (m_alat) {
        m_alat->setGrdTabela(nullptr);
        m_alat.reset();
    }
    if (gridTbl)
        gridTbl->setModel(nullptr);
    m_model.reset();
    m_rs.reset();
}

void frmDnevnikUsers::closeEvent(QCloseEvent* event)
{
    oslobodi();
    QDialog::closeEvent(event);
}
