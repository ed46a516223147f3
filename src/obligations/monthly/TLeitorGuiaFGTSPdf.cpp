/*
 * Extracts a due date and an amount from a guide's PDF by turning it into plain text and searching
 * forward from known labels. LeDataEValor does the work for label lists its caller chooses, and
 * pGetDtValidVlrFGTS calls it with the labels of the FGTS Digital guide.
 */
#include "obligations/monthly/TLeitorGuiaFGTSPdf.h"

#include <regex>

#include "platform/vekbase/FileAmount.h"
#include "platform/vekbase/TextoPdf.h"

namespace pm {

namespace {

// A guide or a DARF is a page or two: a file or a stream past these is not one.
constexpr TLimitesPdf kLimitesGuia{.bytesArquivo = 16u << 20, .bytesPorStream = 16u << 20, .bytesTotal = 32u << 20};

}  // namespace

ILeitorGuiaFGTS::TDadosGuia TLeitorGuiaFGTSPdf::LeDataEValor(const std::filesystem::path& guia,
                                                             std::initializer_list<const char*> rotulosData,
                                                             std::initializer_list<const char*> rotulosValor) {
    const std::string texto = TextoDoArquivoPdf(guia, kLimitesGuia);
    TDadosGuia dados;
    static const std::regex kData(R"((\d{2})/(\d{2})/(\d{4}))");
    // The decimal comma and two digits are required, with dots between thousands: "1.234,56"
    // matches whole, while a bare "1234" is passed over.
    static const std::regex kValor(R"((\d{1,3}(?:\.\d{3})*,\d{2}))");
    // Labels are tried in order of preference. One that is absent, or has no match anywhere after
    // its first occurrence, gives way to the next; when none serves, the result is empty text.
    const auto depois = [&](std::initializer_list<const char*> rotulos, const std::regex& padrao) -> std::string {
        for (const char* rotulo : rotulos) {
            const size_t p = texto.find(rotulo);
            if (p == std::string::npos) continue;
            std::smatch m;
            const std::string resto = texto.substr(p);
            if (std::regex_search(resto, m, padrao)) return m.str(0);
        }
        return {};
    };
    if (const std::string data = depois(rotulosData, kData); !data.empty()) {
        // Text shaped like a date may still be no calendar date, such as "31/02/2024"; when it
        // does not parse, the due date keeps its default.
        if (const auto lida = TDateTime_VEK::TryParse(data)) dados.vencimento = *lida;
    }
    if (const std::string valor = depois(rotulosValor, kValor); !valor.empty()) dados.valor = ReadFileAmount(valor);
    return dados;
}

ILeitorGuiaFGTS::TDadosGuia TLeitorGuiaFGTSPdf::pGetDtValidVlrFGTS(const std::filesystem::path& guia, bool) const {
    return LeDataEValor(guia, {"Pagar este documento até", "Vencimento"}, {"Valor a recolher", "Total a recolher"});
}

}  // namespace pm
