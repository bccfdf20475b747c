/*
 * Reads the table Podgrupe into tree nodes and list rows for its two layouts, and writes new rows
 * to it. Each layout has a function that builds nodes, one that loads the rows and one that picks
 * the rows for a node by cutting codes out of its key. The key's shape is therefore shared between
 * building and filtering, and the two must change together. Failed reads hand their reason back
 * through why, while a failed insert is reported here.
 */
#include "master/items/PodgrupeStablo.h"

#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::master::PodgrupeStablo {

namespace {

const QString kRoot = QStringLiteral("explorer");
const QString kZatvoren = QStringLiteral("fldrClosed");
const QString kOtvoren = QStringLiteral("fldrOpen");

// With no why given the reason is dropped and only the false tells of the failure.
bool procitaj(ado::Connection& con, QSqlQuery& q, const QString& sql, const QVariantList& p, QString* why)
{
    if (con.select(q, sql, p))
        return true;
    if (why)
        *why = con.lastErrorText();
    return false;
}

// Null names and codes show as empty text.
QString tekst(const QSqlQuery& q, int i)
{
    return q.value(i).isNull() ? QString() : q.value(i).toString();
}

// Only blanks at the end go; a leading blank stays part of the code.
QString odseciDesno(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

} // namespace

// Characters decide, so four-digit years order as numbers would. An empty year gives false, and so
// does "14", because "1" sorts before "2".
bool NoveGrupe(const QString& godina)
{
    // The year is compared as text, as it always has been.
    return godina >= QStringLiteral("2013");
}

// Nodes are appended to what the list already holds, and each brand goes in ahead of its groups,
// so a parent stands before its children.
bool CvoroviBrendova(ado::Connection& con, QList<CvorPodgrupe>& cvorovi, QString* why)
{
    QSqlQuery b;
    if (!procitaj(con, b,
                  QStringLiteral("SELECT Podgrupa, Brend, Grupa, Naziv FROM Podgrupe WHERE LENGTH(Podgrupa) < 4 "
                                 "ORDER BY Podgrupa"),
                  {}, why))
        return false;
    struct Brend { QString sifra, naziv; };
    QList<Brend> brendovi;
    while (b.next())
        brendovi.append({tekst(b, 1), tekst(b, 3)});
    for (const Brend& br : brendovi) {
        // The padding fixes a brand key at four characters, which BrendKljuca and
        // FiltrirajBrendove count on. Brand "AB" gets the key "AB \", and its group "AB12" gets
        // "AB \AB12\".
        const QString kod = br.sifra.left(3).leftJustified(3, QLatin1Char(' '));
        const QString kljuc = kod + QLatin1Char('\\');
        cvorovi.append({kljuc, kod + QLatin1Char(' ') + br.naziv, QString(), kRoot, kRoot});
        QSqlQuery g;
        // The padding is taken off again for the query, so that Brend is compared with the bare
        // code. Codes of four and five characters are groups; shorter ones are brands and longer
        // ones subgroups.
        if (!procitaj(con, g,
                      QStringLiteral("SELECT Podgrupa, Naziv FROM Podgrupe WHERE LENGTH(Podgrupa) IN (4, 5) "
                                     "AND Brend = ? ORDER BY Podgrupa"),
                      {odseciDesno(kod)}, why))
            return false;
        while (g.next()) {
            const QString p = tekst(g, 0);
            cvorovi.append({kljuc + p + QLatin1Char('\\'), p + QLatin1Char(' ') + tekst(g, 1), kljuc, kZatvoren,
                            kOtvoren});
        }
    }
    return true;
}

bool RedoviBrendova(ado::Connection& con, QList<RedPodgrupe>& redovi, QString* why)
{
    QSqlQuery q;
    if (!procitaj(con, q,
                  QStringLiteral("SELECT Podgrupa, Brend, Grupa, Naziv FROM Podgrupe WHERE LENGTH(Podgrupa) >= 6 "
                                 "ORDER BY Podgrupa"),
                  {}, why))
        return false;
    // The values follow the field order of RedPodgrupe (brand, group, subgroup, name), not the
    // order of the select, hence the indexes 1, 2, 0, 3.
    while (q.next())
        redovi.append({tekst(q, 1), tekst(q, 2), tekst(q, 0), tekst(q, 3)});
    return true;
}

QString BrendKljuca(const QString& kljuc)
{
    return odseciDesno(kljuc.left(3));
}

QString GrupaKljuca(const QString& kljuc)
{
    if (kljuc.size() <= 4)
        return QString();
    // Takes the last two characters of the group's code, just before the final "\": "AB \AB12\"
    // has nine characters, and the two from position 6 are "12".
    return kljuc.mid(kljuc.size() - 3, 2);
}

// A four-character key is a brand node and keeps every row of that brand; a longer key also needs
// the group to match. "AB \AB12\" keeps the rows with brand "AB" and Grupa "12".
QList<RedPodgrupe> FiltrirajBrendove(const QList<RedPodgrupe>& redovi, const QString& kljuc)
{
    const QString brend = BrendKljuca(kljuc);
    const QString grupa = GrupaKljuca(kljuc);
    QList<RedPodgrupe> r;
    for (const RedPodgrupe& p : redovi)
        if (p.brend == brend && (kljuc.size() == 4 || p.grupa == grupa))
            r.append(p);
    return r;
}

bool CvoroviGrupa(ado::Connection& con, QList<CvorPodgrupe>& cvorovi, QString* why)
{
    QSqlQuery g;
    if (!procitaj(con, g,
                  QStringLiteral("SELECT Grupa AS Grupa, Podgrupa, Naziv FROM Podgrupe WHERE Grupa = Podgrupa "
                                 "ORDER BY Grupa"),
                  {}, why))
        return false;
    struct Grupa { QString sifra, naziv; };
    QList<Grupa> grupe;
    while (g.next())
        grupe.append({tekst(g, 0), tekst(g, 2)});
    for (const Grupa& gr : grupe) {
        // No padding here: the key is as long as the code plus one, and FiltrirajGrupe recognises
        // a group node by a key of exactly three characters, thus a two-character code.
        const QString kljuc = gr.sifra + QLatin1Char('\\');
        cvorovi.append({kljuc, gr.sifra + QLatin1Char(' ') + gr.naziv, QString(), kRoot, kRoot});
        QSqlQuery p;
        if (!procitaj(con, p,
                      QStringLiteral("SELECT Podgrupa, Naziv FROM Podgrupe WHERE LENGTH(Podgrupa) = 3 AND Grupa = ? "
                                     "ORDER BY Podgrupa"),
                      {gr.sifra}, why))
            return false;
        while (p.next()) {
            const QString s = tekst(p, 0);
            cvorovi.append({kljuc + s + QLatin1Char('\\'), s + QLatin1Char(' ') + tekst(p, 1), kljuc, kZatvoren,
                            kOtvoren});
        }
    }
    return true;
}

bool RedoviGrupa(ado::Connection& con, QList<RedPodgrupe>& redovi, QString* why)
{
    QSqlQuery q;
    if (!procitaj(con, q,
                  QStringLiteral("SELECT Podgrupa, Grupa, Naziv, Brend FROM Podgrupe WHERE LENGTH(Podgrupa) > 2 "
                                 "ORDER BY Grupa, Podgrupa"),
                  {}, why))
        return false;
    while (q.next())
        redovi.append({tekst(q, 3), tekst(q, 1), tekst(q, 0), tekst(q, 2)});
    return true;
}

// Both kinds of node compare with the row's Grupa. "12\" gives "12"; "12\123\" has seven
// characters, and the three from position 3 give "123".
QList<RedPodgrupe> FiltrirajGrupe(const QList<RedPodgrupe>& redovi, const QString& kljuc)
{
    // A group's key is three characters; a subgroup's code stands before
    // its key's final "\".
    const QString grupa = kljuc.size() == 3 ? odseciDesno(kljuc.left(2)) : kljuc.mid(kljuc.size() - 4, 3);
    QList<RedPodgrupe> r;
    for (const RedPodgrupe& p : redovi)
        if (p.grupa == grupa)
            r.append(p);
    return r;
}

bool ArtikliPodgrupe(ado::Connection& con, const QString& podgrupa, QList<RedArtiklaPodgrupe>& artikli, QString* why)
{
    QSqlQuery q;
    if (!procitaj(con, q,
                  QStringLiteral("SELECT Artikal, NazivArtikla AS NazivA, Pakovanje, TrPak FROM Artikli "
                                 "WHERE Podgrupa = ? ORDER BY Artikal"),
                  {podgrupa}, why))
        return false;
    // A NULL or non-numeric Pakovanje becomes 0.
    while (q.next())
        artikli.append({tekst(q, 0), tekst(q, 1), q.value(2).toDouble()});
    return true;
}

bool UpisiPodgrupu(ado::Connection& con, const QString& brend, const QString& grupa, const QString& podgrupa,
                   const QString& naziv)
{
    // With an empty brand the column is left out of the statement, so it takes its default or NULL
    // and not an empty text.
    const bool ok = brend.isEmpty()
        ? con.execute(QStringLiteral("INSERT INTO Podgrupe (Grupa, Podgrupa, Naziv) VALUES (?, ?, ?)"),
                      {grupa, podgrupa, naziv})
        : con.execute(QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES (?, ?, ?, ?)"),
                      {brend, grupa, podgrupa, naziv});
    if (ok)
        return true;
    MojModul::PrijaviGresku(QStringLiteral("UnosPodgrupa"), -2147217873, con.lastErrorText(), false, true, &con);
    return false;
}

} // namespace vrk::master::PodgrupeStablo
