/*
 * Turns the window's inputs into one grouped SELECT with its bound values. Filters become
 * conditions and note which extra tables they need, the tab picks the leading columns, the source
 * picks the tables and value formulas, and markers in the joined text are replaced last. Tabs 9
 * and 10 take their own path, built from correlated sums over warehouse documents. The dialect,
 * location codes and line table columns must be filled in first, because the text depends on them.
 * Bound values stand only in the conditions, so they follow the order of the conditions.
 */
#include "retail/sales/UpitProdaje.h"

#include "db/ExistenceTests.h"
#include "db/SqlLiterals.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::retail {

namespace {

// One result column: its expression and the name it is shown under.
struct Kol
{
    QString izraz, ime;
};
using Dim = QList<Kol>;

QString alias(const QString& ime)
{
    return u'"' + ime + u'"';
}

// The select text of a dimension; `poslednji` renames its last column.
QString izbor(Dim d, const QString& poslednji = {})
{
    // Tab 2 with descriptions gives Artikli.Grupa AS "Grupa", Kateg2.Ime AS "Naziv grupe". With
    // only a code in the dimension, the code itself is the last column and takes the new name.
    if (!poslednji.isEmpty() && !d.isEmpty())
        d.last().ime = poslednji;
    QStringList l;
    for (const Kol& k : d)
        l << k.izraz + QStringLiteral(" AS ") + alias(k.ime);
    return l.join(QStringLiteral(", "));
}

// Lists the same expressions as izbor() without their aliases. Both must come from the same
// dimension, since PostgreSQL refuses a plain selected column that is not grouped.
QString grupisanje(const Dim& d)
{
    QStringList l;
    for (const Kol& k : d)
        l << k.izraz;
    return l.join(QStringLiteral(", "));
}

// A box counts as filled when it holds more than blanks.
bool popunjen(const QString& s)
{
    return !s.trimmed().isEmpty();
}

// The number a text starts with, as the window's number boxes read it: 0
// when it does not start with one.
qint64 vodeciBroj(const QString& s)
{
    // "12 abc" gives 12. "-5" gives 0 because the minus sign is no digit, and a run of digits too
    // long for 64 bits also gives 0, as the failed conversion does.
    const QString t = s.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    return t.left(i).toLongLong();
}

// Letter case is ignored because the catalog may return a name in another case than the one
// written here; PostgreSQL folds unquoted names to lower case.
bool ima(const QStringList& kolone, const char* ime)
{
    return kolone.contains(QLatin1String(ime), Qt::CaseInsensitive);
}

// The stored amounts are used only as a complete set. If one of the four columns is absent, the
// sums are worked out from the percentages instead.
bool imaIznose(const UlazProdaje& u)
{
    for (const char* k : {"IznosRabat", "IznosRabatEx", "IznosPdv", "IznosSaPdv"})
        if (!ima(u.koloneStavki, k))
            return false;
    return true;
}

// The leading columns of tab 1 and of a tab number without its own case. Here "Artikal" is the
// column Artikli.Artikal, while the item columns added to the other tabs show Artikli.Sifra under
// that name.
const Dim kArtikal = {{QStringLiteral("Artikli.Sifra"), QStringLiteral("Sifra")},
                      {QStringLiteral("Artikli.Artikal"), QStringLiteral("Artikal")},
                      {QStringLiteral("Artikli.NazivArtikla"), QStringLiteral("NazivArtikla")},
                      {QStringLiteral("Artikli.JM"), QStringLiteral("JM")},
                      {QStringLiteral("Artikli.Barkod"), QStringLiteral("Barkod")}};

// Code and, when descriptive, the name beside it.
Dim dim(const char* kod, const char* imeKoda, const char* naziv, const char* imeNaziva, bool opisno)
{
    // A null `naziv` means the dimension has no name column, and `imeNaziva` is then not read.
    Dim d{{QString::fromLatin1(kod), QString::fromLatin1(imeKoda)}};
    if (opisno && naziv)
        d << Kol{QString::fromLatin1(naziv), QString::fromLatin1(imeNaziva)};
    return d;
}

struct Dimenzije
{
    // The supplier's name is offered on tab 5 alone, because there spoj() can join Partneri by the
    // item's supplier. Elsewhere that table, if joined, holds the customer, so the name would
    // belong to the wrong firm.
    Dim grupa, kategorija, kupac, dobavljac, putnik, objekat, mesto;
    explicit Dimenzije(const UlazProdaje& u)
        : grupa(dim("Artikli.Grupa", "Grupa", "Kateg2.Ime", "Ime", u.opisno)),
          kategorija(dim("Artikli.Kategorija", "Kategorija", "Kateg4.Ime", "Ime", u.opisno)),
          kupac(dim("t0.Partner", "Partner", "Partneri.NazivFirme", "NazivFirme", u.opisno)),
          dobavljac(dim("Artikli.Dobavljac", "Dobavljac", u.tab == 5 ? "Partneri.NazivFirme" : nullptr, "NazivFirme",
                        u.opisno)),
          putnik(dim("t0.Putnik", "Putnik", "Putnici.Ime", "Ime", u.opisno)),
          objekat(dim("t0.Objekat", "Objekat", "obj.Naziv", "Naziv", u.opisno)),
          mesto(dim("Partneri.Mesto", "Mesto", nullptr, nullptr, false))
    {
    }
};

// Tables that the conditions or columns refer to. uslovi() sets the flags its filters need,
// sastaviUpitProdaje() adds those of the chosen columns, and spoj() reads them after both.
struct Potrebe
{
    bool partneri = false, putnici = false, kategorije = false;
};

// Conditions in their order, each bound; the store condition first.
struct Uslovi
{
    // The question marks in `delovi`, read from first to last, must match `parametri` one for one.
    // A part added without dodaj() has to bring its own values at the same moment or contain no
    // question mark.
    QStringList delovi;
    QVariantList parametri;
    void dodaj(const QString& tekst, const QVariant& v)
    {
        delovi << tekst;
        parametri << v;
    }
};

// One alternative per code; no codes give no rows.
QString jedanOd(const QString& kolona, const QStringList& kodovi, QVariantList& parametri)
{
    // The false condition keeps the WHERE valid when the list is empty; leaving it out would
    // select every location instead. Two codes give (t0.Objekat = ? OR t0.Objekat = ?) and two
    // bound values.
    if (kodovi.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList l;
    for (const QString& k : kodovi) {
        l << kolona + QStringLiteral(" = ?");
        parametri << k;
    }
    return u'(' + l.join(QStringLiteral(" OR ")) + u')';
}

Uslovi uslovi(const UlazProdaje& u, Potrebe& p)
{
    Uslovi r;
    const QString s = u.objekti;
    // A comma makes the text a list of codes, "MP" stands for all shops, "VP" for all warehouses,
    // and other text is a single code. An empty box leaves the location unrestricted. jedanOd()
    // binds the codes at once, so this part has to be the first one in `delovi`.
    QString prodavnica;
    if (s.contains(u','))
        prodavnica = jedanOd(QStringLiteral("t0.Objekat"), s.split(u','), r.parametri);
    else if (s == QLatin1String("MP"))
        prodavnica = jedanOd(QStringLiteral("t0.Objekat"), u.prodavnice, r.parametri);
    else if (s == QLatin1String("VP"))
        prodavnica = jedanOd(QStringLiteral("t0.Objekat"), u.magacini, r.parametri);
    else if (!s.isEmpty())
        prodavnica = jedanOd(QStringLiteral("t0.Objekat"), {s}, r.parametri);
    if (!prodavnica.isEmpty())
        r.delovi << prodavnica;
    // The dates go in as literals, so this part binds nothing. It is added on every run, which
    // means the WHERE text that ends in AND always has a condition after it.
    r.delovi << QStringLiteral("t0.Datum Between %1 and %2")
                    .arg(MojModul::SqlDatum(u.odDatuma, false, int(u.dialect)),
                         MojModul::SqlDatum(u.doDatuma, true, int(u.dialect)));
    if (!u.mesto.isEmpty()) {
        r.dodaj(QStringLiteral("Partneri.Mesto = ?"), u.mesto);
        p.partneri = true;
    }
    // Text such as "3 x" binds 3, while "0" or text without a leading digit sets no filter. The
    // flag brings in Partneri, which the condition names.
    if (popunjen(u.tip) && vodeciBroj(u.tip) > 0) {
        r.dodaj(QStringLiteral("Partneri.Tip = ?"), vodeciBroj(u.tip));
        p.partneri = true;
    }
    if (popunjen(u.pkat)) {
        r.dodaj(QStringLiteral("Partneri.Kategorija = ?"), u.pkat);
        p.partneri = true;
    }
    // Unlike the type above, a filled box filters even when its number is 0.
    if (popunjen(u.bon)) {
        r.dodaj(QStringLiteral("Partneri.Bonitet = ?"), vodeciBroj(u.bon));
        p.partneri = true;
    }
    if (popunjen(u.putnik)) {
        r.dodaj(QStringLiteral("Putnici.Putnik = ?"), u.putnik);
        p.putnici = true;
    }
    if (!u.proizv.isEmpty()) {
        r.dodaj(QStringLiteral("Artikli.Proizvodjac = ?"), u.proizv);
        p.partneri = true;
    }
    if (u.placanje > 0)
        r.dodaj(QStringLiteral("t0.Placanje = ?"), u.placanje);
    // A prefix match: "10" finds partner 10 as well as 1001.
    if (popunjen(u.kupac))
        r.dodaj(QStringLiteral("t0.Partner LIKE ?"), u.kupac + u'%');
    if (popunjen(u.dobavljac))
        r.dodaj(QStringLiteral("Artikli.Dobavljac = ?"), u.dobavljac);
    // Presence decides here and not the value, so a category or group with code 0 can be chosen.
    if (u.kategorija) {
        r.dodaj(QStringLiteral("Artikli.Kategorija = ?"), *u.kategorija);
        p.kategorije = true;
    }
    // The group is read through the item's category in Kateg4, not from Artikli.Grupa, so this
    // filter cannot work without the category join.
    if (u.grupa) {
        r.dodaj(QStringLiteral("Kateg4.Grupa = ?"), *u.grupa);
        p.kategorije = true;
    }
    return r;
}

// The joins of a run.  Every run limits the headers to the period, so the
// lines without a header in it drop out whatever the join: the headers
// join the lines inner, the items, categories, partners, salesmen and
// locations left, which the database can plan by their keys.
QString spoj(const UlazProdaje& u, const Potrebe& p)
{
    // The table names are markers because the same joins serve every source. They are written with
    // Protokol as the link and adapted at the end.
    QString s = QStringLiteral(" $T1$ AS t1 INNER JOIN $T0$ AS t0 ON t0.Protokol = t1.Protokol "
                               "LEFT JOIN Artikli ON Artikli.Sifra = t1.Sifra ");
    const QString kategorije = QStringLiteral("LEFT JOIN Kateg4 ON Artikli.Kategorija = Kateg4.Kategorija "
                                              "LEFT JOIN Kateg2 ON Kateg4.Grupa = Kateg2.Kategorija ");
    const QString putnici = QStringLiteral("LEFT JOIN Putnici ON t0.Putnik = Putnici.Putnik ");
    // The first matching branch wins, so wider joins stand before narrower ones: the salesman
    // branch also brings partners and categories, and the partner branch brings categories. A
    // table may be joined once only under its name, which is why the branches exclude each other
    // and `imaObjekat` guards the location join.
    bool imaObjekat = false;
    if (p.putnici)
        s += QStringLiteral("LEFT JOIN Partneri ON Partneri.Partner = t0.Partner ") + kategorije + putnici;
    else if (u.tab == 5)
        // On this tab the partner is the item's supplier; till receipts
        // name no salesman.
        s += kategorije + (u.izvor == IzvorKasa ? QString() : putnici)
             + QStringLiteral("LEFT JOIN Partneri ON Artikli.Dobavljac = Partneri.Partner ");
    else if (p.partneri)
        s += QStringLiteral("LEFT JOIN Partneri ON Partneri.Partner = t0.Partner ") + kategorije;
    else if (p.kategorije)
        s += kategorije;
    else if (u.tab == 8) {
        s += QStringLiteral("LEFT JOIN Objekat obj ON obj.Objekat = t0.Objekat ");
        imaObjekat = true;
    }
    // The location's name of tab 8 needs its table whichever joins won.
    if (u.tab == 8 && u.opisno && !imaObjekat)
        s += QStringLiteral("LEFT JOIN Objekat obj ON obj.Objekat = t0.Objekat ");
    const bool kartice = u.izvor == IzvorKartice;
    s.replace(QStringLiteral("$T0$"), kartice ? QStringLiteral("Robno")
                                      : u.izvor == IzvorKasa ? QStringLiteral("Izlaz0")
                                      : u.izvor == IzvorUsluge ? QStringLiteral("RacunU0")
                                                               : QStringLiteral("Racun0"));
    // tabelaStavkiProdaje() also names the table whose columns dopuniIzBaze() reads, so the column
    // checks and the joins speak of the same table.
    s.replace(QStringLiteral("$T1$"), tabelaStavkiProdaje(u.izvor));
    // Only the stock ledger links headers and lines by Protokol. For the other sources the join
    // becomes t0.Broj = t1.Broj. The replacement covers the whole text, so a later join on some
    // other Protokol column would change too.
    if (!kartice)
        s.replace(QStringLiteral(".Protokol"), QStringLiteral(".Broj"));
    return s;
}

QString otvaranje(const UlazProdaje& u)
{
    // Each text opens the WHERE and ends in AND, so the conditions must follow directly.
    // `profakture` matters only for the till and `interni` only for the ledger, where it lets
    // document kinds 227, 233 and 207 in.
    switch (u.izvor) {
    case IzvorKasa:
        return u.profakture ? QStringLiteral(" WHERE t0.Promena = 204 AND ") : QStringLiteral(" WHERE t0.Knjizeno <> 0 AND ");
    case IzvorKartice:
        return u.interni ? QStringLiteral(" WHERE t0.Promena > 200 And ")
                         : QStringLiteral(" WHERE t0.Promena > 200 and not (t0.Promena IN(227,233,207)) And ");
    default: return QStringLiteral(" WHERE t0.Knjizeno <> 0 AND ");
    }
}

// The value columns of a run, in their order.
class Vrednosti
{
public:
    // Keeps a reference to the inputs, which must outlive the object. The formulas use t0 and t1
    // as spoj() names them.
    explicit Vrednosti(const UlazProdaje& u) : m_u(u) {}

    QStringList kolone() const
    {
        // Two kinds of price are at work. Till and shop formulas take the price with VAT inside
        // and divide it out; invoice and wholesale formulas start from the price without VAT and
        // add it.
        switch (m_u.izvor) {
        case IzvorKasa: return kasa();
        case IzvorKartice:
            return maloprodaja() ? kartice(QStringLiteral("t1.Cena")) : veleprodaja();
        default: return fakture();
        }
    }

private:
    QString suma(const QString& izraz, const char* ime) const
    {
        return QStringLiteral("SUM(%1) AS %2").arg(izraz, alias(QString::fromUtf8(ime)));
    }
    // Purchase sums: the constant 0 without purchase values.
    QString nab(const QString& izraz, const char* ime) const
    {
        // The constant keeps the number, order and names of the columns the same whether or not
        // purchase values may be shown.
        return m_u.nabavne ? suma(izraz, ime) : QStringLiteral("0 AS ") + alias(QString::fromUtf8(ime));
    }
    // A NULL percentage would make the whole product NULL and SUM would skip the line, so it
    // counts as 0 in the formulas.
    static QString r() { return QStringLiteral("COALESCE(t1.Rabat, 0)"); }
    static QString st() { return QStringLiteral("COALESCE(t1.Stopa, 0)"); }
    // The discount percent: with the extra one where the books keep it.
    QString d() const
    {
        // The two percentages are added before use: 10 and 5 take 15 percent off the full value,
        // not 5 percent off what the first one left.
        return m_u.rabatEx && ima(m_u.koloneStavki, "RabatEx")
                   ? QStringLiteral("(COALESCE(t1.Rabat, 0) + COALESCE(t1.RabatEx, 0))")
                   : r();
    }
    static QString z(const char* k) { return QStringLiteral("COALESCE(t1.%1, 0)").arg(QLatin1String(k)); }
    // The years are compared as text, which gives the right order for four-digit years; an empty
    // year sorts first and so selects the percentages.
    bool iznosi() const { return m_u.rabatEx && m_u.godina > QLatin1String("2013") && imaIznose(m_u); }
    // Either the typed "MP", in any letter case, or a single location of type 3 selects the shop
    // formulas.
    bool maloprodaja() const { return m_u.objekti.toUpper() == QLatin1String("MP") || m_u.tipObjekta == 3; }

    QStringList kasa() const
    {
        // For 2 pieces at 60 with 10 percent discount and 20 percent VAT: value 120, discount 12,
        // invoiced 108, VAT 108 * 20 / 120 = 18, value without VAT 90. At a purchase price of 30
        // the margin is 90 - 60 = 30. Writing 100.0 keeps whole-number columns from being divided
        // as integers.
        const QString v = QStringLiteral("t1.Kolicina * t1.Cena");
        const QString rab = QStringLiteral("%1 * %2 / 100.0").arg(v, r());
        return {suma(QStringLiteral("t1.Kolicina"), "Prodato"), suma(v, "PrVrednost"), suma(rab, "Iznos rabata"),
                suma(v + QStringLiteral(" - ") + rab, "Fakt vrijednost"),
                suma(QStringLiteral("%1 * (1 - %2 / 100.0) * %3 / (%3 + 100.0)").arg(v, r(), st()), "PDV"),
                suma(QStringLiteral("(%1 - %2) / (1 + %3 / 100.0)").arg(v, rab, st()), "VP vrijednost"),
                nab(QStringLiteral("t1.Kolicina * t1.NabCena"), "NabavnaVr"),
                nab(QStringLiteral("%1 * (1 - %2 / 100.0) / (1 + %3 / 100.0) - t1.Kolicina * t1.NabCena").arg(v, r(), st()),
                    "Marza")};
    }

    // Invoices and the wholesale ledger share the shape: quantity, sales
    // value, discount, net value, VAT, gross, purchase, margin, margin net
    // of the discount.
    QStringList devet(const QString& kol, const QString& v, const QString& rab, const QString& neto, const QString& pdv,
                      const QString& bruto, const QString& osruc) const
    {
        // Callers supply ready SQL for each amount, while purchase and margin are formed here. The
        // margin is price times quantity less purchase, before the discount; `osruc` is the one
        // that takes the discount off.
        const QString n = kol + QStringLiteral(" * t1.NabCena");
        return {suma(kol, "Prodato"), suma(v, "PrVrednost"), suma(rab, "Iznos rabata"), suma(neto, "VP vrijednost"),
                suma(pdv, "PDV"), suma(bruto, "Fakt vrijednost"), nab(n, "NabavnaVr"),
                nab(QStringLiteral("%1 - %2").arg(QStringLiteral("t1.") + cenaVp() + QStringLiteral(" * ") + kol, n), "Marza"),
                nab(osruc, "OsRUC")};
    }
    QString cenaVp() const { return m_u.izvor == IzvorKartice ? QStringLiteral("ProdCena") : QStringLiteral("Cena"); }

    QStringList procenti(const QString& kol) const
    {
        // For 10 pieces at 20 with 10 percent discount, 20 percent VAT and purchase price 12:
        // value 200, discount 20, net 180, VAT 36, gross 216, purchase 120, margin 80, and 60
        // after the discount.
        const QString v = QStringLiteral("%1 * t1.%2").arg(kol, cenaVp());
        const QString rab = QStringLiteral("%1 * %2 / 100.0").arg(v, d());
        // The brackets matter because this text is multiplied below; without them the VAT factor
        // would apply to the discount alone.
        const QString neto = QStringLiteral("(%1 - %2)").arg(v, rab);
        return devet(kol, v, rab, v + QStringLiteral(" - ") + rab, QStringLiteral("%1 * %2 / 100.0").arg(neto, st()),
                     QStringLiteral("%1 * (1 + %2 / 100.0)").arg(neto, st()),
                     QStringLiteral("%1 - %2 * t1.NabCena - %3").arg(v, kol, rab));
    }

    QStringList izStavki(const QString& kol, const QString& v) const
    {
        // The brackets let the last formula subtract both discounts. The net amount starts from
        // the stored Iznos for invoices and from quantity times price for the ledger, then loses
        // both discounts; VAT and gross are summed as stored.
        const QString rab = QStringLiteral("(%1 + %2)").arg(z("IznosRabat"), z("IznosRabatEx"));
        return devet(kol, v, rab, QStringLiteral("%1 - %2 - %3").arg(m_u.izvor == IzvorKartice ? v : z("Iznos"),
                                                                      z("IznosRabat"), z("IznosRabatEx")),
                     z("IznosPdv"), z("IznosSaPdv"), QStringLiteral("%1 - %2 * t1.NabCena - %3").arg(v, kol, rab));
    }

    QStringList fakture() const
    {
        const QString kol = QStringLiteral("t1.Kolicina");
        // Services and the POS source also arrive here, but only invoices may use the stored
        // amounts.
        if (m_u.izvor == IzvorFakture && iznosi())
            return izStavki(kol, kol + QStringLiteral(" * t1.Cena"));
        return procenti(kol);
    }

    QStringList veleprodaja() const
    {
        const QString kol = QStringLiteral("t1.Izlaz");
        // This form is tested before the general stored amounts and therefore wins when both would
        // fit. It needs the firm's name to begin this way and both of its own columns to exist;
        // otherwise the usual choice follows.
        const bool firma = m_u.nazivFirme.toUpper().startsWith(QLatin1String("KAVIRO"))
                           && ima(m_u.koloneStavki, "IZNOSRABATA") && ima(m_u.koloneStavki, "IZNOSPOREZA");
        if (firma) {
            // The value also includes the stored IznosIzlaz, and discount and tax are taken as
            // amounts. The last margin alone is worked out from the discount percentage.
            const QString v = QStringLiteral("t1.Izlaz * t1.ProdCena + ") + z("IznosIzlaz");
            const QString rab = QStringLiteral("COALESCE(t1.IZNOSRABATA, 0)");
            const QString por = QStringLiteral("COALESCE(t1.IZNOSPOREZA, 0)");
            return devet(kol, v, rab, QStringLiteral("%1 - %2").arg(v, rab), por,
                         QStringLiteral("%1 - %2 + %3").arg(v, rab, por),
                         QStringLiteral("t1.Izlaz * t1.ProdCena - t1.Izlaz * t1.NabCena - t1.Izlaz * t1.ProdCena * %1 / 100.0")
                             .arg(r()));
        }
        if (iznosi())
            return izStavki(kol, QStringLiteral("t1.Izlaz * t1.ProdCena"));
        return procenti(kol);
    }

    QStringList kartice(const QString& c) const
    {
        const QString v = QStringLiteral("t1.Izlaz * ") + c;
        // The discount and the VAT are already out of this margin, so the same expression fills
        // both margin columns.
        const QString marza =
            QStringLiteral("%1 * (1 - %2 / 100.0) / (1 + %3 / 100.0) - t1.Izlaz * t1.NabCena").arg(v, r(), st());
        return {suma(QStringLiteral("t1.Izlaz"), "Prodato"), suma(v, "PrVrednost"),
                suma(QStringLiteral("%1 * %2 / 100.0").arg(v, r()), "Iznos rabata"),
                suma(QStringLiteral("%1 * (1 - %2 / 100.0)").arg(v, r()), "Fakt Vrijednost"),
                suma(QStringLiteral("%1 * (1 - %2 / 100.0) * %3 / (%3 + 100.0)").arg(v, r(), st()), "PDV"),
                nab(QStringLiteral("t1.Izlaz * t1.NabCena"), "NabavnaVr"), nab(marza, "Marza"), nab(marza, "OsRUC")};
    }

    const UlazProdaje& m_u;
};

// Tabs 9 and 10: per warehouse (and day) the outputs to customers and
// into other locations, each a sum over the period's output documents.
UpitProdaje izlaziIzVp(const UlazProdaje& u)
{
    // Only the period, the warehouse list, the dialect and the purchase switch are read here; the
    // other filters of the window do not reach tabs 9 and 10.
    UpitProdaje r;
    const bool poDanima = u.tab == 10;
    const QString od = MojModul::SqlDatum(u.odDatuma, false, int(u.dialect));
    const QString doD = MojModul::SqlDatum(u.doDatuma, true, int(u.dialect));
    // By day, each sum is tied to the date of its row; otherwise it covers the whole period. The
    // text replaces the @datum@ marker once all the columns are joined.
    const QString period = poDanima ? QStringLiteral(" and Robno.Datum = R.Datum ")
                                    : QStringLiteral(" and Robno.Datum Between %1 and %2 ").arg(od, doD);
    // 4 pieces at 50 with 10 percent discount give 200 * 90 / 100 = 180, and with 20 percent VAT
    // 216.
    const QString vp = QStringLiteral("RobnoStavke.ProdCena * RobnoStavke.Izlaz * ((100 - COALESCE(RobnoStavke.Rabat, 0)) / 100.0)");
    const QString saPdv = vp + QStringLiteral(" * (1 + COALESCE(RobnoStavke.Stopa, 0) / 100.0)");
    const QString nabavna = QStringLiteral("RobnoStavke.NabCena * RobnoStavke.Izlaz");
    // The subqueries refer to the outer row only by location and date, which are the grouping
    // columns, so they are allowed beside GROUP BY. A sum without matching documents is NULL, not
    // 0.
    const auto suma = [&](const QString& izraz, const QString& dokumenti, const char* ime) {
        return QStringLiteral("(SELECT SUM(%1) FROM Robno INNER JOIN RobnoStavke ON Robno.Protokol = RobnoStavke.Protokol "
                              "WHERE Robno.Promena > 200 AND Robno.Objekat = R.Objekat AND %2@datum@) AS %3")
            .arg(izraz, dokumenti, alias(QString::fromLatin1(ime)));
    };
    QStringList kolone;
    if (poDanima)
        kolone << QStringLiteral("R.Datum AS \"Datum\"");
    kolone << QStringLiteral("R.Objekat AS \"Objekat\"");
    // An empty or NULL U_Objekat means a customer and a filled one another location, so a document
    // falls in one group only. Names 0 and 1 are the sales amounts; 2 and 3 are added only with
    // purchase values.
    const struct
    {
        QString dokumenti;
        const char* imena[4];
    } grupe[] = {{QStringLiteral("(Robno.U_Objekat IS NULL OR Robno.U_Objekat = '')"),
                  {"Kupci bez PDV", "Kupci sa PDV", "NabCena Kupci", "Kupci Marza"}},
                 {QStringLiteral("LENGTH(Robno.U_Objekat) > 0"), {"MP bez PDV", "MP sa PDV", "NabCena MP", "MP Marza"}}};
    for (const auto& g : grupe) {
        kolone << suma(vp, g.dokumenti, g.imena[0]) << suma(saPdv, g.dokumenti, g.imena[1]);
        if (u.nabavne)
            kolone << suma(nabavna, g.dokumenti, g.imena[2])
                   << suma(vp + QStringLiteral(" - ") + nabavna, g.dokumenti, g.imena[3]);
    }
    const QString grupa = poDanima ? QStringLiteral("R.Datum, R.Objekat") : QStringLiteral("R.Objekat");
    // The warehouse codes are the only bound values. With no warehouses the condition is false and
    // the result is empty.
    r.sql = QStringLiteral("SELECT %1 FROM Robno R WHERE R.Datum Between %2 and %3 AND %4 GROUP BY %5 ORDER BY %5")
                .arg(kolone.join(QStringLiteral(", ")), od, doD,
                     jedanOd(QStringLiteral("R.Objekat"), u.magacini, r.parametri), grupa);
    r.sql.replace(QStringLiteral("@datum@"), period);
    // Counted from 0: the date and the location stand before the amounts by day, the location
    // alone otherwise.
    r.prvaIznosKolona = poDanima ? 2 : 1;
    return r;
}

} // namespace

QString tabelaStavkiProdaje(int izvor)
{
    // Invoices and the POS source share the default table, as they share the header table in
    // spoj().
    switch (izvor) {
    case IzvorKasa: return QStringLiteral("Izlaz");
    case IzvorKartice: return QStringLiteral("RobnoStavke");
    case IzvorUsluge: return QStringLiteral("RacunU");
    default: return QStringLiteral("Racun");
    }
}

UpitProdaje sastaviUpitProdaje(const UlazProdaje& u)
{
    UpitProdaje r;
    // Salesmen can be listed for three sources only. For the rest the statement stays empty, so
    // `odbijeno` has to be tested before running it.
    if (u.tab == 6 && u.izvor != IzvorFakture && u.izvor != IzvorKartice && u.izvor != IzvorUsluge) {
        r.odbijeno = true;
        return r;
    }
    if (u.tab == 9 || u.tab == 10)
        return izlaziIzVp(u);

    // `p` must be complete before spoj() reads it: the filters mark their tables first, then the
    // tab and the descriptive switch add the tables whose columns they show.
    Potrebe p;
    Uslovi us = uslovi(u, p);
    if (u.tab == 4 || u.tab == 6 || u.tab == 7)
        p.partneri = true;
    if (u.tab == 6)
        p.putnici = true;
    // Group and category codes come from Artikli, which is always joined; only their names need
    // the category tables.
    if (u.opisno && (u.prikaz == 1 || u.prikaz == 2 || u.tab == 2 || u.tab == 3))
        p.kategorije = true;
    const bool putnikIzvor = u.izvor == IzvorFakture || u.izvor == IzvorKartice || u.izvor == IzvorUsluge;
    if (u.opisno && !u.putnik.isEmpty() && putnikIzvor)
        p.putnici = true;

    const Dimenzije dm(u);
    // An empty `ime` leaves the last column's name as it is. It is filled mainly with
    // descriptions, so that the name column gets a title of its own instead of "Ime" or
    // "NazivFirme".
    Dim glavna;
    QString ime;
    switch (u.tab) {
    case 2: glavna = dm.grupa; ime = u.opisno ? QStringLiteral("Naziv grupe") : QString(); break;
    case 3: glavna = dm.kategorija; ime = u.opisno ? QStringLiteral("Naziv kateg") : QString(); break;
    case 4: glavna = dm.kupac; ime = u.opisno ? QStringLiteral("Naziv partnera") : QString(); break;
    case 5: glavna = dm.dobavljac; ime = u.opisno ? QStringLiteral("Naziv dobavljaca") : QString(); break;
    case 6: glavna = dm.putnik; ime = u.opisno ? QStringLiteral("Ime putnika") : QString(); break;
    case 7: glavna = dm.mesto; ime = QStringLiteral("Mesto"); break;
    case 8: glavna = dm.objekat; ime = QStringLiteral("Objekat"); break;
    default: glavna = kArtikal; break;
    }
    // The main dimension goes in first and is taken out again below, because the sorting uses it
    // alone. Both lists must grow together, which `dodaj` ensures.
    QStringList izbori{izbor(glavna, ime)}, grupe{grupisanje(glavna)};
    const auto dodaj = [&](const Dim& d, const QString& poslednji = {}) {
        izbori << izbor(d, poslednji);
        grupe << grupisanje(d);
    };
    if (u.prikaz == 0 && !u.zbirno && u.tab != 1)
        dodaj({{QStringLiteral("Artikli.Sifra"), QStringLiteral("Artikal")},
               {QStringLiteral("Artikli.NazivArtikla"), QStringLiteral("NazivArtikla")},
               {QStringLiteral("Artikli.JM"), QStringLiteral("JM")},
               {QStringLiteral("Artikli.Barkod"), QStringLiteral("Barkod")}});
    // The tab's own dimension is not added a second time. Without descriptions the group code
    // itself appears under "Naziv grupe", being the last column.
    if (u.prikaz == 1 && u.tab != 2)
        dodaj(dm.grupa, QStringLiteral("Naziv grupe"));
    if (u.prikaz == 2 && u.tab != 3)
        dodaj(dm.kategorija, QStringLiteral("Naziv kateg"));
    // Only the supplier's code is added here, since its name belongs to tab 5.
    if (!u.zbirno && u.tab >= 1 && u.tab <= 3)
        dodaj(dm.dobavljac);
    if (popunjen(u.putnik)
        && (u.izvor == IzvorFakture || u.izvor == IzvorUsluge || (u.izvor == IzvorKartice && u.tab != 6)))
        dodaj(dm.putnik);

    const QStringList vrednosti = Vrednosti(u).kolone();
    const QString prvi = izbori.takeFirst();
    const QString grupa = grupe.takeFirst();
    QString dodatni, dodatneGrupe;
    for (const QString& s : std::as_const(izbori))
        dodatni += QStringLiteral(", ") + s;
    for (const QString& s : std::as_const(grupe))
        dodatneGrupe += QStringLiteral(", ") + s;
    r.sql = QStringLiteral("Select $prvi$") + dodatni + QStringLiteral(", ") + vrednosti.join(QStringLiteral(", "))
            + QStringLiteral(" FROM") + spoj(u, p) + otvaranje(u) + us.delovi.join(QStringLiteral(" and "))
            + QStringLiteral(" Group by $grupa$") + dodatneGrupe + QStringLiteral(" Order by $sort$");
    r.sql.replace(QStringLiteral("$prvi$"), prvi);
    // Ordering covers the main dimension only: "Artikli.Grupa, Kateg2.Ime" becomes "Artikli.Grupa
    // NULLS FIRST, Kateg2.Ime NULLS FIRST". The replacement relies on main dimensions being plain
    // columns; an expression with a comma inside, such as a COALESCE, would be cut apart.
    r.sql.replace(QStringLiteral("$grupa$"), grupa);
    // Empty codes first on both databases, as the grouping reads them.
    r.sql.replace(QStringLiteral("$sort$"), QString(grupa).replace(QStringLiteral(", "), QStringLiteral(" NULLS FIRST, "))
                                              + QStringLiteral(" NULLS FIRST"));
    r.parametri = us.parametri;
    return r;
}

void dopuniIzBaze(UlazProdaje& u, ado::Connection& con)
{
    // Call this after the source is set and again when it changes, because the column list belongs
    // to that source's line table.
    u.dialect = con.dialect();
    for (auto [tip, lista] : {std::pair{3, &u.prodavnice}, std::pair{2, &u.magacini}}) {
        // Clearing first keeps a repeated call from doubling the codes. If the query fails the
        // list stays empty, and a report over "MP", "VP" or the warehouses then returns no rows.
        lista->clear();
        QSqlQuery q;
        if (con.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE Tip = ? ORDER BY Objekat"), {tip}))
            while (q.next())
                lista->append(q.value(0).toString());
    }
    u.koloneStavki = db::catalogColumns(con, tabelaStavkiProdaje(u.izvor));
}

} // namespace vrk::retail
