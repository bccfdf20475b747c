// Totals of one costing: one grouped summary row per costing read from a view
// of the working database, the phased-tariff margin, the import costs and the
// selling value with VAT, then the derived invoice amount and margin, and on
// request the recapitulation.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaRacun.h"
#include "costing/engine/PrikazRekapitulacije.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <optional>

namespace vrk::costing {

namespace {

// The summary's text for a line table and the number of supplier VAT rates
// the header records (1, 2 or 3).  The same text serves retail and
// wholesale; amounts are rounded half to even as everywhere else.
QString tekstZbira(const QString& t, int stopa)
{
    // Each header column selected here has to stand in the GROUP BY text as well, so the two
    // strings are extended together.
    QString kolone = QStringLiteral("SELECT k0.Dokument, tbl.Broj, k0.CeneFazno, k0.Iznos AS IznosF, k0.Promena, "
                                    "k0.StopaPDV, k0.IznosPDV, ");
    QString grupa = QStringLiteral(" GROUP BY k0.Dokument, tbl.Broj, k0.CeneFazno, k0.Iznos, k0.Promena, k0.StopaPDV, "
                                   "k0.IznosPDV");
    // A header with one rate has no second pair of columns; zeroed copies of the first pair keep
    // the column names the same as in the two-rate text.
    if (stopa == 1)
        kolone += QStringLiteral("k0.StopaPDV * 0 AS StopaPDV2, k0.IznosPDV * 0 AS IznosPDV2, ");
    else {
        kolone += QStringLiteral("k0.StopaPDV2, k0.IznosPDV2, ");
        grupa += QStringLiteral(", k0.StopaPDV2, k0.IznosPDV2");
    }
    if (stopa == 3) {
        kolone += QStringLiteral("k0.StopaPDV3, k0.IznosPDV3, ");
        grupa += QStringLiteral(", k0.StopaPDV3, k0.IznosPDV3");
    }
    kolone += QStringLiteral(
        "SUM(Kolicina * Cena) AS Iznos, SUM(Kolicina * FakCena) AS IznosFaktura, SUM(Kolicina * Taksa) AS IznosTakse, "
        "SUM(Kolicina * NabCena) AS IznosNabavna, SUM(tbl.Marza) AS IznosMarza, SUM(tbl.r_izn) AS IznosPorez, ");
    // The threshold for the first band moves with the number of rates: with three, a line at 20
    // counts here and one at 15 goes to the third column below; with two, both count here.
    kolone += QStringLiteral("SUM(CASE WHEN tbl.StopaPDV > %1 THEN round_he(tbl.pdr_izn, 2) ELSE 0 END) AS IznosPorezDob, "
                             "SUM(CASE WHEN tbl.StopaPDV < 10 THEN round_he(tbl.pdr_izn, 2) ELSE 0 END) AS IznosPorezDob2, ")
                  .arg(stopa == 3 ? 15 : 10);
    if (stopa == 3)
        kolone += QStringLiteral("SUM(CASE WHEN tbl.StopaPDV = 15 THEN round_he(tbl.pdr_izn, 2) ELSE 0 END) AS IznosPorezDob3, ");
    kolone += QStringLiteral(
        "SUM((Kolicina * FakCena) * (Rabat / 100)) AS IznosRabat, SUM(round_he(ZavTrosak * Kolicina, 2)) AS IznosZavTr, "
        "MAX(tbl.RedBroj) AS RedBroj, SUM(tbl.Kolicina) AS UkKol, SUM(tbl.Kolicina) AS UkKom, "
        "SUM(round_he(Kolicina * Cena, 2)) AS IznosKom");
    // The view covers the whole line table, one row per costing, and the reader filters by Broj.
    // The left join keeps lines whose header is gone; their header columns come out null, which
    // citajZbir reports.
    return kolone + QStringLiteral(" FROM ") + t + QStringLiteral(" AS tbl LEFT JOIN ") + t
           + QStringLiteral("0 AS k0 ON tbl.Broj = k0.Broj") + grupa;
}

double dbl(const QVariant& v) { return MojModul::NzBroj(v); }
Money dva(const QVariant& v) { return racun::novacNa(dbl(v), 2); }

// A column of the row: false in *ok when it is missing or null.
QVariant kolona(const QSqlQuery& q, const char* ime, bool* ok)
{
    const int i = q.record().indexOf(QLatin1String(ime));
    const QVariant v = i < 0 ? QVariant() : q.value(i);
    // The flag is only ever lowered, so the caller has to set it to true before the first call and
    // may share it between several columns.
    if (i < 0 || v.isNull())
        *ok = false;
    return v;
}

} // namespace

bool Kalkulacija::porezDobavljaca(qint32 n, int stopa)
{
    // Per supplier rate the rate of the summed line bases, to the cent, as
    // on every other document; supplier prices that carry VAT give it back
    // out of the summed gross.  Lines of a tariff without VAT count for none;
    // a line with no tariff rate recorded counts at its own input rate.
    ado::Connection& con = *conKalk;
    QSqlQuery q;
    // Bases are rounded line by line and then summed per rate, so the tax is computed once per
    // rate and not as a sum of rounded line taxes.
    if (!con.select(q,
                    QStringLiteral("SELECT StopaPDV, SUM(round_he(Kolicina * FakCena * (1 - COALESCE(Rabat, 0) / 100.0), 2)) "
                                   "FROM %1 WHERE Broj = ? AND COALESCE(Republicki, 1) <> 0 GROUP BY StopaPDV")
                        .arg(m_tabela),
                    {n}))
        return false;
    // Replaces the IznosPorezDob that citajZbir took from the view. bNabCeneAlkohol must already
    // hold this costing's flag, because it picks the formula below.
    IznosPorezDob = IznosPorezDob2 = IznosPorezDob3 = Money();
    const Money sto = Money::fromInt(100);
    while (q.next()) {
        const Money st = MojModul::ZaokruziIznos(q.value(0), 4);
        const Money osnovica = MojModul::ZaokruziIznos(q.value(1), 2);
        // The gross branch works in units of four decimals. A gross of 120.00 at 20 % is 1200000 *
        // 200000 / (1200000 * 100) = 2000 cents, and the last factor 100 turns cents back into
        // units, 20.00. The product is taken in 128 bits because it can outgrow 64.
        const Money pdv =
            bNabCeneAlkohol
                ? Money::fromUnits(roundedDivide(__int128(osnovica.units()) * st.units(), (sto + st).units() * 100,
                                                 Rounding::HalfEven)
                                   * 100)
                : db::porezNaOsnovicu(osnovica, st);
        // With three rates, 15 goes to the third sum, 20 to the first and 8 to the second. With
        // two, 15 belongs to the first. With one, the second and third sums stay zero.
        if (stopa == 3 && st == Money::fromInt(15))
            IznosPorezDob3 += pdv;
        else if (st > Money::fromInt(stopa == 3 ? 15 : 10))
            IznosPorezDob += pdv;
        else if (st < Money::fromInt(10) && stopa > 1)
            IznosPorezDob2 += pdv;
    }
    return true;
}

void Kalkulacija::odrediStrukturu()
{
    // Without a connection both flags keep their former values.
    if (!conKalk || !conKalk->ensureOpen())
        return;
    const QString godina = app::appState().Godina;
    const QStringList kolone = db::catalogColumns(*conKalk, m_tabela + u'0');
    // Years are compared as text, which orders them correctly while they have four digits. The
    // column test comes on top, so a newer year whose table lacks the columns keeps the older
    // structure.
    bStruktura06 = godina > QLatin1String("2005") && MojModul::PostojiPolje(kolone, QStringLiteral("IznosPDV2"));
    bStruktura25 = godina > QLatin1String("2024") && MojModul::PostojiPolje(kolone, QStringLiteral("IznosPDV3"));
}

QString Kalkulacija::imeZbira() const
{
    // The three-rate flag is tested first because both flags can be set at once. The suffix keeps
    // summaries with different columns apart, so a view built for one structure is not read as
    // another.
    return QStringLiteral("Zbir") + m_tabela
           + (bStruktura25 ? QStringLiteral("15") : bStruktura06 ? QStringLiteral("3") : QString());
}

bool Kalkulacija::napraviZbir()
{
    // The year decides the text, the structure flags the name, as the
    // editor sets them for the year it opens.
    const int stopa = app::appState().Godina < QLatin1String("2006") ? 1 : (bStruktura25 ? 3 : 2);
    return ModSQLBuild::KreirajView(imeZbira(), tekstZbira(m_tabela, stopa), conKalk);
}

bool Kalkulacija::Zbir(qint32 iBroj, bool Prikaz)
{
    m_greska = {};
    // Cleared before the connection is checked, so a failure there does not leave these totals of
    // the previous costing standing.
    IznosFaktura0 = IznosFaktura = IznosRabat = IznosMarza = IznosMarzaF = IznosZavTr = IznosKom = IznosPorez = Money();
    IznosPorezDob = IznosPorezDob2 = IznosPorezDob3 = IznosNabavna = IznosTakse = UkKolicina = Iznos = Money();
    setStopaPDV(0);
    maxRedBroj = 0;
    // Number 0 stands for the costing currently loaded.
    const qint32 n = iBroj == 0 ? m_broj : iBroj;
    if (!conKalk || !conKalk->ensureOpen()) {
        postaviGresku(3704, QStringLiteral("Kalkulacija.Zbir"), QStringLiteral("Veza sa bazom nije otvorena"));
        return false;
    }
    IshodZbira ishod = citajZbir(n, Prikaz);
    // A working database without the summary gets it once, then the
    // totalling starts over; any other failure goes to the caller.
    if (ishod == IshodZbira::NemaObjekta) {
        if (!napraviZbir()) {
            postaviGresku(-1, QStringLiteral("Kalkulacija.Zbir"),
                          QStringLiteral("Pregled ") + imeZbira() + QStringLiteral(" nije napravljen: ")
                              + conKalk->lastErrorText());
            return false;
        }
        // One retry only: if the summary is still not found after it was created, the call returns
        // false.
        ishod = citajZbir(n, Prikaz);
    }
    return ishod == IshodZbira::Uredu;
}

// Reads the summary row, then refines it with separate queries. The order matters: the price flag
// comes before the input VAT, the input VAT before the invoice amount, and that before the margin.
Kalkulacija::IshodZbira Kalkulacija::citajZbir(qint32 n, bool Prikaz)
{
    ado::Connection& con = *conKalk;
    const QString t = m_tabela;
    auto greska = [&](const QString& opis) {
        postaviGresku(-1, QStringLiteral("Kalkulacija.Zbir"), opis);
        return IshodZbira::Greska;
    };
    // Inside the caller's transaction a failed read must not end it (the
    // server aborts a transaction on any failed statement).
    std::optional<db::Savepoint> sp;
    if (con.inTransaction())
        sp.emplace(con);

    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT * FROM ") + imeZbira() + QStringLiteral(" WHERE Broj = ?"), {n})) {
        // A missing view is not yet an error. Returning here also ends the savepoint, so the
        // caller's transaction can still be used to create the view.
        if (con.lastErrorKind() == ado::ErrorKind::MissingTable) {
            m_greska = {};
            return IshodZbira::NemaObjekta;
        }
        return greska(QStringLiteral("Zbir kalkulacije nije pročitan: ") + con.lastErrorText());
    }
    // The view is built from the lines, so a costing without lines has no row. That counts as
    // success, with the totals Zbir cleared left at zero.
    if (!q.next()) {
        if (sp)
            sp->release();
        return IshodZbira::Uredu;
    }

    bool ok = true;
    m_dokument = MojModul::NzTekst(q.value(q.record().indexOf(QStringLiteral("Dokument"))));
    // Supplier value and discount may be null; this flag is set but not examined.
    bool pom = true;
    IznosFaktura0 = dva(kolona(q, "IznosFaktura", &pom));
    IznosRabat = dva(kolona(q, "IznosRabat", &pom));
    const char* prazna = nullptr;
    // Remembers the first column without a value. Reading goes on and the check after the last
    // column reports that one name.
    auto obavezno = [&](const char* ime) {
        bool u = true;
        const QVariant v = kolona(q, ime, &u);
        if (!u && !prazna)
            prazna = ime;
        return v;
    };
    IznosZavTr = dva(obavezno("IznosZavTr"));
    IznosNabavna = dva(obavezno("IznosNabavna"));
    IznosPorez = dva(obavezno("IznosPorez"));
    // Serves as a check that the column has a value; porezDobavljaca computes the amount anew
    // below.
    IznosPorezDob = dva(obavezno("IznosPorezDob"));
    IznosTakse = dva(obavezno("IznosTakse"));
    Iznos = dva(obavezno("Iznos"));
    const Money iznosF = dva(obavezno("IznosF"));
    bNabCeneAlkohol = MojModul::NzDaNe(obavezno("CeneFazno"));
    // A quantity, so it keeps four decimals where the amounts around it are rounded to two.
    UkKolicina = racun::novac(dbl(obavezno("UkKol")));
    IznosKom = dva(obavezno("IznosKom"));
    const qint32 promena = MojModul::NzCeo(obavezno("Promena"));
    maxRedBroj = MojModul::NzCeo(obavezno("RedBroj"));
    // Checked for presence only; the margin is derived below from the rounded totals.
    obavezno("IznosMarza");
    if (prazna)
        return greska(QStringLiteral("Zbir kalkulacije nije moguć: kolona %1 nema vrednost").arg(QLatin1String(prazna)));

    // The header rate: one that cannot be read leaves the general one.
    const QVariant stopaZaglavlja = kolona(q, "StopaPDV", &ok);
    setStopaPDV(ok ? float(dbl(stopaZaglavlja)) : float(app::opcije().Stopa.toDouble()));
    q.finish();
    // The number of rates follows the same rule as in napraviZbir, so the tax is split into the
    // bands the summary was built for.
    if (!porezDobavljaca(n, app::appState().Godina < QLatin1String("2006") ? 1 : (bStruktura25 ? 3 : 2)))
        return greska(QStringLiteral("Pretporez kalkulacije nije pročitan: ") + con.lastErrorText());

    const Money pdvDob = IznosPorezDob + IznosPorezDob2 + IznosPorezDob3;
    // Supplier prices that carry VAT do not get it added again. Otherwise 1000 less a discount of
    // 100 plus VAT of 180 gives 1080.
    IznosFaktura = IznosFaktura0 - IznosRabat + (bNabCeneAlkohol ? Money() : pdvDob);
    // An invoice amount entered in the header takes precedence over the computed one, and the
    // margin below then follows from it.
    if (!iznosF.isZero())
        IznosFaktura = iznosF;
    Money marza;
    // Below 122 the selling value contains VAT, so output tax comes off and input tax is given
    // back: 1500 - 1080 - 250 - 50 + 180 = 300. From 122 on it is net, 1250 + 180 - 1080 - 50,
    // again 300. The middle case depends on the global option and not on bNabCeneAlkohol;
    // knjiziUnutar sets that option from the header before it calls Zbir.
    if (promena < 122)
        marza = Iznos - IznosFaktura - IznosPorez - IznosZavTr + pdvDob;
    else if (app::opcije().CeneAlkoholMpKalk)
        marza = Iznos - IznosFaktura - IznosZavTr;
    else
        marza = Iznos + pdvDob - IznosFaktura - IznosZavTr;
    IznosMarza = racun::novacNa(racun::d(marza), 2);

    // The margin of lines whose tariff is phased is kept apart.
    const QVariant f = con.scalar(QStringLiteral("SELECT SUM(tbl.Marza) FROM ") + t
                                      + QStringLiteral(" tbl INNER JOIN Tarife ON Tarife.Tarifa = tbl.Tarifa "
                                                       "WHERE tbl.Broj = ? AND Tarife.Fazni <> 0"),
                                  {n});
    // A sum over no matching lines is null as well, so only a recorded error tells a failed query
    // from a costing without phased tariffs.
    if (!f.isValid() && !con.errors().isEmpty())
        return greska(QStringLiteral("Marža faznih tarifa nije pročitana: ") + con.lastErrorText());
    IznosMarzaF = dva(f);
    // From here IznosMarza excludes the phased part; the whole margin is the sum of both fields,
    // as the recapitulation shows it.
    IznosMarza = IznosMarza - IznosMarzaF;

    if (bUvoznaKalk) {
        QSqlQuery u;
        if (!con.select(u,
                        QStringLiteral("SELECT SUM(COALESCE(Prevoz, 0)), SUM(COALESCE(Akciza, 0)), SUM(COALESCE(Carina, 0)), "
                                       "SUM(COALESCE(Carina1, 0)), SUM(COALESCE(Prelevman, 0)), SUM(COALESCE(OstaliTr, 0)) "
                                       "FROM ")
                            + t + QStringLiteral(" WHERE Broj = ?"),
                        {n}))
            return greska(QStringLiteral("Troškovi uvoza nisu pročitani: ") + con.lastErrorText());
        const bool red = u.next();
        // The targets stand in the order of the sums in the SELECT above; a cost added to one list
        // has to be added at the same place in the other.
        Money* cilj[] = {&PrevozIznos, &AkcizaIznos, &CarinaIznos, &Carina1Iznos, &PrelevmanIznos, &OstaliTrIznos};
        for (int i = 0; i < 6; ++i)
            *cilj[i] = red ? MojModul::ZaokruziIznos(u.value(i), 4) : Money();
    }

    // Retail prices carry VAT already; wholesale lines add their rate.
    const QVariant sp2 = con.scalar(
        (promena < 122 ? QStringLiteral("SELECT SUM(Kolicina * Cena) FROM ")
                       : QStringLiteral("SELECT SUM(Kolicina * Cena * (1 + (Stopa / 100.0))) FROM "))
            + t + QStringLiteral(" WHERE Broj = ?"),
        {n});
    if (!sp2.isValid() && !con.errors().isEmpty())
        return greska(QStringLiteral("Prodajna vrednost sa PDV nije pročitana: ") + con.lastErrorText());
    // A wholesale line of 10 at 100 with a rate of 20 counts as 1200 here, while a retail line
    // counts at its price as it stands.
    IznosSaPdv = dva(sp2);
    // Released before the recapitulation, so no savepoint stays open while it is on display.
    if (sp)
        sp->release();

    // The display is a callable that may be unset, in which case the totals are still computed and
    // the call succeeds. Posting passes false and shows nothing.
    if (Prikaz && prikazRekapitulacije()) {
        QList<RedRekapitulacije> r;
        auto dodaj = [&r](const char* opis, Money iznos) { r.append({QString::fromUtf8(opis), iznos, QString()}); };
        dodaj("Fakturna Vrednost:", IznosFaktura0);
        dodaj("Rabata:", IznosRabat);
        dodaj("Osnovica za PDV:", IznosFaktura0 - IznosRabat);
        dodaj("Pretporez od dobavljača", IznosPorezDob);
        dodaj("Pretporez od dobavljača 2", IznosPorezDob2);
        // The third rate gets a row only where the header records one; the second is listed even
        // when it is zero.
        if (bStruktura25)
            dodaj("Pretporez od dobavljača 3", IznosPorezDob3);
        dodaj("Iznos Fakture:", IznosFaktura);
        dodaj("Zavisni Trošak :", IznosZavTr);
        if (bUvoznaKalk) {
            dodaj("Prevoz:", PrevozIznos);
            dodaj("Akciza:", AkcizaIznos);
            dodaj("Carina:", CarinaIznos);
            dodaj("Carinski troskov:", Carina1Iznos);
            dodaj("Prelevmani:", PrelevmanIznos);
            dodaj("Ostali troskovi:", OstaliTrIznos);
        }
        dodaj("Nabavna Vrednost:", IznosNabavna);
        dodaj("Marža", IznosMarza + IznosMarzaF);
        dodaj("Ukalkulisani Porez", IznosPorez);
        dodaj("Prodajna Vrednost:", Iznos);
        prikazRekapitulacije()(QStringLiteral("Rekapitulacija kalkulacije broj ") + m_dokument, r);
    }
    return IshodZbira::Uredu;
}

} // namespace vrk::costing
