#pragma once
// Reading one option the way every loader does: ask the shared settings,
// and when the answer is empty take the option's default and write it back
// under the same key.  A stored text that does not read as the option's kind
// goes to the error log and the default stands; the load goes on.

#include "platform/core/Money.h"

#include <QtCore/QString>

namespace vrk::app {

class OptionReader
{
public:
    // `izvor` names the loader in the error log ("Module1.UcitajOpcije").
    explicit OptionReader(const QString& izvor) : m_izvor(izvor) {}

    // The stored text, empty when missing.
    QString get(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& text) const;

    QString text(const QString& section, const QString& key, const QString& def) const;
    // Exactly three characters: cut, or padded with blanks.
    QString text3(const QString& section, const QString& key, const QString& def) const;
    // `written` is the default as it is written back ("0", "1", "True", "False").
    bool yesNo(const QString& section, const QString& key, bool def, const QString& written) const;
    Money money(const QString& section, const QString& key, Money def, const QString& written) const;
    // A whole number of 16 bits kept as money; a fraction rounds half to even.
    Money wholeMoney(const QString& section, const QString& key, Money def, const QString& written) const;
    double real(const QString& section, const QString& key, double def, const QString& written) const;

    // Logs a stored text that does not read as its option's kind.
    void unreadable(const QString& section, const QString& key, const QString& stored) const;

private:
    QString m_izvor;
};

// Text read as an amount with either decimal mark; nullopt when it is none.
std::optional<Money> readAmount(const QString& text);

} // namespace vrk::app
