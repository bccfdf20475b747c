/*
 * Builds the turnover source and its reports as SQL text, and runs just the statements that make
 * the source. One filter condition is shared by three branches, the stock before the range, the
 * movements in it and the internal moves, which UNION ALL joins into the temporary view PPrometa.
 * The report functions return queries over that view, so it must be made first and on the same
 * connection. The view has an Objekat column only when its filter asked for locations, so the
 * filter and the report query must agree on poObjektima.
 */
#include "goods/reports/UpitPregledPrometa.h"

#include "db/KljucPerioda.h"
#include "platform/ado/Connection.h"

namespace vrk::goods {

namespace {

// The second branch uses this text negated and the third uses it bare, so no movement lands in
// both. A code added here moves its documents from purchases and sales to the internal columns.
const QString kInterni = QStringLiteral("(Robno.Promena IN(227,233,207,107,127,133,137))");

// A view takes no parameters: a typed code enters as a text literal with
// each apostrophe doubled, which both databases read back as typed.
QString tekst(const QString& t)
{
    // The doubling comes before the outer apostrophes are added, or those would be doubled too:
    // A'1 becomes 'A''1'.
    QString s = t;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString datum(const QDate& d, ado::Dialect dialect)
{
    // The ISO form, such as 2024-03-31, sorts as text in date order, which is what SQLite
    // compares; PostgreSQL gets a real date. The date must be valid, as izvorPregleda ensures,
    // since an invalid one would give an empty literal.
    const QString t = QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
    return dialect == ado::Dialect::Postgres ? QStringLiteral("CAST(%1 AS DATE)").arg(t) : t;
}

QString grana(const FilterPregleda& f, int koja, const QString& gde)
{
    const QString o = f.poObjektima ? QStringLiteral("Robno.Objekat, ") : QString();
    // A null or zero Pakovanje becomes 1, so the reports can divide by it. SumVr and SumKol add
    // inputs and outputs together: 10 in at 5 and 4 out at 6 give 74 and 14, the two halves of the
    // average price.
    QString s = QStringLiteral("SELECT ") + o
                + QStringLiteral("Artikli.Sifra, Artikli.NazivArtikla, Artikli.Dobavljac, Artikli.NetoTezina, "
                                 "CASE WHEN COALESCE(Artikli.Pakovanje, 0) < 1 THEN 1 ELSE Artikli.Pakovanje END AS Pakovanje, "
                                 "Artikli.Grupa, Artikli.Kategorija, Artikli.SifraKodDobavljaca AS SKU, "
                                 "sum(RobnoStavke.Cena*RobnoStavke.Ulaz) + sum(RobnoStavke.Cena*RobnoStavke.Izlaz) AS SumVr, "
                                 "sum(RobnoStavke.Ulaz+RobnoStavke.Izlaz) AS SumKol, ");
    // With omra the two percentages are added, not applied in turn: 10 and 5 take 15 percent off.
    // RabatEx is named in that case alone, so other line tables need not have it.
    const QString rabat = f.omra ? QStringLiteral("(RobnoStavke.Rabat + COALESCE(RobnoStavke.RabatEx, 0))")
                                 : QStringLiteral("RobnoStavke.Rabat");
    // UNION ALL matches columns by position, so each branch must give the same columns in the same
    // order, with 0 where it has nothing to say. A column added to one branch has to be added to
    // all three.
    if (koja == 0)
        s += QStringLiteral("Sum(RobnoStavke.Ulaz-RobnoStavke.Izlaz) AS PocSt, "
                            "Sum((RobnoStavke.Ulaz*RobnoStavke.Cena) + COALESCE(RobnoStavke.IznosUlaz, 0)) "
                            "- Sum(RobnoStavke.Izlaz*RobnoStavke.Cena) AS PocStVr, "
                            "0 AS Nab, 0 AS IznosN, 0 AS Prod, 0 AS IznosP, 0 AS Rab, 0 AS UlazInt, 0 AS IzlazInt, ");
    else if (koja == 1)
        s += QStringLiteral("0 AS PocSt, 0 AS PocStVr, Sum(RobnoStavke.Ulaz) AS Nab, "
                            "Sum(RobnoStavke.Ulaz*RobnoStavke.Cena) + Sum(COALESCE(RobnoStavke.IznosUlaz, 0)) AS IznosN, "
                            "Sum(RobnoStavke.Izlaz) AS Prod, sum(RobnoStavke.Izlaz*RobnoStavke.Cena) AS IznosP, "
                            "sum((RobnoStavke.Izlaz*RobnoStavke.Cena)*(%1/100)) AS Rab, 0 AS UlazInt, 0 AS IzlazInt, ")
                 .arg(rabat);
    else
        s += QStringLiteral("0 AS PocSt, 0 AS PocStVr, 0 AS Nab, 0 AS IznosN, 0 AS Prod, 0 AS IznosP, 0 AS Rab, "
                            "Sum(RobnoStavke.Ulaz) AS UlazInt, Sum(RobnoStavke.Izlaz) AS IzlazInt, ");
    // The condition is joined with + and not passed through arg(), so a typed code that contains
    // %1 stays as typed. Robno.Datum stays in the grouping because the reports form their periods
    // from it.
    s += QStringLiteral("Robno.Datum FROM Robno INNER JOIN (Artikli INNER JOIN RobnoStavke ON Artikli.Sifra = "
                        "RobnoStavke.Sifra) ON Robno.Protokol = RobnoStavke.Protokol WHERE ")
         + gde
         + QStringLiteral(" GROUP BY ") + o
         + QStringLiteral("Artikli.Sifra, Artikli.NazivArtikla, Artikli.Dobavljac, Artikli.NetoTezina, Artikli.Pakovanje, "
                          "Artikli.Grupa, Artikli.Kategorija, Artikli.SifraKodDobavljaca, Robno.Datum");
    return s;
}

} // namespace

QString uslovPregleda(const FilterPregleda& f)
{
    QString s;
    if (!f.objekti.isEmpty()) {
        // Elements as typed: "01, 21" keeps the blank and matches no " 21".
        const QStringList l = f.objekti.split(QLatin1Char(','));
        // A list without a comma is used whole: 01 gives " and Robno.Objekat = '01'".
        if (l.size() == 1) {
            s = QStringLiteral(" and Robno.Objekat = ") + tekst(f.objekti);
        } else {
            // The brackets are needed because "and" binds tighter than "or"; without them the
            // dates and the other filters would hold for one location of the list only.
            QStringList t;
            for (const QString& o : l)
                t << QStringLiteral("Robno.Objekat = ") + tekst(o);
            s = QStringLiteral(" and (") + t.join(QStringLiteral(" or ")) + QStringLiteral(") ");
        }
    } else if (f.omra) {
        s = QStringLiteral(" and Robno.Objekat not in('50', '51') ");
    }
    // Trimming just decides whether there is a term; the code is compared with its blanks as
    // typed.
    if (!f.partner.trimmed().isEmpty())
        s += QStringLiteral(" and Robno.Partner = ") + tekst(f.partner);
    if (f.kategorija > 0)
        s += QStringLiteral(" and  Artikli.Kategorija=") + QString::number(f.kategorija);
    else if (f.grupa > 0)
        s += QStringLiteral(" and  Artikli.Grupa=") + QString::number(f.grupa);
    return s;
}

QString izvorPregleda(const FilterPregleda& f)
{
    // Read once, so both ends of the range fall back to the same day.
    const QDate danas = QDate::currentDate();
    const QDate od = f.od.isValid() ? f.od : danas;
    const QDate doDana = f.doDana.isValid() ? f.doDana : danas;
    const QString uslov = uslovPregleda(f);
    // Dates by day: the end day is taken whole.
    const QString raspon = QStringLiteral("Robno.Datum >= %1 AND Robno.Datum < %2")
                               .arg(datum(od, f.dialect), datum(doDana.addDays(1), f.dialect));
    // Strictly before the first day, so no document is both opening stock and movement. For 1 to
    // 31 March the opening takes dates below 03-01 and the range runs from 03-01 to below 04-01.
    const QString pre = QStringLiteral("Robno.Datum < ") + datum(od, f.dialect);
    // With interni set, the internal moves count as ordinary purchases and sales, and 0=1 empties
    // the third branch while its columns stay in the union. The opening stock counts them in both
    // cases.
    const QString period = f.interni ? QString() : QStringLiteral(" and Not ") + kInterni + u' ';
    const QString interni = f.interni ? QStringLiteral(" and 0=1 ") : QStringLiteral(" and ") + kInterni + u' ';
    return grana(f, 0, pre + uslov) + QStringLiteral(" UNION ALL ") + grana(f, 1, raspon + uslov + period)
           + QStringLiteral(" UNION ALL ") + grana(f, 2, raspon + uslov + interni);
}

bool napraviIzvorPregleda(ado::Connection& con, const FilterPregleda& f)
{
    // A view that would not go makes the CREATE below fail and say so.
    (void)con.execute(QStringLiteral("DROP VIEW IF EXISTS PPrometa"));
    // Clears what the DROP may have left, so an error found afterwards belongs to the CREATE.
    con.clearErrors();
    // The dates and codes are fixed in the view's text, so every change of the filter needs a new
    // call before the next report.
    return con.execute(QStringLiteral("CREATE TEMPORARY VIEW PPrometa AS ") + izvorPregleda(f));
}

UpitPregleda upitPregleda(const UlazPregleda& u)
{
    UpitPregleda r;
    const int vrsta = u.vrsta == 0 ? 1 : u.vrsta;
    if (vrsta < 1 || vrsta > 5)
        return r;
    // Any period outside 1 to 4 means no period column, and the check comes before the cast to the
    // enum.
    const QString kljuc = u.period >= 1 && u.period <= 4
                              ? db::kljucPerioda(u.dialect, static_cast<db::JedinicaPerioda>(u.period),
                                                 QStringLiteral("PPrometa.Datum"))
                              : QString();
    // The select list takes the key with its alias, the grouping takes it bare. Both end with a
    // comma, so they vanish cleanly when there is no period.
    const QString P = kljuc.isEmpty() ? QString() : kljuc + QStringLiteral(" as Period,");
    const QString G = kljuc.isEmpty() ? QString() : kljuc + QStringLiteral(",");
    const QString O = u.poObjektima ? QStringLiteral("Objekat, ") : QString();
    // No quantity gives NULL instead of a division by zero; 74 over 14 gives about 5.29.
    const QString prCena = QStringLiteral("CASE WHEN Sum(SumKol) = 0 THEN NULL ELSE Sum(SumVr) / Sum(SumKol) END AS PrCena");
    if (vrsta <= 3) {
        const bool artikli = vrsta == 1;
        QString kolone = QStringLiteral("Sum(PocSt) AS PocStanje, sum( Nab) AS Nabavka, sum(Prod) AS Prodaja, "
                                        "round_he(sum(Prod/Pakovanje), %1) AS ProdPak, ")
                             .arg(artikli ? 1 : 0);
        if (artikli && u.tezina)
            kolone += QStringLiteral("Sum(Prod * NetoTezina) AS ProdajaKg, ");
        kolone += QStringLiteral("Sum(UlazInt) AS UlazInt, Sum(IzlazInt) AS IzlazInt, ");
        kolone += artikli ? QStringLiteral("Sum(PocSt+Nab+UlazInt-Prod-IzlazInt) AS Zalihe, ")
                          : QStringLiteral("Sum(PocSt+Nab-Prod) AS Zalihe, ");
        if (artikli && u.tezina)
            kolone += QStringLiteral("Sum((PocSt+Nab+UlazInt-Prod-IzlazInt) * NetoTezina) AS ZaliheKg, ");
        // The rebate is already an amount here: sales of 50 with 20 percent off give Rabat 10 and
        // NetoVr 40. The average price closes the list without a comma, so whatever follows brings
        // its own.
        kolone += QStringLiteral("Sum(PocStVr) AS VrPocSt, Sum(IznosN) AS VrNabavke, Sum(IznosP) AS PrVrednost, "
                                 "Sum(Rab) AS Rabat, Sum(IznosP) - Sum(Rab) AS NetoVr, ")
                  + prCena;
        // Each plain column in vodece must also stand in grupe, under its real name and not its
        // alias, or PostgreSQL refuses the query. Kind 1 shows four of them after the amounts, yet
        // they are grouped all the same.
        QString vodece, grupe;
        if (vrsta == 1) {
            vodece = QStringLiteral("Sifra, NazivArtikla AS \"Naziv artikla\", Pakovanje, ");
            kolone += QStringLiteral(", Grupa, Kategorija, Dobavljac, SKU");
            grupe = QStringLiteral("Sifra, NazivArtikla, Pakovanje, Grupa, Kategorija, Dobavljac, SKU");
        } else if (vrsta == 2) {
            vodece = QStringLiteral("Grupa, Kategorija, Sifra, NazivArtikla AS \"Naziv artikla\", Pakovanje, ");
            grupe = QStringLiteral("Grupa, Kategorija, Sifra, NazivArtikla , Pakovanje");
        } else {
            vodece = QStringLiteral("Kategorija, Grupa, Sifra, NazivArtikla AS \"Naziv artikla\", Pakovanje, ");
            grupe = QStringLiteral("Kategorija, Grupa, Sifra, NazivArtikla, Pakovanje");
        }
        r.sql = QStringLiteral("SELECT ") + P + O + vodece + kolone + QStringLiteral(" FROM PPrometa ");
        // This is a plain query and not a view, so the supplier can be bound.
        if (!u.dobavljac.isEmpty()) {
            r.sql += QStringLiteral("WHERE Dobavljac = ? ");
            r.parametri << u.dobavljac;
        }
        r.sql += QStringLiteral("GROUP BY ") + G + O + grupe;
        // bezProdaje wins when both switches are set. An item with opening stock 5 and no movement
        // passes it, fails promet, and passes the last test because SumKol counts the opening
        // documents too.
        if (u.bezProdaje)
            r.sql += QStringLiteral(" HAVING (sum(prod) = 0) and (Sum(PocSt) <> 0 or sum(Nab) <> 0)");
        else if (u.promet)
            r.sql += QStringLiteral(" HAVING (sum(nab) > 0 or sum(prod) > 0) and sum(SumKol) > 0");
        else
            r.sql += QStringLiteral(" HAVING SUM(SumKol) > 0");
        return r;
    }
    const bool grupa = vrsta == 4;
    // Kind 4 takes names at Nivo 2 and kind 5 at Nivo 4. The test on Nivo also drops rows that
    // found no name, since NULL equals neither.
    const QString kolona = grupa ? QStringLiteral("PPrometa.Grupa") : QStringLiteral("PPrometa.Kategorija");
    const QString zbir = QStringLiteral("Sum(PocStVr) AS PocStanje, Sum(PPrometa.IznosN) AS VrNabavke, "
                                        "Sum(PPrometa.IznosP) AS PrVrednost, Sum(PPrometa.Rab) AS Rabat, "
                                        "Sum(IznosP) - Sum(Rab) AS NetoVr");
    // The period moves behind the name in the select list and in the grouping together. At the end
    // of the grouping the bare key is used, because G would leave a trailing comma.
    const bool pomeri = u.redosled && !kljuc.isEmpty();
    r.sql = QStringLiteral("SELECT ") + (pomeri ? QString() : P) + O + kolona
            + QStringLiteral(", Kategorije.Ime as Naziv, ") + (pomeri ? P : QString()) + zbir
            + QStringLiteral(" FROM PPrometa LEFT JOIN Kategorije ON %1 = Kategorije.Kategorija "
                             "Where ((Kategorije.Nivo) = %2) GROUP BY ")
                  .arg(kolona, grupa ? QStringLiteral("2") : QStringLiteral("4"))
            + (pomeri ? QString() : G) + O + kolona + QStringLiteral(", Kategorije.Ime")
            + (pomeri ? QStringLiteral(", ") + kljuc : QString());
    if (u.bezProdaje)
        r.sql += QStringLiteral(" HAVING (sum(prod) = 0) and (Sum(PocSt) <> 0 or sum(Nab) <> 0)");
    else if (u.promet)
        r.sql += QStringLiteral(" HAVING (sum(nab) > 0 or sum(prod) > 0)");
    return r;
}

QString upitProdajeIStanja(bool poObjektima)
{
    // Objekat goes into the select list and the grouping alike. The closing value is opening plus
    // purchases less sales: 100 + 50 - 30 = 120.
    const QString o = poObjektima ? QStringLiteral("Objekat, ") : QString();
    return QStringLiteral("SELECT Sifra, ") + o
           + QStringLiteral(" SKU, NazivArtikla AS \"Naziv artikla\", Pakovanje, sum(Prod * NetoTezina) AS ProdajaKG, "
                            "sum(IznosP) as VrProdaje, round_he(sum(Prod/Pakovanje), 2) AS ProdPak, "
                            "Sum((PocSt+Nab+UlazInt-Prod-IzlazInt) * NetoTezina) AS ZaliheKG, "
                            "Sum(PocStVr + IznosN - IznosP) AS VrZalihe, sum(Prod) AS Prodaja, "
                            "Sum(PocSt+Nab+UlazInt-Prod-IzlazInt) AS ZaliheKom FROM PPrometa GROUP BY Sifra, ")
           + o + QStringLiteral("SKU, NazivArtikla, Pakovanje");
}

QString objektiStt(bool poObjektima)
{
    // No blanks after the commas, because uslovPregleda would keep them as part of the code.
    return poObjektima ? QStringLiteral("01,21,31,900,901,902,903,904,921,922,930,931,932")
                       : QStringLiteral("1001,1021,1031");
}

} // namespace vrk::goods
