#include "platform/staff/managers/TConfigRescisaoMTEMGR.h"

#include "platform/core/Texts.h"

namespace pm {

namespace {

bool Verdadeiro(const TDAOField& campo) { return !campo.Value().IsNull() && Trim(campo.Value().AsString()) == "TRUE"; }

}  // namespace

void TConfigRescisaoMTEMGR::SelectClassificacao(std::string_view classificacao) {
    CommandText("select * from KPX_BASE_MTE_TCONFRESC where BDCLASSIFICACAO = ?", CommandMode::Open,
                {std::string(classificacao)});
}

void TConfigRescisaoMTEMGR::SelectConsulta() {
    CommandText(
        "select G.BDCHAVECONF, G.BDDESCRICAO, G.BDCLASSIFICACAO, G.BDIMPZERADO, G.BDCODCOMPHIST, C.BDCOMPLEMENTO, "
        "G.BDINCSUBGRUPO, G.BDFIXA, G.BDPADRAO from KPX_BASE_MTE_TCONFRESC G "
        "left join TCOMPLEMENTO_HIST C on C.BDCODCOMPHIST = G.BDCODCOMPHIST order by G.BDCHAVECONF",
        CommandMode::Open);
}

int64_t TConfigRescisaoMTEMGR::GetCHAVECONF() const { return FN("BDCHAVECONF").Value().AsInt64(); }
bool TConfigRescisaoMTEMGR::GetPADRAO_Bool() const { return Verdadeiro(FN("BDPADRAO")); }
bool TConfigRescisaoMTEMGR::GetFIXA_Bool() const { return Verdadeiro(FN("BDFIXA")); }
bool TConfigRescisaoMTEMGR::GetINCSUBGRUPO_Bool() const { return Verdadeiro(FN("BDINCSUBGRUPO")); }

}  // namespace pm
