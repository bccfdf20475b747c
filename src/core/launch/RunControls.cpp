#include "core/launch/RunControls.h"

namespace vrk::app {

StatusPanel*& statusPanel()
{
    static StatusPanel* p = nullptr;
    return p;
}

ProgresBar*& progresBar()
{
    static ProgresBar* p = nullptr;
    return p;
}

void statusText(const QString& text)
{
    if (StatusPanel* p = statusPanel())
        p->setText(text);
}

} // namespace vrk::app
