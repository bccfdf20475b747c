/*
 * Computes the year-end closing of revenue and expense accounts and writes the resulting lines
 * into an order. ZatvoriPrihodeRashode reads the balances through salda, closes each account, and
 * carries the result to profit or loss by the rules of the chosen chart of accounts, with tax only
 * in the new one. KnjiziNalogZatvaranja takes such a list and replaces the order's lines with it
 * in one transaction. The two are linked by the Promena mark: closing lines carry 95, and salda
 * reads only lines below 90, so an earlier closing does not distort the next.
 */
#include "ledger/closing/ZatvaranjeGodine.h"

#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

namespace vrk::ledger {

namespace {

const QString kZatvaranje = QStringLiteral("Zatvaranje ");

// Error numbers the failure message carries: an input that is not of its
// type, and a statement the database refused.
constexpr int kNeodgovarajuciTip = 13;
constexpr int kGreskaBaze = -2147217900;

// SUM over nothing but NULLs is NULL; that and any unreadable amount count as zero.
Money iznos(const QVariant& v) { return MojModul::ProcitajIznos(v).value_or(Money()); }

QVariant novac(Money m) { return QVariant::fromValue(m); }

// Base of the three line builders. Document, description, partner and the Promena mark stay at the
// structure's defaults until a caller sets them.
StavkaZatvaranja red(const QString& konto, Money dug, Money pot, const QDate& datum)
{
    StavkaZatvaranja s;
    s.konto = konto;
    s.duguje = dug;
    s.potrazuje = pot;
    s.datum = datum;
    return s;
}

// An empty promena is allowed and is turned into 95 when the order is written.
StavkaZatvaranja sDokumentom(const QString& konto, Money dug, Money pot, const QString& dokument, const QDate& datum,
                             std::optional<int> promena)
{
    StavkaZatvaranja s = red(konto, dug, pot, datum);
    s.dokument = dokument;
    s.promena = promena;
    return s;
}

// Sets the description and leaves the document text unset, the reverse of sDokumentom.
StavkaZatvaranja sOpisom(const QString& konto, Money dug, Money pot, const QString& opis, const QDate& datum,
                         int promena)
{
    StavkaZatvaranja s = red(konto, dug, pot, datum);
    s.opis = opis;
    s.promena = promena;
    return s;
}

// Balances by account and partner of one class.  The class and the prefixes
// are bound; the prefixes, untrimmed, either add accounts (revenue) or take
// them out (expense).
bool salda(ado::Connection& con, const QString& klasa, const QStringList& prefiksi, bool prihodi, const QDate& datum,
           QList<std::tuple<QString, QString, Money, Money>>& out, QString* greska)
{
    QString uslov = QStringLiteral("substr(Konto, 1, 1) = ?");
    // The values must stand in the order of the question marks: class, then prefixes, then the
    // date added last.
    QVariantList v{klasa};
    // An empty list must skip this block, since it would produce IN () with nothing inside, which
    // PostgreSQL refuses.
    if (!prefiksi.isEmpty()) {
        QStringList z;
        for (const QString& p : prefiksi) {
            z << QStringLiteral("?");
            v << p;
        }
        // The same prefixes serve both calls so that no account is closed twice: with 7750 in the
        // list, account 77501 joins the revenue and is left out of class 7 expense. Exactly four
        // characters are compared, so a prefix of any other length matches nothing.
        uslov = prihodi ? QStringLiteral("(%1 OR substr(Konto, 1, 4) IN (%2))").arg(uslov, z.join(QLatin1Char(',')))
                        : QStringLiteral("(%1 AND substr(Konto, 1, 4) NOT IN (%2))").arg(uslov, z.join(QLatin1Char(',')));
    }
    // There is a last day but no first one: the balances take in everything booked up to and
    // including the date.
    v << datum;
    // Lines without a partner sort first on both databases.
    const QString sql = QStringLiteral("SELECT Konto, Partner, SUM(Duguje) AS Duguje, SUM(Potrazuje) AS Potr "
                                       "FROM Promet WHERE %1 AND Datum <= ? AND Promena < 90 "
                                       "GROUP BY Konto, Partner ORDER BY Konto, COALESCE(Partner, '')")
                            .arg(uslov);
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, v)) {
        if (greska)
            *greska = con.lastErrorText();
        return false;
    }
    for (; !rs.eof(); rs.moveNext())
        out.append({MojModul::NzTekst(rs.value(0)), MojModul::NzTekst(rs.value(1)), iznos(rs.value(2)),
                    iznos(rs.value(3))});
    return true;
}

// Separates two kinds of nothing: nullopt means the query failed, while an empty QVariant inside
// the optional means it ran but gave no row.
std::optional<QVariant> skalar(ado::Connection& con, const QString& sql, const QVariantList& v)
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, v))
        return std::nullopt;
    return rs.eof() ? QVariant() : rs.value(0);
}

} // namespace

// The new chart keeps the values the structure is created with; the old one replaces the prefixes,
// the expense class and three accounts. The closing date is the last day of the given year in
// both.
ParametriZatvaranja ParametriZatvaranja::podrazumevani(bool noviKontniPlan, int godina)
{
    ParametriZatvaranja p;
    p.datum = QDate(godina, 12, 31);
    p.noviKontniPlan = noviKontniPlan;
    if (!noviKontniPlan) {
        p.prefiksi = QStringLiteral("7750,7760,7770,7780,7810");
        p.klasaRashoda = QStringLiteral("7");
        p.rashod5990 = QStringLiteral("7990");
        p.dobit = QStringLiteral("33311");
        p.gubitak = QStringLiteral("33321");
    }
    return p;
}

// Returns just the accounts that the branch for this chart in ZatvoriPrihodeRashode posts to, so
// the two have to change together.
QStringList ParametriZatvaranja::konta() const
{
    if (!noviKontniPlan)
        return {prihod6990, rashod5990, dobit, gubitak};
    return {prihod6990, rashod5990, rashodPrihod710, preosRez712, dobit7200, dobit7240,
            gubitak7201, gubitak7241, porez721, obaveze4810, dobit, gubitak};
}

std::optional<Money> stopaPoreza(const QString& tekst)
{
    const std::optional<Money> m = Money::parse(tekst.trimmed());
    if (!m)
        return std::nullopt;
    // A percentage becomes a factor by dividing its units by 100: the text 9 gives 0.09 and 15
    // gives 0.15.
    return Money::fromUnits(roundedDivide(m->units(), 100, Rounding::HalfEven));
}

// Progressive tax in three bands, each upper limit belonging to the lower band. The fixed 9000 and
// 177000 are the tax of the bands below at 9% and 12%: 100000 * 0.09, then 1400000 * 0.12 more. At
// 0.15 in the top band, a profit of 2000000 gives 500000 * 0.15 + 177000 = 252000. A loss yields a
// negative figure, which the caller does not use.
Money porezNaDobit(Money r, Money s1, Money s2, Money s3)
{
    const Money sto = Money::fromInt(100000);
    const Money milion5 = Money::fromInt(1500000);
    if (r <= sto)
        return r.multipliedBy(s1, 2);
    if (r <= milion5)
        return (r - sto).multipliedBy(s2, 2) + Money::fromInt(9000);
    return (r - milion5).multipliedBy(s3, 2) + Money::fromInt(177000);
}

// Date and rates are checked before the ledger is read, and the lines are built in a local list,
// so on failure the caller's list keeps its content.
bool ZatvoriPrihodeRashode(ado::Connection& con, const ParametriZatvaranja& p, QList<StavkaZatvaranja>& stavke,
                           QString* greska)
{
    if (!p.datum.isValid()) {
        if (greska)
            *greska = QStringLiteral("Datum nije ispravan");
        return false;
    }
    const std::optional<Money> s1 = stopaPoreza(p.porezDobit);
    const std::optional<Money> s2 = stopaPoreza(p.porezDobit12);
    const std::optional<Money> s3 = stopaPoreza(p.porezDobit15);
    if (!s1 || !s2 || !s3) {
        if (greska)
            *greska = QStringLiteral("Stopa poreza na dobit nije broj");
        return false;
    }
    // Splitting an empty text would give a list with one empty prefix instead of an empty list,
    // and salda would then add a condition for it.
    const QStringList prefiksi = p.prefiksi.isEmpty() ? QStringList() : p.prefiksi.split(QLatin1Char(','));

    QList<std::tuple<QString, QString, Money, Money>> prihodi, rashodi;
    if (!salda(con, p.klasaPrihoda, prefiksi, true, p.datum, prihodi, greska)
        || !salda(con, p.klasaRashoda, prefiksi, false, p.datum, rashodi, greska))
        return false;

    const QDate d = p.datum;
    QList<StavkaZatvaranja> out;
    Money A, E;
    for (const auto& [konto, partner, dug, pot] : prihodi) {
        // Revenue is closed on the debit side by its credit balance: credits of 1000 and debits of
        // 200 give a debit of 800. An account with the opposite balance gets a negative debit
        // rather than a credit, which keeps A a plain sum.
        StavkaZatvaranja s = sDokumentom(konto, pot - dug, Money(), kZatvaranje, d, 95);
        s.partner = partner;
        out << s;
        A += pot - dug;
    }
    out << sDokumentom(p.prihod6990, Money(), A, kZatvaranje, d, 95);
    for (const auto& [konto, partner, dug, pot] : rashodi) {
        // The mirror of the revenue loop: the debit balance is credited and added to E. Partners
        // are kept, so each partner's balance on the account is closed separately.
        StavkaZatvaranja s = sDokumentom(konto, Money(), dug - pot, kZatvaranje, d, 95);
        s.partner = partner;
        out << s;
        E += dug - pot;
    }
    // R is the result and L the same amount with the opposite sign, so the loss lines can be
    // written with positive figures.
    const Money R = A - E;
    const Money L = E - A;
    const Money T = porezNaDobit(R, *s1, *s2, *s3);
    const Money O;

    // Transfer accounts are filled and emptied in turn, so each ends at zero. With A = 1000000 and
    // E = 600000, account rashodPrihod710 gets debits of 600000 and 400000 against a credit of
    // 1000000.
    if (p.noviKontniPlan) {
        out << sDokumentom(p.rashod5990, E, O, kZatvaranje, d, 95)
            << sDokumentom(p.rashod5990, O, E, kZatvaranje, d, 95)
            << sDokumentom(p.rashodPrihod710, E, O, QStringLiteral("Prenos rashoda"), d, 95)
            << sDokumentom(p.prihod6990, A, O, QStringLiteral("Prenos "), d, 95)
            << sDokumentom(p.rashodPrihod710, O, A, QStringLiteral("Prenos prihoda"), d, 95)
            << sOpisom(p.rashodPrihod710, R, O, QStringLiteral("utvrdjivanje rezultata"), d, 95)
            << sOpisom(p.preosRez712, O, R, QStringLiteral("rezultat"), d, 95);
        // With R = 400000 and rates of 9% and 12%, T is 300000 * 0.12 + 9000 = 45000. Account
        // dobit7240 is credited with 400000 and debited with 45000 and 355000, leaving the tax on
        // obaveze4810 and 355000 on dobit. Those two balances are marked 1, not 95, so later
        // balance reads include them.
        if (R > O) {
            const QString prenos = QStringLiteral("Prenos dobitka");
            const QString porez = QStringLiteral("Porez na dobit");
            out << sOpisom(p.preosRez712, R, O, QStringLiteral("rezultat"), d, 95)
                << sOpisom(p.dobit7200, O, R, prenos, d, 95) << sOpisom(p.dobit7200, R, O, prenos, d, 95)
                << sOpisom(p.dobit7240, O, R, prenos, d, 95) << sOpisom(p.porez721, T, O, porez, d, 1)
                << sOpisom(p.obaveze4810, O, T, porez, d, 1) << sOpisom(p.porez721, O, T, porez, d, 95)
                << sOpisom(p.dobit7240, T, O, porez, d, 95)
                << sOpisom(p.dobit7240, R - T, O, QStringLiteral("Prenos Neraspor. dobiti"), d, 95)
                << sOpisom(p.dobit, O, R - T, QStringLiteral("Raspored dobiti"), d, 1);
        } else {
            // Here R is zero or negative. The credit of R made above on preosRez712 is negative,
            // and this credit of L cancels it: for A = 300 and E = 500 they are -200 and 200. Only
            // gubitak keeps a balance.
            const QString prenos = QStringLiteral("Prenos gubitka");
            out << sOpisom(p.preosRez712, O, L, QStringLiteral("rezultat"), d, 95)
                << sOpisom(p.gubitak7201, L, O, prenos, d, 95) << sOpisom(p.gubitak7201, O, L, prenos, d, 95)
                << sOpisom(p.gubitak7241, L, O, prenos, d, 95) << sOpisom(p.gubitak7241, O, L, prenos, d, 95)
                << sOpisom(p.gubitak, L, O, prenos, d, 1);
        }
    } else {
        // The old chart goes straight through prihod6990: credited with A, debited with E, and the
        // difference moved to profit or loss below. No tax is posted, and the unset mark becomes
        // 95 on writing.
        out << sDokumentom(p.rashod5990, E, O, kZatvaranje, d, std::nullopt)
            << sDokumentom(p.rashod5990, O, E, QStringLiteral("Prenos "), d, std::nullopt)
            << sDokumentom(p.prihod6990, E, O, QStringLiteral("Prenos "), d, std::nullopt);
        // A result of exactly zero takes the loss branch, where both amounts are zero and are
        // skipped when the order is written.
        if (R > O)
            out << sDokumentom(p.prihod6990, R, O, QStringLiteral("Prenos na dobit"), d, std::nullopt)
                << sDokumentom(p.dobit, O, R, QStringLiteral("Raspored dobiti"), d, std::nullopt);
        else
            out << sDokumentom(p.prihod6990, O, L, QStringLiteral("Prenos na gub."), d, std::nullopt)
                << sDokumentom(p.gubitak, L, O, QStringLiteral("Prenos gubitka"), d, std::nullopt);
    }
    stavke = out;
    return true;
}

// Uses the same test as the writing loop in KnjiziNalogZatvaranja; if the two differed, an order
// could be emptied and receive no lines. Negative amounts count as amounts, and an empty list
// gives false.
bool imaIznosZaKnjizenje(const QList<StavkaZatvaranja>& stavke)
{
    for (const StavkaZatvaranja& s : stavke)
        if (!s.duguje.isZero() || !s.potrazuje.isZero())
            return true;
    return false;
}

QString porukaNistaZaKnjizenje(const QString& nalog)
{
    return QStringLiteral("Obračun nema nijedan iznos za knjiženje (sve stavke su 0,00): u nalog %1 ništa nije "
                          "upisano.")
        .arg(nalog.trimmed());
}

QString porukaNeproknjizeno(int brojGreske)
{
    return QStringLiteral("Obračun nije proknjizen, desila se greska:") + QString::number(brojGreske);
}

// The order of steps matters: check the input, ask the user, open the transaction, make sure of
// the header, find the next line number, delete the old lines, insert the new ones. Numbers must
// be read before the deletion, which removes the lines they come from.
IshodKnjizenja KnjiziNalogZatvaranja(ado::Connection& con, const QString& nalog, const QString& datumTekst,
                                     const QList<StavkaZatvaranja>& stavke, int* brojGreske, QString* greska)
{
    // Fills whichever outputs the caller supplied and returns the failure outcome, so each exit
    // can be a single return.
    const auto neuspeh = [&](int broj, const QString& tekst) {
        if (brojGreske)
            *brojGreske = broj;
        if (greska)
            *greska = tekst;
        return IshodKnjizenja::Greska;
    };
    // Every input is read before anything is written.
    const std::optional<QDate> datum = MojModul::ProcitajUnetiDatum(datumTekst);
    bool brojOk = false;
    // The first two characters of the order must be a number, which becomes its Vrsta: order 10001
    // gives 10.
    const int vrsta = nalog.left(2).toShort(&brojOk);
    if (!datum || !datum->isValid() || !brojOk || nalog.trimmed().isEmpty())
        return neuspeh(kNeodgovarajuciTip, QStringLiteral("Neodgovarajući tip podatka"));
    // Before any question or write: zero lines are never written, so such a
    // set would leave only a header and take the order's earlier lines away.
    if (!imaIznosZaKnjizenje(stavke))
        return IshodKnjizenja::NistaZaKnjizenje;

    // Lines of the order already in the ledger are posted lines; nothing
    // there tells this closing's own from another order's, so the user
    // decides before any is deleted.
    const std::optional<QVariant> uGlavnoj =
        skalar(con, QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog});
    if (!uGlavnoj)
        return neuspeh(kGreskaBaze, con.lastErrorText());
    // The second button is the default, so a careless Enter declines. Any answer but yes leaves
    // before the transaction is opened, with nothing changed.
    if (MojModul::NzCeo(*uGlavnoj) > 0
        && showMessage(QStringLiteral("Nalog %1 je već proknjižen u glavnu knjigu; knjiženje briše njegove stavke "
                                      "iz glavne knjige. Nastaviti?")
                           .arg(nalog),
                       MsgYesNo | MsgQuestion | MsgDefaultButton2)
               != MsgYes)
        return IshodKnjizenja::Odustao;

    const int sirinaDokumenta = db::sirinaTeksta(con, QStringLiteral("Nalog"), QStringLiteral("Dokument"));
    const int sirinaOpisa = db::sirinaTeksta(con, QStringLiteral("Nalog"), QStringLiteral("Opis"));
    const int sirinaPartnera = db::sirinaTeksta(con, QStringLiteral("Nalog"), QStringLiteral("Partner"));
    // A width of zero or less means no known limit, and the text is then left whole.
    const auto skrati = [](const QString& t, int n) { return n > 0 ? t.left(n) : t; };
    // An unset text is written as the empty text, not as NULL.
    const auto prazno = [](const QString& t) { return t.isEmpty() ? QStringLiteral("") : t; };

    ado::Transaction tr(con);
    if (!tr.isActive())
        return neuspeh(kGreskaBaze, con.lastErrorText());
    const auto baza = [&] { return neuspeh(kGreskaBaze, con.lastErrorText()); };

    const std::optional<QVariant> zaglavlja =
        skalar(con, QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = ?"), {nalog});
    if (!zaglavlja)
        return baza();
    // An existing header is kept with its own date and kind; only a missing one is inserted.
    if (MojModul::NzCeo(*zaglavlja) == 0
        && !con.execute(QStringLiteral("INSERT INTO NalogBr (Nalog, DatumNaloga, Vrsta) VALUES (?, ?, ?)"),
                        {nalog, *datum, vrsta}))
        return baza();

    // Without lines in Nalog the numbering starts from 1, even if Promet has some, as those are
    // deleted below. With lines in Nalog up to 7 and in Promet up to 12, the first new line gets
    // 13.
    int b = 0;
    // Numbering goes on after the order's highest earlier line only when
    // the order still has lines being entered.
    const std::optional<QVariant> uNalogu =
        skalar(con, QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {nalog});
    if (!uNalogu)
        return baza();
    if (MojModul::NzCeo(*uNalogu) > 0) {
        const std::optional<QVariant> maxNalog =
            skalar(con, QStringLiteral("SELECT MAX(RedBroj) FROM Nalog WHERE Nalog = ?"), {nalog});
        const std::optional<QVariant> maxPromet =
            skalar(con, QStringLiteral("SELECT MAX(RedBroj) FROM Promet WHERE Nalog = ?"), {nalog});
        if (!maxNalog || !maxPromet)
            return baza();
        b = MojModul::NzCeo(*maxNalog);
        // MAX over no rows is NULL, so the ledger's number is compared only when there is one.
        if (!MojModul::JePrazno(*maxPromet) && MojModul::NzCeo(*maxPromet) > b)
            b = MojModul::NzCeo(*maxPromet);
    }
    // The ledger's header goes with its lines: left alone it would stand in
    // the ledger with the old totals over no lines until the order is
    // posted again, and the posting writes it anew.
    if (!con.execute(QStringLiteral("DELETE FROM Nalog WHERE Nalog = ?"), {nalog})
        || !con.execute(QStringLiteral("DELETE FROM Promet WHERE Nalog = ?"), {nalog})
        || !con.execute(QStringLiteral("DELETE FROM PrometBr WHERE Nalog = ?"), {nalog}))
        return baza();

    // Taken once, so all lines of the order share the same journal time.
    const QDateTime dnevnik = QDateTime::currentDateTime();
    for (const StavkaZatvaranja& s : stavke) {
        // The number advances before zero lines are skipped, so a skipped line leaves a gap: if
        // the second of three is zero, the order gets 1 and 3.
        ++b;
        if (s.duguje.isZero() && s.potrazuje.isZero())
            continue;
        QString kolone = QStringLiteral("Nalog, RedBroj, Datum, DatumDnevnika, Konto, RJ, Duguje, Potrazuje, "
                                        "Dokument, Opis, Promena");
        QString mesta = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
        QVariantList v{nalog,
                       b,
                       s.datum,
                       dnevnik,
                       s.konto,
                       QStringLiteral(""),
                       novac(s.duguje),
                       novac(s.potrazuje),
                       prazno(skrati(s.dokument, sirinaDokumenta)),
                       prazno(skrati(s.opis.value_or(QString()), sirinaOpisa)),
                       s.promena.value_or(95)};
        // Without a partner the column is left out of the statement, so it takes its own default
        // instead of an empty text.
        if (!s.partner.trimmed().isEmpty()) {
            kolone += QStringLiteral(", Partner");
            mesta += QStringLiteral(", ?");
            v << skrati(s.partner, sirinaPartnera);
        }
        if (!con.execute(QStringLiteral("INSERT INTO Nalog (%1) VALUES (%2)").arg(kolone, mesta), v))
            return baza();
    }
    if (!tr.commit())
        return baza();
    // Success means the lines stand in Nalog; nothing has been inserted into Promet, which has
    // lost the order's earlier lines until the order is posted.
    return IshodKnjizenja::Proknjizeno;
}

} // namespace vrk::ledger
