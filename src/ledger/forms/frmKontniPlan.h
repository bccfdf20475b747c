#pragma once
// The chart of accounts as a pick list: the given chart rows, searched as
// the user types, modal.  When it closes, the account it stands on goes into
// the control the user came from: a box tagged "Konto", or the "Konto"
// column of a grid tagged "Grid/Partner".  The rows are left on that account.

#include "ui/dialogs/frmLista.h"

namespace vrk::ledger {

class frmKontniPlan : public frmLista
{
    Q_OBJECT
public:
    explicit frmKontniPlan(QWidget* parent = nullptr);

    // mvKlasa: an account class (the accounts whose code begins with it);
    // invalid or empty: the whole chart.
    void Prikaz(const QVariant& mvKlasa, ado::Recordset* rsKP0);

    // Writes the account into the control as the closing chart does.
    static void predajKonto(QWidget* kontrola, const QString& konto);
};

} // namespace vrk::ledger
