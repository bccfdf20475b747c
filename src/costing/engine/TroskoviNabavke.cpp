// The cost table of one document: built from the template, overlaid with
// the saved rows, totalled, edited by its rules and written back.
#include "costing/engine/TroskoviNabavke.h"

#include "costing/engine/SemaZavisnihTroskova.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/RoundHalfEven.h"
#include "platform/grid/ArrayModel.h"

#include <QtSql/QSqlQuery>

namespace vrk::costing {

namespace {

// Amounts to 2 decimals and percentages to 4, halves to the even digit.
Money iznos2(double v) { return Money::fromDouble(vrk::roundHalfEven(v, 2)); }
// Percentages stay plain doubles in the table, while amounts are held there as Money.
double procenat4(double v) { return vrk::roundHalfEven(v, 4); }

QVariant novac(Money m) { return QVariant::fromValue(m); }

} // namespace

TroskoviNabavke::TroskoviNabavke() : m_niz(std::make_unique<ArrayModel>()) {}

// Defined here, where ArrayModel is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TroskoviNabavke::~TroskoviNabavke() = default;

int TroskoviNabavke::brojRedova() const { return m_niz->count(1); }

// Turns a cell or a typed value into a number. Empty and blank count as 0, while text that is no
// number gives nullopt, so callers can tell a cleared cell from a typing error.
std::optional<double> TroskoviNabavke::kaoBroj(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0.0;
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0.0;
        // Either decimal mark; a thousands point is taken only before a comma.
        if (s.contains(u',') && s.contains(u'.'))
            s.remove(u'.');
        // "1.234,56" has lost its point by now and becomes 1234.56; "12,5" becomes 12.5.
        s.replace(u',', u'.');
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<double> TroskoviNabavke::broj(int red, int kolona) const { return kaoBroj(m_niz->value(red, kolona)); }

// A Money cell is returned as it is, without a detour through double. Anything else goes through
// broj(), and text that is no number counts as 0.
Money TroskoviNabavke::iznos(int red) const
{
    const QVariant v = m_niz->value(red, ztrIznosKol);
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDouble(broj(red, ztrIznosKol).value_or(0));
}

bool TroskoviNabavke::oznaka(int red, int kolona) const { return MojModul::NzDaNe(m_niz->value(red, kolona)); }

// Lays out the table from the template and must run before UcitajTroskove, whose saved values it
// would otherwise overwrite. It does not compute the totals; ZbirTroskova does that.
bool TroskoviNabavke::PuniMatricu(ado::Connection& con, int promena, const QString& partner, const QString& faktura,
                                  bool novi, const QString& kontoDobavljaci, QString* why)
{
    QList<RedSemeTroskova> sema;
    if (!pripremiSemu(con, promena, novi, kontoDobavljaci, sema, why))
        return false;
    m_niz->redim(0, int(sema.size()) - 1, 0, ztrBrojKolona - 1);
    const double f = FakturniIznos.toDouble();
    // An invoice of 0 gives the handed-in costs no percentage.
    auto udeo = [](Money m, double osnova) { return osnova != 0 ? procenat4(m.toDouble() / osnova * 100.0) : 0.0; };
    int i = 0;
    for (const RedSemeTroskova& r : sema) {
        // Inactive template rows take no position: i advances only for rows that are written.
        if (!r.Aktivan)
            continue;
        m_niz->setValue(i, ztrOpis, r.Opis);
        m_niz->setValue(i, ztrProcenatKol, 0.0);
        Money a;
        // The template's own number picks the handed-in amount, not the table position i, and the
        // two can differ once an inactive row was skipped.
        switch (r.RedBroj) {
        case 1:
            a = FakturniIznos;
            m_niz->setValue(i, ztrPartner, partner);
            m_niz->setValue(i, ztrDokument, faktura);
            break;
        case 6:
            a = PrevozIznos;
            m_niz->setValue(i, ztrProcenatKol, udeo(a, f));
            break;
        case 7:
            a = AkcizaIznos;
            m_niz->setValue(i, ztrProcenatKol, udeo(a, f));
            break;
        case 8:
            a = CarinaIznos;
            // Customs is measured against invoice plus transport: with an invoice of 1000,
            // transport of 100 and customs of 55 the share is 55 / 1100, or 5 percent.
            m_niz->setValue(i, ztrProcenatKol, udeo(a, f + PrevozIznos.toDouble()));
            break;
        case 9:
            a = Carina1Iznos;
            m_niz->setValue(i, ztrProcenatKol, udeo(a, f + PrevozIznos.toDouble()));
            break;
        case 10:
            a = PrelevmanIznos;
            m_niz->setValue(i, ztrProcenatKol, udeo(a, f));
            break;
        default:
            break;
        }
        m_niz->setValue(i, ztrIznosKol, novac(a));
        m_niz->setValue(i, ztrKontoTrosak, r.KontoTrosak);
        m_niz->setValue(i, ztrKonto, r.Konto);
        m_niz->setValue(i, ztrOsnovPDV, r.OsnovPDV);
        m_niz->setValue(i, ztrOsnovCarina, r.OsnovCarina);
        m_niz->setValue(i, ztrPDV, r.PDV);
        ++i;
    }
    return true;
}

// Lays the saved rows over the table by RedBroj. The base flags ztrOsnovPDV and ztrOsnovCarina are
// not stored in KalkZtr, so they keep their template values. Totals are unchanged until
// ZbirTroskova runs.
bool TroskoviNabavke::UcitajTroskove(ado::Connection& con, qint32 brojDok, int promena, QString* why)
{
    // Without the table there are no saved costs, and the template rows stand as they are.
    if (!db::catalogHasRelation(con, QStringLiteral("KalkZtr"), db::RelationKind::Table))
        return true;
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT RedBroj, Opis, Procenat, Iznos, KontoTrosak, Konto, Partner, Dokument, PDV "
                                   "FROM KalkZtr WHERE Broj = ? AND Promena = ? ORDER BY RedBroj"),
                    {brojDok, promena})) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    while (q.next()) {
        const int r = q.value(0).toInt();
        if (r < 0)
            continue;
        // A template shortened after the rows were saved: the table grows
        // to hold them rather than losing them.
        if (r >= brojRedova())
            m_niz->appendRows(r - brojRedova() + 1);
        m_niz->setValue(r, ztrOpis, MojModul::NzTekst(q.value(1)));
        // A NULL percentage stays an empty cell and does not turn into 0; Upisi keeps the same
        // distinction.
        m_niz->setValue(r, ztrProcenatKol, q.value(2).isNull() ? QVariant() : QVariant(MojModul::NzBroj(q.value(2))));
        m_niz->setValue(r, ztrIznosKol, novac(MojModul::NzIznos(q.value(3))));
        m_niz->setValue(r, ztrKontoTrosak, MojModul::NzTekst(q.value(4)));
        m_niz->setValue(r, ztrKonto, MojModul::NzTekst(q.value(5)));
        m_niz->setValue(r, ztrPartner, MojModul::NzTekst(q.value(6)));
        m_niz->setValue(r, ztrDokument, MojModul::NzTekst(q.value(7)));
        m_niz->setValue(r, ztrPDV, MojModul::NzDaNe(q.value(8)));
    }
    return true;
}

// Recomputes the totals from the cells, and takes FakturniIznos back from row 0, so the table
// overrides the value that was handed in. Example: invoice 1000, row 1 with 100, row 4 with 21
// marked as VAT, row 5 with 50. That gives ztrIznos 150, ztrIznosFix 50, OstaliTrIznos 100 and
// ztrProcenat 15.
void TroskoviNabavke::ZbirTroskova()
{
    if (brojRedova() == 0)
        return;
    FakturniIznos = iznos(0);
    OsnovicaPdv = oznaka(0, ztrOsnovPDV) ? FakturniIznos : Money();
    ztrIznos = Money();
    ztrIznosFix = Money();
    for (int i = 1; i < brojRedova(); ++i) {
        const Money a = iznos(i);
        // VAT rows stay out of the cost totals, but may still count in the VAT base, which has its
        // own flag.
        if (!oznaka(i, ztrPDV)) {
            ztrIznos += a;
            // The fixed part is chosen by table position, 4 to 9, so moving rows changes the split
            // between ztrIznosFix and OstaliTrIznos.
            if (i >= 4 && i <= 9)
                ztrIznosFix += a;
        }
        if (oznaka(i, ztrOsnovPDV))
            OsnovicaPdv += a;
    }
    if (FakturniIznos != Money())
        ztrProcenat = float(procenat4(ztrIznos.toDouble() / FakturniIznos.toDouble() * 100.0));
    OstaliTrIznos = ztrIznos - ztrIznosFix;
}

// Checks only and changes nothing; an accepted value still has to be put in the cell, followed by
// posleIzmene. Columns other than percentage and amount take any value.
bool TroskoviNabavke::dozvoliIzmenu(int red, int kolona, const QVariant& vrednost, QString* why) const
{
    if (kolona != ztrProcenatKol && kolona != ztrIznosKol)
        return true;
    const std::optional<double> v = kaoBroj(vrednost);
    if (!v) {
        if (why)
            *why = QStringLiteral("Morate uneti ispravan broj");
        return false;
    }
    // Row 0 is the base of all the percentages, so it has none itself and may not be 0. This
    // refusal gives no text in why.
    if (red == 0 && (kolona == ztrProcenatKol || *v == 0))
        return false;
    return true;
}

// Expects the new value to be in the cell already. Percentage and amount are brought into line
// first, then row 4 follows row 3, and the totals come last because they read the finished cells.
void TroskoviNabavke::posleIzmene(int red, int kolona)
{
    if (red > 0 && red < brojRedova()) {
        const double f = FakturniIznos.toDouble();
        const bool pdv = oznaka(red, ztrPDV);
        if (kolona == ztrProcenatKol) {
            const double p = broj(red, kolona).value_or(0);
            if (!pdv && f != 0) {
                // The percentage is worked out again from the rounded amount so that both cells
                // agree: 12.34567 percent of 200 gives 24.69, and the cell then shows 12.345.
                const Money a = iznos2(f * p / 100.0);
                m_niz->setValue(red, ztrIznosKol, novac(a));
                m_niz->setValue(red, ztrProcenatKol, procenat4(a.toDouble() / f * 100.0));
            } else if (pdv) {
                // A VAT row takes its percentage of the VAT base, not of the invoice, so the base
                // is refreshed first. With a base of 1000, 21 percent gives 210, and the
                // percentage stays as typed.
                ZbirTroskova();
                m_niz->setValue(red, ztrIznosKol, novac(iznos2(OsnovicaPdv.toDouble() * p / 100.0)));
                m_niz->setValue(red, ztrProcenatKol, p);
            }
        } else if (kolona == ztrIznosKol) {
            const Money a = Money::fromDouble(broj(red, kolona).value_or(0));
            m_niz->setValue(red, ztrIznosKol, novac(a));
            if (!pdv && f != 0) {
                const double p = procenat4(a.toDouble() / f * 100.0);
                m_niz->setValue(red, ztrProcenatKol, p);
                // The amount is taken back from the rounded percentage: 50 on an invoice of 300
                // gives 16.6667 percent, which leads back to 50.00.
                m_niz->setValue(red, ztrIznosKol, novac(iznos2(f * p / 100.0)));
            }
        }
        // Forwarding carries its VAT, supplier and document into the next row.
        if (red == 3 && brojRedova() > 4) {
            // An amount of 100 in row 3 with Stopa at 21 puts 21 into row 4. Row 3 is read after
            // the step above has settled its amount.
            if (kolona == ztrIznosKol)
                m_niz->setValue(4, ztrIznosKol, novac(iznos(3).multipliedBy(Stopa).dividedBy(Money::fromInt(100))));
            else if (kolona == ztrPartner || kolona == ztrDokument)
                m_niz->setValue(4, kolona, m_niz->value(3, kolona));
        }
    } else if (red == 0 && kolona == ztrIznosKol) {
        // Typed text becomes Money here, before ZbirTroskova copies row 0 into FakturniIznos.
        m_niz->setValue(0, ztrIznosKol, novac(Money::fromDouble(broj(0, kolona).value_or(0))));
    }
    ZbirTroskova();
}

bool TroskoviNabavke::Upisi(ado::Connection& con, qint32 brojDok, int promena, QString* why)
{
    // The delete and the inserts stand or fall together: the posting reads
    // the rows by position, and half a set would post wrong amounts.
    ado::Transaction t(con);
    bool ok = t.isActive()
              && con.execute(QStringLiteral("DELETE FROM KalkZtr WHERE Broj = ? AND Promena = ?"), {brojDok, promena});
    for (int i = 0; ok && i < brojRedova(); ++i) {
        const Money a = iznos(i);
        // Rows without an amount are not stored, but RedBroj is the table position i, so gaps
        // remain: amounts in rows 0 and 3 are saved as 0 and 3, and UcitajTroskove puts them back
        // there.
        if (a == Money())
            continue;
        const std::optional<double> p = broj(i, ztrProcenatKol);
        const QVariant v = m_niz->value(i, ztrProcenatKol);
        // broj() gives 0 for an empty cell too, so the cell itself is checked: an empty percentage
        // is stored as NULL, a typed 0 as 0.
        const bool imaProcenat = p && !(v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()));
        // Texts are cut to the length given with each column below, so a longer description is
        // stored shortened.
        auto tekst = [this, i](int k, int n) { return MojModul::NzTekst(m_niz->value(i, k)).left(n); };
        ok = con.execute(QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Procenat, Iznos, KontoTrosak, "
                                        "Konto, Partner, Dokument, PDV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {brojDok, promena, i, tekst(ztrOpis, 30),
                          imaProcenat ? QVariant::fromValue(Money::fromDouble(*p)) : QVariant(), novac(a),
                          tekst(ztrKontoTrosak, 10), tekst(ztrKonto, 10), tekst(ztrPartner, 6), tekst(ztrDokument, 30),
                          oznaka(i, ztrPDV) ? 1 : 0});
    }
    if (ok && t.commit())
        return true;
    // The error text is fetched before rollback(), which works on the same connection.
    if (why)
        *why = con.lastErrorText();
    t.rollback();
    return false;
}

} // namespace vrk::costing
