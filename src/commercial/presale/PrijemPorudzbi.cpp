#include "commercial/presale/PrijemPorudzbi.h"

#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <map>

namespace vrk::commercial {

namespace {

const QStringList kKoloneZaglavlja{QStringLiteral("OrderID"), QStringLiteral("Datum"),   QStringLiteral("Valuta"),
                                   QStringLiteral("Partner"), QStringLiteral("SysDatum"), QStringLiteral("Status"),
                                   QStringLiteral("Putnik"),  QStringLiteral("DatumPorudzbe")};

struct Stavka
{
    QVariant sifra, kolicina, cijena, rabat, rabatEx, stopa;
};

struct Porudzba
{
    qint64 id = 0;
    QVariantList zaglavlje;  // kKoloneZaglavlja, in order
    QString partner;
    QList<Stavka> stavke;
};

struct Zbir
{
    int broj = 0;
    Money iznos;
};

QVariant iznos(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant::fromValue(MojModul::NzIznos(v));
}

} // namespace

QString uslovCentra(const QString& tabela)
{
    return QStringLiteral("SUBSTR(CAST(%1.OrderID AS VARCHAR(10)), 1, 1) = ?").arg(tabela);
}

QString porukaFakturisane(const QString& broj, const QString& faktura, bool veliko)
{
    return QStringLiteral("Po porudžbi broj %1 je već napravljena faktura br. %2 u porudžbama sa terena se nalazi više "
                          "stavki %3 što je prvobitno bilo preneto. Molim Vas uradite storno fakture, porudžba će biti "
                          "obrisana iz lokalne baze i ponovo primljena sa terena!!!!")
        .arg(broj, faktura, veliko ? QStringLiteral("Nego") : QStringLiteral("nego"));
}

PrijemPorudzbi::PrijemPorudzbi(ado::Connection& presale, ado::Connection& web, const QString& centar)
    : m_prs(presale), m_web(web), m_centar(centar)
{
}

int brojGreske(const ado::Connection& con)
{
    bool broj = false;
    const int kod = (con.errors().isEmpty() ? QString() : con.errors().first().sqlState).toInt(&broj);
    return broj ? kod : 0;
}

bool PrijemPorudzbi::greska(ado::Connection& con)
{
    MojModul::PrijaviGresku(QStringLiteral("PrijemSaWeba"), brojGreske(con), con.lastErrorText(), true, true, &m_prs);
    return false;
}

std::optional<int> PrijemPorudzbi::brojNovih()
{
    const QVariant n = m_web.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Porudzbe0 WHERE Status = 1 AND ") + uslovCentra(QStringLiteral("Porudzbe0")),
        {m_centar});
    if (!n.isValid()) {
        greska(m_web);
        return std::nullopt;
    }
    return n.toInt();
}

bool PrijemPorudzbi::primi(const std::function<void(const QString&)>& poruka)
{
    m_dodato = 0;
    const QString centra = uslovCentra(QStringLiteral("h"));
    // The list, the line summary and the lines, each read once.
    QList<Porudzba> porudzbe;
    std::map<qint64, qsizetype> poBroju;
    {
        QSqlQuery q;
        if (!m_web.select(q, QStringLiteral("SELECT %1 FROM Porudzbe0 h WHERE h.Status = 1 AND %2 ORDER BY h.OrderID")
                                 .arg(kKoloneZaglavlja.join(QStringLiteral(", ")), centra),
                          {m_centar}))
            return greska(m_web);
        while (q.next()) {
            Porudzba p;
            p.id = q.value(0).toLongLong();
            for (int i = 0; i < kKoloneZaglavlja.size(); ++i)
                p.zaglavlje << q.value(i);
            p.partner = MojModul::NzTekst(q.value(3));
            poBroju[p.id] = porudzbe.size();
            porudzbe << p;
        }
    }
    std::map<qint64, Zbir> zbir;
    {
        QSqlQuery q;
        if (!m_web.select(q, QStringLiteral("SELECT p.OrderID, COUNT(p.Sifra) AS broj, SUM(p.Kolicina) AS iznos FROM "
                                            "Porudzbe p INNER JOIN Porudzbe0 h ON p.OrderID = h.OrderID WHERE h.Status = 1 "
                                            "AND %1 GROUP BY p.OrderID ORDER BY p.OrderID")
                                 .arg(centra),
                          {m_centar}))
            return greska(m_web);
        while (q.next())
            zbir[q.value(0).toLongLong()] = Zbir{q.value(1).toInt(), MojModul::NzIznos(q.value(2))};
    }
    if (posleZbira)
        posleZbira();
    {
        QSqlQuery q;
        if (!m_web.select(q, QStringLiteral("SELECT p.OrderID, p.Sifra, p.Kolicina, p.Cijena, p.Rabat, p.RabatEx, p.Stopa "
                                            "FROM Porudzbe p INNER JOIN Porudzbe0 h ON p.OrderID = h.OrderID WHERE "
                                            "h.Status = 1 AND %1 ORDER BY p.OrderID")
                                 .arg(centra),
                          {m_centar}))
            return greska(m_web);
        while (q.next()) {
            const auto it = poBroju.find(q.value(0).toLongLong());
            if (it != poBroju.end())
                porudzbe[it->second].stavke << Stavka{q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
        }
    }

    // The earlier copies of these orders with their invoices, read a few
    // hundred orders to a statement.
    std::map<qint64, QString> primljene;
    for (qsizetype od = 0; od < porudzbe.size(); od += 500) {
        QStringList mesta;
        QVariantList brojevi;
        for (qsizetype i = od; i < std::min(od + 500, porudzbe.size()); ++i) {
            mesta << QStringLiteral("?");
            brojevi << porudzbe[i].id;
        }
        QSqlQuery q;
        if (!m_prs.select(q, QStringLiteral("SELECT OrderID, Faktura FROM Porudzbe0 WHERE OrderID IN (%1)")
                                 .arg(mesta.join(QStringLiteral(", "))),
                          brojevi))
            return greska(m_prs);
        while (q.next())
            primljene.emplace(q.value(0).toLongLong(), MojModul::NzTekst(q.value(1)).trimmed());
    }

    auto oznaci = [this](qint64 id, int status) {
        return m_web.execute(QStringLiteral("UPDATE Porudzbe0 SET Status = ? WHERE OrderID = ?"), {status, id});
    };
    auto brojStavki = [](ado::Connection& c, qint64 id) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Porudzbe WHERE OrderID = ?"), {id});
    };

    for (const Porudzba& p : std::as_const(porudzbe)) {
        const QString broj = QString::number(p.id);
        QString tekst;
        const auto ranija = primljene.find(p.id);
        const bool postoji = ranija != primljene.end();
        if (postoji) {
            const QString faktura = ranija->second;
            poruka(QStringLiteral("PORUDŽBA %1 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene")
                       .arg(broj));
            const QVariant udaljeno = brojStavki(m_web, p.id);
            if (!udaljeno.isValid())
                return greska(m_web);
            const QVariant lokalno = brojStavki(m_prs, p.id);
            if (!lokalno.isValid())
                return greska(m_prs);
            if (udaljeno.toLongLong() == lokalno.toLongLong()) {
                if (!oznaci(p.id, 4))
                    return greska(m_web);
                poruka(QStringLiteral("Porudžbi broj %1 markirana kao prenete pošto ima isti broj stavki kao "
                                      "prethodno primljena")
                           .arg(broj));
                continue;
            }
            if (!faktura.isEmpty()) {
                MojModul::PrikaziPoruku(porukaFakturisane(broj, faktura), MsgCritical);
                tekst = porukaFakturisane(broj, faktura, false);
            }
        }
        if (!tekst.isEmpty())
            poruka(tekst);

        const auto z = zbir.find(p.id);
        Money suma;
        for (const Stavka& s : p.stavke)
            suma += MojModul::NzIznos(s.kolicina);
        const int n = int(p.stavke.size());
        const bool bezStavki = z == zbir.end();
        const Money razlika = bezStavki ? Money() : suma - z->second.iznos;
        const bool cela = razlika < Money::fromInt(1) && -razlika < Money::fromInt(1);
        if (!bezStavki && !(n == z->second.broj && cela)) {
            poruka(n == z->second.broj
                       ? QStringLiteral("Porudžba: %1 nije pravilno preneta, pokusajte malo kasnije mozda se upravo sada "
                                        "prenosi na server...")
                             .arg(broj)
                       : QStringLiteral("Porudžba: %1 nije pravilno preneta, ne poklapa se broj stavki pokusajte malo "
                                        "kasnije mozda se upravo sada prenosi na server...")
                             .arg(broj));
            continue;
        }

        // The copy: an earlier one goes with its lines, the head and its
        // lines come in, all or nothing.
        {
            ado::Transaction t(m_prs);
            if (!t.isActive())
                return greska(m_prs);
            if (postoji
                && (!m_prs.execute(QStringLiteral("DELETE FROM Porudzbe WHERE OrderID = ?"), {p.id})
                    || !m_prs.execute(QStringLiteral("DELETE FROM Porudzbe0 WHERE OrderID = ?"), {p.id})))
                return greska(m_prs);
            QVariantList zaglavlje = p.zaglavlje;
            if (bezStavki)
                zaglavlje[kKoloneZaglavlja.indexOf(QStringLiteral("Status"))] = 99;
            zaglavlje << broj;
            if (!m_prs.execute(QStringLiteral("INSERT INTO Porudzbe0 (%1, Dokument) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(kKoloneZaglavlja.join(QStringLiteral(", "))),
                               zaglavlje))
                return greska(m_prs);
            if (n > 0) {
                QStringList redovi;
                QVariantList vrednosti;
                for (const Stavka& s : p.stavke) {
                    redovi << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
                    vrednosti << p.id << s.sifra << iznos(s.kolicina) << iznos(s.kolicina) << iznos(s.cijena)
                              << iznos(s.rabat) << iznos(s.rabatEx) << iznos(s.stopa);
                }
                if (!m_prs.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Rabat, "
                                                  "RabatEx, Stopa) VALUES ")
                                       + redovi.join(QStringLiteral(", ")),
                                   vrednosti))
                    return greska(m_prs);
            }
            if (!t.commit())
                return greska(m_prs);
        }
        ++m_dodato;
        if (bezStavki) {
            if (!oznaci(p.id, 99))
                return greska(m_web);
            poruka(QStringLiteral("Porudžba: %1 kupac: %2 NEMA stavki pa je poništena").arg(broj, p.partner));
        } else {
            if (!oznaci(p.id, 2))
                return greska(m_web);
            poruka(QStringLiteral("Porudžba: %1 kupac: %2 stavki: %3").arg(broj, p.partner).arg(n));
        }
    }
    return true;
}

} // namespace vrk::commercial
