// The ledger rows of a posted document: its Robno header (new or updated in
// place), its RobnoStavke lines in the form the source table and the
// location's price type call for, and the paired document of a transfer.
#include "goods/posting/RobnoPosting.h"
#include "goods/posting/VezaStorna.h"

#include "core/settings/Opcije.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// Amounts written by arithmetic are taken to the fourth decimal.
QString r4(const QString& x)
{
    return QStringLiteral("round_he(%1, 4)").arg(x);
}

// Quantity-weighted average over a group; a group whose quantities sum to
// zero is left out before this is evaluated, the NULLIF only keeps both
// databases from dividing by zero.
QString w(const QString& x)
{
    return r4(QStringLiteral("SUM((%1) * Kolicina) / NULLIF(SUM(Kolicina), 0)").arg(x));
}

// The moving-average purchase price of an item at a location as its stock
// stands before the document's effect: the stock's purchase value over its
// quantity, the last purchase price while nothing is on stock, and
// bezProseka where the location has neither.  An output
// takes its goods off at that price, so that the location's purchase value
// stays its quantity at the average price.  The location is the statement's
// parameter, the item the source line's.
QString prosecnaNabavna(const QString& sifra, const QString& bezProseka)
{
    return QStringLiteral("COALESCE((SELECT CASE WHEN COALESCE(s.Zalihe, 0) <> 0 "
                          "THEN round_he(COALESCE(s.NabavnaVrednost, 0) / s.Zalihe, 4) "
                          "WHEN COALESCE(s.NabCena, 0) <> 0 THEN s.NabCena END "
                          "FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) AND s.Sifra = %1), %2)")
        .arg(sifra, bezProseka);
}

// The price at which a transfer between shops takes a line's goods out of
// the sending shop: that of the same line of its counterpart costing (the
// sending shop's document that names the transfer), else the shop's stock
// price, else the line's own.  Binds the sending shop, the transfer's
// number and the sending shop again.
QString cenaRazduzenja(const clsRobno::Posting& p)
{
    return QStringLiteral("COALESCE((SELECT MAX(k.Cena) FROM %1 k INNER JOIN %2 k0 ON k0.Broj = k.Broj "
                          "WHERE k0.Promena = 110 AND k0.FakturaZtr = 'PRENOS' AND k0.Objekat = CAST(? AS VARCHAR(10)) "
                          "AND k0.BrFakture = (SELECT h.Dokument FROM %2 h WHERE h.Broj = ?) "
                          "AND k.RedBroj = t.RedBroj AND k.Sifra = t.Sifra), "
                          "(SELECT s.Cena FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) AND s.Sifra = t.Sifra "
                          "AND COALESCE(s.Cena, 0) <> 0), t.Cena)")
        .arg(p.lin, p.hdr);
}

} // namespace

// Header columns copied from the source header, as pairs of the ledger's
// column and the source's expression; those the source table lacks (older
// tables) are left out where the ledger can do without them.
static QList<QPair<QString, QString>> kopiraneKolone(const clsRobno::Posting& p, bool zaUpdate)
{
    QList<QPair<QString, QString>> k;
    const auto add = [&k](const char* col, const QString& expr) { k.append({QLatin1String(col), expr}); };
    const auto opt = [&](const char* col) {
        if (p.hasHdr(QLatin1String(col)))
            add(col, QStringLiteral("t0.") + QLatin1String(col));
    };
    add("Partner", QStringLiteral("t0.Partner"));
    add("Datum", QStringLiteral("t0.Datum"));
    add("Objekat", QStringLiteral("TRIM(t0.Objekat)"));
    add("Dokument", QStringLiteral("t0.Dokument"));
    opt("TipkPDV");
    opt("TipuPDV");
    opt("Operater");
    if (p.ulaz) {
        add("BrFakture", QStringLiteral("t0.BrFakture"));
        add("DatumFakture", QStringLiteral("t0.DatumFakture"));
        if (p.isTable("KALK")) {
            opt("IznosPDV");
            opt("StopaPDV");
        }
        if (!zaUpdate)
            add("Dospece", QStringLiteral("t0.Dospece"));
    } else if (!zaUpdate) {
        add("Dospece", QStringLiteral("t0.Valuta"));
    }
    return k;
}

bool clsRobno::upisiZaglavlje(Posting& p)
{
    QStringList cols{QStringLiteral("Broj"), QStringLiteral("Promena"), QStringLiteral("Protokol"),
                     QStringLiteral("Placanje"), QStringLiteral("U_Objekat")};
    // Values chosen in a SELECT list carry their type: PostgreSQL would
    // otherwise take them for text.
    const QString i = QStringLiteral("CAST(? AS INTEGER)");
    QStringList vals{QStringLiteral("t0.Broj"), i, i, i, QStringLiteral("CAST(? AS VARCHAR(10))")};
    QVariantList params{p.promena, p.P, m_placanje, m_uObjekat.isEmpty() ? QVariant(QString()) : QVariant(m_uObjekat)};
    if (p.ulaz) {
        cols << QStringLiteral("Protokol1");
        vals << i;
        params << p.J;
    } else {
        cols << QStringLiteral("Putnik");
        vals << QStringLiteral("CAST(? AS VARCHAR(10))");
        params << p.putnik;
    }
    for (const auto& [col, expr] : kopiraneKolone(p, false)) {
        cols << col;
        vals << expr;
    }
    params << p.racunBr;
    return con().execute(QStringLiteral("INSERT INTO Robno (%1) SELECT %2 FROM %3 AS t0 WHERE t0.Broj = ?")
                             .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), p.hdr),
                         params);
}

bool clsRobno::azurirajZaglavlje(Posting& p)
{
    QStringList sets;
    QVariantList params;
    for (const auto& [col, expr] : kopiraneKolone(p, true))
        sets << QStringLiteral("%1 = %2").arg(col, expr);
    sets << QStringLiteral("Placanje = ?") << QStringLiteral("U_Objekat = ?");
    params << m_placanje << (m_uObjekat.isEmpty() ? QVariant(QString()) : QVariant(m_uObjekat));
    if (p.ulaz) {
        sets << QStringLiteral("Protokol1 = ?");
        params << p.J;
    } else {
        sets << QStringLiteral("Putnik = ?");
        params << p.putnik;
    }
    params << p.P << p.racunBr;
    return con().execute(QStringLiteral("UPDATE Robno SET %1 FROM %2 AS t0 WHERE Robno.Protokol = ? AND t0.Broj = ?")
                             .arg(sets.join(QStringLiteral(", ")), p.hdr),
                         params);
}

bool clsRobno::upisiStavke(Posting& p)
{
    const app::Opcije& o = app::opcije();
    const bool tip0 = p.tipCene == 0;
    const QString& lin = p.lin;
    QString sql;
    if (p.ulaz) {
        if (p.isTable("KALKMP") && o.CenaKom) {
            sql = QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, Ulaz, IznosUlaz, Cena, ProdCena, NabCena, "
                                 "Rabat, Protokol, Stopa, Operater) "
                                 "SELECT CAST(? AS VARCHAR(10)), RedBroj, Sifra, Komada, 0, %1, PrCenaKom, "
                                 "round_he(FakCena * Kolicina / NULLIF(Komada, 0), 3), Rabat, CAST(? AS INTEGER), Stopa, Operater "
                                 "FROM %2 WHERE Broj = ? AND Komada <> 0")
                      .arg(tip0 ? QStringLiteral("PrCenaKom") : QStringLiteral("NabCena"), lin);
        } else if (p.tabelaUpper.startsWith(QLatin1String("KALK"))) {
            const QString nabZt = QStringLiteral("NabCena + COALESCE(ZavTrosak, 0)");
            QString cena, nab, plan;
            if (p.repeated) {
                if (!tip0) {
                    cena = nab = w(nabZt);
                    plan = w(QStringLiteral("FakCena"));
                } else if (p.promena == 127) {
                    cena = QStringLiteral("Cena");
                    nab = plan = w(QStringLiteral("NCena"));
                } else {
                    cena = QStringLiteral("Cena");
                    nab = w(nabZt);
                    plan = w(QStringLiteral("FakCena"));
                }
                sql = QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, Ulaz, IznosUlaz, Cena, ProdCena, "
                                     "NabCena, PlanCena, Rabat, Protokol, Stopa, Tarifa, Operater) "
                                     "SELECT CAST(? AS VARCHAR(10)), MIN(RedBroj), Sifra, round_he(SUM(Kolicina), 4), 0, %1, Cena, %2, %3, "
                                     "Rabat, CAST(? AS INTEGER), Stopa, Tarifa, MAX(Operater) FROM %4 WHERE Broj = ? "
                                     "GROUP BY Sifra, Cena, Rabat, Stopa, Tarifa HAVING round_he(SUM(Kolicina), 4) <> 0")
                          .arg(cena, nab, plan, lin);
            } else {
                if (!tip0) {
                    cena = nab = r4(nabZt);
                    plan = QStringLiteral("FakCena");
                } else if (p.promena == 127) {
                    cena = QStringLiteral("Cena");
                    nab = plan = QStringLiteral("NCena");
                } else {
                    cena = QStringLiteral("Cena");
                    nab = r4(nabZt);
                    plan = QStringLiteral("FakCena");
                }
                sql = QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, Ulaz, IznosUlaz, Cena, ProdCena, "
                                     "NabCena, PlanCena, Rabat, Protokol, Stopa, Tarifa, Operater) "
                                     "SELECT CAST(? AS VARCHAR(10)), RedBroj, Sifra, Kolicina, 0, %1, Cena, %2, %3, Rabat, CAST(? AS INTEGER), "
                                     "Stopa, Tarifa, "
                                     "Operater FROM %4 WHERE Broj = ?")
                          .arg(cena, nab, plan, lin);
            }
        } else {
            sql = QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, Ulaz, IznosUlaz, Cena, ProdCena, NabCena, "
                                 "PlanCena, Rabat, Protokol, Stopa, Tarifa, Operater) "
                                 "SELECT CAST(? AS VARCHAR(10)), RedBroj, Sifra, Kolicina, COALESCE(Iznos, 0), %1, Cena, NabCena, FakCena, "
                                 "Rabat, CAST(? AS INTEGER), Stopa, Tarifa, Operater FROM %2 WHERE Broj = ?")
                      .arg(tip0 ? QStringLiteral("Cena") : QStringLiteral("NabCena"), lin);
        }
    } else if (p.isTable("IZLAZ")) {
        // Services (type 7) and unknown items have no stock.  The till's
        // lines carry no purchase price: they take the shop's average.  A
        // shop kept at selling prices gives its goods at its own price; the
        // receipt's price stays the line's selling price.
        sql = QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, Izlaz, Cena, ProdCena, NabCena, Rabat, Stopa, "
                             "Tarifa, Protokol, Porez, Operater) "
                             "SELECT CAST(? AS VARCHAR(10)), t.RedBroj, t.Sifra, t.Kolicina, %3, t.Cena, %2, t.Rabat, t.Stopa, "
                             "t.Tarifa, CAST(? AS INTEGER), 0, "
                             "t.Operater FROM %1 t INNER JOIN Artikli a ON a.Sifra = t.Sifra "
                             "WHERE t.Broj = ? AND COALESCE(a.Tip, 0) <> 7")
                  .arg(lin, prosecnaNabavna(QStringLiteral("t.Sifra"), QStringLiteral("NULL")),
                       tip0 ? cenaZalihe(QStringLiteral("t.Sifra"), QStringLiteral("t.Cena")) : QStringLiteral("t.Cena"));
        QVariantList params{p.objekat};
        if (tip0)
            params << p.objekat;
        params << p.objekat << p.P << p.racunBr;
        return con().execute(sql, params);
    } else {
        // A location kept at selling prices gives its goods at its own price
        // (the line's price stays its selling price, which the revenue is
        // taken at); one kept at purchase prices at the line's purchase
        // price, which the moving average sets later.
        const bool rabatEx = o.OpcijaOmra;
        const QString cena = p.tipCene == 1 ? QStringLiteral("t.NabCena")
                             : tip0         ? cenaZalihe(QStringLiteral("t.Sifra"), QStringLiteral("t.Cena"))
                                            : QStringLiteral("t.Cena");
        sql = QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, Izlaz, Cena, ProdCena, NabCena, Rabat, %1"
                             "Stopa, Tarifa, Protokol, Porez, Operater) "
                             "SELECT CAST(? AS VARCHAR(10)), t.RedBroj, t.Sifra, t.Kolicina, %2, t.Cena, t.NabCena, t.Rabat, "
                             "%3t.Stopa, t.Tarifa, CAST(? AS INTEGER), t.Porez, "
                             "t.Operater FROM %4 t WHERE t.Broj = ?")
                  .arg(rabatEx ? QStringLiteral("RabatEx, ") : QString(), cena,
                       rabatEx ? QStringLiteral("t.RabatEx, ") : QString(), lin);
        if (tip0)
            return con().execute(sql, {p.objekat, p.objekat, p.P, p.racunBr});
    }
    return con().execute(sql, {p.objekat, p.P, p.racunBr});
}

bool clsRobno::napraviParniDokument(Posting& p)
{
    const app::Opcije& o = app::opcije();
    ado::Connection& c = con();
    const qint32 pr = p.promena;
    master::Promene vrsta(&c);
    const auto poznataBezZaliha = [&vrsta](qint32 tip) {
        vrsta.setPromena(tip);
        return vrsta.PromenaOK() && vrsta.Zalihe() != 1;
    };
    // Rule R: a transfer into a location outside the consignment range
    // ("900" up to "940") makes no document of a type without stock.
    const auto praviloR = [&](qint32 tip) {
        if (!poznataBezZaliha(tip))
            return true;
        const bool uOpsegu = p.objekat >= QLatin1String("900") && p.objekat < QLatin1String("940");
        return o.OpcijaOmra && uOpsegu;
    };
    bool pravi = true;
    if (pr == 107) {
        p.pairType = 207;
        pravi = praviloR(207);
    } else if (pr == 127) {
        p.pairType = o.PrenosUlaz ? 137 : 227;
        pravi = praviloR(p.pairType);
    } else if (pr == 110) {
        p.pairType = 110;
    } else if (pr == 111) {
        p.pairType = 131;
        pravi = !poznataBezZaliha(131);
    } else {
        p.pairType = pr;
    }
    if (!pravi) {
        p.pairType = 0;
        p.J = 0;
        return c.execute(QStringLiteral("UPDATE Robno SET Protokol1 = 0 WHERE Protokol = ?"), {p.P});
    }
    const bool zamena = pr == 110;
    if (!c.execute(QStringLiteral("INSERT INTO Robno (Broj, Objekat, U_Objekat, Promena, Dokument, Datum, Partner, BrFakture, "
                                  "DatumFakture, Dospece, Protokol, Opis) "
                                  "SELECT t0.Broj, CAST(? AS VARCHAR(10)), TRIM(t0.Objekat), CAST(? AS INTEGER), %1, t0.Datum, t0.Partner, %2, "
                                  "t0.DatumFakture, t0.Dospece, CAST(? AS INTEGER), 'Interni prenos' FROM %3 AS t0 WHERE t0.Broj = ?")
                       .arg(zamena ? QStringLiteral("t0.BrFakture") : QStringLiteral("t0.Dokument"),
                            zamena ? QStringLiteral("t0.Dokument") : QStringLiteral("t0.BrFakture"), p.hdr),
                   {m_uObjekat, p.pairType, p.J, p.racunBr}))
        return false;
    p.pairMade = true;
    return true;
}

bool clsRobno::upisiParneStavke(Posting& p)
{
    const app::Opcije& o = app::opcije();
    ado::Connection& c = con();
    master::Objekat drugi(&c);
    drugi.setObjekat(m_uObjekat);
    const qint32 tipCene = drugi.TipCeneObj;
    const qint32 tip = drugi.Tip();
    const qint32 pr = p.promena;
    // Columns: quantity column and expression, Cena, ProdCena, NabCena (empty: none), Stopa.
    QString kol = QStringLiteral("Ulaz"), kolIzraz = QStringLiteral("-Kolicina"), cena, prod, nab,
            stopa = QStringLiteral("Stopa");
    QVariantList cenaParametri;  // the values the price expression binds
    // The selling price the other location keeps the item at, else the
    // line's purchase price; binds the other location.
    const QString cenaZaliheDrugog =
        QStringLiteral("COALESCE((SELECT s.Cena FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) "
                       "AND s.Sifra = t.Sifra AND COALESCE(s.Cena, 0) <> 0), t.FakCena)");
    if (pr == 106 || pr == 107 || pr == 127) {
        prod = QStringLiteral("ProdCenaMag");
        if (tipCene == 1) {
            cena = nab = QStringLiteral("FakCena");
            if (o.PrenosUlaz)
                stopa = QStringLiteral("0");
            else
                kol = QStringLiteral("Izlaz"), kolIzraz = QStringLiteral("Kolicina");
        } else if (o.PrenosUlaz && o.OpcijaOmra) {
            cena = QStringLiteral("Cena");
            nab = QStringLiteral("NCena");
            stopa = QStringLiteral("0");
        } else if (o.PrenosUlaz && pr == 127) {
            cena = QStringLiteral("Cena");
            nab = QStringLiteral("NCena");
        } else {
            kol = QStringLiteral("Izlaz"), kolIzraz = QStringLiteral("Kolicina");
            // A location kept at selling prices gives its goods at its own
            // selling price, at which its stock and account hold them, not
            // at the price the receiving side pays; the posting takes the
            // margin between the two off its margin account.
            cena = QStringLiteral("COALESCE((SELECT s.Cena FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) "
                                  "AND s.Sifra = t.Sifra AND COALESCE(s.Cena, 0) <> 0), t.FakCena)");
            cenaParametri = {m_uObjekat};
            nab = QStringLiteral("NCena");
        }
    } else if (pr == 110 || pr == 111) {
        nab = QStringLiteral("FakCena");
        if (tip == 2 && tipCene == 1) {
            cena = QStringLiteral("FakCena");
            prod = QStringLiteral("round_he(Cena / (1 + COALESCE(Stopa, 0) / 100), 2)");
        } else if (tip == 2) {
            // A warehouse kept at selling prices gives (110) or takes in
            // (111) the goods at the price it keeps the item at, so that
            // its whole stock stays at one price; the difference from the
            // purchase value is its margin.  One that keeps no price for
            // the item yet takes them at their purchase price.
            cena = cenaZaliheDrugog;
            cenaParametri = {m_uObjekat};
            prod = QStringLiteral("ProdCenaMag");
        } else if (pr == 110 && p.hasHdr(QStringLiteral("FakturaZtr"))) {
            // The sending shop gives its goods at its own prices, those of
            // the counterpart costing whose totals credit its account (else
            // those it keeps them at); the receiving location's prices are
            // its own business.
            cena = cenaRazduzenja(p);
            cenaParametri = {m_uObjekat, p.racunBr, m_uObjekat};
            prod = QStringLiteral("ProdCenaMag");
        } else if (pr == 111) {
            // A shop sending its goods to a warehouse gives them at its own
            // selling price, at which its stock and account hold them.
            // Its trade book reads the same price as the selling one.
            cena = prod = QStringLiteral("COALESCE((SELECT s.Cena FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) "
                                         "AND s.Sifra = t.Sifra AND COALESCE(s.Cena, 0) <> 0), t.Cena)");
            cenaParametri = {m_uObjekat, m_uObjekat};
        } else {
            cena = QStringLiteral("Cena");
            prod = QStringLiteral("ProdCenaMag");
        }
    } else if (pr == 130 && tipCene == 0 && tip != 3) {
        // A warehouse kept at selling prices gives its goods at its own
        // selling price, at which its stock and account hold them; the
        // costing's posting takes the margin off its margin account.
        cena = prod = QStringLiteral("COALESCE((SELECT s.Cena FROM Stanje s WHERE s.Objekat = CAST(? AS VARCHAR(10)) "
                                     "AND s.Sifra = t.Sifra AND COALESCE(s.Cena, 0) <> 0), t.FakCena)");
        cenaParametri = {m_uObjekat, m_uObjekat};
    } else if (tipCene == 0 && tip != 3) {
        // Into (137) or out of a warehouse kept at selling prices: at the
        // price it keeps the item at.
        cena = prod = cenaZaliheDrugog;
        cenaParametri = {m_uObjekat, m_uObjekat};
        nab = QStringLiteral("FakCena");
    } else {
        cena = prod = QStringLiteral("FakCena");
        nab = QStringLiteral("FakCena");
    }
    // A paired line that takes goods off the other location (a positive
    // quantity of the source line: an output, or a negative input) takes them
    // off at that location's average purchase price, not at the price the
    // receiving side pays; the form's own price only where that location has
    // none.  A line that brings goods in (a transfer out of the document's
    // location, its quantity negative) brings them at the purchase price its
    // form gives, the price the transfer's own lines carry out of the
    // document's location, not at the receiving side's average: the value
    // the one location gives up is what the other gains.
    //
    // A delivery out of the other location (107, 127) always takes its
    // goods off there, so a negative line, its storno's or a return, puts
    // them back at that location's average as well: the price its positive
    // line took them off at, so that its purchase value and its margin come
    // back to the cent, and not at the receiving side's price.
    const QString prosek = prosecnaNabavna(QStringLiteral("t.Sifra"), nab.isEmpty() ? QStringLiteral("NULL") : nab);
    const bool uvekSaProsekom = pr == 107 || pr == 127;
    const QString nabavna = nab.isEmpty() || uvekSaProsekom
                                ? prosek
                                : QStringLiteral("CASE WHEN t.Kolicina < 0 THEN %1 ELSE %2 END").arg(nab, prosek);
    // A storno reverses its original whatever happened between them: its
    // paired line moves the item at the purchase price the original's
    // paired line moved it at, so that the other location's purchase value
    // comes back by exactly what the original changed it by; the original
    // posted again after it takes the storno's pair's prices the same way.
    // An item the other pair did not carry takes the rule above.
    QVariantList nabavnaParametri;
    QString nabavnaCena = nabavna;
    const qint32 parOriginala = parniDokumentOriginala(p);
    if (parOriginala < 0)
        return false;
    if (parOriginala > 0) {
        // Its selling price too, for a location kept at selling prices;
        // but a levelling there since the original repriced the whole of
        // the item's stock, and the goods come back at the price it stands
        // at now (the expression above), the levelling's part on them
        // going back with them onto the margin account, as the receiving
        // side's storno takes them off at its present price.
        if ((pr == 107 || pr == 127 || pr == 130) && !cenaParametri.isEmpty()) {
            // The price expression's own values lead the list; the selling
            // price's, where it binds any, follow it.
            const qsizetype n = cena.count(u'?');
            const QVariantList svoje = cenaParametri.mid(0, n), ostale = cenaParametri.mid(n);
            cena = QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM RobnoStavke n INNER JOIN Robno nr ON nr.Protokol = "
                                  "n.Protokol WHERE nr.Promena IN (103, 123) AND n.Objekat = CAST(? AS VARCHAR(10)) AND "
                                  "n.Sifra = t.Sifra AND n.Protokol > CAST(? AS INTEGER)) THEN %1 ELSE "
                                  "COALESCE((SELECT MAX(o.Cena) FROM RobnoStavke o WHERE o.Protokol = CAST(? AS INTEGER) "
                                  "AND o.Objekat = CAST(? AS VARCHAR(10)) AND o.Sifra = t.Sifra), %1) END")
                       .arg(cena);
            cenaParametri = QVariantList{m_uObjekat, parOriginala} + svoje + QVariantList{parOriginala, m_uObjekat}
                            + svoje + ostale;
        }
        nabavnaCena = QStringLiteral("COALESCE((SELECT MAX(o.NabCena) FROM RobnoStavke o WHERE o.Protokol = "
                                     "CAST(? AS INTEGER) AND o.Objekat = CAST(? AS VARCHAR(10)) AND o.Sifra = t.Sifra), %1)")
                          .arg(nabavna);
        nabavnaParametri = {parOriginala, m_uObjekat};
    }
    nabavnaParametri << m_uObjekat;
    // A location kept at purchase prices holds its stock at its purchase
    // value: the price its paired line moves the goods at is the purchase
    // price the line takes them off (or brings them in) at, not an invoice
    // or selling price the other side reckons with, or its stock would be
    // left with a value and no goods.
    if (tipCene == 1) {
        cena = nabavnaCena;
        cenaParametri = nabavnaParametri;
    }
    if (!c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {p.J}))
        return false;
    return c.execute(QStringLiteral("INSERT INTO RobnoStavke (Objekat, Protokol, RedBroj, Sifra, %1, Cena, ProdCena, NabCena, "
                                    "Rabat, Stopa, Tarifa) "
                                    "SELECT CAST(? AS VARCHAR(10)), CAST(? AS INTEGER), RedBroj, Sifra, %2, %3, %4, %5, Rabat, %6, "
                                    "Tarifa FROM %7 t WHERE Broj = ?")
                         .arg(kol, kolIzraz, cena, prod, nabavnaCena, stopa, p.lin),
                     QVariantList{m_uObjekat, p.J} + cenaParametri + nabavnaParametri + QVariantList{p.racunBr});
}

bool clsRobno::ceneParaUPrijemu(const Posting& p)
{
    // Goods a pair brings into a location that has never held the item
    // would stand there with a value and no price, and the lager list
    // (its quantity at its price) would read 0 where the stock and the
    // account carry their value: the pair's own prices become the
    // location's, as any input's do.  Prices the location keeps already
    // stay; the pair came in at them.
    return con().execute(
        QStringLiteral("UPDATE Stanje SET Cena = CASE WHEN COALESCE(Stanje.Cena, 0) = 0 THEN d.c ELSE Stanje.Cena END, "
                       "NabCena = CASE WHEN COALESCE(Stanje.NabCena, 0) = 0 THEN d.n ELSE Stanje.NabCena END "
                       "FROM (SELECT Sifra, MAX(Cena) AS c, MAX(NabCena) AS n FROM RobnoStavke WHERE Protokol = ? "
                       "AND Objekat = CAST(? AS VARCHAR(10)) AND Ulaz > 0 GROUP BY Sifra) d "
                       "WHERE Stanje.Objekat = CAST(? AS VARCHAR(10)) AND Stanje.Sifra = d.Sifra "
                       "AND (COALESCE(Stanje.Cena, 0) = 0 OR COALESCE(Stanje.NabCena, 0) = 0)"),
        {p.J, m_uObjekat, m_uObjekat});
}

qint32 clsRobno::parniDokumentOriginala(const Posting& p)
{
    // Books whose costings predate the link reverse nothing by it.
    if (!p.hasHdr(kolonaVezeStorna()))
        return 0;
    return parVezanogStorna(con(), {p.hdr, QStringLiteral("Broj"), p.racunBr, p.P, p.promena, p.objekat, m_uObjekat});
}

} // namespace vrk::goods
