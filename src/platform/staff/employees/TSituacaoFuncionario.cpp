#include "platform/staff/employees/TSituacaoFuncionario.h"

#include <vector>

#include "platform/core/TReferencia_VEK.h"

namespace pm {
namespace {

enum class Fato { SaiuAntes, DemitidoNoMes, TransferidoNoMes, DemitidoAteOFim, AdmitidoNoMes, AfastadoOMesInteiro };

struct Termo {
    Fato fato;
    bool nao;
};

struct Regra {
    TSituacaoFuncionario situacao;
    std::vector<Termo> termos;
};

const Regra kRegras[] = {
    {TSituacaoFuncionario::tcSomenteAtivos, {{Fato::SaiuAntes, true}}},
    {TSituacaoFuncionario::tcTodosFuncionarios, {}},
    {TSituacaoFuncionario::tcSomenteDemitidos, {{Fato::DemitidoAteOFim, false}}},
    {TSituacaoFuncionario::tcSomenteAdmMes, {{Fato::AdmitidoNoMes, false}}},
    {TSituacaoFuncionario::tcSomenteDemMes, {{Fato::DemitidoNoMes, false}}},
    {TSituacaoFuncionario::tcAtivosSemDemitidosMes,
     {{Fato::SaiuAntes, true}, {Fato::DemitidoNoMes, true}, {Fato::TransferidoNoMes, true}}},
    {TSituacaoFuncionario::tcAtivosSemDemComTransf, {{Fato::SaiuAntes, true}, {Fato::DemitidoNoMes, true}}},
    {TSituacaoFuncionario::tcAtivosSemAfastMesInteiro, {{Fato::SaiuAntes, true}, {Fato::AfastadoOMesInteiro, true}}},
    {TSituacaoFuncionario::tcAfastadosMesInteiro, {{Fato::AfastadoOMesInteiro, false}}},
};

// The fact over the contract of `a`, its dates bound in `params`.
std::string Condicao(Fato fato, const std::string& a, const TDateTime_VEK& primeiro, const TDateTime_VEK& ultimo,
                     DbParams& params) {
    const auto demissao = [&](const char* comparacao) {
        return "exists (select 1 from KPX_EMP_TRESCISAO SR where SR.BDCODEMP = " + a + ".BDCODEMP and SR.BDCODCOL = " + a +
               ".BDCODCOL and SR.BDDATARESCISAO " + comparacao + ")";
    };
    const auto transferencia = [&](const char* comparacao) {
        return "exists (select 1 from KPX_EMP_TTRANSCOL ST where ST.BDCODEMPORIG = " + a + ".BDCODEMP and ST.BDCODCOLORIG = " +
               a + ".BDCODCOL and ST.BDDATATRF " + comparacao + ")";
    };
    switch (fato) {
        case Fato::SaiuAntes:
            params.insert(params.end(), {primeiro, primeiro});
            return "(" + demissao("< ?") + " or " + transferencia("< ?") + ")";
        case Fato::DemitidoNoMes:
            params.insert(params.end(), {primeiro, ultimo});
            return demissao("between ? and ?");
        case Fato::TransferidoNoMes:
            params.insert(params.end(), {primeiro, ultimo});
            return transferencia("between ? and ?");
        case Fato::DemitidoAteOFim:
            params.push_back(ultimo);
            return demissao("<= ?");
        case Fato::AdmitidoNoMes:
            params.insert(params.end(), {primeiro, ultimo});
            return a + ".BDDATAADMCOL between ? and ?";
        case Fato::AfastadoOMesInteiro:
            params.insert(params.end(), {primeiro, ultimo});
            return "exists (select 1 from KPX_EMP_TSITCOL SS where SS.BDCODEMP = " + a + ".BDCODEMP and SS.BDCODCOL = " + a +
                   ".BDCODCOL and SS.BDDATAINISIT <= ? and (SS.BDDATAFIMSIT is null or SS.BDDATAFIMSIT >= ?))";
    }
    return {};
}

}  // namespace

SqlCommand CondicaoSituacao(TSituacaoFuncionario situacao, std::string_view alias, int competencia) {
    const TReferencia_VEK ref(competencia);
    const TDateTime_VEK primeiro = ref.GetPriDiaToDate(), ultimo = ref.GetUltDiaToDate();
    const std::string a(alias);
    SqlCommand c;
    for (const Regra& regra : kRegras) {
        if (regra.situacao != situacao) continue;
        for (const Termo& t : regra.termos) {
            if (!c.sql.empty()) c.sql += " and ";
            c.sql += (t.nao ? "not " : "") + Condicao(t.fato, a, primeiro, ultimo, c.params);
        }
    }
    return c;
}

}  // namespace pm
