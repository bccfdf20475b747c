// Each kind groups the view's lines by its own columns; the kinds of
// receiving locations (9 and 13) read the base tables and sum the line
// prices rounded to the cent.  The footers' totals come from one aggregate
// over the view with the same condition, so they cover every line of the
// filter, also those a kind's join leaves out.
#include "goods/reports/RekapitulacijaRobnog.h"

namespace vrk::goods {

namespace {

// A row's place is its kind less one, so rows may not be reordered or left out: a missing one
// would leave null texts at the end. The "&" marks the tab's shortcut key, which is why kind 10
// has it before the 0.
const VrstaRekapitulacije kVrste[kBrojVrsta] = {
    {"&1. Po dokumentima", "Rekapitulacija po dokumentima robnog", "RekDokumenti"},
    {"&2. Partneri", "Rekapitulacija po poslovnim partnerima", "RekPartneri"},
    {"&3. Grupe", "Rekapitulacija po odeljenjima / robnim grupama", "RekGrupe"},
    {"&4. Kategorije", "Rekapitulacija po komercijalnim kategorijama robe", "RekKategorije"},
    {"&5. Po vrsti dokumenta", "Specifikacija po vrsti dokumenta", "RekPromene"},
    {"&6. Po nacinu placanja", "Specifikacija po nacinu placanja", "RekNaciniPlacanja"},
    {"&7. Po objektima", "Rekapitulacija po objektima", "RekPromeneNaciniPlacanja"},
    {"&8. Artikli", "Lista artikala po prometu ", "RekPrvihXXXUlaz"},
    {"&9. Izlaz u objekte", "Izlaz u objekte", "RekIzlazUObjekte"},
    {"1&0. Prvih xx", "Prvih xx artikala po prometu ", "RekPrvihXXXUlaz"},
    {"11. Partneri - grupe", "Po partnerima i grupama", "RekPartneriGrupe"},
    {"12. Partneri - kategorije", "Po partnerima i kategorijama", "RekPartneriKateg"},
    {"13. Mesta troska po grupama", "Mesta troska po grupama", "RekObjektiGrupe"},
};

// The level test of the category join, opening the clause when the
// condition is empty.
QString nivo(const QString& c, int n)
{
    // The condition's text brings its own "where" when it has one. As the test stands in the where
    // clause, a line that found no category has a null Nivo and drops out, even where the join is
    // a left join.
    return (c.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + QStringLiteral("Kategorije.Nivo = ")
           + QString::number(n);
}

} // namespace

const VrstaRekapitulacije* vrstaRekapitulacije(int vrsta)
{
    // The range test comes before the lookup, so callers may pass any number and need only check
    // for nullptr.
    return vrsta >= 1 && vrsta <= kBrojVrsta ? &kVrste[vrsta - 1] : nullptr;
}

namespace RekapitulacijaRobnog {

bool ulaz(const QString& promena)
{
    // Only the first character counts, so "1" and "101" are both inputs; an empty box is an
    // output.
    return promena.startsWith(u'1');
}

// The price type matters for inputs only: it decides which side IznosUlaz is added to. With
// NabVrUlaz 100, ProdVrUlaz 130 and IznosUlaz 5, type 1 gives 105 and 130, any other type 100 and
// 135. The article kinds also get the quantity. upit sorts by the aliases NabavnaVr and
// ProdajnaVr, so they must not be renamed here alone.
QString vrednosti(bool ulaz, int vrsta, qint32 tipCene)
{
    const bool artikli = vrsta == 8 || vrsta == 10;
    if (ulaz) {
        if (tipCene == 1)
            return artikli ? QStringLiteral("SUM(Ulaz) as Ulaz, SUM(NabVrUlaz+IznosUlaz) AS NabavnaVr, Sum(RabatIzn) AS Rabat, "
                                            "Sum(ProdVrUlaz) AS ProdajnaVr, Sum(PorezIzn) AS PDV ")
                           : QStringLiteral("SUM(NabVrUlaz+IznosUlaz) AS NabavnaVr, Sum(RabatIzn) AS Rabat, "
                                            "Sum(ProdVrUlaz) AS ProdajnaVr, Sum(PorezIzn) AS PDV ");
        return artikli ? QStringLiteral("SUM(Ulaz) as Ulaz, SUM(NabVrUlaz) AS NabavnaVr, Sum(RabatIzn) AS Rabat, "
                                        "Sum(ProdVrUlaz+IznosUlaz) AS ProdajnaVr, Sum(PorezIzn) AS PDV ")
                       : QStringLiteral("SUM(NabVrUlaz) AS NabavnaVr, Sum(RabatIzn) AS Rabat, "
                                        "Sum(ProdVrUlaz + IznosUlaz) AS ProdajnaVr, Sum(PorezIzn) AS PDV ");
    }
    return artikli ? QStringLiteral("Sum(Izlaz) as Izlaz, Sum(RabatIzn) AS Rabat, Sum(ProdVrIzlaz+IznosIzlaz) AS ProdajnaVr, "
                                    "Sum(PorezIzn) AS PDV, Sum(NabVrIzlaz) AS NabavnaVr ")
                   : QStringLiteral("Sum(RabatIzn) AS Rabat, Sum(ProdVrIzlaz+IznosIzlaz) AS ProdajnaVr, "
                                    "Sum(ProdVrIzlaz+IznosIzlaz) - Sum(RabatIzn) AS FakturnaVr, Sum(PorezIzn) AS PDV, "
                                    "Sum(NabVrIzlaz) AS NabavnaVr ");
}

int brojPrvih(const QString& top)
{
    bool ok = false;
    const int n = top.trimmed().toInt(&ok);
    // Text that is no whole number, a negative one or one too large for an int falls back to 50.
    // "0" is accepted and gives LIMIT 0, a result without rows; "5000" is cut to 999.
    if (!ok || n < 0)
        return 50;
    return qMin(n, 999);
}

QString naslov(int vrsta, const QString& top)
{
    const VrstaRekapitulacije* v = vrstaRekapitulacije(vrsta == 0 ? 1 : vrsta);
    // The box's text goes in as typed, without the default and the upper limit of brojPrvih.
    // Titles without "xx" come out unchanged, and an undefined kind gives an empty string.
    return v ? QString::fromUtf8(v->opis).replace(QStringLiteral("xx"), top) : QString();
}

QString izvestaj(int vrsta, const QString& promena, bool marevanka)
{
    if (vrsta == 0)
        vrsta = 1;
    // The article kinds are settled first and do not look at the switch; their layout comes from
    // the box, not from the table.
    if (vrsta == 8 || vrsta == 10) {
        bool ok = false;
        // The whole box has to read as the number 1 for the input layout; empty or other text
        // takes the output one.
        return promena.trimmed().toInt(&ok) == 1 && ok ? QStringLiteral("RekPrvihXXXUlaz")
                                                       : QStringLiteral("RekPrvihXXXIzlaz");
    }
    if (marevanka && vrsta == 9)
        return QStringLiteral("RekIzlazUObjekteZK");
    if (marevanka && vrsta == 13)
        return QStringLiteral("RekObjektiGrupeZK");
    // What is left takes the table's name, also kinds 9 and 13 when the switch is off.
    const VrstaRekapitulacije* v = vrstaRekapitulacije(vrsta);
    return v ? QString::fromLatin1(v->izvestaj) : QString();
}

UpitRekapitulacije upit(int vrsta, UslovRobnoRek& uslov, const FilterRobnoRek& f, bool marevanka, const QString& top)
{
    if (vrsta == 0)
        vrsta = 1;
    UpitRekapitulacije u;
    // An undefined kind returns before the condition is built, so uslov stays untouched and the
    // empty sql tells the caller there is nothing to run.
    if (vrsta < 1 || vrsta > kBrojVrsta)
        return u;
    const bool ul = ulaz(f.promena);
    // The view's condition first: it settles the price type the values take.
    const UslovSql pogled = uslov.UslovRobnoSve(f, marevanka);
    // tipCene is read from uslov after UslovRobnoSve has run; building the values any earlier
    // would use the price type of a previous run. The later calls through uz no longer affect V.
    const QString V = vrednosti(ul, vrsta, uslov.tipCene);
    // Builds the same filter again with the column names that suit the tables a kind reads. The
    // kinds that join Kategorije or read the base tables replace c with it; the others keep the
    // view's condition.
    const auto uz = [&](ImenaKolona k) { return k == ImenaKolona::Pogled ? pogled : uslov.UslovRobnoSve(f, marevanka, k); };
    UslovSql c = pogled;
    switch (vrsta) {
    case 1:
        u.sql = QStringLiteral(" SELECT  Dokument, Datum, Objekat, U_Objekat, Partner, NazivFirme,  ") + V
                + QStringLiteral(" FROM RobnoSve ") + c.tekst
                + QStringLiteral(" GROUP BY Dokument, Datum, Objekat, U_Objekat, Partner, NazivFirme ");
        break;
    case 2:
        u.sql = QStringLiteral("SELECT  Partner, NazivFirme as Naziv, Mesto, ") + V + QStringLiteral(" FROM RobnoSve ")
                + c.tekst + QStringLiteral(" GROUP BY  Partner, NazivFirme, Mesto ");
        break;
    case 3:
        // Both RobnoSve and Kategorije have a column Kategorija, so a joined query needs the
        // condition in its form for joined tables.
        c = uz(ImenaKolona::PogledSpojen);
        u.sql = QStringLiteral("SELECT RobnoSve.Grupa, Kategorije.Ime as Naziv, ") + V
                + QStringLiteral(" FROM RobnoSve left join Kategorije on RobnoSve.Grupa = Kategorije.Kategorija ") + c.tekst
                + nivo(c.tekst, 2) + QStringLiteral(" GROUP BY RobnoSve.Grupa, Kategorije.Ime");
        break;
    case 4:
        c = uz(ImenaKolona::PogledSpojen);
        u.sql = QStringLiteral("SELECT RobnoSve.Kategorija, Kategorije.Ime as Naziv, ") + V
                + QStringLiteral(" FROM RobnoSve inner join Kategorije on RobnoSve.Kategorija = Kategorije.Kategorija ")
                + c.tekst + nivo(c.tekst, 4) + QStringLiteral(" GROUP BY RobnoSve.Kategorija, Kategorije.Ime");
        break;
    case 5:
        u.sql = QStringLiteral("SELECT  Promena, OpisPromene as Naziv, ") + V + QStringLiteral(" FROM RobnoSve ") + c.tekst
                + QStringLiteral(" GROUP BY  Promena, OpisPromene");
        break;
    case 6:
        // The right join keeps lines whose payment code is not in Placanje; they form a group with
        // an empty Naziv. No level test follows, so they stay in the result.
        u.sql = QStringLiteral("SELECT  RobnoSve.Placanje, Placanje.VrstaPlacanja as Naziv, ") + V
                + QStringLiteral(" FROM Placanje RIGHT JOIN RobnoSve ON Placanje.Placanje = RobnoSve.Placanje ") + c.tekst
                + QStringLiteral(" GROUP BY  RobnoSve.Placanje, Placanje.VrstaPlacanja ");
        break;
    case 7:
        u.sql = QStringLiteral("SELECT  Objekat, NazivObjekta, ") + V + QStringLiteral(" FROM RobnoSve ") + c.tekst
                + QStringLiteral(" GROUP BY  Objekat, NazivObjekta ");
        break;
    case 8:
        // Lists every article of the filter; top plays no part here, unlike in kind 10.
        u.sql = QStringLiteral("SELECT   Artikal, NazivArtikla as Naziv, ") + V + QStringLiteral(" FROM RobnoSve ") + c.tekst
                + QStringLiteral(" GROUP BY Artikal, NazivArtikla ");
        break;
    case 9:
        // V is not used for this kind, so the price type does not choose its columns. Rounding
        // comes before the sum: two lines of 10.004 give 10.00 + 10.00 = 20.00, while rounding
        // their sum of 20.008 would give 20.01.
        c = uz(ImenaKolona::Osnovne);
        u.sql = QStringLiteral(
                    " SELECT  Robno.U_Objekat, Objekat.Naziv, "
                    "Sum(round_he((RobnoStavke.Ulaz*RobnoStavke.Cena)+RobnoStavke.IznosUlaz,2)) AS IznosNabavna, "
                    "Sum(round_he((RobnoStavke.Ulaz*RobnoStavke.Cena)+RobnoStavke.IznosUlaz,2)) AS Zaduzenje, "
                    "Sum(round_he((RobnoStavke.Izlaz*RobnoStavke.Cena)+RobnoStavke.IznosIzlaz,2)) AS Prodaja "
                    " FROM (Robno INNER JOIN Objekat ON Robno.Objekat = Objekat.Objekat) INNER JOIN RobnoStavke "
                    "ON Robno.Protokol = RobnoStavke.Protokol LEFT JOIN Artikli ON Artikli.Sifra = RobnoStavke.Sifra ")
                + c.tekst + QStringLiteral(" GROUP BY  Robno.U_Objekat, Objekat.Naziv ");
        break;
    case 10:
        // The first N articles by their value, highest first.
        u.sql = QStringLiteral("SELECT Artikal, NazivArtikla as Naziv, ") + V + QStringLiteral(" FROM RobnoSve ") + c.tekst
                + QStringLiteral(" GROUP BY Artikal, NazivArtikla ORDER BY ")
                + (ul ? QStringLiteral("NabavnaVr") : QStringLiteral("ProdajnaVr"))
                + QStringLiteral(" DESC, Artikal LIMIT ") + QString::number(brojPrvih(top));
        break;
    case 11:
        // Here the group's code is read from Kategorije, not from the view, and one partner gets a
        // row for each of its groups at level 2.
        c = uz(ImenaKolona::PogledSpojen);
        u.sql = QStringLiteral("SELECT  Partner, NazivFirme as Naziv, Mesto, Kategorije.Kategorija as Grupa, "
                               "Kategorije.Ime as \"Naziv Grupe\", ")
                + V + QStringLiteral(" FROM RobnoSve left join Kategorije on RobnoSve.Grupa = Kategorije.Kategorija ")
                + c.tekst + nivo(c.tekst, 2)
                + QStringLiteral(" GROUP BY  Partner, NazivFirme, Mesto, Kategorije.Kategorija, Kategorije.Ime");
        break;
    case 12:
        c = uz(ImenaKolona::PogledSpojen);
        u.sql = QStringLiteral("SELECT  Partner, NazivFirme as Naziv, Mesto, Kategorije.Kategorija, "
                               "Kategorije.Ime as \"Naziv kategorije\", ")
                + V + QStringLiteral(" FROM RobnoSve left join Kategorije on RobnoSve.Grupa = Kategorije.Kategorija ")
                + c.tekst + nivo(c.tekst, 4)
                + QStringLiteral(" GROUP BY  Partner, NazivFirme, Mesto, Kategorije.Kategorija, Kategorije.Ime");
        break;
    case 13:
        // The group is found through the article, so lines whose article is unknown or has no
        // group at level 2 are left out. Inputs get two more columns; that piece ends with a comma
        // so that Prodaja can follow with or without it.
        c = uz(ImenaKolona::Osnovne);
        u.sql = QStringLiteral("SELECT  Robno.U_Objekat, Objekat.Naziv, Kategorije.Kategorija, "
                               "Kategorije.Ime as \"Naziv grupe\", ")
                + (ul ? QStringLiteral("Sum(round_he(RobnoStavke.Ulaz*RobnoStavke.NabCena+RobnoStavke.IznosUlaz,2)) AS IznosNabavna, "
                                       "Sum(round_he(RobnoStavke.Ulaz*RobnoStavke.Cena+RobnoStavke.IznosUlaz,2)) AS Zaduzenje, ")
                      : QString())
                + QStringLiteral("Sum(round_he(RobnoStavke.Izlaz*RobnoStavke.Cena+RobnoStavke.IznosIzlaz,2)) AS Prodaja "
                                 " FROM RobnoStavke LEFT JOIN Artikli ON Artikli.Sifra = RobnoStavke.Sifra"
                                 " LEFT JOIN Kategorije ON Kategorije.Kategorija = Artikli.Grupa"
                                 " LEFT JOIN Robno ON Robno.Protokol = RobnoStavke.Protokol"
                                 " LEFT JOIN Objekat ON Robno.U_Objekat = Objekat.Objekat ")
                + c.tekst + nivo(c.tekst, 2)
                + QStringLiteral(" GROUP BY  Robno.U_Objekat, Objekat.Naziv, Kategorije.Kategorija, Kategorije.Ime ");
        break;
    }
    // The values must come from the same condition as the text in sql. c holds that one, whether
    // it is still the view's or was rebuilt for the kind.
    u.parametri = c.parametri;
    // The totals read the view alone, so they take pogled and its values even when the kind's own
    // query used another form. For kind 10 they therefore cover all articles of the filter, not
    // just the first N.
    if (vrsta != 9 && vrsta != 13) {
        u.ukupno = QStringLiteral("select ") + V + QStringLiteral(" from RobnoSve ") + pogled.tekst;
        u.parametriUkupno = pogled.parametri;
    }
    return u;
}

} // namespace RekapitulacijaRobnog

} // namespace vrk::goods
