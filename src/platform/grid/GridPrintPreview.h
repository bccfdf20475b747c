#pragma once
// The grid printer's own preview window: the pages as they will print, a
// menu and a toolbar whose texts and tooltips the program sets by number
// on the GridPrinter, printing all, some or the current page from there.

#include <QtWidgets/QDialog>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;

namespace vrk {

class GridPrinter;

class GridPrintPreview : public QDialog
{
    Q_OBJECT
public:
    explicit GridPrintPreview(GridPrinter* printer, QWidget* parent = nullptr);
    ~GridPrintPreview() override;

    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    QPrinter* printer() const { return m_printer.get(); }
    // Prints pages from..to of the preview on its printer.
    bool printPages(int from, int to);

private:
    QString text(int number) const;
    void printWithDialog(int from, int to);
    void choosePages();
    void saveAs();

    GridPrinter* m_gridPrinter;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
};

} // namespace vrk
