#pragma once
// A seeded year of business of one firm-year, for the integration test of
// the books and for benchmarks.  The year is the month's generator run for
// each month of 2025 (its flows unchanged, its document numbers going on
// from month to month), the flows the month does not have added at their
// place in the year, each from its own header beside this one: presale and
// warehouse-system orders invoiced, production by single, collective and
// daily work orders, fixed assets activated with each month's depreciation
// and the year's tax depreciation, counts and levellings, service invoices
// fiscalised and one credited, a write-off, the market's terminal receipts
// received from the web database, costed and posted, the central till's
// packages received and posted, offers and supplier orders written,
// customers' approved orders invoiced, a consignment's assortment and its
// half-yearly sales reports, the
// fixed assets counted (one found moved), the warehouse system's
// announcements costed and a customer's return made from one,
// and January's period package received by a second bookkeeping.  After each month's documents comes
// what a bookkeeper does at its end: the shop's daily takings copied from
// the till and posted, every automatic order into the general ledger, the
// VAT return computed in its window and saved, then posted.  At the year's
// end the balance sheet and the income statement are run from the standard
// definitions of a new firm-year, the year is closed and the next year opened with its
// balances; before them December's bank statement is posted and the
// cash-flow report run from its standard definitions.  Nothing writes the books directly: documents are written as
// their editors save them and posted through the engines.

#include "GodinaIzvod.h"
#include "GodinaKasa.h"
#include "GodinaKomision.h"
#include "GodinaNajave.h"
#include "GodinaOsnovnaSredstva.h"
#include "GodinaOtpis.h"
#include "GodinaPaket.h"
#include "GodinaPopis.h"
#include "GodinaPonude.h"
#include "GodinaPopisSredstava.h"
#include "GodinaPorudzbe.h"
#include "GodinaPresale.h"
#include "GodinaProizvodnja.h"
#include "GodinaTerminal.h"
#include "GodinaUsluge.h"
#include "MesecPoslovanja.h"

#include "core/schema/Konta.h"
#include "db/Ddl.h"
#include "db/template/BalanceTables.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/balance/KreiranjeBilansa.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "ledger/years/PrenosPocetnogStanja.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/takings/Pazari.h"
#include "vat/forms/frmPrPdv2.h"
#include "vat/prijava/KnjizenjeObracunaPdv.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace vrk::test {

struct GodinaPoslovanja
{
    // A firm of few items and documents a month at size 1.
    GodinaPoslovanja(ProizvodnjaFixture& fixture, MesecPoslovanja& mesec, int velicina = 1)
        : f(fixture), m(mesec), sredstva(fixture, mesec, velicina), popis(fixture, mesec),
          proizvodnja(fixture, mesec, velicina), usluge(fixture, mesec), paket(fixture, mesec),
          presale(fixture, mesec), otpis(fixture, mesec), terminal(fixture, mesec),
          kasa(fixture, mesec, terminal.web), popisSredstava(fixture, mesec, sredstva),
          porudzbe(fixture, mesec), ponude(fixture, mesec),
          komision(fixture, mesec), izvod(fixture, mesec), najave(fixture, mesec, presale.prs)
    {
        m.artikala = 40 * velicina;
        m.partnera = 10 + velicina;
        m.brojKalkulacija = 3 * velicina;
        m.brojRacuna = 6 * velicina;
        m.stavkiKalkulacije = 5;
        m.stavkiRacuna = 3;
    }

    ProizvodnjaFixture& f;
    MesecPoslovanja& m;
    // Called after each step of a month that posts, with what it was;
    // false stops the month there.
    std::function<bool(const QString&)> posleKoraka;
    GodinaOsnovnaSredstva sredstva;
    GodinaPopis popis;
    GodinaProizvodnja proizvodnja;
    GodinaUsluge usluge;
    GodinaPaket paket;
    GodinaPresale presale;
    GodinaOtpis otpis;
    GodinaTerminal terminal;
    GodinaKasa kasa;
    GodinaPopisSredstava popisSredstava;
    GodinaPorudzbe porudzbe;
    GodinaPonude ponude;
    GodinaKomision komision;
    GodinaIzvod izvod;
    GodinaNajave najave;
    static constexpr int kGodina = 2025;
    // The balance sheet's and the income statement's codes.
    static inline const QString kBilansStanja = QStringLiteral("BS");
    static inline const QString kBilansUspeha = QStringLiteral("BU");
    // The closing order and its lines.
    static inline const QString kNalogZatvaranja = QStringLiteral("950000");
    QList<ledger::StavkaZatvaranja> zatvaranje;

    bool pad(const QString& sta) { return m.pad(sta); }

    // Over the production books (their locations, types and the session
    // with production's services): the month's masters, the rest of a new
    // firm's standard books (the chart, the balance sheet and the income
    // statement), the takings' table and each flow's own masters.
    bool maticni()
    {
        if (!m.maticni())
            return false;
        // A new firm-year's template brings the balance tables, and its
        // standard books the balance sheet and the income statement.
        for (const db::TableDef& t : db::templates::balanceTables())
            if (!db::createTableIfMissing(f.con(), t))
                return pad(t.name());
        QString why;
        if (!db::upisiStandardnoKnjigovodstvo(f.con(), true, &why))
            return pad(why);
        // The books marked as running on the new chart: the accounts read
        // again as the session reads them when it opens a year.
        if (f.con().scalar(QStringLiteral("SELECT NoviKP FROM Verzija WHERE Id = 1")).toInt() != 1)
            return pad(QStringLiteral("Verzija bez novog kontnog plana"));
        Module1::UcitajKonta();
        if (!app::appState().NoviKontniPlan)
            return pad(QStringLiteral("Sesija ne vidi novi kontni plan"));
        // The tariffs' accounts of the VAT held in retail prices, as the
        // tariff window leaves them.
        if (!f.izvrsi({QStringLiteral("UPDATE Tarife SET KontoR_MP = '13440' WHERE Tarifa = 'P1'"),
                       QStringLiteral("UPDATE Tarife SET KontoR_MP = '13441' WHERE Tarifa = 'P2'"),
                       QStringLiteral("UPDATE Tarife SET KontoR_MP = '13445' WHERE Tarifa = 'P5'")}))
            return pad(QStringLiteral("Tarife"));
        if (!retail::KreirajTabeluPazara(f.con()))
            return pad(QStringLiteral("Pazari"));
        return sredstva.maticni() && proizvodnja.maticni() && usluge.maticni()
               && presale.maticni() && otpis.maticni() && terminal.maticni()
               && kasa.maticni() && porudzbe.maticni()
               && komision.maticni() && najave.maticni();
    }

    // ---- the year -------------------------------------------------------------------

    bool godina()
    {
        for (int mesec = 1; mesec <= 12; ++mesec)
            if (!jedanMesec(mesec))
                return false;
        return true;
    }

    bool jedanMesec(int mesec)
    {
        m.prvi = QDate(kGodina, mesec, 1);
        const QString ime = QStringLiteral(" of month %1").arg(mesec);
        // Each step of the month, then what may be checked after it.
        const auto korak = [&](bool uspeh, const char* sta) {
            if (!uspeh)
                return false;
            if (!posleKoraka || posleKoraka(QLatin1String(sta) + ime))
                return true;
            return pad(QStringLiteral("the books differ after ") + QLatin1String(sta) + ime);
        };
        // The till's package of a day before the month's counts look at the stock.
        return korak(m.mesec(), "the documents") && korak(kasa.mesec(mesec), "the till's package")
               && korak(presale.mesec(mesec), "the presale") && korak(porudzbe.mesec(mesec), "the customer orders")
               && korak(ponude.mesec(mesec), "the offers") && korak(proizvodnja.mesec(mesec), "the production")
               && korak(sredstva.mesec(mesec), "the fixed assets") && korak(popis.mesec(mesec), "the counts")
               && korak(usluge.mesec(mesec), "the services") && korak(otpis.mesec(mesec), "the write-offs")
               && korak(terminal.mesec(mesec), "the terminal") && korak(popisSredstava.mesec(mesec), "the assets' count")
               && korak(komision.mesec(mesec), "the consignment") && korak(najave.mesec(mesec), "the announcements")
               && korak(pazari(mesec), "the takings") && korak(m.glavnaKnjiga(), "the ledger")
               && korak(prijavaPdv(mesec), "the VAT return") && korak(knjiziPdv(mesec), "the VAT return's posting")
               && korak(m.glavnaKnjiga(), "the ledger after the VAT return");
    }

    static QString mm(int mesec) { return QStringLiteral("%1").arg(mesec, 2, 10, QLatin1Char('0')); }
    static QString nalogPazara(int mesec) { return QStringLiteral("2400") + mm(mesec); }

    // The shop's days of the month copied from the till into the takings,
    // the cash into the trade book and the month's takings posted as the
    // takings window does.
    bool pazari(int mesec)
    {
        bool ima = false;
        for (const MesecPoslovanja::Dokument& d : m.kase) {
            if (d.datum.month() != mesec)
                continue;
            retail::DanIzKase dan;
            if (!retail::ProcitajDanIzKase(f.con(), MesecPoslovanja::kProdavnica, d.datum, dan)
                || !retail::UpisiDanIzKase(f.con(), MesecPoslovanja::kProdavnica, d.datum, dan, false))
                return pad(QStringLiteral("Pazar %1").arg(d.datum.toString(Qt::ISODate)));
            ima = true;
        }
        if (!ima)
            return true;
        if (!retail::UpisTK(f.con()))
            return pad(QStringLiteral("Trgovačka knjiga"));
        retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
        const QDate od(kGodina, mesec, 1);
        p.nalog = nalogPazara(mesec);
        p.prelazniKonto = QStringLiteral("2440");
        p.vrsta = QStringLiteral("24");
        p.od = od.toString(QStringLiteral("dd.MM.yyyy"));
        p.doDatuma = od.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
        p.datumNaloga = p.doDatuma;
        p.kontoPorez = QStringLiteral("4700");
        p.kontoPorezUkalk = QStringLiteral("4790");
        retail::KnjizenjePazara k(f.con());
        if (!k.KnjiziPazare(p) || !k.neispravniDani().isEmpty())
            return pad(QStringLiteral("Pazari %1: %2").arg(mesec).arg(k.greska()));
        return true;
    }

    // The month's VAT return as its window makes it: the year and the month
    // typed into the header, "Obračunaj" chosen for a month without a
    // return; the window computes it from the books and saves the row.
    bool prijavaPdv(int mesec)
    {
        {
            vat::frmPrPdv2 w(vat::IzgledPrijave::Od2025);
            w.show();
            if (!QTest::qWaitForWindowActive(&w))
                return pad(QStringLiteral("Prozor prijave PDV nije aktivan"));
            const auto upisi = [](QLineEdit* e, const QString& tekst) {
                QTest::mouseClick(e, Qt::LeftButton);
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(e, tekst);
            };
            upisi(w.txtZagl(1), QString::number(kGodina));
            upisi(w.txtZagl(0), QString::number(mesec));
            f.messages.answer(MsgYes);
            QTest::keyClick(w.txtZagl(0), Qt::Key_Tab);
        }
        if (f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM pdvobr WHERE Godina = ? AND Mesec = ?"),
                           {QString::number(kGodina), mm(mesec)})
                .toInt()
            != 1)
            return pad(QStringLiteral("Prijava PDV za %1 nije sačuvana").arg(mesec));
        return true;
    }

    // The saved return posted with what the posting dialog offers.
    bool knjiziPdv(int mesec)
    {
        vat::KnjizenjeObracunaPdv k(f.con(), vat::IzgledPrijave::Od2025, QString::number(kGodina), mm(mesec));
        if (!k.Pripremi() || k.KnjiziObracun(k.ponuda()) != vat::KrajKnjizenjaObracuna::Proknjizeno)
            return pad(QStringLiteral("Prijava PDV za %1 nije proknjižena").arg(mesec));
        return true;
    }

    // ---- the year's end -------------------------------------------------------------

    // One report of the standard definitions over the whole year.
    bool bilans(const QString& kod)
    {
        ledger::UlazBilansa u;
        u.bilans = kod;
        u.od = QDate(kGodina, 1, 1);
        u.doDatuma = QDate(kGodina, 12, 31);
        ledger::KreiranjeBilansa k(f.con());
        if (!k.KreirajBilans(u) || !ledger::primeniZnakBilansa(f.con(), kod))
            return pad(QStringLiteral("Bilans %1").arg(kod));
        return true;
    }

    // The year-end closing as its window computes and posts it, then the
    // order into the general ledger.
    bool zakljuci()
    {
        QString why;
        zatvaranje.clear();
        if (!ledger::ZatvoriPrihodeRashode(f.con(), ledger::ParametriZatvaranja::podrazumevani(true, kGodina),
                                           zatvaranje, &why))
            return pad(why);
        if (ledger::KnjiziNalogZatvaranja(f.con(), kNalogZatvaranja, QStringLiteral("31.12.%1").arg(kGodina),
                                          zatvaranje)
            != ledger::IshodKnjizenja::Proknjizeno)
            return pad(QStringLiteral("Nalog zatvaranja"));
        if (!f.izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) SELECT DISTINCT "
                                      "Konto, 'Konto', 0, 0, 0 FROM Nalog WHERE Konto NOT IN (SELECT Konto FROM "
                                      "KontniPlan)")}))
            return pad(QStringLiteral("KontniPlan"));
        return m.knjiziUnetiNalog(kNalogZatvaranja);
    }

    // The next year's books opened from this year's closing balances.
    bool otvoriSledecu(ado::Connection& sledeca)
    {
        const QStringList imena{QStringLiteral("Partneri"), QStringLiteral("KontniPlan"), QStringLiteral("Promet"),
                                QStringLiteral("PrometBr"), QStringLiteral("UplateKup"), QStringLiteral("UplateDob")};
        for (const db::TableDef& t : db::workingTemplateTables())
            if (imena.contains(t.name()) && !db::createTableIfMissing(sledeca, t))
                return pad(t.name());
        ledger::PrenosPocetnogStanja pp;
        pp.saGodine = QString::number(kGodina);
        pp.naGodinu = QString::number(kGodina + 1);
        ledger::PrenosRazgovor razgovor;
        razgovor.ponistiRaniji = [](const QString&) { return true; };
        razgovor.poruka = [](const QString&, bool) {};
        QString why;
        if (ledger::prenesiPocetnoStanje(f.con(), sledeca, sledeca, pp, razgovor, &why) != ledger::IshodPrenosa::Preneto)
            return pad(QStringLiteral("Prenos početnog stanja: ") + why);
        return true;
    }
};

} // namespace vrk::test
