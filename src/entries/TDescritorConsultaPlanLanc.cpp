/*
 * Holds the fixed data that makes three consults out of one: each accessor returns a descriptor
 * built on its first call and shared by later callers. The grid columns start with the same four
 * person columns and go on with the worksheet's own, so a change in Pessoa reaches all three. The
 * initialisers are positional, in the order of the struct's fields; the closing booleans are
 * leLista, periodo and liberaColaborador.
 */
#include "entries/TDescritorConsultaPlanLanc.h"

#include "platform/paycontrols/verbas/TKPXF_EMP_TPLANLANC_ADSALMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TPLANLANC_FAMGR.h"
#include "platform/paycontrols/verbas/TPlanLancMGR.h"

namespace pm {

namespace {

using O = TOcultaColuna;

// The company pair and the worker pair hide separately: a consult of one company with many workers
// drops the first two columns and keeps the other two.
std::vector<TColunaConsultaPlanLanc> Pessoa() {
    return {{"BDCODEMP", "Código empresa", O::ComEmpresa},
            {"BDNOMEMP", "Empresa", O::ComEmpresa},
            {"BDCODCOL", "Código colaborador", O::ComColaborador},
            {"BDNOMCOL", "Colaborador/contribuinte", O::ComColaborador}};
}

// Appends resto to its own copy of inicio, so the order of the arguments is the order of the grid:
// the four person columns and the ten of Normal give fourteen.
std::vector<TColunaConsultaPlanLanc> Com(std::vector<TColunaConsultaPlanLanc> inicio,
                                         std::vector<TColunaConsultaPlanLanc> resto) {
    inicio.insert(inicio.end(), resto.begin(), resto.end());
    return inicio;
}

}  // namespace

const TDescritorConsultaPlanLanc& TDescritorConsultaPlanLanc::Normal() {
    // The title ends in a space because the company code follows it directly. The table is kept by
    // address, so kColunas has to live as long as this static.
    static const TDescritorConsultaPlanLanc d{
        "TfrConsultaPlanLanc",
        "Consulta de dados da planilha de lançamentos",
        "Consulta de dados da planilha de lançamentos",
        "Consulta planilha de lançamentos da empresa ",
        "TfrProcessoPlanilhaLancamentos",
        &TPlanLancMGR::kColunas,
        Com(Pessoa(), {{"BDCODVER", "Código verba"},
                       {"BDDESCVER", "Verba"},
                       {"BDTIPOCODVER", "Provento/Desconto"},
                       {"BDCOMPLANC", "Competência"},
                       {"BDDATALANC", "Data lançamento"},
                       {"BDREFLANC", "Referência"},
                       {"BDVALLANC", "Valor"},
                       {"BDDESCRICAO", "Tipo lançamento"},
                       {"BDCODTIPO", "Código tipo lançamento", O::Sempre},
                       {"BDORIGEMLANC", "Origem", O::Sempre}}),
        {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDDATALANC"},
        TExclusaoConsulta::Todos,
        true,
        true,
        true};
    return d;
}

const TDescritorConsultaPlanLanc& TDescritorConsultaPlanLanc::FolhaAvulsa() {
    // This worksheet's table has its own column names, so the fourth key is BDDATALANCFA where the
    // others use BDDATALANC. The menu text differs from the caption because Normal has the same
    // caption. With leLista false there are no period or worker edits to act on, and the two flags
    // after it are false as well.
    static const TDescritorConsultaPlanLanc d{
        "TfrConsultaPlanLancFA",
        "Consulta de dados da planilha de lançamentos",
        "Consulta de dados da planilha de lançamentos para folha avulsa",
        "Consulta planilha de lançamentos para folha avulsa da empresa ",
        "TfrProcessoPlanilhaLancamentosFA",
        &TKPXF_EMP_TPLANLANC_FAMGR::kColunas,
        Com(Pessoa(), {{"BDCODTCA", "Tipo folha avulsa"},
                       {"BDDESCTCA", "Descrição tipo de folha avulsa"},
                       {"BDCODVER", "Código verba"},
                       {"BDDESCVER", "Verba"},
                       {"BDCOMPFA", "Competência"},
                       {"BDDATALANCFA", "Data lançamento"},
                       {"BDREFVFA", "Referência"},
                       {"BDCODTIPO", "Tipo lançamento"},
                       {"BDVALVFA", "Valor"},
                       {"BDTIPOCODVER", "Provento/desconto"}}),
        {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDDATALANCFA"},
        TExclusaoConsulta::Todos,
        false,
        false,
        false};
    return d;
}

const TDescritorConsultaPlanLanc& TDescritorConsultaPlanLanc::AdiantamentoSalarial() {
    static const TDescritorConsultaPlanLanc d{
        "TfrConsultaPlanLancAdSal",
        "Consulta de dados da planilha de lançamentos de adiantamento salarial",
        "Consulta de dados da planilha de lançamentos de adiantamento salarial",
        "Consulta planilha de lançamentos da empresa ",
        "TfrProcessoPlanilhaLancamentosAdSal",
        &TKPXF_EMP_TPLANLANC_ADSALMGR::kColunas,
        Com(Pessoa(), {{"BDCODVER", "Código verba"},
                       {"BDDESCVER", "Verba"},
                       {"BDCOMPLANC", "Competência"},
                       {"BDDATALANC", "Data lançamento"},
                       {"BDREFLANC", "Referência"},
                       {"BDVALLANC", "Valor"},
                       {"BDCODTIPO", "Tipo lançamento"},
                       {"BDTIPOCODVER", "Provento/desconto"},
                       {"BDORIGEMLANC", "Origem", O::Sempre}}),
        {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDDATALANC"},
        TExclusaoConsulta::Registro,
        true,
        false,
        true};
    return d;
}

}  // namespace pm
