// Printing the document shown with the reports of "Robno.xml", the names of
// the document types, and the option tabs: the document list, the document
// itself and the copy and transfer panel.
#include "goods/documents/frmRobno.h"

#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

// Turns the current row of rs0 into a report: StampajDocument's query reads the lines on a
// recordset of its own, a Stampa carries the title, parameters and report name, and the
// replaceable function held by stampac() shows them. The direction flag bUlaz picks the column
// list here, the report there and the focused box on the transfer panel. The type names come from
// a table that the form opens once and keeps. The tab handler shows one panel at a time and gives
// the document list its model only while its tab is open.
const QString kUlazKolone = QStringLiteral(
    "SELECT Robno.Protokol, Robno.Objekat, Robno.Datum, Robno.Dokument, Robno.Opis, Artikli.Artikal, Artikli.Barkod, "
    "Artikli.NazivArtikla AS Naziv, Artikli.JM, RobnoStavke.Cena, RobnoStavke.ProdCena, RobnoStavke.PlanCena, "
    "RobnoStavke.NabCena, RobnoStavke.Ulaz AS Kolicina, RobnoStavke.IznosUlaz AS Iznos, RobnoStavke.Rabat, "
    "RobnoStavke.Stopa, RobnoStavke.Porez, Robno.Partner, Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, "
    "Partneri.RegBroj, Robno.BrFakture, Robno.DatumFakture, Robno.Dospece, Robno.Iznos as IznosRn, Robno.IznosPDV, "
    "Robno.Promena ");
// Izlaz and IznosIzlaz take the same aliases, Kolicina and Iznos, as the incoming columns do, so
// both kinds of report find quantity and amount under one name.
const QString kIzlazKolone = QStringLiteral(
    "SELECT Robno.Protokol, Robno.Objekat, Robno.U_Objekat, Robno.Datum, Robno.Dokument, Robno.Opis, Artikli.Artikal, "
    "Artikli.Barkod, Artikli.NazivArtikla AS Naziv, Artikli.JM, RobnoStavke.Cena, RobnoStavke.NabCena, "
    "RobnoStavke.ProdCena, RobnoStavke.Stopa, RobnoStavke.Porez, RobnoStavke.Izlaz AS Kolicina, "
    "RobnoStavke.IznosIzlaz AS Iznos, RobnoStavke.Rabat, Robno.Partner, Partneri.NazivFirme, Partneri.Mesto, "
    "Robno.BrFakture, Robno.DatumFakture, Robno.Dospece");
// The left joins keep a line whose item or partner is not found, with those columns null. The
// leading space matters, since the outgoing column list ends without one.
const QString kIzvor = QStringLiteral(
    " FROM ((RobnoStavke LEFT JOIN Artikli ON RobnoStavke.Sifra = Artikli.Sifra) LEFT JOIN Robno ON "
    "RobnoStavke.Protokol = Robno.Protokol) LEFT JOIN Partneri ON Robno.Partner = Partneri.Partner"
    " WHERE Robno.Protokol = ?");

// The reports printed with VAT-inclusive prices carry this suffix.
const QString kMarevanka = QStringLiteral(" PDV");

void uIzvestaj(const frmRobno::Stampa& s, std::shared_ptr<ado::Recordset> rs)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    QObject::connect(w, &QObject::destroyed, [rs] {});
    w->NaslovDokumenta = s.naslov;
    for (const auto& p : s.parametri)
        w->ParametarDodaj(p.first, p.second);
    w->Prikaz(s.izvestaj, rs.get(), QString(), QStringLiteral("Robno.xml"), false, false, 0);
    w->otpusti();
}

// One function shared by all the forms, set to uIzvestaj on the first call.
frmRobno::Stampac& stampac()
{
    static frmRobno::Stampac s = uIzvestaj;
    return s;
}

} // namespace

void frmRobno::postaviStampac(Stampac s)
{
    // An empty function brings back the report window, so stampac() can be called without a test.
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

void frmRobno::StampajDokument()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return;
    const qint32 protokol = rs0->value(QStringLiteral("Protokol")).toInt();
    auto rs = std::make_shared<ado::Recordset>();
    if (!rs->open((bUlaz ? kUlazKolone : kIzlazKolone) + kIzvor, *conRobno, ado::CursorType::Static,
                  ado::LockType::ReadOnly, {protokol}))
        return;

    Stampa s;
    s.naslov = NazivPromene(rs0->value(QStringLiteral("Promena")).toInt()) + QStringLiteral(" br.");
    s.parametri.append({QStringLiteral("lblObjekat"), cboObjekat->currentText()});
    // Type 145 prints "Ulaz robe NC", while 127, and 140 itself, print "Ulaz robe".
    if (bUlaz && mPromena > 140) {
        s.izvestaj = QStringLiteral("Ulaz robe NC");
    } else if (bUlaz) {
        s.izvestaj = QStringLiteral("Ulaz robe");
    } else if (cPromena && cPromena->Interni()) {
        s.izvestaj = QStringLiteral("Izlaz robe interni");
        s.parametri.append({QStringLiteral("lblUObjekat"), cboObjekat1->currentText()});
    } else {
        s.izvestaj = QStringLiteral("Izlaz robe");
    }
    // Added after the choice, so "Izlaz robe interni" becomes "Izlaz robe interni PDV"; the NC
    // report keeps its plain name.
    if (bMarevanka && s.izvestaj != QLatin1String("Ulaz robe NC"))
        s.izvestaj += kMarevanka;
    stampac()(s, rs);
}

QString frmRobno::NazivPromene(qint32 promena)
{
    const QString nepoznata = QStringLiteral("Dokument");
    if (!conRobno)
        return nepoznata;
    if (!rsPromene)
        rsPromene = std::make_unique<ado::Recordset>();
    // Opened on the first call and searched by later ones. After a failed open the recordset is
    // still closed, so the next call tries again; the caller meanwhile gets the general name.
    if (!rsPromene->isOpen()
        && !rsPromene->open(QStringLiteral("Select * From VrstePromena Where Promena >= 100 Order By Promena"),
                            *conRobno, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        conRobno->clearErrors();
        return nepoznata;
    }
    // The search starts at the first row, wherever the last one stopped. A type below 100 is not
    // among the rows read and comes back as "Dokument".
    if (rsPromene->recordCount() <= 0
        || !rsPromene->find(QStringLiteral("Promena = %1").arg(promena), 0, ado::SearchDirection::Forward,
                            ado::FindStart::First))
        return nepoznata;
    return MojModul::NzTekst(rsPromene->value(QStringLiteral("OpisPromene")));
}

void frmRobno::tbsOpcije_Click(int index)
{
    // A tab bar reports -1 when it has no current tab.
    if (index < 0 || index >= tbsOpcije->count())
        return;
    for (int i = 0; i < tbsOpcije->count() && i < 3; ++i) {
        picOkvir[i]->setVisible(i == index);
        picOkvir[i]->setEnabled(i == index);
    }
    const QString kljuc = tbsOpcije->tabData(index).toString();
    if (kljuc == QLatin1String("Tabela")) {
        grid->show();
        // A second click on the tab keeps the model already shown.
        if (!grid->model() && rs0) {
            m_modelLista = std::make_unique<ado::RecordsetModel>(rs0.get());
            grid->setModel(m_modelLista.get());
        }
    } else if (kljuc == QLatin1String("Detalji")) {
        if (grid->model()) {
            // The grid lets go of the model before it is destroyed.
            grid->setModel(nullptr);
            m_modelLista.reset();
        }
    } else if (kljuc == QLatin1String("prenos")) {
        PripremiPrenos();
    }
}

void frmRobno::PripremiPrenos()
{
    // Set before the check for a current row, so it follows the direction even with no document.
    fraKopija->setEnabled(bUlaz);
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    // Refilled at each opening of the tab, so anything typed here before is replaced. Location 01
    // and document 15 propose 01-15.zip in the home folder.
    txtKopija[1]->setText(rs0->value(QStringLiteral("Datum")).toDate().toString(app::opcije().FormatDatuma));
    txtKopija[2]->setText(QStringLiteral("227"));
    // The transport file's place is the user's folder: the program has no
    // drive letters to propose.
    txtFajl->setText(QDir::toNativeSeparators(
        QDir(QStandardPaths::writableLocation(QStandardPaths::HomeLocation))
            .filePath(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed() + u'-'
                      + MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed()
                      + QStringLiteral(".zip"))));
    if (bUlaz)
        txtKopija[0]->setFocus();
    else if (txtFajl->isVisible())
        txtFajl->setFocus();
}

} // namespace vrk::goods
