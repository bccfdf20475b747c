#pragma once
// "Evidencija prodaje (Kasa)": the shop's sales window.  The navigator
// browses the till documents and makes new ones; the header boxes and the
// type and payment boxes describe the current one; the lines grid takes
// its lines through the article entry box laid over the article cell; the
// menus print, charge, filter the list and open the pickers.

#include "retail/till/KasaPazar.h"
#include "retail/till/KasaPodaci.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;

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
class Promene;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::retail {

class frmNaplata;

class frmKasa : public QWidget
{
    Q_OBJECT
public:
    explicit frmKasa(QWidget* parent = nullptr);
    ~frmKasa() override;

    // Opens the window with the type (0: the default type); false when it
    // could not open or the user chose not to (it is closed then).
    bool Prikaz(int tip);
    // Opens the window's connection, upgrades the line table and opens the
    // document list; false means the window must close.
    bool OtvoriTabele();
    // Un-posts and deletes the current document; true when it is gone.
    bool BrisiIzRobnog();
    // The costing from the current delivery note, then the window closes.
    void NapraviKalkulaciju();
    void cboPromena_Click();
    void PrikaziZalihe(bool bPonovoUcitaj);
    void PrikaziZbirove();
    void PonistiOznake();
    void TraziStavku();

    // Posting, payment, prints and the outside import of the till; the
    // window calls them where its handlers say, the posting library fills them.
    void KnjiziDokument(const QList<qint32>& vBrojevi, bool bPitaj);
    void NaplatiDokument();
    void StampajRacun();
    void StampajParagon();
    // The report window of the last print, while it is open.
    reports::frmIzvestaji* prozorStampe() const;
    void ImportIzMicrosa();
    // The hand-over to the till program: the current posted document's
    // receipt, the cash drawer and the deposit.
    void comFblok_Click();
    void cmdFioka_Click();
    void cmdDepozit_Click();

    std::unique_ptr<ado::Connection> con;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> Rs1;

    qint32 brojDokumenta() const { return m_broj; }
    int tekucaVrsta() const { return m_vrsta; }
    const kasa::Podesavanja& podesavanja() const { return m_pod; }
    const kasa::Zbirovi& zbirovi() const { return m_zbir; }
    bool prikazan() const { return m_otvoren; }

    // ---- controls ------------------------------------------------------------
    QMenuBar* meni = nullptr;
    QAction* mnuRac[10] = {};
    QAction* mnuSif[4] = {};
    QMenu* mnuDostav0 = nullptr;
    QAction* mnuDostav = nullptr;
    QWidget* Picture1 = nullptr;
    RecordNavigator* Navigator = nullptr;
    QPushButton* cmdUpis = nullptr;
    QGroupBox* fraKasa = nullptr;
    QPushButton* comFblok = nullptr;
    QPushButton* cmdFioka = nullptr;
    QPushButton* cmdDepozit = nullptr;
    QPushButton* cmdSpecifikacijaOtpremnica = nullptr;
    QCheckBox* chkStanje = nullptr;
    QGroupBox* fSvega = nullptr;
    QLabel* lblZbir = nullptr;
    QLabel* lblZbir1 = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {};
    DataGrid* grid = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cboPromena = nullptr;
    QComboBox* cboPlacanje = nullptr;
    QLineEdit* txtZagl[6] = {};
    QLineEdit* mskDatum[2] = {};
    QLabel* lblKupac[3] = {};
    QLabel* lblObj[1] = {};
    QLabel* lblKnjizeno = nullptr;
    DataGrid* grdStavke = nullptr;
    QLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;

    // ---- handlers --------------------------------------------------------------
    void posleAkcije(int action);
    void preAkcije(int action);
    void greskaNavigatora(const QString& code, const QString& description, const QString& number,
                          const QString& cause);
    void rs0_MoveComplete();
    void rs0_FetchComplete();
    void mnuRac_Click(int index);
    void mnuSif_Click(int index);
    void mnuDostav_Click();
    void tbsOpcije_Click(int index);
    // The checks of a box as it is left; false keeps the focus there.
    bool txtZagl_Validate(int index);
    bool mskDatum_Validate(int index);
    bool txtArtikal_Validate();
    void grdStavke_BeforeColEdit(int column, int key, bool* cancel);
    void grdStavke_BeforeColUpdate(int column, const QVariant& oldValue, const QVariant& newValue, bool* cancel);
    void grdStavke_BeforeUpdate(bool* cancel);
    void grdStavke_AfterUpdate();
    void grdStavke_PostEvent(int message);
    void grdStavke_RowColChange(int lastRow, int lastColumn);
    void grdStavke_KeyPress(QKeyEvent* event, bool* swallow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void napraviKontrole();
    void komandaKasi(const QString& komanda);
    void napraviMeni();
    void rasporediStavke();
    bool otvoriZaglavlja(const QString& uslov);
    void otvoriStavke();
    void postaviDugmad();
    void zakljucajStavke(bool dodavanje, bool izmena, bool brisanje);
    void Form_Resize();
    // Releases the shared grid tool when it works on this window's list.
    void pustiAlat();
    bool naRedu() const;
    QVariant celija(const QString& polje) const;
    void upisi(const QString& polje, const QVariant& v);
    QVariant polje(const QString& ime) const;

    kasa::Podesavanja m_pod;
    // The payment dialog, made at the first payment and kept with its kinds.
    std::unique_ptr<frmNaplata> m_naplata;
    QPointer<reports::frmIzvestaji> m_prozorStampe;
    kasa::Zbirovi m_zbir;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_model1;
    std::unique_ptr<master::Objekat> m_objekat;
    std::unique_ptr<master::Promene> m_promene;
    QString m_uslov = QStringLiteral(" Where 1 = 1 ");
    QString m_lokacija;
    qint32 m_broj = 1;
    qint32 m_poslednjiRedBroj = 0;
    qint32 m_vratiNa = 0;
    // Headers counted just before the list was opened: a stream that ends
    // short of them was cut and is read again whole.
    qint64 m_brojZaglavlja = 0;
    // The current row changed while the list was still arriving on
    // PostgreSQL; its document is loaded when the list is complete.
    bool m_odlozenPomeraj = false;
    int m_vrsta = kasa::kRacunMP;
    int m_indeksPodrazumevane = -1;
    bool m_brojUToku = false;
    // The day of the document whose lines are being opened.
    kasa::StanjeDana m_danZatvoren;
    bool m_pravoDodavanje = false, m_pravoIzmena = false, m_pravoBrisanje = false;
    bool m_pos = false, m_import = false;
    bool m_otvoren = false;
    bool m_uProveri = false;
    // The window's own writes into the line are no edits of the user's.
    bool m_upisujem = false;
    // A quantity over the stock was warned of while the line was being written.
    bool m_upozorenoNaZalihe = false;
};

} // namespace vrk::retail
