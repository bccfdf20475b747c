/*
 * Turns a product's norm into the material and cost lines of a work order, keeps them in step with
 * the order's header and works out its cost price. PripremiStavke first fills a plan by reading,
 * then UpisiStavke writes it inside a transaction, because the item lookups must stay outside one.
 * The routes that write lines end in obracunaj, which values the material through CitajMaterijal
 * and adds the cost lines. StavkePremaZaglavlju compares the saved header with the values
 * CitajOsnov read before the save, and either rescales the lines or replaces them. The methods
 * share one connection, whose errors are cleared after a failure so that a later errors() test
 * does not see old ones.
 */
#include "production/engine/RadniNalog.h"

#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "production/engine/KnjizenjeNaloga.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace vrk::production {

namespace {

Money kolicina(const QVariant& v)
{
    // Norms, ordered and made quantities all pass through this rounding to 4 decimals, so the
    // comparisons of old and new quantities set like against like.
    return MojModul::ZaokruziIznos(v, 4);
}

// Quantities of the lines: to 3 decimals, half to even.
Money naTri(Money norma, Money puta)
{
    // For example a norm of 0.1254 times 3 pieces is 0.3762, kept as 0.376. StavkePremaZaglavlju
    // repeats this exact rounding to recognise quantities that came from the norm, so a change
    // here would make stored lines look typed over.
    return norma.multipliedBy(puta, 3);
}

// The order's head as "SELECT Sifra, Objekat, Magacin, Naruceno, Kolicina"
// reads it, its lines still to be planned.
PlanNaloga planIzZaglavlja(const QSqlQuery& z)
{
    PlanNaloga p;
    p.proizvod = MojModul::NzCeo(z.value(0));
    p.objekat = MojModul::NzTekst(z.value(1)).trimmed();
    p.magacin = MojModul::NzTekst(z.value(2)).trimmed();
    p.naruceno = kolicina(z.value(3));
    p.ostvareno = kolicina(z.value(4));
    return p;
}

} // namespace

// A quantity of 2.5 at 120.40 gives 301.00. The rescaling of cost lines compares stored amounts
// with this result to tell a computed amount from a typed one.
Money iznosTroska(Money kolicina, Money cena)
{
    return cena.multipliedBy(kolicina, 2);
}

// Looks at the norm with the lowest NormativID. The message is set just for a norm without
// materials; a product with no norm, or a failed read, answers false with an empty poruka().
bool RadniNalog::VidiNormu(qint32 proizvod)
{
    m_poruka.clear();
    const QVariant id = m_con.scalar(
        QStringLiteral("SELECT NormativID FROM Normativ WHERE SifraProizvoda = ? ORDER BY NormativID"), {proizvod});
    if (!m_con.errors().isEmpty() || !id.isValid() || id.isNull()) {
        m_con.clearErrors();
        return false;
    }
    const QVariant n = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM NormativMatSpec WHERE NormativID = ?"), {id});
    if (!m_con.errors().isEmpty()) {
        m_con.clearErrors();
        return false;
    }
    if (MojModul::NzCeo(n) == 0) {
        m_poruka = QStringLiteral("Normativ za ovaj proizvod nije pravilno definisan");
        return false;
    }
    return true;
}

bool RadniNalog::KreirajStavkeIzNormativa(qint32 broj)
{
    m_poruka.clear();
    QSqlQuery z;
    if (!m_con.select(z, QStringLiteral("SELECT Sifra, Objekat, Magacin, Naruceno, Kolicina FROM RNalog WHERE Broj = ?"),
                      {broj})
        || !z.next()) {
        // The same branch serves a failed read and an absent order, and the presence of a
        // connection error tells which text applies.
        m_poruka = m_con.errors().isEmpty() ? QStringLiteral("Ne postoji radni nalog %1").arg(broj) : m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    PlanNaloga p = planIzZaglavlja(z);
    // The header's query is closed before the lookups and the transaction use the same connection.
    z.finish();
    if (!PripremiStavke(p))
        return false;
    ado::Transaction t(m_con);
    if (!t.isActive()) {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    // UpisiStavke has already stored its reason in m_poruka, so the rollback cannot overwrite it.
    if (!UpisiStavke(broj, p)) {
        t.rollback();
        return false;
    }
    if (!t.commit()) {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    // Tested after the commit on purpose: the selling price written by UpisiStavke stays although
    // the answer is false.
    if (p.linije.isEmpty()) {
        m_poruka = QStringLiteral("Nije ispravan normativ");
        return false;
    }
    return true;
}

bool RadniNalog::neuspeh()
{
    m_poruka = m_con.lastErrorText();
    m_con.clearErrors();
    return false;
}

// Gathers the materials of all the product's norms. Material 15 from warehouse "03" at 0.5 in one
// norm and 0.25 in another becomes one line of 0.75. A product without norm materials leaves the
// list empty and normativ at 0, which is not a failure.
bool RadniNalog::citajNormu(PlanNaloga& p)
{
    QList<PlanNaloga::Linija>& linije = p.linije;
    linije.clear();
    p.normativ = 0;
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT m.SifraMaterijala, m.Kolicina, m.Magacin, m.NormativID "
                                        "FROM NormativMatSpec m INNER JOIN Normativ n ON m.NormativID = n.NormativID "
                                        "WHERE n.SifraProizvoda = ? ORDER BY n.NormativID, m.SifraMaterijala"),
                      {p.proizvod}))
        return neuspeh();
    while (q.next()) {
        QString mag = MojModul::NzTekst(q.value(2)).trimmed();
        // A norm line without its warehouse issues from the order's.
        if (mag.isEmpty())
            mag = p.magacin;
        const qint32 sifra = MojModul::NzCeo(q.value(0));
        // Overwritten on each row, so it ends as the highest NormativID that has materials, since
        // the rows are ordered by it. With norms 3 and 7 the cost lines come from 7.
        p.normativ = MojModul::NzCeo(q.value(3));
        bool spojeno = false;
        // The same material from the same warehouse in two norms is one line.
        for (PlanNaloga::Linija& l : linije)
            if (l.sifra == sifra && l.magacin.compare(mag, Qt::CaseInsensitive) == 0) {
                l.norma += kolicina(q.value(1));
                spojeno = true;
            }
        if (!spojeno)
            linije << PlanNaloga::Linija{sifra, mag, kolicina(q.value(1)), Money()};
    }
    return true;
}

bool RadniNalog::PripremiStavke(PlanNaloga& p)
{
    m_poruka.clear();
    const qint32 proizvod = p.proizvod;
    const QString objekat = p.objekat;
    const QString magacin = p.magacin;
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!art) {
        m_poruka = master::clsArtikal::tekstGreskeOtvaranja();
        return false;
    }
    // The item object is shared and holds one item for one warehouse at a time. The product's
    // selling price must be copied out before the loop below loads the materials into the same
    // object.
    art->setObjekat(objekat);
    art->setSifraIzBaze(proizvod);
    p.prodCena = art->PrCena;
    if (!citajNormu(p))
        return false;
    // The prices are read before the writes: a lookup the database refuses
    // must not spoil the transaction.
    art->setObjekat(magacin);
    for (PlanNaloga::Linija& l : p.linije) {
        art->setSifraIzBaze(l.sifra);
        l.cena = art->NabCena(QString(), 0).rounded(4, Rounding::HalfEven);
    }
    // Errors left by the lookups are dropped here, because the writing half tests errors() and
    // would take them for its own.
    m_con.clearErrors();

    return true;
}

bool RadniNalog::UpisiStavke(qint32 broj, const PlanNaloga& p)
{
    const auto neuspeh = [&]() {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    };
    // The caller must have opened the transaction; a false answer leaves the rollback to it.
    if (!m_con.execute(QStringLiteral("UPDATE RNalog SET ProdCena = ? WHERE Broj = ?"),
                       {QVariant::fromValue(p.prodCena), broj}))
        return neuspeh();
    // Without lines the selling price stays and the order gets nothing more.
    if (p.linije.isEmpty())
        return true;
    for (const PlanNaloga::Linija& l : p.linije) {
        // Norma is scaled by the ordered quantity and Kolicina by the made one: 0.25 a piece with
        // 100 ordered and 80 made gives 25 and 20.
        if (!m_con.execute(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                          "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                           {broj, l.sifra, l.magacin, naTri(l.norma, p.naruceno).toDouble(),
                            naTri(l.norma, p.ostvareno).toDouble(), QVariant::fromValue(l.cena)}))
            return neuspeh();
    }
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RezTrosakID, Kolicina, Cena FROM NormativRezSpec WHERE NormativID = ? "
                                            "ORDER BY RezTrosakID"),
                          {p.normativ}))
            return neuspeh();
        // The cost rows are collected and the query finished before the inserts start, so no read
        // is open on the connection while it writes. RedBroj runs from 1 in the order of
        // RezTrosakID.
        QList<QVariantList> troskovi;
        qint32 redBroj = 0;
        while (q.next()) {
            const Money k = naTri(kolicina(q.value(1)), p.ostvareno);
            const Money c = MojModul::ZaokruziIznos(q.value(2), 4);
            troskovi << QVariantList{broj, ++redBroj, MojModul::NzCeo(q.value(0)), k.toDouble(),
                                     QVariant::fromValue(c), QVariant::fromValue(iznosTroska(k, c))};
        }
        q.finish();
        for (const QVariantList& r : troskovi)
            if (!m_con.execute(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               r))
                return neuspeh();
    }
    // Has to come last, as it reads back the lines just inserted, which the same connection sees
    // before the commit.
    if (!obracunaj(broj))
        return neuspeh();
    return true;
}

// Call it before the header is saved: its result is the `ranije` that StavkePremaZaglavlju later
// compares with the stored header.
bool RadniNalog::CitajOsnov(qint32 broj, OsnovStavki& k)
{
    m_poruka.clear();
    k = {};
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Sifra, Naruceno, Kolicina FROM RNalog WHERE Broj = ?"), {broj}))
        return neuspeh();
    if (q.next())
        k = {MojModul::NzCeo(q.value(0)), kolicina(q.value(1)), kolicina(q.value(2))};
    return true;
}

bool RadniNalog::SmeDrugiProizvod(qint32 broj, const OsnovStavki& ranije, qint32 proizvod)
{
    m_poruka.clear();
    // An order that had no product yet, or keeps the one it had, needs no look at the documents.
    if (ranije.proizvod == 0 || proizvod == ranije.proizvod)
        return true;
    QSqlQuery q;
    // Documents are tied to the order by its RNalog text, not by Broj, hence the join. The refusal
    // names the one with the lowest Protokol.
    if (!m_con.select(q, QStringLiteral("SELECT d.Dokument FROM Robno d INNER JOIN RNalog r ON r.RNalog = d.RNalog "
                                        "WHERE r.Broj = ? ORDER BY d.Protokol"),
                      {broj}))
        return neuspeh();
    if (!q.next())
        return true;
    m_poruka = QStringLiteral("Radni nalog već ima dokument %1 (trebovanje ili primopredajnicu), pa mu se proizvod ne "
                              "može promeniti: materijal i proizvod tog dokumenta su proizvoda %2. Vratite šifru %2 "
                              "ili otvorite novi radni nalog.")
                   .arg(MojModul::NzTekst(q.value(0)).trimmed())
                   .arg(ranije.proizvod);
    return false;
}

bool RadniNalog::noviProizvod(qint32 broj, const OsnovStavki& ranije)
{
    QSqlQuery z;
    if (!m_con.select(z, QStringLiteral("SELECT Sifra, Objekat, Magacin, Naruceno, Kolicina FROM RNalog WHERE Broj = ?"),
                      {broj})
        || !z.next())
        return neuspeh();
    PlanNaloga p = planIzZaglavlja(z);
    z.finish();
    // The permission and the price lookups both come before the transaction, so a refusal leaves
    // the old lines untouched.
    if (!SmeDrugiProizvod(broj, ranije, p.proizvod) || !PripremiStavke(p))
        return false;
    ado::Transaction t(m_con);
    // Old material and cost lines go in the same transaction that writes the new ones; without the
    // deletes the new product's lines would be added to the old product's.
    if (!t.isActive() || !m_con.execute(QStringLiteral("DELETE FROM RNalog1 WHERE Broj = ?"), {broj})
        || !m_con.execute(QStringLiteral("DELETE FROM RNalogR WHERE Broj = ?"), {broj}))
        return neuspeh();
    if (!UpisiStavke(broj, p))
        return false;
    if (!t.commit())
        return neuspeh();
    // A product without a norm leaves the order without lines, as at its
    // first save: told, not failed.
    if (p.linije.isEmpty())
        m_poruka = QStringLiteral("Nije ispravan normativ");
    return true;
}

bool RadniNalog::StavkePremaZaglavlju(qint32 broj, const OsnovStavki& ranije)
{
    m_poruka.clear();
    PlanNaloga p;
    {
        QSqlQuery z;
        if (!m_con.select(z, QStringLiteral("SELECT Sifra, Magacin, Naruceno, Kolicina FROM RNalog WHERE Broj = ?"), {broj}))
            return neuspeh();
        // An order that is not stored has no lines to adjust, so this counts as success.
        if (!z.next())
            return true;
        p.proizvod = MojModul::NzCeo(z.value(0));
        p.magacin = MojModul::NzTekst(z.value(1)).trimmed();
        p.naruceno = kolicina(z.value(2));
        p.ostvareno = kolicina(z.value(3));
    }
    // A collective order's quantities are its products'.
    if (p.proizvod == 0 || (OsnovStavki{p.proizvod, p.naruceno, p.ostvareno} == ranije))
        return true;
    // An order that had no product before does not take this way; it goes on to the quantity path,
    // which ends at once when there are no lines.
    if (ranije.proizvod != 0 && p.proizvod != ranije.proizvod)
        return noviProizvod(broj, ranije);
    const QVariant n = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM RNalog1 WHERE Broj = ?"), {broj});
    if (!m_con.errors().isEmpty())
        return neuspeh();
    // The message was cleared on entry, so an empty one means the order simply has no lines
    // (true), while a text means citajNormu failed (false).
    if (MojModul::NzCeo(n) == 0 || !citajNormu(p))
        return m_poruka.isEmpty();

    // A cost line as the order stores it. It is filled by position below, with the kind last, so
    // the order of the members must match that list and not the SELECT.
    struct Trosak
    {
        qint32 redBroj = 0;
        Money kolicina, cena, iznos;
        qint32 sifra = 0;
    };
    QList<std::pair<qint32, Money>> norma;  // the norm's cost lines: kind, quantity a unit
    QList<Trosak> troskovi;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RezTrosakID, Kolicina FROM NormativRezSpec WHERE NormativID = ? "
                                            "ORDER BY RezTrosakID"),
                          {p.normativ}))
            return neuspeh();
        while (q.next())
            norma << std::pair{MojModul::NzCeo(q.value(0)), kolicina(q.value(1))};
        if (!m_con.select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, Iznos FROM RNalogR WHERE Broj = ? "
                                            "ORDER BY RedBroj"),
                          {broj}))
            return neuspeh();
        while (q.next())
            troskovi << Trosak{MojModul::NzCeo(q.value(0)), kolicina(q.value(2)), MojModul::ZaokruziIznos(q.value(3), 4),
                               MojModul::ZaokruziIznos(q.value(4), 4), MojModul::NzCeo(q.value(1))};
    }

    // The norm and the stored costs have been read by now, so the transaction holds the updates
    // and the recalculation.
    ado::Transaction t(m_con);
    if (!t.isActive())
        return neuspeh();
    // Lines are found by material and warehouse. One the user removed matches no row and is not
    // made again, and one the norm does not give is never touched.
    for (const PlanNaloga::Linija& l : std::as_const(p.linije))
        if (!m_con.execute(QStringLiteral("UPDATE RNalog1 SET Norma = ?, Kolicina = ? WHERE Broj = ? AND Sifra = ? "
                                          "AND Magacin = ?"),
                           {naTri(l.norma, p.naruceno).toDouble(), naTri(l.norma, p.ostvareno).toDouble(), broj, l.sifra,
                            l.magacin}))
            return neuspeh();
    // Each cost line of the order takes the next norm line of its kind.
    QList<bool> uzeto(norma.size(), false);
    for (const Trosak& tr : std::as_const(troskovi)) {
        qsizetype i = 0;
        while (i < norma.size() && (uzeto[i] || norma[i].first != tr.sifra))
            ++i;
        if (i == norma.size())
            continue;
        // Marked as taken even when the line is then skipped as typed over. With two norm lines of
        // one kind, the order's second line still meets the second norm line and not the first.
        uzeto[i] = true;
        // A quantity that differs from norm × earlier made quantity was entered by hand and is
        // kept.
        if (tr.kolicina != naTri(norma[i].second, ranije.ostvareno))
            continue;
        const Money k = naTri(norma[i].second, p.ostvareno);
        // With a norm of 0.5, a price of 200 and the made quantity going from 10 to 12, the
        // quantity 5 becomes 6. A stored amount of 1000 equals 5 × 200 and becomes 1200, while a
        // typed 900 stays 900.
        const Money iznos = tr.iznos == iznosTroska(tr.kolicina, tr.cena) ? iznosTroska(k, tr.cena) : tr.iznos;
        if (!m_con.execute(QStringLiteral("UPDATE RNalogR SET Kolicina = ?, Iznos = ? WHERE Broj = ? AND RedBroj = ?"),
                           {k.toDouble(), QVariant::fromValue(iznos), broj, tr.redBroj}))
            return neuspeh();
    }
    if (!obracunaj(broj) || !t.commit())
        return neuspeh();
    return true;
}

QString MaterijalNaloga::kljuc(qint32 sifra, const QString& magacin)
{
    // Material 15 in " m1 " gives "15|M1". The separator keeps material 1 in "5A" apart from
    // material 15 in "A", and the trimming and upper case let differently typed codes meet.
    return QString::number(sifra) + u'|' + magacin.trimmed().toUpper();
}

// On false the result may be partly filled and must not be used; poruka() is not set here.
bool RadniNalog::CitajMaterijal(qint32 broj, MaterijalNaloga& m)
{
    m = {};
    const auto neuspelo = [this] {
        m_con.clearErrors();
        return false;
    };
    const QString nalog = MojModul::NzTekst(m_con.scalar(QStringLiteral("SELECT RNalog FROM RNalog WHERE Broj = ?"), {broj}))
                              .trimmed();
    if (!m_con.errors().isEmpty())
        return neuspelo();
    // The warehouses whose requisitions issued something, and what.
    QSet<QString> izdali;
    QSqlQuery q;
    // With a blank order number the requisition query would pick up documents that name no order,
    // so it is skipped.
    if (!nalog.isEmpty()) {
        if (!m_con.select(q, QStringLiteral("SELECT r.Objekat, s.Sifra, s.Izlaz, s.NabCena FROM Robno r INNER JOIN "
                                            "RobnoStavke s ON s.Protokol = r.Protokol WHERE r.Promena = ? AND "
                                            "r.RNalog = ?"),
                          {kTrebovanje, nalog}))
            return neuspelo();
        while (q.next()) {
            const QString mag = MojModul::NzTekst(q.value(0)).trimmed().toUpper();
            // The choice between issued and planned value is made per warehouse, not per material:
            // one issued line is enough to set aside the order's lines of that warehouse.
            izdali.insert(mag);
            // Rounded line by line to 4 decimals before adding: 2.5 at 10.1234 counts 25.3085.
            // Several issues of one material add up under one key.
            const Money v = MojModul::ZaokruziIznos(q.value(3), 4).multipliedBy(kolicina(q.value(2)), 4);
            m.poStavci[MaterijalNaloga::kljuc(MojModul::NzCeo(q.value(1)), mag)] += v;
            m.ukupno += v;
        }
    }
    if (!m_con.select(q, QStringLiteral("SELECT Sifra, Magacin, Cena, Kolicina FROM RNalog1 WHERE Broj = ?"), {broj}))
        return neuspelo();
    while (q.next()) {
        const QString mag = MojModul::NzTekst(q.value(1)).trimmed().toUpper();
        const QString k = MaterijalNaloga::kljuc(MojModul::NzCeo(q.value(0)), mag);
        if (izdali.contains(mag)) {
            // A line its requisition did not issue is worth nothing.
            m.poStavci.insert(k, m.poStavci.value(k));
            continue;
        }
        const Money v = MojModul::ZaokruziIznos(q.value(2), 4).multipliedBy(kolicina(q.value(3)), 4);
        m.poStavci[k] += v;
        m.ukupno += v;
    }
    return true;
}

bool RadniNalog::IzracunajZbirove(qint32 broj, ZbiroviNaloga& z)
{
    z = {};
    MaterijalNaloga m;
    if (!CitajMaterijal(broj, m))
        return false;
    z.materijal = m.ukupno;
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Iznos FROM RNalogR WHERE Broj = ?"), {broj})) {
        m_con.clearErrors();
        return false;
    }
    // Each amount is rounded before it is added, so two costs of 10.004 make 20.00, not 20.01.
    while (q.next())
        z.troskovi += MojModul::ZaokruziIznos(q.value(0), 2);
    return true;
}

bool RadniNalog::obracunaj(qint32 broj)
{
    ZbiroviNaloga z;
    if (!IzracunajZbirove(broj, z))
        return false;
    const Money ostvareno = kolicina(m_con.scalar(QStringLiteral("SELECT Kolicina FROM RNalog WHERE Broj = ?"), {broj}));
    if (!m_con.errors().isEmpty())
        return false;
    // Nothing made yet means there is no divisor; the stored price stays and the result is still
    // success.
    if (ostvareno.isZero())
        return true;
    // Material of 100 and costs of 20 over 7 pieces give 17.1429. The division comes after the
    // adding, so rounding happens once.
    const Money cena = z.ukupno().dividedBy(ostvareno).rounded(4, Rounding::HalfEven);
    return m_con.execute(QStringLiteral("UPDATE RNalog SET Cena = ? WHERE Broj = ?"), {QVariant::fromValue(cena), broj});
}

bool RadniNalog::ObracunajNalog(qint32 broj)
{
    m_poruka.clear();
    if (obracunaj(broj))
        return true;
    m_poruka = m_con.lastErrorText();
    m_con.clearErrors();
    return false;
}

RadniNalog::Knjizenje RadniNalog::KnjiziNalog(qint32 broj)
{
    return KnjiziProcedurom(QStringLiteral("RNalogKnjizi"), broj);
}

RadniNalog::Knjizenje RadniNalog::KnjiziProcedurom(const QString& procedura, qint32 broj)
{
    // A book without the routine is told apart from a failed run and is not reported as an error.
    // The outcome is in the return value alone, since poruka() is left as it was.
    if (!MojModul::PostojiProcedura(procedura, &m_con))
        return Knjizenje::NemaProcedure;
    ado::Command cmd(&m_con, QStringLiteral("dbo.") + procedura, ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), broj, QStringLiteral("@Broj"));
    if (!cmd.execute()) {
        // The text is copied first, because reporting is handed the same connection and its errors
        // are cleared afterwards.
        const QString opis = m_con.lastErrorText();
        MojModul::PrijaviGresku(procedura, -1, opis, true, true, &m_con);
        m_con.clearErrors();
        return Knjizenje::Greska;
    }
    return Knjizenje::Proknjizeno;
}

} // namespace vrk::production
