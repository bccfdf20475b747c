#pragma once
// The presale order form "Unos i štampa Porudžbenica od kupaca": the order
// editor over the presale database's Porudzbe0 and Porudzbe, the receipt
// of the salesmen's new orders from the web database, the day's overviews
// of both sides and their reconciliation.

#include "commercial/editor/frmPorudzba.h"

namespace vrk::commercial {

class frmPorudzbaPrs : public frmPorudzba
{
    Q_OBJECT
public:
    explicit frmPorudzbaPrs(QWidget* parent = nullptr);
    ~frmPorudzbaPrs() override;

    // Reads the centre (asked when not set), the presale connection and
    // the advance discount, opens the list and shows the form; nullptr
    // when the list did not open (the reason has been shown).
    static frmPorudzbaPrs* Prikaz();
    // Registers "frmPorudzbaPrs" and the presale database's routine that
    // gives received orders their location.
    static void registruj();

    bool OtvoriDB();

    QPushButton* cmdPregled[3] = {};
    // The overview bound to grid2.
    std::unique_ptr<ado::Recordset> rsPregled;

    void comPrenos_Click();
    void cmdPregled_Click(int index);
    void PregledPrimljenih();
    void PregledWebBaze();
    void UporediSaWebBazom();

    // The invoice of the current order: asks for its number, writes it in
    // the working database and marks the order invoiced.
    void Fakturisi();
    // The customer box (element 1) as it is left; false keeps the focus.
    bool txtZagl_Validate(int index);

protected:
    bool txtArtikal_Validate() override;
    void comOvera_Click(int index) override;

private:
    // The four actions on an order with lines.
    void proveri();
    void odobri();
    void ponisti();
    // Writes the current order's status and shows its row again; false
    // (reported) when the write failed.
    bool upisiStatus(int status);

    // The day's orders of a view on a connection, with the salesman filter
    // and, on the web side or when asked, the centre; nullptr on error.
    std::unique_ptr<ado::Recordset> porudzbeDana(ado::Connection& con, const QString& pogled, bool centra);
    void prikaziPregled(std::unique_ptr<ado::Recordset> rs);
    void velicinaGrid2();
    // The salesman code of txtPrs as typed; empty when it holds blanks only.
    QString putnik() const;

    std::unique_ptr<ado::RecordsetModel> m_modelPregleda;
};

} // namespace vrk::commercial
