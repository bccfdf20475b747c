#include "retail/till/KnjizenjeKase.h"
#include "retail/till/KasaPodaci.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/PdvDokumenta.h"
#include "db/Savepoint.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoKnjizenje.h"
#include "goods/modRobno.h"
#include "goods/posting/NijeZaFinansijsko.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <limits>
#include <memory>
#include <optional>

namespace vrk::retail::kasa {

namespace {

constexpr int64_t kSto = 100 * Money::Scale;

Money iznosIz(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromDouble(MojModul::NzBroj(v));
}

// One summary of a document's lines per rate; the rounding is the
// database's half to even, the same on both dialects.
QString upitZbira(bool usluge)
{
    return QStringLiteral("SELECT iz.Stopa AS Stopa, SUM(%2) AS Izn, "
                          "SUM(round_he(round_he(iz.Kolicina * iz.Cena, 2) * (iz.Rabat / 100), 2)) AS Popust "
                          "FROM Izlaz iz LEFT JOIN Artikli a ON iz.Sifra = a.Sifra "
                          "WHERE iz.Broj = ? AND %1 GROUP BY iz.Broj, iz.Stopa")
        .arg(usluge ? QStringLiteral("a.Tip = 7") : QStringLiteral("a.Tip <> 7"), netoStavke(QStringLiteral("iz")));
}

struct Zaglavlje
{
    qint32 promena = 0, placanje = 0, protokol = 0;
    QDate datum, valuta;
    QString objekat, partner, dokument;
    bool knjizeno = false;
};

bool procitajZaglavlje(ado::Connection& con, qint32 broj, Zaglavlje& z)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Promena, Placanje, Datum, Objekat, Partner, Dokument, Valuta, Knjizeno, "
                                "Protokol FROM Izlaz0 WHERE Broj = ?"),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj})
        || rs.eof())
        return false;
    z.promena = MojModul::NzCeo(rs.value(QStringLiteral("Promena")));
    z.placanje = MojModul::NzCeo(rs.value(QStringLiteral("Placanje")));
    z.datum = rs.value(QStringLiteral("Datum")).toDate();
    z.valuta = rs.value(QStringLiteral("Valuta")).toDate();
    z.objekat = MojModul::NzTekst(rs.value(QStringLiteral("Objekat")));
    z.partner = MojModul::NzTekst(rs.value(QStringLiteral("Partner")));
    z.dokument = MojModul::NzTekst(rs.value(QStringLiteral("Dokument")));
    z.knjizeno = MojModul::NzDaNe(rs.value(QStringLiteral("Knjizeno")));
    z.protokol = MojModul::NzCeo(rs.value(QStringLiteral("Protokol")));
    return true;
}

// The stock effect of a type; an unknown type is never posted to stock.
int zaliheVrste(ado::Connection& con, qint32 promena)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Zalihe FROM VrstePromena WHERE Promena = ?"), con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly, {promena})
        || rs.eof())
        return 0;
    return MojModul::NzCeo(rs.value(0));
}

QString porukaGreske(qint64 broj, const QString& tekst)
{
    return QStringLiteral("Neispravno knjizenje dokumenta. %1 %2").arg(broj).arg(tekst);
}

// A document as its message names it: its number, else its key.
QString oznaka(const Zaglavlje& z, qint32 broj)
{
    return z.dokument.isEmpty() ? QString::number(broj) : z.dokument;
}

QString razlog(const app::KontirIshod& i)
{
    return i.neuspeh() && !i.tekst.isEmpty() ? QStringLiteral(": ") + i.tekst : QString();
}

} // namespace

QString netoStavke(const QString& tabela)
{
    return QStringLiteral("round_he(round_he(%1.Kolicina * %1.Cena, 2) * (1 - %1.Rabat / 100), 2)").arg(tabela);
}

QString pdvIzBrutaSql(const QString& iznos, const QString& stopa, bool usluge)
{
    // The quotient of a cent amount by 100 + rate lies far enough from a tie
    // for the fifteen-digit reading of round_he to round it as the exact one.
    const QString odnos = usluge ? QStringLiteral("round_he(%1 / (100.0 + %1), 4)").arg(stopa)
                                 : QStringLiteral("%1 / (100.0 + %1)").arg(stopa);
    return QStringLiteral("(CASE WHEN %2 <= -100 THEN 0 ELSE round_he(%1 * %3, 2) END)").arg(iznos, stopa, odnos);
}

bool kasaKnjiziVrstu(int promena, int placanje)
{
    return promena != kParagonBlok || (app::opcije().OpcijaUstar && placanje != 2);
}

bool kasaKnjiziProdaju(int promena, int placanje, const QString& partner)
{
    return partner.trimmed() != QLatin1String("0000") && kasaKnjiziVrstu(promena, placanje);
}

Money pdvRobe(Money iznos, Money stopa)
{
    // Rounded once from the exact quotient: taking the base to four
    // decimals first gives a wrong cent on about one amount in a hundred.
    return db::porezUBrutu(iznos, stopa);
}

Money pdvUsluge(Money iznos, Money stopa)
{
    if (stopa.units() <= -kSto)
        return Money();
    const Money odnos = Money::fromUnits(
        roundedDivide(__int128(stopa.units()) * Money::Scale, kSto + stopa.units(), Rounding::HalfEven));
    return iznos.multipliedBy(odnos, 2);
}

bool zbirZaKnjizenje(ado::Connection& con, qint32 broj, bool usluge, app::Kontir::IznosiMP& out, QString* greska)
{
    out = {};
    ado::Recordset rs;
    if (!rs.open(upitZbira(usluge), con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj})) {
        if (greska)
            *greska = con.lastErrorText();
        return false;
    }
    const Money deset = Money::fromInt(10), petnaest = Money::fromInt(15);
    for (; !rs.eof(); rs.moveNext()) {
        const Money stopa = iznosIz(rs.value(QStringLiteral("Stopa")));
        const Money izn = iznosIz(rs.value(QStringLiteral("Izn")));
        const Money popust = iznosIz(rs.value(QStringLiteral("Popust"))).rounded(2, Rounding::HalfEven);
        const Money pdv = usluge ? pdvUsluge(izn, stopa) : pdvRobe(izn, stopa);
        out.mIznos += izn.rounded(2, Rounding::HalfEven);
        if (stopa.isZero()) {
            out.mIznosNula += izn;
            out.mRabatNula += popust;
        } else if (stopa < deset) {
            out.mIznos7 += izn;
            out.mRabat7 += popust;
            out.mPorez7 += pdv;
        } else if (stopa == petnaest) {
            out.mIznos15 += izn;
            out.mRabat15 += popust;
            out.mPorez15 += pdv;
        } else {
            out.mRabat += popust;
            out.mPorez += pdv;
        }
    }
    return true;
}

qint32 knjiziURobno(ado::Connection& con, qint32 broj, qint32 promena)
{
    goods::clsRobno robno;
    robno.setKonekcija(&con);
    const qint32 protokol = robno.Knjizi(broj, promena, QStringLiteral("Izlaz"));
    // The run lists each refused document with its reason once the run is
    // over; the posting's own texts go there, not into boxes while the
    // document's transaction is open.
    const QStringList razlozi = robno.uzmiOdlozenePoruke();
    if (protokol <= 0 && !razlozi.isEmpty()) {
        const QString baza = con.lastErrorText();
        con.clearErrors();
        QString tekst = razlozi.join(u' ');
        if (!baza.isEmpty() && !tekst.contains(baza))
            tekst += u' ' + baza;
        con.addError(ado::AdoError{QStringLiteral("HY000"), tekst, QString(), ado::ErrorKind::Other});
    }
    return protokol;
}

IshodKnjizenja knjiziDokumente(ado::Connection& con, const QList<qint32>& brojevi, const KnjizenjeRobe& robno)
{
    IshodKnjizenja ishod;
    QString dodaci;
    QStringList nisuProknjizeni;
    const bool zakljucavanje = app::opcije().Zabrana && !app::prava().PravoSuperuser;
    std::unique_ptr<app::Kontir> kontir;

    for (qint32 broj : brojevi) {
        Zaglavlje z;
        if (!procitajZaglavlje(con, broj, z)) {
            ishod.robnoUspelo = false;
            continue;
        }
        // A document already in the general ledger stays as it is.
        if (zakljucavanje && z.knjizeno) {
            bool greska = false;
            if (z.protokol == 0 || modRobno::PostojiUFinansijskom(z.protokol, &greska) || greska) {
                ishod.robnoUspelo = false;
                dodaci += (dodaci.isEmpty() ? QString() : QStringLiteral(" "))
                          + QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE");
                continue;
            }
        }
        if (zaliheVrste(con, z.promena) == 0) {
            if (brojevi.size() == 1) {
                ishod.robnoUspelo = false;
                ishod.status = QStringLiteral("Dokument nije proknjižen zbog toga što za ovaj tip dokumenta nije "
                                              "dozvoljeno knjiženje");
                return ishod;
            }
            continue;
        }
        // The document's stock posting and its ledger steps are one unit: a
        // refused ledger step takes the stock posting back, and the run goes
        // on with the next document.
        ado::Transaction dokument(con);
        std::optional<db::Savepoint> tacka;
        if (dokument.isActive())
            tacka.emplace(con);
        if (!dokument.isActive() || !tacka->isActive()) {
            ishod.robnoUspelo = false;
            nisuProknjizeni << QStringLiteral("%1: %2").arg(oznaka(z, broj), con.lastErrorText());
            continue;
        }
        // The document's header first, held until its posting ends and as
        // the run read it: one deleted or posted meanwhile is passed over
        // with its reason, before anything of it is written.  The numbering
        // lock the stock posting takes anyway comes first, as in every
        // posting, so that two of them never wait for each other crosswise.
        if (!db::lockNumbering(con)) {
            ishod.robnoUspelo = false;
            nisuProknjizeni << QStringLiteral("%1: %2").arg(oznaka(z, broj), con.lastErrorText());
            con.clearErrors();
            continue;
        }
        {
            db::ZaglavljeKnjizenja g;
            g.tabela = QStringLiteral("Izlaz0");
            g.vrednost = broj;
            g.oznaka = oznaka(z, broj);
            g.vidjeno = true;
            g.knjizeno = z.knjizeno ? 1 : 0;
            g.protokol = z.protokol;
            const db::ZakljucanoKnjizenje zk(con, g);
            if (!zk.dozvoljeno()) {
                ishod.robnoUspelo = false;
                ishod.prikaziKnjizeno = false;
                nisuProknjizeni << zk.razlog();
                con.clearErrors();
                continue;
            }
        }
        // The till's prices hold their VAT: its lines say so to the stock
        // posting, also in books whose line table still gives them the old
        // default, so the document's amount is the total of its lines.
        if (!con.execute(QStringLiteral("UPDATE Izlaz SET Porez = 0 WHERE Broj = ? AND COALESCE(Porez, 1) <> 0"),
                         {broj})) {
            ishod.robnoUspelo = false;
            nisuProknjizeni << QStringLiteral("%1: %2").arg(oznaka(z, broj), con.lastErrorText());
            continue;
        }
        const qint32 protokol = robno(con, broj, z.promena);
        if (protokol <= 0) {
            ishod.robnoUspelo = false;
            ishod.prikaziKnjizeno = false;
            // The database's reason, where the goods posting left one.
            if (!con.lastErrorText().isEmpty())
                nisuProknjizeni << QStringLiteral("%1: %2").arg(oznaka(z, broj), con.lastErrorText());
            con.clearErrors();
            continue;
        }

        if (!kasaKnjiziVrstu(z.promena, z.placanje)) {
            if (!tacka->release() || !dokument.commit()) {
                ishod.robnoUspelo = false;
                nisuProknjizeni << QStringLiteral("%1: %2").arg(oznaka(z, broj), con.lastErrorText());
                continue;
            }
            ishod.proknjizeni << broj;
            continue;
        }

        app::Kontir::IznosiMP usluge, roba;
        QString greska;
        if (!zbirZaKnjizenje(con, broj, true, usluge, &greska) || !zbirZaKnjizenje(con, broj, false, roba, &greska)) {
            ishod.prekinuto = true;
            ishod.greska = porukaGreske(-1, greska);
            ishod.status = dodaci;
            return ishod;
        }
        if (!kontir) {
            kontir = app::Kontir::napravi();
            // The ledger joins the document's transaction on this connection.
            if (kontir)
                kontir->setKonekcija(&con);
        }
        QString odbijeno;

        app::KontirIshod r = kontir ? kontir->KnjiziIzlMP(protokol, z.promena, z.datum, z.objekat, z.partner,
                                                          z.dokument, z.valuta, roba)
                                    : app::KontirIshod::greska(-1, app::Kontir::porukaNedostupno());
        QString doknjizenja;
        if (r.proknjizeno() && !r.neuravnotezen.isEmpty()) {
            doknjizenja += QStringLiteral(" ") + r.neuravnotezen;
            ishod.neuravnotezeni << QStringLiteral("Račun ") + z.dokument
                                        + QStringLiteral(" je proknjižen u robno knjigovodstvo. ") + r.neuravnotezen;
        } else if (r.proknjizeno() && z.partner.trimmed() == QLatin1String("0000")) {
            // The walk-in customer's sale writes no order line of its own:
            // it reaches the ledger with the day's takings.
            doknjizenja += QStringLiteral(" U finansijsko ide sa dnevnim pazarom");
        } else if (r.proknjizeno()) {
            doknjizenja += QStringLiteral(" Proknjižena u finansijsko");
        } else if (r.neuspeh()) {
            odbijeno = r.tekst.isEmpty() ? QStringLiteral("knjiženje u finansijsko nije uspelo") : r.tekst;
        } else if (const QString van = goods::nijeZaFinansijsko(con, z.promena); !van.isEmpty()) {
            doknjizenja += van;
        } else {
            doknjizenja += QStringLiteral(" Nije proknjižena u finansijsko") + razlog(r);
        }

        if (odbijeno.isEmpty() && usluge.mIznos > Money()) {
            const qint64 kljuc = qint64(protokol) + kPomakUsluga;
            if (kljuc > std::numeric_limits<qint32>::max()) {
                ishod.prekinuto = true;
                ishod.greska = porukaGreske(6, QStringLiteral("Ključ knjiženja usluga je prevelik (%1).").arg(kljuc));
                ishod.status = dodaci;
                return ishod;
            }
            r = kontir ? kontir->KnjiziIzlUslugeMP(qint32(kljuc), kPromenaUsluga, z.datum, z.objekat, z.partner,
                                                  z.dokument, z.valuta, usluge)
                       : app::KontirIshod::greska(-1, app::Kontir::porukaNedostupno());
            if (r.proknjizeno()) {
                doknjizenja += QStringLiteral(" Proknjižene usluge u finansijsko");
            } else if (r.neuspeh()) {
                odbijeno = r.tekst.isEmpty() ? QStringLiteral("knjiženje usluga u finansijsko nije uspelo") : r.tekst;
            } else {
                doknjizenja += QStringLiteral(" Nisu proknjižene usluge u finansijsko") + razlog(r);
            }
        }
        if (odbijeno.isEmpty() && (!tacka->release() || !dokument.commit()))
            odbijeno = con.lastErrorText();
        if (!odbijeno.isEmpty()) {
            // The savepoint's and the transaction's ends take the document back.
            tacka.reset();
            dokument.rollback();
            ishod.robnoUspelo = false;
            nisuProknjizeni << QStringLiteral("%1: %2").arg(oznaka(z, broj), odbijeno);
            continue;
        }
        ishod.proknjizeni << broj;
        if (doknjizenja.contains(QStringLiteral(" Proknjižen")))
            ishod.prikaziKnjizeno = true;
        dodaci += doknjizenja;
    }
    if (!nisuProknjizeni.isEmpty()) {
        ishod.neproknjizeni = nisuProknjizeni;
        dodaci += (dodaci.isEmpty() ? QString() : QStringLiteral(" "))
                  + QStringLiteral("Nisu proknjiženi dokumenti: ") + nisuProknjizeni.join(QStringLiteral("; "));
    }

    if (ishod.robnoUspelo) {
        ishod.status = QStringLiteral("Dokument proknjižen") + dodaci;
        ishod.prikaziKnjizeno = true;
    } else {
        ishod.status = dodaci.trimmed();
    }
    return ishod;
}

} // namespace vrk::retail::kasa
