/*
 * Supplies what is particular to orders to the transfer in PrenosSaWeba. The constructor hands
 * over the tables, queries and texts as one Oblik, and the overrides answer about single orders.
 * pripremi has to run before ranijaKopija, which looks only into the map filled there. The column
 * lists, the insert texts and the value lists of zaUpis and stavkaZaUpis depend on one another by
 * position, so a column added in one place must be added in the others.
 */
#include "commercial/presale/PrijemPorudzbi.h"

#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <map>

namespace vrk::commercial {

namespace {

// The order counts: the same list makes the SELECT from the web and the INSERT into the presale
// table, and the indexes of Partner (3) and Status (5) are taken from it.
const QStringList kKoloneZaglavlja{QStringLiteral("OrderID"), QStringLiteral("Datum"),   QStringLiteral("Valuta"),
                                   QStringLiteral("Partner"), QStringLiteral("SysDatum"), QStringLiteral("Status"),
                                   QStringLiteral("Putnik"),  QStringLiteral("DatumPorudzbe")};

// A null amount stays null, typed as a double, instead of turning into 0; other values go through
// NzIznos.
QVariant iznos(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant::fromValue(MojModul::NzIznos(v));
}

} // namespace

QString uslovCentra(const QString& tabela)
{
    // The table name or alias is put into the text itself, so it must come from the code; only the
    // centre is bound. Order 30125 gives "3" and so belongs to centre 3.
    return QStringLiteral("SUBSTR(CAST(%1.OrderID AS VARCHAR(10)), 1, 1) = ?").arg(tabela);
}

QString porukaFakturisane(const QString& broj, const QString& faktura, bool veliko)
{
    return QStringLiteral("Po porudžbi broj %1 je već napravljena faktura br. %2 u porudžbama sa terena se nalazi više "
                          "stavki %3 što je prvobitno bilo preneto. Molim Vas uradite storno fakture, porudžba će biti "
                          "obrisana iz lokalne baze i ponovo primljena sa terena!!!!")
        .arg(broj, faktura, veliko ? QStringLiteral("Nego") : QStringLiteral("nego"));
}

int brojGreske(const ado::Connection& con)
{
    // With no errors the text is empty, fails to convert and counts as 0 as well; a state of
    // "23505" gives 23505.
    bool broj = false;
    const int kod = (con.errors().isEmpty() ? QString() : con.errors().first().sqlState).toInt(&broj);
    return broj ? kod : 0;
}

// The lambda is called at once to make the base's argument, so it may hold centar by reference but
// must not touch members of this class, which do not exist yet.
PrijemPorudzbi::PrijemPorudzbi(ado::Connection& presale, ado::Connection& web, const QString& centar)
    : PrenosSaWeba(presale, web, [&centar] {
          const QString centra = uslovCentra(QStringLiteral("h"));
          Oblik o;
          o.kljuc = QStringLiteral("OrderID");
          o.zaglavlja = QStringLiteral("Porudzbe0");
          o.stavke = QStringLiteral("Porudzbe");
          // The one bound value of the four queries below; each has a single placeholder, the one
          // from uslovCentra.
          o.uslov = {centar};
          o.brojNovih = QStringLiteral("SELECT COUNT(*) FROM Porudzbe0 WHERE Status = 1 AND ")
                        + uslovCentra(QStringLiteral("Porudzbe0"));
          o.novi = QStringLiteral("SELECT %1 FROM Porudzbe0 h WHERE h.Status = 1 AND %2 ORDER BY h.OrderID")
                       .arg(kKoloneZaglavlja.join(QStringLiteral(", ")), centra);
          o.kolonaPartnera = int(kKoloneZaglavlja.indexOf(QStringLiteral("Partner")));
          // The inner join leaves an order without lines out of this result altogether, and
          // COUNT(p.Sifra) does not count lines whose Sifra is null.
          o.zbir = QStringLiteral("SELECT p.OrderID, COUNT(p.Sifra) AS broj, SUM(p.Kolicina) AS iznos FROM Porudzbe p "
                                  "INNER JOIN Porudzbe0 h ON p.OrderID = h.OrderID WHERE h.Status = 1 AND %1 GROUP BY "
                                  "p.OrderID ORDER BY p.OrderID")
                       .arg(centra);
          o.linije = QStringLiteral("SELECT p.OrderID, p.Sifra, p.Kolicina, p.Cijena, p.Rabat, p.RabatEx, p.Stopa FROM "
                                    "Porudzbe p INNER JOIN Porudzbe0 h ON p.OrderID = h.OrderID WHERE h.Status = 1 AND "
                                    "%1 ORDER BY p.OrderID")
                         .arg(centra);
          // Counted without OrderID, as in stavkaZaUpis: Sifra is 0, Kolicina 1.
          o.kolonaKolicine = 1;
          o.kolonaStatusa = int(kKoloneZaglavlja.indexOf(QStringLiteral("Status")));
          // Nine places: the eight columns of kKoloneZaglavlja and Dokument, which zaUpis adds at
          // the end.
          o.upisZaglavlja = QStringLiteral("INSERT INTO Porudzbe0 (%1, Dokument) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(kKoloneZaglavlja.join(QStringLiteral(", ")));
          // The text stops at VALUES; the places of one line are kept apart in mestaStavke, eight
          // for the eight columns here.
          o.upisStavki = QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Rabat, "
                                        "RabatEx, Stopa) VALUES ");
          o.mestaStavke = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
          o.imenica = QStringLiteral("Porudžba");
          o.partner = QStringLiteral("kupac");
          o.vecPostoji =
              QStringLiteral("PORUDŽBA %1 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene");
          o.markirana = QStringLiteral("Porudžbi broj %1 markirana kao prenete pošto ima isti broj stavki kao "
                                       "prethodno primljena");
          return o;
      }())
{
}

// The earlier copies of these orders with their invoices, read a few
// hundred orders to a statement.
bool PrijemPorudzbi::pripremi(const QList<Dokument>& porudzbe)
{
    m_primljene.clear();
    // 1200 orders take three statements, of 500, 500 and 200 numbers; an empty list runs none and
    // still succeeds.
    for (qsizetype od = 0; od < porudzbe.size(); od += 500) {
        QStringList mesta;
        QVariantList brojevi;
        for (qsizetype i = od; i < std::min(od + 500, porudzbe.size()); ++i) {
            mesta << QStringLiteral("?");
            brojevi << porudzbe[i].id;
        }
        QSqlQuery q;
        if (!m_lokal.select(q, QStringLiteral("SELECT OrderID, Faktura FROM Porudzbe0 WHERE OrderID IN (%1)")
                                   .arg(mesta.join(QStringLiteral(", "))),
                            brojevi))
            return greska(m_lokal);
        // emplace keeps the first row should a number come twice. The invoice is trimmed, so one
        // of blanks only counts as empty.
        while (q.next())
            m_primljene.emplace(q.value(0).toLongLong(), MojModul::NzTekst(q.value(1)).trimmed());
    }
    return true;
}

// faktura is left untouched when there is no earlier copy and is set, even to an empty text, when
// there is one; that keeps "never received" apart from "received, not invoiced". It reads only the
// map, so it cannot fail; database errors show up in pripremi.
bool PrijemPorudzbi::ranijaKopija(qint64 id, std::optional<QString>* faktura, ado::Connection**)
{
    const auto ranija = m_primljene.find(id);
    if (ranija != m_primljene.end())
        *faktura = ranija->second;
    return true;
}

QString PrijemPorudzbi::porukaObradjene(const QString& broj, const QString& faktura, bool dnevnik) const
{
    // The flag is turned round: the log's text gets the small "nego", the other one "Nego".
    return porukaFakturisane(broj, faktura, !dnevnik);
}

QVariantList PrijemPorudzbi::zaUpis(const Dokument& p) const
{
    // The order number as text becomes Dokument, the ninth value of upisZaglavlja.
    return p.zaglavlje + QVariantList{QString::number(p.id)};
}

// The ordered quantity is the quantity received at first.
QVariantList PrijemPorudzbi::stavkaZaUpis(qint64 id, const QVariantList& s) const
{
    // Follows the columns of upisStavki: the quantity s.at(1) goes to both Kolicina and Poruceno,
    // then price, the two discounts and the rate.
    return {id,           s.at(0),        iznos(s.at(1)), iznos(s.at(1)),
            iznos(s.at(2)), iznos(s.at(3)), iznos(s.at(4)), iznos(s.at(5))};
}

} // namespace vrk::commercial
