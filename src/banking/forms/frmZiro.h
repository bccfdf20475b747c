#pragma once
// The banks and the partners' bank accounts.  Opened for every partner it
// edits the bank list and every account; opened for one partner it shows
// his accounts; in choose mode it hands one of them back.  Every opening
// first brings the bank list up to date with the banks that work today.

#include <QtWidgets/QDialog>

#include <memory>

class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::banking {

class frmZiro : public QDialog
{
    Q_OBJECT
public:
    explicit frmZiro(QWidget* parent = nullptr);
    ~frmZiro() override;

    // sPartner: one partner's accounts, empty for all; the connection is not
    // used (the window works on the firm's database); bPrikaz: choose mode.
    // Modal; returns when the window is hidden.  False when the lists could
    // not be opened (the user was told).
    bool Prikaz(const QString& sPartner, const QVariant& con = QVariant(), bool bPrikaz = false);

    // The account handed back in choose mode, empty otherwise.
    QString ZiroRacun;

    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rsBanke;
    DataGrid* grid[2] = {};
    QPushButton* cmdIzlaz = nullptr;
    QPushButton* cmdPrenesi = nullptr;

    void cmdIzlaz_Click();
    void cmdPrenesi_Click();
    void grid1_DblClick();
    // Moves the bank list to the bank; false when it has no such bank.
    bool PronadjiBanku(const QVariant& sifra);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    bool otvori();
    void pratiBanku();
    void beforeColUpdate(int kolona, const QVariant& nova, bool* cancel);
    void afterColUpdate(int kolona);
    void zatvoriListe();

    QString m_partner;
    bool m_izbor = false;
    bool m_otkljucano = false;
    std::unique_ptr<ado::RecordsetModel> m_model[2];
};

} // namespace vrk::banking
