/*
 * Collects rows and sends them as one multi-row INSERT with bound values whenever the set number
 * is reached. A last, partly filled batch goes out when the caller runs isprazni after the final
 * dodaj.
 */
#include "ledger/balance/ZapisRedovaBilansa.h"

#include "platform/ado/Connection.h"

namespace vrk::ledger {

ZapisRedovaBilansa::ZapisRedovaBilansa(ado::Connection& con, const QString& tabela, const QStringList& kolone,
                                       int redovaPoNaredbi)
    : m_con(con),
      m_pocetak(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabela, kolone.join(QStringLiteral(", ")))),
      m_kolona(int(kolone.size())),
      m_redovaPoNaredbi(redovaPoNaredbi)
{
    QStringList znaci;
    for (int i = 0; i < m_kolona; ++i)
        znaci << QStringLiteral("?");
    m_red = u'(' + znaci.join(QStringLiteral(", ")) + u')';
}

// The row must hold one value per column, in column order, since values meet their placeholders by
// position.
bool ZapisRedovaBilansa::dodaj(const QVariantList& red, QString* greska)
{
    m_vrednosti << red;
    return ++m_redova < m_redovaPoNaredbi || isprazni(greska);
}

bool ZapisRedovaBilansa::isprazni(QString* greska)
{
    if (m_redova == 0)
        return true;
    QStringList redovi;
    for (int i = 0; i < m_redova; ++i)
        redovi << m_red;
    const bool ok = m_con.execute(m_pocetak + redovi.join(QStringLiteral(", ")), m_vrednosti);
    // The batch is dropped even when refused, so a later call doesn't send it again.
    m_redova = 0;
    m_vrednosti.clear();
    if (!ok)
        *greska = m_con.lastErrorText();
    return ok;
}

} // namespace vrk::ledger
