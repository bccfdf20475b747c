// The deletion gate of the invoice forms: a fiscalised or posted invoice is
// offered a storno instead; a privileged user may force the deletion of a
// posted one, which first takes back everything its posting wrote.
#include "invoicing/engine/Faktura.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoBrisanje.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/FakturaForma.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

namespace vrk::invoicing {

bool Faktura::BrisiRacun()
{
    if (!naRedu())
        return false;
    auto otkazi = [this] {
        if (m_forma)
            m_forma->NavigatorCancelUpdate();
    };
    const ado::Bookmark oznaka = m_rs0->bookmark();
    // 1. A fiscalised invoice is never deleted, posted or not, whether or
    // not the form has told the object that the firm fiscalises: the code
    // in the head is what registered it, and a deletion would leave a
    // registered invoice without its document.
    osveziGlavu();
    if (jeFiskalizovan(jikrGlave())) {
        const int o = MojModul::PrikaziPoruku(
            QStringLiteral("Dokument nije moguće brisati jer je već FISKALIZOVAN, da li želite da stornirate dokument - "
                           "korektivni račun"),
            MsgYesNo | MsgCritical, QStringLiteral("Storno dokumenta"));
        otkazi();
        if (o != MsgYes)
            return false;
        m_rs0->setBookmark(oznaka);
        Storno();
        return true;
    }
    if (!MojModul::NzDaNe(glava(QStringLiteral("Knjizeno"))))
        return true;
    if (pdvZakljucan(glava(QStringLiteral("Datum")))) {
        app::statusText(QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA. DATUM JE PRE ") + pdvDatumTekst());
        showMessage(QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA DATUM JE U ZAKLJUČENOM PORESKOM PERIODU, minimalni "
                                   "datum je ")
                        + pdvDatumTekst(),
                    MsgOkOnly, QStringLiteral("Upozorenje"));
        otkazi();
        return false;
    }
    const bool moze = !app::opcije().Zabrana || app::prava().PravoSuperuser;
    const int o = MojModul::PrikaziPoruku(
        QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen, da li želite da stornirate kompletan "
                       "dokument"),
        (moze ? MsgYesNoCancel : MsgYesNo) | MsgCritical, QStringLiteral("Storno dokumenta"));
    if (o == MsgYes) {
        otkazi();
        Storno();
        return true;
    }
    if (!moze || o != MsgCancel) {
        otkazi();
        return false;
    }

    // The forced deletion of a posted invoice.
    const qint32 broj = glava(QStringLiteral("Broj")).toInt();
    const QVariant protokolV = glava(QStringLiteral("Protokol"));
    const QDate datum = MojModul::NzDatum(glava(QStringLiteral("Datum")));
    if (protokolV.isNull()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilno brisnje računa0 Dokument nema ključ knjiženja"), MsgOkOnly,
                                QString());
        return false;
    }
    const qint32 protokol = protokolV.toInt();
    if (m_racunUsluge && protokol == 0)
        return false;

    // Un-posting and the deletion of head and lines in one commit: a failure
    // anywhere leaves the invoice posted as it was.
    ado::Connection& c = *m_konekcija;
    bool uspeh = false;
    QString zabrana;
    {
        // Only while the head is still posted under this key and not
        // fiscalised: another workstation may have changed it since.
        db::VidjenaGlava g;
        g.tabela = m_tabela0;
        g.vrednost = broj;
        g.knjizen = true;
        g.protokol = protokol;
        g.kolonaFiskal = QStringLiteral("Jikr");
        g.uslovFiskalizovan = uslovFiskalizovan(g.kolonaFiskal);
        db::ZakljucanoBrisanje tr(c, g);
        if (!tr.dozvoljeno()) {
            zabrana = tr.razlog();
        } else {
            bool dalje = true;
            if (m_racunUsluge) {
                // A book this database does not keep has nothing to take back;
                // the orders that lose the invoice's lines keep their headers
                // with the lines left.
                for (const char* t : {"ira", "Promet", "tPromet"}) {
                    const QString tabela = QLatin1String(t);
                    if (!dalje || !MojModul::PostojiTabela(tabela, &c))
                        continue;
                    QStringList nalozi;
                    if (tabela != QLatin1String("ira")) {
                        ado::Recordset n;
                        dalje = n.open(QStringLiteral("SELECT DISTINCT Nalog FROM %1 WHERE Protokol = ?").arg(tabela), c,
                                       ado::CursorType::Static, ado::LockType::ReadOnly, {protokol});
                        for (; dalje && !n.eof(); n.moveNext())
                            nalozi << n.value(0).toString();
                    }
                    dalje = dalje && c.execute(QStringLiteral("DELETE FROM %1 WHERE Protokol = ?").arg(tabela), {protokol});
                    if (dalje && !nalozi.isEmpty())
                        if (const auto kontir = app::Kontir::napravi())
                            dalje = kontir->ZakljuciNaloge(c, tabela, nalozi);
                }
            } else {
                goods::clsRobno r;
                r.setKonekcija(&c);
                dalje = r.BrisiStanje(protokol, false);
            }
            dalje = dalje && c.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(m_tabela), {broj})
                    && c.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(m_tabela0), {broj});
            uspeh = dalje && tr.commit();
        }
    }
    if (!zabrana.isEmpty()) {
        m_rs0->resync();
        otkazi();
        MojModul::PrikaziPoruku(zabrana, MsgOkOnly | MsgExclamation, QStringLiteral("Brisanje dokumenta"));
        return false;
    }
    if (!uspeh) {
        // The posting and the invoice stay as they were; the user is told why.
        const ado::AdoErrors greske = c.errors();
        QString opis = QStringLiteral("Greška baze podataka.");
        QString kod = QStringLiteral("-1");
        if (!greske.isEmpty()) {
            if (!greske.first().description.isEmpty())
                opis = greske.first().description;
            if (!greske.first().nativeCode.isEmpty())
                kod = greske.first().nativeCode;
        }
        c.clearErrors();
        otkazi();
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilno brisnje računa") + kod + u' ' + opis, MsgOkOnly, QString());
        return false;
    }
    // Written once the deletion is final, so the log never names an
    // invoice that is still there.
    const app::AppState& s = app::appState();
    if (s.cAudit) {
        const QString korisnik = s.cUsers ? s.cUsers->Korisnik() : s.KorisnikLogin;
        s.cAudit->WriteLog(QStringLiteral("Brisanje racuna"),
                           QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                               + QStringLiteral(" rn.") + QString::number(broj) + QStringLiteral(" od ")
                               + datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" korisnik ") + korisnik
                               + QStringLiteral(" mašina ") + m_konekcija->spec().user);
    }
    // The invoice is gone already: the navigator's own deletion is dropped
    // so that it cannot take another row with it.
    otkazi();
    m_rs0->requery();
    return true;
}

} // namespace vrk::invoicing
