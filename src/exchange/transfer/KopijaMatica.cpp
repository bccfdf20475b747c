/*
 * Copies the partners and articles that selected invoices refer to from one bookkeeping into
 * another. Each public function supplies a table description, a subquery for the keys and a rule
 * for which columns of an existing row may change; a shared routine does the rest. It reads all
 * source rows and their target counterparts into memory, checks for lost values, and only then
 * inserts or updates and adds to the log. A failure stops the copy at once, and rows written
 * before it are left for the caller to undo.
 */
#include "exchange/transfer/KopijaMatica.h"

#include "exchange/transfer/IzborFaktura.h"
#include "exchange/transfer/KolonePrenosa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QHash>

#include <functional>

namespace vrk::exchange {

namespace {

// One master table's copy: the source rows the statement selects, each
// looked up in the target by its key.  izmene decides which columns of an
// existing row change and returns the log lines of the change.
struct Matica
{
    const char* tabela;
    const char* kljuc;
    const char* kod;         // the code and name columns of the log lines
    const char* naziv;
    const char* dodat;       // "Dodat artikal: "
    QStringList neNovom;     // columns a new row never takes
};

// The rule izmene gets the source and target values in the order of kolone and puts the columns to
// change in menjane, spelt exactly as in kolone, because they are looked up there again for the
// UPDATE.
bool kopiraj(ado::Connection& izvor, ado::Connection& cilj, const Matica& m, const QString& izbor,
             const QVariantList& vrednosti,
             const std::function<QStringList(const QStringList& kolone, const QVariantList& novo,
                                             const QVariantList& staro, QStringList& menjane)>& izmene,
             QStringList& log)
{
    const QString tabela = QString::fromLatin1(m.tabela);
    const QStringList kolone = zajednickeKolone(izvor, cilj, tabela);
    const int k = indeks(kolone, m.kljuc);
    const int kd = indeks(kolone, m.kod);
    const int n = indeks(kolone, m.naziv);
    // Only the key column is required on both sides; without the code or name column the log line
    // just has a blank in that place.
    if (k < 0) {
        cilj.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                          QStringLiteral("Tabela %1 nema kolonu %2.").arg(tabela, QLatin1String(m.kljuc))));
        return false;
    }
    ado::Recordset rs;
    // In key order, so that the log reads alike on every database.
    const QString upit = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %3")
                             .arg(kolone.join(QStringLiteral(", ")), tabela, kolone[k], izbor);
    if (!rs.open(upit, izvor, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti))
        return false;
    // Each row is held in the order of kolone, so the indexes k, kd and n serve source and target
    // rows alike.
    QList<QVariantList> izvorni;
    QVariantList kljucevi;
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList red;
        for (int i = 0; i < kolone.size(); ++i)
            red << rs.value(i);
        kljucevi << red[k];
        izvorni << red;
    }
    // The target's rows of those keys, read at once.
    QHash<QString, QVariantList> ciljni;
    if (!citajPoKljucevima(cilj, QStringLiteral("SELECT %1 FROM %2").arg(kolone.join(QStringLiteral(", ")), tabela),
                           kolone[k], kljucevi, [&](const ado::Recordset& c) {
                               QVariantList red;
                               for (int i = 0; i < kolone.size(); ++i)
                                   red << c.value(i);
                               ciljni.insert(red[k].toString(), red);
                           }))
        return false;
    // A value the typed read could not keep stops the copy rather than
    // arrive as nothing or as zero.
    IzgubljenaVrednost izgubljena;
    // A new row takes every column but those it never takes; a row the
    // target holds changes only where a value differs, and a lost one
    // differs from nothing.
    const auto nosi = [&](qsizetype r, int c) {
        if (ciljni.contains(izvorni[r][k].toString()))
            return false;
        for (const QString& x : m.neNovom)
            if (kolone[c].compare(x, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };
    if (!prvaIzgubljena(izvor, upit, vrednosti, kolone, izvorni, izgubljena, nosi))
        return false;
    // Nothing has been written to the target at this point, which is what makes the message true
    // that nothing was transferred. The error goes on the target connection although the value
    // came from the source.
    if (izgubljena.red >= 0) {
        const QVariantList& red = izvorni[izgubljena.red];
        cilj.addError(ado::AdoError::make(
            ado::ErrorKind::Other,
            QStringLiteral("%1 %2: kolona %3 ima vrednost „%4” koja ne staje u ciljno knjigovodstvo. Prenos je "
                           "prekinut i ništa nije preneto.")
                .arg(QString::fromLatin1(m.kljuc), red[k].toString(), kolone[izgubljena.kolona], izgubljena.vrednost)));
        return false;
    }
    for (const QVariantList& red : izvorni) {
        const QString opis = (kd >= 0 ? red[kd].toString() : QString()) + QStringLiteral("  ") + (n >= 0 ? red[n].toString() : QString());
        const auto staro = ciljni.constFind(red[k].toString());
        if (staro == ciljni.constEnd()) {
            // Changed in a copy of the row; upisiRed leaves Null columns out of the INSERT, so
            // these get the target's default.
            QVariantList novo = red;
            for (int i = 0; i < kolone.size(); ++i)
                for (const QString& x : m.neNovom)
                    if (kolone[i].compare(x, Qt::CaseInsensitive) == 0)
                        novo[i] = QVariant();
            if (!upisiRed(cilj, tabela, kolone, novo))
                return false;
            log << QString::fromUtf8(m.dodat) + opis;
            continue;
        }
        QStringList menjane;
        const QStringList linije = izmene(kolone, red, staro.value(), menjane);
        // menjane alone decides whether an UPDATE runs; log lines without a changed column are
        // dropped.
        if (menjane.isEmpty())
            continue;
        QStringList set;
        QVariantList v;
        for (const QString& c : menjane) {
            set << c + QStringLiteral(" = ?");
            v << red[kolone.indexOf(c)];
        }
        // The key comes last because its placeholder follows those of the SET list.
        v << red[k];
        if (!cilj.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabela, set.join(QStringLiteral(", ")), kolone[k]),
                          v))
            return false;
        // Logged only after the UPDATE succeeded, one entry for each line the rule returned.
        for (const QString& l : linije)
            log << l + opis;
    }
    return true;
}

} // namespace

bool KopirajPartnere(ado::Connection& izvor, ado::Connection& cilj, const UslovFaktura& uslov, QStringList& log)
{
    const Matica m{"Partneri", "Partner", "Partner", "NazivFirme", "Dodat partner: ", {}};
    // The subquery may give the same partner many times; used inside IN, it still selects each
    // master row once.
    const QString izbor = QStringLiteral("SELECT %1.Partner FROM %1").arg(uslov.tabela) + uslov.sql();
    return kopiraj(izvor, cilj, m, izbor, uslov.vrednosti(),
                   [](const QStringList& kolone, const QVariantList& novo, const QVariantList& staro,
                      QStringList& menjane) {
                       QStringList linije;
                       for (int i = 0; i < kolone.size(); ++i) {
                           const QString& c = kolone[i];
                           // The key is what found the row, and Id and PartnerID stay as the
                           // target has them. A new partner does take all three from the source,
                           // since its list of excluded columns is empty.
                           if (ista(c, "Partner") || ista(c, "Id") || ista(c, "PartnerID"))
                               continue;
                           // An empty source value is no difference, so it cannot erase what the
                           // target has. Each changed column adds its own log line: a partner with
                           // two changes is logged twice.
                           if (razlicito(novo[i], staro[i])) {
                               menjane << c;
                               linije << QStringLiteral("Menjan partner: ");
                           }
                       }
                       return linije;
                   },
                   log);
}

bool KopirajArtikle(ado::Connection& izvor, ado::Connection& cilj, const UslovFaktura& uslov, QStringList& log)
{
    // Cena is kept out of new rows here and is missing from the columns compared below, so a copy
    // never sets or changes the target's price.
    const Matica m{"Artikli", "Sifra", "Artikal", "NazivArtikla", "Dodat artikal: ", {QStringLiteral("Cena")}};
    const QString izbor = QStringLiteral("SELECT Racun.Sifra FROM %1 INNER JOIN Racun ON %1.Broj = Racun.Broj")
                              .arg(uslov.tabela)
                          + uslov.sql();
    return kopiraj(izvor, cilj, m, izbor, uslov.vrednosti(),
                   [](const QStringList& kolone, const QVariantList& novo, const QVariantList& staro,
                      QStringList& menjane) {
                       // Only these columns may change on an existing article, and one that either
                       // database lacks is skipped. However many differ, the article gets a single
                       // log line.
                       for (const char* c : {"Barkod", "NazivArtikla", "Opis", "Dobavljac", "SifraKodDobavljaca"}) {
                           const int i = indeks(kolone, c);
                           if (i >= 0 && razlicito(novo[i], staro[i]))
                               menjane << kolone[i];
                       }
                       return menjane.isEmpty() ? QStringList() : QStringList{QStringLiteral("Menjan artikal: ")};
                   },
                   log);
}

} // namespace vrk::exchange
