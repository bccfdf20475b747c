#pragma once
// Focus, key and leave events of one box of an item form.  A refused leave
// while an item is entered takes the focus back to the box, and that return
// is no new arrival: the box's focus rule does not run again, so the
// refusal's status text stays.  A key handler that returns true swallows
// the key.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

#include <functional>

namespace vrk::master {

// Marks a box whose refused leave takes the focus back.
inline constexpr const char* kVracenFokus = "vrkVracenFokus";

class PoljeDogadjaji : public QObject
{
public:
    // uUnosu: the leave rule runs only while an item is entered.
    PoljeDogadjaji(QWidget* box, std::function<bool()> uUnosu) : QObject(box), m_uUnosu(std::move(uUnosu))
    {
        box->installEventFilter(this);
    }
    std::function<void()> naFokus;
    std::function<bool(QKeyEvent*)> naTaster;
    std::function<bool()> naIzlaz;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = static_cast<QWidget*>(parent());
        if (e->type() == QEvent::FocusIn && naFokus) {
            if (box->property(kVracenFokus).toBool())
                box->setProperty(kVracenFokus, false);
            else
                naFokus();
        }
        if (e->type() == QEvent::KeyPress && naTaster && naTaster(static_cast<QKeyEvent*>(e)))
            return true;
        if (e->type() == QEvent::FocusOut && naIzlaz && (!m_uUnosu || m_uUnosu())) {
            const auto razlog = static_cast<QFocusEvent*>(e)->reason();
            if (razlog != Qt::PopupFocusReason && razlog != Qt::ActiveWindowFocusReason && !naIzlaz())
                QTimer::singleShot(0, box, [box] {
                    box->setProperty(kVracenFokus, true);
                    box->setFocus();
                });
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool()> m_uUnosu;
};

} // namespace vrk::master
