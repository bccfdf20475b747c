// Two workstations saving at once on one database: each process saves new
// offers and supplier orders and lines into one offer the way the editor
// saves them, and every header gets its own Broj and Dokument, every line
// its own RedBroj.
//
// The test runs itself again as the worker:
//   --worker <spec> headers <count>    new headers of both documents
//   --worker <spec> lines <count>      new lines of offer 1
#include "commercial/tests/PorudzbeFixture.h"

#include "commercial/offers/OblikPonude.h"
#include "commercial/offers/UpisBroja.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace vrk;
using commercial::ponude::Dokument;

namespace tst_ponudeprocesi_detail {

// Adds one header row to the table that oblik(d) names and returns false at the first failing
// step. Called by radnik() twice per round, once for each document, on the worker's single
// connection.
bool novoZaglavlje(ado::Connection& c, Dokument d, int i)
{
    ado::Recordset rs;
    // The condition 1 = 0 matches no rows, so the recordset opens empty and serves only to add the
    // new header.
    if (!rs.open(QStringLiteral("Select * from %1 Where 1 = 0").arg(commercial::ponude::oblik(d).zaglavlja), c,
                 ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    rs.setUniqueTable(commercial::ponude::oblik(d).zaglavlja);
    if (!rs.addNew())
        return false;
    // The proposal every workstation saw when it started the header.
    rs.setValue(QStringLiteral("Broj"), 2);
    rs.setValue(QStringLiteral("Dokument"), commercial::ponude::oznakaDokumenta(d, 2));
    rs.setValue(QStringLiteral("Partner"), QStringLiteral("0001"));
    rs.setValue(QStringLiteral("Naslov"), QString::number(i));
    commercial::ponude::UpisBroja upis(c);
    // The order matters: the number is taken while the new row is still pending, then the row is
    // written, then zavrsi() closes the numbering. Each && stops the chain, so zavrsi() is not
    // reached when update() fails. Every header starts with the proposal 2, so the numbers up to
    // 201 that the test expects have to come from uzmiBrojZaglavlja().
    return upis.uzmiBrojZaglavlja(rs, d) && rs.update() && upis.zavrsi();
}

bool novaLinija(ado::Connection& c, int i)
{
    ado::Recordset rs;
    if (!rs.open(commercial::ponude::upitStavki(Dokument::Ponuda, 1), c, ado::CursorType::Static,
                 ado::LockType::Optimistic))
        return false;
    rs.setUniqueTable(QStringLiteral("Ponuda"));
    if (!rs.addNew())
        return false;
    commercial::ponude::UpisBroja upis(c);
    // A result of zero or less counts as failure and ends the chain below before any field is set
    // or the row is written.
    const qint32 red = upis.uzmiRedBroj(Dokument::Ponuda, 1);
    return red > 0 && rs.setValue(QStringLiteral("Broj"), 1) && rs.setValue(QStringLiteral("RedBroj"), red)
           && rs.setValue(QStringLiteral("Sifra"), 10) && rs.setValue(QStringLiteral("Paketa"), i) && rs.update()
           && upis.zavrsi();
}

// Worker side of the test. Exit code 0 means every round was saved, 1 that a save failed, 2 that
// the database did not open. It reads args up to index 4, so the caller must have checked for at
// least five.
int radnik(const QStringList& args)
{
    ado::Connection c;
    if (!c.open(args.at(2))) {
        std::fprintf(stderr, "open: %s\n", qPrintable(c.lastErrorText()));
        return 2;
    }
    const bool linije = args.at(3) == QLatin1String("lines");
    const int koliko = args.at(4).toInt();
    for (int i = 0; i < koliko; ++i) {
        // Even rounds save the offer first and odd rounds the supplier order first, so the two
        // processes can meet while going through the tables in opposite order. Each round leaves
        // one new header in both tables.
        const bool ok = linije ? novaLinija(c, i)
                               : novoZaglavlje(c, i % 2 ? Dokument::Porudzba : Dokument::Ponuda, i)
                                     && novoZaglavlje(c, i % 2 ? Dokument::Ponuda : Dokument::Porudzba, i);
        if (!ok) {
            std::fprintf(stderr, "%s %d failed: %s\n", qPrintable(args.at(3)), i, qPrintable(c.lastErrorText()));
            return 1;
        }
    }
    return 0;
}

} // namespace tst_ponudeprocesi_detail

class TstPonudeProcesi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeFixture> f;

    // Two workers at once; both must finish cleanly.
    void dvaRadnika(const QString& posao, int koliko)
    {
        // Both processes are started before either is waited for; waiting inside the first loop
        // would run them one after the other and nothing would be saved at once.
        QList<QProcess*> radnici;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--worker"), f->database->spec(), posao, QString::number(koliko)});
            radnici << p;
        }
        for (QProcess* p : radnici) {
            QVERIFY(p->waitForFinished(120000));
            // Checked before the exit code, which means something only after a normal exit.
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            delete p;
        }
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PorudzbeFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        // Row 1 in both tables makes 2 the next free header number, and gives the lines test its
        // offer 1.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Partner) VALUES (1, '0001', '0000')"),
                           QStringLiteral("INSERT INTO Porudzba0 (Broj, Dokument, Partner) VALUES (1, '0001', '0000')")}));
    }
    void cleanup() { f.reset(); }

    void headersSavedAtOnce()
    {
        dvaRadnika(QStringLiteral("headers"), 100);
        for (const char* t : {"Ponuda0", "Porudzba0"}) {
            const QString z = QLatin1String(t);
            // Two workers with 100 rounds each add one header per table per round: 2 * 100 = 200.
            // Broj > 1 leaves out the row inserted by init().
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj > 1").arg(z)), QStringLiteral("200"));
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM %1 WHERE Broj > 1").arg(z)),
                     QStringLiteral("200"));
            // 200 new headers after number 1 end at 201 when no number is skipped.
            QCOMPARE(f->jedan(QStringLiteral("SELECT MAX(Broj) FROM %1").arg(z)), QStringLiteral("201"));
            QCOMPARE(f->jedan(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = 201").arg(z)),
                     (z == QLatin1String("Ponuda0") ? QStringLiteral("PO-0201") : QStringLiteral("NA-0201")));
        }
    }

    void linesWrittenAtOnce()
    {
        dvaRadnika(QStringLiteral("lines"), 50);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Ponuda WHERE Broj = 1")), QStringLiteral("100"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT RedBroj) FROM Ponuda WHERE Broj = 1")),
                 QStringLiteral("100"));
        // 2 * 50 lines with 100 different positive numbers and a maximum of 100 can only be 1 to
        // 100 without gaps.
        QCOMPARE(f->jedan(QStringLiteral("SELECT MAX(RedBroj) FROM Ponuda")), QStringLiteral("100"));
    }
};

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen there;
    // it lets the test run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Handled before QTest::qExec, which would otherwise try to read the worker's arguments as its
    // own options.
    if (args.size() >= 5 && args.at(1) == QLatin1String("--worker"))
        return tst_ponudeprocesi_detail::radnik(args);
    TstPonudeProcesi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ponudeprocesi.moc"
