#pragma once
// The costing wizard "Kreiranje kalkulacija / kopiranje": builds a costing
// from the lines of other documents, or adds them to the costing of the
// same type that carries the typed number.  Step 1 picks the source
// documents and their lines, step 2 shows the header proposal and the chosen
// lines (still editable), step 3 writes the costing.
//
// Modes (Tip): 1 copy into the calling costing editor's table and type;
// 3 a retail costing from a till delivery document (105); 4 a retail
// costing from a wholesale delivery note (107), optionally with a till
// document; 5 a consignment costing from a delivery note (127).  The caller
// reads strBrojKalk and strBrojParagona after Prikaz returns.

#include "costing/engine/KalkWizardIzvori.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class ArrayModel;
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::costing {

class frmKalkMp;

class frmKalkWizard : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString strBrojKalk MEMBER strBrojKalk)
    Q_PROPERTY(QString strBrojParagona MEMBER strBrojParagona)
public:
    explicit frmKalkWizard(QWidget* parent = nullptr);
    ~frmKalkWizard() override;

    // Shows the wizard modally; returns when the user closes it.  fKalk0:
    // the calling costing editor (mode 1), else nullptr.
    void Prikaz(int Tip, QObject* fKalk0, const QString& sDostavnica, const QString& sParPartner0,
                const QVariant& dParDatum0, const QString& strUObjekat, const QString& strIzObjekta);

    // Registers "frmKalkWizard.Prikaz": the arguments of Prikaz in order,
    // the form handed back (the caller reads its answers and lets it go).
    static void registruj();

    // ---- answers ----
    QString strBrojKalk;
    QString strBrojParagona;

    // ---- steps and buttons ----
    void PrikaziKorak();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdIzlaz_Click();
    void cmdSelekt_Click();
    void cmdMinus_Click();
    void cmdStavka_Click(int index);
    void PrikaziUnos(bool v);
    void PodesiKoloneUnosa();
    void PredloziZaglavlje();

    // ---- sources ----
    void KalkulacijeDobavljaca();
    void StavkeKalkulacije();
    void StavkeRacunaPoDatumu();
    void StavkeRacunaPoBroju();
    void StavkeOtpremnica();
    void StavkeIzlaza();
    void StavkeDostavniceSaRabatom();
    void StavkeDostavnice();
    void FormatirajStavke();

    // ---- writing ----
    void UcitajIzabraneStavke();
    void KreirajKalk();
    void NapraviParagonBlok(qint32 lBroj);

    // ---- state ----
    int Tip = 0;
    int Korak = 1;
    ado::Connection* conKalkWizard = nullptr;
    QPointer<frmKalkMp> frmKalk;
    QString strTabelaKalk;
    qint32 lPromenaKalk = 0;
    std::unique_ptr<ado::Recordset> wRs0;
    std::unique_ptr<ado::Recordset> rsStavke;
    ArrayModel* xStavke = nullptr;
    qint32 lBrojNoveKalk = 0;
    QString strDokumentKalk;
    bool bBrisiOtpremnice = false;
    bool bIzEditora = false;
    bool bOdustao = false;
    int iTipUPDV = 0, iTipKPDV = 0;
    Money cStopaPDV, cStopaPDV2, cStopaPDV3;
    QVariant dDospeceKalk, dDatumFaktureKalk;
    QString strPartner0;
    QVariant dDatum0;
    int iKolonaPDV = 0;

    // ---- controls ----
    QFrame* Frame1 = nullptr;
    QLabel* Label1[4] = {};
    QLabel* Label2 = nullptr;
    QLabel* lblPartner[2] = {};
    QLabel* lblKnj = nullptr;
    QLineEdit* txtDobavljac = nullptr;
    QLineEdit* txtFaktura[4] = {};
    QLineEdit* txtKnj = nullptr;
    QLineEdit* txtObjekat0 = nullptr;
    QPushButton* cmdSelekt = nullptr;
    QPushButton* cmdStavka[2] = {};
    DataGrid* gridZaglavlje = nullptr;
    DataGrid* grid = nullptr;
    QFrame* Frame2 = nullptr;
    QLineEdit* txtZagl[9] = {};
    QLineEdit* txtZaglP = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QLineEdit* txtObjekat1 = nullptr;
    QLabel* lblObjekat1 = nullptr;
    QCheckBox* chkNabCeneFazno = nullptr;
    QCheckBox* chkKasa = nullptr;
    QPushButton* cmdMinus = nullptr;
    DataGrid* gridUnos = nullptr;
    QFrame* Picture1 = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;

    // Leave checks: false keeps the focus in the box.
    bool txtFaktura_Validate(int index);
    bool txtZagl_Validate(int index);
    void txtDobavljac_Validate();

protected:
    bool eventFilter(QObject* objekat, QEvent* dogadjaj) override;
    void reject() override;
    void closeEvent(QCloseEvent* dogadjaj) override;

private:
    void napravi();
    bool mp() const;
    RasporedStavki raspored() const;
    KriterijumStavki kriterijum() const;
    // Runs a source on the connection and shows its rows in the line grid.
    bool otvoriStavke(const UpitStavki& u, ado::Connection& c);
    // The other bookkeeping named in txtKnj, opened anew; false after its message.
    bool otvoriDruguBazu();
    QList<QVariantList> redoviUnosa() const;
    void postaviRedoveUnosa(const QList<QVariantList>& redovi);
    void zatvoriSkupove();
    void pozicionirajEditor();
    // The supplier's name in both name labels.
    void prikaziPartnera(const QString& sifra);

    std::unique_ptr<ado::Connection> m_svojaKonekcija;
    std::unique_ptr<ado::Connection> conDrugaBaza;
    std::unique_ptr<ado::RecordsetModel> m_modelStavke;
    std::unique_ptr<ado::RecordsetModel> m_modelZaglavlja;
    QStringList m_naziviKolona;
};

} // namespace vrk::costing
