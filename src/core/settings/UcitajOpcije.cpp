/*
 * Fills the one shared options object from the settings, the user registry and the database.
 * UcitajFormate reads the number masks; UcitajOpcije reads the rest from top to bottom, and its
 * order matters because some defaults depend on options read a few lines earlier. Once the plain
 * options stand, it calls the optional PrimeniOpcije hook, runs the domain loaders, registers the
 * source for document numbering, and finishes with the VAT lock date and the posting accounts. A
 * reload changes the same object in place.
 */
#include "core/settings/UcitajOpcije.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "core/settings/OptionReader.h"
#include "core/schema/RadnaBaza.h"
#include "core/settings/SettingsFiles.h"
#include "core/session/StartServices.h"
#include "core/session/SystemConnection.h"
#include "db/ExistenceTests.h"
#include "db/NumberingOptions.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/settings/IniValue.h"
#include "platform/settings/Registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

namespace vrk::app {

Opcije& opcije()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. A
    // field that a reload skips keeps its earlier value.
    static Opcije o;
    return o;
}

namespace {

// Where the companion programs live unless the settings say otherwise.
QString companionPath(const QString& name)
{
    // Relative to the folder of the executable, not to the current directory, which depends on how
    // the program was started.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Unlike OptionReader, this neither writes the default back nor logs a text it cannot read; both
// cases simply give `def`.
bool registryYesNo(const QString& key, bool def)
{
    const QString stored = userRegistry().value(QStringLiteral("Merolit"), QStringLiteral("Startup"), key);
    if (const auto v = settings::parseYesNo(stored.trimmed()))
        return *v;
    return def;
}

} // namespace

// The VAT lock date: 1 January of the working year, or the lock date of the
// year's row in Period (made first when it is missing).
void ucitajPdvDatumDo()
{
    Opcije& o = opcije();
    const int year = appState().Godina.toInt();
    // Set before the database is touched, so every early return below leaves the start of the year
    // in place: 2025 gives 1 January 2025.
    o.PdvDatumDo = QDate(year, 1, 1);
    ado::Connection* con = db::runState().conBaza;
    // The order of the tests matters: the table is looked up only on a connection that exists and
    // is open.
    if (!con || !con->ensureOpen() || !MojModul::PostojiTabela(QStringLiteral("Period"), con))
        return;
    const QString sql = QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = ?");
    QVariant lock = con->scalar(sql, {year});
    // No value can mean a missing row or a failed query. Only when the connection reports no error
    // is ProveraPeriodaDatum called and the row read a second time.
    if (!lock.isValid() && con->errors().isEmpty() && MojModul::ProveraPeriodaDatum())
        lock = con->scalar(sql, {year});
    // A row whose PdvDatumDo is NULL gives a valid but null value, and 1 January stands.
    if (lock.isValid() && !lock.isNull())
        o.PdvDatumDo = lock.toDateTime().date();
}

} // namespace vrk::app

namespace Module1 {

using vrk::Money;
using vrk::app::OptionReader;

void UcitajFormate()
{
    // One system connection for the whole batch, not one per setting.
    const vrk::app::SystemConnectionUse sistem;
    const OptionReader r(QStringLiteral("Module1.UcitajFormate"));
    auto& o = vrk::app::opcije();
    const QString f = QStringLiteral("Format");
    const QString mask = QStringLiteral("#,##0.00");
    // The masks are taken as stored; text() does not check their form.
    o.FormatPrCena = r.text(f, QStringLiteral("PrCena"), mask);
    o.FormatMPCena = r.text(f, QStringLiteral("MPCena"), mask);
    o.FormatNabCena = r.text(f, QStringLiteral("NabCena"), mask);
    o.FormatKolicina = r.text(f, QStringLiteral("Kolicina"), mask);
}

void UcitajOpcije()
{
    // One system connection for the whole batch, not one per setting.
    const vrk::app::SystemConnectionUse sistem;
    const OptionReader r(QStringLiteral("Module1.UcitajOpcije"));
    auto& o = vrk::app::opcije();
    const QString opsti = QStringLiteral("Opsti"), pdv = QStringLiteral("PDV"), mp = QStringLiteral("MPKalk");
    const QString fin = QStringLiteral("Fin"), md = QStringLiteral("MorskoDobro"), dv = QStringLiteral("Dvovalutno");
    const QString no = QStringLiteral("0"), yes = QStringLiteral("1");
    const QString noWord = QStringLiteral("False"), yesWord = QStringLiteral("True");
    // Shortens the many yes/no reads below. Keys go through QLatin1String, which turns each byte
    // into one character, so they must stay plain Latin-1 literals.
    auto flag = [&](const QString& section, const char* key, bool def, const QString& written) {
        return r.yesNo(section, QLatin1String(key), def, written);
    };

    o.FormatDatuma = r.text(QStringLiteral("Maska"), QStringLiteral("FormatDatuma"), QStringLiteral("dd.MM.yy"));
    // Every date shown without a mask of its own (dialogs, reports, lists)
    // reads the run's date format, not the options object.
    vrk::db::runState().FormatDatuma = o.FormatDatuma;

    // Second currency: a missing rate writes the pair "1" / "EUR".
    const QString kurs = r.get(dv, QStringLiteral("Kurs"));
    // The starting rate is also the result when the stored one is missing or unreadable.
    o.Kurs = 1.0;
    // Not read through real(), which would write back only its own key. Here a missing rate also
    // sets DrugaValuta, replacing whatever was stored under it.
    if (kurs.isEmpty()) {
        r.write(dv, QStringLiteral("Kurs"), yes);
        r.write(dv, QStringLiteral("DrugaValuta"), QStringLiteral("EUR"));
    } else if (const auto v = vrk::settings::parseNumber(kurs.trimmed())) {
        o.Kurs = *v;
    } else {
        r.unreadable(dv, QStringLiteral("Kurs"), kurs);
    }
    // A stored 0 counts as 1 in memory only, the settings keep the 0. It also makes the test below
    // skip the second currency.
    if (o.Kurs == 0.0)
        o.Kurs = 1.0;
    // At a rate of exactly 1 the second currency is not read and keeps what
    // an earlier load gave it.
    if (o.Kurs != 1.0)
        o.DrugaValuta = r.text3(dv, QStringLiteral("DrugaValuta"), QStringLiteral("EUR"));

    o.TraziPoNazivuDefault = flag(QStringLiteral("Opcije"), "TraziPoNazivuDefault", false, no);
    // Not read from the settings: like PdvAktivan, DatumPocetkaPdv and DatumPdv2006 below, it gets
    // a fixed value on each load.
    o.CeneAlkoholMpKalk = false;
    o.Stopa = r.money(pdv, QStringLiteral("Stopa"), Money::fromInt(21), QStringLiteral("21"));
    o.PdvAktivan = true;
    o.XpStil = flag(opsti, "XpStil", true, yes);
    o.DatumPocetkaPdv = QDate(2003, 4, 1);
    o.DatumPdv2006 = QDate(2006, 1, 1);
    o.Stopa2 = r.money(pdv, QStringLiteral("Stopa2"), Money::fromInt(7), QStringLiteral("7"));
    o.Stopa3 = r.money(pdv, QStringLiteral("Stopa3"), Money::fromInt(15), QStringLiteral("15"));
    o.CenaKom = flag(mp, "CenaKom", false, no);
    o.MPCena = flag(mp, "MPCena", false, no);
    o.BrojacObjekat = flag(mp, "BrojacObjekat", true, yes);
    o.BrojacObjekatPrefix = flag(opsti, "BrojacObjekatPrefix", false, no);
    o.Zabrana = flag(opsti, "Zabrana", false, no);
    o.Lite = flag(opsti, "Lite", true, yes);
    o.PosFirma = r.text(QStringLiteral("Pos"), QStringLiteral("Firma"), QStringLiteral("vrk"));
    o.PartneriSamoSaPrometom = flag(opsti, "PartneriSamoSaPrometom", false, no);
    o.OpcijaPluva = flag(opsti, "Pluva", false, no);
    o.OpcijaSorvinaj = flag(opsti, "Sorvinaj", false, no);
    o.MDobro = flag(md, "MDobro", false, noWord);
    // A stored 20.5 loads as 20, and a number outside the 16-bit range is logged and replaced by
    // 20.
    o.MDobroProcenat = r.wholeMoney(md, QStringLiteral("MDobroProcenat"), Money::fromInt(20), QStringLiteral("20"));
    o.MDobroProvizijaKonto = r.text(md, QStringLiteral("MDobroProvizijaKonto"), QStringLiteral("43990"));
    o.Hotel = flag(opsti, "Hotel", false, no);
    o.OpcijaOmra = flag(opsti, "Omra", false, no);
    o.OpcijaKorvena = flag(opsti, "Korvena", false, no);
    // Defaults that depend on the firm decide only what a missing key gets.
    const QString firma = vrk::app::appState().NazivFirme.toUpper();
    // Only the first 14 characters of the upper-cased name are compared, so letter case and
    // anything after them do not matter. The same bool picks both the default and its written
    // form, which keeps the two in step.
    const bool kuf = firma.left(14) == QLatin1String("KUF MONTENEGRO");
    o.OpcijaKuf = flag(opsti, "Kuf", kuf, kuf ? yes : no);
    o.Zakljucaj = flag(pdv, "Zakljucaj", false, noWord);
    o.KnjiziObracunPdva = flag(pdv, "KnjiziObracunPdva", false, noWord);
    o.StampaNalogaPosleKnjizenja = flag(fin, "StampaNalogaPosleKnjizenja", true, yesWord);
    o.KontrolaDuplihRacunaDobavljaci = flag(fin, "KontrolaDuplihRacunaDobavljaci", false, noWord);
    flag(fin, "KontrolaDuplihRacunaKupci", false, noWord);
    o.UvozNalogaVorad = flag(fin, "UvozNalogaVorad", false, noWord);
    // While OpcijaOmra is off, the OmraWMS key is neither read nor created, and a stored value has
    // no effect.
    o.OpcijaOmraWMS = o.OpcijaOmra ? flag(opsti, "OmraWMS", false, no) : false;
    // Needs OpcijaOmra, so it must stay below that read. The default counts once: if Omra is on
    // and PrenosUlaz is missing, "1" is written, and turning Omra off later leaves PrenosUlaz on.
    const bool prenos = firma.left(5) == QLatin1String("MIRTE") || o.OpcijaOmra;
    o.PrenosUlaz = flag(opsti, "PrenosUlaz", prenos, prenos ? yes : no);
    o.Butik = flag(opsti, "Butik", false, no);
    o.OpcijaUstar = flag(opsti, "Ustar", false, no);
    o.Pekar = flag(opsti, "Pekar", false, no);
    o.OpcijaEjo = flag(opsti, "Ejo", false, no);
    o.OpcijaDelmir = flag(opsti, "Delmir", false, no);
    o.OpcijaVask = flag(opsti, "Vask", false, no);
    o.OpcijaLunare = flag(opsti, "Lunare", false, no);
    // Both options must already be loaded here; either one turns the default of PrethodniDug on.
    const bool dug = o.OpcijaSorvinaj || o.OpcijaDelmir;
    o.PrethodniDug = flag(opsti, "PrethodniDug", dug, dug ? yesWord : noWord);
    o.OpcijaPelva = flag(opsti, "Pelva", false, no);
    // The two start options come from the current user's registry, so each user can have their
    // own, unlike the shared settings around them.
    o.UcitajArtikleStart = vrk::app::registryYesNo(QStringLiteral("UcitajArtikleStart"), true);
    o.UcitajPartnereStart = vrk::app::registryYesNo(QStringLiteral("UcitajPartnereStart"), true);
    o.KnjiziUlazniPdvPoStopama = flag(opsti, "KnjiziUlazniPdvPoStopama", false, no);
    o.KnjiziUlazniPdvZatvori = flag(opsti, "KnjiziUlazniPdvZatvori", true, yesWord);
    o.KnjiziIzlazMPPoProdajnim = flag(opsti, "KnjiziIzlazMPPoProdajnim", false, no);
    o.KnjiziIzlazMPObj = flag(opsti, "KnjiziIzlazMPObj", false, no);
    o.KnjiziRacunVPObjiNabavna = flag(opsti, "KnjiziRacunVPObjiNabavna", true, yes);
    o.KnjiziPrenoseOdvojeno = flag(opsti, "KnjiziPrenoseOdvojeno", false, no);
    o.KnjiziIzlazMPRabat = flag(opsti, "KnjiziIzlazMPRabat", false, no);
    o.KnjiziIzlazMPNVbezPDV = flag(opsti, "KnjiziIzlazMPNVbezPDV", false, no);
    o.KnjiziIzlazMPIzlazniPDV = flag(opsti, "KnjiziIzlazMPIzlazniPDV", true, yes);
    o.KnjiziIzlazMPUkalkulisaniPDV = flag(opsti, "KnjiziIzlazMPUkalkulisaniPDV", false, no);
    o.PdvDatumOgranici = flag(opsti, "PdvDatumOgranici", true, yesWord);
    // OpcijaPelva, read above, supplies the default; an explicit RabatIznos in the settings
    // overrides it.
    o.RabatIznos = flag(opsti, "RabatIznos", o.OpcijaPelva, o.OpcijaPelva ? yesWord : no);
    // text() writes the default back, so the first load stores the program folder of that moment,
    // and later loads use the stored path even if the program has moved.
    o.VrkPopisPCPutanja = r.text(opsti, QStringLiteral("VrkPopisPCPutanja"), vrk::app::companionPath(QStringLiteral("vrkpopispc")));
    o.VrkPosPutanja = r.text(opsti, QStringLiteral("VrkPosPutanja"), vrk::app::companionPath(QStringLiteral("vrkpos")));
    // Only this copy is trimmed and loses one closing separator, VrkPosPutanja keeps the stored
    // text. "/opt/vrkpos/" is tested as "/opt/vrkpos"; a lone "/" becomes empty and counts as not
    // installed.
    QString pos = o.VrkPosPutanja.trimmed();
    if (pos.endsWith(u'/') || pos.endsWith(u'\\'))
        pos.chop(1);
    o.PosInstaliran = !pos.isEmpty() && MojModul::PostojiFolder(pos);
    o.ObavezanUnosRj = flag(opsti, "ObavezanUnosRj", false, no);
    o.TasterF7 = r.text(opsti, QStringLiteral("TasterF7"), QStringLiteral("FAKTURA"));
    // The hook may be unset. It runs after the plain options are filled in, so it can rely on
    // them, but before the domain loaders.
    if (vrk::app::startServices().PrimeniOpcije)
        vrk::app::startServices().PrimeniOpcije();

    vrk::app::runOptionsLoaders();
    // The document-number generator reads the live options and the default
    // location of the configuration record.
    vrk::db::setNumberingOptionsSource([] {
        // Captures nothing and looks up both objects when called, so a later reload or change
        // shows in the next document number without registering again.
        const auto& options = vrk::app::opcije();
        vrk::db::NumberingOptions n;
        n.BrojacObjekat = options.BrojacObjekat;
        n.BrojacObjekatPrefix = options.BrojacObjekatPrefix;
        n.OpcijaKorvena = options.OpcijaKorvena;
        n.PodrazumevaniObjekat = vrk::app::konfiguracija().PodrazumevaniObjekat;
        return n;
    });
    // Without the lock, PdvDatumDo is not touched and keeps what it held before.
    if (o.Zakljucaj)
        vrk::app::ucitajPdvDatumDo();
    UcitajKonta();
}

} // namespace Module1
