/*
 * Declares a report window that owns its connection, the displayed recordset and the grid model,
 * and keeps the controls as plain pointers that start out null. Any code that runs before the
 * controls are made has to reckon with those nulls.
 */
#pragma once
// "Izveštaji Osnovna Sredstva": the assets' movements through the filters,
// their recapitulations by eight keys, print, export and blank count
// sheets.

#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::assets {

struct FilterPregledaOS;

class frmOSReport : public QWidget
{
    Q_OBJECT
public:
    explicit frmOSReport(QWidget* parent = nullptr);
    // Defined out of line because unique_ptr needs the complete ado types to delete them, and here
    // they are only forward declared.
    ~frmOSReport() override;

    static frmOSReport* Prikaz();
    // Lends the recordset without giving up ownership; null while none is held.
    ado::Recordset* rs0() const { return m_rs0.get(); }
    bool rekapitulacija() const { return m_rekapitulacija; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    bool ucitaj();
    FilterPregledaOS filter();
    bool novaVeza();
    void pregled();
    void rekapitulacijaKlik();
    // Takes the recordset by value, so a caller must move it in and no longer owns it.
    void prikazi(std::unique_ptr<ado::Recordset> rs);
    void saberi();
    void stampa();
    void excel();
    void blankoListe();
    int izabranaOpcija() const;
    bool greska(const QString& opis);
    QString fajlIzgleda() const;

    // Members die in reverse order: model, recordset, then connection. Keep this order.
    std::unique_ptr<ado::Connection> m_veza;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::RecordsetModel> m_model;
    bool m_rekapitulacija = false;
    QWidget* m_picture1 = nullptr;
    QLineEdit *m_txtGodina = nullptr, *m_txtKonto = nullptr, *m_txtPartner = nullptr, *m_txtPromena = nullptr;
    QLineEdit* m_txtDatum[2] = {nullptr, nullptr};
    QLineEdit* m_txtObjekat[2] = {nullptr, nullptr};
    QLineEdit* m_txtInvBr[2] = {nullptr, nullptr};
    QCheckBox *m_chkOtudjenja = nullptr, *m_chkLokacije = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QList<QRadioButton*> m_optGrupa;
    QPushButton* m_cmdAmort[2] = {nullptr, nullptr};
    DataGrid* m_grdStavke = nullptr;
};

} // namespace vrk::assets
