// The sales analysis prints: the grid as a plain table under the period's
// title, and the chosen catalogue report over the result with the
// description of the filters.
#include "retail/sales/frmProdaja.h"

#include "core/launch/RunControls.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/sales/KatalogProdaje.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

namespace vrk::retail {

namespace {

void uIzvestaj(const frmProdaja::Stampa& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview may render the rows again: they live as long as the window.
    auto podaci = s.podaci;
    QObject::connect(w, &QObject::destroyed, [podaci] {});
    w->NaslovDokumenta.clear();
    w->UslovDokumenta = s.uslov;
    w->ParametarDodaj(QStringLiteral("isPDV"), s.isPDV);
    w->Prikaz(s.izvestaj, podaci.get(), QString(), kRekRobnog, false);
    w->otpusti();
}

frmProdaja::Stampac& stampac()
{
    static frmProdaja::Stampac s = uIzvestaj;
    return s;
}

} // namespace

void frmProdaja::postaviStampac(Stampac s)
{
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

void frmProdaja::StampajTabelu()
{
    MojModul::StampajTabelu(grid, naslovPerioda(), true, 1);
}

void frmProdaja::StampajIzvestaj()
{
    QString uslov = naslovPerioda();
    const auto deo = [&uslov](const char* naziv, const QString& tekst) {
        uslov += QStringLiteral(", ") + QString::fromUtf8(naziv) + u'=' + tekst;
    };
    if (!txtDobavljac->text().trimmed().isEmpty())
        deo("Dobavljač", txtDobavljac->text());
    if (!txtKupac->text().trimmed().isEmpty())
        deo("Kupac", txtKupac->text());
    if (cboTip->count() > 0 && !txtTip->text().trimmed().isEmpty())
        deo("Tip kupca", cboTip->currentText());
    if (cboGrupa->currentIndex() > 0)
        deo("Grupa", cboGrupa->currentText());
    if (cboKat->currentIndex() > 0)
        deo("Kategorija", cboKat->currentText());
    if (!txtPutnik->text().trimmed().isEmpty())
        deo("Putnik", txtPutnik->text());
    const int tab = TabStrip1->currentIndex() + 1;
    if (chkReload->isChecked() && tab <= 7) {
        // Fresh rows for the entry's own settings: its tab change may have
        // run before its options were set.
        PostaviIzvestaj();
        cmdOk_Click();
    }
    const int i = cmbIzv->currentIndex();
    if (i <= 0)
        return;
    if (!m_rs0 || !m_rs0->isOpen() || m_rs0->recordCount() == 0) {
        app::statusText(QStringLiteral("Nema podataka za prikaz"));
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Stampa s;
    s.izvestaj = aIzvestaji.value(i);
    s.uslov = uslov;
    s.isPDV = iIzvor == IzvorKartice ? QStringLiteral("1") : QStringLiteral("0");
    // The report reads its own copy: the grid keeps its current row.
    s.podaci = std::shared_ptr<ado::Recordset>(m_rs0->clone().release());
    s.podaci->moveFirst();
    stampac()(s);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vrk::retail
