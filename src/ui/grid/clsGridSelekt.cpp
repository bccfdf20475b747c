// The grid tool's selection of rows by location, date, document and posting state.
#include "ui/grid/clsGrid.h"
#include "db/ErrorReport.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/frmGridSelekt.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

// True means a filter was set or the selection was carried out, even if no row matched; false
// means cancelled, no usable criterion, or a refused condition.
bool clsGrid::MultiSelekt()
{
    if (!m_grid || !m_rs)
        return false;
    QString od, doDat, objekat, dokument;
    bool knj = false, selekt = false, filter = false;
    {
        // The buttons just hide the dialog, so its fields and flags are copied out after exec()
        // and before the block destroys it.
        frmGridSelekt dlg(m_grid->window());
        dlg.exec();
        od = dlg.Text1[0]->text().trimmed();
        doDat = dlg.Text1[3]->text().trimmed();
        objekat = dlg.Text1[1]->text().trimmed();
        dokument = dlg.Text1[2]->text().trimmed();
        knj = dlg.chkKnj->isChecked();
        selekt = dlg.bSelekt;
        filter = dlg.bFilter;
    }
    if (!selekt && !filter)
        return false;
    const QString w = vrk::grid::uslovSelekcije(od, doDat, objekat, dokument, knj);
    if (w.isEmpty())
        return false;
    auto prijavi = [](const vrk::ado::Recordset& rs) {
        MojModul::PrijaviGresku(QStringLiteral("clsGrid.MultiSelekt"), rs.lastError().number,
                                rs.lastError().description, true, true);
    };
    if (filter) {
        // A condition the recordset refuses leaves its filter as it was.
        if (!m_rs->setFilter(w)) {
            prijavi(*m_rs);
            return false;
        }
        return true;
    }
    // Filtering a clone leaves the form's own recordset unfiltered while the matches are
    // collected.
    auto klon = m_rs->clone();
    if (!klon || !klon->setFilter(w)) {
        if (klon)
            prijavi(*klon);
        return false;
    }
    QList<int> redovi;
    for (klon->moveFirst(); !klon->eof(); klon->moveNext()) {
        // A negative row means the grid has no row for that record, and it is skipped.
        const int red = m_grid->rowOfBookmark(QVariant::fromValue(klon->bookmark()));
        if (red >= 0)
            redovi << red;
    }
    m_grid->selectRows(redovi);
    // The form's recordset is put on the first match, so its current record meets the criteria
    // too.
    if (klon->recordCount() > 0) {
        klon->moveFirst();
        m_rs->setBookmark(klon->bookmark());
    }
    return true;
}
