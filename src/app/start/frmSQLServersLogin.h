#pragma once
// "Prijava na SQL Server": server, database and login of a remote database
// server, tried with "Konektuj" before they are handed back.  It can always
// be left with "Odustani".

#include <QtWidgets/QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vrk::ado {
class Connection;
}

class frmSQLServersLogin : public QDialog
{
    Q_OBJECT
public:
    explicit frmSQLServersLogin(QWidget* parent = nullptr);
    ~frmSQLServersLogin() override;

    // Shows the dialog with the values and hands back what it ended with.
    void Prikaz(QString& sServer, QString& sBaza, QString& sUser, QString& sPass);

    bool bOk = false;
    std::unique_ptr<vrk::ado::Connection> conSQLa;
    QString strConString;
    QString sImeSQLServera1;
    QString sImeBaze1;
    QString sUsername;
    QString sPasswd;

    // The text "Konektuj" opens for the fields (a server written "host,port"
    // names its port).
    static QString connectionText(const QString& server, const QString& baza, bool windows, const QString& user,
                                  const QString& password);

private:
    void cmdOK_Click();
    void cmdDisconnect_Click();
    void chkAuthentication_Changed();

    QComboBox* txtServer;
    QComboBox* txtBaza;
    QCheckBox* chkAuthentication;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtUsername;
    QLineEdit* txtPasswd;
};
