#include "retail/field/TerenskeTabele.h"

#include "db/Ddl.h"
#include "db/SqlLiterals.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::retail {

namespace {

QVariant tekstIliNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s);
}

// Trailing blanks cut; an empty box is empty text, never Null.
QString bezRepa(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return n == 0 ? QStringLiteral("") : s.left(n);
}

RezultatUpisa greska(const QString& broj, const QString& opis)
{
    return {IshodUpisa::Greska, QStringLiteral("Greška ") + broj + QStringLiteral(" opis: ") + opis};
}

// The failure of the last statement as the user is told it; a duplicate
// key on either database is the duplicate visit.
RezultatUpisa neuspeh(ado::Connection& con)
{
    const ado::AdoErrors e = con.errors();
    con.clearErrors();
    if (!e.isEmpty() && e.first().sqlState == ado::AdoError::stateOf(ado::ErrorKind::DuplicateKey))
        return {IshodUpisa::Duplikat, kDupliranjePosjete};
    const QString broj = e.isEmpty() || e.first().nativeCode.isEmpty() ? QStringLiteral("-1") : e.first().nativeCode;
    return greska(broj, e.isEmpty() ? QString() : e.first().description);
}

const QString kKoloneIzvjestaja = QStringLiteral(
    "ti.Teren AS \"Teren\", ti.Datum AS \"Datum\", ti.Putnik AS \"%1\", Putnici.Ime AS \"Ime\", ti.Partner AS \"Partner\", "
    "Partneri.NazivFirme AS \"NazivFirme\", Partneri.Mesto AS \"Mesto\", ");

UpitTerena pregled(const QString& tabela, const QString& kolone, const FilterTerena& f, ado::Dialect d)
{
    UpitTerena u;
    QStringList w;
    for (auto [kolona, v] : {std::pair{"ti.Teren", &f.teren}, std::pair{"ti.Putnik", &f.putnik},
                             std::pair{"ti.Partner", &f.partner}})
        if (!v->trimmed().isEmpty()) {
            w << QLatin1String(kolona) + QStringLiteral(" = ?");
            u.parametri << *v;
        }
    w << QStringLiteral("ti.Datum BETWEEN %1 AND %2")
             .arg(MojModul::SqlDatum(f.od, false, int(d)), MojModul::SqlDatum(f.doDana, false, int(d)));
    u.sql = QStringLiteral("SELECT ") + kolone + QStringLiteral(" FROM ") + tabela
            + QStringLiteral(" ti LEFT JOIN Partneri ON ti.Partner = Partneri.Partner"
                             " LEFT JOIN Putnici ON ti.Putnik = Putnici.Putnik WHERE ")
            + w.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ti.Putnik, ti.Datum, ti.Partner");
    return u;
}

} // namespace

bool pripremiTerenskeTabele(ado::Connection& con, const QStringList& imena)
{
    for (const db::TableDef& t : db::templates::fieldVisitTables())
        if (imena.contains(t.name()) && !db::createTableIfMissing(con, t))
            return false;
    return true;
}

QDate procitajDatum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    for (const char* f : {"d.M.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

RezultatUpisa upisiPosjetuKomercijaliste(ado::Connection& con, const PosjetaKomercijaliste& p)
{
    // Counts are whole numbers: a text that is none is refused here, where
    // one database would store it as text and the other refuse it.
    QVariantList brojevi;
    for (const QString* s : {&p.naruceno, &p.vitrina, &p.displej, &p.suncobran, &p.ostalo}) {
        bool ok = true;
        const int n = s->trimmed().isEmpty() ? 0 : s->trimmed().toInt(&ok);
        if (!ok)
            return greska(QStringLiteral("13"), QStringLiteral("Neispravan broj: ") + *s);
        brojevi << n;
    }
    const QString ocena = p.ocena.isEmpty() ? QStringLiteral("0") : p.ocena;
    if (!con.execute(QStringLiteral("INSERT INTO TerenskiIzvKom (Teren, Datum, Putnik, Partner, Vrsta, Naruceno, "
                                    "Materijal1, Materijal2, Materijal3, Materijal4, PVK, Napomena, Ocena, SledeciOb) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p.teren, p.datum.startOfDay(), p.putnik, p.partner, p.vrsta, brojevi[0], brojevi[1], brojevi[2],
                      brojevi[3], brojevi[4], p.pvk, p.napomena, ocena,
                      p.sledeci.isValid() ? QVariant(p.sledeci.startOfDay()) : QVariant()}))
        return neuspeh(con);
    return {};
}

RezultatUpisa upisiPosjetuServisera(ado::Connection& con, const PosjetaServisera& p)
{
    QVariant sledeci;
    if (!p.sledeci.trimmed().isEmpty()) {
        const QDate d = procitajDatum(p.sledeci);
        if (!d.isValid())
            return greska(QStringLiteral("13"), QStringLiteral("Neispravan datum: ") + p.sledeci);
        sledeci = d.startOfDay();
    }
    const Aparati& a = p.aparati;
    ado::Transaction t(con);
    const bool ok =
        t.isActive()
        && con.execute(QStringLiteral("INSERT INTO TerenskiIzv (Teren, Datum, Putnik, Partner, Napomena, Zateceno, "
                                      "Intervencije, PotMaterijal, SledeciOb, Aparat, BrojAparat, Mlin, BrojMlin, "
                                      "Deporator, BrojDeporator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {p.teren, p.datum.startOfDay(), p.putnik, p.partner, tekstIliNull(p.napomena),
                        tekstIliNull(p.zateceno), tekstIliNull(p.intervencije), tekstIliNull(p.potMaterijal), sledeci,
                        tekstIliNull(a.aparat), tekstIliNull(a.brojAparat), tekstIliNull(a.mlin),
                        tekstIliNull(a.brojMlin), tekstIliNull(a.deporator), tekstIliNull(a.brojDeporator)})
        && con.execute(QStringLiteral("DELETE FROM TerenskiAparati WHERE Partner = ?"), {p.partner})
        && con.execute(QStringLiteral("INSERT INTO TerenskiAparati (Partner, Aparat, BrojAparat, Mlin, BrojMlin, "
                                      "Deporator, BrojDeporator) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {p.partner, bezRepa(a.aparat), bezRepa(a.brojAparat), bezRepa(a.mlin), bezRepa(a.brojMlin),
                        bezRepa(a.deporator), bezRepa(a.brojDeporator)})
        && t.commit();
    if (!ok) {
        RezultatUpisa r = neuspeh(con);
        t.rollback();
        return r;
    }
    return {};
}

std::optional<Aparati> aparatiKupca(ado::Connection& con, const QString& partner)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Aparat, BrojAparat, Mlin, BrojMlin, Deporator, BrojDeporator "
                                      "FROM TerenskiAparati WHERE Partner = ?"),
                    {partner}))
        return std::nullopt;
    if (q.next())
        return Aparati{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    if (!con.execute(QStringLiteral("INSERT INTO TerenskiAparati (Partner) VALUES (?)"), {partner}))
        return std::nullopt;
    return Aparati{};
}

UpitTerena upitPosjetaKomercijaliste(const QString& putnik, const QDate& datum, ado::Dialect d)
{
    UpitTerena u;
    u.sql = QStringLiteral("SELECT ti.Teren AS \"Teren\", ti.Datum AS \"Datum\", ti.Putnik AS \"Putnik\", "
                           "ti.Partner AS \"Partner\", Partneri.NazivFirme AS \"NazivFirme\", ti.Vrsta AS \"Vrsta\", "
                           "ti.Naruceno AS \"Naruceno\", ti.Materijal1 AS \"Materijal1\", ti.Materijal2 AS \"Materijal2\", "
                           "ti.PVK AS \"PVK\", ti.Materijal3 AS \"Materijal3\", ti.Materijal4 AS \"Materijal4\", "
                           "ti.Napomena AS \"Napomena\", ti.Ocena AS \"Ocena\", ti.SledeciOb AS \"SledeciOb\" "
                           "FROM TerenskiIzvKom ti LEFT JOIN Partneri ON ti.Partner = Partneri.Partner WHERE ");
    if (!putnik.isEmpty()) {
        u.sql += QStringLiteral("ti.Putnik = ? AND ");
        u.parametri << putnik;
    }
    u.sql += datum.isValid() ? QStringLiteral("ti.Datum = ") + MojModul::SqlDatum(datum, false, int(d))
                             : QStringLiteral("1 = 0");
    return u;
}

UpitTerena upitPosjetaServisera(const QString& putnik, const QDate& datum, ado::Dialect d)
{
    UpitTerena u;
    u.sql = QStringLiteral("SELECT * FROM TerenskiIzv WHERE ");
    if (!putnik.isEmpty()) {
        u.sql += QStringLiteral("Putnik = ? AND ");
        u.parametri << putnik;
    }
    u.sql += datum.isValid() ? QStringLiteral("Datum >= ") + MojModul::SqlDatum(datum, false, int(d))
                             : QStringLiteral("1 = 0");
    return u;
}

UpitTerena upitPregledaDevelopera(const FilterTerena& f, ado::Dialect d)
{
    return pregled(QStringLiteral("TerenskiIzvKom"),
                   kKoloneIzvjestaja.arg(QStringLiteral("Putnik"))
                       + QStringLiteral("ti.Naruceno AS \"Naruceno\", ti.Materijal1 AS \"Materijal1\", "
                                        "ti.Materijal2 AS \"Materijal2\", ti.PVK AS \"PVK\", ti.Materijal3 AS \"Materijal3\", "
                                        "ti.Materijal4 AS \"Materijal4\", ti.Napomena AS \"Napomena\", ti.Ocena AS \"Ocena\", "
                                        "ti.SledeciOb AS \"SledeciOb\""),
                   f, d);
}

UpitTerena upitPregledaServisera(const FilterTerena& f, ado::Dialect d)
{
    return pregled(QStringLiteral("TerenskiIzv"),
                   kKoloneIzvjestaja.arg(QStringLiteral("Serviser"))
                       + QStringLiteral("ti.Aparat AS \"Aparat\", ti.BrojAparat AS \"BrojAparat\", ti.Mlin AS \"Mlin\", "
                                        "ti.BrojMlin AS \"BrojMlin\", ti.Deporator AS \"Deporator\", "
                                        "ti.BrojDeporator AS \"BrojDeporator\", ti.Zateceno AS \"Zateceno\", "
                                        "ti.Intervencije AS \"Intervencije\", ti.PotMaterijal AS \"PotMaterijal\", "
                                        "ti.SledeciOb AS \"SledeciOb\", ti.Napomena AS \"Napomena\""),
                   f, d);
}

QString naslovPregledaDevelopera(const FilterTerena& f)
{
    QString n = QStringLiteral("Pregled rada na terenu za period: ") + f.od.toString(QStringLiteral("dd.MM.yy"))
                + QStringLiteral(" - ") + f.doDana.toString(QStringLiteral("dd.MM.yy"));
    if (!f.teren.isEmpty())
        n += QStringLiteral("; Teren: ") + f.teren;
    if (!f.putnik.isEmpty())
        n += QStringLiteral("; Developer: ") + f.putnik;
    if (!f.partner.isEmpty())
        n += QStringLiteral("; Kupac: ") + f.partner;
    return n;
}

} // namespace vrk::retail
