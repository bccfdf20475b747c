#pragma once
// The finished-goods receipt of a costing: the assortment's products with
// their norms' prices, the produced quantities typed into the grid, and
// "&Upis" writing the lines that have one.  The close box discards what was
// offered and typed.  A thin window over PrijemGotovih.

#include <QtWidgets/QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::production {

class PrijemGotovih;

class frmPrijemGotovihPr : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrijemGotovihPr(QWidget* parent = nullptr);
    ~frmPrijemGotovihPr() override;

    // Shows the window modally over costing mvBroj (the retail tables when
    // bMaloprodaja); returns when it is closed.  A costing without a header
    // gets the error box and no window.
    void Prikaz(qint32 mvBroj, bool bMaloprodaja);
    // The window was left by "&Upis" with the lines written.
    bool upisano() const { return m_upisano; }

    QLineEdit* txtDokument = nullptr;
    QLineEdit* txtDatum = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdStampa = nullptr;
    DataGrid* grdStavke = nullptr;

private:
    void PuniGrid();
    void Upis();
    void Stampa();

    std::unique_ptr<PrijemGotovih> m_prijem;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<ado::Recordset> m_stampa; // the print's rows, kept while the window lives
    qint32 m_broj = 0;
    bool m_upisano = false;
};

} // namespace vrk::production
