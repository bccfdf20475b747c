#pragma once
// "Blagajnički DNEVNIK": the cash book window.  The navigator browses the
// cash journals of every desk and makes new ones; the lines grid shows the
// vouchers of the current journal, which the voucher dialog enters and
// changes; the window shows the balance, prints the journal and starts its
// posting into an automatic journal order.

#include "ledger/cashdesk/Blagajna.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;
class QTabBar;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::ledger {

class frmBlagajna : public QWidget
{
    Q_OBJECT
public:
    explicit frmBlagajna(QWidget* parent = nullptr);
    ~frmBlagajna() override;

    // Opens the window; false when it could not open (it has told why).
    bool Prikaz();
    bool OtvoriDB();
    // The journal's totals; with bUpisi its sums are stored in its header.
    void ZbirDnevnika(bool bUpisi);
    void StampaDnevnika();

    const blagajna::Zbir& zbir() const { return m_zbir; }
    qint32 brojDnevnika() const { return m_broj; }

    std::unique_ptr<ado::Connection> con;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rsStavke;

    // ---- controls --------------------------------------------------------------
    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {};
    DataGrid* grid = nullptr;
    QGroupBox* Okvir = nullptr;
    DataGrid* grdStavke = nullptr;
    QLineEdit* txtZagl[4] = {};
    QPushButton* CmdUplIspl[3] = {};
    QPushButton* cmdKnjizi = nullptr;
    QPushButton* cmdZbir = nullptr;
    QGroupBox* fraStanje = nullptr;
    QLabel* lblStanje[12] = {};

    // ---- handlers ----------------------------------------------------------------
    void CmdUplIspl_Click(int index);
    void cmdKnjizi_Click();
    void cmdZbir_Click();
    void grdStavke_DblClick();
    // Ctrl+F: the voucher by its number.
    void TraziPoBroju();
    void tbsOpcije_Click(int index);
    // The check of a header box as it is left; false keeps the focus there.
    bool txtZagl_Validate(int index);
    // The lines grid's own entry, open only on a posted journal whose
    // posting left the ledger: a new row's defaults, the kind column, the
    // hint of the kind keys.
    void grdStavke_OnAddNew();
    void grdStavke_AfterColEdit(int column);
    void grdStavke_RowColChange(int lastRow, int lastColumn);
    void grdStavke_KeyPress(QKeyEvent* event, bool* swallow);
    void grdStavke_PostEvent(int message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls whose Enter and Esc the window handles before them.
    QSet<QObject*> m_kljuceviForme;
    void napraviKontrole();
    void rasporediStavke();
    void sirinaOpisa();
    void otvoriStavke();
    void posleUplatnice();
    // The lines read again when they are not the journal's as stored, the
    // cursor kept on the line it was on.
    void stavkeKaoSacuvane();
    void preUpisa(bool* odbij);
    void posleAkcije(int action);
    void preAkcije(int action);
    void pokaziDugmad(bool vidljiva);
    bool otvoriZaglavlja();

    std::unique_ptr<ado::RecordsetModel> m_model0, m_modelStavke;
    blagajna::Zbir m_zbir;
    qint32 m_broj = 0;
    // The numbers the window proposed for the journal being added.
    blagajna::PredlogZaglavlja m_predlog;
    bool m_pravoBrisanje = false, m_pravoIzmena = false, m_pravoDodavanje = false;
};

} // namespace vrk::ledger
