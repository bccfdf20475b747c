// The line grid's totals, ending a line's entry, the line dialogs (a whole
// line, pieces, packages), the article search, and the two changes the
// lines table of older books may need.
#include "costing/documents/frmKalkMp.h"

#include "costing/documents/CelijeGrida.h"
#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/PakovanjeStavke.h"
#include "costing/engine/PodnozjeStavki.h"
#include "costing/engine/StrukturaStavki.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QTableView>

namespace vrk::costing {

namespace {

const QColor kCrveno(255, 0, 0);

} // namespace

// The engine computes the totals and the highest line number together. lMaxRedBroj is therefore
// refreshed with each display, and PrekiniUnosStavke and the check before a write rely on it.
void frmKalkMp::PrikaziZbir()
{
    // Columns are addressed by fixed index, so nothing is shown until the grid has all of them.
    if (!grdStavke || grdStavke->columnCount() < kolona::Broj_kolona || !cKalk)
        return;
    const bool imaStavki = rs1 && rs1->isOpen() && rs1->recordCount() > 0;
    const PodnozjeStavki p = IzracunajPodnozje(*cKalk, imaStavki);
    prikaziPodnozje(p);
    lMaxRedBroj = p.maxRedBroj;
}

void frmKalkMp::prikaziPodnozje(const PodnozjeStavki& p)
{
    if (!grdStavke || grdStavke->columnCount() < kolona::Broj_kolona)
        return;
    auto k = [this](int i) { return grdStavke->column(i); };
    k(kolona::FakCena)->setFooterText(p.fakCena);
    k(kolona::Rabat)->setFooterText(p.rabat);
    k(kolona::Cena)->setFooterText(p.cena);
    k(kolona::Kolicina)->setFooterText(p.kolicina);
    k(kolona::PrCenaKom)->setFooterText(p.prCenaKom);
    // When the flag is off the colour is copied from the neighbouring footer, which also removes a
    // red left from an earlier total.
    k(kolona::PrCenaKom)->setFooterBackColor(p.prCenaKomCrveno ? kCrveno : k(kolona::Cena)->footerBackColor());
}

// Drops the line being typed, in the grid and in the recordset. The number is compared first,
// while the new row can still be read: with lMaxRedBroj at 7 and a refused line numbered 7 it goes
// back to 6. A line with a lower number leaves it alone.
void frmKalkMp::PrekiniUnosStavke()
{
    // A new line the database refused (an article already in the costing)
    // had taken the last number: dropped, it gives the number back.
    if (rs1 && rs1->isOpen() && rs1->editMode() == ado::EditMode::Add && lMaxRedBroj > 0
        && MojModul::NzCeo(rs1->value(QStringLiteral("RedBroj"))) == lMaxRedBroj)
        --lMaxRedBroj;
    if (grdStavke)
        grdStavke->cancelEdit();
    if (rs1 && rs1->isOpen()) {
        // Must be read before cancelUpdate, which ends the Add mode it tests.
        const bool nova = rs1->editMode() == ado::EditMode::Add;
        if (rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        // With the new row gone, the recordset is put on an existing line.
        if (nova && rs1->recordCount() > 0)
            rs1->moveLast();
    }
    if (txtArtikal && txtArtikal->isVisible() && !bZadrziUnosArtikla)
        Module1::SakrijUnosArtikla(this);
}

void frmKalkMp::DopuniNaziveStavki()
{
    if (conn1 && rs1 && rs1->isOpen())
        costing::DopuniNaziveStavki(*conn1, Tabela0, lBroj);
}

// Adds the column only if it is missing, so repeated calls do no harm. When the lines are open
// their own field list answers; otherwise the database catalogue is asked, ignoring case.
void frmKalkMp::DodajPoljeNCena()
{
    if (!conn1)
        return;
    const QString ime = QStringLiteral("NCena");
    const bool ima = rs1 && rs1->isOpen() ? rs1->fields().contains(ime)
                                          : db::catalogColumns(*conn1, Tabela0).contains(ime, Qt::CaseInsensitive);
    if (ima)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    app::statusText(QStringLiteral("Izmena strukture stavki kalkulacija"));
    const bool ok = costing::DodajPoljeNCena(*conn1, Tabela0);
    app::statusText(QString());
    QGuiApplication::restoreOverrideCursor();
    // The list is refreshed only after a successful change, since the table was altered behind the
    // open recordset.
    if (ok && rs0 && rs0->isOpen() && rs0->recordCount() > 0)
        rs0->resync();
}

// The line dialog over the lines and the engine; the grid waits meanwhile.
void frmKalkMp::PrikaziStavku(bool pbNovi)
{
    if (!grdStavke || !rs1 || !cKalk)
        return;
    grdStavke->setEnabled(false);
    // The two permissions are remembered because they differ with the state of the costing, and
    // exactly these are put back afterwards, not simply switched on.
    const bool dodaje = grdStavke->allowAddNew();
    const bool menja = grdStavke->allowUpdate();
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    // The form receives the lines, the engine and the new-line flag in this order. The engine
    // travels as void*, so the receiver must cast it back to the same type; ownership stays with
    // cKalk.
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalk1"),
                                          {QVariant::fromValue<QObject*>(rs1),
                                           QVariant::fromValue(static_cast<void*>(cKalk.get())), pbNovi},
                                          true);
    if (i.forma)
        oKalk1 = i.forma;
    grdStavke->setEnabled(true);
    grdStavke->setAllowAddNew(dodaje);
    grdStavke->setAllowUpdate(menja);
    grdStavke->view()->setFocus();
}

// Pieces (komadi = true) or packages typed in a dialog for the current line.
void frmKalkMp::unosIzDijaloga(const QString& dijalog, bool komadi)
{
    const app::Ishod i = app::otvoriFormu(dijalog, {QVariant::fromValue<QObject*>(grdStavke)}, true);
    if (!i.uspeh || !i.forma || !cKalk)
        return;
    // The dialog returns its result through the properties Kolicina and Cijena. A name that does
    // not match gives an invalid value, not an error.
    const Money q = MojModul::NzIznos(i.forma->property("Kolicina"));
    const Money cena = MojModul::NzIznos(i.forma->property("Cijena"));
    // Zero counts as nothing entered and leaves the line untouched; a negative quantity passes.
    if (q.isZero())
        return;
    auto c = celijeStavke();
    c.postavi(kolona::Kolicina, QVariant::fromValue(q));
    if (komadi)
        c.postavi(kolona::Komada, QVariant::fromValue(q));
    c.postavi(kolona::FakCena, QVariant::fromValue(cena));
    grdStavke->setCurrentColumn(kolona::FakCena);
    // The engine is given the same quantity and price as the cells, so that its next calculation
    // starts from what the line shows.
    cKalk->setKolicina(float(q.toDouble()));
    cKalk->setFakCena(cena);
}

void frmKalkMp::UnosKomada() { unosIzDijaloga(QStringLiteral("frmKalkKomad"), true); }

// With bDijalog the quantity is typed in a dialog; without it the quantity already in the line is
// converted by the current article's pack size.
void frmKalkMp::UnosPakovanja(bool bDijalog)
{
    if (bDijalog) {
        unosIzDijaloga(QStringLiteral("frmKalkKomadPak"), false);
        return;
    }
    if (!cKalk)
        return;
    const master::clsArtikal* a = master::cArtikal();
    auto c = celijeStavke();
    // With no current article the pack size is passed as 0. The cursor moves on to the price only
    // if a conversion took place.
    if (PretvoriPakovanje(*cKalk, c, a ? a->Pakovanje : 0))
        grdStavke->setCurrentColumn(kolona::FakCena);
}

// Finds the first line whose article code contains the text asked for.
void frmKalkMp::TraziArtikal()
{
    if (!rs1 || !rs1->isOpen())
        return;
    QString tekst;
    if (!MessageService::instance().inputText(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"), tekst)
        || tekst.isEmpty())
        return;
    // A search that finds nothing leaves the recordset off its row, so the old place is remembered
    // and restored.
    const ado::Bookmark pre = rs1->bookmark();
    // The text is a value of the search, never part of its syntax.
    QString t = tekst;
    // Doubling keeps an apostrophe inside the quoted pattern: O'Ring is searched as '*O''Ring*'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!rs1->find(QStringLiteral("Artikal Like '*") + t + QStringLiteral("*'"), 0, ado::SearchDirection::Forward,
                   ado::FindStart::First)) {
        rs1->setBookmark(pre);
        return;
    }
    // Recordset positions start at 1 and grid rows at 0, so position 5 is row 4.
    const int red = int(rs1->absolutePosition() - 1);
    grdStavke->view()->setFocus();
    const QList<int> izabrani = grdStavke->selectedRows();
    if (!izabrani.isEmpty())
        grdStavke->selectRows(izabrani.mid(1));
    grdStavke->setCurrentRow(red);
    grdStavke->selectRow(red, true);
}

} // namespace vrk::costing
