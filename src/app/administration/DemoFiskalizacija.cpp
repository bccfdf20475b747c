#include "app/administration/DemoFiskalizacija.h"

#include "core/launch/PrateciProgrami.h"
#include "core/settings/IniVrednost.h"
#include "db/ExistenceTests.h"
#include "db/PoglediUsluga.h"
#include "platform/ado/Connection.h"

#include <QtCore/QFileInfo>

#include <cstdio>

namespace vrk::app {

namespace {

const QString kOpsti = QStringLiteral("Opsti");
const QString kVrkFisk = QStringLiteral("VrkFisk");

bool program(const QString& putanja)
{
    return !putanja.isEmpty() && putanja != u"0" && QFileInfo(putanja).isFile();
}

} // namespace

bool demoFiskalizacija(ado::Connection& c, QString* why)
{
    auto fail = [&](const QString& tekst) {
        if (why)
            *why = tekst;
        return false;
    };
    const QString tabela = QStringLiteral("Fiskalizacija");
    if (!MojModul::PostojiTabela(tabela, &c)
        && !c.execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER PRIMARY KEY)")))
        return fail(QStringLiteral("Tabela Fiskalizacija nije napravljena: ") + c.lastErrorText());
    // The year was opened before the table came: the fiscal views its
    // service-invoice posting and print read are made here, as the
    // installation would.
    QString pogled;
    if (!db::napraviPogledeUsluga(c, db::OblikUsluga::Fiskalni, false, &pogled))
        return fail(QStringLiteral("Pogled %1 nije moguće napraviti: ").arg(pogled) + c.lastErrorText());

    // "VrkFisk" names the stand-in unless it names a program of its own.
    // An empty one would fall back to "VrkPro.Net", the reports program,
    // which cannot fiscalise.
    const QString sada = MojModul::IniVrednost(QStringLiteral("GET"), kOpsti, kVrkFisk);
    const QString izvestaji = MojModul::IniVrednost(QStringLiteral("GET"), kOpsti, QStringLiteral("VrkPro.Net"));
    if (program(sada) && sada != izvestaji)
        return true;
    const QString fisk = defaultCompanionPath(QStringLiteral("vrkfisk"));
    if (!program(fisk)) {
        std::fprintf(stderr, "Upozorenje: program za fiskalizaciju (%s) nije instaliran; [Opsti] VrkFisk nije upisan.\n",
                     qPrintable(fisk));
        return true;
    }
    MojModul::IniVrednost(QStringLiteral("WRITE"), kOpsti, kVrkFisk, fisk);
    return true;
}

} // namespace vrk::app
