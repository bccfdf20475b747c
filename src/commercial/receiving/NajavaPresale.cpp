/*
 * Reads a goods-receipt announcement from the presale database, checks that a document can be made
 * from it in the working database and marks it done afterwards. najavaZaDokument fills a Najava
 * through procitajNajavu and narrows it to the received lines before a document is built.
 * zavrsiNajavu comes last, because the two databases are on separate connections and the
 * document's transaction does not cover the status. registrujRutineNajave makes both document
 * makers callable by procedure name, so it must run before the first such call.
 */
#include "commercial/receiving/NajavaPresale.h"

#include "commercial/receiving/KalkulacijaNajave.h"
#include "commercial/receiving/PovratNajave.h"
#include "core/session/AppState.h"
#include "db/Vrednosti.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

namespace vrk::commercial::najava {

namespace najava_presale {

// One routine as a stored procedure runs: the announcement's number from
// @Broj, the presale database opened, one result row.
bool pokreni(ado::ProcedureCall& poziv, const std::function<IshodNajave(ado::Connection&, qint32)>& rutina)
{
    return pokreniPresaleRutinu(poziv, QStringLiteral("@Broj"), QStringLiteral("Broj najave nije zadat."),
                                QStringLiteral("Baza najava nije dostupna."), rutina);
}

} // namespace najava_presale

// The header is filled before the lines are read, so after false n may be half filled and must not
// be used. An announcement without lines still returns true.
bool procitajNajavu(ado::Connection& prs, qint32 broj, Najava& n, QString* greska)
{
    {
        QSqlQuery q;
        if (!prs.select(q, QStringLiteral("SELECT Partner, PartnerGk, Objekat, BrFakture, Putnik, Kalkulacija, "
                                          "DatumFakture, Iznos, TipPovrataId FROM Najava0 WHERE Broj = ?"),
                        {broj})) {
            *greska = prs.lastErrorText();
            return false;
        }
        if (!q.next()) {
            *greska = QStringLiteral("Najava %1 ne postoji.").arg(broj);
            return false;
        }
        n.broj = broj;
        n.partner = MojModul::NzTekst(q.value(0)).trimmed();
        n.partnerGk = MojModul::NzTekst(q.value(1)).trimmed();
        n.objekat = MojModul::NzTekst(q.value(2));
        n.brFakture = MojModul::NzTekst(q.value(3)).trimmed();
        n.putnik = MojModul::NzTekst(q.value(4)).trimmed();
        n.kalkulacija = MojModul::NzTekst(q.value(5)).trimmed();
        n.datumFakture = MojModul::NzDatum(q.value(6));
        n.iznos = MojModul::NzIznos(q.value(7));
        // Kept as the raw value, so a NULL stays distinct from a 0.
        n.tipPovrataId = q.value(8);
    }
    QSqlQuery q;
    if (!prs.select(q, QStringLiteral("SELECT Sifra, Kolicina, Cena, Rabat, RabatEx FROM NajavaSt WHERE Broj = ? "
                                      "ORDER BY Id"),
                    {broj})) {
        *greska = prs.lastErrorText();
        return false;
    }
    // A Najava used a second time would otherwise keep the lines of the previous announcement.
    n.stavke.clear();
    while (q.next())
        n.stavke << StavkaNajave{MojModul::NzCeo(q.value(0)), MojModul::NzIznos(q.value(1)),
                                 MojModul::NzIznos(q.value(2)), MojModul::NzIznos(q.value(3)),
                                 MojModul::NzIznos(q.value(4))};
    return true;
}

// On true, n has a supplier, a warehouse found in the working database and at least one line, each
// with a quantity and a known item. The checks stop at the first failure and write nothing.
bool najavaZaDokument(ado::Connection& prs, ado::Connection& baza, qint32 broj, const QString& bezPartnera, Najava& n,
                      QString* greska)
{
    if (!procitajNajavu(prs, broj, n, greska))
        return false;
    if (n.partner.isEmpty()) {
        *greska = bezPartnera;
        return false;
    }
    QString objekat;
    if (!master::proveriObjekat(baza, n.objekat, greska, &objekat))
        return false;
    // The code as proveriObjekat gives it replaces the announcement's, so the document is stored
    // under that form.
    n.objekat = objekat;
    // Quantities 10, 0 and 4 leave two lines; 0 and 0 leave none and the announcement is refused.
    // Only exact zeros go, a negative quantity stays.
    n.stavke.removeIf([](const StavkaNajave& s) { return s.kolicina.isZero(); });
    if (n.stavke.isEmpty()) {
        *greska = QStringLiteral("Najava nije pravilno obrađjena - nema unete količine");
        return false;
    }
    for (const StavkaNajave& s : std::as_const(n.stavke)) {
        const QVariant ima = baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = ?"), {s.sifra});
        // An invalid value means the query failed, while a count of 0 means the item is unknown;
        // each has its own message.
        if (!ima.isValid()) {
            *greska = baza.lastErrorText();
            return false;
        }
        if (ima.toInt() == 0) {
            *greska = QStringLiteral("Artikal %1 ne postoji u šifarniku artikala.").arg(s.sifra);
            return false;
        }
    }
    return true;
}

bool postaviStatusNajave(ado::Connection& prs, qint32 broj, int status, const QString& dokument)
{
    // Without a document number Kalkulacija keeps what it held instead of being blanked.
    if (dokument.isEmpty())
        return prs.execute(QStringLiteral("UPDATE Najava0 SET Status = ? WHERE Broj = ?"), {status, broj});
    return prs.execute(QStringLiteral("UPDATE Najava0 SET Status = ?, Kalkulacija = ? WHERE Broj = ?"),
                       {status, dokument, broj});
}

// A failed outcome passes through untouched and the status is not written. When only the status
// write fails, the document is already committed and stays, so the new message names it as made; a
// costing is found again by its mark on the next run.
IshodNajave zavrsiNajavu(ado::Connection& prs, const IshodNajave& ishod, qint32 broj)
{
    if (!ishod.uspeh || postaviStatusNajave(prs, broj, 9, ishod.dokument))
        return ishod;
    IshodNajave i;
    i.greska = QStringLiteral("Dokument %1 je napravljen, ali najava %2 nije označena kao obrađena: %3")
                   .arg(ishod.dokument)
                   .arg(broj)
                   .arg(prs.lastErrorText());
    // Cleared only after the error text has gone into the message.
    prs.clearErrors();
    return i;
}

void registrujRutineNajave()
{
    ado::ProcedureRegistry::add(QStringLiteral("PresaleKalkIzNajava"), [](ado::ProcedureCall& poziv) {
        const QString dokument = MojModul::NzTekst(poziv.value(QStringLiteral("@Dokument"))).trimmed();
        bool promenaOk = false;
        const qint32 promena = poziv.value(QStringLiteral("@Promena")).toInt(&promenaOk);
        // Refuses only a type that is not a number; 126, say, passes here and is refused by
        // napraviKalkulaciju, which takes 125 and 127.
        if (!promenaOk)
            return odbijPresaleRutinu(poziv, QStringLiteral("Vrsta kalkulacije nije zadata."));
        // The connection the procedure was called on is the working database; the presale one
        // reaches the lambda as prs.
        ado::Connection& baza = poziv.connection;
        return najava_presale::pokreni(poziv, [&](ado::Connection& prs, qint32 broj) {
            return napraviKalkulaciju(prs, baza, broj, dokument, promena, app::appState().KorisnikId);
        });
    });
    // Needs only @Broj, as the return takes neither a type nor a number from the caller.
    ado::ProcedureRegistry::add(QStringLiteral("PresaleRacunNajava"), [](ado::ProcedureCall& poziv) {
        ado::Connection& baza = poziv.connection;
        return najava_presale::pokreni(poziv, [&](ado::Connection& prs, qint32 broj) {
            return napraviPovrat(prs, baza, broj, app::appState().KorisnikId);
        });
    });
}

} // namespace vrk::commercial::najava
