#pragma once
// What the receipts from the web database share: every head waiting there
// (remote status 1) is copied whole with its lines and marked on the remote
// side with the outcome (2 copied, 4 received before with as many lines, 99
// without lines), so that each arrives once.  One head's copy, with the
// removal of an earlier copy and its lines, is one transaction; its remote
// mark follows the commit.  A head whose lines are still being uploaded
// (their count or quantity off the summary, or lines where the summary had
// none) stays waiting.  What the rows are, and how the log names them,
// each receipt gives.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <map>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

class PrenosSaWeba
{
public:
    virtual ~PrenosSaWeba() = default;

    // The heads waiting on the remote side; nullopt when they could not be
    // read (reported).
    std::optional<int> brojNovih();
    // Receives them, each log line handed to `poruka` as it comes.  False
    // when a statement failed: reported as "PrijemSaWeba", the heads done
    // before it stay done.
    bool primi(const std::function<void(const QString&)>& poruka);
    // Heads added locally by primi.
    int dodato() const { return m_dodato; }

    // Runs between the reading of the line summary and of the lines, where
    // a device still uploading would write (tests stand in for it there).
    std::function<void()> posleZbira;
    // Runs after a head's copy is committed, before its remote mark.
    std::function<void(qint64)> posleKopije;

protected:
    // The statements and texts of one receipt.
    struct Oblik
    {
        QString kljuc;       // the head's number, in both databases
        QString zaglavlja;   // the heads' table, in both databases
        QString stavke;      // the lines' table, in both databases
        QVariant firma;      // when set, the remote side's rows also name it
        QVariantList uslov;  // bound to each of the four reads below
        QString brojNovih;   // the count of the waiting heads
        QString novi;        // the waiting heads, the number first
        int kolonaPartnera = 0;
        QString zbir;        // per head: its number, line count and quantity sum
        QString linije;      // the lines: the head's number, then the values copied
        int kolonaKolicine = 0;  // the quantity among a line's values
        int kolonaStatusa = 0;   // the status among a head's values
        QString upisZaglavlja;   // INSERT of a head's values
        QString upisStavki;      // INSERT of lines up to VALUES
        QString mestaStavke;     // one line's "(?, ...)"
        // The log: the head's noun ("Porudžba"), the partner's ("kupac"),
        // a copy received before ("%1" the number) and one marked for its
        // equal line count.
        QString imenica, partner, vecPostoji, markirana;
        // The text of the earlier copy stands in the log twice.
        bool postojiDvaput = false;
    };
    struct Dokument
    {
        qint64 id = 0;
        QVariantList zaglavlje;
        QString partner;
        QList<QVariantList> stavke;
    };

    PrenosSaWeba(ado::Connection& lokal, ado::Connection& web, Oblik oblik);

    // Before the heads are taken one by one; false on a reported error.
    virtual bool pripremi(const QList<Dokument>& dokumenti);
    // The earlier local copy of a head: false on an error of `con`
    // (`*con` set); *obradjen the document made from it (empty: none) when
    // there is one, nullopt when there is none.
    virtual bool ranijaKopija(qint64 id, std::optional<QString>* obradjen, ado::Connection** con) = 0;
    // The critical box for a copy a document was made from, and with
    // `dnevnik` the log's text of it.
    virtual QString porukaObradjene(const QString& broj, const QString& dokument, bool dnevnik) const = 0;
    // A head's values as written locally (the status already set).
    virtual QVariantList zaUpis(const Dokument& d) const { return d.zaglavlje; }
    // A line's values as written locally, the head's number first.
    virtual QVariantList stavkaZaUpis(qint64 id, const QVariantList& s) const;

    bool greska(ado::Connection& con);

    ado::Connection& m_lokal;
    ado::Connection& m_web;

private:
    struct Zbir
    {
        int broj = 0;
        Money iznos;
    };
    bool procitaj(QList<Dokument>& dokumenti, std::map<qint64, Zbir>& zbir);
    bool oznaci(qint64 id, int status);
    QVariant brojStavki(ado::Connection& con, qint64 id, bool web);
    bool kopiraj(const Dokument& d, bool postoji, bool bezStavki);

    Oblik m_oblik;
    int m_dodato = 0;
};

} // namespace vrk::commercial
