#pragma once
// The supplier's invoice in a document's header against the document's
// lines.  A difference up to half a euro either way is the invoice's own
// rounding: the document is posted, the difference on the location's
// margin account.  A larger one means the header or the lines are wrong,
// and the document is not posted until one of them is mended.  One rule
// for every document that carries a supplier's invoice: the goods
// documents, the costings, and the warnings shown while they are typed.
#include "platform/core/Money.h"

namespace vrk::goods {

inline constexpr Money kZaokruzenjeFakture = Money::fromUnits(Money::Scale / 2);

inline constexpr bool razlikaFaktureUZaokruzenju(Money razlika)
{
    return razlika <= kZaokruzenjeFakture && -razlika <= kZaokruzenjeFakture;
}

} // namespace vrk::goods
