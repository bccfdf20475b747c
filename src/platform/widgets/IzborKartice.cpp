#include "IzborKartice.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QTabBar>

namespace vrk {

namespace {

// The tab's mnemonic reaches the strip as a shortcut event, the arrows as
// key presses; a change of the current tab while one of them is being
// handled is the user's choice. The mark lasts to the end of that event.
class TipkeKartica final : public QObject
{
public:
    explicit TipkeKartica(QTabBar* kartice) : QObject(kartice) { kartice->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut || e->type() == QEvent::KeyPress) {
            if (!tipka)
                QTimer::singleShot(0, this, [this] { tipka = false; });
            tipka = true;
        }
        return false;
    }

    bool tipka = false;
};

} // namespace

void naIzborKartice(QTabBar* kartice, QObject* kontekst, std::function<void(int)> izbor)
{
    if (!kartice)
        return;
    auto* tipke = new TipkeKartica(kartice);
    QObject::connect(kartice, &QTabBar::tabBarClicked, kontekst, izbor);
    QObject::connect(kartice, &QTabBar::currentChanged, kontekst, [tipke, izbor](int i) {
        if (tipke->tipka && i >= 0)
            izbor(i);
    });
}

} // namespace vrk
