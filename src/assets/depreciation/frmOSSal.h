#pragma once
// "Obrazac OA": the tax depreciation archive of one year, shown for
// correction, sums, print and export; the changes are written in one
// batch by "&Upis" and dropped by "&Odustani".

#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::assets {

class frmOSSal : public QDialog
{
    Q_OBJECT
public:
    explicit frmOSSal(QWidget* parent = nullptr);
    ~frmOSSal() override;

    // Shows the archive of the year (a text) modally; nothing when it
    // cannot be read.
    static void Prikaz(const QString& godina);
    // Reads the year in txtGodina; false after a reported error.
    bool OtvoriDb();
    ado::Recordset* recordset() const { return m_rs.get(); }

protected:
    void reject() override;

private:
    void saberi();
    bool upisi();
    void odbaci();
    void otvori();
    void alat(bool stampa);

    QLineEdit* m_txtGodina = nullptr;
    DataGrid* m_grid = nullptr;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QString m_godina;
};

} // namespace vrk::assets
