#pragma once
// The lager list window ("Lager lista"): the items with their stock for one
// location, a list of locations, the warehouses, the shops or every
// location, narrowed by stock level, supplier, producer, group, category
// and item range, merged or summed by group or category, valued as of a
// day.  A new window per menu choice, so several lists can be open.

#include "goods/views/LagerLista.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::goods {

class frmLager : public QWidget
{
    Q_OBJECT
public:
    explicit frmLager(QWidget* parent = nullptr);
    ~frmLager() override;

    // Registers "frmLager": a new window for each call.
    static void registruj();

    // The date picker's range and value for the working year and today.
    static void PraviloDatuma(const QDate& danas, const QString& godina, QDate& najranije, QDate& najkasnije,
                              QDate& vrednost);

    // ---- controls -------------------------------------------------------------------------------
    QWidget* picLager = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* cboObj = nullptr;
    QLineEdit* txtDobavljac = nullptr;
    QPushButton* cmdList = nullptr;
    QLabel* lblDobavljac = nullptr;
    QLineEdit* txtPorizvodjac = nullptr;
    QComboBox* cboKat[2] = {};
    QLineEdit* txtKat[2] = {};
    QComboBox* cboArt = nullptr;
    QLineEdit* txtArt[2] = {};
    QCheckBox* chkKolone[8] = {};
    QRadioButton* optStanje[4] = {};
    QCheckBox* chkDan = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QCheckBox* chkZbirno = nullptr;
    QCheckBox* chkPoObj = nullptr;
    QCheckBox* chkNeGrupe = nullptr;
    QCheckBox* chkCijenik = nullptr;
    QCheckBox* chkLagerTarife = nullptr;
    QCheckBox* chkLagerKategorije = nullptr;
    QCheckBox* chkLagerGrupe = nullptr;
    QPushButton* cmdIzbor = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdExtra[7] = {};
    DataGrid* gridStanje = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    std::shared_ptr<ado::Recordset> rsStanje;
    std::unique_ptr<ado::Recordset> rsDobavljaci;
    QStringList colObjekti;
    QString SifraObjekta;
    int NivoZaliha = 0;
    bool OpcijeOtvorene = true;
    // The codes of the warehouses and of the shops of the location list.
    QStringList objektiVP, objektiMP;
    std::unique_ptr<LagerLista> upit;
    LagerRezultat rezultat;

    // ---- handlers -------------------------------------------------------------------------------
    void cmdIzbor_Click();
    void cboArt_Click();
    void cboObj_Click();
    void Text1_Change();
    // True keeps the focus in the box.
    bool Text1_Validate();
    void txtDobavljac_Change();
    void cmdList_Click();
    void cboKat_Click(int Index);
    void txtKat_Validate(int Index);
    void optStanje_Click(int Index);
    void chkDan_Click();
    void chkPoObj_Click();
    void chkLagerTarife_Click();
    void chkLagerKategorije_Click();
    void chkLagerGrupe_Click();
    void chkCijenik_Click();
    void DTPicker1_Change();
    void cmdExtra_Click(int Index);
    void PrikaziSkloniOpcije();
    int visinaOtvorenihOpcija() const;
    void Form_Resize();

    void OtvoriDobavljace();
    void PuniListe();
    void PuniObjekte();
    int TipObjekta(const QString& sObjekat);
    void PodesiGrid();
    // The item-name column takes the grid's width less the other columns
    // and the margin (twips).
    void PostaviSirinuNaziva(int sirinaGrida, int margina);
    // The options as the controls stand.
    LagerOpcije opcije() const;

    // ---- printing and exports -------------------------------------------------------------------
    void cmdStampa_Click();
    // The title line of the print from the chosen filters.
    QString NaslovStampe() const;
    // The chosen column boxes as a decimal bit mask; empty with none ticked.
    QString Vidljivo() const;
    // The report the options choose.
    QString IzvestajStampe() const;
    // The HTML file of the export (a per-user setting); the path written,
    // empty when nothing was written.
    static QString HtmlFajl();
    QString ExportHtml();

    // What a print hands the report window.
    struct Stampa
    {
        QString izvestaj, uslov;
        // Null: no column mask is passed.
        QString vidljivo;
        std::shared_ptr<ado::Recordset> podaci;
    };
    using Stampac = std::function<void(const Stampa&)>;
    // A test's own output; an empty one restores the report window.
    static void postaviStampac(Stampac s);

    // The pick list of suppliers; a test's own answer in place of the modal list.
    using IzborDobavljaca = std::function<QVariant(ado::Recordset*)>;
    static void postaviIzborDobavljaca(IzborDobavljaca izbor);

    // The panel heights of the two states, in twips.
    static constexpr int kVisinaZatvoreno = 960;
    static constexpr int kVisinaOtvoreno = 2775;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    void Form_Load();
    void vezi();
    bool obradiTaster(QObject* watched, QKeyEvent* e);
    bool m_pravoZalihe = false;
    bool m_puniObjekte = false;
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::goods
