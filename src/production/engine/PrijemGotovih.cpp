/*
 * Loads a receipt of finished goods for editing, adds the assortment's products it does not hold
 * yet, and writes the result back. Otvori fills stavke with the stored lines and then the offered
 * ones; the caller sets quantities there and Upisi stores the lines that have one. In each line
 * sacuvana holds the number under which the row is stored, with 0 for a line not stored yet, and
 * Upisi decides by it between update, delete and insert. When a step fails, its reason is left in
 * m_poruka and the connection's errors are cleared.
 */
#include "production/engine/PrijemGotovih.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::production {

namespace {

// An empty unit stays the column's null, as on an offered line.
QVariant tekstIliNull(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

} // namespace

PrijemGotovih::PrijemGotovih(ado::Connection& con, qint32 broj, bool maloprodaja)
    : m_con(con), m_broj(broj), m_maloprodaja(maloprodaja)
{
}

bool PrijemGotovih::Otvori()
{
    m_poruka.clear();
    stavke.clear();
    {
        // The block ends the query's life before the lines are selected. A failed read and a
        // missing header give the same message.
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Dokument, Datum FROM %1 WHERE Broj = ?").arg(tabela0()), {m_broj})
            || !q.next()) {
            m_con.clearErrors();
            m_poruka = QStringLiteral("Neispravan poziv procedure ne postiji Broj %1").arg(m_broj);
            return false;
        }
        dokument = MojModul::NzTekst(q.value(0));
        datum = MojModul::NzDatum(q.value(1));
    }
    qint32 najveci = 0;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RedBroj, Sifra, Naziv, Jm, Tarifa, Artikal, Cena, FakCena, NabCena, "
                                            "Stopa, Kolicina FROM %1 WHERE Broj = ? ORDER BY Broj, RedBroj")
                                 .arg(tabela()),
                          {m_broj})) {
            m_poruka = m_con.lastErrorText();
            m_con.clearErrors();
            return false;
        }
        while (q.next()) {
            StavkaPrijema s;
            // Both start as the stored number, but Upisi renumbers redBroj and still finds the row
            // by sacuvana.
            s.redBroj = s.sacuvana = MojModul::NzCeo(q.value(0));
            s.sifra = MojModul::NzCeo(q.value(1));
            s.naziv = MojModul::NzTekst(q.value(2));
            s.jm = MojModul::NzTekst(q.value(3));
            s.tarifa = MojModul::NzTekst(q.value(4));
            s.artikal = MojModul::NzTekst(q.value(5));
            s.cena = MojModul::NzIznos(q.value(6));
            s.fakCena = MojModul::NzIznos(q.value(7));
            s.nabCena = MojModul::NzIznos(q.value(8));
            // Kept as a variant so that a null rate stays null instead of turning into 0.
            s.stopa = q.value(9);
            s.kolicina = MojModul::ZaokruziIznos(q.value(10), 4);
            najveci = std::max(najveci, s.redBroj);
            stavke << s;
        }
    }
    // Offered lines are numbered on from the highest stored number: after 1, 2 and 5 the first one
    // gets 6.
    return ponudi(najveci);
}

// The firm's own assortment comes first (partner "0000"), else the lowest;
// an id of 0 stands for assortment 1.  A product's first norm prices it.
bool PrijemGotovih::ponudi(qint32 odRedBroja)
{
    // Without an assortment table there is nothing to offer, and the receipt opens with its stored
    // lines alone.
    if (!db::catalogHasRelation(m_con, QStringLiteral("Asortiman0"), db::RelationKind::Table))
        return true;
    const QVariant id = m_con.scalar(QStringLiteral("SELECT Asortiman FROM Asortiman0 ORDER BY CASE WHEN Partner = "
                                                    "'0000' THEN 0 ELSE 1 END, Asortiman"));
    // Checked before the value, so that a failed read is not taken for an empty table, which is no
    // failure and just offers nothing.
    if (!m_con.errors().isEmpty()) {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    if (!id.isValid() || id.isNull())
        return true;
    const qint32 asortiman = MojModul::NzCeo(id) == 0 ? 1 : MojModul::NzCeo(id);
    // Retail takes the norm's price with VAT, otherwise the one without; where the product has no
    // norm or that price is null, the assortment's own price stands in.
    const QString cena = m_maloprodaja ? QStringLiteral("n.CenaSaPdv") : QStringLiteral("n.Cena");
    QSqlQuery q;
    // The IS NOT NULL in the inner query matters: a single stored line with a null Sifra would
    // make NOT IN true for no product, and nothing would be offered. Joining only the lowest norm
    // keeps a product with several norms to one row. A product without a known tariff is still
    // offered, with a null rate.
    if (!m_con.select(q, QStringLiteral("SELECT s.Sifra, a.NazivArtikla, a.Tarifa, a.Artikal, COALESCE(%1, s.Cena), "
                                        "COALESCE(n.PlCena, 0), t.ZbirnaStopa FROM Asortiman s INNER JOIN Artikli a ON "
                                        "a.Sifra = s.Sifra LEFT JOIN Normativ n ON n.NormativID = (SELECT MIN(x.NormativID) "
                                        "FROM Normativ x WHERE x.SifraProizvoda = s.Sifra) LEFT JOIN Tarife t ON "
                                        "t.Tarifa = a.Tarifa WHERE s.Asortiman = ? AND s.Sifra NOT IN (SELECT k.Sifra "
                                        "FROM %2 k WHERE k.Broj = ? AND k.Sifra IS NOT NULL) ORDER BY s.Sifra")
                                 .arg(cena, tabela()),
                      {asortiman, m_broj})) {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    qint32 redBroj = odRedBroja;
    while (q.next()) {
        // No quantity is set here; a line still at 0 when saving is skipped by Upisi, so offering
        // the whole assortment adds no rows by itself.
        StavkaPrijema s;
        s.redBroj = ++redBroj;
        s.sifra = MojModul::NzCeo(q.value(0));
        s.naziv = MojModul::NzTekst(q.value(1));
        s.tarifa = MojModul::NzTekst(q.value(2));
        s.artikal = MojModul::NzTekst(q.value(3));
        s.cena = MojModul::NzIznos(q.value(4));
        s.fakCena = s.nabCena = MojModul::NzIznos(q.value(5));
        s.stopa = q.value(6);
        stavke << s;
    }
    return true;
}

bool PrijemGotovih::Upisi()
{
    m_poruka.clear();
    ado::Transaction t(m_con);
    // The error text is taken before the errors are cleared, or the caller would get no reason.
    // Every failed step below leaves through here, which undoes the header and line changes
    // together.
    const auto neuspeh = [&]() {
        m_poruka = m_con.lastErrorText();
        t.rollback();
        m_con.clearErrors();
        return false;
    };
    if (!t.isActive())
        return neuspeh();
    if (!m_con.execute(QStringLiteral("UPDATE %1 SET Dokument = ?, Datum = ? WHERE Broj = ?").arg(tabela0()),
                       {dokument, datum, m_broj}))
        return neuspeh();
    // Stored lines move aside to negative numbers first, so the renumbering
    // never meets a number still taken.
    QList<StavkaPrijema> ostaju;
    for (const StavkaPrijema& s : std::as_const(stavke)) {
        // A quantity of 0 means the line is not wanted: a stored row is deleted, an offered one
        // just left out.
        if (s.kolicina.isZero()) {
            if (s.sacuvana != 0
                && !m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ? AND RedBroj = ?").arg(tabela()),
                                  {m_broj, s.sacuvana}))
                return neuspeh();
            continue;
        }
        StavkaPrijema n = s;
        // The lines kept are numbered from 1 without gaps, in list order. With 1, 2 and 3 stored
        // and 2 set to 0, row 2 is deleted and row 3 goes to -2 and then to 2.
        n.redBroj = ostaju.size() + 1;
        ostaju << n;
    }
    const QString tab = tabela();
    for (const StavkaPrijema& s : std::as_const(ostaju)) {
        if (s.sacuvana == 0)
            continue;
        // Item, name and unit are rewritten only for a line marked as changed; otherwise the row
        // keeps what it has and takes just its number and quantity.
        const bool ok = s.izmenjena
            ? m_con.execute(QStringLiteral("UPDATE %1 SET RedBroj = ?, Kolicina = ?, Sifra = ?, Naziv = ?, Jm = ? "
                                           "WHERE Broj = ? AND RedBroj = ?")
                                .arg(tab),
                            {-s.redBroj, s.kolicina.toDouble(), s.sifra, s.naziv.left(100), tekstIliNull(s.jm.left(3)),
                             m_broj, s.sacuvana})
            : m_con.execute(QStringLiteral("UPDATE %1 SET RedBroj = ?, Kolicina = ? WHERE Broj = ? AND RedBroj = ?").arg(tab),
                            {-s.redBroj, s.kolicina.toDouble(), m_broj, s.sacuvana});
        if (!ok)
            return neuspeh();
    }
    if (!m_con.execute(QStringLiteral("UPDATE %1 SET RedBroj = -RedBroj WHERE Broj = ? AND RedBroj < 0").arg(tab), {m_broj}))
        return neuspeh();
    // Inserts wait until the stored rows have their final numbers. If row 1 is deleted and row 2
    // becomes 1, a new line takes number 2, which row 2 held until then.
    for (const StavkaPrijema& s : std::as_const(ostaju)) {
        if (s.sacuvana != 0)
            continue;
        if (!m_con.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Cena, Kolicina, Naziv, Jm, Tarifa, "
                                          "Artikal, FakCena, NabCena, r_izn, Stopa, Republicki, StopaPDV) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)")
                               .arg(tab),
                           {m_broj, s.redBroj, s.sifra, QVariant::fromValue(s.cena), s.kolicina.toDouble(),
                            s.naziv.left(100), tekstIliNull(s.jm.left(3)), s.tarifa, s.artikal.left(13),
                            QVariant::fromValue(s.fakCena), QVariant::fromValue(s.nabCena), s.stopa, s.stopa}))
            return neuspeh();
    }
    if (!t.commit())
        return neuspeh();
    // What is written is now stored under its new number.
    stavke = ostaju;
    for (StavkaPrijema& s : stavke)
        s.sacuvana = s.redBroj;
    return true;
}

// The text has one parameter, the receipt's number, which the caller binds. It reads the stored
// rows, so changes in stavke show only after Upisi. RNalog and Naruceno are nulls cast to a type,
// so both columns are present and typed though nothing fills them.
QString PrijemGotovih::upitStampe() const
{
    return QStringLiteral("SELECT k.Broj, h.Dokument, h.Datum, h.Objekat, CAST(NULL AS VARCHAR(20)) AS RNalog, k.RedBroj, "
                          "k.Sifra, k.Naziv, k.Jm, CAST(NULL AS DOUBLE PRECISION) AS Naruceno, k.Kolicina AS Ulaz "
                          "FROM %1 k INNER JOIN %2 h ON h.Broj = k.Broj WHERE k.Broj = ? ORDER BY k.RedBroj")
        .arg(tabela(), tabela0());
}

} // namespace vrk::production
