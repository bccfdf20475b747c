#pragma once
// Recapitulations of costings over a period, retail or wholesale: nine
// reports on the tabs of one window, filtered by location, dates and
// supplier, with totals under the columns, print, export and row paging.

#include "costing/reports/UpitiRekapitulacije.h"

#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace vrk {
class DataGrid;
}
namespace vrk::master {
class Objekat;
}
namespace vrk::ado {
class Recordset;
class RecordsetModel;
} // namespace vrk::ado

namespace vrk::costing {

class frmIzvMp : public QWidget
{
    Q_OBJECT
public:
    explicit frmIzvMp(QWidget* parent = nullptr);
    ~frmIzvMp() override;

    // Wholesale costings (Kalk0/Kalk) instead of retail (KalkMP0/KalkMP).
    bool bVp = false;

    // Prepares the window on the tab chosen (the first when none); false
    // when no location of the kind exists or the window cannot open.
    bool Prikaz();
    bool Kalk();
    bool Porez();

    // The caption and orientation the print uses for the report shown.
    QString NaslovStampe() const;
    int OrijentacijaStampe() const { return (iIzvestaj == 2 || iIzvestaj == 3) ? 0 : 1; }
    // The report's caption: the window's, then the tab's.
    QString NaslovIzvestaja() const;

    QRadioButton* Option1[2] = {};
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtDatum[2] = {};
    QLineEdit* txtDobavljac = nullptr;
    QLabel* lblDobavljac = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdPage[4] = {};
    QPushButton* cmdCancel = nullptr;
    QTabBar* TabStrip1 = nullptr;
    DataGrid* gridKnjige = nullptr;

    int iIzvestaj = 0;
    // The table shown: the report's rows or the item-price table.
    ado::Recordset* prikazano() const { return m_prikazano; }

    // "frmIzvMp" (bVp from the argument), "frmIzvMp.Kalk", "frmIzvMp.Porez".
    static void registruj();

    void PrikaziRekapitulaciju();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    FilterRekapitulacije filter() const;
    void PodesiTabelu(ado::Recordset* rs, const QString& naslov, const QString& sqlUkupno,
                      const QVariantList& parametriUkupno);
    void cmdPage_Click(int i);
    void cmdStampa_Click();
    void Command2_Click();

    std::unique_ptr<master::Objekat> cObjekat;
    std::unique_ptr<ado::Recordset> rsRekapitulacija;
    std::unique_ptr<ado::Recordset> m_cene;
    std::unique_ptr<ado::RecordsetModel> m_model;
    ado::Recordset* m_prikazano = nullptr;
    bool bSpreman = false;
};

} // namespace vrk::costing
