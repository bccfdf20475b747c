#pragma once
// A form's public recordsets, found by name at run time: list and document
// forms declare their header or list recordset as the property "rs0" and
// their lines as "rs1" (a Q_PROPERTY of type vrk::ado::Recordset*, or a
// dynamic property holding one).  Letter case of the name does not count.
// The grid tool and the find dialog read them only through these calls.

#include <QtCore/QString>

class QObject;
class QWidget;

namespace vrk::ado {
class Recordset;
}

namespace MojModulForme {

// True when the object declares a property of that name (set or not).
bool ImaJavniRecordset(const QObject* forma, const QString& ime);
// The recordset held in that property; nullptr when there is none.
vrk::ado::Recordset* JavniRecordset(const QObject* forma, const QString& ime);
// The nearest window above w (w included) that declares the property;
// nullptr when none does.
QWidget* FormaSaRecordsetom(QWidget* w, const QString& ime);

} // namespace MojModulForme
