#include "core/session/modPrs.h"

#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QDir>

namespace vrk::app {

QString& PrsKonekcija()
{
    static QString s;
    return s;
}

QString& WebKonekcija()
{
    static QString s;
    return s;
}

} // namespace vrk::app

namespace modPrs {

namespace {

// The presale database beside the working one: same server and login,
// another database; a file in the shared folder on the embedded database.
QString podrazumevanaVeza()
{
    const vrk::db::RunState& rs = vrk::db::runState();
    vrk::ado::ConnectionSpec spec = vrk::ado::ConnectionSpec::parse(rs.KonekcijaBaze);
    if (spec.dialect == vrk::ado::Dialect::Postgres || spec.dialect == vrk::ado::Dialect::Odbc) {
        spec.database = QStringLiteral("Presale");
        spec.password.clear();
        return spec.render();
    }
    vrk::ado::ConnectionSpec fajl;
    fajl.dialect = vrk::ado::Dialect::Sqlite;
    fajl.database = QDir(rs.PutBaze).filePath(QStringLiteral("Presale.db"));
    return fajl.render();
}

} // namespace

void UcitajBazuPrs()
{
    const QString sekcija = QStringLiteral("Presale");
    const QString kljuc = QStringLiteral("BazaPrs");
    QString veza = MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc).trimmed();
    if (veza.isEmpty()) {
        veza = podrazumevanaVeza();
        MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, veza);
    }
    vrk::app::PrsKonekcija() = veza;
}

} // namespace modPrs
