// A posted document's ledger lines say what the document held when it was
// posted.  A document changed afterwards (posted again to the goods ledger
// only, or its costing's lines edited) and not posted again to the ledger
// leaves its automatic order telling the old figure.  Two comparisons:
// - each posted goods document's value at a location (the stock card's
//   value of its lines, to the cent) against the lines of its order on that
//   location's stock account under its key (a transfer's output half is
//   posted under the key of the receipt that names it);
// - each posted costing's own lines at selling prices against its lines in
//   the goods ledger, where the location keeps its stock at those prices;
// - each posted goods invoice's lines against the goods document its
//   posting made of them, line by line (the article, quantity, price,
//   discount and rate its posting copies): an invoice changed since tells
//   neither its stock, nor its order, nor its VAT book.
#include "checks/KontrolaKnjiga.h"
#include "db/ExistenceTests.h"

#include <QtCore/QMap>

namespace vrk::checks {

namespace proknjizenidokumenti {

// A goods line's value as the stock card reads it.
const char* const kVrednost = "round_he(COALESCE(s.Ulaz, 0) * COALESCE(s.Cena, 0), 4) + COALESCE(s.IznosUlaz, 0) - "
                              "round_he(COALESCE(s.Izlaz, 0) * COALESCE(s.Cena, 0), 4) - COALESCE(s.IznosIzlaz, 0)";

// The row of a document whose books part: what the one holds and what the
// other.
RazlikaKnjiga red(qint32 protokol, int promena, const QVariant& dokument, Money prvi, Money drugi)
{
    RazlikaKnjiga r;
    r.knjiga = QStringLiteral("Proknjižena dokumenta");
    r.protokol = protokol;
    r.promena = promena;
    r.dokument = dokument.toString().trimmed();
    r.prvi = prvi;
    r.drugi = drugi;
    return r;
}

void robaPremaNalogu(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // The key its order carries: its own, or the receipt's that pairs it.
    const QString kljuc = QStringLiteral(
        "COALESCE((SELECT MIN(u.Protokol) FROM Robno u WHERE u.Protokol1 = r.Protokol AND u.Protokol <> r.Protokol "
        "AND u.Promena + 100 = r.Promena), r.Protokol)");
    struct Dokument
    {
        qint32 kljuc = 0, protokol = 0;
        int promena = 0;
        QString dokument;
        Money roba;
    };
    // (key, location) -> the documents of that key at that location.
    QMap<QPair<qint32, QString>, Dokument> dokumenti;
    k.upit(QStringLiteral("SELECT %1, s.Objekat, r.Promena, r.Dokument, round_he(SUM(%2), 2), r.Protokol FROM Robno r "
                          "JOIN RobnoStavke s ON s.Protokol = r.Protokol WHERE r.Protokol NOT IN (SELECT Protokol FROM "
                          "Popis0 WHERE Protokol <> 0) GROUP BY r.Protokol, s.Objekat, r.Promena, r.Dokument "
                          "ORDER BY r.Protokol")
               .arg(kljuc, QLatin1String(kVrednost)),
           {}, [&](const auto& q) {
               const qint32 kl = q.value(0).toInt();
               Dokument& d = dokumenti[{kl, q.value(1).toString().trimmed().toUpper()}];
               d.kljuc = kl;
               if (d.protokol == 0) {
                   d.protokol = q.value(5).toInt();
                   d.promena = q.value(2).toInt();
                   d.dokument = q.value(3).toString().trimmed();
               }
               d.roba += KontekstProvere::iznos(q.value(4));
           });
    if (dokumenti.isEmpty())
        return;
    // The stock accounts' lines of the goods documents' orders, by key and
    // account.
    QMap<QPair<qint32, QString>, Money> knjizeno;
    k.uDnevniku(QStringLiteral("SELECT l.Protokol, l.Konto, SUM(l.Duguje - l.Potrazuje) FROM (SELECT Protokol FROM "
                               "Robno) d CROSS JOIN {L} l WHERE l.Protokol = d.Protokol GROUP BY l.Protokol, l.Konto"),
                {}, [&](const auto& q) {
                    knjizeno[{q.value(0).toInt(), q.value(1).toString().trimmed()}] += KontekstProvere::iznos(q.value(2));
                });
    for (auto it = dokumenti.cbegin(); it != dokumenti.cend(); ++it) {
        const ObjekatKnjiga* o = k.objekat(it.key().second);
        if (!o || o->tip == 5 || o->kontoZaliha.isEmpty())
            continue;
        const auto l = knjizeno.constFind({it->kljuc, o->kontoZaliha});
        // A document whose order does not reach the location's stock
        // account is the stock check's to weigh.
        if (l == knjizeno.cend() || !KontekstProvere::razlikuje(*l, it->roba))
            continue;
        RazlikaKnjiga r = red(it->protokol, it->promena, it->dokument, it->roba, *l);
        r.objekat = o->sifra;
        r.konto = o->kontoZaliha;
        const QString nalog = it->kljuc == it->protokol
                                  ? QStringLiteral("u nalogu")
                                  : QStringLiteral("u nalogu dokumenta protokola %1").arg(it->kljuc);
        r.opis = QStringLiteral("Dokument %1 (vrsta %2, protokol %3), objekat %4: u robnom %5, %6 na kontu %7 %8")
                     .arg(r.dokument)
                     .arg(r.promena)
                     .arg(r.protokol)
                     .arg(r.objekat, KontekstProvere::novac(it->roba), nalog, r.konto, KontekstProvere::novac(*l));
        out.append(r);
    }
}

void kalkulacijePremaRobnom(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    for (const char* tabela : {"Kalk", "KalkMP"}) {
        const QString t = QString::fromLatin1(tabela);
        const QString zaglavlja = t + u'0';
        k.upit(QStringLiteral("SELECT h.Protokol, h.Promena, h.Dokument, h.Objekat, (SELECT round_he(SUM(COALESCE(s.Kolicina, "
                              "0) * COALESCE(s.Cena, 0)), 2) FROM %1 s WHERE s.Broj = h.Broj), (SELECT "
                              "round_he(SUM(COALESCE(g.Ulaz, 0) * COALESCE(g.Cena, 0)), 2) FROM RobnoStavke g WHERE "
                              "g.Protokol = h.Protokol AND g.Objekat = h.Objekat), (SELECT o.TipCene FROM Objekat o WHERE o.Objekat = "
                              "h.Objekat) FROM %2 h WHERE h.Knjizeno <> 0 AND "
                              "h.Protokol <> 0 AND COALESCE(h.FakturaZtr, '') <> 'PRENOS' AND EXISTS (SELECT 1 FROM "
                              "RobnoStavke g WHERE g.Protokol = h.Protokol) ORDER BY h.Protokol")
                   .arg(t, zaglavlja),
               {}, [&](const auto& q) {
                   // At purchase prices the goods ledger holds the stock
                   // price, not the costing's selling price.
                   bool broj = false;
                   if (q.value(6).toString().trimmed().toInt(&broj) != 0 && broj)
                       return;
                   const Money sada = KontekstProvere::iznos(q.value(4)), robno = KontekstProvere::iznos(q.value(5));
                   if (!KontekstProvere::razlikuje(sada, robno))
                       return;
                   RazlikaKnjiga r = red(q.value(0).toInt(), q.value(1).toInt(), q.value(2), sada, robno);
                   r.objekat = q.value(3).toString().trimmed();
                   r.opis = QStringLiteral("Kalkulacija %1 (vrsta %2, protokol %3): sada %4, proknjiženo %5")
                                .arg(r.dokument)
                                .arg(r.promena)
                                .arg(r.protokol)
                                .arg(KontekstProvere::novac(sada), KontekstProvere::novac(robno));
                   out.append(r);
               });
    }
}

void racuniPremaRobnom(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // A book whose tables lack what the posting copies (an older layout)
    // has nothing here to compare.
    const auto ima = [&k](const char* tabela, std::initializer_list<const char*> kolone) {
        const QStringList sve = db::catalogColumns(k.radna(), QLatin1String(tabela));
        for (const char* kol : kolone)
            if (!sve.contains(QLatin1String(kol), Qt::CaseInsensitive))
                return false;
        return true;
    };
    if (!ima("Racun0", {"Broj", "Promena", "Dokument", "Knjizeno", "Protokol"})
        || !ima("Racun", {"Broj", "RedBroj", "Sifra", "Kolicina", "Cena", "Rabat", "Stopa"})
        || !ima("Robno", {"Protokol", "Broj", "Promena"})
        || !ima("RobnoStavke", {"Protokol", "RedBroj", "Sifra", "Ulaz", "Izlaz", "ProdCena", "Rabat", "Stopa"}))
        return;
    // A line as the goods posting copied it: the same number, article,
    // quantity (out, or in for a type that takes goods in), price, discount
    // and rate.  A line without a price or rate gets them in the goods
    // ledger later (the purchase prices' update, the closing's rates), so
    // those are not compared.  Counted: the invoice's lines without such a
    // copy (changed or added) and the copies whose line is gone.
    const QString isti = QStringLiteral(
        "g.Protokol = h.Protokol AND g.RedBroj = s.RedBroj AND g.Sifra = s.Sifra AND COALESCE(g.Izlaz, 0) + "
        "COALESCE(g.Ulaz, 0) = COALESCE(s.Kolicina, 0) AND (COALESCE(g.ProdCena, 0) = COALESCE(s.Cena, 0) OR "
        "COALESCE(s.Cena, 0) = 0) AND COALESCE(g.Rabat, 0) = COALESCE(s.Rabat, 0) AND (COALESCE(g.Stopa, 0) = "
        "COALESCE(s.Stopa, 0) OR COALESCE(s.Stopa, 0) = 0)");
    const QString vrednost = QStringLiteral("round_he(SUM(%1 * COALESCE(%2.Cena, 0) * (1 - COALESCE(%2.Rabat, 0) / 100.0)), 2)");
    k.upit(QStringLiteral("SELECT h.Protokol, h.Promena, h.Dokument, (SELECT COUNT(*) FROM Racun s WHERE s.Broj = h.Broj "
                          "AND NOT EXISTS (SELECT 1 FROM RobnoStavke g WHERE %1)) + (SELECT COUNT(*) FROM RobnoStavke g "
                          "WHERE g.Protokol = h.Protokol AND NOT EXISTS (SELECT 1 FROM Racun s WHERE s.Broj = h.Broj AND "
                          "s.RedBroj = g.RedBroj)), (SELECT %2 FROM Racun s WHERE s.Broj = h.Broj), (SELECT %3 FROM RobnoStavke g WHERE "
                          "g.Protokol = h.Protokol) FROM Racun0 h WHERE h.Knjizeno <> 0 AND h.Protokol > 0 AND EXISTS "
                          "(SELECT 1 FROM Robno r WHERE r.Protokol = h.Protokol AND r.Broj = h.Broj AND r.Promena = "
                          "h.Promena) ORDER BY h.Protokol")
               .arg(isti, vrednost.arg(QStringLiteral("COALESCE(s.Kolicina, 0)"), QStringLiteral("s")),
                    QString(vrednost)
                        .replace(QStringLiteral("%2.Cena"), QStringLiteral("%2.ProdCena"))
                        .arg(QStringLiteral("(COALESCE(g.Izlaz, 0) + COALESCE(g.Ulaz, 0))"), QStringLiteral("g"))),
           {}, [&](const auto& q) {
               const int razlicitih = q.value(3).toInt();
               if (razlicitih == 0)
                   return;
               RazlikaKnjiga r = red(q.value(0).toInt(), q.value(1).toInt(), q.value(2),
                                     KontekstProvere::iznos(q.value(4)), KontekstProvere::iznos(q.value(5)));
               r.opis = QStringLiteral("Račun %1 (vrsta %2, protokol %3): stavki izmenjenih posle knjiženja %4, "
                                       "vrednost stavki sada %5, proknjiženo %6")
                            .arg(r.dokument)
                            .arg(r.promena)
                            .arg(r.protokol)
                            .arg(razlicitih)
                            .arg(KontekstProvere::novac(r.prvi), KontekstProvere::novac(r.drugi));
               out.append(r);
           });
}

} // namespace proknjizenidokumenti

void proveraProknjizenihDokumenata(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    proknjizenidokumenti::robaPremaNalogu(k, out);
    proknjizenidokumenti::kalkulacijePremaRobnom(k, out);
    proknjizenidokumenti::racuniPremaRobnom(k, out);
}

} // namespace vrk::checks
