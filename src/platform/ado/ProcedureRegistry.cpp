/*
 * Maps normalised names to C++ routines in one table shared by the whole process. Registering,
 * removing and looking up all go through the same normalisation, so spellings that differ in case,
 * outer spaces or a leading "dbo." meet in one entry.
 */
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Command.h"

#include <QtCore/QHash>

namespace vrk::ado {

namespace {
QHash<QString, Procedure>& routines()
{
    static QHash<QString, Procedure> map;
    return map;
}
} // namespace

QVariant ProcedureCall::value(const QString& name) const
{
    for (const Parameter& p : parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            QVariant v;
            p.typedValue(v);
            return v;
        }
    }
    return QVariant();
}

QString ProcedureRegistry::normalizedName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        n = n.mid(4);
    return n.toLower();
}

void ProcedureRegistry::add(const QString& name, Procedure procedure)
{
    // A second routine under the same normalised name replaces the first.
    routines().insert(normalizedName(name), std::move(procedure));
}

void ProcedureRegistry::remove(const QString& name)
{
    routines().remove(normalizedName(name));
}

bool ProcedureRegistry::contains(const QString& name)
{
    return routines().contains(normalizedName(name));
}

Procedure ProcedureRegistry::find(const QString& name)
{
    // An unknown name yields an empty std::function, which must be tested before it is called.
    return routines().value(normalizedName(name));
}

} // namespace vrk::ado
