#include "platform/report/ReportEngine.h"

#include <map>
#include <optional>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/report/PageSink.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportScope.h"
#include "platform/report/ReportTextTemplate.h"

namespace pm::report {

namespace {

// Texts that show the page count are finished when the document is: they hold this mark until then.
constexpr std::string_view kTotalPagesMark = "\x01TOTALPAGES\x01";

}  // namespace

// Held by ReportEngine::Impl, which is not file-local: named, not anonymous.
namespace engine_local {

struct CompiledBand {
    std::optional<ReportExpression> printIf;
    // parallel to the band's items
    std::vector<std::optional<ReportTextTemplate>> texts;
    std::vector<std::optional<ReportExpression>> itemConditions;
    std::vector<std::optional<ReportTextTemplate>> tags;
};

struct Aggregate {
    const ReportAggregate* definition = nullptr;
    std::string name, dataset, resetAt;  // upper case
    ReportExpression expression;
    DbValue value;
};

}  // namespace engine_local

struct ReportEngine::Impl final : ReportScope {
    const Report& report;
    std::map<const ReportBand*, engine_local::CompiledBand> bands;
    std::map<const ReportGroup*, ReportExpression> groupConditions;
    std::optional<ReportExpression> split;
    std::vector<engine_local::Aggregate> aggregates;

    // some text prints the document's page count: a page can be finished only once it is known
    bool readsTotalPages = false;

    std::vector<PreparedReport> documents;
    PreparedReport* document = nullptr;
    int64_t page = 0;  // the current page's number in its document
    // Where finished pages go; without one every page stays in its document.
    PageSink* sink = nullptr;
    // A first pass that only counts the pages of each document, for a sink's page counts: it lays
    // the bands out (their conditions, groups, breaks and page breaks) without printing their items.
    bool counting = false;
    // false: an amount printed alone keeps its value and no text
    bool amountTexts = true;
    std::vector<int64_t> pageCounts;
    double y = 0;
    bool pageHasData = false;
    int64_t line = 0;
    // the headers of open groups and data bands that repeat on a continued page, outermost first
    std::vector<std::pair<const ReportBand*, PreparedReport::BandKind>> repeatingHeaders;

    explicit Impl(const Report& r) : report(r) {
        Compile(report.reportTitle);
        Compile(report.pageHeader);
        Compile(report.pageFooter);
        Compile(report.summary);
        Compile(report.master);
        if (!report.splitFormula.empty()) split.emplace(report.splitFormula);
        for (const auto& a : report.aggregates) aggregates.push_back({&a, ToUpper(a.name), ToUpper(a.dataset), ToUpper(a.resetAt),
                                  ReportExpression(a.expression.empty() ? "1" : a.expression), {}});
    }

    void Compile(const ReportBand& band) {
        engine_local::CompiledBand compiled;
        if (!band.printIf.empty()) compiled.printIf.emplace(band.printIf);
        for (const auto& item : band.items) {
            auto& text = compiled.texts.emplace_back();
            if (item.kind == ReportItem::Kind::Text || item.kind == ReportItem::Kind::Image) {
                text.emplace(item.text);
                readsTotalPages = readsTotalPages || text->ReadsVariable("TOTALPAGES");
            }
            auto& condition = compiled.itemConditions.emplace_back();
            if (!item.printIf.empty()) condition.emplace(item.printIf);
            auto& tag = compiled.tags.emplace_back();
            if (!item.name.empty() && !item.tag.empty()) tag.emplace(item.tag);
        }
        bands.emplace(&band, std::move(compiled));
    }
    void Compile(const ReportDataBand& data) {
        if (!report.FindDataset(data.dataset))
            throw Error(fmt::format("Conjunto de dados {} não registrado no relatório.", data.dataset));
        Compile(data.band);
        Compile(data.header);
        Compile(data.footer);
        for (const auto& group : data.groups) {
            groupConditions.emplace(&group, ReportExpression(group.condition));
            Compile(group.header);
            Compile(group.footer);
        }
        for (const auto& detail : data.details) Compile(detail);
    }

    // ReportScope
    ReportDataset* FindDataset(std::string_view name) override { return report.FindDataset(name); }
    std::optional<DbValue> Variable(std::string_view name) override {
        if (name == "PAGE") return DbValue(page);
        if (name == "TOTALPAGES") return DbValue(std::string(kTotalPagesMark));
        if (name == "LINE") return DbValue(line);
        for (const auto& a : aggregates)
            if (a.name == name) return a.value.IsNull() ? DbValue(int64_t(0)) : a.value;
        if (auto value = report.FindVariable(name)) return value;
        if (const auto& provider = report.GetValueProvider()) return provider(name);
        return std::nullopt;
    }
    std::optional<DbValue> Call(std::string_view name, const std::vector<DbValue>& args) override {
        if (const auto* function = report.FindFunction(name)) return function->handler(args);
        return std::nullopt;
    }

    // Pages
    double Bottom() const { return report.page.height - report.page.bottom - report.pageFooter.height; }

    void StartDocument(std::string splitValue) {
        auto& doc = documents.emplace_back();
        doc.splitValue = std::move(splitValue);
        doc.title = report.title;
        doc.watermark = report.watermark;
        doc.pageWidth = report.page.width;
        doc.pageHeight = report.page.height;
        document = &doc;
        if (sink) sink->BeginDocument(doc);
        for (auto& a : aggregates)
            if (a.resetAt.empty()) a.value = {};
        StartPage();
        Print(report.reportTitle, PreparedReport::BandKind::ReportTitle);
    }
    void FinishDocument() {
        Print(report.summary, PreparedReport::BandKind::Summary);
        FinishPage();
        if (counting) pageCounts.push_back(page);
        if (!sink && !counting)
            for (auto& kept : document->pages) FillPageCount(kept, page);
        if (sink) sink->EndDocument(*document);
        document = nullptr;
        page = 0;
    }
    void FillPageCount(PreparedReport::Page& finished, int64_t count) const {
        if (!readsTotalPages) return;
        const std::string total = std::to_string(count);
        for (auto& band : finished.bands)
            for (auto& item : band.items)
                for (size_t at = item.text.find(kTotalPagesMark); at != std::string::npos;
                     at = item.text.find(kTotalPagesMark, at + total.size())) {
                    item.text.replace(at, kTotalPagesMark.size(), total);
                    item.value = {};
                }
    }
    void StartPage() {
        document->pages.emplace_back();
        ++page;
        y = report.page.top;
        pageHasData = false;
        Place(report.pageHeader, PreparedReport::BandKind::PageHeader);
        for (const auto& [band, kind] : repeatingHeaders) Place(*band, kind);
    }
    void FinishPage() {
        if (report.pageFooter.height > 0) {
            y = report.page.height - report.page.bottom - report.pageFooter.height;
            Place(report.pageFooter, PreparedReport::BandKind::PageFooter);
        }
        // A sink gets the page finished and the engine forgets it; the counting pass keeps none.
        if (sink || counting) {
            if (sink) {
                FillPageCount(document->pages.back(), readsTotalPages ? pageCounts.at(documents.size() - 1) : 0);
                sink->AddPage(*document, document->pages.back());
            }
            document->pages.clear();
        }
    }

    // Prints a band of the flow on the current page or, when it does not fit, on a new one.
    void Print(const ReportBand& band, PreparedReport::BandKind kind) {
        if (band.height <= 0) return;
        const auto& compiled = bands.at(&band);
        if (compiled.printIf && !compiled.printIf->EvaluateCondition(*this)) return;
        if ((band.startNewPage && pageHasData) || (y + band.height > Bottom() + 1e-9 && pageHasData)) {
            FinishPage();
            StartPage();
        }
        Place(band, kind);
        pageHasData = true;
    }
    void Place(const ReportBand& band, PreparedReport::BandKind kind) {
        if (band.height <= 0) return;
        const auto& compiled = bands.at(&band);
        if ((kind == PreparedReport::BandKind::PageHeader || kind == PreparedReport::BandKind::PageFooter) &&
            compiled.printIf && !compiled.printIf->EvaluateCondition(*this))
            return;
        auto& out = document->pages.back().bands.emplace_back();
        out.kind = kind;
        out.y = y;
        out.height = band.height;
        if (counting) {
            y += band.height;
            return;
        }
        out.items.reserve(band.items.size());
        for (size_t i = 0; i < band.items.size(); ++i) {
            const auto& item = band.items[i];
            if (compiled.itemConditions[i] && !compiled.itemConditions[i]->EvaluateCondition(*this)) continue;
            auto& placed = out.items.emplace_back();
            placed.definition = &item;
            placed.x = report.page.left + item.x;
            placed.y = y + item.y;
            if (compiled.texts[i]) placed.text = compiled.texts[i]->Render(*this, &placed.value, amountTexts);
            // Only a number is kept beside its text: a text or a date would be a second copy of
            // it in every item of a report of thousands of pages.
            if (const auto kind = placed.value.GetKind(); kind != DbValue::Kind::Integer && kind != DbValue::Kind::Currency &&
                                                          kind != DbValue::Kind::Decimal && kind != DbValue::Kind::Double)
                placed.value = {};
            // only a preview clicks: the pages a sink takes keep no hotspots
            if (!item.name.empty() && !sink)
                document->hotspots.push_back({document->pages.size() - 1, placed.x, placed.y, item.width, item.height, item.name,
                                              compiled.tags[i] ? compiled.tags[i]->Render(*this, nullptr) : std::string()});
        }
        y += band.height;
    }

    // Data
    void Accumulate(const ReportDataBand& data) {
        if (aggregates.empty()) return;
        const std::string dataset = ToUpper(data.dataset);
        for (auto& a : aggregates) {
            if (a.dataset != dataset) continue;
            if (a.definition->kind == ReportAggregate::Kind::Count) {
                a.value = DbValue((a.value.IsNull() ? 0 : a.value.AsInt64()) + 1);
                continue;
            }
            const DbValue v = a.expression.Evaluate(*this);
            if (v.IsNull()) continue;
            if (v.GetKind() == DbValue::Kind::Integer && (a.value.IsNull() || a.value.GetKind() == DbValue::Kind::Integer))
                a.value = DbValue((a.value.IsNull() ? 0 : a.value.AsInt64()) + v.AsInt64());
            else
                a.value = DbValue((a.value.IsNull() ? Currency() : a.value.AsCurrency()) + v.AsCurrency());
        }
    }
    void ResetAt(const std::string& name) {
        if (name.empty() || aggregates.empty()) return;
        const std::string key = ToUpper(name);
        for (auto& a : aggregates)
            if (a.resetAt == key) a.value = {};
    }
    void OpenGroups(const ReportDataBand& data, size_t from) {
        for (size_t g = from; g < data.groups.size(); ++g) {
            const auto& group = data.groups[g];
            ResetAt(group.name);
            if (group.startNewPage && pageHasData) {
                FinishPage();
                StartPage();
            }
            Print(group.header, PreparedReport::BandKind::GroupHeader);
            if (group.repeatHeaderOnNewPage) repeatingHeaders.emplace_back(&group.header, PreparedReport::BandKind::GroupHeader);
        }
    }
    void CloseGroups(const ReportDataBand& data, size_t from) {
        for (size_t g = data.groups.size(); g-- > from;) {
            const auto& group = data.groups[g];
            if (group.repeatHeaderOnNewPage && !repeatingHeaders.empty()) repeatingHeaders.pop_back();
            Print(group.footer, PreparedReport::BandKind::GroupFooter);
        }
    }
    std::vector<DbValue> GroupValues(const ReportDataBand& data) {
        std::vector<DbValue> values;
        values.reserve(data.groups.size() + 1);
        for (const auto& group : data.groups) values.push_back(groupConditions.at(&group).Evaluate(*this));
        return values;
    }
    static size_t FirstChange(const std::vector<DbValue>& a, const std::vector<DbValue>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (CompareReportValues(a[i], b[i]) != 0) return i;
        return a.size();
    }

    void OpenData(const ReportDataBand& data) {
        Print(data.header, PreparedReport::BandKind::DataHeader);
        if (data.repeatHeaderOnNewPage) repeatingHeaders.emplace_back(&data.header, PreparedReport::BandKind::DataHeader);
    }
    void CloseData(const ReportDataBand& data) {
        if (data.repeatHeaderOnNewPage && !repeatingHeaders.empty()) repeatingHeaders.pop_back();
        Print(data.footer, PreparedReport::BandKind::DataFooter);
    }

    void PrintData(const ReportDataBand& data, bool isMaster) {
        ReportDataset& dataset = *report.FindDataset(data.dataset);
        dataset.First();
        if (dataset.Eof()) {
            if (!data.printIfEmpty) return;
            if (isMaster && !document) StartDocument({});
            OpenData(data);
            CloseData(data);
            return;
        }
        if (isMaster && !document) StartDocument(split ? DisplayText(split->Evaluate(*this)) : std::string());
        OpenData(data);
        size_t openFrom = 0;
        std::vector<DbValue> current = GroupValues(data);
        int64_t rowNumber = 0;
        while (!dataset.Eof()) {
            OpenGroups(data, openFrom);
            line = ++rowNumber;
            ResetAt(data.dataset);
            Accumulate(data);
            Print(data.band, PreparedReport::BandKind::Data);
            for (const auto& detail : data.details) {
                PrintData(detail, false);
                line = rowNumber;
            }
            // look at the next row to know which groups (and which document) it closes; the
            // footers print with the last row of their group current
            const size_t position = dataset.RecNo();
            const std::string splitValue = isMaster && split ? DisplayText(split->Evaluate(*this)) : std::string();
            dataset.Next();
            const bool more = !dataset.Eof();
            std::vector<DbValue> next = more ? GroupValues(data) : std::vector<DbValue>{};
            const bool newDocument = more && isMaster && split && DisplayText(split->Evaluate(*this)) != splitValue;
            openFrom = more && !newDocument ? FirstChange(current, next) : 0;
            if (!more || newDocument || openFrom < data.groups.size()) {
                dataset.MoveTo(position);
                CloseGroups(data, openFrom);
                if (!more || newDocument) CloseData(data);
                if (newDocument) FinishDocument();
                dataset.MoveTo(position + 1);
                if (newDocument) {
                    StartDocument(DisplayText(split->Evaluate(*this)));
                    OpenData(data);
                }
            }
            current = std::move(next);
        }
    }
    std::vector<PreparedReport> Run(PageSink* to, ReportEngine::AmountTexts amounts) {
        pageCounts.clear();
        amountTexts = amounts == ReportEngine::AmountTexts::Formatted;
        try {
            if (to && readsTotalPages) {
                counting = true;
                Lay();
                counting = false;
            }
            sink = to;
            std::vector<PreparedReport> laid = Lay();
            sink = nullptr;
            return laid;
        } catch (...) {
            counting = false;
            sink = nullptr;
            throw;
        }
    }
    std::vector<PreparedReport> Lay() {
        documents.clear();
        document = nullptr;
        page = 0;
        repeatingHeaders.clear();
        for (auto& a : aggregates) a.value = {};
        documents.reserve(1);
        PrintData(report.master, true);
        if (!document && documents.empty()) StartDocument({});
        if (document) FinishDocument();
        return std::move(documents);
    }
};

ReportEngine::ReportEngine(const Report& report) : impl_(std::make_unique<Impl>(report)) {}
ReportEngine::~ReportEngine() = default;

std::vector<PreparedReport> ReportEngine::Prepare(AmountTexts amounts) { return impl_->Run(nullptr, amounts); }

std::vector<PreparedReport> ReportEngine::Prepare(PageSink& sink, AmountTexts amounts) { return impl_->Run(&sink, amounts); }

}  // namespace pm::report
