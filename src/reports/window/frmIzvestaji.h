#pragma once
// The report window: a preview of one document with its print button and
// status bar.  Plain tables of grids and recordsets are built here into the
// window's own document; Ekran decides whether it is shown or printed.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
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
class TableDocument;

class frmIzvestaji : public QWidget
{
    Q_OBJECT
public:
    explicit frmIzvestaji(QWidget* parent = nullptr);
    ~frmIzvestaji() override;

    // True: the document is shown in the window; False: it is printed.
    bool Ekran = true;

    // Prints (or shows) the grid as a plain table under a title and a
    // description line; Orjentacija non-zero for landscape.
    void PrintTable(DataGrid* mTabela, const QString& sNaslov, bool Ekran0, int Orjentacija,
                    const QString& OpisDokumenta);
    void PrintRecordset(ado::Recordset* rs, const QString& sNaslov, bool Ekran0, int Orjentacija);
    // Adds the grid's table to the document started by the caller; a grid of
    // more than 15 columns turns the page (portrait when asked, else
    // landscape) while the document has not started yet.
    void grid(DataGrid* grd, bool bPortraitOrijentation);
    static void RenderRecordset(TableDocument& vp, ado::Recordset& rs, double maxh);

    // The window's print document, for callers that write their own
    // paragraphs around a table; prikaziDokument() shows what was built.
    TableDocument& dokument();
    std::shared_ptr<Document> document() const { return m_doc; }
    void prikaziDokument();
    // As the print button: to the printer, or the message when there is none.
    void Stampaj();

    // The name of what the window shows (a plain table: its title).
    QString imeIzvestaja() const { return m_imeIzvestaja; }
    void setImeIzvestaja(const QString& ime) { m_imeIzvestaja = ime; }

    // Texts of the status bar's panels (1 and 2).
    QString panel(int broj) const;
    void postaviPanel(int broj, const QString& tekst);

    // Where printing goes: the system's printers through the print dialog,
    // unless a test or another output installs its own (it then stands for
    // an installed printer).  False when nothing was printed.
    using Stampac = std::function<bool(const Document&)>;
    static void postaviStampac(Stampac stampac);
    static bool imaStampac();

private:
    void pripremiStranu(bool landscape);
    bool prikazi();

    PreviewWidget* vp = nullptr;
    QStatusBar* sbPreview = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QToolButton* cmdPrint = nullptr;
    std::shared_ptr<Document> m_doc;
    std::unique_ptr<TableDocument> m_vp;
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
