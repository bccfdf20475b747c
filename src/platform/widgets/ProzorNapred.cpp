#include "platform/widgets/ProzorNapred.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vrk {

namespace {

// Watches the modal dialog and the window's own top-level window: when
// the dialog hides or goes, and when the activation comes back to the
// main window right after, the asked-for window is put in front again.
class Straza : public QObject
{
public:
    Straza(QWidget* w, QWidget* dijalog, std::function<void()> aktiviraj)
        : QObject(w), m_w(w), m_dijalog(dijalog), m_aktiviraj(std::move(aktiviraj))
    {
        if (dijalog) {
            dijalog->installEventFilter(this);
            connect(dijalog, &QObject::destroyed, this, [this] { posleDijaloga(); });
        }
        // A window of its own the user opens while this one still waits to
        // be put in front is the one asked for last.
        qApp->installEventFilter(this);
    }

    void napred()
    {
        if (!m_w || !m_w->isVisible())
            return;
        // While the dialog is open it keeps the front: the window follows
        // once the dialog has closed.
        if ((m_dijalog && m_dijalog->isVisible()) || otvorenModalniDijalog(m_w))
            return;  // a dialog the window opened itself keeps the front too
        if (m_aktiviraj) {
            m_aktiviraj();
        } else {
            QWidget* top = m_w->window();
            top->raise();
            top->activateWindow();
        }
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && m_w) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->windowType() == Qt::Window && w != m_w->window() && w != m_dijalog) {
                m_w = nullptr;
                m_ceka = false;
                deleteLater();
                return false;
            }
        }
        if (o == m_dijalog && e->type() == QEvent::Hide)
            posleDijaloga();
        else if (m_ceka && e->type() == QEvent::WindowActivate && m_w && o == m_w->window())
            QTimer::singleShot(0, this, [this] { zavrsi(); });
        return false;
    }

    void posleDijaloga()
    {
        if (m_dijalog)
            m_dijalog->removeEventFilter(this);
        m_dijalog = nullptr;
        if (!m_w) {
            deleteLater();
            return;
        }
        // The activation the window system gives back to the dialog's
        // parent comes later than the hide: the window is put in front now
        // and once more when that activation arrives (or soon, without it).
        m_ceka = true;
        m_w->window()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { napred(); });
        QTimer::singleShot(300, this, [this] { zavrsi(); });
    }

private:
    void zavrsi()
    {
        if (!m_ceka)
            return;
        m_ceka = false;
        if (m_w)
            m_w->window()->removeEventFilter(this);
        napred();
        deleteLater();
    }

    QPointer<QWidget> m_w;
    QPointer<QWidget> m_dijalog;
    std::function<void()> m_aktiviraj;
    bool m_ceka = false;
};

} // namespace

bool otvorenModalniDijalog(const QWidget* w)
{
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !w || !m->isVisible())
        return false;
    // A window of the dialog's own (one it is the parent of) takes clicks.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == m)
            return false;
    return true;
}

void prozorNapred(QWidget* w, std::function<void()> aktiviraj)
{
    if (!w)
        return;
    QWidget* dijalog = otvorenModalniDijalog(w) ? QApplication::activeModalWidget() : nullptr;
    // The window asked for last is the one in front: an earlier one still
    // waiting gives way.
    static QPointer<Straza> posljednja;
    delete posljednja.data();
    auto* s = new Straza(w, dijalog, std::move(aktiviraj));
    posljednja = s;
    s->napred();
    // A dialog that closed just before may still have its activation on
    // the way back to the main window: once more after it.
    if (!dijalog)
        s->posleDijaloga();
}

} // namespace vrk
