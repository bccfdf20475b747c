/*
 * Turns an amount into the text a box shows, and makes points typed there use the same decimal
 * mark; both halves take that mark from FormatMarks. tekstIznosa trims a four-decimal text, while
 * decimalniZarez hangs an event filter on a line edit that swaps a point for the mark before the
 * box sees the key. Keys it does not swap pass on unchanged.
 */
#include "platform/widgets/IznosUPolju.h"

#include "platform/core/FormatMarks.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace vrk {

QString tekstIznosa(const Money& iznos, int najmanjeDecimala)
{
    const QChar zarez = FormatMarks::defaults().decimal;
    QString s = iznos.toString(4, zarez);
    const qsizetype mesto = s.indexOf(zarez);
    // Length below which no zero is cut: with 2 decimals "478,5000" has its mark at 3, so 3 + 1 +
    // 2 = 6 characters stay, "478,50". With 0 the zeros may go right up to the mark, which is then
    // dropped too.
    const qsizetype najkrace = najmanjeDecimala > 0 ? mesto + 1 + qMin(najmanjeDecimala, 4) : mesto;
    while (s.size() > najkrace && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(zarez))
        s.chop(1);
    return s;
}

namespace {

class Zarez : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        auto* box = qobject_cast<QLineEdit*>(o);
        const QChar zarez = FormatMarks::defaults().decimal;
        if (!box || k->text() != QLatin1String(".") || zarez == QLatin1Char('.'))
            return false;
        // A point after the digits of an amount is its decimal mark; one
        // typed elsewhere (a date, a code) stays a point.
        const QString pre = box->text().left(box->hasSelectedText() ? box->selectionStart() : box->cursorPosition());
        const bool posleCifre = !pre.isEmpty() && pre.back().isDigit() && !pre.contains(zarez)
                                && !pre.contains(QLatin1Char('.'));
        if (!(k->modifiers() & Qt::KeypadModifier) && !posleCifre)
            return false;
        // insert replaces a selection as typing would; returning true then keeps the point itself
        // out of the box.
        box->insert(QString(zarez));
        return true;
    }
};

} // namespace

void decimalniZarez(QLineEdit* box)
{
    if (!box || box->property("vrkDecimalniZarez").toBool())
        return;
    box->setProperty("vrkDecimalniZarez", true);
    box->installEventFilter(new Zarez(box));
}

} // namespace vrk
