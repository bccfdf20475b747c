/*
 * Holds the run's pointers to the status panel and progress bar and routes text and progress to
 * them. The accessors return references, so a control is bound by assigning through them; writers
 * read the pointer afresh on each call and skip it when null. RunControlsDisplay is the adapter
 * that gives the database helpers the same path.
 */
#include "core/launch/RunControls.h"
#include "db/ProgressDisplay.h"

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

void javiZauzetBrojStavke(qint64 zauzet, qint64 novi)
{
    statusText(QStringLiteral("Broj stavke %1 je u međuvremenu zauzet; stavka je dobila broj %2").arg(zauzet).arg(novi));
}

void clearStatusText(const QString& text)
{
    // The comparison is exact, so a text that differs in any way stays.
    if (StatusPanel* p = statusPanel(); p && p->text() == text)
        p->setText(QString());
}

namespace {

class RunControlsDisplay : public db::ProgressDisplay
{
public:
    void setStatusText(const QString& text) override { statusText(text); }
    void setProgressVisible(bool visible) override
    {
        if (ProgresBar* b = progresBar())
            b->setVisible(visible);
    }
    void setProgressMaximum(int maximum) override
    {
        if (ProgresBar* b = progresBar())
            b->setMax(maximum);
    }
    void setProgressValue(int value) override
    {
        if (ProgresBar* b = progresBar())
            b->setValue(value);
    }
};

} // namespace

db::ProgressDisplay& runControlsDisplay()
{
    static RunControlsDisplay display;
    return display;
}

} // namespace vrk::app
