// The find dialog over a goods document form: the column it opens on, the
// criteria it builds, find and find next, incremental typing, filtering
// and removing the filter, and the search over every line of every document.
#include "testsupport/TestMain.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"
#include "ui/grid/frmTrazenje.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using ado::Recordset;

namespace {

// A document form: headers (rs0) and the lines of the current header (rs1),
// read again whenever the header moves, as document forms do.
class DocForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs0 MEMBER rs0)
    Q_PROPERTY(vrk::ado::Recordset* Rs1 MEMBER rs1)
public:
    Recordset* rs0 = nullptr;
    Recordset* rs1 = nullptr;
};

class EmptyForm : public QWidget
{
    Q_OBJECT
};

const char* const kSql[] = {
    "CREATE TABLE Robno (Protokol INTEGER PRIMARY KEY, Dokument VARCHAR(20))",
    "CREATE TABLE RobnoStavke (Id INTEGER PRIMARY KEY, Protokol INTEGER, Artikal VARCHAR(20), Naziv VARCHAR(40), "
    "Iznos NUMERIC(19,4), Datum DATE)",
    "INSERT INTO Robno VALUES (1, 'KA-1')",
    "INSERT INTO Robno VALUES (2, 'KA-2')",
    "INSERT INTO RobnoStavke VALUES (1, 1, '000100', 'abc', 12.5, '2024-03-05')",
    "INSERT INTO RobnoStavke VALUES (2, 1, '000200', 'xaby', 3, '2024-03-04')",
    "INSERT INTO RobnoStavke VALUES (3, 1, '000300', 'a-b', 12.5, '2024-03-06')",
    "INSERT INTO RobnoStavke VALUES (4, 2, '000400', 'zzz druga', 7, '2024-03-07')",
    "INSERT INTO RobnoStavke VALUES (5, 2, '000500', 'abd', 12.5, '2024-03-08')",
};

} // namespace

class TstFrmTrazenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    Recordset m_rs0;
    Recordset m_rs1;
    DocForm m_form;
    std::unique_ptr<frmTrazenje> m_dlg;

    void loadLines()
    {
        const QVariant protokol = m_rs0.eof() || m_rs0.bof() ? QVariant(0) : m_rs0.value(QStringLiteral("Protokol"));
        m_rs1.close();
        QVERIFY(m_rs1.open(QStringLiteral("SELECT * FROM RobnoStavke WHERE Protokol = ? ORDER BY Id"),
                           m_db->connection(), ado::CursorType::Static, ado::LockType::ReadOnly, {protokol}));
    }
    int lineId() { return m_rs1.eof() || m_rs1.bof() ? -1 : m_rs1.value(QStringLiteral("Id")).toInt(); }
    template <class T> T* child(const char* name) { return m_dlg->findChild<T*>(QLatin1String(name)); }
    void find(const char* column, const QString& text)
    {
        child<QComboBox>("cboPolja")->setCurrentText(QLatin1String(column));
        child<QLineEdit>("txtFind")->setText(text);
        m_dlg->trazi();
    }
    QList<int> visibleLineIds()
    {
        QList<int> out;
        auto c = m_rs1.clone();
        c->setFilter(m_rs1.filter());
        for (c->moveFirst(); !c->eof(); c->moveNext())
            out << c->value(QStringLiteral("Id")).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }

private slots:
    void initTestCase()
    {
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yyyy");
        m_db = test::TestDatabase::create(1);
        for (const char* sql : kSql)
            QVERIFY(m_db->connection().execute(QString::fromLatin1(sql)));
        m_form.rs0 = &m_rs0;
        m_form.rs1 = &m_rs1;
        connect(&m_rs0, &Recordset::moveComplete, this, [this] { loadLines(); });
    }
    void init()
    {
        m_rs0.close();
        QVERIFY(m_rs0.open(QStringLiteral("SELECT * FROM Robno ORDER BY Protokol"), m_db->connection()));
        m_rs0.moveFirst();
        loadLines();
        m_dlg = std::make_unique<frmTrazenje>();
        QVERIFY(m_dlg->pripremi(&m_form));
        m_dlg->show();
    }
    void cleanup() { m_dlg.reset(); }

    void opensOnTheLinesKeyColumn()
    {
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Trazenje"));
        QCOMPARE(m_dlg->recordset(), &m_rs1);
        auto* polja = child<QComboBox>("cboPolja");
        QCOMPARE(polja->currentText(), QStringLiteral("Artikal"));
        QStringList names;
        for (int i = 0; i < polja->count(); ++i)
            names << polja->itemText(i);
        QVERIFY(names.contains(QStringLiteral("Iznos")) && names.contains(QStringLiteral("Datum")));
        QVERIFY(child<QPushButton>("cmdFindNext")->isHidden());
        QVERIFY(child<QPushButton>("cmdFilter")->isHidden());
        QCOMPARE(child<QPushButton>("cmdFindNext")->text(), QStringLiteral("Traži &Dalje"));
    }

    void criteria_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onFind");
        QTest::addColumn<QString>("onNext");
        QTest::newRow("begins with") << "Naziv" << "ab" << "[Naziv] Like 'ab*'" << "[Naziv] Like 'ab*'";
        QTest::newRow("ends with") << "Naziv" << "*ab" << "[Naziv] Like '*ab*'" << "[Naziv] Like '*ab*'";
        QTest::newRow("own pattern") << "Naziv" << "a*b" << "[Naziv] Like 'a*b'" << "[Naziv] Like 'a*b'";
        QTest::newRow("apostrophe") << "Naziv" << "O'B" << "[Naziv] Like 'O''B*'" << "[Naziv] Like 'O''B*'";
        QTest::newRow("currency") << "Iznos" << "12,5" << "[Iznos] = 12.5" << "[Iznos] = 12.5000";
        QTest::newRow("date") << "Datum" << "5.3.2024" << "[Datum] = #2024-03-05#" << "[Datum] >= #2024-03-05#";
        QTest::newRow("integer") << "Protokol" << "1" << "[Protokol] = 1" << "[Protokol] = 1";
    }
    void criteria()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, onFind);
        QFETCH(QString, onNext);
        find(qPrintable(column), text);
        QCOMPARE(m_dlg->kriterijum(), onFind);
        m_dlg->traziDalje();
        QCOMPARE(m_dlg->kriterijum(), onNext);
    }

    void findAndFindNext()
    {
        find("Iznos", QStringLiteral("12,5"));
        QCOMPARE(lineId(), 1);
        QVERIFY(!child<QPushButton>("cmdFindNext")->isHidden());
        QVERIFY(!child<QPushButton>("cmdFilter")->isHidden());
        m_dlg->traziDalje();
        QCOMPARE(lineId(), 3);
        m_dlg->traziDalje(); // no further match: the row stays
        QCOMPARE(lineId(), 3);
        QVERIFY(child<QPushButton>("cmdFindNext")->isHidden());

        // Nothing matches, or a text of the wrong kind: the row stays and both buttons go.
        find("Iznos", QStringLiteral("12,5"));
        m_rs1.moveLast();
        const int before = lineId();
        for (const char* text : {"99", "dvanaest"}) {
            find("Iznos", QString::fromLatin1(text));
            QCOMPARE(lineId(), before);
            QVERIFY(child<QPushButton>("cmdFindNext")->isHidden());
            QVERIFY(child<QPushButton>("cmdFilter")->isHidden());
        }
        QTest::keyClick(child<QLineEdit>("txtFind"), Qt::Key_F8);
        QCOMPARE(m_rs1.absolutePosition(), 1);
        QTest::keyClick(child<QLineEdit>("txtFind"), Qt::Key_F9);
        QCOMPARE(m_rs1.absolutePosition(), 3);
    }

    void incrementalTyping()
    {
        auto* txt = child<QLineEdit>("txtFind");
        child<QComboBox>("cboPolja")->setCurrentText(QStringLiteral("Naziv"));
        QTest::mouseDClick(txt, Qt::LeftButton);
        QVERIFY(child<QPushButton>("cmdFind")->isHidden());
        QVERIFY(child<QPushButton>("cmdFilter")->isHidden());
        m_rs1.moveFirst(); // abc
        QTest::keyClick(txt, Qt::Key_A);
        QCOMPARE(lineId(), 3); // onward from the row after: a-b
        QTest::keyClick(txt, Qt::Key_B);
        QCOMPARE(lineId(), 3); // "ab" has no match after it
        QTest::mouseDClick(txt, Qt::LeftButton);
        QVERIFY(!child<QPushButton>("cmdFind")->isHidden());
        QVERIFY(!child<QPushButton>("cmdFilter")->isHidden());
    }

    void filterAndRemoval()
    {
        // The form's own filter stays the starting one.
        m_rs1.setFilter(QStringLiteral("Id > 1"));
        m_dlg->setRecordset(&m_rs1);
        auto* filter = child<QPushButton>("cmdFilter");
        child<QComboBox>("cboPolja")->setCurrentText(QStringLiteral("Naziv"));
        child<QLineEdit>("txtFind")->setText(QStringLiteral("a"));
        m_dlg->filtriraj();
        QCOMPARE(visibleLineIds(), (QList<int>{1, 3}));
        QTest::mousePress(filter, Qt::RightButton);
        QCOMPARE(visibleLineIds(), (QList<int>{2, 3}));
        m_dlg->filtriraj();
        QCOMPARE(visibleLineIds(), (QList<int>{1, 3}));
        QTest::mousePress(filter, Qt::RightButton, Qt::ShiftModifier);
        QCOMPARE(visibleLineIds(), (QList<int>{1, 2, 3}));
        // An empty text removes the dialog's filter.
        m_dlg->filtriraj();
        child<QLineEdit>("txtFind")->clear();
        m_dlg->filtriraj();
        QCOMPARE(visibleLineIds(), (QList<int>{2, 3}));
    }

    void allLinesOfAllDocuments()
    {
        child<QRadioButton>("optZaglStavke_2")->click();
        QVERIFY(m_dlg->recordset() != &m_rs1);
        QVERIFY(m_dlg->recordset()->recordCount() == 5);
        QCOMPARE(m_rs0.value(QStringLiteral("Protokol")).toInt(), 1);
        find("Naziv", QStringLiteral("zzz"));
        // The form moved to document 2 and stands on the line found.
        QCOMPARE(m_rs0.value(QStringLiteral("Dokument")).toString(), QStringLiteral("KA-2"));
        QCOMPARE(lineId(), 4);
        // Onward: the next match is in document 2 too, then back in document 1.
        find("Naziv", QStringLiteral("ab"));
        QCOMPARE(m_rs0.value(QStringLiteral("Protokol")).toInt(), 1);
        QCOMPARE(lineId(), 1);
        m_dlg->traziDalje();
        QCOMPARE(m_rs0.value(QStringLiteral("Protokol")).toInt(), 2);
        QCOMPARE(lineId(), 5);
        // Back to the lines of the current document.
        child<QRadioButton>("optZaglStavke_1")->click();
        QCOMPARE(m_dlg->recordset(), &m_rs1);
        QCOMPARE(child<QComboBox>("cboPolja")->currentText(), QStringLiteral("Artikal"));
    }

    void nothingToSearch()
    {
        EmptyForm none;
        frmTrazenje d;
        QVERIFY(!d.pripremi(&none));
        DocForm empty; // declares its recordsets but holds none
        frmTrazenje disabled;
        QVERIFY(disabled.pripremi(&empty));
        QVERIFY(!disabled.findChild<QLineEdit*>(QStringLiteral("txtFind"))->isEnabled());
        disabled.show();
        QTest::keyClick(&disabled, Qt::Key_Escape);
        QVERIFY(!disabled.isVisible());
    }
};

VRK_TEST_MAIN(TstFrmTrazenje)
#include "tst_frmtrazenje.moc"
