#pragma once
// The page of a window's tab strips that holds some of its controls (the
// lines' grid, the header's boxes), brought forward as the user's choice of
// its tab would bring it: a tab widget's page found among the controls'
// parents, or, for a strip whose pages the form shows itself, the tab
// after whose choice one of them is shown.  The tab chosen before can be
// chosen again.

#include <QtCore/QList>
#include <QtCore/QPointer>

class QTabBar;
class QWidget;

namespace vrk {

class TabPage
{
public:
    // True when one of `controls` is shown: it was, or a tab of `form` now
    // shows it.  Nothing is chosen in a form that is not on the screen.
    bool show(QWidget* form, const QList<QWidget*>& controls);
    // A control the form hid itself (not one on a page not in front).
    static bool hiddenItself(const QWidget* control);
    // Whether show() chose a tab.
    bool changed() const { return !m_before.isEmpty(); }
    // The tabs chosen by show() chosen back, last first.
    void restore();

private:
    struct Choice
    {
        QPointer<QTabBar> bar;
        int index = -1;
    };
    QList<Choice> m_before;
};

} // namespace vrk
