#pragma once
// What the login asks of the person at the keyboard.  The program uses the
// Qt dialog (LoginDialog); tests script the answers.

#include <QtCore/QString>

namespace vrk::security {

struct Credentials
{
    QString login;
    QString password;
};

struct NewAdministrator
{
    QString name;
    QString login;
    QString password;
    QString repeated;
};

class LoginPrompt
{
public:
    virtual ~LoginPrompt() = default;
    // Asks login name and password; `message` says why it asks again (empty
    // the first time).  False when the person cancels.
    virtual bool askCredentials(const QString& title, const QString& message, Credentials& answer) = 0;
    // Asks the first administrator's full name, login name and password twice.
    virtual bool askAdministrator(const QString& title, const QString& message, NewAdministrator& answer) = 0;
};

} // namespace vrk::security
