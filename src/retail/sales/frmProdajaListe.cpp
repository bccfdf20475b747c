// The sales analysis window's lists, the catalogue of named reports and
// the boxes that name what was typed.
#include "retail/sales/frmProdaja.h"

#include "core/launch/RunControls.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "retail/sales/KatalogProdaje.h"
#include "ui/util/ListeArtikala.h"
#include "ui/util/SearchModule.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

namespace vrk::retail {

// Fills the category and the group box through the same helper, with the same two fields.
// StampajIzvestaj names a group or category only for an index above 0, so the first entry of
// either box never appears in the printed filter description.
void frmProdaja::PuniGrupeIKategorije()
{
    const QStringList polja{QStringLiteral("Ime"), QStringLiteral("Kategorija")};
    MojModul::PuniNivoKategorija(cboKat, 4, QStringLiteral("Sve kategorije"), polja);
    MojModul::PuniNivoKategorija(cboGrupa, 2, QStringLiteral("Sve grupe"), polja);
}

void frmProdaja::OtvoriDobavljace()
{
    MojModul::OtvoriDobavljace(rsDobavljaci, *db::runState().conBaza);
}

void frmProdaja::PuniIzvestaje()
{
    // The start lies 15 days back, so with both ends counted the period spans 16 days: on 20 March
    // it runs from 5 to 20 March.
    const QDate danas = QDate::currentDate();
    odDatum->setDate(danas.addDays(-15));
    doDatuma->setDate(danas);
    iIzvor = IzvorKartice;
    optTip[IzvorKartice]->setChecked(true);
    cmbIzv->clear();
    aIzvestaji.clear();
    aKodovi.clear();
    // One loop fills the box and both lists, so a position in cmbIzv finds its report name and
    // settings code under the same index. PostaviIzvestaj and StampajIzvestaj depend on this.
    for (int i = 0; i < kStavkiKataloga; ++i) {
        cmbIzv->addItem(stavkaKataloga(i).naziv);
        aIzvestaji << stavkaKataloga(i).izvestaj;
        aKodovi << stavkaKataloga(i).kod;
    }
    cmbIzv->setCurrentIndex(-1);
    MojModul::PuniListeKupaca(cboTip, cboPKat, cboBon);
    MojModul::PuniMestaIPutnike(cmbMesto, cboPutnik);
    for (QComboBox* c : {cboTip, cboPKat, cboBon, cmbMesto, cboPutnik})
        c->setCurrentIndex(-1);
}

void frmProdaja::PostaviIzvestaj()
{
    const int i = cmbIzv->currentIndex();
    // Covers both no selection (-1) and the empty entry 0.
    if (i <= 0) {
        cmdOdjava[1]->setEnabled(false);
        return;
    }
    cmdOdjava[1]->setEnabled(true);
    // Only the code is filled in, so the tab, the display and both flags are derived from it. Its
    // tabs count from 1, those of the tab bar from 0.
    StavkaKataloga s;
    s.kod = aKodovi.value(i);
    // The tab change runs the query; the options follow it and do not.
    TabStrip1->setCurrentIndex(s.tab() - 1);
    Opt[size_t(s.prikaz())]->setChecked(true);
    chkZbir->setChecked(s.zbirno());
    chkNacin->setChecked(s.opisno());
}

void frmProdaja::txtDobavljac_Change()
{
    app::statusText(MojModul::NazivDobavljaca(rsDobavljaci.get(), txtDobavljac->text()));
}

void frmProdaja::txtPutnik_Change()
{
    // The typed text is cut to its last non-blank character and given one space, so "12" and "12
    // " both search for "12 ".
    QString t = txtPutnik->text();
    while (t.endsWith(u' '))
        t.chop(1);
    cboPutnik->setCurrentIndex(SearchModule::TraziUListi(cboPutnik, t + u' ', -1, false));
}

} // namespace vrk::retail
