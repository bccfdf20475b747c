// Dependent procurement costs posted row by row: each cost credits its own
// creditor's account and debits its expense or input-VAT account; the import
// VAT and the forwarding invoice go to the input VAT book.
#include "ledger/posting/Kontir.h"

#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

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

} // namespace

bool Kontir::ZavisniTroskovi()
{
    QString spoj;
    // Retail costings are the types below 122 (120 and 121 included), as
    // the costing engine stores them.
    if (m_promena < 122)
        spoj = QStringLiteral("INNER JOIN KalkMP0 h ON z.Broj = h.Broj WHERE h.Protokol = ?");
    else if (m_promena < 140)
        spoj = QStringLiteral("INNER JOIN Kalk0 h ON z.Broj = h.Broj WHERE h.Protokol = ?");
    else
        spoj = QStringLiteral("INNER JOIN Robno h ON z.Broj = h.Protokol WHERE h.Protokol = ?");
    // Ascending positions: the forwarding pair needs its base before its VAT.
    QSqlQuery q;
    if (!con().select(q,
                      QStringLiteral("SELECT z.RedBroj, z.Opis, z.Dokument, z.Partner, z.Konto, z.KontoTrosak, z.Iznos "
                                     "FROM KalkZtr z %1 AND z.Promena = ? ORDER BY z.RedBroj")
                          .arg(spoj),
                      {m_protokol, m_promena}))
        neuspehBaze(QStringLiteral("Zavisni troškovi dokumenta nisu pročitani"));
    QList<RedTroska> redovi;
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
    if (redovi.isEmpty())
        return false;

    const QString opis = m_opis;
    const QString dokument = m_dokument;
    QString p0, pdvDokument, spediter, spedDokument;
    Money fakturna, osnovica, pdv1, pdv2, spedOsnovica, spedPdv;
    for (const RedTroska& r : redovi) {
        m_opis = r.opis;
        m_dokument = r.dokument.isEmpty() ? dokument : r.dokument;
        m_partner = r.partner;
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
        if (r.redBroj == 3)
            continue;
        if (!r.konto.isEmpty())
            UpisStavke(r.konto, Money(), r.redBroj == 4 ? spedOsnovica + c : c);
        if (!r.kontoTrosak.isEmpty()) {
            m_partner.clear();
            UpisStavke(r.kontoTrosak, c, Money());
        }
    }

    if (m_vrsta->KnjigaPDV()) {
        if (!(pdv1 + pdv2).isZero()) {
            app::UpisUraPodaci u;
            u.tip = 4;
            u.datum = m_datumNaloga;
            u.datumFakture = m_datumFakture;
            u.dospece = m_valuta;
            u.faktura = pdvDokument;
            u.partner = p0;
            u.objekat = m_objekat;
            u.napomena = dokument;
            u.iznosRn = fakturna;
            u.osnovica = osnovica;
            u.porOdbi = pdv1 + pdv2;
            u.protokol = m_protokol;
            u.pdvOs = pdv1;
            u.pdvNs = pdv2;
            upisUra(u);
        }
        if (!spedPdv.isZero()) {
            app::UpisUraPodaci u;
            u.tip = 1;
            u.datum = m_datumNaloga;
            u.datumFakture = m_datumFakture;
            u.dospece = m_valuta;
            u.faktura = spedDokument;
            u.partner = spediter;
            u.objekat = m_objekat;
            u.napomena = dokument;
            u.iznosRn = spedOsnovica + spedPdv;
            u.osnovica = spedOsnovica;
            u.porOdbi = spedPdv;
            u.protokol = m_protokol + kSpedicija;
            u.pdvOs = spedPdv;
            u.osnovicaOs = spedOsnovica;
            upisUra(u);
        }
    }
    m_opis = opis;
    m_dokument = dokument;
    return true;
}

} // namespace vrk::ledger
