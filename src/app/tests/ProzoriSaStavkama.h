#pragma once
// The walks over every window of the demo's menus that has a document's
// lines: its commands found in the menus, its navigator and lines grids,
// the table its lines are stored in, and the keys and clicks that type
// into it as a user does.  Shared by the walks that try each such window.
#include "PrviDanProgram.h"

#include "platform/ado/Recordset.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace prozorisastavkama {

// Every item of a menu and its submenus that runs a command.
inline void komande(QMenu* m, QList<QAction*>& out)
{
    for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (a->menu())
            komande(a->menu(), out);
        else
            out << a;
    }
}

// Every command of the main window's menus.
inline QList<QAction*> sveKomande(QWidget* glavna)
{
    QList<QAction*> akcije;
    if (auto* traka = glavna->findChild<QMenuBar*>())
        for (QAction* a : traka->actions())
            if (a->isVisible() && a->menu())
                komande(a->menu(), akcije);
    return akcije;
}

// The commands a walk leaves alone: they end the program or its firm.
inline bool preskace(const QString& ime)
{
    return ime.startsWith(QLatin1String("mnuExit")) || ime.startsWith(QLatin1String("mnuWindow"))
           || ime.startsWith(QLatin1String("mnuFileExit")) || ime.startsWith(QLatin1String("mnuOpenDatabase"));
}

inline QToolButton* dugme(vrk::RecordNavigator* nav, const char* ime)
{
    auto* b = nav ? nav->findChild<QToolButton*>(QLatin1String(ime)) : nullptr;
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
}

// The grids of the document's lines: not the one listing the navigator's
// own headers.
inline QList<vrk::DataGrid*> stavke(vrk::RecordNavigator* nav)
{
    QList<vrk::DataGrid*> out;
    for (vrk::DataGrid* g : nav->linesGrids())
        if (vrk::gridsource::recordsetOf(g->model()) != nav->recordset())
            out << g;
    return out;
}

inline bool stavkeSeVide(vrk::RecordNavigator* nav)
{
    const QList<vrk::DataGrid*> g = stavke(nav);
    return std::ranges::any_of(g, [](vrk::DataGrid* d) { return d->isVisible(); });
}

// The navigator of a window's documents that opens their lines ("Stavke").
inline vrk::RecordNavigator* navigatorStavki(QWidget* forma)
{
    for (vrk::RecordNavigator* n : forma->findChildren<vrk::RecordNavigator*>())
        if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
            b && b->isVisibleTo(forma) && n->isVisible() && !stavke(n).isEmpty())
            return n;
    return nullptr;
}

// The lines' table, read on the working database: the table the grid
// writes, else the one its query reads.
inline QString tabelaStavki(vrk::DataGrid* d)
{
    vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
    if (!rs)
        return {};
    QString t = rs->baseTable();
    if (t.isEmpty()) {
        static const QRegularExpression iz(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        t = iz.match(rs->source()).captured(1);
    }
    return t;
}

// Every row of a table, each as its values joined by '|'.
inline std::optional<QStringList> redovi(const QString& tabela)
{
    QStringList out;
    QSqlQuery q;
    if (tabela.isEmpty() || !vrk::db::runState().conBaza->select(q, QStringLiteral("SELECT * FROM ") + tabela))
        return std::nullopt;
    while (q.next()) {
        QStringList r;
        for (int k = 0; k < q.record().count(); ++k)
            r << q.value(k).toString();
        out << r.join(u'|');
    }
    return out;
}

// The line's first cell that takes typing: shown, open to the cursor and
// not filled by the window itself.
inline int prvaKolona(vrk::DataGrid* d)
{
    for (int i = 0; i < d->columnCount(); ++i)
        if (const vrk::DataGridColumn* c = d->column(i); c && c->isVisible() && !c->isLocked() && c->allowFocus())
            return i;
    return -1;
}

inline int kolonaPolja(vrk::DataGrid* d, const QString& polje)
{
    for (int i = 0; i < d->columnCount(); ++i)
        if (d->column(i) && d->column(i)->dataField().compare(polje, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A key as the window system hands it: to the active window, which gives
// it to its shortcuts first, then to the focused control.
inline void tipka(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* f = prvidan::fokus();
    QWidget* w = f ? f->window() : Module1::GlavnaForma();
    if (!w->isActiveWindow()) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
    }
    QTest::keyClick(w->windowHandle(), k, m);
    QCoreApplication::processEvents();
}

// The header's box clicked, emptied and typed into by keys, then Tab.
inline void upisiPolje(QLineEdit* e, const QString& tekst)
{
    QTest::mouseClick(e, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    prvidan::kucaj(tekst);
    tipka(Qt::Key_Tab);
}

} // namespace prozorisastavkama
