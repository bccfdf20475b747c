// The VAT of each book by rate and month against the VAT accounts' lines of
// the posted documents: the chart's accounts of each rate and the tariffs'
// (each with the location suffixes the posting adds).  Rates whose accounts
// coincide are compared together.  Bases are not: the input book derives
// its bases from the VAT, the output book's lower rates hold theirs with
// VAT.
#include "checks/KontrolaKnjiga.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

namespace vrk::checks {

namespace knjige_pdv {

using K = KontekstProvere;

// Rate 0 general, 1 reduced, 2 the 15 % rate, as the posting splits them.
int stopa(double procenat)
{
    if (procenat < 0.005) return -1;
    if (procenat < 10) return 1;
    if (qAbs(procenat - 15) < 0.005) return 2;
    return 0;
}

QString mesec(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM")) : QStringLiteral("?");
}

void knjiga(const K& k, QVector<RazlikaKnjiga>& out, bool ulazna, const QList<QStringList>& kontaStopa,
            const QString& kolonaTarife, const QString& bezKontaTarife, const QString& upitKnjige,
            const QString& kontoSvihStopa = QString())
{
    QList<QSet<QString>> osnove(3);
    for (int i = 0; i < 3; ++i)
        for (const QString& konto : kontaStopa[i])
            if (!konto.trimmed().isEmpty()) osnove[i].insert(konto.trimmed());
    k.upit(QStringLiteral("SELECT Republicki, %1 FROM Tarife").arg(kolonaTarife), {}, [&](const K::Red& q) {
        const int i = stopa(q.value(0).toDouble());
        QString konto = q.value(1).toString().trimmed();
        if (konto.isEmpty()) konto = bezKontaTarife;
        if (i >= 0 && !konto.isEmpty() && konto != QLatin1String("0")) osnove[i].insert(konto);
    });
    const QStringList suf = k.sufiksi();
    QMap<QString, int> stopeKonta; // account -> bits of the rates it serves
    for (int i = 0; i < 3; ++i)
        for (const QString& o : osnove[i])
            for (const QString& s : suf)
                stopeKonta[o + s] |= 1 << i;
    // An account that takes a share of every rate's VAT, as it is posted
    // (no location suffix): all rates are then compared together.
    if (!kontoSvihStopa.isEmpty())
        stopeKonta[kontoSvihStopa] |= 7;
    // Rates sharing an account form one group.
    int grupa[3] = {1, 2, 4};
    for (bool promena = true; promena;) {
        promena = false;
        for (int bitovi : stopeKonta)
            for (int i = 0; i < 3; ++i)
                if ((grupa[i] & bitovi) && (grupa[i] | bitovi) != grupa[i]) {
                    grupa[i] |= bitovi;
                    promena = true;
                }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (grupa[i] & grupa[j] && grupa[i] != grupa[j]) {
                    grupa[i] = grupa[j] = grupa[i] | grupa[j];
                    promena = true;
                }
    }
    QMap<QPair<int, QString>, QPair<Money, Money>> zbirovi; // (group, month) -> (book, ledger)
    // A write-off posts its whole VAT to the general rate's account while
    // its book row keeps the rates apart.
    k.upit(upitKnjige + QStringLiteral(" b WHERE b.Protokol IS NULL OR b.Protokol NOT IN (SELECT Protokol FROM "
                                       "Robno WHERE Promena > 500)"),
           {}, [&](const K::Red& q) {
               const QString m = mesec(K::dan(q.value(0)));
               for (int i = 0; i < 3; ++i)
                   zbirovi[{grupa[i], m}].first += K::iznos(q.value(1 + i));
           });
    k.upit(upitKnjige + QStringLiteral(" b WHERE b.Protokol IN (SELECT Protokol FROM Robno WHERE Promena > 500)"),
           {}, [&](const K::Red& q) {
               const QString m = mesec(K::dan(q.value(0)));
               for (int i = 0; i < 3; ++i)
                   zbirovi[{grupa[0], m}].first += K::iznos(q.value(1 + i));
           });
    // The VAT accounts' lines of the documents: an order typed by hand or the
    // VAT return's settlement moves those accounts with no row in either book.
    // The day's takings post each day's lines under that day's key and the
    // store's book row under the key of the period's last day.  Read from
    // the documents to their lines (the documents first, each line table
    // through its key's index), not the whole ledger.
    k.uDnevniku(QStringLiteral("SELECT l.Konto, l.Datum, SUM(l.Duguje), SUM(l.Potrazuje) FROM (SELECT Protokol FROM "
                               "ira UNION SELECT Protokol FROM ura UNION SELECT Protokol FROM Robno UNION SELECT "
                               "Protokol FROM Pazari WHERE Protokol <> 0) d CROSS JOIN {L} l WHERE l.Protokol = "
                               "d.Protokol GROUP BY l.Konto, l.Datum"),
           {}, [&](const K::Red& q) {
               const auto it = stopeKonta.constFind(q.value(0).toString().trimmed());
               if (it == stopeKonta.cend()) return;
               int g = 0;
               for (int i = 0; i < 3; ++i)
                   if (it.value() & (1 << i)) g = grupa[i];
               const Money saldo = K::iznos(q.value(2)) - K::iznos(q.value(3));
               zbirovi[{g, mesec(K::dan(q.value(1)))}].second += ulazna ? saldo : -saldo;
           });
    static const char* const imena[] = {"opšta", "niža", "15 %"};
    for (auto it = zbirovi.cbegin(); it != zbirovi.cend(); ++it) {
        if (!K::razlikuje(it->first, it->second)) continue;
        QStringList stope;
        for (int i = 0; i < 3; ++i)
            if (it.key().first & (1 << i)) stope << QString::fromUtf8(imena[i]);
        RazlikaKnjiga r;
        r.knjiga = ulazna ? QStringLiteral("PDV ulazni") : QStringLiteral("PDV izlazni");
        r.stopa = stope.join(QStringLiteral(" + "));
        r.mesec = it.key().second;
        r.prvi = it->first;
        r.drugi = it->second;
        r.opis = QStringLiteral("%1, %2 stopa, %3: knjiga %4, konta PDV-a %5")
                     .arg(ulazna ? QStringLiteral("Knjiga ulaznih računa") : QStringLiteral("Knjiga izlaznih računa"),
                          r.stopa, r.mesec, K::novac(it->first), K::novac(it->second));
        out.append(r);
    }
}

// The accounts the VAT-book posting's dialog remembers (its defaults where it
// remembers none), by rate: the book's rows posted there carry their VAT on
// them whatever the chart says.
QStringList kontaDijaloga(const KontekstProvere& k, std::initializer_list<std::pair<const char*, const char*>> kljucevi)
{
    const PodesavanjaKnjiga& p = k.podesavanja();
    const QString sekcija = p.noviKontniPlan ? QStringLiteral("KontaNova") : QStringLiteral("Konta");
    QStringList out;
    for (const auto& [kljuc, podrazumevano] : kljucevi) {
        QString konto = p.podesavanje ? p.podesavanje(sekcija, QLatin1String(kljuc)).trimmed() : QString();
        if (konto.isEmpty() && podrazumevano) konto = QLatin1String(podrazumevano);
        if (!konto.isEmpty()) out << konto;
    }
    return out;
}

} // namespace knjige_pdv

void proveraKnjigaPdv(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    using knjige_pdv::kontaDijaloga;
    const app::Konta& c = k.konta();
    // An output tariff without an account of its own posts its VAT to the
    // general account with "0" after it.  The day's takings post their
    // reduced-rate VAT under the general account with "7" after it, their
    // 15 % VAT on the 15 % account or, in a chart without one, under the
    // general account with "15".  The client variant that books retail
    // outputs at selling prices posts the takings' general-rate VAT to its
    // fixed account 5430.
    knjige_pdv::knjiga(
        k, out, false,
        {QStringList{c.KontoPorez, c.KontoPorez + u'0',
                     k.podesavanja().knjiziPazar ? QStringLiteral("5430") : QString()}
             + kontaDijaloga(k, {{"PDV48", nullptr}}),
         QStringList{c.KontoPorezNS, c.KontoPorez + u'7'} + kontaDijaloga(k, {{"Porez7", nullptr}}),
         QStringList{c.KontoPorezSs,
                     c.KontoPorezSs.trimmed().isEmpty() ? c.KontoPorez.trimmed() + QStringLiteral("15") : QString()}
             + kontaDijaloga(k, {{"Porez15", nullptr}})},
        QStringLiteral("KontoR_VP"), c.KontoPorez.trimmed() + u'0',
        QStringLiteral("SELECT Datum, PorObvez + PorPotr, PorObvezNs + PorPotrNS, PorObvezSs + PorPotrSs FROM ira"),
        // With the coastal-zone fee the output VAT the book holds is the
        // VAT accounts' share and the fee account's.
        k.podesavanja().morskoDobro ? k.podesavanja().kontoNaknadeMorskogDobra : QString());
    // Import VAT goes to the dialog's import accounts, the 15 % rate's to the
    // lower rate's one.
    knjige_pdv::knjiga(k, out, true,
                       {QStringList{c.KontoPorezPrenet} + kontaDijaloga(k, {{"PDV28", nullptr}, {"PDVUvozVs", "27400"}}),
                        QStringList{c.KontoPorezPrenetNs} + kontaDijaloga(k, {{"PDV287", nullptr}, {"PDVUvozNs", "27410"}}),
                        QStringList{c.KontoPorezPrenetSs}
                            + kontaDijaloga(k, {{"PDV2815", nullptr}, {"PDVUvozNs", "27410"}})},
                       QStringLiteral("KontoR_Prenet"), QString(),
                       QStringLiteral("SELECT Datum, PdvOS, PdvNS, PdvSS FROM ura"));
}

} // namespace vrk::checks
