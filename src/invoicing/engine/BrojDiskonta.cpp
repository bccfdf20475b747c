#include "invoicing/engine/BrojDiskonta.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

// The counter of a discount number: the digits that follow its letter, up
// to the first other character (K0041/PS counts as 41); false when no digit
// follows the letter.
bool brojac(const QString& broj, qint64& vrednost)
{
    qsizetype n = 1;
    while (n < broj.size() && broj.at(n).isDigit() && broj.at(n).unicode() <= 127)
        ++n;
    if (n < 2 || n > 18)
        return false;
    bool ok = false;
    vrednost = broj.mid(1, n - 1).toLongLong(&ok);
    return ok;
}

QString tekst(QChar slovo, qint64 vrednost)
{
    return QString(slovo) + QStringLiteral("%1").arg(vrednost, 4, 10, QLatin1Char('0'));
}

} // namespace

QString BrojDiskonta(ado::Connection& konekcija, qint32 promena, bool samoK)
{
    QSqlQuery q;
    if (!konekcija.select(q, QStringLiteral("SELECT Dokument FROM Racun0 WHERE Diskont <> 0 AND Promena = ?"), {promena}))
        return {};
    qint64 najveci = -1;
    QChar slovo = u'K';
    while (q.next()) {
        const QString broj = q.value(0).toString().trimmed();
        qint64 v = 0;
        if (brojac(broj, v) && v > najveci) {
            najveci = v;
            slovo = broj.at(0);
        }
    }
    if (najveci < 0)
        return QStringLiteral("K0001");
    return tekst(samoK ? QChar(u'K') : slovo, najveci + 1);
}

QString SledeciBrojDiskonta(const QString& broj)
{
    qint64 v = 0;
    if (!brojac(broj, v))
        return {};
    return tekst(broj.at(0), v + 1);
}

} // namespace vrk::invoicing
