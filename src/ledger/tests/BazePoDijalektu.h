#pragma once
// One fixture per dialect for a whole test class: made at its first test
// and set up once, pointed at again by each test (the run state follows
// it), released in cleanupTestCase.  The tests of such a class leave the
// rows they rely on as they found them.

#include "master/tests/MasterFixture.h"

#include <functional>
#include <map>

namespace vrk::test {

template <class F>
class BazePoDijalektu
{
public:
    explicit BazePoDijalektu(std::function<bool(F&)> priprema) : m_priprema(std::move(priprema)) {}

    // nullptr when the dialect is not available here or the set-up failed.
    F* za(int dialect)
    {
        auto it = m_baze.find(dialect);
        if (it == m_baze.end()) {
            auto f = std::make_unique<F>();
            if (!f->open(dialect) || !m_priprema(*f))
                f.reset();
            it = m_baze.emplace(dialect, std::move(f)).first;
        }
        if (F* f = it->second.get()) {
            db::runState().conBaza = &f->database->connection();
            db::runState().KonekcijaBaze = f->database->spec();
            db::runState().TipBaze = dialect;
            return f;
        }
        return nullptr;
    }
    void oslobodi() { m_baze.clear(); }

private:
    std::function<bool(F&)> m_priprema;
    std::map<int, std::unique_ptr<F>> m_baze;
};

} // namespace vrk::test
