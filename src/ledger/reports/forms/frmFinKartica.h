#pragma once
// The interactive ledger card: a selection of accounts, partners, business
// units and a period lists the cards with their opening balance, turnover
// and closing balance; the lines of the card current in the list show
// below it with a running balance, open the journal order or the goods
// document behind a line, and print.  The report dialog shows its cards on
// one shared instance through PrikazKartice.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace ledger {

class Finansijsko;

class frmFinKartica : public QWidget
{
    Q_OBJECT
public:
    explicit frmFinKartica(QWidget* parent = nullptr);
    ~frmFinKartica() override;

    // The customers' (or with bDobavljaci the suppliers') card: the account
    // fields hold that account and are locked.
    void KarticaKD(bool bDobavljaci = false);
    // One card: on a window that holds a ledger object with its own period;
    // otherwise the caller's object (shared from then on) with its period.
    void PrikazKartice(const QString& pKonto, const QString& pPartner, const QString& pKonto1 = {},
                       const QString& pPartner1 = {}, Finansijsko* cFin = nullptr, const QString& pObjekat = {});
    // Prints one journal order of the ledger table (and its header table).
    static void StampajNalog(const QString& nalog, const QString& tabela);

    void cmdIzbor_Click();
    void cmdStampa_Click();
    void cmdExtra_Click();
    void comStdok_Click();
    void grdKartica_DblClick();
    void txtKonto_DblClick();

    Finansijsko* cFinKartica() const;
    ado::Recordset* rsSt() const { return m_rsSt.get(); }
    ado::Recordset* rs() const { return m_rs.get(); }
    DataGrid* grdStanja() const { return m_grdStanja; }
    DataGrid* grdKartica() const { return m_grdKartica; }
    bool kompaktno() const { return m_kompaktno; }
    QString sPeriod() const { return m_sPeriod; }
    // The running balance after each line of the card, in the lines' order.
    const std::vector<Money>& salda() const { return m_salda; }
    // How many times the card lines were read (a move to the shown card reads nothing).
    int ucitavanja() const { return m_ucitavanja; }
    QString kolonaKonto(int red);
    // The last selection's card-list query and its bound values.
    QString sqlListe() const { return m_sqlListe; }
    QVariantList vrednostiListe() const { return m_vrednostiListe; }

    static void registruj();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void napravi();
    void ucitaj();
    void rsSt_MoveComplete();
    void IzracunajSaldo();
    void SaberiStanja();
    void podnozjeKartice();
    void Form_Resize();
    void podesiKoloneKartice();
    Finansijsko* fin();

    QWidget* Picture1 = nullptr;
    std::array<QLineEdit*, 2> txtKonto{};
    std::array<QLineEdit*, 2> txtAnalitika{};
    std::array<QLineEdit*, 2> txtObjekat{};
    std::array<QLineEdit*, 3> txtDatum{};
    QPushButton* cmdIzbor = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdExtra = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    QPushButton* comStdok = nullptr;
    QScrollBar* FlatScrollBar1 = nullptr;
    DataGrid* m_grdStanja = nullptr;
    DataGrid* m_grdKartica = nullptr;

    QPointer<Finansijsko> m_fin;
    std::unique_ptr<Finansijsko> m_vlastiti;
    // Names the list's rows as they are drawn: drawing a row must not move
    // the card object off the card whose lines are shown.
    std::unique_ptr<Finansijsko> m_nazivListe;
    std::unique_ptr<ado::Recordset> m_rsSt;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_modelSt, m_modelKartica;
    std::vector<Money> m_salda;
    bool m_bImaPrometa = false;
    bool m_kompaktno = false;
    bool m_ucitan = false;
    QDate m_dOdDatuma, m_dDoDatuma, m_dDoValute;
    QString m_sKljucKartice, m_sPrethodniKljuc, m_sPeriod, m_sqlListe;
    QVariantList m_vrednostiListe;
    int m_iKolona = 0;
    int m_visinaListe = 1215;
    int m_ucitavanja = 0;
};

} // namespace ledger
} // namespace vrk
