#include "reports/TMensagensRecibo.h"

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbValue.h"
#include "reports/CondicaoEmpresas.h"

namespace pm {
namespace {

// A message prints its text, or its description when it has none.
constexpr const char* kTexto = "coalesce(nullif(trim(cast(T.BDTXTMEN as varchar(4000))), ''), T.BDDESCMEN) TEXTO";

}  // namespace

int TMensagensRecibo::TipoMensagem(int posicaoTipoFolha) {
    if (posicaoTipoFolha <= 0) return 0;
    return posicaoTipoFolha == 1 ? 2 : (posicaoTipoFolha == 2 ? 3 : posicaoTipoFolha);
}

void TMensagensRecibo::Carrega(DbContext& db, const std::vector<int>& empresas, int competencia, int tipoMensagem) {
    colaboradores_.clear();
    empresas_.clear();
    TSQLMGR q(db);
    DbParams params{competencia, tipoMensagem};
    std::string sql = std::string("select M.BDCODEMP, M.BDCODCOL, ") + kTexto +
                      " from KPXF_EMP_TLANMENSAGENS M join KPX_BASE_TMENSAGENS T on T.BDCODMEN = M.BDCODMEN "
                      "where M.BDREFMEN = ? and M.BDTIPOMEN = ?" +
                      CondicaoEmpresas("M.BDCODEMP", empresas, params) + " order by M.BDCODEMP, M.BDCODCOL, M.BDCODMEN";
    q.CommandText(sql, CommandMode::Open, params);
    for (q.First(); !q.Eof(); q.Next())
        colaboradores_[{q.FN("BDCODEMP").AsInteger(), q.FN("BDCODCOL").AsInteger()}].push_back(q.FN("TEXTO").AsString());
    params = {competencia};
    sql = std::string("select M.BDCODEMP, ") + kTexto +
          " from KPXF_EMP_TLANMENSAGENS_EMP M join KPX_BASE_TMENSAGENS T on T.BDCODMEN = M.BDCODMEN where M.BDREFMEN = ?" +
          CondicaoEmpresas("M.BDCODEMP", empresas, params) + " order by M.BDCODEMP, M.BDCODMEN";
    q.CommandText(sql, CommandMode::Open, params);
    for (q.First(); !q.Eof(); q.Next()) empresas_[q.FN("BDCODEMP").AsInteger()].push_back(q.FN("TEXTO").AsString());
}

std::string TMensagensRecibo::Texto(int empresa, int colaborador) const {
    std::string texto;
    auto junta = [&](const std::vector<std::string>& linhas) {
        for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + std::string(Trim(l));
    };
    if (const auto c = colaboradores_.find({empresa, colaborador}); c != colaboradores_.end()) junta(c->second);
    if (const auto e = empresas_.find(empresa); e != empresas_.end()) junta(e->second);
    return texto;
}

}  // namespace pm
