#pragma once
// Item programmes of sales representatives (table PutniciArt): the list of
// assignments filtered by rep and programme, one assignment added at a
// time, deletions in the list, and for one rep a check list of every
// programme whose ticks are saved in one step.

#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::master {

class frmPutniciArt : public QWidget
{
    Q_OBJECT
public:
    explicit frmPutniciArt(QWidget* parent = nullptr);
    ~frmPutniciArt() override;

    // Opens the lists and shows the form; false (logged) when they cannot
    // be opened.
    bool Prikaz();
    bool otvori();

    // Leaving the code boxes: false keeps the focus there.
    bool txtPutnik_Validate();
    bool txtProgram_Validate();
    void OsveziListu();
    void PuniPrograme();
    void SnimiPrograme();
    void Dodaj();
    // Deletes the list's current assignment.
    bool obrisiTekuci();

    ado::Recordset* lista() const { return m_rs0.get(); }
    ado::Recordset* programi() const { return m_provera.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void puniListe();
    bool otvoriSifarnike();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_putnici, m_kategorije, m_rs0, m_provera;
    std::unique_ptr<ado::RecordsetModel> m_model, m_modelProvera;
    QString m_filterPutnik;
    int m_filterProgram = -1;
    QLineEdit *txtPutnik = nullptr, *txtProgram = nullptr;
    QComboBox *cboPutnici = nullptr, *cboProgrami = nullptr;
    QLabel *lblIme0 = nullptr, *lblIme1 = nullptr;
    QPushButton *cmdDodaj = nullptr, *btnUpis = nullptr, *cmdPresale = nullptr;
    DataGrid *grid = nullptr, *grdProgrami = nullptr;
};

} // namespace vrk::master
