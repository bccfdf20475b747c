// Posting costings from the editor: the posting button, the question of
// what to post, and the list read again on the costing afterwards.  The
// locks and the postings themselves are the posting run's.
#include "costing/documents/frmKalkMp.h"
#include "db/ErrorReport.h"

#include "core/launch/RunControls.h"
#include "core/session/SerijskaObrada.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include <QtWidgets/QTabBar>
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmStatus.h"

#include <QtWidgets/QPushButton>

namespace vrk::costing {

namespace {

bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

} // namespace

void frmKalkMp::cmdUpis_Click()
{
    if (grid && !grid->selectedRows().isEmpty() && rs0) {
        QList<qint32> brojevi;
        for (const QVariant& v : modRobno::DajOznaceneBrojeve(*rs0, *grid))
            brojevi << v.toInt();
        oStatus = new frmStatus;
        oStatus->setAttribute(Qt::WA_DeleteOnClose);
        oStatus->Prikaz(QStringLiteral("Knjiženje kalkulacija"));
        Knjizi(brojevi, true);
        return;
    }
    app::SerijskaObrada() = false;
    if (!naRedu(rs0.get()))
        return;
    const qint32 broj = rs0->value(QStringLiteral("Broj")).toInt();
    const bool knjizeno = MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")));
    const QString faktura = MojModul::NzTekst(rs0->value(QStringLiteral("FakturaZtr")));
    // A transfer from a shop gets its discharge made first.
    if (!knjizeno && (lPromena == 110 || lPromena == 130) && cObjekat1 && cObjekat1->Tip() == 3
        && faktura != QLatin1String("PRENOS")) {
        KreirajRazduzenje();
        if (!rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward,
                       ado::FindStart::First)) {
            rs0->moveLast();
            MojModul::PrikaziPoruku(QStringLiteral("Kreirana kopija dokumenta, ponovite knjiženje dokumenta"),
                                    MsgInformation);
            return;
        }
    }
    Knjizi({}, true);
}

void frmKalkMp::Knjizi(const QList<qint32>& vBrojevi, bool bPitaj)
{
    if (!naRedu(rs0.get()) || !conn1 || !cKalk)
        return;
    if (!rs1 || rs1->recordCount() <= 0) {
        cmdUpis->setEnabled(false);
        return;
    }
    KnjizenjeKalkulacija run(*conn1, Tabela0, *cKalk);
    if (oStatus) {
        QPointer<frmStatus> prozor = oStatus;
        run.prozor = [prozor](const QString& red) {
            if (prozor)
                prozor->setText(red);
        };
    }
    const KnjizenjeKalkulacija::Zaglavlje z = run.zaglavlje(rs0->value(QStringLiteral("Broj")).toInt());
    const QString zabrana = run.zabrana(z);
    if (!zabrana.isEmpty()) {
        app::statusText(zabrana);
        zapamtiStatus(z.Broj);
        return;
    }
    int odgovor = KnjizenjeKalkulacija::RobnoIFinansijsko;
    if (bPitaj) {
        // The box names the costing as its window does: a wholesale
        // costing is not a retail one.
        const QString naslov = Tabela0 == QLatin1String("KalkMP") ? QStringLiteral("Kalkulacija MP") : windowTitle();
        odgovor = MojModul::PrikaziPoruku(QStringLiteral("Knjiženje kalkulacije"), MsgQuestion | MsgYesNoCancel, naslov,
                                          QStringLiteral("Knjiži;Finansijsko"));
        if (odgovor != MsgYes && odgovor != MsgNo)
            return;
    }
    const bool jedna = vBrojevi.isEmpty();
    if (jedna) {
        const QString prenos = KnjizenjeKalkulacija::zabranaPrenosa(z);
        if (!prenos.isEmpty()) {
            app::statusText(prenos);
            zapamtiStatus(z.Broj);
            return;
        }
    }
    const QList<qint32> brojevi = jedna ? QList<qint32>{z.Broj} : vBrojevi;
    lBroj = brojevi.first();
    grid->setModel(nullptr);

    // The run tells the user which costing failed and why.
    const bool proknjizeno = run.Knjizi(brojevi, KnjizenjeKalkulacija::Odgovor(odgovor), bPitaj);
    // A single costing handled stands in the list as posted, also when
    // only its finance side was posted now; a failed one never does.
    if (proknjizeno && jedna && run.poslednji() == z.Broj
        && !conn1->execute(QStringLiteral("UPDATE %1 SET Knjizeno = 1 WHERE Broj = ?").arg(Tabela0 + u'0'), {z.Broj}))
        MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.Knjizenje"), 0, conn1->lastErrorText(), true, true);
    conn1->clearErrors();
    // Posted again, the costing and its postings agree: a later change of
    // its lines is told again.
    if (proknjizeno)
        m_javljenaRazlika = 0;

    // The list is read again and stands on the costing it stood on.
    m_statusBroj = 0;
    if (OtvoriKalkulacije())
        rs0->find(QStringLiteral("Broj = %1").arg(z.Broj), 0, ado::SearchDirection::Forward, ado::FindStart::First);
    tbsOpcije_Click(tbsOpcije->currentIndex());
    // What the run said is of this costing, once the list stands on it.
    zapamtiStatus(jedna ? z.Broj : 0);
}

void frmKalkMp::zapamtiStatus(qint32 broj)
{
    m_statusBroj = broj;
    m_statusTekst = broj != 0 && app::statusPanel() ? app::statusPanel()->text() : QString();
}

void frmKalkMp::zaboraviStatus()
{
    // Only the words still standing as the run left them: a later message
    // of another action stays.
    if (m_statusBroj != 0 && app::statusPanel() && app::statusPanel()->text() == m_statusTekst)
        app::statusText(QString());
    m_statusBroj = 0;
    m_statusTekst.clear();
}

} // namespace vrk::costing
