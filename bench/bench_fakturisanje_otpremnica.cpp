// The batch invoicing of a month's delivery notes, called as the invoice
// form calls it: 2,000 notes of 10 lines of 100 customers of one rating at
// one location, every second note posted with its goods rows and
// reservations, turned into 100 invoices in one run:
//   batch_invoicing_2000_s      the run (goal < 10 s), with its processor
//                               time batch_invoicing_2000_cpu_s.
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).

#include "BenchFigures.h"
#include "db/ConnectionHelpers.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/FakturisiOtpremnice.h"
#include "master/partners/PartnerNadogradnje.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

// Measures one run of the batch that turns delivery notes into invoices, called as a stored
// procedure through the command layer. For each dialect, main makes a new database, napuni fills
// it with customers, articles, stock and notes, and meri makes the call and checks its answer. The
// values in the two functions belong together: the rating, the month of the notes and their number
// must agree, or meri reports a failed run. The batch has to be registered before the first call,
// which main does at the start.
constexpr int Otpremnica = 2000;
constexpr int Redova = 10;
constexpr int Kupaca = 100;
constexpr int Artikala = 200;

// Returns false in every case, so a failed insert can be reported and passed on in one statement.
bool greska(const QSqlQuery& q)
{
    std::printf("%s\n", qPrintable(q.lastError().text()));
    return false;
}

bool napuni(ado::Connection& c)
{
    QString zasto;
    if (!db::createWorkingDatabase(c, &zasto)) {
        std::printf("%s\n", qPrintable(zasto));
        return false;
    }
    // The partner upgrade steps are applied to the finished working database before any partner is
    // inserted.
    db::SchemaUpgrade up(c);
    for (const db::UpgradeStep& s : master::partnerUpgradeSteps())
        up.add(s);
    if (!up.run())
        return false;
    ado::Transaction tx(c);
    if (!c.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, "
                                  "Interni, KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, "
                                  "0, 0, 0, 6, 0)"))
        || !c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)")))
        return false;
    // Every customer gets rating 1, the value meri passes as @Bonitet. The four-digit code, "0001"
    // to "0100", is built the same way for the notes below.
    for (int i = 1; i <= Kupaca; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Bonitet) VALUES (?, ?, 1)"),
                       {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Kupac %1").arg(i)}))
            return false;
    // The reservation of 1,000,000 per article exceeds anything the notes can add up to: 2,000
    // notes of 10 lines with at most 20 pieces make 400,000, even if all fell on one article.
    for (int s = 1; s <= Artikala; ++s)
        if (!c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa) VALUES (?, ?, ?, 'P1')"),
                       {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)})
            || !c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Rezervacija) VALUES ('01', ?, 1000000)"), {s}))
            return false;
    QRandomGenerator g(20240531);
    // Four statements are prepared once and reused for up to 20,000 rows. Their values are bound
    // by position, so the order of the addBindValue calls must follow the placeholders.
    QSqlQuery glava(vrk::ado::detail::DriverAccess::database(c)), red(vrk::ado::detail::DriverAccess::database(c)), robno(vrk::ado::detail::DriverAccess::database(c)), stavka(vrk::ado::detail::DriverAccess::database(c));
    glava.prepare(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Iznos, Knjizeno, "
                                 "Protokol, Dana) VALUES (?, ?, 222, ?, '01', ?, 100, ?, ?, 15)"));
    red.prepare(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa, Porez, Tarifa) "
                               "VALUES (?, ?, ?, ?, 10, ?, 21, 1, 'P1')"));
    robno.prepare(QStringLiteral("INSERT INTO Robno (Protokol, Objekat) VALUES (?, '01')"));
    stavka.prepare(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz) VALUES (?, ?, '01', ?, ?)"));
    for (int b = 1; b <= Otpremnica; ++b) {
        // Even notes are posted and odd ones are not, 1,000 of each. A posted note uses its own
        // number as Protokol, which keeps the goods documents unique; the others carry 0.
        const bool knjizena = b % 2 == 0;
        const int protokol = knjizena ? b : 0;
        glava.addBindValue(b);
        glava.addBindValue(QStringLiteral("O%1").arg(b, 6, 10, QLatin1Char('0')));
        // bounded(31) gives 0 to 30, so the dates run from 1 to 31 May 2024, exactly the period
        // meri asks for. A date outside it would leave its note out of the expected 2,000.
        glava.addBindValue(c.toDbValue(QDate(2024, 5, 1).addDays(g.bounded(31))));
        // Customers are drawn at random, about 20 notes for each. The number of invoices thus
        // follows from how many customers were drawn, and meri prints it without checking it.
        glava.addBindValue(QStringLiteral("%1").arg(1 + g.bounded(Kupaca), 4, 10, QLatin1Char('0')));
        glava.addBindValue(knjizena ? 1 : 0);
        glava.addBindValue(protokol);
        if (!glava.exec())
            return greska(glava);
        // The goods document is written ahead of its rows, which refer to it by Protokol.
        if (knjizena) {
            robno.addBindValue(protokol);
            if (!robno.exec())
                return greska(robno);
        }
        for (int r = 1; r <= Redova; ++r) {
            // An article can be drawn more than once within a note, so the batch also meets
            // repeated articles.
            const int sifra = 1 + g.bounded(Artikala);
            const double kolicina = 1 + g.bounded(20);
            red.addBindValue(b);
            red.addBindValue(r);
            red.addBindValue(sifra);
            red.addBindValue(kolicina);
            // 10 is the price written into the red statement, so 7 pieces give an amount of 70.
            // Changing one means changing the other.
            red.addBindValue(kolicina * 10);
            if (!red.exec())
                return greska(red);
            if (knjizena) {
                // The goods row repeats the line's number, article and quantity, with the quantity
                // as Izlaz, so a posted note and its goods document agree.
                stavka.addBindValue(protokol);
                stavka.addBindValue(r);
                stavka.addBindValue(sifra);
                stavka.addBindValue(kolicina);
                if (!stavka.exec())
                    return greska(stavka);
            }
        }
    }
    return tx.commit();
}

bool meri(ado::Connection& c, const std::string& sufiks)
{
    ado::Command cmd(&c, QStringLiteral("dbo.FakturisiOtpremnice"), ado::CommandType::StoredProcedure);
    // The parameters are prepared before the stopwatch starts. The dates go in as text in
    // year-month-day form, and the period takes in the whole month of the seeded notes.
    MojModul::ParamAdd(cmd, 202, QStringLiteral("2024-05-01"), QStringLiteral("@DatumPar"), 20);
    MojModul::ParamAdd(cmd, 202, QStringLiteral("2024-05-31"), QStringLiteral("@DatumDoPar"), 20);
    MojModul::ParamAdd(cmd, 202, QStringLiteral("2024-06-01"), QStringLiteral("@DatumFakture"), 20);
    MojModul::ParamAdd(cmd, 202, QStringLiteral("1"), QStringLiteral("@Prefix"), 2);
    MojModul::ParamAdd(cmd, 3, 1, QStringLiteral("@Bonitet"));
    MojModul::ParamAdd(cmd, 202, QString(), QStringLiteral("@Kupac"), 6);
    bench::Stopwatch t;
    QSqlQuery q;
    // Reading the first row of the answer is part of the measured time, along with the call
    // itself.
    const bool ok = cmd.select(q) && q.next();
    const bench::Lap l = t.lap();
    // The answer has the number of invoices in column 0, the number of notes in column 1 and a
    // text in column 2 that reads "greska" on failure. A run that took fewer than all 2,000 notes
    // is refused too, because its time would not be comparable.
    if (!ok || q.value(2).toString() == QLatin1String("greska") || q.value(1).toInt() != Otpremnica) {
        std::printf("the run failed: %s (%s notes)\n", qPrintable(c.lastErrorText()), qPrintable(q.value(1).toString()));
        return false;
    }
    std::printf("%d invoices of %d notes\n", q.value(0).toInt(), q.value(1).toInt());
    bench::figure("batch_invoicing_2000_s" + sufiks, l.wallS, "s", 3);
    bench::figure("batch_invoicing_2000_cpu_s" + sufiks, l.cpuS, "s", 3);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Makes the batch known under its procedure name, so it has to come before the first command
    // in meri.
    invoicing::registrujFakturisanjeOtpremnica();
    // Each dialect is seeded afresh, so the second run finds the same untouched notes as the
    // first.
    for (int dialekt : {1, 3}) {
        auto baza = test::TestDatabase::create(dialekt);
        if (!baza) {
            std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
            continue;
        }
        if (!napuni(baza->connection())) {
            std::printf("seeding failed: %s\n", qPrintable(baza->connection().lastErrorText()));
            return 1;
        }
        // Any failed run ends the program with 1, without going on to the next dialect.
        if (!meri(baza->connection(), dialekt == 3 ? "_pg" : ""))
            return 1;
    }
    return 0;
}
