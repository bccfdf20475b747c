#pragma once
// The partner browser: the shared partner list in a grid with eight
// search boxes over its columns, role tabs, the postings restriction, and
// the entry form for the current or a new partner.  Whenever it closes it
// hands back the current row's code: in Partner, and into the focused
// partner box or partner grid column of the window that becomes active.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::master {

class Partner;

class frmPartneriTr : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Partner MEMBER m_partner)
    Q_PROPERTY(bool bModifikovan MEMBER bModifikovan)
public:
    explicit frmPartneriTr(QWidget* parent = nullptr);
    ~frmPartneriTr() override;

    // Shows the browser modally over the shared list (the given list while
    // there is no shared object).
    void Prikaz(ado::Recordset* rsPart = nullptr);
    // Loads and binds without showing; false when no list could be bound.
    bool ucitaj(ado::Recordset* rsPart = nullptr);

    bool PoveziListu(const QString& kolona);
    void UcitajPartnere();
    // The search of the box with the index (the Change of Text1).
    void trazi(int indeks);
    // Makes the list's current row the grid's, scrolled into view.
    void pokaziTekuci();
    void noviPartner();
    void detalji();
    // The hand-back and placement store of closing.
    void Form_QueryUnload();
    // Lays the name column, the search boxes and the buttons over the grid's
    // columns as the window's size and the column widths now are.
    void rasporedi();

    QString partner() const { return m_partner; }
    ado::Recordset* lista() const { return m_lista; }
    DataGrid* grid() const { return m_grid; }
    bool bModifikovan = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void vezi();
    void izaberiTab(int indeks);
    void otvoriUnos(const QString& sifra);
    // The grid's rules before a cell is edited and before a row is written.
    void preIzmeneKolone(int kolona, bool* odustani);
    void preUpisa(bool* odustani);
    // A changed grid row is written (after its question) before the list
    // is sorted, filtered, reloaded or left.
    void zavrsiIzmenu();

    ado::Recordset* m_lista = nullptr;
    master::Partner* m_inPartneri = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QString m_sort;
    QString m_partner;
    // The window the search was opened from: the chosen code goes back to
    // its focused box, whichever window the system activates on closing.
    QPointer<QWidget> m_pozivalac;
    DataGrid* m_grid = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QCheckBox* chkSamoSaPrometom = nullptr;
    QList<QLineEdit*> m_trazi;
    QWidget* m_okvir = nullptr;
    QWidget* m_polja = nullptr;
    QHBoxLayout* m_dugmad = nullptr;
    QPushButton* m_izlaz = nullptr;
    bool m_zatvoren = false;
    bool m_vezivanje = false;
};

} // namespace vrk::master
