#pragma once
// The controls of the ledger report dialog, kept apart so that the run and
// grid files reach them without the header naming every widget.

#include "ledger/reports/forms/frmFinIzvestaj.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

struct frmFinIzvestaj::Kontrole
{
    QTabBar* tbsOpcije = nullptr;
    QWidget* povrsina = nullptr;  // tabs and result grids, one over the other
    QGridLayout* mreza = nullptr;
    QWidget* okvir = nullptr;  // where the tab panels lie
    std::array<QWidget*, 7> picOkvir{};
    std::array<QVBoxLayout*, 7> rasporedOkvira{};
    QGroupBox* fraPeriod = nullptr;
    std::array<QLineEdit*, 2> txtDatum{};
    QLineEdit* txtDoValute = nullptr;
    std::array<QLineEdit*, 3> txtRj{};
    std::array<QLineEdit*, 4> txtPartP{};
    // tab 1
    std::array<QLineEdit*, 2> txtKonto{};
    std::array<QLineEdit*, 4> txtPartner{};
    std::array<QCheckBox*, 4> chkKartica1{};
    std::array<QCheckBox*, 2> chkKartica2{};
    // tab 2
    QCheckBox* chkKupci = nullptr;
    QCheckBox* chkDob = nullptr;
    // tab 3
    std::array<QRadioButton*, 8> optKD{};
    QLineEdit* txtSpecif = nullptr;
    QLabel* lblNazivKTO = nullptr;
    QCheckBox* chkMenice = nullptr;
    QCheckBox* chkPoPj = nullptr;
    QCheckBox* chkSaSaldom = nullptr;
    // tab 4
    std::array<QCheckBox*, 10> OpcijeZakljucni{};
    std::array<QRadioButton*, 4> optnKlase{};
    QLineEdit* txtKlasa = nullptr;
    QLineEdit* txtNivo = nullptr;
    QLineEdit* txtGrupe = nullptr;
    // tab 5
    std::array<QRadioButton*, 3> optIOS{};
    QLineEdit* txtIosKt = nullptr;
    std::array<QLineEdit*, 2> txtIOSPartner{};
    QLineEdit* txtZatvara = nullptr;
    QPlainTextEdit* txtIosTekst = nullptr;
    QPushButton* cmdIOSSt = nullptr;
    QPushButton* cmdIOSKartica = nullptr;
    QPushButton* cmdIOSSaldo = nullptr;
    // tab 6
    std::array<QLineEdit*, 4> txtDnevnik{};
    std::array<QRadioButton*, 2> optDnevnik{};
    // tab 7
    QGroupBox* fraSaldo = nullptr;
    QPushButton* cmdSaldo = nullptr;
    std::array<QRadioButton*, 2> optSaldo{};
    // button bar
    QWidget* picStampa = nullptr;
    std::array<QPushButton*, 2> cmdPrint{};
    QLineEdit* txtNaslov = nullptr;
    QPushButton* cmdK = nullptr;
    QWidget* picKartica = nullptr;
    std::array<QPushButton*, 2> cmdKart{};
    QPushButton* cmdCancel = nullptr;
};

frmFinIzvestaj::PripremaIzvestaja& pripremaIzvestaja();

} // namespace vrk::ledger
