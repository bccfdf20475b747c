#include "platform/shell/SendKeys.h"

#include <QtCore/QHash>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vrk::shell {

namespace {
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
    s.key = (up.unicode() >= 'A' && up.unicode() <= 'Z') || (c.unicode() >= '0' && c.unicode() <= '9')
        ? int(up.unicode()) : int(c.unicode());
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        s.text = (modifiers & Qt::ShiftModifier) ? QString(up) : QString(c);
    return s;
}
}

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
            if (i + 1 < keys.size() && keys.at(i + 1) == QLatin1Char('}'))
                close = i + 2 < keys.size() && keys.at(i + 2) == QLatin1Char('}') ? i + 2 : i + 1;
            if (close < 0)
                return false;
            QString name = keys.mid(i + 1, close - i - 1);
            int repeat = 1;
            const int space = name.lastIndexOf(QLatin1Char(' '));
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
                s.key = Qt::Key_F1 + upper.mid(1).toInt() - 1;
                s.modifiers = modifiers;
            } else if (name.size() == 1) {
                s = charStroke(name.at(0), modifiers);
            } else {
                return false;
            }
            for (int r = 0; r < repeat; ++r)
                strokes << s;
            i = close;
        } else {
            strokes << charStroke(c, modifiers);
        }
        out << strokes;
        if (!group)
            modifiers = 0;
    }
    return !group;
}

bool sendKeys(const QString& keys, bool wait, QWidget* target)
{
    QList<KeyStroke> strokes;
    if (!parseKeys(keys, strokes))
        return false;
    for (const KeyStroke& s : strokes) {
        QWidget* w = target ? target : QApplication::focusWidget();
        if (!w)
            w = QApplication::activeWindow();
        if (!w)
            return false;
        const auto mods = Qt::KeyboardModifiers(s.modifiers);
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
