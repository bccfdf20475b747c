#pragma once
// The partner entry form: browses, enters, changes, copies and prints
// business partners one row at a time on the record navigator, proposes
// new codes, checks the row before it is saved, keeps the partner's bank
// accounts and hands the partner that was current at closing to the
// shared partner object.

#include <QtCore/QMap>
#include <QtCore/QVariantList>
#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vrk {
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
}
} // namespace vrk

namespace vrk::master {

class frmPartner : public QDialog
{
    Q_OBJECT
public:
    explicit frmPartner(QWidget* parent = nullptr);
    ~frmPartner() override;

    // Shows the form modally on the code; an empty code starts a new partner.
    void Prikaz(const QString& sifra);
    void PrikazNoModal(const QString& sifra);
    // Loads the form on the code (and starts a new row for an empty one)
    // without showing it; false after the loading message.
    bool ucitaj(const QString& sifra);

    // ---- procedures the form runs --------------------------------------------
    QString DajNovuSifru();
    QString DajSifruPoslovnice(const QString& sifra);
    bool OtvoriZemlje();
    void PrikaziZiroRacune(const QString& sifra);
    void PrikaziBanku();
    bool UpisiZiroRacun(const QString& sifra, const QString& racun);
    void ProveriPibNaWebu();
    void OcistiPolja();
    bool ProveriPib();
    bool JeDomaci() const;
    void UcitajSifarnike();
    void OtvoriTipKat(const QString& tabela);
    void IzaberiPutnika();
    void IzaberiMesto();
    void IzaberiZemlju();
    void StampajSpisak();

    // Leaving a field: false keeps the focus there.
    bool txtPIB_Validate();
    bool txtNazivFirme_Validate();
    bool txtMesto_Validate();
    bool txtZemlja_Validate();
    bool txtZiroRacun_Validate();

    ado::Recordset* rsP() const { return m_rsP.get(); }
    ado::Recordset* mesta() const { return m_mesta.get(); }
    RecordNavigator* navigator() const { return m_nav; }
    // The code handed over at closing.
    QString sifra() const { return m_sifra; }
    bool jedinstvenPib() const { return m_jedinstvenPib; }
    // The hand-over to the shared partner object (run at closing).
    void Form_QueryUnload();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void napraviKontrole();
    QLineEdit* polje(const char* ime, const QString& kolona);
    void preAkcije(int akcija);
    void posleAkcije(int akcija);
    void greskaAkcije(const QString& kod, const QString& opis, const QString& broj);
    void otvoriZiroRacune();
    void postavi(const QString& kolona, const QVariant& vrednost);
    void prikaziRed();
    void osveziKontrole();
    void izaberiIzCombo(QComboBox* cbo, const QString& kolona, bool broj);
    void nadjiUCombo(QComboBox* cbo, const QString& tekst);
    bool mozeRabat() const;
    bool nijeNaRedu() const;

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rsP;
    std::unique_ptr<ado::Recordset> m_mesta;
    std::unique_ptr<ado::Recordset> m_zemlje;
    std::unique_ptr<ado::Recordset> m_banke;
    RecordNavigator* m_nav = nullptr;
    QString m_sifra;
    QString m_plafon = QStringLiteral("6600");
    bool m_pravoBrisanja = false, m_pravoIzmene = false, m_pravoUnosa = false, m_pravoRabata = false;
    bool m_jedinstvenPib = false;
    bool m_izbor = false;      // a picker was opened
    bool m_noviRed = false;
    bool m_snimljen = false;
    bool m_ucitan = false;
    QVariantList m_kopija;
    QStringList m_kopijaKolone;
    QList<int> m_kopijaTipovi;

    QMap<QString, QLineEdit*> m_polja;
    QList<QPair<QCheckBox*, QString>> m_cekovi;
    QCheckBox* chkRupa = nullptr;
    QCheckBox* chkKopi = nullptr;
    QCheckBox* chkMobileOrders = nullptr;
    QComboBox *cboTip = nullptr, *cboKateg = nullptr, *cboBonitet = nullptr, *cboPutnik = nullptr,
              *cboAsortiman = nullptr;
    QLabel* lblBanka = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* lblAsortiman = nullptr;
    QListWidget* lstZiro = nullptr;
};

} // namespace vrk::master
