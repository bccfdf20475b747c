// The lines of a posted goods document at their write.  The lock that the
// opening of the lines applies is asked again by every write of a line,
// with the document's head held in the write's transaction: a document
// posted by another workstation while its lines were open refuses a
// change, an addition or a deletion where the lock would have closed its
// lines, and the window shows the posted lines again; where the lock lets
// a posted document change, the window says that its postings now differ
// from it and how to post it again.
#include "goods/documents/frmRobno.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace vrk::goods {

namespace {

QString razlikaKnjizenja(const QString& dokument)
{
    return QStringLiteral("Dokument %1 je proknjižen, a njegove stavke su sada izmenjene: knjiženja dokumenta (zalihe, "
                          "finansijsko) se razlikuju od njega. Kada završite izmene, proknjižite ga ponovo dugmetom "
                          "\"Knjiži\".")
        .arg(dokument);
}

} // namespace

void frmRobno::cuvajStavkeKnjizenog()
{
    if (!rs1 || !conRobno)
        return;
    if (!m_stavkeKnjizenog) {
        auto glava = [this] {
            db::ZaglavljeKnjizenja g;
            g.tabela = QStringLiteral("Robno");
            g.kljuc = QStringLiteral("Protokol");
            g.kolonaKnjizeno = bImaKnjizeno ? QStringLiteral("Knjizeno") : QString();
            const qint32 protokol = protokolDokumenta();
            if (protokol != 0) {
                g.vrednost = protokol;
                g.oznaka = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")));
            }
            return g;
        };
        // The rule of the lines' opening: under Zabrana a posted document,
        // or one in the general ledger, keeps its lines from all but a
        // superuser.
        auto pravilo = [this](const db::StanjeGlave& s) {
            return app::opcije().Zabrana && !app::prava().PravoSuperuser
                   && ((bImaKnjizeno && s.knjizeno) || s.uGlavnojKnjizi);
        };
        m_stavkeKnjizenog = std::make_unique<db::StavkeKnjizenog>(glava, pravilo);
    }
    m_stavkeKnjizenog->postavi(*rs1, *conRobno);
}

bool frmRobno::stavkeKnjizenogOdbijene()
{
    if (!m_stavkeKnjizenog || m_stavkeKnjizenog->uzmiIshod() != db::StavkeKnjizenog::Ishod::Odbijeno)
        return false;
    const QString razlog = m_stavkeKnjizenog->razlog();
    // Once the grid has let the refused row go: the message, then the
    // document and its lines as they are stored, under the lock they now
    // fall under.
    QTimer::singleShot(0, this, [this, razlog, f = QPointer<frmRobno>(this)] {
        if (!f)
            return;
        grdStavke->cancelEdit();
        if (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        MojModul::PrikaziPoruku(razlog, MsgExclamation, QStringLiteral("Robno"));
        if (!f || !rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
            return;
        rs0->resync();
        ponoviRed();
        if (Navigator->formMode() == RecordNavigator::LinesMode)
            dozvoleStavki();
        app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
    });
    return true;
}

void frmRobno::stavkeKnjizenogPosleUpisa()
{
    if (!m_stavkeKnjizenog || m_stavkeKnjizenog->uzmiIshod() != db::StavkeKnjizenog::Ishod::UKnjizen || !rs0
        || rs0->bof() || rs0->eof())
        return;
    const qint32 protokol = protokolDokumenta();
    const QString tekst = razlikaKnjizenja(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
    app::statusText(tekst);
    // Said once per document; the status keeps saying it.
    if (m_javljenaRazlika == protokol)
        return;
    m_javljenaRazlika = protokol;
    QTimer::singleShot(0, this, [tekst, f = QPointer<frmRobno>(this)] {
        if (f)
            MojModul::PrikaziPoruku(tekst, MsgInformation, QStringLiteral("Robno"));
    });
}

} // namespace vrk::goods
