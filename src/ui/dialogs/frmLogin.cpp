/*
 * Asks for a password in a modal loop and leaves the answer in OK. Login stores the caller's
 * verifier and runs the loop; potvrdi passes it the typed text and either hides the dialog, which
 * ends the loop, or lets the user try again. LoginHash is the same path with a verifier built from
 * a stored hash.
 */
#include "ui/dialogs/frmLogin.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/PasswordHash.h"
#include "platform/widgets/Twips.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Prijava korisnika"));
    setModal(true);
    auto* label = new QLabel(QStringLiteral("&Lozinka:"), this);
    label->setObjectName(QStringLiteral("lblLabels_0"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    QFont f = m_password->font();
    f.setPointSizeF(9.75);
    m_password->setFont(f);
    label->setBuddy(m_password);
    auto* ok = new QPushButton(QStringLiteral("U redu"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button it is also pressed by Enter in the password box.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Odustani"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmLogin::potvrdi);
    connect(cancel, &QPushButton::clicked, this, [this] {
        OK = false;
        hide();
    });
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_password, 0, 1);
    layout->addWidget(ok, 0, 2);
    layout->addWidget(cancel, 1, 2);
    setFixedSize(vrk::twipsToPixelsX(3750), vrk::twipsToPixelsY(1590));
}

frmLogin::Verifier frmLogin::verifierZaHash(const QString& storedHash)
{
    // The hash is captured by value, so the verifier stays usable after the caller's string is
    // gone.
    return [storedHash](const QString& typedUpper) {
        return vrk::security::PasswordHash::verify(storedHash, typedUpper);
    };
}

void frmLogin::Login(Verifier verifier)
{
    m_verifier = std::move(verifier);
    // Text left from an earlier prompt is removed before the dialog is shown again.
    m_password->clear();
    m_password->setFocus();
    exec();
}

void frmLogin::LoginHash(const QString& storedHash)
{
    Login(verifierZaHash(storedHash));
}

// Counts first and compares after, so the first three wrong entries (m_attempts 1 to 3) allow
// another try and the fourth closes the prompt. An empty verifier counts as a mismatch instead of
// being called.
void frmLogin::potvrdi()
{
    ++m_attempts;
    // Letter case does not count; spaces do.
    if (m_verifier && m_verifier(m_password->text().toUpper())) {
        OK = true;
        hide();
        return;
    }
    if (m_attempts < 4) {
        vrk::showMessage(QStringLiteral("Pogrešna šifra, pokušajte ponovo!"), vrk::MsgOkOnly, QStringLiteral("Prijava"));
        m_password->setFocus();
        // The rejected text is selected, so that typing replaces it.
        m_password->selectAll();
        return;
    }
    vrk::showMessage(QStringLiteral("Pogrešna šifra, nemate pravo pristupa"), vrk::MsgOkOnly, QStringLiteral("Prijava"));
    OK = false;
    hide();
}
