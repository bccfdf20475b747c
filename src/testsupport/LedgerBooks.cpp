/*
 * Writes a firm-year of ledger books: first the chart, partners, locations and journal types, then
 * orders of debit/credit pairs whose lines and headers gather in two batches. Random values come
 * from one generator started from the seed, so the order of the draws is part of the result: a
 * draw added or moved changes the values after it. OrderWriter builds orders for both public
 * functions, which give it different tables and numbering. Each function works in one transaction
 * and must flush its batches before the commit.
 */
#include "testsupport/LedgerBooks.h"

#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace vrk::test {

namespace {

// Callers run this before their Transaction goes out of scope, so the text is read before the
// transaction ends. The constant false lets them return the call itself.
bool failed(ado::Connection& con, QString* why)
{
    if (why)
        *why = con.lastErrorText();
    return false;
}

// Rows written many at a time: one statement per batch.
class Batch
{
public:
    // The head is the INSERT up to its column list. Nothing is flushed on destruction, so the
    // owner must call flush() or the last rows are lost.
    Batch(ado::Connection& con, const QString& head) : m_con(con), m_head(head) {}
    // Takes one row's values without the outer parentheses. The 500th row sends the batch; for an
    // earlier row true means only that it is held, and its error shows in a later call.
    bool add(const QString& values)
    {
        m_rows << values;
        return m_rows.size() < 500 || flush();
    }
    bool flush()
    {
        if (m_rows.isEmpty())
            return true;
        const bool ok = m_con.execute(m_head + QStringLiteral(" VALUES (") + m_rows.join(QStringLiteral("), (")) + u')');
        // Cleared after a failure too, so a later flush does not send the same rows again.
        m_rows.clear();
        return ok;
    }

private:
    ado::Connection& m_con;
    QString m_head;
    QStringList m_rows;
};

// Makes a decimal literal without floating point: 12305 gives 123.05. The amount must not be
// negative, as quotient and remainder would both carry the sign.
QString cents(qint64 c)
{
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// A day as the program writes one: SQLite compares dates as text, and the
// program's dates and bound limits carry the time, so a bare day would sort
// before midnight of its own day and fall out of a period starting then.
QString day(const QDate& d)
{
    return u'\'' + d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00'");
}

// The zeros make text order equal number order up to 999999; addOrdersToEnter reads the number
// back with toInt.
QString orderNumber(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString partnerCode(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// The values in OrderWriter::line follow this column order, and those at the end of
// OrderWriter::order follow the header columns; change them together.
const QString kLineColumns = QStringLiteral(
    " (Nalog, RedBroj, Konto, Partner, RJ, Dokument, Opis, Datum, Duguje, Potrazuje, Promena, Valuta)");
const QString kHeaderColumns = QStringLiteral(
    " (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, Saldo, Stavki, Knjizeno)");

// Writes one order of `pairs` debit/credit pairs into the table pair T/TBr.
// bigDebit(i) tells whether pair i debits the books' big account.
struct OrderWriter
{
    Batch& lines;
    Batch& headers;
    // Held by reference, so the account lists and the big account must be set before the first
    // order is written.
    const LedgerBooks& books;
    QRandomGenerator& rnd;
    int partners;
    int locations;

    // Returns an SQL literal, either quoted or NULL, which line() inserts as it stands. An account
    // not kept by partner uses up no draw.
    QString partnerFor(const QString& konto, bool big)
    {
        if (!books.analytic.contains(konto))
            return QStringLiteral("NULL");
        // Seven in ten of the big account's chosen debits go to its main partner; the others draw
        // from all partners, that one included.
        if (big && rnd.bounded(10) < 7)
            return u'\'' + books.bigAccountPartner + u'\'';
        return u'\'' + partnerCode(1 + rnd.bounded(partners)) + u'\'';
    }

    bool line(const QString& nalog, int rb, const QString& konto, const QString& partner, const QDate& d,
              qint64 dug, qint64 pot, int vrsta)
    {
        const QString rj = locations > 0 && rnd.bounded(10) < 3
                               ? QStringLiteral("'%1'").arg(1 + rnd.bounded(locations), 2, 10, QLatin1Char('0'))
                               : QStringLiteral("NULL");
        // Only a line with a partner gets a due date, 30 days after its own date.
        const QString valuta = partner == QLatin1String("NULL") ? QStringLiteral("NULL") : day(d.addDays(30));
        return lines.add(QStringLiteral("'%1', %2, '%3', %4, %5, 'D-%6', 'Stavka %2', %7, %8, %9, %10, %11")
                             .arg(nalog)
                             .arg(rb)
                             .arg(konto, partner, rj)
                             .arg(rb / 2 + 1)
                             .arg(day(d), cents(dug), cents(pot))
                             .arg(vrsta)
                             .arg(valuta));
    }

    // Each pair puts one amount on a debit and a credit line, so the order balances by
    // construction. The line count is added to *written only when all lines were accepted.
    template <typename BigDebit>
    bool order(const QString& nalog, int pairs, const QDate& d, int vrsta, BigDebit bigDebit, qint64* written)
    {
        const int n = int(books.accounts.size());
        qint64 sum = 0;
        int rb = 0;
        for (int i = 0; i < pairs; ++i) {
            // From 1.00 to 100000.99; never zero.
            const qint64 c = 100 + qint64(rnd.bounded(10000000));
            sum += c;
            const bool big = bigDebit(i);
            const QString debit = big ? books.bigAccount : books.accounts[rnd.bounded(n)];
            QString credit = books.accounts[rnd.bounded(n)];
            // Keeps credits off the big account when it is not itself the first account, so that
            // they do not add to its planned share of lines.
            if (credit == books.bigAccount)
                credit = books.accounts[0];
            if (!line(nalog, ++rb, debit, partnerFor(debit, big), d, c, 0, vrsta)
                || !line(nalog, ++rb, credit, partnerFor(credit, false), d, 0, c, vrsta))
                return false;
        }
        *written += rb;
        // The one sum fills both the debit and the credit total, hence the balance of 0; rb is by
        // now the number of lines.
        return headers.add(QStringLiteral("'%1', %2, %3, %4, %4, 0, %5, 1").arg(nalog).arg(vrsta).arg(day(d), cents(sum)).arg(rb));
    }
};

} // namespace

bool fillLedgerBooks(ado::Connection& con, const LedgerBooksSize& size, quint32 seed, LedgerBooks* books,
                     QString* why)
{
    QRandomGenerator rnd(seed);
    LedgerBooks b;
    b.partners = size.partners;
    b.year = size.year;
    ado::Transaction t(con);
    if (!t.isActive())
        return failed(con, why);

    // The chart: ten classes; the first accounts of class 2 are customers',
    // of class 4 suppliers', both kept by partner.
    {
        Batch kp(con, QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, IosAktivan, "
                                     "Objekti, Aktivan)"));
        // Rounded up so that the class stays one digit: 500 accounts give 50 per class, and 11
        // give 2, in classes 0 to 5.
        const int perClass = (size.accounts + 9) / 10;
        for (int i = 0; i < size.accounts; ++i) {
            const int klasa = i / perClass, j = i % perClass;
            // The class digit and three more: class 2 starts 2010, 2029, 2048. As 19 and 990 share
            // no factor, codes do not repeat within a class of up to 990 accounts.
            const QString konto = QString::number(klasa) + QStringLiteral("%1").arg(10 + j * 19 % 990, 3, 10, QLatin1Char('0'));
            const bool kupci = klasa == 2 && j < 5, dobavljaci = klasa == 4 && j < 5;
            if (kupci || dobavljaci)
                b.analytic << konto;
            b.accounts << konto;
            if (!kp.add(QStringLiteral("'%1', 'Konto %1', %2, %3, %4, %2, 0, 1")
                            .arg(konto)
                            .arg(kupci || dobavljaci ? 1 : 0)
                            .arg(kupci ? 1 : 0)
                            .arg(dobavljaci ? 1 : 0)))
                return failed(con, why);
        }
        if (!kp.flush())
            return failed(con, why);
        b.accounts.sort();
        b.analytic.sort();
        // The lowest account kept by partner, 2010 with the default sizes; a chart without such
        // accounts falls back to its first one.
        b.bigAccount = b.analytic.value(0, b.accounts.value(0));
        b.bigAccountPartner = partnerCode(1);
    }
    {
        static const char* const mesta[] = {"Podgorica", "Bar", "Budva", "Kotor", "Nikšić", "Cetinje"};
        Batch p(con, QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto)"));
        for (int i = 1; i <= size.partners; ++i)
            if (!p.add(QStringLiteral("'%1', 'Partner %2', '%3'").arg(partnerCode(i)).arg(i).arg(QString::fromUtf8(mesta[i % 6]))))
                return failed(con, why);
        Batch o(con, QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip)"));
        for (int i = 1; i <= size.locations; ++i)
            if (!o.add(QStringLiteral("'%1', 'Objekat %2', 1").arg(i, 2, 10, QLatin1Char('0')).arg(i)))
                return failed(con, why);
        Batch v(con, QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, KFinansijsko)"));
        for (int i = 0; i < size.journalTypes; ++i)
            if (!v.add(QStringLiteral("%1, 'Nalog vrste %1', %1, 1").arg(10 + i)))
                return failed(con, why);
        if (!p.flush() || !o.flush() || !v.flush())
            return failed(con, why);
    }

    Batch lines(con, QStringLiteral("INSERT INTO Promet") + kLineColumns);
    Batch headers(con, QStringLiteral("INSERT INTO PrometBr") + kHeaderColumns);
    OrderWriter w{lines, headers, b, rnd, size.partners, size.locations};
    const QDate first(size.year, 1, 1);
    const int days = first.daysTo(QDate(size.year, 12, 31)) + 1;
    const qint64 totalPairs = size.lines / 2;
    qint64 pair = 0;
    auto bigDebit = [&](int) {
        // Spreads the big account evenly by comparing rounded-down running shares. With 100000
        // lines over 500000 pairs the share grows at every fifth pair. The count runs on across
        // orders, so the lambda ignores the index within the order.
        const bool big = (pair + 1) * size.bigAccountLines / totalPairs > pair * size.bigAccountLines / totalPairs;
        ++pair;
        return big;
    };
    int n = 0;
    // The long order first, in the middle of the year.
    if (size.bigOrderLines > 0) {
        b.bigOrder = orderNumber(++n);
        if (!w.order(b.bigOrder, size.bigOrderLines / 2, QDate(size.year, 6, 30), 10, bigDebit, &b.lines))
            return failed(con, why);
    }
    // Runs while a whole pair still fits; an odd total leaves its last line unwritten.
    while (b.lines + 1 < size.lines) {
        // Up to 20 pairs, capped by what is left, so the total is not overshot.
        const int pairs = int(std::min<qint64>(1 + rnd.bounded(20), (size.lines - b.lines) / 2));
        const QDate d = first.addDays(rnd.bounded(days));
        // Types count up from 10 like the VrstePromena rows above; max keeps the range from being
        // empty when there are no journal types.
        if (!w.order(orderNumber(++n), pairs, d, 10 + rnd.bounded(std::max(1, size.journalTypes)), bigDebit, &b.lines))
            return failed(con, why);
    }
    b.lastOrder = orderNumber(n);
    if (!lines.flush() || !headers.flush() || !t.commit())
        return failed(con, why);
    // Handed over only after the commit, so a failed fill leaves the caller's books as they were.
    if (books)
        *books = b;
    return true;
}

QStringList addOrdersToEnter(ado::Connection& con, const LedgerBooks& books, int count, int lines, quint32 seed,
                             QString* why)
{
    QRandomGenerator rnd(seed);
    QStringList out;
    ado::Transaction t(con);
    if (!t.isActive()) {
        failed(con, why);
        return {};
    }
    Batch l(con, QStringLiteral("INSERT INTO Nalog") + kLineColumns);
    Batch h(con, QStringLiteral("INSERT INTO NalogBr") + kHeaderColumns);
    // With 0 locations every RJ is NULL and no draw is spent on it.
    OrderWriter w{l, h, books, rnd, books.partners, 0};
    // The books are not updated here: after 000123 the first new order is 000124, and a second
    // call with the same books would start there again.
    int n = books.lastOrder.toInt();
    qint64 written = 0;
    for (int i = 0; i < count; ++i) {
        const QString nalog = orderNumber(++n);
        // An odd line count is rounded down to whole pairs. No debit is steered to the big
        // account, though one may draw it.
        if (!w.order(nalog, lines / 2, QDate(books.year, 12, 31), 10, [](int) { return false; }, &written)) {
            failed(con, why);
            return {};
        }
        out << nalog;
    }
    if (!l.flush() || !h.flush() || !t.commit()) {
        failed(con, why);
        return {};
    }
    return out;
}

} // namespace vrk::test
