#pragma once
// The shops' takings from the central till, free of widgets: the views over
// the register closings and the prepared day, the preparation of a day's
// takings from the till documents, and the posting of a store's day into
// the takings register and the trade book.  The routines the windows call
// by name are registered here (see registrujRutineKase).

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail::zakljucenja {

// The till documents are the types above this one.
inline constexpr int kPoslednjaNeKasa = 210;

// The views over ZakKasa and PazarKaseDan, each made when missing; false
// with the reason in the connection's errors.
bool KreirajPogledeKase(ado::Connection& con);

// The SELECT of one day's takings summed from the till documents: per store,
// payment kind, partner, document and card, the amounts, VAT and discounts
// of the groups A (general rate), B (lower rate) and C (0 %).  VAT is taken
// per document and rate from the rate's summed amount.  One parameter: the
// day.
QString UpitPazaraDana();

// Replaces the prepared rows of the day in PazarKaseDan; one transaction.
bool PripremiPazarDan(ado::Connection& con, const QDate& dan);

// Posts a store's day (blank: every store with till documents that day):
// with razduzi the day's unposted till documents go to stock first, then
// the day is copied into Pazari (replacing the store-day's rows and their
// trade-book lines) and UpisTK writes the trade book.  One transaction:
// false with the reason in *greska and nothing changed.
[[nodiscard]] bool KnjiziPazarDan(ado::Connection& con, const QDate& dan, const QString& objekat, bool razduzi,
                    QString* greska = nullptr);

// The message of a store-day already in the journal order.
QString porukaVecProknjizen(const QString& objekat, const QDate& dan);

// posC_PazarDan, posC_PazarSakaseZBSelect, posC_PazarSakaseDan,
// pos_TrakeDanSelect and KnjizenjePazaraDan in the routine registry.
void registrujRutineKase();

} // namespace vrk::retail::zakljucenja
