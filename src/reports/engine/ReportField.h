#pragma once
// One field of a report section: a literal text or a calculated value
// (column or expression), with its place, font, format, colours, border,
// marker value (Tag), picture, barcode, subreport or running sum.  Every
// property may change while the report renders (section events, scripts).

#include "reports/engine/Expr.h"
#include "reports/engine/ReportTypes.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <memory>

namespace vrk::reports {

class Report;
class ReportSection;

class ReportField
{
public:
    enum class Kind { Text, Line };

    ReportField(const QString& name, ReportSection* section);
    ~ReportField();
    ReportField(const ReportField&) = delete;
    ReportField& operator=(const ReportField&) = delete;

    const QString& name() const { return m_name; }
    ReportSection* section() const { return m_section; }

    // A literal text, or for a calculated field the expression: a column
    // name ("Barkod") or an expression with or without '=' ("=Sum(Iznos)").
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    bool isCalculated() const { return m_calculated; }
    void setCalculated(bool calculated);
    // The parsed expression of a calculated field; nullptr with a syntax
    // error, which expressionError() then describes.
    const Expr* expression() const { return m_expr.get(); }
    std::shared_ptr<const Expr> expressionPtr() const { return m_expr; }
    const QString& expressionError() const { return m_exprError; }

    // The current value: the result of the last evaluation of a calculated
    // field, the text of a literal one.  Handlers may overwrite it.
    Value value() const { return m_calculated ? m_value : Value(m_text); }
    void setValue(const Value& v);
    bool needsEvaluation() const { return m_calculated && m_dirty; }
    void markDirty() { m_dirty = true; }
    void storeEvaluated(const Value& v);

    // The picture: a file path or an "=expression" giving one; a picture
    // image set directly takes precedence.  A path is read at once (relative
    // to the definition's folder); false when it names no readable picture,
    // and the field then has none.  An empty text removes the picture.
    const QString& picture() const { return m_picture; }
    bool setPicture(const QString& pathOrExpression);
    const Expr* pictureExpression() const { return m_pictureExpr.get(); }

    Kind kind = Kind::Text;
    double left = 0, top = 0, width = 0, height = 0;  // twips
    FontSpec font;
    QString format;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = true;
    bool canGrow = false;
    QRgb foreColor = qRgb(0, 0, 0);
    bool backTransparent = true;
    QRgb backColor = qRgb(255, 255, 255);
    int border = BorderNone;
    QRgb borderColor = qRgb(0, 0, 0);
    double borderWidth = 15;  // twips; also the width of a line
    QString tag;
    bool visible = true;
    PictureMode pictureMode = PictureMode::Zoom;
    QImage pictureImage;
    Barcode barcode = Barcode::None;
    bool barcodeText = true;
    RunningSum runningSum = RunningSum::None;
    Value runningTotal;

    // A subreport with its own data, linked to this report's rows: the
    // subreport shows its rows whose linkChild columns equal the values of
    // the linkMaster expressions.
    Report* subreport() const { return m_subreport.get(); }
    void setSubreport(std::unique_ptr<Report> report);
    QStringList linkChild;
    std::vector<std::shared_ptr<const Expr>> linkMaster;

private:
    QString m_name;
    ReportSection* m_section;
    QString m_text;
    bool m_calculated = false;
    std::shared_ptr<const Expr> m_expr;
    QString m_exprError;
    Value m_value;
    bool m_dirty = true;
    QString m_picture;
    std::shared_ptr<const Expr> m_pictureExpr;
    std::unique_ptr<Report> m_subreport;
};

} // namespace vrk::reports
