#pragma once
// The stock card window ("Robna kartica/Stanje magacina"): the card of one
// item at a location for a period, with running balances, or the stock of a
// location (of every warehouse, every shop, or the warehouses' turnover with
// or without the delivery notes between warehouses) as of a period.  One
// class serves both twins: the window for the server and ODBC databases
// (six tabs, group and category filter, purchase-price repair) and the one
// for the embedded database, also opened from the shop menu, the stock
// browser and the lager list.

#include "goods/posting/clsRobno.h"
#include "platform/core/Money.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace vrk {
class ArrayModel;
class DataGrid;
namespace ado {
class Recordset;
}
namespace master {
class Objekat;
}
} // namespace vrk

namespace vrk::goods {

class frmKartica : public QWidget
{
    Q_OBJECT
public:
    // sql: the twin for the server and ODBC databases (frmKarticaSql).
    explicit frmKartica(bool sql, QWidget* parent = nullptr);
    ~frmKartica() override;

    // Shows the window at the location (the default one when empty) and,
    // with an item, reads its card at once.
    void Prikaz(const QString& Artikal = QString(), const QString& Objekat = QString());
    // The one window the stock browser and the lager list open a card in.
    static frmKartica* deljena();
    // Registers "frmKartica", "frmKarticaSql" and "frmKartica.Prikaz".
    static void registruj();

    bool jeSql() const { return m_sql; }

    // ---- controls -------------------------------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QLineEdit* txtKartica[6] = {};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdKartica = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdAzuriraj[3] = {};
    QTabBar* tbsOpcije = nullptr;
    DataGrid* gridKartice = nullptr;
    DataGrid* gridStanja = nullptr;
    QProgressBar* pb1 = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    std::unique_ptr<clsRobno> mRobno;
    std::shared_ptr<ado::Recordset> rsKartice;
    std::shared_ptr<ado::Recordset> rsStanja;
    // Empty (nullptr) after a card without lines.
    std::unique_ptr<ArrayModel> xKartice;
    std::unique_ptr<ArrayModel> xStanja;
    bool bKartica = false;
    bool bNabavneCene = false;
    bool bPrikaziNaKraju = false;
    bool bOsveziGrid = true;
    QPointer<QWidget> fPovratak;
    QString VrstaPrikaza;
    std::unique_ptr<master::Objekat> mObjekat;

    // ---- handlers -------------------------------------------------------------------------------
    void cmdOk_Click();
    void cmdKartica_Click();
    void cmdIzlaz_Click();
    void cmdStampa_Click();
    void cmdAzuriraj_Click(int Index);
    // The tab by its tag ("Kartica", "Stanje", "magacini", "prodavnice", "bez", "dostavnice").
    void tbsOpcije_Click();
    void txtKartica_Change(int Index);
    // True keeps the focus in the box.
    bool txtKartica_Validate(int Index);
    void gridStanja_RowColChange();
    // Selects the tab with the tag (and runs its click).
    bool izaberiTab(const QString& tag);

    void PrikaziKarticu();
    void FormirajGrid(DataGrid* grid);
    void ZbirKartice();
    void ZbirStanja();
    void PopraviNabavneCene();
    // Walks the card in xKartice; the four values as the engine's walk gives
    // them (a negative first value: the card on screen, footers refreshed).
    bool PreracunajNabavneCene(Money& vrUlaza, Money& vrIzlaza, Money& saldo, Money& prosecna);
    void StampaKartice();
    void StampaStanja();

    // Column positions of the arrays by the twin's field lists.
    int kolonaKartice(const QString& polje) const;
    int kolonaStanja(const QString& polje) const;

    // What a print hands the report window.
    struct Stampa
    {
        QString izvestaj, naslov, uslov, filter;
        std::shared_ptr<ado::Recordset> podaci;
    };
    using Stampac = std::function<void(const Stampa&)>;
    // A test's own output; an empty one restores the report window.
    static void postaviStampac(Stampac s);
    // The state read's wait, in seconds (the rows come back open).
    int cekanjeStanja() const { return m_sql ? 40 : 20; }
    // Beeps of the purchase-price walk.
    int zvukova = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    bool obradiTaster(QObject* watched, QKeyEvent* e);
    void prikaziGrid(DataGrid* pokazi, DataGrid* sakrij);
    bool ucitajKarticu();
    bool ucitajStanje();
    bool m_sql;
    QStringList m_poljaKartice, m_poljaStanja;
    // The engine that writes the cards of one repair run: one connection
    // for the run, one transaction for each card.
    std::unique_ptr<clsRobno> m_motorPopravke;
    // The rows the card grid still shows after a card without lines.
    std::unique_ptr<ArrayModel> m_karticaNaEkranu;
    // The item code of each stock row, whatever code column it shows.
    QStringList m_artikliStanja;
};

} // namespace vrk::goods
