/*
 * Attaches the simplified item form's rules to its boxes and runs them on focus, typing and
 * leaving. The constructor wires each control that is present to its rule; a missing control
 * leaves that rule off. The rules reach the current row through the form's callbacks, and upisi
 * writes a value to the row and its box together. Writes need a current row and, apart from the
 * code box's rule on leaving, also entry mode.
 */
#include "master/items/ArtikliLitePolja.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "core/util/FormUtilities.h"
#include "master/items/ArtikalSifra.h"
#include "master/items/ArtikliLite.h"
#include "master/items/PoljeDogadjaji.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/util/SearchModule.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace vrk::master::ArtikliLite {

namespace {

void status(const QString& tekst)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

QString bezZavrsnihBlankova(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The code of a list line: its text before the first blank.
QString vodeciToken(const QString& stavka)
{
    // For "18 Osnovna" the blank is at 2 and the answer is "18"; a line without a blank, or
    // starting with one, gives an empty text, which the callers take as nothing to write.
    const int blanko = int(stavka.indexOf(u' '));
    return blanko < 0 ? QString() : stavka.left(blanko);
}

} // namespace

PravilaPolja::PravilaPolja(QObject* roditelj, const KontrolePolja& kontrole, ado::Connection* con,
                           std::function<ado::Recordset*()> red, std::function<bool()> uUnosu,
                           std::function<ado::Recordset*()> kategorije, std::function<void(bool)> vezujGrid)
    : QObject(roditelj), k(kontrole), m_con(con), m_red(std::move(red)), m_uUnosu(std::move(uUnosu)),
      m_kategorije(std::move(kategorije)), m_vezujGrid(std::move(vezujGrid))
{
    const auto unos = [this] { return this->uUnosu(); };
    const auto oznaci = [](QLineEdit* e) {
        if (!e)
            return;
        // After the focus has settled, so a click does not undo the selection.
        (new PoljeDogadjaji(e, {}))->naFokus = [e] {
            // The box is the timer's context object, so a box destroyed before the event loop runs
            // again simply drops the call.
            QTimer::singleShot(0, e, [e] { MojModul::OznaciTekst(e, false); });
        };
    };
    if (k.tbsOpcije)
        connect(k.tbsOpcije, &QTabBar::currentChanged, this, [this] { tbsOpcije_Click(); });
    for (QLineEdit* e : k.txtArt)
        oznaci(e);
    for (int i = 0; i < 3; ++i)
        if (QLineEdit* e = k.txtCena[i]) {
            oznaci(e);
            connect(e, &QLineEdit::editingFinished, this, [this, i] { txtCena_Validate(i); });
        }
    for (QLineEdit* e : {k.txtKategorija, k.txtTarifa})
        if (e)
            connect(e, &QLineEdit::textChanged, this, [this, e] { txtListe_Change(e); });
    if (k.txtTarifa) {
        oznaci(k.txtTarifa);
        (new PoljeDogadjaji(k.txtTarifa, unos))->naIzlaz = [this] {
            txtTarifa_Validate();
            return true;
        };
    }
    if (k.txtNaziv)
        (new PoljeDogadjaji(k.txtNaziv, unos))->naIzlaz = [this] { return txtNaziv_Validate(); };
    if (k.txtSifra) {
        auto* d = new PoljeDogadjaji(k.txtSifra, unos);
        d->naFokus = [this] { txtSifra_GotFocus(); };
        d->naIzlaz = [this] { return txtSifra_Validate(); };
    }
}

bool PravilaPolja::naRedu() const
{
    const ado::Recordset* rs = m_red ? m_red() : nullptr;
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// Needs a current row: the callers test naRedu() first, and the recordset is used here without
// another test. A column the recordset lacks is skipped, while the box is still filled.
void PravilaPolja::upisi(const QString& kolona, const QVariant& vrednost, QLineEdit* box)
{
    ado::Recordset* rs = m_red();
    if (rs->field(kolona).isValid())
        rs->setValue(kolona, vrednost);
    // The bound box holds the value too, so the save keeps it.
    if (box) {
        // Without the blocker the tariff box's textChanged would run txtListe_Change again from
        // inside the write.
        const QSignalBlocker b(box);
        box->setText(vrednost.toString());
    }
}

void PravilaPolja::tbsOpcije_Click()
{
    if (!k.tbsOpcije)
        return;
    // The tab's position picks the frame to show and its key decides the grid's binding, so tabs,
    // keys and frames have to be reordered together. With no tab selected the index is -1 and both
    // frames are hidden.
    const int izabrana = k.tbsOpcije->currentIndex();
    for (int i = 0; i < 2; ++i)
        if (QWidget* okvir = k.picOkvir[i]) {
            okvir->setVisible(i == izabrana);
            okvir->setEnabled(i == izabrana);
        }
    const QString kljuc = k.tbsOpcije->tabData(izabrana).toString();
    if (m_vezujGrid && kljuc == QLatin1String("Tabela"))
        m_vezujGrid(true);
    else if (m_vezujGrid && kljuc == QLatin1String("Detalji"))
        m_vezujGrid(false);
}

void PravilaPolja::txtCena_Validate(int index)
{
    // The order must match KontrolePolja::txtCena, as the same index picks both the box and the
    // column.
    static const char* const kolone[3] = {"Cena", "NabCena", "Rabat"};
    if (index < 0 || index > 2 || !k.txtCena[index] || !naRedu() || !uUnosu())
        return;
    // Blanks count as empty: the column and the box both become 0. A text that is not empty is
    // left alone here.
    if (k.txtCena[index]->text().trimmed().isEmpty())
        upisi(QLatin1String(kolone[index]), 0, k.txtCena[index]);
}

void PravilaPolja::txtListe_Change(QLineEdit* box)
{
    QComboBox* lista = box == k.txtKategorija ? k.cboKategorija : box == k.txtTarifa ? k.cboTarifa : nullptr;
    const ado::Recordset* rs = m_red ? m_red() : nullptr;
    if (!lista || !box || !rs || !rs->isOpen() || rs->eof())
        return;
    const QString tekst = box->text();
    // Trailing blanks are cut and exactly one is added, so the search text ends where a code ends:
    // "1 " cannot begin the line "18 Osnovna". An empty box clears the selection with -1.
    const int i =
        tekst.isEmpty() ? -1 : SearchModule::TraziUListi(lista, bezZavrsnihBlankova(tekst) + u' ', -1, false);
    {
        const QSignalBlocker b(lista);
        lista->setCurrentIndex(i);
    }
    // The tariff list's line is the item's tariff; the category list writes
    // only on the user's own choice.
    if (lista == k.cboTarifa && i >= 0 && naRedu() && uUnosu()) {
        const QString kod = vodeciToken(lista->itemText(i));
        // Written straight to the row and not through upisi, which would set the text of the box
        // while the user is typing in it.
        if (!kod.isEmpty())
            m_red()->setValue(QStringLiteral("Tarifa"), kod);
    }
}

void PravilaPolja::txtTarifa_Validate()
{
    if (!k.txtTarifa || !k.cboTarifa || !k.txtTarifa->text().isEmpty() || k.cboTarifa->count() < 2)
        return;
    k.cboTarifa->setCurrentIndex(1);
    const QString kod = vodeciToken(k.cboTarifa->itemText(1));
    if (!kod.isEmpty() && naRedu() && uUnosu())
        upisi(QStringLiteral("Tarifa"), kod, k.txtTarifa);
    k.cboTarifa->setFocus();
}

bool PravilaPolja::txtNaziv_Validate()
{
    if (!k.txtNaziv || !k.txtNaziv->text().trimmed().isEmpty())
        return true;
    status(QStringLiteral("Naziv artikla se mora uneti"));
    return false;
}

void PravilaPolja::txtSifra_GotFocus()
{
    // A browsed item is not changed behind the navigator's back.
    if (naRedu() && uUnosu() && m_con && m_red()->isNull(QStringLiteral("Artikal"))) {
        ado::Recordset* kat = m_kategorije ? m_kategorije() : nullptr;
        if (kat) {
            ado::Recordset& rs = *m_red();
            FormirajSifru(*m_con, *kat, k.txtKategorija ? k.txtKategorija->text() : QString(), rs,
                          app::konfiguracija().DuzinaSifre);
            if (k.txtSifra && !rs.isNull(QStringLiteral("Artikal"))) {
                const QSignalBlocker b(k.txtSifra);
                k.txtSifra->setText(rs.value(QStringLiteral("Artikal")).toString());
            }
        }
    }
    MojModul::OznaciTekst(k.txtSifra, false);
}

bool PravilaPolja::txtSifra_Validate()
{
    if (!k.txtSifra || !naRedu() || !m_con)
        return true;
    ado::Recordset& rs = *m_red();
    const sifra::IshodKoda ishod = sifra::pravilaKoda(
        *m_con, k.txtSifra->text(), rs.value(QStringLiteral("Sifra")), rs.value(QStringLiteral("Artikal")),
        sifraIzKoda, sifraAutoBroj, app::konfiguracija().DuzinaSifre, rs.editMode() == ado::EditMode::Add);
    // The corrections are written before the verdict is looked at, so a refused code may still
    // have changed the row and its boxes.
    if (ishod.novaSifra.isValid())
        upisi(QStringLiteral("Sifra"), ishod.novaSifra, k.txtSifra0);
    if (!ishod.noviArtikal.isEmpty())
        upisi(QStringLiteral("Artikal"), ishod.noviArtikal, k.txtSifra);
    if (ishod.prihvacen)
        return true;
    QApplication::beep();
    status(ishod.poruka);
    // A duplicate also stops the user with a message box; the other refusals give only the beep
    // and the status text.
    if (ishod.duplikat)
        showMessage(ishod.poruka, MsgOkOnly | MsgExclamation, QStringLiteral("Sifarnik artikala"));
    return false;
}

} // namespace vrk::master::ArtikliLite
