#pragma once
// Asset documents made instead of typed: acquisition documents (kind 1)
// with their lines from the register's assets bought in the working year,
// one per purchase (date, partner, supplier, invoice, place, location), and
// hand-over receipts (kind 7, headers only) from the warehouse's goods
// exits of type 221.  What a run recognises as made before is skipped.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

struct IshodPrepisa
{
    int dokumenata = 0;      // headers written
    int poslednjiBroj = 0;   // Broj of the last one (0 for none)
};

// One transaction under the numbering lock: a failure writes nothing and
// *why says why.
bool PrepisIzKnjige(ado::Connection& con, const QString& godina, IshodPrepisa* ishod = nullptr, QString* why = nullptr);
bool PrepisReversa(ado::Connection& con, const QDate& odDatuma, const QString& objekat, IshodPrepisa* ishod = nullptr,
                   QString* why = nullptr);

} // namespace vrk::assets
