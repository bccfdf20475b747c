// The service-invoice form over seeded books:
//   service_list_first_rows_ms  until the first heads of 100,000 stand in
//                               the form's list (its statement, fetched
//                               asynchronously), the median of 9 openings;
//                               ratio to the median of as many plain selects
//                               of as many rows (goal within 3x); the
//                               session's first opening apart as
//                               service_list_first_open_ms;
//   service_show_median_ms      showing one of 1,000 invoices of 20 lines:
//                               the lines with their items and the totals by
//                               the VAT rule; ratio to a bare select of the
//                               lines (goal within 3x);
//   service_efi_show_median_ms  the same showing in the fiscalising book's
//                               form, which also reads the head's fiscal
//                               code from the book; ratio to
//                               service_show_median_ms (goal within 1.3x);
//   service_posting_median_ms   posting one invoice through the headless
//                               session (journal lines and the VAT book),
//                               the later postings against the first 100
//                               (goal within 1.2x).
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (suffix _pg).

#include "BenchFigures.h"
#include "app/DomainServices.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/FakturaForma.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QEventLoop>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

constexpr int Glava = 100000;
constexpr int Racuna = 1000;
constexpr int Redova = 20;
constexpr int Kupaca = 500;
constexpr int Knjizenja = 150;

class Uloge : public invoicing::FakturaForma
{
public:
    void setCmdUpisEnabled(bool) override {}
    void setLblKnjizenoVisible(bool) override {}
    bool tabelaPrikazana() const override { return false; }
    QString lblPromena() const override { return QStringLiteral("Faktura usluga"); }
    bool gridVezan() const override { return true; }
    void setGridVezan(bool) override {}
    void setGridVisible(bool) override {}
    QList<qint32> oznaceniBrojevi() const override { return {}; }
    bool grdStavkeVezan() const override { return true; }
    void setGrdStavkeVezan(bool) override {}
    void NavigatorCancelUpdate() override {}
};

double medijana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Seeded heads; the first Racuna of them carry 20 lines each.
bool napuni(ado::Connection& c)
{
    ado::Transaction tx(c);
    QRandomGenerator g(20291);
    for (int i = 1; i <= Kupaca; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES (?, ?, ?)"),
                       {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Kupac %1").arg(i),
                        QString::number(2000000 + i)}))
            return false;
    static const int vrste[] = {229, 229, 229, 224, 239};
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.prepare(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Partner, Objekat, Iznos, "
                             "Placanje, TipkPDV, TipuPDV, SaPorezom, Knjizeno, Protokol, Opis) "
                             "VALUES (?, ?, ?, ?, ?, ?, '01', 0, 1, 1, 1, 1, 0, 0, ?)"));
    for (int i = 1; i <= Glava; ++i) {
        const QDate d = QDate(2024, 1, 1).addDays(g.bounded(360));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("U%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(i <= Racuna ? 229 : vrste[g.bounded(5)]);
        q.addBindValue(c.toDbValue(d));
        q.addBindValue(c.toDbValue(d.addDays(30)));
        q.addBindValue(QStringLiteral("%1").arg(1 + g.bounded(Kupaca), 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("usluga %1").arg(i));
        if (!q.exec())
            return false;
    }
    const QString brojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    return c.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, CenaSaPdv, Rabat, "
                                    "Tarifa, Stopa, Porez, Iznos, Opis) ")
                         + brojac.arg(Racuna * Redova)
                         + QStringLiteral("SELECT (i - 1) / %1 + 1, (i - 1) % %1 + 1, 1, '6140', 1 + i % 3, 10, 12.1, 0, "
                                          "'P1', 21, 1, 10 * (1 + i % 3), 'usluga' FROM n")
                               .arg(Redova))
           && tx.commit();
}

// The time until the first chunk of the list stands in a recordset of its
// own; a failed opening says why and gives no time.
bool prviRedovi(ado::Connection& c, const QString& upit, bench::Lap& prvi)
{
    ado::Recordset rs;
    bool ima = false;
    QEventLoop petlja;
    bench::Stopwatch t;
    QObject::connect(&rs, &ado::Recordset::rowsInserted, [&] {
        if (!ima && rs.recordCount() > 0) {
            prvi = t.lap();
            ima = true;
            petlja.quit();
        }
    });
    QObject::connect(&rs, &ado::Recordset::fetchComplete, [&] { petlja.quit(); });
    t.restart();
    if (!rs.openAsync(upit, c, ado::LockType::Optimistic, 500)) {
        std::printf("list failed: %s\n", qPrintable(c.lastErrorText()));
        return false;
    }
    if (!ima)
        petlja.exec();
    rs.cancelFetch();
    rs.close();
    return ima;
}

// The plain select of the first chunk's rows, every value read (as the
// list reads its rows).
bench::Lap osnovaRedovi(ado::Connection& c)
{
    bench::Stopwatch t;
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM RacunU0 LIMIT 500"));
    const int kolona = q.record().count();
    while (q.next())
        for (int k = 0; k < kolona; ++k)
            q.value(k);
    return t.lap();
}

// The list and its baseline are each timed over the same number of runs,
// taken in turns so that both meet the machine's load alike, and compared
// by their medians.  The session's first opening (which also learns where
// the list's columns come from) is printed on its own.
void lista(ado::Connection& c, const std::string& p)
{
    constexpr int Puta = 9;
    const QString upit = QStringLiteral("SELECT r0.*, p.Partner AS PPartner, p.NazivFirme, p.PIB, p.RegBroj FROM RacunU0 r0 "
                                        "LEFT JOIN Partneri p ON r0.Partner = p.Partner ORDER BY r0.Dokument");
    osnovaRedovi(c); // warm, as the list's table is once the session has read its heads
    bench::Lap prvo;
    if (!prviRedovi(c, upit, prvo))
        return;
    bench::Runs lista, osnova;
    for (int r = 0; r < Puta; ++r) {
        osnova.add(osnovaRedovi(c));
        bench::Lap l;
        if (!prviRedovi(c, upit, l))
            return;
        lista.add(l);
    }
    const double zid = bench::median(lista.wallMs), gola = bench::median(osnova.wallMs);
    bench::figure("service_list_first_open_ms" + p, prvo.wallMs(), "ms");
    bench::figure("service_list_first_open_cpu_ms" + p, prvo.cpuMs(), "ms");
    bench::figure("service_list_first_rows_ms" + p, zid, "ms");
    bench::figure("service_list_first_rows_cpu_ms" + p, bench::median(lista.cpuMs), "ms");
    bench::figure("service_list_baseline_ms" + p, gola, "ms");
    bench::figure("service_list_baseline_cpu_ms" + p, bench::median(osnova.cpuMs), "ms");
    bench::ratio("service_list_first_rows" + p, zid, gola);
}

void prikaz(ado::Connection& c, const std::string& p)
{
    const QString upit = QStringLiteral("SELECT Artikli.Sifra AS ASifra, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, "
                                        "Artikli.Jm, Artikli.ISBN AS KatBroj, t0.* FROM RacunU t0 LEFT JOIN Artikli ON "
                                        "t0.Sifra = Artikli.Sifra WHERE t0.Broj = ? ORDER BY t0.RedBroj");
    Uloge uloge;
    ado::Recordset rs0, rs1;
    invoicing::Faktura f;
    f.Ini(&uloge, &c, &rs0, &rs1, QStringLiteral("RacunU"));
    f.setRacunUsluge(true);
    QRandomGenerator g(20292);
    std::vector<double> zid, cpu, gola, zbirovi, efi, efiCpu;
    for (int k = 0; k < 70; ++k) {
        qint32 broj = 1 + qint32(g.bounded(Racuna));
        bench::Stopwatch t;
        // The fiscalising form: the head's fiscal code as the book has it,
        // then the same lines and totals.
        c.scalar(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = ?"), {broj});
        rs1.close();
        rs1.open(upit, c, ado::CursorType::Static, ado::LockType::Optimistic, {broj});
        f.ZbirFakt(broj);
        const bench::Lap e = t.lap();
        t.restart();
        rs1.close();
        rs1.open(upit, c, ado::CursorType::Static, ado::LockType::Optimistic, {broj});
        const bench::Lap redovi = t.lap();
        const auto z = f.ZbirFakt(broj);
        const bench::Lap l = t.lap();
        if (!z)
            std::printf("totals failed for %d\n", broj);
        t.restart();
        {
            QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT * FROM RacunU WHERE Broj = ?"));
            q.addBindValue(broj);
            q.exec();
            const int kolona = q.record().count();
            while (q.next())
                for (int i = 0; i < kolona; ++i)
                    q.value(i);
        }
        const bench::Lap b = t.lap();
        if (k >= 10) {
            efi.push_back(e.wallMs());
            efiCpu.push_back(e.cpuMs());
            zid.push_back(l.wallMs());
            cpu.push_back(l.cpuMs());
            gola.push_back(b.wallMs());
            zbirovi.push_back(l.wallMs() - redovi.wallMs());
        }
    }
    f.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("RacunU"));
    bench::figure("service_show_median_ms" + p, medijana(zid), "ms");
    bench::figure("service_show_median_cpu_ms" + p, medijana(cpu), "ms");
    bench::figure("service_show_baseline_ms" + p, medijana(gola), "ms");
    // Of the showing, the totals by the VAT rule alone.
    bench::figure("service_show_totals_median_ms" + p, medijana(zbirovi), "ms");
    bench::ratio("service_show_median" + p, medijana(zid), medijana(gola));
    bench::figure("service_efi_show_median_ms" + p, medijana(efi), "ms");
    bench::figure("service_efi_show_median_cpu_ms" + p, medijana(efiCpu), "ms");
    bench::ratio("service_efi_show_median" + p, medijana(efi), medijana(zid));
}

void knjizenje(ado::Connection& c, test::ScriptedMessageService& poruke, const std::string& p)
{
    Uloge uloge;
    ado::Recordset rs0, rs1;
    invoicing::Faktura f;
    if (!rs0.open(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj <= %1 ORDER BY Broj").arg(Racuna), c,
                  ado::CursorType::Static, ado::LockType::Optimistic))
        return;
    std::vector<double> zid, cpu;
    int uspelo = 0;
    for (int k = 1; k <= Knjizenja; ++k) {
        rs0.find(QStringLiteral("Broj = %1").arg(k), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        rs1.close();
        rs1.open(QStringLiteral("SELECT * FROM RacunU WHERE Broj = ? ORDER BY RedBroj"), c, ado::CursorType::Static,
                 ado::LockType::Optimistic, {k});
        f.Ini(&uloge, &c, &rs0, &rs1, QStringLiteral("RacunU"));
        f.setRacunUsluge(true);
        poruke.answer(MsgYes);
        bench::Stopwatch t;
        f.Knjizi();
        const bench::Lap l = t.lap();
        zid.push_back(l.wallMs());
        cpu.push_back(l.cpuMs());
        uspelo += c.scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = ?"), {k}).toInt() == 1;
    }
    f.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("RacunU"));
    std::printf("%s: %d of %d invoices posted\n", p.empty() ? "SQLite" : "PostgreSQL", uspelo, Knjizenja);
    const std::vector<double> prvih(zid.begin(), zid.begin() + 100), kasnijih(zid.begin() + 100, zid.end());
    const std::vector<double> prvihCpu(cpu.begin(), cpu.begin() + 100);
    bench::figure("service_posting_median_ms" + p, medijana(kasnijih), "ms");
    bench::figure("service_posting_median_cpu_ms" + p, medijana(std::vector<double>(cpu.begin() + 100, cpu.end())), "ms");
    bench::figure("service_posting_first100_median_ms" + p, medijana(prvih), "ms");
    bench::ratio("service_posting_median" + p, medijana(kasnijih), medijana(prvih));
    (void)prvihCpu;
}

bool izmeri(int dialekt)
{
    auto baza = test::TestDatabase::create(dialekt);
    if (!baza)
        return false;
    const std::string p = dialekt == 3 ? "_pg" : "";
    ado::Connection& c = baza->connection();
    db::runState() = db::RunState{};
    db::runState().PutBaze = baza->folder();
    db::runState().ProgramFolder = baza->folder();
    QString why;
    if (!db::createWorkingDatabase(c, &why) || !db::upisiStandardnoKnjigovodstvo(c, false, &why) || !napuni(c)) {
        std::fprintf(stderr, "fixture: %s %s\n", qPrintable(why), qPrintable(c.lastErrorText()));
        return false;
    }
    if (!c.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '6140'")).toInt())
        if (!c.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES ('6140', 'Prihodi od usluga')")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    // planner statistics only
    (void)c.execute(dialekt == 3 ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    auto sistem = test::TestDatabase::create(1);
    if (!sistem || !app::SystemSchema::create(sistem->connection(), &why))
        return false;
    test::ScriptedMessageService poruke;
    app::postaviRegistracijuUsluga([] { registerDomainServices(); });
    app::PodaciSesije s;
    s.konekcija = baza->spec();
    s.sistem = sistem->spec();
    s.firma = QStringLiteral("01");
    s.godina = QStringLiteral("2024");
    s.korisnik = QStringLiteral("ana");
    s.korisnikId = 1;
    s.prava.PravoSuperuser = true;
    s.poruke = &poruke;
    if (!app::otvoriSesiju(s, &why)) {
        std::fprintf(stderr, "session: %s\n", qPrintable(why));
        return false;
    }
    ado::Connection& rad = *db::runState().conBaza;
    app::nadogradiRadnuBazu(rad, s.godina, 1);
    lista(rad, p);
    prikaz(rad, p);
    knjizenje(rad, poruke, p);
    app::zatvoriSesiju();
    app::postaviRegistracijuUsluga({});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int dialekt : {1, 3})
        if (!izmeri(dialekt) && dialekt == 3)
            std::printf("PostgreSQL: VRK_TEST_PG is not set or failed, skipped\n");
    return 0;
}
