/*
 * Brings a count file into OSPopis and posts that table into the register Osn. The import decodes
 * the file into lines, loads the known inventory numbers and locations into sets, checks the lines
 * into a list in memory, and only then opens the transaction that replaces the old count. The
 * posting is a separate, later step that works from whatever OSPopis holds. The number of assets
 * it would mark missing is counted with the same SQL condition its update uses, so the two agree
 * while the data stay the same.
 */
#include "assets/count/OSPopisUvoz.h"

#include "assets/count/OSPogledi.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/core/LegacyText.h"
#include "platform/core/TextLines.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::assets {

namespace {

constexpr int kNajviseBroja = 13;

QString s(const char* t) { return QString::fromUtf8(t); }

// Returns false whatever it is given, so that a check can fill *why and leave the import in one
// statement. The line number is the one a text editor shows, counted from 1.
bool odbij(QString* why, const QString& putanja, int linija, const QString& razlog)
{
    if (why)
        *why = QStringLiteral("Popis nije učitan (fajl %1). Red %2: %3")
                   .arg(QDir::toNativeSeparators(putanja))
                   .arg(linija)
                   .arg(razlog);
    return false;
}

} // namespace

namespace {

// The refused characters include 0x1f, which joins place and location in the lookup keys; a code
// from the file therefore cannot contain the separator itself. A tab is refused too.
bool imaKontrolniZnak(const QString& tekst)
{
    return std::any_of(tekst.cbegin(), tekst.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// One checked line waiting to be inserted: inv and nalaz without quotes, objekat in the spelling
// proveriObjekat returned, lokacija as the file has it.
struct RedPopisa
{
    QString inv, nalaz, objekat, lokacija;
};

// The register's inventory numbers and the locations of each place, read
// once: every line of a count is checked against them before anything is
// written.
bool procitajSifarnike(ado::Connection& con, QSet<QString>& brojevi, QSet<QString>& lokacije, QString* why)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, s("SELECT InvBroj FROM Osn WHERE InvBroj IS NOT NULL"))) {
        if (why)
            *why = s("Popis nije učitan: registar osnovnih sredstava nije pročitan: ") + con.lastErrorText();
        return false;
    }
    // Numbers are kept exactly as stored, neither trimmed nor folded, so a number in the file must
    // match to the letter and the blank.
    while (q.next())
        brojevi.insert(q.value(0).toString());
    QSqlQuery l;
    l.setForwardOnly(true);
    if (!con.select(l, s("SELECT Objekat, Lokacija FROM OsLokacije"))) {
        if (why)
            *why = s("Popis nije učitan: šifarnik lokacija nije pročitan: ") + con.lastErrorText();
        return false;
    }
    // Both parts are trimmed and upper-cased, as the lookup does with the file's values. The
    // separator keeps place "A" with location "BC" apart from place "AB" with location "C".
    while (l.next())
        lokacije.insert(l.value(0).toString().trimmed().toUpper() + u'\x1f' + l.value(1).toString().trimmed().toUpper());
    return true;
}

} // namespace

bool UveziPopisIzFajla(ado::Connection& con, const QString& putanja, IshodUvoza* ishod, QString* why,
                       const NapredakUvoza& napredak)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("Fajl %1 nije otvoren: %2").arg(putanja, f.errorString());
        return false;
    }
    // The count program writes the workstation's code page; a file saved
    // as UTF-8 is read as such, not taken letter by letter for 1250.
    const TextLines tekst = splitTextLines(decodeLegacyText(f.readAll()));
    f.close();
    QStringList linije = tekst.lines;
    // A file cut short ends inside its last line, whose number or place
    // may then name another asset or room; blanks after the last line end
    // are no line.
    if (!tekst.lastEnded && !linije.last().trimmed().isEmpty())
        return odbij(why, putanja, int(linije.size()),
                     QStringLiteral("red \"%1\" nije potpun (nema kraja reda). Ako je fajl ceo, dodajte kraj reda "
                                    "(Enter) iza poslednjeg reda i ponovite import.")
                         .arg(linije.last()));
    // Only one blank line at the end is dropped. A blank line left anywhere else splits into a
    // single field and refuses the file below.
    if (!linije.isEmpty() && linije.last().trimmed().isEmpty())
        linije.removeLast();
    // The import replaces the whole count: a file without a line would
    // leave none, and the posting would then mark every asset missing.
    if (std::all_of(linije.cbegin(), linije.cend(), [](const QString& l) { return l.trimmed().isEmpty(); })) {
        if (why)
            *why = QStringLiteral("Popis nije učitan: fajl %1 nema nijedan red. Prethodni popis je ostao kakav je bio.")
                       .arg(QDir::toNativeSeparators(putanja));
        return false;
    }

    con.clearErrors();
    QSet<QString> registar, lokacije;
    if (!procitajSifarnike(con, registar, lokacije, why))
        return false;
    // Every line is read and checked before the previous count goes.
    QList<RedPopisa> redovi;
    redovi.reserve(linije.size());
    QSet<QString> brojevi;
    QHash<QString, QString> objekti;  // as read -> as the list keeps it
    for (int i = 0; i < linije.size(); ++i) {
        const int linija = i + 1;
        // Quotes do not protect a comma here: the line is cut at each one, and fields after the
        // second are ignored.
        const QStringList polja = linije[i].split(u',');
        if (polja.size() < 2)
            return odbij(why, putanja, linija, s("red nema inventarski broj i šifru mesta."));
        QString inv = polja[0];
        QString nalaz = polja[1];
        // Quotes go wherever they stand, but blanks stay, since the code's length and its inner
        // blanks decide where place and location are cut.
        inv.remove(u'"');
        nalaz.remove(u'"');
        if (imaKontrolniZnak(inv) || imaKontrolniZnak(nalaz))
            return odbij(why, putanja, linija, s("inventarski broj ili šifra mesta ima kontrolni znak."));
        if (inv.isEmpty() || inv.size() > kNajviseBroja)
            return odbij(why, putanja, linija, QStringLiteral("neispravan inventarski broj \"%1\".").arg(inv));
        if (nalaz.size() > kSirinaNalaza)
            return odbij(why, putanja, linija, QStringLiteral("šifra mesta \"%1\" je duža od %2 znakova.").arg(nalaz).arg(kSirinaNalaza));
        // The posting joins the register to the count by this number; two rows for one asset would
        // leave it open which place the asset takes.
        if (brojevi.contains(inv))
            return odbij(why, putanja, linija, QStringLiteral("inventarski broj %1 je već u popisu.").arg(inv));
        if (!registar.contains(inv))
            return odbij(why, putanja, linija,
                         QStringLiteral("inventarski broj \"%1\" ne postoji u registru osnovnih sredstava.").arg(inv));
        brojevi.insert(inv);
        // Traced: "12000  0345" has 11 characters, so the place is the first 2, "12", and the
        // location the last 4, "0345". A code of 9 characters or fewer gives an empty place, which
        // still goes to proveriObjekat for a verdict.
        const QString mesto = nalaz.size() > 9 ? nalaz.left(nalaz.size() - 9) : QString();
        // Each distinct place is looked up in the database once; later lines with the same place
        // take the stored spelling from the hash.
        auto it = objekti.find(mesto);
        if (it == objekti.end()) {
            QString poruka, uBazi;
            if (!master::proveriObjekat(con, mesto, &poruka, &uBazi))
                return odbij(why, putanja, linija, poruka);
            it = objekti.insert(mesto, uBazi);
        }
        const QString lokacija = nalaz.right(4);
        if (!lokacije.contains(it->trimmed().toUpper() + u'\x1f' + lokacija.trimmed().toUpper()))
            return odbij(why, putanja, linija,
                         QStringLiteral("lokacija \"%1\" objekta %2 ne postoji u šifarniku lokacija.").arg(lokacija, *it));
        redovi << RedPopisa{inv, nalaz, *it, lokacija};
    }

    // The delete and the inserts share this transaction, so a row that fails halfway does not cost
    // the user the previous count.
    ado::Transaction t(con);
    if (!t.isActive() || !con.execute(s("DELETE FROM OSPopis"))) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    IshodUvoza rez;
    rez.maksimum = 10000;
    const QDateTime sada = QDateTime::currentDateTime();
    for (int i = 0; i < redovi.size(); ++i) {
        // Each file line either gave one entry or refused the file, so the index plus one is still
        // the line number in the file.
        const int linija = i + 1;
        const RedPopisa& r = redovi[i];
        if (!con.execute(s("INSERT INTO OSPopis (Broj, InvBroj, Nalaz, Objekat, Lokacija, Datum) VALUES (1, ?, ?, ?, ?, ?)"),
                         {r.inv, r.nalaz, r.objekat, r.lokacija, sada}))
            return odbij(why, putanja, linija, con.lastErrorText());
        rez.redova = linija;
        if (linija > rez.maksimum)
            rez.maksimum += 1000;
        if (napredak)
            napredak(linija, rez.maksimum);
    }
    if (!t.commit()) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    // Filled only after the commit; a refused import leaves the caller's structure untouched.
    if (ishod)
        *ishod = rez;
    return true;
}

namespace {
// The register rows a posting marks missing: no row of the count names
// them, their number sorts before "100000" as text, and they were
// activated before the working year.
const char* const kNenadjeni = "NOT EXISTS (SELECT 1 FROM OSPopis p WHERE p.InvBroj = Osn.InvBroj) "
                               "AND InvBroj < '100000' AND DatumAktiviranja < ?";
} // namespace

int BrojNenadjenih(ado::Connection& con, const QString& godina, int* uPopisu, QString* why)
{
    if (uPopisu) {
        const QVariant p = con.scalar(s("SELECT COUNT(*) FROM OSPopis"));
        if (!p.isValid()) {
            if (why)
                *why = con.lastErrorText();
            return -1;
        }
        *uPopisu = p.toInt();
    }
    // For the year "2024" the limit is 1 January 2024: an asset activated on 31 December 2023 can
    // count as missing, one activated on the limit itself cannot. A row without an activation date
    // fails the comparison and stays out.
    const QVariant n = con.scalar(s("SELECT COUNT(*) FROM Osn WHERE ") + s(kNenadjeni), {QDate(godina.toInt(), 1, 1)});
    if (!n.isValid()) {
        if (why)
            *why = con.lastErrorText();
        return -1;
    }
    return n.toInt();
}

bool KnjiziPopis(ado::Connection& con, const QString& godina, QString* why)
{
    con.clearErrors();
    ado::Transaction t(con);
    const QDate pocetak(godina.toInt(), 1, 1);
    // The chain stops at the first failure, and the commit is its last link. The two updates touch
    // separate rows, those without a count row and those with one; an asset that is uncounted but
    // outside the missing condition keeps its values. OSPopis is not emptied, so it can be posted
    // again.
    const bool ok = t.isActive()
                    && con.execute(s("UPDATE Osn SET Barkod = '000', Postoji = 'N', PopisKolicina = 0 WHERE ")
                                       + s(kNenadjeni),
                                   {pocetak})
                    && con.execute(s("UPDATE Osn SET Objekat = p.Objekat, Lokacija = p.Lokacija, Postoji = 'D', "
                                     "PopisKolicina = 1 FROM OSPopis p WHERE Osn.InvBroj = p.InvBroj"))
                    && t.commit();
    if (!ok && why)
        *why = con.lastErrorText();
    return ok;
}

} // namespace vrk::assets
