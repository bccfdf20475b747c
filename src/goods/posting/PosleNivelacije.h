#pragma once
// A posted document's lines of an item at a location kept at selling
// prices, when a levelling posted after the document repriced the item
// there: the pieces the lines moved stood at the old price, the location's
// stock now stands at the new one.  A change of those lines would give back
// or take pieces at a price the stock no longer keeps; the posting and the
// goods window refuse it with the words built here.
#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <utility>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

struct StavkaPreNivelacije
{
    Money kolicina;  // what the lines moved: in minus out
    Money cena;      // the one price they moved it at
    Money sada;      // the price the location holds the item at now
    QString artikal;      // code and name
    QString nivelacija;   // the latest such levelling, as the user knows it
};

// The items of posting `protokol` at `objekat` (one item where `sifra` is
// given) whose lines moved them at one price the location no longer keeps
// since a levelling posted after it; nothing when the read fails (*ok
// false).
QList<std::pair<qint32, StavkaPreNivelacije>> stavkePreNivelacije(ado::Connection& c, qint32 protokol,
                                                                  const QString& objekat, std::optional<qint32> sifra,
                                                                  bool* ok = nullptr);

// The refusal of document `dokument` moving such an item again as given
// (`ima` false: no line of it left): `uvoz` for goods an input brings in
// at its own price, `cene` for such an input whose prices would be taken
// as the latest, `pitanje` where its posting asks whether they are;
// `izlaz` where the document's lines are typed as outputs.  Empty where
// the change keeps the stock whole.
struct IzmenaPosleNivelacije
{
    bool ima = true;
    Money kolicina;
    Money cena;
    bool uvoz = false;
    bool cene = false;
    bool pitanje = false;
    bool izlaz = false;
};
QString porukaPosleNivelacije(const QString& dokument, const QString& objekat, const StavkaPreNivelacije& s,
                              const IzmenaPosleNivelacije& izmena);

// The refusal of deleting document `dokument` (`par`: through its paired
// document, which moved the item at `objekat`): its lines would be taken
// back at the price they moved at out of a stock that stands at the
// levelling's; a storno moves the goods back at the current price.
QString porukaBrisanjaPosleNivelacije(const QString& dokument, const QString& par, const QString& objekat,
                                      const StavkaPreNivelacije& s);

// A paired document its caller writes again itself (the goods window's
// copies), replacing the earlier one of key `stari` at `objekat`: for each
// item a later levelling repriced there, the price its new lines keep
// (into *cene) when `kolicine` (in minus out, per item) moves it as the
// earlier one did, else the refusal of document `dokument` by the
// levelling's name (`izlaz`: the document's lines are typed as outputs).
// Nothing at a location that keeps no one price; *ok false when the read
// fails.
QString parPonovoPosleNivelacije(ado::Connection& c, qint32 stari, const QString& objekat, const QString& dokument,
                                 const QHash<qint32, Money>& kolicine, bool izlaz, QHash<qint32, Money>* cene,
                                 bool* ok);

// Whether moving the item as given leaves it as posted: the same quantity,
// for goods brought in at the same price too.
bool kaoProknjizeno(const StavkaPreNivelacije& s, Money kolicina, Money cena, bool uvoz);

} // namespace vrk::goods
