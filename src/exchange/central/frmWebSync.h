#pragma once
// "Razmena podataka sa marketima": the window through which an installation
// of a chain exchanges articles, costings, stock lists and shop sales with
// the others.  The role setting (section "WebBaza", key "Centar") decides
// the buttons: "ROBNO" sends, "CENTRALA" does everything, any other value is
// a shop (its location code) that receives.  A date and a number range of
// costings exclude each other.  Modal.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmStatus;

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange::central {

struct PodaciRazmene;

class frmWebSync : public QDialog
{
    Q_OBJECT
public:
    explicit frmWebSync(QWidget* parent = nullptr);
    ~frmWebSync() override;

    // Loads the form, puts the location and the first costing number in
    // their boxes and shows it modally.
    void Prikaz(const QString& sObj, const QString& sKalk);
    // What Prikaz does before the window is shown.
    void pripremi(const QString& sObj, const QString& sKalk);

    static void registruj();

    QString sCentar() const { return m_centar; }
    QString sFleshDisk() const { return m_fleshDisk; }
    ado::Connection* conLokal() const { return m_lokal.get(); }
    // The status window of the last web receipt, while it is open.
    frmStatus* statusProzor() const { return m_status.get(); }

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtObj = nullptr;
    QLineEdit* txtDat = nullptr;
    QLineEdit* txtKalk[2] = {};
    QRadioButton* Option1[3] = {};
    QLineEdit* txtFlesh = nullptr;
    QPushButton* cmdPodesiFtp = nullptr;
    QCheckBox* chkBoniteti = nullptr;
    QPushButton* cmdArtikli = nullptr;
    QPushButton* cmdSlanjeArt = nullptr;
    QPushButton* cmdSlanjeKalk = nullptr;
    QPushButton* cmdPrijemKalk = nullptr;
    QPushButton* cmdPrimiLager = nullptr;
    QPushButton* cmdPrimiProdaju = nullptr;
    QPushButton* cmdStop = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void primeniUlogu();
    void izborPrenosa();
    void txtFlesh_LostFocus();
    void txtObj_LostFocus();
    void txtDat_Validate();
    void txtKalk_Validate();
    void cmdPrijemKalk_Click();
    void cmdPrimiProdaju_Click();
    // The web receipt with "SQL server" chosen: the central office's on a
    // "CENTRALA" installation, the shop's elsewhere.
    void PrijemSaWeba();
    void PrijemSaWebaCentar();
    void primiSaWeba(bool centar);
    PodaciRazmene podaci() const;
    void pokreni(void (*operacija)(const PodaciRazmene&));

    QString m_centar;
    QString m_fleshDisk;
    bool m_ucitana = false;
    std::unique_ptr<ado::Connection> m_lokal;
    std::unique_ptr<frmStatus> m_status;
};

} // namespace vrk::exchange::central
