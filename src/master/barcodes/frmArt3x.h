#pragma once
// "Dodatni barkodivi za artikal": the further barcodes of one item, listed,
// added (typed, scanned or taken over from a paired item) and deleted, on
// a connection of the form's own so that its writes stay apart from the
// item form's pending edits.

#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
class KomPort;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::master {

class frmArt3x : public QDialog
{
    Q_OBJECT
public:
    explicit frmArt3x(QWidget* parent = nullptr);
    ~frmArt3x() override;

    // Shows the form modally for the item; false when its list cannot be
    // opened (the message is shown and the form is not).
    bool Prikaz(const QString& ID, const QString& Barkod, const QString& plu_naziv);
    // Everything Prikaz does before the form is shown.
    bool Pripremi(const QString& ID, const QString& Barkod, const QString& plu_naziv);

    bool OpenArt(const QString& ID);
    void PodesiGrid();
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdArt_Click();
    // The checks of the paired item box and of the barcode box: false keeps
    // the focus in the box.
    bool txtArt_Validate();
    bool txtBarkod_Validate();
    // A barcode handed over by the scanner.
    void PrimiBarkod(const QString& barkod);

    QLineEdit* txtArt(int indeks) const;
    QLineEdit* txtBarkod() const { return m_txtBarkod; }
    DataGrid* grid() const { return m_grid; }
    ado::Recordset* lista() const { return m_rs.get(); }
    KomPort* Kom1() const { return m_kom; }
    int bipova() const { return m_bipova; }

private:
    void Form_Load();
    bool Form_KeyDown(QWidget* kontrola, QKeyEvent* e);
    void Form_QueryUnload();
    void bip();

    QLineEdit* m_txtArt[4] = {};
    QLineEdit* m_txtBarkod = nullptr;
    QPushButton* m_cmdArt = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDel = nullptr;
    DataGrid* m_grid = nullptr;
    KomPort* m_kom = nullptr;
    QString m_id;
    QString m_barkod;
    QString m_naziv;
    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::Recordset> m_artikli;
    std::unique_ptr<ado::RecordsetModel> m_model;
    int m_bipova = 0;
    bool m_zatvoren = false;
};

} // namespace vrk::master
