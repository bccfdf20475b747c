/*
 * Carries a till document from its proposed number to its deletion, and prepares the settings,
 * line table and queries the till works with. noviDokument proposes numbers without reserving
 * them, postaviNoviDokument puts them on the added row, and sacuvajZaglavlje checks them again
 * under the numbering lock before it writes row and counter together. Saving and deleting both ask
 * KasaPazar whether the day is open, and do so inside the transaction that writes whenever a new
 * header is inserted or a document is deleted. State lives in the database, the settings file and
 * the caller's recordset; the functions pass results by value, by reference or through an optional
 * error text.
 */
#include "retail/till/KasaPodaci.h"
#include "retail/till/KasaPazar.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoBrisanje.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Audit.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtSql/QSqlQuery>

namespace vrk::retail::kasa {

namespace {

const QString kKasa = QStringLiteral("Kasa");

// An integer setting: below 200 the default is used and the file keeps
// what it holds; an empty one is written with the default.
int celobrojno(const QString& kljuc, int podrazumevano)
{
    const QString v = MojModul::IniVrednost(QStringLiteral("GET"), kKasa, kljuc).trimmed();
    if (v.isEmpty()) {
        MojModul::IniVrednost(QStringLiteral("WRITE"), kKasa, kljuc, QString::number(podrazumevano));
        return podrazumevano;
    }
    // Text that is not a whole number leaves ok false and falls back to the default, as a low
    // number does: 150 and "20a" both give podrazumevano, while 211 gives 211.
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n >= 200 ? n : podrazumevano;
}

// Reads a yes or no setting written either as a word or as a number. True and False match in any
// letter case, 1 and -1 are yes, 0 is no, and text that is neither reads as no. An empty key is
// stored as 0, so a read can write to the settings.
bool daNe(const QString& kljuc)
{
    const QString v = MojModul::IniVrednost(QStringLiteral("GET"), kKasa, kljuc).trimmed();
    if (v.isEmpty()) {
        MojModul::IniVrednost(QStringLiteral("WRITE"), kKasa, kljuc, QStringLiteral("0"));
        return false;
    }
    if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // The C locale makes the decimal sign a point whatever the workstation's language, so one
    // settings file reads the same everywhere.
    const double d = QLocale::c().toDouble(v, &ok);
    return ok && d != 0;
}

// Returns false in every case, so that a caller can store the reason and leave in one return
// statement. greska may be null when the caller does not want the text.
bool neuspeh(ado::Connection& con, QString* greska)
{
    if (greska)
        *greska = con.lastErrorText();
    return false;
}

// Runs the statements of one upgrade step in one transaction.
bool korak(ado::Connection& con, const QList<std::pair<QString, QVariantList>>& naredbe, QString* greska)
{
    ado::Transaction tr(con);
    if (!tr.isActive())
        return neuspeh(con, greska);
    for (const auto& [sql, params] : naredbe)
        if (!con.execute(sql, params)) {
            // The error text is fetched before the rollback, which might otherwise replace it with
            // its own outcome.
            const bool r = neuspeh(con, greska);
            tr.rollback();
            return r;
        }
    return tr.commit() || neuspeh(con, greska);
}

// With names on the lines, Izlaz.* already brings Barkod, Naziv and Jm. The item's columns of
// those names are then left out, as the result would otherwise hold each of them twice and a
// lookup by name would be ambiguous.
QString clanakKolona(bool unosNaziva)
{
    return unosNaziva ? QStringLiteral("a.Artikal AS Artikal, a.Sifra AS ASifra, a.Tarifa AS TarifaAr, a.Plu")
                      : QStringLiteral("a.Artikal AS Artikal, a.Sifra AS ASifra, a.Barkod, a.NazivArtikla AS Naziv, "
                                       "a.Jm, a.Tarifa AS TarifaAr, a.Plu");
}

// A condition that is not blank must already begin with Where, since this one is joined to it with
// And. The default " Where 1 = 1 " meets that and changes nothing in the result.
QString uslovResync(const QString& uslov)
{
    return uslov.trimmed().isEmpty() ? QStringLiteral(" Where Izlaz0.Broj = ? ")
                                     : uslov + QStringLiteral(" And Izlaz0.Broj = ? ");
}

} // namespace

Podesavanja procitajPodesavanja()
{
    Podesavanja p;
    p.promena = celobrojno(QStringLiteral("Promena"), kParagonBlok);
    p.zabranaCena = daNe(QStringLiteral("ZabranaCena"));
    p.zabranaIzmena = daNe(QStringLiteral("ZabranaIzmena"));
    p.unosNaziva = daNe(QStringLiteral("UnosNaziva"));
    p.praviDostav = daNe(QStringLiteral("PraviDostav"));
    p.prikazStanja = daNe(QStringLiteral("PrikazStanja"));
    p.defPromena = celobrojno(QStringLiteral("DefPromena"), kRacunMP);
    const QString report = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"),
                                                 QStringLiteral("Report MP"));
    // The test ignores surrounding blanks, but a name that is present is kept exactly as stored.
    // When it is blank, the default already held in p.reportMP is both written and returned.
    if (report.trimmed().isEmpty())
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report MP"),
                              p.reportMP);
    else
        p.reportMP = report;
    return p;
}

void upisiPrikazStanja(bool prikazStanja)
{
    // Writes 1 or 0, forms that daNe reads back as yes and no.
    MojModul::IniVrednost(QStringLiteral("WRITE"), kKasa, QStringLiteral("PrikazStanja"),
                          prikazStanja ? QStringLiteral("1") : QStringLiteral("0"));
}

int placanjeZaVrstu(int promena)
{
    switch (promena) {
    case 205: return 1;
    case 206: return 2;
    case 211: return 1;
    case 212: return 2;
    case 213: return 3;
    case 214: return 4;
    default: return -1;
    }
}

bool nadogradiStavke(ado::Connection& con, bool& unosNaziva, const QString& godina, Money stopa, Money stopa2,
                     QString* greska)
{
    QStringList kolone = db::catalogColumns(con, QStringLiteral("Izlaz"));
    // An empty column list is taken to mean that the table is missing. It has to stop here,
    // because every later step alters or updates Izlaz.
    if (kolone.isEmpty()) {
        if (greska)
            *greska = QStringLiteral("Tabela Izlaz ne postoji.");
        return false;
    }
    // The lambda holds kolone by reference, so the list read again after the first step is what
    // the later OKup test sees. With the old list that test would add OKup a second time and fail.
    auto ima = [&](const char* k) { return kolone.contains(QLatin1String(k), Qt::CaseInsensitive); };

    if (unosNaziva && !ima("Naziv")) {
        const int odgovor = MojModul::PrikaziPoruku(
            QStringLiteral("Promena strukture tabele za unos naziva artikala direktno u stavke"),
            MsgYesNo | MsgQuestion, QStringLiteral("Promena Strukture tabele"));
        if (odgovor != MsgYes) {
            // Clears the caller's own flag: queries built afterwards must take names from Artikli,
            // as the lines have no Naziv column.
            unosNaziva = false;
        } else {
            // SQLite adds one column a statement; the columns still come in one step.
            QList<std::pair<QString, QVariantList>> n{
                {QStringLiteral("ALTER TABLE Izlaz ADD Naziv VARCHAR(100) NULL"), {}},
                {QStringLiteral("ALTER TABLE Izlaz ADD Jm VARCHAR(3) NULL"), {}},
                {QStringLiteral("ALTER TABLE Izlaz ADD Barkod VARCHAR(13) NULL"), {}},
                {QStringLiteral("ALTER TABLE Izlaz ADD Artikal VARCHAR(13)"), {}}};
            // The marks set below need their column: a table without it gets
            // it here, so that its lines come out marked.
            if (!ima("OKup"))
                n.append({QStringLiteral("ALTER TABLE Izlaz ADD OKup SMALLINT"), {}});
            // The bar code is copied only on Postgres; with another dialect the new column stays
            // NULL here. Names are cut to 100 characters and bar codes to 13, the widths declared
            // above, because Postgres refuses a longer value.
            const bool server = con.dialect() == ado::Dialect::Postgres;
            n.append({QStringLiteral("UPDATE Izlaz SET Naziv = (SELECT SUBSTR(a.NazivArtikla, 1, 100) FROM Artikli a "
                                     "WHERE a.Sifra = Izlaz.Sifra), Jm = (SELECT a.Jm FROM Artikli a WHERE a.Sifra = "
                                     "Izlaz.Sifra), Artikal = (SELECT a.Artikal FROM Artikli a WHERE a.Sifra = "
                                     "Izlaz.Sifra)%1 WHERE EXISTS (SELECT 1 FROM Artikli a WHERE a.Sifra = Izlaz.Sifra)")
                          .arg(server ? QStringLiteral(", Barkod = (SELECT SUBSTR(a.Barkod, 1, 13) FROM Artikli a "
                                                       "WHERE a.Sifra = Izlaz.Sifra)")
                                      : QString()),
                      {}});
            // This has to come after the statements that add the columns, as korak runs the list
            // in order. Lines come out marked here, whereas the step below, which adds OKup alone,
            // leaves them unmarked.
            n.append({QStringLiteral("UPDATE Izlaz SET OKup = 1, Iznos = round_he(Kolicina * Cena, 2)"), {}});
            if (!korak(con, n, greska))
                return false;
            kolone = db::catalogColumns(con, QStringLiteral("Izlaz"));
        }
    }
    if (!ima("OKup")
        && !korak(con,
                  {{QStringLiteral("ALTER TABLE Izlaz ADD OKup SMALLINT"), {}},
                   {QStringLiteral("UPDATE Izlaz SET OKup = 0"), {}}},
                  greska))
        return false;
    // Runs on each successful pass through here, not just on an old table. It fills tariffs that
    // are NULL and leaves the others alone, so repeating it does no harm, and a line whose item is
    // gone keeps its NULL.
    if (!korak(con,
               {{QStringLiteral("UPDATE Izlaz SET Tarifa = (SELECT a.Tarifa FROM Artikli a WHERE a.Sifra = Izlaz.Sifra) "
                                "WHERE Tarifa IS NULL AND EXISTS (SELECT 1 FROM Artikli a WHERE a.Sifra = Izlaz.Sifra)"),
                 {}}},
               greska))
        return false;
    // Compares text, which orders four-digit years as numbers: "2014" passes and "2013" does not.
    // Only lines with Stopa equal to 0 are touched; a NULL rate does not match the condition, and
    // a rate already set is kept.
    if (godina.left(4) > QStringLiteral("2013")) {
        const QString sql = QStringLiteral("UPDATE Izlaz SET Stopa = ? WHERE Tarifa = ? AND Stopa = 0");
        if (!korak(con,
                   {{sql, {stopa.rounded(2, Rounding::HalfEven).toDouble(), QStringLiteral("P1")}},
                    {sql, {stopa2.rounded(2, Rounding::HalfEven).toDouble(), QStringLiteral("P2")}}},
                   greska))
            return false;
    }
    return true;
}

QString porukaOtvaranja(const QString& tekstGreske, int brojGreske)
{
    return QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze podataka.\n%1\n%2")
        .arg(tekstGreske)
        .arg(brojGreske);
}

QString upitZaglavlja(const QString& uslov)
{
    // The left join keeps a document whose customer is not in Partneri; NazivFirme and PPartner
    // are then NULL. PPartner has its own name because Izlaz0.* already brings a Partner column.
    return QStringLiteral("SELECT Izlaz0.*, p.NazivFirme, p.Partner AS PPartner FROM Izlaz0 LEFT JOIN Partneri p "
                          "ON Izlaz0.Partner = p.Partner")
        + uslov + QStringLiteral(" ORDER BY Dokument");
}

QString resyncZaglavlja(const QString& uslov)
{
    // The column list is the same as in upitZaglavlja, so that a row read again fits the list it
    // came from; a column added to one belongs in the other.
    return QStringLiteral("SELECT Izlaz0.*, p.NazivFirme, p.Partner AS PPartner FROM Izlaz0 LEFT JOIN Partneri p "
                          "ON Izlaz0.Partner = p.Partner")
        + uslovResync(uslov);
}

QString upitStavki(qint32 broj, bool unosNaziva)
{
    return QStringLiteral("SELECT %1, Izlaz.* FROM Izlaz LEFT JOIN Artikli a ON Izlaz.Sifra = a.Sifra "
                          "WHERE Izlaz.Broj = %2 ORDER BY Izlaz.RedBroj")
        .arg(clanakKolona(unosNaziva))
        .arg(broj);
}

QString resyncStavki(bool unosNaziva)
{
    // Broj and RedBroj together pick out one line, bound in that order. The columns are those of
    // upitStavki, for the same reason as with the headers.
    return QStringLiteral("SELECT %1, Izlaz.* FROM Izlaz LEFT JOIN Artikli a ON Izlaz.Sifra = a.Sifra "
                          "WHERE 1 = 1 AND Izlaz.Broj = ? AND Izlaz.RedBroj = ?")
        .arg(clanakKolona(unosNaziva));
}

Money iznosStavke(double kolicina, Money cena)
{
    // Both as currency: four decimals each, the product rounded once.
    const Money k = Money::fromDouble(kolicina);
    // The product is formed in 128 bits so that large factors do not overflow. For 1.5 at 2.35 the
    // units are 15000 and 23500, the product 352500000; divided by 1000000 that is 352.5 cents,
    // which goes to the even 352. Times 100 gives 35200 units, or 3.52.
    const __int128 proizvod = __int128(k.units()) * cena.units();  // units of 1e-8
    return Money::fromUnits(roundedDivide(proizvod, 1000000, Rounding::HalfEven) * 100);
}

// Since nothing is reserved, two tills may be offered the same pair at the same time. That is
// settled in sacuvajZaglavlje, so the numbers are not final until the row is saved. On false, out
// may already hold a Broj and should not be used.
bool noviDokument(ado::Connection& con, int promena, const QString& objekat, NoviBroj& out)
{
    qint32 n = 0;
    out.broj = MojModul::DajBrojacTabele(QStringLiteral("Izlaz0"), con, false, n, QStringLiteral("Broj"));
    if (out.broj <= 0)
        return false;
    bool upis = false;
    qint32 b = 0;
    out.dokument = MojModul::DajBrojDokumenta(promena, app::opcije().BrojacObjekatPrefix ? objekat : QString(), con,
                                              upis, b, QStringLiteral("Izlaz0"), false);
    return !out.dokument.isEmpty();
}

void postaviNoviDokument(ado::Recordset& rs0, const NoviBroj& n, int promena, const QString& objekat,
                         const QDate& danas)
{
    rs0.setValue(QStringLiteral("Datum"), danas);
    rs0.setValue(QStringLiteral("Objekat"), objekat);
    rs0.setValue(QStringLiteral("Broj"), n.broj);
    rs0.setValue(QStringLiteral("Promena"), promena);
    rs0.setValue(QStringLiteral("Partner"), QStringLiteral("0000"));
    rs0.setValue(QStringLiteral("Valuta"), danas);
    rs0.setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    rs0.setValue(QStringLiteral("Placeno"), 0);
    // A payment kind already on the row is kept, so a caller that wants another than 1 sets it
    // before this call.
    if (rs0.isNull(QStringLiteral("Placanje")))
        rs0.setValue(QStringLiteral("Placanje"), 1);
    rs0.setValue(QStringLiteral("Iznos"), QVariant::fromValue(Money()));
    rs0.setValue(QStringLiteral("OK"), 0);
    rs0.setValue(QStringLiteral("Knjizeno"), 0);
    rs0.setValue(QStringLiteral("Dokument"), n.dokument);
}

QString porukaDuplikata()
{
    return QStringLiteral("Prethodni dokument nije pravilno upisan. Ponovite unos novog dokumenta.");
}

bool izmenaZaglavljaDozvoljena(ado::Recordset& rs0)
{
    ado::Connection* con = rs0.activeConnection();
    if (!con)
        return false;
    // Neither the document as stored nor the day it is moved to may be a
    // posted one.
    const QString objekat = MojModul::NzTekst(rs0.value(QStringLiteral("Objekat"))).trimmed();
    const QDate datum = MojModul::NzDatum(rs0.value(QStringLiteral("Datum")));
    const qint32 broj = MojModul::NzCeo(rs0.value(QStringLiteral("Broj")));
    // The first check reads the stored document by its Broj, the second uses the shop and date now
    // on the row. Moving a counted sale from a posted 3rd to an open 5th is thus refused by the
    // first, the opposite move by the second. As && stops at the first refusal, the user sees one
    // message.
    return danDozvoljava(stanjeDokumenta(*con, broj), Radnja::Izmena)
           && danDozvoljava(stanjeDana(*con, objekat, datum), Radnja::Izmena);
}

Upis sacuvajZaglavlje(ado::Recordset& rs0, bool novi, const QString& objekatBrojaca, QString* greska)
{
    ado::Connection* con = rs0.activeConnection();
    if (!con)
        return Upis::Greska;
    const QString objekat = MojModul::NzTekst(rs0.value(QStringLiteral("Objekat"))).trimmed();
    const QDate datum = MojModul::NzDatum(rs0.value(QStringLiteral("Datum")));
    if (!novi) {
        if (!izmenaZaglavljaDozvoljena(rs0))
            return Upis::Odbijeno;
        if (rs0.update())
            return Upis::Sacuvano;
        // Here the row counts as saved although update reported failure. greska is filled all the
        // same, so a caller must go by the returned Upis and not by whether there is a text.
        if (con->alreadySaved()) {
            if (greska)
                *greska = con->lastErrorText();
            return Upis::Sacuvano;
        }
        if (greska)
            *greska = rs0.lastError().description;
        return Upis::Greska;
    }
    const int promena = MojModul::NzCeo(rs0.value(QStringLiteral("Promena")));
    // The text is worked out by the caller before the rollback inside runs, so it still describes
    // the failure that led here.
    auto neuspeo = [&](ado::Transaction& tr, const QString& tekst) {
        if (greska)
            *greska = tekst;
        tr.rollback();
        return Upis::Greska;
    };
    // The number proposed when the document was begun may have been taken
    // by another till since: under the lock the document takes the next
    // free one, so that what the cashier typed is saved, never dropped.  A
    // writer that does not take the lock (a package being received) can
    // still take the number between the check and the insert: the save is
    // then tried again.
    for (int pokusaj = 0; pokusaj < 5; ++pokusaj) {
        ado::Transaction tr(*con);
        if (!tr.isActive() && con->alreadySaved()) {
            // The save before, whose answer was lost, stands: the receipt
            // is in the books once.
            if (greska)
                *greska = con->lastErrorText();
            return Upis::Sacuvano;
        }
        if (!tr.isActive() || !db::lockNumbering(*con))
            return neuspeo(tr, con->lastErrorText());
        // Under the lock the takings of the day are not posted meanwhile by
        // another workstation's posting, which takes it too.
        if (const StanjeDana dan = stanjeDana(*con, objekat, datum); dan.zatvoren()) {
            // Rolls back before the message, so that the transaction does not stay open, with
            // other tills waiting for the numbering lock, while the cashier reads.
            tr.rollback();
            danDozvoljava(dan, Radnja::Novi);
            return Upis::Odbijeno;
        }
        qint32 broj = MojModul::NzCeo(rs0.value(QStringLiteral("Broj")));
        // If 120 was proposed and has since been saved by another till, a new number is fetched
        // and put on the row. A proposed number that is still free is kept, so the cashier
        // normally sees it unchanged.
        if (broj <= 0 || MojModul::PostojiBroj(*con, QStringLiteral("Izlaz0"), broj)) {
            qint32 n = 0;
            broj = MojModul::DajBrojacTabele(QStringLiteral("Izlaz0"), *con, false, n, QStringLiteral("Broj"));
            if (broj <= 0)
                return neuspeo(tr, con->lastErrorText());
            rs0.setValue(QStringLiteral("Broj"), broj);
        }
        // The same for the document number.
        const QString dokument = MojModul::NzTekst(rs0.value(QStringLiteral("Dokument")));
        if (MojModul::PostojiDokument(*con, QStringLiteral("Izlaz0"), dokument)) {
            bool upis = false;
            qint32 b = 0;
            const QString drugi = MojModul::DajBrojDokumenta(
                promena, app::opcije().BrojacObjekatPrefix ? objekatBrojaca : QString(), *con, upis, b,
                QStringLiteral("Izlaz0"), false);
            if (drugi.isEmpty())
                return neuspeo(tr, QStringLiteral("Broj dokumenta nije moguće dodeliti."));
            rs0.setValue(QStringLiteral("Dokument"), drugi);
        }
        if (!rs0.update()) {
            // SQLSTATE 23000 is an integrity violation, which is what a number taken in the
            // meantime causes. The next round begins a new transaction, finds the number in use
            // and fetches another. Other errors end the save at once, and a fifth violation ends
            // in the message below the loop.
            if (rs0.lastError().sqlState == QStringLiteral("23000")) {
                tr.rollback();
                continue;
            }
            return neuspeo(tr, rs0.lastError().description);
        }
        // The counter is written with the Broj really saved and in the same transaction, so header
        // and counter are committed together or not at all.
        if (MojModul::DajBrojacTabele(QStringLiteral("Izlaz0"), *con, true, broj) <= 0 || !tr.commit())
            return neuspeo(tr, con->lastErrorText());
        return Upis::Sacuvano;
    }
    if (greska)
        *greska = QStringLiteral("Broj dokumenta nije moguće dodeliti.");
    return Upis::Greska;
}

bool izracunajZbirove(ado::Connection& con, qint32 broj, Zbirovi& z)
{
    z = Zbirovi{};
    // Each line is rounded before summing, first the gross and then the net, so the total agrees
    // with the printed amounts of the lines. For 3 at 3.33 with Rabat 10 the gross is 9.99, the
    // net 8.991 becomes 8.99 and the discount 0.999 becomes 1.00.
    const QString neto = QStringLiteral("SUM(round_he(round_he(Kolicina * Cena, 2) * (1 - Rabat / 100.0), 2))");
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT %1, SUM(round_he(Kolicina * Cena, 2)), "
                                   "SUM(round_he(round_he(Kolicina * Cena, 2) * (Rabat / 100.0), 2)) "
                                   "FROM Izlaz WHERE Broj = ? AND OKup <> 0 GROUP BY Broj")
                        .arg(neto),
                    {broj}))
        return false;
    // With GROUP BY a document that has no marked lines yields no row, and the sums stay at the
    // zeros set above. z is complete only when the function returns true, as the second query can
    // fail after these are filled.
    if (q.next()) {
        z.oznaceniNeto = MojModul::ZaokruziIznos(q.value(0), 2);
        z.oznaceniBruto = MojModul::ZaokruziIznos(q.value(1), 2);
        z.oznaceniRabat = MojModul::ZaokruziIznos(q.value(2), 2);
    }
    QSqlQuery d;
    if (!con.select(d, QStringLiteral("SELECT %1, MAX(RedBroj) FROM Izlaz WHERE Broj = ? GROUP BY Broj").arg(neto),
                    {broj}))
        return false;
    if (d.next()) {
        z.ukupno = MojModul::ZaokruziIznos(d.value(0), 2);
        z.poslednjiRedBroj = d.value(1).toInt();
    }
    return true;
}

bool ponistiOznake(ado::Connection& con, qint32 broj)
{
    return con.execute(QStringLiteral("UPDATE Izlaz SET OKup = 0 WHERE Broj = ?"), {broj});
}

// For a posted document zalihe is returned as it is, since its quantities are taken to have left
// the stock already. Otherwise, with 10 in stock and lines of 3 and 2, the answer is 5; it goes
// below zero when the lines hold more than the stock.
Money stanjeStavke(ado::Connection& con, qint32 broj, qint32 sifra, Money zalihe, bool knjizeno)
{
    if (knjizeno)
        return zalihe;
    const QVariant v = con.scalar(QStringLiteral("SELECT SUM(Kolicina) FROM Izlaz WHERE Broj = ? AND Sifra = ?"),
                                  {broj, sifra});
    // SUM over no lines is NULL, meaning that the document holds none of the item, so the stock is
    // unchanged.
    if (v.isNull() || !v.isValid())
        return zalihe;
    return zalihe - Money::fromDouble(v.toDouble());
}

bool rasknjiziURobnom(ado::Connection& con, qint32 protokol)
{
    goods::clsRobno robno;
    // The stock class must work on the caller's connection, so that its changes belong to the
    // caller's transaction and are undone with it.
    robno.setKonekcija(&con);
    return robno.BrisiStanje(protokol, false);
}

// The questions are put before the transaction begins, so that none is held open while the user
// decides. What was read for them may be outdated by then, which is why the header and the day are
// checked again inside. A document that is not found gives false without a message.
bool brisiDokument(ado::Connection& con, qint32 broj, const QString& nazivVrste, const Rasknjizavanje& rasknjizi)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Knjizeno, Protokol, Datum FROM Izlaz0 WHERE Broj = ?"), {broj})
        || !q.next())
        return false;
    const bool knjizeno = MojModul::NzDaNe(q.value(0));
    const qint32 protokol = q.value(1).toInt();
    const QDate datum = MojModul::NzDatum(q.value(2));
    const QString naslov = QStringLiteral("Brisanje dokumenta");
    // A sale whose day's takings are posted stays: the books hold it.
    if (!danDozvoljava(stanjeDokumenta(con, broj), Radnja::Brisanje))
        return false;
    if (knjizeno) {
        if (!app::prava().PravoSuperuser && app::opcije().Zabrana) {
            MojModul::PrikaziPoruku(QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen"),
                                    MsgCritical, naslov);
            return false;
        }
        if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje ") + nazivVrste + QStringLiteral(" iz robnog knjigovodstva"),
                                    MsgYesNo | MsgQuestion, QStringLiteral("Prodaja"))
            != MsgYes)
            return false;
    }
    auto nijeUspelo = [&](const QString& tekst) {
        MojModul::PrikaziPoruku(QStringLiteral("Brisanje nije uspelo.\n") + tekst, MsgCritical, naslov);
        return false;
    };
    {
        // Only while the header is as read above: another till or
        // workstation may have posted it since.
        db::VidjenaGlava g;
        g.tabela = QStringLiteral("Izlaz0");
        g.vrednost = broj;
        g.knjizen = knjizeno;
        g.protokol = protokol;
        db::ZakljucanoBrisanje tr(con, g);
        if (!tr.dozvoljeno()) {
            const QString razlog = tr.razlog();
            return nijeUspelo(razlog);
        }
        // Or posted on another workstation since the question.
        if (const StanjeDana dan = stanjeDokumenta(con, broj); dan.zatvoren()) {
            tr.rollback();
            // dan is closed here, so this shows the refusal and returns false.
            return danDozvoljava(dan, Radnja::Brisanje);
        }
        // The un-posting, the lines and the header stand or fall together: a
        // header deleted over a failed un-posting would leave its stock moved.
        if (knjizeno && protokol > 0 && !rasknjizi(con, protokol)) {
            const QString tekst = con.lastErrorText();
            tr.rollback();
            return nijeUspelo(tekst);
        }
        // The chain stops at the first statement that fails, so commit is reached only when both
        // deletes went through.
        if (!con.execute(QStringLiteral("DELETE FROM Izlaz WHERE Broj = ?"), {broj})
            || !con.execute(QStringLiteral("DELETE FROM Izlaz0 WHERE Broj = ?"), {broj}) || !tr.commit()) {
            const QString tekst = con.lastErrorText();
            tr.rollback();
            return nijeUspelo(tekst);
        }
    }
    // Logged after the commit, so a deletion that was rolled back leaves no entry. Unposted
    // documents are not logged. The date comes from the first read, as the row no longer exists.
    if (knjizeno && app::appState().cAudit)
        app::appState().cAudit->WriteLog(
            QStringLiteral("Brisanje paragon bloka"),
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" rn.")
                + QString::number(broj) + QStringLiteral(" od ") + datum.toString(QStringLiteral("dd.MM.yyyy"))
                + QStringLiteral(" korisnik ") + app::appState().KorisnikIme);
    return true;
}

} // namespace vrk::retail::kasa
