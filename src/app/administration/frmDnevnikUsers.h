#pragma once
// "Dnevnik aktivnosti korisnika": what one user entered in a date range,
// the documents or their lines of one of eight document kinds.  The list
// of users, the current user and the query belong to the current-user
// object the window is given.

#include <QtWidgets/QDialog>

#include <memory>

class clsUser;
class GridAlat;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

class frmDnevnikUsers : public QDialog
{
    Q_OBJECT
public:
    explicit frmDnevnikUsers(QWidget* parent = nullptr);
    ~frmDnevnikUsers() override;

    // Fills the window for the object (users, yesterday as the from date)
    // and shows it modally.
    void Prikaz(clsUser* cUsr);
    // The filling alone, without showing.
    void Pripremi(clsUser* cUsr);

    // Leaving a date box: true when the text is no date (the focus stays).
    bool txtDatum_Validate(int index);
    // "Dokumenti" (0) and "Stavke dokumenata" (1).
    void cmdPregled_Click(int index);
    int vrsta() const { return m_vrsta; }
    vrk::ado::Recordset* rezultat() const { return m_rs.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void prikaziAlate();
    void oslobodi();

    clsUser* m_user = nullptr;
    int m_vrsta = 0;
    QListWidget* List1;
    QRadioButton* optPregled[8];
    QLineEdit* txtDatum[2];
    QPushButton* cmdPregled[3];
    QLabel* lblBroj;
    vrk::DataGrid* gridTbl;
    std::unique_ptr<vrk::ado::Recordset> m_rs;
    std::unique_ptr<vrk::ado::RecordsetModel> m_model;
    std::unique_ptr<GridAlat> m_alat;
};
