// Printing costings from the editor: the options dialog, the costings to
// print, the costing document and its receipt or delivery note through the
// report window, the receipt record, and the posting after printing.  The
// layouts, titles and the query are the print engine's choice.
#include "costing/documents/frmKalkMp.h"

#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "costing/dialogs/frmKalkStampa.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/StampaKalkulacije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace vrk::costing {

namespace {

// A report over the print query; the recordset lives with the window,
// which keeps showing it after the call.
bool prikazi(ado::Connection& con, const QString& upit, const QString& naslov, const IzvestajStampe& izbor)
{
    // The window is the parent of the recordset, so deleting the window after a failed open also
    // frees rs.
    auto* w = new reports::frmIzvestaji;
    auto* rs = new ado::Recordset(w);
    if (!rs->open(upit, con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        delete w;
        return false;
    }
    w->NaslovDokumenta = naslov;
    // The parameter has to be in place before Prikaz starts the report.
    if (izbor.jeUvoz)
        w->ParametarDodaj(QStringLiteral("jeUvoz"), QStringLiteral("1"));
    w->Prikaz(izbor.naziv, rs, QString(), QStringLiteral("Robno.XML"), false, false, 0);
    w->otpusti();
    return true;
}

} // namespace

// Without any connection the answer is false, the same as when there is no receipt.
bool frmKalkMp::PostojiZapisnik()
{
    ado::Connection* c = db::runState().conBaza ? db::runState().conBaza : conn1.get();
    return c && costing::PostojiZapisnik(*c, Tabela0, lBroj);
}

// Asks with the given text and prints the receipt record. True means that a report was started; no
// connection, a failed query, no rows and a refusal all give false.
bool frmKalkMp::StampaZapisnika(const QString& pitanje)
{
    ado::Connection* c = db::runState().conBaza ? db::runState().conBaza : conn1.get();
    if (!c)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* w = new reports::frmIzvestaji;
    auto* rs = new ado::Recordset(w);
    bool pokrenut = false;
    // A query that fails and one that finds nothing are treated alike: the question is not asked.
    if (rs->open(upitZapisnika(Tabela0, lBroj), *c) && rs->recordCount() > 0) {
        // Qt keeps override cursors on a stack. The wait cursor is taken off while the question is
        // open, and both branches put it back, so that the one restore at the end finds exactly
        // one to remove.
        QApplication::restoreOverrideCursor();
        if (MojModul::PrikaziPoruku(pitanje, MsgYesNo,
                                    QStringLiteral("Zapisnik"))
            == MsgYes) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            w->Prikaz(QStringLiteral("ZapisnikPrijema"), rs, QString(), QStringLiteral("Robno.xml"), false, false, 0);
            pokrenut = true;
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    // A failed open is not reported, so its error is removed here and cannot turn up in a later
    // message on the same connection.
    c->clearErrors();
    w->otpusti();
    QApplication::restoreOverrideCursor();
    return pokrenut;
}

// The dialog's choices are copied out first, then the numbers to print are collected, the costing
// is recalculated if needed, and one query feeds both reports. Posting comes last: a costing or
// delivery note that fails to open returns earlier, so nothing is posted after a failed print.
void frmKalkMp::StampaKalkulacije()
{
    if (app::prekidaci().Ambalaza)
        cmdExtra1_Click(3);
    if (!rs0 || rs0->bof() || rs0->eof() || !conn1)
        return;

    const bool knjizeno = MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")));
    int redosled = 0;
    bool knjizi = false, landscape = false, dokument = false, otpremnica = false, ceneNaOtpremnici = false;
    {
        frmKalkStampa d(this);
        // Posting is offered to users with bNivo2 and is ticked beforehand only for an unposted
        // costing. A posted one leaves the box enabled but empty.
        d.chkKnjizi[0]->setEnabled(bNivo2);
        d.chkKnjizi[0]->setChecked(!knjizeno && bNivo2);
        d.chkKnjizi[2]->show();
        // The choice of order appears above 121: hidden for kind 121, shown for 122.
        d.cboSort->setVisible(lPromena > 121);
        d.lblSort->setVisible(lPromena > 121);
        d.exec();
        if (!d.bOk)
            return;
        knjizi = d.chkKnjizi[0]->isChecked();
        landscape = d.chkKnjizi[2]->isChecked();
        dokument = d.chkKnjizi[3]->isChecked();
        otpremnica = d.chkKnjizi[4]->isChecked();
        ceneNaOtpremnici = d.chkKnjizi[6]->isChecked();
        redosled = d.intRedosled;
        // This choice is kept in the session's print options, so it stays in force after this
        // print.
        app::opcijeStampe().IzborSifreArtikla = qint16(d.IDArtikla);
    }

    // Every failure after the grid is disabled must leave through here, or the grid would stay
    // disabled. The lambda returns void, which is what allows "return greska();" below.
    auto greska = [this] {
        conn1->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Greška u štampi kalkulacije"), MsgOkOnly, QString());
        grdStavke->setEnabled(true);
    };

    // The costings to print.
    lBroj = rs0->value(QStringLiteral("Broj")).toInt();
    // Two lists with different uses: izbor holds just the rows marked in the grid and is what
    // Knjizi receives, while brojevi is what gets printed. The second half of a transfer is added
    // to brojevi alone, so it is printed with the first but not passed on for posting.
    QList<qint32> izbor;
    QList<qint32> brojevi{lBroj};
    if (grid && !grid->selectedRows().isEmpty()) {
        for (const QVariant& v : modRobno::DajOznaceneBrojeve(*rs0, *grid))
            izbor << v.toInt();
        brojevi = izbor;
    } else if ((lPromena == 110 || lPromena == 130) && !(cObjekat1 && cObjekat1->Tip() == 2)
               && MojModul::PrikaziPoruku(QStringLiteral("Štampa prenosa (zaduženje i razduženje) ZAJEDNO"), MsgYesNo,
                                          QStringLiteral("Vrsta izveštaja"))
                      == MsgYes) {
        // The other half of the transfer is the costing whose BrFakture is this one's Dokument and
        // whose location is this one's U_Objekat. If several match, the lowest Broj is taken; if
        // none does, this costing is printed alone.
        const QVariant par = conn1->scalar(
            QStringLiteral("SELECT Broj FROM %1 WHERE BrFakture = ? AND Objekat = ? ORDER BY Broj").arg(Tabela0 + u'0'),
            {MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))),
             MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat")))});
        conn1->clearErrors();
        if (par.isValid() && !par.isNull())
            brojevi << par.toInt();
    }
    const QString uslov = uslovStampe(brojevi);

    grdStavke->setEnabled(false);
    // Only a print without marked rows prepares the engine. An unposted costing is recalculated so
    // that the report reads current values; an error there is shown, but printing goes on.
    if (izbor.isEmpty() && cKalk) {
        cKalk->setBroj(lBroj);
        cKalk->setDatum(rs0->value(QStringLiteral("Datum")).toDate());
        cKalk->setKnjizeno(knjizeno);
        if (!cKalk->Knjizeno() && !cKalk->UpdateAll(false) && cKalk->greska().postoji())
            MojModul::PrikaziPoruku(cKalk->greska().opis);
    }

    UpitStampe u;
    u.tabela0 = Tabela0;
    u.unosNaziva = cKalk && cKalk->bUnosNaziva;
    // Without an engine this flag counts as true, while the other two taken from it count as
    // false.
    u.struktura06 = !cKalk || cKalk->bStruktura06;
    u.struktura25 = cKalk && cKalk->bStruktura25;
    u.promena = lPromena;
    u.redosled = redosled;
    u.uslov = uslov;
    u.dialect = conn1->dialect();
    u.paketi = db::runState().TipBaze == 3 && (app::opcije().OpcijaOmra || app::opcije().OpcijaLunare);
    const QString upit = upitStampeKalkulacije(u);

    if (dokument) {
        const QVariant ztr = conn1->scalar(QStringLiteral("SELECT COUNT(*) FROM KalkZtr WHERE Broj = ? AND Promena = ?"),
                                           {lBroj, lPromena});
        conn1->clearErrors();
        UsloviStampe s;
        s.tip = cKalk ? cKalk->Tip() : lPromena;
        s.promena = lPromena;
        s.landscape = landscape;
        // A failed count gives an invalid value and is read as no dependent costs, so the print
        // still goes ahead.
        s.zavisniTroskovi = ztr.isValid() && ztr.toInt() != 0;
        s.ambalaza = app::prekidaci().Ambalaza;
        s.pumpa = app::prekidaci().Pumpa;
        s.objekat = cKalk ? cKalk->Objekat() : QString();
        s.tipkPdv = MojModul::NzCeo(rs0->value(QStringLiteral("TipkPDV")));
        if (cObjekat) {
            s.tipObjekta = cObjekat->Tip();
            s.tipCeneObj = cObjekat->TipCeneObj;
            s.hotel = cObjekat->Hotel;
        }
        // The pump question is passed as a function, so it is asked only if the engine's choice of
        // layout calls for it.
        IzvestajStampe r = izvestajKalkulacije(s, [] {
            return MojModul::PrikaziPoruku(QStringLiteral("Štampa kalkulacije za pumpu sa naknadom"), MsgYesNo,
                                           QStringLiteral("Pumpa"))
                   == MsgYes;
        });
        if (!prikazi(*conn1, upit, naslovKalkulacije(sNazivPromene), r))
            return greska();
    }
    if (otpremnica) {
        // Here the engine supplies the title together with the layout, whereas the costing's title
        // is built from sNazivPromene.
        const IzvestajStampe r = izvestajOtpremnice(lPromena, app::appState().Godina.toInt(), ceneNaOtpremnici);
        if (!prikazi(*conn1, upit, r.naslov, r))
            return greska();
    }
    if (app::prekidaci().Ambalaza)
        StampaZapisnika();
    // With no marked rows izbor is empty here, even though brojevi holds lBroj.
    if (knjizi)
        Knjizi(izbor, false);

    // Posting may have changed both the engine and the list, so rs0 is tested again before the
    // engine is set back to the printed costing.
    if (cKalk && rs0 && !rs0->bof() && !rs0->eof())
        cKalk->setBroj(lBroj);
    grdStavke->setEnabled(true);
}

} // namespace vrk::costing
