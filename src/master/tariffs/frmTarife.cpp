#include "master/tariffs/frmTarife.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "master/tariffs/SifarnikTarifa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::master {

frmTarife::frmTarife(QWidget* parent)
    : SifarnikForma(QStringLiteral("Šifarnik tarifa poreza"), parent), m_rs1(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmTarife"));
    napraviKontrole();
}

frmTarife::~frmTarife()
{
    m_grdStavke->setModel(nullptr);
}

ado::Recordset* frmTarife::rs1() const { return m_rs1.get(); }

void frmTarife::napraviKontrole()
{
    QFrame* f = detalji();
    auto* g = new QGridLayout(f);
    auto tekst = [&](const QString& kolona, const QString& opis, const QString& savet, int red, int kol) {
        QLineEdit* e = poljeTeksta(kolona);
        e->setToolTip(savet);
        e->installEventFilter(this);
        auto* l = new QLabel(opis, f);
        l->setBuddy(e);
        g->addWidget(l, red, kol);
        g->addWidget(e, red, kol + 1);
        return e;
    };
    tekst(QStringLiteral("Tarifa"), QStringLiteral("Tarifa"), QStringLiteral("Šifra tarife poreza"), 0, 0);
    tekst(QStringLiteral("NazivTarife"), QStringLiteral("Naziv"), QString(), 1, 0);
    tekst(QStringLiteral("ZbirnaStopa"), QStringLiteral("Stopa %"), QString(), 2, 0);
    m_prerSt = new QLabel(f);
    m_prerSt->setObjectName(QStringLiteral("prerSt"));
    m_prerSt->setToolTip(QStringLiteral("Preračunata stopa poreza"));
    g->addWidget(m_prerSt, 2, 2);
    QCheckBox* fazni = poljeCekiranja(QStringLiteral("Fazni"), QStringLiteral("&Fazno oporeziv"));
    fazni->setToolTip(QStringLiteral("Ako se porez prenosi od prethodnog učesnika - dobavljača ov treba da je "
                                     "čekirano"));
    g->addWidget(fazni, 3, 1);

    // The posting accounts of the tariff's VAT stand in one row under "Konto".
    g->addWidget(new QLabel(QStringLiteral("Konto"), f), 4, 0);
    auto* konta = new QGridLayout;
    int k = 0;
    for (const auto& [kolona, opis, savet] :
         {std::tuple{"KontoR", "obaveze", "Konto za knjiženje obaveza poreza za uplatu"},
          {"KontoR_MP", "maloprod.", "Konto za knjiženje ukalkulisanog poreza za maloprodaju"},
          {"KontoR_VP", "veleprod.", "Konto za knjiženje zaračunatog poreza u veleprodaji"},
          {"KontoR_Prenet", "prenet", "Konto za knjiženje prenetog poreza od dobavljača"},
          {"KontoR_KOM", "osn.Ulazni", "Konto za knjiženje osnovice ulaznog poreza (vanbilansno klasa 0)"},
          {"KontoO_KOM", "osn.Izlazni", "Konto za knjiženje osnovice ukalkulisanog poreza (vanbilansno klasa 0)"}}) {
        QLineEdit* e = poljeTeksta(QLatin1String(kolona));
        e->setToolTip(QString::fromUtf8(savet));
        e->installEventFilter(this);
        konta->addWidget(new QLabel(QString::fromUtf8(opis), f), 0, k);
        konta->addWidget(e, 1, k);
        ++k;
    }
    g->addLayout(konta, 4, 1, 1, 4);

    m_grdStavke = new DataGrid(f);
    m_grdStavke->setObjectName(QStringLiteral("grdStavke"));
    // The VAT lookup of the documents reads these rates: they are shown, not edited.
    m_grdStavke->setAllowAddNew(false);
    m_grdStavke->setAllowUpdate(false);
    m_grdStavke->setAllowDelete(false);
    for (const auto& [natpis, kolona] : {std::pair{"Id", "Id"}, {"Tarifa", "Tarifa"}, {"Stopa", "Stopa"},
                                         {"Opis", "Opis"}, {"Datum Od", "DatumOd"}, {"Datum Do", "DatumDo"},
                                         {"DrzavaId", "DrzavaId"}})
        m_grdStavke->addColumn(QLatin1String(natpis), QLatin1String(kolona));
    g->addWidget(m_grdStavke, 5, 0, 1, 5);
    g->setRowStretch(5, 1);
    g->setColumnStretch(4, 1);
    navigator()->installEventFilter(this);
    zavrsiKontrole();
}

bool frmTarife::Prikaz()
{
    auto* f = new frmTarife;
    MojModul::PostaviFontForme(f);
    if (!f->Ucitaj()) {
        delete f;
        return false;
    }
    f->vezujGrid(true);
    MojModulGrid::PostaviFontKontrole(f->grid(), false);
    app::prikaziFormu(f);
    return true;
}

bool frmTarife::Ucitaj()
{
    m_con = std::make_unique<ado::Connection>();
    if (!m_con->open(db::runState().KonekcijaBaze)) {
        PorukaOtvaranja(m_con->lastErrorText(), 0);
        return false;
    }
    // Without the dated rates the list still opens; their grid stays empty.
    SifarnikTarifa::PripremiStope(*m_con);
    if (!SifarnikTarifa::OtvoriTarife(*m_con, *m_rs0)) {
        PorukaOtvaranja(m_rs0->lastError().description, m_rs0->lastError().number);
        return false;
    }
    predajNavigatoru(QStringLiteral("Tarifa"));
    return true;
}

void frmTarife::prikaziRed()
{
    m_prerSt->setText(SifarnikTarifa::PreracunataStopa(m_rs0->value(QStringLiteral("ZbirnaStopa"))));
    m_rs1->close();
    if (!SifarnikTarifa::ImaStope(app::appState().Godina)) {
        m_grdStavke->setVisible(false);
        return;
    }
    m_grdStavke->setVisible(true);
    m_grdStavke->setModel(nullptr);
    m_model1.reset();
    if (!SifarnikTarifa::OtvoriStope(*m_con, *m_rs1, m_rs0->value(QStringLiteral("Tarifa")).toString()))
        return;
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    m_grdStavke->setModel(m_model1.get());
}

void frmTarife::preAkcije(int akcija)
{
    if (akcija == RecordNavigator::Save)
        SifarnikTarifa::PreUpisa(*m_rs0);
}

void frmTarife::posleAkcije(int akcija)
{
    if (akcija == RecordNavigator::AddNew) {
        m_rs0->setValue(QStringLiteral("Fazni"), 1);
        navigator()->showCurrentRow();
    } else if (akcija == RecordNavigator::Print) {
        stampajTabelu(QStringLiteral("Šifarnik Tarifa poreza"));
    }
}

void frmTarife::tabKlik(int indeks)
{
    if (indeks == 0)
        vezujGrid(true);
    else
        SifarnikForma::tabKlik(indeks);
}

bool frmTarife::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == navigator())
            app::statusText(QString());
        else if (auto* e = qobject_cast<QLineEdit*>(watched); e && detalji()->isAncestorOf(e))
            app::statusText(e->toolTip());
    }
    return SifarnikForma::eventFilter(watched, event);
}

void frmTarife::closeEvent(QCloseEvent* event)
{
    m_grdStavke->setModel(nullptr);
    m_model1.reset();
    m_rs1->close();
    SifarnikForma::closeEvent(event);
}

} // namespace vrk::master
