/*
 * Keeps partners in a recordset and copies the fields of one row into members. An object made by
 * napravi works on the whole list over the working connection; one made by procitaj holds a single
 * row over the connection it was given. In both, otvoriListu upgrades the table if needed and
 * opens the rows, setPartner normalizes a code and finds its row, and ucitaj loads the fields. The
 * role filter limits what the lookup can find. The functions at the end manage one instance shared
 * by the program.
 */
#include "master/partners/Partner.h"

#include "core/launch/ProgramInfo.h"
#include "core/launch/RunControls.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/partners/PartnerNadogradnje.h"
#include "master/partners/PartnerSifre.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <limits>

namespace vrk::master {

namespace {

// Drops white space at the end only; leading blanks stay, unlike with trimmed().
QString bezRepa(const QString& tekst)
{
    qsizetype n = tekst.size();
    while (n > 0 && tekst.at(n - 1).isSpace())
        --n;
    return tekst.left(n);
}

// A code that reads as a number, as the zero-filling takes it.
bool citaSeKaoBroj(const QString& sifra, qint64& broj)
{
    static const QRegularExpression rx(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!rx.match(sifra).hasMatch())
        return false;
    bool ok = false;
    const double d = sifra.trimmed().toDouble(&ok);
    if (!ok || d > double(std::numeric_limits<qint64>::max()) || d < double(std::numeric_limits<qint64>::min()))
        return false;
    // A fraction is rounded to a whole number, so "12.5" gives 13.
    broj = qRound64(d);
    return true;
}

} // namespace

QString normalizovanaSifraPartnera(const QString& vData)
{
    QString sifra = vData.toUpper();
    const auto& k = app::konfiguracija();
    // Zeros fill the code up to the configured length, never past the
    // column that stores it.
    const int duzina = sifre::duzinaSifre();
    qint64 broj = 0;
    // With a length of 4, "12" and " 12 " both become "0012", while "12a" is no number and only
    // becomes "12A". A code already of full length is not filled, nor is any code when
    // DajNulePartner is off.
    if (!sifra.isEmpty() && sifra.trimmed().size() < duzina && k.DajNulePartner && citaSeKaoBroj(sifra, broj)) {
        const QString cifre = QString::number(qAbs(broj)).rightJustified(duzina, u'0');
        sifra = broj < 0 ? u'-' + cifre : cifre;
    }
    return sifra;
}

namespace {

// A null gives zero, a value already held as Money is taken unchanged, and anything else goes
// through a double.
Money uNovac(const QVariant& v)
{
    if (v.isNull())
        return Money();
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

const QString kUpitSvi = QStringLiteral("SELECT * FROM Partneri ORDER BY Partner");
// Limits the list to partners that occur in Promet or Robno; a partner without any entry there
// cannot be found by its code.
const QString kUpitSaPrometom =
    QStringLiteral("SELECT * FROM Partneri WHERE Partner IN (SELECT DISTINCT Partner FROM Promet) "
                   "OR Partner IN (SELECT DISTINCT Partner FROM Robno) ORDER BY Partner");

std::unique_ptr<Partner>& deljeni()
{
    // A local static is made on first use, so it does not depend on the order in which global
    // objects are initialized.
    static std::unique_ptr<Partner> p;
    return p;
}

} // namespace

// ---------------------------------------------------------------- making

Partner::Partner(QObject* parent) : QObject(parent)
{
    // The option is read once, when the object is made; changing it later does not change which
    // query this object uses.
    m_samoSaPrometom = app::opcije().PartneriSamoSaPrometom;
    isprazni();
}

Partner::~Partner()
{
    if (m_lista)
        m_lista->close();
}

// A null result means the list could not be opened. With no working connection yet, otvoriListu
// reports success, so the object returned may still have no list.
std::unique_ptr<Partner> Partner::napravi(QString* why)
{
    std::unique_ptr<Partner> p(new Partner);
    QString razlog;
    if (!p->otvoriListu(&razlog)) {
        if (why)
            *why = razlog;
        return nullptr;
    }
    return p;
}

// The connection is only borrowed and must outlive the object. Both it and the code are set before
// otvoriListu, which chooses its query by them. A code that is not in the table still gives an
// object, with its fields empty; null means the table could not be opened.
std::unique_ptr<Partner> Partner::procitaj(ado::Connection& con, const QString& sifra, QString* why)
{
    std::unique_ptr<Partner> p(new Partner);
    p->m_jedanNa = &con;
    p->m_sifra = normalizovanaSifraPartnera(sifra);
    QString razlog;
    if (!p->otvoriListu(&razlog)) {
        if (why)
            *why = razlog;
        return nullptr;
    }
    p->ucitaj(p->m_sifra);
    return p;
}

ado::Connection* Partner::konekcija() const
{
    return m_jedanNa ? m_jedanNa : db::runState().conBaza;
}

// ---------------------------------------------------------------- opening

bool Partner::otvoriListu(QString* why)
{
    auto greska = [&](const QString& tekst) {
        if (why)
            *why = tekst;
        return false;
    };
    ado::Connection* con = konekcija();
    // No connection is not an error here: the list stays unopened and setPartner or setKonekcija
    // can try again later. Callers that go on to use the list must therefore test m_lista even
    // after true.
    if (!con)
        return true;
    if (!con->ensureOpen() && !MojModul::OtvoriRadnuBazu())
        return greska(con->lastErrorText());

    const bool lite = app::opcije().Lite;
    bool nadogradjeno = false;
    bool banke = false;
    QStringList kolone;
    // Each upgrade is followed by a new probe, because the column names read before it are out of
    // date. An old table may take three passes: one adds what is missing, the next prepares the
    // banks, the last goes through. The two flags allow each step one attempt, so a step that
    // changes nothing cannot loop for ever.
    for (;;) {
        ado::Recordset proba;
        // The query is run for its column names; whether a row matches makes no difference.
        if (!proba.open(QStringLiteral("SELECT * FROM Partneri WHERE Partner = 'xcx'"), *con))
            return greska(con->lastErrorText());
        kolone.clear();
        for (int i = 0; i < proba.fieldCount(); ++i)
            kolone << proba.field(i).name();
        proba.close();
        // The lite variant skips the first two upgrades and the test for CenovnikID, but the
        // KontoK check after the loop still applies to it.
        if (lite)
            break;
        if (!nadogradjeno && !MojModul::PostojiPolje(kolone, QStringLiteral("Tip"))) {
            nadogradjeno = true;
            // Our own recordset on the table is closed before the table is altered; it is opened
            // again at the end.
            if (m_lista)
                m_lista->close();
            NadogradiPartnere(*con);
            continue;
        }
        if (!banke && MojModul::PostojiPolje(kolone, QStringLiteral("Banka"))) {
            banke = true;
            KreirajBanke(*con, MojModul::PostojiPolje(kolone, QStringLiteral("ziroracun2")));
            continue;
        }
        m_cenovnikKolona = MojModul::PostojiPolje(kolone, QStringLiteral("CenovnikID"));
        break;
    }
    if (!MojModul::PostojiPolje(kolone, QStringLiteral("KontoK"))) {
        if (m_lista)
            m_lista->close();
        DodajKontaPartnera(*con);
    }
    if (!m_lista)
        setRecordset(std::make_unique<ado::Recordset>());
    if (!con->ensureOpen() && !MojModul::OtvoriRadnuBazu())
        return greska(con->lastErrorText());
    m_lista->close();
    // Every column is read back after a row is written (update resync: all).
    m_lista->setUpdateResync(15);
    // The single-row form binds the code as a parameter. Both forms are static and optimistic, so
    // rows can be counted, reached by position and edited.
    const bool otvorena = m_jedanNa ? m_lista->open(QStringLiteral("SELECT * FROM Partneri WHERE Partner = ?"), *con,
                                                    ado::CursorType::Static, ado::LockType::Optimistic, {m_sifra})
                                    : m_lista->open(m_samoSaPrometom ? kUpitSaPrometom : kUpitSvi, *con,
                                                    ado::CursorType::Static, ado::LockType::Optimistic);
    if (!otvorena)
        return greska(m_lista->lastError().description.isEmpty() ? con->lastErrorText()
                                                                 : m_lista->lastError().description);
    emit promenjen();
    return true;
}

// Takes ownership of the recordset; the previous one is destroyed by the assignment. Passing null
// leaves the object without a list.
void Partner::setRecordset(std::unique_ptr<ado::Recordset> lista)
{
    if (m_lista)
        disconnect(m_lista.get(), nullptr, this, nullptr);
    m_lista = std::move(lista);
    if (m_lista)
        connect(m_lista.get(), &ado::Recordset::fetchComplete, this, &Partner::naKrajuCitanja);
    emit promenjen();
}

void Partner::naKrajuCitanja()
{
    // The state and the signal come first, so listeners hear that the list is open even when no
    // partner has been chosen.
    m_statusRs = true;
    emit POtvoren();
    if (m_sifra.isEmpty() || !m_lista || !m_lista->isOpen())
        return;
    // Already on the right row: nothing to look up and no change to announce.
    if (!m_lista->eof() && !m_lista->bof() && sifraTekucegReda() == m_sifra)
        return;
    if (nadjiUListi(m_sifra))
        m_naziv = bezRepa(m_lista->value(QStringLiteral("NazivFirme")).toString());
    emit promenjen();
}

// ---------------------------------------------------------------- lookup

QString Partner::sifraTekucegReda() const
{
    return m_lista->value(QStringLiteral("Partner")).toString();
}

// Codes compare exactly, through the role filter, from the first row.
bool Partner::nadjiUListi(const QString& sifra)
{
    const int kolona = m_lista->fields().indexOf(QStringLiteral("Partner"));
    if (kolona < 0)
        return false;
    const qint64 n = m_lista->recordCount();
    // The index here counts from 0 while the recordset's positions count from 1, hence i + 1.
    for (qint64 i = 0; i < n; ++i) {
        const QVariant v = m_lista->valueAt(i, kolona);
        if (!v.isNull() && v.toString() == sifra)
            return m_lista->setAbsolutePosition(i + 1);
    }
    // After a failed search the list is left past its last row, so eof() is true and no other
    // partner's row is taken for the one sought.
    if (n > 0)
        m_lista->moveLast();
    m_lista->moveNext();
    return false;
}

// Resets the loaded fields to their defaults, which are not all blank: Putnik is "00" and the
// dates are nultiDatum(). The code in m_sifra is kept, so a partner that was not found still shows
// what was asked for.
void Partner::isprazni()
{
    m_naziv.clear();
    m_ugovor.clear();
    m_mesto.clear();
    m_adresa.clear();
    m_telefon.clear();
    m_pib.clear();
    m_regBroj.clear();
    m_ziroRacun.clear();
    m_izjava.clear();
    m_cenovnikId.clear();
    m_kontoK.clear();
    m_kontoD.clear();
    m_partner2.clear();
    m_putnik = QStringLiteral("00");
    m_rok = 0;
    m_limit = Money();
    m_popust = 0;
    TipPartnera = 0;
    m_datumIzjave = nultiDatum();
    m_datumUgovora = nultiDatum();
}

void Partner::setPartner(const QString& vData)
{
    // Set before anything else, since with a single partner otvoriListu puts m_sifra into its
    // query.
    m_sifra = normalizovanaSifraPartnera(vData);
    if (m_jedanNa) {
        // The one partner's row, read again for the code given.
        if (otvoriListu())
            ucitaj(m_sifra);
        else
            isprazni();
        return;
    }
    if (!m_lista || !m_lista->isOpen()) {
        if (!otvoriListu())
            return;
    }
    // The list is read whole when it opens, so it is always complete here.
    if (!m_lista || !m_lista->isOpen())
        return;
    // Both ends at once mean there are no rows. Only with filter 1, no role chosen, is the general
    // partner "0000" entered; under a role filter an empty list just means nobody has that role.
    if (m_lista->eof() && m_lista->bof() && m_filter == 1) {
        m_lista->addNew();
        m_lista->setValue(QStringLiteral("Partner"), QStringLiteral("0000"));
        m_lista->setValue(QStringLiteral("NazivFirme"), QStringLiteral("Razni kupci/dobavljaci"));
        // If the row cannot be saved, the entry is dropped and the errors cleared; the loaded
        // fields stay as they were.
        if (!m_lista->update()) {
            m_lista->cancelUpdate();
            if (ado::Connection* con = konekcija())
                con->clearErrors();
            return;
        }
    }
    ucitaj(m_sifra);
}

// Loads the row in a fixed order; a missing column ends the load there and
// what was loaded stays, as with any error of the lookup.
void Partner::ucitaj(const QString& sifra)
{
    if (!nadjiUListi(sifra)) {
        isprazni();
        return;
    }
    const ado::Recordset& r = *m_lista;
    // ok tells a missing column from a null value: only the former ends the load.
    auto polje = [&](const char* ime, bool& ok) {
        const ado::Field f = r.field(QLatin1String(ime));
        ok = f.isValid();
        return ok ? f.value() : QVariant();
    };
    bool ok = true;
    // Once ok is false the later calls do nothing, and the first missing column ends a chain
    // joined by ||.
    auto tekst = [&](const char* ime, QString& u) {
        if (!ok)
            return false;
        const QVariant v = polje(ime, ok);
        if (ok)
            u = v.isNull() ? QString() : v.toString();
        return ok;
    };

    QVariant v = polje("NazivFirme", ok);
    if (!ok)
        return;
    QString naziv = bezRepa(v.isNull() ? QString() : v.toString());
    const QVariant mesto = polje("Mesto", ok);
    if (!ok)
        return;
    // The place becomes part of the name: "Alfa" in "Novi Sad" gives "Alfa - Novi Sad". A null
    // place adds nothing.
    if (!mesto.isNull())
        naziv += QStringLiteral(" - ") + bezRepa(mesto.toString());
    m_naziv = naziv;
    if (!tekst("Izjava", m_izjava) || !tekst("PIB", m_pib) || !tekst("RegBroj", m_regBroj))
        return;
    v = polje("Rok", ok);
    if (!ok)
        return;
    m_rok = v.isNull() ? 0 : qint16(v.toInt());
    v = polje("Popust", ok);
    if (!ok)
        return;
    m_popust = v.isNull() ? 0.0f : v.toFloat();
    v = polje("Limit", ok);
    if (!ok)
        return;
    m_limit = uNovac(v);
    v = polje("DatumIzjave", ok);
    if (!ok)
        return;
    m_datumIzjave = v.isNull() ? nultiDatum() : v.toDate();
    m_datumUgovora = m_datumIzjave;
    if (!tekst("Ugovor", m_ugovor) || !tekst("Mesto", m_mesto) || !tekst("Ulica", m_adresa))
        return;
    // Cleared before the next reads, each of which may end the load, so that the roles of the
    // partner loaded earlier are not left behind.
    TipPartnera = 0;
    if (!tekst("Putnik", m_putnik) || !tekst("Partner2", m_partner2) || !tekst("ZiroRacun", m_ziroRacun))
        return;
    // The roles are summed as bits and handed over only when all four columns were found. A buyer
    // who is also a supplier gets 2 + 4 = 6; the first three together reach 14, so 16 or more
    // means Poslovnica is set.
    qint32 uloge = 0;
    const std::pair<const char*, qint32> kolone[] = {{"Kupac", 2}, {"Dobavljac", 4}, {"Proizvodjac", 8}, {"Poslovnica", 16}};
    for (const auto& [ime, vrednost] : kolone) {
        const ado::Field f = r.field(QLatin1String(ime));
        if (!f.isValid())
            return;
        if (!f.isNull() && f.toBool())
            uloge += vrednost;
    }
    TipPartnera = uloge;
    if (!tekst("KontoK", m_kontoK) || !tekst("KontoD", m_kontoD))
        return;
    // CenovnikID is optional: without the column it is skipped, and the load goes on to the phone.
    if (m_cenovnikKolona && !tekst("CenovnikID", m_cenovnikId))
        return;
    // A blank buyer's account falls back to the one in the chart; KontoD has no such default.
    if (m_kontoK.isEmpty())
        m_kontoK = app::konta().KontoKupci;
    // Area code, phone and mobile as one text.
    QString tel;
    const QVariant pozivni = polje("Pozivni", ok);
    const QVariant telefon = ok ? polje("Telefon", ok) : QVariant();
    const QVariant mobilni = ok ? polje("Mobilni", ok) : QVariant();
    if (!ok)
        return;
    // Area code "011", phone "555" and mobile "064" give "011/555 064". A null part is left out
    // together with its separator.
    if (!pozivni.isNull())
        tel += pozivni.toString() + u'/';
    if (!telefon.isNull())
        tel += telefon.toString() + u' ';
    if (!mobilni.isNull())
        tel += mobilni.toString();
    m_telefon = tel;
}

QString Partner::partner() const
{
    if (app::opcije().OpcijaOmra)
        return m_sifra;
    // With DuzinaPartner at 4, "0012AB" is returned as "0012", or whole when Partner2 is set,
    // which allows two more characters. qMax is there because left() with a negative length would
    // return the entire text.
    const int duzina = app::konfiguracija().DuzinaPartner + (m_partner2.isEmpty() ? 0 : 2);
    return bezRepa(m_sifra.left(qMax(0, duzina)));
}

QString Partner::Partner2()
{
    // A value below 16 means the Poslovnica role is not set, and such a partner has no Partner2.
    // The member itself is cleared, so partner() also uses the shorter length from then on.
    if (TipPartnera < 16)
        m_partner2.clear();
    return m_partner2;
}

// ---------------------------------------------------------------- list

void Partner::setFilter(qint32 tip)
{
    // Values 2 to 5 select a role; any other value shows every row. With no open list the filter
    // goes back to 1, so it has to be set again once the list is open.
    m_filter = tip;
    if (!m_lista || !m_lista->isOpen()) {
        m_filter = 1;
        return;
    }
    m_lista->clearFilter();
    static const char* const uslovi[] = {nullptr, nullptr, "Kupac <> 0", "Dobavljac <> 0", "Proizvodjac <> 0",
                                         "Poslovnica <> 0"};
    // The number is the index into the table of conditions, whose first two places are unused. A
    // condition the recordset refuses leaves the list unfiltered.
    if (tip >= 2 && tip <= 5 && !m_lista->setFilter(QString::fromLatin1(uslovi[tip]))) {
        m_lista->clearFilter();
        m_filter = 1;
    }
}

void Partner::Refresh(const QString& parPartner)
{
    QString sifra = parPartner;
    // With no list yet, opening it is all that happens, and the code passed in is not looked up.
    if (!m_lista) {
        otvoriListu();
        return;
    }
    // The current code must be taken before the re-reading, which can move the list to another
    // row.
    if (sifra.isEmpty() && m_lista->isOpen() && !m_lista->eof() && !m_lista->bof())
        sifra = sifraTekucegReda();
    // Changes not yet saved in the current row are discarded here.
    if (m_lista->editMode() != ado::EditMode::None)
        m_lista->cancelUpdate();
    if (m_lista->isOpen()) {
        QCoreApplication::processEvents();
        // Read again with the same statement; the role filter stays.
        if (!m_lista->requery())
            return;
    } else if (!m_lista->open()) {
        return;
    }
    if (!sifra.isEmpty() && m_lista->isOpen()) {
        const bool naRedu = !m_lista->eof() && !m_lista->bof() && sifraTekucegReda() == sifra;
        if (!naRedu) {
            // A partner that has gone, or that the filter hides, leaves the list on its first row.
            // Only the position is restored here; the loaded fields are not read again by this
            // method.
            if (!nadjiUListi(sifra))
                m_lista->moveFirst();
            emit promenjen();
        }
    }
}

bool Partner::PostojePoslovnice(bool* greska)
{
    if (greska)
        *greska = false;
    if (m_sifra.isEmpty())
        return false;
    ado::Connection* con = konekcija();
    const QVariant n = con ? con->scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner2 = ?"), {m_sifra})
                           : QVariant();
    // An invalid result means the count could not be made. The return value is false then as well,
    // so a caller that must tell this from no branches has to pass greska.
    if (!n.isValid()) {
        if (greska)
            *greska = true;
        return false;
    }
    return n.toLongLong() > 0;
}

// ---------------------------------------------------------------- run-wide values

void Partner::setKonekcija(const QString& strKon)
{
    m_konekcija = strKon;
    // The string goes into the state shared by the program. If a working connection already exists
    // it is kept, and the list is not opened again.
    db::runState().KonekcijaBaze = strKon;
    if (db::runState().conBaza)
        return;
    if (MojModul::OtvoriRadnuBazu())
        otvoriListu();
}

QString Partner::PutBaze() const
{
    return db::runState().PutBaze;
}

void Partner::setPutBaze(const QString& put)
{
    db::runState().PutBaze = put;
}

bool Partner::LiteVerzija() const
{
    return app::opcije().Lite;
}

void Partner::setLiteVerzija(bool lite)
{
    // This switches the option for the whole program, not just for this object.
    app::opcije().Lite = lite;
}

qint32 Partner::Operater() const
{
    return app::appState().KorisnikId;
}

bool Partner::setOperater(qint32 operater)
{
    // Checked before narrowing: 32768 is refused instead of turning into a negative operator
    // number.
    if (operater < std::numeric_limits<qint16>::min() || operater > std::numeric_limits<qint16>::max())
        return false;
    app::appState().KorisnikId = qint16(operater);
    return true;
}

// ---------------------------------------------------------------- forms

void Partner::Prikaz(const QString& spPartner)
{
    app::pokusajFormu(app::opcije().Lite ? QStringLiteral("frmPartnerLite") : QStringLiteral("frmPartner"),
                      {spPartner});
}

void Partner::Trazi(const QString&)
{
    // The search form gets a plain pointer to the list, which stays owned by this object.
    const app::Ishod i = app::pokusajFormu(QStringLiteral("frmPartneriTr"),
                                           {QVariant::fromValue<QObject*>(m_lista.get())}, true);
    if (!i.uspeh || !i.forma)
        return;
    // The choice is read before the form is given up for deletion, then goes through setPartner
    // like a typed code.
    const QString izbor = i.forma->property("Partner").toString();
    i.forma->deleteLater();
    setPartner(izbor);
}

void Partner::Stampa()
{
    app::otvoriFormu(QStringLiteral("frmPartneriSpisak"), {}, true);
}

// ---------------------------------------------------------------- shared instance

Partner* cPartner()
{
    // Null until napraviCPartner has succeeded, and again after oslobodiCPartner.
    return deljeni().get();
}

Partner* napraviCPartner()
{
    if (deljeni())
        return deljeni().get();
    QString why;
    // A failure leaves the shared pointer null, so the next call tries the opening again.
    deljeni() = Partner::napravi(&why);
    if (!deljeni()) {
        MojModul::PrijaviGresku(app::programTitle() + QStringLiteral("clsPartner"), int(Partner::GreskaOtvaranja),
                                Partner::tekstGreskeOtvaranja() + (why.isEmpty() ? QString() : u'\n' + why), true,
                                true);
        return nullptr;
    }
    QObject::connect(deljeni().get(), &Partner::POtvoren, [] { app::cPartnerVeza().JaviOtvoren(); });
    // The list was opened before the connection above was made, so a signal sent during the
    // opening had no listener here; the news is therefore passed on by hand once.
    app::cPartnerVeza().JaviOtvoren();
    return deljeni().get();
}

void oslobodiCPartner()
{
    // Pointers handed out earlier by cPartner or napraviCPartner are invalid from here on.
    deljeni().reset();
}

} // namespace vrk::master
