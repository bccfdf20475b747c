#pragma once
// The editor of offers (frmPonuda) and of supplier orders (frmPorudzba):
// the record navigator over the headers rs0 on top, the header list `grid`
// behind the first tab, the header boxes and the line grid `grdStavke`
// over rs1 behind the second, and the article entry `txtArtikal` laid over
// the line grid while a code is typed.  One window template serves both
// documents; OblikPonude says where they differ.

#include "commercial/offers/OblikPonude.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>
#include <memory>

class QGroupBox;
class QKeyEvent;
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
}

namespace vrk::commercial {
struct DeloviUrednika;
}

namespace vrk::commercial::ponude {

class UpisBroja;
struct NovaStavka;

class frmPonuda : public QWidget
{
    Q_OBJECT
public:
    explicit frmPonuda(Dokument dokument, QWidget* parent = nullptr);
    ~frmPonuda() override;

    // The editor for browsing and entry; nullptr when the opening failed
    // (its message has been shown).
    static frmPonuda* Prikaz(Dokument dokument);
    // The supplier order opened as a goods receipt from a supplier.
    static frmPonuda* Prijemnica();
    static void registruj();

    Dokument dokument() const { return m_dokument; }
    const OblikPonude& oblikDokumenta() const { return oblik(m_dokument); }

    // ---- controls (their objectName is the name given) ----------------------
    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {};
    DataGrid* grid = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtZagl[8] = {};  // the supplier order has no 4 and 5
    QLabel* Label1[6] = {};
    DataGrid* grdStavke = nullptr;
    MaskedLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;
    QPushButton* comPrenos = nullptr;  // offer only
    QPushButton* comPor = nullptr;     // supplier order only

    // ---- data ---------------------------------------------------------------
    std::unique_ptr<ado::Connection> conForma;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rs1;
    std::unique_ptr<invoicing::clsRabati> cRabati;  // offer only
    qint32 lBroj = 1;

    // The selected tab's key ("Tabela", "Detalji").
    QString tekuciJezicak() const;

    // The document shown into a new sheet: bSnimi false, a new file of the
    // export folder opened for the user; true, the fixed file the mail
    // takes along, not opened.  False when no file was written.
    bool PunudaUExcel(bool bSnimi);
    // The report the last print showed ("" when none).
    QString poslednjiIzvestaj() const { return m_izvestaj; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // ---- opening and tables -------------------------------------------------
    bool OtvoriDB();
    bool otvoriKorake();
    bool obradiGreskuOtvaranja(bool* ponovi);
    void PostaviKoloneStavki();
    void PrikaziUkupno();
    void rs0_MoveComplete();
    void vezi();

    // ---- window -------------------------------------------------------------
    void napravi();
    void napraviZaglavlje(QWidget* okvir);
    void povezi();
    void Form_Resize();
    void tbsOpcije_Click();
    bool Form_KeyDown(QWidget* fokus, QKeyEvent* e);
    void txtPartner_Validate();
    commercial::DeloviUrednika delovi() const;

    // ---- navigator ----------------------------------------------------------
    void Navigator_BeforeAction(int akcija);
    void Navigator_AfterAction(int akcija);
    void Navigator_Error(const QString& kod, const QString& opis);
    void noviZaglavlje();
    // Writes wait for the header list to be read whole: on the server its
    // reading holds a transaction of its own that a write must not join.
    void dovrsiCitanje();
    // Browsing (mode 1) enables the button, the tabs and line entry.
    void primeniRezim();

    // ---- print, mail and the two fill buttons ---------------------------------
    void StampaPonude();
    void StampaPorudzbe();
    // The two questions, then the print, the mail or the sheet.
    void stampajIliIzvezi();
    void stampaj(std::unique_ptr<ado::Recordset> podaci, const QString& izvestaj, const QString& lblKD, const QString& prikaz);
    void posalji();
    bool naZaglavlju() const;
    void comPrenos_Click();
    void comPor_Click();
    // The question before the picked lines replace or follow the present
    // ones: 1 delete them, 0 keep them, -1 cancel.
    int brisatiPostojece(bool saOdustani);
    void upisiPrenete(const QList<NovaStavka>& stavke, bool obrisi);

    // ---- line entry ---------------------------------------------------------
    bool txtArtikal_Validate();
    void grdStavke_RowColChange(int prosliRed, int proslaKolona);
    void grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani);
    void grdStavke_OnAddNew();
    void grdStavke_BeforeColUpdate(int kolona, const QVariant& nova);
    void grdStavke_BeforeUpdate(bool* odustani);
    void grdStavke_AfterUpdate();
    void grdStavke_KeyDown(QKeyEvent* e, bool* proguta);
    void grdStavke_PostEvent(int poruka);
    void grdStavke_Error();
    void TraziArtikal();
    void dopuniKljuceve();
    void kolicinaIzPaketa();
    void tarifaStavke();
    // The package size of the current line: as shown, else its article's.
    double velicinaPakovanja() const;

    Dokument m_dokument;
    bool m_prijemnica = false;
    std::unique_ptr<ado::RecordsetModel> m_modelZaglavlja;
    std::unique_ptr<ado::RecordsetModel> m_modelStavki;
    std::unique_ptr<UpisBroja> m_upisZaglavlja;
    std::unique_ptr<UpisBroja> m_upisStavke;
    QString m_izvestaj;
};

} // namespace vrk::commercial::ponude
