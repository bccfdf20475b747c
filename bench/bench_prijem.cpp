// Moving through the terminal-document window's list over a large book:
// 10,000 headers of 50 lines each.  Every move reads the header's lines
// again, shows the document's value in the footer and binds the lines to
// the grid.  Prints the median time of one move and, as the baseline of the
// same run, the median of the bare lines query of the same headers, with
// processor times and the ratio (see BenchFigures.h):
//   prijem_pomak_ms, prijem_pomak_cpu_ms      one move of the list
//   prijem_linije_ms, prijem_linije_cpu_ms    the lines query alone
//   prijem_pomak_ratio, prijem_pomak_cpu_ratio (goal: within 3x)
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).
#include "BenchFigures.h"
#include "Punjac.h"
#include "commercial/receiving/frmPrijemTerm.h"
#include "core/settings/IniVrednost.h"
#include "invoicing/tests/InvoicingFixture.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;

namespace {

constexpr int Zaglavlja = 10000;
constexpr int Linija = 50;
constexpr int Pomaka = 200;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool napuni(test::InvoicingFixture& f)
{
    QString why;
    if (!db::createWorkingDatabase(f.con(), &why) || !f.pripremiSve()) {
        std::fprintf(stderr, "database failed: %s\n", qPrintable(why));
        return false;
    }
    QRandomGenerator gen(2025);
    ado::Transaction tx(f.con());
    bench::Punjac glave(f.con(), QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Status, Objekat, Partner, Datum) "
                                                "VALUES "),
                        6);
    bench::Punjac stavke(f.con(), QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, "
                                                 "Rabat) VALUES "),
                         6);
    const int sifre[] = {10, 11, 12, 13, 50};
    for (int id = 1; id <= Zaglavlja; ++id) {
        if (!glave.dodaj({id, QStringLiteral("P"), 1 + int(gen.bounded(3)), QStringLiteral("01"), QStringLiteral("0001"),
                          QDate(2025, 1, 1).addDays(id % 300)}))
            return false;
        for (int r = 1; r <= Linija; ++r)
            if (!stavke.dodaj({id, r, sifre[gen.bounded(5)], QVariant::fromValue(Money::fromInt(1 + gen.bounded(40))),
                               QVariant::fromValue(Money::fromUnits(10000 + gen.bounded(990000))),
                               QVariant::fromValue(Money::fromInt(gen.bounded(20)))}))
                return false;
    }
    return glave.posalji() && stavke.posalji() && tx.commit();
}

bool meri(int dialect, const std::string& sufiks)
{
    test::InvoicingFixture f;
    if (!f.open(dialect))
        return dialect == 3;  // no server: the PostgreSQL figures are left out
    if (!napuni(f))
        return false;
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Centar"),
                          QStringLiteral("2"));
    f.con().execute(QStringLiteral("CREATE TABLE Serveri (ServerID VARCHAR(10), sServer VARCHAR(100), sUser "
                                   "VARCHAR(50), sPassword VARCHAR(50), sFolder VARCHAR(200))"));
    f.con().execute(QStringLiteral("INSERT INTO Serveri (ServerID, sServer, sUser, sPassword, sFolder) VALUES "
                                   "('SQL', 'localhost', 'SSPI', '', 'web')"));
    commercial::frmPrijemTerm* w = commercial::frmPrijemTerm::Prikaz(true);
    if (!w || !w->rs0 || w->rs0->recordCount() != Zaglavlja) {
        std::fprintf(stderr, "window failed\n");
        return false;
    }
    std::vector<double> ms, msCpu;
    for (int n = 0; n < Pomaka; ++n) {
        bench::Stopwatch t;
        w->Navigator->moveNext();
        const bench::Lap l = t.lap();
        ms.push_back(l.wallMs());
        msCpu.push_back(l.cpuMs());
        if (!w->rs1 || w->rs1->recordCount() != Linija) {
            std::fprintf(stderr, "lines of move %d missing\n", n + 1);
            return false;
        }
    }
    // Baseline: the lines query of the same headers, opened alone.
    const QString upit = QStringLiteral(
        "Select PrijemSt.*, Artikli.Sifra as ASifra, Artikli.NazivArtikla as Naziv, Artikli.JM, Artikli.Pakovanje  "
        "from PrijemSt Left Join Artikli On PrijemSt.Sifra = Artikli.Sifra where PrijemSt.PrijemID = ");
    std::vector<double> osnova, osnovaCpu;
    for (int n = 0; n < Pomaka; ++n) {
        bench::Stopwatch t;
        ado::Recordset rs;
        const bool ok = rs.open(upit + QString::number(2 + n), f.con(), ado::CursorType::Static, ado::LockType::Optimistic);
        const bench::Lap l = t.lap();
        if (!ok || rs.recordCount() != Linija) {
            std::fprintf(stderr, "baseline failed\n");
            return false;
        }
        osnova.push_back(l.wallMs());
        osnovaCpu.push_back(l.cpuMs());
    }
    std::printf("%s: %d moves over %d headers of %d lines\n", sufiks.empty() ? "SQLite" : "PostgreSQL", Pomaka,
                Zaglavlja, Linija);
    bench::figure("prijem_pomak_ms" + sufiks, median(ms), "ms");
    bench::figure("prijem_pomak_cpu_ms" + sufiks, median(msCpu), "ms");
    bench::figure("prijem_linije_ms" + sufiks, median(osnova), "ms");
    bench::figure("prijem_linije_cpu_ms" + sufiks, median(osnovaCpu), "ms");
    bench::ratio("prijem_pomak_ratio" + sufiks, median(ms), median(osnova));
    bench::ratio("prijem_pomak_cpu_ratio" + sufiks, median(msCpu), median(osnovaCpu));
    delete w;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dom;
    qputenv("HOME", dom.path().toUtf8());
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
