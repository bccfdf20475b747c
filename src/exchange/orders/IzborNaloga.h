#pragma once
// Which journal orders a copy, a send or a target lookup takes: a range of
// order numbers, or else a range of order dates, and optionally a list of
// order kinds.  Every value reaches the statement bound.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <optional>

namespace vrk::exchange {

struct IzborNaloga
{
    QString odBroja, doBroja;
    QDate odDatuma, doDatuma;
    QList<int> vrste;
    // The copy takes the whole last day; the send only its start, as the
    // package has always been made.
    bool doKrajaDana = true;

    bool poBroju() const { return !odBroja.trimmed().isEmpty(); }
    bool prazan() const { return !poBroju() && !odDatuma.isValid(); }
    // The condition on a header table's columns, with its values appended.
    // The kinds only when asked: the target's orders of other kinds in the
    // range are looked up too.
    QString uslov(QVariantList& vrijednosti, bool saVrstama = true) const;
};

// "10,11, 25" → the kinds; nullopt with the item that is no whole number.
std::optional<QList<int>> procitajVrste(const QString& tekst, QString* pogresno = nullptr);

} // namespace vrk::exchange
