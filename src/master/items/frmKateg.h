#pragma once
// The item category editor ("Kategorije artikala"): one level of the
// category table at a time in an editable grid, the parents of a node
// offered in drop-down lists, on a connection of its own.  The first opening
// on an older database turns its flat table into the levelled one.

#include <QtWidgets/QWidget>

#include <memory>

class QAbstractItemModel;
class QTabBar;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master {

class frmKateg : public QWidget
{
    Q_OBJECT
public:
    explicit frmKateg(QWidget* parent = nullptr);
    ~frmKateg() override;

    // Opens the editor as a maximised child of the main window.
    static void Prikaz();

    // The opening: the connection, the table made ready, level 4 shown.
    // False (reported) when the table cannot be opened.
    bool OtvoriDB();
    void PodesiKolone();
    // A click on the tab of the level (1 to 7).
    void PromeniNivo(int nivo);
    // "&Kategorije": the categories under the layout of the tab shown.
    void PrikaziKategorije();
    void Stampaj();

    int nivo() const { return m_nivo; }
    ado::Recordset* rs0() const { return m_rs0.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vezi();
    void odvezi();

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<QAbstractItemModel> m_model;
    int m_nivo = 4;
    QTabBar* m_tabs = nullptr;
    DataGrid* m_grid = nullptr;
};

} // namespace vrk::master
