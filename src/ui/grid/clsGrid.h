#pragma once
// The grid tool: bound to one data grid of a list or document form and to
// the recordset behind it, it gives that grid the table functions every
// form shares (filter bar in filter or find mode, first and last row,
// sorting, deleting, printing, exports, row selection by criteria and
// copying cells).  Forms use the shared instance cGrid or one of their own.

#include "ui/grid/GridAlat.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
}

class clsGrid : public QObject, public GridAlat
{
    Q_OBJECT
public:
    clsGrid();
    ~clsGrid() override;

    bool bTrazi() const override { return m_bTrazi; }
    void setBTrazi(bool find) override { m_bTrazi = find; }
    vrk::ado::Recordset* rsGrid() const override;
    void setRsGrid(vrk::ado::Recordset* rs) override;
    QString FilterStr() override;
    void setGrdTabela(vrk::DataGrid* grid) override;
    vrk::DataGrid* grdTabela() const override;
    void FilterChange() override;
    void MoveFirst() override;
    void MoveLast() override;
    void Delete() override;
    void FilterBar() override;
    void Sort(const QString& smer) override;
    void Stampa(const QString& naslov) override;
    void ExportUHtml() override;
    void ExportUExcel(const QString& naslov) override;
    void ExportUExcelNet(const QString& naslov, const QString& netPrg) override;
    void ExportUooCalc(const QString& naslov) override;
    void gStampaGrida(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                      const QString& opisDokumenta) override;
    bool MultiSelekt() override;
    void CopytoClipp() override;

    // The criteria the filter bar last gave the recordset ("0" after a
    // failed build).
    QString kriterijum() const { return m_filter; }
    // The form whose rs0/rs1 the binding took (nullptr otherwise).
    QWidget* gForma() const;

    // Installs the maker of cGrid; called once at start.
    static void registruj();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The filter bar's criteria; error 0 or the reason it was refused.
    QString napraviFilter(int* greska, QString* opis);
    void ponistiFilter();
    void postEvent(int poruka);
    void onError(int broj, bool* prikazi);
    void onMouseDown(int dugme);
    void otpusti();

    bool m_bTrazi = false;
    QPointer<vrk::ado::Recordset> m_rs;
    QPointer<vrk::DataGrid> m_grid;
    QPointer<QWidget> m_forma;
    QString m_filter;
    QList<QMetaObject::Connection> m_veze;
};
