#include "core/session/clsUser.h"

#include "core/registry/Forme.h"
#include "core/session/OpenConnection.h"
#include "core/session/SystemDatabase.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

namespace {

const QString kOperater = QStringLiteral("Operater");

// Line table and header table of each journal kind.
struct ParTabela
{
    const char* stavke;
    const char* zaglavlje;
};
constexpr ParTabela kTabele[8] = {
    {"Promet", "PrometBr"}, {"Kalk", "Kalk0"},   {"KalkMP", "KalkMP0"},   {"Racun", "Racun0"},
    {"Izlaz", "Izlaz0"},    {"Nivel", "Nivel0"}, {"NivelMp", "NivelMp0"}, {"RobnoStavke", "Robno"},
};

} // namespace

clsUser::clsUser(QObject* parent) : QObject(parent)
{
    UcitajKorisnike();
}

clsUser::~clsUser() = default;

void clsUser::UcitajKorisnike()
{
    if (!m_users)
        m_users = &MojModul::DajListuKorisnika();
}

void clsUser::setUserId(qint16 id)
{
    m_userId = id;
    UcitajKorisnike();
    if (!m_users)
        return;
    for (int r = m_users->lowerBound(1); r <= m_users->upperBound(1); ++r) {
        if (m_users->value(r, 0).toInt() == id) {
            m_userName = m_users->value(r, 1).toString();
            return;
        }
    }
    m_userName = QStringLiteral("Nepoznat");
}

void clsUser::setDefaultUserId(qint16 id)
{
    m_defaultUserId = id;
    setUserId(id);
}

bool clsUser::SetUser(vrk::ado::Recordset* rsR, vrk::DataGrid* rsGrd)
{
    if (rsR) {
        if (rsR->bof() || rsR->eof())
            return true;
        const bool ok = rsR->setValue(kOperater, m_defaultUserId);
        if (!ok)
            rsR->clearError();
        return ok;
    }
    if (rsGrd) {
        vrk::DataGridColumn* col = rsGrd->column(kOperater);
        if (!col) {
            // The column the stamp goes into, kept out of sight.
            col = rsGrd->addColumn(kOperater, kOperater);
            col->setWidth(0);
            col->setVisible(false);
        }
        return col->setValue(m_defaultUserId);
    }
    return true;
}

bool clsUser::SetUserDok(qint32 lProtokol, const QString& sTabela, vrk::ado::Connection* conR)
{
    vrk::ado::Connection* con = conR ? conR : vrk::db::runState().conBaza;
    const QString tabela = sTabela.trimmed().isEmpty() ? QStringLiteral("RobnoStavke") : sTabela.trimmed();
    static const QRegularExpression ime(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!con || !ime.match(tabela).hasMatch() || !MojModul::PostojiTabela(tabela, con)) {
        MojModul::PrijaviGresku(QStringLiteral("clsUser.SetUserDok"), 0,
                                QStringLiteral("Tabela \"%1\" ne postoji u bazi podataka.").arg(tabela), true, false,
                                con);
        return false;
    }
    // Lines another user already stamped keep their operator.
    const bool ok = con->execute(QStringLiteral("UPDATE %1 SET Operater = ? WHERE Protokol = ? "
                                                "AND (Operater = 0 OR Operater IS NULL)")
                                     .arg(tabela),
                                 {int(m_defaultUserId), lProtokol});
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("clsUser.SetUserDok"), 0, con->lastErrorText(), true, false, con);
        con->clearErrors();
    }
    return ok;
}

void clsUser::Dnevnik()
{
    vrk::app::otvoriFormu(QStringLiteral("frmDnevnikUsers"), {QVariant::fromValue<QObject*>(this)}, true);
}

void clsUser::GetUsersList(QWidget* lLista)
{
    auto* list = qobject_cast<QListWidget*>(lLista);
    auto* combo = qobject_cast<QComboBox*>(lLista);
    if (!list && !combo)
        return;
    auto add = [&](const QString& text, int id) {
        if (list) {
            auto* item = new QListWidgetItem(text, list);
            item->setData(Qt::UserRole, id);
        } else {
            combo->addItem(text, id);
        }
    };
    if (list)
        list->clear();
    else
        combo->clear();
    UcitajKorisnike();
    const bool ima = m_users && m_users->count(1) > 0;
    if (ima) {
        for (int r = m_users->lowerBound(1); r <= m_users->upperBound(1); ++r)
            add(m_users->value(r, 1).toString(), m_users->value(r, 0).toInt());
    } else {
        // The user list could not be read: the logged-in user alone.
        add(QString::number(m_defaultUserId), m_defaultUserId);
    }
    if (list)
        list->setCurrentRow(0);
    else
        combo->setCurrentIndex(0);
}

QString clsUser::dnevnikSql(int index, bool stavke)
{
    if (index < 0 || index > 7)
        return QString();
    // Documents: the operator is read on the lines, the date on the header
    // (the ledger: on its line's journal date).  Lines: both on the line.
    if (index == 0)
        return stavke ? QStringLiteral("Select * From <tabela> Where Operater = <Oper> And DatumDnevnika <Dat>")
                      : QStringLiteral("Select DISTINCT t0.Nalog, t0.DatumNaloga From PrometBr as t0 Left Join "
                                       "Promet as t1 on t0.Nalog = t1.Nalog Where t1.Operater = <Oper> And "
                                       "t1.DatumDnevnika <Dat>");
    if (index <= 4)
        return stavke ? QStringLiteral("Select t0.Dokument, t0.Datum, t0.Partner, t1.SysDatum, art.Artikal, "
                                       "art.NazivArtikla, t1.Kolicina, t1.Cena From (<tabela0> as t0 inner join "
                                       "<tabela> as t1 on t0.Broj = t1.Broj) Left Join Artikli as art on art.Sifra = "
                                       "t1.Sifra Where t1.Operater = <Oper> And t1.SysDatum <Dat>")
                      : QStringLiteral("Select DISTINCT t0.Dokument, t0.Datum, t0.Partner, t0.SysDatum, t0.Broj, "
                                       "t0.Protokol From <tabela0> as t0 left join <tabela> as t1 on t0.Broj = t1.Broj "
                                       "Where t1.Operater = <Oper> And t0.SysDatum <Dat>");
    if (index <= 6)
        return stavke ? QStringLiteral("Select t0.Dokument, t0.Datum, t1.SysDatum, art.Artikal, art.NazivArtikla, "
                                       "t1.Kolicina, t1.Cena From (<tabela0> as t0 inner join <tabela> as t1 on "
                                       "t0.Broj = t1.Broj) Left Join Artikli as art on art.Sifra = t1.Sifra Where "
                                       "t1.Operater = <Oper> And t1.SysDatum <Dat>")
                      : QStringLiteral("Select DISTINCT t0.Dokument, t0.Datum, t0.SysDatum, t0.Broj, t0.Protokol From "
                                       "<tabela0> as t0 left join <tabela> as t1 on t0.Broj = t1.Broj Where "
                                       "t1.Operater = <Oper> And t0.SysDatum <Dat>");
    return stavke ? QStringLiteral("Select t0.Dokument, t0.Datum, t0.Partner, t1.SysDatum, art.Artikal, "
                                   "art.NazivArtikla, t1.Ulaz, t1.Izlaz, t1.NabCena, t1.Cena From (<tabela0> as t0 "
                                   "inner join <tabela> as t1 on t0.Protokol = t1.Protokol) Left Join Artikli as art "
                                   "on art.Sifra = t1.Sifra Where t1.Operater = <Oper> And t1.SysDatum <Dat>")
                  : QStringLiteral("Select DISTINCT t0.Dokument, t0.Datum, t0.Partner, t0.SysDatum From <tabela0> as "
                                   "t0 inner join <tabela> as t1 on t0.Protokol = t1.Protokol Where t1.Operater = "
                                   "<Oper> And t0.SysDatum <Dat>");
}

std::unique_ptr<vrk::ado::Recordset> clsUser::DnevnikTabela(const QDate& dOdDat, const QDate& dDoDat, qint16 Index,
                                                            bool bStavke)
{
    const QString izvor = QStringLiteral("clsUsers.DnevnikTabela");
    auto con = std::make_unique<vrk::ado::Connection>();
    QString sql = dnevnikSql(Index, bStavke);
    if (sql.isEmpty()) {
        MojModul::PrijaviGresku(izvor, 9, QStringLiteral("Nepoznata vrsta dokumenata: %1").arg(Index), true, true);
        return nullptr;
    }
    if (!vrk::app::openWithCredentials(*con, vrk::db::runState().KonekcijaBaze)) {
        MojModul::PrijaviGresku(izvor, 0, con->lastErrorText(), true, true, con.get());
        return nullptr;
    }
    const int dialekt = int(con->dialect());
    // Whole days: from the first second of the first day to the last
    // second of the last one, on every database.
    const QString dat = QStringLiteral("between ") + MojModul::SqlDatum(dOdDat, false, dialekt)
                        + QStringLiteral(" and ") + MojModul::SqlDatum(dDoDat, true, dialekt);
    sql.replace(QLatin1String("<Oper>"), QString::number(m_userId))
        .replace(QLatin1String("<Dat>"), dat)
        .replace(QLatin1String("<tabela0>"), QLatin1String(kTabele[Index].zaglavlje))
        .replace(QLatin1String("<tabela>"), QLatin1String(kTabele[Index].stavke));
    auto rs = std::make_unique<vrk::ado::Recordset>();
    if (!rs->open(sql, *con)) {
        const QString tekst = rs->lastError().description.isEmpty() ? con->lastErrorText()
                                                                    : rs->lastError().description;
        MojModul::PrijaviGresku(izvor, rs->lastError().number, tekst, true, true, con.get());
        return nullptr;
    }
    rs->setActiveConnection(nullptr);
    MojModul::ZatvoriKonekciju(con);
    return rs;
}

namespace vrk::app {

namespace {
std::unique_ptr<clsUser>& drzac()
{
    static std::unique_ptr<clsUser> u;
    return u;
}
} // namespace

clsUser* cUser()
{
    return drzac().get();
}

clsUser& napraviCUser(qint16 korisnikId)
{
    auto& u = drzac();
    if (!u)
        u = std::make_unique<clsUser>();
    u->setDefaultUserId(korisnikId);
    return *u;
}

void oslobodiCUser()
{
    drzac().reset();
}

} // namespace vrk::app
