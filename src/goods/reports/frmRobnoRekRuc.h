#pragma once
// "Pregled ostvarene razlike u cijeni magacina VP": the margin realised on
// the outputs of a location or a list of locations, per output document or
// per receiving retail location, with the purchase and selling totals and
// the overall percentage; on request the purchase prices of the selected
// outputs are rewritten first.

#include "goods/reports/RazlikaUCeni.h"

#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
} // namespace ado
namespace master {
class Objekat;
}
} // namespace vrk

namespace vrk::goods {

class frmRobnoRekRuc : public QWidget
{
    Q_OBJECT
public:
    explicit frmRobnoRekRuc(QWidget* parent = nullptr);
    ~frmRobnoRekRuc() override;

    // Registers "frmRobnoRekRuc".
    static void registruj();
    // Opens the window; false when it could not (the user has been told).
    bool Prikaz();

    // ---- controls -------------------------------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtObj = nullptr;
    QLineEdit* txtDatum[2] = {};
    QLabel* lblProcenat = nullptr;
    QLineEdit* txtDok[2] = {};
    QCheckBox* Check1 = nullptr;
    QLineEdit* txtObjMP = nullptr;
    QPushButton* cmdIzbor[3] = {};
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdCancel = nullptr;
    DataGrid* grid = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    std::unique_ptr<master::Objekat> cObjekat;
    bool bMarevanka = false;
    std::unique_ptr<ado::Recordset> rsRekap;
    RazlikaUCeni::Zbirovi zbirovi;

    FilterRazlike Filter() const;
    // Index 0 per receiving location, any other per document.
    void cmdIzbor_Click(int Index);
    void cmdStampa_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void azurirajCene(const RazlikaUCeni::Uslov& u);
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::goods
