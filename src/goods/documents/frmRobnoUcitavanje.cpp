// Reading the lines of the document the header list stands on.  The lines
// are a join of RobnoStavke with the items; an edit writes only the line
// table and reads the edited line back with its item columns.
#include "goods/documents/frmRobno.h"

#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>

namespace vrk::goods {

namespace {

QString upitStavki(qint32 protokol)
{
    return QStringLiteral("SELECT RobnoStavke.*, Artikli.Artikal as Artikal, Artikli.Barkod, Artikli.NazivArtikla as "
                          "Naziv, Artikli.Jm, Artikli.Sifra As ArtikliSifra FROM RobnoStavke Left Join Artikli On "
                          "RobnoStavke.Sifra = Artikli.Sifra Where RobnoStavke.Protokol = ")
           + QString::number(protokol);
}

} // namespace

void frmRobno::PostaviZaglavlje()
{
    // An internal document moves goods between the firm's own locations:
    // the counter-location instead of partner, payment and VAT fields.
    const bool interni = cPromena && cPromena->Interni();
    const bool pdv = app::opcije().PdvAktivan;
    Frame1->setTitle(cPromena ? cPromena->Naziv() : QString());
    lbluObjekat->setText(bUlaz ? QStringLiteral("Iz Objekta") : QStringLiteral("U Objekat"));
    for (QLabel* l : std::as_const(lblProm))
        l->setVisible(!interni);
    for (QLabel* l : std::as_const(lblPDV))
        l->setVisible(pdv && !interni);
    for (int i = 2; i < int(std::size(txtZagl)); ++i)
        if (txtZagl[i])
            txtZagl[i]->setVisible(!interni && (pdv || i <= 6));
    for (QComboBox* c : cboPdv)
        c->setVisible(pdv && !interni);
    prikaziNazivPartnera(false);
    cboPlacanje->setVisible(!interni);
    txtObjekat1->setVisible(interni);
    cboObjekat1->setVisible(interni);
    // The counter-location caption goes with its boxes.
    lbluObjekat->setVisible(interni);
    visinaZaglavlja();
}

void frmRobno::visinaZaglavlja()
{
    // The designed heights, unless the font and style need more to show
    // every visible row whole.
    const bool interni = cPromena && cPromena->Interni();
    const bool pdv = app::opcije().PdvAktivan;
    Frame1->layout()->invalidate();
    Frame1->setFixedHeight(
        qMax(twipsToPixelsY(interni ? 975 : pdv ? 2415 : 1690), Frame1->minimumSizeHint().height()));
}

void frmRobno::rs0_FetchComplete()
{
    bFetchGotov = true;
}

void frmRobno::rs0_MoveComplete()
{
    if (!bUcitano) {
        // The first real move lays the grid out anew.
        mPromenaPrikaz = 0;
        return;
    }
    if (rs0 && rs0->isOpen() && rs0->recordCount() == 0 && Navigator->formMode() != RecordNavigator::EntryMode
        && rs0->editMode() != ado::EditMode::Add) {
        // The list holds no document (its last one deleted): nothing of the
        // one shown before stays, neither its lines and totals nor what the
        // status line said of it, and there is nothing to post.
        zatvoriStavke();
        if (mProtokol != 0)
            app::statusText(QString());
        mProtokol = 0;
        cmdKnjizi->setEnabled(false);
        return;
    }
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof() || !conRobno)
        return;
    zatvoriStavke();
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        cmdKnjizi->setEnabled(true);
    // The partner's name label follows the row as a bound control does.
    lblDobavljac[0]->setText(rs0->value(QStringLiteral("NazivFirme")).toString().trimmed());
    if (Navigator->formMode() == RecordNavigator::EntryMode || rs0->editMode() == ado::EditMode::Add
        || (rs0->status() & ado::RecordDeleted))
        return;

    const qint32 protokol = rs0->value(QStringLiteral("Protokol")).toInt();
    // What the status line said of the document left (its posting, its
    // storno's original) is not said of this one.
    if (mProtokol != 0 && protokol != mProtokol)
        app::statusText(QString());
    mProtokol = protokol;
    const QVariant promenaReda = rs0->value(QStringLiteral("Promena"));
    const qint32 promena = promenaReda.toInt();
    bUlaz = !promenaReda.isNull() && promenaReda.toString().trimmed().startsWith(u'1');

    // Prices, stock and rates of the articles entered are those of the
    // document's location and date.
    if (master::clsArtikal* artikal = master::napraviCArtikal()) {
        artikal->setObjekat(rs0->value(QStringLiteral("Objekat")).toString().trimmed());
        artikal->mDod = rs0->value(QStringLiteral("Datum")).toDate();
    }

    if (!rs1) {
        rs1 = std::make_unique<ado::Recordset>();
        cuvajStavkeKnjizenog();
    }
    const QString upit = upitStavki(mProtokol);
    rs1->setUpdateResync(ado::ResyncAll);
    // Lines in the order they were entered; a failed read shows none.
    if (!rs1->open(upit + QStringLiteral(" ORDER BY RobnoStavke.RedBroj"), *conRobno, ado::CursorType::Static,
                   ado::LockType::Optimistic))
        return;
    rs1->setUniqueTable(QStringLiteral("RobnoStavke"));
    rs1->setResyncCommand(upit + QStringLiteral(" AND RobnoStavke.Protokol = ? AND RobnoStavke.RedBroj = ? "));

    // The row's payment kind; an unknown one leaves the choice as it was.
    const QVariant placanje = rs0->value(QStringLiteral("Placanje"));
    for (int i = 0; !placanje.isNull() && i < cboPlacanje->count(); ++i)
        if (cboPlacanje->itemData(i).toInt() == placanje.toInt()) {
            cboPlacanje->setCurrentIndex(i);
            break;
        }

    if (promena != mPromenaPrikaz) {
        mPromenaPrikaz = promena;
        bMarevanka = (promena == 120 || promena == 124) ? false : bMarevankaIni;
        if (cPromena)
            cPromena->setPromena(promena);
        PostaviKoloneStavki();
        PostaviZaglavlje();
    }
    m_modelStavke = std::make_unique<ado::RecordsetModel>(rs1.get());
    grdStavke->setModel(m_modelStavke.get());
    grdStavke->show();
    PrikaziZbirove();
}

} // namespace vrk::goods
