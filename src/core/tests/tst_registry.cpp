// The registry of forms and engines and the hooks of the main window: what
// a lower library gets when the higher one registered, and when nobody did.
#include "testsupport/TestMain.h"
#include "core/launch/ProgramInfo.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/Motori.h"
#include "core/registry/StanjeArtikla.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtTest/QTest>

#include <stdexcept>

using namespace vrk::app;

namespace {

// The 7 serves as a mark: enginesByInterface reads it back to see that the object it was given
// really is a Brojac.
class Brojac : public Motor
{
public:
    virtual int vrednost() const { return 7; }
};

// Derives from Motor, so it can be registered, but not from Brojac, so a caller asking for Brojac
// must not receive it.
class Drugi : public Motor
{
};

} // namespace

// The registries, the main window hooks and the shared objects live for the whole process. Each
// slot therefore takes back what it put in before it ends; a name or hook left behind would change
// the result of the slots that follow.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void openerGetsArgumentsAndModal()
    {
        vrk::test::ScriptedMessageService msg;
        QVariantList dobio;
        bool modal = false;
        // The opener writes into locals of this slot through references, which is why it has to be
        // unregistered before the slot returns.
        registrujFormu(QStringLiteral("frmKalkMp"), [&](const QVariantList& a, bool m) {
            dobio = a;
            modal = m;
            return Ishod::ok();
        });
        // Callers spell design names with varying case.
        QVERIFY(imaFormu(QStringLiteral("FRMKALKMP")));
        // The name is written in a third way here and still finds the opener. The four arguments
        // must arrive in the same order and with the same values, the blank one included, because
        // an opener reads them by position.
        const Ishod i = otvoriFormu(QStringLiteral("frmkalkmp"), {125, QString(), 0, 2}, true);
        QVERIFY(i.uspeh);
        QCOMPARE(dobio, (QVariantList{125, QString(), 0, 2}));
        QVERIFY(modal);
        QVERIFY(msg.shown().isEmpty());
        odjaviFormu(QStringLiteral("frmKalkMp"));
        QVERIFY(!imaFormu(QStringLiteral("frmKalkMp")));
    }

    // The stock browser is one window: the one shown last goes back to its
    // opener; an opening that fails forgets it.
    void stockBrowserKeepsOneWindow()
    {
        vrk::test::ScriptedMessageService msg;
        // A bare QObject stands for the browser window, since only its address is compared.
        QObject prozor;
        QList<QVariantList> pozivi;
        QList<bool> modalni;
        bool uspeh = true;
        registrujFormu(QStringLiteral("frmStanje"), [&](const QVariantList& a, bool m) {
            pozivi << a;
            modalni << m;
            if (!uspeh)
                return Ishod::greska(5, QStringLiteral("ne"));
            Ishod i = Ishod::ok();
            i.forma = &prozor;
            return i;
        });
        // Four calls follow. The first finds no remembered window and passes null; the second
        // passes the window returned by the first; the third passes it too but fails; the fourth
        // passes null again, because the failure dropped it.
        Module1::PrikaziStanjeArtikla(QStringLiteral("000123"), QStringLiteral("02"));
        Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        uspeh = false;
        Module1::PrikaziStanjeArtikla();
        uspeh = true;
        Module1::PrikaziStanjeArtikla();
        QCOMPARE(pozivi.size(), 4);
        QCOMPARE(pozivi[0].value(0).toString(), QStringLiteral("000123"));
        QCOMPARE(pozivi[0].value(1).toString(), QStringLiteral("02"));
        QCOMPARE(pozivi[0].value(2).value<QObject*>(), nullptr);
        QCOMPARE(pozivi[1].value(2).value<QObject*>(), &prozor);
        QCOMPARE(modalni, (QList<bool>{false, true, false, false}));
        QCOMPARE(pozivi[2].value(2).value<QObject*>(), &prozor);
        QCOMPARE(pozivi[3].value(2).value<QObject*>(), nullptr);
        odjaviFormu(QStringLiteral("frmStanje"));
    }

    void unregisteredNameShowsTheMessageOnce()
    {
        vrk::test::ScriptedMessageService msg;
        Ishod i = otvoriFormu(QStringLiteral("frmNePostoji"), {1});
        QVERIFY(!i.uspeh);
        QVERIFY(i.nijeRegistrovano);
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().text, QStringLiteral("Opcija trenutno nije dostupna u ovoj verziji programa."));
        QCOMPARE(msg.last().title, programTitle());
        // The mask keeps bits 4 to 6 of the style, so buttons or other flags outside them do not
        // affect the comparison.
        QCOMPARE(msg.last().style & 0x70, int(vrk::MsgInformation));

        // The quiet form leaves the wording to the caller.
        i = pokusajFormu(QStringLiteral("frmNePostoji"));
        QVERIFY(i.nijeRegistrovano);
        // Still one message: pokusajFormu sets the same nijeRegistrovano flag but shows nothing.
        QCOMPARE(msg.shown().size(), 1);
    }

    void failuresComeBackToTheCaller()
    {
        vrk::test::ScriptedMessageService msg;
        registrujFormu(QStringLiteral("frmA"), [](const QVariantList&, bool) {
            return Ishod::greska(3265, QStringLiteral("Nema tabele"), QStringLiteral("42S02"));
        });
        Ishod i = otvoriFormu(QStringLiteral("frmA"));
        QVERIFY(!i.uspeh);
        // This flag separates a form that failed from a name nobody registered; only the latter
        // got the standard message above.
        QVERIFY(!i.nijeRegistrovano);
        QCOMPARE(i.broj, 3265);
        QCOMPARE(i.sqlState, QStringLiteral("42S02"));

        // Registering the same name again replaces the earlier opener. An exception thrown by an
        // opener must not escape otvoriFormu: it comes back as a failed Ishod with the exception's
        // text.
        registrujFormu(QStringLiteral("frmA"), [](const QVariantList&, bool) -> Ishod {
            throw std::runtime_error("puklo");
        });
        i = otvoriFormu(QStringLiteral("frmA"));
        QVERIFY(!i.uspeh);
        QCOMPARE(i.tekst, QStringLiteral("puklo"));
        QVERIFY(msg.shown().isEmpty());
        odjaviFormu(QStringLiteral("frmA"));
    }

    void enginesByInterface()
    {
        QVERIFY(!napraviMotor<Brojac>(QStringLiteral("Brojac")));
        registrujMotor(QStringLiteral("Brojac"), [] { return std::make_unique<Brojac>(); });
        auto b = napraviMotor<Brojac>(QStringLiteral("brojac"));
        QVERIFY(b);
        QCOMPARE(b->vrednost(), 7);
        // An object of another interface is not handed out as this one.
        registrujMotor(QStringLiteral("Brojac"), [] { return std::make_unique<Drugi>(); });
        // The factory still makes an object, but the type check fails and the caller gets an empty
        // pointer, just as for an unknown name.
        QVERIFY(!napraviMotor<Brojac>(QStringLiteral("Brojac")));
        odjaviMotor(QStringLiteral("Brojac"));
        QVERIFY(!imaMotor(QStringLiteral("Brojac")));
    }

    void hooksWithoutMainWindow()
    {
        glavniProzor() = {};
        // With no hooks set, the print preview answer is true, the menu answer false and the
        // active form null, while the calls without a result simply return.
        QVERIFY(pregledPreStampe());
        QVERIFY(!mnuTabela0());
        QVERIFY(!aktivnaForma());
        Tajmer100();
        prikaziLogo(false);
        dugmeTabela(QStringLiteral("tabela"));

        int tajmer = 0;
        glavniProzor().Tajmer100 = [&] { ++tajmer; };
        // Returns the opposite of the default, so a false result shows that the hook was really
        // asked.
        glavniProzor().PregledPreStampe = [] { return false; };
        Tajmer100();
        QCOMPARE(tajmer, 1);
        QVERIFY(!pregledPreStampe());
        glavniProzor() = {};
    }

    void sharedObjects()
    {
        // A reference, not a copy: the hooks set below must sit on the very object that
        // oslobodiDeljeneObjekte goes through.
        DeljeniObjekat& a = cArtikalVeza();
        a = {};
        // Nothing installed: ready at once, making and dropping are harmless.
        QVERIFY(!a.registrovan());
        QVERIFY(a.Spreman());
        a.Napravi();

        bool postoji = false, gotov = false;
        int javljeno = 0;
        // Making the object already announces it once; the direct JaviOtvoren further down brings
        // the count to 2.
        a.napravi = [&] { postoji = true; a.JaviOtvoren(); };
        a.oslobodi = [&] { postoji = false; gotov = false; };
        a.StatusRs = [&] { return gotov; };
        a.POtvoren = [&] { ++javljeno; };
        a.Napravi();
        QVERIFY(postoji);
        // The object exists but StatusRs still says false, so existing and being ready are
        // separate things.
        QVERIFY(!a.Spreman());
        gotov = true;
        a.JaviOtvoren();
        QCOMPARE(javljeno, 2);
        QVERIFY(a.Spreman());
        oslobodiDeljeneObjekte();
        QVERIFY(!postoji);
        // The hooks refer to locals of this slot and must not outlive it.
        a = {};
    }
};

VRK_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
