#pragma once
// "Zatvaranje otvorenih stavki (kartica)": closing open items by hand on
// the ledger card of one account and partner.  An invoice line is marked
// and its number written into payment lines, so that the matching by
// document number links them; a payment line is split in two so that a
// part can carry another number; the open-items view of the same partner
// is one button away.
//
// Customer and supplier accounts are mirror images: the side is decided
// once, from the account of the first line, against the customers'
// posting account.

#include "platform/core/Money.h"

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
} // namespace ado
namespace ledger {
class Finansijsko;
}
} // namespace vrk

namespace vrk::openitems {

class frmIos1 : public QDialog
{
    Q_OBJECT
public:
    explicit frmIos1(QWidget* parent = nullptr);
    ~frmIos1() override;

    // The lines of sKonto and sPartner, or, with no account, the lines the
    // ledger card's list was read with.  iiZatv 0 takes the side's match
    // length; connBios null takes the working connection.  Shown modally.
    void Prikaz(ado::Recordset* m_rsIOS, const QString& sKonto, const QString& sPartner, int iiZatv,
                const QString& sNaslov, ado::Connection* connBios, const QString& sDokument0);

    DataGrid* grdIOS = nullptr;
    QWidget* picDno = nullptr;
    QLabel* lblInfo = nullptr;
    std::array<QPushButton*, 5> cmdIOS{};

    // The buttons' steps.
    void Markiraj();
    void UbaciBroj();
    void DeliUplatu();
    void PromeniPrikaz();
    void SamoRacuni();

    ado::Recordset* rsIOS() const { return m_rs.get(); }
    bool kupci() const { return m_kupci; }
    int zatvaraNa() const { return m_zatv; }
    QString markiranBroj() const { return m_markiran; }
    bool prikazIos() const { return m_prikazIos; }
    ledger::Finansijsko* cFin() const { return m_fin.get(); }

protected:
    void reject() override;
    // The keys of the three steps also when a button or the label has the
    // focus: what the grid does not take comes here.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool otvoriKarticu();
    void vezi();
    void odvezi();
    void azurirajDugmad();
    bool jeRacun() const;
    void kljuc(QKeyEvent* e, bool* progutaj);
    // The copy of the payment line with the part; false (and the line as
    // stored) when the database refused.
    bool podeli(Money deo, const QString& kolona);
    void vratiSe(qint64 dnevnik);

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs;
    ado::RecordsetModel* m_model = nullptr;
    // The card view: the account's query, or the ledger card's list to be
    // read again.
    QString m_sql;
    QVariantList m_params;
    std::unique_ptr<ado::Recordset> m_izvorKartice;
    std::unique_ptr<ledger::Finansijsko> m_fin;
    bool m_kupci = false;
    int m_zatv = 0;
    QString m_markiran;
    bool m_prikazIos = false;
    bool m_prvaKartica = true;
};

} // namespace vrk::openitems
