#pragma once
// The lines of a finished-goods receipt kept as a costing: the products of
// the firm's assortment offered at their norms' prices and their tariffs'
// rates, the produced quantities typed by the user, and the writing of the
// lines that have a quantity, renumbered from 1, in one transaction.  No
// price is computed here: the costing recalculates the lines afterwards.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

struct StavkaPrijema
{
    qint32 redBroj = 0;
    qint32 sifra = 0;
    QString naziv, jm, tarifa, artikal;
    Money cena, fakCena, nabCena;
    QVariant stopa;      // the tariff's rate, null when the tariff is missing
    Money kolicina;      // produced
    qint32 sacuvana = 0; // RedBroj of a stored line, 0 for an offered one
    bool izmenjena = false; // code, name or unit typed over in the grid
};

class PrijemGotovih
{
public:
    PrijemGotovih(ado::Connection& con, qint32 broj, bool maloprodaja);

    // Reads the header and the stored lines and offers the products not on
    // them.  False with poruka() when the costing has no header.
    bool Otvori();

    QString dokument;
    QDate datum;
    QList<StavkaPrijema> stavke;

    // The header, the lines with a quantity renumbered 1, 2, 3 ... in their
    // order, the stored lines without one deleted; all or nothing.
    bool Upisi();

    QString poruka() const { return m_poruka; }
    QString tabela0() const { return m_maloprodaja ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0"); }
    QString tabela() const { return m_maloprodaja ? QStringLiteral("KalkMP") : QStringLiteral("Kalk"); }

    // The stored lines with the columns of the receipt's print, its Broj the
    // costing's number (bound to the one '?'): what "&Upis" wrote prints,
    // nothing pending.
    QString upitStampe() const;

private:
    bool ponudi(qint32 odRedBroja);

    ado::Connection& m_con;
    qint32 m_broj;
    bool m_maloprodaja;
    QString m_poruka;
};

} // namespace vrk::production
