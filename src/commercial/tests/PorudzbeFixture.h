/*
 * Seeds one database with rates, master rows and orders, then reads results back as text or opens
 * a presale form over them. A test calls open() first and pripremiKnjige() next, since the insert
 * helpers rely on the tables and rows those leave behind. Rows are written through con(), while
 * otvoriPresale() gives its form a second connection built from the same database spec, so insert
 * the orders before opening the form if its header list is to show them. Failure comes back as a
 * value, namely false, 0, nullptr or "<nema>", and never as an exception thrown here.
 */
#pragma once
// A working book for the order forms: the whole template, the partners and
// items of the invoicing cases (item 10 at 5.00 in tariff P1, item 11 in
// P2), the rates P1 21 % and P2 7 %, location "01", and the presale tables
// in the same database, which the presale forms reach through their own
// connection.

#include "invoicing/tests/InvoicingFixture.h"

#include "commercial/editor/frmPorudzba.h"
#include "core/session/OpenConnection.h"
#include "core/util/StopaPdv.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

struct PorudzbeFixture : InvoicingFixture
{
    // The order forms work on a whole firm-year: a copy of the template,
    // which is built once per process.
    using InvoicingFixture::open;
    // Declaring open in this struct would hide the base overloads; the using line keeps them
    // callable, and a base version with the same parameter list gives way to this one.
    bool open(int dialect) { return openWorking(dialect); }

    // Stops at the first step that fails and undoes nothing, so after false the database may be
    // half prepared. pripremiSve() has to come first because the updates further down change item
    // rows that must already exist.
    bool pripremiKnjige()
    {
        if (!pripremiSve())
            return false;
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 3, 1), QTime()));
        if (!invoicing::napraviRabati(con()))
            return false;
        for (const db::TableDef& t : db::templates::presaleTables())
            if (!db::createTableIfMissing(con(), t))
                return false;
        // Order matters here. The DELETE clears earlier rates so that only the two inserted rows
        // remain, and both start in 2018, before the 2024-03-01 date of the order heads. All items
        // are set to P1 before item 11 is moved to P2; swapped, item 11 would end up in P1 as
        // well.
        return izvrsi({
            QStringLiteral("DELETE FROM TarifeStope"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, '2018-01-01', NULL)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 7, '2018-01-01', NULL)"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Cena = 5, JM = 'kom'"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P2' WHERE Sifra = 11"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('01', 'Veleprodaja')"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('007', 'Marko')"),
        });
    }

    // The first row of a query as "a|b|c", amounts to 2 decimals.
    QString red(const QString& sql, const QVariantList& vrednosti = {}, ado::Connection* c = nullptr)
    {
        ado::Recordset rs;
        // A failed query and an empty result both give "<nema>", so a mistake in the SQL looks
        // like a missing row. Pass c to read through another connection, such as the one a form
        // holds.
        if (!rs.open(sql, c ? *c : con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti) || rs.eof())
            return QStringLiteral("<nema>");
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            // Null is told apart from an empty string, which stays empty between the bars. A row
            // of Money 5, null and 'kom' reads "5.00|<null>|kom"; a plain double 5 is not Money
            // and reads "5".
            out << (v.isNull()                                ? QStringLiteral("<null>")
                    : v.typeId() == qMetaTypeId<vrk::Money>() ? v.value<vrk::Money>().toString(2)
                                                              : v.toString());
        }
        return out.join(u'|');
    }

    // An order head of the customer order form; its Id back.
    int porudzba(const QString& partner = QStringLiteral("0001"), const QString& dokument = QStringLiteral("P-1"),
                 const QVariant& status = QVariant())
    {
        // Without a status argument the variant is invalid, and a null of type int is bound in its
        // place, so the column gets NULL rather than 0.
        if (!con().execute(QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Naslov, Objekat, Putnik, "
                                          "Status) VALUES (?, ?, ?, 'Porudzba', '01', '007', ?)"),
                           {dokument, partner, QDate(2024, 3, 1),
                            status.isValid() ? status : QVariant(QMetaType::fromType<int>())})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return 0;
        }
        // The highest Id is the new row's as long as Ids grow and nothing else inserts in between.
        // 0 is kept for a failed insert.
        return con().scalar(QStringLiteral("SELECT MAX(Id) FROM PorudzbeKupca")).toInt();
    }
    bool stavka(int porudzba, int sifra, const char* kolicina, const char* cena, const char* rabat, const char* stopa,
                const QString& tarifa = QStringLiteral("P1"))
    {
        // Amounts arrive as text to avoid binary rounding, and each must be one Money::parse
        // accepts, because the result is dereferenced directly.
        auto m = [](const char* t) { return QVariant::fromValue(*Money::parse(QLatin1String(t))); };
        // The quantity fills both Kolicina and Poruceno. The rate is stored as given and not
        // looked up from the tariff, so a P2 line needs "7" passed along with it.
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, Jm, Cena, "
                           "Rabat, Stopa, Tarifa) VALUES (?, ?, ?, ?, 'kom', ?, ?, ?, ?)"),
            {porudzba, sifra, m(kolicina), m(kolicina), m(cena), m(rabat), m(stopa), tarifa});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }

    // A presale head and its lines.
    bool presale(int orderId, const QVariant& status, const QString& objekat = QStringLiteral("1001"),
                 int dana = 7, const QString& partner = QStringLiteral("0001"))
    {
        // The caller picks orderId, which also becomes the document number. Valuta is fixed at
        // 2024-03-08, seven days after Datum, which agrees with the default dana of 7; another
        // dana changes only the Dana column.
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Objekat, Status, "
                           "Centar, FirmaId, Dana) VALUES (?, ?, ?, ?, ?, '007', ?, ?, 1, 10, ?)"),
            {orderId, QString::number(orderId), QDate(2024, 3, 1), QDate(2024, 3, 8), partner, objekat,
             status.isValid() ? status : QVariant(QMetaType::fromType<int>()), dana});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    bool presaleStavka(int orderId, int sifra, const QVariant& kolicina, const QVariant& cijena, const QVariant& rabat,
                       const QVariant& rabatEx, const QVariant& stopa)
    {
        // An invalid QVariant() becomes a null double, so a test can leave any amount out;
        // anything else goes through its text form, so 5 and "5" give the same Money.
        auto m = [](const QVariant& v) {
            return v.isValid() ? QVariant::fromValue(*Money::parse(v.toString())) : QVariant(QMetaType::fromType<double>());
        };
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Rabat, RabatEx, Stopa, "
                           "Tarifa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P1')"),
            {orderId, sifra, m(kolicina), m(kolicina), m(cijena), m(rabat), m(rabatEx), m(stopa)});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }

    // A presale form over these tables, opened as the presale forms' own
    // openings open it: the centre, the warehouses and salesmen lists, the
    // lines layout, the header list.
    commercial::frmPorudzba* otvoriPresale(commercial::Vrsta vrsta, const QString& centar = QStringLiteral("1"))
    {
        auto* f = new commercial::frmPorudzba(vrsta);
        f->konekcija = std::make_unique<ado::Connection>();
        // The recordsets below open on this connection, so it has to be up first.
        if (!app::openWithCredentials(*f->konekcija, database->spec())) {
            delete f;
            return nullptr;
        }
        f->centar = centar;
        f->rabati = std::make_unique<invoicing::clsRabati>();
        f->rsMagacini = std::make_unique<ado::Recordset>();
        f->rsMagacini->open(QStringLiteral("Select Sifra as Objekat, Naziv, FirmaId, CentarId, Wms from Magacini"),
                            *f->konekcija);
        f->rsPutnici = std::make_unique<ado::Recordset>();
        f->rsPutnici->open(QStringLiteral("Select Putnik, Ime from Putnici"), *f->konekcija);
        f->PodesiKoloneStavki();
        const QString upit = QStringLiteral(
            "Select Porudzbe0.*, Partneri.NazivFirme, Partneri.Mesto, Partneri.PIB, Partneri.Partner as pPartner, "
            "Partneri.Ulica from Porudzbe0 Left Join Partneri ON Porudzbe0.Partner = Partneri.Partner ");
        // The same select is passed twice: ordered for the whole list, and filtered by one OrderId
        // parameter for a single header. The left join keeps orders whose partner has no row, and
        // pPartner keeps the partner table's key distinct from the Partner column already in
        // Porudzbe0.*.
        if (!f->otvoriZaglavlja(upit + QStringLiteral(" Order by Porudzbe0.OrderID "), QStringLiteral("Porudzbe0"),
                                upit + QStringLiteral(" WHERE Porudzbe0.OrderId = ? "))) {
            qWarning("%s", qPrintable(f->konekcija->lastErrorText()));
            delete f;
            return nullptr;
        }
        // Only a form whose headers opened is shown and returned; on the failure paths above it is
        // deleted first, so the caller never has to clean up after nullptr.
        f->show();
        return f;
    }
};

} // namespace vrk::test
