#pragma once
// "Spisak poslovnih partnera": the user chooses the roles, one place, only
// partners with postings in the general ledger, and the page; the chosen
// partners go to the report window with a report of "Finansijsko.xml".
// Shown modally; it stays open after printing until the user closes it.

#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrk::ado {
class Recordset;
}

namespace vrk::master {

class frmPartneriSpisak : public QDialog
{
    Q_OBJECT
public:
    explicit frmPartneriSpisak(QWidget* parent = nullptr);
    ~frmPartneriSpisak() override;

    // Where the chosen list goes: the report window with the named report
    // of "Finansijsko.xml".  Tests put their own in its place.
    using Stampac = std::function<void(const QString& izvestaj, ado::Recordset& lista)>;
    static void postaviStampac(Stampac stampac);

    // The handlers of the dialog's controls.
    void Form_Load();
    void chk_Click();
    void comPrint_Click();

private:
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Opt[2] = {};
    QCheckBox* chktip[3] = {};
    QCheckBox* chkPromet = nullptr;
    QCheckBox* chk = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbMesta = nullptr;
    QPushButton* comPrint = nullptr;
    QPushButton* comOdustani = nullptr;
};

} // namespace vrk::master
