// The result grids of the ledger report dialog: the result table bound to a
// run's rows with its column rules and totals, the card table with its
// running balance and card-by-card browsing, the balance worksheet, the
// card button and the statements' letter text.
#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "ledger/reports/forms/frmFinIzvestajKontrole.h"

#include "core/registry/Forme.h"
#include "core/registry/IosMotor.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QTableView>

namespace vrk::ledger {

namespace {

// Grid column widths here are in twips while widget sizes are in pixels, so a pixel width is
// multiplied by 15 before the two are compared: a grid 800 pixels wide offers 12000.
constexpr int kTwipsPoTacki = 15;

// Quotes a value as a literal for the recordset filter and find criteria. Inner quotes are doubled
// so that one inside a code can't end the literal early: a'b becomes 'a''b'.
QString sql(const QString& v)
{
    QString s = v;
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Reads a field of the current row as text. A null recordset, a position before the first or after
// the last row, and a field the result lacks all give an empty string, so callers may ask for
// Partner in a result that has no such column.
QString tekst(const ado::Recordset* rs, const QString& polje)
{
    if (!rs || rs->bof() || rs->eof() || rs->field(polje).index() < 0)
        return {};
    return MojModul::NzTekst(rs->value(polje));
}

QString iznos(Money m, const QString& format = QStringLiteral("#,##0.00"))
{
    return VbFormat::money(m, format);
}

// One column of the card table: caption, width in twips, number format (an empty string leaves the
// format unset) and whether it is right-aligned.
struct KolonaKartice
{
    const char* natpis;
    int sirina;
    const char* format;
    bool desno;
};

// The order is tied to PrikaziKarticu: its list of field names runs in parallel, positions 4, 5
// and 6 are debit, credit and running balance, and Konto must stay last because the account card
// leaves it out by showing ten columns.
const KolonaKartice kKartica[11] = {
    {"Nalog", 850, "", false},         {"Datum", 1100, "dd.MM.yy", false},  {"Vp", 420, "", false},
    {"Dokument", 1500, "", false},     {"Duguje", 1440, "#,##0.00", true},  {"Potrazuje", 1440, "#,##0.00", true},
    {"Saldo", 1440, "#,##0.00", true}, {"Opis", 1500, "", false},           {"Valuta", 960, "dd.MM.yy", false},
    {"Izvod", 600, "", false},         {"Konto", 960, "", false}};

} // namespace

// Brings the grid back from a tab panel to the shared result surface. PripremiSaldo may have put
// it in the last panel's layout, so it is taken out of the panel layouts first; removeWidget does
// nothing for a layout that doesn't hold it. A grid already on the surface is left where it is.
void frmFinIzvestaj::pomeriGridNaDijalog(DataGrid* g)
{
    if (g->parentWidget() == c->povrsina)
        return;
    for (QVBoxLayout* r : c->rasporedOkvira)
        r->removeWidget(g);
    c->mreza->addWidget(g, 1, 0);
}

// ---- result table ---------------------------------------------------------------------

void frmFinIzvestaj::PrikaziTabelu(ado::Recordset* rs, const QString& naslov)
{
    DataGrid* g = m_grid0;
    // The grid lets go of its model before the columns are cleared and before m_model0 is replaced
    // below, since that assignment destroys the old model.
    g->setModel(nullptr);
    g->clearColumns();
    g->setCaption(naslov);
    // Notes which of the dialog's own recordsets is on show. A recordset that is neither the
    // report's nor the journal's leaves this null.
    m_rsGrid0 = rs && rs == m_rsIzv.get() ? m_rsIzv : rs && rs == m_rsDnevnik.get() ? m_rsDnevnik : nullptr;
    m_model0 = std::make_unique<ado::RecordsetModel>(rs);
    g->setModel(m_model0.get());
    // Columns are generated from the fields only if binding the model has produced none.
    if (g->columnCount() == 0)
        g->retrieveFields();
    g->show();
    g->raise();

    DataGridColumn* naziv = nullptr;
    bool dug = false, pot = false, saldo = false;
    QStringList ostaliIznosi;  // the amount columns beside debit, credit and balance
    const bool kupci = c->optKD[0]->isChecked();
    for (int i = 0; i < g->columnCount(); ++i) {
        DataGridColumn* k = g->column(i);
        // Captions are compared in upper case, so the case in which a query spells its column
        // names has no effect on the rules below.
        const QString ime = k->caption().toUpper();
        static const QStringList prilagodi{"KONTO", "PARTNER", "VP",       "FAKTURA",   "DOKUMENT", "DATUM",
                                           "DPO",   "VALUTA",  "DOSPECE", "ANALITIKA", "NALOG"};
        if (prilagodi.contains(ime)) {
            k->autoSize();
        } else if (ime == QLatin1String("NAZIV") || ime == QLatin1String("NAZIVFIRME")) {
            k->setWidth(2100);
            naziv = k;
        } else if (ime == QLatin1String("ZIRORACUN")) {
            k->autoSize();
            k->setCaption(QStringLiteral("Žiro Račun"));
            // The bank account column is hidden while the first option of tab 3 is chosen.
            k->setVisible(!kupci);
        } else if (ime.endsWith(QLatin1String("DUGUJE")) || ime.endsWith(QLatin1String("POTRAZUJE"))
                   || ime == QLatin1String("SALDO")) {
            // Every amount of the trial balance (the opening, the turnover
            // and the totals beside the period's) in the money format.
            k->setWidth(1440);
            k->setNumberFormat(QStringLiteral("#,##0.00"));
            k->setAlignment(DataGridColumn::Right);
            // Only the plain names count as the main debit, credit and balance. A longer caption
            // with the same ending, such as PSDUGUJE, gets the same look but is totalled on its
            // own.
            if (ime == QLatin1String("DUGUJE"))
                dug = true;
            else if (ime == QLatin1String("POTRAZUJE"))
                pot = true;
            else if (ime == QLatin1String("SALDO")) {
                saldo = true;
                k->setBackColor(QColor(0, 255, 255));
            } else {
                // The caption is kept in its own spelling, because it serves below both as the
                // field name to sum and as the key for finding the footer.
                ostaliIznosi << k->caption();
            }
        }
    }
    if (naziv) {
        // The main window's table commands work on the result from now on.
        auto& alat = MojModulGrid::cGrid();
        alat = GridAlat::napravi();
        if (alat)
            alat->setGrdTabela(g);
        // The name column takes the width the visible columns leave, less a reserve of 600. With a
        // grid of 800 pixels (12000 twips) and 7000 taken by the others it gets 4400; when little
        // or nothing is left it still gets 1800.
        int ostali = 0;
        for (int i = 0; i < g->columnCount(); ++i)
            if (g->column(i)->isVisible())
                ostali += g->column(i)->width();
        ostali -= naziv->width();
        naziv->setWidth(qMax(g->width() * kTwipsPoTacki - (ostali + 600), 1800));
    }

    // Totals over a copy, so that the table keeps its row.
    Money ukDug, ukPot;
    // Runs parallel to ostaliIznosi: the total at position i belongs to the caption at position i.
    QList<Money> ostali(ostaliIznosi.size());
    if (rs && (dug || pot || !ostaliIznosi.isEmpty())) {
        std::unique_ptr<ado::Recordset> k = rs->clone();
        // The flags dug and pot come from captions, while the sums read fields by name, so the
        // field's presence is checked separately.
        const bool imaDug = k->field(QStringLiteral("Duguje")).index() >= 0;
        const bool imaPot = k->field(QStringLiteral("Potrazuje")).index() >= 0;
        for (k->moveFirst(); k && !k->eof(); k->moveNext()) {
            // A value that can't be read as an amount is skipped and the sum goes on, unlike in
            // the card table, where such a row stops the display.
            if (dug && imaDug)
                if (auto m = MojModul::ProcitajIznos(k->value(QStringLiteral("Duguje"))))
                    ukDug += *m;
            if (pot && imaPot)
                if (auto m = MojModul::ProcitajIznos(k->value(QStringLiteral("Potrazuje"))))
                    ukPot += *m;
            for (int i = 0; i < ostaliIznosi.size(); ++i)
                if (k->field(ostaliIznosi[i]).index() >= 0)
                    if (auto m = MojModul::ProcitajIznos(k->value(ostaliIznosi[i])))
                        ostali[i] += *m;
        }
    }
    g->setColumnFooters(true);
    // Finds the footer's column by caption, ignoring case, so "Duguje" also reaches a column
    // headed DUGUJE.
    auto podnozje = [g](const QString& ime, Money m) {
        for (int i = 0; i < g->columnCount(); ++i)
            if (g->column(i)->caption().compare(ime, Qt::CaseInsensitive) == 0)
                g->column(i)->setFooterText(iznos(m, QStringLiteral("0.00")));
    };
    if (dug)
        podnozje(QStringLiteral("Duguje"), ukDug);
    if (pot)
        podnozje(QStringLiteral("Potrazuje"), ukPot);
    // The balance total is computed from the two sums, not added up from the balance column: debit
    // 500.00 and credit 200.00 give 300.00. A side without its column counts as zero.
    if (saldo)
        podnozje(QStringLiteral("Saldo"), ukDug - ukPot);
    for (int i = 0; i < ostaliIznosi.size(); ++i)
        podnozje(ostaliIznosi[i], ostali[i]);
}

// ---- card table --------------------------------------------------------------------------

void frmFinIzvestaj::PrikaziKarticu()
{
    DataGrid* g = m_grid1;
    pomeriGridNaDijalog(g);
    g->setModel(nullptr);
    g->clearColumns();
    // The table stays hidden until it is complete, so the early returns below leave no half-built
    // card on the screen.
    g->hide();
    ado::Recordset* rs = m_rsIzv.get();
    if (!rs)
        return;
    // The row on which the report's recordset stands decides which card is shown. Account and
    // partner are read now because reading the rows below may move that position.
    const QString konto = tekst(rs, QStringLiteral("Konto"));
    const QString partner = tekst(rs, QStringLiteral("Partner"));
    const bool partnerska = m_iTab == 2;
    // The tabs for account and partner cards have separate check boxes for taking the whole result
    // as a single card, without browsing.
    const bool jedna = partnerska ? c->chkKartica1[1]->isChecked() : c->chkKartica1[0]->isChecked();

    // The card's rows, read once into the array.
    static const char* const polja[11] = {"Nalog", "Datum", "VP", "Dokument", "Duguje", "Potrazuje",
                                          "Potrazuje", "Opis", "Valuta", "Izvod", "Konto"};
    QList<QVariantList> redovi;
    // Reads from the current row to the end, so the caller must place the recordset first. Field
    // positions are looked up once before the loop, and a field missing from the result gives an
    // empty value in its place.
    auto citaj = [&redovi](ado::Recordset& r) {
        int kolone[11];
        for (int i = 0; i < 11; ++i)
            kolone[i] = r.field(QLatin1String(polja[i])).index();
        for (; !r.eof(); r.moveNext()) {
            QVariantList red;
            for (int i = 0; i < 11; ++i)
                red << (kolone[i] >= 0 ? r.value(kolone[i]) : QVariant());
            redovi << red;
        }
    };
    if (jedna) {
        c->picKartica->hide();
        c->picKartica->setEnabled(false);
        // This moves the report's own recordset past its last row; pretrazi allows for that by
        // going back to the first.
        citaj(*rs);
    } else {
        c->picKartica->show();
        c->picKartica->setEnabled(true);
        // The filter goes on a clone, so the report's recordset stays unfiltered and keeps its
        // row, from which pretrazi looks for the neighbouring card.
        m_rsKartica = rs->clone();
        QString kriterijum;
        if (partnerska) {
            kriterijum = QStringLiteral("Partner = ") + sql(partner);
        } else {
            // An account card is narrowed by partner only when the row has one. A partner card
            // filters by partner alone and so can span several accounts, which is why it shows the
            // Konto column as well.
            kriterijum = QStringLiteral(" Konto = ") + sql(konto);
            if (!partner.isEmpty())
                kriterijum += QStringLiteral(" And Partner = ") + sql(partner);
        }
        m_rsKartica->setFilter(kriterijum);
        m_rsKartica->moveFirst();
        citaj(*m_rsKartica);
    }

    const QString naziv = m_fin->Naziv();
    // The arg call with several texts fills the places in one pass, so a percent sign followed by
    // a digit inside a title or name isn't taken for another place.
    g->setCaption(partnerska ? QStringLiteral("%1 %2 (%3)").arg(m_sNaslovIzvestaja, partner, naziv)
                             : QStringLiteral("%1 %2 %3 (%4)").arg(m_sNaslovIzvestaja, konto, partner, naziv));
    const int brojKolona = partnerska ? 11 : 10;
    for (int i = 0; i < brojKolona; ++i) {
        const KolonaKartice& k = kKartica[i];
        DataGridColumn* col = g->addColumn(QLatin1String(k.natpis));
        col->setWidth(k.sirina);
        if (*k.format)
            col->setNumberFormat(QLatin1String(k.format));
        if (k.desno)
            col->setAlignment(DataGridColumn::Right);
        if (i == 6)
            col->setBackColor(QColor(255, 255, 192));
    }

    // The running balance over every row of the card; a row without an
    // amount ends the display and the table stays hidden.
    g->setColumnFooters(true);
    Money dug, pot;
    // Debit 100.00 followed by credit 30.00 gives balances of 100.00 and then 70.00. The sums left
    // after the last row become the footers.
    for (QVariantList& red : redovi) {
        const auto d = MojModul::ProcitajIznos(red[4]);
        const auto p = MojModul::ProcitajIznos(red[5]);
        if (!d || !p)
            return;
        dug += *d;
        pot += *p;
        // Position 6 was filled from Potrazuje merely to hold the place; the running balance
        // replaces it here.
        red[6] = QVariant::fromValue(dug - pot);
    }
    g->column(QStringLiteral("Duguje"))->setFooterText(iznos(dug));
    g->column(QStringLiteral("Potrazuje"))->setFooterText(iznos(pot));
    g->column(QStringLiteral("Saldo"))->setFooterText(iznos(dug - pot));

    auto* niz = new ArrayModel(this);
    // Bounds are inclusive, so eleven columns are 0 to 10. The array holds the account column for
    // both kinds of card, even when only ten columns are shown.
    niz->redim(0, int(redovi.size()) - 1, 0, 10);
    for (int r = 0; r < redovi.size(); ++r)
        for (int k = 0; k < 11; ++k)
            niz->setValue(r, k, redovi[r][k]);
    // The grid was detached from the previous array at the top of the method, so that array can be
    // left for the event loop to delete.
    if (m_niz)
        m_niz->deleteLater();
    m_niz = niz;
    g->setModel(niz);
    // PripremiSaldo opens this same grid for entry, so editing has to be switched off again for a
    // card.
    g->setAllowAddNew(false);
    g->setAllowUpdate(false);
    g->show();
    g->raise();
}

void frmFinIzvestaj::pretrazi(bool napred)
{
    ado::Recordset* rs = m_rsIzv.get();
    if (!rs || rs->recordCount() == 0)
        return;
    const QString konto = m_fin->konto();
    const QString partner = m_fin->partner();
    // Reading a single card leaves the recordset after its last row, and the search then starts
    // from the first.
    if (rs->eof())
        rs->moveFirst();
    // Before the first row there is nothing to start from.
    if (rs->bof())
        return;
    // The neighbouring card starts at the nearest row whose partner, or account when there is no
    // partner, differs from the current one. With partners 12, 12, 15 and the position on the
    // first row, a forward search stops at 15. This relies on a card's rows lying next to each
    // other.
    const QString kriterijum = !partner.isEmpty() ? QStringLiteral("Partner <> ") + sql(partner)
                                                  : QStringLiteral("Konto <> ") + sql(konto);
    if (!rs->find(kriterijum, 0, napred ? ado::SearchDirection::Forward : ado::SearchDirection::Backward))
        return;
    // The ledger object is moved to the found card before drawing, because PrikaziKarticu takes
    // the name for the caption from it and the next search takes its starting card from it.
    m_fin->setKonto(tekst(rs, QStringLiteral("Konto")));
    m_fin->setPartner(tekst(rs, QStringLiteral("Partner")));
    PrikaziKarticu();
}

void frmFinIzvestaj::SledecaKartica()
{
    pretrazi(true);
}

void frmFinIzvestaj::PrethodnaKartica()
{
    pretrazi(false);
}

void frmFinIzvestaj::cmdKart_Click(int index)
{
    if (index == 0)
        SledecaKartica();
    else
        PrethodnaKartica();
}

// ---- keys and the card button --------------------------------------------------------------

bool frmFinIzvestaj::gridTaster(QKeyEvent* e)
{
    // Returns true when the key has been used up. Browsing answers only to the keypad's plus and
    // minus; the same characters on the main keys are passed on.
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (m_iTab == 1 || m_iTab == 2) {
        if (keypad && e->key() == Qt::Key_Plus) {
            SledecaKartica();
            return true;
        }
        if (keypad && e->key() == Qt::Key_Minus) {
            PrethodnaKartica();
            return true;
        }
    } else if (m_iTab == 3) {
        if (e->key() == Qt::Key_K || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            otvoriKarticuReda();
            return true;
        }
    } else if (m_iTab == 5 && e->key() == Qt::Key_K) {
        return true;
    }
    return false;
}

void frmFinIzvestaj::otvoriKarticuReda()
{
    ado::Recordset* rs = m_rsIzv.get();
    if (!rs || rs->bof() || rs->eof() || rs->fieldCount() == 0)
        return;
    // The account is taken from the tab's field once, while none is remembered; later edits of the
    // field don't change it here.
    if (m_sKontoKartice.isEmpty())
        m_sKontoKartice = c->txtSpecif->text();
    // What the first column means depends on the ledger's account. If it is kept by partner, the
    // value is a partner code and goes with the remembered account; otherwise it is itself an
    // account and the card opens without a partner.
    const QString prvo = MojModul::NzTekst(rs->value(0));
    Konto* k = m_fin->cKonto();
    if (k && k->Analitika())
        otvoriKarticu(m_sKontoKartice, prvo);
    else
        otvoriKarticu(prvo, QString());
}

void frmFinIzvestaj::otvoriKarticu(const QString& konto, const QString& partner)
{
    // The form is reached through the registry by name, so the arguments must keep the order its
    // handler reads: account, partner, account to, partner to, ledger object, unit. The ledger
    // object is lent as a plain pointer.
    app::otvoriFormu(QStringLiteral("frmFinKartica.PrikazKartice"),
                     {konto, partner, QString(), QString(), QVariant::fromValue<QObject*>(m_fin.get()), QString()});
}

void frmFinIzvestaj::cmdK_Click()
{
    ado::Recordset* rs = m_rsIzv.get();
    if (m_iTab == 3) {
        if (!rs || rs->bof() || rs->eof() || rs->fieldCount() == 0)
            return;
        if (m_sKontoKartice.isEmpty())
            m_sKontoKartice = c->txtSpecif->text();
        const QString prvo = MojModul::NzTekst(rs->value(0));
        Konto* k = m_fin->cKonto();
        // Unlike the key in the grid, the button also treats the first column as a partner when
        // either of the first two options is chosen, whatever the account's own setting.
        if ((k && k->Analitika()) || c->optKD[0]->isChecked() || c->optKD[1]->isChecked())
            otvoriKarticu(m_sKontoKartice, prvo);
        else
            otvoriKarticu(prvo, QString());
    } else if (m_iTab == 5) {
        if (!rs || rs->bof() || rs->eof())
            return;
        // The engine is obtained through the registry and may be unavailable, in which case the
        // user is told and nothing is closed.
        auto m = app::napraviMotor<app::IosMotor>(app::IosMotor::ime());
        if (!m) {
            MojModul::PrikaziPoruku(app::porukaNedostupno());
            return;
        }
        m->RucnoZatvaranje(c->txtIosKt->text(), tekst(rs, QStringLiteral("Partner")));
    }
}

// ---- balance worksheet ------------------------------------------------------------------------

void frmFinIzvestaj::PripremiSaldo()
{
    DataGrid* g = m_grid1;
    g->setModel(nullptr);
    auto* niz = new ArrayModel(this);
    // The worksheet starts as one empty row of five columns, to be extended by typing.
    niz->redim(0, 0, 0, 4);
    if (m_niz)
        m_niz->deleteLater();
    m_niz = niz;
    // The card grid doubles as the worksheet. It is moved into the last tab's panel, directly
    // below the group with the balance options, and pomeriGridNaDijalog later takes it back.
    if (g->parentWidget() != c->picOkvir[6]) {
        c->mreza->removeWidget(g);
        c->rasporedOkvira[6]->insertWidget(c->rasporedOkvira[6]->indexOf(c->fraSaldo) + 1, g, 1);
    }
    g->setAllowAddNew(true);
    g->setAllowUpdate(true);
    g->setCaption(QString());
    g->clearColumns();
    g->setColumnFooters(false);
    for (const char* k : {"Konto", "Partner", "Duguje", "Potrazuje", "Saldo"}) {
        DataGridColumn* col = g->addColumn(QLatin1String(k));
        col->setWidth(1440);
        if (col->index() >= 2) {
            col->setNumberFormat(QStringLiteral("#,##0.00"));
            col->setAlignment(DataGridColumn::Right);
        }
    }
    g->setModel(niz);
    g->show();
    g->setFocus();
}

void frmFinIzvestaj::cmdSaldo_Click()
{
    if (!m_niz)
        return;
    // The row still being typed has to reach the array before the loop reads it, or its account
    // would be missed.
    m_grid1->commitRow();
    const bool pocetno = c->optSaldo[0]->isChecked();
    // The bounds are asked of the array, since the number of rows depends on what the user has
    // added.
    for (int r = m_niz->lowerBound(1); r <= m_niz->upperBound(1); ++r) {
        const QString konto = MojModul::NzTekst(m_niz->value(r, 0)).trimmed();
        const QString partner = MojModul::NzTekst(m_niz->value(r, 1)).trimmed();
        if (konto.isEmpty())
            continue;
        // The amounts come back in the ledger object's own fields, so they are copied out before
        // the next call. A row whose balance can't be obtained keeps what it showed before.
        if (m_fin->SaldoK(konto, partner, pocetno)) {
            m_niz->setValue(r, 2, QVariant::fromValue(m_fin->cDuguje));
            m_niz->setValue(r, 3, QVariant::fromValue(m_fin->cPotrazuje));
            m_niz->setValue(r, 4, QVariant::fromValue(m_fin->cDuguje - m_fin->cPotrazuje));
        }
    }
    m_grid1->view()->viewport()->update();
}

// ---- statements' letter ---------------------------------------------------------------------------

QString frmFinIzvestaj::tekstIosa()
{
    return QStringLiteral("Molimo Vas da saglasno tački 66 MRS-1 Prezentacija racunovodstvenih iskaza u ")
           + QStringLiteral("knjigama provjerite stanje Vaše obaveze prema nama i da nas, povratkom ")
           + QStringLiteral("drugog primjerka ovog Izvoda, o tome obavijestite.") + QStringLiteral("\r\n")
           + QStringLiteral("Napomena: Ako u roku od 10 dana ne potvrdite ili osporite ovaj izvod ")
           + QStringLiteral("otvorenih stavki, smatraćemo da ste saglasni sa našim stanjem. ");
}

void frmFinIzvestaj::PodrazumevaniTekstIosa()
{
    c->txtIosTekst->setPlainText(tekstIosa());
}

void frmFinIzvestaj::SnimiTekstIosa(const QString&, const QString&)
{
}

} // namespace vrk::ledger
