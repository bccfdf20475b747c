#pragma once
// The frame of the balance definition editors: a grid over a recordset, a
// panel of fields below it that is enabled only during an entry, the
// command bars (new, edit, delete; save, cancel), the four navigation
// buttons and the exit.  Esc cancels an entry or closes the editor, Enter
// in the marked fields moves on as Tab does, and a focused text field has
// a light cyan background.  The editors fill in the panel and the commands.

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::ledger {

class OkvirListePanela : public QWidget
{
    Q_OBJECT
public:
    // The panel is made with the given object name; the editor fills it.
    OkvirListePanela(const QString& ime, const QString& naslov, const QString& imePanela, QWidget* parent = nullptr);
    ~OkvirListePanela() override;

    bool uUnosu() const { return m_unos; }
    bool noviUnos() const { return m_novi; }

protected:
    // The part above the grid (report choice) and the panel's own layout.
    QBoxLayout* vrh() const { return m_vrh; }
    QWidget* panel() const { return m_panel; }
    DataGrid* grid() const { return m_grid; }
    ado::Recordset* lista() const { return m_lista; }
    // Binds the list to the grid; nullptr unbinds it.
    void postaviListu(ado::Recordset* rs);
    // Enter moves on from this control; a text box also gets the focus colour.
    void enterKaoTab(QWidget* w);
    void bojaFokusa(QLineEdit* e);
    // Leaves the entry: panel off, first bar shown, grid on, focus on "&Unos".
    void zavrsiUnos();
    // The database refused the row: its reason shown, the row's change
    // undone, the entry kept with what was typed and the focus on its first
    // field.
    void odbijenUpis(ado::Recordset& rs);

    virtual void ocistiPanel() = 0;
    virtual void prikaziRed() = 0;
    virtual QWidget* prvoPolje() const = 0;
    // True when the row was written and the entry may end.
    virtual bool upisi() = 0;
    virtual void obrisi() = 0;
    // Before the editor goes (the picker's hand-back).
    virtual void zatvaranje() {}

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void komanda(int i);
    void strana(int i);
    void pocniUnos(bool novi);
    void redPomeren();

    QBoxLayout* m_vrh = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_picUnos = nullptr;
    QWidget* m_picOK = nullptr;
    std::array<QPushButton*, 5> m_komande{};
    DataGrid* m_grid = nullptr;
    ado::Recordset* m_lista = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QList<QWidget*> m_enter;
    bool m_unos = false;
    bool m_novi = false;
    bool m_zatvoren = false;
};

} // namespace vrk::ledger
