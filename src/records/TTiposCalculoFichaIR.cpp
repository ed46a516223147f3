/*
 * Holds the table of income-tax calculation kinds and the lookups over it by code, label and
 * position, with a second list for the kinds typed by hand. The tree's kinds live in one static
 * table and are handed out as references into it. The hand-typed kinds are two parallel lists,
 * codes and texts, joined by position.
 */
#include "records/TTiposCalculoFichaIR.h"

#include <algorithm>

#include "platform/core/Texts.h"

namespace pm {

const char* NomeProcedimentoIR(TProcedimentoIR procedimento) {
    switch (procedimento) {
        case TProcedimentoIR::FN: return "SP_KPXF_DADOS_IR_FN";
        case TProcedimentoIR::FN_INT: return "SP_KPXF_DADOS_IR_FN_INT";
        case TProcedimentoIR::INT: return "SP_KPXF_DADOS_IR_INT";
        case TProcedimentoIR::FC: return "SP_KPXF_DADOS_IR_FC";
        case TProcedimentoIR::FC_RRA: return "SP_KPXF_DADOS_IR_FC_RRA";
        case TProcedimentoIR::AD: return "SP_KPXF_DADOS_IR_AD";
        case TProcedimentoIR::FE: return "SP_KPXF_DADOS_IR_FE";
        case TProcedimentoIR::P13: return "SP_KPXF_DADOS_IR_13";
        case TProcedimentoIR::P13_INT13: return "SP_KPXF_DADOS_IR_13_INT13";
        case TProcedimentoIR::INT13: return "SP_KPXF_DADOS_IR_INT13";
        case TProcedimentoIR::C13: return "SP_KPXF_DADOS_IR_C13";
        case TProcedimentoIR::FA: return "SP_KPXF_DADOS_IR_FA";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "SP_KPXF_DADOS_IR_FN";
}

// The first entry must stay "Folha normal", as the lookup falls back to front(). Codes split by
// the RRA flag need one entry with 0 and one with 1, while -1 accepts either. The table is static,
// so references to its entries stay valid while the program runs.
const std::vector<TTipoCalculoFichaIR>& TiposCalculoFichaIR() {
    using P = TProcedimentoIR;
    static const std::vector<TTipoCalculoFichaIR> tipos = {
        {{0}, -1, "Folha normal", P::FN_INT},
        {{1}, 0, "Folha complementar", P::FC},
        {{1}, 1, "Folha complementar RRA", P::FC_RRA},
        {{2}, -1, "Adiantamento salarial", P::AD},
        // a vacation is kept under code 3 or 4: both are one kind at every level
        {{3, 4}, -1, "Férias", P::FE},
        {{9}, -1, "Adiantamento de 13º salário", P::P13_INT13},
        {{10}, -1, "13º salário", P::P13_INT13},
        {{11}, -1, "Complemento 13º salário", P::C13},
        {{50}, -1, "Folha avulsa", P::FA},
        {{100}, -1, "Folha normal rescisão", P::FN_INT},
        {{101}, -1, "Folha normal rescisão 13º", P::P13_INT13},
        {{110}, 0, "Folha complementar rescisão", P::FC},
        {{110}, 1, "Folha complementar rescisão RRA", P::FC_RRA},
        {{111}, -1, "Folha complementar rescisão 13º", P::P13_INT13},
        {{9000}, -1, "Folha normal (FF)", P::FN_INT},
        {{9001}, -1, "Folha normal rescisão (FF)", P::FN_INT},
        {{9002}, -1, "Folha normal rescisão 13º (FF)", P::P13_INT13},
        {{9010}, 0, "Folha complementar (FF)", P::FC},
        {{9010}, 1, "Folha complementar RRA (FF)", P::FC_RRA},
        {{9011}, 0, "Folha complementar rescisão (FF)", P::FC},
        {{9011}, 1, "Folha complementar rescisão RRA (FF)", P::FC_RRA},
        {{9012}, -1, "Folha complementar rescisão 13º (FF)", P::P13_INT13},
        {{9020}, -1, "Adiantamento salarial (FF)", P::AD},
        {{9030}, -1, "Férias (FF)", P::FE},
        {{9099}, -1, "Adiantamento de 13º salário (FF)", P::P13_INT13},
        {{9100}, -1, "13º salário (FF)", P::P13_INT13},
        {{9110}, -1, "Complemento 13º salário (FF)", P::C13},
        {{9500}, -1, "Folha avulsa (FF)", P::FA},
    };
    return tipos;
}

// Decided by the kind's first code, not its procedure, so a new 13th-salary kind must be added to
// this list as well as to the table.
bool TTipoCalculoFichaIR::DecimoTerceiro() const {
    static const int kCodigos[] = {9, 10, 11, 101, 111, 9002, 9012, 9099, 9100, 9110};
    return std::find(std::begin(kCodigos), std::end(kCodigos), Codigo()) != std::end(kCodigos);
}

// Code 110 covers both its plain and its RRA entry. The hand-typed counterparts from 9000 up are
// not included.
bool TTipoCalculoFichaIR::SomaDependentes() const {
    const int c = Codigo();
    return c == 0 || c == 1 || c == 100 || c == 110;
}

bool TTipoCalculoFichaIR::BolsaEstudos() const {
    const int c = Codigo();
    return c == 0 || c == 1 || c == 2;
}

// Returns the first entry that holds the code and agrees with the flag. Any flag other than 1
// counts as 0: code 1 with flag 1 gives "Folha complementar RRA", with flag 5 "Folha
// complementar". Code 4 gives "Férias" whatever the flag. An unlisted code gives "Folha normal"
// even when it is above 9000.
const TTipoCalculoFichaIR& TipoCalculoFichaIR(int codigo, int rra) {
    for (const TTipoCalculoFichaIR& t : TiposCalculoFichaIR())
        if (std::find(t.codigos.begin(), t.codigos.end(), codigo) != t.codigos.end() && (t.rra < 0 || t.rra == (rra == 1 ? 1 : 0)))
            return t;
    return TiposCalculoFichaIR().front();
}

// The label must match exactly, accents and "(FF)" included; labels therefore have to stay unique
// in the table.
const TTipoCalculoFichaIR& TipoCalculoFichaIRPorRotulo(std::string_view rotulo) {
    for (const TTipoCalculoFichaIR& t : TiposCalculoFichaIR())
        if (rotulo == t.rotulo) return t;
    return TipoCalculoFichaIR(rotulo.find("(FF)") != std::string_view::npos ? 9000 : 0, 0);
}

// Works by pointer distance, so `tipo` must be a reference into the table itself; a copy would
// give a meaningless number. "Férias", the fifth entry, gives 4.
int IndiceTipoCalculoFichaIR(const TTipoCalculoFichaIR& tipo) {
    return static_cast<int>(&tipo - TiposCalculoFichaIR().data());
}

// Position is what ties a code to its text, so both lists must change together. The order is not
// numeric: 9099 comes last and pairs with "Adiantamento 13º salário".
const std::vector<int>& CodigosFichaManual() {
    static const std::vector<int> codigos = {9000, 9001, 9002, 9010, 9011, 9012, 9020, 9030, 9100, 9110, 9500, 9099};
    return codigos;
}

// These texts lack the "(FF)" of the tree's labels, so they do not serve for
// TipoCalculoFichaIRPorRotulo: "Folha normal" would find code 0 there, not 9000.
const std::vector<std::string>& TextosFichaManual() {
    static const std::vector<std::string> textos = {"Folha normal",
                                                    "Folha normal rescisão",
                                                    "Folha normal rescisão 13º salário",
                                                    "Folha complementar",
                                                    "Folha complementar rescisão",
                                                    "Folha complementar rescisão 13º salário",
                                                    "Adiantamento salarial",
                                                    "Férias",
                                                    "13º salário",
                                                    "Complemento 13º salário",
                                                    "Folha avulsa",
                                                    "Adiantamento 13º salário"};
    return textos;
}

// For example, 9020 is at position 6, and 0 gives -1 because only hand-typed codes are listed.
int PosicaoFichaManual(int codigo) {
    const auto& c = CodigosFichaManual();
    const auto achado = std::find(c.begin(), c.end(), codigo);
    return achado == c.end() ? -1 : static_cast<int>(achado - c.begin());
}

std::string TextoTipoFichaManual(int codigo) {
    const int posicao = PosicaoFichaManual(codigo);
    return posicao < 0 ? std::to_string(codigo) : TextosFichaManual()[static_cast<size_t>(posicao)];
}

// Both sides are lowercased and stripped of accents before comparing: "ferias" gives 9030, and
// "complementar" gives 9010, 9011 and 9012. An empty text is contained in every one and returns
// all twelve codes; a text that matches none returns an empty list.
std::vector<int64_t> CodigosFichaManualPorTexto(std::string_view texto) {
    const std::string procurado = ToLower(RemoveAccents(Trim(texto)));
    std::vector<int64_t> codigos;
    for (size_t i = 0; i < CodigosFichaManual().size(); ++i)
        if (ToLower(RemoveAccents(TextosFichaManual()[i])).find(procurado) != std::string::npos)
            codigos.push_back(CodigosFichaManual()[i]);
    return codigos;
}

}  // namespace pm
