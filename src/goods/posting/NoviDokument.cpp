// Documents written into the goods ledger line by line by their callers:
// NoviDokument makes (or reopens) the header under a posting key and loads
// the document type, NovaStavka adds one line per call, merging a repeated
// item into its line.  Neither touches Stanje: the caller rebuilds the
// stock of the document's items afterwards.  At a location kept at selling
// prices the lines that take goods off leave at the location's own price.
#include "goods/posting/PostingUnit.h"
#include "goods/posting/clsRobno.h"

#include "core/launch/RunControls.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

QString prvaGreska(ado::Connection& c)
{
    const ado::AdoErrors& e = c.errors();
    return e.isEmpty() ? QString() : e.first().sqlState + u' ' + e.first().description;
}

} // namespace

qint32 clsRobno::NoviDokument(qint32 mPromena, const QDate& parDatum, const QString& parObjekat, qint32 mProtokol,
                              const QString& mPartner, const QString& parBrFakture, const QVariant& parDatumFakture,
                              const QVariant& parDospece, const QString& parU_Objekat, const QString& sDokFor)
{
    ado::Connection& c = con();
    (void)c.ensureOpen(m_connectString.isEmpty() ? db::runState().KonekcijaBaze : m_connectString);
    // A document is being started: the lines of the previous one are not its own.
    m_recordset.reset();
    m_protokol = 0;
    qint32 promena = mPromena;
    UcitajPromenu(promena);
    // The price rule of the lines follows the document's own location.
    if (!parObjekat.isEmpty())
        setObjekat(parObjekat);
    const QString objekat = Objekat();

    PostingUnit unit(c);
    const auto neuspeh = [&](const QString& opis) -> qint32 {
        const QString tekst = opis.isEmpty() ? prvaGreska(c) : opis;
        unit.rollback();
        c.clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("Robno.NoviDokument"), 0, tekst, true, false, nullptr);
        app::statusText(QStringLiteral("Greška kod kreiranja dokumenta robnog"));
        return 0;
    };
    // Key and label are taken under the numbering lock and written in the
    // same transaction: two workstations never get the same one.
    if (!unit.isActive() || !db::lockNumbering(c))
        return neuspeh(QString());
    const qint32 kljuc = mProtokol != 0 ? mProtokol : MojModul::MaxProtokol(&c);
    if (kljuc == -1000 || kljuc <= 0)
        return neuspeh(QStringLiteral("Nije dobijen protokol za novi dokument"));

    bool postoji = false;
    QString dokument;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {kljuc}))
            return neuspeh(QString());
        if (q.next()) {
            postoji = true;
            dokument = MojModul::NzTekst(q.value(0));
        }
    }
    if (!sDokFor.isEmpty()) {
        dokument = sDokFor;
    } else if (dokument.isEmpty()) {
        bool upis = true;
        qint32 broj = 0;
        dokument = MojModul::DajBrojDokumenta(mPromena, parObjekat, c, upis, broj, QStringLiteral("Robno"), true);
        if (dokument.isEmpty())
            return neuspeh(QStringLiteral("Nije dobijen broj dokumenta vrste %1").arg(mPromena));
    }

    QStringList kolone{QStringLiteral("Dokument"), QStringLiteral("Datum"), QStringLiteral("Objekat"),
                       QStringLiteral("Promena"), QStringLiteral("Partner")};
    QVariantList vrednosti{dokument, parDatum, objekat, mPromena,
                           mPartner.isEmpty() ? QStringLiteral("0000") : mPartner};
    if (!parBrFakture.isEmpty()) {
        kolone << QStringLiteral("BrFakture");
        vrednosti << parBrFakture;
    }
    if (parDatumFakture.isValid() && !parDatumFakture.isNull() && !parDatumFakture.toString().isEmpty()) {
        kolone << QStringLiteral("DatumFakture");
        vrednosti << parDatumFakture;
    }
    if (parDospece.isValid() && !parDospece.isNull()) {
        kolone << QStringLiteral("Dospece");
        vrednosti << parDospece;
    }
    if (!parU_Objekat.isEmpty()) {
        kolone << QStringLiteral("U_Objekat");
        vrednosti << parU_Objekat;
    }
    bool ok = false;
    if (postoji) {
        QStringList sets;
        for (const QString& k : kolone)
            sets << k + QStringLiteral(" = ?");
        ok = c.execute(QStringLiteral("UPDATE Robno SET %1 WHERE Protokol = ?").arg(sets.join(QStringLiteral(", "))),
                       vrednosti + QVariantList{kljuc});
    } else {
        ok = c.execute(QStringLiteral("INSERT INTO Robno (Protokol, %1) VALUES (?%2)")
                           .arg(kolone.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(kolone.size())),
                       QVariantList{kljuc} + vrednosti);
    }
    if (!ok || !unit.commit())
        return neuspeh(QString());
    m_protokol = kljuc;
    return kljuc;
}

bool clsRobno::NovaStavka(qint32& parSifra, Money parKol, Money parCena, qint32 /*mPromena*/, Money parIzn,
                          float parRabat, float parStopa, bool parPorez, Money parNC, Money parProdC)
{
    m_greskaStavke = false;
    if (m_protokol == 0)
        return false;
    ado::Connection& c = con();
    if (!c.ensureOpen())
        return false;
    const auto greska = [&]() {
        m_greskaStavke = !c.errors().isEmpty();
        c.clearErrors();
        return false;
    };

    // A line whose item the master does not know is refused, not written.
    if (!c.scalar(QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra = ?"), {parSifra}).isValid())
        return greska();

    // The item's line of the document (a repeated item is merged into it),
    // else a new line after the highest number.
    bool nova = true;
    qint32 redBroj = 1;
    Money ulaz, izlaz;
    {
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT RedBroj, Ulaz, Izlaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = ? "
                                     "ORDER BY RedBroj"),
                      {m_protokol, parSifra}))
            return greska();
        if (q.next()) {
            nova = false;
            redBroj = q.value(0).toInt();
            ulaz = MojModul::ZaokruziIznos(q.value(1), 4);
            izlaz = MojModul::ZaokruziIznos(q.value(2), 4);
        } else {
            const QVariant m = c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM RobnoStavke WHERE Protokol = ?"),
                                        {m_protokol});
            if (!c.errors().isEmpty())
                return greska();
            redBroj = MojModul::NzCeo(m) + 1;
        }
    }

    QStringList kolone;
    QVariantList vrednosti;
    const auto postavi = [&](const QString& k, const QVariant& v) {
        const qsizetype i = kolone.indexOf(k);
        if (i >= 0) {
            vrednosti[i] = v;
        } else {
            kolone << k;
            vrednosti << v;
        }
    };
    const auto iznos = [](Money m) { return QVariant::fromValue(m); };
    if (m_ulaz) {
        postavi(QStringLiteral("Ulaz"), (ulaz + parKol).toDouble());
        postavi(QStringLiteral("IznosUlaz"), iznos(parIzn));
    } else {
        postavi(QStringLiteral("Izlaz"), (izlaz + parKol).toDouble());
        postavi(QStringLiteral("IznosIzlaz"), iznos(parIzn));
    }
    postavi(QStringLiteral("Cena"), iznos(parCena));
    if (!parNC.isZero())
        postavi(QStringLiteral("NabCena"), iznos(parNC));
    const QString objekat = Objekat();
    if (!m_obj || m_obj->objekat().compare(objekat, Qt::CaseInsensitive) != 0)
        setObjekat(objekat);
    switch (m_obj ? m_obj->TipCeneObj : 0) {
    case 0: {
        // The caller's price is the document's selling price.  A line that
        // takes goods off the stock (an output either way, or a negative
        // input such as a shortage) moves them at the location's own price,
        // as every posted output does, so that what stays is its quantity
        // at that price; the caller's price only where the location keeps
        // none.
        const Money prodajna = parProdC.isZero() ? parCena : parProdC;
        Money cena = prodajna;
        if (!m_ulaz || ulaz + parKol < Money()) {
            const Money zalihe = cenaZaliheIzlaza(c, objekat, parSifra);
            if (!zalihe.isZero())
                cena = zalihe;
        }
        postavi(QStringLiteral("ProdCena"), iznos(prodajna));
        postavi(QStringLiteral("Cena"), iznos(cena));
        break;
    }
    case 1:
        postavi(QStringLiteral("NabCena"), iznos(parCena));
        break;
    case 2:
        postavi(QStringLiteral("PlanCena"), iznos(parCena));
        break;
    default:
        break;
    }
    if (!parProdC.isZero())
        postavi(QStringLiteral("ProdCena"), iznos(parProdC));
    postavi(QStringLiteral("Rabat"), double(parRabat));
    postavi(QStringLiteral("Porez"), parPorez ? 1 : 0);
    postavi(QStringLiteral("Stopa"), double(parStopa));

    // Inside a caller's transaction a failed line must not spoil it.
    std::unique_ptr<db::Savepoint> sp;
    if (c.inTransaction()) {
        sp = std::make_unique<db::Savepoint>(c);
        if (!sp->isActive())
            return greska();
    }
    bool ok = false;
    if (nova) {
        ok = c.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Objekat, %1) VALUES (?, ?, ?, ?%2)")
                           .arg(kolone.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(kolone.size())),
                       QVariantList{m_protokol, redBroj, parSifra, objekat} + vrednosti);
    } else {
        QStringList sets;
        for (const QString& k : kolone)
            sets << k + QStringLiteral(" = ?");
        ok = c.execute(QStringLiteral("UPDATE RobnoStavke SET %1 WHERE Protokol = ? AND RedBroj = ?")
                           .arg(sets.join(QStringLiteral(", "))),
                       vrednosti + QVariantList{m_protokol, redBroj});
    }
    if (!ok || (sp && !sp->release()))
        return greska();
    return true;
}

} // namespace vrk::goods
