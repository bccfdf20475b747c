/*
 * Builds one form in two shapes, for a login or for a new administrator, and runs it modally for
 * the two ask functions. Each of these fills the dialog from the caller's answer, waits in exec,
 * and writes the typed values back only when the dialog is accepted, so a cancel leaves the answer
 * as it was. The texts are not judged here: empty fields are accepted and handed back.
 */
#include "platform/security/LoginDialog.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::security {

namespace {

QLineEdit* field(QWidget* parent, const char* name, bool secret)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

// m_name and m_repeated are created only for NewAdministrator and stay null in Login mode, so code
// touching them must check m_mode first.
LoginDialog::LoginDialog(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(mode == Mode::Login ? QStringLiteral("frmLogin") : QStringLiteral("frmAdministrator"));
    auto* layout = new QVBoxLayout(this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblPoruka"));
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);

    auto* form = new QFormLayout;
    if (mode == Mode::NewAdministrator) {
        m_name = field(this, "txtIme", false);
        form->addRow(QStringLiteral("Ime i prezime:"), m_name);
    }
    m_login = field(this, "txtKorisnik", false);
    form->addRow(QStringLiteral("Korisničko ime:"), m_login);
    m_password = field(this, "txtLozinka", true);
    form->addRow(QStringLiteral("Lozinka:"), m_password);
    if (mode == Mode::NewAdministrator) {
        m_repeated = field(this, "txtLozinka2", true);
        form->addRow(QStringLiteral("Ponovite lozinku:"), m_repeated);
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("U redu"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Odustani"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdOdustani"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// An empty message hides the label again, so a first question shows no blank line above the
// fields.
void LoginDialog::setMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

// Only the login name is filled in; c.password is ignored and must be typed anew. The cursor goes
// to the first field still empty: with login "ana" that is the password.
void LoginDialog::setCredentials(const Credentials& c)
{
    m_login->setText(c.login);
    m_password->clear();
    (c.login.isEmpty() ? m_login : m_password)->setFocus();
}

// Blanks around a login name are dropped, but a password is taken exactly as typed, since blanks
// can belong to it.
Credentials LoginDialog::credentials() const
{
    return {m_login->text().trimmed(), m_password->text()};
}

void LoginDialog::setAdministrator(const NewAdministrator& a)
{
    if (m_mode != Mode::NewAdministrator)
        return;
    m_name->setText(a.name);
    m_login->setText(a.login);
    m_password->clear();
    m_repeated->clear();
    m_name->setFocus();
}

NewAdministrator LoginDialog::administrator() const
{
    // In Login mode two of the fields read below are null, so an empty record is returned.
    if (m_mode != Mode::NewAdministrator)
        return {};
    return {m_name->text().trimmed(), m_login->text().trimmed(), m_password->text(), m_repeated->text()};
}

bool DialogLoginPrompt::askCredentials(const QString& title, const QString& message, Credentials& answer)
{
    LoginDialog dlg(LoginDialog::Mode::Login);
    dlg.setWindowTitle(title);
    dlg.setMessage(message);
    dlg.setCredentials(answer);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    answer = dlg.credentials();
    return true;
}

bool DialogLoginPrompt::askAdministrator(const QString& title, const QString& message, NewAdministrator& answer)
{
    LoginDialog dlg(LoginDialog::Mode::NewAdministrator);
    dlg.setWindowTitle(title);
    dlg.setMessage(message);
    dlg.setAdministrator(answer);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    answer = dlg.administrator();
    return true;
}

} // namespace vrk::security
