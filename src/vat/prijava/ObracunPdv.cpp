/*
 * Sums one month of the output and input books in the database and turns the sums into the ordered
 * fields of the return. The layout decides which columns are summed, how the period is expressed
 * and which fields are put in the answer. Input VAT is first gathered into four groups, and the
 * fields are then built from these groups and the output sums. Each failure is thrown as a Prekid
 * and ends in one catch, which reports it and answers nothing, so a caller gets either a whole
 * list or none. The books are only read; the one state kept between calls is ImaHK.
 */
#include "vat/prijava/ObracunPdv.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::vat {

namespace {

// Thrown and caught inside ObracunajIzKnjiga alone; it carries the text to be reported.
struct Prekid
{
    QString tekst;
};

// Spaces around the number are accepted, so " 03 " gives 3; an empty text or "3a" answers false.
bool ceoBroj(const QString& tekst, int& broj)
{
    bool ok = false;
    broj = tekst.trimmed().toInt(&ok);
    return ok;
}

// The period condition on a date column and its values.  The month is a
// range of dates (first day included, next month's first day not), which
// the books' date indexes serve; the layout before 2006 goes by the month
// alone, since its working database holds one year.
QString uslovPerioda(const ado::Connection& con, const UlazObracuna& u, int godina, int mesec, const QString& kolona,
                     QVariantList& vrednosti)
{
    // The year is not read in this layout, so godina is still 0 here and must not be used. The
    // values are appended in the order of the question marks in the condition.
    if (u.izgled == IzgledPrijave::Pre2006) {
        vrednosti << mesec;
        return con.dialect() == ado::Dialect::Postgres
                   ? QStringLiteral("EXTRACT(MONTH FROM %1) = ?").arg(kolona)
                   : QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) = ?").arg(kolona);
    }
    // March 2025 gives 2025-03-01 and 2025-04-01; for December addMonths steps into January of the
    // next year. The open upper end also keeps rows that carry a time on the last day.
    const QDate od(godina, mesec, 1);
    vrednosti << od << od.addMonths(1);
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(kolona);
}

} // namespace

// SUM over no rows, or over NULLs alone, is NULL; here it becomes zero, so a month without entries
// still computes.
Money IznosIliNula(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    return MojModul::NzIznos(v);
}

std::optional<Money> polje(const PoljaObracuna& polja, const QString& ime)
{
    for (const auto& [k, v] : polja)
        if (k.compare(ime, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

std::optional<PoljaObracuna> ObracunPdv::ObracunajIzKnjiga(ado::Connection& con, const UlazObracuna& u)
{
    const bool od2025 = u.izgled == IzgledPrijave::Od2025;
    const bool pre2006 = u.izgled == IzgledPrijave::Pre2006;
    try {
        int mesec = 0, godina = 0;
        // The month is checked first, because the year's check below and the period condition
        // build a QDate from it.
        if (!ceoBroj(u.mesec, mesec) || mesec < 1 || mesec > 12)
            throw Prekid{QStringLiteral("Mesec \"%1\" nije ispravan.").arg(u.mesec)};
        // QDate has no year 0 but accepts negative years, hence the separate test for a year below
        // 1.
        if (!pre2006 && (!ceoBroj(u.godina, godina) || !QDate(godina, mesec, 1).isValid() || godina < 1))
            throw Prekid{QStringLiteral("Godina \"%1\" nije ispravna.").arg(u.godina)};

        if (!pre2006) {
            // Run for the column names of its result; whether it finds a row does not matter.
            // ImaHK is only ever set here, never cleared.
            QSqlQuery q;
            if (!con.select(q, QStringLiteral("SELECT * FROM ira WHERE Record = -1")))
                throw Prekid{QStringLiteral("Knjiga izlaznih računa nije pročitana: ") + con.lastErrorText()};
            if (MojModul::PostojiPolje(q.record(), QStringLiteral("HK")))
                ImaHK = true;
        }

        // Output book: one sum per column.
        // The turnover lines are the rates' bases as the book keeps them
        // (to VAT payers and to final consumers), never an invoice total
        // less other categories: that would leave the VAT inside them.
        QStringList kolone{QStringLiteral("NePodl"), QStringLiteral("Nulta"),
                           QStringLiteral("PorObvez"), QStringLiteral("PorPotr"), QStringLiteral("OsnObvez"),
                           QStringLiteral("OsnPotr")};
        // A column is named only for the layouts that use it, since one missing from the table
        // makes the whole query fail.
        if (!pre2006) {
            kolone << QStringLiteral("Oslob") << QStringLiteral("PorObvezNS") << QStringLiteral("PorPotrNS")
                   << QStringLiteral("OsnObvezNS") << QStringLiteral("OsnPotrNS");
            if (od2025)
                kolone << QStringLiteral("PorObvezSS") << QStringLiteral("PorPotrSS") << QStringLiteral("OsnObvezSS")
                       << QStringLiteral("OsnPotrSS");
        }
        // Keyed by column name. A column that was not summed reads as zero, so the formulas below
        // can name the NS and SS columns in every layout.
        QHash<QString, Money> I;
        {
            QStringList sume;
            for (const QString& k : kolone)
                sume << QStringLiteral("SUM(%1)").arg(k);
            QVariantList v;
            const QString uslov = uslovPerioda(con, u, godina, mesec, QStringLiteral("Datum"), v);
            QSqlQuery q;
            // An aggregate without GROUP BY answers one row even for an empty month, so a missing
            // row means failure and not "no entries".
            if (!con.select(q, QStringLiteral("SELECT %1 FROM ira WHERE %2").arg(sume.join(QStringLiteral(", ")), uslov),
                            v)
                || !q.next())
                throw Prekid{QStringLiteral("Knjiga izlaznih računa nije sabrana: ") + con.lastErrorText()};
            for (int i = 0; i < kolone.size(); ++i)
                I.insert(kolone[i], IznosIliNula(q.value(i)));
        }

        // Input book: deductible and non-deductible VAT by group of kinds.
        struct Grupa
        {
            Money odb, neodb;
        };
        // A group without rows in the month is absent from the result and keeps these zero
        // amounts.
        Grupa domaci, uvoz, pausal, ino;
        {
            QVariantList v;
            const QString uslov = uslovPerioda(con, u, godina, mesec,
                                               !pre2006 && u.chkDatumRacuna ? QStringLiteral("DatumFakture")
                                                                            : QStringLiteral("Datum"),
                                               v);
            QSqlQuery q;
            // A NULL Tip passes neither comparison and lands in group 0 as well.
            if (!con.select(q,
                            // Kinds above 6 fall in a group nobody reads; a
                            // condition on Tip would draw the planner to the
                            // serial-number index instead of the date's.
                            QStringLiteral("SELECT CASE WHEN Tip < 4 THEN 3 WHEN Tip <= 6 THEN Tip ELSE 0 END AS Grupa, "
                                           "SUM(PorOdbi), SUM(PorNeOdbi) FROM ura WHERE %1 "
                                           "GROUP BY CASE WHEN Tip < 4 THEN 3 WHEN Tip <= 6 THEN Tip ELSE 0 END")
                                .arg(uslov),
                            v))
                throw Prekid{QStringLiteral("Knjiga ulaznih računa nije sabrana: ") + con.lastErrorText()};
            while (q.next()) {
                const int g = q.value(0).toInt();
                // Read before IznosIliNula turns NULL into zero, as the two cases differ below:
                // with PorOdbi all NULL and PorNeOdbi 12, domestic counts 12 and import counts 0.
                const bool bezOdbitnog = q.value(1).isNull();
                Grupa r{IznosIliNula(q.value(1)), IznosIliNula(q.value(2))};
                // Import, farmers and foreign services count nothing while
                // their deductible sum is missing.
                if (g != 3 && bezOdbitnog)
                    r = {};
                switch (g) {
                case 3: domaci = r; break;
                case 4: uvoz = r; break;
                case 5: pausal = r; break;
                case 6: ino = r; break;
                default: break;
                }
            }
        }

        const auto i = [&](const char* k) { return I.value(QLatin1String(k)); };
        const auto R = [](Money m) { return MojModul::ZaokruziIznos(m, 2); };
        PoljaObracuna p;
        const auto stavi = [&](const char* ime, std::optional<Money> m) { p << qMakePair(QLatin1String(ime), m); };

        const Money polje10 = i("OsnObvez") + i("OsnPotr");
        const Money osnovica7 = i("OsnObvezNS") + i("OsnPotrNS");
        const Money osnovica15 = i("OsnObvezSS") + i("OsnPotrSS");
        Money polje11, polje12;
        if (pre2006) {
            polje11 = i("Nulta");
            polje12 = i("NePodl");
        } else {
            polje11 = i("Nulta");
            // With either option on, Oslob goes to Polje12 whatever its value. Otherwise NePodl
            // fills in when Oslob is zero: Oslob 0 and NePodl 40 give Polje11 = 40 and Polje12 =
            // 0, while Oslob 5 leaves Nulta in Polje11 and gives Polje12 = 5.
            if (u.OpcijaKuf || u.OpcijaPelva) {
                polje12 = i("Oslob");
            } else if (i("Oslob").isZero() && !i("NePodl").isZero()) {
                polje11 = i("NePodl");
                polje12 = Money();
            } else {
                polje12 = i("Oslob");
            }
        }

        const Money polje13 = i("PorObvez") + i("PorPotr");
        const Money polje14 = domaci.odb + domaci.neodb;
        const Money polje15 = uvoz.odb + uvoz.neodb;
        // The newer layouts show only the deductible part here; the full VAT on foreign services
        // stands in Polje16_I.
        const Money polje16 = pre2006 ? ino.odb + ino.neodb : ino.odb;
        const Money polje17 = pausal.odb + pausal.neodb;
        // On the newer layouts VAT on foreign services is owed and deducted at once: 18 deductible
        // and 2 non-deductible raise the output by 20 and odbitni by 18, leaving 2 to pay.
        Money izlazni = polje13;
        if (!pre2006)
            izlazni += i("PorObvezNS") + i("PorPotrNS") + ino.odb + ino.neodb;
        if (od2025)
            izlazni += i("PorObvezSS") + i("PorPotrSS");
        const Money odbitni = uvoz.odb + ino.odb + pausal.odb + domaci.odb;
        const Money polje18 = pre2006 ? R(polje13) : izlazni;
        // Each part is rounded before adding, so the total agrees with the rounded lines: 10.004
        // twice gives 20.00, not 20.01.
        const Money polje19 = R(polje14) + R(polje15) + R(polje16) + R(polje17);
        Money polje20 = domaci.neodb + uvoz.neodb + pausal.neodb;
        // Only here does Polje16 include the non-deductible part of foreign services, so only here
        // must it be taken off again on the way to Polje21.
        if (pre2006)
            polje20 += ino.neodb;
        std::optional<Money> polje22, polje23;
        // Exactly one of the two gets a value; equal sums give Polje23 = 0. Output 300 against 500
        // deductible gives Polje23 = 200 and leaves Polje22 without a value.
        if (odbitni >= izlazni)
            polje23 = odbitni - izlazni;
        else
            polje22 = izlazni - odbitni;

        // The order of these calls is the order of the answer. A field foreign to the layout is
        // left out, while PoljeEl and its two companions are listed without a value; polje()
        // answers nullopt for both.
        stavi("Polje10", polje10);
        if (od2025)
            stavi("Polje10_15", osnovica15);
        if (!pre2006)
            stavi("Polje10_7", osnovica7);
        stavi("Polje11", polje11);
        stavi("Polje12", polje12);
        if (od2025)
            stavi("PoljeEl", std::nullopt);
        stavi("Polje13", polje13);
        if (od2025)
            stavi("Polje13_15", i("PorObvezSS") + i("PorPotrSS"));
        if (!pre2006)
            stavi("Polje13_7", i("PorObvezNS") + i("PorPotrNS"));
        stavi("Polje14", polje14);
        stavi("Polje15", polje15);
        if (!pre2006)
            stavi("Polje16_I", ino.odb + ino.neodb);
        stavi("Polje16", polje16);
        stavi("Polje17", polje17);
        if (od2025) {
            stavi("PoljeEl_Izlazni", std::nullopt);
            stavi("PoljeEl_Ulazni", std::nullopt);
        }
        stavi("Polje18", polje18);
        stavi("Polje19", polje19);
        stavi("Polje20", polje20);
        stavi("Polje21", polje19 - polje20);
        stavi("Polje22", polje22);
        stavi("Polje23", polje23);
        return p;
    } catch (const Prekid& g) {
        MojModul::PrijaviGresku(QStringLiteral("ObracunajIzKnjiga"), -2147217900, g.tekst, true, true, &con);
        // Cleared after the report, which is handed the connection, so that a handled failure does
        // not linger for the next user of it.
        con.clearErrors();
        return std::nullopt;
    }
}

} // namespace vrk::vat
