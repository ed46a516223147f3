#include "platform/vekbase/TNoHtml.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <memory>

namespace pm {

namespace {

struct HtmlNoXmlFree {
    void operator()(xmlChar* texto) const { xmlFree(texto); }
};

// Elements that run within a line of text; any other element (a paragraph, a cell, a line break)
// ends a piece of text, as a browser shows it apart.
bool HtmlNoEmLinha(const xmlNode* no) {
    static constexpr std::string_view kEmLinha[] = {"a",    "abbr", "b",     "bdi",  "bdo",    "cite", "code",
                                                    "data", "dfn",  "em",    "font", "i",      "kbd",  "label",
                                                    "mark", "q",    "s",     "samp", "small",  "span", "strike",
                                                    "strong", "sub", "sup",  "time", "tt",     "u",    "var"};
    const std::string_view nome = reinterpret_cast<const char*>(no->name);
    return std::find(std::begin(kEmLinha), std::end(kEmLinha), nome) != std::end(kEmLinha);
}

bool HtmlNoOculto(const xmlNode* no) {
    const auto* nome = reinterpret_cast<const char*>(no->name);
    return std::strcmp(nome, "script") == 0 || std::strcmp(nome, "style") == 0;
}

// The text with runs of white space (ASCII, and the no-break space pages pad with) as one blank,
// none at either end.
std::string HtmlNoColapsa(std::string_view bruto) {
    std::string texto;
    bool branco = false;
    for (size_t i = 0; i < bruto.size(); ++i) {
        const char c = bruto[i];
        if (std::strchr(" \t\n\r\f\v", c) != nullptr && c != '\0') {
            branco = true;
            continue;
        }
        if (c == '\xC2' && i + 1 < bruto.size() && bruto[i + 1] == '\xA0') {
            branco = true;
            ++i;
            continue;
        }
        if (branco && !texto.empty()) texto += ' ';
        branco = false;
        texto += c;
    }
    return texto;
}

}  // namespace

std::string TNoHtml::Nome() const { return no_->name != nullptr ? reinterpret_cast<const char*>(no_->name) : ""; }

std::optional<std::string> TNoHtml::Atributo(std::string_view nome) const {
    if (no_->type != XML_ELEMENT_NODE) return std::nullopt;
    const std::unique_ptr<xmlChar, HtmlNoXmlFree> valor(
        xmlGetProp(no_, reinterpret_cast<const xmlChar*>(std::string(nome).c_str())));
    if (!valor) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(valor.get()));
}

std::string TNoHtml::Texto() const {
    if (no_->type == XML_TEXT_NODE || no_->type == XML_CDATA_SECTION_NODE)
        return HtmlNoColapsa(no_->content != nullptr ? reinterpret_cast<const char*>(no_->content) : "");
    if (no_->type == XML_ELEMENT_NODE && HtmlNoOculto(no_)) return {};
    // Walked without recursion: a hostile page may nest elements as deep as its size allows.
    std::string bruto;
    xmlNode* n = no_->children;
    while (n != nullptr) {
        bool desce = false;
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content != nullptr) bruto += reinterpret_cast<const char*>(n->content);
        } else if (n->type == XML_ELEMENT_NODE && !HtmlNoOculto(n)) {
            if (!HtmlNoEmLinha(n)) bruto += ' ';
            desce = n->children != nullptr;
        }
        if (desce) {
            n = n->children;
            continue;
        }
        // up past the elements this one ends, each ending its piece of text
        while (n != no_ && n->next == nullptr) {
            n = n->parent;
            if (n != no_ && n->type == XML_ELEMENT_NODE && !HtmlNoEmLinha(n)) bruto += ' ';
        }
        if (n == no_) break;
        if (n->type == XML_ELEMENT_NODE && !HtmlNoEmLinha(n) && !HtmlNoOculto(n)) bruto += ' ';
        n = n->next;
    }
    return HtmlNoColapsa(bruto);
}

std::vector<TNoHtml> TNoHtml::Filhos() const {
    std::vector<TNoHtml> filhos;
    if (no_->type != XML_ELEMENT_NODE) return filhos;
    for (xmlNode* n = no_->children; n != nullptr; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) filhos.emplace_back(n);
    }
    return filhos;
}

}  // namespace pm
