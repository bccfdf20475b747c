#pragma once
// The open items a statement's payment line pays, settled while the
// statement is posted, so that the open-items statement sees the payment
// as it sees one typed into a journal order.
//
// A line on an account that keeps open items, with a partner and an amount
// on the payment side only (a customer's credit, a supplier's debit), pays
// the partner's open invoices: first the one its document names, then the
// others by due date, each up to what is still open of it; what is left
// over stays an unlinked payment.  The line takes the document of the first
// invoice it pays.  With the links kept at entry (the newer open items) the
// links go into UplateK and the line is marked closed, and the posting of
// the order turns them into payment records; otherwise the document alone
// lets the registration of payments match it, so the line takes it only
// where it names the one invoice paid.  Everything is written in the
// posting's own transaction.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger::blagajna {

// One invoice (or, with a document starting "xxxxx", the unlinked rest)
// that a payment pays, as the links of the open items hold it.
struct VezaUplate
{
    QString dokument;
    Money iznos;
    int status = 0;  // 1 paid in full, 3 in part, 0 an unlinked payment
    QVariant valuta;
};

// An open invoice of the partner: its document, what is still open of it.
struct OtvoreniRacun
{
    QString dokument;
    Money otvoreno;
    QVariant valuta, datum;
};

// Distributes a payment over the open invoices: the one named `dokument`
// first, the rest by due date (an invoice without one last), then date and
// document.  A rest is an unlinked payment "xxxxx <dokument>".
QList<VezaUplate> rasporediUplatu(Money uplata, const QString& dokument, QList<OtvoreniRacun> racuni,
                                  const QDate& datum);

class ZatvaranjeUplata
{
public:
    // Reads, before the posting's transaction opens, the flags of the
    // accounts the lines name and whether the open-item tables are there:
    // a query refused inside the transaction would spoil the whole posting.
    ZatvaranjeUplata(ado::Connection& con, const QStringList& konta);

    // In the transaction: the links the order's earlier lines left.
    bool obrisiVeze(const QString& nalog);

    // In the transaction, after the line was written into Nalog.  False
    // with the reason in the connection.
    bool povezi(const QString& nalog, qint32 redBroj, const QString& konto, const QString& partner,
                const QString& dokument, const QDate& datum, Money duguje, Money potrazuje);

private:
    bool otvoreniRacuni(bool kupci, const QString& konto, const QString& partner, const QString& nalog,
                        QList<OtvoreniRacun>& out);

    ado::Connection& m_con;
    QHash<QString, bool> m_kupci;  // the accounts that keep open items: customers' or not
    bool m_veze = false;           // the links are kept at entry
    bool m_tabele = false;
    int m_sirinaDokumenta = 0, m_sirinaVeze = 0;
};

} // namespace vrk::ledger::blagajna
