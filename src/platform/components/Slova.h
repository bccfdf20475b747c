#pragma once
// Amount in words for printed invoices ("VRKKonvert.Slova").  Report scripts
// set ImeValute and call Slovima with the amount as text; the words are
// Serbian Latin (ekavian), written the way invoices write them: each number
// group joined into one word ("hiljadudvestatridesetčetiri"), so nothing can
// be slipped in between, followed by the cents as a fraction ("i 56/100").

#include <QtCore/QString>

namespace vrk {
class Money;
}

namespace vrk::components {

class Slova
{
public:
    // Currency name put after the words of the whole part ("EUR", "eura");
    // empty gives the words alone.
    QString ImeValute;

    // The amount as text with '.' or ',' as decimal mark (grouping marks of
    // the other kind allowed); rounded to cents as printed figures are (half
    // away from zero).  Text that is no number
    // gives an empty result.
    QString Slovima(const QString& amount) const;
    QString Slovima(const Money& amount) const;

    // Words of a whole non-negative number ("dvadesetjedan"), no cents.
    static QString celiBroj(quint64 value);
};

} // namespace vrk::components
