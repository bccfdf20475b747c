#pragma once
// The frame the code lists of locations and tax tariffs share: a record
// navigator on top of the table's rows (rs0), a tab strip with the grid of
// all rows ("&1. Tabela") and the detail fields of the current row
// ("&2. Detalji"), the page switching, the layout that shows the details
// after every resize, Page Down to the navigator, Enter as Tab, the
// navigator's error message and the cancelling of a pending edit on close.
// Each list adds its fields and its rules for the navigator's actions.

#include "platform/ado/Recordset.h"

#include <QtWidgets/QWidget>
#include <memory>

class QTabWidget;
class QFrame;
class QLineEdit;
class QCheckBox;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class RecordsetModel;
}
}

namespace vrk::master {

class SifarnikForma : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs0 READ rs0)
public:
    ~SifarnikForma() override;

    ado::Recordset* rs0() const;
    RecordNavigator* navigator() const { return m_nav; }
    DataGrid* grid() const { return m_grid; }

    // The message of a table that cannot be opened, with the error's text and number.
    static void PorukaOtvaranja(const QString& tekst, int broj);

protected:
    explicit SifarnikForma(const QString& naslov, QWidget* parent = nullptr);

    // The frame of the detail fields (second page).
    QFrame* detalji() const { return m_detalji; }
    // A text field bound to a column, and a check box bound to a yes/no column.
    QLineEdit* poljeTeksta(const QString& kolona);
    QCheckBox* poljeCekiranja(const QString& kolona, const QString& natpis);
    // Hands the open rs0 to the navigator with its identifying column; the
    // grid shows it while the first page is shown.
    void predajNavigatoru(const QString& kljuc);
    // Binds the grid to rs0 (also when bound already when uvek).
    void vezujGrid(bool uvek);
    // After the fields are made: Enter as Tab, Page Down to the navigator.
    void zavrsiKontrole();
    // Prints the grid of all rows under the title, previewed on screen.
    void stampajTabelu(const QString& naslov);

    // The navigator's actions and the moves of rs0, for each list's rules.
    virtual void preAkcije(int) {}
    virtual void posleAkcije(int) {}
    virtual void prikaziRed() {}
    // Every tab click; the tariffs bind the grid on every click.
    virtual void tabKlik(int indeks);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<ado::Recordset> m_rs0;

private:
    RecordNavigator* m_nav = nullptr;
    QTabWidget* m_tabs = nullptr;
    DataGrid* m_grid = nullptr;
    QFrame* m_detalji = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::master
