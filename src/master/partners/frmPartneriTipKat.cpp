/*
 * Shows one of three code tables in the grid of SifarnikPartnera and keeps the key of the picked
 * row. otvori turns the table key into a query, columns and captions, opens the recordset and
 * binds it. The overridden hooks then store the choice, clear it or print the list, and the caller
 * reads Tip or sTip once Prikaz returns.
 */
#include "master/partners/frmPartneriTipKat.h"

#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"

namespace vrk::master {

frmPartneriTipKat::frmPartneriTipKat(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("&Prenesi"), QStringLiteral("Iz&mene"), QStringLiteral("Izlaz (esc)"),
                        QStringLiteral("Štampa")},
                       parent)
{
    setObjectName(QStringLiteral("frmPartneriTipKat"));
}

frmPartneriTipKat::~frmPartneriTipKat()
{
    // m_lista is freed before the base class and its grid, so the grid must drop its model first.
    grid()->setModel(nullptr);
}

bool frmPartneriTipKat::otvori(const QString& tabela)
{
    struct Vrsta
    {
        // Filled by position: query, key column, key caption, name column, name caption, window
        // title. All are strings, so a swapped pair would still compile.
        QString sql, kolona, natpis, naziv, natpisNaziva, naslov;
    };
    const QString t = tabela.toUpper();
    Vrsta v;
    if (t == QLatin1String("PARTNERITIPOVI"))
        v = {QStringLiteral("SELECT * FROM PartneriTipovi ORDER BY Tip"), QStringLiteral("Tip"), QStringLiteral("Tip"),
             QStringLiteral("TipPartnera"), QStringLiteral("Tip Partnera"), QStringLiteral("Tipovi poslovnih partnera")};
    else if (t == QLatin1String("PARTKATEG"))
        v = {QStringLiteral("SELECT * FROM PartKateg ORDER BY Kategorija"), QStringLiteral("Kategorija"),
             QStringLiteral("Kateg."), QStringLiteral("Naziv"), QStringLiteral("Naziv kategorije"),
             QStringLiteral("Kategorije poslovnih partnera")};
    else if (t == QLatin1String("PARTBONITET"))
        v = {QStringLiteral("SELECT * FROM PartBonitet ORDER BY Bonitet"), QStringLiteral("Bonitet"),
             QStringLiteral("Bonitet"), QStringLiteral("Naziv"), QStringLiteral("Naziv boniteta"),
             QStringLiteral("Bonitet poslovnih partnera")};
    else
        return false;
    m_kategorije = t == QLatin1String("PARTKATEG");
    // Cleared before the open, so a failed query leaves no earlier choice behind. An unknown key
    // has already returned and changes nothing.
    Tip = -1;
    sTip.clear();
    ado::Connection* con = db::runState().conBaza;
    // The grid still shows the list of an earlier call, which the next line frees.
    grid()->setModel(nullptr);
    m_lista = std::make_unique<ado::Recordset>();
    if (!con || !m_lista->open(v.sql, *con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    poveziListu(m_lista.get(), {{v.natpis, v.kolona}, {v.natpisNaziva, v.naziv}});
    setWindowTitle(v.naslov);
    if (m_lista->recordCount() > 0)
        m_lista->moveFirst();
    return true;
}

void frmPartneriTipKat::Prikaz(const QString& tabela)
{
    if (otvori(tabela))
        exec();
}

void frmPartneriTipKat::izabrano()
{
    // Takes the first column of a SELECT *, so the key must be the first column of each table.
    // Category keys are kept as text, the other two as whole numbers.
    const QVariant v = lista()->value(0);
    if (m_kategorije)
        sTip = v.toString();
    else
        Tip = v.toInt();
}

void frmPartneriTipKat::odustao()
{
    Tip = -1;
    sTip.clear();
}

void frmPartneriTipKat::treceDugme()
{
    MojModul::StampajRecordset(lista(), windowTitle(), false, 0);
}

} // namespace vrk::master
