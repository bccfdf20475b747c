// The invoice recapitulation's pick lists and default dates, the document
// kinds, the representative box, the description of the chosen
// conditions and the two prints.
#include "goods/reports/frmIzvRekF.h"

#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/util/ListeArtikala.h"
#include "ui/util/SearchModule.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

// The range defaults to the last fifteen days: opened on 20 March, the boxes read 5 March and 20
// March. Both are written in the configured date format.
void frmIzvRekF::PuniListe()
{
    const QDate danas = QDate::currentDate();
    const QString fmt = app::opcije().FormatDatuma;
    txtDatum[0]->setText(danas.addDays(-15).toString(fmt));
    txtDatum[1]->setText(danas.toString(fmt));
    // The four partner lists stop at the first that cannot be read.
    const bool ok = MojModul::PuniListeKupaca(cboTip, cboPKat, cboBon);
    // Return types are offered only under this option. The box is shown even when the partner
    // lists failed, but then it stays empty because the query is skipped.
    if (app::opcije().OpcijaOmra) {
        cboTipPovrata->show();
        cboTipPovrata->clear();
        if (ok)
            MojModul::CitajListu(QStringLiteral("SELECT * from TipPovrata order by Id"), [this](QSqlQuery& q) {
                cboTipPovrata->addItem(q.value(QStringLiteral("Naziv")).toString(), q.value(QStringLiteral("Id")));
            });
    } else {
        cboTipPovrata->hide();
    }
    // Qt selects the first item added to an empty combo box, so the selection is cleared after
    // filling; otherwise a condition the user never chose would appear in the box.
    cboTipPovrata->setCurrentIndex(-1);
    MojModul::PuniMestaIPutnike(cmbMesto, cboPutnik);
    for (QComboBox* c : {cboTip, cboPKat, cboBon, cmbMesto, cboPutnik})
        c->setCurrentIndex(-1);
}

// bUsluge must be set before this runs, because it decides the starting entry. Each entry carries
// its Promena code as item data, with 0 for all documents. If the table yields no rows, only that
// entry remains and qMin(4, 0) selects it.
void frmIzvRekF::PuniPromene()
{
    cboDok->clear();
    cboDok->addItem(QStringLiteral("[Svi izlazni dokumenti]"), 0);
    MojModul::CitajListu(QStringLiteral("select * from VrstePromena where Promena >= 220 order by Promena"),
                         [this](QSqlQuery& q) {
        cboDok->addItem(q.value(QStringLiteral("OpisPromene")).toString(), q.value(QStringLiteral("Promena")).toInt());
    });
    // Goods invoices start at the fourth document kind; with fewer, at the last.
    cboDok->setCurrentIndex(bUsluge ? 0 : qMin(4, cboDok->count() - 1));
}

void frmIzvRekF::txtPutnik_Change()
{
    // Trailing spaces are cut and exactly one is put back, so "7" and "7   " both search for "7 ".
    QString t = txtPutnik->text();
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    const int i = SearchModule::TraziUListi(cboPutnik, t + u' ', 0, false);
    cboPutnik->setCurrentIndex(i);
}

QString frmIzvRekF::opis_uslova() const
{
    QString s = QStringLiteral("Period od ") + txtDatum[0]->text() + QStringLiteral(" do ") + txtDatum[1]->text()
                + QStringLiteral(", Objekat=") + txtObjekat->text() + QStringLiteral(", Dokument=") + cboDok->currentText();
    // Adds a condition only when its text is not blank, so unused boxes leave no empty "name=" in
    // the description. Period, location and document are written regardless.
    auto deo = [&s](const char* naziv, const QString& t) {
        if (!t.trimmed().isEmpty())
            s += QStringLiteral(", ") + QString::fromLatin1(naziv) + u'=' + t;
    };
    deo("Kupac", txtKupac->text());
    deo("Tip kupca", txtTip->text());
    deo("Kategorija", txtPKat->text());
    deo("Bonitet", txtBon->text());
    deo("Mjesto", cmbMesto->currentText());
    deo("Putnik", cboPutnik->currentText());
    // Neither the first entry nor an empty selection (-1) counts as a condition here.
    if (cboPlaceno->currentIndex() > 0)
        s += QStringLiteral(", Placeno=") + cboPlaceno->currentText();
    if (iPeriod != 0)
        s += QStringLiteral(", Pogled=") + Opt[iPeriod]->text();
    return s;
}

void frmIzvRekF::cmdRep_Click()
{
    // The data is read again before printing, so the paper follows the controls as they stand now
    // and not the last result on screen.
    UcitajRekapitulaciju();
    if (!rsRekap || !rsRekap->isOpen())
        return;
    const QString opis = opis_uslova();
    const int tab = TabStrip1->currentIndex() + 1;
    const QString ime = izvestajIzvRekF(tab, chkZbir->isChecked(), chkRedosled->isChecked(), iPeriod);
    const char* jedinice[5] = {"", "Dan", "Nedelja", "Mjesec", "Kvartal"};
    // iPeriod 0 gives an empty label and 3 gives "Mjesec"; the bound keeps the index inside the
    // five names.
    const QString lbl = QString::fromLatin1(jedinice[qBound(0, iPeriod, 4)]);
    // Copied so that the print handler works on the value at the time of the click and does not
    // need the window.
    const bool nabavne = bNabavne;
    Stampaj(ime, opis, {{QStringLiteral("PeriodLbl"), lbl}}, [nabavne](reports::Report* r) {
        // The report is also the context object of the connection, so the handler goes away
        // together with it.
        if (!r)
            return;
        // Purchase values show only when asked for; a report without the
        // fields prints on.
        QObject::connect(r, &reports::Report::sectionFormat, r, [r, nabavne](int) {
            reports::ReportField* f = r->field(QStringLiteral("ProdajaCtl"));
            if (!f)
                return;
            f->visible = nabavne;
            if (reports::ReportField* g = r->field(QStringLiteral("IznosNabavnaCtl2")))
                g->visible = nabavne;
        });
    });
}

void frmIzvRekF::cmdStampa_Click()
{
    MojModul::StampajTabelu(gridPrikaz, gridPrikaz->caption(), true, iVrsta > 3 ? 1 : 0);
}

} // namespace vrk::goods
