/*
 * Edits the Partneri table one record at a time. Text boxes that carry their column name in a
 * DataField property and a record navigator share one recordset, which the form owns. Prikaz and
 * PrikazNoModal both go through ucitaj, which opens the recordset, gives it to the navigator and
 * then stands on the asked row or starts a new one. The navigator's signals lead to the checks
 * before a save and to the numbering after an add. Closing takes the code of the current row,
 * releases the recordset and hands the code to the shared Partner object.
 */
#include "master/partners/frmPartnerLite.h"

#include "core/settings/Konfiguracija.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerSifre.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

frmPartnerLite::frmPartnerLite(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPartnerLite"));
    setWindowTitle(QStringLiteral("Partneri"));
    auto* okvir = new QGroupBox(QStringLiteral("Podaci o poslovnom partneru"), this);
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QFormLayout(okvir);
    // Files each box in m_polja under its object name. preAkcije and event look up txtPartner and
    // txtNazivFirme there and use the pointer at once, so a box renamed here must be renamed there
    // too.
    auto polje = [this, okvir](const char* ime, const QString& kolona) {
        auto* e = new QLineEdit(okvir);
        e->setObjectName(QLatin1String(ime));
        e->setProperty("DataField", kolona);
        m_polja.insert(QLatin1String(ime), e);
        return e;
    };
    auto dvaPolja = [okvir](QLineEdit* a, QLineEdit* b) {
        auto* w = new QWidget(okvir);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(b);
        return w;
    };
    f->addRow(QStringLiteral("Šifra:"), polje("txtPartner", QStringLiteral("Partner")));
    QLineEdit* pib = polje("txtPIB", QStringLiteral("PIB"));
    pib->setToolTip(QStringLiteral("PIB - Poreski Identifikacioni Broj"));
    f->addRow(QStringLiteral("PIB:"), pib);
    f->addRow(QStringLiteral("PDV Registracioni broj:"), polje("txtRegBroj", QStringLiteral("RegBroj")));
    f->addRow(QStringLiteral("Naziv Firme:"), polje("txtNazivFirme", QStringLiteral("NazivFirme")));
    f->addRow(QStringLiteral("Mjesto:"), polje("txtMesto", QStringLiteral("Mesto")));
    f->addRow(QStringLiteral("Broj Poste:"), polje("txtBrojPoste", QStringLiteral("BrojPoste")));
    f->addRow(QStringLiteral("Adresa:"), polje("txtUlica", QStringLiteral("Ulica")));
    f->addRow(QStringLiteral("Žiro račun:"), polje("txtZiroRacun", QStringLiteral("ZiroRacun")));
    f->addRow(QStringLiteral("&Telefon:"), dvaPolja(polje("txtPozivni", QStringLiteral("Pozivni")),
                                                   polje("txtTelefon", QStringLiteral("Telefon"))));
    f->addRow(QStringLiteral("Fax/mobilni:"),
              dvaPolja(polje("txtFax", QStringLiteral("Fax")), polje("txtMobilni", QStringLiteral("Mobilni"))));
    m_nav = new RecordNavigator(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okvir);
    l->addWidget(m_nav);
    connect(m_nav, &RecordNavigator::beforeAction, this, &frmPartnerLite::preAkcije);
    connect(m_nav, &RecordNavigator::afterAction, this, &frmPartnerLite::posleAkcije);
    connect(m_nav, &RecordNavigator::actionError, this, [](const QString& kod, const QString& opis) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu i manipulaciji podacima \n") + kod + u'\n' + opis
                                + QStringLiteral("\nPartneri"));
    });
}

frmPartnerLite::~frmPartnerLite()
{
    // The navigator is a child widget and outlives the members of this class: m_rsP is freed
    // first, the children later by the base destructor. It must let go of the recordset before
    // that.
    m_nav->setRecordset(nullptr);
}

void frmPartnerLite::Prikaz(const QString& sifra)
{
    // A failed load shows no window; ucitaj has already told the user why.
    if (ucitaj(sifra))
        exec();
}

void frmPartnerLite::PrikazNoModal(const QString& sifra)
{
    if (ucitaj(sifra))
        show();
}

// An empty code asks for a new partner. A code that is not in the table leaves the form on the
// last row. On false m_rsP is empty again, so the methods that use the recordset must not be
// called.
bool frmPartnerLite::ucitaj(const QString& sifra)
{
    m_sifra = sifra;
    m_con = db::runState().conBaza;
    // Made before the connection is tested, so that lastError can be asked for whichever of the
    // two conditions fails.
    m_rsP = std::make_unique<ado::Recordset>();
    if (!m_con || !m_rsP->open(QStringLiteral("SELECT * FROM Partneri ORDER BY Partner"), *m_con,
                               ado::CursorType::Static, ado::LockType::Optimistic)) {
        const auto e = m_rsP->lastError();
        m_rsP.reset();
        showMessage(QStringLiteral("Greška kod otvaranja forme za unos poslovnih partnera, ako se ovo ponovi izadjite "
                                   "iz programa i ponovo pokrenite ovu opciju\n")
                    + QString::number(e.number) + u' ' + e.description);
        return false;
    }
    MojModul::PostaviFontForme(this);
    m_nav->setActive(true);
    m_nav->setKeyColumn(QStringLiteral("Partner"));
    m_nav->setRecordset(m_rsP.get());
    // An empty table skips the search, since there is no row to move to.
    if (!m_sifra.isEmpty() && m_rsP->recordCount() > 0) {
        m_rsP->moveFirst();
        if (!m_rsP->find(QStringLiteral("Partner = '%1'").arg(QString(m_sifra).replace(u'\'', QLatin1String("''"))))
            || m_rsP->eof())
            m_rsP->moveLast();
    }
    // The add comes after setRecordset because posleAkcije writes the new code into m_rsP and
    // gives it to the navigator again.
    if (m_sifra.isEmpty())
        m_nav->doAction(RecordNavigator::AddNew);
    return true;
}

// Only a save is checked. The first test that fails shows its message and runs on to cancelAction;
// when all of them pass, the last branch returns before it. An empty text from predugaSifra means
// the code fits the defined size of the Partner column.
void frmPartnerLite::preAkcije(int akcija)
{
    if (akcija != RecordNavigator::Save)
        return;
    const QString sifra = m_polja.value(QStringLiteral("txtPartner"))->text();
    const QString preduga = sifre::predugaSifra(sifra, m_rsP->field(QStringLiteral("Partner")).definedSize());
    if (sifra.isEmpty())
        MojModul::PrikaziPoruku(QStringLiteral("Šifra partnera se mora uneti"), MsgCritical);
    else if (!preduga.isEmpty())
        MojModul::PrikaziPoruku(preduga, MsgCritical);
    else if (m_polja.value(QStringLiteral("txtNazivFirme"))->text().isEmpty())
        MojModul::PrikaziPoruku(QStringLiteral("Naziv partnera se mora uneti"), MsgCritical);
    else
        return;
    m_nav->cancelAction();
}

// The counter is called with false to get the number for a new row and with true only once that
// row is saved. m_noviRed links the two calls: Cancel and Save both clear it, so a later save of
// an existing partner leaves the counter alone.
void frmPartnerLite::posleAkcije(int akcija)
{
    if (akcija == RecordNavigator::AddNew) {
        m_noviRed = true;
        const qint32 b = sifre::brojacPartnera(*m_con, false);
        m_rsP->setValue(QStringLiteral("Partner"), sifre::dopuni(b, sifre::duzinaSifre()));
        // Kupac stands for all four role columns: a table without it gets none of them. A new
        // partner starts with Kupac and Dobavljac set to 1 and the other two set to 0.
        if (MojModul::PostojiPolje(m_rsP.get(), QStringLiteral("Kupac"))) {
            m_rsP->setValue(QStringLiteral("Kupac"), 1);
            m_rsP->setValue(QStringLiteral("Dobavljac"), 1);
            m_rsP->setValue(QStringLiteral("Proizvodjac"), 0);
            m_rsP->setValue(QStringLiteral("Poslovnica"), 0);
        }
        // Giving the recordset again shows the values just written.
        m_nav->setRecordset(m_rsP.get());
    } else if (akcija == RecordNavigator::Print) {
        StampajSpisak();
    } else if (akcija == RecordNavigator::Cancel) {
        m_noviRed = false;
    } else if (akcija == RecordNavigator::Save) {
        if (m_noviRed)
            sifre::brojacPartnera(*m_con, true);
        m_noviRed = false;
        m_snimljen = true;
    }
}

void frmPartnerLite::StampajSpisak()
{
    auto* izv = new reports::frmIzvestaji();
    izv->Prikaz(QStringLiteral("Spisak poslovnih partnera"), m_rsP.get(), QString(), QStringLiteral("Robno.xml"), false,
                false, 0);
    izv->otpusti();
}

// Enter moves to the next field and stops here, because QDialog would take it as a press of the
// default button.
void frmPartnerLite::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    if (e->key() == Qt::Key_PageDown && m_nav->formMode() == 0) {
        m_nav->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmPartnerLite::event(QEvent* e)
{
    // Events also arrive while the constructor is still building the form, hence the test of
    // m_nav. As long as the row is new, each return to the window puts the cursor in the code box.
    if (e->type() == QEvent::WindowActivate && m_nav && m_nav->formMode() == 0 && m_noviRed)
        m_polja.value(QStringLiteral("txtPartner"))->setFocus();
    return QDialog::event(e);
}

// The code is read while the recordset still stands on a row; with no current row m_sifra keeps
// its earlier value. The navigator is detached before the recordset is freed, as it holds a plain
// pointer to it.
void frmPartnerLite::Form_QueryUnload()
{
    if (m_rsP && m_rsP->isOpen() && !m_rsP->bof() && !m_rsP->eof())
        m_sifra = m_rsP->value(QStringLiteral("Partner")).toString();
    m_nav->setRecordset(nullptr);
    m_rsP.reset();
    if (Partner* p = cPartner()) {
        // After a save the list is read again first; the caller then reads
        // the partner loaded in the shared object.
        if (m_snimljen)
            p->Refresh(m_sifra);
        p->setPartner(m_sifra);
    }
}

void frmPartnerLite::closeEvent(QCloseEvent* e)
{
    Form_QueryUnload();
    QDialog::closeEvent(e);
}

} // namespace vrk::master
