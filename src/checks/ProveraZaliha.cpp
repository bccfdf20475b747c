// The stock value of each location against its stock account, where the
// location's stock reaches the ledger (its account has lines there):
// locations sharing an account are summed.  A till sale to the walk-in
// customer takes its goods out of the shop at once but reaches the ledger
// only with its day's takings: until those are posted with the shop's
// discharge its value is still on the account; what a count changed is in
// the goods ledger only.  A shop that keeps the trade book holds there what
// its stock holds, at selling prices with VAT; a till sale reaches the book
// with its day's takings, so until a takings line of that day is in the
// book its value is still the shop's there.  A document that waits for
// its posting to the ledger is not on the account yet, nor in the book.
#include "checks/KontrolaKnjiga.h"

#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

#include <tuple>

namespace vrk::checks {

namespace zalihe {

using K = KontekstProvere;

// A goods line's value as the stock card reads it: its quantity at the
// line's price, and the amount a line carries besides.
const char* const kVrednost = "round_he(COALESCE(s.Ulaz, 0) * COALESCE(s.Cena, 0), 4) + "
                              "COALESCE(s.IznosUlaz, 0) - round_he(COALESCE(s.Izlaz, 0) * "
                              "COALESCE(s.Cena, 0), 4) - COALESCE(s.IznosIzlaz, 0)";

// A location the working database does not hold posts to the chart's
// warehouse account with its suffix.
QString kontoZaliha(const K& k, const QString& o)
{
    if (const ObjekatKnjiga* obj = k.objekat(o)) return obj->kontoZaliha;
    return (k.konta().KontoMagacin + master::Objekat::sufiks(o, k.podesavanja().podrazumevaniObjekat)).trimmed();
}

} // namespace zalihe

void proveraZalihaIKnjigeTrgovine(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using zalihe::K;
    const QString vrednost = QLatin1String(zalihe::kVrednost);
    struct Zaliha
    {
        Money roba;
        QStringList objekti;
    };
    // The days whose takings are posted with the shop's discharge: their
    // order takes the sales off the shop's stock account (an option of the
    // takings' posting; without it the sales never reach it).
    // Each line table is read on its own, through its indexes: the takings'
    // orders are few, and found from the takings by their key (the takings
    // first: a cross join keeps that order on either database).
    const QString naloziPazara =
        QStringLiteral("SELECT t.Nalog FROM Pazari p CROSS JOIN tPromet t WHERE t.Protokol = p.Protokol AND "
                       "p.Protokol <> 0 UNION SELECT t.Nalog FROM Pazari p CROSS JOIN Promet t WHERE t.Protokol = "
                       "p.Protokol AND p.Protokol <> 0");
    QSet<QPair<QString, QString>> kontaNaloga; // (order, account) of the takings' orders
    k.uDnevniku(QStringLiteral("SELECT DISTINCT Nalog, Konto FROM {L} WHERE Nalog IN (%1)").arg(naloziPazara), {},
                [&](const K::Red& q) { kontaNaloga.insert({q.value(0).toString(), q.value(1).toString().trimmed()}); });
    QSet<QPair<QString, QDate>> proknjizeniPazari;
    k.uDnevniku(QStringLiteral("SELECT DISTINCT p.Objekat, p.Datum, l.Nalog FROM Pazari p CROSS JOIN {L} l "
                               "WHERE l.Protokol = p.Protokol AND p.Protokol <> 0"),
                {}, [&](const K::Red& q) {
                    const QString o = q.value(0).toString().trimmed();
                    if (kontaNaloga.contains({q.value(2).toString(), zalihe::kontoZaliha(k, o)}))
                        proknjizeniPazari.insert({o, K::dan(q.value(1))});
                });
    const bool pazarSeKnjizi = k.podesavanja().knjiziPazar;
    QMap<QString, Money> uPazaru; // location -> till sales that wait for their day's takings
    // A sale of a type kept out of the ledger is the takings' too.
    k.upit(QStringLiteral("SELECT s.Objekat, r.Datum, r.Partner, r.Promena, -SUM(%1), (SELECT COUNT(*) FROM "
                          "VrstePromena v WHERE v.Promena = r.Promena AND COALESCE(v.VrstaNaloga, 0) <> 0 AND "
                          "COALESCE(v.KFinansijsko, 0) <> 0) FROM Robno r JOIN RobnoStavke s ON "
                          "s.Protokol = r.Protokol WHERE r.Protokol IN (SELECT Protokol FROM Izlaz0) GROUP "
                          "BY s.Objekat, r.Datum, r.Partner, r.Promena")
               .arg(vrednost),
           {}, [&](const K::Red& q) {
               const QString o = q.value(0).toString().trimmed();
               const bool bezNaloga = q.value(2).toString().trimmed() == QLatin1String("0000") ||
                                      (q.value(3).toInt() == 206 && !pazarSeKnjizi) || q.value(5).toInt() == 0;
               if (bezNaloga && !proknjizeniPazari.contains({o, K::dan(q.value(1))}))
                   uPazaru[o] += K::iznos(q.value(4));
           });
    // Till sales of a day whose takings are not yet in the shop's trade book
    // (a takings line is one no goods document wrote), unless their type
    // wrote a line of its own.
    QSet<QPair<QString, QDate>> pazarUKnjizi;
    k.upit(QStringLiteral("SELECT DISTINCT t.Objekat, t.Datum FROM TrgKnjiga t WHERE COALESCE(t.Pazar, 0) <> 0 AND "
                          "NOT EXISTS (SELECT 1 FROM Robno r WHERE r.Protokol = t.Protokol)"),
           {}, [&](const K::Red& q) { pazarUKnjizi.insert({q.value(0).toString().trimmed(), K::dan(q.value(1))}); });
    QMap<QString, Money> cekaKnjigu; // location -> till sales the trade book takes with their takings
    k.upit(QStringLiteral("SELECT s.Objekat, r.Datum, -SUM(%1) FROM Robno r JOIN RobnoStavke s ON s.Protokol = "
                          "r.Protokol WHERE r.Protokol IN (SELECT Protokol FROM Izlaz0) AND NOT EXISTS (SELECT 1 FROM "
                          "TrgKnjiga t WHERE t.Protokol = r.Protokol) GROUP BY s.Objekat, r.Datum")
               .arg(vrednost),
           {}, [&](const K::Red& q) {
               const QString o = q.value(0).toString().trimmed();
               if (!pazarUKnjizi.contains({o, K::dan(q.value(1))})) cekaKnjigu[o] += K::iznos(q.value(2));
           });
    // Each location's stock, whole, and as its documents reached the ledger:
    // a posting carries a document's value to the cent.
    QMap<QString, Money> roba, knjizeno;
    k.upit(QStringLiteral("SELECT s.Objekat, SUM(%1) FROM RobnoStavke s WHERE s.Objekat IS NOT NULL "
                          "GROUP BY s.Objekat ORDER BY s.Objekat")
               .arg(vrednost),
           {}, [&](const K::Red& q) { roba[q.value(0).toString().trimmed()] += K::iznos(q.value(1)); });
    k.upit(QStringLiteral("SELECT x.Objekat, SUM(x.v) FROM (SELECT s.Objekat, round_he(SUM(%1), 2) AS v FROM "
                          "RobnoStavke s WHERE s.Objekat IS NOT NULL AND s.Protokol NOT IN (SELECT Protokol FROM "
                          "Popis0 WHERE Protokol <> 0) GROUP BY s.Objekat, s.Protokol) x GROUP BY x.Objekat")
               .arg(vrednost),
           {}, [&](const K::Red& q) { knjizeno[q.value(0).toString().trimmed()] += K::iznos(q.value(1)); });
    // A document of the goods documents window closed into the goods ledger
    // and waiting for "Knjiži" is not on the stock account yet, nor in a
    // shop's trade book while the book holds no row of it; nor is the pair
    // it names (a transfer's other half), whose lines its order carries.
    QMap<QString, Money> cekaTrgKnjigu; // location -> waiting documents the trade book does not hold
    QStringList cekaju;
    QVariantList cekajuKljucevi;
    for (const DokumentBezNaloga& d : k.dokumentiBezNaloga())
        if (d.cekaKnjizenje) {
            cekaju << QStringLiteral("?");
            cekajuKljucevi << d.protokol;
        }
    if (!cekaju.isEmpty())
        k.upit(QStringLiteral("SELECT s.Objekat, round_he(SUM(%1), 2), (SELECT COUNT(*) FROM TrgKnjiga t WHERE "
                              "t.Protokol = s.Protokol) FROM RobnoStavke s WHERE s.Objekat IS NOT NULL "
                              "AND (s.Protokol IN (%2) OR s.Protokol IN (SELECT r.Protokol1 FROM Robno r WHERE "
                              "r.Protokol IN (%2) AND r.Protokol1 <> 0 AND r.Protokol1 <> r.Protokol)) "
                              "GROUP BY s.Objekat, s.Protokol")
                   .arg(vrednost, cekaju.join(u',')),
               cekajuKljucevi + cekajuKljucevi, [&](const K::Red& q) {
                   const QString o = q.value(0).toString().trimmed();
                   knjizeno[o] -= K::iznos(q.value(1));
                   if (q.value(2).toInt() == 0) cekaTrgKnjigu[o] += K::iznos(q.value(1));
               });
    // A delivery note of the invoices' window whose type keeps it out of the
    // ledger has taken its goods off the stock and waits for its invoice:
    // the invoice made from it gives the note's goods back and posts them
    // with its order, so until then they are not asked of the stock account.
    // It is told as waiting, as a document waiting for its order is.
    {
        QSqlQuery proba;
        const bool racuni = k.radna().select(proba, QStringLiteral("SELECT Protokol, Promena FROM Racun0 WHERE 1 = 0"));
        proba = QSqlQuery();
        k.radna().clearErrors();
        QSet<qint32> recene;
        if (racuni)
            k.upit(QStringLiteral("SELECT s.Objekat, round_he(SUM(%1), 2), s.Protokol, r.Dokument, r.Promena FROM "
                                  "RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol WHERE s.Objekat IS NOT NULL "
                                  "AND s.Protokol IN (SELECT r0.Protokol FROM Racun0 r0 JOIN VrstePromena v ON "
                                  "v.Promena = r0.Promena WHERE r0.Promena = 222 AND r0.Protokol > 0 AND "
                                  "(COALESCE(v.VrstaNaloga, 0) = 0 OR COALESCE(v.KFinansijsko, 0) = 0)) "
                                  "GROUP BY s.Objekat, s.Protokol, r.Dokument, r.Promena ORDER BY s.Protokol")
                       .arg(vrednost),
                   {}, [&](const K::Red& q) {
                       const QString o = q.value(0).toString().trimmed();
                       knjizeno[o] -= K::iznos(q.value(1));
                       if (recene.contains(q.value(2).toInt())) return;
                       recene.insert(q.value(2).toInt());
                       RazlikaKnjiga r;
                       r.knjiga = QStringLiteral("Čeka knjiženje");
                       r.cekaKnjizenje = true;
                       r.protokol = q.value(2).toInt();
                       r.promena = q.value(4).toInt();
                       r.dokument = q.value(3).toString().trimmed();
                       r.objekat = o;
                       r.opis = QStringLiteral("Dokument %1 (vrsta %2, protokol %3) čeka fakturu")
                                    .arg(r.dokument)
                                    .arg(r.promena)
                                    .arg(r.protokol);
                       out.append(r);
                   });
    }
    // The trade book of every shop that keeps it, in one read: each
    // location's figure under its code as stored.
    bool trgovinskaKnjiga = false;
    for (auto it = roba.cbegin(); it != roba.cend() && !trgovinskaKnjiga; ++it) {
        const ObjekatKnjiga* obj = k.objekat(it.key());
        trgovinskaKnjiga = obj && obj->tip == 3 && obj->knjigaTK;
    }
    QMap<QString, Money> knjigaTrgovine;
    if (trgovinskaKnjiga)
        k.upit(QStringLiteral("SELECT Objekat, SUM(Zaduzenje - Pazar) FROM TrgKnjiga GROUP BY Objekat"), {},
               [&](const K::Red& q) { knjigaTrgovine[q.value(0).toString()] += K::iznos(q.value(1)); });
    QMap<QString, Zaliha> poKontu;
    for (auto it = roba.cbegin(); it != roba.cend(); ++it) {
        const QString& o = it.key();
        const QString konto = zalihe::kontoZaliha(k, o);
        if (!konto.isEmpty()) {
            poKontu[konto].roba += knjizeno.value(o) + uPazaru.value(o);
            poKontu[konto].objekti << o;
        }
        const ObjekatKnjiga* obj = k.objekat(o);
        if (obj && obj->tip == 3 && obj->knjigaTK) {
            const Money knjiga = knjigaTrgovine.value(o);
            const Money zaliha = it.value() + cekaKnjigu.value(o) - cekaTrgKnjigu.value(o);
            if (K::razlikuje(knjiga, zaliha)) {
                RazlikaKnjiga r;
                r.knjiga = QStringLiteral("Knjiga trgovine");
                r.objekat = o;
                r.prvi = knjiga;
                r.drugi = zaliha;
                r.opis = QStringLiteral("Knjiga trgovine %1: knjiga %2, zaliha %3")
                             .arg(o, K::novac(knjiga), K::novac(zaliha));
                out.append(r);
            }
        }
    }
    // The ledger's balance of each stock account, where it has lines: only
    // those accounts are read, each as the account's card finds it.
    QMap<QString, Money> salda;
    if (!poKontu.isEmpty()) {
        QStringList mesta;
        QVariantList konta;
        for (auto it = poKontu.cbegin(); it != poKontu.cend(); ++it) {
            mesta << QStringLiteral("?");
            konta << it.key();
        }
        k.uDnevniku(QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM {L} WHERE Konto IN (%1) GROUP BY Konto")
                        .arg(mesta.join(u',')),
                    konta, [&](const K::Red& q) { salda[q.value(0).toString().trimmed()] += K::iznos(q.value(1)); });
    }
    for (auto it = poKontu.cbegin(); it != poKontu.cend(); ++it) {
        const auto saldo = salda.constFind(it.key());
        if (saldo == salda.cend()) continue;
        if (!K::razlikuje(*saldo, it->roba)) continue;
        RazlikaKnjiga r;
        r.knjiga = QStringLiteral("Zalihe");
        r.objekat = it->objekti.join(u'+');
        r.konto = it.key();
        r.prvi = it->roba;
        r.drugi = *saldo;
        r.opis = QStringLiteral("Zaliha %1 (konto %2): roba %3, konto %4")
                     .arg(r.objekat, r.konto, K::novac(it->roba), K::novac(*saldo));
        out.append(r);
    }
}

} // namespace vrk::checks
