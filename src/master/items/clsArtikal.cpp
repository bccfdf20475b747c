/*
 * Holds the item master as one open recordset and the loaded item as plain fields copied from its
 * current row. A setter such as setSifra or setBarkod finds the row through nadji, moves the list
 * there with naRedu and lets UcitajArtikal fill the fields; a miss goes to IsprazniArtikal, which
 * leaves id 0. Searches by id, code and barcode use hash indexes that are marked stale when the
 * list changes and rebuilt at the next lookup. napravi must succeed before an object is used, and
 * cArtikal hands out the one shared instance the program works with.
 */
#include "master/items/clsArtikal.h"

#include "core/launch/RunControls.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/items/ArtikalNadogradnje.h"
#include "master/items/ArtikalPomoc.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QRegularExpression>

namespace vrk::master {

namespace {

// uTabeli compares the list's query with this text to know whether inactive items are left out, so
// a list of active items must be opened with exactly this query.
const QString kAktivni = QStringLiteral("SELECT * FROM Artikli WHERE Status <> 0");
const QString kSvi = QStringLiteral("SELECT * FROM Artikli");

// Owns the shared instance. The pointer inside is null until napraviCArtikal succeeds and again
// after oslobodiCArtikal.
std::unique_ptr<clsArtikal>& deljeni()
{
    static std::unique_ptr<clsArtikal> a;
    return a;
}

// A code typed as a whole number is zero-filled to the configured length.
QString popuniNulama(const QString& sifra, int duzina)
{
    static const QRegularExpression broj(QStringLiteral("^\\d+$"));
    if (!broj.match(sifra).hasMatch())
        return sifra;
    // Leading zeros go first so that the result doesn't depend on how many were typed: with length
    // 6, "42" and "00000042" both give "000042". One digit is kept, so "000" becomes "000000". A
    // number longer than the length is not cut.
    QString cifre = sifra;
    while (cifre.size() > 1 && cifre.startsWith(u'0'))
        cifre.remove(0, 1);
    return cifre.rightJustified(duzina, u'0');
}

} // namespace

namespace artikal {

// A null or invalid value counts as zero money, and a value that is Money already passes without a
// detour through double.
Money uNovac(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

// Case-folded text is the key for both the indexes and the comparisons, which must agree. Null and
// empty text give the same key, so callers that must tell them apart test for null themselves.
QString kljucTeksta(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().toCaseFolded();
}

} // namespace artikal

using artikal::uNovac;

// ---------------------------------------------------------------- making

clsArtikal::clsArtikal(QObject* parent) : QObject(parent) {}

clsArtikal::~clsArtikal()
{
    // The working connection belongs to the run: only the lists close.
    if (m_lista)
        m_lista->close();
    if (m_tarife)
        m_tarife->close();
}

ado::Connection* clsArtikal::konekcija() const
{
    return db::runState().conBaza;
}

// Builds an object ready for lookups or returns null with the reason in why. The order matters:
// connection, table, missing columns, column flags, price list, list, and the default location
// last. StatusRs turns true only when the list is open.
std::unique_ptr<clsArtikal> clsArtikal::napravi(QString* why)
{
    std::unique_ptr<clsArtikal> a(new clsArtikal);
    a->StatusRs = false;
    emit a->POtvoren();
    auto neuspeh = [&](const QString& razlog) -> std::unique_ptr<clsArtikal> {
        if (why)
            *why = razlog.isEmpty() ? tekstGreskeOtvaranja() : razlog;
        return nullptr;
    };
    ado::Connection* con = a->konekcija();
    if (!con)
        return neuspeh(tekstGreskeOtvaranja());
    // A dropped connection is tried again first, and then the program's own opening of the working
    // database.
    if (!con->ensureOpen() && !MojModul::OtvoriRadnuBazu())
        return neuspeh(con->lastErrorText());
    if (!MojModul::PostojiTabela(QStringLiteral("Artikli"), con))
        return neuspeh(tekstGreskeOtvaranja());

    // Every missing group of columns is added before the list opens, so an
    // older database opens at its first creation.
    NadogradiArtikle(*con, app::opcije().MPCena);
    // The columns are read after the upgrade, so the flags below also see those just added.
    // UcitajArtikal relies on the flags to skip columns this database lacks.
    const QStringList kolone = db::catalogColumns(*con, QStringLiteral("Artikli"));
    a->m_imaCenu = MojModul::PostojiPolje(kolone, QStringLiteral("Cena"));
    a->bAkciza = MojModul::PostojiPolje(kolone, QStringLiteral("Akciza"));
    a->bLot = MojModul::PostojiPolje(kolone, QStringLiteral("Lot"));

    a->m_cenovnik = artikal::osnovniCenovnikImaCene(*con);
    // The VAT flag of the basic list, so its prices are read right before
    // any location with a list of its own is set.
    a->UcitajSaPdv();

    if (!a->otvoriListu(kAktivni, why))
        return nullptr;

    a->NazivArtikla.clear();
    a->m_jm.clear();
    a->setTarifa(QString());
    a->Pakovanje = a->Zalihe = a->Rezervacija = 0;
    a->cena = a->PrCena = a->MpCena = Money();
    // Setting the location comes after the basic list's VAT flag, since a location with its own
    // price list replaces that list.
    a->setObjekat(app::konfiguracija().PodrazumevaniObjekat);
    a->mDod = QDate::currentDate();
    a->m_taksa = a->m_carina = 0;
    a->m_akciza = Money();
    a->m_dobavljac.clear();
    a->m_sifraKodDobavljaca.clear();
    a->m_slika.clear();
    // The list is read whole by now.
    a->StatusRs = true;
    emit a->POtvoren();
    return a;
}

// The new list is opened completely before it replaces the old one. On failure the old list and
// its query stay as they were.
bool clsArtikal::otvoriListu(const QString& upit, QString* why)
{
    ado::Connection* con = konekcija();
    auto lista = std::make_unique<ado::Recordset>();
    lista->setUpdateResync(15);
    if (!con
        || !lista->open(upit, *con, ado::CursorType::Static, ado::LockType::Optimistic)) {
        if (why)
            *why = tekstGreskeOtvaranja()
                   + (con ? QStringLiteral(": ") + con->lastErrorText() : QString());
        return false;
    }
    // Remembered after a successful open, because osveziListu opens this query again and uTabeli
    // reads its filter.
    m_upit = upit;
    setRecordset(std::move(lista));
    return true;
}

// Takes ownership of the list; the one held before is destroyed, so pointers got from it earlier
// end here. The index is marked stale because its row numbers belong to the old list.
void clsArtikal::setRecordset(std::unique_ptr<ado::Recordset> lista)
{
    if (m_lista)
        disconnect(m_lista.get(), nullptr, this, nullptr);
    m_lista = std::move(lista);
    m_indeksZastareo = true;
    if (!m_lista)
        return;
    // The signals just set a flag. A burst of row changes thus costs one rebuild, at the next
    // lookup.
    auto zastareo = [this] { m_indeksZastareo = true; };
    connect(m_lista.get(), &ado::Recordset::rowsReset, this, zastareo);
    connect(m_lista.get(), &ado::Recordset::rowsInserted, this, zastareo);
    connect(m_lista.get(), &ado::Recordset::rowsRemoved, this, zastareo);
    connect(m_lista.get(), &ado::Recordset::rowChanged, this, zastareo);
}

// ---------------------------------------------------------------- index

void clsArtikal::obnoviIndeks() const
{
    m_poSifri.clear();
    m_poArtiklu.clear();
    m_poBarkodu.clear();
    // Cleared before the test, so a closed or absent list counts as indexed with nothing in it.
    m_indeksZastareo = false;
    if (!m_lista || !m_lista->isOpen())
        return;
    // A column the list lacks gives a negative index, and its hash stays empty.
    const int kSifra = m_lista->fields().indexOf(QStringLiteral("Sifra"));
    const int kArtikal = m_lista->fields().indexOf(QStringLiteral("Artikal"));
    const int kBarkod = m_lista->fields().indexOf(QStringLiteral("Barkod"));
    const qint64 n = m_lista->recordCount();
    m_poSifri.reserve(n);
    m_poArtiklu.reserve(n);
    m_poBarkodu.reserve(n);
    // From the last row up: an earlier row with the same key replaces a
    // later one, so the first row wins as in a search from the top.
    for (qint64 i = n - 1; i >= 0; --i) {
        if (kSifra >= 0) {
            const QVariant v = m_lista->valueAt(i, kSifra);
            if (!v.isNull())
                m_poSifri.insert(v.toInt(), i);
        }
        if (kArtikal >= 0) {
            const QVariant v = m_lista->valueAt(i, kArtikal);
            if (!v.isNull())
                m_poArtiklu.insert(artikal::kljucTeksta(v), i);
        }
        if (kBarkod >= 0) {
            const QVariant v = m_lista->valueAt(i, kBarkod);
            if (!v.isNull())
                m_poBarkodu.insert(artikal::kljucTeksta(v), i);
        }
    }
}

// The first row (0-based, as the list shows it) whose column holds the key;
// -1 when none does.  Ids, codes and barcodes go through the index, other
// columns are read row by row.  Text compares without regard to case.
qint64 clsArtikal::trazi(const QString& kolona, const QVariant& kljuc)
{
    if (!m_lista || !m_lista->isOpen())
        return -1;
    const int k = m_lista->fields().indexOf(kolona);
    if (k < 0)
        return -1;
    // Ids compare as numbers and other columns as folded text, so a key "0042" finds id 42 but not
    // the code "42".
    const bool poBroju = kolona.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0;
    const QString tekst = poBroju ? QString() : artikal::kljucTeksta(kljuc);
    // A null cell matches no key, not even an empty one, just as the index leaves null cells out.
    auto isti = [&](const QVariant& v) {
        if (v.isNull())
            return false;
        return poBroju ? v.toInt() == kljuc.toInt() : artikal::kljucTeksta(v) == tekst;
    };
    QHash<QString, qint64>* poTekstu = nullptr;
    if (kolona.compare(QLatin1String("Artikal"), Qt::CaseInsensitive) == 0)
        poTekstu = &m_poArtiklu;
    else if (kolona.compare(QLatin1String("Barkod"), Qt::CaseInsensitive) == 0)
        poTekstu = &m_poBarkodu;
    if (poBroju || poTekstu) {
        // An index hit is checked against the row itself. If the row no longer holds the key, the
        // index is rebuilt and asked once more; a second mismatch falls through to the plain
        // search below. A key the index doesn't have ends the search at once.
        for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
            if (m_indeksZastareo)
                obnoviIndeks();
            qint64 p = -1;
            if (poBroju) {
                auto it = m_poSifri.constFind(kljuc.toInt());
                if (it != m_poSifri.constEnd())
                    p = *it;
            } else {
                auto it = poTekstu->constFind(tekst);
                if (it != poTekstu->constEnd())
                    p = *it;
            }
            if (p < 0)
                return -1;
            if (p < m_lista->recordCount() && isti(m_lista->valueAt(p, k)))
                return p;
            m_indeksZastareo = true;
        }
    }
    const qint64 n = m_lista->recordCount();
    for (qint64 i = 0; i < n; ++i)
        if (isti(m_lista->valueAt(i, k)))
            return i;
    return -1;
}

// Looks in the list first and asks the table only after a miss. An item another workstation has
// just saved is missing from the list but counted in the table, so the list is read again and
// searched a second time. The reading may move rows, so positions taken before this call are no
// longer valid.
qint64 clsArtikal::nadji(const QString& kolona, const QVariant& kljuc)
{
    const qint64 p = trazi(kolona, kljuc);
    if (p >= 0 || !uTabeli(kolona, kljuc))
        return p;
    osveziListu();
    return trazi(kolona, kljuc);
}

// Whether the table holds an item the list would show under this key.  A
// list with a row being entered is not read again under its form.
bool clsArtikal::uTabeli(const QString& kolona, const QVariant& kljuc)
{
    if (!m_lista || !m_lista->isOpen() || m_lista->editMode() != ado::EditMode::None
        || !m_lista->fields().contains(kolona) || kljuc.isNull() || kljuc.toString().trimmed().isEmpty())
        return false;
    // Only a list read over the working connection is read again: one the
    // caller gave over another connection is the caller's.
    ado::Connection* con = konekcija();
    if (!con || m_lista->activeConnection() != con || !con->ensureOpen())
        return false;
    // The list may show a column under another name, so the table's own name is used in the query.
    // A column name can't be passed as a parameter, hence the pattern that admits plain
    // identifiers alone.
    const ado::Field f = m_lista->field(kolona);
    const QString ime = f.baseColumnName().isEmpty() ? kolona : f.baseColumnName();
    static const QRegularExpression imeKolone(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!imeKolone.match(ime).hasMatch())
        return false;
    // The same filter as the list: without it an inactive item would be counted, and each lookup
    // of it would read the whole list again in vain.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE %1 = ?").arg(ime);
    if (m_upit == kAktivni)
        sql += QStringLiteral(" AND Status <> 0");
    const bool poBroju = kolona.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0;
    const QVariant n = con->scalar(sql, {poBroju ? QVariant(kljuc.toInt()) : QVariant(kljuc.toString())});
    // A failed count is treated as not found, and its error is cleared so that it isn't taken for
    // that of a later statement.
    if (!n.isValid()) {
        con->clearErrors();
        return false;
    }
    return n.toLongLong() > 0;
}

// Rows count from 0 in the index and from 1 in the recordset, so row 0 becomes position 1.
bool clsArtikal::naRedu(qint64 pozicija)
{
    return m_lista && m_lista->setAbsolutePosition(pozicija + 1);
}

// Gives text, with empty for null, a missing column or no current row. poljeArtikla below keeps
// null apart and returns the raw value.
QString clsArtikal::tekucaVrednost(const QString& kolona) const
{
    if (!m_lista || !m_lista->isOpen() || m_lista->eof() || m_lista->bof())
        return QString();
    const ado::Field f = m_lista->field(kolona);
    return f.isValid() && !f.isNull() ? f.toString() : QString();
}

QVariant clsArtikal::poljeArtikla(const QString& kolona) const
{
    if (!m_lista || !m_lista->isOpen() || m_lista->eof() || m_lista->bof())
        return QVariant();
    const ado::Field f = m_lista->field(kolona);
    return f.isValid() ? f.value() : QVariant();
}

// Reads from the row of the loaded id, wherever the list stands now, and doesn't move the list.
// With no item loaded the result is invalid.
QVariant clsArtikal::vrednostArtikla(const QString& kolona)
{
    if (!m_lista || m_sifra == 0)
        return QVariant();
    const int k = m_lista->fields().indexOf(kolona);
    const qint64 p = k < 0 ? -1 : trazi(QStringLiteral("Sifra"), m_sifra);
    return p < 0 ? QVariant() : m_lista->valueAt(p, k);
}

// ---------------------------------------------------------------- loading

void clsArtikal::UcitajArtikal()
{
    if (!m_lista || !m_lista->isOpen() || m_lista->eof() || m_lista->bof()) {
        IsprazniArtikal();
        return;
    }
    // Missing columns are gathered and reported together at the end, while their fields keep the
    // values they had.
    QStringList nedostaju;
    auto citaj = [&](const char* ime, auto&& primeni) {
        const ado::Field f = m_lista->field(QLatin1String(ime));
        if (!f.isValid()) {
            nedostaju << QLatin1String(ime);
            return;
        }
        primeni(f.value());
    };
    auto tekst = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };

    citaj("NazivArtikla", [&](const QVariant& v) { NazivArtikla = tekst(v); });
    citaj("Jm", [&](const QVariant& v) { m_jm = tekst(v); });
    citaj("Artikal", [&](const QVariant& v) { m_artikal = tekst(v); });
    citaj("Sifra", [&](const QVariant& v) { m_sifra = v.toInt(); });
    citaj("Barkod", [&](const QVariant& v) { m_barkod = tekst(v); });
    citaj("Dobavljac", [&](const QVariant& v) { m_dobavljac = tekst(v); });
    citaj("SifraKodDobavljaca", [&](const QVariant& v) { m_sifraKodDobavljaca = tekst(v); });
    citaj("Tarifa", [&](const QVariant& v) { setTarifa(tekst(v)); });
    citaj("taksa", [&](const QVariant& v) { m_taksa = v.isNull() ? 0.0f : v.toFloat(); });
    citaj("Cena", [&](const QVariant& v) { PrCena = uNovac(v); });
    citaj("NabCena", [&](const QVariant& v) { ZadnjaNabCena = uNovac(v); });
    // Must follow NabCena, whose value stands in for a null invoice price. Zero is replaced the
    // same way below: with a purchase price of 80, both null and 0 give 80.
    citaj("FakCena", [&](const QVariant& v) { FakCena = v.isNull() ? ZadnjaNabCena : uNovac(v); });
    if (bAkciza)
        citaj("Akciza", [&](const QVariant& v) { m_akciza = uNovac(v); });
    if (bLot)
        citaj("Lot", [&](const QVariant& v) { m_lot = tekst(v); });
    // Not read with the row; an empty path makes slika() fetch the picture of the new item when
    // asked.
    m_slika.clear();
    if (FakCena.isZero())
        FakCena = ZadnjaNabCena;
    if (m_imaCenu)
        citaj("Cena", [&](const QVariant& v) { cena = uNovac(v); });
    citaj("Pakovanje", [&](const QVariant& v) { Pakovanje = v.isNull() ? 0.0 : v.toDouble(); });
    citaj("Grama", [&](const QVariant& v) { m_grama = v.isNull() ? 0 : qint16(v.toInt()); });
    if (app::opcije().MPCena)
        citaj("MPCena", [&](const QVariant& v) { MpCena = uNovac(v); });
    citaj("Carina", [&](const QVariant& v) { m_carina = v.isNull() ? 0.0f : v.toFloat(); });
    if (!nedostaju.isEmpty())
        MojModul::PrijaviGresku(QStringLiteral("clsArtikli.UcitajArtikal"), 3265,
                                QStringLiteral("Nema kolone: ") + nedostaju.join(QStringLiteral(", ")), true, false);
    // Applied after the row has been read, so the reading can't overwrite what the price list
    // sets.
    if (m_cenovnik)
        primeniCenovnik();
}

// The id 0 is what callers test for a miss; the code becomes "0", not empty text.
void clsArtikal::IsprazniArtikal()
{
    m_sifra = 0;
    m_artikal = QStringLiteral("0");
    m_dobavljac.clear();
    m_sifraKodDobavljaca.clear();
    NazivArtikla.clear();
    m_barkod.clear();
    m_grama = 0;
    m_jm.clear();
    setTarifa(QString());
    Pakovanje = 0;
    cena = Money();
    m_carina = 0;
    PrCena = Money();
    m_taksa = 0;
    m_akciza = Money();
    m_slika.clear();
    Zalihe = 0;
}

// ---------------------------------------------------------------- lookups

void clsArtikal::setArtikal(const QVariant& vData)
{
    const QString sifra = vData.isNull() ? QString() : vData.toString().trimmed();
    // Stock belongs to the item held before, and UcitajArtikal doesn't touch it, so it is cleared
    // before the search.
    Zalihe = 0;
    if (!m_lista || !m_lista->isOpen()) {
        m_sifra = 0;
        return;
    }
    m_artikal = sifra;
    qint64 p = nadji(QStringLiteral("Artikal"), sifra);
    const auto& k = app::konfiguracija();
    // The code is tried first as typed and then zero-filled, if the configuration allows it. With
    // length 6, "42" is looked for as it stands and then as "000042".
    if (p < 0 && sifra.size() < k.DuzinaSifre && k.DajNule) {
        const QString popunjena = popuniNulama(sifra, k.DuzinaSifre);
        m_artikal = popunjena;
        if (popunjena != sifra)
            p = nadji(QStringLiteral("Artikal"), popunjena);
    }
    if (p >= 0 && naRedu(p))
        UcitajArtikal();
    else
        IsprazniArtikal();
}

// A closed list is opened again before the code is returned and put back on the held item, or on
// its first row when the item is gone.
QString clsArtikal::Artikal()
{
    if (m_lista && !m_lista->isOpen() && !m_artikal.isEmpty() && m_lista->activeConnection()) {
        if (m_lista->open()) {
            const qint64 p = trazi(QStringLiteral("Artikal"), m_artikal);
            if (p < 0 || !naRedu(p))
                m_lista->moveFirst();
        }
    }
    return m_artikal;
}

void clsArtikal::setSifra(qint32 vData)
{
    const qint32 prethodna = m_sifra;
    m_sifra = vData;
    if (!m_lista || !m_lista->isOpen()) {
        m_artikal.clear();
        return;
    }
    // Setting the same id again returns early if the list still stands on that item, which keeps
    // the loaded fields, stock included. If a form has moved the list, the item is found and
    // loaded anew.
    if (vData == prethodna && !tekucaVrednost(QStringLiteral("Sifra")).isEmpty()
        && poljeArtikla(QStringLiteral("Sifra")).toInt() == prethodna)
        return;
    const qint64 p = nadji(QStringLiteral("Sifra"), vData);
    if (p >= 0 && naRedu(p)) {
        UcitajArtikal();
        return;
    }
    Zalihe = 0;
    IsprazniArtikal();
}

void clsArtikal::setSifraIzBaze(qint32 vData)
{
    // Every lookup reads the table on a miss.
    setSifra(vData);
}

// The catalogue number is kept in the column isbn.
void clsArtikal::setKatBroj(const QString& vData)
{
    const QString prethodni = m_katBroj;
    m_katBroj = vData;
    if (!m_lista || !m_lista->isOpen()) {
        m_artikal.clear();
        return;
    }
    // Null folds to the same key as empty text, so the null test keeps an empty number from
    // passing as already loaded.
    if (vData == prethodni && artikal::kljucTeksta(poljeArtikla(QStringLiteral("isbn"))) == prethodni.toCaseFolded()
        && !poljeArtikla(QStringLiteral("isbn")).isNull())
        return;
    const qint64 p = nadji(QStringLiteral("isbn"), vData);
    if (p >= 0 && naRedu(p))
        UcitajArtikal();
    else
        IsprazniArtikal();
}

void clsArtikal::setLot(const QString& vData)
{
    const QString prethodni = m_lot;
    m_lot = vData;
    if (!m_lista || !m_lista->isOpen()) {
        m_artikal.clear();
        return;
    }
    // Without a Lot column no item can be found by lot, so the item is emptied without a search.
    if (!bLot) {
        IsprazniArtikal();
        return;
    }
    if (vData == prethodni && !poljeArtikla(QStringLiteral("Lot")).isNull()
        && artikal::kljucTeksta(poljeArtikla(QStringLiteral("Lot"))) == prethodni.toCaseFolded())
        return;
    const qint64 p = nadji(QStringLiteral("Lot"), vData);
    if (p >= 0 && naRedu(p))
        UcitajArtikal();
    else
        IsprazniArtikal();
}

void clsArtikal::setSifraKodDobavljaca(const QString& vData)
{
    const QString prethodna = m_sifraKodDobavljaca;
    m_sifraKodDobavljaca = vData;
    if (!m_lista || !m_lista->isOpen()) {
        m_artikal.clear();
        return;
    }
    const QVariant tekuca = poljeArtikla(QStringLiteral("SifraKodDobavljaca"));
    // UcitajArtikal writes the row's own value into the field, so after a hit the next comparison
    // is with the stored text.
    if (vData == prethodna && !tekuca.isNull() && artikal::kljucTeksta(tekuca) == prethodna.toCaseFolded())
        return;
    const qint64 p = nadji(QStringLiteral("SifraKodDobavljaca"), vData);
    if (p >= 0 && naRedu(p))
        UcitajArtikal();
    else
        IsprazniArtikal();
}

// Tries in turn the item already loaded, a short reference as a code or id, the main barcode, and
// the further barcodes in Art3x. A hit in Art3x gives an item code, which setArtikal then loads.
void clsArtikal::setBarkod(const QString& vData)
{
    const QString prethodni = m_barkod;
    m_barkod = vData;
    // This local flag hides the method of the same name, which is why the method is called through
    // this-> below.
    const bool naRedu = m_lista && m_lista->isOpen() && !m_lista->eof() && !m_lista->bof();
    bool dodatni = false;
    if (vData == prethodni) {
        // The same barcode again with no current row goes straight to the further barcodes, past
        // the short reference and the main barcode.
        if (!naRedu)
            dodatni = true;
        else if (artikal::kljucTeksta(poljeArtikla(QStringLiteral("Barkod"))) == vData.toCaseFolded())
            return;
    }
    const bool pluva = app::opcije().OpcijaPluva;
    if (!dodatni) {
        // A short reference is an item code (an id with Pluva).
        if (vData.size() < 7) {
            if (pluva) {
                bool ok = false;
                const qint32 id = vData.trimmed().toInt(&ok);
                if (ok)
                    setSifra(id);
                else
                    IsprazniArtikal();
            } else {
                setArtikal(vData);
            }
            return;
        }
        if (pluva) {
            // Strips at most three leading zeros, so "00001234567" is looked for as "01234567".
            // The stripped text also serves the search in Art3x.
            for (int i = 0; i < 3 && m_barkod.startsWith(u'0'); ++i)
                m_barkod.remove(0, 1);
        }
        const qint64 p = nadji(QStringLiteral("Barkod"), m_barkod);
        if (p >= 0 && this->naRedu(p)) {
            UcitajArtikal();
            return;
        }
    }
    // Further barcodes of items; a database without them has none.
    ado::Connection* con = konekcija();
    if (!con || !MojModul::PostojiTabela(QStringLiteral("Art3x"), con)) {
        IsprazniArtikal();
        return;
    }
    ado::Recordset rs;
    if (rs.open(QStringLiteral("SELECT ID FROM Art3x WHERE Bar_code = ?"), *con, ado::CursorType::ForwardOnly,
                ado::LockType::ReadOnly, {m_barkod})
        && !rs.eof()) {
        QString id = rs.value(0).toString();
        // Trailing spaces, as a fixed-width column returns them, would keep the code from matching
        // in setArtikal.
        while (!id.isEmpty() && id.back().isSpace())
            id.chop(1);
        rs.close();
        setArtikal(id);
        return;
    }
    con->clearErrors();
    IsprazniArtikal();
}

// ---------------------------------------------------------------- the loaded item

qint16 clsArtikal::Grama() const
{
    // Items counted by the piece have no weight, whatever the row holds.
    return m_jm.toUpper() == QLatin1String("KOM") ? qint16(0) : m_grama;
}

// Reads the path from the table at the first request and keeps it until another item is loaded. An
// empty path counts as not yet read, so it is asked for again.
QString clsArtikal::slika()
{
    ado::Connection* con = konekcija();
    if (!m_slika.isEmpty() || !con || !m_lista || !m_lista->fields().contains(QStringLiteral("Slika")))
        return m_slika;
    ado::Recordset rs;
    if (rs.open(QStringLiteral("SELECT Slika FROM Artikli WHERE Sifra = ?"), *con, ado::CursorType::ForwardOnly,
                ado::LockType::ReadOnly, {m_sifra})
        && !rs.eof())
        m_slika = rs.value(0).isNull() ? QString() : rs.value(0).toString();
    con->clearErrors();
    return m_slika;
}

void clsArtikal::setSlika(const QString& put)
{
    m_slika = put;
    ado::Connection* con = konekcija();
    if (!con)
        return;
    // A database without the picture column gets it at the first picture set; if it can't be
    // added, the path stays in this object alone.
    if (!MojModul::PostojiPolje(db::catalogColumns(*con, QStringLiteral("Artikli")), QStringLiteral("Slika"))) {
        QString why;
        if (!DodajKolonuSlika(*con, why))
            return;
    }
    // An empty path is stored as null, which slika() reads back as empty.
    if (!con->execute(QStringLiteral("UPDATE Artikli SET Slika = ? WHERE Sifra = ?"),
                      {put.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(put), m_sifra}))
        con->clearErrors();
}

void clsArtikal::setDobavljac(const QString& v)
{
    m_dobavljac = v;
    ado::Connection* con = konekcija();
    // With no item loaded there is no row to change, so the value is kept in memory alone.
    if (!con || m_sifra == 0)
        return;
    // The held item's row by its key: forms may have moved the list.
    if (!con->execute(QStringLiteral("UPDATE Artikli SET Dobavljac = ? WHERE Sifra = ?"), {v, m_sifra}))
        con->clearErrors();
}

// ---------------------------------------------------------------- location

void clsArtikal::setObjekat(const QString& vData)
{
    const QString prethodni = m_objekat;
    m_objekat = vData;
    // The second test makes the first call load the location even if its name equals the initial
    // empty one.
    if (prethodni == vData && m_objekatObj)
        return;
    auto obj = std::make_unique<master::Objekat>(konekcija());
    obj->setObjekat(vData);
    if (!obj->ObjekatOk) {
        if (app::StatusPanel* p = app::statusPanel())
            p->setText(QStringLiteral("Objekat koji je unet ne postoji u šifarniku objekata. "));
        return;
    }
    m_tipCene = obj->TipCeneObj;
    m_kartice = obj->Kartice;
    m_kontoObjekta = obj->KontoObj;
    m_tipObjekta = obj->Tip();
    const QString lista = obj->CenovnikID().trimmed();
    m_objekatObj = std::move(obj);
    // Prices are set up again only when the list's id changes. A location without a list of its
    // own, set while the id is still empty, keeps the basic list found in napravi.
    if (lista != m_cenovnikId) {
        m_cenovnikId = lista;
        m_cenovnik = !lista.isEmpty();
        UcitajSaPdv();
    }
}

// ---------------------------------------------------------------- list

void clsArtikal::Refresh()
{
    // Reading the list again loses the place of the loaded item, so the item is emptied and must
    // be set anew.
    osveziListu();
    IsprazniArtikal();
}

// Reads the rows again in place, and opens a new list with the last query if that fails or the
// list is closed. The loaded fields stay, but the current row may be another one afterwards.
void clsArtikal::osveziListu()
{
    ado::Connection* con = konekcija();
    if (con && !con->ensureOpen())
        MojModul::OtvoriRadnuBazu();
    if (m_lista && m_lista->isOpen()) {
        if (!m_lista->requery())
            otvoriListu(m_upit.isEmpty() ? kAktivni : m_upit, nullptr);
    } else {
        otvoriListu(m_upit.isEmpty() ? kAktivni : m_upit, nullptr);
    }
    if (con)
        con->clearErrors();
    m_indeksZastareo = true;
    if (m_cenovnik)
        UcitajSaPdv();
}

// Switches between active and all items. A failed opening closes the old list, so it isn't taken
// for the one asked for, and the reason is shown.
void clsArtikal::Reopen(bool bSvi)
{
    QString why;
    if (!otvoriListu(bSvi ? kSvi : kAktivni, &why)) {
        if (m_lista)
            m_lista->close();
        MojModul::PrikaziPoruku(QStringLiteral("Greska kod ucitavanja sifarnika artikala ") + QString::number(GreskaOtvaranja)
                                    + u' ' + why,
                                64);
    }
    if (m_cenovnik)
        UcitajSaPdv();
    IsprazniArtikal();
}

// ---------------------------------------------------------------- forms

void clsArtikal::Prikaz(const QString& spArtikal, QObject* rsArt0)
{
    const QString forma = app::opcije().Lite ? QStringLiteral("frmArtikliLite") : QStringLiteral("frmArtikli");
    QVariantList argumenti{spArtikal};
    // The recordset is added only when given, so the form can tell its absence by the number of
    // arguments.
    if (rsArt0)
        argumenti << QVariant::fromValue(rsArt0);
    app::otvoriFormu(forma, argumenti);
}

// ---------------------------------------------------------------- shared instance

clsArtikal* cArtikal()
{
    // Null until napraviCArtikal has succeeded. The caller borrows the pointer and must not delete
    // it.
    return deljeni().get();
}

clsArtikal* napraviCArtikal()
{
    // Further calls return the existing instance. A failed creation leaves the pointer null, so
    // the next call tries again.
    if (deljeni())
        return deljeni().get();
    QString why;
    deljeni() = clsArtikal::napravi(&why);
    if (!deljeni()) {
        MojModul::PrijaviGresku(QStringLiteral("clsArtikal"), int(clsArtikal::GreskaOtvaranja), why, true, true,
                                db::runState().conBaza);
        return nullptr;
    }
    QObject::connect(deljeni().get(), &clsArtikal::POtvoren, [] { app::cArtikalVeza().JaviOtvoren(); });
    // napravi emitted POtvoren before the connection above existed, so the first opening is
    // announced here by hand.
    app::cArtikalVeza().JaviOtvoren();
    return deljeni().get();
}

void oslobodiCArtikal()
{
    // Destroys the instance and closes its lists, so pointers obtained from cArtikal() must not be
    // used after this.
    deljeni().reset();
}

} // namespace vrk::master
