// The costing editor on both databases (PostgreSQL when VRK_TEST_PG names a
// server), books from a seeded generator:
//   kalk_leave_1000_lines_ms     leaving the lines of a 1,000-line costing:
//                                every line recomputed, the totals, the
//                                header filled, the names completed; goal 2 s;
//   kalk_list_10000_first_rows_ms  the list of 10,000 costings of a type
//                                opened as the editor opens it; goal 200 ms;
//   baseline_list_10000_ms       the same rows read by a plain query.
// Each figure carries the dialect: "_sqlite" or "_postgres".

#include "costing/tests/KalkulacijeGenerator.h"

#include "costing/engine/IzlazIzStavki.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/PodnozjeStavki.h"
#include "costing/engine/StrukturaStavki.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int Linija = 1000;
constexpr int Kalkulacija = 10000;
constexpr int Promena = 105;
const QDate Dan(2025, 3, 10);

const QString kLista = QStringLiteral(
    "Select KalkMP0.*, Partneri.Partner as PPartner, Partneri.NazivFirme, Partneri.PIB, Partneri.RegBroj "
    "FROM KalkMP0 LEFT JOIN Partneri On KalkMP0.Partner = Partneri.Partner Where Promena = 105 Order by Dokument");

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Leaving the lines as the editor does it; false when a step failed.
bool napusti(ado::Connection& con, double& trajanje)
{
    auto k = costing::Kalkulacija::napravi();
    if (!k)
        return false;
    k->setTip(Promena);
    k->conKalk = &con;
    k->setObjekat(QStringLiteral("02"));
    k->setU_Objekat(QStringLiteral("01"));
    k->bStruktura06 = true;
    if (!k->setBroj(1))
        return false;
    ado::Recordset rs0;
    if (!rs0.open(QStringLiteral("SELECT * FROM KalkMP0 WHERE Broj = 1"), con, ado::CursorType::Static,
                  ado::LockType::Optimistic))
        return false;
    QElapsedTimer t;
    t.start();
    k->setDatum(Dan);
    k->setKnjizeno(false);
    bool ok = k->UpdateAll(true);
    const costing::PodnozjeStavki p = costing::IzracunajPodnozje(*k, true);
    const costing::IshodIzlaza ishod = costing::IzlazIzStavki(costing::ProcitajZaglavljeStavki(rs0), *k, false);
    ok = ok && costing::UpisiZaglavljeStavki(rs0, ishod);
    ok = ok && costing::DopuniNaziveStavki(con, QStringLiteral("KalkMP"), 1);
    trajanje = ms(t);
    std::printf("  totals: %s pieces, invoice %s, selling %s; header: %lld changes, %lld warnings\n",
                qPrintable(p.kolicina), qPrintable(p.fakCena), qPrintable(p.cena), qint64(ishod.izmene.size()),
                qint64(ishod.poruke.size()));
    return ok;
}

bool lista(ado::Connection& con, double& prviRedovi, double& osnova)
{
    QElapsedTimer t;
    t.start();
    {
        QSqlQuery q(con.database());
        if (!con.select(q, kLista))
            return false;
        while (q.next()) {
        }
    }
    osnova = ms(t);
    ado::Recordset rs0;
    t.restart();
    rs0.setUpdateResync(ado::ResyncAll);
    if (!rs0.open(kLista, con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    rs0.moveFirst();
    const QVariant prvi = rs0.value(QStringLiteral("Dokument"));
    prviRedovi = ms(t);
    return rs0.recordCount() == Kalkulacija && prvi.isValid();
}

int jedanDijalekt(int dijalekt, const QString& home)
{
    test::ScriptedMessageService poruke;
    auto db = test::TestDatabase::create(dijalekt);
    if (!db)
        return -1;
    const char* ime = dijalekt == 1 ? "sqlite" : "postgres";
    ado::Connection& con = db->connection();
    db::runState() = db::RunState{};
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dijalekt;
    db::runState().PutBaze = home;
    db::runState().ProgramFolder = home;
    app::appState().Godina = QStringLiteral("2025");
    app::appState().SifraFirme = QStringLiteral("B1");
    app::opcije().FormatNabCena = app::opcije().FormatPrCena = app::opcije().FormatMPCena = QStringLiteral("#,##0.00");
    QString why;
    test::KalkulacijeGenerator g(con);
    if (!db::createWorkingDatabase(con, &why) || !g.osnova() || !g.zaglavlja(Kalkulacija, Promena)
        || !g.stavke(1, Linija)) {
        std::fprintf(stderr, "fixture (%s): %s %s\n", ime, qPrintable(why), qPrintable(g.greska()));
        return 1;
    }
    // The header of the big costing waits for its amount from the lines.
    con.execute(QStringLiteral("UPDATE KalkMP0 SET Iznos = 0, IznosPDV = 0 WHERE Broj = 1"));

    double izlaz = 0, prvi = 0, osnova = 0;
    std::printf("%s:\n", ime);
    const bool okIzlaz = napusti(con, izlaz);
    const bool okLista = lista(con, prvi, osnova);
    std::printf("  leaving %d lines: %s, %.1f ms (goal 2000 ms)\n", Linija, okIzlaz ? "ok" : "FAILED", izlaz);
    std::printf("  list of %d costings: %s, first rows after %.1f ms (goal 200 ms; plain query %.1f ms)\n",
                Kalkulacija, okLista ? "ok" : "FAILED", prvi, osnova);
    std::printf("figure kalk_leave_1000_lines_ms_%s %.1f ms\n", ime, izlaz);
    std::printf("figure kalk_list_10000_first_rows_ms_%s %.1f ms\n", ime, prvi);
    std::printf("figure baseline_list_10000_ms_%s %.1f ms\n", ime, osnova);
    master::oslobodiCArtikal();
    db::runState() = db::RunState{};
    return okIzlaz && okLista ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    const QString put = home.filePath(QStringLiteral("data/vrk"));
    int rezultat = jedanDijalekt(1, put);
    const int pg = jedanDijalekt(3, put);
    if (pg < 0)
        std::printf("postgres: skipped (VRK_TEST_PG is not set)\n");
    else
        rezultat |= pg;
    return rezultat;
}
