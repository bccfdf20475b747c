#pragma once
// The browse window: any open recordset in a grid, modally, to look
// through, change in place, add and delete rows as far as the recordset
// allows, search, total the money and number columns, print and export.
// On closing the caller's recordset stands on the row the user last stood on.

#include <QtWidgets/QDialog>
#include <memory>

class QAction;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

class frmBrows : public QDialog
{
    Q_OBJECT
public:
    // Items of the menu "Tabela" by index.
    enum Tabela { VrhTabele = 0, DnoTabele = 1, UnosNoveStavke = 3, BrisanjeReda = 4, Trazi = 5, Stampa = 6,
                  ExportUExcel = 7 };

    explicit frmBrows(QWidget* parent = nullptr);
    ~frmBrows() override;

    // Shows rs modally; mCaption the title (empty keeps "Tabela").
    void Prikaz(vrk::ado::Recordset* rs, const QString& mCaption);
    // The steps of Prikaz before the modal show; false when rs cannot be shown.
    bool pripremi(vrk::ado::Recordset* rs, const QString& mCaption);

    vrk::DataGrid* Browse() const { return m_grid; }
    vrk::ado::Recordset* rsBrows() const { return m_browse; }
    QAction* stavkaTabele(int index) const;
    // Totals of the currency and floating-point columns into their footers.
    void sumiraj();
    void komanda(int index);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool imaRedova() const;
    bool naRedu() const;
    bool upisiPromene();
    bool zatvaranje();
    void oslobodi();

    vrk::DataGrid* m_grid = nullptr;
    QList<QAction*> m_tabela;
    vrk::ado::Recordset* m_caller = nullptr;
    vrk::ado::Recordset* m_browse = nullptr;
    std::unique_ptr<vrk::ado::Recordset> m_clone;
    std::unique_ptr<vrk::ado::RecordsetModel> m_model;
    bool m_closed = false;
};
