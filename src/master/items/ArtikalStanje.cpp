// Purchase prices and stock of the loaded item: the moving average replayed
// from the goods card, the last receipt prices, the plain average, the plan
// price and the stock row at a location.  Card queries bind the location,
// the item and the day, and take every row before the next day whatever
// its time, so a document entered later that day counts.
#include "master/items/clsArtikal.h"

#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "master/items/ArtikalPomoc.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <cmath>

namespace vrk::master {

namespace {

// The card queries spell this view name in their own text, so both must change together.
const QString kKartica = QStringLiteral("KarticaArt");
// The price methods read these columns by name, so a column they need must be listed here. The
// left join keeps documents without lines; their Sifra is Null and the condition on Sifra drops
// them.
const QString kDefinicijaKartice = QStringLiteral(
    "SELECT Robno.Objekat, RobnoStavke.Sifra, Robno.Dokument, Robno.Datum, Robno.Partner, RobnoStavke.Ulaz, "
    "RobnoStavke.Izlaz, RobnoStavke.Cena, RobnoStavke.IznosUlaz, RobnoStavke.IznosIzlaz, RobnoStavke.ProdCena, "
    "RobnoStavke.NabCena, RobnoStavke.PlanCena, Robno.Protokol "
    " FROM Robno LEFT JOIN RobnoStavke ON Robno.Protokol = RobnoStavke.Protokol ");

double kolicina(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// The first day after mDod as the bound value: a date text on the embedded
// database (dates are stored as text there), a date on the server.
static QVariant sledeciDan(const ado::Connection& con, const QDate& dan)
{
    // An invalid day counts as today. As text the yyyy-MM-dd form sorts by date, so a row of the
    // 5th at 17:30 still comes before the bare date of the 6th.
    const QDate sledeci = (dan.isValid() ? dan : QDate::currentDate()).addDays(1);
    if (con.dialect() == ado::Dialect::Sqlite)
        return sledeci.toString(QStringLiteral("yyyy-MM-dd"));
    return sledeci;
}

// Opens a card query; a missing view is made once and the query retried.
bool clsArtikal::otvoriKarticu(ado::Recordset& rs, const QString& sql, const QVariantList& vrednosti)
{
    ado::Connection* con = konekcija();
    if (!con)
        return false;
    // Read inside a caller's transaction (a costing's lines recomputed, a
    // posting), a card that is not there yet must not fail the caller's
    // work with a failed read: it is looked up in the catalog and made first.
    if (!db::catalogHasRelation(*con, kKartica, db::RelationKind::View)) {
        con->clearErrors();
        if (!ModSQLBuild::KreirajView(kKartica, kDefinicijaKartice, con))
            return false;
    }
    if (rs.open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti))
        return true;
    // Only a missing table earns a second try. On other errors the message stays on the
    // connection, because NabCena reads it to choose its fallback; callers clear it themselves.
    if (con->lastErrorKind() != ado::ErrorKind::MissingTable)
        return false;
    con->clearErrors();
    if (!ModSQLBuild::KreirajView(kKartica, kDefinicijaKartice, con))
        return false;
    return rs.open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti);
}

// Replays the card in date order. R is the running average, P the last receipt price, QU and QI
// the quantities in and out, VU and VI their values. Receiving 10 at 5 gives R 5; issuing 4 makes
// VI 20; receiving 6 at 8 makes VU 98 and the stock 12, so R is (98 - 20) / 12 = 6.5.
Money clsArtikal::NabCena(const QString& naObj, qint32 pProtokol)
{
    const auto& o = app::opcije();
    if (o.OpcijaEjo)
        return ZadnjaNabCena;
    // A plan price other than 0 ends the method here. The call also has an effect: PlanskaCena may
    // change cena and PrCena.
    if (o.OpcijaKorvena && naObj == QLatin1String("21")) {
        const Money plan = PlanskaCena();
        if (!plan.isZero())
            return plan;
    }
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    QString sql = QStringLiteral("SELECT Datum, Ulaz, Izlaz, NabCena, IznosUlaz FROM KarticaArt WHERE ");
    QVariantList v;
    if (!naObj.isEmpty()) {
        sql += QStringLiteral("Objekat = ? AND ");
        v << naObj;
    }
    sql += QStringLiteral("Sifra = ? AND Datum < ?");
    v << m_sifra << sledeciDan(*con, mDod);
    // Leaves out the rows of one document, so that its own lines do not enter the price computed
    // for it.
    if (pProtokol != 0) {
        sql += QStringLiteral(" AND Protokol <> ?");
        v << pProtokol;
    }
    // Within a day, rows with Izlaz 0 come before the issues, so an issue is valued with that
    // day's receipts already in the average.
    sql += QStringLiteral(" ORDER BY Datum, Izlaz, Protokol");
    ado::Recordset rs;
    if (!otvoriKarticu(rs, sql, v)) {
        // The error text has to be read before clearErrors wipes it. With a database error the
        // plain average steps in, since it reads the tables and not the view.
        const bool bazaJavila = !con->lastErrorText().isEmpty();
        con->clearErrors();
        return bazaJavila ? NabCenaSt() : Money();
    }
    if (rs.eof())
        return Money();
    // The starting price values issues that come before the first receipt. If no receipt has a
    // price there is nothing to replay, and the result is 0.
    Money P = PoslednjaNabCena(naObj);
    if (P.isZero())
        return Money();

    Money R = P, QU, QI, VU, VI;
    // Once the stock is used up, old quantities and values must not weigh on later receipts. R is
    // left alone, so the next issue still has a price.
    auto restart = [&] { QU = QI = VU = VI = Money(); };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const double ulaz = kolicina(rs.value(1));
        const double izlaz = kolicina(rs.value(2));
        const Money nab = artikal::uNovac(rs.value(3));
        const QVariant iznos = rs.value(4);
        // Added before the branches, so a negative receipt lowers the quantity too.
        QU += Money::fromDouble(ulaz);
        if (ulaz > 0) {
            // A receipt without its value amount adds only its quantity at
            // its price: the missing amount is no price of 0.
            VU += nab.multipliedBy(ulaz) + (iznos.isNull() ? Money() : artikal::uNovac(iznos));
            P = nab;
            // Issues may stand before their receipt. With 5 issued and then 5 received the stock
            // is 0, and R takes the receipt price and the sums restart. Issued value that reaches
            // the received value, or a stock under 0.001, would give a worthless quotient, so the
            // receipt price is used there too.
            const Money stanje = QU - QI;
            if (stanje.isZero()) {
                R = P;
                restart();
            } else if (VI >= VU) {
                R = P;
            } else if (std::abs(stanje.toDouble()) < 0.001) {
                R = P;
            } else {
                R = (VU - VI).dividedBy(stanje);
            }
            // A negative stock can make the quotient negative; the receipt price replaces it.
            if (R <= Money())
                R = P;
        } else if (ulaz < 0) {
            // A negative receipt leaves at the running average, not at its own price, so R does
            // not move.
            VU += R.multipliedBy(ulaz) + artikal::uNovac(iznos);
        } else {
            QI += Money::fromDouble(izlaz);
            // The issue that empties the stock takes all the value still left: with VU 98, VI 20
            // and an issue of 12, R is 78 / 12 = 6.5. If the division fails, R keeps its value.
            if ((QU - QI).isZero()) {
                if (izlaz != 0) {
                    const Money kol = Money::fromDouble(izlaz);
                    bool ok = false;
                    const Money r = (VU - VI).dividedBy(kol, &ok);
                    if (ok)
                        R = r;
                }
                restart();
                if (R <= Money())
                    R = P;
            } else {
                // An issue is valued at the current average, which leaves the average itself
                // unchanged.
                VI += R.multipliedBy(izlaz);
            }
        }
    }
    if (R > Money())
        return R;
    if (P > Money())
        return P;
    return Money();
}

// The price of one receipt row: its purchase price plus its value amount
// spread over its quantity.
static Money cenaUlaza(const ado::Recordset& rs)
{
    // Expects a recordset standing on a row that has these three columns. Receiving 10 at 5 with a
    // value amount of 20 gives 5 + 20 / 10 = 7.
    const double ulaz = kolicina(rs.value(QStringLiteral("Ulaz")));
    const Money nab = artikal::uNovac(rs.value(QStringLiteral("NabCena")));
    const Money iznos = artikal::uNovac(rs.value(QStringLiteral("IznosUlaz")));
    if (ulaz == 0)
        return nab;
    return nab + Money::fromDouble(iznos.toDouble() / ulaz);
}

Money clsArtikal::UlaznaCena()
{
    // The result is kept for one item, location and day. A price of 0 is kept as well, while a
    // failed query is not, so the next call tries again.
    const QString kljuc = m_artikal + u'|' + m_objekat + u'|' + mDod.toString(Qt::ISODate);
    if (!m_ulaznaKljuc.isNull() && kljuc == m_ulaznaKljuc)
        return m_ulaznaCena;
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    ado::Recordset rs;
    // Receipts from partners of the "66" group (the firm's own units) and
    // receipts without a partner are no purchases.
    if (!otvoriKarticu(rs,
                       QStringLiteral("SELECT Ulaz, NabCena, IznosUlaz FROM KarticaArt WHERE Partner IS NOT NULL "
                                      "AND TRIM(Partner) <> '' AND SUBSTR(Partner, 1, 2) <> '66' AND Sifra = ? "
                                      "AND Ulaz > 0 AND Datum < ? ORDER BY Datum, Izlaz, Protokol"),
                       {m_sifra, sledeciDan(*con, mDod)})) {
        con->clearErrors();
        return Money();
    }
    Money rezultat;
    if (!rs.eof()) {
        // The rows run from oldest to newest, so the last one is the latest purchase. The query
        // has no condition on the location.
        rs.moveLast();
        rezultat = cenaUlaza(rs);
    }
    m_ulaznaKljuc = kljuc;
    m_ulaznaCena = rezultat;
    return rezultat;
}

Money clsArtikal::PoslednjaNabCena(const QString& snaObj)
{
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    QString uslov = QStringLiteral("Sifra = ?");
    QVariantList v{m_sifra};
    if (!snaObj.isEmpty()) {
        uslov += QStringLiteral(" AND Objekat = ?");
        v << snaObj;
    }
    // Receipts without a purchase price are passed over, so the price may come from an older
    // receipt.
    uslov += QStringLiteral(" AND Ulaz > 0 AND NabCena <> 0");
    const QString polja = QStringLiteral("SELECT Ulaz, NabCena, IznosUlaz FROM KarticaArt WHERE ");
    // Databases differ on where Null sorts. The CASE puts undated rows last, which matters in the
    // second query, where no date condition removes them.
    const QString red = QStringLiteral(" ORDER BY CASE WHEN Datum IS NULL THEN 1 ELSE 0 END, Datum DESC, Protokol DESC LIMIT 1");
    ado::Recordset rs;
    // The day is bound last because its placeholder ends the condition; v stays without it for the
    // query that has no day.
    QVariantList saDanom = v;
    saDanom << sledeciDan(*con, mDod);
    if (!otvoriKarticu(rs, polja + uslov + QStringLiteral(" AND Datum < ?") + red, saDanom)) {
        con->clearErrors();
        return Money();
    }
    if (rs.eof()) {
        rs.close();
        // None up to the day: the first later one.
        if (!otvoriKarticu(rs, polja + uslov + red, v)) {
            con->clearErrors();
            return Money();
        }
        if (rs.eof())
            return Money();
    }
    return cenaUlaza(rs);
}

// Negative receipts count here too, as the condition is Ulaz <> 0. The location is part of the
// condition even when empty, and without a matching row the price is 0.
Money clsArtikal::PoslednjaCena(const QString& snaObj)
{
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    ado::Recordset rs;
    if (!otvoriKarticu(rs,
                       QStringLiteral("SELECT ProdCena FROM KarticaArt WHERE Sifra = ? AND Objekat = ? AND Ulaz <> 0 "
                                      "AND ProdCena <> 0 AND Datum < ? ORDER BY CASE WHEN Datum IS NULL THEN 1 ELSE 0 END, Datum DESC, Protokol DESC LIMIT 1"),
                       {m_sifra, snaObj, sledeciDan(*con, mDod)})) {
        con->clearErrors();
        return Money();
    }
    return rs.eof() ? Money() : artikal::uNovac(rs.value(0));
}

Money clsArtikal::NabCenaSt()
{
    const QString kljuc = m_artikal + u'|' + m_objekat + u'|' + mDod.toString(Qt::ISODate);
    if (!m_nabStKljuc.isNull() && kljuc == m_nabStKljuc)
        return m_nabCenaSt;
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    ado::Recordset rs;
    // COALESCE is needed because a Null amount would make the row's whole value Null, and SUM
    // would skip it. Receiving 10 at 5 with an amount of 20, and 10 at 8, gives (70 + 80) / 20 =
    // 7.5.
    if (!rs.open(QStringLiteral("SELECT A.Sifra, SUM(A.Ulaz) AS uUlaz, SUM(A.Izlaz) AS uIzlaz, "
                                "SUM((A.Ulaz * A.NabCena) + COALESCE(A.IznosUlaz, 0)) AS VrUlazaNab "
                                "FROM RobnoStavke A, Robno B WHERE A.Protokol = B.Protokol AND A.Sifra = ? "
                                "AND B.Objekat = ? AND B.Datum < ? GROUP BY A.Sifra"),
                 *con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly,
                 {m_sifra, m_objekat, sledeciDan(*con, mDod)})) {
        con->clearErrors();
        return Money();
    }
    Money rezultat;
    if (!rs.eof()) {
        const double uUlaz = kolicina(rs.value(1));
        // The item moved but its receipts add up to 0, so there is nothing to divide by and the
        // item's own NabCena is taken. An item with no rows at all gives 0.
        if (uUlaz == 0) {
            rezultat = artikal::uNovac(vrednostArtikla(QStringLiteral("NabCena")));
        } else {
            const double vr = kolicina(rs.value(3));
            rezultat = Money::fromDouble(vr / uUlaz).rounded(3, Rounding::HalfEven);
        }
    }
    m_nabStKljuc = kljuc;
    m_nabCenaSt = rezultat;
    return rezultat;
}

// Returns the plan price and, when the item has a norm, may also set cena and PrCena from the
// assortment of partner 0000. Callers that only want the plan price must expect that change.
Money clsArtikal::PlanskaCena()
{
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    ado::Recordset rs;
    // A database without norms (or without their plan price) has none.
    if (!rs.open(QStringLiteral("SELECT PlCena FROM Normativ WHERE SifraProizvoda = ?"), *con,
                 ado::CursorType::Static, ado::LockType::ReadOnly, {m_sifra})) {
        con->clearErrors();
        return Money();
    }
    if (rs.eof())
        return Money();
    const Money plan = artikal::uNovac(rs.value(0));
    rs.close();
    if (rs.open(QStringLiteral("SELECT a.Cena, a.MpCena FROM Asortiman a INNER JOIN Asortiman0 a0 "
                               "ON a.Asortiman = a0.Asortiman WHERE a0.Partner = '0000' AND a.Sifra = ?"),
                *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_sifra})) {
        if (!rs.eof()) {
            // Location type 3 takes the second column, MpCena, the others Cena. An assortment that
            // cannot be read does not affect the returned plan price.
            const Money cenaAs = artikal::uNovac(rs.value(m_tipObjekta == 3 ? 1 : 0));
            if (PrCena.isZero() || PrCena != cenaAs)
                cena = PrCena = cenaAs;
        }
    } else {
        con->clearErrors();
    }
    return plan;
}

// The result tells only whether a stock row was found; prices may be set from the item or the
// price list even when it is false.
bool clsArtikal::Stanje(const QString& naObjektu)
{
    // Kept because cena is cleared before the lookup; if no source gives a price, the earlier one
    // is put back below.
    const Money zapamcena = cena;
    cena = Money();
    Zalihe = 0;
    Rezervacija = 0;
    const QString objekat = naObjektu.isEmpty() ? m_objekat : naObjektu;
    const bool mp = app::opcije().MPCena;
    bool ima = false;
    // Sets the other prices but not cena, so without a stock row cena gets its earlier value back.
    auto izArtikla = [&] {
        PrCena = artikal::uNovac(vrednostArtikla(QStringLiteral("Cena")));
        ZadnjaNabCena = artikal::uNovac(vrednostArtikla(QStringLiteral("NabCena")));
        FakCena = artikal::uNovac(vrednostArtikla(QStringLiteral("FakCena")));
        if (mp)
            MpCena = artikal::uNovac(vrednostArtikla(QStringLiteral("MPCena")));
    };
    ado::Connection* con = konekcija();
    if (objekat.isEmpty()) {
        izArtikla();
    } else if (con) {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT cena, zalihe, NabCena, FakturnaCena, Rezervacija FROM Stanje "
                                    "WHERE Objekat = ? AND Sifra = ?"),
                     *con, ado::CursorType::Static, ado::LockType::ReadOnly, {objekat, m_sifra})) {
            con->clearErrors();
        } else if (!rs.eof()) {
            // The stock price is rounded to the decimals of the display format for this location
            // type, with a two-decimal format when the option is empty.
            const QString format = m_tipObjekta == 3 ? app::opcije().FormatMPCena : app::opcije().FormatPrCena;
            cena = MojModul::ZaokruziIznos(artikal::uNovac(rs.value(0)),
                                           MojModul::DajBrojDecimala(format.isEmpty() ? QStringLiteral("#,##0.00")
                                                                                       : format));
            PrCena = cena;
            if (FakCena.isZero())
                FakCena = ZadnjaNabCena;
            Zalihe = kolicina(rs.value(1));
            Rezervacija = kolicina(rs.value(4));
            if (mp)
                MpCena = artikal::uNovac(vrednostArtikla(QStringLiteral("MPCena")));
            ima = true;
        } else {
            izArtikla();
        }
    }
    if (!zapamcena.isZero() && cena.isZero())
        cena = zapamcena;
    if (m_cenovnik) {
        // The price list comes last so that it overrides the price from the stock row or the item.
        // A list price of 0 or less only clears m_cenaPostoji and leaves the prices as they are.
        const Money lista = CenaIzCenovnika(m_sifra);
        if (lista <= Money()) {
            m_cenaPostoji = false;
        } else if (m_cenaOtvorena && m_cenaSifra != 0) {
            m_cenaPostoji = true;
            if (m_tipObjekta == 2 && m_cenovnikSaPdv) {
                MpCena = lista;
                // The list price includes VAT, so it goes to MpCena as it stands and the tax is
                // taken out for cena: 120 at a rate of 20 gives 100.
                cena = PrCena = artikal::bezPdv(lista, mp ? double(m_stopaR) : double(m_stopaZb));
            } else {
                cena = PrCena = lista;
            }
        }
    }
    return ima;
}

} // namespace vrk::master
