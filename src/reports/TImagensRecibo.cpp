#include "reports/TImagensRecibo.h"

#include "platform/dao/TSQLMGR.h"
#include "reports/CondicaoEmpresas.h"

namespace pm {
namespace {

constexpr std::string_view kAssinaturaPng = "\x89PNG\r\n\x1a\n";

bool ComLogotipoEmpresa(int posicao) { return posicao == 1 || posicao == 4; }
bool ComLogotipoEscritorio(int posicao) { return posicao == 2 || posicao == 5; }
bool ComFoto(int posicao) { return posicao >= 3; }

}  // namespace

bool TImagensRecibo::Aceita(const std::string& bytes, const std::string& dequem) {
    if (bytes.empty()) return false;
    if (bytes.starts_with(kAssinaturaPng)) return true;
    avisos_.push_back(dequem + " não é uma imagem PNG e não foi impressa no recibo.");
    return false;
}

void TImagensRecibo::Carrega(DbContext& db, const std::vector<int>& empresas, int posicao) {
    posicao_ = posicao;
    logotipos_.clear();
    escritorio_.clear();
    fotos_.clear();
    avisos_.clear();
    TSQLMGR q(db);
    if (ComLogotipoEmpresa(posicao)) {
        DbParams params;
        const std::string sql = "select M.BDCODEMP, M.BDLOGOEMP from TEMPRESAS M where M.BDLOGOEMP is not null" +
                                CondicaoEmpresas("M.BDCODEMP", empresas, params);
        q.CommandText(sql, CommandMode::Open, params);
        for (q.First(); !q.Eof(); q.Next()) {
            const int empresa = q.FN("BDCODEMP").AsInteger();
            std::string bytes = q.FN("BDLOGOEMP").AsString();
            if (Aceita(bytes, "O logotipo da empresa " + std::to_string(empresa))) logotipos_[empresa] = std::move(bytes);
        }
    }
    if (ComLogotipoEscritorio(posicao)) {
        q.CommandText("select first 1 BDLOGOESC from KPX_BASE_TESCRITORIO where BDLOGOESC is not null order by BDCODESC",
                      CommandMode::Open);
        if (!q.Eof()) {
            std::string bytes = q.FN("BDLOGOESC").AsString();
            if (Aceita(bytes, "O logotipo do escritório")) escritorio_ = std::move(bytes);
        }
    }
    if (ComFoto(posicao)) {
        DbParams params;
        const std::string sql =
            "select M.BDCODEMP, M.BDCODCOL, M.BDFOTOCOL_IMG from KPX_EMP_TCOLCON_IMG M where M.BDFOTOCOL_IMG is not null" +
            CondicaoEmpresas("M.BDCODEMP", empresas, params);
        q.CommandText(sql, CommandMode::Open, params);
        for (q.First(); !q.Eof(); q.Next()) {
            const std::pair chave{q.FN("BDCODEMP").AsInteger(), q.FN("BDCODCOL").AsInteger()};
            std::string bytes = q.FN("BDFOTOCOL_IMG").AsString();
            if (Aceita(bytes, "A foto do colaborador " + std::to_string(chave.second) + " da empresa " +
                                  std::to_string(chave.first)))
                fotos_[chave] = std::move(bytes);
        }
    }
}

std::string TImagensRecibo::Logotipo(int empresa) const {
    if (ComLogotipoEscritorio(posicao_)) return escritorio_;
    const auto l = logotipos_.find(empresa);
    return l == logotipos_.end() ? std::string() : l->second;
}

std::string TImagensRecibo::Foto(int empresa, int colaborador) const {
    const auto f = fotos_.find({empresa, colaborador});
    return f == fotos_.end() ? std::string() : f->second;
}

}  // namespace pm
