#pragma once
// The cash desk's windows in the registry of forms: "frmBlagajna" (the
// journal window) and "frmBlagajna1" (the voucher dialog), which the
// finance menu opens by name, and "frmBlagajnaFin" (the posting dialog of
// a journal or an e-bank statement).

namespace vrk::ledger {
void registrujBlagajnu();
}
