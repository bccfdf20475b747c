/*
 * Closes recordsets and connections, opens the shared working connection and fills commands with
 * parameters. The working connection is reached through the run state; when it has none, one is
 * created and owned by a static here, while conBaza holds a plain pointer to it. An installed
 * opener takes over the opening from the connection text. Parameter values are first normalised
 * for emptiness and length, and a refused parameter is reported instead of being returned as a
 * failure.
 */
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <cmath>

namespace vrk::db {

namespace {

// The working connection this module had to create itself; released before
// the application object goes, while the database drivers still exist.
std::unique_ptr<ado::Connection>& ownedWorkingConnection()
{
    static std::unique_ptr<ado::Connection> owned;
    return owned;
}

WorkingOpener& workingOpener()
{
    static WorkingOpener opener;
    return opener;
}

void releaseOwnedWorkingConnection()
{
    auto& owned = ownedWorkingConnection();
    // The comparison must come before the reset: afterwards owned.get() is null, and conBaza would
    // keep pointing at a destroyed object. A connection that came from elsewhere does not match
    // and is left alone.
    if (runState().conBaza == owned.get())
        runState().conBaza = nullptr;
    owned.reset();
}

// Error number of a value of the wrong type for a parameter.
constexpr int kWrongTypeError = 3421;
constexpr float kLongestPause = 30.0f;

// The text form of a value, as its length is measured against a size.
QString textForm(const QVariant& value)
{
    if (value.typeId() == qMetaTypeId<vrk::Money>()) {
        QString s = value.value<vrk::Money>().toString(4);
        // The decimal point stops the loop before the whole part: 12.5000 becomes 12.5, and
        // 100.0000 becomes 100 once the point is cut too.
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s;
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// A text made only of blanks is not empty here; it goes on to the length test as it is.
bool isEmptyValue(const QVariant& value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

void appendOrReport(ado::Command& command, const ado::Parameter& parameter)
{
    QString why;
    if (!command.appendParameter(parameter, &why))
        MojModul::PrijaviGresku(QStringLiteral("ParamAdd"), kWrongTypeError,
                                QStringLiteral("Neispravan parametar prosledjen komandi ") + why, true, true);
}

void closeRecordset(ado::Recordset& rs)
{
    if (rs.state() != ado::ObjectState::Open)
        return;
    // The edit mode is asked for only while the set stands on a row. A client-side set then drops
    // its whole batch, any other set just the update of the current row.
    if (!rs.eof() && !rs.bof() && rs.editMode() != ado::EditMode::None) {
        if (rs.cursorLocation() == ado::CursorLocation::Client)
            rs.cancelBatch(ado::Affect::All);
        else
            rs.cancelUpdate();
    }
    rs.close();
}

} // namespace

void setWorkingOpener(WorkingOpener opener)
{
    workingOpener() = std::move(opener);
}

int pauseMilliseconds(float& seconds)
{
    if (seconds > kLongestPause)
        seconds = kLongestPause;
    // Written as a negation so that NaN, for which both comparisons are false, gives no pause
    // instead of reaching the conversion to int.
    if (!(seconds > 0))
        return 0;
    // Ties go to the even millisecond, as the default rounding mode does.
    return int(std::nearbyint(double(seconds) * 1000.0));
}

} // namespace vrk::db

namespace MojModul {

void ZatvoriRecordset(vrk::ado::Recordset*& skup)
{
    if (!skup)
        return;
    vrk::db::closeRecordset(*skup);
    skup = nullptr;
}

void ZatvoriRecordset(std::unique_ptr<vrk::ado::Recordset>& skup)
{
    if (!skup)
        return;
    vrk::db::closeRecordset(*skup);
    skup.reset();
}

void ZatvoriKonekciju(vrk::ado::Connection*& konekcija)
{
    if (!konekcija)
        return;
    if (konekcija->isOpen())
        konekcija->close();
    konekcija = nullptr;
}

void ZatvoriKonekciju(std::unique_ptr<vrk::ado::Connection>& konekcija)
{
    if (!konekcija)
        return;
    if (konekcija->isOpen())
        konekcija->close();
    konekcija.reset();
}

bool OtvoriRadnuBazu()
{
    vrk::db::RunState& rs = vrk::db::runState();
    if (!rs.conBaza) {
        auto& owned = vrk::db::ownedWorkingConnection();
        // The release is registered only while nothing is owned. If conBaza was emptied while the
        // old object is still held here, the assignment below destroys that object and no second
        // registration is made.
        if (!owned)
            qAddPostRoutine(vrk::db::releaseOwnedWorkingConnection);
        owned = std::make_unique<vrk::ado::Connection>();
        rs.conBaza = owned.get();
    }
    if (!rs.conBaza->ensureOpen()) {
        if (const auto& opener = vrk::db::workingOpener())
            return opener(*rs.conBaza, rs.KonekcijaBaze);
        return rs.conBaza->open(rs.KonekcijaBaze);
    }
    return true;
}

void ParamAdd(vrk::ado::Command& komanda, int tip, const QVariant& vrednost, const QString& ime, int velicina)
{
    vrk::ado::Parameter p;
    p.name = ime;
    p.type = tip;
    // Zero and negative sizes both mean no limit, and the value is then not cut.
    p.size = velicina > 0 ? velicina : 0;
    if (vrk::db::isEmptyValue(vrednost)) {
        if (tip == int(vrk::ado::DataType::VarWChar))
            p.setValue(QStringLiteral(" "));
        else
            p.setValue(QVariant());
    } else {
        // The length is measured on the text form, but a value that fits keeps its own type: with
        // a size of 3, the number 1234 is passed as the text "123", while 12 stays a number.
        const QString text = vrk::db::textForm(vrednost);
        p.setValue(velicina > 0 && velicina < text.size() ? QVariant(text.left(velicina)) : vrednost);
    }
    vrk::db::appendOrReport(komanda, p);
}

void ParamAdd(vrk::ado::Command& komanda, int tip, BezVrednosti, const QString& ime, int velicina)
{
    // setValue is not called in this overload, so type 202 does not get the single blank that an
    // empty value receives in the other one.
    vrk::ado::Parameter p;
    p.name = ime;
    p.type = tip;
    p.size = velicina > 0 ? velicina : 0;
    vrk::db::appendOrReport(komanda, p);
}

void BrisiParametre(vrk::ado::Command& komanda)
{
    // Going from the last parameter down keeps the remaining indexes valid. The first refusal ends
    // the loop and leaves the lower ones in place.
    for (int i = komanda.parameterCount() - 1; i >= 0; --i)
        if (!komanda.deleteParameter(i))
            break;
}

void Pauza(float& sekunde)
{
    const int ms = vrk::db::pauseMilliseconds(sekunde);
    // Events are processed even when the pause is zero or negative; only the sleep is skipped.
    QCoreApplication::processEvents();
    if (ms > 0)
        QThread::msleep(ms);
}

} // namespace MojModul
