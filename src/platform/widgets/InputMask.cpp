/*
 * setMask turns the mask into a row of slots, and every other method works on that row, so a
 * position in the shown text is also a slot index. Typing goes through type, which steps over
 * literals, checks the character with accepts and stores it in its mapped case. The text methods
 * differ only in what they do with literals and empty slots.
 */
#include "platform/widgets/InputMask.h"

namespace vrk {

void InputMask::setMask(const QString& mask)
{
    // Building the slots anew drops whatever was typed under the old mask.
    m_mask = mask;
    m_slots.clear();
    Case current = Case::Keep;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar m = mask.at(i);
        Slot s;
        s.letterCase = current;
        switch (m.unicode()) {
        // A case mark makes no slot; it only sets the case of the slots after it, so >AA has two
        // positions.
        case '>': current = Case::Upper; continue;
        case '<': current = Case::Lower; continue;
        case '\\':
            // A backslash at the very end has nothing to escape and stands for itself.
            if (i + 1 < mask.size())
                s.literal = mask.at(++i);
            else
                s.literal = m;
            break;
        case '#': case '9': s.kind = Kind::Digit; break;
        case '?': s.kind = Kind::Letter; break;
        case 'A': case 'a': s.kind = Kind::AlphaNum; break;
        case '&': case 'C': s.kind = Kind::Any; break;
        default: s.literal = m; break;
        }
        m_slots.append(s);
    }
}

QString InputMask::displayText() const
{
    QString out;
    out.reserve(m_slots.size());
    for (const Slot& s : m_slots)
        out += s.kind == Kind::Literal ? s.literal : (s.value.isNull() ? m_prompt : s.value);
    return out;
}

QString InputMask::textWithoutPrompts() const
{
    QString out;
    for (const Slot& s : m_slots) {
        if (s.kind == Kind::Literal)
            out += s.literal;
        else if (!s.value.isNull())
            out += s.value;
    }
    return out;
}

QString InputMask::clipText() const
{
    QString out;
    for (const Slot& s : m_slots)
        if (s.kind != Kind::Literal && !s.value.isNull())
            out += s.value;
    return out;
}

bool InputMask::isLiteral(int pos) const
{
    return pos >= 0 && pos < m_slots.size() && m_slots.at(pos).kind == Kind::Literal;
}

QChar InputMask::mapped(const Slot& s, QChar c) const
{
    if (s.letterCase == Case::Upper)
        return c.toUpper();
    if (s.letterCase == Case::Lower)
        return c.toLower();
    return c;
}

bool InputMask::accepts(int pos, QChar c) const
{
    if (pos < 0 || pos >= m_slots.size())
        return false;
    const Slot& s = m_slots.at(pos);
    const QChar v = mapped(s, c);
    switch (s.kind) {
    case Kind::Literal: return false;
    // Compared with 0 to 9 directly because QChar::isDigit also takes the digits of other scripts.
    case Kind::Digit: return v >= QLatin1Char('0') && v <= QLatin1Char('9');
    case Kind::Letter: return v.isLetter();
    case Kind::AlphaNum: return v.isLetterOrNumber();
    case Kind::Any: return v.unicode() >= 32 && v.unicode() != 127 && v.isPrint();
    }
    return false;
}

int InputMask::type(QChar c, int pos)
{
    if (pos < 0)
        pos = 0;
    // A typed literal steps over the same literal.
    if (isLiteral(pos) && m_slots.at(pos).literal == c)
        return pos + 1;
    int p = pos;
    while (isLiteral(p))
        ++p;
    if (p >= m_slots.size())
        return -1;
    if (!accepts(p, c)) {
        // The literal may come a few positions later ("12/" in "##/##").
        for (int q = pos; q < p; ++q)
            if (m_slots.at(q).literal == c)
                return q + 1;
        return -1;
    }
    Slot& s = m_slots[p];
    s.value = mapped(s, c);
    return p + 1;
}

int InputMask::typeText(const QString& text, int pos, bool* all)
{
    for (const QChar c : text) {
        const int next = type(c, pos);
        if (next < 0) {
            if (all)
                *all = false;
            // What was taken before the refused character stays in its slots.
            return pos;
        }
        pos = next;
    }
    if (all)
        *all = true;
    return pos;
}

void InputMask::clear(int from, int to)
{
    for (int i = std::max(0, from); i < std::min<int>(to, m_slots.size()); ++i)
        m_slots[i].value = QChar();
}

int InputMask::previousPlaceholder(int pos) const
{
    // Starts one before pos, while nextPlaceholder may return pos itself.
    for (int i = std::min<int>(pos, m_slots.size()) - 1; i >= 0; --i)
        if (!isLiteral(i))
            return i;
    return -1;
}

int InputMask::nextPlaceholder(int pos) const
{
    for (int i = std::max(0, pos); i < m_slots.size(); ++i)
        if (!isLiteral(i))
            return i;
    return -1;
}

QString InputMask::format(const QString& mask, const QString& value)
{
    InputMask m(mask);
    if (m.isEmpty())
        return value;
    int pos = 0;
    for (const QChar c : value) {
        // A refused character is skipped and the slot waits for the next one: "1a23" through
        // "##/##" gives "12/3". Characters left over after the last slot are dropped.
        const int p = m.nextPlaceholder(pos);
        if (p < 0)
            break;
        if (m.accepts(p, c)) {
            m.m_slots[p].value = m.mapped(m.m_slots.at(p), c);
            pos = p + 1;
        }
    }
    // Literals are kept even after empty slots, so "5" through the same mask gives "5/".
    return m.textWithoutPrompts();
}

} // namespace vrk
