#pragma once
// The password prompt that guards single administrative commands.  It
// never holds the expected password: the caller hands a verifier (as a rule
// a salted hash of the password in upper case) and the prompt asks it
// whether the typed text, in upper case, matches.

#include <QtWidgets/QDialog>
#include <functional>

class QLineEdit;

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    // Answers whether the typed text (already in upper case) is the password.
    using Verifier = std::function<bool(const QString& typedUpper)>;

    explicit frmLogin(QWidget* parent = nullptr);

    // Shows the prompt modally; returns when it is hidden.  Read OK after.
    void Login(Verifier verifier);
    // The same against a stored hash (PasswordHash) of the password in upper case.
    void LoginHash(const QString& storedHash);
    static Verifier verifierZaHash(const QString& storedHash);

    bool OK = false;
    int pokusaji() const { return m_attempts; }

    // The press of "U redu" (also Enter).
    void potvrdi();

private:
    QLineEdit* m_password = nullptr;
    Verifier m_verifier;
    int m_attempts = 0;
};
