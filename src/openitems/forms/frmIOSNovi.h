#pragma once
// "Izvodi otvorenih stavki": the open items of one account for one partner
// or a range of partners, as of a statement date and up to a due-date
// limit, in six views ("otv" open, "sve" all, "zatv" closed, "rac" invoices
// only, "upl" payment records, "kart" the ledger card of one partner), with
// row colours by status and due date, footer totals, and the open-items
// engine's matching, checks, repairs, prints and overviews.
//
// The window owns its engine.  Opened over a caller's engine it takes that
// engine's settings and a copy of its rows at once, so the caller may
// release its own engine when the call returns.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::openitems {

class clsIOS;

class frmIOSNovi : public QWidget
{
    Q_OBJECT
public:
    explicit frmIOSNovi(QWidget* parent = nullptr);
    ~frmIOSNovi() override;

    // With no engine the window makes its own (today's dates, the
    // customers' account, the loaded partner) and checks the payment
    // tables; false: the window is not to be shown.
    bool Prikaz(clsIOS* pcIOSa);
    // The selected view, read anew through the engine.
    void PrikaziSel();
    // The footers: all rows of the view, or the rows of TekuciPartner.
    void Saberi(bool bJedanPartner);

    // ---- operations ----------------------------------------------------------
    void StampajIOS();
    void StampajOpomene();
    void OtvoriDokument();
    // The due date of an invoice header and of the goods-ledger header of
    // one posting key, both or neither; false when the write failed.
    bool AzurirajValutu(qint64 protokol, const QDate& valuta);
    void mnuIOS_Click(int index);
    void mnuIzv_Click(int index);
    void cmdIOS_Click(int index);

    // The key of the selected view ("otv" ... "kart").
    QString izabraniPrikaz() const;
    void izaberiPrikaz(const QString& kljuc);
    // The window's list and its engine.
    ado::Recordset* rs0() const { return m_rs0; }
    clsIOS* cIOSa() const { return m_ios.get(); }
    // The open amount shown in column 7 for a row of the grid.
    Money otvoreno(int red) const;

    // ---- controls by their names ----------------------------------------------
    std::array<QLineEdit*, 7> txtIos{};
    QComboBox* cboKonto = nullptr;
    QComboBox* cboPutnik = nullptr;
    QComboBox* cmbMesto = nullptr;
    QLabel* lblNaziv = nullptr;
    QCheckBox* Check1 = nullptr;
    std::array<QPushButton*, 12> cmdIOS{};
    QTabBar* tbsOpcije = nullptr;
    DataGrid* grdIOS = nullptr;
    QLabel* picNema = nullptr;
    QWidget* picVrh = nullptr;
    QProgressBar* pbBar = nullptr;
    QLabel* sb1 = nullptr;
    std::array<QAction*, 15> mnuIOS{};
    std::array<QAction*, 12> mnuIzv{};
    QAction* mnuIzlaz = nullptr;

    bool PravoIzmene = false;
    QString TekuciPartner;
    QString TekuciDokument;
    qint64 ProtokolIzmene = 0;
    QDate NovaValuta;
    // Esc still presses "&Izlaz (esc)" (until the first cell edit).
    bool escZatvara() const { return m_escVezan; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void napravi();
    void napraviMeni(QMenu* stavke, QMenu* izvestaji, QMenu* izlaz);
    void napraviKolone();
    bool ProveriKljucUplata();
    void PopuniListe();
    void izborKonta(int indeks);
    void napustiPolje(int indeks, bool* zadrzi);
    void putnikKucan(const QString& tekst);
    void vezi();
    void odvezi();
    void posleDolaska();
    void greskaPrikaza();
    void promenaReda();
    void ubaci();
    void klikNaslova(int kolona);
    void pripremiMenjanje(int kolona, bool* odbij);
    void predPromenu(int kolona, const QVariant& staro, const QVariant& novo, bool* odbij);
    void predBrisanje(bool* odbij);
    void porukaMreze(int poruka);
    void rucnoZatvaranje();
    void kompenzacija();
    void stampa();
    void prikaziPartnera(bool saMestom);
    void postaviNapredak();
    void zatvoriListu();
    QString putnikZaMotor() const;

    std::unique_ptr<clsIOS> m_ios;
    ado::Recordset* m_rs0 = nullptr;
    std::unique_ptr<ado::Recordset> m_cRs;
    ado::RecordsetModel* m_model = nullptr;
    class Napredak;
    std::unique_ptr<Napredak> m_napredak;
    bool m_escVezan = true;
    bool m_vlastitiMotor = false;
    bool m_zatvoren = false;
};

} // namespace vrk::openitems
