#pragma once
// The invoice wizard: a customer return built from the lines of one earlier
// document of the customer (mode 0), or lines from an assortment added to
// the document open in the invoice form (mode 2).  Step 1 chooses the
// source and selects lines, step 2 shows the header and the quantities,
// step 3 writes the document (or, for a return under the warehouse system,
// a return announcement in the presale database).

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class ArrayModel;
class DataGrid;
}

namespace vrk::ado {
class Connection;
class Recordset;
class RecordsetModel;
}

namespace vrk::invoicing {

class Faktura;

class frmFaktWizard : public QDialog
{
    Q_OBJECT
public:
    explicit frmFaktWizard(QWidget* parent = nullptr);
    ~frmFaktWizard() override;

    // Tip 0 or 2; fFakt0 the invoice object bound to the invoice form that
    // opened the wizard, or nullptr from the main menu.  Shows the wizard
    // modally, then moves the invoice form to what was made (or opens the
    // announcements form).
    void Prikaz(int Tip = 0, Faktura* fFakt0 = nullptr);
    // The steps of Prikaz before and after the modal show.
    bool pripremi(int Tip, Faktura* fFakt0);
    void zavrsi();

    // ---- state the creation steps read ---------------------------------------------------------
    int mTip = 0;
    int mKorak = 1;
    QString mTabelaStavki = QStringLiteral("RACUN");
    int mPromenaDok = 225;
    QString mObjekatFakture;
    bool mIzFakture = false;
    qint32 mNoviBroj = 0;
    QString mObjekatIzvora, mPutnikIzvora, mPartnerGkIzvora;
    ado::Recordset* wRs0() const { return m_wRs0.get(); }
    ado::Recordset* mRsStavke() const { return m_rsStavke.get(); }
    ArrayModel* mIzbor() const { return m_izbor; }
    // Times the quantity check beeped.
    int piskova() const { return m_piskova; }

    // ---- steps and handlers -----------------------------------------------------------------------
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdStavka_Click(int index);
    void PrikaziKorak();
    void Prikaz2(bool bPrikazi);
    void PopuniZaglavlje(bool bNoviBroj);
    void PuniTipPovrata();
    void OtvoriListu();
    void UcitajStavke();
    void PodesiKolone();
    void PrenesiSelektovane();
    void PripremiUnos();
    void KreirajFakt();
    void KreirajNajavu();
    void txtKupac_Validate();
    void txtFaktura_Change();
    void txtFaktura_Validate();
    void txtAsort_Change();
    // gridUnos: a typed quantity is checked before it is stored.
    void gridUnos_BeforeColUpdate(int column, const QVariant& oldValue, const QVariant& newValue, bool* cancel);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    void pomeriListu(qint64 red);
    bool naIzvoru() const;
    void postaviNajavuPoObjektu(const QString& objekat);
    void piskni();

    ado::Connection* m_conn = nullptr;
    std::unique_ptr<ado::Connection> m_sopstvena;
    Faktura* m_faktura = nullptr;
    std::unique_ptr<ado::Recordset> m_wRs0;
    std::unique_ptr<ado::Recordset> m_rsStavke;
    ado::RecordsetModel* m_modelListe = nullptr;
    ado::RecordsetModel* m_modelStavki = nullptr;
    ArrayModel* m_izbor = nullptr;
    int m_piskova = 0;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtKupac = nullptr;
    QLineEdit* txtFaktura[2] = {};
    QLabel* lblAsort = nullptr;
    QLineEdit* txtAsort = nullptr;
    QPushButton* cmdStavka[2] = {};
    DataGrid* gridZaglavlje = nullptr;
    DataGrid* grid = nullptr;
    QLineEdit* txtZagl[6] = {};
    QLabel* lblPartner[2] = {};
    QComboBox* cboTipPovrata = nullptr;
    QCheckBox* chkNajava = nullptr;
    DataGrid* gridUnos = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
};

// Registers "frmFaktWizard" (mode, invoice object) and the goods menu's
// document dispatcher that opens it for "&8. Povratnica kupca".
void registrujFaktWizard();

} // namespace vrk::invoicing
