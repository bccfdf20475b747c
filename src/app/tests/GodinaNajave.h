#pragma once
// The warehouse system's announcements of a year of business: in April and
// in September a supplier's goods announced for the first wholesale
// location, in July a customer's return.  Each is written as the
// announcement window saves it, sent to the warehouse system (the window's
// "Odobreno"), processed there with everything received, and made into its
// document by the working database's routine: the supplier's costing,
// posted by the costing posting, or the customer return, posted by the
// invoice's own.  The documents are kept apart from the month's lists, and
// the stock they move joins the month's.

#include "NajaveZaKnjige.h"

#include "commercial/receiving/NajavaPresale.h"

namespace vrk::test {

struct GodinaNajave
{
    GodinaNajave(KontirFixture& fixture, MesecPoslovanja& mesec, std::unique_ptr<TestDatabase>& presale)
        : f(fixture), m(mesec), prs(presale)
    {
    }

    KontirFixture& f;
    MesecPoslovanja& m;
    // The presale database of the year's presale.
    std::unique_ptr<TestDatabase>& prs;
    struct Najava
    {
        qint32 broj = 0;
        MesecPoslovanja::Dokument dokument;
        QList<int> sifre;
    };
    QList<Najava> kalkulacije, povrati;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool maticni()
    {
        if (!f.izvrsi(vrstaPovrataNajave()))
            return pad(QStringLiteral("Vrsta povrata"));
        commercial::najava::registrujRutineNajave();
        return true;
    }

    bool mesec(int mesec)
    {
        if (mesec == 4 || mesec == 9)
            return najava(mesec, false);
        return mesec != 7 || najava(mesec, true);
    }

    // The routines price at today's rates and the year changes one rate at
    // its end, so the announcements hold the items of the other two.
    bool najava(int mesec, bool povrat)
    {
        Najava nj;
        NovaNajava n;
        n.tip = povrat ? 1 : 0;
        n.partner = MesecPoslovanja::sifraPartnera(mesec % m.partnera);
        n.datum = m.dani().last();
        n.objekat = MesecPoslovanja::kObjekti[0];
        n.status = 0;
        n.tarife = {0, 1};
        ado::Connection& p = prs->connection();
        nj.broj = upisiNajavu(p, m, n, &nj.sifre);
        if (!nj.broj)
            return pad(QStringLiteral("Najava %1").arg(mesec));
        if (!commercial::najava::postaviStatusNajave(p, nj.broj, 1) || !obradiNajavuUSkladistu(p, nj.broj))
            return pad(QStringLiteral("Najava %1 u skladištu").arg(mesec));
        const QString tabela = povrat ? QStringLiteral("Racun0") : QStringLiteral("Kalk0");
        const QString dokument =
            povrat ? pozoviRutinuNajave(f.con(), QStringLiteral("PresaleRacunNajava"), nj.broj)
                   : pozoviRutinuNajave(f.con(), QStringLiteral("PresaleKalkIzNajava"), nj.broj,
                                        QStringLiteral("NK-%1").arg(mesec));
        const int broj = f.con()
                             .scalar(QStringLiteral("SELECT Broj FROM %1 WHERE Dokument = ? AND Promena = ?").arg(tabela),
                                     {dokument, povrat ? 231 : 125})
                             .toInt();
        if (dokument.startsWith(u'!') || broj <= 0)
            return pad(QStringLiteral("Dokument najave %1: %2").arg(mesec).arg(dokument));
        // The routine dates its document the day it runs, as the window
        // makes it when the goods arrive; the year's bookkeeper gives it
        // the announcement's day in its editor before posting.
        const QString dospece = povrat ? QStringLiteral("Valuta") : QStringLiteral("Dospece");
        if (!f.con().execute(QStringLiteral("UPDATE %1 SET Datum = ?, %2 = ? WHERE Broj = ?").arg(tabela, dospece),
                             {n.datum, n.datum, broj}))
            return pad(tabela);
        if (povrat) {
            m.zadnjiRacun = qMax(m.zadnjiRacun, broj);
            if (!m.knjiziRacun(broj))
                return false;
        } else {
            m.zadnjaKalkulacija = qMax(m.zadnjaKalkulacija, broj);
            if (m.pripremiOdgovor)
                m.pripremiOdgovor();
            if (!m.knjiziKalkulaciju(broj, n.objekat))
                return false;
        }
        nj.dokument = {broj, n.datum, n.objekat, n.partner};
        nj.dokument.protokol =
            f.con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela), {broj}).toInt();
        for (int s : std::as_const(nj.sifre))
            m.zaliha[{n.objekat, s}] += 4;
        (povrat ? povrati : kalkulacije) << nj;
        return true;
    }
};

} // namespace vrk::test
