/*
 * Opens the work-order headers and checks their boxes, once as a box is left and again before a
 * save. vratiOdbijenoPolje runs the caller's check for the box that loses focus and records
 * meanwhile whether the mouse caused it, which proveriMagacinNaloga reads to choose between status
 * bar and message box. The proveri functions return true when the value is accepted, but the odbij
 * functions return true when the save must stop. The warehouse checks share the caller's location
 * object, made by whichever needs it first.
 */
#include "production/forms/ZaglavljeNaloga.h"

#include "db/ConnectionHelpers.h"
#include "db/Vrednosti.h"
#include "core/launch/RunControls.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "production/engine/MagacinGotovih.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/forms/OdbijanjeNaStatusu.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <utility>

namespace vrk::production {

const char* const kKolonePartneraNaloga[4] = {"NazivFirme", "Mesto", "telefon", "KontaktOsoba"};

namespace {
// One flag for all windows, meaningful only while vratiOdbijenoPolje runs a check; outside a check
// it is false.
bool s_misem = false;
}

bool napustenoMisem()
{
    return s_misem;
}

bool otvoriZaglavljaNaloga(ado::Connection* con, ado::Recordset& rs0)
{
    if (!con || (!con->ensureOpen() && !MojModul::OtvoriRadnuBazu()))
        return false;
    if (rs0.open(QStringLiteral("SELECT * FROM RNalog ORDER BY Broj"), *con, ado::CursorType::Static,
                 ado::LockType::Optimistic))
        return true;
    // The missing table (SQLSTATE 42S02) is recognised before KreirajRNaloge uses the same
    // connection. Making the tables does not open rs0, so the result is false in that case too.
    const bool nema = rs0.lastError().sqlState == u"42S02"
                      || (!con->errors().isEmpty() && con->errors().first().sqlState == u"42S02");
    if (nema && KreirajRNaloge(*con))
        MojModul::PrikaziPoruku(porukaKreiranihNaloga(), MsgInformation);
    con->clearErrors();
    return false;
}

void prikaziPartneraNaloga(master::Partner* partner, QLabel* const (&labele)[4])
{
    ado::Recordset* p = partner ? partner->Recordset() : nullptr;
    // An empty partner name counts as no partner loaded; the bof and eof tests keep the values
    // from being read where there is no row.
    const bool ima = partner && !partner->NazivPartnera().isEmpty() && p && !p->bof() && !p->eof();
    for (int i = 0; i < 4; ++i)
        labele[i]->setText(ima ? MojModul::NzTekst(p->value(QLatin1String(kKolonePartneraNaloga[i]))) : QString());
}

bool proveriKupcaNaloga(master::Partner* partner, QString& ucitani, const QString& tekst, QLabel* const (&labele)[4],
                        bool zvezdice)
{
    // An unchanged code is not loaded again. As ucitani is empty after a refusal, a box then
    // emptied passes here without a lookup.
    if (!partner || tekst == ucitani)
        return true;
    partner->setPartner(tekst);
    ucitani = tekst;
    if (!partner->NazivPartnera().isEmpty()) {
        prikaziPartneraNaloga(partner, labele);
        return true;
    }
    QApplication::beep();
    for (QLabel* l : labele)
        l->clear();
    labele[0]->setText(QStringLiteral("neispravna šifra kupca!!!"));
    if (zvezdice)
        labele[1]->setText(QString(27, u'*'));
    // If the refused code stayed here, the next check of the same text would match it at the top
    // and let it through.
    ucitani.clear();
    return false;
}

bool proveriMagacinNaloga(std::unique_ptr<master::Objekat>& objekat, ado::Connection* con, const QString& tekst,
                          bool gotovi, const QString& naslov)
{
    if (!objekat)
        objekat = std::make_unique<master::Objekat>(con);
    objekat->setObjekat(tekst);
    if (objekat->ObjekatOk) {
        // The shop test is made only for a location that exists and only with a connection at
        // hand; zasto receives the reason to show.
        if (QString zasto; gotovi && con && !magacinGotovihPrima(*con, tekst, &zasto)) {
            app::statusText(zasto);
            if (!napustenoMisem())
                MojModul::PrikaziPoruku(zasto, MsgExclamation, naslov);
            return false;
        }
        app::statusText(objekat->Naziv());
        return true;
    }
    app::statusText(QStringLiteral("Neispravna šifra objekta"));
    return false;
}

bool vratiOdbijenoPolje(QObject* o, QEvent* e, QLineEdit* const* polja, int broj, bool& vracam,
                        const std::function<bool(int)>& proveri)
{
    // While focus is being given back, the box that loses it sends its own FocusOut; vracam keeps
    // that one from being checked.
    if (e->type() != QEvent::FocusOut || vracam)
        return false;
    const auto* fe = static_cast<QFocusEvent*>(e);
    // Switching to another application or opening a popup menu is not leaving the box, so no check
    // is run.
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
        return false;
    for (int i = 0; i < broj; ++i)
        if (o == polja[i] && ![&] {
                // The former value is kept and put back after the check, because a message box
                // shown by the check runs its own event loop and may bring another FocusOut
                // through here.
                const bool bilo = std::exchange(s_misem, fe->reason() == Qt::MouseFocusReason);
                // The box's earlier refusal goes; its check says its own.
                skiniOdbijanje();
                const bool ok = proveri(i);
                s_misem = bilo;
                return ok;
            }()) {
            vracam = true;
            polja[i]->setFocus();
            vracam = false;
            return true;
        }
    return false;
}

bool odbijPraznoZaglavlje(QLineEdit* const* polja, std::initializer_list<ObaveznoPolje> obavezna,
                          const QString& naslov)
{
    for (const ObaveznoPolje& p : obavezna) {
        QLineEdit* t = polja[p.index];
        const QString tekst = t->text().trimmed();
        if (!tekst.isEmpty() && !p.kolicina)
            continue;
        if (p.kolicina) {
            // A quantity passes only when it reads as a number above zero: "2" goes on, while "0"
            // and "-2" are asked for again.
            const std::optional<Money> k = MojModul::ProcitajIznos(tekst);
            if (k && *k > Money())
                continue;
        }
        MojModul::PrikaziPoruku(QString::fromUtf8(p.poruka), MsgExclamation, naslov);
        t->setFocus();
        return true;
    }
    return false;
}

bool odbijNepostojeciMagacin(std::unique_ptr<master::Objekat>& objekat, ado::Connection* con,
                             QLineEdit* const* polja, std::initializer_list<MagacinZaglavlja> magacini,
                             const QString& naslov)
{
    for (const MagacinZaglavlja& m : magacini) {
        QLineEdit* t = polja[m.index];
        const QString sifra = t->text().trimmed();
        // An empty code is passed over here; odbijPraznoZaglavlje is what asks for required boxes.
        if (sifra.isEmpty())
            continue;
        if (!objekat)
            objekat = std::make_unique<master::Objekat>(con);
        objekat->setObjekat(sifra);
        // Comes before the ObjekatOk test below, which would pass a shop as an existing location.
        // Unlike the check on leaving a box, this one shows a message box however the save was
        // started.
        if (QString zasto; objekat->ObjekatOk && m.gotovi && con && !magacinGotovihPrima(*con, sifra, &zasto)) {
            MojModul::PrikaziPoruku(zasto, MsgExclamation, naslov);
            t->setFocus();
            return true;
        }
        if (objekat->ObjekatOk)
            continue;
        MojModul::PrikaziPoruku(QStringLiteral("%1: objekat %2 ne postoji u šifarniku objekata.")
                                    .arg(QString::fromUtf8(m.naziv), sifra),
                                MsgExclamation, naslov);
        t->setFocus();
        return true;
    }
    return false;
}

} // namespace vrk::production
