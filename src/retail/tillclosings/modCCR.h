#pragma once
// The register closings' helpers: a command made anew on a connection, and
// the grouped sums of ZakKasa by store (and register) for a day or a period.

#include "platform/ado/Command.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace modCCR {

// A new command in the variable, on the connection, of the type given, with
// the text when one is given.
void KreirajKomandu(std::unique_ptr<vrk::ado::Command>& komanda, vrk::ado::Connection* konekcija,
                    vrk::ado::CommandType tip, const std::optional<QString>& tekst = std::nullopt);

// The sum query over ZakKasa: per store, and per register with poKasi; the
// day alone, else the interval's given ends, else every day.  Dates enter
// as start-of-day literals of the dialect.
QString SqlSumeZakljucenja(bool poKasi, const std::optional<QDate>& dan = std::nullopt,
                           const std::optional<QDate>& od = std::nullopt, const std::optional<QDate>& doDana = std::nullopt,
                           int dialekt = 0);

// The summed columns in their order.
const QStringList& KoloneSuma();

} // namespace modCCR
