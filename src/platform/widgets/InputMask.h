#pragma once
// Input-mask semantics of the masked edit box the forms were designed with:
//   #, 9   digit                       ?       letter
//   A, a   letter or digit             &, C    any printable character
//   >      following characters upper case,  <  lower case
//   \x     x as a literal              anything else: a literal
// A mask is a row of slots; literals are fixed, placeholders take one typed
// character each.  Every character typed or pasted is checked on its own.

#include <QtCore/QString>
#include <QtCore/QList>

namespace vrk {

class InputMask
{
public:
    InputMask() = default;
    explicit InputMask(const QString& mask) { setMask(mask); }

    void setMask(const QString& mask);
    QString mask() const { return m_mask; }
    bool isEmpty() const { return m_slots.isEmpty(); }

    void setPromptChar(QChar c) { m_prompt = c; }
    QChar promptChar() const { return m_prompt; }

    // Number of positions of the displayed text.
    int length() const { return int(m_slots.size()); }
    // The text as shown: literals, typed characters, prompts where empty.
    QString displayText() const;
    // The text without prompt characters (literals kept).
    QString textWithoutPrompts() const;
    // Only the typed characters, without literals and prompts.
    QString clipText() const;

    // Types c at display position pos.  Literals at pos are skipped (a typed
    // character equal to the literal just steps over it).  Returns the
    // position after the character taken, or -1 when the mask refuses it.
    int type(QChar c, int pos);
    // Types text from pos character by character and stops at the first
    // refused character.  Returns the caret position after the last
    // character taken; *all tells whether every character was taken.
    int typeText(const QString& text, int pos, bool* all = nullptr);
    // Empties the placeholders in [from, to).
    void clear(int from, int to);
    void clearAll() { clear(0, length()); }
    // Position of the placeholder before pos (for Backspace), -1 if none.
    int previousPlaceholder(int pos) const;
    int nextPlaceholder(int pos) const;
    bool isLiteral(int pos) const;
    // Whether c may stand in the placeholder at pos (after case mapping).
    bool accepts(int pos, QChar c) const;

    // Shows value through the mask: the value's characters fill the
    // placeholders in order (used by a grid's "Edit Mask" number format).
    static QString format(const QString& mask, const QString& value);

private:
    enum class Kind { Literal, Digit, Letter, AlphaNum, Any };
    enum class Case { Keep, Upper, Lower };
    struct Slot
    {
        Kind kind = Kind::Literal;
        Case letterCase = Case::Keep;
        QChar literal;
        QChar value; // null while empty
    };
    QChar mapped(const Slot& s, QChar c) const;

    QString m_mask;
    QChar m_prompt = QLatin1Char('_');
    QList<Slot> m_slots;
};

} // namespace vrk
