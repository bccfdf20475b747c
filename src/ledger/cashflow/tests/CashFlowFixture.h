#pragma once
// The ledger of the cash-flow examples, old chart, 2024: a receipt of a
// customer through the bank in March, a supplier paid in April, a line of a
// kind the report does not read, a line on an account the chart lacks and
// the bank's opening balance.

#include "ledger/tests/LedgerFixture.h"
#include "ledger/tests/BazePoDijalektu.h"

namespace vrk::test {

struct CashFlowFixture : LedgerFixture
{
    bool pripremiCashFlow()
    {
        return pripremiKnjige() && konto(QStringLiteral("2610"), QStringLiteral("Tekući račun"))
               && konto(QStringLiteral("2020"), QStringLiteral("Kupci u zemlji"))
               && konto(QStringLiteral("4330"), QStringLiteral("Dobavljači u zemlji"))
               && konto(QStringLiteral("5000"), QStringLiteral("Nabavka"))
               && partner({{"Partner", "K1"}, {"NazivFirme", "Kupac Jedan"}})
               && partner({{"Partner", "D1"}, {"NazivFirme", "Dobavljač Jedan"}})
               && red("2610", "800", "0", 10, QDate(2024, 3, 10)) && red("2020", "0", "800", 10, QDate(2024, 3, 10), "K1")
               && red("4330", "300", "0", 11, QDate(2024, 4, 15), "D1") && red("2610", "0", "300", 11, QDate(2024, 4, 15))
               && red("5000", "120", "0", 20, QDate(2024, 5, 2)) && red("9999", "70", "0", 10, QDate(2024, 5, 3))
               && red("2610", "250", "0", 0, QDate(2024, 1, 1));
    }
    bool red(const char* k, const char* dug, const char* pot, int promena, const QDate& d, const char* partner = nullptr)
    {
        QVariantMap o{{"Datum", d}, {"Promena", promena}, {"Dokument", QStringLiteral("D%1").arg(++rb)}};
        if (partner)
            o.insert(QStringLiteral("Partner"), QLatin1String(partner));
        return stavka(QStringLiteral("Promet"), QString::number(rb), rb, QLatin1String(k), QLatin1String(dug),
                      QLatin1String(pot), o);
    }
    // The report's views, dependants first, so the next display asks again.
    bool bezPogleda()
    {
        for (const char* v : {"BankZFloowM", "BankInPivotPartneri", "BankOutPivotPartneri", "BankInPivot",
                              "BankOutPivot", "BankIn", "BankOut", "CashFlow"})
            if (!con().execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QLatin1String(v))))
                return false;
        return true;
    }
    // The rows of a query: amounts to two decimals, dates as yyyy-MM-dd,
    // NULL as "<null>".
    QStringList iznosiRedova(const QString& sql)
    {
        ado::Recordset rs;
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
            return {QStringLiteral("<greška> ") + con().lastErrorText()};
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << tekst(rs.value(i));
            out << r.join(u'|');
        }
        return out;
    }
    static QString tekst(const QVariant& v)
    {
        const int tip = v.typeId();
        if (v.isNull())
            return QStringLiteral("<null>");
        if (tip == QMetaType::QDate || tip == QMetaType::QDateTime)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (tip == qMetaTypeId<Money>() || tip == QMetaType::Double)
            return MojModul::NzIznos(v).toString(2);
        return v.toString();
    }
    int rb = 0;
};

} // namespace vrk::test
