#include "ledger/Konto.h"

#include "core/registry/Forme.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QPointer>

namespace vrk::ledger {

namespace {
QPointer<Konto>& deljeni()
{
    static QPointer<Konto> k;
    return k;
}

std::unique_ptr<Konto>& vlastiti()
{
    static std::unique_ptr<Konto> k;
    return k;
}
} // namespace

Konto* cKonto() { return deljeni().data(); }

Konto* napraviCKonto()
{
    if (!deljeni()) {
        vlastiti() = std::make_unique<Konto>();
        deljeni() = vlastiti().get();
    }
    return deljeni().data();
}

void oslobodiCKonto() { vlastiti().reset(); }

void postaviCKonto(Konto* k) { deljeni() = k; }

Konto::Konto(QObject* parent) : QObject(parent) {}
Konto::~Konto() = default;

namespace {
const QString kAktivni = QStringLiteral("SELECT * FROM KontniPlan WHERE Aktivan <> 0 ORDER BY Konto");
}

bool Konto::otvori()
{
    if (m_lista && m_lista->isOpen())
        return true;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    // A list closed by its other users is read again from its last source.
    QString izvor = m_izvor.isEmpty() ? kAktivni : m_izvor;
    if (m_lista && !m_lista->source().isEmpty())
        izvor = m_lista->source();
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(izvor, *con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    m_lista = std::move(rs);
    m_izvor = izvor;
    return true;
}

ado::Recordset* Konto::Recordset()
{
    otvori();
    return m_lista.get();
}

void Konto::setRecordset(std::unique_ptr<ado::Recordset> lista)
{
    m_lista = std::move(lista);
    emit Promenjen();
}

void Konto::nijeNadjen()
{
    KontoOk = false;
    m_naziv = nePostoji();
    m_kupci = m_dobavljaci = m_analitika = m_iosAktivan = m_objekti = false;
}

void Konto::ucitajRed()
{
    auto flag = [this](const char* ime) { return MojModul::NzDaNe(m_lista->value(QLatin1String(ime))); };
    QString naziv = MojModul::NzTekst(m_lista->value(QStringLiteral("Opis")));
    while (naziv.endsWith(u' '))
        naziv.chop(1);
    m_naziv = naziv;
    m_analitika = flag("Analitika");
    m_kupci = flag("Kupci");
    KontoOk = true;
    m_objekti = flag("Objekti");
    m_iosAktivan = flag("IosAktivan");
    m_dobavljaci = flag("Dobavljaci");
}

void Konto::setKonto(const QString& sifra)
{
    m_konto = sifra;
    m_konto.remove(u'\'');
    if (otvori() && m_lista->recordCount() > 0) {
        // Searched in memory: the list holds the whole active chart.
        for (bool ok = m_lista->moveFirst(); ok && !m_lista->eof(); m_lista->moveNext()) {
            if (MojModul::NzTekst(m_lista->value(QStringLiteral("Konto"))) == m_konto) {
                ucitajRed();
                return;
            }
        }
    }
    nijeNadjen();
}

void Konto::setKontoTr(const QString& pocetak)
{
    m_konto = pocetak;
    // No code holds an apostrophe: such a text finds nothing.
    if (!pocetak.contains(u'\'') && otvori() && m_lista->recordCount() > 0) {
        for (bool ok = m_lista->moveFirst(); ok && !m_lista->eof(); m_lista->moveNext()) {
            if (MojModul::NzTekst(m_lista->value(QStringLiteral("Konto"))).startsWith(pocetak, Qt::CaseInsensitive)) {
                ucitajRed();
                return;
            }
        }
    }
    nijeNadjen();
}

QString Konto::KontoTr()
{
    setKonto(m_konto);
    return {};
}

bool Konto::OtvoriSve(bool bAsync)
{
    Q_UNUSED(bAsync);
    if (m_lista)
        m_lista->close();
    ado::Connection* con = db::runState().conBaza;
    bool ok = false;
    if (con) {
        auto rs = std::make_unique<ado::Recordset>();
        ok = rs->open(QStringLiteral("SELECT * FROM KontniPlan ORDER BY Konto"), *con, ado::CursorType::Static,
                      ado::LockType::Optimistic);
        if (ok) {
            m_lista = std::move(rs);
            m_izvor = m_lista->source();
        }
    }
    // Bound lists re-bind either way (a failed read leaves the list closed).
    emit Promenjen();
    return ok;
}

void Konto::KontniPlan()
{
    otvori();
    app::otvoriFormu(QStringLiteral("frmKontniPlan"), {QVariant(), QVariant::fromValue<void*>(m_lista.get())}, true);
    emit Promenjen();
}

} // namespace vrk::ledger
