#pragma once
// The closing of a shop's till day, free of widgets: the posted till
// documents of a day summed by document type and payment kind and by
// article, the closing itself (shift 0 of the day set closed in one
// transaction), the cash takings into the trade book, the sales list of
// the day's report and the retail costing the database makes from the
// warehouse for what was sold.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::retail::kasakraj {

// True when some till document is still open (OK = 0).
bool imaOtvorenih(ado::Connection& con);
// The codes of the shops (locations of type 3), in the database's order.
QStringList prodavnice(ado::Connection& con);

// Which documents a summary takes: the closed ones of a shift (1 to 3),
// every posted one of the day (shift 0, closed or not), or the open ones
// whatever their shift.
enum class Izbor { ZakljuceniSmene, SviDana, Otvoreni };

// One row per document type and payment kind: "Vrsta dokumenta",
// "Nacin placanja", Svega (sales before discount), IznosPopusta and
// IznosPoreza (the VAT contained in the discounted lines), each line
// rounded half to even to the cent before it is summed.  Only posted
// documents of the day and shop.  False with the reason in the
// connection's errors.
bool zbirPlacanja(ado::Connection& con, const QDate& datum, const QString& objekat, Izbor izbor, int smena,
                  ado::Recordset& out);
// One row per article of the day's posted documents of the shop: Artikal,
// Barkod, Naziv, Prodato, "Prodajna Vrednost", "Iznos Popusta"; a shift
// above 0 takes only that shift's documents, closed or not.
bool zbirArtikala(ado::Connection& con, const QDate& datum, const QString& objekat, int smena, ado::Recordset& out);

// Closes the posted shift-0 documents of the day and shop in one
// transaction; it is kept only when it changed a row.  The number of
// documents closed, 0 when none, -1 on a database error.
int zakljuci(ado::Connection& con, const QDate& datum, const QString& objekat);

// The day's cash sales before discount: Svega of the rows whose payment
// kind is "Gotovina" in any letter case.
Money gotovina(ado::Recordset& zbir);

// The cash takings of the day into the trade book: nothing when a payment
// is already entered for the shop on the next day; otherwise pitaj (the
// question, given the amount) decides, and the row is written under the
// numbering lock after checking again, so two workstations never both
// write it.  Dated on the day, its payment on the next day.
enum class UpisTK { Upisano, VecUpisano, Odustao, Greska };
// The closing's own line of a shop's day is in the trade book (the takings'
// transfer then leaves that day out); nullopt when it could not be read.
std::optional<bool> gotovinaUpisana(ado::Connection& con, const QString& objekat, const QDate& datum);
UpisTK upisiGotovinu(ado::Connection& con, const QString& objekat, const QDate& datum, Money iznos,
                     const std::function<bool(Money)>& pitaj);

// The sales of the day per article and price for the report "Kasa Kraj".
bool prodajaPoArtiklima(ado::Connection& con, const QDate& datum, const QString& objekat, int smena,
                        ado::Recordset& out);

// Asks the database's routine KreirajKalkMPIzlaz for the retail costing of
// the day's sales taken from the warehouse.  True with the costing's
// number in *broj (empty when the routine gave no row); false with the
// reason in *greska.
bool napraviKalkMpIzlaz(ado::Connection& con, const QDate& zaDan, const QString& prodavnica, const QString& magacin,
                        QString* broj, QString* greska);

// The fiscal printer's daily report through its component: Otvori, the
// report only when that answered True, Zatvori always.  False when the
// component is missing or a call failed (the caller shows the message).
bool zakljuciFiskalniDan(const QString& korisnikIme, const QString& konekcija);
// True when a fiscal-printer component is installed on this workstation.
bool fiskalniPrinterInstaliran();

} // namespace vrk::retail::kasakraj
