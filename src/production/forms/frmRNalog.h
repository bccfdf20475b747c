#pragma once
// The single work order: a header per order (customer, product, ordered and
// made quantity, warehouses, prices), its material lines from the norm
// explosion and its cost lines typed in line mode.  Saving a new order
// explodes its norm and calculates its cost price; "Obračunaj" repeats the
// calculation, "Knjiži" posts the order.  A thin window over RadniNalog.

#include "platform/core/Money.h"
#include "production/engine/RadniNalog.h"

#include <QtWidgets/QWidget>
#include <memory>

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

class frmRNalog : public QWidget
{
    Q_OBJECT
public:
    explicit frmRNalog(QWidget* parent = nullptr);
    ~frmRNalog() override;

    // Opens the window; false (the window deleted) when its data could not
    // be opened or the work-order tables were just made.
    static frmRNalog* Prikaz();
    bool OtvoriPodatke();

    bool VidiNormu(qint32 lProizv);
    void rs0_MoveComplete();
    void IzracunajZbirove();

    ado::Recordset* rs0() const { return m_rs0.get(); }
    qint32 tekuciNalog() const { return m_broj; }
    Money ukupnoNaloga() const { return m_ukupno; }

    QLineEdit* txtObvez[14] = {};
    QLabel* lblPartner[4] = {};
    QLabel* lblArt[4] = {};
    DataGrid* grdStavke = nullptr;
    DataGrid* grdRad = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdKnjizi = nullptr;
    RecordNavigator* Navigator = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void posle(int akcija);
    void pre(int akcija);
    bool proveri(int index);
    void prikaziPartnera();
    void prikaziArtikal();
    void dugmad(bool ukljucena);
    void odvojiStavke();
    void ucitajStavke();
    // The lines read again when they are not the order's as stored.
    void stavkeKaoSacuvane();
    void osveziRed();
    void Obracunaj();
    void Knjizi();
    void BrisiNalog();
    void StampajNalog();
    bool naRedu() const;

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0, m_rs1, m_rsR;
    std::unique_ptr<ado::RecordsetModel> m_model1, m_modelR;
    std::unique_ptr<master::Partner> m_partner;
    std::unique_ptr<master::Objekat> m_objekat;
    QString m_ucitaniPartner;
    qint32 m_broj = 0;
    OsnovStavki m_ranije;
    // The ordered quantity's text as its box took the focus.
    QString m_narucenoPriUlasku;
    Money m_ukupno;
    // Each material line's value as the order's totals count it.
    MaterijalNaloga m_materijal;
    QHash<int, QString> m_troskovi;
    bool m_vracam = false;
};

} // namespace vrk::production
