/*
 * Builds the invoice report as one SELECT whose columns, joins and grouping follow the boxes
 * ticked in the window. The conditions are made first, because an item range among them changes
 * the columns and joins chosen later. Each chosen column also marks the tables it needs, then the
 * sums and the period column are added and the text is put together. A bad number or an
 * unsupported customer code width stops the work with a message and leaves the statement empty.
 */
#include "retail/sales/UpitVrkReport.h"

#include "db/ExistenceTests.h"
#include "db/KljucPerioda.h"
#include "db/SqlLiterals.h"

namespace vrk::retail {

namespace {

QString alias(const char* ime)
{
    return QStringLiteral(" AS \"") + QLatin1String(ime) + u'"';
}

// Rounds on both databases: PostgreSQL rounds only exact numbers.
QString zaokruzi(const QString& izraz, int decimala)
{
    return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(izraz).arg(decimala);
}

QString bezRepa(const QString& s)
{
    // Only blanks at the end are cut; leading ones stay part of the code. The filters measure the
    // typed length before this cut, so a trailing blank can turn a prefix into a whole code.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

struct Uslovi
{
    QStringList delovi;
    QVariantList parametri;
    // Only the first bad text is kept, for the message. Its condition is still added with 0, but
    // NapraviUslov() refuses the report before that can be used.
    QString los;  // the first numeric filter that is no number

    void tekst(const QString& izraz, const QString& v)
    {
        delovi << izraz + QStringLiteral(" = ?");
        parametri << v;
    }
    void pocinje(const QString& izraz, const QString& v)
    {
        delovi << izraz + QStringLiteral(" LIKE ?");
        parametri << QString(v + u'%');
    }
    void broj(const QString& izraz, const QString& v)
    {
        bool ok = false;
        const qint64 n = v.trimmed().toLongLong(&ok);
        if (!ok && los.isEmpty())
            los = v;
        delovi << izraz + QStringLiteral(" = ?");
        parametri << n;
    }
    // Three characters or more name one code, fewer begin its text.
    void kategorija(const QString& kolona, const QString& tipkano)
    {
        // "104" must equal the code, while "10" finds 10 as well as 104. "10 " has three
        // characters and so means code 10 alone. The number is cast to text because LIKE compares
        // text.
        if (tipkano.size() >= 3)
            broj(kolona, bezRepa(tipkano));
        else
            pocinje(QStringLiteral("CAST(%1 AS VARCHAR(4))").arg(kolona), bezRepa(tipkano));
    }
};

// The period key as two-digit text, "01" to "53".
QString dvocifreno(ado::Dialect d, db::JedinicaPerioda j)
{
    // Adding 100 and dropping the first digit pads the number: 7 becomes 107 and then "07". As
    // text the periods then sort in number order, with "07" before "12".
    return QStringLiteral("substr(CAST(100 + %1 AS VARCHAR(3)), 2)")
        .arg(db::kljucPerioda(d, j, QStringLiteral("Racun0.datum")));
}

// Keeps the selected columns and the grouping expressions in step. Their order is also the order
// in which the report is sorted.
struct Lista
{
    QStringList kolone, grupe;
    void dodaj(const QString& izraz, const char* ime)
    {
        kolone << izraz + alias(ime);
        grupe << izraz;
    }
};

} // namespace

void NapraviUslov(const UlazVrkReport& u, UpitVrkReport& r)
{
    // Values are bound in the order in which the conditions are added, so a condition and its
    // value have to move together.
    Uslovi us;
    // Values other than 0 and 1 leave the locations open.
    if (u.food == 0)
        us.delovi << QStringLiteral("Racun0.Objekat IN ('01','21','31')");
    else if (u.food == 1)
        us.delovi << QStringLiteral("Racun0.Objekat IN ('02','22','32')");
    const auto popunjen = [&u](int i) { return !bezRepa(u.uslov[size_t(i)]).isEmpty(); };
    const auto tekst = [&u](int i) { return u.uslov[size_t(i)]; };

    // A code typed to its full width is compared exactly and a shorter one as a prefix. The width
    // differs by filter: three characters here, four for the subgroup, two for the location.
    if (popunjen(VrkUslovPrs)) {
        const QString v = tekst(VrkUslovPrs);
        if (v.size() >= 3)
            us.tekst(QStringLiteral("Racun0.Putnik"), bezRepa(v));
        else
            us.pocinje(QStringLiteral("Racun0.Putnik"), bezRepa(v));
    }
    if (popunjen(VrkUslovKategorija))
        us.kategorija(QStringLiteral("art.Kategorija"), tekst(VrkUslovKategorija));
    if (popunjen(VrkUslovProgram))
        us.kategorija(QStringLiteral("art.Grupa"), tekst(VrkUslovProgram));
    if (popunjen(VrkUslovPodgrupa)) {
        const QString v = tekst(VrkUslovPodgrupa);
        if (v.size() >= 4)
            us.tekst(QStringLiteral("art.Podgrupa"), bezRepa(v));
        else
            us.pocinje(QStringLiteral("art.Podgrupa"), bezRepa(v));
    }
    // Six-character codes are compared with the invoice's own partner, other widths with the
    // ledger partner.
    if (popunjen(VrkUslovKupac))
        us.tekst(u.sirinaKupca == 6 ? QStringLiteral("Racun0.Partner") : QStringLiteral("Racun0.PartnerGk"),
                 bezRepa(tekst(VrkUslovKupac)));
    if (popunjen(VrkUslovObjekat)) {
        const QString v = tekst(VrkUslovObjekat);
        if (v.size() >= 2)
            us.tekst(QStringLiteral("Racun0.Objekat"), bezRepa(v));
        else
            us.pocinje(QStringLiteral("Racun0.Objekat"), bezRepa(v));
    }
    if (popunjen(VrkUslovTip))
        us.pocinje(QStringLiteral("Racun0.dokument"), bezRepa(tekst(VrkUslovTip)));
    // Either end of the item range may be given alone, and both ends are included. A range also
    // switches the report to item level, which adds the quantity column and the full set of joins.
    if (popunjen(VrkUslovOd)) {
        r.poArtiklima = true;
        us.delovi << QStringLiteral("art.Artikal >= ?");
        us.parametri << bezRepa(tekst(VrkUslovOd));
    }
    if (popunjen(VrkUslovDo)) {
        r.poArtiklima = true;
        us.delovi << QStringLiteral("art.Artikal <= ?");
        us.parametri << bezRepa(tekst(VrkUslovDo));
    }
    // A filled month replaces the two dates entirely, and no condition on the year is added with
    // it.
    if (!bezRepa(u.mesec).isEmpty())
        us.broj(db::kljucPerioda(u.dialect, db::JedinicaPerioda::Mesec, QStringLiteral("Racun0.datum")), u.mesec);
    else
        // The end literal stands for the last second of the end day, so an
        // invoice written late that evening still counts.
        us.delovi << QStringLiteral("(Racun0.datum BETWEEN %1 AND %2)")
                         .arg(MojModul::SqlDatum(u.odDatuma, false, int(u.dialect)),
                              MojModul::SqlDatum(u.doDatuma, true, int(u.dialect)));
    // This entry of `kolone` adds a condition and no column.
    if (u.kolone[VrkProknjizene])
        us.delovi << QStringLiteral("Racun0.Knjizeno <> 0");
    // The division filter counts only while its column is chosen; that choice also guarantees the
    // join which supplies Kategorije.
    if (u.kolone[VrkDivizija] && popunjen(VrkUslovDivizija))
        us.broj(QStringLiteral("Kategorije.Klasa"), tekst(VrkUslovDivizija));

    // Returning here leaves the condition text and the bound values of the result unset.
    if (!us.los.isEmpty()) {
        r.odbijeno = true;
        r.poruka = QStringLiteral("Neispravan broj u filteru: ") + us.los;
        return;
    }
    r.uslov = us.delovi.isEmpty() ? QString() : QStringLiteral(" where ") + us.delovi.join(QStringLiteral(" and "));
    r.parametri = us.parametri;
}

UpitVrkReport sastaviUpitVrkReport(const UlazVrkReport& u)
{
    UpitVrkReport r;
    // Has to run before the columns are chosen: it may set `poArtiklima`, and the joins below
    // search its condition text.
    NapraviUslov(u, r);
    if (r.odbijeno)
        return r;
    const auto& k = u.kolone;
    Lista l;
    if (k[VrkPrs]) {
        l.dodaj(QStringLiteral("Putnici.Putnik"), "Putnik");
        l.dodaj(QStringLiteral("Putnici.Ime"), "PRS");
    }
    if (k[VrkKategorija]) {
        l.dodaj(QStringLiteral("Kategorije.Kategorija"), "Kategorija");
        l.dodaj(QStringLiteral("Kategorije.Ime"), "NazivKategorije");
    }
    if (k[VrkProgram]) {
        l.dodaj(QStringLiteral("Kategorije.Grupa"), "Program");
        l.dodaj(QStringLiteral("Grupe.Ime"), "NazivPrograma");
    }
    if (k[VrkDivizija])
        l.dodaj(QStringLiteral("Kategorije.Klasa"), "Divizija");
    // The kd columns exist only when Partneri is joined, so each choice that names one must set
    // `saKupcima`.
    if (k[VrkMesto]) {
        l.dodaj(QStringLiteral("kd.Mesto"), "Mesto");
        r.saKupcima = true;
    }
    if (k[VrkKupac]) {
        // Width 6 shows the partner code itself. Width 4 shows the ledger partner after 2013 and
        // the first four characters of the partner code up to then. With another width the report
        // is refused.
        if (u.sirinaKupca == 6)
            l.dodaj(QStringLiteral("kd.Partner"), "Kupac");
        else if (u.sirinaKupca == 4)
            l.dodaj(u.godina.toInt() > 2013 ? QStringLiteral("Racun0.PartnerGk")
                                            : QStringLiteral("substr(kd.Partner, 1, 4)"),
                    "Kupac");
        else {
            r.odbijeno = true;
            r.poruka = kVrkSirinaKupca;
            return r;
        }
        l.dodaj(QStringLiteral("kd.NazivFirme"), "Naziv_Kupca");
        r.saKupcima = true;
    }
    if (k[VrkKanal]) {
        l.dodaj(QStringLiteral("kd.Kategorija"), "Kanal");
        r.saKupcima = true;
    }
    if (k[VrkTipKupca]) {
        l.dodaj(QStringLiteral("kd.Tip"), "TipKup");
        l.dodaj(QStringLiteral("ptip.TipPartnera"), "TipKupca");
        r.saKupcima = true;
    }
    if (k[VrkRegion]) {
        l.dodaj(QStringLiteral("kd.Ruta"), "Region");
        r.saKupcima = true;
    }
    if (k[VrkPodgrupe]) {
        l.dodaj(QStringLiteral("art.Podgrupa"), "Podgrupa");
        l.dodaj(QStringLiteral("Podgrupe.Grupa"), "RobGrupa");
        l.dodaj(QStringLiteral("Podgrupe.Naziv"), "Naziv");
    }
    if (k[VrkArtikal]) {
        l.dodaj(QStringLiteral("Racun.Sifra"), "Sifra");
        // The SKU is shown with a blank appended but grouped by the bare column, so the two lists
        // are filled separately here.
        l.kolone << QStringLiteral("art.SifraKodDobavljaca || ' '") + alias("SKU");
        l.grupe << QStringLiteral("art.SifraKodDobavljaca");
        l.dodaj(QStringLiteral("art.NazivArtikla"), "NazivArtikla");
        r.poArtiklima = true;
    }
    if (u.placanje) {
        l.dodaj(QStringLiteral("CAST(Racun0.Placanje AS VARCHAR(1))"), "Placanje");
        l.dodaj(QStringLiteral("pl.VrstaPlacanja"), "VrstaPlacanja");
    }

    // The sums.  The gross amount and the regular discount first, then the
    // extra discount, which up to 2013 adds its percent to the regular one
    // and later applies to the amount the regular discount left.
    const QString bruto = QStringLiteral("(Racun.Kolicina * Racun.Cena)");
    const QString rabat = QStringLiteral("(COALESCE(Racun.Rabat, 0) / 100.0)");
    const QString rabatEx = QStringLiteral("(COALESCE(Racun.RabatEx, 0) / 100.0)");
    const QString pdv = QStringLiteral("(1 + COALESCE(Racun.Stopa, 0) / 100.0)");
    // Compared as text, which is right for four-digit years. This choice decides both the extra
    // discount and the net amount, so the two stay consistent.
    const bool posle2013 = u.godina > QLatin1String("2013");
    QStringList s;
    if (r.poArtiklima)
        s << QStringLiteral("SUM(Racun.Kolicina)") + alias("Kol");
    // Each line is rounded before summing, so the total equals the sum of the rounded lines: two
    // lines of 1.004 give 2.00, where rounding the sum would give 2.01.
    s << QStringLiteral("SUM(%1)").arg(zaokruzi(u.pdv ? bruto + u'*' + pdv : bruto, 2)) + alias("UKIznos");
    // The discount is shown without VAT even when the gross amount includes it.
    s << (u.pdv && r.poArtiklima ? QStringLiteral("SUM(%1 * %2)").arg(bruto, rabat)
                                 : QStringLiteral("SUM(%1)").arg(zaokruzi(bruto + u'*' + rabat, 2)))
             + alias("Rabat");
    // The column is named only when the books have it, since the statement would fail otherwise.
    if (u.imaRabatEx)
        s << (posle2013 ? zaokruzi(QStringLiteral("SUM(%1 * (1 - %2) * %3)").arg(bruto, rabat, rabatEx), 2)
                        : QStringLiteral("SUM(%1 * %2)").arg(bruto, rabatEx))
                 + alias("RabatEx");
    // For 100 with discounts of 10 and 5 percent, up to 2013 the net is 100 * (1 - 0.10 - 0.05) =
    // 85. Later it is 90 - 90 * 0.05 = 85.5.
    QString neto;
    if (!posle2013)
        neto = QStringLiteral("%1 * (1 - %2%3)")
                   .arg(bruto, rabat, u.imaRabatEx ? QStringLiteral(" - ") + rabatEx : QString());
    else {
        const QString posleRabata = QStringLiteral("(%1 * (1 - %2))").arg(bruto, rabat);
        neto = u.imaRabatEx ? QStringLiteral("%1 - %1 * %2").arg(posleRabata, rabatEx) : posleRabata;
    }
    s << QStringLiteral("SUM(%1)").arg(zaokruzi(neto, 2)) + alias("Iznos");
    // The net text may contain a subtraction, so it is bracketed before the VAT factor is applied;
    // 85.5 with 20 percent VAT gives 102.6.
    if (u.pdv)
        s << QStringLiteral("SUM(%1)").arg(zaokruzi(QStringLiteral("(%1) * %2").arg(neto, pdv), 2))
                 + alias("IznosSaPdv");
    // A missing or zero pack size counts as 1, which avoids a division by zero: 24 pieces in packs
    // of 12 are 2 packs, and without a pack size 24.
    if (u.tezina)
        s << QStringLiteral("SUM(Racun.Kolicina * COALESCE(art.NetoTezina, 0))") + alias("Tezina")
          << QStringLiteral("SUM(Racun.Kolicina * COALESCE(art.Tezina, 0))") + alias("BrutoTezina")
          << QStringLiteral("SUM(%1)").arg(zaokruzi(
                 QStringLiteral("Racun.Kolicina / (CASE WHEN COALESCE(art.Pakovanje, 0) = 0 THEN 1.0 "
                                "ELSE art.Pakovanje END)"),
                 4))
                 + alias("Paketa");
    if (u.zapremina)
        s << QStringLiteral("SUM(Racun.Kolicina * COALESCE(art.Zapremina, 0))") + alias("Zapremina");

    // The joins by shape.  Partneri joins the invoice's own partner for
    // codes per delivery place and the ledger partner for codes per firm.
    QString f;
    // Any grouping column, customer data or item-level report takes the full joins; plain totals
    // need only the invoices and their lines.
    if (r.saKupcima || r.poArtiklima || !l.kolone.isEmpty()) {
        f = QStringLiteral(" FROM Racun0");
        if (r.saKupcima)
            f += u.sirinaKupca == 4 ? QStringLiteral(" LEFT OUTER JOIN Partneri kd ON kd.Partner = Racun0.PartnerGk")
                                    : QStringLiteral(" LEFT OUTER JOIN Partneri kd ON kd.Partner = Racun0.Partner");
        // The order of the joins matters, as each ON may name only tables joined before it: ptip
        // needs kd, art needs Racun, and the groups and categories need art.
        f += QStringLiteral(" LEFT OUTER JOIN Putnici ON Racun0.Putnik = Putnici.Putnik"
                            " LEFT OUTER JOIN Racun ON Racun0.Broj = Racun.Broj");
        if (r.saKupcima)
            f += QStringLiteral(" LEFT OUTER JOIN PartneriTipovi ptip ON kd.Tip = ptip.Tip");
        f += QStringLiteral(" LEFT OUTER JOIN Artikli art ON Racun.Sifra = art.Sifra"
                            " LEFT OUTER JOIN Kateg2 Grupe ON art.Grupa = Grupe.Kategorija"
                            " LEFT OUTER JOIN Kateg4 Kategorije ON art.Kategorija = Kategorije.Kategorija");
        // A subgroup filter alone does not need this table, because it tests the code in Artikli.
        if (k[VrkPodgrupe])
            f += QStringLiteral(" LEFT OUTER JOIN Podgrupe ON art.Podgrupa = Podgrupe.Podgrupa");
        if (u.placanje)
            f += QStringLiteral(" LEFT OUTER JOIN Placanje pl ON Racun0.Placanje = pl.Placanje");
    } else {
        // The need for a table is found by searching the condition text for its alias. A filter on
        // art.Grupa therefore brings in the items, and new conditions must use these same aliases.
        f = QStringLiteral(" FROM Racun0 LEFT JOIN Racun ON Racun0.Broj = Racun.Broj");
        // Weights, volumes and item conditions read the item and its
        // category even without a column of theirs.
        const bool artikal = u.tezina || u.zapremina || r.uslov.contains(QLatin1String("art."));
        if (artikal)
            f += QStringLiteral(" LEFT JOIN Artikli art ON Racun.Sifra = art.Sifra");
        if (r.uslov.contains(QLatin1String("Kategorije.")))
            f += QStringLiteral(" LEFT JOIN Kateg4 Kategorije ON art.Kategorija = Kategorije.Kategorija");
    }

    // The period column comes after the grouping columns, in the list, the
    // grouping and the order alike.
    QString period, ime;
    // Another granularity leaves `period` empty, and the report then has no period column.
    switch (u.granulacija) {
    case VrkDnevni: period = QStringLiteral("Racun0.datum"); ime = QStringLiteral("datum"); break;
    case VrkNedjeljni: period = dvocifreno(u.dialect, db::JedinicaPerioda::Nedelja); ime = QStringLiteral("Nedjelja"); break;
    case VrkMjesecni: period = dvocifreno(u.dialect, db::JedinicaPerioda::Mesec); ime = QStringLiteral("Mjesec"); break;
    case VrkKvartalni: period = dvocifreno(u.dialect, db::JedinicaPerioda::Kvartal); ime = QStringLiteral("Kvartal"); break;
    default: break;
    }
    QStringList izbor = l.kolone, grupe = l.grupe;
    // Coming last, the period runs in order within each combination of the other columns.
    if (!period.isEmpty()) {
        izbor << period + QStringLiteral(" AS \"") + ime + u'"';
        grupe << period;
    }
    izbor << s;
    // Without a grouping column the statement has no GROUP BY and returns one row of totals.
    r.sql = QStringLiteral("SELECT ") + izbor.join(QStringLiteral(", ")) + f + r.uslov;
    // The sorting words are added while joining the list, so commas inside an expression such as
    // substr(..., 2) stay untouched.
    if (!grupe.isEmpty()) {
        // Empty codes first on both databases.
        r.sql += QStringLiteral(" GROUP BY ") + grupe.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ")
                 + grupe.join(QStringLiteral(" NULLS FIRST, ")) + QStringLiteral(" NULLS FIRST");
    }
    return r;
}

bool racunImaRabatEx(ado::Connection& con)
{
    // The comparison ignores letter case, as the catalog may spell the column differently. An
    // empty column list gives false.
    for (const QString& c : db::catalogColumns(con, QStringLiteral("Racun")))
        if (c.compare(QLatin1String("RabatEx"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace vrk::retail
