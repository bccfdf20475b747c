// The payment orders.  The key comes first: copying an order into a new one
// copies every column after it.  Account columns hold the full form
// "bbb-nnnnnnnnnnnnn-kk" with room for a typed variant; places and names
// take 35 characters, the width of a line of the paper form.
#include "db/template/BankingTables.h"

namespace vrk::db::templates {

QList<VirmanKolona> virmanPreuredjeneKolone()
{
    return {{"vFirma", 35},  {"vFirma1", 35},  {"Sediste", 35},  {"Opis1", 35},   {"Opis2", 35},
            {"Opis3", 35},   {"Naz1", 35},     {"Naz2", 35},     {"Mest1", 35},   {"Sifra21", 2},
            {"Sifra22", 20}, {"s_poziv1", 2},  {"s_poziv2", 20}};
}

TableDef virmanTable(const QString& valuta)
{
    TableDef t(QStringLiteral("Virman"));
    t.counter(QStringLiteral("ID"))
        .text(QStringLiteral("Zr"), 30)
        .date(QStringLiteral("dat_up"))
        .yesNo(QStringLiteral("OK"))
        .money(QStringLiteral("Iznos"))
        .text(QStringLiteral("vFirma"), 35)
        .text(QStringLiteral("vFirma1"), 35)
        .text(QStringLiteral("Sediste"), 35)
        .text(QStringLiteral("mesto"), 35)
        .text(QStringLiteral("Opis1"), 35)
        .text(QStringLiteral("Opis2"), 35)
        .text(QStringLiteral("Opis3"), 35)
        .text(QStringLiteral("Naz1"), 35)
        .text(QStringLiteral("Naz2"), 35)
        .text(QStringLiteral("Mest1"), 35)
        .text(QStringLiteral("ziro"), 30)
        .text(QStringLiteral("sifra1"), 10)
        .text(QStringLiteral("Sifra21"), 2)
        .text(QStringLiteral("Sifra22"), 20)
        .text(QStringLiteral("s_poziv1"), 2)
        .text(QStringLiteral("s_poziv2"), 20)
        .text(QStringLiteral("sluzba"), 10)
        .date(QStringLiteral("DatValuta"))
        .text(QStringLiteral("Valuta"), 3);
    if (!valuta.isEmpty())
        t.defaultValue(valuta);
    return t;
}

TableDef ovlascenjaTable()
{
    TableDef t(QStringLiteral("Ovlascenja"));
    t.counter(QStringLiteral("IDOvlascenja"))
        .text(QStringLiteral("Broj"), 12)
        .notNull()
        .text(QStringLiteral("Duznik"), 6)
        .date(QStringLiteral("DatumIzd"))
        .date(QStringLiteral("Dospece"))
        .text(QStringLiteral("Povjerilac"), 6)
        .text(QStringLiteral("RacunD"), 20)
        .integer(QStringLiteral("BankaD"))
        .text(QStringLiteral("Opis"), 250)
        .money(QStringLiteral("Iznos"))
        .text(QStringLiteral("RacunP"), 20)
        .integer(QStringLiteral("BankaP"))
        .primaryKeyName(QStringLiteral("PKOvlascenja"))
        .unique({QStringLiteral("Broj")}, QStringLiteral("UINDOvl"));
    return t;
}

QList<TableDef> bankingTables()
{
    return {virmanTable(), ovlascenjaTable()};
}

} // namespace vrk::db::templates
