#pragma once
// "Dokumenti Osnovnih Sredstava": the asset documents, one header at a time
// with its lines (one asset each).  The navigator adds and changes headers
// and opens the lines; leaving the lines of an unposted document brings the
// register in line with it.  Documents are also made from the register's
// purchases and from the warehouse's hand-overs.

#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
class Transaction;
}
}

namespace vrk::assets {

class frmOSDok : public QWidget
{
    Q_OBJECT
public:
    explicit frmOSDok(QWidget* parent = nullptr);
    ~frmOSDok() override;

    // Opens and shows a new window; nullptr after the message when the
    // document table cannot be opened.
    static frmOSDok* Prikaz();
    bool OtvoriDB();

    QString SledeciBrojDokumenta(int promena);
    void PreracunajOsnovnaSredstva();
    void PrikaziZbirove();
    void PuniListeObjekata();
    void PuniLokacije(const QString& sObjekat, bool bCiljna);
    void cmdPrepis_Click();
    void cmdRobDok_Click();

    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rs1() const { return m_rs1.get(); }
    int brojDokumenta() const { return m_broj; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void napraviKontrole();
    QWidget* napraviZaglavlje(QWidget* okvir);
    void pomerenRed();
    void preAkcije(int akcija);
    void posleAkcije(int akcija);
    void navigatorGreska(const QString& kod, const QString& opis, const QString& broj);
    void izborVrste(int indeks);
    void izborIzListe(QComboBox* lista, int polje);
    void poljePromenjeno(int indeks);
    void trazi(QComboBox* lista, const QString& tekst);
    void kolonaIzmenjena(int kolona);
    void porukaGrida(int poruka);
    void OtkaziIzmenuStavke();
    void PrikaziSifarnikOS();
    void tabKlik(int indeks);
    void prikaziStavke();
    void prepisan(int broj);
    bool naRedu() const;

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0, m_rs1, m_rsObj, m_rsLok;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_model1;
    std::unique_ptr<ado::Transaction> m_brojanje;

    RecordNavigator* m_nav = nullptr;
    QTabWidget* m_tabs = nullptr;
    QList<QWidget*> m_okviri;
    DataGrid* m_grid = nullptr;
    DataGrid* m_grdStavke = nullptr;
    QWidget* m_zaglavlje = nullptr;
    QComboBox* m_cboDok = nullptr;
    QComboBox* m_cboObjekat = nullptr;
    QComboBox* m_cboLokacija = nullptr;
    QComboBox* m_cboUObjekat = nullptr;
    QComboBox* m_cboULokacija = nullptr;
    QCheckBox* m_chkKnjizeno = nullptr;
    QLabel* m_lblPartner = nullptr;
    QList<QLineEdit*> m_txtZagl;
    QPushButton* m_cmdKnjizi = nullptr;
    QPushButton* m_cmdPrepis = nullptr;
    QPushButton* m_cmdRobDok = nullptr;
    QProgressBar* m_pb1 = nullptr;

    int m_broj = 0;
    int m_vrsta = 1;
    bool m_bDelete = false, m_bUpdate = false, m_bAdd = false;
    bool m_puniListu = false;
};

} // namespace vrk::assets
