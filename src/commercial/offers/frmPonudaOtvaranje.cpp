// The editor's data: the opening of its connection and header list with
// the tables made on first use, the line layout, the lines of the header
// shown and the offer's total.
#include "commercial/offers/frmPonuda.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/offers/PonudeTabele.h"
#include "core/session/OpenConnection.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"

#include <QtCore/QCoreApplication>

namespace vrk::commercial::ponude {

namespace {

const QString kFormatIznosa = QStringLiteral("#,##0.00");

struct Kolona
{
    const char* naslov;
    const char* polje;
    int sirina;
    int poravnanje;  // 0 left, 1 right, 2 centre
    QString format;
    bool prikazana;
    bool zakljucana;  // locked against typing
    bool bezFokusa;
};

QList<Kolona> koloneStavki(Dokument d)
{
    const bool p = d == Dokument::Ponuda;
    const QString cena = app::opcije().FormatPrCena.isEmpty() ? kFormatIznosa : app::opcije().FormatPrCena;
    QList<Kolona> k{
        {"Naziv Artikla", "Naziv", 0, 0, {}, true, true, true},
        {"Jm", "Jm", 490, 2, {}, true, true, true},
        // Hidden, so nobody types into it; the article look-up writes it.
        {"Sifra", "Sifra", 840, 0, {}, false, false, p},
        {"Pakovanje", "Pakovanje", 850, 1, QStringLiteral("0.00"), true, p, p},
        {"Paketa", "Paketa", p ? 700 : 850, 1, QStringLiteral("0.00"), true, false, false},
        {"Kolicina", "Kolicina", 1200, 1, {}, true, false, false},
        {p ? "Prodajna Cijena" : "Cijena", "Cena", 975, 1, cena, true, false, false},
    };
    if (p)
        k << Kolona{"Rabat %", "Rabat", 600, 1, kFormatIznosa, true, false, false}
          << Kolona{"Iznos", "Iznos", 945, 1, kFormatIznosa, true, false, false};
    // The line's keys and tax: out of sight, written by the form.
    for (const char* s : {"Broj", "RedBroj", "Tarifa", "Stopa"})
        k << Kolona{s, s, 0, 0, {}, false, false, true};
    if (!p)
        k << Kolona{"Rabat", "Rabat", 0, 0, {}, false, false, true};
    return k;
}

} // namespace

// ---- opening ----------------------------------------------------------------------------------

bool frmPonuda::OtvoriDB()
{
    if (!conForma)
        conForma = std::make_unique<ado::Connection>();
    else if (conForma->isOpen())
        conForma->close();
    // The tables made on the first failure are opened on the second pass.
    for (int prolaz = 0; prolaz < 2; ++prolaz) {
        if (otvoriKorake())
            return true;
        bool ponovi = false;
        if (!obradiGreskuOtvaranja(&ponovi) || !ponovi)
            return false;
    }
    return false;
}

bool frmPonuda::otvoriKorake()
{
    const OblikPonude& o = oblikDokumenta();
    grdStavke->setModel(nullptr);
    m_modelStavki.reset();
    if (!conForma->ensureOpen() && !app::openWithCredentials(*conForma, db::runState().KonekcijaBaze))
        return false;
    Navigator->setRecordset(nullptr);
    rs1.reset();
    rs0.reset();
    // Both tables must be there: the line table is probed before the list
    // is read, so that a missing one is made (or reported) by the opening.
    {
        ado::Recordset proba;
        if (!proba.open(QStringLiteral("Select * from %1 Where 1 = 0").arg(o.stavke), *conForma))
            return false;
    }
    rs0 = std::make_unique<ado::Recordset>();
    rs0->setUpdateResync(15);
    if (!rs0->openAsync(upitZaglavlja(m_dokument), *conForma, ado::LockType::Optimistic))
        return false;
    rs0->setUniqueTable(o.zaglavlja);
    rs0->setResyncCommand(resyncZaglavlja(m_dokument));
    // The first rows are there at once; the rest arrive while the user works.
    while (rs0->isFetching() && rs0->recordCount() == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (rs0->lastError().isError() && rs0->recordCount() == 0)
        return false;
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    // An older line table gets the columns it lacks, whether or not a
    // header is there to show them.
    if (!dopuniKoloneStavki(*conForma, m_dokument))
        return false;
    Navigator->setActive(true);
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    // A goods receipt prints as a receipt elsewhere; the two documents here
    // print, mail or go to a sheet.
    Navigator->setAllowPrint(!m_prijemnica);
    Navigator->setRecordset(rs0.get());
    // The current header's lines, with the columns the upgrade may have added.
    rs0_MoveComplete();
    return true;
}

bool frmPonuda::obradiGreskuOtvaranja(bool* ponovi)
{
    const OblikPonude& o = oblikDokumenta();
    *ponovi = false;
    const ado::AdoErrors greske = conForma->errors();
    if (greske.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), MsgOkOnly);
        return false;
    }
    const ado::AdoError& prva = greske.first();
    if (prva.sqlState == QLatin1String("42S02") || prva.sqlState == QLatin1String("3078")) {
        ado::Connection* baza = db::runState().conBaza;
        if (!baza || !KreirajTabele(*baza, m_dokument)) {
            if (baza)
                baza->clearErrors();
            MojModul::PrikaziPoruku(o.porukaNisu, MsgOkOnly);
            return false;
        }
        MojModul::PrikaziPoruku(o.porukaKreirane, MsgOkOnly);
        conForma->clearErrors();
        *ponovi = true;
        return true;
    }
    // The offer lists every error of its connection in the report.
    bool jeBroj = false;
    const int broj = prva.nativeCode.toInt(&jeBroj);
    MojModul::PrijaviGresku(o.tagGreske, jeBroj ? broj : 0,
                            o.tekstGreske + prva.sqlState + u' ' + prva.description, true, true,
                            m_dokument == Dokument::Ponuda ? conForma.get() : nullptr);
    return false;
}

// ---- the lines of the header shown ---------------------------------------------------------------

void frmPonuda::rs0_MoveComplete()
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof() || !conForma) {
        // No header is current (the last one was deleted): the grid shows
        // no lines, and offers no row to type under a header that is gone.
        if (rs0 && rs0->isOpen() && rs0->editMode() == ado::EditMode::None && grdStavke) {
            grdStavke->setModel(nullptr);
            m_modelStavki.reset();
            rs1.reset();
            lBroj = 0;
        }
        return;
    }
    const QVariant broj = rs0->value(QStringLiteral("Broj"));
    const qint32 novi = broj.isNull() ? 1 : broj.toInt();
    auto stavke = std::make_unique<ado::Recordset>();
    stavke->setUpdateResync(15);
    if (!stavke->open(upitStavki(m_dokument, novi), *conForma, ado::CursorType::Static, ado::LockType::Optimistic)) {
        // The lines shown stay as they were: the header's own cannot be read now.
        MojModul::PrijaviGresku(oblikDokumenta().forma + QStringLiteral(".rs0_MoveComplete"), 0,
                                stavke->lastError().description, true, true, conForma.get());
        conForma->clearErrors();
        return;
    }
    stavke->setUniqueTable(oblikDokumenta().stavke);
    stavke->setResyncCommand(resyncStavki(m_dokument, novi));
    lBroj = novi;
    grdStavke->setModel(nullptr);
    m_modelStavki.reset();
    rs1 = std::move(stavke);
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (art)
        art->setObjekat(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed());
    vezi();
    if (m_dokument == Dokument::Ponuda)
        PrikaziUkupno();
}

void frmPonuda::vezi()
{
    if (!rs1)
        return;
    m_modelStavki = std::make_unique<ado::RecordsetModel>(rs1.get());
    // The grid keeps its own columns over every recordset it is given.
    grdStavke->setModel(m_modelStavki.get());
}

// ---- the line layout -----------------------------------------------------------------------------

void frmPonuda::PostaviKoloneStavki()
{
    try {
        grdStavke->setVisible(false);
        grdStavke->clearColumns();
        DataGridColumn* artikal = grdStavke->addColumn(QStringLiteral("Artikal"), QStringLiteral("Artikal"));
        artikal->setWidth(1100);
        artikal->setAlignment(Qt::AlignLeft);
        MojModulGrid::PostaviKolonuArtikla(artikal, false);
        for (const Kolona& k : koloneStavki(m_dokument)) {
            DataGridColumn* c = grdStavke->addColumn(QLatin1String(k.naslov), QLatin1String(k.polje));
            c->setWidth(k.sirina);
            c->setAlignment(k.poravnanje == 1 ? Qt::AlignRight : k.poravnanje == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
            c->setVisible(k.prikazana);
            if (!k.format.isEmpty())
                c->setNumberFormat(k.format);
            c->setLocked(k.zakljucana);
            if (k.bezFokusa)
                c->setAllowFocus(false);
        }
        grdStavke->setAllowAddNew(false);
        grdStavke->setAllowDelete(false);
        grdStavke->setAllowUpdate(false);
        grdStavke->setColumnFooters(m_dokument == Dokument::Ponuda);
        grdStavke->setVisible(true);
        if (DataGridColumn* naziv = grdStavke->column(QStringLiteral("Naziv Artikla")); naziv && preostaloZaNaziv(grdStavke) > 0)
            naziv->setWidth(preostaloZaNaziv(grdStavke));
        vezi();
    } catch (...) {
    }
}

// ---- the offer's total ---------------------------------------------------------------------------

void frmPonuda::PrikaziUkupno()
{
    if (m_dokument != Dokument::Ponuda || grdStavke->columnCount() < 10)
        return;
    Money zbir;
    if (rs1 && rs1->isOpen() && rs1->recordCount() > 0) {
        std::unique_ptr<ado::Recordset> kopija = rs1->clone();
        if (!kopija)
            return;
        for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
            zbir += MojModul::NzIznos(kopija->value(QStringLiteral("Iznos")));
    }
    grdStavke->column(7)->setFooterText(QStringLiteral("UKUPNO:"));
    grdStavke->column(9)->setFooterText(VbFormat::money(zbir, kFormatIznosa));
}

} // namespace vrk::commercial::ponude
