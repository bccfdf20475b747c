/*
 * Collects the accounts an order's invoices are posted with, in two passes over the same struct.
 * The settings come first, by key, and a missing one gets the default from the dialog's table.
 * Then the tariff rows overwrite the input-VAT accounts and fill the retail ones by rate, so the
 * tariffs win where both give a value. A connection that does not open leaves the settings pass
 * standing. The lookup of a location's two accounts stands apart and shares no state with the
 * load.
 */
#include "ledger/vatposting/KontaPdvNaloga.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/SystemConnection.h"
#include "core/settings/IniVrednost.h"
#include "ledger/vatposting/KontaKnjizenjaPDV.h"
#include "platform/ado/Connection.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>

namespace vrk::ledger {

const QStringList& kljuceviKontaPdvNaloga()
{
    // The position matters: poljeZaKljuc pairs key i with the i-th field, so a key added or moved
    // here needs the same change there.
    static const QStringList k{QStringLiteral("DobavljaciPdv"), QStringLiteral("PDV28"),   QStringLiteral("KupciPdv"),
                               QStringLiteral("PDV48"),         QStringLiteral("Pazari"),  QStringLiteral("Porez7"),
                               QStringLiteral("PDV287"),        QStringLiteral("Porez15"), QStringLiteral("PDV2815"),
                               QStringLiteral("PDV2823")};
    return k;
}

namespace {

// i must be an index into kljuceviKontaPdvNaloga(), 0 to 9; it is not checked here.
QString* poljeZaKljuc(KontaPdvNaloga& k, int i)
{
    QString* p[] = {&k.KontoDobavljaciPdv, &k.KontoPDV28,  &k.KontoKupciPdv, &k.KontoPDV48,   &k.KontoPazari,
                    &k.KontoPorez7,        &k.KontoPDV287, &k.KontoPorez15,  &k.KontoPDV2815, &k.KontoPDV2823};
    return p[i];
}

QString podrazumevano(const QString& kljuc, bool novi)
{
    for (const KontoKnjizenjaPDV& t : kontaKnjizenjaPDV())
        if (kljuc == QLatin1String(t.kljuc))
            return podrazumevanoKontoPDV(t, novi);
    return QString();
}

// A text the accessor answers instead of a value.
bool jeGreska(const QString& v)
{
    return v == QStringView(MojModul::kPogresanMod) || v == QStringView(MojModul::kPogresnoImeSekcije)
           || v == QStringView(MojModul::kPogresnaVrednostKljuca) || v == QStringView(MojModul::kErrorKeyValue);
}

QString vrstaNaloga(const QString& kljuc, const QString& podr)
{
    const QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), kljuc, podr);
    return v.isEmpty() || jeGreska(v) ? podr : v;
}

} // namespace

void ucitajKontaPdvNaloga(ado::Connection& con, KontaPdvNaloga& k)
{
    // One system connection for the whole batch, not one per setting.
    const app::SystemConnectionUse sistem;
    const bool novi = app::appState().NoviKontniPlan;
    const QStringList& kljucevi = kljuceviKontaPdvNaloga();
    for (int i = 0; i < kljucevi.size(); ++i) {
        QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), kljucevi[i]);
        // An error text must not land in a field as if it were an account, so the field keeps what
        // the caller had in it.
        if (jeGreska(v))
            continue;
        if (v.isEmpty()) {
            v = podrazumevano(kljucevi[i], novi);
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), kljucevi[i], v);
        }
        *poljeZaKljuc(k, i) = v;
    }
    k.VrstaNaloga30 = vrstaNaloga(QStringLiteral("VrstaNaloga30"), QStringLiteral("30"));
    k.VrstaNaloga25 = vrstaNaloga(QStringLiteral("VrstaNaloga25"), QStringLiteral("25"));

    if (!con.ensureOpen())
        return;
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT Tarifa, KontoR_Prenet, KontoR_MP, ZbirnaStopa FROM Tarife "
                                   "WHERE ZbirnaStopa <> 0 ORDER BY Tarifa")))
        return;
    // Rows come in order of Tarifa, so the last tariff of a rate group decides. Rates 8 and 10
    // share the first branch, 15 must match exactly, 20 takes the last; a rate of 12 fits none and
    // changes nothing.
    while (q.next()) {
        if (q.value(0).toString() == QLatin1String("PS"))
            continue;
        const double stopa = q.value(3).toDouble();
        const QString prenet = q.value(1).toString();
        const QString mp = q.value(2).toString();
        if (stopa <= 10) {
            k.KontoPDV287 = prenet;
            k.KontoR_MP_NS = mp;
        } else if (stopa == 15) {
            k.KontoPDV2815 = prenet;
            k.KontoR_MP_SS = mp;
        } else if (stopa > 15) {
            k.KontoPDV28 = prenet;
            k.KontoR_MP_OS = mp;
        }
    }
}

bool dajKontaObjekta(ado::Connection& con, const QString& objekat, QString& konto, QString& trosak)
{
    // Cleared before the query, so a failure or an unknown location cannot leave the accounts of
    // an earlier call behind.
    konto.clear();
    trosak.clear();
    if (objekat.isEmpty())
        return true;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Konto, Trosak FROM Objekat WHERE Objekat = ?"), {objekat}))
        return false;
    if (q.next()) {
        konto = q.value(0).toString();
        trosak = q.value(1).toString();
    }
    return true;
}

} // namespace vrk::ledger
