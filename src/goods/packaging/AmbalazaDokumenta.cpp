/*
 * Loads the packaging quantities of a goods document, works out crates for typed units and saves
 * the quantities as one header in Ambal0 with its lines in Ambal. The packaging document is found
 * by Promena and Broj1, the goods document's type and number, while its own Broj ties the lines to
 * the header. Saving runs in one transaction: take the numbering lock, delete the old document,
 * insert under the kept or next number, then do the same for the counterpart of a transfer.
 */
#include "goods/packaging/AmbalazaDokumenta.h"

#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <cmath>

namespace vrk::goods::ambalaza {

namespace {

constexpr int kMedjuskladisni = 127;
constexpr int kProtivstavka = 227;

// The packaging document of a goods document: its number, 0 for none, -1
// on a database error.
qint32 nadjiDokument(ado::Connection& con, int promena, qint32 broj1)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Broj FROM Ambal0 WHERE Promena = ? AND Broj1 = ?"), {promena, broj1}))
        return -1;
    return q.next() ? q.value(0).toInt() : 0;
}

// Must run after lockNumbering in the same transaction, as the number is only read here and
// nothing reserves it. MAX gives NULL on an empty table, which makes the first number 1.
qint32 sledeciBroj(ado::Connection& con)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT MAX(Broj) FROM Ambal0")))
        return -1;
    return !q.next() || q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

// Lines go before the header, so no line points at a deleted header in between. A failure leaves a
// partial delete for the caller's transaction to roll back.
bool obrisi(ado::Connection& con, qint32 broj)
{
    return con.execute(QStringLiteral("DELETE FROM Ambal WHERE Broj = ?"), {broj})
           && con.execute(QStringLiteral("DELETE FROM Ambal0 WHERE Broj = ?"), {broj});
}

// Removes the earlier packaging document of (promena, broj1); its number,
// or a new one when there was none; -1 on a database error.
qint32 oslobodiBroj(ado::Connection& con, int promena, qint32 broj1)
{
    const qint32 stari = nadjiDokument(con, promena, broj1);
    if (stari < 0)
        return -1;
    if (stari > 0)
        return obrisi(con, stari) ? stari : -1;
    return sledeciBroj(con);
}

// A value without a valid date is bound as a null, so the column stays empty.
QVariant datum(const QVariant& v)
{
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

// With zamenjeno set, a row with ulaz 10 and izlaz 4 is written as Ulaz 4 and Izlaz 10. Without
// saFakturom both invoice columns are written as null.
bool upisi(ado::Connection& con, qint32 broj, const RobniDokument& dok, int promena, const QVariant& objekat,
           bool saFakturom, bool zamenjeno, const QList<RedAmbalaze>& redovi)
{
    const QVariant prazno;
    if (!con.execute(QStringLiteral("INSERT INTO Ambal0 (Broj, Dokument, Datum, Objekat, Partner, Promena, Broj1, "
                                    "BrFakture, DatumFakture) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {broj, dok.dokument, datum(dok.datum), objekat, dok.partner, promena, dok.broj,
                      saFakturom ? dok.brFakture : prazno, saFakturom ? datum(dok.datumFakture) : prazno}))
        return false;
    for (const RedAmbalaze& r : redovi) {
        if (r.ulaz == 0 && r.izlaz == 0)
            continue;
        if (!con.execute(QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (?, ?, ?, ?)"),
                         {broj, r.sifra, zamenjeno ? r.izlaz : r.ulaz, zamenjeno ? r.ulaz : r.izlaz}))
            return false;
    }
    return true;
}

} // namespace

bool UcitajAmbalazu(ado::Connection& con, int promena, qint32 broj, QList<RedAmbalaze>& redovi,
                    qint32* brojAmbalaze, QString& why)
{
    redovi.clear();
    const qint32 dokument = nadjiDokument(con, promena, broj);
    if (brojAmbalaze)
        *brojAmbalaze = qMax(dokument, 0);
    QSqlQuery q;
    // The document number sits in the join condition, not in a WHERE, so codes without a line
    // still come back. Number 0 matches no line, as numbering starts at 1, and all quantities then
    // read as 0.
    if (dokument < 0
        || !con.select(q, QStringLiteral("SELECT a.Sifra, a.Naziv, a.Pakovanje, a.SifraGajbe, s.Ulaz, s.Izlaz "
                                         "FROM Ambalaza a LEFT JOIN Ambal s ON s.Sifra = a.Sifra AND s.Broj = ? "
                                         "ORDER BY a.Sifra"),
                       {dokument})) {
        why = con.lastErrorText();
        return false;
    }
    while (q.next()) {
        RedAmbalaze r;
        r.sifra = q.value(0).toInt();
        r.naziv = MojModul::NzTekst(q.value(1));
        r.pakovanje = MojModul::NzCeo(q.value(2));
        r.sifraGajbe = MojModul::NzCeo(q.value(3));
        r.ulaz = MojModul::NzCeo(q.value(4));
        r.izlaz = MojModul::NzCeo(q.value(5));
        redovi << r;
    }
    return true;
}

int BrojGajbi(int kolicina, int pakovanje)
{
    if (pakovanje == 0)
        return 0;
    // With 12 to a crate, 30 units make 2.5 and give 2 crates, while 42 units make 3.5 and give 4.
    return int(std::nearbyint(double(kolicina) / double(pakovanje)));
}

// The crate count replaces what the crate row held and is not added to it: 48 units at 24 to a
// crate set it to 2. Only the first row with the crate's code is changed.
int PostaviGajbe(QList<RedAmbalaze>& redovi, int red, int kolicina, bool uIzlaz)
{
    if (red < 0 || red >= redovi.size() || kolicina == 0)
        return -1;
    const RedAmbalaze& r = redovi.at(red);
    if (r.sifraGajbe == 0 || r.pakovanje == 0)
        return -1;
    for (int i = 0; i < redovi.size(); ++i) {
        if (redovi.at(i).sifra != r.sifraGajbe)
            continue;
        (uIzlaz ? redovi[i].izlaz : redovi[i].ulaz) = BrojGajbi(kolicina, r.pakovanje);
        return i;
    }
    return -1;
}

bool UpisiAmbalazu(ado::Connection& con, const RobniDokument& dok, const QList<RedAmbalaze>& redovi,
                   bool* imaStavki, QString& why)
{
    bool ima = false;
    for (const RedAmbalaze& r : redovi)
        ima = ima || r.ulaz != 0 || r.izlaz != 0;
    ado::Transaction tr(con);
    bool ok = tr.isActive() && db::lockNumbering(con);
    // The old document is deleted even when there are no quantities, which is how an emptied one
    // disappears.
    const qint32 broj = ok ? oslobodiBroj(con, dok.promena, dok.broj) : -1;
    ok = broj > 0;
    if (ok && ima)
        ok = upisi(con, broj, dok, dok.promena, dok.objekat, !jeIzlazniDokument(dok.promena), false, redovi);
    // The counterpart at the receiving location follows its transfer: made
    // again with it, and gone with it.
    if (ok && dok.promena == kMedjuskladisni) {
        // Runs after the first insert so that MAX(Broj) already counts it: if the transfer newly
        // took 41, a new counterpart gets 42.
        const qint32 drugi = oslobodiBroj(con, kProtivstavka, dok.broj);
        ok = drugi > 0 && (!ima || upisi(con, drugi, dok, kProtivstavka, dok.uObjekat, false, true, redovi));
    }
    if (!ok || !tr.commit()) {
        // The error text is taken before the rollback, which uses the same connection.
        why = con.lastErrorText();
        tr.rollback();
        return false;
    }
    // Written only after the commit; on failure the caller's value stays as it was.
    if (imaStavki)
        *imaStavki = ima;
    return true;
}

} // namespace vrk::goods::ambalaza
