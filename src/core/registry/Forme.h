#pragma once
// The registry of forms: a menu, a toolbar button or a form of a lower
// library opens a form of a higher one by its design name ("frmKalkMp",
// "modRobno.OtvoriRobno") without including it.  The library that owns the
// form registers an opener at start; the opener takes the arguments of the
// form's `Prikaz` in order and whether to show it modally, and answers
// success or the error it met.  A name nobody registered answers the
// standard "not in this version" message.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <functional>

class QObject;

namespace vrk::app {

// What an opening came to.  broj, tekst and sqlState describe a failure
// (sqlState set when a database refused, as the connection's error list
// names it).
struct Ishod
{
    bool uspeh = true;
    int broj = 0;
    QString tekst;
    QString sqlState;
    // True when no opener was registered under the name.
    bool nijeRegistrovano = false;
    // True when the opener refused and has already told the user why: a
    // caller that reports failures says nothing more.
    bool receno = false;
    // The form the opener showed, where it gives it: a caller that keeps
    // one shared instance passes it back as the opener's last argument.
    QObject* forma = nullptr;

    static Ishod ok() { return {}; }
    // The form refused to open and said why itself.
    static Ishod odbijeno(const QString& tekst = QString())
    {
        Ishod i = greska(0, tekst);
        i.receno = true;
        return i;
    }
    static Ishod greska(int broj, const QString& tekst, const QString& sqlState = QString())
    {
        Ishod i;
        i.uspeh = false;
        i.broj = broj;
        i.tekst = tekst;
        i.sqlState = sqlState;
        return i;
    }
};

using Otvarac = std::function<Ishod(const QVariantList& argumenti, bool modalno)>;

// Names are matched without regard to letter case.  Registering a name
// again replaces its opener.
void registrujFormu(const QString& ime, Otvarac otvarac);
void odjaviFormu(const QString& ime);
bool imaFormu(const QString& ime);
// Every registered name, as the registry keeps it (lower case), sorted.
QStringList registrovaneForme();

// The message shown for a name nobody registered.
QString porukaNedostupno();

// Runs the opener of the name.  Unregistered: shows porukaNedostupno()
// (application title, information icon) and answers a failure with
// nijeRegistrovano set.  An exception of the opener becomes a failure.
Ishod otvoriFormu(const QString& ime, const QVariantList& argumenti = {}, bool modalno = false);

// The same without the message: callers that report in their own words.
Ishod pokusajFormu(const QString& ime, const QVariantList& argumenti = {}, bool modalno = false);

// Sees every opening before its opener runs, with the nesting depth (0 for
// an opening that no opener started).  Answering false skips the opener: a
// registered name answers success, an unregistered one fails as always.
// A walk over the menus checks what they call without opening the forms.
using Posmatrac = std::function<bool(const QString& ime, const QVariantList& argumenti, int dubina)>;
void postaviPosmatraca(Posmatrac posmatrac);

} // namespace vrk::app
