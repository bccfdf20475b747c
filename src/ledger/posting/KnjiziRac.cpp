// Service invoices are posted by their own member, not built yet: the
// caller is told so and writes nothing.
#include "ledger/posting/Kontir.h"

namespace vrk::ledger {

app::KontirIshod Kontir::KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                                   const QString&, const QDate&, const QString&, const QString&, Money, Money,
                                   const QString&)
{
    return nijeNapravljeno(QStringLiteral("KnjiziRac"));
}

} // namespace vrk::ledger
