#pragma once
// Key sending: a key sequence in the classic notation (plain characters,
// key names in braces such as "{TAB}", "{END}", "{F3}", "+", "^" and "%" for
// Shift, Ctrl and Alt, parentheses to group, "~" for Enter) delivered as Qt
// key events to the widget that has the keyboard focus.

#include <QtCore/QList>
#include <QtCore/QString>

class QWidget;

namespace vrk::shell {

struct KeyStroke
{
    int key = 0;            // Qt::Key
    int modifiers = 0;      // Qt::KeyboardModifiers
    QString text;           // the character, for plain keys
};

// The strokes of a sequence; false when the notation is not understood.
bool parseKeys(const QString& keys, QList<KeyStroke>& out);
// The lenient reading, which never refuses a text: a count of 0 or one that
// is not a number sends once; an unknown name in braces types its first
// character; an unmatched "{" or "(" is consumed alone ("()" types ")"); a
// group's contents are typed as characters; capitals carry Shift;
// characters beyond Latin-1 go as text.
QList<KeyStroke> parseKeysLenient(const QString& keys);
// Sends strokes as sendKeys does; false when no widget takes keys.
bool sendStrokes(const QList<KeyStroke>& strokes, bool wait, QWidget* target = nullptr);

// Sends the keys to the focus widget (target when given): with wait each
// press and release is handled before the call returns, else they are
// posted.  False when the notation is wrong or no widget takes keys.
bool sendKeys(const QString& keys, bool wait, QWidget* target = nullptr);

} // namespace vrk::shell
