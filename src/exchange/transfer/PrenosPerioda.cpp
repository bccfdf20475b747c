/*
 * Moves chosen groups of tables ("boxes") for a period between bookkeepings, through XML files in
 * a folder. A direct copy exports a box and imports it at once, box after box, in one transaction
 * on the target; export and receipt are also offered alone, and a receipt needs no source. Imports
 * of documents convert numbers where asked, drop what the target already holds and rewrite the
 * files to match what goes in. The boxes run in one fixed order, and the first error recorded,
 * with its place, is the one that stays.
 */
#include "exchange/transfer/PrenosPerioda.h"

#include "db/ExistenceTests.h"
#include "db/TableColumns.h"
#include "db/TableTransfer.h"
#include "db/TipoviPolja.h"
#include "db/Vrednosti.h"
#include "exchange/transfer/KonverzijePaketa.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/XmlRowset.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace vrk::exchange {

namespace {

// The hand-over notes of production travel from this location only.
const QString kObjekatProizvodnje = QStringLiteral("22");
// The Promena value the export selects by, and the one assumed on import when the file has no
// Promena column.
constexpr int kPredajnica = 122;

// The books are exported by named columns, so any other column of theirs stays behind.
const char* const kKoloneUra = "Tip, RedBroj, Dokument, Datum, Partner, Naziv, PIB, Napomena, IznosRn, Osnovica, "
                               "PorUku, PorOdbi, PorNeodbi, Protokol, Konto, Objekat, Dospece, Operater, SysDatum";
const char* const kKoloneIra = "Tip, RedBroj, Dokument, Datum, Partner, Naziv, PIB, Napomena, IznosRn, NePodl, "
                               "Oslob, Nulta, OsnObvez, PorObvez, OsnPotr, PorPotr, Protokol, Konto, Nalog, Objekat, "
                               "Dospece, Operater, SysDatum";

// One file to export. The parameters stand in the order of the question marks in the SQL.
struct Upit
{
    QString fajl;
    QString sql;
    QVariantList parametri;
};

// A header table and its lines within the period, by number.
QList<Upit> dokumenti(const QString& t0, const QString& t, const QVariantList& period)
{
    // The lines are chosen through their header's date, so a document travels whole, and both
    // queries take the same two parameters. The table names go into the SQL text and must be
    // constants.
    const QString uslov = QStringLiteral("Datum >= ? AND Datum < ?");
    return {{t0, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY Broj").arg(t0, uslov), period},
            {t,
             QStringLiteral("SELECT * FROM %1 WHERE Broj IN (SELECT Broj FROM %2 WHERE %3) ORDER BY Broj, RedBroj")
                 .arg(t, t0, uslov),
             period}};
}

// A value as both books compare it, whatever way each stores it.
QString uporedivo(const QVariant& v, int tip)
{
    // An empty value gets a mark of its own, so it is not confused with text that trims down to
    // nothing.
    if (MojModul::JePrazno(v))
        return QStringLiteral("\x01");
    if (ModSQLBuild::JeDatumskiTip(tip)) {
        // A date that cannot be read is compared as its raw text rather than treated as empty.
        const auto d = MojModul::ProcitajDatum(v);
        return d ? d->toString(Qt::ISODate) : v.toString();
    }
    // Four fixed decimals make 12.5 and "12.50" the same text, 12.5000. Type 72 is left out of
    // this and compared as trimmed text.
    if (ModSQLBuild::JeNumerickiTip(tip) && tip != 72)
        return QString::number(MojModul::NzBroj(v), 'f', 4);
    return v.toString().trimmed();
}

} // namespace

// Production counts as chosen only together with conversions, because its import always converts.
// kSvi does not switch on other boxes here; it only widens the article and partner queries.
bool IzborPerioda::ima(int kutija) const
{
    return kutije.contains(kutija) && (kutija != kProizvodnja || konverzije);
}

// izvor may be null, as for a receipt. Whether the source has Zakljucenja is looked up once, so
// that the export and the list of file names agree on the table.
PrenosPerioda::PrenosPerioda(ado::Connection* izvor, ado::Connection& cilj, IzborPerioda izbor, QString folder)
    : m_izvor(izvor), m_cilj(cilj), m_izbor(std::move(izbor)), m_folder(std::move(folder))
{
    m_izvorImaZakljucenja = m_izvor && MojModul::PostojiTabela(QStringLiteral("Zakljucenja"), m_izvor);
}

// Keeps the first message and place, so a more general failure reported further up does not cover
// the cause. It returns false in every case, which lets callers write "return fail(...)" or "...
// || fail(...)".
bool PrenosPerioda::fail(const QString& greska, const QString& mesto)
{
    if (m_greska.isEmpty()) {
        m_greska = greska;
        m_mesto = mesto;
    }
    return false;
}

// Only the two books demand both dates, because importing them deletes the target's rows of the
// period; the other boxes delete nothing by date.
bool PrenosPerioda::datumiPotpuni() const
{
    const bool knjige = m_izbor.ima(kKnjigaUra) || m_izbor.ima(kKnjigaIra);
    return !knjige || (m_izbor.od.isValid() && m_izbor.doDana.isValid());
}

// Names the files a box is made of, with the header table before its lines. The names must stay in
// step with those given to the queries in izveziKutiju, since the list of exported files and the
// check of a received folder are built from them.
QStringList PrenosPerioda::fajloviKutije(int kutija) const
{
    switch (kutija) {
    case kArtikli: return {QStringLiteral("Artikli")};
    case kPartneri: return {QStringLiteral("Partneri")};
    case kFaktureVP: return {QStringLiteral("Racun0"), QStringLiteral("Racun")};
    case kKalkulacijeVP: return {QStringLiteral("Kalk0"), QStringLiteral("Kalk"), QStringLiteral("kalkZtr")};
    case kFaktureMP: return {QStringLiteral("Izlaz0"), QStringLiteral("Izlaz")};
    case kKalkulacijeMP: return {QStringLiteral("KalkMp0"), QStringLiteral("KalkMp")};
    case kTrgovackaKnjiga: return {QStringLiteral("TrgKnjiga")};
    case kPazari: return {m_izvorImaZakljucenja ? QStringLiteral("Zakljucenja") : QStringLiteral("Pazari")};
    case kKnjigaUra: return {QStringLiteral("ura")};
    case kKnjigaIra: return {QStringLiteral("ira")};
    case kProizvodnja: return {QStringLiteral("Robno"), QStringLiteral("RobnoStavke")};
    case kFaktureUsluge: return {QStringLiteral("RacunU0"), QStringLiteral("RacunU")};
    default: return {};
    }
}

namespace {

// Articles and partners come first, so that the documents after them find those rows already
// brought over. The length of the list is also the total reported to napredak.
constexpr int kRedKutija[] = {kArtikli,       kPartneri,         kFaktureVP, kKalkulacijeVP, kFaktureMP,
                              kKalkulacijeMP, kTrgovackaKnjiga, kPazari,    kKnjigaUra,     kKnjigaIra,
                              kProizvodnja,   kFaktureUsluge};

} // namespace

bool PrenosPerioda::izveziKutiju(int kutija)
{
    // The period's last day is whole, whatever time of day a row carries.
    const QVariant od = m_izbor.od.isValid() ? QVariant(m_izbor.od) : QVariant();
    // The end is the following day and is compared with "less than": for 31 January it is 1
    // February, so a row dated 31 January 23:59 is still taken.
    const QVariant posle = m_izbor.doDana.isValid() ? QVariant(m_izbor.doDana.addDays(1)) : QVariant();
    const QVariantList period{od, posle};
    const QString uslov = QStringLiteral("Datum >= ? AND Datum < ?");
    const bool svi = m_izbor.kutije.contains(kSvi);
    QList<Upit> upiti;
    switch (kutija) {
    case kArtikli:
        // With kSvi all articles of nonzero Status go, whatever the period. Otherwise an article
        // goes if a goods document of the period has a line with it, whatever its Status.
        upiti = {svi ? Upit{QStringLiteral("Artikli"), QStringLiteral("SELECT * FROM Artikli WHERE Status <> 0 ORDER BY Sifra"), {}}
                     : Upit{QStringLiteral("Artikli"),
                            QStringLiteral("SELECT * FROM Artikli WHERE Sifra IN (SELECT s.Sifra FROM RobnoStavke s "
                                           "INNER JOIN Robno r ON r.Protokol = s.Protokol WHERE r.%1) ORDER BY Sifra")
                                .arg(uslov),
                            period}};
        break;
    case kPartneri:
        // Without kSvi, a partner goes if a goods document of the period names it.
        upiti = {svi ? Upit{QStringLiteral("Partneri"), QStringLiteral("SELECT * FROM Partneri ORDER BY Partner"), {}}
                     : Upit{QStringLiteral("Partneri"),
                            QStringLiteral("SELECT * FROM Partneri WHERE Partner IN (SELECT Partner FROM Robno WHERE "
                                           "%1) ORDER BY Partner")
                                .arg(uslov),
                            period}};
        break;
    case kFaktureVP: upiti = dokumenti(QStringLiteral("Racun0"), QStringLiteral("Racun"), period); break;
    case kKalkulacijeVP:
        upiti = dokumenti(QStringLiteral("Kalk0"), QStringLiteral("Kalk"), period);
        // The dependent costs are exported whole, without regard to the period; the import keeps
        // those whose costing was taken in.
        upiti << Upit{QStringLiteral("kalkZtr"), QStringLiteral("SELECT * FROM KalkZtr"), {}};
        break;
    case kFaktureMP: upiti = dokumenti(QStringLiteral("Izlaz0"), QStringLiteral("Izlaz"), period); break;
    case kKalkulacijeMP: upiti = dokumenti(QStringLiteral("KalkMp0"), QStringLiteral("KalkMp"), period); break;
    case kTrgovackaKnjiga:
        upiti = {{QStringLiteral("TrgKnjiga"), QStringLiteral("SELECT * FROM TrgKnjiga WHERE %1").arg(uslov), period}};
        break;
    case kPazari: {
        const QString t = fajloviKutije(kPazari).first();
        upiti = {{t, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t, uslov), period}};
        break;
    }
    case kKnjigaUra:
    case kKnjigaIra: {
        const QString t = kutija == kKnjigaUra ? QStringLiteral("ura") : QStringLiteral("ira");
        // The filter on Tip 1 matches the import, which replaces rows of that kind and no others.
        upiti = {{t,
                  QStringLiteral("SELECT %1 FROM %2 WHERE Tip = 1 AND %3")
                      .arg(QLatin1String(kutija == kKnjigaUra ? kKoloneUra : kKoloneIra), t, uslov),
                  period}};
        break;
    }
    case kProizvodnja: {
        // The order follows the placeholders: Promena, Objekat, then the two dates. Both queries
        // use the same order and can share the list.
        const QVariantList p{kPredajnica, kObjekatProizvodnje, od, posle};
        upiti = {{QStringLiteral("Robno"),
                  QStringLiteral("SELECT * FROM Robno WHERE Promena = ? AND Objekat = ? AND %1 ORDER BY Protokol").arg(uslov), p},
                 {QStringLiteral("RobnoStavke"),
                  QStringLiteral("SELECT s.* FROM RobnoStavke s INNER JOIN Robno r ON r.Protokol = s.Protokol WHERE "
                                 "r.Promena = ? AND r.Objekat = ? AND r.%1 ORDER BY s.Protokol, s.RedBroj")
                      .arg(uslov),
                  p}};
        break;
    }
    case kFaktureUsluge: upiti = dokumenti(QStringLiteral("RacunU0"), QStringLiteral("RacunU"), period); break;
    default: return true;
    }
    // Stops at the first failed file; files written before it stay in the folder.
    for (const Upit& u : upiti) {
        QString zasto;
        if (!db::IzveziUpitUXml(*m_izvor, u.sql, u.parametri, u.fajl, m_folder, &zasto))
            return fail(zasto);
    }
    return true;
}

// Writes files and does not touch the target. The names of a box are added once all its files are
// written, so after a failure the list holds the finished boxes only.
bool PrenosPerioda::izvezi(QStringList* fajlovi)
{
    if (!m_izvor)
        return fail(QStringLiteral("Knjigovodstvo iz kog se prenosi nije otvoreno."));
    int i = 0;
    for (int k : kRedKutija) {
        // Progress counts boxes from 0, including those not chosen, so it always runs over the
        // whole list.
        if (napredak)
            napredak(i++, int(std::size(kRedKutija)));
        if (!m_izbor.ima(k))
            continue;
        if (!izveziKutiju(k))
            return false;
        if (fajlovi)
            for (const QString& f : fajloviKutije(k))
                *fajlovi << QFileInfo(db::transferFilePath(m_folder, f)).fileName();
    }
    return true;
}

bool PrenosPerioda::uvezi(const QString& tabela)
{
    // A missing file is no failure: it is noted in the shared transfer text and the run goes on
    // with the next table.
    if (!QFileInfo(db::transferFilePath(m_folder, tabela)).isFile()) {
        ModSQLBuild::TekstPrenosa() += QStringLiteral("Ne postoji tabela ") + db::transferFilePath(m_folder, tabela)
                                       + QStringLiteral("\r\n");
        return true;
    }
    ado::Connection* c = &m_cilj;
    // Starting at -1 means that an import which returns without setting the count is taken as
    // failed, since only 0 passes.
    qint64 greske = -1;
    QString odbijen;
    ModSQLBuild::UveziTabeluIzXml(tabela, m_folder, c, &greske, &odbijen);
    if (greske != 0)
        return fail(odbijen.isEmpty() ? QStringLiteral("tabela %1: nije preneta").arg(tabela) : odbijen);
    return true;
}

// The counterpart of uvezi for rows already read and filtered in memory, with the same rule that
// anything but 0 errors fails the box.
bool PrenosPerioda::uveziRedove(const QString& tabela, const ado::XmlRowset& redovi)
{
    ado::Connection* c = &m_cilj;
    qint64 greske = -1;
    QString odbijen;
    ModSQLBuild::UveziRedove(tabela, redovi, c, &greske, &odbijen);
    if (greske != 0)
        return fail(odbijen.isEmpty() ? QStringLiteral("tabela %1: nije preneta").arg(tabela) : odbijen);
    return true;
}

bool PrenosPerioda::uveziKutiju(int kutija)
{
    QString greska;
    // The common path for a header table with lines: load, convert, keep the new documents, save
    // the files, import. The order matters, because the check against the target has to see the
    // numbers that conversion has given.
    const auto dokumentiKutije = [&](const QString& t0, const QString& t, const QString& kljuc,
                                     const std::function<bool(DokumentiPaketa&)>& konverzija,
                                     DokumentiPaketa* izlaz) -> bool {
        DokumentiPaketa d{t0, t, kljuc, {}, {}, false, {}};
        if (!d.ucitaj(m_folder, &greska)) {
            // A load that fails without a message means the header file is not there, which is
            // noted and not treated as an error.
            if (!greska.isEmpty())
                return fail(greska);
            return uvezi(t0);  // notes the missing file
        }
        // Taken before conversion and filtering, so that a dropped row shows as a changed count
        // and the files get rewritten.
        const qsizetype zaglavlja = d.zaglavlja.rows.size(), stavke = d.stavke.rows.size();
        if (konverzija && !konverzija(d))
            return false;
        if (!ZadrziNove(d, m_cilj, &greska))
            return fail(greska);
        // The folder shows what went in.
        const bool izmenjeno = konverzija || zaglavlja != d.zaglavlja.rows.size() || stavke != d.stavke.rows.size();
        if (izmenjeno && !d.snimi(m_folder, &greska))
            return fail(greska);
        // Handed out after conversion and filtering, so the caller sees the documents that go in,
        // with their final numbers.
        if (izlaz)
            *izlaz = d;
        // Headers go in before their lines, and the lines are skipped when the package has none.
        return uveziRedove(t0, d.zaglavlja) && (!d.imaStavke || uveziRedove(t, d.stavke));
    };
    const bool konv = m_izbor.konverzije;
    const QString broj = QStringLiteral("Broj");

    switch (kutija) {
    case kArtikli: return uvezi(QStringLiteral("Artikli"));
    case kPartneri: return uvezi(QStringLiteral("Partneri"));
    case kFaktureVP:
    case kFaktureMP: {
        const bool vp = kutija == kFaktureVP;
        std::function<bool(DokumentiPaketa&)> k;
        // The goods invoices are converted once a run.
        if (konv && (!vp || !m_racuniKonvertovani))
            k = [&, vp](DokumentiPaketa& d) {
                if (vp)
                    m_racuniKonvertovani = true;
                // The place is recorded along with the message, so the caller can tell a failed
                // conversion from a failed import.
                return KonvertRacuna(d, m_cilj, m_izbor.od, &greska) || fail(greska, QStringLiteral("KonvertRacuna"));
            };
        return vp ? dokumentiKutije(QStringLiteral("Racun0"), QStringLiteral("Racun"), broj, k, nullptr)
                  : dokumentiKutije(QStringLiteral("Izlaz0"), QStringLiteral("Izlaz"), broj, k, nullptr);
    }
    case kKalkulacijeVP:
    case kKalkulacijeMP: {
        std::function<bool(DokumentiPaketa&)> k;
        if (konv)
            k = [&](DokumentiPaketa& d) { return KonvertKalkulacija(d, m_cilj, &greska) || fail(greska); };
        if (kutija == kKalkulacijeMP)
            return dokumentiKutije(QStringLiteral("KalkMp0"), QStringLiteral("KalkMp"), broj, k, nullptr);
        // Holds the map from old to new numbers for the costs below. If the Kalk0 file is missing,
        // it stays empty and no cost row passes.
        DokumentiPaketa d;
        if (!dokumentiKutije(QStringLiteral("Kalk0"), QStringLiteral("Kalk"), broj, k, &d))
            return false;
        // Dependent costs only of the costings taken in, under their new numbers.
        const QString put = db::transferFilePath(m_folder, QStringLiteral("KalkZtr"));
        if (!QFileInfo(put).isFile())
            return uvezi(QStringLiteral("KalkZtr"));
        ado::XmlRowset ztr;
        if (!citaj(put, ztr, &greska))
            return fail(greska);
        // Without a Broj column a cost cannot be tied to a costing, so the loop does not run and
        // no row goes in.
        const int ib = ztr.indexOf(broj);
        QList<ado::XmlRowset::Row> redovi;
        for (int i = 0; ib >= 0 && i < ztr.rows.size(); ++i) {
            // If the map takes 15 to 203, a cost row of costing 15 is written under 203, while a
            // row of a costing not in the map is dropped.
            const qint64 n = qint64(MojModul::NzBroj(celija(ztr, i, ib)));
            if (!d.brojevi.contains(n))
                continue;
            ado::XmlRowset::Row r = ztr.rows[i];
            r[ib] = QString::number(d.brojevi.value(n));
            redovi << r;
        }
        ztr.rows = redovi;
        return (pisi(put, ztr, &greska) || fail(greska)) && uveziRedove(QStringLiteral("KalkZtr"), ztr);
    }
    case kTrgovackaKnjiga: {
        // The database numbers the book's rows: a row the target holds in
        // every other column is the same row.
        const QString put = db::transferFilePath(m_folder, QStringLiteral("TrgKnjiga"));
        if (!QFileInfo(put).isFile())
            return uvezi(QStringLiteral("TrgKnjiga"));
        ado::XmlRowset trg;
        if (!citaj(put, trg, &greska))
            return fail(greska);
        // These two lists run in parallel: polja[j] is the field in the file for the j-th column
        // of the SELECT. Numbering and posting columns are left out, since they differ between
        // books for the same entry.
        QList<int> polja;
        QStringList kolone;
        for (const db::TableColumn& col : db::tableColumns(m_cilj, QStringLiteral("TrgKnjiga"))) {
            const int i = trg.indexOf(col.name);
            if (i < 0 || col.autoIncrement || trg.fields[i].autoIncrement
                || col.name.compare(u"Protokol", Qt::CaseInsensitive) == 0
                || col.name.compare(u"Knjizeno", Qt::CaseInsensitive) == 0)
                continue;
            polja << i;
            kolone << col.name;
        }
        QSet<QString> postojeci;
        QSqlQuery q;
        // With no column in common there is nothing to compare, so the query is skipped and the
        // file's rows all stay.
        if (!kolone.isEmpty()
            && !m_cilj.select(q, QStringLiteral("SELECT %1 FROM TrgKnjiga").arg(kolone.join(QStringLiteral(", ")))))
            return fail(QStringLiteral("tabela TrgKnjiga: %1").arg(m_cilj.lastErrorText()));
        while (!kolone.isEmpty() && q.next()) {
            QStringList s;
            // Both sides are formatted by the type of the file's field; using two types could give
            // one value two spellings and let a held row in again.
            for (int j = 0; j < polja.size(); ++j)
                s << uporedivo(q.value(j), trg.fields[polja[j]].type);
            // The separator keeps column borders apart: "ab", "c" and "a", "bc" would otherwise
            // join into the same key.
            postojeci.insert(s.join(u'\x02'));
        }
        QList<ado::XmlRowset::Row> redovi;
        for (int i = 0; i < trg.rows.size(); ++i) {
            QStringList s;
            for (int p : polja)
                s << uporedivo(celija(trg, i, p), trg.fields[p].type);
            // The set is not extended here, so two equal rows within the file both go in if the
            // target has neither.
            if (!postojeci.contains(s.join(u'\x02')))
                redovi << trg.rows[i];
        }
        trg.rows = redovi;
        return (pisi(put, trg, &greska) || fail(greska)) && uveziRedove(QStringLiteral("TrgKnjiga"), trg);
    }
    case kPazari: {
        // The folder decides, not the source, since a received package may come from a book with
        // either table. If Zakljucenja is there but the target has no such table, nothing is
        // imported and Pazari is not tried.
        const bool zakljucenja = QFileInfo(db::transferFilePath(m_folder, QStringLiteral("Zakljucenja"))).isFile();
        if (zakljucenja && MojModul::PostojiTabela(QStringLiteral("Zakljucenja"), &m_cilj))
            return uvezi(QStringLiteral("Zakljucenja"));
        return zakljucenja || uvezi(QStringLiteral("Pazari"));
    }
    case kKnjigaUra:
    case kKnjigaIra: {
        const QString t = kutija == kKnjigaUra ? QStringLiteral("ura") : QStringLiteral("ira");
        const QString put = db::transferFilePath(m_folder, t);
        if (!QFileInfo(put).isFile())
            return uvezi(t);
        // The period's kind-1 rows are replaced, so a repeated transfer
        // leaves them once; rows of the file outside the period stay out.
        ado::XmlRowset knjiga;
        if (!citaj(put, knjiga, &greska))
            return fail(greska);
        const int id = knjiga.indexOf(QStringLiteral("Datum")), it = knjiga.indexOf(QStringLiteral("Tip"));
        QList<ado::XmlRowset::Row> redovi;
        for (int i = 0; i < knjiga.rows.size(); ++i) {
            // Without a Datum column, or with a date that cannot be read, a row cannot be placed
            // in the period and is left out.
            const auto d = id < 0 ? std::nullopt : MojModul::ProcitajDatum(celija(knjiga, i, id));
            // Both end days are included and the time of day is ignored, which covers the same
            // span as the DELETE below.
            if (d && d->date() >= m_izbor.od && d->date() <= m_izbor.doDana && MojModul::NzBroj(celija(knjiga, i, it)) == 1)
                redovi << knjiga.rows[i];
        }
        knjiga.rows = redovi;
        if (!pisi(put, knjiga, &greska))
            return fail(greska);
        // This clears the period even when the file has no fitting row, so the target then ends up
        // with none. With no file at all the method has returned above, and the target's rows
        // stay.
        if (!m_cilj.execute(QStringLiteral("DELETE FROM %1 WHERE Tip = 1 AND Datum >= ? AND Datum < ?").arg(t),
                            {m_izbor.od, m_izbor.doDana.addDays(1)}))
            return fail(QStringLiteral("tabela %1: %2").arg(t, m_cilj.lastErrorText()));
        return uveziRedove(t, knjiga);
    }
    case kProizvodnja: {
        std::function<bool(DokumentiPaketa&)> k = [&](DokumentiPaketa& d) {
            return KonvertRobno(d, m_cilj, &greska) || fail(greska);
        };
        DokumentiPaketa d;
        // If the Robno file is missing, d keeps no headers and the stock loop below does nothing.
        d.imaStavke = false;
        if (!dokumentiKutije(QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Protokol"), k, &d))
            return false;
        // Received notes are goods-ledger documents: their stock goes with them.
        goods::clsRobno robno;
        // Stock is changed over the target connection, inside the transaction that holds the
        // documents, so a rollback takes back both.
        robno.setKonekcija(&m_cilj);
        const int ip = d.zaglavlja.indexOf(QStringLiteral("Protokol")),
                  ipr = d.zaglavlja.indexOf(QStringLiteral("Promena"));
        for (int i = 0; i < d.zaglavlja.rows.size(); ++i) {
            // The headers are those kept after conversion, so the protocol numbers here are the
            // ones just written to the target, and documents it already held do not affect stock a
            // second time.
            const qint32 protokol = qint32(MojModul::NzBroj(celija(d.zaglavlja, i, ip)));
            const qint32 promena = ipr < 0 ? kPredajnica : qint32(MojModul::NzBroj(celija(d.zaglavlja, i, ipr)));
            if (!robno.PrimeniUticaj(protokol, 1, robno.UticajPromene(promena)))
                return fail(QStringLiteral("tabela Stanje, protokol %1: %2").arg(protokol).arg(m_cilj.lastErrorText()));
        }
        return true;
    }
    case kFaktureUsluge:
        // Service invoices have no conversion step, so they go in under the numbers of the file
        // even when conversions are on.
        return dokumentiKutije(QStringLiteral("RacunU0"), QStringLiteral("RacunU"), broj, {}, nullptr);
    default: return true;
    }
}

// The dates and the source are checked before the transaction opens. A failure in any box undoes
// all boxes on the target, but the files already written to the folder remain.
bool PrenosPerioda::kopiraj()
{
    if (!datumiPotpuni())
        return fail(QStringLiteral("Za prenos knjiga U-RAČ i I-RAČ unesite i početni i krajnji datum."));
    if (!m_izvor)
        return fail(QStringLiteral("Knjigovodstvo iz kog se prenosi nije otvoreno."));
    ado::Transaction t(m_cilj);
    if (!t.isActive())
        return fail(m_cilj.lastErrorText());
    int i = 0;
    for (int k : kRedKutija) {
        if (napredak)
            napredak(i++, int(std::size(kRedKutija)));
        if (!m_izbor.ima(k))
            continue;
        // A box is imported before the next is exported, so an error stops the run without
        // exporting the rest.
        if (!izveziKutiju(k) || !uveziKutiju(k)) {
            t.rollback();
            return false;
        }
    }
    return t.commit() || fail(m_cilj.lastErrorText());
}

bool PrenosPerioda::primi()
{
    if (!datumiPotpuni())
        return fail(QStringLiteral("Za prijem knjiga U-RAČ i I-RAČ unesite i početni i krajnji datum."),
                    QStringLiteral("cmsPrijem"));
    // A package from elsewhere may hold two spellings of one file: which
    // one was meant cannot be told.
    const QStringList uFolderu = QDir(m_folder).entryList(QDir::Files);
    for (int k : kRedKutija)
        for (const QString& ime : m_izbor.ima(k) ? fajloviKutije(k) + QStringList{QStringLiteral("Zakljucenja")} : QStringList{}) {
            const QString fajl = ime + QStringLiteral(".xml");
            // The name is escaped so that its dot matches only a dot. With Racun0.xml and
            // racun0.xml in the folder the filter finds two, and the package is refused.
            if (uFolderu.filter(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(fajl)),
                                                   QRegularExpression::CaseInsensitiveOption))
                    .size()
                > 1)
                return fail(QStringLiteral("Paket ima više fajlova imena %1 koja se razlikuju samo po velikim i malim "
                                           "slovima. Ništa nije upisano.")
                                .arg(fajl),
                            QStringLiteral("cmsPrijem"));
        }
    ado::Transaction t(m_cilj);
    if (!t.isActive())
        return fail(m_cilj.lastErrorText(), QStringLiteral("cmsPrijem"));
    int i = 0;
    for (int k : kRedKutija) {
        if (napredak)
            napredak(i++, int(std::size(kRedKutija)));
        if (m_izbor.ima(k) && !uveziKutiju(k)) {
            t.rollback();
            // Only the general place is renamed for a receipt; a specific one, such as
            // KonvertRacuna, is kept because it says more about the cause.
            if (m_mesto == u"Prenos2")
                m_mesto = QStringLiteral("cmsPrijem");
            return false;
        }
    }
    return t.commit() || fail(m_cilj.lastErrorText(), QStringLiteral("cmsPrijem"));
}

} // namespace vrk::exchange
