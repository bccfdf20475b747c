// Posting the receipt record of a costing (KalkZ / KalkMPZ) as a goods
// document of its own (type 135, "<costing>/Z"): the shortages as negative
// inputs and the surpluses as inputs, priced like the costing's posted
// lines.  One transaction (or a savepoint in the caller's); a re-posted
// record keeps its key and header and gets its lines anew.
#include "goods/posting/PostingUnit.h"
#include "goods/posting/clsRobno.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

constexpr qint32 kZapisnik = 135;

struct PostavljenaStavka
{
    qint32 sifra = 0;
    Money cena, nabCena, prodCena;
    float rabat = 0, stopa = 0;
    bool porez = false;
};

} // namespace

qint32 clsRobno::KnjiziZapisnik(qint32& lBroj, QString& pTabela0, qint32& poProtokolu)
{
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    const QString zap = db::checkedTable(c, pTabela0 + u'Z');
    const QString hdr = db::checkedTable(c, pTabela0 + u'0');
    if (zap.isEmpty() || hdr.isEmpty()) {
        c.clearErrors();
        return 0;
    }
    const auto greska = [&]() -> qint32 {
        const ado::AdoErrors& e = c.errors();
        if (!e.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("Robno.KnjiziZapisnik"), 0,
                                    e.first().sqlState + u' ' + e.first().description, true, false, nullptr);
        c.clearErrors();
        return 0;
    };

    // 1. The costing's header and the record's lines, in their order.
    QString dokument, objekat, partner, brFakture;
    QVariant datum, datumFakture, dospece;
    qint32 kalkProtokol = 0;
    {
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT Dokument, Datum, Objekat, Partner, BrFakture, DatumFakture, Dospece, Protokol "
                                     "FROM %1 WHERE Broj = ?")
                          .arg(hdr),
                      {lBroj}))
            return greska();
        if (!q.next())
            return greska();
        dokument = MojModul::NzTekst(q.value(0));
        datum = q.value(1);
        objekat = MojModul::NzTekst(q.value(2));
        partner = MojModul::NzTekst(q.value(3));
        brFakture = MojModul::NzTekst(q.value(4));
        datumFakture = q.value(5);
        dospece = q.value(6);
        kalkProtokol = MojModul::NzCeo(q.value(7));
    }
    struct RedZapisnika
    {
        qint32 sifra;
        Money manjak, visak;
    };
    QList<RedZapisnika> redovi;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT z.Sifra, z.Manjak, z.Visak FROM %1 z WHERE z.Broj = ? ORDER BY z.RedBroj")
                             .arg(zap),
                      {lBroj}))
            return greska();
        while (q.next())
            redovi << RedZapisnika{MojModul::NzCeo(q.value(0)), MojModul::ZaokruziIznos(q.value(1), 4),
                                   MojModul::ZaokruziIznos(q.value(2), 4)};
    }
    if (redovi.isEmpty()) {
        // A record cleared after it was posted: its posting goes from the
        // stock and the ledger, so both show the costing as it came in.
        const QVariant ranije = c.scalar(
            QStringLiteral("SELECT MIN(Protokol) FROM Robno WHERE Dokument = ? AND Promena = ?"),
            {dokument + QStringLiteral("/Z"), kZapisnik});
        if (!c.errors().isEmpty())
            return greska();
        if (const qint32 k = MojModul::NzCeo(ranije); k != 0 && !BrisiStanje(k, false))
            return greska();
        return 0;
    }

    // 3. A record of a costing that is not posted is refused before
    // anything of an earlier record is touched.
    if (poProtokolu == 0)
        poProtokolu = kalkProtokol;
    if (poProtokolu == 0) {
        poruka(QStringLiteral("Zapisnik nije pravilno proknjizen jer originalni dokument nije proknjizen"),
               MsgOkOnly | MsgInformation, QStringLiteral("Knjizenje zapisnika"));
        return 0;
    }

    // 4. The costing's posted lines: the first line of an item gives its prices.
    QList<PostavljenaStavka> postavljene;
    {
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT Sifra, Cena, Rabat, NabCena, ProdCena, Stopa, Porez FROM RobnoStavke "
                                     "WHERE Protokol = ? ORDER BY RedBroj"),
                      {poProtokolu}))
            return greska();
        while (q.next()) {
            PostavljenaStavka s;
            s.sifra = MojModul::NzCeo(q.value(0));
            s.cena = MojModul::ZaokruziIznos(q.value(1), 4);
            s.rabat = float(MojModul::NzBroj(q.value(2)));
            s.nabCena = MojModul::ZaokruziIznos(q.value(3), 4);
            s.prodCena = MojModul::ZaokruziIznos(q.value(4), 4);
            s.stopa = float(MojModul::NzBroj(q.value(5)));
            s.porez = MojModul::NzCeo(q.value(6)) != 0;
            postavljene << s;
        }
    }

    PostingUnit unit(c);
    if (!unit.isActive() || !db::lockNumbering(c))
        return greska();
    const QString oznaka = dokument + QStringLiteral("/Z");
    // The record's location is the costing's, whatever the engine held.
    setObjekat(objekat);

    // 2. An earlier posting of the record is found by its label.
    qint32 kljuc = 0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = ? ORDER BY Protokol"), {oznaka}))
            return greska();
        if (q.next())
            kljuc = q.value(0).toInt();
    }
    if (kljuc != 0) {
        // The old lines' effect goes with them, so that items no longer on
        // the record are left as the ledger now says.
        if (!PrimeniUticaj(kljuc, -1, UticajPromene(kZapisnik))
            || !c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {kljuc}))
            return greska();
        m_protokol = kljuc;
        m_recordset.reset();
    } else {
        kljuc = NoviDokument(kZapisnik, MojModul::NzDatum(datum), objekat, 0, partner, brFakture, datumFakture, dospece,
                             QString(), oznaka);
        if (kljuc == 0)
            return greska();
    }

    // 5.-6.
    m_ulaz = true;
    for (const RedZapisnika& r : redovi) {
        const PostavljenaStavka* p = nullptr;
        for (const PostavljenaStavka& s : postavljene)
            if (s.sifra == r.sifra) {
                p = &s;
                break;
            }
        if (!p)
            continue;
        qint32 sifra = r.sifra;
        bool ok = true;
        if (!r.manjak.isZero())
            ok = NovaStavka(sifra, -r.manjak, p->cena, kZapisnik, Money(), p->rabat, 0, false, p->nabCena, p->prodCena);
        else if (!r.visak.isZero()) {
            // A location kept at selling prices takes what was over in at
            // the price it now keeps the item at: a levelling after the
            // costing has repriced all it holds, and goods brought in at
            // the costing's price would leave its stock's value apart from
            // its quantity at that price.  The purchase value stays the
            // costing's; the difference lies on the margin, as an input's.
            Money cena = p->cena, prodCena = p->prodCena;
            if (m_obj && m_obj->TipCeneObj == 0) {
                if (const Money sada = cenaZaliheIzlaza(c, objekat, sifra); !sada.isZero())
                    cena = prodCena = sada;
            }
            ok = NovaStavka(sifra, r.visak, cena, kZapisnik, Money(), p->rabat, p->stopa, p->porez, p->nabCena,
                            prodCena);
        }
        // A line the database refused fails the record: no half-written record.
        if (!ok && m_greskaStavke) {
            c.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                           QStringLiteral("Stavka zapisnika sa šifrom %1 nije upisana").arg(sifra)));
            return greska();
        }
    }
    // 7.
    if (!AzurirajLager(kljuc, false))
        return greska();
    if (!unit.commit())
        return greska();
    m_protokol = kljuc;
    return kljuc;
}

} // namespace vrk::goods
