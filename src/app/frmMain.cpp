#include "app/frmMain.h"

#include "app/GlavniTajmer.h"
#include "app/Module1.h"
#include "app/ProzoriZaSebe.h"
#include "app/cLogo.h"
#include "app/menu/MeniKomande.h"
#include "app/menu/MeniStablo.h"
#include "app/menu/MeniTabela.h"
#include "app/menu/PreciceProzora.h"
#include "app/menu/TrakaAlata.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/GlavniProzor.h"
#include "platform/widgets/ProzorNapred.h"
#include "core/settings/Opcije.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/grid/GridAlat.h"
#include "core/session/AppState.h"
#include "core/util/FormUtilities.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/launch/ProgramInfo.h"
#include "core/launch/RunControls.h"
#include "core/settings/SettingsFiles.h"
#include "app/frmAbout.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtGui/QPalette>
#include <QtGui/QFont>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The user's steps: every key and mouse button pressed or let go in the
// program moves them on. A status text remembers the step it was written
// in, so a window that a step opens keeps what its opening wrote, not what
// an earlier window said before.
quint64& korakKorisnika()
{
    static quint64 korak = 0;
    return korak;
}

// Windows of their own and dialogs shown so far: the main window takes
// the keyboard back after a window that asked for it has closed, unless a
// window shown since (a document window the user opened, a question) has
// the front.
quint64& prikazaniProzori()
{
    static quint64 n = 0;
    return n;
}

quint64& prikazanoPriZahtevuFokusa()
{
    static quint64 n = 0;
    return n;
}

class KoraciKorisnika : public QObject
{
public:
    using QObject::QObject;
    // Called once for each record navigator the first time it is shown.
    std::function<void(vrk::RecordNavigator*)> navigatorPokazan;
    // Called as a window of its own is closed or hidden by the program
    // (not minimised).
    std::function<void(QWidget*)> prozorZatvoren;
    // Called as the main window or a window of its own comes to the front.
    std::function<void(QWidget*)> prozorAktiviran;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto* glavna = qobject_cast<const QWidget*>(parent());
        if (e->type() == QEvent::Hide && !e->spontaneous() && prozorZatvoren)
            if (auto* w = qobject_cast<QWidget*>(o); vrk::app::jeProzorZaSebe(w, glavna))
                prozorZatvoren(w);
        if (e->type() == QEvent::WindowActivate && prozorAktiviran)
            if (auto* w = qobject_cast<QWidget*>(o); w && (w == glavna || vrk::app::jeProzorZaSebe(w, glavna)))
                prozorAktiviran(w);
        // A window of its own that grows (a goods window as its header
        // shows) or is shown low on the screen stays on it, its status
        // line with it; put right once the event has been handled.
        if ((e->type() == QEvent::Resize || e->type() == QEvent::Show))
            if (auto* w = qobject_cast<QWidget*>(o); vrk::app::jeProzorZaSebe(w, glavna))
                QTimer::singleShot(0, w, [w] { vrk::app::drziNaEkranu(w); });
        if (e->type() == QEvent::Show) {
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && w != parent()
                && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                ++prikazaniProzori();
            if (auto* w = qobject_cast<QWidget*>(o); vrk::app::jeProzorZaSebe(w, glavna))
                vrk::app::zapamtiProzorZaSebe(w);
            if (auto* nav = qobject_cast<vrk::RecordNavigator*>(o); nav && navigatorPokazan
                && !nav->property("vrkStatusStavki").toBool()) {
                nav->setProperty("vrkStatusStavki", true);
                navigatorPokazan(nav);
            }
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: ++korakKorisnika(); break;
        default: break;
        }
        return false;
    }
};

// The form being put in front of the main window's area, from the moment
// it is handed over until its window is the active one.
QPointer<QWidget>& formaKojaDolazi()
{
    static QPointer<QWidget> forma;
    return forma;
}

// The status bar speaks for the window in front.  A text is written by the
// window that holds the keyboard; one written from a window of the area
// that is not in front (or no longer, as another one is coming to the
// front) is not shown: a window losing the front moves its focus on (the
// box it leaves is checked, the next one says what it is for), and that
// would stand over the window the user has just gone to.  Such a text is
// held for the step: the window the user clicks into speaks before the
// area puts it in front, and shows its text once it is.  Clearing is
// always allowed.
class LabelPanel : public vrk::app::StatusPanel
{
public:
    LabelPanel(QLabel* l, QMdiArea* mdi) : m_label(l), m_mdi(mdi) {}
    void setText(const QString& text) override
    {
        QMdiSubWindow* p = pisac();
        if (!text.isEmpty() && p && iza(p)) {
            m_zadrzan = {text, p, korakKorisnika()};
            return;
        }
        pisi(text);
    }
    QString text() const override { return m_label->text(); }
    // Written since the user's last step began.
    bool uOvomKoraku() const { return m_korak == korakKorisnika(); }
    // The text on the bar was written while w was the window in front, or
    // while no window was (as a window closes).
    bool pisaoJe(const QWidget* w) const { return m_prozorPisca == w || m_prozorPisca == nullptr; }
    // The user has gone over to window w: a text another window (the main
    // one or one of its own, not a box) wrote in an earlier step is not w's.
    bool ustupa(const QWidget* w) const
    {
        return !m_label->text().isEmpty() && m_pisacProzor && m_prozorPisca != w && !uOvomKoraku();
    }
    // The window w comes to the front: a text it wrote in this step while
    // behind is shown now.
    bool pokaziZadrzan(QMdiSubWindow* w)
    {
        const Zadrzan z = std::exchange(m_zadrzan, Zadrzan{});
        if (!w || z.pisac != w || z.korak != korakKorisnika())
            return false;
        pisi(z.tekst);
        return true;
    }

private:
    struct Zadrzan
    {
        QString tekst;
        QPointer<QMdiSubWindow> pisac;
        quint64 korak = 0;
    };

    void pisi(const QString& text)
    {
        m_label->setText(text);
        m_korak = korakKorisnika();
        m_zadrzan = Zadrzan{};
        // The window the text belongs to: the one in front, or the one a
        // box in front was opened over.
        QWidget* prozor = QApplication::activeWindow();
        while (prozor && prozor->isModal() && prozor->parentWidget())
            prozor = prozor->parentWidget()->window();
        m_prozorPisca = prozor;
        m_pisacProzor = prozor && (prozor == m_label->window() || vrk::app::jeProzorZaSebe(prozor, m_label->window()));
        // A window of its own may cover the main window and its bar: it
        // shows what is said while it is in front on a status line of its
        // own, where it has one.
        if (vrk::app::jeProzorZaSebe(prozor, m_label->window()))
            if (auto* linija = prozor->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (text.isEmpty())
                    linija->clearMessage();
                else
                    linija->showMessage(text);
            }
        // Words taken back while no window is in front (a box has just
        // closed) leave the own line of the window that showed them; the
        // user gone over to another window leaves that line as it is.
        if (text.isEmpty() && !prozor && m_linijaPisca)
            if (auto* linija = m_linijaPisca->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
                linija && linija->currentMessage() == m_tekstLinije)
                linija->clearMessage();
        const bool svoja = vrk::app::jeProzorZaSebe(prozor, m_label->window())
                           && prozor->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        m_linijaPisca = svoja && !text.isEmpty() ? prozor : nullptr;
        m_tekstLinije = svoja ? text : QString();
    }
    // The window of the area that holds the keyboard, if any.
    QMdiSubWindow* pisac() const
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* s = qobject_cast<QMdiSubWindow*>(w); s && s->mdiArea() == m_mdi)
                return s;
        return nullptr;
    }
    bool iza(QMdiSubWindow* pisac) const
    {
        if (QWidget* dolazi = formaKojaDolazi())
            return pisac->widget() != dolazi;
        QMdiSubWindow* napred = m_mdi ? m_mdi->activeSubWindow() : nullptr;
        return napred && napred != pisac;
    }

    QLabel* m_label;
    QPointer<QMdiArea> m_mdi;
    Zadrzan m_zadrzan;
    quint64 m_korak = 0;
    // Compared only, never followed: the window may be gone.
    const QWidget* m_prozorPisca = nullptr;
    // The window of its own whose status line shows the last words, and those words.
    QPointer<QWidget> m_linijaPisca;
    QString m_tekstLinije;
    bool m_pisacProzor = false;
};

class Bar : public vrk::app::ProgresBar
{
public:
    explicit Bar(QProgressBar* b) : m_bar(b) {}
    void setVisible(bool v) override { m_bar->setVisible(v); }
    bool isVisible() const override { return !m_bar->isHidden(); }
    void setMax(int m) override { m_bar->setMaximum(m); }
    int max() const override { return m_bar->maximum(); }
    void setValue(int v) override { m_bar->setValue(v); }
    int value() const override { return m_bar->value(); }

private:
    QProgressBar* m_bar;
};

// A form shown in the main window closes its frame when it closes itself
// (its own "Izlaz", or a failed opening): the main window keeps no empty
// frame and the window list names only open forms.  A form that refuses to
// close keeps its frame; a minimized frame is left to the user.
class OkvirForme : public QObject
{
public:
    explicit OkvirForme(QMdiSubWindow* okvir) : QObject(okvir), m_okvir(okvir) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Close)
            return false;
        // The frame closing after the form: the form is not asked again.
        if (m_zatvara) {
            e->accept();
            return true;
        }
        QPointer<QWidget> forma = qobject_cast<QWidget*>(o);
        QTimer::singleShot(0, this, [this, forma] {
            if (!m_okvir->isVisible() || m_okvir->isMinimized())
                return;
            if (forma && !forma->isHidden())
                return;
            m_zatvara = true;
            if (!m_okvir->close())
                m_zatvara = false;
        });
        return false;
    }

private:
    QMdiSubWindow* m_okvir;
    bool m_zatvara = false;
};

// The window whose hooks the lower libraries see.
const frmMain*& vlasnikVeza()
{
    static const frmMain* w = nullptr;
    return w;
}

vrk::settings::Registry registar()
{
    return vrk::app::userRegistry();
}

int registryInt(const QString& section, const QString& key, int def)
{
    bool ok = false;
    const int v = registar().value(vrk::app::programTitle(), section, key).toInt(&ok);
    return ok ? v : def;
}

bool registryBool(const QString& section, const QString& key, bool def)
{
    const QString v = registar().value(vrk::app::programTitle(), section, key);
    if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

} // namespace

struct frmMain::Controls
{
    LabelPanel panel;
    Bar bar;
};

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("VRK"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* center = new QWidget(this);
    auto* h = new QHBoxLayout(center);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_mdi = new QMdiArea(center);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_picLogo = new QLabel(center);
    m_picLogo->setObjectName(QStringLiteral("picLogo"));
    m_picLogo->setFixedWidth(vrk::twipsToPixelsX(255));
    // The picture is drawn to the bar's height: as the label's size hint it
    // would hold the window at its tallest, the status bar below the screen.
    m_picLogo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_picLogo->setStyleSheet(QStringLiteral("background: #1f4e79;"));
    m_picLogo->setCursor(Qt::PointingHandCursor);
    m_picLogo->installEventFilter(this);
    m_picLogo->setStyleSheet(QString());
    m_picLogo->setAutoFillBackground(false);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        m_picLogo->setFont(f);
        QPalette p = m_picLogo->palette();
        p.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xC0));
        m_picLogo->setPalette(p);
    }
    m_mdi->viewport()->installEventFilter(this);
    // The status bar speaks of the window in front: when the user goes to
    // another open window (by the mouse, the "Prozori" menu, or as the
    // window in front closes) the text the one left wrote goes with it. A
    // window just opened keeps only what its opening wrote; a box that
    // comes and goes gives its window back its activation and changes
    // nothing.
    auto* koraci = new KoraciKorisnika(this);
    qApp->installEventFilter(koraci);
    // The lines of a window opened or closed (in the area or in a window of
    // its own): what the header's box (or a line) said before gives way;
    // what the window says as they open or close stays.
    koraci->navigatorPokazan = [this](vrk::RecordNavigator* nav) {
        connect(nav, &vrk::RecordNavigator::afterAction, this, [this](int akcija) {
            if (akcija == vrk::RecordNavigator::Lines && m_controls && vrk::app::statusPanel() == &m_controls->panel
                && !m_controls->panel.uOvomKoraku())
                vrk::app::statusText(QString());
        });
    };
    // A window of its own closed: what it said goes with it, and once no
    // window is left nothing is said.  Asked once the close is over, as for
    // the area's windows: a window that refused to close, or a box that
    // came and went, changes nothing.
    koraci->prozorZatvoren = [this](QWidget* zatvoren) {
        const QWidget* kljuc = zatvoren;
        QTimer::singleShot(0, this, [this, kljuc, w = QPointer<QWidget>(zatvoren)] {
            if ((w && w->isVisible()) || !m_controls || vrk::app::statusPanel() != &m_controls->panel)
                return;
            const QList<QMdiSubWindow*> uOblasti = m_mdi->subWindowList();
            const bool ostali = std::ranges::any_of(uOblasti, [](QMdiSubWindow* s) { return !s->isHidden(); })
                                || !vrk::app::otvoreniProzoriZaSebe(this).isEmpty();
            if (!ostali || m_controls->panel.pisaoJe(kljuc))
                vrk::app::statusText(QString());
        });
    };
    // The user goes over to another window of the program (a window of its
    // own, or back to the main one): what the one left said goes with it.
    koraci->prozorAktiviran = [this](QWidget* w) {
        if (m_controls && vrk::app::statusPanel() == &m_controls->panel && m_controls->panel.ustupa(w))
            vrk::app::statusText(QString());
    };
    auto prednji = std::make_shared<QPointer<QMdiSubWindow>>();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this, prednji](QMdiSubWindow* w) {
        if (!w) {
            // The last window of the area closed: none is left to speak.
            // Asked once the close is over, so that a window going back to
            // the front after a box is not taken for gone.
            QTimer::singleShot(0, m_mdi, [this] {
                const QList<QMdiSubWindow*> prozori = m_mdi->subWindowList();
                if (std::ranges::none_of(prozori, [](QMdiSubWindow* s) { return !s->isHidden(); })
                    && m_controls && vrk::app::statusPanel() == &m_controls->panel)
                    vrk::app::statusText(QString());
            });
            return;
        }
        pripremiMeniTabele(w->widget());
        static const char* const kBioNapred = "vrkBioNapred";
        if (*prednji != w) {
            const bool novi = !w->property(kBioNapred).toBool();
            const bool nasPanel = m_controls && vrk::app::statusPanel() == &m_controls->panel;
            const bool tekstOtvaranja = novi && nasPanel && m_controls->panel.uOvomKoraku();
            // The box the user has just clicked into in the window said
            // what it is for before the window came to the front.
            const bool svojTekst = nasPanel && m_controls->panel.pokaziZadrzan(w);
            if (!tekstOtvaranja && !svojTekst)
                vrk::app::statusText(QString());
        }
        w->setProperty(kBioNapred, true);
        *prednji = w;
    });
    h->addWidget(m_mdi, 1);
    h->addWidget(m_picLogo);
    setCentralWidget(center);

    gradiMenije();
    gradiTraku();
    gradiStatus();
    gradiZatvaranjeProzora();
    // The keys of the menus yield to the window in front that has its own.
    new vrk::app::PreciceProzora(this, m_mdi);
    m_controls = new Controls{LabelPanel(m_panel[0], m_mdi), Bar(m_pbPuni0)};
    m_tajmer = new vrk::app::GlavniTajmer(this);
    m_tajmer->fokus = [this] {
        if (prikazaniProzori() == prikazanoPriZahtevuFokusa())
            activateWindow();
    };
    instalirajVeze();
}

frmMain::~frmMain()
{
    // The windows of the area close after this body, while the base class
    // is destroyed: their activation must not reach this object's members
    // (the status panel below is already gone by then).
    if (m_mdi)
        disconnect(m_mdi, nullptr, this, nullptr);
    if (vlasnikVeza() == this) {
        vrk::app::glavniProzor() = {};
        vlasnikVeza() = nullptr;
    }
    vrk::app::cArtikalVeza().POtvoren = nullptr;
    vrk::app::cPartnerVeza().POtvoren = nullptr;
    if (vrk::app::statusPanel() == &m_controls->panel)
        vrk::app::statusPanel() = nullptr;
    if (vrk::app::progresBar() == &m_controls->bar)
        vrk::app::progresBar() = nullptr;
    delete m_controls;
    m_controls = nullptr;
}

void frmMain::gradiMenije()
{
    vrk::app::gradiMeniStablo(this);
    // Every item of the tree runs through the dispatcher, which checks that
    // the item and its menus are open to the user.
    const auto akcije = findChildren<QAction*>();
    for (QAction* a : akcije) {
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty())
            continue;
        connect(a, &QAction::triggered, this, [this, a] { vrk::app::izvrsiStavku(*this, a); });
    }
    poveziStavkeProzora();
}

void frmMain::poveziStavkeProzora()
{
    auto veza = [this](const char* ime, auto f) {
        QAction* a = akcija(QString::fromLatin1(ime));
        connect(a, &QAction::triggered, this, [a, f] {
            if (vrk::app::stavkaDostupna(a))
                f();
        });
    };
    veza("mnuOpenDatabase", [this] {
        if (izborKnjigovodstva)
            izborKnjigovodstva();
    });
    veza("mnuWindowCascade", [this] { m_mdi->cascadeSubWindows(); });
    veza("mnuWindowTileHorizontal", [this] {
        // One above another, each child the full width of the area;
        // minimised children stay icons.
        QList<QMdiSubWindow*> list;
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            if (!w->isMinimized())
                list << w;
        if (list.isEmpty())
            return;
        const int h = m_mdi->viewport()->height() / int(list.size());
        for (int i = 0; i < list.size(); ++i) {
            if (list[i]->isMaximized())
                list[i]->showNormal();
            list[i]->setGeometry(0, i * h, m_mdi->viewport()->width(), h);
        }
    });
    veza("mnuWindowTileVertical", [this] {
        // Side by side, each child the full height of the area.
        const auto list = m_mdi->subWindowList();
        if (list.isEmpty())
            return;
        const int w = m_mdi->viewport()->width() / int(list.size());
        for (int i = 0; i < list.size(); ++i)
            list[i]->setGeometry(i * w, 0, w, m_mdi->viewport()->height());
    });
    veza("mnuWindowArrangeIcons", [this] {
        // The minimised children in a row along the bottom.
        int x = 0;
        const auto list = m_mdi->subWindowList();
        for (QMdiSubWindow* w : list)
            if (w->isMinimized()) {
                w->move(x, m_mdi->viewport()->height() - w->height());
                x += w->width();
            }
    });
    veza("mnuWindowCloseAll", [] { MojModul::ZatvoriForme(true); });
    veza("mnuHelpAbout", [this] { oProgramu(); });
    veza("mnuFilePrintPreview", [this] {
        registar().setValue(vrk::app::programTitle(), QStringLiteral("Opcije"), QStringLiteral("PrintPreview"),
                            akcija(QStringLiteral("mnuFilePrintPreview"))->isChecked() ? QStringLiteral("True")
                                                                                       : QStringLiteral("False"));
    });
    veza("mnuViewToolbar", [this] { m_tbToolBar->setVisible(akcija(QStringLiteral("mnuViewToolbar"))->isChecked()); });
    veza("mnuViewStatusBar",
         [this] { statusBar()->setVisible(akcija(QStringLiteral("mnuViewStatusBar"))->isChecked()); });

    QMenu* prozori = findChild<QMenu*>(QStringLiteral("mnuWindow"));
    connect(prozori, &QMenu::aboutToShow, this, [this, prozori] { popuniProzore(prozori); });
}

// The open child windows head the menu, the active one checked.
void frmMain::popuniProzore(QMenu* prozori)
{
    const auto stare = prozori->actions();
    for (QAction* a : stare)
        if (a->property("vrkProzor").toBool())
            delete a;
    QAction* prvi = akcija(QStringLiteral("mnuWindowCascade"));
    const auto list = m_mdi->subWindowList();
    for (QMdiSubWindow* w : list) {
        auto* a = new QAction(w->windowTitle(), prozori);
        a->setProperty("vrkProzor", true);
        a->setCheckable(true);
        a->setChecked(w == m_mdi->currentSubWindow());
        connect(a, &QAction::triggered, m_mdi, [this, w] { m_mdi->setActiveSubWindow(w); });
        prozori->insertAction(prvi, a);
    }
    // Then the windows of their own (a goods document, a costing), in the
    // order they were opened: chosen, each comes to the front.
    const QList<QWidget*> svoji = vrk::app::otvoreniProzoriZaSebe(this);
    for (QWidget* w : svoji) {
        auto* a = new QAction(w->windowTitle(), prozori);
        a->setProperty("vrkProzor", true);
        a->setCheckable(true);
        a->setChecked(false);
        connect(a, &QAction::triggered, w, [w] { vrk::app::dovediNapred(w); });
        prozori->insertAction(prvi, a);
    }
    if (!list.isEmpty() || !svoji.isEmpty()) {
        QAction* sep = prozori->insertSeparator(prvi);
        sep->setProperty("vrkProzor", true);
    }
}

// Every grid of a form shows the table menu as its context menu, acting
// on that grid; the grid the shared tool is bound to leaves it to the tool.
void frmMain::pripremiMeniTabele(QWidget* forma)
{
    if (!forma)
        return;
    const auto gridovi = forma->findChildren<vrk::DataGrid*>();
    for (vrk::DataGrid* g : gridovi) {
        if (g->property("vrkMeniTabele").toBool())
            continue;
        g->setProperty("vrkMeniTabele", true);
        connect(g, &vrk::DataGrid::contextMenuRequested, this, [this, g](const QPoint& gde) {
            // The grid tool shows the menu itself on the grid it is bound to.
            const auto& alat = MojModulGrid::cGrid();
            if (alat && alat->grdTabela() == g)
                return;
            if (QWidget* v = g->focusProxy())
                v->setFocus();
            else
                g->setFocus();
            if (QMenu* m = findChild<QMenu*>(QStringLiteral("mnuTabela0")))
                m->exec(gde);
        });
    }
}

void frmMain::instalirajVeze()
{
    vlasnikVeza() = this;
    auto& v = vrk::app::glavniProzor();
    v.Tajmer100 = [this] { Tajmer100(); };
    v.PrikaziLogo = [this](bool vidljiv) { m_picLogo->setVisible(vidljiv); };
    v.PregledPreStampe = [this] { return akcija(QStringLiteral("mnuFilePrintPreview"))->isChecked(); };
    v.DugmeTabela = [this](const QString& kljuc) { vrk::app::postaviSliku(akcija(QStringLiteral("tabela")), kljuc); };
    v.mnuTabela0 = [this] { return findChild<QMenu*>(QStringLiteral("mnuTabela0")); };
    v.AktivnaForma = [this] { return ActiveForm(); };
    v.PrikaziFormu = [this](QWidget* forma) {
        // From here the new form is the one in front: what the window it
        // replaces says as it gives way is not shown over it.
        formaKojaDolazi() = forma;
        const auto dosao = qScopeGuard([] { formaKojaDolazi() = nullptr; });
        QMdiSubWindow* w = m_mdi->addSubWindow(forma);
        w->setAttribute(Qt::WA_DeleteOnClose);
        zatvaranjeNaCtrlF4(w);
        forma->installEventFilter(new OkvirForme(w));
        w->showMaximized();
        // The window asked for is the one in front, also after the dialog
        // that asked for it has closed and given the focus back.
        vrk::prozorNapred(w, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (!w)
                return;
            raise();
            activateWindow();
            m_mdi->setActiveSubWindow(w);
            if (QWidget* f = w->widget()->focusWidget())
                f->setFocus();
            else
                w->widget()->setFocus();
        });
    };
}

// Ctrl+F4 closes the document window in front as a child of a multi-
// document window closes: through the form's own close, with its questions
// and checks, which may keep it open.  Taken as the main window's key, it
// reaches no form's F4.
void frmMain::gradiZatvaranjeProzora()
{
    auto* zatvori = new QAction(QStringLiteral("Zatvori prozor"), this);
    zatvori->setObjectName(QStringLiteral("zatvoriProzor"));
    zatvori->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    zatvori->setShortcutContext(Qt::WindowShortcut);
    addAction(zatvori);
    connect(zatvori, &QAction::triggered, this, [this] {
        if (QMdiSubWindow* w = m_mdi->currentSubWindow())
            w->close();
    });
}

// The child window's own "Close" answers Ctrl+F4 on every platform (the
// platform's own key for it may be another), so the key closes the window
// in front through the form's close while that window holds the focus.
void frmMain::zatvaranjeNaCtrlF4(QMdiSubWindow* w)
{
    QMenu* meni = w ? w->systemMenu() : nullptr;
    if (!meni)
        return;
    const QList<QKeySequence> zatvori = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* a : meni->actions())
        for (const QKeySequence& k : a->shortcuts())
            if (zatvori.contains(k)) {
                a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
                break;
            }
}

QWidget* frmMain::ActiveForm() const
{
    QMdiSubWindow* w = m_mdi->currentSubWindow();
    return w ? w->widget() : nullptr;
}

void frmMain::Tajmer100()
{
    prikazanoPriZahtevuFokusa() = prikazaniProzori();
    m_tajmer->Tajmer100();
}

void frmMain::cArtM_POtvoren()
{
    const bool spreman = vrk::app::cArtikalVeza().Spreman();
    akcija(QStringLiteral("Artikli"))->setEnabled(spreman);
    akcija(QStringLiteral("Kasa"))->setEnabled(spreman);
    QAction* robno = akcija(QStringLiteral("mnuRobno0"));
    if (robno->isVisible())
        robno->setEnabled(true);
}

void frmMain::cPartM_POtvoren()
{
    akcija(QStringLiteral("Partneri"))->setEnabled(vrk::app::cPartnerVeza().Spreman());
}

// The shared lists the start options ask for; the buttons that need them
// wait for their fetch.  A list nobody provides leaves its buttons usable.
void frmMain::ucitajDeljeneObjekte()
{
    const auto& o = vrk::app::opcije();
    auto& partner = vrk::app::cPartnerVeza();
    if (o.UcitajPartnereStart && partner.registrovan()) {
        partner.POtvoren = [this] { cPartM_POtvoren(); };
        partner.Napravi();
    } else {
        akcija(QStringLiteral("Partneri"))->setEnabled(true);
    }
    auto& artikal = vrk::app::cArtikalVeza();
    if (o.UcitajArtikleStart && artikal.registrovan()) {
        akcija(QStringLiteral("mnuRobno0"))->setEnabled(false);
        akcija(QStringLiteral("Kasa"))->setEnabled(false);
        artikal.POtvoren = [this] { cArtM_POtvoren(); };
        artikal.Napravi();
    } else {
        akcija(QStringLiteral("Artikli"))->setEnabled(true);
    }
    vrk::app::cKontoVeza().Napravi();
}

void frmMain::klikNaPozadinu()
{
    if (!vrk::app::statusPanel())
        vrk::app::statusPanel() = &m_controls->panel;
    if (!vrk::app::progresBar())
        vrk::app::progresBar() = &m_controls->bar;
    m_picLogo->setVisible(true);
    vrk::app::statusText(vrk::app::appState().NaslovKnjigovodstva);
}

void frmMain::gradiTraku()
{
    m_tbToolBar = addToolBar(QStringLiteral("Traka sa alatom"));
    m_tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_tbToolBar->setMovable(false);
    vrk::app::gradiTrakuAlata(*this, m_tbToolBar);

    auto* spacer = new QWidget(m_tbToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tbToolBar->addWidget(spacer);
    auto* fra = new QFrame(m_tbToolBar);
    fra->setObjectName(QStringLiteral("fraFirma"));
    auto* v = new QVBoxLayout(fra);
    v->setContentsMargins(2, 0, 2, 0);
    v->setSpacing(1);
    m_lblKnjig = new QLabel(fra);
    m_lblKnjig->setObjectName(QStringLiteral("lblKnjig"));
    m_lblKnjig->setAlignment(Qt::AlignCenter);
    m_lblKnjig->setMinimumWidth(vrk::twipsToPixelsX(3375));
    m_lblKnjig->setCursor(Qt::PointingHandCursor);
    m_lblKnjig->installEventFilter(this);
    m_pbPuni0 = new QProgressBar(fra);
    m_pbPuni0->setObjectName(QStringLiteral("pbPuni0"));
    m_pbPuni0->setFixedWidth(vrk::twipsToPixelsX(3375));
    m_pbPuni0->setMaximumHeight(vrk::twipsToPixelsY(255));
    m_pbPuni0->setVisible(false);
    v->addWidget(m_lblKnjig);
    v->addWidget(m_pbPuni0);
    m_tbToolBar->addWidget(fra);
}

void frmMain::gradiStatus()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 4; ++i) {
        m_panel[i] = new QLabel(sb);
        m_panel[i]->setObjectName(QStringLiteral("sbPanel_%1").arg(i + 1));
        if (i == 0)
            sb->addWidget(m_panel[i], 1);
        else
            sb->addPermanentWidget(m_panel[i]);
    }
    m_panel[3]->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

QAction* frmMain::akcija(const QString& name) const
{
    return findChild<QAction*>(name);
}

QString frmMain::statusText() const
{
    return m_panel[0]->text();
}

void frmMain::prikaziNaslovKnjigovodstva()
{
    m_lblKnjig->setText(vrk::app::appState().NaslovKnjigovodstva);
}

void frmMain::Ucitaj()
{
    const int left = registryInt(QStringLiteral("Settings"), QStringLiteral("MainLeft"), 1000);
    const int top = registryInt(QStringLiteral("Settings"), QStringLiteral("MainTop"), 1000);
    const int width = registryInt(QStringLiteral("Settings"), QStringLiteral("MainWidth"), 6500);
    const int height = registryInt(QStringLiteral("Settings"), QStringLiteral("MainHeight"), 6500);
    setGeometry(vrk::twipsToPixelsX(left), vrk::twipsToPixelsY(top), vrk::twipsToPixelsX(width),
                vrk::twipsToPixelsY(height));
    akcija(QStringLiteral("mnuFilePrintPreview"))
        ->setChecked(registryBool(QStringLiteral("Opcije"), QStringLiteral("PrintPreview"), true));
    m_tbToolBar->setVisible(registryBool(QStringLiteral("Opcije"), QStringLiteral("ToolBar"), true));
    statusBar()->setVisible(registryBool(QStringLiteral("Opcije"), QStringLiteral("StatusBar"), true));
    if (!m_logo)
        m_logo = std::make_unique<cLogo>();
    m_logo->setDrawingObject(m_picLogo);
    m_logo->setCaption(vrk::app::programTitle() + QStringLiteral(" - ") + vrk::app::programComments());
    const auto& k = vrk::app::konfiguracija();
    QAction* barkod = akcija(QStringLiteral("SifreBarkod"));
    barkod->setVisible(k.Barkod);
    if (k.Barkod)
        barkod->setText(k.ArtikalBarkodSifra != 0 ? QStringLiteral("Barkod") : QStringLiteral("Artikal"));
    if (vrk::app::programTitle() == u"Radnja") {
        akcija(QStringLiteral("mnuFin0"))->setVisible(false);
        akcija(QStringLiteral("mnuRobno0"))->setVisible(false);
    }
    prikaziNaslovKnjigovodstva();
    ucitajDeljeneObjekte();
}

void frmMain::primeniPrekidace(const vrk::app::MeniPoPrekidacima& m)
{
    const std::pair<const char*, const std::optional<bool>*> menus[] = {
        {"mnuFin0", &m.mnuFin0},       {"mnuEBank", &m.mnuEBank},       {"mnuOs0", &m.mnuOs0},
        {"mnuCashFlow", &m.mnuCashFlow}, {"mnuMP_10", &m.mnuMP_10},     {"mnuRobno_15", &m.mnuRobno_15},
        {"mnuProizv0", &m.mnuProizv0}, {"mnuFin_5", &m.mnuFin_5},
    };
    for (const auto& [name, value] : menus)
        if (value->has_value())
            akcija(QString::fromLatin1(name))->setVisible(**value);
}

void frmMain::vezi()
{
    vrk::app::statusPanel() = &m_controls->panel;
    vrk::app::progresBar() = &m_controls->bar;
}

void frmMain::oProgramu()
{
    frmAbout about(this);
    about.exec();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picLogo && event->type() == QEvent::Resize && m_logo)
        m_logo->Draw();
    if (watched == m_mdi->viewport() && event->type() == QEvent::MouseButtonPress)
        klikNaPozadinu();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_picLogo) {
            oProgramu();
            return true;
        }
        if (watched == m_lblKnjig) {
            if (izborKnjigovodstva)
                izborKnjigovodstva();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::snimiPolozaj()
{
    auto r = registar();
    const QString app = vrk::app::programTitle();
    const QString s = QStringLiteral("Settings");
    if (!isMinimized()) {
        const QRect g = geometry();
        r.setValue(app, s, QStringLiteral("MainLeft"), QString::number(vrk::pixelsToTwipsX(g.left())));
        r.setValue(app, s, QStringLiteral("MainTop"), QString::number(vrk::pixelsToTwipsY(g.top())));
        r.setValue(app, s, QStringLiteral("MainWidth"), QString::number(vrk::pixelsToTwipsX(g.width())));
        r.setValue(app, s, QStringLiteral("MainHeight"), QString::number(vrk::pixelsToTwipsY(g.height())));
    }
    auto yesNo = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    r.setValue(app, s, QStringLiteral("ToolBar"), yesNo(!m_tbToolBar->isHidden()));
    r.setValue(app, s, QStringLiteral("StatusBar"), yesNo(!statusBar()->isHidden()));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_zatvara) {
        event->accept();
        return;
    }
    int odgovor = vrk::MsgYes;
    if (!IzlazBezPitanja)
        odgovor = MojModul::PrikaziPoruku(QStringLiteral("Izlaz iz programa"), vrk::MsgYesNoCancel | vrk::MsgQuestion,
                                          QString(), QStringLiteral("Izlaz;Nastavak rada;Arhiviranje"));
    if (odgovor == vrk::MsgNo) {
        event->ignore();
        return;
    }
    // The forms go first, while the connections they work on are still open;
    // a form that will not close keeps the program running.
    MojModul::ZatvoriForme(true);
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    Module1::ZavrsiRad();
    vrk::app::cPartnerVeza().POtvoren = nullptr;
    vrk::app::cArtikalVeza().POtvoren = nullptr;
    m_zatvara = true;
    MojModul::ZatvoriForme(false);
    if (odgovor == vrk::MsgCancel)
        MojModul::PokreniArhiviranje();
    snimiPolozaj();
    Module1::OdjaviPreostale();
    event->accept();
}
