// What the report window does while a named report renders: the firm's
// header, bank accounts and letterhead, the caller's values, the article
// code, purchase prices by right, colours, the program's imprint, Cyrillic
// print, and the component's errors in words.
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/LatToCir.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/ValueFormat.h"
#include "reports/window/frmIzvestajiStanje.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

namespace vrk::reports {

namespace {

QString cir(const QString& s)
{
    return LatToCir::UCirilicu(s);
}

bool imaStampaCirilicom()
{
    return vrk::app::opcijeStampe().StampaCirilicom;
}

// "Ž. R.: <account> - <bank>"
QString ziroRacun(const QString& racun, const QString& banka)
{
    return QStringLiteral("Ž. R.: ") + racun + QStringLiteral(" - ") + banka;
}

QString tekstGreske(int broj, const QString& opis)
{
    switch (broj) {
    case 1000: return QStringLiteral("Nemoguce je pokrenuti izvestaj");
    case 1001: return QStringLiteral("Definicija izveštaja nije pravilno instalirana. Tražite od Merolit odgovarajući XML fajl");
    case 1002: return QStringLiteral("Ovaj izveštaj ne postoji u definiciji izveštaja (XML fajlu)");
    case 1003: return QStringLiteral("Nije pravilno instalirana podrška za baze podataka");
    case 1004: return QStringLiteral("Konekcija prema bazi podataka nije ispravno podešena");
    case 1005: return QStringLiteral("Nemogu da otvorim odgovarajući izvor podataka (proveri RecordSource string)");
    case 1013: return QStringLiteral("Nemogu da sortiram listu");
    case 1017: return QStringLiteral("Neispravan skript u izveštaju");
    default: return opis;
    }
}

} // namespace

void frmIzvestaji::povezi(Report& r)
{
    connect(&r, &Report::reportStart, this, &frmIzvestaji::pocetakIzvestaja);
    connect(&r, &Report::reportEnd, this, &frmIzvestaji::krajIzvestaja);
    connect(&r, &Report::noData, this, &frmIzvestaji::nemaPodataka);
    connect(&r, &Report::page, this, &frmIzvestaji::strana);
    connect(&r, &Report::sectionFormat, this, &frmIzvestaji::formatSekcije);
    connect(&r, &Report::sectionPrint, this, &frmIzvestaji::stampaSekcije);
    connect(&r, &Report::error, this, &frmIzvestaji::greska);
}

void frmIzvestaji::pocetakIzvestaja()
{
    Report& r = *d->izvestaj;
    const auto& f = vrk::app::appState();
    cmdStop->setText(QStringLiteral("Stop"));
    postaviPanel(1, QStringLiteral("Kreiranje izveštaja u toku, pritisni Esc ili Stop dugme za prekid"));

    d->adresa = f.AdresaFirme.isEmpty() ? QString() : f.AdresaFirme + QStringLiteral(", ");
    if (!NaslovDokumenta.isEmpty()) {
        if (ReportField* p = r.field(QStringLiteral("NaslovDokumenta")))
            p->setText(NaslovDokumenta);
        setWindowTitle(QStringLiteral("Izvestaji - ") + NaslovDokumenta);
    }
    if (!UslovDokumenta.isEmpty())
        if (ReportField* p = r.field(QStringLiteral("lblUslov")))
            p->setText(UslovDokumenta);

    QString& a = d->adresa;
    if (!f.TelefonFirme.isEmpty())
        a += QStringLiteral("Telefon: ") + f.TelefonFirme + QStringLiteral(", ");
    if (!f.FaxFirme.isEmpty())
        a += QStringLiteral("Fax: ") + f.FaxFirme + QStringLiteral(", ");
    if (!f.MaticniBrojFirme.isEmpty())
        a += QStringLiteral("matični broj: ") + f.MaticniBrojFirme + QStringLiteral(", ");
    if (!f.SifraDelatnosti.isEmpty())
        a += QStringLiteral("šifra delatnosti: ") + f.SifraDelatnosti + QLatin1Char(' ');
    if (!f.RegBrojFirme.isEmpty())
        a += (vrk::app::opcije().MDobro ? QStringLiteral(" ") : QStringLiteral("\r\n")) + QStringLiteral("PDV reg. broj: ")
             + f.RegBrojFirme + QStringLiteral(", ");
    if (!f.PibFirme.isEmpty())
        a += QStringLiteral("PIB: ") + f.PibFirme + QStringLiteral(", ");
    if (a.endsWith(QLatin1String(", ")))
        a.chop(2);

    const QString konekcija = db::runState().KonekcijaBaze;
    if (ReportField* p = r.field(QStringLiteral("conString")))
        p->setText(konekcija);
    if (m_imeIzvestaja == QLatin1String("RNalogZatvorenDet"))
        if (ReportField* s = r.field(QStringLiteral("Subreport")); s && s->subreport())
            if (ReportField* p = s->subreport()->field(QStringLiteral("conString")))
                p->setText(konekcija);

    if (!d->parIme[0].isEmpty()) {
        for (int i = 0; i < Imenovani::BrojParametara; ++i) {
            const QString& ime = d->parIme[size_t(i)];
            if (ime.isEmpty())
                continue;
            ReportField* p = r.field(ime);
            if (!p)
                continue;
            if (ime == QLatin1String("picQrcode")) {
                p->setPicture(d->parVrednost[size_t(i)]);
            } else {
                // A value, never an expression: the caller's text prints as it is.
                p->setCalculated(false);
                const QVariant& iznos = d->parIznos[size_t(i)];
                p->setText(iznos.isValid() ? formatValue(Value(iznos.value<Money>()),
                                                         p->format.isEmpty() ? QStringLiteral("#,##0.00") : p->format)
                                           : d->parVrednost[size_t(i)]);
            }
        }
    }

    d->memoSlika.clear();
    d->memoTekst.clear();
    switch (vrk::app::konfiguracija().Memorandum) {
    case 0: d->adresa.clear(); break;
    case 1:
        d->memoSlika = f.SlikaFirme;
        d->memoTekst = f.NazivFirme;
        d->adresa.clear();
        break;
    case 2:
        d->memoSlika = f.SlikaFirme;
        d->memoTekst = f.NazivFirme;
        break;
    case 3: d->memoTekst = f.NazivFirme; break;
    default: break;
    }

    if (d->detalj != 0)
        if (ReportSection* s = r.section(QStringLiteral("Detail")))
            s->height = d->detalj;

    const qint32 boja = vrk::app::prekidaci().Boja;
    if (m_imeIzvestaja != QLatin1String("Paragon blok") && boja != 0) {
        const QRgb nova = fromColorNumber(boja);
        auto oboji = [nova](QRgb& c) {
            const QRgb rgb = c & 0xFFFFFF;
            if (rgb != 0 && rgb != 0xFFFFFF)
                c = nova;
        };
        for (ReportField* p : r.fields()) {
            oboji(p->foreColor);
            oboji(p->backColor);
            oboji(p->borderColor);
        }
    }
}

void frmIzvestaji::krajIzvestaja()
{
    cmdStop->setText(QStringLiteral("&Izlaz"));
    postaviPanel(1, QStringLiteral("Izveštaj spreman"));
}

void frmIzvestaji::nemaPodataka(bool* cancel)
{
    showMessage(QStringLiteral("Nema podataka za izveštaj"));
    *cancel = true;
}

void frmIzvestaji::strana(int broj)
{
    if (!cmdStop->isEnabled())
        cmdStop->setEnabled(true);
    postaviPanel(2, QStringLiteral("Strana: ") + QString::number(broj));
    // Stop and Esc must reach the window while it renders.
    QApplication::processEvents();
}

void frmIzvestaji::poljeSekcije(ReportField& p, bool& slikaUzeta, bool& memo)
{
    const auto& f = vrk::app::appState();
    const bool cirilica = imaStampaCirilicom();
    const QString ime = p.name().toUpper();
    bool prevedi = true;
    auto akoIma = [&p](const QString& v) {
        if (!v.isEmpty())
            p.setText(v);
    };

    if (ime == QLatin1String("LBLREKLAMA")) {
        prevedi = false;
    } else if (ime == QLatin1String("ZIRORACUNI")) {
        if (!ZiroRacuni.isEmpty()) {
            p.setText(QStringLiteral("Žiro račun:\n") + ZiroRacuni);
        } else {
            QString t = f.ZiroRacunFirme + QStringLiteral(" - ") + f.BankaFirme;
            if (vrk::app::opcije().MDobro)
                t = QStringLiteral("Žiro račun:\n") + t;
            const QString* racuni[] = {&f.ZiroRacun1Firme, &f.ZiroRacun2Firme, &f.ZiroRacun3Firme};
            const QString* banke[] = {&f.Banka1Firme, &f.Banka2Firme, &f.Banka3Firme};
            for (int i = 0; i < 3; ++i)
                if (!racuni[i]->isEmpty())
                    t += QLatin1Char('\n') + *racuni[i] + QStringLiteral(" - ") + *banke[i];
            p.setText(t);
            p.font.size = f.ZiroRacun3Firme.isEmpty() ? 11 : 10;
        }
    } else if (ime == QLatin1String("ZIRORACUN")) {
        p.setText(ziroRacun(f.ZiroRacunFirme, f.BankaFirme));
    } else if (ime == QLatin1String("ZIRORACUN1") || ime == QLatin1String("ZIRORACUN2")
               || ime == QLatin1String("ZIRORACUN3")) {
        const int n = ime.right(1).toInt();
        const QString& racun = n == 1 ? f.ZiroRacun1Firme : n == 2 ? f.ZiroRacun2Firme : f.ZiroRacun3Firme;
        const QString& banka = n == 1 ? f.Banka1Firme : n == 2 ? f.Banka2Firme : f.Banka3Firme;
        if (!racun.isEmpty())
            p.setText(ziroRacun(racun, banka));
        else
            prevedi = false;
    } else if (ime == QLatin1String("PIB0") || ime == QLatin1String("PIB")) {
        p.setText(f.PibFirme);
        prevedi = false;
    } else if (ime == QLatin1String("HREGBROJ") || ime == QLatin1String("PDVREGBROJ")) {
        akoIma(f.RegBrojFirme);
        prevedi = false;
    } else if (ime == QLatin1String("SUBREPORT")) {
        Report& r = *d->izvestaj;
        p.visible = bSubreport;
        if (p.text().isEmpty()) {
            p.setText(r.filter);
            for (const char* n : {"Subreport1", "Subreport2"})
                if (ReportField* s = r.field(QString::fromLatin1(n)))
                    s->setText(r.filter);
        }
        if (bUsluge && p.subreport())
            p.subreport()->setRecordSource(f.Godina.toInt() >= 2013
                                               ? QStringLiteral("SELECT * From PorezRacuniUslPDV2 as Racun")
                                               : QStringLiteral("SELECT * From PorezRacuniUslPDV as Racun"));
        prevedi = false;
    } else if (ime == QLatin1String("USLOVDOKUMENTA") || ime == QLatin1String("NASLOVDOKUMENTA")) {
    } else if (ime == QLatin1String("IMEFIRME")) {
        akoIma(f.ImeFirme);
    } else if (ime == QLatin1String("HFIRMA")) {
        akoIma(f.NazivFirme);
    } else if (ime == QLatin1String("MEMORANDUM")) {
        prevedi = false;
        p.pictureMode = PictureMode::Zoom;
        if (!d->memoSlika.isEmpty() && p.setPicture(d->memoSlika)) {
            slikaUzeta = true;
        } else {
            d->memoTekst = f.NazivFirme;
        }
        if (vrk::app::konfiguracija().Memorandum == 1)
            if (ReportSection* zaglavlje = d->izvestaj->section(QStringLiteral("PageHeader")))
                p.height = zaglavlje->height;
    } else if (ime == QLatin1String("TEKSTMEMO")) {
        p.setText(d->memoTekst);
        memo = true;
    } else if (ime == QLatin1String("TEKSTMEMO0") || ime == QLatin1String("TEKSTMEMO1")) {
        p.setText(f.NazivFirme);
    } else if (ime == QLatin1String("ADRESAFIRME")) {
        p.setText(d->adresa);
    } else if (ime == QLatin1String("ADRESAFIRME0") || ime == QLatin1String("ADRESAFIRME1")) {
        p.setText(f.MestoFirme + QStringLiteral(", ") + f.AdresaFirme);
    } else if (ime == QLatin1String("ARTIKALCTL")) {
        prevedi = false;
        const int izbor = vrk::app::opcijeStampe().IzborSifreArtikla;
        static const char* const izrazi[] = {nullptr,
                                             "Barkod",
                                             "Sifra",
                                             "SifraKodDobavljaca",
                                             "KatBroj",
                                             "=Sifra & \"/ kataloški broj:\" & KatBroj",
                                             "=Sifra & \"/ \" & Barkod",
                                             "=Artikal & \"/ \" & Barkod",
                                             "=Sifra & \"/Art.\" & Artikal & \"/ \" & Barkod"};
        if (izbor == 0) {
            const auto& k = vrk::app::konfiguracija();
            if (!k.MaskaArtikal.isEmpty() && p.format.isEmpty())
                p.format = k.MaskaArtikalIz;
        } else if (izbor >= 1 && izbor <= 8) {
            p.setCalculated(true);
            p.setText(QString::fromUtf8(izrazi[izbor]));
            if (izbor >= 6)
                p.width = 5000;
        } else if (izbor >= 9) {
            p.setCalculated(false);
            p.setText(QString());
        }
    } else if (ime == QLatin1String("CENACTL")) {
        p.format = vrk::app::opcije().FormatPrCena;
        prevedi = false;
    } else if (ime == QLatin1String("FAKCENACTL") || ime == QLatin1String("MARZAPRCTL")
               || ime == QLatin1String("MARZACTL") || ime == QLatin1String("FAKCENACTL1")) {
        p.visible = vrk::app::prava().PravoNabavneCene && vrk::app::opcijeStampe().PrikaziNabavneCene;
        prevedi = false;
    } else if (ime == QLatin1String("CONSTRING")) {
        p.setText(db::runState().KonekcijaBaze);
        prevedi = false;
    } else if (ime == QLatin1String("HADRESAFIRME")) {
        akoIma(f.AdresaFirme);
    } else if (ime == QLatin1String("HMESTO") || ime == QLatin1String("HOPSTINA")) {
        akoIma(f.MestoFirme);
    } else if (ime == QLatin1String("HTELEFON")) {
        akoIma(f.TelefonFirme);
        prevedi = false;
    } else if (ime == QLatin1String("HFAX")) {
        akoIma(f.FaxFirme);
        prevedi = false;
    } else if (ime == QLatin1String("HMATICNIBROJ")) {
        akoIma(f.MaticniBrojFirme);
        prevedi = false;
    } else if (ime == QLatin1String("HPIB")) {
        akoIma(f.PibFirme);
        prevedi = false;
    } else if (ime == QLatin1String("BARKODSLIKA") || ime == QLatin1String("SLOVIMA")) {
        prevedi = false;
    } else if (ime == QLatin1String("HSIFRADELATNOSTI")) {
        akoIma(f.SifraDelatnosti);
        prevedi = false;
    }

    if (cirilica && prevedi && p.tag.isEmpty() && !p.isCalculated())
        p.setText(cir(p.text()));
}

void frmIzvestaji::formatSekcije(int s)
{
    if (d->formatirane.count(s))
        return;
    Report& r = *d->izvestaj;
    ReportSection* sekcija = r.section(s);
    const bool cirilica = imaStampaCirilicom();
    bool slikaUzeta = false;
    bool memo = false;
    bool imaReklamu = false;
    if (sekcija) {
        for (const auto& p : sekcija->fields()) {
            if (p->tag.isEmpty())
                p->font.charset = cirilica ? 204 : 238;
            if (p->name().compare(QLatin1String("LBLREKLAMA"), Qt::CaseInsensitive) == 0)
                imaReklamu = true;
            poljeSekcije(*p, slikaUzeta, memo);
        }
    }
    d->formatirane.insert(s);

    const auto& f = vrk::app::appState();
    const int opcija = vrk::app::konfiguracija().Memorandum;
    if (s == 1 || s == 3 || s == 5 || s == 7) {
        ReportField* tekstMemo = r.field(QStringLiteral("TekstMemo"));
        const bool slikaITekst = opcija == 1 || opcija == 2;
        if (slikaUzeta) {
            if (slikaITekst && memo && tekstMemo)
                tekstMemo->visible = false;
        } else if (slikaITekst) {
            if (!d->memoTekst.isEmpty() && memo && tekstMemo) {
                tekstMemo->setText(cirilica ? cir(d->memoTekst) : d->memoTekst);
                tekstMemo->visible = true;
            }
        } else if (memo && tekstMemo && !xmlFile().right(11).toUpper().endsWith(QLatin1String("FAKTURE.XML"))
                   && !m_imeIzvestaja.left(5).toUpper().startsWith(QLatin1String("LAGER"))) {
            tekstMemo->setText(cirilica ? cir(f.NazivFirme) : f.NazivFirme);
            tekstMemo->visible = true;
        }
    }
    if (s == 4) {
        const QString otisak = MojModul::NapomenaStampe();
        if (imaReklamu) {
            if (ReportField* p = r.field(QStringLiteral("lblReklama"))) {
                p->setText(otisak);
                p->width = 10000;
            }
        } else if (!m_imeIzvestaja.toUpper().contains(QLatin1String("VIRMAN"))) {
            ReportField* p = r.addField(QStringLiteral("lblReklama"), 4);
            p->setCalculated(false);
            p->setText(otisak);
            p->left = 0;
            p->top = 0;
            p->width = 10000;
            p->height = 180;
            p->font.size = 6;
            p->visible = true;
        }
    }
}

void frmIzvestaji::stampaSekcije(int s)
{
    if (!imaStampaCirilicom())
        return;
    ReportSection* sekcija = d->izvestaj ? d->izvestaj->section(s) : nullptr;
    if (!sekcija)
        return;
    for (const auto& p : sekcija->fields()) {
        // Only texts: numbers, dates and nulls have no letters to convert.
        if (p->tag.isEmpty() && p->isCalculated() && p->value().isString())
            p->setValue(Value(cir(p->value().toString())));
    }
}

void frmIzvestaji::greska(int broj, const QString& opis)
{
    showMessage(QStringLiteral("Desila se greška kod štampe izveštaja: ") + QString::number(broj) + QStringLiteral("\r\n")
                + tekstGreske(broj, opis));
}

} // namespace vrk::reports
