#pragma once
// Receiving the field salesmen's orders from the remote web database into
// the presale database: the new orders (remote status 1) of one centre are
// copied whole, each marked on the remote side with the outcome (2 copied,
// 4 received before with as many lines, 99 without lines), so that every
// order arrives once.  One order's copy, with the removal of an earlier
// copy and its lines, is one transaction; its remote mark follows the
// commit, and an order whose lines are still being uploaded stays new.

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

// The centre test of every list of orders: the first character of the
// order number written as text equals the centre, bound as its text (a
// centre of two characters or none matches nothing).
QString uslovCentra(const QString& tabela);
// The critical text for an order whose earlier copy was already invoiced.
QString porukaFakturisane(const QString& broj, const QString& faktura, bool veliko = true);

// The error report's number of a connection's first error: its SQL state
// when that is a number (the server's "42P01" and the like count as 0).
int brojGreske(const ado::Connection& con);

class PrijemPorudzbi
{
public:
    PrijemPorudzbi(ado::Connection& presale, ado::Connection& web, const QString& centar);

    // The centre's new orders waiting on the remote side; nullopt when they
    // could not be read (reported).
    std::optional<int> brojNovih();
    // Receives them, each message of the receipt handed to `poruka` as it
    // comes.  False when a statement failed: reported as "PrijemSaWeba",
    // the orders done before it stay done.
    bool primi(const std::function<void(const QString&)>& poruka);
    // Heads added to the presale database by primi.
    int dodato() const { return m_dodato; }

    // Runs between the reading of the line summary and of the lines, where
    // a device still uploading would write (tests stand in for it there).
    std::function<void()> posleZbira;

private:
    bool greska(ado::Connection& con);

    ado::Connection& m_prs;
    ado::Connection& m_web;
    QString m_centar;
    int m_dodato = 0;
};

} // namespace vrk::commercial
