/*
 * One event filter for each call, set on the whole application, picks out the key presses meant
 * for the window or a widget inside it and gives them to the handler, whose result decides whether
 * Qt goes on delivering the press.
 */
#include "platform/widgets/FormKeys.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vrk {

namespace {

class FormKeyFilter : public QObject
{
public:
    FormKeyFilter(QWidget* window, FormKeyHandler handler)
        : QObject(window), m_window(window), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
            // A new keystroke begins or the last one ended.
            m_seen = nullptr;
            return false;
        case QEvent::KeyPress: break;
        default: return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != m_window && !m_window->isAncestorOf(w)))
            return false;
        // The same press going on from a control to its parents.
        if (event == m_seen && m_seenBy && w->isAncestorOf(m_seenBy))
            return false;
        m_seen = event;
        m_seenBy = w;
        return m_handler(w, static_cast<QKeyEvent*>(event));
    }

private:
    QWidget* m_window;
    FormKeyHandler m_handler;
    // Compared by address only and never dereferenced, as the event may be gone by then.
    const QEvent* m_seen = nullptr;
    QPointer<QWidget> m_seenBy;
};

} // namespace

void installFormKeyHandler(QWidget* window, FormKeyHandler handler)
{
    // The window owns the filter, and Qt forgets a filter once it is destroyed, so nothing has to
    // remove it.
    qApp->installEventFilter(new FormKeyFilter(window, std::move(handler)));
}

} // namespace vrk
