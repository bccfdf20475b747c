#pragma once
// The small firm-years the tests of the books check write straight into
// their tables, and the run of the whole check over them.

#include "checks/KontrolaKnjiga.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QStringList>

namespace vrk::test::knjigezaproveru {

inline bool izvrsi(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    if (c.execute(sql, p))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
    return false;
}

// What a new firm-year starts with: the standard document types and
// chart, the default location "01".
inline bool standardnoKnjigovodstvo(ado::Connection& c)
{
    QString why;
    if (db::upisiStandardnoKnjigovodstvo(c, false, &why))
        return true;
    qWarning("the standard books were not written: %s", qPrintable(why));
    return false;
}

// A journal line of an order, automatic (tPromet) or booked (Promet).
inline bool stavka(ado::Connection& c, const char* tabela, const QString& nalog, int rb, const QString& konto,
                   const char* duguje, const char* potrazuje, int protokol = 0, const QString& partner = QString())
{
    return izvrsi(c,
                  QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Partner, Dokument, Datum, Duguje, Potrazuje, "
                                 "Protokol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(tabela)),
                  {nalog, rb, konto, partner.isEmpty() ? QVariant() : QVariant(partner), QStringLiteral("D-%1").arg(protokol),
                   QDate(2026, 3, 10), QString::fromLatin1(duguje), QString::fromLatin1(potrazuje),
                   protokol ? QVariant(protokol) : QVariant()});
}

// An order's header, automatic (tPrometBr) or booked (PrometBr).
inline bool zaglavlje(ado::Connection& c, const char* tabela, const QString& nalog, int vrsta, const char* duguje,
                      const char* potrazuje, int stavki, int knjizeno = 1)
{
    return izvrsi(c,
                  QStringLiteral("INSERT INTO %1 (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, Saldo, "
                                 "Stavki, Knjizeno) VALUES (?, ?, ?, ?, ?, 0, ?, ?)")
                      .arg(QLatin1String(tabela)),
                  {nalog, vrsta, QDate(2026, 3, 10), QString::fromLatin1(duguje), QString::fromLatin1(potrazuje),
                   stavki, knjizeno});
}

// The whole check, with the settings a firm-year of the template starts with.
inline QVector<checks::RazlikaKnjiga> razlike(ado::Connection& c, const checks::PodesavanjaKnjiga& p = {})
{
    checks::PodesavanjaKnjiga s = p;
    if (s.podrazumevaniObjekat.isEmpty())
        s.podrazumevaniObjekat = QStringLiteral("01");
    QVector<checks::RazlikaKnjiga> r;
    QString why;
    if (!checks::proveriKnjige(c, QStringLiteral("01"), QStringLiteral("2026"), s, &r, &why))
        qWarning("the books could not be read: %s", qPrintable(why));
    for (const checks::RazlikaKnjiga& x : std::as_const(r))
        qDebug().noquote() << x.knjiga << x.opis;
    return r;
}

// The sentences of one book's rows.
inline QStringList recenice(const QVector<checks::RazlikaKnjiga>& r, const QString& knjiga)
{
    QStringList s;
    for (const checks::RazlikaKnjiga& x : r)
        if (x.knjiga == knjiga)
            s << x.opis;
    return s;
}

inline QStringList sveRecenice(const QVector<checks::RazlikaKnjiga>& r)
{
    QStringList s;
    for (const checks::RazlikaKnjiga& x : r)
        s << x.opis;
    return s;
}

} // namespace vrk::test::knjigezaproveru
