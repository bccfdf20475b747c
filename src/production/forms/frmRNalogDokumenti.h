#pragma once
// The goods documents of one work order in a small modal window: its
// requisitions (made and posted for the order when it has none yet) or its
// finished-goods receipts.  The document's number and date and its lines'
// issued or received quantities are typed here; on leaving the window the
// changes are written with the stock rebuilt and the journal lines posted
// again (IzmeniDokumentNaloga), a failure reported.

#include <QtCore/QDate>
#include <QtWidgets/QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::production {

class frmRNalogDokumenti : public QDialog
{
    Q_OBJECT
public:
    ~frmRNalogDokumenti() override;

    // Shows the window over order mvBroj and returns when it is closed; no
    // window when the order does not exist or its requisitions could not be
    // made.
    void Prikaz(qint32 mvBroj);

    // The posting key of the document shown, 0 for none.
    qint32 tekuciDokument() const { return m_protokol; }

    QLineEdit* txtRNalog = nullptr;
    QLineEdit* txtDatumRNalo = nullptr;
    QLineEdit* txtDokument = nullptr;
    QLineEdit* txtDatum = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdStampa = nullptr;
    DataGrid* grdStavke = nullptr;

protected:
    frmRNalogDokumenti(bool trebovanje, QWidget* parent);
    void done(int r) override;

private:
    bool citajDokumente(ado::Connection& con);
    void citajStavke(ado::Connection& con);
    bool sacuvaj();
    void Stampa();

    const bool m_trebovanje;
    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QString m_nalog;
    qint32 m_protokol = 0;
    QString m_dokument;
    QDate m_datum;
};

class frmRNalogTrebovanje : public frmRNalogDokumenti
{
    Q_OBJECT
public:
    explicit frmRNalogTrebovanje(QWidget* parent = nullptr) : frmRNalogDokumenti(true, parent) {}
};

class frmRNalogPrijem : public frmRNalogDokumenti
{
    Q_OBJECT
public:
    explicit frmRNalogPrijem(QWidget* parent = nullptr) : frmRNalogDokumenti(false, parent) {}
};

} // namespace vrk::production
