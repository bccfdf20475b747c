// The overview page of the presale form: the day's orders received into
// the presale database, those the salesmen placed in the web database, and
// the reconciliation of the two.
#include "commercial/presale/frmPorudzbaPrs.h"

#include "commercial/presale/PregledDana.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/presale/UporedjivanjeSaWebom.h"
#include "commercial/presale/WebBaza.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

namespace vrk::commercial {

namespace {

// The error of a statement on `con` as the error report takes it.
void prijavi(const QString& izvor, const ado::Connection& con, bool poruka)
{
    MojModul::PrijaviGresku(izvor, brojGreske(con), con.lastErrorText(), true, poruka);
}

const QString kIzvorPregleda = QStringLiteral("PregldePor");

// An invoiced order stays: its invoice must be reversed first.
class UporedjivanjePorudzbi : public UporedjivanjeSaWebom
{
public:
    UporedjivanjePorudzbi(ado::Connection& lokal, ado::Connection& web)
        : UporedjivanjeSaWebom(lokal, web,
                               {QStringLiteral("OrderID"), QStringLiteral("Porudzbe0"), QVariant(),
                                QStringLiteral("Porudzbe"), QStringLiteral("Porudzbe0"), true})
    {
    }

protected:
    // Has three answers: no value when the status could not be read, true when the order is not in
    // the local table or is not invoiced, and false, after a message, when it is invoiced.
    std::optional<bool> smePonovo(qint64 id) override
    {
        QSqlQuery q;
        if (!m_lokal.select(q, QStringLiteral("SELECT Status, Faktura FROM Porudzbe0 WHERE OrderID = ?"), {id}))
            return std::nullopt;
        if (!q.next())
            return true;
        const QString faktura = MojModul::NzTekst(q.value(1)).trimmed();
        // Either sign is enough to block the order: status 9 with no invoice number, or a number
        // with any other status. A status of 3 with only blanks in Faktura passes, because the
        // text was trimmed.
        if (MojModul::NzCeo(q.value(0)) != 9 && faktura.isEmpty())
            return true;
        MojModul::PrikaziPoruku(porukaFakturisane(QString::number(id), faktura), MsgCritical);
        return false;
    }
};

} // namespace

void frmPorudzbaPrs::velicinaGrid2()
{
    // The top left corner stays and the size follows the frame, less 60 twips, which is 4 pixels
    // at 96 dpi. In a frame 504 pixels high, a grid starting at 100 becomes 504 - 4 - 100 = 400
    // high.
    grid2->setGeometry(grid2->x(), grid2->y(), picOkvir[2]->width() - twipsToPixelsX(60),
                       picOkvir[2]->height() - twipsToPixelsY(60) - grid2->y());
}

// Reads today's orders from a view, narrowed to the salesman when putnik names one and to the
// centre when asked. On failure it returns nullptr and the error stays on the connection, where
// the callers pick it up for their report.
std::unique_ptr<ado::Recordset> frmPorudzbaPrs::porudzbeDana(ado::Connection& con, const QString& pogled, bool centra)
{
    // The view's name becomes part of the statement, so it must be a fixed name from the code; the
    // values are bound.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE Datum = ?").arg(pogled);
    QVariantList vrednosti{QDate::currentDate()};
    const QString prs = putnik();
    if (!prs.isEmpty()) {
        sql += QStringLiteral(" AND Putnik = ?");
        vrednosti << prs;
    }
    if (centra) {
        // The values must be appended in the order of their placeholders: date, salesman, centre.
        // One value is added here, so the text of uslovCentra has to hold one placeholder.
        sql += QStringLiteral(" AND ") + uslovCentra(pogled) + QStringLiteral(" ORDER BY OrderID");
        vrednosti << centar;
    }
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti))
        return nullptr;
    return rs;
}

// Binds the overview, lays grid2 out and totals the amounts on a clone, so
// that the grid's row stays where it is.
void frmPorudzbaPrs::prikaziPregled(std::unique_ptr<ado::Recordset> rs)
{
    // The order matters: the grid lets go of the model, the model is destroyed, and only then is
    // the recordset it reads replaced.
    grid2->setModel(nullptr);
    m_modelPregleda.reset();
    rsPregled = std::move(rs);
    m_modelPregleda = std::make_unique<ado::RecordsetModel>(rsPregled.get());
    grid2->setModel(m_modelPregleda.get());
    rasporediPregledDana(*grid2, *rsPregled);
}

void frmPorudzbaPrs::PregledPrimljenih()
{
    if (!konekcija || !konekcija->ensureOpen())
        return;
    // Done on each request, so the grid follows the frame's present size.
    velicinaGrid2();
    // Lines entered at the desk may lack the ordered quantity the view sums.
    if (!konekcija->execute(QStringLiteral("Update Porudzbe set Poruceno = 0 where Poruceno is null")))
        return prijavi(kIzvorPregleda, *konekcija, false);
    std::unique_ptr<ado::Recordset> rs = porudzbeDana(*konekcija, QStringLiteral("KupciZaDanPoruceno"), false);
    if (!rs)
        return prijavi(kIzvorPregleda, *konekcija, false);
    prikaziPregled(std::move(rs));
}

void frmPorudzbaPrs::PregledWebBaze()
{
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    velicinaGrid2();
    // Read while the web connection is open; if this fails, the former overview stays in the grid.
    std::unique_ptr<ado::Recordset> rs = porudzbeDana(*web, QStringLiteral("KupciZaDan"), true);
    if (!rs)
        return prijavi(kIzvorPregleda, *web, false);
    // The rows stay in memory; the web database is let go at once.
    rs->setActiveConnection(nullptr);
    web.reset();
    prikaziPregled(std::move(rs));
}

// Compares today's orders in both databases under the same salesman and centre conditions, and
// shows the outcome in place of the overview. The web connection stays open to the end, since the
// comparison works on both databases. Errors are reported with poruka true, where the two
// overviews pass false.
void frmPorudzbaPrs::UporediSaWebBazom()
{
    const QString izvor = QStringLiteral("UporediSaWebBazom");
    if (!konekcija || !konekcija->ensureOpen())
        return;
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> poslato = porudzbeDana(*web, QStringLiteral("KupciZaDan"), true);
    if (!poslato)
        return prijavi(izvor, *web, true);
    std::unique_ptr<ado::Recordset> primljeno = porudzbeDana(*konekcija, QStringLiteral("KupciZaDanPoruceno"), true);
    if (!primljeno)
        return prijavi(izvor, *konekcija, true);
    UporedjivanjePorudzbi u(*konekcija, *web);
    std::unique_ptr<ado::Recordset> rezultat = u.uporedi(*poslato, *primljeno);
    // No result leaves the former overview in the grid.
    if (!rezultat)
        return;
    // Counted now, because rezultat is empty once it has been moved into rsPregled.
    const bool prazno = rezultat->recordCount() == 0;
    // The same exchange as in prikaziPregled, but without rasporediPregledDana, whose widths and
    // totals belong to the columns of the day view.
    grid2->setModel(nullptr);
    m_modelPregleda.reset();
    rsPregled = std::move(rezultat);
    m_modelPregleda = std::make_unique<ado::RecordsetModel>(rsPregled.get());
    grid2->setModel(m_modelPregleda.get());
    if (prazno)
        MojModul::PrikaziPoruku(QStringLiteral("Sve porudžbe su pravilno prenete"), MsgInformation);
}

} // namespace vrk::commercial
