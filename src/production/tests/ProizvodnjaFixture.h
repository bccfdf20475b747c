#pragma once
// The books of production tests: the automatic posting's working database
// (chart, locations, types) with two material warehouses "03" and "04" and
// the finished-goods warehouse "P1", all at purchase prices; materials A
// (10) and B (11), the product (20); inputs posted through the stock
// engine and the automatic posting; the headless session with the ledger
// and production registered.

#include "exchange/tests/RazmjenaFixture.h"
#include "ledger/tests/KontirFixture.h"

#include "core/registry/Kontir.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "goods/posting/clsRobno.h"
#include "production/ProductionServices.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

namespace vrk::test {

struct ProizvodnjaFixture : KontirFixture
{
    bool pripremiProizvodnju(int dialect)
    {
        if (!pripremiKontir(dialect))
            return false;
        if (!izvrsi({objekat("03", "Materijal", 2, 1, "1310", "1319", "6110", "6115", "5011", "9001", ""),
                     objekat("04", "Ambalaza", 2, 1, "1311", "1319", "6110", "6115", "5012", "9001", ""),
                     objekat("P1", "Gotovi proizvodi", 2, 1, "1200", "1209", "6140", "6145", "5110", "9001", ""),
                     vrsta(241, "Trebovanje", 32, 'I', true, false, true),
                     vrsta(122, "Primopredajnica", 0, 'U', false, false, true),
                     QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES "
                                    "('1311', 'Ambalaza', 0, 0, 1)"),
                     QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES "
                                    "('1200', 'Gotovi proizvodi', 0, 0, 1)"),
                     QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES "
                                    "('5011', 'Utrosak materijala', 0, 0, 1)"),
                     QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES "
                                    "('5012', 'Utrosak ambalaze', 0, 0, 1)"),
                     QStringLiteral("UPDATE VrstePromena SET Prefiks = 'UL', Duzina = 5, Broj = 0 WHERE Promena = 125"),
                     QStringLiteral("UPDATE VrstePromena SET Prefiks = 'UT', Duzina = 5, Broj = 0 WHERE Promena = 241"),
                     QStringLiteral("UPDATE VrstePromena SET Prefiks = 'PP', Duzina = 5, Broj = 0 WHERE Promena = 122"),
                     artikal(10, "A", "Brasno"), artikal(11, "B", "Kutija"), artikal(20, "P", "Hleb")}))
            return false;
        return otvoriSesiju(QStringLiteral("2025"), &status, [] {
            registrujMotore();
            production::registerServices();
        });
    }

    StatusPanelZaTest status;

    static QString artikal(int sifra, const char* kod, const char* naziv)
    {
        return QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, FakCena) "
                              "VALUES (%1, '%2', '%3', 'kg', 0, 'P1', 0, 0, 0)")
            .arg(sifra)
            .arg(QLatin1String(kod), QLatin1String(naziv));
    }

    // An input of the item at the location, posted to stock and through the
    // automatic posting to the ledger, the supplier's account credited with
    // it (the location's stock account moves as its stock does); with a
    // partner, as that supplier's input whose prices become the stock's;
    // with a selling price, at a location kept at selling prices, at it.
    bool ulaz(const QString& objekat, qint32 sifra, double kolicina, double cena, const QDate& datum,
              const QString& dobavljacUKnjige = QString(), double prodajna = 0)
    {
        goods::clsRobno r;
        r.setKonekcija(&con());
        const QString partner = dobavljacUKnjige.isEmpty() ? QStringLiteral("000001") : dobavljacUKnjige;
        const qint32 kljuc = r.NoviDokument(125, datum, objekat, 0, partner, QString(), QVariant(), QVariant(),
                                            QString(), QString());
        qint32 s = sifra;
        bool ok = kljuc != 0
                  && r.NovaStavka(s, Money::fromDouble(kolicina), Money::fromDouble(cena), 125, Money(), 0, 0, false,
                                  Money::fromDouble(cena), Money::fromDouble(prodajna))
                  && r.AzurirajLager(kljuc, !dobavljacUKnjige.isEmpty() || prodajna != 0);
        if (ok) {
            std::unique_ptr<app::Kontir> k = app::Kontir::napravi();
            const QString dokument =
                con().scalar(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {kljuc}).toString();
            ok = k && k->Knjizi(kljuc, 125, datum, objekat, partner, dokument, datum, QString(), QString(), Money(),
                                Money(), QString(), Money())
                          .proknjizeno();
        }
        if (!ok)
            qWarning("ulaz %d: %s %s", kljuc, qPrintable(con().lastErrorText()),
                     qPrintable(messages.texts().join(u'|')));
        return ok;
    }

    // The automatic orders holding the document's journal lines, closed and
    // posted into the general ledger as the journal-order window posts them:
    // the document is then "in the ledger" with both its sides.
    bool uGlavnuKnjigu(qint32 protokol)
    {
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why, &con());
        if (!fin) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        ledger::KnjizenjeNaloga kn(con(), *fin, QStringLiteral("tPromet"));
        const QStringList nalozi = test::redovi(con(), QStringLiteral("tPromet WHERE Protokol = %1").arg(protokol),
                                                QStringLiteral("DISTINCT Nalog"), QStringLiteral("Nalog"))
                                       .split(u'|', Qt::SkipEmptyParts);
        for (const QString& n : nalozi) {
            kn.ZakljuciNalog(n);
            if (!kn.KnjiziNalog(n)) {
                qWarning("%s: %s %s", qPrintable(n), qPrintable(con().lastErrorText()),
                         qPrintable(messages.texts().join(u'|')));
                return false;
            }
        }
        return !nalozi.isEmpty();
    }

    // The finished-goods receipt's type goes to the ledger, under the
    // journal of material inputs.
    bool prijemUKnjige()
    {
        return izvrsi({QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 31, KFinansijsko = 1 WHERE Promena = 122")});
    }

    // An order of the product at the given quantities and date, material
    // warehouse "03", finished goods at "P1".
    bool nalog(qint32 broj, double naruceno, double ostvareno, qint32 proizvod = 20,
               const QDate& datum = QDate(2025, 3, 10))
    {
        return con().execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                            "Naruceno, Kolicina) VALUES (?, '0000', ?, ?, '03', 'P1', ?, ?, ?)"),
                             {broj, QStringLiteral("%1/25").arg(broj, 4, 10, QLatin1Char('0')), datum, proizvod,
                              naruceno, ostvareno});
    }

    // A norm of the product with its material lines (item, quantity per
    // unit, warehouse) and cost lines (kind, quantity, price); its id.
    qint32 normativ(qint32 proizvod, const QList<std::tuple<qint32, double, QString>>& materijal,
                    const QList<std::tuple<qint32, double, double>>& troskovi = {})
    {
        if (!con().execute(QStringLiteral("INSERT INTO Normativ (SifraProizvoda, Kolicina) VALUES (?, 1)"), {proizvod}))
            return 0;
        const qint32 id = con().scalar(QStringLiteral("SELECT MAX(NormativID) FROM Normativ")).toInt();
        for (const auto& [s, k, m] : materijal)
            if (!con().execute(QStringLiteral("INSERT INTO NormativMatSpec (NormativID, SifraMaterijala, Kolicina, Magacin) "
                                              "VALUES (?, ?, ?, ?)"),
                               {id, s, k, m.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(m)}))
                return 0;
        for (const auto& [s, k, c] : troskovi)
            if (!con().execute(QStringLiteral("INSERT INTO NormativRezSpec (NormativID, RezTrosakID, Kolicina, Cena) "
                                              "VALUES (?, ?, ?, ?)"),
                               {id, s, k, c}))
                return 0;
        return id;
    }

    QString redovi(const QString& tabela, const QString& kolone, const QString& poredak)
    {
        return test::redovi(con(), tabela, kolone, poredak);
    }
};

// The books on the dialect; nullptr when they were not made, *nema then
// telling that the dialect is not available here.
inline std::unique_ptr<ProizvodnjaFixture> napraviProizvodnju(int dialect, bool* nema)
{
    auto f = std::make_unique<ProizvodnjaFixture>();
    if (f->pripremiProizvodnju(dialect))
        return f;
    *nema = !f->database;
    return {};
}

// Runs the steps on the modal window of the type once it is up (the next
// turn of its event loop), so a call that shows it modally can be driven.
template<typename Prozor>
void kadSeOtvori(std::function<void(Prozor*)> koraci)
{
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, koraci] {
        if (auto* d = qobject_cast<Prozor*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            t->stop();
            t->deleteLater();
            koraci(d);
        }
    });
    t->start();
}

// Types the text into a cell of the grid as a user does: the first key
// opens the cell's editor, the rest goes there ("\b" a Backspace), Enter
// stores it.  False when no editor opened.
inline bool kucajUCeliju(DataGrid* g, int red, int kolona, const QString& tekst)
{
    g->setFocus();
    g->setCurrentRow(red);
    g->setCurrentColumn(kolona);
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, tekst.left(1));
    QApplication::sendEvent(g->view(), &k);
    // The open editor: one closed before (by an Enter that moved on) may
    // still wait for its deletion.
    MaskedLineEdit* editor = nullptr;
    for (auto* e : g->view()->findChildren<MaskedLineEdit*>())
        if (e->isVisible())
            editor = e;
    if (!editor)
        return false;
    for (const QChar c : tekst.mid(1)) {
        if (c == u'\b')
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, QString(c));
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits queued; a line is completed by a posted message.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return true;
}

} // namespace vrk::test
