#pragma once
// What the administration program does, in place of an installer and a
// template database: the system database, firms, fiscal years with their
// working databases, users, and a demo bookkeeping.  Every step can be run
// again: what exists is reported and left as it is.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

class SystemAdministration
{
public:
    // dataFolder: the shared data folder; serverSpec: the database server
    // ("host=...;port=...;user=...", see serverTextProblem) for network
    // mode, empty for the file database.  Lines of what was done go to `out`.
    SystemAdministration(const QString& dataFolder, const QString& serverSpec,
                         std::function<void(const QString&)> out);
    ~SystemAdministration();

    bool init();
    bool addFirm(const QString& code, const QString& name);
    bool addYear(const QString& firm, const QString& year);
    bool addUser(const QString& login, const QString& name, bool admin, const QStringList& firms,
                 const std::function<QString()>& readPassword);
    // The demo firm "01" with the year given, and the administrator "admin"
    // with the password given (a new one is made when empty and printed).
    bool demo(const QString& year, const QString& password);
    // The password of the settings-table editor (kept as a hash).
    bool setSettingsPassword(const std::function<QString()>& readPassword);
    // The service password that guards the renumbering of all journal orders.
    bool setServicePassword(const std::function<QString()>& readPassword);
    // The presale database where [Presale] BazaPrs points (its default, the
    // catalog "Presale" beside the books, is written there when missing),
    // with the presale tables it lacks.  The salesmen's devices fill it; a
    // firm without that server still keeps its orders there.  Beside it, on
    // a server only, the stand-in of the web database (the catalog "Web")
    // with the remote tables: the program reaches it through its server
    // login alone, so a presale file gets no web file beside it.  Both get
    // their day view of orders.
    bool presale();

    // The working database of a year under the name given (a file path, or
    // a server database name), made from the template as addYear makes it;
    // the file's folder is made when missing.  Registers nothing.
    bool createYearDatabase(const QString& baza, const QString& year);
    // The name addYear gives a year's working database.
    QString yearDatabaseName(const QString& firm, const QString& year) const { return workingDatabaseName(firm, year); }

    QString error() const { return m_error; }
    // The system database's connection text (no password).
    QString systemConnectionText() const;
    // The connection text (no password) of a working database as the
    // system database's Godine.Baza names it: a file, or a server database.
    QString workingConnectionText(const QString& baza) const;

    static QString generatePassword();

    // What is wrong with a server text given on the command line (unknown
    // key, no host, a password, a bad port), with a complete example; empty
    // when nothing is.  A text without a database is fine: the databases
    // are made from the server's maintenance database "postgres".
    static QString serverTextProblem(const QString& text);
    static QString serverTextExample();

private:
    // One of presale()'s databases, made where missing, with its tables.
    bool presaleTarget(const QString& veza, bool web);
    bool fail(const QString& message);
    bool checkServer();
    bool failDb(const QString& what, const ado::Connection& c);
    bool openSystem();
    bool createServerDatabase(const QString& name, bool* created);
    QString workingDatabaseName(const QString& firm, const QString& year) const;
    bool createWorkingDatabase(const QString& firm, const QString& year, QString* baza);
    bool writeSettings();
    void zaboraviLokalniIzbor();
    bool demoLocation(const QString& year);
    bool demoSifarnici(ado::Connection& work);

    QString m_folder;
    QString m_server;
    std::function<void(const QString&)> m_out;
    std::unique_ptr<ado::Connection> m_system;
    QString m_error;
};

} // namespace vrk::app
