/*
 * Carries a wizard run from collected lines to stored documents: prices can be replaced from
 * stock, sums are made for the header, and KreiranjeKalk writes header and lines, from which a
 * till document can be copied or whose source delivery notes can be un-posted. The lines are
 * positional QVariant lists that RasporedStavki indexes, so the same layout must go with them from
 * step to step. Each writing routine opens its own transaction, and a return before the commit
 * abandons its work. Numbers are drawn only after the numbering lock is held, and failures come
 * back in the result structures instead of being shown here.
 */
#include "costing/engine/KalkWizardUpis.h"

#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/PdvDokumenta.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PreparedStatement.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <map>
#include <memory>
#include <optional>

namespace vrk::costing {

namespace {

// A half goes to the even cent: 2.345 becomes 2.34 and 2.355 becomes 2.36. Sums here add amounts
// that were already rounded line by line.
Money cent(Money m)
{
    return m.rounded(2, Rounding::HalfEven);
}

// Wraps the amount as a Money, so that it is bound without passing through a double.
QVariant novac(Money m)
{
    return QVariant::fromValue(m);
}

// A value of a row, empty when the row is shorter.
QVariant polje(const QVariantList& red, int i)
{
    // The lower bound matters as much as the upper: a wholesale layout answers -1 for columns it
    // does not have, and that must read as empty.
    return i >= 0 && i < red.size() ? red.at(i) : QVariant();
}

// The text of a quantity or price as the refusal list shows it.
QString broj(const QVariant& v)
{
    // Fifteen significant digits hide binary noise and drop trailing zeros, so 0.1 + 0.2 shows as
    // 0.3 and 2.50 as 2.5.
    return QString::number(MojModul::NzBroj(v), 'g', 15);
}

// A typed date; an empty box gives null where the column may stay empty.
bool datum(const QString& tekst, bool obavezan, QVariant& out)
{
    if (tekst.trimmed().isEmpty()) {
        // The null keeps the date type, so the column is bound as an empty date. For a mandatory
        // date the same empty box is a failure, although out is set.
        out = QVariant(QMetaType::fromType<QDate>());
        return !obavezan;
    }
    const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(tekst.trimmed());
    if (!d || !d->isValid())
        return false;
    out = *d;
    return true;
}

} // namespace

void ceneSaStanja(ado::Connection& c, RedoviStavki& redovi, const RasporedStavki& r, const QString& objekat)
{
    if (objekat.isEmpty())
        return;
    for (QVariantList& red : redovi) {
        const QVariant sifra = polje(red, r.sifra());
        // A line without an item id has nothing to look up in the stock and keeps its prices.
        if (MojModul::JePrazno(sifra))
            continue;
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                      {objekat, MojModul::NzCeo(sifra)})) {
            // One failed read must not leave its error behind for the caller or stop the remaining
            // lines.
            c.clearErrors();
            continue;
        }
        Money cena;
        if (q.next()) {
            // A stock row decides for both layouts; the tax calculation below is not applied to
            // its price.
            cena = cent(MojModul::NzIznos(q.value(0)));
        } else if (r.mp) {
            const Money fak = MojModul::NzIznos(polje(red, r.fakCena()));
            const Money stopa = MojModul::NzIznos(polje(red, r.stopa()));
            // Exact to the last digit before the one rounding: 12.345 x 1.21
            // = 14.93745 gives 14.94.
            const __int128 n = __int128(fak.units()) * (1000000 + stopa.units());
            // Units are ten-thousandths, so 12.345 is 123450 and 21 percent is 210000. The product
            // 123450 x 1210000 = 149374500000 divided by 100000000 is 1493.745 cents, rounded to
            // 1494; times 100 gives 149400 units, or 14.94. The 128-bit product leaves room for
            // large prices.
            cena = Money::fromUnits(roundedDivide(n, 100000000, Rounding::HalfEven) * 100);
        } else {
            continue;
        }
        // A short row is padded up to the price column first, because indexing past the end of a
        // list is not allowed.
        while (red.size() <= r.cena())
            red << QVariant();
        red[r.cena()] = novac(cena);
        // Only the retail layout has the second price column; wholesale answers -1 for it, which
        // must not be used as an index here.
        if (r.mp) {
            while (red.size() <= r.prCenaKom())
                red << QVariant();
            red[r.prCenaKom()] = novac(cena);
        }
    }
}

bool interniPartner(const QString& partner)
{
    // Only the start of the code counts: 66012 is internal, 0660 is not, and a code shorter than
    // three characters cannot match.
    return partner.left(3) == QLatin1String("660");
}

ZbirWizarda saberiStavke(const RedoviStavki& redovi, const RasporedStavki& r, int kolonaPdv, bool interni)
{
    // Works in two passes: the lines give the totals and a base for each rate, then tax is taken
    // once per base. Taxing line by line would round more often and could differ by cents from the
    // document's own tax.
    ZbirWizarda z;
    // (general rate?, rate) -> summed base
    std::map<std::pair<bool, Money>, Money> osnovice;
    for (const QVariantList& red : redovi) {
        const std::optional<Money> k = MojModul::ProcitajIznos(polje(red, r.kolicina()));
        // A quantity that does not read as an amount takes the whole line out of all the sums.
        if (!k)
            continue;
        const Money f = MojModul::NzIznos(polje(red, r.fakCena()));
        const Money rabat = MojModul::NzIznos(polje(red, r.rabat()));
        const Money c = MojModul::NzIznos(polje(red, r.cena()));
        const Money s = MojModul::NzIznos(polje(red, r.stopa()));
        const Money p = MojModul::NzIznos(polje(red, kolonaPdv));
        // With quantity 3, supplier price 10.00, discount 5 and selling price 15.00, fak is 30.00,
        // rab is 0.05 x 15 x 3 = 2.25, and the line adds 27.75 to its base. The discount is
        // counted on the selling price but lowers the supplier amount.
        const Money fak = cent(k->multipliedBy(f));
        const Money rab = cent(rabat.dividedBy(Money::fromInt(100)).multipliedBy(c).multipliedBy(*k));
        z.faktura += fak;
        z.prodajna += cent(k->multipliedBy(c));
        z.rabat += rab;
        // Two rates are at work: the one from kolonaPdv chooses between general and lower, while
        // the line's tax rate s is the one applied to the base. Exactly 10 counts as lower. Both
        // are in the key, because equal s can belong to different groups.
        const bool opsti = p > Money::fromInt(10);
        if (opsti || s > Money())
            osnovice[{opsti, s}] += fak - rab;
    }
    for (const auto& [kljuc, osnovica] : osnovice) {
        const Money pdv = db::porezNaOsnovicu(osnovica, kljuc.second);
        (kljuc.first ? z.pdvOpsti : z.pdvNizi) += pdv;
    }
    // Only the general group is cleared; the lower group keeps its amount for an internal supplier
    // too.
    if (interni)
        z.pdvOpsti = Money();
    return z;
}

KreiranjeKalk::KreiranjeKalk(ado::Connection& c, bool mp, qint32 promena)
    : m_con(c), m_mp(mp), m_promena(promena), m_r{mp}
{
}

qint32 KreiranjeKalk::postojeca(const QString& dokument)
{
    // MIN returns one row even when nothing matches, so a null value means no such costing, while
    // an invalid one means the read failed. Among several with the same number the lowest Broj is
    // taken.
    const QVariant v = m_con.scalar(QStringLiteral("SELECT MIN(Broj) FROM %1 WHERE Promena = ? AND Dokument = ?")
                                        .arg(m_mp ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0")),
                                    {m_promena, dokument});
    if (!v.isValid()) {
        m_con.clearErrors();
        return -1;
    }
    return v.isNull() ? 0 : v.toInt();
}

bool KreiranjeKalk::upisiZaglavlje(const ZaglavljeKalk& z, qint32 broj, QString* greska)
{
    QVariant dat, dosp, datFak;
    // All typed texts are parsed before the insert, so a bad date or amount is reported without
    // touching the table. The document date is required, the other two may be empty.
    if (!datum(z.datum, true, dat) || !datum(z.dospece, false, dosp) || !datum(z.datumFakture, false, datFak)) {
        *greska = QStringLiteral("Datum nije ispravan");
        return false;
    }
    const std::optional<Money> iznos = MojModul::ProcitajIznos(z.iznos.trimmed());
    const std::optional<Money> pdv = MojModul::ProcitajIznos(z.iznosPdv.trimmed());
    const std::optional<Money> pdv2 = MojModul::ProcitajIznos(z.iznosPdv2.trimmed());
    if (!iznos || !pdv || !pdv2) {
        *greska = QStringLiteral("Iznos nije ispravan");
        return false;
    }
    const QString partner = z.partner.isEmpty() ? QStringLiteral("0000") : z.partner;
    const bool interni = interniPartner(partner);
    // An internal partner brings no input tax, so its tax amounts, rates and tax types are all
    // stored as zero and its account is fixed, whatever the boxes hold.
    const auto nulaAko = [interni](Money m) { return novac(interni ? Money() : m); };
    QString kolone = QStringLiteral("Broj, Promena, Dokument, Objekat, U_Objekat, Datum, Dospece, Partner, BrFakture, "
                                    "DatumFakture, konto1, Iznos, IznosPDV, IznosPDV2, CeneFazno, StopaPDV, StopaPDV2");
    // The values stand in the order of the names in kolone. Every optional column below must add
    // its name and its value together, or the later values land in the wrong columns.
    QVariantList v{broj,
                   m_promena,
                   z.dokument,
                   z.objekat,
                   z.uObjekat,
                   dat,
                   dosp,
                   partner,
                   z.brFakture,
                   datFak,
                   interni ? QStringLiteral("2112") : kontoDobavljaci,
                   novac(*iznos),
                   nulaAko(*pdv),
                   nulaAko(*pdv2),
                   z.ceneFazno ? 1 : 0,
                   nulaAko(z.stopaPdv),
                   nulaAko(z.stopaPdv2)};
    // The third rate exists from 2025 on.
    if (godina > QLatin1String("2024")) {
        kolone += QStringLiteral(", StopaPDV3");
        v << nulaAko(z.stopaPdv3);
    }
    kolone += QStringLiteral(", TipuPDV, TipkPDV");
    v << (interni ? 0 : z.tipUPdv) << (interni ? 0 : z.tipKPdv);
    if (!opis.isEmpty()) {
        kolone += QStringLiteral(", Opis");
        v << opis;
    }
    if (operaterUZaglavlju) {
        kolone += QStringLiteral(", Operater");
        v << int(operater);
    }
    if (!placanje.isNull()) {
        kolone += QStringLiteral(", Placanje");
        v << placanje;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_mp ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0"), kolone,
                                 QStringList(v.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // The number of marks comes from the number of values, so a new optional column needs no
    // change here.
    if (!m_con.execute(sql, v)) {
        *greska = m_con.lastErrorText();
        return false;
    }
    return true;
}

IshodKalk KreiranjeKalk::upisi(const ZaglavljeKalk& z, const RedoviStavki& redovi, int kolonaPdv, qint32 postojeciBroj)
{
    IshodKalk ishod;
    const QString tabela = m_mp ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
    // Zero or a negative number asks for a new costing, so the -1 that postojeca returns for a
    // failed read must be handled before calling this.
    const bool novi = postojeciBroj <= 0;
    ado::Transaction t(m_con);
    // The lock comes before the next number is read and is taken inside the transaction, so two
    // stations cannot draw the same number. Extending a costing needs it too, because line numbers
    // follow the current maximum.
    if (!t.isActive() || !db::lockNumbering(m_con)) {
        ishod.greska = m_con.lastErrorText();
        return ishod;
    }
    qint32 brojKalk = postojeciBroj;
    if (novi) {
        brojKalk = MojModul::DajSledeciBroj(m_con, tabela + QStringLiteral("0"));
        if (brojKalk <= 0) {
            ishod.greska = m_con.lastErrorText();
            return ishod;
        }
        if (!upisiZaglavlje(z, brojKalk, &ishod.greska))
            return ishod;
    }
    qint32 redBroj = 0;
    {
        // A costing without lines gives null and its first line becomes 1; one whose last line is
        // 7 goes on with 8.
        const QVariant max = m_con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(tabela),
                                          {brojKalk});
        if (!max.isValid()) {
            ishod.greska = m_con.lastErrorText();
            return ishod;
        }
        redBroj = max.isNull() ? 0 : max.toInt();
    }
    const QString partner = z.partner.isEmpty() ? QStringLiteral("0000") : z.partner;
    // No input tax rate is stored on the lines for an internal partner or for type 4; their own
    // tax rate in Stopa stays.
    const bool bezPdv = interniPartner(partner) || z.tipKPdv == 4;
    const QString kolone =
        (m_mp ? QStringLiteral("Broj, RedBroj, Sifra, Kolicina, FakCena, Rabat, Cena, Operater, PrCenaKom, Tarifa, "
                               "Stopa, Komada, Gramaza, StopaPDV, pdr_izn")
              : QStringLiteral("Broj, RedBroj, Sifra, Kolicina, FakCena, Rabat, Cena, Operater, Tarifa, Stopa, "
                               "StopaPDV, pdr_izn"))
        + (republicki ? QStringLiteral(", Republicki") : QString())
        + (zavisniTrosakNula ? QStringLiteral(", ZavTrosakPr") : QString());
    // The marks are counted from the commas: the plain retail list has 14 commas and so 15 marks.
    // Names in kolone must therefore contain no other comma, and v below must follow the same
    // order.
    const QString upis = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabela, kolone,
                                  QStringList(kolone.count(QLatin1Char(',')) + 1, QStringLiteral("?"))
                                      .join(QStringLiteral(", ")));
    std::optional<ado::PreparedStatement> pripremljen;
    for (int i = 0; i < redovi.size(); ++i) {
        const QVariantList& red = redovi.at(i);
        const QVariant kol = polje(red, m_r.kolicina());
        // Empty and zero quantities are passed over without a report; negative ones are written.
        if (MojModul::JePrazno(kol) || MojModul::NzBroj(kol) == 0.0)
            continue;
        const int sifra = MojModul::NzCeo(polje(red, m_r.sifra()));
        const QVariant cena = polje(red, m_r.cena());
        if (!novi) {
            // An item already on the costing takes the quantity on its line.
            const QVariant postoji = m_con.scalar(
                QStringLiteral("SELECT RedBroj FROM %1 WHERE Broj = ? AND Sifra = ?").arg(tabela), {brojKalk, sifra});
            if (postoji.isValid() && !postoji.isNull()) {
                // Only the quantity grows; prices, discount and rates of the stored line stay.
                // Since the lookup runs for every row, a second row of the same item in this run
                // also adds to the line just inserted. In a new costing such a row goes to the
                // insert instead.
                if (!m_con.execute(QStringLiteral("UPDATE %1 SET Kolicina = COALESCE(Kolicina, 0) + ? "
                                                  "WHERE Broj = ? AND RedBroj = ?")
                                       .arg(tabela),
                                   {MojModul::NzBroj(kol), brojKalk, postoji})) {
                    ishod.greska = m_con.lastErrorText();
                    return ishod;
                }
                continue;
            }
            m_con.clearErrors();
        }
        // A new costing under the numbering option keeps the rows' places.
        const qint32 rb = (sorvinaj && novi) ? i : ++redBroj;
        const Money stopaPdv = bezPdv ? Money() : MojModul::NzIznos(polje(red, kolonaPdv));
        QVariantList v{brojKalk,
                       rb,
                       sifra,
                       MojModul::NzBroj(kol),
                       novac(MojModul::NzIznos(polje(red, m_r.fakCena()))),
                       MojModul::NzBroj(polje(red, m_r.rabat())),
                       novac(MojModul::NzIznos(cena)),
                       int(operater)};
        if (m_mp) {
            const Money pr = MojModul::NzIznos(polje(red, m_r.prCenaKom()));
            const double komada = MojModul::NzBroj(polje(red, m_r.komada()));
            // A zero PrCenaKom falls back to the selling price and zero pieces to the quantity, so
            // a source without these columns still gives a complete retail line.
            v << novac(pr.isZero() ? MojModul::NzIznos(cena) : pr) << MojModul::NzTekst(polje(red, m_r.tarifa()))
              << novac(MojModul::NzIznos(polje(red, m_r.stopa()))) << (komada == 0.0 ? MojModul::NzBroj(kol) : komada)
              << MojModul::NzBroj(polje(red, m_r.gramaza()));
        } else {
            v << MojModul::NzTekst(polje(red, m_r.tarifa())) << novac(MojModul::NzIznos(polje(red, m_r.stopa())));
        }
        v << novac(stopaPdv) << novac(Money());
        if (republicki)
            v << novac(MojModul::NzIznos(polje(red, m_r.stopa())));
        if (zavisniTrosakNula)
            v << 0.0;
        // A refusal that fails the costing needs no savepoint to step back,
        // so one statement prepared once writes every line.
        if (odbijenaStavkaObara) {
            // Prepared at the first line that is really written, so a list with only empty
            // quantities prepares nothing.
            if (!pripremljen)
                pripremljen.emplace(m_con, upis);
            if (pripremljen->run(v))
                continue;
            ishod.greska = QStringLiteral("Artikal ") + QString::number(sifra) + QStringLiteral(": ")
                           + m_con.lastErrorText();
            return ishod;
        }
        // The savepoint limits a refusal to its own line: the header and the lines before it
        // survive the rollback.
        db::Savepoint sp(m_con);
        if (!sp.isActive()) {
            ishod.greska = m_con.lastErrorText();
            return ishod;
        }
        if (m_con.execute(upis, v)) {
            sp.release();
            continue;
        }
        // The kind and text of the error are taken before the rollback and the clearing, after
        // which they could no longer be relied on.
        const bool dupli = m_con.lastErrorKind() == ado::ErrorKind::DuplicateKey;
        const QString tekst = m_con.lastErrorText();
        sp.rollback();
        m_con.clearErrors();
        if (dupli)
            ishod.greske << QStringLiteral("Dupliran artikal ") + QString::number(sifra) + QStringLiteral(" kol.:")
                                + broj(kol) + QStringLiteral(" po ceni: ") + broj(cena);
        else
            ishod.greske << QStringLiteral("Artikal ") + QString::number(sifra) + QStringLiteral(": ") + tekst;
        // The refused line's number goes to the next line.
        if (!(sorvinaj && novi))
            --redBroj;
    }
    if (!t.commit()) {
        ishod.greska = m_con.lastErrorText();
        // The refusals belong to a costing that does not exist after a failed commit, so only the
        // reason of the failure is returned.
        ishod.greske.clear();
        return ishod;
    }
    // Success means the commit went through, not that every line is in; callers should look at
    // greske as well.
    ishod.upisano = true;
    ishod.broj = brojKalk;
    return ishod;
}

// Copies the stored lines of the costing, so it must run after the costing is committed. A failure
// is told only by upisano staying false, without a reason.
IshodParagona napraviParagonBlok(ado::Connection& c, qint32 brojKalk, bool pluva, const QString& datumKalk,
                                 const QString& objekat)
{
    IshodParagona ishod;
    const qint32 tip = pluva ? 206 : 205;
    QVariant dat;
    if (!datum(datumKalk, true, dat))
        return ishod;
    ado::Transaction t(c);
    // The numbering lock must precede both the internal number and the document number drawn
    // below.
    if (!t.isActive() || !db::lockNumbering(c))
        return ishod;
    const qint32 broj = MojModul::DajSledeciBroj(c, QStringLiteral("Izlaz0"));
    if (broj <= 0)
        return ishod;
    bool upis = true;
    qint32 b = 0;
    const QString dokument = MojModul::DajBrojDokumenta(tip, QString(), c, upis, b, QStringLiteral("Izlaz0"), false);
    if (dokument.isEmpty())
        return ishod;
    // Header, lines and commit form one chain: the first failure skips the rest and the
    // transaction is abandoned. The lines keep the costing's RedBroj and are computed by the
    // database in a single statement.
    if (!c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Datum, Objekat, Partner, Opis, Promena) "
                                  "VALUES (?, ?, ?, ?, '0000', 'Prenos iz VP', ?)"),
                   {broj, dokument, dat, objekat, tip})
        || !c.execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, OKup) "
                                     "SELECT ?, RedBroj, Sifra, Kolicina, Cena, round_he(Kolicina * Cena, 2), -1 "
                                     "FROM KalkMP WHERE Broj = ?"),
                      {broj, brojKalk})
        || !t.commit()) {
        c.clearErrors();
        return ishod;
    }
    ishod.upisano = true;
    ishod.broj = broj;
    ishod.dokument = dokument;
    return ishod;
}

IshodBrisanja brisiOtpremnice(ado::Connection& c, const KriterijumStavki& k)
{
    IshodBrisanja ishod;
    QVariantList v;
    QString uslov;
    // Without a second number the match is exact. With one, both ends are included and compared as
    // text, so 100 lies between 10 and 20.
    if (k.doBroja.isEmpty()) {
        uslov = QStringLiteral("Dokument = ?");
        v << k.odBroja;
    } else {
        uslov = QStringLiteral("Dokument >= ? AND Dokument <= ?");
        v << k.odBroja << k.doBroja;
    }
    if (!k.dobavljac.isEmpty()) {
        uslov += QStringLiteral(" AND Partner = ?");
        v << k.dobavljac;
    }
    // The notes are collected completely and the query is closed before anything is deleted from
    // the table it reads.
    QList<QPair<qint32, QString>> otpremnice;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Protokol, Dokument FROM Robno WHERE Promena = 222 AND ") + uslov
                             + QStringLiteral(" ORDER BY Protokol"),
                      v)) {
            ishod.greska = c.lastErrorText();
            return ishod;
        }
        while (q.next())
            otpremnice.append({q.value(0).toInt(), q.value(1).toString()});
    }
    // Every note is checked before the first deletion, so the refusal can name all posted ones at
    // once.
    for (const auto& [protokol, dokument] : otpremnice) {
        bool greska = false;
        if (modRobno::PostojiUFinansijskom(protokol, &greska))
            ishod.uFinansijskom << dokument;
    }
    if (!ishod.uFinansijskom.isEmpty())
        return ishod;
    ado::Transaction t(c);
    if (!t.isActive()) {
        ishod.greska = c.lastErrorText();
        return ishod;
    }
    goods::clsRobno robno;
    // The posting object has to work on this connection, or its deletions would fall outside the
    // transaction opened above.
    robno.setKonekcija(&c);
    for (const auto& [protokol, dokument] : otpremnice) {
        // One note that cannot be deleted ends the run, and leaving without a commit also takes
        // back those deleted before it.
        if (!robno.BrisiStanje(protokol, false)) {
            ishod.greska = QStringLiteral("Otpremnica ") + dokument + QStringLiteral(" nije obrisana");
            return ishod;
        }
    }
    if (!t.commit()) {
        ishod.greska = c.lastErrorText();
        return ishod;
    }
    // Finding no note at all also ends here, as a success with a count of 0.
    ishod.uspeh = true;
    ishod.obrisano = int(otpremnice.size());
    return ishod;
}

} // namespace vrk::costing
