#pragma once
#include <initializer_list>
#include <string>

#include "obligations/monthly/ILeitorGuiaFGTS.h"

namespace pm {

// The due date and the amount of an FGTS Digital guide read from the text of its PDF: the text
// operators of its content streams (plain or Flate-compressed) joined, then the first date after
// "Pagar este documento até" (else after "Vencimento") and the first amount after "Valor a
// recolher" (else after "Total a recolher"). What the guide does not show stays empty.
class TLeitorGuiaFGTSPdf : public ILeitorGuiaFGTS {
public:
    TDadosGuia pGetDtValidVlrFGTS(const std::filesystem::path& guia, bool mensal) const override;
    // The text the guide's pages show, in the order of their streams.
    static std::string TextoDoPdf(const std::string& pdf);
    // The first date after the first of `rotulosData` the text shows, and the first amount after
    // the first of `rotulosValor`; Error when the file cannot be read.
    static TDadosGuia LeDataEValor(const std::filesystem::path& guia, std::initializer_list<const char*> rotulosData,
                                   std::initializer_list<const char*> rotulosValor);
};

}  // namespace pm
