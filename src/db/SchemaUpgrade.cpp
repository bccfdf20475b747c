#include "db/SchemaUpgrade.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

void SchemaUpgrade::add(const QString& name, std::function<bool(ado::Connection&, QString&)> run)
{
    m_steps << UpgradeStep{name, std::move(run)};
}

bool SchemaUpgrade::run()
{
    m_failedStep.clear();
    m_failure.clear();
    for (const UpgradeStep& step : std::as_const(m_steps)) {
        QString why;
        bool ok = false;
        {
            ado::Transaction tr(m_con);
            if (!tr.isActive()) {
                why = m_con.lastErrorText();
            } else {
                m_con.clearErrors();
                ok = step.run(m_con, why);
                if (ok && !tr.commit()) {
                    ok = false;
                    why = m_con.lastErrorText();
                }
                if (!ok && why.isEmpty())
                    why = m_con.lastErrorText();
            }
        }
        if (!ok) {
            m_failedStep = step.name;
            m_failure = why;
            return false;
        }
    }
    return true;
}

namespace {
QList<std::pair<QString, WorkingUpgradeFactory>>& registry()
{
    static QList<std::pair<QString, WorkingUpgradeFactory>> list;
    return list;
}
} // namespace

void registerWorkingUpgrade(const QString& key, WorkingUpgradeFactory factory)
{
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
