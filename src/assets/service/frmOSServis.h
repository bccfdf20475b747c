#pragma once
// "Servisne informacije za osnovna sredstva": the service history of one
// asset, its records (date, description, amount) added and changed straight
// in the grid, never deleted here, and printed.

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

namespace vrk::assets {

class frmOSServis : public QDialog
{
    Q_OBJECT
public:
    explicit frmOSServis(QWidget* parent = nullptr);
    ~frmOSServis() override;

    // Shows the asset's records modally and returns when the window closes.
    // An asset the book does not hold yet opens no window.
    static void Prikaz(const QString& InvBroj, QWidget* parent = nullptr);
    // The opening without showing; false when the window must not show.
    bool Ucitaj(const QString& InvBroj);
    void Stampa();

    ado::Recordset* rsServis() const { return m_rsServis.get(); }

private:
    void kolonaIzmenjena(int kolona);

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rsSredstvo;
    std::unique_ptr<ado::Recordset> m_rsServis;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QList<QLabel*> m_lblProm;
    DataGrid* m_grdPromet = nullptr;
    QString m_invBroj;
};

} // namespace vrk::assets
