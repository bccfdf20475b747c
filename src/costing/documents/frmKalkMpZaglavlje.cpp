// The header boxes: the store and book-type filter of the list, the two
// location boxes and the checks of txtZagl as the user leaves a box.  A
// failed check says why in the status bar and keeps the focus.
#include "costing/documents/frmKalkMp.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "core/util/StopaPdv.h"
#include "costing/engine/Kalkulacija.h"
#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "goods/posting/UlazKojiSkida.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/widgets/IznosUPolju.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::costing {

namespace {

// Runs the checks and the filling in of the costing header as its boxes are entered, changed and
// left. The entry point is txtZagl_Validate: it reads the box's text, refuses with a reason in the
// status bar or writes the row through postaviPolje, which also refreshes the boxes bound to the
// column. Navigator_BeforeSave sends the date box through the same check, since a click on save
// leaves no box. The list filter works apart from this: both filter boxes end in PostaviFilter,
// which combines them. The checks share rs0, the row being entered, and the partner object from
// master::cPartner(), so what one box loads there is seen by the next.
const QString kFormatDatuma = QStringLiteral("Nepravilan format datuma (kucajte dd/mm tj. razmak ili tacku izmedju "
                                             "dana i meseca)");

// The position is the index of the box in txtZagl, so a text inserted or moved here shifts the
// help of the boxes after it. txtZagl_GotFocus reads the entry with fromUtf8, because several
// texts hold letters outside Latin-1.
const char* const kStatusi[18] = {
    "Broj kalkulacije. Preporucujemo da se ovaj broj ne ispravlja da ne bi doslo do poremecaja u redosledu",
    "Datum kalkulacije ",
    "Dospece placanja racuna.",
    "Sifra dobavljaca * za izbor iz liste, F4 uobicajeno trazenje ili unos.",
    "Broj fakture od dobavljaca. Ako nemate fakturu onda unesite broj dokumenta po kom je stigla roba.",
    "Datum fakture od dobavljaca",
    "Fakturni iznos robe (sa PDV).",
    "Iznos PDV koji je iskazan na ulaznom računu po opštoj stopi",
    "Tip knjige ulaznih računa za PDV",
    "Način unosa računa u knjigu ulaznih računa (U-RAČ) za PDV (odbija se ili ne ulazni pretporez)",
    "OPŠTA Stopa ulaznog PDV-a ako je bez PDV onda 0",
    "PIB Dobavljača",
    "PDV Reg.broj dobavljača",
    "Broj fakture od dobavljaca. Ako nemate fakturu onda unesite broj dokumenta po kom je stigla roba.",
    "Iznos PDV PO POVLAŠĆENOJ stopi koji je iskazan na ulaznom računu",
    "POVLAŠČENA Stopa ulaznog PDV-a ako je bez PDV ili ako je uvoz robe onda 0",
    "Iznos PDV PO SNIŽENOJ stopi koji je iskazan na ulaznom računu",
    "Snižena Stopa ulaznog PDV-a za ugostitelje ako je bez PDV ili ako je uvoz robe onda 0",
};

// Day and month separated by a slash, a dot or a blank, then optionally
// the year the same way; without a year the calendar year of today.
QDate citajDatum(const QString& tekst)
{
    // The two separators need not be alike, and one character is allowed between the parts: "6 3
    // 2025" and "5/3.25" pass, while "5  3" with two blanks does not. A year of three digits fits
    // neither alternative and fails the whole match.
    static const QRegularExpression oblik(QStringLiteral("^\\s*(\\d{1,2})[/. ](\\d{1,2})(?:[/. ](\\d{2}|\\d{4}))?\\s*$"));
    const auto m = oblik.match(tekst);
    // The null date is how a text that cannot be read reaches the callers; they test isValid()
    // before storing anything.
    if (!m.hasMatch())
        return {};
    // This is the year of the clock, not the working year. "5/3" typed in 2026 while Godina is
    // 2025 becomes 5 March 2026, and box 1 then refuses it.
    int godina = QDate::currentDate().year();
    // A group that took no part has length 0, so the year set above stays. Two digits are counted
    // from 2000: "25" gives 2025.
    if (m.capturedLength(3) == 4)
        godina = m.captured(3).toInt();
    else if (m.capturedLength(3) == 2)
        godina = 2000 + m.captured(3).toInt();
    // The pattern limits only the number of digits. A day such as 31/2 gets this far and comes out
    // as an invalid QDate, which the callers treat like a text that did not match.
    return QDate(godina, m.captured(2).toInt(), m.captured(1).toInt());
}

void bojaPozadine(QWidget* w, const QColor& boja)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, boja);
    w->setPalette(p);
}

void podebljaj(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

// True means that the box must keep the focus because no costing has this store; txtObj0_Validate
// turns the value round. False covers a filter that was set, a filter that was removed and a list
// that is not open.
bool frmKalkMp::PostaviFilter()
{
    if (!rs0 || !rs0->isOpen())
        return false;
    const QString S = txtObj0->text().trimmed();
    const QString T = txtTipkPdvFilt->text().trimmed();
    // The text passes through toInt, so what enters the condition is a number whatever was typed:
    // "4" gives "TipkPDV = 4".
    const QString tip = T.isEmpty() ? QString() : QStringLiteral("TipkPDV = %1").arg(T.toInt());
    if (!S.isEmpty()) {
        // A quote inside the code is doubled so that it does not end the literal of the filter:
        // A'B becomes 'A''B'.
        QString s = S;
        s.replace(u'\'', QStringLiteral("''"));
        QString uslov = QStringLiteral("Objekat = '%1'").arg(s);
        if (!tip.isEmpty())
            uslov += QStringLiteral(" And ") + tip;
        // The filter has to be set before the rows can be counted. When nothing is left it is
        // taken off again, together with the book type part, so that the user sees the whole list
        // and not an empty one.
        rs0->setFilter(uslov);
        if (rs0->recordCount() <= 0) {
            rs0->setFilter(QString());
            return true;
        }
        bojaPozadine(txtObj0, QColor(0xFF, 0xFF, 0x00));
        podebljaj(txtObj0, true);
        podebljaj(lblObj0, true);
        // The store is kept under the name of the table, so retail and wholesale lists each
        // remember their own.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), Tabela0, QStringLiteral("Filter"), S);
        return false;
    }
    // Without a store only the book type is left. An empty condition lifts the filter, and an
    // empty result is accepted here, unlike in the branch above.
    rs0->setFilter(tip);
    bojaPozadine(txtObj0, Qt::white);
    podebljaj(txtObj0, false);
    podebljaj(lblObj0, false);
    // "NE" is stored in place of a store code when the list has no store filter.
    MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), Tabela0, QStringLiteral("Filter"), QStringLiteral("NE"));
    return false;
}

bool frmKalkMp::txtObj0_Validate()
{
    const bool zadrzi = PostaviFilter();
    if (!zadrzi && txtObj0->text().trimmed().isEmpty())
        PostaviFilter();
    return !zadrzi;
}

// Accepts an empty box, "1" or "4". The texts are compared, not the numbers, so "01" is refused.
bool frmKalkMp::txtTipkPdvFilt_Validate()
{
    const QString t = txtTipkPdvFilt->text().trimmed();
    if (!t.isEmpty() && t != QLatin1String("1") && t != QLatin1String("4")) {
        app::statusText(QStringLiteral("Neispravan filter za tip knjige ulaznih računa"));
        return false;
    }
    // The result is left aside on purpose of the flow: the value of this box has passed its check,
    // and a store without costings is a matter for the store's own box.
    PostaviFilter();
    return true;
}

// Writes a column of the current row and shows the result in the boxes bound to it. With no
// current row, or a table that lacks the column, it does nothing and reports nothing, so a caller
// that needs the value stored must know that the column exists.
void frmKalkMp::postaviPolje(const QString& kolona, const QVariant& vrednost)
{
    if (!rs0 || rs0->bof() || rs0->eof() || !rs0->field(kolona).isValid())
        return;
    rs0->setValue(kolona, vrednost);
    // The box bound to the column shows what was written, so that the
    // navigator's save writes the same again.
    const QVariant zapisano = rs0->value(kolona);
    // The search goes through the whole window by the DataField property, ignoring case, and does
    // not stop at the first match, so two boxes on one column stay equal.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->property("DataField").toString().compare(kolona, Qt::CaseInsensitive) == 0) {
            // The type read back from the row, not the type handed in, decides how the value is
            // shown: dates in the program's format, amounts through tekstIznosa, the rest as plain
            // text.
            if (zapisano.typeId() == QMetaType::QDate)
                e->setText(zapisano.toDate().toString(app::opcije().FormatDatuma));
            else if (zapisano.typeId() == qMetaTypeId<Money>())
                e->setText(tekstIznosa(zapisano.value<Money>()));
            else
                e->setText(zapisano.toString());
        }
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (c->property("DataField").toString().compare(kolona, Qt::CaseInsensitive) == 0)
            c->setChecked(MojModul::NzDaNe(zapisano));
}

// Returns true on each path, so it does not hold the focus by refusing. For a code that is not in
// the list it selects the first location and moves the focus to the list itself.
bool frmKalkMp::txtObjekat_Validate()
{
    sObjekat = txtObjekat->text();
    if (cboObjekat->currentIndex() < 0) {
        QApplication::beep();
        app::statusText(QStringLiteral("Ne postoji Objekat selektujte objekat iz liste"));
        if (cboObjekat->count() > 0)
            cboObjekat->setCurrentIndex(0);
        cboObjekat->setFocus();
        return true;
    }
    if (!cObjekat)
        return true;
    // The location has to be loaded first: Komision, Prefiks and BrojacObjekat below are read from
    // it.
    cObjekat->setObjekat(txtObjekat->text());
    // Only a header being added takes a new number from its location. One being changed keeps the
    // number it was stored with.
    if (rs0 && rs0->recordCount() > 0 && rs0->editMode() == ado::EditMode::Add) {
        postaviPolje(QStringLiteral("Komision"), cObjekat->Komision ? 1 : 0);
        // The prefix is used when three things hold together: the location has one, the program
        // option is on, and the location counts its own documents. Otherwise an empty prefix is
        // passed.
        const bool prefiks = !cObjekat->Prefiks().isEmpty() && app::opcije().BrojacObjekatPrefix && cObjekat->BrojacObjekat();
        bool upis = false;
        qint32 broj = 0;
        postaviPolje(QStringLiteral("Dokument"),
                     MojModul::DajBrojDokumenta(lPromena, cObjekat->objekat(), *conn1, upis, broj, rs0.get(), false,
                                                prefiks ? cObjekat->Prefiks() : QString()));
    }
    return true;
}

// Refuses a second location equal to the first. For types 110 and 130 it also draws the number for
// BrFakture from the location typed here.
bool frmKalkMp::txtObjekat1_Validate()
{
    if (txtObjekat1->text() == txtObjekat->text()) {
        app::statusText(QStringLiteral("NEMOGUĆA KOMBINACIJA. Objekat mora biti razlicit od objekta u koji se "
                                       "zaduzuje roba"));
        return false;
    }
    // EntryMode covers adding and changing alike, so a changed header gets its BrFakture drawn
    // again when this box is left, unlike Dokument in txtObjekat_Validate.
    if (Navigator->formMode() == RecordNavigator::EntryMode && (lPromena == 110 || lPromena == 130)
        && !txtObjekat1->text().isEmpty() && rs0) {
        // The number is read against the header's row, whose boxes show it
        // again: the location typed goes into the row first, or it would be
        // shown back as it stood before.
        postaviPolje(QStringLiteral("U_Objekat"), txtObjekat1->text());
        bool upis = false;
        qint32 broj = 0;
        postaviPolje(QStringLiteral("BrFakture"),
                     MojModul::DajBrojDokumenta(lPromena, txtObjekat1->text(), *conn1, upis, broj, rs0.get(), false));
    }
    return true;
}

// Reacts while the text changes, before any leave check. An asterisk in box 3 opens the partner
// search and is replaced by the partner chosen; boxes 8 and 9 move their lists along.
void frmKalkMp::txtZagl_Change(int index)
{
    if (index == 3 && txtZagl[3]->text().contains(u'*')) {
        master::Partner* p = master::cPartner();
        if (!p)
            return;
        p->Trazi(QString());
        txtZagl[3]->setText(p->partner());
        txtZagl[11]->setText(p->PIB());
        txtZagl[12]->setText(p->PDVReg());
    } else if (index == 8 || index == 9) {
        // The number typed is the position in the list and an empty box counts as 0. Box 9 holding
        // "1" selects the second entry of cboPdv[1]; a text or a number past the end leaves the
        // list as it is.
        const QString t = txtZagl[index]->text().trimmed();
        bool broj = true;
        const int n = t.isEmpty() ? 0 : t.toInt(&broj);
        QComboBox* c = cboPdv[index - 8];
        if (broj && n >= 0 && n < c->count())
            c->setCurrentIndex(n);
    }
}

void frmKalkMp::txtZagl_GotFocus(int index)
{
    if (index < 0 || index >= 18)
        return;
    bojaPozadine(txtZagl[index], QColor(0xC0, 0xFF, 0xFF));
    // For these types the costing's own number is proposed when the row has no BrFakture yet. The
    // test is for null, so an empty text already stored is left alone.
    if (index == 4 && (lPromena == 106 || lPromena == 107 || lPromena == 110 || lPromena == 127) && rs0
        && !rs0->bof() && !rs0->eof() && rs0->value(QStringLiteral("BrFakture")).isNull())
        postaviPolje(QStringLiteral("BrFakture"), MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
    app::statusText(QString::fromUtf8(kStatusi[index]));
    MojModul::OznaciTekst(txtZagl[index], false);
}

void frmKalkMp::txtZagl_LostFocus(int index)
{
    if (index >= 0 && index < 18)
        bojaPozadine(txtZagl[index], Qt::white);
}

void frmKalkMp::Navigator_BeforeSave(bool* odbij)
{
    // A click on "Upis" leaves no box: the costing date gets the check of
    // leaving its box, and a refused one keeps the box and stores nothing.
    QLineEdit* e = txtZagl[1];
    // The year is compared as text with Godina, as case 1 of txtZagl_Validate does; the two must
    // stay alike, or a save would judge the date differently from leaving the box.
    const QDate datum = citajDatum(e->text());
    const bool uGodini = datum.isValid() && QString::number(datum.year()) == app::appState().Godina;
    // A date of the working year whose box has lost the focus needs no second check. With the
    // focus still in the box the typed date has not reached the row, so the check runs here also
    // to write it.
    if ((uGodini && !e->hasFocus()) || txtZagl_Validate(1))
        return;
    *odbij = true;
    // The box taking the focus shows its help; the reason of the refusal
    // is what the status bar keeps.
    const QString razlog = app::statusPanel() ? app::statusPanel()->text() : QString();
    e->setFocus();
    app::statusText(razlog);
}

// True lets the user leave the box, false keeps him in it. Each refusal sets the status text
// first, because Navigator_BeforeSave reads it back as the reason.
bool frmKalkMp::txtZagl_Validate(int index)
{
    // Only a header being entered is checked and completed: a row shown
    // for browsing is never changed by leaving one of its boxes.
    if (!rs0 || rs0->bof() || rs0->eof() || Navigator->formMode() != RecordNavigator::EntryMode)
        return true;
    // EntryMode alone does not tell a new header from a stored one. The difference decides whether
    // rates are filled in and how many equal invoices are allowed.
    const bool dodaje = rs0->editMode() == ado::EditMode::Add;
    const bool s25 = cKalk && cKalk->bStruktura25;
    const QString tekst = txtZagl[index]->text();
    // Fills the rates valid on the given date into the row. The third one is written only for
    // costings with the bStruktura25 structure.
    auto stope = [&](const QDate& datum) {
        const QDateTime d(datum, QTime());
        postaviPolje(QStringLiteral("StopaPDV"), QVariant::fromValue(Module1::DajStopuPdv(QStringLiteral("P1"), d)));
        postaviPolje(QStringLiteral("StopaPDV2"), QVariant::fromValue(Module1::DajStopuPdv(QStringLiteral("P2"), d)));
        if (s25)
            postaviPolje(QStringLiteral("StopaPDV3"), QVariant::fromValue(Module1::DajStopuPdv(QStringLiteral("P5"), d)));
    };
    auto nuleKnjige = [&] {
        postaviPolje(QStringLiteral("TipkPDV"), 0);
        postaviPolje(QStringLiteral("TipuPDV"), 0);
    };

    switch (index) {
    case 0:
        // The costing's number stands in for the invoice number as long as box 4 is empty; a
        // number already typed there is kept.
        if (txtZagl[4]->text().isEmpty())
            postaviPolje(QStringLiteral("BrFakture"), tekst);
        break;
    case 1: {
        const QDate datum = citajDatum(tekst);
        if (!datum.isValid()) {
            app::statusText(kFormatDatuma);
            return false;
        }
        if (QString::number(datum.year()) != app::appState().Godina) {
            app::statusText(QStringLiteral("Niste u tekućoj godini"));
            return false;
        }
        // The row is touched only after both refusals, so a refused date leaves the earlier one in
        // place.
        postaviPolje(QStringLiteral("Datum"), datum);
        const bool pdv = datum >= app::opcije().DatumPocetkaPdv;
        for (QWidget* w : {static_cast<QWidget*>(cboPdv[0]), static_cast<QWidget*>(cboPdv[1]),
                           static_cast<QWidget*>(txtZagl[8]), static_cast<QWidget*>(txtZagl[9])})
            w->setEnabled(pdv);
        const QDateTime d(datum, QTime());
        // These are settings of the whole program, so they follow the date of the last header
        // checked here, whether it is new or being changed.
        app::opcije().Stopa = Module1::DajStopuPdv(QStringLiteral("P1"), d);
        app::opcije().Stopa2 = Module1::DajStopuPdv(QStringLiteral("P2"), d);
        app::opcije().Stopa3 = Module1::DajStopuPdv(QStringLiteral("P5"), d);
        // Only a new header gets book types and rates from its date. Changing the date of a stored
        // one keeps its rates, but a date before the start of VAT clears both book types in either
        // case.
        if (pdv && dodaje) {
            postaviPolje(QStringLiteral("TipkPDV"), 1);
            postaviPolje(QStringLiteral("TipuPDV"), 1);
            postaviPolje(QStringLiteral("StopaPDV"), QVariant::fromValue(app::opcije().Stopa));
            postaviPolje(QStringLiteral("StopaPDV2"), QVariant::fromValue(app::opcije().Stopa2));
            if (s25)
                postaviPolje(QStringLiteral("StopaPDV3"), QVariant::fromValue(app::opcije().Stopa3));
        } else if (!pdv) {
            nuleKnjige();
        }
        break;
    }
    case 2: {
        const QDate datum = citajDatum(tekst);
        if (!datum.isValid()) {
            app::statusText(kFormatDatuma);
            return false;
        }
        postaviPolje(QStringLiteral("Dospece"), datum);
        break;
    }
    case 3: {
        master::Partner* p = master::cPartner();
        if (!p)
            return true;
        p->setPartner(tekst);
        // An empty name after setPartner is the sign that the code is unknown.
        if (p->NazivPartnera().isEmpty()) {
            QApplication::beep();
            app::statusText(QStringLiteral("Ne postoji poslovni partner pritisni * za izbor ili F4 za trazenje"));
            return false;
        }
        lblDobavljac1->setText(p->NazivPartnera());
        lblDobavljac->hide();
        lblDobavljac1->show();
        postaviPolje(QStringLiteral("Partner"), p->partner());
        txtZagl[11]->setText(p->PIB());
        txtZagl[12]->setText(p->PDVReg());
        // The due date is the invoice date plus the partner's term: 01.03.2025 with 15 days gives
        // 16.03.2025. Without a term or a readable invoice date it stays as it was.
        const QDate faktura = citajDatum(txtZagl[5]->text());
        if (p->Rok() > 0 && faktura.isValid())
            postaviPolje(QStringLiteral("Dospece"), faktura.addDays(p->Rok()));
        break;
    }
    case 4: {
        // An emptied box takes the costing's own number and skips the search for a duplicate.
        if (tekst.isEmpty()) {
            postaviPolje(QStringLiteral("BrFakture"), txtZagl[0]->text());
            break;
        }
        // Headers are kept in the table named with a trailing 0, such as KalkMP0. The name is put
        // into the text because a table cannot be a bound value; the partner and the number are
        // bound.
        const QVariant n = conn1->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Partner = ? AND BrFakture = ?")
                                             .arg(Tabela0 + QLatin1Char('0')),
                                         {txtZagl[3]->text(), tekst});
        const qint64 broj = n.toLongLong();
        // A new header is not stored yet, so one hit is already a duplicate. A header being
        // changed can find its own stored row, so one hit is let through and two are refused.
        if ((dodaje && broj > 0) || (!dodaje && broj > 1)) {
            QApplication::beep();
            QApplication::beep();
            app::statusText(QStringLiteral("Postoji faktura dobavljaca br.") + tekst
                            + QStringLiteral(", ako radite ispravku stavite neki znak iza broja /-+..."));
            return false;
        }
        break;
    }
    case 5: {
        const QDate datum = citajDatum(tekst);
        if (!datum.isValid()) {
            app::statusText(kFormatDatuma);
            return false;
        }
        postaviPolje(QStringLiteral("DatumFakture"), datum);
        master::Partner* p = master::cPartner();
        if (p && p->Rok() >= 1)
            postaviPolje(QStringLiteral("Dospece"), datum.addDays(p->Rok()));
        // On a new header the rates follow the invoice date and replace those that box 1 took from
        // the costing date.
        if (rs0->recordCount() >= 1 && dodaje)
            stope(datum);
        break;
    }
    case 6: case 7: case 14: case 16: {
        // Box 16 is checked like its two siblings: an amount rounded to 2.
        const char* kolona = index == 6 ? "Iznos" : index == 7 ? "IznosPDV" : index == 14 ? "IznosPDV2" : "IznosPDV3";
        // A text that is no amount counts as zero and does not hold the box. Rounding sends a half
        // to the even cent: 100,125 becomes 100,12 and 100,135 becomes 100,14.
        const std::optional<Money> iznos = Money::parse(tekst.trimmed());
        Money m = iznos ? MojModul::ZaokruziIznos(*iznos, 2) : Money();
        // A return to the supplier carries its credit note with the sign
        // of its lines, as its quantities are kept: typed as the note
        // reads, the amount is stored negative (positive for a return's
        // storno, whose lines bring the goods back), so that it is
        // compared with the lines and posted to the supplier and the
        // input VAT the way they go.
        if (m > Money() && povratDobavljacu() && !stornoPovrata())
            m = -m;
        postaviPolje(QLatin1String(kolona), QVariant::fromValue(m));
        break;
    }
    case 8: case 9: {
        // The date on the screen goes before the one in the row; the row's date serves when the
        // box cannot be read.
        const QDate datum = citajDatum(txtZagl[1]->text()).isValid()
                                ? citajDatum(txtZagl[1]->text())
                                : MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
        if (app::opcije().PdvAktivan && datum.isValid() && datum >= app::opcije().DatumPocetkaPdv) {
            if (tekst.trimmed().isEmpty())
                postaviPolje(index == 8 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV"), 1);
        } else {
            nuleKnjige();
            cboPdv[0]->setEnabled(false);
            cboPdv[1]->setEnabled(false);
        }
        // With book type 4 the header carries no VAT, so amounts and rates are zeroed together; an
        // amount of 21 typed earlier in box 7 becomes 0.
        if (tekst.trimmed() == QLatin1String("4")) {
            QStringList kolone = {QStringLiteral("IznosPDV"), QStringLiteral("StopaPDV"), QStringLiteral("IznosPDV2"),
                                  QStringLiteral("StopaPDV2")};
            if (s25)
                kolone << QStringLiteral("IznosPDV3") << QStringLiteral("StopaPDV3");
            for (const QString& k : kolone)
                postaviPolje(k, QVariant::fromValue(Money()));
        }
        break;
    }
    case 11: case 12: {
        master::Partner* p = master::cPartner();
        if (!p)
            return true;
        p->setPartner(txtZagl[3]->text());
        if (p->NazivPartnera().isEmpty()) {
            app::statusText(QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
            return false;
        }
        // These two boxes belong to the partner and not to the header: a changed value is handed
        // to the partner object, and an unchanged one causes no write.
        if (index == 11 && tekst != p->PIB())
            p->setPIB(tekst);
        else if (index == 12 && tekst != p->PDVReg())
            p->setPDVReg(tekst);
        break;
    }
    // Boxes 10, 13, 15 and 17 have no check of their own and are left freely.
    default:
        break;
    }
    // A refused box returns before this line and keeps the colour of the box in use.
    bojaPozadine(txtZagl[index], Qt::white);
    return true;
}

// True for a type that takes goods off stock and is not internal. When the type's record is not
// loaded, the type counts as not internal.
bool frmKalkMp::povratDobavljacu() const
{
    return goods::skidaSaZaliha(lPromena) && !(cPromene && cPromene->Interni());
}

// Tells a reversal of a return by its stored lines: a return keeps negative quantities, so a sum
// above zero means that the goods come back. With no lines yet the sum is null, counts as 0 and
// gives false, so the amount is stored negative.
bool frmKalkMp::stornoPovrata() const
{
    if (!conn1 || !rs0 || rs0->bof() || rs0->eof())
        return false;
    // The lines are in the table without the trailing 0. An empty name from the check ends the
    // question with false.
    const QString t = db::checkedTable(*conn1, Tabela0);
    if (t.isEmpty())
        return false;
    const QVariant kolicina = conn1->scalar(QStringLiteral("SELECT SUM(Kolicina) FROM %1 WHERE Broj = ?").arg(t),
                                            {rs0->value(QStringLiteral("Broj"))});
    conn1->clearErrors();
    return MojModul::NzBroj(kolicina) > 0;
}

} // namespace vrk::costing
