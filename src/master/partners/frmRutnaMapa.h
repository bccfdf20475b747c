#pragma once
// The route map (table RutnaMapa): which customers a sales representative
// visits on which route.  Lists the rows filtered by rep and route, adds
// one customer at a time, and lets cells of the listed rows be changed.

#include <QtWidgets/QWidget>

#include <memory>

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
} // namespace vrk

namespace vrk::master {

class frmRutnaMapa : public QWidget
{
    Q_OBJECT
public:
    explicit frmRutnaMapa(QWidget* parent = nullptr);
    ~frmRutnaMapa() override;

    bool Prikaz();
    bool otvori();

    // Leaving the code box of the index (0 rep, 1 route, 2 customer):
    // false keeps the focus there.
    bool Text1_Validate(int indeks);
    void OsveziListu();
    void Dodaj();

    ado::Recordset* lista() const { return m_rs0.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool otvoriSifarnike();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_putnici, m_rute, m_kupci, m_rs0;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QString m_filterPutnik;
    int m_filterRuta = -1;
    QLineEdit* m_text[3] = {};
    QLabel* m_ime[3] = {};
    QPushButton* cmdDodaj = nullptr;
    DataGrid* grid = nullptr;
};

} // namespace vrk::master
