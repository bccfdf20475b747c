// The inventory book over 50,000 seeded assets: from the menu's call to the
// first asset standing in the detail fields (the rest arrive while the user
// works), against the bare query of the whole book into a plain model
// (QSqlQueryModel) in the same run.
//   os_registar_open_ms      opening until the first asset is shown;
//   os_registar_open_ratio   that against the baseline (goal: at most 2).
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).

#include "BenchFigures.h"
#include "assets/register/frmOSSifarnik.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "core/session/AppState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int Sredstava = 50000;

// Seeded through the row number: every run books the same assets.
bool napuni(ado::Connection& c)
{
    QString why;
    if (!db::createWorkingDatabase(c, &why)) {
        std::printf("template: %s\n", qPrintable(why));
        return false;
    }
    ado::Transaction tx(c);
    const QString sql = QStringLiteral(
        "INSERT INTO Osn (InvBroj, Naziv, Barkod, Kolicina, NabCena, NabavnaVr, OtpisanaVr, Partner, Dobavljac, "
        "Dokument, Datum, DatumAktiviranja, VijekGodina, VijekMjeseci, Konto, Objekat, Lokacija, Grupa, GrupaAm, "
        "GrupaKom) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT SUBSTR('000000' || i, -6, 6), 'Sredstvo ' || i, 'B' || (i * 7919 % 100000), 1, (i * 37 % 9000) + 100, "
        "(i * 37 % 9000) + 100, (i * 11 % 100), 'P' || (i % 50), 'Dobavljac ' || (i % 50), 'R-' || i, "
        "CAST('2023-01-01' AS DATE) + (i % 700), CAST('2023-01-01' AS DATE) + (i % 700), 5, 60, '1440', '000', '000', "
        "1 + i % 5, '000', '000' FROM n");
    QString tekst = sql.arg(Sredstava);
    if (c.dialect() == ado::Dialect::Sqlite)
        tekst.replace(QStringLiteral("CAST('2023-01-01' AS DATE) + (i % 700)"),
                      QStringLiteral("DATE('2023-01-01', '+' || (i % 700) || ' days')"));
    else
        tekst.replace(QStringLiteral("SUBSTR('000000' || i, -6, 6)"), QStringLiteral("LPAD(CAST(i AS TEXT), 6, '0')"));
    if (!c.execute(tekst)) {
        std::printf("fill: %s\n", qPrintable(c.lastErrorText()));
        return false;
    }
    return tx.commit();
}

void meri(test::TestDatabase& baza, const std::string& sufiks)
{
    ado::Connection& c = baza.connection();
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = baza.spec();
    db::runState().TipBaze = int(c.dialect());
    bench::Lap osnova = bench::noRun(), otvaranje = bench::noRun();
    for (int krug = 0; krug < 5; ++krug) {
        {
            bench::Stopwatch t;
            QSqlQueryModel model;
            QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
            q.exec(QStringLiteral("SELECT * FROM Osn ORDER BY InvBroj"));
            model.setQuery(std::move(q));
            // The whole book, as the window holds it.
            while (model.canFetchMore())
                model.fetchMore();
            const QString prvi = model.data(model.index(0, 0)).toString();
            bench::keepBest(osnova, t.lap());
            if (prvi.isEmpty())
                std::printf("baseline read nothing\n");
        }
        {
            bench::Stopwatch t;
            assets::frmOSSifarnik* w = assets::frmOSSifarnik::PrikazOS();
            if (!w) {
                std::printf("the book did not open\n");
                return;
            }
            const QString prvi = w->findChild<QLineEdit*>(QStringLiteral("txtSifra"))->text();
            bench::keepBest(otvaranje, t.lap());
            if (prvi != QLatin1String("000001"))
                std::printf("first asset shown: '%s'\n", qPrintable(prvi));
            w->close();
            QCoreApplication::processEvents();
        }

    }
    std::printf("%s: %d assets\n", sufiks.empty() ? "SQLite" : "PostgreSQL", Sredstava);
    bench::figure("os_registar_open_ms" + sufiks, otvaranje.wallMs(), "ms");
    bench::figure("os_registar_open_cpu_ms" + sufiks, otvaranje.cpuMs(), "ms");
    bench::figure("os_registar_baseline_ms" + sufiks, osnova.wallMs(), "ms");
    bench::figure("os_registar_baseline_cpu_ms" + sufiks, osnova.cpuMs(), "ms");
    bench::ratio("os_registar_open_ratio" + sufiks, otvaranje.wallMs(), osnova.wallMs());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    app::appState().Godina = QStringLiteral("2024");
    for (int dialect : {1, 3}) {
        auto baza = test::TestDatabase::create(dialect);
        if (!baza)
            continue;
        if (!napuni(baza->connection()))
            return 1;
        meri(*baza, dialect == 3 ? "_pg" : "");
        db::runState() = db::RunState{};
    }
    return 0;
}
