// The receipt-record dialog over the lines of one document.
#include "goods/documents/frmZapisnik.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

// Grid positions, in the order in which the constructor adds the columns. A column moved there
// must move here too, and pravilo relies on kKolicina to kManjak being one unbroken range.
enum Kolona { kSifra, kBarkod, kNaziv, kKolicina, kPrimljeno, kVisak, kManjak, kCena, kRazlog };

// One limit for three places: the width of the Razlog field, the cut made while typing, and the
// cut of stored text in polozi.
constexpr int kDuzinaRazloga = 50;

// The record table of a line table, made like the template's when missing.
bool obezbediTabelu(ado::Connection& con, const QString& ime)
{
    // An empty name from checkedTable means that the table is not there. An existing table is
    // taken as it is, without comparing its columns.
    if (!db::checkedTable(con, ime).isEmpty())
        return true;
    // Only the columns and the primary key of the first template table are taken over, under the
    // new name.
    const QList<db::TableDef> uzor = db::templates::writeOffTables();
    if (uzor.isEmpty())
        return false;
    db::TableDef t(ime);
    for (const db::ColumnDef& c : uzor.first().columns())
        t.column(c);
    t.primaryKey(uzor.first().primaryKeyColumns());
    // The first statement that fails ends the work, and its error stays on the connection for
    // Prikaz to show.
    for (const QString& sql : t.createStatements(con.dialect()))
        if (!con.execute(sql))
            return false;
    return true;
}

// Half-even rounding sends a tie to the even cent: 0.125 becomes 0.12 and 0.135 becomes 0.14. A
// surplus and a shortage of the same size therefore round to the same figure with opposite signs.
Money zaokruzi(Money m)
{
    return m.rounded(2, Rounding::HalfEven);
}

// Keeps the amount as Money inside the QVariant, so the recordset and the rows handed back carry
// no floating-point copy.
QVariant novac(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

frmZapisnik::frmZapisnik(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZapisnik"));
    setWindowTitle(QStringLiteral("Zapisnik o prijemu robe"));
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Caption, field and number format of each column. The captions hold letters outside Latin-1
    // and are read as UTF-8. The field names must match those appended in ucitaj, whose JCena and
    // Iznos have no column because they only serve the calculation.
    const char* const kolone[][3] = {{"Sifra", "Sifra", ""},           {"Barkod", "Barkod", ""},
                                     {"Naziv", "Naziv", ""},           {"Količina", "Kolicina", "#0.00"},
                                     {"Primljeno", "Primljeno", "#0.00"}, {"Višak", "Visak", "#0.00"},
                                     {"Manjak", "Manjak", "#0.00"},    {"Cijena", "Cena", "#,##0.000"},
                                     {"Razlog", "Razlog", ""}};
    for (const auto& k : kolone) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    // What is typed: the received quantity, surplus, shortage and reason.
    for (int i : {kSifra, kBarkod, kNaziv, kKolicina, kCena})
        grid->column(i)->setLocked(true);
    // The rows stand for the lines of the document, so the user can neither add nor remove one.
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    Label1 = new QLabel(QStringLiteral("UKUPNO: ") + VbFormat::money(Money(), QStringLiteral("#,##0.00")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    comIzlaz = new QPushButton(QStringLiteral("&Kreiraj"), this);
    comIzlaz->setObjectName(QStringLiteral("comIzlaz"));
    cmdCancel = new QPushButton(QStringLiteral("&Odustani"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    comStampa = new QPushButton(QStringLiteral("Š&tampa"), this);
    comStampa->setObjectName(QStringLiteral("comStampa"));
    // Printing reads the stored record, so the button stays hidden until polozi has found stored
    // rows.
    comStampa->hide();
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(Label1);
    dugmad->addStretch();
    dugmad->addWidget(comStampa);
    dugmad->addWidget(comIzlaz);
    dugmad->addWidget(cmdCancel);
    // On every resize the grid takes the window less the button row.
    auto* l = new QVBoxLayout(this);
    l->addWidget(grid, 1);
    l->addLayout(dugmad);
    resize(820, 440);
    connect(comIzlaz, &QPushButton::clicked, this, &frmZapisnik::kreiraj);
    connect(cmdCancel, &QPushButton::clicked, this, &frmZapisnik::odustani);
    // The table names are built from the line table: "Kalk" gives "KalkZ" for the record and
    // "Kalk0" for the header. What is printed is the database content, not the edits still in the
    // grid.
    connect(comStampa, &QPushButton::clicked, this, [this] {
        if (m_con)
            Stampaj(*m_con, izvestajStampe(m_tabela), m_tabela + u'Z', m_tabela + u'0', m_broj);
    });
    // A reason that is too long is not refused outright: the typed value is cancelled and its
    // first 50 characters are written through the model instead.
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool* cancel) {
                // The reason is held to what the record keeps of it.
                if (m_zamena || kolona != kRazlog || nova.toString().size() <= kDuzinaRazloga)
                    return;
                *cancel = true;
                QAbstractItemModel* m = grid->viewModel();
                // The flag keeps this write from running the two column handlers again as if the
                // user had typed it.
                m_zamena = true;
                m->setData(m->index(grid->currentRow(), kolona), nova.toString().left(kDuzinaRazloga), Qt::EditRole);
                m_zamena = false;
            });
    // Only the user's own edits start the calculation. Writes made under m_zamena are passed over.
    connect(grid, &DataGrid::afterColUpdate, this, [this](int kolona) {
        if (!m_zamena)
            pravilo(grid->currentRow(), kolona);
    });
}

// The grid is a child widget and is deleted by the base class after the members are gone. Without
// this call it would still point to a destroyed m_model.
frmZapisnik::~frmZapisnik()
{
    grid->setModel(nullptr);
}

bool frmZapisnik::Prikaz(const QString& broj, const QString& tabela, ado::Connection* con)
{
    // A dialog shown a second time must not hand back the rows of the first showing, even if this
    // call fails early.
    m_redovi.clear();
    m_kreirano = false;
    m_con = con ? con : db::runState().conBaza;
    // Only the documents that keep a receipt record.
    static const QStringList dozvoljene{QStringLiteral("KalkMP"), QStringLiteral("Kalk"), QStringLiteral("Racun")};
    bool jeBroj = false;
    // Text that is empty, not a number or beyond 32 bits leaves jeBroj false, and Prikaz then
    // returns false without a message.
    m_broj = broj.trimmed().toInt(&jeBroj);
    m_tabela = tabela;
    if (!m_con || !jeBroj || !dozvoljene.contains(tabela, Qt::CaseInsensitive))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ucitaj(*m_con, m_broj, tabela);
    // The cursor is restored before the result is tested, so the message box of a failure does not
    // appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The text is read before clearErrors, which would otherwise leave nothing to show.
        const QString opis = m_con->lastErrorText();
        m_con->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Zapisnik nije moguće otvoriti.\n") + opis, MsgCritical);
        return false;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_lista.get());
    grid->setModel(m_model.get());
    if (m_lista->recordCount() > 0)
        grid->setCurrentRow(0);
    // exec blocks until the dialog closes. By then kreiraj or odustani has set m_kreirano; the
    // close box leaves it at the false set above.
    exec();
    // The grid lets go of the model here, because the next Prikaz replaces m_lista and m_model.
    grid->setModel(nullptr);
    return m_kreirano;
}

bool frmZapisnik::ucitaj(ado::Connection& con, qint32 broj, const QString& tabela)
{
    // The table name is inserted into the SQL text and cannot be bound as a parameter, so only the
    // name returned by checkedTable is used. The number is bound.
    const QString stavke = db::checkedTable(con, tabela);
    if (stavke.isEmpty())
        return false;
    // The list lives in memory with no table behind it, so editing the grid changes nothing in the
    // database.
    m_lista = std::make_unique<ado::Recordset>();
    const struct
    {
        const char* ime;
        ado::DataType tip;
        int duzina;
    } polja[] = {{"Sifra", ado::DataType::Integer, 0},     {"Barkod", ado::DataType::VarWChar, 13},
                 {"Naziv", ado::DataType::VarWChar, 100},  {"Kolicina", ado::DataType::Currency, 0},
                 {"Primljeno", ado::DataType::Currency, 0}, {"Visak", ado::DataType::Currency, 0},
                 {"Manjak", ado::DataType::Currency, 0},   {"Cena", ado::DataType::Currency, 0},
                 {"Razlog", ado::DataType::VarWChar, kDuzinaRazloga}, {"JCena", ado::DataType::Currency, 0},
                 {"Iznos", ado::DataType::Currency, 0}};
    for (const auto& p : polja)
        m_lista->appendField(QLatin1String(p.ime), int(p.tip), p.duzina);
    m_lista->open();
    // A line whose item is not in the item list is neither shown nor stored.
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT s.*, Artikli.Barkod AS ABarkod, Artikli.NazivArtikla AS ANaziv FROM %1 s "
                                   "INNER JOIN Artikli ON s.Sifra = Artikli.Sifra WHERE s.Broj = ? ORDER BY s.RedBroj")
                        .arg(stavke),
                    {broj}))
        return false;
    // Only a wholesale costing values the difference at the supplier's
    // price less the discount.
    const bool kalk = tabela.toUpper() == QLatin1String("KALK");
    while (q.next()) {
        const QSqlRecord r = q.record();
        auto v = [&](const char* ime) { return q.value(r.indexOf(QLatin1String(ime))); };
        const Money kolicina = MojModul::NzIznos(v("Kolicina"));
        // JCena is the price at which a difference will be valued. For "Kalk" with FakCena 200 and
        // Rabat 15 it is 200 * 0.85 = 170; the other tables take Cena as it stands.
        const Money jcena = kalk ? MojModul::NzIznos(v("FakCena")).multipliedBy(1.0 - MojModul::NzBroj(v("Rabat")) / 100.0)
                                 : MojModul::NzIznos(v("Cena"));
        m_lista->addNew();
        m_lista->setValue(QStringLiteral("Sifra"), v("Sifra"));
        m_lista->setValue(QStringLiteral("Barkod"), MojModul::NzTekst(v("ABarkod")));
        m_lista->setValue(QStringLiteral("Naziv"), MojModul::NzTekst(v("ANaziv")));
        m_lista->setValue(QStringLiteral("Kolicina"), novac(kolicina));
        // The proposal is that all was received, hence no surplus, shortage or amount. Cena also
        // starts at 0 and is filled by pravilo once a received quantity is entered.
        m_lista->setValue(QStringLiteral("Primljeno"), novac(kolicina));
        for (const char* n : {"Visak", "Manjak", "Cena", "Iznos"})
            m_lista->setValue(QLatin1String(n), novac(Money()));
        m_lista->setValue(QStringLiteral("Razlog"), QString());
        m_lista->setValue(QStringLiteral("JCena"), novac(jcena));
        (void)m_lista->update();  // a row held in memory only
    }
    // The record table is seen to only after the lines have been read, so a document whose lines
    // cannot be read creates no table.
    const QString zapisnik = tabela + u'Z';
    if (!obezbediTabelu(con, zapisnik))
        return false;
    return polozi(con, broj, db::checkedTable(con, zapisnik));
}

// Lays the stored rows over the list built by ucitaj, which must be filled first. It returns false
// only for a missing table or a failed query; finding no stored row is a success.
bool frmZapisnik::polozi(ado::Connection& con, qint32 broj, const QString& zapisnik)
{
    QSqlQuery q;
    if (zapisnik.isEmpty()
        || !con.select(q, QStringLiteral("SELECT Sifra, Primljeno, Visak, Manjak, Cena, Razlog FROM %1 WHERE Broj = ? "
                                         "ORDER BY RedBroj")
                              .arg(zapisnik),
                       {broj}))
        return false;
    bool ima = false;
    int poslednji = -1;
    const int sifra = m_lista->fields().indexOf(QStringLiteral("Sifra"));
    while (q.next()) {
        ima = true;
        // The first line of the item takes the row; a later row of the
        // same item overwrites it.
        poslednji = -1;
        // The search stops at the first row with the item, so when a document has the same item on
        // two lines, the second keeps its proposed values.
        for (qint64 p = 0; p < m_lista->recordCount() && poslednji < 0; ++p)
            if (MojModul::NzCeo(m_lista->valueAt(p, sifra)) == q.value(0).toInt())
                poslednji = int(p);
        // A stored row whose item is no longer among the lines is dropped, and poslednji stays -1
        // for the test after the loop.
        if (poslednji < 0)
            continue;
        const Money cena = MojModul::NzIznos(q.value(4));
        const Money visak = MojModul::NzIznos(q.value(2));
        const Money manjak = MojModul::NzIznos(q.value(3));
        postavi(poslednji, "Primljeno", novac(MojModul::NzIznos(q.value(1))));
        postavi(poslednji, "Visak", novac(visak));
        postavi(poslednji, "Manjak", novac(manjak));
        postavi(poslednji, "Cena", novac(cena));
        postavi(poslednji, "Razlog", MojModul::NzTekst(q.value(5)).left(kDuzinaRazloga));
        // The amount uses the stored Cena, not the JCena worked out from the line, and a shortage
        // counts as negative: Cena 2.50 with Manjak 3 gives -7.50.
        postavi(poslednji, "Iznos", novac(zaokruzi(-cena.multipliedBy(manjak)) + cena.multipliedBy(visak)));
    }
    // Without stored rows the proposals stand, the label keeps its zero total and the print button
    // remains hidden.
    if (!ima)
        return true;
    // The line the last row landed on is valued again at its own price; a
    // last row whose item left the document only brings the total.
    if (poslednji >= 0)
        pravilo(poslednji, kKolicina);
    else
        ukupno();
    comStampa->show();
    return true;
}

// Reads by field name, so it also reaches JCena and Iznos, which have no grid position.
Money frmZapisnik::iznos(int red, const char* polje) const
{
    return MojModul::NzIznos(m_lista->valueAt(red, m_lista->fields().indexOf(QLatin1String(polje))));
}

// Each call closes its own change with update, so the next iznos call already reads the new value.
void frmZapisnik::postavi(int red, const char* polje, const QVariant& v)
{
    m_lista->setValueAt(red, m_lista->fields().indexOf(QLatin1String(polje)), v);
    (void)m_lista->update();  // a row held in memory only
}

// Runs after an edit, and once from polozi with kKolicina. That column passes the range test but
// not the one for kPrimljeno, so the stored surplus and shortage stay and only Iznos and the total
// are worked out again.
void frmZapisnik::pravilo(int red, int kolona)
{
    // Edits outside the quantity columns, such as the reason, change no amount. A row of -1, when
    // the grid has no current row, also ends here.
    if (kolona < kKolicina || kolona > kManjak || !m_lista || red < 0 || red >= m_lista->recordCount())
        return;
    m_zamena = true;
    const Money jcena = iznos(red, "JCena");
    // A surplus or shortage set by hand stays until both are 0 again.
    if (kolona == kPrimljeno && iznos(red, "Visak").isZero() && iznos(red, "Manjak").isZero()) {
        // The sign of the difference picks the side. With Kolicina 10, Primljeno 8 gives d = 2 and
        // Manjak 2; Primljeno 13 gives d = -3 and Visak 3. The other side is set to 0.
        const Money d = iznos(red, "Kolicina") - iznos(red, "Primljeno");
        postavi(red, "Visak", novac(d < Money() ? -d : Money()));
        postavi(red, "Manjak", novac(d < Money() ? Money() : d));
        postavi(red, "Cena", novac(jcena));
    }
    // Surplus adds and shortage subtracts, each rounded by itself: JCena 4.20 with Manjak 2 gives
    // -8.40. Iznos must be set before ukupno, which only adds up this field.
    postavi(red, "Iznos", novac(zaokruzi(jcena.multipliedBy(iznos(red, "Visak")))
                                + zaokruzi(-jcena.multipliedBy(iznos(red, "Manjak")))));
    m_zamena = false;
    ukupno();
}

// Adds the finished amounts over all rows, so the total can be negative when shortages outweigh
// surpluses.
void frmZapisnik::ukupno()
{
    Money zbir;
    for (qint64 p = 0; p < m_lista->recordCount(); ++p)
        zbir += iznos(int(p), "Iznos");
    Label1->setText(QStringLiteral("UKUPNO: ") + VbFormat::money(zbir, QStringLiteral("#,##0.00")));
}

void frmZapisnik::kreiraj()
{
    // The edit still open in the grid has to reach m_lista before the rows are copied from it.
    grid->commitRow();
    m_redovi.clear();
    const QStringList imena{QStringLiteral("Sifra"),   QStringLiteral("Barkod"), QStringLiteral("Naziv"),
                            QStringLiteral("Kolicina"), QStringLiteral("Primljeno"), QStringLiteral("Visak"),
                            QStringLiteral("Manjak"),  QStringLiteral("Cena"),   QStringLiteral("Razlog"),
                            QStringLiteral("JCena"),   QStringLiteral("Iznos")};
    // Every row is handed over, including those without a difference; the caller has to sort them
    // out. The values are copies and outlive m_lista.
    for (qint64 p = 0; m_lista && p < m_lista->recordCount(); ++p) {
        QVariantMap m;
        for (const QString& ime : imena)
            m.insert(ime, m_lista->valueAt(p, m_lista->fields().indexOf(ime)));
        m_redovi << m;
    }
    // Prikaz returns this flag once accept has ended its exec.
    m_kreirano = true;
    accept();
}

// Drops the open edit and the rows before closing, so redovi is empty for the caller.
void frmZapisnik::odustani()
{
    grid->cancelEdit();
    m_redovi.clear();
    m_kreirano = false;
    reject();
}

// QDialog would answer Esc with a plain reject. It is caught here so that the key does the same as
// the cancel button, including the dropped edit.
void frmZapisnik::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        odustani();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The names are compared exactly, letter case included. An empty result makes Stampaj return
// without opening a window.
QString frmZapisnik::izvestajStampe(const QString& tabela)
{
    if (tabela == QLatin1String("KalkMP") || tabela == QLatin1String("Kalk"))
        return QStringLiteral("ZapisnikPrijema");
    if (tabela == QLatin1String("Racun"))
        return QStringLiteral("ZapisnikDostave");
    return QString();
}

// %1 is the record table and %2 the header table. The inner join needs a header with the same
// Broj, while the left join keeps record rows whose item is gone from Artikli. The parentheses
// around the first join are the nesting that Access asks for.
QString frmZapisnik::upitStampe(const QString& tabela, const QString& tabela0)
{
    return QStringLiteral("SELECT %1.*, %2.*, Artikli.Barkod, Artikli.NazivArtikla FROM (%2 INNER JOIN %1 ON %2.Broj = "
                          "%1.Broj) LEFT JOIN Artikli ON %1.Sifra = Artikli.Sifra WHERE %1.Broj = ? ORDER BY %1.RedBroj")
        .arg(tabela, tabela0);
}

void frmZapisnik::Stampaj(ado::Connection& con, const QString& izvestaj, const QString& tabelaZ,
                          const QString& tabela0, qint32 broj)
{
    const QString z = db::checkedTable(con, tabelaZ);
    const QString t0 = db::checkedTable(con, tabela0);
    // Without a report name or either table there is nothing to print, and the call ends without a
    // message.
    if (izvestaj.isEmpty() || z.isEmpty() || t0.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* w = new reports::frmIzvestaji;
    // The recordset is a child of the window, so it lives as long as the report that reads from
    // it.
    auto* rs = new ado::Recordset(w);
    if (rs->open(upitStampe(z, t0), con, ado::CursorType::Static, ado::LockType::ReadOnly, {broj})) {
        // The report is shown even when it has no rows; the status text then tells the user why it
        // is empty.
        w->Prikaz(izvestaj, rs, QString(), QStringLiteral("Robno.xml"), false, false, 0);
        if (rs->recordCount() == 0)
            app::statusText(QStringLiteral("Nema podataka za prikaz"));
    } else {
        MojModul::PrijaviGresku(QStringLiteral("frmZapisnik.Stampa"), 0, rs->lastError().description, true, true, &con);
    }
    // Called after success and failure alike, since w has no parent and this function keeps no
    // other hold on it.
    w->otpusti();
    QApplication::restoreOverrideCursor();
}

void frmZapisnik::registruj()
{
    app::registrujFormu(QStringLiteral("frmZapisnik.Prikaz"), [](const QVariantList& a, bool) {
        // Prikaz blocks, so the dialog is already closed when it is handed back. Its return value
        // is not passed on; the caller reads the Kreirano and Redovi properties. A missing
        // argument reads as an invalid QVariant, becomes no valid number and makes Prikaz return
        // false.
        auto* d = new frmZapisnik;
        d->Prikaz(MojModul::NzTekst(a.value(0)), MojModul::NzTekst(a.value(1)));
        app::Ishod i;
        i.forma = d;
        return i;
    });
}

} // namespace vrk::goods
