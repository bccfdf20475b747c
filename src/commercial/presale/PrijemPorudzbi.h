#pragma once
// Receiving the field salesmen's orders from the remote web database into
// the presale database: the new orders (remote status 1) of one centre are
// copied whole, each marked on the remote side with the outcome (2 copied,
// 4 received before with as many lines, 99 without lines), so that every
// order arrives once.  One order's copy, with the removal of an earlier
// copy and its lines, is one transaction; its remote mark follows the
// commit, and an order whose lines are still being uploaded stays new.

#include "commercial/presale/PrenosSaWeba.h"

#include <QtCore/QString>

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

class PrijemPorudzbi : public PrenosSaWeba
{
public:
    PrijemPorudzbi(ado::Connection& presale, ado::Connection& web, const QString& centar);

protected:
    bool pripremi(const QList<Dokument>& porudzbe) override;
    bool ranijaKopija(qint64 id, std::optional<QString>* faktura, ado::Connection** con) override;
    QString porukaObradjene(const QString& broj, const QString& faktura, bool dnevnik) const override;
    QVariantList zaUpis(const Dokument& p) const override;
    QVariantList stavkaZaUpis(qint64 id, const QVariantList& s) const override;

private:
    // The earlier copies of the orders received, with their invoices.
    std::map<qint64, QString> m_primljene;
};

} // namespace vrk::commercial
