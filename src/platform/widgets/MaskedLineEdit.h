#pragma once
// A line edit with the masked edit box's input mask (see InputMask).  Each
// typed or pasted character is checked against its placeholder; a refused
// character is dropped with a beep.  Without a mask it is a plain line edit.

#include <QtWidgets/QLineEdit>
#include <memory>

namespace vrk {

class InputMask;

class MaskedLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedLineEdit(QWidget* parent = nullptr);
    ~MaskedLineEdit() override;

    // Setting a mask empties the box.
    void setMask(const QString& mask);
    QString mask() const;
    void setPromptChar(QChar c);
    QChar promptChar() const;
    // Whether value() keeps the prompt characters of empty placeholders.
    void setPromptInclude(bool include);
    bool promptInclude() const;

    // The box's text: literals and typed characters (prompts only with
    // promptInclude).  Without a mask the plain text.
    QString value() const;
    // Replaces the text as if it were typed from the start; false when a
    // character was refused (the characters before it stay).
    bool setValue(const QString& text);
    // The typed characters without literals and prompts.
    QString clipText() const;
    // Types text at the caret (replacing a selection) as the user would;
    // stops at the first refused character and answers whether all were taken.
    bool insertTyped(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void refresh(int caret, bool byUser = false);
    void removeSelectionOrChar(bool backwards);
    void pasteChecked();

    std::unique_ptr<InputMask> m_mask;
    bool m_promptInclude = true;
};

} // namespace vrk
