#pragma once
// Reads what an .xlsx package holds on its first sheet: the cell values,
// the merged ranges, the workbook's names and the sheet's own XML, so that
// a user's template can be taken over and a written file checked.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::izvoz {

struct XlsxSadrzaj
{
    // (row, column) from 1: text as QString, numbers as double.
    QMap<QPair<int, int>, QVariant> celije;
    QStringList spojeno;                 // "A1:K1"
    // Workbook names in lower case, with what they refer to ("List1!$A$1").
    QHash<QString, QString> imena;
    QString imeLista;                    // the first sheet's name
    QByteArray xmlLista;                 // the first sheet's XML as stored

    QVariant vrednost(int red, int kol) const { return celije.value(qMakePair(red, kol)); }
    // The top-left cell of a name that refers to the first sheet.
    bool celijaImena(const QString& ime, int* red, int* kol) const;
};

// doReda > 0 keeps only the cells of rows 1 to doReda.  False with *greska
// when the file is no readable workbook.
bool procitajXlsx(const QString& putanja, XlsxSadrzaj* sadrzaj, QString* greska = nullptr, int doReda = 0);

} // namespace vrk::izvoz
