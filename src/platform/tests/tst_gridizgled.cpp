// Named column layouts of a grid in one file: a layout put back after the
// columns were rebound, other names kept beside it, a missing name or file
// leaving the grid as it is.
#include "testsupport/TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridIzgled.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;

namespace tst_gridizgled_detail {

QString kolone(const DataGrid& g)
{
    QStringList out;
    for (int i = 0; i < g.columnCount(); ++i) {
        const DataGridColumn* c = g.column(i);
        out << QStringLiteral("%1/%2/%3/%4/%5").arg(c->caption(), c->dataField()).arg(c->width()).arg(c->numberFormat())
                   .arg(c->isVisible() ? 1 : 0);
    }
    return out.join(u'|');
}

} // namespace tst_gridizgled_detail

using namespace tst_gridizgled_detail;

class TstGridIzgled : public QObject
{
    Q_OBJECT

private slots:
    void poImenu()
    {
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("grdAmort.lay"));
        DataGrid g;
        g.addColumn(QStringLiteral("Inv. Broj"), QStringLiteral("InvBroj"))->setWidth(900);
        g.addColumn(QStringLiteral("Iznos"), QStringLiteral("Iznos"))->setNumberFormat(QStringLiteral("Fixed"));
        g.addColumn(QStringLiteral("Skriven"), QStringLiteral("Reval"))->setVisible(false);
        const QString original = kolone(g);
        QVERIFY(SacuvajIzgledGrida(g, fajl, QStringLiteral("Original")));
        g.column(0)->setDataField(QStringLiteral("Konto"));
        g.column(0)->setCaption(QStringLiteral("Konto"));
        g.removeColumn(2);
        const QString drugi = kolone(g);
        QVERIFY(SacuvajIzgledGrida(g, fajl, QStringLiteral("OriginalRep")));
        QVERIFY(VratiIzgledGrida(g, fajl, QStringLiteral("Original")));
        QCOMPARE(kolone(g), original);
        QVERIFY(VratiIzgledGrida(g, fajl, QStringLiteral("OriginalRep")));
        QCOMPARE(kolone(g), drugi);
        // Nothing stored under the name, or no file: the grid stays.
        QVERIFY(!VratiIzgledGrida(g, fajl, QStringLiteral("Nema")));
        QVERIFY(!VratiIzgledGrida(g, dir.filePath(QStringLiteral("nema.lay")), QStringLiteral("Original")));
        QCOMPARE(kolone(g), drugi);
    }
};

VRK_TEST_MAIN(TstGridIzgled)
#include "tst_gridizgled.moc"
