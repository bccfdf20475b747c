/*
 * Builds small invoice books for the copy tests and turns their tables into text that can be
 * compared before and after a copy. tabele creates the tables first, then zaglavlje and linija
 * insert headers and lines described by structs whose defaults leave a test to name only what
 * matters to it. The readers list fixed columns in key order, so equal content gives equal text.
 */
#pragma once
// Two bookkeepings of one database kind for the invoice copy: the open one
// (the source, year 2025) and the target, each with the invoice, article
// and partner tables of a new firm-year, and helpers that write invoices
// and read whole tables back as text.

#include "../../tests/RazmjenaFixture.h"

#include "core/settings/Opcije.h"
#include "db/template/WorkingTemplate.h"
#include "platform/core/Money.h"

namespace vrk::test::prenos {

// Creates only the six named tables from the working template and stops at the first failure.
// Tables that already exist are kept, with their rows.
inline bool tabele(ado::Connection& con)
{
    const QStringList imena{"Racun0", "Racun", "RacunU0", "RacunU", "Artikli", "Partneri"};
    for (const db::TableDef& t : db::workingTemplateTables())
        if (imena.contains(t.name()) && !db::createTableIfMissing(con, t))
            return false;
    return true;
}

// The text must be a valid amount, since the parse result is dereferenced unchecked. Amounts are
// written as text so that 12.1 never passes through a binary double.
inline QVariant iznos(const char* t)
{
    return QVariant::fromValue(*Money::parse(QLatin1String(t)));
}

// The fields up to datum have no default. ikof and ikofRef default to an invalid QVariant, which
// is bound as NULL.
struct Zaglavlje
{
    int broj;
    QString dokument;
    QVariant datum;           // QDate or QDateTime
    QVariant jikr = QStringLiteral("JIKR");
    QString partner = QStringLiteral("000001");
    const char* iznos = "0";
    int promena = 225;
    QVariant ikof = {};
    QVariant ikofRef = {};
    QString objekat = QStringLiteral("01");
};

// Only the table name is put into the SQL text; the values are bound by position, so their order
// must follow the column list.
inline bool zaglavlje(ado::Connection& con, const QString& tabela, const Zaglavlje& z)
{
    if (con.execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Promena, Datum, Partner, Objekat, Iznos, Jikr, "
                                   "Ikof, IkofRef, Knjizeno, Protokol, BrojNoCash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, 0, 0, 0)")
                        .arg(tabela),
                    {z.broj, z.dokument, z.promena, z.datum, z.partner, z.objekat, iznos(z.iznos), z.jikr, z.ikof,
                     z.ikofRef}))
        return true;
    qWarning("%s", qPrintable(con.lastErrorText()));
    return false;
}

// The defaults agree with each other: 1 x 10 = 10, and 10 plus 21 % is 12.1. Nothing recalculates
// them, so a test that changes kolicina, cena or stopa must also set the amounts that depend on
// it.
struct Linija
{
    int broj;
    int redBroj;
    int sifra = 1;
    double kolicina = 1;
    const char* cena = "10";
    const char* cenaSaPdv = "12.1";
    double stopa = 21;
    double rabat = 0;
    const char* iznos = "10";
};

// Tarifa is P1 whatever stopa says.
inline bool linija(ado::Connection& con, const QString& tabela, const Linija& l)
{
    if (con.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, CenaSaPdv, Stopa, Rabat, "
                                   "Iznos, Tarifa, Knjizeno, Protokol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'P1', 0, 0)")
                        .arg(tabela),
                    {l.broj, l.redBroj, l.sifra, l.kolicina, iznos(l.cena), iznos(l.cenaSaPdv), l.stopa, l.rabat,
                     iznos(l.iznos)}))
        return true;
    qWarning("%s", qPrintable(con.lastErrorText()));
    return false;
}

// Promena, Jikr, Ikof and IkofRef are not read, so a difference in them does not show here.
inline QString zaglavlja(ado::Connection& con, const QString& tabela = QStringLiteral("Racun0"))
{
    return redovi(con, tabela,
                  QStringLiteral("Broj, Dokument, Datum, Partner, Objekat, Iznos, Knjizeno, Protokol, BrojNoCash"),
                  QStringLiteral("Broj"));
}

// Sorted by RedBroj as well, because the lines of one invoice share Broj. Stopa, Rabat and Tarifa
// are left out.
inline QString stavke(ado::Connection& con, const QString& tabela = QStringLiteral("Racun"))
{
    return redovi(con, tabela, QStringLiteral("Broj, RedBroj, Sifra, Kolicina, Cena, CenaSaPdv, Iznos, Knjizeno, Protokol"),
                  QStringLiteral("Broj, RedBroj"));
}

inline QString artikli(ado::Connection& con)
{
    return redovi(con, QStringLiteral("Artikli"), QStringLiteral("Sifra, Artikal, NazivArtikla, Barkod, Opis, Cena"),
                  QStringLiteral("Sifra"));
}

inline QString partneri(ado::Connection& con)
{
    return redovi(con, QStringLiteral("Partneri"), QStringLiteral("Partner, NazivFirme, Mesto, PIB, Telefon"),
                  QStringLiteral("Partner"));
}

} // namespace vrk::test::prenos
