#pragma once
#include <initializer_list>
#include <string>

#include "obligations/monthly/ILeitorGuiaFGTS.h"

namespace pm {

// The due date and the amount of an FGTS Digital guide read from the text of its PDF (TextoDoPdf,
// within the limits of a guide of a few pages): the first date after "Pagar este documento até"
// (else after "Vencimento") and the first amount after "Valor a recolher" (else after "Total a
// recolher"). What the guide does not show stays empty.
class TLeitorGuiaFGTSPdf : public ILeitorGuiaFGTS {
public:
    TDadosGuia pGetDtValidVlrFGTS(const std::filesystem::path& guia, bool mensal) const override;
    // The first date after the first of `rotulosData` the text shows, and the first amount after
    // the first of `rotulosValor`; Error when the file cannot be read, EPdfError when it passes the
    // limits of a guide or a stream of it is damaged.
    static TDadosGuia LeDataEValor(const std::filesystem::path& guia, std::initializer_list<const char*> rotulosData,
                                   std::initializer_list<const char*> rotulosValor);
};

}  // namespace pm
