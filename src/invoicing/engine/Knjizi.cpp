// Posting of invoices: the goods step through the stock engine, which gives
// the posting key, then the finance step through the automatic posting to
// the ledger under that key.  The steps stay separate: a failed finance
// step leaves the stock posting in place and "Finansijsko" repeats it.
#include "invoicing/engine/Faktura.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/BravaKnjizenja.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoKnjizenje.h"
#include "goods/modRobno.h"
#include "goods/posting/NijeZaFinansijsko.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/FakturaForma.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

#include <optional>

namespace vrk::invoicing {

namespace {

constexpr qint32 kUsluge = 78900000;

void dodaj(const QString& tekst)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(p->text() + tekst);
}

struct Glava
{
    qint32 broj = 0;
    qint32 promena = 0;
    QVariant datum, valuta;
    QString objekat, partner, dokument, putnik, konto;
    bool diskont = false;
    bool knjizeno = false;
    QVariant protokol;
};

} // namespace

// The head of the invoice as stored: read, gone (deleted meanwhile by
// another workstation), or not readable (a database error).
enum class Citanje { Procitana, Nema, Greska };

static Citanje procitaj(ado::Connection& c, const QString& tabela0, bool usluge, qint32 broj, Glava& g)
{
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT Promena, Datum, Valuta, Objekat, Partner, Dokument, Putnik, Diskont, Knjizeno, "
                                 "Protokol%1 FROM %2 WHERE Broj = ?")
                      .arg(usluge ? QStringLiteral(", Konto") : QString(), tabela0),
                  {broj}))
        return Citanje::Greska;
    if (!q.next())
        return Citanje::Nema;
    g.broj = broj;
    g.promena = MojModul::NzCeo(q.value(0));
    g.datum = q.value(1);
    g.valuta = q.value(2);
    g.objekat = MojModul::NzTekst(q.value(3));
    g.partner = MojModul::NzTekst(q.value(4));
    g.dokument = MojModul::NzTekst(q.value(5));
    g.putnik = MojModul::NzTekst(q.value(6));
    g.diskont = MojModul::NzCeo(q.value(7)) != 0;
    g.knjizeno = MojModul::NzDaNe(q.value(8));
    g.protokol = q.value(9);
    if (usluge)
        g.konto = MojModul::NzTekst(q.value(10));
    return Citanje::Procitana;
}

// How the user knows an invoice whose head is gone: as the list still
// shows it, else by its number.
static QString dokumentSaListe(const ado::Recordset* lista, qint32 broj)
{
    if (lista && lista->isOpen()) {
        const std::unique_ptr<ado::Recordset> k = lista->clone();
        if (k->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First))
            if (const QString d = MojModul::NzTekst(k->value(QStringLiteral("Dokument"))).trimmed(); !d.isEmpty())
                return d;
    }
    return QString::number(broj);
}

static QString obrisani(const QStringList& dokumenti)
{
    QStringList redovi;
    for (const QString& d : dokumenti)
        redovi << db::ZakljucanoKnjizenje::obrisan(QStringLiteral("Račun"), d);
    return redovi.join(u'\n');
}

// The discount shop's invoices are not posted to the ledger.
static bool diskontnaProdavnica(const QString& partner, bool diskont)
{
    return app::opcije().OpcijaOmra && (partner == QLatin1String("2114") || diskont);
}

// The refusal of posting this invoice again or on a locked date; empty when
// it may be posted.
static QString zabranaKnjizenja(const Glava& g, const QString& pdvDatum, bool pdvZakljucan)
{
    const app::Opcije& o = app::opcije();
    if (o.Zabrana && !app::prava().PravoSuperuser && g.knjizeno) {
        bool greska = false;
        if (g.protokol.isNull() || modRobno::PostojiUFinansijskom(g.protokol.toInt(), &greska) || greska)
            return QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE");
    }
    if (pdvZakljucan)
        return QStringLiteral("NIJE DOZVOLJENO KNJIŽENJE DOKUMENTA DATUM JE PRE ") + pdvDatum;
    return {};
}

// A type whose documents go to the ledger cannot be posted while no
// automatic posting is installed: the stock would be posted without it.
static bool bezKontira(ado::Connection* c, bool usluge, qint32 promena)
{
    if (app::imaMotor(app::Kontir::ime()))
        return false;
    if (usluge)
        return true;
    master::Promene vrsta(c);
    vrsta.setPromena(promena);
    return vrsta.KFinansijsko();
}

// The goods step of the invoice is posted, the ledger step failed.
static QString robnoBezFinansijskog(const QString& dokument, const QString& razlog)
{
    return QStringLiteral("Račun ") + dokument
           + QStringLiteral(" je proknjižen u robno knjigovodstvo, ali NIJE proknjižen u finansijsko")
           + (razlog.isEmpty() ? QString() : QStringLiteral(": ") + razlog)
           + QStringLiteral(". Knjiženje u finansijsko ponovite opcijom \"Finansijsko\".");
}

// The ledger step wrote an automatic order that cannot be booked as it is.
static QString nalogNeuravnotezen(const QString& dokument, const QString& razlog)
{
    return QStringLiteral("Račun ") + dokument + QStringLiteral(" je proknjižen u robno knjigovodstvo. ") + razlog;
}

static QString porukaBezKontira(const QString& dokument)
{
    return QStringLiteral("Automatsko knjiženje u finansijsko nije dostupno: dokument ") + dokument
           + QStringLiteral(" nije proknjižen.");
}

// A service invoice's key, its ledger posting and its posted flag commit
// together on the invoice's connection: a failure of any leaves the head,
// the orders and the VAT book as they were.
static app::KontirIshod knjiziUslugu(ado::Connection& c, const QString& tabela0, app::Kontir& kontir, const Glava& g,
                                     qint32 kljuc, Money iznos, Money pdv, bool upisiKljuc = true)
{
    const auto greska = [&c](const QString& tekst) {
        return app::KontirIshod::greska(-1, tekst + (c.lastErrorText().isEmpty() ? QString()
                                                                                : QStringLiteral(": ") + c.lastErrorText()));
    };
    ado::Transaction t(c);
    if (!t.isActive())
        return greska(QStringLiteral("Knjiženje nije moguće započeti"));
    // The head as it was read, held until the posting ends: one deleted
    // or posted by another workstation meanwhile is not posted.  The
    // numbering lock comes first, as in every posting, so that two of them
    // never wait for each other crosswise.
    if (!db::lockNumbering(c))
        return greska(QStringLiteral("Knjiženje nije moguće započeti"));
    db::ZaglavljeKnjizenja zg;
    zg.tabela = tabela0;
    zg.vrednost = g.broj;
    zg.oznaka = g.dokument;
    zg.vidjeno = true;
    zg.knjizeno = g.knjizeno ? 1 : 0;
    zg.protokol = g.protokol;
    const db::ZakljucanoKnjizenje zaglavlje(c, zg);
    if (!zaglavlje.dozvoljeno()) {
        const QString razlog = zaglavlje.razlog();
        t.rollback();
        c.clearErrors();
        return app::KontirIshod::greska(-1, razlog);
    }
    if (upisiKljuc
        && !c.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(tabela0), {kljuc, g.broj}))
        return greska(QStringLiteral("Ključ knjiženja nije upisan"));
    kontir.setKonekcija(&c);
    const app::KontirIshod ishod =
        kontir.KnjiziRac(kljuc, g.promena, g.konto, MojModul::NzDatum(g.datum), g.objekat, g.partner, g.dokument,
                         MojModul::NzDatum(g.valuta), QString(), QString(), iznos, pdv, g.putnik);
    kontir.setKonekcija(nullptr);
    if (!ishod.proknjizeno()) {
        t.rollback();
        return ishod;
    }
    QString razlog;
    if (!db::oznaciProknjizeno(c, QStringLiteral("UPDATE %1 SET Knjizeno = 1 WHERE Broj = ?").arg(tabela0), {g.broj}, 1,
                               g.dokument, &razlog)) {
        t.rollback();
        c.clearErrors();
        return app::KontirIshod::greska(-1, razlog);
    }
    if (!t.commit())
        return greska(QStringLiteral("Knjiženje nije završeno"));
    return ishod;
}

static QString uslugaNijeProknjizena(const QString& dokument, const QString& razlog)
{
    return QStringLiteral("Račun ") + dokument + QStringLiteral(" NIJE proknjižen u finansijsko")
           + (razlog.isEmpty() ? QString() : QStringLiteral(": ") + razlog) + u'.';
}

void Faktura::Knjizi(const QList<qint32>& serObr)
{
    if (!naRedu())
        return;
    ado::Connection& c = *m_konekcija;
    const bool usluge = m_racunUsluge;
    QList<qint32> brojevi = serObr;
    if (brojevi.isEmpty()) {
        // One invoice: a refused one is not even asked about.
        Glava g;
        const qint32 broj = glava(QStringLiteral("Broj")).toInt();
        const Citanje procitano = procitaj(c, m_tabela0, usluge, broj, g);
        if (procitano == Citanje::Greska) {
            showMessage(QStringLiteral("Dokument nije pravilno proknjižen"));
            return;
        }
        if (procitano == Citanje::Nema) {
            // Deleted on another workstation while this one showed it: said
            // by name, and the list is read again without it.
            showMessage(obrisani({dokumentSaListe(m_rs0, broj)}), MsgOkOnly | MsgExclamation);
            qint32 nista = 0;
            emit PostaviBroj(nista);
            emit OtvoriBazu();
            return;
        }
        const QString zabrana = zabranaKnjizenja(g, pdvDatumTekst(), pdvZakljucan(g.datum));
        if (!zabrana.isEmpty()) {
            app::statusText(zabrana);
            return;
        }
        brojevi << broj;
    }
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Knjiženje dokumenta"), MsgYesNoCancel | MsgQuestion,
                                                QStringLiteral("Fakturisanje"), QStringLiteral("Knjiži;Finansijsko"));
    if (odgovor != MsgYes && odgovor != MsgNo)
        return;
    const bool sve = odgovor == MsgYes;
    if (m_forma)
        m_forma->setGridVezan(false);

    std::unique_ptr<app::Kontir> kontir;
    qint32 povratak = 0;
    QStringList nestali;
    for (qint32 broj : brojevi) {
        m_racunBr = broj;
        app::statusText(QString());
        QCoreApplication::processEvents();
        Glava g;
        const Citanje procitano = procitaj(c, m_tabela0, usluge, broj, g);
        if (procitano == Citanje::Greska) {
            showMessage(QStringLiteral("Dokument nije pravilno proknjižen"));
            return;
        }
        if (procitano == Citanje::Nema) {
            // Deleted meanwhile: this one is not posted, the others are.
            const QString dokument = dokumentSaListe(m_rs0, broj);
            nestali << dokument;
            app::statusText((sve && !usluge ? QStringLiteral("NIJE proknjižena u robno knjigovodstvo ")
                                            : QStringLiteral("Nije proknjižena u finansijsko "))
                            + dokument);
            continue;
        }
        // Every listed invoice is checked: a refused one is skipped with its reason.
        const QString zabrana = zabranaKnjizenja(g, pdvDatumTekst(), pdvZakljucan(g.datum));
        if (!zabrana.isEmpty()) {
            app::statusText(zabrana + u' ' + g.dokument);
            continue;
        }
        if (bezKontira(&c, usluge, g.promena)) {
            showMessage(porukaBezKontira(g.dokument), MsgOkOnly | MsgExclamation);
            continue;
        }
        qint32 kljuc = 0;
        // From the goods step to the end of the ledger step no new year is
        // copied: it would find the invoice posted without its ledger lines.
        std::optional<db::BravaKnjizenja> brava;
        if (!usluge && sve) {
            brava.emplace(c, db::BravaKnjizenja::Vrsta::Knjizenje);
            if (!brava->isActive()) {
                const QString razlog = brava->razlog();
                brava.reset();
                showMessage(razlog, MsgOkOnly | MsgExclamation);
                app::statusText(QStringLiteral("NIJE proknjižena u robno knjigovodstvo"));
                continue;
            }
        }
        if (usluge) {
            if (sve)
                app::statusText(QStringLiteral("Knjižim usluge u finansijsko"));
            else
                povratak = broj;
            // "Finansijsko" keeps a key the invoice already has.
            kljuc = sve || MojModul::NzCeo(g.protokol) == 0 ? broj + kUsluge : MojModul::NzCeo(g.protokol);
        } else if (sve) {
            goods::clsRobno& r = robno(app::SerijskaObrada());
            kljuc = r.Knjizi(broj, g.promena, m_tabela);
            if (kljuc == 0) {
                app::statusText(QStringLiteral("NIJE proknjižena u robno knjigovodstvo"));
                continue;
            }
            if (app::opcije().Pekar && g.promena == 222)
                r.KnjiziUtrosakPoOtpremnici(broj);
            povratak = broj;
            app::statusText(QStringLiteral("Proknjiženo u robno knjigovodstvo"));
        } else {
            povratak = broj;
            kljuc = MojModul::NzCeo(g.protokol);
        }
        if (kljuc == 0)
            continue;

        if (diskontnaProdavnica(g.partner, g.diskont)) {
            brava.reset();
            // The discount shop's service invoice takes its key, no ledger lines.
            if (usluge && sve
                && !c.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(m_tabela0), {kljuc, broj})) {
                showMessage(QStringLiteral("Dokument nije pravilno proknjižen"));
                return;
            }
            if (m_forma) {
                m_forma->setLblKnjizenoVisible(true);
                if (sve)
                    m_forma->proknjizenCeo(broj);
            }
            dodaj(QStringLiteral(" Diskont se ne knjizi u finansijsko"));
        } else {
            if (!kontir)
                kontir = app::napraviMotor<app::Kontir>(app::Kontir::ime());
            app::KontirIshod ishod;
            if (kontir && usluge)
                ishod = knjiziUslugu(c, m_tabela0, *kontir, g, kljuc, Money(), Money());
            else if (kontir)
                ishod = kontir->Knjizi(kljuc, g.promena, MojModul::NzDatum(g.datum), g.objekat, g.partner, g.dokument,
                                       MojModul::NzDatum(g.valuta), QString(), QString(), Money(), Money(), g.putnik,
                                       Money());
            brava.reset();
            const bool ok = ishod.proknjizeno();
            // The goods step stays committed: the user must learn that this
            // invoice is in stock but not in the ledger, not only from the status bar.
            if (sve && !usluge && ishod.neuspeh())
                showMessage(robnoBezFinansijskog(g.dokument, ishod.tekst), MsgOkOnly | MsgExclamation);
            if (usluge && ishod.neuspeh())
                showMessage(uslugaNijeProknjizena(g.dokument, ishod.tekst), MsgOkOnly | MsgExclamation);
            if (ok && m_forma)
                m_forma->setLblKnjizenoVisible(true);
            // Its postings follow its lines again, also where its type
            // has no ledger side; "Finansijsko" alone leaves the goods side
            // as it was.
            if (!ishod.neuspeh() && m_forma && (sve || usluge))
                m_forma->proknjizenCeo(broj);
            if (ok && !ishod.neuravnotezen.isEmpty()) {
                // In the automatic orders, but not bookable: never "posted".
                showMessage(nalogNeuravnotezen(g.dokument, ishod.neuravnotezen), MsgOkOnly | MsgExclamation);
                dodaj(QStringLiteral(" ") + ishod.neuravnotezen + QStringLiteral(" "));
            } else {
                // A type kept out of the ledger posts nothing, and says why.
                const QString van = !ok && !ishod.neuspeh() ? goods::nijeZaFinansijsko(c, g.promena) : QString();
                dodaj(ok ? (usluge ? QStringLiteral(" Proknjižena u finansijsko ")
                                   : QStringLiteral(" Proknjižena u finansijsko"))
                         : !van.isEmpty() ? van + (usluge ? QStringLiteral(" ") : QString())
                         : (usluge ? QStringLiteral(" Nije proknjižena u finansijsko ")
                                   : QStringLiteral(" Nije proknjižena u finansijsko")));
            }
        }
        dodaj(g.dokument);
    }
    kontir.reset();
    m_robno.reset();
    (void)c.ensureOpen(db::runState().KonekcijaBaze);
    // Once the run is over, by name: the status bar showed each only while
    // the next was posted.
    if (!nestali.isEmpty())
        showMessage(obrisani(nestali), MsgOkOnly | MsgExclamation);
    emit PostaviBroj(povratak);
    emit OtvoriBazu();
    if (m_forma && m_forma->tabelaPrikazana() && !m_forma->gridVezan())
        m_forma->setGridVezan(true);
}

bool Faktura::KnjiziRobno()
{
    if (!naRedu() || !m_rs1 || !m_rs1->isOpen() || m_rs1->recordCount() == 0) {
        if (m_forma)
            m_forma->setCmdUpisEnabled(false);
        return false;
    }
    if (m_forma)
        m_forma->setGridVezan(false);
    const qint32 promena = glava(QStringLiteral("Promena")).toInt();
    if (bezKontira(m_konekcija, m_racunUsluge, promena)) {
        showMessage(porukaBezKontira(MojModul::NzTekst(glava(QStringLiteral("Dokument")))), MsgOkOnly | MsgExclamation);
        if (m_forma)
            m_forma->setGridVezan(true);
        return false;
    }
    goods::clsRobno& r = robno(false);
    r.setKonekcija(m_konekcija);
    const qint32 kljuc = r.Knjizi(m_racunBr, promena, m_tabela);
    if (kljuc == 0)
        return false;
    // The engine stored the key and the posted flag; the form's row shows them.
    osveziGlavu();
    m_protokolStampe = kljuc;
    return true;
}

bool Faktura::KnjiziFinansijsko(qint32& mProtokol)
{
    if (m_rs1 && m_rs1->isOpen() && m_rs1->recordCount() == 0) {
        if (m_forma)
            m_forma->setCmdUpisEnabled(false);
        return false;
    }
    if (!naRedu())
        return false;
    if (pdvZakljucan(glava(QStringLiteral("Datum")))) {
        showMessage(QStringLiteral("NIJE DOZVOLJENO KNJIŽENJE DOKUMENTA DATUM JE U ZAKLJUČENOM PORESKOM PERIODU, minimalni "
                                   "datum je ")
                        + pdvDatumTekst(),
                    MsgOkOnly, QStringLiteral("Upozorenje"));
        return false;
    }
    ado::Connection& c = *m_konekcija;
    Glava g;
    const qint32 broj = glava(QStringLiteral("Broj")).toInt();
    const Citanje procitano = procitaj(c, m_tabela0, m_racunUsluge, broj, g);
    if (procitano != Citanje::Procitana) {
        showMessage(procitano == Citanje::Nema
                        ? obrisani({dokumentSaListe(m_rs0, broj)})
                        : QStringLiteral("Neispravno knjizenje dokumenta u finansijsko knjigovodstvo. 0 ") + c.lastErrorText());
        if (m_forma)
            m_forma->setGridVezan(true);
        return false;
    }
    if (diskontnaProdavnica(g.partner, g.diskont)) {
        if (m_forma)
            m_forma->setLblKnjizenoVisible(true);
    } else if (mProtokol != 0) {
        if (bezKontira(&c, m_racunUsluge, g.promena)) {
            showMessage(porukaBezKontira(g.dokument), MsgOkOnly | MsgExclamation);
            return false;
        }
        std::unique_ptr<app::Kontir> kontir = app::napraviMotor<app::Kontir>(app::Kontir::ime());
        const QDate datum = MojModul::NzDatum(g.datum);
        const QDate valuta = MojModul::NzDatum(g.valuta);
        if (kontir && m_racunUsluge) {
            qint32 broj = g.broj;
            const auto z = ZbirFakt(broj);
            if (!z) {
                showMessage(QStringLiteral("Neispravno knjizenje dokumenta u finansijsko knjigovodstvo. 0 ")
                            + QStringLiteral("Zbir računa nije moguće izračunati"));
                if (m_forma)
                    m_forma->setGridVezan(true);
                return false;
            }
            const app::KontirIshod ishod =
                knjiziUslugu(c, m_tabela0, *kontir, g, mProtokol, z->Iznos - z->RabatIz, z->IznosPoreza, false);
            if (ishod.proknjizeno()) {
                // Stored with the posting; the form's row reads it back.  A
                // value set on the row instead would stay an edit the next
                // move has to write, which the posted head refuses, so the
                // form could no longer leave it.
                osveziGlavu();
                if (m_forma)
                    m_forma->setLblKnjizenoVisible(true);
            } else if (ishod.neuspeh()) {
                showMessage(uslugaNijeProknjizena(g.dokument, ishod.tekst), MsgOkOnly | MsgExclamation);
            }
        } else if (kontir) {
            const app::KontirIshod ishod = kontir->Knjizi(mProtokol, g.promena, datum, g.objekat, g.partner, g.dokument,
                                                          valuta, QString(), QString(), Money(), Money(), g.putnik, Money());
            if (ishod.proknjizeno() && m_forma)
                m_forma->setLblKnjizenoVisible(true);
            if (ishod.neuspeh())
                showMessage(robnoBezFinansijskog(g.dokument, ishod.tekst), MsgOkOnly | MsgExclamation);
            else if (ishod.proknjizeno() && !ishod.neuravnotezen.isEmpty())
                showMessage(nalogNeuravnotezen(g.dokument, ishod.neuravnotezen), MsgOkOnly | MsgExclamation);
        }
    }
    if (m_forma && m_forma->tabelaPrikazana()) {
        if (!m_forma->gridVezan())
            m_forma->setGridVezan(true);
        m_forma->setGridVisible(true);
    }
    return true;
}

} // namespace vrk::invoicing
