// The filter serves the price update and both reports alike.  Every typed
// value is bound; dates compare by day, so the last day of the period
// counts whatever time its documents carry.
#include "goods/reports/RazlikaUCeni.h"

#include "db/SirinaObjekta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QStringList>

namespace vrk::goods::RazlikaUCeni {

namespace {

// The text closes with "where ", so whoever uses it must append a condition that is not empty;
// uslov provides one by opening with the Promena test. The inner join leaves out documents without
// lines.
const QString kIzRobnog = QStringLiteral(
    " Sum(Izlaz * NabCena) as Nabavna, Sum(Izlaz * ProdCena) as Prodajna, "
    "Sum((Izlaz * ProdCena) - (Izlaz * NabCena)) as RUC  from Robno inner Join RobnoStavke "
    "on Robno.Protokol = RobnoStavke.Protokol where ");

// Text made of blanks alone counts as a filter left open. A value that passes the test is still
// bound as it stands, untrimmed.
bool prazno(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

Uslov uslov(const FilterRazlike& f)
{
    // Text and values grow side by side: a branch adds its question marks and its values in the
    // same order. A new test has to keep that pairing, since parameters are matched by position.
    Uslov u;
    u.tekst = QStringLiteral("Robno.Promena > 200");
    if (f.odDatuma && f.doDatuma) {
        u.tekst += QStringLiteral(" and Robno.Datum >= ? and Robno.Datum < ?");
        // The day after the last one is an open upper bound: a period up to 31 January tests Datum
        // < 1 February, which takes in a document of 31 January at 18:30.
        u.parametri << *f.odDatuma << f.doDatuma->addDays(1);
    } else if (f.odDatuma) {
        u.tekst += QStringLiteral(" and Robno.Datum >= ?");
        u.parametri << *f.odDatuma;
    } else if (f.doDatuma) {
        u.tekst += QStringLiteral(" and Robno.Datum < ?");
        u.parametri << f.doDatuma->addDays(1);
    }
    // Document numbers compare as text, as typed.
    if (!prazno(f.odDokumenta) && !prazno(f.doDokumenta)) {
        u.tekst += QStringLiteral(" and Robno.Dokument >= ? and Robno.Dokument <= ?");
        u.parametri << f.odDokumenta << f.doDokumenta;
    } else if (!prazno(f.odDokumenta)) {
        u.tekst += QStringLiteral(" and Robno.Dokument >= ?");
        u.parametri << f.odDokumenta;
    } else if (!prazno(f.doDokumenta)) {
        u.tekst += QStringLiteral(" and Robno.Dokument <= ?");
        u.parametri << f.doDokumenta;
    }
    if (!prazno(f.objekatMP)) {
        u.tekst += QStringLiteral(" and Robno.U_Objekat = ?");
        u.parametri << f.objekatMP;
    }
    // Each code exactly as typed between the commas: a blank stays part of it.
    if (!f.objekti.isEmpty()) {
        const QStringList delovi = f.objekti.split(u',');
        if (delovi.size() == 1) {
            u.tekst += QStringLiteral(" and Robno.Objekat = ?");
        } else {
            QStringList ili;
            for (int i = 0; i < delovi.size(); ++i)
                ili << QStringLiteral("Robno.Objekat = ?");
            // The parentheses hold the alternatives together, as "and" binds tighter than "or";
            // without them the period and document tests would apply to the first code only.
            // "01,02" gives two tests and two values, and "01," also gives two, the second an
            // empty code.
            u.tekst += QStringLiteral(" and (") + ili.join(QStringLiteral(" or ")) + u')';
        }
        for (const QString& d : delovi)
            u.parametri << d;
    } else {
        // Without a list this test is added even when objekat is empty, so an empty code does not
        // open the run to all locations.
        u.tekst += QStringLiteral(" and Robno.Objekat = ?");
        u.parametri << f.objekat;
    }
    return u;
}

// Reads Robno alone, so documents without lines appear here too. nullptr means the query failed; a
// filter that finds nothing gives an empty recordset.
std::unique_ptr<ado::Recordset> dokumenti(ado::Connection& con, const Uslov& u)
{
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("Select * from Robno where ") + u.tekst + QStringLiteral(" order by Datum, Dokument"), con,
                  ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri))
        return nullptr;
    return rs;
}

// When the filter lists several locations, their documents that share number and date fall into
// one row.
std::unique_ptr<ado::Recordset> poDokumentima(ado::Connection& con, const Uslov& u)
{
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("Select Dokument, Datum,") + kIzRobnog + u.tekst + QStringLiteral(" group By Dokument, Datum"),
                  con, ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri))
        return nullptr;
    return rs;
}

std::unique_ptr<ado::Recordset> poObjektima(ado::Connection& con, const Uslov& u)
{
    ado::Recordset upit;
    if (!upit.open(QStringLiteral("Select U_Objekat,") + kIzRobnog + u.tekst
                       + QStringLiteral(" group By U_Objekat having (not u_objekat is null) and length(u_objekat) > 0"),
                   con, ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri))
        return nullptr;
    // The sums are copied into a recordset without a connection because Procenat is worked out
    // here and not by the query. The fields are appended first, then the recordset is opened to
    // take rows.
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("U_Objekat"), int(ado::DataType::VarWChar), db::kSirinaObjekta);
    for (const char* ime : {"Nabavna", "Prodajna", "RUC", "Procenat"})
        rs->appendField(QString::fromLatin1(ime), int(ado::DataType::Currency));
    if (!rs->open())
        return nullptr;
    for (upit.moveFirst(); !upit.eof(); upit.moveNext()) {
        const Money nab = MojModul::NzIznos(upit.value(QStringLiteral("Nabavna")));
        const Money prod = MojModul::NzIznos(upit.value(QStringLiteral("Prodajna")));
        const Money ruc = MojModul::NzIznos(upit.value(QStringLiteral("RUC")));
        rs->addNew();
        rs->setValue(QStringLiteral("U_Objekat"), upit.value(QStringLiteral("U_Objekat")));
        rs->setValue(QStringLiteral("Nabavna"), QVariant::fromValue(nab));
        rs->setValue(QStringLiteral("Prodajna"), QVariant::fromValue(prod));
        rs->setValue(QStringLiteral("RUC"), QVariant::fromValue(ruc));
        rs->setValue(QStringLiteral("Procenat"), QVariant::fromValue(procenat(nab, ruc)));
        (void)rs->update();  // a row held in memory only
    }
    // eof and bof together mean no rows, and then there is no first row to go to. Otherwise the
    // cursor goes back from the last row added, so the caller starts at the top.
    if (!rs->eof() || !rs->bof())
        rs->moveFirst();
    return rs;
}

Money procenat(Money nabavna, Money ruc)
{
    if (nabavna == Money())
        return Money();
    // RUC x 100 / Nabavna in hundredths of a percent, from the exact
    // quotient, rounded once half to even: a quotient first kept to four
    // decimals could make a tie the exact one does not have (19.134999...
    // would become 19.1350 and then 19.14).
    __int128 n = __int128(ruc.units()) * 100 * 100;
    // Nabavna 80 and RUC 20 give 20 x 10000 / 80 = 2500 hundredths, which is 25.00 percent; the
    // scale of the units cancels out. The product is held in 128 bits because it can outgrow 64.
    int64_t d = nabavna.units();
    // The sign moves to the numerator so that the divisor is positive; the quotient keeps its
    // value.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money::fromUnits(roundedDivide(n, d, Rounding::HalfEven) * (Money::Scale / 100));
}

Zbirovi saberi(ado::Recordset& rs)
{
    Zbirovi z;
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            z.nabavna += MojModul::NzIznos(rs.value(QStringLiteral("Nabavna")));
            z.prodajna += MojModul::NzIznos(rs.value(QStringLiteral("Prodajna")));
        }
        rs.moveFirst();
    }
    // The percentage comes from the totals and is no average of the rows: purchases of 100 at 10
    // percent and 300 at 30 percent make 100 / 400 = 25 percent, not 20.
    if (z.nabavna != Money())
        z.procenat = procenat(z.nabavna, z.prodajna - z.nabavna);
    return z;
}

} // namespace vrk::goods::RazlikaUCeni
