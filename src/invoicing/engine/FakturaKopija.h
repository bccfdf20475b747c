#pragma once
// What one run of the copy engine is asked to make and what it made.

#include "invoicing/engine/Faktura.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QVariant>

namespace vrk::invoicing {

struct Faktura::Kopija
{
    // Storno: lines negated; Korektivni: the head alone; both dated and
    // referred to the source as a correction.  Kopija: a plain copy.
    enum class Vrsta { Storno, Korektivni, Kopija };
    Vrsta vrsta = Vrsta::Kopija;
    qint32 izvor = 0;          // Broj of the source
    bool novaGlava = true;     // make a head, else add to cilj
    qint32 cilj = 0;           // Broj of the target (made or given)
    QString dokument;          // Dokument of a new head
    QDate datum;               // date of a storno or corrective head
    // Head columns (upper-cased names) given other values than the copy's.
    QHash<QString, QVariant> zamene;
    int redBroj = 1;           // number of the next line written

    // What went wrong: false, with the first database error or the text.
    bool neuspeh(ado::Connection& c, const QString& tekst = QString());
    int broj = 0;
    QString opis;
};

} // namespace vrk::invoicing
