#include "commercial/orders/frmPorudzbaKup.h"

#include "commercial/orders/PorudzbeKupcaTabele.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/OpenConnection.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace {

const QString kZaglavlja = QStringLiteral(
    "Select PorudzbeKupca.*, p.NazivFirme, p.Mesto, p.Ulica as Adresa, p.Partner as PPartner from PorudzbeKupca left "
    "join Partneri as p on PorudzbeKupca.Partner = p.Partner");

} // namespace

frmPorudzbaKup::frmPorudzbaKup(QWidget* parent)
    : frmPorudzba(Vrsta::K, parent)
{
}

bool frmPorudzbaKup::OtvoriDB()
{
    if (konekcija && konekcija->isOpen())
        konekcija->close();
    if (!konekcija)
        konekcija = std::make_unique<ado::Connection>();
    grdStavke->setModel(nullptr);
    Rs1.reset();
    rsPutnici.reset();
    bool ok = app::openWithCredentials(*konekcija, db::runState().KonekcijaBaze);
    if (ok) {
        rsPutnici = std::make_unique<ado::Recordset>();
        ok = rsPutnici->open(QStringLiteral("Select * from Putnici Order By Putnik"), *konekcija,
                             ado::CursorType::Static, ado::LockType::ReadOnly);
    }
    ok = ok && otvoriZaglavlja(kZaglavlja + QStringLiteral(" Order by PorudzbeKupca.Id"), QStringLiteral("PorudzbeKupca"),
                               kZaglavlja + QStringLiteral(" WHERE PorudzbeKupca.Id = ? "));
    if (ok)
        return true;

    const ado::AdoErrors greske = konekcija->errors();
    if (greske.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), MsgOkOnly);
        return false;
    }
    const QString stanje = greske.first().sqlState;
    if (stanje == QLatin1String("42S02") || stanje == QLatin1String("3078")) {
        ado::Connection* baza = db::runState().conBaza;
        if (baza && KreirajTabele(*baza)) {
            MojModul::PrikaziPoruku(QStringLiteral("Odgovarajuce tabele za unos Porudzba kreirane, molimo vas izadjite "
                                                   "iz maske za unos i ponovo udjite."),
                                    MsgInformation);
        } else {
            if (baza)
                baza->clearErrors();
            MojModul::PrikaziPoruku(QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, molimo vas izadjite "
                                                   "iz maske za unos i ponovo udjite."),
                                    MsgOkOnly);
        }
        konekcija->clearErrors();
        return false;
    }
    // A state that is no number (the server's "42P01" and the like) is
    // reported as 0.
    bool broj = false;
    const int kod = stanje.toInt(&broj);
    MojModul::PrijaviGresku(QStringLiteral("Porudzba.OtvoriDB"), broj ? kod : 0,
                            QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba,  ")
                                + greske.first().description,
                            true, true);
    return false;
}

frmPorudzbaKup* frmPorudzbaKup::Prikaz()
{
    auto* f = new frmPorudzbaKup();
    f->rabati = std::make_unique<invoicing::clsRabati>();
    f->grdStavke->hide();
    f->TekuciObjekat = app::konfiguracija().PodrazumevaniObjekat;
    f->objekat = std::make_unique<master::Objekat>();
    f->objekat->setObjekat(f->TekuciObjekat);
    if (app::opcije().OpcijaVask)
        f->cmdPrenosLager->hide();
    if (!f->OtvoriDB()) {
        delete f;
        return nullptr;
    }
    f->PodesiKoloneStavki();
    f->PrikaziUkupno();
    app::prikaziFormu(f);
    f->setWindowState(f->windowState() | Qt::WindowMaximized);
    f->show();
    return f;
}

void frmPorudzbaKup::registruj()
{
    app::registrujFormu(QStringLiteral("frmPorudzbaKup"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        app::Ishod i;
        i.forma = Prikaz();
        return i;
    });
}

} // namespace vrk::commercial
