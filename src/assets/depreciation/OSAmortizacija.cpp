#include "assets/depreciation/OSAmortizacija.h"
#include "assets/depreciation/OSAmortKnjizenje.h"

#include "db/Ddl.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

int indeksMeseca(const QDate& d) { return d.year() * 12 + d.month(); }

// n / d rounded half to even, d > 0.
int64_t podeli(int64_t n, int64_t d)
{
    int64_t q = n / d, r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

Money manji(Money a, Money b) { return a < b ? a : b; }
Money veci(Money a, Money b) { return a < b ? b : a; }

// The columns written, in the order of the values of one row.
const char* const kKolone[] = {"InvBroj",      "Objekat",     "Konto",        "Grupa",         "GrupaAm",
                               "GrupaKom",     "GrupaPor",    "Meseci",       "Amortizacija",  "NabavnaVr",
                               "Ulaganja",     "OtpisanaVrPg", "OtpisanaVr",  "SadasnjaVr",    "ProdajnaVrPg",
                               "ProdajnaVr",   "RezidVr",     "Osnovica",     "VijekGodina",   "VijekMjeseci",
                               "AmortizGod",   "AmortizMes",  "AmortizacijaTG", "AmortizacijaOtudjenje", "Reval",
                               "ZadrzanaDobit", "DatumAktiviranja", "DatumProd"};
constexpr int kBrojKolona = int(sizeof kKolone / sizeof kKolone[0]);
// Rows per INSERT on the server: one round trip for many rows.  SQLite
// looks every bound value up by its position through the whole list, so
// there one prepared single-row statement runs once per row instead.
constexpr int kRedovaPoNaredbi = 200;

class Upisivac
{
public:
    explicit Upisivac(ado::Connection& con) : m_con(con), m_jedanPoJedan(con.dialect() == ado::Dialect::Sqlite)
    {
        QStringList k, upitnici;
        for (const char* c : kKolone) {
            k << QLatin1String(c);
            upitnici << s("?");
        }
        m_glava = s("INSERT INTO OsObrAm (") + k.join(QLatin1String(", ")) + s(") VALUES ");
        m_red = QLatin1Char('(') + upitnici.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    bool dodaj(const QVariantList& red)
    {
        if (m_jedanPoJedan) {
            if (!m_upit) {
                m_upit.emplace(m_con.database());
                if (!m_upit->prepare(m_glava + m_red))
                    return neuspeh();
            }
            for (int i = 0; i < red.size(); ++i)
                m_upit->bindValue(i, m_con.toDbValue(red[i]));
            return m_upit->exec() || neuspeh();
        }
        m_vrednosti << red;
        return ++m_redova < kRedovaPoNaredbi || posalji();
    }
    bool posalji()
    {
        if (m_redova == 0)
            return true;
        QStringList redovi;
        for (int i = 0; i < m_redova; ++i)
            redovi << m_red;
        const bool ok = m_con.execute(m_glava + redovi.join(QLatin1String(", ")), m_vrednosti);
        m_vrednosti.clear();
        m_redova = 0;
        return ok;
    }

private:
    bool neuspeh()
    {
        m_con.addError(ado::AdoError::make(ado::ErrorKind::Other, m_upit->lastError().text()));
        return false;
    }

    ado::Connection& m_con;
    const bool m_jedanPoJedan;
    std::optional<QSqlQuery> m_upit;
    QString m_glava, m_red;
    QVariantList m_vrednosti;
    int m_redova = 0;
};

QVariant novac(const Money& m) { return QVariant::fromValue(m); }
QVariant datum(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QString likeObrazac(const QString& prefiks)
{
    QString t = prefiks;
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return t + QLatin1Char('%');
}

// A date as a literal of the dialect, for the views that cannot bind one.
QString datumLiteral(const ado::Connection& con, int godina)
{
    const QString t = QStringLiteral("'%1-01-01'").arg(godina, 4, 10, QLatin1Char('0'));
    return con.dialect() == ado::Dialect::Postgres ? s("DATE ") + t : t;
}

QString mesecKolone(const ado::Connection& con)
{
    return con.dialect() == ado::Dialect::Postgres ? s("CAST(EXTRACT(MONTH FROM p.Datum) AS INTEGER)")
                                                    : s("CAST(substr(p.Datum, 6, 2) AS INTEGER)");
}

} // namespace

std::optional<int> MeseciKoriscenja(const QDate& aktivirano, const QDate& prodato, const QDate& s, const QDate& e)
{
    if (!aktivirano.isValid())
        return std::nullopt;
    if (prodato.isValid() && prodato < s)
        return 0;
    int kraj = indeksMeseca(e);
    if (prodato.isValid() && prodato < e)
        kraj = std::min(kraj, indeksMeseca(prodato) + 1);
    const int pocetak = indeksMeseca(aktivirano < s ? s : aktivirano);
    return std::max(0, kraj - pocetak);
}

RezultatAmortizacije IzracunajAmortizaciju(const UlazAmortizacije& u, const QDate& s, const QDate& e)
{
    RezultatAmortizacije r;
    r.osnovica = u.nabavnaVr - u.rezidVr;
    r.otpisanaVrPg = u.otpisanaVr - u.posleOd;
    r.meseci = MeseciKoriscenja(u.aktivirano, u.prodato, s, e);
    const int L = u.vijekMjeseci > 0 ? u.vijekMjeseci : std::max(0, u.vijekGodina) * 12;
    if (L > 0) {
        r.amortizGod = Money::fromUnits(podeli(r.osnovica.units() * 12, L));
        r.amortizMes = Money::fromUnits(podeli(r.osnovica.units(), int64_t(L) * 10) * 10);
    }
    if (r.meseci) {
        Money a;
        if (L > 0) {
            a = Money::fromUnits(podeli(r.amortizMes.units() * *r.meseci, 100) * 100);
            const Money ostatak = r.osnovica - r.otpisanaVrPg;
            // The last period of the life takes what rounding left.
            const bool krajVijeka = *r.meseci > 0 && indeksMeseca(e) >= indeksMeseca(u.aktivirano) + L
                                    && !(u.prodato.isValid() && u.prodato < e);
            if (krajVijeka)
                a = ostatak;
            a = veci(Money(), manji(a, ostatak));
        }
        r.amortizacija = a;
    }
    r.otpisanaVr = r.otpisanaVrPg + r.amortizacija.value_or(Money());
    r.sadasnjaVr = u.nabavnaVr - r.otpisanaVr;
    return r;
}

bool ObracunajAmortizaciju(ado::Connection& con, const ParametriObracuna& p, QString* why)
{
    auto greska = [&con, why](const QString& sta) {
        if (why)
            *why = sta + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    if (!p.od.isValid() || !p.doDatuma.isValid()) {
        if (why)
            *why = QStringLiteral("Period obračuna nije ispravan.");
        return false;
    }
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(s("Obračun nije započet"));
    if (!db::createTableIfMissing(con, db::templates::osObrAmTable()) || !con.execute(s("DELETE FROM OsObrAm")))
        return greska(s("Radna tabela OsObrAm"));
    const QDate pocetakGodine(p.od.year(), 1, 1);
    const QString konto = p.konto.trimmed(), objekat = p.objekat.trimmed();
    QSqlQuery q(con.database());
    q.setForwardOnly(true);
    const QString sql = s(
        "SELECT o.InvBroj, o.Objekat, o.Konto, o.Grupa, o.GrupaAm, o.GrupaKom, o.GrupaPor, o.NabavnaVr, o.Ulaganje, "
        "o.OtpisanaVr, o.ProdajnaVr, o.DatumProdaje, o.RezidVr, o.VijekGodina, o.VijekMjeseci, o.DatumAktiviranja, "
        "o.Reval, o.ZadrzanaDobit, z.PosleOd, z.PreOd, z.Otudjenje FROM Osn o LEFT JOIN ("
        "SELECT InvBroj, SUM(CASE WHEN Promena IN (100, 101) AND Datum >= ? THEN OtpisanaVr ELSE 0 END) AS PosleOd, "
        "SUM(CASE WHEN Promena IN (100, 101) AND Datum < ? THEN OtpisanaVr ELSE 0 END) AS PreOd, "
        "SUM(CASE WHEN Promena IN (3, 4, 5) AND Datum >= ? AND Datum < ? THEN -OtpisanaVr ELSE 0 END) AS Otudjenje "
        "FROM OSPromet WHERE Promena IN (3, 4, 5, 100, 101) AND Datum >= ? GROUP BY InvBroj) z "
        "ON z.InvBroj = o.InvBroj WHERE (? = 0 OR o.Konto LIKE ? ESCAPE '!') AND (? = 0 OR o.Objekat = ?) "
        "ORDER BY o.InvBroj");
    if (!con.select(q, sql,
                    {p.od, p.od, p.od, p.doDatuma, pocetakGodine, konto.isEmpty() ? 0 : 1, likeObrazac(konto),
                     objekat.isEmpty() ? 0 : 1, objekat}))
        return greska(s("Registar osnovnih sredstava"));
    Upisivac upis(con);
    QList<QVariantList> redovi;
    while (q.next()) {
        UlazAmortizacije u;
        u.aktivirano = MojModul::NzDatum(q.value(15));
        u.prodato = MojModul::NzDatum(q.value(11));
        u.nabavnaVr = MojModul::ZaokruziIznos(q.value(7), 2);
        u.rezidVr = MojModul::ZaokruziIznos(q.value(12), 2);
        u.otpisanaVr = MojModul::ZaokruziIznos(q.value(9), 2);
        u.posleOd = MojModul::ZaokruziIznos(q.value(18), 2);
        u.vijekGodina = MojModul::NzCeo(q.value(13));
        u.vijekMjeseci = MojModul::NzCeo(q.value(14));
        const RezultatAmortizacije r = IzracunajAmortizaciju(u, p.od, p.doDatuma);
        const Money prodajna = MojModul::ZaokruziIznos(q.value(10), 2);
        const bool ranije = u.prodato.isValid() && u.prodato < p.od;
        const Money tg = MojModul::ZaokruziIznos(q.value(19), 2) + r.amortizacija.value_or(Money());
        redovi.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6),
                       r.meseci ? QVariant(*r.meseci) : QVariant(),
                       r.amortizacija ? novac(*r.amortizacija) : QVariant(), novac(u.nabavnaVr),
                       novac(MojModul::ZaokruziIznos(q.value(8), 2)), novac(r.otpisanaVrPg), novac(r.otpisanaVr),
                       novac(r.sadasnjaVr), novac(ranije ? prodajna : Money()), novac(ranije ? Money() : prodajna),
                       novac(u.rezidVr), novac(r.osnovica), u.vijekGodina, u.vijekMjeseci, novac(r.amortizGod),
                       novac(r.amortizMes), novac(tg), novac(MojModul::ZaokruziIznos(q.value(20), 2)),
                       novac(MojModul::ZaokruziIznos(q.value(16), 2)), novac(MojModul::ZaokruziIznos(q.value(17), 2)),
                       datum(u.aktivirano), datum(u.prodato)});
    }
    if (con.lastErrorKind() != ado::ErrorKind::None)
        return greska(s("Registar osnovnih sredstava"));
    q.finish();
    for (const QVariantList& red : redovi)
        if (!upis.dodaj(red))
            return greska(s("Radna tabela OsObrAm"));
    if (!upis.posalji())
        return greska(s("Radna tabela OsObrAm"));
    return t.commit() || greska(s("Obračun nije upisan"));
}

bool KreirajPogledeAmortizacije(ado::Connection& con, int godina)
{
    const QString od = datumLiteral(con, godina), doGodine = datumLiteral(con, godina + 1);
    const QString kum = s("SELECT o.InvBroj, o.Naziv, o.NabavnaVr, "
                          "COALESCE(SUM(CASE WHEN p.Datum < %1 THEN p.OtpisanaVr ELSE 0 END), 0) AS PrethodneGodine, "
                          "COALESCE(SUM(CASE WHEN p.Datum >= %1 AND p.Datum < %2 THEN p.OtpisanaVr ELSE 0 END), 0) "
                          "AS TekucaGodina, COALESCE(SUM(p.OtpisanaVr), 0) AS Ukupno FROM Osn o LEFT JOIN OSPromet p "
                          "ON p.InvBroj = o.InvBroj AND p.Promena IN (100, 101) GROUP BY o.InvBroj, o.Naziv, o.NabavnaVr")
                            .arg(od, doGodine);
    QStringList meseci;
    for (int m = 1; m <= 12; ++m)
        meseci << s("COALESCE(SUM(CASE WHEN %1 = %2 THEN p.OtpisanaVr ELSE 0 END), 0) AS M%3")
                      .arg(mesecKolone(con))
                      .arg(m)
                      .arg(m, 2, 10, QLatin1Char('0'));
    const QString god = s("SELECT o.InvBroj, o.Naziv, %1, COALESCE(SUM(p.OtpisanaVr), 0) AS Ukupno FROM Osn o "
                          "JOIN OSPromet p ON p.InvBroj = o.InvBroj AND p.Promena IN (100, 101) AND p.Datum >= %2 "
                          "AND p.Datum < %3 GROUP BY o.InvBroj, o.Naziv")
                            .arg(meseci.join(QLatin1String(", ")), od, doGodine);
    return ModSQLBuild::KreirajView(s("OSAmortPivotKum"), kum, &con)
           && ModSQLBuild::KreirajView(s("OSAmortGodPogled"), god, &con);
}

void registrujRutineAmortizacije()
{
    ado::ProcedureRegistry::add(s("OSAmortizacijaKS"), [](ado::ProcedureCall& call) {
        ParametriObracuna p;
        p.od = MojModul::NzDatum(call.value(s("@datOd")));
        p.doDatuma = MojModul::NzDatum(call.value(s("@datDo")));
        p.konto = call.value(s("@Konto")).toString();
        p.objekat = call.value(s("@Objekat")).toString();
        QString why;
        if (ObracunajAmortizaciju(call.connection, p, &why))
            return true;
        call.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, why));
        return false;
    });
    ado::ProcedureRegistry::add(s("KnjiziAmortizacijuGk"), [](ado::ProcedureCall& call) {
        const QDate kraj = QDate::fromString(call.value(s("@DatumStr")).toString().trimmed(), s("yyyy-MM-dd"));
        QString why;
        if (KnjiziAmortizacijuGk(call.connection, call.value(s("@Nalog")).toString().trimmed(), kraj,
                                 call.value(s("@Dokument")).toString().trimmed(), &why))
            return true;
        call.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, why));
        return false;
    });
}

} // namespace vrk::assets
