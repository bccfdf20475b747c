// Recordset speed on 100,000 rows x 10 columns read from SQLite:
//   walk    open a static recordset and read every field of every row, as a
//           ratio to a plain forward-only QSqlQuery reading the same values
//           (goal: at most 2x);
//   filter  a two-condition criteria filter over all rows (goal: < 100 ms);
//   sort    a two-column sort over all rows.
// Each measurement is the best of several runs, taken in the same process.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk::ado;

namespace {

constexpr int Rows = 100000;
const QString Select = QStringLiteral(
    "SELECT Id, Sifra, Naziv, Partner, Datum, Iznos, Kolicina, Aktivan, Konto, Napomena FROM Stavke ORDER BY Id");

bool fill(Connection& c)
{
    if (!c.execute(QStringLiteral("CREATE TABLE Stavke (Id INTEGER PRIMARY KEY, Sifra VARCHAR(10), Naziv VARCHAR(40), "
                                  "Partner VARCHAR(10), Datum DATE, Iznos NUMERIC(19,4), Kolicina DOUBLE PRECISION, "
                                  "Aktivan YESNO, Konto VARCHAR(10), Napomena TEXT)")))
        return false;
    Transaction tx(c);
    QSqlQuery q(c.database());
    q.prepare(QStringLiteral("INSERT INTO Stavke VALUES (?,?,?,?,?,?,?,?,?,?)"));
    static const char* const words[] = {"abrikos", "banana", "ananas", "breskva", "abonos", "cvekla", "dinja", "Abeceda"};
    for (int i = 1; i <= Rows; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("%1").arg(i % 9973, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1 %2").arg(QLatin1String(words[i % 8])).arg(i));
        q.addBindValue(QStringLiteral("%1").arg(i % 250, 4, 10, QLatin1Char('0')));
        q.addBindValue(QDate(2024, 1, 1).addDays(i % 366).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        q.addBindValue(double((i * 37) % 100000) / 100.0);
        q.addBindValue(double(i % 17) * 0.5);
        q.addBindValue(i % 3 == 0 ? 1 : 0);
        q.addBindValue(QStringLiteral("2020%1").arg(i % 10));
        q.addBindValue(i % 5 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("napomena")));
        if (!q.exec()) return false;
    }
    return tx.commit();
}

qint64 plainWalk(Connection& c, qint64& touched)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.exec(Select);
    while (q.next())
        for (int i = 0; i < 10; ++i) touched += q.value(i).isNull() ? 0 : 1;
    q.finish();
    return t.nsecsElapsed();
}

qint64 recordsetWalk(Connection& c, qint64& touched)
{
    QElapsedTimer t;
    t.start();
    Recordset rs;
    rs.open(Select, c);
    while (!rs.eof()) {
        for (int i = 0; i < 10; ++i) touched += rs.value(i).isNull() ? 0 : 1;
        rs.moveNext();
    }
    return t.nsecsElapsed();
}

// The same walk over an open recordset, fields looked up by name as forms do.
qint64 walkByName(Recordset& rs, qint64& touched)
{
    static const QString names[] = {QStringLiteral("Id"), QStringLiteral("Sifra"), QStringLiteral("Naziv"),
                                    QStringLiteral("Partner"), QStringLiteral("Datum"), QStringLiteral("Iznos"),
                                    QStringLiteral("Kolicina"), QStringLiteral("Aktivan"), QStringLiteral("Konto"),
                                    QStringLiteral("Napomena")};
    QElapsedTimer t;
    t.start();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (const QString& n : names) touched += rs.value(n).isNull() ? 0 : 1;
    return t.nsecsElapsed();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ConnectionSpec spec;
    spec.dialect = Dialect::Sqlite;
    spec.database = dir.filePath(QStringLiteral("bench.db"));
    spec.createIfMissing = true;
    Connection c;
    if (!c.open(spec) || !fill(c)) {
        std::fprintf(stderr, "cannot prepare the database: %s\n", qPrintable(c.lastErrorText()));
        return 1;
    }

    qint64 plainBest = -1, rsBest = -1, touchedPlain = 0, touchedRs = 0;
    for (int run = 0; run < 5; ++run) {
        const qint64 p = plainWalk(c, touchedPlain);
        const qint64 r = recordsetWalk(c, touchedRs);
        if (plainBest < 0 || p < plainBest) plainBest = p;
        if (rsBest < 0 || r < rsBest) rsBest = r;
    }
    if (touchedPlain != touchedRs) {
        std::fprintf(stderr, "the two walks read different values (%lld / %lld)\n", touchedPlain, touchedRs);
        return 1;
    }

    Recordset rs;
    rs.open(Select, c);
    qint64 filterBest = -1, sortBest = -1, filtered = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        rs.setFilter(QStringLiteral("Naziv Like 'ab*' And Iznos >= 500.5"));
        const qint64 f = t.nsecsElapsed();
        filtered = rs.recordCount();
        rs.clearFilter();
        t.restart();
        rs.setSort(QStringLiteral("Partner ASC, Iznos DESC"));
        const qint64 s = t.nsecsElapsed();
        rs.setSort(QString());
        if (filterBest < 0 || f < filterBest) filterBest = f;
        if (sortBest < 0 || s < sortBest) sortBest = s;
    }

    qint64 byNameBest = -1, touchedByName = 0;
    for (int run = 0; run < 3; ++run) {
        const qint64 b = walkByName(rs, touchedByName);
        if (byNameBest < 0 || b < byNameBest) byNameBest = b;
    }

    std::printf("rows %d x 10 columns (SQLite)\n", Rows);
    std::printf("plain QSqlQuery walk   %8.1f ms\n", ms(plainBest));
    std::printf("Recordset open + walk  %8.1f ms\n", ms(rsBest));
    std::printf("walk ratio             %8.2f  (goal <= 2.00) %s\n", double(rsBest) / double(plainBest),
                double(rsBest) <= 2.0 * double(plainBest) ? "ok" : "SLOW");
    std::printf("filter                 %8.1f ms (%lld rows; goal < 100 ms) %s\n", ms(filterBest), filtered,
                ms(filterBest) < 100.0 ? "ok" : "SLOW");
    std::printf("sort on two columns    %8.1f ms\n", ms(sortBest));
    std::printf("walk, fields by name   %8.1f ms (rows already read)\n", ms(byNameBest));
    return 0;
}
