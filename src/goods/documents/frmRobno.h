#pragma once
// The goods document form: the headers of the goods ledger (Robno) of one
// document type and location, or of all, with the lines (RobnoStavke) of
// the current document.  The form keeps its own connection and rows; the
// posting command hands the current document to the invoice book and, for
// the types that go to the general ledger, to the automatic posting engine.

#include <QtWidgets/QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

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
}

namespace vrk::goods {

class frmRobno : public QWidget
{
    Q_OBJECT
public:
    explicit frmRobno(QWidget* parent = nullptr);
    ~frmRobno() override;

    // Shows the form on document type lProm (0 all) over the locations of
    // kind Tip, standing on the document Protokol0 or, without one, on the
    // number BrojDok.  A document found by its key writes its type into
    // lProm.  False when the form could not open (it has closed itself).
    bool Prikaz(qint16& lProm, qint32& Tip, QString& BrojDok, qint32& Protokol0);
    // (Re)opens the connection and the header list for the current filters.
    bool OtvoriDokumente();

    void cmdKnjizi_Click();
    void cboPdv_Validate(int index);

    // ---- state ------------------------------------------------------------
    std::unique_ptr<ado::Connection> Konekcija;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rs1;
    std::unique_ptr<master::Objekat> cObjekat;
    std::unique_ptr<master::Objekat> cObjekat1;
    std::unique_ptr<master::Promene> cPromena;
    qint32 FilterPromena = 0;
    QString FilterObjekat;
    int DecimalaNabCena = 2;
    bool MarevankaProcitana = false;
    bool Marevanka = false;
    bool PostojiKnjizeno = false;
    bool PravoBrisanja = false, PravoIzmene = false, PravoUnosa = false;
    bool FormaSpremna = false;
    bool ListaProcitana = false;
    bool Ulaz = false;

    // ---- controls ---------------------------------------------------------
    QComboBox* cboPlacanje = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat1 = nullptr;
    QLineEdit* txtObjekat1 = nullptr;
    QComboBox* cboPdv[2] = {nullptr, nullptr};
    QLineEdit* txtZagl[10] = {};
    QPushButton* cmdZtr = nullptr;
    QPushButton* cmdKnjizi = nullptr;
    QFrame* Frame1 = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* grdStavke = nullptr;
    RecordNavigator* Navigator = nullptr;

    // Registers "frmRobno" with the registry of forms.
    static void registruj();

private:
    void rs0_RowChange();
    void UcitajStavke();
    std::unique_ptr<ado::RecordsetModel> m_modelStavke;
};

} // namespace vrk::goods
