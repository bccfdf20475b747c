// What a superuser administers from the chooser: a new bookkeeping with its
// first year, the firm's master data, and a new fiscal year of a firm.
#include "app/start/frmKnj.h"

#include "app/Module1.h"
#include "app/frmMain.h"
#include "core/launch/ProgramInfo.h"
#include "core/registry/Forme.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/session/FirmRecord.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/Izdanje.h"
#include "core/session/OpenConnection.h"
#include "core/session/SystemDatabase.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/SqliteKopija.h"
#include "db/TableColumns.h"
#include "ledger/years/NovaGodina.h"
#include "ledger/years/NovaGodinaBaza.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using vrk::app::appState;

namespace {

// Each administration step gets the shared system connection here, opened if need be, or null when
// it cannot be opened, so every caller tests the result first. The connection belongs to the run
// state and is not the caller's to delete. Steps that open other databases or forms are followed
// by a new call, since a pointer taken earlier may no longer serve.
vrk::ado::Connection* sistem()
{
    MojModul::OtvoriSistemskuBazu();
    auto* c = vrk::db::runState().conSisBaza;
    return c && c->ensureOpen() ? c : nullptr;
}

// The database server as the administration program takes it, from the
// system connection; empty for the file database.
QString serverAdministracije()
{
    // The parts are joined with semicolons, and a zero port or an empty user is left out. Host
    // srv, port 5433 and user ana give "host=srv;port=5433;user=ana"; with port 0 and no user only
    // "host=srv" remains.
    const vrk::ado::ConnectionSpec s = vrk::ado::ConnectionSpec::parse(vrk::db::runState().SisKonekcija);
    if (s.dialect != vrk::ado::Dialect::Postgres)
        return QString();
    QStringList t{QStringLiteral("host=") + s.host};
    if (s.port)
        t << QStringLiteral("port=") + QString::number(s.port);
    if (!s.user.isEmpty())
        t << QStringLiteral("user=") + s.user;
    return t.join(u';');
}

// The administration object sets the run's folder and mode as a program
// start would; the chooser runs inside a started program, which keeps its own.
struct Administracija
{
    // The four values are copied before the object is made and written back after it. The copies
    // must be real values, because r refers to the live run state that the construction changes.
    // Without the write-back, the running program would go on with the administration's folder,
    // mode and server name.
    Administracija()
    {
        auto& r = vrk::db::runState();
        const QString put = r.PutBaze;
        const bool mreza = r.Mreza, uBazi = r.PodesavanjaUBazi;
        const QString server = appState().ImeSQLServera;
        admin = std::make_unique<vrk::app::SystemAdministration>(put, serverAdministracije(), [](const QString&) {});
        r.PutBaze = put;
        r.Mreza = mreza;
        r.PodesavanjaUBazi = uBazi;
        appState().ImeSQLServera = server;
    }
    // Kept for the struct's lifetime, so its error() can still be read after createYearDatabase
    // has failed.
    std::unique_ptr<vrk::app::SystemAdministration> admin;
};

// One to twenty ASCII letters, digits, hyphens or underscores: "AB-12" passes, while an empty
// code, "A B" or 21 characters fail. NovoKnjigovodstvo also relies on this when it places the code
// between quotes in a find condition, since a quote can never get through.
bool ispravnaSifra(const QString& sifra)
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    return rx.match(sifra).hasMatch();
}

// Exactly four ASCII digits: "2025" passes, "25" and "2025a" do not.
bool ispravnaGodina(const QString& godina)
{
    static const QRegularExpression rx(QStringLiteral("^[0-9]{4}$"));
    return rx.match(godina).hasMatch();
}

} // namespace

// ---- new bookkeeping and the firm's data ----------------------------------

void frmKnj::cmdNoviKor_Click()
{
    if (!smeAdministraciju())
        return;
    // "No" is the default button, so pressing Enter by habit does not open a bookkeeping. Any
    // answer other than Yes leaves everything as it was.
    if (vrk::showMessage(QStringLiteral("Otvaranje novog knjigovodstva u tekućoj godini: ") + txtGodina->text(),
                         vrk::MsgQuestion | vrk::MsgYesNo | vrk::MsgDefaultButton2, QStringLiteral("Novi korisnik"))
        == vrk::MsgYes)
        NovoKnjigovodstvo();
}

// The caller's list again, read afresh without a filter, the grid on it.
bool frmKnj::ponovoOtvoriListu()
{
    // Taken apart from the outside in: the grid lets go of the model, the model is destroyed, and
    // only then may the recordset it points to be replaced. In another order the grid or the model
    // would hold a dangling pointer for a while.
    lista->setModel(nullptr);
    m_model.reset();
    // The chooser's own connection is reused while it can be opened; otherwise a new one is made
    // with the system database's connection string. If that fails too, the grid stays without a
    // model and the result is false.
    if (!m_con || !m_con->ensureOpen()) {
        m_con = std::make_unique<vrk::ado::Connection>();
        if (!vrk::app::openWithCredentials(*m_con, vrk::db::runState().SisKonekcija))
            return false;
    }
    m_firms = std::make_unique<vrk::ado::Recordset>();
    // The model and columns are set up even when the query fails, and the failure is passed on in
    // the result. The query and its parameters are the ones kept in m_sqlStr and m_params, so the
    // list shows the same selection of firms as before.
    const bool ok =
        m_firms->open(m_sqlStr, *m_con, vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly, m_params);
    m_model = std::make_unique<vrk::ado::RecordsetModel>(m_firms.get());
    lista->setModel(m_model.get());
    lista->clearColumns();
    lista->addColumn(QStringLiteral("Sifra"), QStringLiteral("Sifra"));
    lista->addColumn(QStringLiteral("Firma"), QStringLiteral("Firma"));
    // The activity column says something only when inactive firms are listed too, so it is hidden
    // while m_activeOnly holds.
    lista->addColumn(QStringLiteral("Aktivno"), QStringLiteral("Aktivno"))->setVisible(!m_activeOnly);
    return ok;
}

// The rows in Firma and Godine are written first, then the form fills in the firm's data, then the
// year's database is made, and last the final database names are written back. The form needs the
// rows to exist, and the database name is settled only after the form, which is why the order
// matters.
void frmKnj::NovoKnjigovodstvo()
{
    const QString sifra = txtKnj->text().trimmed();
    const QString godina = txtGodina->text().trimmed();
    // The code and the year become a database's name.
    if (!ispravnaSifra(sifra) || !ispravnaGodina(godina)) {
        vrk::showMessage(QStringLiteral("Šifra knjigovodstva može imati do 20 slova, cifara, - i _, a godina četiri "
                                        "cifre."),
                         vrk::MsgInformation);
        return;
    }
    // This looks only through the firms loaded in the list. An inactive firm may not be among
    // them, so the count over the whole table further down catches it and gives a different
    // message.
    if (m_firms && m_firms->isOpen()) {
        m_firms->moveFirst();
        if (m_firms->find(QStringLiteral("Sifra = '") + sifra + u'\'')) {
            vrk::showMessage(QStringLiteral("Šifra knjigovodstva već postoji"), vrk::MsgInformation);
            return;
        }
    }
    vrk::ado::Connection* c = sistem();
    if (!c)
        return;
    if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM Firma WHERE Sifra = ?"), {sifra}).toInt() > 0) {
        vrk::showMessage(QStringLiteral("Ova Šifra knjigovodstva već postoji ali je knjigovodstvo trenutno neaktivno. "
                                        "Pozovite VRK za aktiviranje Arhiviranih knjigovodstava"),
                         vrk::MsgInformation);
        return;
    }
    Administracija a;
    const QString baza = a.admin->yearDatabaseName(sifra, godina);
    // The next free number: 8 when the highest Id is 7, and 1 for an empty table, where MAX gives
    // NULL and COALESCE turns it into 0.
    const QVariant id = c->scalar(QStringLiteral("SELECT COALESCE(MAX(Id), 0) + 1 FROM Firma"));
    // The firm gets "." as a provisional name. The year's row carries the same Id as FirmaId and
    // the same database name, and it is attempted only if the firm's row was written.
    if (!c->execute(QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma, Baza, Konfiguracija, Aktivno) "
                                   "VALUES (?, ?, '.', ?, 'vrk', 1)"),
                    {id, sifra, baza})
        || !c->execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) VALUES (?, ?, ?, ?, 1)"),
                       {id, sifra, godina, baza})) {
        // The error is reported before the clean-up, because the DELETE runs on the same
        // connection and could replace its error text.
        MojModul::PrijaviGresku(QStringLiteral("frmKnj.NovoKnjigovodstvo"), 0, c->lastErrorText(), true, true);
        // A row that stays is shown in the list, where the user sees it.
        (void)c->execute(QStringLiteral("DELETE FROM Firma WHERE Sifra = ?"), {sifra});
        return;
    }
    // The list releases its recordset before the form works on the same firm, and is read again
    // afterwards so that it shows what the form wrote.
    lista->setModel(nullptr);
    m_model.reset();
    m_firms.reset();
    vrk::app::otvoriFormu(QStringLiteral("frmKorisnici"), {sifra, godina, true}, true);

    ponovoOtvoriListu();
    m_firms->moveFirst();
    // When the new firm is not in the list read after the form, the work ends here, before any
    // database is created.
    if (m_firms->eof() || !m_firms->find(QStringLiteral("Sifra = '") + sifra + u'\''))
        return;
    // Both values are read back from the firm's row rather than taken from the variables above, so
    // a database name or firm name changed in the meantime is the one used from here on.
    const QString cilj = m_firms->field(QStringLiteral("Baza")).toString();
    const QString naziv = m_firms->field(QStringLiteral("Firma")).toString();
    QString vorad;
    c = sistem();
    if (!c)
        return;
    // When samoKnjigePdv() is true, neither a year database nor a payroll database is made. The
    // rows below are still updated, with cilj as read and an empty payroll path.
    if (!vrk::app::samoKnjigePdv()) {
        if (!a.admin->createYearDatabase(cilj, godina)) {
            // Nothing of a bookkeeping without its database stays behind.
            // Rows that stay are shown in the list read again below.
            (void)c->execute(QStringLiteral("DELETE FROM Godine WHERE Sifra = ? AND Godina = ?"), {sifra, godina});
            (void)c->execute(QStringLiteral("DELETE FROM Firma WHERE Sifra = ?"), {sifra});
            ponovoOtvoriListu();
            vrk::showMessage(QStringLiteral("Baza podataka za knjigovodstvo %1 nije napravljena, knjigovodstvo nije "
                                            "otvoreno:\n")
                                     .arg(sifra)
                                 + a.admin->error(),
                             vrk::MsgCritical, QStringLiteral("Novi korisnik"));
            return;
        }
        const QString blanko = QDir(vrk::db::runState().PutBaze).filePath(QStringLiteral("Vorad/PlataBlanko.db"));
        // The folder is tested for being empty because QDir takes an empty path as the current
        // directory, and a blank found there by chance would be used. Without a blank the payroll
        // question is not asked at all.
        if (!vrk::db::runState().PutBaze.isEmpty() && QFileInfo::exists(blanko))
            vorad = NoviKorisnikVorad(blanko, naziv, sifra);
    }
    // The updates are chained, so the first that fails stops the rest and its error text is the
    // one reported. BazaVorad is written even when vorad is empty, which records that no payroll
    // database was made.
    c = sistem();
    // The bookkeeping finds its database by these rows: one not written is told.
    if (c
        && (!c->execute(QStringLiteral("UPDATE Firma SET Baza = ? WHERE Sifra = ?"), {cilj, sifra})
            || !c->execute(QStringLiteral("UPDATE Firma SET BazaVorad = ? WHERE Sifra = ?"), {vorad, sifra})
            || !c->execute(QStringLiteral("UPDATE Godine SET Baza = ? WHERE Sifra = ? AND Godina = ?"),
                           {cilj, sifra, godina})))
        MojModul::PrijaviGresku(QStringLiteral("frmKnj.NovoKnjigovodstvo"), 0, c->lastErrorText(), true, true);
    ponovoOtvoriListu();
    // The search starts from the first row so that the new firm becomes the current one, and its
    // years are then shown from that position.
    m_firms->moveFirst();
    m_firms->find(QStringLiteral("Sifra = '") + sifra + u'\'');
    PrikazGodina();
    cmdOk->setEnabled(true);
}

// Marks are removed before spaces are joined, since taking out a mark can bring two spaces
// together: A " B first becomes A, two spaces, B, and then "A B". The second pass is for longer
// runs: four spaces become two, then one. With code 12 the result is "A B_12". Slashes are not
// removed here; NoviKorisnikVorad refuses them in the name finally entered.
QString frmKnj::PredlogVorad(const QString& nazivFirme, const QString& sifra)
{
    QString naziv = nazivFirme;
    for (const QChar z : {u'\'', u'"', u'?', u'*', u'<', u'>'})
        naziv.remove(z);
    naziv.replace(QStringLiteral("  "), QStringLiteral(" "));
    naziv.replace(QStringLiteral("  "), QStringLiteral(" "));
    return naziv + u'_' + sifra;
}

// An empty text comes back as long as there is no new file: on a refusal, an empty name, a name
// already taken or a failed copy. Once the copy exists its path is returned even if the firm's
// data could not be written into it, so the caller still records the database.
QString frmKnj::NoviKorisnikVorad(const QString& strPlBlanko, const QString& strNazivFirme, const QString& strKnj)
{
    if (vrk::showMessage(QStringLiteral("Otvaranje baze podataka za VORAD"), vrk::MsgQuestion | vrk::MsgYesNo,
                         QStringLiteral("Korisnik za Vorad"))
        != vrk::MsgYes)
        return QString();
    // ime goes in holding the proposal and afterwards holds the text to use, so everything below
    // works with the entered name and not with the proposal.
    QString ime = PredlogVorad(strNazivFirme, strKnj);
    if (!vrk::MessageService::instance().inputText(QStringLiteral("Unesite naziv baze podataka za novog korisnika - "
                                                                  "VORAD"),
                                                   QStringLiteral("Otvaranje novog korisnika ZA VORAD"), ime)
        || ime.trimmed().isEmpty())
        return QString();
    const auto greska = [](int broj, const QString& tekst) {
        vrk::showMessage(QStringLiteral("Greska kod otvaranja novog korisnika U MODULU VORAD ") + QString::number(broj)
                             + u'\n' + tekst,
                         vrk::MsgInformation);
    };
    // The name stays a file in the blank's folder.
    if (ime.contains(u'/') || ime.contains(u'\\') || ime.trimmed() == QLatin1String("..")) {
        greska(0, QStringLiteral("Naziv baze ne sme sadržati / ni \\."));
        return QString();
    }
    // The extension is added here, so the name is entered without it: "Alfa_12" becomes Alfa_12.db
    // beside the blank. An existing file is never overwritten; it ends the attempt.
    const QString nova = QFileInfo(strPlBlanko).absolutePath() + u'/' + ime.trimmed() + QStringLiteral(".db");
    if (QFileInfo::exists(nova)) {
        greska(0, QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(nova));
        return QString();
    }
    {
        // The inner block limits the blank's connection to the copying, so it is gone before the
        // new database is opened.
        vrk::ado::Connection blanko;
        vrk::ado::ConnectionSpec s;
        s.dialect = vrk::ado::Dialect::Sqlite;
        s.database = strPlBlanko;
        QString why;
        // Copying is tried only if the blank opened. When opening fails, why is still empty and
        // the connection's own error text is shown instead.
        if (!blanko.open(s) || !vrk::db::kopirajSqliteBazu(blanko, nova, &why)) {
            greska(0, why.isEmpty() ? blanko.lastErrorText() : why);
            return QString();
        }
    }
    vrk::showMessage(QStringLiteral("Novi korisnik otvoren"), vrk::MsgInformation, QStringLiteral("VRK Vorad"));

    // The firm's fields go to the payroll row's fields of exactly the same
    // name, save its first; the code is cut to the payroll column's size.
    vrk::ado::Connection plate;
    vrk::ado::ConnectionSpec s;
    s.dialect = vrk::ado::Dialect::Sqlite;
    s.database = nova;
    vrk::ado::Connection* c = sistem();
    QSqlQuery firma;
    if (!plate.open(s)) {
        greska(0, plate.lastErrorText());
        return nova;
    }
    // The three causes of failure share one message: no system connection, a failed query, or no
    // firm with this code. In the first case there is no connection to ask for a text, so an empty
    // one is passed.
    if (!c || !c->select(firma, QStringLiteral("SELECT * FROM Firma WHERE Sifra = ?"), {strKnj}) || !firma.next()) {
        greska(0, c ? c->lastErrorText() : QString());
        return nova;
    }
    const QList<vrk::db::TableColumn> kolone = vrk::db::tableColumns(plate, QStringLiteral("Firma"));
    const QSqlRecord r = firma.record();
    QStringList imena;
    QVariantList vrednosti;
    // For each firm field the payroll columns are searched from index 1, which leaves the first
    // column untouched. Names must match in case as well. The matching name and value are appended
    // together, so imena and vrednosti stay the same length and in the same order, as the
    // statements below require.
    for (int i = 0; i < r.count(); ++i) {
        for (int k = 1; k < kolone.size(); ++k) {
            if (kolone[k].name != r.fieldName(i))
                continue;
            QVariant v = firma.value(i);
            // Only the code is shortened: with a column of length 4, "ABC-2024" is stored as
            // "ABC-". A column without a stated length takes the code whole.
            if (r.fieldName(i).compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0 && kolone[k].length > 0)
                v = v.toString().left(kolone[k].length);
            imena << u'"' + kolone[k].name + u'"';
            vrednosti << v;
            break;
        }
    }
    const QVariant prvi = plate.scalar(QStringLiteral("SELECT MIN(rowid) FROM Firma"));
    // A failed query must be told apart from an empty table. Both could give a value without
    // content, and after a failure the code would otherwise go on to insert a row.
    if (!plate.errors().isEmpty()) {
        greska(0, plate.lastErrorText());
        return nova;
    }
    bool ok = true;
    // MIN over an empty table still returns one row, holding NULL, so both tests are needed to
    // know that a row exists. If the blank brought a row along, the first one is updated instead
    // of a second being added.
    if (prvi.isValid() && !prvi.isNull()) {
        QStringList dodele;
        for (const QString& ime : imena)
            dodele << ime + QStringLiteral(" = ?");
        // The rowid goes last because its placeholder is last. For Sifra and Firma the statement
        // reads SET "Sifra" = ?, "Firma" = ? WHERE rowid = ?, with three values bound. When no
        // column matches, nothing is run and the row stays as it is.
        if (!dodele.isEmpty())
            ok = plate.execute(QStringLiteral("UPDATE Firma SET %1 WHERE rowid = ?").arg(dodele.join(QStringLiteral(", "))),
                               vrednosti + QVariantList{prvi});
    } else if (!imena.isEmpty()) {
        QStringList mesta;
        for (int i = 0; i < imena.size(); ++i)
            mesta << QStringLiteral("?");
        ok = plate.execute(QStringLiteral("INSERT INTO Firma (%1) VALUES (%2)")
                               .arg(imena.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                           vrednosti);
    } else {
        // With no row and no matching column, a row of default values is still added, so the table
        // does not stay empty.
        ok = plate.execute(QStringLiteral("INSERT INTO Firma DEFAULT VALUES"));
    }
    if (!ok)
        greska(0, plate.lastErrorText());
    return nova;
}

// The grid is detached while the form edits the firm, then the list is read again and placed back
// on the code in txtKnj. The false passed to the form sets this call apart from the one in
// NovoKnjigovodstvo, which passes true for a new firm.
void frmKnj::UrediFirmu()
{
    if (!smeAdministraciju())
        return;
    lista->setModel(nullptr);
    vrk::app::otvoriFormu(QStringLiteral("frmKorisnici"), {txtKnj->text(), txtGodina->text(), false}, true);
    ponovoOtvoriListu();
    m_firms->moveFirst();
    if (!m_firms->eof())
        m_firms->find(QStringLiteral("Sifra = '") + txtKnj->text() + u'\'');
}

// ---- a new fiscal year -----------------------------------------------------

void frmKnj::cmdGodina_Click()
{
    if (!smeAdministraciju())
        return;
    const QString godina = txtGodina->text().trimmed();
    const QString sifra = txtKnj->text();
    vrk::ado::Connection* c = sistem();
    if (!c) {
        MojModul::PrijaviGresku(QStringLiteral("frmKnj.cmdGodina"), 0, QStringLiteral("Sistemska baza nije otvorena."),
                                true, true);
        return;
    }
    QSqlQuery q;
    // The query looks for the year whatever its activity. An existing row leads only to the offer
    // to set it active; a new year is started only when there is none.
    if (!c->select(q, QStringLiteral("SELECT Id FROM Godine WHERE Sifra = ? AND Godina = ?"), {sifra, godina})) {
        MojModul::PrijaviGresku(QStringLiteral("frmKnj.cmdGodina"), 0, c->lastErrorText(), true, true);
        return;
    }
    if (q.next()) {
        // The Id is copied out before finish(), which ends the result set it is read from. The
        // query is closed before the question so that no open read is left on the table while the
        // user decides and the UPDATE runs.
        const QVariant id = q.value(0);
        q.finish();
        if (vrk::showMessage(QStringLiteral("Godina već postoji ali je trenutno neaktivna, da li želite da Arhivirate "
                                            "ovu godina"),
                             vrk::MsgQuestion | vrk::MsgYesNo, QStringLiteral("Aktiviranje godine"))
                == vrk::MsgYes
            && !c->execute(QStringLiteral("UPDATE Godine SET Aktivno = 1 WHERE Id = ?"), {id}))
            MojModul::PrijaviGresku(QStringLiteral("frmKnj.cmdGodina"), 0, c->lastErrorText(), true, true);
        return;
    }
    q.finish();
    QString naziv;
    // The name only completes the question. Without a current row in the list it stays empty, and
    // the field is not read.
    if (m_firms && m_firms->isOpen() && !m_firms->eof() && !m_firms->bof())
        naziv = m_firms->field(QStringLiteral("Firma")).toString();
    if (vrk::showMessage(QStringLiteral("Otvaranje knjigovodstva za novu ") + godina
                             + QStringLiteral(" poslovnu godinu sa podlogom baze podataka koja je selektovana: ") + naziv,
                         vrk::MsgQuestion | vrk::MsgYesNo | vrk::MsgDefaultButton2, QStringLiteral("Nova poslovna godina"))
        == vrk::MsgYes)
        NovaGodina();
}

// All that can be refused is settled before the ledger code is called: the year's form, an
// existing row, a source year, an opened source and a free target name. Until then a return leaves
// no row and no database behind.
void frmKnj::NovaGodina()
{
    const QString godina = txtGodina->text().trimmed();
    const QString sifra = txtKnj->text();
    const QString tag = QStringLiteral("frmKnj.NovaGodina");
    if (!ispravnaGodina(godina)) {
        MojModul::PrijaviGresku(tag, 0, QStringLiteral("Neispravna godina ") + godina, true, true);
        return;
    }
    vrk::ado::Connection* c = sistem();
    if (!c) {
        MojModul::PrijaviGresku(tag, 0, QStringLiteral("Sistemska baza nije otvorena."), true, true);
        return;
    }
    // Another workstation may have opened the year since the question.
    if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM Godine WHERE Sifra = ? AND Godina = ?"), {sifra, godina}).toInt()
        > 0) {
        vrk::showMessage(QStringLiteral("Godina već postoji ali je trenutno neaktivna, pozovite VRK za aktiviranje "
                                        "Arhiviranih godina"),
                         vrk::MsgInformation);
        return;
    }
    // The source: the nearest earlier active year.
    QSqlQuery q;
    // Only the first row of the descending order is read. With 2021, 2022 and 2024 active, opening
    // 2023 takes 2022 as its source and opening 2025 takes 2024.
    if (!c->select(q, QStringLiteral("SELECT Godina, Baza, Konekcija FROM Godine WHERE Sifra = ? AND Aktivno <> 0 "
                                     "AND Godina < ? ORDER BY Godina DESC"),
                   {sifra, godina})) {
        MojModul::PrijaviGresku(tag, 0, c->lastErrorText(), true, true);
        return;
    }
    if (!q.next()) {
        q.finish();
        vrk::showMessage(QStringLiteral("Ne postoji ranija otvorena godina za ovog korisnika"), vrk::MsgInformation);
        return;
    }
    // The three values are copied before the query is finished, because opening the source year
    // below affects the system connection the query runs on.
    const QString staraGodina = q.value(0).toString().trimmed();
    const QString staraBaza = q.value(1).toString();
    const QString sablon = q.value(2).toString();
    q.finish();
    std::unique_ptr<vrk::ado::Connection> izvor;
    // izvor may still be null when this fails, so the message asks for its error text only if it
    // was created.
    if (!MojModul::OtvoriBazuGodine(izvor, sifra, staraGodina)) {
        MojModul::PrijaviGresku(tag, 0,
                                QStringLiteral("Baza godine %1 se ne otvara: ").arg(staraGodina)
                                    + (izvor ? izvor->lastErrorText() : QString()),
                                true, true);
        return;
    }
    // A file database gets a name derived from the source's own path and the two years; on a
    // server it is derived from the firm's code and the new year. The file check further down
    // applies only to the first case.
    const bool fajl = izvor->dialect() == vrk::ado::Dialect::Sqlite;
    const QString predlog = fajl ? vrk::ledger::predlogNoveBaze(izvor->spec().database, staraGodina, godina)
                                 : vrk::ledger::imeServerskeBaze(sifra, godina);
    QString cilj = predlog;
    // OK takes the proposal as it stands.
    if (!vrk::MessageService::instance().inputTextWithProposal(
            QStringLiteral("Kreiranje baze podataka za novu godinu pod imenom: ") + predlog,
            QStringLiteral("Nova godina"), cilj)
        || cilj.trimmed().isEmpty())
        return;
    cilj = cilj.trimmed();
    // The same text serves twice: for a file found here, and when otvoriNovuGodinu itself reports
    // that the target already existed.
    const QString postoji = QStringLiteral("Baza podataka pod imenom ") + cilj
                            + QStringLiteral(" POSTOJI!!! NEMOŽETE NASTAVITI POSTUPAK OTVARANJA GODINE!");
    // A file an interrupted opening left under the name is not a year:
    // the opening removes it.
    if (fajl && QFileInfo::exists(cilj) && !vrk::ledger::ostatakPrekinuteGodine(cilj)) {
        vrk::showMessage(postoji, vrk::MsgCritical);
        return;
    }
    // Opening the source year closes the system connection behind it.
    c = sistem();
    if (!c) {
        MojModul::PrijaviGresku(tag, 0, QStringLiteral("Sistemska baza nije otvorena."), true, true);
        return;
    }
    vrk::ledger::NovaGodinaZahtev z;
    z.sifra = sifra;
    z.godina = godina;
    z.cilj = cilj;
    z.bazaStara = staraBaza;
    z.sablon = sablon;
    if (!vrk::db::runState().KonekcijaBaze.isEmpty())
        z.zabranjene << vrk::db::runState().KonekcijaBaze;
    // The wait cursor is restored before any message is shown. Qt stacks override cursors, so
    // every set needs its restore, and a return placed between the two would leave the cursor
    // waiting.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const vrk::ledger::NovaGodinaIshod r = vrk::ledger::otvoriNovuGodinu(*c, *izvor, z);
    QApplication::restoreOverrideCursor();
    // The source year's connection is released before the outcome is handled, so it is no longer
    // held when the working database is reopened.
    izvor.reset();
    if (!r.ok) {
        if (r.postojala)
            vrk::showMessage(postoji, vrk::MsgCritical);
        else
            MojModul::PrijaviGresku(r.tag, 0, r.greska, true, true);
        return;
    }
    // The database name comes from the outcome and not from cilj, so the program continues with
    // the name the opening reports.
    PrazniBazu(r.baza, sablon);
    // The dialog returns as after a choice of the new year, so the opener
    // stores the same firm, year and database as the steps above.
    Knjigovodstvo = sifra;
    Godina = godina;
    KonekcijaGod = sablon;
    OK = true;
    m_novaGodina = true;
    // accept() closes the dialog with an accepted result, so the fields above must be filled
    // before it: whoever opened the dialog reads them after that.
    hide();
    accept();
}

// The new year becomes the working one: the run's database and year, this
// workstation's choice, the captions, and the working database reopened
// when one is open.
void frmKnj::PrazniBazu(const QString& baza, const QString& sablon)
{
    // The state is set before the captions are made, because naslovKnjigovodstva is given
    // s.Godina, which must already hold the new year.
    auto& s = appState();
    s.ImeBaze = baza;
    s.Godina = vrk::app::fixedYear(txtGodina->text().trimmed());
    vrk::app::zapamtiIzbor(txtKnj->text(), sablon);
    s.NaslovKnjigovodstva = vrk::app::naslovKnjigovodstva(s.NazivFirme, s.MestoFirme, s.SifraFirme, s.Godina);
    // The main window may not exist yet when the chooser is used, so its captions are set only if
    // there is one.
    if (frmMain* glavna = Module1::GlavnaForma()) {
        glavna->setWindowTitle(vrk::app::programTitle() + QStringLiteral(" - ") + s.NazivFirme);
        glavna->prikaziNaslovKnjigovodstva();
    }
    // Without an open working database nothing is reopened. If no connection string is found for
    // this firm and year, KonekcijaBaze keeps its value and the present database stays in use.
    if (vrk::app::radnaKonekcija()) {
        const QString konekcija = MojModul::KonekcijaFirmeGodine(txtKnj->text(), s.Godina);
        if (!konekcija.isEmpty()) {
            vrk::db::runState().KonekcijaBaze = konekcija;
            bool kraj = false;
            MojModul::OpenDatabaseVRK(false, kraj);
        }
    }
}
