/*
 * Stands in for the transfer component in tests: each overridden operation turns its name and
 * arguments into text, and one helper adds the attributes set at that moment and returns the
 * preset answer. Log and answer sit in one static record shared by all instances, because the
 * registered factory makes the objects and the test holds none of them. Registering comes before
 * the code under test asks for the component.
 */
#pragma once
// A data-transfer component that records every call with the attributes
// set when it was made, and answers as the test says.  Registered under the
// component's name for the test's life; the default (not installed) comes
// back afterwards.

#include "platform/components/ComponentRegistry.h"
#include "platform/components/PrenosPodataka.h"

#include <QtCore/QStringList>

namespace vrk::test {

class ZapisnikPrenosa : public components::PrenosPodataka
{
public:
    struct Zapis
    {
        QStringList pozivi;
        bool odgovor = true;
        QString lokalniDir;
    };
    static Zapis& zapis()
    {
        static Zapis z;
        return z;
    }
    static void registruj()
    {
        // A fresh record drops calls, a false answer or a folder left by an earlier test.
        zapis() = Zapis{};
        components::ComponentRegistry::registerFactory(ProgId, [] { return std::make_unique<ZapisnikPrenosa>(); });
    }
    static void odjavi()
    {
        components::ComponentRegistry::registerFactory(ProgId, [] { return std::make_unique<PrenosPodataka>(); });
    }

    bool installed() const override { return true; }

    bool PrimiSaFtp(bool z, const QString& f) override
    {
        LokalniDir = zapis().lokalniDir;
        return zabelezi(QStringLiteral("PrimiSaFtp(%1,%2)").arg(b(z), f));
    }
    bool PosaljiFajlFtp(const QString& f) override { return zabelezi(QStringLiteral("PosaljiFajlFtp(%1)").arg(f)); }
    bool PrimiLagerExcel() override { return zabelezi(QStringLiteral("PrimiLagerExcel()")); }
    bool PosaljiKalkulacijeUCentralu(const QString& od, const QString& o, const QString& d, const QString& dat,
                                     bool sve) override
    {
        return zabelezi(QStringLiteral("PosaljiKalkulacijeUCentralu(%1,%2,%3,%4,%5)").arg(od, o, d, dat, b(sve)));
    }
    bool PosaljiKalkulaciju(const QString& od, const QString& o, const QString& d, const QString& dat, bool sve,
                            bool k) override
    {
        return zabelezi(QStringLiteral("PosaljiKalkulaciju(%1,%2,%3,%4,%5,%6)").arg(od, o, d, dat, b(sve), b(k)));
    }
    bool PrijemKalkulacija(const QString& o, const QString& dat) override
    {
        return zabelezi(QStringLiteral("PrijemKalkulacija(%1,%2)").arg(o, dat));
    }
    bool SetujFtp() override { return zabelezi(QStringLiteral("SetujFtp()")); }
    bool Prijem() override { return zabelezi(QStringLiteral("Prijem()")); }
    bool Slanje() override { return zabelezi(QStringLiteral("Slanje()")); }

private:
    static QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    bool zabelezi(const QString& poziv)
    {
        // Both arg calls bind to the literal, not to the sum, so a percent sign inside the call's
        // own text is not taken for a placeholder. The connection is logged only as "da" or "-",
        // which keeps expected texts equal on both databases.
        zapis().pozivi << poziv + QStringLiteral(" conn=%1 flesh=%2 prefix=%3 obj=%4 server=%5 centrala=%6")
                                      .arg(ConnString.isEmpty() ? QStringLiteral("-") : QStringLiteral("da"), FleshDisk,
                                           PrefixPak, Objekat, SqlImeServera)
                                      .arg(b(OvoJeCentrala));
        return zapis().odgovor;
    }
};

} // namespace vrk::test
