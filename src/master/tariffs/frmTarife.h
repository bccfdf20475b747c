#pragma once
// The code list of the tax tariffs ("Šifarnik tarifa poreza"): every row of
// table Tarife, browsed and edited through the record navigator, with the
// share of VAT in a price that includes it beside the rate and, from 2013
// on, the dated rates of the shown tariff below the detail fields.

#include "master/SifarnikForma.h"

#include <memory>

class QAbstractItemModel;
class QLabel;

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

class frmTarife : public SifarnikForma
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs1 READ rs1)
public:
    explicit frmTarife(QWidget* parent = nullptr);
    ~frmTarife() override;

    // Opens the list as a maximised child of the main window; false (the
    // form gone) when the tariffs cannot be opened.
    static bool Prikaz();
    // The load without showing; false after the message.
    bool Ucitaj();

    ado::Recordset* rs1() const;

protected:
    void preAkcije(int akcija) override;
    void posleAkcije(int akcija) override;
    void prikaziRed() override;
    void tabKlik(int indeks) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rs1;
    std::unique_ptr<QAbstractItemModel> m_model1;
    QLabel* m_prerSt = nullptr;
    DataGrid* m_grdStavke = nullptr;
};

} // namespace vrk::master
