/*
 * Fills the settings record the checks compare the books by, in one of two ways. With a session,
 * the values are copied from the program's global state. Without one, they are read from the
 * databases and a caller's lookup function, and the order matters: the chart in use is settled
 * first, because it names the section the accounts come from. The default location comes last and
 * is checked against the locations the working database holds.
 */
#include "checks/KontrolaKnjiga.h"

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Connection.h"
#include "platform/settings/IniValue.h"

#include <QtSql/QSqlQuery>

namespace vrk::checks {

namespace {

// A missing setting arrives as empty text; whatever parseYesNo cannot read as yes or no falls back
// to podrazumevano.
bool daNe(const QString& tekst, bool podrazumevano)
{
    if (const auto v = settings::parseYesNo(tekst.trimmed())) return *v;
    return podrazumevano;
}

// The answer is whether the statement runs at all: WHERE 1 = 0 fetches no row, so an empty table
// still counts as present. The errors are cleared because a failure here is an expected answer,
// not a failure of the read.
bool tabelaPostoji(ado::Connection& con, const QString& tabela)
{
    QSqlQuery q;
    const bool ok = con.select(q, QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(tabela));
    con.clearErrors();
    return ok;
}

} // namespace

PodesavanjaKnjiga podesavanjaSesije()
{
    PodesavanjaKnjiga p;
    p.konta = app::konta();
    p.podrazumevaniObjekat = app::konfiguracija().PodrazumevaniObjekat;
    p.knjiziPazar = app::opcije().OpcijaUstar;
    p.knjiziPrenoseOdvojeno = app::opcije().KnjiziPrenoseOdvojeno;
    p.noviKontniPlan = app::appState().NoviKontniPlan;
    p.zadrziPromenu36 = app::opcije().OpcijaOmra;
    p.morskoDobro = app::opcije().MDobro;
    p.kontoNaknadeMorskogDobra = app::opcije().MDobroProvizijaKonto.trimmed();
    // The lookup reads when it is called, not now, unlike the fields above, which are copied once.
    p.podesavanje = [](const QString& sekcija, const QString& kljuc) {
        return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
    };
    return p;
}

bool procitajPodesavanja(ado::Connection& radna, ado::Connection* sistem, const QString& firma,
                         const QString& godina,
                         std::function<QString(const QString&, const QString&)> podesavanje,
                         PodesavanjaKnjiga* out, QString* why)
{
    // Takes the error text before clearing it, and returns false so that a caller can leave with
    // one statement.
    const auto neuspeh = [&](const QString& sta, ado::Connection& con) {
        if (why) *why = QStringLiteral("%1: %2").arg(sta, con.lastErrorText());
        con.clearErrors();
        return false;
    };
    PodesavanjaKnjiga p;
    // An unset lookup acts as one where every setting is missing, so the defaults below apply.
    const auto procitaj = [&](const QString& sekcija, const QString& kljuc) {
        return podesavanje ? podesavanje(sekcija, kljuc) : QString();
    };
    // The new chart is in use from 2011 where the working database says so.
    bool noviKP = false;
    // Years compare as text, which orders four-digit years correctly: "2010" skips the read and
    // keeps the old chart, "2011" asks the database.
    if (godina.trimmed() >= QLatin1String("2011")) {
        QSqlQuery q;
        if (!radna.select(q, QStringLiteral("SELECT NoviKP FROM Verzija WHERE Id = 1")))
            return neuspeh(QStringLiteral("Verzija radne baze se ne čita"), radna);
        // No row, Null and 0 all mean the old chart; only a failed read stops the function.
        noviKP = q.next() && !q.value(0).isNull() && q.value(0).toInt() != 0;
    }
    const QString sekcijaKonta = noviKP ? QStringLiteral("KontaNova") : QStringLiteral("Konta");
    p.konta = app::kontaPlana(noviKP, [&](const QString& kljuc) { return procitaj(sekcijaKonta, kljuc); });
    p.knjiziPazar = daNe(procitaj(QStringLiteral("Opsti"), QStringLiteral("Ustar")), false);
    p.knjiziPrenoseOdvojeno = daNe(procitaj(QStringLiteral("Opsti"), QStringLiteral("KnjiziPrenoseOdvojeno")), false);
    p.noviKontniPlan = noviKP;
    p.zadrziPromenu36 = daNe(procitaj(QStringLiteral("Opsti"), QStringLiteral("Omra")), false);
    p.morskoDobro = daNe(procitaj(QStringLiteral("MorskoDobro"), QStringLiteral("MDobro")), false);
    p.kontoNaknadeMorskogDobra = procitaj(QStringLiteral("MorskoDobro"), QStringLiteral("MDobroProvizijaKonto")).trimmed();
    // The fee account gets its default even when the fee is off; morskoDobro decides whether it is
    // used.
    if (p.kontoNaknadeMorskogDobra.isEmpty())
        p.kontoNaknadeMorskogDobra = QStringLiteral("43990");
    p.podesavanje = podesavanje;

    // The firm's default location: its configuration's row, where the
    // system database keeps one per configuration, else the one row.
    if (sistem) {
        QSqlQuery q;
        bool ok;
        // A firm without a row, or with a Null configuration, falls to 'vrk' through COALESCE.
        if (tabelaPostoji(*sistem, QStringLiteral("OpcijeVrk")))
            ok = sistem->select(q, QStringLiteral("SELECT o.Objekat FROM OpcijeVrk o WHERE o.Konfiguracija = "
                                                  "COALESCE((SELECT f.Konfiguracija FROM Firma f WHERE f.Sifra = ?), 'vrk')"),
                                {firma});
        else
            ok = sistem->select(q, QStringLiteral("SELECT Objekat FROM Opcije"));
        if (!ok) return neuspeh(QStringLiteral("Opcije firme se ne čitaju iz sistemske baze"), *sistem);
        if (q.next()) p.podrazumevaniObjekat = q.value(0).toString();
    }
    // A default the locations do not hold is the first of them, as the
    // program's start takes it.
    QStringList sifre;
    {
        QSqlQuery q;
        if (!radna.select(q, QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat")))
            return neuspeh(QStringLiteral("Objekti se ne čitaju"), radna);
        while (q.next())
            sifre << q.value(0).toString();
    }
    // Letter case is ignored, so a default "m1" stays when "M1" exists. An empty or unknown
    // default becomes the first code; with no locations at all it is left as read.
    if (!sifre.isEmpty() && !sifre.contains(p.podrazumevaniObjekat, Qt::CaseInsensitive))
        p.podrazumevaniObjekat = sifre.first();
    *out = std::move(p);
    // The result is handed over only here, so after a false return *out is unchanged.
    return true;
}

} // namespace vrk::checks
