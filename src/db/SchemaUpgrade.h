#pragma once
// The frame every schema upgrade of a working database runs in: the steps
// run in their order, each in its own transaction, and the first one that
// fails is rolled back and ends the run.  The caller writes the database's
// version stamp only when run() answers true, so a failed upgrade is tried
// again at the next opening.

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

struct UpgradeStep
{
    QString name;  // source tag of the error report
    // The step's work on the connection; false (with the reason in `why` or
    // in the connection's errors) rolls the step back and ends the run.  A
    // step that finds its change already in place answers true.
    std::function<bool(ado::Connection& con, QString& why)> run;
};

class SchemaUpgrade
{
public:
    explicit SchemaUpgrade(ado::Connection& con) : m_con(con) {}

    void add(const QString& name, std::function<bool(ado::Connection&, QString&)> run);
    void add(const UpgradeStep& step) { m_steps << step; }
    const QList<UpgradeStep>& steps() const { return m_steps; }

    // True when every step succeeded.
    bool run();
    // After a failed run: the step that failed and why.
    QString failedStep() const { return m_failedStep; }
    QString failure() const { return m_failure; }

private:
    ado::Connection& m_con;
    QList<UpgradeStep> m_steps;
    QString m_failedStep;
    QString m_failure;
};

// Steps that the domain libraries add to every upgrade of a working database
// (they run after the database helpers' own).  Each gets the working year.
using WorkingUpgradeFactory = std::function<QList<UpgradeStep>(const QString& godina)>;
void registerWorkingUpgrade(const QString& key, WorkingUpgradeFactory factory);
void unregisterWorkingUpgrade(const QString& key);
QList<UpgradeStep> registeredWorkingUpgrades(const QString& godina);

} // namespace vrk::db
