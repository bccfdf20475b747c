#pragma once
// Choosing one costing, retail or wholesale, by its document number: the
// receipt record of the goods menus asks for the costing this way.  The
// answer is the costing's internal number (0 when none was chosen) and
// whether it came from the wholesale list.

#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace vrk::ado

namespace vrk::costing {

class frmIzborKalk : public QDialog
{
    Q_OBJECT
public:
    explicit frmIzborKalk(QWidget* parent = nullptr, ado::Connection* con = nullptr);
    ~frmIzborKalk() override;

    // Shows the dialog modally; the internal number of the chosen costing,
    // 0 when none.
    qint32 Prikaz();

    // The list shown last was the wholesale one (Kalk0), else retail (KalkMP0).
    bool jeVP = false;

    QRadioButton* Option1[2] = {};
    QLineEdit* txtKalk = nullptr;
    QLabel* lblKalk = nullptr;
    DataGrid* grid = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Registers "frmIzborKalk" (answers the number, the form kept for jeVP)
    // and "frmZapisnik.ZapisnikKalk" (the picker, then the receipt record of
    // the chosen costing).
    static void registruj();

    // The receipt record of a costing picked here: the record dialog, then
    // the stored record rewritten and its print offered.  False when
    // nothing was written.
    static bool ZapisnikKalk(ado::Connection* con = nullptr);
    // "ZapisnikPrijema" of the stored record of the costing.
    static void StampajZapisnik(ado::Connection& con, const QString& kalkulacija, qint32 broj);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void UcitajKalkulacije();
    void txtKalk_Change();
    void tekuciRed();
    void OKButton_Click();
    void CancelButton_Click();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> rsKalkulacije;
    std::unique_ptr<ado::RecordsetModel> m_model;
    qint32 lIzabraniBroj = 0;
    QString sIzabraniDokument;
};

} // namespace vrk::costing
