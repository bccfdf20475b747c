// The standard balance sheet (BS) and income statement (BU) of a new
// firm-year, in the shape of the statutory forms of a small firm, over the
// groups of the chart the year is made with.
//
// The balance run writes a plain position's amount without its sign, so a
// line of the form is a formula position over two plain positions of the
// same accounts, one summing their debits and one their credits: an asset
// or an expense is debit less credit, equity, a liability or a revenue
// credit less debit, and a line keeps its true sign on any books.  The
// account lists are ranges over whole groups, so that every account a firm
// opens in a group counts where the form counts it.  The balance sheet
// takes the books as they stand (with the closing order); besides the
// closing's result accounts its equity holds the year's result not yet
// closed (the revenue, expense and result classes), so that it balances
// before the closing and after it.  The income statement leaves the closing
// order out, so its result is the year's whatever the day it is run on; the
// closing's transfer accounts (the 6990/5990 or 7990 ones) and the
// off-balance and cost-accounting records (class 0, class 8 and 9) stand in
// neither report.  A range is read as whole numbers, so class 0's accounts,
// which begin with a zero, could not be named by one anyway.
#include "db/template/BalanceTables.h"

#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::db::templates {

namespace {

// One line of a form: its code (a formula position), mark, text, layout
// group and column; the accounts in each chart, or an expression over the
// codes of lines before it; the side an account list is read from.
struct LinijaBilansa
{
    const char* bilans;
    const char* aop;
    const char* oznaka;
    const char* opis;
    const char* grupa;
    int kolona;
    const char* noviKP;  // account list of the new chart, or "(" expression
    const char* stariKP; // account list of the old chart; nullptr: as in the new chart
    bool dugovna;        // debit less credit (assets, expense)
};

// clang-format off
const LinijaBilansa kLinije[] = {
    {"BS", "A001", "A", "STALNA IMOVINA", "A", 1, "1200-1299,1400-1499", nullptr, true},
    {"BS", "A002", "B", "ZALIHE", "A", 1, "1000-1199,1300-1399,1500-1999", "1000-1199,1300-1399,1500-1999,2000-2199", true},
    {"BS", "A003", "C", "KRATKOROČNA POTRAŽIVANJA", "A", 1, "2000-2299,2500-2599", "2200-2299", true},
    {"BS", "A004", "D", "KRATKOROČNI FINANSIJSKI PLASMANI", "A", 1, "2300-2399", nullptr, true},
    {"BS", "A005", "E", "GOTOVINSKI EKVIVALENTI I GOTOVINA", "A", 1, "2400-2499,2600-2699", "2400-2699", true},
    {"BS", "A006", "F", "PDV I AKTIVNA VREMENSKA RAZGRANIČENJA", "A", 1, "2700-2999", nullptr, true},
    {"BS", "A009", "G", "UKUPNA AKTIVA", "A", 2, "(A001+A002+A003+A004+A005+A006)", nullptr, true},
    {"BS", "A011", "A.I", "Osnovni kapital i rezerve", "P", 1, "3000-3399", "3000-3299,3400-3999", false},
    {"BS", "A012", "A.II", "Neraspoređeni dobitak ili gubitak", "P", 1, "3400-3999,351", "3300-3399", false},
    {"BS", "A013", "A.III", "Rezultat tekuće godine (nezaključen)", "P", 1, "5000-7999,710,712,721", "6000-7999", false},
    {"BS", "A014", "A", "KAPITAL", "P", 2, "(A011+A012+A013)", nullptr, false},
    {"BS", "A015", "B", "DUGOROČNA REZERVISANJA I DUGOROČNE OBAVEZE", "P", 1, "4000-4199", "4000-4999", false},
    {"BS", "A016", "C", "KRATKOROČNE OBAVEZE", "P", 1, "4200-4999", "5000-5999", false},
    {"BS", "A019", "D", "UKUPNA PASIVA", "P", 2, "(A014+A015+A016)", nullptr, false},
    {"BU", "A101", "1", "POSLOVNI PRIHODI", "P", 1, "6000-6599", nullptr, false},
    {"BU", "A102", "2", "POSLOVNI RASHODI", "R", 1, "5000-5599", "7000-7699", true},
    {"BU", "A103", "3", "POSLOVNI REZULTAT", "Z", 2, "(A101-A102)", nullptr, false},
    {"BU", "A104", "4", "FINANSIJSKI I OSTALI PRIHODI", "P", 1, "6600-6989,6991-6999", nullptr, false},
    {"BU", "A105", "5", "FINANSIJSKI I OSTALI RASHODI", "R", 1, "5600-5989,5991-5999", "7700-7989,7991-7999", true},
    {"BU", "A106", "6", "REZULTAT PRIJE OPOREZIVANJA", "Z", 2, "(A103+A104-A105)", nullptr, false},
    // The old chart's closing books no tax.
    {"BU", "A107", "7", "POREZ NA DOBIT", "R", 1, "721", "(0)", true},
    {"BU", "A108", "8", "NETO REZULTAT", "Z", 2, "(A106-A107)", nullptr, false},
};
// clang-format on

// The two plain positions of a line: its code plus 200 sums the debits,
// plus 400 the credits.
QString pomocna(const char* aop, int pomak)
{
    return QStringLiteral("A%1").arg(QString::fromLatin1(aop + 1).toInt() + pomak, 3, 10, QLatin1Char('0'));
}

} // namespace

QList<StandardnaPozicija> standardnePozicijeBilansa(bool noviKP)
{
    QList<StandardnaPozicija> out;
    for (const LinijaBilansa& l : kLinije) {
        const QString formula = QLatin1String(!noviKP && l.stariKP ? l.stariKP : l.noviKP);
        const QString bilans = QLatin1String(l.bilans);
        const QString aop = QLatin1String(l.aop);
        const QString opis = QString::fromUtf8(l.opis);
        // The income statement leaves the closing order out.
        const int zn = bilans == QLatin1String("BU") ? 1 : 0;
        StandardnaPozicija linija{bilans, aop, opis, formula, QStringLiteral("S"), zn,
                                  QLatin1String(l.oznaka), l.kolona, QLatin1String(l.grupa), aop.mid(1)};
        if (!formula.startsWith(u'(')) {
            const QString d = pomocna(l.aop, 200), p = pomocna(l.aop, 400);
            out << StandardnaPozicija{bilans, d, opis + QStringLiteral(" - duguje"), formula, QStringLiteral("D"),
                                      zn, {}, 0, {}, {}}
                << StandardnaPozicija{bilans, p, opis + QStringLiteral(" - potražuje"), formula, QStringLiteral("P"),
                                      zn, {}, 0, {}, {}};
            linija.formula = l.dugovna ? QStringLiteral("(%1-%2)").arg(d, p) : QStringLiteral("(%1-%2)").arg(p, d);
        }
        out << linija;
    }
    return out;
}

bool jePomocnaPozicija(const StandardnaPozicija& p) { return p.oznaka.isEmpty(); }

} // namespace vrk::db::templates

namespace vrk::db {

bool upisiStandardneBilanse(ado::Connection& con, bool noviKP, QString* why)
{
    const auto fail = [&](const QString& what) {
        if (why)
            *why = what + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    for (const char* t : {"Bilansi", "AOP", "AOPBilans"})
        if (!catalogHasRelation(con, QLatin1String(t), RelationKind::Table))
            return true;
    const QList<templates::StandardnaPozicija> pozicije = templates::standardnePozicijeBilansa(noviKP);
    const QList<std::pair<QString, QString>> izvestaji{{QStringLiteral("BS"), QStringLiteral("Bilans stanja")},
                                                       {QStringLiteral("BU"), QStringLiteral("Bilans uspjeha")}};
    for (const auto& [kod, opis] : izvestaji) {
        // A report the firm has, or whose position codes its own positions
        // already use, stays as the firm made it.
        QStringList kodovi;
        for (const auto& p : pozicije)
            if (p.bilans == kod)
                kodovi << p.aop;
        const QVariant ima = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Bilansi WHERE Bilans = ?"), {kod});
        if (!ima.isValid())
            return fail(QStringLiteral("Bilansi"));
        if (ima.toLongLong() > 0)
            continue;
        QString mesta;
        for (int i = 0; i < kodovi.size(); ++i)
            mesta += i ? QStringLiteral(", ?") : QStringLiteral("?");
        QVariantList vrednosti;
        for (const QString& k : kodovi)
            vrednosti << k;
        const QVariant zauzete =
            con.scalar(QStringLiteral("SELECT COUNT(*) FROM AOP WHERE AOP IN (%1)").arg(mesta), vrednosti);
        if (!zauzete.isValid())
            return fail(QStringLiteral("AOP"));
        if (zauzete.toLongLong() > 0)
            continue;
        if (!con.execute(QStringLiteral("INSERT INTO Bilansi (Bilans, Opis) VALUES (?, ?)"), {kod, opis}))
            return fail(QStringLiteral("Bilansi ") + kod);
        for (const auto& p : pozicije) {
            if (p.bilans != kod)
                continue;
            if (!con.execute(QStringLiteral("INSERT INTO AOP (AOP, Opis, Formula, Algoritam, Bilans, Nula, PS, ZN, "
                                            "Znak) VALUES (?, ?, ?, ?, ?, 0, 0, ?, '+')"),
                             {p.aop, p.opis, p.formula, p.algoritam, kod, p.zn}))
                return fail(QStringLiteral("AOP ") + p.aop);
            // The sums of a line are no line of the printed form.
            if (!templates::jePomocnaPozicija(p)
                && !con.execute(QStringLiteral("INSERT INTO AOPBilans (AOP, Bilans, OznReda, Kolona, Grupa, Podgrupa) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"),
                                {p.aop, kod, p.oznaka, p.kolona, p.grupa, p.podgrupa}))
                return fail(QStringLiteral("AOPBilans ") + p.aop);
        }
    }
    return true;
}

} // namespace vrk::db
