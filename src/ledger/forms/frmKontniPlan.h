#pragma once
// The chart of accounts: browsed by class, searched as the user types,
// edited through the record navigator or the grid, printed, exported and
// imported, and in the year of the change of charts mapped to the new chart.
// Modal; when it closes, the account it stands on is handed back to the
// control the user came from (a box tagged "Konto", the "Konto" column of a
// grid tagged "Grid/Partner") and kept in IzabraniKonto.

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::ledger {

class frmKontniPlan : public QDialog
{
    Q_OBJECT
public:
    explicit frmKontniPlan(QWidget* parent = nullptr);
    ~frmKontniPlan() override;

    // mvKlasa: the accounts whose code begins with it (empty: the whole
    // chart).  rsKP0: the caller's chart rows, shown and moved as they are;
    // none: the window reads its own.  Returns when the window has closed.
    void Prikaz(const QVariant& mvKlasa = QVariant(), ado::Recordset* rsKP0 = nullptr);

    // Writes the account into the control as the closing window does.
    static void predajKonto(QWidget* kontrola, const QString& konto);

    QString IzabraniKonto;

    RecordNavigator* Navigator = nullptr;
    QCheckBox* chkSamoSaPrometom = nullptr;
    QCheckBox* chkKopi = nullptr;
    QWidget* picVrh = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* cmdDalje = nullptr;
    QPushButton* cmdDodaj = nullptr;
    QPushButton* cmdTabela = nullptr;
    QPushButton* cmdAktivni = nullptr;
    QPushButton* cmdExport[2] = {nullptr, nullptr};
    QTabBar* tbsOpcije = nullptr;
    DataGrid* grdKP = nullptr;
    DataGrid* grdAccounts = nullptr;
    DataGrid* tddAccounts = nullptr;
    QWidget* picDetalj = nullptr;
    QLineEdit* txtNoviKonto = nullptr;
    QLabel* lblNoviKonto = nullptr;
    QComboBox* cboAccount = nullptr;

    ado::Recordset* rsKp() const { return m_rsKp; }
    ado::Recordset* rsAcc() const { return m_rsAcc.get(); }
    bool noviKontniPlan() const { return m_noviKP; }
    bool maticniKontniPlan() const { return m_maticni; }

    // The structure change for the new chart (asks first) and the parent
    // chart's lists: offered by no control.
    void ModiStruKP();
    void UcitajAccounts();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void napraviOkvir();
    void napraviDetalje();
    bool ucitaj(bool sva);
    void napraviKlon();
    void postaviPrava();
    void prikaziStranu(int strana);
    void postaviKolonuNovogKonta();
    void UcitajNoviKP();
    void ponudiNoveKontaUGridu();
    void izaberiUListi(const QString& tekst);
    void trazi(bool poNazivu);
    void traziDalje();
    void tabela();
    void export_();
    void import_();
    void stampa();
    void preAkcije(int akcija);
    void posleAkcije(int akcija);
    bool proveriNoviKonto(const QVariant& novo);
    bool odbijKnjizeno(const QString& konto);
    void predajIzbor();
    bool uIzmeni() const;
    void status(const QString& tekst);

    QString m_klasa;
    ado::Recordset* m_rsKp = nullptr;
    std::unique_ptr<ado::Recordset> m_vlastiti;
    std::unique_ptr<ado::Recordset> m_klon;
    std::unique_ptr<ado::Recordset> m_rsAcc;
    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::RecordsetModel> m_model, m_modelAcc, m_modelDrop;
    QWidget* m_pozivalac = nullptr;
    QVariantList m_zapamceni;
    QStringList m_zapamcenaPolja;
    bool m_pravoDodaj = false, m_pravoMenja = false, m_pravoBrise = false;
    bool m_kuf = false, m_maticni = false, m_noviKP = false, m_noviPromenjen = false;
    bool m_predat = false;
    // Left with Esc: with nothing searched for, nothing is handed back.
    bool m_odustao = false;
};

} // namespace vrk::ledger
