#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pm {

// XML as the portals and the eSocial send it, read with pugixml. Safety rules:
// - nothing outside the text is ever fetched or expanded: a document with a document type
//   declaration (where entities, external ones included, and outside references live) is
//   refused, and pugixml expands only the five predefined entities and character references, so
//   no entity can multiply the text;
// - a text or file of more than the `limit` its caller states is refused before it is parsed;
// - elements are found by their local names, whatever prefix a sender gave the namespace.
// Errors throw EXmlError naming `origin` (a file name or what the text is) and the line and column
// of the fault; a file over its limit throws ETextFileLimit naming it.
pugi::xml_document ParseXml(std::string_view text, std::string_view origin, uint64_t limit);
// The same for a text whose size its reader already bounded (a member read within its limit).
pugi::xml_document ParseXml(std::string_view text, std::string_view origin);
pugi::xml_document ParseXmlFile(const std::filesystem::path& file, uint64_t limit);

// A node's name without its namespace prefix ("esocial:evtInfoEmpregador" gives "evtInfoEmpregador").
std::string_view LocalName(const pugi::xml_node& node);
// The first element child of `node` with that local name, whatever its prefix; empty when none.
pugi::xml_node ChildByLocalName(const pugi::xml_node& node, std::string_view localName);
// Follows a path of local names separated by '/' ("ideEmpregador/nrInsc"); empty node when a step is missing.
pugi::xml_node NodeByLocalPath(const pugi::xml_node& node, std::string_view path);
// Text of that path, trimmed; empty when the path is missing.
std::string TextByLocalPath(const pugi::xml_node& node, std::string_view path);

}  // namespace pm
