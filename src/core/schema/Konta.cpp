/*
 * Fills the program's set of ledger account numbers from one table that holds a default for the
 * new and the old chart. UcitajKonta first has DajVerziju prepare the version row, reads from that
 * row which chart is in use, loads the chart's defaults into the shared Konta and then lays the
 * stored settings over them. kontaPlana builds a separate set by the same table without touching
 * the shared one, and imeKonta goes the other way, from a member back to its name.
 */
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/SystemConnection.h"
#include "core/settings/OptionReader.h"
#include "db/DbInfo.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/VerzijaPrograma.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::app {

// UcitajKonta assigns into this one object, so references to it or its members stay valid over a
// reload, while the texts they show change.
Konta& konta()
{
    static Konta k;
    return k;
}

} // namespace vrk::app

namespace Module1 {

using vrk::app::Konta;

QString DajVarijantuPrograma()
{
    return QString::number(vrk::db::programVariant(vrk::app::imePrograma()));
}

// Answers the stored stamp of row id, or "0.0.0" when there is no open connection or a statement
// fails. It also writes: a missing row or table is created on the way, so calling it is not a pure
// read.
QString DajVerziju(int id)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    const QString zero = QStringLiteral("0.0.0");
    if (!con || !con->ensureOpen())
        return zero;
    const int noviKP = vrk::app::appState().NoviKontniPlan ? 1 : 0;
    if (MojModul::PostojiTabela(QStringLiteral("Verzija"), con)) {
        QSqlQuery q;
        if (!con->select(q, QStringLiteral("SELECT VerzijaPrograma FROM Verzija WHERE Id = ?"), {id}))
            return zero;
        int rows = 0;
        QString stamp;
        while (q.next()) {
            ++rows;
            stamp = q.value(0).toString();
        }
        // Dropping the query releases its result before the INSERT runs on the same connection.
        q = QSqlQuery();
        if (rows == 1)
            return stamp;
        // A row for the next start; this one reads the zero stamp either way.
        (void)con->execute(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (?, '0.0.0', ?)"),
                           {id, noviKP});
        return zero;
    }
    const QString version = QString::fromLatin1(vrk::db::programVersion());
    // A database without the table is stamped with the running program at once.
    if (!vrk::db::createTableIfMissing(*con, vrk::db::templates::verzijaTable()))
        return zero;
    // The row gets NoviKP 0, so for id 1 newChartInUse then finds the old chart.
    if (!con->execute(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (?, ?, 0)"), {id, version}))
        return zero;
    return version;
}

namespace {

// One row ties a settings key to a Konta member and its default in each chart. The loops below
// test key and value for null separately, since a row may lack either one.
struct Account
{
    const char* key;  // nullptr: set from the chart only
    // nullptr: no member holds the account; UcitajKonta only writes its default to the settings.
    QString Konta::*value;
    const char* newChart;
    const char* oldChart;  // nullptr: the old chart assigns none
};

const Account accounts[] = {
    {"Kupci", &Konta::KontoKupci, "2020", "2210"},
    {"KupcizaUsluge", &Konta::KontoKupcizaUsluge, "2021", "221012"},
    {"Dobavljaci", &Konta::KontoDobavljaci, "4330", "5111"},
    {"Magacin", &Konta::KontoMagacin, "1320", "2112"},
    {"Prodavnica", &Konta::KontoProdavnica, "1340", "2114"},
    {"AkcijskiRabat", &Konta::KontoAkcijskiRabat, "56901", "56901"},
    {"PromoMaterijal", &Konta::KontoPromoMaterijal, "2001", "2001"},
    {"Realizacija", &Konta::KontoRealizacija, "6020", "6110"},
    {"RealizacijaNs", &Konta::KontoRealizacijaNs, "60207", "61107"},
    {"Realizacija0", &Konta::KontoRealizacija0, "60200", "61100"},
    // The discount defaults are the revenue defaults of the chart, not the
    // revenue accounts as read from the settings.
    {"Rabat", &Konta::KontoRabat, "6020", "6110"},
    {"RabatNs", &Konta::KontoRabatNs, "60207", "61107"},
    {"Rabat0", &Konta::KontoRabat0, "60200", "61100"},
    {"RabatEx", &Konta::KontoRabatEx, "6020", "6110"},
    {"RabatExNs", &Konta::KontoRabatExNs, "60207", "61107"},
    {"RabatEx0", &Konta::KontoRabatEx0, "60200", "61100"},
    {"PazariGotovina", &Konta::KontoPazariGotovina, "24191", nullptr},
    {"PazariKartica", &Konta::KontoPazariKartica, "24192", nullptr},
    {"PazariKredit", &Konta::KontoPazariKredit, "24193", nullptr},
    {"PazariCek", &Konta::KontoPazariCek, "24194", nullptr},
    {"ZavTrosak", &Konta::KontoZavTrosak, "4942", "4810"},
    {"Porez", &Konta::KontoPorez, "4700", "5430"},
    {"Akciza", &Konta::KontoAkciza, "4800", "5440"},
    {"PorezNS", &Konta::KontoPorezNS, "4710", "54307"},
    {"PorezPrenet", &Konta::KontoPorezPrenet, "2700", "28211"},
    {"PorezPrenetNs", &Konta::KontoPorezPrenetNs, "2710", nullptr},
    {"PorezPrenetSs", &Konta::KontoPorezPrenetSs, "2715", nullptr},
    {"PorezUkalk", &Konta::KontoPorezUkalk, "1344", "21142"},
    {"PorezOsnovice", &Konta::KontoPorezOsnovice, "08930", "08930"},
    {"PorezUlazOsnovice", &Konta::KontoPorezUlazOsnovice, "07900", "07900"},
    {"MarzaVP", &Konta::KontoMarzaVP, "1329", "21123"},
    {"MarzaMP", &Konta::KontoMarzaMP, "1349", "21143"},
    {"Trosak", &Konta::KontoTrosak, "5012", "73101"},
    {"Blagajna", &Konta::KontoBlagajna, "2430", "2510"},
    {"BlagajnaPazari", &Konta::KontoBlagajnaPazari, "2432", "2513"},
    {"PrihodiProizvoda9", nullptr, "9860", "9860"},
    {"KontoPrihodiUsluge9", nullptr, "9861", "9861"},
    {"KontoRealizPrevoz", &Konta::KontoRealizPrevoz, "61223", "61223"},
    {"Amortizacija", &Konta::KontoAmortizacija, "5400", "7330"},
    {"KontoPreuzimanjePrihoda9", nullptr, "9030", "9030"},
    {nullptr, &Konta::KontoRealizacijaF, "6020", "6110"},
    {nullptr, &Konta::KontoMarzaVPF, "1329", "21123"},
    // The old chart's 15 % accounts are its reduced-rate ones with the last
    // digit replaced by "15", as the locations' third-rate accounts are made.
    {nullptr, &Konta::KontoRealizacijaSs, "602015", "611015"},
    {nullptr, &Konta::KontoRabatSs, "602015", "611015"},
    {nullptr, &Konta::KontoPorezSs, "4715", nullptr},
    {nullptr, &Konta::KontoPorezUkalkVP, "1324", "21122"},
};

// Names for the members whose rows above have no settings key. A member added there with a null
// key needs an entry here too, or imeKonta answers an empty name for it.
const struct
{
    QString Konta::*value;
    const char* name;
} chartOnly[] = {
    {&Konta::KontoRealizacijaF, "KontoRealizacijaF"}, {&Konta::KontoMarzaVPF, "KontoMarzaVPF"},
    {&Konta::KontoRealizacijaSs, "KontoRealizacijaSs"}, {&Konta::KontoRabatSs, "KontoRabatSs"},
    {&Konta::KontoPorezSs, "KontoPorezSs"}, {&Konta::KontoPorezUkalkVP, "KontoPorezUkalkVP"},
};

bool newChartInUse()
{
    auto& app = vrk::app::appState();
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    // Years compare as text, which is right for four digits: "2010" stops here with the old chart,
    // "2011" goes on to ask the database. An empty year also means the old chart.
    if (app.Godina < QLatin1String("2011") || !con || !con->ensureOpen())
        return false;
    const QVariant v = con->scalar(QStringLiteral("SELECT NoviKP FROM Verzija WHERE Id = 1"));
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

} // namespace

// The distinct default accounts of one chart, in table order. "6020" stands in several rows of the
// new chart but is listed once, and rows without an old default are skipped for the old chart.
QStringList PodrazumevanaKonta(bool noviKP)
{
    QStringList out;
    for (const Account& a : accounts) {
        const char* k = noviKP ? a.newChart : a.oldChart;
        if (k && !out.contains(QLatin1String(k)))
            out << QString::fromLatin1(k);
    }
    return out;
}

void UcitajKonta()
{
    // One system connection for the whole batch, not one per setting.
    const vrk::app::SystemConnectionUse sistem;
    // Must run before newChartInUse, which reads the row of Id 1 that this call creates when it is
    // missing.
    DajVerziju(1);
    auto& app = vrk::app::appState();
    app.NoviKontniPlan = false;
    // Has to be settled before the first r.get below, because the settings section that is read
    // and written depends on this flag.
    app.NoviKontniPlan = newChartInUse();
    const bool nova = app.NoviKontniPlan;
    // Every account starts from the chart in use; an account the old chart
    // has no default for is empty, never left from a firm opened before.
    const Konta fresh = vrk::app::kontaPlana(nova, {});
    vrk::app::konta() = fresh;
    // The settings accessor reads section "Konta" as "KontaNova" while the
    // new chart is in use.
    const vrk::app::OptionReader r(QStringLiteral("Module1.UcitajKonta"));
    const QString section = QStringLiteral("Konta");
    for (const Account& a : accounts) {
        if (!a.key)
            continue;
        const QString key = QLatin1String(a.key);
        // Rows without a member have nothing in fresh, so their default comes straight from the
        // table.
        const QString def = a.value ? fresh.*a.value : QString::fromLatin1(nova ? a.newChart : a.oldChart);
        const QString stored = r.get(section, key);
        // An empty stored text counts as not set. With the new chart and nothing stored for
        // "Kupci", the member keeps "2020" and "2020" is written to the settings. With the old
        // chart "PazariGotovina" has no default, so nothing is written and the member stays empty.
        if (!stored.isEmpty()) {
            if (a.value)
                vrk::app::konta().*a.value = stored;
        } else if (!def.isEmpty()) {
            r.write(section, key, def);
        }
    }
}

} // namespace Module1

namespace vrk::app {

// The chart's defaults, overlaid by what sacuvano answers for each key; an empty function gives
// the plain defaults, as UcitajKonta uses it. Nothing is written back. With noviKP false,
// KontoPorezPrenetNs starts empty and stays so unless sacuvano has a text for "PorezPrenetNs".
Konta kontaPlana(bool noviKP, const std::function<QString(const QString& kljuc)>& sacuvano)
{
    Konta k;
    for (const Module1::Account& a : Module1::accounts) {
        if (!a.value)
            continue;
        k.*a.value = QString::fromLatin1(noviKP ? a.newChart : (a.oldChart ? a.oldChart : ""));
        if (a.key && sacuvano) {
            const QString stored = sacuvano(QLatin1String(a.key));
            if (!stored.isEmpty())
                k.*a.value = stored;
        }
    }
    return k;
}

// Finds the member by address, not by text, because several members can hold the same account,
// such as "6020". So konto must point into k itself; a pointer to a copy of the text gives an
// empty name.
QString imeKonta(const Konta& k, const QString* konto)
{
    for (const auto& a : Module1::chartOnly)
        if (&(k.*a.value) == konto)
            return QString::fromLatin1(a.name);
    for (const Module1::Account& a : Module1::accounts) {
        if (!a.value || !a.key || &(k.*a.value) != konto)
            continue;
        const QString key = QString::fromLatin1(a.key);
        // Some keys already carry the prefix: "Kupci" becomes "KontoKupci", while
        // "KontoRealizPrevoz" is returned unchanged.
        return key.startsWith(QLatin1String("Konto")) ? key : QStringLiteral("Konto") + key;
    }
    return QString();
}

} // namespace vrk::app
