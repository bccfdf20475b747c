// Queries of the costing recapitulations and the item-price table.
#include "costing/reports/UpitiRekapitulacije.h"

#include "core/settings/Konfiguracija.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RoundHalfEven.h"

namespace vrk::costing {

namespace {

// A money sum, rounded half to even to four decimals on both databases.
QString suma(const QString& izraz)
{
    // The rounding goes around the finished sum, so lines enter it unrounded unless the caller
    // rounds them inside izraz. Two lines of 0.00004 add up to 0.00008 and give 0.0001; rounded
    // one by one they would give 0.
    return QStringLiteral("round_he(Sum(%1), 4)").arg(izraz);
}

// The amount columns the reports per costing, category, supplier and store
// share: each column's name and what a line adds to it.
QList<std::pair<QString, QString>> kolone()
{
    // Each pair feeds both the main and the totals query of reports 1, 4, 5 and 6, so a column
    // added here appears in both and its footer finds its column by name. Marza, r_izn and pdr_izn
    // are summed as stored amounts of the line, while the unit values are first multiplied by
    // Kolicina. The expressions name the alias KalkMp, which the FROM text must therefore supply.
    return {{QStringLiteral("Prodajna"), QStringLiteral("KalkMp.Kolicina * KalkMp.Cena")},
            {QStringLiteral("Fakturna"), QStringLiteral("KalkMp.Kolicina * KalkMp.FakCena")},
            {QStringLiteral("Rabat"), QStringLiteral("KalkMp.Kolicina * KalkMp.FakCena * KalkMp.Rabat / 100")},
            {QStringLiteral("ZavTr"), QStringLiteral("KalkMp.ZavTrosak * KalkMp.Kolicina")},
            {QStringLiteral("Nabavna"),
             QStringLiteral("KalkMp.Kolicina * KalkMp.FakCena + KalkMp.ZavTrosak * KalkMp.Kolicina")},
            {QStringLiteral("Marza"), QStringLiteral("KalkMp.Marza")},
            {QStringLiteral("Porez"), QStringLiteral("KalkMp.r_izn")},
            {QStringLiteral("PorezDob"), QStringLiteral("KalkMp.pdr_izn")}};
}

// One-step form, for a statement that reads the lines directly. The closing blank lets a FROM
// follow without one of its own.
QString iznosi()
{
    QStringList k;
    for (const auto& [ime, izraz] : kolone())
        k << suma(izraz) + QStringLiteral(" AS ") + ime;
    return k.join(QStringLiteral(", ")) + u' ';
}

// The same columns summed in two steps: the lines per costing in `s`, then
// those sums per group.
QString iznosiPoKalkulaciji()
{
    // These inner sums stay unrounded on purpose: iznosiKalkulacija() adds them up again and
    // rounds once at the end. Rounding here too could make the grouped rows differ from the totals
    // row, which iznosi() sums in one step.
    QStringList k;
    for (const auto& [ime, izraz] : kolone())
        k << QStringLiteral("Sum(%1) AS %2").arg(izraz, ime);
    return k.join(QStringLiteral(", ")) + u' ';
}

QString iznosiKalkulacija()
{
    // Reads the columns that iznosiPoKalkulaciji() named, so it needs that derived table under the
    // alias s. Both walk kolone(), which keeps the names in step.
    QStringList k;
    for (const auto& [ime, izraz] : kolone())
        k << suma(QStringLiteral("s.") + ime) + QStringLiteral(" AS ") + ime;
    return k.join(QStringLiteral(", ")) + u' ';
}

// The amount columns of the per-item reports; the last one's name differs.
// `fakturna` and `prodajna` are a line's invoice and sale value.
QString iznosiArtikala(const QString& poslednji,
                       const QString& fakturna = QStringLiteral("KalkMp.Kolicina * KalkMp.FakCena"),
                       const QString& prodajna = QStringLiteral("KalkMp.Kolicina * KalkMp.Cena"))
{
    // FaktVr and Prodajna round each line to two decimals before summing, whereas the rebate is
    // taken from the unrounded invoice value. The text of fakturna is put straight before a
    // multiplication, so an argument that is itself a sum would need parentheses: with a + b only
    // b would be multiplied. CeneArtikala() reads these aliases by name, apart from the tax column
    // named by poslednji.
    return QStringLiteral("Sum(KalkMp.Kolicina) AS Kolicina, ")
           + suma(QStringLiteral("round_he(%1, 2)").arg(fakturna)) + QStringLiteral(" AS FaktVr, ")
           + suma(fakturna + QStringLiteral(" * KalkMp.Rabat / 100")) + QStringLiteral(" AS RabatIzn, ")
           + suma(QStringLiteral("KalkMp.Marza")) + QStringLiteral(" AS MarzaIzn, ")
           + suma(QStringLiteral("KalkMp.ZavTrosak * KalkMp.Kolicina")) + QStringLiteral(" AS ZavTros, ")
           + suma(QStringLiteral("round_he(%1, 2)").arg(prodajna)) + QStringLiteral(" AS Prodajna, ")
           + suma(QStringLiteral("KalkMp.r_izn")) + QStringLiteral(" AS Pdv, ")
           + suma(QStringLiteral("KalkMp.pdr_izn")) + QStringLiteral(" AS ") + poslednji + u' ';
}

// A derived table with a LIMIT is kept by both planners as a step of its
// own, whose columns are computed once per row.  Merged into the statement,
// a product handed to round_he would be computed again at every mention of
// the argument in the function's body, and on the server each mention of a
// money column in a product converts it from numeric anew.
constexpr QLatin1String kZasebanKorak(" LIMIT 9223372036854775807");

QString porezi()
{
    // Ends the select list, hence no comma after the last column; callers put it after their own
    // "Osnovica, ".
    return suma(QStringLiteral("KalkMp.r_izn")) + QStringLiteral(" AS Osnovni, ") + suma(QStringLiteral("KalkMp.pdr_izn"))
           + QStringLiteral(" AS PrenOsnovn ");
}

} // namespace

// Appends to parametri without clearing it, in the order in which the question marks stand in the
// text. The dates are written into the text as literals and add no bound value, so a filter with
// dates and a supplier binds just the supplier.
QString FormirajUslov(const FilterRekapitulacije& filter, QVariantList& parametri)
{
    // A date that is not valid means no limit on that side. With both given, Between includes both
    // end days, and a from date later than the to date matches no row.
    QStringList uslovi;
    if (filter.od.isValid() && filter.doDatuma.isValid())
        uslovi << QStringLiteral("KalkMp0.Datum Between ") + MojModul::SqlDatum(filter.od) + QStringLiteral(" AND ")
                      + MojModul::SqlDatum(filter.doDatuma);
    else if (filter.od.isValid())
        uslovi << QStringLiteral("KalkMp0.Datum >= ") + MojModul::SqlDatum(filter.od);
    else if (filter.doDatuma.isValid())
        uslovi << QStringLiteral("KalkMp0.Datum <= ") + MojModul::SqlDatum(filter.doDatuma);
    if (!filter.objekat.trimmed().isEmpty()) {
        uslovi << QStringLiteral("KalkMp0.Objekat = ?");
        parametri << filter.objekat.trimmed();
    }
    // Only trailing blanks are cut from the supplier, so a leading blank stays part of the
    // compared code: " 12 " is bound as " 12". The location above is trimmed on both sides. A
    // supplier of white space alone adds no condition.
    QString dobavljac = filter.dobavljac;
    while (dobavljac.endsWith(u' '))
        dobavljac.chop(1);
    if (!dobavljac.trimmed().isEmpty()) {
        uslovi << QStringLiteral("KalkMp0.Partner = ?");
        parametri << dobavljac;
    }
    // The leading blank lets callers append the result directly to a FROM text, and an empty
    // result leaves the statement without a WHERE.
    return uslovi.isEmpty() ? QString() : QStringLiteral(" where ") + uslovi.join(QStringLiteral(" and "));
}

UpitRekapitulacije UpitiRekapitulacije(int izvestaj, bool vp, const FilterRekapitulacije& filter, const QDate& danas)
{
    UpitRekapitulacije u;
    // Wholesale and retail differ only in the two table names. Each query gives them the aliases
    // KalkMP and KalkMP0, which is why the column expressions and the filter can be shared.
    const QString t = vp ? QStringLiteral("Kalk") : QStringLiteral("KalkMP");
    const QString h = t + u'0';
    QVariantList p;
    QString uslov = FormirajUslov(filter, p);
    // The totals row's date is bound ahead of the filter's values.
    const QDate datum = filter.doDatuma.isValid() ? filter.doDatuma : danas;
    // Values are bound by position. In the totals query the date's question mark stands in the
    // select list, ahead of those in the WHERE, so it has to come first in the list.
    const QVariantList pUkupno = QVariantList{datum} + p;
    // Shared by the main and totals queries of reports 2 and 3, so both cover the same lines. The
    // inner join to Tarife leaves out lines whose tariff is not in that table. In the two-argument
    // arg, %1 is the line table and %2 the heading table.
    const QString zaglavljeILinije =
        QStringLiteral(" FROM %2 AS KalkMP0 INNER JOIN (%1 AS KalkMP INNER JOIN Tarife ON KalkMp.Tarifa = Tarife.Tarifa) "
                       "ON KalkMP0.Broj = KalkMp.Broj")
            .arg(t, h);
    // The left joins keep a costing without lines and a line whose item is not in Artikli. Such a
    // costing comes out as a row with an empty Sifra.
    const QString odArtikala = QStringLiteral(
                                   " FROM %2 AS KalkMP0 LEFT JOIN (%1 AS KalkMP LEFT JOIN Artikli ON KalkMp.Sifra = "
                                   "Artikli.Sifra) ON KalkMP0.Broj = KalkMp.Broj")
                                   .arg(t, h);
    switch (izvestaj) {
    // One row per document and tariff, so a costing with lines under two tariffs shows twice. The
    // constants of the totals query carry the aliases of the main query's columns, since the
    // window places each footer by column name.
    case 2:
        u.glavni = QStringLiteral("SELECT KalkMP0.Objekat, KalkMP0.Dokument, KalkMP0.Datum, KalkMp.Tarifa, ")
                   + suma(QStringLiteral("KalkMp.Kolicina * KalkMp.Cena")) + QStringLiteral(" AS Osnovica, ") + porezi()
                   + zaglavljeILinije + uslov
                   + QStringLiteral(" GROUP BY KalkMP0.Objekat, KalkMP0.Dokument, KalkMP0.Datum, KalkMp.Tarifa");
        u.ukupno = QStringLiteral("SELECT 'svi' AS Objekat, 'Ukupno' AS Dokument, ? AS Datum, ' ' AS Tarifa, ")
                   + suma(QStringLiteral("KalkMp.Kolicina * KalkMp.Cena")) + QStringLiteral(" AS Osnovica, ") + porezi()
                   + zaglavljeILinije + uslov;
        break;
    // Here the base is rounded per line to two decimals before summing, unlike in report 2. Two
    // lines of 10.004 give 20.008 there and 20.00 here.
    case 3:
        u.glavni = QStringLiteral("SELECT KalkMp.Tarifa, ")
                   + suma(QStringLiteral("round_he(KalkMp.Kolicina * KalkMp.Cena, 2)"))
                   + QStringLiteral(" AS Osnovica, ") + porezi() + zaglavljeILinije + uslov
                   + QStringLiteral(" GROUP BY KalkMp.Tarifa");
        u.ukupno = QStringLiteral("SELECT 'Sum' AS Tarifa, ")
                   + suma(QStringLiteral("round_he(KalkMp.Kolicina * KalkMp.Cena, 2)"))
                   + QStringLiteral(" AS Osnovica, ") + porezi() + zaglavljeILinije + uslov;
        break;
    // The left join to Kategorije keeps items whose category has no entry there, with an empty
    // Ime. The totals query drops that join because it only supplies the name, but keeps the inner
    // join to Artikli, so lines without an item are missing from both alike.
    case 4:
        u.glavni = QStringLiteral("SELECT Artikli.Kategorija, Kategorije.Ime, ") + iznosi()
                   + QStringLiteral(" FROM %2 AS KalkMP0 INNER JOIN (%1 AS KalkMP INNER JOIN (Artikli LEFT JOIN "
                                    "Kategorije ON Artikli.Kategorija = Kategorije.Kategorija) ON KalkMp.Sifra = "
                                    "Artikli.Sifra) ON KalkMP0.Broj = KalkMp.Broj ")
                         .arg(t, h)
                   + uslov + QStringLiteral(" GROUP BY Artikli.Kategorija, Kategorije.Ime ");
        u.ukupno = QStringLiteral("SELECT 'Sum' AS Kategorija, 'Sve kategorije ukupno' AS Ime, ") + iznosi()
                   + QStringLiteral(" FROM %2 AS KalkMP0 INNER JOIN (%1 AS KalkMP INNER JOIN Artikli ON KalkMp.Sifra "
                                    "= Artikli.Sifra) ON KalkMP0.Broj = KalkMp.Broj")
                         .arg(t, h)
                   + uslov;
        break;
    // The right join keeps costings whose supplier is not in Partneri, with an empty NazivFirme.
    // The totals query needs no name and so reads only the costing tables.
    case 5:
        u.glavni = QStringLiteral("SELECT KalkMp0.Partner, Partneri.NazivFirme, ") + iznosi()
                   + QStringLiteral(" FROM Partneri RIGHT JOIN (%2 AS KalkMP0 INNER JOIN %1 AS KalkMP ON KalkMP0.Broj "
                                    "= KalkMp.Broj) ON Partneri.Partner = KalkMp0.Partner ")
                         .arg(t, h)
                   + uslov + QStringLiteral(" GROUP BY KalkMp0.Partner, Partneri.NazivFirme ");
        u.ukupno = QStringLiteral("SELECT 'Sum' AS Partner, 'Sve dobavljači' AS NazivFirme, ") + iznosi()
                   + QStringLiteral(" FROM %2 AS KalkMP0 INNER JOIN %1 AS KalkMP ON KalkMP0.Broj = KalkMp.Broj ")
                         .arg(t, h)
                   + uslov;
        break;
    case 6:
        // The filter text is either empty or already starts with where, so the extra condition
        // must open with where or and accordingly. It is added before either query is built, which
        // makes it hold for both, and it binds no value, so p still fits.
        uslov += uslov.isEmpty() ? QStringLiteral(" where (not KalkMp0.u_objekat is null) ")
                                 : QStringLiteral(" and (not KalkMp0.u_objekat is null) ");
        u.glavni = QStringLiteral("SELECT KalkMp0.Objekat, Objekat.Naziv, ") + iznosi()
                   + QStringLiteral(" FROM Objekat RIGHT JOIN (%2 AS KalkMP0 INNER JOIN (%1 AS KalkMP INNER JOIN "
                                    "Artikli ON KalkMp.Sifra = Artikli.Sifra) ON KalkMP0.Broj = KalkMp.Broj) ON "
                                    "Objekat.Objekat = KalkMp0.Objekat ")
                         .arg(t, h)
                   + uslov + QStringLiteral(" GROUP BY KalkMp0.Objekat, Objekat.Naziv ");
        u.ukupno = QStringLiteral("SELECT 'Sum' AS Kategorija, 'Sve kategorije ukupno' AS Naziv, ") + iznosi()
                   + QStringLiteral(" FROM %2 AS KalkMP0 INNER JOIN (%1 AS KalkMP INNER JOIN Artikli ON KalkMp.Sifra "
                                    "= Artikli.Sifra) ON KalkMP0.Broj = KalkMp.Broj")
                         .arg(t, h)
                   + uslov;
        break;
    // The totals query repeats the four descriptive columns as constants and uses the same joins
    // and filter without the grouping, so it yields a single row over all the lines.
    case 7:
        u.glavni = QStringLiteral("SELECT KalkMp.Sifra, Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla, ")
                   + iznosiArtikala(QStringLiteral("UlazniPDV")) + odArtikala + uslov
                   + QStringLiteral(" GROUP BY KalkMp.Sifra, Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla ");
        u.ukupno = QStringLiteral("SELECT 9999 AS Sifra, '' AS Artikal, '' AS Barkod, 'Svi artikli' AS NazivArtikla, ")
                   + iznosiArtikala(QStringLiteral("UlazniPDV")) + odArtikala + uslov;
        break;
    // The derived table is again called KalkMp, so the expressions of iznosiArtikala() resolve
    // against it, with FakVr and ProdVr standing in for the two products. The filter belongs
    // inside this step, where KalkMP0 is visible, and the LIMIT has to follow it. That LIMIT is
    // the largest signed 64-bit number and so cuts off no rows.
    case 8:
        // The lines' values are computed once each in their own step and
        // summed per item before the item's data is joined to the 500-odd
        // sums: the item's code is its key, so the groups are the same as
        // grouping by all its columns, without sorting every line by its
        // texts.
        u.glavni = QStringLiteral("SELECT s.Sifra, Artikli.Artikal, Artikli.Grupa, Artikli.Kategorija, Artikli.Barkod, "
                                  "Artikli.NazivArtikla, s.Kolicina, s.FaktVr, s.RabatIzn, s.MarzaIzn, s.ZavTros, "
                                  "s.Prodajna, s.Pdv, s.PrenOsnovn FROM (SELECT KalkMp.Sifra AS Sifra, ")
                   + iznosiArtikala(QStringLiteral("PrenOsnovn"), QStringLiteral("KalkMp.FakVr"),
                                    QStringLiteral("KalkMp.ProdVr"))
                   + QStringLiteral(" FROM (SELECT KalkMp.Sifra, KalkMp.Kolicina, KalkMp.Kolicina * KalkMp.FakCena "
                                    "AS FakVr, KalkMp.Rabat, KalkMp.Marza, KalkMp.ZavTrosak, KalkMp.Kolicina * "
                                    "KalkMp.Cena AS ProdVr, KalkMp.r_izn, KalkMp.pdr_izn FROM %2 AS KalkMP0 LEFT JOIN "
                                    "%1 AS KalkMP ON KalkMP0.Broj = KalkMp.Broj")
                         .arg(t, h)
                   + uslov + kZasebanKorak
                   + QStringLiteral(") AS KalkMp GROUP BY KalkMp.Sifra) s LEFT JOIN Artikli ON s.Sifra = Artikli.Sifra "
                                    "ORDER BY Artikli.Grupa, Artikli.Kategorija, s.Sifra ");
        break;
    // One row per supplier and item, so an item bought from two suppliers appears twice. The
    // descriptive columns are repeated in the GROUP BY because they are selected outside a sum.
    // CeneArtikala() looks up the alias Dobavljač with exactly this spelling.
    case 9:
        u.glavni = QStringLiteral("SELECT KalkMP0.Partner AS Dobavljač, Partneri.NazivFirme AS NazivFirme, KalkMp.Sifra AS Sifra, "
                                  "Artikli.Artikal AS Artikal, Artikli.Grupa AS Grupa, Artikli.Kategorija AS Kategorija, "
                                  "Artikli.Barkod AS Barkod, Artikli.NazivArtikla AS NazivArtikla, ")
                   + iznosiArtikala(QStringLiteral("PrenOsnovn"))
                   + QStringLiteral(" FROM Partneri RIGHT JOIN (%2 AS KalkMP0 LEFT JOIN (%1 AS KalkMP LEFT JOIN "
                                    "Artikli ON KalkMp.Sifra = Artikli.Sifra) ON KalkMP0.Broj = KalkMp.Broj) ON "
                                    "Partneri.Partner = KalkMp0.Partner ")
                         .arg(t, h)
                   + uslov
                   + QStringLiteral(" GROUP BY KalkMP0.Partner, Partneri.NazivFirme, KalkMp.Sifra, Artikli.Artikal, "
                                    "Artikli.Grupa, Artikli.Kategorija, Artikli.Barkod, Artikli.NazivArtikla ");
        break;
    // The filter sits in the inner query only, so its values are bound once. The heading table is
    // joined a second time outside because s carries just the number and the sums, while the
    // grouping needs the store, document and date.
    default:
        // The lines are summed per costing, whose key is one number, and
        // those far fewer sums per store, document and date: cheaper than
        // grouping every line by the three texts.
        u.glavni = QStringLiteral("SELECT KalkMp0.Objekat, KalkMp0.Dokument, KalkMp0.Datum, ") + iznosiKalkulacija()
                   + QStringLiteral("FROM (SELECT KalkMp.Broj AS Broj, ") + iznosiPoKalkulaciji()
                   + QStringLiteral(" FROM %1 AS KalkMP LEFT JOIN %2 AS KalkMP0 ON KalkMp.Broj = KalkMp0.Broj ").arg(t, h)
                   + uslov
                   + QStringLiteral(" GROUP BY KalkMp.Broj) s LEFT JOIN %1 AS KalkMP0 ON s.Broj = KalkMP0.Broj "
                                    "GROUP BY KalkMp0.Objekat, KalkMp0.Dokument, KalkMp0.Datum ")
                         .arg(h);
        u.ukupno = QStringLiteral("SELECT 'svi' AS Objekat, 'Ukupno' AS Dokument, ? AS Datum, ") + iznosi()
                   + QStringLiteral(" FROM %1 AS KalkMP LEFT JOIN %2 AS KalkMP0 ON KalkMp.Broj = KalkMp0.Broj ").arg(t, h)
                   + uslov;
        break;
    }
    u.parametri = p;
    // Only the reports per costing show the date in their totals row.
    if (!u.ukupno.isEmpty())
        u.parametriUkupno = u.ukupno.contains(QLatin1String("? AS Datum")) ? pUkupno : p;
    return u;
}

// The caller owns the returned table. It holds its own rows, so rezultat may be closed afterwards;
// the loop leaves rezultat at its end.
std::unique_ptr<ado::Recordset> CeneArtikala(ado::Recordset& rezultat, bool poDobavljacu)
{
    auto t = std::make_unique<ado::Recordset>();
    const int tekst = int(ado::DataType::VarWChar);
    const int ceo = int(ado::DataType::Integer);
    const int novac = int(ado::DataType::Currency);
    // Each column admits empty values, because a share without a base and a missing name or group
    // are stored as such.
    const int nul = ado::FieldIsNullable | ado::FieldMayBeNull;
    if (poDobavljacu) {
        // Either branch adds exactly three columns, so Naziv is index 3 and the figures are 4 to
        // 10 in both layouts. The setValue calls below rely on these positions.
        t->appendField(QStringLiteral("Dobavljac"), tekst, qMax<int>(app::konfiguracija().DuzinaPartner, 1), nul);
        t->appendField(QStringLiteral("NazivFirme"), tekst, 40, nul);
        t->appendField(QStringLiteral("Artikal"), tekst, 13, nul);
    } else {
        t->appendField(QStringLiteral("Ident"), ceo, 0, nul);
        t->appendField(QStringLiteral("Grupa"), ceo, 0, nul);
        t->appendField(QStringLiteral("Kategorija"), ceo, 0, nul);
    }
    t->appendField(QStringLiteral("Naziv"), tekst, 50, nul);
    for (const char* ime :
         {"Kolicina", "FaktCijena", "Rabat%", "ZavTroskovi%", "NabCijena", "Marza%", "ProdCijena"})
        t->appendField(QString::fromLatin1(ime), novac, 0, nul);
    if (!t->open())
        return nullptr;
    // A result that is not open gives a table with its columns and no rows, while nullptr is kept
    // for a table that could not be opened itself.
    if (!rezultat.isOpen())
        return t;
    auto v = [&rezultat](const char* ime) { return rezultat.value(QString::fromUtf8(ime)); };
    auto d = [&](const char* ime) { return MojModul::NzBroj(v(ime)); };
    // A share whose base is zero is left empty rather than ending the table.
    auto udeo = [](double brojilac, double imenilac, int decimala) -> QVariant {
        if (imenilac == 0)
            return QVariant();
        return roundHalfEven(brojilac / imenilac, decimala);
    };
    for (rezultat.moveFirst(); !rezultat.eof(); rezultat.moveNext()) {
        if (v("Sifra").isNull())
            continue;
        const double kolicina = d("Kolicina"), faktVr = d("FaktVr");
        // Sums that cancel out are dropped too, such as +5 and -5 pieces of an item. After this
        // test only the dependent-cost and margin shares can still meet a zero base.
        if (kolicina == 0 || faktVr == 0)
            continue;
        const double rabat = d("RabatIzn"), zavTr = d("ZavTros"), prodajna = d("Prodajna"), pdv = d("Pdv"),
                     marza = d("MarzaIzn");
        t->addNew();
        if (poDobavljacu) {
            t->setValue(0, MojModul::NzTekst(v("Dobavljač")));
            t->setValue(1, v("NazivFirme"));
            t->setValue(2, v("Artikal"));
        } else {
            t->setValue(0, v("Sifra"));
            t->setValue(1, v("Grupa"));
            t->setValue(2, v("Kategorija"));
        }
        t->setValue(3, v("NazivArtikla"));
        t->setValue(4, roundHalfEven(kolicina, 4));
        t->setValue(5, udeo(faktVr, kolicina, 2));
        // Example for the figures that follow: quantity 10, invoice 1000, rebate 100, costs 50,
        // sale 1440, tax 240, margin 250. The invoice price is 100, the rebate 10 percent, the
        // costs 50 of 900 or 5.556 percent, the purchase price 950 / 10 = 95 and the selling price
        // 144.
        t->setValue(6, udeo(100 * rabat, faktVr, 2));
        t->setValue(7, udeo(100 * zavTr, faktVr - rabat, 3));
        t->setValue(8, udeo(faktVr - rabat + zavTr, kolicina, 2));
        // The sale value without tax is set against the same value less the margin. With 1440, 240
        // and 250 that is 1200 / 950, or 126.32, and taking off 100 leaves a margin of 26.32
        // percent.
        const QVariant m = udeo(100 * (prodajna - pdv), prodajna - pdv - marza, 2);
        // An empty share stays empty instead of turning into -100. The second rounding removes the
        // binary remainder that the subtraction can leave behind.
        t->setValue(9, m.isNull() ? QVariant() : QVariant(roundHalfEven(m.toDouble() - 100, 2)));
        t->setValue(10, udeo(prodajna, kolicina, 2));
        (void)t->update();  // a row held in memory only
    }
    // Adding rows leaves the position on the last one; readers should start on the first.
    t->moveFirst();
    return t;
}

} // namespace vrk::costing
