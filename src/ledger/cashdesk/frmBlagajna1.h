#pragma once
// "BLAGAJNIČKA UPLATNICA" / "BLAGAJNIČKA ISPLATNICA": the modal dialog in
// which one cash voucher line of a journal is entered, copied or changed,
// and which prints one voucher or the whole journal.  Its boxes stand for
// the columns of the line the voucher rows stand on, so a saved voucher
// shows in the journal window's grid at once.

#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::ledger {

class Finansijsko;

class frmBlagajna1 : public QDialog
{
    Q_OBJECT
public:
    explicit frmBlagajna1(QWidget* parent = nullptr);
    ~frmBlagajna1() override;

    // Opens the dialog modally for a receipt (Uplatnica) or a payment in
    // journal lDnevnik (0: the desk's latest) of the desk sBlagajna (empty:
    // the configured cash account, or the desk found); Nova adds a new
    // voucher, else the line FRecordset stands on is changed.  FRecordset
    // may be null: the dialog then reads the journal's lines itself.
    void Prikaz(bool Uplatnica, const QString& sBlagajna, qint32 lDnevnik, ado::Recordset* FRecordset, bool Nova);
    // The steps of Prikaz before the modal show; false: nothing to show.
    bool pripremi(bool Uplatnica, const QString& sBlagajna, qint32 lDnevnik, ado::Recordset* FRecordset, bool Nova);
    // Prints one voucher ("Jedna") or every line of the journal ("Sve");
    // an empty desk and zeros keep the dialog's own.
    void StampaUplatnica(const QString& sBlag0 = QString(), qint32 lDnev0 = 0, qint32 lBrojUpl0 = 0, int iPromena = 0);
    // Writes the current line; true when saved or nothing was pending.
    bool Sacuvaj();
    // The voucher-kind table and the column vp, on the dialog's connection.
    bool KreirajVrstePromBl();

    int promena() const { return m_promena; }
    QString blagajna() const { return m_blagajna; }
    qint32 dnevnik() const { return m_dnevnik; }
    qint32 brojDnevnika() const { return m_broj; }
    ado::Recordset* recordset() const { return m_rs; }
    bool novaStavka() const { return m_nova; }

    // ---- controls ------------------------------------------------------------
    QLineEdit* txtStavke[12] = {};
    QComboBox* cboPromeneBlag = nullptr;
    QLabel* lblKonto = nullptr;
    QLabel* lblPartner = nullptr;
    QLabel* lblPJ[3] = {};
    QLabel* Label2[8] = {};
    QPushButton* cmdTrazi[3] = {};
    QPushButton* cmdKopi = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* CancelButton = nullptr;

    // ---- handlers --------------------------------------------------------------
    void OKButton_Click();
    void CancelButton_Click();
    void cmdKopi_Click();
    void cmdPrint_Click();
    void cmdTrazi_Click(int index);
    // The check of a box as it is left; false keeps the focus there.
    bool txtStavke_Validate(int index);
    void cboPromeneBlag_Click();
    void cboPromeneBlag_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void napraviKontrole();
    void NovaUplatnica();
    bool Kopiraj();
    void prikaziRed();
    bool upisiPolje(int index);
    void prikaziKonto();
    void kontoVrste(int vp);
    bool naRedu() const;
    void zatvori();
    ado::Connection* veza();

    std::unique_ptr<Finansijsko> m_fin;
    std::unique_ptr<ado::Connection> m_vlastitaVeza;
    std::unique_ptr<ado::Recordset> m_vlastitiRs;
    std::unique_ptr<ado::Recordset> m_rsVrste;
    ado::Connection* m_con = nullptr;
    ado::Recordset* m_rs = nullptr;
    int m_promena = 1;
    QString m_blagajna;
    qint32 m_dnevnik = 0;
    qint32 m_broj = 0;
    bool m_nova = false;
    // The voucher number the window proposed for the new line (0: none).
    qint32 m_predlozeniBroj = 0;
    bool m_uProveri = false;
};

} // namespace vrk::ledger
