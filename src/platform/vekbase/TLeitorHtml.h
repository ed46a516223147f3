#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vekbase/TNoHtml.h"

struct _xmlDoc;

namespace pm {

// A page a portal answered, read with libxml2's HTML parser and queried with XPath, for the
// portals' clients (a login form's hidden fields, a table of results). Safety rules:
// - the page is parsed from memory only: nothing it references (scripts, styles, frames, images,
//   entities, a base address) is ever fetched (HTML_PARSE_NONET) and nothing in it runs: libxml2
//   runs no script, and what `script` and `style` hold is never part of a node's text;
// - a page of more than `limiteBytes` is refused before it is parsed;
// - broken markup (unclosed tags, stray end tags, attributes without quotes) is read as a browser
//   would repair it, without messages to any output (HTML_PARSE_RECOVER, NOERROR, NOWARNING);
// - the text is read in the charset the page declares in a `meta` (charset or http-equiv
//   Content-Type), else in `codificacao` (the charset the answer's Content-Type gave), else in
//   UTF-8 when its bytes are UTF-8 and in Windows-1252 when they are not; ISO-8859-1 is read as
//   Windows-1252, its superset, as browsers do. A page said to be UTF-8 whose bytes are not is
//   refused naming the first such byte. Every text handed out is UTF-8;
// - XPath expressions are the program's own constants: never build one from a page's content or
//   from what a user typed. An expression that is not valid XPath, or that gives no node set, is
//   the program's fault and throws EHtmlError naming it;
// - libxml2's global state is left as it is for the rest of the program: the parser is set up
//   once (xmlInitParser, safe to repeat) and never torn down (no xmlCleanupParser), and no error
//   handler of the process is set or reached: the parser's messages are silenced by its options,
//   XPath's by a handler set on each query's own context;
// - a page whose parsing stops short of its end (elements nested past libxml2's depth limit) is
//   refused, never read as the part before.
// Errors in the page itself throw EHtmlError naming `origem` (what the page is: an address, a
// file name).
class TLeitorHtml {
public:
    TLeitorHtml(std::string_view pagina, std::string_view origem, uint64_t limiteBytes, std::string_view codificacao = {});
    ~TLeitorHtml();
    TLeitorHtml(const TLeitorHtml&) = delete;
    TLeitorHtml& operator=(const TLeitorHtml&) = delete;

    const std::string& Origem() const { return origem_; }
    // The charset the page was read in, lower case ("utf-8", "windows-1252").
    const std::string& Codificacao() const { return codificacao_; }

    // The nodes `xpath` selects, in document order; none when it selects nothing.
    std::vector<TNoHtml> Nos(std::string_view xpath) const;
    // The text (TNoHtml::Texto) of the first node `xpath` selects; nothing when it selects none.
    std::optional<std::string> Texto(std::string_view xpath) const;
    // The attribute `atributo` of the first node `xpath` selects; nothing when it selects none or
    // that node has no such attribute.
    std::optional<std::string> Atributo(std::string_view xpath, std::string_view atributo) const;
    // The value of the form field (`input`) named `nome`, the first of that name on the page, ""
    // when it has no value; nothing when the page has no such field.
    std::optional<std::string> ValorCampo(std::string_view nome) const;

private:
    std::string origem_;
    std::string codificacao_;
    _xmlDoc* documento_ = nullptr;
};

}  // namespace pm
