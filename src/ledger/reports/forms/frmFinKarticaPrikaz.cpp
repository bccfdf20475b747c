// The interactive ledger card once cards are shown: the lines of the current
// card with their running balance and footers, the list's computed column,
// drill-down behind a line, and printing.
#include "ledger/reports/forms/frmFinIzvestajKontrole.h"
#include "ledger/reports/forms/frmFinKartica.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/Konto.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::ledger {

namespace {

const QString kFormat = QStringLiteral("#,##0.00");

// Answers an empty string for a null recordset, for one without a current row and for a field it
// does not have, so rsSt_MoveComplete can build its key without testing each value.
QString tekst(const ado::Recordset* rs, const QString& polje)
{
    if (!rs || rs->bof() || rs->eof() || rs->field(polje).index() < 0)
        return {};
    return MojModul::NzTekst(rs->value(polje));
}

} // namespace

// Reads one card into m_rs and puts it in the lower grid. With m_fin set it uses that object and
// the window's own period, and pKonto1 and pPartner1 close the range. Otherwise it adopts cFin,
// passes on only pKonto and pPartner, and brings the window up. With neither object it returns
// with the grid already emptied.
void frmFinKartica::PrikazKartice(const QString& pKonto, const QString& pPartner, const QString& pKonto1,
                                  const QString& pPartner1, Finansijsko* cFin, const QString& pObjekat)
{
    ucitaj();
    // The grid lets go of the model before the model is deleted, and the model goes before the
    // recordset, because the model was built on the bare pointer m_rs.get().
    m_grdKartica->setModel(nullptr);
    m_modelKartica.reset();
    m_rs.reset();
    if (m_fin) {
        Finansijsko* f = m_fin.data();
        // Only a date that can be read reaches the ledger object; otherwise it keeps the due date
        // it already holds.
        if (!txtDatum[2]->text().trimmed().isEmpty())
            if (const auto d = MojModul::ProcitajUnetiDatum(txtDatum[2]->text().trimmed()))
                f->setDoValute(QDateTime(*d, QTime()));
        f->setRj(pObjekat);
        m_rs = f->Kartica(pKonto, pPartner, pKonto1, pPartner1, m_dOdDatuma, m_dDoDatuma);
        QString naslov = f->Naziv();
        if (master::Partner* p = f->cPartner())
            naslov += u' ' + p->Telefon() + u' ' + p->ZiroRacun();
        m_grdKartica->setCaption(naslov);
        m_sPeriod = QStringLiteral("Period od %1 do %2")
                        .arg(MojModul::FormatDatum(f->odDat()), MojModul::FormatDatum(f->DoDat()));
    } else if (cFin) {
        ucitaj();
        // A QPointer does not own the caller's object and turns null when that object is
        // destroyed. While it lives, the next call takes the branch above with this window's
        // period.
        m_fin = cFin;
        txtKonto[0]->setText(pKonto);
        txtAnalitika[0]->setText(pPartner);
        cFin->setRj(pObjekat);
        m_rs = cFin->Kartica(pKonto, pPartner);
        app::prikaziFormu(this);
        showNormal();
        move(0, 0);
        if (QScreen* s = screen(); s && width() > s->availableGeometry().width())
            resize(s->availableGeometry().width(), height());
        // A window that is already compact is left alone, so a further card on the shared window
        // does not run cmdExtra_Click a second time.
        if (!m_kompaktno)
            cmdExtra_Click();
    } else {
        // No caller does this: a card needs a ledger object.
        return;
    }
    // Counted before the null test, so a read that brought no recordset counts as well.
    ++m_ucitavanja;
    if (!m_rs)
        return;
    // The running balance covers every line: wait for the rest of the card.
    while (m_rs->isFetching())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Fetching has ended here, so the count covers the whole card; an empty card has no first line
    // to move to.
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
    podesiKoloneKartice();
    cmdStampa->setEnabled(true);
    // Fills m_salda with one entry per line before the grid receives its model.
    IzracunajSaldo();
    m_modelKartica = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grdKartica->setModel(m_modelKartica.get());
    m_grdKartica->show();
    Form_Resize();
}

void frmFinKartica::podesiKoloneKartice()
{
    // Eight columns mean the three extra ones are still to be added. Afterwards there are eleven,
    // so a later card returns here and adds no duplicates.
    if (m_grdKartica->columnCount() != 8)
        return;
    struct K
    {
        const char* ime;
        int sirina;
        const char* format;
    };
    for (const K& k : {K{"Valuta", 680, "dd.MM"}, K{"Opis", 1500, ""}, K{"Izvod", 600, ""}}) {
        DataGridColumn* c = m_grdKartica->addColumn(QLatin1String(k.ime), QLatin1String(k.ime));
        c->setWidth(k.sirina);
        // An empty format string leaves the column without a number format; of the three only
        // Valuta gets one, which shows day and month.
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
    }
}

// Adds up debit and credit line by line and keeps their difference after each. Lines of 100 debit,
// 250 debit and 150 credit give 100, 350 and 200, with footers 350.00, 150.00 and 200.00. Without
// a recordset the list is empty and the footers show zero.
void frmFinKartica::IzracunajSaldo()
{
    m_salda.clear();
    Money dug, pot;
    if (m_rs) {
        // The column positions are looked up once, and the loop then reads by row and column
        // number.
        const int iDug = m_rs->field(QStringLiteral("Duguje")).index();
        const int iPot = m_rs->field(QStringLiteral("Potrazuje")).index();
        m_salda.reserve(std::size_t(m_rs->recordCount()));
        for (qint64 i = 0; i < m_rs->recordCount(); ++i) {
            dug += MojModul::NzIznos(m_rs->valueAt(i, iDug));
            pot += MojModul::NzIznos(m_rs->valueAt(i, iPot));
            // Pushed after both sums have taken in line i, so entry i includes its own line.
            m_salda.push_back(dug - pot);
        }
    }
    auto podnozje = [this](const char* k, Money m) {
        if (DataGridColumn* c = m_grdKartica->column(QLatin1String(k)))
            c->setFooterText(m.toString(2));
    };
    podnozje("Duguje", dug);
    podnozje("Potrazuje", pot);
    podnozje("Saldo", dug - pot);
}

// Follows the current row of the list. The card is read again only when account, partner, unit or
// period differ from the last key; the footers are rewritten on every move.
void frmFinKartica::rsSt_MoveComplete()
{
    ado::Recordset* st = m_rsSt.get();
    if (!st || st->bof() || st->eof())
        return;
    // PrikazKartice gets no object from here and would return without a card while m_fin is empty,
    // so fin() is called first.
    if (!m_fin)
        fin();
    const QString konto = tekst(st, QStringLiteral("KONTO"));
    const QString partner = tekst(st, QStringLiteral("Partner"));
    const QString rj = tekst(st, QStringLiteral("RJ"));
    m_sKljucKartice = konto + u'|' + partner + u'|' + rj + u'|' + m_dOdDatuma.toString(QStringLiteral("ddMM")) + u'|'
                      + m_dDoDatuma.toString(QStringLiteral("ddMM"));
    if (m_sKljucKartice != m_sPrethodniKljuc) {
        // Account and partner are passed as both ends of their ranges, so the card holds exactly
        // the pair of the list row.
        PrikazKartice(konto, partner, konto, partner, nullptr, rj);
        m_sPrethodniKljuc = m_sKljucKartice;
    }
    // Must come after PrikazKartice: IzracunajSaldo has just written footers from the lines, and
    // this replaces them with the figures of the list row, which know the opening balance.
    podnozjeKartice();
}

// Saldo shows the turnover alone, while Opis carries the closing balance. An opening balance of
// 100 with 250 debit and 150 credit gives 100 under Saldo and 200 under Opis.
void frmFinKartica::podnozjeKartice()
{
    ado::Recordset* st = m_rsSt.get();
    if (!st || st->bof() || st->eof())
        return;
    const Money ps = MojModul::NzIznos(st->value(QStringLiteral("SaldoPs")));
    const Money dug = MojModul::NzIznos(st->value(QStringLiteral("DUGUJE")));
    const Money pot = MojModul::NzIznos(st->value(QStringLiteral("POTRAZUJE")));
    auto podnozje = [this](const char* k, const QString& t) {
        if (DataGridColumn* c = m_grdKartica->column(QLatin1String(k)))
            c->setFooterText(t);
    };
    // A zero opening balance empties this footer, so the text of the previous card does not stay
    // behind.
    podnozje("Dokument", ps.isZero() ? QString() : QStringLiteral("P. Saldo: ") + VbFormat::money(ps, kFormat));
    podnozje("Duguje", VbFormat::money(dug, kFormat));
    podnozje("Potrazuje", VbFormat::money(pot, kFormat));
    podnozje("Saldo", VbFormat::money(dug - pot, kFormat));
    podnozje("Opis", VbFormat::money(ps + dug - pot, kFormat));
}

// Builds the list's computed text for one row. A row outside the list gives an empty string.
QString frmFinKartica::kolonaKonto(int red)
{
    if (!m_rsSt || red < 0 || red >= m_rsSt->recordCount())
        return {};
    // Created for the first row asked for and reused after that; each call sets its account and
    // partner anew.
    if (!m_nazivListe)
        m_nazivListe = Finansijsko::napravi();
    Finansijsko* f = m_nazivListe.get();
    if (!f)
        return {};
    // Read by row number and not through the current row, so drawing does not change which card is
    // current.
    const QString konto = MojModul::NzTekst(m_rsSt->valueAt(red, m_rsSt->field(QStringLiteral("KONTO")).index()));
    const QString partner = MojModul::NzTekst(m_rsSt->valueAt(red, m_rsSt->field(QStringLiteral("Partner")).index()));
    f->setKonto(konto);
    f->setPartner(partner);
    QString nazivKonta;
    if (Konto* k = f->cKonto(); k && k->KontoOk && k->Objekti())
        nazivKonta = k->NazivKonta();
    const QString naziv = f->Naziv();
    // The same name is not printed twice: if both are "Gotovina", the account name is dropped and
    // the text carries it once.
    if (naziv == nazivKonta)
        nazivKonta.clear();
    return konto + u' ' + partner + QStringLiteral(" - ") + naziv + u' ' + nazivKonta;
}

// ---- drill-down --------------------------------------------------------------------------

void frmFinKartica::grdKartica_DblClick()
{
    // Needs both the superuser right and a card that has been read; otherwise the double click
    // does nothing.
    if (!app::prava().PravoSuperuser || !m_rs)
        return;
    // The lines travel as a bare pointer and stay owned by m_rs, which the next PrikazKartice
    // resets.
    app::otvoriFormu(QStringLiteral("frmIos1"),
                     {QVariant::fromValue<void*>(m_rs.get()), QString(), QString(), 0, QString(),
                      QVariant::fromValue<QObject*>(nullptr)},
                     true);
}

void frmFinKartica::comStdok_Click()
{
    if (!m_rs || m_rs->bof() || m_rs->eof())
        return;
    const bool super = app::prava().PravoSuperuser;
    // Column 1 leads to the journal order: a superuser opens it in frmFin, anyone else gets it
    // printed. Column 3 leads to the goods document and answers a superuser only.
    if (m_iKolona == 1) {
        const QString nalog = tekst(m_rs.get(), QStringLiteral("Nalog"));
        if (super)
            app::otvoriFormu(QStringLiteral("frmFin"), {QString(), QString(), nalog});
        else
            StampajNalog(nalog, QStringLiteral("PROMET"));
    } else if (m_iKolona == 3 && super) {
        const QVariant protokol = m_rs->value(QStringLiteral("Protokol"));
        // An empty or zero Protokol means there is no document to open behind the line.
        if (!MojModul::JePrazno(protokol) && MojModul::NzCeo(protokol) != 0) {
            app::otvoriFormu(QStringLiteral("frmRobno"), {0, 0, QString(), MojModul::NzCeo(protokol)});
            Form_Resize();
        }
    }
}

// ---- printing ----------------------------------------------------------------------------

void frmFinKartica::cmdStampa_Click()
{
    if (!m_rs) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji promet na ovom kontu"));
        return;
    }
    // A QPointer, because the window may be gone by the time Prikaz returns; otpusti is called
    // only if it still exists.
    QPointer<reports::frmIzvestaji> w = new reports::frmIzvestaji;
    w->NaslovDokumenta = QStringLiteral("Finansijska kartica");
    w->UslovDokumenta = m_sPeriod;
    // The hook, when one is installed, gets the window with title and condition filled in but
    // before Prikaz runs.
    if (auto& p = pripremaIzvestaja())
        p(*w);
    w->Prikaz(QStringLiteral("Finansijska kartica"), m_rs.get(), QString(), QStringLiteral("Finansijsko.xml"), false,
              false, 0);
    if (w)
        w->otpusti();
}

void frmFinKartica::StampajNalog(const QString& nalog, const QString& tabela)
{
    KnjizenjeNaloga::StampajNalog(nalog, tabela);
}

// Handles the double click on the two account fields itself and passes other events on, including
// the focus events it reacts to.
bool frmFinKartica::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == txtKonto[0] || o == txtKonto[1])) {
        txtKonto_DblClick();
        return true;
    }
    // The selection is queued because a mouse press that brings the focus is still to be handled
    // and would place the cursor and drop the selection.
    if (e->type() == QEvent::FocusIn)
        if (auto* le = qobject_cast<QLineEdit*>(o); le && le->objectName().startsWith(QLatin1String("txtDatum")))
            QMetaObject::invokeMethod(le, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(o, e);
}

} // namespace vrk::ledger
