/*
 * Builds the SQL behind the fixed-asset overviews and creates the OSKartice view they read; apart
 * from creating that view it runs nothing. UslovPregledaOS turns the window's filters into a where
 * text with ? marks and a matching list of values, and that text is then appended to the overview,
 * to the filling of ObrAm or to recapitulation 7. Recapitulations 0 to 6 read ObrAm instead, so
 * both statements of NaredbeRadneTabeleOS have to run first on the same connection. The condition
 * names its columns through the alias osn, so a statement that takes it must use that alias.
 */
#include "assets/reports/OSPregled.h"

#include "assets/register/OSRegistar.h"
#include "db/ExistenceTests.h"
#include "db/SqlLiterals.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::assets {

namespace {

QString tekstPregleda(const char* t) { return QString::fromUtf8(t); }

// The kinds' names as the asset card shows them.
QString opisPromene(const char* kolona)
{
    QString sql = tekstPregleda("CASE %1").arg(QLatin1String(kolona));
    // Kinds outside this list, 0 among them, fall to the ELSE branch and get an empty description.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 100})
        sql += tekstPregleda(" WHEN %1 THEN '%2'").arg(k).arg(NazivPromene(k));
    return sql + tekstPregleda(" ELSE '' END");
}

QString definicijaKartica()
{
    // Kinds 0, 1 and 2 add to the acquisition value and the others count as 0, so a disposal's
    // amount is not summed as a purchase.
    const QString nabavna = tekstPregleda("CASE WHEN p.Promena IN (0, 1, 2) THEN p.Iznos ELSE 0 END");
    // The residual value belongs to the asset, not to a movement, and the join would repeat it on
    // each row. An asset with a residual value of 100 and four movements, one of them of kind 1,
    // therefore sums to 100 and not to 400.
    const QString rezid = tekstPregleda("CASE WHEN p.Promena IN (0, 1) THEN o.RezidVr ELSE 0 END");
    // The halves of the union match by position, so a column added to one needs its counterpart at
    // the same place in the other. An asset with NabCena 1000 and RezidVr 100 but no movement of
    // kind 0 or 1 gets a row with NabavnaVr 1000, OtpisanaVr 0, SadasnjaVr 1000 and Osnovica 900.
    // The IS NOT NULL matters: a single NULL in the list would keep NOT IN from being true, and
    // these rows would vanish.
    return tekstPregleda(
               "SELECT o.InvBroj, o.Naziv, o.Konto, o.Grupa, o.GrupaAm, o.GrupaKom, o.Objekat, o.Lokacija, "
               "p.Datum AS Datum, p.Promena AS Promena, %1 AS OpisPromene, d.Dokument AS Dokument, "
               "d.Partner AS Partner, pa.NazivFirme AS NazivDobavljaca, %2 AS NabavnaVr, p.OtpisanaVr AS OtpisanaVr, "
               "%2 - p.OtpisanaVr AS SadasnjaVr, %3 AS RezidVr, "
               "CASE WHEN p.Promena IN (3, 4, 5) THEN p.OtpisanaVr1 ELSE 0 END AS ProdajnaVr, %2 - %3 AS Osnovica, "
               "o.VijekGodina FROM OSPromet p INNER JOIN Osn o ON o.InvBroj = p.InvBroj "
               "LEFT JOIN OsDok d ON d.Broj = p.Broj LEFT JOIN Partneri pa ON pa.Partner = d.Partner "
               "UNION ALL SELECT o.InvBroj, o.Naziv, o.Konto, o.Grupa, o.GrupaAm, o.GrupaKom, o.Objekat, o.Lokacija, "
               "COALESCE(o.DatumAktiviranja, o.Datum), 1, '%4', o.Dokument, o.Partner, pa.NazivFirme, "
               "COALESCE(o.NabCena, 0), 0, COALESCE(o.NabCena, 0), COALESCE(o.RezidVr, 0), 0, "
               "COALESCE(o.NabCena, 0) - COALESCE(o.RezidVr, 0), o.VijekGodina FROM Osn o "
               "LEFT JOIN Partneri pa ON pa.Partner = o.Partner WHERE o.InvBroj NOT IN "
               "(SELECT x.InvBroj FROM OSPromet x WHERE x.Promena IN (0, 1) AND x.InvBroj IS NOT NULL)")
        .arg(opisPromene("p.Promena"), nabavna, rezid, NazivPromene(1));
}

// The sums every recapitulation shows, in the shape the prints expect.
const char* const kSumeRekapitulacije =
    "SUM(NabavnaVr) AS NabavnaVr, SUM(OtpisanaVr) AS OtpisanaVr, SUM(SadasnjaVr) AS SadasnjaVr, "
    "SUM(RezidVr) AS RezidVr, SUM(ProdajnaVr) AS ProdajnaVr, SUM(Osnovica) AS Osnovica, 0 AS VijekGodina, "
    "0 AS AMPG, 0 AS AMTG";

} // namespace

bool PripremiOSKartice(ado::Connection& con)
{
    const QString ime = tekstPregleda("OSKartice");
    // An existing view is accepted by its name, without comparing its text, so a change in
    // definicijaKartica reaches only a database where the view is absent.
    if (db::catalogHasRelation(con, ime, db::RelationKind::View))
        return true;
    return ModSQLBuild::KreirajView(ime, definicijaKartica(), &con);
}

QString UslovPregledaOS(const FilterPregledaOS& f, QVariantList* parametri)
{
    // A clause and its values are added together because the ? marks are matched by position. The
    // list behind parametri is added to, not cleared, so the caller passes an empty one.
    QStringList uslovi;
    auto dodaj = [&](const char* uslov, const QVariantList& v) {
        uslovi << QString::fromUtf8(uslov);
        *parametri << v;
    };
    // An upper bound without a lower one is ignored, here and for the inventory numbers.
    if (!f.objekatOd.isEmpty()) {
        if (f.objekatDo.isEmpty())
            dodaj("osn.Objekat = ?", {f.objekatOd});
        else
            dodaj("osn.Objekat BETWEEN ? AND ?", {f.objekatOd, f.objekatDo});
    }
    // The whole to-day counts, whatever the time of a movement.
    if (f.od.isValid() && f.doDatuma.isValid())
        dodaj("osn.Datum >= ? AND osn.Datum < ?", {f.od, f.doDatuma.addDays(1)});
    if (!f.invOd.isEmpty())
        dodaj("osn.InvBroj BETWEEN ? AND ?", {f.invOd, f.invDo.isEmpty() ? f.invOd : f.invDo});
    if (!f.partner.isEmpty())
        dodaj("osn.Partner = ?", {f.partner});
    // Joined by "and" with the kind below, so asking for disposals and kind 1 at once finds no
    // rows.
    if (f.otudjenja)
        dodaj("osn.Promena BETWEEN 3 AND 99", {});
    // Tests whether a kind was given, not its value, so kind 0 can be asked for.
    if (f.promena)
        dodaj("osn.Promena = ?", {*f.promena});
    if (!f.konto.isEmpty())
        dodaj("osn.Konto = ?", {f.konto});
    return uslovi.isEmpty() ? QString() : tekstPregleda(" where ") + uslovi.join(tekstPregleda(" and "));
}

QString FilterBlankoListe(const FilterPregledaOS& f)
{
    using MojModul::SqlTekst;
    // The values stand in the text itself because the report takes this as a plain filter, with no
    // list of values beside it. For the same reason there is no leading where and no alias.
    QStringList uslovi;
    if (!f.objekatOd.isEmpty())
        uslovi << (f.objekatDo.isEmpty() ? tekstPregleda("Objekat = ") + SqlTekst(f.objekatOd)
                                         : tekstPregleda("Objekat >= %1 and Objekat <= %2")
                                               .arg(SqlTekst(f.objekatOd), SqlTekst(f.objekatDo)));
    if (!f.invOd.isEmpty())
        uslovi << tekstPregleda("InvBroj >= %1 and InvBroj <= %2")
                      .arg(SqlTekst(f.invOd), SqlTekst(f.invDo.isEmpty() ? f.invOd : f.invDo));
    if (!f.partner.isEmpty())
        uslovi << tekstPregleda("Partner = ") + SqlTekst(f.partner);
    if (!f.konto.isEmpty())
        uslovi << tekstPregleda("Konto = ") + SqlTekst(f.konto);
    return uslovi.join(tekstPregleda(" and "));
}

QString UpitPregledaOS(const QString& uslov)
{
    // Rows of one asset on the same date are ordered by kind, so an acquisition (1) comes before a
    // disposal (3).
    return tekstPregleda("SELECT * FROM OSKartice osn") + uslov
           + tekstPregleda(" ORDER BY osn.InvBroj, osn.Datum, osn.Promena");
}

QStringList NaredbeRadneTabeleOS(const QString& uslov)
{
    // WHERE 1 = 0 takes the view's columns without rows and keeps the first statement free of ?
    // marks; the second one needs the condition's values. Both select osn.*, so the insert meets
    // the same columns in the same order.
    return {tekstPregleda("CREATE TEMPORARY TABLE ObrAm AS SELECT osn.* FROM OSKartice osn WHERE 1 = 0"),
            tekstPregleda("INSERT INTO ObrAm SELECT osn.* FROM OSKartice osn") + uslov};
}

RekapitulacijaOS RekapitulacijaPregledaOS(int opcija, bool poLokaciji, const QString& uslov)
{
    RekapitulacijaOS r;
    // Option 7 has the condition in its own SQL and must be opened with the condition's values. It
    // leaves polje0 and polje2 empty.
    if (opcija == 7) {
        const QString kolone = tekstPregleda("osn.InvBroj, osn.Naziv, osn.Objekat, osn.Lokacija, osn.Grupa, osn.Konto, "
                                             "osn.VijekGodina");
        // The residual value stands on the acquisition row only: summed, so
        // that an asset stays one row.
        const QString sume = tekstPregleda("SUM(osn.RezidVr) AS RezidVr, MIN(osn.Datum) AS Datum, SUM(osn.NabavnaVr) AS NabavnaVr, "
                                           "SUM(osn.OtpisanaVr) AS OtpisanaVr, SUM(osn.ProdajnaVr) AS ProdajnaVr");
        const QString grupe = tekstPregleda(" GROUP BY osn.InvBroj, osn.Naziv, osn.Objekat, osn.Lokacija, osn.Grupa, "
                                            "osn.GrupaAm, osn.GrupaKom, osn.VijekGodina, osn.Konto");
        if (poLokaciji)
            r.sql = tekstPregleda("SELECT %1, ob.Naziv AS ObjekatNaziv, lok.Naziv AS LokacijaNaziv, %2 "
                                  "FROM OSKartice osn LEFT JOIN Objekat ob ON osn.Objekat = ob.Objekat "
                                  "LEFT JOIN OsLokacije lok ON osn.Objekat = lok.Objekat AND osn.Lokacija = lok.Lokacija")
                        .arg(kolone, sume)
                    + uslov + grupe
                    + tekstPregleda(", ob.Naziv, lok.Naziv ORDER BY osn.Objekat, osn.Lokacija, osn.InvBroj");
        else
            r.sql = tekstPregleda("SELECT %1, %2 FROM OSKartice osn").arg(kolone, sume) + uslov + grupe
                    + tekstPregleda(" ORDER BY osn.InvBroj");
        return r;
    }
    // The row index is the option number, so the order must follow the window's radio buttons.
    // Columns in vodece are not summed and therefore have to appear in grupisanje too. The LEFT
    // JOIN keeps the sums of a code that has no entry in the table of names.
    static const struct
    {
        const char* vodece;
        const char* spoj;
        const char* grupisanje;
        const char* redosled;
        const char* polje0;
        const char* natpis0;
        const char* polje2;
        const char* natpis2;
    } kOpcije[] = {
        {"obr.Konto, kp.Opis AS Naziv", "LEFT JOIN OSKonta kp ON obr.Konto = kp.Konto", "obr.Konto, kp.Opis",
         "obr.Konto", "Konto", "Konto", "", ""},
        {"obr.Objekat, obj.Naziv", "LEFT JOIN Objekat obj ON obr.Objekat = obj.Objekat", "obr.Objekat, obj.Naziv",
         "obr.Objekat", "Objekat", "Objekat", "", ""},
        {"obr.Grupa, gr.Naziv", "LEFT JOIN OSPorGrupa gr ON obr.Grupa = gr.Grupa", "obr.Grupa, gr.Naziv", "obr.Grupa",
         "Grupa", "Grupa", "", ""},
        {"obr.GrupaAm, gr.Naziv", "LEFT JOIN OSAmGrupa gr ON obr.GrupaAm = gr.GrupaAm", "obr.GrupaAm, gr.Naziv",
         "obr.GrupaAm", "GrupaAm", "Grupa", "", ""},
        {"obr.GrupaKom, gr.Naziv", "LEFT JOIN OSKomGrupa gr ON obr.GrupaKom = gr.GrupaKom", "obr.GrupaKom, gr.Naziv",
         "obr.GrupaKom", "GrupaKom", "Grupa", "", ""},
        {"obr.Konto, obj.Naziv, obr.Objekat", "LEFT JOIN Objekat obj ON obr.Objekat = obj.Objekat",
         "obr.Konto, obj.Naziv, obr.Objekat", "obr.Konto, obr.Objekat", "Konto", "Konto", "Objekat", "Objekat"},
        {"obr.Konto, obj.Naziv, obr.Promena, obr.OpisPromene", "LEFT JOIN Objekat obj ON obr.Objekat = obj.Objekat",
         "obr.Konto, obj.Naziv, obr.Promena, obr.OpisPromene", "obr.Konto, obr.Promena", "Konto", "Konto",
         "OpisPromene", "OpisPromene"},
    };
    // A number out of range takes the nearest row: -1 reads row 0 and 8 reads row 6.
    const auto& o = kOpcije[qBound(0, opcija, 6)];
    const char* nule = opcija <= 4 ? "0 AS Meseci, 0 AS p1, 0 AS p2, " : "0 AS Meseci, 0 AS p1, ";
    // No condition is added here, since ObrAm was already filled through it; this SQL is opened
    // without values.
    r.sql = tekstPregleda("SELECT %1, %2%3 FROM ObrAm obr %4 GROUP BY %5 ORDER BY %6")
                .arg(QLatin1String(o.vodece), QLatin1String(nule), QLatin1String(kSumeRekapitulacije),
                     QLatin1String(o.spoj), QLatin1String(o.grupisanje), QLatin1String(o.redosled));
    r.polje0 = QLatin1String(o.polje0);
    r.natpis0 = QLatin1String(o.natpis0);
    r.polje2 = QLatin1String(o.polje2);
    r.natpis2 = QLatin1String(o.natpis2);
    return r;
}

} // namespace vrk::assets
