// A document whose posting balances its own lines does so in its automatic
// order: a costing (its last line takes up the cents), a price levelling
// (the same), and the other location's side of a transfer posted apart
// (its two lines carry one amount).  Every other document balances only
// within its order, with the rest of that order.  A transfer into a
// location from a shop, while transfers are not posted apart, balances
// only within its order too: its transit lines are taken out of both
// sides.  Each document is taken in the order of its own kind, so that a
// later order that names its key (the VAT books') is not counted with it.
#include "checks/KontrolaKnjiga.h"

#include <map>
#include <tuple>

namespace vrk::checks {

namespace ravnotezadokumenata {

// The keys of the documents whose posting balances them alone, with their
// kind; the transfer from a shop drops out while it is not posted apart.
QString dokumenti(bool prenosiOdvojeno)
{
    // A transfer costing names its sending location as its other location;
    // its counterpart (marked "PRENOS") is the sending location's own.
    const QString izProdavnice =
        QStringLiteral("k.Promena = 110 AND EXISTS (SELECT 1 FROM Objekat o WHERE o.Tip = 3 AND o.Objekat = "
                       "CASE WHEN COALESCE(k.FakturaZtr, '') = 'PRENOS' THEN k.Objekat ELSE k.U_Objekat END)");
    const QString uslov = prenosiOdvojeno ? QStringLiteral("1 = 1") : QStringLiteral("NOT (%1)").arg(izProdavnice);
    return QStringLiteral(
               "SELECT k.Protokol, k.Promena, k.Dokument FROM Kalk0 k WHERE k.Protokol <> 0 AND %1 "
               "UNION SELECT k.Protokol, k.Promena, k.Dokument FROM KalkMP0 k WHERE k.Protokol <> 0 AND %1 "
               "UNION SELECT n.Protokol, n.Promena, n.Dokument FROM Nivel0 n WHERE n.Protokol <> 0 "
               "UNION SELECT n.Protokol, n.Promena, n.Dokument FROM NivelMp0 n WHERE n.Protokol <> 0%2")
        .arg(uslov,
             // The other location's side of a transfer posted apart is
             // posted under the paired document's key.
             prenosiOdvojeno
                 ? QStringLiteral(" UNION SELECT r.Protokol1, k.Promena, k.Dokument FROM Robno r JOIN Kalk0 k ON "
                                  "k.Protokol = r.Protokol WHERE k.Promena IN (107, 111, 127) AND r.Protokol1 <> 0 "
                                  "AND r.Protokol1 <> r.Protokol "
                                  "UNION SELECT r.Protokol1, k.Promena, k.Dokument FROM Robno r JOIN KalkMP0 k ON "
                                  "k.Protokol = r.Protokol WHERE k.Promena IN (107, 111, 127) AND r.Protokol1 <> 0 "
                                  "AND r.Protokol1 <> r.Protokol")
                 : QString());
}

} // namespace ravnotezadokumenata

void proveraRavnotezeDokumenata(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // From the documents to their lines, one line table at a time: an order
    // of the document's kind is one whose header, waiting or booked, says so.
    const QString sql =
        QStringLiteral("SELECT l.Nalog, d.Protokol, d.Promena, MIN(d.Dokument), SUM(l.Duguje), SUM(l.Potrazuje) "
                       "FROM (%1) d CROSS JOIN {L} l JOIN VrstePromena v ON v.Promena = d.Promena WHERE l.Protokol = "
                       "d.Protokol AND (EXISTS (SELECT 1 FROM tPrometBr h WHERE h.Nalog = l.Nalog AND h.Vrsta = "
                       "v.VrstaNaloga) OR EXISTS (SELECT 1 FROM PrometBr h WHERE h.Nalog = l.Nalog AND h.Vrsta = "
                       "v.VrstaNaloga)) GROUP BY l.Nalog, d.Protokol, d.Promena")
            .arg(ravnotezadokumenata::dokumenti(k.podesavanja().knjiziPrenoseOdvojeno));
    struct Zbir
    {
        QString dokument;
        Money duguje, potrazuje;
    };
    std::map<std::tuple<QString, qint32, int>, Zbir> zbirovi; // (order, key, kind)
    k.uDnevniku(sql, {}, [&](const auto& q) {
        Zbir& z = zbirovi[{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()}];
        const QString dokument = q.value(3).toString();
        if (z.dokument.isNull() || dokument < z.dokument) z.dokument = dokument;
        z.duguje += KontekstProvere::iznos(q.value(4));
        z.potrazuje += KontekstProvere::iznos(q.value(5));
    });
    for (const auto& [kljuc, z] : zbirovi) {
        if (!KontekstProvere::razlikuje(z.duguje, z.potrazuje))
            continue;
        RazlikaKnjiga r;
        r.knjiga = QStringLiteral("Automatski nalozi");
        r.nalog = std::get<0>(kljuc).trimmed();
        r.protokol = std::get<1>(kljuc);
        r.promena = std::get<2>(kljuc);
        r.dokument = z.dokument.trimmed();
        r.prvi = z.duguje;
        r.drugi = z.potrazuje;
        r.opis = QStringLiteral("Nalog %1, dokument %2 (vrsta %3, protokol %4): duguje %5, potražuje %6")
                     .arg(r.nalog, r.dokument)
                     .arg(r.promena)
                     .arg(r.protokol)
                     .arg(KontekstProvere::novac(z.duguje), KontekstProvere::novac(z.potrazuje));
        out.append(r);
    }
}

} // namespace vrk::checks
