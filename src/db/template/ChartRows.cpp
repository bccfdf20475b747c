// The standard chart of accounts of a new firm-year, in the old and in the
// new chart: every account that the default posting settings, the standard
// tariffs and document types and the automatic posting write to, so that a
// new firm posts from its first document without typing a chart first.
// Customer and supplier accounts carry partner analytics.
#include "db/template/WorkingTemplate.h"
#include "db/template/BalanceTables.h"

#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::db::templates {

namespace {

using K = StandardniKonto::Plan;

// clang-format off
const StandardniKonto kKonta[] = {
    // New chart.
    {"07900", "Vanbilansna evidencija - osnovice PDV ulaz", K::Oba, false, false, false},
    {"08930", "Vanbilansna evidencija - osnovice PDV izlaz", K::Oba, false, false, false},
    {"1320", "Roba u magacinu", K::Novi, false, false, false},
    {"1324", "Ukalkulisani PDV u veleprodaji", K::Novi, false, false, false},
    {"13240", "Ukalkulisani PDV u veleprodaji - prenos", K::Novi, false, false, false},
    {"1329", "Razlika u ceni robe u magacinu", K::Novi, false, false, false},
    {"1340", "Roba u prometu na malo", K::Novi, false, false, false},
    {"1344", "Ukalkulisani PDV u maloprodaji", K::Novi, false, false, false},
    {"13440", "Ukalkulisani PDV opšta stopa", K::Oba, false, false, false},
    {"13441", "Ukalkulisani PDV niža stopa", K::Oba, false, false, false},
    {"13445", "Ukalkulisani PDV stopa 15%", K::Oba, false, false, false},
    {"1349", "Razlika u ceni robe u maloprodaji", K::Novi, false, false, false},
    {"2001", "Promo materijal", K::Oba, false, false, false},
    {"2020", "Kupci u zemlji", K::Novi, true, true, false},
    {"2021", "Kupci za usluge", K::Novi, true, true, false},
    {"24191", "Pazari - gotovina", K::Novi, false, false, false},
    {"24192", "Pazari - kartice", K::Oba, false, false, false},
    {"24193", "Pazari - kredit", K::Oba, false, false, false},
    {"24194", "Pazari - čekovi", K::Oba, false, false, false},
    {"2430", "Blagajna", K::Novi, false, false, false},
    {"2432", "Blagajna pazara", K::Novi, false, false, false},
    {"2700", "PDV u primljenim fakturama opšta stopa", K::Oba, false, false, false},
    {"27000", "PDV u primljenim fakturama - prenos", K::Novi, false, false, false},
    {"2710", "PDV u primljenim fakturama niža stopa", K::Oba, false, false, false},
    {"2715", "PDV u primljenim fakturama stopa 15%", K::Oba, false, false, false},
    {"4330", "Dobavljači u zemlji", K::Novi, true, false, true},
    {"4700", "Obaveze za PDV opšta stopa", K::Oba, false, false, false},
    {"47000", "Obaveze za PDV opšta stopa - razno", K::Novi, false, false, false},
    {"4710", "Obaveze za PDV niža stopa", K::Oba, false, false, false},
    {"4715", "Obaveze za PDV stopa 15%", K::Oba, false, false, false},
    {"4760", "Obaveze za PDV u maloprodaji", K::Oba, false, false, false},
    {"4761", "Obaveze za PDV u maloprodaji niža stopa", K::Oba, false, false, false},
    {"4800", "Obaveze za akcize", K::Novi, false, false, false},
    {"4942", "Zavisni troškovi nabavke", K::Novi, false, false, false},
    {"5012", "Nabavna vrednost prodate robe", K::Novi, false, false, false},
    {"6020", "Prihodi od prodaje robe", K::Novi, false, false, false},
    {"60200", "Prihodi od prodaje robe oslobođene PDV", K::Novi, false, false, false},
    {"602015", "Prihodi od prodaje robe stopa 15%", K::Novi, false, false, false},
    {"60207", "Prihodi od prodaje robe niža stopa", K::Novi, false, false, false},
    {"9030", "Preuzimanje prihoda", K::Oba, false, false, false},
    {"9860", "Prihodi od proizvoda", K::Oba, false, false, false},
    {"9861", "Prihodi od usluga", K::Oba, false, false, false},
    {"43990", "Ostale obaveze - provizija", K::Oba, false, false, false},
    {"56901", "Akcijski rabat", K::Oba, false, false, false},
    {"61223", "Prihodi od prevoza", K::Oba, false, false, false},
    // The firm's giro account and the accounts of the standard cash-voucher
    // kinds: the same numbers in either chart.
    {"2410", "Tekući račun", K::Oba, false, false, false},
    {"261008", "Čekovi", K::Oba, false, false, false},
    {"735300", "Razni potrošni materijal", K::Oba, false, false, false},
    {"744030", "Dnevnice za službena putovanja", K::Oba, false, false, false},
    // The fixed-asset accounts of the register's code list, which every
    // new year gets whatever its chart, and the value adjustment of each;
    // the depreciation expense is each chart's own (7330 in the old one).
    {"1210", "Nematerijalna imovina", K::Oba, false, false, false},
    {"1219", "Ispravka vrednosti nematerijalne imovine", K::Oba, false, false, false},
    {"1410", "Zemljište", K::Oba, false, false, false},
    {"1430", "Građevinski objekti", K::Oba, false, false, false},
    {"1439", "Ispravka vrednosti građevinskih objekata", K::Oba, false, false, false},
    {"1440", "Oprema (mašine i oprema)", K::Oba, false, false, false},
    {"1441", "Specijalni i univerzalni alat", K::Oba, false, false, false},
    {"1442", "Alat i inventar", K::Oba, false, false, false},
    {"1449", "Ispravka vrednosti opreme", K::Oba, false, false, false},
    {"1450", "Kancelarijska oprema", K::Oba, false, false, false},
    {"1459", "Ispravka vrednosti kancelarijske opreme", K::Oba, false, false, false},
    {"1460", "Namještaj i instalacije", K::Oba, false, false, false},
    {"1469", "Ispravka vrednosti namještaja i instalacija", K::Oba, false, false, false},
    {"1470", "Vozila", K::Oba, false, false, false},
    {"1479", "Ispravka vrednosti vozila", K::Oba, false, false, false},
    {"1480", "Ostala materijalna imovina", K::Oba, false, false, false},
    {"1489", "Ispravka vrednosti ostale materijalne imovine", K::Oba, false, false, false},
    {"5400", "Troškovi amortizacije", K::Novi, false, false, false},
    // The giro sub-accounts the cash-flow report leaves out, the import
    // VAT the VAT books post in either chart, and the closing's transfer
    // of revenue.
    {"24100", "Tekući račun - podračun 0", K::Oba, false, false, false},
    {"24101", "Tekući račun - podračun 1", K::Oba, false, false, false},
    {"24102", "Tekući račun - podračun 2", K::Oba, false, false, false},
    {"27400", "PDV plaćen pri uvozu opšta stopa", K::Oba, false, false, false},
    {"27410", "PDV plaćen pri uvozu niža stopa", K::Oba, false, false, false},
    {"6990", "Prenos prihoda", K::Oba, false, false, false},
    // The new chart's accounts of the VAT books' posting, the year-end
    // closing and the dependent procurement costs.
    {"24309", "Blagajna - pazar gotovina", K::Novi, false, false, false},
    {"2721", "Neodbitni ulazni PDV", K::Novi, false, false, false},
    {"4790", "Obaveze za PDV po obračunu", K::Novi, false, false, false},
    {"5990", "Prenos rashoda", K::Novi, false, false, false},
    {"710", "Rashodi i prihodi", K::Novi, false, false, false},
    {"712", "Prenos ukupnog rezultata", K::Novi, false, false, false},
    {"7200", "Dobitak", K::Novi, false, false, false},
    {"7201", "Gubitak", K::Novi, false, false, false},
    {"721", "Poreski rashod perioda", K::Novi, false, false, false},
    {"7240", "Prenos dobitka", K::Novi, false, false, false},
    {"7241", "Prenos gubitka", K::Novi, false, false, false},
    {"4810", "Obaveze za porez iz rezultata", K::Novi, false, false, false},
    {"3410", "Neraspoređeni dobitak tekuće godine", K::Novi, false, false, false},
    {"351", "Gubitak tekuće godine", K::Novi, false, false, false},
    {"4340", "Dobavljači u inostranstvu", K::Novi, true, false, true},
    {"2740", "PDV plaćen pri uvozu", K::Novi, false, false, false},
    {"2750", "PDV plaćen pri uvozu niža stopa", K::Novi, false, false, false},
    {"48291", "Obaveze za PDV pri uvozu", K::Novi, false, false, false},
    {"482917", "Obaveze za PDV pri uvozu niža stopa", K::Novi, false, false, false},
    {"48221", "Obaveze za carinu", K::Novi, false, false, false},
    {"48222", "Obaveze za carinske takse", K::Novi, false, false, false},
    {"48223", "Obaveze za prelevmane", K::Novi, false, false, false},
    {"48224", "Obaveze za ostale takse", K::Novi, false, false, false},
    {"48225", "Obaveze za carinsko skladištenje", K::Novi, false, false, false},

    // Old chart.  The standard tariffs name the accounts above (4700,
    // 2700, ...) in either chart, so those are in both.
    {"2112", "Roba u magacinu", K::Stari, false, false, false},
    {"7330", "Troškovi amortizacije", K::Stari, false, false, false},
    {"21122", "Ukalkulisani PDV u veleprodaji", K::Stari, false, false, false},
    {"211220", "Ukalkulisani PDV u veleprodaji - prenos", K::Stari, false, false, false},
    {"21123", "Razlika u ceni robe u magacinu", K::Stari, false, false, false},
    {"2114", "Roba u prometu na malo", K::Stari, false, false, false},
    {"21142", "Ukalkulisani PDV u maloprodaji", K::Stari, false, false, false},
    {"21143", "Razlika u ceni robe u maloprodaji", K::Stari, false, false, false},
    {"211237", "Ukalkulisani PDV niža stopa", K::Stari, false, false, false},
    {"2210", "Kupci u zemlji", K::Stari, true, true, false},
    {"221012", "Kupci za usluge", K::Stari, true, true, false},
    {"2510", "Blagajna", K::Stari, false, false, false},
    {"2513", "Blagajna pazara", K::Stari, false, false, false},
    {"28211", "PDV u primljenim fakturama", K::Stari, false, false, false},
    {"282110", "PDV u primljenim fakturama - prenos", K::Stari, false, false, false},
    {"4810", "Zavisni troškovi nabavke", K::Stari, false, false, false},
    {"5111", "Dobavljači u zemlji", K::Stari, true, false, true},
    {"53301", "Obaveze za PDV u maloprodaji niža stopa", K::Stari, false, false, false},
    {"5430", "Obaveze za PDV", K::Stari, false, false, false},
    {"54300", "Obaveze za PDV - razno", K::Stari, false, false, false},
    {"543017", "Obaveze za PDV niža stopa VP", K::Stari, false, false, false},
    {"54307", "Obaveze za PDV niža stopa", K::Stari, false, false, false},
    {"5440", "Obaveze za akcize", K::Stari, false, false, false},
    {"6110", "Prihodi od prodaje robe", K::Stari, false, false, false},
    {"61100", "Prihodi od prodaje robe oslobođene PDV", K::Stari, false, false, false},
    {"61107", "Prihodi od prodaje robe niža stopa", K::Stari, false, false, false},
    {"611015", "Prihodi od prodaje robe stopa 15%", K::Stari, false, false, false},
    {"73101", "Nabavna vrednost prodate robe", K::Stari, false, false, false},
    // The old chart's accounts of the VAT books' posting, the year-end
    // closing and the dependent procurement costs.
    {"25109", "Blagajna - pazar gotovina", K::Stari, false, false, false},
    {"28212", "PDV plaćen pri uvozu", K::Stari, false, false, false},
    {"282121", "PDV plaćen pri uvozu niža stopa", K::Stari, false, false, false},
    {"28213", "Neodbitni ulazni PDV", K::Stari, false, false, false},
    {"28215", "PDV u primljenim fakturama stopa 15%", K::Stari, false, false, false},
    {"54301", "Obaveze za izlazni PDV", K::Stari, false, false, false},
    {"54305", "Obaveze za izlazni PDV stopa 15%", K::Stari, false, false, false},
    {"7990", "Prenos rashoda", K::Stari, false, false, false},
    {"33311", "Dobitak tekuće godine", K::Stari, false, false, false},
    {"33321", "Gubitak tekuće godine", K::Stari, false, false, false},
    {"5112", "Dobavljači u inostranstvu", K::Stari, true, false, true},
    {"533201", "Obaveze za carinu", K::Stari, false, false, false},
    {"533202", "Obaveze za carinske takse", K::Stari, false, false, false},
    {"533203", "Obaveze za prelevmane", K::Stari, false, false, false},
    {"5332021", "Obaveze za ostale takse", K::Stari, false, false, false},
    {"533208", "Obaveze za PDV pri uvozu", K::Stari, false, false, false},
    {"5332081", "Obaveze za PDV pri uvozu niža stopa", K::Stari, false, false, false},
    {"53502", "Obaveze za akcize - uvoz", K::Stari, false, false, false},
};
// clang-format on

} // namespace

// Picks one chart's accounts out of the shared table, in table order. The same number may stand in
// the table twice with different meanings as long as the plans differ: 4810 is the liability for
// tax on the result in the new chart and the dependent procurement costs in the old one, and a
// call returns just one of them. Two entries of one number that both match the same chart would
// not fail later, but upisiKonto would write the first and pass over the second, so a new entry
// must be checked against the K::Oba rows too.
QList<StandardniKonto> standardniKontniPlan(bool noviKP)
{
    QList<StandardniKonto> plan;
    // An account marked for both charts passes at once; otherwise the comparison turns the plan
    // into a yes or no and matches it with the flag. With noviKP false, 7330 (Stari) gives false
    // == false and is kept, while 5400 (Novi) gives true == false and is left out. This rests on
    // Oba, Novi and Stari being the only plans: a further one would be taken for the old chart.
    for (const StandardniKonto& k : kKonta)
        if (k.plan == K::Oba || (k.plan == K::Novi) == noviKP)
            plan << k;
    return plan;
}

} // namespace vrk::db::templates

namespace vrk::db {

// Adds one account to KontniPlan unless its number is already there. It returns true both for a
// new row and for an account it found, and false when a statement fails. It opens no transaction
// and builds no message: the caller reads the error from the connection and decides whether to
// take back what was written before.
bool upisiKonto(ado::Connection& con, const templates::StandardniKonto& k)
{
    // Account numbers are plain digits, so Latin-1 is enough here; the names hold letters such as
    // č and đ and have to be read as UTF-8 further down.
    const QString konto = QString::fromLatin1(k.konto);
    const QVariant ima = con.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto});
    // A count always yields a value, zero included, so an invalid result means the query itself
    // failed and must not be read as "no such account".
    if (!ima.isValid())
        return false;
    // An account that is already in the chart keeps its own name and flags, even where they differ
    // from the standard ones. This also lets the whole chart be written again over books that hold
    // part of it.
    if (ima.toLongLong() > 0)
        return true;
    // The bound values follow the order of the column list, and the last one repeats the analytics
    // flag: IosAktivan is switched on exactly for accounts with partner analytics. Account 2020 is
    // thus written with Analitika 1, Kupci 1, Dobavljaci 0 and IosAktivan 1, account 4330 with 1,
    // 0, 1 and 1, and 1320 with four zeros. Objekti starts at 0 and Aktivan at 1 for every
    // standard account.
    return con.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, IosAktivan, "
                                      "Objekti, Aktivan) VALUES (?, ?, ?, ?, ?, ?, 0, 1)"),
                       {konto, QString::fromUtf8(k.opis), k.analitika ? 1 : 0, k.kupci ? 1 : 0, k.dobavljaci ? 1 : 0,
                        k.analitika ? 1 : 0});
}

// Fills the books with the document kinds, the chart, the chart mark in Verzija, the standard
// reports and a first location, all in one transaction, so a failure at any step leaves none of it
// behind. The same noviKP value has to reach the chart, the mark and the reports, because the
// report formulas name account ranges of one chart: expenses are 5000-5599 in the new one and
// 7000-7699 in the old. Accounts, reports and locations the books already have are kept. On
// failure it returns false and, if why is given, puts there the step and the database's error.
bool upisiStandardnoKnjigovodstvo(ado::Connection& con, bool noviKP, QString* why)
{
    // Opened before the first write; the helpers called below work on the same connection, so
    // their rows belong to this transaction too.
    ado::Transaction tr(con);
    // The common way out of a failed step: it names the step, rolls back and returns false, so
    // that a step can write "return fail(...)". It captures by reference and must not outlive this
    // call.
    auto fail = [&](const QString& what) {
        // The error text is read before the rollback, which runs on the same connection and could
        // replace it.
        if (why)
            *why = what + QStringLiteral(": ") + con.lastErrorText();
        tr.rollback();
        return false;
    };
    // Without a running transaction the writes below could not be taken back together, so nothing
    // is written at all. The message carries the name of the first table to be filled.
    if (!tr.isActive())
        return fail(QStringLiteral("VrstePromena"));
    // The kind's number goes into the message, so a failure can be traced to one row of the list.
    for (const templates::StandardnaPromena& p : templates::vrstePromenaNovihKnjiga())
        if (!upisiVrstuPromene(con, p))
            return fail(QStringLiteral("VrstePromena %1").arg(p.promena));
    // Each account costs one count and, if it is missing, one insert. The first failure ends the
    // loop and rolls back the document kinds along with the accounts already written.
    for (const templates::StandardniKonto& k : templates::standardniKontniPlan(noviKP))
        if (!upisiKonto(con, k))
            return fail(QStringLiteral("KontniPlan %1").arg(QLatin1String(k.konto)));
    // The version row says which chart the books run on, and the session
    // reads it when it opens the year: books given the new chart are marked
    // so.  A book no program has stamped yet gets the row its first opening
    // would write, with the mark.
    if (noviKP && catalogHasRelation(con, QStringLiteral("Verzija"), RelationKind::Table)) {
        // Only the row with Id 1 counts. With the old chart, or in books without a Verzija table,
        // this block is passed over and no mark is written.
        const QVariant red = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Verzija WHERE Id = 1"));
        if (!red.isValid())
            return fail(QStringLiteral("Verzija"));
        // An existing row only gets its mark changed and keeps the program version stamped in it.
        // A missing row is inserted with version '0.0.0'. The count decides between the two
        // because an UPDATE that matches no row would succeed and leave the books unmarked.
        if (!con.execute(red.toLongLong() > 0
                             ? QStringLiteral("UPDATE Verzija SET NoviKP = 1 WHERE Id = 1")
                             : QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, '0.0.0', 1)")))
            return fail(QStringLiteral("Verzija"));
    }
    // The balance step reports through a string of its own, since its message already names the
    // table or position and ends with the connection's error; passing it through fail would append
    // that error a second time.
    QString bilansi;
    // It runs inside this transaction and neither commits nor rolls back itself, so the rollback
    // here also removes a report that was written halfway. Books without the balance tables are no
    // failure: the step then returns true and writes nothing.
    if (!upisiStandardneBilanse(con, noviKP, &bilansi)) {
        if (why)
            *why = bilansi;
        tr.rollback();
        return false;
    }
    // The standard configuration's default location, so that goods can be
    // posted and the location lists are not empty on the first day.
    const QVariant objekata = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat"));
    // As with the accounts, an invalid count is a failed query, while zero is the ordinary answer
    // in new books.
    if (!objekata.isValid())
        return fail(QStringLiteral("Objekat"));
    // The location is added only when the table has no row at all, not when code '01' is missing:
    // books with a single location '05' get nothing more. The count is tested first, so the insert
    // does not run in books that have locations, where '01' might already be taken.
    if (objekata.toLongLong() == 0
        && !con.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Komision, KnjigaTK, "
                                       "KnjigaPrihoda, KnjigaRashoda, KnjigaPK) "
                                       "VALUES ('01', 'Magacin', 2, 0, 1, 0, 1, 0, 0, 0)")))
        return fail(QStringLiteral("Objekat"));
    // Nothing above is final until this succeeds. A refused commit is reported like any other
    // failed step, under the chart's table name, and true is returned only once the commit has
    // gone through.
    if (!tr.commit())
        return fail(QStringLiteral("KontniPlan"));
    return true;
}

} // namespace vrk::db
