#pragma once
// Rows of one table written a few dozen at a time, in one INSERT each: a
// run writes hundreds of result rows, and on the server each statement is a
// round trip.  The rows keep the order they were given in.

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

class ZapisRedovaBilansa
{
public:
    // The column names go into the statement as they are: the caller's own.
    ZapisRedovaBilansa(ado::Connection& con, const QString& tabela, const QStringList& kolone, int redovaPoNaredbi);

    // False when a statement was refused (the reason in *greska).
    bool dodaj(const QVariantList& red, QString* greska);
    bool isprazni(QString* greska);

private:
    ado::Connection& m_con;
    QString m_pocetak;
    QString m_red;
    int m_kolona;
    int m_redovaPoNaredbi;
    int m_redova = 0;
    QVariantList m_vrednosti;
};

} // namespace vrk::ledger
