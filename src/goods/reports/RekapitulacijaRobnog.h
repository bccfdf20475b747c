#pragma once
// The thirteen report kinds of the goods recapitulation: their tab
// captions and titles, the value columns by direction and price type, the
// query of each kind around the filter condition, the totals query and the
// report each kind prints.  Widget-free.

#include "goods/reports/UslovRobnoRek.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::goods {

struct VrstaRekapitulacije
{
    const char* natpis;  // tab caption
    const char* opis;    // tool tip, the title ("xx" stands for N)
    const char* izvestaj;
};

// Kinds 1 to 13; nullptr for any other.
const VrstaRekapitulacije* vrstaRekapitulacije(int vrsta);
constexpr int kBrojVrsta = 13;

struct UpitRekapitulacije
{
    // Empty for a kind that is not defined.
    QString sql;
    QVariantList parametri;
    // The totals over the view; empty for the kinds without them (9, 13).
    QString ukupno;
    QVariantList parametriUkupno;
};

namespace RekapitulacijaRobnog {

// Inputs when the document-type box begins with "1".
bool ulaz(const QString& promena);
// The value columns of a kind (V).
QString vrednosti(bool ulaz, int vrsta, qint32 tipCene);
// N of the first-N kind: the box's whole number, 50 when empty.
int brojPrvih(const QString& top);
// The title: the tool tip with every "xx" replaced by the Top box.
QString naslov(int vrsta, const QString& top);
// The report a kind prints: the input or output layout of the article
// kinds by the box's value, the other layouts of 9 and 13 with the switch.
QString izvestaj(int vrsta, const QString& promena, bool marevanka);

// The query of a kind (0 runs as 1) with the condition built for it.
UpitRekapitulacije upit(int vrsta, UslovRobnoRek& uslov, const FilterRobnoRek& f, bool marevanka,
                        const QString& top);

} // namespace RekapitulacijaRobnog

} // namespace vrk::goods
