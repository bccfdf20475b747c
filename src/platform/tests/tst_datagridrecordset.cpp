// DataGrid bound to a recordset: position follows both ways, edits, new rows
// and deletions reach the table, refused writes raise the grid's error.
#include "testsupport/TestMain.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace vrk;

class TstDataGridRecordset : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;

    QVariant scalar(const QString& sql) { return m_db->connection().scalar(sql); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER PRIMARY KEY, Naziv VARCHAR(40), Cena NUMERIC(19,4))")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Artikli VALUES (?, ?, ?)"),
                              {i, QStringLiteral("Artikal %1").arg(i), i * 1.5}));
        m_rs = std::make_unique<ado::Recordset>();
        QVERIFY(m_rs->open(QStringLiteral("SELECT Sifra, Naziv, Cena FROM Artikli ORDER BY Sifra"), c,
                           ado::CursorType::Static, ado::LockType::Optimistic));
        m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    }
    void cleanup()
    {
        m_model.reset();
        m_rs.reset();
        m_db.reset();
    }

    void positionFollowsBothWays()
    {
        DataGrid g;
        g.addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
        g.addColumn(QStringLiteral("Cena"), QStringLiteral("Cena"))->setNumberFormat(QStringLiteral("#,##0.00"));
        g.setModel(m_model.get());
        QCOMPARE(g.viewModel()->index(1, 1).data().toString(), QStringLiteral("3,00"));
        g.setCurrentRow(2);
        QCOMPARE(m_rs->absolutePosition(), 3);
        m_rs->moveFirst();
        QCOMPARE(g.currentRow(), 0);
        QCOMPARE(g.column(0)->text(), QStringLiteral("Artikal 1"));
        QCOMPARE(g.bookmark(1).toLongLong(), m_rs->bookmarkAt(1));
        QCOMPARE(g.rowOfBookmark(g.bookmark(2)), 2);
    }

    // A row added to the recordset elsewhere (a form's navigator) is shown
    // by the grid that follows it, and stays in entry: following it is no
    // leaving of a row, so nothing is written until the form saves it.
    void followingAnAddWritesNothing()
    {
        DataGrid g;
        g.addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
        g.setModel(m_model.get());
        g.setCurrentRow(0);
        QVERIFY(m_rs->addNew());
        QCOMPARE(g.currentRow(), 3);
        QCOMPARE(m_rs->editMode(), ado::EditMode::Add);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 3);
        QVERIFY(m_rs->setValue(QStringLiteral("Sifra"), 4));
        QVERIFY(m_rs->update());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 4);
    }

    void filterKeepsColumnFormats()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.column(QStringLiteral("Cena"))->setNumberFormat(QStringLiteral("0.000"));
        QVERIFY(m_rs->setFilter(QStringLiteral("Sifra >= 2")));
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(g.column(QStringLiteral("Cena"))->numberFormat(), QStringLiteral("0.000"));
        QCOMPARE(g.viewModel()->index(0, 2).data().toString(), QStringLiteral("3,000"));
    }

    void editsReachTheTable()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.setCurrentRow(1);
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Promenjen")));
        QVERIFY(g.isRowChanged());
        g.setCurrentRow(0); // leaving the row writes it
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 2")).toString(), QStringLiteral("Promenjen"));
    }

    // An emptied cell of an empty-as-NULL column leaves NULL in the table,
    // so a uniquely indexed optional field may be emptied on many rows.
    void emptiedCellStoresNull()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.column(QStringLiteral("Naziv"))->setEmptyAsNull(true);
        for (int red : {0, 1}) {
            g.setCurrentRow(red);
            QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QString()));
        }
        g.setCurrentRow(2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Naziv IS NULL")).toInt(), 2);
    }

    void newRowLineAddsARow()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.setAllowAddNew(true);
        g.setCurrentRow(g.rowCount());
        QVERIFY(g.isNewRowCurrent());
        QVERIFY(g.column(QStringLiteral("Sifra"))->setValue(10));
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Novi")));
        QVERIFY(g.commitRow());
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 10")).toString(), QStringLiteral("Novi"));
        QCOMPARE(g.rowCount(), 4);
    }

    // The first value typed on the new-row line, into a column of each kind
    // of number, a date or a text: it converts as the field's text does (the
    // decimal comma or point in a quantity or an amount), and the line is
    // written with it; letters in a quantity are refused as text the column
    // cannot take, costing only their cell.
    void firstValueOnTheNewLineTakesItsFieldsType_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("upisano");
        QTest::newRow("quantity, comma") << "Kolicina" << "0,5" << "0.5";
        QTest::newRow("quantity, point") << "Kolicina" << "1.25" << "1.25";
        QTest::newRow("amount, comma") << "Cena" << "2,50" << "2.5";
        QTest::newRow("amount, thousands") << "Cena" << "1.234,56" << "1234.56";
        QTest::newRow("integer") << "Broj" << "7" << "7";
        QTest::newRow("date") << "Datum" << "15.01.2027" << "2027-01-15";
        QTest::newRow("text") << "Naziv" << "0,5 kg" << "0,5 kg";
        QTest::newRow("letters in a quantity") << "Kolicina" << "abc" << "";
        QTest::newRow("small whole number") << "Mali" << "-32768" << "-32768";
    }
    void firstValueOnTheNewLineTakesItsFieldsType()
    {
        QFETCH(QString, kolona);
        QFETCH(QString, tekst);
        QFETCH(QString, upisano);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Linije (Id INTEGER NOT NULL, Broj INTEGER, Kolicina DOUBLE PRECISION, "
                                         "Cena NUMERIC(19,4), Datum DATE, Naziv VARCHAR(20), Mali SMALLINT, PRIMARY KEY (Id))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Linije (Id, Naziv) VALUES (1, 'Prva')")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Id, Broj, Kolicina, Cena, Datum, Naziv, Mali FROM Linije ORDER BY Id"), c,
                        ado::CursorType::Static, ado::LockType::Optimistic));
        ado::RecordsetModel model(&rs);
        test::ScriptedMessageService poruke;
        DataGrid g;
        g.setModel(&model);
        g.setAllowAddNew(true);
        g.setKeepRefusedRow(true);
        connect(&g, &DataGrid::newRowStarted, &g, [&] { rs.setValue(QStringLiteral("Id"), 2); });
        g.resize(700, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTableView* v = g.view();
        const int k = g.column(kolona)->index();
        g.setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, k)).center());
        for (const QChar ch : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (upisano.isEmpty()) {
            QCOMPARE(poruke.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            QVERIFY(g.isEditing());
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Linije")).toInt(), 1);
            return;
        }
        QCOMPARE(poruke.texts(), QStringList{});
        QVERIFY(g.commitRow());
        const QVariant u = scalar(QStringLiteral("SELECT %1 FROM Linije WHERE Id = 2").arg(kolona));
        const QString procitano = kolona == u"Datum"   ? u.toDate().toString(Qt::ISODate)
                                  : kolona == u"Naziv" ? u.toString()
                                                       : QString::number(u.toString().toDouble());
        QCOMPARE(procitano, upisano);
    }

    // A value its field cannot take (letters in a whole number, an amount
    // or a date, a number too large for its field, a day that is none) is
    // refused in words in its cell, on the new line as on a row already
    // there, in a grid that keeps refused rows and in one that does not:
    // the cursor stays in the cell with the text, nothing is stored and no
    // row is begun; Esc drops it.  A form's check of the column reads text
    // a whole number does not take first, and its own refusal is the only
    // word said.
    void valueItsFieldCannotTakeCostsOnlyItsCell_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("red");
        QTest::addColumn<bool>("cuva");
        QTest::addColumn<int>("kljuc");
        QTest::addColumn<QString>("poruka");
        const QString reci = QStringLiteral("Neispravna vrednost za ovu kolonu");
        QTest::newRow("letters in a whole number, Enter") << "Broj" << "abc" << 1 << false << int(Qt::Key_Return) << reci;
        QTest::newRow("letters in a whole number, Tab, kept rows") << "Broj" << "abc" << 1 << true << int(Qt::Key_Tab) << reci;
        QTest::newRow("letters in a whole number, Down, a row there") << "Broj" << "12a" << 0 << false << int(Qt::Key_Down) << reci;
        QTest::newRow("whole number too large") << "Broj" << "3000000000" << 1 << false << int(Qt::Key_Return) << reci;
        QTest::newRow("whole number too large, a row there") << "Broj" << "3000000000" << 0 << false << int(Qt::Key_Tab) << reci;
        QTest::newRow("small whole number too large") << "Mali" << "40000" << 1 << true << int(Qt::Key_Return) << reci;
        QTest::newRow("letters in an amount") << "Cena" << "abc" << 1 << false << int(Qt::Key_Return) << reci;
        QTest::newRow("amount too large") << "Cena" << "1234567890123456" << 1 << false << int(Qt::Key_Tab) << reci;
        QTest::newRow("letters in a quantity, Down, a row there") << "Kolicina" << "x" << 0 << true << int(Qt::Key_Down) << reci;
        QTest::newRow("no such day") << "Datum" << "32.13.2027" << 1 << false << int(Qt::Key_Return) << reci;
        QTest::newRow("letters in a date") << "Datum" << "abc" << 1 << true << int(Qt::Key_Tab) << reci;
        QTest::newRow("no such day, a row there") << "Datum" << "31.02.2027" << 0 << true << int(Qt::Key_Return) << reci;
        QTest::newRow("the form reads the code first") << "Broj" << "k1" << 1 << false << int(Qt::Key_Return)
                                                       << "Nema artikla k1";
    }
    void valueItsFieldCannotTakeCostsOnlyItsCell()
    {
        QFETCH(QString, kolona);
        QFETCH(QString, tekst);
        QFETCH(int, red);
        QFETCH(bool, cuva);
        QFETCH(int, kljuc);
        QFETCH(QString, poruka);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Linije (Id INTEGER NOT NULL, Broj INTEGER, Kolicina DOUBLE PRECISION, "
                                         "Cena NUMERIC(19,4), Datum DATE, Naziv VARCHAR(20), Mali SMALLINT, PRIMARY KEY (Id))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Linije (Id, Naziv) VALUES (1, 'Prva')")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Id, Broj, Kolicina, Cena, Datum, Naziv, Mali FROM Linije ORDER BY Id"), c,
                        ado::CursorType::Static, ado::LockType::Optimistic));
        ado::RecordsetModel model(&rs);
        test::ScriptedMessageService poruke;
        DataGrid g;
        g.setModel(&model);
        g.setAllowAddNew(true);
        g.setKeepRefusedRow(cuva);
        int zapocetih = 0;
        connect(&g, &DataGrid::newRowStarted, &g, [&] {
            ++zapocetih;
            rs.setValue(QStringLiteral("Id"), 2);
        });
        // The form's own reading of a code: it refuses in its words.
        connect(&g, &DataGrid::beforeColUpdate, &g, [&](int, const QVariant&, const QVariant& nova, bool* odustani) {
            if (nova.toString() == u"k1") {
                showMessage(QStringLiteral("Nema artikla k1"), MsgExclamation);
                *odustani = true;
            }
        });
        g.resize(700, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTableView* v = g.view();
        const int k = g.column(kolona)->index();
        g.setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, k)).center());
        for (const QChar ch : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(kljuc));
        QCoreApplication::processEvents();
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QCOMPARE(g.currentRow(), red);
        QCOMPARE(g.currentColumn(), k);
        QCOMPARE(zapocetih, 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Linije")).toInt(), 1);
        QVERIFY(scalar(QStringLiteral("SELECT %1 FROM Linije WHERE Id = 1").arg(kolona)).isNull());
        // The text stays in its cell's editor where the grid refused it.
        if (poruka.startsWith(u"Neispravna")) {
            QVERIFY(g.isEditing());
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(e);
            QCOMPARE(e->text(), tekst);
            QTest::keyClick(e, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        QVERIFY(!g.isEditing());
        QVERIFY(!g.hasPendingLine());
        QCOMPARE(g.rowCount(), 1);
        QCOMPARE(poruke.texts().size(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Linije")).toInt(), 1);
    }

    // A row the table refuses for a column left without its value is told
    // by that column's caption, in words, not in the database's; nothing
    // is stored.
    void rowWithoutARequiredValueIsToldInWords()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Nivoi (Id INTEGER NOT NULL, Nivo INTEGER NOT NULL, Ime VARCHAR(20), "
                                         "PRIMARY KEY (Id))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Nivoi (Id, Nivo, Ime) VALUES (1, 1, 'Prvi')")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Id, Nivo, Ime FROM Nivoi ORDER BY Id"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        ado::RecordsetModel model(&rs);
        test::ScriptedMessageService poruke;
        DataGrid g;
        g.addColumn(QStringLiteral("Nivo reda"), QStringLiteral("Nivo"));
        g.addColumn(QStringLiteral("Ime"), QStringLiteral("Ime"));
        g.setModel(&model);
        g.setAllowAddNew(true);
        connect(&g, &DataGrid::newRowStarted, &g, [&] { rs.setValue(QStringLiteral("Id"), 2); });
        g.resize(500, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTableView* v = g.view();
        g.setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 1)).center());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("D"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rugi"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(poruke.texts(), QStringList{QStringLiteral("Red nije upisan: kolona \"Nivo reda\" mora imati vrednost.")});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Nivoi")).toInt(), 1);
    }

    // The handlers of a write, reached by the user going to another row
    // (a click, a key), read and set the cells of the row being written:
    // the row they stand on is that row, not the one the user went to.
    void handlersOfAWriteStandOnTheWrittenRow()
    {
        DataGrid g;
        g.setModel(m_model.get());
        QList<int> redovi;
        QStringList procitano;
        connect(&g, &DataGrid::beforeUpdate, &g, [&](bool*) {
            redovi << g.currentRow();
            procitano << g.column(QStringLiteral("Naziv"))->text();
            g.column(QStringLiteral("Cena"))->setValue(9.25);
        });
        connect(&g, &DataGrid::afterUpdate, &g, [&] { redovi << g.currentRow(); });
        g.setCurrentRow(1);
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Promenjen")));
        auto* view = g.findChild<QTableView*>();
        QVERIFY(view);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(g.currentRow(), 0);
        QCOMPARE(redovi, (QList<int>{1, 1}));
        QCOMPARE(procitano, QStringList{QStringLiteral("Promenjen")});
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 2")).toString(), QStringLiteral("Promenjen"));
        QCOMPARE(scalar(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 2")).toDouble(), 9.25);
        QCOMPARE(scalar(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")).toDouble(), 1.5);
    }

    // A form that refuses the write gets the row back as it was, on an
    // existing row and on a new one alike; allowed, the row is written.
    void beforeUpdateDecidesTheWrite()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.setAllowAddNew(true);
        bool odbij = true;
        int pitanja = 0;
        connect(&g, &DataGrid::beforeUpdate, &g, [&](bool* cancel) {
            ++pitanja;
            *cancel = odbij;
        });
        g.setCurrentRow(1);
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Odbijen")));
        g.setCurrentRow(0);
        QCOMPARE(pitanja, 1);
        QVERIFY(!g.isRowChanged());
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 2")).toString(), QStringLiteral("Artikal 2"));
        QCOMPARE(g.viewModel()->index(1, 1).data().toString(), QStringLiteral("Artikal 2"));

        g.setCurrentRow(g.rowCount());
        QVERIFY(g.column(QStringLiteral("Sifra"))->setValue(10));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 3);
        QVERIFY(!g.commitRow());
        QCOMPARE(pitanja, 2);
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 3);

        odbij = false;
        g.setCurrentRow(2);
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Upisan")));
        QVERIFY(g.commitRow());
        QCOMPARE(pitanja, 3);
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Artikli WHERE Sifra = 3")).toString(), QStringLiteral("Upisan"));
    }

    void deleteKeyRemovesTheRow()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.setAllowDelete(true);
        g.setCurrentRow(0);
        QTest::keyClick(g.view(), Qt::Key_Delete);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = 1")).toInt(), 0);
    }

    void refusedWriteRaisesError()
    {
        test::ScriptedMessageService messages;
        DataGrid g;
        g.setModel(m_model.get());
        g.setCurrentRow(1);
        int number = 0;
        connect(&g, &DataGrid::error, &g, [&](int n, bool* show) { number = n; *show = false; });
        QVERIFY(g.column(QStringLiteral("Sifra"))->setValue(1)); // the key of another row
        QVERIFY(!g.commitRow());
        QVERIFY(number != 0 && number != -1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = 2")).toInt(), 1);
    }
};

VRK_TEST_MAIN(TstDataGridRecordset)
#include "tst_datagridrecordset.moc"
