// Posting a bank statement through the cash desk's posting dialog, on both
// databases: the checks before it, the journal type, what a posting
// remembers, and what a cancelled or refused posting leaves alone.
#include "testsupport/TestMain.h"
#include "banking/tests/EBankaFixture.h"

#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/KnjizenjeIzvoda.h"
#include "core/registry/Forme.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "master/partners/Partner.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

using namespace vrk;
using namespace vrk::banking;
using K = IzvodEBanke;

namespace {

// The expected messages name Hipotekarna banka for this account, and type 19 carries the same
// bank's name, so changing the account changes both texts and proposals.
const QString kRacun = QStringLiteral("520-12345-56");

// Presses the buttons of the modal posting dialog in turn while it shows.
void pritisniUDijalogu(const QStringList& dugmad)
{
    // Has no parent and outlives this function, since it must fire while a later call sits in the
    // modal dialog. It deletes itself once the last button has been dealt with.
    auto* t = new QTimer;
    t->setInterval(10);
    // Shared and owned by the lambda, because the caller's list may be gone by the time the first
    // tick comes.
    auto ostala = std::make_shared<QStringList>(dugmad);
    QObject::connect(t, &QTimer::timeout, [t, ostala] {
        QWidget* w = QApplication::activeModalWidget();
        // Until the posting dialog is the active modal window a tick does nothing, so no name is
        // used up too early or on another dialog.
        if (!w || w->objectName() != QLatin1String("frmBlagajnaFin"))
            return;
        // One name is taken on each tick, before the click, and it is used up even if the dialog
        // has no such button.
        if (auto* b = w->findChild<QPushButton*>(ostala->takeFirst()))
            b->click();
        if (ostala->isEmpty()) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start();
}
void pritisniUDijalogu(const QString& dugme)
{
    pritisniUDijalogu(QStringList{dugme});
}

} // namespace

// Each test gets new databases from init() and builds its statement with izvod(). The statement's
// lines are put in directly, not read from a file, so what is tried here is the posting alone.
class TstKnjizenjeIzvoda : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;
    // Made on the fixture's connection, and kn is built on *iz. Hence izvod() makes iz first, and
    // cleanup() lets them go in the opposite order, the fixture last.
    std::unique_ptr<IzvodEBanke> iz;
    std::unique_ptr<KnjizenjeIzvoda> kn;
    // Taken from the front, one for each time the dialog is called. With the list empty the dialog
    // gives back an empty text, which is how a test cancels it.
    QStringList odgovoriVrste;  // the journal-type dialog's answers
    QStringList porukeVrste;    // its messages
    QList<int> prijedloziVrste; // its proposed types

    // A statement of three lines: a customer without a giro account, one
    // with another account, and a bank fee on 5530.
    void izvod(qint32 broj, const QString& fajl = QString())
    {
        iz = std::make_unique<IzvodEBanke>(f->con());
        kn = std::make_unique<KnjizenjeIzvoda>(f->con(), *iz);
        // The tables for the account's type, the rules and the summary accounts are checked before
        // PripremiIzvod(), so the statement is built with all of them in place.
        kn->ProvjeriTabele();
        iz->pravila().setRacunIzvoda(kRacun);
        iz->pravila().ProvjeriTabeluPravila();
        iz->pravila().ProvjeriTabeluKontaPoRacunu();
        iz->zbirni().ProvjeriTabeluZbirnih();
        iz->PripremiIzvod();
        // Debits of 5 and credits of 300, with counts 1 and 2, match the three lines set below;
        // keep them in step when a line changes.
        iz->DodajZaglavlje(QStringLiteral("520"), QStringLiteral("2410"), kRacun, QStringLiteral("Firma doo"), broj,
                           QDate(2024, 3, 5), Money(), Money::fromDouble(5), Money::fromDouble(300), Money(), 1, 2);
        // Makes room for three lines, so the indexes 0 to 2 used next exist.
        iz->NapraviStavke(3);
        const auto d = QDate(2024, 3, 5);
        // Partner 000012 has no giro account in init(), so 510-1-11 is the value "Upiši žiro
        // račune" is later expected to write for it.
        iz->PostaviStavku(0, QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Kupac jedan"),
                          QStringLiteral("510-1-11"), Money::fromDouble(100), Money(), QStringLiteral("R1"),
                          QStringLiteral("Racun 1"), d, QString(), QString(), broj);
        // Partner 000013 already has 530-7-77, different from the 510-2-22 of this line, which
        // lets knjizenje() see that posting does not overwrite it.
        iz->PostaviStavku(1, QStringLiteral("2020"), QStringLiteral("000013"), QStringLiteral("Kupac dva"),
                          QStringLiteral("510-2-22"), Money::fromDouble(200), Money(), QStringLiteral("R2"),
                          QStringLiteral("Racun 2"), d, QString(), QString(), broj);
        // The only debit. It names no partner, so its account 520-9-99 can be linked only to konto
        // 5530; vezaKontaPitaSePreUpisa() rests on this.
        iz->PostaviStavku(2, QStringLiteral("5530"), QString(), QStringLiteral("Banka doo"), QStringLiteral("520-9-99"),
                          Money(), Money::fromDouble(5), QString(), QStringLiteral("Provizija"), d, QString(),
                          QString(), broj);
        Q_UNUSED(fajl);
    }
    QString jedan(const QString& sql, const QVariantList& v = {})
    {
        // The first row as text. A NULL reads as "<null>" and no row at all as an empty string, so
        // the two cannot be taken for each other.
        return test::EBankaFixture::redovi(f->con(), sql, v).value(0);
    }
    QString xmlUFolderu()
    {
        // The content does not matter, because the tests only watch whether the file is moved or
        // stays. It is closed when fl goes out of scope, before the caller uses the path.
        const QString folder = FolderIzvoda();
        QDir().mkpath(folder);
        const QString p = folder + QStringLiteral("/izvod19.xml");
        QFile fl(p);
        fl.open(QIODevice::WriteOnly);
        fl.write("<x/>");
        return p;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        // The missing server setting is the only reason to skip, and it applies to the PostgreSQL
        // dialect alone; every other failure to open fails the test.
        if (!f->open(dialect)) {
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
        for (const db::TableDef& t : db::workingTemplateTables())
            if (QStringList{QStringLiteral("NalogBr"), QStringLiteral("tPromet")}.contains(t.name()))
                QVERIFY(db::createTableIfMissing(f->con(), t));
        // The accounts start without a giro account, so each test that needs a link makes it
        // itself and can see it change.
        QVERIFY(f->konto(QStringLiteral("2410")));
        QVERIFY(f->konto(QStringLiteral("2411")));
        QVERIFY(f->konto(QStringLiteral("2020")));
        QVERIFY(f->konto(QStringLiteral("5530")));
        QVERIFY(f->partner(QStringLiteral("000012")));
        QVERIFY(f->partner(QStringLiteral("000013"), QStringLiteral("530-7-77")));
        // Neither type is tied to a giro account yet. The short codes begin the order numbers: HB
        // with statement 19 gives HB0019, NL gives NL0019.
        QVERIFY(f->vrsta(19, QStringLiteral("Izvod Hipotekarna banka"), QStringLiteral("HB")));
        QVERIFY(f->vrsta(12, QStringLiteral("Izvodi NLB"), QStringLiteral("NL")));
        ledger::frmBlagajnaFin::registruj();
        odgovoriVrste.clear();
        porukeVrste.clear();
        prijedloziVrste.clear();
        // Answers for the journal-type dialog without showing it: value 0 of the call is its
        // message and value 4 the proposed type, both kept for the tests to read. It captures
        // this, so cleanup() must take it off the register.
        app::registrujFormu(QStringLiteral("frmEBankaVrsta"), [this](const QVariantList& a, bool) {
            porukeVrste << a.value(0).toString();
            prijedloziVrste << a.value(4).toInt();
            app::Ishod i;
            i.tekst = odgovoriVrste.isEmpty() ? QString() : odgovoriVrste.takeFirst();
            return i;
        });
    }
    void cleanup()
    {
        // The hook is shared by the whole run. Cleared here and not in the test that sets it, it
        // is gone even when that test stops half way.
        KnjizenjeIzvoda::kvarUpisaZaTest() = nullptr;
        app::odjaviFormu(QStringLiteral("frmEBankaVrsta"));
        // The partner object lives for the whole run, so it is released before the databases
        // behind it go.
        master::oslobodiCPartner();
        kn.reset();
        iz.reset();
        f.reset();
    }

    void poruke()
    {
        // A gap exists only when at least one number lies between: 5 then 6 gives no text, 5 then
        // 7 names 6 alone, and 5 then 9 names the range 6 to 8.
        QCOMPARE(PorukaPraznine(QStringLiteral("2410"), 5, 6), QString());
        QVERIFY(PorukaPraznine(QStringLiteral("2410"), 5, 7).contains(QStringLiteral("\r\nIzvod br. 6 nije proknjižen.")));
        QVERIFY(PorukaPraznine(QStringLiteral("2410"), 5, 9).contains(QStringLiteral("Izvodi br. 6 do 8 nisu proknjiženi.")));
        QVERIFY(PorukaPraznine(QStringLiteral("2410"), 5, 7)
                    .startsWith(QStringLiteral("Zadnji proknjiženi izvod za konto 2410 je br. 5, a ovo je br. 7.")));
        // A statement older than the last one posted is not a gap, and neither is the first one of
        // an account, which comes in as 0.
        QCOMPARE(PorukaPraznine(QStringLiteral("2410"), 8, 6), QString());
        QCOMPARE(PorukaPraznine(QStringLiteral("2410"), 0, 6), QString());
        const QString jedna = QStringLiteral(" stavka nema konto i biće proknjižena na 0000.");
        const QString dvije = QStringLiteral(" stavke nemaju konto i biće proknjižene na 0000.");
        const QString pet = QStringLiteral(" stavki nema konto i biće proknjižene na 0000.");
        // The wording follows the last digit: 1 and 21 take the singular, 2 to 4 and 22 the second
        // form. 11 to 14 break that pattern and go with 5, so they are listed one by one.
        const QList<QPair<int, QString>> slucajevi = {{1, jedna},  {21, jedna}, {2, dvije}, {3, dvije}, {4, dvije},
                                                      {22, dvije}, {5, pet},    {11, pet},   {12, pet},   {13, pet},
                                                      {14, pet}};
        for (const auto& [n, fraza] : slucajevi)
            QCOMPARE(FrazaBezKonta(n), fraza);
    }

    // The own account of a giro account no account holds, chosen by the user.
    void kontoZiroRacuna()
    {
        izvod(19);
        QString izbor;
        int biranja = 0;
        // Takes the place of the account picker. It reads izbor by reference, so setting the
        // variable later changes the next choice, and the counter shows whether the picker was
        // reached at all.
        kn->izaberiKonto = [&] {
            ++biranja;
            return izbor;
        };
        const auto ziro = [&](const QString& k) {
            return jedan(QStringLiteral("SELECT ZiroRacun FROM KontniPlan WHERE Konto = ?"), {k});
        };
        // Not a giro account: no question at all.
        QCOMPARE(kn->IzaberiKontoZiro(QStringLiteral("520-123 45-56")), QString());
        QCOMPARE(kn->IzaberiKontoZiro(QStringLiteral("ME25520")), QString());
        QVERIFY(f->poruke.texts().isEmpty());
        // Cancel in the question, or no account picked: nothing changes.
        f->poruke.answer(MsgCancel);
        QCOMPARE(kn->IzaberiKontoZiro(kRacun), QString());
        QCOMPARE(f->poruke.last().text, QStringLiteral("Račun 520-12345-56 (Hipotekarna banka) nije vezan ni za jedan "
                                                       "konto ove firme.\r\n\r\nIzaberite konto žiro računa."));
        // Cancel stops before the picker opens. In the next call no answer is queued, the question
        // lets it through, and the picker returns an empty choice.
        QCOMPARE(biranja, 0);
        QCOMPARE(kn->IzaberiKontoZiro(kRacun), QString());
        QCOMPARE(biranja, 1);
        QCOMPARE(ziro(QStringLiteral("2410")), QStringLiteral("<null>"));
        // A free account takes the link without a second question.
        f->poruke.clear();
        izbor = QStringLiteral("2410");
        QCOMPARE(kn->IzaberiKontoZiro(kRacun), QStringLiteral("2410"));
        QCOMPARE(f->poruke.texts().size(), 1);
        // Stored exactly as it was passed in, which the next step relies on when it gives the same
        // account in its long form.
        QCOMPARE(ziro(QStringLiteral("2410")), kRacun);
        // The same account written otherwise: rewritten without asking.
        f->poruke.clear();
        // The middle part filled with zeros to thirteen digits; 12345 and 0000000012345 are the
        // same account, so only the spelling in the chart changes.
        const QString dugi = QStringLiteral("520-0000000012345-56");
        QCOMPARE(kn->IzaberiKontoZiro(dugi), QStringLiteral("2410"));
        QCOMPARE(f->poruke.texts().size(), 1);
        QCOMPARE(ziro(QStringLiteral("2410")), dugi);
        // Another account: asked; No keeps the old link, Yes moves it.
        f->poruke.clear();
        // Two questions come one after the other, the first to choose a konto and the second to
        // move its link, so the answers are queued in that order.
        f->poruke.answer(MsgOk);
        f->poruke.answer(MsgNo);
        // The chosen konto comes back even though the link is kept: No refuses the change in the
        // chart, not the choice.
        QCOMPARE(kn->IzaberiKontoZiro(QStringLiteral("530-1-11")), QStringLiteral("2410"));
        QVERIFY(f->poruke.last().text.startsWith(QStringLiteral("Konto 2410 je vezan za račun ") + dugi + u'.'));
        QCOMPARE(ziro(QStringLiteral("2410")), dugi);
        f->poruke.answer(MsgOk);
        f->poruke.answer(MsgYes);
        QCOMPARE(kn->IzaberiKontoZiro(QStringLiteral("530-1-11")), QStringLiteral("2410"));
        QCOMPARE(ziro(QStringLiteral("2410")), QStringLiteral("530-1-11"));

        // Blanks around the account are ignored, a blank account does not exist, and an apostrophe
        // is simply part of a value that finds nothing.
        QVERIFY(PostojiKonto(f->con(), QStringLiteral(" 2410 ")));
        QVERIFY(!PostojiKonto(f->con(), QStringLiteral("  ")));
        QVERIFY(!PostojiKonto(f->con(), QStringLiteral("24'10")));
        QCOMPARE(NazivKonta(f->con(), QStringLiteral("2410")), QStringLiteral("Konto 2410"));
        QCOMPARE(ZiroRacunKonta(f->con(), QStringLiteral("2411")), QString());
        // The same missing account raises a warning only when the last argument asks for it; with
        // true, an unknown account and an empty one get different texts.
        QCOMPARE(PrikaziKontoIzvoda(f->con(), QStringLiteral("7777"), false).crveno, false);
        QCOMPARE(PrikaziKontoIzvoda(f->con(), QStringLiteral("7777"), true).natpis, QStringLiteral("ne postoji – F6"));
        QCOMPARE(PrikaziKontoIzvoda(f->con(), QString(), true).natpis, QStringLiteral("nije izabran – F6"));
    }

    // The journal-type button: proposes, asks, remembers; a giro account
    // the program does not recognise cannot be bound.
    void promjenaVrste()
    {
        // Nothing has been posted in this database, so the proposal can come only from the type's
        // name.
        izvod(19);
        QCOMPARE(kn->PrikaziVrstuNaDugmetu(), QStringLiteral("&Vrsta naloga\n(nije izabrana)"));
        odgovoriVrste = {QStringLiteral("19")};
        kn->PromijeniVrstuNaloga(QStringLiteral("2410"));
        QCOMPARE(porukeVrste.size(), 1);
        QCOMPARE(porukeVrste.at(0), QStringLiteral("Vrsta naloga za izvode računa 520-12345-56 (Hipotekarna banka)."
                                                   "\r\nVrsta još nije izabrana. Izbor važi od sljedećeg knjiženja; "
                                                   "proknjiženi izvodi ostaju u svojim nalozima."));
        // Named after the bank: proposed.
        QCOMPARE(prijedloziVrste, QList<int>{19});
        QCOMPARE(kn->PrikaziVrstuNaDugmetu(), QStringLiteral("&Vrsta naloga\n19  ·  HB"));
        // Cancelled: the type stays.
        kn->PromijeniVrstuNaloga(QStringLiteral("2410"));
        QVERIFY(porukeVrste.at(1).contains(QStringLiteral("Sada: vrsta 19 (HB). ")));
        QCOMPARE(kn->PrikaziVrstuNaDugmetu(), QStringLiteral("&Vrsta naloga\n19  ·  HB"));

        // The change has to be saved with update() before the next call, which is expected to read
        // the account from the statement's header.
        iz->rsIzvod0()->setValue(QStringLiteral("ZiroRacun"), QStringLiteral("nepoznat"));
        QVERIFY(iz->rsIzvod0()->update());
        f->poruke.clear();
        kn->PromijeniVrstuNaloga(QStringLiteral("2410"));
        QCOMPARE(f->poruke.last().text, QStringLiteral("Račun izvoda (nepoznat) nije prepoznat, pa se vrsta naloga ne "
                                                       "može vezati za njega."));
        // Still two: the refusal comes before the dialog is called, not after a choice.
        QCOMPARE(porukeVrste.size(), 2);
    }

    void raniji()
    {
        QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("HB0005"), 1, QStringLiteral("2410"), 19,
                                QStringLiteral("Izvod br.5")));
        // The table holds just the one line, so no condition is needed. The time is taken from the
        // database's clock, the one later comparisons use, and set back by a minute.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE Nalog SET Izvod = '5', DatumDnevnika = ?"),
                          {VrijemeBaze(f->con()).addSecs(-60)}));
        QString q;
        // Looks for the highest number strictly below the one given: for 7 it finds 5 with its
        // order, while for 5 itself it finds nothing and gives 0.
        QCOMPARE(ZadnjiProknjizeniIzvod(f->con(), QStringLiteral("2410"), 7, &q), 5);
        QCOMPARE(q, QStringLiteral("HB0005"));
        QCOMPARE(ZadnjiProknjizeniIzvod(f->con(), QStringLiteral("2410"), 5), 0);
        QCOMPARE(ZadnjiProknjizeniIzvod(f->con(), QString(), 7), 0);
        QCOMPARE(NadjiProknjizenNalog(f->con(), QStringLiteral(" 2410 "), 5), QStringLiteral("HB0005"));
        QCOMPARE(NadjiProknjizenNalog(f->con(), QStringLiteral("2410"), 6), QString());
        // The table name cannot be a bound value, so a text that is more than a name must find
        // nothing instead of reaching the database.
        QCOMPARE(NadjiNalogUTabeli(f->con(), QStringLiteral("Nalog; DROP TABLE Nalog"), QStringLiteral("2410"), 5),
                 QString());
        // A line written before the moment is not the new order.
        QCOMPARE(NadjiNalogIzvoda(f->con(), QStringLiteral("2410"), 5, VrijemeBaze(f->con()).addSecs(-2)), QString());
    }

    // A remembered type posts without the dialog, and the posting teaches.
    void knjizenje()
    {
        // The normalized form is stored because that is what the lookup by giro account compares;
        // see the empty porukeVrste after the posting.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET ZiroRacun = ? WHERE Promena = 19"),
                          {VrsteNalogaIzvoda::NormalizujRacun(kRacun)}));
        izvod(19);
        const QString fajl = xmlUFolderu();
        f->poruke.answer(MsgOk);
        // Has to be set going before KnjiziIzvod(), which does not return while the posting dialog
        // is open.
        pritisniUDijalogu(QStringLiteral("OKButton"));
        const KnjizenjeIzvoda::Rezultat r = kn->KnjiziIzvod(QStringLiteral("2410"), fajl);
        QVERIFY(porukeVrste.isEmpty());
        QVERIFY(r.proknjizen);
        QCOMPARE(r.status, QStringLiteral("Proknjižen u nalog HB0019. Fajl je premješten u folder Proknjizeni."));
        QVERIFY(QFile::exists(FolderIzvoda() + QStringLiteral("/Proknjizeni/izvod19.xml")));
        // Three lines of the statement and the other side on 2410: the credits 100 + 200 as one
        // line of 300, the debit of 5 as another, five in all.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = 'HB0019'")), QStringLiteral("5"));
        // The type is remembered in the system database, not in the firm's own, so it is read
        // through sis().
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Promena FROM EBankaRacuni")),
                 QStringList{QStringLiteral("19")});
        // The fee line has no partner, and its konto 5530 is kept as a rule for later statements.
        QVERIFY(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Konto FROM EBankaPravila"))
                    .contains(QStringLiteral("5530")));
        // The posting writes no payer's account into the partners.
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = '000012'")),
                 QStringLiteral("<null>"));
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = '000013'")),
                 QStringLiteral("530-7-77"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM ZiroR")), QStringLiteral("0"));
        // The chart is never changed by a posting.
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM KontniPlan WHERE Konto = '5530'")),
                 QStringLiteral("<null>"));
        // "Upiši žiro račune" writes the payer's account when asked.
        QVERIFY(kn->UpisiZiroRacune(false));
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = '000012'")),
                 QStringLiteral("510-1-11"));
    }

    // An account of the chart linked to another bank account than the
    // statement's: the question comes before the writes' transaction; "Da"
    // links the statement's account, "Ne" keeps the chart as it was.  The
    // payer's account is written either way.
    void vezaKontaPitaSePreUpisa_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("ziro");
        QTest::newRow("da") << int(MsgYes) << QStringLiteral("520-9-99");
        QTest::newRow("ne") << int(MsgNo) << QStringLiteral("520-1-00");
    }
    void vezaKontaPitaSePreUpisa()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, ziro);
        // Differs from the 520-9-99 of the fee line, and that difference is the only thing that
        // makes the program ask.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE KontniPlan SET ZiroRacun = '520-1-00' WHERE Konto = '5530'")));
        izvod(19);
        f->poruke.answer(odgovor);
        QVERIFY(kn->UpisiZiroRacune(false));
        // Exactly one question: the partner who had no account is filled in without asking,
        // whatever is answered for the konto.
        QCOMPARE(f->poruke.texts().size(), 1);
        QVERIFY2(f->poruke.texts().first().startsWith(
                     QStringLiteral("Promijenjena je veza između konta 5530 i žiro računa 520-9-99")),
                 qPrintable(f->poruke.texts().first()));
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM KontniPlan WHERE Konto = '5530'")), ziro);
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = '000012'")),
                 QStringLiteral("510-1-11"));
    }

    void odustao()
    {
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET ZiroRacun = ? WHERE Promena = 19"),
                          {VrsteNalogaIzvoda::NormalizujRacun(kRacun)}));
        // An older order of this account and number does not count.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Konto, Promena, Opis, Izvod, "
                                                   "DatumDnevnika) VALUES ('HB0019', 1, '2410', 19, 'Izvod br.19', "
                                                   "'19', ?)"),
                          {VrijemeBaze(f->con()).addSecs(-3600)}));
        izvod(19);
        const QString fajl = xmlUFolderu();
        pritisniUDijalogu(QStringLiteral("CancelButton"));
        const KnjizenjeIzvoda::Rezultat r = kn->KnjiziIzvod(QStringLiteral("2410"), fajl);
        QVERIFY(!r.proknjizen);
        // Cancelling is not an error, so there is no status to show, and the file stays where the
        // user can open it again.
        QVERIFY(r.status.isEmpty());
        QVERIFY(QFile::exists(fajl));
        // One is the old line put in above. No rule is learned either, so a cancelled posting
        // leaves no trace in either database.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("1"));
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT COUNT(*) FROM EBankaPravila")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = '000012'")),
                 QStringLiteral("<null>"));
    }

    // A hand-entered line in the order: the dialog asks, No posts nothing.
    void tudjiNalog()
    {
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET ZiroRacun = ? WHERE Promena = 19"),
                          {VrsteNalogaIzvoda::NormalizujRacun(kRacun)}));
        // The same order number but no statement in it, so this is an order someone keyed in,
        // unlike the older statement in odustao().
        QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("HB0019"), 1, QStringLiteral("5530"), 19,
                                QStringLiteral("Rucno")));
        izvod(19);
        const QString fajl = xmlUFolderu();
        f->poruke.answer(MsgNo);
        // After No the posting dialog stays open, so a second button is needed to close it and let
        // KnjiziIzvod() return.
        pritisniUDijalogu({QStringLiteral("OKButton"), QStringLiteral("CancelButton")});
        const KnjizenjeIzvoda::Rezultat r = kn->KnjiziIzvod(QStringLiteral("2410"), fajl);
        QVERIFY(!r.proknjizen);
        QVERIFY(QFile::exists(fajl));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("1"));
    }

    void kvarUpisaRacuna()
    {
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET ZiroRacun = ? WHERE Promena = 19"),
                          {VrsteNalogaIzvoda::NormalizujRacun(kRacun)}));
        izvod(19);
        f->poruke.answer(MsgOk);
        pritisniUDijalogu(QStringLiteral("OKButton"));
        // Without a file name there is nothing to move, and the status below ends after the order
        // number.
        const KnjizenjeIzvoda::Rezultat r = kn->KnjiziIzvod(QStringLiteral("2410"), QString());
        QVERIFY(r.proknjizen);
        QCOMPARE(r.status, QStringLiteral("Proknjižen u nalog HB0019."));
        // "Upiši žiro račune" whose write fails leaves the partner as it was,
        // in the database and in the run's partner object.
        master::Partner* p = master::napraviCPartner();
        // The partner is loaded before the failing write. An object changed too early would then
        // show the new account although the database refused it.
        QVERIFY(p);
        p->setPartner(QStringLiteral("000012"));
        QCOMPARE(p->ZiroRacun(), QString());
        // The write is made to report failure at a point of the program's own choosing; cleanup()
        // takes the hook away again.
        KnjizenjeIzvoda::kvarUpisaZaTest() = [] { return false; };
        QVERIFY(!kn->UpisiZiroRacune(false));
        QCOMPARE(jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = '000012'")),
                 QStringLiteral("<null>"));
        QCOMPARE(p->ZiroRacun(), QString());
    }

    void bezKontaIPraznina()
    {
        izvod(9);
        // No own account: refused before anything else.
        const KnjizenjeIzvoda::Rezultat r = kn->KnjiziIzvod(QStringLiteral("9999"), QString());
        QVERIFY(r.fokusNaKonto);
        QVERIFY(f->poruke.last().text.startsWith(
            QStringLiteral("Konto žiro računa 9999 ne postoji u kontnom planu ove firme, pa izvod nije proknjižen.")));
        // The refused account is still written into the statement's header, so the user's entry is
        // not lost while it is being corrected.
        QCOMPARE(iz->rsIzvod0()->value(QStringLiteral("Konto")).toString().trimmed(), QStringLiteral("9999"));
        // An empty account is refused as well and also sends the focus back to the field, but with
        // its own text.
        QVERIFY(kn->KnjiziIzvod(QString(), QString()).fokusNaKonto);
        QVERIFY(f->poruke.last().text.startsWith(QStringLiteral("Konto žiro računa nije izabran, pa")));

        // Statement 9 after 5: the gap question; No stops.
        QVERIFY(f->stavkaNaloga(QStringLiteral("Promet"), QStringLiteral("HB0005"), 1, QStringLiteral("2410"), 19,
                                QStringLiteral("Izvod br.5")));
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE Promet SET Izvod = '5'")));
        f->poruke.clear();
        f->poruke.answer(MsgNo);
        QVERIFY(!kn->KnjiziIzvod(QStringLiteral("2410"), QString()).proknjizen);
        // One message only: after No nothing further is asked.
        QCOMPARE(f->poruke.texts().size(), 1);
        QVERIFY(f->poruke.last().text.contains(QStringLiteral("Izvodi br. 6 do 8 nisu proknjiženi.")));
        // Yes, then two lines without account: No stops.
        iz->postavi(0, K::kKonto, QString());
        iz->postavi(1, K::kKonto, QStringLiteral("0000"));
        f->poruke.clear();
        // The gap question comes first and the missing accounts second, so Yes and No must be
        // queued in this order.
        f->poruke.answer(MsgYes);
        f->poruke.answer(MsgNo);
        QVERIFY(!kn->KnjiziIzvod(QStringLiteral("2410"), QString()).proknjizen);
        QCOMPARE(f->poruke.last().text, QStringLiteral("2 stavke nemaju konto i biće proknjižene na 0000.\r\n\r\n"
                                                       "Da li ipak želite da knjižite?"));
        // Both stops come before the journal type is asked for.
        QVERIFY(porukeVrste.isEmpty());
    }

    // The journal type: proposed from the lines, refused for an order that
    // holds another account's statement, three refusals post nothing.
    void vrstaNaloga()
    {
        // Three statements of 2410 already stand under type 12. That outweighs the bank's name,
        // which in promjenaVrste() led to 19.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(f->stavkaNaloga(QStringLiteral("Promet"), QStringLiteral("NL000%1").arg(i), 1,
                                    QStringLiteral("2410"), 12, QStringLiteral("Izvod br.%1").arg(i)));
        // Takes the number HB0019 for a statement of konto 2411, so type 19 cannot be used for
        // statement 19 of 2410.
        QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("HB0019"), 1, QStringLiteral("2411"), 19,
                                QStringLiteral("Izvod br.19")));
        izvod(19);
        // Cancelled: nothing.
        QCOMPARE(kn->IzaberiVrstuZaIzvod(QStringLiteral("2410"), 19, 0, QString()), 0);
        QCOMPARE(prijedloziVrste, QList<int>{12});
        QVERIFY(porukeVrste.value(0).startsWith(QStringLiteral("Izvodi računa 520-12345-56 (Hipotekarna banka) još "
                                                               "nisu knjiženi kroz E-banku.")));
        // Emptied so that the counts and positions below belong to the next call only.
        prijedloziVrste.clear();
        porukeVrste.clear();
        f->poruke.clear();
        // 19 thrice: HB0019 holds 2411's statement; the type 12 is not
        // changed away from without the question, answered Yes each time.
        odgovoriVrste = {QStringLiteral("19"), QStringLiteral("19"), QStringLiteral("19")};
        // More answers than are needed, so the result cannot depend on how many questions each
        // round asks; it is the occupied order that refuses, not a No.
        for (int i = 0; i < 6; ++i)
            f->poruke.answer(MsgYes);
        // 3 and NL0003 are the last statement posted and its order. After the third refusal the
        // method gives up with 0, the same value as for a cancel.
        QCOMPARE(kn->IzaberiVrstuZaIzvod(QStringLiteral("2410"), 19, 3, QStringLiteral("NL0003")), 0);
        QCOMPARE(porukeVrste.size(), 3);
        // The second time the dialog opens, it begins with the reason the first choice was turned
        // down.
        QVERIFY(porukeVrste.at(1).startsWith(QStringLiteral("Nalog HB0019 je zauzet izvodom sa konta 2411.")));
        // Searched for among all the messages, because other questions are asked around it.
        bool vidjena = false;
        for (const QString& t : f->poruke.texts())
            vidjena = vidjena || t.startsWith(QStringLiteral("Nalog HB0019 već sadrži izvod sa konta 2411."));
        QVERIFY(vidjena);
        // 12 is free for statement 19.
        odgovoriVrste = {QStringLiteral("12")};
        // Type 12 leads to NL0019, which nobody holds, so it is accepted at the first attempt.
        QCOMPARE(kn->IzaberiVrstuZaIzvod(QStringLiteral("2410"), 19, 3, QStringLiteral("NL0003")), 12);
    }
};

VRK_TEST_MAIN(TstKnjizenjeIzvoda)
#include "tst_knjizenjeizvoda.moc"
