#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <exception>

namespace vrk::db {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kPrintZone = 14;

QString& supportPhoneStore()
{
    static QString phone;
    return phone;
}

// Per-user data folder, as the application layer defines it; the local log
// lives there unless the run state names another program folder.
QString perUserDataFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(base).filePath(QStringLiteral("vrk"));
}

QString localLogFolder()
{
    const QString folder = runState().ProgramFolder;
    return folder.isEmpty() ? perUserDataFolder() : folder;
}

// Items written in print zones: each item after the first starts at the next
// zone (every 14 columns), with at least one blank before it.
QString inPrintZones(const QStringList& items)
{
    QString out;
    for (const QString& item : items) {
        if (!out.isEmpty()) {
            const qsizetype next = (out.size() / kPrintZone + 1) * kPrintZone;
            out += QString(next - out.size(), u' ');
        }
        out += item;
    }
    return out;
}

// Appends one three-line entry.  Any failure loses the entry and nothing
// else: the report must still reach the user.
void UpisiLogGreske(const QString& line)
{
    const RunState& rs = runState();
    const QString path = errorLogPath();
    if (path.isEmpty())
        return;
    // The local folder may simply not exist yet on a new installation; a
    // shared folder that is missing is unreachable and stays so.
    if (!rs.Mreza)
        QDir().mkpath(localLogFolder());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString entry = inPrintZones({stamp, rs.ImeRacunara, rs.WinKorisnik}) + kCrLf + line + kCrLf + kCrLf;
    // One write, so entries of several workstations do not interleave.
    file.write(entry.toUtf8());
}

QString databasePart(const ado::Connection& connection)
{
    QString text = kCrLf + QStringLiteral(" Status baze: ");
    const ado::AdoErrors errors = connection.errors();
    for (const ado::AdoError& e : errors)
        text += QStringLiteral("SqlStat: ") + e.sqlState + QStringLiteral("Opis: ") + e.description + kCrLf;
    return text;
}

// The error is the database server away or the session lost under the
// connection: the connection's first error says so and the caller reports
// that error, or the text the caller reports is the connection's words for
// it.  Then the user is told what happened and what to do, and is not
// asked to report a fault of the program.
bool serverAway(const QString& opisGreske, const ado::Connection* konekcija)
{
    if (konekcija) {
        const ado::ErrorKind kind = konekcija->lastErrorKind();
        if ((kind == ado::ErrorKind::Unreachable || kind == ado::ErrorKind::LostConnection)
            && (opisGreske.isEmpty() || opisGreske.contains(konekcija->lastErrorText())))
            return true;
    }
    return ado::Connection::isServerAwayText(opisGreske);
}

// What the driver said beside the connection's words, for the error log:
// the box shows the words alone.
QString technicalTail(const ado::Connection* konekcija)
{
    QString tail;
    if (!konekcija)
        return tail;
    const ado::AdoErrors errors = konekcija->errors();
    for (qsizetype i = 1; i < errors.size(); ++i)
        tail += QStringLiteral(" SqlStat: ") + errors.at(i).sqlState + QStringLiteral(" Opis: ")
                + errors.at(i).description;
    return tail;
}

// The report itself failed: say so plainly, with what was composed.
void showFallback(const QString& boxText, const QString& reason)
{
    try {
        showMessage(QStringLiteral("Greska se desila u modulu za evidenciju grešaka ") + kCrLf + boxText + kCrLf
                        + reason + kCrLf + QStringLiteral("Prijavite gresku u Merolit:"),
                    MsgOkOnly);
    } catch (...) {
    }
}

} // namespace

void setSupportPhone(const QString& phone)
{
    supportPhoneStore() = phone;
}

QString supportPhone()
{
    return supportPhoneStore();
}

QString errorLogPath()
{
    const RunState& rs = runState();
    if (rs.Mreza)
        return rs.PutBaze.isEmpty() ? QString() : QDir(rs.PutBaze).filePath(QStringLiteral("GreskeNet.log"));
    return QDir(localLogFolder()).filePath(QStringLiteral("Greske.log"));
}

} // namespace vrk::db

namespace MojModul {

void PrijaviGresku(const QString& izvor, int brojGreske, const QString& opisGreske, bool upisULog,
                   bool prikazPoruke, const vrk::ado::Connection* konekcija)
{
    QString boxText;
    try {
        if (vrk::db::serverAway(opisGreske, konekcija)) {
            boxText = opisGreske.isEmpty() ? konekcija->lastErrorText() : opisGreske;
            if (upisULog)
                vrk::db::UpisiLogGreske(QStringLiteral("Proc:") + izvor + QStringLiteral(" Greska:")
                                        + QString::number(brojGreske) + QStringLiteral(" Opis:") + boxText
                                        + vrk::db::technicalTail(konekcija));
            if (prikazPoruke)
                vrk::showMessage(boxText, vrk::MsgExclamation | vrk::MsgOkOnly);
            return;
        }
        const QString dbPart = konekcija ? vrk::db::databasePart(*konekcija) : QString();
        const QString crlf2 = vrk::db::kCrLf + vrk::db::kCrLf;
        boxText = QStringLiteral("Greska se desila u proceduri: <") + izvor + QStringLiteral(">.")
                  + crlf2 + QStringLiteral("Molimo Vas da prijavite gresku u Merolit ")
                  + vrk::db::supportPhone() + crlf2 + QString::number(brojGreske)
                  + QStringLiteral(" - ") + opisGreske + dbPart;
        if (upisULog)
            vrk::db::UpisiLogGreske(QStringLiteral("Proc:") + izvor + QStringLiteral(" Greska:")
                               + QString::number(brojGreske) + QStringLiteral(" Opis:") + opisGreske);
        if (prikazPoruke)
            vrk::showMessage(boxText, vrk::MsgCritical | vrk::MsgOkOnly, QStringLiteral("Izvestaj o gresci"));
        return;
    } catch (const std::exception& e) {
        vrk::db::showFallback(boxText, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        vrk::db::showFallback(boxText, QStringLiteral("Nepoznata greška"));
    }
}

QString SaRecimaVeze(const QString& poruka, const vrk::ado::Connection* konekcija)
{
    if (!konekcija || !vrk::db::serverAway(QString(), konekcija) || konekcija->lastErrorText().isEmpty())
        return poruka;
    return poruka.trimmed() + QStringLiteral("\n\n") + konekcija->lastErrorText();
}

} // namespace MojModul
