#pragma once
// Receiving the shop terminals' documents from the web database into the
// working book: every document of this firm waiting there (remote status
// 1), of both kinds, is copied whole and marked on the remote side with
// the outcome (2 copied, 4 received before with as many lines, 99 without
// lines).  One document's copy, with the removal of an earlier copy and
// its lines, is one transaction; the remote mark follows the commit and
// names the firm with the number, so another firm's document of the same
// number is never touched.  A document whose lines are still arriving
// stays waiting.

#include "commercial/presale/PrenosSaWeba.h"

namespace vrk::commercial {

class PrijemSaWeba : public PrenosSaWeba
{
public:
    PrijemSaWeba(ado::Connection& lokal, ado::Connection& web, const QString& firma);

protected:
    bool ranijaKopija(qint64 id, std::optional<QString>* kalkulacija, ado::Connection** con) override;
    QString porukaObradjene(const QString& broj, const QString& kalkulacija, bool dnevnik) const override;
};

} // namespace vrk::commercial
