#pragma once
// The bank and the cash flow of a year of business: in December the giro
// account's statement, as the bank sends it, is read and posted as the
// month's is, under the standard chart's bank-statement journal type; then
// the cash-flow report's settings and views are made from the standard
// definitions (the proposed query confirmed as it stands) and its summary
// read as the report window reads it.

#include "MesecPoslovanja.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "ledger/cashflow/CashFlowPodaci.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QTemporaryDir>

namespace vrk::test {

struct GodinaIzvod
{
    GodinaIzvod(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    // The standard chart's journal type of bank statements.
    static constexpr int kVrsta = 10;
    std::optional<ledger::SumaCashFlow> suma;
    ledger::CashFlowPodaci::Pogled pogled = ledger::CashFlowPodaci::Pogled::Odbijen;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool izvodIKesFlou()
    {
        // The window's system database keeps what statement postings learn.
        auto sistem = TestDatabase::create(int(f.database->dialect()));
        if (!sistem)
            return pad(QStringLiteral("Sistemska baza"));
        db::runState().conSisBaza = &sistem->connection();
        ledger::frmBlagajnaFin::registruj();
        m.vrstaIzvoda = kVrsta;
        m.knjiziIzDijaloga();
        QTemporaryDir folder;
        const QString fajl = folder.filePath(QStringLiteral("izvod.xml"));
        const bool proknjizen = m.napisiIzvod(fajl) && m.ucitajIKnjiziIzvod(fajl);
        db::runState().conSisBaza = nullptr;
        app::odjaviFormu(QStringLiteral("frmBlagajnaFin"));
        app::odjaviFormu(QStringLiteral("frmBlagajnaFin.PrikazIzvod"));
        if (!proknjizen)
            return false;

        ledger::CashFlowPodaci cf(f.con());
        if (!cf.napraviTabele())
            return pad(QStringLiteral("Cash flow tabele"));
        QString tekst = ledger::CashFlowPodaci::predlozeniUpit(app::appState().NoviKontniPlan, f.con().dialect());
        // The books run on a new firm's standard chart, which their version
        // row marks: the confirmation box proposes the new chart's query,
        // and the bookkeeper confirms it.
        if (tekst != ledger::CashFlowPodaci::predlozeniUpit(true, f.con().dialect()))
            return pad(QStringLiteral("Cash flow predlaže upit starog kontnog plana"));
        f.messages.answerText(tekst);
        pogled = cf.osigurajCashFlow(tekst);
        if (pogled != ledger::CashFlowPodaci::Pogled::Napravljen || !cf.napraviPoglede())
            return pad(QStringLiteral("Cash flow pogled"));
        suma = cf.suma();
        return suma.has_value() || pad(QStringLiteral("Cash flow suma"));
    }
};

} // namespace vrk::test
