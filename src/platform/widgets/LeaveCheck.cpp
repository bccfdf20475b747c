#include "platform/widgets/LeaveCheck.h"

#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vrk {

LeaveCheck* LeaveCheck::of(QWidget* box)
{
    if (!box)
        return nullptr;
    if (auto* c = box->findChild<LeaveCheck*>(QString(), Qt::FindDirectChildrenOnly))
        return c;
    return new LeaveCheck(box);
}

// Watches the whole application, apart from the box's own events, which
// the check itself filters.
class LeaveCheck::AppWatch : public QObject
{
public:
    explicit AppWatch(LeaveCheck* check) : QObject(check), m_check(check) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return m_check->appEvent(watched, event); }

private:
    LeaveCheck* m_check;
};

LeaveCheck::LeaveCheck(QWidget* box) : QObject(box), m_box(box)
{
    m_appWatch = new AppWatch(this);
    box->installEventFilter(this);
    if (box->hasFocus())
        watchApp(true);
}

void LeaveCheck::watchApp(bool on)
{
    if (on)
        qApp->installEventFilter(m_appWatch);
    else
        qApp->removeEventFilter(m_appWatch);
}

bool LeaveCheck::check()
{
    if (!m_enabled || m_checking || !m_box)
        return true;
    m_checking = true;
    bool cancel = false;
    emit validate(&cancel);
    m_checking = false;
    return !cancel;
}

void LeaveCheck::passOnce()
{
    // The move follows at once, within the same event; a Tab or click that
    // moved nothing leaves no pass behind.
    m_passed = true;
    QTimer::singleShot(0, this, [this] { m_passed = false; });
}

QWidget* LeaveCheck::focusTargetOf(QWidget* w)
{
    // As a click gives the focus: the first enabled control up from the
    // one pressed that takes the focus by clicking, within its window.
    for (; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w->focusProxy() ? w->focusProxy() : w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool LeaveCheck::leaving(QWidget* to)
{
    if (!to || !m_box || to == m_box || m_box->isAncestorOf(to) || to->window() != m_box->window())
        return false;
    return m_box->isVisible() && m_box->isEnabled();
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Clicks elsewhere are watched only while the box has the focus.
            watchApp(true);
            break;
        case QEvent::FocusOut: {
            watchApp(false);
            // Tab and clicks were checked before the focus moved; what is
            // left (a control that took the focus itself) is checked now and
            // the box takes the focus back.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            const bool passed = m_passed;
            m_passed = false;
            if (passed || why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
                break;
            // A box that takes its focus back itself is let go: two boxes
            // that both refuse would otherwise take it from each other for
            // ever, and every key typed would land in the other one.
            if (s_reclaiming)
                break;
            if (leaving(QApplication::focusWidget()) && !check()) {
                QPointer<QWidget> box = m_box;
                QTimer::singleShot(0, box, [box] {
                    if (!box)
                        return;
                    s_reclaiming = true;
                    box->setFocus(Qt::OtherFocusReason);
                    s_reclaiming = false;
                });
            }
            break;
        }
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(event);
            const bool tab = (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                             || k->key() == Qt::Key_Backtab;
            if (tab && m_box->isVisible() && m_box->isEnabled()) {
                if (!check())
                    return true;
                // A check that moved the focus itself has decided where it goes.
                if (!m_box || !m_box->hasFocus())
                    return true;
                passOnce();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
    return false;
}

bool LeaveCheck::appEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (!m_box || !m_box->hasFocus())
            return false;
        // A press reaches its window before the widget under it, and the
        // window gives the focus away before the widget sees the press: the
        // check is made at the window.
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            w = nullptr;
            const auto tops = QApplication::topLevelWidgets();
            for (QWidget* top : tops)
                if (top->windowHandle() == window) {
                    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                    w = top->childAt(at);
                    if (!w)
                        w = top;
                    break;
                }
        }
        if (!w)
            return false;
        QWidget* target = focusTargetOf(w);
        // A control that drops what was typed (the cancel of an entry) is
        // reached without the box's check.
        for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget())
            if (c->property("causesValidation").isValid() && !c->property("causesValidation").toBool()) {
                if (leaving(target))
                    passOnce();
                return false;
            }
        if (leaving(target)) {
            if (!check()) {
                // The press goes nowhere: no focus move, no click.
                event->accept();
                return true;
            }
            passOnce();
        }
    }
    return false;
}

} // namespace vrk
