#pragma once
// The trade book of one store or of all stores of a kind: the retail (EM),
// wholesale (EV) and trade-services (ETU) books of 2013 on, the plain trade
// book before.  Lists, edits, sums, renumbers, prints and refills the book.

#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class GridAlat;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace master {
class Objekat;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::retail {

class frmK_TK : public QWidget
{
    Q_OBJECT
public:
    explicit frmK_TK(QWidget* parent = nullptr);
    ~frmK_TK() override;

    // Opens the book of the mode (3 retail, 2 wholesale, 5 trade services);
    // false when no store of the mode exists (its message was shown).
    bool Prikaz(int mod);
    void PrepisIzRobnog();
    void Stampa();
    void Renumeracija();
    void OsveziKnjigu();
    void SumirajKnjigu();
    void PrikaziKoloneBezPdv();

    // Controls' events, as the user reaches them.
    void Option1_Click(int index);
    void txtDatum_Validate(int index);
    void txtObjekat_Validate();
    void cboObjekat_Validate();
    void cmdPage_Click(int index);
    void cmdCancel_Click();

    std::unique_ptr<ado::Recordset> rs0;
    DataGrid* gridKnjige() const { return m_grid; }
    QString naziv() const { return m_naziv; }
    QString filter() const { return m_filter; }
    bool izgled2013() const { return m_2013; }
    QAction* mnuKnjiga(int i) const { return m_mnuKnjiga[size_t(i)]; }
    QAction* mnuKoloneBezPdv() const { return m_mnuBezPdv; }
    QMenu* mnuIzgled() const { return m_mnuIzgled; }
    GridAlat* alat() const { return m_cGrid.get(); }

    // The report window the print fills; the test takes it instead of a screen.
    static std::function<void(reports::frmIzvestaji*)> prikaziIzvestaj;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void napraviKontrole();
    void PostaviKolone();
    QString PostaviFilter() const;
    void primeniPrava();
    bool odbaciIzmene();

    int m_mod = 3;
    bool m_2013 = false;
    QString m_naziv;
    QString m_filter;
    std::unique_ptr<master::Objekat> m_objekat;
    ado::RecordsetModel* m_model = nullptr;
    std::unique_ptr<GridAlat> m_cGrid;

    DataGrid* m_grid = nullptr;
    std::array<QLineEdit*, 2> m_txtDatum{};
    std::array<QRadioButton*, 2> m_opt{};
    QLineEdit* m_txtObjekat = nullptr;
    QComboBox* m_cboObjekat = nullptr;
    std::array<QPushButton*, 2> m_cmdPage{};
    QPushButton* m_cmdOpcije = nullptr;
    QPushButton* m_cmdStampa = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QMenuBar* m_meni = nullptr;
    QMenu* m_mnuKnjiga0 = nullptr;
    QMenu* m_mnuIzgled = nullptr;
    std::array<QAction*, 6> m_mnuKnjiga{};
    QAction* m_mnuBezPdv = nullptr;
};

} // namespace vrk::retail
