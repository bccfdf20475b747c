#pragma once
// Network services of the workstation offered to the rest of the program:
// echo (ping) of an address or host, name and address lookups, the local
// address, downloads, and the requests to the maker's web service.  Nothing
// here runs by itself; the web service is reached only when its address is
// set (shared setting "Opsti" / "AdresaWebServisa", scheme and host).

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class ipAdrese
{
public:
    // The service address from the settings.
    ipAdrese();
    explicit ipAdrese(const QString& adresaServisa);

    // "11010   [ ip req timed out ]"
    static QString GetStatusCode(qint32 status);
    static int HiByte(qint16 value);
    static int LoByte(qint16 value);
    // The four parts of a dotted address as one number, first part in the
    // lowest byte (network byte order read on this machine); 0 unless there
    // are exactly four parts.  Five or more parts throw std::out_of_range.
    static qint32 AddressStringToLong(const QString& address);

    // The socket library needs no start or release here; both answer yes.
    bool SocketsInitialize();
    bool SocketsCleanup();

    QString GetIPFromHostName(const QString& host);
    // One echo with a time-out of 500 ms: the replying address as a signed
    // decimal number ("0" without a reply); empty when no echo can be sent.
    QString Pinguj(const QString& target);
    // The host's dotted address when its echo reply carried data, else empty.
    QString PingujImeServera(const QString& host);
    QString LocalIPAddress();
    // Servers of the workstation's domain: there is no such list here, so 0.
    int GetServers();
    const QStringList& ListaServera() const { return m_servers; }

    bool DownloadFile(const QString& url, const QString& localFile);

    QString GetPublicIP(const QString& firma, const QString& objekat, const QString& radnaStanica);
    QString SlanjePaketa(const QString& firma, const QString& objekat, const QString& radnaStanica,
                         const QString& paket, const QString& datumOd, const QString& datumDo, vrk::Money iznos,
                         qint32 brojBonova);
    QString SlanjePazara(const QString& firma, const QString& objekat, const QString& radnaStanica,
                         vrk::Money iznos, qint32 brojBonova);
    QString ProveraPublicSqlServera(const QString& firma, bool baza);
    // A GET of the URL, or of the service's warehouse lookup when it is empty.
    void RestApi(const QString& url = QString());

    // The address of each request (empty while the service address is not set).
    QString urlJavneAdrese(const QString& firma, const QString& objekat, const QString& radnaStanica) const;
    QString urlPaketa(const QString& firma, const QString& objekat, const QString& radnaStanica,
                      const QString& paket, const QString& datumOd, const QString& datumDo, vrk::Money iznos,
                      qint32 brojBonova) const;
    QString urlPazara(const QString& firma, const QString& objekat, const QString& radnaStanica, vrk::Money iznos,
                      qint32 brojBonova) const;
    QString urlProvereSqlServera(const QString& firma, bool baza) const;
    // The text between the first two apostrophes after the key; nullopt
    // without the key.
    static std::optional<QString> vrednostIzOdgovora(const QString& odgovor, const QString& kljuc);

private:
    QString page() const;
    QString ask(const QString& url, const QString& key, const QString& noPage, const QString& noKey);

    QString m_service;
    QStringList m_servers;
};
