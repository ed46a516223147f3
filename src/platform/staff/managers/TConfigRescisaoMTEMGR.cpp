/*
 * Selects receipt groups and reads their flags. Each select leaves its rows open in the manager,
 * and the getters read the current one, so a select has to come first.
 */
#include "platform/staff/managers/TConfigRescisaoMTEMGR.h"

#include <string>

#include "platform/core/Texts.h"

namespace pm {

namespace {

// A null flag counts as false. The text is trimmed before an exact comparison, so "TRUE " is true
// but "true" is not.
bool Verdadeiro(const TDAOField& campo) { return !campo.Value().IsNull() && Trim(campo.Value().AsString()) == "TRUE"; }

}  // namespace

void TConfigRescisaoMTEMGR::SelectClassificacao(std::string_view classificacao) {
    CommandText("select * from KPX_BASE_MTE_TCONFRESC where BDCLASSIFICACAO = ?", CommandMode::Open,
                {std::string(classificacao)});
}

void TConfigRescisaoMTEMGR::SelectConsulta() {
    // The field number padded ("095.001"), so that the groups list in the order the receipt prints them.
    constexpr const char* kPonto = "position('.' in G.BDCLASSIFICACAO)";
    // The part before the point, or the whole classification when there is none: "112.1" gives
    // "112".
    const std::string grupo = std::string("case when ") + kPonto + " > 0 then substring(G.BDCLASSIFICACAO from 1 for " +
                              kPonto + " - 1) else trim(G.BDCLASSIFICACAO) end";
    // The part after the point, or "0" without one, which puts a field ahead of its sub-fields:
    // "95" becomes "095.000" and "95.1" becomes "095.001".
    const std::string sub = std::string("case when ") + kPonto + " > 0 then substring(G.BDCLASSIFICACAO from " + kPonto +
                            " + 1) else '0' end";
    // The sort refers to the padded number as output column 4, so a column added before it would
    // change the order. The left join keeps groups that have no complement.
    CommandText("select G.BDCHAVECONF, G.BDDESCRICAO, G.BDCLASSIFICACAO, lpad(" + grupo + ", 3, '0') || '.' || lpad(" +
                    sub + ", 3, '0') BDCLASSCONF, G.BDIMPZERADO, G.BDCODCOMPHIST, C.BDCOMPLEMENTO, G.BDINCSUBGRUPO, "
                    "G.BDFIXA, G.BDPADRAO from KPX_BASE_MTE_TCONFRESC G "
                    "left join TCOMPLEMENTO_HIST C on C.BDCODCOMPHIST = G.BDCODCOMPHIST order by 4, G.BDCHAVECONF",
                CommandMode::Open);
}

int64_t TConfigRescisaoMTEMGR::GetCHAVECONF() const { return FN("BDCHAVECONF").Value().AsInt64(); }
bool TConfigRescisaoMTEMGR::GetPADRAO_Bool() const { return Verdadeiro(FN("BDPADRAO")); }
bool TConfigRescisaoMTEMGR::GetFIXA_Bool() const { return Verdadeiro(FN("BDFIXA")); }
bool TConfigRescisaoMTEMGR::GetINCSUBGRUPO_Bool() const { return Verdadeiro(FN("BDINCSUBGRUPO")); }

}  // namespace pm
