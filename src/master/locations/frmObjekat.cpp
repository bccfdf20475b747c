/*
 * An entry form for table Objekat on top of SifarnikForma. Text fields and check boxes are made by
 * the base class for a named column, while the three combos are handled here: prikaziRed sets them
 * from the row, and upisiKombo writes them back when focus leaves them. preAkcije and posleAkcije
 * hook into the navigator's actions to copy a row, complete missing types and apply the
 * profit-centre rule. Ucitaj must succeed before the form is shown.
 */
#include "master/locations/frmObjekat.h"
#include "db/SirinaObjekta.h"

#include "core/registry/GlavniProzor.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "master/locations/SifarnikObjekata.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLayout>

namespace vrk::master {

namespace {

// The label belongs to its parent widget. With a buddy set, a mnemonic in the label's text would
// move the focus to that field.
QLabel* natpis(QWidget* roditelj, const QString& tekst, QWidget* za = nullptr)
{
    auto* l = new QLabel(tekst, roditelj);
    if (za)
        l->setBuddy(za);
    return l;
}

} // namespace

frmObjekat::frmObjekat(QWidget* parent) : SifarnikForma(QStringLiteral("Šifarnik objekata"), parent)
{
    setObjectName(QStringLiteral("frmObjekat"));
    napraviKontrole();
}

frmObjekat::~frmObjekat() = default;

void frmObjekat::napraviKontrole()
{
    m_chkKopi = new QCheckBox(QStringLiteral("&Kopiraj"), navigator());
    m_chkKopi->setObjectName(QStringLiteral("chkKopi"));
    navigator()->layout()->addWidget(m_chkKopi);

    QFrame* f = detalji();
    auto* g = new QGridLayout(f);
    int red = 0;
    // Puts a label in column kol and its field in kol + 1 of the current grid row. red is captured
    // by reference, so each ++red below moves the following calls one row down; kol 0, 2 and 4
    // give up to three pairs side by side.
    auto tekst = [&](const QString& kolona, const QString& opis, int kol = 0) {
        QLineEdit* e = poljeTeksta(kolona);
        g->addWidget(natpis(f, opis, e), red, kol);
        g->addWidget(e, red, kol + 1);
        return e;
    };
    tekst(QStringLiteral("Objekat"), QStringLiteral("Šifra objekta"))->setMaxLength(db::kSirinaObjekta);
    ++red;
    tekst(QStringLiteral("Naziv"), QStringLiteral("Naziv objekta"));
    ++red;
    tekst(QStringLiteral("Racunopolagac"), QStringLiteral("Računopolagač"));
    ++red;

    auto kombo = [&](const char* ime, const QString& opis) {
        auto* c = new QComboBox(f);
        c->setObjectName(QLatin1String(ime));
        // The filter is what saves the choice: eventFilter sees the combo lose focus and calls
        // upisiKombo.
        c->installEventFilter(this);
        g->addWidget(natpis(f, opis, c), red, 0);
        g->addWidget(c, red, 1);
        ++red;
        return c;
    };
    m_cboCene = kombo("cboCene", QStringLiteral("Tip cene"));
    m_cboTip = kombo("cboTip", QStringLiteral("Tip objekta"));
    m_cboPC = kombo("cboPC", QStringLiteral("Profitni centar"));

    auto* cek = new QGridLayout;
    int k = 0;
    for (const auto& [kolona, opis] : {std::pair{"Kartice", "Vodi se robno"}, {"KnjigaTK", "Trgovacka Knjiga"},
                                       {"Komision", "Komision/konsignacija"}, {"Hotel", "Hotel"},
                                       {"BrojacObjekat", "Brojač faktura"}, {"KnjigaPK", "Knjiga PK-1"},
                                       {"KnjigaRashoda", "Knjiga Rashoda"}, {"KnjigaPrihoda", "Knjiga Prihoda"}}) {
        QCheckBox* c = poljeCekiranja(QLatin1String(kolona), QString::fromUtf8(opis));
        // Three boxes to a row: the eighth, with k = 7, lands in row 2, column 1 of the inner
        // grid.
        cek->addWidget(c, k / 3, k % 3);
        ++k;
    }
    // The paper books are kept by the book-keeping program's own settings.
    for (const char* skriven : {"chkKnjigaPK", "chkKnjigaRashoda", "chkKnjigaPrihoda"})
        f->findChild<QCheckBox*>(QLatin1String(skriven))->setVisible(false);
    // The inner grid takes the whole width of eight columns in the current row; red moves on only
    // afterwards.
    g->addLayout(cek, red++, 0, 1, 8);

    tekst(QStringLiteral("Konto"), QStringLiteral("Konto"));
    tekst(QStringLiteral("Trosak"), QStringLiteral("Nabavna vrednost"), 2);
    ++red;
    // The accounts by VAT rate: general, lower, reduced, zero; revenue,
    // discount and extra discount side by side.
    tekst(QStringLiteral("Realizac"), QStringLiteral("Realizacija"));
    tekst(QStringLiteral("Rabat"), QStringLiteral("Rabat:"), 2);
    tekst(QStringLiteral("RabatEx"), QStringLiteral("RabatEx:"), 4);
    ++red;
    tekst(QStringLiteral("RealizacijaNs"), QStringLiteral("Realizacija Niža"));
    tekst(QStringLiteral("RabatNs"), QStringLiteral("Rabat NS:"), 2);
    tekst(QStringLiteral("RabatExNs"), QStringLiteral("RabatEx Ns:"), 4);
    ++red;
    tekst(QStringLiteral("RealizacijaSs"), QStringLiteral("Realizacija Sn.St."));
    tekst(QStringLiteral("RabatSs"), QStringLiteral("Rabat SS:"), 2);
    {
        // The field is still made and bound to its column, but it is hidden together with its
        // label. The label is found by its grid place, so this has to happen before red is
        // advanced.
        QLineEdit* e = tekst(QStringLiteral("RabatExSs"), QStringLiteral("RabatEx Ss:"), 4);
        e->setVisible(false);
        g->itemAtPosition(red, 4)->widget()->setVisible(false);
    }
    ++red;
    tekst(QStringLiteral("Realizacija0"), QStringLiteral("Realizacija 0"));
    tekst(QStringLiteral("Rabat0"), QStringLiteral("Rabat 0:"), 2);
    tekst(QStringLiteral("RabatEx0"), QStringLiteral("RabatEx 0:"), 4);
    ++red;
    tekst(QStringLiteral("Ruc"), QStringLiteral("Razlika u ceni"));
    tekst(QStringLiteral("RucF"), QStringLiteral("fazno"), 2);
    ++red;
    tekst(QStringLiteral("RealizacF"), QStringLiteral("Prihodi 9"));
    tekst(QStringLiteral("Preuz9"), QStringLiteral("Preuzimanje 9"), 2);
    ++red;
    tekst(QStringLiteral("AnalitikaP"), QStringLiteral("Prefiks za račun"));
    tekst(QStringLiteral("Prefiks"), QStringLiteral("Prefiks za račun"), 2);
    ++red;
    g->setRowStretch(red, 1);
    g->setColumnStretch(7, 1);

    // The place of an entry here must equal its stored value, since prikaziRed uses TipCene
    // directly as the index: 0 is the first entry, 1 the second.
    m_cboCene->addItem(QStringLiteral("Prodajna"), 0);
    m_cboCene->addItem(QStringLiteral("Nabavna"), 1);
    // Types are found by their data, not by place, so the numbers may have gaps. The first entry
    // still matters: posleAkcije selects it for a new row, which makes type 2 the default.
    for (const auto& [opis, tip] : {std::pair{"Magacin", 2}, {"Prodavnica", 3}, {"Proizvodnja", 4}, {"Usluge", 5},
                                    {"Poslovna jedinica", 1}, {"Mesto troška", 6}, {"Profitni centar", 11},
                                    {"Magacin Materijala", 51}, {"Proizvodni Pogon", 52},
                                    {"Magacin gotovih proizvoda", 53}})
        m_cboTip->addItem(QString::fromUtf8(opis), tip);
    zavrsiKontrole();
}

bool frmObjekat::Prikaz()
{
    auto* f = new frmObjekat;
    MojModul::PostaviFontForme(f);
    // The form is still ours until it is handed to prikaziFormu, so a failed load deletes it here.
    if (!f->Ucitaj()) {
        delete f;
        return false;
    }
    MojModulGrid::PostaviFontKontrole(f->grid(), false);
    app::prikaziFormu(f);
    return true;
}

bool frmObjekat::Ucitaj()
{
    // The centres are filled before the rows arrive, because prikaziRed can select a centre only
    // among entries already in the combo.
    puniPC();
    ado::Connection* con = db::runState().conBaza;
    int broj = 0;
    QString tekst;
    // Without a working connection the message is our own and the number stays 0; otherwise both
    // come from Otvori.
    if (!con || !SifarnikObjekata::Otvori(*con, *m_rs0, broj, tekst)) {
        PorukaOtvaranja(con ? tekst : QStringLiteral("Radna baza nije otvorena."), broj);
        return false;
    }
    predajNavigatoru(QStringLiteral("Objekat"));
    return true;
}

// Rebuilds the list of centres from the database. When there is no connection, the query fails or
// no centre exists, the combo is left empty.
void frmObjekat::puniPC()
{
    m_cboPC->clear();
    ado::Connection* con = db::runState().conBaza;
    ado::Recordset rs;
    if (con && SifarnikObjekata::ProfitniCentri(*con, rs) && rs.recordCount() > 0)
        MojModul::PuniListu(m_cboPC, QStringLiteral("PrCentar"), &rs, 0,
                            {QStringLiteral("PrCentar"), QStringLiteral("Naziv")});
    rs.close();
}

void frmObjekat::upisiKombo(QComboBox* combo)
{
    ado::Recordset* rs = m_rs0.get();
    // Only a row being entered or edited may be written. Focus also leaves the combos while the
    // user is browsing, and that must not change the current row.
    if (navigator()->formMode() != RecordNavigator::EntryMode || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    // A combo without a choice leaves the stored type as it was: no entry stands for it.
    if (combo == m_cboCene) {
        if (combo->currentIndex() >= 0)
            rs->setValue(QStringLiteral("TipCene"), combo->currentData().toInt());
    } else if (combo == m_cboTip) {
        if (combo->currentIndex() >= 0)
            rs->setValue(QStringLiteral("Tip"), combo->currentData().toInt());
    } else if (combo == m_cboPC) {
        // Unlike the two types, a missing choice is written as an empty centre; for a location
        // that is no profit centre, the rule applied on saving turns it into "000". An entry such
        // as "005 Sever" is stored as "005".
        rs->setValue(QStringLiteral("PrCentar"),
                     combo->currentIndex() >= 0 ? SifarnikObjekata::SifraCentra(combo->currentText()) : QString());
    }
}

void frmObjekat::prikaziRed()
{
    ado::Recordset* rs = m_rs0.get();
    const QVariant cene = rs->value(QStringLiteral("TipCene"));
    // A null price type is shown as 0, the first entry; preAkcije stores that value if the row is
    // later saved.
    const int c = cene.isNull() ? 0 : cene.toInt();
    if (c >= 0 && c < m_cboCene->count())
        m_cboCene->setCurrentIndex(c);
    const int t = m_cboTip->findData(rs->value(QStringLiteral("Tip")).toInt());
    // The null test keeps an unset type apart from a real one, as toInt gives 0 for both null and
    // zero.
    if (!rs->value(QStringLiteral("Tip")).isNull() && t >= 0)
        m_cboTip->setCurrentIndex(t);
    const QString pc = rs->value(QStringLiteral("PrCentar")).toString();
    for (int i = 0; i < m_cboPC->count(); ++i)
        if (SifarnikObjekata::SifraCentra(m_cboPC->itemText(i)) == pc) {
            m_cboPC->setCurrentIndex(i);
            break;
        }
}

void frmObjekat::preAkcije(int akcija)
{
    // The row has to be remembered now, while it is still the current one; after the action the
    // new row has taken its place.
    if (akcija == RecordNavigator::AddNew && m_chkKopi->isChecked())
        m_kopija = SifarnikObjekata::ZapamtiRed(*m_rs0);
    else if (akcija == RecordNavigator::Save) {
        // A location saved with the types its boxes show stores them, also
        // when the user never entered the boxes.
        for (const auto& [combo, kolona] : {std::pair{m_cboCene, "TipCene"}, std::pair{m_cboTip, "Tip"}})
            if (m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof() && m_rs0->value(QLatin1String(kolona)).isNull())
                upisiKombo(combo);
        // The rule reads Tip, so it must follow the loop that fills a missing type. A new row with
        // no stored type and the combo on "Profitni centar" first gets 11 and then an empty
        // centre; in the other order it would get "000".
        SifarnikObjekata::PraviloPrCentra(*m_rs0);
    }
}

void frmObjekat::posleAkcije(int akcija)
{
    ado::Recordset* rs = m_rs0.get();
    if (akcija == RecordNavigator::Save) {
        if (!rs->bof() && !rs->eof() && rs->value(QStringLiteral("Tip")).toInt() == 11) {
            // A saved profit centre may be new or renamed, so the list of centres is rebuilt.
            // Clearing the combo loses its selection, which prikaziRed then restores.
            puniPC();
            rs->setAbsolutePosition(rs->absolutePosition());
            prikaziRed();
        }
    } else if (akcija == RecordNavigator::AddNew) {
        // This changes only what the boxes show. The values reach the new row when a box loses
        // focus, or on saving if the columns are still null.
        m_cboCene->setCurrentIndex(0);
        m_cboTip->setCurrentIndex(0);
        // An empty copy means there was no row to copy from, and the new row then starts plain.
        // KopirajRed writes to the recordset only, so the fields and the combos must be shown
        // again after it.
        if (m_chkKopi->isChecked() && !m_kopija.isEmpty()) {
            SifarnikObjekata::KopirajRed(*rs, m_kopija);
            navigator()->showCurrentRow();
            prikaziRed();
        }
    } else if (akcija == RecordNavigator::Print) {
        stampajTabelu(QStringLiteral("Šifarnik objekata"));
    }
    // The box can be changed only while browsing, so its state cannot be switched in the middle of
    // an entry.
    m_chkKopi->setEnabled(navigator()->formMode() == RecordNavigator::BrowseMode);
}

bool frmObjekat::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds because watched has just been found equal to one of the combos. The event is
    // not consumed: the base class still gets it.
    if (event->type() == QEvent::FocusOut
        && (watched == m_cboCene || watched == m_cboTip || watched == m_cboPC))
        upisiKombo(static_cast<QComboBox*>(watched));
    return SifarnikForma::eventFilter(watched, event);
}

} // namespace vrk::master
