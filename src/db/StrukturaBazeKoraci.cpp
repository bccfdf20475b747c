// The checks of the schema class as steps of the upgrade frame: which
// member a name runs and how its failure is made known.
#include "db/ErrorReport.h"
#include "db/SchemaUpgrade.h"
#include "db/StrukturaBaze.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

enum class Report {
    Log,        // a line in the error log only; the opening goes on quietly
    LogAndBox,  // the error report with its message box
    Status,     // a line in the check's status window, shown until read
    StatusLog,  // that line and a line in the error log, no message box
    Own         // the check has made its failure known itself
};

struct Check
{
    const char* name;
    bool (*run)(StrukturaBaze&);
    Report report;
    const char* base;
    const char* prefix = "Greška kod provere tarifa poreza: ";  // of the status line
    bool ownTransaction = false;
    bool optional = false;  // its failure is reported but the book still counts as upgraded
};

const Check kChecks[] = {
    {"ProveriStrukturuTK", [](StrukturaBaze& b) { return b.ProveriStrukturuTK(); }, Report::Log, nullptr},
    // Both answer false when there was nothing to do or the user said No:
    // as steps they fail only when a statement did.
    {"Robno2013", [](StrukturaBaze& b) { return b.Robno2013() || b.greska().isEmpty(); }, Report::Own, nullptr, nullptr,
     true},
    {"Kalkulacije", [](StrukturaBaze& b) { return b.Kalkulacije() || b.greska().isEmpty(); }, Report::Status,
     "Robno2013", "GREŠKA KOD izmene strukture tabela Kalk: "},
    {"VrstePromenaSkr", [](StrukturaBaze& b) { return b.VrstePromenaSkr(); }, Report::Log, nullptr},
    {"PeriodDatuma", [](StrukturaBaze& b) { return b.PeriodDatuma(); }, Report::Log, nullptr},
    {"ProveriKalkIkof", [](StrukturaBaze& b) { return b.ProveriKalkIkof(); }, Report::Log, nullptr},
    // A book whose costings repeat an article stays without the key until
    // they are put right: asking again at every opening would change nothing.
    {"KljucStavkiKalkMP", [](StrukturaBaze& b) { return b.KljucStavkiKalkulacija(QStringLiteral("KalkMP")); },
     Report::StatusLog, nullptr, "", false, true},
    {"KljucStavkiKalk", [](StrukturaBaze& b) { return b.KljucStavkiKalkulacija(QStringLiteral("Kalk")); },
     Report::StatusLog, nullptr, "", false, true},
    {"ProveriTarifeP1iP2", [](StrukturaBaze& b) { return b.ProveriTarifeP1iP2(); }, Report::Status, nullptr},
    // The dated rates are made from the tariff list: without P1 and P2 they would be wrong.
    {"KreirajTabeluTarifeStope", [](StrukturaBaze& b) { return b.KreirajTabeluTarifeStope(); }, Report::LogAndBox,
     "ProveriTarifeP1iP2"},
    {"ObjekatRealicacijaNS", [](StrukturaBaze& b) { return b.ObjekatRealicacijaNS(); }, Report::LogAndBox, nullptr},
    {"ProveriTarifeP5", [](StrukturaBaze& b) { return b.ProveriTarifeP5(); }, Report::Status, nullptr},
};

const Check* findCheck(const QString& name)
{
    for (const Check& c : kChecks)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

UpgradeStep StrukturaBaze::korak(const std::shared_ptr<StrukturaBaze>& baza, const QString& ime)
{
    const Check* check = findCheck(ime);
    if (!check)
        return UpgradeStep{ime, [ime](ado::Connection&, QString& why) {
                               why = QStringLiteral("Nepoznata provera strukture baze: %1").arg(ime);
                               return false;
                           }};
    UpgradeStep step;
    step.name = QLatin1String(check->name);
    step.base = check->base ? QLatin1String(check->base) : QString();
    step.ownTransaction = check->ownTransaction;
    step.optional = check->optional;
    step.run = [baza, run = check->run](ado::Connection&, QString& why) {
        const bool ok = run(*baza);
        why = baza->greska();
        return ok;
    };
    const QString name = step.name;
    switch (check->report) {
    case Report::Log:
    case Report::LogAndBox: {
        const bool box = check->report == Report::LogAndBox;
        step.report = [baza, name, box](const QString& why) {
            MojModul::PrijaviGresku(name, 0, why, true, box, &baza->m_con);
        };
        break;
    }
    case Report::Status:
        step.report = [baza, prefix = QString::fromUtf8(check->prefix)](const QString& why) {
            baza->PrikaziGreskuUStatusu(prefix + why);
        };
        break;
    case Report::StatusLog:
        step.report = [baza, name, prefix = QString::fromUtf8(check->prefix)](const QString& why) {
            MojModul::PrijaviGresku(name, 0, why, true, false, &baza->m_con);
            baza->PrikaziGreskuUStatusu(prefix + why);
        };
        break;
    case Report::Own:
        step.report = [](const QString&) {};
        break;
    }
    return step;
}

bool StrukturaBaze::Proveri(ado::Connection& con, const QString& godina, const QString& ime)
{
    auto baza = std::make_shared<StrukturaBaze>(con, godina);
    SchemaUpgrade up(con);
    up.add(korak(baza, ime));
    return up.run();
}

bool StrukturaBaze::ProveriRobnoIKalkulacije(ado::Connection& con, const QString& godina)
{
    if (godina.trimmed().toInt() <= 2012)
        return true;
    auto baza = std::make_shared<StrukturaBaze>(con, godina);
    SchemaUpgrade up(con);
    up.add(korak(baza, QStringLiteral("Robno2013")));
    up.add(korak(baza, QStringLiteral("Kalkulacije")));
    return up.run();
}

} // namespace vrk::db
