#include "exchange/central/RazmenaMarketa.h"

#include "core/session/AppState.h"
#include "core/util/ModZipUnzip.h"
#include "db/BulkCopy.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/UserFolders.h"
#include "db/basItemExist.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/PrenosPodataka.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace vrk::exchange::central {

namespace razmenamarketa_detail {

using components::PrenosPodataka;

constexpr int kGreska = -2147467259;
const QString kNijePrimljeno = QStringLiteral("Artikli nijesu pravilno primljeni!");

void javi(const QString& tekst, int ikona)
{
    showMessage(tekst, MsgOkOnly | ikona);
}

// The component for one operation, with the working connection's text; a
// workstation without it gets the component's own message and nullptr.
std::unique_ptr<PrenosPodataka> komponenta()
{
    auto k = components::ComponentRegistry::createAs<PrenosPodataka>(PrenosPodataka::ProgId);
    if (!k || !k->installed()) {
        javi(k ? k->nijeInstalirano() : PrenosPodataka().nijeInstalirano(), MsgCritical);
        return nullptr;
    }
    k->ConnString = db::runState().KonekcijaBaze;
    return k;
}

// The exchange folder of this computer (made when missing).
QDir folderPrenosa()
{
    const QString f = db::defaultTransferFolder();
    QDir().mkpath(f);
    return QDir(f);
}

// The file of that name in the folder, its letter case aside; empty when none.
QString nadjiFajl(const QDir& dir, const QString& ime)
{
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden))
        if (e.compare(ime, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

bool kopiraj(const QString& izvor, const QString& cilj)
{
    QFile::remove(cilj);
    return QFile::copy(izvor, cilj);
}

// The flash folder and a location code joined as one path.
QString naFleshu(const PodaciRazmene& p)
{
    return QDir::cleanPath(p.fleshDisk + QStringLiteral("/") + p.objekat + QStringLiteral("/Artikli.zip"));
}

bool serverskaBaza()
{
    const db::RunState& rs = db::runState();
    if (rs.TipBaze == 3 && rs.conBaza && rs.conBaza->dialect() == ado::Dialect::Postgres)
        return true;
    javi(porukaSamoServer(), MsgInformation);
    return false;
}

void osveziArtikle()
{
    if (master::clsArtikal* a = master::cArtikal())
        a->Refresh();
}

// The received package unpacked into a fresh folder within the archive
// bounds; only "artikli.bcp" and "art3x.bcp" at its root are taken into the
// exchange folder.  False after the unpacker's message.
bool raspakuj(const QString& paket, const QDir& prenos)
{
    QTemporaryDir privremeni(prenos.filePath(QStringLiteral("artikli-XXXXXX")));
    if (!privremeni.isValid() || !ModZipUnzip::Raspakuj(paket, privremeni.path()))
        return false;
    const QDir dir(privremeni.path());
    for (const char* ime : {"artikli.bcp", "art3x.bcp"}) {
        const QString f = nadjiFajl(dir, QLatin1String(ime));
        if (!f.isEmpty() && !kopiraj(f, prenos.filePath(QLatin1String(ime))))
            return false;
    }
    return true;
}

// The package into the exchange folder, unpacked.  False once the user has
// been told why.
bool donesiPaket(const PodaciRazmene& p, const QDir& prenos)
{
    const QString lokalni = prenos.filePath(QStringLiteral("Artikli.zip"));
    if (!p.fleshDisk.isEmpty()) {
        const QString izvor = naFleshu(p);
        if (!basItemExist::PostojiPutanja(izvor)) {
            javi(QStringLiteral("NE POSTOJI FAJL SA POSLATIM ARTIKLIMA NA FLEŠ DISKU"), MsgCritical);
            return false;
        }
        if (!kopiraj(izvor, lokalni) || !QFileInfo(lokalni).isFile()) {
            javi(kNijePrimljeno, MsgCritical);
            return false;
        }
        return raspakuj(lokalni, prenos);
    }
    std::unique_ptr<PrenosPodataka> k = komponenta();
    if (!k)
        return false;
    k->FleshDisk.clear();
    k->PrefixPak.clear();
    if (!k->PrimiSaFtp(false, QStringLiteral("Artikli.zip")))
        return false;
    const QString preuzet = nadjiFajl(QDir(k->LokalniDir), QStringLiteral("Artikli.zip"));
    if (k->LokalniDir.isEmpty() || preuzet.isEmpty()) {
        javi(kNijePrimljeno, MsgCritical);
        return false;
    }
    if (!kopiraj(preuzet, lokalni)) {
        javi(kNijePrimljeno, MsgCritical);
        return false;
    }
    const bool ok = raspakuj(lokalni, prenos);
    QFile::remove(preuzet);
    return ok;
}

void greskaOperacije(const QString& operacija, const ado::Connection& con)
{
    MojModul::PrijaviGresku(QStringLiteral("frmWebSync.") + operacija, kGreska, con.lastErrorText(), true, true, &con);
}

} // namespace razmenamarketa_detail

using namespace razmenamarketa_detail;

QString porukaSamoServer()
{
    return QStringLiteral("Razmena artikala radi samo sa bazom podataka na serveru; u ovoj bazi ništa nije promenjeno.");
}

void primiArtikle(const PodaciRazmene& p)
{
    if (p.sqlServer || !serverskaBaza())
        return;
    const QDir prenos = folderPrenosa();
    QFile::remove(nadjiFajl(prenos, QStringLiteral("Artikli.zip")));
    if (!nadjiFajl(prenos, QStringLiteral("Artikli.bcp")).isEmpty())
        for (const QString& f : prenos.entryList({QStringLiteral("*.bcp")}, QDir::Files))
            QFile::remove(prenos.filePath(f));
    QDir().mkpath(db::bulkCopyFolder());
    if (!donesiPaket(p, prenos))
        return;
    const QString artikli = nadjiFajl(prenos, QStringLiteral("artikli.bcp"));
    if (artikli.isEmpty()) {
        javi(kNijePrimljeno, MsgCritical);
        return;
    }
    if (!kopiraj(artikli, db::bulkCopyFile(QStringLiteral("Artikli")))) {
        javi(kNijePrimljeno, MsgCritical);
        return;
    }
    const QString art3x = nadjiFajl(prenos, QStringLiteral("art3x.bcp"));
    if (!art3x.isEmpty() && !kopiraj(art3x, db::bulkCopyFile(QStringLiteral("Art3x")))) {
        javi(kNijePrimljeno, MsgCritical);
        return;
    }
    // Both questions before the transaction, so no lock waits on the user.
    const bool uvozArt3x = !art3x.isEmpty() && ModSQLBuild::PitajZaUvozBcp(QStringLiteral("Art3x"));
    if (!ModSQLBuild::PitajZaUvozBcp(QStringLiteral("Artikli")))
        return;

    ado::Connection& con = *db::runState().conBaza;
    ado::Transaction tr(con);
    // This installation's prices from before the import, for this
    // transaction only.
    bool ok = tr.isActive()
              && con.execute(QStringLiteral("CREATE TEMPORARY TABLE ArtCene ON COMMIT DROP AS "
                                            "SELECT Sifra, Plu, Cena FROM Artikli"))
              && con.execute(QStringLiteral("CREATE UNIQUE INDEX INDArtCeneP ON ArtCene (Sifra)"));
    if (!ok) {
        // Undone first: the report is shown with no lock held.
        tr.rollback();
        greskaOperacije(QStringLiteral("PrimiArtikle"), con);
        return;
    }
    // The imports join the transaction; what they refused is shown once it
    // has been rolled back, with no lock held.
    ModSQLBuild::NeuspesiUvoza neuspesi;
    if ((uvozArt3x && !ModSQLBuild::UveziTabeluBcp(QStringLiteral("Art3x"), false, &neuspesi))
        || !ModSQLBuild::ImportBcpArtikli(false, &neuspesi)) {
        tr.rollback();
        neuspesi.prikazi();
        return;
    }
    // The flash route restores every local price, the FTP route those the
    // import changed; an article new here keeps the price it came with.
    const QString vracanje = QStringLiteral("UPDATE Artikli SET Cena = a.Cena FROM ArtCene a WHERE Artikli.Sifra = a.Sifra")
                             + (p.fleshDisk.isEmpty() ? QStringLiteral(" AND Artikli.Cena <> a.Cena") : QString());
    if (!con.execute(vracanje) || !tr.commit()) {
        tr.rollback();
        greskaOperacije(QStringLiteral("PrimiArtikle"), con);
        return;
    }
    javi(QStringLiteral("Artikli primljeni u bazu podataka"), MsgInformation);
    osveziArtikle();
}

void posaljiArtikle(const PodaciRazmene& p)
{
    if (p.sqlServer || !serverskaBaza())
        return;
    if (!ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Artikli")) || !ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Art3X")))
        return;
    const QString paket = folderPrenosa().filePath(QStringLiteral("Artikli.zip"));
    const QDir bcp(db::bulkCopyFolder());
    if (!ModZipUnzip::SpakujNovu(paket, {bcp.filePath(QStringLiteral("Artikli.bcp")), bcp.filePath(QStringLiteral("Art3X.bcp"))}))
        return;
    if (!p.fleshDisk.isEmpty()) {
        if (kopiraj(paket, naFleshu(p)))
            javi(QStringLiteral("Artikli snimljeni na fleš disk"), MsgInformation);
        else
            javi(QStringLiteral("Fajl sa artiklima nije pravilno snimljen na fleš disk"), MsgInformation);
        return;
    }
    std::unique_ptr<PrenosPodataka> k = komponenta();
    if (!k)
        return;
    k->SqlImeServera = app::appState().ImeSQLServera;
    k->FleshDisk.clear();
    k->Objekat = p.objekat;
    k->PosaljiFajlFtp(paket);
}

void posaljiPodatke(PodaciRazmene& p)
{
    if (p.sqlServer)
        return;
    std::unique_ptr<PrenosPodataka> k = komponenta();
    if (!k)
        return;
    k->SqlImeServera = app::appState().ImeSQLServera;
    if (const ado::Connection* c = db::runState().conBaza)
        k->PrefixPak = c->dialect() == ado::Dialect::Postgres ? c->spec().database
                                                              : QFileInfo(c->spec().database).completeBaseName();
    k->FleshDisk = p.fleshDisk;
    if (p.objekat == u"MP")
        p.objekat = QStringLiteral("00");
    if (p.objekat == u"VP" || p.objekat == u"00")
        k->PosaljiKalkulacijeUCentralu(p.odBroja, p.objekat, p.doBroja, p.datum, true);
    else
        k->PosaljiKalkulaciju(p.odBroja, p.objekat, p.doBroja, p.datum, true, p.boniteti);
}

void primiPodatke(const PodaciRazmene& p)
{
    if (p.sqlServer)
        return;
    std::unique_ptr<PrenosPodataka> k = komponenta();
    if (!k)
        return;
    k->OvoJeCentrala = false;
    k->FleshDisk = p.fleshDisk;
    if (k->PrijemKalkulacija(p.objekat, p.datum))
        osveziArtikle();
}

namespace razmenamarketa_detail {

std::unique_ptr<PrenosPodataka> opsta(const PodaciRazmene& p)
{
    std::unique_ptr<PrenosPodataka> k = komponenta();
    if (k) {
        k->SqlImeServera = app::appState().ImeSQLServera;
        k->FleshDisk = p.fleshDisk;
        k->Objekat = p.objekat;
    }
    return k;
}

} // namespace razmenamarketa_detail

void opstiPrijem(const PodaciRazmene& p)
{
    if (auto k = opsta(p))
        k->Prijem();
}

void opstiSlanje(const PodaciRazmene& p)
{
    if (auto k = opsta(p))
        k->Slanje();
}

void primiLager(const PodaciRazmene& p)
{
    std::unique_ptr<PrenosPodataka> k = komponenta();
    if (!k)
        return;
    QFile::remove(nadjiFajl(folderPrenosa(), QStringLiteral("Lager.zip")));
    k->PrefixPak = QStringLiteral("lager");
    k->FleshDisk = p.fleshDisk;
    if (!k->PrimiLagerExcel())
        javi(QStringLiteral("Lager liste nisu primljene"), MsgCritical);
}

void podesiFtp()
{
    if (auto k = komponenta())
        k->SetujFtp();
}

} // namespace vrk::exchange::central
