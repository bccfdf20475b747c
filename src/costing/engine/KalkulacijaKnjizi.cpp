// Posting a costing whose goods side is posted: its key, the automatic
// journal order through the ledger's posting engine, the row of the
// input-VAT book and the row of the store's trade book, all in one
// transaction on the engine's connection, so a posting that fails leaves
// every book as it was and posting again replaces what the last one wrote.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaKnjizenje.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/registry/Kontir.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoKnjizenje.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <optional>

namespace vrk::costing {

bool Kalkulacija::greskaKnjizenja(const QString& opis)
{
    postaviGresku(-1, QStringLiteral("Kalkulacija.Knjizi"), opis);
    return false;
}

bool Kalkulacija::greskaBaze(const QString& opis)
{
    const QString tekst = conKalk ? conKalk->lastErrorText() : QString();
    return greskaKnjizenja(tekst.isEmpty() ? opis : opis + QStringLiteral(": ") + tekst);
}

bool Kalkulacija::Knjizi(qint32 iBroj, qint32 plProtokol)
{
    m_greska = {};
    m_neuravnotezen.clear();
    if (!conKalk || !conKalk->ensureOpen())
        return greskaKnjizenja(QStringLiteral("Veza sa bazom nije otvorena"));
    ado::Connection& con = *conKalk;
    // The VAT rates the header carries are the costing's own, not what an
    // editor last opened.
    odrediStrukturu();
    // Inside the caller's transaction only the posting is undone on a
    // failure; the caller's own work and transaction go on.
    std::optional<ado::Transaction> t;
    std::optional<db::Savepoint> sp;
    if (con.inTransaction()) {
        sp.emplace(con);
        if (!sp->isActive())
            return greskaBaze(QStringLiteral("Knjiženje kalkulacije nije započeto"));
    } else {
        t.emplace(con);
        if (!t->isActive())
            return greskaBaze(QStringLiteral("Knjiženje kalkulacije nije započeto"));
    }
    // Keys and serial numbers of the books are taken under the numbering
    // lock until the posting ends.
    if (!db::lockNumbering(con))
        return greskaBaze(QStringLiteral("Knjiženje kalkulacije nije započeto"));
    Knjizenje k;
    if (!knjiziUnutar(iBroj, plProtokol, k))
        return false;
    if (sp ? !sp->release() : !t->commit())
        return greskaBaze(QStringLiteral("Knjiženje kalkulacije nije završeno"));
    return true;
}

bool Kalkulacija::knjiziUnutar(qint32 iBroj, qint32 plProtokol, Knjizenje& k)
{
    if (!procitajZaglavlje(iBroj, plProtokol, k))
        return false;
    setObjekat(k.objekat);
    m_dokument = k.dokument;
    // The totals below read it; it stays as the posted costing had it.
    app::opcije().CeneAlkoholMpKalk = k.ceneFazno;
    if (!osnoviceStavki(iBroj, k))
        return false;
    if (!k.uObjekat.isEmpty())
        setU_Objekat(k.uObjekat);
    if (!odrediProtokol(iBroj, plProtokol, k))
        return false;
    if (!Zbir(iBroj, false))
        return false;
    if (!cPromene)
        cPromene = std::make_unique<master::Promene>(conKalk);
    cPromene->setPromena(k.promena);
    mBrojPrenosa = 0;

    // The counterpart of a transfer is posted only with its transfer.
    const bool protivstavka = k.promena == 110 && k.fakturaZtr == QLatin1String("PRENOS");
    if (!protivstavka && cPromene->KFinansijsko() && !knjiziFinansijsko(iBroj, k))
        return false;
    if (cPromene->KnjigaPDV() && (k.tipkPdv == 1 || k.tipkPdv == 2 || k.tipkPdv == 3 || k.tipkPdv == 5)
        && !upisiUra(k))
        return false;
    if (cObj->KnjigaTK && cPromene->KnjigaTK()) {
        if (!upisiTrgKnjigu(k))
            return false;
        if (k.promena == 110 && !upisiTrgKnjiguPrenosa(iBroj, k))
            return false;
    }
    return true;
}

bool Kalkulacija::procitajZaglavlje(qint32 iBroj, qint32 plProtokol, Knjizenje& k)
{
    ado::Connection& con = *conKalk;
    QString kolone = QStringLiteral("Objekat, u_Objekat, Datum, Dokument, Partner, BrFakture, DatumFakture, Dospece, "
                                    "FakturaZTR, Promena, Protokol, Iznos, IznosPDV, StopaPDV, TipkPDV, TipuPDV, CeneFazno");
    // Books made before the fiscal code was kept have no column for it.
    if (m_imaIkof < 0)
        m_imaIkof = MojModul::PostojiPolje(db::catalogColumns(con, m_tabela + u'0'), QStringLiteral("Ikof")) ? 1 : 0;
    if (bStruktura06 || bStruktura25)
        kolone += m_imaIkof ? QStringLiteral(", IznosPDV2, StopaPDV2, Ikof") : QStringLiteral(", IznosPDV2, StopaPDV2");
    if (bStruktura25)
        kolone += QStringLiteral(", IznosPDV3, StopaPDV3");
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT %1 FROM %2 WHERE Broj = ?").arg(kolone, m_tabela + u'0'), {iBroj}))
        return greskaBaze(QStringLiteral("Zaglavlje kalkulacije nije pročitano"));
    if (!q.next())
        return greskaKnjizenja(QStringLiteral("Kalkulacija broj %1 ne postoji.").arg(iBroj));

    const QSqlRecord r = q.record();
    auto tekst = [&](const char* ime) { return MojModul::NzTekst(q.value(r.indexOf(QLatin1String(ime)))); };
    // A value that is not text must be there: the posting names the one
    // that is empty instead of posting a guess.
    QString prazna;
    auto vrednost = [&](const char* ime) {
        const QVariant v = q.value(r.indexOf(QLatin1String(ime)));
        if (v.isNull() && prazna.isEmpty())
            prazna = QLatin1String(ime);
        return v;
    };
    auto iznos = [&](const char* ime) { return MojModul::ZaokruziIznos(vrednost(ime), 4); };
    k.objekat = tekst("Objekat");
    k.uObjekat = tekst("u_Objekat");
    k.dokument = tekst("Dokument");
    k.partner = tekst("Partner");
    k.brFakture = tekst("BrFakture");
    k.fakturaZtr = tekst("FakturaZTR");
    k.datum = MojModul::NzDatum(vrednost("Datum"));
    k.ceneFazno = MojModul::NzDaNe(vrednost("CeneFazno"));
    if (plProtokol == 0)
        k.protokol = MojModul::NzCeo(vrednost("Protokol"));
    k.datumFakture = MojModul::NzDatum(vrednost("DatumFakture"));
    k.dospece = MojModul::NzDatum(q.value(r.indexOf(QStringLiteral("Dospece"))));
    k.promena = MojModul::NzCeo(vrednost("Promena"));
    k.iznos = iznos("Iznos");
    k.iznosPdv = iznos("IznosPDV");
    k.stopaPdv = iznos("StopaPDV");
    if (bStruktura06 || bStruktura25) {
        k.iznosPdv2 = iznos("IznosPDV2");
        k.stopaPdv2 = iznos("StopaPDV2");
        if (m_imaIkof)
            k.ikof = tekst("Ikof");
    }
    if (bStruktura25) {
        k.iznosPdv3 = iznos("IznosPDV3");
        k.stopaPdv3 = iznos("StopaPDV3");
    }
    k.tipkPdv = MojModul::NzCeo(vrednost("TipkPDV"));
    k.tipuPdv = MojModul::NzCeo(vrednost("TipuPDV"));
    if (!prazna.isEmpty())
        return greskaKnjizenja(
            QStringLiteral("Kalkulacija %1 nije proknjižena: u zaglavlju nije upisano polje %2.").arg(k.dokument, prazna));
    return true;
}

bool Kalkulacija::osnoviceStavki(qint32 iBroj, Knjizenje& k)
{
    ado::Connection& con = *conKalk;
    // Supplier prices with VAT: the line's input-VAT rate comes off first.
    const QString vrednost = k.ceneFazno
                                 ? QStringLiteral("((Kolicina * FakCena) * (1 - COALESCE(Rabat, 0) / 100.0)) / "
                                                  "(1 + (COALESCE(StopaPDV, 0) / 100.0))")
                                 : QStringLiteral("(Kolicina * FakCena) * (1 - COALESCE(Rabat, 0) / 100.0)");
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT Stopa, SUM(%1) AS OsnovicaPDV FROM %2 WHERE Broj = ? GROUP BY Stopa")
                        .arg(vrednost, m_tabela),
                    {iBroj}))
        return greskaBaze(QStringLiteral("Osnovice stavki nisu pročitane"));
    double nula = 0, ns = 0, ss = 0, os = 0;
    while (q.next()) {
        const double stopa = racun::zaokruzi(MojModul::NzBroj(q.value(0)), 4);
        const double osnovica = MojModul::NzBroj(q.value(1));
        if (stopa == 0)
            nula += osnovica;
        else if (stopa < 10)
            ns += osnovica;
        else if (stopa == 15)
            ss += osnovica;
        else
            os += osnovica;
    }
    k.osnovicaNula = racun::novac(nula);
    k.osnovicaNs = racun::novac(ns);
    k.osnovicaSs = racun::novac(ss);
    k.osnovicaOs = racun::novac(os);
    return true;
}

bool Kalkulacija::odrediProtokol(qint32 iBroj, qint32 plProtokol, Knjizenje& k)
{
    ado::Connection& con = *conKalk;
    k.lProtokol = plProtokol != 0 ? plProtokol : k.protokol;
    if (k.lProtokol != 0)
        return true;
    qint32 p = MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), con, true, 0);
    if (p == 0)
        p = MojModul::MaxProtokol(&con);
    if (p <= 0) {
        // The caller shows the reason once the posting's transaction has
        // been rolled back.
        return greskaKnjizenja(
            QStringLiteral("Greška u knjiženju dokumenta. Nemoguće pronaći sledeći slobodan protokol!!!"));
    }
    k.lProtokol = p;
    // A new key goes into the costing before anything is written under it.
    // The costing's header must take it: one that is gone posts nothing.
    QString razlog;
    if (!db::oznaciProknjizeno(con, QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(m_tabela + u'0'),
                               {p, iBroj}, 1, k.dokument, &razlog))
        return greskaKnjizenja(razlog);
    if (!con.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(m_tabela), {p, iBroj}))
        return greskaBaze(QStringLiteral("Protokol kalkulacije nije upisan"));
    return true;
}

} // namespace vrk::costing
