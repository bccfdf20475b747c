/*
 * Saves the font held in the run state to a settings section, or loads it from there. On a load
 * the stored name decides the path: with a name, size and weight are read from the section too;
 * without one, the section is filled from the font that was current before the call. PodesiFont
 * writes straight into the shared run state, so the result is visible to everyone using it.
 */
#include "core/settings/PodesiFont.h"

#include "core/session/AppState.h"
#include "core/session/SystemConnection.h"
#include "core/settings/IniVrednost.h"
#include "platform/settings/IniValue.h"

#include <cmath>

namespace MojModul {

namespace {

const QString kGet = QStringLiteral("GET");
const QString kWrite = QStringLiteral("WRITE");

// Whole number, halves to even, as the integer conversion of the settings did.
qint16 toInteger(const QString& text)
{
    // A number is tried before a yes/no word, so "1" gives 1 but a word meaning yes gives -1; 8.5
    // rounds to 8. Text that is neither gives 0.
    if (const auto n = vrk::settings::parseNumber(text))
        return qint16(std::nearbyint(*n));
    if (const auto yes = vrk::settings::parseYesNo(text))
        return *yes ? -1 : 0;
    return 0;
}

void writeFont(const QString& section)
{
    auto& s = vrk::app::appState();
    IniVrednost(kWrite, section, QStringLiteral("FontName"), s.FontIme);
    IniVrednost(kWrite, section, QStringLiteral("FontSize"), double(s.FontVelicina));
    IniVrednost(kWrite, section, QStringLiteral("FontBold"), int(s.FontBold));
}

} // namespace

void PodesiFont(bool upis, const QString& sekcija)
{
    // One system connection for the whole batch, not one per setting.
    const vrk::app::SystemConnectionUse sistem;
    const QString section = sekcija.isEmpty() ? QStringLiteral("Opsti") : sekcija;
    auto& s = vrk::app::appState();
    // Kept now because the read below overwrites FontIme at once. The size is rounded, so a
    // current 8.25 fills a new section with 8.
    const QString prevName = s.FontIme;
    const qint16 prevBold = s.FontBold;
    const float prevSize = float(std::nearbyint(s.FontVelicina));

    if (upis) {
        writeFont(section);
        return;
    }
    s.FontIme = IniVrednost(kGet, section, QStringLiteral("FontName"));
    // Also taken when no font was current, as there is nothing to fill the section with; the name
    // then stays empty and missing size and weight become 9 and 0.
    if (!s.FontIme.isEmpty() || prevName.isEmpty()) {
        const QString size = IniVrednost(kGet, section, QStringLiteral("FontSize"));
        if (size.isEmpty()) {
            s.FontVelicina = 9;
            IniVrednost(kWrite, section, QStringLiteral("FontSize"), 9);
        } else {
            s.FontVelicina = toInteger(size);
        }
        const QString bold = IniVrednost(kGet, section, QStringLiteral("FontBold"));
        if (bold.isEmpty()) {
            s.FontBold = 0;
            IniVrednost(kWrite, section, QStringLiteral("FontBold"), 0);
        } else {
            s.FontBold = toInteger(bold);
        }
        return;
    }
    // All three values are put back before writeFont, which takes them from the run state and not
    // from arguments.
    s.FontIme = prevName;
    s.FontVelicina = prevSize;
    s.FontBold = prevBold;
    writeFont(section);
}

} // namespace MojModul
