/*
 * Converts stored settings texts into typed option values. yesNo(), money(), wholeMoney() and
 * real() fetch through get(), convert what they find, and fall back on the caller's default, while
 * text() returns whatever is stored without checking it. A text that cannot be converted is
 * reported through unreadable() but not overwritten, so it stays in the settings for the user to
 * correct. The object holds only the loader's name for the error log, so each call asks the
 * settings again.
 */
#include "core/settings/OptionReader.h"
#include "core/settings/IniVrednost.h"
#include "db/ErrorReport.h"
#include "platform/settings/IniValue.h"

#include <cmath>

namespace vrk::app {

QString OptionReader::get(const QString& section, const QString& key) const
{
    return MojModul::IniVrednost(QStringLiteral("GET"), section, key);
}

void OptionReader::write(const QString& section, const QString& key, const QString& text) const
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), section, key, text);
}

void OptionReader::unreadable(const QString& section, const QString& key, const QString& stored) const
{
    // 13 is the number the type-mismatch error always had.
    MojModul::PrijaviGresku(m_izvor, 13,
                            QStringLiteral("Neispravna vrednost podešavanja [%1] %2=%3, koristi se podrazumevana")
                                .arg(section, key, stored),
                            true, false);
}

QString OptionReader::text(const QString& section, const QString& key, const QString& def) const
{
    const QString stored = get(section, key);
    if (!stored.isEmpty())
        return stored;
    write(section, key, def);
    return def;
}

QString OptionReader::text3(const QString& section, const QString& key, const QString& def) const
{
    // Only the returned value is fitted to three characters: a stored "KM" comes back as "KM ",
    // while a default is written back at its full length.
    return text(section, key, def).leftJustified(3, u' ', true);
}

bool OptionReader::yesNo(const QString& section, const QString& key, bool def, const QString& written) const
{
    const QString stored = get(section, key);
    if (stored.isEmpty()) {
        // `written` must mean the same as `def`: this call returns `def`, but the next one parses
        // what was written here.
        write(section, key, written);
        return def;
    }
    if (const auto v = settings::parseYesNo(stored.trimmed()))
        return *v;
    unreadable(section, key, stored);
    return def;
}

std::optional<Money> readAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Money::parse gets only the texts that parseNumber turns down. Blanks alone give nullopt, so
    // money() logs them instead of treating the key as missing.
    if (const auto n = settings::parseNumber(t))
        return Money::fromDouble(*n);
    return Money::parse(t);
}

Money OptionReader::money(const QString& section, const QString& key, Money def, const QString& written) const
{
    const QString stored = get(section, key);
    if (stored.isEmpty()) {
        write(section, key, written);
        return def;
    }
    if (const auto v = readAmount(stored))
        return *v;
    unreadable(section, key, stored);
    return def;
}

Money OptionReader::wholeMoney(const QString& section, const QString& key, Money def, const QString& written) const
{
    const QString stored = get(section, key);
    if (stored.isEmpty()) {
        write(section, key, written);
        return def;
    }
    if (const auto v = readAmount(stored)) {
        // Rounding comes before the range test: 32767.4 becomes 32767 and passes, 32767.5 becomes
        // 32768 and is refused. Between whole numbers 20.5 gives 20 and 21.5 gives 22.
        const Money whole = v->rounded(0, Rounding::HalfEven);
        if (whole >= Money::fromInt(-32768) && whole <= Money::fromInt(32767))
            return whole;
    }
    unreadable(section, key, stored);
    return def;
}

double OptionReader::real(const QString& section, const QString& key, double def, const QString& written) const
{
    const QString stored = get(section, key);
    if (stored.isEmpty()) {
        write(section, key, written);
        return def;
    }
    // An infinity or NaN counts as unreadable, so it cannot spread into later calculations.
    if (const auto v = settings::parseNumber(stored.trimmed()); v && std::isfinite(*v))
        return *v;
    unreadable(section, key, stored);
    return def;
}

} // namespace vrk::app
