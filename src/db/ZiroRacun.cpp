/*
 * Splits, checks, formats and computes control digits for bank accounts held as text. Validation
 * and full formatting share split(), which drops dashes and pads the number, so both see the same
 * 13-digit form that the check digits are computed over.
 */
#include "db/ZiroRacun.h"

namespace MojModul {

namespace {

constexpr int kAccountDigits = 13;

QString withoutDashes(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('-'));
    return s;
}

QString padAccount(const QString& number)
{
    // A longer number keeps only its last 13 characters.
    if (number.size() >= kAccountDigits)
        return number.right(kAccountDigits);
    return number.rightJustified(kAccountDigits, QLatin1Char('0'));
}

struct Parts
{
    QString bank, number, control;
};

// Bank code, 13-digit account number and control digits of free input;
// false when the input is too short to hold bank code and control digits.
bool split(const QString& input, Parts& parts)
{
    const QString s = withoutDashes(input);
    if (s.size() < 5)
        return false;
    // "160-1234-56" gives bank 160, control 56 and number 0000000001234. Five characters leave the
    // middle empty, which pads to thirteen zeros.
    parts.bank = s.left(3);
    parts.control = s.right(2);
    parts.number = padAccount(s.mid(3, s.size() - 5));
    return true;
}

} // namespace

QString IzracunajMod97(const QString& text)
{
    QString digits;
    for (const QChar c : text.toUpper()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            digits += QString::number(c.unicode() - 'A' + 10);
        else
            return QStringLiteral("-1");
    }
    // (N x 100) mod 97 from the last digit to the first, without big numbers.
    int sum = 0;
    // The factor 100 leaves room for the two check digits; each step left multiplies the weight by
    // 10, modulo 97 (100, 30, 9, ...).
    int weight = 100;
    for (auto i = digits.size() - 1; i >= 0; --i) {
        sum = (sum + digits.at(i).digitValue() * weight) % 97;
        weight = (10 * weight) % 97;
    }
    // For "1" the sum is 100 mod 97 = 3, giving "95", and 195 mod 97 is 1. Results run from 02 to
    // 98, hence the padding.
    return QString::number(98 - sum).rightJustified(2, QLatin1Char('0'));
}

bool JeIspravanZiroRacun(const QString& account)
{
    if (account.isEmpty())
        return true;
    Parts p;
    if (!split(account, p))
        return false;
    // The "-1" for a bad character never matches, since split() has removed every dash from the
    // control digits.
    return IzracunajMod97(p.bank + p.number) == p.control;
}

QString FormatirajZiroRacun(const QString& account)
{
    if (account.isEmpty())
        return {};
    Parts p;
    if (!split(account, p))
        return account;
    return p.bank + QLatin1Char('-') + p.number + QLatin1Char('-') + p.control;
}

QString SkratiZiroRacun(const QString& account)
{
    if (account.size() < 18)
        return account;
    // Cuts by position without removing dashes, so the text must already be compact.
    QString number = account.mid(3, kAccountDigits);
    while (number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);
    // An all-zero number still shows one digit.
    if (number.isEmpty())
        number = QStringLiteral("0");
    return account.left(3) + QLatin1Char('-') + number + QLatin1Char('-') + account.right(2);
}

QString IzracunajKontrolniBroj(const QString& account)
{
    const QString s = withoutDashes(account);
    if (s.size() < 3)
        return {};
    return IzracunajMod97(s.left(3) + padAccount(s.mid(3)));
}

} // namespace MojModul
