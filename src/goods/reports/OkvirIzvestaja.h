#pragma once
// The frame the goods report windows share: a filter panel with the
// period, the location scope and its code-and-name pair, the run, print
// and close buttons and the record buttons; the report kinds as tabs over
// the result grid.  Keys: Down and Page Down go to the grid, Enter moves
// on as Tab, Esc cancels a grid edit or closes.  A window derives from it
// and runs its own query and print.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
} // namespace ado
namespace master {
class Objekat;
}
namespace reports {
class Report;
}
} // namespace vrk

namespace vrk::goods {

class OkvirIzvestaja : public QWidget
{
    Q_OBJECT
public:
    explicit OkvirIzvestaja(QWidget* parent = nullptr);
    ~OkvirIzvestaja() override;

    // ---- controls -------------------------------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QGridLayout* panel = nullptr;
    QRadioButton* Option1[4] = {};
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtDatum[2] = {};
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdIzbor = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPage[4] = {};
    QTabBar* TabStrip1 = nullptr;
    DataGrid* gridPrikaz = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    std::unique_ptr<ado::Recordset> rsRekap;
    int iVrsta = 0;
    QString sNaslov;
    bool bUcitan = false;
    std::unique_ptr<master::Objekat> cObjekat;
    bool bMarevanka = false;

    // A date box left: empty stays, a date is written in the program's
    // format, anything else is cleared.
    static void txtDatum_Validate(QLineEdit* box);
    void txtObjekat_Validate();
    void Option1_Click(int Index);
    void cmdPage_Click(int Index);
    void cmdCancel_Click();

    // The switch of section "Opsti"; a missing one is written back as "0".
    // False when its text is no yes/no value.
    static bool CitajMarevanka(bool& vrednost);

    // What a print hands the report window.
    struct Stampa
    {
        QString izvestaj, uslov, xml;
        QList<QPair<QString, QString>> parametri;
        std::shared_ptr<ado::Recordset> podaci;
        // Given the report control before it renders, to follow its sections.
        std::function<void(reports::Report*)> kontrola;
    };
    using Stampac = std::function<void(const Stampa&)>;
    // A test's own output; an empty one restores the report window.
    static void postaviStampac(Stampac s);

protected:
    // The window's own query for iVrsta and sNaslov.
    virtual void Ucitaj() = 0;
    // A tab was chosen (1-based); the window may adjust its filters first.
    virtual void PreIzbora(int vrsta) { Q_UNUSED(vrsta); }
    virtual QString NaslovVrste(int tab) const;

    // The frame's opening up to the window's own steps: fonts, the switch,
    // the location object of the type bound to the pair, "&Objekat" with
    // the default location.  False when the window cannot open (it has
    // said so).
    bool OtvoriOkvir(int tipObjekta);
    // Binds the result to the grid (columns anew, caption, shown).
    void PrikaziRezultat(const QString& naslov);
    // Hands a clone of the result to a new report window; the status bar
    // says when the result stands at its end.
    void Stampaj(const QString& izvestaj, const QString& uslov, const QList<QPair<QString, QString>>& parametri,
                 std::function<void(reports::Report*)> kontrola = {});

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void TabStrip1_Click(int index);
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::goods
