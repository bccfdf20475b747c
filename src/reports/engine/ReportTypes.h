#pragma once
// Small value types of report definitions: fonts, alignment, borders,
// page breaks, barcodes.

#include <QtCore/QString>
#include <QtGui/QRgb>

namespace vrk::reports {

struct FontSpec
{
    QString name = QStringLiteral("DejaVu Sans");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 238;  // kept for callers that set it; text is Unicode anyway
};

enum class Align { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom };
enum class PageBreak { None, Before, After, BeforeAndAfter };
enum class RunningSum { None, Group, Report };
// EanFont: the value is a text in the label barcode font, drawn as its bars.
enum class Barcode { None, Ean13, Ean8, Code128, Qr, EanFont };
enum class PictureMode { Stretch, Zoom, Clip };
enum class ColumnOrder { AcrossThenDown, DownThenAcross };
enum class SortOrder { None, Ascending, Descending };

// Sides of a field's border.
enum BorderSide : int { BorderNone = 0, BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8, BorderAll = 15 };

// Section kinds and their fixed numbers; group sections follow from 5 on in
// header/footer pairs.
namespace SectionNo {
constexpr int Detail = 0;
constexpr int ReportHeader = 1;
constexpr int ReportFooter = 2;
constexpr int PageHeader = 3;
constexpr int PageFooter = 4;
constexpr int groupHeader(int level) { return 5 + 2 * level; }
constexpr int groupFooter(int level) { return 6 + 2 * level; }
} // namespace SectionNo

// Colours as the classic colour numbers scripts use: red + green*256 + blue*65536.
inline int toColorNumber(QRgb c)
{
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}
inline QRgb fromColorNumber(long long n)
{
    return qRgb(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace vrk::reports
