// What a superuser administers from the firm and year chooser, headless:
// the three buttons and their enabling, a new bookkeeping with its
// database, the payroll database, the firm editor, a year reactivated and
// a new fiscal year opened from the nearest earlier year.
#include "testsupport/TestMain.h"
#include "app/start/frmKnj.h"
#include "core/registry/Forme.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/session/Izdanje.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// Prikaz blocks in the dialog's own event loop, so the action is armed before the call and run by
// a timer that fires inside that loop. The active modal window is matched by object name and any
// other modal window is passed over. Each call must be followed by opening the named window, since
// only a match stops the timer.
void whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The captures are copies because the lambda runs long after this function has returned.
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name)
            return;
        // Stopped before act runs, because act may enter another event loop, where a live timer
        // would find the same window and start act again. The deletion is deferred since this
        // lambda, and the act it holds, belong to the timer's connection and are still in use.
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

template <class T>
T* child(QWidget* w, const char* name)
{
    // The search covers all descendants, so a control is found however deep its layout places it.
    // A missing one ends the whole test run through qFatal, which lets callers use the result
    // without a null check.
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QPushButton* dugme(QWidget* w, const char* name)
{
    return child<QPushButton>(w, name);
}

} // namespace

// Each slot scripts the message answers, drives the real chooser through izbor and then reads the
// system database. The databases are built once in initTestCase and shared by all slots, which run
// in declaration order: a slot that changes firm 01 or its years puts them back, while new firms
// (ABC, GHI) stay.
class TstFrmKnjAdmin : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The folder holding the system database and the databases the chooser creates; izbor hands it
    // to the program as PutBaze.
    QString m_deljeno;
    QString m_sistem;
    QVariantList m_editor;          // arguments the firm editor got last
    QString m_nazivIzEditora;       // the name the editor gives the new firm
    QString m_bazaIzEditora;        // the database the editor gives it, when set

    // Opens a separate connection for each call, so a check reads what the chooser has stored and
    // not the state of a connection a test kept open.
    std::unique_ptr<ado::Connection> sistem()
    {
        auto c = std::make_unique<ado::Connection>();
        if (!c->open(m_sistem))
            qFatal("system database: %s", qPrintable(c->lastErrorText()));
        return c;
    }
    // A null result reads as 0 through toInt.
    int broj(const QString& sql, const QVariantList& p = {}) { return sistem()->scalar(sql, p).toInt(); }

    // Opens the chooser, lets `act` drive it, and answers what it answered.
    void izbor(const QString& knj, std::function<void(QWidget*)> act, frmKnj& f)
    {
        // The folder is set before the system connection is asked for, and the timer is armed
        // before Prikaz, which returns only when the dialog has closed. The caller owns f and can
        // read OK and Knjigovodstvo from it afterwards.
        db::runState().PutBaze = m_deljeno;
        app::sistemskaKonekcija();
        whenShown("frmKnj", [act](QWidget* dlg) {
            act(dlg);
            // Closes the dialog when act has left it open. A failing QVERIFY or QCOMPARE in act
            // returns from act alone, so this click still ends Prikaz and the test reports its
            // failure instead of hanging.
            if (dlg->isVisible())
                child<QPushButton>(dlg, "cmdCancel")->click();
        });
        f.Prikaz("SELECT * FROM Firma ORDER BY Sifra", {}, knj);
    }

private slots:
    void initTestCase()
    {
        // Set before anything else so that settings and data placed by these variables land in the
        // temporary folder and not in the user's own.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        m_deljeno = m_dir.filePath("deljeno");
        app::SystemAdministration admin(m_deljeno, QString(), [](const QString&) {});
        QVERIFY(admin.init());
        QVERIFY(admin.addFirm("01", "Mesara"));
        QVERIFY(admin.addFirm("09", "Stara radnja"));
        // The years are added out of order, so the nearest earlier year cannot be found by taking
        // the first or the last row: for 2025 it must be 2023.
        QVERIFY(admin.addYear("01", "2021"));
        QVERIFY(admin.addYear("01", "2023"));
        QVERIFY(admin.addYear("01", "2019"));
        m_sistem = admin.systemConnectionText();
        auto c = sistem();
        // One archived firm and one archived year of an active firm. Firm 09 serves the refused
        // code; year 2019 serves the reactivation and, as an archived year, the case with no
        // earlier year to open from.
        QVERIFY(c->execute("UPDATE Firma SET Aktivno = 0 WHERE Sifra = '09'"));
        QVERIFY(c->execute("UPDATE Godine SET Aktivno = 0 WHERE Godina = '2019'"));
        // The firm editor: records what it was given and names the firm.
        app::registrujFormu("frmKorisnici", [this](const QVariantList& a, bool) {
            m_editor = a;
            auto c = sistem();
            // A name or database not written shows in the list the tests compare.
            if (!m_nazivIzEditora.isEmpty())
                (void)c->execute("UPDATE Firma SET Firma = ? WHERE Sifra = ?", {m_nazivIzEditora, a.value(0)});
            // With no database set here the name is left to the chooser, as for firm ABC, whose
            // file becomes VRKABC_2024.db.
            if (!m_bazaIzEditora.isEmpty())
                (void)c->execute("UPDATE Firma SET Baza = ? WHERE Sifra = ?", {m_bazaIzEditora, a.value(0)});
            return app::Ishod::ok();
        });
    }

    void init()
    {
        // The editor's fields and the two program-wide settings outlive a slot, so they are reset
        // before each one.
        m_editor.clear();
        m_nazivIzEditora.clear();
        m_bazaIzEditora.clear();
        app::prava().PravoSuperuser = true;
        app::postaviSamoKnjigePdv(false);
    }

    void superuserSeesTheAdministration()
    {
        for (bool superuser : {false, true}) {
            app::prava().PravoSuperuser = superuser;
            frmKnj f;
            izbor("01", [superuser](QWidget* dlg) {
                // isHidden tells whether the button itself was hidden, whatever the state of its
                // parents.
                for (const char* b : {"cmdNoviKor(0)", "cmdNoviKor(1)", "cmdGodina"})
                    QCOMPARE(dugme(dlg, b)->isHidden(), !superuser);
                QCOMPARE(dugme(dlg, "cmdNoviKor(0)")->text(), QStringLiteral("&Novi korisnik"));
                QCOMPARE(dugme(dlg, "cmdNoviKor(1)")->toolTip(),
                         QStringLiteral("Izmena osnovnih podataka za korisnika koji je izabran"));
                QCOMPARE(dugme(dlg, "cmdGodina")->toolTip(), QStringLiteral("Kreiraj bazu podataka za novu poslovnu godinu"));
                // Disabled for a superuser too: it is enabled only after cmdOk has been pressed
                // for a year that is not open.
                QVERIFY(!dugme(dlg, "cmdGodina")->isEnabled());
                if (!superuser)
                    return;
                // A found code may be edited, a free one become a bookkeeping.
                QVERIFY(dugme(dlg, "cmdNoviKor(1)")->isEnabled());
                QVERIFY(!dugme(dlg, "cmdNoviKor(0)")->isEnabled());
                child<QLineEdit>(dlg, "txtKnj")->setText("XYZ");
                QVERIFY(!dugme(dlg, "cmdNoviKor(1)")->isEnabled());
                QVERIFY(dugme(dlg, "cmdNoviKor(0)")->isEnabled());
                child<QLineEdit>(dlg, "txtKnj")->setText("01");
                // The two buttons follow the filtered list and not the table: firm 01 exists, but
                // with nothing listed its code counts as free. That is why the code is checked
                // again when the bookkeeping is created. The filter ignores case, as "mes" finds
                // "Mesara".
                child<QLineEdit>(dlg, "txtFilter")->setText("nema takve");
                QVERIFY(dugme(dlg, "cmdNoviKor(0)")->isEnabled());
                child<QLineEdit>(dlg, "txtFilter")->setText("mes");
                QVERIFY(dugme(dlg, "cmdNoviKor(1)")->isEnabled());
            }, f);
        }
    }

    void firmDataOpensTheEditorAndRereadsTheList()
    {
        m_nazivIzEditora = "Mesara Bar";
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            // The typed year is what the editor receives as its second argument.
            child<QLineEdit>(dlg, "txtGodina")->setText("2023");
            dugme(dlg, "cmdNoviKor(1)")->click();
            // The list is read afresh, still on the firm.
            QCOMPARE(child<QLineEdit>(dlg, "txtKnj")->text(), QStringLiteral("01"));
        }, f);
        // The arguments are code, year and whether the firm is new: false here, true when
        // newBookkeepingGetsItsRowsAndDatabase opens the editor for ABC.
        QCOMPARE(m_editor, (QVariantList{"01", "2023", false}));
        QCOMPARE(sistem()->scalar("SELECT Firma FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("Mesara Bar"));
        // Restores the name for the slots that follow.
        QVERIFY(sistem()->execute("UPDATE Firma SET Firma = 'Mesara' WHERE Sifra = '01'"));
    }

    void missingYearEnablesOpeningAndArchivedYearIsReactivated()
    {
        test::ScriptedMessageService msg;
        // Answers are used in order: OK for the notice after cmdOk, Yes for the question after
        // cmdGodina.
        msg.answer(MsgOk);
        msg.answer(MsgYes);
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtGodina")->setText("2019");
            // An archived year counts as not open, so cmdOk refuses 2019, keeps the dialog up and
            // enables cmdGodina. Only cmdGodina finds the archived row and offers to reactivate it
            // instead of creating a database.
            dugme(dlg, "cmdOk")->click();
            QVERIFY(dugme(dlg, "cmdGodina")->isEnabled());
            // The window may not be active headless: the focus it keeps is the button.
            QCOMPARE(dlg->focusWidget(), static_cast<QWidget*>(dugme(dlg, "cmdGodina")));
            dugme(dlg, "cmdGodina")->click();
        }, f);
        QCOMPARE(msg.texts().value(0), QStringLiteral("Godina nije otvorena, pritisnite dugme Otvori Godinu za kreiranje "
                                                      "nove Baze podataka za godinu 2019"));
        QCOMPARE(msg.texts().value(1), QStringLiteral("Godina već postoji ali je trenutno neaktivna, da li želite da "
                                                      "Arhivirate ovu godina"));
        QCOMPARE(msg.titles().value(1), QStringLiteral("Aktiviranje godine"));
        QCOMPARE(broj("SELECT Aktivno FROM Godine WHERE Sifra = '01' AND Godina = '2019'"), 1);
        // Archived again, because noEarlierYearDoesNothing needs 2019 to be inactive.
        QVERIFY(sistem()->execute("UPDATE Godine SET Aktivno = 0 WHERE Godina = '2019'"));
    }

    void newBookkeepingGetsItsRowsAndDatabase()
    {
        test::ScriptedMessageService msg;
        msg.answer(MsgYes);
        m_nazivIzEditora = "Nova radnja";
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtKnj")->setText("ABC");
            child<QLineEdit>(dlg, "txtGodina")->setText("2024");
            dugme(dlg, "cmdNoviKor(0)")->click();
            QVERIFY(dugme(dlg, "cmdOk")->isEnabled());
            // Only the year just opened is listed, so the list has moved from firm 01 to the new
            // one.
            QCOMPARE(child<QListWidget>(dlg, "lstGodine")->count(), 1);
        }, f);
        QCOMPARE(msg.texts().value(0), QStringLiteral("Otvaranje novog knjigovodstva u tekućoj godini: 2024"));
        QCOMPARE(msg.titles().value(0), QStringLiteral("Novi korisnik"));
        QCOMPARE(m_editor, (QVariantList{"ABC", "2024", true}));
        const QString baza = QDir(m_deljeno).filePath("VRKABC_2024.db");
        QCOMPARE(sistem()->scalar("SELECT Baza FROM Firma WHERE Sifra = 'ABC'").toString(), baza);
        QCOMPARE(sistem()->scalar("SELECT Firma FROM Firma WHERE Sifra = 'ABC'").toString(), QStringLiteral("Nova radnja"));
        QCOMPARE(sistem()->scalar("SELECT Konfiguracija FROM Firma WHERE Sifra = 'ABC'").toString(), QStringLiteral("vrk"));
        QCOMPARE(sistem()->scalar("SELECT Baza FROM Godine WHERE Sifra = 'ABC' AND Godina = '2024'").toString(), baza);
        // At this point no slot has created Vorad/PlataBlanko.db, and the firm ends without a
        // payroll database.
        QCOMPARE(sistem()->scalar("SELECT BazaVorad FROM Firma WHERE Sifra = 'ABC'").toString(), QString());
        ado::Connection work;
        QVERIFY(work.open(MojModul::KonekcijaFirmeGodine("ABC", "2024")));
        // Rows in VrstePromena show that the database was filled and not merely created as an
        // empty file.
        QVERIFY(work.scalar("SELECT COUNT(*) FROM VrstePromena").toInt() > 0);
    }

    void takenCodesAreRefused_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("in the list") << "01" << "Šifra knjigovodstva već postoji";
        QTest::newRow("archived") << "09"
                                  << "Ova Šifra knjigovodstva već postoji ali je knjigovodstvo trenutno neaktivno. "
                                     "Pozovite VRK za aktiviranje Arhiviranih knjigovodstava";
    }
    void takenCodesAreRefused()
    {
        QFETCH(QString, sifra);
        QFETCH(QString, poruka);
        // Counted beforehand and compared afterwards, since earlier slots leave their own firms
        // and years behind.
        const int firme = broj("SELECT COUNT(*) FROM Firma"), godine = broj("SELECT COUNT(*) FROM Godine");
        test::ScriptedMessageService msg;
        msg.answer(MsgYes);
        frmKnj f;
        izbor("01", [sifra](QWidget* dlg) {
            // The list's first firm stays current; the code is typed.
            child<QLineEdit>(dlg, "txtKnj")->setText(sifra);
            child<QLineEdit>(dlg, "txtGodina")->setText("2024");
            // Code 01 is in the list, so the button is disabled and click would do nothing.
            // Enabling it by force reaches the refusal behind it.
            dugme(dlg, "cmdNoviKor(0)")->setEnabled(true);
            dugme(dlg, "cmdNoviKor(0)")->click();
        }, f);
        QCOMPARE(msg.last().text, poruka);
        QVERIFY(m_editor.isEmpty());
        QCOMPARE(broj("SELECT COUNT(*) FROM Firma"), firme);
        QCOMPARE(broj("SELECT COUNT(*) FROM Godine"), godine);
    }

    void failedDatabaseLeavesNoRows()
    {
        // An ordinary file stands where the database path needs a folder, so blokada/2024 cannot
        // be created, whatever rights the user running the test has.
        QFile blokada(m_dir.filePath("blokada"));
        QVERIFY(blokada.open(QIODevice::WriteOnly));
        blokada.close();
        m_bazaIzEditora = m_dir.filePath("blokada/2024/DEF2024.db");
        test::ScriptedMessageService msg;
        msg.answer(MsgYes);
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtKnj")->setText("DEF");
            child<QLineEdit>(dlg, "txtGodina")->setText("2024");
            dugme(dlg, "cmdNoviKor(0)")->click();
        }, f);
        QVERIFY(msg.last().text.startsWith("Baza podataka za knjigovodstvo DEF nije napravljena"));
        // The firm's row is written before the editor opens, as the editor's UPDATE relies on it.
        // A failed database must therefore take back rows already stored.
        QCOMPARE(broj("SELECT COUNT(*) FROM Firma WHERE Sifra = 'DEF'"), 0);
        QCOMPARE(broj("SELECT COUNT(*) FROM Godine WHERE Sifra = 'DEF'"), 0);
    }

    void payrollDatabaseTakesTheFirm()
    {
        // Quotes and the asterisk are dropped, the run of spaces shrinks to one and the code is
        // appended after an underscore.
        QCOMPARE(frmKnj::PredlogVorad("Firma \"Sever\" *   d.o.o.", "GHI"), QStringLiteral("Firma Sever d.o.o._GHI"));
        QDir().mkpath(QDir(m_deljeno).filePath("Vorad"));
        // The blank payroll database from which the firm's own is made. The inner block ends its
        // connection before the chooser needs the file.
        const QString blanko = QDir(m_deljeno).filePath("Vorad/PlataBlanko.db");
        {
            ado::ConnectionSpec s;
            s.dialect = ado::Dialect::Sqlite;
            s.database = blanko;
            s.createIfMissing = true;
            ado::Connection b;
            QVERIFY(b.open(s));
            QVERIFY(b.execute("CREATE TABLE Firma (Id INTEGER, Sifra VARCHAR(2), Firma VARCHAR(100), Mesto VARCHAR(50))"));
        }
        test::ScriptedMessageService msg;
        msg.answer(MsgYes);  // new bookkeeping
        msg.answer(MsgYes);  // payroll database
        msg.answerText("Firma Sever d.o.o._GHI");
        m_nazivIzEditora = "Firma \"Sever\" *   d.o.o.";
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtKnj")->setText("GHI");
            child<QLineEdit>(dlg, "txtGodina")->setText("2024");
            dugme(dlg, "cmdNoviKor(0)")->click();
        }, f);
        const QString plate = QDir(m_deljeno).filePath("Vorad/Firma Sever d.o.o._GHI.db");
        QVERIFY2(msg.texts().contains("Novi korisnik otvoren"), qPrintable(msg.texts().join(" | ")));
        QCOMPARE(sistem()->scalar("SELECT BazaVorad FROM Firma WHERE Sifra = 'GHI'").toString(), plate);
        ado::ConnectionSpec ps;
        ps.dialect = ado::Dialect::Sqlite;
        ps.database = plate;
        ado::Connection p;
        QVERIFY(p.open(ps));
        // The template's Sifra holds two characters, so GHI is stored as GH. SQLite does not
        // enforce the length of a VARCHAR, so the cut is the program's doing.
        QCOMPARE(p.scalar("SELECT Sifra FROM Firma").toString(), QStringLiteral("GH"));
        // Only the file name is cleaned; the firm's name keeps its quotes, asterisk and spaces.
        QCOMPARE(p.scalar("SELECT Firma FROM Firma").toString(), QStringLiteral("Firma \"Sever\" *   d.o.o."));
        QCOMPARE(p.scalar("SELECT COUNT(*) FROM Firma").toInt(), 1);
    }

    void newYearOpensFromTheNearestEarlierYear()
    {
        test::ScriptedMessageService msg;
        msg.answer(MsgOk);   // the refused choice
        msg.answer(MsgYes);  // open the year
        // The new file keeps the name of its source, VRK01_2023.db, and lies in a folder for the
        // new year.
        const QString cilj = QDir(m_deljeno).filePath("2025/VRK01_2023.db");
        msg.answerText(cilj);
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtGodina")->setText("2025");
            // cmdOk has to be refused first, or cmdGodina stays disabled and its click does
            // nothing.
            dugme(dlg, "cmdOk")->click();
            dugme(dlg, "cmdGodina")->click();
        }, f);
        QVERIFY2(f.OK, qPrintable(msg.texts().join(" | ")));
        QCOMPARE(msg.texts().value(2), QStringLiteral("Kreiranje baze podataka za novu godinu pod imenom: ") + cilj);
        QCOMPARE(msg.titles().value(2), QStringLiteral("Nova godina"));
        QCOMPARE(f.Knjigovodstvo, QStringLiteral("01"));
        QCOMPARE(app::appState().Godina, QStringLiteral("2025"));
        QCOMPARE(app::appState().ImeBaze, cilj);
        // The source is 2023, passing over the older 2021 and the archived 2019.
        QCOMPARE(sistem()->scalar("SELECT BazaStara FROM Godine WHERE Sifra = '01' AND Godina = '2025'").toString(),
                 QDir(m_deljeno).filePath("VRK01_2023.db"));
        const QString sekcija = app::workstationDatabaseSection();
        QCOMPARE(MojModul::LokalniIniVrednost("GET", sekcija, "Godina"), QStringLiteral("2025"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", sekcija, "ImeBaze"), cilj);
        QCOMPARE(MojModul::LokalniIniVrednost("GET", sekcija, "Knj"), QStringLiteral("01"));

        // Again: the year exists now, and a file of the name is refused.
        QVERIFY(sistem()->execute("DELETE FROM Godine WHERE Godina = '2025'"));
        test::ScriptedMessageService msg2;
        msg2.answer(MsgOk);
        msg2.answer(MsgYes);
        msg2.answerText(cilj);
        frmKnj g;
        izbor("01", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtGodina")->setText("2025");
            dugme(dlg, "cmdOk")->click();
            dugme(dlg, "cmdGodina")->click();
        }, g);
        QVERIFY(!g.OK);
        QCOMPARE(msg2.last().text, QStringLiteral("Baza podataka pod imenom ") + cilj
                                       + QStringLiteral(" POSTOJI!!! NEMOŽETE NASTAVITI POSTUPAK OTVARANJA GODINE!"));
        QCOMPARE(broj("SELECT COUNT(*) FROM Godine WHERE Godina = '2025'"), 0);
    }

    void noEarlierYearDoesNothing()
    {
        test::ScriptedMessageService msg;
        msg.answer(MsgOk);
        msg.answer(MsgYes);
        frmKnj f;
        izbor("01", [](QWidget* dlg) {
            // The only year of firm 01 before 2020 is 2019, which is archived, so an inactive year
            // does not serve as a source; 2021 and 2023 are later.
            child<QLineEdit>(dlg, "txtGodina")->setText("2020");
            dugme(dlg, "cmdOk")->click();
            dugme(dlg, "cmdGodina")->click();
        }, f);
        QVERIFY(!f.OK);
        QCOMPARE(msg.last().text, QStringLiteral("Ne postoji ranija otvorena godina za ovog korisnika"));
        QCOMPARE(broj("SELECT COUNT(*) FROM Godine WHERE Godina = '2020'"), 0);
    }
};

VRK_TEST_MAIN(TstFrmKnjAdmin)
#include "tst_frmknjadmin.moc"
