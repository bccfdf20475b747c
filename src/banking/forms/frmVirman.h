#pragma once
// "Virmani": the firm's payment orders.  The navigator browses, adds,
// changes and deletes the orders of one list (all, or those of one own
// account); the detail page shows an order laid out like the paper form
// "NALOG ZA PRENOS", whose boxes fill the payee from the partners and their
// accounts; orders are marked for printing and export, their count and sum
// shown on the print page, and the marked amounts printed as a strip list.

#include <QtWidgets/QWidget>

#include "banking/engine/MatricniVirman.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::banking {

class frmVirman : public QWidget
{
    Q_OBJECT
public:
    explicit frmVirman(QWidget* parent = nullptr);
    ~frmVirman() override;

    // Opens the list and shows the window; false when opening failed (the
    // user was told, the window closes itself).
    bool Prikaz();
    // The one instance of the window, while it is open.
    static frmVirman* instanca();

    // The table's upgrade to the value date and currency, asked once.
    void PromeniStrukturuVirmana();
    static bool DodajKolonu(const QString& ime, int sirina, const QString& tabela);

    // ---- printing and export (their own file) -----------------------------------------
    void StampajNaMatricni();
    void StampajIzvestaj();
    void IzveziNaloge();
    void OsnovniRaspored();
    void UcitajRaspored();
    void ZapamtiRaspored();
    // Where the report print hands its report window: shown, unless a test
    // installs a taker (it gets the window set up, the report, the list,
    // the filter and the definition file).
    using PrijemIzvestaja = std::function<void(reports::frmIzvestaji& prozor, const QString& izvestaj,
                                               ado::Recordset* lista, const QString& filter, const QString& xml)>;
    static void postaviPrijemIzvestaja(PrijemIzvestaja prijem);

    // ---- handlers ----------------------------------------------------------------------
    void tbsOpcije_Click();
    void chkFilter_Click();
    void cboZR_Click();
    void cmdSelekt_Click();
    void cmdTraka_Click();
    void cmdEpson_Click();
    void cmdUpisPod_Click(int index);
    void fraStampa_DblClick();
    void optVelicina_Click(int index);
    void ObeleziZbir();
    void UcitajOpcijeStampe();
    // The partner box: lookup, search, open supplier invoices, account choice.
    void txtPartner_Change();
    void IzaberiPartnera();
    void UzmiOtvorenuStavku();
    void IzborRacunaPartnera();
    // Insert in the payee account box; the MOD 97 check as it is left
    // (false keeps the focus there).
    void DopuniZiroRacun();
    bool txtZiro_Validate();
    // Up (-1) and Down (1) in the own account box.
    void PomeriSopstveniRacun(int korak);

    // The order list and the state the window keeps.
    std::unique_ptr<ado::Recordset> rs0;
    QString sopstveni[4];
    QString filterRacun;
    int pozicijaRacuna = 0;
    float margine[2] = {10, 16};
    // The working print layout of the matrix printing (its flags are the
    // two check boxes).
    RasporedVirmana raspored;

    // ---- controls ------------------------------------------------------------------------
    QGroupBox* fraFilter = nullptr;
    QCheckBox* chkFilter = nullptr;
    QComboBox* cboZR = nullptr;
    QCheckBox* chkKopiraj = nullptr;
    QPushButton* cmdSelekt = nullptr;
    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[4] = {};
    DataGrid* grid = nullptr;
    QLabel* lblNalog = nullptr;
    QLabel* lblPartner = nullptr;
    QLineEdit* txtPartner = nullptr;
    // The order's boxes by column (sluzba, vfirma ... dat_up).
    QLineEdit* polje(const QString& kolona) const;
    QGroupBox* fraStampa = nullptr;
    QComboBox* cboLpt = nullptr;
    QPushButton* cmdEpson = nullptr;
    QPushButton* cmdTraka = nullptr;
    QPushButton* cmdPrint = nullptr;
    QRadioButton* optStampa[2] = {};
    QLabel* lblSelekt = nullptr;
    QRadioButton* optVelicina[4] = {};
    QLineEdit* txtMargine[2] = {};
    QRadioButton* optPapir[2] = {};
    QPushButton* cmdFxCl = nullptr;
    QLineEdit* txtVirman[41] = {};
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkEject = nullptr;
    QPushButton* cmdUpisPod[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void napraviKontrole();
    void napraviDetalje(QWidget* strana);
    void napraviStampu(QWidget* strana);
    void napraviPodesavanje(QWidget* strana);
    void podesiGrid();
    bool otvoriListu(const QString& racun);
    void predajListu();
    void pre(int akcija);
    void posle(int akcija);
    void greskaNavigatora(const QString& code, const QString& opis);
    bool uEntryMode() const;
    // Writes a value into the current order and shows it in its box.
    void upisi(const QString& kolona, const QVariant& vrednost);
    int sirinaKolone(const QString& kolona) const;
    bool otvoriPartnere();
    void iskljuciPartnera();
    bool lomre() const;

    QHash<QString, QLineEdit*> m_polja;
    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<ado::Recordset> m_partneri;
    QVariantList m_kopija;
    bool m_imaKopiju = false;
    bool m_partnerIskljucen = false;
    bool m_uPartneru = false;
    QString m_greska;
    int m_brojGreske = 0;
    bool m_ziroOdbijen = false;
};

} // namespace vrk::banking
