// Deleting and reversing costings on both databases: what each answer of
// the delete request does to the costing, its dependent costs and its
// postings, what a storno repeats and negates, and that a failure at any
// step leaves every table as it was.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/ZapisnikKalkulacije.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/security/Audit.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

using namespace vrk;
using costing::BrisanjeKalkulacije;
using S = test::PostingFixture::Stavka;
using Ishod = BrisanjeKalkulacije::Ishod;

using Panel = test::StatusPanelZaTest;

// A typical test plants a costing, queues the answers the message boxes will give, and calls
// BrisiKalkulaciju() or StornirajKalkulaciju(). It then judges the result by the returned outcome,
// the recorded boxes and the tables themselves; where nothing may change, a text snapshot taken
// before the call is compared with one taken after. init() and cleanup() give each test its own
// fixture. The tests run once for each dialect row, so SQL written here has to work on both
// databases or branch on postgres().
class TstBrisanjeKalkulacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // The application state holds a bare pointer to this object, so it has to outlive the test
    // body and is freed in cleanup() after that pointer is cleared.
    std::unique_ptr<security::Audit> audit;
    // One panel serves all tests of the class; init() empties its text so that a message from an
    // earlier test is not taken for a new one.
    Panel panel;

    // The path lies in the fixture's home, so ask for it only while the fixture exists. Tests
    // below take a missing file as proof that nothing was logged.
    QString dnevnik() const { return f->home.filePath(QStringLiteral("audit.log")); }

    // Costing 1 of type 125 at "01", posted under key 1, with two lines and
    // dependent costs under its type and under another one.
    bool proknjizena()
    {
        // The && order matters: the rows must exist before Knjizi() posts them, and the == 1 fixes
        // the ledger key that later queries rely on. Item 1 enters stock with 10 at 8.00, item 2
        // with 4 at 3.00.
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        return f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}, S{2, 4, 3.00, 2.00, 2.00}})
               && r.Knjizi(1, 125, QStringLiteral("Kalk")) == 1 && troskovi(1);
    }
    bool troskovi(int broj)
    {
        // Both rows share the costing number and differ in Promena, 125 against 126, so a delete
        // that filtered by number alone is caught by the missing second row.
        return f->izvrsi({QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) "
                                         "VALUES (%1, 125, 0, 'Prevoz', 5)")
                              .arg(broj),
                          QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) "
                                         "VALUES (%1, 126, 0, 'Drugi tip', 7)")
                              .arg(broj)});
    }
    QStringList sveKnjige()
    {
        // Covers the goods ledger, the stock and the costing with its costs. Receipt records and
        // the number counter are not included, so tests on those query them separately.
        return f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                          QStringLiteral("Kalk0"), QStringLiteral("Kalk"), QStringLiteral("KalkZtr")});
    }
    int redova(const QString& sql) { return f->broj(sql); }
    // A failure on the table at the statement's time, on either database.
    bool odbij(const QString& kada, const QString& tabela)
    {
        // PostgreSQL needs a function behind the trigger, SQLite takes the body inline. The
        // trigger fires per row, so a statement that touches no row still passes. Its name is
        // fixed, so install it once per test.
        if (f->postgres())
            return f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER odbij BEFORE %1 ON %2 FOR EACH ROW "
                                             "EXECUTE FUNCTION odbij()")
                                  .arg(kada, tabela)});
        // ABORT undoes the failing statement but leaves the surrounding transaction open, so the
        // rollback has to come from the code under test.
        return f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE %1 ON %2 BEGIN "
                                         "SELECT RAISE(ABORT, 'odbijeno'); END")
                              .arg(kada, tabela)});
    }

    // Another writer puts lines under every new retail header as it is
    // written, taking the given line keys.
    bool tudjeStavke(const QList<int>& redovi, int sifra = 0)
    {
        // Without an item given, the line gets 1000 plus its key: {2} plants item 1002, which is
        // none of the costing's items, so just the key collides. Quantity 99 tells these lines
        // from real ones.
        QStringList ins;
        for (int rb : redovi)
            ins << QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina) VALUES (NEW.Broj, %1, %2, 99);")
                       .arg(rb)
                       .arg(sifra ? sifra : 1000 + rb);
        // The planted lines belong to the transaction that inserts the header, so a rollback of
        // the storno removes them too and snapshots can match.
        if (f->postgres())
            return f->izvrsi({QStringLiteral("CREATE FUNCTION tudje() RETURNS trigger AS $$ BEGIN %1 RETURN NEW; END $$ "
                                             "LANGUAGE plpgsql")
                                  .arg(ins.join(u' ')),
                              QStringLiteral("CREATE TRIGGER tudje AFTER INSERT ON KalkMP0 FOR EACH ROW "
                                             "EXECUTE FUNCTION tudje()")});
        return f->izvrsi({QStringLiteral("CREATE TRIGGER tudje AFTER INSERT ON KalkMP0 BEGIN %1 END")
                              .arg(ins.join(u' '))});
    }

    // A retail costing with amounts in every negated column, lines numbered
    // 2, 5, 7 and a raw-bytes column that is not carried over.
    bool maloprodajna(const QString& dokument)
    {
        // The eight amounts differ, r_izn 1 up to PDO_IZN 8, so a column swapped or skipped shows
        // up. The gaps in the line keys expose renumbering, and the quantity -1 a sign turned to
        // plus. The counter at 40 makes 41 the next number.
        return f->izvrsi({
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, BrFakture, StopaPDV, "
                           "StopaPDV2, Iznos, IznosPDV, IznosPDV2, IznosZtr, Placanje, Protokol, Knjizeno) VALUES "
                           "(40, 110, '%1', '2024-03-05', '02', '000001', 'F-77', 21, 7, 1210.5, 210.25, 7.5, 12, 0, 9, 1)")
                .arg(dokument),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, FakCena, NabCena, Cena, MarzaPr, Marza, "
                           "ZavTrosak, Komada, KKolicina, r_izn, S_IZN, Z_IZN, O_IZN, pdr_izn, PDS_IZN, PDZ_IZN, PDO_IZN, "
                           "Protokol, Knjizeno) VALUES (40, 2, 1, 10, 8, 8.5, 12.1, 20, 1.7, 0.5, 3, 10, "
                           "1, 2, 3, 4, 5, 6, 7, 8, 9, 1)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, FakCena, NabCena, Cena, Komada, "
                           "Protokol, Knjizeno) VALUES (40, 5, 2, 2.5, 1, 1, 2, 0, 9, 1)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, FakCena, NabCena, Cena, Komada, "
                           "Protokol, Knjizeno) VALUES (40, 7, 3, -1, 8, 8.5, 12.1, 0, 9, 1)"),
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('KalkMP', 40)"),
        });
    }
    QString red(const QString& sql, const QVariantList& params = {})
    {
        // A failed query and an empty result both give a question mark, which matches none of the
        // expected texts, so the comparison fails instead of passing by chance. Rows after the
        // first are ignored.
        QSqlQuery q;
        if (!f->con().select(q, sql, params) || !q.next())
            return QStringLiteral("?");
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant x = q.value(i);
            bool broj = false;
            // Parsing alone does not make a number: 000001 parses too, but as text without a point
            // it is kept, while numeric text 12.1000 becomes 12.10 and an integer 126 becomes
            // 126.00.
            const double d = x.toString().toDouble(&broj);
            // Codes such as "02" stay text; numbers may come as text with a point.
            broj = broj && (x.typeId() != QMetaType::QString || x.toString().contains(u'.'));
            v << (x.isNull() ? QStringLiteral("null") : broj ? QString::number(d, 'f', 2) : x.toString());
        }
        return v.join(u'|');
    }

private slots:
    // This is global data: the tests below run for each row added here, on top of their own _data
    // rows, and init() fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        // A failed set-up has two meanings, parted below: PostgreSQL without a server configured
        // skips the test, anything else fails it. QSKIP returns from init(), so QFAIL is not
        // reached after it.
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Some tests switch PravoSuperuser on; a default object here stops that right from leaking
        // into the next test.
        app::prava() = app::PravaKorisnika{};
        audit = std::make_unique<security::Audit>();
        // Comes after the fixture, since the file path is taken from its home directory.
        audit->setFileName(dnevnik());
        app::appState().cAudit = audit.get();
        app::appState().KorisnikIme = QStringLiteral("Pera Perić");
        panel.tekst.clear();
        app::statusPanel() = &panel;
    }
    void cleanup()
    {
        // Shared pointers are cleared before the objects behind them go. oslobodiCArtikal() runs
        // while the fixture and its connection still exist, and the fixture goes last.
        app::statusPanel() = nullptr;
        app::appState().cAudit = nullptr;
        audit.reset();
        master::oslobodiCArtikal();
        f.reset();
    }

    // A costing not posted goes with its lines and dependent costs once the
    // user says so ("Ne" the default); "Ne" keeps all of it.
    void unpostedCostingGoesOnceTheUserSaysSo()
    {
        // Knjizi() is not called here, so the costing is unposted and the plain delete question
        // comes up instead of the storno question.
        QVERIFY(f->kalk(3, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}, S{2, 1, 1.00, 1.00, 1.00}}));
        QVERIFY(troskovi(3));
        BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        f->messages.answer(MsgNo);
        QCOMPARE(b.BrisiKalkulaciju(3), Ishod::Zadrzana);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Broj = 3")), 2);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkZtr WHERE Broj = 3")), 2);
        f->messages.answer(MsgYes);
        QCOMPARE(b.BrisiKalkulaciju(3), Ishod::Obrisana);
        // Two boxes for two calls: a single question each time.
        QCOMPARE(f->messages.shown().size(), 2);
        for (const auto& m : f->messages.shown()) {
            QCOMPARE(m.text, QStringLiteral("Brisanje zapisa iz tabele"));
            QCOMPARE(m.title, QStringLiteral("Brisanje kalkulacije"));
            QCOMPARE(m.style & MsgDefaultButton2, int(MsgDefaultButton2));
        }
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE Broj = 3")), 0);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Broj = 3")), 0);
        // Only the dependent costs of the editor's type go.
        QCOMPARE(red(QStringLiteral("SELECT Promena FROM KalkZtr WHERE Broj = 3")), QStringLiteral("126.00"));
        // Deleting an unposted costing leaves no audit entry, unlike deleting a posted one.
        QVERIFY(!QFile::exists(dnevnik()));
    }

    void vatLockKeepsAPostedCostingDatedBeforeTheLimit()
    {
        QVERIFY(proknjizena());  // dated 02.03.2024
        // The lock compares the costing's date with the limit: 2 March lies before 3 March, so the
        // costing is kept without a question, and no answer is queued.
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2024, 3, 3);
        const QStringList pre = sveKnjige();
        BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        QCOMPARE(b.BrisiKalkulaciju(1), Ishod::Zadrzana);
        QCOMPARE(panel.tekst, QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA. DATUM JE PRE 03.03.2024"));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA DATUM JE U ZAKLJUČENOM PORESKOM "
                                            "PERIODU, minimalni datum je 03.03.2024")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Upozorenje"));
        QCOMPARE(sveKnjige(), pre);

        // Dated on the limit itself it passes the lock and is asked about.
        app::opcije().PdvDatumDo = QDate(2024, 3, 2);
        f->messages.clear();
        f->messages.answer(MsgNo);
        // Zadrzana comes back here as well, because of the queued No; the box title is what proves
        // that the lock let the request through.
        QCOMPARE(b.BrisiKalkulaciju(1), Ishod::Zadrzana);
        QCOMPARE(f->messages.last().title, QStringLiteral("Storno kalkulacije"));
        QCOMPARE(sveKnjige(), pre);
    }

    // Style 20 is expected for a user who is not a superuser while Zabrana is set, style 19 in the
    // other cases. The same MsgCancel then has two effects: under 20 the costing is kept, under 19
    // it is deleted. No keeps and Yes reverses.
    void answersToTheStornoQuestion_data()
    {
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("ishod");
        QTest::newRow("locked user, No") << false << true << int(MsgNo) << 20 << int(Ishod::Zadrzana);
        QTest::newRow("locked user, closed box") << false << true << int(MsgCancel) << 20 << int(Ishod::Zadrzana);
        QTest::newRow("open books, No") << false << false << int(MsgNo) << 19 << int(Ishod::Zadrzana);
        QTest::newRow("superuser, No") << true << true << int(MsgNo) << 19 << int(Ishod::Zadrzana);
        QTest::newRow("superuser, Cancel deletes") << true << true << int(MsgCancel) << 19 << int(Ishod::Obrisana);
        QTest::newRow("open books, Cancel deletes") << false << false << int(MsgCancel) << 19 << int(Ishod::Obrisana);
        QTest::newRow("locked user, Yes reverses") << false << true << int(MsgYes) << 20 << int(Ishod::Stornirana);
    }
    void answersToTheStornoQuestion()
    {
        QFETCH(bool, superuser);
        QFETCH(bool, zabrana);
        QFETCH(int, odgovor);
        QFETCH(int, stil);
        QFETCH(int, ishod);
        // Posting comes before the rights and the lock are set, so the restrictions act on the
        // delete request alone.
        QVERIFY(proknjizena());
        app::prava().PravoSuperuser = superuser;
        app::opcije().Zabrana = zabrana;
        const QStringList pre = sveKnjige();
        const QString stanjePre = f->stanje(QStringLiteral("01"), 1);
        f->messages.answer(odgovor);
        BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        // On a wrong outcome the texts of all boxes shown are printed, which helps to find the
        // step that refused.
        QVERIFY2(int(b.BrisiKalkulaciju(1)) == ishod, qPrintable(f->messages.texts().join(u'\n')));
        QCOMPARE(f->messages.shown().first().text,
                 QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen, da li želite da "
                                "stornirate kompletan dokument"));
        QCOMPARE(f->messages.shown().first().style, stil);

        // Kept means untouched: the six tables equal the snapshot and there is no log file.
        if (ishod == int(Ishod::Zadrzana)) {
            QCOMPARE(sveKnjige(), pre);
            QVERIFY(!QFile::exists(dnevnik()));
        } else if (ishod == int(Ishod::Obrisana)) {
            // Un-posted from every book, then gone with its lines and costs.
            QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = 1")), 0);
            QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1")), 0);
            // Two forms are accepted for the stock after un-posting, a zero quantity or null.
            // Another figure would mean that part of the 10 was left behind.
            const QString stanje = f->stanje(QStringLiteral("01"), 1);
            QVERIFY2(stanje.startsWith(QStringLiteral("0.0000")) || stanje.startsWith(QStringLiteral("null")),
                     qPrintable(stanje));
            QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Kalk0")), 0);
            QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Kalk")), 0);
            QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkZtr WHERE Promena = 125")), 0);
            // The log is read as UTF-8 because the expected user name has a letter outside ASCII.
            // Document number, date and user must stand together in one entry.
            QFile log(dnevnik());
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString zapis = QString::fromUtf8(log.readAll());
            QVERIFY2(zapis.contains(QStringLiteral("Brisanje kalkulacije")), qPrintable(zapis));
            QVERIFY2(zapis.contains(QStringLiteral(" kalk.K-1 od 02.03.2024 korisnik Pera Perić")), qPrintable(zapis));
        } else {
            // The storno is a new costing; the posted one and its books stay.
            QCOMPARE(b.noviBroj(), 2);
            // K-1 with its suffix has 9 characters and stays whole; the storno starts unposted.
            QCOMPARE(red(QStringLiteral("SELECT Dokument, Knjizeno FROM Kalk0 WHERE Broj = 2")),
                     QStringLiteral("K-1Storno|0.00"));
            // Item 2 came in as 4 at 3.00: the quantity changes sign, the price does not.
            QCOMPARE(red(QStringLiteral("SELECT Kolicina, Cena FROM Kalk WHERE Broj = 2 AND RedBroj = 2")),
                     QStringLiteral("-4.00|3.00"));
            QCOMPARE(red(QStringLiteral("SELECT Knjizeno, Protokol FROM Kalk0 WHERE Broj = 1")),
                     QStringLiteral("1.00|1.00"));
            // Stock still equals the figure before the call, as the storno has yet to be posted.
            QCOMPARE(f->stanje(QStringLiteral("01"), 1), stanjePre);
            QCOMPARE(f->messages.last().text,
                     QStringLiteral("Dokument storna morate odštampati i proknjižiti da bi se originalni dokument "
                                    "anulirao"));
        }
    }

    // A posted costing deleted with its receipt record posted: the record
    // leaves the stock with it and its rows go, so that nothing of the
    // costing stays posted and no later costing of its number takes them.
    void receiptRecordGoesWithItsCosting()
    {
        QVERIFY(proknjizena());
        // Item 1 has 10 on the costing and 12 received, a surplus of 2; item 2 has 4 against 3, a
        // shortage of 1.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                          "VALUES (1, 1, 1, 10, 12, 2, 0)"),
                           QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                          "VALUES (1, 2, 2, 4, 3, 0, 1)")}));
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        qint32 b1 = 1, po = 0;
        QString tabela = QStringLiteral("Kalk");
        const qint32 zapisnik = r.KnjiziZapisnik(b1, tabela, po);
        // Key 1 belongs to the costing, so the record has to get a higher one of its own. Stock
        // then shows 10 + 2 = 12.
        QVERIFY(zapisnik > 1);
        QVERIFY2(f->stanje(QStringLiteral("01"), 1).startsWith(QStringLiteral("12.0000")),
                 qPrintable(f->stanje(QStringLiteral("01"), 1)));
        // Superuser rights bring up the form of the question in which MsgCancel deletes.
        app::prava().PravoSuperuser = true;
        f->messages.answer(MsgCancel);
        BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        QCOMPARE(b.BrisiKalkulaciju(1), Ishod::Obrisana);
        // Counting without a filter covers both postings, the costing's and the record's.
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), 0);
        // Item 1 had a surplus and item 2 a shortage, so both directions of the record must be
        // undone.
        for (int sifra : {1, 2}) {
            const QString stanje = f->stanje(QStringLiteral("01"), sifra);
            QVERIFY2(stanje.startsWith(QStringLiteral("0.0000")) || stanje.startsWith(QStringLiteral("null")),
                     qPrintable(stanje));
        }
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkZ")), 0);
    }

    // The record stored as the record window stores it, posted as the
    // costing's posting run posts it: cleared, its rows and its posting go;
    // the costing's storno carries it over with turned signs, so costing and
    // storno posted leave every stock row as it was.
    void receiptRecordClearedOrStornoed()
    {
        // The stock with the costing posted and no record: the state to which clearing the record
        // must lead back.
        QVERIFY(proknjizena());
        const QString pre1 = f->stanje(QStringLiteral("01"), 1), pre2 = f->stanje(QStringLiteral("01"), 2);
        // Builds the two rows from the differences: upisi(1, 2, 1) gives 12 received of 10 and 3
        // received of 4. With both differences 0, UpisiZapisnik() is expected to store no rows and
        // return 0.
        const auto upisi = [&](qint32 broj, double visak, double manjak) {
            QList<costing::RedZapisnika> redovi(2);
            redovi[0].sifra = 1;
            redovi[0].kolicina = 10;
            redovi[0].primljeno = 10 + visak;
            redovi[0].visak = visak;
            redovi[1].sifra = 2;
            redovi[1].kolicina = 4;
            redovi[1].primljeno = 4 - manjak;
            redovi[1].manjak = manjak;
            return costing::UpisiZapisnik(f->con(), QStringLiteral("KalkZ"), broj, redovi);
        };
        // Gives back the ledger key of the posted record, or 0 when there is no record to post. A
        // new clsRobno is made for each call, so no object state carries over between postings.
        const auto knjizi = [&](qint32 broj) {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            qint32 b = broj, po = 0;
            QString tabela = QStringLiteral("Kalk");
            return r.KnjiziZapisnik(b, tabela, po);
        };
        QCOMPARE(upisi(1, 2, 1), 2);
        const qint32 zapisnik = knjizi(1);
        QVERIFY(zapisnik > 1);
        // Quantity and values move together: for item 1, 12 x 8 = 96 and 12 x 5 = 60.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("12.0000/96.0000/60.0000"));
        // The shortage leaves 4 - 1 = 3, so the values are 3 x 3 = 9 and 3 x 2 = 6.
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), QStringLiteral("3.0000/9.0000/6.0000"));

        // Cleared: no rows are left, and the next posting takes the old one out.
        QCOMPARE(upisi(1, 0, 0), 0);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkZ WHERE Broj = 1")), 0);
        // Here 0 is a result, not a failure: there is nothing to post, yet the earlier posting is
        // still taken out, as the next checks show.
        QCOMPARE(knjizi(1), 0);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 135")), 0);
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol <> 1")), 0);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), pre1);
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), pre2);

        // Stored again, posted, then the costing reversed and the storno posted.
        QCOMPARE(upisi(1, 2, 1), 2);
        QVERIFY(knjizi(1) > 1);
        f->messages.answer(MsgOk);
        BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        const qint32 storno = b.StornirajKalkulaciju(1);
        QVERIFY(storno > 1);
        const QString zapisnikStorna = QStringLiteral(
            "SELECT RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak FROM KalkZ WHERE Broj = ? AND RedBroj = ?");
        // Received and surplus turn with the quantity: 10, 12 and 2 become -10, -12 and -2.
        QCOMPARE(red(zapisnikStorna, {storno, 1}), QStringLiteral("1.00|1.00|-10.00|-12.00|-2.00|0.00"));
        QCOMPARE(red(zapisnikStorna, {storno, 2}), QStringLiteral("2.00|2.00|-4.00|-3.00|0.00|-1.00"));
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        // The storno is posted first and its record second, the same order as for the original.
        QVERIFY(r.Knjizi(storno, 125, QStringLiteral("Kalk")) > 0);
        QVERIFY(knjizi(storno) > 1);
        // Item 1 sums to 10 + 2 - 10 - 2 = 0 and item 2 to 4 - 1 - 4 + 1 = 0; the two value
        // figures must cancel likewise.
        for (int sifra : {1, 2})
            QCOMPARE(f->stanje(QStringLiteral("01"), sifra), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    void stornoRepeatsAndNegates()
    {
        QVERIFY(maloprodajna(QStringLiteral("12345")));
        // A receipt record never posted moved nothing: the storno takes none.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMPZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                          "VALUES (40, 1, 1, 10, 9, 0, 1)")}));
        BrisanjeKalkulacije b(f->con(), QStringLiteral("KalkMP"), 110);
        // The counter was planted at 40, so the new costing takes 41.
        QCOMPARE(b.StornirajKalkulaciju(40), 41);
        // The expected date is read back from costing 40, so the check does not depend on the text
        // form a database gives to dates. The invoice and VAT amounts change sign while IznosZtr
        // stays at 12.
        QCOMPARE(red(QStringLiteral("SELECT Dokument, Promena, Datum, Objekat, Partner, BrFakture, StopaPDV, StopaPDV2, "
                                    "Iznos, IznosPDV, IznosPDV2, IznosZtr, Protokol, Knjizeno FROM KalkMP0 WHERE Broj = 41")),
                 QStringLiteral("12345Storn|110.00|%1|02|000001|F-77|21.00|7.00|-1210.50|-210.25|-7.50|12.00|0.00|0.00")
                     .arg(red(QStringLiteral("SELECT Datum FROM KalkMP0 WHERE Broj = 40"))));
        // Lines renumbered from 1 in their order; quantities and amounts
        // negated, pieces, percentages and prices kept.
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Komada, KKolicina, FakCena, NabCena, Cena, MarzaPr, "
                                    "Marza, ZavTrosak, r_izn, S_IZN, Z_IZN, O_IZN, pdr_izn, PDS_IZN, PDZ_IZN, PDO_IZN, "
                                    "Protokol, Knjizeno FROM KalkMP WHERE Broj = 41 AND RedBroj = 1")),
                 QStringLiteral("1.00|1.00|-10.00|3.00|10.00|8.00|8.50|12.10|20.00|-1.70|-0.50|-1.00|-2.00|-3.00|-4.00|"
                                "-5.00|-6.00|-7.00|-8.00|0.00|0.00"));
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Sifra, Kolicina FROM KalkMP WHERE Broj = 41 AND RedBroj = 2")),
                 QStringLiteral("2.00|2.00|-2.50"));
        // A line that was already negative turns positive: -1 becomes 1.
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Kolicina FROM KalkMP WHERE Broj = 41 AND RedBroj = 3")),
                 QStringLiteral("3.00|1.00"));
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 41")), 3);
        // No rows here because the record was unposted; a posted one is carried over, as
        // receiptRecordClearedOrStornoed() shows.
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkMPZ WHERE Broj = 41")), 0);
        // The reversed costing is untouched.
        QCOMPARE(red(QStringLiteral("SELECT Dokument, Iznos, Knjizeno FROM KalkMP0 WHERE Broj = 40")),
                 QStringLiteral("12345|1210.50|1.00"));
        QCOMPARE(redova(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 40")), 3);
    }

    void stornoDocumentNumbers()
    {
        // The result is cut at 10 characters: 12345 plus Storno would be 11 and loses its last
        // letter, A1 has room for all of it, and an 11-character number keeps its first 10 and
        // gets no suffix.
        QCOMPARE(BrisanjeKalkulacije::dokumentStorna(QStringLiteral("12345")), QStringLiteral("12345Storn"));
        QCOMPARE(BrisanjeKalkulacije::dokumentStorna(QStringLiteral("A1")), QStringLiteral("A1Storno"));
        QCOMPARE(BrisanjeKalkulacije::dokumentStorna(QStringLiteral("KALK-2024-9")), QStringLiteral("KALK-2024-"));
        QVERIFY(maloprodajna(QStringLiteral("A1")));
        BrisanjeKalkulacije b(f->con(), QStringLiteral("KalkMP"), 110);
        QCOMPARE(b.StornirajKalkulaciju(40), 41);
        QCOMPARE(red(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = 41")), QStringLiteral("A1Storno"));
    }

    void stornoLineKeyTakenFallsBackOnce()
    {
        QVERIFY(maloprodajna(QStringLiteral("12345")));
        // Someone else's line under the storno's number holds its second key.
        QVERIFY(tudjeStavke({2}));
        BrisanjeKalkulacije b(f->con(), QStringLiteral("KalkMP"), 110);
        QCOMPARE(b.StornirajKalkulaciju(40), 41);
        // The negative quantity in the filter picks the storno's line, as planted ones have 99.
        QCOMPARE(red(QStringLiteral("SELECT RedBroj, Kolicina FROM KalkMP WHERE Broj = 41 AND Sifra = 1 AND Kolicina < 0")),
                 QStringLiteral("1.00|-10.00"));
        // Key 2 is taken, so the line moves to 999, and the following one goes on from there with
        // 1000 instead of returning to 3.
        QCOMPARE(red(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = 41 AND RedBroj = 999")),
                 QStringLiteral("-2.50"));
        QCOMPARE(red(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = 41 AND RedBroj = 1000")),
                 QStringLiteral("1.00"));
    }

    void failedStornoLeavesNothingButTheNumber_data()
    {
        QTest::addColumn<QString>("kvar");
        QTest::newRow("lines refused") << QStringLiteral("lines");
        QTest::newRow("header key taken") << QStringLiteral("header");
        QTest::newRow("line keys taken twice") << QStringLiteral("twice");
        QTest::newRow("article taken") << QStringLiteral("article");
    }
    void failedStornoLeavesNothingButTheNumber()
    {
        QFETCH(QString, kvar);
        QVERIFY(maloprodajna(QStringLiteral("12345")));
        // The failure is planted after the costing, since a trigger refusing inserts would also
        // stop the set-up's own lines. In the case of two taken keys, {1, 999} blocks both the
        // first line's normal key and its spare one.
        if (kvar == QLatin1String("lines"))
            QVERIFY(odbij(QStringLiteral("INSERT"), QStringLiteral("KalkMP")));
        else if (kvar == QLatin1String("header"))
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument) VALUES (41, 'tudji')")}));
        else if (kvar == QLatin1String("twice"))
            QVERIFY(tudjeStavke({1, 999}));
        else  // a line left behind holds the first line's article: the spare number does not help
            QVERIFY(tudjeStavke({500}, 1));
        // Taken after the planting, so the foreign header 41 of one case is part of both
        // snapshots.
        const QStringList pre = f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")});
        BrisanjeKalkulacije b(f->con(), QStringLiteral("KalkMP"), 110);
        // A result of 0 stands for failure, in place of the new costing's number.
        QCOMPARE(b.StornirajKalkulaciju(40), 0);
        QCOMPARE(f->snimak({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")}), pre);
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Greška u STORNIRANJU Kalkulacije, ")),
                 qPrintable(f->messages.last().text));
        // One box in all: the error is told once, and the notice that follows a finished storno
        // does not appear.
        QCOMPARE(f->messages.texts().size(), 1);
        // The number stays used: the next storno takes the one after it.
        QCOMPARE(red(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'KalkMP'")), QStringLiteral("41.00"));
    }

    void failedDeletionLeavesEveryBookAsItWas_data()
    {
        // The column names the table whose DELETE is refused, so the failure strikes the header in
        // one row and the lines in the other.
        QTest::addColumn<QString>("tabela");
        QTest::newRow("header delete") << QStringLiteral("Kalk0");
        QTest::newRow("lines delete") << QStringLiteral("Kalk");
    }
    void failedDeletionLeavesEveryBookAsItWas()
    {
        QFETCH(QString, tabela);
        QVERIFY(proknjizena());
        app::prava().PravoSuperuser = true;
        QVERIFY(odbij(QStringLiteral("DELETE"), tabela));
        const QStringList pre = sveKnjige();
        // With superuser rights Cancel chooses deletion, so the refused DELETE is really reached.
        f->messages.answer(MsgCancel);
        BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        // A failed deletion gives the same outcome as a declined one; the box text tells them
        // apart.
        QCOMPARE(b.BrisiKalkulaciju(1), Ishod::Zadrzana);
        // Ledger and stock are in the snapshot, so an un-posting that was not rolled back together
        // with the delete would show here.
        QCOMPARE(sveKnjige(), pre);
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Nepravilno brisnje kalkulacije")),
                 qPrintable(f->messages.last().text));
        // No entry may remain for a deletion that did not happen.
        QVERIFY(!QFile::exists(dnevnik()));
        // Later statements on this connection would join a transaction left open, so its end is
        // checked too.
        QVERIFY(!f->con().inTransaction());
    }
};

// Supplies the program's main(). The moc include has to follow because the Q_OBJECT class is
// defined in this .cpp and not in a header.
VRK_TEST_MAIN(TstBrisanjeKalkulacije)
#include "tst_brisanjekalkulacije.moc"
