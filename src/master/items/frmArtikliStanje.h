#pragma once
// "Stanje artikla po objektima/unos minimalnih zaliha": the stock rows of one
// item at every location, where the minimum and maximum stock per location
// are entered.  Quantities and reservations belong to the ledger and stay
// locked; the price takes input only from a superuser.

#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::master {

namespace stanjeartikla {
// Adds MinZalihe and MaxZalihe to Stanje when missing, through the script
// runner, and sets them to 0 in every row; false when the addition failed
// (the runner has shown why).
bool DodajMinMax(ado::Connection& con);
// The item's stock rows by location, open for changes written to Stanje.
bool Otvori(ado::Connection& con, qint32 sifra, ado::Recordset& rs);
} // namespace stanjeartikla

class frmArtikliStanje : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtikliStanje(QWidget* parent = nullptr);
    ~frmArtikliStanje() override;

    void Prikaz(qint32 lSifra, const QString& artikal, const QString& naziv);
    bool Pripremi(qint32 lSifra, const QString& artikal, const QString& naziv);

    DataGrid* grid() const { return m_grid; }
    ado::Recordset* rs() const { return m_rs.get(); }

private:
    QLineEdit* m_txtSifra = nullptr;
    QLineEdit* m_txtArtikal = nullptr;
    QLineEdit* m_txtNaziv = nullptr;
    DataGrid* m_grid = nullptr;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::master
