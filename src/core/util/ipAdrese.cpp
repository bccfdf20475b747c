/*
 * Builds the request URLs of a web service, sends them and cuts the answer out of the returned
 * page; beside that it offers ping, name lookup and download helpers. Four of the requests go the
 * same way: a url method builds the address, ask() fetches it and vrednostIzOdgovora() takes out
 * the quoted text after a key. Their failures come back as text in place of the answer, not as an
 * error. The service address is set in the constructor, and while it is empty the url methods give
 * empty text and ask() sends nothing.
 */
#include "core/util/ipAdrese.h"

#include "core/settings/IniVrednost.h"
#include "platform/shell/HttpRequest.h"
#include "platform/shell/IcmpPing.h"

#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>
#include <QtNetwork/QNetworkInterface>

#include <stdexcept>

namespace {

const QString kPage = QStringLiteral("/vrkpos/IPBroj.aspx");
const QString kLookup = QStringLiteral("/api/Lookups/objekti?tip=magacin");
// Control values of the three reports, as the service expects them.
const QString kKontrolaAdrese = QStringLiteral("{62428771-FCFF-4F82-80F6-B68AE7BD96B3}");
const QString kKontrolaPaketa = QStringLiteral("{EF63124A-7DCC-4BC2-BB44-D03303E074AF}");
const QString kKontrolaPazara = QStringLiteral("{041A8976-A591-48E2-A71C-0E0DCA73870D}");

const QString kNemaStrane = QStringLiteral("0.0.0.0 (nije moguće otvoriti stranu za dodelu adresa)");
const QString kNemaIp = QStringLiteral("0.0.0.0 (ne mogu da vratim IP)");
const QString kNemaSql = QStringLiteral("GRESKA(nije moguće ostvariti konekciju sa SQL serverom)");

// Values are encoded, so that no value can add keys of its own.
QString q(const QString& key, const QString& value)
{
    // The key brings its own separator and equals sign and is joined as it stands. The value "A&B"
    // after "&Obj=" gives "&Obj=A%26B".
    return key + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString amount(vrk::Money m)
{
    return m.toString(2, QLatin1Char('.'));
}

QString dotted(const QHostAddress& a)
{
    return a.toString();
}

} // namespace

ipAdrese::ipAdrese()
    : ipAdrese(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("AdresaWebServisa")))
{
}

ipAdrese::ipAdrese(const QString& adresaServisa) : m_service(adresaServisa.trimmed())
{
    // kPage and kLookup begin with a slash, so the ones at the end must go. An address of slashes
    // alone becomes empty and counts as not set.
    while (m_service.endsWith(QLatin1Char('/')))
        m_service.chop(1);
}

QString ipAdrese::GetStatusCode(qint32 status)
{
    static const QHash<qint32, const char*> texts{
        {0, "ip success"},           {500, "ping timeout"},
        {11001, "ip buf too_small"}, {11002, "ip dest net unreachable"},
        {11003, "ip dest host unreachable"}, {11004, "ip dest prot unreachable"},
        {11005, "ip dest port unreachable"}, {11006, "ip no resources"},
        {11007, "ip bad option"},    {11008, "ip hw_error"},
        {11009, "ip packet too_big"}, {11010, "ip req timed out"},
        {11011, "ip bad req"},       {11012, "ip bad route"},
        {11013, "ip ttl expired transit"}, {11014, "ip ttl expired reassem"},
        {11015, "ip param_problem"}, {11016, "ip source quench"},
        {11017, "ip option too_big"}, {11018, "ip bad destination"},
        {11019, "ip addr deleted"},  {11020, "ip spec mtu change"},
        {11021, "ip mtu_change"},    {11022, "ip unload"},
        {11023, "ip addr added"},    {11050, "ip general failure"},
        {11255, "ip pending"}};
    // A number outside the table keeps its value in the text: 7 gives "7   [ unknown  msg returned
    // ]".
    const char* text = texts.value(status, "unknown  msg returned");
    return QStringLiteral("%1   [ %2 ]").arg(status).arg(QLatin1String(text));
}

int ipAdrese::HiByte(qint16 value)
{
    return (value / 256) & 0xFF;
}

int ipAdrese::LoByte(qint16 value)
{
    return value & 0xFF;
}

qint32 ipAdrese::AddressStringToLong(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() > 4)
        throw std::out_of_range("AddressStringToLong: more than four parts");
    if (parts.size() != 4)
        return 0;
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | (quint32(parts[i].trimmed().toInt()) & 0xFF);
    return qint32(v);
}

bool ipAdrese::SocketsInitialize()
{
    return true;
}

bool ipAdrese::SocketsCleanup()
{
    return true;
}

QString ipAdrese::GetIPFromHostName(const QString& host)
{
    // This call blocks until the lookup ends. The first IPv4 address wins; a host with IPv6
    // addresses alone gives empty text, as does a failed lookup.
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return dotted(a);
    return QString();
}

QString ipAdrese::Pinguj(const QString& target)
{
    QString address = target.trimmed();
    // The first character decides: text that starts with a digit is taken as an address and not
    // looked up. Text with more than four parts makes the conversion below throw out of this
    // method.
    if (address.isEmpty() || !address[0].isDigit())
        address = GetIPFromHostName(address);
    // An unresolved name pings address 0, as the text "" converts to 0.
    const quint32 n = quint32(AddressStringToLong(address));
    // The number is unpacked lowest byte first, the reverse of AddressStringToLong(). It must be
    // unsigned here, or the last shift would bring a negative part for addresses ending in 128 or
    // more.
    const QString to = QStringLiteral("%1.%2.%3.%4").arg(n & 0xFF).arg((n >> 8) & 0xFF).arg((n >> 16) & 0xFF).arg(n >> 24);
    const auto echo = vrk::shell::icmpEcho(to, QByteArrayLiteral("Echo This"), 500);
    if (!echo.sent)
        return QString();
    return QString::number(echo.replied ? AddressStringToLong(echo.replyAddress) : 0);
}

QString ipAdrese::PingujImeServera(const QString& host)
{
    const QString address = GetIPFromHostName(host);
    if (address.isEmpty())
        return QString();
    const auto echo = vrk::shell::icmpEcho(address, QByteArrayLiteral("Echo This"), 500);
    // A reply alone is not enough here: it must bring data back whose first byte is not zero. The
    // result is the address that was looked up, not the one that replied.
    if (!echo.replied || echo.data.isEmpty() || echo.data[0] == '\0')
        return QString();
    return address;
}

QString ipAdrese::LocalIPAddress()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        // Loopback and switched-off interfaces are passed over. With several networks the first
        // IPv4 address in the system's order is the answer.
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack) || !i.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return dotted(e.ip());
    }
    return QString();
}

int ipAdrese::GetServers()
{
    m_servers.clear();
    return 0;
}

bool ipAdrese::DownloadFile(const QString& url, const QString& localFile)
{
    const auto r = vrk::shell::httpGet(QUrl(url));
    if (!r.ok)
        return false;
    // QSaveFile writes beside the target and replaces it in commit(), so a failure leaves an
    // existing file as it was. A failed write() is remembered and makes commit() return false,
    // which is why its result is not tested here.
    QSaveFile out(localFile);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(r.body);
    return out.commit();
}

QString ipAdrese::page() const
{
    return m_service.isEmpty() ? QString() : m_service + kPage;
}

QString ipAdrese::urlJavneAdrese(const QString& firma, const QString& objekat, const QString& radnaStanica) const
{
    // Without a company the bare page is asked for, with no keys at all; the other url methods
    // have no such case.
    if (page().isEmpty() || firma.isEmpty())
        return page();
    return page() + q(QStringLiteral("?Firma="), firma) + q(QStringLiteral("&Obj="), objekat)
         + q(QStringLiteral("&Ws="), radnaStanica) + q(QStringLiteral("&Kontr="), kKontrolaAdrese);
}

QString ipAdrese::urlPaketa(const QString& firma, const QString& objekat, const QString& radnaStanica,
                            const QString& paket, const QString& datumOd, const QString& datumDo, vrk::Money iznos,
                            qint32 brojBonova) const
{
    if (page().isEmpty())
        return QString();
    // The request goes to the same page as the address query; the Kontr value and the added keys
    // set it apart.
    return page() + q(QStringLiteral("?Firma="), firma) + q(QStringLiteral("&Obj="), objekat)
         + q(QStringLiteral("&Ws="), radnaStanica) + q(QStringLiteral("&Kontr="), kKontrolaPaketa)
         + q(QStringLiteral("&Iznos="), amount(iznos)) + q(QStringLiteral("&Paket="), paket)
         + q(QStringLiteral("&Datum="), datumOd) + q(QStringLiteral("&DatumDo="), datumDo)
         + q(QStringLiteral("&BrojBonova="), QString::number(brojBonova));
}

QString ipAdrese::urlPazara(const QString& firma, const QString& objekat, const QString& radnaStanica,
                            vrk::Money iznos, qint32 brojBonova) const
{
    if (page().isEmpty())
        return QString();
    return page() + q(QStringLiteral("?Firma="), firma) + q(QStringLiteral("&Obj="), objekat)
         + q(QStringLiteral("&Ws="), radnaStanica) + q(QStringLiteral("&Kontr="), kKontrolaPazara)
         + q(QStringLiteral("&Iznos="), amount(iznos)) + q(QStringLiteral("&BrojBonova="), QString::number(brojBonova));
}

QString ipAdrese::urlProvereSqlServera(const QString& firma, bool baza) const
{
    if (page().isEmpty())
        return QString();
    // Obj carries a fixed word here in place of a unit: TEST2 when baza is set, TEST otherwise.
    return page() + q(QStringLiteral("?Firma="), firma)
         + (baza ? QStringLiteral("&Obj=TEST2") : QStringLiteral("&Obj=TEST"));
}

std::optional<QString> ipAdrese::vrednostIzOdgovora(const QString& odgovor, const QString& kljuc)
{
    const qsizetype at = odgovor.indexOf(kljuc);
    if (at < 0)
        return std::nullopt;
    const qsizetype open = odgovor.indexOf(QLatin1Char('\''), at + kljuc.size());
    const qsizetype close = open < 0 ? -1 : odgovor.indexOf(QLatin1Char('\''), open + 1);
    if (close < 0)
        return std::nullopt;
    return odgovor.mid(open + 1, close - open - 1);
}

QString ipAdrese::ask(const QString& url, const QString& key, const QString& noPage, const QString& noKey)
{
    if (url.isEmpty())
        return noPage;
    // The values are already percent-encoded. Strict parsing accepts the text as it is or yields
    // an invalid URL, where the default mode would try to correct it.
    const auto r = vrk::shell::httpGet(QUrl(url, QUrl::StrictMode));
    if (!r.ok)
        return noPage;
    // An unreachable page and a page without the key get separate texts; the SQL server check
    // passes the same one for both.
    return vrednostIzOdgovora(QString::fromUtf8(r.body), key).value_or(noKey);
}

QString ipAdrese::GetPublicIP(const QString& firma, const QString& objekat, const QString& radnaStanica)
{
    return ask(urlJavneAdrese(firma, objekat, radnaStanica), QStringLiteral("IP="), kNemaStrane, kNemaIp);
}

QString ipAdrese::SlanjePaketa(const QString& firma, const QString& objekat, const QString& radnaStanica,
                               const QString& paket, const QString& datumOd, const QString& datumDo,
                               vrk::Money iznos, qint32 brojBonova)
{
    return ask(urlPaketa(firma, objekat, radnaStanica, paket, datumOd, datumDo, iznos, brojBonova),
               QStringLiteral("IP="), kNemaStrane, kNemaIp);
}

QString ipAdrese::SlanjePazara(const QString& firma, const QString& objekat, const QString& radnaStanica,
                               vrk::Money iznos, qint32 brojBonova)
{
    return ask(urlPazara(firma, objekat, radnaStanica, iznos, brojBonova), QStringLiteral("IP="), kNemaStrane,
               kNemaIp);
}

QString ipAdrese::ProveraPublicSqlServera(const QString& firma, bool baza)
{
    return ask(urlProvereSqlServera(firma, baza), QStringLiteral("SQLSERVER="), kNemaSql, kNemaSql);
}

void ipAdrese::RestApi(const QString& url)
{
    const QString target = url.isEmpty() ? (m_service.isEmpty() ? QString() : m_service + kLookup) : url;
    if (target.isEmpty())
        return;
    // The reply is not kept: the call is made for the request itself.
    vrk::shell::httpGet(QUrl(target), {{"Content-Type", "application/x-www-form-urlencoded"}});
}
