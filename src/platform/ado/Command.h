#pragma once
// A command on a connection: SQL text with '?' placeholders bound in order
// from typed parameters, or the name of a stored procedure.  The embedded and
// server databases hold no procedures of ours, so a procedure command runs
// the C++ routine registered under that name (see ProcedureRegistry); over
// ODBC it is passed to the database as a call.

#include "platform/ado/DataType.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <memory>

class QSqlQuery;

namespace vrk::ado {

class Connection;

enum class CommandType : int { Text = 1, StoredProcedure = 4 };
enum class ParameterDirection : int { Input = 1, Output = 2, InputOutput = 3, ReturnValue = 4 };

struct Parameter
{
    QString name;
    int type = int(DataType::VarWChar);
    ParameterDirection direction = ParameterDirection::Input;
    int size = 0;
    QVariant value;          // null when set to null; see hasValue
    bool hasValue = false;   // false: appended without a value (bound as null)

    void setValue(const QVariant& v) { value = v; hasValue = true; }
    // The value as its type means it (Money for currency, QDateTime for dates,
    // bool for yes/no ...), null when it has none.  False, with the reason in
    // *error, when the value does not fit the type.
    bool typedValue(QVariant& out, QString* error = nullptr) const;
};

class Command
{
public:
    Command();
    explicit Command(Connection* connection, const QString& text = QString(),
                     CommandType type = CommandType::Text);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    void setActiveConnection(Connection* connection);
    Connection* activeConnection() const;
    void setCommandText(const QString& text);
    QString commandText() const;
    void setCommandType(CommandType type);
    CommandType commandType() const;
    // Seconds the command may run; a negative value (the default) keeps the
    // connection's own timeout.
    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    // Appends a parameter; false, with the reason in *error, when its type
    // code is unknown or its value does not fit the type (then nothing is
    // appended).
    bool appendParameter(const Parameter& parameter, QString* error = nullptr);
    int parameterCount() const;
    Parameter& parameter(int index);
    // By name without regard to case; nullptr when there is none.
    Parameter* parameter(const QString& name);
    const QList<Parameter>& parameters() const;
    bool deleteParameter(int index);

    // Runs the command; rows affected as the backend reports them.  Errors
    // go to the connection's errors().
    [[nodiscard]] bool execute(qint64* rowsAffected = nullptr);
    // Runs the command and hands back its rows (forward only).
    [[nodiscard]] bool select(QSqlQuery& rows);

private:
    bool run(QSqlQuery* rows, qint64* rowsAffected);
    bool runProcedure(QSqlQuery* rows, qint64* rowsAffected);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::ado
