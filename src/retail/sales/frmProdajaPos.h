#pragma once
// The review of the till's fiscal receipts (KasaFP) of a period, for every
// store or one and every partner or one, each receipt with its amount and
// the parts paid in cash, by card and by invoice, and the partner's name.
// The rows arrive in the background on a connection of the window's own.

#include <QtWidgets/QWidget>

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::retail {

class frmProdajaPos : public QWidget
{
    Q_OBJECT
public:
    explicit frmProdajaPos(QWidget* parent = nullptr);
    ~frmProdajaPos() override;

    // The opening: the default store, the partners of the receipts, the
    // period of the last fifteen days.
    bool Form_Load();
    void cmdOk_Click();
    ado::Recordset* rezultat() const { return m_rs.get(); }

    QLineEdit* Text1 = nullptr;
    QDateEdit* odDatum = nullptr;
    QDateEdit* doDatuma = nullptr;
    QLineEdit* txtDobavljac = nullptr;
    QPushButton* cmdList = nullptr;
    QLabel* lblDobavljac = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdOdjava = nullptr;
    DataGrid* grid1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void txtDobavljac_Change();
    void cmdList_Click();
    void rasporedi();

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_partneri, m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::retail
