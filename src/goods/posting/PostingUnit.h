#pragma once
// One posting's unit of work on the engine's connection: a transaction of
// its own, or a savepoint inside the caller's, so that a failure undoes
// only the posting and the caller's transaction goes on.  Rolled back on
// destruction unless committed.
#include "db/Savepoint.h"
#include "platform/ado/Connection.h"

#include <memory>

namespace vrk::goods {

class PostingUnit
{
public:
    explicit PostingUnit(ado::Connection& c) : m_c(c)
    {
        const ado::BeginResult b = c.beginTrans();
        if (b == ado::BeginResult::Failed)
            return;
        m_own = b == ado::BeginResult::Started;
        if (!m_own) {
            m_sp = std::make_unique<db::Savepoint>(c);
            if (!m_sp->isActive())
                return;
        }
        m_active = true;
    }
    ~PostingUnit() { rollback(); }
    PostingUnit(const PostingUnit&) = delete;
    PostingUnit& operator=(const PostingUnit&) = delete;

    bool isActive() const { return m_active; }
    bool ownsTransaction() const { return m_own; }
    bool commit()
    {
        if (!m_active)
            return false;
        const bool ok = m_own ? m_c.commitTrans() : m_sp->release();
        if (!ok) {
            rollback();
            return false;
        }
        m_active = false;
        return true;
    }
    void rollback()
    {
        if (!m_active)
            return;
        m_active = false;
        if (m_own)
            m_c.rollbackTrans();
        else
            m_sp->rollback();
    }

private:
    ado::Connection& m_c;
    std::unique_ptr<db::Savepoint> m_sp;
    bool m_own = false;
    bool m_active = false;
};

} // namespace vrk::goods
