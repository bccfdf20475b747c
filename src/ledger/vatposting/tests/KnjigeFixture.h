#pragma once
// A working database of a new firm-year with rows of the two VAT books, the
// dialog's accounts of the new chart, and readers of the automatic order.

#include "master/tests/PartnerFixture.h"

#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "ledger/vatposting/KnjizenjeKnjigaPDV.h"
#include "ledger/vatposting/KontaKnjizenjaPDV.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

struct KnjigeFixture : PartnerFixture
{
    bool pripremiKnjige(int dialect)
    {
        if (!openWorking(dialect))
            return false;
        app::appState().NoviKontniPlan = true;
        // The VAT accounts of the new chart, as a session loads them: the
        // dialog offers the same ones, so the books check reads the VAT the
        // posting wrote where the chart keeps it.
        const app::Konta plan = app::kontaPlana(true, {});
        for (QString app::Konta::*k : {&app::Konta::KontoPorez, &app::Konta::KontoPorezNS, &app::Konta::KontoPorezSs,
                                       &app::Konta::KontoPorezPrenet, &app::Konta::KontoPorezPrenetNs,
                                       &app::Konta::KontoPorezPrenetSs})
            app::konta().*k = plan.*k;
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        app::konta().KontoKupci = QStringLiteral("2020");
        app::konta().KontoPorezUlazOsnovice = QStringLiteral("07900");
        return true;
    }

    // The dialog as it opens for a book, with a serial range of 1 to 99.
    ledger::PodaciKnjizenjaPDV podaci(bool bUra, int tip) const
    {
        ledger::PodaciKnjizenjaPDV p;
        p.bUra = bUra;
        p.tipKnjige = tip;
        p.uslov = {QStringLiteral("1"), QStringLiteral("99"), QString(), QString()};
        p.vrstaNaloga = bUra ? QStringLiteral("30") : QStringLiteral("25");
        p.brojNaloga = bUra ? QStringLiteral("300115") : QStringLiteral("250115");
        p.datumNaloga = QStringLiteral("15.01.2024");
        for (const ledger::KontoKnjizenjaPDV& k : ledger::kontaKnjizenjaPDV())
            p.konto[size_t(k.polje)] = ledger::podrazumevanoKontoPDV(k, true);
        return p;
    }

    // Inserts a book row; unnamed columns take the defaults below.  Answers
    // its Record.
    int red(const QString& tabela, int tip, int redBroj, QVariantMap kolone)
    {
        const QVariantMap osnovno{{QStringLiteral("Tip"), tip},
                                  {QStringLiteral("RedBroj"), redBroj},
                                  {QStringLiteral("Datum"), QDate(2024, 1, 10)},
                                  {QStringLiteral("Dokument"), QStringLiteral("F-%1").arg(redBroj)},
                                  {QStringLiteral("Partner"), QStringLiteral("000001")},
                                  {QStringLiteral("Konto"), tabela == QLatin1String("ura") ? QStringLiteral("5500")
                                                                                          : QStringLiteral("6040")}};
        for (auto it = osnovno.begin(); it != osnovno.end(); ++it)
            if (!kolone.contains(it.key()))
                kolone.insert(it.key(), it.value());
        // An input row's deductible VAT is the general rate's unless the row
        // splits it by rate, as the book's writers keep it.
        if (tabela == QLatin1String("ura") && kolone.contains(QStringLiteral("PorOdbi"))
            && !kolone.contains(QStringLiteral("PdvOS")) && !kolone.contains(QStringLiteral("PdvNS"))
            && !kolone.contains(QStringLiteral("PdvSS")))
            kolone.insert(QStringLiteral("PdvOS"), kolone.value(QStringLiteral("PorOdbi")));
        QStringList imena, znaci;
        QVariantList v;
        for (auto it = kolone.begin(); it != kolone.end(); ++it) {
            imena << it.key();
            znaci << QStringLiteral("?");
            v << (it.value().typeId() == QMetaType::Double ? QVariant::fromValue(Money::fromDouble(it.value().toDouble()))
                                                             : it.value());
        }
        if (!con().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabela, imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", "))),
                           v)) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return -1;
        }
        return con().scalar(QStringLiteral("SELECT MAX(Record) FROM %1").arg(tabela)).toInt();
    }
    int ura(int tip, int redBroj, const QVariantMap& kolone) { return red(QStringLiteral("ura"), tip, redBroj, kolone); }
    int ira(int tip, int redBroj, const QVariantMap& kolone) { return red(QStringLiteral("ira"), tip, redBroj, kolone); }

    static QString iznos(const QVariant& v)
    {
        return MojModul::NzIznos(v).toString(2);
    }
    // The lines of an order as "RedBroj|Konto|Duguje|Potrazuje|Partner".
    QStringList stavke(const QString& nalog)
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Duguje, Potrazuje, Partner FROM tPromet WHERE Nalog = ? "
                                    "ORDER BY RedBroj"),
                     con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
            return {QStringLiteral("<greška>")};
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.value(0).toString(), MojModul::NzTekst(rs.value(1)), iznos(rs.value(2)), iznos(rs.value(3)),
                            MojModul::NzTekst(rs.value(4)));
        return out;
    }
    // Debit minus credit of an order's lines.
    QString saldo(const QString& nalog)
    {
        return iznos(con().scalar(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Nalog = ?"),
                                  {nalog}));
    }
    // The mark of a book row: "Nalog|Protokol".
    QString oznaka(const QString& tabela, int record)
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Nalog, Protokol FROM %1 WHERE Record = ?").arg(tabela), con(),
                     ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {record})
            || rs.eof())
            return QStringLiteral("<nema>");
        return MojModul::NzTekst(rs.value(0)) + QLatin1Char('|') + MojModul::NzTekst(rs.value(1));
    }
    bool sql(const QString& naredba, const QVariantList& v = {})
    {
        if (con().execute(naredba, v))
            return true;
        qWarning("%s: %s", qPrintable(naredba), qPrintable(con().lastErrorText()));
        return false;
    }
    ledger::KrajKnjizenjaPDV knjizi(const ledger::PodaciKnjizenjaPDV& p)
    {
        ledger::KnjizenjeKnjigaPDV k(p);
        return k.Knjizi();
    }
};

} // namespace vrk::test
