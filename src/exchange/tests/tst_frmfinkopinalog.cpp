// The journal-order transfer form, headless and driven by keys and clicks
// on both databases: the two ranges exclude each other, the copy is offered
// only for another firm's open bookkeeping and the package commands only
// for an empty or the own code; a copy, a send and a receive run through to
// their messages and rows.
#include "testsupport/TestMain.h"
#include "RazmjenaFixture.h"
#include "core/tests/SystemFixture.h"

#include "core/registry/Forme.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/Opcije.h"
#include "exchange/RegistarRazmjene.h"
#include "exchange/forms/frmFinKopiNalog.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <zip.h>

using namespace vrk;
using exchange::frmFinKopiNalog;

namespace tst_frmfinkopinalog_detail {

// Writes a ledger order whose header agrees with its lines: 10 debit on 2020 and 10 credit on 6000
// give the totals 10 and 10 and the count 2. The lines are not tried when the header fails.
bool nalog(ado::Connection& con, const QString& broj, int vrsta, const QDate& datum)
{
    return test::izvrsi(con, {}) && con.execute(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga, "
                                                               "UkupnoDuguje, UkupnoPotrazuje, Stavki) VALUES (?, ?, "
                                                               "?, 10, 10, 2)"),
                                                {broj, vrsta, datum})
           && con.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                                         "(?, 1, '2020', ?, 10, 0), (?, 2, '6000', ?, 0, 10)"),
                          {broj, datum, broj, datum});
}

// The entry names of an archive, sorted so that a comparison does not depend on the packing order;
// empty when the archive cannot be opened.
QStringList stavkeArhive(const QString& putanja)
{
    QStringList r;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!za)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        r << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    // Closes the archive without writing to it. The names were copied into QStrings before, as the
    // pointers from zip_get_name belong to the archive.
    zip_discard(za);
    r.sort();
    return r;
}

} // namespace tst_frmfinkopinalog_detail

using namespace tst_frmfinkopinalog_detail;

// Each test starts with firm 01 as the current bookkeeping holding orders 1 and 2, and firm 02 as
// a target without orders. The tests drive the form through its widgets and read the outcome from
// the recorded messages and the tables of both firms.
class TstFrmFinKopiNalog : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    // Made anew in init, so answers queued and texts recorded by one test do not reach the next.
    std::unique_ptr<test::ScriptedMessageService> poruke;

    ado::Connection& izvor() { return m_f.work01->connection(); }
    ado::Connection& cilj() { return m_f.work02->connection(); }

    // Opens the form on an order number (empty for none) with the focus in the firm code box.
    // Gives null when the window does not become active, since the key and focus checks need an
    // active window; callers must check for it.
    std::unique_ptr<frmFinKopiNalog> otvori(const QString& nalog = QStringLiteral("1"))
    {
        auto w = std::make_unique<frmFinKopiNalog>();
        w->pripremi(nalog, QStringLiteral("PROMET"));
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        w->Text1[0]->setFocus();
        return w;
    }
    // Types into the focused box and leaves it with Tab.
    static void upisi(QWidget* polje, const QString& tekst)
    {
        polje->setFocus();
        // Selecting all and deleting first makes the typing replace the old text; with an empty
        // tekst the box is simply left empty.
        QTest::keyClick(polje, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(polje, Qt::Key_Delete);
        if (!tekst.isEmpty())
            QTest::keyClicks(polje, tekst);
        QTest::keyClick(polje, Qt::Key_Tab);
    }
    QStringList receno() const { return poruke->texts(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A setup that fails midway is handed on as a null database, even when the system database
        // itself was already made.
        const bool ok = m_f.setUp(dialect);
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        app::sistemskaKonekcija();
        poruke = std::make_unique<test::ScriptedMessageService>();
        // The run state, the session state and the options are global, so they are set again here
        // and do not carry over from an earlier test.
        db::runState().conBaza = &izvor();
        db::runState().TipBaze = dialect;
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        app::opcije() = app::Opcije{};
        for (ado::Connection* c : {&izvor(), &cilj()}) {
            QVERIFY(test::napraviKnjige(*c));
            QVERIFY(test::izvrsi(*c, {QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES "
                                                     "('2020', 'Kupci', 1, 1)")}));
        }
        // Account 6000 goes into the source only. An order copied to firm 02 therefore has to
        // bring the account along, while 2020 is already there.
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES "
                                                      "('6000', 'Prihodi', 0, 0)")}));
        // The two orders differ in kind (10 and 11) and in day, so a filter on the kind can pick
        // one out of a number range that covers both.
        QVERIFY(nalog(izvor(), QStringLiteral("1"), 10, QDate(2025, 3, 5)));
        QVERIFY(nalog(izvor(), QStringLiteral("2"), 11, QDate(2025, 3, 6)));
    }
    void cleanup()
    {
        // The login set by the access test would limit the firms offered in the tests after it.
        app::appState().KorisnikLogin.clear();
        // The run state points at a connection owned by m_f, so it is cleared before the databases
        // are released.
        db::runState().conBaza = nullptr;
        poruke.reset();
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    // One form goes through all the steps, and each step starts from the fields the previous one
    // left; moving a step changes what the later ones check.
    void rangesAndCommandsFollowTheFields()
    {
        auto w = otvori();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kopiranje/Slanje ili prijem finansijskih naloga"));
        // The order number given on opening becomes both ends of the number range.
        QCOMPARE(w->Text1[1]->text(), QStringLiteral("1"));
        QCOMPARE(w->Text1[2]->text(), QStringLiteral("1"));
        QVERIFY(w->Check1->isChecked());
        QVERIFY(!w->cmdKopi->isEnabled());
        QVERIFY(w->cmdPrenos[0]->isVisible() && w->cmdPrenos[1]->isVisible());
        QCOMPARE(w->tabela(), QStringLiteral("Promet"));
        // Enter moves on as Tab does.
        QTest::keyClick(w->Text1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text1[1]);

        // Another firm's bookkeeping: the copy, not the package.
        upisi(w->Text1[0], QStringLiteral("02"));
        QVERIFY(w->imaCilj());
        QVERIFY(w->cmdKopi->isEnabled());
        QVERIFY(!w->cmdPrenos[0]->isVisible() && !w->cmdPrenos[1]->isVisible());
        // The own code, an empty one, and one without a year's database.
        struct Slucaj { const char* sifra; bool paket; const char* poruka; };
        // paket says whether the package commands show, poruka which message is expected, null for
        // none. The copy is off in all three cases: 01 and the empty code leave the package, 99
        // leaves neither and is reported.
        const Slucaj slucajevi[] = {{"01", true, nullptr}, {"", true, nullptr},
                                    {"99", false, "Baza podataka za knjigovodstvo 99 nemoza da se otvori"}};
        for (const Slucaj& s : slucajevi) {
            // Emptied for each case, so the comparison below sees only the messages of this code.
            poruke->clear();
            upisi(w->Text1[0], QString::fromLatin1(s.sifra));
            QVERIFY2(!w->cmdKopi->isEnabled(), s.sifra);
            QCOMPARE(w->cmdPrenos[0]->isVisible(), s.paket);
            QCOMPARE(receno(), s.poruka ? QStringList{QString::fromUtf8(s.poruka)} : QStringList{});
        }

        // The date range empties the numbers, the numbers empty the dates.
        upisi(w->Text1[3], QStringLiteral("5.3.2025"));
        // A short date is accepted and rewritten with two-digit day and month, 5.3.2025 as
        // 05.03.2025.
        QCOMPARE(w->Text1[3]->text(), QStringLiteral("05.03.2025"));
        QVERIFY(w->Text1[1]->text().isEmpty() && w->Text1[2]->text().isEmpty());
        upisi(w->Text1[4], QStringLiteral("abc"));
        // A text that is no date holds the focus: the Tab sent by upisi did not leave the box. The
        // valid date typed next lets it move on.
        QCOMPARE(QApplication::focusWidget(), w->Text1[4]);
        upisi(w->Text1[4], QStringLiteral("06.03.2025"));
        QCOMPARE(QApplication::focusWidget(), w->Text1[5]);
        upisi(w->Text1[1], QStringLiteral("2"));
        QVERIFY(w->Text1[3]->text().isEmpty() && w->Text1[4]->text().isEmpty());
        // Neither a first number nor a first date: no field may be left.
        upisi(w->Text1[1], QString());
        // The dates were emptied by the number 2 just before, so clearing that number leaves
        // neither range with a beginning.
        QCOMPARE(QApplication::focusWidget(), w->Text1[1]);
        QVERIFY(!w->cmdKopi->isEnabled());
        // "Odustani" still closes it.
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    void onlyAFirmTheUserMayOpenIsATarget()
    {
        // Limited to 01 and 03: 03 is offered (01 is the source), 02 is
        // refused by name and no order reaches it.
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')");
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '03')");
        // Set before the form is opened, because the list of offered firms is checked straight
        // after opening.
        app::appState().KorisnikLogin = QStringLiteral("ana");
        auto w = otvori();
        QVERIFY(w);
        QVERIFY(w->Text1[0]->completer());
        auto* ponuda = w->Text1[0]->completer()->model();
        QCOMPARE(ponuda->rowCount(), 1);
        QCOMPARE(ponuda->index(0, 0).data().toString(), QStringLiteral("03"));
        upisi(w->Text1[0], QStringLiteral("02"));
        QCOMPARE(receno(), QStringList{QStringLiteral("Nemate pravo pristupa knjigovodstvu 02.")});
        QVERIFY(!w->imaCilj());
        QVERIFY(!w->cmdKopi->isEnabled());
        // A Yes is waiting although the command is disabled: if the click did start a copy, it
        // would run through and show in the counts below.
        poruke->answer(MsgYes);
        QTest::mouseClick(w->cmdKopi, Qt::LeftButton);
        QCOMPARE(cilj().scalar(QStringLiteral("SELECT COUNT(*) FROM PrometBr")).toInt(), 0);
        QCOMPARE(cilj().scalar(QStringLiteral("SELECT COUNT(*) FROM Promet")).toInt(), 0);
    }

    // Three attempts on the same form: a bad kinds list, a refusal and a confirmed copy. The form
    // has to stay open after the first two for the next to be possible.
    void copyIntoAnotherFirm()
    {
        auto w = otvori();
        QVERIFY(w);
        upisi(w->Text1[0], QStringLiteral("02"));
        upisi(w->Text1[2], QStringLiteral("2"));
        // A kinds list with an item that is no number: nothing is written.
        upisi(w->Text1[5], QStringLiteral("10,x"));
        poruke->answer(MsgYes);
        QTest::mouseClick(w->cmdKopi, Qt::LeftButton);
        QCOMPARE(receno().value(0), QStringLiteral("Kopiranje naloga na knjigovodstvo 02\r\nAko je uključena opcija "
                                                   "za brisanje onda će svi nalozi koji se kopiraju biti prethodno "
                                                   "izbrisani pa tek onda preneti u originalnom obliku!"));
        // The complaint is the second message, after the question: the kinds list is reported only
        // once the user has agreed to the copy.
        QVERIFY2(receno().value(1).contains(QStringLiteral("Tipovi naloga nisu ispravni (\"x\" nije cio broj)")),
                 qPrintable(receno().value(1)));
        // An empty text from redovi means the table has no rows; a failing query would give an
        // error text instead.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("PrometBr"), QStringLiteral("Nalog"), QStringLiteral("Nalog")),
                 QString());
        // No to the question changes nothing.
        upisi(w->Text1[5], QStringLiteral("11"));
        poruke->clear();
        poruke->answer(MsgNo);
        QTest::mouseClick(w->cmdKopi, Qt::LeftButton);
        // The question is the only message, so after a No the form neither copies nor reports
        // anything.
        QCOMPARE(receno().size(), 1);
        QVERIFY(w->isVisible());
        poruke->clear();
        poruke->answer(MsgYes);
        QTest::mouseClick(w->cmdKopi, Qt::LeftButton);
        QCOMPARE(receno().last(), QStringLiteral("Završeno kopiranje naloga. "));
        QCOMPARE(poruke->last().title, QStringLiteral("Finansijsko"));
        QVERIFY(!w->isVisible());
        // The number range is 1 to 2 but the kinds list is 11, so order 1 of kind 10 stays behind
        // and only order 2 arrives.
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Promet")),
                 QStringLiteral("2 11 2025-03-06 10.00 10.00 2"));
        // 6000 came over with the lines of order 2; 2020, present on both sides, is still there
        // once.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("KontniPlan"), QStringLiteral("Konto"), QStringLiteral("Konto")),
                 QStringLiteral("2020|6000"));
    }

    // A round trip: firm 01 packs both orders, then the session is turned to firm 02, which
    // refuses once, tries a broken package and at last receives the good one.
    void sendAndReceive()
    {
        auto w = otvori();
        QVERIFY(w);
        upisi(w->Text1[2], QStringLiteral("2"));
        const QString zip = m_f.dir->filePath(QStringLiteral("Nalozi.zip"));
        poruke->answerFile(zip);
        QTest::mouseClick(w->cmdPrenos[0], Qt::LeftButton);
        QCOMPARE(receno().value(0), QStringLiteral("Pakovanje naloga u ZIP arhivu za prenos"));
        QCOMPARE(receno().value(1), QStringLiteral("Podaci spakovani u paket ") + zip);
        QVERIFY(!w->isVisible());
        // In sorted order the dot comes before the B, so Promet.xml precedes PrometBr.xml.
        QCOMPARE(stavkeArhive(zip), (QStringList{"KontniPlan.xml", "Promet.xml", "PrometBr.xml"}));

        // Firm 02 receives it into its ledger.
        db::runState().conBaza = &cilj();
        // The connection and the firm code have to change together, and before the receiving form
        // is opened.
        app::appState().SifraFirme = QStringLiteral("02");
        auto p = otvori(QString());
        QVERIFY(p);
        poruke->clear();
        poruke->answer(MsgNo);
        QTest::mouseClick(p->cmdPrenos[1], Qt::LeftButton);
        QCOMPARE(receno(), QStringList{QStringLiteral("Prijem naloga\r\nAko je uključena opcija za brisanje onda će "
                                                      "svi nalozi koji se primaju biti prethodno izbrisani pa tek onda "
                                                      "preneti u originalnom obliku!")});
        QVERIFY(p->isVisible());
        // A package without its headers: said, nothing written, the form
        // stays with its commands hidden.
        {
            // The archive holds Promet.xml but no PrometBr.xml, the file of the order headers.
            const QString los = m_f.dir->filePath(QStringLiteral("Los.zip"));
            int err = 0;
            zip_t* za = zip_open(QFile::encodeName(los).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
            QVERIFY(za);
            static const char sadrzaj[] = "<xml/>";
            // The size leaves out the terminating zero. libzip reads the buffer only when the
            // archive is closed, so it has to live until then; the 0 at the end keeps libzip from
            // freeing it.
            QVERIFY(zip_file_add(za, "Promet.xml", zip_source_buffer(za, sadrzaj, sizeof sadrzaj - 1, 0), 0) >= 0);
            QCOMPARE(zip_close(za), 0);
            // A second form takes the failure, because its commands stay hidden afterwards while p
            // is still needed for the good package.
            auto q = otvori(QString());
            QVERIFY(q);
            poruke->clear();
            poruke->answer(MsgYes);
            poruke->answerFile(los);
            QTest::mouseClick(q->cmdPrenos[1], Qt::LeftButton);
            QVERIFY2(receno().last().startsWith(QStringLiteral("Nalozi nisu pravilno preneti zbog toga što veravatno "
                                                               "nemate pravo pristupa folderu ")),
                     qPrintable(receno().last()));
            QVERIFY(q->isVisible() && !q->picKomande->isVisible());
            QCOMPARE(test::redovi(cilj(), QStringLiteral("PrometBr"), QStringLiteral("Nalog"), QStringLiteral("Nalog")),
                     QString());
        }
        poruke->clear();
        poruke->answer(MsgYes);
        poruke->answerFile(zip);
        QTest::mouseClick(p->cmdPrenos[1], Qt::LeftButton);
        QCOMPARE(receno().last(), QStringLiteral("Završeno prijem naloga. "));
        QVERIFY(!p->isVisible());
        // Headers are compared with the source itself rather than with fixed texts, so both orders
        // must arrive with unchanged numbers, kinds, dates, totals and line counts.
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Promet")),
                 test::zaglavljaNaloga(izvor(), QStringLiteral("Promet")));
        // The columns that nalog() fills; the comparison says nothing of the others.
        const QString kolone = QStringLiteral("Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje");
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Promet"), kolone, QStringLiteral("Nalog, RedBroj")),
                 test::redovi(izvor(), QStringLiteral("Promet"), kolone, QStringLiteral("Nalog, RedBroj")));
    }

    void registeredForTheJournalForm()
    {
        exchange::registrujForme();
        QVERIFY(app::imaFormu(QStringLiteral("frmFinKopiNalog")));
        QVERIFY(app::imaFormu(QStringLiteral("modFinansijsko.UveziNalogPlata")));
        // The import without a file chosen answers no order.
        poruke->answerFile(QString());
        // The connection travels as a void pointer inside a QVariant. Cancelling the file choice
        // counts as success with an empty text, so a caller has to look at the text to know
        // whether an order was written.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("modFinansijsko.UveziNalogPlata"),
                                              {QVariant::fromValue<void*>(&izvor()), QVariant::fromValue<qulonglong>(0),
                                               true},
                                              true);
        QVERIFY(i.uspeh);
        QVERIFY(i.tekst.isEmpty());
    }
};

VRK_TEST_MAIN(TstFrmFinKopiNalog)
#include "tst_frmfinkopinalog.moc"
