#include "retail/field/frmTerenskiIzvestajSERVIS.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmPeriod.h"
#include "ui/grid/GridAlat.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace {

// The equipment boxes in the order of the equipment columns.
constexpr int kAparati[] = {4, 5, 6, 7, 8, 12};

} // namespace

frmTerenskiIzvestajSERVIS::frmTerenskiIzvestajSERVIS(QWidget* parent)
    : TerenskiProzor(QStringLiteral("frmTerenskiIzvestajSERVIS"), 16, parent)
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
    polje(2, QStringLiteral("Serviser:"), 3, dnevni, dl, 2);
    auto [kupac, kl] = okvir(QString());
    polje(3, QStringLiteral("Kupac:"), 0, kupac, kl, 0);
    polje(13, QStringLiteral("Tip:"), 0, kupac, kl, 1);
    auto [aparati, al] = okvir(QString());
    polje(4, QStringLiteral("Model aparata:"), 15, aparati, al, 0);
    polje(5, QStringLiteral("R.broj"), 15, aparati, al, 0, 2);
    polje(6, QStringLiteral("Model mlina:"), 15, aparati, al, 1);
    polje(7, QStringLiteral("R.broj"), 15, aparati, al, 1, 2);
    polje(8, QStringLiteral("Model deporator:"), 15, aparati, al, 2);
    polje(12, QStringLiteral("R.broj"), 15, aparati, al, 2, 2);
    auto [rad, rl] = okvir(QString());
    polje(10, QStringLiteral("Zatečeno stanje:"), 200, rad, rl, 0, 0, Redovi::Vise);
    polje(14, QStringLiteral("Intervencija"), 200, rad, rl, 1, 0, Redovi::Vise);
    polje(15, QStringLiteral("Potrošni materijal"), 200, rad, rl, 2, 0, Redovi::Vise);
    polje(9, QStringLiteral("Napomena:"), 200, rad, rl, 3, 0, Redovi::Vise);
    polje(11, QStringLiteral("Sledeći obilazak:"), 0, rad, rl, 4);
    auto* dugmad = new QVBoxLayout;
    vrh->addLayout(dugmad);
    cmdDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdStampa = new QPushButton(QStringLiteral("Stam&pa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdExcel = new QPushButton(QStringLiteral("&Excel"), this);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdIzlaz = new QPushButton(QStringLiteral("&Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    for (QPushButton* b : {cmdDodaj, cmdStampa, cmdExcel, cmdIzlaz}) {
        b->setAutoDefault(false);
        dugmad->addWidget(b);
    }
    QWidget* prethodni = nullptr;
    for (int i : {0, 1, 2, 3, 13, 4, 5, 6, 7, 8, 12, 10, 14, 15, 9, 11}) {
        if (prethodni)
            QWidget::setTabOrder(prethodni, Text1[size_t(i)]);
        prethodni = Text1[size_t(i)];
    }
    QWidget::setTabOrder(prethodni, cmdDodaj);
    zavrsi(kupac, kl, 2);
    glavni->addWidget(grdStavke, 1);
    connect(cmdDodaj, &QPushButton::clicked, this, &frmTerenskiIzvestajSERVIS::cmdDodaj_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmTerenskiIzvestajSERVIS::cmdStampa_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmTerenskiIzvestajSERVIS::cmdExcel_Click);
}

bool frmTerenskiIzvestajSERVIS::Form_Load()
{
    if (ado::Connection* con = db::runState().conBaza)
        if (!pripremiTerenskeTabele(*con, {QStringLiteral("TerenskiIzv"), QStringLiteral("TerenskiAparati")}))
            con->clearErrors();
    return true;
}

bool frmTerenskiIzvestajSERVIS::prihvati(int indeks)
{
    ado::Connection* con = db::runState().conBaza;
    switch (indeks) {
    case TerenTeren:
        if (tekst(indeks).isEmpty())
            postaviTekst(indeks, QStringLiteral("01"));
        return true;
    case TerenDatum: {
        zatvoriListu();
        const QDate datum = procitajDatum(tekst(indeks));
        if (!datum.isValid()) {
            cmdDodaj->setEnabled(false);
            return false;
        }
        postaviTekst(indeks, datum.toString(QStringLiteral("dd.MM.yyyy")));
        return true;
    }
    case TerenPutnik:
        m_putnik = tekst(indeks);
        cmdDodaj->setEnabled(!m_putnik.isEmpty());
        if (con)
            otvoriListu(upitPosjetaServisera(m_putnik, procitajDatum(tekst(TerenDatum)), con->dialect()),
                        QStringLiteral("TerenskiIzv"));
        return true;
    case TerenKupac: {
        m_partner = tekst(indeks);
        cmdDodaj->setEnabled(!m_partner.isEmpty());
        if (m_partner.isEmpty())
            return true;
        if (!procitajKupca(m_partner))
            return false;
        const std::optional<Aparati> a = con ? aparatiKupca(*con, m_partner) : std::nullopt;
        const Aparati prazno;
        const Aparati& v = a ? *a : prazno;
        const QString* vrednosti[] = {&v.aparat, &v.brojAparat, &v.mlin, &v.brojMlin, &v.deporator, &v.brojDeporator};
        for (int i = 0; i < 6; ++i)
            postaviTekst(kAparati[i], *vrednosti[i]);
        return true;
    }
    default:
        return true;
    }
}

void frmTerenskiIzvestajSERVIS::cmdDodaj_Click()
{
    const QDate datum = procitajDatum(tekst(TerenDatum));
    if (!datum.isValid()) {
        Text1[TerenDatum]->setFocus(Qt::OtherFocusReason);
        QApplication::beep();
        return;
    }
    ado::Connection* con = db::runState().conBaza;
    if (!con || !m_lista) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška -1 opis: Lista posjeta nije otvorena."), MsgOkOnly);
        return;
    }
    const auto t = [this](int i) { return tekst(i); };
    PosjetaServisera p;
    p.teren = t(0);
    p.datum = datum;
    p.putnik = m_putnik;
    p.partner = m_partner;
    p.napomena = t(9);
    p.zateceno = t(10);
    p.intervencije = t(14);
    p.potMaterijal = t(15);
    p.sledeci = t(11);
    p.aparati = {t(4), t(5), t(6), t(7), t(8), t(12)};
    const RezultatUpisa r = upisiPosjetuServisera(*con, p);
    if (r.ishod != IshodUpisa::Upisano) {
        MojModul::PrikaziPoruku(r.ishod == IshodUpisa::Duplikat ? QStringLiteral("Greška -1 opis: ") + r.poruka
                                                                 : r.poruka,
                                MsgOkOnly);
        return;
    }
    for (int i = 3; i <= 15; ++i)
        postaviTekst(i, QString());
    otvoriListu(upitPosjetaServisera(m_putnik, datum, con->dialect()), QStringLiteral("TerenskiIzv"));
    grdStavke->show();
    if (m_lista)
        for (m_lista->moveFirst(); !m_lista->eof(); m_lista->moveNext())
            if (m_lista->value(QStringLiteral("Partner")).toString() == p.partner
                && m_lista->value(QStringLiteral("Datum")).toDate() == datum)
                break;
    Text1[TerenKupac]->setFocus(Qt::OtherFocusReason);
}

void frmTerenskiIzvestajSERVIS::cmdStampa_Click()
{
    frmPeriod dlg(this);
    dlg.Prikaz(tekst(TerenDatum), tekst(TerenDatum), tekst(TerenTeren),
               tekst(TerenPutnik), QString(), false);
    // Both of the dialog's closing buttons print.
    if (dlg.bPrekid)
        return;
    const FilterTerena f{dlg.sTeren, dlg.sServiser, dlg.sPartner, dlg.OdDatuma, dlg.doDatuma};
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    const UpitTerena u = upitPregledaServisera(f, con->dialect());
    auto rs = std::make_shared<ado::Recordset>();
    if (!rs->open(u.sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri)) {
        const QString greska = con->lastErrorText();
        con->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmTerenskiIzvestajSERVIS:cmdStampa"), -1, greska, true, true, con);
        return;
    }
    auto* w = new reports::frmIzvestaji;
    w->Prikaz(QStringLiteral("PregledServisera"), rs.get(), QString(), QStringLiteral("Terenski.xml"), false);
    connect(w, &QObject::destroyed, [rs] {});
    w->otpusti();
}

void frmTerenskiIzvestajSERVIS::cmdExcel_Click()
{
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(m_lista.get());
    alat->setGrdTabela(grdStavke);
    alat->ExportUExcel(QStringLiteral("Pregled rada na terenu za: ") + tekst(TerenDatum));
}

} // namespace vrk::retail
