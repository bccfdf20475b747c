#pragma once
// The eighteen named sales reports: the text of the choice list, the
// report's name in "RekRobnog.xml" and its four-digit settings code (tab,
// detail option, "Zbirno", "Prikazi opisno").  Entry 0 is the empty choice.

#include <QtCore/QString>

namespace vrk::retail {

struct StavkaKataloga
{
    QString naziv, izvestaj, kod;
    int tab() const { return kod.isEmpty() ? 0 : kod.at(0).digitValue(); }
    int prikaz() const { return kod.isEmpty() ? 0 : kod.at(1).digitValue(); }
    bool zbirno() const { return kod.size() > 2 && kod.at(2) == u'1'; }
    bool opisno() const { return kod.size() > 3 && kod.at(3) == u'1'; }
};

inline constexpr int kStavkiKataloga = 19;
const StavkaKataloga& stavkaKataloga(int indeks);

inline const QString kRekRobnog = QStringLiteral("RekRobnog.xml");

} // namespace vrk::retail
