/*
 * Moves the item master in and out: XML export and import, barcode and terminal text files, a
 * transport file that changes item codes, and copies between two open databases. The XML import
 * and the copies read their input and ask the user first, then open the transaction; the transport
 * file is checked inside its transaction, before the first change. Text files are built in memory
 * and returned as CP1250 bytes, so only the filled why tells a failure from an empty list. The
 * auxiliary update alone goes on after a refused item, through a savepoint for each.
 */
#include "master/items/ArtikliPrenos.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/TableTransfer.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "platform/core/LegacyText.h"
#include "platform/core/Money.h"
#include "platform/core/TextLines.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <optional>
#include <vector>

namespace vrk::master::prenos {

namespace {

bool greska(QString* why, const QString& tekst)
{
    // Always answers false, so a caller can write return greska(...) or commit() || greska(...);
    // why may be null.
    if (why)
        *why = tekst;
    return false;
}

// A whole number as the old program read one from text; none for a text
// that is no whole number.
std::optional<qint64> ceoBroj(const QString& tekst)
{
    bool ok = false;
    // Unlike a decimal reading, "12.5" and an empty text give none; "0102" gives 102.
    const qint64 v = tekst.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// A control character (a NUL, a line feed left inside a line): the
// databases keep such a code differently, so it is refused.
bool imaKontrolniZnak(const QString& tekst)
{
    for (const QChar c : tekst)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

} // namespace

QString fajlSifarnika(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Artikli.xml"));
}

bool snimiSifarnik(ado::Recordset& rs, const QString& putanja, QString* why)
{
    // The rows the window shows, its own position left alone.
    const ado::XmlRowset out = ado::XmlRowset::ofShownRows(rs);
    if (QFileInfo::exists(putanja))
        QFile::remove(putanja);
    // QSaveFile writes to a temporary file and puts it under the name only at commit(), so a write
    // that breaks off leaves no half file at putanja.
    QSaveFile file(putanja);
    if (!file.open(QIODevice::WriteOnly) || !out.write(file) || !file.commit())
        return greska(why, QStringLiteral("Ne mogu da upišem fajl %1").arg(QDir::toNativeSeparators(putanja)));
    return true;
}

bool proveriSifarnik(const QString& putanja, QString* why)
{
    // Reads the file as primiSifarnik will, but drops the rows: it answers only whether the file
    // can be read, not whether its items would be accepted.
    ado::XmlRowset rs;
    return db::procitajFajlTabele(putanja, rs, why);
}

bool primiSifarnik(ado::Connection& con, const QString& putanja,
                   const std::function<bool(qint64)>& potvrdiBrisanje, QString* why)
{
    // The file is read and every item checked before anything is deleted
    // or asked: an item master is taken whole or not at all.
    ado::XmlRowset redovi;
    if (!db::procitajFajlTabele(putanja, redovi, why))
        return false;
    const QString tabela = QStringLiteral("Artikli");
    const QString fajl = QDir::toNativeSeparators(putanja);
    // An empty file is refused before the question, since after a confirmed deletion it would
    // leave the item master without items.
    if (redovi.rows.isEmpty())
        return greska(why, QStringLiteral("Fajl %1 nema nijedan artikal; šifarnik je ostao kakav je bio.").arg(fajl));
    QString odbijen;
    // The rows are tested against the table while nothing has changed yet; odbijen names what was
    // refused and goes into the message.
    if (!ModSQLBuild::ProveriRedove(tabela, redovi, con, &odbijen))
        return greska(why, QStringLiteral("Fajl %1 nije primljen: %2; šifarnik je ostao kakav je bio.").arg(fajl, odbijen));
    // The deletion is asked before the transaction: no other workstation
    // waits on the item master while the box is open.
    bool obrisati = false;
    // Without a callback, or when it answers no, the import still goes on, with the present items
    // left in place.
    if (potvrdiBrisanje) {
        const QVariant broj = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli"));
        if (!broj.isValid())
            return greska(why, con.lastErrorText());
        obrisati = potvrdiBrisanje(broj.toLongLong());
    }
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    // The deletion and the import share the transaction, so the old items are gone for good only
    // once the new ones are committed.
    if (obrisati && !con.execute(QStringLiteral("DELETE FROM Artikli")))
        return greska(why, con.lastErrorText());
    ado::Connection* c = &con;
    // Starting from -1 makes a call that never sets the count a failure: only a 0 written by
    // UveziRedove lets the commit through.
    qint64 greske = -1;
    odbijen.clear();
    ModSQLBuild::UveziRedove(tabela, redovi, c, &greske, &odbijen);
    if (greske != 0)
        return greska(why, QStringLiteral("Fajl %1 nije primljen: %2; šifarnik je ostao kakav je bio.")
                               .arg(fajl, odbijen.isEmpty() ? QStringLiteral("upis nije uspeo") : odbijen));
    return t.commit() || greska(why, con.lastErrorText());
}

QByteArray listaBarkodova(ado::Connection& con, QString* why)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, QStringLiteral("SELECT Sifra, Barkod, NazivArtikla FROM Artikli ORDER BY NazivArtikla"))) {
        greska(why, con.lastErrorText());
        return {};
    }
    QString tekst;
    while (q.next()) {
        // A Null barcode is replaced by the item's id: id 151 named "Sok; 1l" gives the line
        // "151;Sok 1l". Semicolons are taken out of the name because they separate the fields.
        const QVariant barkod = q.value(1);
        tekst += (barkod.isNull() ? QString::number(q.value(0).toLongLong()) : barkod.toString()) + u';'
                 + q.value(2).toString().remove(u';') + QStringLiteral("\r\n");
    }
    return encodeCp1250(tekst);
}

bool prenosTransportnogFajla(ado::Connection& con, const QByteArray& sadrzaj, const std::function<void()>& korak,
                             QString* why)
{
    // Opened before the ids are read, so the check below and the updates belong to the same
    // transaction.
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    // Lines end as the writer ended them (CR LF: a lone line feed is then
    // a character inside a line, refused with it rather than splitting a
    // code in two).  A file cut short ends inside its last line: taken,
    // the line would give a code to the wrong item ("151" cut to "15").
    // Blanks after the last line end give no code to anyone.
    const TextLines tekst = splitTextLines(decodeCp1250(sadrzaj));
    const QStringList& redovi = tekst.lines;
    if (!tekst.lastEnded && !redovi.last().trimmed().isEmpty())
        return greska(why, QStringLiteral("Red %1 nije potpun (nema kraja reda): \"%2\"; nijedan artikal nije promenjen. "
                                          "Ako je fajl ceo, dodajte kraj reda (Enter) iza poslednjeg reda i "
                                          "ponovite prenos.")
                               .arg(redovi.size())
                               .arg(QString(redovi.last()).remove(u'\r')));
    // A file of blanks only would otherwise pass as a successful transfer that changed nothing.
    if (std::all_of(redovi.cbegin(), redovi.cend(), [](const QString& r) { return r.trimmed().isEmpty(); }))
        return greska(why, QStringLiteral("U fajlu nema nijednog reda; nijedan artikal nije promenjen."));
    // Every line is read and checked before the first item changes.
    QSet<qint64> postoje;
    {
        // The ids are loaded once into a set, so each line is checked without its own query.
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra IS NOT NULL")))
            return greska(why, con.lastErrorText());
        while (q.next())
            postoje.insert(q.value(0).toLongLong());
    }
    struct Promena
    {
        QString artikal;
        qint64 id = 0, grupa = 0, kategorija = 0;
    };
    // One entry for each line, empty for a skipped one, so index i in the second loop still gives
    // line number i + 1 for an error message, and korak runs for skipped lines too.
    std::vector<std::optional<Promena>> promene;
    promene.reserve(size_t(redovi.size()));
    for (int i = 0; i < redovi.size(); ++i) {
        const QString& red = redovi[i];
        promene.emplace_back();
        if (red.isEmpty())
            continue;
        // Fixed columns: 8 characters of code, one character between, then up to 6 of id.
        // "01020003 151" gives artikal "01020003", id 151, grupa 1 and kategorija 102.
        const QString artikal = red.left(8);
        QString sifra = red.mid(9, 6);
        // The test covers the first 15 characters, where the code and the id stand; what follows
        // them in the line is ignored.
        if (imaKontrolniZnak(red.left(15)))
            return greska(why, QStringLiteral("Red %1 se ne može pročitati (šifra ili artikal ima kontrolni znak): "
                                              "nijedan artikal nije promenjen.")
                                   .arg(i + 1));
        while (sifra.endsWith(u' '))
            sifra.chop(1);
        // A line with a code but no id is skipped, not refused.
        if (sifra.isEmpty())
            continue;
        const auto id = ceoBroj(sifra);
        const auto grupa = ceoBroj(artikal.left(2));
        const auto kategorija = ceoBroj(artikal.left(4));
        // The id is later bound as a 32-bit number, so its range is tested here while it is still
        // 64 bits wide.
        if (!id || !grupa || !kategorija || *id < std::numeric_limits<qint32>::min()
            || *id > std::numeric_limits<qint32>::max())
            return greska(why, QStringLiteral("Red %1 se ne može pročitati (šifra \"%2\", artikal \"%3\"): "
                                              "nijedan artikal nije promenjen.")
                                   .arg(i + 1)
                                   .arg(sifra, artikal));
        // The code is freed only for an item that takes it: a line of an
        // unknown id would leave the code with no holder.
        if (!postoje.contains(*id))
            return greska(why, QStringLiteral("Red %1 se ne može pročitati (šifra \"%2\", artikal \"%3\"): "
                                              "nema artikla te šifre; nijedan artikal nije promenjen.")
                                   .arg(i + 1)
                                   .arg(sifra, artikal));
        promene.back() = Promena{artikal, *id, *grupa, *kategorija};
    }
    for (size_t i = 0; i < promene.size(); ++i) {
        if (korak)
            korak();
        const std::optional<Promena>& p = promene[i];
        if (!p)
            continue;
        // The present holder of the code first gets "xxx" before it, then the line's item takes
        // the code. An item that already has the code passes through "xxx01020003" and back. In
        // this order two items can exchange codes over two lines, and a code named twice ends with
        // the later line's item.
        if (!con.execute(QStringLiteral("UPDATE Artikli SET Artikal = 'xxx' || Artikal WHERE Artikal = ?"), {p->artikal})
            || !con.execute(QStringLiteral("UPDATE Artikli SET Artikal = ?, Grupa = ?, Kategorija = ? WHERE Sifra = ?"),
                            {p->artikal, p->grupa, p->kategorija, qint32(p->id)}))
            return greska(why, QStringLiteral("Red %1: %2").arg(i + 1).arg(con.lastErrorText()));
    }
    return t.commit() || greska(why, con.lastErrorText());
}

bool napraviPogledBrojArtikala(ado::Connection& con, QString* why)
{
    if (db::catalogHasRelation(con, QStringLiteral("RobnoBrojArtikala"), db::RelationKind::TableOrView))
        return true;
    // Both databases read it alike; the order is the reader's.
    if (con.execute(QStringLiteral("CREATE VIEW RobnoBrojArtikala AS SELECT Rst.Sifra, Robno.Objekat, "
                                   "COUNT(Rst.Sifra) AS BrojStavki, MAX(Robno.Datum) AS DatumMax FROM Robno "
                                   "LEFT OUTER JOIN RobnoStavke Rst ON Robno.Protokol = Rst.Protokol "
                                   "WHERE Rst.Ulaz <> 0 GROUP BY Rst.Sifra, Robno.Objekat")))
        return true;
    return greska(why, con.lastErrorText());
}

namespace {

// A price as the workstation writes a number: its own decimal point, no
// thousands separator, no trailing zeros.
QString cenaZaTerminal(const QVariant& v)
{
    // A Null price gives an empty field, not 0.
    if (v.isNull() || !v.isValid())
        return QString();
    const double d = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble();
    // Four decimals are written and then cut: 12.5 becomes "12.5000", then "12.5", and "12,5"
    // where the locale uses a comma. The test for a point stops the loop once the point is gone,
    // so 100 does not shrink to 1.
    QString t = QString::number(d, 'f', 4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', QLocale().decimalPoint());
}

} // namespace

QByteArray terminalniFajl(ado::Connection& con, IzborTerminala izbor, const QString& objekat, QString* why)
{
    QString sql;
    QVariantList parametri;
    switch (izbor) {
    case IzborTerminala::SaStanjem:
        // The query below joins this view, so it has to exist first; a failure to create it has
        // already filled why.
        if (!napraviPogledBrojArtikala(con, why))
            return {};
        // Both joins are inner: an item needs a stock row in the object and at least one counted
        // line there to be listed. Those with the most lines come first.
        sql = QStringLiteral("SELECT Artikli.Sifra, Artikli.Barkod, Artikli.NazivArtikla, Artikli.Plu, Stanje.Cena, "
                             "R.BrojStavki FROM Artikli INNER JOIN Stanje ON Stanje.Sifra = Artikli.Sifra "
                             "INNER JOIN RobnoBrojArtikala R ON R.Sifra = Artikli.Sifra AND R.Objekat = Stanje.Objekat "
                             "WHERE Stanje.Objekat = ? ORDER BY R.BrojStavki DESC, Artikli.Sifra");
        parametri << objekat;
        break;
    case IzborTerminala::Svi:
        sql = QStringLiteral("SELECT Sifra, Barkod, NazivArtikla, Plu, Cena FROM Artikli ORDER BY Sifra");
        break;
    case IzborTerminala::SaKase:
        sql = QStringLiteral("SELECT ID AS Sifra, bar_cod AS Barkod, PLU_naziv AS NazivArtikla, Cena FROM ArhivaZaPos "
                             "ORDER BY ID");
        break;
    }
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, sql, parametri)) {
        greska(why, con.lastErrorText());
        return {};
    }
    struct Red
    {
        QVariant sifra, barkod;
        QString naziv, cena;
    };
    std::vector<Red> redovi;
    // The name loses its semicolons before it is cut to 18 characters, so the cut counts only what
    // is written. The till query has no Plu column, which puts its price at index 3 instead of 4.
    while (q.next())
        redovi.push_back({q.value(0), q.value(1), q.value(2).toString().remove(u';').left(18), cenaZaTerminal(q.value(4 - (izbor == IzborTerminala::SaKase ? 1 : 0)))});
    // Asked once before the loop; a database without Art3x gives the main lines only.
    const bool imaDodatne = db::catalogHasRelation(con, QStringLiteral("Art3x"), db::RelationKind::TableOrView);
    QString tekst;
    for (const Red& r : redovi) {
        QString prvo;
        if (r.barkod.isNull())
            prvo = r.sifra.isNull() ? QString() : QString::number(r.sifra.toLongLong());
        else
            prvo = r.barkod.toString();
        // Trailing blanks are cut only for the emptiness test; the barcode itself is written as
        // stored. A barcode of blanks gets no main line, but the item's additional codes are still
        // listed.
        QString bezBlankova = prvo;
        while (bezBlankova.endsWith(u' '))
            bezBlankova.chop(1);
        if (!bezBlankova.isEmpty())
            tekst += prvo + u';' + r.naziv + u';' + r.cena + QStringLiteral("\r\n");
        if (!imaDodatne || r.sifra.isNull())
            continue;
        QSqlQuery d;
        d.setForwardOnly(true);
        if (!con.select(d, QStringLiteral("SELECT Bar_code FROM Art3x WHERE ID = ? ORDER BY Bar_code"),
                        {QString::number(r.sifra.toLongLong())})) {
            greska(why, con.lastErrorText());
            return {};
        }
        while (d.next()) {
            // Each additional code gets a full line of its own, repeating the item's name and
            // price.
            const QString dodatni = d.value(0).toString();
            if (!dodatni.trimmed().isEmpty())
                tekst += dodatni + u';' + r.naziv + u';' + r.cena + QStringLiteral("\r\n");
        }
    }
    return encodeCp1250(tekst);
}

namespace {

const QStringList& osamKolona()
{
    // The order is shared by the SELECT, the SET list and the value lists of azurirajArtikle, so
    // all of them must be built from this one list.
    static const QStringList k = {QStringLiteral("NazivArtikla"), QStringLiteral("Barkod"), QStringLiteral("Jm"),
                                  QStringLiteral("Plu"), QStringLiteral("NazivKasa"), QStringLiteral("Grupa"),
                                  QStringLiteral("Kategorija"), QStringLiteral("SifraKodDobavljaca")};
    return k;
}

// Both ways of the same value: numbers compared as numbers, the rest as text.
bool isto(const QVariant& a, const QVariant& b)
{
    // Two Nulls are equal; a Null and an empty text or 0 are not, and count as a difference.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    // Text stays text even when it looks like a number: "007" and "7" differ, while a whole 7 and
    // a decimal 7.0 are the same.
    if (na && nb && a.metaType().id() != QMetaType::QString && b.metaType().id() != QMetaType::QString)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace

bool kopirajNoveArtikle(ado::Connection& izvor, ado::Connection& cilj, const std::function<bool(qint64)>& potvrdi,
                        qint64* broj, QString* why)
{
    // Cleared first, so the early true returns, for nothing new or a refusal by the user, report 0
    // copied.
    if (broj)
        *broj = 0;
    QSet<qint64> postoje;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!cilj.select(q, QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra IS NOT NULL")))
            return greska(why, cilj.lastErrorText());
        while (q.next())
            postoje.insert(q.value(0).toLongLong());
    }
    // Column by name: the two tables may hold their columns in another order
    // or one may lack some.
    const QStringList ciljne = db::catalogColumns(cilj, QStringLiteral("Artikli"));
    QStringList kolone;
    for (const QString& k : db::catalogColumns(izvor, QStringLiteral("Artikli")))
        for (const QString& c : ciljne)
            if (c.compare(k, Qt::CaseInsensitive) == 0) {
                // The source's spelling is kept, and the search stops at the first match so that a
                // column is not listed twice.
                kolone << k;
                break;
            }
    if (!kolone.contains(QStringLiteral("Sifra"), Qt::CaseInsensitive))
        return greska(why, QStringLiteral("Tabela Artikli nema kolonu Sifra."));
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!izvor.select(q, QStringLiteral("SELECT %1 FROM Artikli ORDER BY Sifra").arg(kolone.join(QStringLiteral(", ")))))
        return greska(why, izvor.lastErrorText());
    int kSifra = 0;
    for (int i = 0; i < kolone.size(); ++i)
        if (kolone[i].compare(QStringLiteral("Sifra"), Qt::CaseInsensitive) == 0)
            kSifra = i;
    // The rows are held in memory because their number is asked about before anything is written.
    QList<QVariantList> novi;
    while (q.next()) {
        if (q.value(kSifra).isNull() || postoje.contains(q.value(kSifra).toLongLong()))
            continue;
        QVariantList red;
        for (int i = 0; i < kolone.size(); ++i)
            red << q.value(i);
        novi << red;
    }
    if (novi.isEmpty())
        return true;
    // Asked before the copy's transaction begins: nobody waits on it while
    // the user answers.
    if (potvrdi && !potvrdi(qint64(novi.size())))
        return true;
    ado::Transaction t(cilj);
    if (!t.isActive())
        return greska(why, cilj.lastErrorText());
    QStringList znaci;
    for (int i = 0; i < kolone.size(); ++i)
        znaci << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO Artikli (%1) VALUES (%2)")
                               .arg(kolone.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", ")));
    // One refused row ends the copy before the commit, so the target gets all the new items or
    // none of them.
    for (const QVariantList& red : novi)
        if (!cilj.execute(insert, red))
            return greska(why, cilj.lastErrorText());
    if (!t.commit())
        return greska(why, cilj.lastErrorText());
    if (broj)
        *broj = novi.size();
    return true;
}

bool azurirajArtikle(ado::Connection& izvor, ado::Connection& cilj, qint64* broj, QString* why)
{
    if (broj)
        *broj = 0;
    const QString kolone = osamKolona().join(QStringLiteral(", "));
    // The same reader serves both databases, so value i stands for the same column of osamKolona()
    // on both sides; Sifra at index 0 becomes the key and stays out of the list.
    const auto procitaj = [&](ado::Connection& con, QHash<qint64, QVariantList>& redovi) {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, QStringLiteral("SELECT Sifra, %1 FROM Artikli WHERE Sifra IS NOT NULL").arg(kolone)))
            return greska(why, con.lastErrorText());
        while (q.next()) {
            QVariantList red;
            for (int i = 1; i <= osamKolona().size(); ++i)
                red << q.value(i);
            redovi.insert(q.value(0).toLongLong(), red);
        }
        return true;
    };
    QHash<qint64, QVariantList> izvorni, ciljni;
    if (!procitaj(izvor, izvorni) || !procitaj(cilj, ciljni))
        return false;
    QStringList postavi;
    for (const QString& k : osamKolona())
        postavi << k + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("UPDATE Artikli SET %1 WHERE Sifra = ?").arg(postavi.join(QStringLiteral(", ")));
    ado::Transaction t(cilj);
    if (!t.isActive())
        return greska(why, cilj.lastErrorText());
    qint64 n = 0;
    // Walks the target's items: those missing in the source are left as they are, and new source
    // items are not added here, which is kopirajNoveArtikle's part.
    for (auto it = ciljni.cbegin(); it != ciljni.cend(); ++it) {
        const auto s = izvorni.constFind(it.key());
        if (s == izvorni.cend())
            continue;
        bool razlika = false;
        for (int i = 0; i < osamKolona().size() && !razlika; ++i)
            razlika = !isto(s.value().at(i), it.value().at(i));
        if (!razlika)
            continue;
        // All eight values are written even when only one differs; the id goes last to match the ?
        // after WHERE.
        QVariantList p = s.value();
        p << it.key();
        if (!cilj.execute(update, p))
            return greska(why, cilj.lastErrorText());
        ++n;
    }
    if (n == 0)
        return true;
    if (!t.commit())
        return greska(why, cilj.lastErrorText());
    if (broj)
        *broj = n;
    return true;
}

namespace {

// The columns both tables have, in the source's order.
QStringList zajednickeKolone(ado::Connection& izvor, ado::Connection& cilj, const QString& tabela)
{
    const QStringList ciljne = db::catalogColumns(cilj, tabela);
    QStringList kolone;
    for (const QString& k : db::catalogColumns(izvor, tabela))
        for (const QString& c : ciljne)
            if (c.compare(k, Qt::CaseInsensitive) == 0) {
                kolone << k;
                break;
            }
    return kolone;
}

int indeksKolone(const QStringList& kolone, const QString& ime)
{
    for (int i = 0; i < kolone.size(); ++i)
        if (kolone[i].compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString upitnici(qsizetype n)
{
    QStringList z;
    for (qsizetype i = 0; i < n; ++i)
        z << QStringLiteral("?");
    return z.join(QStringLiteral(", "));
}

Money uNovac(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    // Other types are read from their text, which keeps the decimals exact; the double is used
    // only when the text does not parse.
    return Money::parse(v.toString()).value_or(Money::fromDouble(v.toDouble()));
}

} // namespace

IshodPomocnog azurirajPomocno(ado::Connection& izvor, ado::Connection& cilj, const std::function<bool()>& azurirajCene,
                              QString* why)
{
    const auto neuspeh = [&](ado::Connection& c) {
        greska(why, c.lastErrorText());
        return IshodPomocnog::Greska;
    };
    // The target's kind decides the whole run: a server target takes stock and prices as they are
    // in the source, any other gets retail prices calculated from the tariff.
    const bool server = cilj.dialect() == ado::Dialect::Postgres;
    QSet<qint64> uCilju;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!cilj.select(q, QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra IS NOT NULL")))
            return neuspeh(cilj);
        while (q.next())
            uCilju.insert(q.value(0).toLongLong());
    }
    const QStringList kolone = zajednickeKolone(izvor, cilj, QStringLiteral("Artikli"));
    const int kSifra = indeksKolone(kolone, QStringLiteral("Sifra"));
    const int kArtikal = indeksKolone(kolone, QStringLiteral("Artikal"));
    // The comma stores the message and drops greska's false, since this method answers with an
    // enum.
    if (kSifra < 0 || kArtikal < 0)
        return greska(why, QStringLiteral("Tabela Artikli nema kolone Sifra i Artikal.")), IshodPomocnog::Greska;
    QList<QVariantList> nedostaju;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        // The server's copy takes the active items only.
        const QString uslov = server && indeksKolone(db::catalogColumns(izvor, QStringLiteral("Artikli")),
                                                     QStringLiteral("Status")) >= 0
                                  ? QStringLiteral(" WHERE Status <> 0")
                                  : QString();
        if (!izvor.select(q, QStringLiteral("SELECT %1 FROM Artikli%2 ORDER BY Sifra")
                                 .arg(kolone.join(QStringLiteral(", ")), uslov)))
            return neuspeh(izvor);
        while (q.next()) {
            if (q.value(kSifra).isNull() || uCilju.contains(q.value(kSifra).toLongLong()))
                continue;
            QVariantList red;
            for (int i = 0; i < kolone.size(); ++i)
                red << q.value(i);
            nedostaju << red;
        }
    }
    // The question is put only when no item is missing; with missing items the run, prices
    // included, goes on without asking. No callback counts as a no.
    if (nedostaju.isEmpty() && !(azurirajCene && azurirajCene()))
        return IshodPomocnog::BezPoruke;

    ado::Transaction t(cilj);
    if (!t.isActive())
        return neuspeh(cilj);
    const QString insert = QStringLiteral("INSERT INTO Artikli (%1) VALUES (%2)")
                               .arg(kolone.join(QStringLiteral(", ")), upitnici(kolone.size()));
    for (const QVariantList& red : nedostaju) {
        // Each item has its own savepoint: if the item or its second copy is refused, both go
        // back, while the items before them stay in the transaction.
        db::Savepoint korak(cilj);
        QVariantList izvedeni = red;
        const qint64 sifra = red.at(kSifra).toLongLong();
        // The second copy carries the id moved by kPomakPomocnog and the code with "5" before it,
        // so "0102" becomes "50102"; the other columns are the same.
        izvedeni[kSifra] = sifra + kPomakPomocnog;
        izvedeni[kArtikal] = QStringLiteral("5") + red.at(kArtikal).toString();
        bool ok = korak.isActive() && cilj.execute(insert, red);
        // A second copy whose id is already taken is no error: the row that holds the id is left
        // as it is.
        if (ok && cilj.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = ?"), {sifra + kPomakPomocnog})
                          .toLongLong()
                      == 0)
            ok = cilj.execute(insert, izvedeni);
        if (ok) {
            korak.release();
            continue;
        }
        // The error text is read before the rollback, and the connection's errors are cleared
        // after it, so a later failure is not reported with this item's text.
        const QString opis = red.value(0).toString() + u' ' + cilj.lastErrorText();
        korak.rollback();
        cilj.clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("ExportArtU5"), 0, opis, true, false);
    }

    // The shops of the open bookkeeping; without one there is nothing more.
    QStringList prodavnice;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!izvor.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE Tip = 2 ORDER BY Objekat")))
            return neuspeh(izvor);
        while (q.next())
            prodavnice << q.value(0).toString();
    }
    // Without shops the added items are still committed; stock, prices and partners are passed
    // over.
    if (prodavnice.isEmpty())
        return t.commit() ? IshodPomocnog::Uspeh : neuspeh(cilj);
    QVariantList pProdavnice;
    for (const QString& p : prodavnice)
        pProdavnice << p;
    // The number of ? follows the number of shops, so pProdavnice must be bound once for each time
    // this text stands in a statement.
    const QString uProdavnicama = QStringLiteral("Objekat IN (%1)").arg(upitnici(prodavnice.size()));

    // The source's stock rows of the shops.
    struct Zaliha
    {
        QString objekat;
        qint64 sifra;
        QVariant zalihe, cena, nabCena;
    };
    QList<Zaliha> zalihe;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!izvor.select(q, QStringLiteral("SELECT Objekat, Sifra, Zalihe, Cena, NabCena FROM Stanje WHERE ") + uProdavnicama,
                          pProdavnice))
            return neuspeh(izvor);
        while (q.next())
            zalihe << Zaliha{q.value(0).toString(), q.value(1).toLongLong(), q.value(2), q.value(3), q.value(4)};
    }
    // The tariff of each target item: its total rate and whether it is a phase tariff.
    QHash<qint64, std::pair<double, bool>> tarife;
    // Read after the items were inserted, so those added in this run are included. A server target
    // calculates no prices and needs no tariffs.
    if (!server) {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!cilj.select(q, QStringLiteral("SELECT Artikli.Sifra, Tarife.ZbirnaStopa, Tarife.Fazni FROM Artikli "
                                           "INNER JOIN Tarife ON Tarife.Tarifa = Artikli.Tarifa")))
            return neuspeh(cilj);
        while (q.next())
            tarife.insert(q.value(0).toLongLong(), {uNovac(q.value(1)).toDouble(), q.value(2).toInt() != 0});
    }
    // Tests the first decimal digit of the id: 5120 is auxiliary, 1520 is not. The SQL condition
    // nePomocni below has to make the same choice.
    const auto pomocni = [](qint64 sifra) { return QString::number(sifra).startsWith(u'5'); };
    for (const Zaliha& z : zalihe) {
        // A missing stock row is made with its key alone; the updates below fill it.
        if (cilj.scalar(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {z.objekat, z.sifra})
                .toLongLong()
                == 0
            && !cilj.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra) VALUES (?, ?)"), {z.objekat, z.sifra}))
            return neuspeh(cilj);
        if (server) {
            if (!cilj.execute(QStringLiteral("UPDATE Stanje SET Zalihe = ?, Cena = ?, NabCena = ? WHERE Objekat = ? "
                                             "AND Sifra = ?"),
                              {z.zalihe, z.cena, z.nabCena, z.objekat, z.sifra}))
                return neuspeh(cilj);
            continue;
        }
        // The items of the auxiliary bookkeeping keep their own quantities and prices.
        if (pomocni(z.sifra))
            continue;
        if (!cilj.execute(QStringLiteral("UPDATE Stanje SET Zalihe = ? WHERE Objekat = ? AND Sifra = ?"),
                          {z.zalihe, z.objekat, z.sifra}))
            return neuspeh(cilj);
        // No tariff means no calculated price: the quantity has been updated, while MPCena and
        // NabCena stay as they were.
        const auto tarifa = tarife.constFind(z.sifra);
        if (tarifa == tarife.cend())
            continue;
        const Money cena = uNovac(z.cena);
        const auto [stopa, fazni] = tarifa.value();
        // A price of 100 with rate 20 gives 100 * 120 / 100 = 120. Halves go to the even digit:
        // 10.15 with rate 10 gives 11.165 and then 11.16. A phase tariff or a zero rate takes the
        // price unchanged and unrounded.
        const Money mp = fazni || stopa == 0
                             ? cena
                             : cena.multipliedBy(Money::fromInt(100) + Money::fromDouble(stopa))
                                   .dividedBy(Money::fromInt(100))
                                   .rounded(2, Rounding::HalfEven);
        if (!cilj.execute(QStringLiteral("UPDATE Stanje SET MPCena = ?, NabCena = ? WHERE Objekat = ? AND Sifra = ?"),
                          {QVariant::fromValue(mp), QVariant::fromValue(cena), z.objekat, z.sifra}))
            return neuspeh(cilj);
    }
    if (!server) {
        const QString nePomocni = QStringLiteral("SUBSTR(CAST(Sifra AS TEXT), 1, 1) <> '5'");
        // Runs after the loop, as it copies the MPCena just calculated into Cena; the item update
        // that follows reads that Cena.
        if (!cilj.execute(QStringLiteral("UPDATE Stanje SET Cena = MPCena WHERE %1 AND %2").arg(uProdavnicama, nePomocni),
                          pProdavnice))
            return neuspeh(cilj);
        // The item takes the prices of its shop stock row (the first shop's).
        const QString red = QStringLiteral("(SELECT s.%1 FROM Stanje s WHERE s.Sifra = Artikli.Sifra AND s.Objekat IN (%2) "
                                           "ORDER BY s.Objekat LIMIT 1)");
        const QString u = upitnici(prodavnice.size());
        // The shop list stands four times in the statement, in three subqueries and in EXISTS, so
        // its values are bound four times.
        QVariantList p;
        for (int i = 0; i < 4; ++i)
            p << pProdavnice;
        // EXISTS keeps items without a stock row in these shops from getting Null prices. A source
        // price of 100 at rate 20 leaves the item with NabCena 100 and both Cena and MPCena 120.
        if (!cilj.execute(QStringLiteral("UPDATE Artikli SET NabCena = %1, Cena = %2, MPCena = %3 WHERE EXISTS "
                                         "(SELECT 1 FROM Stanje s WHERE s.Sifra = Artikli.Sifra AND s.Objekat IN (%4)) "
                                         "AND %5")
                              .arg(red.arg(QStringLiteral("NabCena"), u), red.arg(QStringLiteral("Cena"), u),
                                   red.arg(QStringLiteral("Cena"), u), u, nePomocni),
                          p))
            return neuspeh(cilj);
    }
    // The partners the auxiliary bookkeeping lacks.
    const QStringList pKolone = zajednickeKolone(izvor, cilj, QStringLiteral("Partneri"));
    const int kPartner = indeksKolone(pKolone, QStringLiteral("Partner"));
    // A Partneri table without a common Partner column is passed over, not treated as an error.
    if (kPartner >= 0) {
        QSet<QString> postoje;
        {
            QSqlQuery q;
            q.setForwardOnly(true);
            if (!cilj.select(q, QStringLiteral("SELECT Partner FROM Partneri")))
                return neuspeh(cilj);
            while (q.next())
                postoje.insert(q.value(0).toString());
        }
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!izvor.select(q, QStringLiteral("SELECT %1 FROM Partneri").arg(pKolone.join(QStringLiteral(", ")))))
            return neuspeh(izvor);
        const QString pInsert = QStringLiteral("INSERT INTO Partneri (%1) VALUES (%2)")
                                    .arg(pKolone.join(QStringLiteral(", ")), upitnici(pKolone.size()));
        while (q.next()) {
            if (postoje.contains(q.value(kPartner).toString()))
                continue;
            QVariantList red;
            for (int i = 0; i < pKolone.size(); ++i)
                red << q.value(i);
            // Partners have no savepoint: one refused row fails the whole run, and the item and
            // stock changes are not committed either.
            if (!cilj.execute(pInsert, red))
                return neuspeh(cilj);
        }
    }
    return t.commit() ? IshodPomocnog::Uspeh : neuspeh(cilj);
}

} // namespace vrk::master::prenos
