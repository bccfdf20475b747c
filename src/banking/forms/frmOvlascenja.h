#pragma once
// "Ovlašćenja": the register of payment authorisations.  A debtor (partner)
// authorises a creditor (partner) to collect from the debtor's account for
// obligations of a stated basis, up to an amount, by a due date.  The
// window makes the table the first time it misses it; the navigator adds,
// changes, deletes and prints one authorisation.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace master {
class Partner;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::banking {

class frmOvlascenja : public QWidget
{
    Q_OBJECT
public:
    explicit frmOvlascenja(QWidget* parent = nullptr);
    ~frmOvlascenja() override;

    // Opens the data and shows the window; false (after "Greska kod
    // otvaranja podataka.") when it could not be opened.
    bool Prikaz();
    // The position of the bank in the combo; 0 when it has none.
    static int PostaviBanku(QComboBox* cb, const QVariant& lSifra);
    // The navigator's print: the current authorisation.
    void Stampa();

    // The report print hands its window here instead of showing it when a
    // test installs a taker.
    using PrijemIzvestaja = std::function<void(reports::frmIzvestaji& prozor, const QString& izvestaj,
                                               ado::Recordset* lista, const QString& filter, const QString& xml)>;
    static void postaviPrijemIzvestaja(PrijemIzvestaja prijem);

    std::unique_ptr<ado::Recordset> rs0;
    QLineEdit* txt[9] = {};
    QComboBox* cboRacun = nullptr;
    QComboBox* cboRacun2 = nullptr;
    QComboBox* cboBanka = nullptr;
    QComboBox* cboBanka2 = nullptr;
    DataGrid* grid = nullptr;
    RecordNavigator* Navigator1 = nullptr;
    QWidget* Picture1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool otvoriPodatke();
    bool otvoriListu();
    void napuniBanke();
    void pratiRed();
    void napuniRacune(QComboBox* cb, const QString& partner);
    void partnerPromenjen(int kutija);
    void izborBanke(QComboBox* cb, const char* kolona);
    void posleAkcije(int akcija);
    void sortiraj(int kolona);

    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<master::Partner> m_partner;
};

} // namespace vrk::banking
