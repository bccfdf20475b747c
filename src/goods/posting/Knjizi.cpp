// Posting a source document into the goods ledger: header, lines, the paired
// document of a transfer, stock, prices, the source's mark, totals and the
// trade-book row, all in one transaction (or inside the caller's, undone to
// a savepoint on failure), so that nothing is ever half-posted.
#include "goods/posting/RobnoPosting.h"
#include "goods/posting/BezObjekta.h"
#include "goods/posting/PrenosBezPosiljaoca.h"
#include "goods/posting/UlazKojiSkida.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoKnjizenje.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/dialogs/MessageService.h"

#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <utility>

namespace vrk::goods {

namespace {

const QString kGreskaSifra =
    QStringLiteral("Greska kod knjizenja u robno. Verovatno je uneta pogresna sifra poslovnog partnera ili artikla. ");
const QString kGreskaOgranicenje =
    QStringLiteral("Greska kod knjiženja u robno. Dokument nije moguće knjižiti zbog ograničenja u bazi podataka. ");
const QString kGreskaKolicina =
    QStringLiteral("Greska kod knjiženja u robno. Verovatno je uneta pogrešna količina ili je stavljen broj komada 0. ");
const QString kDrugiObjekat =
    QStringLiteral("Greška kod knjiženja u robno. Izlazni dokument ne može imati drugi objekat.");

// A failure of the posting's own checks: no database error to report.
bool ownFailure(ado::Connection& c)
{
    c.clearErrors();
    return false;
}

} // namespace

qint32 clsRobno::Knjizi(qint32 RacunBr, qint32 Promena, const QString& mTabela)
{
    m_odbijenoSaRazlogom = false;
    // 1. A count goes to the count posting.
    if (mTabela.compare(QStringLiteral("POPIS"), Qt::CaseInsensitive) == 0)
        return KnjiziPopis(RacunBr, Promena) ? -1 : 0;

    // 2. The type; one without a stock effect is not posted at all.
    qint32 promena = Promena;
    const bool ulaz = UcitajPromenu(promena);
    if (m_zalihe == 0)
        return 0;

    Posting p;
    p.racunBr = RacunBr;
    p.promena = Promena;
    p.mTabela = mTabela;
    p.tabelaUpper = mTabela.toUpper();
    p.ulaz = ulaz;
    // 3. A write-off or a return (or its storno) moves goods at the
    // location's own prices: it sets none.
    p.prices = !skidaSaZaliha(Promena);
    p.answered = uzmiOdgovorUnapred(RacunBr, Promena, mTabela);
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    p.hdr = db::checkedTable(c, mTabela + u'0');
    p.lin = db::checkedTable(c, mTabela);
    if (p.hdr.isEmpty() || p.lin.isEmpty())
        return 0;
    p.hdrColumns = db::catalogColumns(c, mTabela + u'0');
    p.linColumns = db::catalogColumns(c, mTabela);

    // 4.-5. The header row.
    {
        const bool racun = p.isTable("RACUN");
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT Objekat, Partner, Placanje, Protokol, Dokument, Knjizeno%1 FROM %2 "
                                     "WHERE Broj = ?")
                          .arg(racun ? QStringLiteral(", Putnik") : QString(), p.hdr),
                      {RacunBr})) {
            neuspeh(p);
            return 0;
        }
        if (!q.next())
            return 0;
        // A code typed with blanks around it names the same location.
        p.objekat = q.value(0).toString().trimmed();
        // Stock rows of no location belong to no warehouse: refused before
        // anything is written.
        if (bezObjekta(p.objekat)) {
            poruka(porukaBezObjekta(q.value(4).toString()), MsgOkOnly | MsgExclamation);
            ownFailure(c);
            neuspeh(p);
            return 0;
        }
        m_hdrPartner = q.value(1).toString();
        if (q.value(2).isNull()) {
            ownFailure(c);
            neuspeh(p);
            return 0;
        }
        m_placanje = qint16(q.value(2).toInt());
        p.storedKey = q.value(3).isNull() ? 0 : q.value(3).toInt();
        p.dokument = q.value(4).isNull() ? QString::number(RacunBr) : q.value(4).toString().trimmed();
        p.seenKnjizeno = q.value(5);
        if (racun)
            p.putnik = q.value(6).isNull() ? QVariant(QString()) : q.value(6);
    }
    setObjekat(p.objekat);
    p.tipCene = m_obj ? m_obj->TipCeneObj : 0;

    // 6. Repeated items, below 200 only.
    if (Promena < 200) {
        const QVariant v = c.scalar(
            QStringLiteral("SELECT Sifra FROM %1 WHERE Broj = ? GROUP BY Sifra HAVING COUNT(*) > 1").arg(p.lin), {RacunBr});
        p.repeated = v.isValid();
    }

    // 7. The other location.  An output names one only as the location a
    // transfer (its type's internal flag) sends its goods to.
    m_uObjekat.clear();
    QString uObjekatIzlaza;
    if (Promena != 105 && p.hasHdr(QStringLiteral("U_Objekat"))) {
        const QVariant v = c.scalar(QStringLiteral("SELECT U_Objekat FROM %1 WHERE Broj = ?").arg(p.hdr), {RacunBr});
        const QString u = v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
        if (Promena <= 200)
            m_uObjekat = u;
        else if (m_promene && m_promene->Interni())
            uObjekatIzlaza = u;
    }
    c.clearErrors();
    p.pair = !m_uObjekat.isEmpty() && Promena != 106;
    // A transfer into the document's own location would take back in the
    // same place what it brought: refused before anything is written,
    // whether it makes a paired document or its receipt is typed apart.
    // A costing of a transfer type names the other location: without it
    // the goods would come into this one from nowhere.
    if ((p.isTable("KALK") || p.isTable("KALKMP")) && p.hasHdr(QStringLiteral("U_Objekat"))
        && imaDrugiObjekat(Promena) && m_promene && m_promene->Interni() && m_uObjekat.isEmpty()) {
        poruka(porukaPrenosBezDrugogObjekta(Promena, p.dokument, m_obj && m_obj->Tip() == 3), MsgOkOnly | MsgExclamation);
        ownFailure(c);
        neuspeh(p);
        return 0;
    }
    const bool prenos = p.pair || (m_promene && m_promene->Interni());
    const bool svojUlaz = prenos && prenosUSvojObjekat(p.objekat, m_uObjekat);
    if (svojUlaz || prenosUSvojObjekat(p.objekat, uObjekatIzlaza)) {
        // An input names where its goods come from, except the receipt
        // typed at the sender (137), whose box names where they go, and a
        // 111 typed at the shop, whose "Iz Objekta" names the warehouse
        // that takes them.
        const bool izObjekta = svojUlaz && p.ulaz && Promena != 137;
        const bool prima = !izObjekta || drugiObjekatPrimaRobu(Promena, m_obj && m_obj->Tip() == 3);
        poruka(porukaPrenosUSvojObjekat(p.objekat, izObjekta, prima), MsgOkOnly | MsgExclamation);
        ownFailure(c);
        neuspeh(p);
        return 0;
    }
    if (p.pair && prenosIzmedjuMagacina(c, Promena, p.objekat, m_uObjekat)) {
        poruka(porukaPrenosIzmedjuMagacina(p.objekat, m_uObjekat), MsgOkOnly | MsgExclamation);
        ownFailure(c);
        neuspeh(p);
        return 0;
    }
    if (p.pair && !ulaz) {
        // An output of a type below 200 has no paired document it could make.
        poruka(kDrugiObjekat, MsgOkOnly | MsgInformation);
        ownFailure(c);
        neuspeh(p);
        return 0;
    }

    // The repeat question is asked before the write lock is taken, so that
    // no other workstation waits while the user thinks.
    if (ulaz && p.storedKey != 0) {
        const QVariant v = c.scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol = ? AND Promena = ? AND Broj = ?"),
                                    {p.storedKey, Promena, RacunBr});
        if (v.isValid()) {
            p.prices = p.prices && ceneZaPonovno(p);
            p.asked = true;
        }
        c.clearErrors();
    }

    // 9. The transaction (before the look-up, so that the key it finds stays ours).
    const ado::BeginResult b = c.beginTrans();
    if (b == ado::BeginResult::Failed && c.alreadySaved()) {
        // The posting before, whose answer was lost, stood: it is in the
        // books once, under the key it was written with.
        const QString vec = c.lastErrorText();
        c.clearErrors();
        const QVariant kljuc = c.scalar(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = ? AND Broj = ?"),
                                        {Promena, RacunBr});
        if (kljuc.isValid() && !kljuc.isNull()) {
            poruka(vec, MsgOkOnly | MsgInformation, QStringLiteral("Knjiženje"));
            return MojModul::NzCeo(kljuc);
        }
        c.addError(ado::AdoError::make(ado::ErrorKind::AlreadySaved, vec));
    }
    if (b == ado::BeginResult::Failed) {
        neuspeh(p);
        return 0;
    }
    p.ownTx = b == ado::BeginResult::Started;
    if (!p.ownTx) {
        p.savepoint = std::make_unique<db::Savepoint>(c);
        if (!p.savepoint->isActive()) {
            p.savepoint.reset();
            neuspeh(p);
            return 0;
        }
    }
    p.inTx = true;
    if (!db::lockNumbering(c) || !knjiziKorake(p)) {
        if (p.askAfterRollback) {
            // Another workstation posted the document since it was first
            // read: the question is asked with nothing held, and the posting
            // starts again with its answer.
            c.rollbackTrans();
            c.clearErrors();
            p.inTx = false;
            m_odgovorUnapred = OdgovorUnapred{mTabela, RacunBr, Promena, pitajZaCene()};
            return Knjizi(RacunBr, Promena, mTabela);
        }
        neuspeh(p);
        return 0;
    }
    // 21.
    if (p.ownTx) {
        if (!c.commitTrans()) {
            neuspeh(p);
            return 0;
        }
    } else {
        p.savepoint->release();
    }
    return p.P;
}

bool clsRobno::knjiziKorake(Posting& p)
{
    ado::Connection& c = con();
    const qint32 Promena = p.promena;
    const qint32 RacunBr = p.racunBr;

    // The header is read again with its row locked until the posting
    // ends: another workstation may have deleted the document, or posted
    // it, since it was first read.  Either refuses; a re-post of a header
    // first read posted under its own key finds it so and goes on (8.).
    {
        db::ZaglavljeKnjizenja g;
        g.tabela = p.hdr;
        g.vrednost = RacunBr;
        g.oznaka = p.dokument;
        g.vidjeno = true;
        g.knjizeno = p.seenKnjizeno;
        g.protokol = p.storedKey;
        const db::ZakljucanoKnjizenje z(c, g);
        if (!z.dozvoljeno()) {
            p.refusal = z.razlog();
            return c.errors().isEmpty() ? ownFailure(c) : false;
        }
        // The lines the mark of step 16 must find.
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(p.lin), {RacunBr});
        if (!n.isValid())
            return false;
        p.lines = n.toLongLong();
    }
    qint32 nadjeniJ = 0;
    if (p.storedKey != 0) {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ? AND Promena = ? AND Broj = ?"),
                      {p.storedKey, Promena, RacunBr}))
            return false;
        if (q.next()) {
            p.repost = true;
            nadjeniJ = q.value(0).isNull() ? 0 : q.value(0).toInt();
        }
    }
    if (!p.repost) {
        // A ledger document of this type and number that no transfer names is
        // an earlier posting whose key the source has lost: no second copy.
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno r WHERE r.Promena = ? AND r.Broj = ? "
                                                   "AND NOT EXISTS (SELECT 1 FROM Robno q WHERE q.Protokol1 = r.Protokol)"),
                                    {Promena, RacunBr});
        if (!n.isValid())
            return false;
        if (n.toInt() > 0)
            return ownFailure(c);
    }

    const auto slobodanJ = [&c](qint32 P) -> qint32 {
        if (!MojModul::PostojiProtokol(P + 1, &c))
            return P + 1;
        return MojModul::MaxProtokol(&c);
    };

    // What the input finds in stock, for the check before its prices are
    // written: read before the re-post takes its old effect out.
    if (!m_trigerStavke && !zapamtiZatecenuZalihu(p))
        return false;

    if (p.repost) {
        // 10.
        p.P = p.storedKey;
        p.stariJ = nadjeniJ;
        if (p.pair) {
            p.J = nadjeniJ != 0 ? nadjeniJ : slobodanJ(p.P);
            if (p.J == -1000 || p.J == 0)
                return ownFailure(c);
        }
        if (p.ulaz && p.prices && !p.asked) {
            if (p.ownTx && !p.answered && pitanjeZaCeneJeKutija()) {
                p.askAfterRollback = true;
                return ownFailure(c);
            }
            p.prices = ceneZaPonovno(p);
            p.asked = true;
        }
        // The old lines as they stand against a price changed since.
        if (!m_trigerStavke && !zapamtiNivelisano(p))
            return false;
        // The old effect goes before the old lines: the document's own and
        // that of its old paired document, at their locations.
        if (!PrimeniUticaj(p.P, -1, m_zalihe))
            return false;
        if (p.stariJ != 0) {
            const QVariant t = c.scalar(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {p.stariJ});
            if (t.isValid() && !PrimeniUticaj(p.stariJ, -1, UticajPromene(t.toInt())))
                return false;
            c.clearErrors();
        }
        if (!c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {p.P}))
            return false;
        if (!azurirajZaglavlje(p))
            return false;
        if (p.stariJ != 0) {
            if (!c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {p.stariJ})
                || !c.execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = ?"), {p.stariJ}))
                return false;
        }
        if (p.pair && p.J != 0 && !napraviParniDokument(p))
            return false;
    } else {
        // 11.
        p.newKey = true;
        if (p.storedKey != 0 && !MojModul::PostojiProtokol(p.storedKey, &c))
            p.P = p.storedKey;
        else
            p.P = MojModul::MaxProtokol(&c);
        if (p.P == -1000 || p.P == 0)
            return ownFailure(c);
        const QVariant drugi =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ? AND Broj <> ?").arg(p.hdr), {p.P, RacunBr});
        if (!drugi.isValid())
            return false;
        if (drugi.toInt() > 0)
            return ownFailure(c);
        if (p.pair) {
            p.J = slobodanJ(p.P);
            if (p.J == -1000 || p.J == 0)
                return ownFailure(c);
        }
        if (!upisiZaglavlje(p))
            return false;
        if (p.pair && !napraviParniDokument(p))
            return false;
    }

    // 12.
    m_protokol = p.P;
    // 13.
    if (!proveriArtikle(p) || !upisiStavke(p) || !stavkePosleNivelacije(p))
        return false;
    if (p.pairMade && (!upisiParneStavke(p) || !parPosleNivelacije(p)))
        return false;
    // 14.
    if (!m_trigerStavke) {
        if (!c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, FakturnaCena) "
                                      "SELECT DISTINCT CAST(? AS VARCHAR(10)), t.Sifra, 0, 0, 0, 0 FROM %1 t WHERE t.Broj = ? "
                                      "AND t.Sifra IN (SELECT Sifra FROM Artikli) AND NOT EXISTS "
                                      "(SELECT 1 FROM Stanje s WHERE s.Objekat = ? AND s.Sifra = t.Sifra)")
                           .arg(p.lin),
                       {p.objekat, RacunBr, p.objekat}))
            return false;
        if (!PrimeniUticaj(p.P, +1, m_zalihe))
            return false;
        if (p.pairMade && (!PrimeniUticaj(p.J, +1, UticajPromene(p.pairType)) || !ceneParaUPrijemu(p)))
            return false;
        if (!bezNivelacije(p) || (p.ulaz && p.prices && !upisiCeneStanja(p)))
            return false;
    }
    // 15.
    if (p.ulaz && p.prices && !upisiCene(p))
        return false;
    // 16. The mark must find the locked header and every line counted
    // under its lock, or nothing of the posting stays.
    for (const QString& t : {p.hdr, p.lin})
        if (!db::oznaciProknjizeno(c, QStringLiteral("UPDATE %1 SET Protokol = ?, Knjizeno = 1 WHERE Broj = ?").arg(t),
                                   {p.P, RacunBr}, t == p.hdr ? 1 : p.lines, p.dokument, &p.refusal))
            return false;
    // 17.
    if (p.newKey
        && MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), c, true, p.pairMade ? p.J : p.P) == 0)
        return false;
    // 18.
    m_prodVred = Money();
    m_nabVred = Money();
    const bool staraGodina = app::appState().Godina.toInt() < 2013;
    if (staraGodina && Promena == 225)
        return true;
    if (!izracunajZbir(p))
        return false;
    // 19.
    if (Promena > 200 && m_knjigaTk)
        UpisTrgKnjige(p.objekat, RacunBr, p.P, p.ulaz, c, p.mTabela);
    if (p.pairMade && (Promena == 107 || Promena == 127))
        UpisTrgKnjige(m_uObjekat, RacunBr, p.J, false, c, p.mTabela);
    // A shop whose goods a warehouse takes in (the warehouse's own 111)
    // discharges its trade book by what left it; a shop's own 111 has its
    // trade-book row from the costing.
    if (p.pairMade && Promena == 111) {
        master::Objekat drugi(&c);
        drugi.setObjekat(m_uObjekat);
        if (drugi.Tip() == 3)
            UpisTrgKnjige(m_uObjekat, RacunBr, p.J, true, c, p.mTabela);
    }
    // 20. The header's amount; its failure does not stop the posting.
    if (Promena > 200 && p.hasHdr(QStringLiteral("Iznos"))) {
        db::Savepoint sp(c);
        if (sp.isActive()
            && c.execute(QStringLiteral("UPDATE %1 SET Iznos = ? WHERE Broj = ?").arg(p.hdr),
                         {QVariant::fromValue(p.ulaz ? m_nabVred : m_prodVred), RacunBr}))
            sp.release();
        c.clearErrors();
    }
    // 22. Inside the transaction: the price list's price for the items of an input.
    cenovnikPonovo(p);
    return true;
}

bool clsRobno::proveriArtikle(Posting& p)
{
    // The till leaves lines of unknown items out; every other document must
    // name known items only.
    if (p.isTable("IZLAZ"))
        return true;
    ado::Connection& c = con();
    const QVariant v = c.scalar(QStringLiteral("SELECT t.Sifra FROM %1 t WHERE t.Broj = ? AND NOT EXISTS "
                                               "(SELECT 1 FROM Artikli a WHERE a.Sifra = t.Sifra)")
                                    .arg(p.lin),
                                {p.racunBr});
    if (!v.isValid())
        return c.errors().isEmpty();
    c.clearErrors();
    c.addError(ado::AdoError{QStringLiteral("23000"),
                             QStringLiteral("Artikal sa šifrom %1 ne postoji u šifarniku artikala.").arg(v.toString()),
                             QString(), ado::ErrorKind::DuplicateKey});
    return false;
}

bool clsRobno::pitanjeZaCeneJeKutija() const
{
    if (app::SerijskaObrada() && m_pitano)
        return false;
    const app::PravaKorisnika& pr = app::prava();
    return pr.PravoSuperuser || pr.PravoCeneRobno;
}

bool clsRobno::ceneZaPonovno(const Posting& p)
{
    if (p.answered)
        return *p.answered;
    if (ado::openTransactionCount() > 0 && pitanjeZaCeneJeKutija()) {
        // Joined to a transaction whose caller did not ask first: no box
        // while it holds its locks; the prices stay, as with "Ne".
        app::statusText(QStringLiteral("Prodajne cene nisu menjane jer se ulazni dokument ponovo knjizi"));
        return false;
    }
    return pitajZaCene();
}

std::optional<bool> clsRobno::uzmiOdgovorUnapred(qint32 RacunBr, qint32 Promena, const QString& mTabela)
{
    const std::optional<OdgovorUnapred> o = std::exchange(m_odgovorUnapred, std::nullopt);
    if (o && o->broj == RacunBr && o->promena == Promena && o->tabela.compare(mTabela, Qt::CaseInsensitive) == 0)
        return o->cene;
    return std::nullopt;
}

void clsRobno::pitajPonovnoKnjizenje(qint32 RacunBr, qint32 Promena, const QString& mTabela)
{
    m_odgovorUnapred.reset();
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    const bool nivelacija = mTabela.compare(QStringLiteral("Nivel"), Qt::CaseInsensitive) == 0
                            || mTabela.compare(QStringLiteral("NivelMP"), Qt::CaseInsensitive) == 0;
    // A write-off or a return posted again sets no prices whatever the
    // answer: there is nothing to ask.
    if (!nivelacija && skidaSaZaliha(Promena))
        return;
    const QString hdr = db::checkedTable(c, mTabela + u'0');
    if (hdr.isEmpty()) {
        c.clearErrors();
        return;
    }
    QVariant posted;
    if (nivelacija) {
        posted = c.scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = ? AND Broj = ?"), {Promena, RacunBr});
    } else {
        qint32 promena = Promena;
        if (!UcitajPromenu(promena) || m_zalihe == 0) {
            c.clearErrors();
            return;
        }
        const QVariant k = c.scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(hdr), {RacunBr});
        if (k.isValid() && !k.isNull() && k.toInt() != 0)
            posted = c.scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol = ? AND Promena = ? AND Broj = ?"),
                              {k.toInt(), Promena, RacunBr});
    }
    c.clearErrors();
    if (!posted.isValid())
        return;
    m_odgovorUnapred = OdgovorUnapred{mTabela, RacunBr, Promena, nivelacija ? pitajZaCeneNivelacije() : pitajZaCene()};
}

bool clsRobno::pitajZaCene()
{
    if (app::SerijskaObrada() && m_pitano)
        return m_odgovor;
    const app::PravaKorisnika& pr = app::prava();
    bool cene = false;
    if (pr.PravoSuperuser || pr.PravoCeneRobno) {
        cene = showMessage(QStringLiteral("Ponavljate knjiženje ulaznog dokumenta. Da li su cene na ovom dokumentu "
                                          "poslednje aktuelne cene ? (Ne ako nisu)"),
                           MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Knjiženje"))
               == MsgYes;
    }
    if (!cene)
        app::statusText(QStringLiteral("Prodajne cene nisu menjane jer se ulazni dokument ponovo knjizi"));
    if (!m_pitano) {
        m_pitano = true;
        m_odgovor = cene;
    }
    return cene;
}

void clsRobno::neuspeh(Posting& p)
{
    ado::Connection& c = con();
    app::statusText(QString());
    const ado::AdoErrors errs = c.errors();
    // The posting is undone first: the boxes below are shown once its own
    // transaction no longer holds the write lock.
    if (p.inTx) {
        if (p.ownTx)
            c.rollbackTrans();
        else if (p.savepoint)
            p.savepoint->rollback();
        p.savepoint.reset();
        p.inTx = false;
    }
    bool dodajPutnika = false;
    if (!p.refusal.isEmpty()) {
        // The header's lock or the posted mark refused it: the user learns
        // which document was not posted, and why.
        poruka(p.refusal, MsgOkOnly | MsgExclamation, QStringLiteral("Knjiženje"));
        m_odbijenoSaRazlogom = p.refusalSaysAll;
    } else if (!errs.isEmpty()) {
        const ado::AdoError& e = errs.first();
        const QString st = e.sqlState;
        if (st == QLatin1String("3201") || st == QLatin1String("23000"))
            poruka(kGreskaSifra + u'\n' + e.description, MsgOkOnly | MsgInformation);
        else if (st == QLatin1String("42000"))
            poruka(kGreskaOgranicenje + u'\n' + e.description, MsgOkOnly | MsgInformation);
        else if (st == QLatin1String("22012"))
            poruka(kGreskaKolicina + u'\n' + e.description, MsgOkOnly | MsgInformation);
        else if (e.kind == ado::ErrorKind::MissingColumn
                 && !db::catalogColumns(c, QStringLiteral("Robno")).contains(QStringLiteral("Putnik"), Qt::CaseInsensitive))
            dodajPutnika = true;
        else
            prijavi(QStringLiteral("Robno.Knjizi"), st + u' ' + e.description);
    }
    c.clearErrors();
    if (dodajPutnika) {
        // Only a missing Putnik is added; the user posts again.
        // Should it fail, the next posting meets the same gap and says so.
        (void)c.execute(QStringLiteral("ALTER TABLE Robno ADD Putnik VARCHAR(3) NULL"));
        c.clearErrors();
        poruka(QStringLiteral("Molim Vas ponovite knjiženje ovog dokumenta jer je nedostajalo jedno polje u bazi podataka."),
                    MsgOkOnly | MsgInformation);
    }
    QApplication::beep();
    app::StatusPanel* panel = app::statusPanel();
    // "Not posted" only when the server said so: a posting whose answer was
    // lost may stand.
    const bool nepoznato = std::any_of(errs.begin(), errs.end(), [](const ado::AdoError& e) {
        return e.description == ado::Connection::lostWriteText() || e.description == ado::Connection::stillUnknownText();
    });
    app::statusText((panel ? panel->text() : QString())
                    + (nepoznato ? QStringLiteral("Nije poznato da li je dokument proknjižen u robno knjigovodstvo")
                                 : QStringLiteral("Dokument nije pravilno proknjižen u robno knjigovodstvo")));
    MojModul::PrijaviGresku(QStringLiteral("Robno.Knjizi"), 0,
                            QStringLiteral("Greska u knjizinju 0 protokol %1").arg(p.P), true, false, nullptr);
    // A caller whose transaction this posting joined reads why it failed.
    if (!p.ownTx && !errs.isEmpty())
        c.addError(errs.first());
}

} // namespace vrk::goods
