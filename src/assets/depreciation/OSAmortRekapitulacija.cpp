/*
 * Builds the SQL text of a recapitulation from an option number and runs nothing itself. The
 * groupings share one list of sums, placed between a head and a tail taken from a table, while the
 * history views and the identical assets have statements of their own. The result also tells the
 * caller which grid to use, how to label the first column and whether a calculation must exist.
 */
#include "assets/depreciation/OSAmortRekapitulacija.h"

namespace vrk::assets {

namespace {

// Each group's key is also given as InvBroj (and, by account and location,
// the location as Meseci): the print's columns read those names whatever
// the recapitulation.
QString s(const char* t) { return QString::fromUtf8(t); }

// The parts in which the simple groupings differ.
struct Grupisanje
{
    // Start of the select list, without a closing comma; the shared sums supply it.
    const char* glava;
    // Follows the table name directly, so it has to open with the alias obr that the head already
    // uses.
    const char* rep;
    // Result column shown first in the grid; its caption is separate because three different group
    // fields share one.
    const char* polje;
    const char* natpis;
};

// Indexed by option, so the order of the entries is fixed by the window's options 0 to 5. The left
// joins keep rows whose code has no name in the code table, with a null name.
const Grupisanje kGrupe[] = {
    {"SELECT obr.Konto, kp.Opis AS Naziv, 0 AS Meseci, COUNT(*) AS broj, obr.Konto AS InvBroj",
     " AS obr LEFT JOIN OSKonta AS kp ON obr.Konto = kp.Konto GROUP BY obr.Konto, kp.Opis ORDER BY obr.Konto", "Konto",
     "Konto"},
    {"SELECT obr.Objekat, obj.Naziv, 0 AS Meseci, COUNT(*) AS broj, obr.Objekat AS InvBroj",
     " AS obr LEFT JOIN Objekat AS obj ON obr.Objekat = obj.Objekat GROUP BY obr.Objekat, obj.Naziv ORDER BY obr.Objekat",
     "Objekat", "Objekat"},
    {"SELECT obr.Grupa, gr.Naziv, 0 AS Meseci, COUNT(*) AS broj, obr.Grupa AS InvBroj",
     " AS obr LEFT JOIN OSPorGrupa AS gr ON obr.Grupa = gr.Grupa GROUP BY obr.Grupa, gr.Naziv ORDER BY obr.Grupa", "Grupa",
     "Grupa"},
    {"SELECT obr.GrupaAm, gr.Naziv, 0 AS Meseci, COUNT(*) AS broj, obr.GrupaAm AS InvBroj",
     " AS obr LEFT JOIN OSAmGrupa AS gr ON obr.GrupaAm = gr.GrupaAm GROUP BY obr.GrupaAm, gr.Naziv ORDER BY obr.GrupaAm",
     "GrupaAm", "Grupa"},
    {"SELECT obr.GrupaKom, gr.Naziv, 0 AS Meseci, COUNT(*) AS broj, obr.GrupaKom AS InvBroj",
     " AS obr LEFT JOIN OSKomGrupa AS gr ON obr.GrupaKom = gr.GrupaKom GROUP BY obr.GrupaKom, gr.Naziv "
     "ORDER BY obr.GrupaKom",
     "GrupaKom", "Grupa"},
    {"SELECT obr.Konto, obj.Naziv, obr.Objekat, COUNT(*) AS broj, obr.Konto AS InvBroj, obr.Objekat AS Meseci",
     " AS obr LEFT JOIN Objekat AS obj ON obr.Objekat = obj.Objekat GROUP BY obr.Konto, obj.Naziv, obr.Objekat "
     "ORDER BY obr.Konto, obr.Objekat",
     "Konto", "Konto"},
};

// Begins with a comma, so it must follow another column, and needs the alias obr in the statement.
// Nulls count as zero.
QString revalorizacija(bool reval)
{
    return reval ? s(", SUM(COALESCE(obr.Reval, 0)) AS Reval, SUM(COALESCE(obr.ZadrzanaDobit, 0)) AS RevalEfekat")
                 : QString();
}

} // namespace

// Options 6 and 7 ignore both flags; vijekMjeseci matters for option 8 only.
UpitRekapitulacije Rekapitulacija(int opcija, bool vijekMjeseci, bool reval)
{
    UpitRekapitulacije u;
    if (opcija >= 0 && opcija <= 5) {
        const Grupisanje& g = kGrupe[opcija];
        // The summed columns carry no alias, so a joined code table must not have columns of the
        // same names. Date and life are constants, since a group has no single value for them.
        u.sql = QLatin1String(g.glava)
                + s(", SUM(Amortizacija) AS Amortizacija, SUM(NabavnaVr) AS NabavnaVr, SUM(Ulaganja) AS Ulaganja, "
                    "SUM(OtpisanaVrPg) AS OtpisanaVrPg, SUM(OtpisanaVr) AS OtpisanaVr, SUM(SadasnjaVr) AS SadasnjaVr, "
                    "SUM(ProdajnaVrPg) AS ProdajnaVrPg, SUM(ProdajnaVr) AS ProdajnaVr, SUM(RezidVr) AS RezidVr, "
                    "SUM(Osnovica) AS Osnovica, ' ' AS DatumAktiviranja, 0 AS Vijek, SUM(AmortizGod) AS AmortizGod, "
                    "SUM(AmortizMes) AS AmortizMes, SUM(AmortizacijaTG) AS AmortizacijaTG, "
                    "SUM(AmortizacijaOtudjenje) AS AmortizacijaOtudjenje")
                + revalorizacija(reval) + s(" FROM OsObrAm") + QLatin1String(g.rep);
        u.polje0 = QLatin1String(g.polje);
        u.natpis0 = QLatin1String(g.natpis);
    } else if (opcija == 6 || opcija == 7) {
        // These views read the recorded history, so no calculation is required, and the first
        // column's field and caption stay empty.
        u.sql = opcija == 6 ? s("SELECT * FROM OSAmortPivotKum ORDER BY InvBroj")
                            : s("SELECT * FROM OSAmortGodPogled ORDER BY InvBroj");
        u.pivot = true;
        u.izObracuna = false;
    } else if (opcija == 8) {
        const QString vijek = vijekMjeseci ? s("obr.VijekMjeseci") : s("obr.VijekGodina");
        // Assets count as identical when name, partner, date and life agree. Three such assets
        // with 12 months each give Kolicina 3 and Meseci 36 / 3 = 12. With the life in months,
        // that column must join the GROUP BY because it is selected unsummed. Rows whose asset is
        // not in Osn are left out.
        u.sql = s("SELECT COUNT(obr.InvBroj) AS Kolicina, COUNT(obr.InvBroj) AS InvBroj, osn.Naziv, SUM(obr.Meseci) / COUNT(obr.InvBroj) AS Meseci, "
                  "SUM(obr.NabavnaVr) AS NabavnaVr, SUM(obr.OtpisanaVrPg) AS OtpisanaVrPg, "
                  "SUM(obr.OtpisanaVr) AS OtpisanaVr, SUM(obr.SadasnjaVr) AS SadasnjaVr, "
                  "SUM(obr.ProdajnaVrPg) AS ProdajnaVrPg, SUM(obr.ProdajnaVr) AS ProdajnaVr, "
                  "SUM(obr.RezidVr) AS RezidVr, SUM(obr.Osnovica) AS Osnovica, %1 AS Vijek, "
                  "SUM(obr.AmortizGod) AS AmortizGod, SUM(obr.AmortizMes) AS AmortizMes, "
                  "SUM(obr.Amortizacija) AS Amortizacija%2 FROM OsObrAm AS obr INNER JOIN Osn AS osn "
                  "ON obr.InvBroj = osn.InvBroj GROUP BY osn.Naziv, osn.Partner, osn.Datum, obr.VijekGodina%3 "
                  "ORDER BY osn.Datum, osn.Partner")
                    .arg(vijek, revalorizacija(reval), vijekMjeseci ? s(", obr.VijekMjeseci") : QString());
        u.polje0 = s("Kolicina");
        u.natpis0 = s("Kolicina");
    }
    return u;
}

} // namespace vrk::assets
