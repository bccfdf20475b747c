#pragma once
// "Popis Osnovnih sredstava": the last count beside the book, its file read
// in (the outside count program's result, or the terminal's), its posting
// into the register, and the list to a spreadsheet or the printer.

#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::assets {

class frmOSPopis : public QWidget
{
    Q_OBJECT
public:
    explicit frmOSPopis(QWidget* parent = nullptr);
    ~frmOSPopis() override;

    // Prepares and shows a new window; nullptr when the book cannot be read.
    static frmOSPopis* Prikaz();
    bool Ucitaj();

    // The list on the view (the count beside the book) or on the table.
    bool UcitajPopis(bool pogled = true);
    bool KreirajTabeluP();
    // Reads the count file named in the path box.
    void UveziPopisIzFajla();
    ado::Recordset* rs0() const { return m_rs0.get(); }
    bool kufMod() const { return m_kuf; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uvezi(const QString& putanja);
    void cmdAzur();
    void izvoz(bool stampa);

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QWidget* m_picVrh = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_cmdImport = nullptr;
    QPushButton* m_cmdUnitek = nullptr;
    QProgressBar* m_pb = nullptr;
    DataGrid* m_grid = nullptr;
    bool m_kuf = false;
};

} // namespace vrk::assets
