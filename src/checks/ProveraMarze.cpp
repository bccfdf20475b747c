// A location that keeps its stock at selling prices holds the margin of
// the goods in its stock on its margin account: each input credits it with
// its selling value less its purchase value (the supplier's rebate taken
// off the purchase), a levelling with the change of selling value, and
// each output takes the margin of the goods it takes out off it again
// (MarzaIzlaza.cpp).  So the account is compared with the margin of the
// stock: its lines written by the goods documents and by orders of no
// document (typed, or a margin closing).
// A costing of goods bought is left out: its margin line takes up whatever
// its supplier's invoice and VAT differ from its lines by, as its posting
// is meant to, so its margin is the invoice's and not the lines'.  A
// write-off costing has no invoice: its posting takes the margin of the
// goods it writes off at their selling and purchase values, from its lines,
// and it is weighed as every other document.  A costing that moves goods between two locations (its goods
// document and its pair name each other) has no invoice: its margin lines
// come from its lines, and it is weighed as every other transfer.  A
// shop's prices hold their VAT, which the shop's own VAT accounts carry
// and the takings take off day by day: the shops and the retail documents
// (kinds below 120) are left to the stock and trade-book checks, but for
// the retail transfers, which take goods out of or into a warehouse too.
// Locations sharing an account are summed.
#include "checks/KontrolaKnjiga.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

namespace vrk::checks {

QMap<QString, Money> marzaIzlaza(const KontekstProvere& k);

void proveraMarze(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // The locations at selling prices, by their margin account.  Older
    // databases keep the price type as text: those count as selling prices.
    struct Konto
    {
        QStringList objekti;
        Money roba, knjizeno;
    };
    QMap<QString, Konto> konta;
    QMap<QString, QString> kontoObjekta;
    k.upit(QStringLiteral("SELECT Objekat, TipCene FROM Objekat ORDER BY Objekat"), {}, [&](const auto& q) {
        const ObjekatKnjiga* o = k.objekat(q.value(0).toString());
        if (!o || o->tip == 3 || o->tip == 5 || o->kontoRuc.isEmpty())
            return;
        bool broj = false;
        const int tipCene = q.value(1).toString().trimmed().toInt(&broj);
        if (broj && tipCene != 0)
            return;
        konta[o->kontoRuc].objekti << o->sifra;
        kontoObjekta.insert(o->sifra.toUpper(), o->kontoRuc);
    });
    if (konta.isEmpty())
        return;
    // Each input's margin as its posting takes it: the selling value (a
    // value-only line's amount where it has one), the purchase value and
    // the rebate each rounded per document (a costing's receipt record
    // too: its shortages and surpluses move the margin as they move the
    // stock); a count stays in the goods ledger.  A transfer's pair that is a negative input at its
    // sender (a delivery note's, a shop's return) is counted here as the
    // input it is; one left out with its costing goes with it.
    const QString prenosi = QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol1 <> 0 AND Protokol1 <> Protokol "
                                           "UNION SELECT Protokol1 FROM Robno WHERE Protokol1 <> 0 AND Protokol1 <> "
                                           "Protokol");
    const QString kalkulacije = QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Protokol <> 0 AND COALESCE(Promena, 0) <> 128 AND "
                                               "Protokol NOT IN (%1) UNION SELECT Protokol FROM KalkMP0 WHERE Protokol <> "
                                               "0 AND COALESCE(Promena, 0) <> 108 AND Protokol NOT IN (%1)")
                                    .arg(prenosi);
    const QString marze = QStringLiteral(
        "SELECT s.Objekat, CASE WHEN round_he(SUM(COALESCE(s.IznosUlaz, 0)), 2) <> 0 THEN "
        "round_he(SUM(COALESCE(s.IznosUlaz, 0)), 2) ELSE round_he(SUM(COALESCE(s.Ulaz, 0) * COALESCE(s.Cena, 0)), 2) "
        "END - round_he(SUM(COALESCE(s.Ulaz, 0) * COALESCE(s.NabCena, 0)), 2) + round_he(SUM(COALESCE(s.Ulaz, 0) * "
        "COALESCE(s.NabCena, 0) * COALESCE(s.Rabat, 0) / 100), 2), s.Protokol FROM RobnoStavke s JOIN Robno r ON r.Protokol = "
        "s.Protokol JOIN VrstePromena v ON v.Promena = r.Promena WHERE v.UI = 'U' AND COALESCE(v.KFinansijsko, 0) <> 0 "
        "AND (r.Promena >= 120 OR r.Protokol IN (%2)) AND r.Protokol NOT IN (SELECT Protokol "
        "FROM Popis0 WHERE Protokol <> 0) AND r.Protokol NOT IN (%1) AND r.Protokol NOT IN (SELECT Protokol1 FROM "
        "Robno WHERE Protokol1 <> 0 AND Protokol1 <> Protokol AND Protokol IN (%1)) GROUP BY s.Protokol, s.Objekat")
                              .arg(kalkulacije, prenosi);
    // A document waiting for its order is not on the account yet.
    QSet<qint32> bezNaloga;
    for (const DokumentBezNaloga& d : k.dokumentiBezNaloga())
        bezNaloga.insert(d.protokol);
    k.upit(marze, {}, [&](const auto& q) {
        if (bezNaloga.contains(q.value(2).toInt()))
            return;
        const auto it = kontoObjekta.constFind(q.value(0).toString().trimmed().toUpper());
        if (it != kontoObjekta.cend())
            konta[*it].roba += KontekstProvere::iznos(q.value(1));
    });
    // Goods given to another location of the firm take their margin with
    // them: whatever the receipt's type, its posting debits the sending
    // location's margin account by what its paired output (the one its
    // Protokol1 names) takes off there above the purchase value, under the
    // receipt's key.  The pair is counted here and not as an output
    // (MarzaIzlaza.cpp); a pair that is a negative input at the sender is
    // an input above.  A costing's pair is left out with it.
    const QString parovi = QStringLiteral(
        "SELECT s.Objekat, round_he(SUM(COALESCE(s.Izlaz, 0) * COALESCE(s.Cena, 0)), 2) - "
        "round_he(SUM(COALESCE(s.Izlaz, 0) * COALESCE(s.NabCena, 0)), 2), u.Protokol FROM RobnoStavke s JOIN Robno u ON "
        "u.Protokol1 = s.Protokol AND u.Protokol1 <> u.Protokol WHERE u.Protokol NOT IN (%1) "
        "GROUP BY s.Protokol, s.Objekat, u.Protokol")
                               .arg(kalkulacije);
    k.upit(parovi, {}, [&](const auto& q) {
        if (bezNaloga.contains(q.value(2).toInt()))
            return;
        const auto it = kontoObjekta.constFind(q.value(0).toString().trimmed().toUpper());
        if (it != kontoObjekta.cend())
            konta[*it].roba -= KontekstProvere::iznos(q.value(1));
    });
    const QMap<QString, Money> izlazi = marzaIzlaza(k);
    for (auto it = izlazi.cbegin(); it != izlazi.cend(); ++it) {
        const auto konto = kontoObjekta.constFind(it.key());
        if (konto != kontoObjekta.cend())
            konta[*konto].roba -= it.value();
    }
    // The margin account's lines that the goods documents wrote, and those
    // of orders typed or made by a closing (no document's key): outputs take
    // their margin off document by document, so a margin taken off by hand
    // takes it a second time.  The year's opening order (kind 0) carries
    // the balance the goods ledger opens with as well, and is left out as
    // the goods documents of earlier years are.  A costing's pair posted in
    // an order of its own is its costing's, as the pair's margin is.  A
    // goods document posted with its supplier's invoice closes the order
    // with a rounding line ("zaokr.") on the margin account for what the
    // invoice differs from its lines by, as a costing of goods bought does:
    // that line is the invoice's, not the goods' margin.
    for (auto it = konta.begin(); it != konta.end(); ++it) {
        bool ima = false;
        k.uDnevniku(QStringLiteral("SELECT COUNT(*), SUM(l.Potrazuje - l.Duguje) FROM {L} l WHERE l.Konto = ? AND "
                                   "((l.Protokol IN (SELECT Protokol FROM Robno WHERE Promena >= 120 OR Protokol IN "
                                   "(%2)) AND l.Protokol NOT IN (%1) AND l.Protokol NOT IN (SELECT Protokol1 FROM Robno "
                                   "WHERE Protokol1 <> 0 AND Protokol IN (%1)) AND COALESCE(l.Opis, '') NOT LIKE "
                                   "'zaokr.%') OR (COALESCE(l.Protokol, 0) = 0 AND "
                                   "l.Nalog NOT IN (SELECT Nalog FROM PrometBr WHERE Vrsta = 0)))")
                        .arg(kalkulacije, prenosi),
                    {it.key()}, [&](const auto& q) {
                        ima = ima || q.value(0).toInt() > 0;
                        it->knjizeno += KontekstProvere::iznos(q.value(1));
                    });
        if (!ima || !KontekstProvere::razlikuje(it->roba, it->knjizeno))
            continue;
        RazlikaKnjiga r;
        r.knjiga = QStringLiteral("Razlika u ceni");
        r.objekat = it->objekti.join(u'+');
        r.konto = it.key();
        r.prvi = it->roba;
        r.drugi = it->knjizeno;
        r.opis = QStringLiteral("Razlika u ceni objekta %1 (konto %2): roba %3, konto %4")
                     .arg(r.objekat, r.konto, KontekstProvere::novac(it->roba), KontekstProvere::novac(it->knjizeno));
        out.append(r);
    }
}

} // namespace vrk::checks
