// Every code list of the demo's menus that is a plain grid over a table (no
// document and no lines of its own): a valid correction typed into a row it
// lists, and a valid new row, each left by every way out of the window (its
// exit button, its close, Ctrl+F4 in the work area, Esc), once with the
// cell still in its editor and once after Tab.  What was typed is stored,
// as leaving the row would store it, or the window stays open and says why;
// it is never dropped without a word.  The stored rows are read back from
// the working database.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "platform/ado/DataType.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

class TstIzlazSifarnika : public QObject
{
    Q_OBJECT
    prvidan::Program m_p;

    // The ways out of a code list.
    enum Izlaz { DugmeIzlaz, Zatvaranje, CtrlF4, Esc };
    static QString nazivIzlaza(Izlaz i)
    {
        switch (i) {
        case DugmeIzlaz: return QStringLiteral("dugme Izlaz");
        case Zatvaranje: return QStringLiteral("zatvaranje prozora");
        case CtrlF4: return QStringLiteral("Ctrl+F4");
        case Esc: return QStringLiteral("Esc");
        }
        return {};
    }

    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The window's exit button: "Izlaz", "Izlaz (Esc)", "Zatvori".
    static QAbstractButton* dugmeIzlaza(QWidget* forma)
    {
        for (QAbstractButton* b : forma->findChildren<QAbstractButton*>()) {
            const QString natpis = b->text().remove(u'&').trimmed();
            if (b->isVisible() && b->isEnabled()
                && (natpis.startsWith(QLatin1String("Izlaz")) || natpis == u"Zatvori" || b->objectName() == u"cmdIzlaz"))
                return b;
        }
        return nullptr;
    }

    // The grid of a code list: shown, open to changes, over a table of the
    // working database (a code list with a navigator over its rows too);
    // none where a navigator keeps documents with lines of their own (the
    // walks of the windows with lines type those lines as their users do).
    static vrk::DataGrid* gridSifarnika(QWidget* forma)
    {
        if (!forma)
            return nullptr;
        for (vrk::RecordNavigator* nav : forma->findChildren<vrk::RecordNavigator*>())
            if (nav->isVisible() && !prozorisastavkama::stavke(nav).isEmpty())
                return nullptr;
        for (vrk::DataGrid* d : forma->findChildren<vrk::DataGrid*>()) {
            if (!d->isVisible() || !d->isEnabled() || !d->allowUpdate() || d->rowCount() == 0)
                continue;
            vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
            if (rs && rs->isOpen() && rs->activeConnection() && !prozorisastavkama::tabelaStavki(d).isEmpty())
                return d;
        }
        return nullptr;
    }

    // The columns a correction and a new row are typed in: shown, open to
    // the cursor, bound to a field of the recordset, not a list or a box.
    static QList<int> kolone(vrk::DataGrid* d)
    {
        QList<int> out;
        vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
        for (int k = 0; k < d->columnCount(); ++k) {
            const vrk::DataGridColumn* c = d->column(k);
            if (c && c->isVisible() && !c->isLocked() && c->allowFocus() && !c->dataField().isEmpty()
                && c->valueItems().isEmpty() && !c->isCheckBox() && rs->field(c->dataField()).isValid())
                out << k;
        }
        return out;
    }

    // A text that fits the field: its end, where the trial's number is.
    static QString tekstZa(vrk::ado::Recordset* rs, const QString& polje, const QString& tekst)
    {
        const int n = rs->field(polje).definedSize();
        return n > 0 && n < tekst.size() ? tekst.right(n) : tekst;
    }
    int m_proba = 0;

    // The value a new row takes in a column: the next free number, or a
    // text of its own.
    QString novaVrednost(vrk::ado::Recordset* rs, const QString& tabela, const QString& polje, bool prva)
    {
        if (vrk::ado::isTextDataType(rs->field(polje).type())) {
            if (!prva)
                return tekstZa(rs, polje, QStringLiteral("Novi red %1").arg(++m_proba));
            // A code: one the table does not hold.
            for (int i = 9; i < 99; ++i) {
                const QString v = tekstZa(rs, polje, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
                if (prvidan::jedan(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + polje
                                       + QStringLiteral(" = ?"),
                                   {v})
                        .toInt()
                    == 0)
                    return v;
            }
            return {};
        }
        const qint64 n = prvidan::jedan(QStringLiteral("SELECT COALESCE(MAX(") + polje + QStringLiteral("), 0) FROM ")
                                        + tabela)
                             .toLongLong();
        return QString::number(prva ? n + 1 : 1);
    }

    // One trial: the window open, what is typed, the way out, what came.
    // Empty when it held; else what broke the rule.
    QString proba(QWidget* forma, bool novRed, bool posleTaba, Izlaz izlaz, QString& opis)
    {
        using namespace prozorisastavkama;
        vrk::test::ScriptedMessageService& poruke = *m_p.poruke;
        vrk::DataGrid* d = gridSifarnika(forma);
        const bool uOblasti = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
        if ((izlaz == CtrlF4 && !uOblasti) || (izlaz == DugmeIzlaz && !dugmeIzlaza(forma)))
            return {};
        vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
        // Quoted, as a table's name may be a word of SQL ("autoincrement");
        // quoted in lower case, both databases find a table made unquoted.
        const QString sto = u'"' + tabelaStavki(d).toLower() + u'"';
        const QList<int> k = kolone(d);
        if (k.isEmpty() || !redovi(sto))
            return {};
        if (!forma->window()->isActiveWindow()) {
            forma->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(forma->window());
        }
        const std::optional<QStringList> pre = redovi(sto);
        poruke.clear();
        QStringList otkucano;
        if (novRed) {
            const int red = d->rowCount();
            if (!d->allowAddNew())
                return {};
            for (int i = 0; i < k.size() && i < 2; ++i) {
                const QString polje = d->column(k[i])->dataField();
                const QString v = novaVrednost(rs, sto, polje, i == 0);
                if (i == 0 && !prvidan::klikCelije(d, red, k[i]))
                    return QStringLiteral("nema novog reda");
                if (i > 0)
                    tipka(Qt::Key_Tab);
                if (d->currentColumn() != k[i] && !prvidan::klikCelije(d, d->currentRow(), k[i]))
                    return QStringLiteral("nema ćelije ") + polje;
                kucajUProzor(d, v);
                otkucano << v;
            }
        } else {
            // A text column that is not the row's code.
            int kol = -1;
            for (int x : k)
                if (vrk::ado::isTextDataType(rs->field(d->column(x)->dataField()).type()) && x != k.first())
                    kol = x;
            if (kol < 0)
                return {};
            const QString v = tekstZa(rs, d->column(kol)->dataField(), QStringLiteral("Ispravka %1").arg(++m_proba));
            if (!prvidan::klikCelije(d, 0, kol))
                return QStringLiteral("nema ćelije");
            tipka(Qt::Key_F2);
            if (!d->isEditing())
                prvidan::klikCelije(d, 0, kol);
            tipka(Qt::Key_A, Qt::ControlModifier);
            tipka(Qt::Key_Delete);
            kucajUProzor(d, v);
            otkucano << v;
        }
        if (posleTaba)
            tipka(Qt::Key_Tab);
        opis = (novRed ? QStringLiteral("novi red ") : QStringLiteral("ispravka ")) + otkucano.join(u',')
               + (posleTaba ? QStringLiteral(", Tab, ") : QStringLiteral(", u ćeliji, ")) + nazivIzlaza(izlaz);
        if (izlaz == DugmeIzlaz)
            opis += QStringLiteral(" \"") + dugmeIzlaza(forma)->text() + u'"';
        QWidget* prozor = forma->parentWidget() && qobject_cast<QMdiSubWindow*>(forma->parentWidget())
                              ? forma->parentWidget()
                              : forma->window();
        const QPointer<QWidget> p(prozor);
        switch (izlaz) {
        case DugmeIzlaz:
            if (QAbstractButton* b = dugmeIzlaza(forma))
                QTest::mouseClick(b, Qt::LeftButton);
            break;
        case Zatvaranje: prozor->close(); break;
        case CtrlF4: tipka(Qt::Key_F4, Qt::ControlModifier); break;
        case Esc: tipka(Qt::Key_Escape); break;
        }
        obradi();
        const QStringList posle = redovi(sto).value_or(QStringList());
        QStringList novi;
        for (const QString& r : posle)
            if (!pre.value_or(QStringList()).contains(r))
                novi << r;
        const bool otvoren = p && p->isVisible();
        const bool upisano = !novi.isEmpty()
                             && std::ranges::all_of(otkucano, [&](const QString& v) { return novi.join(u'|').contains(v); });
        opis += QStringLiteral(": ") + (otvoren ? QStringLiteral("otvoren") : QStringLiteral("zatvoren"))
                + (upisano ? QStringLiteral(", upisano") : QStringLiteral(", nije upisano"));
        for (const QString& t : poruke.texts())
            opis += QStringLiteral(" | ") + t;
        // A window left open loses nothing unseen: the row is still being
        // typed, or it shows again what is stored (the books' "Izlaz (Esc)"
        // drops a changed row first and closes at the next press).
        if (otvoren && !upisano)
            opis += d->hasPendingLine() ? QStringLiteral(", red u unosu") : QStringLiteral(", prikazano upisano");
        QString kvar;
        if (izlaz == Esc && !posleTaba && !novi.isEmpty())
            kvar = QStringLiteral("Esc u ćeliji je upisao: ") + novi.join(u'/');
        else if (!otvoren && !upisano && poruke.shown().isEmpty())
            kvar = QStringLiteral("otkucano izgubljeno bez reči");
        else if (otvoren && !upisano && d->hasPendingLine() && izlaz != Esc && poruke.shown().isEmpty())
            kvar = QStringLiteral("ostao otvoren sa redom u unosu, bez reči");
        return kvar;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void typedRowIsStoredOrToldAtEveryWayOut()
    {
        using namespace prozorisastavkama;
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QStringList tabela, greske;
        QSet<QString> sifarnici;
        // The trial under way, for a code list that shows as a modal window
        // while the command that opened it waits.
        bool novRed = false, posleTaba = false;
        Izlaz izlaz = DugmeIzlaz;
        bool uProbi = false, modalniSifarnik = false;
        QString imeProbe;
        const auto probaj = [&](QWidget* forma) {
            uProbi = true;
            QString opis;
            const QString klasa = QString::fromLatin1(forma->metaObject()->className());
            const QString kvar = proba(forma, novRed, posleTaba, izlaz, opis);
            uProbi = false;
            if (opis.isEmpty())
                return;
            sifarnici.insert(klasa);
            tabela << klasa + u' ' + imeProbe + u' ' + opis;
            if (!kvar.isEmpty())
                greske << klasa + u' ' + imeProbe + u' ' + opis + QStringLiteral(" -> ") + kvar;
        };
        ZatvaracModalnih zatvarac([&](QWidget* w) {
            if (uProbi)
                return true;
            if (gridSifarnika(w)) {
                modalniSifarnik = true;
                probaj(w);
                // Still open: what stayed is undone and the window closed.
                if (w->isVisible()) {
                    for (vrk::DataGrid* d : w->findChildren<vrk::DataGrid*>())
                        d->cancelEdit();
                    m_p.poruke->clear();
                    return false;
                }
                return true;
            }
            return false;
        });
        for (QAction* a : sveKomande(g)) {
            const QString ime = a->objectName();
            if (preskace(ime))
                continue;
            imeProbe = ime;
            qInfo("%s", qPrintable(ime));
            bool jeste = true;
            for (int n = 0; jeste && n < 2; ++n)
                for (int t = 0; jeste && t < 2; ++t)
                    for (Izlaz i : {DugmeIzlaz, Zatvaranje, CtrlF4, Esc}) {
                        novRed = n == 1;
                        posleTaba = t == 1;
                        izlaz = i;
                        zatvoriSve();
                        // A window let go of is gone before the next one
                        // takes the active window as its owner.
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        m_p.poruke->clear();
                        modalniSifarnik = false;
                        const int pre = int(tabela.size());
                        QPointer<QWidget> forma = otvori(a);
                        if (forma && gridSifarnika(forma))
                            probaj(forma);
                        if (forma && forma->isVisible())
                            for (vrk::DataGrid* d : forma->findChildren<vrk::DataGrid*>())
                                d->cancelEdit();
                        // A command that opens no code list is tried once.
                        if (tabela.size() == pre && !modalniSifarnik && !(forma && gridSifarnika(forma)))
                            jeste = false;
                    }
        }
        zatvoriSve();
        for (const QString& r : std::as_const(tabela))
            qInfo("%s", qPrintable(r));
        for (const QString& r : std::as_const(greske))
            qWarning("%s", qPrintable(r));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        QVERIFY2(sifarnici.contains(QStringLiteral("vrk::goods::frmAmbal0")),
                 qPrintable(QStringList(sifarnici.values()).join(u',')));
    }
};

VRK_TEST_MAIN(TstIzlazSifarnika)
#include "tst_izlazsifarnika.moc"
