/*
 * Takes a finance order from a waiting table (Nalog or tPromet) into the ledger Promet, and does
 * the work around that step: closing an order, looking for imbalance, reversing lines, rebuilding
 * header totals. Knjizi asks the user what to post, KnjiziNalog checks the order and collects its
 * takings, and one transaction then holds prenesi and upisiPazare, so lines, header and takings
 * stand or fall together. The table fixed at construction, m_t, goes into the SQL and also selects
 * the branches that run. Failure comes back as false, with the reason in m_greska or in the
 * connection's error list. The Finansijsko object is shared with the caller: Tabela0 and the order
 * number must be set on it before Zakljuci, and not every method puts Tabela0 back.
 */
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/OstaciRacuna.h"

#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/Views.h"
#include "db/ZakljucanoKnjizenje.h"
#include "goods/ModStr.h"
#include "ledger/Finansijsko.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::ledger {

namespace {

// Absolute difference of the two sums that sql selects, debit first and credit second. A failed
// query also gives zero, which looks like a balanced order, so the caller must test *ok before
// using the amount.
Money razlika(ado::Connection& c, const QString& sql, const QVariantList& p, bool* ok)
{
    ado::Recordset rs;
    *ok = rs.open(sql, c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p);
    if (!*ok || rs.eof())
        return Money();
    const Money d = MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(0)), 2);
    const Money p2 = MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(1)), 2);
    const Money r = d - p2;
    return r < Money() ? -r : r;
}

} // namespace

// The name is matched without regard to case but stored in the spelling of the list, because later
// tests such as m_t == "Nalog" are case sensitive: "nalog" becomes "Nalog". A name outside the
// list sets nothing, and the public methods that test for an empty m_t then stop before building
// SQL.
KnjizenjeNaloga::KnjizenjeNaloga(ado::Connection& con, Finansijsko& fin, const QString& tabela)
    : m_con(con), m_fin(fin)
{
    // Only the three line tables are ever named in SQL.
    for (const char* t : {"Nalog", "tPromet", "Promet"})
        if (tabela.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            m_t = QLatin1String(t);
}

// Joins the first column of the rows into one text for a message, each value followed by a comma
// and a space. The query must have exactly one parameter, the order number.
QString KnjizenjeNaloga::spisak(const QString& sql, const QString& nalog)
{
    ado::Recordset rs;
    if (!rs.open(sql, m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
        return QString();
    QString s;
    for (; !rs.eof(); rs.moveNext())
        s += MojModul::NzTekst(rs.value(0)) + QStringLiteral(", ");
    return s;
}

QString KnjizenjeNaloga::neispravnaKonta(const QString& nalog)
{
    // Each account with the first line and document that post to it, so
    // the user sees what to add to the chart and where it came from.
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Konto, MIN(RedBroj), MIN(Dokument), MIN(Promena) FROM %1 WHERE Nalog = ? "
                                "AND Konto IS NOT NULL AND Konto NOT IN (SELECT Konto FROM KontniPlan) "
                                "GROUP BY Konto ORDER BY Konto")
                     .arg(m_t),
                 m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
        return QString();
    QString s;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList gde{QStringLiteral("stavka ") + MojModul::NzTekst(rs.value(1))};
        const QString dokument = MojModul::NzTekst(rs.value(2)).trimmed();
        // The line number is there for every account; document and kind of change are added when
        // present, giving for example "4350 (stavka 3, dokument 12) nije u kontnom planu, ".
        if (!dokument.isEmpty())
            gde << QStringLiteral("dokument ") + dokument;
        if (!rs.value(3).isNull())
            gde << QStringLiteral("vrsta promene ") + MojModul::NzTekst(rs.value(3));
        s += MojModul::NzTekst(rs.value(0)) + QStringLiteral(" (") + gde.join(QStringLiteral(", "))
             + QStringLiteral(") nije u kontnom planu, ");
    }
    return s;
}

// Tests run before posting, outside its transaction, so no lock is held while a message waits for
// the user. The first one that fails shows its message and ends the check: balance, business unit
// codes (when that option is on), accounts, partners.
bool KnjizenjeNaloga::proveri(const QString& nalog)
{
    // The amounts as they will be posted: each line rounded to 2.
    bool ok = false;
    // Rounding must come before summing, because prenesi stores rounded lines. Three debits of
    // 3.333 against a credit of 10.00 add up to 9.999, which would round to a match, while the
    // lines as posted give 9.99 and a difference of 0.01.
    const Money r = razlika(m_con,
                            QStringLiteral("SELECT SUM(round_he(Duguje, 2)), SUM(round_he(Potrazuje, 2)) FROM %1 "
                                           "WHERE Nalog = ?")
                                .arg(m_t),
                            {nalog}, &ok);
    if (!ok) {
        m_greska = m_con.lastErrorText();
        MojModul::PrikaziPoruku(QStringLiteral("Nalog nije pravilno proknjižen u glavnu knjigu: ") + m_greska, 0);
        return false;
    }
    if (r >= Money::fromUnits(100)) {
        MojModul::PrikaziPoruku(QStringLiteral("Nalog broj %1 nije u ravnotezi, nije moguce njegovo knjizenje").arg(nalog),
                                0);
        // Set for the balance and the business unit failures but not for accounts or partners.
        // Knjizi hands it on as porukaGridu1 when the posting failed.
        m_porukaGridu1 = true;
        return false;
    }
    if (app::opcije().OpcijaKuf) {
        ado::Recordset rs;
        // A missing unit is accepted; one that is present needs at least three characters. The
        // lines are listed by order and line number so that they can be found in the entry.
        if (rs.open(QStringLiteral("SELECT Nalog, RedBroj FROM %1 WHERE Nalog = ? AND RJ IS NOT NULL AND "
                                   "LENGTH(RJ) < 3 ORDER BY RedBroj")
                        .arg(m_t),
                    m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog})
            && !rs.eof()) {
            QString s;
            for (; !rs.eof(); rs.moveNext())
                s += MojModul::NzTekst(rs.value(0)) + QStringLiteral(" Rbr. ") + MojModul::NzTekst(rs.value(1))
                     + QStringLiteral(", ");
            MojModul::PrikaziPoruku(QStringLiteral("Niste ispravno uneli šifre poslovne jedinice u nalogu: ") + s, 16);
            m_porukaGridu1 = true;
            return false;
        }
    }
    const QString konta = neispravnaKonta(nalog);
    if (!konta.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Neispravna konta u nalogu: ") + konta, 16);
        return false;
    }
    // Blank partners are left out here on purpose: prenesi turns them into NULL in the ledger, so
    // they are no error.
    const QString partneri = spisak(QStringLiteral("SELECT DISTINCT Partner FROM %1 WHERE Nalog = ? AND Partner IS NOT "
                                                   "NULL AND TRIM(Partner) <> '' AND Partner NOT IN (SELECT Partner "
                                                   "FROM Partneri) ORDER BY Partner")
                                        .arg(m_t),
                                    nalog);
    if (!partneri.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Neispravni poslovni partneri/analitike u nalogu: ") + partneri, 16);
        return false;
    }
    return true;
}

// Moves the lines and the header within the transaction KnjiziNalog has opened, and must not be
// called without one, since a false return leaves earlier steps for the caller to roll back. The
// order of steps matters: round, clear replaced lines, number after what is posted, copy, delete
// from the waiting tables, then total the ledger's header.
bool KnjizenjeNaloga::prenesi(const QString& nalog)
{
    const QVariantList n{nalog};
    auto izvrsi = [this](const QString& sql, const QVariantList& p) { return m_con.execute(sql, p); };
    // The rounded amounts are written to the waiting lines first, so the copy below takes over the
    // same amounts that proveri added up.
    if (!izvrsi(QStringLiteral("UPDATE %1 SET Duguje = round_he(Duguje, 2), Potrazuje = round_he(Potrazuje, 2) "
                               "WHERE Nalog = ?")
                    .arg(m_t),
                n))
        return false;
    if (m_t == QLatin1String("tPromet")) {
        // Earlier ledger lines of the same source documents are replaced.
        const QString uslov = app::opcije().OpcijaOmra ? QStringLiteral(" AND COALESCE(Promena, -1) <> 36") : QString();
        // Lines without a document link (Protokol NULL or 0) replace nothing; without that
        // condition, one such line would remove every unlinked line of the ledger. COALESCE
        // matters when the extra condition is on: a NULL Promena compared with 36 would give NULL,
        // and the line would escape deletion.
        if (!izvrsi(QStringLiteral("DELETE FROM Promet WHERE Protokol IN (SELECT Protokol FROM tPromet WHERE Nalog = ? "
                                   "AND Protokol IS NOT NULL AND Protokol <> 0)")
                        + uslov,
                    n))
            return false;
    }
    // Read after the deletion above, so that numbers freed by replaced lines do not push the new
    // ones up. It is 0 when the ledger holds no line of this order.
    const int m = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM Promet WHERE Nalog = ?"), n));
    if (m > 0) {
        // The new lines follow the lines already posted under the number.
        m_fin.Prenumer(m_t, nalog, m, &m_con);
        if (m_con.isRollbackOnly())
            return false;
        const int min = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MIN(RedBroj) FROM %1 WHERE Nalog = ?").arg(m_t), n));
        if (min != 0 && min <= m)
            return false;
    }
    // An order posted in parts keeps the ledger header it already has. The header is copied just
    // for a new number, and Zakljuci brings the totals up to date in both cases.
    const bool imaZaglavlje = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Nalog = ?"), n)) > 0;
    if (!imaZaglavlje) {
        // The same column list serves INSERT and SELECT, so values meet their own columns even
        // when the two tables order them differently. An empty list cannot form a statement and
        // counts as failure.
        const QString k = ModSQLBuild::ZajednickeKolone(m_t + QStringLiteral("Br"), QStringLiteral("PrometBr"));
        if (k.isEmpty()
            || !izvrsi(QStringLiteral("INSERT INTO PrometBr (%1) SELECT %1 FROM %2Br WHERE Nalog = ?").arg(k, m_t), n))
            return false;
    }
    const QString c = ModSQLBuild::ZajednickeKolone(m_t, QStringLiteral("Promet"));
    // The order leaves the waiting tables whole: exactly the lines copied
    // and its one header, else nothing of the posting stays.
    qint64 prenete = -1;
    // The chain stops at the first failure and runs strictly left to right, which it relies on:
    // the copy fills prenete before the deletion of the waiting lines is held to that count. Blank
    // partners become NULL before the due date is filled in, so a line without a partner gets no
    // Valuta from its Datum.
    if (c.isEmpty()
        || !m_con.execute(QStringLiteral("INSERT INTO Promet (%1) SELECT %1 FROM %2 WHERE Nalog = ?").arg(c, m_t), n,
                          &prenete)
        || !izvrsi(QStringLiteral("UPDATE Promet SET Partner = NULL WHERE Nalog = ? AND TRIM(Partner) = ''"), n)
        || !db::oznaciProknjizeno(m_con, QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(m_t), n, prenete, nalog)
        || !db::oznaciProknjizeno(m_con, QStringLiteral("DELETE FROM %1Br WHERE Nalog = ?").arg(m_t), n, 1, nalog)
        || !izvrsi(QStringLiteral("UPDATE Promet SET Valuta = Datum WHERE Nalog = ? AND Partner IS NOT NULL AND "
                                  "Valuta IS NULL"),
                   n))
        return false;
    // Header totals from all the ledger lines of the number, on this connection.
    const QString staraTabela = m_fin.Tabela0;
    ado::Recordset* stariRs = m_fin.rsPrometBr;
    // The caller's header rows and table name are set aside while Zakljuci works on the ledger,
    // and given back below whether or not it succeeded. The order number stays changed.
    m_fin.rsPrometBr = nullptr;
    m_fin.Tabela0 = QStringLiteral("Promet");
    m_fin.setBrojNaloga(nalog);
    // Whether the order balances was checked before; what counts here is
    // that its header took the totals, else nothing may be posted.
    bool zaglavlje = false;
    // The return value is ignored deliberately: false may mean no more than an order out of
    // balance. The second argument tells whether the header row was written.
    m_fin.Zakljuci(&m_con, &zaglavlje);
    // The links of the order's payments still wait for their lines.
    if (zaglavlje && m > 0)
        m_fin.Prenumer(QStringLiteral("Promet"), nalog, 0, &m_con, QString(), m_t == QLatin1String("Nalog"));
    // When lines were added to an order already in the ledger, the whole order has just been
    // numbered again from 1. The links in UplateK move along when the lines came from Nalog.
    m_fin.Tabela0 = staraTabela;
    m_fin.rsPrometBr = stariRs;
    if (!zaglavlje) {
        // KnjiziNalog builds its message from the connection's errors. A header that was not
        // written need not have raised one, and the user would then see a failure without a
        // reason.
        if (m_con.errors().isEmpty())
            m_con.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                               QStringLiteral("Zbirovi naloga %1 nisu upisani u zaglavlje.").arg(nalog)));
        return false;
    }
    // Catches a failure inside the last Prenumer, which has no result of its own to test.
    return !m_con.isRollbackOnly();
}

// Posts one order and returns true only after the commit. Everything that may ask the user
// something comes before the transaction, so the database is not held while a dialog is open.
bool KnjizenjeNaloga::KnjiziNalog(const QString& nalog)
{
    m_greska.clear();
    m_porukaGridu1 = false;
    // Promet is the destination of a posting and cannot be its source as well.
    if (m_t.isEmpty() || m_t == QLatin1String("Promet"))
        return false;
    if (!proveri(nalog))
        return false;
    // Emptied on every path, so takings agreed to for one order can never be written with the
    // next.
    m_pazari.clear();
    if (m_t == QLatin1String("Nalog") && bPazar) {
        // Takings are looked for in orders of kind 6 to 19. UpisiPazare merely collects them at
        // this point; upisiPazare writes them later, inside the transaction.
        const int vrsta = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT Vrsta FROM NalogBr WHERE Nalog = ?"), {nalog}));
        if (vrsta > 5 && vrsta < 20 && !UpisiPazare(nalog)) {
            MojModul::PrikaziPoruku(QStringLiteral("Pazari nisu pravilno proknjiženi u trgovačku knjigu, zbog toga nalog "
                                                   "nije proknjižen. Proverite da li je pravilno uneta stavka sa "
                                                   "promenom pazara."),
                                    0);
            return false;
        }
    }
    ado::Transaction t(m_con);
    if (!t.isActive()) {
        m_greska = m_con.lastErrorText();
        MojModul::PrikaziPoruku(QStringLiteral("Nalog nije pravilno proknjižen u glavnu knjigu: ") + m_greska, 0);
        return false;
    }
    // From here on the error list should speak of this posting alone, since its first entry
    // decides which message is shown.
    m_con.clearErrors();
    {
        // The order's header, held until the posting ends: one that another
        // workstation deleted or posted meanwhile is gone from the waiting
        // orders, and nothing is posted for it.
        db::ZaglavljeKnjizenja g;
        g.tabela = m_t + QStringLiteral("Br");
        g.kljuc = QStringLiteral("Nalog");
        g.vrednost = nalog;
        g.oznaka = nalog;
        g.vrsta = QStringLiteral("Nalog");
        g.kolonaKnjizeno.clear();
        g.kolonaProtokol.clear();
        const db::ZakljucanoKnjizenje z(m_con, g);
        // A refusal is not a database error: the user gets the reason given by the lock, and the
        // transaction is ended before the message appears.
        if (!z.dozvoljeno()) {
            m_greska = z.razlog();
            t.rollback();
            m_con.clearErrors();
            m_pazari.clear();
            MojModul::PrikaziPoruku(m_greska, 48);
            return false;
        }
    }
    // Takings are written after the ledger lines, and the commit is reached only when both
    // succeeded. A failed commit is treated like a failed step.
    const bool ok = prenesi(nalog) && upisiPazare() && t.commit();
    m_pazari.clear();
    if (!ok) {
        // Errors and text are copied before the rollback, so the message describes the step that
        // failed whatever the rollback does to the list.
        const ado::AdoErrors greske = m_con.errors();
        m_greska = m_con.lastErrorText();
        t.rollback();
        QString poruka;
        // 23000 is the SQLSTATE of an integrity violation such as a duplicate key, here read as a
        // clash with an order already in the ledger.
        if (!greske.isEmpty() && greske.first().sqlState == QLatin1String("23000"))
            MojModul::PrikaziPoruku(QStringLiteral("Nalog nije pravilno proknjižen u glavnu knjigu zbog toga što je "
                                                   "nalog već knjižen. Ponovite knjiženje ovog naloga jer je sad "
                                                   "urađena renumeracija stavki da bi se uklopile u već knjiženi "
                                                   "nalog."),
                                    64);
        else
            MojModul::PrikaziPoruku(QStringLiteral("Nalog nije pravilno proknjižen u glavnu knjigu: ")
                                        + (greske.isEmpty() ? QString() : greske.first().sqlState + u' ')
                                        + QStringLiteral("\n") + m_greska,
                                    0);
        return false;
    }
    // Payments are linked to invoices after the commit, when the lines are already in the ledger.
    // The result is not read, so a failure here does not undo or deny the posting.
    if (m_t == QLatin1String("Nalog") && opcijeIos().IosNovi) {
        m_fin.Tabela0 = QStringLiteral("Promet");
        m_fin.setBrojNaloga(nalog);
        m_fin.IOSPoveziUplate();
        m_fin.Tabela0 = m_t;
    }
    return true;
}

// Collects the takings lines of the order into m_pazari and asks whether to write them to the
// trade book. True means the posting may go on, also when there are no takings or the user
// declines them; false means the order has to wait. m_pazari is filled at the very end, so an
// early return leaves nothing half collected.
bool KnjizenjeNaloga::UpisiPazare(const QString& nalog)
{
    m_pazari.clear();
    // The takings change kinds: whole numbers separated by commas; a list
    // that is not one means no takings lines.
    QVariantList vrste;
    // The parsed numbers are bound as parameters. For "40,41" the query gets two placeholders and
    // the values nalog, 40, 41, in that order.
    for (const QString& d : m_fin.jePazar.split(u',')) {
        bool broj = false;
        const int v = d.trimmed().toInt(&broj);
        if (!broj)
            return true;
        vrste << v;
    }
    QStringList mesta;
    for (int i = 0; i < vrste.size(); ++i)
        mesta << QStringLiteral("?");
    QVariantList p{nalog};
    p << vrste;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT RJ, Datum, Izvod, Dokument, Potrazuje, Promena FROM Nalog WHERE Nalog = ? AND "
                                "Promena IN (%1) AND Potrazuje <> 0 ORDER BY RedBroj")
                     .arg(mesta.join(QStringLiteral(", "))),
                 m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p)) {
        // Takings that cannot be read are no takings: the order waits.
        m_greska = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    QList<Pazar> pazari;
    for (; !rs.eof(); rs.moveNext()) {
        const QString rj = MojModul::NzTekst(rs.value(0));
        // The trade book is kept by store, so a takings line without a unit has nowhere to go and
        // holds back the whole order.
        if (rj.isEmpty()) {
            app::statusText(QStringLiteral("Niste uneli RJ tj. objekat za stavku sa vrstom promene za pazar. Ispravite "
                                           "objekat ili stavite neku drugu vrstu promene da bi mogli da proknjižite "
                                           "nalog"));
            return false;
        }
        Pazar z;
        z.objekat = rj;
        const QDate datum = MojModul::NzDatum(rs.value(1));
        // Takings belong to the day before they were paid in: a line dated the 15th gives takings
        // of the 14th with a payment date of the 15th.
        z.datum = datum.addDays(-1);
        z.dokument = QStringLiteral("Pazar ")
                     + (rs.value(2).isNull() ? QString() : QStringLiteral("izvod br.") + MojModul::NzTekst(rs.value(2)))
                     + u' ' + MojModul::NzTekst(rs.value(3));
        // The amount as it will be posted.
        z.uplata = MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(4)), 2);
        // With bPazarSamoUplate the row records the payment alone and its takings amount is zero.
        z.pazar = m_fin.bPazarSamoUplate ? Money() : z.uplata;
        z.promena = MojModul::NzCeo(rs.value(5));
        // The payment date is the line's own.
        z.datumUplate = datum;
        pazari << z;
    }
    if (pazari.isEmpty())
        return true;
    // Any answer other than 6 leaves m_pazari empty, and the order is then posted without rows in
    // the trade book.
    if (MojModul::PrikaziPoruku(QStringLiteral("Upis pazara u trgovačku knjigu"), 4 + 32,
                                QStringLiteral("Knjiženje pazara"))
        == 6)
        m_pazari = pazari;
    return true;
}

// Writes the collected takings within the posting's transaction. With an empty list it does
// nothing and succeeds, as for an order without takings.
bool KnjizenjeNaloga::upisiPazare()
{
    for (const Pazar& z : m_pazari) {
        // Numbered on the posting's connection: a second row of a store
        // follows the first one of this posting.
        const qint32 rb = ModStr::RedBrTrgKnjige(z.objekat, m_con, 0);
        if (!m_con.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Pazar, DatumUplate, "
                                          "IznosUplate, RedBroj, Promena) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {z.objekat, z.datum, z.dokument, QVariant::fromValue(z.pazar), z.datumUplate,
                            QVariant::fromValue(z.uplata), rb, z.promena}))
            return false;
    }
    return true;
}

// Finds supplier invoices of a waiting order that the ledger already holds: same account, partner
// and document, both with a credit amount, on an active supplier account kept by partner. Each
// entry is "partner|line|document", and Knjizi reads the middle part as the line number. Grouping
// keeps an invoice posted several times in the ledger from repeating the same line.
QStringList KnjizenjeNaloga::DupliRacuni(const QString& nalog)
{
    QStringList out;
    ado::Recordset rs;
    const QString sql = QStringLiteral(
        "SELECT p.Partner, n.RedBroj, p.Dokument FROM Nalog n "
        "JOIN KontniPlan kn ON kn.Konto = n.Konto "
        "JOIN Promet p ON p.Konto = n.Konto AND p.Partner = n.Partner AND p.Dokument = n.Dokument "
        "JOIN KontniPlan kp ON kp.Konto = p.Konto "
        "WHERE n.Nalog = ? AND kn.Aktivan <> 0 AND kn.Analitika <> 0 AND kn.Dobavljaci <> 0 "
        "AND n.Dokument IS NOT NULL AND n.Potrazuje <> 0 AND p.Partner IS NOT NULL "
        "AND kp.Aktivan <> 0 AND kp.Analitika <> 0 AND kp.Dobavljaci <> 0 AND p.Potrazuje <> 0 "
        "GROUP BY p.Partner, n.RedBroj, p.Dokument ORDER BY n.RedBroj");
    if (!rs.open(sql, m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
        return out;
    for (; !rs.eof(); rs.moveNext())
        out << MojModul::NzTekst(rs.value(0)) + u'|' + MojModul::NzTekst(rs.value(1)) + u'|'
                   + MojModul::NzTekst(rs.value(2));
    return out;
}

// Entry point for the posting command: decides which orders to post and reports back what the form
// should do. With nistaNijeRadjeno set no posting was tried; osvezi is set after any attempt,
// failed ones included.
KnjizenjeNaloga::Ishod KnjizenjeNaloga::Knjizi(const QString& nalog, int brojStavki)
{
    Ishod i;
    if (brojStavki <= 0) {
        i.nistaNijeRadjeno = true;
        return i;
    }
    i.nalog = nalog;
    if (m_t == QLatin1String("Nalog")) {
        if (app::opcije().KontrolaDuplihRacunaDobavljaci) {
            // Duplicates stop the posting whatever the user answers. Answer 6 asks for the table
            // of duplicates; any other answer returns the line numbers to be marked in the entry.
            const QStringList dupli = DupliRacuni(nalog);
            if (!dupli.isEmpty()) {
                i.nistaNijeRadjeno = true;
                const int odg = MojModul::PrikaziPoruku(
                    QStringLiteral("Postoje računi koji su već proknjiženi, pregled tabele duplikata?"), 4 + 32 + 256,
                    QStringLiteral("Duplirani računi u nalogu"));
                i.pregledDuplikata = odg == 6;
                if (odg != 6)
                    for (const QString& r : dupli) {
                        const int rb = r.section(u'|', 1, 1).toInt();
                        if (rb != 0)
                            i.redoviZaOznaku << rb;
                    }
                return i;
            }
        }
        i.rezultat = KnjiziNalog(nalog);
    } else {
        // 7 is the starting value for posting just the given order, kept when there is no more
        // than one item and so no question. Of the answers, 6 posts every waiting order and 2
        // leaves without doing anything.
        int odg = 7;
        if (brojStavki > 1)
            odg = MojModul::PrikaziPoruku(QStringLiteral("Knjiženje svih automatskih naloga u glavnu knjigu, ili samo jedan"),
                                          3, QStringLiteral("Knjiženje automatskih naloga"), QStringLiteral("Svi;Jedan"));
        if (odg == 2) {
            i.nistaNijeRadjeno = true;
            return i;
        }
        if (odg == 6) {
            QStringList nalozi;
            {
                // The numbers are read whole and the recordset is closed before the first posting,
                // since each successful posting deletes its header from this same table.
                ado::Recordset rs;
                if (rs.open(QStringLiteral("SELECT Nalog FROM %1Br ORDER BY Nalog").arg(m_t), m_con,
                            ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
                    for (; !rs.eof(); rs.moveNext())
                        nalozi << MojModul::NzTekst(rs.value(0));
            }
            // A failed order does not stop the others; each has a transaction and messages of its
            // own.
            for (const QString& n : nalozi) {
                i.nalog = n;
                i.rezultat = KnjiziNalog(n);
            }
        } else {
            i.rezultat = KnjiziNalog(nalog);
        }
    }
    i.porukaGridu1 = !i.rezultat && m_porukaGridu1;
    i.osvezi = true;
    return i;
}

// Cleans the lines of an order, then has Zakljuci total them into its header. False covers failed
// cleaning, an order that does not balance and a header not written. Posting is offered just for a
// closed order in a waiting table; ledger lines are already posted, so their amounts are not
// rounded again here.
bool KnjizenjeNaloga::ZakljuciNalog(const QString& nalog, bool* ponudiKnjizenje)
{
    if (ponudiKnjizenje)
        *ponudiKnjizenje = false;
    if (m_t.isEmpty())
        return false;
    const QVariantList n{nalog};
    // Lines not cleaned cannot be closed: the header would total other amounts.
    if (m_t != QLatin1String("Promet")
        && (!m_con.execute(QStringLiteral("UPDATE %1 SET Konto = RTRIM(Konto), Partner = RTRIM(Partner), "
                                          "Duguje = round_he(Duguje, 2), Potrazuje = round_he(Potrazuje, 2) "
                                          "WHERE Nalog = ?")
                               .arg(m_t),
                           n)
            || !m_con.execute(QStringLiteral("UPDATE %1 SET Valuta = Datum WHERE Nalog = ? AND Partner IS NOT NULL "
                                             "AND Valuta IS NULL")
                                  .arg(m_t),
                              n)))
        return false;
    if (!m_con.execute(QStringLiteral("UPDATE %1 SET Partner = NULL WHERE Nalog = ? AND RTRIM(Partner) = ''").arg(m_t), n))
        return false;
    // Tabela0 and the order number stay on this order afterwards, unlike in prenesi, which
    // restores Tabela0.
    m_fin.Tabela0 = m_t;
    m_fin.setBrojNaloga(nalog);
    const bool zakljucen = m_fin.Zakljuci(&m_con);
    if (ponudiKnjizenje)
        *ponudiKnjizenje = zakljucen && m_t != QLatin1String("Promet");
    return zakljucen;
}

// Lists the orders of the table whose debit and credit clearly differ. The limit of 5000 units is
// wider than the 100 at which proveri refuses, so an order absent from this list may still fail to
// post.
QStringList KnjizenjeNaloga::KontrolaRavnoteze()
{
    QStringList out;
    if (m_t.isEmpty())
        return out;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Nalog, SUM(Duguje), SUM(Potrazuje) FROM %1 GROUP BY Nalog ORDER BY Nalog").arg(m_t),
                 m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
        return out;
    // Compared as money, rounded to 2, the same on both databases.
    for (; !rs.eof(); rs.moveNext()) {
        Money r = MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(1)) - MojModul::NzIznos(rs.value(2)), 2);
        if (r < Money())
            r = -r;
        if (r > Money::fromUnits(5000))
            out << MojModul::NzTekst(rs.value(0));
    }
    return out;
}

// Returns the line numbers of an order that belong to source documents out of balance. It first
// finds such documents, then walks the lines in order and picks theirs.
QList<int> KnjizenjeNaloga::OznaciNeravnotezu(const QString& nalog)
{
    QList<int> out;
    if (m_t.isEmpty())
        return out;
    // Only the groups of the current order's documents.
    QList<qint64> protokoli;
    {
        ado::Recordset rs;
        // Sums are kept per order and document, also for other orders that share the document. One
        // group with a difference is enough to put the document on the list.
        if (!rs.open(QStringLiteral("SELECT Protokol, SUM(Duguje), SUM(Potrazuje) FROM %1 WHERE Protokol IN (SELECT "
                                    "Protokol FROM %1 WHERE Nalog = ? AND Protokol <> 0) GROUP BY Nalog, Protokol")
                         .arg(m_t),
                     m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
            return out;
        for (; !rs.eof(); rs.moveNext()) {
            const Money r = MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(1)) - MojModul::NzIznos(rs.value(2)), 2);
            const qint64 p = rs.value(0).toLongLong();
            if (r != Money() && !protokoli.contains(p))
                protokoli << p;
        }
    }
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT RedBroj, Protokol FROM %1 WHERE Nalog = ? ORDER BY RedBroj").arg(m_t), m_con,
                 ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
        return out;
    // Only the first run of consecutive lines of a document is marked.
    QList<qint64> gotovi;
    qint64 tekuci = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 p = rs.value(1).toLongLong();
        if (p != tekuci && tekuci != 0)
            gotovi << tekuci;
        tekuci = p;
        if (p != 0 && protokoli.contains(p) && !gotovi.contains(p))
            out << rs.value(0).toInt();
    }
    return out;
}

// Adds to an order a mirror line for each of its lines, with debit and credit negated and kind of
// change 77, so the originals stay as they were. In the ledger the payment records of those lines
// are reversed too. Lines, payment records and header totals are committed together or not at all.
bool KnjizenjeNaloga::StornirajStavke(const QString& nalog)
{
    if (m_t.isEmpty())
        return false;
    QStringList kolone;
    // Comparing the table with itself yields its own column list. Quotes are removed so that the
    // names can be matched below.
    for (QString k : ModSQLBuild::ZajednickeKolone(m_t, m_t).split(u',', Qt::SkipEmptyParts)) {
        k = k.trimmed();
        k.remove(u'"');
        kolone << k;
    }
    if (kolone.isEmpty())
        return false;
    QStringList izrazi;
    // Builds one expression per column, in the order of kolone, since both lists go into the same
    // INSERT. The only placeholder is the one for RedBroj; it stands in the SELECT list and
    // therefore takes the first parameter, ahead of order and line.
    for (const QString& k : kolone) {
        const QString v = k.toUpper();
        if (v == QLatin1String("REDBROJ"))
            izrazi << QStringLiteral("RedBroj + ?");
        else if (v == QLatin1String("PROMENA"))
            izrazi << QStringLiteral("77");
        else if (v == QLatin1String("DUGUJE") || v == QLatin1String("POTRAZUJE"))
            izrazi << QStringLiteral("-%1").arg(k);
        else
            izrazi << k;
    }
    const QString lista = kolone.join(QStringLiteral(", "));
    // A line stored meanwhile by someone else takes the number: a duplicate
    // key is repaired by numbering after it, a few times at most.
    for (int pokusaj = 0; pokusaj < 3; ++pokusaj) {
        m_con.clearErrors();
        ado::Transaction t(m_con);
        if (!t.isActive())
            break;
        const QVariantList n{nalog};
        // Read anew in every attempt, inside its transaction, so a retry numbers after any line
        // stored in between.
        const int najveci = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(m_t), n));
        const int najmanji = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MIN(RedBroj) FROM %1 WHERE Nalog = ?").arg(m_t), n));
        // Consecutive numbers after the last line, in the order of the lines.
        bool ok = true;
        {
            // The numbers are collected before the first insert, so the new mirror lines are not
            // themselves picked up and reversed.
            QList<int> brojevi;
            ado::Recordset rs;
            ok = rs.open(QStringLiteral("SELECT RedBroj FROM %1 WHERE Nalog = ? ORDER BY RedBroj").arg(m_t), m_con,
                         ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, n);
            for (; ok && !rs.eof(); rs.moveNext())
                brojevi << rs.value(0).toInt();
            Q_UNUSED(najmanji);
            for (int i = 0; ok && i < brojevi.size(); ++i)
                ok = m_con.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE Nalog = ? AND RedBroj = ?")
                                       .arg(m_t, lista, izrazi.join(QStringLiteral(", "))),
                                   {najveci + 1 + i - brojevi[i], nalog, brojevi[i]});
            const QStringList uplate = tabeleUplata();
            // Runs after the lines are in, because each reversed payment record looks up the
            // Dnevnik of its mirror line.
            for (int i = 0; ok && !uplate.isEmpty() && i < brojevi.size(); ++i)
                ok = zatvoriNevezaneUplate(uplate, nalog, brojevi[i], najveci + 1 + i);
        }
        if (ok) {
            const QString stara = m_fin.Tabela0;
            ado::Recordset* stariRs = m_fin.rsPrometBr;
            // As in prenesi, Zakljuci works without the caller's header rows, and both settings
            // are given back before the outcome is judged.
            m_fin.rsPrometBr = nullptr;
            m_fin.Tabela0 = m_t;
            m_fin.setBrojNaloga(nalog);
            bool zaglavlje = false;
            // The reversal leaves the balance as it was; the header's write is what is read.
            m_fin.Zakljuci(&m_con, &zaglavlje);
            m_fin.Tabela0 = stara;
            m_fin.rsPrometBr = stariRs;
            if (!zaglavlje && m_con.errors().isEmpty())
                m_con.addError(ado::AdoError::make(
                    ado::ErrorKind::Other, QStringLiteral("Zbirovi naloga %1 nisu upisani u zaglavlje.").arg(nalog)));
            ok = zaglavlje && t.commit();
        }
        if (ok)
            return true;
        const ado::AdoErrors greske = m_con.errors();
        m_greska = m_con.lastErrorText();
        t.rollback();
        // Just an integrity violation leads to another attempt; any other failure, or one that
        // left no error behind, ends here with a message.
        if (greske.isEmpty() || greske.first().sqlState != QLatin1String("23000")) {
            MojModul::PrikaziPoruku(QStringLiteral("Greška u STORNIRANJU stavki naloga, \n") + m_greska, 0);
            return false;
        }
    }
    MojModul::PrikaziPoruku(QStringLiteral("Greška u STORNIRANJU stavki naloga, \n") + m_greska, 0);
    return false;
}

// Names the payment tables that a reversal has to follow. An empty list, as for a waiting table,
// makes StornirajStavke skip that step.
QStringList KnjizenjeNaloga::tabeleUplata()
{
    // Only the ledger's lines carry payment records, and only a book with
    // the open-item structure has them.
    QStringList t;
    if (m_t != QLatin1String("Promet"))
        return t;
    for (const char* ime : {"UplateKup", "UplateDob"})
        if (db::catalogHasRelation(m_con, QLatin1String(ime), db::RelationKind::Table))
            t << QLatin1String(ime);
    m_con.clearErrors();
    return t;
}

// Reverses the payment records of one ledger line, redBroj, and ties the reversals to its mirror
// line, redStorna, which must already be stored. Unlinked and linked payments are treated
// differently, told apart by whether Dokument begins with "xxxxx". False leaves the undoing to the
// caller's transaction.
bool KnjizenjeNaloga::zatvoriNevezaneUplate(const QStringList& tabele, const QString& nalog, int redBroj,
                                            int redStorna)
{
    for (const QString& tab : tabele) {
        // A payment linked to no invoice is an open record of its line; its
        // reversal takes it back, so the two records close each other and
        // neither stands open beside a ledger that no longer holds it.
        const QString uslov = QStringLiteral("Dnevnik = (SELECT p.Dnevnik FROM Promet p WHERE p.Nalog = ? AND p.RedBroj = ?) "
                                             "AND Dokument LIKE 'xxxxx%' AND Status = 0");
        // The insert must come before the update, because both look for Status 0 and the update
        // removes it. An open payment of 500.00 gets a record of -500.00 on the mirror line, and
        // both end with Status 1. The parameters follow the text: first the mirror line in the
        // SELECT list, then the original line in the condition.
        if (!m_con.execute(QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                          "SELECT Konto, Partner, Dokument, -Iznos, Datum, Valuta, (SELECT s.Dnevnik FROM "
                                          "Promet s WHERE s.Nalog = ? AND s.RedBroj = ?), 1 FROM %1 WHERE %2")
                               .arg(tab, uslov),
                           {nalog, redStorna, nalog, redBroj})
            || !m_con.execute(QStringLiteral("UPDATE %1 SET Status = 1 WHERE %2").arg(tab, uslov), {nalog, redBroj}))
            return false;
        // A payment linked to invoices gives back what it paid: the
        // reversed line carries the reversed links, so each invoice's
        // records hold what is still paid of it, and its paid mark follows.
        const QString vezane = QStringLiteral("Dnevnik = (SELECT p.Dnevnik FROM Promet p WHERE p.Nalog = ? AND "
                                              "p.RedBroj = ?) AND Dokument NOT LIKE 'xxxxx%'");
        QList<QStringList> racuni;
        {
            ado::Recordset rs;
            // The invoices are noted before the reversal and once each, because several records of
            // the line may concern the same invoice.
            if (!rs.open(QStringLiteral("SELECT DISTINCT Konto, Partner, Dokument FROM %1 WHERE %2").arg(tab, vezane),
                         m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog, redBroj}))
                return false;
            for (; !rs.eof(); rs.moveNext())
                racuni << QStringList{MojModul::NzTekst(rs.value(0)), MojModul::NzTekst(rs.value(1)),
                                      MojModul::NzTekst(rs.value(2))};
        }
        if (racuni.isEmpty())
            continue;
        // Here Status is copied rather than set, as uskladiPlaceno settles the paid mark from the
        // records afterwards. A payment split 300.00 and 200.00 over two invoices gives back
        // -300.00 and -200.00, each to its own invoice.
        if (!m_con.execute(QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                          "SELECT Konto, Partner, Dokument, -Iznos, Datum, Valuta, (SELECT s.Dnevnik FROM "
                                          "Promet s WHERE s.Nalog = ? AND s.RedBroj = ?), Status FROM %1 WHERE %2")
                               .arg(tab, vezane),
                           {nalog, redStorna, nalog, redBroj}))
            return false;
        const bool kupci = tab.compare(QLatin1String("UplateKup"), Qt::CaseInsensitive) == 0;
        // Needs the reversed records in place, so it follows the insert; kupci tells it whether
        // the customer or the supplier side is meant.
        for (const QStringList& r : std::as_const(racuni))
            if (!uskladiPlaceno(m_con, kupci, r[0], r[1], r[2]))
                return false;
    }
    return true;
}

// Recomputes the totals, line count and Knjizeno mark of every ledger header from the lines in
// Promet. One transaction covers them all, so a failure on any header leaves the old values
// everywhere.
bool KnjizenjeNaloga::ObnoviPrometBr()
{
    ado::Transaction t(m_con);
    bool ok = t.isActive();
    struct Zbir { QString nalog; Money d, p; int stavki; };
    QList<Zbir> zbirovi;
    if (ok) {
        ado::Recordset rs;
        // The outer join keeps headers that have no lines, and COUNT(p.RedBroj) gives them 0 where
        // COUNT(*) would give 1. The rows are read whole before the updates begin, since those
        // change the table being read.
        ok = rs.open(QStringLiteral("SELECT h.Nalog, SUM(p.Duguje), SUM(p.Potrazuje), COUNT(p.RedBroj) FROM PrometBr h "
                                    "LEFT JOIN Promet p ON p.Nalog = h.Nalog GROUP BY h.Nalog"),
                     m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly);
        for (; ok && !rs.eof(); rs.moveNext())
            zbirovi << Zbir{MojModul::NzTekst(rs.value(0)), MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(1)), 2),
                            MojModul::ZaokruziIznos(MojModul::NzIznos(rs.value(2)), 2), MojModul::NzCeo(rs.value(3))};
    }
    for (int i = 0; ok && i < zbirovi.size(); ++i) {
        const Zbir& z = zbirovi[i];
        const Money saldo = z.d - z.p;
        // The mark follows from the balance alone: an absolute difference below 1000 units sets
        // Knjizeno to 1. Saldo itself is stored with its sign, debit less credit.
        const bool zakljucen = (saldo < Money() ? -saldo : saldo) < Money::fromUnits(1000);
        ok = m_con.execute(QStringLiteral("UPDATE PrometBr SET UkupnoDuguje = ?, UkupnoPotrazuje = ?, Saldo = ?, "
                                          "Stavki = ?, Knjizeno = ? WHERE Nalog = ?"),
                           {QVariant::fromValue(z.d), QVariant::fromValue(z.p), QVariant::fromValue(saldo), z.stavki,
                            zakljucen ? 1 : 0, z.nalog});
    }
    if (ok)
        ok = t.commit();
    if (!ok) {
        t.rollback();
        m_con.clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Nista nije azurirano"), 0);
    }
    return ok;
}

} // namespace vrk::ledger
