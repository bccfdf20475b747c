/*
 * Puts known rows into the ledger tables with plain SQL, so a test decides the exact starting
 * state without going through the code it checks. pripremiKnjige has to follow the opening of the
 * database and come before the other helpers. konto, zaglavlje and stavka then add accounts, order
 * headers and order lines, fin makes the ledger object on them, and iznos reads amounts back as
 * text.
 */
#pragma once
// A working database with the ledger tables of a new firm-year, the chart,
// partners and locations, on which ledger objects are made; helpers to add
// orders and read rows back.

#include "ledger/Finansijsko.h"
#include "ledger/modFinansijsko.h"
#include "db/Vrednosti.h"
#include "master/tests/PartnerFixture.h"

namespace vrk::test {

struct LedgerFixture : PartnerFixture
{
    bool pripremiKnjige()
    {
        // The three kinds of order come in pairs: a table of lines and one of headers with Br
        // added to the name. zaglavlje and stavka rely on that naming.
        return pripremi({QStringLiteral("Partneri"), QStringLiteral("Objekat"), QStringLiteral("KontniPlan"),
                         QStringLiteral("Nalog"), QStringLiteral("NalogBr"), QStringLiteral("tPromet"),
                         QStringLiteral("tPrometBr"), QStringLiteral("Promet"), QStringLiteral("PrometBr"),
                         QStringLiteral("SetupFin"), QStringLiteral("TrgKnjiga")});
    }
    // Kupci is stored as 0 and columns such as Dobavljaci and Objekti are not named, so a test
    // that needs them sets them with an UPDATE afterwards.
    bool konto(const QString& k, const QString& opis, bool analitika = false, bool aktivan = true)
    {
        return con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                            "VALUES (?, ?, ?, 0, ?)"),
                             {k, opis, analitika ? 1 : 0, aktivan ? 1 : 0});
    }
    // Takes the name of the line table and adds Br: "Nalog" writes to NalogBr. The totals, the
    // line count and Knjizeno start at 0 even if lines exist, so that a test can see them being
    // filled in.
    bool zaglavlje(const QString& tabela, const QString& nalog, int vrsta = 10, const QDate& d = QDate(2024, 3, 5))
    {
        return con().execute(QStringLiteral("INSERT INTO %1Br (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, "
                                            "UkupnoPotrazuje, Saldo, Stavki, Knjizeno) VALUES (?, ?, ?, 0, 0, 0, 0, 0)")
                                 .arg(tabela),
                             {nalog, vrsta, d});
    }
    bool stavka(const QString& tabela, const QString& nalog, int rb, const QString& konto, const QString& dug,
                const QString& pot, const QVariantMap& ostalo = {})
    {
        // The column names and the values are two lists matched by position, so whatever is added
        // to one must be added to the other at the same place.
        QStringList imena{QStringLiteral("Nalog"), QStringLiteral("RedBroj"), QStringLiteral("Konto"),
                          QStringLiteral("Duguje"), QStringLiteral("Potrazuje")};
        // Both amounts must be texts that Money can parse, since the results are dereferenced
        // without a test. Text keeps decimals a double could lose, such as 50.0425.
        QVariantList v{nalog, rb, konto, QVariant::fromValue(*Money::parse(dug)), QVariant::fromValue(*Money::parse(pot))};
        // Datum and Promena get defaults only when the caller does not give them. Naming a column
        // twice in an INSERT is refused, so ostalo has to replace the default and not follow it. A
        // null Datum in ostalo counts as given and is stored as null.
        if (!ostalo.contains(QStringLiteral("Datum"))) {
            imena << QStringLiteral("Datum");
            v << QDate(2024, 3, 5);
        }
        if (!ostalo.contains(QStringLiteral("Promena"))) {
            imena << QStringLiteral("Promena");
            v << 10;
        }
        for (auto it = ostalo.begin(); it != ostalo.end(); ++it) {
            imena << it.key();
            v << it.value();
        }
        // One question mark for each collected name, so the statement fits however many extra
        // columns were passed.
        QStringList z;
        for (int i = 0; i < imena.size(); ++i)
            z << QStringLiteral("?");
        if (!con().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabela, imena.join(QStringLiteral(", ")), z.join(QStringLiteral(", "))),
                           v)) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        return true;
    }
    // Gives null when the object cannot be made and logs the reason, so a test should check the
    // pointer. Rows that creation is meant to see must be written before this call.
    std::unique_ptr<ledger::Finansijsko> fin()
    {
        QString why;
        auto f = ledger::Finansijsko::napravi(&why);
        if (!f)
            qWarning("%s", qPrintable(why));
        return f;
    }
    // Amounts as the database gives them, to two decimals.
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        // Having no row is reported like a failed read, so a test cannot mistake a missing header
        // for empty totals.
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p) || rs.eof())
            return QStringLiteral("<greška>");
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            const int tip = v.typeId();
            // Whole numbers are sorted out before the attempt to read an amount, so that counts
            // and flags are shown without decimals: a header reads "100.09|100.00|0.09|2|1" and
            // not "2.00|1.00" at its end.
            const bool ceo = tip == QMetaType::Int || tip == QMetaType::LongLong || tip == QMetaType::Short
                             || tip == QMetaType::Bool;
            const auto m = MojModul::ProcitajIznos(v);
            // The order of the choices matters: null first, then whole numbers, then amounts, and
            // plain text for what is none of these.
            out << (v.isNull() ? QStringLiteral("<null>")
                    : ceo       ? QString::number(v.toLongLong())
                    : m         ? m->toString(2)
                                : v.toString());
        }
        return out.join(u'|');
    }
};

} // namespace vrk::test
