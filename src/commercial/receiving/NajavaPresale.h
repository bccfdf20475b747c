#pragma once
// An announcement of the presale database as the working database's
// routines read it, and the routines that turn a processed announcement
// into a document of the working book, registered for the announcement
// window's calls:
//
//   "PresaleKalkIzNajava" @Broj, @Dokument, @Promena: the wholesale costing
//     (125, or 127 for a partner "66...") of a goods-receipt announcement;
//   "PresaleRacunNajava" @Broj: the customer return (231) of a return
//     announcement.
//
// Each answers one row whose first column is the document's number, or
// fails with the reason in the working connection's errors; the
// announcement gets status 9 and the number only after its document was
// committed.  No widgets.

#include "commercial/presale/PresaleRutina.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial::najava {

struct StavkaNajave
{
    qint32 sifra = 0;
    Money kolicina;  // received
    Money cena;
    Money rabat, rabatEx;  // percent
};

struct Najava
{
    qint32 broj = 0;
    QString partner, partnerGk, objekat, brFakture, putnik, kalkulacija;
    QDate datumFakture;
    Money iznos;
    QVariant tipPovrataId;
    // Every line in the order entered; received 0 among them.
    QList<StavkaNajave> stavke;
};

using IshodNajave = commercial::IshodPresale;

// The announcement and its lines as the presale database holds them now;
// false with *greska set (also for an announcement that is not there).
bool procitajNajavu(ado::Connection& prs, qint32 broj, Najava& n, QString* greska);

// The announcement read for a document of the working book and checked:
// a partner (refused with `bezPartnera` when empty), a warehouse of the
// working database's list (n.objekat then as the list keeps it), some
// quantity received (n.stavke then only those lines), every item in the
// master; false with *greska set, nothing written.
bool najavaZaDokument(ado::Connection& prs, ado::Connection& baza, qint32 broj, const QString& bezPartnera, Najava& n,
                      QString* greska);

// Status of the announcement (and, when given, the number of the document
// made from it); false with the error in the connection's list.
bool postaviStatusNajave(ado::Connection& prs, qint32 broj, int status, const QString& dokument = QString());

// The announcement closed after its document was committed; a failed write
// is reported in the answer, the document standing (a second run finds it
// by its mark).
IshodNajave zavrsiNajavu(ado::Connection& prs, const IshodNajave& ishod, qint32 broj);

// Registers both routines under their names.
void registrujRutineNajave();

} // namespace vrk::commercial::najava
