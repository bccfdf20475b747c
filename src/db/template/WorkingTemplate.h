#pragma once
// The template of a new firm-year working database: the tables the program
// itself never creates, in the order they are made.  The groups below are
// kept one per subsystem; a subsystem whose tables come with the template
// adds its group here.  `vrkadmin` makes every new year's database from it.

#include "db/Ddl.h"
#include "db/SirinaObjekta.h"

#include <QtCore/QList>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// A row a table gets when the template makes it: the same row the
// program's own first use of that table writes in an older database.
struct TemplateRow
{
    QString table;
    QString sql;
    QVariantList params;
};

namespace templates {

// One row of the standard document types (table VrstePromena).
struct StandardnaPromena
{
    // Nova: written only into a new firm-year; Ugradjena: also inserted by
    // a goods load that asks for it in an older database; Materijal: one of
    // the material types, inserted together by such a load.
    enum class Ugradnja { Nova, Ugradjena, Materijal };
    int promena;
    const char* ui;
    const char* opis;
    int vrstaNaloga;
    int duzina;
    const char* prefiks;
    int knjigaTk, knjigaPdv, kFinansijsko, interni;
    const char* opisDokumenta;
    int zalihe;
    Ugradnja ugradnja;
};

// One account of the standard chart (table KontniPlan).
struct StandardniKonto
{
    enum class Plan { Stari, Novi, Oba };
    const char* konto;
    const char* opis;
    Plan plan;
    bool analitika, kupci, dobavljaci;
};

// Every standard document type, in code order, as a goods load inserts it
// into an older book.
QList<StandardnaPromena> standardneVrstePromena();
// The same types as a new firm-year starts with them: a few post where an
// older book's row, which the firm may have kept so, does not.
QList<StandardnaPromena> vrstePromenaNovihKnjiga();
// The standard row of a code, nullptr when the code has none.
const StandardnaPromena* standardnaPromena(int promena);
// The standard chart: the new chart (Verzija.NoviKP) or the old one.
QList<StandardniKonto> standardniKontniPlan(bool noviKP);

} // namespace templates

// Inserts the row where the code has none; true when it is there after.
bool upisiVrstuPromene(ado::Connection& con, const templates::StandardnaPromena& r);
bool upisiKonto(ado::Connection& con, const templates::StandardniKonto& k);
// What a new firm-year starts with besides its tables: the standard
// document types, the standard chart of the chart in use, each row inserted
// where missing, the standard balance sheet and income statement of that
// chart where the books have none (BalanceTables.h), the new chart's mark
// on the version row, and the default location "01" when there is no
// location; all in one transaction.
bool upisiStandardnoKnjigovodstvo(ado::Connection& con, bool noviKP, QString* why = nullptr);

namespace templates {
QList<TableDef> masterTables();      // locations, document types, tariffs, partners, items
QList<TableDef> goodsTables();       // goods ledger and stock
QList<TableDef> ledgerTables();      // chart of accounts, journal orders, ledger
// The new chart of accounts (Kp11), made by the chart window, not the template.
TableDef kp11Table();
QList<TableDef> countersTables();    // counters, period, version stamps
QList<TableDef> costingTables();     // wholesale and retail costings
QList<TableDef> productionTables();  // production norms
QList<TableDef> tradeBookTables();   // trade book
QList<TableDef> fieldSalesTables();  // sales reps, routes, rep programmes, customer-order headers
QList<TableDef> fieldVisitTables();  // the salesmen's and technicians' field visits, customers' equipment
QList<TableDef> invoiceTables();     // goods and service invoices, heads and lines
QList<TableDef> serviceInvoiceTables(); // the service heads and lines alone (RacunU0, RacunU)
TableDef racunIkofRefTable();        // the fiscal references of credit notes
QList<TableDef> orderTables();       // customer orders, heads and lines
TableDef porudzbeKupcaTable();
TableDef porudzbeKupcaStavkeTable();
TableDef ponuda0Table();
TableDef ponudaTable();
TableDef porudzba0Table();
TableDef porudzbaTable();
QList<TableDef> countTables();       // inventory counts and price levellings
// The columns the count and levelling tables gained after their first
// shape (empty for another table), which an older book gets by an upgrade.
QList<ColumnDef> countLaterColumns(const QString& table);
// The article's name, unit, barcode and code copied into count and
// levelling lines: added to a line table only when the user asks for them.
QList<ColumnDef> countNameColumns();
QList<TableDef> writeOffTables();    // receipt records of costings, consignments and their sales reports, write-offs, packaging
TableDef otpis0Table();
TableDef otpisTable();
// Consignments (Komision0) and their assortments (Komision); the sales
// reports of a consignment (Odjava0) and their lines (Odjava).
TableDef komision0Table();
TableDef komisionTable();
TableDef odjava0Table();
TableDef odjavaTable();
// Consignment 1 of partner "0000"; report header 0.
QList<TemplateRow> komisionRows();
QList<TemplateRow> odjavaRows();
// The rows of the write-off group's tables.
QList<TemplateRow> writeOffRows();
// Returnable packaging: document headers (Ambal0), their lines (Ambal) and
// the code list (Ambalaza), in that order.
QList<TableDef> packagingTables();
TableDef ambal0Table();
TableDef ambalTable();
TableDef ambalazaTable();
QList<TableDef> vatTables();         // the two VAT books (ura, ira) and their split and payment rows
QList<TableDef> openItemsTables();   // payment records of customers and suppliers, prepared links
TableDef uplateKTable();             // the prepared links alone (made again by the ledger object)
// The cash desk: journals (Blagajne0), vouchers (Blagajne) and voucher kinds
// (VrstePromBl); the journal and voucher tables also alone, for the cash
// desk's own first use in an older database.
QList<TableDef> cashDeskTables();
TableDef blagajne0Table();
TableDef blagajneTable();
TableDef vrstePromBlTable();
// The voucher-kind column of Blagajne, which an older table may lack.
ColumnDef blagajneVpColumn();
// The three standard voucher kinds.
QList<TemplateRow> cashDeskRows();
// The till's sale documents: headers (Izlaz0) and lines (Izlaz).
QList<TableDef> retailTables();
TableDef izlaz0Table();
TableDef izlazTable();
// Version stamps per program variant, made by the opener where missing.
TableDef verzijaTable();
// The partners' code lists (PartKateg, PartneriTipovi, PartBonitet, Regije,
// Drzave, Mesta, Banke, ZiroR), made by the partner upgrade and not by the
// template; a table of another name comes back without a name.
TableDef partnerCodeTable(const QString& name);
// The columns the partner upgrade adds to Partneri: roles, category, type,
// rating, limit, old bank names, sales rep; then the two ledger accounts.
QList<ColumnDef> partneriUpgradeColumns();
QList<ColumnDef> partneriKontaColumns();
QList<TemplateRow> masterRows();     // the basic price list
QList<TemplateRow> goodsRows();      // the payment kinds
// Stanje's minimum and maximum stock, which an older book lacks.
QList<ColumnDef> stanjeMinMaxColumns();
// Pazari's middle-rate takings (IznosSS, PDVSs, RacuniSS, PDVRacuniSs),
// which an older book lacks.
QList<ColumnDef> pazariSrednjaStopaColumns();
// The customer blocking list: KupciBlokada of the working database, which
// the balance routine makes, and its copies in the salesmen's databases
// (KupciBlokada of the presale database, KupciSpec of the remote one), of
// the same shape.  Not in the working template.
TableDef kupciBlokadaTable(const QString& name = QStringLiteral("KupciBlokada"));
// The salesmen's databases' tables, for tests and stand-ins: the program
// creates nothing there.
QList<TableDef> presaleTables();
// The presale database's orders: heads (Porudzbe0), lines (Porudzbe), the
// warehouses (Magacini) and the cooling regimes (Hladjenje).
TableDef porudzbe0Table();
TableDef porudzbeTable();
TableDef magaciniTable();
TableDef hladjenjeTable();
// The working template's salesmen, partners and items, which the presale
// database keeps in the same shape.
TableDef putniciTable();
TableDef partneriTable();
TableDef artikliTable();
// The presale database's items: artikliTable with StopaPoreza and HladId.
TableDef presaleArtikliTable();
// The invoice print set-up, also kept in the system database as the
// template row of a working database that lacks it.
TableDef setupfTable();
// The reasons of customer returns, made by the invoices when missing.
TableDef tipPovrataTable();
// The additional barcodes of items, made by their form when missing.
TableDef art3xTable();
// The announcements for the warehouse system in the presale database.
TableDef najava0Table();
TableDef najavaStTable();
} // namespace templates

// Every template table, in order.
QList<TableDef> workingTemplateTables();
// The rows of tables the template makes, written only into a table made in
// the same run.
QList<TemplateRow> workingTemplateRows();

// Creates the template tables and SQL functions that the database lacks, all
// in one transaction; true when every one is there afterwards.  Tables that exist
// are left as they are.  On failure nothing was created and *why says why.
bool createWorkingDatabase(ado::Connection& con, QString* why = nullptr);

} // namespace vrk::db
