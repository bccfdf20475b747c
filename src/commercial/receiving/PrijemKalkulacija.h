#pragma once
// The retail costing (type 105) of an approved terminal receipt, free of
// widgets: the header and one line per receipt line written by the
// costing writer, the lines computed by the costing engine on the
// receipt's day and their input VAT carried into the header, so that the
// costing posting takes it as it is, and the receipt marked processed (9,
// with the costing's number), all in one transaction on one connection
// under the numbering lock.  A supplier missing, an item the master lacks
// or a location the working database does not know writes nothing.

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial::prijem {

// The costing number after the highest of a location: its first three
// characters and its last four read as a number plus 1, kept to four
// digits (9999 is followed by 0000); nullopt when those four are not
// digits.  No costing yet: the type's prefix and 0001.
std::optional<QString> sledeciDokumentKalk(const QString& najveci, const QString& prefiks);

struct IshodKalkPrijema
{
    bool upisano = false;
    QString dokument;
    qint32 broj = 0;
    // Why nothing was written (empty after success).
    QString greska;
};

class KalkulacijaPrijema
{
public:
    KalkulacijaPrijema(ado::Connection& con, qint32 prijemId);

    // The Dokument of a retail costing already made from this receipt at
    // its location (empty when none); nullopt when it could not be read.
    std::optional<QString> postojeca();

    // Writes the costing.  `obrisiStavke` is asked when lines of the new
    // costing's number are found already there (left by a header deleted
    // without them): true deletes them, false numbers on after them.
    IshodKalkPrijema napravi(qint16 operater, const std::function<bool()>& obrisiStavke = {});

private:
    ado::Connection& m_con;
    qint32 m_prijemId;
};

} // namespace vrk::commercial::prijem
