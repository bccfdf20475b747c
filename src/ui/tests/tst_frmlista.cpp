// The pick list over a clone of the caller's recordset.
#include "testsupport/TestMain.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/frmLista.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using vrk::ado::DataType;
using vrk::ado::Recordset;

namespace {
// Suppliers: 120 comes before 12.
std::unique_ptr<Recordset> suppliers()
{
    auto rs = std::make_unique<Recordset>();
    rs->appendField(QStringLiteral("Sifra"), int(DataType::Integer));
    rs->appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 40);
    rs->open();
    const QList<QPair<int, QString>> rows = {{120, QStringLiteral("Abc")}, {12, QStringLiteral("Bora")},
                                             {5, QStringLiteral("Ana")}, {7, QStringLiteral("Bba")}};
    for (const auto& r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("Sifra"), r.first);
        rs->setValue(QStringLiteral("Naziv"), r.second);
        // a row held in memory only
        (void)rs->update();
    }
    rs->moveFirst();
    return rs;
}
}

class TstFrmLista : public QObject
{
    Q_OBJECT
private slots:
    void incrementalSearch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("choice");
        QTest::newRow("number is equality") << "Sifra" << QStringList{"1", "12"} << 1 << QVariant(12);
        QTest::newRow("letters in a number field stay")
            << "Sifra" << QStringList{"1", "12", "12a"} << 1 << QVariant(12);
        QTest::newRow("nothing matches") << "Sifra" << QStringList{"9"} << 0 << QVariant(QString());
        QTest::newRow("cleared goes to first") << "Sifra" << QStringList{"9", ""} << 0 << QVariant(120);
        QTest::newRow("text begins with") << "Naziv" << QStringList{"B", "Bb"} << 3 << QVariant(7);
        QTest::newRow("search goes on from current row") << "Naziv" << QStringList{"A", "An"} << 2 << QVariant(5);
    }
    void incrementalSearch()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, typed);
        QFETCH(int, row);
        QFETCH(QVariant, choice);
        auto rs = suppliers();
        frmLista list;
        QVERIFY(list.pripremi(rs.get(), QStringLiteral("Sifra"), QStringLiteral("Dobavljači")));
        if (field == QLatin1String("Naziv"))
            emit list.lista()->headClick(1);
        QCOMPARE(list.poljePretrage(), field);
        auto* box = list.findChild<QLineEdit*>(QStringLiteral("Text1"));
        for (const QString& t : typed)
            box->setText(t);
        QCOMPARE(list.lista()->currentRow(), row);
        QCOMPARE(list.sIzbor.toString(), choice.toString());
        list.zavrsi();
        // The caller's recordset was not moved by the search itself until the end.
        QCOMPARE(rs->absolutePosition(), row + 1);
    }

    // Typed texts with an apostrophe, wildcards and brackets are searched
    // as they are, not as a pattern or a broken criterion.
    void searchesTheTypedTextAsItIs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("choice");
        QTest::newRow("apostrophe") << "O'B" << 3;
        QTest::newRow("star in a code") << "A*" << 4;
        QTest::newRow("percent") << "50%" << 5;
        QTest::newRow("question mark and hash") << "#1?" << 6;
        QTest::newRow("bracket") << "[x" << 7;
        QTest::newRow("a star finds no other text") << "*" << 0;
    }
    void searchesTheTypedTextAsItIs()
    {
        QFETCH(QString, typed);
        QFETCH(int, choice);
        Recordset rs;
        rs.appendField(QStringLiteral("Sifra"), int(DataType::Integer));
        rs.appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 40);
        rs.open();
        const QList<QPair<int, QString>> rows = {{1, QStringLiteral("Abc")},       {2, QStringLiteral("Obrad")},
                                                 {3, QStringLiteral("O'Brien")},   {4, QStringLiteral("A*B-7")},
                                                 {5, QStringLiteral("50% popust")}, {6, QStringLiteral("#1? akcija")},
                                                 {7, QStringLiteral("[x] oznaka")}};
        for (const auto& r : rows) {
            rs.addNew();
            rs.setValue(QStringLiteral("Sifra"), r.first);
            rs.setValue(QStringLiteral("Naziv"), r.second);
            // a row held in memory only
            (void)rs.update();
        }
        rs.moveFirst();
        frmLista list;
        QVERIFY(list.pripremi(&rs, QStringLiteral("Sifra"), QStringLiteral("Artikli")));
        emit list.lista()->headClick(1);
        QCOMPARE(list.poljePretrage(), QStringLiteral("Naziv"));
        auto* box = list.findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->setFocus();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
        QCOMPARE(list.sIzbor.toString(), choice ? QString::number(choice) : QString());
        list.zavrsi();
    }

    void cancelEmptiesChoiceButMovesCaller()
    {
        auto rs = suppliers();
        frmLista list;
        QTimer::singleShot(0, &list, [&list] {
            list.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("An"));
            QTest::keyClick(&list, Qt::Key_Escape);
        });
        list.Prikaz(rs.get(), QStringLiteral("Naziv"), QStringLiteral("Dobavljači"));
        QCOMPARE(list.sIzbor.toString(), QString());
        QCOMPARE(rs->value(QStringLiteral("Sifra")).toInt(), 5);
    }

    void transferReturnsChoice()
    {
        auto rs = suppliers();
        rs->setFilter(QStringLiteral("Sifra < 100"));
        frmLista list;
        int shownRows = 0;
        QTimer::singleShot(0, &list, [&] {
            shownRows = list.lista()->rowCount();
            list.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Bb"));
            list.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        list.Prikaz(rs.get(), QStringLiteral("Naziv"), QStringLiteral("Dobavljači"));
        QCOMPARE(shownRows, 3); // the caller's filter holds in the list
        QCOMPARE(list.sIzbor.toString(), QStringLiteral("Bba"));
        QCOMPARE(rs->value(QStringLiteral("Sifra")).toInt(), 7);
    }

    void unknownFieldClosesQuietly()
    {
        auto rs = suppliers();
        frmLista list;
        list.sIzbor = QStringLiteral("staro");
        list.Prikaz(rs.get(), QStringLiteral("Nepostoji"), QString());
        QCOMPARE(list.sIzbor.toString(), QStringLiteral("staro"));
    }
};

VRK_TEST_MAIN(TstFrmLista)
#include "tst_frmlista.moc"
