/*
 * Keeps a field's text, parsed expression and cached value in step. A change of text or mode
 * reparses and marks the value dirty, and storing a result clears that mark. Syntax errors are
 * caught and kept as text, so setters can be called during rendering without a SyntaxError
 * escaping.
 */
#include "reports/engine/ReportField.h"
#include "reports/engine/ExprParser.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportSection.h"

#include <QtCore/QDir>

namespace vrk::reports {

ReportField::ReportField(const QString& name, ReportSection* section) : m_name(name), m_section(section) {}

ReportField::~ReportField() = default;

void ReportField::setText(const QString& text)
{
    m_text = text;
    m_dirty = true;
    m_expr.reset();
    m_exprError.clear();
    if (!m_calculated)
        return;
    try {
        m_expr = ExprParser::parse(text);
    } catch (const SyntaxError& e) {
        m_exprError = QStringLiteral("polje %1, kolona %2: %3").arg(m_name).arg(e.column).arg(e.message);
    }
}

void ReportField::setCalculated(bool calculated)
{
    if (m_calculated == calculated)
        return;
    m_calculated = calculated;
    // A literal's text is never parsed, so switching modes runs it through setText again to build
    // or drop the expression.
    setText(m_text);
}

void ReportField::setValue(const Value& v)
{
    if (m_calculated) {
        // Clearing the dirty mark keeps the overwritten value from being evaluated again until
        // markDirty() or setText().
        m_value = v;
        m_dirty = false;
    } else {
        m_text = v.isNull() ? QString() : v.toString();
    }
}

void ReportField::storeEvaluated(const Value& v)
{
    m_value = v;
    m_dirty = false;
}

bool ReportField::setPicture(const QString& pathOrExpression)
{
    m_picture = pathOrExpression;
    m_pictureExpr.reset();
    // Drops the old image first, as one left here would take precedence over the new path or
    // expression.
    pictureImage = QImage();
    const QString text = pathOrExpression.trimmed();
    if (text.isEmpty())
        return true;
    if (text.startsWith(QLatin1Char('='))) {
        try {
            m_pictureExpr = ExprParser::parse(text);
        } catch (const SyntaxError& e) {
            m_exprError = QStringLiteral("slika polja %1: %2").arg(m_name, e.message);
            return false;
        }
        // True means only that the expression parsed; no image is loaded yet.
        return true;
    }
    const QString base = m_section ? m_section->report()->baseFolder : QString();
    // With base "/r", "img/a.png" becomes "/r/img/a.png".
    const QString path = QDir::isAbsolutePath(text) || base.isEmpty() ? text : QDir(base).filePath(text);
    pictureImage = QImage(path);
    if (pictureImage.isNull()) {
        m_picture.clear();
        return false;
    }
    return true;
}

void ReportField::setSubreport(std::unique_ptr<Report> report)
{
    // Destroys the previous subreport, so pointers from subreport() become invalid.
    m_subreport = std::move(report);
}

} // namespace vrk::reports
