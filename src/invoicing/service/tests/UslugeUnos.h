#pragma once
// What the service-invoice form tests do as a user does: a click, an entry
// of a drop-down list chosen with the mouse and the arrow keys, the form
// opened from the menu and waited for until its list is in.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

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
