#pragma once
// The main window's shortcut keys (F3 "Traženje Artikala", F8 "Kasa",
// Ctrl+F of the table menu ...) against the keys of the window the user
// works in.  A child form or a window of its own that gives a key a
// meaning of its own ("Vrh tabele" on F8, the till's receipt on F8) keeps
// it while it holds the focus; the main window's item answers the key
// everywhere else.  Two live shortcuts on one key would answer neither, so
// while the focus is in such a window the main window's item leaves the key
// to it and takes it back once the focus is elsewhere.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>

class QAction;
class QMdiArea;
class QWidget;

namespace vrk::app {

class PreciceProzora : public QObject
{
public:
    // Takes the shortcuts the window's actions have now (its menus and
    // toolbar built); the forms shown in `oblast` are its children.
    PreciceProzora(QWidget* glavni, QMdiArea* oblast);

    // Decides again for the widget that has the focus now.
    void osvezi();

private:
    // The keys the window holding `fokus` gives a meaning of its own: those
    // of its actions and shortcuts that are live while `fokus` has the
    // focus.  Empty when `fokus` lies in the main window outside its forms.
    QList<QKeySequence> kljuceviProzora(QWidget* fokus) const;
    QWidget* prozorSaFokusom(QWidget* fokus) const;

    QWidget* m_glavni;
    QPointer<QMdiArea> m_oblast;
    struct Stavka
    {
        QPointer<QAction> akcija;
        Qt::ShortcutContext kontekst;
        bool prepustena = false;
    };
    QList<Stavka> m_stavke;
};

} // namespace vrk::app
