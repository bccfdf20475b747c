/*
 * Supplies what the inherited transfer needs to copy terminal receipts from the web database into
 * the local one. The constructor fills one description object with SQL text, column positions and
 * message wording, and hands it to the base together with the two connections. The two overrides
 * then answer for a receipt that was copied before: whether a local copy exists and which costing
 * it carries, and the wording that names that costing. The two column lists drive the reading and
 * the writing SQL alike, so their order matters throughout.
 */
#include "commercial/receiving/PrijemSaWeba.h"

#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>


namespace vrk::commercial {

namespace prijem_sa_weba {

// The header columns copied, in this order (the rest stay empty).
const QStringList kZaglavlje{QStringLiteral("PrijemID"), QStringLiteral("Datum"),   QStringLiteral("Partner"),
                             QStringLiteral("BrFakture"), QStringLiteral("Status"), QStringLiteral("Objekat"),
                             QStringLiteral("Iznos"),    QStringLiteral("Tip")};
// The line columns copied after PrijemID.
const QStringList kStavka{QStringLiteral("PrijemStID"), QStringLiteral("Sifra"), QStringLiteral("Kolicina"),
                          QStringLiteral("Barkod"),     QStringLiteral("SKU"),   QStringLiteral("Cena"),
                          QStringLiteral("Rabat")};

QString porukaKalkulacije(const QString& broj, const QString& kalk)
{
    // Both numbers go in through one two-argument arg call, which replaces the markers in a single
    // pass. A number that itself contained "%2" would therefore stay as written, which chained
    // calls would not guarantee.
    return QStringLiteral("Po prijemnica broj %1 je već napravljena kalkulacija br. %2 u Prijemnicama sa terena se nalazi "
                          "više stavki Nego što je prvobitno bilo preneto. Molim Vas uradite storno kalkulacij, "
                          "Prijemnica će biti obrisana iz lokalne baze i ponovo primljena iz marketa!!!!")
        .arg(broj, kalk);
}

// Takes the same two values in the same order as porukaKalkulacije, so porukaObradjene can choose
// between them by its flag alone. The wording is held separately, and a change to one does not
// reach the other.
QString logKalkulacije(const QString& broj, const QString& kalk)
{
    return QStringLiteral("Po prijemnici broj %1 je već napravljena kalkulcija br. %2 u prijemnicama sa terena se nalazi "
                          "više stavki kego što je prvobitno bilo preneto. Molim Vas uradite storno kalkulacije, "
                          "Prijemnicaže biti obrisana iz lokalne baze i ponovo primljena iz marketa!!!!")
        .arg(broj, kalk);
}

} // namespace prijem_sa_weba

// The description is built by a lambda called on the spot, because the base must receive it before
// this object's own body runs. Capturing the firm by reference is enough, since the lambda ends
// within the constructor call.
PrijemSaWeba::PrijemSaWeba(ado::Connection& lokal, ado::Connection& web, const QString& firma)
    : PrenosSaWeba(lokal, web, [&firma] {
          using namespace prijem_sa_weba;
          // The line columns get the alias p because PrijemSt is joined with Prijem and both
          // tables have a PrijemID.
          QStringList kolone;
          for (const QString& k : kStavka)
              kolone << QStringLiteral("p.") + k;
          // Shared by the totals and the line query, so both cover the same lines: those of this
          // firm whose header still has status 1. The firm is part of the join because a document
          // number alone does not tell two firms' documents apart.
          const QString spoj = QStringLiteral("FROM PrijemSt p INNER JOIN Prijem h ON p.PrijemID = h.PrijemID AND "
                                              "p.Firma = h.Firma WHERE h.Status = 1 AND h.Firma = ?");
          Oblik o;
          o.kljuc = QStringLiteral("PrijemID");
          o.zaglavlja = QStringLiteral("Prijem");
          o.stavke = QStringLiteral("PrijemSt");
          // The remote mark names the firm with the number.
          o.firma = firma;
          // One value, because each of the four reading queries below has exactly one question
          // mark, the firm. A further condition in any of them needs its value here and its mark
          // in the others.
          o.uslov = {firma};
          o.brojNovih = QStringLiteral("SELECT COUNT(*) FROM Prijem WHERE Status = 1 AND Firma = ?");
          o.novi = QStringLiteral("SELECT %1 FROM Prijem WHERE Status = 1 AND Firma = ? ORDER BY PrijemID")
                       .arg(kZaglavlje.join(QStringLiteral(", ")));
          // Positions are looked up by name, so they follow a reordering of the lists. As the
          // lists stand, Partner is 2 and Status is 4 in the header.
          o.kolonaPartnera = int(kZaglavlje.indexOf(QStringLiteral("Partner")));
          // COUNT over Sifra leaves out lines whose Sifra is NULL. The order by PrijemID is the
          // same as in the header and line queries.
          o.zbir = QStringLiteral("SELECT p.PrijemID, COUNT(p.Sifra), SUM(p.Kolicina) %1 GROUP BY p.PrijemID ORDER BY "
                                  "p.PrijemID")
                       .arg(spoj);
          o.linije = QStringLiteral("SELECT p.PrijemID, %1 %2 ORDER BY p.PrijemID, p.PrijemStID")
                         .arg(kolone.join(QStringLiteral(", ")), spoj);
          // Counted within kStavka, where it is 2. The line query puts PrijemID in front of these
          // columns, so in its rows the quantity stands at 3.
          o.kolonaKolicine = int(kStavka.indexOf(QStringLiteral("Kolicina")));
          o.kolonaStatusa = int(kZaglavlje.indexOf(QStringLiteral("Status")));
          // Eight marks for the eight names in kZaglavlje. A column added to the list needs a mark
          // here as well.
          o.upisZaglavlja = QStringLiteral("INSERT INTO Prijem (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(kZaglavlje.join(QStringLiteral(", ")));
          o.upisStavki =
              QStringLiteral("INSERT INTO PrijemSt (PrijemID, %1) VALUES ").arg(kStavka.join(QStringLiteral(", ")));
          // One line's group of values: PrijemID and the seven columns of kStavka make eight
          // marks. The INSERT above ends at VALUES so that such groups can follow it.
          o.mestaStavke = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
          o.imenica = QStringLiteral("Prijemnica");
          o.partner = QStringLiteral("dobavljač");
          o.vecPostoji =
              QStringLiteral("Prijemnica%1 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene");
          o.markirana = QStringLiteral("Prijemnica broj %1 markirana kao prenete pošto ima isti broj stavki kao "
                                       "prethodno primljena");
          o.postojiDvaput = true;
          return o;
      }())
{
}

bool PrijemSaWeba::ranijaKopija(qint64 id, std::optional<QString>* kalkulacija, ado::Connection** con)
{
    // Three outcomes: false with *con set to the local connection when the read failed, true with
    // *kalkulacija left untouched when no copy exists, and true with a value set when one does. A
    // set but empty text thus still means that a copy is there, only without a costing number.
    QSqlQuery q;
    if (!m_lokal.select(q, QStringLiteral("SELECT Kalkulacija FROM Prijem WHERE PrijemID = ?"), {id})) {
        *con = &m_lokal;
        return false;
    }
    if (q.next())
        *kalkulacija = MojModul::NzTekst(q.value(0)).trimmed();
    return true;
}

// The earlier copy's costing stays; the user reverses it.
QString PrijemSaWeba::porukaObradjene(const QString& broj, const QString& kalkulacija, bool dnevnik) const
{
    return dnevnik ? prijem_sa_weba::logKalkulacije(broj, kalkulacija)
                   : prijem_sa_weba::porukaKalkulacije(broj, kalkulacija);
}

} // namespace vrk::commercial
