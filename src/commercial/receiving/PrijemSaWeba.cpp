#include "commercial/receiving/PrijemSaWeba.h"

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

#include <map>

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

struct Dokument
{
    qint64 id = 0;
    QVariantList zaglavlje;
    QString partner;
    QList<QVariantList> stavke;
};

struct Zbir
{
    int broj = 0;
    Money iznos;
};

QString porukaKalkulacije(const QString& broj, const QString& kalk)
{
    return QStringLiteral("Po prijemnica broj %1 je već napravljena kalkulacija br. %2 u Prijemnicama sa terena se nalazi "
                          "više stavki Nego što je prvobitno bilo preneto. Molim Vas uradite storno kalkulacij, "
                          "Prijemnica će biti obrisana iz lokalne baze i ponovo primljena iz marketa!!!!")
        .arg(broj, kalk);
}

QString logKalkulacije(const QString& broj, const QString& kalk)
{
    return QStringLiteral("Po prijemnici broj %1 je već napravljena kalkulcija br. %2 u prijemnicama sa terena se nalazi "
                          "više stavki kego što je prvobitno bilo preneto. Molim Vas uradite storno kalkulacije, "
                          "Prijemnicaže biti obrisana iz lokalne baze i ponovo primljena iz marketa!!!!")
        .arg(broj, kalk);
}

// Rows to a statement when the lines go in: well under every database's
// limit of bound values.
constexpr int kRedovaUNaredbi = 400;

} // namespace prijem_sa_weba

PrijemSaWeba::PrijemSaWeba(ado::Connection& lokal, ado::Connection& web, const QString& firma)
    : m_lokal(lokal), m_web(web), m_firma(firma)
{
}

bool PrijemSaWeba::greska(ado::Connection& con)
{
    MojModul::PrijaviGresku(QStringLiteral("PrijemSaWeba"), brojGreske(con), con.lastErrorText(), true, true, &m_lokal);
    return false;
}

std::optional<int> PrijemSaWeba::brojNovih()
{
    const QVariant n =
        m_web.scalar(QStringLiteral("SELECT COUNT(*) FROM Prijem WHERE Status = 1 AND Firma = ?"), {m_firma});
    if (!n.isValid()) {
        greska(m_web);
        return std::nullopt;
    }
    return n.toInt();
}

bool PrijemSaWeba::primi(const std::function<void(const QString&)>& poruka)
{
    using namespace prijem_sa_weba;
    m_dodato = 0;
    QList<Dokument> dokumenti;
    std::map<qint64, qsizetype> poBroju;
    {
        QSqlQuery q;
        if (!m_web.select(q, QStringLiteral("SELECT %1 FROM Prijem WHERE Status = 1 AND Firma = ? ORDER BY PrijemID")
                                 .arg(kZaglavlje.join(QStringLiteral(", "))),
                          {m_firma}))
            return greska(m_web);
        while (q.next()) {
            Dokument d;
            d.id = q.value(0).toLongLong();
            for (int i = 0; i < kZaglavlje.size(); ++i)
                d.zaglavlje << q.value(i);
            d.partner = MojModul::NzTekst(q.value(2));
            poBroju[d.id] = dokumenti.size();
            dokumenti << d;
        }
    }
    const QString spoj = QStringLiteral("FROM PrijemSt p INNER JOIN Prijem h ON p.PrijemID = h.PrijemID AND p.Firma = "
                                        "h.Firma WHERE h.Status = 1 AND h.Firma = ?");
    std::map<qint64, Zbir> zbir;
    {
        QSqlQuery q;
        if (!m_web.select(q, QStringLiteral("SELECT p.PrijemID, COUNT(p.Sifra), SUM(p.Kolicina) %1 GROUP BY p.PrijemID "
                                            "ORDER BY p.PrijemID")
                                 .arg(spoj),
                          {m_firma}))
            return greska(m_web);
        while (q.next())
            zbir[q.value(0).toLongLong()] = Zbir{q.value(1).toInt(), MojModul::NzIznos(q.value(2))};
    }
    if (posleZbira)
        posleZbira();
    {
        QStringList kolone;
        for (const QString& k : kStavka)
            kolone << QStringLiteral("p.") + k;
        QSqlQuery q;
        if (!m_web.select(q, QStringLiteral("SELECT p.PrijemID, %1 %2 ORDER BY p.PrijemID, p.PrijemStID")
                                 .arg(kolone.join(QStringLiteral(", ")), spoj),
                          {m_firma}))
            return greska(m_web);
        while (q.next()) {
            const auto it = poBroju.find(q.value(0).toLongLong());
            if (it == poBroju.end())
                continue;
            QVariantList s;
            for (int i = 1; i <= kStavka.size(); ++i)
                s << q.value(i);
            dokumenti[it->second].stavke << s;
        }
    }

    auto oznaci = [this](qint64 id, int status) {
        return m_web.execute(QStringLiteral("UPDATE Prijem SET Status = ? WHERE PrijemID = ? AND Firma = ?"),
                             {status, id, m_firma});
    };
    const QString placeholders = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");

    for (const Dokument& d : std::as_const(dokumenti)) {
        const QString broj = QString::number(d.id);
        QString tekst;
        bool postoji = false;
        {
            QSqlQuery q;
            if (!m_lokal.select(q, QStringLiteral("SELECT Kalkulacija FROM Prijem WHERE PrijemID = ?"), {d.id}))
                return greska(m_lokal);
            if (q.next()) {
                postoji = true;
                const QString kalk = MojModul::NzTekst(q.value(0)).trimmed();
                tekst = QStringLiteral("Prijemnica%1 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene")
                            .arg(broj);
                poruka(tekst);
                const QVariant udaljeno = m_web.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE PrijemID = ? AND Firma = ?"), {d.id, m_firma});
                if (!udaljeno.isValid())
                    return greska(m_web);
                const QVariant lokalno =
                    m_lokal.scalar(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE PrijemID = ?"), {d.id});
                if (!lokalno.isValid())
                    return greska(m_lokal);
                if (udaljeno.toLongLong() == lokalno.toLongLong()) {
                    if (!oznaci(d.id, 4))
                        return greska(m_web);
                    poruka(QStringLiteral("Prijemnica broj %1 markirana kao prenete pošto ima isti broj stavki kao "
                                          "prethodno primljena")
                               .arg(broj));
                    continue;
                }
                if (!kalk.isEmpty()) {
                    MojModul::PrikaziPoruku(porukaKalkulacije(broj, kalk), MsgCritical);
                    tekst = logKalkulacije(broj, kalk);
                }
            }
        }
        if (!tekst.isEmpty())
            poruka(tekst);

        const auto z = zbir.find(d.id);
        const bool bezStavki = z == zbir.end();
        Money suma;
        for (const QVariantList& s : d.stavke)
            suma += MojModul::NzIznos(s.at(2));
        const int k = int(d.stavke.size());
        // Lines that came after the summary was read: the document is still
        // arriving, not empty.
        if (bezStavki && k > 0) {
            poruka(QStringLiteral("Prijemnica: %1 nije pravilno preneta, ne poklapa se broj stavki pokusajte malo "
                                  "kasnije mozda se upravo sada prenosi na server...")
                       .arg(broj));
            continue;
        }
        if (!bezStavki) {
            const Money razlika = suma - z->second.iznos;
            const bool cela = razlika < Money::fromInt(1) && -razlika < Money::fromInt(1);
            if (k != z->second.broj) {
                poruka(QStringLiteral("Prijemnica: %1 nije pravilno preneta, ne poklapa se broj stavki pokusajte malo "
                                      "kasnije mozda se upravo sada prenosi na server...")
                           .arg(broj));
                continue;
            }
            if (!cela) {
                poruka(QStringLiteral("Prijemnica: %1 nije pravilno preneta, pokusajte malo kasnije mozda se upravo "
                                      "sada prenosi na server...")
                           .arg(broj));
                continue;
            }
        }

        // The copy: an earlier one goes with its lines (its costing stays),
        // the header and its lines come in, all or nothing.
        {
            ado::Transaction t(m_lokal);
            if (!t.isActive())
                return greska(m_lokal);
            if (postoji
                && (!m_lokal.execute(QStringLiteral("DELETE FROM PrijemSt WHERE PrijemID = ?"), {d.id})
                    || !m_lokal.execute(QStringLiteral("DELETE FROM Prijem WHERE PrijemID = ?"), {d.id})))
                return greska(m_lokal);
            QVariantList zaglavlje = d.zaglavlje;
            if (bezStavki)
                zaglavlje[kZaglavlje.indexOf(QStringLiteral("Status"))] = 99;
            if (!m_lokal.execute(QStringLiteral("INSERT INTO Prijem (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                     .arg(kZaglavlje.join(QStringLiteral(", "))),
                                 zaglavlje))
                return greska(m_lokal);
            for (qsizetype od = 0; od < d.stavke.size(); od += kRedovaUNaredbi) {
                QStringList redovi;
                QVariantList vrednosti;
                for (qsizetype i = od; i < std::min<qsizetype>(od + kRedovaUNaredbi, d.stavke.size()); ++i) {
                    redovi << placeholders;
                    vrednosti << d.id << d.stavke.at(i);
                }
                if (!m_lokal.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, %1) VALUES ")
                                             .arg(kStavka.join(QStringLiteral(", ")))
                                         + redovi.join(QStringLiteral(", ")),
                                     vrednosti))
                    return greska(m_lokal);
            }
            if (!t.commit())
                return greska(m_lokal);
        }
        ++m_dodato;
        if (posleKopije)
            posleKopije(d.id);
        if (bezStavki) {
            if (!oznaci(d.id, 99))
                return greska(m_web);
            poruka(QStringLiteral("Prijemnica: %1 dobavljač: %2 NEMA stavki pa je poništena").arg(broj, d.partner));
        } else {
            if (!oznaci(d.id, 2))
                return greska(m_web);
            poruka(QStringLiteral("Prijemnica: %1 dobavljač: %2 stavki: %3").arg(broj, d.partner).arg(k));
        }
    }
    return true;
}

} // namespace vrk::commercial
