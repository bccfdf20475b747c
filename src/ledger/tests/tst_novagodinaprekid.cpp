// A new fiscal year opened by another process that is killed at random
// moments: after each kill the year is either complete (its row and its
// emptied database) or not there at all, the previous year is untouched,
// and the next opening succeeds; on both databases.
//
// The test runs itself again as the process that opens the year:
//   --otvaranje <system spec> <source spec> <firm> <target>
#include "core/schema/SystemSchema.h"
#include "db/Ddl.h"
#include "ledger/years/NovaGodina.h"
#include "ledger/years/NovaGodinaBaza.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <signal.h>
#include <cstdio>
#include <filesystem>

using namespace vrk;

namespace {

constexpr int kKrugova = 10;
const QString kGodina = QStringLiteral("2025");

ledger::NovaGodinaZahtev zahtevZa(const QString& firma, const QString& cilj)
{
    ledger::NovaGodinaZahtev z;
    z.sifra = firma;
    z.godina = kGodina;
    z.cilj = cilj;
    z.bazaStara = QStringLiteral("stara");
    return z;
}

// The opening process: ready once both databases are open, then the
// opening itself, to its end unless it is killed.
int otvaranje(const QStringList& a)
{
    ado::Connection sistem, izvor;
    if (!sistem.open(a.at(2)) || !izvor.open(a.at(3))) {
        std::fprintf(stderr, "%s%s\n", qPrintable(sistem.lastErrorText()), qPrintable(izvor.lastErrorText()));
        return 3;
    }
    std::fputs("spreman\n", stdout);
    std::fflush(stdout);
    const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sistem, izvor, zahtevZa(a.at(4), a.at(5)));
    if (!r.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.tag), qPrintable(r.greska));
        return 2;
    }
    return 0;
}

QStringList kolona(ado::Connection& c, const QString& sql)
{
    QStringList r;
    QSqlQuery q;
    if (c.select(q, sql))
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < q.record().count(); ++i)
                red << q.value(i).toString().trimmed();
            r << red.join(u'|');
        }
    return r;
}

} // namespace

class TstNovaGodinaPrekid : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_izvor;
    std::unique_ptr<test::TestDatabase> m_sistem;
    QString m_firma;
    QString m_cilj;

    ado::Connection& izv() { return m_izvor->connection(); }
    ado::Connection& sis() { return m_sistem->connection(); }
    bool server() const { return m_izvor->dialect() == ado::Dialect::Postgres; }

    ado::ConnectionSpec serverSpec() const
    {
        ado::ConnectionSpec s = ado::ConnectionSpec::parse(m_izvor->spec());
        s.database = QStringLiteral("postgres");
        return s;
    }

    // The server's database of that name: -1 none, 0 there, 1 there and
    // marked as a year in the making.
    int serverskaBaza(const QString& ime)
    {
        ado::Connection c;
        if (!c.open(serverSpec()))
            return -2;
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = ?"),
                      {ime}))
            return -2;
        if (!q.next())
            return -1;
        return q.value(0).isNull() ? 0 : 1;
    }

    void ukloniNovuGodinu()
    {
        QVERIFY(sis().execute(QStringLiteral("DELETE FROM Godine WHERE Sifra = ?"), {m_firma}));
        if (!server()) {
            for (const QString& ime : {m_cilj, ledger::radnoImeBaze(m_cilj, false)})
                for (const char* d : {"", "-wal", "-shm", "-journal", ".tmp"})
                    QFile::remove(ime + QString::fromLatin1(d));
            return;
        }
        ado::Connection c;
        QVERIFY(c.open(serverSpec()));
        for (const QString& ime : {m_cilj, ledger::radnoImeBaze(m_cilj, true)})
            // clean-up only
            (void)c.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ime));
    }

    QStringList stanjeIzvora()
    {
        QStringList s;
        for (const char* sql : {"SELECT Nalog, DatumNaloga FROM PrometBr ORDER BY Nalog",
                                "SELECT Nalog, RedBroj, Konto, Duguje FROM Promet ORDER BY Nalog, RedBroj",
                                "SELECT Tabela, Brojac FROM Autoinc ORDER BY Tabela",
                                "SELECT Sifra, NazivArtikla FROM Artikli ORDER BY Sifra"})
            s << kolona(izv(), QString::fromLatin1(sql));
        return s;
    }

    int godineRedova()
    {
        return sis().scalar(QStringLiteral("SELECT COUNT(*) FROM Godine WHERE Sifra = ?"), {m_firma}).toInt();
    }

    // The year as a complete opening leaves it: its row names the emptied
    // database under its final name.  posleKilla: a kill right after the
    // row may have kept the working name (a second name of the same file)
    // or the server's mark of a year in the making; nothing else.
    void godinaCela(bool posleKilla = false)
    {
        QCOMPARE(godineRedova(), 1);
        const QString baza = sis().scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = ?"), {m_firma}).toString();
        ado::ConnectionSpec s = ado::ConnectionSpec::parse(m_izvor->spec());
        if (server()) {
            QCOMPARE(baza, m_cilj);
            QVERIFY(serverskaBaza(m_cilj) == 0 || (posleKilla && serverskaBaza(m_cilj) == 1));
            QCOMPARE(serverskaBaza(ledger::radnoImeBaze(m_cilj, true)), -1);
            s.database = m_cilj;
        } else {
            QCOMPARE(baza, m_cilj);
            const QString radno = ledger::radnoImeBaze(m_cilj, false);
            QVERIFY(posleKilla || !QFileInfo::exists(radno));
            if (QFileInfo::exists(radno))
                QVERIFY(std::filesystem::equivalent(QFile::encodeName(radno).toStdString(),
                                                    QFile::encodeName(m_cilj).toStdString()));
            s = ado::ConnectionSpec();
            s.dialect = ado::Dialect::Sqlite;
            s.database = m_cilj;
            s.createIfMissing = false;
        }
        ado::Connection nova;
        QVERIFY2(nova.open(s), qPrintable(nova.lastErrorText()));
        QCOMPARE(kolona(nova, QStringLiteral("SELECT Nalog FROM PrometBr ORDER BY Nalog")), QStringList{"N2"});
        QCOMPARE(kolona(nova, QStringLiteral("SELECT Nalog FROM Promet ORDER BY Nalog")), QStringList{"N2"});
        QCOMPARE(kolona(nova, QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Kalk'")), QStringList{"0"});
        QCOMPARE(kolona(nova, QStringLiteral("SELECT NazivArtikla FROM Artikli")), QStringList{"Kafa"});
    }

    // No year: no row, and nothing under the final name but what the next
    // opening knows for its own leftover.
    void godineNema()
    {
        QCOMPARE(godineRedova(), 0);
        if (server())
            QVERIFY(serverskaBaza(m_cilj) != 0);  // none, or one marked in the making
        else
            QVERIFY(!QFileInfo::exists(m_cilj) || ledger::ostatakPrekinuteGodine(m_cilj));
    }

    QProcess* pokreni()
    {
        auto* p = new QProcess(this);
        p->setReadChannel(QProcess::StandardOutput);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--otvaranje"), m_sistem->spec(), m_izvor->spec(), m_firma, m_cilj});
        return p;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_izvor = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_izvor);
        m_sistem = test::TestDatabase::create(1);
        QVERIFY(db::createTableIfMissing(sis(), app::SystemSchema::godine()));
        QVERIFY(db::createTableIfMissing(sis(), app::SystemSchema::firma(false)));
        m_firma = QStringLiteral("K%1").arg(QCoreApplication::applicationPid());
        QVERIFY2(sis().execute(QStringLiteral("INSERT INTO Firma (Id, Sifra) VALUES (3, ?)"), {m_firma}),
                 qPrintable(sis().lastErrorText()));
        m_cilj = server() ? ledger::imeServerskeBaze(m_firma, kGodina)
                          : QDir(m_izvor->folder()).absoluteFilePath(QStringLiteral("2025/K2024.db"));
        // The old year: orders of 2024 and 2025, an item, counters.
        ado::Connection& c = izv();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (7, '000007', 'Kafa')")));
        int n = 0;
        for (const auto& [nalog, datum] : {std::pair{"N1", QDate(2024, 12, 31)}, std::pair{"N2", QDate(2025, 1, 2)}}) {
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO PrometBr (Nalog, DatumNaloga, Vrsta) VALUES (?, ?, 10)"),
                               {QString::fromLatin1(nalog), datum}),
                     qPrintable(c.lastErrorText()));
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Promena) "
                                              "VALUES (?, ?, '2020', ?, 100, 0, 10)"),
                               {QString::fromLatin1(nalog), ++n, datum}),
                     qPrintable(c.lastErrorText()));
        }
        QVERIFY(c.execute(QStringLiteral("DELETE FROM Autoinc")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 7), ('Kalk', 9)")));
    }

    void cleanup()
    {
        if (m_izvor && m_sistem)
            ukloniNovuGodinu();
        m_izvor.reset();
        m_sistem.reset();
    }

    void killedOpeningLeavesTheYearWholeOrAbsent()
    {
        const QStringList staro = stanjeIzvora();
        // An opening left to its end, for how long one takes here.
        QElapsedTimer sat;
        {
            std::unique_ptr<QProcess> p(pokreni());
            QVERIFY(p->waitForReadyRead(60000));
            sat.start();
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const qint64 trajanje = qMax<qint64>(sat.elapsed(), 20);
        godinaCela();
        ukloniNovuGodinu();

        QRandomGenerator g(20251);
        int celih = 0, prekinutih = 0;
        for (int i = 0; i < kKrugova; ++i) {
            std::unique_ptr<QProcess> p(pokreni());
            QVERIFY2(p->waitForReadyRead(60000), p->readAllStandardError().constData());
            QTest::qSleep(int(g.bounded(trajanje + 1)));
            ::kill(pid_t(p->processId()), SIGKILL);
            QVERIFY(p->waitForFinished(60000));
            if (godineRedova() > 0) {
                ++celih;
                godinaCela(true);
            } else {
                ++prekinutih;
                godineNema();
            }
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(stanjeIzvora(), staro);

            // The next opening removes what the killed one left and opens
            // the year (a year already complete is refused as existing).
            if (godineRedova() == 0) {
                const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtevZa(m_firma, m_cilj));
                QVERIFY2(r.ok, qPrintable(QStringLiteral("round %1: ").arg(i) + r.greska));
                godinaCela();
                if (!server())
                    QVERIFY(!QFileInfo::exists(ledger::radnoImeBaze(m_cilj, false)));
            }
            QCOMPARE(stanjeIzvora(), staro);
            ukloniNovuGodinu();
        }
        qInfo("%d openings killed, %d had finished (%lld ms each)", prekinutih, celih, trajanje);
    }

    // What a killed opening can leave, each made by hand: the working copy
    // alone, or the copy already under its final name without the row.
    // The next opening removes it and opens the year; a database of the
    // name that is no such leftover is refused and kept.
    void nextOpeningRemovesWhatWasLeft_data()
    {
        QTest::addColumn<int>("ostatak");  // 0 working copy, 1 final name without row, 2 a foreign database
        QTest::newRow("working copy") << 0;
        QTest::newRow("renamed, no row") << 1;
        QTest::newRow("foreign database") << 2;
    }
    void nextOpeningRemovesWhatWasLeft()
    {
        QFETCH(int, ostatak);
        // A complete year, whose row is then lost as a kill before it would lose it.
        QVERIFY(ledger::otvoriNovuGodinu(sis(), izv(), zahtevZa(m_firma, m_cilj)).ok);
        QVERIFY(sis().execute(QStringLiteral("DELETE FROM Godine WHERE Sifra = ?"), {m_firma}));
        if (server()) {
            ado::Connection c;
            QVERIFY(c.open(serverSpec()));
            const QString radno = ledger::radnoImeBaze(m_cilj, true);
            if (ostatak == 0)
                QVERIFY(c.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(m_cilj, radno)));
            if (ostatak < 2)
                QVERIFY(c.execute(QStringLiteral("COMMENT ON DATABASE %1 IS 'vrk: nova godina u izradi'")
                                      .arg(ostatak == 0 ? radno : m_cilj)));
        } else {
            const QString radno = ledger::radnoImeBaze(m_cilj, false);
            if (ostatak == 0)
                QVERIFY(QFile::rename(m_cilj, radno));
            if (ostatak == 1)
                std::filesystem::create_hard_link(QFile::encodeName(m_cilj).toStdString(),
                                                  QFile::encodeName(radno).toStdString());
        }
        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtevZa(m_firma, m_cilj));
        if (ostatak == 2) {
            QVERIFY(!r.ok);
            QVERIFY(r.postojala);
            QCOMPARE(godineRedova(), 0);
            QVERIFY(server() ? serverskaBaza(m_cilj) == 0 : QFileInfo::exists(m_cilj));
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.greska));
        godinaCela();
        if (server())
            QCOMPARE(serverskaBaza(ledger::radnoImeBaze(m_cilj, true)), -1);
        else
            QVERIFY(!QFileInfo::exists(ledger::radnoImeBaze(m_cilj, false)));
        // A year with its row is never made again.
        const ledger::NovaGodinaIshod opet = ledger::otvoriNovuGodinu(sis(), izv(), zahtevZa(m_firma, m_cilj));
        QVERIFY(!opet.ok);
        QCOMPARE(opet.greska, QStringLiteral("Godina 2025 već postoji."));
        godinaCela();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("--otvaranje"))
        return otvaranje(args);
    TstNovaGodinaPrekid test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_novagodinaprekid.moc"
