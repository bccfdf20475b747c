#pragma once
// "Povezivanje stavki": the open invoices and the open payments of one
// partner on one open-items account side by side.  The user links them by
// marking rows, by the automatic pass over equal amounts, or by closing
// every invoice in turn with the payments in list order; a payment can be
// split in two so that a part is linked on its own.  In pick mode the
// payment order takes one open invoice: its number and open amount go back
// through the engine.
//
// Every write is the engine's, on its own connection; the window re-reads
// both lists through the engine after each action.

#include "platform/ado/RecordsetTypes.h"
#include "platform/core/Money.h"

#include <QtWidgets/QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::openitems {

class clsIOS;

class frmIOSNoviZat : public QDialog
{
    Q_OBJECT
public:
    explicit frmIOSNoviZat(QWidget* parent = nullptr);
    ~frmIOSNoviZat() override;

    // Matching: shown modally until "Izlaz"; the links are the engine's.
    void Prikaz(const QString& sKonto, const QString& sPartner, clsIOS* cpIOSa);
    // Pick: "Prenesi" leaves the current invoice's number in the engine's
    // Dokument and the marked invoices' open amount in its Iznos; "Izlaz"
    // leaves both as they were.
    void Izbor(const QString& sKonto, const QString& sPartner, clsIOS* cpIOSa);

    // The buttons by index: link, exit, automatic, close all, hand over.
    std::array<QPushButton*, 5> cmdDugme{};
    DataGrid* grdRacuni = nullptr;
    DataGrid* grdUplate = nullptr;
    std::array<QLabel*, 3> lblZbir{};
    QWidget* picRazdv = nullptr;
    std::array<QLineEdit*, 3> txtRazdv{};
    QPushButton* cmdRazdvoj = nullptr;

    Money cRacuni;
    Money cUplate;
    bool bPromena = false;

    // The steps behind the buttons, for the buttons and the keys.
    void Dugme_Click(int index);
    void PrikaziZbirove();
    void PoveziOznacene();
    void ZatvoriAutomatski();
    void ZatvoriSveStavke();
    void OtvoriRazdvajanje();
    void RazdvojUplatu();
    // Open amount of the invoice list's row at a position: the invoice's
    // rest as the engine listed it, its payments counted once (those of
    // orders still being typed among them); 0 when it cannot be read.
    Money otvoreno(qint64 pozicija) const;

public slots:
    void reject() override;

signals:
    // After each link the window asked of the engine.
    void povezano();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ucitaj(const QString& sKonto, const QString& sPartner, clsIOS* cpIOSa, bool izbor);
    void PodesiGridRacuni();
    void PodesiGridUplate();
    void vezi();
    void odvezi();
    void osvezi();
    void oznaceniRacuni();
    void oznaceneUplate();
    void praviloPovezivanja();
    void prikaziOznake();
    void sortiraj(DataGrid* grid, int kolona);
    // Marks the first payment of exactly the amount; false when none.
    bool oznaciUplatu(Money iznos);
    void povezi(const ado::Bookmarks& rn, const ado::Bookmarks& upl, bool procitaj = true);
    void zatvori();

    clsIOS* cIOS = nullptr;
    ado::Connection* conIOS = nullptr;
    ado::Recordset* rsRacuni = nullptr;
    ado::Recordset* rsUplate = nullptr;
    ado::RecordsetModel* m_modelRacuni = nullptr;
    ado::RecordsetModel* m_modelUplate = nullptr;
    bool m_izbor = false;
    bool m_utisan = false;
};

} // namespace vrk::openitems
