#include "testsupport/TestMain.h"
#include <QtTest/QTest>
class TstRobnoRek : public QObject
{
    Q_OBJECT
private slots:
    void prazno() {}
};
VRK_TEST_GUILESS_MAIN(TstRobnoRek)
#include "tst_robnorek.moc"
