#pragma once
// The script language of section format scripts: Dim, assignment to
// variables and to object properties (Slovima.Text = ...), Set with
// CreateObject, If/ElseIf/Else/End If (block and one-line), calls of object
// methods, On Error Resume Next / On Error GoTo 0 and the Err object.

#include "reports/engine/Evaluator.h"

#include <memory>

namespace vrk::reports {

struct Stmt;

class Script
{
public:
    ~Script();
    // Throws SyntaxError with the line and column of the fault.
    static std::shared_ptr<const Script> parse(const QString& source);
    const QString& source() const { return m_source; }

    // Runs against the host's names.  An error that no On Error Resume Next
    // catches is thrown as ScriptError, its description naming the line.
    void run(EvalContext& host) const;

private:
    Script() = default;
    QString m_source;
    std::vector<std::unique_ptr<Stmt>> m_body;
};

} // namespace vrk::reports
