#pragma once
// What the single and the collective work-order windows share about their
// headers: opening the orders (the tables made in a book that lacks them)
// and the customer's data beside the customer's code.

#include <QtCore/QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;

namespace vrk {
namespace ado {
class Connection;
class Recordset;
}
namespace master {
class Objekat;
class Partner;
}
}

namespace vrk::production {

// The partner columns the four customer labels show, in their order.
extern const char* const kKolonePartneraNaloga[4];

// Opens every header of RNalog by Broj for editing.  A book without the
// work-order tables gets them, and the message asking to open the option
// again; false whenever the window is not to open.
bool otvoriZaglavljaNaloga(ado::Connection* con, ado::Recordset& rs0);

// The four labels from the loaded partner, empty when none is loaded.
void prikaziPartneraNaloga(master::Partner* partner, QLabel* const (&labele)[4]);

// The customer's code as the field is left: a code other than the loaded
// one loads that partner; one that does not exist beeps, says so in the
// labels (the second filled with stars when asked) and is refused.
bool proveriKupcaNaloga(master::Partner* partner, QString& ucitani, const QString& tekst, QLabel* const (&labele)[4],
                        bool zvezdice);

// A warehouse code as the field is left: its name in the status bar, or
// "Neispravna šifra objekta" and refused.  The finished-goods box (gotovi)
// also refuses a shop, the reason shown in a box (on the status bar alone
// when the box was left by the mouse).  The location object is
// made at its first use.
bool proveriMagacinNaloga(std::unique_ptr<master::Objekat>& objekat, ado::Connection* con, const QString& tekst,
                          bool gotovi = false, const QString& naslov = QString());

// A header field left while a header is entered is checked; a refused
// field takes the focus back, the field it came from not checked on the
// way.  True when the event is the refused field's.
bool vratiOdbijenoPolje(QObject* o, QEvent* e, QLineEdit* const* polja, int broj, bool& vracam,
                        const std::function<bool(int)>& proveri);

// While vratiOdbijenoPolje checks a box: whether the box was left by the
// mouse.  A check then says why on the status bar alone: a message box
// would swallow the click that left the box ("Odustani" among them), so the
// window could not be left; the save asks again, in a box.
bool napustenoMisem();

// A header box its table cannot store empty, with the words that ask for it.
struct ObaveznoPolje
{
    int index;
    const char* poruka;
    // A quantity: 0 or what is no number is as good as empty.
    bool kolicina = false;
};

// Before a header is saved: the first required box left empty, in the
// order given, is asked for in words that name it, takes the keyboard
// and keeps the save back (true), so the database is not left to answer
// with a constraint that names only a column.
bool odbijPraznoZaglavlje(QLineEdit* const* polja, std::initializer_list<ObaveznoPolje> obavezna,
                          const QString& naslov);

// A warehouse box the location list does not hold, in a header about to
// be saved.
struct MagacinZaglavlja
{
    int index;
    const char* naziv; // the box's caption, as the message names it
    bool gotovi = false; // the finished-goods box: no shop
};

// Before a header is saved: a warehouse code that no location of the book
// has (a default taken from the settings or the new order, never typed
// and so never checked as its box is left) is named with its box, takes
// the keyboard and keeps the save back (true): an order is never stored
// with a warehouse its requisitions and receipt could not be made in, nor
// with a shop for its finished goods.
bool odbijNepostojeciMagacin(std::unique_ptr<master::Objekat>& objekat, ado::Connection* con,
                             QLineEdit* const* polja, std::initializer_list<MagacinZaglavlja> magacini,
                             const QString& naslov);

} // namespace vrk::production
