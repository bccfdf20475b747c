#pragma once
// The production manager's day: the work orders of a date (or from a date
// on) in a status, listed with their made quantities typed in; a day
// without orders is opened by filling the operator's table of the day's
// products ("Unos količina"), typing the quantities and making the orders
// ("Kreiraj naloge").  The selected order's requisitions and receipts open
// from here, the order is closed or opened again, and the material list of
// the listed orders is printed.

#include "production/engine/RadniNalog.h"

#include <QtWidgets/QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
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

namespace vrk::production {

class frmRNalogDan : public QWidget
{
    Q_OBJECT
public:
    explicit frmRNalogDan(QWidget* parent = nullptr);
    ~frmRNalogDan() override;

    static frmRNalogDan* Prikaz();

    ado::Recordset* rs0() const { return m_rs0.get(); }

    QLineEdit* txtDatum = nullptr;
    QRadioButton* Option1[3] = {};
    QCheckBox* chkOdDana = nullptr;
    QPushButton* cmdPrikaz = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtMagacin = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QPushButton* cmdKolicine = nullptr;
    QPushButton* cmdKreriajNaloge = nullptr;
    QWidget* fraTreb = nullptr;
    QPushButton* cmdTrebuj = nullptr;
    QPushButton* cmdPrimi = nullptr;
    QPushButton* cmdZatv = nullptr;
    DataGrid* grdNalozi = nullptr;
    DataGrid* grdUnos = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Prikazi();
    void UnosKolicina();
    void KreirajNaloge();
    void Zatvori();
    void Trebuj(bool trebovanje);
    void Stampa();
    void dugmeNaloga();
    QString uslov(QVariantList& params, const QString& tabela = QString()) const;
    static void boja(QPushButton* b, const QColor& c);

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0, m_rsUnos;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_modelUnos;
    bool m_prikazano = false;
    // The order whose row the list is writing, with the quantities it held.
    qint32 m_pisaniNalog = 0;
    OsnovStavki m_ranije;
    // The status option the list shows.
    int m_opcija = 0;
};

} // namespace vrk::production
