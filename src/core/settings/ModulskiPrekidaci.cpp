/*
 * Reads the module switches and a few related values from the shared settings into one
 * process-wide record, and derives from them which menus are shown. Each value passes through
 * procitaj, which supplies the default, and then through daNe or ceoBroj, whose empty result means
 * the text was unreadable and the earlier value stays. The program options must be loaded first,
 * because OpcijaOmra selects two of the defaults.
 */
#include "core/settings/ModulskiPrekidaci.h"

#include "core/session/SystemConnection.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"

#include <cmath>
#include <limits>

namespace vrk::app {

namespace {

const QString VRK = QStringLiteral("VRK");

// The stored text; a missing or empty key gets the default written back
// and answers it.
QString procitaj(const QString& sekcija, const QString& kljuc, const QString& podrazumevana)
{
    const QString t = MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
    if (!t.isEmpty())
        return t;
    MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, podrazumevana);
    return podrazumevana;
}

// "0"/"False" no, other numbers and "True" yes, anything else nothing.
std::optional<bool> daNe(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d != 0.0;
}

// An unreadable text is not replaced in the settings; the switch just keeps the value it had on
// entry.
void prekidac(const QString& kljuc, const QString& podrazumevana, bool& vrednost)
{
    if (const auto v = daNe(procitaj(VRK, kljuc, podrazumevana)))
        vrednost = *v;
}

// A 16-bit integer as the settings write it; rounding half to even.
std::optional<qint16> ceoBroj(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Ties go to the even neighbour: 14.5 gives 14 and 15.5 gives 16. The range is checked after
    // rounding, so 32767.4 still fits.
    const double r = std::nearbyint(d);
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(r);
}

} // namespace

ModulskiPrekidaci& prekidaci()
{
    static ModulskiPrekidaci p;
    return p;
}

MeniPoPrekidacima ucitajModulskePrekidace()
{
    // One system connection for the whole batch, not one per setting.
    const vrk::app::SystemConnectionUse sistem;
    ModulskiPrekidaci& p = prekidaci();
    // The shared record is reset in place, so a repeated load carries nothing over from the
    // previous one and references to it stay valid.
    p = ModulskiPrekidaci{};
    MeniPoPrekidacima m;

    prekidac(QStringLiteral("Fin"), QStringLiteral("0"), p.Fin);
    m.mnuFin0 = p.Fin;
    prekidac(QStringLiteral("Mat"), QStringLiteral("0"), p.Mat);
    prekidac(QStringLiteral("Rob"), QStringLiteral("1"), p.Rob);
    prekidac(QStringLiteral("MP"), QStringLiteral("0"), p.MP);

    p.Boja = 0;
    const QString boja = procitaj(QStringLiteral("Opsti"), QStringLiteral("Boja"), QStringLiteral("0"));
    // A hexadecimal number of up to 32 bits, as "&H" + the text reads.
    bool ok = false;
    // The text is read in base 16, so "10" gives 16. The cast keeps the bit pattern: "FFFFFFFF" is
    // stored as -1.
    const quint32 b = boja.trimmed().toUInt(&ok, 16);
    if (ok)
        p.Boja = qint32(b);

    // Without Fin these three keys are neither read nor given a default, and their menus stay as
    // the window was loaded.
    if (p.Fin) {
        m.mnuEBank = daNe(procitaj(VRK, QStringLiteral("EBank"), QStringLiteral("0")));
        m.mnuOs0 = daNe(procitaj(VRK, QStringLiteral("OS"), QStringLiteral("0")));
        m.mnuCashFlow = daNe(procitaj(VRK, QStringLiteral("CashF"), QStringLiteral("0")));
    }

    // The menu compares the text itself: "False" still shows it.
    const QString supermarket = procitaj(VRK, QStringLiteral("Supermarket"), QStringLiteral("0"));
    if (const auto v = daNe(supermarket))
        p.Supermarket = *v;
    // Only the exact text "0" hides the menu, so "0.0" turns the switch off and still shows it.
    m.mnuMP_10 = supermarket != u"0";

    // This picks only the default for a missing key; a stored value wins either way. Without
    // OpcijaOmra a missing KreditTolerancija becomes 0, and the 14 set here remains only when the
    // stored text is unreadable.
    const bool omra = opcije().OpcijaOmra;
    p.KreditKontrola = 0;
    p.KreditTolerancija = 14;
    const QString fin = QStringLiteral("Finansijsko");
    if (const auto v = ceoBroj(procitaj(fin, QStringLiteral("KreditKontrola"), omra ? QStringLiteral("2") : QStringLiteral("0"))))
        p.KreditKontrola = *v;
    if (const auto v = ceoBroj(procitaj(fin, QStringLiteral("KreditTolerancija"), omra ? QStringLiteral("14") : QStringLiteral("0"))))
        p.KreditTolerancija = *v;

    prekidac(QStringLiteral("Pumpa"), QStringLiteral("0"), p.Pumpa);
    prekidac(QStringLiteral("Ambalaza"), QStringLiteral("0"), p.Ambalaza);
    m.mnuRobno_15 = p.Ambalaza;
    prekidac(QStringLiteral("Proizvodnja"), QStringLiteral("0"), p.Proizvodnja);
    m.mnuProizv0 = p.Proizvodnja;
    // Compared as text like Supermarket, but no switch is kept for it.
    m.mnuFin_5 = procitaj(VRK, QStringLiteral("Blagajna"), QStringLiteral("0")) != u"0";
    return m;
}

bool izborFirmePriUlasku()
{
    return procitaj(QStringLiteral("Opsti"), QStringLiteral("IzborFirmePriUlasku"), QStringLiteral("0")) != u"0";
}

} // namespace vrk::app
