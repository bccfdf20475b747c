#pragma once
// The quantity of the costing line the items grid stands on turned into
// pieces, and its invoice price into a price per piece: through grams per
// piece or pieces per bottle (frmKalkKomad), or through the package size
// and a total amount (frmKalkKomadPak).  The caller reads Kolicina (0: no
// change) and Cijena once Prikaz returns.

#include "costing/engine/PretvaranjeKomada.h"
#include "platform/core/Money.h"

#include <QtWidgets/QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
}

namespace vrk::costing {

class frmKalkKomad : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(vrk::Money Kolicina MEMBER Kolicina)
    Q_PROPERTY(vrk::Money Cijena MEMBER Cijena)
public:
    explicit frmKalkKomad(QWidget* parent = nullptr) : frmKalkKomad(false, parent) {}
    ~frmKalkKomad() override;

    Money Kolicina;
    Money Cijena;

    // Shows the dialog for the grid's current line when the grid lets it
    // be changed and it is being edited; else Kolicina is 0 at once.
    void Prikaz(DataGrid* grdSt);

    // Leaving field i: false when a zero keeps the focus there; else the
    // pieces and the price per piece are recomputed and shown.
    bool napusti(int i);

    // Fields 0 to 5; field 2 (grams) only in the pieces dialog.
    std::array<QLineEdit*, 6> txtKom{};
    std::array<QLabel*, 3> lblNaziv{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    static void registruj();

protected:
    frmKalkKomad(bool paket, QWidget* parent);
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    Money vrednost(int i) const;

    bool m_paket = false;
    bool m_potvrda = false;
    PretvaranjeKomada m_p;
};

class frmKalkKomadPak : public frmKalkKomad
{
    Q_OBJECT
public:
    explicit frmKalkKomadPak(QWidget* parent = nullptr) : frmKalkKomad(true, parent) {}
};

} // namespace vrk::costing
