#pragma once
// The customer order form "Unos i štampa Porudžbenica od kupaca": the
// order editor over PorudzbeKupca and its lines in the working database.
// The first opening in a book without the tables makes them.

#include "commercial/editor/frmPorudzba.h"

namespace vrk::commercial {

class frmPorudzbaKup : public frmPorudzba
{
    Q_OBJECT
public:
    explicit frmPorudzbaKup(QWidget* parent = nullptr);

    // Loads the form and shows it when its data opened; nullptr when it
    // did not (the reason has been shown).
    static frmPorudzbaKup* Prikaz();
    // Registers "frmPorudzbaKup" with the registry of forms.
    static void registruj();

    bool OtvoriDB();
};

} // namespace vrk::commercial
