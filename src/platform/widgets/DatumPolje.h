#pragma once
// The program's date box: a date picker whose Tab and Shift+Tab leave the
// box for the next or previous control, as every other box of a window does,
// while Left and Right move between its day, month and year.  Up and Down
// change the part they stand on; the calendar opens from its button.
// Digits typed one after the other fill the day, the month and the year in
// turn ("22122026" is 22.12.2026), as the program's other date boxes take
// them.

#include <QtWidgets/QDateEdit>

namespace vrk {

class DatumPolje : public QDateEdit
{
    Q_OBJECT
public:
    explicit DatumPolje(QWidget* parent = nullptr);
    explicit DatumPolje(const QDate& date, QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void kucajCifru(QChar c);

    QString m_cifre;
    Section m_deo = NoSection;
    int m_dan = 0;
};

} // namespace vrk
