#pragma once
// The two controls of the main window every long operation writes into:
// the first panel of its status bar (`StatusPanel`) and its progress bar
// (`ProgresBar`).  Engines see them through these interfaces only; the
// main window binds them at start and a run without a window has none,
// in which case nothing is shown.

#include <QtCore/QString>

namespace vrk::db {
class ProgressDisplay;
}

namespace vrk::app {

class StatusPanel
{
public:
    virtual ~StatusPanel() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

class ProgresBar
{
public:
    virtual ~ProgresBar() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setMax(int max) = 0;
    virtual int max() const = 0;
    virtual void setValue(int value) = 0;
    virtual int value() const = 0;
};

// The run's bound controls (not owned), nullptr while none is bound.
StatusPanel*& statusPanel();
ProgresBar*& progresBar();

// Writes into the status panel when one is bound.
void statusText(const QString& text);
// A line the table refused because another workstation took its number
// meanwhile has the next free one and waits in the lines to be written
// again: the status bar says why the lines are still open.
void javiZauzetBrojStavke(qint64 zauzet, qint64 novi);
// Clears the status panel when it still shows text: a note that no longer
// holds goes, whatever was written after it stays.
void clearStatusText(const QString& text);

// The same two controls as the database helpers see them; the program
// installs it (db::installProgressDisplay) so that their notes and
// progress reach the main window.
db::ProgressDisplay& runControlsDisplay();

} // namespace vrk::app
