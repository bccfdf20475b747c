#include "retail/till/KasaKraj.h"

#include "db/ConnectionHelpers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "goods/ModStr.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/KasaPro.h"
#include "retail/till/KnjizenjeKase.h"

#include <QtSql/QSqlQuery>

#include <optional>
#include <utility>

namespace vrk::retail::kasakraj {

namespace {

// The document text of the closing's cash line in the trade book.
const QString kDokumentGotovine = QStringLiteral("PAZAR Gotivina");

// Parameter type codes of the routine's arguments.
constexpr int kDatum = 7;
constexpr int kUnicodeTekst = 202;

// A day is every moment from its start to the next day's start, so a date
// stored with a time of day still counts.
QString uslovDana()
{
    return QStringLiteral(" Izlaz0.Datum >= ? AND Izlaz0.Datum < ? AND Izlaz0.Objekat = ? AND Izlaz0.Knjizeno <> 0 ");
}

QVariantList vrednostiDana(const QDate& datum, const QString& objekat)
{
    return {datum, datum.addDays(1), objekat};
}

} // namespace

bool imaOtvorenih(ado::Connection& con)
{
    QSqlQuery q;
    return con.select(q, QStringLiteral("SELECT Broj FROM Izlaz0 WHERE OK = 0 LIMIT 1")) && q.next();
}

QStringList prodavnice(ado::Connection& con)
{
    QStringList out;
    QSqlQuery q;
    if (con.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE Tip = 3")))
        while (q.next())
            out << q.value(0).toString();
    return out;
}

bool zbirPlacanja(ado::Connection& con, const QDate& datum, const QString& objekat, Izbor izbor, int smena,
                  ado::Recordset& out)
{
    // The closed review takes the discount from the line amount, the open
    // one from quantity times price: each as the day's printout showed it.
    const QString popust = izbor == Izbor::Otvoreni
                               ? QStringLiteral("round_he(Izlaz.Kolicina * Izlaz.Cena * Izlaz.Rabat / 100.0, 2)")
                               : QStringLiteral("round_he(Izlaz.Iznos * Izlaz.Rabat / 100.0, 2)");
    QString uslov = uslovDana();
    QVariantList v = vrednostiDana(datum, objekat);
    if (izbor == Izbor::ZakljuceniSmene) {
        uslov += QStringLiteral(" AND Izlaz0.OK <> 0 AND Izlaz0.Smena = ? ");
        v << smena;
    } else if (izbor == Izbor::Otvoreni) {
        uslov += QStringLiteral(" AND Izlaz0.OK = 0 ");
    }
    // The VAT is the posting's: per document and rate on the rate's summed
    // discounted amount, goods and services each by their own rule, then
    // added up, so the summary and the ledger carry one figure.
    const QString sql =
        QStringLiteral("SELECT v.Vrsta AS \"Vrsta dokumenta\", v.Nacin AS \"Nacin placanja\", "
                       "round_he(SUM(v.Svega), 2) AS Svega, round_he(SUM(v.Popust), 2) AS IznosPopusta, "
                       "round_he(SUM(v.Pdv), 2) AS IznosPoreza FROM ("
                       "SELECT s.Vrsta, s.Nacin, SUM(s.Svega) AS Svega, SUM(s.Popust) AS Popust, "
                       "CASE WHEN s.Usluga = 1 THEN %4 ELSE %5 END AS Pdv FROM ("
                       "SELECT VrstePromena.OpisPromene AS Vrsta, Placanje.VrstaPlacanja AS Nacin, Izlaz.Broj AS Broj, "
                       "COALESCE(Izlaz.Stopa, 0) AS Stopa, CASE WHEN Artikli.Tip = 7 THEN 1 ELSE 0 END AS Usluga, "
                       "round_he(Izlaz.Kolicina * Izlaz.Cena, 2) AS Svega, %1 AS Popust, %2 AS Neto "
                       "FROM Izlaz0 LEFT JOIN VrstePromena ON Izlaz0.Promena = VrstePromena.Promena "
                       "LEFT JOIN Placanje ON Izlaz0.Placanje = Placanje.Placanje "
                       "INNER JOIN Izlaz ON Izlaz0.Broj = Izlaz.Broj "
                       "LEFT JOIN Artikli ON Izlaz.Sifra = Artikli.Sifra WHERE %3) s "
                       "GROUP BY s.Vrsta, s.Nacin, s.Broj, s.Stopa, s.Usluga) v "
                       "GROUP BY v.Vrsta, v.Nacin ORDER BY v.Vrsta, v.Nacin")
            .arg(popust, kasa::netoStavke(QStringLiteral("Izlaz")), uslov,
                 kasa::pdvIzBrutaSql(QStringLiteral("SUM(s.Neto)"), QStringLiteral("s.Stopa"), true),
                 kasa::pdvIzBrutaSql(QStringLiteral("SUM(s.Neto)"), QStringLiteral("s.Stopa"), false));
    out.close();
    return out.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, v);
}

bool zbirArtikala(ado::Connection& con, const QDate& datum, const QString& objekat, int smena, ado::Recordset& out)
{
    QString uslov = uslovDana();
    QVariantList v = vrednostiDana(datum, objekat);
    if (smena > 0) {
        uslov += QStringLiteral(" AND Izlaz0.Smena = ? ");
        v << smena;
    }
    const QString sql =
        QStringLiteral("SELECT Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, "
                       "SUM(round_he(Izlaz.Kolicina, 2)) AS Prodato, "
                       "SUM(round_he(Izlaz.Kolicina * Izlaz.Cena, 2)) AS \"Prodajna Vrednost\", "
                       "SUM(round_he(Izlaz.Kolicina * Izlaz.Cena * Izlaz.Rabat / 100.0, 2)) AS \"Iznos Popusta\" "
                       "FROM Izlaz0 INNER JOIN Izlaz ON Izlaz0.Broj = Izlaz.Broj "
                       "LEFT JOIN Artikli ON Izlaz.Sifra = Artikli.Sifra WHERE %1"
                       "GROUP BY Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla, Artikli.Dobavljac "
                       "ORDER BY Artikli.Artikal")
            .arg(uslov);
    out.close();
    return out.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, v);
}

int zakljuci(ado::Connection& con, const QDate& datum, const QString& objekat)
{
    ado::Transaction tr(con);
    if (!tr.isActive())
        return -1;
    qint64 promenjeno = 0;
    if (!con.execute(QStringLiteral("UPDATE Izlaz0 SET OK = 1 WHERE Datum >= ? AND Datum < ? AND Smena = 0 "
                                    "AND Knjizeno <> 0 AND Objekat = ? AND OK = 0"),
                     {datum, datum.addDays(1), objekat}, &promenjeno))
        return -1;
    if (promenjeno <= 0)
        return 0;
    return tr.commit() ? int(promenjeno) : -1;
}

Money gotovina(ado::Recordset& zbir)
{
    Money m;
    if (!zbir.isOpen() || (zbir.bof() && zbir.eof()))
        return m;
    for (zbir.moveFirst(); !zbir.eof(); zbir.moveNext())
        if (MojModul::NzTekst(zbir.value(QStringLiteral("Nacin placanja"))).toUpper() == QLatin1String("GOTOVINA"))
            m += MojModul::NzIznos(zbir.value(QStringLiteral("Svega")));
    zbir.moveFirst();
    return m;
}

namespace {

// A payment of the shop is entered on that day already.
std::optional<bool> uplataUneta(ado::Connection& con, const QString& objekat, const QDate& datumUplate)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT SUM(IznosUplate) AS upl FROM TrgKnjiga WHERE Objekat = ? "
                                      "AND DatumUplate >= ? AND DatumUplate < ?"),
                    {objekat, datumUplate, datumUplate.addDays(1)}))
        return std::nullopt;
    if (!q.next())
        return false;
    return !MojModul::NzIznos(q.value(0)).isZero();
}

// The day's posted sales of the shop that no line of their own carries into
// the trade book: their selling value and the discount given on it; and
// whether the day has any posted sale at all.
struct ProdajaDana
{
    Money svega, popust;
    bool ima = false;
};
std::optional<ProdajaDana> prodajaDana(ado::Connection& con, const QString& objekat, const QDate& datum)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT SUM(CASE WHEN v.svoj = 0 THEN round_he(Izlaz.Kolicina * Izlaz.Cena, 2) "
                                      "ELSE 0 END), SUM(CASE WHEN v.svoj = 0 THEN round_he(Izlaz.Kolicina * Izlaz.Cena "
                                      "* Izlaz.Rabat / 100.0, 2) ELSE 0 END), COUNT(*) "
                                      "FROM (SELECT Izlaz0.Broj, CASE WHEN COALESCE(Izlaz0.Protokol, 0) <> 0 AND EXISTS "
                                      "(SELECT 1 FROM TrgKnjiga t WHERE t.Protokol = Izlaz0.Protokol) THEN 1 ELSE 0 END "
                                      "AS svoj FROM Izlaz0 WHERE %1) v INNER JOIN Izlaz ON v.Broj = Izlaz.Broj")
                                   .arg(uslovDana()),
                    vrednostiDana(datum, objekat)))
        return std::nullopt;
    if (!q.next())
        return ProdajaDana{};
    return ProdajaDana{MojModul::NzIznos(q.value(0)), MojModul::NzIznos(q.value(1)), MojModul::NzCeo(q.value(2)) > 0};
}

} // namespace

std::optional<bool> gotovinaUpisana(ado::Connection& con, const QString& objekat, const QDate& datum)
{
    // The closing writes its line with no takings key; the takings' own
    // lines always carry theirs.
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Objekat = ? AND Datum >= ? AND Datum < ? "
                                      "AND Dokument = ? AND COALESCE(Protokol, 0) = 0"),
                    {objekat, datum, datum.addDays(1), kDokumentGotovine})
        || !q.next())
        return std::nullopt;
    return MojModul::NzCeo(q.value(0)) > 0;
}

UpisTK upisiGotovinu(ado::Connection& con, const QString& objekat, const QDate& datum, Money iznos,
                     const std::function<bool(Money)>& pitaj)
{
    const QDate datumUplate = datum.addDays(1);
    // Asked before anything is locked: no question waits while the book is held.
    const auto uneta = uplataUneta(con, objekat, datumUplate);
    if (!uneta)
        return UpisTK::Greska;
    if (*uneta)
        return UpisTK::VecUpisano;
    if (pitaj && !pitaj(iznos))
        return UpisTK::Odustao;
    ado::Transaction tr(con);
    if (!tr.isActive() || !db::lockNumbering(con))
        return UpisTK::Greska;
    const auto josUvek = uplataUneta(con, objekat, datumUplate);
    if (!josUvek)
        return UpisTK::Greska;
    if (*josUvek)
        return UpisTK::VecUpisano;
    // The goods of every sale of the day left the shop at their selling
    // value: the line takes the whole takings, card sales too, and charges
    // the discount off, so the book keeps the shop's stock; the payment to
    // the bank stays the cash.
    const auto prodaja = prodajaDana(con, objekat, datum);
    if (!prodaja)
        return UpisTK::Greska;
    const Money svega = prodaja->svega, popust = prodaja->popust;
    const auto m = [](Money x) { return QVariant::fromValue(x.rounded(2, Rounding::HalfEven)); };
    const qint32 redBroj = ModStr::RedBrTrgKnjige(objekat, con, 0);
    // A day whose every sale wrote its own trade-book line is in the book
    // already: the line then records the payment alone.  Only a day with no
    // posted sale at all takes the cash as its takings.
    const Money pazar = !prodaja->ima ? iznos : svega - popust;
    if (!con.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Pazar, DatumUplate, IznosUplate, "
                                    "RedBroj, Zaduzenje, Popust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {objekat, datum, kDokumentGotovine, m(pazar), datumUplate, m(iznos), redBroj,
                      m(-popust), m(popust)}))
        return UpisTK::Greska;
    return tr.commit() ? UpisTK::Upisano : UpisTK::Greska;
}

bool prodajaPoArtiklima(ado::Connection& con, const QDate& datum, const QString& objekat, int smena,
                        ado::Recordset& out)
{
    const QString sql =
        QStringLiteral("SELECT Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, Izlaz.Cena AS cena, "
                       "SUM(Izlaz.Kolicina) AS Prodato, SUM(Izlaz.Kolicina * Izlaz.Cena) AS \"Prodajna Vrednost\", "
                       "SUM(Izlaz.Kolicina * Izlaz.Cena * (Izlaz.Rabat / 100.0)) AS \"Iznos Popusta\", "
                       "Izlaz0.Smena, Izlaz0.Datum FROM Izlaz INNER JOIN Artikli ON Izlaz.Sifra = Artikli.Sifra "
                       "INNER JOIN Izlaz0 ON Izlaz.Broj = Izlaz0.Broj WHERE Izlaz0.Smena = ? AND %1"
                       "GROUP BY Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla, Artikli.Dobavljac, "
                       "Izlaz0.Smena, Izlaz0.Datum, Izlaz.Cena ORDER BY Artikli.Artikal")
            .arg(uslovDana());
    QVariantList v{smena};
    v << vrednostiDana(datum, objekat);
    out.close();
    return out.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, v);
}

bool napraviKalkMpIzlaz(ado::Connection& con, const QDate& zaDan, const QString& prodavnica, const QString& magacin,
                        QString* broj, QString* greska)
{
    ado::Command cmd(&con, QStringLiteral("dbo.KreirajKalkMPIzlaz"), ado::CommandType::StoredProcedure);
    cmd.setCommandTimeout(30);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, kDatum, zaDan, QStringLiteral("@ZaDan"));
    MojModul::ParamAdd(cmd, kUnicodeTekst, prodavnica, QStringLiteral("@Prodavnica"), 3);
    MojModul::ParamAdd(cmd, kUnicodeTekst, magacin, QStringLiteral("@Mag"), 3);
    QSqlQuery q;
    if (!cmd.select(q)) {
        if (greska)
            *greska = con.lastErrorText();
        return false;
    }
    if (broj)
        *broj = q.next() ? q.value(0).toString() : QString();
    return true;
}

bool fiskalniPrinterInstaliran()
{
    return components::ComponentRegistry::createInstalled(components::KasaPro::ProgId) != nullptr;
}

bool zakljuciFiskalniDan(const QString& korisnikIme, const QString& konekcija)
{
    std::unique_ptr<components::Component> c = components::ComponentRegistry::createInstalled(components::KasaPro::ProgId);
    auto* kasa = qobject_cast<components::KasaPro*>(c.get());
    if (!kasa)
        return false;
    if (kasa->Otvori(korisnikIme, konekcija))
        kasa->ZakljuciKasu();
    kasa->Zatvori();
    return true;
}

} // namespace vrk::retail::kasakraj
