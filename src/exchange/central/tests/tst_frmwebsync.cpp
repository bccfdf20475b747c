// The exchange form as a user drives it, on both databases: the role
// setting's buttons, the credit box of one firm, the flash transport, the
// date and the number range excluding each other; each button's call of
// the data-transfer component with the attributes it sets, "SQL server"
// stopping the operations it names and starting the web receipt, the
// component missing and the program's own stand-in that serves none of the
// central-office members.
#include "testsupport/TestMain.h"
#include "CentralaFixture.h"
#include "ZapisnikPrenosa.h"

#include "core/registry/Forme.h"
#include "db/Formatiranje.h"
#include "db/basItemExist.h"
#include "exchange/central/frmWebSync.h"
#include "platform/ado/Recordset.h"
#include "retail/tillclosings/PrenosPaketa.h"
#include "ui/dialogs/frmStatus.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using exchange::central::frmWebSync;
using test::ZapisnikPrenosa;

class TstFrmWebSync : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::CentralaFixture> f;
    // Read through the lambda installed in init, so a test that assigns a new list changes what
    // the next lookup of drives returns.
    QList<basItemExist::Disk> diskovi;

    // Opens the form in the order the tests rely on: prepared with location and number, shown,
    // made active, then focus in the location box. Returns null when the window does not become
    // active, since typing and focus changes would then prove nothing.
    std::unique_ptr<frmWebSync> otvori(const QString& obj = QStringLiteral("12"), const QString& kalk = QString())
    {
        auto w = std::make_unique<frmWebSync>();
        w->pripremi(obj, kalk);
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        w->txtObj->setFocus();
        return w;
    }
    // Types into the box and leaves it with Tab.
    static void upisi(QLineEdit* polje, const QString& tekst)
    {
        // Select all and delete first, so the new text replaces what the box held. An empty text
        // only clears the box; the Tab still follows, because the checks made on leaving a box are
        // what the callers are after.
        polje->setFocus();
        QTest::keyClick(polje, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(polje, Qt::Key_Delete);
        if (!tekst.isEmpty())
            QTest::keyClicks(polje, tekst);
        QTest::keyClick(polje, Qt::Key_Tab);
    }
    // Joins the captions of the shown buttons in the fixed order of this list, not in their order
    // on the form. isHidden asks for the button's own hidden state, so the answer does not depend
    // on the window being on screen.
    static QString vidljiva(frmWebSync& w)
    {
        QStringList out;
        for (QPushButton* b : {w.cmdArtikli, w.cmdSlanjeArt, w.cmdSlanjeKalk, w.cmdPrijemKalk, w.cmdPrimiLager,
                               w.cmdPrimiProdaju, w.cmdStop})
            if (!b->isHidden())
                out << b->text();
        return out.join(u',');
    }
    QStringList pozivi() const { return ZapisnikPrenosa::zapis().pozivi; }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::CentralaFixture>();
        VRK_REQUIRE_DB(f->otvori(dialect) ? f.get() : nullptr);
        // The drive is a folder inside the fixture's home, created here so that its path exists
        // when a test picks the flash transport.
        diskovi = {{f->home.filePath(QStringLiteral("usb")), 2}};
        QDir().mkpath(diskovi[0].koren);
        basItemExist::postaviIzvorDiskova([this] { return diskovi; });
        ZapisnikPrenosa::registruj();
    }
    void cleanup()
    {
        ZapisnikPrenosa::odjavi();
        // The installed source captures this object and reads its list, so it is removed along
        // with the recorder before the fixture goes.
        basItemExist::postaviIzvorDiskova(nullptr);
        f.reset();
    }

    // Each row gives the role, the buttons at opening and the buttons after a double click. The
    // double click flips only "Primi prodaju iz Marketa": it appears for the goods office and the
    // shops, and disappears for the central office, which starts with it.
    void uloge_data()
    {
        QTest::addColumn<QString>("uloga");
        QTest::addColumn<QString>("dugmad");
        QTest::addColumn<QString>("posleDvoklika");
        const QString sve = QStringLiteral("Primi Artikle,Pošalji Artikle,Pošalji Podatke,Primi podatke,Primi Lager");
        QTest::newRow("goods office") << "ROBNO" << "Pošalji Artikle,Pošalji Podatke,&Izlaz"
                                      << "Pošalji Artikle,Pošalji Podatke,Primi prodaju iz Marketa,&Izlaz";
        QTest::newRow("central office") << "CENTRALA" << sve + ",Primi prodaju iz Marketa,&Izlaz" << sve + ",&Izlaz";
        QTest::newRow("shop") << "12" << "Primi Artikle,Primi podatke,Primi Lager,&Izlaz"
                              << "Primi Artikle,Primi podatke,Primi Lager,Primi prodaju iz Marketa,&Izlaz";
        // The role is compared with its case: "Centrala" gets the same buttons as shop 12, not
        // those of "CENTRALA".
        QTest::newRow("letter case") << "Centrala" << "Primi Artikle,Primi podatke,Primi Lager,&Izlaz"
                                     << "Primi Artikle,Primi podatke,Primi Lager,Primi prodaju iz Marketa,&Izlaz";
        QTest::newRow("empty setting") << "" << "Primi Artikle,Primi podatke,Primi Lager,&Izlaz"
                                       << "Primi Artikle,Primi podatke,Primi Lager,Primi prodaju iz Marketa,&Izlaz";
    }
    void uloge()
    {
        QFETCH(QString, uloga);
        QFETCH(QString, dugmad);
        QFETCH(QString, posleDvoklika);
        f->uloga(uloga);
        auto w = otvori(QStringLiteral("07"), QStringLiteral("15"));
        QVERIFY(w);
        // An empty setting becomes location 12, and the next check shows that the value is also
        // stored in the settings, not just held by the form.
        QCOMPARE(w->sCentar(), uloga.isEmpty() ? QStringLiteral("12") : uloga);
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("WebBaza"), QStringLiteral("Centar")),
                 w->sCentar());
        QCOMPARE(vidljiva(*w), dugmad);
        QCOMPARE(w->txtObj->text(), QStringLiteral("07"));
        QCOMPARE(w->txtKalk[0]->text(), QStringLiteral("15"));
        QVERIFY(w->Option1[0]->isChecked());
        // The FTP setup needs the superuser right, which this test has not given.
        QVERIFY(!w->cmdPodesiFtp->isEnabled());
        // A double click on the form outside its controls.
        QTest::mouseDClick(w.get(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(vidljiva(*w), posleDvoklika);
        QVERIFY(w->conLokal() && w->conLokal()->isOpen());
    }

    void firmaDiskPravo()
    {
        // The match ignores case and accepts further text after the name, so "sorvinajx" still
        // hides the credit box, while the same name one letter short shows it.
        const struct { const char* firma; bool vidi; } firme[] = {
            {"Sorvinaj d.o.o.", false}, {"SORVINAJ", false}, {"sorvinajx", false}, {"Sorvina", true}, {"Market", true}};
        for (const auto& c : firme) {
            app::appState().NazivFirme = QString::fromUtf8(c.firma);
            auto w = otvori();
            QVERIFY(w);
            // Hidden must be the opposite of the expected visibility, hence the inequality. A
            // hidden box must also be unchecked, so that it cannot carry a choice the user does
            // not see.
            QVERIFY2(w->chkBoniteti->isHidden() != c.vidi, c.firma);
            if (!c.vidi)
                QVERIFY(!w->chkBoniteti->isChecked());
        }
        app::prava().PravoSuperuser = true;
        // A new form is opened after the right is granted, and the FTP setup is now enabled.
        auto w = otvori();
        QVERIFY(w->cmdPodesiFtp->isEnabled());
        QCOMPARE(w->txtFlesh->text(), diskovi[0].koren);
        QVERIFY(w->Option1[2]->isEnabled() && !w->txtFlesh->isEnabled());
        // The box already shows the drive's folder, but the flash path stays empty until the flash
        // option is chosen; only then do the box and the path come into use.
        QVERIFY(w->sFleshDisk().isEmpty());
        QTest::mouseClick(w->Option1[2], Qt::LeftButton);
        QVERIFY(w->txtFlesh->isEnabled());
        QCOMPARE(w->sFleshDisk(), diskovi[0].koren);
        // The folder typed over, then emptied: back to the FTP server.
        upisi(w->txtFlesh, f->home.filePath(QStringLiteral("drugi")));
        QCOMPARE(w->sFleshDisk(), f->home.filePath(QStringLiteral("drugi")));
        upisi(w->txtFlesh, QString());
        QVERIFY(w->Option1[0]->isChecked());
        QVERIFY(!w->txtFlesh->isEnabled());
        QVERIFY(w->sFleshDisk().isEmpty());

        // With this list the form finds no drive it can use for flash: the option is disabled and
        // the folder box is empty.
        diskovi = {{QStringLiteral("/"), 3}};
        w = otvori();
        QVERIFY(!w->Option1[2]->isEnabled() && !w->txtFlesh->isEnabled());
        QVERIFY(w->txtFlesh->text().isEmpty());
    }

    void datumIBrojevi()
    {
        // Fixes the format that the date checks below expect: 5.3.2025 typed in becomes
        // 05.03.2025.
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yyyy");
        auto w = otvori(QStringLiteral("12"), QStringLiteral("15"));
        QVERIFY(w);
        upisi(w->txtObj, QStringLiteral("s12x"));
        QCOMPARE(w->txtObj->text(), QStringLiteral("S12X"));
        // Eleven characters typed, ten kept: the last 1 is cut off.
        upisi(w->txtObj, QStringLiteral("12345678901"));
        QCOMPARE(w->txtObj->text(), QStringLiteral("1234567890"));
        // The second number is typed without a Tab, so the range 15 to 20 stands when the date is
        // entered next and must clear both boxes.
        w->txtKalk[1]->setFocus();
        QTest::keyClicks(w->txtKalk[1], QStringLiteral("20"));
        upisi(w->txtDat, QStringLiteral("5.3.2025"));
        QCOMPARE(w->txtDat->text(), QStringLiteral("05.03.2025"));
        QVERIFY(w->txtKalk[0]->text().isEmpty() && w->txtKalk[1]->text().isEmpty());
        // Text that is no date stays as typed instead of being emptied or changed.
        upisi(w->txtDat, QStringLiteral("nije datum"));
        QCOMPARE(w->txtDat->text(), QStringLiteral("nije datum"));
        // The exclusion works the other way too: a number entered clears the date box, even when
        // that box holds text that is no date.
        upisi(w->txtKalk[0], QStringLiteral("7"));
        QVERIFY(w->txtDat->text().isEmpty());
        const QList<QPushButton*> cetiri = {w->cmdArtikli, w->cmdSlanjeArt, w->cmdSlanjeKalk, w->cmdPrijemKalk};
        for (QPushButton* b : cetiri)
            QVERIFY(b->isEnabled());
        // Both empty: the four buttons go; a date alone does not bring them back.
        upisi(w->txtKalk[0], QString());
        for (QPushButton* b : cetiri)
            QVERIFY(!b->isEnabled());
        upisi(w->txtDat, QStringLiteral("6.3.2025"));
        for (QPushButton* b : cetiri)
            QVERIFY(!b->isEnabled());
        // Leaving the number box is what brings the buttons back. It is still empty, but a date
        // now stands beside it; entering that date alone did not do it, as the loop above shows.
        upisi(w->txtKalk[0], QString());
        for (QPushButton* b : cetiri)
            QVERIFY(b->isEnabled());
        // Enter moves on as Tab does.
        w->txtKalk[1]->setFocus();
        QTest::keyClick(w->txtKalk[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Option1[0]));
    }

    // Drives each operation with the mouse and compares the whole log. The lines therefore check
    // the order of calls, their arguments and the attributes, including those that must stay
    // empty.
    void poziviKomponente()
    {
        f->uloga(QStringLiteral("CENTRALA"));
        app::appState().ImeSQLServera = QStringLiteral("srv");
        app::prava().PravoSuperuser = true;
        // Location "MP" is rewritten to "00" when the costings are sent, and the call then goes to
        // the central-office member with 3 and 9 as the range.
        auto w = otvori(QStringLiteral("MP"), QStringLiteral("3"));
        QVERIFY(w);
        w->txtKalk[1]->setFocus();
        QTest::keyClicks(w->txtKalk[1], QStringLiteral("9"));
        QTest::mouseClick(w->cmdSlanjeKalk, Qt::LeftButton);
        QCOMPARE(w->txtObj->text(), QStringLiteral("00"));
        // The expected prefix is the database's name. On Postgres it is taken as it stands;
        // otherwise the database is a file, and the folder and last suffix are cut off, so a path
        // ending in knjiga.db would give "knjiga".
        const QString baza = f->c().dialect() == ado::Dialect::Postgres
                                 ? f->c().spec().database
                                 : QFileInfo(f->c().spec().database).completeBaseName();
        // The two commas in a row are the empty date: a range of numbers is set, so there is no
        // date.
        QCOMPARE(pozivi(), QStringList{QStringLiteral("PosaljiKalkulacijeUCentralu(3,00,9,,true) conn=da flesh= prefix=%1 "
                                                      "obj= server=srv centrala=false").arg(baza)});

        // Only the log is emptied; the preset answer stays true for the clicks below.
        ZapisnikPrenosa::zapis().pozivi.clear();
        upisi(w->txtObj, QStringLiteral("12"));
        QTest::mouseClick(w->chkBoniteti, Qt::LeftButton);
        QTest::mouseClick(w->Option1[2], Qt::LeftButton);
        QTest::mouseClick(w->cmdSlanjeKalk, Qt::LeftButton);
        // The mouse button picks the operation: left sends the chosen costings, right runs Slanje,
        // and the middle button on the receiving button runs Prijem. These two take the location
        // as an attribute and leave the prefix empty.
        QTest::mouseClick(w->cmdSlanjeKalk, Qt::RightButton);
        QTest::mouseClick(w->cmdPrijemKalk, Qt::MiddleButton);
        QTest::mouseClick(w->cmdPrimiLager, Qt::LeftButton);
        QTest::mouseClick(w->cmdPodesiFtp, Qt::LeftButton);
        const QString u = diskovi[0].koren;
        // One line for each click, in click order. The stock list and the FTP setup show an empty
        // server name after three calls that had "srv", so attributes do not carry over from one
        // operation to the next. The FTP setup gets no flash path either, although flash is
        // chosen.
        QCOMPARE(pozivi(), (QStringList{
                               QStringLiteral("PosaljiKalkulaciju(3,12,9,,true,true) conn=da flesh=%1 prefix=%2 obj= "
                                              "server=srv centrala=false").arg(u, baza),
                               QStringLiteral("Slanje() conn=da flesh=%1 prefix= obj=12 server=srv centrala=false").arg(u),
                               QStringLiteral("Prijem() conn=da flesh=%1 prefix= obj=12 server=srv centrala=false").arg(u),
                               QStringLiteral("PrimiLagerExcel() conn=da flesh=%1 prefix=lager obj= server= centrala=false").arg(u),
                               QStringLiteral("SetujFtp() conn=da flesh= prefix= obj= server= centrala=false")}));
        // With every answer true, none of these operations shows a message.
        QVERIFY(f->poruke->shown().isEmpty());

        // The costing receipt refreshes the item cache only on yes.
        QVERIFY(master::napraviCArtikal());
        // The cache is loaded before the new item is inserted, so it is one row behind the table
        // and only a refresh can raise its count.
        const qint64 pre = master::cArtikal()->Recordset()->recordCount();
        QVERIFY(f->c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (901, '901', 'Novi')")));
        // Entering the date clears the numbers, so the receipt below goes by date: its call
        // carries the location and the date only.
        upisi(w->txtDat, QStringLiteral("5.3.2025"));
        ZapisnikPrenosa::zapis().pozivi.clear();
        ZapisnikPrenosa::zapis().odgovor = false;
        QTest::mouseClick(w->cmdPrijemKalk, Qt::LeftButton);
        QCOMPARE(master::cArtikal()->Recordset()->recordCount(), pre);
        ZapisnikPrenosa::zapis().odgovor = true;
        QTest::mouseClick(w->cmdPrijemKalk, Qt::LeftButton);
        QCOMPARE(master::cArtikal()->Recordset()->recordCount(), pre + 1);
        const QString dat = w->txtDat->text();
        // Two equal lines: the component was called both times, and the answer alone decided
        // whether the cache was refreshed.
        QCOMPARE(pozivi(), (QStringList(2, QStringLiteral("PrijemKalkulacija(12,%1) conn=da flesh=%2 prefix= obj= "
                                                          "server= centrala=false").arg(dat, u))));

        ZapisnikPrenosa::zapis().odgovor = false;
        QTest::mouseClick(w->cmdPrimiLager, Qt::LeftButton);
        // The exact list also shows that the costing receipt answered with false put up no message
        // of its own; only the stock list reports its failure.
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Lager liste nisu primljene")});
    }

    void sqlServerNedostupnoZamena()
    {
        f->uloga(QStringLiteral("CENTRALA"));
        app::prava().PravoSuperuser = true;
        QStringList prodaja;
        // Replaces the sales form with a recorder of the argument count and the window mode, so "0
        // modal" means that it was opened without arguments and as a modal window.
        app::registrujFormu(QStringLiteral("frmPazariPrijem"), [&prodaja](const QVariantList& a, bool modalno) {
            prodaja << QStringLiteral("%1 %2").arg(a.size()).arg(modalno ? "modal" : "modeless");
            return app::Ishod::ok();
        });
        auto w = otvori(QStringLiteral("12"), QStringLiteral("3"));
        QVERIFY(w);
        QTest::mouseClick(w->cmdPrimiProdaju, Qt::LeftButton);
        QCOMPARE(prodaja, QStringList{QStringLiteral("0 modal")});

        // Under this option the four buttons below do nothing: no call, no message and no second
        // opening of the sales form. The stock list still reaches the component.
        QTest::mouseClick(w->Option1[1], Qt::LeftButton);
        for (QPushButton* b : {w->cmdArtikli, w->cmdSlanjeArt, w->cmdSlanjeKalk, w->cmdPrimiProdaju})
            QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(pozivi().isEmpty());
        QVERIFY(f->poruke->shown().isEmpty());
        QCOMPARE(prodaja.size(), 1);
        QTest::mouseClick(w->cmdPrimiLager, Qt::LeftButton);
        QCOMPARE(pozivi(), QStringList{QStringLiteral("PrimiLagerExcel() conn=da flesh= prefix=lager obj= server= centrala=false")});
        // "Primi podatke" receives from the web database: the central office's run.
        QVERIFY(f->w().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat, Status) VALUES (5, 'K-5', "
                                              "'2025-03-05', '07', 1)")));
        QVERIFY(f->w().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina) VALUES (5, 1, 77, 1)")));
        // The line's item must be in the local list, or the receipt would be refused.
        QVERIFY(f->c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla) VALUES (77, 'Artikal 77')")));
        // The answer is set before the click, because the question comes up while the click is
        // being handled.
        f->poruke->answer(MsgYes);
        QTest::mouseClick(w->cmdPrijemKalk, Qt::LeftButton);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Prijem 1 Kalkulacija u lokalnu bazu podataka")});
        QCOMPARE(f->redovi(f->w(), QStringLiteral("SELECT Status FROM KalkMP0")), QStringList{"2"});
        QVERIFY(w->statusProzor() && w->statusProzor()->isVisible());
        app::odjaviFormu(QStringLiteral("frmPazariPrijem"));

        // Not installed: the component's own text, for every operation that uses it.
        ZapisnikPrenosa::odjavi();
        f->poruke->clear();
        QTest::mouseClick(w->cmdPrimiLager, Qt::LeftButton);
        QTest::mouseClick(w->cmdSlanjeKalk, Qt::RightButton);
        QCOMPARE(f->poruke->texts(),
                 QStringList(2, QStringLiteral("Komponenta za prenos podataka nije instalirana na ovaj kompjuter")));

        // The program's own component serves none of the central-office members.
        retail::registrujPrenosPaketa();
        // Back to the first option, where the left clicks go to the component again and not to the
        // web database.
        QTest::mouseClick(w->Option1[0], Qt::LeftButton);
        f->poruke->clear();
        QTest::mouseClick(w->cmdSlanjeKalk, Qt::LeftButton);
        QTest::mouseClick(w->cmdPrijemKalk, Qt::LeftButton);
        QTest::mouseClick(w->cmdSlanjeKalk, Qt::RightButton);
        QTest::mouseClick(w->cmdPrijemKalk, Qt::RightButton);
        QTest::mouseClick(w->cmdPodesiFtp, Qt::LeftButton);
        QStringList ocekivano;
        // The members are listed in the order of the clicks above. Taking the text from the
        // component itself keeps its wording in one place.
        for (const char* clan : {"PosaljiKalkulaciju", "PrijemKalkulacija", "Slanje", "Prijem", "SetujFtp"})
            ocekivano << retail::PrenosPaketa::porukaCentrale(QLatin1String(clan));
        QCOMPARE(f->poruke->texts(), ocekivano);
        f->poruke->clear();
        QTest::mouseClick(w->cmdPrimiLager, Qt::LeftButton);
        // Two messages here: the component's refusal first, then the form's own report that the
        // lists were not received.
        QCOMPARE(f->poruke->texts(), (QStringList{retail::PrenosPaketa::porukaCentrale(QStringLiteral("PrimiLagerExcel")),
                                                  QStringLiteral("Lager liste nisu primljene")}));
    }
};

VRK_TEST_MAIN(TstFrmWebSync)
#include "tst_frmwebsync.moc"
