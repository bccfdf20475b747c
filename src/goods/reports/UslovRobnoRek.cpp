// The terms in their fixed order: period, location scope, document type,
// supplier, customer, group, category, receiving location.  The period
// always opens the condition; every later term joins with " and ".
#include "goods/reports/UslovRobnoRek.h"

#include "platform/ado/Connection.h"

#include <QtCore/QStringList>

namespace vrk::goods {

namespace {

// A LIKE pattern that takes the typed text literally and anything after it.
QString pocetak(const QString& tekst)
{
    QString t = tekst;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return t + u'%';
}

struct Imena
{
    QString datum, objekat, promena, partner, dobavljac, grupa, kategorija, uObjekat;
};

Imena imena(ImenaKolona k)
{
    if (k == ImenaKolona::Osnovne)
        return {QStringLiteral("Robno.Datum"),   QStringLiteral("Robno.Objekat"),    QStringLiteral("Robno.Promena"),
                QStringLiteral("Robno.Partner"), QStringLiteral("Artikli.Dobavljac"), QStringLiteral("Artikli.Grupa"),
                QStringLiteral("Artikli.Kategorija"), QStringLiteral("Robno.U_Objekat")};
    const bool spojen = k == ImenaKolona::PogledSpojen;
    return {QStringLiteral("Datum"),      QStringLiteral("Objekat"),
            QStringLiteral("Promena"),    QStringLiteral("Partner"),
            QStringLiteral("Dobavljac"),  spojen ? QStringLiteral("RobnoSve.Grupa") : QStringLiteral("grupa"),
            spojen ? QStringLiteral("RobnoSve.Kategorija") : QStringLiteral("kategorija"),
            QStringLiteral("U_Objekat")};
}

} // namespace

UslovRobnoRek::UslovRobnoRek(ado::Connection& con) : m_con(con) {}

bool UslovRobnoRek::ulazniDokumenti(const QString& promena)
{
    const QString p = promena.trimmed();
    if (p == QLatin1String("1"))
        return true;
    if (p == QLatin1String("2"))
        return false;
    bool ok = false;
    const int v = p.toInt(&ok);
    return ok && v < 200;
}

qint32 UslovRobnoRek::tipObjekta(const QString& sifra) const
{
    const QVariant t = m_con.scalar(QStringLiteral("SELECT Tip FROM Objekat WHERE Objekat = ?"), {sifra});
    return t.isValid() && !t.isNull() ? t.toInt() : 2;
}

UslovSql UslovRobnoRek::UslovRobnoSve(const FilterRobnoRek& f, bool marevanka, ImenaKolona k)
{
    if (f.opcijaObjekta == 1) {
        // The one location's price type decides the value columns; an empty
        // code or one without a location keeps the selling price.
        const QString s = f.objekat.trimmed();
        const QVariant t = s.isEmpty() ? QVariant()
                                       : m_con.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE Objekat = ?"), {s});
        tipCene = t.isValid() && !t.isNull() ? t.toInt() : 0;
    } else if (f.opcijaObjekta == 3) {
        tipCene = 0;
    }
    return sastavi(f, marevanka, k);
}

UslovSql UslovRobnoRek::UslovRobno(const FilterRobnoRek& f, bool marevanka) const
{
    return sastavi(f, marevanka, ImenaKolona::Osnovne);
}

UslovSql UslovRobnoRek::sastavi(const FilterRobnoRek& f, bool marevanka, ImenaKolona k) const
{
    const Imena n = imena(k);
    QString c;
    QVariantList p;
    const auto dodaj = [&c](const QString& term) {
        if (!c.isEmpty())
            c += QStringLiteral(" and ");
        c += term;
    };
    // Dates compare by day: the last day counts whatever time a document carries.
    if (f.odDatuma && f.doDatuma) {
        c = n.datum + QStringLiteral(" >= ? AND ") + n.datum + QStringLiteral(" < ?");
        p << *f.odDatuma << f.doDatuma->addDays(1);
    } else if (f.odDatuma) {
        c = n.datum + QStringLiteral(" >= ?");
        p << *f.odDatuma;
    } else if (f.doDatuma) {
        c = n.datum + QStringLiteral(" < ?");
        p << f.doDatuma->addDays(1);
    }
    if (f.opcijaObjekta == 1 && !f.objekat.trimmed().isEmpty()) {
        dodaj(n.objekat + QStringLiteral(" = ?"));
        p << f.objekat;
    } else if (f.opcijaObjekta == 2 || f.opcijaObjekta == 3) {
        // Every location of the type, none when there is none.
        dodaj(u'(' + n.objekat + QStringLiteral(" IN (SELECT tob.Objekat FROM Objekat tob WHERE tob.Tip = ?))"));
        p << f.opcijaObjekta;
    }
    const QString prom = f.promena.trimmed();
    if (prom == QLatin1String("1")) {
        dodaj(n.promena + QStringLiteral(" < 200 "));
    } else if (prom == QLatin1String("2")) {
        dodaj(n.promena + QStringLiteral(" >= 200 "));
    } else if (!prom.isEmpty()) {
        // Only a whole number enters; any other text adds no term.
        bool ok = false;
        const int v = prom.toInt(&ok);
        if (ok) {
            dodaj(n.promena + QStringLiteral(" = ?"));
            p << v;
        }
    }
    if (!f.dobavljac.trimmed().isEmpty()) {
        dodaj((ulazniDokumenti(f.promena) ? n.partner : n.dobavljac) + QStringLiteral(" = ?"));
        p << f.dobavljac;
    }
    if (!f.kupac.trimmed().isEmpty()) {
        dodaj(n.partner + QStringLiteral(" LIKE ? ESCAPE '\\'"));
        p << pocetak(f.kupac);
    }
    if (f.grupa > 0) {
        dodaj(n.grupa + QStringLiteral(" = ?"));
        p << f.grupa;
    }
    if (f.kategorija > 0) {
        dodaj(n.kategorija + QStringLiteral(" = ?"));
        p << f.kategorija;
    }
    const QString u = f.uObjekat.trimmed();
    if (!u.isEmpty()) {
        // A profit centre or a business unit takes the locations under it:
        // its first character with the switch, else its code as a prefix.
        const qint32 tip = tipObjekta(f.uObjekat);
        if (tip == 11 || tip == 1) {
            if (marevanka) {
                dodaj(QStringLiteral("SUBSTR(") + n.uObjekat + QStringLiteral(", 1, 1) = ?"));
                p << f.uObjekat.left(1);
            } else {
                dodaj(n.uObjekat + QStringLiteral(" LIKE ? ESCAPE '\\'"));
                p << pocetak(f.uObjekat);
            }
        } else {
            dodaj(n.uObjekat + QStringLiteral(" = ?"));
            p << f.uObjekat;
        }
    }
    UslovSql out;
    if (!c.isEmpty())
        out.tekst = QStringLiteral(" where ") + c;
    out.parametri = p;
    return out;
}

} // namespace vrk::goods
