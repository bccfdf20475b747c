#pragma once
// The simplified item form's field rules, attached to its own controls:
// the two pages of its tab strip, select on focus, the price boxes' empty
// rule (Cena, NabCena and Rabat; no purchase price from the discount), the
// category and tariff boxes that select their list line (the tariff's line
// is the item's tariff), the empty tariff box taking the list's second
// line, the name required, and the code box's proposal on focus and its id,
// required-code and duplicate rules on leaving.  The simplified form has no
// rules on barcode, supplier, producer, brand, collection, season,
// subgroup, sales channel, till name or fiscal PLU, and no forced proposal.
// Nothing is saved: the form's navigator saves or cancels the row.

#include <QtCore/QObject>

#include <functional>

class QComboBox;
class QLineEdit;
class QTabBar;
class QWidget;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::ArtikliLite {

struct KontrolePolja
{
    QTabBar* tbsOpcije = nullptr;   // its tabs carry the keys "Tabela" and "Detalji" as tab data
    QWidget* picOkvir[2] = {nullptr, nullptr};
    QLineEdit* txtSifra = nullptr;    // Artikal
    QLineEdit* txtSifra0 = nullptr;   // Sifra
    QLineEdit* txtNaziv = nullptr;   // NazivArtikla
    QLineEdit* txtKategorija = nullptr;
    QLineEdit* txtTarifa = nullptr;
    QLineEdit* txtArt[2] = {nullptr, nullptr};               // Jm, ISBN
    QLineEdit* txtCena[3] = {nullptr, nullptr, nullptr};     // Cena, NabCena, Rabat
    QComboBox* cboKategorija = nullptr;
    QComboBox* cboTarifa = nullptr;
};

class PravilaPolja : public QObject
{
public:
    // red: the form's item recordset (rs0); uUnosu: an item is being
    // entered (the navigator's entry mode); kategorije: the form's category
    // recordset of every level; vezujGrid: binds (true) or unbinds the grid.
    PravilaPolja(QObject* roditelj, const KontrolePolja& kontrole, ado::Connection* con,
                 std::function<ado::Recordset*()> red, std::function<bool()> uUnosu,
                 std::function<ado::Recordset*()> kategorije, std::function<void(bool)> vezujGrid);

    // The working connection, known once the form opens.
    void setKonekcija(ado::Connection* con) { m_con = con; }

    // The simplified form's own id assignment ("Sifarnik" of "Omra") and
    // autonumber flag.
    bool sifraIzKoda = false;
    bool sifraAutoBroj = false;

    // The rules, as the controls' events run them.
    void tbsOpcije_Click();
    void txtCena_Validate(int index);
    void txtListe_Change(QLineEdit* box);
    void txtTarifa_Validate();
    bool txtNaziv_Validate();
    void txtSifra_GotFocus();
    bool txtSifra_Validate();

private:
    bool naRedu() const;
    bool uUnosu() const { return m_uUnosu && m_uUnosu(); }
    void upisi(const QString& kolona, const QVariant& vrednost, QLineEdit* box);

    KontrolePolja k;
    ado::Connection* m_con;
    std::function<ado::Recordset*()> m_red;
    std::function<bool()> m_uUnosu;
    std::function<ado::Recordset*()> m_kategorije;
    std::function<void(bool)> m_vezujGrid;
};

} // namespace vrk::master::ArtikliLite
