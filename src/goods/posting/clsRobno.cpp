// The engine object: its connection, location, document type and the one
// stock rule every posting shares.
#include "goods/posting/clsRobno.h"

#include "core/registry/Kontir.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

clsRobno::clsRobno()
{
    // The engine starts on its own (closed) connection to the working
    // database; callers open it with ConnectString or hand theirs in.
    m_own = std::make_unique<ado::Connection>();
    m_active = m_own.get();
    m_connectString = db::runState().KonekcijaBaze;
    m_objekat = app::konfiguracija().PodrazumevaniObjekat;
    const QString kes = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Knjizene"), QStringLiteral("PlacanjeKes"));
    if (kes.trimmed().isEmpty()) {
        m_placanjeKes = 1;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Knjizene"), QStringLiteral("PlacanjeKes"), QStringLiteral("1"));
    } else {
        m_placanjeKes = qint16(kes.toInt());
    }
    // Trigger detection: no working database of ours keeps Stanje by
    // triggers, so both flags stay False.
}

clsRobno::~clsRobno()
{
    // A refusal is never lost: what the caller left unshown is shown now.
    prikaziOdlozenePoruke();
}

void clsRobno::poruka(const QString& tekst, int flags, const QString& naslov)
{
    if (ado::openTransactionCount() > 0) {
        m_odlozene.push_back({QString(), tekst, flags, naslov});
    } else {
        // What was kept comes first, as it happened first.
        prikaziOdlozenePoruke();
        showMessage(tekst, flags, naslov);
    }
}

void clsRobno::odlozi(const QString& izvor, const QString& opis)
{
    if (!opis.isEmpty())
        m_odlozene.push_back({izvor, opis, 0, QString()});
}

void clsRobno::prijavi(const QString& izvor, const QString& opis)
{
    ado::Connection& c = con();
    if (ado::openTransactionCount() > 0) {
        MojModul::PrijaviGresku(izvor, 0, opis, true, false, &c);
        m_odlozene.push_back({izvor, opis, 0, QString()});
    } else {
        prikaziOdlozenePoruke();
        MojModul::PrijaviGresku(izvor, 0, opis, true, true, &c);
    }
}

QStringList clsRobno::uzmiOdlozenePoruke()
{
    QStringList texts;
    for (const OdlozenaPoruka& p : m_odlozene)
        texts << p.tekst;
    m_odlozene.clear();
    return texts;
}

void clsRobno::prikaziOdlozenePoruke()
{
    std::vector<OdlozenaPoruka> poruke;
    poruke.swap(m_odlozene);
    for (const OdlozenaPoruka& p : poruke) {
        if (!p.izvor.isEmpty())
            MojModul::PrijaviGresku(p.izvor, 0, p.tekst, false, true, nullptr);
        else
            showMessage(p.tekst, p.flags, p.naslov);
    }
}

ado::Connection& clsRobno::con()
{
    return *m_active;
}

void clsRobno::setKonekcija(ado::Connection* c)
{
    if (!c)
        return;
    m_active = c;
    m_handedIn = true;
    // Objects that read through the old connection read through the new one.
    m_obj.reset();
    m_promene.reset();
}

ado::Connection* clsRobno::Konekcija() const
{
    return m_active;
}

void clsRobno::setConnectString(const QString& spec)
{
    m_connectString = spec;
    if (!m_own)
        m_own = std::make_unique<ado::Connection>();
    // A connection handed in stays the caller's: the engine goes over to one
    // of its own rather than closing the caller's under its transaction.
    if (m_own->isOpen())
        m_own->close();
    m_active = m_own.get();
    m_handedIn = false;
    m_obj.reset();
    m_promene.reset();
    m_own->setCommandTimeout(180);
    m_own->open(spec);
}

void clsRobno::setObjekat(const QString& objekat)
{
    m_objekat = objekat;
    if (!m_obj)
        m_obj = std::make_unique<master::Objekat>(m_active);
    if (m_obj->objekat().compare(objekat, Qt::CaseInsensitive) != 0 || !m_obj->ObjekatOk)
        m_obj->setObjekat(objekat);
}

QString clsRobno::Objekat()
{
    if (m_objekat.isEmpty())
        m_objekat = app::konfiguracija().PodrazumevaniObjekat;
    return m_objekat;
}

bool clsRobno::UcitajPromenu(qint32& Promena)
{
    if (!m_promene)
        m_promene = std::make_unique<master::Promene>(m_active);
    m_promene->setPromena(Promena);
    if (!m_promene->PromenaOK()) {
        m_promena = Promena;
        m_zalihe = 0;
        return false;
    }
    m_vrstaNaloga = m_promene->VrstaNaloga();
    m_knjigaTk = m_promene->KnjigaTK();
    m_knjigaPdv = m_promene->KnjigaPDV();
    m_zalihe = m_promene->Zalihe();
    m_ulaz = m_promene->Ulaz();
    m_promena = Promena;
    return m_ulaz;
}

int clsRobno::UticajPromene(qint32 promena)
{
    const QVariant v = con().scalar(QStringLiteral("SELECT COALESCE(Zalihe, 0) FROM VrstePromena WHERE Promena = ?"),
                                    {promena});
    if (!v.isValid())
        return 1;
    return v.toInt();
}

bool clsRobno::PrimeniUticaj(qint32 protokol, int znak, int zalihe)
{
    if (zalihe == 0 || m_trigerStavke)
        return true;
    // A location and item met for the first time get their row, at zero.
    if (!con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, FakturnaCena) "
                                      "SELECT DISTINCT rs.Objekat, rs.Sifra, 0, 0, 0, 0 FROM RobnoStavke rs "
                                      "WHERE rs.Protokol = ? AND rs.Objekat IS NOT NULL AND rs.Sifra IS NOT NULL "
                                      "AND NOT EXISTS (SELECT 1 FROM Stanje s WHERE s.Objekat = rs.Objekat "
                                      "AND s.Sifra = rs.Sifra)"),
                       {protokol}))
        return false;
    const QString z = znak < 0 ? QStringLiteral("-") : QStringLiteral("+");
    if (zalihe == 2)
        return con().execute(QStringLiteral("UPDATE Stanje SET Rezervacija = round_he(COALESCE(Rezervacija, 0) %1 d.iz, 4) "
                                            "FROM (SELECT Objekat, Sifra, SUM(COALESCE(Izlaz, 0)) AS iz FROM RobnoStavke "
                                            "WHERE Protokol = ? GROUP BY Objekat, Sifra) AS d "
                                            "WHERE Stanje.Objekat = d.Objekat AND Stanje.Sifra = d.Sifra")
                                 .arg(z),
                             {protokol});
    // Each line's value is taken to the fourth decimal before it is summed,
    // as the rebuild sums it: a posting and its reversal cancel exactly.
    return con().execute(
        QStringLiteral("UPDATE Stanje SET Zalihe = round_he(COALESCE(Zalihe, 0) %1 d.q, 4), "
                       "Vrednost = round_he(COALESCE(Vrednost, 0) %1 d.v, 4), "
                       "NabavnaVrednost = round_he(COALESCE(NabavnaVrednost, 0) %1 d.nv, 4) "
                       "FROM (SELECT Objekat, Sifra, %2 FROM RobnoStavke WHERE Protokol = ? GROUP BY Objekat, Sifra) AS d "
                       "WHERE Stanje.Objekat = d.Objekat AND Stanje.Sifra = d.Sifra")
            .arg(z, effectSums(QString(), QString(), objektiNabavnihCena(QStringLiteral("RobnoStavke."), protokol))),
        {protokol});
}

namespace {

// A line's quantity on one side (a: the alias, strana: Ulaz or Izlaz) at its
// price, to the fourth decimal.  A line moves stock on one side only, so
// the other side's product is zero: it is taken as zero without the
// rounding call, which is most of the work of a sum over many lines.
QString vrednostStrane(const QString& a, const QString& strana)
{
    const QString kolicina = QStringLiteral("COALESCE(%1%2, 0)").arg(a, strana);
    return QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE round_he(%1 * COALESCE(%2Cena, 0), 4) END").arg(kolicina, a);
}

} // namespace

namespace {

// The three shares of a line as the stock rule counts them, each wrapped
// as a sum or as the line's own term.
QString effectParts(const QString& a, const QString& uslov, bool suma, const QString& nabavne)
{
    const auto deo = [&](const QString& e) {
        const QString t = uslov.isEmpty() ? e : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(uslov, e);
        return suma ? QStringLiteral("SUM(%1)").arg(t) : t;
    };
    const QString q = QStringLiteral("round_he(COALESCE(%1Ulaz, 0) - COALESCE(%1Izlaz, 0), 4)").arg(a);
    const QString v = QStringLiteral("%1 + COALESCE(%3IznosUlaz, 0) - %2 - COALESCE(%3IznosIzlaz, 0)")
                          .arg(vrednostStrane(a, QStringLiteral("Ulaz")), vrednostStrane(a, QStringLiteral("Izlaz")), a);
    QString nv = QStringLiteral("round_he((COALESCE(%1Ulaz, 0) - COALESCE(%1Izlaz, 0)) * COALESCE(%1NabCena, 0), 4)").arg(a);
    // Where the stock is kept at purchase prices its value is its purchase
    // value: a line's value-only amounts (a count's value difference) move
    // both alike.  Elsewhere they are selling-price amounts and leave the
    // purchase value alone.
    if (nabavne == QLatin1String("1 = 1"))
        nv += QStringLiteral(" + COALESCE(%1IznosUlaz, 0) - COALESCE(%1IznosIzlaz, 0)").arg(a);
    else if (!nabavne.isEmpty() && nabavne != QLatin1String("1 = 0"))
        nv += QStringLiteral(" + CASE WHEN %2 THEN COALESCE(%1IznosUlaz, 0) - COALESCE(%1IznosIzlaz, 0) ELSE 0 END")
                  .arg(a, nabavne);
    return deo(q) + QStringLiteral(" AS q, ") + deo(v) + QStringLiteral(" AS v, ") + deo(nv) + QStringLiteral(" AS nv");
}

} // namespace

QString clsRobno::effectSums(const QString& a, const QString& uslov, const QString& nabavne)
{
    return effectParts(a, uslov, true, nabavne);
}

QString clsRobno::effectTerms(const QString& a, const QString& uslov, const QString& nabavne)
{
    return effectParts(a, uslov, false, nabavne);
}

QString clsRobno::objektiNabavnihCena(const QString& a, qint32 protokol)
{
    ado::Connection& c = con();
    QStringList kodovi;
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT DISTINCT Objekat FROM RobnoStavke WHERE Protokol = ? AND Objekat IS NOT NULL"),
                  {protokol}))
        return QString();
    QStringList objekti;
    while (q.next())
        objekti << q.value(0).toString();
    q.finish();
    // A database without the price type keeps every location at selling prices.
    if (!MojModul::PostojiPolje(db::catalogColumns(c, QStringLiteral("Objekat")), QStringLiteral("TipCene")))
        objekti.clear();
    for (const QString& o : objekti) {
        // Older databases kept the price type as text: those count as
        // selling prices, as the location itself reads them.
        const QVariant tip = c.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE UPPER(TRIM(Objekat)) = ?"),
                                      {o.trimmed().toUpper()});
        if (tip.isValid() && !tip.isNull() && tip.typeId() != QMetaType::QString && tip.toInt() == 1)
            kodovi << u'\'' + QString(o).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    c.clearErrors();
    if (kodovi.isEmpty())
        return QStringLiteral("1 = 0");
    return QStringLiteral("%1Objekat IN (%2)").arg(a, kodovi.join(u','));
}

bool prenosUSvojObjekat(const QString& objekat, const QString& uObjekat)
{
    const QString a = objekat.trimmed(), b = uObjekat.trimmed();
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QString porukaPrenosUSvojObjekat(const QString& objekat, bool izObjekta)
{
    return porukaPrenosUSvojObjekat(objekat, izObjekta, !izObjekta);
}

QString porukaPrenosUSvojObjekat(const QString& objekat, bool izObjekta, bool prima)
{
    const QString polje = izObjekta ? QStringLiteral("Iz Objekta") : QStringLiteral("U Objekat");
    const QString smer = prima ? QStringLiteral("u koji") : QStringLiteral("iz kojeg");
    return QStringLiteral("Prenos u isti objekat nije dozvoljen: u poljima \"Objekat\" i \"%1\" je isti objekat %2. "
                          "U polje \"%1\" upišite objekat %3 se roba prenosi.")
        .arg(polje, objekat.trimmed(), smer);
}

Money cenaPrenosa(ado::Connection& c, const QString& posiljalac, qint32 sifra)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT CASE WHEN COALESCE(Zalihe, 0) <> 0 THEN "
                                               "round_he(COALESCE(NabavnaVrednost, 0) / Zalihe, 4) ELSE NabCena END "
                                               "FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                                {posiljalac.trimmed(), sifra});
    c.clearErrors();
    return MojModul::NzIznos(v);
}

Money cenaZalihePrijema(ado::Connection& c, const QString& objekat, qint32 sifra, qint32 protokol)
{
    const QString o = objekat.trimmed();
    QSqlQuery q;
    const bool ok = c.select(q,
                             QStringLiteral("SELECT round_he(COALESCE(s.Zalihe, 0) - COALESCE((SELECT SUM(COALESCE(l.Ulaz, "
                                            "0) - COALESCE(l.Izlaz, 0)) FROM RobnoStavke l WHERE l.Protokol = ? AND "
                                            "l.Objekat = s.Objekat AND l.Sifra = s.Sifra), 0), 4), COALESCE(s.Cena, 0) "
                                            "FROM Stanje s WHERE s.Objekat = ? AND s.Sifra = ?"),
                             {protokol, o, sifra});
    if (!ok || !q.next()) {
        c.clearErrors();
        return Money();
    }
    return q.value(0).toDouble() != 0 ? MojModul::NzIznos(q.value(1)) : Money();
}

QString cenaZalihe(const QString& sifra, const QString& bezCene)
{
    return QStringLiteral("COALESCE((SELECT s.Cena FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) "
                          "AND s.Sifra = %1 AND COALESCE(s.Cena, 0) <> 0), %2)")
        .arg(sifra, bezCene);
}

Money cenaZaliheIzlaza(ado::Connection& c, const QString& objekat, qint32 sifra)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT ") + cenaZalihe(QStringLiteral("CAST(? AS INTEGER)"),
                                                                       QStringLiteral("0")),
                                {objekat.trimmed(), sifra});
    c.clearErrors();
    return MojModul::NzIznos(v);
}

bool prenosIzmedjuMagacina(ado::Connection& c, qint32 promena, const QString& objekat, const QString& uObjekat)
{
    if (promena != 111 || objekat.trimmed().isEmpty() || uObjekat.trimmed().isEmpty())
        return false;
    const auto prodavnica = [&c](const QString& sifra) {
        const QVariant tip =
            c.scalar(QStringLiteral("SELECT Tip FROM Objekat WHERE UPPER(Objekat) = ?"), {sifra.trimmed().toUpper()});
        c.clearErrors();
        // A location the list does not hold is told by its own check.
        return !tip.isValid() || tip.isNull() || tip.toInt() == 3;
    };
    return !prodavnica(objekat) && !prodavnica(uObjekat);
}

QString porukaPrenosIzmedjuMagacina(const QString& objekat, const QString& uObjekat)
{
    return QStringLiteral("Prenos iz prodavnice u magacin nije dozvoljen između objekata %1 i %2: nijedan od njih nije "
                          "prodavnica. Robu iz magacina u magacin prenosi \"Kalkulacija iz magacina\" (vrsta 127).")
        .arg(objekat.trimmed(), uObjekat.trimmed());
}

} // namespace vrk::goods
