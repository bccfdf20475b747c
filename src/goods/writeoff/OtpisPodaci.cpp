/*
 * Keeps write-off records in two tables, headers in Otpis0 and lines in Otpis, and carries them
 * into the goods ledger, the stock and, where a Kontir can be had, the financial books. The
 * header's Protokol ties the parts together: Knjizi stores the ledger key there, and a later
 * Knjizi or Obrisi reads it to take the earlier posting back. Both run in a transaction that is
 * committed only after their last write, so a failure on the way returns without a commit. Numbers
 * are first proposed without a lock and then settled by uzmiBrojeve under the numbering lock.
 * Database failures come back as false, an empty optional or an outcome with a reason, except in
 * the two proposal methods, which clear the error.
 */
#include "goods/writeoff/OtpisPodaci.h"

#include "core/registry/Kontir.h"
#include "db/Ddl.h"
#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoBrisanje.h"
#include "db/template/WorkingTemplate.h"
#include "goods/posting/PosleNivelacije.h"
#include "goods/posting/clsRobno.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

struct Zaglavlje
{
    // The ledger key of an earlier posting; a value above 0 is what makes Knjizi treat the run as
    // a repeat.
    qint32 protokol = 0;
    qint32 promena = kPrvaVrstaOtpisa;
    QDate datum;
    QString objekat, dokument;
    bool saPorezom = false;
};

// One row of Otpis as Knjizi works with it, with quantity and prices already rounded to four
// decimals.
struct Linija
{
    qint32 sifra = 0;
    Money kolicina, cena, nabCena;
    float stopa = 0;
};

// The goods ledger still holds something under the key (an earlier posting
// removed by hand leaves nothing to take back).  Empty on a database error.
std::optional<bool> imaKnjizenje(ado::Connection& con, qint32 protokol)
{
    // Both tables are counted, so a document left with only its header or only its lines still
    // counts as posted: 0 headers and 3 lines give 3, hence true.
    const QVariant n = con.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Robno WHERE Protokol = ?) + "
                                                 "(SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?)"),
                                  {protokol, protokol});
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong() > 0;
}

// What a database error said, for the box that names the record.
QString razlogBaze(ado::Connection& con, const QString& sta)
{
    // With no text from the database the caller's sentence stands alone, so sta has to make sense
    // without anything after it.
    const QString tekst = con.lastErrorText().trimmed();
    return tekst.isEmpty() ? sta : sta + QStringLiteral(": ") + tekst;
}

} // namespace

IshodOtpisa OtpisPodaci::neuspeh(const QString& razlog)
{
    IshodOtpisa i;
    i.stanje = IshodOtpisa::Greska;
    i.razlog = razlog;
    return i;
}

// ---- tables and types ----------------------------------------------------------------------

bool OtpisPodaci::KreirajTabele()
{
    // The header first: the lines' key refers to it.
    for (const db::TableDef& t : {db::templates::otpis0Table(), db::templates::otpisTable()})
        if (!db::createTableIfMissing(m_con, t))
            return false;
    // Types are added only when the count finds none, so a repeated call leaves existing rows
    // alone. A failed count ends the work instead of passing for zero.
    const std::optional<bool> ima = imaVrsteOtpisa();
    if (!ima)
        return false;
    return *ima || DodajVrstePromena();
}

// A type without a template counts as a failure just like a failed write, and the loop stops at
// the first one. Both ends of the range are included.
bool OtpisPodaci::DodajVrstePromena()
{
    for (qint32 p = kPrvaVrstaOtpisa; p <= kPoslednjaVrstaOtpisa; ++p) {
        const db::templates::StandardnaPromena* r = db::templates::standardnaPromena(p);
        if (!r || !db::upisiVrstuPromene(m_con, *r))
            return false;
    }
    return true;
}

std::optional<bool> OtpisPodaci::imaVrsteOtpisa()
{
    const QVariant n = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena >= 500"));
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong() > 0;
}

// ---- numbers -------------------------------------------------------------------------------

qint32 OtpisPodaci::predloziBroj()
{
    // Only a suggestion for the screen: nothing is reserved, and uzmiBrojeve checks the number
    // again. A failed look-up gives 1, and its error is cleared so that it does not show up as the
    // reason of a later operation.
    const qint32 b = MojModul::DajSledeciBroj(m_con, QStringLiteral("Otpis0"));
    m_con.clearErrors();
    return b > 0 ? b : 1;
}

QString OtpisPodaci::predloziDokument(qint32 promena)
{
    // The call needs these two variables, but their values are not used afterwards; only the
    // returned text counts.
    bool upis = false;
    qint32 broj = 0;
    const QString d = MojModul::DajBrojDokumenta(promena, QString(), m_con, upis, broj, QStringLiteral("Otpis0"), false);
    m_con.clearErrors();
    return d;
}

std::optional<OtpisPodaci::Brojevi> OtpisPodaci::uzmiBrojeve(qint32 predlozenBroj, qint32 promena,
                                                            const QString& predlozenDokument)
{
    // The lock comes before the checks below; otherwise two workstations could both find the same
    // number free and both take it.
    if (!db::lockNumbering(m_con))
        return std::nullopt;
    Brojevi b;
    b.broj = predlozenBroj;
    // A proposed number is kept while it is still free. If 12 was proposed and another record has
    // taken 12 meanwhile, the next number is fetched instead; a proposal of 0 or less is replaced
    // as well.
    if (b.broj <= 0 || MojModul::PostojiBroj(m_con, QStringLiteral("Otpis0"), b.broj))
        b.broj = MojModul::DajSledeciBroj(m_con, QStringLiteral("Otpis0"));
    if (b.broj <= 0)
        return std::nullopt;
    b.dokument = predlozenDokument.trimmed();
    // The document number is judged apart from the record number: a typed one that is still free
    // stays, even when the record number had to change.
    if (b.dokument.isEmpty() || MojModul::PostojiDokument(m_con, QStringLiteral("Otpis0"), b.dokument)) {
        bool upis = false;
        qint32 n = 0;
        b.dokument = MojModul::DajBrojDokumenta(promena, QString(), m_con, upis, n, QStringLiteral("Otpis0"), false);
    }
    if (b.dokument.isEmpty())
        return std::nullopt;
    return b;
}

// ---- lines ---------------------------------------------------------------------------------

std::optional<ZbiroviOtpisa> OtpisPodaci::zbirovi(qint32 broj)
{
    QSqlQuery q;
    if (!m_con.select(q,
                      QStringLiteral("SELECT COUNT(*), SUM(Kolicina * NabCena), SUM(Kolicina * Cena), SUM(Iznos), SUM(Kolicina) "
                                     "FROM Otpis WHERE Broj = ?"),
                      {broj}))
        return std::nullopt;
    ZbiroviOtpisa z;
    // An aggregate without GROUP BY returns one row even for a record with no lines, with a count
    // of 0 and null sums. The count therefore decides, and z goes back without any sums set.
    if (!q.next() || q.value(0).toLongLong() == 0)
        return z;
    z.imaStavki = true;
    // The sum is rounded, not each line: two lines worth 0.004 each add up to 0.008 and give 0.01,
    // where rounding them first would give 0.
    z.nabavna = MojModul::ZaokruziIznos(q.value(1), 2);
    z.prodajna = MojModul::ZaokruziIznos(q.value(2), 2);
    // This total adds up the stored Iznos of the lines, while the two above are worked out from
    // quantity and price.
    z.iznos = MojModul::ZaokruziIznos(q.value(3), 2);
    z.kolicina = q.value(4).toDouble();
    return z;
}

std::optional<db::PdvDokumenta> OtpisPodaci::pdv(qint32 broj)
{
    const QVariant sa = m_con.scalar(QStringLiteral("SELECT SaPorezom FROM Otpis0 WHERE Broj = ?"), {broj});
    // The error list is asked, not the value, because an empty value may also come from a missing
    // record or a null switch, which count as switched off.
    if (!m_con.errors().isEmpty())
        return std::nullopt;
    db::PdvDokumenta d;
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Tarifa, Kolicina, Cena, Stopa FROM Otpis WHERE Broj = ? ORDER BY RedBroj"),
                      {broj}))
        return std::nullopt;
    // With the switch off the lines carry no VAT: their bases count at rate 0.
    const bool saPorezom = MojModul::NzCeo(sa) != 0;
    // The base is worked out from quantity and price either way; the switch changes only the rate
    // it is entered under. Lines go in by RedBroj.
    while (q.next())
        d.dodaj(MojModul::NzTekst(q.value(0)).trimmed(), saPorezom ? MojModul::NzIznos(q.value(3)) : Money(),
                db::iznosStavke(MojModul::NzIznos(q.value(1)), MojModul::NzIznos(q.value(2))), Money());
    return d;
}

bool OtpisPodaci::osveziIznos(qint32 broj)
{
    // The total is worked out anew from the lines, so repeated calls give the same result, and a
    // record without lines gets 0 instead of null.
    return m_con.execute(QStringLiteral("UPDATE Otpis0 SET Iznos = (SELECT COALESCE(SUM(Iznos), 0) FROM Otpis "
                                        "WHERE Otpis.Broj = Otpis0.Broj) WHERE Broj = ?"),
                         {broj});
}

// ---- posting -------------------------------------------------------------------------------

IshodOtpisa OtpisPodaci::Knjizi(qint32 broj)
{
    // The order is: lock and read the record, check everything that can refuse it, take back the
    // earlier posting, write the new one, store its key, then post to the financial books and
    // commit.
    const QString zapisnik = QStringLiteral("Zapisnik %1 nije proknjižen");
    // The header row stays locked until the posting ends, so that a second
    // workstation posting the same record waits for this one and then reads
    // the key this one gave it.
    ado::Transaction t(m_con);
    if (!t.isActive())
        return neuspeh(razlogBaze(m_con, zapisnik.arg(broj)));
    qint64 zakljucan = 0;
    // Writing the column back to itself changes nothing except a null, which becomes 0. The
    // statement is there for the row lock and for the row count, which tells whether the record
    // exists.
    if (!m_con.execute(QStringLiteral("UPDATE Otpis0 SET Knjizeno = COALESCE(Knjizeno, 0) WHERE Broj = ?"), {broj},
                       &zakljucan))
        return neuspeh(razlogBaze(m_con, zapisnik.arg(broj)));
    if (zakljucan != 1)
        return neuspeh(zapisnik.arg(broj) + QStringLiteral(": ne postoji u tabeli zapisnika."));
    Zaglavlje z;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Protokol, Promena, Datum, Objekat, Dokument, SaPorezom FROM Otpis0 "
                                            "WHERE Broj = ?"),
                          {broj}))
            return neuspeh(razlogBaze(m_con, zapisnik.arg(broj)));
        if (!q.next())
            return neuspeh(zapisnik.arg(broj) + QStringLiteral(": ne postoji u tabeli zapisnika."));
        z.protokol = MojModul::NzCeo(q.value(0));
        // A null type and a stored 0 both end up as the first write-off type.
        z.promena = MojModul::NzCeo(q.value(1), kPrvaVrstaOtpisa);
        if (z.promena == 0)
            z.promena = kPrvaVrstaOtpisa;
        z.datum = MojModul::NzDatum(q.value(2));
        z.objekat = MojModul::NzTekst(q.value(3)).trimmed();
        z.dokument = MojModul::NzTekst(q.value(4)).trimmed();
        z.saPorezom = MojModul::NzCeo(q.value(5)) != 0;
    }
    // From here on messages name the document number, the one users know, and fall back to the
    // record number when it is blank.
    const QString naziv = z.dokument.isEmpty() ? zapisnik.arg(broj) : zapisnik.arg(z.dokument);
    QList<Linija> linije;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Sifra, Kolicina, Cena, NabCena, Stopa FROM Otpis WHERE Broj = ? "
                                            "ORDER BY RedBroj"),
                          {broj}))
            return neuspeh(razlogBaze(m_con, naziv));
        while (q.next())
            linije << Linija{MojModul::NzCeo(q.value(0)), MojModul::ZaokruziIznos(q.value(1), 4),
                             MojModul::ZaokruziIznos(q.value(2), 4), MojModul::ZaokruziIznos(q.value(3), 4),
                             float(MojModul::NzBroj(q.value(4)))};
    }
    // No lines is a state of its own, not a failure. It returns before the ledger is touched, so
    // an earlier posting of a record emptied since then stays in place.
    if (linije.isEmpty()) {
        IshodOtpisa i;
        i.stanje = IshodOtpisa::NemaStavki;
        return i;
    }

    // A type the ledger takes needs the automatic posting; without one
    // nothing is written, not even the stock.
    QSqlQuery vrsta;
    if (!m_con.select(vrsta, QStringLiteral("SELECT VrstaNaloga, KFinansijsko FROM VrstePromena WHERE Promena = ?"),
                      {z.promena}))
        return neuspeh(razlogBaze(m_con, naziv));
    // Both columns must be non-zero for the type to go to the ledger; a type with no row in
    // VrstePromena counts as one that does not.
    const bool uKnjige = vrsta.next() && MojModul::NzCeo(vrsta.value(0)) != 0 && MojModul::NzCeo(vrsta.value(1)) != 0;
    vrsta.finish();
    std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
    // A missing Kontir stops only types meant for the ledger. For the others the goods posting
    // goes on and the financial step near the end is skipped.
    if (uKnjige && !kontir)
        return neuspeh(naziv + QStringLiteral(": ") + app::Kontir::porukaNedostupno());

    // A record posted before a levelling of its items at a location kept
    // at selling prices: taken back at the price its lines took the goods
    // off at, an item it writes off again as it did keeps that price; any
    // other quantity of it would part the stock's value from its quantity
    // at its price, and is refused by the levelling's name.
    QList<std::pair<qint32, StavkaPreNivelacije>> nivelisano;
    if (z.protokol > 0) {
        master::Objekat objekat(&m_con);
        objekat.setObjekat(z.objekat);
        if (objekat.TipCeneObj == 0) {
            bool ok = false;
            nivelisano = stavkePreNivelacije(m_con, z.protokol, z.objekat, std::nullopt, &ok);
            if (!ok)
                return neuspeh(razlogBaze(m_con, naziv));
        }
        for (const auto& [sifra, n] : std::as_const(nivelisano)) {
            // An item may stand on several lines, so its quantities are summed: lines of 3 and 2
            // give an outgoing 5, passed on as -5. A sum of zero, as for an item no longer on the
            // record, is reported as no movement.
            Money izlaz;
            for (const Linija& l : std::as_const(linije))
                if (l.sifra == sifra)
                    izlaz += l.kolicina;
            IzmenaPosleNivelacije izmena;
            izmena.ima = !izlaz.isZero();
            izmena.kolicina = -izlaz;
            izmena.izlaz = true;
            const QString razlog =
                porukaPosleNivelacije(z.dokument.isEmpty() ? QString::number(broj) : z.dokument, z.objekat, n, izmena);
            // An empty reason lets the item through. All levelled items are judged before the old
            // posting is taken back.
            if (!razlog.isEmpty())
                return neuspeh(razlog);
        }
    }
    clsRobno robno;
    robno.setKonekcija(&m_con);
    if (z.protokol > 0) {
        const std::optional<bool> ima = imaKnjizenje(m_con, z.protokol);
        // Its levelled items were weighed above: the new lines keep their prices.
        robno.brisiZaPonovnoKnjizenje();
        // When the ledger holds nothing under the key there is nothing to take back, and posting
        // simply goes on. The repeat-posting mark above has to be set before this call.
        if (!ima || (*ima && !robno.BrisiStanje(z.protokol, false)))
            return neuspeh(razlogBaze(m_con, naziv + QStringLiteral(": ranije knjiženje nije razknjiženo")));
    }
    // The old key is handed on, with a negative one turned into 0. Everything below uses the
    // returned key, where 0 means that no document was made.
    const qint32 kljuc = robno.NoviDokument(z.promena, z.datum, z.objekat, std::max(z.protokol, 0), QString(),
                                            QString(), QVariant(), QVariant(), QString(), z.dokument);
    if (kljuc == 0)
        return neuspeh(razlogBaze(m_con, naziv + QStringLiteral(": dokument robnog nije napravljen")));
    for (const Linija& l : linije) {
        // A copy goes into the call, while the message below names the item number as it was read.
        qint32 sifra = l.sifra;
        if (!robno.NovaStavka(sifra, l.kolicina, l.nabCena, z.promena, Money(), 0, l.stopa, z.saPorezom, l.nabCena,
                              l.cena))
            return neuspeh(razlogBaze(m_con, naziv + QStringLiteral(": stavka sa šifrom artikla %1 nije upisana")
                                                         .arg(l.sifra)));
    }
    // The new rows of levelled items get back the price found before the old posting was removed.
    // Rows with neither an incoming nor an outgoing quantity are left alone. This runs after the
    // lines are written and before AzurirajLager, so the stock update meets the final prices.
    for (const auto& [sifra, n] : std::as_const(nivelisano))
        if (!m_con.execute(QStringLiteral("UPDATE RobnoStavke SET Cena = ? WHERE Protokol = ? AND Objekat = ? AND Sifra = ? "
                                          "AND (COALESCE(Ulaz, 0) <> 0 OR COALESCE(Izlaz, 0) <> 0)"),
                           {QVariant::fromValue(n.cena), kljuc, z.objekat, sifra}))
            return neuspeh(razlogBaze(m_con, naziv));
    if (!robno.AzurirajLager(kljuc, false))
        return neuspeh(razlogBaze(m_con, naziv + QStringLiteral(": stanje robe nije ažurirano")));
    // This stored key is what the next Knjizi or Obrisi uses to find the posting; without it a
    // repeat would post the goods a second time.
    if (!m_con.execute(QStringLiteral("UPDATE Otpis0 SET Protokol = ?, Knjizeno = 1 WHERE Broj = ?"), {kljuc, broj})
        || !m_con.execute(QStringLiteral("UPDATE Otpis SET Protokol = ? WHERE Broj = ?"), {kljuc, broj})
        || !osveziIznos(broj))
        return neuspeh(razlogBaze(m_con, naziv));

    IshodOtpisa i;
    i.protokol = kljuc;
    // Still inside the transaction, so a failure here also keeps the goods posting from being
    // committed.
    if (kontir) {
        kontir->setKonekcija(&m_con);
        const app::KontirIshod k = kontir->Knjizi(kljuc, z.promena, z.datum, z.objekat, QString(), z.dokument, QDate(),
                                                  QString(), QString(), Money(), Money(), QString(), Money());
        if (k.neuspeh())
            return neuspeh(naziv + QStringLiteral(": ") + (k.tekst.isEmpty() ? m_con.lastErrorText() : k.tekst));
        // Not failing is not the same as being posted: the Kontir may finish without an entry, and
        // the status text below then says so.
        i.uFinansijsko = k.proknjizeno();
    }
    if (!t.commit())
        return neuspeh(razlogBaze(m_con, naziv));
    i.stanje = IshodOtpisa::Uspeh;
    i.status = QStringLiteral("Proknjizen u robno, ")
               + (i.uFinansijsko ? QStringLiteral("Proknjizen u finansijsko knjigovodstvo")
                                 : QStringLiteral("Dokument nije proknjizen u finansijsko knjigovodstvo"));
    return i;
}

// Takes the goods posting back first and deletes the record afterwards, all in one transaction,
// because the key needed for the first step is stored in the record.
IshodOtpisa OtpisPodaci::Obrisi(qint32 broj)
{
    QString naziv = QStringLiteral("Zapisnik %1 nije obrisan").arg(broj);
    ado::Transaction t(m_con);
    if (!t.isActive())
        return neuspeh(razlogBaze(m_con, naziv));
    qint32 kljuc = 0;
    {
        QSqlQuery q;
        // Locked: a posting on another workstation waits, or has finished
        // and its key is read.
        if (!m_con.select(q, QStringLiteral("SELECT Protokol, Dokument FROM Otpis0 WHERE Broj = ?") + db::zakljucavanjeReda(m_con),
                          {broj}))
            return neuspeh(razlogBaze(m_con, naziv));
        // With no such record the key stays 0, the deletes below match nothing, and the outcome is
        // still Uspeh.
        if (q.next()) {
            kljuc = MojModul::NzCeo(q.value(0));
            const QString dokument = MojModul::NzTekst(q.value(1)).trimmed();
            if (!dokument.isEmpty())
                naziv = QStringLiteral("Zapisnik %1 nije obrisan").arg(dokument);
        }
    }
    IshodOtpisa i;
    // A record never posted skips the query and gets a plain false, which keeps it apart from the
    // empty value of a failed count.
    const std::optional<bool> ima = kljuc > 0 ? imaKnjizenje(m_con, kljuc) : std::optional<bool>(false);
    if (!ima)
        return neuspeh(razlogBaze(m_con, naziv));
    // A key whose ledger rows are already gone needs no removal; the record is then deleted with
    // an empty status.
    if (*ima) {
        clsRobno robno;
        robno.setKonekcija(&m_con);
        if (!robno.BrisiStanje(kljuc, false)) {
            // A refusal that names the record and what to do is its reason.
            if (robno.odbijenoSaRazlogom()) {
                // The messages are fetched here because robno ends with this block; several are
                // joined one per row. Without any, the general message below is used.
                const QStringList razlog = robno.uzmiOdlozenePoruke();
                if (!razlog.isEmpty())
                    return neuspeh(razlog.join(u'\n'));
            }
            return neuspeh(razlogBaze(m_con, naziv + QStringLiteral(": dokument nije izbrisan iz robnog knjigovodstva")));
        }
        i.status = QStringLiteral("Dokument izbrisan iz robnog knjigovodstva");
    }
    // The lines go with their header (the key cascades); they are deleted
    // here as well, so a book made before the key had it loses none.
    if (!m_con.execute(QStringLiteral("DELETE FROM Otpis WHERE Broj = ?"), {broj})
        || !m_con.execute(QStringLiteral("DELETE FROM Otpis0 WHERE Broj = ?"), {broj}) || !t.commit())
        return neuspeh(razlogBaze(m_con, naziv));
    i.stanje = IshodOtpisa::Uspeh;
    // The former ledger key is reported back, or 0 for a record that was not posted.
    i.protokol = kljuc;
    return i;
}

QString OtpisPodaci::stampaSql()
{
    // Takes one parameter, the record number. A line whose item is missing from Artikli still
    // prints, with the item columns empty. The aliases Naziv and KatBroj are the names the result
    // carries, so whatever reads it depends on them.
    return QStringLiteral(
        "SELECT Otpis.*, Otpis0.Dokument, Otpis0.Datum, Otpis0.Objekat, Otpis0.Opis, Otpis0.Promena, "
        "Otpis0.SaPorezom, Otpis0.Knjizeno, Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, "
        "Artikli.ISBN AS KatBroj, Artikli.Pakovanje, Artikli.JM "
        "FROM Otpis LEFT JOIN Otpis0 ON Otpis.Broj = Otpis0.Broj LEFT JOIN Artikli ON Artikli.Sifra = Otpis.Sifra "
        "WHERE Otpis0.Broj = ? ORDER BY Otpis.RedBroj");
}

} // namespace vrk::goods
