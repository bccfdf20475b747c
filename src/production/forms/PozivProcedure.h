#pragma once
// A database-side routine of the work orders run as a stored-procedure
// command on the working connection, its failure reported once under the
// tag given (log and message box) and the connection's errors cleared.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

struct ParametarProcedure
{
    QString ime;
    int tip = 0;  // ado::DataType
    QVariant vrednost;
    int velicina = 0;
};

bool pokreniProceduru(ado::Connection& con, const QString& procedura, const QString& oznaka,
                      const QList<ParametarProcedure>& parametri = {});

// Asks whether order broj goes with everything tied to it and removes it
// through "RNalogBrisi"; false when the user said no or it was refused (told).
bool ObrisiRadniNalog(ado::Connection& con, qint32 broj);

} // namespace vrk::production
