#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace pm {

// One node of a page read by TLeitorHtml: an element, or the attribute or text an expression
// selected. A handle into the reader's document, valid while the reader lives.
class TNoHtml {
public:
    explicit TNoHtml(_xmlNode* no) : no_(no) {}

    // The element's or attribute's name as the parser gives it (HTML names in lower case: "input").
    std::string Nome() const;
    // The value of the attribute `nome` (lower case), entities resolved; nothing when the node has
    // no such attribute.
    std::optional<std::string> Atributo(std::string_view nome) const;
    // The text the node shows: its text nodes in order, what `script` and `style` hold left out,
    // the pieces of elements shown apart (paragraphs, cells, `br`: all but those that run within a
    // line, as `span`, `b`, `a`) a blank apart, then trimmed and every run of white space (no-break
    // spaces included) made one blank.
    std::string Texto() const;
    // The element children, in order.
    std::vector<TNoHtml> Filhos() const;

private:
    _xmlNode* no_;
};

}  // namespace pm
