// The account breakdown ("Specifikacija"): debit, credit and balance of the period per
// partner (of an account, of the customers' or suppliers' group, or of every
// account), per account, or per business unit and account, summed by the
// database in one grouped query on the working connection.
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/reports/UsloviIzvestaja.h"

#include "core/schema/Konta.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::ledger {

namespace {
// The balance is rounded to four places by the same expression as in the HAVING clause below, so a
// remainder such as 0.00003 both shows as 0 and counts as 0.
const QString kSume = QStringLiteral("SUM(Promet.Duguje) AS Duguje, SUM(Promet.Potrazuje) AS Potrazuje, "
                                     "round_he(SUM(Promet.Duguje) - SUM(Promet.Potrazuje), 4) AS Saldo");
} // namespace

// Gives the caller a recordset of its own, placed on the first row, or null with Greska filled in.
// An empty result counts as a failure too. Valid dates and non-empty units are stored in the
// object and stay in force for later calls; invalid or empty ones leave the earlier settings as
// they were.
std::unique_ptr<ado::Recordset> Finansijsko::Specifikacija(const QString& Konto, const QDate& dOdd, const QDate& dDod,
                                                           const QDate& dDoValute, const QString& RjOd,
                                                           bool bSaSaldom, bool bPoRj, const QString& RjDo)
{
    Greska = {};
    auto neuspeh = [this]() -> std::unique_ptr<ado::Recordset> {
        Greska = {GreskaSpecifikacije, QStringLiteral("Finansijsko.Specifikacija"),
                  QStringLiteral("Nepravilno selektovanje specifikacije")};
        return nullptr;
    };
    if (dOdd.isValid())
        setOdDat(QDateTime(dOdd, QTime()));
    if (dDod.isValid())
        setDoDat(QDateTime(dDod, QTime()));
    if (dDoValute.isValid())
        setDoValute(QDateTime(dDoValute, QTime()));
    // Must come before the Analitika() test, which asks about the account just set.
    setKonto(Konto);
    const bool analiticki = m_konto && m_konto->Analitika();
    // Written as given: the profit centre keeps what the unit setter left.
    if (!RjOd.isEmpty())
        m_rj = RjOd;
    if (!RjDo.isEmpty())
        m_rjDo = RjDo;

    // The filters common to all four queries are collected once as text with values. Appending the
    // fragment moves both together, which keeps the values in step with the question marks around
    // it.
    UslovSql filteri;
    UsloviIzvestaja::objekat(filteri, m_rj, m_rjDo, bjeProfitniCentar, m_objektiPC, true);
    // ProgramId and KupacSifra are not in every ledger table; naming a missing column would make
    // the whole query fail.
    if (PrometImaKolonu(QStringLiteral("ProgramId")))
        UsloviIzvestaja::program(filteri, m_programId, true);
    if (PrometImaKolonu(QStringLiteral("KupacSifra")))
        UsloviIzvestaja::kupacSifra(filteri, m_kupacSifra, true);
    UsloviIzvestaja::putnik(filteri, m_putnik);
    // The balance exists only after grouping, so this has to be HAVING and not a WHERE condition.
    const QString having = bSaSaldom
                               ? QStringLiteral(" HAVING round_he(SUM(Promet.Duguje) - SUM(Promet.Potrazuje), 4) <> 0")
                               : QString();

    const app::Konta& k = app::konta();
    // True for the three-digit group of the customers' or suppliers' account: were KontoKupci
    // 2040, then "204" would be a group, while "2040" would have to pass as analytic.
    const bool grupa = Konto.size() == 3
                       && (Konto == k.KontoKupci.left(3) || Konto == k.KontoDobavljaci.left(3));
    UslovSql upit;
    if (grupa || analiticki) {
        // The inner join leaves out lines without a partner, since there would be no row to put
        // them in.
        upit.dodaj(QStringLiteral("SELECT Promet.Partner AS Analitika, Partneri.NazivFirme AS Naziv, Partneri.Mesto, "
                                  "Partneri.Pozivni, Partneri.Telefon, Partneri.Depozit, Partneri.ZiroRacun, ")
                   + kSume + QStringLiteral(" FROM Promet, Partneri WHERE Promet.Partner = Partneri.Partner AND "));
        // A three-digit account matches as a prefix and takes in all accounts below it; a longer
        // one has to match exactly.
        if (Konto.size() == 3)
            upit.dodaj(QStringLiteral("substr(Promet.Konto, 1, 3) = ?"), {Konto});
        else
            upit.dodaj(QStringLiteral("Promet.Konto = ?"), {Konto});
        UsloviIzvestaja::period(upit, QStringLiteral(" AND "), m_odDat, m_doDat);
        upit.dodaj(filteri);
        UsloviIzvestaja::valuta(upit, m_doValute, !m_strDoValute.isEmpty());
        UsloviIzvestaja::tipPartnera(upit, m_tipPart);
        UsloviIzvestaja::ruta(upit, m_ruta);
        UsloviIzvestaja::kategorija(upit, m_kategPart);
        upit.dodaj(QStringLiteral(" GROUP BY Promet.Partner, Partneri.NazivFirme, Partneri.Mesto, Partneri.Pozivni, "
                                  "Partneri.Telefon, Partneri.Depozit, Partneri.ZiroRacun")
                   + having + QStringLiteral(" ORDER BY Promet.Partner"));
    } else if (Konto == QLatin1String("KD")) {
        // "KD" is a marker and not an account, so no account condition is added: the sums run over
        // the lines of all accounts that carry a partner.
        upit.dodaj(QStringLiteral("SELECT Promet.Partner AS Analitika, Partneri.NazivFirme AS Naziv, Partneri.Mesto, "
                                  "Partneri.Depozit, ")
                   + kSume
                   + QStringLiteral(" FROM Promet, Partneri WHERE Promet.Partner = Partneri.Partner AND "
                                    "(Promet.Partner IS NOT NULL)"));
        UsloviIzvestaja::period(upit, QStringLiteral(" AND "), m_odDat, m_doDat);
        upit.dodaj(filteri);
        UsloviIzvestaja::valuta(upit, m_doValute, !m_strDoValute.isEmpty());
        upit.dodaj(QStringLiteral(" GROUP BY Promet.Partner, Partneri.NazivFirme, Partneri.Mesto, Partneri.Depozit, "
                                  "Partneri.ZiroRacun")
                   + having + QStringLiteral(" ORDER BY Promet.Partner"));
    } else if (bPoRj) {
        // The prefix is as long as the account given: "60" has length 2 and takes in 6010 and
        // 6020. The arg() call applies to the last literal only, not to the joined text. Partner
        // type, route and category cannot be used here, because Partneri is not in this query.
        upit.dodaj(QStringLiteral("SELECT Promet.Rj AS Rj, Promet.Konto AS Analitika, KontniPlan.Opis AS Naziv, "
                                  "Objekat.Naziv AS NazObj, ")
                   + kSume
                   + QStringLiteral(" FROM (Promet LEFT JOIN KontniPlan ON Promet.Konto = KontniPlan.Konto) "
                                    "LEFT JOIN Objekat ON Promet.Rj = Objekat.Objekat WHERE substr(Promet.Konto, 1, %1) = ?")
                         .arg(Konto.size()),
                   {Konto});
        UsloviIzvestaja::period(upit, QStringLiteral(" AND "), m_odDat, m_doDat);
        upit.dodaj(filteri);
        upit.dodaj(QStringLiteral(" GROUP BY Promet.Rj, Promet.Konto, KontniPlan.Opis, Objekat.Naziv") + having
                   + QStringLiteral(" ORDER BY Promet.Rj NULLS FIRST, Promet.Konto"));
    } else {
        // The same prefix match as above, but with one row per account over all the chosen units.
        upit.dodaj(QStringLiteral("SELECT Promet.Konto AS Analitika, KontniPlan.Opis AS Naziv, ") + kSume
                       + QStringLiteral(" FROM Promet LEFT JOIN KontniPlan ON Promet.Konto = KontniPlan.Konto "
                                        "WHERE substr(Promet.Konto, 1, %1) = ?")
                             .arg(Konto.size()),
                   {Konto});
        UsloviIzvestaja::period(upit, QStringLiteral(" AND "), m_odDat, m_doDat);
        upit.dodaj(filteri);
        upit.dodaj(QStringLiteral(" GROUP BY Promet.Konto, KontniPlan.Opis") + having
                   + QStringLiteral(" ORDER BY Promet.Konto"));
    }

    // Borrowed from the run state; it is not closed or freed here.
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return neuspeh();
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(upit.tekst, *con, ado::CursorType::Static, ado::LockType::ReadOnly, upit.vrednosti)
        || rs->recordCount() <= 0)
        return neuspeh();
    rs->moveFirst();
    return rs;
}

} // namespace vrk::ledger
