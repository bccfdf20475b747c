#pragma once
// "Predzaključna i Zaključna knjiženja za obračun": the year-end closing
// window.  The order number and date on top, the parameters of the revenue
// and expense closing and of the trade-margin closing on two tabs, the
// computed closing lines in a grid the user may correct, and the posting of
// those lines as the order being entered.  The computation and the posting
// are the closing engine's.

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Recordset;
class RecordsetModel;
}

namespace vrk::ledger {

class frmZatvPrihRash : public QWidget
{
    Q_OBJECT
public:
    explicit frmZatvPrihRash(QWidget* parent = nullptr);
    ~frmZatvPrihRash() override;

    // Sets the defaults, activates the accounts, opens on the first tab and
    // shows the window.
    void Prikaz();
    // The loading steps alone, without showing.
    void Ucitaj();
    // Activates the chart's class-7 accounts the closing posts to; errors
    // are of no concern to the closing.
    static void update7();

    void cmdZatv_Click(int index);
    // Leaving a box of the margin tab; false: the box keeps the focus.
    bool txtRuc_Validate(int index);
    void cmdProcenat_Click();
    void tbsOpcije_Click();

    QLineEdit* txtZatv(int i) const { return m_txtZatv[size_t(i)]; }
    QLineEdit* txtRuc(int i) const { return m_txtRuc[size_t(i)]; }
    QLineEdit* txtIznRc(int i) const { return m_txtIznRc[size_t(i)]; }
    QLineEdit* polje(const char* ime) const;
    QPushButton* cmdZatv(int i) const { return m_cmdZatv[size_t(i)]; }
    QTabBar* tbsOpcije() const { return m_tbs; }
    QWidget* picOpcije(int i) const { return m_pic[size_t(i)]; }
    DataGrid* grid() const { return m_grid; }
    ado::Recordset* rsStavkeZatvaranja() const { return m_rs.get(); }

    static void registruj();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void napravi();
    void ZatvoriPrihodeRashode();
    void KnjiziNalog();
    void ObracunRuc();
    void ZatvaranjeRuc();
    void prikaziSkup(std::unique_ptr<ado::Recordset> rs);
    void status(const QString& tekst);

    std::array<QLineEdit*, 7> m_txtZatv{};
    std::array<QLineEdit*, 15> m_txtRuc{};
    std::array<QLineEdit*, 15> m_txtIznRc{};
    std::array<QPushButton*, 3> m_cmdZatv{};
    std::array<QWidget*, 2> m_pic{};
    std::array<QRadioButton*, 2> m_option1{};
    QWidget* m_picture1 = nullptr;
    QTabBar* m_tbs = nullptr;
    QPushButton* m_cmdProcenat = nullptr;
    QCheckBox* m_chkKnjiziRazd = nullptr;
    DataGrid* m_grid = nullptr;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    // A margin proposal is shown, not closing lines: it is never posted.
    bool m_predlog = false;
};

} // namespace vrk::ledger
