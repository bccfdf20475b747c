// The book side of a count: the stock state of its location read once,
// the count list made from it and the book columns brought to it.
#include "goods/count/PopisKnjige.h"

#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace vrk::goods {

namespace {

// Binds the amount as Money, without a detour through a double.
QVariant novac(Money m)
{
    return QVariant::fromValue(m);
}

// The price per unit for a value and a quantity, rounded half to even: 10.00 over 3 at 4 decimals
// gives 3.3333. A zero quantity gives a zero price instead of a division by zero.
Money deljeno(Money iznos, double kolicina, int decimala)
{
    if (kolicina == 0)
        return Money();
    return Money::fromDouble(iznos.toDouble() / kolicina).rounded(decimala, Rounding::HalfEven);
}

// A line of the count as the refresh keeps it in memory.
struct Linija
{
    int redBroj = 0;
    double kolicina = 0;
    Money cena, nabCena;
};

// The two settings of a location that decide its prices: tipCene 1 means purchase prices, and
// hotel replaces the line's prices with the average one.
struct Objekt
{
    int tipCene = 0;
    bool hotel = false;
};

Objekt objekt(const QString& sifra)
{
    master::Objekat o;
    o.setObjekat(sifra);
    return {o.TipCeneObj, o.Hotel};
}

} // namespace

// Writes of this class go through here so that the test hook can stop them. With m_prekid at 3,
// two statements run and the third, like those after it, returns false without reaching the
// database. The error is added so that greska has a text to report. Statements are counted only
// while the hook is set, and the count runs on across method calls.
bool PopisKnjige::izvrsi(const QString& sql, const QVariantList& p)
{
    if (m_prekid > 0 && ++m_izvrseno >= m_prekid) {
        m_con.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("prekid upisa")));
        return false;
    }
    return m_con.execute(sql, p);
}

// Reads the connection's last error, so it has to be called before clearErrors.
PopisKnjige::Rezultat PopisKnjige::greska(const QString& uvod) const
{
    Rezultat r;
    r.ishod = Ishod::Greska;
    const QString opis = m_con.lastErrorText();
    r.tekst = uvod + QStringLiteral("0 ") + opis;
    return r;
}

// The common way out of a failed write: the text is saved first, then the transaction is undone
// and the errors cleared, so that the next operation starts without them.
PopisKnjige::Rezultat PopisKnjige::odustani(ado::Transaction& tr, const QString& uvod)
{
    Rezultat r = greska(uvod);
    tr.rollback();
    m_con.clearErrors();
    return r;
}

// The common ending of the methods that fill a count. It commits the caller's transaction, so
// nothing may be written under tr after it.
PopisKnjige::Rezultat PopisKnjige::zavrsi(ado::Transaction& tr, const QString& uvod, int broj, const QString& objekat,
                                          int dodato)
{
    // The new lines take their tariffs and rates with the same commit.
    const Rezultat t = AzurirajTarifePoreza(QStringLiteral("Popis"), broj, objekat);
    if (!t.ok()) {
        tr.rollback();
        m_con.clearErrors();
        // The tariff update reports without an introduction of its own, so the caller's is put in
        // front here.
        return {Ishod::Greska, uvod + t.tekst};
    }
    if (!tr.commit())
        return greska(uvod);
    Rezultat r;
    r.dodato = dodato;
    return r;
}

// A missing header and a failed read both come back with nadjen false, so callers must test it
// before using any other field.
ZaglavljePopisa PopisKnjige::zaglavlje(int broj) const
{
    ZaglavljePopisa z;
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Broj, Promena, Objekat, Dokument, Datum, Knjizeno, Protokol, Grupa "
                                        "FROM Popis0 WHERE Broj = ?"),
                      {broj})
        || !q.next()) {
        m_con.clearErrors();
        return z;
    }
    z.nadjen = true;
    z.broj = q.value(0).toInt();
    z.promena = q.value(1).toInt();
    // Trimmed because the code is used as a key in later queries, where padding could prevent a
    // match.
    z.objekat = MojModul::NzTekst(q.value(2)).trimmed();
    z.dokument = MojModul::NzTekst(q.value(3));
    z.datum = q.value(4).toDate();
    z.knjizeno = MojModul::NzBroj(q.value(5)) != 0;
    z.protokol = q.value(6).toInt();
    z.grupa = q.value(7).toInt();
    return z;
}

// Reads the stock state of a location up to a date through the posting engine. The connection,
// location, dates and protocol have to be set before Kartica runs, as it takes no arguments. An
// empty state is a success with an empty vector; only a missing recordset returns false, and why
// may be null.
bool PopisKnjige::stanje(const QString& objekat, const QDate& datum, int bezProtokola, std::vector<StanjeArtikla>& out,
                         QString* why) const
{
    out.clear();
    clsRobno robno;
    robno.setKonekcija(&m_con);
    robno.setObjekat(objekat);
    robno.setOdDat(QDate(1999, 1, 1));
    robno.setDoDat(datum);
    robno.setBezProtokola(bezProtokola);
    // The state's member answers through its recordset: none, no state.
    robno.Kartica();
    if (!robno.Recordset()) {
        if (why)
            *why = QStringLiteral("Stanje objekta %1 nije pročitano").arg(objekat);
        return false;
    }
    ado::Recordset& rs = *robno.Recordset();
    const auto iz = [&rs](const char* ime) { return MojModul::NzIznos(rs.value(QLatin1String(ime))); };
    // A recordset may give a negative count when it does not know its size. Turned into size_t
    // that would be a huge number, hence the lower bound of 0.
    out.reserve(size_t(std::max<qint64>(0, rs.recordCount())));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        StanjeArtikla s;
        s.sifra = rs.value(QStringLiteral("Sifra")).toInt();
        s.grupa = rs.value(QStringLiteral("Grupa")).toInt();
        s.stanje = MojModul::NzBroj(rs.value(QStringLiteral("Stanje")));
        s.ulaz = MojModul::NzBroj(rs.value(QStringLiteral("Ulaz")));
        s.saldo = iz("Saldo");
        s.pSaldo = iz("PSaldo");
        s.saldoNab = iz("SaldoNab");
        s.cena = iz("Cena");
        s.prodCena = iz("ProdCena");
        s.nabCena = iz("NabCena");
        s.vrUlazaNab = iz("VrUlazaNab");
        out.push_back(s);
    }
    return true;
}

// Brings the book columns of the count to the stock state of its date, and runs in two modes. On
// its own it refuses a posted count, adds lines for stocked items that are missing and renews the
// tariffs. With zaKnjizenje it accepts a posted count and only updates lines already there. Items
// the state does not mention are not visited, so their lines keep the book columns they had.
PopisKnjige::Rezultat PopisKnjige::AzurirajKolicinePoKnjigama(int broj, bool zaKnjizenje)
{
    const QString uvod = QStringLiteral("Nepravilno ažuriranje, greška: ");
    const ZaglavljePopisa z = zaglavlje(broj);
    if (!z.nadjen)
        return {Ishod::Greska, uvod + QStringLiteral("0 popis %1 nije nađen").arg(broj)};
    if (z.knjizeno && !zaKnjizenje)
        return {Ishod::Proknjizen,
                QStringLiteral("Popis je već proknjižen ne može se raditi ažuriranje stanja po knjigama jer bi napravili haos")};
    std::vector<StanjeArtikla> stanja;
    QString why;
    if (!stanje(z.objekat, z.datum, z.protokol, stanja, &why))
        return {Ishod::Greska, uvod + QStringLiteral("0 ") + why};
    const Objekt o = objekt(z.objekat);
    const bool nabavne = o.tipCene == 1;

    // The count's lines, the first of each item found by its code.
    QHash<int, Linija> linije;
    int n = 0;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, NabCena FROM Popis WHERE Broj = ? "
                                            "ORDER BY RedBroj"),
                          {broj}))
            return greska(uvod);
        while (q.next()) {
            const int red = q.value(0).toInt();
            // The highest number in use, from which the added lines are numbered on.
            n = std::max(n, red);
            const int sifra = q.value(1).toInt();
            if (!linije.contains(sifra))
                linije.insert(sifra, {red, MojModul::NzBroj(q.value(2)), MojModul::NzIznos(q.value(3)),
                                      MojModul::NzIznos(q.value(4))});
        }
    }

    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return greska(uvod);
    int dodato = 0;
    for (const StanjeArtikla& s : stanja) {
        if (s.sifra == 0)
            continue;
        // A count of one group books only that group: every other item
        // would stand as a shortage.
        if (z.grupa > 0 && s.grupa != z.grupa)
            continue;
        // Price and value must come from the same side, purchase or retail, or KCena and KIznos
        // would not belong together.
        const Money p = nabavne ? s.nabCena : s.prodCena;
        const Money v = nabavne ? s.saldoNab : s.saldo;
        auto it = linije.find(s.sifra);
        const bool nova = it == linije.end();
        Linija l;
        if (nova) {
            // An item outside the count is worth a line only if it has stock or value. A zero
            // quantity with a value left over still gets one, so that the remainder shows.
            if (zaKnjizenje || (s.stanje == 0 && v.isZero()))
                continue;
            l.redBroj = ++n;
            l.cena = p;
        } else
            l = *it;
        const double kKol = s.stanje;
        Money kCena = p;
        const Money kIznos = v;
        // A price already on the line is respected; the price of the state only fills an empty
        // one.
        Money cena = l.cena.isZero() ? p : l.cena;
        const Money iznos = cena.multipliedBy(l.kolicina, 2);
        Money nabCena = l.nabCena;
        // Hotels use the average price: a value of 250.00 over a stock of 40 gives 6.2500. With a
        // stock within 0.01 of zero the division would give a meaningless price, so the price of
        // the state stays.
        if (o.hotel) {
            if (std::abs(kKol) > 0.01)
                kCena = deljeno(kIznos, kKol, 4);
            cena = kCena;
            nabCena = kCena;
        } else if (nabCena.isZero())
            nabCena = s.nabCena;
        bool ok;
        if (nova) {
            // An added line starts with a counted quantity of 0, so the item stands as not found
            // until someone enters what was counted.
            ok = izvrsi(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, NabCena, KKolicina, "
                                       "KCena, KIznos) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                        {broj, l.redBroj, s.sifra, novac(cena), novac(iznos), novac(nabCena), kKol, novac(kCena),
                         novac(kIznos)});
            ++dodato;
        } else
            ok = izvrsi(QStringLiteral("UPDATE Popis SET KKolicina = ?, KCena = ?, KIznos = ?, Iznos = ?, Cena = ?, "
                                       "NabCena = ? WHERE Broj = ? AND RedBroj = ?"),
                        {kKol, novac(kCena), novac(kIznos), novac(iznos), novac(cena), novac(nabCena), broj, l.redBroj});
        // One failed line undoes all the lines before it, so the count is never left half
        // refreshed.
        if (!ok)
            return odustani(tr, uvod);
    }
    if (!zaKnjizenje) {
        const Rezultat t = AzurirajTarifePoreza(QStringLiteral("Popis"), broj, z.objekat);
        if (!t.ok()) {
            tr.rollback();
            m_con.clearErrors();
            return {Ishod::Greska, uvod + t.tekst};
        }
    }
    if (!tr.commit()) {
        Rezultat r = greska(uvod);
        m_con.clearErrors();
        return r;
    }
    Rezultat r;
    r.dodato = dodato;
    return r;
}

// Fills a count from the stock state, or from an item list when there is no state to take.
// Existing lines get new book figures and keep their counted quantity, and missing items are
// added. A type 120 count skips the state altogether and so always reaches the question about the
// list.
PopisKnjige::Rezultat PopisKnjige::NoviPopisSaStanja(int broj, int grupa, const std::function<bool()>& pitajListu,
                                                     bool opcijaOmra)
{
    const QString uvod = QStringLiteral("Nepravilno ažuriranje, greška: ");
    const ZaglavljePopisa z = zaglavlje(broj);
    if (!z.nadjen)
        return {Ishod::Greska, uvod + QStringLiteral("0 popis %1 nije nađen").arg(broj)};
    const Objekt o = objekt(z.objekat);
    const bool nabavne = o.tipCene == 1;

    // The count's lines: whether it was empty, its highest number, the
    // first line of each item.
    QHash<int, int> redovi;
    int maxRed = 0;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RedBroj, Sifra FROM Popis WHERE Broj = ? ORDER BY RedBroj"), {broj}))
            return greska(uvod);
        while (q.next()) {
            maxRed = std::max(maxRed, q.value(0).toInt());
            if (!redovi.contains(q.value(1).toInt()))
                redovi.insert(q.value(1).toInt(), q.value(0).toInt());
        }
    }
    // Decides the numbering further down: an empty count is numbered from 1, any other continues
    // after maxRed.
    const bool prazan = redovi.isEmpty() && maxRed == 0;

    std::vector<StanjeArtikla> stanja;
    // The current prices and groups of the location's stock.
    struct Tekuce
    {
        Money cena;
        int grupa = 0;
    };
    QHash<int, Tekuce> tekuce;
    if (z.promena != 120) {
        QString why;
        if (!stanje(z.objekat, z.datum, z.protokol, stanja, &why))
            return {Ishod::Greska, uvod + QStringLiteral("0 ") + why};
        QSqlQuery q;
        // The left join keeps stock rows whose item is unknown. Their group reads as 0, so they
        // drop out as soon as a group is chosen.
        if (!m_con.select(q, QStringLiteral("SELECT s.Sifra, s.Cena, a.Grupa FROM Stanje s LEFT JOIN Artikli a ON s.Sifra = a.Sifra "
                                            "WHERE s.Objekat = ?"),
                          {z.objekat}))
            return greska(uvod);
        while (q.next())
            tekuce.insert(q.value(0).toInt(), {MojModul::NzIznos(q.value(1)), q.value(2).toInt()});
    }

    // With no stock to take, the item list is asked for before the
    // transaction begins: nobody waits on the count while the user answers.
    const bool lista = stanja.empty() && pitajListu && pitajListu();
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return greska(uvod);
    const auto prekini = [&]() { return odustani(tr, uvod); };
    // The group is stored in the header because AzurirajKolicinePoKnjigama later filters by it. It
    // is saved even when no line is added.
    if (!izvrsi(QStringLiteral("UPDATE Popis0 SET Grupa = ? WHERE Broj = ?"), {grupa, broj}))
        return prekini();
    int dodato = 0;
    if (!stanja.empty()) {
        int n = 0;
        for (const StanjeArtikla& s : stanja) {
            // Counted before the skips, so an empty count can get gaps in its numbers: if the
            // second of three items is left out, the lines are 1 and 3.
            ++n;
            if (s.sifra == 0)
                continue;
            const auto t = tekuce.constFind(s.sifra);
            const Money p = t == tekuce.cend() ? Money() : t->cena;
            // With a group chosen, an item that has no current stock row is left out too, as its
            // group is not known.
            if (grupa > 0 && (t == tekuce.cend() || t->grupa != grupa))
                continue;
            const auto nadjen = redovi.constFind(s.sifra);
            const bool nova = prazan || nadjen == redovi.cend();
            Money kIznos, kCena, nabCena, cena = p;
            if (nabavne) {
                kIznos = s.saldo;
                // Without any receipts there is no purchase price to rely on, so it stays zero.
                nabCena = s.ulaz != 0 ? s.nabCena : Money();
                cena = nabCena;
                // The book price is the average: a value of 100.00 over a stock of 8 gives
                // 12.5000. Below 0.1 in stock the average is not used, and the price of the state
                // takes its place.
                Money b = std::abs(s.stanje) < 0.1 ? Money() : deljeno(s.saldo, s.stanje, 4);
                if (b.isZero())
                    b = s.cena;
                kCena = b;
                if (o.hotel)
                    cena = nabCena = b;
            } else {
                kIznos = s.pSaldo;
                // The same threshold on the retail side, where the current price of the location
                // stands in for the average.
                kCena = std::abs(s.stanje) < 0.1 ? p : deljeno(s.pSaldo, s.stanje, 4);
                nabCena = s.ulaz != 0 ? deljeno(s.vrUlazaNab, s.ulaz, 3) : Money();
            }
            bool ok;
            if (nova) {
                ok = izvrsi(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, KKolicina, KCena, "
                                           "KIznos) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                            {broj, prazan ? n : ++maxRed, s.sifra, novac(cena), novac(nabCena), s.stanje, novac(kCena),
                             novac(kIznos)});
                ++dodato;
            } else if (nabavne)
                ok = izvrsi(QStringLiteral("UPDATE Popis SET KKolicina = ?, KCena = ?, KIznos = ?, NabCena = ?, Cena = ? "
                                           "WHERE Broj = ? AND RedBroj = ?"),
                            {s.stanje, novac(kCena), novac(kIznos), novac(nabCena), novac(cena), broj, *nadjen});
            else
                ok = izvrsi(QStringLiteral("UPDATE Popis SET KKolicina = ?, KCena = ?, KIznos = ?, NabCena = ? "
                                           "WHERE Broj = ? AND RedBroj = ?"),
                            {s.stanje, novac(kCena), novac(kIznos), novac(nabCena), broj, *nadjen});
            if (!ok)
                return prekini();
        }
    } else if (lista) {
        // An opening count, or a location without movements: the item list.
        QSqlQuery q;
        const bool saStanja = opcijaOmra;
        if (!m_con.select(q, saStanja ? QStringLiteral("SELECT Sifra, Cena, NabCena, Zalihe FROM Stanje WHERE Objekat = ? "
                                                       "ORDER BY Sifra")
                                      : QStringLiteral("SELECT Sifra, Cena, NabCena, 0 FROM Artikli ORDER BY Artikal"),
                          saStanja ? QVariantList{z.objekat} : QVariantList{}))
            return prekini();
        struct Red
        {
            int sifra;
            Money cena, nabCena;
            double zalihe;
        };
        // The source is read to its end and the query closed before the first INSERT, so that no
        // open query stands on the connection while it is written to.
        std::vector<Red> izvor;
        while (q.next())
            izvor.push_back({q.value(0).toInt(), MojModul::NzIznos(q.value(1)), MojModul::NzIznos(q.value(2)),
                             MojModul::NzBroj(q.value(3))});
        q.finish();
        int n = 0;
        for (const Red& r : izvor) {
            // From the location's own stock, rows with neither a price nor a quantity are left
            // out. They are skipped before n is raised, so the numbers here have no gaps.
            if (saStanja && r.cena.isZero() && r.zalihe == 0)
                continue;
            ++n;
            // Only a type 120 count filled from the location's stock takes the quantities over as
            // counted. In every other case they start at 0.
            const double kolicina = z.promena == 120 && saStanja ? r.zalihe : 0;
            if (!izvrsi(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, KKolicina, KCena, "
                                       "KIznos, Iznos) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0)"),
                        {broj, prazan ? n : ++maxRed, r.sifra, kolicina, novac(r.cena), novac(r.nabCena), novac(r.cena)}))
                return prekini();
            ++dodato;
        }
    }
    // Reached even when nothing was added, so the group written above is committed in that case as
    // well.
    return zavrsi(tr, uvod, broj, z.objekat, dodato);
}

// Fills an empty count with the closing stock of last year's books. Everything is read from prosla
// and written through m_con, so the transaction covers this year's database only.
PopisKnjige::Rezultat PopisKnjige::PopisIzProsleGodine(int broj, ado::Connection& prosla)
{
    const QString uvod = QStringLiteral("Popis iz prošle godine nije upisan, greška: ");
    const ZaglavljePopisa z = zaglavlje(broj);
    if (!z.nadjen)
        return {Ishod::Greska,
                QStringLiteral("Popisna lista mora imati uneto zaglavlje tj. datum, objekat i broj dokumenta - popisa")};
    // Lines are numbered from 1 below, without looking at existing ones, so the count has to be
    // empty.
    if (MojModul::NzBroj(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ?"), {broj})) > 0)
        return {Ishod::Odustao, QStringLiteral("Popisna lista mora biti prazna tj. ne sme imati unetih artikala")};
    const Objekt o = objekt(z.objekat);
    const bool nabavne = o.tipCene == 1;
    std::vector<StanjeArtikla> stanja;
    // A second object on the old connection, needed only to read the state from there. The
    // protocol passed is 0, because the count's own protocol belongs to this year's books.
    PopisKnjige stara(prosla);
    QString why;
    if (!stara.stanje(z.objekat, z.datum, 0, stanja, &why))
        stanja.clear();
    QHash<int, Money> cene;
    {
        QSqlQuery q;
        if (prosla.select(q, QStringLiteral("SELECT Sifra, Cena FROM Stanje WHERE Objekat = ?"), {z.objekat}))
            while (q.next())
                cene.insert(q.value(0).toInt(), MojModul::NzIznos(q.value(1)));
        prosla.clearErrors();
    }
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return greska(uvod);
    int n = 0, dodato = 0;
    for (const StanjeArtikla& s : stanja) {
        ++n;
        // Rounded to 3 decimals before the test, so remainders of calculation do not become lines:
        // 0.0004 turns into 0 and is skipped, 2.3456 is entered as 2.346.
        const double q = Money::fromDouble(s.stanje).rounded(3, Rounding::HalfEven).toDouble();
        if (q == 0)
            continue;
        // An item without a stock row in the old books gets a zero price here.
        const Money p = cene.value(s.sifra);
        Money cena, kCena, nabCena;
        if (nabavne) {
            nabCena = s.ulaz != 0 ? s.nabCena : Money();
            cena = nabCena;
            // Unlike in NoviPopisSaStanja, a stock below 0.1 leaves the book price at zero, with
            // no other price put in its place.
            kCena = std::abs(s.stanje) < 0.1 ? Money() : deljeno(s.saldo, s.stanje, 4);
        } else {
            cena = p;
            kCena = s.cena.isZero() ? p : s.cena;
            nabCena = s.ulaz != 0 ? deljeno(s.vrUlazaNab, s.ulaz, 3) : Money();
        }
        // The old stock goes in as the counted quantity, with book quantity and value at 0, so the
        // whole of it stands as a surplus over the books.
        if (!izvrsi(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, KKolicina, KIznos, Cena, KCena, NabCena, "
                                   "Iznos) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?)"),
                    {broj, n, s.sifra, q, novac(cena), novac(kCena), novac(nabCena), novac(cena.multipliedBy(q, 2))}))
            return odustani(tr, uvod);
        ++dodato;
    }
    return zavrsi(tr, uvod, broj, z.objekat, dodato);
}

} // namespace vrk::goods
