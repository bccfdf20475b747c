/*
 * Enters the goods report windows in the registry of forms by calling the registruj of one window
 * class after another.
 */
#include "goods/reports/RegistarRobnihIzvestaja.h"

#include "goods/reports/frmIzvRekF.h"
#include "goods/reports/frmPregledPrometa.h"
#include "goods/reports/frmRobnoRek.h"
#include "goods/reports/frmRobnoRekRuc.h"

namespace vrk::goods {

void registrujRobneIzvestaje()
{
    frmRobnoRek::registruj();
    frmRobnoRekRuc::registruj();
    frmIzvRekF::registruj();
    frmPregledPrometa::registruj();
}

} // namespace vrk::goods
