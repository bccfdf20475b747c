/*
 * Builds the list from which a supplier order is filled. UcitajArtikle works out the locations,
 * builds the query for their number and opens it; NapraviListu then copies the rows into a
 * recordset held in memory, where packages and quantities can be typed. When the list is built
 * anew, prenesiUnose brings the typed entries over from the old one. The query text and the bound
 * values are made in different functions and must keep the same order: location codes first, then
 * the supplier.
 */
#include "commercial/offers/PredlogPorudzbe.h"

#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QRegularExpression>

namespace vrk::commercial::ponude {

namespace {

using T = ado::DataType;

// One column of the in-memory list. The length counts for text columns only; the numeric ones
// carry 0.
struct Polje
{
    const char* ime;
    T tip;
    int duzina;
};

const Polje kPolja[] = {
    {"Sifra", T::Integer, 0},    {"Artikal", T::VarWChar, 13},  {"Barkod", T::VarWChar, 13},
    {"Naziv", T::VarWChar, 100}, {"JM", T::VarWChar, 3},        {"Stanje", T::Double, 0},
    {"Cena", T::Currency, 0},    {"Pakovanje", T::Double, 0},   {"Paketa", T::Double, 0},
    {"Kolicina", T::Double, 0},  {"MinZalihe", T::Double, 0},
};

} // namespace

// Every question mark here needs a value from UcitajArtikle, in the order of the text. Even for
// objekata 0 the first form is used, which still expects one location code.
QString upitPredloga(int objekata, bool prijem, bool minimum)
{
    // One test over the goods ledger, without limit of date or location:
    // the supplier's articles are read once, not looked up again for every
    // stock row (which costs seconds on a large ledger).
    const QString dobavljac = QStringLiteral(
        "a.Sifra IN (SELECT rs.Sifra FROM RobnoStavke rs INNER JOIN Robno r ON rs.Protokol = r.Protokol "
        "WHERE r.Partner = ? AND %1)")
        .arg(prijem ? QStringLiteral("r.Promena BETWEEN 120 AND 140") : QStringLiteral("r.Promena < 120"));
    const QString kolone = QStringLiteral("a.Sifra, a.Artikal, a.Barkod, a.NazivArtikla, a.JM, a.Pakovanje");
    if (objekata <= 1)
        return QStringLiteral("SELECT %1, s.MinZalihe, s.Zalihe, s.Cena FROM Artikli a INNER JOIN Stanje s "
                              "ON a.Sifra = s.Sifra WHERE s.Objekat = ? AND %2%3 ORDER BY a.Sifra")
            .arg(kolone, dobavljac, minimum ? QStringLiteral(" AND s.Zalihe <= s.MinZalihe") : QString());
    // One placeholder per location, so 3 locations give IN (?,?,?) and the codes themselves never
    // enter the SQL text.
    QStringList mesta;
    for (int i = 0; i < objekata; ++i)
        mesta << QStringLiteral("?");
    // The minimum is compared with the stock of all the locations together, hence HAVING and not
    // WHERE. With a minimum of 6 and stocks of 2 and 5, the sum 7 keeps the article out, although
    // each location alone is below 6. The article's own minimum stands in GROUP BY because it is
    // selected without an aggregate.
    return QStringLiteral("SELECT %1, a.MinZalihe, SUM(s.Zalihe) AS Zalihe, MAX(s.Cena) AS Cena FROM Artikli a "
                          "INNER JOIN Stanje s ON a.Sifra = s.Sifra WHERE s.Objekat IN (%2) AND %3 "
                          "GROUP BY %1, a.MinZalihe%4 ORDER BY a.Sifra")
        .arg(kolone, mesta.join(u','), dobavljac,
             minimum ? QStringLiteral(" HAVING SUM(s.Zalihe) <= a.MinZalihe") : QString());
}

QStringList kodoviIzListe(const QString& lista)
{
    // Inside the quotes a doubled quote is taken as part of the code, so '0''2' is one match,
    // captured as 0''2 and turned into 0'2 below. Text outside quotes is skipped, and a list
    // without quoted codes gives an empty result.
    static const QRegularExpression kod(QStringLiteral("'((?:[^']|'')*)'"));
    QStringList out;
    for (auto it = kod.globalMatch(lista); it.hasNext();)
        out << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    return out;
}

std::unique_ptr<ado::Recordset> UcitajArtikle(ado::Connection& con, const QString& sPartnera, const QString& sObjekta,
                                              bool minimum)
{
    master::Objekat objekat(&con);
    objekat.setObjekat(sObjekta);
    const bool prijem = objekat.Tip() == 2;
    // The single location is the starting value; the wider list replaces it only for a location of
    // type 2 that reports several locations.
    QStringList objekti{sObjekta};
    if (prijem && objekat.ViseObjekata())
        objekti = kodoviIzListe(objekat.ListaObjekataIN());
    // A list that yields no codes falls back to the given location, so the query always has at
    // least one code to bind.
    if (objekti.isEmpty())
        objekti << sObjekta;
    // Locations before the supplier, as the placeholders stand in both forms of the query.
    QVariantList vrednosti;
    for (const QString& o : std::as_const(objekti))
        vrednosti << o;
    vrednosti << sPartnera;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(upitPredloga(objekti.size(), prijem, minimum), con, ado::CursorType::ForwardOnly,
                  ado::LockType::ReadOnly, vrednosti))
        return nullptr;
    return rs;
}

// A null or closed source gives an open list with its columns and no rows. The source is opened
// forward-only by UcitajArtikle, so it is read once from where it stands and is at its end
// afterwards.
std::unique_ptr<ado::Recordset> NapraviListu(ado::Recordset* r)
{
    auto lista = std::make_unique<ado::Recordset>();
    // The columns must be in place before open, which fixes the shape of a recordset that has no
    // query behind it.
    for (const Polje& p : kPolja)
        lista->appendField(QString::fromLatin1(p.ime), int(p.tip), p.duzina);
    lista->open();
    if (r && r->isOpen()) {
        const auto v = [r](const char* ime) { return r->value(QString::fromLatin1(ime)); };
        for (; !r->eof(); r->moveNext()) {
            lista->addNew();
            lista->setValue(QStringLiteral("Sifra"), v("Sifra"));
            lista->setValue(QStringLiteral("Artikal"), v("Artikal"));
            lista->setValue(QStringLiteral("Barkod"), v("Barkod"));
            lista->setValue(QStringLiteral("Naziv"), v("NazivArtikla"));
            lista->setValue(QStringLiteral("JM"), v("JM"));
            lista->setValue(QStringLiteral("Stanje"), MojModul::NzBroj(v("Zalihe")));
            lista->setValue(QStringLiteral("Cena"), QVariant::fromValue(MojModul::ZaokruziIznos(v("Cena"), 2)));
            lista->setValue(QStringLiteral("Pakovanje"), MojModul::NzBroj(v("Pakovanje")));
            lista->setValue(QStringLiteral("Paketa"), 0.0);
            lista->setValue(QStringLiteral("Kolicina"), 0.0);
            lista->setValue(QStringLiteral("MinZalihe"), MojModul::NzBroj(v("MinZalihe")));
            (void)lista->update();  // a row held in memory only
        }
    }
    // Adding leaves the last row current; an empty list has no first row to go to.
    if (lista->recordCount() > 0)
        lista->moveFirst();
    return lista;
}

void prenesiUnose(ado::Recordset& stara, ado::Recordset& nova)
{
    // Positions are looked up separately in each list, so the two need the same column names but
    // not the same column order.
    const int kSifra = stara.fields().indexOf(QStringLiteral("Sifra"));
    const int kPaketa = stara.fields().indexOf(QStringLiteral("Paketa"));
    const int kKolicina = stara.fields().indexOf(QStringLiteral("Kolicina"));
    const int nSifra = nova.fields().indexOf(QStringLiteral("Sifra"));
    const int nPaketa = nova.fields().indexOf(QStringLiteral("Paketa"));
    const int nKolicina = nova.fields().indexOf(QStringLiteral("Kolicina"));
    for (qint64 i = 0; i < stara.recordCount(); ++i) {
        if (MojModul::NzBroj(stara.valueAt(i, kKolicina)) <= 0)
            continue;
        const qint32 sifra = MojModul::NzCeo(stara.valueAt(i, kSifra));
        // An article that is no longer in the new list loses its entry. If the old list holds the
        // same article twice, the later row overwrites the earlier one, since both find the same
        // first match.
        for (qint64 j = 0; j < nova.recordCount(); ++j)
            if (MojModul::NzCeo(nova.valueAt(j, nSifra)) == sifra) {
                nova.setValueAt(j, nPaketa, stara.valueAt(i, kPaketa));
                nova.setValueAt(j, nKolicina, stara.valueAt(i, kKolicina));
                break;
            }
    }
}

} // namespace vrk::commercial::ponude
