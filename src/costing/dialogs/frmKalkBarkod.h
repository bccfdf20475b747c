#pragma once
// Barcodes for the articles of one costing: every article of the costing's
// lines with its barcode, code and name; a barcode typed into the list is
// checked (EAN, not used by another article) and written to the item master
// at once.  A second list shows the same document in another bookkeeping's
// database, whose barcodes can be copied over one by one.  Moving through
// the list moves the editor's lines to the same article.

#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace vrk::ado

namespace vrk::costing {

class frmKalkBarkod : public QDialog
{
    Q_OBJECT
public:
    explicit frmKalkBarkod(QWidget* parent = nullptr);
    ~frmKalkBarkod() override;

    // lRacunBr: the costing's Broj; rsKalk: the editor's lines (followed
    // while the user moves); sBrojKalk: the costing's document number.
    void Prikaz(qint32 lRacunBr, ado::Recordset* rsKalk, const QString& sBrojKalk);

    // "code - name" of the first article holding the barcode, empty when none.
    static QString ArtikalSaBarkodom(ado::Connection& con, const QString& barkod);

    // Loads the lists without showing the dialog (Prikaz does it first).
    bool Ucitaj(qint32 lRacunBr, ado::Recordset* rsKalk, const QString& sBrojKalk);

    QString sTabelaStavki;
    std::unique_ptr<ado::Recordset> rs;
    std::unique_ptr<ado::Recordset> rs2;
    // The other bookkeeping's database, opened at the first request.
    std::unique_ptr<ado::Connection> conDrugaBaza;
    QString sBarkodZaKopiranje;
    bool bDrugaTabela = false;

    DataGrid* grid = nullptr;
    DataGrid* grid2 = nullptr;
    QCheckBox* chkDruga = nullptr;
    QLabel* Label1[2] = {};
    QLineEdit* Text1[4] = {};
    QPushButton* cmdKopy[2] = {};
    QAction* mnuF[5] = {};

    static QString sekcija() { return QStringLiteral("KopiKalk"); }
    // "frmKalkBarkod": arguments Broj, the editor's lines, the document number.
    static void registruj();

private:
    void chkDruga_Click();
    void cmdKopy0_Click();
    void cmdKopy1_Click();
    void mnuF_Click(int i);
    void rs_Move();
    void rs2_Move();
    void proveriBarkod(int kolona, const QVariant& novo, bool* cancel);
    bool upisiBarkod(const QString& barkod);
    void sacuvajPodesavanja();
    void rasporedi();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<ado::RecordsetModel> m_model2;
    ado::Recordset* rsKalk = nullptr;
    qint32 lRacunBr = 0;
    QString sBrojKalk;
};

} // namespace vrk::costing
