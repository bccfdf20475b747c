#pragma once
// Prints a DataGrid as it lays itself out: its visible columns with their
// widths, captions, fonts and colours, every row as shown, a page header
// (the title), a page footer with the tokens \p (page) and \P (pages),
// margins in twips, copies, and its own preview window whose menu and
// tooltip texts the program sets by number.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <functional>
#include <map>
#include <memory>

class QPrinter;
class QPainter;

namespace vrk {

class DataGrid;

class GridPrinter
{
public:
    explicit GridPrinter(DataGrid* grid);
    ~GridPrinter();

    // 0 or less keeps the printer's own count.
    void setNumberOfCopies(int copies) { m_copies = copies; }
    int numberOfCopies() const { return m_copies; }
    void setPageHeader(const QString& text) { m_header = text; }
    QString pageHeader() const { return m_header; }
    void setPageHeaderFont(const QFont& font) { m_headerFont = font; }
    QFont pageHeaderFont() const { return m_headerFont; }
    void setPageFooter(const QString& text) { m_footer = text; }
    QString pageFooter() const { return m_footer; }
    void setPreviewCaption(const QString& text) { m_caption = text; }
    QString previewCaption() const { return m_caption; }
    // Margins in twips.
    void setMargins(int left, int top, int right, int bottom);
    // The column headings on every page, not only the first.
    void setRepeatColumnHeaders(bool on) { m_repeatHeaders = on; }
    // Pages counted before printing, so that \P is known.
    void setCountPages(bool on) { m_countPages = on; }
    void setPreviewMaximized(bool on) { m_maximized = on; }
    bool previewMaximized() const { return m_maximized; }
    void setLandscape(bool on) { m_landscape = on; }

    // The texts of the preview window by number; false for a number the
    // preview has no place for.
    bool setMenuText(int number, const QString& text);
    QString menuText(int number) const;
    // The numbers the preview offers.
    static bool isMenuTextNumber(int number);

    // One page as it is printed.
    struct Page
    {
        QString header;
        QStringList captions;
        QList<QStringList> rows;
        QString footer;
        QList<int> alignments; // per column
    };
    // The pages for a printer (its paper, orientation and margins set here).
    QList<Page> pages(QPrinter& printer);
    // Prints on the printer; false with lastError() when it cannot.
    bool print(QPrinter& printer);
    // Pages from..to (1-based, to -1: the last).
    bool printPages(QPrinter& printer, int from, int to);
    // Shows the preview window (modal) from which the user prints.
    bool preview();
    QString lastError() const { return m_error; }
    // 0, or why the last print failed.
    enum Error { NoError = 0, NoPrinter = 1, PrinterNotReady = 2, PageRefused = 3 };
    int lastErrorNumber() const { return m_errorNumber; }

    // Every printer this object makes passes through here first (tests
    // send the output to a file); the default leaves the system printer.
    using PrinterSetup = std::function<void(QPrinter&)>;
    static void setPrinterSetup(PrinterSetup setup);
    static void setupPrinter(QPrinter& printer);
    // Prints on a printer set up as above; false with lastError().
    bool printDirect();

private:
    struct Layout;
    void prepare(QPrinter& printer);
    void paintPage(QPainter& p, const Layout& l, const Page& page);
    QString footerText(int page, int pages) const;

    DataGrid* m_grid;
    int m_copies = 0;
    QString m_header;
    QFont m_headerFont;
    QString m_footer;
    QString m_caption;
    int m_margins[4] = {720, 720, 720, 720};
    bool m_repeatHeaders = true;
    bool m_countPages = true;
    bool m_maximized = false;
    bool m_landscape = false;
    std::map<int, QString> m_texts;
    QString m_error;
    int m_errorNumber = NoError;
};

} // namespace vrk
