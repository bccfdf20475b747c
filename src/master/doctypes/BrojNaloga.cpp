// The number of the journal order a document goes into: by day (journal
// type, month, day), or for counter types the next number after the
// ledger's greatest order of the base kind, or the journal type with the
// document number.  Only a proposal: the posting reserves the number.
#include "master/doctypes/Promene.h"

#include "db/RunState.h"
#include "platform/ado/Connection.h"

#include <QtCore/QVariant>

namespace vrk::master {

namespace {

bool sveCifre(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A whole number of any length plus one, with at least `duzina` digits.
QString sledeci(const QString& cifre, int duzina)
{
    QString n = cifre;
    int i = int(n.size()) - 1;
    for (; i >= 0; --i) {
        if (n.at(i) == QLatin1Char('9')) {
            n[i] = QLatin1Char('0');
            continue;
        }
        n[i] = QChar(n.at(i).unicode() + 1);
        break;
    }
    if (i < 0)
        n.prepend(QLatin1Char('1'));
    while (n.size() > 1 && n.at(0) == QLatin1Char('0'))
        n.remove(0, 1);
    return n.rightJustified(qMax(duzina, 0), QLatin1Char('0'));
}

// The next counter number after the orders of the base kind; false when
// the ledger could not be read.
bool sledeciBrojac(ado::Connection& con, qint32 vrsta, int duzina, QString& broj)
{
    // Text order would put "99" above "000123": the greatest of the plain
    // numbers is found by its length without leading zeros, then its digits.
    const QString samoCifre = con.dialect() == ado::Dialect::Postgres
                                  ? QStringLiteral("TRIM(Nalog) ~ '^[0-9]+$'")
                                  : QStringLiteral("TRIM(Nalog) <> '' AND TRIM(Nalog) NOT GLOB '*[^0-9]*'");
    const QVariant najveci = con.scalar(
        QStringLiteral("SELECT TRIM(Nalog) FROM PrometBr WHERE Vrsta = ? AND %1 "
                       "ORDER BY LENGTH(LTRIM(TRIM(Nalog), '0')) DESC, LTRIM(TRIM(Nalog), '0') DESC LIMIT 1")
            .arg(samoCifre),
        {vrsta});
    if (najveci.isValid()) {
        broj = sledeci(najveci.toString(), duzina);
        return true;
    }
    if (con.lastErrorKind() != ado::ErrorKind::None)
        return false;
    // No plain number: the last three characters of the greatest order
    // carry the count, else the counter starts over.
    const QVariant max = con.scalar(QStringLiteral("SELECT MAX(Nalog) FROM PrometBr WHERE Vrsta = ?"), {vrsta});
    if (!max.isValid() && con.lastErrorKind() != ado::ErrorKind::None)
        return false;
    const QString kraj = max.isNull() ? QString() : max.toString().trimmed().right(3);
    broj = kraj.size() == 3 && sveCifre(kraj) ? sledeci(kraj, duzina) : QStringLiteral("000001");
    return true;
}

} // namespace

bool Promene::setVrstaNaloga(qint16 v)
{
    m_vrstaNaloga = v;
    if (!jeBrojac(v)) {
        const QDate datum = m_datumNaloga.isValid() ? m_datumNaloga : nultiDatum();
        m_brojNaloga = QString::number(v) + datum.toString(QStringLiteral("MMdd"));
        return true;
    }
    if (m_osnovnaPromena == 1 || m_osnovnaPromena == 2) {
        ado::Connection* con = konekcija();
        QString broj;
        if (!con || !sledeciBrojac(*con, m_osnovnaPromena, m_duzina, broj))
            return false;
        m_brojNaloga = broj;
        return true;
    }
    m_brojNaloga = QString::number(v).rightJustified(2, QLatin1Char('0'))
                   + (QStringLiteral("0000") + m_dokument).right(4);
    return true;
}

} // namespace vrk::master
