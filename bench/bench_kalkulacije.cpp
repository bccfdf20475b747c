// The costing editor on both databases (PostgreSQL when VRK_TEST_PG names a
// server), books from a seeded generator:
//   kalk_leave_1000_lines_ms     leaving the lines of a 1,000-line costing:
//                                every line recomputed, the totals, the
//                                header filled, the names completed; goal 2 s;
//   kalk_list_10000_first_rows_ms  the list of 10,000 costings of a type
//                                opened as the editor opens it; goal 200 ms;
//   baseline_list_10000_ms       the same rows read by a plain query;
//   kalk_post_median_ms          200 selected costings of 20 lines posted by
//                                the editor's selection run (goods, ledger,
//                                input-VAT book): the median per costing;
//                                goal 40 ms on SQLite;
//   kalk_pdf_1000_lines_s        the 1,000-line costing printed to a PDF file
//                                through the report window, the query opened
//                                to the file written; goal 5 s.
// Each figure carries the dialect: "_sqlite" or "_postgres"; the two with a
// goal are printed once more without it for SQLite.  Beside each time its
// processor time (..._cpu_<unit>), and the list as a ratio to the plain
// query (see BenchFigures.h).

#include "costing/tests/KalkulacijeGenerator.h"

#include "BenchFigures.h"
#include "app/DomainServices.h"
#include "core/schema/Konta.h"
#include "costing/engine/IzlazIzStavki.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "costing/engine/StampaKalkulacije.h"
#include "costing/engine/PodnozjeStavki.h"
#include "costing/engine/StrukturaStavki.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

constexpr int Linija = 1000;
constexpr int Kalkulacija = 10000;
constexpr int Promena = 105;
// The selection posted: costings after the list's, of 20 lines each.
constexpr int PrvaKnjizena = Kalkulacija + 1;
constexpr int Knjizenih = 200;
constexpr int LinijaKnjizene = 20;
const QDate Dan(2025, 3, 10);

const QString kLista = QStringLiteral(
    "Select KalkMP0.*, Partneri.Partner as PPartner, Partneri.NazivFirme, Partneri.PIB, Partneri.RegBroj "
    "FROM KalkMP0 LEFT JOIN Partneri On KalkMP0.Partner = Partneri.Partner Where Promena = 105 Order by Dokument");

// Leaving the lines as the editor does it; false when a step failed.
bool napusti(ado::Connection& con, bench::Lap& trajanje)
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
    bench::Stopwatch t;
    k->setDatum(Dan);
    k->setKnjizeno(false);
    bool ok = k->UpdateAll(true);
    const costing::PodnozjeStavki p = costing::IzracunajPodnozje(*k, true);
    const costing::IshodIzlaza ishod = costing::IzlazIzStavki(costing::ProcitajZaglavljeStavki(rs0), *k, false);
    ok = ok && costing::UpisiZaglavljeStavki(rs0, ishod);
    ok = ok && costing::DopuniNaziveStavki(con, QStringLiteral("KalkMP"), 1);
    trajanje = t.lap();
    std::printf("  totals: %s pieces, invoice %s, selling %s; header: %lld changes, %lld warnings\n",
                qPrintable(p.kolicina), qPrintable(p.fakCena), qPrintable(p.cena), qint64(ishod.izmene.size()),
                qint64(ishod.poruke.size()));
    return ok;
}

bool lista(ado::Connection& con, bench::Lap& prviRedovi, bench::Lap& osnova)
{
    bench::Stopwatch t;
    {
        QSqlQuery q;
        if (!con.select(q, kLista))
            return false;
        while (q.next()) {
        }
    }
    osnova = t.lap();
    ado::Recordset rs0;
    t.restart();
    rs0.setUpdateResync(ado::ResyncAll);
    if (!rs0.open(kLista, con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    rs0.moveFirst();
    const QVariant prvi = rs0.value(QStringLiteral("Dokument"));
    prviRedovi = t.lap();
    return rs0.recordCount() == Kalkulacija && prvi.isValid();
}

double medijana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Posts the selection as the editor's posting button does for selected rows
// ("Knjiži", the user asked): one run over all, progress as lines of the
// progress window.  Each costing's time runs from its first progress line
// to the next costing's.
bool knjizi(ado::Connection& con, std::vector<double>& trajanja, std::vector<double>& trajanjaCpu, int& proknjizenih)
{
    auto k = costing::Kalkulacija::napravi();
    if (!k)
        return false;
    k->setTip(Promena);
    k->conKalk = &con;
    k->setObjekat(QStringLiteral("02"));
    k->setU_Objekat(QStringLiteral("01"));
    k->bStruktura06 = true;
    QList<qint32> brojevi;
    QSet<QString> dokumenti;
    for (int b = PrvaKnjizena; b < PrvaKnjizena + Knjizenih; ++b) {
        brojevi << b;
        dokumenti << QStringLiteral("%1/%2 ").arg(b).arg(Promena);
    }
    bench::Stopwatch t;
    std::vector<qint64> pocetci;
    std::vector<double> pocetciCpu;
    QStringList nije;
    costing::KnjizenjeKalkulacija run(con, QStringLiteral("KalkMP"), *k);
    run.prozor = [&](const QString& red) {
        if (dokumenti.contains(red)) {
            const bench::Lap l = t.lap();
            pocetci.push_back(qint64(l.wallS * 1e9));
            pocetciCpu.push_back(l.cpuMs());
        }
        else if (red.contains(QLatin1String("NIJE"), Qt::CaseInsensitive))
            nije << red;
    };
    t.restart();
    const bool ok = run.Knjizi(brojevi, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true);
    const bench::Lap kraj = t.lap();
    pocetci.push_back(qint64(kraj.wallS * 1e9));
    pocetciCpu.push_back(kraj.cpuMs());
    for (size_t i = 0; i + 1 < pocetci.size(); ++i) {
        trajanja.push_back((pocetci[i + 1] - pocetci[i]) / 1e6);
        trajanjaCpu.push_back(pocetciCpu[i + 1] - pocetciCpu[i]);
    }
    proknjizenih = con.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 k JOIN Robno r ON r.Protokol = k.Protokol "
                                             "WHERE k.Broj >= ? AND k.Broj < ?"),
                              {PrvaKnjizena, PrvaKnjizena + Knjizenih})
                      .toInt();
    std::printf("  ledger lines %d, input-VAT book rows %d\n",
                con.scalar(QStringLiteral("SELECT COUNT(*) FROM tPromet")).toInt(),
                con.scalar(QStringLiteral("SELECT COUNT(*) FROM ura")).toInt());
    if (!nije.isEmpty())
        std::printf("  %lld costings not fully posted, first: %s\n", qint64(nije.size()), qPrintable(nije.first()));
    return ok && nije.isEmpty() && proknjizenih == Knjizenih && int(trajanja.size()) == Knjizenih;
}

// Prints the big costing as the editor prints it: its report query, the
// costing layout of Robno.xml in the report window, "PDF" chosen in the
// window's output dialog, the file name answered.
bool pdf(ado::Connection& con, test::ScriptedMessageService& poruke, const QString& fajl, bench::Lap& sekundi)
{
    costing::UpitStampe u;
    u.tabela0 = QStringLiteral("KalkMP");
    u.struktura06 = true;
    u.promena = Promena;
    u.uslov = costing::uslovStampe({1});
    u.dialect = con.dialect();
    costing::UsloviStampe us;
    us.tip = us.promena = Promena;
    us.objekat = QStringLiteral("02");
    us.tipkPdv = 1;
    us.tipObjekta = 3;
    const costing::IzvestajStampe izbor = costing::izvestajKalkulacije(us, [] { return false; });

    QFile::remove(fajl);
    poruke.answerText(fajl);
    auto* odgovor = new QTimer;
    odgovor->setInterval(1);
    QObject::connect(odgovor, &QTimer::timeout, [odgovor] {
        if (auto* d = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
            odgovor->stop();
            odgovor->deleteLater();
            d->findChild<QPushButton*>(QStringLiteral("cmdOpt"))->click();
            d->findChild<QPushButton*>(QStringLiteral("cmdStampa_3"))->click();
        }
    });
    bench::Stopwatch t;
    odgovor->start();
    auto* w = new reports::frmIzvestaji;
    auto* rs = new ado::Recordset(w);
    if (!rs->open(costing::upitStampeKalkulacije(u), con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        delete w;
        return false;
    }
    w->NaslovDokumenta = costing::naslovKalkulacije(QStringLiteral("Kalkulacija MP"));
    if (izbor.jeUvoz)
        w->ParametarDodaj(QStringLiteral("jeUvoz"), QStringLiteral("1"));
    w->Prikaz(izbor.naziv, rs, QString(), QStringLiteral("Robno.XML"), false, false, 0);
    w->otpusti();
    sekundi = t.lap();
    const QFileInfo fi(fajl);
    std::printf("  %s, PDF of %lld kB\n", qPrintable(izbor.naziv), qint64(fi.exists() ? fi.size() / 1024 : 0));
    return fi.exists() && fi.size() > 0;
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
    app::konta().KontoDobavljaci = QStringLiteral("4330");
    app::konta().KontoProdavnica = QStringLiteral("1340");
    app::konta().KontoMarzaMP = QStringLiteral("1349");
    test::KalkulacijeGenerator g(con);
    // As many articles as lines: every line of the big costing its own.
    if (!db::createWorkingDatabase(con, &why) || !g.osnova(Linija) || !g.vrstaPromene(Promena)
        || !g.zaglavlja(Kalkulacija, Promena) || !g.stavke(1, Linija)) {
        std::fprintf(stderr, "fixture (%s): %s %s\n", ime, qPrintable(why), qPrintable(g.greska()));
        return 1;
    }
    // The header of the big costing waits for its amount from the lines.
    if (!con.execute(QStringLiteral("UPDATE KalkMP0 SET Iznos = 0, IznosPDV = 0 WHERE Broj = 1")))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);

    bench::Lap izlazLap, prviLap, osnovaLap;
    std::printf("%s:\n", ime);
    const bool okIzlaz = napusti(con, izlazLap);
    const bool okLista = lista(con, prviLap, osnovaLap);
    const double izlaz = izlazLap.wallMs(), prvi = prviLap.wallMs(), osnova = osnovaLap.wallMs();
    const std::string dij = std::string("_") + ime;
    std::printf("  leaving %d lines: %s, %.1f ms (goal 2000 ms)\n", Linija, okIzlaz ? "ok" : "FAILED", izlaz);
    std::printf("  list of %d costings: %s, first rows after %.1f ms (goal 200 ms; plain query %.1f ms)\n",
                Kalkulacija, okLista ? "ok" : "FAILED", prvi, osnova);
    std::printf("figure kalk_leave_1000_lines_ms_%s %.1f ms\n", ime, izlaz);
    std::printf("figure kalk_list_10000_first_rows_ms_%s %.1f ms\n", ime, prvi);
    std::printf("figure baseline_list_10000_ms_%s %.1f ms\n", ime, osnova);
    // On PostgreSQL the server's share is not in the processor time.
    bench::figure("kalk_leave_1000_lines_cpu_ms" + dij, izlazLap.cpuMs(), "ms", 1);
    bench::figure("kalk_list_10000_first_rows_cpu_ms" + dij, prviLap.cpuMs(), "ms", 1);
    bench::figure("baseline_list_10000_cpu_ms" + dij, osnovaLap.cpuMs(), "ms", 1);
    bench::ratio("kalk_list_10000_first_rows_ratio" + dij, prvi, osnova);
    std::fflush(stdout);

    // The PDF first: the big costing's lines as leaving them computed.
    bench::Lap pdfLap;
    const bool okPdf = pdf(con, poruke, QDir(home).filePath(QStringLiteral("kalkulacija-%1.pdf").arg(ime)), pdfLap);
    const double sekundi = pdfLap.wallS;
    std::printf("  printing the %d-line costing to PDF: %s, %.2f s (goal 5 s)\n", Linija, okPdf ? "ok" : "FAILED",
                sekundi);
    // The selection to post comes after the list was measured.
    bool okKnjizenje = g.zaglavlja(Knjizenih, Promena, PrvaKnjizena);
    for (int b = PrvaKnjizena; okKnjizenje && b < PrvaKnjizena + Knjizenih; ++b)
        okKnjizenje = g.stavke(b, LinijaKnjizene, 1 + (b * 37) % Linija);
    if (!okKnjizenje)
        std::fprintf(stderr, "fixture (%s): %s\n", ime, qPrintable(g.greska()));
    std::vector<double> trajanja, trajanjaCpu;
    int proknjizenih = 0;
    poruke.clear();
    okKnjizenje = okKnjizenje && knjizi(con, trajanja, trajanjaCpu, proknjizenih);
    for (const QString& t : poruke.texts().mid(0, 3))
        std::printf("  message: %s\n", qPrintable(t));
    const double med = medijana(trajanja);
    const double medCpu = medijana(trajanjaCpu);
    std::printf("  posting %d selected costings of %d lines: %s, %d posted, median %.1f ms, slowest %.1f ms "
                "(goal 40 ms on SQLite)\n",
                Knjizenih, LinijaKnjizene, okKnjizenje ? "ok" : "FAILED", proknjizenih, med,
                trajanja.empty() ? 0.0 : *std::max_element(trajanja.begin(), trajanja.end()));
    std::printf("figure kalk_pdf_1000_lines_s_%s %.2f s\n", ime, sekundi);
    std::printf("figure kalk_post_median_ms_%s %.1f ms\n", ime, med);
    bench::figure("kalk_pdf_1000_lines_cpu_s" + dij, pdfLap.cpuS, "s");
    bench::figure("kalk_post_median_cpu_ms" + dij, medCpu, "ms", 1);
    if (dijalekt == 1) {
        std::printf("figure kalk_pdf_1000_lines_s %.2f s\n", sekundi);
        std::printf("figure kalk_post_median_ms %.1f ms\n", med);
        bench::figure("kalk_pdf_1000_lines_cpu_s", pdfLap.cpuS, "s");
        bench::figure("kalk_post_median_cpu_ms", medCpu, "ms", 1);
    }
    std::fflush(stdout);
    master::oslobodiCArtikal();
    db::runState() = db::RunState{};
    return okIzlaz && okLista && okPdf && okKnjizenje ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The report window renders with fonts and shows its output dialog.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    const QString put = home.filePath(QStringLiteral("data/vrk"));
    // The engines the program registers at start: the ledger's posting
    // engine and the books the costing posting writes.
    registerDomainServices();
    int rezultat = jedanDijalekt(1, put);
    const int pg = jedanDijalekt(3, put);
    if (pg < 0)
        std::printf("postgres: skipped (VRK_TEST_PG is not set)\n");
    else
        rezultat |= pg;
    return rezultat;
}
