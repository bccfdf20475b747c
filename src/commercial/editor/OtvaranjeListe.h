#pragma once
// Why a document window's list did not open, as the order and receiving
// windows tell it.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

enum class NeotvorenaLista { BezGreske, NemaTabela, Greska };

// A plain box "Greska u pristupu podacima kod otvaranja forme" when the
// connection holds no error (BezGreske); on a missing table (42S02, 3078)
// `nemaTabela` tells the user and the connection's errors are cleared
// (NemaTabela); else the error report under `izvor` with `uvod` and the
// database's description (Greska).
NeotvorenaLista prijaviNeotvorenuListu(ado::Connection& con, const QString& izvor, const QString& uvod,
                                       const std::function<void()>& nemaTabela);

} // namespace vrk::commercial
