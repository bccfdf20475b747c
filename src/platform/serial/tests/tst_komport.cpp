// The serial-port control over a pseudo-terminal pair: what the peer
// writes reaches the receive event and input() in pieces of the input
// length, NUL characters are dropped on request, byte mode gives bytes,
// bad line settings and missing devices give the control's errors.
#include "testsupport/TestMain.h"
#include "platform/serial/KomPort.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "testsupport/PseudoTerminal.h"

using Pty = vrk::test::PseudoTerminal;

// QtTest runs each private slot as a test of its own, and each builds its own control, so no
// setting carries over between them.
class TstKomPort : public QObject
{
    Q_OBJECT

private slots:
    void settingsParse()
    {
        vrk::KomPort k;
        QVERIFY(k.setSettings(QStringLiteral("4800,e,7,2")));
        QCOMPARE(k.settings(), QStringLiteral("4800,e,7,2"));
        // Each text breaks a single field: the stop bits are missing, the baud rate is no number,
        // the parity letter is unknown, 9 data bits, 3 stop bits.
        for (const char* los : {"4800,e,7", "brzo,e,7,2", "4800,x,7,2", "4800,e,9,2", "4800,e,7,3"}) {
            QVERIFY2(!k.setSettings(QString::fromLatin1(los)), los);
            QCOMPARE(k.lastError(), int(vrk::KomPort::GreskaVrednost));
        }
        // A refused text must leave the last accepted settings in force.
        QCOMPARE(k.settings(), QStringLiteral("4800,e,7,2"));
        // 2 is no member of Mod; the control is expected to read it back as BinaryMode.
        k.setInputMode(2);
        QCOMPARE(k.inputMode(), int(vrk::KomPort::BinaryMode));
    }

    void missingDeviceIsInvalidPort()
    {
        vrk::KomPort k;
        k.setDevice(QStringLiteral("/dev/nema-ovog-porta"));
        QVERIFY(!k.setPortOpen(true));
        QCOMPARE(k.lastError(), int(vrk::KomPort::GreskaBrojPorta));
        QVERIFY(!k.portOpen());
        // With no device set, port 200 goes through the lookup by position, so this half relies on
        // the machine having fewer than 200 serial devices.
        vrk::KomPort n;
        n.setCommPort(200);
        QVERIFY(!n.setPortOpen(true));
        QCOMPARE(n.lastError(), int(vrk::KomPort::GreskaBrojPorta));
    }

    void receiveThresholdAndInputLength()
    {
        // Declared before the control so that it is destroyed after it: the terminal outlives the
        // open port.
        Pty pty;
        QVERIFY(pty.isValid());
        vrk::KomPort k;
        k.setDevice(pty.slave());
        QVERIFY(k.setSettings(QStringLiteral("4800,e,7,2")));
        k.setRThreshold(9);
        k.setInputLen(14);
        k.setNullDiscard(true);
        k.setDTREnable(false);
        k.setRTSEnable(true);
        QVERIFY2(k.setPortOpen(true), qPrintable(k.lastErrorText()));
        QVERIFY(k.portOpen());
        QList<int> dogadjaji;
        QStringList procitano;
        connect(&k, &vrk::KomPort::onComm, this, [&] {
            dogadjaji << k.commEvent();
            if (k.commEvent() == vrk::KomPort::EvReceive)
                procitano << k.input().toString();
        });
        // Below the threshold nothing is raised.
        QVERIFY(pty.send("1234"));
        // The wait runs the event loop so that the bytes can arrive; the count of 4 afterwards
        // shows they did, and that the silence is due to the threshold of 9.
        QTest::qWait(200);
        QVERIFY(dogadjaji.isEmpty());
        QCOMPARE(k.inBufferCount(), 4);
        // A NUL inside is dropped; past the threshold one read of 14.
        QVERIFY(pty.send(QByteArray("56789", 5) + QByteArray(1, '\0') + QByteArray("0123456\r\n")));
        // The buffer is due 4 + 5 + 7 + 2 = 18 characters once the NUL is gone; the handler's read
        // takes 14 of them and leaves 4.
        QTRY_VERIFY(!procitano.isEmpty());
        QCOMPARE(procitano.first(), QStringLiteral("12345678901234"));
        QCOMPARE(dogadjaji.first(), int(vrk::KomPort::EvReceive));
        // The rest waits for the next read.
        QCOMPARE(k.input().toString(), QStringLiteral("56\r\n"));
        QVERIFY(k.setPortOpen(false));
        QVERIFY(!k.portOpen());
    }

    void byteModeGivesBytes()
    {
        Pty pty;
        vrk::KomPort k;
        k.setDevice(pty.slave());
        k.setInputMode(1);
        k.setRThreshold(1);
        QVERIFY(k.setPortOpen(true));
        QVariant v;
        connect(&k, &vrk::KomPort::onComm, this, [&] { v = k.input(); });
        QVERIFY(pty.send("AB"));
        // The variant stays invalid until the handler has run, which the threshold of 1 allows
        // from the first byte. Only the type of the result is checked, not its content.
        QTRY_VERIFY(v.isValid());
        QCOMPARE(v.metaType(), QMetaType::fromType<QByteArray>());
    }

    void overflowRaisesItsEvent()
    {
        Pty pty;
        vrk::KomPort k;
        k.setDevice(pty.slave());
        k.setInBufferSize(4);
        QVERIFY(k.setPortOpen(true));
        QList<int> dogadjaji;
        connect(&k, &vrk::KomPort::onComm, this, [&] { dogadjaji << k.commEvent(); });
        QVERIFY(pty.send("123456"));
        // Looks for the overflow among the events rather than expecting it alone, so other events
        // may come with it. Six bytes against a buffer of 4 must leave the count at 4.
        QTRY_VERIFY(dogadjaji.contains(int(vrk::KomPort::ErRxOver)));
        QCOMPARE(k.inBufferCount(), 4);
    }
};

VRK_TEST_GUILESS_MAIN(TstKomPort)
#include "tst_komport.moc"
