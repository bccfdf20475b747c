#pragma once
// The current-user object: who logged in (DefaultUserId), which user is
// being looked at (UserId, UserName), the stamping of document rows with
// the logged-in user (Operater), and the user activity journal.  One
// instance, cUser, made after the login and kept for the whole run, also
// across a change of bookkeeping.

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QWidget;

namespace vrk {
class ArrayModel;
class DataGrid;
}
namespace vrk::ado {
class Connection;
class Recordset;
}

class clsUser : public QObject
{
    Q_OBJECT
public:
    explicit clsUser(QObject* parent = nullptr);
    ~clsUser() override;

    qint16 UserId() const { return m_userId; }
    // Makes the id the current user and looks its name up in the user list
    // ("Nepoznat" for an id nobody has).
    void setUserId(qint16 id);
    qint16 DefaultUserId() const { return m_defaultUserId; }
    // The logged-in user; the current user becomes the same.
    void setDefaultUserId(qint16 id);
    QString UserName() const { return m_userName; }

    // Writes the logged-in id into Operater of the recordset's current row,
    // or, without a recordset, of the grid's current row (a grid without
    // that column gets a hidden one).  A recordset outside its rows, or
    // neither given, is left alone and answers yes; a refused write
    // answers no.
    bool SetUser(vrk::ado::Recordset* rsR, vrk::DataGrid* rsGrd = nullptr);
    // Stamps the lines of a posted document (Protokol) that carry no user
    // yet; an empty table name means RobnoStavke, no connection the
    // working one.  A table the database does not have, or a refused
    // statement, is logged and answers false.
    bool SetUserDok(qint32 lProtokol, const QString& sTabela = QString(), vrk::ado::Connection* conR = nullptr);
    // Opens the user activity journal for this object (modal).
    void Dnevnik();
    // Fills a list box (QListWidget) or combo box with the users (text:
    // name, data: id) and selects the first.
    void GetUsersList(QWidget* lLista);
    // What the current user entered from dOdDat to dDoDat (whole days) in
    // one of eight document kinds (0 ledger ... 7 goods ledger): documents,
    // or their lines with bStavke.  A copy detached from any connection;
    // nullptr after a reported error.
    std::unique_ptr<vrk::ado::Recordset> DnevnikTabela(const QDate& dOdDat, const QDate& dDoDat, qint16 Index,
                                                      bool bStavke);

    // The journal's statement for a kind, before its placeholders are
    // filled; empty for a kind outside 0 to 7.
    static QString dnevnikSql(int index, bool stavke);

private:
    void UcitajKorisnike();

    qint16 m_userId = 0;
    qint16 m_defaultUserId = 0;
    QString m_userName;
    vrk::ArrayModel* m_users = nullptr;
};

namespace vrk::app {

// The run's current-user object; nullptr before the first login.
clsUser* cUser();
// Makes cUser when it is missing and sets the logged-in user; a later
// login keeps the object and only changes who is logged in.
clsUser& napraviCUser(qint16 korisnikId);
// Drops it (the end of the run, a test).
void oslobodiCUser();

} // namespace vrk::app
