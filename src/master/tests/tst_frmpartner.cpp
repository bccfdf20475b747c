// The partner entry forms, headless on both databases: proposals and
// defaults of a new row, the save checks in their order, the duplicate
// tests, the discount right, copying a customer into a branch, the
// hand-over to the shared partner object, the account-lookup button, and
// the simplified form's counter.
#include "testsupport/TestMain.h"
#include "master/partners/Partner.h"
#include "master/partners/frmPartner.h"
#include "master/partners/frmPartnerLite.h"
#include "PartnerFixture.h"
#include "core/session/Credentials.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "db/ZiroRacun.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/LocalHttpServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace vrk;
using master::frmPartner;
using master::frmPartnerLite;

class TstFrmPartner : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    static QLineEdit* polje(QWidget* w, const char* ime) { return w->findChild<QLineEdit*>(QLatin1String(ime)); }
    QString red(const QString& sifra, const QString& kolone)
    {
        return f->jedan(QStringLiteral("SELECT %1 FROM Partneri WHERE Partner = ?").arg(kolone), {sifra});
    }
    bool brojac(int n)
    {
        return f->izvrsi({QStringLiteral("DELETE FROM Autoinc WHERE Tabela = 'Partneri'"),
                          QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Partneri', %1)").arg(n)});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava([](const QString&, int) { return true; });
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Autoinc")}));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Partneri ADD CountryCode VARCHAR(3)"),
                           QStringLiteral("ALTER TABLE Partneri ADD CenovnikID VARCHAR(10)")}));
        QVERIFY(f->partner({{"Partner", "0100"}, {"NazivFirme", "O'Neil"}, {"Mesto", "Bar"}, {"PIB", "11111111"},
                            {"Kupac", 1}}));
    }
    void cleanup()
    {
        app::postaviProveruPrava({});
        master::oslobodiCPartner();
        f.reset();
    }

    // A new partner: code from the ceiling, roles and type by default; the
    // save refuses code, name, place and an invalid PIB in that order, then
    // writes the tidied row and advances the counter.
    void newPartnerSave()
    {
        QVERIFY(brojac(5));
        frmPartner frm;
        QVERIFY(frm.ucitaj(QString()));
        RecordNavigator* nav = frm.navigator();
        QCOMPARE(nav->formMode(), 0);
        QCOMPARE(polje(&frm, "txtPartner")->text(), QStringLiteral("0101"));
        QVERIFY(frm.findChild<QCheckBox*>(QStringLiteral("chkKD_0"))->isChecked());
        QVERIFY(frm.findChild<QCheckBox*>(QStringLiteral("chkKD_1"))->isChecked());
        QVERIFY(!frm.findChild<QCheckBox*>(QStringLiteral("chkKD_2"))->isChecked());

        polje(&frm, "txtPartner")->clear();
        nav->doAction(RecordNavigator::Save);
        polje(&frm, "txtPartner")->setText(QStringLiteral("0101"));
        nav->doAction(RecordNavigator::Save);
        polje(&frm, "txtNazivFirme")->setText(QStringLiteral("  Nova firma "));
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Šifra partnera se mora uneti"),
                                                   QStringLiteral("Naziv partnera se mora uneti"),
                                                   QStringLiteral("Mesto morate uneti")}));
        f->messages.clear();

        polje(&frm, "txtMesto")->setText(QStringLiteral("Kotor"));
        polje(&frm, "txtPIB")->setText(QStringLiteral(" 12-34 "));
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.last().text.endsWith(QStringLiteral("Ispravite PIB ili ga obrišite.")));
        QCOMPARE(f->messages.last().title, QStringLiteral("Partneri"));
        QCOMPARE(nav->formMode(), 0);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = '0101'")), QStringLiteral("0"));

        polje(&frm, "txtPIB")->setText(QStringLiteral("12.345.678"));
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(nav->formMode(), 1);
        QCOMPARE(red(QStringLiteral("0101"), QStringLiteral("NazivFirme, Mesto, PIB, Kupac, Dobavljac, Tip, Kategorija")),
                 QStringLiteral("Nova firma|Kotor|12345678|1|1|0|0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Partneri'")), QStringLiteral("6"));
    }

    // The name test on leaving the box of a new row (an apostrophe is data),
    // not on a changed row; a foreign partner's PIB passes as typed; a
    // changed row with an invalid PIB asks.
    void duplicatesAndChangedRow()
    {
        frmPartner frm;
        QVERIFY(frm.ucitaj(QString()));
        polje(&frm, "txtNazivFirme")->setText(QStringLiteral("O'Neil"));
        QVERIFY(!frm.txtNazivFirme_Validate());
        QCOMPARE(f->messages.last().text, QStringLiteral("Dupliranje naziva partnera nije dozvoljeno!!!"));
        polje(&frm, "txtNazivFirme")->setText(QStringLiteral("O'Neill"));
        QVERIFY(frm.txtNazivFirme_Validate());
        polje(&frm, "txtMesto")->setText(QStringLiteral("Bar"));
        polje(&frm, "txtZemlja")->setText(QStringLiteral("DEU"));
        polje(&frm, "txtPIB")->setText(QStringLiteral(" DE-12 "));
        f->messages.clear();
        frm.navigator()->doAction(RecordNavigator::Save);
        QVERIFY(f->messages.texts().isEmpty());
        const QString nova = polje(&frm, "txtPartner")->text();
        QCOMPARE(red(nova, QStringLiteral("PIB, CountryCode")), QStringLiteral("DE-12|DEU"));

        // Back on O'Neil: renaming is not tested, an invalid PIB asks.
        QVERIFY(frm.rsP()->find(QStringLiteral("Partner = '0100'"), 0, ado::SearchDirection::Forward,
                                ado::FindStart::First));
        frm.navigator()->doAction(RecordNavigator::Edit);
        polje(&frm, "txtNazivFirme")->setText(QStringLiteral("O'Neill"));
        QVERIFY(frm.txtNazivFirme_Validate());
        polje(&frm, "txtPIB")->setText(QStringLiteral("12-34"));
        f->messages.answer(MsgNo);
        frm.navigator()->doAction(RecordNavigator::Save);
        QVERIFY(f->messages.last().text.endsWith(QStringLiteral("Snimiti ipak?")));
        QCOMPARE(frm.navigator()->formMode(), 0);
        f->messages.answer(MsgYes);
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(frm.navigator()->formMode(), 1);
        QCOMPARE(red(QStringLiteral("0100"), QStringLiteral("NazivFirme, PIB")), QStringLiteral("O'Neill|12-34"));
    }

    // With the unique index a stored PIB is refused on a new row, not on
    // the row that holds it.
    void uniquePib()
    {
        QVERIFY(f->izvrsi({QStringLiteral("CREATE UNIQUE INDEX UQ_Partneri_Pib ON Partneri (PIB)")}));
        frmPartner frm;
        QVERIFY(frm.ucitaj(QString()));
        QVERIFY(frm.jedinstvenPib());
        polje(&frm, "txtPIB")->setText(QStringLiteral("11.111.111"));
        QVERIFY(!frm.txtPIB_Validate());
        QCOMPARE(polje(&frm, "txtPIB")->text(), QStringLiteral("11111111"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Dupliranje PIB-a partnera nije dozvoljena!!!"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
        QVERIFY(frm.rsP()->find(QStringLiteral("Partner = '0100'"), 0, ado::SearchDirection::Forward,
                                ado::FindStart::First));
        frm.navigator()->doAction(RecordNavigator::Edit);
        QVERIFY(frm.txtPIB_Validate());
    }

    // Without the discount right the discount and term are locked on a
    // changed row but open on a new one.
    void discountRight()
    {
        app::postaviProveruPrava([](const QString& k, int) { return k != QLatin1String("RabatnaPolitika"); });
        frmPartner frm;
        QVERIFY(frm.ucitaj(QStringLiteral("100")));
        QCOMPARE(polje(&frm, "txtPartner")->text(), QStringLiteral("0100"));
        frm.navigator()->doAction(RecordNavigator::Edit);
        QVERIFY(!polje(&frm, "txtPopust")->isEnabled());
        QVERIFY(!polje(&frm, "txtRok_0")->isEnabled());
        frm.navigator()->doAction(RecordNavigator::Cancel);
        frm.navigator()->doAction(RecordNavigator::AddNew);
        QVERIFY(polje(&frm, "txtPopust")->isEnabled());
    }

    // Copying a customer gives its next branch and leaves the columns
    // ending in ID behind; closing hands the partner to the shared object,
    // refreshed after a save.
    void copyAndHandOver()
    {
        QVERIFY(f->partner({{"Partner", "1234"}, {"NazivFirme", "Kupac"}, {"Mesto", "Bar"}, {"Kupac", 1},
                            {"CenovnikID", "C1"}, {"AsortimanId", 5}, {"Rok", 30}}));
        QVERIFY(f->partner({{"Partner", "123401"}, {"NazivFirme", "Kupac 1"}, {"Mesto", "Bar"}, {"Kupac", 1}}));
        QVERIFY(f->partner({{"Partner", "123402"}, {"NazivFirme", "Kupac 2"}, {"Mesto", "Bar"}, {"Kupac", 1}}));
        QVERIFY(master::napraviCPartner());
        frmPartner frm;
        QVERIFY(frm.ucitaj(QStringLiteral("1234")));
        frm.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->setChecked(true);
        frm.navigator()->doAction(RecordNavigator::AddNew);
        QCOMPARE(polje(&frm, "txtPartner")->text(), QStringLiteral("123403"));
        QCOMPARE(polje(&frm, "txtCenovnikID")->text(), QString());
        QCOMPARE(polje(&frm, "txtAsortimanId")->text(), QString());
        QCOMPARE(polje(&frm, "txtRok_0")->text(), QStringLiteral("30"));
        QVERIFY(frm.findChild<QCheckBox*>(QStringLiteral("chkKD_3"))->isChecked());
        polje(&frm, "txtNazivFirme")->setText(QStringLiteral("Kupac 3"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(red(QStringLiteral("123403"), QStringLiteral("Poslovnica, Rok, CenovnikID")),
                 QStringLiteral("1|30|<null>"));
        frm.close();
        // The new row is in the shared list only after the refresh.
        QVERIFY(master::cPartner()->NazivPartnera().startsWith(QStringLiteral("Kupac 3")));

        // No save: the shared object only moves to the code; an unknown
        // code opens on the last partner.
        frmPartner drugi;
        QVERIFY(drugi.ucitaj(QStringLiteral("7777")));
        QCOMPARE(polje(&drugi, "txtPartner")->text(), QStringLiteral("123403"));
        drugi.rsP()->moveFirst();
        drugi.close();
        QCOMPARE(master::cPartner()->partner(), QStringLiteral("0100"));
    }

    // The account-lookup button asks the configured service and changes
    // nothing; without a configured address nothing is sent.
    void accountLookup()
    {
        test::LocalHttpServer server;
        frmPartner frm;
        QVERIFY(frm.ucitaj(QStringLiteral("0100")));
        polje(&frm, "txtPIB")->setText(QStringLiteral(" 12 345 "));
        frm.ProveriPibNaWebu();
        QVERIFY(server.requests.isEmpty());

        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("AdresaServisaRacuna"),
                              server.base());
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("KorisnikServisaRacuna"),
                              QStringLiteral("ana"));
        QVERIFY(app::CredentialStore().store(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()),
                                             QStringLiteral("*"), QStringLiteral("ana"), QStringLiteral("t4jna")));
        frm.ProveriPibNaWebu();
        QCOMPARE(server.requests, QStringList{QStringLiteral("GET /Racuni/hs/api/v1/racuni/12%20345")});
        QVERIFY(server.requestHeaders.value(0).contains("Authorization: Basic " + QByteArray("ana:t4jna").toBase64()));
        QCOMPARE(polje(&frm, "txtPIB")->text(), QStringLiteral(" 12 345 "));
        QCOMPARE(red(QStringLiteral("0100"), QStringLiteral("PIB")), QStringLiteral("11111111"));
        QVERIFY(f->messages.texts().isEmpty());
    }

    // The account of the row goes to ZiroR (one per bank); a bank that is
    // not a number is told in the status bar.
    void accounts()
    {
        frmPartner frm;
        QVERIFY(frm.ucitaj(QStringLiteral("0100")));
        QVERIFY(frm.UpisiZiroRacun(QStringLiteral("0100"), QStringLiteral("510-0000000012345-67")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT ZiroRacun FROM ZiroR WHERE Partner = '0100'")),
                 QStringLiteral("510-0000000012345-67"));
        QVERIFY(!frm.UpisiZiroRacun(QStringLiteral("0100"), QStringLiteral("ABC-1")));
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravan upis žiro računa"));
        frm.navigator()->doAction(RecordNavigator::Edit);
        const QString kb = MojModul::IzracunajKontrolniBroj(QStringLiteral("5100000000012345"));
        QVERIFY(kb.size() == 2);
        polje(&frm, "txtZiroRacun")->setText(QStringLiteral("510-0000000012345-") + kb);
        QVERIFY(frm.txtZiroRacun_Validate());
        polje(&frm, "txtZiroRacun")->setText(QStringLiteral("510-0000000012345-")
                                             + (kb == QLatin1String("00") ? QStringLiteral("01") : QStringLiteral("00")));
        f->messages.answer(MsgNo);
        QVERIFY(!frm.txtZiroRacun_Validate());
        QCOMPARE(f->messages.last().title, QStringLiteral("Kontrola žiro računa"));
        polje(&frm, "txtZiroRacun")->setText(QStringLiteral("510000000001234568"));
        QVERIFY(frm.txtZiroRacun_Validate());
    }

    // By mouse and keys: the picture beside the account list opens the
    // row's accounts; coming back to the window with a changed row open
    // puts the focus in the code box, as with a new row; a save the
    // table's key refuses says the navigator's error number on its last
    // line.
    void pictureActivationAndRefusedSave()
    {
        QVariantList ziro;
        app::registrujFormu(QStringLiteral("frmZiro"), [&ziro](const QVariantList& a, bool modalno) {
            ziro = a;
            ziro << modalno;
            return app::Ishod::ok();
        });
        frmPartner frm;
        QVERIFY(frm.ucitaj(QStringLiteral("0100")));
        frm.show();
        QApplication::setActiveWindow(&frm);
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        auto* slika = frm.findChild<QLabel*>(QStringLiteral("Picture1_1"));
        QVERIFY(slika && slika->isVisible());
        QTest::mouseClick(slika, Qt::LeftButton);
        QCOMPARE(ziro.value(0).toString(), QStringLiteral("0100"));
        QCOMPARE(ziro.value(3).toBool(), true);

        RecordNavigator* nav = frm.navigator();
        auto dugme = [nav](const char* ime) { return nav->findChild<QToolButton*>(QLatin1String(ime)); };
        QTest::mouseClick(dugme("cmdIzmena"), Qt::LeftButton);
        QCOMPARE(nav->formMode(), 0);
        QTest::mouseClick(polje(&frm, "txtNazivFirme"), Qt::LeftButton);
        QWidget drugi;
        drugi.show();
        QApplication::setActiveWindow(&drugi);
        QVERIFY(QTest::qWaitForWindowActive(&drugi));
        QApplication::setActiveWindow(&frm);
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        QCOMPARE(QApplication::focusWidget(), polje(&frm, "txtPartner"));
        QTest::mouseClick(dugme("cmdOdustani"), Qt::LeftButton);
        QCOMPARE(nav->formMode(), 1);

        QTest::mouseClick(dugme("cmdNovi"), Qt::LeftButton);
        QCOMPARE(nav->formMode(), 0);
        for (const auto& [ime, tekst] : {std::pair{"txtPartner", "0100"}, {"txtNazivFirme", "Druga firma"},
                                         {"txtMesto", "Budva"}}) {
            QLineEdit* e = polje(&frm, ime);
            QTest::mouseClick(e, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), e);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QLatin1String(tekst));
        }
        f->messages.clear();
        QTest::mouseClick(dugme("cmdUpis"), Qt::LeftButton);
        QCOMPARE(nav->formMode(), 0);
        QVERIFY2(!f->messages.shown().isEmpty(), "the refused save said nothing");
        const QStringList redovi = f->messages.last().text.split(u'\n');
        QCOMPARE(redovi.value(0), QStringLiteral("Greška u pristupu i manipulaciji podacima "));
        // The database's description may take several lines of its own.
        QVERIFY(redovi.size() >= 4);
        bool broj = false;
        redovi.last().toInt(&broj);
        QVERIFY2(broj, qPrintable(redovi.last()));
        QCOMPARE(f->jedan(QStringLiteral("SELECT NazivFirme FROM Partneri WHERE Partner = '0100'")), QStringLiteral("O'Neil"));
    }

    // A code typed after the proposal (the box holds the proposal, the
    // cursor at its end) is refused in words before anything is written,
    // in both entry forms; the code typed again is saved as typed.  A
    // configuration wider than the column proposes no code past it.
    void codeLongerThanItsColumn_data()
    {
        QTest::addColumn<bool>("lite");
        QTest::addColumn<int>("duzina");
        QTest::addColumn<QString>("predlog");
        QTest::newRow("puna, 6") << false << 6 << QStringLiteral("000001");
        QTest::newRow("lite, 6") << true << 6 << QStringLiteral("000001");
        QTest::newRow("puna, 10 u konfiguraciji") << false << 10 << QStringLiteral("000001");
        QTest::newRow("lite, 10 u konfiguraciji") << true << 10 << QStringLiteral("000001");
    }
    void codeLongerThanItsColumn()
    {
        QFETCH(bool, lite);
        QFETCH(int, duzina);
        QFETCH(QString, predlog);
        app::konfiguracija().DuzinaPartner = qint16(duzina);
        app::konfiguracija().DajNulePartner = false;
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Partneri")}));
        QVERIFY(brojac(0));
        std::unique_ptr<QDialog> frm;
        if (lite) {
            auto* l = new frmPartnerLite;
            frm.reset(l);
            QVERIFY(l->ucitaj(QString()));
        } else {
            auto* p = new frmPartner;
            frm.reset(p);
            QVERIFY(p->ucitaj(QString()));
        }
        frm->show();
        QApplication::setActiveWindow(frm.get());
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        auto* nav = frm->findChild<RecordNavigator*>();
        QVERIFY(nav);
        auto dugme = [nav](const char* ime) { return nav->findChild<QToolButton*>(QLatin1String(ime)); };
        QCOMPARE(nav->formMode(), 0);
        QLineEdit* sifra = polje(frm.get(), "txtPartner");
        QCOMPARE(sifra->text(), predlog);
        auto kucaj = [&](const char* ime, const QString& tekst, bool preko) {
            QLineEdit* e = polje(frm.get(), ime);
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, preko ? Qt::Key_A : Qt::Key_End, preko ? Qt::ControlModifier : Qt::NoModifier);
            QTest::keyClicks(e, tekst);
        };
        kucaj("txtPartner", QStringLiteral("9902"), false);
        kucaj("txtNazivFirme", QStringLiteral("Kupac"), true);
        kucaj("txtMesto", QStringLiteral("Bar"), true);
        f->messages.clear();
        QTest::mouseClick(dugme("cmdUpis"), Qt::LeftButton);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Šifra partnera \"0000019902\" je preduga: može imati najviše 6 znakova.")});
        QCOMPARE(nav->formMode(), 0);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Partneri")), QStringLiteral("0"));

        kucaj("txtPartner", QStringLiteral("902"), true);
        f->messages.clear();
        QTest::mouseClick(dugme("cmdUpis"), Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{});
        QCOMPARE(nav->formMode(), 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Partner || '|' || NazivFirme FROM Partneri")),
                 QStringLiteral("902|Kupac"));
        // The shared partner object fills a number with zeros only up to
        // the column.
        app::konfiguracija().DajNulePartner = true;
        QCOMPARE(master::normalizovanaSifraPartnera(QStringLiteral("902")), QStringLiteral("000902"));
    }

    // The simplified form numbers from the counter and makes a customer and
    // supplier; only code and name are required.
    void liteForm()
    {
        QVERIFY(brojac(41));
        frmPartnerLite frm;
        QVERIFY(frm.ucitaj(QString()));
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("txtPartner"))->text(), QStringLiteral("0042"));
        frm.findChild<QLineEdit*>(QStringLiteral("txtNazivFirme"))->setText(QStringLiteral("Lite"));
        frm.findChild<QLineEdit*>(QStringLiteral("txtPartner"))->setText(QStringLiteral("0500"));
        frm.findChild<QLineEdit*>(QStringLiteral("txtPIB"))->setText(QStringLiteral("12-34"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(red(QStringLiteral("0500"), QStringLiteral("Kupac, Dobavljac, Proizvodjac, PIB")),
                 QStringLiteral("1|1|0|12-34"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Partneri'")), QStringLiteral("42"));
        frm.navigator()->doAction(RecordNavigator::AddNew);
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("txtPartner"))->text(), QStringLiteral("0043"));
        frm.findChild<QLineEdit*>(QStringLiteral("txtNazivFirme"))->clear();
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Naziv partnera se mora uneti")});
    }
};

VRK_TEST_MAIN(TstFrmPartner)
#include "tst_frmpartner.moc"
