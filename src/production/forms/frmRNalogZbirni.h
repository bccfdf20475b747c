#pragma once
// The collective work order: a header per order for one customer, the
// products to make (filled from the customer's assortment, completed by
// hand) and the material lines that "Obračunaj" makes from the products'
// norms; "Knjiži" posts the whole order.  A thin window over ZbirniNalog.

#include "platform/core/Money.h"

#include <QtWidgets/QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace master {
class Objekat;
class Partner;
}
}

namespace vrk::production {

class frmRNalogZbirni : public QWidget
{
    Q_OBJECT
public:
    explicit frmRNalogZbirni(QWidget* parent = nullptr);
    ~frmRNalogZbirni() override;

    static frmRNalogZbirni* Prikaz();
    bool OtvoriTabele();
    bool VidiNormu(qint32 lProizv);

    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rsProizv() const { return m_rsProizv.get(); }
    ado::Recordset* rsMaterijal() const { return m_rs1.get(); }
    qint32 tekuciNalog() const { return m_broj; }

    // 0 customer, 1 order number, 2 date, 3 completion date, 4 status,
    // 5 materials warehouse, 6 finished-goods warehouse.
    QLineEdit* txtObvez[7] = {};
    QLabel* lblPartner[4] = {};
    QCheckBox* chkFilterPro = nullptr;
    DataGrid* grdProizvodi = nullptr;
    DataGrid* grdStavke = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdKnjizi = nullptr;
    RecordNavigator* Navigator = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void rs0_MoveComplete();
    void rsProizv_MoveComplete();
    // The lines read again when they are not the order's as stored.
    void stavkeKaoSacuvane();
    void posle(int akcija);
    void pre(int akcija);
    bool proveri(int index);
    void prikaziPartnera();
    void dugmad(bool ukljucena);
    void odvojiGridove();
    void PopuniProizvode();
    void PrikaziIznose();
    void Obracunaj();
    void KnjiziNalog();
    void StampajNalog();
    void porukaGrida(DataGrid* g, int poruka);
    void otkazi(DataGrid* g);
    bool naRedu() const;

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0, m_rs1, m_rsProizv;
    std::unique_ptr<ado::RecordsetModel> m_model1, m_modelProizv;
    std::unique_ptr<master::Partner> m_partner;
    std::unique_ptr<master::Objekat> m_objekat;
    QString m_ucitaniPartner;
    QString m_magacin = QStringLiteral("20"), m_objekatProizvoda = QStringLiteral("20");
    qint32 m_broj = 0;
    bool m_vracam = false;
};

} // namespace vrk::production
