/*
 * Holds what differs between the three kinds of order form as plain answers to a Vrsta: captions,
 * sizes, tabs, buttons, line columns, SQL pieces, status names and print settings. The functions
 * keep no state; only the price format is read from the options. Several answers must fit
 * together: the button index follows the button list, and the line query, its key and the column
 * fields follow the same tables. A change for one kind therefore often touches more than one
 * function.
 */
#include "commercial/editor/OblikPorudzbe.h"

#include "core/settings/Opcije.h"

namespace vrk::commercial {

QString imeForme(Vrsta v)
{
    switch (v) {
    case Vrsta::K: return QStringLiteral("frmPorudzbaKup");
    case Vrsta::P: return QStringLiteral("frmPorudzbaPrs");
    case Vrsta::W: return QStringLiteral("frmPorudzbaPrsWMS");
    }
    return {};
}

// P and W share this title, so it cannot tell the two forms apart; imeForme can.
QString naslovForme(Vrsta v)
{
    return v == Vrsta::K ? QStringLiteral("Unos i štampa Porudžbenica od kupaca")
                         : QStringLiteral("Porudžbe sa ručnih terminala");
}

QString naslovOkvira(Vrsta v)
{
    return v == Vrsta::K ? QStringLiteral("Podaci o kupcu i uslovima porudžbe")
                         : QStringLiteral("Porudžbe sa ručnih terminala");
}

int sirinaOkvira(Vrsta v)
{
    // Whatever is neither K nor P takes the last value, so a further kind would get W's size
    // without any warning from the compiler.
    return v == Vrsta::K ? 9015 : v == Vrsta::P ? 9735 : 12615;
}

int visinaOkvira(Vrsta v)
{
    return v == Vrsta::K ? 2175 : v == Vrsta::P ? 1575 : 2055;
}

// These are the texts for a new order. Nova is also naslovStatusa's caption for K at 0, but
// Rezervisano and Primljeno are not among its captions, so a status number cannot be looked up
// from them.
QString pocetniStatus(Vrsta v)
{
    return v == Vrsta::K ? QStringLiteral("Nova") : v == Vrsta::P ? QStringLiteral("Rezervisano")
                                                                   : QStringLiteral("Primljeno");
}

// The order of the list is the order of the tabs. The customer's balance is third for K and fourth
// for P and W, so find it by its key, kupac, and not by position.
QList<Jezicak> jezicci(Vrsta v)
{
    QList<Jezicak> out{{QStringLiteral("&1. Tabela"), QStringLiteral("Tabela"), QStringLiteral("Tabelarni prikaz podataka")},
                       {QStringLiteral("&2. Detalji"), QStringLiteral("Detalji"), QStringLiteral("Detaljni prikaz stavki")}};
    if (v == Vrsta::K) {
        out << Jezicak{QStringLiteral("&3. Stanje kupca"), QStringLiteral("kupac"),
                       QStringLiteral("Uvid u finansijsko stanje kupca")};
        return out;
    }
    out << Jezicak{QStringLiteral("&3. Pregled"), QStringLiteral("pregled"), QStringLiteral("Pregled novih porudžbi")}
        << Jezicak{QStringLiteral("&4. Stanje kupca"), QStringLiteral("kupac"),
                   QStringLiteral("Uvid u finansijsko stanje kupca")};
    return out;
}

// Positions matter here: dugmeFakture gives an index into this list, so moving or adding a button
// means changing it too.
QStringList dugmadOvere(Vrsta v)
{
    switch (v) {
    case Vrsta::K:
        return {QStringLiteral("Magacin"), QStringLiteral("&Odobri"), QStringLiteral("Poništi"), QStringLiteral("&Faktura")};
    case Vrsta::P:
        return {QStringLiteral("P&rovjeri"), QStringLiteral("&Odobri"), QStringLiteral("P&oništi"),
                QStringLiteral("Faktura F9")};
    case Vrsta::W:
        return {QStringLiteral("Pošalji u WMS"), QStringLiteral("P&oništi"), QStringLiteral("Faktura F9"),
                QStringLiteral("Proveri"), QStringLiteral("Odobri")};
    }
    return {};
}

// The place of Faktura F9 in dugmadOvere, counted from 0: 3 for P, 2 for W. K gives −1, although
// its list has a &Faktura button, so check for a negative result before using it as an index.
int dugmeFakture(Vrsta v)
{
    return v == Vrsta::K ? -1 : v == Vrsta::P ? 3 : 2;
}

QString naslovPrenosa(Vrsta v)
{
    return v == Vrsta::K ? QStringLiteral("&Prenos sa ponude") : QStringLiteral("&Primi sa terena");
}

// vask matters only for K, where it turns off Kolicina, Cijena and Rabat; P and W ignore it.
QList<KolonaStavke> koloneStavki(Vrsta v, bool vask)
{
    // An empty option falls back to two decimals. It is read at each call, so a changed format
    // shows in the next list built.
    const QString cena = app::opcije().FormatPrCena.isEmpty() ? QStringLiteral("#,##0.00") : app::opcije().FormatPrCena;
    enum { L = 0, R = 1, C = 2 };
    // Builds a column of no width that is not shown and whose width cannot be changed. It keeps a
    // field such as the line's Id at hand in the grid without showing it.
    auto skrivena = [](const char* ime, const char* polje) {
        KolonaStavke k{QLatin1String(ime), QLatin1String(polje), 0, L, false, false};
        k.promenljivaSirina = false;
        return k;
    };
    // The fields are those of PorudzbeKupcaStavke: the price is Cena here and Cijena for the other
    // kinds, under the same caption. The Artikal column shows the item's Artikal here and its
    // Sifra there.
    if (v == Vrsta::K) {
        return {
            {QStringLiteral("Artikal"), QStringLiteral("Artikal"), 1100, L},
            {QStringLiteral("Naziv Artikla"), QStringLiteral("Naziv"), 2100, L, true, false, true},
            {QStringLiteral("Jm"), QStringLiteral("Jm"), 690, C, true, true, false},
            {QStringLiteral("Sifra"), QStringLiteral("Sifra"), 840, L, false},
            {QStringLiteral("Barkod"), QStringLiteral("Barkod"), 1320, L, false},
            {QStringLiteral("Poručeno"), QStringLiteral("Poruceno"), 975, R, true, true, false},
            {QStringLiteral("Kolicina"), QStringLiteral("Kolicina"), 975, R, !vask},
            {QStringLiteral("Cijena"), QStringLiteral("Cena"), 975, R, !vask, true, false, cena},
            {QStringLiteral("Rabat"), QStringLiteral("Rabat"), 600, R, !vask, true, false, QStringLiteral("0.00")},
            skrivena("Id", "Id"),
            skrivena("PorudzbeKupcaId", "PorudzbeKupcaId"),
            skrivena("Tarifa", "Tarifa"),
            skrivena("Stopa", "Stopa"),
        };
    }
    // P and W have the same columns in the same places; w only switches a flag on Kolicina, Cijena
    // and Stopa. Iznos names no field, so its value has to be supplied apart from the query's
    // fields.
    const bool w = v == Vrsta::W;
    QList<KolonaStavke> out{
        {QStringLiteral("Artikal"), QStringLiteral("Sifra"), 1100, L},
        {QStringLiteral("Naziv Artikla"), QStringLiteral("Naziv"), 2100, L, true, false, true},
        {QStringLiteral("Jm"), QStringLiteral("Jm"), 490, C, true, false, true},
        {QStringLiteral("Sifra"), QStringLiteral("Sifra"), 840, L, false},
        {QStringLiteral("Kolicina"), QStringLiteral("Kolicina"), 975, R, true, !w},
        {QStringLiteral("Poruceno"), QStringLiteral("Poruceno"), 975, R},
        {QStringLiteral("Cijena"), QStringLiteral("Cijena"), 1100, R, true, !w, false, cena},
        {QStringLiteral("Rabat"), QStringLiteral("Rabat"), 720, R, true, true, false, QStringLiteral("0.00")},
        {QStringLiteral("RabatEx"), QStringLiteral("RabatEx"), 720, R, true, true, false, QStringLiteral("0.00")},
        {QStringLiteral("Iznos"), QString(), 945, R, true, false, true, QStringLiteral("#,##0.00")},
        {QStringLiteral("Stopa"), QStringLiteral("Stopa"), 600, R, true, !w, false, QStringLiteral("0.00")},
        skrivena("Broj", "OrderID"),
    };
    // Added at the end, so that the places of the shared columns stay the same for P and W.
    if (w)
        out << skrivena("Tarifa", "Tarifa");
    return out;
}

// Each text ends in "= " and is not complete until the order's key is added; kljucStavke can
// follow it, as it begins with AND. The left join keeps a line whose item is no longer in Artikli,
// with ASifra null, while the line's own Sifra still holds the code.
QString upitStavki(Vrsta v)
{
    switch (v) {
    case Vrsta::K:
        return QStringLiteral(
            "Select PorudzbeKupcaStavke.*, Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla as Naziv, "
            "Artikli.ISBN as KatBroj, Artikli.JM as AJm, Artikli.Sifra as ASifra, Artikli.Pakovanje  from "
            "PorudzbeKupcaStavke Left Join Artikli On PorudzbeKupcaStavke.Sifra = Artikli.Sifra where "
            "PorudzbeKupcaStavke.PorudzbeKupcaId = ");
    case Vrsta::W:
        return QStringLiteral(
            "Select Porudzbe.*, Artikli.Sifra as ASifra, Artikli.NazivArtikla as Naziv, Artikli.JM, "
            "Artikli.Pakovanje, Artikli.Barkod, Artikli.Sifra as Artikal  from Porudzbe Left Join Artikli On "
            "Porudzbe.Sifra = Artikli.Sifra where Porudzbe.OrderID = ");
    case Vrsta::P:
        return QStringLiteral(
            "Select Porudzbe.*, Artikli.Sifra as ASifra, Artikli.NazivArtikla as Naziv, Artikli.JM, "
            "Artikli.Pakovanje  from Porudzbe Left Join Artikli On Porudzbe.Sifra = Artikli.Sifra where "
            "Porudzbe.OrderID = ");
    }
    return {};
}

// Must name the table that upitStavki reads and kljucStavke qualifies its columns with.
QString tabelaStavki(Vrsta v)
{
    return v == Vrsta::K ? QStringLiteral("PorudzbeKupcaStavke") : QStringLiteral("Porudzbe");
}

// The number of values to bind differs: one line Id for K and W, but the OrderID and then the
// Sifra for P. Two lines of one item in the same P order both match this key.
QString kljucStavke(Vrsta v)
{
    switch (v) {
    case Vrsta::K: return QStringLiteral(" AND PorudzbeKupcaStavke.Id = ? ");
    case Vrsta::W: return QStringLiteral(" AND Porudzbe.Id = ? ");
    case Vrsta::P: return QStringLiteral(" AND Porudzbe.OrderID = ? and Porudzbe.Sifra = ? ");
    }
    return {};
}

QString kljucZaglavlja(Vrsta v)
{
    return v == Vrsta::K ? QStringLiteral("Id") : QStringLiteral("OrderID");
}

// No value means that the kind has no such status, as with 0 for P, 5 for K or 4 for all three.
// The same number reads differently by kind: 1 is U Magacinu for K, Poslato u magacin for W and Sa
// terene for P. Only 9 and 99 are common to all.
std::optional<QString> naslovStatusa(Vrsta v, int status)
{
    switch (status) {
    case 0:
        if (v == Vrsta::K)
            return QStringLiteral("Nova");
        if (v == Vrsta::W)
            return QStringLiteral("Sa terena");
        return std::nullopt;
    case 1:
        return v == Vrsta::K ? QStringLiteral("U Magacinu")
                             : v == Vrsta::W ? QStringLiteral("Poslato u magacin") : QStringLiteral("Sa terene");
    case 2:
        return v == Vrsta::K ? QStringLiteral("Obrada")
                             : v == Vrsta::W ? QStringLiteral("Na obradi u WMS-u") : QStringLiteral("Provjereno");
    case 3:
        return v == Vrsta::K ? QStringLiteral("Odvojeno")
                             : v == Vrsta::W ? QStringLiteral("Obradjeno") : QStringLiteral("Odobreno");
    case 5:
        if (v == Vrsta::W)
            return QStringLiteral("Sa terena/nije za WMS");
        return std::nullopt;
    case 6:
        if (v == Vrsta::W)
            return QStringLiteral("Odobreno/nije za WMS");
        return std::nullopt;
    case 9: return QStringLiteral("Fakturisano");
    case 99: return QStringLiteral("Poništeno");
    default: return std::nullopt;
    }
}

// The values are given by position, so their order must follow the fields of StampaOblik. Some are
// empty on purpose of the kind: P has no first text and W no fifth.
StampaOblik stampa(Vrsta v)
{
    switch (v) {
    case Vrsta::K:
        return {QStringLiteral("100110"), QStringLiteral("PorudzbaKupca"), QStringLiteral("OtpremnicaVP"), QString(),
                QStringLiteral("K"), false};
    case Vrsta::W:
        return {QStringLiteral("111011"), QStringLiteral("Faktura 1 Pluva"), QStringLiteral("Faktura 1 Omra"),
                QStringLiteral("Porudžba br."), QString(), true};
    case Vrsta::P:
        return {QString(), QStringLiteral("Faktura 1 Pluva"), QStringLiteral("OtpremnicaVP"), QString(),
                QStringLiteral("K"), true};
    }
    return {};
}

} // namespace vrk::commercial
