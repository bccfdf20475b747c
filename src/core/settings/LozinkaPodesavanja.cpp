/*
 * Keeps two passwords as hashes in VrkSettings, both as global values under provider "G". The
 * getters read through DajPodesavanje, while both setters share upisiHash and write on the
 * connection they are given. Only the settings password stores a hash by itself when none is
 * found.
 */
#include "core/settings/LozinkaPodesavanja.h"

#include "core/settings/VrkSettings.h"
#include "platform/ado/Connection.h"
#include "platform/security/PasswordHash.h"

#include <QtSql/QSqlQuery>

namespace vrk::app {

namespace {
// The word the program was delivered with, as the prompt compares it.
const QString kIsporucena = QStringLiteral("QMX");
}

QString imeLozinkePodesavanja()
{
    return QStringLiteral("Vrk.PodesavanjePrograma.Lozinka");
}

QString lozinkaPodesavanjaHash()
{
    const QString stored = Module1::DajPodesavanje(imeLozinkePodesavanja(), QStringLiteral("G"), QString());
    if (!stored.isEmpty())
        return stored;
    // The delivered word is already in upper case, so its hash matches the form upisiHash stores.
    const QString h = security::PasswordHash::hash(kIsporucena);
    Module1::SnimiPodesavanje(imeLozinkePodesavanja(), QStringLiteral("G"), QString(), h);
    return h;
}

namespace {

bool upisiHash(ado::Connection& sistem, const QString& ime, const QString& nova)
{
    // An empty password is refused before the database is touched.
    if (nova.isEmpty() || !ensureVrkSettingsTable(sistem))
        return false;
    const QString h = security::PasswordHash::hash(nova.toUpper());
    if (h.isEmpty())
        return false;
    // The update and the possible insert form one change, and success is reported only when the
    // commit succeeds.
    ado::Transaction t(sistem);
    qint64 rows = 0;
    if (!sistem.execute(QStringLiteral("UPDATE VrkSettings SET Value = ? WHERE Name = ? AND ProviderName = 'G'"),
                        {h, ime}, &rows))
        return false;
    // No row updated means the name has no global value yet, so one is added with an empty key.
    if (rows == 0
        && !sistem.execute(QStringLiteral("INSERT INTO VrkSettings (Name, ProviderName, ProviderKey, Value) "
                                          "VALUES (?, 'G', '', ?)"),
                           {ime, h}))
        return false;
    return t.commit();
}

} // namespace

bool postaviLozinkuPodesavanja(ado::Connection& sistem, const QString& nova)
{
    return upisiHash(sistem, imeLozinkePodesavanja(), nova);
}

QString imeServisneLozinke()
{
    return QStringLiteral("Vrk.Finansijsko.ServisnaLozinka");
}

QString servisnaLozinkaHash()
{
    return Module1::DajPodesavanje(imeServisneLozinke(), QStringLiteral("G"), QString(), QString());
}

bool postaviServisnuLozinku(ado::Connection& sistem, const QString& nova)
{
    return upisiHash(sistem, imeServisneLozinke(), nova);
}

} // namespace vrk::app
