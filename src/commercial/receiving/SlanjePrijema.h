#pragma once
// Sending the listed terminal documents to the central web database: each
// header through its routine "dbo.PrijemInsert" (nine values by position,
// the firm code last), and, when it went in, each of its lines through
// "dbo.PrijemStInsert" (eight values, the amounts as text with a point).
// Only the documents whose header went in are marked sent (11) at the end,
// in one statement; the log says which headers and lines did not.  The
// two routines, as this program's stand-ins of the central database's,
// are registered here too.

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

// An amount as the central routine takes it: the workstation's own
// writing of the number, without grouping, every "," turned into ".".
QString iznosZaCentralu(const QVariant& v);

class SlanjePrijema
{
public:
    SlanjePrijema(ado::Connection& lokal, ado::Connection& web, const QString& firma);

    // Sends the documents in the order given, each log line handed to
    // `poruka`, the count of documents done to `napredak`.  False when
    // the local documents could not be read (nothing is marked then).
    bool posalji(const QList<qint32>& dokumenti, const std::function<void(const QString&)>& poruka,
                 const std::function<void(int)>& napredak = {});
    // The documents whose header went in, marked 11; false with the error
    // in the working connection's list.
    bool oznaciPoslate();
    const QList<qint32>& poslati() const { return m_poslati; }

private:
    ado::Connection& m_lokal;
    ado::Connection& m_web;
    QString m_firma;
    QList<qint32> m_poslati;
};

// "PrijemInsert" and "PrijemStInsert" over the web database's Prijem and
// PrijemSt (Status 1; a firm's document number taken refuses the header).
void registrujRutinePrijema();

} // namespace vrk::commercial
