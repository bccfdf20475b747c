/*
 * Opens the serial barcode scanner from its ini settings and turns port events into barcodes or
 * status texts. OtvoriSkener fills in missing settings, applies them and opens the port, asking
 * for another port number when the current one is refused. It also leaves two switches in the
 * port's tag, which ObradiDogadjaj reads on each event to decide when to read and how to clean the
 * text. The cleaned barcode goes to the host through its predaj callback.
 */
#include "master/barcodes/modBarKodSkener.h"

#include "core/launch/RunControls.h"
#include "core/settings/IniVrednost.h"
#include "db/ErrorReport.h"
#include "platform/dialogs/MessageService.h"
#include "platform/serial/KomPort.h"

#include <QtCore/QCoreApplication>

#include <stdexcept>

namespace modBarKod {

namespace {

const QString kSekcija = QStringLiteral("BarkodSkener");

// An ini key and the text that is used, and written back, when reading the key gives nothing.
struct Kljuc
{
    const char* ime;
    const char* podrazumevano;
};

// In the order they are read.
constexpr Kljuc kKljucevi[] = {
    {"Setting", "4800,e,7,2"}, {"Port", "2"},         {"RThreshold", "9"},    {"SThreshold", "1"},
    {"Handshaking", "0"},      {"InputMode", "0"},    {"DTREnable", "0"},     {"RTSEnable", "1"},
    {"NullDiscard", "1"},      {"DSRUkljucen", "0"},  {"UhvatiBarkod", "0"}, {"InBufferSize", "1024"},
    {"InputLen", "14"},
};

// Carries an error number from a failed setting to the catch in OtvoriSkener. It does not derive
// from std::exception, so a handler for that type would not catch it.
struct Neuspeh
{
    int broj;
};

// Blanks around the number are tolerated; empty text or anything else that is not a whole number
// throws 13.
int ceo(const QString& v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok)
        throw Neuspeh{13};  // type mismatch
    return n;
}

// Takes True or False in any letter case, or a number where everything but zero means true, so
// "-1" is true. Other text throws 13.
bool daNe(const QString& v)
{
    const QString t = v.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        throw Neuspeh{13};
    return n != 0;
}

// Must directly follow the port call it checks, since the number thrown is the port's last error.
void proveri(bool ok, const vrk::KomPort& kom)
{
    if (!ok)
        throw Neuspeh{kom.lastError()};
}

void upisiStatus(const QString& tekst)
{
    // Without a status panel the text is simply dropped.
    if (vrk::app::statusPanel())
        vrk::app::statusPanel()->setText(tekst);
}

} // namespace

bool OtvoriSkener(vrk::KomPort& kom)
{
    QHash<QString, QString> v;
    for (const Kljuc& k : kKljucevi) {
        const QString ime = QString::fromLatin1(k.ime);
        QString vrednost = MojModul::IniVrednost(QStringLiteral("GET"), kSekcija, ime);
        // Writing the default back puts every key into the ini file, where it can be found and
        // edited.
        if (vrednost.isEmpty()) {
            vrednost = QString::fromLatin1(k.podrazumevano);
            MojModul::IniVrednost(QStringLiteral("WRITE"), kSekcija, ime, vrednost);
        }
        v.insert(ime, vrednost);
    }
    // Not one of the thirteen: a device named outright instead of the n-th.
    kom.setDevice(MojModul::IniVrednost(QStringLiteral("GET"), kSekcija, QStringLiteral("Uredjaj")).trimmed());
    // Only this value changes between attempts; the other settings are read once, before the loop.
    QString port = v.value(QStringLiteral("Port"));
    for (;;) {
        try {
            proveri(kom.setCommPort(ceo(port)), kom);
            proveri(kom.setSettings(v.value(QStringLiteral("Setting"))), kom);
            kom.setRThreshold(ceo(v.value(QStringLiteral("RThreshold"))));
            kom.setSThreshold(ceo(v.value(QStringLiteral("SThreshold"))));
            // Only the exact text "0" selects text mode. ObradiDogadjaj copes with the input of
            // either mode.
            kom.setInputMode(v.value(QStringLiteral("InputMode")) == u"0" ? vrk::KomPort::TextMode
                                                                           : vrk::KomPort::BinaryMode);
            proveri(kom.setHandshaking(ceo(v.value(QStringLiteral("Handshaking")))), kom);
            kom.setDTREnable(daNe(v.value(QStringLiteral("DTREnable"))));
            kom.setRTSEnable(daNe(v.value(QStringLiteral("RTSEnable"))));
            kom.setNullDiscard(daNe(v.value(QStringLiteral("NullDiscard"))));
            kom.setInputLen(ceo(v.value(QStringLiteral("InputLen"))));
            kom.setInBufferSize(ceo(v.value(QStringLiteral("InBufferSize"))));
            // Gives "0;0" with the defaults. ObradiDogadjaj tests the first character for the DSR
            // switch and the last for the cleaning method, so the order of the two matters.
            kom.setTag(v.value(QStringLiteral("DSRUkljucen")) + u';' + v.value(QStringLiteral("UhvatiBarkod")));
            // Opening comes last, so a setting that throws ends the attempt before this call.
            proveri(kom.setPortOpen(true), kom);
            upisiStatus(QStringLiteral("Barkod skener: Com") + port + u' ' + v.value(QStringLiteral("Setting")));
            return true;
        } catch (const Neuspeh& n) {
            // The port must not stay open while the user is asked, nor when the function gives up.
            if (kom.portOpen())
                kom.setPortOpen(false);
            // Only a refused port number is worth a question; any other error ends the attempts.
            if (n.broj != vrk::KomPort::GreskaBrojPorta)
                break;
            QString odgovor = QStringLiteral("2");
            if (!vrk::MessageService::instance().inputText(QStringLiteral("Barkod skener je priključen na port"),
                                                           QStringLiteral("Podesi barkod skener"), odgovor))
                odgovor.clear();
            port = odgovor;
            // Cancelling and an empty answer both end the loop.
            if (odgovor.isEmpty())
                break;
            // Saved before the new attempt, so the next start uses this number even if opening
            // fails now.
            MojModul::IniVrednost(QStringLiteral("WRITE"), kSekcija, QStringLiteral("Port"), odgovor);
        }
    }
    upisiStatus(QStringLiteral("Skener nije priključen na komunikacioni port ") + port);
    return false;
}

// Keeps only the digits, wherever they stand in the text, and sets no limit on their number.
QString UhvatiBarKod(const QString& tekst)
{
    if (tekst.isEmpty())
        return QString();
    QString c;
    for (QChar z : tekst)
        if (z >= u'0' && z <= u'9')
            c += z;
    // Another port event or a user action may run in between.
    QCoreApplication::processEvents();
    // The digits are in a local variable, so events run above cannot change them, but a barcode
    // read in such an event may reach the host before this one.
    return c;
}

// Drops one leading character that is not a digit, then line ends, and cuts to 13:
// "F4006381333931" followed by CR and LF gives "4006381333931". Other characters inside the text
// stay, unlike in UhvatiBarKod. The result is also written back into the argument, except when
// that is empty.
QString UhvatiBarKodB(QString& tekst)
{
    if (tekst.isEmpty())
        return QString();
    QString r = tekst;
    if (!(r.at(0) >= u'0' && r.at(0) <= u'9'))
        r = r.mid(1, 20);
    r.remove(QChar(10));
    r.remove(QChar(13));
    // Cutting after the line ends are removed keeps them from using up any of the 13 places.
    r.truncate(13);
    tekst = r;
    return r;
}

// Standard exceptions, including those thrown by the host's callbacks, are reported here and do
// not reach the caller. Either callback may be unset.
void ObradiDogadjaj(vrk::KomPort& kom, const DomacinSkenera& domacin)
{
    try {
        const QString tag = kom.tag();
        const bool cistB = tag.endsWith(u'1');
        auto status = [&](const char* t) {
            if (domacin.status)
                domacin.status(QString::fromUtf8(t));
        };
        auto procitaj = [&] {
            const QVariant ulaz = kom.input();
            // Binary mode delivers bytes, which are decoded with the local 8-bit encoding; text
            // mode delivers a string.
            QString tekst = ulaz.metaType() == QMetaType::fromType<QByteArray>()
                                ? QString::fromLocal8Bit(ulaz.toByteArray())
                                : ulaz.toString();
            const QString barkod = cistB ? UhvatiBarKodB(tekst) : UhvatiBarKod(tekst);
            // An empty barcode is handed over too, so the host must expect one.
            if (domacin.predaj)
                domacin.predaj(barkod);
        };
        switch (kom.commEvent()) {
        case vrk::KomPort::EvReceive: procitaj(); break;
        case vrk::KomPort::EvDSR:
            // With the DSR switch off, the event is ignored without a status text.
            if (tag.startsWith(u'1'))
                procitaj();
            break;
        case vrk::KomPort::EvSend: break;
        case vrk::KomPort::EvCTS: status("Promena u CTS detektovana"); break;
        case vrk::KomPort::EvCD: status("Promena u CD"); break;
        case vrk::KomPort::EvRing: status("Spoljni signal registrovan"); break;
        case vrk::KomPort::EvEOF: status("Kraj fajla"); break;
        case vrk::KomPort::ErBreak: status("Primljen prekid"); break;
        case vrk::KomPort::ErCTSTO: status("CTS Timeout"); break;
        case vrk::KomPort::ErDSRTO: status("DSR Timeout"); break;
        case vrk::KomPort::ErFrame: status("Framing Error"); break;
        case vrk::KomPort::ErOverrun: status("Overrun Error"); break;
        case vrk::KomPort::ErCDTO: status("CD Timeout"); break;
        case vrk::KomPort::ErRxOver: status("Receive Buffer prepunjen"); break;
        case vrk::KomPort::ErRxParity: status("Parity Error"); break;
        case vrk::KomPort::ErTxFull: status("Transmit Buffer je pun"); break;
        case vrk::KomPort::ErDCB: status("Greska u prijemu DCB"); break;
        default: status("Nepoznata greska");
        }
    } catch (const std::exception& e) {
        MojModul::PrijaviGresku(QStringLiteral("frmBarkodUnos.OnComm"), 0, QString::fromLocal8Bit(e.what()), true,
                                false);
    }
}

void ZatvoriSkener(vrk::KomPort& kom)
{
    // Makes the call harmless on a port that is already closed or never opened.
    if (kom.portOpen())
        kom.setPortOpen(false);
}

} // namespace modBarKod
