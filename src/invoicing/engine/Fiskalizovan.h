#pragma once
// When an invoice head counts as fiscalised: the fiscalisation program has
// written its Jikr, and Jikr holds text other than blanks.  An empty or
// blank code is no registration, so such a head may still be changed or
// deleted.  The SQL condition says the same for the statements that select
// heads by it; both trim blanks only, so the screen and a query never
// disagree on a head.  Header only: the fiscalisation stand-in tests its
// heads by the same rule without linking the invoice engine.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::invoicing {

inline bool jeFiskalizovan(const QVariant& jikr)
{
    if (jikr.isNull() || !jikr.isValid())
        return false;
    const QString t = jikr.toString();
    for (QChar ch : t)
        if (ch != u' ')
            return true;
    return false;
}

// The condition on the head's column `kolona` (a name of ours, never one
// from outside): true for a fiscalised head.
inline QString uslovFiskalizovan(const QString& kolona = QStringLiteral("Jikr"))
{
    return QStringLiteral("COALESCE(TRIM(%1), '') <> ''").arg(kolona);
}

// Its negation, for the heads that may still be fiscalised or changed.
inline QString uslovNijeFiskalizovan(const QString& kolona = QStringLiteral("Jikr"))
{
    return QStringLiteral("COALESCE(TRIM(%1), '') = ''").arg(kolona);
}

} // namespace vrk::invoicing
