#pragma once
// The customer orders of a year of business: in April and October a
// customer's approved order of three goods of the first wholesale location,
// written as the order form saves it, is taken into a new invoice by the
// invoice object's "from an order" (the order picked in the order picker's
// window with the keyboard), and the invoice posted like the month's, so
// every book checks it with them.

#include "MesecPoslovanja.h"

#include "commercial/pickers/frmPonude.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace vrk::test {

struct GodinaPorudzbe
{
    GodinaPorudzbe(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;

    struct Porudzba
    {
        int id = 0;
        QString dokument;
        int racun = 0;
        // Item -> "quantity price discount" as ordered.
        QMap<int, QString> stavke;
    };
    QList<Porudzba> porudzbe;
    bool izabrano = false;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool maticni()
    {
        commercial::frmPonude::registruj();
        return true;
    }

    bool mesec(int mesec) { return (mesec != 4 && mesec != 10) || porudzba(m.dani()[12]); }

    static QString stavka(double kolicina, const Money& cena, double rabat)
    {
        return QStringLiteral("%1 %2 %3").arg(kolicina, 0, 'f', 2).arg(cena.toString(4)).arg(rabat, 0, 'f', 2);
    }

    bool porudzba(const QDate& datum)
    {
        const QString objekat = MesecPoslovanja::kObjekti[0];
        // A customer of its own, so the picker lists this order alone.
        const QString partner = MesecPoslovanja::sifraPartnera(int(porudzbe.size()));
        Porudzba p{0, QStringLiteral("PK-%1").arg(datum.month())};
        if (!f.con().execute(QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Status) VALUES (?, ?, ?, 3)"),
                             {p.dokument, partner, datum}))
            return pad(QStringLiteral("PorudzbeKupca"));
        p.id = f.con().scalar(QStringLiteral("SELECT Id FROM PorudzbeKupca WHERE Dokument = ?"), {p.dokument}).toInt();
        static const double rabati[] = {0, 5, 2.5};
        for (auto it = m.zaliha.begin(); it != m.zaliha.end() && p.stavke.size() < 3; ++it) {
            const int s = it.key().second;
            if (it.key().first != objekat || it.value() < 4 || MesecPoslovanja::kTarife[m.tarifaArtikla.value(s)].stopa == 0)
                continue;
            const double kolicina = 1 + int(p.stavke.size());
            const double rabat = rabati[p.stavke.size()];
            const Money cena = m.cenaArtikla.value(s);
            it.value() -= int(kolicina);
            p.stavke.insert(s, stavka(kolicina, cena, rabat));
            if (!f.con().execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, "
                                                "Cena, Rabat) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {p.id, s, kolicina, kolicina, QVariant::fromValue(cena), rabat}))
                return pad(QStringLiteral("PorudzbeKupcaStavke"));
        }
        // The invoice's header as the invoice form saves a new one.
        p.racun = ++m.zadnjiRacun;
        MesecPoslovanja::Dokument d{p.racun, datum, objekat, partner};
        if (!f.con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                            "VALUES (?, ?, 225, ?, ?, 30, ?, ?, 1, 1, 1, 0, 0, 0, 1)"),
                             {p.racun, QStringLiteral("F-%1").arg(p.racun), datum, datum.addDays(30), objekat, partner}))
            return pad(QStringLiteral("Racun0"));
        {
            auto fm = m.forma(p.racun);
            if (!fm)
                return pad(QStringLiteral("Račun %1").arg(p.racun));
            // The picker lists the customer's approved order: Escape takes
            // the current one, as the window's keys do.
            izabrano = false;
            QTimer::singleShot(0, [this] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    QApplication::setActiveWindow(w);
                    w->activateWindow();
                    izabrano = qobject_cast<commercial::frmPonude*>(w) != nullptr;
                    QTest::keyClick(w, Qt::Key_Escape);
                }
            });
            fm->faktura->KreirajIzPorudzbe();
        }
        if (!izabrano)
            return pad(QStringLiteral("Porudžbina %1 nije izabrana").arg(p.dokument));
        if (!m.knjiziRacun(p.racun))
            return pad(QStringLiteral("Račun %1 iz porudžbine nije proknjižen").arg(p.racun));
        d.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {p.racun}).toInt();
        m.racuni << d;
        porudzbe << p;
        return true;
    }
};

} // namespace vrk::test
