// The posting run of costings: locks, goods, finance and receipt record per
// costing, progress after each step.
#include "costing/engine/KnjizenjeKalkulacija.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "costing/engine/IzlazIzStavki.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/Razduzenje.h"
#include "costing/engine/StampaKalkulacije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoKnjizenje.h"
#include "goods/modRobno.h"
#include "goods/posting/NijeZaFinansijsko.h"
#include "goods/posting/VezaStorna.h"
#include "goods/posting/clsRobno.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

namespace vrk::costing {

KnjizenjeKalkulacija::KnjizenjeKalkulacija(ado::Connection& conn1, const QString& tabela0, Kalkulacija& cKalk)
    : m_con(conn1), m_tabela0(tabela0), m_kalk(cKalk)
{
}

KnjizenjeKalkulacija::~KnjizenjeKalkulacija() = default;

KnjizenjeKalkulacija::Zaglavlje KnjizenjeKalkulacija::zaglavlje(qint32 broj)
{
    Zaglavlje z;
    const QString t = db::checkedTable(m_con, m_tabela0 + u'0');
    QSqlQuery q;
    if (t.isEmpty()
        || !m_con.select(q,
                         QStringLiteral("SELECT Broj, Promena, Dokument, Objekat, Partner, BrFakture, FakturaZtr, Datum, "
                                        "Dospece, Knjizeno, Protokol, U_Objekat FROM %1 WHERE Broj = ?")
                             .arg(t),
                         {broj})
        || !q.next()) {
        m_con.clearErrors();
        return z;
    }
    z.postoji = true;
    z.Broj = q.value(0).toInt();
    z.Promena = MojModul::NzCeo(q.value(1));
    z.Dokument = MojModul::NzTekst(q.value(2));
    z.Objekat = MojModul::NzTekst(q.value(3));
    z.Partner = MojModul::NzTekst(q.value(4));
    z.BrFakture = MojModul::NzTekst(q.value(5));
    z.FakturaZtr = MojModul::NzTekst(q.value(6));
    z.Datum = q.value(7).toDate();
    z.Dospece = q.value(8).toDate();
    z.Knjizeno = MojModul::NzDaNe(q.value(9));
    z.Protokol = MojModul::NzCeo(q.value(10));
    z.U_Objekat = MojModul::NzTekst(q.value(11));
    q = QSqlQuery();
    if (MojModul::PostojiPolje(db::catalogColumns(m_con, m_tabela0 + u'0'), goods::kolonaVezeStorna()))
        z.StorniraProtokol = MojModul::NzCeo(
            m_con.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = ?").arg(goods::kolonaVezeStorna(), t), {broj}));
    m_con.clearErrors();
    return z;
}

QString KnjizenjeKalkulacija::zabrana(const Zaglavlje& z)
{
    const app::Opcije& o = app::opcije();
    if (o.Zakljucaj && z.Datum < o.PdvDatumDo)
        return QStringLiteral("NIJE DOZVOLJENO KNJIŽENJE DOKUMENT DATUM JE PRE ")
               + o.PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy"));
    if (o.Zabrana && !app::prava().PravoSuperuser && z.Knjizeno) {
        bool greska = false;
        if (modRobno::PostojiUFinansijskom(z.Protokol, &greska) || greska)
            return QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE");
    }
    return QString();
}

QString KnjizenjeKalkulacija::zabranaPrenosa(const Zaglavlje& z)
{
    // A storno of a counterpart (written alone before its refusal) reverses
    // nothing of its own: the counterpart goes back only with its transfer.
    if (z.Promena == 110 && z.FakturaZtr == QLatin1String("PRENOS") && z.StorniraProtokol != 0)
        return QStringLiteral("Kalkulacija %1 je storno protivstavke prenosa %2 i ne knjiži se: protivstavka se "
                              "stornira samo sa svojim prenosom. Obrišite ovaj storno i stornirajte prenos %2.")
            .arg(z.Dokument, z.BrFakture);
    if (z.Promena == 110 && z.FakturaZtr == QLatin1String("PRENOS"))
        return QStringLiteral("Kalkulacija se ne može knjižiti jer se knjiži zajedno sa originalnim dokumentom ")
               + z.BrFakture;
    return QString();
}

void KnjizenjeKalkulacija::status(const QString& tekst)
{
    if (prozor)
        prozor(tekst);
    else
        app::statusText(tekst);
}

void KnjizenjeKalkulacija::dodaj(const QString& statusDodatak, const QString& red)
{
    if (prozor) {
        prozor(red);
        return;
    }
    const QString sada = app::statusPanel() ? app::statusPanel()->text() : QString();
    app::statusText(sada + statusDodatak);
}

bool KnjizenjeKalkulacija::izProdavnice(const Zaglavlje& z)
{
    if ((z.Promena != 110 && z.Promena != 130) || z.U_Objekat.isEmpty())
        return false;
    master::Objekat drugi(&m_con);
    drugi.setObjekat(z.U_Objekat);
    return drugi.ObjekatOk && drugi.Tip() == 3;
}

QString KnjizenjeKalkulacija::razlikaFakture(const Zaglavlje& z)
{
    const QString t = db::checkedTable(m_con, m_tabela0 + u'0');
    ado::Recordset rs;
    if (t.isEmpty()
        || !rs.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(t), m_con, ado::CursorType::Static,
                    ado::LockType::ReadOnly, {z.Broj})
        || rs.eof()) {
        m_con.clearErrors();
        return QString();
    }
    const ZaglavljeStavki zs = ProcitajZaglavljeStavki(rs);
    rs.close();
    const QVariant interni =
        m_con.scalar(QStringLiteral("SELECT Interni FROM VrstePromena WHERE Promena = ?"), {z.Promena});
    m_con.clearErrors();
    if (!m_kalk.Zbir(z.Broj))
        return QString();
    return RazlikaIznosaFakture(zs, m_kalk, MojModul::NzDaNe(interni));
}

goods::clsRobno& KnjizenjeKalkulacija::robno()
{
    // Lent the editor's connection, which it never closes: what it posts
    // runs in its own transaction there.
    if (!m_robno) {
        m_robno = std::make_unique<goods::clsRobno>();
        m_robno->setKonekcija(&m_con);
    }
    return *m_robno;
}

bool KnjizenjeKalkulacija::Knjizi(const QList<qint32>& brojevi, Odgovor odgovor, bool bPitaj)
{
    m_poslednji = 0;
    m_razlog.clear();
    m_razlogCeo = false;
    m_razlogPrikazan = false;
    for (qint32 broj : brojevi) {
        const Zaglavlje z = zaglavlje(broj);
        if (!z.postoji)
            continue;
        // A selection checks each costing: a refused one is passed over.
        const QString ne = zabrana(z);
        if (!ne.isEmpty()) {
            status(z.Dokument + u' ' + ne);
            continue;
        }
        if (!jedna(z, odgovor, bPitaj)) {
            m_con.clearErrors();
            if (m_razlogPrikazan) {
                m_robno.reset();
                return false;
            }
            QString poruka = QStringLiteral("Kalkulacija nije pravilno proknjižena");
            if (!z.Dokument.isEmpty())
                poruka = QStringLiteral("Kalkulacija %1 nije pravilno proknjižena").arg(z.Dokument);
            if (m_razlogCeo)
                poruka = m_razlog;
            else if (!m_razlog.isEmpty())
                poruka += QStringLiteral(": ") + m_razlog;
            MojModul::PrikaziPoruku(poruka, MsgOkOnly);
            m_robno.reset();
            return false;
        }
    }
    m_robno.reset();
    return true;
}

bool KnjizenjeKalkulacija::jedna(const Zaglavlje& z, Odgovor odgovor, bool bPitaj)
{
    m_razlogCeo = false;
    m_razlogPrikazan = false;
    status(z.Dokument + u' ');
    m_kalk.setBroj(z.Broj);
    m_kalk.setDatum(z.Datum);
    m_kalk.setKnjizeno(z.Knjizeno);
    const bool prenos = z.Promena == 110 && z.FakturaZtr == QLatin1String("PRENOS");
    // The header's invoice amount is checked before anything is asked or
    // written, as leaving the lines checks it: a costing posted straight
    // after its lines were typed is held to it too.  The supplier's
    // account takes the header's amount and the stock the lines', so a
    // costing posted with the two apart leaves its order out of balance.
    if (!prenos) {
        const QString razlika = razlikaFakture(z);
        if (!razlika.isEmpty()) {
            dodaj(QStringLiteral(" NIJE proknjižena"), QStringLiteral(" NIJE proknjižena"));
            MojModul::PrikaziPoruku(razlika, MsgInformation);
            m_razlog = razlika;
            m_razlogPrikazan = true;
            return false;
        }
    }
    // A costing posted before is asked about its prices now: the goods
    // posting joins the transaction below, where no box may wait on the user.
    if (!prenos && (odgovor == RobnoIFinansijsko || z.Protokol == 0))
        robno().pitajPonovnoKnjizenje(z.Broj, z.Promena, m_tabela0);
    // So is the recompute's question about lines posted before, which
    // the recompute inside that transaction then takes.
    const int preracun = m_kalk.Knjizeno() ? 0 : m_kalk.PitanjePreracuna(true);
    // And the ledger's question about the input invoices of its dependent
    // costs that the book already holds from the earlier posting.
    if (!prenos)
        m_kalk.PitajUlazneFakture(z.Broj, z.Protokol);
    // The lines' recompute, the goods and the finance posting stand or fall
    // together: a costing is never left recomputed but unposted, or in
    // the goods ledger without its journal lines and VAT book row.
    ado::Transaction t(m_con);
    auto neuspeh = [&](const QString& razlog) {
        m_razlog = razlog;
        t.rollback();
        m_kalk.osveziPrikazStavki();
        return false;
    };
    if (!t.isActive())
        return neuspeh(QStringLiteral("knjiženje nije započeto (") + m_con.lastErrorText() + u')');
    // First of all the header, held until the posting ends and as the
    // list saw it: another workstation may have deleted the costing or
    // posted it since.  Nothing is recomputed or posted for it then.  The
    // numbering lock the posting takes anyway comes first, as in every
    // posting, so that two of them never wait for each other crosswise.
    if (!db::lockNumbering(m_con))
        return neuspeh(QStringLiteral("knjiženje nije započeto (") + m_con.lastErrorText() + u')');
    {
        db::ZaglavljeKnjizenja g;
        g.tabela = db::checkedTable(m_con, m_tabela0 + u'0');
        g.vrednost = z.Broj;
        g.oznaka = z.Dokument.isEmpty() ? QString::number(z.Broj) : z.Dokument;
        g.vidjeno = true;
        g.knjizeno = z.Knjizeno ? 1 : 0;
        g.protokol = z.Protokol;
        const db::ZakljucanoKnjizenje zk(m_con, g);
        if (!zk.dozvoljeno()) {
            m_razlogCeo = true;
            return neuspeh(zk.razlog());
        }
    }
    if (!m_kalk.Knjizeno() && !m_kalk.UpdateAll(true, preracun))
        return neuspeh(QStringLiteral("stavke nisu preračunate (") + m_kalk.greska().opis + u')');
    QCoreApplication::processEvents();
    // A transfer out of a shop posts the shop's side from its discharge:
    // made again from the transfer's lines as they are now, whenever the
    // transfer is posted, first or again, so that the two sides never
    // post different goods.
    if (!prenos && izProdavnice(z) && ObnoviRazduzenje(m_con, m_tabela0, z.Broj) == 0)
        return neuspeh(QStringLiteral("razduženje objekta iz kog se roba prenosi nije napravljeno (")
                       + m_con.lastErrorText() + u')');
    if (prenos) {
        if (!t.commit())
            return neuspeh(m_con.lastErrorText());
        return true;
    }

    qint32 protokol = 0;
    if (odgovor == RobnoIFinansijsko || z.Protokol == 0) {
        qint32 promena = z.Promena;
        protokol = robno().Knjizi(z.Broj, promena, m_tabela0);
        if (protokol == 0) {
            // A refusal that names the document and the way on is the one
            // box the user gets; the status bar already says it is not posted.
            const bool reklo = robno().odbijenoSaRazlogom();
            if (!reklo)
                dodaj(QStringLiteral(" NIJE proknjiženo u robno"), QStringLiteral(" NIJE proknjiženo u robno"));
            neuspeh(QStringLiteral("nije proknjižena u robno knjigovodstvo"));
            // A type the book keeps without a stock effect is never posted
            // by the goods ledger: the user is told that, not left guessing.
            if (!reklo) {
                const QVariant zalihe =
                    m_con.scalar(QStringLiteral("SELECT Zalihe FROM VrstePromena WHERE Promena = ?"), {z.Promena});
                m_con.clearErrors();
                if (zalihe.isValid() && !zalihe.isNull() && zalihe.toInt() == 0)
                    m_razlog += QStringLiteral(": vrsta dokumenta %1 u šifarniku vrsta promena ne menja zalihe "
                                               "(kolona \"Zalihe\" je 0)")
                                    .arg(z.Promena);
            }
            m_razlogPrikazan = reklo;
            // The goods posting's own reason, now that nothing is held.
            robno().prikaziOdlozenePoruke();
            return false;
        }
    }

    if (!m_kalk.Knjizi(z.Broj, protokol)) {
        const GreskaKalkulacije g = m_kalk.greska();
        // Logged now, shown once the costing's transaction is rolled back.
        if (bPitaj)
            MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.Knjizi"), int(g.broj), g.opis, true, false, &m_con);
        m_con.clearErrors();
        dodaj(QStringLiteral(" Nije proknjižena u finansijsko"), QStringLiteral(" Nije proknjižena u finansijsko"));
        neuspeh(g.opis.isEmpty() ? QStringLiteral("nije proknjižena u finansijsko") : g.opis);
        if (bPitaj)
            MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.Knjizi"), int(g.broj), g.opis, false, true, nullptr);
        return false;
    }
    if (!t.commit())
        return neuspeh(QStringLiteral("knjiženje nije završeno (") + m_con.lastErrorText() + u')');
    m_poslednji = z.Broj;
    if (protokol != 0)
        dodaj(QStringLiteral(" Kalkulacija proknjižena u robno "), QStringLiteral("Proknjiženo u robno "));
    // An automatic order that cannot be booked as it is is never "posted",
    // and the user who posted it is told so in a box, not only on the
    // status line, as an invoice's posting does.
    if (!m_kalk.neuravnotezen().isEmpty()) {
        dodaj(QStringLiteral(" ") + m_kalk.neuravnotezen(), QStringLiteral(" ") + m_kalk.neuravnotezen());
        if (bPitaj)
            MojModul::PrikaziPoruku(QStringLiteral("Kalkulacija ") + z.Dokument
                                        + QStringLiteral(" je proknjižena u robno knjigovodstvo. ")
                                        + m_kalk.neuravnotezen(),
                                    MsgOkOnly | MsgExclamation);
    } else if (const QString van = goods::nijeZaFinansijsko(m_con, z.Promena); !van.isEmpty())
        dodaj(van, van);
    else
        dodaj(QStringLiteral(" Proknjižena u finansijsko"), QStringLiteral(" Proknjižena u finansijsko"));

    // A record cleared since its last posting still has its posting taken
    // out, so the engine is called for it too.
    const auto zapisnikProknjizen = [&] {
        const QVariant n = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument = ? AND Promena = 135"),
                                        {z.Dokument + QStringLiteral("/Z")});
        m_con.clearErrors();
        return n.isValid() && n.toInt() > 0;
    };
    if (PostojiZapisnik(m_con, m_tabela0, z.Broj) || zapisnikProknjizen()) {
        // The record's goods posting and its journal lines go together: a
        // journal that refuses them leaves the record unposted, and says why.
        ado::Transaction tr(m_con);
        qint32 broj = z.Broj;
        QString tabela = m_tabela0;
        qint32 kljuc = protokol;
        const qint32 zapisnik = robno().KnjiziZapisnik(broj, tabela, kljuc);
        app::KontirIshod ishod;
        if (zapisnik != 0) {
            if (std::unique_ptr<app::Kontir> k = app::Kontir::napravi()) {
                k->setKonekcija(&m_con);
                ishod = k->Knjizi(zapisnik, 135, z.Datum, z.Objekat, z.Partner, z.Dokument + QStringLiteral("/Z"),
                                  z.Dospece, QString(), z.BrFakture, Money(), Money(), QString(), Money());
            }
        }
        if (ishod.neuspeh()) {
            tr.rollback();
            m_con.clearErrors();
            dodaj(QStringLiteral(" Zapisnik NIJE proknjižen"), QStringLiteral(" Zapisnik NIJE proknjižen"));
            MojModul::PrikaziPoruku(QStringLiteral("Zapisnik o prijemu nije proknjižen u finansijsko: ")
                                        + (ishod.tekst.isEmpty() ? QStringLiteral("automatsko knjiženje nije uspelo")
                                                                 : ishod.tekst),
                                    MsgOkOnly);
        } else if (tr.isActive() && !tr.commit()) {
            m_con.clearErrors();
            MojModul::PrikaziPoruku(QStringLiteral("Zapisnik o prijemu nije proknjižen."), MsgOkOnly);
        }
        m_con.clearErrors();
        robno().prikaziOdlozenePoruke();
    }
    return true;
}

} // namespace vrk::costing
