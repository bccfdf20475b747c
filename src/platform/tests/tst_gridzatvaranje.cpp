// A grid over a table writes each row as the user leaves it; the window's
// close (its ×, Ctrl+F4, an exit button that closes it) leaves the row being
// typed too: a corrected or a new row, in its cell's editor or after Tab, is
// written before the window goes.  A row the form refuses keeps the window
// open with the form's word, and Esc then lets it go with nothing written;
// rows held for a later save of the whole (a batch) stay the form's to save
// or drop, and so does a row of a form that asks its own question at its
// close.  By keys and the mouse, on both databases.
#include "testsupport/TestMain.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

class TstGridZatvaranje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QStringList redovi()
    {
        ado::Recordset rs;
        QStringList out;
        if (!rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Sifre ORDER BY Sifra"), m_db->connection()))
            return {rs.lastError().description};
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + u'|' + rs.value(1).toString();
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Sifre (Sifra INTEGER PRIMARY KEY, Naziv VARCHAR(20))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sifre VALUES (1, 'prva'), (2, 'druga')")));
    }
    void cleanup() { m_db.reset(); }

    void rowBeingTypedAtTheWindowsClose_data()
    {
        QTest::addColumn<QString>("put");     // zatvaranje, Ctrl+F4, Izlaz
        QTest::addColumn<bool>("posleTaba");  // the cell left by Tab first
        QTest::addColumn<bool>("nov");        // a new row, else the first row corrected
        QTest::addColumn<QString>("slucaj");  // "" plain; "odbijen": the form refuses it; "batch"
        for (const char* put : {"zatvaranje", "Ctrl+F4", "Izlaz"})
            for (bool tab : {false, true})
                for (bool nov : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(QLatin1String(put), tab ? QStringLiteral("posle Tab") : QStringLiteral("u ćeliji"),
                                                      nov ? QStringLiteral("novi red") : QStringLiteral("ispravka"))))
                        << QString::fromLatin1(put) << tab << nov << QString();
        QTest::newRow("odbijen, zatvaranje") << "zatvaranje" << false << false << "odbijen";
        QTest::newRow("odbijen, novi red, Ctrl+F4") << "Ctrl+F4" << false << true << "odbijen";
        QTest::newRow("batch, zatvaranje") << "zatvaranje" << false << false << "batch";
        QTest::newRow("isključeno, zatvaranje") << "zatvaranje" << false << false << "iskljuceno";
    }
    void rowBeingTypedAtTheWindowsClose()
    {
        QFETCH(QString, put);
        QFETCH(bool, posleTaba);
        QFETCH(bool, nov);
        QFETCH(QString, slucaj);
        auto& c = m_db->connection();
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Sifre ORDER BY Sifra"), c, ado::CursorType::Static,
                        slucaj == u"batch" ? ado::LockType::BatchOptimistic : ado::LockType::Optimistic));
        ado::RecordsetModel model(&rs);
        test::ScriptedMessageService poruke;
        QMdiArea area;
        area.resize(700, 500);
        auto* forma = new QWidget;
        auto* l = new QVBoxLayout(forma);
        auto* g = new DataGrid(forma);
        auto* izlaz = new QPushButton(QStringLiteral("&Izlaz"), forma);
        l->addWidget(g);
        l->addWidget(izlaz);
        g->setModel(&model);
        g->setAllowAddNew(true);
        // A form that asks its own question at its close.
        g->setWritesRowAtClose(slucaj != u"iskljuceno");
        connect(izlaz, &QPushButton::clicked, forma, &QWidget::close);
        // The form's check of a row: a name with "x" is refused in its words.
        connect(g, &DataGrid::beforeUpdate, g, [g](bool* odustani) {
            if (g->column(1)->value().toString().contains(u'x')) {
                showMessage(QStringLiteral("Naziv ne sme da sadrži x."), MsgExclamation);
                *odustani = true;
            }
        });
        QMdiSubWindow* prozor = area.addSubWindow(forma);
        area.show();
        prozor->show();
        area.setActiveSubWindow(prozor);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        const QPointer<QWidget> ziv(forma);
        QTableView* v = g->view();
        auto klik = [v](int red, int kolona) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
            obradi();
        };
        auto kucaj = [](const QString& t) {
            for (const QChar z : t)
                QTest::keyClicks(QApplication::focusWidget(), QString(z));
        };
        const QString naziv = slucaj == u"odbijen" ? QStringLiteral("xx") : QStringLiteral("nova");
        if (nov) {
            klik(g->rowCount(), 0);
            kucaj(QStringLiteral("3"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            obradi();
            kucaj(naziv);
        } else {
            klik(0, 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            kucaj(naziv);
        }
        if (posleTaba) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            obradi();
        }
        QVERIFY(g->hasPendingLine());
        if (put == u"zatvaranje")
            prozor->close();
        else if (put == u"Ctrl+F4")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        else
            QTest::mouseClick(izlaz, Qt::LeftButton);
        obradi();

        const QStringList pocetni{QStringLiteral("1|prva"), QStringLiteral("2|druga")};
        if (slucaj == u"odbijen") {
            // Refused: the window stays, with the form's word, nothing written.
            QVERIFY(ziv && forma->isVisible());
            QCOMPARE(poruke.texts(), QStringList{QStringLiteral("Naziv ne sme da sadrži x.")});
            QCOMPARE(redovi(), pocetni);
            // Esc undoes the row; the window then goes with nothing written.
            if (!g->isEditing())
                QTest::keyClick(v, Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            obradi();
            QVERIFY(!g->hasPendingLine());
            prozor->close();
            obradi();
            QVERIFY(!ziv || !forma->isVisible());
            QCOMPARE(redovi(), pocetni);
            return;
        }
        QVERIFY(!ziv || !forma->isVisible());
        QVERIFY2(poruke.texts().isEmpty(), qPrintable(poruke.texts().join(u'/')));
        if (slucaj == u"batch" || slucaj == u"iskljuceno") {
            // Held for the form's own save of the whole, or left to the
            // form's own question: not written here.
            QCOMPARE(redovi(), pocetni);
            return;
        }
        const QStringList ocekivano = nov ? QStringList{QStringLiteral("1|prva"), QStringLiteral("2|druga"),
                                                        QStringLiteral("3|nova")}
                                          : QStringList{QStringLiteral("1|nova"), QStringLiteral("2|druga")};
        QCOMPARE(redovi(), ocekivano);
    }
};

VRK_TEST_MAIN(TstGridZatvaranje)
#include "tst_gridzatvaranje.moc"
