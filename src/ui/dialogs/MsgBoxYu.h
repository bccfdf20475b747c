#pragma once
// The program's own message box: Serbian captions, the four icons, up to
// three buttons with captions of the caller's own ("Izlaz;Nastavak rada;
// Arhiviranje"), answer codes of the standard message box; and the input
// box with one multi-line text field.  Each question uses a new instance.

#include <QtWidgets/QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class MsgBoxYu : public QDialog
{
    Q_OBJECT
public:
    explicit MsgBoxYu(QWidget* parent = nullptr);

    // Shows the message box modally and returns the answer code (0 when it
    // was closed without a button).
    int Prikaz(const QString& prompt, int buttons, const QString& title, const QString& captions);
    // Shows the input box; the typed text after "U redu", else defaultText.
    // "U redu" waits for an edit, unless the proposal is itself an answer
    // (predlogJeOdgovor): then it takes the text as it stands, and Enter in
    // the text presses it.
    QString Unos(const QString& prompt, const QString& title, const QString& defaultText = QString(),
                 bool predlogJeOdgovor = false);

    // The set-up steps of Prikaz and Unos without showing (the box is then
    // shown by exec()); answer() and typedResult() read the outcome.
    void pripremiPoruku(const QString& prompt, int buttons, const QString& title, const QString& captions);
    void pripremiUnos(const QString& prompt, const QString& title, const QString& defaultText,
                      bool predlogJeOdgovor = false);
    int answer() const { return m_answer; }
    QString typedResult() const;

    QPushButton* button(int index) const;
    // The picture shown: 1 stop, 2 question, 3 exclamation, 4 information.
    int iconNumber() const { return m_icon; }
    int defaultButtonPosition() const { return m_defaultPos; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void postaviDugmad();
    void click(int index);
    void setTitle(const QString& title);
    void showIcon(int number);
    void prostorZaPoruku();

    QLabel* m_image = nullptr;
    QLabel* m_prompt = nullptr;
    QFrame* m_line = nullptr;
    QLabel* m_footer = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_buttons[3] = {};
    int m_cancelButton = -1;
    int m_style = 0;
    QString m_custom[3];
    int m_defaultPos = 0;
    int m_icon = 0;
    int m_answer = 0;
    bool m_input = false;
    bool m_predlogJeOdgovor = false;
    QString m_default;
    QString m_typed;
};
