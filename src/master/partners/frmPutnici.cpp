/*
 * Fills the shared code-list dialog SifarnikPartnera with the Putnici table and supplies what its
 * buttons do here. otvori() must succeed before the list can be picked from or printed; the
 * overrides then leave the result in strPutnik.
 */
#include "master/partners/frmPutnici.h"

#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"

namespace vrk::master {

frmPutnici::frmPutnici(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("Prenesi"), QStringLiteral("Iz&mene"), QStringLiteral("Izlaz (esc)"),
                        QStringLiteral("Štampa")},
                       parent)
{
    setObjectName(QStringLiteral("frmPutnici"));
    setWindowTitle(QStringLiteral("Unos izmena komercijalista / trgovačkih putnika"));
}

frmPutnici::~frmPutnici()
{
    // m_lista belongs to this class and is destroyed before the base class and its grid, so the
    // grid is unbound first.
    grid()->setModel(nullptr);
}

bool frmPutnici::otvori()
{
    ado::Connection* con = db::runState().conBaza;
    // Unbound before m_lista is replaced, as a second call destroys the recordset the grid was
    // showing.
    grid()->setModel(nullptr);
    m_lista = std::make_unique<ado::Recordset>();
    if (!con || !m_lista->open(QStringLiteral("SELECT * FROM Putnici ORDER BY Putnik"), *con, ado::CursorType::Static,
                               ado::LockType::Optimistic))
        return false;
    // Columns the table lacks are left out.
    QList<QPair<QString, QString>> kolone;
    for (const char* k : {"Putnik", "Ime", "Objekat", "Divizija", "Objekat2", "Objekat3"})
        kolone.append({QLatin1String(k), QLatin1String(k)});
    poveziListu(m_lista.get(), kolone);
    if (m_lista->recordCount() > 0)
        m_lista->moveFirst();
    return true;
}

void frmPutnici::izabrano()
{
    strPutnik = lista()->value(QStringLiteral("Putnik")).toString();
}

void frmPutnici::odustao()
{
    // "0" stands for no choice, so a caller can tell leaving from picking a row.
    strPutnik = QStringLiteral("0");
}

void frmPutnici::treceDugme()
{
    MojModul::StampajRecordset(lista(), QStringLiteral("Šifarnik komercijalista / trgovačkih putnika"), true, 0);
}

} // namespace vrk::master
