/*
 * Builds payroll-order files for the import tests out of a few editable records. A test takes the
 * lines of mart(), changes single fields and hands them to pisi, which looks the fields up by
 * column name and passes columns and rows to pisiRowset. Column order and types come from kPolja
 * alone, so a record and its file cannot disagree on them.
 */
#pragma once
// A payroll-order file as the payroll platform writes it: the fourteen
// columns (and a cost centre the import does not read), one record a line.

#include "RazmjenaFixture.h"

namespace vrk::test::plate {


// The first four fields must stay first and in this order: mart() fills them by position and
// leaves the rest to the defaults.
struct Stavka
{
    QString redBroj, konto, duguje, potrazuje;
    QString partner, opis = QStringLiteral("Neto zarada");
    QString pib = QStringLiteral("02-345678"), nalog = QStringLiteral("77"), vrsta = QStringLiteral("40");
    QString datumNaloga = QStringLiteral("2025-03-31T00:00:00"), datum = QStringLiteral("2025-03-31T00:00:00");
    QString promena = QStringLiteral("40"), protokol = QStringLiteral("1110000003"), dokument;
};

// Name and type number of each column; pisiRowset gives 202 a size of 255 and other types 0.
inline const QList<QPair<QString, int>> kPolja{{"PIBFirme", 202}, {"Nalog", 202},   {"Vrsta", 2},     {"DatumNaloga", 7},
                                        {"RedBroj", 3},    {"Konto", 202},   {"Partner", 202}, {"Dokument", 202},
                                        {"Datum", 7},      {"Promena", 5},   {"Opis", 202},    {"Duguje", 6},
                                        {"Potrazuje", 6},  {"Protokol", 3},  {"RJ", 202}};

// The three lines of a March payroll: 100.00 against 60.00 and 40.004.
inline QList<Stavka> mart()
{
    Stavka a{QStringLiteral("1"), QStringLiteral("5200"), QStringLiteral("100.00"), QStringLiteral("0")};
    Stavka b{QStringLiteral("2"), QStringLiteral("4500"), QStringLiteral("0"), QStringLiteral("60.00")};
    b.partner = QStringLiteral("0001");
    // 60.00 and 40.004 make 100.004, so the order balances against 100.00 only after rounding to 2
    // decimals.
    Stavka c{QStringLiteral("3"), QStringLiteral("4510"), QStringLiteral("0"), QStringLiteral("40.004")};
    c.opis.clear();
    return {a, b, c};
}

// Columns named in bez are left out of both the field list and the rows.
inline bool pisi(const QString& putanja, const QList<Stavka>& stavke, const QStringList& bez = {})
{
    QList<QPair<QString, int>> polja;
    for (const auto& p : kPolja)
        if (!bez.contains(p.first))
            polja << p;
    QList<QList<std::optional<QString>>> redovi;
    for (const Stavka& s : stavke) {
        const QHash<QString, QString> v{{"PIBFirme", s.pib},   {"Nalog", s.nalog},       {"Vrsta", s.vrsta},
                                        {"DatumNaloga", s.datumNaloga}, {"RedBroj", s.redBroj}, {"Konto", s.konto},
                                        {"Partner", s.partner}, {"Dokument", s.dokument}, {"Datum", s.datum},
                                        {"Promena", s.promena}, {"Opis", s.opis},         {"Duguje", s.duguje},
                                        {"Potrazuje", s.potrazuje}, {"Protokol", s.protokol}, {"RJ", "77"}};
        QList<std::optional<QString>> r;
        for (const auto& [ime, tip] : polja) {
            const QString t = v.value(ime);
            // An empty text is a missing value in a column of another type, but a present empty
            // string in a 202 column.
            r << (t.isEmpty() && tip != 202 ? std::nullopt : std::optional(t));
        }
        redovi << r;
    }
    return pisiRowset(putanja, polja, redovi);
}


} // namespace vrk::test::plate
