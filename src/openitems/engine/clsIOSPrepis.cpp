// A payment line that several payment records spread over several invoices
// becomes one ledger line per record, each with the record's document,
// amount and due date, so the partner's card shows every part of the
// payment against its invoice.  The whole rewrite is one transaction.
#include "openitems/engine/clsIOS.h"

#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QLocale>

namespace vrk::openitems {

namespace {
constexpr int vbYesNo = 4, vbQuestion = 32, vbInformation = 64, vbDefaultButton2 = 256, vbYes = 6;

// One payment line from the grouping query. dnevnik identifies the ledger line to be replaced;
// nalog and partner are copied onto the lines that replace it.
struct Grupa
{
    QString partner, nalog;
    qint64 dnevnik = 0;
};
} // namespace

// Works in two phases: it collects the payment lines to split before any transaction starts, then
// inserts, relinks and deletes inside one. A failed statement clears ok, which skips the remaining
// work and leads to the single rollback near the end.
void clsIOS::PrepisIosaNaKartice()
{
    if (!con)
        return;
    if (m_partner.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Morate zadati opseg partnera od ili jednog partnere"), vbInformation);
        return;
    }
    // A missing upper bound turns the range into one partner. It is written to the member, so the
    // value stays set after the call.
    if (m_partner2.isEmpty())
        m_partner2 = m_partner;
    if (MojModul::PrikaziPoruku(QStringLiteral("Prepis uplata sa IOS-a na kartice kupaca. Ovo ce ponistiti prethodno "
                                               "unetu uplatu i razbiti je na onoliko racuna kolko je zatvoreno preko IOS/a"),
                                vbYesNo, QStringLiteral("IOS"))
        != vbYes)
        return;
    // The second question has No as its default button, so pressing Enter out of habit does not
    // start the rewrite.
    if (MojModul::PrikaziPoruku(QStringLiteral("Molim Vas potvrdite Prepis uplata sa IOS-a na kartice kupaca. Ovo nije "
                                               "baš dobro raditi ako niste sasvim sigurni da su vam uplate na IOS-u dobro "
                                               "rasporedjene"),
                                vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("IOS"))
        != vbYes)
        return;

    const QString tab = tabelaUplata(), iznosKol = kolonaUplate(), drugaKol = kolonaRacuna();
    QList<Grupa> grupe;
    {
        // HAVING keeps only lines with at least two records for a partner; a line with a single
        // record already stands one to one on the card. The values are copied into grupe, so the
        // recordset is closed before the transaction begins.
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT U.Partner, U.Dnevnik, P.Nalog, COUNT(U.Dnevnik) AS Broj, MAX(P.RedBroj) AS RedBr "
                                    "FROM %1 U INNER JOIN Promet P ON P.Dnevnik = U.Dnevnik "
                                    "WHERE U.Partner BETWEEN ? AND ? GROUP BY U.Partner, U.Dnevnik, P.Nalog "
                                    "HAVING COUNT(U.Dnevnik) > 1 ORDER BY P.Nalog, U.Partner, U.Dnevnik")
                         .arg(tab),
                     *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_partner, m_partner2})) {
            MojModul::PrijaviGresku(QStringLiteral("IOS.PrepisIosaNaKartice"), 0, con->lastErrorText(), true, true, con);
            return;
        }
        for (; !rs.eof(); rs.moveNext())
            grupe << Grupa{rs.value(0).toString(), rs.value(2).toString(), rs.value(1).toLongLong()};
    }
    if (grupe.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nema uplata koje bi se mogle prepisati na kartice, to znači da su sve "
                                               "uplate rasporedjene na IOS-u isto kao na karticama"),
                                vbInformation);
        return;
    }

    ado::Transaction tr(*con);
    // Taken inside the transaction and before the first MAX(RedBroj) is read, because the new line
    // numbers are derived from that maximum.
    bool ok = tr.isActive() && db::lockNumbering(*con);
    QList<qint64> prepisane;
    QStringList preskocene;
    for (const Grupa& g : grupe) {
        if (!ok)
            break;
        ado::Recordset linija, zapisi;
        ok = linija.open(QStringLiteral("SELECT Konto, Datum, RJ, Opis, Izvod, Operater, Duguje, Potrazuje, RedBroj, Dokument "
                                        "FROM Promet WHERE Dnevnik = ?"),
                         *con, ado::CursorType::Static, ado::LockType::ReadOnly, {g.dnevnik})
             && zapisi.open(QStringLiteral("SELECT IOS, Dokument, Valuta, Iznos FROM %1 WHERE Dnevnik = ? ORDER BY IOS").arg(tab),
                            *con, ado::CursorType::Static, ado::LockType::ReadOnly, {g.dnevnik});
        if (!ok)
            break;
        // The list was read before the transaction, so a line that has disappeared since then is
        // passed over without an error.
        if (linija.eof())
            continue;
        // Adding both sides gives the line's amount whether the payment is posted as debit or as
        // credit.
        const Money iznos = MojModul::NzIznos(linija.value(QStringLiteral("Duguje")))
                            + MojModul::NzIznos(linija.value(QStringLiteral("Potrazuje")));
        Money zbir;
        for (zapisi.moveFirst(); !zapisi.eof(); zapisi.moveNext())
            zbir += MojModul::NzIznos(zapisi.value(3));
        // Records that do not add up to the line would change the order's total.
        if (zbir != iznos) {
            // The line stays as it was and is only listed for the closing message. For example, a
            // line of 1000 with records of 600 and 300 gives 900 and is not split.
            preskocene << QStringLiteral("%1/%2 %3").arg(g.nalog, linija.value(QStringLiteral("RedBroj")).toString(),
                                                          MojModul::NzTekst(linija.value(QStringLiteral("Dokument"))));
            continue;
        }
        int n = MojModul::NzCeo(con->scalar(QStringLiteral("SELECT MAX(RedBroj) FROM Promet WHERE Nalog = ?"), {g.nalog}));
        // Keeps the original total visible on every part: 150 with the text "kupac" and a decimal
        // comma gives "UU 150,00 kupac". The result is cut to 50 characters.
        const QString opis = (QStringLiteral("UU ") + iznos.toString(2, QLocale().decimalPoint().at(0)) + u' '
                              + MojModul::NzTekst(linija.value(QStringLiteral("Opis"))))
                                 .left(50);
        const QVariant operater = linija.value(QStringLiteral("Operater")).isNull()
                                      ? QVariant(0)
                                      : linija.value(QStringLiteral("Operater"));
        // Second pass over the same records, hence the rewind; the first pass only added them up.
        for (zapisi.moveFirst(); ok && !zapisi.eof(); zapisi.moveNext()) {
            ++n;
            // The record's amount goes into the payment column and the invoice column gets 0,
            // which is how the checks on this class tell payment lines from invoice lines.
            ok = con->execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, RJ, Konto, Datum, Izvod, Operater, Partner, "
                                             "Dokument, Valuta, %1, %2, Opis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
                                  .arg(iznosKol, drugaKol),
                              {g.nalog, n, linija.value(QStringLiteral("RJ")), linija.value(QStringLiteral("Konto")),
                               linija.value(QStringLiteral("Datum")), linija.value(QStringLiteral("Izvod")), operater,
                               g.partner, zapisi.value(1), zapisi.value(2), zapisi.value(3), opis});
            // The new key is read back through order and line number, so that pair must identify
            // exactly one line.
            const QVariant novi = ok ? con->scalar(QStringLiteral("SELECT Dnevnik FROM Promet WHERE Nalog = ? AND RedBroj = ?"),
                                                   {g.nalog, n})
                                     : QVariant();
            // Each record is moved to its new line before the old line is deleted, so no moved
            // record is left pointing at a missing line.
            ok = ok && novi.isValid()
                 && con->execute(QStringLiteral("UPDATE %1 SET Dnevnik = ? WHERE IOS = ?").arg(tab), {novi, zapisi.value(0)});
        }
        // Deletion waits until all groups are done, so the old lines still count in MAX(RedBroj)
        // and their numbers are not reused during the run.
        prepisane << g.dnevnik;
    }
    for (qint64 d : prepisane)
        ok = ok && con->execute(QStringLiteral("DELETE FROM Promet WHERE Dnevnik = ?"), {d});
    if (!ok || !tr.commit()) {
        // Fetched before the rollback so that the text describes the statement that failed.
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.PrepisIosaNaKartice"), 0, tekst, true, true, con);
        return;
    }
    if (!preskocene.isEmpty())
        MojModul::PrikaziPoruku(QStringLiteral("Nisu prepisane uplate čiji se zapisi na IOS-u ne slažu sa iznosom stavke "
                                               "(nalog/stavka dokument):\n")
                                    + preskocene.join(u'\n'),
                                vbInformation);
}

} // namespace vrk::openitems
