#pragma once
// The spreadsheet export to an .ods document: the firm's rows, the title,
// the visible columns by position with the format each caption calls for,
// and the rows in grid order.  The document is written to the export folder
// and opened with the desktop's program for it.

#include "ui/export/OdsIzvoz.h"

namespace vrk { class DataGrid; }

// The sheet of a grid as the .ods export makes it; naslov empty takes the
// grid's caption.
vrk::izvoz::OdsList odsListGrida(const vrk::DataGrid* grid, const QString& naslov);

class ooGrid
{
public:
    // Picks the new document's name in the export folder (or in folder when
    // given); ooPostoji tells whether the document can be made there.
    explicit ooGrid(const QString& folder = QString());

    bool ooPostoji() const { return m_postoji; }
    void setOoPostoji(bool postoji) { m_postoji = postoji; }
    // The document's path.
    QString putanja() const { return m_putanja; }
    // Why the last export failed (empty when it did not).
    QString greska() const { return m_greska; }

    // Writes the grid into the document and opens it; false when the
    // document could not be made.
    bool ExportToOo(const vrk::DataGrid* grid, const QString& sNaslov, bool otvori = true);

private:
    bool m_postoji = false;
    QString m_putanja;
    QString m_greska;
};
