// The item master copied into another firm's database, headless on both
// databases: on the server the missing items inserted (asked, undone by
// No) or the eight sales columns brought up to date where they differ,
// also by a Null; on the file databases through the transfer file with the
// receive's questions; an unknown firm told.
#include "testsupport/TestMain.h"
#include "../../core/tests/SystemFixture.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "db/Ddl.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerNadogradnje.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using master::frmArtikli;

namespace {
// Keeps just the last text written to it, so a test can clear it, run a command and read what that
// command reported. The global status panel points at this member object, which outlives each form
// a test opens; cleanup() takes the pointer away again.
class Panel : public app::StatusPanel
{
public:
    void setText(const QString& t) override { tekst = t; }
    QString text() const override { return tekst; }
    QString tekst;
};
} // namespace

// Each test runs once per database row, on tables and rows that init() sets up again. The two
// working databases of the fixture play fixed parts here: work01 is the firm the form works in,
// work02 the firm that receives the copy.
class TstFrmArtikliKopija : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    std::unique_ptr<test::ScriptedMessageService> poruke;
    Panel panel;

    // These references hold only until cleanup() resets the two databases, so a test must not keep
    // one beyond its own run.
    ado::Connection& izvor() { return m_f.work01->connection(); }
    ado::Connection& cilj() { return m_f.work02->connection(); }
    // Walks the whole template and creates the tables whose names are in the list, so the order is
    // the template's and not the caller's. A name the template does not have is passed over and
    // the result is still true; a table already there is left as it is.
    static bool napravi(ado::Connection& con, const QStringList& imena)
    {
        for (const db::TableDef& t : db::workingTemplateTables())
            if (imena.contains(t.name()) && !db::createTableIfMissing(con, t))
                return false;
        return true;
    }
    // The code is the id padded with zeros to six digits, so 7 becomes '000007'. An omitted
    // barcode is an invalid QVariant and goes in as Null, which sve() later shows as "-".
    static bool artikal(ado::Connection& con, int sifra, const QString& naziv, const QVariant& barkod = QVariant())
    {
        return con.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Barkod, "
                                          "Grupa, Kategorija, Status) VALUES (?, ?, ?, 'kg', 'P1', 0, ?, 1, 2, 1)"),
                           {sifra, QStringLiteral("%1").arg(sifra, 6, 10, QChar(u'0')), naziv, barkod});
    }
    // One line of text for the whole table, in id order, so a single comparison catches added,
    // lost and changed items at once. Null is written as "-" to stay apart from an empty barcode.
    // Only the id, the name and the barcode are seen; a difference in another column does not show
    // here.
    static QString sve(ado::Connection& con)
    {
        QStringList r;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Sifra, NazivArtikla, Barkod FROM Artikli ORDER BY Sifra"), con))
            return QStringLiteral("<error>");
        for (; !rs.eof(); rs.moveNext())
            r << rs.value(0).toString() + u' ' + rs.value(1).toString() + u' '
                     + (rs.value(2).isNull() ? QStringLiteral("-") : rs.value(2).toString());
        return r.join(u'|');
    }

private slots:
    // The rows are global data: Qt Test repeats every test function for each of them, and
    // QFETCH_GLOBAL reads the current one in init() and in the tests.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = m_f.setUp(dialect);
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        app::sistemskaKonekcija();
        poruke = std::make_unique<test::ScriptedMessageService>();
        // The run state is global and holds a bare pointer to a connection owned by the fixture,
        // so it has to be set before a form is loaded and cleared before the fixture's databases
        // go.
        auto& run = db::runState();
        run.conBaza = &izvor();
        run.TipBaze = dialect;
        app::appState().Godina = QStringLiteral("2025");
        // The settings are process-wide. Each is replaced by a default-constructed one, so that a
        // value set by one test cannot reach the next; then only what these tests need is filled
        // in.
        app::konfiguracija() = app::Konfiguracija{};
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        // Six is also the width to which artikal() pads the codes.
        app::konfiguracija().DuzinaSifre = 6;
        app::opcije() = app::Opcije{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        // Grants every right, so a refusal cannot disturb the copy tests; withoutTheRight() puts a
        // narrower check in its place.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::statusPanel() = &panel;
        QVERIFY(napravi(izvor(), {QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                                  QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
        // The upgrade runs on the source alone and after its tables are created, since the steps
        // are for partner tables that must exist by then.
        db::SchemaUpgrade up(izvor());
        for (const db::UpgradeStep& s : master::partnerUpgradeSteps())
            up.add(s);
        QVERIFY(up.run());
        // The target starts with the item table only; auxiliaryBookkeeping() adds the others it
        // needs.
        QVERIFY(napravi(cilj(), {QStringLiteral("Artikli")}));
        // The counts in the tests come from these rows. The source has 1, 2 and 3, the target 1
        // and 7: so 2 and 3 are missing in the target, 1 is equal in both, and 7 exists only in
        // the target. A full replacement therefore deletes 2 items, and an insert of the missing
        // ones also adds 2.
        QVERIFY(artikal(izvor(), 1, QStringLiteral("Jabuka"), QStringLiteral("4006381333931")));
        QVERIFY(artikal(izvor(), 2, QStringLiteral("Kruska")));
        QVERIFY(artikal(izvor(), 3, QStringLiteral("Sljiva")));
        QVERIFY(artikal(cilj(), 1, QStringLiteral("Jabuka"), QStringLiteral("4006381333931")));
        QVERIFY(artikal(cilj(), 7, QStringLiteral("Samo tamo")));
    }
    // The order matters: the global hooks go first, the shared item and partner objects are
    // released while conBaza still points to an open connection, then that pointer is cleared, and
    // only after that are the databases destroyed.
    void cleanup()
    {
        app::statusPanel() = nullptr;
        app::postaviProveruPrava({});
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        db::runState().conBaza = nullptr;
        poruke.reset();
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    void copy()
    {
        QFETCH_GLOBAL(int, dialect);
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // A firm the system database does not know.
        poruke->clear();
        // The whole list of texts is compared, so the form must give this one message and ask
        // nothing before it.
        frm.prenesiSifarnik(QStringLiteral("99"), QStringLiteral("2025"));
        QCOMPARE(poruke->texts(),
                 QStringList{QStringLiteral("Nijesam u mogućnosti da se povežem sa knjigovodstvom 99 godina 2025")});
        // Dialect 3 is the server; every other value takes the path through the transfer file and
        // returns early, because there the target ends up different from what the server steps
        // below expect.
        if (dialect != 3) {
            // The transfer file: Yes to the whole master and to the
            // deletion replaces the target's items with the shown ones.
            poruke->answer(MsgYes);
            poruke->answer(MsgYes);
            poruke->clear();
            // The year is left empty here and given as 2025 in a later call; both reach the same
            // target database.
            frm.prenesiSifarnik(QStringLiteral("02"), QString());
            // The second text is the deletion question, and its 2 are the target's items 1 and 7.
            // value(1) gives an empty string if fewer texts came, so the comparison fails instead
            // of reading past the end.
            QCOMPARE(poruke->texts().value(1), QStringLiteral("Brisanje 2 artikala iz postojećeg šifarnika"));
            QCOMPARE(poruke->texts().last(), QStringLiteral("Šifarnik artikala PRENET u bazu podataka. Molim Vas da "
                                                            "izađete iz programa i ponovo uđete da bi sve bilo ok."));
            QCOMPARE(frm.result(), int(QDialog::Accepted));
            // Equal dumps mean that 2 and 3 have arrived and that 7, which only the target had, is
            // gone. On the server the same item 7 survives.
            QCOMPARE(sve(cilj()), sve(izvor()));
            return;
        }
        // The server: No to the new items leaves the target.
        const QString pre = sve(cilj());
        poruke->answer(MsgNo);
        poruke->clear();
        frm.prenesiSifarnik(QStringLiteral("02"), QString());
        // The 2 are the items 2 and 3; item 1 is already there and is not counted. The database
        // name in the question comes from the fixture, so the test also shows that the right
        // target was opened.
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Upis 2 artikala u bazu podataka ")
                                              + test::SystemFixture::baza(*m_f.work02)});
        QCOMPARE(poruke->titles(), QStringList{QStringLiteral("Prepis artikala")});
        QCOMPARE(sve(cilj()), pre);
        poruke->answer(MsgYes);
        frm.prenesiSifarnik(QStringLiteral("02"), QString());
        // The missing items are added beside the old ones: 7 stays, and Kruska and Sljiva keep
        // their Null barcodes.
        QCOMPARE(sve(cilj()), QStringLiteral("1 Jabuka 4006381333931|2 Kruska -|3 Sljiva -|7 Samo tamo -"));

        // Nothing new: the update is asked; only differing items change,
        // a Null against a value too; items only in the target stay.
        QVERIFY(izvor().execute(QStringLiteral("UPDATE Artikli SET NazivArtikla = 'Kruska viljamovka' WHERE Sifra = 2")));
        QVERIFY(cilj().execute(QStringLiteral("UPDATE Artikli SET Barkod = '96385074' WHERE Sifra = 3")));
        poruke->answer(MsgYes);
        poruke->clear();
        // Emptied first, so that a text left by the insert above cannot satisfy the check on the
        // panel.
        panel.tekst.clear();
        frm.prenesiSifarnik(QStringLiteral("02"), QStringLiteral("2025"));
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Nemate novih artikala, da li želite ažuriranje artikala "
                                                             "tj. prepis naziva i barkodova")});
        QCOMPARE(panel.tekst, QStringLiteral("Ažurirano 2 artikala."));
        // Item 3 has lost '96385074': the source's Null overwrites the value in the target. A
        // plain SQL inequality would miss this row, since comparing with Null yields neither true
        // nor false.
        QCOMPARE(sve(cilj()), QStringLiteral("1 Jabuka 4006381333931|2 Kruska viljamovka -|3 Sljiva -|7 Samo tamo -"));
        // No to the update changes nothing.
        QVERIFY(izvor().execute(QStringLiteral("UPDATE Artikli SET NazivArtikla = 'Dunja' WHERE Sifra = 3")));
        poruke->answer(MsgNo);
        frm.prenesiSifarnik(QStringLiteral("02"), QString());
        QVERIFY(sve(cilj()).contains(QStringLiteral("3 Sljiva -")));
    }

    // The auxiliary bookkeeping "5": its missing items under their own and
    // the derived ids, the shops' stock and prices, the partners it lacks;
    // another code only opens its database.
    void auxiliaryBookkeeping()
    {
        QFETCH_GLOBAL(int, dialect);
        // Two firms are registered so that the same command can be run for the code "5" and for
        // another known code, with only the first expected to copy.
        for (const char* sql : {"INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (5, '5', 'Pomocno', 1)",
                                "INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (7, '7', 'Druga', 1)"})
            m_f.exec(sql);
        // Both firms point to work02, so anything copied by mistake for "7" would turn up in the
        // very table the test counts. On the server the row carries a connection string with
        // {imebaze} left in it literally; on the file databases the column is Null.
        for (const char* sifra : {"5", "7"})
            QVERIFY(m_f.sys->connection().execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, "
                                                                 "Konekcija, Aktivno) VALUES (?, ?, '2025', ?, ?, 1)"),
                                                  {QString::fromLatin1(sifra).toInt(), QString::fromLatin1(sifra),
                                                   test::SystemFixture::baza(*m_f.work02),
                                                   dialect == 3 ? QVariant(m_f.serverProvider()
                                                                           + QStringLiteral("Database={imebaze};"))
                                                                : QVariant()}));
        QVERIFY(napravi(izvor(), {QStringLiteral("Objekat"), QStringLiteral("Stanje")}));
        QVERIFY(napravi(cilj(), {QStringLiteral("Stanje"), QStringLiteral("Tarife"), QStringLiteral("Partneri")}));
        // Items 123 and 124 differ in Status, 1 against 0, and their codes have five digits,
        // unlike those from init(). The pair shows later which items each database copies and how
        // the derived code is formed.
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Status) "
                                               "VALUES (123, '00123', 'Sok', 'P1', 1)")));
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Status) "
                                               "VALUES (124, '00124', 'Stari', 'P1', 0)")));
        // Shop 10 has Tip 2 and object 20 has Tip 1. Both hold stock of item 123, so the check for
        // object 20 proves that its stock is left out and not merely absent.
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('10', 'Radnja', 2)")));
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('20', 'Magacin', 1)")));
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) "
                                               "VALUES ('10', 123, 5, 100, 80)")));
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) "
                                               "VALUES ('20', 123, 9, 50, 40)")));
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Kupac')")));
        // The rate of 21 in the target's tariff explains the prices checked below for the file
        // databases. Fazni is bound as a parameter, which leaves the spelling of a boolean to the
        // driver.
        QVERIFY(cilj().execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Fazni) "
                                              "VALUES ('P1', 'Opsta', 21, ?)"),
                               {false}));
        // Turns a Null into a visible "<null>", so a missing value cannot pass for an empty text.
        const auto jedan = [this](const QString& sql) {
            const QVariant v = cilj().scalar(sql);
            return v.isNull() ? QStringLiteral("<null>") : v.toString();
        };
        // Prices are compared as whole hundredths, because the databases may print the same
        // decimal differently: 121 and 121.00 both become 12100. The names are put straight into
        // the SQL, so pass only fixed ones.
        const auto cent = [&](const char* kolona, const char* tabela, const char* uslov) {
            return jedan(QStringLiteral("SELECT CAST(%1 * 100 AS INTEGER) FROM %2 WHERE %3")
                             .arg(QLatin1String(kolona), QLatin1String(tabela), QLatin1String(uslov)));
        };
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // Another registered code: nothing is copied.
        poruke->answer(MsgYes);
        poruke->answerText(QStringLiteral("7"));
        poruke->clear();
        frm.ExportArtU5();
        QCOMPARE(poruke->texts().last(), QStringLiteral("Prenos podataka uspešno završen"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli")), QStringLiteral("2"));
        // No firm 9 is registered, so the command stops with the message about the database that
        // cannot be opened.
        poruke->answer(MsgYes);
        poruke->answerText(QStringLiteral("9"));
        poruke->clear();
        frm.ExportArtU5();
        QCOMPARE(poruke->texts().last(), QStringLiteral("Baza podataka za knjigovodstvo 9 nemoza da se otvori"));

        poruke->answer(MsgYes);
        poruke->answerText(QStringLiteral("5"));
        poruke->clear();
        frm.ExportArtU5();
        QCOMPARE(poruke->texts().last(), QStringLiteral("Prenos podataka uspešno završen"));
        QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 123")), QStringLiteral("00123"));
        // Each copied item exists twice. The second id is 5000000 plus the first, 123 giving
        // 5000123, and its code is the old one with a 5 in front, '00123' giving '500123'.
        QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 5000123")), QStringLiteral("500123"));
        QCOMPARE(jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 5000002")), QStringLiteral("Kruska"));
        // Here the two paths differ: the server leaves out the item with Status 0, the file
        // databases copy it too.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = 124")),
                 dialect == 3 ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE Objekat = '20'")), QStringLiteral("0"));
        QCOMPARE(jedan(QStringLiteral("SELECT CAST(Zalihe AS INTEGER) FROM Stanje WHERE Objekat = '10' AND Sifra = 123")),
                 QStringLiteral("5"));
        if (dialect == 3) {
            // The server copies the prices as they are.
            QCOMPARE(cent("Cena", "Stanje", "Sifra = 123"), QStringLiteral("10000"));
            QCOMPARE(cent("NabCena", "Stanje", "Sifra = 123"), QStringLiteral("8000"));
        } else {
            // The file databases work the prices out anew. The source's selling price of 100
            // becomes the purchase price, 10000 hundredths, and with the 21 percent added gives
            // 121, or 12100, as the retail price. The source's own purchase price of 80 is not
            // carried over. The item row gets the same two figures as the stock row.
            QCOMPARE(cent("MPCena", "Stanje", "Sifra = 123"), QStringLiteral("12100"));
            QCOMPARE(cent("NabCena", "Stanje", "Sifra = 123"), QStringLiteral("10000"));
            QCOMPARE(cent("Cena", "Stanje", "Sifra = 123"), QStringLiteral("12100"));
            QCOMPARE(cent("Cena", "Artikli", "Sifra = 123"), QStringLiteral("12100"));
            QCOMPARE(cent("NabCena", "Artikli", "Sifra = 123"), QStringLiteral("10000"));
        }
        QCOMPARE(jedan(QStringLiteral("SELECT NazivFirme FROM Partneri WHERE Partner = '0001'")), QStringLiteral("Kupac"));

        // Everything there: the prices are offered (No by default); No ends quietly.
        poruke->answer(MsgYes);
        poruke->answerText(QStringLiteral("5"));
        poruke->answer(MsgNo);
        poruke->clear();
        frm.ExportArtU5();
        QCOMPARE(poruke->texts().last(), QStringLiteral("Nema potrebe za prenosom šifara jer su već sve šifre prenete. "
                                                        "Da ažuriram cene?"));
        // The style holds several flags at once, so only the bit that makes the second button, No,
        // the default is tested.
        QCOMPARE(poruke->last().style & MsgDefaultButton2, int(MsgDefaultButton2));
    }

    // The menu command asks the firm and the year in its dialog.
    void dialogOfTheCommand()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        QString naslov;
        QTimer popuni;
        connect(&popuni, &QTimer::timeout, [&] {
            // The timer may fire before the dialog is up or while another window is modal; such
            // ticks do nothing and the next one tries again.
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m->objectName() != QLatin1String("frmDialog"))
                return;
            // Taken before the click, since the dialog is closed once the command returns.
            naslov = m->windowTitle();
            m->findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(QStringLiteral("99"));
            m->findChild<QLineEdit*>(QStringLiteral("Text1_1"))->setText(QStringLiteral("2025"));
            m->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        popuni.start(20);
        poruke->clear();
        frm.findChild<QAction*>(QStringLiteral("mnuEx_0"))->trigger();
        popuni.stop();
        QCOMPARE(naslov, QStringLiteral("Prenos šifarnika artikal"));
        // The same message as for the direct call in copy(), which shows that the first box
        // arrives as the firm and the second as the year.
        QCOMPARE(poruke->texts(),
                 QStringList{QStringLiteral("Nijesam u mogućnosti da se povežem sa knjigovodstvom 99 godina 2025")});
    }

    void withoutTheRight()
    {
        // init() makes the user a superuser; that is withdrawn here so that the rights check below
        // decides.
        app::prava().PravoSuperuser = false;
        // Refuses the single pair Artikli and 4 and grants all else, so the refusal can only stem
        // from this right.
        app::postaviProveruPrava([](const QString& k, int n) { return !(k == u"Artikli" && n == 4); });
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        const QString pre = sve(cilj());
        poruke->clear();
        // Firm 02 is a target that copy() reaches, so the message cannot be due to a missing
        // database. One text only means that the right is checked before any question is asked.
        frm.prenesiSifarnik(QStringLiteral("02"), QString());
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Nemate pravo izmene šifarnika artikala.")});
        QCOMPARE(sve(cilj()), pre);
    }
};

// The class carries Q_OBJECT inside a .cpp, so the moc output must be included in this same file,
// after the class.
VRK_TEST_MAIN(TstFrmArtikliKopija)
#include "tst_frmartiklikopija.moc"
