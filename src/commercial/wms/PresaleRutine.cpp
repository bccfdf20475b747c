/*
 * Turns one presale order into a document of the working database, either an invoice or an
 * internal-transfer costing. A registered procedure goes through pokreni, which supplies the
 * presale connection and the order's number, to napraviRacun or napraviKalkulaciju. Both read the
 * order's header and check its location, then number and write the document inside one transaction
 * on the working database. That transaction does not cover the presale database, so a failed
 * commit has to put the order's status back with separate statements.
 */
#include "commercial/wms/PresaleRutine.h"

#include "commercial/presale/PresaleFaktura.h"
#include "commercial/wms/StatusPorudzbe.h"
#include "core/session/AppState.h"
#include "core/util/StopaPdv.h"
#include "costing/engine/KalkWizardUpis.h"
#include "costing/engine/Kalkulacija.h"
#include "db/DocumentNumbers.h"
#include "db/Vrednosti.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

namespace vrk::commercial::wms {

namespace presalerutine_detail {

// Both kinds go to DajBrojDokumenta; 127 also goes to KreiranjeKalk and setTip, so numbering,
// writing and recalculating a costing must keep using the same one.
constexpr qint32 kPromenaRacuna = 225;
constexpr qint32 kPromenaKalk = 127;

constexpr auto neuspeh = &IshodRutine::neuspeh;

// The order's header as read at the start of a routine. The status stays a QVariant to keep null
// apart from 0: upisiStatus needs that difference to find the row again.
struct GlavaNaloga
{
    QString partner;
    QString objekat;
    QDate datum;
    QVariant status;
};

// The order as the presale database holds it now; false with *greska set.
bool procitajGlavu(ado::Connection& prs, qint32 orderId, GlavaNaloga& g, QString* greska)
{
    QSqlQuery q;
    if (!prs.select(q, QStringLiteral("SELECT Partner, Objekat, Datum, Status FROM Porudzbe0 WHERE OrderID = ?"),
                    {orderId})) {
        *greska = prs.lastErrorText();
        return false;
    }
    if (!q.next()) {
        *greska = QStringLiteral("Porudžba %1 ne postoji.").arg(orderId);
        return false;
    }
    // Trimmed because the code is later cut by position: " 660101" with its leading blank would
    // give location "010" instead of "101".
    g.partner = MojModul::NzTekst(q.value(0)).trimmed();
    g.objekat = MojModul::NzTekst(q.value(1));
    g.datum = MojModul::NzDatum(q.value(2));
    g.status = q.value(3);
    return true;
}

// Runs one routine as a stored procedure does: the presale database
// opened, the order's number from @OrderID, one result row.
bool pokreni(ado::ProcedureCall& poziv, IshodRutine (*rutina)(ado::Connection&, ado::Connection&, qint32, qint32))
{
    ado::Connection& baza = poziv.connection;
    return pokreniPresaleRutinu(poziv, QStringLiteral("@OrderID"), QStringLiteral("Broj porudžbe nije zadat."),
                                QStringLiteral("Baza porudžbi nije dostupna."),
                                [&](ado::Connection& prs, qint32 orderId) {
                                    // The operator is read from the session when the routine runs,
                                    // not when it is registered.
                                    return rutina(prs, baza, orderId, app::appState().KorisnikId);
                                });
}

// Recalculates a costing that the caller has written but not yet committed, so it must work on the
// caller's connection, inside the open transaction. On false, *greska is filled and the caller is
// expected to abandon that transaction.
bool preracunaj(ado::Connection& baza, qint32 broj, const QString& objekat, const QString& magacin, const QDate& datum,
                QString* greska)
{
    costing::GreskaKalkulacije g;
    std::unique_ptr<costing::Kalkulacija> k = costing::Kalkulacija::napravi(&g);
    if (!k || !k->setTip(kPromenaKalk)) {
        *greska = QStringLiteral("Kalkulacija nije dostupna.");
        return false;
    }
    // The connection has to be set before setBroj, whose failure is read from that connection's
    // errors.
    k->conKalk = &baza;
    k->setObjekat(objekat);
    k->setU_Objekat(magacin);
    if (!k->setBroj(broj)) {
        *greska = baza.lastErrorText();
        return false;
    }
    k->setDatum(datum);
    // A costing just written has no posted line, so nothing is asked.
    if (k->UpdateAll(true))
        return true;
    *greska = !k->greska().opis.isEmpty() ? k->greska().opis
              : baza.lastErrorText().isEmpty() ? QStringLiteral("Stavke kalkulacije nisu preračunate.")
                                               : baza.lastErrorText();
    return false;
}

} // namespace presalerutine_detail

using namespace presalerutine_detail;

QString objekatInternogKupca(const QString& partner)
{
    // "660101" gives "101"; a code shorter than six characters gives a shorter or empty location,
    // so callers test the code and the location themselves.
    return partner.mid(3, 3);
}

IshodRutine napraviRacun(ado::Connection& prs, ado::Connection& baza, qint32 orderId, qint32 operater)
{
    GlavaNaloga g;
    QString greska;
    if (!procitajGlavu(prs, orderId, g, &greska))
        return neuspeh(greska);
    QString objekat;
    // The series below is numbered by the location proveriObjekat hands back, not by the text
    // stored in the order.
    if (!master::proveriObjekat(baza, g.objekat, &greska, &objekat))
        return neuspeh(greska);
    // The number, the invoice and its lines are one transaction: a failed
    // invoice leaves the series' counter as it was.
    ado::Transaction t(baza);
    if (!t.isActive())
        return neuspeh(baza.lastErrorText());
    bool upis = true;
    qint32 b = 0;
    const QString dokument =
        MojModul::DajBrojDokumenta(kPromenaRacuna, objekat, baza, upis, b, QStringLiteral("Racun0"), false);
    // An answer of one or two characters is refused like an empty one; the database's own text is
    // used only when the answer is empty.
    if (dokument.size() < 3)
        return neuspeh(dokument.isEmpty() && !baza.lastErrorText().isEmpty() ? baza.lastErrorText()
                                                                             : QStringLiteral("Broj računa nije moguće odrediti."));
    PresaleFaktura faktura(prs, baza);
    faktura.operater = operater;
    const PresaleFakturaIshod r = faktura.napravi(orderId, g.status, dokument);
    if (!r.uspela())
        return neuspeh(r.poruka.isEmpty() ? QStringLiteral("Račun nije napravljen.") : r.poruka);
    // By now the order in the presale database already carries the invoice, and t cannot undo
    // that. The number is cleared only where Faktura still holds this document, so another
    // document's number stays.
    if (!t.commit()) {
        const QString tekst = baza.lastErrorText();
        // The order's own status below tells the failure either way.
        (void)prs.execute(QStringLiteral("UPDATE Porudzbe0 SET Faktura = NULL WHERE OrderID = ? AND Faktura = ?"),
                    {orderId, r.dokument});
        // Goes back from 9 to the status read at the start, for example 9 to 3, or 9 to null for
        // an order that had none; a row no longer at 9 is left alone.
        upisiStatus(prs, orderId, 9, g.status);
        return neuspeh(tekst);
    }
    IshodRutine i;
    i.uspeh = true;
    i.dokument = r.dokument;
    i.broj = r.broj;
    return i;
}

// Reads, checks and prices everything before claiming the order, so a failure up to that point has
// nothing to undo. After the claim each failure must leave through vrati.
IshodRutine napraviKalkulaciju(ado::Connection& prs, ado::Connection& baza, qint32 orderId, qint32 operater)
{
    GlavaNaloga g;
    QString greska;
    if (!procitajGlavu(prs, orderId, g, &greska))
        return neuspeh(greska);
    // A finished order stays at 9, and the claim below would match 9 against 9 and succeed, so
    // this test is what stops a second costing of the same order.
    if (MojModul::NzCeo(g.status) == 9 || MojModul::NzCeo(g.status) == 99)
        return neuspeh(QStringLiteral("Porudžba je već fakturisana ili poništena."));
    // Must come before objekatInternogKupca, which would cut three characters out of an ordinary
    // customer's code just as readily.
    if (!costing::interniPartner(g.partner))
        return neuspeh(QStringLiteral("Kupac %1 nije magacin 660xxx.").arg(g.partner));
    // magacin is where the goods leave, objekat where they arrive: an order at "01" for customer
    // "660101" is checked as "01" and "101".
    QString magacin, objekat;
    if (!master::proveriObjekat(baza, g.objekat, &greska, &magacin)
        || !master::proveriObjekat(baza, objekatInternogKupca(g.partner), &greska, &objekat))
        return neuspeh(greska);
    // This one day decides the tax rates, the header's dates, the year and the recalculation, so
    // all of them agree even when the order has no date.
    const QDate datum = g.datum.isValid() ? g.datum : QDate::currentDate();

    // The lines to transfer, with their items' tariffs and rates on the day.
    costing::RedoviStavki redovi;
    // The same r fills the rows here and is passed to ceneSaStanja and saberiStavke, so a line is
    // written and read by one layout.
    const costing::RasporedStavki r{false};
    {
        QSqlQuery q;
        // Lines with a zero, negative or null quantity drop out here; if none remain, the order is
        // refused before it is claimed.
        if (!prs.select(q, QStringLiteral("SELECT Sifra, Kolicina FROM Porudzbe WHERE OrderID = ? AND Kolicina > 0 "
                                          "ORDER BY Id"),
                        {orderId}))
            return neuspeh(prs.lastErrorText());
        while (q.next()) {
            // The nine slots start as invalid variants. The pricing step depends on that: a line
            // whose price is still invalid after ceneSaStanja gets a zero Money.
            QVariantList red(9);
            red[r.kolicina()] = MojModul::NzIznos(q.value(1)).toDouble();
            red[r.sifra()] = MojModul::NzCeo(q.value(0));
            red[0] = red[r.sifra()];
            redovi << red;
        }
    }
    if (redovi.isEmpty())
        return neuspeh(QStringLiteral("Porudžba nema stavki sa količinom."));
    for (QVariantList& red : redovi) {
        QSqlQuery q;
        if (!baza.select(q, QStringLiteral("SELECT NazivArtikla, Tarifa FROM Artikli WHERE Sifra = ?"), {red[r.sifra()]}))
            return neuspeh(baza.lastErrorText());
        // One unknown item refuses the whole order, so no costing is made from part of it.
        if (!q.next())
            return neuspeh(QStringLiteral("Artikal %1 ne postoji u šifarniku artikala.").arg(red[r.sifra()].toInt()));
        const QString tarifa = MojModul::NzTekst(q.value(1)).trimmed();
        bool ok = true;
        // An invalid QTime gives midnight of the document's day. The ok flag keeps a rate that
        // could not be read from passing as a zero rate.
        const Money stopa = Module1::DajStopuPdv(tarifa, QDateTime(datum, QTime()), &ok);
        if (!ok)
            return neuspeh(QStringLiteral("Stopa tarife %1 nije pročitana.").arg(tarifa));
        red[1] = q.value(0);
        red[r.tarifa()] = tarifa;
        red[r.stopa()] = QVariant::fromValue(stopa);
        red[r.rabat()] = 0.0;
    }
    costing::ceneSaStanja(baza, redovi, r, magacin);
    // An internal transfer moves the goods at the price they stand at.
    for (QVariantList& red : redovi)
        red[r.fakCena()] = red[r.cena()].isValid() ? red[r.cena()] : QVariant::fromValue(Money());

    // The claim: only an order still in the status read is taken.
    switch (upisiStatus(prs, orderId, g.status, 9)) {
    case IshodStatusa::Upisan: break;
    // Nothing has been claimed in this case or the next, so both return directly instead of
    // through vrati.
    case IshodStatusa::Promenjen: return neuspeh(porukaPromenjene());
    case IshodStatusa::Greska: return neuspeh(prs.lastErrorText());
    }
    // Gives the claim back by moving the order from 9 to the status read at the start; without it
    // a failed costing would leave the order looking finished.
    auto vrati = [&](const QString& tekst) {
        upisiStatus(prs, orderId, 9, g.status);
        return neuspeh(tekst);
    };

    // Declared outside the block so that it outlives the transaction: the order receives the
    // number only after the commit.
    IshodRutine ishod;
    {
        ado::Transaction t(baza);
        if (!t.isActive())
            return vrati(baza.lastErrorText());
        bool upis = true;
        qint32 b = 0;
        const QString dokument =
            MojModul::DajBrojDokumenta(kPromenaKalk, objekat, baza, upis, b, QStringLiteral("Kalk0"), false);
        if (dokument.isEmpty())
            return vrati(baza.lastErrorText().isEmpty() ? QStringLiteral("Broj kalkulacije nije moguće odrediti.")
                                                        : baza.lastErrorText());
        const costing::ZbirWizarda zbir = costing::saberiStavke(redovi, r, r.stopa(), true);
        costing::ZaglavljeKalk z;
        z.dokument = dokument;
        z.objekat = objekat;
        z.uObjekat = magacin;
        // All three dates are the same day as text, 5 March 2024 being "05.03.2024".
        z.datum = z.dospece = z.datumFakture = datum.toString(QStringLiteral("dd.MM.yyyy"));
        z.partner = QStringLiteral("6600");
        // The order's number stands in as the invoice number, which ties the costing back to its
        // order.
        z.brFakture = QString::number(orderId);
        z.iznos = zbir.faktura.toString(2);
        z.iznosPdv = z.iznosPdv2 = QStringLiteral("0");
        costing::KreiranjeKalk kalk(baza, false, kPromenaKalk);
        kalk.operater = qint16(operater);
        kalk.godina = QString::number(datum.year());
        const costing::IshodKalk k = kalk.upisi(z, redovi, r.stopa(), 0);
        if (!k.upisano)
            return vrati(k.greska);
        // A line the table refused would leave the costing short of the order.
        if (!k.greske.isEmpty())
            return vrati(k.greske.join(QStringLiteral("\n")));
        // A transfer between the firm's own warehouses is paid internally
        // (kind 0); a costing without a kind of payment cannot be posted.
        if (!baza.execute(QStringLiteral("UPDATE Kalk0 SET Placanje = 0 WHERE Broj = ?"), {k.broj}))
            return vrati(baza.lastErrorText());
        // The lines priced as the costing editor prices a transfer: the
        // purchase prices of the warehouse the goods leave, the margins.
        if (!preracunaj(baza, k.broj, objekat, magacin, datum, &greska))
            return vrati(greska);
        if (!t.commit())
            return vrati(baza.lastErrorText());
        ishod.uspeh = true;
        ishod.dokument = dokument;
        ishod.broj = k.broj;
    }
    // The costing is already committed, so a failure here does not make the routine fail; the
    // order stays at 9 and the error is cleared.
    if (!prs.execute(QStringLiteral("UPDATE Porudzbe0 SET Faktura = ? WHERE OrderID = ?"), {ishod.dokument, orderId}))
        prs.clearErrors();
    return ishod;
}

// Both entries share pokreni and differ only in the function they hand it.
void registrujRutine()
{
    ado::ProcedureRegistry::add(QStringLiteral("PresaleRacun"),
                                [](ado::ProcedureCall& poziv) { return pokreni(poziv, &napraviRacun); });
    ado::ProcedureRegistry::add(QStringLiteral("PresaleKalk"),
                                [](ado::ProcedureCall& poziv) { return pokreni(poziv, &napraviKalkulaciju); });
}

} // namespace vrk::commercial::wms
