// The scanner service over a pseudo-terminal: the thirteen settings written
// with their defaults, the question for another port, the two cleanings of
// what the scanner sends, byte mode, and the event texts of the host.
#include "testsupport/TestMain.h"
#include "master/barcodes/modBarKodSkener.h"
#include "MasterFixture.h"

#include "core/launch/RunControls.h"
#include "platform/serial/KomPort.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>

using namespace vrk;

namespace {

// Drives the scanner functions of modBarKod through a KomPort, with the ini section below as input
// and the status panel, the message recorder and the host callbacks as output. A slot first writes
// the settings it cares about, then calls OtvoriSkener, which fills in the rest and configures the
// port. Received data and line events come back through the onComm signal, which the slots pass to
// ObradiDogadjaj. The fixture and the panel are renewed around each slot, so settings and texts do
// not carry over.
const QString kSekcija = QStringLiteral("BarkodSkener");

QString ini(const QString& kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), kSekcija, kljuc);
}

void upisi(const QString& kljuc, const QString& vrednost)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), kSekcija, kljuc, vrednost);
}

} // namespace

class TstBarkodSkener : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    test::StatusPanelZaTest panel;

private slots:
    void init()
    {
        f = std::make_unique<test::MasterFixture>();
        // Assigning a new panel clears the text of the previous slot; the address stays the same
        // because panel is a member.
        panel = test::StatusPanelZaTest();
        app::statusPanel() = &panel;
    }
    void cleanup()
    {
        // The global pointer is cleared so that nothing writes to this panel between slots.
        app::statusPanel() = nullptr;
        f.reset();
    }

    void defaultsWrittenAndPortOpened()
    {
        test::PseudoTerminal pty;
        QVERIFY(pty.isValid());
        // Uredjaj names the device to open, here the slave end of the pseudo-terminal. Port is
        // left out and falls back to 2, which is why the panel says Com2 although another device
        // is open.
        upisi(QStringLiteral("Uredjaj"), pty.slave());
        KomPort kom;
        QVERIFY(modBarKod::OtvoriSkener(kom));
        QVERIFY(kom.portOpen());
        QCOMPARE(panel.tekst, QStringLiteral("Barkod skener: Com2 4800,e,7,2"));
        const QList<QPair<const char*, const char*>> podrazumevano = {
            {"Setting", "4800,e,7,2"}, {"Port", "2"},        {"RThreshold", "9"},   {"SThreshold", "1"},
            {"Handshaking", "0"},      {"InputMode", "0"},   {"DTREnable", "0"},    {"RTSEnable", "1"},
            {"NullDiscard", "1"},      {"DSRUkljucen", "0"}, {"UhvatiBarkod", "0"}, {"InBufferSize", "1024"},
            {"InputLen", "14"}};
        for (const auto& [k, v] : podrazumevano)
            QCOMPARE(ini(QString::fromLatin1(k)), QString::fromLatin1(v));
        QCOMPARE(kom.commPort(), 2);
        QCOMPARE(kom.settings(), QStringLiteral("4800,e,7,2"));
        QCOMPARE(kom.rThreshold(), 9);
        QCOMPARE(kom.inputLen(), 14);
        QCOMPARE(kom.inBufferSize(), 1024);
        QCOMPARE(kom.inputMode(), int(KomPort::TextMode));
        QVERIFY(kom.rtsEnable());
        QVERIFY(!kom.dtrEnable());
        QVERIFY(kom.nullDiscard());
        // The first half of the tag is the DSR switch: eventsOfTheHost sets "1;0" to turn it on.
        QCOMPARE(kom.tag(), QStringLiteral("0;0"));
        modBarKod::ZatvoriSkener(kom);
        QVERIFY(!kom.portOpen());
    }

    void missingDeviceAsksForThePort()
    {
        upisi(QStringLiteral("Uredjaj"), QStringLiteral("/dev/nema-skenera"));
        KomPort kom;
        // Cancelled at once: nothing after the text, the port stays.
        QVERIFY(!modBarKod::OtvoriSkener(kom));
        QCOMPARE(f->messages.last().text, QStringLiteral("Barkod skener je priključen na port"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Podesi barkod skener"));
        QCOMPARE(panel.tekst, QStringLiteral("Skener nije priključen na komunikacioni port "));
        QCOMPARE(ini(QStringLiteral("Port")), QStringLiteral("2"));
        QVERIFY(!kom.portOpen());
        // An answer is kept and tried; the device is still missing, so it asks again.
        f->messages.clear();
        // One answer is queued for two questions. The first open fails and asks, "3" is stored and
        // tried, that open fails too, and the second question finds no answer and counts as
        // cancelled. Hence two messages, and a port that stays at 3.
        f->messages.answerText(QStringLiteral("3"));
        QVERIFY(!modBarKod::OtvoriSkener(kom));
        QCOMPARE(f->messages.shown().size(), 2);
        QCOMPARE(ini(QStringLiteral("Port")), QStringLiteral("3"));
    }

    void badSettingEndsWithoutQuestion()
    {
        upisi(QStringLiteral("Setting"), QStringLiteral("brzo"));
        KomPort kom;
        QVERIFY(!modBarKod::OtvoriSkener(kom));
        QVERIFY(f->messages.shown().isEmpty());
        // Here the port number closes the text, whereas after a cancelled question the text ends
        // with the space.
        QCOMPARE(panel.tekst, QStringLiteral("Skener nije priključen na komunikacioni port 2"));
    }

    void inputModeOtherThanZeroIsBytes()
    {
        // "rec" stands for a value that is not a number. The device is missing on purpose: the
        // result of the open is ignored, so the mode has to be set on the port even when opening
        // fails.
        for (const char* m : {"1", "2", "rec"}) {
            upisi(QStringLiteral("InputMode"), QString::fromLatin1(m));
            upisi(QStringLiteral("Uredjaj"), QStringLiteral("/dev/nema-skenera"));
            KomPort kom;
            modBarKod::OtvoriSkener(kom);
            QCOMPARE(kom.inputMode(), int(KomPort::BinaryMode));
        }
    }

    void cleaning()
    {
        // The literal is split because a hex escape takes in the hex digits that follow; unsplit,
        // \x02 would swallow the code.
        QString t = QStringLiteral("\x02" "5901234123457\r\n");
        QCOMPARE(modBarKod::UhvatiBarKodB(t), QStringLiteral("5901234123457"));
        QCOMPARE(t, QStringLiteral("5901234123457"));
        QCOMPARE(modBarKod::UhvatiBarKod(QStringLiteral("\x02" "5901234123457\r\n")), QStringLiteral("5901234123457"));
        t = QStringLiteral("AB12CD");
        // The two cleanings differ here. UhvatiBarKodB drops the leading A and keeps the later
        // letters, while UhvatiBarKod keeps just the digits. The B form also writes its result
        // back into the argument, and cuts 20 digits to 13.
        QCOMPARE(modBarKod::UhvatiBarKodB(t), QStringLiteral("B12CD"));
        QCOMPARE(modBarKod::UhvatiBarKod(QStringLiteral("AB12CD")), QStringLiteral("12"));
        t = QStringLiteral("12345678901234567890");
        QCOMPARE(modBarKod::UhvatiBarKodB(t), QStringLiteral("1234567890123"));
        t.clear();
        QCOMPARE(modBarKod::UhvatiBarKodB(t), QString());
        QCOMPARE(modBarKod::UhvatiBarKod(QString()), QString());
    }

    void scanReachesTheHostBothWays()
    {
        for (const char* b : {"0", "1"}) {
            test::PseudoTerminal pty;
            upisi(QStringLiteral("Uredjaj"), pty.slave());
            upisi(QStringLiteral("UhvatiBarkod"), QString::fromLatin1(b));
            KomPort kom;
            QVERIFY(modBarKod::OtvoriSkener(kom));
            QStringList predato;
            connect(&kom, &KomPort::onComm, this, [&] {
                modBarKod::ObradiDogadjaj(kom, {[&](const QString& x) { predato << x; }, {}});
            });
            // Sixteen bytes go out: a start byte, 13 digits, CR and LF. The default InputLen of 14
            // equals the start byte plus the digits. Delivery needs the event loop, so the check
            // below waits instead of comparing at once.
            QVERIFY(pty.send("\x02" "5901234123457\r\n"));
            QTRY_VERIFY(!predato.isEmpty());
            QCOMPARE(predato.first(), QStringLiteral("5901234123457"));
        }
    }

    void eventsOfTheHost()
    {
        KomPort kom;
        kom.setTag(QStringLiteral("0;0"));
        QStringList predato;
        QString status = QStringLiteral("-");
        const modBarKod::DomacinSkenera d{[&](const QString& x) { predato << x; },
                                          [&](const QString& t) { status = t; }};
        auto dogadjaj = [&](int n) {
            status = QStringLiteral("-");
            // Without the single-shot connection the handlers of earlier calls would stay
            // connected, and one event would be handled several times. The callers check right
            // after raiseEvent, so the handler has to run before it returns.
            connect(&kom, &KomPort::onComm, this, [&] { modBarKod::ObradiDogadjaj(kom, d); },
                    Qt::SingleShotConnection);
            kom.raiseEvent(n);
        };
        // DSR while the setting is off: nothing at all.
        dogadjaj(KomPort::EvDSR);
        QVERIFY(predato.isEmpty());
        QCOMPARE(status, QStringLiteral("-"));
        dogadjaj(KomPort::EvSend);
        QCOMPARE(status, QStringLiteral("-"));
        // DSR with the setting on reads (an empty buffer hands over "").
        kom.setTag(QStringLiteral("1;0"));
        dogadjaj(KomPort::EvDSR);
        // A list holding one empty string, which is not the same as an empty list: the host was
        // called once, with no text.
        QCOMPARE(predato, QStringList{QString()});
        // 1005 stands last, out of order, as the number that gets the general "unknown error"
        // text.
        const QList<QPair<int, const char*>> tekstovi = {
            {3, "Promena u CTS detektovana"}, {5, "Promena u CD"},         {6, "Spoljni signal registrovan"},
            {7, "Kraj fajla"},                {1001, "Primljen prekid"},   {1002, "CTS Timeout"},
            {1003, "DSR Timeout"},            {1004, "Framing Error"},     {1006, "Overrun Error"},
            {1007, "CD Timeout"},             {1008, "Receive Buffer prepunjen"}, {1009, "Parity Error"},
            {1010, "Transmit Buffer je pun"}, {1011, "Greska u prijemu DCB"},     {1005, "Nepoznata greska"}};
        for (const auto& [n, t] : tekstovi) {
            dogadjaj(n);
            QCOMPARE(status, QString::fromUtf8(t));
        }
    }
};

VRK_TEST_MAIN(TstBarkodSkener)
#include "tst_barkodskener.moc"
