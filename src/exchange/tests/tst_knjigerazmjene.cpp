// The exchange over the real engines, through the headless session, on
// both databases: a payroll month imported and posted twice lands in the
// ledger once, each account moved by exactly the file's lines; copied and
// received orders keep headers that agree with their lines; a failure
// forced midway in the import, the copy and the receive leaves every table
// of both bookkeepings as it was.
#include "testsupport/TestMain.h"
#include "NalogPlataFajl.h"

#include "core/registry/Forme.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "core/settings/Opcije.h"
#include "core/util/ModZipUnzip.h"
#include "db/template/WorkingTemplate.h"
#include "exchange/RegistarRazmjene.h"
#include "exchange/orders/IzvorNaloga.h"
#include "exchange/orders/KopiranjeNaloga.h"
#include "exchange/orders/PaketNaloga.h"
#include "exchange/payroll/UvozNalogaPlata.h"
#include "ledger/Finansijsko.h"
#include "ledger/forms/frmFin.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QPushButton>
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/modFinansijsko.h"

using namespace vrk;
using namespace vrk::test::plate;

namespace tst_knjigerazmjene_detail {

// Every table of the working template, row by row.
QString sveTabele(ado::Connection& con)
{
    // Takes in all tables of the template, not only those the exchange works on, so that a stray
    // write to another table shows up too. Each table's text starts with its name, which tells
    // where two states differ.
    QStringList r;
    for (const db::TableDef& t : db::workingTemplateTables())
        r << t.name() + u':' + test::redovi(con, t.name(), QStringLiteral("*"), QStringLiteral("1"));
    return r.join(u'\n');
}

// The kinds, partner and accounts that the lines of mart() refer to, and kind 10 for the orders of
// the journal form test. Rows with these keys are deleted first, so the inserts do not collide
// with what the template may have put there.
bool osnova(ado::Connection& con)
{
    return test::izvrsi(con, {
        QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (10, 40)"),
        QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (40, 'Plate')"),
        QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (10, 'Nalog')"),
        QStringLiteral("DELETE FROM Partneri WHERE Partner = '0001'"),
        QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Radnik Jedan')"),
        QStringLiteral("DELETE FROM KontniPlan WHERE Konto IN ('5200', '4500', '4510')"),
        QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('5200', 'Zarade', 0, 0)"),
        QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('4500', 'Neto', 0, 0)"),
        QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('4510', 'Porez', 0, 0)"),
    });
}

} // namespace tst_knjigerazmjene_detail

using namespace tst_knjigerazmjene_detail;

// Each test runs in a session opened by init on one bookkeeping, with a second one beside it as
// the target of copies. The import is reached through the form registry, while copying, packages
// and posting are called directly.
class TstKnjigeRazmjene : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::RazmjenaFixture> f;
    // m_knjige is the bookkeeping the session is opened on, m_druge the other one. They come on
    // top of the database that the fixture makes for itself.
    std::unique_ptr<test::TestDatabase> m_knjige, m_druge;
    std::unique_ptr<test::TestDatabase> m_sistem;  // the system database
    std::unique_ptr<ledger::Finansijsko> m_fin;

    // Read from the run state on each call and not kept, since postavi first points it at the
    // fixture's own database; usable only between init and cleanup.
    ado::Connection& con() { return *db::runState().conBaza; }
    ado::Connection& druge() { return m_druge->connection(); }

    // Runs the import on a file made of the given lines and returns its text: the number of the
    // order written, or an empty text when nothing was. The text for a file that could not be
    // written matches no order number, so the calling check fails on it.
    QString uvezi(const QList<Stavka>& s, bool odgovor = true)
    {
        const QString p = f->putanja(QStringLiteral("plate.xml"));
        if (!pisi(p, s))
            return QStringLiteral("<nije upisan>");
        // The import is modal, so the file and the answer to a possible question have to be queued
        // before it starts.
        f->poruke.answerFile(p);
        f->poruke.answer(odgovor ? MsgYes : MsgNo);
        const app::Ishod i = app::otvoriFormu(QStringLiteral("modFinansijsko.UveziNalogPlata"),
                                              {QVariant::fromValue<void*>(&con()), QVariant::fromValue<qulonglong>(0),
                                               true},
                                              true);
        return i.tekst;
    }
    // Moves an order from the entry table to the ledger. ZakljuciNalog has to come before
    // KnjiziNalog, and only the result of the latter is returned.
    bool knjizi(const QString& nalog)
    {
        ledger::KnjizenjeNaloga k(con(), *m_fin, QStringLiteral("tPromet"));
        k.ZakljuciNalog(nalog);
        return k.KnjiziNalog(nalog);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::RazmjenaFixture>();
        m_knjige = test::TestDatabase::create(dialect);
        m_druge = test::TestDatabase::create(dialect);
        if (!m_knjige || !m_druge || !f->postavi(dialect)) {
            // Noted before the members are released. Only a missing first database skips the test;
            // when that one was made, a failure of the second or of the fixture is an error.
            const bool nema = !m_knjige;
            m_knjige.reset();
            m_druge.reset();
            f.reset();
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QString why;
        // Both bookkeepings get the full working schema, as posting and the whole-table comparison
        // need more than the tables of napraviKnjige.
        QVERIFY2(db::createWorkingDatabase(m_knjige->connection(), &why), qPrintable(why));
        QVERIFY2(db::createWorkingDatabase(druge(), &why), qPrintable(why));
        // Has to be in place before the session is opened; cleanup takes it back.
        app::postaviRegistracijuUsluga([] {
            ledger::registerServices();
            exchange::registrujForme();
        });
        // The system database is made with the same kind in each run, whatever dialect the
        // bookkeepings are tested on.
        m_sistem = test::TestDatabase::create(1);
        QVERIFY(m_sistem);
        QVERIFY2(app::SystemSchema::create(m_sistem->connection(), &why), qPrintable(why));
        app::PodaciSesije p;
        p.konekcija = m_knjige->spec();
        p.sistem = m_sistem->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2025");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        p.poruke = &f->poruke;
        QVERIFY2(app::otvoriSesiju(p, &why), qPrintable(why));
        // Set after the session is opened, over whatever that put there. The files carry the
        // number as 02-345678, and the imports here have to accept the two spellings as one firm.
        app::appState().PibFirme = QStringLiteral("2345678");
        app::appState().NazivFirme = QStringLiteral("Test d.o.o.");
        m_fin = ledger::Finansijsko::napravi(&why);
        QVERIFY2(m_fin, qPrintable(why));
        QVERIFY(osnova(con()) && osnova(druge()));
    }
    void cleanup()
    {
        // Released from the user down to what is used: the ledger object before the session, and
        // the session before the databases it is connected to.
        m_fin.reset();
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        m_druge.reset();
        m_knjige.reset();
        m_sistem.reset();
        f.reset();
    }

    void payrollMonthPostedTwiceLandsOnce()
    {
        QCOMPARE(uvezi(mart()), QStringLiteral("77"));
        QVERIFY(knjizi(QStringLiteral("77")));
        // The platform's corrected month, imported and posted again.
        QList<Stavka> nova = mart();
        // With both amounts a hundredth higher the month still balances: 60.01 and 40.004 brought
        // to 40.00 make 100.01.
        nova[0].duguje = QStringLiteral("100.01");
        nova[1].potrazuje = QStringLiteral("60.01");
        QCOMPARE(uvezi(nova), QStringLiteral("77"));
        QVERIFY(f->poruke.texts().last().contains(QStringLiteral("su već proknjižene (nalog 77 u glavnoj knjizi)")));
        QVERIFY(knjizi(QStringLiteral("77")));
        // redovi puts the table text straight before ORDER BY, so a condition and a grouping can
        // ride along in it. Had the second posting been added to the first, 5200 would show 2
        // lines and 200.01 instead of 1 and 100.01.
        QCOMPARE(test::redovi(con(), QStringLiteral("Promet WHERE Protokol = 1110000003 GROUP BY Konto"),
                              QStringLiteral("Konto, COUNT(*), SUM(Duguje), SUM(Potrazuje)"), QStringLiteral("Konto")),
                 QStringLiteral("4500 1 0 60.01|4510 1 0 40|5200 1 100.01 0"));
        QCOMPARE(test::redovi(con(), QStringLiteral("PrometBr"), QStringLiteral("Nalog, UkupnoDuguje, UkupnoPotrazuje, "
                                                                                "Stavki"),
                              QStringLiteral("Nalog")),
                 QStringLiteral("77 100.01 100.01 3"));
    }

    // The journal form's button: the import runs through the registry and
    // the form stands on the order it wrote.
    void journalFormMovesToTheImportedOrder()
    {
        // Orders on both sides of 77, so that a form standing on its first or last order would not
        // pass the check at the end.
        QVERIFY(test::izvrsi(con(), {QStringLiteral("INSERT INTO tPrometBr (Nalog, Vrsta, DatumNaloga) VALUES ('10', "
                                                    "10, '2025-03-01')"),
                                     QStringLiteral("INSERT INTO tPrometBr (Nalog, Vrsta, DatumNaloga) VALUES ('90', "
                                                    "10, '2025-03-01')")}));
        // The button is offered where the payroll platform is in use.
        app::opcije().UvozNalogaVorad = true;
        auto w = std::make_unique<ledger::frmFin>();
        QVERIFY(w->Prikaz(QString(), QStringLiteral("tPromet")));
        // Rows are fetched in the background; the form is used only once its recordset exists and
        // is no longer fetching.
        QVERIFY(QTest::qWaitFor([&w] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->cmdUvozPlata->isVisible());
        const QString p = f->putanja(QStringLiteral("plate.xml"));
        QVERIFY(pisi(p, mart()));
        f->poruke.answerFile(p);
        QTest::mouseClick(w->cmdUvozPlata, Qt::LeftButton);
        // The import makes the form load again. The check reads rs0 from the form each time, so it
        // also holds if the recordset was replaced.
        QVERIFY(QTest::qWaitFor([&w] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        QVERIFY2(f->poruke.texts().last().startsWith(QStringLiteral("Nalog 77 (vrsta 40 Plate) primljen: 3 stavke")),
                 qPrintable(f->poruke.texts().last()));
        QCOMPARE(w->rs0->value(QStringLiteral("Nalog")).toString().trimmed(), QStringLiteral("77"));
    }

    // Order 77 goes from the ledger of the first bookkeeping to that of the second, and from there
    // through package files into the Nalog tables of the first, so both kinds of source are
    // covered.
    void copiedAndReceivedHeadersAgreeWithLines()
    {
        QCOMPARE(uvezi(mart()), QStringLiteral("77"));
        QVERIFY(knjizi(QStringLiteral("77")));
        exchange::IzborNaloga izb;
        izb.odBroja = izb.doBroja = QStringLiteral("77");
        exchange::IzvorKnjigovodstvo src(con(), QStringLiteral("Promet"), izb);
        exchange::PodesavanjaKopiranja p;
        QVERIFY(exchange::kopirajNaloge(src, druge(), p).uspjeh);
        // Back through a package into the automatic orders.
        const QString folder = f->putanja(QStringLiteral("paket"));
        const auto fajlovi = exchange::napisiFajlovePaketa(druge(), QStringLiteral("Promet"), izb, folder, nullptr);
        QVERIFY(fajlovi);
        exchange::OdbijenPaket razlog;
        const auto paket = exchange::procitajPaket(folder, &razlog);
        QVERIFY2(paket, qPrintable(razlog.poruka));
        exchange::IzvorPaket pk(paket->zaglavlja, paket->stavke, paket->konta);
        // The settings of the first copy are used again with another target table, which sends the
        // headers to NalogBr and the lines to Nalog.
        p.tabela = QStringLiteral("Nalog");
        QVERIFY(exchange::kopirajNaloge(pk, con(), p).uspjeh);
        // The query looks for headers that disagree with their lines, so an empty text is the good
        // result. A header without lines is caught by the count alone: the sum over no rows is
        // null, and a comparison with null finds nothing.
        for (auto* c : {&con(), &druge()})
            for (const char* t : {"Promet", "Nalog"})
                QCOMPARE(test::redovi(*c,
                                      QStringLiteral("%1Br h WHERE h.Stavki <> (SELECT COUNT(*) FROM %1 l WHERE l.Nalog "
                                                     "= h.Nalog) OR h.UkupnoDuguje <> (SELECT SUM(l.Duguje) FROM %1 l "
                                                     "WHERE l.Nalog = h.Nalog)")
                                          .arg(QLatin1String(t)),
                                      QStringLiteral("h.Nalog"), QStringLiteral("h.Nalog")),
                         QString());
        // Shows that the order really arrived, which the check above cannot tell, as it also
        // passes on an empty table.
        QCOMPARE(test::redovi(con(), QStringLiteral("NalogBr"), QStringLiteral("Nalog, UkupnoDuguje, Stavki"),
                              QStringLiteral("Nalog")),
                 QStringLiteral("77 100.00 3"));
    }

    void failuresMidwayLeaveBothBooks()
    {
        QCOMPARE(uvezi(mart()), QStringLiteral("77"));
        QVERIFY(knjizi(QStringLiteral("77")));
        // Taken after the posting and before the first trigger is made; the triggers are no rows
        // and do not change the texts.
        const QString ove = sveTabele(con()), tudje = sveTabele(druge());
        // The import: its second line refused by the database.
        QVERIFY(test::kvar(con(), QStringLiteral("tPromet"), QStringLiteral("NEW.RedBroj = 2")));
        QCOMPARE(uvezi(mart()), QString());
        QVERIFY(f->poruke.texts().last().startsWith(QStringLiteral("Uvoz nije uspio. Ništa nije upisano.")));
        // The copy: the target fails on its second header... of one order,
        // so on its second line.
        QVERIFY(test::kvar(druge(), QStringLiteral("Promet"), QStringLiteral("NEW.RedBroj = 2")));
        exchange::IzborNaloga izb;
        izb.odBroja = izb.doBroja = QStringLiteral("77");
        exchange::IzvorKnjigovodstvo src(con(), QStringLiteral("Promet"), izb);
        QVERIFY(!exchange::kopirajNaloge(src, druge(), {}).uspjeh);
        // The receive: the package of this bookkeeping's own order into
        // its orders being entered, refused on the second line.
        QVERIFY(test::kvar(con(), QStringLiteral("Nalog"), QStringLiteral("NEW.RedBroj = 2")));
        const QString folder = f->putanja(QStringLiteral("paket"));
        // The triggers refuse inserts only, so the order can still be read from the ledger and
        // packed.
        QVERIFY(exchange::napisiFajlovePaketa(con(), QStringLiteral("Promet"), izb, folder, nullptr));
        exchange::OdbijenPaket razlog;
        const auto paket = exchange::procitajPaket(folder, &razlog);
        QVERIFY(paket);
        exchange::IzvorPaket pk(paket->zaglavlja, paket->stavke, paket->konta);
        exchange::PodesavanjaKopiranja p;
        p.tabela = QStringLiteral("Nalog");
        QVERIFY(!exchange::kopirajNaloge(pk, con(), p).uspjeh);
        // Compared once after all three failures; a row left by any of them, in either
        // bookkeeping, would show here.
        QCOMPARE(sveTabele(con()), ove);
        QCOMPARE(sveTabele(druge()), tudje);
    }
};

VRK_TEST_MAIN(TstKnjigeRazmjene)
#include "tst_knjigerazmjene.moc"
