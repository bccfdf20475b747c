#pragma once
// "Kopiranje/Slanje ili prijem finansijskih naloga": journal orders of the
// journal's table pair copied into another firm's bookkeeping of the same
// year, packed into a transfer package, or received from one.  The number
// range and the date range exclude each other; the copy is offered only for
// another firm's open bookkeeping, the package commands only for an empty
// or the own firm code.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange {

struct IshodKopiranja;
struct IzborNaloga;

class frmFinKopiNalog : public QDialog
{
    Q_OBJECT
public:
    explicit frmFinKopiNalog(QWidget* parent = nullptr);
    ~frmFinKopiNalog() override;

    // Presets both order-number fields and shows the form modally.
    void Prikaz(const QString& nalog, const QString& tabela);
    // What Prikaz sets before the form is shown.
    void pripremi(const QString& nalog, const QString& tabela);

    // Runs when field i is left; setting cancel keeps the focus there.
    void Text1_Validate(int i, bool& cancel);
    void OtvoriCiljnoKnjigovodstvo();
    void cmdKopi_Click();
    void cmdPrenos_Click(int i);
    void SlanjeNaloga();
    void PrijemNaloga();

    QString tabela() const { return m_tabela; }
    bool imaCilj() const;

    QLineEdit* Text1[6] = {};
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdKopi = nullptr;
    QPushButton* cmdPrenos[2] = {};
    QPushButton* cmdIzlaz = nullptr;
    QWidget* picKomande = nullptr;
    QProgressBar* pb0 = nullptr;
    QProgressBar* pb1 = nullptr;

private:
    QString m_tabela = QStringLiteral("Promet");
    QString m_sifraCilja;
    QString m_sifraOtvorenog;
    std::unique_ptr<ado::Connection> m_cilj;

    void postaviStanja();
    bool drugaFirma() const;
    // The fields' selection; false after the report of a bad kinds list.
    bool izbor(IzborNaloga& r, const QString& oznaka) const;
    void pocniRad();
    void napredak(int nalog, int naloga, int stavka, int stavki);
    // The end of a copy or a receive: the report of an empty or failed run
    // (the form stays, its buttons hidden), or what was left out, the end
    // message and the form hidden.
    void zavrsi(const IshodKopiranja& i, const QString& oznaka, const QString& prazno, const QString& neuspjeh,
                const QString& kraj);
};

} // namespace vrk::exchange
