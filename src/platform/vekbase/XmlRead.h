#pragma once
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace pm {

// XML as the portals and the eSocial send it, read with pugixml. Nothing outside the text is ever
// fetched: a document with a document type declaration (where entities and outside references
// live) is refused, and pugixml expands only the five predefined entities and character
// references. Errors throw EXmlError naming `origin` (a file name or what the text is) and the
// line and column of the fault.
pugi::xml_document ParseXml(std::string_view text, std::string_view origin);
pugi::xml_document ParseXmlFile(const std::filesystem::path& file);

// A node's name without its namespace prefix ("esocial:evtInfoEmpregador" gives "evtInfoEmpregador").
std::string_view LocalName(const pugi::xml_node& node);
// The first element child of `node` with that local name, whatever its prefix; empty when none.
pugi::xml_node ChildByLocalName(const pugi::xml_node& node, std::string_view localName);
// Follows a path of local names separated by '/' ("ideEmpregador/nrInsc"); empty node when a step is missing.
pugi::xml_node NodeByLocalPath(const pugi::xml_node& node, std::string_view path);
// Text of that path, trimmed; empty when the path is missing.
std::string TextByLocalPath(const pugi::xml_node& node, std::string_view path);

}  // namespace pm
