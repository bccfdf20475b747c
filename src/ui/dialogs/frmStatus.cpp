/*
 * Shows the progress of long work as a growing list and handles pending events so that it repaints
 * meanwhile. ucitaj creates the list with one blank row, setText fills the last row and adds
 * another, and closing drops the list.
 */
#include "ui/dialogs/frmStatus.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

frmStatus::frmStatus(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Status serijske obrade"));
    m_grid = new vrk::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->setAllowUpdate(false);
    m_grid->addColumn(QString());
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(520, 300);
    ucitaj();
}

frmStatus::~frmStatus()
{
    m_grid->setModel(nullptr);
}

void frmStatus::ucitaj()
{
    m_array = std::make_unique<vrk::ArrayModel>();
    // Rows and columns count from 1 here, and the single row is blank, ready for the first text.
    m_array->redim(1, 1, 1, 1);
    m_array->setValue(1, 1, QString(50, QLatin1Char(' ')));
    m_grid->setModel(m_array.get());
}

void frmStatus::Prikaz(const QString& title)
{
    setWindowTitle(title);
    show();
    QCoreApplication::processEvents();
}

void frmStatus::setText(const QString& text)
{
    if (!m_array)
        ucitaj();
    if (!isVisible())
        show();
    // The text fills the empty last row; a new empty row follows it.
    const int r = m_array->upperBound(1);
    m_array->setValue(r, 1, text);
    m_array->appendRows(1);
    m_grid->moveLast();
    // Comes last: the user may close the window while events are handled, and closeEvent then
    // destroys m_array.
    QCoreApplication::processEvents();
}

void frmStatus::PrikaziModalno()
{
    // Qt applies a changed modality when the window is next shown, so a visible window is hidden
    // first.
    hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    QEventLoop loop;
    m_modal = &loop;
    // A window closed for deletion may be gone before the loop returns.
    QPointer<frmStatus> self(this);
    // Deleting the window must also end the loop, or this call would not return.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // The guard becomes null if the window was deleted meanwhile; no member may be touched then.
    if (self)
        self->setWindowModality(Qt::NonModal);
}

QStringList frmStatus::redovi() const
{
    QStringList out;
    if (!m_array)
        return out;
    for (int r = m_array->lowerBound(1); r <= m_array->upperBound(1); ++r)
        out << m_array->value(r, 1).toString();
    return out;
}

void frmStatus::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmStatus::closeEvent(QCloseEvent* event)
{
    // Closing unloads the list; a later text starts a fresh one.
    m_grid->setModel(nullptr);
    // The grid has already released the model, so it can go.
    m_array.reset();
    QWidget::closeEvent(event);
    if (m_modal)
        m_modal->quit();
}
