#pragma once
// A grid tool that only notes what it was asked: the title and the rows
// of each print and spreadsheet export.

#include "platform/ado/Recordset.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QStringList>

namespace vrk::test {

// What the grid tool was asked to do.
class AlatZaTest : public GridAlat
{
public:
    bool bTrazi() const override { return false; }
    void setBTrazi(bool) override {}
    ado::Recordset* rsGrid() const override { return m_rs; }
    void setRsGrid(ado::Recordset* rs) override { m_rs = rs; }
    QString FilterStr() override { return {}; }
    void setGrdTabela(DataGrid* g) override { m_grid = g; }
    DataGrid* grdTabela() const override { return m_grid; }
    void FilterChange() override {}
    void MoveFirst() override {}
    void MoveLast() override {}
    void Delete() override {}
    void FilterBar() override {}
    void Sort(const QString&) override {}
    void Stampa(const QString& naslov) override { zapis << QStringLiteral("Stampa:%1:%2").arg(naslov).arg(redova()); }
    void ExportUHtml() override {}
    void ExportUExcel(const QString& naslov) override
    {
        zapis << QStringLiteral("Excel:%1:%2").arg(naslov).arg(redova());
    }
    void ExportUExcelNet(const QString&, const QString&) override {}
    void ExportUooCalc(const QString&) override {}
    void gStampaGrida(DataGrid*, const QString&, bool, int, const QString&) override {}
    bool MultiSelekt() override { return false; }
    void CopytoClipp() override {}
    qint64 redova() const { return m_rs ? m_rs->recordCount() : -1; }
    static inline QStringList zapis;

private:
    ado::Recordset* m_rs = nullptr;
    DataGrid* m_grid = nullptr;
};

} // namespace vrk::test
