#pragma once
// The automatic posting to the ledger as the documents below the ledger see
// it: the ledger library registers its engine under the name "Kontir" (see
// Motori.h); goods, costing and invoicing ask for one per posting and never
// include the ledger.  The engine opens its own connection to the working
// database: a caller never hands it one.

#include "core/registry/Motori.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::app {

class Kontir : public Motor
{
public:
    // The name the engine is registered under.
    static QString ime() { return QStringLiteral("Kontir"); }

    // Writes the automatic journal lines (and, where the type asks, the row
    // of the output VAT book) of the goods document posted under mProtokol,
    // replacing earlier lines of that key.  False when mProtokol is 0 or the
    // type posts nothing to the ledger.
    virtual bool Knjizi(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                        const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                        const QString& mU_Objekat, const QString& mFaktura, Money cpIznosRac, Money cpIznosPdv,
                        const QString& cpPutnik, Money cpIznosPdvNs) = 0;
    // The same for a service invoice: the amounts come from the lines of the
    // service-invoice head that carries the key, else the two given are posted.
    virtual bool KnjiziRac(qint32 mProtokol, qint32 mPromena, const QString& mvKontoK, const QDate& mDatum,
                           const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                           const QDate& mDospece, const QString& mU_Objekat, const QString& mFaktura,
                           Money cpIznosRac, Money cpIznosPdv, const QString& cpPutnik) = 0;
};

} // namespace vrk::app
