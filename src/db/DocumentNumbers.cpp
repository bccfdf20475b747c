/*
 * Proposes the next document number as text: a prefix followed by a counter padded with zeros. A
 * Generator is built for one run, which works in a transaction under the numbering lock. It reads
 * the counter, composes a candidate, compares it with the highest number stored in the table and
 * steps over numbers already taken, until one is accepted or the time limit passes. The caller's
 * upis and broj are held by reference, so a run may change both. The outer functions find the
 * connection or the table, and one of them repeats a run after a lost connection.
 */
#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/NumberingOptions.h"
#include "db/ProgressDisplay.h"
#include "db/WorkingConnection.h"
#include "platform/ado/Connection.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlQuery>

namespace vrk::db {

QString blockedCounterMessage()
{
    return QStringLiteral("Brojač dokumenata je blokiran, MORATE RUČNO UNETI ISPRAVAN BROJ DOKUMENTA!!! "
                          "Proverite da li je u broj dokumenta unet neki nelogičan znak ili pozivite službu "
                          "podrške VRK");
}

QString documentNumberText(const QString& prefix, qint64 counter, int width)
{
    // Prefix "01-", counter 42 and width 5 give "01-00042". A counter longer than the width is
    // written in full. The prefix is joined after the formatting, so a percent sign in it is not
    // taken for a placeholder.
    return prefix + QStringLiteral("%1").arg(counter, qMax(width, 0), 10, QLatin1Char('0'));
}

} // namespace vrk::db

namespace {

using vrk::ado::Connection;

constexpr qint64 kGiveUpAfterMs = 5000;
constexpr qint64 kLargestNumber = std::numeric_limits<qint32>::max();

// Leading blanks are kept; they count in the length of the prefix.
QString withoutTrailingBlanks(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

// Accepts only the digits 0 to 9, not those of other scripts. Blanks around them are allowed, but
// an empty or blank text is not a number.
bool isDigits(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// One run of the generator; see the header for what the arguments mean.
class Generator
{
public:
    Generator(Connection& c, qint32 type, const QString& location, bool& write, qint32& number,
              const QString& table, bool keepAhead, const QString& prefixArgument)
        : m_c(c), m_type(type), m_location(location), m_write(write), m_number(number), m_table(table.trimmed()),
          m_keepAhead(keepAhead), m_x(prefixArgument), m_options(vrk::db::currentNumberingOptions())
    {
    }

    QString run();

private:
    // Number, NoNumber and GiveUp commit what the run has stored so far; Failed ends the
    // transaction without a number. NoNumber means that the type has no row in VrstePromena, and
    // its answer is empty.
    enum class Outcome { Number, NoNumber, GiveUp, Failed };
    // None means that no stored number matched, which is a normal start and not a failure. Found
    // can also come without a new value in m.
    enum class Highest { None, Found, Failed, GiveUp };

    bool locationCounter() const { return !m_location.isEmpty(); }
    bool readCounter();
    bool storeCounter(qint64 value);
    QString locationPrefix() const;
    Highest highestStored(qint64& m);
    bool runHighest(const QString& sql, const QVariantList& params, QVariant& h);
    void reconcile(qint64 m);
    bool timeIsUp() const { return m_timer.elapsed() > kGiveUpAfterMs; }

    Connection& m_c;
    qint32 m_type;
    QString m_location;
    // These two refer to the caller's variables. The run itself may switch to write mode and move
    // the number on, and the caller sees that afterwards.
    bool& m_write;
    qint32& m_number;
    QString m_table;
    bool m_keepAhead;
    QString m_x;
    vrk::db::NumberingOptions m_options;

    QElapsedTimer m_timer;
    // Chooses between UPDATE and INSERT when the counter is stored.
    bool m_rowExists = false;
    qint64 m_i = 1;
    QString m_p;
    int m_w = 0;
    // Tells whether m_w has been computed, so that giving up early does not produce zeros of an
    // unknown width.
    bool m_widthKnown = false;
    // Limits the restart for a type without stored numbers to a single extra round.
    bool m_noneSeen = false;
    // Lowest counter still worth trying: numbers below it were found taken
    // in this call (by another document type of the same table), so the
    // pull-back to the highest stored number of the type must not return
    // to them.
    qint64 m_floor = 0;
};

bool Generator::readCounter()
{
    QSqlQuery q;
    // A location has its own counters in Brojac, one for each type; without a location the counter
    // is kept in the row of the type in VrstePromena.
    const bool ok = locationCounter()
                        ? m_c.select(q, QStringLiteral("SELECT Broj FROM Brojac WHERE Objekat = ? AND Promena = ?"),
                                     {m_location, m_type})
                        : m_c.select(q, QStringLiteral("SELECT Broj FROM VrstePromena WHERE Promena = ?"), {m_type});
    if (!ok)
        return false;
    if (!q.next()) {
        // A missing row is no failure: counting starts at 1, and storeCounter will insert the row.
        m_rowExists = false;
        m_i = 1;
        return true;
    }
    const QVariant v = q.value(0);
    bool isNumber = false;
    const qint64 stored = v.toLongLong(&isNumber);
    // The largest qint32 is refused as well, so that the next number still fits.
    if (v.isNull() || !isNumber || stored < 0 || stored >= kLargestNumber)
        return false;
    m_rowExists = true;
    m_i = stored + 1;
    return true;
}

bool Generator::storeCounter(qint64 value)
{
    bool ok;
    if (locationCounter()) {
        ok = m_rowExists ? m_c.execute(QStringLiteral("UPDATE Brojac SET Broj = ? WHERE Objekat = ? AND Promena = ?"),
                                       {value, m_location, m_type})
                         : m_c.execute(QStringLiteral("INSERT INTO Brojac (Promena, Objekat, Broj) VALUES (?, ?, ?)"),
                                       {m_type, m_location, value});
    } else {
        // A type row created here gets a Duzina of 5, because run reads that column right
        // afterwards and fails when it is null.
        ok = m_rowExists ? m_c.execute(QStringLiteral("UPDATE VrstePromena SET Broj = ? WHERE Promena = ?"),
                                       {value, m_type})
                         : m_c.execute(
                               QStringLiteral("INSERT INTO VrstePromena (Promena, Broj, Duzina) VALUES (?, ?, 5)"),
                               {m_type, value});
    }
    // After an insert, later rounds of the same run must update the row and not insert a second
    // one.
    if (ok)
        m_rowExists = true;
    return ok;
}

QString Generator::locationPrefix() const
{
    // With this option the prefix is the last two characters of the argument: "105" gives "05-"
    // and "7" gives "7-".
    if (m_options.BrojacObjekatPrefix) {
        const QString x = withoutTrailingBlanks(m_x);
        if (x.isEmpty())
            return QString();
        return (x.size() <= 2 ? x : x.right(2)) + u'-';
    }
    // Without the option, a location other than the default one puts its whole code before the
    // number, so the default location's numbers carry no such prefix.
    if (locationCounter()
        && m_location.trimmed().compare(m_options.PodrazumevaniObjekat.trimmed(), Qt::CaseInsensitive) != 0)
        return withoutTrailingBlanks(m_location) + u'-';
    return QString();
}

bool Generator::runHighest(const QString& sql, const QVariantList& params, QVariant& h)
{
    QSqlQuery q;
    // An aggregate without GROUP BY gives one row even when nothing matches, with a null in it. No
    // row at all is therefore a failure, and the null is left for the caller to judge.
    if (!m_c.select(q, sql, params) || !q.next())
        return false;
    h = q.value(0);
    return true;
}

// The numeric part M of the highest number stored for the type.
Generator::Highest Generator::highestStored(qint64& m)
{
    const QString upper = m_table.toUpper();
    const bool ledger = vrk::db::isLedgerHeaderTable(m_table);
    const bool byLocation = locationCounter() && m_options.BrojacObjekat;
    const QString t = vrk::db::checkedTable(m_c, m_table);
    if (t.isEmpty())
        return Highest::Failed;
    QString sql;
    QVariantList params;
    if (upper == QLatin1String("NALOGBR")) {
        // The higher of the two ledgers' maxima.
        sql = QStringLiteral("SELECT MAX(x) FROM (SELECT MAX(Nalog) AS x FROM PrometBr WHERE Vrsta = ? "
                             "UNION ALL SELECT MAX(Nalog) AS x FROM NalogBR WHERE Vrsta = ?) u");
        params = {m_type, m_type};
    } else if (ledger) {
        sql = QStringLiteral("SELECT MAX(Nalog) FROM PrometBr WHERE Vrsta = ?");
        params = {m_type};
    } else if (byLocation) {
        sql = QStringLiteral("SELECT MAX(Dokument) FROM %1 WHERE Promena = ? AND Objekat = ?").arg(t);
        params = {m_type, m_location};
    } else if (m_p.isEmpty()) {
        sql = QStringLiteral("SELECT MAX(Dokument) FROM %1 WHERE Promena = ?").arg(t);
        params = {m_type};
    } else if (m_type > 500) {
        // Above 500 the prefix alone selects the rows, so the maximum also covers other types
        // whose numbers begin with the same prefix.
        sql = QStringLiteral("SELECT MAX(Dokument) FROM %1 WHERE substr(Dokument, 1, ?) = ?").arg(t);
        params = {int(m_p.size()), m_p};
    } else {
        sql = QStringLiteral("SELECT MAX(Dokument) FROM %1 WHERE Promena = ? AND substr(Dokument, 1, ?) = ?").arg(t);
        params = {m_type, int(m_p.size()), m_p};
    }
    for (;;) {
        QVariant h;
        if (!runHighest(sql, params, h))
            return Highest::Failed;
        // Tested after each query, since a single slow one can use up the time and the loop may
        // need several.
        if (timeIsUp())
            return Highest::GiveUp;
        if (h.isNull())
            return Highest::None;
        const QString text = h.toString();
        // The number is read from behind the prefix, over the width of the numeric part: with
        // prefix "01-" and width 5, "01-00042" gives "00042" and so M = 42.
        const QString part = text.mid(m_p.size(), m_w);
        if (isDigits(part)) {
            bool ok = false;
            m = part.trimmed().toLongLong(&ok);
            // Too many digits for a qint64 and values at the qint32 limit both end the run, as no
            // next number could follow.
            if (!ok || m >= kLargestNumber)
                return Highest::Failed;
            return Highest::Found;
        }
        if (ledger || text.isEmpty())
            return Highest::Found;  // M stays as it was
        // A number with a foreign part (a typing slip): look below it.
        sql = QStringLiteral("SELECT MAX(Dokument) FROM %1 WHERE Promena = ?").arg(t);
        params = {m_type};
        if (byLocation) {
            sql += QStringLiteral(" AND Objekat = ?");
            params << m_location;
        }
        // The strict comparison makes the text lower in each round, so the same number cannot come
        // back. The search ends with digits, with nothing left or with the time limit.
        sql += QStringLiteral(" AND Dokument < ?");
        params << text;
    }
}

void Generator::reconcile(qint64 m)
{
    // A highest number of two to five nines is raised by one before it is used as n: with 99
    // stored, a counter of 50 becomes 101.
    const bool allNines = m == 99 || m == 999 || m == 9999 || m == 99999;
    const qint64 n = allNines ? m + 1 : m;
    // With 57 as the highest number, a counter of 40 becomes 58 in all three branches. A counter
    // of 70 stays at 70 when it may keep ahead or belongs to a location, and otherwise is pulled
    // back to 58.
    if (m_keepAhead) {
        if (m_i < m)
            m_i = n + 1;
    } else if (locationCounter() && m_options.BrojacObjekat) {
        if (m_i <= n)
            m_i = n + 1;
    } else if (m_i < m) {
        m_i = n + 1;
    } else if (m_i > m) {
        m_i = m + 1;
    }
    m_i = qMax(m_i, m_floor);
}

QString Generator::run()
{
    // Started before the transaction, so time spent waiting for the numbering lock counts towards
    // the limit.
    m_timer.start();
    vrk::ado::Transaction transaction(m_c);
    if (!transaction.isActive() || !vrk::db::lockNumbering(m_c)) {
        vrk::db::endWithoutNumber(transaction, m_c);
        return QString();
    }
    // With no prefix argument, types below 200 take the location as the source of the prefix. This
    // must precede the loop, where locationPrefix reads m_x.
    if (m_x.isEmpty() && m_options.OpcijaKorvena && m_type < 200 && m_options.BrojacObjekatPrefix)
        m_x = m_location;

    auto outcome = [&](Outcome o, QString number = QString()) {
        // Running out of time still gives the user something to type over: a width of 5 answers
        // "00000". If the width was not yet computed, the text is empty.
        if (o == Outcome::GiveUp) {
            if (vrk::db::ProgressDisplay* display = vrk::db::progressDisplay())
                display->setStatusText(vrk::db::blockedCounterMessage());
            // The user types the number over a text of zeros of its width.
            if (m_widthKnown)
                number = QString(qBound(0, m_w, 10), u'0');
        }
        // A number whose commit fails is not given out, because the counter behind it was not
        // kept.
        if (o == Outcome::Number || o == Outcome::NoNumber || o == Outcome::GiveUp)
            return transaction.commit() ? number : QString();
        vrk::db::endWithoutNumber(transaction, m_c);
        return QString();
    };

    if (!readCounter())
        return outcome(Outcome::Failed);
    QString s;
    for (;;) {
        if (timeIsUp())
            return outcome(Outcome::GiveUp);
        if (m_write) {
            // A positive number replaces the counter in each round in write mode, not just in the
            // first.
            if (m_number > 0)
                m_i = m_number;
            if (!storeCounter(m_i))
                return outcome(Outcome::Failed);
        } else if (locationCounter() && !m_rowExists) {
            // Read mode also creates the missing counter row of a location, starting from the
            // first proposal.
            if (!storeCounter(m_i))
                return outcome(Outcome::Failed);
        }
        const QString p = locationPrefix();
        QSqlQuery q;
        if (!m_c.select(q, QStringLiteral("SELECT Prefiks, Duzina FROM VrstePromena WHERE Promena = ?"), {m_type}))
            return outcome(Outcome::Failed);
        if (!q.next())
            return outcome(Outcome::NoNumber);
        const QString v = q.value(0).isNull() ? QString() : withoutTrailingBlanks(q.value(0).toString());
        // Without a length no width can be worked out, so a null Duzina fails the run.
        if (q.value(1).isNull())
            return outcome(Outcome::Failed);
        const int length = q.value(1).toInt();
        q = QSqlQuery();
        m_p = p + v;
        // Duzina is the length of the whole number: 8 with the prefix "01-" leaves 5 digits.
        m_w = length - int(m_p.size());
        // The width grows with the counter: at width 4, a counter of 12345 gets 5 digits and
        // 123456 gets 6. When both prefixes use up the whole length, only the type's own prefix is
        // counted: length 5 with "ABC-" and "K" leaves 0 and is recomputed as 4.
        if (m_w >= 4 && m_i > 100000)
            m_w = 6;
        else if (m_w == 4 && m_i > 10000)
            m_w = 5;
        else if (m_w == 3 && m_i > 1000)
            m_w = 4;
        else if (m_w == 2 && m_i >= 100)
            m_w = 3;
        else if (m_w <= 0)
            m_w = length - int(v.size());
        // Still negative only when Prefiks alone is longer than Duzina.
        if (m_w < 0)
            return outcome(Outcome::Failed);
        m_widthKnown = true;
        s = vrk::db::documentNumberText(m_p, m_i, m_w);
        // With no table there is nothing to compare with, so the counter decides alone.
        if (m_table.isEmpty())
            return outcome(Outcome::Number, s);

        qint64 m = 0;
        switch (highestStored(m)) {
        case Highest::Failed:
            return outcome(Outcome::Failed);
        case Highest::GiveUp:
            return outcome(Outcome::GiveUp);
        case Highest::None:
            // With no stored number the old counter is dropped, and numbering begins at 1 or at
            // the floor if that is higher.
            m_i = qMax<qint64>(1, m_floor);
            s = vrk::db::documentNumberText(m_p, m_i, m_w);
            if (!m_noneSeen) {
                // First number of the type: store the counter and compute again.
                m_noneSeen = true;
                m_write = true;
                continue;
            }
            break;
        case Highest::Found:
            reconcile(m);
            s = vrk::db::documentNumberText(m_p, m_i, m_w);
            break;
        }
        // Checked before the conversion to qint32 below, which the value must fit.
        if (m_i >= kLargestNumber)
            return outcome(Outcome::Failed);
        // A journal order's number is skipped when either ledger holds it.
        if (MojModul::PostojiNalog(m_c, m_table, s)) {
            ++m_i;
            m_floor = m_i;
            // The number has to move together with the counter; otherwise the start of the next
            // round, now in write mode, would put the caller's old positive number back and find
            // it taken again.
            m_number = qint32(m_i);
            m_write = true;
            continue;
        }
        return outcome(Outcome::Number, s);
    }
}

} // namespace

namespace MojModul {

QString DajBrojDokumenta(qint32 promena, const QString& objekat, Connection& konekcija, bool& upis, qint32& broj,
                         const QString& tabela, bool mod, const QString& prefiks)
{
    // Asked before the run, which opens a transaction itself. Inside a caller's transaction a
    // second run is ruled out, since the caller's earlier work was lost with the connection and a
    // new number would hide that.
    const bool ownTransaction = !konekcija.inTransaction();
    // The run changes both arguments through its references, so the second one must start from the
    // values the caller passed.
    const bool upisPre = upis;
    const qint32 brojPre = broj;
    QString s = Generator(konekcija, promena, objekat, upis, broj, tabela, mod, prefiks).run();
    if (!s.isEmpty() || !ownTransaction || konekcija.lastErrorKind() != vrk::ado::ErrorKind::LostConnection)
        return s;
    // The connection went while the number was being sought: nothing of it
    // stays, and the search, a reading at heart, is made once more on the
    // connection opened anew.
    upis = upisPre;
    broj = brojPre;
    s = Generator(konekcija, promena, objekat, upis, broj, tabela, mod, prefiks).run();
    if (s.isEmpty() && konekcija.lastErrorKind() == vrk::ado::ErrorKind::LostConnection) {
        // Told as what it is: no number was proposed (no document is being written).
        const vrk::ado::AdoErrors why = konekcija.errors();
        // The errors were taken aside first, so that the explanation stands at the head of the
        // list and the earlier causes follow it, without the text about a loss inside a
        // transaction.
        konekcija.clearErrors();
        konekcija.addError(vrk::ado::AdoError::make(
            vrk::ado::ErrorKind::LostConnection,
            QStringLiteral("Broj dokumenta nije predložen jer je veza sa serverom baze podataka prekinuta. Kada "
                           "server ponovo bude dostupan, ponovite radnju ili upišite broj ručno.")));
        for (const vrk::ado::AdoError& e : why)
            if (e.description != Connection::lostInTransactionText())
                konekcija.addError(e);
    }
    return s;
}

QString DajBrojDokumenta(qint32 promena, const QString& objekat, std::unique_ptr<Connection>& konekcija, bool& upis,
                         qint32& broj, const QString& tabela, bool mod, const QString& prefiks)
{
    Connection* c = vrk::db::connectionFor(konekcija);
    return c ? DajBrojDokumenta(promena, objekat, *c, upis, broj, tabela, mod, prefiks) : QString();
}

QString DajBrojDokumenta(qint32 promena, const QString& objekat, Connection& konekcija, bool& upis, qint32& broj,
                         const vrk::ado::Recordset* rs, bool mod, const QString& prefiks)
{
    QString table;
    // No recordset means a number from the counter alone. A recordset whose base table cannot be
    // told gives an empty answer instead, since the number could not be compared with the stored
    // ones.
    if (rs) {
        table = vrk::db::recordsetBaseTable(*rs);
        if (table.isEmpty())
            return QString();
    }
    return DajBrojDokumenta(promena, objekat, konekcija, upis, broj, table, mod, prefiks);
}

} // namespace MojModul
