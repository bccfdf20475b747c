// The lines of a posted invoice at their write.  The lock that the opening
// of the lines applies is asked again by every write of a line, with the
// invoice's head held in the write's transaction: an invoice posted by
// another workstation while its lines were open refuses a change, an
// addition or a deletion where the lock would have closed its lines, and
// the window shows the posted lines again; where the lock lets a posted
// invoice change, the window says that its postings now differ from it and
// how to post it again.  A fiscalised invoice keeps what its registration
// holds in the same question.  The grid's writes, one discount for all
// lines and the lines brought from a customer order all ask it.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <utility>

namespace vrk::invoicing {

namespace {

QString razlikaKnjizenja(const QString& dokument)
{
    return QStringLiteral("Račun %1 je proknjižen, a njegove stavke su sada izmenjene: knjiženja računa (robno, "
                          "finansijsko, knjiga PDV) se razlikuju od njega. Kada završite izmene, proknjižite ga "
                          "ponovo dugmetom \"Knjiži\" i izborom \"Knjiži\".")
        .arg(dokument);
}

// The head's columns a posting carries (the customer, the dates, the
// location, the VAT book's kinds).
const QStringList& kolonePostingaGlave()
{
    static const QStringList k{QStringLiteral("Partner"), QStringLiteral("Datum"),   QStringLiteral("Valuta"),
                               QStringLiteral("Objekat"), QStringLiteral("TipkPDV"), QStringLiteral("TipuPDV")};
    return k;
}

QString fiskalizovanRacun(const QString& dokument)
{
    return QStringLiteral("Račun %1 je fiskalizovan: izmena stavki nije upisana, dozvoljene su samo izmene LOT-a, akcize, "
                          "roka upotrebe i opisa.")
        .arg(dokument);
}

const QString kZakljucan = QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE");
const QString kFiskalizovanStatus = QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE");

} // namespace

void frmFaktura::zapamtiKnjizenuGlavu()
{
    m_knjizenaGlava.clear();
    if (!zaglavljeNaRedu() || !MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno"))))
        return;
    for (const QString& k : kolonePostingaGlave())
        if (rs0->fields().contains(k))
            m_knjizenaGlava.insert(k, rs0->value(k));
}

// A posted invoice's head saved with a change its postings carry: the
// window says that the postings now differ and how to post it again, as it
// does for its lines.
void frmFaktura::javiIzmenuKnjizeneGlave()
{
    const QVariantMap pre = std::exchange(m_knjizenaGlava, {});
    if (pre.isEmpty() || !zaglavljeNaRedu())
        return;
    bool izmenjena = false;
    for (auto it = pre.cbegin(); it != pre.cend(); ++it)
        izmenjena = izmenjena || MojModul::NzTekst(rs0->value(it.key())).trimmed() != MojModul::NzTekst(it.value()).trimmed();
    if (!izmenjena)
        return;
    MojModul::PrikaziPoruku(QStringLiteral("Račun %1 je proknjižen, a njegovo zaglavlje je sada izmenjeno: knjiženja računa "
                                           "(robno, finansijsko, knjiga PDV) se razlikuju od njega. Proknjižite ga ponovo "
                                           "dugmetom \"Knjiži\" i izborom \"Knjiži\".")
                                .arg(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")))),
                            MsgInformation, QStringLiteral("Fakturisanje"));
}

QString frmFaktura::tekstFiskalizovanih(const QString& dokument)
{
    return fiskalizovanRacun(dokument);
}

void frmFaktura::cuvajStavkeKnjizenog()
{
    if (!Rs1 || !conn1)
        return;
    praviloStavki().postavi(*Rs1, *conn1);
}

db::StavkeKnjizenog& frmFaktura::praviloStavki()
{
    if (!m_stavkeKnjizenog) {
        auto glava = [this] {
            db::ZaglavljeKnjizenja g;
            g.tabela = db::checkedTable(*conn1, Tabela00);
            g.vrsta = QStringLiteral("Račun");
            if (!g.tabela.isEmpty() && zaglavljeNaRedu()) {
                g.vrednost = rs0->value(QStringLiteral("Broj"));
                g.oznaka = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")));
            }
            return g;
        };
        // The rule of the lines' opening: a posted invoice's lines are
        // closed to all but a superuser with the Delmir option, and under
        // Zabrana once the invoice is in the general ledger.
        auto pravilo = [](const db::StanjeGlave& s) {
            const app::Opcije& o = app::opcije();
            return !app::prava().PravoSuperuser && s.knjizeno && (o.OpcijaDelmir || (o.Zabrana && s.uGlavnojKnjizi));
        };
        m_stavkeKnjizenog = std::make_unique<db::StavkeKnjizenog>(glava, pravilo);
        // The fiscal lock, where the heads carry the registration's code: of
        // a fiscalised invoice only the lot, the excise, the best-before
        // date and the description may change (as the grid leaves them
        // open), with the line's stamp and the amounts its write works out
        // again from the rest.
        const bool jikr = conn1 && db::catalogColumns(*conn1, Tabela00).contains(QStringLiteral("Jikr"),
                                                                                   Qt::CaseInsensitive);
        if (jikr)
            m_stavkeKnjizenog->setBrava({QStringLiteral("Jikr")}, [this](const db::StanjeGlave& s,
                                                                        const QList<ado::RowWrite>& izmene) -> QString {
                if (!jeFiskalizovan(s.polja.value(QStringLiteral("Jikr"))))
                    return {};
                static const QStringList slobodne{QStringLiteral("LOT"),      QStringLiteral("Akciza"),
                                                  QStringLiteral("UpotrebljivoDo"), QStringLiteral("Opis"),
                                                  QStringLiteral("Operater"), QStringLiteral("Iznos"),
                                                  QStringLiteral("IznosRabata")};
                bool menja = false;
                for (const ado::RowWrite& r : izmene) {
                    menja = menja || r.kind != ado::RowWrite::Kind::Change;
                    for (const QString& k : r.changedColumns)
                        menja = menja || !slobodne.contains(k, Qt::CaseInsensitive);
                }
                if (!menja)
                    return {};
                return fiskalizovanRacun(zaglavljeNaRedu() ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")))
                                                           : QString());
            });
    }
    return *m_stavkeKnjizenog;
}

bool frmFaktura::stavkeSmejuUnapred(const QList<ado::RowWrite>& izmene)
{
    if (!conn1)
        return false;
    // Asked in a transaction of its own, which writes nothing.  A database
    // error here is left to the write, which asks again in its own and
    // reports what fails.
    db::StavkeKnjizenog::Ishod i = db::StavkeKnjizenog::Ishod::Nista;
    {
        ado::Transaction tr(*conn1);
        if (tr.isActive())
            i = praviloStavki().proveri(*conn1, izmene);
        tr.rollback();
    }
    conn1->clearErrors();
    if (i == db::StavkeKnjizenog::Ishod::Odbijeno)
        return !stavkeKnjizenogOdbijene();
    // The notice of a posted invoice waits for the write itself.
    praviloStavki().uzmiIshod();
    return true;
}

bool frmFaktura::stavkeKnjizenogOdbijene()
{
    if (!m_stavkeKnjizenog || m_stavkeKnjizenog->uzmiIshod() != db::StavkeKnjizenog::Ishod::Odbijeno)
        return false;
    const QString razlog = m_stavkeKnjizenog->razlog();
    // Once the grid has let the refused row go: the message, then the
    // invoice and its lines as they are stored, under the lock they now
    // fall under.
    QTimer::singleShot(0, this, [this, razlog, f = QPointer<frmFaktura>(this)] {
        if (!f)
            return;
        grdStavke->cancelEdit();
        if (Rs1 && Rs1->isOpen() && Rs1->editMode() != ado::EditMode::None)
            Rs1->cancelUpdate();
        const bool fiskalni = zaglavljeNaRedu()
                              && razlog == fiskalizovanRacun(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
        app::statusText(fiskalni ? kFiskalizovanStatus : kZakljucan);
        MojModul::PrikaziPoruku(razlog, MsgExclamation, QStringLiteral("Fakturisanje"));
        if (!f || !zaglavljeNaRedu())
            return;
        rs0->resync();
        rs0_MoveComplete(false);
        if (Navigator->formMode() == RecordNavigator::LinesMode)
            zakljucajStavke();
    });
    return true;
}

void frmFaktura::proknjizenCeo(qint32 broj)
{
    // Posted again, the invoice and its postings agree: a later change of
    // its lines is told again.
    if (m_javljenaRazlika == broj)
        m_javljenaRazlika = 0;
}

void frmFaktura::stavkeKnjizenogPosleUpisa()
{
    if (!m_stavkeKnjizenog || m_stavkeKnjizenog->uzmiIshod() != db::StavkeKnjizenog::Ishod::UKnjizen
        || !zaglavljeNaRedu())
        return;
    const qint32 broj = MojModul::NzCeo(rs0->value(QStringLiteral("Broj")));
    const QString tekst = razlikaKnjizenja(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
    lblKnjizeno->show();
    app::statusText(tekst);
    // Said once per opening of the lines; the status keeps saying it.
    if (m_javljenaRazlika == broj)
        return;
    m_javljenaRazlika = broj;
    QTimer::singleShot(0, this, [tekst, f = QPointer<frmFaktura>(this)] {
        if (f)
            MojModul::PrikaziPoruku(tekst, MsgInformation, QStringLiteral("Fakturisanje"));
    });
}

} // namespace vrk::invoicing
