#pragma once
// The frame every schema upgrade of a working database runs in: the steps
// run in their order, each in its own transaction.  A step that fails is
// rolled back, reported by its own rule, and the run goes on with the next
// one, so one broken check never keeps the others from a database.  The
// caller writes the database's version stamp only when run() answers true,
// so a failed upgrade is tried again at the next opening.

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
    // in the connection's errors) rolls the step back.  A step that finds
    // its change already in place answers true.
    std::function<bool(ado::Connection& con, QString& why)> run;
    // How a failure is made known, called after the rollback.  Empty: a log
    // line and a message box under the step's name.
    std::function<void(const QString& why)> report;
    // A step of the same run this one builds on: when that one did not
    // succeed, this one is skipped.
    QString base;
    // A failure is reported but does not keep the run from counting as done.
    bool optional = false;
    // The step begins and ends its transaction itself: it asks the user
    // first, and no lock may be held while the question waits for an answer.
    bool ownTransaction = false;
};

enum class StepOutcome { Done, Failed, Skipped };

struct StepRecord
{
    QString name;
    StepOutcome outcome = StepOutcome::Done;
    QString why;
};

class SchemaUpgrade
{
public:
    explicit SchemaUpgrade(ado::Connection& con) : m_con(con) {}

    void add(const QString& name, std::function<bool(ado::Connection&, QString&)> run);
    void add(const UpgradeStep& step) { m_steps << step; }
    const QList<UpgradeStep>& steps() const { return m_steps; }

    // True when every step that counts succeeded.
    bool run();
    // What each step of the last run came to, in the order they ran.
    const QList<StepRecord>& log() const { return m_log; }
    // After a failed run: the first step that failed and why.
    QString failedStep() const { return m_failedStep; }
    QString failure() const { return m_failure; }

private:
    ado::Connection& m_con;
    QList<UpgradeStep> m_steps;
    QList<StepRecord> m_log;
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
