// Step 1 of the wizard: the sources (the customer's documents, or the
// assortments), the lines of the source the list stands on, the selection;
// and the entry grid of step 2 with its quantity check.
#include "invoicing/wizard/frmFaktWizard.h"

#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/Money.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace vrk::invoicing {

namespace {

// The order of these eleven names is a contract. UcitajStavke fills a recordset in this order,
// PrenesiSelektovane copies it column by column into m_izbor, and the checks and the inserts then
// address columns by number: 2 quantity, 3 price, 4 Rabat, 5 RabatEx, 6 Tarifa, 7 Stopa, 8 Sifra,
// 9 Maksimum. Moving a name means changing both SELECTs, the type table and those numbers
// together.
const QStringList kKolone = {QStringLiteral("Artikal"), QStringLiteral("NazivArtikla"), QStringLiteral("Kolicina"),
                             QStringLiteral("Cena"),    QStringLiteral("Rabat"),        QStringLiteral("RabatEx"),
                             QStringLiteral("Tarifa"),  QStringLiteral("Stopa"),        QStringLiteral("Sifra"),
                             QStringLiteral("Maksimum"), QStringLiteral("NabCena")};
// A returned line's purchase price travels with the selection, unseen.
constexpr int kNabCena = 10;

// A retail price net of the tariff's total rate, to 4 decimals half to
// even: price x 100 / (100 + rate).
Money bezPoreza(Money mpCena, Money stopa)
{
    // The product is formed in 128 bits because units times 100 times Scale can pass the 64-bit
    // range for a large price. Scale cancels out in the division: a price of 120 at a rate of 20
    // gives 120 x 100 / 120 = 100.
    const __int128 n = static_cast<__int128>(mpCena.units()) * 100 * Money::Scale;
    const int64_t d = 100 * Money::Scale + stopa.units();
    // A rate of -100 or lower would make the divisor zero or negative, so the price comes back
    // unchanged.
    if (d <= 0)
        return mpCena;
    return Money::fromUnits(roundedDivide(n, d, Rounding::HalfEven));
}

// Reads a number from a grid or recordset value, whether it is text, Money or a plain number. The
// optional ok tells an unreadable or missing value from a real zero, which
// gridUnos_BeforeColUpdate needs in order to refuse bad input.
double broj(const QVariant& v, bool* ok = nullptr)
{
    if (v.typeId() == QMetaType::QString) {
        // Typed text may use a comma or a point, so "2,5" and "2.5" both give 2.5. Text with both,
        // such as "1.234,5", turns into "1.234.5" and fails, as empty text does.
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t.toDouble(ok);
    }
    // For a value that is not text, ok says just that a value is present.
    if (ok)
        *ok = !v.isNull() && v.isValid();
    // Money is a user type inside QVariant, so its own conversion is called here instead of
    // QVariant's.
    if (v.canConvert<Money>() && v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

} // namespace

// True when the list is open and stands on a real row. The code that reads m_wRs0->value() for the
// current source tests this first, since before the first or after the last row there is nothing
// to read.
bool frmFaktWizard::naIzvoru() const
{
    return m_wRs0 && m_wRs0->isOpen() && !m_wRs0->bof() && !m_wRs0->eof();
}

// Puts the list on the zero-based row red and loads the lines of that source, so list and lines
// move together.
void frmFaktWizard::pomeriListu(qint64 red)
{
    if (!m_wRs0 || !m_wRs0->isOpen())
        return;
    // The move is relative, so going to the first row beforehand turns red into an absolute
    // position. Row 0 needs no further move.
    if (m_wRs0->moveFirst() && red > 0)
        m_wRs0->move(red);
    if (naIzvoru())
        UcitajStavke();
}

void frmFaktWizard::OtvoriListu()
{
    const app::Opcije& o = app::opcije();
    // The grid and its model let go of the old recordset before the assignment below destroys it;
    // the model was given a raw pointer and would otherwise be left pointing at freed memory.
    gridZaglavlje->setModel(nullptr);
    m_modelListe->setRecordset(nullptr);
    m_wRs0 = std::make_unique<ado::Recordset>();
    bool ok = false;
    if (mTip == 0) {
        // The head table is the line table's name with a 0 appended, so Racun gives Racun0.
        // Without OpcijaOmra the Partner column is read under the name PartnerGk, which keeps the
        // set of fields the same. Dokument has to stay first, because txtFaktura_Change reads it
        // by index 0.
        ok = m_wRs0->open(QStringLiteral("SELECT Dokument, Datum, Iznos, Broj, Objekat, Putnik, %1 AS PartnerGk FROM %2 "
                                         "WHERE Partner = ? ORDER BY Datum DESC")
                              .arg(o.OpcijaOmra ? QStringLiteral("PartnerGk") : QStringLiteral("Partner"),
                                   mTabelaStavki + u'0'),
                          *m_conn, ado::CursorType::Static, ado::LockType::ReadOnly, {txtKupac->text()});
    } else {
        ok = m_wRs0->open(QStringLiteral("SELECT * FROM Asortiman0 ORDER BY Asortiman"), *m_conn,
                          ado::CursorType::Static, ado::LockType::ReadOnly);
    }
    // A list that cannot be opened ends the operation without a word.
    if (!ok)
        return;
    m_modelListe->setRecordset(m_wRs0.get());
    gridZaglavlje->setModel(m_modelListe);
    gridZaglavlje->retrieveFields();
    if (mTip == 0) {
        for (const auto& [ime, sirina] : {std::pair{"Dokument", 1240}, {"Datum", 920}, {"Iznos", 920}})
            if (DataGridColumn* c = gridZaglavlje->column(QString::fromLatin1(ime)))
                c->setWidth(sirina);
    } else {
        if (QApplication::activeWindow() == this)
            txtAsort->setFocus();
        if (o.Pekar) {
            // The customer's own assortment is looked up over conBaza when that connection is set,
            // and over the wizard's connection otherwise.
            ado::Connection* c = db::runState().conBaza ? db::runState().conBaza : m_conn;
            const QVariant a =
                c->scalar(QStringLiteral("SELECT AsortimanId FROM Partneri WHERE Partner = ?"), {txtZagl[3]->text()});
            // This lookup is a convenience: when it brings no value, the text stays as it was and
            // the operation goes on, so an error it left is cleared.
            c->clearErrors();
            if (!a.isNull() && a.isValid())
                txtAsort->setText(QString::number(a.toInt()));
        }
    }
    gridZaglavlje->show();
    // A number already in txtAsort decides which row is sought; without one the list starts on its
    // first row. Either way the lines are loaded through pomeriListu.
    if (mTip == 2 && !txtAsort->text().isEmpty())
        txtAsort_Change();
    else
        pomeriListu(0);
}

// Copies the lines of the current source into a recordset held in memory and shows them in the
// grid. Returns and assortments use different queries, but both deliver their columns in the order
// of kKolone, so the copying loop and the later steps need not know which one ran.
void frmFaktWizard::UcitajStavke()
{
    // Past step 1 the lines must stay as they are, since a reload would replace the recordset and
    // clear the selection made on it.
    if (mKorak > 1 || !naIzvoru())
        return;
    const app::Opcije& o = app::opcije();
    qint32 kljuc = 0;
    if (mTip == 0) {
        kljuc = MojModul::NzCeo(m_wRs0->value(QStringLiteral("Broj")));
    } else {
        kljuc = MojModul::NzCeo(m_wRs0->value(QStringLiteral("Asortiman")));
        // A typed number outranks the row the list stands on. If 77 is typed and the list has no
        // such row, the list falls back to its first row but the key is still 77. Unreadable text
        // gives -1, so that the first row's lines do not appear under it.
        if (!txtAsort->text().trimmed().isEmpty()) {
            bool ok = false;
            kljuc = txtAsort->text().trimmed().toInt(&ok);
            if (!ok)
                kljuc = -1;
        }
    }
    // The same order as in OtvoriListu: detach grid and model first, then replace the recordset
    // they use.
    grid->setModel(nullptr);
    m_modelStavki->setRecordset(nullptr);
    m_rsStavke = std::make_unique<ado::Recordset>();
    // Field types by position, in step with kKolone; the text fields get a length of 100.
    const int tipovi[11] = {int(ado::DataType::VarWChar), int(ado::DataType::VarWChar), int(ado::DataType::Double),
                            int(ado::DataType::Currency), int(ado::DataType::Double),   int(ado::DataType::Double),
                            int(ado::DataType::VarWChar), int(ado::DataType::Double),   int(ado::DataType::Integer),
                            int(ado::DataType::Double),   int(ado::DataType::Currency)};
    for (int i = 0; i < 11; ++i)
        m_rsStavke->appendField(kKolone[i], tipovi[i], tipovi[i] == int(ado::DataType::VarWChar) ? 100 : 0);
    m_rsStavke->open();

    QSqlQuery q;
    bool ok = false;
    if (mTip == 0) {
        // Where the table has no RabatEx, or the option is off, the query selects a literal 0 in
        // its place, so the columns after it keep their positions.
        const bool rabatEx = o.OpcijaOmra && MojModul::PostojiPolje(db::catalogColumns(*m_conn, mTabelaStavki),
                                                                    QStringLiteral("RabatEx"));
        // Each line carries the purchase price at which its sale took the
        // goods off (the posted line's, else the invoice line's), so that
        // the return puts the goods back at the value they left with.
        const bool nabCena =
            MojModul::PostojiPolje(db::catalogColumns(*m_conn, mTabelaStavki), QStringLiteral("NabCena"));
        // The purchase price falls through three sources: 85.50 on the posted line wins over 84 on
        // the invoice line, 84 is used if nothing is posted, and 0 if both are NULL. MAX keeps the
        // subquery to a single value when several posted lines match. Maksimum is the quantity
        // sold, which later limits the return. The left join keeps a line whose item is no longer
        // in Artikli.
        ok = m_conn->select(q,
                            QStringLiteral("SELECT Artikli.Artikal, Artikli.NazivArtikla, rr.Kolicina, rr.Cena, rr.Rabat, "
                                           "%1, rr.Tarifa, rr.Stopa, rr.Sifra, rr.Kolicina AS Maksimum, "
                                           "COALESCE((SELECT MAX(rs.NabCena) FROM RobnoStavke rs INNER JOIN %2 r0 "
                                           "ON r0.Protokol = rs.Protokol AND r0.Knjizeno <> 0 WHERE r0.Broj = rr.Broj "
                                           "AND rs.RedBroj = rr.RedBroj AND rs.Sifra = rr.Sifra), %3, 0) AS NabCena "
                                           "FROM %4 rr LEFT JOIN Artikli ON rr.Sifra = Artikli.Sifra WHERE rr.Broj = ? "
                                           "ORDER BY rr.RedBroj")
                                .arg(rabatEx ? QStringLiteral("rr.RabatEx") : QStringLiteral("0"), mTabelaStavki + u'0',
                                     nabCena ? QStringLiteral("rr.NabCena") : QStringLiteral("NULL"), mTabelaStavki),
                            {kljuc});
        // The return goes back to the location its invoice took the goods
        // from, whatever the client's options.
        mObjekatIzvora = MojModul::NzTekst(m_wRs0->value(QStringLiteral("Objekat")));
        txtZagl[2]->setText(mObjekatIzvora);
        if (o.OpcijaOmra) {
            mPutnikIzvora = MojModul::NzTekst(m_wRs0->value(QStringLiteral("Putnik")));
            mPartnerGkIzvora = MojModul::NzTekst(m_wRs0->value(QStringLiteral("PartnerGk")));
            postaviNajavuPoObjektu(mObjekatIzvora);
        }
    } else {
        // Only items with a stock row at the location; under the bakery
        // option only for a customer of the partner list.
        QVariantList v{txtZagl[2]->text(), kljuc};
        // Placeholders are bound by position: location, assortment key, then the customer if the
        // bakery condition is appended. Maksimum is here the stock at the location. The eleventh
        // column is MPCena, not a purchase price; it serves the price calculation in the loop and
        // is not stored as NabCena.
        QString sql = QStringLiteral("SELECT Artikli.Artikal, Artikli.NazivArtikla, 0 AS Kolicina, a.Cena, a.Rabat, "
                                     "0 AS RabatEx, Artikli.Tarifa, Tarife.ZbirnaStopa, a.Sifra, Stanje.Zalihe, a.MPCena "
                                     "FROM Asortiman a INNER JOIN Artikli ON Artikli.Sifra = a.Sifra "
                                     "LEFT JOIN Tarife ON Tarife.Tarifa = Artikli.Tarifa "
                                     "INNER JOIN Stanje ON Stanje.Sifra = a.Sifra AND Stanje.Objekat = ? "
                                     "WHERE a.Asortiman = ?");
        if (o.Pekar) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Partneri WHERE Partner = ?)");
            v << txtKupac->text();
        }
        ok = m_conn->select(q, sql + QStringLiteral(" ORDER BY a.Sifra"), v);
    }
    if (ok) {
        while (q.next()) {
            m_rsStavke->addNew();
            // The loop stops before column 10, which has its own rule after it.
            for (int i = 0; i < 10; ++i) {
                QVariant v = q.value(i);
                if (i == 3)
                    v = QVariant::fromValue(MojModul::NzIznos(v));
                // Under the bakery option the price of the assortment is replaced by its retail
                // price without tax, taken from columns 10 and 7 of the query.
                if (mTip == 2 && i == 3 && o.Pekar)
                    v = QVariant::fromValue(bezPoreza(MojModul::NzIznos(q.value(10)), MojModul::NzIznos(q.value(7))));
                // Tarife is left-joined, so an item without a tariff row brings NULL as its rate.
                if (mTip == 2 && i == 7)
                    v = MojModul::NzIznos(v).toDouble();
                if (mTip == 2 && i == 9 && o.Pekar && v.isNull())
                    v = 0.0;
                if ((i == 0 || i == 1) && v.isNull())
                    v = QString();
                m_rsStavke->setValue(i, v);
            }
            m_rsStavke->setValue(kNabCena, QVariant::fromValue(mTip == 0 ? MojModul::NzIznos(q.value(kNabCena))
                                                                          : Money()));
            (void)m_rsStavke->update();  // a row held in memory only
        }
        // Adding rows leaves the recordset on the last one; it goes back so that it agrees with
        // the grid, which is set to row 0 below.
        m_rsStavke->moveFirst();
    }
    // Reached after a failed query too: the grid then shows the columns without lines instead of
    // the previous source's lines.
    m_modelStavki->setRecordset(m_rsStavke.get());
    grid->setModel(m_modelStavki);
    grid->retrieveFields();
    grid->clearSelection();
    // The lines stand on their first row, as the recordset does.
    if (grid->rowCount() > 0)
        grid->setCurrentRow(0);
    // Has to follow retrieveFields, because it works on the columns by index.
    PodesiKolone();
    grid->show();
}

// Sets the tick that later sends KreirajFakt into KreirajNajavu. For a return under OpcijaOmra it
// is on for every location but the two named here; in other cases the box is left alone.
void frmFaktWizard::postaviNajavuPoObjektu(const QString& objekat)
{
    if (mTip == 0 && app::opcije().OpcijaOmra)
        chkNajava->setChecked(objekat != QLatin1String("40411") && objekat != QLatin1String("1031"));
}

void frmFaktWizard::PodesiKolone()
{
    // Columns 1 to 5 are used below without a null test, so they must exist.
    if (grid->columnCount() < 6)
        return;
    grid->column(1)->setWidth(4000);
    grid->column(2)->setWidth(840);
    grid->column(3)->setWidth(840);
    grid->column(4)->setWidth(550);
    // Hidden rather than removed, so that the numbering of the columns stays valid.
    if (DataGridColumn* nab = grid->column(kNabCena)) {
        nab->setWidth(0);
        nab->setAllowFocus(false);
        nab->setVisible(false);
    }
    DataGridColumn* rex = grid->column(5);
    if (app::opcije().OpcijaOmra) {
        rex->setWidth(550);
    } else {
        rex->setWidth(0);
        rex->setAllowFocus(false);
        rex->setVisible(false);
    }
}

// Index 0 takes the current line and steps to the next, so repeated clicks walk down the list and
// end on the Next button. Any other index selects all lines at once.
void frmFaktWizard::cmdStavka_Click(int index)
{
    const int n = grid->rowCount();
    if (n <= 0 || grid->currentRow() < 0)
        return;
    if (index == 0) {
        const int r = grid->currentRow();
        grid->selectRow(r, true);
        if (r + 1 < n)
            grid->setCurrentRow(r + 1);
        else
            cmdNext->setFocus();
        return;
    }
    grid->moveFirst();
    QList<int> svi;
    for (int r = 0; r < n; ++r)
        svi << r;
    grid->selectRows(svi);
    if (QApplication::activeWindow() == this)
        cmdNext->setFocus();
}

// Copies the selected lines into m_izbor, the array on which the quantity check and both ways of
// writing the document rely. Values come from the recordset, not the grid, so hidden columns are
// carried too. With nothing selected m_izbor keeps its former content.
void frmFaktWizard::PrenesiSelektovane()
{
    QList<int> redovi = grid->selectedRows();
    if (redovi.isEmpty() || !m_rsStavke || !m_rsStavke->isOpen())
        return;
    // In the order of the lines, not of the selection.
    std::sort(redovi.begin(), redovi.end());
    // The bounds are inclusive: three selected lines give rows 0 to 2 and columns 0 to 10.
    m_izbor->redim(0, int(redovi.size()) - 1, 0, kNabCena);
    m_izbor->setColumnNames(kKolone);
    for (int i = 0; i < redovi.size(); ++i)
        for (int c = 0; c <= kNabCena; ++c) {
            QVariant v = m_rsStavke->valueAt(redovi[i], c);
            // A return starts as the full quantity with a minus sign: 5 sold becomes -5, while
            // Maksimum stays 5.
            if (c == 2 && mTip == 0)
                v = -broj(v);
            m_izbor->setValue(i, c, v);
        }
}

// Builds the columns of the entry grid from those of the source grid, at the same indexes, so that
// column 2 is the quantity in both. Old columns are cleared first, otherwise a second visit to the
// step would double them.
void frmFaktWizard::PripremiUnos()
{
    gridUnos->setModel(nullptr);
    gridUnos->clearColumns();
    for (int i = 0; i < grid->columnCount(); ++i) {
        DataGridColumn* g = grid->column(i);
        DataGridColumn* c = gridUnos->insertColumn(i, g->caption());
        c->setWidth(g->width());
        c->setAlignment(g->alignment());
        c->setVisible(true);
        // The caption is sought as a substring of the list, so part of a listed name would match
        // as well. NabCena is caught by its index.
        if (i == kNabCena || QStringLiteral("Sifra,Tarifa,Stopa").contains(g->caption())) {
            c->setLocked(true);
            c->setAllowFocus(false);
            c->setVisible(false);
        } else if (QStringLiteral("Artikal,NazivArtikla,Cena,Maksimum").contains(g->caption())) {
            c->setLocked(true);
            c->setAllowFocus(false);
        } else {
            // What remains is open for entry and shown in bold: Kolicina, Rabat and RabatEx.
            c->setLocked(false);
            c->setAllowFocus(true);
            QFont f = gridUnos->font();
            f.setBold(true);
            c->setFont(f);
        }
    }
}

// Checks a new quantity before the grid accepts it and refuses it through cancel. With 5 sold, a
// return takes -5 to 0, so 2 and -6 are refused. For an assortment the quantity may not exceed the
// stock in Maksimum, except under the bakery option, where any readable number passes.
void frmFaktWizard::gridUnos_BeforeColUpdate(int column, const QVariant&, const QVariant& newValue, bool* cancel)
{
    if (column == 2) {
        const int red = gridUnos->currentRow();
        bool ok = false;
        const double kolicina = broj(newValue, &ok);
        const double maks = broj(m_izbor->value(red, 9));
        bool prima = false;
        if (ok && red >= 0) {
            if (mTip == 0)
                prima = kolicina <= 0 && kolicina >= -maks;
            else
                prima = app::opcije().Pekar || kolicina <= maks;
        }
        // The verdict starts as refused, so unreadable text or a missing row ends here whatever
        // the options.
        if (!prima) {
            piskni();
            piskni();
            *cancel = true;
            return;
        }
    }
    gridUnos->postMessage(1);
}

// Moves the list to the first document whose number begins with the typed text. The list runs from
// the newest date down, so typing 12 finds the latest of 1250 and 1207.
void frmFaktWizard::txtFaktura_Change()
{
    if (mTip != 0 || txtFaktura[0]->text().isEmpty() || !m_wRs0 || !m_wRs0->isOpen())
        return;
    const QString t = txtFaktura[0]->text();
    // The search reads rows by index and does not move the list until a match is found.
    for (qint64 r = 0; r < m_wRs0->recordCount(); ++r)
        if (MojModul::NzTekst(m_wRs0->valueAt(r, 0)).startsWith(t)) {
            gridZaglavlje->setCurrentRow(int(r));
            pomeriListu(r);
            return;
        }
    // None: the list stands after its last row, the lines stay.
    m_wRs0->moveLast();
    // Standing after the last row makes naIzvoru false, and so txtFaktura_Validate leaves the
    // location alone when the number was not found.
    m_wRs0->moveNext();
}

// Repeats the search on leaving the field, then takes the location and the announcement tick from
// the document found.
void frmFaktWizard::txtFaktura_Validate()
{
    if (mTip != 0)
        return;
    txtFaktura_Change();
    if (!naIzvoru())
        return;
    txtZagl[2]->setText(MojModul::NzTekst(m_wRs0->value(QStringLiteral("Objekat"))));
    postaviNajavuPoObjektu(txtZagl[2]->text());
}

// Finds the assortment by its exact number, unlike the search by beginning used for documents.
void frmFaktWizard::txtAsort_Change()
{
    if (mTip != 2 || txtAsort->text().trimmed().isEmpty() || !m_wRs0 || !m_wRs0->isOpen())
        return;
    bool ok = false;
    const int trazeni = txtAsort->text().trimmed().toInt(&ok);
    // Row 0 is the fallback when the number is unreadable or not in the list; UcitajStavke still
    // goes by the typed text.
    qint64 red = 0;
    for (qint64 r = 0; ok && r < m_wRs0->recordCount(); ++r)
        if (MojModul::NzCeo(m_wRs0->valueAt(r, m_wRs0->fields().indexOf(QStringLiteral("Asortiman")))) == trazeni) {
            red = r;
            break;
        }
    pomeriListu(red);
}

} // namespace vrk::invoicing
