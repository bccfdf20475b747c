#include "ui/util/StatusnaLinija.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

namespace vrk::ui {

namespace {

QStatusBar* napravi(QWidget* prozor)
{
    auto* linija = new QStatusBar(prozor);
    linija->setObjectName(QStringLiteral("sbStatus"));
    // The window's own frame resizes it; a grip in the line would only
    // crowd the text.
    linija->setSizeGripEnabled(false);
    return linija;
}

} // namespace

QStatusBar* dodajStatusnuLiniju(QWidget* prozor, QBoxLayout* raspored)
{
    QStatusBar* linija = napravi(prozor);
    raspored->addWidget(linija);
    return linija;
}

QStatusBar* dodajStatusnuLiniju(QMainWindow* prozor)
{
    QStatusBar* linija = napravi(prozor);
    prozor->setStatusBar(linija);
    return linija;
}

} // namespace vrk::ui
