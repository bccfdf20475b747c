// The current-user object on real databases: user names from the system
// database, the operator stamp on a recordset row, on a grid and on the
// lines of a posted document, and the activity journal of all eight
// document kinds, documents and lines, for exactly the days asked.
#include "testsupport/TestMain.h"
#include "core/session/SystemDatabase.h"
#include "core/session/clsUser.h"
#include "core/tests/SystemFixture.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

using namespace vrk;

namespace {

// The day the journal tests ask for; their rows lie on it or on the day after.
const QDate kDan(2025, 2, 1);

QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

} // namespace

// Every test gets a system database with three users and a working database from the fixture. The
// clsUser object is shared through napraviCUser and reaches the working database through the run
// state, so init and cleanup have to set and clear both around each test.
class TstClsUser : public QObject
{
    Q_OBJECT
    test::SystemFixture f;
    std::unique_ptr<test::ScriptedMessageService> msg;

    ado::Connection& work() { return f.work01->connection(); }

    // Stops the whole run when a setup statement fails. A QVERIFY here would only leave this
    // helper, and the test would go on with half of its data.
    void exec(ado::Connection& c, const QString& sql, const QVariantList& p = {})
    {
        if (!c.execute(sql, p))
            qFatal("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
    }

    // Each kind (its header and line tables come with the template):
    // document 1 with two lines of user 5 at the first and the
    // last second of the day (one of an article the list lacks), document
    // 2 of the next day, document 3 of user 6.
    void podaci()
    {
        // The only article in the list, so a line with Sifra 99 finds no name.
        exec(work(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, 'A1', 'Hleb')"));
        const QDateTime kasno = at(kDan, 23, 59, 59);
        for (const char* par : {"Kalk", "KalkMP", "Racun", "Izlaz", "Nivel", "NivelMp"}) {
            // The bare name is the line table and the name with 0 added is its header table: Kalk0
            // holds the documents and Kalk their lines.
            const QString t = QLatin1String(par);
            const QString h = QStringLiteral("INSERT INTO %1 (Broj, Dokument, Datum, SysDatum, Protokol) "
                                             "VALUES (?, ?, ?, ?, ?)")
                                  .arg(t + u'0');
            // The header insert sets no operator. Whose document it is can only be told from its
            // lines, so a journal of documents has to look at those as well.
            exec(work(), h, {1, QStringLiteral("D1"), kDan, at(kDan, 10), 11});
            // Midnight of the next day is the nearest time outside the range; an upper bound that
            // included it would count this document on kDan too.
            exec(work(), h, {2, QStringLiteral("D2"), kDan.addDays(1), at(kDan.addDays(1), 0), 12});
            exec(work(), h, {3, QStringLiteral("D3"), kDan, at(kDan, 12), 13});
            const QString s = QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, Operater, SysDatum) "
                                             "VALUES (?, ?, ?, 2, 10, ?, ?)")
                                  .arg(t);
            exec(work(), s, {1, 1, 1, 5, at(kDan, 0)});
            // The last second of the day. A filter that took the end date as its midnight would
            // lose this line and find one instead of two.
            exec(work(), s, {1, 2, 99, 5, kasno});
            exec(work(), s, {2, 1, 1, 5, at(kDan.addDays(1), 0)});
            exec(work(), s, {3, 1, 1, 6, at(kDan, 12)});
        }
        // The goods ledger ties its lines to the document by Protokol, not by Broj, hence the keys
        // 11 to 13.
        const QString r = QStringLiteral("INSERT INTO Robno (Protokol, Dokument, Datum, SysDatum) VALUES (?, ?, ?, ?)");
        exec(work(), r, {11, QStringLiteral("R1"), kDan, at(kDan, 10)});
        exec(work(), r, {12, QStringLiteral("R2"), kDan.addDays(1), at(kDan.addDays(1), 0)});
        exec(work(), r, {13, QStringLiteral("R3"), kDan, at(kDan, 12)});
        const QString rs = QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz, Cena, Operater, "
                                          "SysDatum) VALUES (?, ?, ?, 1, 10, ?, ?)");
        exec(work(), rs, {11, 1, 1, 5, at(kDan, 0)});
        // The ledger refuses an item it does not know: its line names none.
        exec(work(), rs, {11, 2, QVariant(), 5, kasno});
        exec(work(), rs, {12, 1, 1, 5, at(kDan.addDays(1), 0)});
        exec(work(), rs, {13, 1, 1, 6, at(kDan, 12)});
        // All three orders carry the same DatumNaloga. Only DatumDnevnika on the lines puts order
        // 2 on the next day, so a journal that went by the header date would count two documents
        // of user 5 on kDan instead of one.
        const QString n = QStringLiteral("INSERT INTO PrometBr (Nalog, DatumNaloga) VALUES (?, ?)");
        for (const char* nalog : {"1", "2", "3"})
            exec(work(), n, {QLatin1String(nalog), kDan});
        const QString p = QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Operater, DatumDnevnika) "
                                         "VALUES (?, ?, '2020', ?, ?)");
        exec(work(), p, {QStringLiteral("1"), 1, 5, at(kDan, 0)});
        exec(work(), p, {QStringLiteral("1"), 2, 5, kasno});
        exec(work(), p, {QStringLiteral("2"), 1, 5, at(kDan.addDays(1), 0)});
        exec(work(), p, {QStringLiteral("3"), 1, 6, at(kDan, 12)});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    // Runs before each data row, so rows written by one case are not relied on by another. The
    // work stops here with a skip when the fixture cannot supply the dialect.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!f.setUp(dialect, true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        msg = std::make_unique<test::ScriptedMessageService>();
        // The user list is reset before the users are inserted and again in cleanup, so that names
        // read from one database do not answer for the next.
        app::resetUserList();
        app::sistemskaKonekcija();
        // The IDs 1, 2 and 5 leave a gap, so a place in the list cannot pass for an ID, and user 2
        // has an empty name on purpose.
        f.exec("INSERT INTO secUsers (ID, Name, Login, PasswordHash) VALUES (1, 'Ana', 'ana', 'x')");
        f.exec("INSERT INTO secUsers (ID, Name, Login, PasswordHash) VALUES (2, '', 'bez', 'x')");
        f.exec("INSERT INTO secUsers (ID, Name, Login, PasswordHash) VALUES (5, 'Marko', 'marko', 'x')");
        db::runState().conBaza = &work();
        db::runState().KonekcijaBaze = f.work01->spec();
    }

    // The user object goes first and the borrowed connection pointer after it, so nothing keeps
    // using the connection of a finished test.
    void cleanup()
    {
        app::oslobodiCUser();
        app::resetUserList();
        db::runState().conBaza = nullptr;
        msg.reset();
    }

    void namesAndTheUserList()
    {
        // The first call sets the default user and the current user alike; setUserId later moves
        // only the current one.
        clsUser& u = app::napraviCUser(5);
        QCOMPARE(u.DefaultUserId(), qint16(5));
        QCOMPARE(u.UserId(), qint16(5));
        QCOMPARE(u.UserName(), QStringLiteral("Marko"));
        // An ID without a row reads as "Nepoznat", while user 2, who exists without a name, reads
        // as empty text. The two cases must stay apart.
        u.setUserId(999);
        QCOMPARE(u.UserName(), QStringLiteral("Nepoznat"));
        u.setUserId(2);
        QCOMPARE(u.UserName(), QString());
        QCOMPARE(u.DefaultUserId(), qint16(5));
        // A second login keeps the object and makes the new user current.
        QCOMPARE(&app::napraviCUser(1), &u);
        QCOMPARE(u.UserName(), QStringLiteral("Ana"));

        QListWidget list;
        // One method fills both kinds of widget, selects the first entry and keeps the ID as item
        // data. The nameless user counts too, which makes three.
        u.GetUsersList(&list);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(list.item(2)->text(), QStringLiteral("Marko"));
        QCOMPARE(list.item(2)->data(Qt::UserRole).toInt(), 5);
        QComboBox combo;
        u.GetUsersList(&combo);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentData().toInt(), 1);
    }

    void stampOnARecordsetRow()
    {
        exec(work(), QStringLiteral("INSERT INTO Robno (Protokol) VALUES (7)"));
        exec(work(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Operater) VALUES (7, 1, 0)"));
        clsUser& u = app::napraviCUser(5);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Protokol, RedBroj, Operater FROM RobnoStavke"), work(),
                        ado::CursorType::Static, ado::LockType::BatchOptimistic));
        // Steps past the last row on purpose: without a current row SetUser has to succeed and
        // leave no pending change behind.
        rs.moveLast();
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY(u.SetUser(&rs));
        QCOMPARE(rs.pendingCount(), qint64(0));
        rs.moveFirst();
        // Now there is a current row, and the stamp is read back from the recordset itself, not
        // from the database.
        QVERIFY(u.SetUser(&rs));
        QCOMPARE(rs.value(QStringLiteral("Operater")).toInt(), 5);

        ado::Recordset bez;
        QVERIFY(bez.open(QStringLiteral("SELECT Protokol, RedBroj FROM RobnoStavke"), work(), ado::CursorType::Static,
                         ado::LockType::BatchOptimistic));
        // The query leaves out Operater, so there is no field to stamp and the result is false.
        // With neither a recordset nor a grid there is nothing to do, which counts as success.
        QVERIFY(!u.SetUser(&bez));
        QVERIFY(u.SetUser(nullptr, nullptr));
    }

    // The grid starts without a column for Operater. The stamp has to add one to write through,
    // and must not show it to the user or add it twice.
    void stampOnAGridAddsOneHiddenColumn()
    {
        exec(work(), QStringLiteral("INSERT INTO Robno (Protokol) VALUES (7)"));
        exec(work(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Operater) VALUES (7, 1, 0)"));
        exec(work(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Operater) VALUES (7, 2, 0)"));
        clsUser& u = app::napraviCUser(5);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Protokol, RedBroj, Operater FROM RobnoStavke ORDER BY RedBroj"), work(),
                        ado::CursorType::Static, ado::LockType::BatchOptimistic));
        ado::RecordsetModel model(&rs);
        DataGrid grid;
        grid.setModel(&model);
        // Columns that come with the model are dropped, so that the counts below start from the
        // single column added here.
        grid.clearColumns();
        grid.addColumn(QStringLiteral("Red"), QStringLiteral("RedBroj"));
        grid.setCurrentRow(1);
        QVERIFY(u.SetUser(nullptr, &grid));
        QCOMPARE(grid.columnCount(), 2);
        QVERIFY(!grid.column(1)->isVisible());
        QCOMPARE(grid.column(1)->width(), 0);
        // Field 2 is Operater. Only the current row, the second one, gets the 5; the first keeps
        // its 0.
        QCOMPARE(rs.valueAt(1, 2).toInt(), 5);
        QCOMPARE(rs.valueAt(0, 2).toInt(), 0);
        grid.setCurrentRow(0);
        QVERIFY(u.SetUser(nullptr, &grid));
        // The count stays at 2 because the second stamp uses the column added by the first.
        QCOMPARE(grid.columnCount(), 2);
        QCOMPARE(rs.valueAt(0, 2).toInt(), 5);
    }

    // Covers the three states a line can be in: operator 0 and no operator are filled with the
    // current user, and an operator already set is kept. So 0, null, 3 becomes 5, 5, 3, and
    // document 8 is left alone.
    void stampOnTheLinesOfAPostedDocument()
    {
        exec(work(), QStringLiteral("INSERT INTO Robno (Protokol) VALUES (7), (8)"));
        const QString ins = QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Operater) VALUES (?, ?, ?)");
        exec(work(), ins, {7, 1, 0});
        exec(work(), ins, {7, 2, QVariant()});
        exec(work(), ins, {7, 3, 3});
        exec(work(), ins, {8, 1, 0});
        clsUser& u = app::napraviCUser(5);
        // Reads the operators in line order. Null comes back as -1, so a line that was not stamped
        // cannot look like one holding 0.
        auto operateri = [&](int protokol) {
            QSqlQuery q;
            // a failed query leaves no rows, which the comparison shows
            (void)work().select(q, QStringLiteral("SELECT COALESCE(Operater, -1) FROM RobnoStavke WHERE Protokol = ? "
                                            "ORDER BY RedBroj"),
                          {protokol});
            QList<int> out;
            while (q.next())
                out << q.value(0).toInt();
            return out;
        };
        // An empty name is the goods ledger; a second run changes nothing.
        QVERIFY(u.SetUserDok(7));
        QCOMPARE(operateri(7), (QList<int>{5, 5, 3}));
        QCOMPARE(operateri(8), (QList<int>{0}));
        // The user changes before the second run, since overwriting 5 with 5 would not show. The
        // table and the connection are given outright here, where the first run took the defaults.
        app::napraviCUser(1);
        QVERIFY(u.SetUserDok(7, QStringLiteral("RobnoStavke"), &work()));
        QCOMPARE(operateri(7), (QList<int>{5, 5, 3}));

        // A table that does not exist, and a text that goes on after the table name. Both have to
        // give false without a message to the user; the error log is the only place they are
        // reported.
        for (const QString& ime : {QStringLiteral("NemaTabele"), QStringLiteral("RobnoStavke; DELETE FROM Robno")}) {
            QVERIFY(!u.SetUserDok(8, ime));
            QVERIFY(msg->shown().isEmpty());
        }
        QCOMPARE(operateri(8), (QList<int>{0}));
        QFile log(db::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("clsUser.SetUserDok"));
    }

    // Makes sixteen rows: documents and lines for each index from 0 to 7. Document rows leave the
    // column empty, which skips the column check; lines of index 0 are known by their account and
    // the others by the article name.
    void journalOfEveryKind_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("stavke");
        QTest::addColumn<QString>("kolona");
        for (int i = 0; i < 8; ++i) {
            QTest::addRow("%d-dokumenti", i) << i << false << QString();
            QTest::addRow("%d-stavke", i) << i << true << (i == 0 ? QStringLiteral("Konto") : QStringLiteral("NazivArtikla"));
        }
    }

    void journalOfEveryKind()
    {
        QFETCH(int, index);
        QFETCH(bool, stavke);
        QFETCH(QString, kolona);
        podaci();
        // The default user is 6 and the current one 5, so the journal must follow the current one.
        // User 6 has one line on kDan where user 5 has two, and none on the next day.
        clsUser& u = app::napraviCUser(6);
        u.setUserId(5);
        // One day, the same from and to date: its first and its last second.
        auto rs = u.DnevnikTabela(kDan, kDan, qint16(index), stavke);
        // On failure the messages collected so far are printed as the reason.
        QVERIFY2(rs, qPrintable(msg->texts().join(u'\n')));
        // The result is cut off from its connection, so it can be read after the connection is
        // gone.
        QVERIFY(!rs->activeConnection());
        // Both lines belong to document 1, which must still be listed once: two rows for lines,
        // one for documents.
        QCOMPARE(rs->recordCount(), stavke ? qint64(2) : qint64(1));
        if (!kolona.isEmpty()) {
            QVERIFY(rs->fields().contains(kolona));
            // Lines of an article missing from the list are still shown.
            if (index > 0) {
                // The names are sorted before the comparison because the order of the lines is not
                // promised; the empty name then comes before "Hleb".
                rs->moveFirst();
                QStringList nazivi{rs->value(kolona).toString()};
                rs->moveNext();
                nazivi << rs->value(kolona).toString();
                nazivi.sort();
                QCOMPARE(nazivi, (QStringList{QString(), QStringLiteral("Hleb")}));
            }
        }
        // The next day holds the other document of the same user.
        auto sutra = u.DnevnikTabela(kDan.addDays(1), kDan.addDays(1), qint16(index), stavke);
        QVERIFY(sutra);
        QCOMPARE(sutra->recordCount(), qint64(1));
    }

    // Kinds run from 0 to 7, so 8 is the first one outside. The result is null and the user gets
    // exactly one message, unlike SetUserDok, which fails without showing any.
    void journalOfAnUnknownKindIsReported()
    {
        clsUser& u = app::napraviCUser(5);
        QVERIFY(!u.DnevnikTabela(kDan, kDan, 8, false));
        QCOMPARE(msg->shown().size(), 1);
        QVERIFY(msg->last().text.contains(QStringLiteral("clsUsers.DnevnikTabela")));
    }
};

VRK_TEST_MAIN(TstClsUser)
#include "tst_clsuser.moc"
