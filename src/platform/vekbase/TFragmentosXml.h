#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

// Walks an XML part given in blocks and hands out, one at a time, the text of each `item` element
// that is a child of the first `recipiente` element (a workbook's `row` of `sheetData`, `si` of
// `sst`), each then read whole with ParseXml. Only the pending block and the current item are
// held, so a part of any number of rows is read in the memory of one.
//
// Safety rules, as ParseXml's: a document type declaration (`<!DOCTYPE`, where entities and outside
// references live) anywhere in the part is refused, and so is any other declaration; nothing is
// fetched. Names are matched by local name, whatever their prefix (items keep theirs: ParseXml
// reads them without namespaces). A part that ends inside markup, inside an item or before the
// container closes is refused, never read as complete. Refusals throw EXmlError naming `origem`.
// The markup between items is walked for tags only: what ParseXml would refuse there (a stray
// character) is not looked at.
class TFragmentosXml {
public:
    // `proximoBloco` gives the part's next block, empty at its end.
    TFragmentosXml(std::function<std::string_view()> proximoBloco, std::string recipiente, std::string item,
                   std::string origem);

    // The next item's text (valid until the next call); nothing once the container closed.
    std::optional<std::string_view> Proximo();
    // Local name of the part's root element; empty before it is seen.
    const std::string& Raiz() const { return raiz_; }
    // Whether the container was found (after Proximo answered nothing).
    bool AchouRecipiente() const { return achou_; }

private:
    bool Mais();
    [[noreturn]] void Recusa(std::string_view motivo) const;
    // The end of the markup starting at `inicio` (one past its '>'), reading more when needed.
    size_t FimDaMarcacao(size_t inicio);

    std::function<std::string_view()> proximoBloco_;
    std::string recipiente_;
    std::string item_;
    std::string origem_;
    std::string buffer_;
    size_t posicao_ = 0;
    bool fim_ = false;       // no more blocks
    bool achou_ = false;     // inside the container, or past it
    bool fechado_ = false;   // the container closed
    std::string raiz_;
};

}  // namespace pm
