#pragma once
// The book of received invoices of one kind: the rows of ura under the
// window's filter (period, supplier, location or profit centre), kept on the
// window's own connection; adding and editing through frmK_URAC1, changes
// and deletions refused under the VAT lock, renumbering by date, the move
// into another kind, the suppliers' names and VAT numbers, posting, the QR
// scan, the totals, the prints, the spreadsheet and the VAT calculation.

#include "vat/KnjigaUra.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class clsGrid;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace master {
class Objekat;
}
}

namespace vrk::vat {

class frmK_URAC : public QDialog
{
    Q_OBJECT
public:
    explicit frmK_URAC(QWidget* parent = nullptr);
    ~frmK_URAC() override;

    // Opens the book of kind Tip (1 to 7) and shows it modally.
    void Prikaz(int Tip);
    // The opening without the modal loop; false when the window did not
    // open (its message was shown).
    bool Otvori(int Tip);

    // The book's rows; the find dialog and the grid tools reach them by
    // this name.
    std::unique_ptr<ado::Recordset> rs0;

    // Today, for the preset period (tests give their own).
    static std::function<QDate()> danas;

    static QString NaslovKnjige(int Tip);

    // The commands by their controls' indexes.
    void mnuRac_Click(int index);
    void mnuObr_Click(int index);
    void cmdAkcija_Click(int index);
    void cmdPage_Click(int index);
    void cmdCancel_Click();
    // Leaving a filter box; true keeps the focus in it.
    bool txtDatum_Validate(int index);
    bool txtKupac_Validate();
    bool txtObjekat_Validate();

    void OtvoriDb();
    void ZbirKnjige();
    void Izvestaj();
    void StampaKnjige();
    void IzvozUExcel();

    int tip() const { return m_tip; }
    const UraKolone& kolone() const { return m_kolone; }
    DataGrid* gridKnjige() const { return m_grid; }
    QAction* mnuRac(int i) const { return m_mnuRac[size_t(i)]; }
    QAction* mnuObr(int i) const { return m_mnuObr[size_t(i)]; }
    QMenu* mnuRac0() const { return m_mnuRac0; }
    QMenu* mnuObr0() const { return m_mnuObr0; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void napraviKontrole();
    void napraviMenije();
    void poveziGrid();
    void PresetPerioda();
    UraFilterPolja poljaFiltera();
    void NapraviFilter(bool saTipom);
    void PostaviKolone();
    void primeniPrava();
    bool zakljucanRed() const;
    QString porukaZakljucano(bool brisanje) const;
    void odustaniOdIzmene();
    void brisi();
    // The row's own posting as the deletion would take it: empty when the
    // book did not post the row; nullopt when it could not be read.
    std::optional<QStringList> knjizenjeReda();
    // Deletes the row together with its posting and reads the book again.
    void brisiSaKnjizenjem();
    void novi(bool bNovi);
    void renumeracija();
    void premesti();
    void upisPdvBroja();
    void prikazNaloga();
    void filterGrida();
    void vezaGrida();
    bool prazna() const;
    void zatvori();

    int m_tip = 1;
    std::unique_ptr<ado::Connection> m_con;
    ado::RecordsetModel* m_model = nullptr;
    std::unique_ptr<master::Objekat> m_objekat;
    std::unique_ptr<clsGrid> m_cGrid;
    UraKolone m_kolone;
    FilterKnjige m_filter;
    bool m_pravoUnosa = false, m_pravoIzmene = false, m_pravoBrisanja = false;
    bool m_zatvoren = false;

    DataGrid* m_grid = nullptr;
    std::array<QLineEdit*, 2> m_txtDatum{};
    QLineEdit* m_txtKupac = nullptr;
    QLineEdit* m_txtObjekat = nullptr;
    QCheckBox* m_chkKnjige = nullptr;
    std::array<QPushButton*, 5> m_cmdAkcija{};
    std::array<QPushButton*, 3> m_cmdPage{};
    QPushButton* m_cmdCancel = nullptr;
    std::array<QLabel*, 2> m_lblTitle{};
    QMenuBar* m_meni = nullptr;
    QMenu* m_mnuRac0 = nullptr;
    QMenu* m_mnuObr0 = nullptr;
    std::array<QAction*, 16> m_mnuRac{};
    std::array<QAction*, 5> m_mnuObr{};
};

} // namespace vrk::vat
