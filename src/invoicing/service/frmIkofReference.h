#pragma once
// "Izbor računa za knjižno": the fiscalised invoices of a credit note's
// customer, goods or service invoices of this year or last, ticked for the
// credit note to refer to; or references typed by hand ("Ikof").  "Upis"
// stores the ticked rows as the credit note's references and closes.

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::invoicing {

class frmIkofReference : public QDialog
{
    Q_OBJECT
public:
    explicit frmIkofReference(QWidget* parent = nullptr);
    ~frmIkofReference() override;

    // Builds the list for the credit note `broj` of the partner and shows
    // the picker modally.
    void Prikaz(QString& partner, qint32& broj);
    // The same without waiting: the list built, the picker shown.
    void otvori(const QString& partner, qint32 broj);
    // Registers the opener (partner code, Broj; always modal).
    static void registruj();

    void OtvoriDB();
    void cmdIzbor_Click();
    void cmdSelektujSve_Click();
    void txtDatum_LostFocus(int Index);

    QLineEdit* txtPartner = nullptr;
    std::array<QLineEdit*, 2> txtDatum{};
    QCheckBox* chkProslaGod = nullptr;
    QGroupBox* frameTipFakture = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    DataGrid* grdStavke = nullptr;
    QLabel* lblIznos = nullptr;
    QPushButton* cmdOtvori = nullptr;
    QPushButton* cmdSelektujSve = nullptr;
    QPushButton* cmdIzbor = nullptr;
    QPushButton* cmdCancel = nullptr;

    qint32 lBroj = 0;
    bool bSelektujSve = false;
    std::unique_ptr<ado::Recordset> rsIzbor;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prikaziZbir();
    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<ado::Connection> m_prosla;
};

} // namespace vrk::invoicing
