// The costing routines of the working database.
#include "costing/engine/ProcedureKalkulacija.h"

#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KopijaKalkulacije.h"
#include "core/registry/Kontir.h"
#include "goods/posting/VezaStorna.h"
#include "goods/posting/clsRobno.h"
#include "db/Counters.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

namespace vrk::costing {

namespace {

// Adds a refusal in words to the connection's errors, where the callers look for the reason behind
// a false result.
void greska(ado::Connection& con, const QString& opis)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, opis));
}

// Reads a parameter by position; a call with fewer parameters gives an invalid variant instead of
// an index out of range.
QVariant vrednost(const ado::ProcedureCall& call, int i)
{
    return i < call.parameters.size() ? call.parameters.at(i).value : QVariant();
}

// The next number of the costing table, taken inside the caller's
// transaction.
qint32 noviBroj(ado::Connection& con, const QString& tabela)
{
    // The counter is asked twice: the first call, with false, proposes a number, and the second
    // gets that number back with true. 0 means that no number was to be had, which the caller
    // treats as a failure.
    qint32 poslednji = 0;
    const qint32 novi = MojModul::DajBrojacTabele(tabela, con, false, poslednji, QStringLiteral("BROJ"));
    return novi > 0 ? MojModul::DajBrojacTabele(tabela, con, true, poslednji = novi) : 0;
}

} // namespace

// Makes its refusals before the transaction starts, then adds the lines in one statement and has
// the engine price the whole retail costing over the same connection. Lines and prices therefore
// share one commit, and a return before it leaves neither.
bool KalkMPizKalk(ado::Connection& con, qint32 brojMp, qint32 brojVp)
{
    QSqlQuery z;
    if (!con.select(z, QStringLiteral("SELECT Promena, Objekat, U_Objekat, Datum, Knjizeno FROM KalkMP0 WHERE Broj = ?"),
                    {brojMp}))
        return false;
    if (!z.next()) {
        greska(con, QStringLiteral("Ne postoji kalkulacija maloprodaje %1").arg(brojMp));
        return false;
    }
    const qint32 promena = z.value(0).toInt();
    const QString objekat = MojModul::NzTekst(z.value(1)), uObjekat = MojModul::NzTekst(z.value(2));
    const QDate datum = MojModul::NzDatum(z.value(3));
    const bool knjizeno = MojModul::NzDaNe(z.value(4));
    // The header's values are copied out by now, so the query is released before other statements
    // run on the connection.
    z.finish();
    if (knjizeno) {
        greska(con, QStringLiteral("Kalkulacija je proknjižena"));
        return false;
    }

    // An item is on a retail costing once: a line of an item the costing
    // already holds is refused with its code rather than by the key.
    const QVariant vec = con.scalar(QStringLiteral("SELECT a.Artikal FROM Kalk k INNER JOIN Artikli a ON k.Sifra = a.Sifra "
                                                   "WHERE k.Broj = ? AND EXISTS (SELECT 1 FROM KalkMP m WHERE m.Broj = ? "
                                                   "AND m.Sifra = k.Sifra) ORDER BY k.RedBroj"),
                                    {brojVp, brojMp});
    // An empty answer does not tell a failed query from a costing without duplicates, so the
    // errors are looked at before the value.
    if (!con.errors().isEmpty())
        return false;
    if (vec.isValid() && !vec.isNull()) {
        greska(con, QStringLiteral("Artikal %1 već postoji na kalkulaciji maloprodaje").arg(MojModul::NzTekst(vec)));
        return false;
    }

    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    const qint32 posle = MojModul::NzCeo(
        con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM KalkMP WHERE Broj = ?"), {brojMp}));
    if (!con.errors().isEmpty())
        return false;
    // The retail price of each item is its own; the tariff and rate follow
    // the item as well.
    if (!con.execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, Rabat, "
                                    "ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, NabCena, Knjizeno, MarzaPr, "
                                    "Artikal) "
                                    "SELECT ?, ? + k.RedBroj, k.Sifra, a.Tarifa, t.ZbirnaStopa, k.Kolicina, k.FakCena, 0, "
                                    "0, COALESCE(a.Cena, 0), 0, 0, 0, 0, 0, 0, 0, a.Artikal "
                                    "FROM (Kalk k INNER JOIN Artikli a ON k.Sifra = a.Sifra) "
                                    "LEFT JOIN Tarife t ON a.Tarifa = t.Tarifa WHERE k.Broj = ?"),
                     {brojMp, posle, brojVp}))
        return false;

    // The inserted lines carry zeros for margin, purchase price and VAT-free extras; the engine
    // bound below is what prices them.
    auto k = Kalkulacija::napravi();
    if (!k) {
        greska(con, QStringLiteral("Kalkulacija nije otvorena"));
        return false;
    }
    k->setTip(promena);
    // The engine works on the caller's connection, so its writes belong to the transaction opened
    // above. Type and locations are set before the number, the step that can refuse and whose
    // reason is passed on.
    k->conKalk = &con;
    k->setObjekat(objekat);
    if (!uObjekat.isEmpty())
        k->setU_Objekat(uObjekat);
    if (!k->setBroj(brojMp)) {
        greska(con, k->greska().opis);
        return false;
    }
    k->setDatum(datum);
    // The engine's own reason is added only when the connection holds no error yet, so a database
    // error is not followed by a second, vaguer one.
    if (!k->UpdateAll(true)) {
        if (con.errors().isEmpty())
            greska(con, k->greska().opis);
        return false;
    }
    // The engine holds a bare pointer to the connection and is let go before the commit.
    k.reset();
    return t.commit();
}

// Both copies are made by one lambda that builds a header statement and a line statement column by
// column. The source costing is only read; the two new ones are committed together or not at all.
bool KalkIzCarinskog(ado::Connection& con, qint32 broj, const QString& dokumentSt, const QString& dokument,
                     const QString& objekat)
{
    QSqlQuery z;
    if (!con.select(z, QStringLiteral("SELECT Promena, Protokol FROM Kalk0 WHERE Broj = ?"), {broj}))
        return false;
    if (!z.next()) {
        greska(con, QStringLiteral("Ne postoji kalkulacija %1").arg(broj));
        return false;
    }
    // The type limits the search for used document numbers below, and the posting number is what
    // the storno will refer to.
    const qint32 promena = z.value(0).toInt();
    const qint32 protokol = MojModul::NzCeo(z.value(1));
    z.finish();

    // The receiving warehouse must be one of the firm's locations.
    const QVariant lokacija =
        con.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {objekat.trimmed()});
    if (!con.errors().isEmpty())
        return false;
    if (MojModul::NzCeo(lokacija) == 0) {
        greska(con, QStringLiteral("Ne postoji objekat ") + objekat);
        return false;
    }

    // The numbers are checked and the copies made in the same transaction, and both numbers are
    // checked before the first copy is written.
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    for (const QString& d : {dokumentSt, dokument}) {
        const QVariant n = con.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE Promena = ? AND Dokument = ?"), {promena, d});
        if (!con.errors().isEmpty())
            return false;
        if (MojModul::NzCeo(n) > 0) {
            greska(con, QStringLiteral("Već postoji kalkulacija broj ") + d);
            return false;
        }
    }
    // Both copies are new, unposted costings; the storno repeats the
    // amounts negated, the input keeps them at the receiving location.
    auto kopiraj = [&](bool storno, const QString& broj2, const QString& obj) {
        // Each copy takes its own number from the counter, so the header and its lines are tied by
        // a key that differs from the source's.
        const qint32 novi = noviBroj(con, QStringLiteral("Kalk"));
        if (novi <= 0)
            return false;
        const QString nb = QString::number(novi);
        // The callback answers for each column with the SQL text that fills it: its own name
        // copies the value, a constant replaces it and a question mark leaves it to be bound. The
        // new number is plain digits and goes straight into the text, while the typed document
        // number and location are bound.
        const QString glava = naredbaKopije(
            con, QStringLiteral("Kalk0"),
            [&](const QString& ime, const QString& gore) -> QString {
                if (gore == QLatin1String("BROJ"))
                    return nb;
                // The storno stays at the source's location, so its location column is copied like
                // any other and needs no bound value.
                if (gore == QLatin1String("DOKUMENT") || (!storno && gore == QLatin1String("OBJEKAT")))
                    return QStringLiteral("?");
                if (gore == QLatin1String("PROTOKOL") || gore == QLatin1String("KNJIZENO"))
                    return QStringLiteral("0");
                if (gore == QLatin1String("OPERATER") || gore == QLatin1String("SYSDATUM"))
                    return QString();
                // The storno names the posting it reverses; the copy none.
                if (gore.compare(goods::kolonaVezeStorna(), Qt::CaseInsensitive) == 0)
                    return QString::number(storno ? protokol : 0);
                // A header amount of 120.00 becomes -120.00 in the storno; the input copy falls
                // through and keeps it.
                if (storno && gore.startsWith(QLatin1String("IZNOS")))
                    return ime + QStringLiteral(" * -1");
                return ime;
            },
            QStringLiteral("Broj = ?"));
        const QString stavke = naredbaKopije(
            con, QStringLiteral("Kalk"),
            [&](const QString& ime, const QString& gore) -> QString {
                if (gore == QLatin1String("BROJ"))
                    return nb;
                if (gore == QLatin1String("PROTOKOL") || gore == QLatin1String("KNJIZENO"))
                    return QStringLiteral("0");
                if (gore == QLatin1String("OPERATER") || gore == QLatin1String("SYSDATUM"))
                    return QString();
                // Only quantities and amounts change sign, the unit prices stay: 10 at 5 becomes
                // -10 at 5, worth -50. Negating the price as well would turn the value back to 50.
                // A new amount column of the lines is covered if its name ends in _IZN; otherwise
                // it has to be named here.
                if (storno
                    && (gore == QLatin1String("KOLICINA") || gore == QLatin1String("MARZA")
                        || gore == QLatin1String("ZAVTROSAK") || gore == QLatin1String("KKOLICINA")
                        || gore.endsWith(QLatin1String("_IZN"))))
                    return ime + QStringLiteral(" * -1");
                return ime;
            },
            QStringLiteral("Broj = ?"));
        if (glava.isEmpty() || stavke.isEmpty())
            return false;
        // The values follow the order of the question marks. The storno has one for the document
        // number, the input a second one for the location, so DOKUMENT must come before OBJEKAT
        // among the columns; the source number of the condition comes last.
        const QVariantList v = storno ? QVariantList{broj2, broj} : QVariantList{broj2, obj.trimmed(), broj};
        return con.execute(glava, v) && con.execute(stavke, {broj});
    };
    // The input copy is not started when the storno failed, and the commit is reached only with
    // both in place.
    if (!kopiraj(true, dokumentSt, QString()) || !kopiraj(false, dokument, objekat))
        return false;
    return t.commit();
}

// Checks the request and reads the costing's lines first, then in one transaction creates the
// goods document, adds its lines, updates the stock and, if asked, posts to the ledger. The key of
// the new document links these steps, so their order cannot be changed.
bool UtrosakPoKalk(ado::Connection& con, qint32 broj, const QString& dokumentUtr, const QString& mestoTroska,
                   bool knjiziFin)
{
    constexpr qint32 kUtrosak = 227;
    // The trimmed forms are used from here on, so the number that is checked for duplicates is the
    // one that is booked.
    const QString dokument = dokumentUtr.trimmed();
    const QString mesto = mestoTroska.trimmed();
    if (dokument.isEmpty()) {
        greska(con, QStringLiteral("Broj utroška je obavezan"));
        return false;
    }
    QSqlQuery z;
    if (!con.select(z, QStringLiteral("SELECT Objekat, Datum FROM Kalk0 WHERE Broj = ?"), {broj}))
        return false;
    if (!z.next()) {
        greska(con, QStringLiteral("Ne postoji kalkulacija %1").arg(broj));
        return false;
    }
    const QString objekat = MojModul::NzTekst(z.value(0));
    const QDate datum = MojModul::NzDatum(z.value(1));
    z.finish();

    // The cost centre is booked as the output's other location, whose
    // accounts the ledger posting takes.
    const QVariant centar = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {mesto});
    if (!con.errors().isEmpty())
        return false;
    if (MojModul::NzCeo(centar) == 0) {
        greska(con, QStringLiteral("Ne postoji mesto troška ") + mesto);
        return false;
    }
    const QVariant tipCene = con.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE Objekat = ?"), {objekat});
    if (!con.errors().isEmpty())
        return false;
    // A price type of 1 makes the output leave at the purchase price of each line; any other type
    // takes the line's selling price.
    const bool poNabavnoj = MojModul::NzCeo(tipCene) == 1;

    struct Red
    {
        qint32 sifra;
        Money kolicina, cena, nabCena;
        float stopa;
    };
    // The lines are read into memory in a block of their own, so the query is gone before the
    // goods engine writes on the same connection. Money values are rounded to 4 decimals on the
    // way in.
    QList<Red> redovi;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Sifra, Kolicina, Cena, NabCena, Stopa FROM Kalk WHERE Broj = ? "
                                          "ORDER BY RedBroj"),
                        {broj}))
            return false;
        while (q.next())
            redovi << Red{MojModul::NzCeo(q.value(0)), MojModul::ZaokruziIznos(q.value(1), 4),
                          MojModul::ZaokruziIznos(q.value(2), 4), MojModul::ZaokruziIznos(q.value(3), 4),
                          float(MojModul::NzBroj(q.value(4)))};
    }
    if (redovi.isEmpty()) {
        greska(con, QStringLiteral("Kalkulacija nema stavki"));
        return false;
    }

    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // The same number may stand at another location or under another type; type, location and
    // number together decide.
    const QVariant vec = con.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = ? AND Objekat = ? AND Dokument = ?"),
        {kUtrosak, objekat, dokument});
    if (!con.errors().isEmpty())
        return false;
    if (MojModul::NzCeo(vec) > 0) {
        greska(con, QStringLiteral("Već postoji utrošak broj ") + dokument);
        return false;
    }
    // The goods engine borrows the connection, so the document, its lines and the stock change all
    // fall under transaction t.
    goods::clsRobno robno;
    robno.setKonekcija(&con);
    const qint32 kljuc = robno.NoviDokument(kUtrosak, datum, objekat, 0, QStringLiteral("0000"), QString(), QVariant(),
                                           QVariant(), mesto, dokument);
    // A key of 0 means that no document was made, and the lines would have nothing to belong to.
    if (kljuc == 0) {
        greska(con, QStringLiteral("Dokument utroška nije napravljen"));
        return false;
    }
    for (const Red& r : redovi) {
        // The output leaves the stock at the location's own price (the
        // engine takes a selling-price location's own); its value is its
        // quantity at that price, so no value-only amount rides on it,
        // which the stock would take off a second time.
        const Money cena = poNabavnoj ? r.nabCena : r.cena;
        // The code is passed in a variable of its own, so the message below names the costing
        // line's code.
        qint32 sifra = r.sifra;
        if (!robno.NovaStavka(sifra, r.kolicina, cena, kUtrosak, Money(), 0, r.stopa, false, r.nabCena, r.cena)) {
            greska(con, QStringLiteral("Stavka utroška sa šifrom %1 nije upisana").arg(r.sifra));
            return false;
        }
    }
    // The stock is updated once for the whole document, after its last line is in.
    if (!robno.AzurirajLager(kljuc, false)) {
        if (con.errors().isEmpty())
            greska(con, QStringLiteral("Stanje robe nije ažurirano"));
        return false;
    }
    // The ledger posting comes last because it works from the finished document's key. It uses the
    // same connection, so when it fails the document and the stock change are not kept either.
    if (knjiziFin) {
        std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
        if (!kontir) {
            greska(con, app::Kontir::porukaNedostupno());
            return false;
        }
        kontir->setKonekcija(&con);
        // The cost centre goes in here as it did into the goods document, so both name the same
        // other side.
        const app::KontirIshod ishod = kontir->Knjizi(kljuc, kUtrosak, datum, objekat, QStringLiteral("0000"), dokument,
                                                      datum, mesto, QString(), Money(), Money(), QString(), Money());
        if (ishod.neuspeh()) {
            if (con.errors().isEmpty())
                greska(con, ishod.tekst);
            return false;
        }
    }
    return t.commit();
}

// Wraps each routine in a function that unpacks the call's parameters and returns the routine's
// own result. The names are those the callers use, so they must not change on one side alone.
void registrujProcedureKalkulacija()
{
    // This routine reads its parameters by position, retail number first and wholesale number
    // second; the other two read them by name.
    ado::ProcedureRegistry::add(QStringLiteral("KalkMPizKalk"), [](ado::ProcedureCall& call) {
        return KalkMPizKalk(call.connection, MojModul::NzCeo(vrednost(call, 0)), MojModul::NzCeo(vrednost(call, 1)));
    });
    ado::ProcedureRegistry::add(QStringLiteral("KalkIzCarinskog"), [](ado::ProcedureCall& call) {
        const QVariant st = call.value(QStringLiteral("@DokumentSt"));
        const QVariant ulaz = call.value(QStringLiteral("@Dokument"));
        // A missing or blank number is refused here, before the database is read; the routine
        // itself does not check for it.
        if (st.isNull() || ulaz.isNull() || st.toString().trimmed().isEmpty() || ulaz.toString().trimmed().isEmpty()) {
            greska(call.connection, QStringLiteral("Broj storno kalkulacije i broj kalkulacije magacina su obavezni"));
            return false;
        }
        return KalkIzCarinskog(call.connection, MojModul::NzCeo(call.value(QStringLiteral("@Broj"))), st.toString(),
                               ulaz.toString(), MojModul::NzTekst(call.value(QStringLiteral("@Obj"))));
    });
    ado::ProcedureRegistry::add(QStringLiteral("UtrosakPoKalk"), [](ado::ProcedureCall& call) {
        // Only the letter D, in either case and with spaces around it ignored, means yes; "Da" or
        // "1" counts as no.
        const auto da = [&call](const char* ime) {
            return MojModul::NzTekst(call.value(QLatin1String(ime))).trimmed().compare(QLatin1String("D"),
                                                                                        Qt::CaseInsensitive)
                   == 0;
        };
        // The auxiliary warehouse the input would go to is not known here.
        if (da("@UlazUMag")) {
            greska(call.connection, QStringLiteral("Ulaz u pomoćni magacin nije podržan"));
            return false;
        }
        // Here @Obj carries the cost centre, whereas for KalkIzCarinskog the same name carries the
        // receiving location.
        return UtrosakPoKalk(call.connection, MojModul::NzCeo(call.value(QStringLiteral("@Broj"))),
                             MojModul::NzTekst(call.value(QStringLiteral("@DokumentUtr"))),
                             MojModul::NzTekst(call.value(QStringLiteral("@Obj"))), da("@KnjiziFin"));
    });
}

} // namespace vrk::costing
