#pragma once
// Barcodes printed by shop scales: 13 characters, a prefix the caller
// accepts ("20", "27" ...), the item's code in the first seven characters
// and the weight in grams in characters 8 to 12.  The item is looked up by
// the first seven characters, prefix included.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::master {

struct VagaBarkod
{
    bool vaga = false;   // the text is a scale barcode
    QString sifra;       // code to look up: the first seven characters, or the text as typed
    double kolicina = 0; // the weight in kilograms, to 3 decimals (scale barcodes only)
};

// Reads the text as a scale barcode when it is one for one of the
// prefixes; any other text comes back unchanged as the code to look up.
VagaBarkod citajVagaBarkod(const QString& tekst, const QStringList& prefiksi);

} // namespace vrk::master
