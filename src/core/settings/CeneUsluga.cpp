#include "core/settings/CeneUsluga.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"

namespace vrk::app {

bool ceneUslugaSaPdv()
{
    return appState().Godina.trimmed().toInt() >= 2013 || opcije().OpcijaKuf;
}

db::CeneDokumenta ceneUsluga()
{
    return ceneUslugaSaPdv() ? db::CeneDokumenta::SaPdv : db::CeneDokumenta::BezPdv;
}

} // namespace vrk::app
