#pragma once
// "Arhiviranje podataka": a consistent copy of the working database into
// the archive folder, on request packed into the archive of the day and
// copied once more to this computer's data folder or a removable volume.
// For a server database the configured administration program is started
// instead (PrikazSQL).

#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmBackup : public QDialog
{
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // The load: the last removable volume chosen when there is one, the
    // working database's path.
    void Ucitaj();
    // The backup as the controls say; true when every copy was made.
    bool Arhiviraj();
    // Server databases: the administration program with the database's name.
    static void PrikazSQL();

    // The archive folder (setting, created when missing) and the folder
    // that holds it, where destination 2 puts its zip.
    static QString folderArhive();

private:
    void cmdSnimi_Click();
    void promenaOdredista();

    QRadioButton* m_optPutanja[3] = {};
    QComboBox* m_drive1 = nullptr;
    QCheckBox* m_chkZipuj = nullptr;
    QCheckBox* m_chkSve = nullptr;
    QLineEdit* m_txtBaza = nullptr;
};

namespace MojModul {

// The copy of the working data on this computer ("Snimanje podataka na ovaj
// kompjuter"): SQLite through its online backup, PostgreSQL through
// pg_dump; the result is reported either way.  True when the copy was made.
bool SnimiNaOvajKompjuter();
// The folder of that copy (setting, default "Backup" in the user's data folder).
QString folderLokalneKopije();

} // namespace MojModul
