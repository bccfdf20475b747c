// The payments of a ledger card against the payment records that
// distribute them, per partner; records rebuilt where the two differ.
#include "openitems/engine/clsIOS.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>

namespace vrk::openitems {

namespace {
Money okruglo(const QVariant& v) { return MojModul::NzIznos(v).rounded(2, Rounding::HalfEven); }
Money aps(Money m) { return m < Money() ? -m : m; }
} // namespace

// Transaction wrapper around TestUplataZa that reports failure only through its result. The
// connection's errors are cleared because TestUplataZa treats any error in that list as a failure,
// so a leftover one would spoil the next call.
bool clsIOS::TestUplata()
{
    if (!con)
        return false;
    ado::Transaction tr(*con);
    if (!tr.isActive() || !TestUplataZa() || !tr.commit()) {
        tr.rollback();
        con->clearErrors();
        return false;
    }
    return true;
}

// Brings the current partner's records back in line with the ledger, starting with the mildest
// repair. Each pass measures again: v is the sum of payments on the card, u the paid amounts
// stored on its lines and w the sum of the records. The caller must hold the transaction.
bool clsIOS::TestUplataZa()
{
    const QString upl = kolonaUplate(), tab = tabelaUplata();
    const QVariantList kp{m_konto, m_partner};
    const Money tri = Money::fromUnits(3000), pet = Money::fromUnits(5000);
    bool obrisaniDuplikati = false;
    // Each pass deletes records; a partner ends once every record is gone.
    for (int prolaz = 0; prolaz < 100; ++prolaz) {
        const Money v = okruglo(con->scalar(
            QStringLiteral("SELECT SUM(%1) FROM Promet WHERE Konto = ? AND Partner = ?").arg(upl), kp));
        const Money u = okruglo(con->scalar(QStringLiteral("SELECT SUM(Uplata) FROM Promet WHERE Konto = ? AND Partner = ?"), kp));
        // The sums above come back without a success flag, so the error list is checked before a
        // zero is believed.
        if (con->errors().size() > 0)
            return false;
        const QVariant zbir = con->scalar(QStringLiteral("SELECT SUM(Iznos) FROM %1 WHERE Konto = ? AND Partner = ?").arg(tab), kp);
        // SUM gives null when there are no rows, which separates a partner without records from
        // one whose records add up to zero. With no records, they are created from the ledger if
        // there are payments.
        if (zbir.isNull()) {
            if (!v.isZero())
                KreirajUpl(m_konto, m_partner);
            return true;
        }
        if (aps(u - v) > tri && !ProveriRnUplZa(QString()))
            return false;
        // Summed again because ProveriRnUplZa may have written to the records since the previous
        // sum.
        const Money w = okruglo(con->scalar(QStringLiteral("SELECT SUM(Iznos) FROM %1 WHERE Konto = ? AND Partner = ?").arg(tab), kp));
        // The ledger holds more than the records, for example 150 against 100, so records are
        // added rather than deleted and the invoices are checked once more.
        if (v - w > tri) {
            KreirajUpl(m_konto, m_partner);
            return ProveriRnUplZa(QString());
        }
        if (aps(v - w) <= pet)
            return true;
        // From here on the records exceed the ledger by more than pet. Records whose ledger line
        // no longer exists go first; if there were any, the sums are taken again before anything
        // else is deleted.
        qint64 siroce = 0;
        if (!con->execute(QStringLiteral("DELETE FROM %1 WHERE Konto = ? AND Partner = ? AND NOT EXISTS "
                                         "(SELECT 1 FROM Promet p WHERE p.Dnevnik = %1.Dnevnik)")
                              .arg(tab),
                          kp, &siroce))
            return false;
        if (siroce > 0)
            continue;
        bool ok;
        // The first attempt removes only the records of documents that have more than one. If a
        // later pass still finds too much, all of the partner's records go and the paid amounts
        // and flags are reset, so the following pass finds no records and builds them anew.
        if (!obrisaniDuplikati)
            ok = con->execute(QStringLiteral("DELETE FROM %1 WHERE Konto = ? AND Partner = ? AND Dokument IN "
                                             "(SELECT Dokument FROM %1 WHERE Konto = ? AND Partner = ? "
                                             "GROUP BY Dokument HAVING COUNT(*) > 1)")
                                  .arg(tab),
                              kp + kp);
        else
            ok = con->execute(QStringLiteral("DELETE FROM %1 WHERE Konto = ? AND Partner = ?").arg(tab), kp)
                 && con->execute(QStringLiteral("UPDATE Promet SET Uplata = 0, Zatv = 0 WHERE Konto = ? AND Partner = ?"), kp);
        if (!ok)
            return false;
        obrisaniDuplikati = true;
        emit Poruka(QStringLiteral("Uplate su poremećene. Ponovo kreiram uplate za partnera ") + m_partner);
    }
    return true;
}

// Lists the partners whose payments and records differ, shows the list and, after confirmation,
// calls KreirajUpl for each of them.
void clsIOS::RavnotezaKarticaUplate()
{
    if (!con)
        return;
    const QString upl = kolonaUplate(), tab = tabelaUplata();
    auto lista = std::make_unique<ado::Recordset>();
    // Records are summed per partner before the join, so a partner with three ledger lines still
    // gets one total repeated three times, and MAX picks it once. COALESCE turns a partner without
    // records into zero, so such partners are listed too.
    const QString sql =
        QStringLiteral("SELECT p.Konto, p.Partner, SUM(p.Duguje) AS Duguje, SUM(p.Potrazuje) AS Potrazuje, "
                       "SUM(p.Duguje) - SUM(p.Potrazuje) AS Saldo, COALESCE(MAX(u.UplataK), 0) AS Uplata, "
                       "SUM(p.Potrazuje) - COALESCE(MAX(u.UplataK), 0) AS Razlika "
                       "FROM Promet p LEFT JOIN (SELECT Konto, Partner, SUM(Iznos) AS UplataK FROM %2 WHERE Konto = ? "
                       "GROUP BY Konto, Partner) u ON u.Konto = p.Konto AND u.Partner = p.Partner "
                       "WHERE p.Konto = ? AND p.Partner IS NOT NULL GROUP BY p.Konto, p.Partner "
                       "HAVING round_he(SUM(p.%1), 4) <> round_he(COALESCE(MAX(u.UplataK), 0), 4) "
                       "ORDER BY p.Konto, p.Partner")
            .arg(upl, tab);
    if (!lista->open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto, m_konto})) {
        MojModul::PrijaviGresku(QStringLiteral("IOS.RavnotezaKarticaUplate"), 0, con->lastErrorText(), true, true, con);
        return;
    }
    // Detached from the connection, the list is a fixed copy that the updates in the loop below do
    // not change.
    lista->setActiveConnection(nullptr);
    if (lista->recordCount() == 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Sve uplate su prepisane u IOS"), 0);
        return;
    }
    // The form receives a plain pointer while lista keeps ownership, since the same rows are
    // needed again after the form returns.
    app::otvoriFormu(QStringLiteral("frmBrows"),
                     {QVariant::fromValue<QObject*>(lista.get()),
                      QStringLiteral("Pregled partnera kojima nisu u ravnoteži sve uplate na karticama i IOS-u")},
                     true);
    if (MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje uplata (IOS-a) za prikazane partnere"), 4 + 32,
                                QStringLiteral("IOS"))
        != 6) {
        sakrijNapredak();
        return;
    }
    pokaziNapredak(int(lista->recordCount()));
    // Rewound because the form worked on this same recordset and may have moved its position.
    // m_partner is set for each row and keeps the last partner afterwards.
    for (lista->moveFirst(); !lista->eof(); lista->moveNext()) {
        m_partner = lista->value(QStringLiteral("Partner")).toString();
        QCoreApplication::processEvents();
        KreirajUpl(m_konto, m_partner);
        korakNapretka();
    }
    sakrijNapredak();
}

} // namespace vrk::openitems
