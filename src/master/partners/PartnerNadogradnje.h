#pragma once
// The changes that bring an older partner table up to the current layout.
// The partner object runs them when it opens its list, and the same steps
// run in every upgrade of a working database, so a new firm-year has the
// code lists and role columns whatever the object's settings.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}
namespace vrk::db {
struct UpgradeStep;
}

namespace vrk::master {

// The first layout: roles, category, type, rating, limit, old bank names
// and sales rep added to Partneri; every partner present becomes customer
// and supplier; empty places become "-"; the code lists PartKateg,
// PartneriTipovi, Mesta (from the partners' places), Regije, Drzave and
// PartBonitet made with their first rows.  All or nothing; a failure is
// written to the error log without a box.  True when done.
bool NadogradiPartnere(ado::Connection& con);

// The banks (Banke with its built-in rows) and the partners' accounts
// moved from Partneri (ZiroRacun, and ZiroRacun2/3 when imaZiroRacun2) into
// ZiroR under the old-bank codes 950, 951 and 952 with the old bank names.
// One transaction; a partner whose accounts cannot be moved keeps them in
// the old columns, which then stay (the next run moves the rest).  Only a
// failure to make Banke is reported (with a box).  True when Banke and
// ZiroR are there afterwards.
bool KreirajBanke(ado::Connection& con, bool imaZiroRacun2);

// The ledger accounts KontoK and KontoD; silent on failure.
bool DodajKontaPartnera(ado::Connection& con);

// The work of each step inside the caller's transaction (the upgrade frame
// gives one): false with the reason rolls it back.
bool nadogradiPartnereKorak(ado::Connection& con, QString& why);
bool kreirajBankeKorak(ado::Connection& con, bool imaZiroRacun2, QString& why, int* nepreneseno = nullptr);
bool dodajKontaKorak(ado::Connection& con, QString& why);

// The three as steps of the working database's upgrade, each doing
// nothing where its change is in place.
QList<db::UpgradeStep> partnerUpgradeSteps();

} // namespace vrk::master
