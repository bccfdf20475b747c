#pragma once
// The report window: renders a named report of a definition file (with the
// firm's header, the caller's values and the user's choice of output) or a
// plain table of a grid or recordset, and previews, prints and exports it.
//
// Callers create a new window for each report, set the public values, hand
// field values over with ParametarDodaj, call Prikaz, read naSta when they
// must know whether the user cancelled, and then call otpusti(): a window
// that shows its preview stays until the user closes it, any other goes.

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
namespace reports {

class Document;
class PreviewWidget;
class Report;
class ReportField;
class TableDocument;
class frmPrint;

class frmIzvestaji : public QWidget
{
    Q_OBJECT
public:
    explicit frmIzvestaji(QWidget* parent = nullptr);
    ~frmIzvestaji() override;

    // ---- named reports ---------------------------------------------------
    // Output chosen: 0 printer, 1 screen, 2 RTF, 3 PDF, 4 HTML, 5 cancelled.
    int naSta = 0;
    QString NaslovDokumenta;
    QString UslovDokumenta;
    // Bank-account lines that replace the firm's own in the field ZIRORACUNI.
    QString ZiroRacuni;
    bool bUcitan = false;
    bool bSubreport = false;
    // A service invoice: the subreport reads the VAT recapitulation of services.
    bool bUsluge = false;

    // Stores the field name and the value (as text) in the first free of the
    // 100 slots; a full table drops the pair.  Always returns an empty value.
    QVariant ParametarDodaj(const QString& sNazivPolja, const QVariant& sVrednost);
    QString parametarIme(int slot) const;
    QString parametarVrednost(int slot) const;

    // Page settings; a margin left at 0 keeps the definition's margin.
    void setMarginLeft(double v);
    void setMarginTop(double v);
    void setMarginBottom(double v);
    void setMarginRight(double v);
    double MarginLeft() const;
    double MarginTop() const;
    double MarginBottom() const;
    double MarginRight() const;
    void setPaperSize(int v);
    int PaperSize() const;
    // Height sets a paper of its own size (256); width alone does not.
    void setPageHeight(double twips);
    int PageHeight() const;
    void setPageWidth(double twips);
    double PageWidth() const;
    // Height of the section "Detail" (twips), applied when not 0.
    void setDetalj(double twips);
    double Detalj() const;

    // True: the report goes to the screen without the output dialog; for
    // plain tables, True shows the table and False prints it.
    bool Ekran = false;

    // The definition file: a bare name ("Fakture.xml") is taken in the shared
    // data folder; empty stands for "Robno.xml".
    void setXmlFile(const QString& ime);
    QString xmlFile() const;

    // Shows, prints or exports the named report.
    void Prikaz(const QString& sIzvestaj, ado::Recordset* mRecordset = nullptr, const QString& sFilter = {},
                const QString& sxmlFile = {}, bool bKopija = false, bool bModalPr = false,
                int iBrojPrimeraka = 0);
    // Loads the named report and binds its data and page settings.
    void Ucitaj(const QString& sIzvestaj, ado::Recordset* mRecordset, const QString& sFilter,
                const QString& sxmlFile, bool bKopija);
    // The amount-in-words script for a section's format script.
    static QString FormirajSlovimaSkript();

    // The caller lets go of the window: deleted now unless it shows its
    // preview, then when the user closes it.
    void otpusti();

    // The loaded report (nullptr before Ucitaj) and its name.
    Report* vsr() const;
    QString imeIzvestaja() const;
    void setImeIzvestaja(const QString& ime);

    // ---- preview -----------------------------------------------------------
    // 0 zoom in, 1 out, 2 fit the page.
    void PromeniZum(int kind);
    // 0 first, 1 previous, 2 next, 3 last page.
    void PomeriStranu(int index);
    void IzaberiStranu();
    void IzaberiZum();
    // The menu commands of "Stampa" by index (0 printer set-up ... 10 close).
    void mnuPrint(int index);
    void Trazi();
    PreviewWidget* pregled() const { return vp; }
    // The window's document: what the preview shows and printing prints.
    std::shared_ptr<Document> document() const { return m_doc; }
    // Copies printed by the print command and the output dialog.
    int kopije() const;
    void setKopije(int n);
    // Economical print (draft, grey) chosen in the output dialog.
    bool ekonomicnaStampa() const;

    // ---- plain tables ------------------------------------------------------
    void PrintTable(DataGrid* mTabela, const QString& sNaslov, bool Ekran0, int Orjentacija,
                    const QString& OpisDokumenta);
    void PrintRecordset(ado::Recordset* rs, const QString& sNaslov, bool Ekran0, int Orjentacija);
    // Adds the grid's table to the document started by the caller; a grid of
    // more than 15 columns turns the page (portrait when asked, else
    // landscape) while the document has not started yet.
    void grid(DataGrid* grd, bool bPortraitOrijentation);
    static void RenderRecordset(TableDocument& vp, ado::Recordset& rs, double maxh);
    TableDocument& dokument();
    void prikaziDokument();
    // As the print button: the print dialog, or the message when there is no printer.
    void Stampaj();
    // Prints without a dialog on the chosen printer; false when nothing printed.
    bool stampajBezDijaloga();

    // Texts of the status bar's panels (1 messages, 2 page, 3 zoom).
    QString panel(int broj) const;
    void postaviPanel(int broj, const QString& tekst);

    // Where printing goes: the system's printers, unless a test or another
    // output installs its own (it then stands for an installed printer).
    // copies: how many; dialog: the print dialog would be asked first.
    using Stampac = std::function<bool(const Document&, int copies, bool dialog)>;
    static void postaviStampac(Stampac stampac);
    static bool imaStampac();

    // Shows the window in front and active; opened from a modal dialog it
    // is modal itself, above the dialog, so that it takes clicks at once.
    bool prikazi();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Imenovani;
    void napraviMeni();
    void pripremiStranu(bool landscape);
    bool stampaj(bool dialog);
    bool renderuj(Document& doc);
    void povezi(Report& r);
    void izlaz();
    void osveziStranu();
    void osveziZum();
    void snimiKao(int index);
    void snimiPdf();
    void otvoriVsp();
    void podesiStampac();
    void excel();
    // section formatting (report events)
    void pocetakIzvestaja();
    void krajIzvestaja();
    void nemaPodataka(bool* cancel);
    void strana(int broj);
    void formatSekcije(int s);
    void stampaSekcije(int s);
    void greska(int broj, const QString& opis);
    void poljeSekcije(ReportField& f, bool& slikaUzeta, bool& memo);

    PreviewWidget* vp = nullptr;
    QStatusBar* sbPreview = nullptr;
    QLabel* m_panel[3] = {};
    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdStop = nullptr;
    QMenuBar* m_meni = nullptr;
    std::shared_ptr<Document> m_doc;
    std::unique_ptr<TableDocument> m_vp;
    std::unique_ptr<Imenovani> d;
    bool m_zapocet = false;
    QString m_imeIzvestaja;
};

// Installs the plain-table printing as the grid tool's print command.
void registrujStampuTabela();

// The message shown when printing is asked for and no printer is installed.
QString porukaNemaStampaca();

} // namespace reports
} // namespace vrk

namespace MojModul {
// A fresh report window prints or shows the grid; a shown window stays
// open until the user closes it.
void StampajTabelu(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                   const QString& opisDokumenta = QString());
void StampajRecordset(vrk::ado::Recordset* rs, const QString& naslov, bool ekran, int orjentacija);
// The footer's left notice of printed tables (a setting).
QString NapomenaStampe();
} // namespace MojModul
