#pragma once
// What the service-invoice form tests do as a user does: a click, an entry
// of a drop-down list chosen with the mouse and the arrow keys, the form
// opened from the menu and waited for until its list is in.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "goods/tests/GridUnos.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace vrk::test::usluge {

inline void klik(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The list opened by a click on the box, the arrow keys to the entry, Enter.
inline void izaberi(QComboBox* c, int indeks)
{
    c->window()->show();
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    QAbstractItemView* v = c->view();
    if (!QTest::qWaitFor([v] { return v->isVisible(); }, 2000))
        return;
    const int od = c->currentIndex();
    for (int i = od; i < indeks; ++i)
        QTest::keyClick(v, Qt::Key_Down);
    for (int i = od; i > indeks; --i)
        QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
}

// The form as the menu opens it, noted in forme for the cleanup.
inline invoicing::frmFakturaUsluge* otvori(QList<QPointer<invoicing::frmFakturaUsluge>>& forme, int promena = 229,
                                          const QString& ime = QStringLiteral("frmFakturaUsluge"))
{
    const app::Ishod i = app::otvoriFormu(ime, {promena, QStringLiteral("RacunU")});
    auto* forma = qobject_cast<invoicing::frmFakturaUsluge*>(i.forma);
    if (!forma)
        return nullptr;
    forme << forma;
    if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
        qWarning("lista nije stigla");
    return forma;
}

// Where the focus stood and whether the lines grid marked a cell, as the
// user saw it after a key.
struct Pogled
{
    QWidget* fokus = nullptr;
    bool oznaceno = false;
    int red = -1;
};

// The path of a user on the lines of the document on screen: a line typed
// by its code into the new line, Enter from cell to cell until the cursor
// stands on the next new line, then Esc there, Enter and a space; what was
// seen after Esc and after Enter.  A last Esc drops what the space began.
struct PutUnosa
{
    int redovaPreEsc = -1;
    // While the line was typed the marked cell was always the cursor's.
    bool oznakaNaKursoru = true;
    Pogled posleEsc, posleEntera;
};

inline Pogled pogled(DataGrid* g)
{
    QTableView* v = g->view();
    return {QApplication::focusWidget(), !v->selectionModel()->selectedIndexes().isEmpty(), g->currentRow()};
}

inline PutUnosa linijaPaEscEnterRazmak(invoicing::frmFakturaUsluge* forma, const QString& sifra)
{
    auto tipka = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    DataGrid* g = forma->grdStavke;
    const int red = g->rowCount();
    klikniCeliju(g, red, 0);
    QCoreApplication::processEvents();
    for (const QChar c : sifra) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCoreApplication::processEvents();
    }
    PutUnosa put;
    for (int i = 0; i < 24 && g->currentRow() == red; ++i) {
        tipka(Qt::Key_Return);
        const QModelIndexList oznaceno = g->view()->selectionModel()->selectedIndexes();
        if (oznaceno.size() != 1 || oznaceno.first() != g->view()->currentIndex())
            put.oznakaNaKursoru = false;
    }
    put.redovaPreEsc = g->currentRow();
    tipka(Qt::Key_Escape);
    put.posleEsc = pogled(g);
    tipka(Qt::Key_Return);
    put.posleEntera = pogled(g);
    tipka(Qt::Key_Space);
    tipka(Qt::Key_Escape);
    return put;
}

// A key to the focused control and what it posted after it.
inline void pritisni(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Text typed key by key: the first key may open a cell's editor.
inline void kucaj(const QString& tekst)
{
    for (const QChar c : tekst) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCoreApplication::processEvents();
    }
}

// What the user saw and what the book held once the lines were closed
// with a line being typed.
struct PosleZatvaranja
{
    int stanje = -1;
    int redovaUGridu = -1;
    QStringList uBazi;  // RedBroj|Sifra|Kolicina of the document's lines
    QString osnovica, pdv, ukupno;  // the footers of the base, the VAT and the total
    QString status;
    bool fokusUGridu = false;
};

inline void procitajPosle(invoicing::frmFakturaUsluge* forma, ado::Connection& con, PosleZatvaranja& out);

// The lines of the document on screen opened with "Stavke", a line typed
// and the lines closed again while it is being typed: with sifra a new
// line of that item, Enter on to its quantity, 2 and Enter (the cursor in
// the discount); without, the first line's quantity typed as 3, still in
// its editor.  Closed by a click on "Stavke", which takes no focus from
// the editor, or by the keyboard on the navigator's "Stavke".
inline PosleZatvaranja zatvoriStavkeUKucanju(invoicing::frmFakturaUsluge* forma, const QString& sifra, bool misem,
                                            ado::Connection& con)
{
    PosleZatvaranja out;
    auto* stavke = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
    klik(stavke);
    if (forma->Navigator->formMode() != RecordNavigator::LinesMode)
        return out;
    DataGrid* g = forma->grdStavke;
    if (app::statusPanel())
        app::statusPanel()->setText(QString());
    if (sifra.isEmpty()) {
        klikniCeliju(g, 0, 3);
        kucaj(QStringLiteral("3"));
    } else {
        klikniCeliju(g, g->rowCount(), 0);
        QCoreApplication::processEvents();
        kucaj(sifra);
        for (int i = 0; i < 6 && g->currentColumn() != 3; ++i)
            pritisni(Qt::Key_Return);
        kucaj(QStringLiteral("2"));
        pritisni(Qt::Key_Return);
        if (g->currentColumn() != 4)
            return out;
    }
    if (misem) {
        klik(stavke);
    } else {
        stavke->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stavke, Qt::Key_Space);
    }
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    procitajPosle(forma, con, out);
    return out;
}

// What the window shows and the book holds now.
inline void procitajPosle(invoicing::frmFakturaUsluge* forma, ado::Connection& con, PosleZatvaranja& out)
{
    DataGrid* g = forma->grdStavke;
    out.stanje = forma->Navigator->formMode();
    out.redovaUGridu = g->rowCount();
    out.uBazi.clear();
    ado::Recordset rs;
    if (rs.open(QStringLiteral("SELECT RedBroj, Sifra, Kolicina FROM RacunU WHERE Broj = ? ORDER BY RedBroj"), con,
                ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {forma->lBroj}))
        for (; !rs.eof(); rs.moveNext())
            out.uBazi << QStringLiteral("%1|%2|%3").arg(rs.value(0).toInt()).arg(rs.value(1).toInt()).arg(rs.value(2).toDouble());
    out.osnovica = g->column(5)->footerText();
    out.pdv = g->column(8)->footerText();
    out.ukupno = g->column(9)->footerText();
    out.status = app::statusPanel() ? app::statusPanel()->text() : QString();
    out.fokusUGridu = g->isAncestorOf(QApplication::focusWidget());
}

// After a line priced at 0 was refused as the lines closed (the grid
// drops it), the user types it again with a price of its own, then closes
// the lines by a click on "Stavke" ("stavke") or takes the cursor up to the
// line above, which writes it ("gore"); or closes the lines with nothing
// typed ("zatvori").
inline PosleZatvaranja popraviOdbijenu(invoicing::frmFakturaUsluge* forma, const QString& kako, ado::Connection& con)
{
    DataGrid* g = forma->grdStavke;
    auto* stavke = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
    const int red = g->rowCount();
    if (kako != QLatin1String("zatvori")) {
        klikniCeliju(g, red, 0);
        QCoreApplication::processEvents();
        kucaj(QStringLiteral("A11"));
        for (int i = 0; i < 6 && g->currentColumn() != 3; ++i)
            pritisni(Qt::Key_Return);
        kucaj(QStringLiteral("2"));
        pritisni(Qt::Key_Return);
        klikniCeliju(g, red, 5);
        QCoreApplication::processEvents();
        kucaj(QStringLiteral("4"));
    }
    if (kako == QLatin1String("gore")) {
        pritisni(Qt::Key_Return);
        pritisni(Qt::Key_Up);
    } else {
        klik(stavke);
    }
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    PosleZatvaranja out;
    procitajPosle(forma, con, out);
    return out;
}

// Every form a test opened closed without its question, and the rights
// the test gave taken back.
inline void zatvori(QList<QPointer<invoicing::frmFakturaUsluge>>& forme)
{
    for (auto& p : forme)
        if (p) {
            p->Navigator->setFormMode(RecordNavigator::BrowseMode);
            p->close();
            delete p;
        }
    forme.clear();
    app::postaviProveruPrava({});
    app::prava() = app::PravaKorisnika{};
}

} // namespace vrk::test::usluge
