#include "db/SqlSkripta.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace vrk::db {

namespace {

// Length of a PostgreSQL dollar-quote tag ("$$" or "$name$") starting at i,
// 0 when there is none.
qsizetype dollarTag(const QString& text, qsizetype i)
{
    if (text.at(i) != u'$')
        return 0;
    qsizetype j = i + 1;
    while (j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == u'_'))
        ++j;
    if (j < text.size() && text.at(j) == u'$' && !(j > i + 1 && text.at(i + 1).isDigit()))
        return j - i + 1;
    return 0;
}

} // namespace

QStringList splitSqlCommands(const QString& text)
{
    QStringList commands;
    QString current;
    QChar quote;          // ', " or ] while inside a quoted part
    QString dollar;       // open dollar-quote tag
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!dollar.isEmpty()) {
            if (text.mid(i, dollar.size()) == dollar) {
                current += dollar;
                i += dollar.size() - 1;
                dollar.clear();
            } else {
                current += c;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();  // a doubled quote simply reopens on the next character
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (const qsizetype n = dollarTag(text, i)) {
            dollar = text.mid(i, n);
            current += dollar;
            i += n - 1;
            continue;
        } else if (c == u';') {
            commands << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty() || commands.isEmpty())
        commands << current.trimmed();
    return commands;
}

} // namespace vrk::db

namespace MojModul {

namespace {

using vrk::ado::BeginResult;
using vrk::ado::Connection;

QString firstWord(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QRegularExpression(QStringLiteral("\\s")));
    return blank < 0 ? t : t.left(blank);
}

bool isSelect(const QString& command)
{
    return command.left(6).compare(QStringLiteral("SELECT"), Qt::CaseInsensitive) == 0;
}

QString errorReport(const Connection& con)
{
    const auto& errors = con.errors();
    QString text;
    if (!errors.isEmpty())
        text = (errors.first().nativeCode.isEmpty() ? QStringLiteral("0") : errors.first().nativeCode)
               + u' ' + errors.first().description + u'\n';
    for (const auto& e : errors)
        text += e.sqlState + QStringLiteral(" br ") + (e.nativeCode.isEmpty() ? QStringLiteral("0") : e.nativeCode)
                + QStringLiteral(": ") + e.description + u'\n';
    return text;
}

// The embedded database reports the count of the last changing statement
// even after a statement that changed nothing (a table change), so there the
// count is taken from the connection's running total.
bool executeCounting(Connection& con, const QString& command, qint64& rows)
{
    if (con.dialect() != vrk::ado::Dialect::Sqlite)
        return con.execute(command, {}, &rows);
    const qint64 before = con.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    if (!con.execute(command))
        return false;
    rows = con.scalar(QStringLiteral("SELECT total_changes()")).toLongLong() - before;
    return true;
}

// The shared body of both procedures.
int runCommands(const QStringList& commands, const QString& wholeText, QString& lastCommand, Connection& con,
                int timeoutSeconds)
{
    // 0 would mean "no limit" to the design; the connection's own limit is
    // kept then, since an embedded database would not wait for a lock at all.
    const int oldTimeout = con.commandTimeout();
    if (timeoutSeconds > 0)
        con.setCommandTimeout(timeoutSeconds);
    bool began = false;
    bool ranChange = false;
    qint64 sum = 0;
    bool failed = false;
    if (firstWord(wholeText).compare(QStringLiteral("SELECT"), Qt::CaseInsensitive) != 0) {
        const BeginResult r = con.beginTrans();
        if (r == BeginResult::Failed) {
            failed = true;
            lastCommand = wholeText.trimmed();
        }
        began = r == BeginResult::Started;
    }
    if (!failed) {
        for (const QString& command : commands) {
            lastCommand = command.trimmed();
            if (lastCommand.isEmpty())
                break;
            if (isSelect(lastCommand)) {
                if (!con.execute(lastCommand))
                    failed = true;
                break;
            }
            qint64 rows = 0;
            if (!executeCounting(con, lastCommand, rows)) {
                failed = true;
                break;
            }
            sum += rows;
            ranChange = true;
        }
    }
    int result = 0;
    if (failed) {
        const QString report = errorReport(con);
        if (began) {
            con.rollbackTrans();
            vrk::showMessage(QStringLiteral("Greska u upitu: ") + report + u'\n' + QStringLiteral("Komanda:") + lastCommand);
            con.clearErrors();
        } else if (con.inTransaction()) {
            // The caller's transaction must not commit half a script; the
            // caller tells why once it is over, from the errors kept here.
            con.markRollbackOnly();
        }
        result = -1;
    } else if (ranChange) {
        if (began && !con.commitTrans()) {
            const QString report = errorReport(con);
            con.rollbackTrans();
            vrk::showMessage(QStringLiteral("Greska u upitu: ") + report + u'\n' + QStringLiteral("Komanda:") + lastCommand);
            con.clearErrors();
            result = -1;
        } else {
            result = int(sum > 0 ? sum : (began ? sum : 0));
        }
    } else if (began) {
        // Nothing changed anything: never leave the caller's connection inside
        // a transaction the run opened.
        con.rollbackTrans();
    }
    if (timeoutSeconds > 0)
        con.setCommandTimeout(oldTimeout);
    return result;
}

} // namespace

int IzvrsiSqlKomande(QString& komande, Connection& con)
{
    const QString whole = komande;
    if (whole.trimmed().isEmpty()) {
        komande = QString();
        return 0;
    }
    return runCommands(vrk::db::splitSqlCommands(whole), whole, komande, con, 0);
}

int IzvrsiSqlFajl(QString& fajl, Connection& con)
{
    fajl = QDir(vrk::db::runState().PutBaze).filePath(fajl);
    QFile file(fajl);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return 0;
    const QString content = QString::fromUtf8(file.readAll());
    file.close();
    fajl = content.trimmed();
    if (fajl.isEmpty())
        return 0;
    // The embedded database runs one statement per call, so the file's
    // commands are run one after another, all in the one transaction.
    return runCommands(vrk::db::splitSqlCommands(content), content, fajl, con, 30);
}

} // namespace MojModul
