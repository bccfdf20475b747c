#pragma once
// The about box "O Programu": title, version and description with the
// program's picture, and three links opened through the desktop: the
// maker's web site, the support e-mail and the support download page.
// Their addresses are shared settings of section "Opsti".

#include <QtWidgets/QDialog>

class QLabel;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // What a click on a link or the picture opens (the address in the
    // link's tag, "mailto:" + the support address for the e-mail link).
    void otvoriLink(int index);
    QString tag(int index) const;

    static QString adresaSajta();
    static QString adresaPodrske();
    static QString emailPodrske();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void sistemskeInformacije();
    void podvuci(int index, bool on);
    QLabel* m_slika;
    QLabel* m_web[3];
    QString m_tag[3];
};
