// The levelling generators: each builds its lines with a statement or two
// over the stock of the location and finishes them (amounts, operator,
// rates) before the one commit.
#include "goods/count/Nivelacije.h"

#include "db/ConnectionHelpers.h"
#include "db/DocumentNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

#include <cmath>

namespace vrk::goods {

namespace {

// The new price of an old one: the factor 1 + p/100 bound as exact decimal
// text (it needs more places than money has), the rounding as a whole
// number; two values bound, in this order.
const QString kNovaCena = QStringLiteral("round_he(%1 * CAST(? AS NUMERIC), CAST(? AS INTEGER))");

// Gives the two values for the placeholders of kNovaCena, factor first. 10 percent becomes
// "1.1000000000" and then "1.1"; 0 percent loses its zeros and then the point, leaving "1".
// Testing for the point on each pass keeps whole factors intact: 900 percent ends as "10", not
// "1".
QVariantList novaCena(double procenat, int zaokruzenje)
{
    QString t = QString::number(1.0 + procenat / 100.0, 'f', 10);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return {t, zaokruzenje};
}

// The table name is pasted into the SQL text because it cannot be bound as a value, so these two
// exact spellings are the only ones let through. Check it before building any statement from the
// name.
bool poznataNivelacija(const QString& t)
{
    return t == QLatin1String("Nivel") || t == QLatin1String("NivelMP");
}

// The fallback text covers a failure that left no message on the connection, so the user still
// sees a reason.
QString tekstGreske(ado::Connection& con)
{
    const QString t = con.lastErrorText();
    return t.isEmpty() ? QStringLiteral("Upis nije uspeo.") : t;
}

} // namespace

std::optional<double> broj(const QString& tekst)
{
    QString t = tekst.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Nivelacije::Nivelacije(ado::Connection& con, const QString& tabela) : m_con(con), m_tabela(tabela) {}

// A positive m_prekid makes the write with that number fail, counted from 1, so the rollback paths
// can be exercised. With 2 the first write goes through and the second is refused. The refusal
// adds an error to the connection and so takes the same way out as a real one. At 0 or below
// nothing is counted.
bool Nivelacije::izvrsi(const QString& sql, const QVariantList& p, qint64* redova)
{
    if (m_prekid > 0 && ++m_izvrseno >= m_prekid) {
        m_con.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("prekid upisa")));
        return false;
    }
    return m_con.execute(sql, p, redova);
}

Nivelacije::Rezultat Nivelacije::odustani(ado::Transaction& tr)
{
    // The message has to be read first: clearErrors empties the list it comes from, and the
    // rollback is one more operation on the same connection.
    Rezultat r{Ishod::Greska, tekstGreske(m_con), 0};
    tr.rollback();
    m_con.clearErrors();
    return r;
}

bool Nivelacije::imaStavki(int broj) const
{
    return MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(m_tabela), {broj})) > 0;
}

// The amount is the change in stock value: 3 pieces going from 10 to 11 give 33 - 30 = 3.00. NULL
// quantities and prices count as 0 in the amount, while KKolicina takes Kolicina as it is, NULL
// included. It works on every line of the document, so it belongs after the insert.
bool Nivelacije::iznosi(int broj, int operater)
{
    return izvrsi(QStringLiteral("UPDATE %1 SET Iznos = round_he(COALESCE(Kolicina, 0) * COALESCE(Cena, 0) - "
                                 "COALESCE(Kolicina, 0) * COALESCE(KCena, 0), 2), KKolicina = Kolicina, Operater = ? "
                                 "WHERE Broj = ?")
                      .arg(m_tabela),
                  {operater, broj});
}

// Builds a levelling either from retail prices through the stored routine or from a percentage
// with one insert. All refusals come before the transaction, so giving up leaves nothing to undo.
// Both ways end in the same commit, and dodato tells how many lines were written.
Nivelacije::Rezultat Nivelacije::Automatska(int broj, const QString& objekat, const AutoNivelacija& u, int operater)
{
    if (!poznataNivelacija(m_tabela))
        return {Ishod::Greska, QStringLiteral("Nepoznata tabela stavki: ") + m_tabela, 0};
    // Lines are numbered by item id, not after the highest number, so a document that already has
    // lines could clash on the key (Broj, RedBroj).
    if (imaStavki(broj))
        return {Ishod::Odustao, QStringLiteral("Morate otvoriti novu nivelaciju (ne sme imati stavki u sebi)"), 0};
    // Without a percentage there is no change to make; the empty text means giving up without a
    // message.
    if (u.procenat == 0 && !u.naMpCenu)
        return {Ishod::Odustao, QString(), 0};
    if (u.naMpCenu && !ado::ProcedureRegistry::contains(QStringLiteral("dbo.NivelacijaNaMpCena")))
        return {Ishod::Odustao, QStringLiteral("Ne postoji procedura za Nivelaciju dbo.NivelacijaNaMpCena"), 0};
    // The count starts again for each call, so m_prekid refers to the writes of this operation
    // alone.
    m_izvrseno = 0;
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return odustani(tr);
    bool ok = true;
    qint64 dodato = 0;
    if (u.naMpCenu) {
        ado::Command cmd(&m_con, QStringLiteral("dbo.NivelacijaNaMpCena"), ado::CommandType::StoredProcedure);
        MojModul::BrisiParametre(cmd);
        // The routine reads the first three parameters by position and only the table by name, so
        // their order here must stay broj, saZalihama, samoPovecanje.
        MojModul::ParamAdd(cmd, int(ado::DataType::Integer), broj, QStringLiteral("@broj"));
        MojModul::ParamAdd(cmd, int(ado::DataType::Boolean), u.saZalihama, QStringLiteral("@saZalihama"));
        MojModul::ParamAdd(cmd, int(ado::DataType::Boolean), u.samoPovecanje, QStringLiteral("@samoPovecanje"));
        MojModul::ParamAdd(cmd, int(ado::DataType::VarWChar), m_tabela, QStringLiteral("@tabela"));
        // The routine writes the lines; their amounts, operator and rates
        // are the program's.
        ok = (m_prekid <= 0 || ++m_izvrseno < m_prekid) && cmd.execute() && iznosi(broj, operater)
             && izvrsi(QStringLiteral("UPDATE %1 SET Stopa = (SELECT f.ZbirnaStopa FROM Tarife f WHERE f.Tarifa = %1.Tarifa) "
                                      "WHERE Broj = ? AND EXISTS (SELECT 1 FROM Tarife f WHERE f.Tarifa = %1.Tarifa)")
                           .arg(m_tabela),
                       {broj});
        // The routine returns no row count. As the document was empty at the start, counting its
        // lines gives the number added.
        if (ok)
            dodato = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(m_tabela), {broj}));
    } else {
        QStringList uslov{QStringLiteral("s.Objekat = ?"), QStringLiteral("s.Zalihe > 0")};
        const QVariantList cena = novaCena(u.procenat, u.zaokruzenje);
        QVariantList p{broj};
        // The values follow the placeholders of the insert: number, factor and rounding for the
        // price, percentage, factor and rounding again for the amount, operator, location. The new
        // price appears twice in the SQL, so its pair is bound twice. Each filter below adds its
        // condition and its value together, which keeps the two lists in step.
        p << cena << u.procenat << cena << operater << objekat;
        if (!u.odArtikla.isEmpty()) {
            uslov << QStringLiteral("a.Artikal >= ?");
            p << u.odArtikla;
        }
        if (!u.doArtikla.isEmpty()) {
            uslov << QStringLiteral("a.Artikal <= ?");
            p << u.doArtikla;
        }
        if (!u.tarifa.isEmpty()) {
            uslov << QStringLiteral("a.Tarifa = ?");
            p << u.tarifa;
        }
        // Tests whether a category was given, not its value, so category 0 still filters.
        if (u.kategorija) {
            uslov << QStringLiteral("a.Kategorija = ?");
            p << *u.kategorija;
        }
        // One statement writes the lines whole (amount, operator and the
        // tariff's rate): what the two updates after the routine give.
        const QString nova = kNovaCena.arg(QStringLiteral("s.Cena"));
        // The LEFT JOIN keeps items whose tariff has no row in Tarife; their Stopa stays NULL,
        // where an inner join would drop them from the levelling. With 4 in stock at 10 and 10
        // percent more, the line gets price 11 and amount 4 * (11 - 10) = 4.00.
        ok = izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Tarifa, Procenat, Iznos, KKolicina, "
                                   "Operater, Stopa) "
                                   "SELECT ?, s.Sifra, s.Sifra, s.Zalihe, s.Cena, %2, a.Tarifa, ?, "
                                   "round_he(s.Zalihe * (%2 - s.Cena), 2), s.Zalihe, ?, f.ZbirnaStopa "
                                   "FROM Stanje s INNER JOIN Artikli a ON a.Sifra = s.Sifra "
                                   "LEFT JOIN Tarife f ON f.Tarifa = a.Tarifa WHERE %3")
                        .arg(m_tabela, nova, uslov.join(QStringLiteral(" AND "))),
                    p, &dodato);
    }
    // The commit is tried only when every write succeeded, and a commit that fails is rolled back
    // like a failed write.
    if (!ok || !tr.commit())
        return odustani(tr);
    Rezultat r;
    r.dodato = int(dodato);
    return r;
}

// Brings the booked value of the stock to quantity times sale price, with a line for each item
// where the two differ enough. Unlike the other generators it accepts a document that already has
// lines. The stock is worked out before the transaction opens, so a failure there needs no
// rollback.
Nivelacije::Rezultat Nivelacije::NaProdajneCene(int broj, const QString& objekat, const QDate& datum)
{
    if (!poznataNivelacija(m_tabela))
        return {Ishod::Greska, QStringLiteral("Nepoznata tabela stavki: ") + m_tabela, 0};
    std::vector<StanjeArtikla> stanje;
    QString why;
    PopisKnjige knjige(m_con);
    if (!knjige.stanje(objekat, datum, 0, stanje, &why)) {
        m_con.clearErrors();
        return {Ishod::Greska, why, 0};
    }
    m_izvrseno = 0;
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return odustani(tr);
    // After the lines already there: the key (Broj, RedBroj) would refuse
    // a clash.
    int red = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(m_tabela), {broj}));
    const QString sql = QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(m_tabela);
    int dodato = 0;
    for (const StanjeArtikla& s : stanje) {
        // The balance is rounded to the two decimals of the other side, so both are compared at
        // the same scale.
        const Money saldo = s.saldo.rounded(2, Rounding::HalfEven);
        const Money poCeni = s.prodCena.multipliedBy(s.stanje, 2);
        Money razlika = saldo - poCeni;
        if (razlika < Money())
            razlika = -razlika;
        // The sign was removed above, so surpluses and shortages meet the same limit; a difference
        // exactly at the limit is still skipped.
        if (razlika <= Money::fromUnits(1000))
            continue;
        Money kCena;
        // The old price is the average booked one, from the unrounded balance. A balance of 105 on
        // 10 pieces selling at 10 gives old price 10.5, new price 10 and amount 100 - 105 = -5.
        // With no stock left the division is avoided, the old price stays 0 and the line carries
        // the whole balance as its amount.
        if (s.stanje != 0)
            kCena = s.saldo.dividedBy(Money::fromDouble(s.stanje));
        if (!izvrsi(sql, {broj, ++red, s.sifra, s.stanje, s.stanje, QVariant::fromValue(kCena), QVariant::fromValue(s.prodCena),
                          QVariant::fromValue(poCeni - saldo)}))
            return odustani(tr);
        ++dodato;
    }
    // Runs on the same connection before the commit, so its changes stand or fall with the lines.
    // Its message comes back in the result, which is why the failure below does not go through
    // odustani.
    const Rezultat t = knjige.AzurirajTarifePoreza(m_tabela, broj, objekat);
    if (!t.ok()) {
        tr.rollback();
        m_con.clearErrors();
        return {Ishod::Greska, t.tekst, 0};
    }
    if (!tr.commit())
        return odustani(tr);
    Rezultat r;
    r.dodato = dodato;
    return r;
}

// Prepares a document for a change of tax rate. With saLagera the lines come from the stock at the
// new price and with the new rate; without it no lines are written and only the header is marked.
Nivelacije::Rezultat Nivelacije::ZaPromenuStope(int broj, const QString& objekat, const PromenaStope& u)
{
    if (!poznataNivelacija(m_tabela))
        return {Ishod::Greska, QStringLiteral("Nepoznata tabela stavki: ") + m_tabela, 0};
    if (imaStavki(broj))
        return {Ishod::Odustao, QStringLiteral("Morate otvoriti novu nivelaciju (nesme imati stavki u sebi)"), 0};
    m_izvrseno = 0;
    ado::Transaction tr(m_con);
    bool ok = tr.isActive();
    if (ok && u.saLagera) {
        QString filter;
        QVariantList p{broj};
        // Same order as the placeholders: number, factor, rounding, percentage, new rate,
        // location, and the tariff last because its condition is appended at the end.
        p << novaCena(u.procenat, u.zaokruzenje) << u.procenat << u.novaStopa << objekat;
        if (!u.tarifa.isEmpty()) {
            filter = QStringLiteral(" AND a.Tarifa = ?");
            p << u.tarifa;
        }
        // Items with negative stock are taken as well, since the test is for not 0; Automatska
        // asks for more than 0.
        ok = izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Tarifa, Procenat, Stopa) "
                                   "SELECT ?, s.Sifra, s.Sifra, s.Zalihe, s.Cena, %2, a.Tarifa, ?, ? "
                                   "FROM Stanje s INNER JOIN Artikli a ON a.Sifra = s.Sifra "
                                   "WHERE s.Objekat = ? AND s.Zalihe <> 0%3")
                        .arg(m_tabela, kNovaCena.arg(QStringLiteral("s.Cena")), filter),
                    p)
             && iznosi(broj, -1);
    }
    // The header table is the line table's name with a 0 appended, Nivel0 for Nivel. Lines and
    // header both get operator -1, and the commit stands last in the chain so that any earlier
    // failure skips it.
    ok = ok && izvrsi(QStringLiteral("UPDATE %1 SET Operater = -1 WHERE Broj = ?").arg(m_tabela + u'0'), {broj}) && tr.commit();
    if (!ok)
        return odustani(tr);
    Rezultat r;
    r.dodato = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(m_tabela), {broj}));
    return r;
}

// Copies the prices of a levelling into one price list. Items missing from the list are not added,
// and dodato counts the rows updated.
Nivelacije::Rezultat Nivelacije::PrepisUCenovnik(int broj, const QString& cenovnikId)
{
    if (!poznataNivelacija(m_tabela))
        return {Ishod::Greska, QStringLiteral("Nepoznata tabela stavki: ") + m_tabela, 0};
    m_izvrseno = 0;
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return odustani(tr);
    // An item on two lines takes the price of its last line.
    const QString cena = QStringLiteral("(SELECT l.Cena FROM %1 l WHERE l.Broj = ? AND l.Sifra = Cenovnik.Sifra "
                                        "ORDER BY l.RedBroj DESC LIMIT 1)")
                             .arg(m_tabela);
    qint64 n = 0;
    // The same switch as in izvrsi, written out here; the single update counts as write 1. An
    // induced refusal, a failed update and a failed commit all fall through to odustani at the
    // end. The price subquery stands twice in the SQL, once to set and once to compare, so the
    // number is bound three times in all. Prices already equal are left alone, and the NULL test
    // is needed because NULL <> 13 is not true in SQL.
    if (m_prekid > 0 && ++m_izvrseno >= m_prekid)
        m_con.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("prekid upisa")));
    else if (m_con.execute(QStringLiteral("UPDATE Cenovnik SET Cena = %1 WHERE CenovnikID = ? AND EXISTS (SELECT 1 FROM %2 l "
                                          "WHERE l.Broj = ? AND l.Sifra = Cenovnik.Sifra) AND (Cenovnik.Cena IS NULL OR "
                                          "Cenovnik.Cena <> %1)")
                               .arg(cena, m_tabela),
                           {broj, cenovnikId, broj, broj}, &n)
             && tr.commit()) {
        Rezultat r;
        r.dodato = int(n);
        return r;
    }
    return odustani(tr);
}

// The limit itself is on the wholesale side: 119 gives a retail levelling, 120 a wholesale one.
bool nivelacijaIzPopisaJeMaloprodajna(int promenaPopisa)
{
    return promenaPopisa < 120;
}

// Turns a stock count into a new levelling with its own header. The count is checked first; then
// numbering, header, lines and amounts share one transaction. The three writes are numbered 1 to 3
// for prekid.
PopisKnjige::Rezultat PrepisPopisaUNivelaciju(ado::Connection& con, int brojPopisa, const PromenaStope& u,
                                              NivelacijaIzPopisa* nova, int prekid)
{
    using Ishod = PopisKnjige::Ishod;
    QSqlQuery z;
    // A failed query and a missing count get the same answer, and clearErrors keeps the query's
    // error from turning up in a later message.
    if (!con.select(z, QStringLiteral("SELECT Promena, Objekat FROM Popis0 WHERE Broj = ?"), {brojPopisa}) || !z.next()) {
        con.clearErrors();
        return {Ishod::Odustao, QStringLiteral("Popis broj %1 ne postoji.").arg(brojPopisa), 0};
    }
    const int promenaPopisa = z.value(0).toInt();
    const QString objekat = z.value(1).toString().trimmed();
    // Releases the finished SELECT before the transaction starts; on SQLite an open one can hold
    // its read lock. The two values needed are already copied out.
    z = QSqlQuery();
    if (MojModul::NzCeo(con.scalar(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ?"), {brojPopisa})) == 0)
        return {Ishod::Odustao,
                QStringLiteral("Morate uneti popis pa onda kreirati nivelaciju (popis mora imati stavke u sebi)"), 0};
    NivelacijaIzPopisa n;
    const bool mp = nivelacijaIzPopisaJeMaloprodajna(promenaPopisa);
    n.tabela = mp ? QStringLiteral("NivelMP") : QStringLiteral("Nivel");
    n.promena = mp ? 103 : 123;
    const QString zaglavlje = n.tabela + u'0';
    int korak = 0;
    const auto izvrsi = [&](const QString& sql, const QVariantList& p) {
        if (prekid > 0 && ++korak >= prekid) {
            con.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("prekid upisa")));
            return false;
        }
        return con.execute(sql, p);
    };
    ado::Transaction tr(con);
    const auto odustani = [&] {
        PopisKnjige::Rezultat r{Ishod::Greska, tekstGreske(con), 0};
        tr.rollback();
        con.clearErrors();
        return r;
    };
    // The numbering lock comes before MAX(Broj) is read. Taken later, two sessions could both read
    // 41 and both try to write 42.
    if (!tr.isActive() || !db::lockNumbering(con))
        return odustani();
    n.broj = MojModul::NzCeo(con.scalar(QStringLiteral("SELECT MAX(Broj) FROM %1").arg(zaglavlje))) + 1;
    bool upis = false;
    qint32 predlog = 0;
    n.dokument = MojModul::DajBrojDokumenta(n.promena, objekat, con, upis, predlog, zaglavlje, true).trimmed();
    // An empty document number is handled just below, so an error left by the attempt must not be
    // reported as the reason for a later failure.
    con.clearErrors();
    // For location "01" the substitute number is "S010107".
    if (n.dokument.isEmpty())
        n.dokument = QStringLiteral("S") + objekat + QStringLiteral("0107");
    // The header date is fixed at 1 July 2013, whatever the date of the count. Only counted lines
    // with a quantity above 0 and exactly the old rate are taken over. They keep their line
    // numbers from the count, so gaps are possible, and if none qualify the header is still
    // created with 0 lines.
    const bool ok =
        izvrsi(QStringLiteral("INSERT INTO %1 (Broj, Datum, Dokument, Promena, Objekat, Operater, Popis, Protokol, Knjizeno) "
                              "VALUES (?, ?, ?, ?, ?, -1, 0, 0, 0)")
                   .arg(zaglavlje),
               {n.broj, QDate(2013, 7, 1), n.dokument, n.promena, objekat})
        && izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Tarifa, Procenat, Stopa) "
                                 "SELECT ?, p.RedBroj, p.Sifra, p.Kolicina, p.Cena, %2, p.Tarifa, ?, ? "
                                 "FROM Popis p WHERE p.Broj = ? AND p.Kolicina > 0 AND p.Stopa = ?")
                      .arg(n.tabela, kNovaCena.arg(QStringLiteral("p.Cena"))),
                  QVariantList{n.broj} + novaCena(u.procenat, u.zaokruzenje)
                      + QVariantList{u.procenat, u.novaStopa, brojPopisa, u.staraStopa})
        && izvrsi(QStringLiteral("UPDATE %1 SET Iznos = round_he(COALESCE(Kolicina, 0) * COALESCE(Cena, 0) - "
                                 "COALESCE(Kolicina, 0) * COALESCE(KCena, 0), 2), KKolicina = Kolicina, Operater = -1 "
                                 "WHERE Broj = ?")
                      .arg(n.tabela),
                  {n.broj});
    if (!ok)
        return odustani();
    n.stavki = MojModul::NzCeo(con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(n.tabela), {n.broj}));
    if (!tr.commit())
        return odustani();
    // Filled in after the commit, so on a failure the caller's structure is untouched. A null
    // pointer means the caller does not want the details.
    if (nova)
        *nova = n;
    PopisKnjige::Rezultat r;
    r.dodato = n.stavki;
    return r;
}

// The body of the stored routine: it inserts the lines with the latest retail price as the new
// one. It opens no transaction and leaves amounts, operator and rates empty; Automatska supplies
// all of these around the call.
bool NivelacijaNaMpCena(ado::Connection& con, int broj, bool saZalihama, bool samoPovecanje, const QString& tabela,
                        QString* why)
{
    if (!poznataNivelacija(tabela)) {
        const QString t = QStringLiteral("Nepoznata tabela stavki: ") + tabela;
        // The error also goes to the connection, because a caller coming through the registry
        // passes no why and reads the reason from there.
        con.addError(ado::AdoError::make(ado::ErrorKind::Other, t));
        if (why)
            *why = t;
        return false;
    }
    // The latest wholesale costing line of each item with a retail price:
    // by the costing's date, then its number.
    const QString poslednja = QStringLiteral(
        "SELECT Sifra, MPCena FROM (SELECT l.Sifra, l.MPCena, ROW_NUMBER() OVER (PARTITION BY l.Sifra ORDER BY h.Datum DESC, "
        "h.Broj DESC) AS r FROM Kalk l INNER JOIN Kalk0 h ON h.Broj = l.Broj WHERE l.MPCena > 0) x WHERE x.r = 1");
    // Without the two switches, items with no stock and prices that fall are included as well.
    QString uslov;
    if (saZalihama)
        uslov += QStringLiteral(" AND s.Zalihe > 0");
    if (samoPovecanje)
        uslov += QStringLiteral(" AND k.MPCena > s.Cena");
    // The 0 of the header table is passed as a separate argument because "%10" would be read as
    // place marker 10. The location comes from the header, so a number without a header inserts
    // nothing. Items lacking a costing with a retail price drop out through the inner join.
    const bool ok = con.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Tarifa, Procenat) "
                                               "SELECT ?, s.Sifra, s.Sifra, s.Zalihe, s.Cena, k.MPCena, a.Tarifa, 0 "
                                               "FROM Stanje s INNER JOIN Artikli a ON a.Sifra = s.Sifra "
                                               "INNER JOIN (%2) k ON k.Sifra = s.Sifra "
                                               "WHERE s.Objekat = (SELECT Objekat FROM %1%3 WHERE Broj = ?)%4")
                                    .arg(tabela, poslednja, QStringLiteral("0"), uslov),
                                {broj, broj});
    if (!ok && why)
        *why = con.lastErrorText();
    return ok;
}

// Has to run before Automatska is used with naMpCenu, which looks the routine up in the registry
// and gives up when it is not there.
void registrujNivelacijuNaMpCenu()
{
    ado::ProcedureRegistry::add(QStringLiteral("NivelacijaNaMpCena"), [](ado::ProcedureCall& call) {
        // The three positions read below must exist before at() is called on them. The table is
        // optional: missing or empty, it becomes Nivel.
        if (call.parameters.size() < 3) {
            call.connection.addError(ado::AdoError::make(
                ado::ErrorKind::Other, QStringLiteral("NivelacijaNaMpCena: očekuju se broj, sa zalihama i samo povećanje.")));
            return false;
        }
        const QVariant t = call.value(QStringLiteral("@tabela"));
        return NivelacijaNaMpCena(call.connection, call.parameters.at(0).value.toInt(), call.parameters.at(1).value.toBool(),
                                  call.parameters.at(2).value.toBool(),
                                  t.isNull() || t.toString().isEmpty() ? QStringLiteral("Nivel") : t.toString());
    });
}

} // namespace vrk::goods
