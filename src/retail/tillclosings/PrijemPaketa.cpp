/*
 * Copies one till package from the web database into the working one, in three stages: read,
 * check, write. procitaj loads headers, lines and closings into memory as rows laid out in the
 * working tables' column order, and every later step addresses a value by that place. The checks
 * run over these rows before the transaction opens and also build what the write needs: the
 * locations as the list keeps them. The write then renumbers the headers first, because the lines
 * take their new document numbers from the map the headers fill.
 */
#include "retail/tillclosings/PrijemPaketa.h"
#include "retail/tillclosings/PazarKase.h"

#include "db/Counters.h"
#include "db/NumberingLock.h"
#include "db/Tekst.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PreparedStatement.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <vector>

namespace vrk::retail::paketi {

namespace prijempaketa_detail {

// One row of the package in the column order of its working table.
using Red = QVariantList;

// Ties a working table's definition to the places of its columns. A Red has one value per column
// in the same order, so a place from mesto or pisane is valid as an index into any row read for
// that table.
struct Tabela
{
    db::TableDef def;
    QHash<QString, int> kolona;  // folded name -> place

    explicit Tabela(const db::TableDef& d) : def(d)
    {
        for (int i = 0; i < d.columns().size(); ++i)
            kolona.insert(d.columns().at(i).name.toCaseFolded(), i);
    }
    int mesto(const char* ime) const { return kolona.value(QString::fromLatin1(ime).toCaseFolded(), -1); }
    // The columns written: those the package fills in some row and those
    // the receipt sets; a column left empty everywhere takes the table's
    // default.
    QList<int> pisane(const std::vector<QVariantList>& redovi, const QList<int>& uvek) const
    {
        // With rows {5, null, null} and {6, null, 7} and uvek {0}, the result is {0, 2}: place 1
        // is empty in both rows and is left out. The first row then writes an explicit null at
        // place 2, since one statement serves all rows and the default applies only to columns
        // left out.
        QList<int> out;
        for (int i = 0; i < def.columns().size(); ++i) {
            bool ima = uvek.contains(i);
            for (size_t r = 0; !ima && r < redovi.size(); ++r)
                ima = !redovi[r][i].isNull();
            if (ima)
                out << i;
        }
        return out;
    }
    QString insertSql(const QList<int>& kolone) const
    {
        // The question marks follow the order of kolone, so the same list has to be given to pisi
        // when the statement is run.
        QStringList imena, mesta;
        for (int i : kolone) {
            imena << def.columns().at(i).name;
            mesta << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(def.name(), imena.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", ")));
    }
};

db::TableDef tabelaKase(const QString& ime)
{
    for (const db::TableDef& t : db::templates::retailTables())
        if (t.name() == ime)
            return t;
    return db::TableDef(ime);
}

// The package's rows of one table, each in the working table's order; a
// column the package lacks stays empty.
bool procitaj(ado::Connection& web, const QString& izvor, const Tabela& t, const QString& paket, const QString& redosled,
              std::vector<Red>& out, QString* razlog)
{
    QSqlQuery q;
    // The table name and the order go into the text itself, as names cannot be bound; they must
    // come from the code. The package id is bound.
    if (!web.select(q, QStringLiteral("SELECT * FROM %1 WHERE Paket = ? ORDER BY %2").arg(izvor, redosled), {paket})) {
        *razlog = web.lastErrorText();
        return false;
    }
    const QSqlRecord rec = q.record();
    std::vector<int> izvorno(size_t(t.def.columns().size()), -1);
    // Columns are matched by name, so their order in the web table does not matter and extra ones
    // are ignored. A place of -1 marks a missing column.
    for (int i = 0; i < t.def.columns().size(); ++i)
        izvorno[size_t(i)] = rec.indexOf(t.def.columns().at(i).name);
    while (q.next()) {
        Red r;
        r.reserve(int(izvorno.size()));
        for (int i : izvorno)
            r << (i >= 0 ? q.value(i) : QVariant());
        out.push_back(std::move(r));
    }
    return true;
}

QString tekst(const QVariant& v)
{
    // The trimmed form is also the key under which locations are remembered, so every lookup in
    // objekti has to go through this function.
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A date as either database hands it back; invalid when unreadable.
QDateTime datum(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Last attempt: the day alone. "2024-03-05 xyz" fails as a date with time, but its first ten
    // characters give the start of 5 March 2024. When these are no date either, the result stays
    // invalid and the caller refuses the package.
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return d;
}

// Empty, or a finite number whether it comes as a number or as text: a NaN
// or an infinity would be stored as it came and spoil every sum over it.
bool iznosCitljiv(const QVariant& v)
{
    return v.isNull() || !v.isValid() || MojModul::ProcitajBroj(v).has_value();
}

// Every amount and quantity of a row, by its working column's type.
bool brojeviCitljivi(const Tabela& t, const Red& r)
{
    for (int i = 0; i < t.def.columns().size(); ++i) {
        const db::ColumnType tip = t.def.columns().at(i).type;
        if ((tip == db::ColumnType::Money || tip == db::ColumnType::Real) && !iznosCitljiv(r[i]))
            return false;
    }
    return true;
}

bool pisi(ado::PreparedStatement& q, ado::Connection& radna, const Red& r, const QList<int>& kolone, QString* razlog)
{
    QVariantList v;
    v.reserve(kolone.size());
    // Values are bound in the order of kolone, which must be the list the statement was built
    // from.
    for (int i : kolone)
        v << r[i];
    if (q.run(v))
        return true;
    *razlog = radna.lastErrorText();
    return false;
}

// The items of the lines that the working list lacks, checked in batches.
bool nepoznatiArtikli(ado::Connection& radna, const QList<qint64>& sifre, qint64* prvi, QString* razlog)
{
    // Databases limit the parameters of one statement, so 1000 items are asked for as 400, 400 and
    // 200.
    constexpr int kGrupa = 400;
    for (int od = 0; od < sifre.size(); od += kGrupa) {
        const QList<qint64> deo = sifre.mid(od, kGrupa);
        QVariantList v;
        QStringList mesta;
        for (qint64 s : deo) {
            v << s;
            mesta << QStringLiteral("?");
        }
        QSqlQuery q;
        if (!radna.select(q, QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra IN (%1)").arg(mesta.join(u',')), v)) {
            *razlog = radna.lastErrorText();
            // A failed query also answers true, so that the receipt stops. The caller tells the
            // two apart by razlog, which is filled here and left empty for an item that is really
            // unknown.
            return true;
        }
        QSet<qint64> nadjene;
        while (q.next())
            nadjene.insert(q.value(0).toLongLong());
        for (qint64 s : deo)
            if (!nadjene.contains(s)) {
                *prvi = s;
                return true;
            }
    }
    return false;
}

} // namespace prijempaketa_detail

QString porukaVecPrimljen()
{
    return QStringLiteral("paket je već primljen");
}

IshodPrijema primiPaket(ado::Connection& web, ado::Connection& radna, const QString& paket, const Napredak& napredak)
{
    using namespace prijempaketa_detail;
    IshodPrijema ishod;
    // A reference into the result: whatever the helpers write as a reason is already in ishod. As
    // stanje starts as Odbijen, each early return below is a refusal without further setting.
    QString& razlog = ishod.razlog;

    // Received before: its documents carry the id.
    const QVariant vec = radna.scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE NacinOtpreme = ?"), {paket});
    // An invalid value means that the query failed, which must not be taken for a count of zero.
    if (!vec.isValid()) {
        razlog = radna.lastErrorText();
        return ishod;
    }
    if (vec.toLongLong() > 0) {
        ishod.stanje = StanjePrijema::VecPrimljen;
        razlog = porukaVecPrimljen();
        return ishod;
    }

    const Tabela t0(db::templates::izlaz0Table()), t1(db::templates::izlazTable()),
        tz(tabelaKase(QStringLiteral("ZakKasa")));
    std::vector<Red> glave, stavke, zakljucenja;
    // The order of the headers matters: new numbers are handed out in it, so they rise by date,
    // then by Promena, then by the till's number.
    if (!procitaj(web, QStringLiteral("pos_PaketIzlaz0"), t0, paket, QStringLiteral("Datum, Promena, Broj"), glave, &razlog)
        || !procitaj(web, QStringLiteral("pos_PaketIzlaz"), t1, paket, QStringLiteral("Broj, RedBroj"), stavke, &razlog)
        || !procitaj(web, QStringLiteral("pos_PaketZakKasa"), tz, paket, QStringLiteral("Objekat, Kasa, ZakDan, Zakljucenje"),
                     zakljucenja, &razlog))
        return ishod;
    if (glave.empty()) {
        razlog = QStringLiteral("paket nema dokumenata");
        return ishod;
    }

    // Places are looked up once for all rows. They are used as indexes without a further check, so
    // each name here must be a column of the table's template.
    const int gBroj = t0.mesto("Broj"), gPromena = t0.mesto("Promena"), gDokument = t0.mesto("Dokument"),
              gDatum = t0.mesto("Datum"), gObjekat = t0.mesto("Objekat"), gIznos = t0.mesto("Iznos"),
              gIznos2 = t0.mesto("Iznos2"), gNacin = t0.mesto("NacinOtpreme"), gKnjizeno = t0.mesto("Knjizeno"),
              gProtokol = t0.mesto("Protokol"), gPlacanje = t0.mesto("Placanje"), gPartner = t0.mesto("Partner");
    const int sBroj = t1.mesto("Broj"), sSifra = t1.mesto("Sifra"), sKnjizeno = t1.mesto("Knjizeno"),
              sProtokol = t1.mesto("Protokol");
    const int zObjekat = tz.mesto("Objekat"), zKasa = tz.mesto("Kasa"), zDan = tz.mesto("ZakDan"),
              zBroj = tz.mesto("Zakljucenje");

    // Headers: a till type, a readable date and amounts, a listed location.
    QHash<qint64, int> glavaBroja;  // the till's number -> header
    QHash<QString, QString> objekti;  // as sent -> as the list keeps it
    // Each location is checked against the list once and remembered as the list writes it. The
    // write step reads objekti without checking, so every location it uses, in headers and
    // closings alike, must have passed through here.
    const auto proveriObjekat = [&](const QString& sifra) {
        if (objekti.contains(sifra))
            return true;
        QString uBazi;
        if (!master::proveriObjekat(radna, sifra, &razlog, &uBazi))
            return false;
        objekti.insert(sifra, uBazi);
        return true;
    };
    for (int i = 0; i < int(glave.size()); ++i) {
        const Red& g = glave[size_t(i)];
        // A control character (a NUL) in the document number would be kept
        // differently by the two databases and could not be shown; the
        // message shows it as "?".
        if (const QString d = g[gDokument].toString(); MojModul::ImaKontrolniZnak(d)) {
            razlog = QStringLiteral("dokument %1 ima nedozvoljen znak u broju dokumenta").arg(MojModul::VidljiviZnaci(d));
            return ishod;
        }
        bool brojOk = false;
        const qint64 broj = g[gBroj].toLongLong(&brojOk);
        const QString oznaka = tekst(g[gDokument]).isEmpty() ? tekst(g[gBroj]) : tekst(g[gDokument]);
        // Two headers with the same number are refused because their lines, which refer to the
        // header by number alone, could not be told apart.
        if (!brojOk || glavaBroja.contains(broj)) {
            razlog = QStringLiteral("dokument %1 nema ispravan broj").arg(oznaka);
            return ishod;
        }
        glavaBroja.insert(broj, i);
        // The limit itself is refused: 210 is turned away and 211 passes. An empty type counts as
        // 0 and is turned away too.
        if (g[gPromena].toInt() <= zakljucenja::kPoslednjaNeKasa) {
            razlog = QStringLiteral("dokument %1 nije prodaja kase (vrsta %2)").arg(oznaka, tekst(g[gPromena]));
            return ishod;
        }
        if (!datum(g[gDatum]).isValid()) {
            razlog = QStringLiteral("dokument %1 nema ispravan datum").arg(oznaka);
            return ishod;
        }
        if (!iznosCitljiv(g[gIznos]) || !iznosCitljiv(g[gIznos2]) || !brojeviCitljivi(t0, g)) {
            razlog = QStringLiteral("dokument %1 nema ispravan iznos").arg(oznaka);
            return ishod;
        }
        if (!proveriObjekat(tekst(g[gObjekat])))
            return ishod;
    }
    // Lines: each of a header, every header with lines, known items.
    QSet<qint64> saStavkama;
    QSet<qint64> sifreSkup;
    // These columns are checked by name in addition to the check by type, so they are covered
    // whatever type the template gives them.
    const QList<int> iznosiStavke = {t1.mesto("Kolicina"), t1.mesto("Cena"), t1.mesto("Rabat"), t1.mesto("Iznos"),
                                     t1.mesto("Stopa"), t1.mesto("NabCena")};
    for (const Red& s : stavke) {
        const qint64 broj = s[sBroj].toLongLong();
        if (!glavaBroja.contains(broj)) {
            razlog = QStringLiteral("stavka dokumenta %1 nema zaglavlje").arg(broj);
            return ishod;
        }
        saStavkama.insert(broj);
        bool ok = false;
        const qint64 sifra = s[sSifra].toLongLong(&ok);
        if (!ok) {
            razlog = QStringLiteral("stavka dokumenta %1 nema šifru artikla").arg(broj);
            return ishod;
        }
        sifreSkup.insert(sifra);
        bool citljivo = brojeviCitljivi(t1, s);
        for (int k : iznosiStavke)
            citljivo = citljivo && iznosCitljiv(s[k]);
        if (!citljivo) {
            razlog = QStringLiteral("stavka dokumenta %1 nema ispravan iznos").arg(broj);
            return ishod;
        }
    }
    for (const Red& g : glave)
        if (!saStavkama.contains(g[gBroj].toLongLong())) {
            razlog = QStringLiteral("dokument %1 nema stavki").arg(tekst(g[gDokument]).isEmpty() ? tekst(g[gBroj])
                                                                                              : tekst(g[gDokument]));
            return ishod;
        }
    QList<qint64> sifre(sifreSkup.begin(), sifreSkup.end());
    // A set has no fixed order; sorted, the item reported is the smallest unknown one and stays
    // the same when the package is tried again.
    std::sort(sifre.begin(), sifre.end());
    qint64 nepoznat = 0;
    if (nepoznatiArtikli(radna, sifre, &nepoznat, &razlog)) {
        if (razlog.isEmpty())
            razlog = QStringLiteral("artikal %1 ne postoji u šifarniku artikala").arg(nepoznat);
        return ishod;
    }
    // Closings: a listed location, a readable day, none received before.
    for (const Red& z : zakljucenja) {
        if (!proveriObjekat(tekst(z[zObjekat])))
            return ishod;
        const QDateTime dan = datum(z[zDan]);
        if (!dan.isValid()) {
            razlog = QStringLiteral("zaključenje kase %1 nema ispravan dan").arg(tekst(z[zKasa]));
            return ishod;
        }
        if (!brojeviCitljivi(tz, z)) {
            razlog = QStringLiteral("zaključenje %1 kase %2 nema ispravan iznos").arg(tekst(z[zBroj]), tekst(z[zKasa]));
            return ishod;
        }
        // The lookup uses the values in the form the write stores them: the location as the list
        // keeps it and the day without its time. With the raw values, a closing already received
        // could go unnoticed.
        const QVariant ima = radna.scalar(
            QStringLiteral("SELECT COUNT(*) FROM ZakKasa WHERE Objekat = ? AND Kasa = ? AND ZakDan = ? AND Zakljucenje = ?"),
            {objekti.value(tekst(z[zObjekat])), tekst(z[zKasa]), dan.date(), z[zBroj].toInt()});
        if (!ima.isValid()) {
            razlog = radna.lastErrorText();
            return ishod;
        }
        if (ima.toLongLong() > 0) {
            razlog = QStringLiteral("zaključenje %1 kase %2 od %3 je već primljeno")
                         .arg(tekst(z[zBroj]), tekst(z[zKasa]), dan.date().toString(QStringLiteral("dd.MM.yyyy")));
            return ishod;
        }
    }

    // The write, all or nothing.
    ado::Transaction tr(radna);
    // The lock comes before the second look and before the numbers are read, so that two
    // workstations cannot both find the package missing or take the same numbers. The returns
    // below call no rollback: they rely on tr undoing its uncommitted work when it goes out of
    // scope.
    if (!tr.isActive() || !db::lockNumbering(radna)) {
        razlog = radna.lastErrorText();
        return ishod;
    }
    // Another workstation may have taken the package since the first look.
    const QVariant uzet = radna.scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE NacinOtpreme = ?"), {paket});
    if (!uzet.isValid() || uzet.toLongLong() > 0) {
        if (uzet.isValid()) {
            ishod.stanje = StanjePrijema::VecPrimljen;
            razlog = porukaVecPrimljen();
        } else {
            razlog = radna.lastErrorText();
        }
        return ishod;
    }
    qint32 najveci = 0;
    qint32 sledeci = MojModul::DajBrojacTabele(QStringLiteral("Izlaz0"), radna, false, najveci);
    const QVariant max = radna.scalar(QStringLiteral("SELECT MAX(Broj) FROM Izlaz0"));
    if (sledeci <= 0 || !max.isValid()) {
        razlog = radna.lastErrorText();
        return ishod;
    }
    // The counter may lag behind the table, so the higher of the two wins: with the counter at 120
    // and the highest document at 134, numbering starts at 135. For an empty table the counter's
    // number stands.
    sledeci = std::max<qint64>(sledeci, max.isNull() ? 1 : max.toLongLong() + 1);

    // The columns are picked from the rows as they came, before the receipt sets its own values,
    // so the columns it sets are named here. Without gNacin, for instance, a package with that
    // column empty would be stored without its id, and a second receipt would not be recognised.
    // kfp is simply the eight places of the KasaFP row, which lets pisi write it as well.
    const QList<int> k0 = t0.pisane(glave, {gBroj, gDokument, gNacin, gKnjizeno, gProtokol, gObjekat, gDatum}),
                     k1 = t1.pisane(stavke, {sBroj, sKnjizeno, sProtokol}), kz = tz.pisane(zakljucenja, {zObjekat, zDan}),
                     kfp = {0, 1, 2, 3, 4, 5, 6, 7};
    ado::PreparedStatement u0(radna, t0.insertSql(k0)), u1(radna, t1.insertSql(k1)), uz(radna, tz.insertSql(kz)),
        ufp(radna, QStringLiteral("INSERT INTO KasaFP (Objekat, Dokument, Datum, Iznos, Gotovina, Kartica, Racun, "
                                  "Partner) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QHash<qint64, qint32> noviBroj;
    const int ukupno = int(glave.size());
    for (int i = 0; i < ukupno; ++i) {
        // A copy, because the original row is still needed: the date is cut to the day below,
        // while the fiscal receipt takes it from glave with its time.
        Red g = glave[size_t(i)];
        const qint64 stari = g[gBroj].toLongLong();
        const qint32 broj = sledeci + i;
        noviBroj.insert(stari, broj);
        // The till's number goes into an empty Dokument only; a document number the package brings
        // is kept.
        if (tekst(g[gDokument]).isEmpty())
            g[gDokument] = QString::number(stari);
        g[gBroj] = broj;
        g[gNacin] = paket;
        g[gKnjizeno] = 0;
        g[gProtokol] = 0;
        g[gObjekat] = objekti.value(tekst(g[gObjekat]));
        g[gDatum] = datum(g[gDatum]).date();
        if (!pisi(u0, radna, g, k0, &razlog))
            return ishod;
        const int placanje = g[gPlacanje].toInt();
        const QVariant iznos = g[gIznos].isNull() ? QVariant(0) : g[gIznos];
        const QVariant nula(0);
        // The whole amount goes into one of three columns: Gotovina for payment 2, Kartica for 3,
        // Racun for any other, an empty one included. An amount of 1500 with payment 3 is stored
        // as 0, 1500, 0.
        if (!pisi(ufp, radna,
                  {g[gObjekat], g[gDokument], datum(glave[size_t(i)][gDatum]), iznos, placanje == 2 ? iznos : nula,
                   placanje == 3 ? iznos : nula, placanje != 2 && placanje != 3 ? iznos : nula, g[gPartner]},
                  kfp, &razlog))
            return ishod;
        // Reports at every fiftieth step and at the last: for 120 documents after 1, 51, 101 and
        // 120.
        if (napredak && (i % 50 == 0 || i + 1 == ukupno))
            napredak(i + 1, ukupno);
    }
    for (Red s : stavke) {
        // The number is sure to be in the map, as lines without a header were refused and all
        // headers are written by now.
        s[sBroj] = noviBroj.value(s[sBroj].toLongLong());
        s[sKnjizeno] = 0;
        s[sProtokol] = 0;
        if (!pisi(u1, radna, s, k1, &razlog))
            return ishod;
    }
    for (Red z : zakljucenja) {
        z[zObjekat] = objekti.value(tekst(z[zObjekat]));
        z[zDan] = datum(z[zDan]).date();
        if (!pisi(uz, radna, z, kz, &razlog))
            return ishod;
    }
    // The last number used, not the next free one: four documents from 135 take 135 to 138, and
    // 138 goes to the counter. This happens inside the transaction, so counter and documents
    // change together, and the commit is not tried when the counter call fails.
    qint32 poslednji = sledeci + ukupno - 1;
    if (MojModul::DajBrojacTabele(QStringLiteral("Izlaz0"), radna, true, poslednji) <= 0 || !tr.commit()) {
        razlog = radna.lastErrorText();
        return ishod;
    }
    ishod.stanje = StanjePrijema::Primljen;
    ishod.dokumenata = ukupno;
    return ishod;
}

} // namespace vrk::retail::paketi
