// The commands of the journal-order form: posting, closing and the balance
// control on the ledger engine, the storno and print of an order, copying,
// renumbering, the payroll import, the due-date column and the VAT-book
// entry of an invoice.
#include "ledger/forms/frmFin.h"
#include "db/ErrorReport.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/settings/LozinkaPodesavanja.h"
#include "core/settings/Opcije.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/dialogs/frmDialog.h"
#include "ui/dialogs/frmLogin.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::ledger {

namespace {

// Cuts white space from the end only, so "12  " gives "12" while leading spaces stay. Text made up
// of spaces alone comes back empty; cmdKopirajNalog_Click relies on this, because its new-number
// field starts out as six spaces.
QString bezZavrsnihRazmaka(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// True only when a current record can be read. A null pointer, a closed recordset, an empty one
// and a position before the first or after the last record all give false, so callers may read
// fields straight after it.
bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

} // namespace

// Puts the order lines back on the grid, also after a command has detached them with
// setModel(nullptr). With rs1 closed it does nothing and the grid keeps whatever model it has.
void frmFin::vezujStavke()
{
    if (!rs1 || !rs1->isOpen())
        return;
    // A model is tied to one recordset object. It is kept while rs1 is still that object and built
    // anew only when rs1 has been replaced, so repeated calls cost little.
    if (!m_modelStavki || m_modelStavki->recordset() != rs1.get())
        m_modelStavki = std::make_unique<ado::RecordsetModel>(rs1.get());
    grdStavke->setModel(m_modelStavki.get());
}

// ---- posting -------------------------------------------------------------------------------------------

void frmFin::cmdKnjizi_Click()
{
    // The word goes through statusNaloga, not straight to the status line, so that
    // pratiStatusNaloga can withdraw it once another order is shown or lines have arrived.
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() <= 0) {
        statusNaloga(QStringLiteral("Nema stavki za knjizenje ovog naloga"));
        return;
    }
    const QString nalog = tekuciNalog();
    KnjizenjeNaloga k(*KonekcijaFin, *Fin, kanonskaTabela());
    k.bPazar = bPazar;
    // The grid lets go of the lines while the engine works on the stored order. The two branches
    // below that leave the order unposted bind them again with vezujStavke; a new early return
    // after this line must do the same or the grid stays empty.
    grdStavke->setModel(nullptr);
    const KnjizenjeNaloga::Ishod i = k.Knjizi(nalog, int(rs1->recordCount()));
    // Three outcomes are told apart. Here the engine did nothing and may hand back duplicates or
    // line numbers to show; further down, a false rezultat is a refused order; otherwise the order
    // was posted.
    if (i.nistaNijeRadjeno) {
        vezujStavke();
        if (i.pregledDuplikata) {
            // The lines the ledger already holds, to be removed from the order.
            ado::Recordset dupli;
            dupli.appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 20);
            dupli.appendField(QStringLiteral("RedBroj"), int(ado::DataType::Integer));
            dupli.appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 50);
            dupli.open();
            // Each entry is partner, line number and document joined by "|". The last section has
            // no end, so a document number that holds the sign itself stays whole: "120|3|A|7"
            // gives "120", 3 and "A|7".
            for (const QString& r : k.DupliRacuni(nalog)) {
                dupli.addNew();
                dupli.setValue(0, r.section(u'|', 0, 0));
                dupli.setValue(1, r.section(u'|', 1, 1).toInt());
                dupli.setValue(2, r.section(u'|', 2));
                (void)dupli.update();  // a row held in memory only
            }
            dupli.moveFirst();
            frmBrows b(this);
            b.Prikaz(&dupli, QStringLiteral("Računi su već knjiženi, nije dozvoljeno dupliranje računa, izbrišite "
                                            "duplikate iz naloga pa ponovo proknjižite nalog"));
        }
        if (!i.redoviZaOznaku.isEmpty()) {
            // redoviZaOznaku carries line numbers, not grid positions, and the two differ as soon
            // as numbers have gaps. Every number is therefore looked up in the RedBroj column and
            // the position found is what gets selected.
            const int kolona = rs1->field(QStringLiteral("RedBroj")).index();
            for (int rb : i.redoviZaOznaku)
                for (qint64 p = 0; p < rs1->recordCount(); ++p)
                    if (MojModul::NzCeo(rs1->valueAt(p, kolona)) == rb) {
                        grdStavke->setCurrentRow(int(p));
                        grdStavke->selectRow(int(p), true);
                    }
        }
        return;
    }
    if (!i.rezultat) {
        // A refused order stays as it was, its lines on screen to be mended.
        vezujStavke();
        PrikaziZbirNaloga();
        // Message 1 is answered in grdStavke_PostEvent, which takes the focus to the line-number
        // column. It is posted only while the tab with the order's lines is current, so focus is
        // not pulled to a grid on another tab.
        if (i.porukaGridu1 && tbsOpcije->currentIndex() >= 0
            && tbsOpcije->tabData(tbsOpcije->currentIndex()).toString() == QLatin1String("Detalji")) {
            grdStavke->postMessage(1);
            emit porukaGridu(1);
        }
        // Nothing was posted: the headers are not read again and moved to
        // the last (that would stand on another order, these lines gone).
        if (!app::opcije().StampaNalogaPosleKnjizenja)
            return;
    }
    // A refused order reaches this call too when printing after posting is switched on, since only
    // the other setting returns above. posleKnjizenja must therefore cope with a false rezultat.
    posleKnjizenja(i.rezultat, i.nalog);
}

void frmFin::posleKnjizenja(bool rezultat, const QString& nalog)
{
    if (app::opcije().StampaNalogaPosleKnjizenja) {
        if (rezultat) {
            // Only answer 6 prints, and it does so from PROMET under the number the engine
            // returned. The headers are read again afterwards whatever the answer was.
            if (MojModul::PrikaziPoruku(QStringLiteral("Štampa proknjiženog naloga br.") + nalog, 4 + 32,
                                        QStringLiteral("Glavna Knjiga"))
                == 6)
                StampajNalog(nalog, QStringLiteral("PROMET"));
            ponovoOtvoriZaglavlja(false);
        } else {
            // After a refusal the headers are reopened only if they were closed. Otherwise move(0)
            // goes nowhere, which keeps the refused order current, and its lines are bound to the
            // grid again.
            if (!rs0->isOpen())
                ponovoOtvoriZaglavlja(false);
            else if (naRedu(rs0.get()))
                rs0->move(0);
            vezujStavke();
        }
    } else {
        ponovoOtvoriZaglavlja(true);
    }
}

// ---- closing and the balance control ------------------------------------------------------------------

void frmFin::ZakljuciNalog()
{
    // Closing runs in a fixed order: refresh the lines if the stored ones differ, deal with an
    // empty order, let the engine close, read the header row again, and finally offer posting.
    // Each step works on what the one before it left.
    if (!naRedu(rs0.get()))
        return;
    const QString nalog = tekuciNalog();
    // Lines another workstation stored into this order, or changed, while
    // its lines were open here are read before the order is closed on them:
    // the header's totals and the grid then show the order as stored.
    if (rs1 && rs1->isOpen() && rs1->editMode() == ado::EditMode::None) {
        // The stored lines are picked by order number, and by account as well when the form is
        // limited to one through KontoAnalitike.
        QList<QPair<QString, QVariant>> dokument{{QStringLiteral("Nalog"), nalog}};
        if (!KontoAnalitike.isEmpty())
            dokument.append({QStringLiteral("Konto"), KontoAnalitike});
        if (!db::stavkeKaoSacuvane(*KonekcijaFin, *rs1,
                                   {kanonskaTabela(), dokument,
                                    {QStringLiteral("RedBroj"), QStringLiteral("Duguje"), QStringLiteral("Potrazuje")}}))
            ucitajStavke();
    }
    // An order without lines never reaches the engine. Its totals and line count are set to zero
    // and Knjizeno to 0, so it is left as not closed, and posting is not offered.
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() <= 0) {
        rs0->setValue(QStringLiteral("UkupnoDuguje"), QVariant::fromValue(Money()));
        rs0->setValue(QStringLiteral("UkupnoPotrazuje"), QVariant::fromValue(Money()));
        rs0->setValue(QStringLiteral("Saldo"), QVariant::fromValue(Money()));
        rs0->setValue(QStringLiteral("Stavki"), 0);
        rs0->setValue(QStringLiteral("Knjizeno"), 0);
        if (!rs0->update())
            MojModul::PrijaviGresku(QStringLiteral("frmFinKomande"), rs0->lastError().number, rs0->lastError().description, true, true);
        Navigator->showCurrentRow();
        postaviNaziveZbira();
        return;
    }
    // The mark exists only for posted orders whose header has the Arhiviran column; the field is
    // tested first because the headers may come without it.
    if (TabelaStavki == QLatin1String("PROMET") && rs0->field(QStringLiteral("Arhiviran")).isValid())
        // The archive mark only; the closing below answers for the order itself.
        (void)KonekcijaFin->execute(QStringLiteral("UPDATE PrometBr SET Arhiviran = NULL WHERE Nalog = ?"), {nalog});
    KnjizenjeNaloga k(*KonekcijaFin, *Fin, kanonskaTabela());
    const bool zakljucen = k.ZakljuciNalog(nalog);
    if (zakljucen) {
        statusNaloga(QStringLiteral("Nalog zaključen"));
        Navigator->show();
    } else {
        QApplication::beep();
        statusNaloga(QStringLiteral("Nalog nije zaključen, proverite ravnotežu naloga"));
        PrikaziZbirNaloga();
    }
    if (!naRedu(rs0.get()))
        return;
    // The header was written by key: the row shown is read again.
    grid->setModel(nullptr);
    // A header change still pending is stored before resync, which then reads just the current
    // record from the database. In the other order the pending values would be in the way of the
    // fresh ones.
    if (rs0->editMode() != ado::EditMode::None)
        if (!rs0->update())
            MojModul::PrijaviGresku(QStringLiteral("frmFinKomande"), rs0->lastError().number, rs0->lastError().description, true, true);
    rs0->resync(ado::Affect::Current);
    if (m_modelZaglavlja && tbsOpcije->currentIndex() == 0)
        grid->setModel(m_modelZaglavlja.get());
    Navigator->showCurrentRow();
    postaviNaziveZbira();
    // isHidden tells whether the button itself was hidden, not whether it can be seen at the
    // moment, so a button on a page that is not in front still allows the offer. Answer 6 goes on
    // to the ordinary posting command.
    if (zakljucen && !cmdKnjizi->isHidden()
        && MojModul::PrikaziPoruku(QStringLiteral("Knjiženje naloga u glavnu knjigu"), 4,
                                   QStringLiteral("Finansijsko knjigovodstvo"))
               == 6)
        cmdKnjizi_Click();
}

void frmFin::cmdKontrola_Click()
{
    bKontrolaRavnoteze = true;
    setCursor(Qt::WaitCursor);
    KnjizenjeNaloga k(*KonekcijaFin, *Fin, kanonskaTabela());
    // Only whether this list is empty matters here. The orders shown to the user come from the
    // query set below, not from these numbers.
    const QStringList nalozi = k.KontrolaRavnoteze();
    setCursor(Qt::ArrowCursor);
    if (nalozi.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Svi nalozi su u ravnoteži"), 64);
        return;
    }
    // The same comparison as the engine's, rounded to the cent on both
    // databases: the list stays the control's when the headers are read again.
    m_izvorRs0 = QStringLiteral("SELECT * FROM %1Br AS PrometBr WHERE EXISTS (SELECT Promet.Nalog FROM %1 AS Promet "
                                "WHERE PrometBr.Nalog = Promet.Nalog GROUP BY Promet.Nalog HAVING "
                                "ABS(round_he(SUM(Promet.Duguje) - SUM(Promet.Potrazuje), 2)) > 0.5) "
                                "ORDER BY Vrsta, Nalog")
                     .arg(kanonskaTabela());
    // Reads the headers through the query just set. The limit is strict: debit 1000.00 against
    // credit 999.50 differs by 0.50 and is left out, against 999.40 it differs by 0.60 and is
    // listed. Orders without lines form no group and do not appear.
    ponovoOtvoriZaglavlja(false);
    setWindowTitle(QStringLiteral("Nalozi koji nisu u ravnoteži"));
}

void frmFin::OznaciNeravnotezu()
{
    if (!naRedu(rs0.get()) || !rs1 || !rs1->isOpen() || rs1->recordCount() <= 0)
        return;
    KnjizenjeNaloga k(*KonekcijaFin, *Fin, kanonskaTabela());
    // The engine answers with line numbers, so each row's RedBroj is compared with the list and
    // the row's position is what gets selected.
    const QList<int> redovi = k.OznaciNeravnotezu(tekuciNalog());
    const int kolona = rs1->field(QStringLiteral("RedBroj")).index();
    for (qint64 p = 0; p < rs1->recordCount(); ++p)
        if (redovi.contains(MojModul::NzCeo(rs1->valueAt(p, kolona)))) {
            grdStavke->setCurrentRow(int(p));
            grdStavke->selectRow(int(p), true);
        }
    setCursor(Qt::ArrowCursor);
}

// ---- storno and print ------------------------------------------------------------------------------------

void frmFin::StornirajStavke()
{
    const QString nalog = tekuciNalog();
    grdStavke->setModel(nullptr);
    KnjizenjeNaloga k(*KonekcijaFin, *Fin, kanonskaTabela());
    // A false result without an error text passes silently; the message appears only when the
    // engine has something to say. The lines are read again in either case, because the grid was
    // detached above.
    if (!k.StornirajStavke(nalog) && !k.poslednjaGreska().isEmpty())
        MojModul::PrikaziPoruku(QStringLiteral("Greška u STORNIRANJU stavki naloga, ") + k.poslednjaGreska(), 0);
    ucitajStavke();
}

void frmFin::StampajNalog(const QString& nalog, const QString& tabela)
{
    KnjizenjeNaloga::StampajNalog(nalog, tabela);
}

// ---- commands of the order ---------------------------------------------------------------------------------

void frmFin::cmdKopiraj_Click()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Kopiranje naloga u drugo knjigovodstvo"), 4,
                                QStringLiteral("Kopiranje naloga"))
        != 6)
        return;
    // The copy form opens even without a current header; it then receives an empty order number.
    const QString nalog = naRedu(rs0.get()) ? tekuciNalog() : QString();
    app::otvoriFormu(QStringLiteral("frmFinKopiNalog"), {nalog, TabelaStavki}, true);
}

void frmFin::cmdKopirajNalog_Click()
{
    if (!naRedu(rs0.get()))
        return;
    const QString nalog = MojModul::NzTekst(rs0->value(QStringLiteral("Nalog")));
    const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("DatumNaloga")));
    const QVariant prazno;
    frmDialog::Tekst t = {
        {QStringLiteral("Nalog:"), nalog, 10, QStringLiteral("Kopiranje naloga broj"), QString()},
        {QStringLiteral("Novi Nalog:"), QStringLiteral("      "), 6, QStringLiteral("Unesite novi broj naloga"),
         QString()},
        {QStringLiteral("Datuma:"), datum.toString(QStringLiteral("dd.MM.yyyy")), 10,
         QStringLiteral("Unesite novi datum naloga"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {prazno, prazno, prazno, prazno, prazno},
    };
    frmDialog dlg(this);
    dlg.Prikaz(t, QStringLiteral("Kopiranje Naloga"), QStringLiteral("Kopiranje naloga na novi nalog sa svim stavkama"));
    if (!dlg.bOk)
        return;
    // The dialog writes its answers back into the second column of t. The source number is taken
    // from there as well, so the order copied is the one the dialog returns, not necessarily the
    // current one.
    const QString izvor = bezZavrsnihRazmaka(t[0][1].toString());
    const QString novi = bezZavrsnihRazmaka(t[1][1].toString());
    const auto d = MojModul::ProcitajDatum(bezZavrsnihRazmaka(t[2][1].toString()));
    if (!d) {
        MojModul::PrikaziPoruku(QStringLiteral("Datum novog naloga nije ispravan."), 48,
                                QStringLiteral("Kopiranje Naloga"));
        return;
    }
    Fin->KopirajNalog(izvor, novi, d->date());
}

void frmFin::cmdRenum_Click()
{
    const QString t = kanonskaTabela();
    // The three answers part as follows: 6 renumbers the current order, 2 goes on to all loaded
    // orders after a second question and the service password, and anything else ends the command.
    const int odg = MojModul::PrikaziPoruku(QStringLiteral("Renumeracija rednih brojeva stavki nalog "), 3,
                                            QStringLiteral("Finansijsko"), QStringLiteral("Da;Ne;Svi"));
    if (odg == 6) {
        if (!naRedu(rs0.get()))
            return;
        grdStavke->setModel(nullptr);
        Fin->Prenumer(t, tekuciNalog(), 0, nullptr, QStringLiteral("?"));
        ucitajStavke();
        return;
    }
    if (odg != 2)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Da li želite renumeraciju svih unetih naloga u glavnoj knjizi, OVO "
                                               "MOŽE DA POTRAJE DESETAK MINUTA!!! Za ovu opciju morate uneti lozinku!"),
                                4 + 16 + 256, QStringLiteral("UPOZORENJE!!!"))
        != 6)
        return;
    // The service password is a setting kept only as a hash; with none set
    // the command is refused rather than guarded by a built-in word.
    const QString hash = app::servisnaLozinkaHash();
    if (hash.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Servisna lozinka nije podešena. Postavlja je administrator "
                                               "programom vrkadmin (komanda service-password)."),
                                48, QStringLiteral("UPOZORENJE!!!"));
        return;
    }
    {
        // The inner block ends the login dialog's life before the long renumbering starts.
        frmLogin prijava(this);
        prijava.LoginHash(hash);
        if (!prijava.OK)
            return;
    }
    if (!rs0 || !rs0->isOpen())
        return;
    grdStavke->setModel(nullptr);
    setCursor(Qt::WaitCursor);
    // The numbers are copied out first because processEvents in the next loop lets other handlers
    // run, and these may move or reopen rs0. The orders renumbered are the ones rs0 holds at this
    // moment.
    QStringList nalozi;
    const int k = rs0->field(QStringLiteral("Nalog")).index();
    for (qint64 p = 0; p < rs0->recordCount(); ++p)
        nalozi << MojModul::NzTekst(rs0->valueAt(p, k));
    for (const QString& n : nalozi) {
        Fin->Prenumer(t, n, 0, nullptr, QString());
        QCoreApplication::processEvents();
    }
    if (naRedu(rs0.get()))
        ucitajStavke();
    setCursor(Qt::ArrowCursor);
}

void frmFin::cmdUvozPlata_Click()
{
    if (TabelaStavki != QLatin1String("TPROMET"))
        return;
    if (!bPravoUnosa) {
        MojModul::PrikaziPoruku(QStringLiteral("Nemate pravo unosa automatskih naloga."), 48,
                                QStringLiteral("Uvoz naloga plata"));
        return;
    }
    // The headers are read again after the import, so a header still being entered or changed has
    // to be finished first. With no headers at all there is nothing to lose and the navigator's
    // mode is not asked.
    if (rs0 && rs0->isOpen() && rs0->recordCount() > 0 && Navigator->formMode() != RecordNavigator::BrowseMode) {
        MojModul::PrikaziPoruku(
            QStringLiteral("Prvo završite izmjenu naloga (snimite je ili odustanite), pa ponovite uvoz."), 48,
            QStringLiteral("Uvoz naloga plata"));
        return;
    }
    // The import answers the order it wrote in the text of its outcome.
    const app::Ishod i = app::otvoriFormu(
        QStringLiteral("modFinansijsko.UveziNalogPlata"),
        {QVariant::fromValue<void*>(KonekcijaFin.get()), QVariant::fromValue<qulonglong>(winId()), bPravoBrisanja},
        true);
    // An outcome without an order number is treated like a failed one: the headers and the current
    // position stay untouched.
    if (!i.uspeh || i.tekst.trimmed().isEmpty())
        return;
    TrazeniNalog = i.tekst.trimmed();
    ponovoOtvoriZaglavlja(false);
    if (!rs0 || rs0->recordCount() <= 0)
        return;
    const int k = rs0->field(QStringLiteral("Nalog")).index();
    for (qint64 p = 0; p < rs0->recordCount(); ++p)
        if (MojModul::NzTekst(rs0->valueAt(p, k)).trimmed() == TrazeniNalog) {
            // valueAt counts rows from 0 and the absolute position from 1, so a match at p = 4
            // becomes position 5. If no header matches, the position stays where reopening left
            // it.
            rs0->setAbsolutePosition(p + 1);
            return;
        }
}

void frmFin::cmdUra_Click()
{
    if (!naRedu(rs0.get()))
        return;
    // The type is turned into text because VrstaNaloga25 is compared as text. Every type other
    // than that one goes to the bUra entry, whereas unosRacuna opens an entry for two types only.
    const QString vrsta = QString::number(MojModul::NzCeo(rs0->value(QStringLiteral("Vrsta"))));
    unosRacunaKnjige(vrsta != VrstaNaloga25);
}

void frmFin::unosRacunaKnjige(bool bUra)
{
    if (!naRedu(rs0.get()))
        return;
    // The invoice entry belongs to the VAT books: it gets this form's rows.
    const QString ime = bUra ? QStringLiteral("frmFin.UnosURac_GK") : QStringLiteral("frmFin.UnosIRac_GK");
    // The pointers are lent, not given: the form goes on owning the recordsets and the grid, and
    // what the entry does to them happens to the rows on screen.
    app::otvoriFormu(ime, {QVariant::fromValue<QObject*>(this), QVariant::fromValue<QObject*>(rs0.get()),
                           QVariant::fromValue<QObject*>(rs1.get()), QVariant::fromValue<QObject*>(grdStavke)},
                     true);
}

void frmFin::cmdValuta_Click()
{
    // Column 13 is the one frmFinStavke.cpp calls kValuta; Ctrl+F8 in the grid switches the same
    // column. Form_Resize follows because the set of visible columns has changed.
    DataGridColumn* c = grdStavke->column(13);
    c->setVisible(!c->isVisible());
    Form_Resize();
}

} // namespace vrk::ledger
