#pragma once
// The reconciliation of a day's rows the web database holds with those
// received from it, which the presale and the receiving windows share.  A
// row sent but not received goes into the result as "NIJE PRENETA" (and,
// when its remote status is past 1, is marked for a new transfer); a row
// whose amounts differ by more than 0.50 goes in as "RAZLIKA", and on the
// user's yes it is marked for a new transfer and its received copy is
// deleted with its lines in one transaction.  Errors are reported as
// "UporediSaWebBazom"; the marks and deletions done before stay done.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::commercial {

// The tables and columns a reconciliation works on.
struct OblikUporedjivanja
{
    QString kljuc;         // the row's number, in both databases and in the result
    QString webZaglavlje;  // the web table the mark for a new transfer goes to
    QVariant firma;        // when set, the mark names this firm beside the number
    QString stavke;        // the local tables of a received copy: its lines,
    QString zaglavlje;     // then its head, deleted in that order
    // A row of which either side has no amount is passed over.
    bool bezIznosaPreskace = false;
};

class UporedjivanjeSaWebom
{
public:
    UporedjivanjeSaWebom(ado::Connection& lokal, ado::Connection& web, OblikUporedjivanja oblik);
    virtual ~UporedjivanjeSaWebom() = default;

    // The result (tabelaRazlika's columns, on its first row when it has
    // any) of the rows sent (on the web side) and received (locally), both
    // with the key, Iznos and, sent, Partner, NazivFirme and Status;
    // nullptr after a reported error.
    std::unique_ptr<ado::Recordset> uporedi(ado::Recordset& poslato, ado::Recordset& primljeno);

protected:
    // Whether the user is asked about a row with a difference; false when
    // it must stay as it is (the reason shown), nullopt on an error of the
    // local connection (then reported).
    virtual std::optional<bool> smePonovo(qint64 id);

    ado::Connection& m_lokal;
    ado::Connection& m_web;

private:
    bool zaPonovniPrenos(qint64 id);
    bool obrisiPrimljeni(qint64 id);
    std::nullptr_t greska(const ado::Connection& con);

    OblikUporedjivanja m_oblik;
};

} // namespace vrk::commercial
