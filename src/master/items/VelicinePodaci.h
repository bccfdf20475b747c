#pragma once
// The data side of the size-variant form: the size catalogue, the variant
// rows of one size type for a base item, and the creation of the chosen
// variants as copies of the base item through the shared item list, so a
// new variant is found by the item object at once.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {
class clsArtikal;
}

namespace vrk::master::velicine {

struct Velicina
{
    QString tip;
    QString velicina;
    int sifra = 0;
};

// A row of the form's work table.  selektuj: 0 not chosen, 1 chosen,
// 2 the variant exists already.
struct Red
{
    QString velicina;
    int selektuj = 0;
    int sifra = 0;
    QString artikal;
};

// The first six characters of the base item's id.
QString Prefiks(const QString& sifraOsnovnog);
// The prefix and the last two digits of the size code.
QString SifraVarijante(const QString& prefiks, int sifraVelicine);
// "60", the variant code and zeros up to twelve digits, with the EAN-13 check digit.
QString BarkodVarijante(const QString& sifraVarijante);
// The base name, " vel: " and the size, at most 50 characters.
QString NazivVarijante(const QString& naziv, const QString& velicina);

// The size types in ascending order and every size by type and label.
bool UcitajKatalog(ado::Connection& con, QStringList& tipovi, QList<Velicina>& sve, QString& why);

// The work rows of a size type: a variant the item object finds by id shows 2.
QList<Red> Redovi(const QList<Velicina>& sve, const QString& tip, const QString& prefiks, clsArtikal& artikal);

// Creates the chosen variants (selektuj 1) as copies of the base item; with
// any row left (chosen or existing) the base item takes the size type
// first.  A variant whose id or code exists already is skipped silently;
// another refusal is skipped too and its text added to greske.  False when
// the base item cannot be read or changed.
bool Kreiraj(ado::Connection& con, clsArtikal& artikal, const QString& sifraOsnovnog, const QString& tip,
             const QList<Red>& redovi, int* napravljeno, QStringList* greske, QString& why);

} // namespace vrk::master::velicine
