// The overview page of the terminal-document window: today's documents
// received into the working book, those the shops placed in the web
// database, and the reconciliation of the two, which marks a document
// received wrongly for another receipt.
#include "commercial/receiving/frmPrijemTerm.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/presale/UporedjivanjeSaWebom.h"
#include "commercial/presale/WebBaza.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>

namespace vrk::commercial {

namespace prijem_term_pregled {

// Builds lists of today's documents from the working book and the web database and hands each one
// to prikaziPregled. Both sources go through dokumentiDana, which filters by the location box and,
// on the web side, by firm and centre too. The two plain overviews pass its rows on unchanged,
// while the reconciliation gives both sets to UporedjivanjeSaWebom and shows what that returns.
// Each overview opens its connections before it calls velicinaGrid2, so a failed connection
// returns early.
void prijavi(const QString& izvor, const ado::Connection& con, bool poruka)
{
    MojModul::PrijaviGresku(izvor, brojGreske(con), con.lastErrorText(), true, poruka);
}

const QString kIzvor = QStringLiteral("PregldePor");

} // namespace prijem_term_pregled

std::unique_ptr<ado::Connection> frmPrijemTerm::OtvoriWebBazu()
{
    return commercial::OtvoriWebBazu();
}

std::unique_ptr<ado::Recordset> frmPrijemTerm::dokumentiDana(ado::Connection& con, bool web)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE Datum = ?")
                      .arg(web ? QStringLiteral("PrijemZaDan") : QStringLiteral("KupciZaDanPoruceno"));
    QVariantList vrednosti{QDate::currentDate()};
    const QString prs = txtPrs->text();
    // A blank box adds no filter, and the list then spans locations. The value is appended in step
    // with its question mark, since parameters bind by position.
    if (!prs.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Putnik = ?");
        vrednosti << prs;
    }
    if (web) {
        // The centre is the first character of the document number: 30012 passes for Centar "3",
        // 10012 does not. SUBSTR needs text, hence the cast.
        sql += QStringLiteral(" AND Firma = ? AND SUBSTR(CAST(PrijemID AS VARCHAR(10)), 1, 1) = ? ORDER BY PrijemID");
        vrednosti << app::opcije().PosFirma << Centar;
    }
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti))
        return nullptr;
    return rs;
}

void frmPrijemTerm::PregledPrimljenih()
{
    if (!conLokal || !conLokal->ensureOpen())
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> rs = dokumentiDana(*conLokal, false);
    if (!rs)
        return prijem_term_pregled::prijavi(prijem_term_pregled::kIzvor, *conLokal, false);
    prikaziPregled(std::move(rs), true);
}

void frmPrijemTerm::PregledWebBaze()
{
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> rs = dokumentiDana(*web, true);
    if (!rs)
        return prijem_term_pregled::prijavi(prijem_term_pregled::kIzvor, *web, false);
    // The rows must be detached before the web connection is closed on the next line, or the
    // overview would get a recordset tied to a destroyed connection.
    rs->setActiveConnection(nullptr);
    web.reset();
    prikaziPregled(std::move(rs), true);
}

void frmPrijemTerm::UporediSaWebBazom()
{
    using prijem_term_pregled::prijavi;
    const QString izvor = QStringLiteral("UporediSaWebBazom");
    if (!conLokal || !conLokal->ensureOpen())
        return;
    // Unlike in PregledWebBaze, this connection stays open to the end, because the comparison is
    // given both.
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> poslato = dokumentiDana(*web, true);
    if (!poslato)
        return prijavi(izvor, *web, true);
    std::unique_ptr<ado::Recordset> primljeno = dokumentiDana(*conLokal, false);
    if (!primljeno)
        return prijavi(izvor, *conLokal, true);
    // The mark names the firm: another firm's document of the number stays.
    UporedjivanjeSaWebom u(*conLokal, *web,
                           {QStringLiteral("PrijemID"), QStringLiteral("Prijem"), app::opcije().PosFirma,
                            QStringLiteral("PrijemSt"), QStringLiteral("Prijem")});
    std::unique_ptr<ado::Recordset> rezultat = u.uporedi(*poslato, *primljeno);
    if (!rezultat)
        return;
    // Counted before std::move, which leaves rezultat null. An empty result is the good outcome
    // and is confirmed in a message.
    const bool prazno = rezultat->recordCount() == 0;
    prikaziPregled(std::move(rezultat), false);
    if (prazno)
        MojModul::PrikaziPoruku(QStringLiteral("Sve porudžbe su pravilno prenete"), MsgInformation);
}

} // namespace vrk::commercial
