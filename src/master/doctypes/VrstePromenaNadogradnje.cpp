#include "master/doctypes/VrstePromenaNadogradnje.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "master/Nadogradnja.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master {

namespace {

const QString kTabela = QStringLiteral("VrstePromena");

// Yes/no columns added to rows that exist stay Null until the upgrade
// fills them: journal types keep Null where the goods types get values.
db::ColumnDef daNeBezPodrazumevane(const QString& ime)
{
    db::ColumnDef c = db::ColumnDef::yesNo(ime);
    c.defaultValue = QVariant();
    return c;
}

bool dodajKolone(ado::Connection& con, const QList<db::ColumnDef>& kolone)
{
    const QStringList ima = db::catalogColumns(con, kTabela);
    for (const db::ColumnDef& c : kolone)
        if (!MojModul::PostojiPolje(ima, c.name) && !con.execute(db::addColumnSql(kTabela, c, con.dialect())))
            return false;
    return true;
}

QString interneSifre()
{
    return QStringLiteral("100, 103, 104, 106, 107, 108, 110, 120, 123, 124, 127, 128, 130, 140, 207, 227, 247");
}

struct Red
{
    int promena;
    const char* ui;
    const char* opis;
    int vrstaNaloga;
    int duzina;
    const char* prefiks;
    int knjigaTk, knjigaPdv, kFinansijsko, interni;
    const char* opisDokumenta;
    int zalihe;
};

// clang-format off
const Red kUgradjene[] = {
    {100, "U", "Popis MP", 0, 7, "PS", 1, 0, 0, 1, "Početni popis Maloprodaje", 1},
    {106, "U", "Kalk. MP diskont", 28, 7, "DK", 1, 0, 1, 1, "Kalkulacija MP za Diskont", 0},
    {114, "U", "Kalk. MP reklasacija", 28, 9, "RE", 1, 0, 1, 1, "Kalkulacija MP za reklasaciju", 1},
    {122, "U", "Primopredajnica", 0, 7, "PP", 0, 0, 0, 1, "Primopredjanica u magacin gotovih proizvoda", 1},
    {134, "U", "Kalk. VP reklasacija", 26, 9, "RV", 1, 0, 1, 1, "Kalkulacija VP za reklasaciju", 1},
    {135, "U", "Zapisnik", 0, 7, "Z", 0, 0, 1, 0, "Zapisnik o prijemu robe", 1},
    {137, "U", "Dostavnica int", 0, 7, "D/", 0, 0, 1, 0, "Dostavnica (minus ulaz)", 1},
    {207, "I", "Otpremnica za MP", 28, 7, "", 1, 0, 1, 1, "Otpremnica za prodavnicu", 1},
    {211, "I", "POS Račun/ček", 0, 7, "", 1, 0, 0, 0, "Račun-ček sa POS sistema", 1},
    {212, "I", "POS Gotovina", 0, 7, "", 1, 0, 0, 0, "Gotovina sa POS sistema", 1},
    {213, "I", "POS Kartice", 0, 7, "", 1, 0, 0, 0, "Kartice sa POS sistema", 1},
    {214, "I", "POS Kredit", 0, 7, "", 1, 0, 0, 0, "Kredit sa POS sistema", 1},
    {226, "I", "Otpremnica diskont", 25, 7, "Do", 0, 0, 1, 1, "Otpremnica diskont", 1},
    {227, "I", "Otpremnica/prenos ", 26, 7, "", 1, 0, 1, 1, "Otpremnica prenos u drugi magacin", 1},
};

const Red kMaterijal[] = {
    {140, "U", "Popis materijala", 0, 7, "PsM", 0, 0, 0, 0, "Popis / pocetno stanje materijala", 1},
    {141, "U", "Prijemnica", 31, 7, "PM", 0, 1, 1, 0, "Prijemnica materijala", 1},
    {142, "U", "Prijemnica-utrosak", 31, 7, "PU", 0, 1, 1, 0, "Prijemnica - utrosak materijala", 1},
    {145, "U", "Kalk. Nab.Cijena", 31, 7, "NC", 0, 1, 1, 0, "Kalkulacija nabavnih cena materijala", 1},
    {147, "U", "Prenos materijala", 31, 7, "PM", 0, 0, 1, 1, "Interni prenos iz/u magacin", 1},
    {241, "I", "Utrosak", 32, 7, "UT", 0, 0, 1, 1, "Utrosak materijala", 1},
    {242, "I", "Utrosak/Prijemnica", 32, 7, "UP", 0, 0, 1, 1, "Utrosak/Prijemnica materijala zajedno", 1},
    {243, "I", "Otpis materijala", 32, 7, "OM", 0, 0, 1, 1, "Otpis materijala", 1},
    {247, "I", "Dostavnica materijala", 32, 7, "DM", 0, 0, 1, 1, "Dostavnica Interni prenos u magacin", 1},
    {122, "U", "Primopredajnica", 0, 7, "PP", 0, 0, 0, 1, "Primopredjanica u magacin gotovih proizvoda", 1},
};
// clang-format on

// One row where missing, in its own step: a row that is there, also one
// that another workstation wrote a moment ago, counts as inserted.
bool upisi(ado::Connection& con, const Red& r)
{
    QString why;
    const bool ok = izvrsiNadogradnju(
        con,
        [&r](ado::Connection& c, QString&) {
            const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ?"),
                                          {r.promena});
            if (!ima.isValid())
                return false;
            if (ima.toLongLong() > 0)
                return true;
            return c.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, UI, OpisPromene, VrstaNaloga, Broj, "
                                            "Duzina, Prefiks, KnjigaTK, KnjigaPDV, KFinansijsko, Interni, "
                                            "OpisDokumenta, Zalihe) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {r.promena, QString::fromUtf8(r.ui), QString::fromUtf8(r.opis), r.vrstaNaloga, r.duzina,
                              QString::fromUtf8(r.prefiks), r.knjigaTk, r.knjigaPdv, r.kFinansijsko, r.interni,
                              QString::fromUtf8(r.opisDokumenta), r.zalihe});
        },
        why);
    return ok || con.lastErrorKind() == ado::ErrorKind::DuplicateKey;
}

} // namespace

RasporedPromena rasporedPromena(const QStringList& kolone)
{
    if (MojModul::PostojiPolje(kolone, QStringLiteral("KnjigaRashoda")))
        return RasporedPromena::Najstariji;
    if (!MojModul::PostojiPolje(kolone, QStringLiteral("Zalihe")) || !MojModul::PostojiPolje(kolone, QStringLiteral("Tip29")))
        return RasporedPromena::Srednji;
    return RasporedPromena::Tekuci;
}

bool VrstePromenaNajstarija(ado::Connection& con, QString& why)
{
    // One column at a time: each database drops columns singly.
    const QStringList ima = db::catalogColumns(con, kTabela);
    for (const char* stara : {"KnjigaPK", "KnjigaPrihoda", "KnjigaRashoda"})
        for (const QString& kolona : ima)
            if (kolona.compare(QLatin1String(stara), Qt::CaseInsensitive) == 0
                && !con.execute(QStringLiteral("ALTER TABLE VrstePromena DROP COLUMN %1").arg(kolona)))
                return false;
    if (!dodajKolone(con, {daNeBezPodrazumevane(QStringLiteral("KFinansijsko")),
                           daNeBezPodrazumevane(QStringLiteral("KnjigaPDV")),
                           daNeBezPodrazumevane(QStringLiteral("Interni")),
                           db::ColumnDef::integer(QStringLiteral("OsnovnaPromena")),
                           db::ColumnDef::text(QStringLiteral("OpisDokumenta"), 50),
                           db::ColumnDef::integer(QStringLiteral("Zalihe")),
                           db::ColumnDef::text(QStringLiteral("Izvestaj"), 50),
                           db::ColumnDef::text(QStringLiteral("XmlFajl"), 20),
                           daNeBezPodrazumevane(QStringLiteral("Tip29"))}))
        return false;
    return con.execute(QStringLiteral("UPDATE VrstePromena SET OpisDokumenta = OpisPromene, KnjigaTK = 0, "
                                      "KFinansijsko = 0, KnjigaPDV = 0, OsnovnaPromena = NULL, Zalihe = 0, Tip29 = 0, "
                                      "Interni = 1, XmlFajl = '' WHERE Promena < 100"))
           && con.execute(QStringLiteral("UPDATE VrstePromena SET OpisDokumenta = OpisPromene, KnjigaTK = 1, "
                                         "KFinansijsko = 1, KnjigaPDV = 1, OsnovnaPromena = NULL, Zalihe = 1, "
                                         "Tip29 = 0, Interni = 0, XmlFajl = 'robno.xml' "
                                         "WHERE Promena > 99 AND VrstaNaloga > 0"))
           && con.execute(QStringLiteral("UPDATE VrstePromena SET OpisDokumenta = OpisPromene, KnjigaTK = 0, "
                                         "KFinansijsko = 0, KnjigaPDV = 0, OsnovnaPromena = NULL, Zalihe = 1, "
                                         "Tip29 = 0, Interni = 1, XmlFajl = 'robno.xml' "
                                         "WHERE Promena > 99 AND VrstaNaloga = 0"))
           && VrstePromenaInterne(con, why);
}

bool VrstePromenaSrednja(ado::Connection& con, QString&)
{
    return dodajKolone(con, {db::ColumnDef::integer(QStringLiteral("Zalihe")),
                             db::ColumnDef::text(QStringLiteral("Izvestaj"), 50),
                             db::ColumnDef::text(QStringLiteral("XmlFajl"), 20),
                             daNeBezPodrazumevane(QStringLiteral("Tip29"))})
           && con.execute(QStringLiteral("UPDATE VrstePromena SET Zalihe = 1, Tip29 = 0, XmlFajl = 'robno.xml' "
                                         "WHERE Promena >= 100"));
}

bool VrstePromenaInterne(ado::Connection& con, QString&)
{
    return con.execute(QStringLiteral("UPDATE VrstePromena SET Interni = CASE WHEN Promena IN (%1) THEN 1 ELSE 0 END, "
                                      "KnjigaPDV = CASE WHEN Promena IN (%1) THEN 0 ELSE 1 END WHERE Promena >= 100")
                           .arg(interneSifre()));
}

bool uskladiRasporedPromena(ado::Connection& con, ado::Recordset& rs)
{
    bool najstarija = false, srednja = false;
    for (;;) {
        QStringList kolone;
        for (int i = 0; i < rs.fieldCount(); ++i)
            kolone << rs.field(i).name();
        const RasporedPromena raspored = rasporedPromena(kolone);
        if (raspored == RasporedPromena::Tekuci)
            return true;
        const bool prva = raspored == RasporedPromena::Najstariji;
        bool& pokusana = prva ? najstarija : srednja;
        rs.close();
        if (pokusana)
            return false;  // the change did not take: no second round
        pokusana = true;
        QString why;
        if (!izvrsiNadogradnju(con, prva ? Nadogradnja(VrstePromenaNajstarija) : Nadogradnja(VrstePromenaSrednja), why)) {
            prijaviNadogradnju(con, QStringLiteral("Promene.VrstePromena"), why);
            return false;
        }
        if (!rs.open())
            return false;
    }
}

bool VrstePromenaZiroRacun(ado::Connection& con)
{
    if (MojModul::PostojiPolje(db::catalogColumns(con, kTabela), QStringLiteral("ZiroRacun")))
        return true;
    QString why;
    const bool ok = izvrsiNadogradnju(
        con,
        [](ado::Connection& c, QString&) {
            return c.execute(db::addColumnSql(kTabela, db::ColumnDef::text(QStringLiteral("ZiroRacun"), 30), c.dialect()));
        },
        why);
    con.clearErrors();
    return ok;
}

void VrstePromenaMaterijal(ado::Connection& con)
{
    for (const Red& r : kMaterijal)
        upisi(con, r);
    con.clearErrors();
}

bool jeUgradjenaPromena(int promena)
{
    for (const Red& r : kUgradjene)
        if (r.promena == promena)
            return true;
    return false;
}

bool VrstePromenaUgradjene(ado::Connection& con, int promena)
{
    const bool kasa = promena >= 211 && promena <= 214;
    for (const Red& r : kUgradjene)
        if (r.promena == promena || (kasa && r.promena >= 211 && r.promena <= 214))
            if (!upisi(con, r))
                return false;
    return true;
}

} // namespace vrk::master
