#include "platform/vekbase/XmlRead.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/core/Texts.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/EXmlError.h"
#include "platform/vekbase/TextFile.h"

namespace pm {

namespace {

// Line and column (from 1) of a byte offset, for the message.
std::pair<size_t, size_t> Position(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return {line, column};
}

}  // namespace

pugi::xml_document ParseXml(std::string_view text, std::string_view origin) {
    // parse_doctype keeps the declaration as a node so that it can be seen and refused.
    // parse_ws_pcdata_single keeps a text that is only blanks when it is an element's whole content:
    // a spreadsheet's " " between two runs of a name is part of the name.
    const unsigned options = (pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single) &
                             ~pugi::parse_wconv_attribute;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result) {
        const auto [line, column] = Position(text, static_cast<size_t>(result.offset));
        throw EXmlError(fmt::format("O XML {} não pôde ser lido: {} (linha {}, coluna {}).", origin,
                                    result.description(), line, column));
    }
    for (const pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_doctype)
            throw EXmlError(fmt::format(
                "O XML {} foi recusado: declarações de tipo de documento (DOCTYPE) não são aceitas.", origin));
    }
    return document;
}

pugi::xml_document ParseXml(std::string_view text, std::string_view origin, uint64_t limit) {
    if (text.size() > limit)
        throw EXmlError(fmt::format("O XML {} foi recusado: passa de {}.", origin, ByteSizeText(limit)));
    return ParseXml(text, origin);
}

pugi::xml_document ParseXmlFile(const std::filesystem::path& file, uint64_t limit) {
    // a document's lines are not what bounds it: its bytes are
    return ParseXml(ReadTextFile(file, {.bytes = limit, .lines = std::numeric_limits<uint64_t>::max()}), file.string());
}

std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node ChildByLocalName(const pugi::xml_node& node, std::string_view localName) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && LocalName(child) == localName) return child;
    }
    return {};
}

pugi::xml_node NodeByLocalPath(const pugi::xml_node& node, std::string_view path) {
    pugi::xml_node current = node;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        current = ChildByLocalName(current, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

std::string TextByLocalPath(const pugi::xml_node& node, std::string_view path) {
    const pugi::xml_node found = NodeByLocalPath(node, path);
    return found ? std::string(Trim(found.text().get())) : std::string();
}

}  // namespace pm
