#pragma once
// The journal-order transfer package: a zip archive of three rowset files
// side by side, "PrometBr.xml" (headers), "Promet.xml" (lines) and
// "KontniPlan.xml" (the sender's whole chart), whatever table pair the
// orders came from.
//
// A received package is untrusted: it is unpacked into a fresh private
// folder, only the three names at its root are read (without regard to
// case; two names that differ only in case are refused), and every value
// must fit its declared type before anything is written.

#include "exchange/orders/IzborNaloga.h"
#include "platform/ado/XmlRowset.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange {

inline const QString kFajlZaglavlja = QStringLiteral("PrometBr.xml");
inline const QString kFajlStavki = QStringLiteral("Promet.xml");
inline const QString kFajlKonta = QStringLiteral("KontniPlan.xml");

// Writes the three files of the selected orders of the table pair into the
// folder, replacing older files of those names; their paths, or nothing
// with the reason in *zasto.
std::optional<QStringList> napisiFajlovePaketa(ado::Connection& con, const QString& tabela, const IzborNaloga& izbor,
                                              const QString& folder, QString* zasto);

struct SadrzajPaketa
{
    ado::XmlRowset zaglavlja, stavke, konta;
};

// Why a package was refused: the message, and whether it is the missing
// header file (the package did not arrive) rather than a bad one.
struct OdbijenPaket
{
    QString poruka;
    bool nemaZaglavlja = false;
};

// Reads the package's three files from a folder it was unpacked into.
std::optional<SadrzajPaketa> procitajPaket(const QString& folder, OdbijenPaket* razlog);

// The default archive name: the folder, "Nalozi", month and day, ".zip".
QString podrazumijevaniPaket(const QString& folder, const QDate& dan);

} // namespace vrk::exchange
