#include "app/frmMain.h"

#include "app/Module1.h"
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
#include <QtGui/QCloseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

class LabelPanel : public vrk::app::StatusPanel
{
public:
    explicit LabelPanel(QLabel* l) : m_label(l) {}
    void setText(const QString& text) override { m_label->setText(text); }
    QString text() const override { return m_label->text(); }

private:
    QLabel* m_label;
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

QMenu* topMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction* item(QMenu* menu, const QString& name, const QString& caption)
{
    if (caption == u"-") {
        QAction* a = menu->addSeparator();
        a->setObjectName(name);
        return a;
    }
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QMenu* subMenu(QMenu* menu, const QString& name, const QString& caption)
{
    QMenu* m = menu->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

// A menu array: items "<name>_<index>"; indexes in `sub` open submenus.
void array(QMenu* menu, const QString& name, const QStringList& captions, const QList<int>& sub = {})
{
    for (int i = 0; i < captions.size(); ++i) {
        const QString n = name + u'_' + QString::number(i);
        if (sub.contains(i))
            subMenu(menu, n, captions[i]);
        else if (!captions[i].isNull())
            item(menu, n, captions[i]);
    }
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
    m_picLogo->setStyleSheet(QStringLiteral("background: #1f4e79;"));
    m_picLogo->setCursor(Qt::PointingHandCursor);
    m_picLogo->installEventFilter(this);
    h->addWidget(m_mdi, 1);
    h->addWidget(m_picLogo);
    setCentralWidget(center);

    gradiMenije();
    gradiTraku();
    gradiStatus();
    m_controls = new Controls{LabelPanel(m_panel[0]), Bar(m_pbPuni0)};
}

frmMain::~frmMain()
{
    if (vrk::app::statusPanel() == &m_controls->panel)
        vrk::app::statusPanel() = nullptr;
    if (vrk::app::progresBar() == &m_controls->bar)
        vrk::app::progresBar() = nullptr;
    delete m_controls;
}

void frmMain::gradiMenije()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuBar"));

    QMenu* fin = topMenu(bar, QStringLiteral("mnuFin0"), QStringLiteral("&Finansijsko"));
    array(fin, QStringLiteral("mnuFin"),
          {QStringLiteral("&1. Knjiženje naloga"), QStringLiteral("&2. Glavna knjiga"), QStringLiteral("&3. Kupci"),
           QStringLiteral("&4. Dobavljači"), QStringLiteral("&5. Automatski nalozi"), QStringLiteral("&Blagajna"),
           QString(), QStringLiteral("-"), QStringLiteral("&6. Izveštaji"),
           QStringLiteral("Fakturisanje usluga/Knj.Odobrenja")},
          {5, 8});
    item(fin, QStringLiteral("mnuCashFlow"), QStringLiteral("&Cash Flow"))->setVisible(false);
    subMenu(fin, QStringLiteral("mnuOs0"), QStringLiteral("&Osnovna Sredstva"));
    QAction* ebank = item(fin, QStringLiteral("mnuEBank"), QStringLiteral("&Učitavanje izvoda"));
    ebank->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu* robno = topMenu(bar, QStringLiteral("mnuRobno0"), QStringLiteral("&Robno"));
    array(robno, QStringLiteral("mnuRobno"),
          {QStringLiteral("&1. Kalkulacija robe VP"), QStringLiteral("-"), QStringLiteral("&Porudžbe kupaca"),
           QStringLiteral("&Profakture"), QStringLiteral("&Otpremnice"), QStringLiteral("Dostavnica za &Poslovnu jedinicu"),
           QStringLiteral("&2. Fakturisanje"), QStringLiteral("-"), QStringLiteral("&3. Dokumenti ulaz/izlaz"),
           QStringLiteral("&4. Dokumenti robnog"), QStringLiteral("&8. Proizvodnja"),
           QStringLiteral("&6. Popis i nivelacije"), QStringLiteral("-"), QStringLiteral("&7. Izveštaji"),
           QStringLiteral("&8. Knjige"), QStringLiteral("&Ambalaža")},
          {8, 9, 11, 13, 14, 15});
    for (int i : {2, 3, 4, 5, 10})
        akcija(QStringLiteral("mnuRobno_%1").arg(i))->setVisible(false);
    akcija(QStringLiteral("mnuRobno_10"))->setEnabled(false);

    topMenu(bar, QStringLiteral("mnuProizv0"), QStringLiteral("Pr&oizvodnja"));
    topMenu(bar, QStringLiteral("mnuKomerc0"), QStringLiteral("&Voridudavev"));
    QMenu* mp = topMenu(bar, QStringLiteral("mnuMP0"), QStringLiteral("&Maloprodaja"));
    array(mp, QStringLiteral("mnuMP"),
          {QStringLiteral("&1. Kalkulacije MP"), QStringLiteral("&2. Ulazni dokumenti"), QStringLiteral("-"),
           QStringLiteral("&3. Kasa (Fakture maloprodaja)"), QStringLiteral("&4. Unos pazara (finansijski)"),
           QStringLiteral("&5. Popis"), QStringLiteral("&6. Nivelacije"), QStringLiteral("&7. Izveštaji"),
           QStringLiteral("&Zaključi kasu"), QStringLiteral("&8. Knjige"), QStringLiteral("&9. Supermarket")},
          {1, 5, 7, 9, 10});
    topMenu(bar, QStringLiteral("mnuMat0"), QStringLiteral("M&aterijalno"));
    topMenu(bar, QStringLiteral("mnuPdv0"), QStringLiteral("&PDV"));
    topMenu(bar, QStringLiteral("mnuSifarnici"), QStringLiteral("&Sifarnici"));

    QMenu* sistem = topMenu(bar, QStringLiteral("mnuOpcije0"), QStringLiteral("S&ystem"));
    QAction* f12 = item(sistem, QStringLiteral("mnuOpenDatabase"), QStringLiteral("Izbor knjigovodstva..."));
    f12->setShortcut(QKeySequence(Qt::Key_F12));
    f12->setShortcutContext(Qt::ApplicationShortcut);
    connect(f12, &QAction::triggered, this, [this] {
        if (izborKnjigovodstva)
            izborKnjigovodstva();
    });

    QMenu* prozori = topMenu(bar, QStringLiteral("mnuWindow"), QStringLiteral("Prozori"));
    connect(prozori, &QMenu::aboutToShow, this, [this, prozori] {
        prozori->clear();
        const auto list = m_mdi->subWindowList();
        for (QMdiSubWindow* w : list) {
            QAction* a = prozori->addAction(w->windowTitle());
            a->setCheckable(true);
            a->setChecked(w == m_mdi->activeSubWindow());
            connect(a, &QAction::triggered, m_mdi, [this, w] { m_mdi->setActiveSubWindow(w); });
        }
        if (!list.isEmpty())
            prozori->addSeparator();
        connect(item(prozori, QStringLiteral("mnuWindowCascade"), QStringLiteral("&Kaskadno")), &QAction::triggered,
                m_mdi, &QMdiArea::cascadeSubWindows);
        connect(item(prozori, QStringLiteral("mnuWindowTileHorizontal"), QStringLiteral("&Horizontalni prikaz")),
                &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
        connect(item(prozori, QStringLiteral("mnuWindowCloseAll"), QStringLiteral("&Zatvori sve prozore")),
                &QAction::triggered, this, [] { MojModul::ZatvoriForme(true); });
    });

    QMenu* pomoc = topMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Pomoc"));
    connect(item(pomoc, QStringLiteral("mnuHelpAbout"), QStringLiteral("&O programu")), &QAction::triggered, this,
            [this] { oProgramu(); });

    QMenu* izlaz = topMenu(bar, QStringLiteral("mnuFileExit"), QStringLiteral("&Izlaz iz programa"));
    connect(item(izlaz, QStringLiteral("mnuExit_0"), QStringLiteral("&Izlaz iz programa")), &QAction::triggered, this,
            &QWidget::close);
}

void frmMain::gradiTraku()
{
    m_tbToolBar = addToolBar(QStringLiteral("Traka sa alatom"));
    m_tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_tbToolBar->setMovable(false);
    m_tbToolBar->addAction(QStringLiteral("Tabela"))->setObjectName(QStringLiteral("tabela"));
    QAction* barkod = m_tbToolBar->addAction(QStringLiteral("Artikal"));
    barkod->setObjectName(QStringLiteral("SifreBarkod"));
    barkod->setVisible(false);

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
    m_tbToolBar->setVisible(registryBool(QStringLiteral("Opcije"), QStringLiteral("ToolBar"), true));
    statusBar()->setVisible(registryBool(QStringLiteral("Opcije"), QStringLiteral("StatusBar"), true));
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
    m_zatvara = true;
    MojModul::ZatvoriForme(false);
    if (odgovor == vrk::MsgCancel)
        MojModul::PokreniArhiviranje();
    snimiPolozaj();
    Module1::OdjaviPreostale();
    event->accept();
}
