#pragma once
// The stock-based item picker ("Prenos artikala"): the items of one
// location's stock in an in-memory list, narrowed by group, category and a
// search text, where the user types quantities (or numbers of packages) for
// many items at once; offers and customer orders take the rows with a
// quantity as their lines.  Nothing is written to the database.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::goods {

class frmPrenosArt : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrenosArt(QWidget* parent = nullptr);
    ~frmPrenosArt() override;

    // Shows the picker modally over the location's stock ("01" when empty)
    // and hands over the list with the typed quantities; the caller owns it.
    std::unique_ptr<ado::Recordset> Prikaz(const QString& sObjekta);
    // The steps of Prikaz before and after the modal show.
    void pripremi(const QString& sObjekta);
    std::unique_ptr<ado::Recordset> zavrsi();

    // Registers "frmPrenosArt.Prikaz": the argument is the location code,
    // the answer's forma the list (an ado::Recordset the caller deletes).
    static void registruj();

    // ---- controls -------------------------------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QComboBox* cboGrupa = nullptr;
    QComboBox* cboKat = nullptr;
    QCheckBox* chkLink = nullptr;
    QLineEdit* txtFilter = nullptr;
    QPushButton* comIzlaz = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* grid2 = nullptr;
    QTabBar* TabStrip1 = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    QString SifraObjekta;
    std::unique_ptr<ado::Recordset> rsPrenos;

    void UcitajArtikle(ado::Recordset& rsUpit);
    void Filtriraj();
    void PuniListe();
    void PuniKategorije(const QString& sGrupa);
    void TabStrip1_Click();
    void cboGrupa_Click();
    void comIzlaz_Click();
    // A number of packages typed in the row: the quantity follows.
    void grid_BeforeColUpdate(int ColIndex, const QVariant& novaVrednost);
    void grid_HeadClick(int ColIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    void potvrdi();
    std::unique_ptr<ado::RecordsetModel> m_model, m_model2;
};

} // namespace vrk::goods
