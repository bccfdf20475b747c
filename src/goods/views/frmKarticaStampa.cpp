// Printing what the window shows: the card of the item, or the stock of
// the location as a stock list at selling or purchase prices or as the
// lager list of the day, through the report window.
#include "goods/views/frmKartica.h"

#include "core/session/OpcijeStampe.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

void uIzvestaj(const frmKartica::Stampa& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    auto podaci = s.podaci;
    QObject::connect(w, &QObject::destroyed, [podaci] {});
    w->NaslovDokumenta = s.naslov;
    w->UslovDokumenta = s.uslov;
    w->Prikaz(s.izvestaj, podaci.get(), s.filter, QStringLiteral("Robno.xml"), false, false, 0);
    w->otpusti();
}

frmKartica::Stampac& stampac()
{
    static frmKartica::Stampac s = uIzvestaj;
    return s;
}

// A typed value inside a criteria text: a literal with its apostrophes doubled.
QString vrednost(const QString& polje, const QString& tekst)
{
    QString t = tekst;
    t.replace(u'\'', QStringLiteral("''"));
    return polje + QStringLiteral(" = '") + t + u'\'';
}

} // namespace

void frmKartica::postaviStampac(Stampac s) { stampac() = s ? std::move(s) : Stampac(uIzvestaj); }

void frmKartica::cmdStampa_Click()
{
    if (gridKartice->isVisible())
        StampaKartice();
    else
        StampaStanja();
}

static QString period(QLineEdit* const* txt)
{
    auto datum = [](const QString& t) {
        const auto d = MojModul::ProcitajUnetiDatum(t);
        return d ? d->toString(app::opcije().FormatDatuma) : t;
    };
    return QStringLiteral("za period ") + datum(txt[2]->text()) + QStringLiteral(" - ") + datum(txt[3]->text());
}

void frmKartica::StampaKartice()
{
    if (!rsKartice || rsKartice->recordCount() < 1)
        return;
    rsKartice->moveFirst();
    Stampa s;
    s.izvestaj = QStringLiteral("Robna Kartica");
    s.naslov = QStringLiteral("Robna kartica");
    s.uslov = period(txtKartica);
    s.filter = vrednost(QStringLiteral("Artikal"), MojModul::NzTekst(rsKartice->value(QStringLiteral("Artikal"))));
    s.podaci = rsKartice;
    stampac()(s);
}

void frmKartica::StampaStanja()
{
    int oblik = MsgYes;
    if (m_sql) {
        oblik = MojModul::PrikaziPoruku(QStringLiteral("Štampa stanja magacina"), MsgYesNoCancel,
                                        QStringLiteral("Stanje magacina"), QStringLiteral("Stanje;Lager na dan"));
        if (oblik == MsgCancel)
            return;
    }
    if (!rsStanja || !rsStanja->isOpen() || rsStanja->recordCount() < 1)
        return;
    rsStanja->moveFirst();
    Stampa s;
    s.naslov = oblik == MsgYes ? QStringLiteral("Stanje magacina") : QStringLiteral("Lager Lista");
    s.uslov = period(txtKartica);
    if (app::opcije().OpcijaPluva)
        app::opcijeStampe().IzborSifreArtikla = app::konfiguracija().ArtikalBarkodSifra;
    s.podaci = rsStanja;
    s.izvestaj = QStringLiteral("Robno Stanje Magacina");
    if (m_sql && oblik == MsgYes) {
        const int cene = MojModul::PrikaziPoruku(QStringLiteral("Stanje Po nabavnim ili prodajnim cijenama?"),
                                                 MsgYesNoCancel, QStringLiteral("Stanje Magacina"),
                                                 QStringLiteral("Po Prodajnim;Po Nabavnim"));
        if (cene == MsgCancel)
            return;
        if (cene == MsgNo)
            s.izvestaj = QStringLiteral("Robno Stanje MagacinaNC");
    } else if (m_sql) {
        // Nothing fills a table of the day's stock: the lager list prints the stock on screen.
        s.izvestaj = QStringLiteral("Lager lista StanjeMagacina");
    }
    // Several locations' stock is printed whole: no row carries a kind word.
    const QString objekat = txtKartica[0]->text();
    bool vrsta = false;
    for (const char* v : {"mag", "prod", "magb", "magd"})
        vrsta = vrsta || objekat == QLatin1String(v);
    if (!vrsta)
        s.filter = vrednost(QStringLiteral("Objekat"), objekat);
    stampac()(s);
}

} // namespace vrk::goods
