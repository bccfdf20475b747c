#pragma once
// User and rights administration ("Korisnici sistema"): add, change and
// delete users, set a password typed twice, and tick the levels of each
// right.  A thin form over UserStore; every refusal comes from there or
// from the checks here and is shown through the message service.

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace vrk::security {

class Rights;
class UserStore;

class UserAdminDialog : public QDialog
{
    Q_OBJECT
public:
    // `currentUserId` is the administrator at work, who may not delete himself.
    UserAdminDialog(UserStore& store, int currentUserId, QWidget* parent = nullptr);
    ~UserAdminDialog() override;

    // The user being edited; 0 while a new one is entered.
    int editedUserId() const { return m_editedId; }
    void selectUser(int id);

public slots:
    void newUser();
    bool save();
    bool deleteUser();
    void addRightKey();

private:
    void reloadList(int selectId);
    void showUser(int id);
    void fillRights(const Rights& rights);
    Rights collectRights() const;
    int rowOfKey(const QString& key) const;
    int appendKeyRow(const QString& key);
    bool fail(const QString& message);

    UserStore& m_store;
    int m_currentUserId;
    int m_editedId = 0;
    QListWidget* m_list = nullptr;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_admin = nullptr;
    QCheckBox* m_active = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_repeated = nullptr;
    QTableWidget* m_rights = nullptr;
    QLineEdit* m_newKey = nullptr;
};

} // namespace vrk::security
