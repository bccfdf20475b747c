#pragma once
// The desk calculator of the main window ("mini Kalkulator"): works from
// left to right without precedence, keeps a paper tape of operands and
// results with a choice of decimals, driven by mouse or keyboard.  The main
// window shows its one shared instance; closing the window ends it.

#include <QtWidgets/QWidget>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

class Calculator : public QWidget
{
    Q_OBJECT
public:
    explicit Calculator(QWidget* parent = nullptr);

    // The shared instance, created on first use and kept until its window
    // is closed; the next call then starts afresh.
    static Calculator* podrazumevani();

    QString displej() const;
    QStringList traka() const;

    // The keys, as the buttons and the keyboard press them.
    void cifra(int digit);
    void zarez();
    void operacija(const QString& caption);
    void procenat();
    void brisiUnos();    // "CE"
    void brisiSve();     // "C"
    void izaberiFormat(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ucitaj();
    void dodajUListu(double value, const QString& suffix);
    void dodajLiniju(const QString& line);
    void setDisplay(const QString& text);
    double displayNumber() const;
    QString numberText(double value) const;
    bool handleKey(QKeyEvent* event);

    QLabel* m_display = nullptr;
    QListWidget* m_tape = nullptr;
    QPushButton* m_decimalKey = nullptr;
    QPushButton* m_equals = nullptr;
    QList<QAction*> m_formats;
    QChar m_sep;

    double m_first = 0;
    double m_second = 0;
    bool m_decimal = false;
    int m_opCount = 0;
    QString m_lastInput;
    QString m_pending;
    QString m_displayAtOp;
    QString m_tapeFormat;
};
