// The grid tool's copy of selected cells to the clipboard, TAB-delimited
// for pasting into a spreadsheet or a word processor.
#include "ui/grid/clsGrid.h"
#include "core/session/AppState.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QLocale>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <set>

namespace {

// The text the grid shows for a view position, asked of the view model. Whole-row copies use it
// for their cells, and a range copy falls back on it where no recordset value can be reached.
QString tekstCelije(const vrk::DataGrid* grid, int red, int kolona)
{
    const QAbstractItemModel* m = grid->viewModel();
    return m->data(m->index(red, kolona), Qt::DisplayRole).toString();
}

// A recordset value as the copy writes it: currency with two decimals,
// dates of the date types with the short month name, the rest plainly.
QString tekstVrednosti(const QVariant& v, int tip)
{
    // A null gives an empty text, yet the caller still adds its TAB, so the cells after it keep
    // their columns.
    if (!v.isValid() || v.isNull())
        return {};
    QLocale lokal = QLocale::system();
    // Without group separators an amount of 1234.5 becomes "1234,50" where the decimal sign is a
    // comma, not "1.234,50".
    lokal.setNumberOptions(QLocale::OmitGroupSeparator);
    if (tip == int(vrk::ado::DataType::Currency)) {
        const double d = v.canConvert<vrk::Money>() && v.metaType() == QMetaType::fromType<vrk::Money>()
                             ? v.value<vrk::Money>().toDouble()
                             : v.toDouble();
        return lokal.toString(d, 'f', 2);
    }
    // Only these two types get the short month form, for instance "05-Mar-24" with English names.
    // The date is taken out of a QDateTime first, so a time of day is not written.
    if (tip == int(vrk::ado::DataType::Date) || tip == int(vrk::ado::DataType::DBDate)) {
        const QDate d = v.metaType() == QMetaType::fromType<QDateTime>() ? v.toDateTime().date() : v.toDate();
        return lokal.toString(d, QStringLiteral("dd-MMM-yy"));
    }
    // A Money can also arrive from a field not typed Currency; QVariant::toString() would need a
    // registered converter for it, so its own toString() is used.
    if (v.metaType() == QMetaType::fromType<vrk::Money>())
        return v.value<vrk::Money>().toString();
    return v.toString();
}

void uClipboard(const QString& tekst)
{
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    c->setText(tekst);
}

} // namespace

// What a call does depends on the grid's state: it switches range selection on, copies a selected
// range of cells, or copies whole selected rows. Both copies end each cell with a TAB and each row
// with CR LF, so a row of two cells reads a TAB b TAB CR LF.
void clsGrid::CopytoClipp()
{
    if (!m_grid)
        return;
    // The call that turns extended selection on copies nothing, since the user has yet to drag
    // over the cells. A later call finds the mode set and passes on to the copying.
    if (m_grid->multiSelect() != vrk::DataGrid::MultiSelectExtended) {
        m_grid->setMultiSelect(vrk::DataGrid::MultiSelectExtended);
        vrk::showMessage(
            QStringLiteral("Sad je uključen mod za selekciju dela tabele. Kliknite na prvu ćeliju od koje započinjete "
                           "selekciju, držite pritisnut levi taster miša i povucite do željene ćelije. Kad odaberete "
                           "potrebni opseg ponovo pritisnite desni taster miša i ponovo kliknite na opciju Kopiraj "
                           "selektovane ćelije. Kad se podaci iskopiraju otvorite program u kji želite da ih smestite "
                           "i pritisnite Ctrl+V ili Paste. (malo komplikovano ali vrlo korisno!)"),
            vrk::MsgInformation, vrk::app::appState().NaslovAplikacije);
        return;
    }
    const QItemSelection izbor = m_grid->view()->selectionModel()->selection();
    if (m_grid->hasRangeSelection()) {
        // The set gives each row once and in ascending order, however the selection is split:
        // ranges 5-6, 2-3 and 3-4 give 2, 3, 4, 5, 6. Positions from rowCount() on are left out.
        std::set<int> redovi;
        for (const QItemSelectionRange& r : izbor)
            for (int red = r.top(); red <= r.bottom(); ++red)
                if (red < m_grid->rowCount())
                    redovi.insert(red);
        const int prva = m_grid->selStartColumn();
        const int poslednja = m_grid->selEndColumn();
        // The recordset is read through a clone: its position stays.
        std::unique_ptr<vrk::ado::Recordset> klon = m_rs && m_rs->isOpen() ? m_rs->clone() : nullptr;
        QString tekst;
        for (int red : redovi) {
            // The grid row's bookmark places the clone on the same record. With no clone, or when
            // the bookmark is not accepted, the row is written from its displayed texts instead.
            const bool naRedu = klon && klon->setBookmark(m_grid->bookmark(red).toLongLong());
            for (int c = prva; c <= poslednja; ++c) {
                // A hidden column adds no TAB either, so its neighbours close up: columns 2 to 4
                // with 3 hidden give two cells.
                const vrk::DataGridColumn* kol = m_grid->column(c);
                if (!kol || !kol->isVisible())
                    continue;
                // An invalid Field stands for "no recordset value here": an unbound column or a
                // row the clone could not reach.
                const vrk::ado::Field f = naRedu && !kol->dataField().isEmpty() ? klon->field(kol->dataField())
                                                                                : vrk::ado::Field();
                tekst += (f.isValid() ? tekstVrednosti(klon->value(f.index()), f.type()) : tekstCelije(m_grid, red, c))
                         + QLatin1Char('\t');
            }
            tekst += QStringLiteral("\r\n");
        }
        uClipboard(tekst);
        // Hidden columns inside the range count in its width.
        vrk::showMessage(QStringLiteral("Selektovani Opseg %1 x %2 ćelija je kopiran u Clipboard u TAB delimited "
                                        "formatu, Otvorite Excel ili Word i pritisnite Ctrl+V ili Paste")
                             .arg(std::abs(poslednja - prva) + 1)
                             .arg(redovi.size()),
                         vrk::MsgOkOnly, vrk::app::appState().NaslovAplikacije);
        return;
    }
    const QList<int> redovi = m_grid->selectedRows();
    // Leaving here keeps whatever the clipboard already held, because uClipboard() is not reached.
    if (izbor.isEmpty() || redovi.isEmpty()) {
        vrk::showMessage(QStringLiteral("Niste ništa selektovali "), vrk::MsgInformation,
                         vrk::app::appState().NaslovAplikacije);
        return;
    }
    // Override cursors are stacked, so this needs its restoreOverrideCursor() below; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString tekst;
    for (int red : redovi) {
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (m_grid->column(c)->isVisible())
                tekst += tekstCelije(m_grid, red, c) + QLatin1Char('\t');
        tekst += QStringLiteral("\r\n");
    }
    uClipboard(tekst);
    QApplication::restoreOverrideCursor();
    vrk::showMessage(QStringLiteral("Selektovani Opseg od %1 redova je kopiran u Clipboard u TAB delimited formatu, "
                                    "Otvorite Excel ili Word i pritisnite Ctrl+V ili Paste da ubacite ove podatke")
                         .arg(redovi.size()),
                     vrk::MsgOkOnly, vrk::app::appState().NaslovAplikacije);
}
