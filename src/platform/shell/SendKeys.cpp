/*
 * Turns key text such as "+{TAB}" into a list of key strokes and delivers them to a widget as Qt
 * key events. There are two readings: parseKeys refuses malformed text, while parseKeysLenient
 * takes whatever it can and has no failure result. Both build plain characters with charStroke but
 * keep their own name tables. sendKeys uses the strict reading and passes the list to sendStrokes,
 * which can also be called with a list directly.
 */
#include "platform/shell/SendKeys.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vrk::shell {

namespace {
// Names are stored in capitals, so callers must convert to upper case before looking up. Function
// keys are not in this table; parseKeys works them out itself.
const QHash<QString, int>& namedKeys()
{
    static const QHash<QString, int> keys = {
        {QStringLiteral("TAB"), Qt::Key_Tab}, {QStringLiteral("ENTER"), Qt::Key_Return},
        {QStringLiteral("END"), Qt::Key_End}, {QStringLiteral("HOME"), Qt::Key_Home},
        {QStringLiteral("LEFT"), Qt::Key_Left}, {QStringLiteral("RIGHT"), Qt::Key_Right},
        {QStringLiteral("UP"), Qt::Key_Up}, {QStringLiteral("DOWN"), Qt::Key_Down},
        {QStringLiteral("ESC"), Qt::Key_Escape}, {QStringLiteral("ESCAPE"), Qt::Key_Escape},
        {QStringLiteral("DEL"), Qt::Key_Delete}, {QStringLiteral("DELETE"), Qt::Key_Delete},
        {QStringLiteral("BS"), Qt::Key_Backspace}, {QStringLiteral("BKSP"), Qt::Key_Backspace},
        {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("INSERT"), Qt::Key_Insert},
        {QStringLiteral("INS"), Qt::Key_Insert}, {QStringLiteral("PGUP"), Qt::Key_PageUp},
        {QStringLiteral("PGDN"), Qt::Key_PageDown}, {QStringLiteral("HELP"), Qt::Key_Help},
        {QStringLiteral("BREAK"), Qt::Key_Pause}, {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock},
        {QStringLiteral("NUMLOCK"), Qt::Key_NumLock}, {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock},
        {QStringLiteral("PRTSC"), Qt::Key_Print},
    };
    return keys;
}

// A plain character as the key that types it.
KeyStroke charStroke(QChar c, int modifiers)
{
    KeyStroke s;
    s.modifiers = modifiers;
    const QChar up = c.toUpper();
    // Qt's codes for letter keys are those of the capitals, so "a" and "A" both give key 65 and
    // differ in their text only.
    s.key = (up.unicode() >= 'A' && up.unicode() <= 'Z') || (c.unicode() >= '0' && c.unicode() <= '9')
        ? int(up.unicode()) : int(c.unicode());
    // With Control or Alt held the stroke is a command and not typing, so its text stays empty.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        s.text = (modifiers & Qt::ShiftModifier) ? QString(up) : QString(c);
    return s;
}
}

namespace {

// The key names of the lenient reading with their keys.
const QHash<QString, int>& lenientNames()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k = {
            {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("BS"), Qt::Key_Backspace},
            {QStringLiteral("BKSP"), Qt::Key_Backspace}, {QStringLiteral("BREAK"), Qt::Key_Pause},
            {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock}, {QStringLiteral("DELETE"), Qt::Key_Delete},
            {QStringLiteral("DEL"), Qt::Key_Delete}, {QStringLiteral("DOWN"), Qt::Key_Down},
            {QStringLiteral("END"), Qt::Key_End}, {QStringLiteral("ENTER"), Qt::Key_Return},
            {QStringLiteral("ESC"), Qt::Key_Escape}, {QStringLiteral("HELP"), Qt::Key_Help},
            {QStringLiteral("HOME"), Qt::Key_Home}, {QStringLiteral("INS"), Qt::Key_Insert},
            {QStringLiteral("INSERT"), Qt::Key_Insert}, {QStringLiteral("LEFT"), Qt::Key_Left},
            {QStringLiteral("NUMLOCK"), Qt::Key_NumLock}, {QStringLiteral("PGDN"), Qt::Key_PageDown},
            {QStringLiteral("PGUP"), Qt::Key_PageUp}, {QStringLiteral("PAUSE"), Qt::Key_Pause},
            {QStringLiteral("PRINT"), Qt::Key_Printer}, {QStringLiteral("PRTSC"), Qt::Key_Print},
            {QStringLiteral("PRTSCN"), Qt::Key_Print}, {QStringLiteral("PRINTSCRN"), Qt::Key_Print},
            {QStringLiteral("PRINTSCREEN"), Qt::Key_Print}, {QStringLiteral("RIGHT"), Qt::Key_Right},
            {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock}, {QStringLiteral("SELECT"), Qt::Key_Select},
            {QStringLiteral("TAB"), Qt::Key_Tab}, {QStringLiteral("UP"), Qt::Key_Up},
        };
        // Qt numbers the function keys consecutively, so F12 is Key_F1 + 11.
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), Qt::Key_F1 + f - 1);
        return k;
    }();
    return keys;
}

// A character typed as the user would: a capital carries Shift, "~" is
// Enter, a character beyond Latin-1 goes as its text alone.
KeyStroke lenientChar(QChar c, int held)
{
    if (c == QLatin1Char('~')) {
        KeyStroke s;
        s.key = Qt::Key_Return;
        s.modifiers = held;
        s.text = QStringLiteral("\r");
        return s;
    }
    // Unlike charStroke, this branch keeps the text even when Control or Alt is held.
    if (c.unicode() > 255) {
        KeyStroke s;
        s.key = int(c.toUpper().unicode());
        s.modifiers = held;
        s.text = QString(c);
        return s;
    }
    // Only A to Z add Shift; an accented capital within Latin-1 goes without it.
    const bool capital = c.unicode() >= 'A' && c.unicode() <= 'Z';
    return charStroke(c, held | (capital ? int(Qt::ShiftModifier) : 0));
}

// The repeat count: the leading number of the text, rounded; none, zero or
// less gives one.
int repeatCount(const QString& text)
{
    qsizetype n = 0;
    // Takes the longest run that looks like a number, with a sign allowed only in front. "2.6x"
    // reads as 2.6 and gives 3, "-4" gives 1, and "1.2.3" does not convert and gives 1 too.
    while (n < text.size() && (text.at(n).isDigit() || text.at(n) == QLatin1Char('.')
                               || (n == 0 && (text.at(n) == QLatin1Char('-') || text.at(n) == QLatin1Char('+')))))
        ++n;
    bool ok = false;
    const double d = text.left(n).toDouble(&ok);
    const long long r = ok ? std::llround(d) : 0;
    // The cap of 1048576 bounds the list that a single token can produce.
    return r >= 1 ? int(std::min<long long>(r, 1 << 20)) : 1;
}

// One token at pos (advanced past it) into out, with the held modifiers.
void lenientToken(const QString& keys, int& pos, int held, QList<KeyStroke>& out)
{
    // Advancing before anything else means each call consumes at least one character, which is
    // what ends the loop in parseKeysLenient.
    const QChar c = keys.at(pos++);
    if (c == QLatin1Char('+') || c == QLatin1Char('^') || c == QLatin1Char('%')) {
        // A prefix covers just the next token, and recursion adds prefixes up: "+^a" is one stroke
        // with Shift and Control, while "+ab" shifts only the a.
        const int mod = c == QLatin1Char('+') ? Qt::ShiftModifier
                      : c == QLatin1Char('^') ? Qt::ControlModifier : Qt::AltModifier;
        // A prefix at the end of the text has nothing to apply to.
        if (pos < keys.size())
            lenientToken(keys, pos, held | mod, out);
        return;
    }
    if (c == QLatin1Char('(')) {
        const int close = int(keys.indexOf(QLatin1Char(')'), pos));
        // With "()" or no closing parenthesis only the "(" is consumed, and the rest is read as
        // ordinary tokens.
        if (close >= pos + 1) {
            // Characters in a group are taken singly, so "^" or "{" is typed here and not
            // interpreted; "~" is still Enter.
            for (int i = pos; i < close; ++i)
                out << lenientChar(keys.at(i), held);
            pos = close + 1;
        }
        return;
    }
    if (c == QLatin1Char('{')) {
        // The search skips the first character after the brace so that "{}}" can name the closing
        // brace itself. Without a match only the "{" is dropped.
        const int close = int(keys.indexOf(QLatin1Char('}'), pos + 1));
        if (close < 0)
            return;
        const QString content = keys.mid(pos, close - pos);
        pos = close + 1;
        // "{LEFT 3}" splits into the name and the count 3; any further pieces are ignored.
        const QStringList pieces = content.split(QLatin1Char(' '));
        const int repeat = pieces.size() > 1 ? repeatCount(pieces.at(1)) : 1;
        KeyStroke s;
        const int named = lenientNames().value(pieces.first().toUpper(), 0);
        if (named) {
            s.key = named;
            s.modifiers = held;
            if (named == Qt::Key_Tab)
                s.text = QStringLiteral("\t");
            else if (named == Qt::Key_Return)
                s.text = QStringLiteral("\r");
        } else {
            // An unknown name falls back to its first character, so "{foo}" types f. In braces "~"
            // is the character itself, which is why it bypasses lenientChar.
            const QChar first = content.isEmpty() ? QLatin1Char(' ') : content.at(0);
            s = first == QLatin1Char('~') ? charStroke(first, held) : lenientChar(first, held);
        }
        for (int r = 0; r < repeat; ++r)
            out << s;
        return;
    }
    out << lenientChar(c, held);
}

} // namespace

QList<KeyStroke> parseKeysLenient(const QString& keys)
{
    QList<KeyStroke> out;
    int pos = 0;
    while (pos < keys.size())
        lenientToken(keys, pos, 0, out);
    return out;
}

// Modifiers gather in one variable until a stroke uses them. "+ab" gives a shifted a and a plain
// b, while "+(ab)" shifts both. On failure out may already hold the strokes read before the fault,
// so callers must check the result.
bool parseKeys(const QString& keys, QList<KeyStroke>& out)
{
    int modifiers = 0;
    bool group = false;
    for (int i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        QList<KeyStroke> strokes;
        if (c == QLatin1Char('+')) { modifiers |= Qt::ShiftModifier; continue; }
        if (c == QLatin1Char('^')) { modifiers |= Qt::ControlModifier; continue; }
        if (c == QLatin1Char('%')) { modifiers |= Qt::AltModifier; continue; }
        if (c == QLatin1Char('(')) { group = true; continue; }
        if (c == QLatin1Char(')')) {
            // A ")" without an open group is refused; to type one it has to be written "{)}".
            if (!group)
                return false;
            group = false;
            modifiers = 0;
            continue;
        }
        if (c == QLatin1Char('~')) {
            KeyStroke s;
            s.key = Qt::Key_Return;
            s.modifiers = modifiers;
            s.text = QStringLiteral("\r");
            strokes << s;
        } else if (c == QLatin1Char('{')) {
            // "{}}" is a literal brace; otherwise up to the next "}".
            int close = keys.indexOf(QLatin1Char('}'), i + 2);
            // For "{}" alone this leaves an empty name, which matches no branch below and is
            // refused.
            if (i + 1 < keys.size() && keys.at(i + 1) == QLatin1Char('}'))
                close = i + 2 < keys.size() && keys.at(i + 2) == QLatin1Char('}') ? i + 2 : i + 1;
            if (close < 0)
                return false;
            QString name = keys.mid(i + 1, close - i - 1);
            int repeat = 1;
            const int space = name.lastIndexOf(QLatin1Char(' '));
            // Requiring a position above 0 lets "{ }" stand for a space. In "{LEFT 3}" the last
            // blank separates the count; a count of 0 is accepted and gives no strokes.
            if (space > 0) {
                bool ok = false;
                repeat = name.mid(space + 1).toInt(&ok);
                if (!ok || repeat < 0)
                    return false;
                name.truncate(space);
            }
            KeyStroke s;
            const QString upper = name.toUpper();
            if (namedKeys().contains(upper)) {
                s.key = namedKeys().value(upper);
                s.modifiers = modifiers;
                if (s.key == Qt::Key_Tab)
                    s.text = QStringLiteral("\t");
                else if (s.key == Qt::Key_Return)
                    s.text = QStringLiteral("\r");
            } else if (upper.size() >= 2 && upper.at(0) == QLatin1Char('F') && upper.mid(1).toInt() >= 1
                       && upper.mid(1).toInt() <= 16) {
                // "{F5}" becomes Key_F1 + 4. Text after the F that is no number converts to 0 and
                // fails the range test above.
                s.key = Qt::Key_F1 + upper.mid(1).toInt() - 1;
                s.modifiers = modifiers;
            } else if (name.size() == 1) {
                s = charStroke(name.at(0), modifiers);
            } else {
                return false;
            }
            for (int r = 0; r < repeat; ++r)
                strokes << s;
            // Continues at the closing brace, which the loop's own increment then passes.
            i = close;
        } else {
            strokes << charStroke(c, modifiers);
        }
        out << strokes;
        // Inside a group the modifiers last until ")", including one added midway: in "+(a^bc)"
        // both b and c carry Shift and Control.
        if (!group)
            modifiers = 0;
    }
    // A group still open at the end makes the whole text invalid.
    return !group;
}

bool sendKeys(const QString& keys, bool wait, QWidget* target)
{
    QList<KeyStroke> strokes;
    // The whole text is parsed before the first event, so refused text sends nothing.
    if (!parseKeys(keys, strokes))
        return false;
    return sendStrokes(strokes, wait, target);
}

bool sendStrokes(const QList<KeyStroke>& strokes, bool wait, QWidget* target)
{
    for (const KeyStroke& s : strokes) {
        // Looked up again for every stroke: when waiting, a Tab that moves the focus sends the
        // following keys to the newly focused widget. Posted events are handled only later, so
        // they cannot move the focus between strokes here.
        QWidget* w = target ? target : QApplication::focusWidget();
        if (!w)
            w = QApplication::activeWindow();
        // When waiting, earlier strokes may already have been delivered by the time this fails.
        if (!w)
            return false;
        const auto mods = Qt::KeyboardModifiers(s.modifiers);
        // sendEvent returns after the event is handled and does not take ownership, so stack
        // objects do. postEvent queues the event and deletes it later, so it needs heap objects.
        if (wait) {
            QKeyEvent press(QEvent::KeyPress, s.key, mods, s.text);
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, s.key, mods, s.text);
            QApplication::sendEvent(w, &release);
        } else {
            QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, s.key, mods, s.text));
            QApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, s.key, mods, s.text));
        }
    }
    return true;
}

} // namespace vrk::shell
