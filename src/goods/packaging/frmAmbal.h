#pragma once
// "Evidencija Ambalaže": packaging documents entered on their own, through
// the record navigator: the header (number "A-" and the number, partner,
// date, location, delivery note, note, type 121 or 221), its lines one per
// packaging code, editable while a saved header is browsed, and its print.
// The third tab holds the balances and cards of the packaging.

#include <QtWidgets/QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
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
namespace master {
class Partner;
}
}

namespace vrk::goods {

class frmAmbal : public QWidget
{
    Q_OBJECT
public:
    explicit frmAmbal(QWidget* parent = nullptr, ado::Connection* con = nullptr);
    ~frmAmbal() override;

    // Opens the window in the main window, not modal; false when its data
    // could not be opened (the window is then gone).
    static bool Prikaz();
    static void registruj();

    // Opens the three recordsets; a book without (some of) the tables gets
    // them first.  False when the window cannot work.
    bool OtvoriDB();
    void StampajDokument();
    // The header recordset's move: loads the lines of the document moved to.
    void rs0_MoveComplete();
    // The report buttons: 0 balance, 1 card, 2 print of the report grid.
    void cmdStanje_Click(int index);

    RecordNavigator* Navigator = nullptr;
    QTabWidget* tbsOpcije = nullptr;
    DataGrid* grid = nullptr;
    QLineEdit* txtZagl[8] = {};
    QLabel* lblPartner = nullptr;
    DataGrid* grdStavke = nullptr;
    DataGrid* DropAmbalaza = nullptr;
    QLineEdit* txtIzv[6] = {};
    QPushButton* cmdStanje[3] = {};
    DataGrid* grdAmbal = nullptr;
    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rsStavke() const { return m_rs1.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The columns of the lines grid.
    enum KolonaStavke { kSifra, kNaziv, kUlaz, kIzlaz, kBroj };

    void napraviZaglavlje(QWidget* panel);
    void napraviStavke();
    void napraviIzvestaje(QWidget* panel);
    void pre(int akcija);
    void posle(int akcija);
    void uzmiBroj();
    void proveriPolje(int index);
    bool proveriKriterijum(int index);
    void tbsOpcije_Click(int index);
    void poruka(int broj);
    void otvoriPadajucu();
    void izaberiSifru();
    void natpisi();
    void osveziStavke();
    bool naRedu() const;
    void zatvoriPodatke();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::Recordset> m_rs1;
    std::unique_ptr<ado::Recordset> m_sifarnik;
    std::unique_ptr<ado::Recordset> m_izvestaj;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_model1, m_modelSifarnika, m_modelIzvestaja;
    std::unique_ptr<ado::Transaction> m_upisNovog;
    std::unique_ptr<master::Partner> m_partner;
    qint32 m_tekuci = 0;
    QString m_nazivSifre;
};

} // namespace vrk::goods
