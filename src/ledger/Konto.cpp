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

bool Konto::otvori()
{
    if (m_lista && m_lista->isOpen())
        return true;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("SELECT * FROM KontniPlan WHERE Aktivan <> 0 ORDER BY Konto"), *con,
                  ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    m_lista = std::move(rs);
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

void Konto::setKonto(const QString& sifra)
{
    m_konto = sifra;
    m_konto.remove(u'\'');
    bool nadjen = false;
    if (otvori() && m_lista->recordCount() > 0) {
        // Searched in memory: the list holds the whole active chart.
        for (bool ok = m_lista->moveFirst(); ok && !m_lista->eof(); m_lista->moveNext()) {
            if (MojModul::NzTekst(m_lista->value(QStringLiteral("Konto"))) == m_konto) {
                nadjen = true;
                break;
            }
        }
    }
    KontoOk = nadjen;
    if (!nadjen) {
        m_naziv = nePostoji();
        m_kupci = m_dobavljaci = m_analitika = m_iosAktivan = m_objekti = false;
        return;
    }
    auto flag = [this](const char* ime) { return MojModul::NzDaNe(m_lista->value(QLatin1String(ime))); };
    QString naziv = MojModul::NzTekst(m_lista->value(QStringLiteral("Opis")));
    while (naziv.endsWith(u' '))
        naziv.chop(1);
    m_naziv = naziv;
    m_analitika = flag("Analitika");
    m_kupci = flag("Kupci");
    m_objekti = flag("Objekti");
    m_iosAktivan = flag("IosAktivan");
    m_dobavljaci = flag("Dobavljaci");
}

void Konto::KontniPlan()
{
    otvori();
    app::otvoriFormu(QStringLiteral("frmKontniPlan"), {QVariant(), QVariant::fromValue<void*>(m_lista.get())}, true);
    emit Promenjen();
}

} // namespace vrk::ledger
