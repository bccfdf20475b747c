/*
 * Marks a posted till document as sent to the till by writing a text with a running number and the
 * time into TekstPre. The head is read first to tell the refusals apart, then updated under the
 * same conditions.
 */
#include "companions/support/OznakaKase.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::companions {

namespace {
// The SQL below spells this prefix out again; change them together, or marked documents would no
// longer be recognised or counted.
const QString kOznaka = QStringLiteral("POSLATO NA KASU");
}

QString tekstIshoda(IshodOznake i)
{
    switch (i) {
    case IshodOznake::Oznacen:
        return QStringLiteral("poslato na kasu");
    case IshodOznake::NePostoji:
        return QStringLiteral("dokument ne postoji");
    case IshodOznake::NijeProknjizen:
        return QStringLiteral("dokument nije proknjizen");
    case IshodOznake::VecPoslat:
        return QStringLiteral("dokument je vec poslat");
    case IshodOznake::Greska:
        break;
    }
    return QStringLiteral("greska");
}

IshodOznake oznaciPoslatoNaKasu(ado::Connection& c, qint32 broj, const QDateTime& vreme, QString* oznaka,
                                QString* greska)
{
    QSqlQuery q(c.database());
    if (!c.select(q, QStringLiteral("SELECT Knjizeno, TekstPre FROM Izlaz0 WHERE Broj = ?"), {broj})) {
        if (greska)
            *greska = c.lastErrorText();
        return IshodOznake::Greska;
    }
    if (!q.next())
        return IshodOznake::NePostoji;
    if (q.value(0).isNull() || q.value(0).toInt() == 0)
        return IshodOznake::NijeProknjizen;
    if (q.value(1).toString().startsWith(kOznaka))
        return IshodOznake::VecPoslat;
    q.finish();
    // The till's receipts are numbered in the order they are printed.
    const qint64 racun =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE TekstPre LIKE 'POSLATO NA KASU%'")).toLongLong()
        + 1;
    // With two documents already marked, the third at 14:05 gets "POSLATO NA KASU 3 14:05".
    const QString tekst = kOznaka + QStringLiteral(" %1 %2").arg(racun).arg(vreme.toString(QStringLiteral("HH:mm")));
    qint64 redova = 0;
    // The conditions are repeated because the head may have changed since it was read; a mark set
    // meanwhile is not overwritten, and zero changed rows are answered with VecPoslat.
    if (!c.execute(QStringLiteral("UPDATE Izlaz0 SET TekstPre = ? WHERE Broj = ? AND Knjizeno <> 0 AND (TekstPre IS NULL "
                                  "OR TekstPre NOT LIKE 'POSLATO NA KASU%')"),
                   {tekst, broj}, &redova)) {
        if (greska)
            *greska = c.lastErrorText();
        return IshodOznake::Greska;
    }
    if (redova == 0)
        return IshodOznake::VecPoslat;
    if (oznaka)
        *oznaka = tekst;
    return IshodOznake::Oznacen;
}

} // namespace vrk::companions
