/*
 * Looks up a property by name without regard to case, first among the declared ones and then among
 * the dynamic ones. One search serves both the question whether the property exists and the
 * reading of its value, and the walk up the parents repeats it for each widget.
 */
#include "ui/util/JavniRecordset.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QMetaProperty>
#include <QtWidgets/QWidget>

namespace MojModulForme {

namespace {
bool nadjiSvojstvo(const QObject* forma, const QString& ime, QVariant* vrednost)
{
    if (!forma)
        return false;
    const QMetaObject* mo = forma->metaObject();
    // Declared properties come first, so they win over a dynamic one of the same name.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (ime.compare(QLatin1String(p.name()), Qt::CaseInsensitive) == 0) {
            if (vrednost)
                *vrednost = p.read(forma);
            return true;
        }
    }
    for (const QByteArray& n : forma->dynamicPropertyNames()) {
        if (ime.compare(QString::fromLatin1(n), Qt::CaseInsensitive) == 0) {
            if (vrednost)
                *vrednost = forma->property(n.constData());
            return true;
        }
    }
    return false;
}
} // namespace

bool ImaJavniRecordset(const QObject* forma, const QString& ime)
{
    return nadjiSvojstvo(forma, ime, nullptr);
}

vrk::ado::Recordset* JavniRecordset(const QObject* forma, const QString& ime)
{
    QVariant v;
    if (!nadjiSvojstvo(forma, ime, &v) || !v.isValid())
        return nullptr;
    if (auto* rs = v.value<vrk::ado::Recordset*>())
        return rs;
    // The property may also hold the recordset as a plain QObject pointer; another kind of object
    // gives nullptr.
    return qobject_cast<vrk::ado::Recordset*>(v.value<QObject*>());
}

QWidget* FormaSaRecordsetom(QWidget* w, const QString& ime)
{
    for (; w; w = w->parentWidget())
        if (ImaJavniRecordset(w, ime))
            return w;
    return nullptr;
}

} // namespace MojModulForme
