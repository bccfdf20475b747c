#include "ledger/Konto.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "ledger/KontniPlanKolone.h"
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

Konto::Konto(QObject* parent) : QObject(parent) { m_greska = !konstruisi(); }
Konto::~Konto() = default;

QString Konto::izvorGreske() { return app::appState().NaslovAplikacije + QStringLiteral("clsKonto"); }

std::unique_ptr<Konto> Konto::napravi(QString* why)
{
    auto k = std::make_unique<Konto>();
    if (!k->greskaKonstrukcije())
        return k;
    if (why)
        *why = tekstGreske();
    return nullptr;
}

namespace {
const QString kAktivni = QStringLiteral("SELECT * FROM KontniPlan WHERE Aktivan <> 0 ORDER BY Konto");
const QString kSvi = QStringLiteral("SELECT * FROM KontniPlan ORDER BY Konto");
} // namespace

bool Konto::konstruisi()
{
    if (!MojModul::OtvoriRadnuBazu())
        return false;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    m_samoCitanje = bazaSamoZaCitanje(*con);
    KoloneKontnogPlana kolone = procitajKoloneKontnogPlana(*con);
    if (!kolone.sve() && !m_samoCitanje) {
        // A failed upgrade leaves the chart as it was: the flags it lacks
        // then count as absent, and only a missing Aktivan fails.
        if (dopuniKontniPlan(*con, app::appState().NoviKontniPlan))
            kolone = procitajKoloneKontnogPlana(*con);
        else if (!kolone.aktivan)
            return false;
    }
    m_imaObjekti = kolone.objekti;
    m_imaIos = kolone.iosAktivan;
    m_imaDobavljaci = kolone.dobavljaci;
    // Without Aktivan (a database that may not be written) every account is read.
    m_izvor = kolone.aktivan ? kAktivni : kSvi;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(m_izvor, *con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    postaviListu(std::move(rs));
    emit Promenjen();
    return true;
}

void Konto::postaviListu(std::unique_ptr<ado::Recordset> lista)
{
    m_lista = std::move(lista);
    m_indeksZastareo = true;
    if (!m_lista)
        return;
    // Any change of the rows (the chart window edits this very list) makes
    // the index stale; it is rebuilt at the next lookup.
    auto zastareo = [this] { m_indeksZastareo = true; };
    ado::Recordset* rs = m_lista.get();
    connect(rs, &ado::Recordset::rowsReset, this, zastareo);
    connect(rs, &ado::Recordset::rowsInserted, this, zastareo);
    connect(rs, &ado::Recordset::rowsRemoved, this, zastareo);
    connect(rs, &ado::Recordset::rowChanged, this, zastareo);
    connect(rs, &ado::Recordset::recordChangeComplete, this, zastareo);
    connect(rs, &ado::Recordset::fetchComplete, this, zastareo);
}

bool Konto::otvori()
{
    if (m_lista && m_lista->isOpen())
        return true;
    if (!db::runState().conBaza)
        MojModul::OtvoriRadnuBazu();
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
    postaviListu(std::move(rs));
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
    postaviListu(std::move(lista));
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
    m_objekti = m_imaObjekti && flag("Objekti");
    m_iosAktivan = m_imaIos && flag("IosAktivan");
    m_dobavljaci = m_imaDobavljaci && flag("Dobavljaci");
}

void Konto::indeksiraj()
{
    m_indeks.clear();
    m_poredak.clear();
    const int kolona = m_lista->fields().indexOf(QStringLiteral("Konto"));
    const qint64 n = m_lista->recordCount();
    for (qint64 i = 0; kolona >= 0 && i < n; ++i) {
        const QString k = MojModul::NzTekst(m_lista->valueAt(i, kolona));
        if (!m_indeks.contains(k))
            m_indeks.insert(k, i);
        m_poredak.insert(k, qMin(m_poredak.value(k, i), i));
    }
    m_indeksZastareo = false;
}

bool Konto::nadji(const QString& sifra, bool prefiks)
{
    if (!otvori() || m_lista->recordCount() <= 0)
        return false;
    if (m_indeksZastareo)
        indeksiraj();
    qint64 pozicija = -1;
    if (!prefiks) {
        pozicija = m_indeks.value(sifra, -1);
    } else {
        // The first row in the list's own order among the codes that begin
        // with the text: they lie together in the sorted index.
        for (auto it = m_poredak.lowerBound(sifra); it != m_poredak.end() && it.key().startsWith(sifra); ++it)
            if (pozicija < 0 || it.value() < pozicija)
                pozicija = it.value();
    }
    if (pozicija < 0) {
        // Past the last row, as a search that found nothing leaves it.
        m_lista->moveLast();
        m_lista->moveNext();
        return false;
    }
    return m_lista->setBookmark(m_lista->bookmarkAt(pozicija));
}

void Konto::setKonto(const QString& sifra)
{
    m_konto = sifra;
    m_konto.remove(u'\'');
    if (nadji(m_konto, false)) {
        ucitajRed();
        return;
    }
    nijeNadjen();
}

void Konto::setKontoTr(const QString& pocetak)
{
    m_konto = pocetak;
    // No code holds an apostrophe: such a text finds nothing.
    if (!pocetak.contains(u'\'') && nadji(pocetak, true)) {
        ucitajRed();
        return;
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
        ok = rs->open(kSvi, *con, ado::CursorType::Static, ado::LockType::Optimistic);
        if (ok) {
            postaviListu(std::move(rs));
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
    // A window of its own each time, released when it has closed.
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKontniPlan"),
                                          {QVariant(), QVariant::fromValue<void*>(m_lista.get())}, true);
    if (i.forma)
        i.forma->deleteLater();
    emit Promenjen();
}

} // namespace vrk::ledger
