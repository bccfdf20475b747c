// A new year opened by one workstation while another posts invoices,
// costings and journal orders dated on both sides of the year's turn,
// through the real engines.  The opening starts at a random moment of the
// postings; ten rounds on each database.  The new year holds every
// document it keeps whole: none marked posted without its ledger lines, no
// ledger lines of a document it does not hold posted, no header without its
// lines, no journal order both waiting and posted; the old year's posted
// documents are whole too.
//
// The test runs itself again as the opening workstation:
//   --otvaranje <system spec> <working spec> <firm> <target> <pause in ms>
#include "SesijaGodine.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "invoicing/engine/Faktura.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/years/NovaGodina.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace vrk;

namespace {

// Rounds share one old-year database, so documents pile up in it and later rounds open the new
// year from a fuller set of books.
constexpr int kKrugova = 10;
// Written into every document and compared exactly by nesklad, so both sides must use this
// constant. It is also the number of articles init creates, because costing line n uses article n.
// Keep it even: journal lines alternate debit and credit and balance only in pairs.
constexpr int kStavki = 6;
// The posting dates and the date check further down spell out 2025 and 2026 themselves, so
// changing the year here means changing them as well.
const QString kNovaGodina = QStringLiteral("2026");

// Runs in the child process. The list is the whole command line, so the values start at index 2,
// after the program name and the switch. Exit code 3 means a database did not open, 2 that the
// opening was refused, 0 that it was done; the parent accepts only 0.
int otvaranje(const QStringList& a)
{
    ado::Connection sistem, izvor;
    if (!sistem.open(a.at(2)) || !izvor.open(a.at(3))) {
        std::fprintf(stderr, "%s%s\n", qPrintable(sistem.lastErrorText()), qPrintable(izvor.lastErrorText()));
        return 3;
    }
    // Said only once both databases are open. The parent holds back its postings until it reads
    // this word, so connection time does not eat into the random pause.
    std::fputs("spreman\n", stdout);
    // Output to a pipe is buffered; without the flush the word would reach the parent only when
    // this process ends, after the opening is over.
    std::fflush(stdout);
    // The argument is in milliseconds and usleep takes microseconds: 150 becomes 150000.
    QThread::usleep(quint64(a.at(6).toInt()) * 1000);
    ledger::NovaGodinaZahtev z;
    z.sifra = a.at(4);
    z.godina = kNovaGodina;
    z.cilj = a.at(5);
    z.bazaStara = QStringLiteral("stara");
    const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sistem, izvor, z);
    if (!r.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.tag), qPrintable(r.greska));
        return 2;
    }
    return 0;
}

int ceo(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    return MojModul::NzCeo(c.scalar(sql, p));
}

// The first rows a query gives, for the failure's text.
QStringList redovi(ado::Connection& c, const QString& sql)
{
    QStringList r;
    QSqlQuery q;
    // A query that fails returns a row of its own, so nesklad reports it as a discrepancy instead
    // of taking an empty answer for whole books.
    if (!c.select(q, sql))
        return {QStringLiteral("<greška> ") + c.lastErrorText()};
    // Five rows are enough to recognise the fault, and they keep the failure text short when many
    // documents are affected.
    while (q.next() && r.size() < 5) {
        QStringList red;
        for (int i = 0; i < q.record().count(); ++i)
            red << q.value(i).toString();
        r << red.join(u'|');
    }
    return r;
}

// What no whole set of books holds; empty when the books are whole.
QStringList nesklad(ado::Connection& c, bool robno)
{
    // A document's ledger lines may stand in either table, so a posted header counts as covered
    // when its protocol is found in one of them.
    const QString finansijsko = QStringLiteral("(SELECT Protokol FROM tPromet UNION ALL SELECT Protokol FROM Promet)");
    struct Provera
    {
        // Each query selects the offenders, so no rows means the check passed. The description
        // becomes the heading of the failure text.
        const char* opis;
        QString sql;
    };
    QList<Provera> provere;
    // Invoices and costings have the same layout, a header table whose name ends in 0 and a line
    // table without it, so the same queries serve both: Racun0 with Racun, Kalk0 with Kalk.
    for (const char* t : {"Racun", "Kalk"}) {
        const QString glava = QLatin1String(t) + u'0';
        const QString stavke = QLatin1String(t);
        // The line check asks for the exact count, so a document copied with five of its six lines
        // is caught, not just one copied with none.
        provere << Provera{"posted without its ledger lines",
                           QStringLiteral("SELECT Broj, Protokol FROM %1 h WHERE Knjizeno = 1 AND NOT EXISTS (SELECT 1 FROM "
                                          "%2 k WHERE k.Protokol = h.Protokol)")
                               .arg(glava, finansijsko)}
                 << Provera{"header without its lines",
                            QStringLiteral("SELECT Broj FROM %1 h WHERE (SELECT COUNT(*) FROM %2 s WHERE s.Broj = h.Broj) <> %3")
                                .arg(glava, stavke)
                                .arg(kStavki)}
                 << Provera{"lines without their header",
                            QStringLiteral("SELECT DISTINCT Broj FROM %1 s WHERE NOT EXISTS (SELECT 1 FROM %2 h WHERE "
                                           "h.Broj = s.Broj)")
                                .arg(stavke, glava)};
        // Asked of the old year only; the test passes false for the new one.
        if (robno)
            provere << Provera{"posted without its goods record",
                               QStringLiteral("SELECT Broj FROM %1 h WHERE Knjizeno = 1 AND NOT EXISTS (SELECT 1 FROM Robno r "
                                              "WHERE r.Protokol = h.Protokol)")
                                   .arg(glava)};
    }
    // The reverse of the first check: starting from the ledger, each protocol must lead to a
    // header marked posted. A header that is there but still unposted does not count. Lines with a
    // null or zero protocol name no document and are left out.
    provere << Provera{"automatic ledger lines of no posted document",
                       QStringLiteral("SELECT DISTINCT Protokol FROM tPromet t WHERE Protokol IS NOT NULL AND Protokol <> 0 "
                                      "AND NOT EXISTS (SELECT 1 FROM Racun0 r WHERE r.Protokol = t.Protokol AND "
                                      "r.Knjizeno = 1) AND NOT EXISTS (SELECT 1 FROM Kalk0 k WHERE k.Protokol = "
                                      "t.Protokol AND k.Knjizeno = 1)")}
             << Provera{"journal order both waiting and posted",
                        QStringLiteral("SELECT Nalog FROM NalogBr WHERE Nalog IN (SELECT Nalog FROM PrometBr)")}
             << Provera{"waiting journal order without its lines",
                        QStringLiteral("SELECT Nalog FROM NalogBr b WHERE (SELECT COUNT(*) FROM Nalog n WHERE n.Nalog = "
                                       "b.Nalog) <> %1")
                            .arg(kStavki)}
             << Provera{"posted journal order without its lines",
                        QStringLiteral("SELECT Nalog FROM PrometBr b WHERE (SELECT COUNT(*) FROM Promet n WHERE n.Nalog = "
                                       "b.Nalog) <> %1")
                            .arg(kStavki)};
    // One entry for each failed check, such as "header without its lines: 12, 15".
    QStringList out;
    for (const Provera& p : provere) {
        const QStringList r = redovi(c, p.sql);
        if (!r.isEmpty())
            out << QLatin1String(p.opis) + QStringLiteral(": ") + r.join(QStringLiteral(", "));
    }
    return out;
}

} // namespace

// The posting workstation. It writes and posts documents in its own process while a child process
// opens the new year, then inspects both databases. QObject has to stay the first base class, as
// moc requires.
class TstNovaGodinaUzKnjizenje : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    QTemporaryDir m_folder;
    // One counter serves all three kinds, so a number belongs to a single document: with the kinds
    // taken in turn, invoices get 1, 4, 7, costings 2, 5, 8 and journal orders 3, 6, 9.
    int m_dokument = 0;

    bool server() const { return db->dialect() == ado::Dialect::Postgres; }

    // A new target for each round. The embedded database is a file in the temporary folder, such
    // as 2026/nova3.db. On a server the name carries the process id, so two runs against the same
    // server do not meet.
    QString cilj(int krug) const
    {
        if (!server())
            return m_folder.filePath(QStringLiteral("%1/nova%2.db").arg(kNovaGodina).arg(krug));
        return QStringLiteral("vrk_ng_%1_%2").arg(QCoreApplication::applicationPid()).arg(krug);
    }
    // Everything but the database name is taken from the working connection, so the new year is
    // looked for on the same server with the same login.
    ado::ConnectionSpec specCilja(int krug) const
    {
        ado::ConnectionSpec s = ado::ConnectionSpec::parse(db->spec());
        s.database = cilj(krug);
        return s;
    }
    // Clears every year row of firm 01 from the system database, not just the new year's, so the
    // next round starts without any, and then removes the target itself.
    void ukloni(int krug)
    {
        (void)sis->connection().execute(QStringLiteral("DELETE FROM Godine WHERE Sifra = '01'"));
        if (!server()) {
            // SQLite may leave its write-ahead log, shared memory or rollback journal beside the
            // database file. Removing a file that does not exist merely returns false.
            for (const char* d : {"", "-wal", "-shm", "-journal", ".tmp"})
                QFile::remove(cilj(krug) + QString::fromLatin1(d));
            return;
        }
        // PostgreSQL cannot drop the database a session is connected to, so this goes through the
        // server's postgres database. FORCE ends sessions still open on the target.
        ado::ConnectionSpec s = ado::ConnectionSpec::parse(db->spec());
        s.database = QStringLiteral("postgres");
        ado::Connection server;
        if (server.open(s))
            (void)server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(cilj(krug)));  // clean-up
    }

    // One document of the kind, dated on the one or the other side of the
    // turn, written and then posted as its window posts it.
    bool dokument(int vrsta, const QDate& datum)
    {
        // Taken before anything is written, so a document that fails still uses up its number.
        const int b = ++m_dokument;
        {
            // Header and lines are committed together, so the opening cannot come upon one without
            // the other at this stage. The block ends before posting starts, which leaves the
            // written but unposted document as a state the opening may meet.
            ado::Transaction t(c());
            bool ok = t.isActive();
            // Kind 0 is an invoice, 1 a costing, anything else a journal order.
            if (vrsta == 0) {
                ok = ok
                     && c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, "
                                                   "Objekat, Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, "
                                                   "Operater) VALUES (?, ?, 225, ?, ?, 30, '01', '000002', 1, 1, 1, 0, 0, "
                                                   "0, 1)"),
                                    {b, QStringLiteral("R-%1").arg(b), datum, datum.addDays(30)});
                // The article alternates 2, 1, 2, 1, 2, 1, so each invoice takes both articles
                // three times.
                for (int rb = 1; ok && rb <= kStavki; ++rb)
                    ok = c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                                    "Tarifa, Stopa, Porez, Operater) VALUES (?, ?, ?, 1, 12.5, 12.5, 0, "
                                                    "'P1', 21, 1, 1)"),
                                     {b, rb, 1 + rb % 2});
            } else if (vrsta == 1) {
                ok = ok
                     && c().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                                   "Partner, BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV, "
                                                   "StopaPDV, StopaPDV2, StopaPDV3) VALUES (?, 125, ?, ?, '01', '', "
                                                   "'000001', ?, ?, ?, 0, 1, 1, 21, 7, 0)"),
                                    {b, QStringLiteral("K-%1").arg(b), datum, QStringLiteral("UF-%1").arg(b), datum,
                                     datum.addDays(30)});
                // The line number doubles as the article code, so articles 1 to 6 appear once
                // each.
                for (int rb = 1; ok && rb <= kStavki; ++rb)
                    ok = c().execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, "
                                                    "Rabat, ZavTrosak, NabCena, Cena, ProdCenaMag, NCena, Taksa, Komada, "
                                                    "Gramaza, PrCenaKom, ZavTrosakPr, MarzaPr, StopaPDV) VALUES (?, ?, ?, "
                                                    "'P1', 21, 3, 8, 0, 0, 8, 10, 10, 8, 0, 0, 0, 0, 0, 0, 21)"),
                                     {b, rb, rb});
            } else {
                // The journal order's key is passed as text, both here and when it is posted
                // below.
                const QString n = QString::number(b);
                ok = ok
                     && c().execute(QStringLiteral("INSERT INTO NalogBr (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, "
                                                   "UkupnoPotrazuje, Saldo, Stavki, Knjizeno) VALUES (?, 10, ?, 0, 0, 0, 0, "
                                                   "0)"),
                                    {n, datum});
                for (int rb = 1; ok && rb <= kStavki; ++rb) {
                    // Odd lines debit 2410 with 15 and even lines credit 2430 with 15; over six
                    // lines that is 45 on each side.
                    const bool dug = rb % 2 == 1;
                    ok = c().execute(QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Konto, Duguje, Potrazuje, Datum, "
                                                    "Promena) VALUES (?, ?, ?, ?, ?, ?, 10)"),
                                     {n, rb, dug ? QStringLiteral("2410") : QStringLiteral("2430"), dug ? 15 : 0,
                                      dug ? 0 : 15, datum});
                }
            }
            if (!ok || !t.commit())
                return false;
        }
        if (vrsta == 0) {
            // Declared ahead of the invoice engine, as are the recordsets, so they are destroyed
            // after it.
            test::TestForma uloge;
            ado::Recordset rs0, rs1;
            if (!rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(b), c(), ado::CursorType::Static,
                          ado::LockType::Optimistic)
                || !rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = %1 ORDER BY RedBroj").arg(b), c(),
                             ado::CursorType::Static, ado::LockType::Optimistic))
                return false;
            invoicing::Faktura faktura;
            faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
            // The reply has to be queued beforehand, because the posting runs to its end inside
            // the next call.
            poruke.answer(MsgYes);
            faktura.Knjizi();
            // Detaches the engine from the form, connection and recordsets while they all still
            // exist.
            faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
            // Success is read back from the stored header, not assumed from the call having
            // returned.
            return ceo(c(), QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {b}) == 1;
        }
        if (vrsta == 1) {
            auto kalk = costing::Kalkulacija::napravi();
            // The same 125 that the header above was written with.
            if (!kalk || !kalk->setTip(125))
                return false;
            kalk->conKalk = &c();
            kalk->setObjekat(QStringLiteral("01"));
            costing::KnjizenjeKalkulacija k(c(), QStringLiteral("Kalk"), *kalk);
            // Both must agree: the engine reports success and the stored header is marked posted.
            return k.Knjizi({b}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true)
                   && ceo(c(), QStringLiteral("SELECT Knjizeno FROM Kalk0 WHERE Broj = ?"), {b}) == 1;
        }
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        if (!fin)
            return false;
        ledger::KnjizenjeNaloga kn(c(), *fin, QStringLiteral("Nalog"));
        return kn.KnjiziNalog(QString::number(b));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        // The two partners the documents name: 000002 on invoices, 000001 on costings.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000001', 'Dobavljac', 'Bar', "
                             "'02000001')"),
})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
        for (int s = 1; s <= kStavki; ++s)
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                               "NabCena, FakCena) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                                {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}));
        // The accounts used by the journal orders are added only where the chart of accounts lacks
        // them.
        for (const char* konto : {"2410", "2430"})
            if (ceo(c(), QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {QLatin1String(konto)}) == 0)
                QVERIFY(c().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) "
                                                   "VALUES (?, 'Konto', 0, 0, 0)"),
                                    {QLatin1String(konto)}));
        // The working database is new for each dialect, so numbering starts again from 1.
        m_dokument = 0;
    }
    void cleanup() { zatvori(); }

    void newYearOpenedWhilePostingIsWhole()
    {
        // A fixed seed repeats the same pauses from run to run on a given dialect; how the two
        // processes interleave still varies.
        QRandomGenerator g(2026);
        int prepisanih = 0;
        for (int krug = 1; krug <= kKrugova; ++krug) {
            // A few documents posted before, so that every copy has some.
            for (int i = 0; i < 6; ++i)
                QVERIFY2(dokument(i % 3, i < 3 ? QDate(2026, 1, 2) : QDate(2025, 12, 30)),
                         qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
            // If a check below leaves the method early, the destructor of QProcess kills a child
            // that is still running.
            QProcess otvaranje;
            // Its warnings go straight to the test's output: a pipe nobody
            // reads while this workstation waits for the lock would stop it.
            otvaranje.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The order must match the indexes otvaranje reads. The upper bound is excluded, so
            // the pause is 0 to 599 ms on a server and 0 to 149 ms otherwise.
            otvaranje.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--otvaranje"), sis->spec(), db->spec(), QStringLiteral("01"), cilj(krug),
                             QString::number(g.bounded(server() ? 600 : 150))});
            QVERIFY(otvaranje.waitForStarted(10000));
            QVERIFY(otvaranje.waitForReadyRead(30000));
            // Up to this line no document is posted beside the child, so the postings and its
            // pause start at nearly the same time.
            QCOMPARE(otvaranje.readLine().trimmed(), QByteArray("spreman"));
            // Postings on both sides of the turn until the opening is done.
            int i = 0;
            // The posting's own event processing may already have seen the
            // opening end.
            while (otvaranje.state() != QProcess::NotRunning && !otvaranje.waitForFinished(1)) {
                // The date changes after every three documents and the kind with each one: 0 to 2
                // fall in December, 3 to 5 in January, 6 to 8 in December again. Six documents
                // thus cover each kind on both sides.
                const QDate datum = (i / 3) % 2 ? QDate(2026, 1, 2) : QDate(2025, 12, 30);
                QVERIFY2(dokument(i % 3, datum), qPrintable(QStringLiteral("krug %1: ").arg(krug)
                                                            + poruke.texts().join(u'|') + u' ' + panel.text()));
                ++i;
                // Bounds the loop should the child hang: a round fails on its 2000th document.
                QVERIFY2(i < 2000, "the opening does not end");
            }
            QVERIFY2(otvaranje.exitStatus() == QProcess::NormalExit && otvaranje.exitCode() == 0,
                     "the opening failed (its reason is above)");
            // Leaves out the six documents posted before the child was started.
            prepisanih += i;

            ado::Connection nova;
            QVERIFY2(nova.open(specCilja(krug)), qPrintable(nova.lastErrorText()));
            const QStringList n = nesklad(nova, false);
            QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("krug %1, new year: ").arg(krug) + n.join(QStringLiteral("; "))));
            // It holds the documents of its own year, and only those.
            QVERIFY(ceo(nova, QStringLiteral("SELECT COUNT(*) FROM Racun0")) > 0);
            // The six documents posted beforehand include one of each kind dated 2 January, so the
            // new year has an invoice and a posted order to show even if the opening ends before
            // any other posting.
            QCOMPARE(ceo(nova, QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Datum < '2026-01-01'")), 0);
            QVERIFY(ceo(nova, QStringLiteral("SELECT COUNT(*) FROM PrometBr")) > 0);
            // Closed before ukloni deletes the file or drops the database under it.
            nova.close();
            const QStringList s = nesklad(c(), true);
            QVERIFY2(s.isEmpty(), qPrintable(QStringLiteral("krug %1, old year: ").arg(krug) + s.join(QStringLiteral("; "))));
            ukloni(krug);
        }
        // For information only; a count of zero does not fail the test.
        qInfo("%d documents posted while the openings ran", prepisanih);
    }
};

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. The child
    // passes through here too, so neither process needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Seven arguments are the program, the switch and its five values. This has to be decided
    // before qExec, which would refuse the switch as an unknown option.
    if (args.size() == 7 && args.at(1) == QLatin1String("--otvaranje"))
        return otvaranje(args);
    TstNovaGodinaUzKnjizenje test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_novagodinauzknjizenje.moc"
