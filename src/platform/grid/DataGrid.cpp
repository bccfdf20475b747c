#include "platform/grid/DataGrid.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/FooterHeader.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridProxyModel.h"
#include "platform/grid/GridRoles.h"
#include "platform/grid/GridSource.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/grid/GroupBand.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QHash>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDataWidgetMapper>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace vrk {

struct DataGrid::Private
{
    GridView* view = nullptr;
    GridProxyModel* proxy = nullptr;
    GridDelegate* delegate = nullptr;
    FilterHeader* header = nullptr;
    QWidget* footerHost = nullptr;
    FooterHeader* footer = nullptr;
    QStackedWidget* stack = nullptr;
    QScrollArea* recordPage = nullptr;
    QDataWidgetMapper* mapper = nullptr;
    std::vector<std::unique_ptr<DataGridColumn>> columns;
    bool autoColumns = false;
    bool allowAddNew = false;
    bool allowUpdate = true;
    bool allowDelete = false;
    bool footers = false;
    bool recordView = false;
    bool rowChanged = false;
    int multiSelect = MultiSelectSimple;
    int recordValueWidth = 6000;
    bool applyingWidths = false;
    bool syncing = false;
    bool keepRefused = false;
    bool writeAtClose = true;
    // The value last handed over from a cell editor was refused (by the
    // form or as text that does not fit the column).
    bool valueRefused = false;
    // ... as text that does not fit the column.
    bool valueUnfit = false;
    // The refusal last taken keeps its cell in its editor.
    bool keepRefusedCell = false;
    // A cancel asked for while a value was being handed over.
    bool cancelPending = false;
    // The editor that holds a value refused and kept in its cell, and the
    // window (or work-area form) whose close waits for it.
    QPointer<QWidget> refusedEditor;
    QPointer<QWidget> closeWatched;
    bool editorFollowsCursor = false;
    int splitColumn = 0;
    // The fixed left pane, made when the grid is first split.
    GridView* fixed = nullptr;
    GridDelegate* fixedDelegate = nullptr;
    bool returning = false;
    // The grid's own write of a row is under way (not the view's submit).
    bool ownSubmit = false;
    int writingRow = -1;  // the row being written while its handlers run, else -1
    QPointer<ado::Recordset> boundRecordset;
    QLabel* caption = nullptr;
    // When each selected row was selected (by bookmark), for the order
    // a selection collection keeps; a hash, so that selecting every row
    // of a long list stays linear.
    QHash<QString, qint64> selSeq;
    qint64 nextSeq = 0;
    QList<DataGrid::ColumnGroup> groups;
    bool fixedFirstGroup = false;
    QWidget* groupBand = nullptr;
    // The view's viewport whose resizing lays the groups out again; compared
    // by address, as the view may be half destroyed when its last events come.
    const QObject* groupViewport = nullptr;
    bool layingGroups = false;
    int appearance = DataGrid::AppearanceThemed;
};

DataGrid::DataGrid(QWidget* parent) : QFrame(parent), d(std::make_unique<Private>())
{
    d->proxy = new GridProxyModel(this);
    d->view = new GridView(this);
    d->header = new FilterHeader(d->view);
    d->view->setHorizontalHeader(d->header);
    d->view->setModel(d->proxy);
    d->delegate = new GridDelegate(this);
    d->view->setItemDelegate(d->delegate);
    d->view->setWordWrap(false);
    d->view->setTabKeyNavigation(true);
    d->view->setSelectionBehavior(QAbstractItemView::SelectItems);
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    d->view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows keep one height: large row sets scroll without measuring rows.
    QHeaderView* vh = d->view->verticalHeader();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setDefaultSectionSize(d->view->fontMetrics().height() + 6);
    vh->setMinimumWidth(14);
    d->header->setSectionResizeMode(QHeaderView::Interactive);
    d->header->setHighlightSections(false);

    d->stack = new QStackedWidget(this);
    auto* tablePage = new QWidget(d->stack);
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    d->groupBand = makeGroupBand(this, tablePage);
    d->groupBand->hide();
    tableLayout->addWidget(d->groupBand);
    tableLayout->addWidget(d->view);
    d->footerHost = new QWidget(tablePage);
    d->footer = new FooterHeader(d->header, d->footerHost);
    d->footer->setModel(d->proxy);
    d->footer->setTextSource([this](int c) { return c < columnCount() ? column(c)->footerText() : QString(); });
    d->footer->setColorSource([this](int c) { return c < columnCount() ? column(c)->footerBackColor() : QColor(); });
    connect(d->footer, &QHeaderView::sectionClicked, this, &DataGrid::footClick);
    d->footerHost->setFixedHeight(fontMetrics().height() + 8);
    d->footerHost->hide();
    tableLayout->addWidget(d->footerHost);
    d->stack->addWidget(tablePage);
    d->recordPage = new QScrollArea(d->stack);
    d->recordPage->setWidgetResizable(true);
    d->stack->addWidget(d->recordPage);
    d->mapper = new QDataWidgetMapper(this);
    d->mapper->setModel(d->proxy);
    d->mapper->setItemDelegate(d->delegate);
    d->mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d->caption = new QLabel(this);
    d->caption->setObjectName(QStringLiteral("caption"));
    d->caption->setAlignment(Qt::AlignCenter);
    d->caption->setFrameShape(QFrame::StyledPanel);
    d->caption->hide();
    layout->addWidget(d->caption);
    layout->addWidget(d->stack);
    setFocusProxy(d->view);

    connect(d->header, &FilterHeader::filterEdited, this, [this](int section, const QString& text) {
        if (section < columnCount())
            column(section)->m_filterText = text;
        emit filterChanged(section);
    });
    connect(d->header, &QHeaderView::sectionClicked, this, &DataGrid::headClick);
    connect(d->header, &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        if (!d->applyingWidths && i < columnCount() && size > 0)
            column(i)->m_width = pixelsToTwipsX(size);
        if (!d->applyingWidths && i < d->splitColumn)
            syncFixedPane();
        updateFooterGeometry();
    });
    connect(d->header, &QHeaderView::geometriesChanged, this, &DataGrid::updateFooterGeometry);
    connect(d->view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { d->footer->sync(); });
    connect(d->view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { emit contextMenuRequested(d->view->viewport()->mapToGlobal(p)); });
    connect(d->view, &QAbstractItemView::doubleClicked, this, &DataGrid::doubleClicked);
    connect(d->view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QItemSelectionRange& r : deselected)
                    for (int row = r.top(); row <= r.bottom(); ++row)
                        d->selSeq.remove(bookmark(row).toString());
                for (const QItemSelectionRange& r : selected)
                    for (int row = r.top(); row <= r.bottom(); ++row) {
                        const QString b = bookmark(row).toString();
                        if (!d->selSeq.contains(b))
                            d->selSeq.insert(b, d->nextSeq++);
                    }
            });
    connect(d->proxy, &GridProxyModel::cellWritten, this, [this](int, int c) {
        d->rowChanged = true;
        emit afterColUpdate(c);
    });
    connect(d->proxy, &GridProxyModel::writeFailed, this, [this] { reportWriteFailure(); });
    connect(d->delegate, &GridDelegate::buttonClicked, this, &DataGrid::buttonClick);
    connect(d->delegate, &GridDelegate::conversionFailed, this, &DataGrid::conversionRefused);
    // Leaving the grid for another control of its window (a cell editor and
    // a popup of the grid are part of it; another window is no leaving).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) {
            for (; w; w = w->parentWidget())
                if (w == this)
                    return true;
            return false;
        };
        if (old && now && inside(old) && !inside(now) && now->window() == window())
            emit lostFocus();
    });
    // Leaving a changed row writes it.
    connect(this, &DataGrid::rowColChanged, this, [this](int lastRow, int) {
        if (d->returning)
            return;
        // A form's check of the row being written may put the cursor on
        // the cell to mend; that is no leaving of a row, and writing again
        // from inside the write would ask the check again and again.
        if (d->rowChanged && lastRow != currentRow() && d->writingRow < 0) {
            // The row is written as the row of the grid while its handlers
            // run, so that the handlers before and after the write read and
            // set the cells of the row being written, not of the row the
            // user went to.
            d->writingRow = lastRow;
            const bool written = commitRow();
            d->writingRow = -1;
            if (!written && d->keepRefused && d->rowChanged) {
                // Refused: back to the row, which the recordset never left.
                d->returning = true;
                setCurrentRow(lastRow);
                d->returning = false;
                return;
            }
        }
        ado::Recordset* rs = gridsource::recordsetOf(model());
        const int row = currentRow();
        if (rs && !d->syncing && row >= 0 && row < rowCount() && rs->absolutePosition() != row + 1) {
            d->syncing = true;
            rs->setAbsolutePosition(row + 1);
            d->syncing = false;
        }
        if (d->recordView)
            d->mapper->setCurrentIndex(currentRow());
    });
}

DataGrid::~DataGrid()
{
    // The view and its editors go while the columns they read still exist.
    d->mapper->clearMapping();
    delete d->stack;
}

DataGrid* DataGrid::fromWidget(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* g = qobject_cast<DataGrid*>(w))
            return g;
    return nullptr;
}

void DataGrid::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = d->proxy->sourceModel())
        disconnect(old, nullptr, this, nullptr);
    if (d->boundRecordset)
        disconnect(d->boundRecordset, nullptr, this, nullptr);
    d->boundRecordset = gridsource::recordsetOf(model);
    d->rowChanged = false;
    d->selSeq.clear();
    d->proxy->setSourceModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this, model] {
            // A filter or sort resets the rows: the columns, with their
            // formats, stay unless the fields themselves changed.
            if (!d->autoColumns)
                return;
            bool same = model->columnCount() == columnCount();
            for (int s = 0; same && s < model->columnCount(); ++s) {
                QVariant name = model->headerData(s, Qt::Horizontal, FieldNameRole);
                if (!name.isValid())
                    name = model->headerData(s, Qt::Horizontal, Qt::DisplayRole);
                same = name.toString() == column(s)->dataField();
            }
            if (!same)
                retrieveFields();
        });
    }
    // A grid over a recordset stands where the recordset stands, and moving
    // in the grid moves the recordset.
    if (ado::Recordset* rs = gridsource::recordsetOf(model)) {
        connect(rs, &ado::Recordset::moveComplete, this, [this, rs] {
            if (d->syncing)
                return;
            const qint64 pos = rs->absolutePosition();
            if (pos >= 1 && pos - 1 != currentRow()) {
                d->syncing = true;
                d->proxy->setFollowing(true);
                setCurrentRow(int(pos - 1));
                d->proxy->setFollowing(false);
                d->syncing = false;
                // The cursor's mark left on the cell the recordset went
                // from (a navigator's move, a move by the form) would show
                // the user a row other than the one typing goes to; rows
                // the user marked stay marked.
                if (d->view->selectionModel() && d->view->selectionModel()->selectedIndexes().size() == 1)
                    d->view->markCurrent();
            }
        });
        const qint64 pos = rs->isOpen() ? rs->absolutePosition() : -1;
        if (pos >= 1) {
            d->syncing = true;
            setCurrentRow(int(pos - 1));
            d->syncing = false;
        }
    }
    if (columnCount() == 0 || d->autoColumns)
        retrieveFields();
    columnChanged(nullptr, false, false);
}

QAbstractItemModel* DataGrid::model() const { return d->proxy->sourceModel(); }
QTableView* DataGrid::view() const { return d->view; }
QAbstractItemModel* DataGrid::viewModel() const { return d->proxy; }

int DataGrid::columnCount() const { return int(d->columns.size()); }

QString DataGrid::caption() const { return d->caption->text(); }

void DataGrid::setCaption(const QString& caption)
{
    d->caption->setText(caption);
    d->caption->setVisible(!caption.isEmpty());
}

void DataGrid::selectRows(const QList<int>& rows)
{
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QItemSelection sel;
    const int last = d->proxy->columnCount() - 1;
    for (qsizetype i = 0; i < sorted.size() && last >= 0;) {
        if (sorted.at(i) < 0 || sorted.at(i) >= rowCount()) {
            ++i;
            continue;
        }
        // Runs of neighbouring rows go in as one range.
        qsizetype j = i;
        while (j + 1 < sorted.size() && sorted.at(j + 1) <= sorted.at(j) + 1)
            ++j;
        sel.select(d->proxy->index(sorted.at(i), 0), d->proxy->index(std::min(sorted.at(j), rowCount() - 1), last));
        i = j + 1;
    }
    d->view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

DataGridColumn* DataGrid::column(int index) const
{
    return index >= 0 && index < columnCount() ? d->columns.at(index).get() : nullptr;
}

DataGridColumn* DataGrid::column(const QString& name) const
{
    for (const auto& c : d->columns)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    for (const auto& c : d->columns)
        if (c->dataField().compare(name, Qt::CaseInsensitive) == 0
            || c->caption().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

DataGridColumn* DataGrid::addColumn(const QString& caption, const QString& dataField)
{
    return insertColumn(columnCount(), caption, dataField);
}

DataGridColumn* DataGrid::insertColumn(int index, const QString& caption, const QString& dataField)
{
    index = std::clamp(index, 0, columnCount());
    d->autoColumns = false;
    auto col = std::unique_ptr<DataGridColumn>(new DataGridColumn(this));
    col->m_caption = caption;
    col->m_dataField = dataField;
    DataGridColumn* raw = col.get();
    d->proxy->beginColumnInsert(index, index);
    d->columns.insert(d->columns.begin() + index, std::move(col));
    d->proxy->endColumnInsert();
    columnChanged(nullptr, false, false);
    return raw;
}

void DataGrid::removeColumn(int index)
{
    if (index < 0 || index >= columnCount())
        return;
    d->proxy->beginColumnRemove(index, index);
    d->columns.erase(d->columns.begin() + index);
    d->proxy->endColumnRemove();
    columnChanged(nullptr, false, false);
}

void DataGrid::clearColumns()
{
    if (columnCount() == 0)
        return;
    d->proxy->beginColumnRemove(0, columnCount() - 1);
    d->columns.clear();
    d->proxy->endColumnRemove();
    d->autoColumns = false;
}

void DataGrid::retrieveFields()
{
    clearColumns();
    QAbstractItemModel* m = model();
    if (m) {
        for (int s = 0; s < m->columnCount(); ++s) {
            QVariant name = m->headerData(s, Qt::Horizontal, FieldNameRole);
            if (!name.isValid())
                name = m->headerData(s, Qt::Horizontal, Qt::DisplayRole);
            const QString caption = m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
            addColumn(caption, name.toString());
        }
    }
    d->autoColumns = true;
}

void DataGrid::columnChanged(DataGridColumn* col, bool data, bool header)
{
    // Visibility, widths and the footer follow the column objects.
    d->applyingWidths = true;
    for (int i = 0; i < columnCount(); ++i) {
        const DataGridColumn* c = column(i);
        if (col && c != col)
            continue;
        d->view->setColumnHidden(i, !c->isVisible() || hiddenByGroup(i));
        if (c->isVisible())
            d->view->setColumnWidth(i, shownWidth(i));
        if (d->header->isFilterVisible())
            d->header->setFilterText(i, c->filterText());
    }
    d->applyingWidths = false;
    layoutGroups();
    syncFixedPane();
    if (col) {
        const int i = col->index();
        d->proxy->columnChanged(i, data, header);
    }
    d->footer->sync();
}

void DataGrid::setHeadLines(int lines)
{
    lines = std::max(0, lines);
    if (lines == m_headLines)
        return;
    m_headLines = lines;
    d->header->updateGeometry();
    columnChanged(nullptr, false, false);
}

int DataGrid::shownWidth(int index) const
{
    // A width of nothing keeps the column out of sight, as the form meant;
    // any other is widened to what the caption needs in the grid's font, so
    // no heading is cut where the form gave no width or one made for another
    // font.
    const int px = twipsToPixelsX(column(index)->width());
    return px > 0 ? std::max(px, d->header->captionWidth(index)) : 0;
}

void DataGrid::autoSizeColumns()
{
    for (int i = 0; i < columnCount(); ++i)
        autoSizeColumn(i);
}

void DataGrid::autoSizeColumn(int index)
{
    if (index < 0 || index >= columnCount() || !column(index)->isVisible() || !model())
        return;
    // The view measures only the rows it shows.
    d->view->resizeColumnToContents(index);
}

int DataGrid::rowCount() const { return d->proxy->sourceRowCount(); }

int DataGrid::currentRow() const
{
    if (d->writingRow >= 0)
        return d->writingRow;
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    const int col = std::max(0, currentColumn());
    if (row < 0 || row >= d->proxy->rowCount() || d->proxy->columnCount() == 0)
        return;
    const QModelIndex i = d->proxy->index(row, col);
    d->view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    d->view->scrollTo(i);
    closeEditorLeftBehind();
}

void DataGrid::closeEditorLeftBehind()
{
    if (!d->editorFollowsCursor)
        return;
    // Once the event that moved the cursor is over (an editor being
    // committed may have moved it), an editor still open on another cell
    // is closed untouched: what is typed next goes where the cursor is.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (GridView* v : {d->view, d->fixed}) {
                if (!v || !v->isEditing())
                    continue;
                const QModelIndex e = v->editingIndex();
                const QModelIndex now = d->view->currentIndex();
                if (e.isValid() && now.isValid() && (e.row() != now.row() || e.column() != now.column()))
                    v->closeEditorWithoutCommit(v == d->view ? d->delegate->lastEditor() : d->fixedDelegate->lastEditor());
            }
        },
        Qt::QueuedConnection);
}

int DataGrid::currentColumn() const
{
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void DataGrid::setCurrentColumn(int c)
{
    const int row = std::max(0, currentRow());
    if (c < 0 || c >= columnCount() || row >= d->proxy->rowCount())
        return;
    d->view->selectionModel()->setCurrentIndex(d->proxy->index(row, c), QItemSelectionModel::NoUpdate);
    closeEditorLeftBehind();
}

bool DataGrid::isNewRowCurrent() const
{
    return d->proxy->isNewLine(currentRow());
}

void DataGrid::moveFirst()
{
    if (rowCount() > 0)
        setCurrentRow(0);
}

void DataGrid::moveLast()
{
    if (rowCount() > 0)
        setCurrentRow(rowCount() - 1);
}

QVariant DataGrid::bookmark(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QModelIndex s = model()->index(row, 0);
    const QVariant b = s.data(BookmarkRole);
    return b.isValid() ? b : QVariant(row);
}

int DataGrid::rowOfBookmark(const QVariant& b) const
{
    if (!model() || !b.isValid())
        return -1;
    if (const ado::Recordset* rs = gridsource::recordsetOf(model())) {
        const qint64 p = rs->positionOf(b.toLongLong());
        return p >= 0 ? int(p) : -1;
    }
    if (!model()->index(0, 0).data(BookmarkRole).isValid())
        return b.toInt() < rowCount() ? b.toInt() : -1;
    for (int r = 0; r < rowCount(); ++r)
        if (model()->index(r, 0).data(BookmarkRole) == b)
            return r;
    return -1;
}

QRect DataGrid::cellRect(int row, int c) const
{
    // A cell of the fixed pane is where that pane shows it, whatever the
    // right pane's sideways scroll.
    GridView* v = d->fixed && d->fixed->isVisible() && c < d->splitColumn ? d->fixed : d->view;
    QRect r = v->visualRect(d->proxy->index(row, c));
    if (!r.isValid())
        return {};
    r.translate(v->viewport()->mapTo(const_cast<DataGrid*>(this), QPoint(0, 0)));
    return r;
}

int DataGrid::rowHeight() const { return d->view->verticalHeader()->defaultSectionSize(); }

int DataGrid::firstVisibleRow() const { return d->view->rowAt(0); }

void DataGrid::setSplitColumn(int count)
{
    d->splitColumn = std::max(0, count);
    if (d->splitColumn > 0 && !d->fixed)
        makeFixedPane();
    if (!d->fixed)
        return;
    d->fixed->setVisible(d->splitColumn > 0);
    // Columns slide under the fixed pane by pixels, never by whole columns.
    d->view->setHorizontalScrollMode(d->splitColumn > 0 ? QAbstractItemView::ScrollPerPixel
                                                        : QAbstractItemView::ScrollPerItem);
    syncFixedPane();
}

void DataGrid::makeFixedPane()
{
    auto* f = new GridView(this, d->view);
    f->setObjectName(QStringLiteral("fixedPane"));
    // The pane's heading is drawn as the grid's own: captions wrapped onto
    // the head lines, as the widths the two share are measured for.
    f->setHorizontalHeader(new FilterHeader(f));
    f->setModel(d->proxy);
    f->setSelectionModel(d->view->selectionModel());
    // Each view needs a delegate of its own: a shared one would close the
    // editor in both and move the cursor twice.
    d->fixedDelegate = new GridDelegate(this);
    f->setItemDelegate(d->fixedDelegate);
    connect(d->fixedDelegate, &GridDelegate::buttonClicked, this, &DataGrid::buttonClick);
    connect(d->fixedDelegate, &GridDelegate::conversionFailed, this, &DataGrid::conversionRefused);
    f->setWordWrap(false);
    f->setTabKeyNavigation(true);
    f->setSelectionBehavior(d->view->selectionBehavior());
    f->setSelectionMode(d->view->selectionMode());
    f->setEditTriggers(d->view->editTriggers());
    f->setContextMenuPolicy(Qt::CustomContextMenu);
    f->setFrameShape(QFrame::NoFrame);
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->verticalHeader()->hide();
    f->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    f->verticalHeader()->setDefaultSectionSize(d->view->verticalHeader()->defaultSectionSize());
    f->horizontalHeader()->setHighlightSections(false);
    f->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    d->view->viewport()->stackUnder(f);
    connect(f->verticalScrollBar(), &QScrollBar::valueChanged, d->view->verticalScrollBar(), &QScrollBar::setValue);
    connect(d->view->verticalScrollBar(), &QScrollBar::valueChanged, f->verticalScrollBar(), &QScrollBar::setValue);
    connect(f->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        if (i < d->splitColumn && size > 0 && d->view->columnWidth(i) != size)
            d->view->setColumnWidth(i, size);
    });
    connect(f->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headClick);
    connect(f, &QAbstractItemView::doubleClicked, this, &DataGrid::doubleClicked);
    connect(f, &QWidget::customContextMenuRequested, this,
            [this, f](const QPoint& p) { emit contextMenuRequested(f->viewport()->mapToGlobal(p)); });
    d->fixed = f;
    d->view->setPartner(f, false);
    f->setPartner(d->view, true);
}

void DataGrid::syncFixedPane()
{
    GridView* f = d->fixed;
    if (!f || d->splitColumn <= 0)
        return;
    for (int c = 0; c < columnCount(); ++c) {
        const bool shown = c < d->splitColumn && !d->view->isColumnHidden(c);
        f->setColumnHidden(c, !shown);
        if (shown && f->columnWidth(c) != d->view->columnWidth(c))
            f->setColumnWidth(c, d->view->columnWidth(c));
    }
    f->setSelectionMode(d->view->selectionMode());
    f->verticalHeader()->setDefaultSectionSize(d->view->verticalHeader()->defaultSectionSize());
    d->view->setPartner(f, false); // lays the pane out again
}

int DataGrid::splitColumn() const { return d->splitColumn; }

int DataGrid::currentSplit() const
{
    if (d->splitColumn <= 0)
        return 0;
    return currentColumn() >= 0 && currentColumn() < d->splitColumn ? 0 : 1;
}

void DataGrid::setCurrentSplit(int split)
{
    if (d->splitColumn <= 0 || currentSplit() == (split == 0 ? 0 : 1))
        return;
    const int first = split == 0 ? 0 : d->splitColumn;
    const int last = split == 0 ? std::min(d->splitColumn, columnCount()) : columnCount();
    for (int c = first; c < last; ++c)
        if (column(c)->isVisible()) {
            setCurrentColumn(c);
            return;
        }
}

void DataGrid::setMultiSelect(int mode)
{
    d->multiSelect = mode;
    d->view->setSelectionMode(mode == MultiSelectNone ? QAbstractItemView::SingleSelection
                                                      : QAbstractItemView::ExtendedSelection);
    syncFixedPane();
}

int DataGrid::multiSelect() const { return d->multiSelect; }

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    const auto sel = d->view->selectionModel()->selectedRows();
    for (const QModelIndex& i : sel)
        if (!d->proxy->isNewLine(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVariantList DataGrid::selectedBookmarks() const
{
    QVariantList out;
    for (int r : selectedRows())
        out << bookmark(r);
    return out;
}

QVariantList DataGrid::selBookmarks() const
{
    // Rows selected in a way that left no trace (a reset model) follow in
    // row order.
    struct Red
    {
        qint64 seq;
        int row;
        QVariant bookmark;
    };
    std::vector<Red> redovi;
    for (int r : selectedRows()) {
        const QVariant b = bookmark(r);
        redovi.push_back({d->selSeq.value(b.toString(), std::numeric_limits<qint64>::max()), r, b});
    }
    std::stable_sort(redovi.begin(), redovi.end(), [](const Red& a, const Red& b) { return a.seq < b.seq; });
    QVariantList out;
    for (const Red& r : redovi)
        out << r.bookmark;
    return out;
}

void DataGrid::selectRow(int row, bool add)
{
    if (row < 0 || row >= rowCount())
        return;
    auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (!add)
        flags |= QItemSelectionModel::Clear;
    d->view->selectionModel()->select(d->proxy->index(row, 0), flags);
}

void DataGrid::clearSelection() { d->view->selectionModel()->clearSelection(); }

int DataGrid::selStartColumn() const
{
    // The columns a selected block of cells spans, whichever rows it covers.
    int first = -1;
    for (const QItemSelectionRange& r : d->view->selectionModel()->selection())
        first = first < 0 ? r.left() : std::min(first, r.left());
    return first;
}

int DataGrid::selEndColumn() const
{
    int last = -1;
    for (const QItemSelectionRange& r : d->view->selectionModel()->selection())
        last = std::max(last, r.right());
    return last;
}

bool DataGrid::hasRangeSelection() const
{
    const auto sel = d->view->selectionModel()->selection();
    qsizetype cells = 0;
    for (const QItemSelectionRange& r : sel)
        cells += qsizetype(r.width()) * r.height();
    return cells > 1 && d->view->selectionModel()->selectedRows().isEmpty();
}

void DataGrid::setAllowAddNew(bool allow)
{
    d->allowAddNew = allow;
    d->proxy->setAddNewLine(allow);
}

bool DataGrid::allowAddNew() const { return d->allowAddNew; }

void DataGrid::setAppearance(int appearance)
{
    d->appearance = std::clamp(appearance, int(AppearanceFlat), int(AppearanceThemed));
    switch (d->appearance) {
    case AppearanceFlat:
        d->view->setFrameStyle(QFrame::NoFrame);
        break;
    case Appearance3D:
    case Appearance3DTrack:
        d->view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    default:
        d->view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        break;
    }
}

int DataGrid::appearance() const { return d->appearance; }

void DataGrid::setAllowUpdate(bool allow)
{
    d->allowUpdate = allow;
    d->proxy->setUpdatable(allow);
}

bool DataGrid::allowUpdate() const { return d->allowUpdate; }
void DataGrid::setAllowDelete(bool allow) { d->allowDelete = allow; }
bool DataGrid::allowDelete() const { return d->allowDelete; }

void DataGrid::setFilterBar(bool show)
{
    d->header->setFilterVisible(show);
    if (show)
        for (int i = 0; i < columnCount(); ++i)
            d->header->setFilterText(i, column(i)->filterText());
}

bool DataGrid::filterBar() const { return d->header->isFilterVisible(); }

void DataGrid::clearFilterTexts()
{
    for (int i = 0; i < columnCount(); ++i) {
        column(i)->m_filterText.clear();
        d->header->setFilterText(i, QString());
    }
}

void DataGrid::setColumnFooters(bool show)
{
    d->footers = show;
    d->footerHost->setVisible(show);
    updateFooterGeometry();
}

bool DataGrid::columnFooters() const { return d->footers; }

void DataGrid::updateFooterGeometry()
{
    if (!d->footers)
        return;
    const QRect vp = d->view->viewport()->geometry();
    d->footer->setGeometry(vp.x(), 0, vp.width(), d->footerHost->height());
    d->footer->sync();
}

void DataGrid::setRecordViewValueWidth(int twips) { d->recordValueWidth = twips; }

void DataGrid::setRecordView(bool on)
{
    if (on == d->recordView)
        return;
    d->recordView = on;
    if (on) {
        rebuildRecordView();
        d->mapper->setCurrentIndex(currentRow() < 0 ? 0 : currentRow());
        d->stack->setCurrentWidget(d->recordPage);
        setFocusProxy(d->recordPage);
    } else {
        d->mapper->submit();
        d->stack->setCurrentIndex(0);
        setFocusProxy(d->view);
    }
}

bool DataGrid::isRecordView() const { return d->recordView; }

void DataGrid::rebuildRecordView()
{
    d->mapper->clearMapping();
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    layout->setLabelAlignment(Qt::AlignRight);
    for (int i = 0; i < columnCount(); ++i) {
        DataGridColumn* c = column(i);
        if (!c->isVisible())
            continue;
        QWidget* editor = nullptr;
        if (!c->valueItems().isEmpty()) {
            auto* combo = new QComboBox(form);
            for (const auto& item : c->valueItems())
                combo->addItem(item.display.isEmpty() ? item.value.toString() : item.display, item.value);
            editor = combo;
        } else {
            auto* edit = new MaskedLineEdit(form);
            edit->setAlignment(Qt::AlignLeft);
            if (!c->editMask().isEmpty()) {
                edit->setMask(c->editMask());
                edit->setPromptInclude(false);
            }
            edit->setReadOnly(c->isLocked());
            if (c->maxLength() > 0 && c->editMask().isEmpty())
                edit->setMaxLength(c->maxLength());
            editor = edit;
        }
        editor->setObjectName(QStringLiteral("record_") + (c->name().isEmpty() ? QString::number(i) : c->name()));
        editor->setFixedWidth(twipsToPixelsX(d->recordValueWidth));
        layout->addRow(c->caption(), editor);
        d->mapper->addMapping(editor, i);
    }
    d->recordPage->setWidget(form);
}

bool DataGrid::isEditing() const { return d->view->isEditing() || (d->fixed && d->fixed->isEditing()); }

bool DataGrid::isRowChanged() const { return d->rowChanged; }

void DataGrid::editCurrentCell()
{
    if (d->view->currentIndex().isValid())
        d->view->edit(d->view->currentIndex());
}

void DataGrid::cancelEdit()
{
    // Asked while a value is being handed over (a handler queued it and the
    // refusal's message let it run): the editor the hand-over works on is
    // closed once the hand-over is done with it.
    for (GridView* v : {d->view, d->fixed})
        if (v && v->isCommitting()) {
            d->cancelPending = true;
            return;
        }
    if (d->view->isEditing())
        d->view->closeEditorWithoutCommit(d->delegate->lastEditor());
    if (d->fixed && d->fixed->isEditing())
        d->fixed->closeEditorWithoutCommit(d->fixedDelegate->lastEditor());
    if (d->rowChanged)
        d->proxy->revert();
}

void DataGrid::cancelCellEdit()
{
    // A value being handed over is the cell's already: nothing left to undo.
    for (GridView* v : {d->view, d->fixed})
        if (v && v->isCommitting())
            return;
    if (d->view->isEditing())
        d->view->closeEditorKeepingRow(d->delegate->lastEditor());
    if (d->fixed && d->fixed->isEditing())
        d->fixed->closeEditorKeepingRow(d->fixedDelegate->lastEditor());
}

void DataGrid::cancelAfterCommit()
{
    if (!d->cancelPending)
        return;
    d->cancelPending = false;
    cancelEdit();
}

void DataGrid::forgetRowChange() { d->rowChanged = false; }
bool DataGrid::rowWriteUnderway() const { return !d->ownSubmit && (d->writingRow >= 0 || d->returning); }

bool DataGrid::commitRow()
{
    if (!d->rowChanged)
        return true;
    // A save of this connection whose answer was lost is settled before the
    // window checks the row against the database: written, the row is put
    // back as written and the user told so; not known yet, nothing is
    // written and the row waits.
    if (const ado::Recordset* rs = gridsource::recordsetOf(model())) {
        ado::Connection* c = rs->activeConnection();
        if (c && !c->inTransaction() && !c->settleUnknownCommit()) {
            const QString text = c->lastErrorText();
            if (c->alreadySaved()) {
                c->clearErrors();
                d->rowChanged = false;
                emit afterUpdate();
                showMessage(text, MsgInformation);
                return true;
            }
            showMessage(text, MsgExclamation);
            return false;
        }
    }
    bool cancel = false;
    emit beforeUpdate(&cancel);
    if (cancel) {
        if (!d->keepRefused)
            cancelEdit();
        return false;
    }
    d->rowChanged = false;
    d->ownSubmit = true;
    const bool ok = d->proxy->submit();
    d->ownSubmit = false;
    const ado::Recordset* rs = gridsource::recordsetOf(model());
    ado::Connection* c = rs ? rs->activeConnection() : nullptr;
    if (ok) {
        emit afterUpdate();
        // The row had been saved by a write whose answer was lost: the
        // user is told, as a form tells it of a document.
        if (c && c->alreadySaved()) {
            const QString text = c->lastErrorText();
            c->clearErrors();
            showMessage(text, MsgInformation);
        }
    } else {
        // A write whose outcome is not known leaves its row changed, a new
        // row or not: closing the lines or leaving the row asks the server
        // first, and the row never passes for written while it may not be.
        if (c && c->outcomeUnknown())
            d->rowChanged = true;
        reportWriteFailure();
    }
    return ok;
}

bool DataGrid::commitPendingEdit()
{
    // A refused value on its way back to its cell is not handed over again.
    for (GridView* v : {d->view, d->fixed})
        if (v && v->refusedOnItsWayBack())
            return false;
    for (GridView* v : {d->view, d->fixed})
        if (v && v->isEditing() && !v->handOverEditor())
            return false;
    // The first value of a new line posts the line's completion (its
    // number, its item's name and price): it belongs to what is written.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!d->rowChanged && !rowBeingAdded())
        return true;
    d->rowChanged = true;
    if (commitRow())
        return true;
    if (d->recordView)
        d->recordPage->setFocus();
    else
        d->view->setFocus(Qt::OtherFocusReason);
    return false;
}

bool DataGrid::hasPendingLine() const { return isEditing() || d->rowChanged || rowBeingAdded(); }

void DataGrid::conversionRefused()
{
    noteRefusedValue();
    d->valueUnfit = true;
    bool show = true;
    emit error(ErrUnfitValue, &show, QString());
    if (show)
        showMessage(QStringLiteral("Neispravna vrednost za ovu kolonu"), MsgExclamation);
}

void DataGrid::noteRefusedValue() { d->valueRefused = true; }

bool DataGrid::takeRefusedValue()
{
    const bool refused = d->valueRefused;
    // Text that does not fit its column costs only that cell, in every
    // grid: it stays in its editor until it is mended or undone, and no
    // move of the cursor writes the row with the cell's old value.
    d->keepRefusedCell = refused && (d->keepRefused || d->valueUnfit);
    d->valueRefused = false;
    d->valueUnfit = false;
    return refused;
}

int DataGrid::editingRow() const
{
    for (GridView* v : {d->view, d->fixed})
        if (v && v->isEditing() && v->editingIndex().isValid())
            return v->editingIndex().row();
    return -1;
}

bool DataGrid::rowBeingAdded() const
{
    const ado::Recordset* rs = gridsource::recordsetOf(model());
    return rs && rs->isOpen() && rs->editMode() == ado::EditMode::Add;
}

void DataGrid::setKeepRefusedRow(bool keep) { d->keepRefused = keep; }

void DataGrid::setWritesRowAtClose(bool write) { d->writeAtClose = write; }

bool DataGrid::writesRowAtClose() const { return d->writeAtClose; }
void DataGrid::setEditorFollowsCursor(bool follow) { d->editorFollowsCursor = follow; }
bool DataGrid::editorFollowsCursor() const { return d->editorFollowsCursor; }
bool DataGrid::keepRefusedRow() const { return d->keepRefused; }
bool DataGrid::keepsRefusedCell() const { return d->keepRefusedCell; }

bool DataGrid::deleteCurrentRow()
{
    if (!d->allowDelete || !model())
        return false;
    QList<int> rows = selectedRows();
    if (rows.isEmpty() && currentRow() >= 0 && currentRow() < rowCount())
        rows << currentRow();
    if (rows.isEmpty())
        return false;
    bool cancel = false;
    emit beforeDelete(&cancel);
    if (cancel)
        return false;
    d->rowChanged = false;
    bool ok = true;
    // From the bottom up so the row numbers still hold.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        ok = d->proxy->removeRows(*it, 1) && ok;
    if (!ok)
        reportWriteFailure();
    emit afterDelete();
    return ok;
}

void DataGrid::reportWriteFailure()
{
    QAbstractItemModel* m = model();
    const QString text = gridsource::lastErrorText(m);
    bool show = true;
    emit error(gridsource::lastErrorNumber(m), &show, gridsource::lastErrorState(m));
    if (!show)
        return;
    // A row left without a value its table requires is told in the
    // window's words, by the column's caption, not in the database's.
    if (const QString polje = gridsource::missingRequiredField(m); !polje.isEmpty()) {
        QString naziv = polje;
        for (int c = 0; c < columnCount(); ++c)
            if (column(c)->dataField().compare(polje, Qt::CaseInsensitive) == 0 && !column(c)->caption().isEmpty())
                naziv = column(c)->caption();
        showMessage(QStringLiteral("Red nije upisan: kolona \"%1\" mora imati vrednost.").arg(naziv), MsgExclamation);
        return;
    }
    showMessage(text.isEmpty() ? QStringLiteral("Vrednost nije upisana u tabelu") : text, MsgExclamation);
}

void DataGrid::postMessage(int message)
{
    QMetaObject::invokeMethod(this, [this, message] { emit postEvent(message); }, Qt::QueuedConnection);
}

bool DataGrid::writesRowsAsLeft() const
{
    // Rows held for a later save of the whole (a batch), and lists kept in
    // memory, are the form's to write or drop.
    const ado::Recordset* rs = gridsource::recordsetOf(model());
    return rs && rs->isOpen() && rs->activeConnection() && rs->lockType() != ado::LockType::ReadOnly
           && rs->lockType() != ado::LockType::BatchOptimistic;
}

bool DataGrid::viewEdit(const QModelIndex& index, int trigger, QEvent* event)
{
    if (isEditing() || !index.isValid() || !(d->proxy->flags(index) & Qt::ItemIsEditable))
        return true;
    const auto t = QAbstractItemView::EditTrigger(trigger);
    const bool programmatic = t == QAbstractItemView::AllEditTriggers;
    if (!programmatic && !(d->view->editTriggers() & t))
        return true;
    int key = 0;
    if (t == QAbstractItemView::AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty())
            return true;
        key = text.at(0).unicode();
    }
    bool cancel = false;
    emit beforeColEdit(index.column(), key, &cancel);
    if (!cancel)
        watchFormClose();
    return !cancel;
}

void DataGrid::viewKeyPress(QKeyEvent* event, bool* handled)
{
    bool swallow = false;
    emit keyPressed(event, &swallow);
    if (swallow) {
        *handled = true;
        return;
    }
    // In a list (a grid that edits nothing) the keypad's plus and minus make
    // the font a point larger or smaller; in an editing grid they are typed.
    if ((event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) && (event->modifiers() & Qt::KeypadModifier)
        && !d->allowUpdate && !isEditing()) {
        QFont f = font();
        const int velicina = f.pointSize() + (event->key() == Qt::Key_Plus ? 1 : -1);
        if (velicina > 1) {
            f.setPointSize(velicina);
            setFont(f);
        }
        *handled = true;
        return;
    }
    if (event->key() == Qt::Key_Delete && !isEditing() && event->modifiers() == Qt::NoModifier
        && d->allowDelete) {
        deleteCurrentRow();
        *handled = true;
    }
}

void DataGrid::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        d->view->verticalHeader()->setDefaultSectionSize(d->view->fontMetrics().height() + 6);
        // The captions measured again in the new font.
        columnChanged(nullptr, false, false);
    }
}

} // namespace vrk

// ---- column groups ---------------------------------------------------------------------------------

namespace vrk {

void DataGrid::setColumnGroups(const QList<ColumnGroup>& groups, bool fixedFirst)
{
    d->groups = groups;
    d->fixedFirstGroup = fixedFirst;
    d->groupBand->setVisible(!groups.isEmpty());
    if (!d->groupBand->property("hooked").toBool()) {
        d->groupBand->setProperty("hooked", true);
        d->groupViewport = d->view->viewport();
        d->view->viewport()->installEventFilter(this);
        connect(d->view->horizontalScrollBar(), &QScrollBar::valueChanged, d->groupBand, qOverload<>(&QWidget::update));
        connect(d->header, &QHeaderView::sectionResized, d->groupBand, qOverload<>(&QWidget::update));
    }
    columnChanged(nullptr, false, false);
    const int fixedCount = fixedFirst && !groups.isEmpty() && !groups[0].collapsed() ? groups[0].lastColumn + 1 : 0;
    setSplitColumn(fixedCount);
    d->groupBand->update();
}

QList<DataGrid::ColumnGroup> DataGrid::columnGroups() const { return d->groups; }

int DataGrid::groupOfColumn(int column) const
{
    for (int g = 0; g < d->groups.size(); ++g)
        if (column >= d->groups[g].firstColumn && column <= d->groups[g].lastColumn)
            return g;
    return -1;
}

bool DataGrid::hiddenByGroup(int column) const
{
    const int g = groupOfColumn(column);
    return g >= 0 && d->groups[g].collapsed();
}

int DataGrid::groupWidth(int group) const
{
    if (group < 0 || group >= d->groups.size() || d->groups[group].collapsed())
        return 0;
    int w = 0;
    for (int c = d->groups[group].firstColumn; c <= d->groups[group].lastColumn && c < columnCount(); ++c)
        if (!d->view->isColumnHidden(c))
            w += d->view->columnWidth(c);
    return w;
}

void DataGrid::layoutGroups()
{
    if (d->groups.isEmpty() || d->layingGroups)
        return;
    d->layingGroups = true;
    d->applyingWidths = true;
    // Each column at its own width first; then the weighted groups share what is left.
    int counted = 0, weights = 0;
    for (int g = 0; g < d->groups.size(); ++g) {
        const ColumnGroup& grp = d->groups[g];
        for (int c = grp.firstColumn; c <= grp.lastColumn && c < columnCount(); ++c)
            if (!d->view->isColumnHidden(c))
                d->view->setColumnWidth(c, shownWidth(c));
        if (grp.collapsed())
            continue;
        if (grp.columns > 0)
            counted += groupWidth(g);
        else
            weights += grp.weight;
    }
    const int left = d->view->viewport()->width() - counted;
    if (weights > 0 && left > 0)
        for (int g = 0; g < d->groups.size(); ++g) {
            const ColumnGroup& grp = d->groups[g];
            if (grp.collapsed() || grp.columns > 0)
                continue;
            int last = -1;
            for (int c = grp.firstColumn; c <= grp.lastColumn && c < columnCount(); ++c)
                if (!d->view->isColumnHidden(c))
                    last = c;
            if (last < 0)
                continue;
            const int share = int(qint64(left) * grp.weight / weights);
            const int others = groupWidth(g) - d->view->columnWidth(last);
            d->view->setColumnWidth(last, std::max(d->view->columnWidth(last), share - others));
        }
    d->applyingWidths = false;
    d->layingGroups = false;
    d->groupBand->update();
}

void DataGrid::holdRefusedCell(QWidget* editor)
{
    d->refusedEditor = editor;
    watchFormClose();
}

void DataGrid::watchFormClose()
{
    // The form the grid is typed in: its work-area window's widget, else
    // its own window.
    QWidget* form = this;
    while (form->parentWidget() && !form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    if (form == d->closeWatched)
        return;
    if (d->closeWatched)
        d->closeWatched->removeEventFilter(this);
    d->closeWatched = form;
    form->installEventFilter(this);
}

void DataGrid::forgetRefusedCell() { d->refusedEditor = nullptr; }

bool DataGrid::holdsRefusedCell() const
{
    if (!d->refusedEditor || !isEditing())
        return false;
    return d->delegate->lastEditor() == d->refusedEditor
           || (d->fixedDelegate && d->fixedDelegate->lastEditor() == d->refusedEditor);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == d->groupViewport)
        layoutGroups();
    // A window never closes over a value refused in one of its cells,
    // whatever its own rule for a line being typed: the value is handed
    // over again, and refused again it keeps the window, with the form's
    // or the grid's word and the keyboard in the cell, until it is mended
    // or undone (Esc).  Taken now, the window's own rule goes on.
    if (event->type() == QEvent::Close && watched == d->closeWatched && holdsRefusedCell()) {
        bool taken = true;
        for (GridView* v : {d->view, d->fixed})
            if (v && (v->refusedOnItsWayBack() || (v->isEditing() && !v->handOverEditor())))
                taken = false;
        if (!taken) {
            event->ignore();
            return true;
        }
    }
    // A grid over a table writes each row as the user leaves it; closing
    // its window leaves the row being typed too, so it is written, through
    // the form's checks, before the window goes.  A row refused keeps the
    // window open with the words of the form, the grid or the database;
    // the refusal told, nothing typed goes without a word.
    if (event->type() == QEvent::Close && watched == d->closeWatched && d->writeAtClose && writesRowsAsLeft()
        && (isEditing() || d->rowChanged) && !commitPendingEdit()) {
        event->ignore();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vrk
