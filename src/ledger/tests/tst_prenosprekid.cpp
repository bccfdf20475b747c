// The open-items opening transfer run by another process that is killed at
// random moments: after each kill the new year holds either no opening
// order or the whole of it, never a part and never twice; the next run
// replaces a whole order instead of adding to it; on both databases.
//
// The test runs itself again as the process that transfers:
//   --prenos <source spec> <target spec>
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/years/PrenosPocetnogStanja.h"
#include "openitems/OpenItemsServices.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

#include <signal.h>
#include <cstdio>

using namespace vrk;

namespace {

constexpr int kKrugova = 6;
constexpr int kRacuna = 1500;  // per account

void postavi(const QString& cilj)
{
    db::runState().KonekcijaBaze = cilj;
    app::appState().Godina = QStringLiteral("2025");
    app::appState().NoviKontniPlan = true;
    app::konta().KontoKupci = QStringLiteral("2040");
    app::konta().KontoDobavljaci = QStringLiteral("4350");
    app::konfiguracija().DuzinaPartner = 6;
}

// The transferring process: ready once both databases are open, then the
// transfer, to its end unless it is killed.
int prenos(const QStringList& a)
{
    ado::Connection izvor, cilj;
    if (!izvor.open(a.at(2)) || !cilj.open(a.at(3))) {
        std::fprintf(stderr, "%s%s\n", qPrintable(izvor.lastErrorText()), qPrintable(cilj.lastErrorText()));
        return 3;
    }
    postavi(a.at(3));
    db::runState().conBaza = &cilj;
    openitems::registerServices();
    std::fputs("spreman\n", stdout);
    std::fflush(stdout);
    ledger::PrenosPocetnogStanja p;
    p.saGodine = QStringLiteral("2024");
    p.naGodinu = QStringLiteral("2025");
    p.vrsta = ledger::VrstaPrenosa::OtvoreneStavke;
    ledger::PrenosRazgovor r;
    r.ponistiRaniji = [](const QString&) { return true; };
    QString greska;
    const ledger::IshodPrenosa i = ledger::prenesiPocetnoStanje(izvor, cilj, cilj, p, r, &greska);
    db::runState().conBaza = nullptr;
    if (i != ledger::IshodPrenosa::Preneto) {
        std::fprintf(stderr, "%d: %s\n", int(i), qPrintable(greska));
        return 2;
    }
    return 0;
}

bool izvrsi(ado::Connection& c, const QString& sql, const QVariantList& v = {})
{
    if (!c.execute(sql, v)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
        return false;
    }
    return true;
}

} // namespace

class TstPrenosPrekid : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_izvor, m_cilj;

    // The opening order as "lines|debit|credit" and its header's line count.
    QString stanje()
    {
        ado::Connection& c = m_cilj->connection();
        Money d, p;
        int n = 0;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Duguje, Potrazuje FROM Promet WHERE Nalog = '000000'"), c,
                     ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
            return QStringLiteral("<greška>");
        for (; !rs.eof(); rs.moveNext(), ++n) {
            d += MojModul::NzIznos(rs.value(0));
            p += MojModul::NzIznos(rs.value(1));
        }
        const QVariant zaglavlja = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '000000'"));
        const QVariant stavki = c.scalar(QStringLiteral("SELECT MAX(Stavki) FROM PrometBr WHERE Nalog = '000000'"));
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(n)
            .arg(d.toString(2), p.toString(2))
            .arg(zaglavlja.toLongLong())
            .arg(MojModul::NzCeo(stavki));
    }

    QProcess* pokreni()
    {
        auto* p = new QProcess(this);
        p->setReadChannel(QProcess::StandardOutput);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--prenos"), m_izvor->spec(), m_cilj->spec()});
        return p;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_izvor = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_izvor);
        m_cilj = test::TestDatabase::createWorking(dialect);
        QVERIFY(m_cilj);
        for (ado::Connection* c : {&m_izvor->connection(), &m_cilj->connection()})
            QVERIFY(izvrsi(*c, QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                              "IosAktivan, Aktivan) VALUES ('2040', 'Kupci', 1, 1, 0, 1, 1), "
                                              "('4350', 'Dobavljači', 1, 0, 1, 1, 1)")));
        // Unpaid invoices of forty partners on both accounts.
        ado::Connection& c = m_izvor->connection();
        ado::Transaction tr(c);
        QVERIFY(tr.isActive());
        int rb = 0;
        for (const char* konto : {"2040", "4350"}) {
            const bool kupci = QLatin1String(konto) == QLatin1String("2040");
            for (int i = 0; i < kRacuna; ++i) {
                const QVariant iznos = QVariant::fromValue(Money::fromUnits(qint64(500 + i) * 100));
                const QVariant nula = QVariant::fromValue(Money());
                QVERIFY(izvrsi(c,
                               QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Dokument, Datum, "
                                              "Valuta, Duguje, Potrazuje, Promena, Zatv) "
                                              "VALUES ('1', ?, ?, ?, ?, ?, ?, ?, ?, 13, 0)"),
                               {++rb, QString::fromLatin1(konto), QStringLiteral("P%1").arg(i % 40, 3, 10, QLatin1Char('0')),
                                QStringLiteral("R-%1").arg(rb), QDate(2024, 6, 1), QDate(2024, 7, 1),
                                kupci ? iznos : nula, kupci ? nula : iznos}));
            }
        }
        QVERIFY(tr.commit());
    }

    void cleanup()
    {
        m_cilj.reset();
        m_izvor.reset();
    }

    void killedTransferLeavesNothingOrAll()
    {
        // A transfer left to its end, for how long one takes here and for
        // what a whole order holds.
        QElapsedTimer sat;
        {
            std::unique_ptr<QProcess> p(pokreni());
            QVERIFY2(p->waitForReadyRead(60000), p->readAllStandardError().constData());
            sat.start();
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const qint64 trajanje = qMax<qint64>(sat.elapsed(), 20);
        const QString celo = stanje();
        // Every invoice carried, each account's side alone.
        const Money zbir = Money::fromUnits(qint64(500 * kRacuna + kRacuna * (kRacuna - 1) / 2) * 100);
        QCOMPARE(celo, QStringLiteral("%1|%2|%2|1|%1").arg(2 * kRacuna).arg(zbir.toString(2)));
        QVERIFY(izvrsi(m_cilj->connection(), QStringLiteral("DELETE FROM Promet WHERE Nalog = '000000'")));
        QVERIFY(izvrsi(m_cilj->connection(), QStringLiteral("DELETE FROM PrometBr WHERE Nalog = '000000'")));

        QRandomGenerator g(20252);
        bool bilo = false;
        int prekinutih = 0;
        for (int i = 0; i < kKrugova; ++i) {
            std::unique_ptr<QProcess> p(pokreni());
            QVERIFY2(p->waitForReadyRead(60000), p->readAllStandardError().constData());
            QTest::qSleep(int(g.bounded(trajanje + 1)));
            ::kill(pid_t(p->processId()), SIGKILL);
            QVERIFY(p->waitForFinished(60000));
            if (p->exitStatus() == QProcess::CrashExit)
                ++prekinutih;
            const QString sada = stanje();
            // Nothing, or the whole order once; a whole order stays whole
            // when a later run that replaces it is killed.
            if (sada == celo)
                bilo = true;
            else
                QCOMPARE(sada, bilo ? celo : QStringLiteral("0|0.00|0.00|0|0"));
        }
        // Run again to its end: the order replaced, not doubled.
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<QProcess> p(pokreni());
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            QCOMPARE(stanje(), celo);
        }
        qInfo("%d transfers killed (%lld ms each)", prekinutih, trajanje);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--prenos"))
        return prenos(args);
    TstPrenosPrekid test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prenosprekid.moc"
