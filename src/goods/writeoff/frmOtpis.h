#pragma once
// "Zapisnik o Rashodu - Otpis robe ili Višku": the write-off records of a
// location.  The record navigator over the headers (rs0), the list and the
// record on two tabs, the header boxes with the type of write-off, the line
// grid over the current record's lines (rs1) with its totals in the
// footers, the item typed into the box over the line's code cell, posting
// into the goods ledger and the ledger, deletion with the un-posting and the
// printed record.  The work on the books is OtpisPodaci's.

#include "goods/writeoff/OtpisPodaci.h"

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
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
class Transaction;
}
namespace master {
class Objekat;
}
}

namespace vrk::goods {

class frmOtpis : public QWidget
{
    Q_OBJECT
public:
    explicit frmOtpis(QWidget* parent = nullptr);
    ~frmOtpis() override;

    // Opens a new window; nullptr when it could not open (its message shown).
    static frmOtpis* Prikaz(QWidget* parent = nullptr);
    static void registruj();

    bool OtvoriDB();
    void PuniVrstePromena();
    void cboPromena_Click();
    void PodesiKoloneStavki();
    void ZbirStavki();
    void TraziArtikal();
    void StampajZapisnik();
    void cmdUpis_Click();
    void tbsOpcije_Click(int indeks);

    // What the print hands the report window: the report, the record's
    // title and the values of named report fields, with its rows.
    struct Stampa
    {
        QString izvestaj, naslov;
        QList<QPair<QString, QString>> parametri;
    };
    // Where the print goes: the report window, unless a test installs its
    // own (an empty one restores the window).
    using Stampac = std::function<void(const Stampa&, std::shared_ptr<ado::Recordset>)>;
    static void postaviStampac(Stampac s);

    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rs1() const { return m_rs1.get(); }
    ado::Connection* konekcija() const { return m_con.get(); }
    master::Objekat* cObjekat() const { return m_objekat.get(); }
    qint32 lBrojDokumenta = 1;
    qint32 mPromena = kPrvaVrstaOtpisa;

    RecordNavigator* Navigator = nullptr;
    QPushButton* cmdUpis = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {};
    DataGrid* grid = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cboPromena = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtZagl[3] = {};
    QCheckBox* chkPorez = nullptr;
    QCheckBox* chkKnjizeno = nullptr;
    DataGrid* grdStavke = nullptr;
    MaskedLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void napraviKontrole();
    bool otvoriZaglavlja();
    bool naRedu() const;
    void rs0_MoveComplete();
    void zatvoriStavke();
    void zatvoriPodatke();
    bool kljuceviForme(QKeyEvent* e);
    void rasporedi();
    void txtObjekat_Change();

    // Navigator.
    void preAkcije(int akcija);
    void posleAkcije(int akcija);
    void noviZapis();
    bool sacuvaj();
    void obrisi();
    void omoguci();
    void ponovoNaZapis(qint32 broj);

    // Lines.
    void poveziStavke();
    QVariant celija(int kolona) const;
    bool postaviCeliju(int kolona, const QVariant& v);
    void BeforeColEdit(int kolona, int taster, bool* odustani);
    bool txtArtikal_Validate();
    void NovaLinija();
    void BeforeUpdate(bool* odustani);
    void AfterUpdate();
    void RowColChange(int red, int kolona);
    void PostEvent(int poruka);
    void KeyDown(QKeyEvent* e, bool* progutan);
    void PorezStavke();
    void ponistiStavku();
    void prebaciKodKolonu();

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<OtpisPodaci> m_podaci;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::Recordset> m_rs1;
    std::unique_ptr<ado::RecordsetModel> m_model0;
    std::unique_ptr<ado::RecordsetModel> m_model1;
    std::unique_ptr<ado::Transaction> m_upisNovog;
    std::unique_ptr<master::Objekat> m_objekat;
    bool bSpreman = false;
    bool m_puniListu = false;
};

} // namespace vrk::goods
