// Tax tariffs of the item object: the tariff code of the loaded item and its
// rates, from the tariff list or, from working year 2013 on, from the dated
// rates on the object's reference day.  Rates load only when the code
// changes, so a caller that changes mDod sets another code first.
#include "master/items/clsArtikal.h"

#include "core/session/AppState.h"
#include "core/util/StopaPdv.h"
#include "db/ExistenceTests.h"
#include "master/items/ArtikalPomoc.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vrk::master {

namespace {

// A rate as the 16-bit whole per cent it is kept in: halves go to the even
// neighbour (7.5 gives 8, 8.5 gives 8); nothing when it does not fit.
std::optional<qint16> celaStopa(double stopa)
{
    const double r = std::nearbyint(stopa);
    if (!std::isfinite(r) || r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(r);
}

double stopaIzPolja(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// Positions the tariff list on the code; false when the code is not there
// or the list cannot be read (*greska then true).
static bool nadjiTarifu(std::unique_ptr<ado::Recordset>& tarife, ado::Connection* con, const QString& sifra,
                        bool* greska)
{
    *greska = false;
    if (!tarife)
        tarife = std::make_unique<ado::Recordset>();
    if (!tarife->isOpen()) {
        if (!con || !tarife->openTable(QStringLiteral("Tarife"), *con)) {
            if (con)
                con->clearErrors();
            *greska = true;
            return false;
        }
    }
    const int k = tarife->fields().indexOf(QStringLiteral("Tarifa"));
    if (k < 0) {
        *greska = true;
        return false;
    }
    const QString kljuc = sifra.toCaseFolded();
    const qint64 n = tarife->recordCount();
    for (qint64 i = 0; i < n; ++i) {
        const QVariant v = tarife->valueAt(i, k);
        if (!v.isNull() && v.toString().toCaseFolded() == kljuc)
            return tarife->setAbsolutePosition(i + 1);
    }
    return false;
}

void clsArtikal::setTarifa(const QString& mvTarifa)
{
    if (mvTarifa == m_tarifa)
        return;
    bool greska = false;
    if (nadjiTarifu(m_tarife, konekcija(), mvTarifa, &greska)) {
        m_tarifa = mvTarifa;
        m_tarifaIspravna = true;
    } else {
        m_tarifa = QStringLiteral("0");
        m_tarifaIspravna = false;
    }
    UcitajStope();
}

void clsArtikal::UcitajStope()
{
    m_stopaZb = 0;
    m_stopaR = m_stopaS = m_stopaZ = m_stopaO = 0;
    if (m_tarifa.isEmpty())
        return;
    auto sveNula = [this] {
        m_stopaZb = 0;
        m_stopaR = m_stopaS = m_stopaZ = m_stopaO = 0;
        m_fazni = false;
    };
    bool greska = false;
    if (nadjiTarifu(m_tarife, konekcija(), m_tarifa, &greska)) {
        const auto zb = celaStopa(stopaIzPolja(m_tarife->value(QStringLiteral("ZbirnaStopa"))));
        if (!zb) {
            sveNula();
            return;
        }
        m_stopaZb = *zb;
        m_stopaR = float(stopaIzPolja(m_tarife->value(QStringLiteral("Republicki"))));
        const QVariant f = m_tarife->value(QStringLiteral("Fazni"));
        m_fazni = !f.isNull() && f.toDouble() != 0;
    } else if (greska) {
        sveNula();
        return;
    }
    if (app::appState().Godina >= QLatin1String("2013")) {
        bool ok = true;
        const Money dnevna = Module1::DajStopuPdv(m_tarifa, QDateTime(mDod, QTime(0, 0)), &ok);
        const auto zb = celaStopa(dnevna.toDouble());
        if (!ok || !zb) {
            sveNula();
            return;
        }
        m_stopaZb = *zb;
        m_stopaR = float(*zb);
    }
}

// The share of a rate in a VAT-inclusive price; the base is 16-bit as the
// rate is.
static float udeo(double stopa, qint16 zbirna)
{
    const qint32 osnova = qint32(zbirna) + 100;
    if (osnova == 0 || osnova > std::numeric_limits<qint16>::max())
        return 0.0f;
    return float(stopa / double(osnova));
}

float clsArtikal::PrerStopa() const { return udeo(m_stopaZb, m_stopaZb); }
float clsArtikal::PrerRStopa() const { return udeo(m_stopaR, m_stopaZb); }
float clsArtikal::PrerSStopa() const { return udeo(m_stopaS, m_stopaZb); }
float clsArtikal::PrerOStopa() const { return udeo(m_stopaO, m_stopaZb); }
float clsArtikal::PrerZStopa() const { return udeo(m_stopaZ, m_stopaZb); }

bool clsArtikal::setCarina(float v)
{
    m_carina = v;
    ado::Connection* con = konekcija();
    if (!con || m_sifra == 0)
        return false;
    // The held item's row by its key, written only when the rate changes.
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Carina FROM Artikli WHERE Sifra = ?"), *con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly, {m_sifra})
        || rs.eof())
        return false;
    const QVariant staro = rs.value(0);
    rs.close();
    if (!staro.isNull() && float(staro.toDouble()) == v)
        return true;
    return con->execute(QStringLiteral("UPDATE Artikli SET Carina = ? WHERE Sifra = ?"), {double(v), m_sifra});
}

void clsArtikal::Tarifa0Na7()
{
    if (app::appState().Godina != QLatin1String("2006")) {
        MojModul::PrikaziPoruku(QStringLiteral("Promena tarife poreza moguca je samo u 2006 godini"), MsgInformation);
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Zamena tarife poreza NA SVIM ARTIKLIMA U BAZI sa 0 na P2 - 7%"),
                                MsgYesNo | MsgQuestion)
        != MsgYes)
        return;
    ado::Connection* con = konekcija();
    if (!con)
        return;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Tarifa FROM Tarife WHERE Tarifa = 'P2'"), *con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly)) {
        con->clearErrors();
        return;
    }
    const bool imaP2 = !rs.eof();
    rs.close();
    if (!imaP2
        && !con->execute(QStringLiteral(
            "INSERT INTO Tarife (Tarifa, NazivTarife, TarifaA, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
            "KontoR_VP, KontoR_Prenet) VALUES ('P2', 'Niza stopa PDV', 'B', -1, 7, 7, '53301', '211237', '543017', "
            "'28211')"))) {
        con->clearErrors();
        return;
    }
    if (!con->execute(QStringLiteral("UPDATE Artikli SET Tarifa = 'P2' WHERE Tarifa = '0' OR Tarifa = '0000'"))) {
        con->clearErrors();
        return;
    }
    if (MojModul::PostojiTabela(QStringLiteral("ARHIVAZAPOS"))
        && !con->execute(QStringLiteral("UPDATE ARHIVAZAPOS SET Tarifa = 'B' WHERE Tarifa = 'H'")))
        con->clearErrors();
}

} // namespace vrk::master
