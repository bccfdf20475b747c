#pragma once
// The print options of a costing: what to print, how wide, in which line
// order, which article code, and whether to post afterwards.  The editor
// prepares some boxes, shows it modally and reads the choices.

#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vrk::costing {

class frmKalkStampa : public QDialog
{
    Q_OBJECT
public:
    explicit frmKalkStampa(QWidget* parent = nullptr);
    ~frmKalkStampa() override;

    // 0 post, 1 finance only (hidden), 2 landscape, 3 the costing, 4 the
    // delivery note, 5 purchase prices, 6 prices on the delivery note.
    QCheckBox* chkKnjizi[7] = {};
    QComboBox* cboSort = nullptr;
    QComboBox* cboSifra = nullptr;
    QLabel* lblSort = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdZatvori = nullptr;

    // Closed with the print button.
    bool bOk = false;
    // The article-code choice (0 code, 1 barcode, 2 id, 3 supplier's code).
    int IDArtikla = 0;
    // The line order (0 line number, 1 id, 2 code, 3 barcode).
    int intRedosled = 0;

    // Where the user's choices are kept between prints.
    static QString sekcija() { return QStringLiteral("Kalkulacija"); }

private:
    void Form_Load();
    void cmdStampa_Click();
    void cmdZatvori_Click();
};

} // namespace vrk::costing
