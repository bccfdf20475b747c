#include "app/menu/PreciceProzora.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <QtCore/QSet>

namespace vrk::app {

namespace {

// Whether a shortcut bound to `w` in `kontekst` answers while `fokus` has
// the focus inside `prozor` (the rules Qt applies to widgets).
bool zivUWidgetu(Qt::ShortcutContext kontekst, QWidget* w, QWidget* prozor, QWidget* fokus)
{
    if (w != prozor && !prozor->isAncestorOf(w))
        return false;
    if (!w->isVisible() || !w->isEnabled())
        return false;
    switch (kontekst) {
    case Qt::WidgetShortcut: return w == fokus;
    case Qt::WidgetWithChildrenShortcut: return w == fokus || w->isAncestorOf(fokus);
    default: return true;
    }
}

// An action's key is live through any widget it is shown on; an item of a
// menu through the menu's own place (its menu bar or the menu above).
bool zivaAkcija(const QAction* a, Qt::ShortcutContext kontekst, QWidget* prozor, QWidget* fokus, int dubina = 0)
{
    const auto vezani = a->associatedObjects();
    for (QObject* o : vezani) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        if (auto* m = qobject_cast<QMenu*>(w)) {
            if (dubina < 8 && zivaAkcija(m->menuAction(), kontekst, prozor, fokus, dubina + 1))
                return true;
            continue;
        }
        if (zivUWidgetu(kontekst, w, prozor, fokus))
            return true;
    }
    return false;
}

QKeySequence kljucDogadjaja(const QKeyEvent* e)
{
    // The keypad's keys are the same keys to a shortcut.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mod, Qt::Key(e->key())));
}

class PosmatracTastera : public QObject
{
public:
    explicit PosmatracTastera(PreciceProzora* p, QSet<QKeySequence> kljucevi)
        : QObject(p), m_p(p), m_kljucevi(std::move(kljucevi))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Qt asks the focused widget about a key before it looks for a
        // shortcut: the moment to decide who owns it.
        if (e->type() == QEvent::ShortcutOverride && m_kljucevi.contains(kljucDogadjaja(static_cast<QKeyEvent*>(e))))
            m_p->osvezi();
        return false;
    }

private:
    PreciceProzora* m_p;
    QSet<QKeySequence> m_kljucevi;
};

} // namespace

PreciceProzora::PreciceProzora(QWidget* glavni, QMdiArea* oblast) : QObject(glavni), m_glavni(glavni), m_oblast(oblast)
{
    QSet<QKeySequence> kljucevi;
    const auto akcije = glavni->findChildren<QAction*>();
    for (QAction* a : akcije) {
        if (a->shortcuts().isEmpty())
            continue;
        m_stavke.append({a, a->shortcutContext()});
        for (const QKeySequence& k : a->shortcuts())
            kljucevi.insert(k);
    }
    qApp->installEventFilter(new PosmatracTastera(this, std::move(kljucevi)));
    connect(oblast, &QMdiArea::subWindowActivated, this, [this] { osvezi(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { osvezi(); });
}

QWidget* PreciceProzora::prozorSaFokusom(QWidget* fokus) const
{
    if (!fokus)
        return nullptr;
    for (QWidget* w = fokus; w; w = w->parentWidget()) {
        if (auto* okvir = qobject_cast<QMdiSubWindow*>(w); okvir && okvir->mdiArea() == m_oblast)
            return okvir;
        // A window of its own (a dialog, the print preview, the SQL console).
        if (w->isWindow())
            return w == m_glavni ? nullptr : w;
    }
    return nullptr;
}

QList<QKeySequence> PreciceProzora::kljuceviProzora(QWidget* fokus) const
{
    QWidget* prozor = prozorSaFokusom(fokus);
    if (!prozor)
        return {};
    QList<QAction*> akcije = prozor->actions();
    const auto deca = prozor->findChildren<QWidget*>();
    for (QWidget* w : deca)
        akcije += w->actions();
    akcije += prozor->findChildren<QAction*>();
    QList<QKeySequence> kljucevi;
    QSet<const QAction*> vidjene;
    for (const QAction* a : std::as_const(akcije)) {
        if (vidjene.contains(a) || a->shortcuts().isEmpty())
            continue;
        vidjene.insert(a);
        if (zivaAkcija(a, a->shortcutContext(), prozor, fokus))
            kljucevi += a->shortcuts();
    }
    const auto precice = prozor->findChildren<QShortcut*>();
    for (const QShortcut* s : precice) {
        auto* w = qobject_cast<QWidget*>(s->parent());
        if (s->isEnabled() && w && zivUWidgetu(s->context(), w, prozor, fokus))
            kljucevi += s->keys();
    }
    return kljucevi;
}

void PreciceProzora::osvezi()
{
    const QList<QKeySequence> zauzeti = kljuceviProzora(QApplication::focusWidget());
    for (Stavka& s : m_stavke) {
        if (!s.akcija)
            continue;
        bool sudar = false;
        for (const QKeySequence& k : s.akcija->shortcuts())
            sudar = sudar || zauzeti.contains(k);
        if (sudar == s.prepustena)
            continue;
        // Bound to the main window itself, the item's key is live only when
        // nothing inside it has the focus: never while the form is in front.
        s.akcija->setShortcutContext(sudar ? Qt::WidgetShortcut : s.kontekst);
        s.prepustena = sudar;
    }
}

} // namespace vrk::app
