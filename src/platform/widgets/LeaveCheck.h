#pragma once
// A check that runs before a box gives up the focus to another control of
// its window and may keep the focus in the box: Tab and Shift+Tab typed in
// it, a click on a control that takes the focus, or any other move of the
// focus (the box then takes it back).  A check that gives the focus to a
// control itself decides where a Tab goes.  Leaving for another window, a popup,
// or because the box was hidden or disabled is not checked; nor is a click
// on a control whose property "causesValidation" is false (a cancel).

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

namespace vrk {

class LeaveCheck : public QObject
{
    Q_OBJECT
public:
    // The box's check, made on first use (owned by the box).
    static LeaveCheck* of(QWidget* box);

    QWidget* box() const { return m_box; }
    // Runs the check now, as leaving would; true when the box may be left.
    bool check();
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

signals:
    // Setting *cancel keeps the focus in the box.
    void validate(bool* cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AppWatch;
    explicit LeaveCheck(QWidget* box);
    void watchApp(bool on);
    // Presses anywhere in the application while the box has the focus.
    bool appEvent(QObject* watched, QEvent* event);
    // The control a press on w gives the focus to, nullptr for none.
    static QWidget* focusTargetOf(QWidget* w);
    bool leaving(QWidget* to);
    void passOnce();

    QPointer<QWidget> m_box;
    bool m_enabled = true;
    bool m_checking = false;
    // A Tab or a click was checked and allowed: the focus move it makes is
    // not checked again.
    bool m_passed = false;
    AppWatch* m_appWatch = nullptr;
    // A box is taking back the focus a check of its own refused to give up.
    static inline bool s_reclaiming = false;
};

} // namespace vrk
