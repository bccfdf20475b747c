// Order headers after an un-posting took lines out of them: the totals and
// line count come from the lines left, through the ledger object's own
// closing, and a header left without lines goes, so that no later posting
// carries an empty order into the ledger.
#include "ledger/posting/Kontir.h"

#include "ledger/Finansijsko.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

bool Kontir::ZakljuciNaloge(ado::Connection& c, const QString& tabela, const QStringList& nalozi)
{
    if (nalozi.isEmpty())
        return true;
    QString tabela0;
    for (const char* ime : {"tPromet", "Promet", "Nalog"})
        if (tabela.compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
            tabela0 = QLatin1String(ime);
    if (tabela0.isEmpty())
        return false;
    if (!m_finansijsko) {
        m_finansijsko = Finansijsko::napravi(nullptr, &c);
        if (!m_finansijsko)
            return false;
    }
    m_finansijsko->Tabela0 = tabela0;
    for (const QString& nalog : nalozi) {
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = ?").arg(tabela0), {nalog});
        if (!n.isValid())
            return false;
        if (n.toLongLong() == 0) {
            if (!c.execute(QStringLiteral("DELETE FROM %1Br WHERE Nalog = ?").arg(tabela0), {nalog}))
                return false;
            continue;
        }
        // Zakljuci answers whether the order balances; only a failed write
        // leaves an error on the connection.
        c.clearErrors();
        m_finansijsko->setBrojNaloga(nalog);
        m_finansijsko->Zakljuci(&c);
        if (!c.errors().isEmpty())
            return false;
    }
    return true;
}

} // namespace vrk::ledger
