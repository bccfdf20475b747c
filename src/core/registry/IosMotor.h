#pragma once
// The open-items engine as the libraries below the open items see it (the
// ledger reports, the chart of accounts, the goods menu): asked for by the
// name "clsIOS" in the registry of engines, registered by the open-items
// library.  Without that library the caller gets nullptr and offers nothing.

#include "core/registry/Motori.h"
#include "platform/core/Money.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::app {

// A progress bar handed to the engine by the window that runs it.
class TrakaNapretka
{
public:
    virtual ~TrakaNapretka() = default;
    virtual int Max() const = 0;
    virtual void setMax(int max) = 0;
    virtual int Value() const = 0;
    virtual void setValue(int value) = 0;
    virtual void setVisible(bool visible) = 0;
};

class IosMotor : public Motor
{
public:
    static QString ime() { return QStringLiteral("clsIOS"); }

    virtual void setKonto(const QString& konto) = 0;
    virtual QString Konto() const = 0;
    virtual void setPartner(const QString& partner) = 0;
    virtual QString Partner() const = 0;
    virtual void setPartner2(const QString& partner) = 0;
    virtual QString Partner2() const = 0;
    virtual void setDatum(const QString& datum) = 0;
    virtual QString Datum() const = 0;
    virtual void setValuta(const QString& datum) = 0;
    virtual QString Valuta() const = 0;
    virtual void setDokument(const QString& dokument) = 0;
    virtual QString Dokument() const = 0;
    virtual void setIznos(Money iznos) = 0;
    virtual Money Iznos() const = 0;
    virtual void setZatvaraNa(int duzina) = 0;
    virtual int ZatvaraNa() const = 0;
    virtual void setPutnik(const QString& putnik) = 0;
    virtual QString Putnik() const = 0;
    virtual QString PutnikIme() const = 0;
    virtual void setTolerancija(Money t) = 0;
    virtual Money Tolerancija() const = 0;
    virtual bool Kupci() const = 0;
    // The queries run on the caller's open connection (another year's
    // database) instead of the engine's own; the caller keeps it.  Test
    // stand-ins that query nothing need not take it.
    virtual void postaviKonekciju(ado::Connection*) {}

    // The rows of the last query; the engine keeps them.
    virtual ado::Recordset* Recordset() const = 0;
    virtual bool Ios2(const QString& konto = QString(), const QString& partner = QString()) = 0;
    virtual void Stampa(const QString& filter = QString()) = 0;
    virtual void Prikaz() = 0;
    virtual void RucnoZatvaranje(const QString& konto = QString(), const QString& partner = QString()) = 0;
    virtual void IzborStavke(const QString& konto = QString(), const QString& partner = QString()) = 0;
};

} // namespace vrk::app
