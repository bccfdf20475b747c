// The terminal-document window's work driven as a user drives it, on both
// databases beside the web stand-in: receiving from the shops, the check
// with its merge and findings, the approval, the cancel, a document
// without lines, the day overviews with the reconciliation, the
// announcement overview and sending to the centre.
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"

#include "commercial/receiving/SlanjePrijema.h"
#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "db/template/ReceivingTables.h"
#include "db/template/WebTables.h"
#include "testsupport/StatusPanelZaTest.h"

#include "platform/grid/DataGrid.h"
#include "ui/dialogs/frmStatus.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

using namespace vrk;
using commercial::frmPrijemTerm;
using test::PrijemFixture;

class TstPrijemTermRadnje : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;
    // Kept between tests and built again only when the dialect changes; pripremi() empties its
    // receipt tables each time.
    std::unique_ptr<test::TestDatabase> web;
    // The dialect the web database was completely built for; -1 until the first build succeeds.
    int webDijalekt = -1;
    // The application holds a pointer to this panel after pripremi(), so it has to outlive every
    // window; as a member it lasts as long as the test object.
    test::StatusPanelZaTest panel;
    // A QPointer turns null when the window is destroyed, so deleting forma.data() twice, or
    // before any window was opened, does nothing.
    QPointer<frmPrijemTerm> forma;

    // Dereferences web, so it may be called only after pripremi() has created the database.
    ado::Connection& w() { return web->connection(); }
    QString firma() const { return app::opcije().PosFirma; }

    // Returns false when a database can't be had or set up, which the tests turn into a skip. It
    // runs at the start of each test and not once per class, because every test changes statuses,
    // lines and dates.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        // A window left from earlier goes first, before the fixture and the tables under it are
        // renewed.
        delete forma.data();
        if (!PrijemFixture::zaKlasu(f, dialect))
            return false;
        if (!web || webDijalekt != dialect) {
            web = test::TestDatabase::create(dialect);
            if (!web)
                return false;
            for (const db::TableDef& t : db::templates::webTables())
                if (!db::createTableIfMissing(w(), t))
                    return false;
            if (!db::templates::kreirajPrijemZaDan(w(), true))
                return false;
            // Recorded only after every table exists: a build that failed half way leaves the old
            // value, and the next call starts over with a new database.
            webDijalekt = dialect;
        }
        // The working and presale books of the class may be made anew.
        if (!db::templates::kreirajPrijemZaDan(f->con(), false) || !db::templates::kreirajNajaveZaDan(f->prs()))
            return false;
        app::statusPanel() = &panel;
        panel.tekst.clear();
        commercial::registrujRutinePrijema();
        // Lines are deleted before their headers, on the web side as well. Both sides start empty,
        // so the tests can reuse the same document numbers and count rows exactly.
        return f->isprazni() && w().execute(QStringLiteral("DELETE FROM PrijemSt"))
               && w().execute(QStringLiteral("DELETE FROM Prijem"));
    }
    // Returns null when the window did not open, which the callers check with QVERIFY.
    frmPrijemTerm* otvori()
    {
        forma = frmPrijemTerm::Prikaz(true);
        // Focus and key presses go to the active window; the F9 step in kalkulacija() depends on
        // it.
        if (forma)
            QApplication::setActiveWindow(forma);
        app::WebKonekcija() = web->spec();
        return forma;
    }
    // Puts a document of today for this firm on the web side. Without a quantity only the header
    // is written, and the caller may add lines of its own, as uporediCeleVrednosti() does. The
    // header's Iznos stays 0, so an amount that a test expects from such a document has to come
    // from its lines. Quantity and price must be valid Money texts, because the parse result is
    // dereferenced unchecked.
    bool webPrijem(qint64 id, int status, const char* kolicina = nullptr, const char* cena = "2")
    {
        bool ok = w().execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Status, Objekat, Partner, Datum, Iznos, "
                                             "Firma) VALUES (?, 'T', ?, '01', '0001', ?, 0, ?)"),
                              {id, status, QDate::currentDate(), firma()});
        if (ok && kolicina)
            ok = w().execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Firma) "
                                            "VALUES (?, 1, 10, ?, ?, ?)"),
                             {id, QVariant::fromValue(*Money::parse(QLatin1String(kolicina))),
                              QVariant::fromValue(*Money::parse(QLatin1String(cena))), firma()});
        // The callers see just a bool in QVERIFY, so the database's own error text is logged here.
        if (!ok)
            qWarning("%s", qPrintable(w().lastErrorText()));
        return ok;
    }
    // Status in the working book, not on the web; a missing document gives "<nema>", which the
    // tests use to prove that nothing was received or that a copy was removed.
    QString status(int id) { return f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = ?"), {id}); }
    // The third tab, as the mouse selects it.
    static void izaberiPregled(commercial::UrednikPrijema* u)
    {
        // Tab indexes start at 0, so 2 is the third tab. The check by key catches a change in the
        // order of the tabs.
        QTest::mouseClick(u->tbsOpcije, Qt::LeftButton, {}, u->tbsOpcije->tabRect(2).center());
        QCOMPARE(u->tekuciJezicak(), QStringLiteral("pregled"));
    }
    static void klik(QWidget* b)
    {
        // A click on a disabled button is ignored, and the test would then fail later with a
        // misleading status. A failed QVERIFY returns from this helper only; the test is marked
        // failed but runs on.
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    // Global data: every test below runs once per dialect row, and pripremi() reads the row
    // through QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // Qt runs this after failed and skipped tests too, so a window left by an early return doesn't
    // reach the next test.
    void cleanup()
    {
        delete forma.data();
        // The status windows a receipt or a send leaves open for the user.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmStatus*>(w))
                delete w;
    }

    // Nothing waiting: the status text only.  No: nothing.  Yes: the
    // requisition comes in while the window shows receipts.
    void prenos()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(otvori());
        klik(forma->comPrenos);
        QCOMPARE(panel.tekst, QStringLiteral("Nema novih prijemnica"));
        QVERIFY(f->messages.texts().isEmpty());
        // Web status 1 means waiting: the transfer offers the document, and after Yes the web row
        // reads 2 while the local copy starts at 1.
        QVERIFY(webPrijem(21, 1, "3"));
        f->messages.answer(MsgNo);
        klik(forma->comPrenos);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Prenos 1 prijemnica u lokalnu bazu podataka")});
        // The question alone must not write: after No there is still no local row.
        QCOMPARE(status(21), QStringLiteral("<nema>"));
        f->messages.answer(MsgYes);
        klik(forma->comPrenos);
        QCOMPARE(f->red(QStringLiteral("SELECT Tip, Status FROM Prijem WHERE PrijemID = 21")), QStringLiteral("T|1"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 21"), {}, &w()), QStringLiteral("2"));
    }

    // The check merges item 10's three lines, asks nothing more when all is
    // priced, and approves; an unknown supplier stops at "Provjereno"; No
    // changes nothing.
    void provera_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("odobrena") << "0001" << int(MsgYes) << "3" << "Prijemnica provjerena. ";
        QTest::newRow("nepoznat dobavljac") << "9999" << int(MsgYes) << "2" << "Nije ispravna šifra kupca";
        QTest::newRow("ne") << "0001" << int(MsgNo) << "1" << "";
        // The unknown location is noticed before the merge, so the status stays 1 and all three
        // lines remain; the unknown supplier is noticed after it, with status 2 and one line.
        QTest::newRow("nepoznat objekat") << "0001" << int(MsgYes) << "1" << "Objekat 099 ne postoji u šifarniku objekata.";
    }
    void provera()
    {
        QFETCH(QString, partner);
        QFETCH(int, odgovor);
        QFETCH(QString, status);
        QFETCH(QString, poruka);
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        // The expected message also steers the setup: a text starting with "Objekat" points the
        // receipt at location 099, every other row at 01. Location 01 is deleted and inserted
        // again so that its type and price type are known whatever the fixture held.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Prijem SET Partner = '%1', Objekat = '%2'")
                               .arg(partner, poruka.startsWith(QLatin1String("Objekat")) ? "099" : "01"),
                           QStringLiteral("DELETE FROM Objekat WHERE Objekat = '01'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Market', "
                                          "3, 0)")}));
        // Three lines of one item with line numbers out of sequence and differing prices, one of
        // them 0, so that the merge has something to reconcile.
        QVERIFY(f->prijemSt(1, 4, 10, "1", "0", nullptr) && f->prijemSt(1, 9, 10, "2", "5", nullptr)
                && f->prijemSt(1, 12, 10, "3", "5", nullptr));
        QVERIFY(otvori());
        f->messages.answer(odgovor);
        klik(forma->comOvera[0]);
        // The fetched column "status" hides the method of that name, hence this->.
        QCOMPARE(this->status(1), status);
        const QStringList poruke = f->messages.texts();
        // An empty expected text means that the opening question was the only message; otherwise
        // the text has to be among those shown, since the question is recorded too.
        QVERIFY2(poruka.isEmpty() ? poruke.size() == 1 : poruke.contains(poruka), qPrintable(poruke.join(u'|')));
        // One line after a merge, three when it never ran. For "nepoznat dobavljac" the answer is
        // Yes and the status 2, so 1 is expected; for "nepoznat objekat" the status is 1, so 3.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE PrijemID = 1")),
                 odgovor == MsgYes && status != QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("3"));
        if (status == QLatin1String("3"))
            QCOMPARE(forma->labOvjera->text(), QStringLiteral("Odobreno"));
    }

    // Any button of a document without lines cancels it; the cancel button
    // of an approved one asks first.
    void ponistavanje()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(f->prijem(1, QStringLiteral("P"), 3) && f->prijemSt(1, 1, 10, "1", "1", "0"));
        QVERIFY(otvori());
        f->messages.answer(MsgNo);
        klik(forma->comOvera[2]);
        QCOMPARE(status(1), QStringLiteral("3"));
        f->messages.answer(MsgYes);
        klik(forma->comOvera[2]);
        QCOMPARE(status(1), QStringLiteral("99"));
        QVERIFY(f->messages.texts().contains(
            QStringLiteral("Prijemnica Poništena. Po dokumentu nije moguće praviti kalkulaciju.")));
        // The window is closed before its document is removed and opened again on the new one,
        // which has a header and no lines.
        delete forma.data();
        QVERIFY(f->isprazni() && f->prijem(2, QStringLiteral("P"), 1));
        QVERIFY(otvori());
        // This is the check button, not the cancel button: with no lines it ends in status 99 as
        // well, and the single message shows that no question came first.
        klik(forma->comOvera[0]);
        QCOMPARE(status(2), QStringLiteral("99"));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Prijemnica je poništena jer nema ni jedan artikal u stavkama")});
    }

    // The costing button makes the retail costing and marks the receipt; a
    // receipt costed before asks first, and No writes nothing.
    void kalkulacija()
    {
        if (!pripremi())
            QSKIP("no database");
        // Both costing tables are emptied so that the first number given is KMP0001, which the
        // messages below quote.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM KalkMP"), QStringLiteral("DELETE FROM KalkMP0"),
                           QStringLiteral("DELETE FROM Objekat WHERE Objekat = '01'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Market', "
                                          "3, 0)")}));
        QVERIFY(f->prijem(1, QStringLiteral("P"), 3) && f->prijemSt(1, 1, 10, "2", "4", nullptr));
        QVERIFY(otvori());
        klik(forma->comOvera[3]);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Kreirana kalkulacija br. KMP0001")});
        QCOMPARE(f->red(QStringLiteral("SELECT Status, Kalkulacija FROM Prijem WHERE PrijemID = 1")),
                 QStringLiteral("9|KMP0001"));
        delete forma.data();
        // Only the status goes back to 3; the costing number stays on the receipt, and that is
        // what brings up the question.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Prijem SET Status = 3")}));
        QVERIFY(otvori());
        f->messages.clear();
        f->messages.answer(MsgNo);
        forma->grdStavke->setFocus();
        // The key goes to whichever widget holds the focus after the grid took it, as a real key
        // press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Po prijemnici broj 1 već postoji kalkulacija br. "
                                                                 "KMP0001. Napraviti novu kalkulaciju?")});
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")), QStringLiteral("1"));
        QCOMPARE(status(1), QStringLiteral("3"));
    }

    // Today's web document missing here with status 2 is listed and marked
    // 1 without a question; 100.00 against 100.51 is a difference of -0.51
    // and Yes takes the local copy away.
    void uporedi()
    {
        if (!pripremi())
            QSKIP("no database");
        // Document 21 exists only on the web and 22 on both sides, one case for each outcome of
        // the comparison.
        QVERIFY(webPrijem(21, 2, "1", "3"));
        QVERIFY(webPrijem(22, 2, "1", "100"));
        // Another firm's document of the number is not this firm's to mark.
        QVERIFY(w().execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Status, Objekat, Partner, Datum, Iznos, "
                                           "Firma) VALUES (22, 'T', 2, '01', '0001', ?, 0, 'DRUGA')"),
                            {QDate::currentDate()}));
        QVERIFY(f->prijem(22, QStringLiteral("T"), 1) && f->prijemSt(22, 1, 10, "1", "100.51", "0"));
        // webPrijem() dates its documents today; the local copy has to carry the same day to be
        // compared with them.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Prijem SET Datum = ?"), {QDate::currentDate()}));
        QVERIFY(otvori());
        izaberiPregled(forma);
        QVERIFY2(forma->rsPregled, qPrintable(forma->conLokal->lastErrorText()));
        // Opening the tab already lists the local documents, so only 22 is there before the
        // comparison.
        QCOMPARE(forma->rsPregled->recordCount(), 1);
        f->messages.answer(MsgYes);
        QTest::mouseClick(forma->cmdPregled[2], Qt::LeftButton);
        QVERIFY(forma->rsPregled);

        QCOMPARE(PrijemFixture::kljucevi(forma->rsPregled.get(), QStringLiteral("PrijemID")), (QList<int>{21, 22}));
        forma->rsPregled->moveFirst();
        QCOMPARE(forma->rsPregled->value(QStringLiteral("Ok")).toString(), QStringLiteral("NIJE PRENETA"));
        forma->rsPregled->moveNext();
        QCOMPARE(forma->rsPregled->value(QStringLiteral("Ok")).toString(), QStringLiteral("RAZLIKA"));
        QCOMPARE(MojModul::NzIznos(forma->rsPregled->value(QStringLiteral("Razlika"))).toString(2),
                 QStringLiteral("-0.51"));
        // One question for two findings: it belongs to the difference on 22, while 21 was marked
        // without asking.
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 21"), {}, &w()), QStringLiteral("1"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 22 AND Firma = ?"), {firma()}, &w()),
                 QStringLiteral("1"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 22 AND Firma = 'DRUGA'"), {}, &w()),
                 QStringLiteral("2"));
        QCOMPARE(status(22), QStringLiteral("<nema>"));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE PrijemID = 22")), QStringLiteral("0"));
        // The web overview reads the same day view.
        QTest::mouseClick(forma->cmdPregled[0], Qt::LeftButton);
        // Number 22 is on the web for two firms but appears once, so the overview keeps to this
        // firm. It also still lists 22 after the local copy is gone.
        QCOMPARE(PrijemFixture::kljucevi(forma->rsPregled.get(), QStringLiteral("PrijemID")), (QList<int>{21, 22}));
    }

    // Whole prices and discounts: 1 x 3 at 5 %, 3 x 1 at 10 % and 1 x 7 at
    // 15 % are 11.50 in both overviews, and the comparison finds the copy
    // equal to the terminal's document, with nothing to receive again.
    void uporediCeleVrednosti()
    {
        // The sum is 3 x 0.95 = 2.85, 3 x 0.90 = 2.70 and 7 x 0.85 = 5.95, together 11.50. If a
        // rate divided by 100 were cut to a whole number, the discounts would vanish and the total
        // would be 13.00.
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(webPrijem(23, 2));
        QVERIFY(f->prijem(23, QStringLiteral("T"), 3));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Prijem SET Datum = ?"), {QDate::currentDate()}));
        // Quantity, price and discount per line, written identically to both sides.
        const char* linije[][3] = {{"1", "3", "5"}, {"3", "1", "10"}, {"1", "7", "15"}};
        int rb = 0;
        for (const auto& l : linije) {
            ++rb;
            QVERIFY(f->prijemSt(23, rb, 10, l[0], l[1], l[2]));
            QVERIFY2(w().execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Rabat, "
                                                "Firma) VALUES (23, ?, 10, ?, ?, ?, ?)"),
                                 {rb, QVariant::fromValue(*Money::parse(QLatin1String(l[0]))),
                                  QVariant::fromValue(*Money::parse(QLatin1String(l[1]))),
                                  QVariant::fromValue(*Money::parse(QLatin1String(l[2]))), firma()}),
                     qPrintable(w().lastErrorText()));
        }
        QVERIFY(otvori());
        izaberiPregled(forma);
        for (int dugme : {0, 1}) {
            QTest::mouseClick(forma->cmdPregled[dugme], Qt::LeftButton);
            QVERIFY2(forma->rsPregled, qPrintable(forma->conLokal->lastErrorText()));
            QCOMPARE(PrijemFixture::kljucevi(forma->rsPregled.get(), QStringLiteral("PrijemID")), (QList<int>{23}));
            forma->rsPregled->moveFirst();
            QCOMPARE(MojModul::NzIznos(forma->rsPregled->value(QStringLiteral("Iznos"))).toString(2), QStringLiteral("11.50"));
        }
        QTest::mouseClick(forma->cmdPregled[2], Qt::LeftButton);
        QVERIFY(forma->rsPregled);
        // The comparison lists only documents that differ or are missing, so equal copies leave an
        // empty recordset, not a null one, and the local status is untouched.
        QCOMPARE(forma->rsPregled->recordCount(), 0);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Sve porudžbe su pravilno prenete")});
        QCOMPARE(status(23), QStringLiteral("3"));
    }

    // The announcement overview with no location: every announcement of
    // today.
    void pregledNajava()
    {
        if (!pripremi())
            QSKIP("no database");
        const int a = f->najava(0);
        const int b = f->najava(0, QStringLiteral("1031"));
        QVERIFY(a && b && f->najavaSt(a, 10, 2, 1));
        // A time of 9:00 is stored with the date, so a day filter that matched midnight alone
        // would find nothing.
        QVERIFY(f->prs().execute(QStringLiteral("UPDATE Najava0 SET Datum = ?"),
                                 {QDateTime(QDate::currentDate(), QTime(9, 0))}));
        f->messages.answerText(QStringLiteral("1"));
        QPointer<commercial::frmPrijemNajava> najava = commercial::frmPrijemNajava::Prikaz();
        QVERIFY(najava);
        QApplication::setActiveWindow(najava);
        QVERIFY(najava->txtObj1->text().isEmpty());
        izaberiPregled(najava);
        QTest::mouseClick(najava->cmdPregled[1], Qt::LeftButton);
        QVERIFY(najava->rsPregled);
        // Both count, though they are for different locations and only the first has a line.
        QCOMPARE(najava->rsPregled->recordCount(), 2);
        delete najava.data();
    }

    // Sending: an empty list says so; the listed documents go and are
    // marked sent.
    void slanje()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(otvori());
        forma->PosaljiUCentralu();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nema dokumenata za slanje")});
        // The first window was opened on an empty book; a new one is needed to list the receipt
        // added next.
        delete forma.data();
        QVERIFY(f->prijem(1, QStringLiteral("P"), 3) && f->prijemSt(1, 1, 10, "1", "1", "0"));
        QVERIFY(otvori());
        f->messages.clear();
        f->messages.answer(MsgYes);
        forma->PosaljiUCentralu();
        // The local copy is marked 11 as sent, while the web copy arrives with status 1 under this
        // firm, the same status prenos() treats as waiting.
        QCOMPARE(status(1), QStringLiteral("11"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status, Firma FROM Prijem WHERE PrijemID = 1"), {}, &w()),
                 QStringLiteral("1|") + firma());
    }
};

// The moc output is included after this because the Q_OBJECT class is declared in a source file;
// without it the class's meta-object code would be missing at link time.
VRK_TEST_MAIN(TstPrijemTermRadnje)
#include "tst_prijemtermradnje.moc"
