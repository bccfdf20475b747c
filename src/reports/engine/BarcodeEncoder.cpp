/*
 * Checks the input, looks up digit or symbol patterns in constant tables and appends them to a
 * byte array that becomes a Pattern. The linear encoders build one row from left to right, so the
 * order of the append calls is the printed order, and columns is taken from the finished array.
 * The QR encoder instead copies a square grid computed by libqrencode. Input that is rejected
 * gives a default Pattern, whose zero columns make isValid() false. Separately, eanFontChar turns
 * a digit into a font character and eanFont turns a string of such characters into modules, using
 * the same EAN digit tables.
 */
#include "reports/engine/BarcodeEncoder.h"

#include <qrencode.h>

namespace vrk::reports::BarcodeEncoder {

namespace {

const char* const kL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                            "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                            "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each entry is the kL entry with 0 and 1 swapped, and read backwards it is the kG entry: digit 0
// has 0001101 in kL, 1110010 here and 0100111 in kG. An edit to one table has to keep these
// relations.
const char* const kR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                            "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the six left digits by the first digit of an EAN-13.
const char* const kParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// Stores the numbers 1 and 0, not the characters '1' and '0', because a module is a byte value.
void append(QByteArray& out, const char* bits)
{
    for (const char* p = bits; *p; ++p)
        out.append(char(*p == '1'));
}

void quiet(QByteArray& out, int modules)
{
    out.append(QByteArray(modules, char(0)));
}

// Accepts only ASCII 0 to 9, so digitValue() on a checked string stays within 0 to 9 and can index
// the digit tables.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Returns the full number of the given length, check digit included, or an empty string that the
// callers treat as invalid. Surrounding blanks are dropped, but a blank or hyphen inside the
// number makes it fail.
QString withCheck(const QString& text, int length)
{
    const QString t = text.trimmed();
    if (!allDigits(t))
        return QString();
    if (t.size() == length - 1)
        return t + QString::number(eanCheckDigit(t));
    if (t.size() == length && eanCheckDigit(t.left(length - 1)) == t.back().digitValue())
        return t;
    return QString();
}

// Bar and space widths of the 107 Code 128 symbols; the last is the stop.
const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Expands run lengths into modules, starting with a bar: "212222" becomes 2 dark, 1 light, 2 dark,
// 2 light, 2 dark, 2 light. The stop symbol has seven runs, so it ends on a bar.
void appendWidths(QByteArray& out, const char* widths)
{
    bool dark = true;
    for (const char* p = widths; *p; ++p) {
        out.append(QByteArray(*p - '0', char(dark)));
        dark = !dark;
    }
}

} // namespace

// Expects ASCII digits without the check digit; it does not test them itself.
int eanCheckDigit(const QString& digits)
{
    // Weights 3 and 1 alternate from the rightmost digit, which weighs 3.
    int sum = 0;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i)
        sum += digits[i].digitValue() * (((n - i) % 2) ? 3 : 1);
    // The outer remainder turns 10 into 0: 1234567 sums to 3+2+9+4+15+6+21 = 60, so 10 - 0 gives
    // 10 and the check digit is 0.
    return (10 - sum % 10) % 10;
}

Pattern ean13(const QString& text)
{
    const QString d = withCheck(text, 13);
    if (d.isEmpty())
        return {};
    Pattern p;
    quiet(p.modules, 11);
    append(p.modules, "101");
    // The first digit gets no bars of its own; it only selects the tables for the next six. A
    // leading 4 gives LGLLGG, so d[2], d[5] and d[6] come from kG and the other three from kL.
    const char* parity = kParity[d[0].digitValue()];
    for (int i = 1; i <= 6; ++i) {
        const int v = d[i].digitValue();
        append(p.modules, parity[i - 1] == 'L' ? kL[v] : kG[v]);
    }
    append(p.modules, "01010");
    for (int i = 7; i <= 12; ++i)
        append(p.modules, kR[d[i].digitValue()]);
    append(p.modules, "101");
    quiet(p.modules, 7);
    // One row of 11 + 3 + 42 + 5 + 42 + 3 + 7 = 113 modules.
    p.columns = int(p.modules.size());
    p.humanText = d;
    return p;
}

Pattern ean8(const QString& text)
{
    // With eight digits none is left to parity: four are drawn from kL and four from kR, 81
    // modules in all with the quiet zones.
    const QString d = withCheck(text, 8);
    if (d.isEmpty())
        return {};
    Pattern p;
    quiet(p.modules, 7);
    append(p.modules, "101");
    for (int i = 0; i < 4; ++i)
        append(p.modules, kL[d[i].digitValue()]);
    append(p.modules, "01010");
    for (int i = 4; i < 8; ++i)
        append(p.modules, kR[d[i].digitValue()]);
    append(p.modules, "101");
    quiet(p.modules, 7);
    p.columns = int(p.modules.size());
    p.humanText = d;
    return p;
}

namespace {

const char kAddOnA[] = "\"#$%&,./:;";
const char kAddOnB[] = "z=?@[\\]_{}";

// Which set and digit a font character stands for; false for the others.
bool fontDigit(QChar c, FontSet& set, int& digit)
{
    // Inverse of eanFontChar, so the ranges here and the offsets there must change together. On
    // false, set and digit are left untouched.
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') { set = FontSet::A; digit = u - '0'; return true; }
    if (u >= 'A' && u <= 'J') { set = FontSet::B; digit = u - 'A'; return true; }
    if (u >= 'K' && u <= 'T') { set = FontSet::C; digit = u - 'K'; return true; }
    if (u >= 'U' && u <= 'Y') { set = FontSet::Leading; digit = u - 'U'; return true; }
    if (u >= 'u' && u <= 'y') { set = FontSet::Leading; digit = u - 'u' + 5; return true; }
    for (int d = 0; d < 10; ++d) {
        if (u == uchar(kAddOnA[d])) { set = FontSet::AddOnA; digit = d; return true; }
        if (u == uchar(kAddOnB[d])) { set = FontSet::AddOnB; digit = d; return true; }
    }
    return false;
}

} // namespace

QChar eanFontChar(FontSet set, int digit)
{
    if (digit < 0 || digit > 9)
        return {};
    switch (set) {
    case FontSet::A: return QChar(u'0' + digit);
    case FontSet::B: return QChar(u'0' + digit + 17);
    case FontSet::C: return QChar(u'0' + digit + 27);
    // The ten leading digits lie in two runs, U to Y for 0 to 4 and u to y for 5 to 9: digit 7
    // gives 48 + 7 + 64 = 119, which is 'w'.
    case FontSet::Leading: return QChar(u'0' + digit + (digit < 5 ? 37 : 64));
    case FontSet::AddOnA: return QLatin1Char(kAddOnA[digit]);
    case FontSet::AddOnB: return QLatin1Char(kAddOnB[digit]);
    }
    return {};
}

// Draws what the characters say without checking their order, count, parity or check digit. A
// character that is neither a digit nor one of the four marks adds no modules.
Pattern eanFont(const QString& fontText)
{
    Pattern p;
    QString main, addOn;
    bool inAddOn = false;
    int digits = 0;
    quiet(p.modules, 11);
    for (QChar c : fontText) {
        FontSet set;
        int d = 0;
        if (fontDigit(c, set, d)) {
            // A leading digit is added to the readable text too, although it draws nothing. Digits
            // after the add-on guard are collected apart so that a space can separate them.
            QString& human = inAddOn ? addOn : main;
            human += QChar(u'0' + d);
            ++digits;
            switch (set) {
            case FontSet::A:
            case FontSet::AddOnA: append(p.modules, kL[d]); break;
            case FontSet::B:
            case FontSet::AddOnB: append(p.modules, kG[d]); break;
            case FontSet::C: append(p.modules, kR[d]); break;
            case FontSet::Leading: break;   // carried by the parity of the left half
            }
        } else if (c == QLatin1Char(kFontGuard)) {
            append(p.modules, "101");
        } else if (c == QLatin1Char(kFontCentre)) {
            append(p.modules, "01010");
        } else if (c == QLatin1Char(kFontAddOn)) {
            quiet(p.modules, 9);
            append(p.modules, "1011");
            inAddOn = true;
        } else if (c == QLatin1Char(kFontDelineator)) {
            append(p.modules, "01");
        }
        // a space draws nothing: it only ends the text or precedes "+"
    }
    if (digits == 0)
        return {};
    // The right quiet zone is 5 modules after an add-on and 7 otherwise.
    quiet(p.modules, inAddOn ? 5 : 7);
    p.columns = int(p.modules.size());
    p.humanText = addOn.isEmpty() ? main : main + QLatin1Char(' ') + addOn;
    return p;
}

Pattern code128(const QString& text)
{
    if (text.isEmpty())
        return {};
    std::vector<int> values;
    // Only a text made up entirely of digit pairs uses set C; an odd count such as "123" is
    // encoded in set B, one character to a symbol.
    if (allDigits(text) && text.size() % 2 == 0) {
        values.push_back(105);  // start C
        for (int i = 0; i < text.size(); i += 2)
            values.push_back(text.mid(i, 2).toInt());
    } else {
        values.push_back(104);  // start B
        for (QChar c : text) {
            const ushort u = c.unicode();
            // Set B values are the character code minus 32, so this range gives 0 to 95 and keeps
            // the kCode128 index within the table.
            if (u < 32 || u > 127)
                return {};
            values.push_back(u - 32);
        }
    }
    // The start symbol counts once and each later value is multiplied by its position. For "1234"
    // the values are 105, 12, 34, the sum is 105 + 1*12 + 2*34 = 185, and the check value is 185 %
    // 103 = 82.
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        sum += int(i) * values[i];
    values.push_back(sum % 103);
    // The stop symbol goes in after the checksum is computed, as it is not part of the sum.
    values.push_back(106);
    Pattern p;
    quiet(p.modules, 10);
    for (int v : values)
        appendWidths(p.modules, kCode128[v]);
    quiet(p.modules, 10);
    p.columns = int(p.modules.size());
    p.humanText = text;
    return p;
}

Pattern qr(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that holds the data; a null result,
    // for instance when the text is too long, becomes an invalid pattern.
    QRcode* code = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return {};
    const int margin = 4;
    // The margin is added on both sides: a 21-module symbol gives 29 columns and 841 bytes, and
    // its top left module lands at index 4 * 29 + 4 = 120.
    const int size = code->width + 2 * margin;
    Pattern p;
    p.modules = QByteArray(size * size, char(0));
    // Only the lowest bit of a library byte says dark or light; the higher bits describe the
    // module's role and must be masked off.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            p.modules[(y + margin) * size + x + margin] = char(code->data[y * code->width + x] & 1);
    p.columns = size;
    // The library allocated the code, so it is released here, after its modules have been copied.
    QRcode_free(code);
    return p;
}

} // namespace vrk::reports::BarcodeEncoder
