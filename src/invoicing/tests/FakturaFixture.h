/*
 * Seeds a database for invoice tests and drives the invoice engine against it without any windows.
 * A test calls pripremi first, since it opens the database and fixes the table name used by the
 * other helpers, then writes invoices with glava and redovi, and then calls otvori to bind the
 * engine to two recordsets. Lines are in the table m_tabela and heads in the same name with a 0
 * appended, so Racun pairs with Racun0. Results are read back through the engine, the form's
 * public fields, or tekst, iznos, broj and snimak, which query the database directly.
 */
#pragma once
// A working database of a new firm-year for the invoice engine, a headless
// invoice form (the roles of FakturaForma, its head recordset over Racun0
// and its lines recordset reloaded on every move of the head, as the real
// forms do) and small helpers that write invoices.

#include "../../master/tests/MasterFixture.h"

#include "core/launch/RunControls.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/FakturaForma.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::test {

// Each setter only stores its value in a public field and each query returns one, so a test can
// set the form's state beforehand and inspect afterwards what the engine asked for.
class TestForma : public invoicing::FakturaForma
{
public:
    void setCmdUpisEnabled(bool e) override { cmdUpis = e; }
    void setLblKnjizenoVisible(bool v) override { lblKnjizeno = v; }
    bool tabelaPrikazana() const override { return tabela; }
    QString lblPromena() const override { return QStringLiteral("Faktura"); }
    bool gridVezan() const override { return grid; }
    void setGridVezan(bool v) override { grid = v; }
    void setGridVisible(bool v) override { gridVidljiv = v; }
    QList<qint32> oznaceniBrojevi() const override { return oznaceni; }
    bool grdStavkeVezan() const override { return grdStavke; }
    void setGrdStavkeVezan(bool v) override { grdStavke = v; }
    void NavigatorCancelUpdate() override { ++otkazano; }

    bool cmdUpis = true, lblKnjizeno = false, tabela = false, grid = true, gridVidljiv = true, grdStavke = true;
    QList<qint32> oznaceni;
    // Number of NavigatorCancelUpdate calls; nothing here resets it.
    int otkazano = 0;
};

// The main window's status panel: the text shown and every text set.
class TestStatusPanel : public app::StatusPanel
{
public:
    // The panel registers itself globally for its own lifetime. Destruction sets the pointer to
    // null and does not restore an earlier panel, so keep one alive at a time.
    TestStatusPanel() { app::statusPanel() = this; }
    ~TestStatusPanel() override { app::statusPanel() = nullptr; }
    void setText(const QString& t) override
    {
        tekst = t;
        istorija << t;
    }
    QString text() const override { return tekst; }
    QString tekst;
    QStringList istorija;
};

class FakturaFixture : public MasterFixture
{
public:
    ~FakturaFixture() { pusti(); }

    bool pripremi(int dialect, const QString& tabela = QStringLiteral("Racun"))
    {
        if (!openWorking(dialect))
            return false;
        // Must be set before glava, redovi or otvori, which build their SQL from it.
        m_tabela = tabela;
        // Differs from the Operater value 1 that glava and redovi write, so the two can be told
        // apart in the rows.
        app::appState().KorisnikId = 7;
        return izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('01', 'Magacin', 2, 0, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (7, '7', 'Artikal 7', 0, 'P1', 0, 0, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (8, '8', 'Artikal 8', 0, 'P1', 0, 0, 0)"),
            vrsta(222, 2, 6), vrsta(224, 0, 6), vrsta(225, 1, 6), vrsta(229, 0, 6),
        });
    }

    // Builds the SQL for one row of VrstePromena; the number also goes into the description, so
    // vrsta(222, 2, 6) gives 'Vrsta 222' with Zalihe 2 and Duzina 6.
    static QString vrsta(int promena, int zalihe, int duzina)
    {
        return QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                              "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (%1, 'Vrsta %1', 20, 'I', 0, %2, 0, 0, 0, %3, 0)")
            .arg(promena)
            .arg(zalihe)
            .arg(duzina);
    }

    struct Red
    {
        double kolicina;
        QString cena;
        double rabat = 0;
        double stopa = 21;
        int porez = 1;
        // Zero means "number it automatically"; see redovi.
        int redBroj = 0;
        int sifra = 7;
        // When empty, the column is left out of the INSERT altogether, so the database decides its
        // value.
        QString iznosRabata = QString();
    };

    // The text must be a valid amount, because the parse result is dereferenced without a check.
    static QVariant novac(const QString& s) { return QVariant::fromValue(*Money::parse(s)); }

    // Writes a head with a fixed Iznos of 99.99, whatever lines are added later. The due date is
    // 30 days after datum: 2024-05-10 gives 2024-06-09.
    bool glava(int broj, const QString& dokument, int promena = 225, const QDate& datum = QDate(2024, 5, 10))
    {
        return con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, Iznos, Knjizeno, Protokol, Operater, TekstPre) "
                                            "VALUES (?, ?, ?, ?, ?, 30, '01', '000002', 1, ?, 0, 0, 1, 'Tekst')")
                                 .arg(m_tabela + u'0'),
                             {broj, dokument, promena, datum, datum.addDays(30), novac(QStringLiteral("99.99"))});
    }
    bool redovi(int broj, const QList<Red>& redovi)
    {
        int rb = 0;
        for (const Red& r : redovi) {
            // An explicit number also restarts the count: redBroj values 0, 5, 0 become 1, 5, 6.
            rb = r.redBroj ? r.redBroj : rb + 1;
            // Quantity times price only; discount and tax are not applied to the stored Iznos.
            const Money iznos = Money::fromDouble(r.kolicina).multipliedBy(*Money::parse(r.cena));
            const bool ri = !r.iznosRabata.isEmpty();
            if (!con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, "
                                              "Iznos, Tarifa, Operater, CenaSaPdv%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "'P1', 1, 5%3)")
                                   .arg(m_tabela, ri ? QStringLiteral(", IznosRabata") : QString(),
                                        ri ? QStringLiteral(", ?") : QString()),
                               QVariantList{broj, rb, r.sifra, r.kolicina, novac(r.cena), r.rabat, r.stopa, r.porez,
                                            QVariant::fromValue(iznos)}
                                   + (ri ? QVariantList{novac(r.iznosRabata)} : QVariantList{})))
                return false;
        }
        return true;
    }

    // The form's tables opened and the object bound, on the invoice `broj`.
    bool otvori(qint32 broj = 0)
    {
        rs0 = std::make_unique<ado::Recordset>();
        rs1 = std::make_unique<ado::Recordset>();
        if (!rs0->open(QStringLiteral("SELECT * FROM %1 ORDER BY Broj").arg(m_tabela + u'0'), con(),
                       ado::CursorType::Static, ado::LockType::Optimistic))
            return false;
        // Using rs0 as the context object ends the connection together with the recordset.
        QObject::connect(rs0.get(), &ado::Recordset::moveComplete, rs0.get(), [this] { ucitajStavke(); });
        if (broj)
            rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        // Loads the lines explicitly, so rs1 is open before Ini even if no move was signalled.
        ucitajStavke();
        faktura = std::make_unique<invoicing::Faktura>();
        // The form owns its tables: the object is let go of them before it is released.
        faktura->Ini(&forma, &con(), rs0.get(), rs1.get(), m_tabela);
        faktura->setRacunUsluge(m_tabela == QLatin1String("RacunU"));
        return true;
    }
    void ucitajStavke()
    {
        if (!rs1)
            return;
        // The same object is closed and reopened, so the pointer handed to Ini stays valid across
        // head moves.
        rs1->close();
        // With no current head the number falls back to 0, and the query then selects lines with
        // Broj 0.
        const qint32 b = rs0 && !rs0->bof() && !rs0->eof() ? rs0->value(QStringLiteral("Broj")).toInt() : 0;
        rs1->open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(m_tabela), con(),
                  ado::CursorType::Static, ado::LockType::Optimistic, {b});
    }
    // Releases the object without letting it close the form's own tables.
    void pusti()
    {
        // Unbinding has to come before reset. A repeated call does nothing, so a test may call
        // this itself before the destructor does.
        if (faktura)
            faktura->Ini(nullptr, nullptr, nullptr, nullptr, m_tabela);
        faktura.reset();
    }

    QString tekst(const QString& sql, const QVariantList& p = {})
    {
        const QVariant v = con().scalar(sql, p);
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        const QVariant v = con().scalar(sql, p);
        if (!v.isValid() || v.isNull())
            return QStringLiteral("null");
        return MojModul::NzIznos(v).toString(4);
    }
    // A NULL result also reads as 0; use tekst where the difference matters.
    int broj(const QString& sql, const QVariantList& p = {}) { return con().scalar(sql, p).toInt(); }
    // Every row of the tables in key order, as text.
    QStringList snimak(const QStringList& tabele)
    {
        QStringList out;
        for (const QString& t : tabele) {
            QSqlQuery q;
            if (!con().select(q, QStringLiteral("SELECT * FROM %1").arg(t))) {
                // A table that cannot be read leaves a marker such as "Racun: ?" and the remaining
                // tables are still read.
                out << t + QStringLiteral(": ?");
                continue;
            }
            QStringList rows;
            while (q.next()) {
                QStringList vals;
                for (int i = 0; i < q.record().count(); ++i)
                    vals << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
                rows << t + u':' + vals.join(u'|');
            }
            // Sorting is by text within each table, so a row starting with 10 comes before one
            // starting with 9, and the order does not depend on how the database returns rows.
            rows.sort();
            out << rows;
        }
        return out;
    }

    TestForma forma;
    std::unique_ptr<ado::Recordset> rs0, rs1;
    // Declared after the form and the recordsets, so it is destroyed before them.
    std::unique_ptr<invoicing::Faktura> faktura;
    QString m_tabela;
};

} // namespace vrk::test
