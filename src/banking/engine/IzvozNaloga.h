#pragma once
// The marked payment orders as one XML batch for the bank's e-banking
// client.  The batch is built from a skeleton: the root's first child is
// the pattern of one order, filled once per order; everything else of the
// skeleton (declaration, namespaces, other children) stays as it is.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace vrk::banking {

struct IzvozNaloga
{
    QByteArray xml;     // the batch, in the skeleton's encoding
    int broj = 0;       // orders written
    QString greska;     // empty when the batch was built
};

// Builds the batch.  sablonIme names the skeleton in messages; each order
// holds the columns of the order table by name.  A skeleton that does not
// parse, a pattern without the child nodes the fields go into, or an order
// without its date gives the reason in greska and no batch.
IzvozNaloga napraviIzvozNaloga(const QByteArray& sablon, const QString& sablonIme, const QList<QVariantMap>& nalozi);

// Writes the shipped skeleton "pmtorderrq.tmpl" into the folder unless one
// is there; false when it could not be written.
bool instalirajSablonNaloga(const QString& folder);

} // namespace vrk::banking
