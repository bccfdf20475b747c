#pragma once
// What the working database's routines over the presale database share:
// the presale database opened with the program's presale connection, and
// a routine run as a stored procedure runs, the row's number read from one
// parameter and one result row of the document made.  No widgets.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
struct ProcedureCall;
}

namespace vrk::commercial {

// What a routine that makes a document of a presale row answers.
struct IshodPresale
{
    bool uspeh = false;
    QString dokument;  // the number as printed
    qint32 broj = 0;   // the header's key
    // Why nothing was written (empty after success).
    QString greska;

    static IshodPresale neuspeh(const QString& razlog);
};

// The presale database, reached with the program's presale connection and
// readied as the working one is; false with *greska set (`nedostupna` when
// the connection gives no reason), also when it could not be readied.
bool otvoriPresaleBazu(ado::Connection& prs, const QString& nedostupna, QString* greska);

// One routine as a stored procedure runs: the row's number from the
// parameter `parametar` (refused with `bezBroja` when it is not a number),
// the presale database opened (`nedostupna` as above), then one result row
// of Dokument and Broj when the caller wants rows.  A refusal adds its
// reason to the working connection's errors and answers false.
bool pokreniPresaleRutinu(ado::ProcedureCall& poziv, const QString& parametar, const QString& bezBroja,
                          const QString& nedostupna,
                          const std::function<IshodPresale(ado::Connection& prs, qint32 broj)>& rutina);

// The reason added to the working connection's errors; false.
bool odbijPresaleRutinu(ado::ProcedureCall& poziv, const QString& razlog);

} // namespace vrk::commercial
