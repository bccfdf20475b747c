#pragma once
// What the two field-visit windows share: the indexed entry boxes that turn
// light yellow with their text selected while they have the focus and are
// checked when left (a failed check keeps the focus), Enter as Tab, the
// person and category lists kept in step with their boxes, the customer's
// read-only boxes, the visit list that deletes with the Delete key, and
// leaving by hiding, so that one window keeps its state between showings.

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::retail {

struct UpitTerena;

class TerenskiProzor : public QWidget
{
    Q_OBJECT
public:
    // Fills the lists again and shows the window.
    void Prikaz();
    void UcitajListe();
    ado::Recordset* lista() const { return m_lista.get(); }

    // The entry boxes by index: one-line boxes, and several-line ones for
    // the long texts.
    std::vector<QWidget*> Text1;
    QString tekst(int indeks) const;
    void postaviTekst(int indeks, const QString& tekst);
    QComboBox* cboPutnik = nullptr;
    QComboBox* cboKateg = nullptr;
    std::vector<QLineEdit*> txtKupac;
    QPushButton* cmdDodaj = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    DataGrid* grdStavke = nullptr;

protected:
    TerenskiProzor(const QString& ime, int polja, QWidget* parent);
    ~TerenskiProzor() override;

    // Box `indeks` with its caption in the grid layout at (red, kolona); a
    // several-line box scrolls vertically and still leaves on Enter.
    enum class Redovi { Jedan, Vise };
    void polje(int indeks, const QString& natpis, int granica, QWidget* okvir, QGridLayout* l, int red, int kolona = 0,
               Redovi redovi = Redovi::Jedan);
    // The customer boxes, the two lists and the buttons' common wiring;
    // called once the boxes are made.
    void zavrsi(QWidget* okvirKupca, QGridLayout* l, int red);
    // The box's check when it is left; false keeps the focus there.
    virtual bool prihvati(int indeks) = 0;
    // Reads the customer of box 3: its row into the read-only boxes and its
    // category into box 13; false (with a beep) when there is none.
    bool procitajKupca(const QString& partner);
    void otvoriListu(const UpitTerena& upit, const QString& tabela);
    // Unbinds the list and closes its rows.
    void zatvoriListu();
    void pokaziListu();
    void Form_Activate();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QString m_putnik, m_partner, m_kategorija;
    std::unique_ptr<ado::Recordset> m_lista;
    std::unique_ptr<ado::RecordsetModel> m_model;

private:
    QWidget* okvir();
    void uskladi(QLineEdit* box, QComboBox* lista);
    void izListe(QComboBox* lista, QLineEdit* box);
    bool proveri(QWidget* box);
};

// Box indexes both windows share.
enum { TerenTeren = 0, TerenDatum = 1, TerenPutnik = 2, TerenKupac = 3, TerenTip = 13 };

} // namespace vrk::retail
