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

    // "&Ažuriraj rezervacije": the open quantities of the orders in the
    // warehouse into the stock reservations.
    void cmdUpdate_Click();
    // "Prenesi sa Lagera".
    void cmdPrenosLager_Click() { PrenosSaLagera(); }
    // The checks of the customer, salesman and location boxes as they are
    // left; false keeps the focus in the box.
    bool txtZagl_Validate(int index);
    // The header box bound to the column ("Partner", "Objekat" ...).
    QLineEdit* poljeZaglavlja(const QString& kolona) const;

private:
    void PrenosSaLagera();
    bool proveriKupca(const QString& sifra);
    bool proveriPutnika(const QString& sifra);
    bool proveriObjekat(const QString& sifra);
};

} // namespace vrk::commercial
