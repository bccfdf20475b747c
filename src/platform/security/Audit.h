#pragma once
// The audit trail: who did what and when.  Each entry is one line appended
// to the audit log file in the shared data folder and one row of the table
// secAudit in the system database.  Several workstations append to the same
// file, so a line goes out in a single append-mode write and never mixes
// with another's.

#include <QtCore/QString>
#include <memory>

class QDateTime;

namespace vrk::ado {
class Connection;
}

namespace vrk::security {

class Audit
{
public:
    Audit();
    ~Audit();
    Audit(const Audit&) = delete;
    Audit& operator=(const Audit&) = delete;

    // The program's name, written into every entry.
    QString FileHeader() const;
    void setFileHeader(const QString& header);
    // The log file; empty writes no file.
    QString FileName() const;
    void setFileName(const QString& path);
    // The system database for the table: a connection the caller keeps
    // open (not owned), or a connection text from which the audit opens its
    // own.  Neither writes no rows.
    void setConnection(ado::Connection* connection);
    void setConnectString(const QString& connectString);
    // Who is working and where; set by the login.
    QString Korisnik() const;
    void setKorisnik(const QString& login);
    void setRacunar(const QString& computer);

    // Appends one entry: an event ("Prijava") and its detail ("OK").  True
    // when every configured destination took it.
    bool WriteLog(const QString& event, const QString& detail);

    // The file line of an entry, without its line feed: fields separated by
    // tabs, control characters of the texts turned into blanks.
    static QString formatLine(const QString& time, const QString& program, const QString& computer,
                              const QString& user, const QString& event, const QString& detail);

private:
    bool appendToFile(const QString& line) const;
    bool insertRow(const QString& event, const QString& detail, const QDateTime& when);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::security
