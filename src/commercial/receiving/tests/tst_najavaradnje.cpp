// The announcement window's actions headless on both databases, over a
// presale database of its own and the working book: sending, cancelling
// and the cancel of an announcement without lines; the checks before a
// document; the costing number proposed and the costing or the customer
// return the routines make, again while unposted, refused when posted or
// when nothing may be written; the stock comparison with the warehouse
// system.
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"

#include "commercial/receiving/KalkulacijaNajave.h"
#include "commercial/receiving/NajavaPresale.h"
#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/ReceivingTables.h"
#include "master/items/clsArtikal.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using commercial::frmPrijemNajava;
using test::PrijemFixture;

// Holds one fixture for the whole class; each test row starts from tables that init empties and
// fills again. Tests drive the window by real clicks and then read the result back as one text row
// with its columns joined by "|", so the expected values are strings such as "9|KVP0042/20". The
// announcements are read through f->prs(), the documents through the fixture's default connection.
class TstNajavaRadnje : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;
    // The windows opened by the current test. QPointer turns null when a window is destroyed on
    // its own, so the delete in cleanup can then do no harm.
    QList<QPointer<QWidget>> forme;

    // Records the window for cleanup and makes it the active one, because Qt gives keyboard focus
    // only inside an active window; prazanSpisak relies on that for F9. May return null, so
    // callers check the result.
    frmPrijemNajava* otvori()
    {
        frmPrijemNajava* forma = frmPrijemNajava::Prikaz();
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
        }
        return forma;
    }
    // An announcement at 1001 with its own invoice; its Broj.
    int najava(int tip, int status, const QString& partner = QStringLiteral("0001"),
               const QString& objekat = QStringLiteral("1001"))
    {
        // The fixture makes the row and the UPDATE adds what the documents copy later: F-77 ends
        // up in the costing's header, PartnerGk 0001, Putnik 007 and TipPovrataId 2 in the
        // return's.
        const int broj = f->najava(status, objekat, 1, 10, tip, partner);
        // A zero number skips the UPDATE, and a failed UPDATE also gives 0, so 0 stands for both
        // failures.
        if (broj && !f->prs().execute(QStringLiteral("UPDATE Najava0 SET BrFakture = 'F-77', DatumFakture = ?, PartnerGk = "
                                                     "'0001', Putnik = '007', TipPovrataId = 2 WHERE Broj = ?"),
                                      {QDate(2025, 3, 2), broj}))
            return 0;
        return broj;
    }
    // Writes the same quantity as announced and as received; 0 therefore gives a line that exists
    // but of which nothing was received. The price comes as text and goes through Money, so no
    // test states an amount as a double.
    bool stavka(int broj, int sifra, double kolicina, const char* cena, double rabat = 0, double rabatEx = 0)
    {
        return f->prs().execute(QStringLiteral("INSERT INTO NajavaSt (Broj, Sifra, Najavljeno, Kolicina, Cena, Rabat, "
                                               "RabatEx) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {broj, sifra, kolicina, kolicina, QVariant::fromValue(*Money::parse(QLatin1String(cena))),
                                 rabat, rabatEx});
    }
    // Status and document number of an announcement as text, a NULL number showing as "<null>":
    // "0|<null>" before anything is made, "9|KVP0042/20" after a costing.
    QString najavaStanje(int broj)
    {
        return f->red(QStringLiteral("SELECT Status, Kalkulacija FROM Najava0 WHERE Broj = ?"), {broj}, &f->prs());
    }
    // Returns the whole row the query gives, not only a number, and reads the working book; for
    // the presale tables f->red is called with &f->prs() instead.
    QString broj(const QString& sql) { return f->red(sql); }
    // Index 0 sends, 1 cancels, 2 makes the document. The button is checked first because a click
    // on a disabled one would do nothing and the test would fail later with a less clear reason.
    // QVERIFY2 leaves only this helper: the test is marked as failed, but the calling slot runs
    // on.
    void klikni(frmPrijemNajava* forma, int index)
    {
        QVERIFY2(forma->comOvera[index]->isEnabled(), qPrintable(forma->comOvera[index]->text()));
        QTest::mouseClick(forma->comOvera[index], Qt::LeftButton);
    }
    // The list read again with every status, as "Sve porudžbe" ticked does.
    static void prikaziSve(frmPrijemNajava* forma)
    {
        // A point near the left edge at half height, where the box itself is drawn; the middle of
        // a wide check box may lie outside the part that takes clicks.
        const QPoint kvadrat(5, forma->chkSve->height() / 2);
        // A box already ticked is unticked first, so the second click always ends in the ticked
        // state and always changes it. With a single click a second call in the same test would
        // untick the box and list fewer announcements.
        if (forma->chkSve->isChecked())
            QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, kvadrat);
        QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, kvadrat);
    }
    // The window on the announcement just made, the messages of opening gone.
    frmPrijemNajava* na(int broj)
    {
        // The announcement and its lines must be written before this call, since the window reads
        // them as it opens. If it stands on another announcement the result is null and the
        // caller's QVERIFY stops the test. Clearing the messages lets the tests compare the full
        // list with what their own clicks caused.
        frmPrijemNajava* forma = otvori();
        if (forma && forma->BrojNajave() != broj)
            return nullptr;
        f->messages.clear();
        return forma;
    }

private slots:
    // Global rows: every test function, with its own data rows, runs once for each dialect listed
    // here.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { commercial::najava::registrujRutineNajave(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The fixture is handed over by reference and kept in f from one test to the next. A false
        // result means this dialect has no database to run on, so the row is skipped and not
        // failed.
        if (!PrijemFixture::zaKlasu(f, dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->isprazni());
        // Lines are deleted before their headers, and each fixed key (1001, 231, P1) is deleted
        // before it is inserted, so init can run any number of times on the same database. Type
        // 231 starts at Broj 0 with prefix PK and length 7, which is why povrat expects PK00001:
        // two letters and five digits, the number one.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk"), QStringLiteral("DELETE FROM Kalk0"),
                           QStringLiteral("DELETE FROM Racun"), QStringLiteral("DELETE FROM Racun0"),
                           QStringLiteral("DELETE FROM Stanje"), QStringLiteral("DELETE FROM LagerWMS"),
                           QStringLiteral("DELETE FROM Objekat WHERE Objekat = '1001'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('1001', "
                                          "'Centralni', 2, 0)"),
                           QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 231"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, Prefiks, Duzina, Broj) "
                                          "VALUES (231, 'Povrat robe', 'I', 'PK', 7, 0)"),
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES "
                                          "('P1', 'Opsta', 21, 21)")}));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), QStringLiteral("1"));
        // These values are shared by the whole process, so they are set again before each test and
        // do not depend on what an earlier one left behind.
        app::appState().SifraFirme = QStringLiteral("01");
        app::opcije().OpcijaOmra = false;
        QVERIFY(db::runState().conBaza);
    }
    // Runs after each data row, so no window or loaded item passes into the next one. The fixture
    // itself stays until cleanupTestCase.
    void cleanup()
    {
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        master::oslobodiCArtikal();
    }
    void cleanupTestCase() { f.reset(); }

    // Any action on an announcement without lines cancels it, unasked.
    void bezStavki_data()
    {
        // The status differs by row because klikni demands an enabled button: sending and
        // cancelling are open in status 0, making a document in status 3.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("status");
        QTest::newRow("send") << 0 << 0;
        QTest::newRow("cancel") << 1 << 0;
        QTest::newRow("document") << 2 << 3;
    }
    void bezStavki()
    {
        QFETCH(int, index);
        QFETCH(int, status);
        // No stavka call follows, and that is the whole case: the header exists without a single
        // line.
        const int b = najava(0, status);
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        klikni(forma, index);
        // The full list is compared, so a question asked before the cancel would fail here as a
        // second text.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Najava je poništena jer nema ni jedan artikal u stavkama")});
        QCOMPARE(najavaStanje(b), QStringLiteral("99|<null>"));
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Poništeno"));
        QCOMPARE(PrijemFixture::dugmad(forma), QStringLiteral("---"));
    }

    // Sending sets 1; cancelling asks, No changes nothing, Yes sets 99.
    void slanjeIPonistavanje()
    {
        const int b = najava(0, 0);
        QVERIFY(stavka(b, 10, 2, "4"));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        // The answer is queued before the click, because the box is answered while the click is
        // still being handled.
        f->messages.answer(MsgNo);
        klikni(forma, 1);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Zabrana prijema robe po Najavi (storno najave)")});
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Najava")});
        QCOMPARE(najavaStanje(b), QStringLiteral("0|<null>"));
        // One sign per button in the order send, cancel, document, "+" for enabled. Status 0 gives
        // "++-", status 1 "-+-", and a cancelled announcement "---".
        QCOMPARE(PrijemFixture::dugmad(forma), QStringLiteral("++-"));

        f->messages.clear();
        klikni(forma, 0);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(najavaStanje(b), QStringLiteral("1|<null>"));
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Provjerena/poslata u magacin"));
        QCOMPARE(PrijemFixture::dugmad(forma), QStringLiteral("-+-"));

        f->messages.answer(MsgYes);
        klikni(forma, 1);
        // The question is recorded first and the result after it, so only the last text is
        // compared.
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Najava Poništena. Po dokumentu nije moguće praviti kalkulaciju."));
        QCOMPARE(najavaStanje(b), QStringLiteral("99|<null>"));
        QCOMPARE(PrijemFixture::dugmad(forma), QStringLiteral("---"));
    }

    // With no announcement listed the buttons and F9 do nothing.
    void prazanSpisak()
    {
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        f->messages.clear();
        QCOMPARE(PrijemFixture::dugmad(forma), QStringLiteral("---"));
        // The key goes to the widget with the focus, so the grid must have it for F9 to be tried
        // at all.
        forma->grid->setFocus();
        PrijemFixture::taster(Qt::Key_F9);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0")), QStringLiteral("0"));
    }

    // The third button by kind: 0, 5, 6 ask for the costing's number, any
    // other kind makes the return (which only kind 1 passes).
    void poTipu_data()
    {
        // Kind 1 is compared by the start of its text only, as the message goes on with the number
        // just given out. Kind 2 takes the same path as kind 1 and is stopped by that path's own
        // check.
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("prvaPoruka");
        for (int t : {0, 5, 6})
            QTest::newRow(qPrintable(QString::number(t))) << t << QStringLiteral("Unesite/POTVRDITE Broj Kalkulacije");
        QTest::newRow("1") << 1 << QStringLiteral("Napravljen Račun br. 1001-PK");
        QTest::newRow("2") << 2 << QStringLiteral("Faktura se može praviti samo po najavi Tipa 1 sa statusom 3 - Obrađena");
    }
    void poTipu()
    {
        QFETCH(int, tip);
        QFETCH(QString, prvaPoruka);
        const int b = najava(tip, 3);
        QVERIFY(stavka(b, 10, 2, "4"));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        // Only these kinds open the input box. An empty text with false means the box was
        // cancelled.
        if (tip == 0 || tip == 5 || tip == 6)
            f->messages.answerText(QString(), false);
        klikni(forma, 2);
        QVERIFY2(!f->messages.texts().isEmpty() && f->messages.texts().first().startsWith(prvaPoruka),
                 qPrintable(f->messages.texts().join(u'|')));
        // An input box counts as a message too. One in all shows that a cancelled box ends the
        // action with no further text, and that the other kinds ask nothing.
        QCOMPARE(f->messages.shown().size(), 1);
    }

    // The checks before a document, each with its text and nothing made:
    // nothing received, no partner, a kind or a state that does not fit,
    // also when the warehouse system changed the state after it was shown.
    void provere_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<int>("statusPosle");  // written after the window showed status 3; -1 none
        QTest::addColumn<QString>("poruka");
        const QString nula = QStringLiteral("Najava nije pravilno obrađjena - nema unete količine");
        const QString kalk = QStringLiteral("Kalkulacija se može praviti samo po najavi Tipa 0,5,6 sa statusom 3 - Obrađena");
        const QString fakt = QStringLiteral("Faktura se može praviti samo po najavi Tipa 1 sa statusom 3 - Obrađena");
        // The line is there with quantity 0, so this differs from bezStavki: the announcement is
        // refused but not cancelled.
        QTest::newRow("costing, nothing received") << 0 << "0001" << 0.0 << -1 << nula;
        QTest::newRow("return, nothing received") << 1 << "0001" << 0.0 << -1 << nula;
        // A single space must count as no partner, just as the empty text of the next row does.
        QTest::newRow("costing, no supplier") << 0 << " " << 2.0 << -1 << QStringLiteral("Nije uneta šifra partnera");
        QTest::newRow("return, no customer") << 1 << "" << 2.0 << -1 << QStringLiteral("Nije uneta šifra kupca");
        QTest::newRow("kind 2 in status 3") << 2 << "0001" << 2.0 << -1 << fakt;
        // The window still shows status 3 with its button enabled while the table already holds 1,
        // so the row passes only if the state is read again from the database at the click.
        QTest::newRow("return back in status 1") << 1 << "0001" << 2.0 << 1 << fakt;
        QTest::newRow("costing back in status 2") << 0 << "0001" << 2.0 << 2 << kalk;
    }
    void provere()
    {
        QFETCH(int, tip);
        QFETCH(QString, partner);
        QFETCH(double, kolicina);
        QFETCH(int, statusPosle);
        QFETCH(QString, poruka);
        const int b = najava(tip, 3, partner);
        QVERIFY(stavka(b, 10, kolicina, "4"));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        // Written straight to the presale table after the window was opened, without telling the
        // window.
        if (statusPosle >= 0)
            QVERIFY(commercial::najava::postaviStatusNajave(f->prs(), b, statusPosle));
        klikni(forma, 2);
        QCOMPARE(f->messages.texts(), QStringList{poruka});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0")), QStringLiteral("0"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("0"));
        // The part before "|" is dropped because some rows changed the status themselves; what
        // matters is that no document number was stored.
        QCOMPARE(najavaStanje(b).section(u'|', 1), QStringLiteral("<null>"));
    }

    // The number offered: the costing made before, else the next after the
    // warehouse's highest of the type (127 for a partner "66..."), else
    // none; a cancelled box calls nothing.
    void predlogBroja_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("kalkulacija");
        QTest::addColumn<QString>("predlog");
        // Warehouse 1001 has KVP0040 and KVP0041 in type 125, so 0042 follows. KVP0900 belongs to
        // warehouse 01 and must not count, or the offer would be KVP0901.
        QTest::newRow("next") << "0001" << "" << "KVP0042";
        // The partner starts with 66, so type 127 is searched: its highest number KVM0007 gives
        // KVM0008, and the KVP numbers play no part.
        QTest::newRow("66 is 127") << "660001" << "" << "KVM0008";
        QTest::newRow("made before") << "0001" << "KVP0100" << "KVP0100";
        // Four digits cannot hold 10000, so the number after KVP9999 is expected to start over at
        // 0000.
        QTest::newRow("after 9999") << "0002" << "" << "KVP0000";
    }
    void predlogBroja()
    {
        QFETCH(QString, partner);
        QFETCH(QString, kalkulacija);
        QFETCH(QString, predlog);
        // Partner 0002 serves only as the mark of this row: it selects KVP9999 in place of KVP0041
        // as the second document.
        const bool posle9999 = partner == QLatin1String("0002");
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Objekat) VALUES (1, 125, 'KVP0040', "
                                          "'1001'), (2, 125, '%1', '1001'), (3, 127, 'KVM0007', '1001'), (4, 125, "
                                          "'KVP0900', '01')")
                               .arg(posle9999 ? QStringLiteral("KVP9999") : QStringLiteral("KVP0041"))}));
        const int b = najava(0, 3, partner);
        QVERIFY(stavka(b, 10, 2, "4"));
        // The number is put on the announcement only; no KVP0100 exists in Kalk0, so the offer can
        // come from nowhere but the announcement.
        if (!kalkulacija.isEmpty())
            QVERIFY(f->prs().execute(QStringLiteral("UPDATE Najava0 SET Kalkulacija = ? WHERE Broj = ?"), {kalkulacija, b}));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        f->messages.answerText(QString(), false);
        klikni(forma, 2);
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Broj Kalkulacije")});
        QCOMPARE(f->messages.inputDefaults(), QStringList{predlog});
        // Four are the rows inserted above, so the cancelled box added none.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0")), QStringLiteral("4"));
        QCOMPARE(najavaStanje(b), QStringLiteral("3|") + (kalkulacija.isEmpty() ? QStringLiteral("<null>") : kalkulacija));
    }

    // The costing: one line per received line at its price and discounts,
    // sold at the warehouse's price, the header from the announcement, the
    // amounts from the lines; status 9 and the number.  Made again while
    // unposted under its number; refused once posted.
    void kalkulacija()
    {
        // The stock price 7.25 differs on purpose from the 5.00 expected on the line, so the check
        // below can tell which of the two was taken.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('1001', 10, 4, 7.25)")}));
        const int b = najava(0, 3);
        // The discounts 8 and 2 are expected as one Rabat of 10. The second line has nothing
        // received and must leave no row in Kalk.
        QVERIFY(stavka(b, 10, 5, "4", 8, 2) && stavka(b, 11, 0, "9"));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        // The typed number has twelve characters and the costing keeps the first ten:
        // "KVP0042/2025" becomes "KVP0042/20" in the message, the header and the announcement.
        f->messages.answerText(QStringLiteral("KVP0042/2025"));
        klikni(forma, 2);
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Napravljena Kalkulacija br. KVP0042/20"));
        QCOMPARE(najavaStanje(b), QStringLiteral("9|KVP0042/20"));
        const QString oznaka = commercial::najava::oznakaKalkulacije(b);
        // The amounts follow from the one line: 5 x 4.00 = 20.00, less 10 % is 18.00, 21 % tax on
        // it is 3.78, together 21.78. The invoice date is read back from Najava0, not written as a
        // literal, so both sides have the form the database gives it.
        QCOMPARE(broj(QStringLiteral("SELECT Dokument, Promena, Objekat, Partner, BrFakture, DatumFakture, Opis, Iznos, "
                                     "IznosPDV FROM Kalk0")),
                 QStringLiteral("KVP0042/20|125|1001|0001|F-77|%1|%2|21.78|3.78")
                     .arg(f->red(QStringLiteral("SELECT DatumFakture FROM Najava0"), {}, &f->prs()), oznaka));
        // The item's own price, not the stock's, as a line typed in gets it.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk")), QStringLiteral("1"));
        QCOMPARE(broj(QStringLiteral("SELECT Sifra, Kolicina, FakCena, Rabat, Cena, Tarifa, Stopa, StopaPDV FROM Kalk")),
                 QStringLiteral("10|5|4.00|10|5.00|P1|21.00|21.00"));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM Kalk0"))), QDate::currentDate());
        QCOMPARE(PrijemFixture::dugmad(forma), QStringLiteral("---"));

        // The warehouse system sends it again: made anew under its number.
        QVERIFY(f->prs().execute(QStringLiteral("UPDATE NajavaSt SET Kolicina = 6 WHERE Sifra = 10")));
        // Status 9 left all buttons disabled; 11 is a state from which the costing may be made
        // once more.
        QVERIFY(commercial::najava::postaviStatusNajave(f->prs(), b, 11));
        // The window still holds the row with status 9. Without reading the list again the button
        // would stay disabled and klikni would fail.
        prikaziSve(forma);
        f->messages.clear();
        // Another number is typed to show that it is not used: the announcement already has
        // KVP0042/20, which is offered and kept.
        f->messages.answerText(QStringLiteral("KVP0099"));
        klikni(forma, 2);
        QCOMPARE(f->messages.inputDefaults(), QStringList{QStringLiteral("KVP0042/20")});
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Napravljena Kalkulacija br. KVP0042/20"));
        // MIN only lets the text columns stand beside COUNT without grouping; with one row it
        // gives that row's value.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*), MIN(Dokument), MIN(Opis) FROM Kalk0")),
                 QStringLiteral("1|KVP0042/20|") + oznaka);
        // Still one line, now with quantity 6: the old line was replaced, not joined by a second
        // one.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk")), QStringLiteral("1"));
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM Kalk")), QStringLiteral("6"));

        // Posted, it is not made again.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Protokol = 12")}));
        QVERIFY(commercial::najava::postaviStatusNajave(f->prs(), b, 11));
        prikaziSve(forma);
        f->messages.clear();
        f->messages.answerText(QStringLiteral("KVP0042/20"));
        klikni(forma, 2);
        QVERIFY2(f->messages.texts().join(u'|').contains(QStringLiteral("je proknjižena")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->messages.titles().last(), QStringLiteral("Izvestaj o gresci"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk")), QStringLiteral("1"));
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM Kalk")), QStringLiteral("6"));
        // The status is still 11 and not 9, so the refused attempt did not touch the announcement
        // either.
        QCOMPARE(najavaStanje(b), QStringLiteral("11|KVP0042/20"));
    }

    // Nothing is written and the announcement stays as it was when the
    // warehouse is unknown, an item is missing, a line is refused (the
    // second line of one item) or the number is another costing's.
    void kalkulacijaOdbijena_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<int>("drugiArtikal");
        QTest::addColumn<QString>("odgovor");
        QTest::addColumn<QString>("razlog");
        // Each row spoils one thing and leaves the rest valid, so the reason found in the message
        // can only come from that one check.
        QTest::newRow("warehouse") << "9999" << 11 << "KVP0008" << "Objekat 9999 ne postoji u šifarniku objekata.";
        QTest::newRow("item") << "1001" << 999 << "KVP0008" << "Artikal 999 ne postoji u šifarniku artikala.";
        // Both lines carry item 10. Only the start of the message is given, as the reason after
        // the colon comes from the check of the line itself.
        QTest::newRow("line 2 refused") << "1001" << 10 << "KVP0008" << "Artikal 10: ";
        QTest::newRow("number taken") << "1001" << 11 << "KVP0007" << "Kalkulacija broj KVP0007 već postoji.";
    }
    void kalkulacijaOdbijena()
    {
        QFETCH(QString, objekat);
        QFETCH(int, drugiArtikal);
        QFETCH(QString, odgovor);
        QFETCH(QString, razlog);
        // This header takes the number KVP0007 and is also the one row that must remain, hence the
        // count of 1 below.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Objekat) VALUES (1, 125, 'KVP0007', "
                                          "'1001')")}));
        const int b = najava(0, 3, QStringLiteral("0001"), objekat);
        // The first line is good in every row, so a failure at the second one also shows that
        // nothing of the first stays behind in Kalk.
        QVERIFY(stavka(b, 10, 5, "4") && stavka(b, drugiArtikal, 2, "3"));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        f->messages.answerText(odgovor);
        klikni(forma, 2);
        QVERIFY2(f->messages.texts().join(u'|').contains(razlog), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0")), QStringLiteral("1"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk")), QStringLiteral("0"));
        QCOMPARE(najavaStanje(b), QStringLiteral("3|<null>"));
    }

    // The return: type 231 of the customer at the warehouse, the header the
    // wizard's return has, each received line negative at its price and
    // discounts, unposted; made again under its number while unposted.
    void povrat()
    {
        // Customer 0002 differs from the PartnerGk 0001 that najava() sets, so the header check
        // would notice the two being mixed up.
        const int b = najava(1, 3, QStringLiteral("0002"));
        QVERIFY(stavka(b, 10, 3, "5.5", 10, 2) && stavka(b, 11, 0, "1"));
        frmPrijemNajava* forma = na(b);
        QVERIFY(forma);
        klikni(forma, 2);
        // No number is asked for a return. It is read from the only header in Racun0 and then
        // compared with the message and the announcement.
        const QString dokument = broj(QStringLiteral("SELECT Dokument FROM Racun0"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Napravljen Račun br. ") + dokument});
        QCOMPARE(dokument, QStringLiteral("1001-PK00001"));
        QCOMPARE(najavaStanje(b), QStringLiteral("9|") + dokument);
        QCOMPARE(broj(QStringLiteral("SELECT Promena, Objekat, Partner, PartnerGk, Putnik, TipPovrataId, Protokol, "
                                     "Knjizeno, SaPorezom FROM Racun0")),
                 QStringLiteral("231|1001|0002|0001|007|2|0|0|1"));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM Racun0"))), QDate::currentDate());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun")), QStringLiteral("1"));
        // The quantity turns negative and the amount is taken before the discount: -3 x 5.50 =
        // -16.50, with 10 + 2 = 12 kept as the rate in Rabat.
        QCOMPARE(broj(QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, Stopa, Porez FROM Racun")),
                 QStringLiteral("10|-3|5.50|-16.50|12|P1|21|1"));

        QVERIFY(f->prs().execute(QStringLiteral("UPDATE NajavaSt SET Kolicina = 4 WHERE Sifra = 10")));
        // A return is made only from status 3, so the announcement goes back to that, where the
        // costing test used 11.
        QVERIFY(commercial::najava::postaviStatusNajave(f->prs(), b, 3));
        prikaziSve(forma);
        f->messages.clear();
        klikni(forma, 2);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Napravljen Račun br. ") + dokument});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*), MIN(Dokument) FROM Racun0")), QStringLiteral("1|") + dokument);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun")), QStringLiteral("1"));
        // Quantity 4 gives -4 x 5.50 = -22.00 on the same single line, under the same document
        // number.
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina, Iznos FROM Racun")), QStringLiteral("-4|-22.00"));

        // Posted from here on: the next click must be refused and leave the line at -4.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Protokol = 3")}));
        QVERIFY(commercial::najava::postaviStatusNajave(f->prs(), b, 3));
        prikaziSve(forma);
        f->messages.clear();
        klikni(forma, 2);
        QVERIFY2(f->messages.texts().join(u'|').contains(QStringLiteral("je proknjižen")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun")), QStringLiteral("1"));
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina FROM Racun")), QStringLiteral("-4"));
    }

    // The overview page offers only the announcements received today.
    void pregledPrimljenih()
    {
        // Called before the window opens, as neither init nor the other tests prepare this for the
        // overview page.
        QVERIFY(db::templates::kreirajNajaveZaDan(f->prs()));
        const int danas = najava(0, 0);
        // Keeps the date the fixture gave it and must therefore be missing from the list.
        najava(0, 0);
        // The date carries a time of day, so the page has to match the whole day and not one exact
        // moment.
        QVERIFY(f->prs().execute(QStringLiteral("UPDATE Najava0 SET Datum = ? WHERE Broj = ?"),
                                 {QDateTime(QDate::currentDate(), QTime(9, 30)), danas}));
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(2).center());
        QVERIFY(!forma->cmdPregled[0]->isVisible() && !forma->cmdPregled[2]->isVisible());
        QVERIFY(forma->cmdPregled[1]->isVisible());
        QCOMPARE(PrijemFixture::kljucevi(forma->rsPregled.get(), QStringLiteral("Broj")), QList<int>{danas});
        // Read again when asked: one made meanwhile is there too.
        const int jos = najava(1, 0);
        QVERIFY(f->prs().execute(QStringLiteral("UPDATE Najava0 SET Datum = ? WHERE Broj = ?"),
                                 {QDateTime(QDate::currentDate(), QTime(11, 0)), jos}));
        QTest::mouseClick(forma->cmdPregled[1], Qt::LeftButton);
        QList<int> oba = PrijemFixture::kljucevi(forma->rsPregled.get(), QStringLiteral("Broj"));
        // The order of the rows is not part of the check, so the keys are sorted before they are
        // compared.
        std::sort(oba.begin(), oba.end());
        QCOMPARE(oba, (QList<int>{danas, jos}));
    }

    // The comparison of a location: both sides of each item, their
    // difference; a location without rows shows nothing at all.
    void lager()
    {
        // Item 10 is on both sides, item 11 only in the warehouse system. Item 12 lies at location
        // 02 and must not appear in the comparison of 01.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 10, 10), ('02', 12, 5)"),
                           QStringLiteral("INSERT INTO LagerWMS (Objekat, Sifra, Kolicina) VALUES ('01', 10, 8), "
                                          "('01', 11, 4)")}));
        // Location 02 is what the box must offer; the test then types 01, so the offered and the
        // used location can be told apart.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        frmPrijemNajava* forma = otvori();
        QVERIFY(forma);
        QStringList prikazano;
        // Takes the place of the browsing form and notes what it is given: the title first, then
        // one text for each row. As the title is noted even without a recordset, an empty list
        // later proves that the form was not opened at all.
        app::registrujFormu(QStringLiteral("frmBrows"), [&prikazano](const QVariantList& a, bool) {
            auto* rs = qobject_cast<ado::Recordset*>(a.value(0).value<QObject*>());
            prikazano << a.value(1).toString();
            if (!rs)
                return app::Ishod::ok();
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                prikazano << QStringLiteral("%1|%2|%3|%4|%5")
                                 .arg(rs->value(QStringLiteral("Artikal")).toString(),
                                      rs->value(QStringLiteral("NazivArtikla")).toString())
                                 .arg(MojModul::NzBroj(rs->value(QStringLiteral("StanjeVRK"))))
                                 .arg(MojModul::NzBroj(rs->value(QStringLiteral("StanjeWMS"))))
                                 .arg(MojModul::NzBroj(rs->value(QStringLiteral("Razlika"))));
            return app::Ishod::ok();
        });
        f->messages.clear();
        f->messages.answerText(QStringLiteral("01"));
        QTest::mouseClick(forma->cmdLager, Qt::LeftButton);
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Kontrola Lagera WMS - VRK")});
        QCOMPARE(f->messages.inputDefaults(), QStringList{QStringLiteral("02")});
        // The difference is our stock less theirs: 10 - 8 = 2 for item 10, and 0 - 4 = -4 for item
        // 11, whose missing stock counts as zero.
        QCOMPARE(prikazano, (QStringList{QStringLiteral("Uporedni pregled lager liste za objekat 01"),
                                         QStringLiteral("A10|Sok|10|8|2"), QStringLiteral("A11|Voda|0|4|-4")}));
        prikazano.clear();
        f->messages.clear();
        f->messages.answerText(QStringLiteral("77"));
        QTest::mouseClick(forma->cmdLager, Qt::LeftButton);
        QVERIFY(prikazano.isEmpty());
        // The one message is the input box itself; nothing is said about the location having no
        // rows.
        QCOMPARE(f->messages.shown().size(), 1);
        // The handler refers to the local list prikazano, so it has to be removed before this
        // function returns.
        app::odjaviFormu(QStringLiteral("frmBrows"));
        // The default location is shared by the process; cleared so that later tests do not find
        // 02 in it.
        app::konfiguracija().PodrazumevaniObjekat.clear();
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output has to be included here at
// the end for the test slots to be found.
VRK_TEST_MAIN(TstNajavaRadnje)
#include "tst_najavaradnje.moc"
