#include "production/engine/KnjizenjeNaloga.h"

#include "core/registry/Kontir.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "production/engine/MagacinGotovih.h"
#include "production/engine/RadniNalog.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace vrk::production {

namespace {

bool greska(ado::Connection& con, const QString& opis)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, opis));
    return false;
}

Money kolicina(const QVariant& v)
{
    return MojModul::ZaokruziIznos(v, 4);
}

struct Zaglavlje
{
    QString nalog, magacin, objekat;
    QDate datum;
    qint32 proizvod = 0;
    Money ostvareno, prodCena;
};

bool citajZaglavlje(ado::Connection& con, qint32 broj, Zaglavlje& z)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT RNalog, Datum, Magacin, Objekat, Sifra, Kolicina, ProdCena "
                                      "FROM RNalog WHERE Broj = ?"),
                    {broj}))
        return false;
    if (!q.next())
        return greska(con, QStringLiteral("Ne postoji radni nalog %1").arg(broj));
    z.nalog = MojModul::NzTekst(q.value(0)).trimmed();
    z.datum = MojModul::NzDatum(q.value(1));
    z.magacin = MojModul::NzTekst(q.value(2)).trimmed();
    z.objekat = MojModul::NzTekst(q.value(3)).trimmed();
    z.proizvod = MojModul::NzCeo(q.value(4));
    z.ostvareno = kolicina(q.value(5));
    z.prodCena = MojModul::NzIznos(q.value(6));
    if (!z.datum.isValid())
        z.datum = QDate::currentDate();
    return true;
}

struct Dokument
{
    qint32 protokol = 0;
    qint32 promena = 0;
    QString objekat, dokument;
};

// The goods documents that name the order, in key order.  A document that
// reached the ledger keeps the order as it is: its name is the refusal.
bool dokumentiNaloga(ado::Connection& con, const QString& nalog, QList<Dokument>& out, bool samoNaloga,
                     const QString& zasto)
{
    QSqlQuery q;
    QString sql = QStringLiteral("SELECT Protokol, Promena, Objekat, Dokument FROM Robno WHERE RNalog = ?");
    if (samoNaloga)
        sql += QStringLiteral(" AND Promena IN (241, 122)");
    if (!con.select(q, sql + QStringLiteral(" ORDER BY Protokol"), {nalog}))
        return false;
    while (q.next())
        out << Dokument{MojModul::NzCeo(q.value(0)), MojModul::NzCeo(q.value(1)), MojModul::NzTekst(q.value(2)).trimmed(),
                        MojModul::NzTekst(q.value(3)).trimmed()};
    q.finish();
    for (const Dokument& d : out) {
        bool nijeProcitano = false;
        if (modRobno::PostojiUFinansijskom(d.protokol, &nijeProcitano))
            return greska(con, nijeProcitano ? QStringLiteral("Glavna knjiga nije pročitana.")
                                             : QStringLiteral("Dokument %1 je proknjižen u finansijsko knjigovodstvo, %2")
                                                   .arg(d.dokument, zasto));
    }
    return true;
}

struct Linija
{
    qint32 sifra = 0;
    Money kolicina;
};

struct Trebovanje
{
    Dokument dok;
    QList<Linija> linije;
};

// Lines of the made quantity 0 issue nothing.
bool bezKolicina(const Trebovanje& t)
{
    for (const Linija& l : t.linije)
        if (!l.kolicina.isZero())
            return false;
    return true;
}

QString porukaBezKolicina(const QString& nalog)
{
    return QStringLiteral("Stavke materijala radnog naloga %1 nemaju količine, jer nalog nema urađenu količinu. "
                          "Upišite urađenu količinu naloga, pa ponovo otvorite trebovanja. Trebovanje nije napravljeno.")
        .arg(nalog);
}

// A product the receipt takes in: its own material's value, its share of
// the rest, and the unit price that gives.
struct Proizvod
{
    qint32 sifra = 0;
    Money kolicina, prodCena, vlastita, cena;
};

class Knjizenje
{
public:
    Knjizenje(ado::Connection& con, qint32 broj, bool zbirni = false) : m_con(con), m_broj(broj), m_zbirni(zbirni)
    {
        m_robno.setKonekcija(&con);
    }

    bool knjizi();
    // The requisitions of the warehouses that have none yet, posted.
    bool kreirajTrebovanja();

private:
    bool pripremi();
    bool citajTrebovanja(QList<Trebovanje>& out);
    bool dokumentImaStavke(qint32 protokol, bool& ima);
    bool citajProizvode(QList<Proizvod>& out);
    bool raspodeli(QList<Proizvod>& proizvodi, Money ukupno);
    bool trebovanje(Trebovanje& t, Money& vrednost);
    bool materijalImaUlaz(const Trebovanje& t);
    bool prijemnica(const Dokument& stara, const QList<Proizvod>& proizvodi);
    bool oznaci(qint32 protokol);
    QString dokumentKljuca(qint32 protokol);
    bool citajKnjizenjePrijema();
    bool uKnjigeIdeCeo(Money prijem, Money preneto);
    // An order stored with a shop for its finished goods (before the
    // windows refused one) is refused too, with what to type instead.
    bool primaGotove(const QString& posledica);

    ado::Connection& m_con;
    qint32 m_broj;
    bool m_zbirni;
    Zaglavlje m_z;
    // The receipt's type goes to the ledger: the material then goes to the
    // expense of its warehouse and the product into the stock of its own at
    // the receipt's value, so that each warehouse's stock account moves as
    // its stock does.  A firm whose receipts stay out of the ledger keeps
    // the requisitions as transfers into the finished-goods warehouse.
    bool m_prijemUKnjige = false;
    // Whether the last requisition's journal lines were written.
    bool m_trebovanjeUKnjigama = false;
    goods::clsRobno m_robno;
    std::unique_ptr<app::Kontir> m_kontir;
};

bool Knjizenje::oznaci(qint32 protokol)
{
    return m_con.execute(QStringLiteral("UPDATE Robno SET RNalog = ? WHERE Protokol = ?"), {m_z.nalog, protokol});
}

bool Knjizenje::citajKnjizenjePrijema()
{
    return prijemIdeUKnjige(m_con, m_prijemUKnjige);
}

// A receipt kept out of the ledger leaves the finished-goods account with
// what the requisitions transfer into it.  The product enters its stock at
// the order's whole value, so an order whose costs (or a rounding worth a
// cent) carry it beyond its materials would leave the stock and its account
// apart: such an order is refused with the way out, never posted half.  The
// way out names the code list, the type and its two fields, and the kind
// the requisitions post under, which the receipt can share.
bool Knjizenje::uKnjigeIdeCeo(Money prijem, Money preneto)
{
    const Money razlika = prijem.rounded(2, Rounding::HalfEven) - preneto;
    if (razlika.isZero())
        return true;
    const qint32 vrstaTrebovanja = MojModul::NzCeo(
        m_con.scalar(QStringLiteral("SELECT VrstaNaloga FROM VrstePromena WHERE Promena = ?"), {kTrebovanje}));
    m_con.clearErrors();
    const QString vrsta = vrstaTrebovanja > 0 ? QStringLiteral(" (na primer %1, kao trebovanje, vrsta %2)")
                                                    .arg(vrstaTrebovanja)
                                                    .arg(kTrebovanje)
                                              : QString();
    return greska(m_con,
                  QStringLiteral("Radni nalog %1 nije proknjižen: proizvod ulazi na zalihu po %2, a trebovanja na konto "
                                 "zaliha gotovih proizvoda prenose samo materijal (%3); razliku od %4 (troškovi naloga i zaokruženje cene) "
                                 "ne bi preuzelo finansijsko, jer se primopredajnica (vrsta %5) ne knjiži u finansijsko. "
                                 "U šifarniku \"Vrste promena\" (Sifarnici) upišite promeni %5 \"Vrsta Naloga\"%6 i "
                                 "označite \"Knjiži se u Finansijsko\", pa ponovo knjižite nalog. Ništa nije proknjiženo.")
                      .arg(m_z.nalog, prijem.rounded(2, Rounding::HalfEven).toString(2, u','),
                           preneto.toString(2, u','), razlika.toString(2, u','))
                      .arg(kPrijemnica)
                      .arg(vrsta));
}

bool Knjizenje::primaGotove(const QString& posledica)
{
    QString zasto;
    if (magacinGotovihPrima(m_con, m_z.objekat, &zasto))
        return true;
    return greska(m_con, QStringLiteral("Radni nalog %1, %2: %3 Magacin gotovih proizvoda naloga menja se u prozoru "
                                        "\"Radni nalog\" (Proizvodnja).")
                             .arg(m_z.nalog, posledica, zasto));
}

QString Knjizenje::dokumentKljuca(qint32 protokol)
{
    return MojModul::NzTekst(m_con.scalar(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {protokol}));
}

// One requisition: its lines at the location's price, its stock, the
// moving-average walk of its materials' cards (so the lines carry the price
// the walk gives them), the materials' prices back into the order's lines
// and its journal lines.
bool Knjizenje::trebovanje(Trebovanje& t, Money& vrednost)
{
    const QString mag = t.dok.objekat;
    if (!materijalImaUlaz(t))
        return false;
    const qint32 kljuc = m_robno.NoviDokument(kTrebovanje, m_z.datum, mag, t.dok.protokol, QStringLiteral("0000"),
                                              QString(), QVariant(), QVariant(), m_z.objekat, t.dok.dokument);
    if (kljuc == 0)
        return greska(m_con, QStringLiteral("Trebovanje magacina %1 nije napravljeno").arg(mag));
    if (!oznaci(kljuc))
        return false;
    const bool poNabavnoj =
        MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE Objekat = ?"), {mag})) == 1;
    if (!m_con.errors().isEmpty())
        return false;
    // The lines start at the stock's average purchase price; the walk over
    // the cards then gives each the price its place on the card gives it,
    // which rewrites nothing when no later document stands before it.
    QHash<qint32, std::pair<Money, Money>> stanje;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Sifra, Zalihe, NabavnaVrednost, Cena FROM Stanje WHERE Objekat = ?"),
                          {mag}))
            return false;
        while (q.next()) {
            const Money zalihe = kolicina(q.value(1));
            bool ok = !zalihe.isZero();
            const Money prosecna = ok ? MojModul::NzIznos(q.value(2)).dividedBy(zalihe, &ok) : Money();
            stanje.insert(MojModul::NzCeo(q.value(0)), {ok ? prosecna : Money(), MojModul::NzIznos(q.value(3))});
        }
    }
    for (const Linija& l : t.linije) {
        if (l.kolicina.isZero())
            continue;
        const auto [nab, cenaStanja] = stanje.value(l.sifra);
        qint32 sifra = l.sifra;
        if (!m_robno.NovaStavka(sifra, l.kolicina, poNabavnoj ? nab : cenaStanja, kTrebovanje, Money(), 0, 0, false,
                                nab, Money()))
            return greska(m_con, QStringLiteral("Stavka trebovanja sa šifrom %1 nije upisana").arg(l.sifra));
    }
    if (!m_robno.AzurirajLager(kljuc, false))
        return m_con.errors().isEmpty() ? greska(m_con, QStringLiteral("Stanje robe nije ažurirano")) : false;
    m_robno.setObjekat(mag);
    if (!m_robno.NabCeneDajDokumenta(kljuc))
        return greska(m_con, QStringLiteral("Nabavne cene trebovanja magacina %1 nisu izračunate").arg(mag));
    QList<QVariantList> cene;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Sifra, Izlaz, NabCena FROM RobnoStavke WHERE Protokol = ? ORDER BY RedBroj"),
                          {kljuc}))
            return false;
        while (q.next()) {
            const Money nab = MojModul::ZaokruziIznos(q.value(2), 4);
            vrednost += nab.multipliedBy(kolicina(q.value(1)), 4);
            cene << QVariantList{QVariant::fromValue(nab), m_broj, MojModul::NzCeo(q.value(0)), mag};
        }
    }
    // Only the lines whose price the walk changed are written.
    QHash<qint32, QList<Money>> dosadasnje;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Sifra, Cena FROM RNalog1 WHERE Broj = ? AND Magacin = ?"), {m_broj, mag}))
            return false;
        while (q.next())
            dosadasnje[MojModul::NzCeo(q.value(0))] << MojModul::ZaokruziIznos(q.value(1), 4);
    }
    for (const QVariantList& c : cene) {
        const Money nab = c.at(0).value<Money>();
        bool isto = true;
        for (const Money& d : dosadasnje.value(c.at(2).toInt()))
            isto = isto && d == nab;
        if (!isto
            && !m_con.execute(QStringLiteral("UPDATE RNalog1 SET Cena = ? WHERE Broj = ? AND Sifra = ? AND Magacin = ?"), c))
            return false;
    }
    m_kontir->setKonekcija(&m_con);
    const app::KontirIshod ishod =
        m_kontir->Knjizi(kljuc, kTrebovanje, m_z.datum, mag, QStringLiteral("0000"), dokumentKljuca(kljuc), m_z.datum,
                         m_prijemUKnjige ? QString() : m_z.objekat, QString(), Money(), Money(), QString(), Money());
    if (ishod.neuspeh())
        return m_con.errors().isEmpty() ? greska(m_con, ishod.tekst) : false;
    m_trebovanjeUKnjigama = ishod.proknjizeno();
    // Its order written, the document is marked as the goods window marks
    // its own: one whose order is deleted later is a disagreement, not a
    // document waiting for its posting.
    return !m_trebovanjeUKnjigama || m_robno.OznaciKnjizenoFin(kljuc);
}

// A material the warehouse never took in has nothing on its card to price
// it: its issue would leave at 0, the warehouse's stock would go below zero
// with no value, and the product's cost would miss the material while the
// posting looked whole.  Such a requisition is refused, the materials and
// the way out named, before its document is written.  A material taken in
// at price 0 leaves at 0 as it came, and a service (type 7) is no stock.
bool Knjizenje::materijalImaUlaz(const Trebovanje& t)
{
    QStringList bezUlaza;
    for (const Linija& l : t.linije) {
        if (l.kolicina <= Money())
            continue;
        QSqlQuery q;
        if (!m_con.select(q,
                          QStringLiteral("SELECT a.Artikal, a.NazivArtikla, a.Tip, CASE WHEN EXISTS (SELECT 1 FROM RobnoStavke s "
                                         "INNER JOIN Robno r ON r.Protokol = s.Protokol WHERE r.Objekat = ? AND s.Sifra = a.Sifra "
                                         "AND s.Ulaz > 0) THEN 1 ELSE 0 END FROM Artikli a WHERE a.Sifra = ?"),
                          {t.dok.objekat, l.sifra}))
            return false;
        // An item missing from the code list is refused by the line's own write.
        if (!q.next())
            continue;
        if (MojModul::NzCeo(q.value(2)) == 7 || MojModul::NzCeo(q.value(3)) != 0)
            continue;
        bezUlaza << QStringLiteral("%1 %2 (treba %3)")
                        .arg(MojModul::NzTekst(q.value(0)).trimmed(), MojModul::NzTekst(q.value(1)).trimmed(),
                             l.kolicina.toString(3, u','));
    }
    if (bezUlaza.isEmpty())
        return true;
    return greska(m_con, QStringLiteral("Radni nalog %1: magacin %2 nema ulaza materijala %3, pa bi trebovanje izašlo bez "
                                        "vrednosti: zaliha bi otišla u minus, a materijal ne bi ušao u cenu proizvoda. "
                                        "Proknjižite ulaz materijala u magacin %2 ili u nalogu upišite magacin koji ga ima, "
                                        "pa ponovite. Ništa nije proknjiženo.")
                             .arg(m_z.nalog, t.dok.objekat, bezUlaza.join(QStringLiteral(", "))));
}

bool Knjizenje::prijemnica(const Dokument& stara, const QList<Proizvod>& proizvodi)
{
    const qint32 kljuc = m_robno.NoviDokument(kPrijemnica, m_z.datum, m_z.objekat, stara.protokol, QStringLiteral("0000"),
                                              QString(), QVariant(), QVariant(), m_z.magacin, stara.dokument);
    if (kljuc == 0)
        return greska(m_con, QStringLiteral("Prijemnica gotovih proizvoda nije napravljena"));
    if (!oznaci(kljuc))
        return false;
    for (const Proizvod& p : proizvodi) {
        qint32 sifra = p.sifra;
        if (!m_robno.NovaStavka(sifra, p.kolicina, p.cena, kPrijemnica, Money(), 0, 0, false, p.cena, p.prodCena))
            return greska(m_con, QStringLiteral("Proizvod sa šifrom %1 nije zadužen").arg(p.sifra));
    }
    // An input sets the stock's prices: the product is held at the
    // receipt's cost and selling prices.
    if (!m_robno.AzurirajLager(kljuc, true))
        return m_con.errors().isEmpty() ? greska(m_con, QStringLiteral("Stanje robe nije ažurirano")) : false;
    if (!m_prijemUKnjige)
        return true;
    // The product comes into its warehouse's stock at the receipt's value,
    // with its margin, against the warehouse's production account.
    m_kontir->setKonekcija(&m_con);
    const app::KontirIshod ishod =
        m_kontir->Knjizi(kljuc, kPrijemnica, m_z.datum, m_z.objekat, QStringLiteral("0000"), dokumentKljuca(kljuc),
                         m_z.datum, QString(), QString(), Money(), Money(), QString(), Money());
    if (ishod.neuspeh())
        return m_con.errors().isEmpty() ? greska(m_con, ishod.tekst) : false;
    return !ishod.proknjizeno() || m_robno.OznaciKnjizenoFin(kljuc);
}

// The order's lines per material warehouse; a material that several
// products use is one line of its requisition.
bool Knjizenje::citajTrebovanja(QList<Trebovanje>& out)
{
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Sifra, Magacin, Kolicina FROM RNalog1 WHERE Broj = ? "
                                        "ORDER BY Magacin, Sifra"),
                      {m_broj}))
        return false;
    while (q.next()) {
        const QString mag = MojModul::NzTekst(q.value(1)).trimmed();
        const qint32 sifra = MojModul::NzCeo(q.value(0));
        if (out.isEmpty() || out.last().dok.objekat.compare(mag, Qt::CaseInsensitive) != 0)
            out << Trebovanje{Dokument{0, kTrebovanje, mag, QString()}, {}};
        QList<Linija>& linije = out.last().linije;
        if (!linije.isEmpty() && linije.last().sifra == sifra)
            linije.last().kolicina += kolicina(q.value(2));
        else
            linije << Linija{sifra, kolicina(q.value(2))};
    }
    if (out.isEmpty())
        return greska(m_con, QStringLiteral("Nije ispravan normativ"));
    return true;
}

// The products received: the single order's own, or the collective order's
// rows with a quantity.  A product that has material lines but nothing to
// make would leave its material unaccounted for: the posting is refused.
bool Knjizenje::citajProizvode(QList<Proizvod>& out)
{
    if (!m_zbirni) {
        out << Proizvod{m_z.proizvod, m_z.ostvareno, m_z.prodCena, Money(), Money()};
        return true;
    }
    QSqlQuery q;
    // The lines counted once per product, not looked for per product.
    if (!m_con.select(q, QStringLiteral("SELECT p.Sifra, p.Kolicina, p.ProdCena, COALESCE(m.n, 0) FROM RNalogProizvod p "
                                        "LEFT JOIN (SELECT ProizvodId, COUNT(*) AS n FROM RNalog1 WHERE Broj = ? "
                                        "GROUP BY ProizvodId) m ON m.ProizvodId = p.Sifra "
                                        "WHERE p.RNalogId = ? ORDER BY p.Sifra"),
                      {m_broj, m_broj}))
        return false;
    while (q.next()) {
        const Proizvod p{MojModul::NzCeo(q.value(0)), kolicina(q.value(1)), MojModul::NzIznos(q.value(2)), Money(),
                         Money()};
        if (!p.kolicina.isZero())
            out << p;
        else if (MojModul::NzCeo(q.value(3)) > 0)
            return greska(m_con, QStringLiteral("Proizvod %1 ima stavke materijala a nema količinu, nalog se ne može "
                                                "knjižiti.")
                                     .arg(p.sifra));
    }
    if (out.isEmpty())
        return greska(m_con, QStringLiteral("Nalog nema proizvode sa količinom, ne može se knjižiti."));
    return true;
}

// Each product carries the value of its own material lines at the posted
// prices; what the requisitions and costs hold beyond that (lines entered
// by hand, costs, the issued quantities that differ from the lines) is
// shared in proportion to those values, the last product taking the rest,
// so the products together carry exactly the order's total.
bool Knjizenje::raspodeli(QList<Proizvod>& proizvodi, Money ukupno)
{
    if (m_zbirni) {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT ProizvodId, Kolicina, Cena FROM RNalog1 WHERE Broj = ?"), {m_broj}))
            return false;
        QHash<qint32, Money> vlastita;
        while (q.next())
            vlastita[MojModul::NzCeo(q.value(0))] +=
                MojModul::ZaokruziIznos(q.value(2), 4).multipliedBy(kolicina(q.value(1)), 4);
        for (Proizvod& p : proizvodi)
            p.vlastita = vlastita.value(p.sifra);
    }
    Money zbir;
    for (const Proizvod& p : std::as_const(proizvodi))
        zbir += p.vlastita;
    const Money ostatak = ukupno - zbir;
    Money podeljeno;
    for (qsizetype i = 0; i < proizvodi.size(); ++i) {
        Proizvod& p = proizvodi[i];
        Money udeo;
        if (i + 1 == proizvodi.size())
            udeo = ostatak - podeljeno;
        else if (zbir > Money())
            udeo = Money::fromUnits(static_cast<int64_t>(
                roundedDivide(__int128(ostatak.units()) * p.vlastita.units(), zbir.units(), Rounding::HalfEven)));
        podeljeno += udeo;
        bool ok = true;
        p.cena = (p.vlastita + udeo).dividedBy(p.kolicina, &ok).rounded(4, Rounding::HalfEven);
        if (!ok)
            return greska(m_con, QStringLiteral("Cena proizvoda %1 nije izračunata").arg(p.sifra));
    }
    return true;
}

bool Knjizenje::pripremi()
{
    if (!citajZaglavlje(m_con, m_broj, m_z))
        return false;
    if (!m_zbirni && m_z.ostvareno.isZero())
        return greska(m_con, QStringLiteral("Nalog nema ostvarenu količinu, ne može se knjižiti."));
    if (m_z.nalog.isEmpty())
        return greska(m_con, QStringLiteral("Radni nalog nema broj, ne može se knjižiti."));
    if (!primaGotove(QStringLiteral("ne može se knjižiti")))
        return false;
    m_kontir = app::Kontir::napravi();
    if (!m_kontir)
        return greska(m_con, app::Kontir::porukaNedostupno());
    return citajKnjizenjePrijema();
}

bool Knjizenje::kreirajTrebovanja()
{
    if (!citajZaglavlje(m_con, m_broj, m_z))
        return false;
    if (m_z.nalog.isEmpty())
        return greska(m_con, QStringLiteral("Radni nalog nema broj, trebovanja se ne mogu napraviti."));
    if (!primaGotove(QStringLiteral("trebovanja se ne mogu napraviti")))
        return false;
    QList<Trebovanje> trebovanja;
    QList<Dokument> postojeci;
    if (!citajTrebovanja(trebovanja)
        || !dokumentiNaloga(m_con, m_z.nalog, postojeci, true, QStringLiteral("trebovanja se ne mogu napraviti.")))
        return false;
    m_kontir = app::Kontir::napravi();
    if (!m_kontir || !citajKnjizenjePrijema())
        return m_kontir ? false : greska(m_con, app::Kontir::porukaNedostupno());
    // A warehouse whose requisition holds lines keeps it; one whose
    // requisition holds none (made before the order had quantities) gets
    // its lines under its own key; a warehouse with nothing to issue gets
    // no empty requisition, which would pass for the material issued.
    QList<Trebovanje> nova;
    for (Trebovanje& tr : trebovanja) {
        bool izdato = false;
        for (const Dokument& d : std::as_const(postojeci)) {
            if (d.promena != kTrebovanje || d.objekat.compare(tr.dok.objekat, Qt::CaseInsensitive) != 0)
                continue;
            bool imaStavke = false;
            if (!dokumentImaStavke(d.protokol, imaStavke))
                return false;
            if (imaStavke)
                izdato = true;
            else if (tr.dok.protokol == 0)
                tr.dok = d;
        }
        if (izdato)
            continue;
        if (bezKolicina(tr))
            continue;
        nova << tr;
    }
    if (nova.isEmpty()) {
        bool ikad = false;
        for (const Trebovanje& tr : std::as_const(trebovanja))
            ikad = ikad || !bezKolicina(tr);
        if (!ikad)
            return greska(m_con, porukaBezKolicina(m_z.nalog));
        return true;
    }
    ado::Transaction t(m_con);
    if (!t.isActive())
        return false;
    Money vrednost;
    for (Trebovanje& tr : nova) {
        if (tr.dok.protokol != 0 && !m_robno.BrisiStanje(tr.dok.protokol, false))
            return m_con.errors().isEmpty()
                       ? greska(m_con, QStringLiteral("Dokument %1 nije razknjižen").arg(tr.dok.dokument))
                       : false;
        if (!trebovanje(tr, vrednost))
            return false;
    }
    // The cost price counts what was just issued.
    if (RadniNalog n(m_con); !n.ObracunajNalog(m_broj))
        return greska(m_con, n.poruka());
    return t.commit();
}

bool Knjizenje::dokumentImaStavke(qint32 protokol, bool& ima)
{
    const QVariant n = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol});
    if (!m_con.errors().isEmpty())
        return false;
    ima = MojModul::NzCeo(n) > 0;
    return true;
}

bool Knjizenje::knjizi()
{
    if (!pripremi())
        return false;
    QList<Trebovanje> trebovanja;
    QList<Proizvod> proizvodi;
    if (!citajProizvode(proizvodi) || !citajTrebovanja(trebovanja))
        return false;

    QList<Dokument> postojeci;
    if (!dokumentiNaloga(m_con, m_z.nalog, postojeci, true, QStringLiteral("nalog se ne može ponovo knjižiti.")))
        return false;

    ado::Transaction t(m_con);
    if (!t.isActive())
        return false;
    // A requisition already issued keeps its quantities; the warehouses
    // without one issue what the order's lines say.
    QList<Trebovanje> izdata;
    Dokument prijem;
    for (const Dokument& d : std::as_const(postojeci)) {
        if (d.promena == kPrijemnica) {
            if (prijem.protokol == 0)
                prijem = d;
        } else {
            Trebovanje tr{d, {}};
            QSqlQuery q;
            if (!m_con.select(q, QStringLiteral("SELECT Sifra, Izlaz FROM RobnoStavke WHERE Protokol = ? ORDER BY RedBroj"),
                              {d.protokol}))
                return false;
            while (q.next())
                tr.linije << Linija{MojModul::NzCeo(q.value(0)), kolicina(q.value(1))};
            izdata << tr;
        }
        if (!m_robno.BrisiStanje(d.protokol, false))
            return m_con.errors().isEmpty() ? greska(m_con, QStringLiteral("Dokument %1 nije razknjižen").arg(d.dokument))
                                            : false;
    }
    // A requisition without lines (made before the order had quantities)
    // issued nothing: it issues what the order's lines say, under its key.
    for (const Trebovanje& tr : std::as_const(trebovanja)) {
        bool ima = false;
        for (Trebovanje& i : izdata)
            if (i.dok.objekat.compare(tr.dok.objekat, Qt::CaseInsensitive) == 0) {
                if (!ima && i.linije.isEmpty())
                    i.linije = tr.linije;
                ima = true;
            }
        if (!ima)
            izdata << tr;
    }

    // What the requisitions carry into the finished-goods account when the
    // receipt stays out of the ledger: each one's value to the cent, as its
    // journal lines take it.
    Money prenetoUKnjige;
    bool trebovanjaUKnjigama = false;
    for (Trebovanje& tr : izdata) {
        Money vrednost;
        if (!trebovanje(tr, vrednost))
            return false;
        if (m_trebovanjeUKnjigama) {
            prenetoUKnjige += vrednost.rounded(2, Rounding::HalfEven);
            trebovanjaUKnjigama = true;
        }
    }

    // The costs without the rounding of an earlier posting.
    if (!m_con.execute(QStringLiteral("DELETE FROM RNalogR WHERE Broj = ? AND Sifra = ?"), {m_broj, kSifraZaokruzenja}))
        return false;
    qint32 redBroj = 0;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RedBroj FROM RNalogR WHERE Broj = ?"), {m_broj}))
            return false;
        while (q.next())
            redBroj = std::max(redBroj, MojModul::NzCeo(q.value(0)));
    }
    // The order's value by the rule the window's calculation reads too:
    // the material as the requisitions just posted issued it, and the
    // costs; so the cost price posted is the one "Obračunaj" shows.
    ZbiroviNaloga zbirovi;
    if (!RadniNalog(m_con).IzracunajZbirove(m_broj, zbirovi))
        return greska(m_con, QStringLiteral("Vrednost radnog naloga %1 nije pročitana").arg(m_z.nalog));
    const Money ukupno = zbirovi.ukupno();
    if (!raspodeli(proizvodi, ukupno))
        return false;
    Money prijemVrednost;
    for (const Proizvod& p : std::as_const(proizvodi))
        prijemVrednost += p.cena.multipliedBy(p.kolicina, 4);
    // What the unit prices leave over or short is a cost of its own, so the
    // requisitions and the costs come to the receipt exactly.
    const Money zaokruzenje = prijemVrednost - ukupno;
    if (!m_prijemUKnjige && trebovanjaUKnjigama && !uKnjigeIdeCeo(prijemVrednost, prenetoUKnjige))
        return false;
    if (!zaokruzenje.isZero()
        && !m_con.execute(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                         "VALUES (?, ?, ?, 0, 0, ?)"),
                          {m_broj, redBroj + 1, kSifraZaokruzenja, QVariant::fromValue(zaokruzenje)}))
        return false;
    if (m_zbirni) {
        for (const Proizvod& p : std::as_const(proizvodi))
            if (!m_con.execute(QStringLiteral("UPDATE RNalogProizvod SET Cena = ? WHERE RNalogId = ? AND Sifra = ?"),
                               {p.cena.toDouble(), m_broj, p.sifra}))
                return false;
    } else if (!m_con.execute(QStringLiteral("UPDATE RNalog SET Cena = ? WHERE Broj = ?"),
                              {QVariant::fromValue(proizvodi.first().cena), m_broj})) {
        return false;
    }
    if (!prijemnica(prijem, proizvodi))
        return false;
    return t.commit();
}

} // namespace

bool prijemIdeUKnjige(ado::Connection& con, bool& knjizi)
{
    knjizi = false;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT VrstaNaloga, KFinansijsko FROM VrstePromena WHERE Promena = ?"),
                    {kPrijemnica}))
        return false;
    knjizi = q.next() && MojModul::NzCeo(q.value(0)) != 0 && MojModul::NzCeo(q.value(1)) != 0;
    return true;
}

QString nazivZaokruzenja()
{
    return QStringLiteral("Zaokruženje");
}

bool RNalogKnjizi(ado::Connection& con, qint32 broj)
{
    Knjizenje k(con, broj);
    return k.knjizi();
}

bool RNalogZbirniKnjizi(ado::Connection& con, qint32 broj)
{
    Knjizenje k(con, broj, true);
    return k.knjizi();
}

bool RNalogTrebovanjeKreiraj(ado::Connection& con, const QString& nalog)
{
    const QVariant broj = con.scalar(QStringLiteral("SELECT Broj FROM RNalog WHERE RNalog = ? ORDER BY Broj"),
                                     {nalog.trimmed()});
    if (!con.errors().isEmpty())
        return false;
    if (!broj.isValid() || broj.isNull())
        return greska(con, QStringLiteral("Ne postoji radni nalog %1").arg(nalog.trimmed()));
    Knjizenje k(con, MojModul::NzCeo(broj));
    return k.kreirajTrebovanja();
}

bool RNalogBrisi(ado::Connection& con, qint32 broj)
{
    Zaglavlje z;
    if (!citajZaglavlje(con, broj, z))
        return false;
    QList<Dokument> dokumenti;
    if (!z.nalog.isEmpty()
        && !dokumentiNaloga(con, z.nalog, dokumenti, false, QStringLiteral("radni nalog se ne može obrisati.")))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    goods::clsRobno robno;
    robno.setKonekcija(&con);
    for (const Dokument& d : std::as_const(dokumenti))
        if (!robno.BrisiStanje(d.protokol, false))
            return con.errors().isEmpty() ? greska(con, QStringLiteral("Dokument %1 nije razknjižen").arg(d.dokument))
                                          : false;
    for (const char* tabela : {"RNalog1", "RNalogR", "RNalog"})
        if (!con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(QLatin1String(tabela)), {broj}))
            return false;
    if (db::catalogHasRelation(con, QStringLiteral("RNalogProizvod"), db::RelationKind::Table)
        && !con.execute(QStringLiteral("DELETE FROM RNalogProizvod WHERE RNalogId = ?"), {broj}))
        return false;
    return t.commit();
}

void registrujProcedureNaloga()
{
    ado::ProcedureRegistry::add(QStringLiteral("RNalogKnjizi"), [](ado::ProcedureCall& call) {
        return RNalogKnjizi(call.connection, MojModul::NzCeo(call.value(QStringLiteral("@Broj"))));
    });
    ado::ProcedureRegistry::add(QStringLiteral("RNalogZbirniKnjizi"), [](ado::ProcedureCall& call) {
        return RNalogZbirniKnjizi(call.connection, MojModul::NzCeo(call.value(QStringLiteral("@Broj"))));
    });
    ado::ProcedureRegistry::add(QStringLiteral("RNalogTrebovanjeKreiraj"), [](ado::ProcedureCall& call) {
        return RNalogTrebovanjeKreiraj(call.connection, MojModul::NzTekst(call.value(QStringLiteral("@RNalog"))));
    });
    ado::ProcedureRegistry::add(QStringLiteral("RNalogBrisi"), [](ado::ProcedureCall& call) {
        return RNalogBrisi(call.connection, MojModul::NzCeo(call.value(QStringLiteral("@Broj"))));
    });
}

} // namespace vrk::production
