/*
 * Keeps the lookup tables and line prices behind service documents in order, and works out a
 * document's next number and sending kind. The functions share no state: each works on the
 * connection or values it is given. Those that write report success as a bool.
 */
#include "invoicing/service/UslugeTabele.h"

#include "db/ErrorReport.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

// Names found in the book replace the defaults, and a NULL description becomes an empty name. 229,
// 224 and 239 are listed in that order even when the read fails; 237 and 238 appear only if the
// book has them. The caller learns of a failed read through ok alone.
QList<VrstaUsluge> ListaVrstaUsluga(ado::Connection& con, bool* ok)
{
    QString n229 = QStringLiteral("Račun"), n224 = QStringLiteral("Profaktura"), n239 = QStringLiteral("Knjižno Odobrenje");
    QString n237, n238;
    bool ima237 = false, ima238 = false;
    QSqlQuery q;
    const bool procitano = con.select(q, QStringLiteral("SELECT Promena, OpisPromene FROM VrstePromena WHERE Promena IN "
                                                        "(224, 229, 237, 238, 239) ORDER BY Promena"));
    while (procitano && q.next()) {
        const QString naziv = q.value(1).isNull() ? QString() : q.value(1).toString();
        switch (q.value(0).toInt()) {
        case 224: n224 = naziv; break;
        case 229: n229 = naziv; break;
        case 239: n239 = naziv; break;
        case 237: n237 = naziv; ima237 = true; break;
        case 238: n238 = naziv; ima238 = true; break;
        default: break;
        }
    }
    if (ok)
        *ok = procitano;
    QList<VrstaUsluge> out{{229, n229}, {224, n224}, {239, n239}};
    if (ima237)
        out.append({237, n237});
    if (ima238)
        out.append({238, n238});
    return out;
}

bool DodajVrsteUsluga(ado::Connection& con)
{
    for (int p : {239, 238}) {
        const auto* r = db::templates::standardnaPromena(p);
        if (!r || !db::upisiVrstuPromene(con, *r))
            return false;
    }
    return true;
}

// Fills the table only when it is empty, so existing payment kinds are left alone. The five rows
// get keys 1 to 5 and are committed together.
bool PuniPlacanje(ado::Connection& con)
{
    const QVariant n = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Placanje"));
    if (!n.isValid())
        return false;
    if (n.toLongLong() > 0)
        return true;
    ado::Transaction tr(con);
    const char* vrste[] = {"Račun", "Gotovina", "Kartica", "Kredit", "Ostalo"};
    for (int i = 0; i < 5; ++i)
        if (!con.execute(QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (?, ?)"),
                         {i + 1, QString::fromUtf8(vrste[i])}))
            return false;
    return tr.commit();
}

// Fills in the missing price with VAT on documents neither posted nor fiscalised: Cena 10 at Stopa
// 21 becomes 12.1. A broj above zero limits it to that document, otherwise the whole book is
// covered. Years before 2013 succeed without touching anything.
bool PopraviCeneSaPdv(ado::Connection& con, int godina, qint64* popravljeno, qint32 broj)
{
    if (popravljeno)
        *popravljeno = 0;
    if (godina < 2013)
        return true;
    ado::Transaction tr(con);
    qint64 n = 0;
    QVariantList vrednosti;
    QString dokument;
    if (broj > 0) {
        dokument = QStringLiteral(" AND r0.Broj = ?");
        vrednosti << broj;
    }
    const QString sql = QStringLiteral(
                            "UPDATE RacunU SET CenaSaPdv = round_he(COALESCE(Cena, 0) * (1 + COALESCE(Stopa, 0) / 100.0), 4) "
                            "WHERE (CenaSaPdv IS NULL OR CenaSaPdv = 0) AND Broj IN (SELECT r0.Broj FROM RacunU0 r0 "
                            "WHERE COALESCE(r0.Knjizeno, 0) = 0 AND %1%2)")
                            .arg(uslovNijeFiskalizovan(QStringLiteral("r0.Jikr")), dokument);
    if (!con.execute(sql, vrednosti, &n) || !tr.commit())
        return false;
    // Set only after the commit, so a failed run leaves the count at 0. Lines with a zero price
    // match on each run and are counted again.
    if (popravljeno)
        *popravljeno = n;
    return true;
}

namespace {

QString slovoObjekta(const QString& objekat)
{
    static const QStringList r{QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("40410"),
                               QStringLiteral("40413")};
    static const QStringList p{QStringLiteral("1021"), QStringLiteral("1023")};
    if (r.contains(objekat))
        return QStringLiteral("R");
    if (p.contains(objekat))
        return QStringLiteral("P");
    return QStringLiteral("B");
}

} // namespace

// The number is the first character of tekuci, the letter of the objekat and five digits. With
// tekuci "FB00007", objekat 1001 and a highest number "FR00041", the result is "FR00042". The zero
// padding lets MAX on text follow numeric order under one prefix.
QString DajBrojUsluge(ado::Connection& con, const QString& objekat, qint32 promena, const QString& tekuci)
{
    const QVariant max = con.scalar(QStringLiteral("SELECT MAX(Dokument) FROM RacunU0 WHERE Objekat = ? AND Promena = ?"),
                                    {objekat, promena});
    // MAX over no rows is also NULL, so the error kind is what separates a failed query from a
    // first document, which gets 00001.
    if (!max.isValid() && con.lastErrorKind() != ado::ErrorKind::None) {
        MojModul::PrijaviGresku(QStringLiteral("DajBroj"), 0, con.lastErrorText(), true, false);
        return tekuci;
    }
    const QString prefiks = (tekuci.isEmpty() ? QString() : tekuci.left(1)) + slovoObjekta(objekat);
    if (max.isNull())
        return prefiks + QStringLiteral("00001");
    const QString m = max.toString();
    bool ok = false;
    const qint64 broj = m.right(5).toLongLong(&ok);
    // toLongLong would accept "-0012" or "+0012", so signs are refused separately. An ending that
    // is not five digits leaves tekuci as it was.
    if (!ok || m.size() < 5 || m.right(5).contains(QLatin1Char('-')) || m.right(5).contains(QLatin1Char('+')))
        return tekuci;
    return prefiks + QStringLiteral("%1").arg(broj + 1, 5, 10, QLatin1Char('0'));
}

bool brojiPoObjektuBezPrefiksa(const QString& konekcija)
{
    return konekcija.contains(QLatin1String("melodarta"), Qt::CaseSensitive);
}

QString VrstaSlanjaUsluge(qint32 promena)
{
    // Thus 224, 229 and 238 give USL, while 237 and 239 give KNJ.
    return promena < 230 || promena == 238 ? QStringLiteral("USL") : QStringLiteral("KNJ");
}

} // namespace vrk::invoicing
