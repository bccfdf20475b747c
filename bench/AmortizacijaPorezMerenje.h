#pragma once
// The tax depreciation and the fixed-asset overview over the register and
// history of the depreciation benchmark, each against a bare statement of
// the same run:
//   amort_porez_ms, _cpu_ms, _ratio  the tax calculation of 2024 (archive
//       of 2023, a year's acquisitions, investments and sales, one line an
//       asset) with the grid's rows, against the bare grouped query of
//       those movements (goal: at most 3);
//   os_pregled_ms, _cpu_ms, _ratio   the overview of the movements of 2023
//       (600,000 lines and the register's acquisition rows) into the
//       window's recordset with its sums, against the bare select of the
//       same statement read forward only (goal: at most 2).

#include "BenchFigures.h"
#include "assets/depreciation/OSAmortPorez.h"
#include "assets/reports/OSPregled.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <cstdio>
#include <string>

namespace vrk::bench {

// Tax groups by the asset's number, one movement of 2024 per asset (kinds
// 1, 2 and 3 in turn) and the archive of 2023: group I by asset, the
// others pooled.
inline bool napuniPorez(ado::Connection& c)
{
    ado::Transaction tx(c);
    const bool ok =
        c.execute(QStringLiteral("UPDATE Osn SET Grupa = CAST(InvBroj AS INTEGER) % 5 + 1"))
        && c.execute(QStringLiteral("INSERT INTO OsDok (Broj, Promena, Dokument, Datum) VALUES (5000, 1, 'Os1-5000', ?)"),
                     {QDate(2024, 3, 1)})
        && c.execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, OtpisanaVr, "
                                    "OtpisanaVr1) SELECT 5000, CAST(InvBroj AS INTEGER), InvBroj, "
                                    "CAST(InvBroj AS INTEGER) % 3 + 1, ?, 100 + CAST(InvBroj AS INTEGER) % 97, 0, "
                                    "CASE WHEN CAST(InvBroj AS INTEGER) % 3 = 2 THEN 50 ELSE 0 END FROM Osn"),
                     {QDateTime(QDate(2024, 3, 1), QTime(0, 0))})
        && c.execute(QStringLiteral("INSERT INTO OSSAL (GODINA, GRUPA, INVBROJ, POC_SALDO, KUPOVINA, PRODAJA, NEOTPIS, STOPA, "
                                    "AMORTIZ, SALDO) SELECT 2023, 1, InvBroj, NabavnaVr, 0, 0, NabavnaVr, 5, 0, NabavnaVr "
                                    "FROM Osn WHERE Grupa = 1"))
        && c.execute(QStringLiteral("INSERT INTO OSSAL (GODINA, GRUPA, INVBROJ, POC_SALDO, KUPOVINA, PRODAJA, NEOTPIS, STOPA, "
                                    "AMORTIZ, SALDO) SELECT 2023, Grupa, '', SUM(NabavnaVr), 0, 0, SUM(NabavnaVr), "
                                    "Grupa * 5, 0, SUM(NabavnaVr) FROM Osn WHERE Grupa > 1 GROUP BY Grupa"));
    if (!ok) {
        std::printf("tax fill: %s\n", qPrintable(c.lastErrorText()));
        return false;
    }
    return tx.commit() && (c.dialect() != ado::Dialect::Postgres || c.execute(QStringLiteral("ANALYZE")));
}

inline int procitajPorez(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!c.select(q, sql, p))
        std::printf("query failed: %s\n", qPrintable(c.lastErrorText()));
    const int kolona = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int k = 0; k < kolona; ++k)
            q.value(k);
        ++n;
    }
    return n;
}

inline void meriPorezIPregled(ado::Connection& c, const std::string& sufiks)
{
    if (!napuniPorez(c) || !assets::PripremiOSKartice(c)) {
        std::printf("tax fill: %s\n", qPrintable(c.lastErrorText()));
        return;
    }
    const QDate od(2024, 1, 1), doDatuma(2025, 1, 1);
    Lap osnova = noRun(), porez = noRun(), bare = noRun(), pregled = noRun();
    int redova = 0, linija = 0;
    Money suma;
    for (int krug = 0; krug < 3; ++krug) {
        {
            Stopwatch t;
            procitajPorez(c, QStringLiteral("SELECT p.InvBroj, SUM(CASE WHEN p.Promena = 1 THEN p.Iznos ELSE 0 END), "
                                            "SUM(CASE WHEN p.Promena = 2 THEN p.Iznos ELSE 0 END), "
                                            "SUM(CASE WHEN p.Promena = 3 THEN p.OtpisanaVr1 ELSE 0 END) FROM OSPromet p "
                                            "INNER JOIN Osn o ON o.InvBroj = p.InvBroj WHERE p.Promena IN (1, 2, 3) "
                                            "AND p.Datum >= ? AND p.Datum < ? GROUP BY p.InvBroj"),
                          {od, doDatuma});
            keepBest(osnova, t.lap());
        }
        {
            Stopwatch t;
            QString why;
            if (!assets::ObracunajPoreskuAmortizaciju(c, 2024, 2024, &why))
                std::printf("tax calculation failed: %s\n", qPrintable(why));
            redova = procitajPorez(c, assets::UpitPoreskogObracuna());
            procitajPorez(c, assets::UpitSumaPoreskogObracuna());
            keepBest(porez, t.lap());
        }
        {
            // The overview's own statement, read bare and forward only.
            assets::FilterPregledaOS f;
            f.od = QDate(2023, 1, 1);
            f.doDatuma = QDate(2023, 12, 31);
            QVariantList p;
            const QString sql = assets::UpitPregledaOS(assets::UslovPregledaOS(f, &p));
            Stopwatch t;
            linija = procitajPorez(c, sql, p);
            keepBest(bare, t.lap());
        }
        {
            Stopwatch t;
            assets::FilterPregledaOS f;
            f.od = QDate(2023, 1, 1);
            f.doDatuma = QDate(2023, 12, 31);
            QVariantList p;
            ado::Recordset rs;
            if (!assets::PripremiOSKartice(c)
                || !rs.open(assets::UpitPregledaOS(assets::UslovPregledaOS(f, &p)), c, ado::CursorType::Static,
                            ado::LockType::ReadOnly, p))
                std::printf("overview failed: %s\n", qPrintable(c.lastErrorText()));
            suma = Money();
            for (bool ima = rs.moveFirst(); ima && !rs.eof(); rs.moveNext())
                suma += MojModul::NzIznos(rs.value(QStringLiteral("OtpisanaVr")));
            keepBest(pregled, t.lap());
        }
    }
    std::printf("%s: tax %d rows, depreciation %s; overview of %d rows, written off %s\n",
                sufiks.empty() ? "SQLite" : "PostgreSQL", redova,
                qPrintable(c.scalar(QStringLiteral("SELECT SUM(Amortizacija) FROM OSAmortPor")).toString()), linija,
                qPrintable(suma.toString(2)));
    figure("amort_porez_ms" + sufiks, porez.wallMs(), "ms");
    figure("amort_porez_cpu_ms" + sufiks, porez.cpuMs(), "ms");
    figure("amort_porez_baseline_ms" + sufiks, osnova.wallMs(), "ms");
    ratio("amort_porez_ratio" + sufiks, porez.wallMs(), osnova.wallMs());
    figure("os_pregled_ms" + sufiks, pregled.wallMs(), "ms");
    figure("os_pregled_cpu_ms" + sufiks, pregled.cpuMs(), "ms");
    figure("os_pregled_baseline_ms" + sufiks, bare.wallMs(), "ms");
    ratio("os_pregled_ratio" + sufiks, pregled.wallMs(), bare.wallMs());
}

} // namespace vrk::bench
