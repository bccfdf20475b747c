/*
 * Splits the arguments into an upper-cased command and its values: "/emailvp" "/123" gives
 * "EMAILVP" and "123", and no arguments give an empty Komanda.
 */
#include "companions/support/Komanda.h"

namespace vrk::companions {

Komanda procitajKomandu(const QStringList& arguments)
{
    Komanda k;
    if (arguments.isEmpty())
        return k;
    k.naziv = arguments.first().mid(arguments.first().startsWith(u'/') ? 1 : 0).toUpper();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        k.vrednosti << arguments[i].mid(arguments[i].startsWith(u'/') ? 1 : 0);
    return k;
}

} // namespace vrk::companions
