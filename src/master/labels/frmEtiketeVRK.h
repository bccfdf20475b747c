#pragma once
// "Štampa Etiketa / cijena / barkodova": the label list of one goods
// document (or of the till's price changes of a period), marked, edited and
// completed with declaration texts, and printed as declarations, prices,
// barcodes or declarations with barcode through the label reports.

#include "master/labels/EtiketeSpisak.h"

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::master {

class frmEtiketeVRK : public QDialog
{
    Q_OBJECT
public:
    explicit frmEtiketeVRK(QWidget* parent = nullptr);
    ~frmEtiketeVRK() override;

    // Shows the form modally for the document the header recordset stands on
    // (sTabela0: its line table, "KalkMP", "Kalk", "Racun", "Popis",
    // "NivelMP", "Nivel").  False when the form was not shown (cancelled).
    bool Prikaz(ado::Recordset* izRs, const QString& sTabela0);
    // Everything Prikaz does before the form is shown; false on Cancel.
    bool Pripremi(ado::Recordset* izRs, const QString& sTabela0);
    // The same for one item of the stock list: found by its id when one is
    // given, else by its barcode; objekat is the location the labels name.
    bool PrikazArtikla(const QString& barkod, const QVariant& sifra, const QString& objekat);
    bool PripremiArtikal(const QString& barkod, const QVariant& sifra, const QString& objekat);

    void Etikete();
    void EtiketeZaPeriod();
    void KreirajTabele(const QString& upit, const QVariantList& parametri);
    void StilOznacenih();
    void cmdEtik_Click(int indeks);
    void cmdUpis_Click(int indeks) { UpisiTekstDeklaracije(indeks); }
    void cmdSelDan_Click(int indeks);
    void OznaciStavke(int indeks);
    void UpisiTekstDeklaracije(int indeks);
    QList<qint64> SerijskaObradaBB();
    void PripremiEtikete();
    void PostaviStampu();
    void StampaDeklaracija();
    void StampaCijena();
    void StampaBarkodova();
    void StampaDeklaracijaSaBarkodom();
    void KodirajBarkodove();
    void otpVelicina_Click(int indeks);
    bool txtJedna_Validate(int indeks);
    // The grid took a changed cell of the column into its row.
    void grid_AfterColUpdate(int kolona);

    DataGrid* grid() const { return m_grid; }
    ado::Recordset* rsEtikete() const { return m_rsEtikete.get(); }
    ado::Recordset* rsSpisak() const { return m_rsSpisak.get(); }
    reports::frmIzvestaji* izvestaj() const { return m_izv; }
    bool bVeleprodaja() const { return m_veleprodaja; }
    QString sNazivObjekta() const { return m_nazivObjekta; }
    QString poslednjiIzvestaj() const { return m_poslednjiIzvestaj; }
    QPushButton* cmdEtik(int i) const { return m_cmdEtik[i]; }
    QLineEdit* txtDeklar(int i) const { return m_txtDeklar[i]; }
    QLineEdit* txtMargine(int i) const { return m_txtMargine[i]; }
    QLineEdit* txtJedna(int i) const { return m_txtJedna[i]; }
    QRadioButton* otpVelicina(int i) const { return m_otpVelicina[i]; }
    QCheckBox* chkPopust() const { return m_chkPopust; }
    QCheckBox* chkKolicine() const { return m_chkKolicine; }
    QGroupBox* fraDodajSve() const { return m_fraDodajSve; }

    // Where a print goes: the report window's Prikaz unless a test installs
    // its own (it gets the prepared window, the report name and the rows).
    using Stampa = std::function<void(reports::frmIzvestaji&, const QString&, ado::Recordset*)>;
    static void postaviStampu(Stampa s);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void napraviKontrole();
    void povezi();
    void stampaj(const QString& izvestaj);
    void Form_QueryUnload();
    int velicina() const;
    QList<ado::Bookmark> izbor();
    void osvezi();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rsEtikete;
    std::unique_ptr<ado::Recordset> m_rsSpisak;
    std::unique_ptr<ado::RecordsetModel> m_model;
    reports::frmIzvestaji* m_izv = nullptr;
    Etikete::Izvestaji m_izvestaji;
    QString m_tabela;
    qint64 m_broj = 0;
    QString m_sifraObjekta;
    QString m_nazivObjekta;
    QString m_dobavljac;
    QString m_poslednjiIzvestaj;
    bool m_veleprodaja = false;
    // The list of one item (the stock list's labels) instead of a document.
    bool m_zaArtikal = false;
    QString m_barkodArtikla;
    QVariant m_sifraArtikla;
    bool m_zatvoren = false;
    int m_dugme = -1;

    QWidget* m_picture1 = nullptr;
    DataGrid* m_grid = nullptr;
    QRadioButton* m_otpVelicina[4] = {};
    QCheckBox* m_chkPopust = nullptr;
    QCheckBox* m_chkKolicine = nullptr;
    QLineEdit* m_txtMargine[2] = {};
    QLineEdit* m_txtDeklar[7] = {};
    QLabel* m_label4[9] = {};
    QPushButton* m_cmdUpis[4] = {};
    QPushButton* m_cmdEtik[10] = {};
    QGroupBox* m_fraDodajSve = nullptr;
    QLabel* m_lblJedan[3] = {};
    QLineEdit* m_txtJedna[3] = {};
    QPushButton* m_cmdSelDan[2] = {};
};

} // namespace vrk::master
