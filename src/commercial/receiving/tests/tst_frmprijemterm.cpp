// The terminal-document window headless on both databases: which headers
// its list shows by kind, status and location, the centre setting, the
// refusal of a book without its tables, the status display, the value of
// a document, the numbering of typed headers (also from two workstations
// at once), the status reset, the keys of the window and its lines.
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"

#include "commercial/receiving/PrijemBrojevi.h"
#include "commercial/receiving/RegistarPrijema.h"
#include "core/registry/Forme.h"
#include "core/schema/RadnaBaza.h"
#include "core/session/StartDialogs.h"
#include "core/session/modPrs.h"
#include "core/settings/Konfiguracija.h"
#include "db/SchemaUpgrade.h"
#include "db/TemplateUpgrade.h"
#include "db/template/ReceivingTables.h"
#include "db/Ddl.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using commercial::frmPrijemTerm;
using test::PrijemFixture;

namespace tst_frmprijemterm_detail {

// The window with its costing button counted.
class TermSaBrojacem : public frmPrijemTerm
{
public:
    int kalkulacija = 0;

protected:
    void comOvera_Click(int index) override
    {
        if (index == 3)
            ++kalkulacija;
    }
};

} // namespace tst_frmprijemterm_detail

using namespace tst_frmprijemterm_detail;

class TstFrmPrijemTerm : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;
    QList<QPointer<QWidget>> forme;
    int pretraga = 0;

    frmPrijemTerm* otvori(bool prijem = true)
    {
        frmPrijemTerm* forma = frmPrijemTerm::Prikaz(prijem);
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
        }
        return forma;
    }
    bool zaglavlja()
    {
        return f->prijem(1, QStringLiteral("P"), 1) && f->prijem(2, QStringLiteral("P"), 9)
               && f->prijem(3, QStringLiteral("P"), 11) && f->prijem(4, QStringLiteral("P"), 99)
               && f->prijem(5, QStringLiteral("P"), QVariant()) && f->prijem(6, QStringLiteral("T"), 1)
               && f->prijem(7, QStringLiteral("P"), 2, QStringLiteral("O'Brien"))
               && f->prijem(8, QStringLiteral("T"), 99) && f->prijem(9, QStringLiteral("P"), 3, QStringLiteral("O'Brie"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        app::registrujFormu(QStringLiteral("frmStanje"), [this](const QVariantList&, bool) {
            ++pretraga;
            return app::Ishod::ok();
        });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!PrijemFixture::zaKlasu(f, dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->isprazni());
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Centar"),
                              QStringLiteral("1"));
        app::konfiguracija().Barkod = false;
        pretraga = 0;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    }
    void cleanup()
    {
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        app::konfiguracija().ArtikalBarkodSifra = 0;
    }
    void cleanupTestCase()
    {
        app::odjaviFormu(QStringLiteral("frmStanje"));
        f.reset();
    }

    // The kind always filters; the status and location filters as set.
    void listFilters_data()
    {
        QTest::addColumn<bool>("prijem");
        QTest::addColumn<bool>("sve");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QList<int>>("lista");
        QTest::newRow("receipts open") << true << false << QString() << QList<int>{1, 7, 9};
        QTest::newRow("receipts all") << true << true << QString() << QList<int>{1, 2, 3, 4, 5, 7, 9};
        QTest::newRow("requisitions open") << false << false << QString() << QList<int>{6};
        QTest::newRow("requisitions all") << false << true << QString() << QList<int>{6, 8};
        QTest::newRow("apostrophe exactly") << true << false << QStringLiteral("O'Brien") << QList<int>{7};
        QTest::newRow("apostrophe, all") << true << true << QStringLiteral("O'Brien") << QList<int>{7};
        QTest::newRow("no such location") << true << true << QStringLiteral("x' OR '1'='1") << QList<int>{};
    }
    void listFilters()
    {
        QFETCH(bool, prijem);
        QFETCH(bool, sve);
        QFETCH(QString, objekat);
        QFETCH(QList<int>, lista);
        QVERIFY(zaglavlja());
        frmPrijemTerm* forma = otvori(prijem);
        QVERIFY(forma);
        QCOMPARE(forma->windowTitle(), QStringLiteral("Prijemnice robe od daobavljača"));
        if (sve)
            QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, QPoint(5, forma->chkSve->height() / 2));
        if (!objekat.isEmpty())
            PrijemFixture::upisiIIzadji(forma->txtPrs, objekat);
        QCOMPARE(forma->chkSve->isChecked(), sve);
        QCOMPARE(PrijemFixture::kljucevi(forma->rs0.get(), QStringLiteral("PrijemID")), lista);
        // Never offered: sending has no switch that shows it.
        QVERIFY(!forma->cmdPosalji->isVisible());
        QVERIFY(!forma->cmdPosalji->isEnabled());
    }

    // The menus' names open a new window each time, of the kind asked.
    void openedByName_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantList>("argumenti");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("receipts") << QStringLiteral("frmPrijemTerm") << QVariantList{true}
                                  << QStringLiteral("Prijemnice robe od daobavljača");
        QTest::newRow("requisitions") << QStringLiteral("frmPrijemTerm") << QVariantList{false}
                                      << QStringLiteral("Prijemnice robe od daobavljača");
        QTest::newRow("announcements") << QStringLiteral("frmPrijemNajava") << QVariantList{}
                                       << QStringLiteral("Najava robe od daobavljača");
    }
    void openedByName()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantList, argumenti);
        QFETCH(QString, naslov);
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), QStringLiteral("1"));
        commercial::registrujPrijem();
        const app::Ishod prvi = app::otvoriFormu(ime, argumenti);
        const app::Ishod drugi = app::otvoriFormu(ime, argumenti);
        auto* a = qobject_cast<QWidget*>(prvi.forma);
        auto* b = qobject_cast<QWidget*>(drugi.forma);
        forme << a << b;
        QVERIFY(a && b && a != b);
        QCOMPARE(a->windowTitle(), naslov);
        if (auto* t = qobject_cast<frmPrijemTerm*>(a))
            QCOMPARE(t->mPrijem, argumenti.value(0).toBool());
        QVERIFY(f->messages.shown().isEmpty());
        app::odjaviFormu(QStringLiteral("frmPrijemTerm"));
        app::odjaviFormu(QStringLiteral("frmPrijemNajava"));
        db::unregisterWorkingUpgrade(QStringLiteral("TabelePrijema"));
    }

    // Opened from the menu after the server login, a real dialog the user
    // closed, the window is the active one, not the window the login came
    // back to.
    void opensInFrontAfterTheServerLogin()
    {
        commercial::registrujPrijem();
        QWidget glavni;
        glavni.show();
        QVERIFY(QTest::qWaitForWindowActive(&glavni));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Serveri WHERE ServerID = 'SQL'")));
        int prijava = 0;
        app::setServerLoginDialog([&prijava](app::ServerLoginValues& v) {
            ++prijava;
            QDialog d(QApplication::activeWindow());
            QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
            d.exec();
            v.pass = QStringLiteral("lozinka");
            return true;
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPrijemTerm"), {true});
        app::setServerLoginDialog({});
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Serveri WHERE ServerID = 'SQL'")));
        app::WebKonekcija().clear();
        auto* forma = qobject_cast<QWidget*>(i.forma);
        forme << forma;
        app::odjaviFormu(QStringLiteral("frmPrijemTerm"));
        app::odjaviFormu(QStringLiteral("frmPrijemNajava"));
        db::unregisterWorkingUpgrade(QStringLiteral("TabelePrijema"));
        QCOMPARE(prijava, 1);
        QVERIFY(forma);
        QTest::qWait(400);
        QCOMPARE(QApplication::activeWindow(), forma);
    }

    // An empty centre becomes "2" and is stored; any other value stays.
    void centreSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QStringLiteral("2");
        QTest::newRow("kept") << QStringLiteral("7") << QStringLiteral("7");
    }
    void centreSetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        f->zaboraviPodesavanja();
        if (!stored.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Centar"), stored);
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->Centar, expected);
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QStringLiteral("Centar")),
                 expected);
        QVERIFY(f->messages.shown().isEmpty());
    }

    // A book without the tables: the message and no window; the upgrade
    // gives them back once, and running it again changes nothing.
    void missingTablesAndUpgrade()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE PrijemSt"), QStringLiteral("DROP TABLE Prijem")}));
        QVERIFY(!otvori());
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, molimo vas izadjite iz "
                                            "maske za unos i ponovo udjite.")});
        // The opening's upgrade gives an older book the tables, once: a row
        // written between two openings stays.
        commercial::registrujPrijem();
        QVERIFY(app::nadogradiRadnuBazu(f->con(), QStringLiteral("2025"), 1));
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        QVERIFY(app::nadogradiRadnuBazu(f->con(), QStringLiteral("2025"), 1));
        db::unregisterWorkingUpgrade(QStringLiteral("TabelePrijema"));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Prijem")), QStringLiteral("1"));
        QVERIFY(f->prijemSt(1, 1, 10, "1", "1", nullptr));
        f->messages.clear();
        QVERIFY(otvori());
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Any other failure of the list goes to the error report, with the
    // database's description after the window's own words; no window.
    void listErrorReported()
    {
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Prijem RENAME COLUMN Tip TO TipX")}));
        const bool otvoren = otvori() != nullptr;
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Prijem RENAME COLUMN TipX TO Tip")}));
        QVERIFY(!otvoren);
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba,  ")),
                 qPrintable(f->messages.last().text));
    }

    // The caption and the buttons by status; 0 hides the caption and keeps
    // the buttons, a Null status changes nothing.
    void statusDisplay_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<bool>("vidljiv");
        QTest::addColumn<QString>("dugmad");
        QTest::newRow("1") << QVariant(1) << QStringLiteral("Sa terminala") << true << QStringLiteral("+-+-");
        QTest::newRow("2") << QVariant(2) << QStringLiteral("Provjereno") << true << QStringLiteral("-++-");
        QTest::newRow("3") << QVariant(3) << QStringLiteral("Odobreno") << true << QStringLiteral("--++");
        QTest::newRow("11") << QVariant(11) << QStringLiteral("Poslato") << true << QStringLiteral("--++");
        QTest::newRow("99") << QVariant(99) << QStringLiteral("Poništeno") << true << QStringLiteral("+-+-");
        QTest::newRow("9") << QVariant(9) << QStringLiteral("Obrađeno") << true << QStringLiteral("----");
        // After document 1 (status 2): only the cancel button follows.
        QTest::newRow("0") << QVariant(0) << QStringLiteral("Provjereno") << false << QStringLiteral("-++-");
        QTest::newRow("null") << QVariant() << QStringLiteral("Provjereno") << true << QStringLiteral("-++-");
        QTest::newRow("unknown 5") << QVariant(5) << QStringLiteral("Provjereno") << true << QStringLiteral("-++-");
    }
    void statusDisplay()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, naslov);
        QFETCH(bool, vidljiv);
        QFETCH(QString, dugmad);
        QVERIFY(f->prijem(1, QStringLiteral("P"), 2));
        QVERIFY(f->prijem(2, QStringLiteral("P"), status));
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, QPoint(5, forma->chkSve->height() / 2));
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdSledeci");
        QCOMPARE(forma->TekuciPrijemID(), 2);
        QCOMPARE(forma->labOvjera->text(), naslov);
        QCOMPARE(forma->labOvjera->isVisibleTo(forma), vidljiv);
        QCOMPARE(PrijemFixture::dugmad(forma), dugmad);
    }

    // The value of the document: each line rounded once to 4 places, an
    // empty discount as none; a document without lines shows zero.
    void documentTotal_data()
    {
        QTest::addColumn<QStringList>("linije");  // quantity;price;discount ("-" empty)
        QTest::addColumn<QString>("zbir");
        QTest::newRow("two lines") << QStringList{QStringLiteral("3;10.00;0"), QStringLiteral("2;5.00;10")}
                                   << QStringLiteral("39.0000");
        QTest::newRow("empty discount counted") << QStringList{QStringLiteral("3;10.00;-"), QStringLiteral("2;5.00;10")}
                                                << QStringLiteral("39.0000");
        // 0.00025 a line, each rounded half to even before the sum.
        QTest::newRow("each line rounded")
            << QStringList{QStringLiteral("1;0.0005;50"), QStringLiteral("1;0.0005;50"), QStringLiteral("1;0.0005;50")}
            << QStringLiteral("0.0006");
        QTest::newRow("no lines") << QStringList{} << QStringLiteral("0.0000");
    }
    void documentTotal()
    {
        QFETCH(QStringList, linije);
        QFETCH(QString, zbir);
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        int red = 0;
        for (const QString& l : linije) {
            const QStringList d = l.split(u';');
            const QByteArray k = d[0].toLatin1(), c = d[1].toLatin1(), r = d[2].toLatin1();
            QVERIFY(f->prijemSt(1, ++red, 10, k.constData(), c.constData(), r == "-" ? nullptr : r.constData()));
        }
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        const std::optional<Money> z = commercial::prijem::zbirPrijemnice(f->con(), 1);
        QVERIFY(z);
        QCOMPARE(z->toString(4), zbir);
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Cijena"))->footerText(),
                 VbFormat::money(*z, QStringLiteral("#,##0.00")));
    }

    // A typed header: the next key, today, the default location and the
    // window's kind; the key is its shown number too.
    void newHeaderDefaults_data()
    {
        QTest::addColumn<bool>("prijem");
        QTest::addColumn<bool>("prazno");
        QTest::addColumn<int>("broj");
        QTest::newRow("receipt, empty table") << true << true << 1;
        QTest::newRow("requisition after 8") << false << false << 9;
    }
    void newHeaderDefaults()
    {
        QFETCH(bool, prijem);
        QFETCH(bool, prazno);
        QFETCH(int, broj);
        if (!prazno)
            QVERIFY(f->prijem(8, QStringLiteral("P"), 99));
        frmPrijemTerm* forma = otvori(prijem);
        QVERIFY(forma);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdNovi");
        QVERIFY(!forma->grdStavke->isVisibleTo(forma));
        for (QPushButton* b : std::as_const(forma->comOvera))
            QVERIFY(!b->isEnabled());
        QVERIFY(!forma->txtPrs->isEnabled() && !forma->chkSve->isEnabled() && !forma->comPrenos->isEnabled());
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdUpis");
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->red(QStringLiteral("SELECT Tip, Dokument, Objekat, Status FROM Prijem WHERE PrijemID = ?"), {broj}),
                 QStringLiteral("%1|%2|01|0").arg(prijem ? QStringLiteral("P") : QStringLiteral("T")).arg(broj));
        QCOMPARE(f->red(QStringLiteral("SELECT Datum FROM Prijem WHERE PrijemID = ?"), {broj}).left(10),
                 QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(forma->grdStavke->isVisibleTo(forma));
        QVERIFY(forma->comPrenos->isEnabled());
    }

    // Two workstations add a header at the same time: both compute the same
    // next number, the second save moves on to the next free key.
    void twoWorkstationsDistinctKeys()
    {
        QVERIFY(f->prijem(4, QStringLiteral("P"), 1));
        frmPrijemTerm* prva = otvori();
        frmPrijemTerm* druga = otvori();
        QVERIFY(prva && druga);
        QVERIFY(prva->konekcija() != druga->konekcija());
        PrijemFixture::klikniNavigator(prva->Navigator, "cmdNovi");
        PrijemFixture::klikniNavigator(druga->Navigator, "cmdNovi");
        QCOMPARE(prva->rs0->value(QStringLiteral("PrijemID")).toInt(), 5);
        QCOMPARE(druga->rs0->value(QStringLiteral("PrijemID")).toInt(), 5);
        PrijemFixture::klikniNavigator(prva->Navigator, "cmdUpis");
        QCoreApplication::processEvents();
        PrijemFixture::klikniNavigator(druga->Navigator, "cmdUpis");
        QCoreApplication::processEvents();
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*), MIN(PrijemID), MAX(PrijemID) FROM Prijem WHERE PrijemID > 4")),
                 QStringLiteral("2|5|6"));
        QCOMPARE(f->red(QStringLiteral("SELECT Dokument FROM Prijem WHERE PrijemID = 6")), QStringLiteral("6"));
        QCOMPARE(druga->rs0->value(QStringLiteral("PrijemID")).toInt(), 6);
    }

    // The next line number is the document's own highest plus one.
    void lineNumbers()
    {
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1) && f->prijem(2, QStringLiteral("P"), 1));
        QVERIFY(f->prijemSt(1, 1, 10, "1", "1", "0") && f->prijemSt(1, 2, 10, "1", "1", "0"));
        QVERIFY(f->prijemSt(2, 40, 10, "1", "1", "0"));
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->DajSledeciBrojStavke(), 3);
        QCOMPARE(commercial::prijem::sledeciBrojStavke(f->con(), 2), 41);
        QCOMPARE(commercial::prijem::sledeciBrojStavke(f->con(), 3), 1);
    }

    // The header shown: the supplier's name beside its code; an empty list
    // says so in the status bar; an unknown supplier keeps the focus.
    void headerShown()
    {
        frmPrijemTerm* prazna = otvori();
        QVERIFY(prazna);
        QCOMPARE(f->panel.tekst, QStringLiteral("Ne postoje neobrađene prijemnice"));
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->lblKupac->text(), QStringLiteral("abc prodaja"));
        QCOMPARE(forma->txtZagl[0]->text(), QStringLiteral("1"));
        QVERIFY(!forma->txtZagl.value(6));
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdIzmena");
        QVERIFY(!forma->grdStavke->isVisibleTo(forma));
        PrijemFixture::upisiIIzadji(forma->txtZagl[1], QStringLiteral("9999"));
        QCOMPARE(QApplication::focusWidget(), forma->txtZagl[1]);
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
        PrijemFixture::upisiIIzadji(forma->txtZagl[1], QStringLiteral("0002"));
        QVERIFY(QApplication::focusWidget() != forma->txtZagl[1]);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdUpis");
        QCOMPARE(f->red(QStringLiteral("SELECT Partner FROM Prijem WHERE PrijemID = 1")), QStringLiteral("0002"));
        QCOMPARE(forma->lblKupac->text(), QStringLiteral("Beta"));
        QVERIFY(forma->grdStavke->isVisibleTo(forma));
    }

    // The double-click on the status caption reopens a document with lines.
    void statusReset_data()
    {
        QTest::addColumn<bool>("linije");
        QTest::newRow("with lines") << true;
        QTest::newRow("without lines") << false;
    }
    void statusReset()
    {
        QFETCH(bool, linije);
        QVERIFY(f->prijem(1, QStringLiteral("P"), 3));
        if (linije)
            QVERIFY(f->prijemSt(1, 1, 10, "2", "5", "0"));
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        QTest::mouseDClick(forma->labOvjera, Qt::LeftButton);
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 1")),
                 linije ? QStringLiteral("0") : QStringLiteral("3"));
        QCOMPARE(forma->labOvjera->isVisibleTo(forma), !linije);
    }

    // The navigator's error shows its description and code.
    void navigatorError()
    {
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        emit forma->Navigator->actionError(QStringLiteral("5"), QStringLiteral("Greska"), QString());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Greska 5")});
    }

    // The keys of the window: F9 runs the costing only while its button
    // is enabled; a resize shows the details from any tab.
    void formKeys()
    {
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1) && f->prijem(2, QStringLiteral("P"), 3));
        auto* forma = new TermSaBrojacem();
        forme << forma;
        forma->PostaviKoloneStavki();
        QVERIFY(forma->OtvoriDB());
        forma->show();
        QApplication::setActiveWindow(forma);
        forma->Navigator->setFocus();
        QVERIFY(!forma->comOvera[3]->isEnabled());
        PrijemFixture::taster(Qt::Key_F9);
        QCOMPARE(forma->kalkulacija, 0);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdSledeci");
        QVERIFY(forma->comOvera[3]->isEnabled());
        forma->Navigator->setFocus();
        PrijemFixture::taster(Qt::Key_F9, Qt::ShiftModifier);
        QCOMPARE(forma->kalkulacija, 1);
        // Enter moves on as Tab does; Esc and Page Down in a header field go
        // to the navigator.
        forma->txtZagl[4]->setFocus();
        PrijemFixture::taster(Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != forma->txtZagl[4]);
        forma->txtZagl[4]->setFocus();
        PrijemFixture::taster(Qt::Key_Escape);
        QVERIFY(forma->Navigator->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == forma->Navigator);
        forma->txtPrs->setFocus();
        PrijemFixture::taster(Qt::Key_PageDown);
        QVERIFY(forma->Navigator->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == forma->Navigator);
        forma->tbsOpcije->setFocus();
        QTest::keyClick(forma->tbsOpcije, Qt::Key_Left);
        QCOMPARE(forma->tekuciJezicak(), QStringLiteral("Tabela"));
        QVERIFY(forma->grid->model());
        forma->resize(forma->width() + 40, forma->height() + 20);
        QCoreApplication::processEvents();
        QCOMPARE(forma->tekuciJezicak(), QStringLiteral("Detalji"));
        QVERIFY(!forma->grid->model());
        QCOMPARE(forma->picOkvir[1]->isEnabled(), true);
        QCOMPARE(forma->picOkvir[0]->isEnabled(), false);
    }

    // With the grid's permissions switched on: a letter opens the entry
    // box with the letter and the name box, "+" never reaches a cell,
    // Esc drops a new line, Ctrl+B toggles the article column.
    void lineKeys()
    {
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        QVERIFY(f->prijemSt(1, 1, 10, "2", "5", "0"));
        app::konfiguracija().Barkod = true;
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, 2);
        DataGrid* g = forma->grdStavke;
        QCOMPARE(g->columnCount(), 10);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Sifra"));
        QCOMPARE(g->column(9)->dataField(), QStringLiteral("PrijemStID"));
        // Laid out with the permissions off: typing edits nothing.
        g->setFocus();
        PrijemFixture::kucaj(QStringLiteral("5"));
        QVERIFY(!forma->txtArtikal->isVisible());
        PrijemFixture::dozvoliStavke(g);
        QTest::keyClick(g->view(), Qt::Key_Down);
        QVERIFY(g->isNewRowCurrent());
        QVERIFY(f->panel.tekst.contains(QStringLiteral("Unesite šifru artikla")));
        PrijemFixture::kucaj(QStringLiteral("+"));
        QVERIFY(!forma->txtArtikal->isVisible());
        // "*" opens the entry box and the main window's item search.
        PrijemFixture::kucaj(QStringLiteral("*"));
        QVERIFY(forma->txtArtikal->isVisible());
        QCOMPARE(pretraga, 1);
        QCOMPARE(QApplication::focusWidget(), forma->txtArtikal);
        PrijemFixture::taster(Qt::Key_Escape);
        QVERIFY(!forma->txtArtikal->isVisible());
        g->setFocus();
        PrijemFixture::kucaj(QStringLiteral("k"));
        QVERIFY(forma->txtArtikal->isVisible());
        QVERIFY(forma->mskNaziv->isVisible());
        QCOMPARE(forma->txtArtikal->clipText().trimmed(), QStringLiteral("k"));
        // Esc in the entry box closes it and returns to the lines; Esc in
        // the lines drops what was started.
        forma->txtArtikal->setFocus();
        PrijemFixture::taster(Qt::Key_Escape);
        QVERIFY(!forma->txtArtikal->isVisible());
        g->setFocus();
        PrijemFixture::taster(Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(forma->rs1->recordCount(), 1);
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM PrijemSt")), QStringLiteral("1"));
        // Ctrl+B twice: barcodes, then the id again at 950 twips.
        g->setFocus();
        PrijemFixture::taster(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Barkod"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, 1);
        g->setFocus();
        PrijemFixture::taster(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Sifra"));
        QCOMPARE(g->column(0)->width(), 950);
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, 2);
    }

    // A line typed into the grid: the article through the entry box, the
    // price next; leaving the line writes it under its document with the
    // next line number and an empty discount as 0, and the footer follows.
    void lineTypedAndWritten()
    {
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1) && f->prijem(2, QStringLiteral("P"), 1));
        QVERIFY(f->prijemSt(1, 1, 11, "2", "5", "0") && f->prijemSt(2, 7, 11, "1", "1", "0"));
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        PrijemFixture::dozvoliStavke(g);
        QTest::keyClick(g->view(), Qt::Key_Down);
        QVERIFY(g->isNewRowCurrent());
        PrijemFixture::kucaj(QStringLiteral("1"));
        PrijemFixture::kucaj(QStringLiteral("0"));
        PrijemFixture::taster(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(g->currentColumn(), 6);
        QCOMPARE(QApplication::focusWidget() == g->view() || g->isAncestorOf(QApplication::focusWidget()), true);
        PrijemFixture::kucaj(QStringLiteral("4"));
        PrijemFixture::taster(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(g->currentColumn(), 5);
        PrijemFixture::kucaj(QStringLiteral("3"));
        PrijemFixture::taster(Qt::Key_Up);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(f->red(QStringLiteral("SELECT PrijemStID, Sifra, Kolicina, Cena, Rabat FROM PrijemSt WHERE PrijemID = 1 "
                                       "AND Sifra = 10")),
                 QStringLiteral("2|10|3.00|4.00|0.00"));
        QCOMPARE(g->column(QStringLiteral("Cijena"))->footerText(),
                 VbFormat::money(*Money::parse(QStringLiteral("22")), QStringLiteral("#,##0.00")));
    }

    // The line search: no match keeps the line, a match makes it current.
    void lineSearch()
    {
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        QVERIFY(f->prijemSt(1, 1, 10, "2", "5", "0") && f->prijemSt(1, 2, 12, "1", "5", "0"));
        frmPrijemTerm* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        g->setFocus();
        f->messages.answerText(QStringLiteral("nema"));
        PrijemFixture::taster(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(g->currentRow(), 0);
        f->messages.answerText(QStringLiteral("cokol"));
        PrijemFixture::taster(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->selectedRows(), QList<int>{1});
    }
};

VRK_TEST_MAIN(TstFrmPrijemTerm)
#include "tst_frmprijemterm.moc"
