#pragma once
// "Unos ambalaže po dokumentu": for the goods document the caller's header
// recordset stands on, every packaging code with what was delivered with
// the goods and what came back; the crate rule fills the crates of typed
// bottles.  "&Upis" replaces the document's packaging document.  Opened
// by itself, the same window edits the code list.

#include "goods/packaging/AmbalazaDokumenta.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::goods {

class frmAmbal0 : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool bImaStavki MEMBER bImaStavki)
public:
    explicit frmAmbal0(QWidget* parent = nullptr, ado::Connection* con = nullptr);
    ~frmAmbal0() override;

    // Document mode, modal; nothing is shown when rsDok stands on no row or
    // the packaging cannot be read.  True when the window was shown.
    bool Prikaz(ado::Recordset* rsDok);
    // Code-list mode, modal.
    bool Sifarnik();

    // After "&Upis": whether packaging lines were written.
    bool bImaStavki = false;

    DataGrid* grid = nullptr;
    QLabel* lblDokument[2] = {};
    QPushButton* cmdOk = nullptr;
    QPushButton* Command1 = nullptr;

    // "frmAmbal0" (the caller's header recordset as its argument) and
    // "frmAmbal0.Sifarnik".
    static void registruj();

    // The list's way out ("&Izlaz (Esc)", Esc, the window's close).  In the
    // code list the row being typed is written first, as leaving it by the
    // keys writes it: refused, the list stays open with the reason.  In a
    // goods document's packaging it writes nothing.
    void reject() override;

private:
    bool UcitajAmbalazu();
    void PostaviGajbe(int kolona, const QVariant& nova, bool* cancel);
    void poruka(int broj);
    void cmdOk_Click();
    // The list as the grid holds it.
    QList<ambalaza::RedAmbalaze> redovi() const;

    ado::Connection* m_con = nullptr;
    ambalaza::RobniDokument m_dok;
    std::unique_ptr<ado::Recordset> m_lista;
    std::unique_ptr<ado::RecordsetModel> m_model;
    bool m_zamena = false;
    bool m_sifarnik = false;
};

} // namespace vrk::goods
