#pragma once
// One rendering of a report into a document: opens the data, walks the
// rows with their groups, formats each section (events, script, values),
// places it on the pages and turns its fields into page items.

#include "reports/engine/Report.h"

namespace vrk::reports {

class Document;

class Renderer
{
public:
    Renderer(Report& report, Document& document);
    ~Renderer();
    RenderStatus run();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::reports
