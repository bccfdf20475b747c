/*
 * Prepares a package of documents, held as header and line rowsets, for entry into a target
 * bookkeeping. Loading refuses a package whose headers and lines do not belong together and maps
 * each arrived number to itself. A conversion then compares the headers with the target by
 * Dokument, drops what is already there and gives the rest new numbers, moving their lines along
 * and recording old against new in brojevi. Rows are only marked during such a pass and removed at
 * its end, because the groups of lines are kept as row positions. Saving writes the rowsets back
 * to the folder.
 */
#include "exchange/transfer/KonverzijePaketa.h"

#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/PdvDokumenta.h"
#include "db/TableColumns.h"
#include "db/TableTransfer.h"
#include "db/Vrednosti.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace vrk::exchange {

namespace {

// Header and line numbers both go through this conversion, so the two compare equal even if their
// text is written differently, as "7" and "07".
qint64 broj(const ado::XmlRowset& rs, int row, int col)
{
    return qint64(MojModul::NzBroj(celija(rs, row, col)));
}

// A missing column is passed over silently, which lets callers set fields that only some kinds of
// document have.
void postavi(ado::XmlRowset& rs, int row, const QString& kolona, const QString& vrednost)
{
    const int col = rs.indexOf(kolona);
    if (col >= 0)
        rs.rows[row][col] = vrednost;
}

// The rows of each arrived number, before any number changes.
QHash<qint64, QList<int>> poBroju(const ado::XmlRowset& rs, const QString& kljuc)
{
    QHash<qint64, QList<int>> r;
    const int col = rs.indexOf(kljuc);
    for (int i = 0; i < rs.rows.size(); ++i)
        r[broj(rs, i, col)] << i;
    return r;
}

// A row beyond the end of the list of marks counts as not kept. Removal shifts the positions of
// later rows, so it must come after all work that uses row indexes.
void zadrzi(ado::XmlRowset& rs, const QList<bool>& ostaje)
{
    QList<ado::XmlRowset::Row> rows;
    rows.reserve(rs.rows.size());
    for (int i = 0; i < rs.rows.size(); ++i)
        if (ostaje.value(i))
            rows << rs.rows[i];
    rs.rows = rows;
}

// What the target holds under one reference. The fields after the number are filled only when
// details are asked for.
struct Cilj
{
    qint64 broj = 0;
    QVariant datum, iznos, partner, opis;
};

// The target's documents by reference, the lowest number first, and its
// highest number, read under the numbering lock when new numbers follow.
bool ucitajCilj(ado::Connection& c, const DokumentiPaketa& d, bool detalji, bool zakljucaj,
                QHash<QString, Cilj>& poDokumentu, qint64& najveci, QString* greska)
{
    // The lock must come before the SELECT: a number taken by someone else between reading the
    // highest and using the next would otherwise be given out twice.
    if (zakljucaj && !db::lockNumbering(c)) {
        *greska = QStringLiteral("tabela %1: %2").arg(d.tabela0, c.lastErrorText());
        return false;
    }
    QSqlQuery q;
    const QString kolone = detalji ? QStringLiteral("%1, Dokument, Datum, Iznos, Partner, Opis") : QStringLiteral("%1, Dokument");
    if (!c.select(q, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(kolone.arg(d.kljuc), d.tabela0, d.kljuc))) {
        *greska = QStringLiteral("tabela %1: %2").arg(d.tabela0, c.lastErrorText());
        return false;
    }
    // Starts at zero, so an empty table makes 1 the first number after the highest.
    najveci = 0;
    while (q.next()) {
        Cilj t;
        t.broj = q.value(0).toLongLong();
        najveci = qMax(najveci, t.broj);
        const QString dok = q.value(1).toString();
        if (detalji) {
            t.datum = q.value(2);
            t.iznos = q.value(3);
            t.partner = q.value(4);
            t.opis = q.value(5);
        }
        // Rows come in key order, so when a reference occurs several times the lowest number is
        // the one kept. The highest number is still taken from every row.
        if (!poDokumentu.contains(dok))
            poDokumentu.insert(dok, t);
    }
    return true;
}

// Totals of one document's lines, used to tell whether two versions of it differ. The rabat is a
// plain sum of the lines' figures, not weighted by value.
struct Zbir
{
    int stavki = 0;
    double kolicina = 0;
    Money vrednost;
    double rabat = 0;
};

void dodaj(Zbir& z, const QVariant& kolicina, const QVariant& cena, const QVariant& rabat)
{
    ++z.stavki;
    const Money kol = MojModul::NzIznos(kolicina);
    z.kolicina += kol.toDouble();
    z.vrednost += db::iznosStavke(kol, MojModul::NzIznos(cena));
    z.rabat += MojModul::NzBroj(rabat);
}

// Dates are compared by day, without the time, and two that cannot be read count as equal. Other
// values are compared as trimmed text, letter case included.
bool isti(const QVariant& a, const QVariant& b, bool datum)
{
    if (datum) {
        const auto x = MojModul::ProcitajDatum(a), y = MojModul::ProcitajDatum(b);
        return (x ? x->date() : QDate()) == (y ? y->date() : QDate());
    }
    return MojModul::NzTekst(a).trimmed() == MojModul::NzTekst(b).trimmed();
}

// Accepts header i under the number n: it and its lines unposted.
void prihvati(DokumentiPaketa& d, int i, const QList<int>& linije, qint64 n, bool knjizenoNaLinijama,
              QList<bool>& linijeOstaju)
{
    // Read before the next step overwrites it; brojevi needs the arrived number as its key.
    const qint64 stari = broj(d.zaglavlja, i, d.zaglavlja.indexOf(d.kljuc));
    const QString novi = QString::number(n);
    postavi(d.zaglavlja, i, d.kljuc, novi);
    // Where the number column is Protokol itself, clearing it would wipe out the number just
    // given, so the posting fields are left alone there.
    if (d.kljuc != u"Protokol") {
        postavi(d.zaglavlja, i, QStringLiteral("Protokol"), QStringLiteral("0"));
        postavi(d.zaglavlja, i, QStringLiteral("Knjizeno"), QStringLiteral("0"));
    }
    // A goods-ledger document arrives without its order: the sender's
    // ledger posting is not the target's.
    postavi(d.zaglavlja, i, QStringLiteral("KnjizenoFin"), QStringLiteral("0"));
    for (int l : linije) {
        postavi(d.stavke, l, d.kljuc, novi);
        if (d.kljuc != u"Protokol")
            postavi(d.stavke, l, QStringLiteral("Protokol"), QStringLiteral("0"));
        if (knjizenoNaLinijama)
            postavi(d.stavke, l, QStringLiteral("Knjizeno"), QStringLiteral("0"));
        // Lines are dropped unless their header is accepted, so this mark is what keeps them.
        linijeOstaju[l] = true;
    }
    d.brojevi.insert(stari, n);
}

// The plain conversion: known references out, the rest renumbered from
// `sledeci` on.
void renumerisi(DokumentiPaketa& d, const QHash<QString, Cilj>& cilj, qint64 sledeci)
{
    // Grouped before any renumbering, since a new number may equal one that is still to come. With
    // a target whose highest is 7, arrived header 5 becomes 8; looking up lines by number
    // afterwards would mix its lines with those of arrived header 8.
    const QHash<qint64, QList<int>> linije = poBroju(d.stavke, d.kljuc);
    const int iBroj = d.zaglavlja.indexOf(d.kljuc), iDok = d.zaglavlja.indexOf(QStringLiteral("Dokument"));
    QList<bool> ostaje(d.zaglavlja.rows.size(), false), linijeOstaju(d.stavke.rows.size(), false);
    d.brojevi.clear();
    for (int i = 0; i < d.zaglavlja.rows.size(); ++i) {
        if (cilj.contains(MojModul::NzTekst(celija(d.zaglavlja, i, iDok))))
            continue;
        ostaje[i] = true;
        // The counter moves only for accepted headers, so no gaps arise: with sledeci 41 and
        // headers 7, 8, 9 of which 8 is known, 7 becomes 41 and 9 becomes 42, and the lines of 8
        // go out with it.
        prihvati(d, i, linije.value(broj(d.zaglavlja, i, iBroj)), sledeci++, false, linijeOstaju);
    }
    zadrzi(d.zaglavlja, ostaje);
    zadrzi(d.stavke, linijeOstaju);
}

// Keeps brojevi complete for packages that go in under their own numbers, as when a conversion
// returns early on an empty target.
void istovetno(DokumentiPaketa& d)
{
    d.brojevi.clear();
    const int col = d.zaglavlja.indexOf(d.kljuc);
    for (int i = 0; i < d.zaglavlja.rows.size(); ++i)
        d.brojevi.insert(broj(d.zaglavlja, i, col), broj(d.zaglavlja, i, col));
}

// Zero stands for no known limit, both when the column is not found and in uKolonu and
// oznaciIzmenu, which then cut nothing.
int duzinaKolone(ado::Connection& c, const QString& tabela, const QString& kolona)
{
    for (const db::TableColumn& col : db::tableColumns(c, tabela))
        if (col.name.compare(kolona, Qt::CaseInsensitive) == 0)
            return col.length;
    return 0;
}

QString uKolonu(const QString& tekst, int duzina)
{
    return duzina > 0 ? tekst.left(duzina) : tekst;
}

} // namespace

QVariant celija(const ado::XmlRowset& rs, int row, int col)
{
    // A negative column is what indexOf gives for a name the rowset lacks, so callers may pass its
    // result on unchecked.
    if (col < 0)
        return {};
    const std::optional<QString>& c = rs.rows[row].value(col);
    return c ? QVariant(*c) : QVariant();
}

bool citaj(const QString& putanja, ado::XmlRowset& rs, QString* greska)
{
    QFile f(putanja);
    QString zasto;
    // When the file cannot be opened the parser has given no reason, and the message falls back on
    // the file's own error text.
    if (f.open(QIODevice::ReadOnly) && rs.read(f, &zasto))
        return true;
    *greska = QStringLiteral("Fajl %1 nije tabela za prenos (%2)").arg(putanja, zasto.isEmpty() ? f.errorString() : zasto);
    return false;
}

bool pisi(const QString& putanja, const ado::XmlRowset& rs, QString* greska)
{
    QSaveFile f(putanja);
    // QSaveFile writes to a temporary file and replaces the real one only at commit, so a failure
    // at any step leaves the old file in place. Access is restricted before the content is
    // written, not after.
    if (f.open(QIODevice::WriteOnly) && shell::makePrivate(f) && rs.write(f) && f.commit())
        return true;
    *greska = QStringLiteral("Ne mogu da upišem fajl %1").arg(putanja);
    return false;
}

bool DokumentiPaketa::ucitaj(const QString& folder, QString* greska)
{
    // A package is taken whole or not at all: heads whose lines file is
    // missing would go in without lines, and the complete package sent
    // afterwards would find the heads there and bring no line.
    const QString p0 = db::transferFilePath(folder, tabela0);
    const QString p = db::transferFilePath(folder, tabela);
    // The lines are read before the headers are looked for, so that a missing header file can be
    // told apart: with lines present it is an error, without them there is simply nothing to do.
    imaStavke = QFileInfo(p).isFile();
    if (imaStavke && !citaj(p, stavke, greska))
        return false;
    if (!QFileInfo(p0).isFile()) {
        if (!stavke.rows.isEmpty())
            *greska = QStringLiteral("Paket nije primljen: fajl %1 ima %2 stavki, a nema fajla zaglavlja %3. Ništa nije "
                                     "upisano.")
                          .arg(QDir::toNativeSeparators(p))
                          .arg(stavke.rows.size())
                          .arg(QDir::toNativeSeparators(p0));
        // Without lines this returns false and leaves *greska untouched, so the caller must pass
        // it in empty to tell "nothing to do" from a refusal.
        return false;
    }
    if (!citaj(p0, zaglavlja, greska))
        return false;
    if (zaglavlja.indexOf(kljuc) < 0) {
        *greska = QStringLiteral("U fajlu %1 nema kolone %2").arg(p0, kljuc);
        return false;
    }
    // A header file with no rows is accepted without a lines file, since no document would arrive
    // incomplete.
    if (!imaStavke && !zaglavlja.rows.isEmpty()) {
        *greska = QStringLiteral("Paket nije primljen: fajl %1 ima %2 zaglavlja, a nema fajla stavki %3. Ništa nije "
                                 "upisano.")
                      .arg(QDir::toNativeSeparators(p0))
                      .arg(zaglavlja.rows.size())
                      .arg(QDir::toNativeSeparators(p));
        return false;
    }
    // Lines of a document the package has no head of belong to no
    // document: such a package is not one export, and is refused whole.
    if (imaStavke && !stavke.rows.isEmpty()) {
        const int il = stavke.indexOf(kljuc);
        if (il < 0) {
            *greska = QStringLiteral("U fajlu %1 nema kolone %2").arg(p, kljuc);
            return false;
        }
        const int iz = zaglavlja.indexOf(kljuc);
        QSet<qint64> glave;
        for (int i = 0; i < zaglavlja.rows.size(); ++i)
            glave.insert(broj(zaglavlja, i, iz));
        // Distinct numbers are listed apart from the count of lines: lines numbered 5, 5, 9 with a
        // header only for 9 give a count of 2 and the single number 5.
        QList<qint64> bezGlave;
        int stavkiBezGlave = 0;
        for (int l = 0; l < stavke.rows.size(); ++l) {
            const qint64 n = broj(stavke, l, il);
            if (glave.contains(n))
                continue;
            ++stavkiBezGlave;
            if (!bezGlave.contains(n))
                bezGlave << n;
        }
        if (stavkiBezGlave > 0) {
            QStringList brojevi;
            // The message names at most ten numbers and ends with an ellipsis when there are more.
            for (qint64 n : bezGlave.mid(0, 10))
                brojevi << QString::number(n);
            if (bezGlave.size() > 10)
                brojevi << QStringLiteral("…");
            *greska = QStringLiteral("Paket nije dosledan: u fajlu %1 je %2 stavki dokumenata kojih nema u fajlu %3 "
                                     "(%4 %5). Ništa nije upisano.")
                          .arg(QDir::toNativeSeparators(p))
                          .arg(stavkiBezGlave)
                          .arg(QDir::toNativeSeparators(p0), kljuc, brojevi.join(QStringLiteral(", ")));
            return false;
        }
    }
    istovetno(*this);
    return true;
}

bool DokumentiPaketa::snimi(const QString& folder, QString* greska) const
{
    // The lines file is written only if the package came with one, so saving does not add a file
    // to the folder.
    return pisi(db::transferFilePath(folder, tabela0), zaglavlja, greska)
           && (!imaStavke || pisi(db::transferFilePath(folder, tabela), stavke, greska));
}

// With a column of 10 characters, "2024-00123" is cut to 8 and becomes "2024-001/I", while "R-15"
// becomes "R-15/I" uncut.
QString oznaciIzmenu(const QString& dokument, int duzina)
{
    const QString oznaka = QStringLiteral("/I");
    QString osnova = dokument;
    if (duzina > oznaka.size() && osnova.size() + oznaka.size() > duzina)
        osnova = osnova.left(duzina - oznaka.size());
    return osnova + oznaka;
}

bool KonvertKalkulacija(DokumentiPaketa& d, ado::Connection& cilj, QString* greska)
{
    QHash<QString, Cilj> postojeci;
    qint64 najveci = 0;
    if (!ucitajCilj(cilj, d, false, true, postojeci, najveci, greska))
        return false;
    // Nothing in the target means no number can clash, so the rows keep their numbers and posting
    // fields, and brojevi keeps the identity map made on loading.
    if (postojeci.isEmpty())
        return true;
    renumerisi(d, postojeci, najveci + 1);
    return true;
}

bool KonvertRobno(DokumentiPaketa& d, ado::Connection& cilj, QString* greska)
{
    QHash<QString, Cilj> postojeci;
    qint64 najveci = 0;
    if (!ucitajCilj(cilj, d, false, false, postojeci, najveci, greska))
        return false;
    if (postojeci.isEmpty())
        return true;
    // Numbering starts from MaxProtokol and not from the highest number in this table; a result of
    // zero or less means no number can be given, and the package is left unchanged.
    const qint32 prvi = MojModul::MaxProtokol(&cilj);
    if (prvi <= 0) {
        *greska = QStringLiteral("tabela Robno: nema slobodnog protokola");
        return false;
    }
    renumerisi(d, postojeci, prvi);
    return true;
}

bool KonvertRacuna(DokumentiPaketa& d, ado::Connection& cilj, const QDate& od, QString* greska)
{
    QHash<QString, Cilj> postojeci;
    qint64 najveci = 0;
    if (!ucitajCilj(cilj, d, true, true, postojeci, najveci, greska))
        return false;
    // An empty target is no shortcut here, unlike in the other two conversions: the period filter
    // and the unposting must still run, and numbering then starts at 1.
    qint64 sledeci = najveci + 1;
    const int duzinaDok = duzinaKolone(cilj, d.tabela0, QStringLiteral("Dokument"));
    const int duzinaOpisa = duzinaKolone(cilj, d.tabela0, QStringLiteral("Opis"));

    const QHash<qint64, QList<int>> linije = poBroju(d.stavke, d.kljuc);
    const ado::XmlRowset& z = d.zaglavlja;
    const int iBroj = z.indexOf(d.kljuc), iDok = z.indexOf(QStringLiteral("Dokument")),
              iDat = z.indexOf(QStringLiteral("Datum")), iIzn = z.indexOf(QStringLiteral("Iznos")),
              iPar = z.indexOf(QStringLiteral("Partner")), iOpis = z.indexOf(QStringLiteral("Opis"));
    const int lKol = d.stavke.indexOf(QStringLiteral("Kolicina")), lCena = d.stavke.indexOf(QStringLiteral("Cena")),
              lRab = d.stavke.indexOf(QStringLiteral("Rabat"));
    QList<bool> ostaje(z.rows.size(), false), linijeOstaju(d.stavke.rows.size(), false);
    d.brojevi.clear();
    for (int i = 0; i < z.rows.size(); ++i) {
        const auto datum = MojModul::ProcitajDatum(celija(z, i, iDat));
        // An invalid od switches the filter off, and a document whose date cannot be read is kept.
        if (od.isValid() && datum && datum->date() < od)
            continue;
        const QString dok = MojModul::NzTekst(celija(z, i, iDok));
        const QList<int> svoje = linije.value(broj(z, i, iBroj));
        const auto t = postojeci.constFind(dok);
        if (t != postojeci.constEnd()) {
            // Small differences are tolerated: amounts of 100.00 and 100.80 count as the same, and
            // so does a difference of exactly 1. Date and partner must match.
            bool izmena = std::abs((MojModul::NzIznos(celija(z, i, iIzn)) - MojModul::NzIznos(t->iznos)).toDouble()) > 1
                          || !isti(celija(z, i, iDat), t->datum, true) || !isti(celija(z, i, iPar), t->partner, false);
            // Lines are fetched only when the headers agree, which spares a query for documents
            // already known to be changed.
            if (!izmena) {
                QSqlQuery q;
                if (!cilj.select(q, QStringLiteral("SELECT Kolicina, Cena, Rabat FROM %1 WHERE %2 = ?")
                                        .arg(d.tabela, d.kljuc),
                                 {t->broj})) {
                    *greska = QStringLiteral("tabela %1: %2").arg(d.tabela, cilj.lastErrorText());
                    return false;
                }
                Zbir ciljni, primljeni;
                while (q.next())
                    dodaj(ciljni, q.value(0), q.value(1), q.value(2));
                // A target document without lines gives nothing to compare with, so the agreement
                // of the headers decides alone.
                if (ciljni.stavki > 0) {
                    for (int l : svoje)
                        dodaj(primljeni, celija(d.stavke, l, lKol), celija(d.stavke, l, lCena),
                              celija(d.stavke, l, lRab));
                    // Only the number of lines and their totals are compared, so the order of the
                    // lines does not matter.
                    izmena = ciljni.stavki != primljeni.stavki
                             || std::abs((ciljni.vrednost - primljeni.vrednost).toDouble()) > 0.5
                             || std::abs(ciljni.kolicina - primljeni.kolicina) > 0.5
                             || std::abs(ciljni.rabat - primljeni.rabat) > 1;
                }
            }
            if (!izmena)
                continue;
            const QString novi = oznaciIzmenu(dok, duzinaDok);
            const QString napomena = uKolonu(MojModul::NzTekst(t->opis) + QStringLiteral("Postoji izmena") + novi, duzinaOpisa);
            // This note goes into the target at once, while the package changes only in memory. If
            // a later step fails, the caller has to roll back its transaction, or the note stays
            // without the document it refers to.
            if (!cilj.execute(QStringLiteral("UPDATE %1 SET Opis = ? WHERE %2 = ?").arg(d.tabela0, d.kljuc),
                              {napomena, t->broj})) {
                *greska = QStringLiteral("tabela %1, dokument %2: %3").arg(d.tabela0, dok, cilj.lastErrorText());
                return false;
            }
            // dok was read before this overwrites the cell, so the remark below still names the
            // original reference.
            postavi(d.zaglavlja, i, QStringLiteral("Dokument"), novi);
            if (iOpis >= 0)
                postavi(d.zaglavlja, i, QStringLiteral("Opis"),
                        uKolonu(MojModul::NzTekst(celija(z, i, iOpis)) + QStringLiteral(" IZMENA rn: ") + dok, duzinaOpisa));
        }
        ostaje[i] = true;
        prihvati(d, i, svoje, sledeci++, true, linijeOstaju);
    }
    zadrzi(d.zaglavlja, ostaje);
    zadrzi(d.stavke, linijeOstaju);
    return true;
}

// Works by the number the rows carry now, so after a conversion it checks the new numbers. With 5
// taken in the target, headers 5, 6, 6 leave only the first 6.
bool ZadrziNove(DokumentiPaketa& d, ado::Connection& cilj, QString* greska)
{
    QSqlQuery q;
    if (!cilj.select(q, QStringLiteral("SELECT %1 FROM %2").arg(d.kljuc, d.tabela0))) {
        *greska = QStringLiteral("tabela %1: %2").arg(d.tabela0, cilj.lastErrorText());
        return false;
    }
    QSet<qint64> zauzeti;
    while (q.next())
        zauzeti.insert(q.value(0).toLongLong());
    const int iz = d.zaglavlja.indexOf(d.kljuc);
    QSet<qint64> primaju;
    QList<bool> ostaje(d.zaglavlja.rows.size(), false);
    for (int i = 0; i < d.zaglavlja.rows.size(); ++i) {
        const qint64 n = broj(d.zaglavlja, i, iz);
        ostaje[i] = !zauzeti.contains(n) && !primaju.contains(n);
        if (ostaje[i])
            primaju.insert(n);
    }
    zadrzi(d.zaglavlja, ostaje);
    const int il = d.stavke.indexOf(d.kljuc);
    QList<bool> linijeOstaju(d.stavke.rows.size(), false);
    for (int l = 0; l < d.stavke.rows.size(); ++l)
        linijeOstaju[l] = primaju.contains(broj(d.stavke, l, il));
    zadrzi(d.stavke, linijeOstaju);
    // Matched by value, the number a document goes in under, since the key is the one it arrived
    // with. The iterator must come from erase, as the erased one is no longer valid.
    for (auto it = d.brojevi.begin(); it != d.brojevi.end();)
        it = primaju.contains(it.value()) ? std::next(it) : d.brojevi.erase(it);
    return true;
}

} // namespace vrk::exchange
