/*
 * Turns ledger turnovers into a margin percentage, a realised margin and a list of proposed
 * postings. The account boxes come first: popuniKontaRuc fills them, taking the tax accounts from
 * KontaTarife. ObracunRuc then reads one turnover per box, collects net revenue and output VAT on
 * the way, and builds the proposal in pairs against the expense account. Before proposing, it asks
 * objektiKontaMarze whether the outputs already took their margin off the account, and in that
 * case hands back a note instead of rows. ZatvaranjeRuc finally turns the rows into closing lines.
 */
#include "ledger/closing/ObracunRuc.h"

#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "ledger/posting/MarzaIzlaza.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QStringList>

namespace vrk::ledger {

namespace {

// The locations whose margin account is `konto`, and whether every one of
// them takes its outputs' margin off it as they are posted.  False with the
// reason when the locations cannot be read.
bool objektiKontaMarze(ado::Connection& con, const QString& konto, QStringList& objekti, bool& sviSkidaju,
                       QString* greska)
{
    objekti.clear();
    sviSkidaju = true;
    QStringList sifre;
    {
        // The codes are read to the end and the recordset goes out of scope before the location
        // object starts its own work on the same connection.
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat"), con, ado::CursorType::ForwardOnly,
                     ado::LockType::ReadOnly)) {
            if (greska)
                *greska = con.lastErrorText();
            return false;
        }
        for (; !rs.eof(); rs.moveNext())
            sifre << MojModul::NzTekst(rs.value(0)).trimmed();
    }
    master::Objekat o(&con);
    for (const QString& sifra : std::as_const(sifre)) {
        if (sifra.isEmpty())
            continue;
        o.setObjekat(sifra);
        // The account is compared trimmed and without regard to case, so the caller passes konto
        // already trimmed. Locations that cannot be loaded or have another margin account do not
        // influence the answer.
        if (!o.ObjekatOk || o.KontoRuc.trimmed().compare(konto, Qt::CaseInsensitive) != 0)
            continue;
        objekti << sifra;
        // One location that does not take its margin off is enough to turn the flag false for the
        // whole account.
        sviSkidaju = sviSkidaju && izlaziSkidajuMarzu(o.TipCeneObj, o.Tip());
    }
    con.clearErrors();
    // With no location on the account the flag would still be true from its start value; an
    // account nobody uses must not suppress the proposal.
    sviSkidaju = sviSkidaju && !objekti.isEmpty();
    return true;
}

// The wording follows the number of locations: one gives the singular noun and verb, two or more
// the plural, with the codes joined by commas.
QString porukaMarzaSkinuta(const QStringList& objekti, const QString& konto)
{
    const bool jedan = objekti.size() == 1;
    return QStringLiteral("Konto %1 je konto razlike u ceni %2 %3, koji %4 zalihe po prodajnim cenama: svaki izlaz je "
                          "već razdužio zalihe po prodajnoj vrednosti i skinuo razliku u ceni sa tog konta, pa obračun "
                          "ne predlaže nijednu stavku.")
        .arg(konto, jedan ? QStringLiteral("objekta") : QStringLiteral("objekata"),
             objekti.join(QStringLiteral(", ")), jedan ? QStringLiteral("vodi") : QStringLiteral("vode"));
}

} // namespace

// The retail account decides alone. If the tariff row has it, both accounts stay as read, even
// when the wholesale one is empty; if not, both are replaced from the settings, including a
// wholesale account the row did have.
void KontaTarife(ado::Connection& con, const QString& tarifa, QString& kontoMP, QString& kontoVP)
{
    kontoMP.clear();
    kontoVP.clear();
    ado::Recordset rs;
    if (rs.open(QStringLiteral("SELECT KontoR_MP, KontoR_VP FROM Tarife WHERE Tarifa = ?"), con,
                ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {tarifa})
        && !rs.eof()) {
        kontoMP = MojModul::NzTekst(rs.value(0));
        kontoVP = MojModul::NzTekst(rs.value(1));
    }
    // A failed read is treated like a missing tariff, so its error is dropped and the settings'
    // accounts step in.
    con.clearErrors();
    if (!kontoMP.isEmpty())
        return;
    const app::Konta& k = app::konta();
    if (tarifa == QLatin1String("P1")) {
        kontoMP = k.KontoPorezUkalk;
        kontoVP = k.KontoPorez;
    } else {
        // Tariffs other than P1 share this fallback: the retail account is the P1 one with a 7
        // added, so a setting of 1340 would give 13407.
        kontoMP = k.KontoPorezUkalk + QStringLiteral("7");
        kontoVP = k.KontoPorezNS;
    }
}

// The flag maloprodaja works both ways: without a location code it is read as the chosen mode,
// with one it is overwritten from the location's type. When the location is not found, neither the
// flag nor the boxes have been touched.
bool popuniKontaRuc(ado::Connection& con, const QString& objekat, bool& maloprodaja, KontaRuc& konta)
{
    QString mp1, vp1, mp2, vp2;
    KontaTarife(con, QStringLiteral("P1"), mp1, vp1);
    KontaTarife(con, QStringLiteral("P2"), mp2, vp2);
    const app::Konta& k = app::konta();
    QString c = objekat;
    // The code is appended to account numbers below, so a trailing space would produce an account
    // that matches nothing: tax account 1340 and location "12 " must give 134012.
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    if (c.isEmpty()) {
        konta[3] = maloprodaja ? k.KontoProdavnica : k.KontoMagacin;
        konta[4] = maloprodaja ? k.KontoMarzaMP : k.KontoMarzaVP;
        konta[5] = maloprodaja ? k.KontoPorezUkalk : QString();
        konta[8] = k.KontoRealizacija;
        konta[6] = k.KontoRealizacija + QStringLiteral("0");
        konta[10] = k.KontoRealizacijaF;
        konta[9] = k.KontoRealizacija + QStringLiteral("0");
        konta[12] = k.KontoTrosak;
        konta[7] = k.KontoPorez;
        return true;
    }
    master::Objekat o(&con);
    o.setObjekat(c);
    if (!o.ObjekatOk)
        return false;
    maloprodaja = o.Tip() == 3;
    konta[3] = o.KontoObj;
    konta[4] = o.KontoRuc;
    if (maloprodaja) {
        konta[5] = mp1 + c;
        konta[13] = mp2 + c;
    } else {
        // A warehouse holds no VAT in its stock: neither rate's account of
        // a shop typed before stays to be computed or proposed for it.
        konta[5].clear();
        konta[13].clear();
    }
    konta[6] = o.KontoRealizac + QStringLiteral("0");
    konta[8] = o.KontoRealizac;
    konta[10] = o.KontoRealizacF;
    konta[9] = o.KontoRealizacF + QStringLiteral("0");
    konta[12] = o.KontoTrosak;
    konta[7] = vp1 + c;
    konta[14] = vp2 + c;
    return true;
}

// Works in three stages: turnovers per box, percentage and margin, then the proposal. For a shop
// with S = 1200, P = 200 and M = 250 the percentage is 100 * 250 / 1000 = 25; with revenue R = 600
// and output VAT V = 100 the realised margin is 25% of 500, that is 125.
bool ObracunRuc(ado::Connection& con, const KontaRuc& konta, const QDate& od, const QDate& doDatuma,
                bool maloprodaja, bool knjiziRazduzenje, IznosiRuc& iznosi, ObracunRucRezultat& rezultat,
                QString* greska)
{
    // Amounts are collected in a copy and handed over at the end, so a query that fails halfway
    // leaves the caller's amounts as they were.
    IznosiRuc novi = iznosi;
    Money R, V, W;
    // The margin account the turnover was read from: the first by code
    // among those the box's text begins with.
    QString kontoMarze = konta[4].trimmed();
    for (int i = 3; i <= 14; ++i) {
        const QString konto = konta[size_t(i)];
        if (konto.size() <= 2) {
            // A row without its account has no turnover: the amount an
            // earlier calculation showed there (another location's) would
            // enter the percentage of this one.
            if (i != 11 && i != 12)
                novi[size_t(i)] = Money();
            continue;
        }
        // The first account by code among those the text begins with: the
        // same on every database.
        ado::Recordset rs;
        // The prefix length is put into the text as a number while the prefix itself is bound.
        // Promena below 90 keeps out closing lines marked 95, which would otherwise cancel the
        // turnovers being measured. Only the first group is read: for the text 132 with accounts
        // 1320 and 1321, the result is that of 1320.
        if (!rs.open(QStringLiteral("SELECT Konto, SUM(Duguje), SUM(Potrazuje) FROM Promet "
                                    "WHERE substr(Konto, 1, %1) = ? AND Datum >= ? AND Datum <= ? AND Promena < 90 "
                                    "GROUP BY Konto ORDER BY Konto")
                         .arg(konto.size()),
                     con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {konto, od, doDatuma})) {
            if (greska)
                *greska = con.lastErrorText();
            return false;
        }
        Money dug, pot;
        if (!rs.eof()) {
            dug = MojModul::NzIznos(rs.value(1));
            pot = MojModul::NzIznos(rs.value(2));
            if (i == 4)
                kontoMarze = MojModul::NzTekst(rs.value(0)).trimmed();
        }
        Money t;
        // Each box counts its own side: stock by debit, margin and VAT by credit, revenue by
        // credit less debit, discounts by debit. R gathers boxes 6 and 8 and loses 9 and 10, so it
        // is revenue net of discounts. Boxes 11 and 12 have no turnover here and skip the
        // assignment below.
        switch (i) {
        case 3: t = dug; break;
        case 4:
        case 5:
        case 13: t = pot; break;
        case 6:
        case 8:
            t = pot - dug;
            R += t;
            break;
        case 7:
            t = pot;
            V = t;
            break;
        case 9:
        case 10:
            t = dug;
            R -= t;
            break;
        case 14:
            t = pot;
            W = t;
            break;
        default: continue;
        }
        novi[size_t(i)] = t;
    }
    const Money S = novi[3], M = novi[4], P = novi[5];
    Money p;
    // Without stock turnover net of VAT there is no base to divide by; the percentage stays 0, the
    // margin becomes 0 and no margin row is proposed.
    if (!(S - P).isZero())
        p = Money::fromDouble(100.0 * M.toDouble() / (S - P).toDouble());
    // In retail the revenue still contains VAT, so both output VAT amounts come off before the
    // percentage is applied; in wholesale R is used whole.
    const double g = maloprodaja ? p.toDouble() / 100.0 * (R - V - W).toDouble() : R.toDouble() * p.toDouble() / 100.0;
    const Money m = Money::fromDouble(g).rounded(2, Rounding::HalfEven);
    // Box 11 receives the realised margin as an amount; the percentage itself travels only in
    // rezultat.procenat.
    novi[11] = m;

    QStringList objekti;
    bool izlaziSkinuli = false;
    if (kontoMarze.size() > 2 && !objektiKontaMarze(con, kontoMarze, objekti, izlaziSkinuli, greska))
        return false;

    QList<RedPredlogaRuc> predlog;
    // Adds two rows: the first on the given box's account, the second as a debit on the expense
    // account in box 12. Reductions of the expense are passed as negative debits, not as credits.
    const auto par = [&](int prvi, Money dug1, Money pot1, int ind1, Money dug2, int ind2) {
        predlog << RedPredlogaRuc{konta[size_t(prvi)], dug1, pot1, ind1}
                << RedPredlogaRuc{konta[12], dug2, Money(), ind2};
    };
    QString napomena;
    if (izlaziSkinuli) {
        // What the closing would post, each output posted already: the
        // stock at selling value off the stock account, the purchase value
        // on the expense account and the margin off the margin account.
        napomena = porukaMarzaSkinuta(objekti, kontoMarze);
    } else {
        // The pairs leave the purchase value on the expense account. With R = 600, V = 100 and m =
        // 125 in a shop, its debits are 600, -100 and -125, which leaves 375.
        if (knjiziRazduzenje)
            par(3, Money(), R, 12, R, 12);
        if (!V.isZero())
            par(5, V, Money(), 5, -V, 5);
        if (!konta[13].isEmpty() && !W.isZero())
            par(13, W, Money(), 13, -W, 12);
        if (!m.isZero())
            par(4, m, Money(), 5, -m, 5);
    }

    iznosi = novi;
    rezultat.procenat = p;
    rezultat.ostvarena = m;
    rezultat.predlog = predlog;
    rezultat.napomena = napomena;
    return true;
}

// A row becomes one line with one side filled: a debit other than zero wins, otherwise the credit
// is taken, even if it is zero.
QList<StavkaZatvaranja> ZatvaranjeRuc(const QList<RedPredlogaRuc>& predlog, const QDate& datum)
{
    QList<StavkaZatvaranja> out;
    for (const RedPredlogaRuc& r : predlog) {
        StavkaZatvaranja s;
        s.konto = r.konto;
        if (!r.duguje.isZero())
            s.duguje = r.duguje;
        else
            s.potrazuje = r.potrazuje;
        s.dokument = QStringLiteral("Zatvaranje ");
        s.opis = QString();
        s.datum = datum;
        // A value below 90 keeps these lines inside the turnovers and balances that later
        // calculations read, unlike the closing lines marked 95.
        s.promena = 1;
        out << s;
    }
    return out;
}

} // namespace vrk::ledger
