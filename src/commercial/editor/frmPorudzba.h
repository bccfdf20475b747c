#pragma once
// The order editor that the order forms are built on: the header list
// `grid` over rs0 behind the first tab, the header boxes and the lines grid
// `grdStavke` over Rs1 behind the second, the floating article entry
// `txtArtikal`, the record navigator on top, the workflow buttons, footer
// totals and the print.  What differs between the customer order form and
// the presale forms stands in OblikPorudzbe; a form's own opening fills
// rs0 through otvoriZaglavlja and its own checks come through the virtual
// hooks below.

#include "commercial/editor/OblikPorudzbe.h"
#include "platform/core/Money.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
class MaskedLineEdit;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace invoicing {
class clsRabati;
}
namespace master {
class Objekat;
}
}

namespace vrk::commercial {

class frmPorudzba : public QWidget
{
    Q_OBJECT
public:
    explicit frmPorudzba(Vrsta vrsta, QWidget* parent = nullptr);
    ~frmPorudzba() override;
    Vrsta vrsta() const { return m_vrsta; }

    // ---- controls (their objectName is the name given) ----------------------
    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[4] = {};
    DataGrid* grid = nullptr;
    QGroupBox* Frame1 = nullptr;
    QList<QLineEdit*> txtZagl;
    QLabel* labOvjera = nullptr;
    QLabel* lblKd = nullptr;
    QLabel* lblPutnik = nullptr;
    QLabel* lblObjekat = nullptr;
    DataGrid* grdStavke = nullptr;
    MaskedLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;
    DataGrid* grid2 = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QLineEdit* txtStanje[4] = {};
    QLabel* Label2[5] = {};
    QList<QPushButton*> comOvera;
    QPushButton* comPrenos = nullptr;
    QPushButton* cmdPrenosLager = nullptr;  // K only
    // The presale forms' header filters and the cooling regimes.
    QLineEdit* txtPrs = nullptr;
    QCheckBox* chkSve = nullptr;
    QLineEdit* txtCentar = nullptr;
    QLineEdit* txtFirmaId = nullptr;
    QCheckBox* chkObradjene = nullptr;
    QWidget* cboHladnjenje = nullptr;

    // ---- state ----------------------------------------------------------------
    std::unique_ptr<ado::Connection> konekcija;  // the form's own
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> Rs1;
    std::unique_ptr<ado::Recordset> rsPutnici;
    std::unique_ptr<ado::Recordset> rsMagacini;  // W
    std::unique_ptr<invoicing::clsRabati> rabati;
    std::unique_ptr<master::Objekat> objekat;    // K: the location object
    qint32 TekuciBroj = 1;
    QString TekuciObjekat;
    Money AvansniRabat;
    Money RabatAvans = Money::fromInt(2);  // the presale forms' setting
    Money UkupnaKolicina;                  // W
    QString centar;                        // the presale forms' centre

    // ---- operations -----------------------------------------------------------
    // Opens rs0 on the form's connection with its unique table and resync
    // command and hands it to the navigator under "Dokument"; false with the
    // error in the connection's list.  The values are bound to the list's
    // '?' in order.
    bool otvoriZaglavlja(const QString& upit, const QString& tabela, const QString& resync,
                         const QVariantList& vrednosti = {});
    void PodesiKoloneStavki();
    void PrikaziUkupno();
    void PrikaziStanjeKupca();
    void tbsOpcije_Click();
    void rs0_MoveComplete();
    // The lines of the order TekuciBroj, with the footer totals, bound.
    void otvoriStavke();
    // Binds the lines grid to Rs1.
    void vezi();
    void StampajPorudzbu();
    // The presale forms' spreadsheet export of the order shown: a new
    // workbook in the export folder, opened for the user.  The customer
    // order form offers none.
    virtual void PunudaUExcel();
    void TraziArtikalUStavkama();
    // The next order numbers: K's Dokument, P's and W's OrderID.
    qint32 DajSledeciOrderId();
    qint32 DajBrojPorudzbeCentra();
    // The selected tab's key.
    QString tekuciJezicak() const;

    // The presale forms' advance-payment discount from the shared ini
    // ("Opsti", "RabatAvans", 2 written where it is missing), none applied
    // yet.
    void ucitajRabatAvansa();
    // The end of a presale form's opening: the lines laid out, the lists
    // opened by `otvori`, the totals and the window shown; false, nothing
    // shown, when the lists did not open.
    bool prikaziPresale(const std::function<bool()>& otvori);

    // A presale line's amount as its "Iznos" shows it.
    Money iznosStavke(int red) const;

    // The name of the report the last print asked for, empty when none,
    // and its window while its preview lives.
    QString poslednjiIzvestaj() const { return m_izvestaj; }
    QWidget* prozorStampe() const { return m_prozorStampe.data(); }

protected:
    // The entry box's check as it is left; false keeps the focus there.
    virtual bool txtArtikal_Validate();
    // The button of a workflow action (the forms' own).
    virtual void comOvera_Click(int index) { Q_UNUSED(index); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napravi();
    void napraviStavke(QWidget* okvir);
    void napraviStanje(QWidget* okvir);
    void povezi();
    void Form_Resize();
    bool Form_KeyDown(QWidget* fokus, QKeyEvent* e);
    bool Form_KeyPress(QWidget* fokus, QKeyEvent* e);
    // Lines grid events.
    void grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani);
    void grdStavke_KeyDown(QKeyEvent* e, bool* proguta);
    void grdStavke_RowColChange(int prosliRed, int proslaKolona);
    void grdStavke_BeforeUpdate(bool* odustani);
    void grdStavke_AfterUpdate();
    void grdStavke_PostEvent(int poruka);
    void grid_KeyDown(QKeyEvent* e, bool* proguta);
    void labOvjera_DblClick();
    // Navigator events.
    void Navigator_BeforeAction(int akcija);
    void Navigator_AfterAction(int akcija);
    void Navigator_Error(const QString& kod, const QString& opis);
    void noviZaglavlje();
    void zakljucajStavkeW();
    void omoguciDugmad();
    void prikaziStatusW(const QVariant& status);
    void prikaziStatusP(const QVariant& status);
    void prikaziZaglavljeK();
    void prikaziZaglavljePrs();
    // The line's own tariff and its rate on the order's date; "P1" and the
    // general rate for a line without an article.
    void tarifaStavke();
    void prikaziStavke(bool vidljive);
    QVariant zaglavlje(const QString& kolona) const;
    bool naZaglavlju() const;

    Vrsta m_vrsta;
    std::unique_ptr<ado::RecordsetModel> m_modelZaglavlja;
    std::unique_ptr<ado::RecordsetModel> m_modelStavki;
    QString m_izvestaj;
    QPointer<QWidget> m_prozorStampe;
    bool m_naslovPostavljen = false;
};

} // namespace vrk::commercial
