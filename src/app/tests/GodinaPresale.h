#pragma once
// The presale of a year of business: at the end of every third month a
// salesman's order, approved in the presale database, of three items the
// first wholesale location holds, invoiced by the presale routine (the
// presale form's), and in the months after them an order of the warehouse
// system invoiced by its database routine (the warehouse form's); each
// invoice posted by the invoice object's "Knjiži" like the month's own.
// The invoices join the month's list, so every check of an invoice covers
// them too.

#include "MesecPoslovanja.h"

#include "commercial/presale/PresaleFaktura.h"
#include "commercial/wms/PresaleRutine.h"
#include "core/session/modPrs.h"
#include "db/ConnectionHelpers.h"
#include "platform/ado/Command.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>

namespace vrk::test {

struct GodinaPresale
{
    GodinaPresale(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}
    ~GodinaPresale()
    {
        if (prs)
            app::PrsKonekcija().clear();
    }

    KontirFixture& f;
    MesecPoslovanja& m;
    std::unique_ptr<TestDatabase> prs;
    struct Porudzba
    {
        qint32 id = 0;
        bool wms = false;
        int racun = 0;
        QMap<int, int> kolicine;
    };
    QList<Porudzba> porudzbe;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The presale database beside the books, on the same server.
    bool maticni()
    {
        prs = TestDatabase::create(f.postgres() ? 3 : 1);
        if (!prs)
            return pad(QStringLiteral("Baza predprodaje"));
        for (const db::TableDef& t : db::templates::presaleTables())
            if (!db::createTableIfMissing(prs->connection(), t))
                return pad(t.name());
        // The warehouse system's routines find the presale database by the
        // setting its form reads.
        app::PrsKonekcija() = prs->spec();
        commercial::wms::registrujRutine();
        return true;
    }

    bool mesec(int mesec)
    {
        if (mesec % 3 == 2)
            return porudzba(1000000 + mesec, m.dani().last(), false);
        return mesec % 3 != 0 || porudzba(2000000 + mesec, m.dani().last(), true);
    }

    bool porudzba(qint32 id, const QDate& datum, bool wms)
    {
        const QString objekat = MesecPoslovanja::kObjekti[0];
        Porudzba p{id, wms};
        ado::Connection& c = prs->connection();
        if (!c.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Objekat, "
                                      "Status, Centar, FirmaId) VALUES (?, ?, ?, ?, ?, '007', ?, 3, ?, ?)"),
                       {id, QString::number(id), datum, datum.addDays(30),
                        MesecPoslovanja::sifraPartnera(int(m.g.bounded(m.partnera))), objekat,
                        wms ? QVariant(1) : QVariant(QMetaType::fromType<int>()),
                        wms ? QVariant(10) : QVariant(QMetaType::fromType<int>())}))
            return pad(QStringLiteral("Porudzbe0"));
        for (auto it = m.zaliha.cbegin(); it != m.zaliha.cend() && p.kolicine.size() < 3; ++it) {
            if (it.key().first != objekat || it.value() < 4)
                continue;
            const int s = it.key().second;
            p.kolicine[s] = 2;
            if (!c.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Rabat, Stopa) "
                                          "VALUES (?, ?, 2, 2, ?, ?, ?)"),
                           {id, s, QVariant::fromValue(m.cenaArtikla.value(s)), p.kolicine.size() == 2 ? 5.0 : 0.0,
                            MesecPoslovanja::kTarife[m.tarifaArtikla.value(s)].stopa}))
                return pad(QStringLiteral("Porudzbe"));
        }
        if (p.kolicine.isEmpty())
            return true;
        const int broj = wms ? racunWms(id) : racunPresale(id);
        if (broj <= 0)
            return false;
        if (!m.knjiziRacun(broj))
            return pad(QStringLiteral("Račun porudžbine %1 nije proknjižen").arg(id));
        MesecPoslovanja::Dokument d{broj, datum, objekat,
                                    f.con().scalar(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj = ?"), {broj})
                                        .toString()
                                        .trimmed()};
        d.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj}).toInt();
        m.racuni << d;
        // The month's own invoices number on after it.
        m.zadnjiRacun = qMax(m.zadnjiRacun, broj);
        for (auto it = p.kolicine.cbegin(); it != p.kolicine.cend(); ++it)
            m.zaliha[{objekat, it.key()}] -= it.value();
        p.racun = broj;
        porudzbe << p;
        return true;
    }

    // The presale form's invoice button: the invoice's number, 0 on failure.
    int racunPresale(qint32 id)
    {
        commercial::PresaleFaktura pf(prs->connection(), f.con());
        // The invoice's number typed whole: the month's invoices are not of
        // a prefix and a counter.
        const commercial::PresaleFakturaIshod r = pf.napravi(id, 3, QStringLiteral("PR-%1").arg(id % 100));
        if (r.uspela())
            return r.broj;
        pad(QStringLiteral("Porudžbina %1: %2").arg(id).arg(r.poruka));
        return 0;
    }
    // The warehouse form's invoice: the routine of the working database,
    // called as the form calls it, answers the invoice's document.
    int racunWms(qint32 id)
    {
        ado::Command cmd(&f.con(), QStringLiteral("PresaleRacun"), ado::CommandType::StoredProcedure);
        MojModul::ParamAdd(cmd, 3, id, QStringLiteral("@OrderID"));
        QSqlQuery rows;
        if (!cmd.select(rows) || !rows.next()) {
            pad(QStringLiteral("PresaleRacun %1").arg(id));
            return 0;
        }
        const QString dokument = rows.value(0).toString();
        rows.finish();
        const int broj = f.con().scalar(QStringLiteral("SELECT Broj FROM Racun0 WHERE Dokument = ?"), {dokument}).toInt();
        if (broj <= 0)
            pad(QStringLiteral("PresaleRacun %1: %2").arg(id).arg(dokument));
        return broj;
    }
};

} // namespace vrk::test
