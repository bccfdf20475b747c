#include "retail/takings/KnjizenjePazara.h"

#include "core/registry/KnjigePDV.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/NumberingLock.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "ledger/AutomatskiNalog.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "retail/takings/Pazari.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <limits>
#include <map>

namespace vrk::retail {

namespace {

// A run stops at the first failure with its reason; the transaction undoes it.
struct Prekid
{
    QString razlog;
};

constexpr qint64 kNajveciKljuc = std::numeric_limits<qint32>::max();

// An amount as plain text, without trailing zeros ("101", "100.5").
QString tekstIznosa(Money m)
{
    QString t = m.toString(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

} // namespace

// One shop, day and key of the range, all its tills summed.
struct KnjizenjePazara::Grupa
{
    QString objekat;
    QDate datum;
    QVariant stariKljuc;  // as read: null, 0 or the key
    qint32 protokol = 0;
    Money U, G, Z, N, T, TN, R, S, TS;
    // What the book row leaves out: the day's sales that have the till's
    // own book row (on the day's first group).
    IznosiPazara saRedomKase;
};

// The accounts of a shop as its lines use them.
struct KnjizenjePazara::Blok
{
    QString kontoObj, kontoRuc, kontoRealizac, kontoTrosak, kontoRealizacSs;
    qint32 tipCene = 0;
};

PodaciKnjizenjaPazara podaciIzPodesavanja()
{
    PodaciKnjizenjaPazara p;
    const app::Opcije& o = app::opcije();
    p.ustar = o.OpcijaUstar;
    p.stopa = o.Stopa;
    p.kontoPorez = app::konta().KontoPorez;
    p.kontoPorezUkalk = app::konta().KontoPorezUkalk;
    p.kontoPorezSs = app::konta().KontoPorezSs;
    return p;
}

KnjizenjePazara::KnjizenjePazara(ado::Connection& con) : m_con(con) {}

QString KnjizenjePazara::porukaUspeha(ado::Connection& con, const QString& nalog)
{
    const QString pocetak = QStringLiteral("Pazari proknjiženi u nalog br.");
    const auto zbir = ledger::procitajZbirNaloga(con, QStringLiteral("tPrometBr"), nalog);
    con.clearErrors();
    return zbir ? ledger::porukaONalogu(pocetak, nalog, *zbir, QStringLiteral("tPrometBr")) : pocetak + nalog;
}

QString KnjizenjePazara::porukaOPreskocenim(const QStringList& dani)
{
    return QStringLiteral("Pazari ovih dana su već proknjiženi i nisu knjiženi ponovo: ") + dani.join(QStringLiteral(", "));
}

QString KnjizenjePazara::porukaNeuspeha(const QString& razlog)
{
    return QStringLiteral("Pazari nusu proknjiženi, desila se greska: ") + razlog;
}

bool KnjizenjePazara::UpisiStavku(qint32 redBroj, const QString& konto, const QString& objekat, const QString& tekst,
                                  const QString& opis, const QDate& datum, qint32 promena, Money duguje,
                                  Money potrazuje, qint32 protokol)
{
    if (duguje.isZero() && potrazuje.isZero())
        return true;
    ledger::StavkaNaloga s;
    s.Nalog = m_nalog;
    s.RedBroj = redBroj;
    s.Datum = datum;
    s.Konto = konto;
    s.Dokument = tekst.left(m_sirinaDokumenta);
    s.Duguje = duguje;
    s.Potrazuje = potrazuje;
    s.Promena = promena;
    s.Protokol = protokol;
    s.ostalo << qMakePair(QStringLiteral("RJ"), QVariant(objekat));
    if (!opis.isEmpty())
        s.ostalo << qMakePair(QStringLiteral("Opis"), QVariant(opis));
    if (!ledger::upisiStavkuNaloga(m_con, QStringLiteral("tPromet"), s))
        return false;
    ++m_upisano;
    return true;
}

bool KnjizenjePazara::KnjiziPazare(const PodaciKnjizenjaPazara& p)
{
    m_greska.clear();
    m_neispravniDani.clear();
    m_preskoceniDani.clear();
    m_sveOdbijeno = false;
    m_upisano = 0;
    m_con.clearErrors();
    const auto neuspeh = [this](const QString& razlog) {
        m_greska = razlog;
        return false;
    };

    m_nalog = p.nalog.trimmed();
    // The order number is kept in six characters.
    if (m_nalog.isEmpty() || m_nalog.size() > 6)
        return neuspeh(QStringLiteral("broj naloga mora imati od 1 do 6 znakova."));
    bool ok = false;
    const qint64 vrsta = p.vrsta.trimmed().toLongLong(&ok);
    if (!ok || vrsta < std::numeric_limits<qint32>::min() || vrsta > kNajveciKljuc)
        return neuspeh(QStringLiteral("vrsta naloga \"%1\" nije ceo broj.").arg(p.vrsta));
    m_promena = qint32(vrsta);
    const auto datumNaloga = MojModul::ProcitajUnetiDatum(p.datumNaloga.trimmed());
    if (!datumNaloga)
        return neuspeh(QStringLiteral("datum naloga \"%1\" nije ispravan.").arg(p.datumNaloga));
    m_datumNaloga = *datumNaloga;

    // The range: literals of dates the program itself read, never the typed text.
    const int dialekt = int(m_con.dialect());
    std::optional<QDate> d0, d1;
    if (!p.od.trimmed().isEmpty() && !(d0 = MojModul::ProcitajUnetiDatum(p.od.trimmed())))
        return neuspeh(QStringLiteral("datum \"%1\" nije ispravan.").arg(p.od));
    if (!p.doDatuma.trimmed().isEmpty() && !(d1 = MojModul::ProcitajUnetiDatum(p.doDatuma.trimmed())))
        return neuspeh(QStringLiteral("datum \"%1\" nije ispravan.").arg(p.doDatuma));
    QString uslov;
    if (d0 && d1)
        uslov = QStringLiteral(" Datum between %1 and %2").arg(MojModul::SqlDatum(*d0, false, dialekt),
                                                               MojModul::SqlDatum(*d1, false, dialekt));
    else if (d0)
        uslov = QStringLiteral(" Datum >= ") + MojModul::SqlDatum(*d0, false, dialekt);
    else if (d1)
        uslov = QStringLiteral(" Datum <= ") + MojModul::SqlDatum(*d1, false, dialekt);
    else
        return neuspeh(QStringLiteral("period pazara nije zadat."));

    // The book rows: one per store for the range, or with option 3 one per
    // store and day, each under its day's key.
    std::unique_ptr<app::KnjigePDV> knjige = app::KnjigePDV::napravi();
    if (!knjige)
        return neuspeh(QStringLiteral("knjiga izlaznih računa nije dostupna."));
    const bool poDanima = p.opcije[3];

    // The shops' accounts are read before the transaction: loading a shop
    // may upgrade the table of locations, which must not run inside it.
    std::map<QString, Blok> racuni;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT DISTINCT Objekat FROM Pazari WHERE") + uslov))
            return neuspeh(m_con.lastErrorText());
        // All codes first: on PostgreSQL a further statement would cut the list.
        QStringList sifre;
        while (q.next())
            sifre << MojModul::NzTekst(q.value(0));
        q.finish();
        master::Objekat obj(&m_con);
        for (const QString& sifra : sifre) {
            obj.setObjekat(sifra);
            racuni[sifra] = Blok{obj.KontoObj,      obj.KontoRuc,        obj.KontoRealizac,
                                 obj.KontoTrosak,   obj.KontoRealizacSs, obj.TipCeneObj};
        }
        m_con.clearErrors();
    }
    {
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT Dokument FROM tPromet WHERE 1 = 0"), m_con, ado::CursorType::ForwardOnly,
                    ado::LockType::ReadOnly)) {
            const int w = rs.field(QStringLiteral("Dokument")).definedSize();
            m_sirinaDokumenta = w > 0 && w < 1000 ? w : 30;
        }
        m_con.clearErrors();
    }
    // The till's view, made now if missing: not inside the transaction.  A
    // book without the till's tables has no till sales to leave out.
    const bool kasa = KreirajPazarZaDan(m_con);
    m_con.clearErrors();

    ado::Transaction t(m_con);
    try {
        const auto greskaBaze = [this](const QString& sta) {
            throw Prekid{sta + QStringLiteral(": ") + m_con.lastErrorText()};
        };
        if (!t.isActive())
            greskaBaze(QStringLiteral("knjiženje nije moguće započeti"));
        // Keys and line numbers are handed out under the lock, so that two
        // workstations never post the same day or number twice.
        if (!db::lockNumbering(m_con))
            greskaBaze(QStringLiteral("knjiženje je zauzeto na drugom računaru"));

        QList<Grupa> grupe;
        {
            QSqlQuery q;
            if (!m_con.select(q, QStringLiteral("SELECT Objekat, Datum, Protokol, SUM(Ukupno) AS UkPazar, SUM(Iznos) AS "
                                                "IznSaPDV, SUM(Iznos0) AS Izn0, SUM(IznosNS) AS IznosNS, SUM(Pdv) AS "
                                                "IznPDV, SUM(PdvNS) AS IznPDVns, SUM(Popust) AS UPopust, SUM(IznosSS) AS "
                                                "IznosSS, SUM(PDVSs) AS IznPDVss FROM Pazari WHERE")
                                     + uslov
                                     + QStringLiteral(" GROUP BY Objekat, Datum, Protokol ORDER BY Objekat, Datum, "
                                                      "Protokol")))
                greskaBaze(QStringLiteral("pazari nisu pročitani"));
            while (q.next()) {
                Grupa g;
                g.objekat = MojModul::NzTekst(q.value(0));
                g.datum = MojModul::NzDatum(q.value(1));
                g.stariKljuc = q.value(2);
                g.protokol = MojModul::NzCeo(g.stariKljuc);
                g.U = MojModul::NzIznos(q.value(3));
                g.G = MojModul::NzIznos(q.value(4));
                g.Z = MojModul::NzIznos(q.value(5));
                g.N = MojModul::NzIznos(q.value(6));
                g.T = MojModul::NzIznos(q.value(7));
                g.TN = MojModul::NzIznos(q.value(8));
                g.R = MojModul::NzIznos(q.value(9));
                g.S = MojModul::NzIznos(q.value(10));
                g.TS = MojModul::NzIznos(q.value(11));
                grupe.append(g);
            }
        }

        // A day whose lines already stand in the general ledger or in another
        // waiting order is not posted again: its VAT is in the book under that
        // posting already.  Re-posting into the same waiting order replaces
        // it instead (below).
        QSet<QPair<QString, QDate>> ranije;
        for (qsizetype i = 0; i < grupe.size();) {
            const Grupa& g = grupe[i];
            bool proknjizen = false;
            if (g.protokol != 0) {
                const QVariant u = m_con.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM Promet WHERE RJ = ? AND Protokol = ?"), {g.objekat, g.protokol});
                const QVariant c = m_con.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE RJ = ? AND Protokol = ? AND Nalog <> ?"),
                    {g.objekat, g.protokol, m_nalog});
                if (!m_con.errors().isEmpty())
                    greskaBaze(QStringLiteral("ranija knjiženja pazara nisu pročitana"));
                proknjizen = MojModul::NzCeo(u) > 0 || MojModul::NzCeo(c) > 0;
            }
            if (!proknjizen) {
                ++i;
                continue;
            }
            m_preskoceniDani << MojModul::FormatDatum(g.datum) + QStringLiteral(" obj.") + g.objekat;
            ranije.insert({g.objekat, g.datum});
            grupe.removeAt(i);
        }
        // Every day of the range was posted before: nothing to post, and no
        // empty order left among the automatic orders.
        if (grupe.isEmpty() && !m_preskoceniDani.isEmpty()) {
            t.rollback();
            m_con.clearErrors();
            m_sveOdbijeno = true;
            return true;
        }

        // The till's sales that carry a book row of their own, once per
        // shop and day.
        for (qsizetype i = 0; kasa && i < grupe.size(); ++i) {
            Grupa& g = grupe[i];
            if (i > 0 && grupe[i - 1].objekat == g.objekat && grupe[i - 1].datum == g.datum)
                continue;
            if (!ProdajeSaRedomKase(m_con, g.objekat, g.datum, g.saRedomKase))
                greskaBaze(QStringLiteral("prodaje kase nisu pročitane"));
        }

        if (!ledger::dodajZaglavljeNaloga(m_con, QStringLiteral("tPrometBr"), m_nalog, m_datumNaloga, m_promena))
            greskaBaze(QStringLiteral("zaglavlje naloga nije upisano"));
        // Lines continue after the order's highest number, in the waiting
        // order and in the ledger alike, so that a posted order keeps its
        // numbers unique.
        const std::optional<qint32> u = ledger::najveciRedBrojNaloga(m_con, QStringLiteral("tPromet"), m_nalog);
        if (!u)
            greskaBaze(QStringLiteral("redni brojevi naloga nisu pročitani"));
        m_redBroj = *u;

        // A shop posted before (any of its days keyed) loses its earlier
        // lines of this order and kind first; decided on the keys as read.
        QSet<QString> ocisti;
        for (const Grupa& g : grupe)
            if (g.protokol != 0)
                ocisti.insert(g.objekat);

        // New keys for the groups without one, in the order of the groups,
        // each stored at once into its takings rows.
        qint64 sledeci = 0;
        for (Grupa& g : grupe) {
            if (g.protokol != 0)
                continue;
            if (sledeci == 0) {
                sledeci = qint64(SledeciProtokol(m_con)) + 1;
                if (!m_con.errors().isEmpty())
                    greskaBaze(QStringLiteral("ključ pazara nije pročitan"));
            }
            if (sledeci > kNajveciKljuc)
                throw Prekid{QStringLiteral("ključevi pazara su iscrpljeni.")};
            g.protokol = qint32(sledeci++);
            const bool bezKljuca = g.stariKljuc.isNull();
            const QString sql = QStringLiteral("UPDATE Pazari SET Protokol = ? WHERE Objekat = ? AND Datum = ? AND ")
                                + (bezKljuca ? QStringLiteral("Protokol IS NULL") : QStringLiteral("Protokol = ?"));
            QVariantList v{g.protokol, g.objekat, g.datum};
            if (!bezKljuca)
                v << MojModul::NzCeo(g.stariKljuc);
            if (!m_con.execute(sql, v))
                greskaBaze(QStringLiteral("ključ pazara nije upisan"));
        }

        for (qsizetype i = 0; i < grupe.size();) {
            qsizetype j = i;
            while (j < grupe.size() && grupe[j].objekat == grupe[i].objekat)
                ++j;
            const QString& objekat = grupe[i].objekat;
            // The keys whose book rows this posting writes: the block's last
            // day's, or each day's.
            QVariantList kljuceviKnjige;
            if (poDanima) {
                for (qsizetype k = i; k < j; ++k)
                    kljuceviKnjige << grupe[k].protokol;
            } else {
                kljuceviKnjige << grupe[j - 1].protokol;
            }
            // The book rows of the posting being replaced go with its lines;
            // the rows of this posting's keys are rewritten in place below.
            if (ocisti.contains(objekat)) {
                QStringList mesta;
                for (qsizetype k = 0; k < kljuceviKnjige.size(); ++k)
                    mesta << QStringLiteral("?");
                QVariantList v{objekat};
                v << kljuceviKnjige << m_nalog << objekat << m_promena;
                if (!m_con.execute(QStringLiteral("DELETE FROM ira WHERE Partner = 'PAZAR' AND Objekat = ? AND Protokol "
                                                  "NOT IN (%1) AND Protokol IN (SELECT Protokol FROM tPromet WHERE "
                                                  "Nalog = ? AND RJ = ? AND Promena = ?)")
                                       .arg(mesta.join(u',')),
                                   v))
                    greskaBaze(QStringLiteral("ranija knjiga pazara objekta %1 nije obrisana").arg(objekat));
            }
            if (ocisti.contains(objekat)
                && !m_con.execute(QStringLiteral("DELETE FROM tPromet WHERE Nalog = ? AND RJ = ? AND Promena = ?"),
                                  {m_nalog, objekat, m_promena}))
                greskaBaze(QStringLiteral("ranije knjiženje objekta %1 nije obrisano").arg(objekat));
            // The shop's discharge takes its walk-in sales off its stock
            // account at the price its stock gave them at.
            const Blok& blok = racuni[objekat];
            const ledger::RazlikaZaliheMP razlika =
                p.opcije[4] && kasa && blok.tipCene == 0 ? razlikaZalihe(p, grupe, i, j, ranije) : ledger::RazlikaZaliheMP{};
            knjiziBlok(p, grupe, i, j, blok, razlika);
            // The rows of groups k0 .. k1 - 1 under the key of the last.
            const auto redKnjige = [&](qsizetype k0, qsizetype k1, const QDate& datum, const QString& dokument) {
                app::UpisIraPodaci r;
                r.tip = 1;
                r.status = 2;
                r.datum = r.dospece = datum;
                r.dokument = dokument;
                r.partner = QStringLiteral("PAZAR");
                r.objekat = objekat;
                for (qsizetype k = k0; k < k1; ++k) {
                    const Grupa& g = grupe[k];
                    if (g.U >= Money())
                        r.nijeCitan += g.U;
                    r.osnovica += (g.G - g.T) + (g.N - g.TN) + (g.S - g.TS);
                    r.osnovica0 += g.Z;
                    r.porez += g.T + g.TN + g.TS;
                    r.osnovicaNs += g.N - g.TN;
                    r.porezNs += g.TN;
                    r.osnovicaSs += g.S - g.TS;
                    r.porezSs += g.TS;
                    // The sales whose book row the till wrote are in the
                    // book already: here only their ledger lines.
                    const IznosiPazara& x = g.saRedomKase;
                    r.osnovica -= (x.iznos - x.pdv) + (x.iznosNS - x.pdvNS) + (x.iznosSS - x.pdvSS);
                    r.osnovica0 -= x.iznos0;
                    r.porez -= x.pdv + x.pdvNS + x.pdvSS;
                    r.osnovicaNs -= x.iznosNS - x.pdvNS;
                    r.porezNs -= x.pdvNS;
                    r.osnovicaSs -= x.iznosSS - x.pdvSS;
                    r.porezSs -= x.pdvSS;
                }
                r.protokol = grupe[k1 - 1].protokol;
                const app::KontirIshod ishod = knjige->UpisIra(m_con, r);
                if (ishod.stanje != app::KontirIshod::Proknjizeno)
                    throw Prekid{QStringLiteral("knjiga izlaznih računa za objekat %1 nije upisana: %2")
                                     .arg(objekat, ishod.tekst.isEmpty() ? m_con.lastErrorText() : ishod.tekst)};
            };
            if (poDanima) {
                // Each day dated on itself, so that it falls into its own
                // month's book and return.
                for (qsizetype k = i; k < j; ++k)
                    redKnjige(k, k + 1, grupe[k].datum,
                              QStringLiteral("Pazar gotovina ") + MojModul::FormatDatum(grupe[k].datum).left(5)
                                  + QStringLiteral(" obj.") + objekat);
            } else {
                redKnjige(i, j, m_datumNaloga,
                          QStringLiteral("Pazar gotovina ") + p.od.left(5) + QStringLiteral(" - ") + p.doDatuma.left(5)
                              + QStringLiteral(" obj.") + objekat);
            }
            i = j;
        }
        if (!ledger::zbirZaglavljaNaloga(m_con, QStringLiteral("tPrometBr"), m_nalog))
            greskaBaze(QStringLiteral("zbir zaglavlja naloga nije upisan"));
        if (!t.commit())
            greskaBaze(QStringLiteral("knjiženje nije završeno"));
    } catch (const Prekid& e) {
        t.rollback();
        m_upisano = 0;
        m_preskoceniDani.clear();
        m_con.clearErrors();
        return neuspeh(e.razlog);
    }
    return true;
}

ledger::RazlikaZaliheMP KnjizenjePazara::razlikaZalihe(const PodaciKnjizenjaPazara& p, const QList<Grupa>& grupe,
                                                      qsizetype od, qsizetype doGrupe,
                                                      const QSet<QPair<QString, QDate>>& ranije)
{
    const QString& objekat = grupe[od].objekat;
    QMap<QDate, RobaDanaPazara> roba;
    if (!RobaPazara(m_con, objekat, grupe[od].datum, grupe[doGrupe - 1].datum, roba))
        throw Prekid{QStringLiteral("roba prodaja kase objekta %1 nije pročitana: %2").arg(objekat, m_con.lastErrorText())};
    // The block's days, each with its takings: the discount lines take a
    // day's discount off the stock account, but for a day of returns
    // outside the client variant, whose goods come back at the receipts'
    // amounts after their discount.  A day another till's takings were
    // posted for before (in the ledger or another order) gave its goods'
    // difference with them.
    QMap<QDate, Money> dani;
    for (qsizetype k = od; k < doGrupe; ++k)
        if (!ranije.contains({objekat, grupe[k].datum}))
            dani[grupe[k].datum] += grupe[k].U;
    ledger::IznosiPoStopama zaliha, prodaja;
    for (auto it = dani.cbegin(); it != dani.cend(); ++it) {
        const auto r = roba.constFind(it.key());
        if (r == roba.cend())
            continue;
        zaliha += r->zaliha;
        prodaja += r->prodaja;
        if (!p.ustar && it.value() < Money())
            prodaja -= r->rabat;
    }
    return ledger::razlikaZaliheMP(zaliha, prodaja);
}

bool KnjizenjePazara::knjiziBlok(const PodaciKnjizenjaPazara& p, const QList<Grupa>& grupe, qsizetype od,
                                 qsizetype doGrupe, const Blok& k, const ledger::RazlikaZaliheMP& d)
{
    const QString& s = grupe[od].objekat;
    const auto& o = p.opcije;
    const bool ustar = p.ustar;
    const Money nula;
    QDate datum;
    qint32 kljuc = 0;
    // Every attempted line takes the next number, also one that stores
    // nothing for two zero amounts.
    const auto linija = [&](const QString& konto, const QString& tekst, Money d, Money c) {
        if (m_redBroj == std::numeric_limits<qint32>::max())
            throw Prekid{QStringLiteral("redni brojevi naloga su iscrpljeni.")};
        const qint32 rb = ++m_redBroj;
        if (!UpisiStavku(rb, konto, s, tekst, QString(), datum, m_promena, d, c, kljuc))
            throw Prekid{QStringLiteral("stavka %1 (konto %2) nije upisana: %3").arg(rb).arg(konto, m_con.lastErrorText())};
    };

    Money prodaja, povrati, popusti, popustiPovrata, pdv, pdvNs, nulta, bruto, brutoNs, pdvSs, brutoSs;
    const QString kontoRealizacSs =
        k.kontoRealizacSs.trimmed().isEmpty() ? k.kontoRealizac + QStringLiteral("15") : k.kontoRealizacSs.trimmed();
    for (qsizetype i = od; i < doGrupe; ++i) {
        const Grupa& g = grupe[i];
        datum = g.datum;
        kljuc = g.protokol;
        if (o[0])
            linija(p.prelazniKonto, QStringLiteral("Pazar gotovina "), g.U, nula);
        if (o[1]) {
            linija(ustar ? QStringLiteral("5430") : p.kontoPorez + s, QStringLiteral("PDV na pazar gotovina"), nula, g.T);
            if (!g.TN.isZero())
                linija(p.kontoPorez + QLatin1Char('7') + s, QStringLiteral("PDV na pazar gotovina NS"), nula, g.TN);
            if (!g.TS.isZero())
                linija(p.kontoPorezSrednje(s), QStringLiteral("PDV na pazar gotovina SS"), nula, g.TS);
        }
        if (o[2]) {
            if (!g.Z.isZero())
                linija(k.kontoRealizac + QLatin1Char('0'), QStringLiteral("Realizacija bez PDV"), nula, g.Z);
            if (!g.N.isZero())
                linija(k.kontoRealizac + QLatin1Char('7'), QStringLiteral("Realizacija Niza St."), ustar ? g.TN : nula,
                       ustar ? g.N : g.N - g.TN);
            if (!g.S.isZero())
                linija(kontoRealizacSs, QStringLiteral("Realizacija Srednja St."), ustar ? g.TS : nula,
                       ustar ? g.S : g.S - g.TS);
            linija(ustar ? QStringLiteral("61112") : k.kontoRealizac, QStringLiteral("Realizacija sa PDV VS"),
                   ustar ? g.T : nula, ustar ? g.G : g.G - g.T);
        }
        if (g.U >= nula) {
            prodaja += g.U;
        } else {
            povrati += g.U;
            popustiPovrata += g.R;
        }
        popusti += g.R;
        pdv += g.T;
        pdvNs += g.TN;
        nulta += g.Z;
        bruto += g.G;
        brutoNs += g.N;
        pdvSs += g.TS;
        brutoSs += g.S;
        const Money zbir = g.Z + g.G + g.N + g.S;
        if (zbir != g.U)
            m_neispravniDani << QStringLiteral("Neispravan unos za datum") + MojModul::FormatDatum(g.datum)
                                    + QStringLiteral(" ukupan pazar je ") + tekstIznosa(g.U)
                                    + QStringLiteral(" a zbir iznosa je ") + tekstIznosa(zbir);
    }

    // The period lines carry the date and key of the block's last day.
    // The VAT share of a discount at the general rate: q to four decimals,
    // each share to a money amount.
    const Money q = Money::fromUnits(
        roundedDivide(__int128(p.stopa.units()) * Money::Scale, (Money::fromInt(100) + p.stopa).units(), Rounding::HalfEven));
    const auto udeo = [&q](Money d) {
        return Money::fromUnits(roundedDivide(__int128(d.units()) * q.units(), Money::Scale, Rounding::HalfEven));
    };
    if (!o[0])
        linija(p.prelazniKonto, QStringLiteral("Pazar obj.") + s, prodaja + povrati, nula);
    if (o[4]) {
        // The stock account falls by what the stock fell by: the sales at
        // the price the shop's stock gave them at.
        linija(k.kontoObj, QStringLiteral("Dnevni pazari"), nula, prodaja + d.ukupno());
        if (!povrati.isZero())
            linija(k.kontoObj, QStringLiteral("Povrati robe"), nula, povrati);
        if (!popusti.isZero()) {
            const Money W = popusti - popustiPovrata;
            linija(k.kontoObj, QStringLiteral("Popusti"), -W, nula);
            if (!ustar) {
                linija(k.kontoRuc, QStringLiteral("Popusti"), nula, -W);
            } else {
                const Money V = udeo(W);
                linija(k.kontoRuc, QStringLiteral("Popusti"), nula, -(W - V));
                linija(p.kontoPorezUkalk + s, QStringLiteral("Popusti"), nula, -V);
                if (!popustiPovrata.isZero()) {
                    const Money V2 = udeo(popustiPovrata);
                    linija(k.kontoObj, QStringLiteral("Popusti na povrat"), -popustiPovrata, nula);
                    linija(k.kontoRuc, QStringLiteral("Popusti na povrat"), nula, -(popustiPovrata - V2));
                    linija(p.kontoPorezUkalk + s, QStringLiteral("Popusti na povrat"), nula, -V2);
                }
            }
        }
    }
    if (!o[1]) {
        linija(p.kontoPorez + s, QStringLiteral("PDV VS na Pazar gotovina"), nula, pdv);
        if (!pdvNs.isZero())
            linija(p.kontoPorez + QLatin1Char('7') + s, QStringLiteral("PDV NS na Pazar gotovina"), nula, pdvNs);
        if (!pdvSs.isZero())
            linija(p.kontoPorezSrednje(s), QStringLiteral("PDV SS na Pazar gotovina"), nula, pdvSs);
    }
    // What the stock gave above the receipts leaves its VAT share through
    // the VAT-in-stock accounts and the rest through the cost of sales.
    const Money pdvZalihe = pdv + d.pdv, pdvNsZalihe = pdvNs + d.pdv7, pdvSsZalihe = pdvSs + d.pdv15;
    if (o[4]) {
        linija(p.kontoPorezUkalk + s, QStringLiteral("Dnevni pazari"), pdvZalihe, nula);
        if (!pdvNsZalihe.isZero())
            linija(p.kontoPorezUkalk + QLatin1Char('7') + s, QStringLiteral("Dnevni pazari"), pdvNsZalihe, nula);
        if (!pdvSsZalihe.isZero())
            linija(p.kontoPorezUkalk + QStringLiteral("15") + s, QStringLiteral("Dnevni pazari"), pdvSsZalihe, nula);
    }
    if (!o[2]) {
        linija(k.kontoRealizac, QStringLiteral("Pazar oporeziv VS"), o[5] ? nula : pdv, o[5] ? bruto - pdv : bruto);
        linija(k.kontoRealizac + QLatin1Char('7'), QStringLiteral("Pazar oporeziv NS"), o[5] ? nula : pdvNs,
               o[5] ? brutoNs - pdvNs : brutoNs);
        linija(k.kontoRealizac + QLatin1Char('0'), QStringLiteral("Pazar 0%"), nula, nulta);
        if (!brutoSs.isZero())
            linija(kontoRealizacSs, QStringLiteral("Pazar oporeziv SS"), o[5] ? nula : pdvSs,
                   o[5] ? brutoSs - pdvSs : brutoSs);
    }
    if (o[4]) {
        const Money sve = bruto + nulta + brutoNs + brutoSs + d.ukupno();
        const Money porez = pdvZalihe + pdvNsZalihe + pdvSsZalihe;
        linija(k.kontoTrosak, QStringLiteral("Dnevni pazar "), o[5] ? sve - porez : sve, o[5] ? nula : porez);
    }
    return true;
}

} // namespace vrk::retail
