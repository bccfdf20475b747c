#pragma once
// The command lines the companions take: a command ("/EMAILVP") and its
// value written right after a "/" ("/123"), or values without one.

#include <QtCore/QStringList>

namespace vrk::companions {

struct Komanda
{
    QString naziv;        // the command in upper case, without its "/"
    QStringList vrednosti;  // the following arguments, one leading "/" dropped
};

Komanda procitajKomandu(const QStringList& arguments);

} // namespace vrk::companions
