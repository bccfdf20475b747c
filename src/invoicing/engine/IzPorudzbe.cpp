// An invoice filled from an approved customer order: the order picker of
// the offers subsystem hands back the chosen order's lines, which are added
// to the invoice on screen (an item already there gets its quantity raised).
// The whole transfer is one transaction: either every line is there or the
// invoice is as it was.
#include "invoicing/engine/Faktura.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/IznosReda.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

struct StavkaPorudzbe
{
    qint32 sifra = 0;
    Money kolicina;
    QVariant cena;
    QVariant rabat;
};

struct RedFakture
{
    qint32 redBroj = 0;
    Money kolicina;
    Money cena;
};

} // namespace

void Faktura::KreirajIzPorudzbe()
{
    if (!naRedu())
        return;
    const QString partner = MojModul::NzTekst(glava(QStringLiteral("Partner"))).trimmed();
    if (partner.isEmpty())
        return;
    const QString objekat = MojModul::NzTekst(glava(QStringLiteral("Objekat")));
    const qint32 broj = glava(QStringLiteral("Broj")).toInt();

    // The picker opens the chosen order's lines into this recordset; it
    // stays closed when nothing was chosen.
    ado::Recordset porudzba;
    app::otvoriFormu(QStringLiteral("frmPonude.PrikazPorudzbe"),
                     {partner, objekat, QVariant::fromValue(static_cast<QObject*>(&porudzba))}, true);
    if (!porudzba.isOpen())
        return;
    QList<StavkaPorudzbe> stavke;
    for (bool ok = porudzba.moveFirst(); ok && !porudzba.eof(); ok = porudzba.moveNext()) {
        StavkaPorudzbe s;
        s.kolicina = MojModul::ZaokruziIznos(porudzba.value(QStringLiteral("Kolicina")), 2);
        // Only lines still to be delivered.
        if (MojModul::NzBroj(porudzba.value(QStringLiteral("Kolicina"))) <= 0)
            continue;
        s.sifra = MojModul::NzCeo(porudzba.value(QStringLiteral("Sifra")));
        s.cena = porudzba.value(QStringLiteral("cena"));
        s.rabat = porudzba.value(QStringLiteral("Rabat"));
        stavke << s;
    }
    porudzba.close();
    if (stavke.isEmpty() || !naRedu())
        return;

    ado::Connection& c = *m_konekcija;
    QHash<qint32, RedFakture> postojece;
    int brojac = 0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                             .arg(m_tabela),
                      {broj})) {
            MojModul::PrijaviGresku(QStringLiteral("Faktura.KreirajIzPorudzbe"), 0, c.lastErrorText(), true, true, &c);
            return;
        }
        int redova = 0, najveci = 0;
        while (q.next()) {
            ++redova;
            najveci = qMax(najveci, q.value(0).toInt());
            const qint32 sifra = q.value(1).toInt();
            if (!postojece.contains(sifra))
                postojece.insert(sifra, {q.value(0).toInt(), Money::fromDouble(q.value(2).toDouble()),
                                         MojModul::NzIznos(q.value(3))});
        }
        // The counter continues after the lines there are; a gap in their
        // numbers must not make a new line collide with an old one.
        brojac = qMax(redova, najveci);
    }
    bool brisi = false;
    if (!postojece.isEmpty() || brojac > 0) {
        brisi = MojModul::PrikaziPoruku(QStringLiteral("Brisanje postojecih stavki prije prenosa?"), MsgYesNo,
                                        QStringLiteral("Izbor"))
                == MsgYes;
        if (brisi) {
            postojece.clear();
            brojac = 0;
        }
    }

    // The customer's default discount for lines the order gives none.
    const QVariant popust =
        c.scalar(QStringLiteral("SELECT Popust FROM Partneri WHERE Partner = ?"), {partner});
    bool uspeh = false;
    QString razlog;
    {
        ado::Transaction tr(c);
        bool dalje = tr.isActive();
        if (dalje && brisi)
            dalje = c.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(m_tabela), {broj});
        for (const StavkaPorudzbe& s : stavke) {
            if (!dalje)
                break;
            QSqlQuery a;
            Money cenaArtikla;
            QString tarifa;
            double stopa = 0;
            if (c.select(a, QStringLiteral("SELECT a.Cena, a.Tarifa, t.ZbirnaStopa FROM Artikli a LEFT JOIN Tarife t "
                                           "ON t.Tarifa = a.Tarifa WHERE a.Sifra = ?"),
                         {s.sifra})
                && a.next()) {
                cenaArtikla = MojModul::NzIznos(a.value(0));
                tarifa = MojModul::NzTekst(a.value(1));
                // The item object gives the total rate in single precision.
                stopa = double(float(MojModul::NzBroj(a.value(2))));
            }
            a.finish();
            ++brojac;
            auto it = postojece.find(s.sifra);
            if (it == postojece.end()) {
                const Money cena = s.cena.isNull() ? cenaArtikla : MojModul::NzIznos(s.cena);
                const double rabat =
                    s.rabat.isNull() ? double(float(MojModul::NzBroj(popust))) : MojModul::NzBroj(s.rabat);
                dalje = c.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, "
                                                 "Tarifa, Porez, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)")
                                      .arg(m_tabela),
                                  {broj, brojac, s.sifra, s.kolicina.toDouble(), QVariant::fromValue(cena), rabat,
                                   QVariant::fromValue(iznosReda(cena, s.kolicina)), tarifa, stopa});
                postojece.insert(s.sifra, {brojac, s.kolicina, cena});
            } else {
                it->kolicina += s.kolicina;
                dalje = c.execute(QStringLiteral("UPDATE %1 SET Kolicina = ?, Iznos = ?, Tarifa = ?, Porez = 1, "
                                                 "Stopa = ? WHERE Broj = ? AND RedBroj = ?")
                                      .arg(m_tabela),
                                  {it->kolicina.toDouble(), QVariant::fromValue(iznosReda(it->cena, it->kolicina)),
                                   tarifa, stopa, broj, it->redBroj});
            }
        }
        uspeh = dalje && tr.commit();
        if (!uspeh) {
            razlog = c.lastErrorText();
            tr.rollback();
        }
    }
    // Told once the transaction is over.
    if (!uspeh)
        MojModul::PrijaviGresku(QStringLiteral("Faktura.KreirajIzPorudzbe"), 0,
                                QStringLiteral("Stavke porudžbe nisu prenete u fakturu: ") + razlog, true, true, &c);
    // The form reloads the lines of the invoice it stands on.
    staniNa(broj);
}

} // namespace vrk::invoicing
