#include "production/engine/RadniNalog.h"

#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMap>
#include <QtSql/QSqlQuery>

namespace vrk::production {

namespace {

Money kolicina(const QVariant& v)
{
    return MojModul::ZaokruziIznos(v, 4);
}

// Quantities of the lines: to 3 decimals, half to even.
Money naTri(Money norma, Money puta)
{
    return norma.multipliedBy(puta, 3);
}

} // namespace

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
        m_poruka = m_con.errors().isEmpty() ? QStringLiteral("Ne postoji radni nalog %1").arg(broj) : m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    const qint32 proizvod = MojModul::NzCeo(z.value(0));
    const QString objekat = MojModul::NzTekst(z.value(1)).trimmed();
    const QString magacin = MojModul::NzTekst(z.value(2)).trimmed();
    const Money naruceno = kolicina(z.value(3));
    const Money ostvareno = kolicina(z.value(4));
    z.finish();

    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!art) {
        m_poruka = master::clsArtikal::tekstGreskeOtvaranja();
        return false;
    }
    art->setObjekat(objekat);
    art->setSifra(proizvod);
    const Money prodCena = art->PrCena;

    struct Linija
    {
        qint32 sifra;
        QString magacin;
        Money norma;
        Money cena;
    };
    QList<Linija> linije;
    qint32 poslednjiNormativ = 0;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT m.SifraMaterijala, m.Kolicina, m.Magacin, m.NormativID "
                                            "FROM NormativMatSpec m INNER JOIN Normativ n ON m.NormativID = n.NormativID "
                                            "WHERE n.SifraProizvoda = ? ORDER BY n.NormativID, m.SifraMaterijala"),
                          {proizvod})) {
            m_poruka = m_con.lastErrorText();
            m_con.clearErrors();
            return false;
        }
        while (q.next()) {
            QString mag = MojModul::NzTekst(q.value(2)).trimmed();
            // A norm line without its warehouse issues from the order's.
            if (mag.isEmpty())
                mag = magacin;
            const qint32 sifra = MojModul::NzCeo(q.value(0));
            poslednjiNormativ = MojModul::NzCeo(q.value(3));
            bool spojeno = false;
            // The same material from the same warehouse in two norms is one line.
            for (Linija& l : linije)
                if (l.sifra == sifra && l.magacin.compare(mag, Qt::CaseInsensitive) == 0) {
                    l.norma += kolicina(q.value(1));
                    spojeno = true;
                }
            if (!spojeno)
                linije << Linija{sifra, mag, kolicina(q.value(1))};
        }
    }

    // The prices are read before the writes: a lookup the database refuses
    // must not spoil the transaction.
    art->setObjekat(magacin);
    for (Linija& l : linije) {
        art->setSifra(l.sifra);
        l.cena = art->NabCena(QString(), 0).rounded(4, Rounding::HalfEven);
    }
    m_con.clearErrors();

    ado::Transaction t(m_con);
    if (!t.isActive()) {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    const auto neuspeh = [&]() {
        m_poruka = m_con.lastErrorText();
        t.rollback();
        m_con.clearErrors();
        return false;
    };
    if (!m_con.execute(QStringLiteral("UPDATE RNalog SET ProdCena = ? WHERE Broj = ?"),
                       {QVariant::fromValue(prodCena), broj}))
        return neuspeh();
    if (linije.isEmpty()) {
        // The selling price stays; the order gets no lines.
        if (!t.commit())
            return neuspeh();
        m_poruka = QStringLiteral("Nije ispravan normativ");
        return false;
    }

    for (const Linija& l : linije) {
        if (!m_con.execute(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                          "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                           {broj, l.sifra, l.magacin, naTri(l.norma, naruceno).toDouble(),
                            naTri(l.norma, ostvareno).toDouble(), QVariant::fromValue(l.cena)}))
            return neuspeh();
    }
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RezTrosakID, Kolicina, Cena FROM NormativRezSpec WHERE NormativID = ? "
                                            "ORDER BY RezTrosakID"),
                          {poslednjiNormativ}))
            return neuspeh();
        QList<QVariantList> troskovi;
        qint32 redBroj = 0;
        while (q.next())
            troskovi << QVariantList{broj, ++redBroj, MojModul::NzCeo(q.value(0)),
                                     naTri(kolicina(q.value(1)), ostvareno).toDouble(),
                                     QVariant::fromValue(MojModul::ZaokruziIznos(q.value(2), 4))};
        q.finish();
        for (const QVariantList& r : troskovi)
            if (!m_con.execute(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                              "VALUES (?, ?, ?, ?, ?, 0)"),
                               r))
                return neuspeh();
    }
    if (!obracunaj(broj) || !t.commit())
        return neuspeh();
    return true;
}

bool RadniNalog::IzracunajZbirove(qint32 broj, ZbiroviNaloga& z)
{
    z = {};
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Cena, Kolicina FROM RNalog1 WHERE Broj = ?"), {broj})) {
        m_con.clearErrors();
        return false;
    }
    while (q.next())
        z.materijal += MojModul::NzIznos(q.value(0)).multipliedBy(kolicina(q.value(1)), 2);
    if (!m_con.select(q, QStringLiteral("SELECT Iznos FROM RNalogR WHERE Broj = ?"), {broj})) {
        m_con.clearErrors();
        return false;
    }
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
    if (ostvareno.isZero())
        return true;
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
    if (!MojModul::PostojiProcedura(QStringLiteral("RNalogKnjizi"), &m_con))
        return Knjizenje::NemaProcedure;
    ado::Command cmd(&m_con, QStringLiteral("dbo.RNalogKnjizi"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), broj, QStringLiteral("@Broj"));
    if (!cmd.execute()) {
        const QString opis = m_con.lastErrorText();
        MojModul::PrijaviGresku(QStringLiteral("RNalogKnjizi"), -1, opis, true, true, &m_con);
        m_con.clearErrors();
        return Knjizenje::Greska;
    }
    return Knjizenje::Proknjizeno;
}

} // namespace vrk::production
