#include "platform/paycontrols/verbas/TVerbaDetalheMGR.h"

#include <array>
#include <stdexcept>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

struct TDescritorDetalhe {
    const char* tabela;
    const char* sufixo;      // of the line's own columns: BDVALV<sufixo> ...
    const char* referencia;  // the competence column
    bool ordem;
    bool contrato;
};

constexpr std::array<TDescritorDetalhe, 4> kDetalhes{{
    {"KPXF_EMP_TVERBAFN_DET", "FND", "BDREFFN", false, false},
    {"KPXF_EMP_TVERBAFT_DET", "FTD", "BDREFTOMADOR", true, false},
    {"KPXF_EMP_TVERBAINT_DET", "FND", "BDREFFN", false, true},
    {"KPXF_EMP_TVERBATOMINT_DET", "FTD", "BDREFTOMADOR", true, true},
}};

const TDescritorDetalhe& Descritor(int tipo) {
    if (!TVerbaDetalheMGR::TipoValido(tipo)) throw std::invalid_argument("tipo de folha do detalhe inválido: " + std::to_string(tipo));
    return kDetalhes[static_cast<size_t>(tipo)];
}

// The key columns' condition and their values, in the same order.
std::string Chave(const TDescritorDetalhe& d, const TVerbaDetalheMGR::TChave& c, int verba, DbParams& params) {
    std::string onde = "BDCODEMP = ? and BDCODCOL = ?";
    params = {c.empresa, c.colaborador};
    if (d.ordem) {
        onde += " and BDORDEM = ?";
        params.push_back(c.ordem);
    }
    if (d.contrato) {
        onde += " and BDCODCONTTI = ?";
        params.push_back(c.contrato);
    }
    onde += std::string(" and ") + d.referencia + " = ? and BDCODVER = ?";
    params.push_back(c.referencia);
    params.push_back(verba);
    return onde;
}

std::string SqlExclusao(const TDescritorDetalhe& d) {
    DbParams ignorados;
    return std::string("delete from ") + d.tabela + " where " + Chave(d, {}, 0, ignorados) +
           " and trim(coalesce(BDINFAUX" + d.sufixo + ", '')) <> ''";
}

std::string SqlInsercao(const TDescritorDetalhe& d) {
    const std::string s = d.sufixo;
    std::string colunas = "BDCODEMP, BDCODCOL";
    std::string valores = "?, ?";
    if (d.ordem) colunas += ", BDORDEM", valores += ", ?";
    if (d.contrato) colunas += ", BDCODCONTTI", valores += ", ?";
    colunas += std::string(", ") + d.referencia + ", BDCODVER, BDITEM" + s + ", BDREFV" + s + ", BDREFAUXV" + s + ", BDVALV" +
               s + ", BDTIPODET" + s + ", BDORDEMDETALHE, BDDETALHE" + s + ", BDINFAUX" + s;
    valores += ", ?, ?, 0, 0, 0, ?, ?, 0, ?, ?";
    return std::string("insert into ") + d.tabela + " (" + colunas + ") values (" + valores + ")";
}

}  // namespace

const char* TVerbaDetalheMGR::Tabela(int tipo) { return Descritor(tipo).tabela; }

void TVerbaDetalheMGR::ExcluiGerados(Transaction& t, int tipo, const TChave& chave, int verba) {
    const TDescritorDetalhe& d = Descritor(tipo);
    static const std::array<std::string, 4> sql{SqlExclusao(kDetalhes[0]), SqlExclusao(kDetalhes[1]),
                                                SqlExclusao(kDetalhes[2]), SqlExclusao(kDetalhes[3])};
    DbParams params;
    Chave(d, chave, verba, params);
    t.Prepared(sql[static_cast<size_t>(tipo)])->Run(params);
}

void TVerbaDetalheMGR::Insere(Transaction& t, int tipo, const TChave& chave, int verba, Currency valor, int tipoDetalhe,
                              const std::string& detalhe, const std::string& infAux) {
    const TDescritorDetalhe& d = Descritor(tipo);
    static const std::array<std::string, 4> sql{SqlInsercao(kDetalhes[0]), SqlInsercao(kDetalhes[1]),
                                                SqlInsercao(kDetalhes[2]), SqlInsercao(kDetalhes[3])};
    DbParams params{chave.empresa, chave.colaborador};
    if (d.ordem) params.push_back(chave.ordem);
    if (d.contrato) params.push_back(chave.contrato);
    params.insert(params.end(), {chave.referencia, verba, valor, tipoDetalhe, detalhe, infAux});
    t.Prepared(sql[static_cast<size_t>(tipo)])->Run(params);
}

}  // namespace pm
