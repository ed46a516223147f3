#pragma once
#include "platform/report/PreparedReport.h"

namespace pm::report {

// Where a report's pages go as the engine lays them out, one at a time: a writer that draws each
// page into its file and forgets it holds one page, not the document. A page arrives finished, its
// page number and its document's page count filled in; it lives only during the call. The
// document handed along carries its title, size, watermark and split value, never its pages.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void BeginDocument(const PreparedReport& document) = 0;
    virtual void AddPage(const PreparedReport& document, const PreparedReport::Page& page) = 0;
    virtual void EndDocument(const PreparedReport& document) = 0;
};

}  // namespace pm::report
