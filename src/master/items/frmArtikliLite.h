#pragma once
// The simplified item master form "Šifarnik artikala/usluga": a list page
// and a details page of the reduced item columns, the record navigator that
// adds, copies, changes, saves, deletes and prints the items, and the item
// master's exchange through the transfer file.  A new item takes the tariff
// and category of the item shown before it; saving a new item advances its
// category's counter and the table counter.

#include <QtCore/QVariantList>
#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QTabBar;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace master::ArtikliLite {
class PravilaPolja;
}
} // namespace vrk

namespace vrk::master {

class frmArtikliLite : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtikliLite(QWidget* parent = nullptr);
    ~frmArtikliLite() override;

    // Opens on the code over the caller's items (a clone of them) or the
    // form's own non-asset items, shows the form modally and returns when
    // it is closed.  An empty code shows the first item, "+++" starts a new
    // one, "+" and a barcode (more than seven characters in all) a new one
    // with that barcode; another code is sought in the caller's items.
    void Prikaz(const QString& IDvp = QString(), ado::Recordset* mRs = nullptr);
    // Everything Prikaz does but showing the form.
    bool ucitaj(const QString& IDvp = QString(), ado::Recordset* mRs = nullptr);
    // The same over the fixed assets (items of type 11) with their tax
    // group: "+" begins an ordinary code here; the autonumber and Status
    // tests are made as for ordinary items.
    void PrikazOS(const QString& IDvp = QString(), ado::Recordset* mRs = nullptr);
    bool ucitajOS(const QString& IDvp = QString(), ado::Recordset* mRs = nullptr);

    // The item master through the transfer file of the export folder: the
    // rows the list shows saved; received back, then the form closes.
    void SnimiSifarnik();
    void PrimiSifarnik();

    // A double-click in the grid allows or refuses changes made in it.
    void grid_DblClick();
    // Asked on closing while an item is being entered; true when it may close.
    bool Form_QueryUnload();
    void done(int r) override;

    ado::Recordset* rs0 = nullptr;
    RecordNavigator* navigator() const { return Navigator; }
    DataGrid* grid() const { return m_grid; }
    ArtikliLite::PravilaPolja* pravila() const { return m_pravila; }

    // ---- state of one opening -----------------------------------------------
    QString sTrazeniArtikal;
    bool bSopstveniRs = false;
    bool bRezimOS = false;
    int iSifraIzKoda = 0;
    bool bSifraAutoinc = false;
    bool bImaStatus = false;
    QString sTarifaNovog = QStringLiteral("0");
    qint32 lKategorijaNovog = 0;
    bool bNoviArtikal = false;
    qint32 lSifraPreIzmene = 0;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void napraviKontrole();
    QLineEdit* polje(const QString& ime, const QString& kolona, QWidget* roditelj, int duzina = 0);
    QLineEdit* txt(const QString& ime) const;
    bool otvori(const QString& IDvp, ado::Recordset* mRs);
    void Form_Load();
    void vezujGrid(bool vezan);
    void Navigator_BeforeAction(int akcija);
    void Navigator_AfterAction(int akcija);
    void Navigator_Error(const QString& kod, const QString& opis);
    void rs0_MoveComplete();
    void cboKategorija_Click();
    void cboKategorija_Validate();
    void cboTarifa_Click();
    void postavi(const QString& kolona, const QVariant& vrednost);
    void upisiBrojace();
    bool naRedu() const;
    void zatvoriSve();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_vlastiti;
    std::unique_ptr<ado::Recordset> rsKategorije;
    std::unique_ptr<ado::RecordsetModel> m_model;
    RecordNavigator* Navigator = nullptr;
    DataGrid* m_grid = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {nullptr, nullptr};
    QComboBox *cboTarifa = nullptr, *cboKategorija = nullptr, *cboPg = nullptr;
    QCheckBox* chkKopi = nullptr;
    QMenu* mnuExport = nullptr;
    QList<QAction*> mnuEx;
    QList<QWidget*> m_kontrole;
    ArtikliLite::PravilaPolja* m_pravila = nullptr;
    QVariantList aKopijaSloga;
    QStringList m_kopijaKolone;
    QList<int> m_kopijaTipovi;
    QString m_barkodNovog;
    bool m_ucitan = false;
    bool m_zatvoren = false;
    bool m_biraTab = false;
};

} // namespace vrk::master
