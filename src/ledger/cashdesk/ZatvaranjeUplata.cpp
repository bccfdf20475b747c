/*
 * Settles a statement's payment lines against the partner's open invoices. The constructor first
 * reads the settings, account flags and column widths that the later calls rely on; where no
 * account keeps open items or a table is missing, those calls succeed without doing anything. For
 * each line povezi picks the payment side, fetches the open invoices, lets rasporediUplatu split
 * the amount and stores the result in the caller's transaction. obrisiVeze has to run before the
 * first povezi of the same order, since it deletes by order number and would take the new links
 * too.
 */
#include "ledger/cashdesk/ZatvaranjeUplata.h"

#include "db/ExistenceTests.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "ledger/OstaciRacuna.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <algorithm>

namespace vrk::ledger::blagajna {

namespace {

const QString kNeuparena = QStringLiteral("xxxxx");
constexpr Money kCent = Money::fromUnits(Money::Scale / 100);

// Strips only trailing blanks; account keys go through it both when stored and when looked up, so
// a padded account still matches.
QString bezRepa(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

} // namespace

// The links' amounts add up to uplata exactly. Example: R1 has 60 open and the earlier due date,
// R2 has 70 open, and the document names R2. A payment of 100 gives R2 70 (status 1) and R1 30
// (status 3); a payment of 150 gives 70, 60 and an unlinked 20 named "xxxxx R2".
QList<VezaUplate> rasporediUplatu(Money uplata, const QString& dokument, QList<OtvoreniRacun> racuni,
                                  const QDate& datum)
{
    const QString naziv = bezRepa(dokument);
    std::stable_sort(racuni.begin(), racuni.end(), [&](const OtvoreniRacun& a, const OtvoreniRacun& b) {
        // A blank document names no invoice; without the isEmpty test it would put invoices with
        // an empty document first.
        const bool an = !naziv.isEmpty() && a.dokument == naziv, bn = !naziv.isEmpty() && b.dokument == naziv;
        if (an != bn)
            return an;
        const QDate av = MojModul::NzDatum(a.valuta), bv = MojModul::NzDatum(b.valuta);
        if (av.isValid() != bv.isValid())
            return av.isValid();
        if (av != bv)
            return av < bv;
        const QDate ad = MojModul::NzDatum(a.datum), bd = MojModul::NzDatum(b.datum);
        if (ad != bd)
            return ad < bd;
        return a.dokument < b.dokument;
    });
    QList<VezaUplate> veze;
    Money ostatak = uplata;
    for (const OtvoreniRacun& r : std::as_const(racuni)) {
        // A rest below one cent is not spread over further invoices, but the isZero test after the
        // loop still keeps it as an unlinked payment.
        if (ostatak < kCent)
            break;
        if (r.otvoreno < kCent)
            continue;
        const Money a = std::min(ostatak, r.otvoreno);
        veze << VezaUplate{r.dokument, a, a == r.otvoreno ? 1 : 3, r.valuta};
        ostatak = ostatak - a;
    }
    if (!ostatak.isZero())
        veze << VezaUplate{kNeuparena + u' ' + (naziv.isEmpty() ? QStringLiteral("Uplata") : naziv), ostatak, 0,
                           QVariant(datum)};
    return veze;
}

ZatvaranjeUplata::ZatvaranjeUplata(ado::Connection& con, const QStringList& konta) : m_con(con)
{
    // The ledger object takes the way of the open items from the finance
    // settings when it posts the order; the options loaded at start stand
    // in only where the settings have no row yet.
    m_veze = opcijeIos().IosNovi;
    {
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT IosNovi FROM SetupFin ORDER BY Id LIMIT 1"), con, ado::CursorType::ForwardOnly,
                    ado::LockType::ReadOnly)) {
            if (!rs.eof())
                m_veze = MojModul::NzDaNe(rs.value(0));
        } else {
            // The missing setting is tolerated, so its error must not stay on the connection,
            // where callers look for the reason of a failure.
            con.clearErrors();
        }
    }
    QStringList razlicita = konta;
    razlicita.removeDuplicates();
    for (const QString& k : std::as_const(razlicita)) {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Kupci, IosAktivan FROM KontniPlan WHERE Konto = ?"), con,
                     ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {bezRepa(k)})) {
            // A chart without the open-items flag keeps no open items.
            con.clearErrors();
            // Drops the accounts already read as well; m_tabele is still false here, so povezi and
            // obrisiVeze do nothing.
            m_kupci.clear();
            return;
        }
        // Being in the hash means the account keeps open items; the value tells which side pays,
        // true for customers. povezi therefore asks contains before value.
        if (!rs.eof() && MojModul::NzDaNe(rs.value(1)))
            m_kupci.insert(bezRepa(k), MojModul::NzDaNe(rs.value(0)));
    }
    if (m_kupci.isEmpty())
        return;
    const QStringList tabele = m_veze ? QStringList{QStringLiteral("UplateKup"), QStringLiteral("UplateDob"),
                                                    QStringLiteral("UplateK")}
                                      : QStringList{QStringLiteral("UplateKup"), QStringLiteral("UplateDob")};
    m_tabele = std::all_of(tabele.cbegin(), tabele.cend(), [&](const QString& t) {
        return db::catalogHasRelation(con, t, db::RelationKind::Table);
    });
    con.clearErrors();
    if (!m_tabele)
        return;
    // A width of 0 means no cutting: the texts are shortened only when the width is above zero.
    m_sirinaDokumenta = db::sirinaTeksta(con, QStringLiteral("Nalog"), QStringLiteral("Dokument"));
    if (m_veze)
        m_sirinaVeze = db::sirinaTeksta(con, QStringLiteral("UplateK"), QStringLiteral("Dokument"));
}

bool ZatvaranjeUplata::obrisiVeze(const QString& nalog)
{
    // Without links kept at entry nothing was written to UplateK, so there is nothing to delete.
    if (!m_tabele || !m_veze)
        return true;
    return m_con.execute(QStringLiteral("DELETE FROM UplateK WHERE Nalog = ?"), {nalog});
}

bool ZatvaranjeUplata::otvoreniRacuni(bool kupci, const QString& konto, const QString& partner,
                                      const QString& nalog, QList<OtvoreniRacun>& out)
{
    const auto racuni = ledger::otvoreniRacuni(m_con, kupci, konto, partner, nalog);
    if (!racuni)
        return false;
    for (const ledger::OtvoreniRacun& r : *racuni)
        if (ledger::ponudjen(r))
            out << OtvoreniRacun{r.dokument, r.otvoreno, r.valuta, r.datum};
    return true;
}

bool ZatvaranjeUplata::povezi(const QString& nalog, qint32 redBroj, const QString& konto, const QString& partner,
                              const QString& dokument, const QDate& datum, Money duguje, Money potrazuje)
{
    const QString k = bezRepa(konto), p = bezRepa(partner);
    // True here means the line has nothing to settle, not that something was linked.
    if (!m_tabele || p.isEmpty() || !m_kupci.contains(k))
        return true;
    const bool kupci = m_kupci.value(k);
    const Money uplata = kupci ? potrazuje : duguje;
    // Credit 100 and debit 0 on a customer's account goes on; debit 100 gives uplata 0 and stops
    // here, as do a negative amount and a line with both sides filled.
    if (uplata <= Money() || !(kupci ? duguje : potrazuje).isZero())
        return true;
    QList<OtvoreniRacun> racuni;
    if (!otvoreniRacuni(kupci, k, p, nalog, racuni))
        return false;
    const QList<VezaUplate> veze = rasporediUplatu(uplata, dokument, racuni, datum);
    // The unlinked rest is appended last, so finding it first means no invoice was paid.
    const bool placa = !veze.isEmpty() && !veze.first().dokument.startsWith(kNeuparena);
    if (!m_veze) {
        // The registration of payments matches the line by its document,
        // which can name one invoice only: the line takes it when the
        // payment goes to one invoice or the partner has no other open.
        const auto otvorenih = std::count_if(racuni.cbegin(), racuni.cend(),
                                             [](const OtvoreniRacun& r) { return r.otvoreno >= kCent; });
        // With invoices of 60 and 70 open, a payment of 100 spans both and the line keeps its
        // document; a payment of 50 goes to one and takes its document. A payment of 100 with a
        // single invoice of 80 also takes it, the second link being only the rest.
        return !placa || (veze.size() > 1 && otvorenih > 1)
               || m_con.execute(QStringLiteral("UPDATE Nalog SET Dokument = ? WHERE Nalog = ? AND RedBroj = ?"),
                                {m_sirinaDokumenta > 0 ? veze.first().dokument.left(m_sirinaDokumenta)
                                                       : veze.first().dokument,
                                 nalog, redBroj});
    }
    // A failed insert leaves the earlier links of the line in the transaction, so the caller has
    // to roll back on false.
    for (const VezaUplate& v : veze)
        if (!m_con.execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Datum, Dokument, Partner, Valuta, Iznos, "
                                          "Status, Konto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {nalog, redBroj, datum, m_sirinaVeze > 0 ? v.dokument.left(m_sirinaVeze) : v.dokument, p,
                            v.valuta, QVariant::fromValue(v.iznos), v.status, k}))
            return false;
    // The line is marked Zatv even when no invoice was paid; it then keeps its own document, less
    // trailing blanks, while the "xxxxx" name stays in UplateK.
    const QString d = placa ? veze.first().dokument : bezRepa(dokument);
    return m_con.execute(QStringLiteral("UPDATE Nalog SET Dokument = ?, Zatv = 1 WHERE Nalog = ? AND RedBroj = ?"),
                         {m_sirinaDokumenta > 0 ? d.left(m_sirinaDokumenta) : d, nalog, redBroj});
}

} // namespace vrk::ledger::blagajna
