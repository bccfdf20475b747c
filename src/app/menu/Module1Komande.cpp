/*
 * Opens code lists by menu index, shows the counter tables in a browse window and starts the
 * partner search. Each code list returns an Ishod, which one helper turns into a message when
 * opening failed. The shared article or partner object is prepared before a view that belongs to
 * it is opened. The counter view works on the common database connection and reports its own
 * errors.
 */
#include "app/menu/Module1Komande.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "core/session/PravaKorisnika.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmBrows.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace Module1 {

using vrk::app::Ishod;

namespace {

// A code list that failed tells why: a table missing from the database
// in plain words, any other database error or failure by number and text.
void prijaviSifarnik(const Ishod& i)
{
    // Success and an unregistered form both end here without a message.
    if (i.uspeh || i.nijeRegistrovano)
        return;
    QString poruka;
    // 42S02 is the ODBC state for a table that was not found; the state is compared as text, so
    // 3078 is matched as a string too.
    if (i.sqlState == u"42S02" || i.sqlState == u"3078")
        poruka = QStringLiteral("Opcija trenutno nije dostupna jer u bazi podataka ne postoji potrebna tabela "
                                "šifarnika");
    else
        poruka = QStringLiteral("Opcija trenutno nije dostupna (") + QString::number(i.broj) + QStringLiteral(") ")
                 + i.tekst;
    // Only a failure that carries an SQL state clears the connection's error list. The message is
    // already built from the outcome, so clearing loses none of its text.
    if (!i.sqlState.isEmpty())
        if (auto* con = vrk::db::runState().conBaza)
            con->clearErrors();
    vrk::showMessage(poruka, vrk::MsgOkOnly, vrk::app::programTitle());
}

bool administrator()
{
    // Either right is enough; the second is asked for only when the first is refused.
    return vrk::app::imaPravo(QStringLiteral("SUPERUSER"), 4) || vrk::app::imaPravo(QStringLiteral("Admin"), 4);
}

} // namespace

void OtvoriSifarnik(int indeks)
{
    Ishod i;
    switch (indeks) {
    case 0:
        // Napravi comes before the view is opened; case 1 and TraziPartnera keep the same order
        // for the partner object.
        vrk::app::cArtikalVeza().Napravi();
        i = vrk::app::otvoriFormu(QStringLiteral("clsArtikal.Prikaz"), {QString()});
        break;
    case 1:
        vrk::app::cPartnerVeza().Napravi();
        i = vrk::app::otvoriFormu(QStringLiteral("Partner.Prikaz"), {QStringLiteral("*")});
        break;
    case 2: i = vrk::app::otvoriFormu(QStringLiteral("frmObjekat")); break;
    case 3: i = vrk::app::otvoriFormu(QStringLiteral("frmTarife")); break;
    case 4: i = vrk::app::otvoriFormu(QStringLiteral("frmKateg")); break;
    case 5: i = vrk::app::otvoriFormu(QStringLiteral("Promene.Prikaz"), {false}); break;
    case 6: i = vrk::app::otvoriFormu(QStringLiteral("frmRutnaMapa")); break;
    case 7: i = vrk::app::otvoriFormu(QStringLiteral("frmPutnici"), {}, true); break;
    case 8: i = vrk::app::otvoriFormu(QStringLiteral("frmAsortiman")); break;
    case 9: i = vrk::app::otvoriFormu(QStringLiteral("frmAsortimanDobavljaca")); break;
    // The year is compared as text, which agrees with number order for four digits: "2012" opens
    // frmArtPodgrupe, "2013" opens frmArtRobneGrupe. An empty year sorts first and also opens the
    // subgroups.
    case 10:
        // The goods groups replaced the old subgroups in 2013.
        i = vrk::app::otvoriFormu(vrk::app::appState().Godina < QStringLiteral("2013") ? QStringLiteral("frmArtPodgrupe")
                                                                         : QStringLiteral("frmArtRobneGrupe"));
        break;
    case 11: i = vrk::app::otvoriFormu(QStringLiteral("frmCenovnik"), {QString()}); break;
    case 12: i = vrk::app::otvoriFormu(QStringLiteral("frmSastavRekl")); break;
    // An unknown index leaves before the report, so it shows nothing.
    default: return;
    }
    prijaviSifarnik(i);
}

void PregledBrojaca(int indeks)
{
    // The menu follows the administration rights; a direct call asks again.
    if (!administrator())
        return;
    // Titles and queries are parallel arrays: one index picks from both, so a new counter needs an
    // entry in each and a higher limit in poznat.
    static const char* const naslovi[] = {"Brojac dokumenata po tabelama", "Brojac po vrsti promene i objektu",
                                          "Generalni brojac za [Autoincrement] polja"};
    static const char* const upiti[] = {"Select * from Autoinc", "Select * from Brojac",
                                        "Select * from \"autoincrement\""};
    const bool poznat = indeks >= 0 && indeks <= 2;
    vrk::ado::Recordset rs;
    auto* con = vrk::db::runState().conBaza;
    QString greska;
    int broj = 0;
    // The connection is tested first, so without one even an unknown index reports the missing
    // database. In the next branch poznat stops the evaluation before the array is read: index 3
    // never reaches upiti[3].
    if (!con || !con->ensureOpen()) {
        greska = QStringLiteral("Nema otvorene baze podataka");
        broj = 3704;
    } else if (!poznat || !rs.open(QString::fromLatin1(upiti[indeks]), *con, vrk::ado::CursorType::Static,
                                   vrk::ado::LockType::Optimistic)) {
        greska = poznat ? rs.lastError().description : QStringLiteral("Nepoznat brojac");
        broj = poznat ? rs.lastError().number : 3709;
    }
    if (!greska.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja knjige") + u'\n' + greska + u'\n'
                                    + QString::number(broj),
                                vrk::MsgInformation);
        return;
    }
    // The browse window gets a pointer to the local recordset, which is closed once Prikaz
    // returns, so the window must not use it after that.
    frmBrows brows(QApplication::activeWindow());
    brows.Prikaz(&rs, QString::fromUtf8(naslovi[indeks]));
    rs.close();
}

void TraziPartnera()
{
    vrk::app::cPartnerVeza().Napravi();
    // The outcome is not passed to prijaviSifarnik, so no message about it comes from here.
    vrk::app::otvoriFormu(QStringLiteral("Partner.Trazi"), {QString()});
}

void PraznaProcedura1(int) {}

void PraznaProcedura2(const QVariant&, const QVariant&) {}

} // namespace Module1
