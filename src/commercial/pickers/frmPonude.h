#pragma once
// The picker of one partner's offers or customer orders ("Ponude"): a list
// of the partner's documents of one kind and, on the second tab, the items
// of the document current in the list, optionally with the stock of the
// caller's location.  Leaving the window with "&Izlaz" or Esc hands the
// caller the current document's items with whatever was changed in the
// item grid; the changes never reach the database.  The close box hands
// over nothing.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::commercial {

class frmPonude : public QDialog
{
    Q_OBJECT
public:
    // The kind of document listed.
    enum class Vrsta { Ponude, Porudzbe, StarePorudzbe };

    explicit frmPonude(QWidget* parent = nullptr);
    ~frmPonude() override;

    // Each shows the window modally and leaves in `stavke` the items of the
    // document current when the window was left, detached from the
    // database; `stavke` stays closed when nothing is handed over (answer
    // false).  A window serves one call.
    bool Prikaz(const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke);
    bool PrikazPorudzbe(const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke);
    bool PrikazPorudzbaKupca0(const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke);

    // The opening and the answer around the modal show.  pripremi fails
    // (false, the connection's error kept) when the list cannot be read.
    bool pripremi(Vrsta vrsta, const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke);
    bool zavrsi();

    // Registers "frmPonude.Prikaz", "frmPonude.PrikazPorudzbe" and
    // "frmPonude.PrikazPorudzbaKupca0": partner, location and the caller's
    // recordset (ado::Recordset as QObject*) that receives the items.
    static void registruj();

    // ---- controls -------------------------------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QLabel* labTitl = nullptr;
    QCheckBox* chkZalihe = nullptr;
    QPushButton* comIzlaz = nullptr;
    QTabBar* TabStrip1 = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* gridst = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    QString SifraPartnera;
    QString SifraObjekta;
    std::unique_ptr<ado::Recordset> rsLista;
    // The caller's recordset while the window is open.
    ado::Recordset* rsStavke = nullptr;

    void UcitajStavke();
    void DajFilter();
    void OcistiFilter();
    void TabStrip1_Click();
    void comIzlaz_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    void prikaziStavke();
    Vrsta m_vrsta = Vrsta::Ponude;
    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_modelListe, m_modelStavki;
};

} // namespace vrk::commercial
