#pragma once
// A status panel for tests: keeps the text it shows and every text it was
// given, in order.

#include "core/launch/RunControls.h"

#include <QtCore/QStringList>

namespace vrk::test {

class StatusPanelZaTest : public app::StatusPanel
{
public:
    void setText(const QString& t) override
    {
        tekst = t;
        istorija << t;
    }
    QString text() const override { return tekst; }

    QString tekst;
    QStringList istorija;
};

} // namespace vrk::test
