// The lines of a posted costing at their write.  The lock that the opening
// of the lines applies is asked again by every write of a line, with the
// costing's head held in the write's transaction: a costing posted by
// another workstation while its lines were open refuses a change, an
// addition or a deletion where the lock would have closed its lines, and
// the window shows the posted lines again; where the lock lets a posted
// costing change, the window says that its postings now differ from it and
// how to post it again.
#include "costing/documents/frmKalkMp.h"

#include "costing/engine/Kalkulacija.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

namespace vrk::costing {

namespace {

QString razlikaKnjizenja(const QString& dokument)
{
    return QStringLiteral("Kalkulacija %1 je proknjižena, a njene stavke su sada izmenjene: knjiženja kalkulacije "
                          "(zalihe, finansijsko) se razlikuju od nje. Kada završite izmene, proknjižite je ponovo "
                          "dugmetom \"Knjiži\".")
        .arg(dokument);
}

const QString& tekstZakljucano()
{
    static const QString t = QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJESU DOZVOLJENE NIKAKVE IZMJENE");
    return t;
}

} // namespace

void frmKalkMp::cuvajStavkeKnjizenog()
{
    if (!rs1 || !cKalk || !cKalk->conKalk)
        return;
    if (!m_stavkeKnjizenog) {
        auto glava = [this] {
            db::ZaglavljeKnjizenja g;
            g.tabela = conn1 ? db::checkedTable(*conn1, Tabela0 + u'0') : QString();
            g.vrsta = QStringLiteral("Kalkulacija");
            if (!g.tabela.isEmpty() && rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof()) {
                g.vrednost = rs0->value(QStringLiteral("Broj"));
                const QString dokument = rs0->fields().contains(QStringLiteral("Dokument"))
                                             ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")))
                                             : QString();
                g.oznaka = dokument.isEmpty() ? MojModul::NzTekst(g.vrednost) : dokument;
            }
            return g;
        };
        // The rule of the lines' opening: under Zabrana a posted costing in
        // the general ledger keeps its lines from all but a superuser.
        auto pravilo = [](const db::StanjeGlave& s) {
            return app::opcije().Zabrana && !app::prava().PravoSuperuser && s.knjizeno && s.uGlavnojKnjizi;
        };
        m_stavkeKnjizenog = std::make_unique<db::StavkeKnjizenog>(glava, pravilo);
    }
    m_stavkeKnjizenog->postavi(*rs1, *cKalk->conKalk);
}

bool frmKalkMp::stavkeKnjizenogOdbijene()
{
    if (!m_stavkeKnjizenog || m_stavkeKnjizenog->uzmiIshod() != db::StavkeKnjizenog::Ishod::Odbijeno)
        return false;
    const QString razlog = m_stavkeKnjizenog->razlog();
    // Once the grid has let the refused row go: the message, then the
    // costing and its lines as they are stored, closed.
    QTimer::singleShot(0, this, [this, razlog, f = QPointer<frmKalkMp>(this)] {
        if (!f)
            return;
        grdStavke->cancelEdit();
        if (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        MojModul::PrikaziPoruku(razlog, MsgExclamation, QStringLiteral("Kalkulacije"));
        if (!f || !rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
            return;
        rs0->resync();
        PonovoPrikaziTekucu();
        grdStavke->setAllowAddNew(false);
        grdStavke->setAllowDelete(false);
        grdStavke->setAllowUpdate(false);
        app::statusText(tekstZakljucano());
    });
    return true;
}

void frmKalkMp::stavkeKnjizenogPosleUpisa()
{
    if (!m_stavkeKnjizenog || m_stavkeKnjizenog->uzmiIshod() != db::StavkeKnjizenog::Ishod::UKnjizen || !rs0
        || rs0->bof() || rs0->eof())
        return;
    const qint32 broj = MojModul::NzCeo(rs0->value(QStringLiteral("Broj")));
    const QString dokument = rs0->fields().contains(QStringLiteral("Dokument"))
                                 ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")))
                                 : QString();
    const QString tekst = razlikaKnjizenja(dokument.isEmpty() ? QString::number(broj) : dokument);
    lblKnjizeno->show();
    app::statusText(tekst);
    // Said once per costing; the status keeps saying it.
    if (m_javljenaRazlika == broj)
        return;
    m_javljenaRazlika = broj;
    QTimer::singleShot(0, this, [tekst, f = QPointer<frmKalkMp>(this)] {
        if (f)
            MojModul::PrikaziPoruku(tekst, MsgInformation, QStringLiteral("Kalkulacije"));
    });
}

} // namespace vrk::costing
