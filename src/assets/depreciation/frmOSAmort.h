#pragma once
// "Obračun amortizacije": the accounting depreciation of a period computed,
// shown with its column totals, recapitulated, printed, exported and posted
// into the asset history and the general ledger.  The tax depreciation and
// its archive are reached from here too.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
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
}

namespace vrk::assets {

class frmOSAmort : public QWidget
{
    Q_OBJECT
public:
    explicit frmOSAmort(QWidget* parent = nullptr);
    ~frmOSAmort() override;

    static frmOSAmort* Prikaz();

    ado::Recordset* rs0() const { return m_rs0.get(); }
    // The grid shows the accounting calculation (else the tax one).
    bool knjigovodstveniPrikaz() const { return m_knjigovodstveni; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    void napraviKoloneGrida();
    bool Ucitaj();
    void citajRadnuTabelu();
    void saberiKolone();
    void aktivna();
    void izborGrupe(int indeks);
    void mesec();
    void cmdAmort(int indeks);
    bool obracun();
    bool rekapitulacija();
    bool knjizenje();
    // False, having said why, when the period's earlier ledger lines stop
    // its posting into `nalog` (empty: no ledger step).
    bool dozvoljenoKnjizenje(const QString& ime, const QString& nalog, const QString& naslov);
    // The grid narrowed to the assets the posting writes; their number and
    // sum as the question states them.
    QString prikaziStavkeKnjizenja();
    void oaArhiva();
    bool poreskiObracun();
    bool poreskaRekapitulacija();
    void poreskiPrikaz(std::unique_ptr<ado::Recordset> rs, const QString& sume, int prva, int poslednja);
    void oaSnimi();
    void stampa();
    void excel();
    bool korak(const std::function<bool()>& f);
    void prikazi(std::unique_ptr<ado::Recordset> rs, DataGrid* grid);
    void oboji(bool knjigovodstveni);
    bool imaPodataka() const;
    int izabranaGrupa() const;
    QString fajlIzgleda() const;

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QWidget* m_picture1 = nullptr;
    QLineEdit *m_txtGodina = nullptr, *m_txtMesec = nullptr, *m_txtKonto = nullptr, *m_txtObjekat = nullptr,
              *m_txtNalog = nullptr;
    QLineEdit* m_txtDatum[2] = {nullptr, nullptr};
    QCheckBox* m_chkAktivna = nullptr;
    QList<QRadioButton*> m_optGrupa;
    QList<QPushButton*> m_cmdAmort;
    QPushButton *m_cmdOAarh = nullptr, *m_cmdOApg = nullptr;
    DataGrid *m_grdStavke = nullptr, *m_grdPivot = nullptr;
    bool m_reval = false, m_vijekMjeseci = false, m_rekapitulacija = false, m_knjigovodstveni = false;
    QGroupBox* m_frame1 = nullptr;
    QString m_greska;
};

} // namespace vrk::assets
