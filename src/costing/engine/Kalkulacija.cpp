// Creation, release and binding of the costing engine: document type and the
// name-entry option, locations, date and the VAT rates of that date, the
// costing number with its lines, and loading a stored line.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/settings/VrkSettings.h"
#include "core/util/StopaPdv.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <limits>

namespace vrk::costing {

namespace {

const QString kSekcija = QStringLiteral("MPKalk");
const QString kKljuc = QStringLiteral("unos_naziva_mpkalk");
// The firm's setting is kept apart for retail and wholesale, while the workstation has a single
// value for both.
const QString kMaloprodaja = QStringLiteral("Vrk.UlazniRacuni.UnosNazivaMaloprodaja");
const QString kVeleprodaja = QStringLiteral("Vrk.UlazniRacuni.UnosNazivaVeleprodaja");

// The same key also receives 1 and 0 from OpcijeUnosaNaziva, so stored values have to be read
// through NzDaNe and not compared with these texts.
QString daNe(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// Leaves the item object unset; napravi supplies it and hands out no engine without one.
Kalkulacija::Kalkulacija()
{
    m_datum = QDate::currentDate();
    cObj = std::make_unique<master::Objekat>();
    cObj1 = std::make_unique<master::Objekat>();
    m_rs = std::make_unique<ado::Recordset>();
}

void Kalkulacija::setKArtikal(master::clsArtikal* a) { m_kArtikal = a; }

master::clsArtikal* Kalkulacija::kArtikal() const { return m_kArtikal.data(); }

std::unique_ptr<Kalkulacija> Kalkulacija::napravi(GreskaKalkulacije* greska)
{
    std::unique_ptr<Kalkulacija> k(new Kalkulacija());
    // An item object that already exists is shared; a new one is made only when there is none.
    // When that fails too, the caller gets null and, if it passed greska, the reason.
    k->m_kArtikal = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!k->m_kArtikal) {
        if (greska)
            *greska = {GreskaOtvaranja, QCoreApplication::applicationName() + QStringLiteral(".Kalkulacija"),
                       QStringLiteral("Greška kod otvaranja kalkulacije")};
        return nullptr;
    }
    return k;
}

Kalkulacija::~Kalkulacija()
{
    cObj.reset();
    cObj1.reset();
    // The recordset is closed before the connection, since it may still be open on it.
    if (m_rs) {
        if (m_rs->isOpen())
            m_rs->close();
        m_rs.reset();
    }
    // Only a connection the engine opened itself is closed here: one handed
    // in is the caller's, possibly inside its open transaction.
    if (m_vlastitaKonekcija) {
        // conKalk may meanwhile point to a caller's connection; it is cleared only when it would
        // otherwise dangle.
        if (conKalk == m_vlastitaKonekcija.get())
            conKalk = nullptr;
        m_vlastitaKonekcija->close();
        m_vlastitaKonekcija.reset();
    }
}

void Kalkulacija::postaviGresku(qint64 broj, const QString& izvor, const QString& opis)
{
    m_greska = {broj, izvor, opis};
}

bool Kalkulacija::Stampa(qint32) { return false; }

bool Kalkulacija::setTip(qint32 v)
{
    // The type is kept in 16 bits, so a value such as 40000 is refused before the narrowing, and
    // the earlier type and table stay in force.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) {
        postaviGresku(GreskaPrekoracenja, QStringLiteral("Kalkulacija.Tip"), QStringLiteral("Overflow"));
        return false;
    }
    m_tip = qint16(v);
    // Type 121 still uses KalkMP and 122 already Kalk. setBroj builds its statement from this name
    // and from the option read below, so the type has to be set before the number.
    m_tabela = m_tip < 122 ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
    m_imaIkof = -1;
    // The workstation value only seeds the firm's setting, which decides.
    const QString lokalno = MojModul::LokalniIniVrednost(QStringLiteral("GET"), kSekcija, kKljuc);
    if (!lokalno.isEmpty()) {
        bUnosNaziva = MojModul::NzDaNe(lokalno);
    } else {
        bUnosNaziva = false;
        // A workstation without the value gets False written, so later runs find it there.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), kSekcija, kKljuc, daNe(false));
    }
    // The workstation value goes in as the default, and a non-empty answer replaces it.
    const QString firma = Module1::DajPodesavanje(m_tabela == QLatin1String("KalkMP") ? kMaloprodaja : kVeleprodaja,
                                                  QStringLiteral("K"), app::appState().SifraFirme, daNe(bUnosNaziva));
    if (!firma.isEmpty())
        bUnosNaziva = MojModul::NzDaNe(firma);
    return true;
}

void Kalkulacija::setObjekat(const QString& c)
{
    m_objekat = c;
    if (!cObj)
        cObj = std::make_unique<master::Objekat>();
    // Setting the same location again normally costs nothing, but it is repeated when the last
    // attempt did not succeed.
    if (cObj->objekat() != c || !cObj->ObjekatOk)
        cObj->setObjekat(c);
    const auto& o = app::opcije();
    // The price decimals follow the location: type 3 uses the retail price format, other types the
    // purchase or selling price format depending on TipCeneObj. This must come after the location
    // is loaded above.
    const QString& format = cObj->Tip() == 3 ? o.FormatMPCena : (cObj->TipCeneObj != 0 ? o.FormatNabCena : o.FormatPrCena);
    m_zaokr = racun::decimale(format);
    if (m_kArtikal)
        m_kArtikal->setObjekat(c);
}

// The second location affects neither the rounding nor the item object; both follow setObjekat
// alone.
void Kalkulacija::setU_Objekat(const QString& c)
{
    m_uObjekat = c;
    if (!cObj1)
        cObj1 = std::make_unique<master::Objekat>();
    if (cObj1->objekat() != c || !cObj1->ObjekatOk)
        cObj1->setObjekat(c);
}

void Kalkulacija::setDatum(const QDate& d)
{
    m_datum = d;
    if (!m_kArtikal)
        m_kArtikal = master::napraviCArtikal();
    // The item object gets the same date, so it has to exist before the date is passed on; it is
    // created here if it has gone.
    if (m_kArtikal)
        m_kArtikal->mDod = d;
    // The program-wide rates follow the costing's date; a rate that cannot
    // be read (already reported) keeps the one in force.
    auto& o = app::opcije();
    const QDateTime dan(d, QTime(0, 0));
    bool ok = true;
    const Money s1 = Module1::DajStopuPdv(QStringLiteral("P1"), dan, &ok);
    if (ok)
        o.Stopa = s1;
    const Money s2 = Module1::DajStopuPdv(QStringLiteral("P2"), dan, &ok);
    if (ok)
        o.Stopa2 = s2;
    const Money s3 = Module1::DajStopuPdv(QStringLiteral("P5"), dan, &ok);
    if (ok)
        o.Stopa3 = s3;
}

// Moves the engine to another costing: edits still waiting in the open set are saved, the old set
// is closed and the lines of the new number are opened. On failure there is no recordset, m_greska
// holds the reason and m_broj is already the new number.
bool Kalkulacija::setBroj(qint32 n)
{
    m_broj = n;
    m_storno.reset();
    m_greska = {};
    if (!m_rs)
        m_rs = std::make_unique<ado::Recordset>();
    // Without a connection from the caller the engine makes its own and keeps it in
    // m_vlastitaKonekcija, which is how the destructor knows what to close.
    if (!conKalk) {
        m_vlastitaKonekcija = std::make_unique<ado::Connection>();
        conKalk = m_vlastitaKonekcija.get();
    }
    (void)conKalk->ensureOpen(db::runState().KonekcijaBaze);

    auto neuspeh = [this] {
        // Dropping the set keeps half-opened lines from being used; the next call creates a fresh
        // one.
        m_rs.reset();
        postaviGresku(GreskaStrukture, app::programTitle() + QStringLiteral("Kalkulacija.Broj"),
                      QStringLiteral("Tabela stavki kalkulacije nema odgovarajuću strukturu"));
        return false;
    };
    const QString broj = QString::number(n);
    // When names are typed into the costing, the lines are read without the item table. Otherwise
    // the left join adds the item's data and still keeps a line whose item is not found.
    if (bUnosNaziva)
        m_sqlStavki = QStringLiteral("SELECT * FROM ") + m_tabela + QStringLiteral(" as k ") + QStringLiteral(" Where Broj = ")
                      + broj + u' ';
    else
        m_sqlStavki = QStringLiteral("SELECT Artikli.Artikal AS ArtikalA, Artikli.Barkod AS BarkodA, Artikli.SifraKodDobavljaca, "
                                     "Artikli.NazivArtikla, Artikli.JM as JmA, Artikli.Sifra as ASifra, k.* FROM ")
                      + m_tabela + QStringLiteral(" as k LEFT JOIN Artikli ON k.Sifra = Artikli.Sifra ")
                      + QStringLiteral("Where Broj = ") + broj + u' ';

    if (m_rs->isOpen()) {
        // An edit in progress on the current row is finished first, then rows collected for a
        // batch are sent. If either fails, the new costing is not opened.
        if (!m_rs->bof() && !m_rs->eof() && m_rs->editMode() != ado::EditMode::None) {
            if (!m_rs->update())
                return neuspeh();
        }
        if (m_rs->pendingCount() > 0 && !m_rs->updateBatch())
            return neuspeh();
        m_rs->close();
    }
    // The text is extended with AND, so m_sqlStavki must end in its WHERE condition; that is why
    // the ordering is added only at opening. The two marks take the key of the line being
    // refreshed.
    const QString resync = m_sqlStavki + QStringLiteral(" AND k.Broj = ? AND k.RedBroj = ?");
    auto otvori = [&](ado::Connection& con, const QString& sql) {
        m_rs->setUpdateResync(ado::ResyncAll);
        if (!m_rs->open(sql, con, ado::CursorType::Static, ado::LockType::Optimistic))
            return false;
        // With the join the set covers two tables, so the one whose rows are edited has to be
        // named: the costing lines, not the items.
        if (!bUnosNaziva || &con == conKalk)
            m_rs->setUniqueTable(m_tabela);
        m_rs->setResyncCommand(resync);
        return true;
    };
    if (!conKalk->ensureOpen() || !otvori(*conKalk, m_sqlStavki + QStringLiteral(" Order by RedBroj")))
        return neuspeh();
    if (!m_rs->isOpen()) {
        // The second attempt goes through the program's main connection and reads the lines
        // without ordering.
        ado::Connection* baza = db::runState().conBaza;
        if (!baza || !otvori(*baza, m_sqlStavki))
            return neuspeh();
    }
    if (!m_strukturaProverena) {
        // The customs column marks an import costing, and LoadRow reads the import columns only
        // then. The structure is examined at the first successful opening and the answer serves
        // later numbers.
        bUvoznaKalk = m_rs->fields().contains(QStringLiteral("Carina"));
        m_strukturaProverena = true;
    }
    return true;
}

// Ownership passes to the engine and the set held before is destroyed without its pending changes
// being saved here.
void Kalkulacija::setRecordset(std::unique_ptr<ado::Recordset> rs) { m_rs = std::move(rs); }

// Copies the current row into the engine's fields, column by column. A null stops the load with
// the column's name in m_greska, and the fields read before it already hold the new row's values.
bool Kalkulacija::LoadRow()
{
    if (!m_rs || !m_rs->isOpen()) {
        postaviGresku(3704, QStringLiteral("Kalkulacija.LoadRow"), QStringLiteral("Skup stavki nije otvoren"));
        return false;
    }
    // Standing past the last row is not an error: the fields keep what they had.
    if (m_rs->eof() && !m_rs->bof())
        return true;
    ado::Recordset& rs = *m_rs;
    bool ok = true;
    // A null cannot be told from a real zero once converted, so it is recorded in ok before the
    // conversion.
    auto polje = [&](const char* ime) {
        const QVariant v = rs.value(QLatin1String(ime));
        if (v.isNull() || !v.isValid())
            ok = false;
        return v;
    };
    auto broj = [&](const char* ime) { return MojModul::NzBroj(polje(ime)); };
    // Amounts are brought to four decimals: 12.34567 becomes 12.3457.
    auto iznos = [&](const char* ime) { return MojModul::ZaokruziIznos(polje(ime), 4); };
    auto neuspeh = [this](const char* ime) {
        postaviGresku(94, QStringLiteral("Kalkulacija.LoadRow"),
                      QStringLiteral("Neispravna vrednost (Null) u koloni ") + QLatin1String(ime));
        return false;
    };
// A macro and not a lambda, because the return has to leave LoadRow itself. Checking after each
// column makes the reported name the first null one.
#define VRK_UCITAJ(izraz, ime)                                                                                         \
    do {                                                                                                               \
        izraz;                                                                                                         \
        if (!ok)                                                                                                       \
            return neuspeh(ime);                                                                                       \
    } while (0)
    VRK_UCITAJ(m_broj = qint32(broj("Broj")), "Broj");
    qint32 sifra = 0;
    VRK_UCITAJ(sifra = qint32(broj("Sifra")), "Sifra");
    // Item and tariff go through their setters, while the amounts below are assigned directly as
    // stored.
    setSifra(sifra);
    QString tarifa;
    VRK_UCITAJ(tarifa = polje("Tarifa").toString(), "Tarifa");
    setTarifa(tarifa);
    VRK_UCITAJ(m_marzaPr = float(broj("MarzaPr")), "MarzaPr");
    VRK_UCITAJ(m_nabCena = iznos("NabCena"), "NabCena");
    VRK_UCITAJ(m_cena = iznos("Cena"), "Cena");
    VRK_UCITAJ(m_rabat = float(broj("Rabat")), "Rabat");
    VRK_UCITAJ(m_taksa = float(broj("taksa")), "taksa");
    // Only the percentage of the dependent cost is read from the row; the amount is reset so that
    // the previous line's does not remain.
    m_zavTrosak = Money();
    VRK_UCITAJ(m_zavTrosakPr = float(broj("ZavTrosakPr")), "ZavTrosakPr");
    VRK_UCITAJ(m_fakCena = iznos("FakCena"), "FakCena");
    VRK_UCITAJ(m_kolicina = float(broj("Kolicina")), "Kolicina");
    // Wholesale lines have no such columns, so asking for them would end the load.
    if (maloprodaja()) {
        VRK_UCITAJ(m_komada = float(broj("Komada")), "Komada");
        VRK_UCITAJ(m_grama = qint16(broj("Gramaza")), "Gramaza");
        VRK_UCITAJ(m_prCenaKom = iznos("PrCenaKom"), "PrCenaKom");
    }
    if (bUvoznaKalk) {
        VRK_UCITAJ(m_prevoz = iznos("Prevoz"), "Prevoz");
        VRK_UCITAJ(m_prevozPr = iznos("Prevoz_Pr"), "Prevoz_Pr");
        VRK_UCITAJ(m_akciza = iznos("Akciza"), "Akciza");
        VRK_UCITAJ(m_akcizaPr = iznos("Akciza_Pr"), "Akciza_Pr");
        VRK_UCITAJ(m_carina = iznos("Carina"), "Carina");
        VRK_UCITAJ(m_carinaPr = iznos("Carina_Pr"), "Carina_Pr");
        VRK_UCITAJ(m_carina1 = iznos("Carina1"), "Carina1");
        VRK_UCITAJ(m_carina1Pr = iznos("Carina1_Pr"), "Carina1_Pr");
        VRK_UCITAJ(m_prelevman = iznos("Prelevman"), "Prelevman");
        VRK_UCITAJ(m_prelevman1 = iznos("Prelevman1"), "Prelevman1");
        VRK_UCITAJ(m_ostaliTr = iznos("OstaliTr"), "OstaliTr");
        VRK_UCITAJ(m_ostaliTrPr = iznos("OstaliTr_Pr"), "OstaliTr_Pr");
    }
#undef VRK_UCITAJ
    return true;
}

// Asks the user and stores the answer both for the workstation and for the firm. The statement is
// chosen in setBroj, so lines already open keep their form until a number is set again.
void Kalkulacija::OpcijeUnosaNaziva()
{
    bUnosNaziva = false;
    // No is the preselected button, and anything other than Yes counts as No.
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Da li se nazivi artikala unose direktno u kalkulacije"),
                                                MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                                QStringLiteral("Kalkulacija robe"));
    const QString tekst = odgovor == MsgYes ? QStringLiteral("1") : QStringLiteral("0");
    MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), kSekcija, kKljuc, tekst);
    bUnosNaziva = MojModul::NzDaNe(tekst);
    // Stored by type 124 while setTip reads by the table (122): types 122
    // to 124 keep the option under the retail name and read the wholesale one.
    Module1::SnimiPodesavanje(m_tip <= 124 ? kMaloprodaja : kVeleprodaja, QStringLiteral("K"),
                              app::appState().SifraFirme, daNe(bUnosNaziva));
}

} // namespace vrk::costing
