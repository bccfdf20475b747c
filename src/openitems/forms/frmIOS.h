#pragma once
// "Otvorene stavke": which open invoices one payment closes.  The user
// takes invoices with Enter until their total reaches the payment; the
// invoice that reaches it receives only what is left of the payment.  The
// chosen lines come back in the order they were taken, each with the part
// of the payment it receives and its status (1 whole, 3 the reaching one,
// 0 the line of the part that stays unassigned).
//
// Invoices are told apart by their whole document number, so two numbers
// that agree in a long prefix stay two lines.

#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
} // namespace ado
} // namespace vrk

namespace vrk::openitems {

class frmIOS : public QDialog
{
    Q_OBJECT
public:
    explicit frmIOS(QWidget* parent = nullptr);
    ~frmIOS() override;

    // The chosen list (Dokument, Iznos, Valuta, Status) or nothing when no
    // closing is to be made.  A payment of 0 shows nothing.  The list of
    // open invoices (Dokument, Iznos, Datum, Valuta) is the caller's: the
    // dialog moves in it and writes nothing into it.
    std::unique_ptr<ado::Recordset> IOS(Money uplata, ado::Recordset* rsIOS);

    // The choice step (Enter in the invoice grid).
    void IzaberiRacun();
    // The chosen total, the payment and the rest shown.
    void PrikaziIznose();

    DataGrid* grdIOS = nullptr;
    DataGrid* grdUplate = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSelekt = nullptr;
    QPushButton* cmdPonisti = nullptr;
    std::array<QLabel*, 3> lblIznos{};

    Money ukupno() const { return m_ukupno; }
    Money ostatak() const { return m_ostatak; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdPonisti_Click();
    // The lines after a removal or a choice: each with its invoice's whole
    // open amount, the total their sum; once the total reaches the payment
    // the line `smanji` (the last line when empty) receives only what is
    // left of the payment.
    void preracunaj(const QString& smanji = QString());
    void odznaci(const QString& kljuc);
    void postaviMesto();

    struct Izabran
    {
        Money iznos;
        QVariant bookmark;
    };

    ado::Recordset* m_rsIOS = nullptr;
    std::unique_ptr<ado::Recordset> m_rsUplate;
    ado::RecordsetModel* m_modelIOS = nullptr;
    ado::RecordsetModel* m_modelUplate = nullptr;
    QHash<QString, Izabran> m_izabrani;
    Money m_uplata;
    Money m_ukupno;
    Money m_ostatak;
    bool m_odbaceno = false;
};

} // namespace vrk::openitems
