#pragma once
// The serial communications control a form carries for its barcode
// scanner: the port is set up through properties (port number, line
// settings "4800,e,7,2", thresholds, input mode and length, buffer size,
// DTR, RTS, NUL dropping), opened by setPortOpen(true), and reports what
// happens on the line through onComm() with the event number in
// commEvent().  Received characters wait in the control's own buffer until
// input() takes them.
//
// Port n is the device set by setDevice() when there is one, else the n-th
// serial device of the system in name order.  Line changes (CTS, DSR, CD,
// ring) are found by polling the port's signals.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace vrk {

class KomPort : public QObject
{
    Q_OBJECT
public:
    // Event numbers as commEvent() reports them.
    enum Dogadjaj : int {
        EvSend = 1, EvReceive = 2, EvCTS = 3, EvDSR = 4, EvCD = 5, EvRing = 6, EvEOF = 7,
        ErBreak = 1001, ErCTSTO = 1002, ErDSRTO = 1003, ErFrame = 1004, ErOverrun = 1006, ErCDTO = 1007,
        ErRxOver = 1008, ErRxParity = 1009, ErTxFull = 1010, ErDCB = 1011
    };
    // Error numbers of the control.
    enum Greska : int {
        GreskaVrednost = 380,        // a property value that does not convert
        GreskaPortOtvoren = 8005,    // the port is already open
        GreskaBrojPorta = 8002,      // invalid port number: no such device
        GreskaOtvaranje = 8015       // the device exists but cannot be opened
    };
    enum Mod : int { TextMode = 0, BinaryMode = 1 };

    explicit KomPort(QObject* parent = nullptr);
    ~KomPort() override;

    int commPort() const;
    bool setCommPort(int port);
    // The device opened for every port number; empty: the n-th device.
    void setDevice(const QString& device);
    QString device() const;
    QString settings() const;
    // "baud,parity,data,stop"; false (error 380) for a text that does not parse.
    bool setSettings(const QString& settings);
    int rThreshold() const;
    void setRThreshold(int n);
    int sThreshold() const;
    void setSThreshold(int n);
    int handshaking() const;
    bool setHandshaking(int h);  // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
    int inputMode() const;
    void setInputMode(int mode);
    bool dtrEnable() const;
    void setDTREnable(bool on);
    bool rtsEnable() const;
    void setRTSEnable(bool on);
    bool nullDiscard() const;
    void setNullDiscard(bool on);
    int inputLen() const;
    void setInputLen(int n);     // 0: everything in the buffer
    int inBufferSize() const;
    void setInBufferSize(int n);
    QString tag() const;
    void setTag(const QString& tag);

    bool portOpen() const;
    // Opens or closes the port; false with the error in lastError().
    bool setPortOpen(bool open);
    int lastError() const;
    QString lastErrorText() const;

    int commEvent() const;
    int inBufferCount() const;
    // Takes at most inputLen() received characters: text in text mode,
    // bytes in byte mode.
    QVariant input();

    // Raises an event as the line would (the handlers and their tests).
    void raiseEvent(int event);
    // Reads the line's signals now instead of at the next poll.
    void pollSignals();

    // The serial devices of the system in name order.
    static QStringList serialDevices();

signals:
    void onComm();

private:
    void primi();
    bool greska(int broj, const QString& tekst);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk
