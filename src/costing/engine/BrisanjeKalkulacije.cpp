// The delete request of a costing: what may go, what must be reversed by a
// storno instead, and the deletion itself with the un-posting of a posted
// costing, all on the editor's connection in one transaction.
#include "costing/engine/BrisanjeKalkulacije.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "db/Savepoint.h"
#include "db/ZakljucanoBrisanje.h"
#include "goods/posting/ParniDokument.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Audit.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

namespace vrk::costing {

namespace {

const QString kStornoPitanje = QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen, da li "
                                              "želite da stornirate kompletan dokument");

// Stop icon with "Da", "Ne", "Odustani", or with "Da", "Ne" only.
constexpr int kDaNeOdustani = MsgCritical | MsgYesNoCancel;
constexpr int kDaNe = MsgCritical | MsgYesNo;

} // namespace

BrisanjeKalkulacije::BrisanjeKalkulacije(ado::Connection& conn1, const QString& tabela0, qint32 promena)
    : m_con(conn1), m_tabela0(tabela0), m_promena(promena)
{
}

QString BrisanjeKalkulacije::dokumentStorna(const QString& dokument)
{
    return (dokument + QStringLiteral("Storno")).left(10);
}

void BrisanjeKalkulacije::prijaviGresku(const QString& uvod, const QString& separator)
{
    const ado::AdoErrors& e = m_con.errors();
    QString broj = QStringLiteral("-1");
    QString opis = QStringLiteral("Greška baze podataka.");
    if (!e.isEmpty()) {
        bool brojcano = false;
        e.first().nativeCode.toLongLong(&brojcano);
        if (brojcano)
            broj = e.first().nativeCode;
        if (!e.first().description.isEmpty())
            opis = e.first().description;
    }
    m_con.clearErrors();
    MojModul::PrikaziPoruku(uvod + broj + separator + opis, MsgOkOnly);
}

BrisanjeKalkulacije::Ishod BrisanjeKalkulacije::BrisiKalkulaciju(qint32 broj)
{
    const QString zaglavlje = db::checkedTable(m_con, m_tabela0 + u'0');
    QSqlQuery q;
    if (zaglavlje.isEmpty()
        || !m_con.select(q, QStringLiteral("SELECT Knjizeno, Datum, Dokument, Protokol FROM %1 WHERE Broj = ?")
                                .arg(zaglavlje),
                         {broj})) {
        prijaviGresku(QStringLiteral("Nepravilno brisnje kalkulacije"), QStringLiteral(" "));
        return Ishod::Zadrzana;
    }
    if (!q.next())
        return Ishod::Zadrzana;
    const bool knjizena = !q.value(0).isNull() && q.value(0).toInt() != 0;
    const QDate datum = q.value(1).toDate();
    const QString dokument = q.value(2).toString().trimmed();
    const qint32 protokol = q.value(3).isNull() ? 0 : q.value(3).toInt();
    q = QSqlQuery();

    // Before any question: whatever the answer, a counterpart stays.
    if (odbijenaProtivstavka(dokument, protokol))
        return Ishod::Zadrzana;

    // A costing not posted goes with its lines at once: only when the user
    // says so, as every document window's delete asks.
    if (!knjizena
        && MojModul::PrikaziPoruku(QStringLiteral("Brisanje zapisa iz tabele"), MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                   QStringLiteral("Brisanje kalkulacije"), QStringLiteral("Da;Ne"))
               != MsgYes)
        return Ishod::Zadrzana;

    if (knjizena) {
        const app::Opcije& o = app::opcije();
        if (o.Zakljucaj && datum < o.PdvDatumDo) {
            const QString granica = o.PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy"));
            app::statusText(QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA. DATUM JE PRE ") + granica);
            MojModul::PrikaziPoruku(QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA DATUM JE U ZAKLJUČENOM PORESKOM "
                                                   "PERIODU, minimalni datum je ")
                                        + granica,
                                    MsgOkOnly, QStringLiteral("Upozorenje"));
            return Ishod::Zadrzana;
        }
        const bool smeBrisati = app::prava().PravoSuperuser || !o.Zabrana;
        const int odgovor = MojModul::PrikaziPoruku(kStornoPitanje, smeBrisati ? kDaNeOdustani : kDaNe,
                                                    QStringLiteral("Storno kalkulacije"));
        if (odgovor == MsgYes)
            return StornirajKalkulaciju(broj) != 0 ? Ishod::Stornirana : Ishod::Zadrzana;
        if (odgovor == MsgNo || !smeBrisati)
            return Ishod::Zadrzana;
    }

    if (!obrisi(broj, knjizena, protokol))
        return Ishod::Zadrzana;

    // Written once the deletion is final, so the log never names a costing
    // that is still there.
    if (knjizena && app::appState().cAudit) {
        const QString fmt = app::opcije().FormatDatuma;
        app::appState().cAudit->WriteLog(
            QStringLiteral("Brisanje kalkulacije"),
            QDateTime::currentDateTime().toString(fmt + QStringLiteral(" HH:mm:ss")) + QStringLiteral(" kalk.")
                + dokument + QStringLiteral(" od ") + datum.toString(fmt) + QStringLiteral(" korisnik ")
                + app::appState().KorisnikIme);
    }
    return Ishod::Obrisana;
}

bool BrisanjeKalkulacije::odbijenaProtivstavka(const QString& dokument, qint32 protokol)
{
    // The counterpart was written by its transfer's posting and the order
    // posted for both carries both sides: taken away or reversed alone, the
    // sending location would get its goods back while the receiving one
    // keeps them and the order keeps the transfer's lines.
    const std::optional<goods::IzvorPara> izvor = goods::izvorPara(m_con, protokol);
    if (!izvor)
        return false;
    MojModul::PrikaziPoruku(QStringLiteral("Kalkulacija %1 je protivstavka prenosa %2 (objekat %3) i ne briše se i ne "
                                           "stornira sama: prenos %2 bi ostao proknjižen bez nje. Obrišite ili "
                                           "stornirajte kalkulaciju %2 u objektu %3; njena protivstavka ide s njom.")
                                .arg(dokument, izvor->dokument, izvor->objekat),
                            MsgOkOnly | MsgExclamation, QStringLiteral("Brisanje kalkulacije"));
    return true;
}

bool BrisanjeKalkulacije::odbijenaIzmenaProtivstavke(ado::Connection& con, const QString& dokument, qint32 protokol)
{
    // Its lines changed alone would part from the postings of both sides,
    // which only its transfer's posting writes again.
    const std::optional<goods::IzvorPara> izvor = goods::izvorPara(con, protokol);
    if (!izvor)
        return false;
    MojModul::PrikaziPoruku(QStringLiteral("Kalkulacija %1 je protivstavka prenosa %2 (objekat %3) i ne menja se sama: "
                                           "nju piše knjiženje prenosa. Promenite kalkulaciju %2 u objektu %3 i "
                                           "proknjižite je ponovo; njena protivstavka ide s njom.")
                                .arg(dokument, izvor->dokument, izvor->objekat),
                            MsgOkOnly | MsgExclamation, QStringLiteral("Izmena kalkulacije"));
    return true;
}

bool BrisanjeKalkulacije::obrisi(qint32 broj, bool knjizena, qint32 protokol)
{
    const QString zaglavlje = db::checkedTable(m_con, m_tabela0 + u'0');
    const QString stavke = db::checkedTable(m_con, m_tabela0);
    if (zaglavlje.isEmpty() || stavke.isEmpty()) {
        prijaviGresku(QStringLiteral("Nepravilno brisnje kalkulacije"), QStringLiteral(" "));
        return false;
    }
    // Only while the head is as the check saw it: unposted, or for a forced
    // deletion still posted under the same key.
    db::VidjenaGlava g;
    g.tabela = zaglavlje;
    g.vrednost = broj;
    g.knjizen = knjizena;
    g.protokol = protokol;
    db::ZakljucanoBrisanje tr(m_con, g);
    if (!tr.dozvoljeno()) {
        m_con.clearErrors();
        MojModul::PrikaziPoruku(tr.razlog(), MsgOkOnly | MsgExclamation, QStringLiteral("Brisanje dokumenta"));
        return false;
    }
    if (knjizena) {
        goods::clsRobno robno;
        robno.setKonekcija(&m_con);
        // The costing's receipt record was posted with it, as a goods
        // document under its label followed by "/Z": it goes with it from
        // the stock and the ledger, never left standing without its costing.
        const QString oznaka = MojModul::NzTekst(
                                   m_con.scalar(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = ?").arg(zaglavlje), {broj}))
                               + QStringLiteral("/Z");
        const qint32 zapisnik = MojModul::NzCeo(m_con.scalar(
            QStringLiteral("SELECT MIN(Protokol) FROM Robno WHERE Dokument = ? AND Promena = 135"), {oznaka}));
        const bool zapisnikUklonjen =
            m_con.errors().isEmpty() && (zapisnik == 0 || robno.BrisiStanje(zapisnik, false));
        if (!zapisnikUklonjen || !robno.BrisiStanje(protokol, false)) {
            tr.rollback();
            m_con.clearErrors();
            // A refusal that names the costing and what to do is shown alone.
            if (robno.odbijenoSaRazlogom()) {
                robno.prikaziOdlozenePoruke();
                return false;
            }
            MojModul::PrikaziPoruku(QStringLiteral("Kalkulacija nije razknjižena iz robnog i finansijskog, dokument "
                                                   "nije obrisan."),
                                    MsgOkOnly);
            return false;
        }
    }
    {
        // A book without dependent costs still deletes its costings.
        db::Savepoint sp(m_con);
        if (sp.isActive()
            && m_con.execute(QStringLiteral("DELETE FROM KalkZtr WHERE Broj = ? AND Promena = ?"), {broj, m_promena}))
            sp.release();
        m_con.clearErrors();
    }
    // The receipt record's rows go with their costing, so that a costing
    // given its number later does not take them up.
    const QString zapisnikKalk = db::checkedTable(m_con, m_tabela0 + u'Z');
    m_con.clearErrors();
    // A transfer's discharge in the sending location was posted with it and
    // only with it: it goes with the transfer, never left standing as posted.
    const QString razduzenja = QStringLiteral(
        "SELECT r.Broj FROM %1 r INNER JOIN %1 t ON r.Dokument = t.BrFakture AND r.Objekat = t.U_Objekat "
        "AND r.BrFakture = t.Dokument WHERE t.Broj = ? AND t.Promena IN (110, 130) AND COALESCE(t.FakturaZtr, '') <> "
        "'PRENOS' AND r.Promena = t.Promena AND r.FakturaZtr = 'PRENOS' AND r.Broj <> t.Broj");
    const bool ok = m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj IN (%2)").arg(stavke, razduzenja.arg(zaglavlje)),
                                  {broj})
                    && m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj IN (SELECT x.Broj FROM (%2) x)")
                                         .arg(zaglavlje, razduzenja.arg(zaglavlje)),
                                     {broj})
                    && m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(stavke), {broj})
                    && (zapisnikKalk.isEmpty()
                        || m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(zapisnikKalk), {broj}))
                    && m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(zaglavlje), {broj})
                    && tr.commit();
    if (!ok) {
        tr.rollback();
        prijaviGresku(QStringLiteral("Nepravilno brisnje kalkulacije"), QStringLiteral(" "));
        return false;
    }
    return true;
}

} // namespace vrk::costing
