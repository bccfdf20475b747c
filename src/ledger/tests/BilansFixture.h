/*
 * Builds a small ledger with balance sheet definitions, runs the balance creation on it and
 * returns the result as text. pripremiBilanse() has to succeed first, because the other helpers
 * write to the tables it creates. Definitions go in through upisi() and ledger lines through
 * promet(); ulaz() then supplies the input for kreiraj(), and bilansRedovi() reads what was
 * produced. The insert helpers return false on failure, so tests can check each step.
 */
#pragma once
// A working database with the ledger and the balance tables: helpers to
// define reports, positions and layout rows, to post ledger lines and to
// read rows back with amounts to two decimals.

#include "LedgerFixture.h"
#include "db/template/BalanceTables.h"
#include "ledger/balance/KreiranjeBilansa.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

struct BilansFixture : LedgerFixture
{
    // The ledger comes first, and if it cannot be prepared the balance tables are not attempted.
    bool pripremiBilanse()
    {
        return pripremiKnjige()
               && napravi({QStringLiteral("Bilansi"), QStringLiteral("AOP"), QStringLiteral("AOPBilans"),
                           QStringLiteral("Bilans"), QStringLiteral("BilansProsiren")});
    }
    bool bilans(const QString& kod, const QString& opis)
    {
        return con().execute(QStringLiteral("INSERT INTO Bilansi (Bilans, Opis) VALUES (?, ?)"), {kod, opis});
    }
    // formula: a QVariant() for a null formula.
    bool pozicija(const QString& aop, const QVariant& formula, const QString& algoritam = QStringLiteral("S"),
                  const QString& kod = QStringLiteral("BS"), const QVariantMap& ostalo = {})
    {
        QVariantMap k{{"AOP", aop}, {"Opis", QStringLiteral("Pozicija ") + aop}, {"Formula", formula},
                      {"Algoritam", algoritam}, {"Bilans", kod}, {"Nula", 0}, {"PS", 0}, {"ZN", 0}, {"Znak", "+"}};
        // Entries in ostalo replace the defaults of the same column or add new columns, so {"PS",
        // 1} changes PS and leaves the rest alone.
        for (auto it = ostalo.begin(); it != ostalo.end(); ++it)
            k[it.key()] = it.value();
        return upisi(QStringLiteral("AOP"), k);
    }
    bool red(const QString& aop, const QString& kod = QStringLiteral("BS"), const QVariant& grupa = QVariant(),
             const QVariantMap& ostalo = {})
    {
        QVariantMap k{{"AOP", aop}, {"Bilans", kod}, {"Grupa", grupa}};
        for (auto it = ostalo.begin(); it != ostalo.end(); ++it)
            k[it.key()] = it.value();
        return upisi(QStringLiteral("AOPBilans"), k);
    }
    bool upisi(const QString& tabela, const QVariantMap& k)
    {
        QStringList z;
        // One placeholder per column. QVariantMap returns keys() and values() in the same sorted
        // order, so every value meets its own column. Table and column names are pasted into the
        // statement, and only the values are bound.
        for (int i = 0; i < k.size(); ++i)
            z << QStringLiteral("?");
        if (con().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, k.keys().join(QStringLiteral(", ")), z.join(QStringLiteral(", "))),
                          k.values()))
            return true;
        // Callers see just false, so the database's reason is logged here.
        qWarning("%s", qPrintable(con().lastErrorText()));
        return false;
    }
    // A ledger line of 2024: account, debit, credit, kind, date.
    bool promet(const QString& konto, const char* dug, const char* pot, int promena = 10,
                const QDate& d = QDate(2024, 6, 1))
    {
        // All lines go into document 1, and the growing number keeps them distinct within it.
        return stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++m_rb, konto, QLatin1String(dug),
                      QLatin1String(pot), {{"Datum", d}, {"Promena", promena}});
    }
    // The ledger of the examples: 2000 opening D 500, D 300, P 100, 2010
    // D 50 P 250, 2000 closing P 200.
    bool primerPrometa()
    {
        // Kind 0 is the opening and 95 the closing. Account 2000 thus has D 800 and P 300, a
        // balance of 500, or 700 without the closing line; 2010 ends at 50 - 250 = -200.
        return promet("2000", "500", "0", 0, QDate(2024, 1, 1)) && promet("2000", "300", "0")
               && promet("2000", "0", "100") && promet("2010", "50", "250") && promet("2000", "0", "200", 95, QDate(2024, 12, 31));
    }
    // The period covers all of 2024, the opening on 1 January and the closing on 31 December
    // included.
    ledger::UlazBilansa ulaz(const QString& kod = QStringLiteral("BS"))
    {
        ledger::UlazBilansa u;
        u.bilans = kod;
        u.od = QDate(2024, 1, 1);
        u.doDatuma = QDate(2024, 12, 31);
        return u;
    }
    bool kreiraj(const ledger::UlazBilansa& u)
    {
        ledger::KreiranjeBilansa k(con());
        return k.KreirajBilans(u);
    }
    // The rows of a query, amounts to two decimals, NULL as "<null>".
    QStringList iznosi(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        // A failed query comes back as a single row with the error text, so it shows up in the
        // comparison and is not taken for an empty result.
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p))
            return {QStringLiteral("<greška> ") + con().lastErrorText()};
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // Only Money and double values are formatted as amounts, so 12.5 reads "12.50"
                // while whole numbers and codes keep their own text.
                const auto m = v.typeId() == qMetaTypeId<Money>() || v.typeId() == QMetaType::Double
                                   ? MojModul::ProcitajIznos(v)
                                   : std::nullopt;
                r << (v.isNull() ? QStringLiteral("<null>") : m ? m->toString(2) : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    // AOP|Duguje|Potrazuje|Saldo|Iznos|PocIznos of the report's rows by code.
    QStringList bilansRedovi(const QString& kod = QStringLiteral("BS"))
    {
        // IDBilansa settles the order when a code has several rows, which keeps the comparison
        // stable.
        return iznosi(QStringLiteral("SELECT AOP, Duguje, Potrazuje, Saldo, Iznos, PocIznos FROM Bilans "
                                     "WHERE Bilans = ? ORDER BY AOP, IDBilansa"),
                      {kod});
    }
    // Last line number used by promet(); it starts again from zero with each new fixture.
    int m_rb = 0;
};

} // namespace vrk::test
