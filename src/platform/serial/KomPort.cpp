/*
 * Presents a QSerialPort as a port with numbered properties, where one signal, onComm, reports
 * events by the code in commEvent. Arriving bytes go from readyRead through primi into an own
 * buffer, and input() takes them out from there. A timer runs while the port is open and compares
 * the control lines with their last state. Properties can be set while the port is closed and are
 * applied by setPortOpen; some also act at once on an open port. Refused calls answer false and
 * leave a number and text in lastError and lastErrorText.
 */
#include "platform/serial/KomPort.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtSerialPort/QSerialPort>
#include <QtSerialPort/QSerialPortInfo>

#include <algorithm>

namespace vrk {

struct KomPort::Private
{
    QSerialPort port;
    QTimer poll;
    int commPort = 1;
    QString device;
    // This text and the four parsed values below describe the same setting. setSettings changes
    // them together, and the defaults agree: 9600 baud, no parity, 8 data bits, 1 stop bit.
    QString settings = QStringLiteral("9600,n,8,1");
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    int rThreshold = 0;
    int sThreshold = 0;
    int handshaking = 0;
    int inputMode = TextMode;
    bool dtr = false;
    bool rts = false;
    bool nullDiscard = false;
    int inputLen = 0;
    int inBufferSize = 1024;
    QString tag;
    int commEvent = 0;
    int error = 0;
    QString errorText;
    QByteArray buffer;
    // The control lines as last seen, against which pollSignals finds changes. The underscore is
    // needed because `signals` is a Qt macro.
    QSerialPort::PinoutSignals signals_;
};

KomPort::KomPort(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    connect(&d->port, &QSerialPort::readyRead, this, [this] { primi(); });
    connect(&d->port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Turns Qt's errors into event codes. The first group raises nothing: a time-out, an
        // operation the device does not support or a closed port is no event on the line.
        switch (e) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:
        case QSerialPort::UnsupportedOperationError:
        case QSerialPort::NotOpenError:
            return;
        case QSerialPort::WriteError:
            raiseEvent(ErTxFull);
            return;
        case QSerialPort::ReadError:
        case QSerialPort::ResourceError:
            raiseEvent(ErDCB);
            return;
        default:
            // The remaining errors, such as a refused permission while opening, raise onComm with
            // commEvent 0. A handler may thus be called while setPortOpen is still running, before
            // its error number is set.
            raiseEvent(0);
        }
    });
    d->poll.setInterval(100);
    // QSerialPort has no signal for changes of its input lines, so they are polled. The timer is
    // started by setPortOpen, not here.
    connect(&d->poll, &QTimer::timeout, this, &KomPort::pollSignals);
}

KomPort::~KomPort()
{
    if (d->port.isOpen())
        d->port.close();
}

int KomPort::commPort() const { return d->commPort; }

// Only notes the number; an open port stays on its device until it is closed and opened again. The
// number counts when no device name is set.
bool KomPort::setCommPort(int port)
{
    if (port < 1 || port > 255)
        return greska(GreskaBrojPorta, QStringLiteral("Invalid Port Number"));
    d->commPort = port;
    return true;
}

void KomPort::setDevice(const QString& device) { d->device = device; }
QString KomPort::device() const { return d->device; }
QString KomPort::settings() const { return d->settings; }

// Parses "baud,parity,bits,stop" completely before storing anything, so a bad text leaves the
// former settings in force. For example "9600,e,7,2" gives even parity, 7 data bits and 2 stop
// bits, while "9600,n,9,1" fails at the 9.
bool KomPort::setSettings(const QString& settings)
{
    const QStringList p = settings.split(u',');
    bool ok = p.size() == 4;
    // Once `ok` is false, the later steps skip their part of the list. This also guards the
    // indexing: with fewer than four parts no p[...] is reached.
    const int baud = ok ? p[0].trimmed().toInt(&ok) : 0;
    ok = ok && baud > 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    if (ok) {
        const QString x = p[1].trimmed().toLower();
        if (x == u"n")
            parity = QSerialPort::NoParity;
        else if (x == u"e")
            parity = QSerialPort::EvenParity;
        else if (x == u"o")
            parity = QSerialPort::OddParity;
        else if (x == u"m")
            parity = QSerialPort::MarkParity;
        else if (x == u"s")
            parity = QSerialPort::SpaceParity;
        else
            ok = false;
    }
    const int bits = ok ? p[2].trimmed().toInt(&ok) : 0;
    ok = ok && bits >= 5 && bits <= 8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
    if (ok) {
        const QString s = p[3].trimmed();
        if (s == u"1")
            stop = QSerialPort::OneStop;
        else if (s == u"1.5")
            stop = QSerialPort::OneAndHalfStop;
        else if (s == u"2")
            stop = QSerialPort::TwoStop;
        else
            ok = false;
    }
    if (!ok)
        return greska(GreskaVrednost, QStringLiteral("Invalid property value"));
    d->settings = settings;
    d->baud = baud;
    d->parity = parity;
    // The enumerators Data5 to Data8 have the values 5 to 8, so the range check above is what
    // makes this cast valid.
    d->dataBits = QSerialPort::DataBits(bits);
    d->stopBits = stop;
    if (d->port.isOpen()) {
        d->port.setBaudRate(baud);
        d->port.setParity(parity);
        d->port.setDataBits(d->dataBits);
        d->port.setStopBits(stop);
    }
    return true;
}

int KomPort::rThreshold() const { return d->rThreshold; }
// Zero, which negative values also become, turns the receive event off; bytes are still collected
// for input().
void KomPort::setRThreshold(int n) { d->rThreshold = qMax(0, n); }
int KomPort::sThreshold() const { return d->sThreshold; }
void KomPort::setSThreshold(int n) { d->sThreshold = qMax(0, n); }
int KomPort::handshaking() const { return d->handshaking; }

// Unlike the line settings, this reaches the port only at the next opening.
bool KomPort::setHandshaking(int h)
{
    if (h < 0 || h > 3)
        return greska(GreskaVrednost, QStringLiteral("Invalid property value"));
    d->handshaking = h;
    return true;
}

int KomPort::inputMode() const { return d->inputMode; }
void KomPort::setInputMode(int mode) { d->inputMode = mode == TextMode ? TextMode : BinaryMode; }
bool KomPort::dtrEnable() const { return d->dtr; }

// Remembered while the port is closed and applied by setPortOpen right after opening.
void KomPort::setDTREnable(bool on)
{
    d->dtr = on;
    if (d->port.isOpen())
        d->port.setDataTerminalReady(on);
}

bool KomPort::rtsEnable() const { return d->rts; }

void KomPort::setRTSEnable(bool on)
{
    d->rts = on;
    // Under hardware flow control the port drives RTS itself.
    if (d->port.isOpen() && d->port.flowControl() != QSerialPort::HardwareControl)
        d->port.setRequestToSend(on);
}

bool KomPort::nullDiscard() const { return d->nullDiscard; }
void KomPort::setNullDiscard(bool on) { d->nullDiscard = on; }
int KomPort::inputLen() const { return d->inputLen; }
// Zero means that input() takes the whole buffer.
void KomPort::setInputLen(int n) { d->inputLen = qMax(0, n); }
int KomPort::inBufferSize() const { return d->inBufferSize; }
// A smaller size does not cut bytes already held; primi just accepts no more until input() has
// made room.
void KomPort::setInBufferSize(int n) { d->inBufferSize = qMax(1, n); }
QString KomPort::tag() const { return d->tag; }
void KomPort::setTag(const QString& tag) { d->tag = tag; }
bool KomPort::portOpen() const { return d->port.isOpen(); }
int KomPort::lastError() const { return d->error; }
QString KomPort::lastErrorText() const { return d->errorText; }
int KomPort::commEvent() const { return d->commEvent; }
int KomPort::inBufferCount() const { return int(d->buffer.size()); }

// Sorted because commPort is a position in this list. The order is that of text, so a name ending
// in 10 comes before one ending in 2, and plugging in a device can shift the numbers after it.
QStringList KomPort::serialDevices()
{
    QStringList imena;
    for (const QSerialPortInfo& i : QSerialPortInfo::availablePorts())
        imena << i.systemLocation();
    std::sort(imena.begin(), imena.end());
    return imena;
}

// Closing succeeds even when the port is not open, and discards unread bytes. Opening picks the
// device, applies the stored settings and takes a first look at the control lines. This is also
// where an earlier error is cleared; a successful setter leaves it standing.
bool KomPort::setPortOpen(bool open)
{
    d->error = 0;
    d->errorText.clear();
    if (!open) {
        d->poll.stop();
        if (d->port.isOpen())
            d->port.close();
        d->buffer.clear();
        return true;
    }
    if (d->port.isOpen())
        return greska(GreskaPortOtvoren, QStringLiteral("Port already open"));
    QString uredjaj = d->device;
    if (uredjaj.isEmpty()) {
        const QStringList svi = serialDevices();
        // commPort counts from 1: with two devices, 1 and 2 select them and 3 is refused.
        // setCommPort admits no less than 1, so the index cannot fall below 0.
        if (d->commPort > svi.size())
            return greska(GreskaBrojPorta, QStringLiteral("Invalid Port Number"));
        uredjaj = svi.at(d->commPort - 1);
    }
    // A device given by name must exist as a path, in the form serialDevices lists, and not as a
    // bare port name.
    if (!QFileInfo::exists(uredjaj))
        return greska(GreskaBrojPorta, QStringLiteral("Invalid Port Number"));
    d->port.setPortName(uredjaj);
    d->port.setBaudRate(d->baud);
    d->port.setParity(d->parity);
    d->port.setDataBits(d->dataBits);
    d->port.setStopBits(d->stopBits);
    // Values 2 and 3 both give hardware control.
    d->port.setFlowControl(d->handshaking == 0   ? QSerialPort::NoFlowControl
                           : d->handshaking == 1 ? QSerialPort::SoftwareControl
                                                 : QSerialPort::HardwareControl);
    if (!d->port.open(QIODevice::ReadWrite))
        return greska(GreskaOtvaranje, d->port.errorString());
    // A line that cannot carry DTR or RTS (a pseudo-terminal) still reads.
    d->port.setDataTerminalReady(d->dtr);
    if (d->port.flowControl() != QSerialPort::HardwareControl)
        d->port.setRequestToSend(d->rts);
    // Clears what DTR and RTS may have left on a device without these lines.
    d->port.clearError();
    d->buffer.clear();
    // The starting state for pollSignals; without it the first poll would report lines that were
    // already on as changes. Reading it can fail on a device without such lines, hence the second
    // clearError.
    d->signals_ = d->port.pinoutSignals();
    d->port.clearError();
    d->poll.start();
    return true;
}

// Takes bytes from the front of the buffer and removes them, so a second call gives what follows.
// With 10 bytes held, inputLen 4 returns 4 and leaves 6, and inputLen 20 returns all 10. In text
// mode each byte becomes one character through Latin-1; otherwise a QByteArray is returned. An
// empty buffer gives an empty value.
QVariant KomPort::input()
{
    const qsizetype n = d->inputLen > 0 ? qMin<qsizetype>(d->inputLen, d->buffer.size()) : d->buffer.size();
    const QByteArray uzeto = d->buffer.left(n);
    d->buffer.remove(0, n);
    if (d->inputMode == TextMode)
        return QString::fromLatin1(uzeto);
    return uzeto;
}

void KomPort::raiseEvent(int event)
{
    // Set before the signal, since a handler reads commEvent to learn what happened.
    d->commEvent = event;
    emit onComm();
}

void KomPort::primi()
{
    QByteArray novo = d->port.readAll();
    // Zero bytes are dropped before the room is reckoned, so they neither fill the buffer nor
    // count towards the threshold.
    if (d->nullDiscard)
        novo.removeIf([](char c) { return c == '\0'; });
    if (novo.isEmpty())
        return;
    // With a size of 1024 and 1000 bytes held, 24 more fit: of 50 arriving, the first 24 are kept,
    // the other 26 are lost and ErRxOver is raised. The room is negative after the size was
    // lowered below what is held, so it is taken as 0.
    const qsizetype mesta = d->inBufferSize - d->buffer.size();
    const bool preliv = novo.size() > mesta;
    d->buffer += novo.left(qMax<qsizetype>(0, mesta));
    if (preliv)
        raiseEvent(ErRxOver);
    // The size is read again here, as a handler of the overflow event may have emptied the buffer.
    // The event repeats at each arrival while the count is at or above the threshold: with 5,
    // arrivals of 3, 3 and 1 unread bytes raise it at 6 and at 7.
    if (d->rThreshold > 0 && d->buffer.size() >= d->rThreshold)
        raiseEvent(EvReceive);
}

// An event says that a line changed, not whether it is now on or off. A line that goes over and
// back between two polls is not noticed. Several lines changing at once raise one event each, in
// the order below, with commEvent holding the current one.
void KomPort::pollSignals()
{
    if (!d->port.isOpen())
        return;
    const QSerialPort::PinoutSignals sada = d->port.pinoutSignals();
    d->port.clearError();
    const QSerialPort::PinoutSignals promena = sada ^ d->signals_;
    // Stored before the events are raised, so that a handler which lets the timer run again does
    // not get the same change twice.
    d->signals_ = sada;
    if (promena & QSerialPort::ClearToSendSignal)
        raiseEvent(EvCTS);
    if (promena & QSerialPort::DataSetReadySignal)
        raiseEvent(EvDSR);
    if (promena & QSerialPort::DataCarrierDetectSignal)
        raiseEvent(EvCD);
    if (promena & QSerialPort::RingIndicatorSignal)
        raiseEvent(EvRing);
}

// Answers false so that a setter can refuse in one statement, leaving its stored value as it was.
// No onComm is raised; the caller learns of the refusal from the result.
bool KomPort::greska(int broj, const QString& tekst)
{
    d->error = broj;
    d->errorText = tekst;
    return false;
}

} // namespace vrk
