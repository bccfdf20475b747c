// Dependent procurement costs posted row by row: each cost credits its own
// creditor's account and debits its expense or input-VAT account; the import
// VAT and the forwarding invoice go to the input VAT book.
#include "ledger/posting/Kontir.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

#include <utility>

namespace vrk::ledger {

namespace {

// The forwarding VAT row of the book gets a key of its own beside the document's.
constexpr qint32 kSpedicija = 123000000;

struct RedTroska
{
    qint32 redBroj = 0;
    QString opis, dokument, partner, konto, kontoTrosak;
    Money iznos;
};

// The document's cost rows, ascending positions: the forwarding pair needs
// its base before its VAT.  False when they could not be read.
bool citajTroskove(ado::Connection& c, qint32 protokol, qint32 promena, QList<RedTroska>& redovi)
{
    QString spoj;
    // Retail costings are the types below 122 (120 and 121 included), as
    // the costing engine stores them.
    if (promena < 122)
        spoj = QStringLiteral("INNER JOIN KalkMP0 h ON z.Broj = h.Broj WHERE h.Protokol = ?");
    else if (promena < 140)
        spoj = QStringLiteral("INNER JOIN Kalk0 h ON z.Broj = h.Broj WHERE h.Protokol = ?");
    else
        spoj = QStringLiteral("INNER JOIN Robno h ON z.Broj = h.Protokol WHERE h.Protokol = ?");
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT z.RedBroj, z.Opis, z.Dokument, z.Partner, z.Konto, z.KontoTrosak, z.Iznos "
                                 "FROM KalkZtr z %1 AND z.Promena = ? ORDER BY z.RedBroj")
                      .arg(spoj),
                  {protokol, promena}))
        return false;
    redovi.clear();
    while (q.next()) {
        RedTroska r;
        r.redBroj = q.value(0).toInt();
        r.opis = q.value(1).toString();
        r.dokument = q.value(2).toString();
        r.partner = q.value(3).toString();
        r.konto = q.value(4).toString().trimmed();
        r.kontoTrosak = q.value(5).toString().trimmed();
        r.iznos = MojModul::ZaokruziIznos(q.value(6), 4);
        redovi << r;
    }
    return true;
}

// What the cost rows add up to for the input book: the supplier's invoice
// (position 0 and the other costs), its import VAT (1 and 2) and the
// forwarding invoice (3 the base, 4 its VAT).
struct ZbirTroskova
{
    QString p0, pdvDokument, spediter, spedDokument;
    Money fakturna, osnovica, pdv1, pdv2, spedOsnovica, spedPdv;

    void dodaj(const RedTroska& r)
    {
        const Money c = r.iznos;
        switch (r.redBroj) {
        case 0:
            p0 = r.partner;
            fakturna = c;
            osnovica += c;
            break;
        case 1:
            pdv1 = c;
            pdvDokument = r.dokument;
            break;
        case 2:
            pdv2 = c;
            pdvDokument = r.dokument;
            break;
        case 3:
            spedOsnovica = c;
            spediter = r.partner;
            spedDokument = r.dokument;
            break;
        case 4:
            spedPdv = c;
            break;
        default:
            osnovica += c;
            break;
        }
    }

    // The rows of the book, without the dates and location the posting
    // adds: the import VAT (kind 4) and the forwarding invoice (kind 1,
    // under a key of its own).
    QList<app::UpisUraPodaci> ura(qint32 protokol, const QString& dokument) const
    {
        QList<app::UpisUraPodaci> out;
        if (!(pdv1 + pdv2).isZero()) {
            app::UpisUraPodaci u;
            u.tip = 4;
            u.faktura = pdvDokument;
            u.partner = p0;
            u.napomena = dokument;
            u.iznosRn = fakturna;
            u.osnovica = osnovica;
            u.porOdbi = pdv1 + pdv2;
            u.protokol = protokol;
            u.pdvOs = pdv1;
            u.pdvNs = pdv2;
            out << u;
        }
        if (!spedPdv.isZero()) {
            app::UpisUraPodaci u;
            u.tip = 1;
            u.faktura = spedDokument;
            u.partner = spediter;
            u.napomena = dokument;
            u.iznosRn = spedOsnovica + spedPdv;
            u.osnovica = spedOsnovica;
            u.porOdbi = spedPdv;
            u.protokol = protokol + kSpedicija;
            u.pdvOs = spedPdv;
            u.osnovicaOs = spedOsnovica;
            out << u;
        }
        return out;
    }
};

} // namespace

bool Kontir::ZavisniTroskovi()
{
    QList<RedTroska> redovi;
    if (!citajTroskove(con(), m_protokol, m_promena, redovi))
        neuspehBaze(QStringLiteral("Zavisni troškovi dokumenta nisu pročitani"));
    if (redovi.isEmpty())
        return false;

    const QString opis = m_opis;
    const QString dokument = m_dokument;
    ZbirTroskova z;
    for (const RedTroska& r : redovi) {
        m_opis = r.opis;
        m_dokument = r.dokument.isEmpty() ? dokument : r.dokument;
        m_partner = r.partner;
        const Money c = r.iznos;
        z.dodaj(r);
        if (r.redBroj == 3)
            continue;
        if (!r.konto.isEmpty())
            UpisStavke(r.konto, Money(), r.redBroj == 4 ? z.spedOsnovica + c : c);
        if (!r.kontoTrosak.isEmpty()) {
            m_partner.clear();
            UpisStavke(r.kontoTrosak, c, Money());
        }
    }

    if (m_vrsta->KnjigaPDV()) {
        for (app::UpisUraPodaci u : z.ura(m_protokol, dokument)) {
            u.datum = m_datumNaloga;
            u.datumFakture = m_datumFakture;
            u.dospece = m_valuta;
            u.objekat = m_objekat;
            upisUra(u);
        }
    }
    m_opis = opis;
    m_dokument = dokument;
    return true;
}

void Kontir::PitajUlazneFaktureTroskova(qint32 mProtokol, qint32 mPromena)
{
    m_odgovoriUnapred.clear();
    if (mProtokol == 0)
        return;
    ado::Connection* c = nullptr;
    try {
        c = &con();
    } catch (const Neuspeh&) {
        return;  // the posting itself then says why
    }
    if (!c->ensureOpen() && !c->open(m_connectString.isEmpty() ? db::runState().KonekcijaBaze : m_connectString))
        return;
    // Only with nothing held: inside a transaction the posting asks as before.
    if (c->inTransaction())
        return;
    std::unique_ptr<app::KnjigePDV> knjige = app::KnjigePDV::napravi();
    QList<RedTroska> redovi;
    if (!knjige || !citajTroskove(*c, mProtokol, mPromena, redovi)) {
        c->clearErrors();
        return;
    }
    ZbirTroskova z;
    for (const RedTroska& r : redovi)
        z.dodaj(r);
    // The book's own check finds the row and words the question, exactly
    // as in the posting; whatever it would write is rolled back.
    QList<std::pair<QString, QString>> pitanja;
    {
        ado::Transaction t(*c);
        if (!t.isActive()) {
            c->clearErrors();
            return;
        }
        for (const app::UpisUraPodaci& u : z.ura(mProtokol, QString())) {
            QString pitanje;
            const app::KontirIshod r = knjige->UpisUra(*c, u, app::OdgovorUra::NijePitano, &pitanje);
            if (r.neuspeh())
                break;  // the posting meets the same failure and reports it
            if (!pitanje.isEmpty())
                pitanja.append({kljucUra(u), pitanje});
        }
        t.rollback();
    }
    c->clearErrors();
    for (const auto& [kljuc, pitanje] : pitanja) {
        const int odgovor = MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion, app::KnjigePDV::naslovPitanjaUra(),
                                                    app::KnjigePDV::dugmadPitanjaUra());
        m_odgovoriUnapred.insert(kljuc, odgovor == MsgYes ? app::OdgovorUra::Preskoci : app::OdgovorUra::Knjizi);
    }
}

} // namespace vrk::ledger
