/*
 * Builds a Report from JSON in one walk down the tree. LoadReportTemplate reads a file into memory
 * and passes the text to ParseReportTemplate, which parses it and hands the root to a Reader; Read
 * then goes through Data, Band, Item and Font for the nested objects. These check an object's keys
 * first and then overwrite the fields whose keys are present, so an omitted optional key generally
 * leaves what the struct was constructed with. The path of the current place travels along as
 * `where`, and the first mistake ends the reading with an Error that quotes it.
 */
#include "platform/report/ReportTemplate.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Error.h"

namespace pm::report {

namespace {

using nlohmann::json;

// Holds nothing but the source's name for messages; results go back by return value or into a
// reference the caller passes, so the methods can be const. `where` is a dotted path such as
// "master.groups[0].header", and an empty one means the root.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Being noreturn, it lets Choice end in a call to it without a return value.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw Error(fmt::format("Modelo de relatório {}: {} em {}.", source_, what, where.empty() ? "raiz" : where));
    }

    // Every key of the object must be one of `keys`: a misspelt key is a mistake, not a default.
    void Known(const json& object, const std::string& where, std::initializer_list<std::string_view> keys) const {
        // Has to come before the lookups: find() on a JSON value that is not an object just
        // reports the key as missing, so a null or an empty list would otherwise pass as an object
        // with everything left out.
        if (!object.is_object()) Fail(where, "objeto esperado");
        for (const auto& [key, value] : object.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail(where, fmt::format("chave \"{}\" desconhecida", key));
    }
    // nullptr for a missing key, while an empty list gives a pointer to a list of no elements; a
    // null value is an error. The pointer goes into the parsed document and is good as long as
    // that lives.
    const json* List(const json& object, const char* key, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) Fail(where.empty() ? key : where + "." + key, "lista esperada");
        return &*it;
    }
    // A name read into one of `choices`; the first is the default.
    template <class E>
    E Choice(const json& object, const char* key, std::initializer_list<std::pair<std::string_view, E>> choices,
             const char* what, const std::string& where) const {
        // Starting from the first choice's text sends a missing key through the same search as a
        // written one. The comparison is exact, so "Right" does not match "right" and fails.
        std::string name(choices.begin()->first);
        Take(object, key, name, where);
        for (const auto& [text, value] : choices)
            if (text == name) return value;
        Fail(where + "." + key, fmt::format("{} \"{}\" desconhecido", what, name));
    }
    // A missing key leaves `target` untouched, which is how the defaults of the report structs
    // survive. A key that is present must convert: null for a string throws inside get and comes
    // out as an Error with the key's path.
    template <class T> void Take(const json& object, const char* key, T& target, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) return;
        try {
            target = it->get<T>();
        } catch (const json::exception&) {
            Fail(where + "." + key, "tipo de valor inválido");
        }
    }

    // Starts from a fresh ReportFont, so {"bold": true} keeps that struct's own family and size.
    ReportFont Font(const json& object, const std::string& where) const {
        Known(object, where, {"family", "size", "bold", "italic"});
        ReportFont font;
        Take(object, "family", font.family, where);
        Take(object, "size", font.sizePt, where);
        Take(object, "bold", font.bold, where);
        Take(object, "italic", font.italic, where);
        return font;
    }
    // Exactly four numbers: [10, 20, 200] fails the count, and so would a missing key, which
    // leaves the list empty. An element that is not a number already fails in Take.
    std::array<double, 4> Box(const json& object, const char* key, const std::string& where) const {
        std::vector<double> values;
        Take(object, key, values, where);
        if (values.size() != 4) Fail(where + "." + key, "quatro números esperados");
        return {values[0], values[1], values[2], values[3]};
    }
    ReportItem Item(const json& object, const std::string& where) const {
        ReportItem item;
        // The key present decides the kind, with "line" tested before "rect". An item with both
        // takes this branch and is refused by Known, which does not list "rect" here. A value that
        // is not an object contains neither key, falls to the last branch and fails in Known
        // there.
        if (object.contains("line")) {
            Known(object, where, {"line", "lineWidth"});
            const auto box = Box(object, "line", where);
            item.kind = ReportItem::Kind::Line;
            item.x = box[0];
            item.y = box[1];
            // The last two numbers are the end point, so the extent is a difference: [10, 5, 200,
            // 5] gives x 10, y 5, width 190, height 0. A line written from right to left gets a
            // negative width.
            item.width = box[2] - box[0];
            item.height = box[3] - box[1];
        } else if (object.contains("rect")) {
            Known(object, where, {"rect", "shaded", "lineWidth"});
            const auto box = Box(object, "rect", where);
            item.kind = ReportItem::Kind::Rect;
            item.x = box[0];
            item.y = box[1];
            // Here the last two numbers are already a size: [10, 5, 200, 5] is 200 wide and 5
            // high.
            item.width = box[2];
            item.height = box[3];
            Take(object, "shaded", item.shaded, where);
        } else {
            Known(object, where, {"text", "x", "y", "width", "height", "align", "font", "wrap", "shaded", "printIf"});
            // Presence is what counts, so an empty "text" is accepted. Known has run before, so a
            // misspelt "txt" is reported as an unknown key rather than as a missing text.
            if (!object.contains("text")) Fail(where, "\"text\", \"line\" ou \"rect\" esperado");
            Take(object, "text", item.text, where);
            Take(object, "x", item.x, where);
            Take(object, "y", item.y, where);
            Take(object, "width", item.width, where);
            Take(object, "height", item.height, where);
            Take(object, "wrap", item.wrap, where);
            Take(object, "shaded", item.shaded, where);
            Take(object, "printIf", item.printIf, where);
            // Unlike the fields read by Take, the alignment is assigned even when the key is
            // missing, and is then Left.
            item.align = Choice<ReportAlign>(object, "align",
                                {{"left", ReportAlign::Left}, {"center", ReportAlign::Center},
                                 {"right", ReportAlign::Right}},
                                "alinhamento", where);
            // The test is needed: operator[] on a const JSON object must not be given a key that
            // is not there.
            if (object.contains("font")) item.font = Font(object["font"], where + ".font");
        }
        // Has an effect for lines and rectangles alone, since Known refuses "lineWidth" on a text.
        Take(object, "lineWidth", item.lineWidth, where);
        return item;
    }
    // Fills a band that already sits in the report. Without the key the band stays as constructed
    // and no error is raised, so all bands are optional.
    void Band(const json& parent, const char* key, ReportBand& band, const std::string& where) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return;
        const std::string here = where.empty() ? key : where + "." + key;
        Known(*it, here, {"height", "printIf", "startNewPage", "items"});
        Take(*it, "height", band.height, here);
        Take(*it, "printIf", band.printIf, here);
        Take(*it, "startNewPage", band.startNewPage, here);
        if (const auto* items = List(*it, "items", here)) {
            for (size_t i = 0; i < items->size(); ++i)
                band.items.push_back(Item((*items)[i], fmt::format("{}.items[{}]", here, i)));
        }
    }
    // Calls itself for the details, so data bands nest to any depth the file has, each level under
    // the same rules, with paths such as "master.details[0].details[1]".
    void Data(const json& object, ReportDataBand& data, const std::string& where) const {
        Known(object, where, {"dataset", "band", "header", "footer", "repeatHeader", "printIfEmpty", "groups", "details"});
        Take(object, "dataset", data.dataset, where);
        if (data.dataset.empty()) Fail(where, "\"dataset\" esperado");
        Band(object, "band", data.band, where);
        Band(object, "header", data.header, where);
        Band(object, "footer", data.footer, where);
        Take(object, "repeatHeader", data.repeatHeaderOnNewPage, where);
        Take(object, "printIfEmpty", data.printIfEmpty, where);
        if (const auto* groups = List(object, "groups", where)) {
            for (size_t i = 0; i < groups->size(); ++i) {
                const auto here = fmt::format("{}.groups[{}]", where, i);
                const auto& g = (*groups)[i];
                Known(g, here, {"name", "condition", "header", "footer", "startNewPage", "repeatHeader"});
                auto& group = data.groups.emplace_back();
                Take(g, "name", group.name, here);
                Take(g, "condition", group.condition, here);
                // A group cannot do without its condition, missing or empty; its name may be left
                // out.
                if (group.condition.empty()) Fail(here, "\"condition\" esperada");
                Band(g, "header", group.header, here);
                Band(g, "footer", group.footer, here);
                Take(g, "startNewPage", group.startNewPage, here);
                Take(g, "repeatHeader", group.repeatHeaderOnNewPage, here);
            }
        }
        if (const auto* details = List(object, "details", where))
            for (size_t i = 0; i < details->size(); ++i)
                Data((*details)[i], data.details.emplace_back(), fmt::format("{}.details[{}]", where, i));
    }

    Report Read(const json& root) const {
        Known(root, "", {"title", "watermark", "split", "page", "reportTitle", "pageHeader", "pageFooter", "summary",
                         "master", "aggregates"});
        Report report;
        Take(root, "title", report.title, "");
        Take(root, "watermark", report.watermark, "");
        Take(root, "split", report.splitFormula, "");
        if (const auto page = root.find("page"); page != root.end()) {
            Known(*page, "page", {"width", "height", "left", "top", "right", "bottom"});
            auto& p = report.page;
            // Pairs each key with the address of its field, so the writes land in report.page, and
            // a margin not given keeps its initial value.
            for (auto [key, target] : {std::pair{"width", &p.width}, {"height", &p.height}, {"left", &p.left},
                                       {"top", &p.top}, {"right", &p.right}, {"bottom", &p.bottom}})
                Take(*page, key, *target, "page");
        }
        Band(root, "reportTitle", report.reportTitle, "");
        Band(root, "pageHeader", report.pageHeader, "");
        Band(root, "pageFooter", report.pageFooter, "");
        Band(root, "summary", report.summary, "");
        // The one key the root must have; it is tested before the operator[] below, which needs it
        // to exist.
        if (!root.contains("master")) Fail("", "\"master\" esperado");
        Data(root["master"], report.master, "master");
        if (const auto* aggregates = List(root, "aggregates", ""))
            for (size_t i = 0; i < aggregates->size(); ++i) {
                const auto here = fmt::format("aggregates[{}]", i);
                const auto& a = (*aggregates)[i];
                Known(a, here, {"name", "expression", "dataset", "kind", "resetAt"});
                auto& aggregate = report.aggregates.emplace_back();
                Take(a, "name", aggregate.name, here);
                Take(a, "expression", aggregate.expression, here);
                Take(a, "dataset", aggregate.dataset, here);
                Take(a, "resetAt", aggregate.resetAt, here);
                aggregate.kind = Choice<ReportAggregate::Kind>(a, "kind",
                                        {{"sum", ReportAggregate::Kind::Sum}, {"count", ReportAggregate::Kind::Count}},
                                        "tipo", here);
                // Runs once the fields are read, so empty strings are caught along with missing
                // keys. An omitted "kind" has become Sum by then, and an omitted expression
                // passes.
                if (aggregate.name.empty() || aggregate.dataset.empty()) Fail(here, "\"name\" e \"dataset\" esperados");
            }
        return report;
    }

private:
    std::string source_;
};

}  // namespace

Report ParseReportTemplate(std::string_view text, std::string_view source) {
    const Reader reader(source);
    json root;
    try {
        // The tree lives until this function returns; the Report keeps values converted out of it,
        // not references into it.
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw Error(fmt::format("Modelo de relatório {}: JSON inválido na posição {}.", source, e.byte));
    }
    return reader.Read(root);
}

Report LoadReportTemplate(const std::filesystem::path& file) {
    // Binary keeps the bytes as they are on disk, so the position in a syntax error counts the
    // file's own bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(fmt::format("Não foi possível ler o modelo de relatório {}.", file.string()));
    std::stringstream text;
    // An empty file leaves the text empty, which json::parse then rejects, so it ends in the same
    // Error as other bad JSON.
    text << in.rdbuf();
    return ParseReportTemplate(text.str(), file.string());
}

}  // namespace pm::report
