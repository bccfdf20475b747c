#pragma once
// The items of an older customer order on their way into an invoice
// ("Prenos sa ponude"): each item with the stock at the invoice's location
// and the reservation less what invoices have already taken from this
// order; the user sets how much of each goes into the invoice and confirms
// with "&Prenos".  The items are handed back in memory whatever the user
// did; bModalResult tells whether the transfer was confirmed.  Nothing is
// written to the database.

#include <QtCore/QHash>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::commercial {

class frmPrenosPon : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrenosPon(QWidget* parent = nullptr);
    ~frmPrenosPon() override;

    // Fills `prenos` (closed, in memory) with the order's items and shows
    // the window modally; every query runs on `veza`.  Opening errors (a
    // missing table) answer false with the connection's error kept.
    bool Prikaz(const QString& sObjekta, const QString& sPartnera, const QString& sPorudzba, ado::Connection& veza,
                ado::Recordset& prenos);
    // The steps of Prikaz before and after the modal show.
    bool pripremi(const QString& sObjekta, const QString& sPartnera, const QString& sPorudzba, ado::Connection& veza,
                  ado::Recordset& prenos);
    void zavrsi();

    // What invoices carrying this order's number have of the article.
    double daj_stanje(const QString& sSif) const;

    // Registers "frmPrenosPon.Prikaz": location, partner, order number, the
    // connection (ado::Connection as void*) and the recordset (QObject*)
    // that receives the items; its property "bModalResult" tells the
    // confirmation.
    static void registruj();

    // ---- controls -------------------------------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QLineEdit* txtFilter = nullptr;
    QComboBox* cboKat = nullptr;
    QComboBox* cboGrupa = nullptr;
    QPushButton* comIzlaz = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* grid2 = nullptr;
    QTabBar* TabStrip1 = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    QString SifraObjekta, SifraPartnera, BrojPorudzbe;
    bool bModalResult = false;
    ado::Recordset* rsPrenos = nullptr;

    bool UcitajStavkePorudzbe(ado::Recordset& rsPorudzba);
    void PuniKategorije();
    void PuniKategorijeGrupe(const QString& sGrupa);
    void PostaviFilter();
    void TabStrip1_Click();
    void comIzlaz_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void napraviKontrole();
    void esc();
    ado::Connection* m_con = nullptr;
    QHash<qint32, double> m_fakturisano;
    std::unique_ptr<ado::RecordsetModel> m_model, m_model2;
};

} // namespace vrk::commercial
