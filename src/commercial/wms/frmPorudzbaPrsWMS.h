#pragma once
// The presale order form of a distributor whose warehouse an outside
// warehouse system (WMS) runs: the orders of the workstation's centre,
// firm and salesman over the presale database that the WMS shares, sent
// to the WMS or checked and approved here, cancelled, and invoiced or
// turned into an internal-transfer costing through the working database's
// routines; its third tab shows the day's received orders.

#include "commercial/editor/frmPorudzba.h"

class QComboBox;
class QEvent;
class frmStatus;

namespace vrk::commercial::wms {

class frmPorudzbaPrsWMS : public frmPorudzba
{
    Q_OBJECT
public:
    explicit frmPorudzbaPrsWMS(QWidget* parent = nullptr);
    ~frmPorudzbaPrsWMS() override;

    // Reads the centre (asked when not set), the firm filter, the advance
    // discount and the presale connection, opens the list and shows the
    // form; nullptr when the list did not open (the reason has been shown).
    static frmPorudzbaPrsWMS* Prikaz();
    // Registers "frmPorudzbaPrsWMS" and the working database's routines.
    static void registruj();
    // The header box of the payment days.
    static constexpr int kDanaBox = 9;

    bool OtvoriDB();
    // The firm filter as last accepted.
    QString firma() const { return m_firma; }

    QComboBox* hladjenje() const;
    QPushButton* cmdFenolit = nullptr;
    std::unique_ptr<ado::Recordset> rsPregled;

    // Header box index as it is left; false keeps the focus there.
    bool txtZagl_Validate(int index);
    void Fakturisi();
    void Kalkulacija();
    void PregledPorudzbiZaDan();
    // Sends one order to the warehouse system; false when it was not sent.
    bool Provera1(qint32 broj);
    void cmdFenolit_Click();

protected:
    void comOvera_Click(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void povezi();
    bool txtCentar_Validate();
    bool txtFirmaId_Validate();
    void chkObradjene_Click();
    void cboHladnjenje_Click();
    void Dana_Change();
    // The failure of an opening as the Part's reports tell it; true when
    // the form was unloaded.
    bool prijaviOtvaranje();
    // The status of the order shown, written only where the row still holds
    // it; false (told, the row read again) otherwise.
    bool promeniStatus(int novi);
    void ponisti();
    void proveri();
    void odobri();
    // The status window, made on first need.
    frmStatus* statusProzor();
    // rs0 on a header being entered (added or changed).
    bool uUnosu() const;
    void postavi(int box, const QString& kolona, const QVariant& vrednost, const QString& tekst);

    QString m_firma;
    // The connection text the form's connection was opened with.
    QString m_konekcijaZa;
    QPointer<frmStatus> m_status;
    std::unique_ptr<ado::RecordsetModel> m_modelPregleda;
    bool m_promenjena = false;
};

} // namespace vrk::commercial::wms
