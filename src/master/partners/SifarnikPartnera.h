#pragma once
// The frame the partner code lists share: a grid over one recordset, the
// button array OKButton (choose, allow changes, leave, print or update),
// the edit toggle with its colours, and hiding on a choice so that the
// caller reads the answer afterwards.

#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::master {

class SifarnikPartnera : public QDialog
{
    Q_OBJECT
public:
    // Background colours of the grid: changes allowed, changes locked.
    static constexpr unsigned kBojaIzmene = 0xFFFFFF;
    static constexpr unsigned kBojaZakljucano = 0xFFFFC0;  // light yellow (0xC0FFFF in BGR)

    // Captions of the buttons by index; an empty caption leaves the button out.
    SifarnikPartnera(const QStringList& dugmad, QWidget* parent);
    ~SifarnikPartnera() override;

    DataGrid* grid() const { return m_grid; }
    QPushButton* dugme(int indeks) const;
    ado::Recordset* lista() const { return m_rs; }
    // Binds the grid to the list (not owned) with the columns given as
    // (caption, column) pairs.
    void poveziListu(ado::Recordset* rs, const QList<QPair<QString, QString>>& kolone);
    // The button of the index, as a click does.
    void OKButton_Click(int indeks);

protected:
    // Index 0 with a current row: set the answer.
    virtual void izabrano() = 0;
    // Index 2 (and Esc): set the "nothing chosen" answer.
    virtual void odustao() = 0;
    // Index 3.
    virtual void treceDugme() {}
    void dozvoliIzmene();
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Binds the caller's list as poveziListu does; false (nothing bound)
    // when there is none or it is closed.
    bool otvoriListu(ado::Recordset* rs, const QList<QPair<QString, QString>>& kolone);
    // The search box above the grid: typing finds the first row whose
    // column begins with the text; Down and Enter go on to the grid, Page
    // Down to the choose button.
    QLineEdit* dodajPretragu(const QString& ime, const QString& kolona);

    QVBoxLayout* m_raspored = nullptr;

private:
    DataGrid* m_grid = nullptr;
    ado::Recordset* m_rs = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QList<QPushButton*> m_dugmad;
    QLineEdit* m_pretraga = nullptr;
};

} // namespace vrk::master
