/*
 * Keeps a process-wide list of the re-read commands reported as not fitting their key, each text
 * listed and logged once until the list is cleared; one mutex guards every access, and readers get
 * a copy.
 */
#include "platform/ado/RereadCheck.h"

#include <QtCore/QDebug>
#include <QtCore/QMutex>

namespace vrk::ado {

namespace {

QMutex& guard()
{
    static QMutex m;
    return m;
}

QStringList& seen()
{
    static QStringList l;
    return l;
}

} // namespace

QStringList rereadCommandsThatDoNotFit()
{
    const QMutexLocker lock(&guard());
    return seen();
}

void forgetRereadCommandsThatDoNotFit()
{
    const QMutexLocker lock(&guard());
    seen().clear();
}

namespace detail {

void keepRereadCommandThatDoesNotFit(const QString& text)
{
    const QMutexLocker lock(&guard());
    if (seen().contains(text)) return;
    seen() << text;
    qWarning().noquote() << "Ponovno čitanje zapisa ne odgovara ključu:" << text;
}

} // namespace detail

} // namespace vrk::ado
