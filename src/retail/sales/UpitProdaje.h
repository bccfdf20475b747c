#pragma once
// The sales analysis as one SELECT: the window's inputs in a plain struct,
// the statement text with every typed or chosen value bound in order.  The
// text is the same for SQLite and PostgreSQL: aliases are double-quoted so
// that both give the result its column names in our letter case, and the
// period enters as the dialect's date literals.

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

// The sales sources by the index of their option button.
enum IzvorProdaje { IzvorKasa = 0, IzvorFakture = 1, IzvorKartice = 2, IzvorPos = 3, IzvorUsluge = 4 };

struct UlazProdaje
{
    int izvor = IzvorKartice;
    int tab = 1;           // 1 .. 10
    int prikaz = 0;        // 0 items, 1 groups, 2 categories
    bool zbirno = false;
    bool opisno = false;
    QDate odDatuma, doDatuma;
    QString objekti;       // the store box as typed
    int tipObjekta = 2;    // type of the location named in the store box
    QString mesto;         // empty: every place
    QString tip, pkat, bon, putnik, proizv, kupac, dobavljac;
    int placanje = 0;      // 0: any
    std::optional<qint64> kategorija, grupa;
    bool profakture = false;
    bool interni = false;
    bool nabavne = false;
    QString godina;
    QString nazivFirme;
    bool rabatEx = false;  // RobnoStavke has RabatEx
    // Columns of the source's line table (catalog), for the forms that
    // read stored amounts.
    QStringList koloneStavki;
    // Codes of the shops (type 3) and warehouses (type 2), in code order.
    QStringList prodavnice, magacini;
    ado::Dialect dialect = ado::Dialect::Sqlite;
};

struct UpitProdaje
{
    // Tab 6 on the till: nothing to run.
    bool odbijeno = false;
    QString sql;
    QVariantList parametri;
    // Tabs 9 and 10: the first column given the amount format.
    int prvaIznosKolona = -1;
};

inline const QString kPutniciKasa =
    QStringLiteral("Pregled po putnicima nije moguc za kasu. Odaberite fakture ili kartice.");

UpitProdaje sastaviUpitProdaje(const UlazProdaje& u);

// The line table a source reads.
QString tabelaStavkiProdaje(int izvor);

// What the statement needs from the books: the location codes of both
// types and the line table's columns.
void dopuniIzBaze(UlazProdaje& u, ado::Connection& con);

} // namespace vrk::retail
