// The till window's posting headless on both databases: the right to post,
// the confirmation, the run on the current document with the list read
// again on it, and the delivery note's question about the receiving
// store's charge, asked also when the window posts on its own; the
// import of an outside point-of-sale system's sales through its routine.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/launch/Kasa.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "core/registry/Forme.h"
#include "core/settings/Opcije.h"
#include "platform/shell/DetachedProcess.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "retail/till/frmKasa.h"

#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using retail::frmKasa;

namespace {

class KontirPrihvata final : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return false;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    app::KontirIshod KnjiziIzlMP(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                                 const QDate&, const IznosiMP&) override
    {
        return true;
    }
};

} // namespace

class TstFrmKasaKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;
    // A QPointer because the window can go away by itself, as it does after the charge question is
    // answered with Yes. It then turns null, which the waits and cleanup test for instead of
    // touching a deleted window.
    QPointer<frmKasa> w;
    // Arguments of the last call that opened the costing wizard. Empty means it has not been
    // opened since pripremi.
    QVariantList m_kalk;

    // Builds the state the tests start from; a false return makes the calling test skip. With
    // dialect 3 and no PostgreSQL server configured it stops before any fixture is created, so
    // cleanup has to cope with both f and w being null.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        if (!f->pripremiKasu(dialect))
            return false;
        app::appState().KorisnikId = 3;
        // The engine and the wizard are replaced in application-wide registries, so this has to
        // happen before a test posts, and cleanup has to take both out again.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirPrihvata>(); });
        m_kalk.clear();
        // The replacement wizard opens nothing: it keeps its arguments and reports success. It
        // captures this test object, not the window, so it still works while the window is
        // closing.
        app::registrujFormu(QStringLiteral("frmKalkWizard.Prikaz"), [this](const QVariantList& a, bool) {
            m_kalk = a;
            return app::Ishod::ok();
        });
        // Document 1 is the plain one with 205; document 2, with 210, is the one that brings up
        // the charge question.
        return f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 12.10}})
               && f->kasa(2, QStringLiteral("D00001"), 210, {{1, 2, 12.10}});
    }
    bool otvori()
    {
        w = new frmKasa;
        return w->Prikaz(0) && ucitano();
    }
    // The list is fetched asynchronously, so its rows can be relied on once isFetching turns
    // false. The null checks come first because the window may vanish, or not yet have a
    // recordset, while the events are processed.
    bool ucitano()
    {
        return QTest::qWaitFor([this] { return w && w->rs0 && !w->rs0->isFetching(); }, 5000);
    }
    // Makes the given document the current one, which is what the window's buttons act on. It
    // walks from the first row; if the number is missing the recordset stays at its end and the
    // result is false.
    bool idiNa(int broj)
    {
        w->rs0->moveFirst();
        while (!w->rs0->eof() && w->rs0->value(QStringLiteral("Broj")).toInt() != broj)
            w->rs0->moveNext();
        return !w->rs0->eof();
    }
    // Asks the database and not the window's list, so a stale list cannot hide the result. A NULL
    // flag counts as 0, not posted.
    int knjizeno(int broj)
    {
        return f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Izlaz0 WHERE Broj = ?"), {broj});
    }

private slots:
    // The rows are global data, so each test runs once per dialect and reads its own with
    // QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs after every test, also one that failed or skipped halfway, and puts back the
    // process-wide state that the next one would otherwise inherit.
    void cleanup()
    {
        if (w) {
            w->close();
            // Deleted at once, without waiting for the event loop. If close already destroyed the
            // window, the pointer is null and delete does nothing.
            delete w.data();
        }
        app::odjaviFormu(QStringLiteral("frmKalkWizard.Prikaz"));
        app::odjaviMotor(app::Kontir::ime());
        // This routine and the process starter below capture locals of a test that has already
        // returned, so neither may stay registered.
        ado::ProcedureRegistry::remove(QStringLiteral("ImportMicros"));
        shell::setDetachedRequestStarter({});
        app::opcije().PosInstaliran = false;
        app::opcije().VrkPosPutanja.clear();
        // Back to default rights, on which withoutTheRightNothingIsPosted depends: it grants none
        // itself.
        app::prava() = app::PravaKorisnika{};
        // Last, so that the window and its recordset are gone before the fixture they work on.
        f.reset();
    }

    void withoutTheRightNothingIsPosted()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(otvori());
        QVERIFY(idiNa(1));
        // With true as the second argument the refusal comes as a message box; with false, as
        // below, the same text goes to the panel and no box appears.
        w->KnjiziDokument({1}, true);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate ovlašćenja da knjižite dokument")});
        f->messages.clear();
        w->KnjiziDokument({1}, false);
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->panel.tekst, QStringLiteral("Nemate ovlašćenja da knjižite dokument"));
        QCOMPARE(knjizeno(1), 0);
    }

    void theButtonAsksAndPostsTheCurrentDocument()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(otvori());
        QVERIFY(idiNa(1));
        // Answers are queued before the click, because the question is asked and answered inside
        // it.
        f->messages.answer(MsgNo);
        w->cmdUpis->click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Knjiženje dokumenta")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Prodaja"));
        QCOMPARE(knjizeno(1), 0);

        f->messages.clear();
        f->messages.answer(MsgYes);
        w->cmdUpis->click();
        QCOMPARE(knjizeno(1), 1);
        // Document 2 stays unposted, so the run covered the current document and not the whole
        // list.
        QCOMPARE(knjizeno(2), 0);
        QCOMPARE(f->panel.tekst, QStringLiteral("Dokument proknjižen U finansijsko ide sa dnevnim pazarom"));
        // Posting reads the list again, so the row may be checked only after that fetch has ended.
        // The short wait that follows lets events still queued in the window run first.
        QVERIFY(ucitano());
        QTest::qWait(50);
        // After the new read the window must stand on the posted document again.
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 1);
        QVERIFY(w->lblKnjizeno->isVisibleTo(w));
        // Still a single message: document 1 raises no charge question, and the wizard stays
        // closed.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Knjiženje dokumenta")});
        QVERIFY(m_kalk.isEmpty());
    }

    // A delivery note: the charge question after the run, on Yes the
    // costing wizard in its delivery-note mode and the window closes; the
    // window's own posting asks no confirmation but still this.
    void deliveryNoteOffersTheCharge()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(otvori());
        QVERIFY(idiNa(2));
        // One answer is enough: with false there is no confirmation, so this No goes to the charge
        // question.
        f->messages.answer(MsgNo);
        w->KnjiziDokument({2}, false);
        // The question may come after KnjiziDokument has returned, hence the wait for it.
        QVERIFY(QTest::qWaitFor([this] { return f->messages.texts().size() == 1; }, 5000));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Kreiraj zaduženje za objekat u koji se dostavlja roba")});
        // Declining the charge does not undo the posting.
        QCOMPARE(knjizeno(2), 1);
        QVERIFY(m_kalk.isEmpty());

        QVERIFY(ucitano());
        QVERIFY(idiNa(2));
        f->messages.clear();
        f->messages.answer(MsgYes);
        // Two answers this time, used in order: the first for the confirmation that the button
        // asks, the second for the charge question.
        f->messages.answer(MsgYes);
        w->cmdUpis->click();
        QVERIFY(QTest::qWaitFor([this] { return !m_kalk.isEmpty(); }, 5000));
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Knjiženje dokumenta"),
                                                   QStringLiteral("Kreiraj zaduženje za objekat u koji se dostavlja "
                                                                  "roba")}));
        QCOMPARE(m_kalk.value(0).toInt(), 3);
        QCOMPARE(m_kalk.value(2).toString(), QStringLiteral("D00001"));
        // The window closes after handing over to the wizard, and its deletion turns w null.
        QVERIFY(QTest::qWaitFor([this] { return w.isNull(); }, 2000));
    }

    // The outside point-of-sale import: only with its routine, after the
    // user agreed, its outcome told; the button only on the server database.
    void importOfOutsideSales()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QFETCH_GLOBAL(int, dialect);
        int pozvan = 0;
        bool uspeh = true;
        // Registered for both dialects, so the button's visibility below differs by database and
        // not by whether the routine exists. The handler reads uspeh by reference, which lets the
        // test switch it to failure later.
        ado::ProcedureRegistry::add(QStringLiteral("ImportMicros"), [&](ado::ProcedureCall&) {
            ++pozvan;
            return uspeh;
        });
        QVERIFY(otvori());
        QCOMPARE(w->cmdSpecifikacijaOtpremnica->isVisibleTo(w), dialect == 3);
        if (dialect == 3)
            QCOMPARE(w->cmdSpecifikacijaOtpremnica->text(), QStringLiteral("Import"));

        f->messages.answer(MsgNo);
        w->ImportIzMicrosa();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Import podataka iz externe kase (Micros)")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Import prodaje"));
        QCOMPARE(pozvan, 0);

        f->messages.clear();
        f->messages.answer(MsgYes);
        w->ImportIzMicrosa();
        QCOMPARE(pozvan, 1);
        // Index 0 is the question and index 1 the outcome. With value a missing second message
        // compares as an empty string instead of stopping the program.
        QCOMPARE(f->messages.texts().value(1), QStringLiteral("Završen import prodaje iz externe kase (Micros)"));

        // A failing import is reported, never told finished.
        f->messages.clear();
        f->messages.answer(MsgYes);
        uspeh = false;
        w->ImportIzMicrosa();
        QCOMPARE(pozvan, 2);
        QVERIFY(!f->messages.texts().join(u'|').contains(QStringLiteral("Završen import")));
        // The question plus at least one report of the failure, whose wording is left open.
        QVERIFY(f->messages.texts().size() >= 2);

        // The routine gone after the window opened: the warning, nothing run.
        ado::ProcedureRegistry::remove(QStringLiteral("ImportMicros"));
        // No answer is queued here: the warning has to come before the question, and the list
        // below must hold nothing else.
        f->messages.clear();
        w->ImportIzMicrosa();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ne postoji procedura za uvoz prodaje iz externe kase 'ImportMicros'")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Upozorenje"));
        QCOMPARE(pozvan, 2);
    }

    // The hand-over to the till program: only a posted document not yet
    // sent, as a command-file line while the till runs, else on the command
    // line of a new till; the drawer and deposit commands need no document.
    void handOverToTheTill()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("VrkPos"))));
        // An empty file marked executable is enough, since the starter below records the request
        // and launches nothing.
        const QString program = dir.filePath(QStringLiteral("VrkPos/vrkpos"));
        QFile p(program);
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.close();
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        app::opcije().VrkPosPutanja = program;
        app::opcije().PosInstaliran = true;
        app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        QList<shell::DetachedRequest> pokrenuti;
        shell::setDetachedRequestStarter([&](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1234, QStringLiteral("R01234"), 205, {{1, 1, 2}}));
        QVERIFY(f->kasa(1235, QStringLiteral("R01235"), 205, {{1, 1, 2}}));
        // Three cases: 1234 is posted and unmarked, 1235 is posted and marked sent, 1 is marked
        // but not posted. This runs before the window opens, so that its first read already has
        // these values.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1 WHERE Broj >= 1234"),
                           QStringLiteral("UPDATE Izlaz0 SET TekstPre = 'POSLATO NA KASU 77 10:15' WHERE Broj = 1235"),
                           QStringLiteral("UPDATE Izlaz0 SET TekstPre = 'POSLATO NA KASU' WHERE Broj = 1")}));
        QVERIFY(otvori());
        QVERIFY(w->fraKasa->isVisibleTo(w));

        // Not posted (even though marked sent): refused first.
        QVERIFY(idiNa(1));
        w->comFblok->click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Račun prvo morate proknjižiti")});
        QVERIFY(pokrenuti.isEmpty());

        // The till not running: started with the receipt on its command line.
        QVERIFY(idiNa(1234));
        w->comFblok->click();
        QCOMPARE(pokrenuti.size(), 1);
        QCOMPARE(pokrenuti[0].arguments,
                 (QStringList{QStringLiteral("/O"), QStringLiteral("Petar Petrović"), QStringLiteral("/IZLAZ0"),
                              QStringLiteral("/1234")}));
        QVERIFY(!app::publishedWorkingConnection().isEmpty());

        // Running: one line in its command file.
        QLockFile brava(app::bravaKase());
        // Holding the till's lock is what makes the window take the till for running; tryLock(0)
        // fails at once if someone else has it.
        QVERIFY(brava.tryLock(0));
        w->comFblok->click();
        // Still one start: the same receipt went to the command file instead.
        QCOMPARE(pokrenuti.size(), 1);
        QFile komanda(app::komandniFajlKase());
        QVERIFY(komanda.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(komanda.readAll()), QStringLiteral("/O Petar Petrović /IZLAZ0 /1234\r\n"));
        komanda.close();
        // Removed so that the existence check after the refused document proves nothing new was
        // written.
        QFile::remove(app::komandniFajlKase());

        // Already sent: refused with the till's title, nothing handed over.
        f->messages.clear();
        QVERIFY(idiNa(1235));
        w->comFblok->click();
        QCOMPARE(f->messages.last().title, QStringLiteral("Kasa blok"));
        QVERIFY(!QFile::exists(app::komandniFajlKase()));

        // Two drawer commands before the till took the first: one left.
        w->cmdFioka->click();
        // The first click leaves a command file that nobody reads; the second finds it, reports
        // the earlier command as cancelled and replaces it, so one line remains and not two.
        w->cmdFioka->click();
        QVERIFY(f->panel.tekst.startsWith(QStringLiteral("Prethodna komanda poslata na Fiskalni štampač nije "
                                                         "pravilno izvršena. Prethodna komanda poništena!")));
        QVERIFY(komanda.open(QIODevice::ReadOnly));
        QCOMPARE(komanda.readAll(), QByteArray("/FIOKA\r\n"));
        komanda.close();
        // With the lock released the till counts as not running, so the next command has to start
        // it.
        brava.unlock();

        // Not running: the deposit starts the till with the user quoted as one argument.
        w->cmdDepozit->click();
        QCOMPARE(pokrenuti.size(), 2);
        QCOMPARE(pokrenuti[1].arguments,
                 (QStringList{QStringLiteral("/O"), QStringLiteral("/Petar Petrović"), QStringLiteral("/DEPOZIT")}));
    }
};

VRK_TEST_MAIN(TstFrmKasaKnjizenje)
#include "tst_frmkasaknjizenje.moc"
