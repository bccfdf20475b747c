/*
 * Runs the queries and writes behind the count and levelling editor, with the table names and the
 * kind number taken from m_vrsta. Headers and lines are opened as updatable recordsets tied to one
 * table, while totals, numbers, book figures and bulk changes go straight to the connection. The
 * line table's columns are read once into m_kolone, which decides how lines are joined with the
 * item master, so a method that adds columns has to empty that list. A new header's numbers are
 * first proposed without writing and later taken under the numbering lock. Methods that open their
 * own transaction count as done only after its commit; the others rely on the caller for one.
 */
#include "goods/count/PopisPodaci.h"

#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ExistenceTests.h"
#include "db/KolonePopisa.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::goods {

namespace {

// The columns that may come either from the line itself or from the item master. otvoriStavke
// leaves them out of the line's own columns when the master supplies them, and DopuniNaziveStavki
// adds columns when even one of them is missing.
const QStringList kNazivi{QStringLiteral("Naziv"), QStringLiteral("Jm"), QStringLiteral("Barkod"),
                          QStringLiteral("Artikal")};

// Keeps an amount as Money in a bind list instead of passing it through a double.
QVariant novac(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

bool PopisPodaci::otvoriZaglavlja(ado::Recordset& rs0) const
{
    // An unknown kind is turned away before its table name is put into the SQL.
    if (!m_vrsta.poznata())
        return false;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE Promena = ? ORDER BY Broj").arg(m_vrsta.zaglavlje());
    if (!rs0.open(sql, m_con, ado::CursorType::Static, ado::LockType::Optimistic, {m_vrsta.promena}))
        return false;
    // Edits go to the header table, and the resync command reads one row back by Broj, its single
    // parameter.
    rs0.setUniqueTable(m_vrsta.zaglavlje());
    rs0.setResyncCommand(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(m_vrsta.zaglavlje()));
    return true;
}

const QStringList& PopisPodaci::kolone() const
{
    // An empty list means "not read yet", so a read that gave nothing is tried again at the next
    // call. The returned reference is to the cache itself and changes when the cache is cleared.
    if (m_kolone.isEmpty())
        m_kolone = db::catalogColumns(m_con, m_vrsta.tabela);
    return m_kolone;
}

bool PopisPodaci::imaNazive() const
{
    return MojModul::PostojiPolje(kolone(), QStringLiteral("Naziv"));
}

bool PopisPodaci::otvoriStavke(ado::Recordset& rs1, int broj, bool unosNaziva) const
{
    // Without a column list the select cannot be put together, so the open fails here rather than
    // showing lines with columns missing.
    const QStringList& kolone = this->kolone();
    if (kolone.isEmpty())
        return false;
    QStringList izbor;
    if (unosNaziva && MojModul::PostojiPolje(kolone, QStringLiteral("Naziv"))) {
        // The names typed into the lines are the ones shown.
        izbor << QStringLiteral("t.*");
        // A line table can have Naziv and still lack Artikal; the code then comes from the item
        // master so that the recordset has an Artikal column either way.
        if (!MojModul::PostojiPolje(kolone, QStringLiteral("Artikal")))
            izbor << QStringLiteral("a.Artikal");
    } else {
        // The line's own name columns are skipped because the master's columns follow under the
        // same names; with both, a lookup by name would be ambiguous.
        for (const QString& k : kolone)
            if (!MojModul::PostojiPolje(kNazivi, k))
                izbor << QStringLiteral("t.") + k;
        izbor << QStringLiteral("a.Artikal") << QStringLiteral("a.Barkod") << QStringLiteral("a.NazivArtikla AS Naziv")
              << QStringLiteral("a.Jm");
    }
    // The join is a left one, so a line whose item is not in the master still shows; its
    // ArtikliSifra is then null, which tells it from a known item.
    izbor << QStringLiteral("a.Sifra AS ArtikliSifra");
    const QString osnova = QStringLiteral("SELECT %1 FROM %2 t LEFT JOIN Artikli a ON t.Sifra = a.Sifra WHERE t.Broj = ?")
                               .arg(izbor.join(QStringLiteral(", ")), m_vrsta.tabela);
    rs1.setUpdateResync(ado::ResyncAll);
    if (!rs1.open(osnova + QStringLiteral(" ORDER BY t.RedBroj"), m_con, ado::CursorType::Static,
                  ado::LockType::Optimistic, {broj}))
        return false;
    rs1.setUniqueTable(m_vrsta.tabela);
    // The same select narrowed to one line, so the joined item columns are refreshed with the line
    // after a write. Its parameters are Broj and then RedBroj, in that order.
    rs1.setResyncCommand(osnova + QStringLiteral(" AND t.RedBroj = ?"));
    return true;
}

bool PopisPodaci::dodajNazive(QString* why)
{
    // The columns are about to change, so the next kolone() call must read them anew. A rollback
    // does no harm to this: the list is simply read again as it was.
    m_kolone.clear();
    ado::Transaction tr(m_con);
    // The update has no WHERE and overwrites the four names in every document of the table, with
    // null where the item is not in the master. DopuniNaziveStavki is the one that spares names
    // already present.
    if (tr.isActive() && db::dodajKoloneNaziva(m_con, m_vrsta.tabela)
        && m_con.execute(QStringLiteral("UPDATE %1 SET Naziv = (SELECT a.NazivArtikla FROM Artikli a WHERE a.Sifra = %1.Sifra), "
                                        "Jm = (SELECT a.Jm FROM Artikli a WHERE a.Sifra = %1.Sifra), "
                                        "Barkod = (SELECT a.Barkod FROM Artikli a WHERE a.Sifra = %1.Sifra), "
                                        "Artikal = (SELECT a.Artikal FROM Artikli a WHERE a.Sifra = %1.Sifra)")
                             .arg(m_vrsta.tabela))
        && tr.commit())
        return true;
    // The error text is taken before the rollback, which may itself change the connection's last
    // error.
    if (why)
        *why = m_con.lastErrorText();
    tr.rollback();
    return false;
}

ZbiroviPopisa PopisPodaci::zbirovi(int broj) const
{
    ZbiroviPopisa z;
    // A levelling gets a constant 0 in this place, which keeps the positions of the result columns
    // the same for both kinds.
    const QString kIznos = m_vrsta.popis ? QStringLiteral("SUM(COALESCE(KIznos, 0))") : QStringLiteral("0");
    // The fourth column is the purchase price in a count and the old price
    // in a levelling (whose lines carry no purchase price): its footer is
    // the value of the quantities at the price the column shows.
    const QString cena4 = m_vrsta.popis ? QStringLiteral("NabCena") : QStringLiteral("KCena");
    QSqlQuery q;
    // An aggregate without GROUP BY returns one row even for a document without lines, so
    // emptiness is told by COUNT(*) and not by a missing row. Products are rounded to 4 decimals
    // line by line before they are summed, so the total is that of the rounded lines. A failed
    // query gives the same empty result as a document without lines.
    if (!m_con.select(q,
                      QStringLiteral("SELECT COUNT(*), SUM(COALESCE(Iznos, 0)), "
                                     "SUM(round_he(COALESCE(Kolicina, 0) * COALESCE(%3, 0), 4)), "
                                     "SUM(round_he(COALESCE(Kolicina, 0) * COALESCE(Cena, 0), 4)), "
                                     "SUM(round_he(COALESCE(KKolicina, 0) * COALESCE(KCena, 0), 4)), %2, "
                                     "SUM(COALESCE(Kolicina, 0)), SUM(COALESCE(KKolicina, 0)), MAX(RedBroj) "
                                     "FROM %1 WHERE Broj = ?")
                          .arg(m_vrsta.tabela, kIznos, cena4),
                      {broj})
        || !q.next() || q.value(0).toInt() == 0)
        return z;
    z.imaStavki = true;
    z.uIznos = MojModul::NzIznos(q.value(1));
    z.uNab = MojModul::NzIznos(q.value(2));
    z.uCena = MojModul::NzIznos(q.value(3));
    z.uKCena = MojModul::NzIznos(q.value(4));
    z.uKIznos = MojModul::NzIznos(q.value(5));
    z.kol = MojModul::NzBroj(q.value(6));
    z.kolK = MojModul::NzBroj(q.value(7));
    z.lRedBr = MojModul::NzCeo(q.value(8));
    return z;
}

int PopisPodaci::predloziBroj() const
{
    // The false argument asks for the number without moving the counter, so two editors may be
    // offered the same one; uzmiBrojeve settles it at save.
    qint32 najveci = 0;
    return MojModul::DajBrojacTabele(m_vrsta.zaglavlje(), m_con, false, najveci, QStringLiteral("BROJ"));
}

QString PopisPodaci::predloziDokument(const QString& objekat, const ado::Recordset* rs0) const
{
    bool upis = false;
    qint32 broj = 0;
    return MojModul::DajBrojDokumenta(m_vrsta.promena, objekat, m_con, upis, broj, rs0, false);
}

std::optional<PopisPodaci::Brojevi> PopisPodaci::uzmiBrojeve(const QString& objekat, const QString& dokument,
                                                            const ado::Recordset* rs0)
{
    // The lock comes before the first read, so that no other holder of it can take the same number
    // between the reading and the moving of the counter.
    if (!db::lockNumbering(m_con))
        return std::nullopt;
    Brojevi b;
    qint32 najveci = 0;
    b.broj = MojModul::DajBrojacTabele(m_vrsta.zaglavlje(), m_con, false, najveci, QStringLiteral("BROJ"));
    // The counter call takes its number by reference, so it gets a copy and b.broj stays the
    // number just read.
    qint32 upisan = b.broj;
    if (b.broj <= 0 || MojModul::DajBrojacTabele(m_vrsta.zaglavlje(), m_con, true, upisan) <= 0)
        return std::nullopt;
    // The proposal is worked out again under the lock, as it may differ by now from the one the
    // editor showed.
    const QString predlog = predloziDokument(objekat, rs0);
    const bool zauzet = !dokument.trimmed().isEmpty()
                        && m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Dokument = ? AND Promena = ?")
                                            .arg(m_vrsta.zaglavlje()),
                                        {dokument.trimmed(), m_vrsta.promena})
                                   .toInt()
                               > 0;
    // A typed number equal to the proposal also goes through the counter; if it were just kept,
    // the counter would stay behind and offer it again. With proposal 15, typing 15 takes it from
    // the counter, while typing a free 99 keeps 99 and leaves the counter alone.
    if (dokument.trimmed().isEmpty() || zauzet || dokument.trimmed() == predlog) {
        bool upis = true;
        qint32 n = 0;
        b.dokument = MojModul::DajBrojDokumenta(m_vrsta.promena, objekat, m_con, upis, n, rs0, false);
        if (b.dokument.isEmpty())
            return std::nullopt;
    } else {
        b.dokument = dokument.trimmed();
    }
    return b;
}

QString PopisPodaci::kolonaIznosa(int tipCeneObj) const
{
    // This choice must agree with the one in brziUnos, or a quick-entry line would change its
    // amount at the next recomputation.
    return tipCeneObj != 0 ? QStringLiteral("NabCena") : QStringLiteral("Cena");
}

bool PopisPodaci::PreracunajIznose(int broj, int tipCeneObj)
{
    // A levelling has nothing to recompute here, which counts as success.
    if (!m_vrsta.popis)
        return true;
    // Missing quantities and prices count as 0, so Iznos never ends up null. A quantity of 3 at
    // 10.333 gives 30.999, stored as 31.00.
    if (!m_con.execute(QStringLiteral("UPDATE %1 SET Iznos = round_he(COALESCE(Kolicina, 0) * COALESCE(%2, 0), 2) WHERE Broj = ?")
                           .arg(m_vrsta.tabela, kolonaIznosa(tipCeneObj)),
                       {broj}))
        return false;
    return !m_vrsta.pocetnoStanje()
           || m_con.execute(QStringLiteral("UPDATE %1 SET KIznos = 0, KKolicina = 0 WHERE Broj = ?").arg(m_vrsta.tabela),
                            {broj});
}

bool PopisPodaci::DopuniNaziveStavki()
{
    const QString t = m_vrsta.tabela;
    // The check runs over the cached columns; the cache is emptied before the columns are added so
    // that later calls see them.
    if (std::any_of(kNazivi.begin(), kNazivi.end(), [this](const QString& k) { return !MojModul::PostojiPolje(kolone(), k); })) {
        m_kolone.clear();
        if (!db::dodajKoloneNaziva(m_con, t))
            return false;
    }
    // A line without a name takes all four; a line with one keeps it and
    // gets only a missing code.
    const QString iz = QStringLiteral("(SELECT a.%2 FROM Artikli a WHERE a.Sifra = %1.Sifra)");
    // EXISTS leaves alone the lines whose item is not in the master; without it the subqueries
    // would return null and wipe a unit, barcode or code such a line already has.
    return m_con.execute(QStringLiteral("UPDATE %1 SET Naziv = %2, Jm = %3, Barkod = %4, Artikal = %5 "
                                        "WHERE Naziv IS NULL AND EXISTS (SELECT 1 FROM Artikli a WHERE a.Sifra = %1.Sifra)")
                             .arg(t, iz.arg(t, QStringLiteral("NazivArtikla")), iz.arg(t, QStringLiteral("Jm")),
                                  iz.arg(t, QStringLiteral("Barkod")), iz.arg(t, QStringLiteral("Artikal"))))
           && m_con.execute(QStringLiteral("UPDATE %1 SET Artikal = %2 WHERE Artikal IS NULL "
                                           "AND EXISTS (SELECT 1 FROM Artikli a WHERE a.Sifra = %1.Sifra)")
                                .arg(t, iz.arg(t, QStringLiteral("Artikal"))));
}

double PopisPodaci::knjiskaKolicina(int sifra, const QString& objekat, const QDate& datum, int bezProtokola) const
{
    // The stock card is asked for by the item's code, not by its Sifra, so the code is looked up
    // first. An unknown item, an invalid date or a card that cannot be built all give 0, which the
    // caller cannot tell from an empty stock.
    const QString kod = MojModul::NzTekst(m_con.scalar(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = ?"), {sifra}));
    if (kod.isEmpty() || !datum.isValid())
        return 0;
    clsRobno robno;
    robno.setKonekcija(&m_con);
    robno.setObjekat(objekat);
    robno.setArtikal(kod);
    robno.setDoDat(datum);
    robno.setBezProtokola(bezProtokola);
    if (!robno.Kartica() || !robno.Recordset())
        return 0;
    ado::Recordset& rs = *robno.Recordset();
    double stanje = 0;
    // The quantity is the running sum of receipts less issues: rows of 10 in, 4 out and 2 in give
    // 8.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        stanje += MojModul::NzBroj(rs.value(QStringLiteral("Ulaz"))) - MojModul::NzBroj(rs.value(QStringLiteral("Izlaz")));
    return stanje;
}

std::optional<Money> PopisPodaci::prosecnaNabCena(int sifra, const QString& objekat, const QDate& datum,
                                                  int bezProtokola) const
{
    if (!datum.isValid() || objekat.trimmed().isEmpty())
        return std::nullopt;
    const QString o = objekat.trimmed();
    const QVariant tip = m_con.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE UPPER(TRIM(Objekat)) = ?"), {o.toUpper()});
    // A failed lookup of the price kind is not passed on as an error; the location is then treated
    // as one not kept at purchase prices.
    m_con.clearErrors();
    // A text value is not accepted as a price kind, even if it would convert to 1.
    const bool nabavne = tip.isValid() && !tip.isNull() && tip.typeId() != QMetaType::QString && tip.toInt() == 1;
    // The bound is the start of the next day, compared with "<", so documents with a time of day
    // on the last date are still included.
    const QDate sledeci = datum.addDays(1);
    // SQLite has no date type of its own, so the bound goes in as yyyy-MM-dd text, which sorts in
    // date order.
    const QVariant dan = m_con.dialect() == ado::Dialect::Sqlite ? QVariant(sledeci.toString(QStringLiteral("yyyy-MM-dd")))
                                                                  : QVariant(sledeci);
    QSqlQuery q;
    // A document whose kind is not in VrstePromena counts as moving stock; a listed kind counts
    // only when its Zalihe is 1.
    if (!m_con.select(q,
                      QStringLiteral("SELECT %1 FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
                                     "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena WHERE rs.Objekat = ? AND "
                                     "rs.Sifra = ? AND r.Datum < ? AND r.Protokol <> ? AND (CASE WHEN vp.Promena IS NULL "
                                     "THEN 1 ELSE COALESCE(vp.Zalihe, 0) END) = 1")
                          .arg(clsRobno::effectSums(QStringLiteral("rs."), QString(),
                                                    nabavne ? QStringLiteral("1 = 1") : QString())),
                      {o, sifra, dan, bezProtokola})
        || !q.next()) {
        m_con.clearErrors();
        return std::nullopt;
    }
    const double kolicina = MojModul::NzBroj(q.value(0));
    // A negative or practically zero quantity has no meaningful average, and dividing by it would
    // give a wild price or fail.
    if (kolicina <= 0.00001)
        return std::nullopt;
    // A purchase value of 100 over a quantity of 3 gives 33.3333.
    return Money::fromDouble(MojModul::NzBroj(q.value(2)) / kolicina).rounded(4, Rounding::HalfEven);
}

std::optional<int> PopisPodaci::redArtikla(int broj, int sifra, int osimReda) const
{
    const QVariant v = m_con.scalar(
        QStringLiteral("SELECT MIN(RedBroj) FROM %1 WHERE Broj = ? AND Sifra = ? AND RedBroj <> ?").arg(m_vrsta.tabela),
        {broj, sifra, osimReda});
    // MIN over no rows returns null, so null here means that no other line holds the item.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

int PopisPodaci::sledeciRedBroj(int broj) const
{
    return MojModul::DajSledeciRedBroj(m_con, m_vrsta.tabela, broj);
}

bool PopisPodaci::brziUnos(int broj, const BrziUnos& u, int tipCeneObj, QString* why)
{
    const QString t = m_vrsta.tabela;
    const auto neuspeh = [this, why] {
        if (why)
            *why = m_con.lastErrorText();
        return false;
    };
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT RedBroj, Kolicina FROM %1 WHERE Broj = ? AND Sifra = ? ORDER BY RedBroj").arg(t),
                      {broj, u.sifra}))
        return neuspeh();
    const bool nadjen = q.next();
    const int red = nadjen ? q.value(0).toInt() : 0;
    // A line holding 5 becomes 8 when 3 is typed, 3 when -2 is typed and 0 when 0 is typed. If
    // several lines hold the item, the one with the lowest RedBroj is changed.
    const double kolicina = !nadjen || u.kolicina == 0 ? u.kolicina : MojModul::NzBroj(q.value(1)) + u.kolicina;
    // The select is closed before the same table is written.
    q.finish();
    // The amount comes from the resulting quantity, not from the one just typed.
    const Money iznos = (tipCeneObj != 0 ? u.nabCena : u.prodajna).multipliedBy(kolicina, 2);
    // KCena is left as it is on an existing line; u.nabavna is used only by the insert below.
    if (nadjen)
        return m_con.execute(QStringLiteral("UPDATE %1 SET Kolicina = ?, Cena = ?, NabCena = ?, Iznos = ? "
                                            "WHERE Broj = ? AND RedBroj = ?")
                                 .arg(t),
                             {kolicina, novac(u.prodajna), novac(u.nabCena), novac(iznos), broj, red})
               || neuspeh();
    // Another workstation may take the number meanwhile: the next one is tried.
    for (int pokusaj = 0; pokusaj < 3; ++pokusaj) {
        // The number is read again on each attempt, since repeating the old one would hit the same
        // clash. After three failures the last error is reported, whatever its cause.
        const int redBroj = sledeciRedBroj(broj);
        if (redBroj <= 0)
            break;
        if (m_con.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, NabCena, Iznos) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                              .arg(t),
                          {broj, redBroj, u.sifra, kolicina, novac(u.nabavna), novac(u.prodajna), novac(u.nabCena),
                           novac(iznos)}))
            return true;
    }
    return neuspeh();
}

bool PopisPodaci::obrisiDokument(int broj, QString* why)
{
    const auto neuspeh = [&](const QString& razlog) {
        if (why)
            *why = razlog;
        return false;
    };
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return neuspeh(m_con.lastErrorText());
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Protokol, Dokument FROM %1 WHERE Broj = ?").arg(m_vrsta.zaglavlje()), {broj}))
        return neuspeh(m_con.lastErrorText());
    // A missing header gives protokol 0 and an empty dokument; the deletes then run all the same,
    // and finding no header is not a failure.
    const int protokol = q.next() ? MojModul::NzCeo(q.value(0)) : 0;
    const QString dokument = q.value(1).toString().trimmed();
    q.finish();
    // A posted count or levelling takes its posting with it: the stock it
    // moved (a levelling's value change and the prices it set), its
    // trade-book rows and its order, by the same un-posting every goods
    // document has, inside this transaction.
    if (protokol != 0) {
        const QVariant ima = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {protokol});
        // An invalid value means the query itself failed, which must stop the deletion; a count of
        // 0 only means there is no posting left to undo, and the deletion goes on.
        if (!ima.isValid())
            return neuspeh(m_con.lastErrorText());
        if (ima.toInt() > 0) {
            clsRobno robno;
            robno.setKonekcija(&m_con);
            if (!robno.BrisiStanje(protokol, false))
                return neuspeh(QStringLiteral("Dokument %1 nije obrisan: njegovo knjiženje (protokol %2) nije moguće "
                                              "poništiti, knjige su ostale kakve su bile.")
                                   .arg(dokument)
                                   .arg(protokol));
        }
    }
    // Lines go before their header, and the commit is part of the condition, so a failed commit is
    // reported like a failed delete.
    if (!m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(m_vrsta.tabela), {broj})
        || !m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(m_vrsta.zaglavlje()), {broj}) || !tr.commit())
        return neuspeh(m_con.lastErrorText());
    return true;
}

std::optional<QList<PopisPodaci::Stavka>> PopisPodaci::stavke(int broj) const
{
    QSqlQuery q;
    // A failed query returns no list at all, while a document without lines returns an empty one;
    // callers need to keep the two apart.
    if (!m_con.select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                             .arg(m_vrsta.tabela),
                      {broj}))
        return std::nullopt;
    QList<Stavka> out;
    while (q.next())
        out << Stavka{MojModul::NzCeo(q.value(0)), MojModul::NzCeo(q.value(1)), MojModul::NzBroj(q.value(2)),
                      MojModul::NzIznos(q.value(3))};
    return out;
}

bool PopisPodaci::izmeniStavke(int broj, const QList<Izmena>& izmene)
{
    ado::Transaction t(m_con);
    if (!t.isActive())
        return false;
    for (const Izmena& i : izmene) {
        // A change without columns would produce an UPDATE with an empty SET, which is not valid
        // SQL.
        if (i.polja.isEmpty())
            continue;
        QStringList dodele;
        QVariantList vrednosti;
        for (const auto& [kolona, vrednost] : i.polja) {
            dodele << kolona + QStringLiteral(" = ?");
            vrednosti << vrednost;
        }
        // The keys are appended after the column values because the placeholders are bound by
        // position: two columns give value, value, broj, redBroj.
        vrednosti << broj << i.redBroj;
        // The first failed line ends the whole run before the commit, so lines already updated in
        // this transaction are not committed either.
        if (!m_con.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Broj = ? AND RedBroj = ?")
                               .arg(m_vrsta.tabela, dodele.join(QStringLiteral(", "))),
                           vrednosti))
            return false;
    }
    return t.commit();
}

} // namespace vrk::goods
