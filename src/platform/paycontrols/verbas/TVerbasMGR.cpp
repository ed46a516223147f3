#include "platform/paycontrols/verbas/TVerbasMGR.h"

#include <algorithm>

#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {

bool TVerbasMGR::SearchVerba(int codVer) {
    Select(Filter().Where("BDCODVER", codVer));
    return !IsEmpty();
}

void TVerbasMGR::Select_Classificacao(std::string_view padrao, bool incluiInativas) {
    // "starting with" the pattern, then the level test: "9.05" must not bring "9.050.0".
    Filter filter;
    filter.Where("BDCLAVER", FilterOp::StartingWith, std::string(padrao));
    if (!incluiInativas) filter.Where("BDATIVOVER", "TRUE");
    Select(filter, {"BDCODVER"});
    for (First(); !Eof();) {
        if (IsItem() && ClassificacaoVerba::ComparaClassificacoes(GetCLAVER(), padrao))
            Next();
        else
            Delete(false);
    }
    First();
}

void TVerbasMGR::SelectConsulta(const std::vector<std::string>& classificacoes) {
    Select(Filter().Where("BDATIVOVER", "TRUE"), {"BDCODVER"});
    for (First(); !Eof();) {
        const std::string classificacao = GetCLAVER();
        const bool oferecida = classificacoes.empty() || std::any_of(classificacoes.begin(), classificacoes.end(), [&](const std::string& c) {
                                   return ClassificacaoVerba::ComparaClassificacoes(classificacao, c);
                               });
        if (IsItem() && oferecida)
            Next();
        else
            Delete(false);
    }
    First();
}

void TVerbasMGR::SelectOrdemVerbas() { Select(Filter(), {"BDTIPOCODVER", "BDORDEMVER", "BDCLAVER", "BDCODVER"}); }

void TVerbasMGR::SelectFaixaClassificacao(std::string_view de, std::string_view ate, int tamanho) {
    CommandText("select * from KPX_BASE_TVERBAS where BDCLAVER >= ? and BDCLAVER <= ? and CHAR_LENGTH(BDCLAVER) = ? order by BDCLAVER, BDCODVER",
                CommandMode::Open, {std::string(de), std::string(ate), tamanho});
}

void TVerbasMGR::Select_RelacaoVerbasAssociadas() { Select(Filter(), {"BDCODVER"}); }

bool TVerbasMGR::IsItem() const { return ClassificacaoVerba::Nivel(GetCLAVER()) == ClassificacaoVerba::kNivelItem; }

}  // namespace pm
