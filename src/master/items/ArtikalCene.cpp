// Price lists of the item object: whether they are in use, the VAT flag of
// the selected (or basic) list and the list price of an item, with the last
// row read kept so a document repeating an item asks once.
#include "master/items/clsArtikal.h"

#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/items/ArtikalPomoc.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <cmath>

namespace vrk::master {

namespace artikal {

bool osnovniCenovnikImaCene(ado::Connection& con)
{
    if (!MojModul::PostojiTabela(QStringLiteral("Cenovnik"), &con)
        || !MojModul::PostojiTabela(QStringLiteral("Cenovnici"), &con))
        return false;
    ado::Recordset rs;
    const bool ok = rs.open(QStringLiteral("SELECT COUNT(*) AS Broj FROM Cenovnik WHERE CenovnikID IN "
                                           "(SELECT CenovnikID FROM Cenovnici WHERE Osnovni <> 0)"),
                            con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly);
    if (!ok) {
        con.clearErrors();
        return false;
    }
    return !rs.eof() && rs.value(0).toLongLong() > 0;
}

Money bezPdv(Money saPdv, double stopa)
{
    const double delilac = 100.0 + stopa;
    if (delilac <= 0)
        return saPdv;
    // Rates are whole per cent or have few decimals: scale them to integers
    // so the division rounds exactly.
    const qint64 d = qRound64(delilac * 10000.0);
    return Money::fromUnits(roundedDivide(__int128(saPdv.units()) * 100 * 10000, d, Rounding::HalfEven));
}

} // namespace artikal

void clsArtikal::setCenaPostojiUCenovniku(bool b)
{
    m_cenaPostoji = m_cenovnikId.isEmpty() ? false : b;
}

void clsArtikal::setCenovnikID(const QString& v)
{
    if (v == m_cenovnikId)
        return;
    m_cenovnikId = v;
    UcitajSaPdv();
}

void clsArtikal::UcitajSaPdv()
{
    if (!m_cenovnik)
        return;
    m_cenaOtvorena = false;
    m_cenaSifra = 0;
    ado::Connection* con = konekcija();
    if (!con)
        return;
    ado::Recordset rs;
    const bool ok = m_cenovnikId.isEmpty()
                        ? rs.open(QStringLiteral("SELECT SaPdv FROM Cenovnici WHERE Osnovni <> 0 LIMIT 1"), *con,
                                  ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)
                        : rs.open(QStringLiteral("SELECT SaPdv FROM Cenovnici WHERE CenovnikID = ?"), *con,
                                  ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {m_cenovnikId});
    if (!ok) {
        con->clearErrors();
        return;
    }
    if (!rs.eof())
        m_cenovnikSaPdv = !rs.value(0).isNull() && rs.value(0).toDouble() != 0;
}

Money clsArtikal::CenaIzCenovnika(qint32 sifra)
{
    if (!m_cenovnik)
        return Money();
    m_cenaOtvorena = false;
    m_cenaSifra = 0;
    ado::Connection* con = konekcija();
    if (!con)
        return Money();
    ado::Recordset rs;
    const bool ok =
        m_cenovnikId.isEmpty()
            ? rs.open(QStringLiteral("SELECT CenovnikID, Sifra, Cena FROM Cenovnik WHERE Sifra = ? AND CenovnikID IN "
                                     "(SELECT CenovnikID FROM Cenovnici WHERE Osnovni <> 0) LIMIT 1"),
                      *con, ado::CursorType::Static, ado::LockType::ReadOnly, {sifra})
            : rs.open(QStringLiteral("SELECT CenovnikID, Sifra, Cena FROM Cenovnik WHERE Sifra = ? AND CenovnikID = ? "
                                     "LIMIT 1"),
                      *con, ado::CursorType::Static, ado::LockType::ReadOnly, {sifra, m_cenovnikId});
    if (!ok) {
        con->clearErrors();
        return Money();
    }
    m_cenaOtvorena = true;
    if (rs.recordCount() != 1)
        return Money();
    m_cenaSifra = rs.value(1).toInt();
    m_cenaIznos = artikal::uNovac(rs.value(2));
    return m_cenaIznos;
}

// The list price over the item's stored price; a VAT-inclusive list at a
// warehouse gives the retail price and the price without VAT.
void clsArtikal::primeniCenovnik()
{
    Money cenaListe;
    if (!m_cenaOtvorena) {
        cenaListe = CenaIzCenovnika(m_sifra);
    } else if (m_cenaSifra == 0) {
        setCenaPostojiUCenovniku(false);
        cenaListe = CenaIzCenovnika(m_sifra);
    } else if (m_cenaSifra == m_sifra) {
        cenaListe = m_cenaIznos;
    } else {
        cenaListe = CenaIzCenovnika(m_sifra);
    }
    if (cenaListe > Money()) {
        cena = PrCena = cenaListe;
        setCenaPostojiUCenovniku(true);
        if (m_tipObjekta == 2 && m_cenovnikSaPdv) {
            MpCena = cenaListe;
            cena = artikal::bezPdv(MpCena, m_stopaZb);
            PrCena = cena;
        }
    } else {
        setCenaPostojiUCenovniku(false);
    }
}

} // namespace vrk::master
