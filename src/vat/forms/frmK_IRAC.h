#pragma once
// The book of issued invoices of one kind: the rows of ira under the
// window's filter (period, customer, location or profit centre, with or
// without VAT, rate), kept on the window's own connection; adding and
// editing through frmK_IRAC1, deleting under the VAT lock, renumbering, the
// partners' names and VAT numbers, posting, the QR scan, the totals, the
// prints and the VAT calculation.

#include "vat/KnjigaIra.h"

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
class QRadioButton;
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

class frmK_IRAC : public QDialog
{
    Q_OBJECT
public:
    explicit frmK_IRAC(QWidget* parent = nullptr);
    ~frmK_IRAC() override;

    // Opens the book of kind lTip (1 to 4) and shows it modally.
    void Prikaz(int lTip);
    // The opening without the modal loop; false when the window did not
    // open (its message was shown).
    bool Otvori(int lTip);

    // The book's rows; the find dialog reaches them by this name.
    std::unique_ptr<ado::Recordset> rs0;

    // Today, for the preset period (tests give their own).
    static std::function<QDate()> danas;

    static QString NaslovKnjige(int lTip);

    // The commands by their controls' indexes.
    void mnuRac_Click(int index);
    void mnuObr_Click(int index);
    void mnuFilt_Click(int index);
    void cmdAkcija_Click(int index);
    void cmdPage_Click(int index);
    void optKnjiga_Click(int index);
    void chkFilterStope_Click();
    void cmdHelp_Click();
    void cmdCancel_Click();
    // Leaving a filter box; true keeps the focus in it.
    bool txtDatum_Validate(int index);
    bool txtKupac_Validate();
    bool txtObjekat_Validate();

    // Reads the book's rows again; they arrive in parts while the event loop
    // runs, the first ones at once.
    void OtvoriDb();
    // Waits until every row of the book is read (commands, prints, finds
    // and edits need the whole book).
    void dovrsiCitanje();
    void ZbirKnjige();
    void Izvestaj();
    void StampaKnjige();
    void IzvozUExcel();

    const IraKolone& kolone() const { return m_kolone; }
    const FilterKnjige& filterKnjige() const { return m_filter; }
    bool pravoBrisanja() const { return m_pravoBrisanja; }
    DataGrid* gridKnjige() const { return m_grid; }
    QAction* mnuRac(int i) const { return m_mnuRac[size_t(i)]; }
    QAction* mnuObr(int i) const { return m_mnuObr[size_t(i)]; }
    QAction* mnuFilt(int i) const { return m_mnuFilt[size_t(i)]; }
    QMenu* mnuRac0() const { return m_mnuRac0; }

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
    void NapraviFilter(bool naslov = true);
    void PostaviKolone();
    void primeniPrava();
    bool zakljucanRed();
    QString porukaZakljucano(bool brisanje) const;
    void brisi();
    // The row's own posting as the deletion would take it: empty when the
    // book did not post the row; nullopt when it could not be read.
    std::optional<QStringList> knjizenjeReda();
    // Deletes the row together with its posting and reads the book again.
    void brisiSaKnjizenjem();
    void novi(bool bNovi);
    void renumeracija();
    void upisPdvBroja();
    int opcija() const;
    bool prazna();
    void zatvori();

    int lTip = 1;
    std::unique_ptr<ado::Connection> m_con;
    ado::RecordsetModel* m_model = nullptr;
    std::unique_ptr<master::Objekat> m_objekat;
    std::unique_ptr<clsGrid> m_cGrid;
    IraKolone m_kolone;
    FilterKnjige m_filter;
    bool m_pravoUnosa = false, m_pravoIzmene = false, m_pravoBrisanja = false;
    bool m_zatvoren = false;

    DataGrid* m_grid = nullptr;
    std::array<QLineEdit*, 2> m_txtDatum{};
    QLineEdit* m_txtKupac = nullptr;
    QLineEdit* m_txtObjekat = nullptr;
    std::array<QRadioButton*, 3> m_optKnjiga{};
    QCheckBox* m_chkFilterStope = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    std::array<QPushButton*, 5> m_cmdAkcija{};
    std::array<QPushButton*, 3> m_cmdPage{};
    QPushButton* m_cmdCancel = nullptr;
    std::array<QLabel*, 2> m_lblTitle{};
    QMenuBar* m_meni = nullptr;
    QMenu* m_mnuRac0 = nullptr;
    QMenu* m_mnuObr0 = nullptr;
    std::array<QAction*, 14> m_mnuRac{};
    std::array<QAction*, 5> m_mnuObr{};
    std::array<QAction*, 3> m_mnuFilt{};
};

} // namespace vrk::vat
