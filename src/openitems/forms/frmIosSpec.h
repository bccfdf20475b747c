#pragma once
// The window of one list the open-item engine computed: the ageing
// breakdown (Prikaz), the due-date overview (PrikazCF) or the offset
// proposal of one partner (Komp).  It adds the column totals, or in offset
// mode the two side sums and the proposal, and prints and exports the list.
// Nothing here writes to the database: the proposal changes the list's
// rows in memory only.

#include "platform/core/Money.h"

#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace izvoz {
class XlsxRadniList;
}
}

namespace vrk::openitems {

class frmIosSpec : public QWidget
{
    Q_OBJECT
public:
    explicit frmIosSpec(QWidget* parent = nullptr);
    ~frmIosSpec() override;

    // The ageing list (sixteen fields), the partner range, the six limits,
    // the customers flag (not used), the title and the condition.
    void Prikaz(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                const std::array<int, 6>& granice, bool bKupci, const QString& naslov, const QString& uslov);
    // The same for the due-date overview.
    void PrikazCF(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                  const std::array<int, 6>& granice, bool bKupci, const QString& naslov, const QString& uslov);
    // The offset list of one partner; false (the window not shown) when the
    // list has no row to stand on.
    bool Komp(std::unique_ptr<ado::Recordset> rs, const QString& partner, const QString& naslov, const QString& uslov);

    // The buttons by index: print, export, close, proposal, extended report.
    void com_Click(int index);

    // The three operations of the buttons.
    void ExportUExcel();
    void Stampa();
    void ProsireniIzvestaj();

    // ---- the window's state, as the prints and the export read it ------------
    ado::Recordset* lista() const { return m_rs.get(); }
    ado::Recordset* predlog() const { return m_predlog.get(); }
    bool komp() const { return m_komp; }
    bool predlogIzracunat() const { return m_predlogIzracunat; }
    QString naslov() const { return m_naslov; }
    QString uslov() const { return m_uslov; }
    const std::array<int, 6>& granice() const { return m_granice; }
    // Duguje, Potrazuje, Saldo, Nedospelo, Dospelo, Do 30 ... Preko 180.
    const std::array<Money, 12>& Ukupno() const { return m_ukupno; }
    Money sumaKupac() const { return m_d; }
    Money sumaDobavljac() const { return m_p; }
    // The amount the proposal offered (the smaller side sum), as it was offered.
    QString ponudjeniIznos() const { return m_ponudjeno; }
    DataGrid* tabela() const { return grid; }

    // Writes the export's workbook; tests put a failing writer in its place.
    using PisacXlsx = std::function<bool(const izvoz::XlsxRadniList&, const QString&, QString*)>;
    static void postaviPisacXlsx(PisacXlsx pisac);
    // Lays the export's sheet out; dodatni is the answer about the
    // commercial terms.
    void napraviList(izvoz::XlsxRadniList& l, bool dodatni) const;

private:
    void prikazi(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                 const std::array<int, 6>& granice, const QString& naslov, const QString& uslov);
    void vezi(ado::Recordset* rs);
    void RasporedKolona();
    void Saberi();
    void SaberiKomp();
    void footeriKomp();
    void Predlog();
    bool IzracunajPredlog();
    void stampaj(const QString& izvestaj);

    QWidget* Picture1 = nullptr;
    std::array<QPushButton*, 5> com{};
    QLabel* Label1 = nullptr;
    DataGrid* grid = nullptr;
    ado::RecordsetModel* m_model = nullptr;

    std::shared_ptr<ado::Recordset> m_rs;
    std::shared_ptr<ado::Recordset> m_predlog;
    bool m_komp = false;
    bool m_predlogIzracunat = false;
    QString m_odPart, m_doPart, m_naslov, m_uslov;
    std::array<int, 6> m_granice{30, 60, 90, 120, 150, 180};
    std::array<Money, 12> m_ukupno{};
    Money m_d, m_p;
    QString m_ponudjeno;
};

} // namespace vrk::openitems
