/*
 * Rounds a balance amount by its place in the list of roundings, whose texts must keep the order
 * the index arithmetic relies on.
 */
#include "ledger/balance/ZaokruzivanjeBilansa.h"

namespace vrk::ledger {

QStringList stavkeZaokruzivanja()
{
    return {QStringLiteral("Bez zaokruzivanja"), QStringLiteral("3 decimale"), QStringLiteral("2 decimale"),
            QStringLiteral("1 decimala"),        QStringLiteral("cijeli broj"), QStringLiteral("desetine"),
            QStringLiteral("stotine"),           QStringLiteral("hiljade")};
}

Money zaokruziBilans(Money iznos, int indeks)
{
    if (indeks >= 1 && indeks <= 4)
        return iznos.rounded(4 - indeks, Rounding::HalfEven);
    if (indeks < 5 || indeks > 7)
        return iznos;
    int64_t jedinica = 1;
    // Index 5 gives 10, 6 gives 100 and 7 gives 1000.
    for (int i = 4; i < indeks; ++i)
        jedinica *= 10;
    const int64_t ceo = iznos.rounded(0, Rounding::HalfEven).units() / Money::Scale;
    const int64_t apsolutni = ceo < 0 ? -ceo : ceo;
    const int64_t ostatak = apsolutni % jedinica;
    // For -1250 and index 6 the remainder is 50, twice that reaches 100, so 1250 goes up to 1300
    // and the result is -1300.
    const int64_t zaokruzen = ostatak * 2 >= jedinica ? apsolutni + (jedinica - ostatak) : apsolutni - ostatak;
    return Money::fromInt(ceo < 0 ? -zaokruzen : zaokruzen);
}

} // namespace vrk::ledger
