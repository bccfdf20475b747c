// The invoice print run: the set-up row, the pre-print dialog for one
// document or the list grid's selection without it, the print data of the
// goods or service print views, the report window with its title,
// condition and report name, and after the output the postings, the
// reservation refresh and the hand-over to the fiscalisation companion.
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/FakturaForma.h"
#include "invoicing/print/FakturaStampaNazivi.h"

#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/AppPaths.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/BravaKnjizenja.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/PoglediRacuna.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "master/barcodes/modBarKod.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Command.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/Report.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <limits>
#include <optional>

namespace vrk::invoicing {

namespace {

const QString kIzvor = QStringLiteral("Faktura.Stampa");
constexpr qint64 kSintetickiKljuc = 78900000;

QString nzTekst(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

int godina()
{
    return app::appState().Godina.trimmed().toInt();
}

bool tekucaGodina()
{
    return godina() == QDate::currentDate().year();
}

bool nemaObjekta(const ado::Connection& c)
{
    if (c.errors().isEmpty())
        return false;
    const QString s = c.errors().first().sqlState;
    return s == QLatin1String("42S02") || s == QLatin1String("3078");
}

// A head's printed mark: Null or 0 is "not yet".
bool izjavaPrazna(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    const QString t = v.toString().trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

QString datumTekst(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : v.toString();
}

// The pre-print dialog's answers, read from the form the registry showed.
struct Izbor
{
    bool ok = false;
    bool knjiziRobno = false, knjiziFin = false, kopija = false, fiskalizacija = false;
    bool engleski = false, promo = false, instrukcija = true;
    QString naslov, ziroRacuni;
};

Izbor procitajDijalog(QObject* f)
{
    Izbor i;
    if (!f)
        return i;
    i.ok = f->property("OK").toBool();
    i.knjiziRobno = f->property("bKnjiziRobno").toBool();
    i.knjiziFin = f->property("bKnjiziFin").toBool();
    i.kopija = f->property("bKopija").toBool();
    i.fiskalizacija = f->property("bFiskalizacija").toBool();
    i.naslov = f->property("Naslov").toString();
    i.ziroRacuni = f->property("ZiroRacuni").toString();
    i.engleski = f->property("bEngleski").toBool();
    i.promo = f->property("bIzlazPromoMat").toBool();
    const QVariant ins = f->property("bInstrukcija");
    i.instrukcija = !ins.isValid() || ins.toBool();
    return i;
}

} // namespace

QString Faktura::FormirajSlovimaSkript()
{
    return reports::frmIzvestaji::FormirajSlovimaSkript();
}

reports::Report* Faktura::vsr() const
{
    return m_vsr.data();
}

void Faktura::setVsr(reports::Report* r)
{
    if (m_vsr)
        disconnect(m_vsr.data(), nullptr, this, nullptr);
    m_vsr = r;
    m_izrazZbira.clear();
    if (!r)
        return;
    connect(r, &reports::Report::reportStart, this, &Faktura::vsrPocetak);
    // Our report raises the section's format before its fields take the
    // current row's values; the print of the section comes after them,
    // before anything is drawn, which is the moment the marker needs.
    connect(r, &reports::Report::sectionPrint, this, &Faktura::vsrFormatSekcije);
    connect(r, &reports::Report::sectionFormat, this, &Faktura::vsrZbirDokumenta);
}

reports::frmIzvestaji* Faktura::prozorStampe() const
{
    return m_prozorStampe.data();
}

void Faktura::setRsZalihe(std::unique_ptr<ado::Recordset> rs)
{
    m_rsZalihe = std::move(rs);
}

void Faktura::Stampa()
{
    if (!vezan())
        return;
    ado::Connection& c = *m_konekcija;
    const app::Opcije& op = app::opcije();
    const bool ambalaza = app::prekidaci().Ambalaza;

    // 1-2: the set-up row; a missing table is made by the options' loader.
    {
        const QString upit = QStringLiteral("select report, reportusluge, instrukcija from setupf");
        QSqlQuery q;
        bool ok = c.select(q, upit);
        if (!ok && nemaObjekta(c)) {
            UcitajOpcije();
            ok = c.select(q, upit);
        }
        if (ok && q.next()) {
            const QString rep = nzTekst(q.value(0)), repU = nzTekst(q.value(1));
            m_report = m_racunUsluge && !repU.isEmpty() ? repU : rep;
            m_instrukcija = nzTekst(q.value(2));
        }
        c.clearErrors();
    }

    // 3: the packaging lines of a goods document.
    if (ambalaza && !m_racunUsluge)
        Ambalaza();
    if (!naRedu())
        return;

    // 4
    if (m_report.isEmpty()) {
        m_report = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("Report"));
        if (m_report.isEmpty()) {
            m_report = QStringLiteral("Faktura");
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"), m_report);
        }
    }

    // 5
    const bool ekran = app::pregledPreStampe();
    const qint32 promenaGlave = glava(QStringLiteral("Promena")).toInt();
    const bool otpremnica = promenaGlave == 222;

    bool knjiziRobno = false, knjiziFin = false, kopija = false, fiskalizacija = false, promo = false;
    QString naslov, ziroRacuni;
    QList<qint32> brojevi;

    // 6: a selection run prints every selected document without the dialog.
    const QList<qint32> oznaceni = m_forma ? m_forma->oznaceniBrojevi() : QList<qint32>();
    const bool serija = !oznaceni.isEmpty();
    if (serija) {
        const bool oznaci = tekucaGodina();
        for (qint32 b : oznaceni) {
            brojevi << b;
            if (!oznaci)
                continue;
            const QVariant iz = c.scalar(QStringLiteral("SELECT Izjava FROM %1 WHERE Broj = ?").arg(m_tabela0), {b});
            // The printed mark only; it is set again on the next print.
            if (izjavaPrazna(iz))
                (void)c.execute(QStringLiteral("UPDATE %1 SET Izjava = 1 WHERE Broj = ?").arg(m_tabela0), {b});
        }
        c.clearErrors();
        osveziGlavu();
        app::SerijskaObrada() = true;
    } else {
        app::SerijskaObrada() = false;
        brojevi << m_racunBr;

        // 7: presets of the dialog.
        master::Promene pr(&c);
        pr.setPromena(promenaGlave);
        fiskalizacija = m_fiskalizacija && (promenaGlave == 225 || promenaGlave == 229 || promenaGlave == 231);
        bool zabrani = false;
        const bool knjizeno = glava(QStringLiteral("Knjizeno")).toInt() != 0;
        const qint32 protokolGlave = glava(QStringLiteral("Protokol")).toInt();
        if (knjizeno) {
            if (!app::prava().PravoSuperuser && op.Zabrana && modRobno::PostojiUFinansijskom(protokolGlave))
                zabrani = true;
        } else if (otpremnica) {
            knjiziRobno = pr.Zalihe() > 0 && !op.OpcijaDelmir;
            fiskalizacija = false;
        } else {
            knjiziRobno = knjiziFin = true;
        }

        // 8: the proposed title.
        if (!m_racunUsluge) {
            // A head without its own title (most goods documents leave it
            // empty) is titled by its type, never by a bare " br.".
            naslov = pr.Naziv() + QStringLiteral(" br.");
            if (m_imaNaslov && !nzTekst(glava(QStringLiteral("Naslov"))).trimmed().isEmpty())
                naslov = nzTekst(glava(QStringLiteral("Naslov"))) + QStringLiteral(" br.");
            promo = promenaGlave == 234;
        } else {
            const QVariant n = glava(QStringLiteral("Naslov"));
            const bool engleski =
                nzTekst(glava(QStringLiteral("Konto"))).left(4) == QLatin1String("2030") && promenaGlave == 229;
            if (n.isNull() || !n.isValid()) {
                naslov = pr.Naziv() + QStringLiteral(" br.");
                if (engleski) {
                    naslov = QStringLiteral("Invoice No.");
                    m_engleski = true;
                }
            } else {
                naslov = n.toString();
                if (engleski)
                    m_engleski = true;
            }
        }
        if (naslov.isEmpty())
            naslov = pr.Naziv() + QStringLiteral(" br.");

        // 9: the pre-print dialog.
        const app::Ishod i = app::otvoriFormu(
            QStringLiteral("frmFakturaDet"),
            {m_racunBr, QVariant::fromValue(static_cast<QObject*>(m_rs0)), naslov, m_engleski, promo, knjiziRobno,
             knjiziFin, zabrani, fiskalizacija},
            true);
        const Izbor iz = procitajDijalog(i.uspeh ? i.forma : nullptr);
        if (i.forma)
            i.forma->deleteLater();
        if (!iz.ok)
            return;
        knjiziRobno = iz.knjiziRobno;
        knjiziFin = otpremnica ? false : iz.knjiziFin;
        kopija = iz.kopija;
        fiskalizacija = iz.fiskalizacija;
        naslov = iz.naslov;
        ziroRacuni = iz.ziroRacuni;
        m_engleski = iz.engleski;
        promo = iz.promo;
        if (!iz.instrukcija)
            m_instrukcija.clear();
        else if (MojModul::PostojiPolje(m_rs0, QStringLiteral("Instrukcija")))
            m_instrukcija = nzTekst(glava(QStringLiteral("Instrukcija")));
        if (!naRedu())
            return;

        // 10: a document closed in the ledger is not posted again.
        if (op.Zabrana && !app::prava().PravoSuperuser && glava(QStringLiteral("Knjizeno")).toInt() != 0
            && modRobno::PostojiUFinansijskom(glava(QStringLiteral("Protokol")).toInt())) {
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
            knjiziRobno = knjiziFin = false;
        }

        // 11: the printed mark, only in the books of the current year.
        if (tekucaGodina()) {
            // The printed mark only; it is set again on the next print.
            (void)c.execute(QStringLiteral("UPDATE %1 SET Izjava = 1 WHERE Broj = ?").arg(m_tabela0), {m_racunBr});
            c.clearErrors();
            osveziGlavu();
        }
    }

    // 12: the document condition.
    QString uslov;
    if (serija) {
        QStringList l;
        for (qint32 b : brojevi)
            l << QString::number(b);
        uslov = QStringLiteral(" RacuniSvi.Broj In (") + l.join(u',') + u')';
        m_uslovBroj = QStringLiteral(" Broj In (") + l.join(u',') + u')';
    } else {
        uslov = QStringLiteral(" RacuniSvi.Broj = ") + QString::number(m_racunBr);
        m_uslovBroj = QStringLiteral(" Broj = ") + QString::number(m_racunBr);
    }
    bool subreport = true;

    // 13: the print data; a missing view is made and the open tried once more.
    const bool robna = m_tabela.toUpper() == QLatin1String("RACUN");
    QString pogled = QStringLiteral("RacuniSviVP");
    if (!robna)
        pogled = godina() >= 2013 ? QStringLiteral("RacuniSviUsluge2") : QStringLiteral("RacuniSviUsluge1");
    const QString sqlPodaci =
        QStringLiteral("Select RacuniSvi.* From %1 as RacuniSvi Where %2 order by Broj, RedBroj").arg(pogled, uslov);
    auto podaci = std::make_unique<ado::Recordset>();
    for (int pokusaj = 0;; ++pokusaj) {
        c.clearErrors();
        // Read whole before the report starts: the postings below run on the
        // same connection while a preview may still be reading.
        if (podaci->open(sqlPodaci, c, ado::CursorType::Static, ado::LockType::ReadOnly))
            break;
        if (c.errors().isEmpty())
            return;
        if (!nemaObjekta(c) || pokusaj > 0) {
            const ado::AdoError e = c.errors().first();
            MojModul::PrijaviGresku(kIzvor, e.nativeCode.toInt(), e.description, true, true);
            return;
        }
        if (robna) {
            c.clearErrors();
            db::napraviPogledeRacuna(c);
        } else {
            KreirajUpitRacuniSviUsluge();
        }
    }
    if (robna)
        napraviRekapitulacijuPdv21(c);

    // 14: stock per line for the stock marker (server database, goods).
    m_rsZalihe = std::make_unique<ado::Recordset>();
    if (db::runState().TipBaze == 3 && robna) {
        const QString sql = QStringLiteral("Select * From RacuniSviVPZalihe as RacuniSvi Where %1 Order by Broj, RedBroj")
                                .arg(uslov);
        if (!m_rsZalihe->open(sql, c, ado::CursorType::Static, ado::LockType::ReadOnly)) {
            c.clearErrors();
            db::napraviPogledeRacuna(c);
            if (!m_rsZalihe->open(sql, c, ado::CursorType::Static, ado::LockType::ReadOnly))
                m_rsZalihe->close();
        }
        c.clearErrors();
    }

    // 15: the report window.
    master::Promene pr(&c);
    pr.setPromena(promenaGlave);
    const QString dokument = nzTekst(glava(QStringLiteral("Dokument")));
    if (naslov.isEmpty())
        naslov = pr.Naziv();
    QString izvestajVrste = pr.Izvestaj();
    if (izvestajVrste.length() > 1)
        m_report = izvestajVrste;

    auto* w = new reports::frmIzvestaji;
    m_prozorStampe = w;
    w->NaslovDokumenta = naslov;
    w->ZiroRacuni = ziroRacuni;
    const QString otp = nzTekst(glava(QStringLiteral("Otpremnica")));
    const QString prof = nzTekst(glava(QStringLiteral("Profaktura")));
    if (!otp.isEmpty()) {
        w->UslovDokumenta =
            QStringLiteral("po otpremnici br. ") + otp + QStringLiteral(" od ") + datumTekst(glava(QStringLiteral("DatumOtpremnice")));
    } else if (!prof.isEmpty()) {
        if (promenaGlave == 222) {
            w->UslovDokumenta = QStringLiteral("Fakturisano faktura br. ") + prof + QStringLiteral(" od ")
                                + datumTekst(glava(QStringLiteral("DatumProfakture")));
            fiskalizacija = false;
        } else {
            w->UslovDokumenta = QStringLiteral("po profakturi br. ") + prof + QStringLiteral(" od ")
                                + datumTekst(glava(QStringLiteral("DatumProfakture")));
        }
    }
    w->Ekran = ekran;
    w->bUsluge = m_racunUsluge;

    // 16: the report name.
    UslovNaziva u;
    u.otpremnica = otpremnica;
    u.ambalaza = ambalaza;
    u.omra = op.OpcijaOmra;
    u.pekar = op.Pekar;
    u.delmir = op.OpcijaDelmir;
    u.engleski = m_engleski;
    u.promo = promo;
    u.promena = promenaGlave;
    u.objekat = nzTekst(glava(QStringLiteral("Objekat")));
    u.izvestajVrste = izvestajVrste;
    const NazivIzvestaja naziv = nazivIzvestaja(m_report, u);
    subreport = naziv.subreport;
    w->bSubreport = subreport;

    // 18: the QR picture of a fiscalised document, made from its own head.
    const QString qrFajl = QDir(app::userDataFolder()).filePath(QStringLiteral("QrCode.bmp"));
    bool imaQr = false;
    if (m_fiskalizacija) {
        QFile::remove(qrFajl);
        if (MojModul::PostojiPolje(m_rs0, QStringLiteral("QrCode"))) {
            const QString qr = nzTekst(glava(QStringLiteral("QrCode")));
            if (!qr.isEmpty()) {
                QDir().mkpath(app::userDataFolder());
                modBarKod::KreirajQRKod(qr, qrFajl);
                imaQr = QFile::exists(qrFajl);
            }
        }
        if (imaQr)
            w->ParametarDodaj(QStringLiteral("picQrcode"), qrFajl);
    }

    // 17, 19: the output, unless the companion produces the fiscal invoice.
    if (!fiskalizacija) {
        QString xml = m_faktureXml;
        // The shared data folder's file, else the one the program ships with.
        if (reports::nadjiDefiniciju(reports::putanjaDefinicije(m_faktureXml)).isEmpty())
            xml = QStringLiteral("Robno.xml");
        // Loaded first so that this object hears the report's events from
        // the first rendering on.
        w->Ucitaj(naziv.ime, podaci.get(), QString(), xml, kopija);
        if (w->bUcitan) {
            setVsr(w->vsr());
            w->Prikaz(naziv.ime, podaci.get(), QString(), xml, kopija, false, m_opcije.Kopija);
        }
    } else if (!reports::frmIzvestaji::imaStampac()) {
        // The companion prints the fiscal invoice on this machine's printer:
        // without one nothing would come out, and the user is told so as
        // every other print tells it.  Fiscalisation and posting go on.
        showMessage(reports::porukaNemaStampaca());
    }
    // The preview keeps reading the data while it lives.
    if (w->isVisible())
        podaci.release()->setParent(w);

    // From the goods step to the end of the ledger step no new year is
    // copied: it would find the invoice posted without its ledger lines.
    std::optional<db::BravaKnjizenja> brava;
    if (knjiziRobno && !m_racunUsluge && naRedu()) {
        brava.emplace(c, db::BravaKnjizenja::Vrsta::Knjizenje);
        if (!brava->isActive()) {
            const QString razlog = brava->razlog();
            brava.reset();
            showMessage(razlog, MsgOkOnly | MsgExclamation);
            knjiziRobno = false;
            knjiziFin = false;
        }
    }
    // 20: goods posting, or the key a document without one gets.
    if (knjiziRobno && !m_racunUsluge) {
        m_protokolStampe = 0;
        // A failed goods step leaves the document without a key: the ledger
        // step below then says that it waits for the goods posting, also
        // where the goods engine itself was silent (a head it could not
        // read, as one deleted meanwhile).
        if (naRedu())
            (void)KnjiziRobno();
    } else if (naRedu()) {
        m_protokolStampe = glava(QStringLiteral("Protokol")).toInt();
        if (m_protokolStampe == 0 && (m_racunUsluge || m_promena == 229)) {
            const qint64 kljuc = qint64(m_racunBr) + kSintetickiKljuc;
            if (kljuc > std::numeric_limits<qint32>::max()) {
                MojModul::PrijaviGresku(kIzvor, 6, QStringLiteral("Broj dokumenta %1 je prevelik za ključ knjiženja")
                                                       .arg(m_racunBr),
                                        true, true);
                w->otpusti();
                return;
            }
            bool ok = false;
            {
                ado::Transaction t(c);
                ok = t.isActive()
                     && c.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(m_tabela0),
                                  {qint32(kljuc), m_racunBr})
                     && c.execute(QStringLiteral("update %1 set protokol = ? where broj = ?").arg(m_tabela),
                                  {qint32(kljuc), m_racunBr})
                     && t.commit();
            }
            osveziGlavu();
            if (!ok) {
                // Neither head nor lines keyed: the run ends as on any failure.
                MojModul::PrijaviGresku(kIzvor, 0, c.lastErrorText(), true, false);
                w->otpusti();
                return;
            }
            m_protokolStampe = qint32(kljuc);
        }
    }

    // 21: ledger posting needs a posting key.
    if (knjiziFin) {
        if (m_protokolStampe != 0) {
            qint32 p = m_protokolStampe;
            // Told to the user by the posting itself; the print run ends as usual.
            (void)KnjiziFinansijsko(p);
            brava.reset();
        } else {
            brava.reset();
            QApplication::beep();
            app::statusText(
                QStringLiteral("Dokument ne može biti knjižen u finansijsko dok se ne proknjiži u robno knjigovodstvo"));
        }
    }

    // 22: the client's reservations, by the database's own routine.
    if (m_promena == 222 && op.OpcijaPluva) {
        ado::Command cmd(&c, QStringLiteral("dbo.AzurirajRezervacije"), ado::CommandType::StoredProcedure);
        // Reservations are figures for the next order, recomputed on every run.
        (void)cmd.execute();
        c.clearErrors();
    }

    // 23: tidy up and let the form show the document afresh.
    m_engleski = false;
    m_robno.reset();
    (void)c.ensureOpen(db::runState().KonekcijaBaze);
    if (!m_rs0->isOpen()) {
        qint32 b = m_racunBr;
        emit PostaviBroj(b);
        emit OtvoriBazu();
    } else if (!m_rs0->bof() && !m_rs0->eof()) {
        m_rs0->setBookmark(m_rs0->bookmark());
    }

    // 24: the fiscalisation companion.
    if (fiskalizacija) {
        QString vrsta = QStringLiteral("VP");
        if (m_racunUsluge)
            vrsta = m_promena < 230 || m_promena == 238 ? QStringLiteral("USL") : QStringLiteral("KNJ");
        MojModul::PosaljiDokument(dokument, vrsta);
    }

    // 25
    w->otpusti();
}

void Faktura::napraviRekapitulacijuPdv21(ado::Connection& c)
{
    // The view is made like the usual one; a view that is not made leaves
    // the recapitulation empty on this print only.
    if (m_fiskalizacija && godina() >= 2021 && !MojModul::PostojiTabela(QStringLiteral("RacuniRekPDV21"), &c)) {
        (void)c.execute(QStringLiteral("CREATE VIEW RacuniRekPDV21 AS ") + db::tekstRacuniRekPdv(c));
        c.clearErrors();
    }
}

} // namespace vrk::invoicing
