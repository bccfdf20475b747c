// The item form's lookup lists, its grid's columns, the type and group
// boxes that keep their lists in step, and the item list print.
#include "master/items/frmArtikli.h"

#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/PuniListu.h"
#include "master/items/ArtikliLite.h"
#include "master/items/ArtikliPodaci.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/util/SearchModule.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace vrk::master {

using ado::Recordset;

void frmArtikli::PuniTarife()
{
    if (m_con)
        ArtikliLite::PuniTarife(cboTarifa, *m_con);
}

// Fills the lists in a fixed order, each replacing its earlier content. The subgroups come first
// because their failure can end the whole run.
void frmArtikli::PuniListe()
{
    if (!m_con)
        return;
    const app::Opcije& o = app::opcije();
    // A null result has two causes. If Podgrupe does not exist in the database, only this list is
    // skipped and the others are still filled; if it does exist, the query itself has failed.
    std::unique_ptr<Recordset> pg = artikli::otvoriPodgrupe(*m_con, o.OpcijaOmra, app::appState().Godina);
    if (pg) {
        MojModul::PuniListu(cboPodgrupa, QStringLiteral("Podgrupa"), pg.get(), 0,
                            {QStringLiteral("Podgrupa"), QStringLiteral("Naziv")});
    } else if (db::catalogHasRelation(*m_con, QStringLiteral("Podgrupe"), db::RelationKind::TableOrView)) {
        return;   // a failing subgroup query leaves the other lists empty
    }
    if (std::unique_ptr<Recordset> h = artikli::otvoriHladjenje(*m_con)) {
        // The cooling box is made visible only here, once its source has been opened.
        MojModul::PuniListu(cboHladnjenje, QStringLiteral("Id"), h.get(), 0, {QStringLiteral("Id"), QStringLiteral("Naziv")});
        cboHladnjenje->show();
    }
    // The levels share rsKategorije, so after this loop it stays filtered to level 4, the last
    // one.
    for (int nivo : {2, 5, 6, 7, 4})
        PuniKategorije(nivo);
    if (bImaTipPr)
        txt(QStringLiteral("txtTip_0"))->setProperty("DataField", QStringLiteral("TipPr"));
    // tipoviArtikla may change this through the pointer; otherwise the first entry is selected.
    int izabran = 0;
    cboTip->clear();
    cboTip->addItems(artikli::tipoviArtikla(bImaTipPr, app::konfiguracija().Barkod, &izabran));
    cboTip->setCurrentIndex(izabran);
}

void frmArtikli::PuniKategorije(int nivo)
{
    // A level outside 2 and 4 to 7 has no list, and the call ends before the database is touched.
    QComboBox* lista = nivo == 2 ? cboGrupa
                       : nivo == 4 ? cboKategorija
                       : nivo == 5 ? cboBrend
                       : nivo == 6 ? cboSezona
                       : nivo == 7 ? cboKolekcija
                                   : nullptr;
    if (!lista || !m_con)
        return;
    // A level without rows gets its default row, and the list is read
    // again with it.
    artikli::osigurajNivo(*m_con, nivo);
    if (!rsKategorije || !rsKategorije->isOpen())
        rsKategorije = artikli::otvoriKategorije(*m_con);
    else
        rsKategorije->requery();
    if (!rsKategorije)
        return;
    // One recordset serves all the levels, so the filter of the previous call is dropped before
    // the next is set.
    rsKategorije->clearFilter();
    rsKategorije->setFilter(QStringLiteral("Nivo = %1").arg(nivo));
    ArtikliLite::PuniListuKategorija(lista, rsKategorije.get(), nivo == 2 || nivo == 4);
}

void frmArtikli::IzaberiPartnera()
{
    Partner* p = cPartner();
    if (!p)
        return;
    p->Trazi();
    // The previous choice is closed even when the search brings nothing, so m_izbor never keeps an
    // outdated partner. A clone has its own current row, so moving in it does not move the
    // partner's recordset.
    MojModul::ZatvoriRecordset(m_izbor);
    if (p->Recordset() && p->Recordset()->isOpen())
        m_izbor = p->Recordset()->clone();
}

void frmArtikli::PodesiGrid()
{
    DataGrid* g = m_grid;
    const app::Opcije& o = app::opcije();
    // Adds one column and returns it for further settings. An empty format leaves the column's
    // number format untouched.
    auto kolona = [g](const QString& naslov, const QString& polje, int poravnanje, int sirina,
                      const QString& format = QString(), int najviseZnakova = 0) {
        DataGridColumn* c = g->addColumn(naslov, polje);
        c->setAlignment(poravnanje);
        c->setWidth(sirina);
        if (!format.isEmpty())
            c->setNumberFormat(format);
        c->setMaxLength(najviseZnakova);
        return c;
    };
    const int opste = DataGridColumn::General, desno = DataGridColumn::Right;
    // The old columns go first, so a repeated call rebuilds the grid instead of doubling its
    // columns. The options decide which columns follow, so positions after the price are not
    // fixed.
    g->clearColumns();
    ArtikliLite::dodajArtikalKolonu(g);
    kolona(QStringLiteral("Naziv"), QStringLiteral("NazivArtikla"), opste, 2250);
    kolona(QStringLiteral("Jm"), QStringLiteral("Jm"), opste, 450);
    kolona(QStringLiteral("Tarifa"), QStringLiteral("Tarifa"), opste, 494);
    kolona(QStringLiteral("Dobavljač"), QStringLiteral("Dobavljac"), opste, 824);
    kolona(QStringLiteral("Cijena"), QStringLiteral("Cena"), desno, 900, o.FormatPrCena);
    if (o.MPCena)
        kolona(QStringLiteral("Mp.Cena"), QStringLiteral("MPCena"), desno, 900, o.FormatMPCena);
    kolona(QStringLiteral("Kategorija"), QStringLiteral("Kategorija"), opste, 824);
    kolona(QStringLiteral("Grupa"), QStringLiteral("Grupa"), opste, 824);
    if (app::konfiguracija().Barkod)
        // The barcode is unique where given: an emptied cell frees it.
        kolona(QStringLiteral("Barkod"), QStringLiteral("Barkod"), opste, 1200)->setEmptyAsNull(true);
    else
        kolona(QStringLiteral("Kat.broj"), QStringLiteral("ISBN"), opste, 1000);
    kolona(QStringLiteral("Grama"), QStringLiteral("Grama"), desno, 750, QStringLiteral("0"), 4);
    if (o.OpcijaOmra) {
        kolona(QStringLiteral("Kom.Pak"), QStringLiteral("Pakovanje"), desno, 750, QStringLiteral("0"), 5);
        kolona(QStringLiteral("Tr.Pak"), QStringLiteral("TrPak"), desno, 750, QStringLiteral("0.00"), 5);
        kolona(QStringLiteral("Bruto Težina"), QStringLiteral("Tezina"), desno, 750, QStringLiteral("0.0000"));
        kolona(QStringLiteral("Neto Težina"), QStringLiteral("NetoTezina"), desno, 750, QStringLiteral("0.0000"));
        kolona(QStringLiteral("Carina%"), QStringLiteral("Carina"), desno, 750, QStringLiteral("0.00"), 5);
    }
    g->setAllowUpdate(true);
}

// Index 1 drives the group list; any other index drives the type list. In both, the text in the
// box leads and the list follows it.
void frmArtikli::txtTip_Change(int index)
{
    QLineEdit* e = txt(QStringLiteral("txtTip_%1").arg(index));
    if (!e)
        return;
    const QString t = e->text();
    QString bezBlankova = t;
    while (bezBlankova.endsWith(u' '))
        bezBlankova.chop(1);
    if (index == 1) {
        // Empty text clears the selection. Otherwise trailing blanks are cut and exactly one is
        // added, so the search does not depend on how many were typed.
        cboGrupa->setCurrentIndex(t.isEmpty() ? -1 : SearchModule::TraziUListi(cboGrupa, bezBlankova + u' ', -1, false));
        return;
    }
    // The number at the start of the text; 0 when there is none.
    int kraj = 0;
    const QString s = t.trimmed();
    // A sign is accepted only as the first character, and reading stops at the first character
    // that fits no number: "3 abc" gives 3, "abc" gives 0. Text such as "1.2.3" is collected
    // whole, fails to convert and also counts as 0.
    while (kraj < s.size() && (s[kraj].isDigit() || (kraj == 0 && (s[kraj] == u'-' || s[kraj] == u'+')) || s[kraj] == u'.'))
        ++kraj;
    bool ok = false;
    const double v = s.left(kraj).toDouble(&ok);
    const double vrednost = ok ? v : 0;
    // Numbers below 7 are positions in the type list, so "3" selects the fourth entry and "-1"
    // clears the selection. From 7 upwards the text itself is searched for in the list.
    if (vrednost < 7) {
        const int pozicija = int(std::nearbyint(vrednost));
        // A position outside the list leaves the list as it was.
        if (pozicija >= -1 && pozicija < cboTip->count())
            cboTip->setCurrentIndex(pozicija);
        return;
    }
    cboTip->setCurrentIndex(SearchModule::TraziUListi(cboTip, bezBlankova + u' ', -1, false));
}

void frmArtikli::txtTip_GotFocus(int index)
{
    MojModul::OznaciTekst(txt(QStringLiteral("txtTip_%1").arg(index)), false);
}

void frmArtikli::StampajSifarnik()
{
    if (!rs0)
        return;
    // The model is built once and reused by later prints.
    if (!m_model)
        m_model = std::make_unique<ado::RecordsetModel>(rs0);
    // KontrolaBarkodova may have left the grid without a model, so it is bound again before
    // printing. The grid reads rs0 itself, so a filter set on it also applies to the print.
    m_grid->setModel(m_model.get());
    ArtikliLite::StampajSifarnik(m_grid);
}

} // namespace vrk::master
