// The type choice of a new goods document: the ranges of each location
// kind, the code box's search, and what each way of closing returns.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "goods/documents/frmRobnoIzbor.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using goods::frmRobnoIzbor;

class TstRobnoIzbor : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    static qint32 tekuciRed(frmRobnoIzbor& d)
    {
        ado::Recordset* rs = d.rsVrste();
        return rs->bof() || rs->eof() ? -1 : rs->value(QStringLiteral("Promena")).toInt();
    }
    static QList<int> vidljive(frmRobnoIzbor& d)
    {
        QList<int> out;
        ado::Recordset* rs = d.rsVrste();
        for (qint64 i = 0; i < rs->recordCount(); ++i)
            out << rs->valueAt(i, 0).toInt();
        return out;
    }

private slots:
    void init()
    {
        f = std::make_unique<test::PostingFixture>();
        QVERIFY(f->pripremi(1));
        QStringList vrste;
        for (int p : {101, 121, 200, 220, 221, 227, 239, 240, 241})
            vrste << test::PostingFixture::vrsta(p, p < 200 ? 'U' : 'I', 1);
        QVERIFY(f->izvrsi(vrste));
    }
    void cleanup() { f.reset(); }

    // Each location kind offers its own ranges; outputs exclude their lower
    // bound, so 200, 220 and 240 stay out of a warehouse's outputs.
    void opsezi_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("ulaz");
        QTest::addColumn<QList<int>>("ponudjene");
        QTest::addColumn<int>("tekuca");
        QTest::newRow("magacin izlaz na 227") << 2 << 227 << false << QList<int>{221, 222, 225, 227, 230, 239} << 227;
        QTest::newRow("magacin ulaz") << 51 << 125 << true << QList<int>{121, 125} << 125;
        QTest::newRow("prodavnica ulaz") << 3 << 107 << true << QList<int>{101, 107, 110} << 107;
        QTest::newRow("prodavnica izlaz") << 3 << 207 << false << QList<int>{207} << 207;
        QTest::newRow("komision izlaz") << 4 << 241 << false << QList<int>{241} << 241;
        QTest::newRow("ostali izlaz") << 0 << 299 << false << QList<int>{207, 220, 221, 222, 225, 227, 230, 239, 240, 241, 299}
                                      << 299;
    }
    void opsezi()
    {
        QFETCH(int, tip);
        QFETCH(int, promena);
        QFETCH(bool, ulaz);
        QFETCH(QList<int>, ponudjene);
        QFETCH(int, tekuca);
        frmRobnoIzbor d;
        QVERIFY(d.Pripremi(promena, nullptr, tip));
        QCOMPARE(d.optUI[0]->isChecked(), ulaz);
        QCOMPARE(d.optUI[1]->isChecked(), !ulaz);
        QCOMPARE(vidljive(d), ponudjene);
        QCOMPARE(tekuciRed(d), tekuca);
        QCOMPARE(d.Text1->text(), QString::number(promena));
        QCOMPARE(d.mIzabranaPromena, promena);
    }

    // Typing in a shop: "1" switches to the inputs, "105" finds the first
    // type at or above it; a code above the range goes back to the row it
    // was on, shown selected; a code beginning with 4 to 9 empties the box.
    void kucanje()
    {
        frmRobnoIzbor d;
        QVERIFY(d.Pripremi(207, nullptr, 3));
        d.Text1->clear();
        QTest::keyClicks(d.Text1, QStringLiteral("1"));
        QVERIFY(d.optUI[0]->isChecked());
        QCOMPARE(tekuciRed(d), 101);
        QTest::keyClicks(d.Text1, QStringLiteral("05"));
        QCOMPARE(tekuciRed(d), 107);
        QCOMPARE(d.mIzabranaPromena, 105);
        // OK takes the row, not the partial code.
        d.OKButton->click();
        QCOMPARE(d.mIzabranaPromena, 107);
        QCOMPARE(d.rsVrste()->recordCount(), 17);   // the filter is gone

        frmRobnoIzbor e;
        QVERIFY(e.Pripremi(110, nullptr, 3));
        e.Text1->setText(QStringLiteral("119"));
        QCOMPARE(tekuciRed(e), 110);
        QCOMPARE(e.Text1->text(), QStringLiteral("110"));
        QCOMPARE(e.Text1->selectedText(), QStringLiteral("110"));
        e.Text1->setText(QStringLiteral("5"));
        QVERIFY(e.Text1->text().isEmpty());
        QCOMPARE(e.mIzabranaPromena, 110);
        // Letters never reach the box.
        QTest::keyClicks(e.Text1, QStringLiteral("a1"));
        QCOMPARE(e.Text1->text(), QStringLiteral("1"));
    }

    // Shown modally: OK answers the row, Esc and Cancel 0, the close box
    // the last code; the caller's list comes back whole and stays its own.
    void zatvaranje()
    {
        ado::Recordset lista;
        QVERIFY(lista.open(QStringLiteral("Select * From VrstePromena Where Promena >= 100 Order By Promena"), f->con()));
        const qint64 svih = lista.recordCount();
        const auto kasnije = [](std::function<void(frmRobnoIzbor&)> radnja) {
            QTimer::singleShot(0, [radnja] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<frmRobnoIzbor*>(w); d && d->isVisible())
                        radnja(*d);
            });
        };
        {
            frmRobnoIzbor d;
            kasnije([](frmRobnoIzbor& x) { x.OKButton->click(); });
            QCOMPARE(d.IzborPromene(227, &lista, 2), 227);
            QCOMPARE(lista.recordCount(), svih);
            QCOMPARE(lista.value(QStringLiteral("Promena")).toInt(), 227);
        }
        {
            frmRobnoIzbor d;
            kasnije([](frmRobnoIzbor& x) { QTest::keyClick(x.Text1, Qt::Key_Escape); });
            QCOMPARE(d.IzborPromene(227, &lista, 2), 0);
        }
        {
            frmRobnoIzbor d;
            kasnije([](frmRobnoIzbor& x) { x.CancelButton->click(); });
            QCOMPARE(d.IzborPromene(227, &lista, 2), 0);
        }
        {
            frmRobnoIzbor d;
            kasnije([](frmRobnoIzbor& x) {
                x.Text1->setText(QStringLiteral("22"));
                x.close();
            });
            QCOMPARE(d.IzborPromene(227, nullptr, 2), 22);
            QVERIFY(d.rsVrste() != &lista);
        }
    }
};

VRK_TEST_MAIN(TstRobnoIzbor)
#include "tst_robnoizbor.moc"
