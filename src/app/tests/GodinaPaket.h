#pragma once
// The period package of a year of business: January's wholesale invoices
// and costings, with the items and partners, written as the transfer
// window's package into a folder, and received by a second bookkeeping of
// the same firm: its own working database with the same locations, types,
// tariffs, items and partners (the month's masters of the same seed),
// opened through its own headless session once the first one is closed.
// There the documents arrive unposted and are posted in the order the
// sender posted them, through the same engines.

#include "MesecPoslovanja.h"

#include "exchange/transfer/PrenosPerioda.h"

#include <algorithm>

namespace vrk::test {

struct GodinaPaket
{
    GodinaPaket(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    static constexpr int kMesec = 1;
    // The receiving bookkeeping and its generator of the masters.
    std::unique_ptr<KontirFixture> cilj;
    std::unique_ptr<MesecPoslovanja> mCilj;

    bool pad(const QString& sta) { return m.pad(sta); }

    static exchange::IzborPerioda izbor()
    {
        const QDate od(2025, kMesec, 1);
        return {{exchange::kArtikli, exchange::kPartneri, exchange::kSvi, exchange::kFaktureVP, exchange::kKalkulacijeVP,
                 exchange::kKalkulacijeMP},
                od,
                od.addMonths(1).addDays(-1),
                false};
    }

    // The month's costings and invoices in the order the sender posted
    // them: by day, a day's costings before its invoices.
    QList<std::pair<bool, MesecPoslovanja::Dokument>> dokumenti() const
    {
        QList<std::pair<bool, MesecPoslovanja::Dokument>> out;
        for (const auto& d : m.kalkulacije)
            if (d.datum.month() == kMesec)
                out.append({true, d});
        for (const auto& d : m.racuni)
            if (d.datum.month() == kMesec)
                out.append({false, d});
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a.second.datum != b.second.datum ? a.second.datum < b.second.datum : a.first && !b.first;
        });
        return out;
    }

    // The package written from the sender's books; the receiving books made.
    bool izvezi(int dialect, const QString& folder)
    {
        cilj = std::make_unique<KontirFixture>();
        if (!cilj->pripremiKontir(dialect))
            return pad(QStringLiteral("Druga knjigovodstvena baza"));
        exchange::PrenosPerioda izvoz(&f.con(), cilj->con(), izbor(), folder);
        return izvoz.izvezi() || pad(QStringLiteral("Izvoz paketa: ") + izvoz.greska());
    }

    // The sender's session closed, the receiver's opened over its masters,
    // the package received and its documents posted.
    bool primiIKnjizi(const QString& folder)
    {
        f.zatvoriSesiju();
        mCilj = std::make_unique<MesecPoslovanja>(*cilj, m.seme);
        mCilj->artikala = m.artikala;
        mCilj->partnera = m.partnera;
        mCilj->pripremiOdgovor = [this] { cilj->messages.answer(MsgYes); };
        if (!mCilj->maticni())
            return pad(QStringLiteral("Matični podaci druge baze: ") + mCilj->greska);
        if (!primi(folder))
            return false;
        for (const auto& [kalkulacija, d] : dokumenti())
            if (!(kalkulacija ? mCilj->knjiziKalkulaciju(d.broj, d.objekat) : mCilj->knjiziRacun(d.broj)))
                return pad(QStringLiteral("Prijem %1 %2: %3").arg(kalkulacija ? "K" : "F").arg(d.broj).arg(mCilj->greska));
        return true;
    }
    bool primi(const QString& folder)
    {
        exchange::PrenosPerioda prijem(nullptr, cilj->con(), izbor(), folder);
        return prijem.primi() || pad(QStringLiteral("Prijem paketa: ") + prijem.greska());
    }
};

} // namespace vrk::test
