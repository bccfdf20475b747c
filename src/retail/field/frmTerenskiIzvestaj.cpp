#include "retail/field/frmTerenskiIzvestaj.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmPeriod.h"
#include "ui/grid/GridAlat.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

frmTerenskiIzvestaj::frmTerenskiIzvestaj(QWidget* parent) : TerenskiProzor(QStringLiteral("frmTerenskiIzvestaj"), 14, parent)
{
    auto* glavni = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    glavni->addLayout(vrh);
    const auto okvir = [this, vrh](const QString& naslov) {
        auto* g = new QGroupBox(naslov, this);
        vrh->addWidget(g);
        return std::pair{g, new QGridLayout(g)};
    };
    auto [dnevni, dl] = okvir(QStringLiteral("Dnevni izvještaj"));
    polje(0, QStringLiteral("Teren"), 0, dnevni, dl, 0);
    polje(1, QStringLiteral("Datum"), 0, dnevni, dl, 1);
    polje(2, QStringLiteral("Market developer:"), 3, dnevni, dl, 2);
    auto [kupac, kl] = okvir(QString());
    polje(3, QStringLiteral("Kupac:"), 0, kupac, kl, 0);
    polje(13, QStringLiteral("Tip:"), 0, kupac, kl, 1);
    auto [paketi, pl] = okvir(QString());
    polje(12, QStringLiteral("Naručeno paketa:"), 0, paketi, pl, 0);
    auto [materijal, ml] = okvir(QStringLiteral("POS Materijal:"));
    polje(4, QStringLiteral("Vitrina:"), 2, materijal, ml, 0);
    polje(5, QStringLiteral("Displej:"), 2, materijal, ml, 1);
    polje(6, QStringLiteral("P,V,K,H,ST"), 10, materijal, ml, 2);
    polje(7, QStringLiteral("Suncobran:"), 2, materijal, ml, 3);
    polje(8, QStringLiteral("Ostalo:"), 2, materijal, ml, 4);
    auto [ostalo, ol] = okvir(QString());
    polje(9, QStringLiteral("Napomena:"), 200, ostalo, ol, 0, 0, Redovi::Vise);
    polje(10, QStringLiteral("Ocjena:"), 1, ostalo, ol, 1);
    polje(11, QStringLiteral("Sledeći obilazak:"), 0, ostalo, ol, 2);
    auto* dugmad = new QVBoxLayout;
    vrh->addLayout(dugmad);
    cmdDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdStampa = new QPushButton(QStringLiteral("I&zveštaj"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdIzlaz = new QPushButton(QStringLiteral("&Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdUnos = new QPushButton(QStringLiteral("&Unos"), this);
    cmdUnos->setObjectName(QStringLiteral("cmdUnos"));
    cmdUnos->setToolTip(QStringLiteral(
        "Omogući unos (ovo se radi samo u slučaju da ste prethodno štampali nei izveštaj)"));
    cmdUnos->hide();
    for (QPushButton* b : {cmdDodaj, cmdStampa, cmdIzlaz, cmdUnos}) {
        b->setAutoDefault(false);
        dugmad->addWidget(b);
    }
    // Tab order follows the table of boxes.
    QWidget* prethodni = nullptr;
    for (int i : {0, 1, 2, 3, 13, 12, 4, 5, 6, 7, 8, 9, 10, 11}) {
        if (prethodni)
            QWidget::setTabOrder(prethodni, Text1[size_t(i)]);
        prethodni = Text1[size_t(i)];
    }
    QWidget::setTabOrder(prethodni, cmdDodaj);
    zavrsi(kupac, kl, 2);
    glavni->addWidget(grdStavke, 1);
    connect(cmdDodaj, &QPushButton::clicked, this, &frmTerenskiIzvestaj::cmdDodaj_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmTerenskiIzvestaj::Izvestaj1);
    connect(cmdUnos, &QPushButton::clicked, this, &frmTerenskiIzvestaj::cmdUnos_Click);
}

frmTerenskiIzvestaj::~frmTerenskiIzvestaj()
{
    zatvoriListu();
    m_izvestaj.reset();
}

bool frmTerenskiIzvestaj::Form_Load()
{
    // A book without the visit table gets it now; one that cannot make it
    // opens without a list.
    if (ado::Connection* con = db::runState().conBaza)
        if (!pripremiTerenskeTabele(*con, {QStringLiteral("TerenskiIzvKom")}))
            con->clearErrors();
    cmdDodaj->setEnabled(false);
    return true;
}

bool frmTerenskiIzvestaj::prihvati(int indeks)
{
    ado::Connection* con = db::runState().conBaza;
    const ado::Dialect d = con ? con->dialect() : ado::Dialect::Sqlite;
    switch (indeks) {
    case TerenTeren:
        if (tekst(indeks).isEmpty())
            postaviTekst(indeks, QStringLiteral("01"));
        return true;
    case TerenDatum: {
        zatvoriListu();
        const QDate datum = procitajDatum(tekst(indeks));
        if (!datum.isValid())
            return false;
        postaviTekst(indeks, datum.toString(QStringLiteral("dd.MM.yyyy")));
        return true;
    }
    case TerenPutnik:
        m_putnik = tekst(indeks);
        cmdDodaj->setEnabled(!m_putnik.isEmpty());
        otvoriListu(upitPosjetaKomercijaliste(m_putnik, procitajDatum(tekst(TerenDatum)), d),
                    QStringLiteral("TerenskiIzvKom"));
        return true;
    case TerenKupac:
        m_partner = tekst(indeks);
        if (m_partner.isEmpty()) {
            cmdDodaj->setEnabled(false);
            return true;
        }
        m_putnik = tekst(TerenPutnik);
        cmdDodaj->setEnabled(!m_putnik.isEmpty());
        return procitajKupca(m_partner);
    case 4: case 5: case 7: case 8:
        if (tekst(indeks).isEmpty())
            postaviTekst(indeks, QStringLiteral("0"));
        return true;
    case 11: {
        const QDate datum = procitajDatum(tekst(indeks));
        if (!datum.isValid())
            return false;
        postaviTekst(indeks, datum.toString(QStringLiteral("dd.MM.yyyy")));
        return true;
    }
    default:
        return true;
    }
}

void frmTerenskiIzvestaj::cmdDodaj_Click()
{
    const QDate datum = procitajDatum(tekst(TerenDatum));
    if (!datum.isValid()) {
        Text1[TerenDatum]->setFocus(Qt::OtherFocusReason);
        QApplication::beep();
        return;
    }
    for (int i : {4, 5, 7, 8, 10, 12})
        if (tekst(i).isEmpty())
            postaviTekst(i, QStringLiteral("0"));
    ado::Connection* con = db::runState().conBaza;
    if (!con || !m_lista) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška -1 opis: Lista posjeta nije otvorena."), MsgOkOnly);
        return;
    }
    PosjetaKomercijaliste p;
    p.teren = tekst(TerenTeren);
    p.datum = datum;
    p.putnik = m_putnik;
    p.partner = m_partner;
    p.vrsta = m_kategorija;
    p.naruceno = tekst(12);
    p.vitrina = tekst(4);
    p.displej = tekst(5);
    p.pvk = tekst(6);
    p.suncobran = tekst(7);
    p.ostalo = tekst(8);
    p.napomena = tekst(9);
    p.ocena = tekst(10);
    p.sledeci = procitajDatum(tekst(11));
    const RezultatUpisa r = upisiPosjetuKomercijaliste(*con, p);
    if (r.ishod == IshodUpisa::Duplikat) {
        MojModul::PrikaziPoruku(r.poruka, MsgInformation);
        pokaziListu();
        return;
    }
    if (r.ishod == IshodUpisa::Greska) {
        MojModul::PrikaziPoruku(r.poruka, MsgOkOnly);
        return;
    }
    for (int i = 3; i <= 13; ++i)
        postaviTekst(i, QString());
    otvoriListu(upitPosjetaKomercijaliste(m_putnik, datum, con->dialect()), QStringLiteral("TerenskiIzvKom"));
    grdStavke->show();
    if (m_lista) {
        // The new visit is the current row.
        for (m_lista->moveFirst(); !m_lista->eof(); m_lista->moveNext())
            if (m_lista->value(QStringLiteral("Partner")).toString() == p.partner)
                break;
    }
    Text1[TerenKupac]->setFocus(Qt::OtherFocusReason);
}

void frmTerenskiIzvestaj::Izvestaj1()
{
    frmPeriod dlg(this);
    if (!m_izabrano)
        dlg.Prikaz(tekst(TerenDatum), tekst(TerenDatum), tekst(TerenTeren),
                   tekst(TerenPutnik), QString(), true);
    else
        dlg.Prikaz(m_izbor.od, m_izbor.doDana, m_izbor.teren, m_izbor.putnik, QString(), true);
    if (dlg.bPrekid)
        return;
    m_izbor = {dlg.sTeren, dlg.sServiser, dlg.sPartner, dlg.OdDatuma, dlg.doDatuma};
    m_izabrano = true;
    const bool excel = dlg.bExcel;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    const QString naslov = naslovPregledaDevelopera(m_izbor);
    const UpitTerena u = upitPregledaDevelopera(m_izbor, con->dialect());
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(u.sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri)) {
        const QString greska = con->lastErrorText();
        con->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmTerenskiIzvestaj:Izvestaj1"), -1, greska, true, true, con);
        return;
    }
    if (!excel) {
        auto* w = new reports::frmIzvestaji;
        w->NaslovDokumenta = naslov;
        w->Prikaz(QStringLiteral("PregledDeveloperi"), rs.get(), QString(), QStringLiteral("Terenski.xml"), false);
        // The preview may render the rows again: they live as long as it.
        std::shared_ptr<ado::Recordset> podaci(std::move(rs));
        connect(w, &QObject::destroyed, [podaci] {});
        w->otpusti();
        return;
    }
    cmdDodaj->setEnabled(false);
    cmdDodaj->hide();
    cmdUnos->show();
    zatvoriListu();
    m_izvestaj = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_izvestaj.get());
    grdStavke->setModel(m_model.get());
    grdStavke->show();
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(m_izvestaj.get());
        alat->setGrdTabela(grdStavke);
        alat->ExportUExcel(naslov);
    }
}

void frmTerenskiIzvestaj::cmdUnos_Click()
{
    if (!cmdDodaj->isHidden())
        return;
    zatvoriListu();
    m_izvestaj.reset();
    cmdDodaj->show();
    cmdDodaj->setEnabled(false);
    for (int i : {0, 1, 2})
        postaviTekst(i, QString());
    Text1[TerenTeren]->setFocus(Qt::OtherFocusReason);
    cmdUnos->hide();
}

} // namespace vrk::retail
