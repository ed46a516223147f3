#pragma once
#include <array>
#include <string_view>
#include <tuple>

#include "platform/paycontrols/verbas/TVEspMGR.h"

namespace pm {

// One member of the mirror screen: the entity whose verbas sim it mirrors.
struct TMembroVEsp {
    const char* classe;
    const char* tabela;          // the mirror table
    const char* campoPlano;      // "" when the entity has no plan
    const char* campoChave;
    const char* sufixo;          // of the start columns: BDDIAINIVS + sufixo
    const char* textoTitulo;     // between the verba and the entity in the title
    const char* antesDoNome;     // between the entity's code and its name
    const char* tabelaVerbasSim; // the verbas sim it mirrors (the consult that opens it)
    const char* menu;            // the title of its class in the host's menu

    constexpr bool TemPlano() const { return campoPlano[0] != '\0'; }
};

inline constexpr std::array<TMembroVEsp, 6> kMembrosVEsp{{
    {"TfrCadVEspSind", kTabelaVEspSind, "", "BDCODSINTRAB", "SIND", ", do Sindicato: ", " - ^", "KPXF_BASE_TVSSIND", "Espelhos das verbas sim do sindicato"},
    {"TfrCadVEspEmp", kTabelaVEspEmp, "", "BDCODEMP", "EMP", ", da Empresa: ", " - ^", "KPXF_EMP_TVSEMP", "Espelhos das verbas sim da empresa"},
    {"TfrCadVEspCol", kTabelaVEspCol, "BDCODEMP", "BDCODCOL", "COL", ", do Colaborador: ", " - ^", "KPXF_EMP_TVSCOL", "Espelhos das verbas sim do colaborador"},
    {"TfrCadVEspCusto", kTabelaVEspCusto, "BDCODCENTRO", "BDCODTPCC", "CUSTO", ", do Centro de Custo: ", " - ^",
     "KPXF_CUSTOS_TVSCUSTO", "Espelhos das verbas sim do centro de custo"},
    {"TfrCadVEspFuc", kTabelaVEspFuc, "BDCODPLAFUC", "BDCODTFUC", "FUC", ", da Função: ", " - ", "KPXF_FUNCOES_TVSFUC",
     "Espelhos das verbas sim da função"},
    {"TfrCadVEspPRes", kTabelaVEspPRes, "", "BDCODPRES", "PRES", ", da Prep. de Rescisão: ", " - ^", "KPXF_BASE_TVSPRES",
     "Espelhos das verbas sim da preparação de rescisão"},
}};

// The table manager of each member, in the order of kMembrosVEsp.
using TGerenciadoresVEsp =
    std::tuple<TVEspSindMGR, TVEspEmpMGR, TVEspColMGR, TVEspCustoMGR, TVEspFucMGR, TVEspPResMGR>;

// The index of the member that mirrors the verbas sim of `tabelaVerbasSim`; -1 when none does.
int MembroVEspDaTabela(std::string_view tabelaVerbasSim);

}  // namespace pm
