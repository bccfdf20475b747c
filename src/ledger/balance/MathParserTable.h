#pragma once
// The operation table of a stored expression and its variables.  The
// expression is kept as a flat table, not a tree: every operator or function
// is one entry with a priority level, an operand between two entries stands
// in both of them, and evaluation walks the entries in priority order,
// passing each result into the argument slot of the entry that consumes it.
// Positions are 1-based throughout (entry 0 and variable 0 are unused), since
// the links between entries (ArgOf, PriIdx, Cond) are positions.

#include <QtCore/QHash>
#include <QtCore/QString>

#include <array>
#include <vector>

namespace vrk::ledger::mathparser {

// One argument of an entry: a number, a variable (Idx > 0) or the result of
// another entry (Idx 0, its Value overwritten when that entry is computed).
struct ArgSlot
{
    qint32 Idx = 0;
    QString Name;
    double Value = 0;
    // For a variable: the factor (+1 or -1) applied to its value when it is
    // copied into the slot.
    qint16 Sign = 0;
};

struct EtEntry
{
    QString Fun;
    qint32 FunCode = 0;
    std::array<ArgSlot, 2> Arg;
    qint32 ArgTop = 0;
    qint32 ArgOf = 0;
    qint32 ArgIdx = 0;
    double Value = 0;
    // -1 negates the result before it is stored; any other value keeps it.
    qint16 Sign = 0;
    qint32 PosInExpr = 0;
    qint32 PriLvl = 0;
    qint32 PriIdx = 0;
    qint32 Cond = 0;

    // Argument slot 1 or 2.
    ArgSlot& arg(int k) { return Arg[k == 2 ? 1 : 0]; }
    const ArgSlot& arg(int k) const { return Arg[k == 2 ? 1 : 0]; }
};

struct Variable
{
    QString Name;  // lower case
    double Value = 0;
};

// A valid expression has at most this many entries, and so at most one more
// operand, each of which may be a variable of its own.
constexpr qint32 MaxEntries = 99;
constexpr qint32 MaxVariables = 100;

struct Tables
{
    std::vector<EtEntry> ET;        // entries 1..count
    qint32 count = 0;
    std::vector<Variable> Vars;     // variables 1..VarTop
    qint32 VarTop = 0;
    QHash<QString, qint32> NameIndex;  // lower-case name -> position
    QString ErrorDescription;

    EtEntry& entry(qint32 j) { return ET[size_t(j)]; }
    const EtEntry& entry(qint32 j) const { return ET[size_t(j)]; }

    // Empty tables with room for a whole expression.
    void reset()
    {
        ET.assign(1, EtEntry{});
        ET.reserve(MaxEntries + 3);
        Vars.assign(1, Variable{});
        Vars.reserve(MaxVariables + 1);
        count = 0;
        VarTop = 0;
        NameIndex.clear();
        ErrorDescription.clear();
    }
};

} // namespace vrk::ledger::mathparser
