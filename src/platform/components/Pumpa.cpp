/*
 * Default that shows neither window: both calls leave the caller's connection untouched and return
 * false, whatever state it is in.
 */
#include "platform/components/Pumpa.h"

namespace vrk::components {

QString Pumpa::nijeInstalirano() const
{
    return QStringLiteral("Komponenta za Evidenciju i knjiženje benzinske pumpe nije instalirana na ovaj kompjuter ");
}

bool Pumpa::PrikazBrojcanik(ado::Connection&) { return false; }
bool Pumpa::PrikazDnevnik(ado::Connection&) { return false; }

} // namespace vrk::components
