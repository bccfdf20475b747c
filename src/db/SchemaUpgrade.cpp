/*
 * Runs the added steps one after another, logs an outcome for each and reports failures, going on
 * to the next step either way. A step's base is looked up in that same log, so a base has to be
 * added before the steps that build on it. The registry keeps factories under keys and turns them
 * into steps for a given year.
 */
#include "db/SchemaUpgrade.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

void SchemaUpgrade::add(const QString& name, std::function<bool(ado::Connection&, QString&)> run)
{
    m_steps << UpgradeStep{name, std::move(run)};
}

bool SchemaUpgrade::run()
{
    m_log.clear();
    m_failedStep.clear();
    m_failure.clear();
    bool all = true;
    // Skipped is not Done: if A fails, B built on A is skipped, and so is C built on B.
    auto succeeded = [&](const QString& name) {
        for (const StepRecord& r : std::as_const(m_log))
            if (r.name.compare(name, Qt::CaseInsensitive) == 0)
                return r.outcome == StepOutcome::Done;
        return true;  // not in this run: nothing to build on, nothing missing
    };
    for (const UpgradeStep& step : std::as_const(m_steps)) {
        if (!step.base.isEmpty() && !succeeded(step.base)) {
            m_log << StepRecord{step.name, StepOutcome::Skipped, step.base};
            if (!step.optional)
                all = false;
            continue;
        }
        QString why;
        bool ok = false;
        if (step.ownTransaction) {
            m_con.clearErrors();
            ok = step.run(m_con, why);
            if (!ok && why.isEmpty())
                why = m_con.lastErrorText();
        } else {
            ado::Transaction tr(m_con);
            if (!tr.isActive()) {
                why = m_con.lastErrorText();
            } else {
                // Old errors go first, so that lastErrorText() below speaks of this step.
                m_con.clearErrors();
                ok = step.run(m_con, why);
                // A commit that fails turns a finished step into a failed one.
                if (ok && !tr.commit()) {
                    ok = false;
                    why = m_con.lastErrorText();
                }
                if (!ok && why.isEmpty())
                    why = m_con.lastErrorText();
            }
        }
        if (ok) {
            m_log << StepRecord{step.name, StepOutcome::Done, QString()};
            continue;
        }
        if (why.isEmpty())
            why = QStringLiteral("Nepoznata greška baze podataka.");
        m_log << StepRecord{step.name, StepOutcome::Failed, why};
        // The first failure is kept, and an optional step counts here too: failedStep() can be
        // filled while run() answers true.
        if (m_failedStep.isEmpty()) {
            m_failedStep = step.name;
            m_failure = why;
        }
        if (!step.optional)
            all = false;
        // Reported after the rollback, so a message the user reads holds no lock.
        if (step.report)
            step.report(why);
        else
            MojModul::PrijaviGresku(step.name, 0, QStringLiteral("Promena strukture baze podataka nije završena: ") + why,
                                    true, true, &m_con);
    }
    return all;
}

namespace {
QList<std::pair<QString, WorkingUpgradeFactory>>& registry()
{
    // Built on first use, so a registration made during static initialisation elsewhere finds it
    // ready.
    static QList<std::pair<QString, WorkingUpgradeFactory>> list;
    return list;
}
} // namespace

void registerWorkingUpgrade(const QString& key, WorkingUpgradeFactory factory)
{
    // A key holds one factory: registering it again replaces the old one and moves it to the end
    // of the order.
    unregisterWorkingUpgrade(key);
    registry().append({key, std::move(factory)});
}

void unregisterWorkingUpgrade(const QString& key)
{
    registry().removeIf([&](const auto& e) { return e.first == key; });
}

QList<UpgradeStep> registeredWorkingUpgrades(const QString& godina)
{
    QList<UpgradeStep> steps;
    for (const auto& e : std::as_const(registry()))
        steps << e.second(godina);
    return steps;
}

} // namespace vrk::db
