#pragma once
// The field-visit books without widgets: the tables made where the book
// lacks them, a salesman's visit and a technician's visit with the
// customer's equipment written whole or not at all, the customer's
// equipment row, and the statements of the entry lists and the period
// reports.

#include "platform/ado/Dialect.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail {

// Makes those of the named field-visit tables that the book lacks, as the
// template declares them; false when one could not be made.
bool pripremiTerenskeTabele(ado::Connection& con, const QStringList& imena);

// A salesman's visit with the box texts as typed; empty counts are 0.
struct PosjetaKomercijaliste
{
    QString teren;
    QDate datum;
    QString putnik, partner, vrsta;
    QString naruceno, vitrina, displej, pvk, suncobran, ostalo, napomena, ocena;
    QDate sledeci;  // null: no next visit
};

struct Aparati
{
    QString aparat, brojAparat, mlin, brojMlin, deporator, brojDeporator;
};

// A technician's visit; blank texts are stored as Null, the next visit is
// a date text.
struct PosjetaServisera
{
    QString teren;
    QDate datum;
    QString putnik, partner;
    QString napomena, zateceno, intervencije, potMaterijal, sledeci;
    Aparati aparati;
};

enum class IshodUpisa { Upisano, Duplikat, Greska };

struct RezultatUpisa
{
    IshodUpisa ishod = IshodUpisa::Upisano;
    QString poruka;  // what the user is told when not written
};

inline const QString kDupliranjePosjete = QStringLiteral(
    "Dupliranje zapisa nije dozvoljeno. Morate unositi jednog putnika za jedan datum za jednog kupca!!");

RezultatUpisa upisiPosjetuKomercijaliste(ado::Connection& con, const PosjetaKomercijaliste& p);
// The visit and the customer's equipment in one transaction.
RezultatUpisa upisiPosjetuServisera(ado::Connection& con, const PosjetaServisera& p);

// The customer's equipment; a customer without a row gets an empty one at
// once.  Nothing when it could not be read or written.
std::optional<Aparati> aparatiKupca(ado::Connection& con, const QString& partner);

// "dd.MM.yyyy" of a typed date ("3.1.2020", "03.01.2020"); null when none.
QDate procitajDatum(const QString& tekst);

struct UpitTerena
{
    QString sql;
    QVariantList parametri;
};

// The entry lists: a salesman's visits of one day (every salesman's when
// putnik is empty), a technician's from a day on.
UpitTerena upitPosjetaKomercijaliste(const QString& putnik, const QDate& datum, ado::Dialect d);
UpitTerena upitPosjetaServisera(const QString& putnik, const QDate& datum, ado::Dialect d);

struct FilterTerena
{
    QString teren, putnik, partner;
    QDate od, doDana;
};

UpitTerena upitPregledaDevelopera(const FilterTerena& f, ado::Dialect d);
UpitTerena upitPregledaServisera(const FilterTerena& f, ado::Dialect d);
QString naslovPregledaDevelopera(const FilterTerena& f);

} // namespace vrk::retail
