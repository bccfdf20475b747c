#pragma once
// The transfer form's books: firm 01 "Mesara" working in 2025 (the source)
// with its next year 2026 (and the calendar year) in the second database
// (the target), the invoice
// tables in both, the run state on the source; and typing into a box as a
// user does.

#include "PrenosFixture.h"
#include "core/tests/SystemFixture.h"

#include "core/session/SystemDatabase.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

namespace vrk::test::prenos {

// False when the dialect's databases are not available (f.sys is then null).
inline bool postaviFormu(SystemFixture& f, int dialect)
{
    if (!f.setUp(dialect))
        return false;
    if (!f.sys->connection().execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) VALUES "
                                               "(1, '01', '2026', ?, 1)"),
                                {SystemFixture::baza(*f.work02)}))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    // The form proposes the calendar year as the target: let it name the
    // same target book, whatever year the tests run in.
    if (const QString danas = QString::number(QDate::currentDate().year());
        danas != QLatin1String("2025") && danas != QLatin1String("2026")
        && !f.sys->connection().execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) VALUES "
                                                       "(1, '01', ?, ?, 1)"),
                                        {danas, SystemFixture::baza(*f.work02)}))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    app::sistemskaKonekcija();
    auto& run = db::runState();
    run.conBaza = &f.work01->connection();
    run.TipBaze = dialect;
    run.KonekcijaBaze = f.work01->spec();
    auto& s = app::appState();
    s.SifraFirme = QStringLiteral("01");
    s.NazivFirme = QStringLiteral("Mesara");
    s.Godina = QStringLiteral("2025");
    app::opcije() = app::Opcije{};
    return tabele(f.work01->connection()) && tabele(f.work02->connection());
}

// Types into the box and leaves it with Tab.
inline void upisi(QWidget* polje, const QString& tekst)
{
    polje->setFocus();
    QTest::keyClick(polje, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(polje, Qt::Key_Delete);
    if (!tekst.isEmpty())
        QTest::keyClicks(polje, tekst);
    QTest::keyClick(polje, Qt::Key_Tab);
}

} // namespace vrk::test::prenos
