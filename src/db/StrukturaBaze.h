#pragma once
// Schema upgrades of a working database: each member is one self-contained
// check that finds out from the catalog whether its change is in place and,
// when it is not, makes it.  Running a member again on an upgraded database
// changes nothing.  The members work on the connection they are given (the
// opener runs each in its own transaction, see SchemaUpgrade) and answer
// false with greska() when a statement failed; a table a member works on
// that the database does not have is no failure: there is nothing to do.
//
// An instance lives for one pass of checks and owns the status window its
// checks write into (made at the first line).

#include <QtCore/QString>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

class TableDef;
class StatusWindow;
struct UpgradeStep;

class StrukturaBaze
{
public:
    // godina: the working year, four digits.
    StrukturaBaze(ado::Connection& con, const QString& godina);
    ~StrukturaBaze();
    StrukturaBaze(const StrukturaBaze&) = delete;
    StrukturaBaze& operator=(const StrukturaBaze&) = delete;

    // The trade book's line numbers, amounts without VAT, document type,
    // discount and key, its widened text columns; on a later run the widened
    // tax and registration numbers of the partners.  All in one transaction.
    bool ProveriStrukturuTK();

    // Table Period with a row for the working year: created when missing,
    // missing columns added; rows of other years are kept.
    bool PeriodDatuma();
    // Short names of document types (VrstePromena.OpisSkracen).
    bool VrstePromenaSkr();
    // Fiscal-reference columns Ikof, Kreirao, Ws of the VAT books and costing headers.
    bool ProveriKalkIkof();
    // Tariffs P1 (general rate) and P2 (reduced rate 7) in Tarife.
    bool ProveriTarifeP1iP2();
    // Dated rates TarifeStope: created with the history of every tariff, or
    // completed with the rows an older table lacks.  *kreirana tells whether
    // the table was made now.
    bool KreirajTabeluTarifeStope(bool* kreirana = nullptr);
    // Per-rate revenue and discount accounts of the locations.
    bool ObjekatRealicacijaNS();
    // Tariff P5 (15 %) from 2025, its accounts and the 15 % columns of the VAT books.
    bool ProveriTarifeP5();

    // The goods ledger of 2013 and later: tariff, price with VAT and
    // purchase value of every ledger line, tariffs of the till lines, the
    // trade-book views and copies, the trade-book marks of document types
    // and wholesale locations.  Asks the user first, then does all in one
    // transaction.  True only after a completed pass; false without a goods
    // ledger, on an upgraded ledger (its retail view refreshed), on the
    // answer No and after a failure, which it has shown, written to the
    // status window and logged itself and left in greska().
    bool Robno2013();
    // The item's name, unit, code and barcode, a second price and quantity
    // and the stock price at the other location on the costing lines, the
    // planned price of norms.  Works only after Robno2013 found the ledger
    // upgraded or got a Yes; true when its checks ran to the end, false
    // otherwise or after a failure (greska()).
    bool Kalkulacije();
    // The unique (Broj, Sifra) of the costing lines table tabela (KalkMP or
    // Kalk), as the template declares it: one line per article in a
    // costing.  A table whose costings already repeat an article keeps its
    // lines untouched and goes without the key: the check then fails with
    // that said in greska(), so that its step reports it.  True when the key
    // is there afterwards or there is no such table.
    bool KljucStavkiKalkulacija(const QString& tabela);
    // The answer to the question of Robno2013 in message-box codes: 2 until
    // it is asked, 6 Yes (also when the ledger needs no upgrade), 7 No.
    int Odgovor() const { return m_odgovor; }

    // The retail trade-book view the copy kepuPrepisMP reads, made when
    // missing; the copy itself is a registered routine.  False without a
    // goods ledger, or with the failure shown, logged and in the status window.
    bool ProceduraKepuPrepisMP();

    // A line in the instance's status window, made at the first line;
    // without a window service the line goes to the status text.
    void OnStatus(const QString& text);
    // The end of a check that showed its window: the closing line, a moment
    // to read it, then the window goes.
    void ZavrsiStatus(const QString& zavrsnaLinija);
    // A failure line; the window then stays in front until the user closes it.
    void PrikaziGreskuUStatusu(const QString& linija);

    QString greska() const { return m_greska; }

    // The named check as a step of the upgrade frame, on this instance and
    // with the way its failure is made known.
    static UpgradeStep korak(const std::shared_ptr<StrukturaBaze>& baza, const QString& ime);
    // One named check on a fresh instance, in its own transaction (joining
    // the caller's), reported as at an opening; true when it succeeded.
    // The forms and lookups that need one table up to date call this.
    static bool Proveri(ado::Connection& con, const QString& godina, const QString& ime);
    // The costing editor and the goods invoice form before they open their
    // tables: from 2013 on, the goods ledger and then the costing lines on
    // one instance, as at an opening.  True when neither failed.
    static bool ProveriRobnoIKalkulacije(ado::Connection& con, const QString& godina);

    // Table declarations shared with the opener.
    static TableDef periodTable();
    static TableDef tarifeStopeTable();

private:
    bool fail();
    bool hasTable(const QString& name);
    bool hasColumn(const QString& table, const QString& column);
    bool exec(const QString& sql, const QVariantList& params = {}, qint64* rows = nullptr);
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    bool widenText(const QString& table, const QList<QPair<QString, int>>& columns);
    bool addTradeBookKey(const QList<QPair<QString, int>>& widen);
    bool widenPartners();

    bool robnoKoraci(QStringList& privremeniIndeksi);
    bool osveziKepuView();
    bool prenesiTarife(const QString& izvor, bool saStopom, QStringList& privremeniIndeksi);
    bool privremeniIndeks(const QString& table, QStringList& privremeniIndeksi);
    bool robnoGreska(const QString& why);
    bool kalkulacijeTabele(const QString& table, const QString& header, bool mp);

    ado::Connection& m_con;
    QString m_godina;
    QString m_greska;
    std::unique_ptr<StatusWindow> m_status;
    int m_odgovor = 2;
};

} // namespace vrk::db
