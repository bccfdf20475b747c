/*
 * Rebuilds the rows of one report in Bilans and, when asked, lists the accounts behind them in
 * BilansProsiren. KreirajBilans clears the state of the last run, opens the transaction, calls
 * izvrsi and shows messages after its end. izvrsi sums the plain positions first and computes the
 * formulas second, because those read the amounts that obicnaPozicija left in m_redovi. The text
 * of an error travels up through greska, while bad formulas collect in m_porukaFormule.
 */
#include "ledger/balance/KreiranjeBilansa.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/template/BalanceTables.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>

namespace vrk::ledger {

// The variants keep null apart from 0: obicnaPozicija treats a null ps unlike ps 0, and zn reaches
// the row as it was read.
struct KreiranjeBilansa::Pozicija
{
    QString aop, opis, formula, algoritam, znak, oznReda, grupa, podgrupa;
    QVariant nula, ps, zn, kolona;
    bool formulaPozicija = false;
};

namespace {

const QString kLosaFormula = QStringLiteral("Lose postavljena formula!");

// Null becomes empty text, which the rows keep as such (not as null).
QString tekst(const QVariant& v)
{
    const QString t = v.isNull() ? QString() : v.toString();
    return t.isNull() ? QStringLiteral("") : t;
}

// Used on each account's deduction before it is summed: two deductions of 0.125 count as 0.12 +
// 0.12 = 0.24, not as 0.25.
Money zn(Money v)
{
    return v.rounded(2, Rounding::HalfEven);
}

Money apsolutno(Money v)
{
    return v < Money() ? -v : v;
}

} // namespace

// A position as both lists read it: its own columns, then its layout row's.
KreiranjeBilansa::Pozicija KreiranjeBilansa::procitaj(const QSqlQuery& q, bool formula)
{
    // Columns are taken by number, so the first twelve of both SELECTs must stay in this order.
    // ImaRed, the thirteenth in obicnePozicije, only sorts.
    Pozicija p;
    p.aop = q.value(0).toString();
    p.opis = tekst(q.value(1));
    p.formula = tekst(q.value(2));
    p.algoritam = tekst(q.value(3));
    p.znak = tekst(q.value(4));
    p.nula = q.value(5);
    p.ps = q.value(6);
    p.zn = q.value(7);
    p.oznReda = tekst(q.value(8));
    p.kolona = q.value(9);
    p.grupa = tekst(q.value(10));
    p.podgrupa = tekst(q.value(11));
    p.formulaPozicija = formula;
    return p;
}

// A null formula is kept as nullopt, apart from an empty text. m_imaPozicije is set only after a
// successful select, so a run after a failed load tries again.
bool KreiranjeBilansa::ucitajPozicije()
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!m_con.select(q, QStringLiteral("SELECT AOP, Formula FROM AOP")))
        return false;
    FormulaBilansa::Pozicije aop;
    while (q.next())
        aop.insert(q.value(0).toString(),
                   q.value(1).isNull() ? std::nullopt : std::optional<QString>(q.value(1).toString()));
    m_formula = FormulaBilansa(std::move(aop));
    m_imaPozicije = true;
    return true;
}

bool KreiranjeBilansa::KreirajBilans(const UlazBilansa& ulaz)
{
    // Left from another run, m_redovi would lend its amounts to this report's formulas and
    // m_upisanaKonta would keep accounts out of BilansProsiren.
    m_porukaFormule.clear();
    m_upisanaKonta.clear();
    m_redovi.clear();
    QString greska;
    m_formula.zaboraviNeispravne();
    if (!m_imaPozicije && !ucitajPozicije()) {
        MojModul::PrijaviGresku(QStringLiteral("frmBilans.KreirajBilans"), 0, m_con.lastErrorText(), true, true, &m_con);
        return false;
    }
    bool ok = false;
    {
        ado::Transaction t(m_con);
        // Without an active transaction izvrsi is not started: its DELETE could not be taken back.
        ok = t.isActive() && izvrsi(ulaz, &greska);
        // A bad formula leaves the report as it was: its rows would be wrong.
        if (ok && !m_porukaFormule.isEmpty()) {
            t.rollback();
            ok = false;
        } else {
            ok = ok && t.commit();
        }
        // The execute calls in izvrsi leave greska empty, and so does a failed start or commit, so
        // the connection is asked for its last error.
        if (!ok && greska.isEmpty() && m_porukaFormule.isEmpty())
            greska = m_con.lastErrorText();
    }
    // Told once the transaction is over, so that no other workstation waits
    // on the report's tables while the box is open.
    if (!m_porukaFormule.isEmpty()) {
        for (qsizetype i = 0; i < m_porukaFormule.size(); ++i)
            showMessage(kLosaFormula, MsgOkOnly);
        return false;
    }
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("frmBilans.KreirajBilans"), 0, greska, true, true);
        return false;
    }
    // A bad range does not fail the run: the rows are committed by now and the user is only
    // warned. Each text is split at its first ": ", and i + 2 steps over that separator.
    for (const QString& s : m_formula.neispravniOpsezi()) {
        const qsizetype i = s.indexOf(QStringLiteral(": "));
        showMessage(QStringLiteral("Pozicija %1, stavka formule %2: opseg konta nije ispravan (dva cela broja, "
                                   "manji pa veći) i ne obuhvata nijedan konto.")
                        .arg(s.left(i), s.mid(i + 2)),
                    MsgExclamation);
    }
    return true;
}

bool KreiranjeBilansa::izvrsi(const UlazBilansa& ulaz, QString* greska)
{
    // The period's columns have a blank in their names; quoted in lower case
    // they are the same text for both databases.
    m_zapisBilansa = std::make_unique<ZapisRedovaBilansa>(
        m_con, QStringLiteral("Bilans"),
        QStringList{QStringLiteral("Bilans"), QStringLiteral("\"od datuma\""), QStringLiteral("\"do datuma\""),
                    QStringLiteral("AOP"), QStringLiteral("OznReda"), QStringLiteral("Kolona"), QStringLiteral("Opis"),
                    QStringLiteral("Duguje"), QStringLiteral("Potrazuje"), QStringLiteral("Saldo"),
                    QStringLiteral("Iznos"), QStringLiteral("PocIznos"), QStringLiteral("Znak"), QStringLiteral("ZN"),
                    QStringLiteral("Grupa"), QStringLiteral("Podgrupa")},
        40);
    m_zapisProsirenog = std::make_unique<ZapisRedovaBilansa>(
        m_con, QStringLiteral("BilansProsiren"),
        QStringList{QStringLiteral("Konto"), QStringLiteral("Naziv"), QStringLiteral("Duguje"),
                    QStringLiteral("Potrazuje"), QStringLiteral("Saldo"), QStringLiteral("AOP")},
        100);
    QList<Pozicija> obicne;
    if (!obicnePozicije(ulaz, obicne, greska))
        return false;
    if (!obicne.isEmpty()) {
        if (!m_con.execute(QStringLiteral("DELETE FROM Bilans WHERE Bilans = ?"), {ulaz.bilans}))
            return false;
        const UslovPrometa uslov{ulaz.od, ulaz.doDatuma, ulaz.bezPocetnog, ulaz.bezZakljucnog};
        if (!m_promet.ucitaj(m_con, uslov, ulaz.prosiren, greska))
            return false;
        if (ulaz.prosiren) {
            // Emptied, not made anew: other windows read it while this run works.
            if (!db::createTableIfMissing(m_con, db::templates::bilansProsirenTable())
                || !m_con.execute(QStringLiteral("DELETE FROM BilansProsiren")))
                return false;
        }
        for (int i = 0; i < obicne.size(); ++i) {
            if (napredak)
                napredak(i + 1, int(obicne.size()));
            if (!obicnaPozicija(ulaz, obicne[i], greska))
                return false;
        }
    }
    // The plain rows must be in Bilans before formulePozicija selects from it, and the rows it
    // adds need an isprazni of their own.
    return m_zapisBilansa->isprazni(greska) && m_zapisProsirenog->isprazni(greska) && formulePozicija(ulaz, greska)
           && m_zapisBilansa->isprazni(greska);
}

bool KreiranjeBilansa::obicnePozicije(const UlazBilansa& ulaz, QList<Pozicija>& out, QString* greska)
{
    // Only the layout row of this report: a position placed in two reports'
    // layouts still makes one row.  Positions without a layout row first.
    QSqlQuery q;
    q.setForwardOnly(true);
    // A formula that opens with a parenthesis is left to pozicijeFormula. The report is bound
    // twice, for the layout row and for the position itself, so a position without a layout row
    // still comes through.
    if (!m_con.select(q,
                      QStringLiteral("SELECT a.AOP, a.Opis, a.Formula, a.Algoritam, a.Znak, a.Nula, a.PS, a.ZN, "
                                     "b.OznReda, b.Kolona, b.Grupa, b.Podgrupa, "
                                     "CASE WHEN b.AOP IS NULL THEN 0 ELSE 1 END AS ImaRed "
                                     "FROM AOP a LEFT JOIN AOPBilans b ON b.AOP = a.AOP AND b.Bilans = ? "
                                     "WHERE a.Bilans = ? AND a.Formula IS NOT NULL AND a.Formula NOT LIKE '(%' "
                                     "ORDER BY ImaRed, a.AOP"),
                      {ulaz.bilans, ulaz.bilans})) {
        *greska = m_con.lastErrorText();
        return false;
    }
    while (q.next()) {
        out << procitaj(q, false);
    }
    return true;
}

bool KreiranjeBilansa::pozicijeFormula(const UlazBilansa& ulaz, QList<Pozicija>& out, QString* greska)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    // Here the layout row decides the report and AOP.Bilans is not tested. A formula without a
    // layout row in this report is thus not computed, while a plain position is.
    if (!m_con.select(q,
                      QStringLiteral("SELECT b.AOP, a.Opis, a.Formula, a.Algoritam, a.Znak, a.Nula, a.PS, a.ZN, "
                                     "b.OznReda, b.Kolona, b.Grupa, b.Podgrupa "
                                     "FROM AOPBilans b INNER JOIN AOP a ON a.AOP = b.AOP "
                                     "WHERE b.Bilans = ? AND a.Formula LIKE '(%' ORDER BY b.AOP"),
                      {ulaz.bilans})) {
        *greska = m_con.lastErrorText();
        return false;
    }
    while (q.next()) {
        out << procitaj(q, true);
    }
    return true;
}

// Algoritam picks the sum that makes the amount: D duguje, P potrazuje, S saldo; with another
// value nothing is added and the amounts stay 0. The total is clipped, rounded and freed of its
// sign, in that order.
bool KreiranjeBilansa::obicnaPozicija(const UlazBilansa& ulaz, const Pozicija& p, QString* greska)
{
    Money dugujeSum, potrazujeSum, saldoSum, iznos, pocIznos;
    const bool prosiri = ulaz.prosiren && !p.grupa.isEmpty();
    // A null PS would read as 0 through toInt, so it is excluded explicitly and takes the branch
    // with the opening sums.
    const bool ps0 = !p.ps.isNull() && p.ps.toInt() == 0;
    const bool bezZn = p.zn.toInt() == 1;
    // Adds one account or prefix to the position. Algoritam D with PS 0, ZN 1, duguje 100 and
    // znDuguje 30.005 gives z = 30.00, so dugujeSum and iznos both grow by 70; for a minus item
    // iznos falls by 70 while dugujeSum still grows.
    auto konto = [&](const QString& k, const SumeBilansa& s, bool minus) -> bool {
        Money current;
        Money* suma = nullptr;
        Money x, pocX, z;
        if (p.algoritam == u"D") {
            suma = &dugujeSum, x = s.duguje, pocX = s.pocDuguje, z = zn(s.znDuguje);
        } else if (p.algoritam == u"P") {
            suma = &potrazujeSum, x = s.potrazuje, pocX = s.pocPotrazuje, z = zn(s.znPotrazuje);
        } else if (p.algoritam == u"S") {
            suma = &saldoSum, x = s.saldo, pocX = s.pocSaldo, z = zn(s.znSaldo);
        }
        // With PS 0 the chosen sum counts, less z when ZN is 1; otherwise the opening sum alone
        // counts, with no deduction. pocIznos takes the opening sum in both cases.
        if (suma && ps0) {
            *suma += x;
            pocIznos += pocX;
            current = x;
            if (bezZn) {
                *suma -= z;
                current -= z;
            }
        } else if (suma) {
            *suma += pocX;
            pocIznos += pocX;
            current = pocX;
        }
        iznos += minus ? -current : current;
        if (!prosiri)
            return true;
        bool ok = true;
        // The callback returns nothing and so cannot stop the walk; after a failed write the
        // remaining accounts fall through on ok.
        m_promet.zaKontaSaPocetkom(k, [&](const KontoBilansa& a) {
            if (!ok || m_upisanaKonta.contains(a.konto))
                return;
            Money d = a.sume.duguje, pt = a.sume.potrazuje, sl = a.sume.saldo;
            if (bezZn) {
                d -= zn(a.sume.znDuguje);
                pt -= zn(a.sume.znPotrazuje);
                sl -= zn(a.sume.znSaldo);
            }
            ok = upisiProsiren(a.konto, a.imaNaziv ? QVariant(a.naziv) : QVariant(), d, pt, sl, p.aop, greska);
        });
        return ok;
    };
    if (!m_formula.RazvuciKonta(p.formula, p.aop).isEmpty()) {
        for (const StavkaKonta& st : m_formula.stavke()) {
            if (st.opseg) {
                bool ok = true;
                m_promet.zaOpseg(st.od, st.doBroja, [&](const QString& k, const SumeBilansa& s) {
                    ok = ok && konto(k, s, false);
                });
                if (!ok)
                    return false;
            } else if (const SumeBilansa* s = m_promet.prefiks(st.konto)) {
                if (!konto(st.konto, *s, st.minus))
                    return false;
            }
        }
    }
    // Must precede apsolutno, which loses the sign: with nula 1 a total of -250 is written as 0,
    // without it as 250, rounding aside.
    if (p.nula.toInt() > 0 && iznos < Money())
        iznos = Money();
    Money iznosi[5] = {dugujeSum, potrazujeSum, saldoSum, iznos, pocIznos};
    for (Money& m : iznosi)
        m = zaokruziBilans(m, ulaz.zaokruzivanje);
    // Iznos goes out unsigned; primeniZnakBilansa is what sets the minus on rows marked with one.
    iznosi[3] = apsolutno(iznosi[3]);
    iznosi[4] = apsolutno(iznosi[4]);
    if (!upisiRed(ulaz, p, QString(p.opis).replace(u',', u' '), iznosi, greska))
        return false;
    // Formulas thus work with the rounded, unsigned amounts of the row, not with the exact sums.
    if (!m_redovi.contains(p.aop))
        m_redovi.insert(p.aop, {VrednostPozicije::Ima, iznosi[3], iznosi[4]});
    if (prosiri && !m_upisanaKonta.contains(p.aop))
        return upisiProsiren(p.aop, p.opis, iznosi[0], iznosi[1], iznosi[2], p.aop, greska);
    return true;
}

// Evaluates the formulas in the order of need, not of the list. If A names B and B is not computed
// yet, the lookup inside A's evaluation calls izracunaj for B, which writes B's row first; A then
// takes the result from m_redovi. When the main loop reaches B, it finds it done.
bool KreiranjeBilansa::formulePozicija(const UlazBilansa& ulaz, QString* greska)
{
    QList<Pozicija> formule;
    if (!pozicijeFormula(ulaz, formule, greska))
        return false;
    if (formule.isEmpty())
        return true;
    // A report without plain positions keeps its rows: the formulas read them.
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!m_con.select(q, QStringLiteral("SELECT AOP, Iznos, PocIznos FROM Bilans WHERE Bilans = ? ORDER BY IDBilansa"),
                      {ulaz.bilans})) {
        *greska = m_con.lastErrorText();
        return false;
    }
    // Amounts already in memory win over the table's, and among the table's rows of one code the
    // lowest IDBilansa does.
    while (q.next()) {
        const QString aop = q.value(0).toString();
        if (!m_redovi.contains(aop))
            m_redovi.insert(aop, {VrednostPozicije::Ima, MojModul::ProcitajIznos(q.value(1)).value_or(Money()),
                                  MojModul::ProcitajIznos(q.value(2)).value_or(Money())});
    }
    enum Stanje { Ceka, URadu, Gotovo };
    QHash<QString, int> indeks;
    for (int i = 0; i < formule.size(); ++i)
        if (!indeks.contains(formule[i].aop))
            indeks.insert(formule[i].aop, i);
    QList<Stanje> stanje(formule.size(), Ceka);
    QList<bool> ciklus(formule.size(), false);
    bool ok = true;
    std::function<void(int)> izracunaj = [&](int i) {
        if (stanje[i] != Ceka || !ok)
            return;
        stanje[i] = URadu;
        const Pozicija& p = formule[i];
        Money iznos;
        const bool uspeh = m_formula.IznosFormule(p.formula, [&](const QString& ref) -> VrednostPozicije {
            const auto r = m_redovi.constFind(ref);
            if (r != m_redovi.constEnd())
                return r.value();
            const auto j = indeks.constFind(ref);
            if (j == indeks.constEnd())
                return {};
            // A position still in progress means the reference has come back to an open
            // evaluation. For A naming B and B naming A, B gets Ciklus and its flag is set, and
            // the test after the nested call carries it out to A.
            if (stanje[*j] == URadu) {
                ciklus[i] = true;
                return {VrednostPozicije::Ciklus, {}, {}};
            }
            izracunaj(*j);
            if (ciklus[*j]) {
                ciklus[i] = true;
                return {VrednostPozicije::Ciklus, {}, {}};
            }
            return m_redovi.value(ref);
        }, &iznos);
        if (!ok)
            return;
        // The row is still written and the walk goes on, so one run gathers all the bad positions;
        // KreirajBilans then rolls everything back.
        if (!uspeh && !m_porukaFormule.contains(p.aop))
            m_porukaFormule.insert(p.aop);
        Money poc = m_formula.PocIznosFormule;
        if (p.nula.toInt() > 0 && iznos < Money())
            iznos = Money();
        // A formula row gets 0 for Duguje, Potrazuje and Saldo; its two amounts keep their sign
        // and are not rounded here.
        const Money iznosi[5] = {Money(), Money(), Money(), iznos, poc};
        if (!upisiRed(ulaz, p, p.opis, iznosi, greska)) {
            ok = false;
            return;
        }
        if (!m_redovi.contains(p.aop))
            m_redovi.insert(p.aop, {VrednostPozicije::Ima, iznos, poc});
        stanje[i] = Gotovo;
    };
    for (int i = 0; i < formule.size() && ok; ++i)
        izracunaj(i);
    return ok;
}

// The values follow the column list given to m_zapisBilansa in izvrsi, so a change in one must be
// made in the other.
bool KreiranjeBilansa::upisiRed(const UlazBilansa& ulaz, const Pozicija& p, const QString& opis,
                                const Money (&iznosi)[5], QString* greska)
{
    return m_zapisBilansa->dodaj({ulaz.bilans, ulaz.od, ulaz.doDatuma, p.aop, p.oznReda,
                                  p.kolona.isNull() ? QVariant(0) : p.kolona, opis, QVariant::fromValue(iznosi[0]),
                                  QVariant::fromValue(iznosi[1]), QVariant::fromValue(iznosi[2]),
                                  QVariant::fromValue(iznosi[3]), QVariant::fromValue(iznosi[4]), p.znak, p.zn, p.grupa,
                                  p.podgrupa},
                                 greska);
}

// An account goes under the first position that names it: the run's own
// list of written accounts keeps every later one out.
bool KreiranjeBilansa::upisiProsiren(const QString& konto, const QVariant& naziv, Money d, Money p, Money s,
                                     const QString& aop, QString* greska)
{
    m_upisanaKonta.insert(konto);
    return m_zapisProsirenog->dodaj(
        {konto, naziv, QVariant::fromValue(d), QVariant::fromValue(p), QVariant::fromValue(s), aop}, greska);
}

// Can be repeated: 150 becomes -150, and a row already negative or 0 fails the test Iznos > 0 and
// is left as it is.
bool primeniZnakBilansa(ado::Connection& con, const QString& bilans)
{
    return con.execute(QStringLiteral("UPDATE Bilans SET Iznos = round_he(-ABS(Iznos), 4) "
                                      "WHERE Bilans = ? AND Znak = '-' AND Iznos > 0"),
                       {bilans});
}

} // namespace vrk::ledger
