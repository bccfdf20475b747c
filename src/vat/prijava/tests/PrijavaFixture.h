#pragma once
// A working database of a new firm-year for the VAT return: rows of the two
// books, returns in pdvobr, and readers of the automatic order.

#include "master/tests/MasterFixture.h"

#include "core/registry/Motori.h"
#include "ledger/posting/Kontir.h"

#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

struct PrijavaFixture : MasterFixture
{
    bool pripremiPrijavu(int dialect, const QString& godina = QStringLiteral("2025"))
    {
        if (!openWorking(dialect))
            return false;
        app::appState().Godina = godina;
        // The ledger's automatic posting keeps the orders' headers, as the
        // program registers it.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
        return true;
    }
    ~PrijavaFixture() { app::odjaviMotor(app::Kontir::ime()); }

    // Inserts a book row dated in the month; the amounts are given as
    // decimal texts, the rest as named.
    bool red(const QString& tabela, int tip, const QDate& datum, QVariantMap kolone)
    {
        kolone.insert(QStringLiteral("Tip"), tip);
        kolone.insert(QStringLiteral("RedBroj"), ++m_redBroj);
        kolone.insert(QStringLiteral("Datum"), datum);
        QStringList imena, znaci;
        QVariantList v;
        for (auto it = kolone.begin(); it != kolone.end(); ++it) {
            imena << it.key();
            znaci << QStringLiteral("?");
            v << (it.value().typeId() == QMetaType::QString && it.key() != QLatin1String("Dokument")
                      ? QVariant::fromValue(*Money::parse(it.value().toString()))
                      : it.value());
        }
        return sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", "))),
                   v);
    }
    bool sql(const QString& naredba, const QVariantList& v = {})
    {
        if (con().execute(naredba, v))
            return true;
        qWarning("%s: %s", qPrintable(naredba), qPrintable(con().lastErrorText()));
        return false;
    }
    // The rows of a query as "a|b|c" texts, NULL as "<null>".
    QStringList redovi(const QString& upit)
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(upit, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
            qWarning("%s: %s", qPrintable(upit), qPrintable(con().lastErrorText()));
            return {QStringLiteral("<greška>")};
        }
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                r << (v.isNull()                           ? QStringLiteral("<null>")
                      : v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toString(2)
                                                           : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    QVariant vrednost(const QString& upit, const QVariantList& v = {}) { return con().scalar(upit, v); }

    static QString iznos(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : MojModul::NzIznos(v).toString(2); }

    // The lines of an order as "RedBroj|Konto|Duguje|Potrazuje|Protokol".
    QStringList stavke(const QString& nalog)
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Duguje, Potrazuje, Protokol FROM tPromet WHERE Nalog = ? "
                                    "ORDER BY RedBroj"),
                     con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
            return {QStringLiteral("<greška>")};
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.value(0).toString(), MojModul::NzTekst(rs.value(1)), iznos(rs.value(2)),
                            iznos(rs.value(3)), rs.value(4).toString());
        return out;
    }

    int m_redBroj = 0;
};

} // namespace vrk::test
