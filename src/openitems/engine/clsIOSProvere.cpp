// The ledger and the payment records held against each other: duplicate
// invoice numbers, paid amounts and closed flags derived again from the
// records, payment lines against the records that distribute them.
#include "openitems/engine/clsIOS.h"

#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLocale>

namespace vrk::openitems {

namespace {

constexpr int vbInformation = 64;

// Ties go to the even digit: 0.125 becomes 0.12 and 0.135 becomes 0.14.
Money okruglo(Money m) { return m.rounded(2, Rounding::HalfEven); }

// Plain number text: the locale's decimal mark, no grouping, no trailing zeros.
QString brojTekst(Money m)
{
    QString t = m.toString(4, QLocale().decimalPoint().at(0));
    // Zeros are trimmed only behind a decimal mark, so a whole 100 would keep its digits. With a
    // decimal comma, "12,5000" becomes "12,5", and "12,0000" first becomes "12," and then "12".
    if (t.contains(QLocale().decimalPoint())) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(QLocale().decimalPoint()))
            t.chop(QLocale().decimalPoint().size());
    }
    return t;
}

// Totals of one document's records whose status is not 0. mSt is the lowest status and status the
// highest, so the two being equal means that all those records share one status; brojUpl is their
// count.
struct Ukupno
{
    Money uplata;
    int mSt = 0, status = 0, brojUpl = 0;
};

} // namespace

// Makes invoice numbers unique per partner on the account by adding a counter to the repeats, then
// fills in missing paid amounts and due dates. The clean-up runs even when no duplicates are
// found, and everything is committed together.
void clsIOS::KontrolaRacuna()
{
    if (!con)
        return;
    const QString upl = kolonaUplate();
    ado::Transaction tr(*con);
    bool ok = tr.isActive();
    ado::Recordset grupe;
    // A zero payment column selects the lines that are not payments, so several payments carrying
    // the same document number are not taken for duplicates.
    ok = ok && grupe.open(QStringLiteral("SELECT Konto, Partner, Dokument, COUNT(Nalog) AS Stavki FROM Promet "
                                         "WHERE Konto = ? AND %1 = 0 AND Partner IS NOT NULL "
                                         "GROUP BY Konto, Partner, Dokument HAVING COUNT(Nalog) > 1")
                                  .arg(upl),
                          *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto});
    // Remembered here because the closing message depends on it after the groups have been walked
    // through.
    const bool imaDuplikata = ok && grupe.recordCount() > 0;
    for (; ok && !grupe.eof(); grupe.moveNext()) {
        const QString partner = grupe.value(1).toString();
        if (partner.isEmpty())
            continue;
        // Overwrites the object's current partner; after the call it is the last one that had a
        // repeated number.
        m_partner = partner;
        const QVariant dokument = grupe.value(2);
        ado::Recordset linije;
        ok = linije.open(QStringLiteral("SELECT Dnevnik, Dokument FROM Promet WHERE Konto = ? AND Partner = ? "
                                        "AND Dokument = ? AND %1 = 0 ORDER BY Dnevnik")
                             .arg(upl),
                         *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto, partner, dokument});
        int k = 0;
        for (; ok && !linije.eof(); linije.moveNext(), ++k) {
            // The line with the lowest Dnevnik keeps its number; the later ones are numbered 1, 2
            // and so on.
            if (k == 0)
                continue;
            QString dok = linije.value(1).toString();
            QString bez = dok;
            while (!bez.isEmpty() && bez.back().isSpace())
                bez.chop(1);
            // Length is judged without trailing spaces, and a long number is cut to 16 characters
            // to leave room for the suffix. The second line of "12/05" becomes "12/05/\1"; a
            // 20-character number ends up with 16 + 3 = 19 characters.
            if (bez.size() >= 16)
                dok = dok.left(16);
            ok = con->execute(QStringLiteral("UPDATE Promet SET Dokument = ? WHERE Dnevnik = ?"),
                              {dok + QStringLiteral("/\\") + QString::number(k), linije.value(0)});
        }
    }
    // Null due dates need their own statement, because the comparison Valuta < Datum is not true
    // for null. Afterwards no line of the account that has a posting date is due before it.
    ok = ok && con->execute(QStringLiteral("UPDATE Promet SET Uplata = 0 WHERE Uplata IS NULL"))
         && con->execute(QStringLiteral("UPDATE Promet SET Valuta = Datum WHERE Konto = ? AND Valuta IS NULL"), {m_konto})
         && con->execute(QStringLiteral("UPDATE Promet SET Valuta = Datum WHERE Konto = ? AND Valuta < Datum"), {m_konto});
    if (!ok || !tr.commit()) {
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.KontrolaRacuna"), 0, tekst, true, true, con);
        return;
    }
    MojModul::PrikaziPoruku(imaDuplikata ? QStringLiteral("Sredjeno, sad bi trebalo da je sve OK")
                                         : QStringLiteral("Svi računi su pravilno proknjiženi (nema duplikata)"),
                            vbInformation);
}

// Runs the check for the current partner in a transaction of its own; an empty spDokum means all
// documents. The work sits in ProveriRnUplZa so that TestUplataZa can run it inside a transaction
// that is already open.
void clsIOS::ProveriRnUpl(const QString& spDokum)
{
    if (!con)
        return;
    ado::Transaction tr(*con);
    if (!tr.isActive() || !ProveriRnUplZa(spDokum) || !tr.commit()) {
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.ProveriRnUpl"), 0, tekst, true, true, con);
    }
    // Lets the window handle pending events between partners when ProveriRnUplSve calls this in a
    // loop.
    QCoreApplication::processEvents();
}

// Compares three amounts for each invoice line: a is the invoice amount, u the stored paid amount
// and w the sum of its records. The branch taken decides the paid amount and the closed flags. It
// returns false at the first failed statement and leaves earlier updates in place, so the caller
// must hold a transaction and roll it back.
bool clsIOS::ProveriRnUplZa(const QString& spDokum)
{
    const QString rac = kolonaRacuna(), upl = kolonaUplate(), tab = tabelaUplata();
    // One condition and one parameter list serve both queries, so invoices and totals always cover
    // the same documents.
    QString uslov = QStringLiteral("Konto = ? AND Partner = ?");
    QVariantList p{m_konto, m_partner};
    if (!spDokum.isEmpty()) {
        uslov += QStringLiteral(" AND Dokument = ?");
        p << spDokum;
    }
    ado::Recordset racuni, ukupno;
    if (!racuni.open(QStringLiteral("SELECT Dnevnik, Dokument, %1, Uplata, Zatv FROM Promet WHERE %2 AND %1 <> 0 "
                                    "ORDER BY Dokument, Dnevnik")
                         .arg(rac, uslov),
                     *con, ado::CursorType::Static, ado::LockType::ReadOnly, p)
        || !ukupno.open(QStringLiteral("SELECT Dokument, SUM(Iznos), MIN(Status), MAX(Status), COUNT(*) FROM %1 "
                                       "WHERE %2 AND Status <> 0 GROUP BY Dokument")
                            .arg(tab, uslov),
                        *con, ado::CursorType::Static, ado::LockType::ReadOnly, p))
        return false;
    // Keyed by document number, so each invoice finds its total without another query. A document
    // missing here has no record with a status other than 0.
    QHash<QString, Ukupno> povezano;
    for (; !ukupno.eof(); ukupno.moveNext())
        povezano.insert(ukupno.value(0).toString(),
                        {MojModul::NzIznos(ukupno.value(1)), ukupno.value(2).toInt(), ukupno.value(3).toInt(),
                         ukupno.value(4).toInt()});
    auto racun = [&](qint64 dnevnik, const QVariant& uplata, const QVariant& zatv) {
        return con->execute(QStringLiteral("UPDATE Promet SET Uplata = ?, Zatv = ? WHERE Dnevnik = ?"),
                            {uplata, zatv, dnevnik});
    };
    // The payment lines of a document: its lines without an invoice amount.
    auto uplateDok = [&](const QString& d, int zatv, bool samoOtvorene) {
        // Writes the closed flag on the payment side of the document. With samoOtvorene only lines
        // flagged 0 are touched, so lines that already carry another flag are not rewritten.
        return con->execute(QStringLiteral("UPDATE Promet SET Zatv = ? WHERE Konto = ? AND Partner = ? AND Dokument = ? "
                                           "AND %1 = 0%2")
                                .arg(rac, samoOtvorene ? QStringLiteral(" AND Zatv = 0") : QString()),
                            {zatv, m_konto, m_partner, d});
    };
    for (; !racuni.eof(); racuni.moveNext()) {
        const qint64 dnevnik = racuni.value(0).toLongLong();
        const QString d = racuni.value(1).toString();
        const Money a = MojModul::NzIznos(racuni.value(2));
        if (racuni.value(3).isNull()
            && !con->execute(QStringLiteral("UPDATE Promet SET Uplata = 0 WHERE Dnevnik = ?"), {dnevnik}))
            return false;
        const Money uRaw = MojModul::NzIznos(racuni.value(3));
        const Money u = okruglo(uRaw);
        const auto it = povezano.constFind(d);
        if (it == povezano.constEnd()) {
            // Nothing is linked to the invoice, so a leftover paid amount is cleared and the
            // invoice reopened. An invoice that already shows zero is not written.
            if (!uRaw.isZero() && !racun(dnevnik, QVariant::fromValue(Money()), 0))
                return false;
            continue;
        }
        const Money w = okruglo(it->uplata);
        bool ok = true;
        if (u == w && okruglo(a) == w) {
            // Fully paid and already stored as such. Statuses are rewritten only if some record is
            // not at 1; otherwise it is enough to close payment lines that are still open.
            if (it->mSt != 1 || it->status != it->mSt)
                ok = PostaviStatusUplata(d, 1) && uplateDok(d, 1, false);
            else
                ok = uplateDok(d, 1, true);
            ok = ok && con->execute(QStringLiteral("UPDATE Promet SET Zatv = 1 WHERE Dnevnik = ? AND Zatv IS NOT NULL"),
                                    {dnevnik});
        } else if (u == w && okruglo(a) < w) {
            // The records exceed the invoice, so the paid amount is capped at the invoice amount
            // and the surplus records are detached below.
            ok = racun(dnevnik, QVariant::fromValue(okruglo(a)), 1);
            ado::Recordset zapisi;
            ok = ok && zapisi.open(QStringLiteral("SELECT IOS, Dnevnik, Iznos FROM %1 WHERE Konto = ? AND Partner = ? "
                                                  "AND Dokument = ? ORDER BY Datum, IOS")
                                       .arg(tab),
                                   *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto, m_partner, d});
            Money r;
            // Trailing spaces are dropped so that the "xx" mark follows the last visible
            // character; 18 characters plus the mark make at most 20.
            QString bez = d;
            while (!bez.isEmpty() && bez.back().isSpace())
                bez.chop(1);
            for (; ok && !zapisi.eof(); zapisi.moveNext()) {
                r += MojModul::NzIznos(zapisi.value(2));
                const QVariant ios = zapisi.value(0), dn = zapisi.value(1);
                // r is the running total in date order. For an invoice of 100 with records 60, 30
                // and 40 it goes 60, 90, 130: the first two stay linked, while the third gets
                // status 0 and its ledger line is reopened under the marked number.
                if (r <= a)
                    ok = con->execute(QStringLiteral("UPDATE %1 SET Status = 1 WHERE IOS = ?").arg(tab), {ios})
                         && con->execute(QStringLiteral("UPDATE Promet SET Zatv = 1 WHERE Dnevnik = ?"), {dn});
                else
                    ok = con->execute(QStringLiteral("UPDATE %1 SET Status = 0, Dokument = ? WHERE IOS = ?").arg(tab),
                                      {d.left(m_duzinaDok), ios})
                         && con->execute(QStringLiteral("UPDATE Promet SET Zatv = 0, Dokument = ? WHERE Dnevnik = ?"),
                                         {bez.left(18) + QStringLiteral("xx"), dn});
            }
        } else if (u == w) {
            // Partly paid with the right amount stored, such as 60 of 100: the records get status
            // 3 and the payment lines stay open.
            ok = PostaviStatusUplata(d, 3) && uplateDok(d, 0, false);
        } else if (a == it->uplata) {
            // The stored amount is out of date but the records cover the invoice exactly, so it is
            // closed. Statuses are touched only when they are mixed.
            ok = racun(dnevnik, QVariant::fromValue(it->uplata), 1);
            if (ok && it->status != it->mSt)
                ok = PostaviStatusUplata(d, 1) && (it->brojUpl <= 1 || uplateDok(d, 1, false));
        } else {
            // The stored amount is out of date and the records do not match the invoice. The sum
            // is stored as it is with flag 3, even above the invoice. With invoice 100, stored 0
            // and records 130, this run stores 130; the next one finds u equal to w and takes the
            // capping branch.
            ok = racun(dnevnik, QVariant::fromValue(it->uplata), 3) && (it->brojUpl <= 1 || uplateDok(d, 0, false));
        }
        if (!ok)
            return false;
    }
    return true;
}

// Each partner is checked in a separate transaction, so a failure is reported for that partner and
// the loop goes on with the next.
void clsIOS::ProveriRnUplSve(bool bOpseg)
{
    if (!con)
        return;
    QString sql = QStringLiteral("SELECT Konto, Partner FROM Promet WHERE Konto = ? AND Partner IS NOT NULL");
    QVariantList p{m_konto};
    if (bOpseg) {
        sql += QStringLiteral(" AND Partner BETWEEN ? AND ?");
        // The range is copied into the parameters here, before the loop starts using m_partner for
        // the partner being checked.
        p << m_partner << m_partner2;
    }
    ado::Recordset parovi;
    if (!parovi.open(sql + QStringLiteral(" GROUP BY Konto, Partner ORDER BY Konto, Partner"), *con,
                     ado::CursorType::Static, ado::LockType::ReadOnly, p)) {
        MojModul::PrijaviGresku(QStringLiteral("IOS.ProveriRnUplSve"), 0, con->lastErrorText(), true, true, con);
        return;
    }
    for (; !parovi.eof(); parovi.moveNext()) {
        m_partner = parovi.value(1).toString();
        emit Poruka(QStringLiteral("Provera za ") + m_partner);
        ProveriRnUpl();
    }
    emit Poruka(QStringLiteral("Zavrsena provera statusa uplata"));
}

// Holds payment lines against the sum of their records and sets the closed flag accordingly. A
// nonzero lpDnevnik checks that one line; zero checks every payment line of the current account
// and partner.
void clsIOS::ProveriUpl(qint64 lpDnevnik)
{
    if (!con)
        return;
    const QString upl = kolonaUplate(), tab = tabelaUplata();
    ado::Recordset linije, zbir;
    bool ok;
    if (lpDnevnik != 0)
        ok = linije.open(QStringLiteral("SELECT Dnevnik, %1, Dokument, Datum, Zatv FROM Promet WHERE Dnevnik = ?").arg(upl),
                         *con, ado::CursorType::Static, ado::LockType::ReadOnly, {lpDnevnik})
             && zbir.open(QStringLiteral("SELECT Dnevnik, SUM(Iznos) FROM %1 WHERE Dnevnik = ? GROUP BY Dnevnik").arg(tab),
                          *con, ado::CursorType::Static, ado::LockType::ReadOnly, {lpDnevnik});
    else
        ok = linije.open(QStringLiteral("SELECT Dnevnik, %1, Dokument, Datum, Zatv FROM Promet WHERE Konto = ? "
                                        "AND Partner = ? AND %1 <> 0 ORDER BY Dnevnik")
                             .arg(upl),
                         *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto, m_partner})
             && zbir.open(QStringLiteral("SELECT Dnevnik, SUM(Iznos) FROM %1 WHERE Konto = ? AND Partner = ? "
                                         "GROUP BY Dnevnik")
                              .arg(tab),
                          *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto, m_partner});
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("IOS.ProveriUpl"), 0, con->lastErrorText(), true, true, con);
        return;
    }
    // Sum of records per ledger line. A line that is absent has no records at all, which is
    // handled differently from a sum that merely differs.
    QHash<qint64, Money> zapisano;
    for (; !zbir.eof(); zbir.moveNext())
        zapisano.insert(zbir.value(0).toLongLong(), MojModul::NzIznos(zbir.value(1)));
    const Money granica = Money::fromUnits(1000);
    Money delta;
    ado::Transaction tr(*con);
    ok = tr.isActive();
    for (; ok && !linije.eof(); linije.moveNext()) {
        const qint64 dn = linije.value(0).toLongLong();
        const Money iznos = MojModul::NzIznos(linije.value(1));
        const Money p = okruglo(iznos);
        const QVariant zatv = linije.value(4);
        auto postavi = [&](int z) {
            return con->execute(QStringLiteral("UPDATE Promet SET Zatv = ? WHERE Dnevnik = ?"), {z, dn});
        };
        const auto it = zapisano.constFind(dn);
        if (it == zapisano.constEnd()) {
            // The whole amount counts as a difference and the line is reopened. If rsUpl is open,
            // a record is also created with the unrounded amount; a zero result from DodajUplatu
            // stops the run and leads to the rollback.
            delta += p;
            ok = postavi(0);
            if (ok && rsUpl && rsUpl->isOpen())
                ok = DodajUplatu(m_partner, linije.value(2).toString(), iznos, linije.value(3), linije.value(3), dn, 0) != 0;
            continue;
        }
        const Money s = okruglo(*it);
        if (s != p) {
            // The sign is kept, so delta is a net figure: a line of 100 with records of 80 adds
            // 20, and a line of 50 with records of 60 takes away 10, leaving 10.
            const Money razlika = p - s;
            // A difference within granica leaves the closed flag alone but still enters delta.
            if ((razlika < Money() ? -razlika : razlika) > granica)
                ok = postavi(0);
            delta += razlika;
        } else if (zatv.isNull() || zatv.toInt() != 1) {
            // The amounts agree; only a line not yet flagged 1 is written.
            ok = postavi(1);
        }
    }
    if (!ok || !tr.commit()) {
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.ProveriUpl"), 0, tekst, true, true, con);
        return;
    }
    // The net difference is shown only for a whole partner and only after the commit; a
    // single-line check ends without this message.
    if (!delta.isZero() && lpDnevnik == 0)
        MojModul::PrikaziPoruku(QStringLiteral("Razlika izmedju uplata na karticama i na IOS je: ") + brojTekst(delta),
                                vbInformation);
}

} // namespace vrk::openitems
