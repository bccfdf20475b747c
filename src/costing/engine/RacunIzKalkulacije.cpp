// Gathering costing lines for an outgoing document and writing that
// document into Racun0/Racun.
#include "costing/engine/RacunIzKalkulacije.h"

#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Dialect.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <algorithm>

#include <optional>

namespace vrk::costing {

namespace {

Money iznos(const QVariant& v) { return MojModul::NzIznos(v); }

// The first database error of the connection as the writer reports it;
// without one, a counter that gave no number is named, so that a failure is
// never silent.
void prijaviGresku(ado::Connection& con)
{
    // The list is copied before it is cleared, so the text below can still be built from it and
    // the next failure on this connection starts with an empty list.
    const ado::AdoErrors e = con.errors();
    con.clearErrors();
    if (e.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška u kreiranju računa: brojač dokumenata nije dao broj."),
                                MsgOkOnly);
        return;
    }
    // The driver's own code is preferred; the SQL state stands in only when the driver gave none.
    const QString broj = e.first().nativeCode.isEmpty() ? e.first().sqlState : e.first().nativeCode;
    MojModul::PrikaziPoruku(QStringLiteral("Greška u kreiranju računa ") + broj + u' ' + e.first().description,
                            MsgOkOnly);
}

// Working row of dopisi: a line already stored in the document or one to be added, held in memory
// until all incoming rows are merged, so that each touched line is written once.
struct Red
{
    qint32 redBroj = 0;
    qint32 sifra = 0;
    double kolicina = 0;
    Money cena;
    bool nov = false;
    // Set only for a stored line whose quantity grew; a stored line with neither flag is not
    // written at all.
    bool izmenjen = false;
    // Points into the caller's list, which must stay unchanged while the rows live. Set only
    // together with nov, so it may be followed only for new rows.
    const StavkaRacuna* izvor = nullptr;
};

// The quantity comes separately from s because dopisi may have summed several rows into one. Iznos
// is computed from that quantity, not from s.kolicina: a price of 12.50 with a merged quantity of
// 4 stores 50.00.
bool upisiStavku(ado::Connection& con, qint32 broj, qint32 redBroj, const StavkaRacuna& s, double kolicina)
{
    return con.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Tarifa, Stopa, "
                                      "Porez, NabCena) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                       {broj, redBroj, s.sifra, kolicina, QVariant::fromValue(s.cena),
                        QVariant::fromValue(s.cena.multipliedBy(kolicina)), s.tarifa, s.stopa,
                        QVariant::fromValue(s.nabCena)});
}

// Writes header, lines and both counters as one unit: ok carries the first failure forward, each
// later step is skipped once it is false, and the single exit below undoes whatever was written.
IshodRacuna novi(ado::Connection& con, const StavkeRacuna& stavke, const QString& dokument, qint32 promena,
                 const QString& partner, const QString& objekat, const QDate& datum)
{
    // Both numbers are taken and stored in the transaction that writes the
    // document: another workstation waits for the lock instead of taking
    // the same number.
    ado::Transaction tr(con);
    if (!tr.isActive() || !db::lockNumbering(con)) {
        prijaviGresku(con);
        return IshodRacuna::Greska;
    }
    qint32 poslednji = 0;
    // With false the counter only proposes a number; it is stored further down by the call with
    // true, after the lines have gone in. A result of zero or less stops the writing before the
    // header.
    const qint32 broj = MojModul::DajBrojacTabele(QStringLiteral("Racun0"), con, false, poslednji);
    bool ok = broj > 0
              && con.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Valuta, Promena, Partner, "
                                            "Objekat, SaPorezom, TipkPDV, TipuPDV, Putnik) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1, 1, '00')"),
                             {broj, dokument, datum, datum, promena, partner, objekat});
    // Lines are renumbered from 1 in list order, whatever numbers they had in their costings.
    for (int i = 0; ok && i < stavke.size(); ++i)
        ok = upisiStavku(con, broj, i + 1, stavke[i], stavke[i].kolicina);
    if (ok)
        ok = MojModul::DajBrojacTabele(QStringLiteral("Racun0"), con, true, poslednji = broj) > 0;
    if (ok) {
        // This call is made to move the document counter of this promena; its result is tested
        // only for being empty. The document keeps the number passed in as dokument.
        bool upis = true;
        qint32 n = 0;
        ok = !MojModul::DajBrojDokumenta(promena, QString(), con, upis, n, QString(), false).isEmpty();
    }
    if (!ok || !tr.commit()) {
        // prijaviGresku reads the errors from the connection, so they are set aside before the
        // rollback and put back after it; the user then sees the cause of the failure and not the
        // state the rollback left.
        const ado::AdoErrors e = con.errors();
        tr.rollback();
        for (const ado::AdoError& x : e)
            con.addError(x);
        prijaviGresku(con);
        return IshodRacuna::Greska;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Račun br. ") + dokument + QStringLiteral(" kreiran."), MsgOkOnly);
    return IshodRacuna::Kreiran;
}

IshodRacuna dopisi(ado::Connection& con, const StavkeRacuna& stavke, const QString& dokument, qint32 broj)
{
    // Asked before the transaction opens, so nothing is held in the database while the user
    // decides.
    if (MojModul::PrikaziPoruku(QStringLiteral("Račun br.") + dokument
                                    + QStringLiteral(" postoji. Da li želite da dopišete u njega stavke iz tabele"),
                                MsgYesNo | MsgQuestion, QStringLiteral("Kreiranje računa"))
        != MsgYes)
        return IshodRacuna::Odustao;

    ado::Transaction tr(con);
    if (!tr.isActive()) {
        prijaviGresku(con);
        return IshodRacuna::Greska;
    }
    QList<Red> redovi;
    qint32 brojac = 0;
    bool ok = true;
    {
        // The query lives in its own block so that it is gone before the same connection starts
        // writing to Racun.
        QSqlQuery q;
        ok = con.select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena FROM Racun WHERE Broj = ? "
                                          "ORDER BY RedBroj"),
                        {broj});
        while (ok && q.next()) {
            Red r;
            r.redBroj = q.value(0).toInt();
            r.sifra = q.value(1).toInt();
            r.kolicina = MojModul::NzBroj(q.value(2));
            r.cena = iznos(q.value(3));
            brojac = qMax(brojac, r.redBroj);
            redovi << r;
        }
    }
    for (const StavkaRacuna& s : stavke) {
        // Matching is by item alone and takes the first hit, so the lowest numbered stored line
        // receives the quantity. That line keeps its own price: 3 pieces stored at 10.00 plus 4
        // incoming at 12.00 become 7 at 10.00, Iznos 70.00.
        auto it = std::find_if(redovi.begin(), redovi.end(), [&s](const Red& r) { return r.sifra == s.sifra; });
        if (it == redovi.end()) {
            Red r;
            r.redBroj = ++brojac;
            r.sifra = s.sifra;
            r.kolicina = s.kolicina;
            r.cena = s.cena;
            r.nov = true;
            r.izvor = &s;
            redovi << r;
        } else {
            it->kolicina += s.kolicina;
            // A row added earlier in this loop stays new when the same item comes again; it is not
            // in the table yet, so it must be inserted with the summed quantity, not updated.
            it->izmenjen = !it->nov;
        }
    }
    for (int i = 0; ok && i < redovi.size(); ++i) {
        const Red& r = redovi[i];
        if (r.nov)
            ok = upisiStavku(con, broj, r.redBroj, *r.izvor, r.kolicina);
        else if (r.izmenjen)
            ok = con.execute(QStringLiteral("UPDATE Racun SET Kolicina = ?, Iznos = ? WHERE Broj = ? AND RedBroj = ?"),
                             {r.kolicina, QVariant::fromValue(r.cena.multipliedBy(r.kolicina)), broj, r.redBroj});
    }
    if (!ok || !tr.commit()) {
        const ado::AdoErrors e = con.errors();
        tr.rollback();
        for (const ado::AdoError& x : e)
            con.addError(x);
        prijaviGresku(con);
        return IshodRacuna::Greska;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Račun br. ") + dokument + QStringLiteral(" kreiran."), MsgOkOnly);
    return IshodRacuna::Dopisan;
}

} // namespace

// Fills only item, quantity and the two prices. Name and tariff stay empty and the rate at its
// default until DopuniArtikle runs over the list.
bool StavkeKalkulacije(ado::Connection& con, const QString& tabela0, qint32 broj, StavkeRacuna& out)
{
    out.clear();
    // A table name cannot be bound as a parameter and goes into the SQL text, so it passes through
    // checkedTable first; an empty result ends the call.
    const QString tabela = db::checkedTable(con, tabela0);
    QSqlQuery q;
    if (tabela.isEmpty()
        || !con.select(q,
                       QStringLiteral("SELECT Sifra, Kolicina, Cena, NabCena FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                           .arg(tabela),
                       {broj}))
        return false;
    while (q.next()) {
        StavkaRacuna s;
        s.sifra = q.value(0).toInt();
        s.kolicina = MojModul::NzBroj(q.value(1));
        s.cena = iznos(q.value(2));
        s.nabCena = iznos(q.value(3));
        out << s;
    }
    return true;
}

// Each part appends its text and its values together, which keeps the values in the order of the
// question marks. The alias h is the header table in the query of ZbirneStavke, so the condition
// works only there.
UslovKalkulacija UslovZbirnihKalkulacija(const QString& datum, const QString& objekat, const QString& odBroja,
                                         const QString& doBroja)
{
    UslovKalkulacija u;
    QStringList delovi;
    if (!objekat.isEmpty()) {
        delovi << QStringLiteral("SUBSTR(h.Objekat, 1, %1) = ?").arg(objekat.size());
        u.params << objekat;
    }
    if (!datum.isEmpty()) {
        // A whole day, so that a date kept with a time of day matches too.
        const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(datum);
        if (d && d->isValid()) {
            delovi << QStringLiteral("h.Datum >= ? AND h.Datum < ?");
            u.params << *d << d->addDays(1);
        } else {
            // Unreadable text still adds a condition, one that no row meets. Leaving it out would
            // widen the selection to all dates, or make it look unfilled.
            delovi << QStringLiteral("1 = 0");
        }
    }
    if (!odBroja.isEmpty()) {
        if (doBroja.isEmpty()) {
            delovi << QStringLiteral("h.Dokument = ?");
            u.params << odBroja;
        } else {
            delovi << QStringLiteral("h.Dokument BETWEEN ? AND ?");
            u.params << odBroja << doBroja;
        }
    }
    u.sql = delovi.join(QStringLiteral(" AND "));
    return u;
}

bool ZbirneStavke(ado::Connection& con, const QString& tabela0, const UslovKalkulacija& uslov, StavkeRacuna& out)
{
    out.clear();
    const QString stavke = db::checkedTable(con, tabela0);
    const QString zaglavlje = db::checkedTable(con, tabela0 + u'0');
    // An empty condition would leave WHERE with nothing behind it, so an unfilled selection is
    // refused here, with the same false as a database error.
    if (stavke.isEmpty() || zaglavlje.isEmpty() || uslov.prazan())
        return false;
    // SQLite keeps dates as ISO text with or without a time: the bare day
    // bounds both.
    QVariantList params = uslov.params;
    // As text, a day followed by a time sorts after the bare day and before the next day, so the
    // half-open range also holds for strings.
    if (con.dialect() == ado::Dialect::Sqlite)
        for (QVariant& p : params)
            if (p.typeId() == QMetaType::QDate)
                p = p.toDate().toString(Qt::ISODate);
    QSqlQuery q;
    // FakCena splits the groups but is not carried into the rows, so one item bought at two
    // supplier prices gives two rows with the same sifra.
    if (!con.select(q,
                    QStringLiteral("SELECT s.Sifra, s.FakCena, SUM(s.Kolicina), SUM(s.Kolicina * s.Cena), "
                                   "SUM(s.Kolicina * s.NabCena), MAX(s.Cena), MAX(s.NabCena) "
                                   "FROM %1 s INNER JOIN %2 h ON s.Broj = h.Broj WHERE %3 "
                                   "GROUP BY s.Sifra, s.FakCena ORDER BY s.Sifra, s.FakCena")
                        .arg(stavke, zaglavlje, uslov.sql),
                    params))
        return false;
    while (q.next()) {
        StavkaRacuna s;
        s.sifra = q.value(0).toInt();
        s.kolicina = MojModul::NzBroj(q.value(2));
        // The weighted price is the summed value over the summed quantity: 2 at 10.00 and 3 at
        // 15.00 give 65 / 5 = 13.00. The test also keeps a sum of zero, such as 2 and -2, out of
        // the division.
        if (s.kolicina != 0) {
            s.cena = Money::fromDouble(MojModul::NzBroj(q.value(3)) / s.kolicina);
            s.nabCena = Money::fromDouble(MojModul::NzBroj(q.value(4)) / s.kolicina);
        } else {
            // Lines that cancel out have no weight: their own price stands.
            s.cena = iznos(q.value(5));
            s.nabCena = iznos(q.value(6));
        }
        out << s;
    }
    return true;
}

bool DopuniArtikle(ado::Connection& con, StavkeRacuna& stavke)
{
    // Without rows the list below would be an empty IN (), which is not valid everywhere, and
    // there is nothing to complete.
    if (stavke.isEmpty())
        return true;
    QStringList sifre;
    for (const StavkaRacuna& s : stavke)
        sifre << QString::number(s.sifra);
    QSqlQuery q;
    // The left join keeps an item whose tariff has no row in Tarife; its rate then arrives as
    // null, which KreirajRacun refuses. The codes are integers, so they can be joined into the
    // text directly.
    if (!con.select(q, QStringLiteral("SELECT Artikli.Sifra, Artikli.NazivArtikla, Tarife.Tarifa, Tarife.ZbirnaStopa "
                                      "FROM Artikli LEFT JOIN Tarife ON Artikli.Tarifa = Tarife.Tarifa "
                                      "WHERE Artikli.Sifra IN (")
                           + sifre.join(QStringLiteral(", ")) + u')'))
        return false;
    struct Artikal
    {
        QString naziv, tarifa;
        QVariant stopa;
    };
    QHash<qint32, Artikal> artikli;
    // The first row of an item wins should the join return several.
    while (q.next())
        if (!artikli.contains(q.value(0).toInt()))
            artikli.insert(q.value(0).toInt(), {MojModul::NzTekst(q.value(1)), MojModul::NzTekst(q.value(2)),
                                                q.value(3).isNull() ? QVariant() : QVariant(q.value(3).toDouble())});
    for (StavkaRacuna& s : stavke) {
        const auto it = artikli.constFind(s.sifra);
        // An item missing from Artikli keeps the row's defaults, including a rate that is not
        // null, and so passes the check in KreirajRacun.
        if (it == artikli.constEnd())
            continue;
        s.naziv = it->naziv;
        s.tarifa = it->tarifa;
        s.stopa = it->stopa;
    }
    return true;
}

// Checks the rates before touching the database, then chooses between novi and dopisi by whether
// the number exists. When it does, promena, partner, objekat and datum are not used: the stored
// header stays as it is.
IshodRacuna KreirajRacun(ado::Connection& con, const StavkeRacuna& stavke, const QString& dokument, qint32 promena,
                         const QString& partner, const QString& objekat, const QDate& datum)
{
    // A line without a rate would go into the VAT books untaxed.
    for (const StavkaRacuna& s : stavke)
        if (s.stopa.isNull()) {
            MojModul::PrikaziPoruku(QStringLiteral("Artikal ") + QString::number(s.sifra)
                                        + QStringLiteral(" nema ispravnu tarifu, račun nije kreiran."),
                                    MsgOkOnly);
            return IshodRacuna::Greska;
        }
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Broj FROM Racun0 WHERE Dokument = ? ORDER BY Broj"), {dokument})) {
        prijaviGresku(con);
        return IshodRacuna::Greska;
    }
    // With several documents under the number, the one with the lowest Broj is extended.
    if (q.next()) {
        const qint32 broj = q.value(0).toInt();
        // The value is read first, then the query is released, so that no open result remains
        // while dopisi asks its question and writes.
        q.finish();
        return dopisi(con, stavke, dokument, broj);
    }
    q.finish();
    return novi(con, stavke, dokument, promena, partner, objekat, datum);
}

} // namespace vrk::costing
