// Printing the orders on pre-printed forms, through reports, and their
// export for the e-banking program.  Until those outputs are part of the
// program, each says so in the standard words and prints nothing.
#include "banking/forms/frmVirman.h"

#include "core/registry/Forme.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::banking {

namespace {
void nedostupno()
{
    MojModul::PrikaziPoruku(app::porukaNedostupno(), 64);
}
} // namespace

void frmVirman::StampajNaMatricni() { nedostupno(); }
void frmVirman::StampajIzvestaj() { nedostupno(); }
void frmVirman::IzveziNaloge() { nedostupno(); }
void frmVirman::OsnovniRaspored() {}
void frmVirman::UcitajRaspored() {}
void frmVirman::ZapamtiRaspored() { nedostupno(); }

} // namespace vrk::banking
