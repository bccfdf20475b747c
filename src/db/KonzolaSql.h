#pragma once
// The engine of the SQL console: a connection of its own to the working
// database, the run of a typed text (changing commands inside one
// transaction that the user commits or rolls back by answering; the first
// query's rows fetched in chunks that may be stopped), the texts of its
// message panel and the command files (.vrq).  It holds no widgets: the
// console window shows what it reports.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::db {

// A query is a command whose first word, after trimming, is SELECT or WITH.
bool jeUpit(const QString& komanda);

// Command files: read as UTF-8 or Windows-1250; written in Windows-1250 with
// CR LF line ends and one CR LF added (UTF-8 when the text holds a character
// the code page lacks, so nothing typed is lost).  False when the file
// cannot be read or written; greska says why.
bool citajVrq(const QString& putanja, QString& tekst, QString* greska = nullptr);
bool snimiVrq(const QString& putanja, const QString& tekst, QString* greska = nullptr);

class KonzolaSql : public QObject
{
    Q_OBJECT
public:
    // How a run ended.
    enum class Ishod {
        Nista,     // empty text: nothing ran
        Izmene,    // changing commands ran and were committed or rolled back
        Upit,      // a query's rows are being fetched into rs0
        Greska     // a command failed: reported and rolled back
    };

    // Takes the open connection (its own, not the working one).
    explicit KonzolaSql(std::unique_ptr<ado::Connection> conBsql, QObject* parent = nullptr);
    ~KonzolaSql() override;

    ado::Connection& conBsql() const { return *m_con; }
    // The rows of the last query; nullptr before the first query.
    ado::Recordset* rs0() const { return m_rs0.get(); }
    // 1 while a transaction of the console is open, else 0.
    int NivoTransakcije() const;
    bool dohvata() const;

    // Runs the text.  Rows per chunk of the fetch (tests and the benchmark
    // change it).
    Ishod izvrsi(const QString& tekst);
    void setVelicinaParceta(int redova) { m_parce = redova; }
    // Stops the fetch: the rows read stay.
    void zaustavi();
    // The closing steps: rows released, an open transaction asked about.
    void zatvori();

signals:
    // A line for the message panel (CR LF included where it ends a line).
    void poruka(const QString& tekst);
    // Rows read so far of the running query (maximum -1: not known).
    void napredak(qint64 redova, qint64 maksimum);
    // The query's rows are all read, or the fetch was stopped.
    void dohvatZavrsen();

private:
    void prijaviGresku(const QString& komanda);
    void odbij(const QString& komanda, const QString& sta);
    void cuvajBazu(bool da);
    void pitajOtvorenu();
    bool otvoriUpit(const QString& upit);
    void samoCitanje(bool da);
    void zavrsiTransakciju(bool upis);

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rs0;
    int m_parce = 500;
    // What the embedded database's guard refused in the statement being
    // prepared; empty when nothing was.
    QString m_odbijeno;
};

} // namespace vrk::db
