/*
 * Builds the login dialog, tries the entered values on a real connection and returns them to the
 * caller. Prikaz fills the fields, runs the dialog and writes the final values back through its
 * reference parameters. Meanwhile cmdOK_Click copies the fields into the public members, has
 * connectionText build the string and closes the dialog only once the connection opens. That
 * connection stays in conSQLa, so it ends with the dialog unless the unique_ptr is moved out.
 */
#include "app/start/frmSQLServersLogin.h"

#include "core/session/AppState.h"
#include "core/settings/SettingsFiles.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/Registry.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Returns the same pointer with its concrete type, so a widget can be created, named and stored in
// one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QComboBox* editableList(const char* name)
{
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    return c;
}

} // namespace

frmSQLServersLogin::frmSQLServersLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSQLServersLogin"));
    setWindowTitle(QStringLiteral("Prijava na SQL Server"));
    setModal(true);

    txtServer = editableList("txtServer");
    txtServer->setEditText(QStringLiteral("MSSQL"));
    txtBaza = editableList("txtBaza");
    chkAuthentication = named(new QCheckBox(QStringLiteral("Windows Authentication")), "chkAuthentication");
    Frame1 = named(new QGroupBox, "Frame1");
    Label1 = named(new QLabel(QStringLiteral("Username:")), "Label1");
    Label2 = named(new QLabel(QStringLiteral("Password:")), "Label2");
    txtUsername = named(new QLineEdit, "txtUsername");
    txtPasswd = named(new QLineEdit, "txtPasswd");
    txtPasswd->setEchoMode(QLineEdit::Password);
    auto* cmdOK = named(new QPushButton(QStringLiteral("Konektuj")), "cmdOK");
    auto* cmdDisconnect = named(new QPushButton(QStringLiteral("Diskonekt")), "cmdDisconnect");
    auto* cmdCancel = named(new QPushButton(QStringLiteral("Odustani")), "cmdCancel");
    cmdOK->setDefault(true);

    auto* login = new QGridLayout(Frame1);
    login->addWidget(Label1, 0, 0);
    login->addWidget(txtUsername, 0, 1);
    login->addWidget(Label2, 1, 0);
    login->addWidget(txtPasswd, 1, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(named(new QLabel(QStringLiteral("SQL Server:")), "Label3"), 0, 0);
    grid->addWidget(txtServer, 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Baza:")), "Label3"), 1, 0);
    grid->addWidget(txtBaza, 1, 1);
    grid->addWidget(chkAuthentication, 2, 1);
    grid->addWidget(Frame1, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdDisconnect);
    buttons->addWidget(cmdCancel);
    // The widgets were created without parents. Putting them in this dialog's layout makes them
    // its children, and Qt deletes them with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The servers this user worked with before.
    const vrk::settings::Registry registry = vrk::app::userRegistry();
    // Empty slots are skipped rather than ending the loop, so a gap at "1" still lets "2" and "3"
    // in. A stored server replaces the "MSSQL" proposal below; with none stored, "MSSQL" stays.
    for (const char* key : {"0", "1", "2", "3"}) {
        const QString server =
            registry.value(vrk::app::imePrograma(), QStringLiteral("Serveri"), QString::fromLatin1(key));
        if (!server.isEmpty())
            txtServer->addItem(server);
    }
    if (txtServer->count() > 0)
        txtServer->setCurrentIndex(0);

    connect(chkAuthentication, &QCheckBox::toggled, this, [this] { chkAuthentication_Changed(); });
    connect(txtUsername, &QLineEdit::textChanged, this, [this](const QString& t) { sUsername = t; });
    connect(txtPasswd, &QLineEdit::textChanged, this, [this](const QString& t) { sPasswd = t; });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdDisconnect, &QPushButton::clicked, this, [this] { cmdDisconnect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connecting the signal does not run the slot, so the login group is matched to the checkbox
    // once by hand.
    chkAuthentication_Changed();
}

// Defined here because the header only forward-declares Connection, and the unique_ptr needs the
// complete type to delete it.
frmSQLServersLogin::~frmSQLServersLogin() = default;

QString frmSQLServersLogin::connectionText(const QString& server, const QString& baza, bool windows,
                                           const QString& user, const QString& password)
{
    QString text = windows ? QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                                            "Data Source=%sserver%;Initial Catalog=%sbaza%")
                           : QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=%suser%;"
                                            "Password=%spass%;Data Source=%sserver%;Initial Catalog=%sbaza%");
    if (!windows) {
        text.replace(QLatin1String("%suser%"), user);
        text.replace(QLatin1String("%spass%"), password);
    }
    // A port is split off at the last comma: "db1, 1433" becomes "db1;Port=1433", and the
    // semicolon makes Port a separate entry of the connection string. Without a comma, or with one
    // only at position 0, the server text goes in unchanged.
    QString host = server;
    const int comma = server.lastIndexOf(u',');
    if (comma > 0)
        host = server.left(comma) + QStringLiteral(";Port=") + server.mid(comma + 1).trimmed();
    text.replace(QLatin1String("%sserver%"), host);
    text.replace(QLatin1String("%sbaza%"), baza);
    return text;
}

void frmSQLServersLogin::chkAuthentication_Changed()
{
    // Disabling Frame1 also disables the two text boxes inside it. Their text is kept, so
    // unticking the checkbox brings back what was typed.
    const bool own = !chkAuthentication->isChecked();
    Frame1->setEnabled(own);
    Label1->setEnabled(own);
    Label2->setEnabled(own);
}

void frmSQLServersLogin::cmdOK_Click()
{
    // Each attempt starts with a new Connection; the assignment destroys the one left by an
    // earlier attempt.
    conSQLa = std::make_unique<vrk::ado::Connection>();
    conSQLa->setCommandTimeout(60);
    sImeSQLServera1 = txtServer->currentText();
    sImeBaze1 = txtBaza->currentText();
    const bool windows = chkAuthentication->isChecked();
    if (windows) {
        // "SSPI" in place of a user name marks Windows authentication; Prikaz recognises the same
        // word when it fills the fields.
        sUsername = QStringLiteral("SSPI");
        sPasswd.clear();
    } else {
        sUsername = txtUsername->text();
        sPasswd = txtPasswd->text();
    }
    strConString = connectionText(sImeSQLServera1, sImeBaze1, windows, sUsername, sPasswd);
    bOk = conSQLa->open(strConString) && conSQLa->isOpen();
    if (bOk) {
        hide();
        accept();
        return;
    }
    // A failed attempt leaves the dialog open for another try. The first reported error is shown,
    // with its SQL state standing in when it has no native code; an empty list gives a default
    // AdoError.
    const auto& errors = conSQLa->errors();
    const vrk::ado::AdoError e = errors.isEmpty() ? vrk::ado::AdoError() : errors.first();
    const QString number = e.nativeCode.isEmpty() ? e.sqlState : e.nativeCode;
    vrk::showMessage(QStringLiteral("Greška: ") + number + u' ' + e.description, vrk::MsgOkOnly,
                     QStringLiteral("Greška konekcije"));
}

void frmSQLServersLogin::cmdDisconnect_Click()
{
    conSQLa.reset();
}

void frmSQLServersLogin::Prikaz(QString& sServer, QString& sBaza, QString& sUser, QString& sPass)
{
    if (!sServer.isEmpty())
        txtServer->setEditText(sServer);
    txtUsername->setText(sUser);
    txtPasswd->setText(sPass);
    txtBaza->setEditText(sBaza);
    // No user name, or the "SSPI" handed back by an earlier run, means Windows authentication. Any
    // other name, such as "sa", leaves the box unticked and the login fields enabled.
    chkAuthentication->setChecked(sUser.isEmpty() || sUser == QLatin1String("SSPI"));
    chkAuthentication_Changed();
    exec();
    // exec() returns only when the dialog is closed. The caller's variables are overwritten after
    // "Odustani" too, so they do not show by themselves whether a connection was made.
    sServer = txtServer->currentText();
    sBaza = txtBaza->currentText();
    if (bOk && chkAuthentication->isChecked()) {
        sUser = QStringLiteral("SSPI");
        sPass.clear();
    } else {
        sUser = txtUsername->text();
        sPass = txtPasswd->text();
    }
}
