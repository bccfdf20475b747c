// A user limited to one firm whose login the administrator renames in the
// users' dialog, or only spells with other letters' case, driven by keys
// and mouse: the firm choice still offers him only his firm, on both
// databases.
#include "testsupport/TestMain.h"
#include "SystemFixture.h"

#include "core/session/OpenConnection.h"
#include "core/session/StartDialogs.h"
#include "core/session/SystemDatabase.h"
#include "platform/security/UserAdminDialog.h"
#include "platform/security/UserStore.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// Stands in for the firm chooser: notes the active firms it is offered and
// cancels.
class Chooser : public app::FirmYearChooser
{
public:
    // The list is held by reference, so it must outlive the chooser; the test class passes its own
    // member and can read the result after the chooser is gone.
    explicit Chooser(QStringList& offered) : m_offered(offered) {}
    // Runs the query it is handed on a connection of its own to the system database. A failed
    // QVERIFY leaves just this method, with the test marked as failed.
    void Prikaz(const QString& sql, const QVariantList& params, const QString&) override
    {
        // Emptied before anything can fail, so a chooser that cannot connect leaves an empty list
        // and not the firms of the call before.
        m_offered.clear();
        ado::Connection c;
        QVERIFY(app::openWithCredentials(c, db::runState().SisKonekcija));
        QSqlQuery q;
        QVERIFY(c.select(q, sql, params));
        while (q.next())
            if (q.value(QStringLiteral("Aktivno")).toInt() != 0)
                m_offered << q.value(QStringLiteral("Sifra")).toString();
    }

private:
    QStringList& m_offered;
};

} // namespace

// Each test gets a new system fixture, and the chosen firms travel from a Chooser, made by the
// factory, through m_offered to offeredTo(). The rename itself goes through the real dialog and
// store on that same system database.
class TstPreimenovaniKorisnik : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    QStringList m_offered;

    // Opens the firm choice as the given login and returns the codes that the Chooser wrote to
    // m_offered while the choice was running.
    QStringList offeredTo(const QString& typed)
    {
        app::appState().KorisnikLogin = typed;
        test::ScriptedMessageService msg;
        MojModul::OtvoriKnj(true);
        return m_offered;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = m_f.setUp(dialect);
        // A fixture that could not be set up is passed on as null, so the macro deals with a
        // database that is not available before the test touches it.
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        m_offered.clear();
        app::setFirmYearChooserFactory([this] { return std::make_unique<Chooser>(m_offered); });
    }
    // The factory holds this object and is removed first; the connections follow, so that the next
    // row starts from a new fixture.
    void cleanup()
    {
        app::setFirmYearChooserFactory(nullptr);
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    // The two rows differ in what becomes of the old login: "ana.markovic" sets it free, while
    // "ANA" is still the same login in other letters.
    void renamedLoginKeepsItsFirm_data()
    {
        QTest::addColumn<QString>("novi");
        QTest::newRow("renamed") << "ana.markovic";
        QTest::newRow("letter case only") << "ANA";
    }
    void renamedLoginKeepsItsFirm()
    {
        QFETCH(QString, novi);
        security::UserStore store(m_f.sys->connection());
        const int admin = store.addUser({0, QStringLiteral("admin"), QStringLiteral("Administrator"), true, true},
                                        QStringLiteral("admin-lozinka"));
        const int ana = store.addUser({0, QStringLiteral("ana"), QStringLiteral("Ana Marković"), false, true},
                                      QStringLiteral("ana-lozinka"));
        QVERIFY(admin > 0 && ana > 0);
        // The limit is tied to the login text and not to the numeric id, which is why a rename has
        // to carry this row along.
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '02')");
        // The starting point: before the rename the limit already works, so a later "02" means
        // that it was kept.
        QCOMPARE(offeredTo(QStringLiteral("ana")), QStringList{"02"});

        test::ScriptedMessageService msg;
        security::UserAdminDialog dlg(store, admin);
        dlg.resize(900, 600);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto* lista = dlg.findChild<QListWidget*>(QStringLiteral("lstKorisnici"));
        auto* login = dlg.findChild<QLineEdit*>(QStringLiteral("txtKorisnik"));
        auto* sacuvaj = dlg.findChild<QPushButton*>(QStringLiteral("cmdSacuvaj"));
        QVERIFY(lista && login && sacuvaj);
        QListWidgetItem* red = nullptr;
        // The separator is part of the prefix, so a login that merely begins with "ana" does not
        // match.
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith(QStringLiteral("ana - ")))
                red = lista->item(i);
        QVERIFY(red);
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list itself.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(red).center());
        QTRY_COMPARE(login->text(), QStringLiteral("ana"));
        QTest::mouseClick(login, Qt::LeftButton, {}, login->rect().center());
        // Selects the old login so that the typed text replaces it; otherwise the new one would be
        // inserted into "ana".
        QTest::keyClick(login, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(login, novi);
        QTest::mouseClick(sacuvaj, Qt::LeftButton, {}, sacuvaj->rect().center());
        // Only the word that it was saved: no refusal.
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("Korisnik %1 i njegova prava su sačuvani.").arg(novi)});
        QCOMPARE(store.user(ana)->login, novi);

        // Whichever way he types the new login, and never under the old one.
        QCOMPARE(offeredTo(novi), QStringList{"02"});
        // For "ANA" this types "ana", the spelling from before the change; for "ana.markovic" it
        // repeats the same text.
        QCOMPARE(offeredTo(novi.toLower()), QStringList{"02"});
        // After a real rename nobody limited has the old login, so both firms are offered. For
        // "ANA" the comparison gives 0 and the check is left out, because "ana" still means him.
        if (novi.compare(QStringLiteral("ana"), Qt::CaseInsensitive) != 0)
            QCOMPARE(offeredTo(QStringLiteral("ana")), (QStringList{"01", "02"}));

        // Removed, he leaves no limit behind for a later user of that login.
        QCOMPARE(dlg.editedUserId(), ana);
        auto* brisi = dlg.findChild<QPushButton*>(QStringLiteral("cmdBrisi"));
        QVERIFY(brisi);
        // The answer is set before the click, since the question comes up while the click is being
        // handled.
        msg.answer(MsgYes);
        QTest::mouseClick(brisi, Qt::LeftButton, {}, brisi->rect().center());
        QVERIFY(!store.user(ana));
        QVERIFY(m_f.sys->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM secUsersFirma")).toInt() == 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, or the program would not link.
VRK_TEST_MAIN(TstPreimenovaniKorisnik)
#include "tst_preimenovanikorisnik.moc"
