// A presale or web book made before decimal columns had REAL affinity on the
// embedded database, opened by the program where it reads orders: its
// amounts divide exactly from the first reading, on both databases; a book
// that cannot be readied says so to the user, and a routine refuses it.
#include "testsupport/TestMain.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include "commercial/presale/PresaleRutina.h"
#include "commercial/presale/WebBaza.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/dialogs/MessageService.h"

#include <QtTest/QTest>

using namespace vrk;

class TstStareBazePorudzbi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_baza;
    test::ScriptedMessageService m_poruke;

    // The table of an older book: decimals declared NUMERIC(p,s), whole
    // numbers in them.  On the embedded database such a book divides whole.
    bool staraTabela()
    {
        ado::Connection& c = m_baza->connection();
        return c.execute(QStringLiteral("CREATE TABLE Porudzbe1 (OrderID INTEGER, Kolicina NUMERIC(18,4), "
                                        "Cena NUMERIC(18,2), Rabat NUMERIC(18,2))"))
               && c.execute(QStringLiteral("INSERT INTO Porudzbe1 (OrderID, Kolicina, Cena, Rabat) VALUES (1, 3, 95, 1)"));
    }
    static QString kolicnik(ado::Connection& c)
    {
        return c.scalar(QStringLiteral("SELECT Rabat * Kolicina * Cena / 100 FROM Porudzbe1 WHERE OrderID = 1"))
            .toString();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_DB(m_baza);
        m_poruke.clear();
        QVERIFY(staraTabela());
        // What the older book gives before the program opens it.
        QFETCH_GLOBAL(int, dialect);
        QCOMPARE(kolicnik(m_baza->connection()).toDouble(), dialect == 1 ? 2.0 : 2.85);
    }
    void cleanup()
    {
        app::PrsKonekcija().clear();
        app::WebKonekcija().clear();
        m_baza.reset();
    }

    void openedBookDividesExactly_data()
    {
        QTest::addColumn<QString>("put");
        QTest::newRow("presale") << QStringLiteral("presale");
        QTest::newRow("web") << QStringLiteral("web");
    }
    void openedBookDividesExactly()
    {
        QFETCH(QString, put);
        std::unique_ptr<ado::Connection> vlastita;
        ado::Connection* c = nullptr;
        if (put == QLatin1String("presale")) {
            app::PrsKonekcija() = m_baza->spec();
            vlastita = std::make_unique<ado::Connection>();
            QString greska;
            QVERIFY2(commercial::otvoriPresaleBazu(*vlastita, QStringLiteral("nedostupna"), &greska), qPrintable(greska));
            c = vlastita.get();
        } else {
            app::WebKonekcija() = m_baza->spec();
            vlastita = commercial::OtvoriWebBazu();
            QVERIFY(vlastita);
            c = vlastita.get();
        }
        QCOMPARE(kolicnik(*c).toDouble(), 2.85);
        QVERIFY2(m_poruke.texts().isEmpty(), qPrintable(m_poruke.texts().join(u'|')));
        // The first connection sees the new declarations too.
        QCOMPARE(kolicnik(m_baza->connection()).toDouble(), 2.85);
    }

    // The book kept from being readied (another writer holds it): the
    // program opens it, tells the user the figures may be wrong, and a
    // routine reading orders refuses to run on it.
    void bookThatCannotBeReadiedIsTold()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("only the embedded database retypes its columns");
        ado::Connection drugi;
        QVERIFY(drugi.open(ado::ConnectionSpec::parse(m_baza->spec())));
        QVERIFY(drugi.execute(QStringLiteral("BEGIN IMMEDIATE")));
        {
            ado::Connection c;
            c.setCommandTimeout(1);
            QVERIFY(app::openSideBook(c, m_baza->spec()));
            QVERIFY(c.isOpen());
            QCOMPARE(m_poruke.texts().size(), 1);
            QVERIFY2(m_poruke.texts().first().contains(QStringLiteral("nije pripremljena za tačan obračun")),
                     qPrintable(m_poruke.texts().first()));
            QCOMPARE(m_poruke.last().style & 0x70, int(MsgExclamation));
        }
        m_poruke.clear();
        {
            ado::Connection c;
            c.setCommandTimeout(1);
            QString razlog;
            QVERIFY(app::openSideBook(c, m_baza->spec(), &razlog));
            QVERIFY(!razlog.isEmpty());
            QVERIFY(m_poruke.texts().isEmpty());
        }
        {
            app::PrsKonekcija() = m_baza->spec();
            ado::Connection c;
            c.setCommandTimeout(1);
            QString greska;
            QVERIFY(!commercial::otvoriPresaleBazu(c, QStringLiteral("nedostupna"), &greska));
            QVERIFY(!greska.isEmpty());
            QVERIFY(!c.isOpen());
            QVERIFY(m_poruke.texts().isEmpty());
        }
        QVERIFY(drugi.execute(QStringLiteral("ROLLBACK")));
        // Once free, the next opening readies it.
        ado::Connection c;
        QVERIFY(app::openSideBook(c, m_baza->spec()));
        QCOMPARE(kolicnik(c).toDouble(), 2.85);
        QVERIFY(m_poruke.texts().isEmpty());
    }
};

VRK_TEST_MAIN(TstStareBazePorudzbi)
#include "tst_starebazeporudzbi.moc"
