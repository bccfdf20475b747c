// The presale form's four actions on the current order: the check against
// the stock and prices of its location, the approval after the customer's
// credit control, the cancel, and the invoice.  An order without lines is
// cancelled by any of them.
#include "commercial/presale/frmPorudzbaPrs.h"

#include "commercial/presale/PresaleFaktura.h"
#include "commercial/presale/OveraPorudzbe.h"
#include "commercial/presale/ProveraZaliha.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/KreditDozvoljen.h"
#include "master/items/clsArtikal.h"
#include "master/locations/ProveraObjekta.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace {

const QString& kNaslov = naslovOvere();
constexpr auto pitaj = &pitajZaOveru;

// What the check writes for one line.
struct IzmenaStavke
{
    // Id of the Porudzbe row, kept as read so that the update finds the same line again.
    QVariant id;
    Money kolicina;
    // Starts as the line's stored price and gives way to the article's price when the two differ.
    Money cijena;
};

} // namespace

// The statuses written in this source are 2 for checked, 3 for approved and 99 for cancelled; the
// check writes its 2 itself, inside its transaction. The resync afterwards lets rs0 show the new
// status without leaving the row.
bool frmPorudzbaPrs::upisiStatus(int status)
{
    if (!konekcija->execute(QStringLiteral("UPDATE Porudzbe0 SET Status = ? WHERE OrderID = ?"), {status, TekuciBroj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaPrs.comOvera"), 0, konekcija->lastErrorText(), true, true,
                                konekcija.get());
        return false;
    }
    rs0->resync();
    return true;
}

// Settles first whether the order has lines and only then looks at the button, so the four actions
// can count on an open Rs1 with at least one line.
void frmPorudzbaPrs::comOvera_Click(int index)
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    // Lines that could not be read are no reason to cancel the order.
    qint64 stavki = Rs1 && Rs1->isOpen() ? Rs1->recordCount() : -1;
    // Negative means the count is unknown: Rs1 is closed or cannot tell. Zero is a real answer and
    // leads to the cancel, so the two must stay apart.
    if (stavki < 0) {
        const QVariant n =
            konekcija->scalar(QStringLiteral("SELECT COUNT(*) FROM Porudzbe WHERE OrderID = ?"), {TekuciBroj});
        // An invalid value is a failed query, not an order without lines; going on with it as 0
        // would cancel a good order.
        if (!n.isValid()) {
            MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaPrs.comOvera"), 0, konekcija->lastErrorText(), true,
                                    true, konekcija.get());
            return;
        }
        stavki = n.toLongLong();
        if (stavki > 0) {
            // The lines are there; the form reads them again before it acts.
            rs0_MoveComplete();
            // The check clones Rs1, so with 5 lines counted but the recordset still closed nothing
            // may run.
            if (!Rs1 || !Rs1->isOpen())
                return;
        }
    }
    // Comes before the switch, so an empty order gets 99 whichever button was pressed, and without
    // a question.
    if (stavki == 0) {
        if (!upisiStatus(99))
            return;
        labOvjera->setText(QStringLiteral("Poništeno"));
        javiPonistenjeBezStavki();
        rs0_MoveComplete();
        return;
    }
    switch (index) {
    case 0: proveri(); break;
    case 1: odobri(); break;
    case 2: ponisti(); break;
    case 3:
        Fakturisi();
        // Fakturisi returns no result, so the list and the order are read again also when the
        // invoice was refused or given up.
        Navigator->refresh(4);
        rs0_MoveComplete();
        break;
    default: break;
    }
}

// Works in two passes: the first only reads stock and prices and gathers the changes, the second
// writes them in one transaction. The message boxes stay outside the transaction.
void frmPorudzbaPrs::proveri()
{
    if (!pitaj(QStringLiteral("Provera zaliha po porudžbi kupca")))
        return;
    // The article object is set to the order's own location, so the stock and the price compared
    // below are the ones held there. Without it the check ends with nothing written.
    master::clsArtikal* art =
        artikalNaObjektuPorudzbe(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))), kNaslov);
    if (!art)
        return;
    ado::Connection* baza = db::runState().conBaza;

    QString napomene;
    QList<IzmenaStavke> izmene;
    QList<qint32> noviArtikli;
    // The clone has a position of its own, so the loop does not move the row the user has in the
    // grid.
    std::unique_ptr<ado::Recordset> k = Rs1->clone();
    if (!k)
        return;
    if (!Rs1->bof() && !Rs1->eof())
        k->setBookmark(Rs1->bookmark());
    for (; !k->eof(); k->moveNext()) {
        const qint32 sifra = MojModul::NzCeo(k->value(QStringLiteral("Sifra")));
        const Money poruceno = MojModul::NzIznos(k->value(QStringLiteral("Poruceno")));
        IzmenaStavke iz{k->value(QStringLiteral("Id")), MojModul::NzIznos(k->value(QStringLiteral("Kolicina"))),
                        MojModul::NzIznos(k->value(QStringLiteral("Cijena")))};
        // The price is compared only when the stock check returns true. With 120 on the line and
        // 125 in art->cena, the note names the article and 125 is written; equal prices add no
        // note.
        if (proveriZalihuStavke(*art, sifra, poruceno, iz.kolicina, napomene) && art->cena != iz.cijena) {
            napomene += QStringLiteral("Za Artikal ") + QString::number(sifra)
                        + QStringLiteral(" cijena nije dobra, upisana je cijena sa legera: ") + tekstNapomene(art->cena)
                        + QStringLiteral("\r\n");
            iz.cijena = art->cena;
        }
        izmene << iz;
        // An empty Naziv marks an article the presale database may lack. An article on two such
        // lines is noted once, so it is not inserted twice.
        if (MojModul::NzTekst(k->value(QStringLiteral("Naziv"))).isEmpty() && art->Sifra() > 0
            && !noviArtikli.contains(art->Sifra()))
            noviArtikli << art->Sifra();
    }

    // The lines, the articles the presale database lacks and the status
    // are written together or not at all.
    bool ok = true;
    {
        ado::Transaction tr(*konekcija);
        // A transaction that did not start turns ok false at once, and then both loops, the status
        // and the commit are passed over.
        ok = tr.isActive();
        for (const IzmenaStavke& iz : std::as_const(izmene)) {
            if (!ok)
                break;
            ok = konekcija->execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = ?, Cijena = ? WHERE Id = ?"),
                                    {QVariant::fromValue(iz.kolicina), QVariant::fromValue(iz.cijena), iz.id});
        }
        for (qint32 sifra : std::as_const(noviArtikli)) {
            if (!ok)
                break;
            // An empty name on the line can also belong to an article that is there but has a
            // blank name; the count keeps it from being inserted again.
            if (konekcija->scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = ?"), {sifra}).toInt() > 0)
                continue;
            QSqlQuery a;
            if (!baza->select(a, QStringLiteral("SELECT NazivArtikla, Tarifa, Kategorija, Pakovanje, TrPak, Barkod FROM "
                                                "Artikli WHERE Sifra = ?"),
                              {sifra})
                || !a.next())
                continue;
            // The unit is always 'kom', as the select above does not read one. The values
            // a.value(0) to a.value(5) follow the order of that select, so the two column lists
            // must change together.
            ok = konekcija->execute(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, JM, Tarifa, Kategorija, "
                                                   "Pakovanje, TrPak, Barkod) VALUES (?, ?, 'kom', ?, ?, ?, ?, ?)"),
                                    {sifra, a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5)});
        }
        // The status goes out here and not through upisiStatus, which would resync rs0 before the
        // commit. The chain of && commits only after every write has succeeded; otherwise the
        // block is left without a commit.
        ok = ok
             && konekcija->execute(QStringLiteral("UPDATE Porudzbe0 SET Status = 2 WHERE OrderID = ?"), {TekuciBroj})
             && tr.commit();
    }
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaPrs.Provera"), 0,
                                QStringLiteral("Porudžba nije provjerena: ") + konekcija->lastErrorText(), true, true,
                                konekcija.get());
        return;
    }
    javiProveru(napomene);
    Navigator->refresh(4);
    // The lines are read again with what the check wrote.
    rs0_MoveComplete();
    labOvjera->setText(QStringLiteral("Provjereno"));
}

// Customer, credit control and status follow in this order, and a refusal at any step leaves the
// order's status as it was.
void frmPorudzbaPrs::odobri()
{
    if (!pitaj(QStringLiteral("Odobravanje izdavanja robe po porudžbi (kontrola kupca)")))
        return;
    master::Partner* p = kupacZaOdobrenje(MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))));
    if (!p)
        return;
    // The control is given the order's own date, not today's.
    if (!invoicing::kreditDozvoljen(p->partner(), MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))), true))
        return;
    if (!upisiStatus(3))
        return;
    labOvjera->setText(QStringLiteral("Odobreno"));
    javiOdobrenje();
    rs0_MoveComplete();
    // Looked at after the order has been read again, so the focus moves on to the invoice button
    // only if it is enabled for the new status.
    if (comOvera[3]->isEnabled())
        comOvera[3]->setFocus();
}

// Only the status changes; the order's lines stay in Porudzbe.
void frmPorudzbaPrs::ponisti()
{
    if (!pitaj(QStringLiteral("Zabrana izdavanja robe po porudžbi (storno porudžbe)")))
        return;
    if (!upisiStatus(99))
        return;
    labOvjera->setText(QStringLiteral("Poništeno"));
    javiPonistenje();
    rs0_MoveComplete();
}

// Checks the current row itself, since it is public and can be called without comOvera_Click. The
// number typed is passed on as it is, and PresaleFaktura works out the invoice from it.
void frmPorudzbaPrs::Fakturisi()
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    if (MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))).trimmed().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nije uneta šifra kupca"), MsgInformation);
        return;
    }
    const QString unos =
        MojModul::UnesiTekst(QStringLiteral("Unesite prefiks za fakturu ili tačan broj fakture"),
                             QStringLiteral("Kreiranje fakture"), QString())
            .trimmed();
    ado::Connection* baza = db::runState().conBaza;
    // A blank answer ends the action without a message.
    if (unos.isEmpty() || !baza)
        return;
    PresaleFaktura faktura(*konekcija, *baza);
    faktura.operater = app::appState().KorisnikId;
    // Given as a callback, so the user is asked only if napravi comes to the point of deleting
    // lines.
    faktura.brisatiPostojece = [] {
        return MojModul::PrikaziPoruku(QStringLiteral("Brisanje postojecih stavki prije prenosa?"), MsgYesNo,
                                       QStringLiteral("Izbor"))
               == MsgYes;
    };
    const PresaleFakturaIshod ishod = faktura.napravi(TekuciBroj, rs0->value(QStringLiteral("Status")), unos);
    switch (ishod.vrsta) {
    case PresaleFakturaIshod::Napravljena:
        MojModul::PrikaziPoruku(QStringLiteral("Kreirana faktura br. ") + ishod.dokument, MsgInformation);
        // The invoice exists even when poruka is filled: then only its number is missing from the
        // order, and the user gets both messages.
        if (!ishod.poruka.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaPrs.Fakturisi"), 0,
                                    QStringLiteral("Broj fakture nije upisan u porudžbu: ") + ishod.poruka, true, true);
        break;
    case PresaleFakturaIshod::Greska:
        MojModul::PrijaviGresku(QStringLiteral("frmPorudzbaPrs.Fakturisi"), 0,
                                QStringLiteral("Faktura nije kreirana: ") + ishod.poruka, true, true);
        break;
    // The remaining outcomes are shown as a warning with their own text and are not reported as
    // errors.
    default:
        MojModul::PrikaziPoruku(ishod.poruka, MsgExclamation, QStringLiteral("Kreiranje fakture"));
        break;
    }
}

} // namespace vrk::commercial
