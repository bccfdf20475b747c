#pragma once
// The posting of a period's accounting depreciation: one depreciation
// document in the asset history (header, one line per asset, the assets'
// accumulated depreciation brought in line) and, when asked, its lines in
// an automatic journal order, all in one transaction.

#include "assets/depreciation/OSAmortizacija.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// "AMG" + the year field's text + the period's last day as "MMdd".
QString ImeDokumentaAmortizacije(const QString& godina, const QDate& doDatuma);
// 101 for a month (at most one month boundary between the dates, or a month
// typed), else 100.
int VrstaAmortizacije(const QDate& od, const QDate& doDatuma, bool mesecUnet);
// Whether a document of that name is already in the history; *ok false
// when it could not be read.
bool PostojiDokumentAmortizacije(ado::Connection& con, const QString& ime, bool* ok = nullptr);

// What stops the document's posting again because of its earlier ledger
// lines: lines in the general ledger (a new posting beside them would
// count the period twice there), or lines waiting in an automatic order
// that this posting does not replace (`nalog`: the order it writes, empty
// when it writes none), which would join the new ones once that order is
// booked.  The text names the order that holds them; empty when nothing
// stops it.  *ok false when the lines could not be read.
QString ZaprekaKnjizenjaAmortizacije(ado::Connection& con, const QString& dokument, const QString& nalog,
                                     bool* ok = nullptr);

struct KnjizenjeAmortizacije
{
    ParametriObracuna obracun;
    QString godina;          // the year field, part of the document's name
    bool mesecUnet = false;  // a month was typed
    bool zameni = false;     // a document of the same name is replaced
    bool uGlavnuKnjigu = false;
    QString nalog;           // the automatic order of the ledger lines
};

struct IshodKnjizenjaAmortizacije
{
    QString dokument;
    int broj = 0;
    int stavki = 0;
    Money ukupno;
};

// The calculation of the period (unless the connection's last one, of the
// same period and filters, provably still holds), the replaced document
// removed, the new header and lines, the register's accumulated
// depreciation and, with uGlavnuKnjigu, the ledger lines: all or nothing.  A document of the same
// name without zameni is refused, and so is one whose earlier ledger lines
// stop it (ZaprekaKnjizenjaAmortizacije).  False with *why on failure.
bool KnjiziAmortizaciju(ado::Connection& con, const KnjizenjeAmortizacije& k, QString* why = nullptr,
                        IshodKnjizenjaAmortizacije* ishod = nullptr);

// The named document's lines into automatic order `nalog`, dated the day
// before `krajPerioda`: a credit on each asset's value-adjustment account
// per (account, location) and a debit on the depreciation expense per
// location.  Lines of the same document already in the order are replaced;
// lines of it in the general ledger or in another order refuse the step.
// An asset without its account or an account outside the chart refuses the
// whole step with its name.  One transaction (joins the caller's).
bool KnjiziAmortizacijuGk(ado::Connection& con, const QString& nalog, const QDate& krajPerioda, const QString& dokument,
                          QString* why = nullptr);

} // namespace vrk::assets
