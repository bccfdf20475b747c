#include "invoicing/discounts/clsRabati.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::invoicing {

namespace {

// Rows without an item first on both databases (PostgreSQL puts nulls
// last), so a category search meets a plain category rule before one that
// also names an item.
const char* const kRedosled = " ORDER BY CASE WHEN Sifra IS NULL THEN 0 ELSE 1 END, Sifra, Id";

} // namespace

clsRabati::clsRabati(ado::Connection* con) : m_con(con ? con : db::runState().conBaza)
{
    if (!m_con || !m_con->ensureOpen())
        return;
    const QString proba = QStringLiteral("SELECT * FROM Rabati WHERE Partner = 'xzxzx'");
    for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
        ado::Recordset rs;
        if (!rs.open(proba, *m_con)) {
            if (m_con->lastErrorKind() == ado::ErrorKind::MissingTable)
                app::statusText(QStringLiteral("Nemate definisanu rabatnu politiku"));
            m_con->clearErrors();
            return;
        }
        // A table still without RabatEx after its upgrade is used as it is:
        // the lookup never reads that column.
        if (MojModul::PostojiPolje(&rs, QStringLiteral("RabatEx")) || pokusaj == 1)
            break;
        rs.close();
        dodajRabatEx(*m_con);
    }
    bRabati = true;
    setDatum(QDate::currentDate());
}

clsRabati::~clsRabati() = default;

std::unique_ptr<ado::Recordset> clsRabati::otvoriPravila(const QString& partner) const
{
    auto rs = std::make_unique<ado::Recordset>();
    // The day is bound as a date, so a rule ending on that day applies.
    const QString sql = QStringLiteral("SELECT * FROM Rabati WHERE Partner = ? AND ? BETWEEN Datum1 AND Datum2")
                        + QLatin1String(kRedosled);
    if (!rs->open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {partner, m_datum}))
        return nullptr;
    return rs;
}

void clsRabati::otvoriPravilaKupca()
{
    if (!bRabati)
        return;
    m_kupac = otvoriPravila(m_partner);
}

void clsRabati::setDatum(const QDate& datum)
{
    m_datum = datum;
    if (!bRabati)
        return;
    m_akcije = otvoriPravila(sviKupci());
    otvoriPravilaKupca();
}

void clsRabati::setPartner(const QString& sifra)
{
    m_partner = sifra;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p) {
        if (p->partner() != sifra || p->NazivPartnera().isEmpty())
            p->setPartner(sifra);
        // A branch buys on its head partner's terms.
        const QString glavni = p->Partner2();
        if (!glavni.isEmpty()) {
            m_partner = glavni;
            p->setPartner(glavni);
        }
        m_rabat0 = Money::fromDouble(double(p->Popust()));
    } else {
        m_rabat0 = Money();
    }
    m_rabat = m_rabat0;
    otvoriPravilaKupca();
}

bool clsRabati::nadji(const ado::Recordset* skup, const char* kolona, qint32 vrednost, Money& rabat)
{
    if (!skup)
        return false;
    const int k = skup->field(QLatin1String(kolona)).index();
    const int r = skup->field(QStringLiteral("Rabat")).index();
    if (k < 0 || r < 0)
        return false;
    for (qint64 i = 0; i < skup->recordCount(); ++i) {
        const QVariant v = skup->valueAt(i, k);
        if (!v.isNull() && MojModul::NzCeo(v) == vrednost) {
            // An empty percentage is no discount.
            rabat = MojModul::NzIznos(skup->valueAt(i, r));
            return true;
        }
    }
    return false;
}

bool clsRabati::kategorijaArtikla(qint32 sifra, qint32& kategorija) const
{
    const QVariant v = m_con->scalar(QStringLiteral("SELECT Kategorija FROM Artikli WHERE Sifra = ?"), {sifra});
    // An item without a category is found by item rules only.
    if (!v.isValid() || v.isNull())
        return false;
    kategorija = MojModul::NzCeo(v);
    return true;
}

void clsRabati::setSifra(qint32 sifra)
{
    m_sifra = sifra;
    if (!bRabati)
        return;
    qint32 kategorija = 0;
    const bool imaKategoriju = kategorijaArtikla(sifra, kategorija);
    if (nadji(m_akcije.get(), "Sifra", sifra, m_rabat))
        return;
    if (imaKategoriju && nadji(m_akcije.get(), "Kategorija", kategorija, m_rabat))
        return;
    m_rabat = Money();
    if (nadji(m_kupac.get(), "Sifra", sifra, m_rabat))
        return;
    if (imaKategoriju && nadji(m_kupac.get(), "Kategorija", kategorija, m_rabat))
        return;
    m_rabat = m_rabat0;
}

Money clsRabati::Rabati(const QString& mvPart, const QDate& mvDatum, qint32 mvSifra, Money, Money)
{
    if (mvPart != m_partner)
        setPartner(mvPart);
    if (mvDatum != m_datum)
        setDatum(mvDatum);
    if (mvSifra != 0)
        setSifra(mvSifra);
    return m_rabat;
}

void clsRabati::Prikaz()
{
    app::otvoriFormu(QStringLiteral("frmRabati"), {QString()});
}

} // namespace vrk::invoicing
