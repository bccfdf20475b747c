/*
 * Shows the stored users in a list beside one edit form, and saves or deletes the user the form
 * holds. m_editedId links the two: it is the ID of the user shown, or 0 for a new one, and
 * showUser and newUser set it along with the fields. Rights travel from the store through
 * fillRights into check boxes, and back through collectRights when save runs. After a save or a
 * deletion the list is read again and a user selected by ID, so the form shows what was stored.
 */
#include "platform/security/UserAdminDialog.h"

#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/RightKeys.h"
#include "platform/security/UserStore.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::security {

namespace {

const QString kTitle = QStringLiteral("Korisnici sistema");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // QDialog would otherwise let Enter in a text field press one of these buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

UserAdminDialog::UserAdminDialog(UserStore& store, int currentUserId, QWidget* parent)
    : QDialog(parent), m_store(store), m_currentUserId(currentUserId)
{
    setObjectName(QStringLiteral("frmKorisnici"));
    setWindowTitle(kTitle);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstKorisnici"));
    auto* cmdNovi = button(this, "cmdNovi", QStringLiteral("&Novi"));
    auto* cmdBrisi = button(this, "cmdBrisi", QStringLiteral("&Briši"));
    auto* left = new QVBoxLayout;
    left->addWidget(m_list);
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(cmdNovi);
    leftButtons->addWidget(cmdBrisi);
    left->addLayout(leftButtons);

    auto edit = [this](const char* name, bool secret) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (secret)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    m_login = edit("txtKorisnik", false);
    m_name = edit("txtIme", false);
    m_password = edit("txtLozinka", true);
    m_repeated = edit("txtLozinka2", true);
    m_admin = new QCheckBox(QStringLiteral("Administrator (sva prava)"), this);
    m_admin->setObjectName(QStringLiteral("chkAdministrator"));
    m_active = new QCheckBox(QStringLiteral("Aktivan"), this);
    m_active->setObjectName(QStringLiteral("chkAktivan"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Korisničko ime:"), m_login);
    form->addRow(QStringLiteral("Ime i prezime:"), m_name);
    form->addRow(QString(), m_admin);
    form->addRow(QString(), m_active);
    form->addRow(QStringLiteral("Nova lozinka:"), m_password);
    form->addRow(QStringLiteral("Ponovite lozinku:"), m_repeated);

    // Column 0 holds the key and columns 1 to 4 the levels, so a level doubles as its column
    // number; the code below relies on it.
    m_rights = new QTableWidget(0, 5, this);
    m_rights->setObjectName(QStringLiteral("grdPrava"));
    m_rights->setHorizontalHeaderLabels({QStringLiteral("Pravo"), QStringLiteral("1 Pristup"),
                                         QStringLiteral("2 Unos"), QStringLiteral("3 Izmena"),
                                         QStringLiteral("4 Brisanje")});
    m_rights->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_rights->verticalHeader()->hide();
    m_newKey = edit("txtNovoPravo", false);
    auto* cmdDodajPravo = button(this, "cmdDodajPravo", QStringLiteral("&Dodaj pravo"));
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(m_newKey);
    keyRow->addWidget(cmdDodajPravo);

    auto* cmdSacuvaj = button(this, "cmdSacuvaj", QStringLiteral("&Sačuvaj"));
    auto* cmdZatvori = button(this, "cmdZatvori", QStringLiteral("&Zatvori"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdSacuvaj);
    bottom->addWidget(cmdZatvori);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(new QLabel(QStringLiteral("Prava po nivoima:"), this));
    right->addWidget(m_rights);
    right->addLayout(keyRow);
    right->addLayout(bottom);

    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 3);

    connect(cmdNovi, &QPushButton::clicked, this, &UserAdminDialog::newUser);
    connect(cmdBrisi, &QPushButton::clicked, this, &UserAdminDialog::deleteUser);
    connect(cmdSacuvaj, &QPushButton::clicked, this, &UserAdminDialog::save);
    connect(cmdZatvori, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdDodajPravo, &QPushButton::clicked, this, &UserAdminDialog::addRightKey);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showUser(m_list->item(row)->data(Qt::UserRole).toInt());
    });

    reloadList(currentUserId);
}

UserAdminDialog::~UserAdminDialog() = default;

bool UserAdminDialog::fail(const QString& message)
{
    showMessage(message, MsgExclamation, kTitle);
    return false;
}

void UserAdminDialog::reloadList(int selectId)
{
    // Signals are held while rows come and go; selectUser then shows the user by a direct call.
    // Its own blocker nests here, as QSignalBlocker restores the state it found.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const UserRecord& u : m_store.users()) {
        auto* item = new QListWidgetItem(u.login + QStringLiteral(" - ") + u.name, m_list);
        item->setData(Qt::UserRole, u.id);
    }
    selectUser(selectId);
}

void UserAdminDialog::selectUser(int id)
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toInt() == id) {
            // The signal is blocked and showUser called directly, so the form is filled exactly
            // once, also when the row was already current and no signal would come.
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(row);
            showUser(id);
            return;
        }
    }
    newUser();
}

void UserAdminDialog::showUser(int id)
{
    const auto u = m_store.user(id);
    // The store may no longer have a user that the list still shows; the form then turns to a new
    // user.
    if (!u) {
        newUser();
        return;
    }
    m_editedId = u->id;
    m_login->setText(u->login);
    m_name->setText(u->name);
    m_admin->setChecked(u->admin);
    m_active->setChecked(u->active);
    // Left empty, both fields tell save to keep the stored password.
    m_password->clear();
    m_repeated->clear();
    fillRights(m_store.rights(id));
}

void UserAdminDialog::newUser()
{
    {
        // Clearing the current row matters: a later click on the user shown before is then a row
        // change again and fills the form.
        const QSignalBlocker block(m_list);
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    }
    m_editedId = 0;
    m_login->clear();
    m_name->clear();
    m_admin->setChecked(false);
    m_active->setChecked(true);
    m_password->clear();
    m_repeated->clear();
    fillRights(Rights());
    m_login->setFocus();
}

int UserAdminDialog::appendKeyRow(const QString& key)
{
    const int row = m_rights->rowCount();
    m_rights->insertRow(row);
    auto* name = new QTableWidgetItem(key);
    // Without ItemIsEditable the key cannot be retyped in the grid, where it could come to match
    // another row.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_rights->setItem(row, 0, name);
    // Each level gets an item, so the readers of the grid can use item() without a null check.
    for (int level = Rights::MinLevel; level <= Rights::MaxLevel; ++level) {
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        box->setCheckState(Qt::Unchecked);
        m_rights->setItem(row, level, box);
    }
    return row;
}

int UserAdminDialog::rowOfKey(const QString& key) const
{
    const QString folded = Rights::fold(key);
    for (int row = 0; row < m_rights->rowCount(); ++row)
        if (Rights::fold(m_rights->item(row, 0)->text()) == folded)
            return row;
    return -1;
}

void UserAdminDialog::fillRights(const Rights& rights)
{
    m_rights->setRowCount(0);
    for (const QString& key : knownRightKeys())
        appendKeyRow(key);
    // A granted key that is not in the fixed list gets a row of its own; without one collectRights
    // would miss it and save would pass on a set lacking that right. Levels 1 and 3 tick columns 1
    // and 3.
    for (const QString& key : rights.keys()) {
        int row = rowOfKey(key);
        if (row < 0)
            row = appendKeyRow(key);
        for (int level : rights.levels(key))
            m_rights->item(row, level)->setCheckState(Qt::Checked);
    }
}

// A row without ticks adds nothing, so a key typed in but given no level is not part of what save
// hands to the store.
Rights UserAdminDialog::collectRights() const
{
    Rights r;
    for (int row = 0; row < m_rights->rowCount(); ++row)
        for (int level = Rights::MinLevel; level <= Rights::MaxLevel; ++level)
            if (m_rights->item(row, level)->checkState() == Qt::Checked)
                r.grant(m_rights->item(row, 0)->text(), level);
    return r;
}

void UserAdminDialog::addRightKey()
{
    const QString key = m_newKey->text().trimmed();
    if (key.isEmpty())
        return;
    // A key already in the grid is only moved to, not added twice; the cursor lands on level 1.
    int row = rowOfKey(key);
    if (row < 0)
        row = appendKeyRow(key);
    m_rights->setCurrentCell(row, 1);
    m_newKey->clear();
}

bool UserAdminDialog::save()
{
    UserRecord u;
    u.id = m_editedId;
    u.login = m_login->text().trimmed();
    u.name = m_name->text().trimmed();
    u.admin = m_admin->isChecked();
    u.active = m_active->isChecked();
    const QString password = m_password->text();
    // A new user needs a password; for an existing one text in either field counts, so a repeat
    // typed beside an empty password is checked and not passed over.
    const bool newPassword = u.id == 0 || !password.isEmpty() || !m_repeated->text().isEmpty();
    if (newPassword) {
        if (const QString e = UserStore::checkNewPassword(password, m_repeated->text()); !e.isEmpty())
            return fail(e);
    }
    // The user, his firm limits (moved with a renamed login) and his rights
    // are saved together; the reason of a refusal is shown once the
    // transaction has ended.
    QString error;
    {
        ado::Transaction t(m_store.connection());
        if (u.id == 0) {
            // u is a local copy, so after a failure m_editedId is still 0 and another save tries
            // to add the user again. On success the new ID serves setRights below.
            u.id = m_store.addUser(u, password);
            if (u.id == 0)
                error = m_store.lastError();
        } else if (!m_store.updateUser(u) || (newPassword && !m_store.setPassword(u.id, password))) {
            error = m_store.lastError();
        }
        // An empty error means the steps so far went through; after the first refusal the rest are
        // skipped and its reason is kept.
        if (error.isEmpty() && !m_store.setRights(u.id, collectRights()))
            error = m_store.lastError();
        if (error.isEmpty() && !t.commit())
            error = QStringLiteral("Podatke nije moguće sačuvati: ") + m_store.connection().lastErrorText();
        if (!error.isEmpty())
            t.rollback();
    }
    if (!error.isEmpty())
        return fail(error);
    // Selecting by ID also sets m_editedId for a user just added, so the next save updates him,
    // and it clears the password fields.
    reloadList(u.id);
    showMessage(QStringLiteral("Korisnik %1 i njegova prava su sačuvani.").arg(u.login), MsgInformation, kTitle);
    return true;
}

bool UserAdminDialog::deleteUser()
{
    if (m_editedId == 0)
        return false;
    if (m_editedId == m_currentUserId)
        return fail(QStringLiteral("Ne možete obrisati korisnika sa kojim ste prijavljeni."));
    const QString question =
        QStringLiteral("Da li ste sigurni da želite da obrišete korisnika %1?").arg(m_login->text().trimmed());
    // The second button, No, is the default, so a stray Enter deletes nothing.
    if (showMessage(question, MsgYesNo | MsgQuestion | MsgDefaultButton2, kTitle) != MsgYes)
        return false;
    if (!m_store.removeUser(m_editedId))
        return fail(m_store.lastError());
    // The form moves to the logged-in user, whom the check above keeps from being deleted here.
    reloadList(m_currentUserId);
    return true;
}

} // namespace vrk::security
