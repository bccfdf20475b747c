#pragma once
// "Podešavanje programa": the settings rows of table Ini in the system
// database, the main configuration ("vrk") beside one profile, and the
// configuration records of OpcijeVrk.  Guarded by its own administrator
// password; meant for the superuser only.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

class frmIniVrkSys : public QDialog
{
    Q_OBJECT
public:
    explicit frmIniVrkSys(QWidget* parent = nullptr);
    ~frmIniVrkSys() override;

    // Asks the password, loads and shows the editor for the profile.
    void Prikaz(const QString& konfiguracija);
    // The load alone (after the password); false when the form cannot open.
    bool Ucitaj(const QString& konfiguracija);

    // The profile rows of the setting the main grid stands on (or all of
    // the profile's rows with "Prikaz vezanih konfiguracija" cleared).
    void rsIni_MoveComplete();
    void chkFilter_Click();
    void cmdDodaj_Click();
    void cmdUpis_Click();
    void cmdCancel_Click();

    vrk::ado::Recordset* rsIni() const { return m_rsIni.get(); }
    vrk::ado::Recordset* rsProfil() const { return m_rsProfil.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool zavrsi(bool sacuvaj);
    void zatvori();

    QString m_profil;
    vrk::DataGrid* grdOpcijeVrk;
    vrk::DataGrid* grdVrk;
    vrk::DataGrid* grdProfil;
    QCheckBox* chkFilter;
    QPushButton* cmdDodaj;
    QLabel* lblProfil;
    std::unique_ptr<vrk::ado::Recordset> m_rsKonfiguracije;
    std::unique_ptr<vrk::ado::Recordset> m_rsIni;
    std::unique_ptr<vrk::ado::Recordset> m_rsProfil;
    std::unique_ptr<vrk::ado::RecordsetModel> m_mKonfiguracije;
    std::unique_ptr<vrk::ado::RecordsetModel> m_mIni;
    std::unique_ptr<vrk::ado::RecordsetModel> m_mProfil;
};
