#pragma once
// The login dialog, and in its second shape the form for the first
// administrator.  Controls keep their names (txtKorisnik, txtLozinka ...)
// so tests drive it headless.

#include "platform/security/LoginPrompt.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;

namespace vrk::security {

class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Login, NewAdministrator };
    explicit LoginDialog(Mode mode, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    void setCredentials(const Credentials& c);
    Credentials credentials() const;
    void setAdministrator(const NewAdministrator& a);
    NewAdministrator administrator() const;

private:
    Mode m_mode;
    QLabel* m_message = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_repeated = nullptr;
};

// The prompt the program uses: shows LoginDialog modally.
class DialogLoginPrompt : public LoginPrompt
{
public:
    bool askCredentials(const QString& title, const QString& message, Credentials& answer) override;
    bool askAdministrator(const QString& title, const QString& message, NewAdministrator& answer) override;
};

} // namespace vrk::security
