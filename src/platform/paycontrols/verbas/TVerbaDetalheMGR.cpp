/*
 * Deletes and inserts detail lines in four tables of like shape, steered by one descriptor per
 * payroll kind. The kind indexes kDetalhes, whose row supplies the delete statement, the table,
 * the column suffix and which optional keys exist. Statements and parameter lists are built apart,
 * so both must keep the same key order: company, employee, order, contract, competence, verba. The
 * caller's Transaction runs each statement and nothing is committed here.
 */
#include "platform/paycontrols/verbas/TVerbaDetalheMGR.h"

#include <array>
#include <stdexcept>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// ordem and contrato decide which parameters are pushed, so they must agree with the placeholders
// written in exclusao.
struct TDescritorDetalhe {
    // The lines a process generated: those with an auxiliary info.
    const char* exclusao;
    const char* tabela;
    const char* sufixo;      // of the line's own columns: BDVALV<sufixo> ...
    const char* referencia;  // the competence column
    bool ordem;
    bool contrato;
};

// clang-format off
constexpr std::array<TDescritorDetalhe, 4> kDetalhes{{
    {"delete from KPXF_EMP_TVERBAFN_DET where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDCODVER = ? and trim(coalesce(BDINFAUXFND, '')) <> ''",
     "KPXF_EMP_TVERBAFN_DET", "FND", "BDREFFN", false, false},
    {"delete from KPXF_EMP_TVERBAFT_DET where BDCODEMP = ? and BDCODCOL = ? and BDORDEM = ? and BDREFTOMADOR = ? and BDCODVER = ? and trim(coalesce(BDINFAUXFTD, '')) <> ''",
     "KPXF_EMP_TVERBAFT_DET", "FTD", "BDREFTOMADOR", true, false},
    {"delete from KPXF_EMP_TVERBAINT_DET where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ? and BDCODVER = ? and trim(coalesce(BDINFAUXFND, '')) <> ''",
     "KPXF_EMP_TVERBAINT_DET", "FND", "BDREFFN", false, true},
    {"delete from KPXF_EMP_TVERBATOMINT_DET where BDCODEMP = ? and BDCODCOL = ? and BDORDEM = ? and BDCODCONTTI = ? and BDREFTOMADOR = ? and BDCODVER = ? and trim(coalesce(BDINFAUXFTD, '')) <> ''",
     "KPXF_EMP_TVERBATOMINT_DET", "FTD", "BDREFTOMADOR", true, true},
}};
// clang-format on

const TDescritorDetalhe& Descritor(int tipo) {
    // The check must come before the index, since a negative kind cast to size_t would point far
    // outside the array.
    if (!TVerbaDetalheMGR::TipoValido(tipo)) throw std::invalid_argument("tipo de folha do detalhe inválido: " + std::to_string(tipo));
    return kDetalhes[static_cast<size_t>(tipo)];
}

// The values of the key columns of a line, in the order the statements name them.
DbParams ChaveDetalhe(const TDescritorDetalhe& d, const TVerbaDetalheMGR::TChave& c, int verba) {
    // Kind 3 yields six values, kind 0 only four, without order and contract.
    DbParams params{c.empresa, c.colaborador};
    if (d.ordem) params.push_back(c.ordem);
    if (d.contrato) params.push_back(c.contrato);
    params.push_back(c.referencia);
    params.push_back(verba);
    return params;
}

std::string SqlInsercao(const TDescritorDetalhe& d) {
    const std::string s = d.sufixo;
    std::string colunas = "BDCODEMP, BDCODCOL";
    std::string valores = "?, ?";
    if (d.ordem) colunas += ", BDORDEM", valores += ", ?";
    if (d.contrato) colunas += ", BDCODCONTTI", valores += ", ?";
    colunas += std::string(", ") + d.referencia + ", BDCODVER, BDITEM" + s + ", BDREFV" + s + ", BDREFAUXV" + s + ", BDVALV" +
               s + ", BDTIPODET" + s + ", BDORDEMDETALHE, BDDETALHE" + s + ", BDINFAUX" + s;
    // The literal zeros fill item, reference, auxiliary reference and detail order, so after the
    // verba only value, type, detail and auxiliary info take parameters.
    valores += ", ?, ?, 0, 0, 0, ?, ?, 0, ?, ?";
    return std::string("insert into ") + d.tabela + " (" + colunas + ") values (" + valores + ")";
}

}  // namespace

const char* TVerbaDetalheMGR::Tabela(int tipo) { return Descritor(tipo).tabela; }

void TVerbaDetalheMGR::ExcluiGerados(Transaction& t, int tipo, const TChave& chave, int verba) {
    const TDescritorDetalhe& d = Descritor(tipo);
    t.Prepared(d.exclusao)->Run(ChaveDetalhe(d, chave, verba));
}

// A line written with a blank infAux is not matched by ExcluiGerados and stays when the verba's
// lines are next deleted.
void TVerbaDetalheMGR::Insere(Transaction& t, int tipo, const TChave& chave, int verba, Currency valor, int tipoDetalhe,
                              const std::string& detalhe, const std::string& infAux) {
    const TDescritorDetalhe& d = Descritor(tipo);
    // The four inserts are built once, on the first call, in the order of kDetalhes, so the same
    // kind indexes both.
    static const std::array<std::string, 4> sql{SqlInsercao(kDetalhes[0]), SqlInsercao(kDetalhes[1]),
                                                SqlInsercao(kDetalhes[2]), SqlInsercao(kDetalhes[3])};
    DbParams params{chave.empresa, chave.colaborador};
    if (d.ordem) params.push_back(chave.ordem);
    if (d.contrato) params.push_back(chave.contrato);
    params.insert(params.end(), {chave.referencia, verba, valor, tipoDetalhe, detalhe, infAux});
    t.Prepared(sql[static_cast<size_t>(tipo)])->Run(params);
}

}  // namespace pm
