/*
 * Builds the till names, PLU numbers and scale barcodes kept in Artikli. A till name goes through
 * preslovi and then ime, which is handed a counting function: nazivZaKasu counts by query for one
 * item, prepisPlu from a table read once per pass. Scale codes come from formirajBarkod, which
 * works on a PodesavanjaVage object that it loads on first use and whose prefix it changes along
 * the way. Both batch runs collect their rows in memory, write them inside a transaction and
 * return false with the connection's error text in greska.
 */
#include "master/items/ArtikliKasa.h"

#include "core/settings/IniVrednost.h"
#include "db/ExistenceTests.h"
#include "db/SirinaTeksta.h"
#include "master/barcodes/modBarKod.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PreparedStatement.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <vector>

namespace vrk::master::kasa {

namespace {

const QString kArtikli = QStringLiteral("Artikli");
constexpr int kSiroki = 16;   // the width at which names taken by others are avoided

// Cuts blanks at the right end only; leading blanks stay, and a text of nothing but blanks becomes
// empty.
QString desnoBezBlanka(QString s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

void postavi(QString* cilj, const QString& tekst)
{
    if (cilj)
        *cilj = tekst;
}

// The till name from the transliterated name and the number of other items
// that have the candidate; -1 asks nothing (any width other than 16).
QString ime(const QString& preslovljeno, int sirina, const QString& prefiks,
            const std::function<qint64(const QString&)>& zauzeto)
{
    // Any other width just cuts the name, and 0 or less leaves it uncut. The prefix is ignored
    // here and zauzeto is not called, so callers need a working count only for width 16.
    if (sirina != kSiroki)
        return desnoBezBlanka(sirina > 0 ? preslovljeno.left(sirina) : preslovljeno);
    // The blank is trimmed after the cut, because the cut itself can end on one: "COKOLADA MLECNA
    // 100 G" cut to 16 ends in a blank and gives "COKOLADA MLECNA".
    const QString kandidat =
        desnoBezBlanka((prefiks.isEmpty() ? preslovljeno : prefiks + u' ' + preslovljeno).left(kSiroki));
    const qint64 drugih = zauzeto(kandidat);
    if (drugih <= 0)
        return kandidat;
    // The numbered form drops the prefix. With two other holders, "COKOLADA MLECNA 100 G" becomes
    // "COKOLADA MLE 2". Twelve characters, a blank and up to three digits fill at most the 16
    // places.
    return desnoBezBlanka(preslovljeno.left(12)) + u' ' + QString::number(drugih);
}

} // namespace

QString preslovi(const QString& naziv)
{
    QString s = naziv;
    // Both cases of this letter are replaced before toUpper. Š and Ž wait until after it, when the
    // small letters have become capitals too and one replacement for each is enough.
    s.replace(QStringLiteral("Đ"), QStringLiteral("DJ"));
    s.replace(QStringLiteral("đ"), QStringLiteral("DJ"));
    s = s.toUpper();
    // These marks turn into blanks before the blanks are merged, so "A, B" passes through "A  B"
    // and ends as "A B".
    for (const QChar c : {QChar(u','), QChar(u'"'), QChar(u'\''), QChar(u'?')})
        s.replace(c, QChar(u' '));
    s.replace(QStringLiteral("Š"), QStringLiteral("S"));
    s.replace(QStringLiteral("Ž"), QStringLiteral("Z"));
    // One pass from the left: three blanks become two, four become two.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

int sirinaNazivaKase(ado::Connection& con)
{
    return db::sirinaTeksta(con, kArtikli, QStringLiteral("NazivKasa"));
}

QString nazivZaKasu(ado::Connection& con, const QString& naziv, int& sirina, const QString& prefiks,
                    const QVariant& sifra)
{
    // The width found is stored in the caller's variable, so further calls with the same variable
    // skip the look-up once a width is known.
    if (sirina == 0)
        sirina = sirinaNazivaKase(con);
    // Without a Sifra the smallest 64-bit number stands in, so that the <> test in the query does
    // not leave out a real item. A NULL there would make the comparison match no row at all.
    const qint64 vlastita = sifra.isNull() ? std::numeric_limits<qint64>::min() : sifra.toLongLong();
    return ime(preslovi(naziv), sirina, prefiks, [&](const QString& kandidat) -> qint64 {
        return con
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE NazivKasa = ? AND Sifra <> ?"),
                    {kandidat, vlastita})
            .toLongLong();
    });
}

bool prepisPlu(ado::Connection& con, int sirina, QString* greska)
{
    if (sirina == 0)
        sirina = sirinaNazivaKase(con);
    struct Red
    {
        qint64 sifra;
        QString artikal;
        QString naziv;
    };
    // Empty names go first and missing names second, each pass with its own transaction. The name
    // counts are rebuilt per pass, so the second pass also counts the names the first one wrote.
    for (const bool prazni : {true, false}) {
        // The names given in a pass are written at its end, so every look-up
        // of the pass sees the stored table: its names are counted once here.
        QHash<QString, qint64> zauzeti;
        std::vector<Red> redovi;
        {
            // The query lives in its own block, so it is gone before the transaction and the
            // updates of the same table begin.
            QSqlQuery q;
            q.setForwardOnly(true);
            // The counts are read at width 16 only, since ime asks for them at no other width.
            if (sirina == kSiroki) {
                if (!con.select(q, QStringLiteral("SELECT NazivKasa, COUNT(*) FROM Artikli "
                                                  "WHERE NazivKasa IS NOT NULL GROUP BY NazivKasa"))) {
                    postavi(greska, con.lastErrorText());
                    return false;
                }
                while (q.next())
                    zauzeti.insert(q.value(0).toString(), q.value(1).toLongLong());
            }
            const QString uslov = prazni ? QStringLiteral("NazivKasa = ''") : QStringLiteral("NazivKasa IS NULL");
            if (!con.select(q, QStringLiteral("SELECT Sifra, Artikal, NazivArtikla FROM Artikli WHERE ") + uslov
                                   + QStringLiteral(" AND Sifra > 0 AND Artikal IS NOT NULL "
                                                    "AND NazivArtikla IS NOT NULL ORDER BY Sifra"))) {
                postavi(greska, con.lastErrorText());
                return false;
            }
            while (q.next())
                redovi.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
        }
        // A pass without rows opens no transaction, and the run goes on to the next pass.
        if (redovi.empty())
            continue;

        ado::Transaction tx(con);
        if (!tx.isActive()) {
            postavi(greska, con.lastErrorText());
            return false;
        }
        ado::PreparedStatement upis(con, QStringLiteral("UPDATE Artikli SET NazivKasa = ? WHERE Sifra = ?"));
        for (const Red& r : redovi) {
            // The item code is passed as stored, without preslovi. In the second pass the row's
            // own NazivKasa is NULL and so missing from the counts, which is why nothing is taken
            // off there.
            const QString naziv = ime(preslovi(r.naziv), sirina, prazni ? r.artikal : QString(),
                                      [&](const QString& kandidat) {
                                          // The row's own stored name ('' in the first pass) is not another's.
                                          return zauzeti.value(kandidat) - (prazni && kandidat.isEmpty() ? 1 : 0);
                                      });
            if (!upis.run({naziv, r.sifra})) {
                postavi(greska, con.lastErrorText());
                return false;
            }
        }
        if (!tx.commit()) {
            postavi(greska, con.lastErrorText());
            return false;
        }
    }
    return true;
}

QVariant sledeciPlu(ado::Connection& con, int tip)
{
    // MAX over no rows still returns one row holding NULL, hence the null test. Gaps are not
    // reused: with 3 and 41 in use the answer is 42. The number is only read here, not reserved.
    const QVariant v = con.scalar(QStringLiteral("SELECT MAX(Plu) FROM Artikli WHERE Tip = ?"), {tip});
    if (v.isNull())
        return {};
    return QVariant(v.toLongLong() + 1);
}

QVariant sledeciPluFp(ado::Connection& con)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT MAX(PluFp) AS MaxPlu FROM Artikli"));
    if (v.isNull())
        return {};
    return QVariant(v.toLongLong() + 1);
}

void PodesavanjaVage::ucitaj()
{
    const QString sekcija = QStringLiteral("BarkodTezina");
    const auto procitaj = [&](const QString& kljuc, const QString& podrazumevano) {
        QString v = MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
        // A blank value counts as missing. Other values come back untrimmed, so formirajBarkod
        // trims the two lengths itself before converting them, while a prefix is used exactly as
        // stored.
        if (v.trimmed().isEmpty()) {
            v = podrazumevano;
            MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, v);
        }
        return v;
    };
    // Once loaded, these fields are not read again. That matters for prefiks, which formirajBarkod
    // overwrites: a later call of ucitaj leaves the changed prefix in place.
    if (!m_ucitano) {
        prefiks = procitaj(QStringLiteral("Tip28"), QStringLiteral("28"));
        duzina = procitaj(QStringLiteral("Duzina"), QStringLiteral("4"));
        duzinaEana = procitaj(QStringLiteral("DuzinaEANa"), QStringLiteral("7"));
        polje = procitaj(QStringLiteral("Polje"), QStringLiteral("Plu"));
        m_ucitano = true;
    }
    for (int i = 0; i < 3; ++i)
        if (!m_tipovi[i]) {
            tip[i] = procitaj(QStringLiteral("Tip%1").arg(i + 1), QStringLiteral("28"));
            m_tipovi[i] = true;
        }
}

QString porukaBezIzvora()
{
    return QStringLiteral("Prvo se mora dati sifra ili plu da bi formirao barkod za artikal");
}

BarkodVage formirajBarkod(PodesavanjaVage& p, const QVariant& izvor, const QVariant& tip)
{
    p.ucitaj();
    BarkodVage b;
    // From here on, a plain return of b means NijeMoguce, the initial value of ishod.
    if (izvor.isNull() || izvor.toString().trimmed().isEmpty()) {
        b.ishod = BarkodVage::BezIzvora;
        return b;
    }
    bool broj = false;
    const qint64 vrednost = izvor.toString().trimmed().toLongLong(&broj);
    if (!broj) {
        // A decimal or a text: a whole value is still a value, anything else no code.
        const double d = izvor.toDouble(&broj);
        // "12.0" is coded as 12, while "12.5" or a word gives no code. The second call receives an
        // integer, so it does not come back to this branch; "0.0" ends there as BezIzvora.
        if (!broj || d != double(qint64(d)))
            return b;
        return formirajBarkod(p, QVariant(qint64(d)), tip);
    }
    if (vrednost == 0) {
        b.ishod = BarkodVage::BezIzvora;
        return b;
    }
    bool ok1 = false, ok2 = false;
    const int duzina = p.duzina.trimmed().toInt(&ok1);
    const int duzinaEana = p.duzinaEana.trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || duzina < 0)
        return b;
    const int t = tip.isNull() ? 0 : tip.toInt();
    // The switch outlives the call. An item whose type is null or outside 1 to 3 takes the prefix
    // left by the last scale type coded with the same p.
    if (t >= 1 && t <= 3)
        p.prefiks = p.tip[t - 1];

    // The value is padded to six digits and its last duzina characters are kept: with 4, 7 gives
    // "0007" and 12345 gives "2345". A duzina above the padded length takes the whole text.
    const QString cifre = (vrednost < 0 ? QStringLiteral("-") + QStringLiteral("%1").arg(-vrednost, 6, 10, QChar(u'0'))
                                        : QStringLiteral("%1").arg(vrednost, 6, 10, QChar(u'0')))
                              .right(duzina);
    // Short codes are filled with zeros on the right and get no check digit: prefix "28", digits
    // "2345" and length 7 give "2823450". A length of 0 or less leaves nothing and ends as
    // NijeMoguce.
    if (duzinaEana <= 8) {
        b.barkod = (p.prefiks + cifre + QStringLiteral("00000000")).left(std::max(duzinaEana, 0));
        b.ishod = b.barkod.isEmpty() ? BarkodVage::NijeMoguce : BarkodVage::Formiran;
        return b;
    }
    // Every length from 9 up gives the same 13 characters: a 12-character body such as
    // "282345000000", then the check digit. The digit test also turns away a minus sign that
    // survived the cut.
    const QString telo = (p.prefiks + cifre + QStringLiteral("000000000000")).left(12);
    static const QRegularExpression cifreSamo(QStringLiteral("^[0-9]{12}$"));
    if (!cifreSamo.match(telo).hasMatch())
        return b;   // an EAN-13 carries digits only
    b.barkod = telo + modBarKod::KontrolnaCifra(telo);
    b.ishod = BarkodVage::Formiran;
    return b;
}

bool jeKolonaArtikla(ado::Connection& con, const QString& kolona)
{
    // The column name is later joined into the text of a SELECT, where it cannot be bound as a
    // parameter, so it must be a plain identifier before the catalogue is even asked.
    static const QRegularExpression ime(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ime.match(kolona).hasMatch())
        return false;
    const QStringList kolone = db::catalogColumns(con, kArtikli);
    for (const QString& k : kolone)
        if (k.compare(kolona, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString porukaDuplikata(const QString& artikal, const QString& naziv)
{
    return QStringLiteral("Artikal: ") + artikal + u' ' + naziv
           + QStringLiteral(" nemože imati barkod jer ovakav barkod već postoji, za ovaj artikal se mora dodeliti "
                            "druga šifra. Problem je što se u barkod uzimaju samo poslednje četri cifre iz šifre pa "
                            "se može ovo desiti");
}

bool upisBarkodovaZaVage(ado::Connection& con, PodesavanjaVage& p,
                         const std::function<void(const QString&, const QString&)>& duplikat, QString* greska)
{
    p.ucitaj();
    const bool kolona = jeKolonaArtikla(con, p.polje.trimmed());
    struct Red
    {
        qint64 sifra;
        QString artikal;
        QString naziv;
        QVariant tip;
        QVariant izvor;
    };
    std::vector<Red> redovi;
    std::vector<std::pair<QString, QString>> odbijeni;

    ado::Transaction tx(con);
    if (!tx.isActive()) {
        postavi(greska, con.lastErrorText());
        return false;
    }
    // Clearing comes before the barcodes are read, so the map below holds none from types 1 to 3
    // and a repeated run does not collide with its own earlier codes. It is part of the
    // transaction, so a failed run brings the old codes back.
    if (!con.execute(QStringLiteral("UPDATE Artikli SET Barkod = NULL WHERE Tip > 0 AND Tip < 4"))) {
        postavi(greska, con.lastErrorText());
        return false;
    }
    QHash<QString, qint64> barkodovi;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, QStringLiteral("SELECT Sifra, Barkod FROM Artikli WHERE Barkod IS NOT NULL"))) {
            postavi(greska, con.lastErrorText());
            return false;
        }
        while (q.next())
            barkodovi.insert(q.value(1).toString(), q.value(0).toLongLong());
        // With no usable column a literal NULL takes its place, which keeps the statement valid
        // and the source value at index 4.
        const QString izvor = kolona ? p.polje.trimmed() : QStringLiteral("NULL");
        // The order decides who keeps a shared code. With four digits and one prefix, PLU 2345 and
        // 12345 form the same barcode, and the item with the lower Sifra gets it.
        if (!con.select(q, QStringLiteral("SELECT Sifra, Artikal, NazivArtikla, Tip, ") + izvor
                               + QStringLiteral(" FROM Artikli WHERE Tip > 0 AND Tip < 4 AND Plu > 0 ORDER BY Sifra"))) {
            postavi(greska, con.lastErrorText());
            return false;
        }
        while (q.next())
            redovi.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3),
                              q.value(4)});
    }

    ado::PreparedStatement upis(con, QStringLiteral("UPDATE Artikli SET Barkod = ?, Decimale = ? WHERE Sifra = ?"));
    const QVariant da = con.toDbValue(true);
    for (const Red& r : redovi) {
        // Leaving the loop still reaches the commit, so the clearing above is kept.
        if (!kolona)
            break;   // no column to code: every scale item stays without a code
        const BarkodVage b = formirajBarkod(p, r.izvor, r.tip);
        // A row skipped here keeps the cleared barcode, and its Decimale is not touched; a row
        // refused as a duplicate below is still updated and does get Decimale.
        if (b.ishod != BarkodVage::Formiran)
            continue;
        QVariant barkod = b.barkod;
        const auto drugi = barkodovi.constFind(b.barkod);
        if (drugi != barkodovi.constEnd() && drugi.value() != r.sifra) {
            // The code is another item's: this one is kept without a barcode.
            odbijeni.emplace_back(r.artikal, r.naziv);
            barkod = QVariant(QMetaType::fromType<QString>());
        } else {
            // Recording the new code lets later rows of this run collide with it, not just with
            // codes already stored.
            barkodovi.insert(b.barkod, r.sifra);
        }
        if (!upis.run({barkod, da, r.sifra})) {
            postavi(greska, con.lastErrorText());
            return false;
        }
    }
    if (!tx.commit()) {
        postavi(greska, con.lastErrorText());
        return false;
    }
    // Duplicates are reported only after the commit, so the callback does not run inside the open
    // transaction and hears nothing of a run that failed.
    if (duplikat)
        for (const auto& [artikal, naziv] : odbijeni)
            duplikat(artikal, naziv);
    return true;
}

} // namespace vrk::master::kasa
