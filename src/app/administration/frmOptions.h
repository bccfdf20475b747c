#pragma once
// "Opcije programa": the open firm's configuration row (codes, masks,
// barcodes, letterhead mode, automatic copy interval) and a few program
// values of the shared settings (number formats, table style, VAT rate,
// document colour), with the ways to the firm's master data, the server
// set-up, the settings table, the user journal and the system tools.

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
namespace vrk::ado {
class Connection;
class Recordset;
}

class frmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // Loads the dialog; false (with the message shown) when the tables it
    // edits cannot be opened.  Prikaz loads and shows it modally.
    bool Ucitaj();
    void Prikaz();

    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDnevnik_Click();
    // Selects a tab as a click would (the firm tab opens the firm editor
    // and comes back to the first).
    void izaberiTab(int index);
    int tekuciTab() const;

    // The system tools of the "Windows" tab: each starts the program the
    // shared settings name for it (section "Windows", key = its name).
    void Time_Date_Settings();
    void Regional_Settings();
    void Display_Settings();
    void Internet_Settings();
    void Keyboard_Settings();
    void Mouse_Settings();
    void Modem_Settings();
    void System_Settings();
    void Network_Settings();
    void Password_Settings();
    void Sounds_Settings();
    // The command a tool runs; empty when none is configured.
    static QString komandaAlata(const QString& operacija);

    // The colour chooser; replaced in tests.  Answers an invalid colour when cancelled.
    std::function<QColor(const QColor& pocetna)> izborBoje;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    bool kljuc(QKeyEvent* event);
    bool otvoriTabele();
    void prikaziVrednosti();
    void upisiUPolje(const QString& kolona, const QVariant& vrednost);
    void stranica(int index);
    void pokreniAlat(const QString& operacija);
    void postaviBoju(const QColor& boja);
    bool Text1_Validate();
    void zatvaranje();

    QTabBar* tbsOptions;
    QStackedWidget* m_stranice;
    QLineEdit* txtOpcije[7];
    QCheckBox* chkOpcije[4];
    QRadioButton* optArtSifBar[4];
    QRadioButton* optMemor[4];
    QCheckBox* chkOpcije1;
    QLineEdit* txtFormat;
    QLineEdit* txtFormatNC;
    QLineEdit* txtFormatMP;
    QLineEdit* txtFormatKolicine;
    QCheckBox* chkXpStil;
    QLineEdit* txtOpcije1;
    QCheckBox* chkPDV;
    QLineEdit* Text1;
    QWidget* picBoja;
    QCheckBox* chkCeneFazno;
    QPushButton* cmdVrkIni;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdSys[10];
    std::unique_ptr<vrk::ado::Connection> conSistem;
    std::unique_ptr<vrk::ado::Recordset> rsFirma;
    std::unique_ptr<vrk::ado::Recordset> rsOpcije;
    QColor m_boja;
    bool m_ucitava = true;
    bool m_zatvoren = false;
};
