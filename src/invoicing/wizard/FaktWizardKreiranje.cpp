// Step 3 of the wizard: the return or the document written from the
// selection, or for the warehouse system a return announcement in the
// presale database.  Each is one transaction: a failure writes nothing.
#include "invoicing/wizard/frmFaktWizard.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/IznosReda.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/ArrayModel.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

namespace {

// Shown from two places: the check before the question and the repeated check inside the
// transaction.
const QString kPosted = QStringLiteral("Dokument u koji kopirate stavke je proknjižen ili fiskalizovan");

// Reads a quantity from the selection, with a comma or a point as the decimal sign. ima comes back
// false for zero as well as for unreadable text, and the callers skip such a line: "2,5" is
// written as 2.5, while "0" or an empty entry writes nothing.
Money kolicinaIzbora(const QVariant& v, bool* ima)
{
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    *ima = ok && d != 0;
    return ok ? Money::fromDouble(d) : Money();
}

// Maps a location to the Centar stored in the announcement head: 1033 gives 3, 1021 gives 2, and a
// location not named here gives 1.
int centar(const QString& objekat)
{
    static const QStringList treci = {QStringLiteral("1033"), QStringLiteral("1031"), QStringLiteral("40411"),
                                      QStringLiteral("10930")};
    if (treci.contains(objekat))
        return 3;
    return objekat == QLatin1String("1021") ? 2 : 1;
}

} // namespace

// Writes the selection into a new document or adds it to an open one. The checks and the question
// to the user come before the transaction, so no lock is held while a dialog waits; what they
// found is therefore checked again under the lock. From there dalje carries success from step to
// step, and the first failure skips the rest and rolls everything back.
void frmFaktWizard::KreirajFakt()
{
    const app::Opcije& o = app::opcije();
    // Goods without a location would go into stock rows of no warehouse.
    const QString objekat = txtZagl[2]->text().trimmed();
    if (objekat.isEmpty()) {
        showMessage(QStringLiteral("Upišite objekat u polje \"Objekat:\": dokument bez objekta se ne može kreirati."),
                    MsgExclamation, QStringLiteral("Kreiranje Faktura / povrat"));
        txtZagl[2]->setFocus();
        return;
    }
    // The announcement goes its own way from here, with its own question and its own checks.
    if (o.OpcijaOmra && chkNajava->isChecked()) {
        KreirajNajavu();
        return;
    }
    {
        const QVariant n = m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {objekat});
        // Only a definite count of zero stops the work. If the query itself fails, the result is
        // invalid, its error is cleared below and the writing goes on.
        if (n.isValid() && n.toInt() == 0) {
            showMessage(QStringLiteral("Objekat ") + objekat + QStringLiteral(" ne postoji u šifarniku objekata."),
                        MsgExclamation, QStringLiteral("Kreiranje Faktura / povrat"));
            txtZagl[2]->setFocus();
            return;
        }
        m_conn->clearErrors();
    }
    const QString broj = txtZagl[0]->text();
    const QString glavaTabela = mTabelaStavki + u'0';
    // A return is written as 231 and looked for among the returns, so that
    // its negative lines never go into a sales invoice of that number.
    const int tip = mPromenaDok == 225 && mTip == 0 ? 231 : mPromenaDok;
    ado::Connection& c = *m_conn;
    // Zero means that no such document exists; otherwise this is the Broj of its head, the key
    // under which its lines are stored.
    qint32 postojeci = 0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Broj, Protokol, Knjizeno, Jikr FROM %1 WHERE Promena = ? AND Dokument = ?")
                             .arg(glavaTabela),
                      {tip, broj})) {
            MojModul::PrijaviGresku(QStringLiteral("KreirajFakt"), 0, c.lastErrorText(), true, true, &c);
            return;
        }
        if (q.next()) {
            postojeci = q.value(0).toInt();
            // Any one of the three closes the document to new lines: a Protokol other than zero,
            // Knjizeno set, or a Jikr that is not empty.
            if (MojModul::NzCeo(q.value(1)) != 0 || MojModul::NzDaNe(q.value(2))
                || !MojModul::NzTekst(q.value(3)).isEmpty()) {
                showMessage(kPosted, MsgExclamation, QStringLiteral("Kreiranje Faktura / povrat"));
                return;
            }
        }
    }
    // The user agrees to one of two things, adding or creating. The comparison with postojeci
    // inside the transaction holds the code to that answer.
    const QString pitanje = postojeci ? QStringLiteral("Dodavanje stavki u dokument pod brojem ") + broj
                                      : QStringLiteral("Kreiranje NOVOG dokumenta pod brojem ") + broj;
    if (showMessage(pitanje, MsgYesNo, QStringLiteral("Kreiranje Faktura / povrat")) != MsgYes)
        return;

    const QDate datum = MojModul::NzDatum(txtZagl[1]->text());
    if (!datum.isValid()) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajFakt"), 0,
                                QStringLiteral("Datum dokumenta nije ispravan: ") + txtZagl[1]->text(), true, true);
        return;
    }
    // The start date itself already counts as a day with tax.
    const bool porez = o.PdvAktivan && datum >= o.DatumPocetkaPdv;
    // The columns are read once, ahead of the transaction, because the line table may lack RabatEx
    // or NabCena and an INSERT naming a missing column would fail.
    const QStringList koloneStavki = db::catalogColumns(c, mTabelaStavki);
    const bool rabatEx = o.OpcijaOmra && MojModul::PostojiPolje(koloneStavki, QStringLiteral("RabatEx"));
    // A return's lines keep the purchase price their sale took the goods off at.
    const bool nabCena = mTip == 0 && m_izbor->count(2) > 10
                         && MojModul::PostojiPolje(koloneStavki, QStringLiteral("NabCena"));
    qint32 brojDok = postojeci;
    bool uspeh = false;
    QString greska;
    QString odbijeno;
    {
        // The block limits the life of the transaction, so that messages are shown after it has
        // ended.
        ado::Transaction tr(c);
        // The numbering lock is taken before any number is read or chosen, and is not attempted if
        // the transaction did not start.
        bool dalje = tr.isActive() && db::lockNumbering(c);
        // The head read again with its row held: another workstation may
        // have posted, fiscalised, deleted or made it while the question
        // waited.  Lines go only into the head the user agreed to.
        if (dalje) {
            QString sql = QStringLiteral("SELECT Broj, Protokol, Knjizeno, Jikr FROM %1 WHERE Promena = ? AND Dokument = ?")
                              .arg(glavaTabela);
            // The clause is added for Postgres alone; it holds the head row until the transaction
            // ends.
            if (c.dialect() == ado::Dialect::Postgres)
                sql += QStringLiteral(" FOR UPDATE");
            QSqlQuery q;
            dalje = c.select(q, sql, {tip, broj});
            if (dalje) {
                const bool ima = q.next();
                // Zero again stands for no head, so one comparison covers the cases. Agreed 0 and
                // now 17 means another workstation created it; agreed 17 and now 0 means it was
                // deleted; agreed 17 and now 18 is also reported as deleted, since the head agreed
                // to is gone.
                const qint32 sada = ima ? q.value(0).toInt() : 0;
                const bool zakljucan = ima
                                       && (MojModul::NzCeo(q.value(1)) != 0 || MojModul::NzDaNe(q.value(2))
                                           || !MojModul::NzTekst(q.value(3)).isEmpty());
                // Ends the reading, so that the statements that follow on this connection do not
                // meet an open result.
                q.finish();
                if (zakljucan)
                    odbijeno = kPosted;
                else if (sada != postojeci)
                    odbijeno = postojeci ? QStringLiteral("Dokument pod brojem %1 je u međuvremenu obrisan: stavke nisu "
                                                          "upisane.")
                                               .arg(broj)
                                         : QStringLiteral("Dokument pod brojem %1 je u međuvremenu upisan na drugom "
                                                          "računaru: stavke nisu upisane.")
                                               .arg(broj);
                // A refusal is handled like a failure: the steps below are skipped and the
                // transaction is rolled back. The text in odbijeno then selects the message.
                dalje = odbijeno.isEmpty();
            }
        }
        if (dalje && !postojeci) {
            qint32 najveci = 0;
            // The head table's own counter, under the name the invoice form uses.
            const QString brojac = mTabelaStavki.compare(QLatin1String("Racun"), Qt::CaseInsensitive) == 0
                                       ? QStringLiteral("Racun0")
                                       : glavaTabela;
            brojDok = MojModul::DajBrojacTabele(brojac, c, false, najveci);
            // The counter may give no usable number or one already taken in the head table; the
            // next number is then worked out from the table itself.
            if (brojDok <= 0 || MojModul::PostojiBroj(c, glavaTabela, brojDok))
                brojDok = MojModul::DajSledeciBroj(c, glavaTabela);
            // Stays NULL unless this is a return under OpcijaOmra with a type chosen in the list.
            QVariant tipPovrata;
            if (tip == 231 && o.OpcijaOmra && cboTipPovrata->currentIndex() >= 0)
                tipPovrata = cboTipPovrata->currentData();
            // The date is bound twice, for Datum and for Valuta. PartnerGk is NULL without
            // OpcijaOmra, and Iznos starts at 0.
            dalje = c.execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, TipPovrataId, Dokument, Objekat, Datum, "
                                             "Valuta, Partner, PartnerGk, Putnik, SaPorezom, TipkPDV, TipuPDV, Iznos) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 0)")
                                  .arg(glavaTabela),
                              {brojDok, tip, tipPovrata, broj.left(10), objekat, datum, datum,
                               txtZagl[3]->text(), o.OpcijaOmra ? QVariant(txtZagl[5]->text()) : QVariant(),
                               txtZagl[4]->text()});
        }
        // The document's lines by item (to merge into) and its last number.
        QHash<qint32, qint32> poSifri;
        qint32 poslednji = 0;
        // Runs for a new document as well; it then has no lines, so poslednji stays 0 and
        // numbering starts at 1.
        if (dalje) {
            QSqlQuery q;
            dalje = c.select(q, QStringLiteral("SELECT RedBroj, Sifra FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                                    .arg(mTabelaStavki),
                             {brojDok});
            while (dalje && q.next()) {
                poslednji = qMax(poslednji, q.value(0).toInt());
                if (!poSifri.contains(q.value(1).toInt()))
                    poSifri.insert(q.value(1).toInt(), q.value(0).toInt());
            }
        }
        for (int r = 0; dalje && r < m_izbor->count(1); ++r) {
            bool ima = false;
            const Money kolicina = kolicinaIzbora(m_izbor->value(r, 2), &ima);
            if (!ima)
                continue;
            const qint32 sifra = MojModul::NzCeo(m_izbor->value(r, 8));
            // In an existing document a repeated item adds to its line instead of making another:
            // -2 there and -3 selected give -5. In a new document each selected line is written
            // separately, even if the item repeats.
            if (postojeci && poSifri.contains(sifra)) {
                dalje = c.execute(QStringLiteral("UPDATE %1 SET Kolicina = COALESCE(Kolicina, 0) + ? WHERE Broj = ? "
                                                 "AND RedBroj = ?")
                                      .arg(mTabelaStavki),
                                  {kolicina.toDouble(), brojDok, poSifri.value(sifra)});
                continue;
            }
            ++poslednji;
            const Money cena = MojModul::NzIznos(m_izbor->value(r, 3));
            // The list of columns and the list of values grow side by side. A column added to one
            // must be added to the other at the same place, since the values are bound by
            // position.
            QString kolone = QStringLiteral("Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, Stopa, Operater");
            QVariantList v{brojDok,
                           poslednji,
                           sifra,
                           kolicina.toDouble(),
                           QVariant::fromValue(cena),
                           QVariant::fromValue(iznosReda(cena, kolicina)),
                           MojModul::NzBroj(m_izbor->value(r, 4)),
                           MojModul::NzTekst(m_izbor->value(r, 6)),
                           MojModul::NzBroj(m_izbor->value(r, 7)),
                           int(app::appState().KorisnikId)};
            if (rabatEx) {
                kolone += QStringLiteral(", RabatEx");
                v << MojModul::NzBroj(m_izbor->value(r, 5));
            }
            // Column 10 holds a purchase price for returns only; for an assortment UcitajStavke
            // puts zero there, and nabCena is false.
            if (nabCena) {
                kolone += QStringLiteral(", NabCena");
                v << QVariant::fromValue(MojModul::NzIznos(m_izbor->value(r, 10)));
            }
            // Without tax the column is left out of the statement, so the table's own default
            // applies.
            if (porez) {
                kolone += QStringLiteral(", Porez");
                v << 1;
            }
            // One placeholder for each value, so that the optional columns need no separate
            // statements.
            QStringList mesta;
            for (int i = 0; i < v.size(); ++i)
                mesta << QStringLiteral("?");
            dalje = c.execute(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(mTabelaStavki, kolone, mesta.join(QStringLiteral(", "))),
                v);
            // Remembers the line just added, so that the same item further down the selection
            // merges into it.
            if (postojeci)
                poSifri.insert(sifra, poslednji);
        }
        // The commit is tried only when each step succeeded, and its own failure counts as failure
        // of the whole.
        uspeh = dalje && tr.commit();
        if (!uspeh) {
            // The error text is taken before the rollback, which is another operation on the same
            // connection and could replace it.
            greska = c.lastErrorText();
            tr.rollback();
        }
    }
    // Told once the transaction is over.
    if (!odbijeno.isEmpty()) {
        c.clearErrors();
        showMessage(odbijeno, MsgExclamation, QStringLiteral("Kreiranje Faktura / povrat"));
        return;
    }
    if (!uspeh) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajFakt"), 0, QStringLiteral("Dokument nije upisan: ") + greska, true,
                                true, &c);
        return;
    }
    // Set before accept(), so that code reacting to the closing of the dialog already finds the
    // number. It is the Broj of the head, not the document number the user typed.
    mNoviBroj = brojDok;
    hide();
    accept();
    // When mIzFakture is set the wizard just closes; otherwise the document is opened in the
    // invoice form.
    if (!mIzFakture)
        app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225, QStringLiteral("Racun"), broj, 0});
}

// Writes the return as an announcement in the presale database. The wizard's own connection is
// only read here, for the order number, while every insert and update goes through prs, so a
// single transaction on prs covers all that is written. As in KreirajFakt, the question is asked
// before the transaction begins.
void frmFaktWizard::KreirajNajavu()
{
    const QString broj = txtZagl[0]->text();
    auto greska = [](const QString& tekst, const ado::Connection* c = nullptr) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajNajavu"), 0, tekst, true, true, c);
    };
    // The order behind the returned invoice.
    qint32 orderId = 0;
    {
        QSqlQuery q;
        // Searches under mPromenaDok, not 231, because the invoice is sought and not its return.
        // Only the first six characters of the number are used, so 123456-1 finds 123456.
        if (!m_conn->select(q, QStringLiteral("SELECT OrderID FROM %1 WHERE Promena = ? AND Dokument = ?")
                                   .arg(mTabelaStavki + u'0'),
                            {mPromenaDok, broj.left(6)})) {
            greska(m_conn->lastErrorText(), m_conn);
            return;
        }
        // An invoice without an order is no error: orderId stays 0 and is stored as NULL.
        if (q.next() && !q.value(0).isNull())
            orderId = q.value(0).toInt();
    }
    // The connection string is loaded on first need and kept for later calls.
    if (app::PrsKonekcija().isEmpty())
        modPrs::UcitajBazuPrs();
    ado::Connection prs;
    if (!app::openSideBook(prs, app::PrsKonekcija())) {
        greska(prs.lastErrorText());
        return;
    }
    // The same shortened number is used for the duplicate check and for the insert. If the two
    // differed, a number longer than ten characters would never be recognised as already
    // announced.
    const QString brFakture = broj.left(10);
    const QString naslov = QStringLiteral("Kreiranje Najave za povrat");
    {
        const QVariant n = prs.scalar(QStringLiteral("SELECT COUNT(*) FROM Najava0 WHERE BrFakture = ?"), {brFakture});
        // COUNT always returns a row, so an invalid result means that the query failed. The work
        // stops, because an existing announcement could not be ruled out.
        if (!n.isValid()) {
            greska(prs.lastErrorText(), &prs);
            return;
        }
        if (n.toInt() > 0) {
            showMessage(QStringLiteral("Najava po povratu ") + broj + QStringLiteral(" već postoji "), MsgInformation,
                        naslov);
            return;
        }
    }
    if (showMessage(QStringLiteral("Kreiranje NOVE najave po povratu br. ") + broj, MsgYesNo | MsgQuestion, naslov)
        != MsgYes)
        return;

    const QDate datum = MojModul::NzDatum(txtZagl[1]->text());
    if (!datum.isValid()) {
        greska(QStringLiteral("Datum dokumenta nije ispravan: ") + txtZagl[1]->text());
        return;
    }
    // Both an empty choice and the entry at index 0 are stored as NULL.
    const QVariant tipPovrata = cboTipPovrata->currentIndex() > 0 ? cboTipPovrata->currentData() : QVariant();
    qint32 najava = 0;
    QString dokument;
    bool uspeh = false;
    QString razlog;
    {
        ado::Transaction tr(prs);
        bool dalje = tr.isActive();
        if (dalje) {
            // Dokument is to equal Broj, which is known only once the row is inserted. A
            // provisional number fills the field until then: if 501 was provisional and the
            // database assigned 503, the update below sets Dokument to 503.
            const qint32 privremeni = MojModul::DajSledeciBroj(prs, QStringLiteral("Najava0"));
            QSqlQuery q;
            // The insert runs as a query because RETURNING hands back the new Broj as a row. If no
            // row comes, there is no key for the lines and the step counts as failed.
            dalje = prs.select(q,
                               QStringLiteral("INSERT INTO Najava0 (Dokument, BrFakture, Objekat, Centar, Datum, "
                                              "DatumDolaska, Partner, PartnerGk, Putnik, Iznos, Tip, TipWms, FirmaId, "
                                              "Prioritet, Status, TipPovrataId, OrderID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, 0, 1, '1', ?, 0, 0, ?, ?) RETURNING Broj"),
                               {QString::number(privremeni), brFakture, txtZagl[2]->text(), centar(txtZagl[2]->text()),
                                datum, QDate::currentDate(), txtZagl[3]->text(), txtZagl[5]->text(), txtZagl[4]->text(),
                                app::appState().SifraFirme == QLatin1String("41") ? 40 : 10, tipPovrata,
                                orderId ? QVariant(orderId) : QVariant()})
                    && q.next();
            if (dalje) {
                najava = q.value(0).toInt();
                // The result is closed before the next statement on the same connection.
                q.finish();
                dalje = prs.execute(QStringLiteral("UPDATE Najava0 SET Dokument = ? WHERE Broj = ?"),
                                    {QString::number(najava), najava});
            }
        }
        // Goes over the same selection as KreirajFakt but never merges: a repeated item gets one
        // row per selected line.
        for (int r = 0; dalje && r < m_izbor->count(1); ++r) {
            bool ima = false;
            const Money kolicina = kolicinaIzbora(m_izbor->value(r, 2), &ima);
            if (!ima)
                continue;
            // The selection holds a return as a negative quantity, but the announcement states it
            // as a positive one: -3 becomes 3 in Najavljeno. Kolicina starts at 0.
            dalje = prs.execute(QStringLiteral("INSERT INTO NajavaSt (Broj, Sifra, Najavljeno, Kolicina, Cena, Rabat, "
                                               "RabatEx) VALUES (?, ?, ?, 0, ?, ?, ?)"),
                                {najava, MojModul::NzCeo(m_izbor->value(r, 8)),
                                 (kolicina < Money() ? -kolicina : kolicina).toDouble(),
                                 QVariant::fromValue(MojModul::NzIznos(m_izbor->value(r, 3))),
                                 MojModul::NzBroj(m_izbor->value(r, 4)), MojModul::NzBroj(m_izbor->value(r, 5))});
        }
        // The number shown to the user is read back from the row itself, while the transaction is
        // still open.
        if (dalje)
            dokument = MojModul::NzTekst(prs.scalar(QStringLiteral("SELECT Dokument FROM Najava0 WHERE Broj = ?"), {najava}));
        uspeh = dalje && tr.commit();
        if (!uspeh) {
            // Kept before the rollback for the final message, as in KreirajFakt.
            razlog = prs.lastErrorText();
            tr.rollback();
        }
    }
    // Told once the transaction is over.
    if (!uspeh) {
        greska(QStringLiteral("Najava nije upisana: ") + razlog, &prs);
        return;
    }
    // Here the number belongs to the announcement in the presale database, not to a document in
    // the wizard's own tables.
    mNoviBroj = najava;
    showMessage(QStringLiteral("Najava po povratu kreirana, otvorite najave i trazite dokument br: ") + dokument,
                MsgOkOnly);
    hide();
    accept();
}

} // namespace vrk::invoicing
