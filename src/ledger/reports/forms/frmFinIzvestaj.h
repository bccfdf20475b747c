#pragma once
// The ledger report dialog: seven tabs (account cards, partner cards,
// account breakdown, trial balance, open-item statements, journal, balances of
// typed accounts) over one period frame, a button bar that runs the selected
// report into the dialog's own grids or into a report window, and the card
// and balance buttons of the result grids.  Every opening is a new dialog
// with its own ledger object and result; nothing is stored when it closes.

#include "platform/core/Money.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QVBoxLayout;

namespace vrk {
class ArrayModel;
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace reports {
class frmIzvestaji;
}
namespace ledger {

class Finansijsko;

class frmFinIzvestaj : public QWidget
{
    Q_OBJECT
public:
    explicit frmFinIzvestaj(QWidget* parent = nullptr);
    ~frmFinIzvestaj() override;

    // izv: the zero-based report (tab izv + 1); it comes back as the tab.
    void Prikaz(int& izv, bool bSamoIzv, bool bDobav = false);

    // ---- runs ------------------------------------------------------------------
    void Zakljucni();
    void Kartica();
    void KarticaKD();
    void Specif();
    void IOSKartica(bool Saldo);
    void IOS();
    void Dnevnik();

    // ---- result grids ------------------------------------------------------------
    void PrikaziTabelu(ado::Recordset* rs, const QString& naslov);
    void PrikaziKarticu();
    void SledecaKartica();
    void PrethodnaKartica();
    void PripremiSaldo();
    void PodrazumevaniTekstIosa();
    // The letter is kept only while the dialog is open: nothing is written.
    void SnimiTekstIosa(const QString& fajl, const QString& tekst);

    // ---- buttons -----------------------------------------------------------------
    void cmdPrint_Click(int index);
    void cmdK_Click();
    void cmdKart_Click(int index);
    void cmdSaldo_Click();
    void cmdIOSSt_Click();
    void cmdCancel_Click();

    Finansijsko* cFinansijsko() const { return m_fin.get(); }
    ado::Recordset* rsIzv() const { return m_rsIzv.get(); }
    int iTab() const { return m_iTab; }
    QString sOpisPerioda() const { return m_sOpisPerioda; }
    QString sNaslovIzvestaja() const { return m_sNaslovIzvestaja; }
    DataGrid* grid0() const { return m_grid0; }
    DataGrid* grid1() const { return m_grid1; }
    ArrayModel* nizKartice() const { return m_niz; }

    // Every report window the dialog makes passes here before it shows its
    // report, so that a caller can choose the output (tests take the screen).
    using PripremaIzvestaja = std::function<void(reports::frmIzvestaji&)>;
    static void postaviPripremuIzvestaja(PripremaIzvestaja p);

    static QString tekstIosa();
    // The opener of "frmFinIzvestaj" in the registry of forms.
    static void registruj();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Kontrole;
    void napravi();
    QWidget* napraviPanelKartica();
    QWidget* napraviPanelPartner();
    QWidget* napraviPanelSpecif();
    QWidget* napraviPanelZakljucni();
    QWidget* napraviPanelIos();
    QWidget* napraviPanelDnevnik();
    QWidget* napraviPanelSaldo();
    void ucitaj();
    void tbsOpcije_Click(int index);
    void optKD_Click(int index);
    void optIOS_Click(int index);
    void txtNivo_Change();
    void txtNaslov_Change();
    void txtSpecif_Change();
    bool txtSpecif_Validate();
    bool txtDatum_Validate(int index);
    bool txtDoValute_Validate();
    bool txtDnevnik_Validate(int index);
    void txtPartP_LostFocus(int index);
    void periodIzPolja();
    bool gridTaster(QKeyEvent* e);
    void otvoriKarticuReda();
    void otvoriKarticu(const QString& konto, const QString& partner);
    // The report part of a run: a new window with the title and condition;
    // the fields named in prazna print empty.
    QPointer<reports::frmIzvestaji> stampaj(const QString& izvestaj, ado::Recordset* rs, const QString& naslov,
                                            const QString& uslov, bool zadrzi = false,
                                            const QStringList& prazna = {});
    void greskaSelekcije(const QString& naslov, qint64 broj, const QString& opis);
    void pomeriGridNaDijalog(DataGrid* g);
    void pretrazi(bool napred);

    std::unique_ptr<Kontrole> c;
    std::unique_ptr<Finansijsko> m_fin;
    // Shared: the result table keeps the rows it shows after a later run
    // has replaced the result.
    std::shared_ptr<ado::Recordset> m_rsIzv;
    std::unique_ptr<ado::Recordset> m_rsKartica;
    std::shared_ptr<ado::Recordset> m_rsDnevnik;
    std::shared_ptr<ado::Recordset> m_rsGrid0;
    std::unique_ptr<ado::RecordsetModel> m_model0;
    DataGrid* m_grid0 = nullptr;
    DataGrid* m_grid1 = nullptr;
    ArrayModel* m_niz = nullptr;
    QString m_sNaslovIzvestaja, m_sOpisPerioda, m_sKontoKartice;
    std::array<QString, 8> m_naslovi;
    QString m_sKontoRoba, m_sKontoTroskovi, m_sKontoPrihodi, m_sKontoPorezi;
    bool m_bTabela = false;
    int m_iTab = 0;
    bool m_ucitan = false;
    // Its failure to open is told already (the menu need not say it again).
    bool m_receno = false;
};

} // namespace ledger
} // namespace vrk
