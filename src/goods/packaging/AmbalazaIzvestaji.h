#pragma once
// The packaging balance ("Stanje ambalaže": received, issued and what is
// held, per code) and card ("Kartica ambalaže": every line by date) over a
// period, narrowed by location, partner or a partner range, and one code;
// with the title their criteria make.  Widget-free.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods::ambalaza {

struct Kriterijum
{
    QString objekat;
    QString partnerOd;
    QString partnerDo;
    QDate odDatuma;
    QDate doDatuma;
    // The dates as the user sees them, for the title.
    QString odTekst;
    QString doTekst;
    std::optional<int> sifra;
    QString nazivSifre;
};

struct Upit
{
    QString sql;
    QVariantList parametri;
    QString naslov;
};

Upit UpitStanja(const Kriterijum& k);
Upit UpitKartice(const Kriterijum& k);

// The name of a packaging code of the code list; nothing when the text is
// not a whole number or no such code is listed.
std::optional<QString> NazivSifre(ado::Connection& con, const QString& tekst, int* sifra = nullptr);

// The query's rows, read-only.
bool Otvori(ado::Connection& con, const Upit& u, ado::Recordset& rs, QString& why);

} // namespace vrk::goods::ambalaza
