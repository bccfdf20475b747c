/*
 * Keeps the sections of a report in one vector whose index is the section number, so a lookup by
 * number is direct, while lookups by name scan in that order and the first match wins. The
 * constructor fills in the fixed sections, and each added group appends its header and footer
 * behind them. Fields belong to their sections, and the pointers handed out here are not owned by
 * the caller.
 */
#include "reports/engine/Report.h"
#include "reports/engine/ExprParser.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "platform/ado/Connection.h"

namespace vrk::reports {

Report::Report(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
    for (int n = 0; n <= SectionNo::PageFooter; ++n)
        m_sections.push_back(std::make_unique<ReportSection>(n, this));
    // Indexed by section number, so the order must follow the SectionNo values.
    static const char* const names[] = {"Detail", "ReportHeader", "ReportFooter", "PageHeader", "PageFooter"};
    for (int n = 0; n <= SectionNo::PageFooter; ++n) {
        m_sections[size_t(n)]->name = QLatin1String(names[n]);
        // Sections a definition leaves out take no room.
        m_sections[size_t(n)]->visible = n == SectionNo::Detail;
    }
}

Report::~Report() = default;

ReportSection* Report::section(int number) const
{
    if (number < 0 || number >= int(m_sections.size()))
        return nullptr;
    return m_sections[size_t(number)].get();
}

ReportSection* Report::section(const QString& name) const
{
    for (const auto& s : m_sections)
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

std::vector<ReportField*> Report::fields() const
{
    std::vector<ReportField*> out;
    for (const auto& s : m_sections)
        for (const auto& f : s->fields())
            out.push_back(f.get());
    return out;
}

ReportField* Report::field(const QString& name) const
{
    for (const auto& s : m_sections)
        for (const auto& f : s->fields())
            if (f->name().compare(name, Qt::CaseInsensitive) == 0)
                return f.get();
    return nullptr;
}

ReportField* Report::addField(const QString& name, int sectionNumber)
{
    ReportSection* s = section(sectionNumber);
    return s ? s->addField(name) : nullptr;
}

ReportGroup& Report::addGroup(const QString& name, const QString& expression)
{
    // Parsing comes before anything is stored: a SyntaxError leaves groups and sections as they
    // were.
    ReportGroup g;
    g.name = name;
    g.expressionText = expression;
    g.expression = ExprParser::parse(expression);
    m_groups.push_back(std::move(g));
    const int level = int(m_groups.size()) - 1;
    // Header before footer, since section(number) relies on each section sitting at the index
    // equal to its number. The first group has level 0 and gets GroupHeader1 and GroupFooter1; odd
    // numbers are headers.
    for (int n : {SectionNo::groupHeader(level), SectionNo::groupFooter(level)}) {
        auto s = std::make_unique<ReportSection>(n, this);
        s->visible = false;
        s->name = (n % 2 ? QStringLiteral("GroupHeader%1") : QStringLiteral("GroupFooter%1")).arg(level + 1);
        m_sections.push_back(std::move(s));
    }
    // The reference points into the vector, so the next addGroup may invalidate it.
    return m_groups.back();
}

QString Report::recordSource() const
{
    if (!m_recordSource.isEmpty())
        return m_recordSource;
    // Tests for presence, not content: a variant stored as an empty text is still returned.
    // Without any match, entry 0 is used, or an empty string when that is absent too.
    if (m_connection && m_dialectSources.contains(int(m_connection->dialect())))
        return m_dialectSources.value(int(m_connection->dialect()));
    return m_dialectSources.value(0);
}

} // namespace vrk::reports
