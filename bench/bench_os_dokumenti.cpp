// The register brought in line with a depreciation document of 5,000 lines
// in a book of 20,000 seeded assets, each with its acquisition and two
// earlier depreciations, against the bare grouped sums of those assets'
// depreciation rows in the same run.
//   os_preracun_ms, os_preracun_cpu_ms   the recalculation;
//   os_preracun_ratio                    that against the baseline (goal: at most 3).
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).  With --dump <folder> the register and every line
// as they stand after the runs are written there, one file per database
// (os_dokumenti.txt, os_dokumenti_pg.txt), so two builds can be shown to
// leave the same rows.

#include "BenchFigures.h"
#include "Punjac.h"
#include "assets/documents/OSPreracun.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int Sredstava = 20000;
constexpr int Linija = 5000;
constexpr int Dokument = 4;

QString inv(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// Seeded through the asset's number: every run books the same amounts.
bool napuni(ado::Connection& c)
{
    QString why;
    if (!db::createWorkingDatabase(c, &why)) {
        std::printf("template: %s\n", qPrintable(why));
        return false;
    }
    ado::Transaction tx(c);
    bench::Punjac osn(c, QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Kolicina, NabCena, NabavnaVr, Datum, GrupaKom) VALUES "), 7);
    bench::Punjac promet(c, QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Kolicina, Iznos, "
                                           "OtpisanaVr, OtpisanaVr1) VALUES "),
                         8);
    const QDate datum(2023, 3, 1);
    bool ok = c.execute(QStringLiteral("INSERT INTO OsDok (Broj, Promena, Dokument, Datum, Knjizeno) VALUES "
                                       "(1, 1, 'Os1-0001', '2023-03-01', 0), (2, 100, 'AMG20231231', '2023-12-31', 0), "
                                       "(3, 100, 'AMG20240630', '2024-06-30', 0), (4, 100, 'AMG20241231', '2024-12-31', 0)"));
    auto cena = [](int i) {
        return QStringLiteral("%1.%2").arg(100 + (i * 37) % 9000).arg((i * 13) % 100, 2, 10, QLatin1Char('0'));
    };
    for (int i = 1; ok && i <= Sredstava; ++i)
        ok = osn.dodaj({inv(i), QStringLiteral("Sredstvo %1").arg(i), 1, cena(i), cena(i), datum, QStringLiteral("000")});
    // The movements refer to their assets: those go first.
    ok = ok && osn.posalji();
    for (int i = 1; ok && i <= Sredstava; ++i) {
        const QString am = QStringLiteral("%1.%2").arg((i * 7) % 90).arg((i * 29) % 100, 2, 10, QLatin1Char('0'));
        ok = promet.dodaj({1, i, inv(i), 1, 1, cena(i), QStringLiteral("0"), QStringLiteral("0")})
             && promet.dodaj({2, i, inv(i), 100, 0, QStringLiteral("0"), am, QStringLiteral("0")})
             && promet.dodaj({3, i, inv(i), 100, 0, QStringLiteral("0"), am, QStringLiteral("0")})
             && (i > Linija || promet.dodaj({Dokument, i, inv(i), 100, 0, QStringLiteral("0"), am, QStringLiteral("0")}));
    }
    if (!ok || !osn.posalji() || !promet.posalji()) {
        std::printf("fill: %s\n", qPrintable(c.lastErrorText()));
        return false;
    }
    if (!tx.commit())
        return false;
    // A book in use has its statistics; a just-filled one on the server
    // has none until the autovacuum comes by.
    return c.dialect() != ado::Dialect::Postgres || c.execute(QStringLiteral("ANALYZE"));
}

// Every column of the rows, ordered by key, as the database gives them;
// the time a line was written differs from run to run and is left out.
bool ispisi(ado::Connection& c, const QString& fajl)
{
    QFile f(fajl);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const char* sql : {"SELECT * FROM Osn ORDER BY InvBroj", "SELECT * FROM OSPromet ORDER BY Broj, RedBroj"}) {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!c.select(q, QString::fromLatin1(sql)))
            return false;
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList polja;
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).compare(QLatin1String("SysDatum"), Qt::CaseInsensitive) != 0)
                    polja << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << polja.join(u'|') << '\n';
        }
    }
    return true;
}

void meri(test::TestDatabase& baza, const std::string& sufiks)
{
    ado::Connection& c = baza.connection();
    bench::Lap osnova = bench::noRun(), preracun = bench::noRun();
    for (int krug = 0; krug < 5; ++krug) {
        {
            bench::Stopwatch t;
            QSqlQuery q;
            q.setForwardOnly(true);
            if (!c.select(q, QStringLiteral("SELECT InvBroj, SUM(OtpisanaVr) FROM OSPromet WHERE Promena IN (100, 101) AND "
                                       "InvBroj IN (SELECT InvBroj FROM OSPromet WHERE Broj = ?) GROUP BY InvBroj"),
                     {Dokument}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
            int n = 0;
            while (q.next())
                ++n;
            bench::keepBest(osnova, t.lap());
            if (n != Linija)
                std::printf("baseline read %d sums\n", n);
        }
        {
            // Every round writes every asset, as the first recalculation does.
            if (!c.execute(QStringLiteral("UPDATE Osn SET OtpisanaVr = 0 WHERE InvBroj IN (SELECT InvBroj FROM OSPromet WHERE Broj = ?)"),
                      {Dokument}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
            bench::Stopwatch t;
            QString why;
            const bool ok = assets::PreracunajOsnovnaSredstva(c, Dokument, &why);
            bench::keepBest(preracun, t.lap());
            if (!ok)
                std::printf("recalculation failed: %s\n", qPrintable(why));
        }
    }
    const QString prvi = c.scalar(QStringLiteral("SELECT OtpisanaVr FROM Osn WHERE InvBroj = '000001'")).toString();
    std::printf("%s: %d assets, %d lines; first asset written off %s\n", sufiks.empty() ? "SQLite" : "PostgreSQL",
                Sredstava, Linija, qPrintable(prvi));
    bench::figure("os_preracun_ms" + sufiks, preracun.wallMs(), "ms");
    bench::figure("os_preracun_cpu_ms" + sufiks, preracun.cpuMs(), "ms");
    bench::figure("os_preracun_baseline_ms" + sufiks, osnova.wallMs(), "ms");
    bench::figure("os_preracun_baseline_cpu_ms" + sufiks, osnova.cpuMs(), "ms");
    bench::ratio("os_preracun_ratio" + sufiks, preracun.wallMs(), osnova.wallMs());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype d = args.indexOf(QStringLiteral("--dump"));
    const QString folder = d > 0 && d + 1 < args.size() ? args[d + 1] : QString();
    test::ScriptedMessageService poruke;
    app::appState().Godina = QStringLiteral("2024");
    for (int dialect : {1, 3}) {
        auto baza = test::TestDatabase::create(dialect);
        if (!baza)
            continue;
        if (!napuni(baza->connection()))
            return 1;
        const std::string sufiks = dialect == 3 ? "_pg" : "";
        meri(*baza, sufiks);
        const QString fajl = QDir(folder).filePath(QStringLiteral("os_dokumenti%1.txt").arg(QString::fromStdString(sufiks)));
        if (!folder.isEmpty() && !ispisi(baza->connection(), fajl))
            std::printf("dump to %s failed\n", qPrintable(fajl));
        db::runState() = db::RunState{};
    }
    return 0;
}
