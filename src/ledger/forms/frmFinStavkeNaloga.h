#pragma once
// The item dialog "Unos stavke naloga": one line of a journal order entered,
// changed or copied box by box, as the alternative to typing it into the
// item grid.  Its boxes stand for the columns of the line the caller's rows
// stand on, so a saved line shows in the order's grid at once.

#include <QtWidgets/QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ado {
class Recordset;
}

namespace vrk::ledger {

class Finansijsko;

class frmFinStavkeNaloga : public QDialog
{
    Q_OBJECT
public:
    explicit frmFinStavkeNaloga(QWidget* parent = nullptr);
    ~frmFinStavkeNaloga() override;

    // The ledger object the journal-order form shares with the dialog;
    // without it Prikaz does nothing.
    Finansijsko* Fin = nullptr;

    // Shows the dialog modally over FRecordset: Nova adds a new line, else
    // the current line is changed (nothing shows when there is none).
    void Prikaz(ado::Recordset* FRecordset, bool Nova = false);
    // The steps of Prikaz before the modal show; false: nothing to show.
    bool pripremi(ado::Recordset* FRecordset, bool Nova);
    bool novaStavka() const { return m_nova; }

    // ---- controls -------------------------------------------------------------------
    QWidget* picStavke = nullptr;
    QLineEdit* txtStavke[13] = {};
    QLabel* lblPJ[3] = {};
    QLabel* lblKonto = nullptr;
    QLabel* lblPartner = nullptr;
    QLabel* lblOperater = nullptr;
    QPushButton* cmdTrazi[2] = {};
    QPushButton* cmdKopi = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QGroupBox* Frame1[4] = {};

    // ---- handlers ------------------------------------------------------------------------
    void OKButton_Click();
    void CancelButton_Click();
    void cmdKopi_Click();
    void cmdTrazi_Click(int index);
    // The check of a box as it is left; false keeps the focus there.
    bool txtStavke_Validate(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void napraviKontrole();
    void PripremiNovuStavku();
    bool KopirajStavku();
    void IzaberiKonto();
    void IzaberiPartnera();
    void PoveziStavkuSaIos();
    // Boxes from the row, and a box's value into the row.
    void prikaziRed();
    bool upisiPolje(int index);
    QString tekstPolja(int index) const;
    // Writes the pending row; a duplicate line number is replaced by the
    // next free one and the write tried again, three times at most.
    bool snimi(const QString& poruka, bool ogranicenjeZasebno);
    void zatvori();

    ado::Recordset* m_rs = nullptr;
    bool m_nova = false;
    bool m_uProveri = false;
};

} // namespace vrk::ledger
