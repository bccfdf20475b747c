#pragma once
// The program's one main window: an MDI frame that hosts every form, with
// the menu bar, the toolbar (with the caption of the open bookkeeping and
// the shared progress bar at its right end), the status bar whose first
// panel long operations write into, and a narrow logo strip.  Closing it
// asks "Izlaz iz programa" and ends the run.  Menus and toolbar buttons
// are reached by their names (objectName of the action).

#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>

class cLogo;
class QLabel;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QToolBar;

namespace vrk::app {
class GlavniTajmer;
struct MeniPoPrekidacima;
}

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load step: placement and bar visibility from the user's
    // settings, the barcode button, the caption of the bookkeeping.
    void Ucitaj();
    // Shows or hides the menus the module switches decide about.
    void primeniPrekidace(const vrk::app::MeniPoPrekidacima& meni);
    // Binds the run's status panel and progress bar to this window's.
    void vezi();

    QMdiArea* mdiArea() const { return m_mdi; }
    // A menu item, top menu or toolbar button by name; nullptr when none.
    QAction* akcija(const QString& name) const;
    QLabel* lblKnjig() const { return m_lblKnjig; }
    QProgressBar* pbPuni0() const { return m_pbPuni0; }
    QString statusText() const;
    void prikaziNaslovKnjigovodstva();

    // Set only by the updater just before it closes the program: no question.
    bool IzlazBezPitanja = false;

    // The choice of firm and year (menu "Izbor knjigovodstva...", F12, a
    // click on the caption); installed by the start.
    std::function<void()> izborKnjigovodstva;

    // The next tick of the main timer at once (after a VAT book list or
    // the bank statements closed).
    void Tajmer100();
    vrk::app::GlavniTajmer* tajmer() const { return m_tajmer; }
    cLogo* logo() const { return m_logo.get(); }
    QLabel* picLogo() const { return m_picLogo; }
    // The child form that has the focus; nullptr when none.
    QWidget* ActiveForm() const;
    // The list objects report their fetch: the buttons that need them follow.
    void cArtM_POtvoren();
    void cPartM_POtvoren();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gradiMenije();
    void poveziStavkeProzora();
    void popuniProzore(QMenu* prozori);
    void pripremiMeniTabele(QWidget* forma);
    void klikNaPozadinu();
    void instalirajVeze();
    void ucitajDeljeneObjekte();
    void gradiTraku();
    void gradiStatus();
    void gradiZatvaranjeProzora();
    static void zatvaranjeNaCtrlF4(QMdiSubWindow* w);
    void oProgramu();
    void snimiPolozaj();

    QMdiArea* m_mdi;
    QLabel* m_picLogo;
    QToolBar* m_tbToolBar;
    QLabel* m_lblKnjig;
    QProgressBar* m_pbPuni0;
    QLabel* m_panel[4];
    bool m_zatvara = false;
    vrk::app::GlavniTajmer* m_tajmer = nullptr;
    std::unique_ptr<cLogo> m_logo;
    struct Controls;
    Controls* m_controls;
};
