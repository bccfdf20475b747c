/*
 * Hands out document and line numbers inside a transaction that is held open until the caller has
 * written the row. The first request opens it and takes the numbering lock, later requests reuse
 * it, and zavrsi commits. After a refused number or a commit attempt the object is empty again,
 * and the next request starts over.
 */
#include "commercial/offers/UpisBroja.h"

#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::commercial::ponude {

UpisBroja::UpisBroja(ado::Connection& con) : m_con(con) {}

// Defined here because the header only declares ado::Transaction, and unique_ptr needs the full
// type to delete it.
UpisBroja::~UpisBroja() = default;

bool UpisBroja::zakljucaj()
{
    if (m_transakcija)
        return true;
    m_transakcija = std::make_unique<ado::Transaction>(m_con);
    if (m_transakcija->isActive() && db::lockNumbering(m_con))
        return true;
    m_transakcija.reset();
    return false;
}

bool UpisBroja::uzmiBrojZaglavlja(ado::Recordset& rs0, Dokument d)
{
    if (!zakljucaj())
        return false;
    const qint32 broj = MojModul::DajSledeciBroj(m_con, oblik(d).zaglavlja);
    if (broj <= 0) {
        // Dropped after it is ended, so that the next request does not take a finished transaction
        // for a held lock.
        db::endWithoutNumber(*m_transakcija, m_con);
        m_transakcija.reset();
        return false;
    }
    return rs0.setValue(QStringLiteral("Broj"), broj)
           && rs0.setValue(QStringLiteral("Dokument"), oznakaDokumenta(d, broj));
}

qint32 UpisBroja::uzmiRedBroj(Dokument d, qint32 broj)
{
    if (!zakljucaj())
        return 0;
    const qint32 red = MojModul::DajSledeciRedBroj(m_con, oblik(d).stavke, broj);
    if (red <= 0) {
        db::endWithoutNumber(*m_transakcija, m_con);
        m_transakcija.reset();
        return 0;
    }
    return red;
}

bool UpisBroja::zavrsi()
{
    if (!m_transakcija)
        return false;
    // The transaction is released even when the commit fails, so a retry has to take a new number.
    const bool ok = m_transakcija->commit();
    m_transakcija.reset();
    return ok;
}

} // namespace vrk::commercial::ponude
