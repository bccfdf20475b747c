/*
 * Builds the SQL text and bound values for filling a costing from other documents, and runs
 * nothing itself. Each source puts its expressions into a Kolone record, lista turns that record
 * into the select list in grid order, and the source adds its joins, condition and grouping. The
 * condition helpers append to the value list as they write their question marks, so they must be
 * called in the order their text appears in the statement. vrstaBroja tells from a typed document
 * number which kind of document it belongs to.
 */
#include "costing/engine/KalkWizardIzvori.h"

#include <QtCore/QStringList>

namespace vrk::costing::izvori {

namespace {

// The expression of each column of the line record; the layout picks and
// orders them.  Names are what the grid shows as captions.
struct Kolone
{
    QString artikal = QStringLiteral("Artikli.Artikal");
    QString naziv = QStringLiteral("Artikli.NazivArtikla");
    // These have no default because they differ by source. A source must set them before calling
    // lista, since an empty expression would leave a bare AS in the select list. Only prCenaKom
    // may stay empty, and only for wholesale, where lista skips it.
    QString kolicina, fakCena, rabat, cena, prCenaKom, sifra, tarifa, stopa;
    QString stopaIme = QStringLiteral("ZbirnaStopa");
    // Sources that know no margin or unit count still deliver these columns as 0, so the columns
    // after them keep their positions.
    QString marzaPr = QStringLiteral("0");
    QString komada = QStringLiteral("0");
    QString grama = QStringLiteral("Artikli.Grama");
    QString gramaIme = QStringLiteral("Grama");
    // The copy source's own last column.
    QString stopaPdv;
};

// The columns are named in quotes: PostgreSQL would fold them to lower
// case, and the grids show them as captions (and lock by them).
QString kao(const QString& izraz, const QString& ime)
{
    // The quoted name keeps its exact case, so a caption changed here also changes the field name
    // the result is read by.
    return izraz + QStringLiteral(" AS \"") + ime + QLatin1Char('"');
}

// The order of the columns is part of the contract with the layout. Counted from 0, Cena is 5 in
// both layouts, but Stopa is 9 in retail and 8 in wholesale, because PrCenaKom is inserted only
// for retail. Adding or moving a column here shifts those after it for every line source.
QString lista(bool mp, const Kolone& k)
{
    QStringList s{kao(k.artikal, QStringLiteral("Artikal")), kao(k.naziv, QStringLiteral("NazivArtikla")),
                  kao(k.kolicina, QStringLiteral("Kolicina")), kao(k.fakCena, QStringLiteral("FakCena")),
                  kao(k.rabat, QStringLiteral("Rabat")), kao(k.cena, QStringLiteral("Cena"))};
    if (mp)
        s << kao(k.prCenaKom, QStringLiteral("PrCenaKom"));
    s << kao(k.sifra, QStringLiteral("Sifra")) << kao(k.tarifa, QStringLiteral("Tarifa")) << kao(k.stopa, k.stopaIme)
      << kao(k.marzaPr, QStringLiteral("MarzaPr"));
    // The copied costing keeps its layout: retail with units and weight,
    // wholesale without them.
    if (k.stopaPdv.isEmpty() || mp)
        s << kao(k.komada, QStringLiteral("Komada")) << kao(k.grama, k.gramaIme);
    // A non-empty stopaPdv is what marks the copy source. Its column comes last: position 13 in
    // retail, after units and weight, and 10 in wholesale, right after the margin.
    if (!k.stopaPdv.isEmpty())
        s << kao(k.stopaPdv, QStringLiteral("StopaPDV"));
    return s.join(QStringLiteral(", "));
}

// Rounded half to even, as every amount the program computes.
QString rh(const QString& izraz, int decimala)
{
    // round_he is a function the database must provide. The two arg calls run one after the other,
    // so the expression passed in must not contain place markers of its own.
    return QStringLiteral("round_he(%1, %2)").arg(izraz).arg(decimala);
}

// The price with discount and tax; a phased tariff keeps the invoice price
// when the option asks for it.
QString cenaSaPorezom(const QString& cena, const QString& rabat, const QString& stopa, int decimala, bool fazni)
{
    // A missing discount or rate counts as 0 instead of making the whole price null. With price
    // 100, discount 10 and rate 20 the result is 100 * 0.9 * 1.2 = 108. The product is rounded
    // once, at the end, so no error builds up between the discount and the tax.
    const QString izraz = rh(QStringLiteral("%1 * (1 - COALESCE(%2, 0) / 100.0) * (1 + COALESCE(%3, 0) / 100.0)")
                                 .arg(cena, rabat, stopa),
                             decimala);
    if (!fazni)
        return izraz;
    // The CASE reads Tarife.Fazni, so a grouped query using it must join Tarife and have that
    // column in its GROUP BY. A null flag counts as not phased.
    return QStringLiteral("CASE WHEN COALESCE(Tarife.Fazni, 0) <> 0 THEN %1 ELSE %2 END").arg(cena, izraz);
}

// Dokument equal to the first number, or within the range in text order.
QString uslovBroja(const QString& kolona, const KriterijumStavki& k, QVariantList& v)
{
    // An empty second number means an exact match, not an open range. Text order matters when both
    // are given: 100 lies between 10 and 2.
    if (k.doBroja.isEmpty()) {
        v << k.odBroja;
        return kolona + QStringLiteral(" = ?");
    }
    v << k.odBroja << k.doBroja;
    return kolona + QStringLiteral(" >= ? AND ") + kolona + QStringLiteral(" <= ?");
}

// Returns the condition with its leading AND, so it can only follow an existing condition. With no
// supplier it adds neither text nor value, which keeps question marks and values equal in number.
QString uslovDobavljaca(const QString& kolona, const KriterijumStavki& k, QVariantList& v)
{
    if (k.dobavljac.isEmpty())
        return QString();
    v << k.dobavljac;
    return QStringLiteral(" AND ") + kolona + QStringLiteral(" = ?");
}

// The tariff is joined by the one stored on the invoice line, not by the item's present one. The
// inner joins drop lines whose item or tariff is not found.
const QString kRacuni = QStringLiteral(" FROM Racun0 INNER JOIN Racun ON Racun0.Broj = Racun.Broj "
                                       "INNER JOIN Artikli ON Racun.Sifra = Artikli.Sifra "
                                       "INNER JOIN Tarife ON Tarife.Tarifa = Racun.Tarifa");

// The summed invoice lines of the working database or of the number
// search's connection.
QString osnovniRacuni(bool mp, bool fazni, const QString& uslov)
{
    Kolone k;
    k.kolicina = QStringLiteral("SUM(Racun.Kolicina)");
    k.fakCena = QStringLiteral("Racun.Cena");
    k.rabat = QStringLiteral("Racun.Rabat");
    k.cena = cenaSaPorezom(QStringLiteral("Racun.Cena"), QStringLiteral("Racun.Rabat"),
                           QStringLiteral("Tarife.ZbirnaStopa"), 2, fazni);
    k.prCenaKom = QStringLiteral("Racun.Cena");
    k.sifra = QStringLiteral("Racun.Sifra");
    k.tarifa = QStringLiteral("Tarife.Tarifa");
    k.stopa = QStringLiteral("Tarife.ZbirnaStopa");
    // Lines are merged only when item, price, discount and tariff agree: 3 and 2 pieces at the
    // same price and discount become one row of 5, while a different discount keeps its own row.
    // Any column added to the select list without an aggregate has to be added to the grouping
    // too.
    return QStringLiteral("SELECT ") + lista(mp, k) + kRacuni + QStringLiteral(" WHERE ") + uslov
           + QStringLiteral(" GROUP BY Artikli.Artikal, Artikli.NazivArtikla, Racun.Cena, Racun.Rabat, Racun.Sifra, "
                            "Artikli.Grama, Tarife.Tarifa, Tarife.ZbirnaStopa, Tarife.Fazni");
}

} // namespace

// Newest costings come first, and Broj settles the order within one day. The table name is chosen
// from two fixed ones, while the supplier goes in as a bound value.
UpitStavki kalkulacijeDobavljaca(bool mp, const QString& dobavljac)
{
    UpitStavki u;
    u.sql = QStringLiteral("SELECT Dokument AS \"Dokument\", Datum AS \"Datum\", BrFakture AS \"BrFakture\", "
                           "Iznos AS \"Iznos\", Broj AS \"Broj\", Objekat AS \"Objekat\" FROM %1 WHERE Partner = ? "
                           "ORDER BY Datum DESC, Broj DESC")
                .arg(mp ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0"));
    u.vrednosti << dobavljac;
    return u;
}

// Both tables are read under the alias KalkMp, so one set of expressions serves retail and
// wholesale. The left join keeps lines whose item is no longer in Artikli, with null item columns,
// and RedBroj keeps the order of the copied costing.
UpitStavki stavkeKalkulacije(bool mp, qint32 broj)
{
    Kolone k;
    k.kolicina = QStringLiteral("KalkMp.Kolicina");
    k.fakCena = QStringLiteral("KalkMp.FakCena");
    k.rabat = QStringLiteral("KalkMp.Rabat");
    k.cena = QStringLiteral("KalkMp.Cena");
    k.prCenaKom = QStringLiteral("KalkMp.PrCenaKom");
    k.sifra = QStringLiteral("KalkMp.Sifra");
    k.tarifa = QStringLiteral("KalkMp.Tarifa");
    k.stopa = QStringLiteral("KalkMp.Stopa");
    k.stopaIme = QStringLiteral("Stopa");
    k.marzaPr = QStringLiteral("KalkMp.MarzaPr");
    k.komada = QStringLiteral("KalkMp.Komada");
    k.grama = QStringLiteral("KalkMp.Gramaza");
    k.gramaIme = QStringLiteral("Gramaza");
    k.stopaPdv = QStringLiteral("KalkMp.StopaPDV");
    UpitStavki u;
    u.sql = QStringLiteral("SELECT ") + lista(mp, k) + QStringLiteral(" FROM ")
            + (mp ? QStringLiteral("KalkMP") : QStringLiteral("Kalk"))
            + QStringLiteral(" KalkMp LEFT JOIN Artikli ON KalkMp.Sifra = Artikli.Sifra WHERE KalkMp.Broj = ? "
                             "ORDER BY KalkMp.RedBroj");
    u.vrednosti << broj;
    // The copy has a StopaPDV column of its own, so the position comes from stopaPdvKopije(),
    // while the other line sources use stopa().
    u.kolonaPdv = RasporedStavki{mp}.stopaPdvKopije();
    return u;
}

UpitStavki stavkeRacunaPoDatumu(bool mp, const KriterijumStavki& k, const QString& knj, const OpcijeIzvora& o)
{
    UpitStavki u;
    u.kolonaPdv = RasporedStavki{mp}.stopa();
    QString uslov;
    // The false condition still gives a complete statement with the usual columns, so the result
    // is an empty grid and not an error. No date is bound in this case, but the supplier below may
    // still be.
    if (k.samoDrugiDatum || !k.odDatuma.isValid()) {
        // The first date is the search's: without it nothing qualifies.
        uslov = QStringLiteral("1 = 0");
    } else if (!k.doDatuma.isValid()) {
        // One date means that day alone; two dates include both ends.
        uslov = QStringLiteral("Racun0.Datum = ?");
        u.vrednosti << k.odDatuma;
    } else {
        uslov = QStringLiteral("Racun0.Datum >= ? AND Racun0.Datum <= ?");
        u.vrednosti << k.odDatuma << k.doDatuma;
    }
    // The supplier's value must follow the dates already in the list, as its question mark follows
    // theirs.
    uslov += uslovDobavljaca(QStringLiteral("Racun0.Partner"), k, u.vrednosti);
    if (knj.trimmed().isEmpty()) {
        u.sql = osnovniRacuni(mp, o.ceneAlkoholMpKalk, uslov);
        return u;
    }
    // Another bookkeeping: its own items and tariffs; lines of items it
    // lacks stay, without code and name.
    Kolone c;
    // Only the displayed text is replaced; the grouping still uses the raw columns and
    // Racun.Sifra, so two missing items with different codes do not merge.
    c.artikal = QStringLiteral("COALESCE(Artikli.Artikal, '')");
    c.naziv = QStringLiteral("COALESCE(Artikli.NazivArtikla, '')");
    c.kolicina = QStringLiteral("SUM(Racun.Kolicina)");
    c.sifra = QStringLiteral("Racun.Sifra");
    c.stopa = QStringLiteral("Racun.Stopa");
    c.stopaIme = QStringLiteral("Stopa");
    QString grupe;
    if (knj != QLatin1String("5")) {
        c.fakCena = QStringLiteral("Racun.Cena");
        c.rabat = QStringLiteral("Racun.Rabat");
        // Only tax is added here, from the rate stored on the invoice line: 100 at 20 gives 120.
        // The discount is delivered in its own column and does not enter this price.
        c.cena = rh(QStringLiteral("Racun.Cena * (1 + COALESCE(Racun.Stopa, 0) / 100.0)"), 2);
        c.prCenaKom = QStringLiteral("0");
        c.tarifa = QStringLiteral("Racun.Tarifa");
        grupe = QStringLiteral("Artikli.Artikal, Artikli.NazivArtikla, Racun.Cena, Racun.Rabat, Racun.Sifra, "
                               "Racun.Tarifa, Racun.Stopa, Artikli.Grama");
    } else {
        // Bookkeeping 5 sells at the item master's purchase price; its own
        // range of ids 5000000-5999999 never goes into a costing.
        c.fakCena = QStringLiteral("Artikli.NabCena");
        c.rabat = QStringLiteral("0");
        c.komada = QStringLiteral("SUM(Racun.Kolicina)");
        // Both ends are excluded: 4999999 and 6000000 still pass. The numbers stand in the text,
        // so the list of bound values is unaffected.
        uslov += QStringLiteral(" AND NOT (Racun.Sifra >= 5000000 AND Racun.Sifra <= 5999999)");
        // With this option the price comes from the item and Racun.Cena is left out of the
        // grouping, so lines invoiced at different prices merge when code and rate agree. Grama is
        // a constant 0 for the same reason: Artikli.Grama is not grouped here.
        if (o.cenaSaStanja) {
            c.cena = QStringLiteral("Artikli.Cena");
            c.prCenaKom = QStringLiteral("Artikli.Cena");
            c.tarifa = QStringLiteral("Artikli.Tarifa");
            c.grama = QStringLiteral("0");
            grupe = QStringLiteral("Artikli.Artikal, Artikli.NazivArtikla, Artikli.NabCena, Artikli.Cena, "
                                   "Racun.Sifra, Artikli.Tarifa, Racun.Stopa");
        } else {
            c.cena = QStringLiteral("Racun.Cena");
            c.prCenaKom = QStringLiteral("Racun.Cena");
            c.tarifa = QStringLiteral("Racun.Tarifa");
            grupe = QStringLiteral("Artikli.Artikal, Artikli.NazivArtikla, Artikli.NabCena, Racun.Cena, Racun.Rabat, "
                                   "Racun.Sifra, Racun.Tarifa, Racun.Stopa, Artikli.Grama");
        }
    }
    u.sql = QStringLiteral("SELECT ") + lista(mp, c)
            + QStringLiteral(" FROM Racun0 INNER JOIN Racun ON Racun0.Broj = Racun.Broj "
                             "LEFT JOIN Artikli ON Racun.Sifra = Artikli.Sifra WHERE ")
            + uslov + QStringLiteral(" GROUP BY ") + grupe;
    return u;
}

// The order of the tests decides when several options apply: ceneAlkoholMpKalk wins over sorvinaj,
// and both win over the retail and wholesale forms.
UpitStavki stavkeRacunaPoBroju(bool mp, const KriterijumStavki& k, const OpcijeIzvora& o)
{
    UpitStavki u;
    u.kolonaPdv = RasporedStavki{mp}.stopa();
    QString uslov = uslovBroja(QStringLiteral("Racun0.Dokument"), k, u.vrednosti);
    uslov += uslovDobavljaca(QStringLiteral("Racun0.Partner"), k, u.vrednosti);
    if (o.ceneAlkoholMpKalk) {
        u.sql = osnovniRacuni(mp, true, uslov);
        return u;
    }
    if (o.sorvinaj) {
        // Line by line, in the invoices' order.
        Kolone c;
        // Nothing is summed, so an item that occurs twice on an invoice gives two rows, and the
        // quantity also serves as the unit count.
        c.kolicina = QStringLiteral("Racun.Kolicina");
        c.fakCena = QStringLiteral("Racun.Cena");
        c.rabat = QStringLiteral("Racun.Rabat");
        c.cena = QStringLiteral("Racun.Cena");
        c.prCenaKom = QStringLiteral("Racun.Cena");
        c.sifra = QStringLiteral("Racun.Sifra");
        c.tarifa = QStringLiteral("Tarife.Tarifa");
        c.stopa = QStringLiteral("Tarife.ZbirnaStopa");
        c.komada = QStringLiteral("Racun.Kolicina");
        u.sql = QStringLiteral("SELECT ") + lista(mp, c) + kRacuni + QStringLiteral(" WHERE ") + uslov
                + QStringLiteral(" ORDER BY Racun.Broj, Racun.RedBroj");
        return u;
    }
    if (mp) {
        u.sql = osnovniRacuni(true, false, uslov);
        return u;
    }
    // The wholesale price stays the invoice price, without discount or tax worked in. prCenaKom is
    // left empty because lista skips it for wholesale, and Fazni is not grouped because no CASE
    // reads it.
    Kolone c;
    c.kolicina = QStringLiteral("SUM(Racun.Kolicina)");
    c.fakCena = QStringLiteral("Racun.Cena");
    c.rabat = QStringLiteral("Racun.Rabat");
    c.cena = QStringLiteral("Racun.Cena");
    c.sifra = QStringLiteral("Racun.Sifra");
    c.tarifa = QStringLiteral("Tarife.Tarifa");
    c.stopa = QStringLiteral("Tarife.ZbirnaStopa");
    u.sql = QStringLiteral("SELECT ") + lista(false, c) + kRacuni + QStringLiteral(" WHERE ") + uslov
            + QStringLiteral(" GROUP BY Artikli.Artikal, Artikli.NazivArtikla, Racun.Cena, Racun.Rabat, Racun.Sifra, "
                             "Artikli.Grama, Tarife.Tarifa, Tarife.ZbirnaStopa");
    return u;
}

// The rate comes from the item's present tariff, not from one kept on the delivery line. Prices
// are rounded to 3 decimals, where the invoice sources use 2: 9.99 less 10 percent plus 20 percent
// is 10.7892 and becomes 10.789.
UpitStavki stavkeOtpremnica(bool mp, const KriterijumStavki& k, const OpcijeIzvora& o)
{
    UpitStavki u;
    u.kolonaPdv = RasporedStavki{mp}.stopa();
    QString uslov = uslovBroja(QStringLiteral("Robno.Dokument"), k, u.vrednosti);
    uslov += uslovDobavljaca(QStringLiteral("Robno.Partner"), k, u.vrednosti);
    Kolone c;
    c.kolicina = QStringLiteral("SUM(RobnoStavke.Izlaz)");
    c.fakCena = QStringLiteral("RobnoStavke.Cena");
    c.rabat = QStringLiteral("RobnoStavke.Rabat");
    c.cena = cenaSaPorezom(QStringLiteral("RobnoStavke.Cena"), QStringLiteral("RobnoStavke.Rabat"),
                           QStringLiteral("Tarife.ZbirnaStopa"), 3, o.ceneAlkoholMpKalk);
    c.prCenaKom = c.cena;
    c.sifra = QStringLiteral("RobnoStavke.Sifra");
    c.tarifa = QStringLiteral("Tarife.Tarifa");
    c.stopa = QStringLiteral("Tarife.ZbirnaStopa");
    u.sql = QStringLiteral("SELECT ") + lista(mp, c)
            + QStringLiteral(" FROM Robno INNER JOIN RobnoStavke ON Robno.Protokol = RobnoStavke.Protokol "
                             "INNER JOIN Artikli ON RobnoStavke.Sifra = Artikli.Sifra "
                             "INNER JOIN Tarife ON Tarife.Tarifa = Artikli.Tarifa WHERE ")
            + uslov
            + QStringLiteral(" GROUP BY Artikli.Artikal, Artikli.NazivArtikla, RobnoStavke.Cena, RobnoStavke.Rabat, "
                             "RobnoStavke.Sifra, Artikli.Grama, Tarife.Tarifa, Tarife.ZbirnaStopa, Tarife.Fazni");
    return u;
}

// Runs the calculation backwards, from a price with tax to one without: 120 with discount 10 and
// rate 20 gives 120 * 0.9 / 1.2 = 90. The supplier in the criteria is not applied to this source.
UpitStavki stavkeIzlaza(bool mp, const KriterijumStavki& k)
{
    UpitStavki u;
    u.kolonaPdv = RasporedStavki{mp}.stopa();
    const QString uslov = uslovBroja(QStringLiteral("Izlaz0.Dokument"), k, u.vrednosti);
    Kolone c;
    c.kolicina = QStringLiteral("SUM(Izlaz.Kolicina)");
    // The till price without its discount and tax.
    c.fakCena = rh(QStringLiteral("Izlaz.Cena * (1 - COALESCE(Izlaz.Rabat, 0) / 100.0) / "
                                  "(1 + COALESCE(Tarife.ZbirnaStopa, 0) / 100.0)"),
                   3);
    c.rabat = QStringLiteral("Izlaz.Rabat");
    c.cena = QStringLiteral("Izlaz.Cena");
    c.prCenaKom = QStringLiteral("Izlaz.Cena");
    c.sifra = QStringLiteral("Izlaz.Sifra");
    c.tarifa = QStringLiteral("Tarife.Tarifa");
    c.stopa = QStringLiteral("Tarife.ZbirnaStopa");
    u.sql = QStringLiteral("SELECT ") + lista(mp, c)
            + QStringLiteral(" FROM Izlaz0 INNER JOIN Izlaz ON Izlaz0.Broj = Izlaz.Broj "
                             "INNER JOIN Artikli ON Izlaz.Sifra = Artikli.Sifra "
                             "INNER JOIN Tarife ON Tarife.Tarifa = Artikli.Tarifa WHERE ")
            + uslov
            + QStringLiteral(" GROUP BY Artikli.Artikal, Artikli.NazivArtikla, Izlaz.Cena, Izlaz.Rabat, Izlaz.Sifra, "
                             "Artikli.Grama, Tarife.Tarifa, Tarife.ZbirnaStopa, Tarife.Fazni");
    return u;
}

namespace {

// Takes one exact document number and keeps its lines ungrouped, in RedBroj order. The flag
// decides whether discount and tax are worked into the price or the plain price is delivered with
// discount 0. Phased tariffs get no exception here.
UpitStavki dostavnica(bool mp, const QString& dokument, bool saRabatom)
{
    UpitStavki u;
    u.kolonaPdv = RasporedStavki{mp}.stopa();
    Kolone c;
    c.kolicina = QStringLiteral("Racun.Kolicina");
    c.fakCena = QStringLiteral("Racun.Cena");
    if (saRabatom) {
        c.rabat = QStringLiteral("Racun.Rabat");
        c.cena = cenaSaPorezom(QStringLiteral("Racun.Cena"), QStringLiteral("Racun.Rabat"),
                               QStringLiteral("Tarife.ZbirnaStopa"), 2, false);
    } else {
        c.rabat = QStringLiteral("0");
        c.cena = QStringLiteral("Racun.Cena");
    }
    c.prCenaKom = QStringLiteral("0");
    c.sifra = QStringLiteral("Racun.Sifra");
    c.tarifa = QStringLiteral("Tarife.Tarifa");
    c.stopa = QStringLiteral("Tarife.ZbirnaStopa");
    u.sql = QStringLiteral("SELECT ") + lista(mp, c)
            + QStringLiteral(" FROM Racun0 INNER JOIN Racun ON Racun0.Broj = Racun.Broj "
                             "INNER JOIN Artikli ON Racun.Sifra = Artikli.Sifra "
                             "INNER JOIN Tarife ON Tarife.Tarifa = Artikli.Tarifa "
                             "WHERE Racun0.Dokument = ? ORDER BY Racun.RedBroj");
    u.vrednosti << dokument;
    return u;
}

} // namespace

UpitStavki stavkeDostavniceSaRabatom(bool mp, const QString& dokument)
{
    return dostavnica(mp, dokument, true);
}

UpitStavki stavkeDostavnice(bool mp, const QString& dokument)
{
    return dostavnica(mp, dokument, false);
}

// Only the first five characters count, and only capital letters. O is tested first, so 12-OD is
// an Otpremnica, 10/D5 an Izlaz, and 12345D a Racun because its letter comes too late. An empty
// number is also a Racun.
VrstaBroja vrstaBroja(const QString& broj)
{
    const QString pocetak = broj.left(5);
    if (pocetak.contains(QLatin1Char('O')))
        return VrstaBroja::Otpremnica;
    if (pocetak.contains(QLatin1Char('D')))
        return VrstaBroja::Izlaz;
    return VrstaBroja::Racun;
}

QString porukaDrugeBaze(const QString& knj)
{
    return QStringLiteral("Baza podataka za knjigovodstvo ") + knj + QStringLiteral(" nemoza da se otvori");
}

} // namespace vrk::costing::izvori
