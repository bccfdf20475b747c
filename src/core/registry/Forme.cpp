/*
 * Maps form names to opener functions and runs them, turning a missing name or a thrown
 * std::exception into an Ishod. otvoriFormu wraps pokusajFormu and adds only the message for an
 * unregistered name. Names pass through kljuc on each access to the map, so " frmKalkMp " and
 * "FRMKALKMP" meet the same entry.
 */
#include "core/registry/Forme.h"

#include "core/launch/ProgramInfo.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QHash>

#include <exception>

namespace vrk::app {

namespace {

QHash<QString, Otvarac>& otvaraci()
{
    static QHash<QString, Otvarac> map;
    return map;
}

Posmatrac& posmatrac()
{
    static Posmatrac p;
    return p;
}

int& dubina()
{
    static int d = 0;
    return d;
}

QString kljuc(const QString& ime)
{
    return ime.trimmed().toLower();
}

} // namespace

void registrujFormu(const QString& ime, Otvarac otvarac)
{
    // An empty opener removes the name, so each stored entry can be called.
    if (!otvarac) {
        odjaviFormu(ime);
        return;
    }
    otvaraci().insert(kljuc(ime), std::move(otvarac));
}

void odjaviFormu(const QString& ime)
{
    otvaraci().remove(kljuc(ime));
}

bool imaFormu(const QString& ime)
{
    return otvaraci().contains(kljuc(ime));
}

QStringList registrovaneForme()
{
    QStringList imena = otvaraci().keys();
    imena.sort();
    return imena;
}

QString porukaNedostupno()
{
    return QStringLiteral("Opcija trenutno nije dostupna u ovoj verziji programa.");
}

void postaviPosmatraca(Posmatrac p)
{
    posmatrac() = std::move(p);
}

Ishod pokusajFormu(const QString& ime, const QVariantList& argumenti, bool modalno)
{
    // A copy: the opener may register or unregister names while it runs.
    const Otvarac o = otvaraci().value(kljuc(ime));
    // The observer is asked even for a name nobody registered, and through a copy, so it may
    // replace itself while it runs.
    const bool pokreni = !posmatrac() || Posmatrac(posmatrac())(ime, argumenti, dubina());
    if (!o) {
        Ishod i = Ishod::greska(0, porukaNedostupno());
        i.nijeRegistrovano = true;
        return i;
    }
    if (!pokreni)
        return Ishod::ok();
    // Counts the depth back down on every way out, a throw included. A form opened from inside an
    // opener that was reported with depth 0 is reported with 1.
    struct Dublje
    {
        Dublje() { ++dubina(); }
        ~Dublje() { --dubina(); }
    } dublje;
    try {
        return o(argumenti, modalno);
    } catch (const std::exception& e) {
        return Ishod::greska(-1, QString::fromUtf8(e.what()));
    }
}

Ishod otvoriFormu(const QString& ime, const QVariantList& argumenti, bool modalno)
{
    Ishod i = pokusajFormu(ime, argumenti, modalno);
    if (i.nijeRegistrovano)
        showMessage(porukaNedostupno(), MsgOkOnly | MsgInformation, programTitle());
    return i;
}

} // namespace vrk::app
