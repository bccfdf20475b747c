// The superuser's update buttons: the rebuild of the location's stock from
// the goods ledger, with or without the last prices, and the recomputation
// of the outputs' purchase prices, by the database's routine or card by
// card in the window.
#include "goods/views/frmKartica.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// Tells whether the location box holds one of the four kind words that stand for several locations
// instead of a location code. Case is ignored, so "MAG" counts as "mag", but the whole text must
// match: "mag1" is an ordinary code.
bool jeVrsta(const QString& objekat)
{
    for (const char* v : {"mag", "prod", "magb", "magd"})
        if (objekat.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Buttons 0 and 1 rebuild the location's stock through mRobno, and the remaining one recomputes
// purchase prices. Without the superuser right the click does nothing and gives no message.
void frmKartica::cmdAzuriraj_Click(int Index)
{
    if (!app::prava().PravoSuperuser)
        return;
    // A rebuild or a repair of several locations at once touches no real one.
    if (jeVrsta(txtKartica[0]->text().trimmed())) {
        showMessage(QStringLiteral("Izaberite jedan objekat za ažuriranje"), MsgInformation, QStringLiteral("Robno"));
        return;
    }
    // Qt stacks override cursors, so every way out below has to restore this one exactly once. The
    // paths that show a message or hand over to the routine restore it first, so that no wait
    // cursor hangs over them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Index == 0 || Index == 1) {
        // The window's engine is created on first need and then kept, so the connect string is set
        // only here. The location is set again on every click because the box may have changed.
        if (!mRobno) {
            mRobno = std::make_unique<clsRobno>();
            mRobno->setConnectString(db::runState().KonekcijaBaze);
        }
        mRobno->setArtikal(QString());
        mRobno->setObjekat(txtKartica[0]->text());
        // The two rebuild buttons differ only in the second argument, which is true for button 1.
        const bool azurirano = mRobno->AzurirajLager(0, Index == 1);
        QApplication::restoreOverrideCursor();
        if (!azurirano) {
            const ado::Connection* c = mRobno->Konekcija();
            MojModul::PrijaviGresku(QStringLiteral("frmKartica.AzurirajLager"), -1,
                                    QStringLiteral("Lager lista nije ažurirana. ")
                                        + (c ? c->lastErrorText() : QString()),
                                    true, false);
            return;
        }
        MojModul::PrikaziPoruku(QStringLiteral("Lager lista ažurirana"), MsgInformation, QStringLiteral("Robno"));
        return;
    }
    // The database routine is taken only when the stock grid is showing, the base is of type 3 and
    // the routine is registered. With a card on screen, or on any other base, the repair runs in
    // the window through PopraviNabavneCene.
    if (!gridKartice->isVisible() && db::runState().TipBaze == 3
        && ado::ProcedureRegistry::contains(QStringLiteral("robno_preracun_pnc"))) {
        QString objekat = txtKartica[0]->text();
        QApplication::restoreOverrideCursor();
        modRobno::AzururajNabCeneMagacina(objekat);
        // The routine changed the data behind the window. Clearing the item and bKartica makes
        // PrikaziKarticu read the location's stock again instead of a card.
        txtKartica[1]->clear();
        bKartica = false;
        bOsveziGrid = true;
        PrikaziKarticu();
        return;
    }
    PopraviNabavneCene();
    QApplication::restoreOverrideCursor();
}

void frmKartica::PopraviNabavneCene()
{
    // The first loop below writes other locations into this box, so the user's own choice is kept
    // here and put back before the stock rows are walked.
    const QString objekat = txtKartica[0]->text();
    Money a, b, c, d;
    if (gridKartice->isVisible()) {
        // A negative first value tells PreracunajNabavneCene that the card is on screen, so it
        // also refreshes the grid and its footers. No shared engine exists on this path, and the
        // walk makes its own.
        a = Money::fromDouble(-1);
        PreracunajNabavneCene(a, b, c, d);
        return;
    }
    master::clsArtikal* art = master::napraviCArtikal();
    if (!art)
        return;
    m_motorPopravke = std::make_unique<clsRobno>();
    m_motorPopravke->setConnectString(db::runState().KonekcijaBaze);
    // Drops the shared engine on every way out, including the early returns. A set m_motorPopravke
    // therefore means that a run is in progress, and a later repair of a single card does not pick
    // up an old connection.
    struct Kraj
    {
        std::unique_ptr<clsRobno>& m;
        ~Kraj() { m.reset(); }
    } kraj{m_motorPopravke};
    // First the cards holding a negative purchase price, wherever they are.
    QList<QPair<QString, int>> negativne;
    {
        // The pairs are copied to a list and the query is destroyed at the end of this block,
        // before the loop starts reading and rewriting cards.
        QSqlQuery q;
        ado::Connection* con = db::runState().conBaza;
        if (!con || !con->select(q, QStringLiteral("SELECT DISTINCT Objekat, Sifra FROM RobnoStavke WHERE NabCena < 0 "
                                                   "ORDER BY Objekat, Sifra")))
            return;
        while (q.next())
            negativne.append({q.value(0).toString(), q.value(1).toInt()});
    }
    // Each card is loaded through the window itself: the boxes are filled and PrikaziKarticu reads
    // the rows into xKartice, which the walk then works on.
    for (const auto& [obj, sifra] : negativne) {
        art->setSifra(sifra);
        txtKartica[0]->setText(obj);
        txtKartica[1]->setText(art->Artikal());
        bKartica = true;
        bOsveziGrid = true;
        PrikaziKarticu();
        // All four start at zero, because a negative value left in the first one would mark the
        // card as being on screen.
        a = b = c = d = Money();
        // A card without lines has no xKartice and is passed over, while a failed walk ends the
        // whole run.
        if (xKartice && !PreracunajNabavneCene(a, b, c, d))
            return;
    }
    txtKartica[0]->setText(objekat);

    if (!xStanja || xStanja->rowCount() < 1)
        return;
    const int redova = xStanja->rowCount();
    pb1->setRange(0, redova);
    pb1->setValue(0);
    pb1->show();
    const int kCena = 7, kIzlaz = kolonaStanja(QStringLiteral("vrizlazanab")),
              kSaldo = kolonaStanja(QStringLiteral("saldonab"));
    // Codes come from m_artikliStanja because the grid may show a different code column. The
    // second bound keeps the index inside that list if it is shorter than the stock.
    for (int r = 0; r < redova && r < m_artikliStanja.size(); ++r) {
        txtKartica[1]->setText(m_artikliStanja[r]);
        bKartica = true;
        bOsveziGrid = false;
        PrikaziKarticu();
        a = b = c = d = Money();
        // An item without card lines keeps its stock row as it was read. A failed walk leaves the
        // loop, but the clean-up below still runs and the rows already updated stay.
        if (xKartice) {
            if (!PreracunajNabavneCene(a, b, c, d))
                break;
            // Only three of the four results go back to the row: price, value out and balance. The
            // value in stays as read, since the walk does not change inputs' values.
            xStanja->setValue(r, kCena, d.toDouble());
            xStanja->setValue(r, kIzlaz, b.toDouble());
            xStanja->setValue(r, kSaldo, c.toDouble());
        }
        pb1->setValue(r);
        QCoreApplication::processEvents();
    }
    // Off during the loop, this flag has to be on again for the next ordinary read.
    bOsveziGrid = true;
    QCoreApplication::processEvents();
    pb1->hide();
    // The new values went straight into the array, so the view is told to repaint, and ZbirStanja
    // then adds the footers up again from the same array.
    gridStanja->view()->viewport()->update();
    gridKartice->hide();
    gridStanja->show();
    gridStanja->setEnabled(true);
    ZbirStanja();
}

bool frmKartica::PreracunajNabavneCene(Money& vrUlaza, Money& vrIzlaza, Money& saldo, Money& prosecna)
{
    if (!xStanja || xStanja->rowCount() < 1 || !xKartice || xKartice->rowCount() < 1)
        return false;
    // Must be read before the results are assigned, because vrUlaza is both the flag coming in and
    // the first value going out.
    const bool naEkranu = vrUlaza < Money();
    auto k = [this](const char* ime) { return kolonaKartice(QLatin1String(ime)); };
    const int kUl = k("ulaz"), kIz = k("izlaz"), kNab = k("NabCena"), kVrU = k("vrulazanab"), kVrI = k("vrizlazanab"),
              kSal = k("saldonab"), kProd = k("prodcena"), kProt = k("Protokol"), kRb = k("RedBroj");
    std::vector<clsRobno::RedKartice> karta;
    karta.reserve(xKartice->rowCount());
    for (int r = 0; r < xKartice->rowCount(); ++r) {
        clsRobno::RedKartice red;
        red.Ulaz = MojModul::NzIznos(xKartice->value(r, kUl));
        red.Izlaz = MojModul::NzIznos(xKartice->value(r, kIz));
        red.NabCena = MojModul::NzIznos(xKartice->value(r, kNab));
        red.VrUlazaNab = MojModul::NzIznos(xKartice->value(r, kVrU));
        red.VrIzlazaNab = MojModul::NzIznos(xKartice->value(r, kVrI));
        red.ProdCena = MojModul::NzIznos(xKartice->value(r, kProd));
        red.Protokol = xKartice->value(r, kProt).toInt();
        // RedBroj may be absent from the field list, and the row number is then 0.
        red.RedBroj = kRb >= 0 ? xKartice->value(r, kRb).toInt() : 0;
        karta.push_back(red);
    }
    // The walk opens at the first input's prices; a card without one at the item's last prices.
    clsRobno::PravilaProzora pravila;
    bool nadjen = false;
    // Rows are searched in card order for the first positive input. If the card opens with an
    // output of 2 and then takes in 10 at 12.50, the walk opens at 12.50, even for the output
    // before it.
    for (const auto& red : karta)
        if (red.Ulaz > Money()) {
            pravila.pocetnaNabavna = red.NabCena;
            pravila.pocetnaProdajna = red.ProdCena;
            nadjen = true;
            break;
        }
    const QString artikal = txtKartica[1]->text();
    if (!nadjen)
        if (master::clsArtikal* art = master::napraviCArtikal()) {
            art->setArtikal(artikal);
            pravila.pocetnaNabavna = art->ZadnjaNabCena;
            pravila.pocetnaProdajna = art->cena;
        }
    pravila.zvuk = [this] {
        ++zvukova;
        QApplication::beep();
    };
    std::unique_ptr<clsRobno> svoj;
    // Within a repair run the shared engine is borrowed. Otherwise svoj owns one for this card
    // alone and must live until the walk is over.
    clsRobno* motor = m_motorPopravke.get();
    if (!motor) {
        svoj = std::make_unique<clsRobno>();
        svoj->setConnectString(db::runState().KonekcijaBaze);
        motor = svoj.get();
    }
    motor->setObjekat(txtKartica[0]->text());
    clsRobno::IshodKartice ishod;
    // The engine works on the copy in karta. Since xKartice is written only after success, a
    // failure leaves the displayed card unchanged.
    if (!motor->PreracunajNabCene(karta, &pravila, &ishod)) {
        showMessage(QStringLiteral("Nabavne cene artikla %1 nisu preračunate; kartica je ostala kakva je bila.")
                        .arg(artikal),
                    MsgExclamation, QStringLiteral("Kartica"));
        return false;
    }
    // karta was filled with one entry for each array row in the same order, so index r means the
    // same line in both.
    for (int r = 0; r < int(karta.size()); ++r) {
        xKartice->setValue(r, kNab, karta[r].NabCena.toDouble());
        xKartice->setValue(r, kVrI, karta[r].VrIzlazaNab.toDouble());
        xKartice->setValue(r, kSal, karta[r].SaldoNab.toDouble());
        xKartice->setValue(r, kProd, karta[r].ProdCena.toDouble());
    }
    vrUlaza = ishod.vrUlaza;
    vrIzlaza = ishod.vrIzlaza;
    saldo = ishod.saldo;
    prosecna = ishod.prosecna;
    QCoreApplication::processEvents();
    if (naEkranu) {
        gridKartice->view()->viewport()->update();
        const QString f = QStringLiteral("#,##0.00");
        // Columns are looked up by caption and a missing one is skipped: the embedded twin's card
        // has Saldo but neither Duguje nor Potrazuje.
        for (const auto& [natpis, iznos] : {std::pair{QStringLiteral("Duguje"), vrUlaza},
                                            std::pair{QStringLiteral("Potrazuje"), vrIzlaza},
                                            std::pair{QStringLiteral("Saldo"), saldo}})
            if (DataGridColumn* c = gridKartice->column(natpis)) {
                c->setFooterText(VbFormat::money(iznos, f));
                c->setAlignment(DataGridColumn::Right);
            }
    }
    return true;
}

} // namespace vrk::goods
