#include "platform/paycontrols/calculo/TEnvioESocialGravado.h"

#include "platform/db/Transaction.h"

namespace pm {
namespace {

constexpr const char* kColunas = "BDIDDEMONSTRATIVO, BDTIPOEVT, BDENVIOUESOCIAL, BDENVIOUPGTOESOCIAL";

}  // namespace

TEnvioESocialGravado::TEnvioESocialGravado(Transaction& t, std::string tabela, std::string onde, DbParams chave)
    : tabela_(std::move(tabela)), onde_(std::move(onde)), chave_(std::move(chave)) {
    envio_ = t.Query(std::string("select ") + kColunas + " from " + tabela_ + " where " + onde_, chave_);
}

void TEnvioESocialGravado::Restaura(Transaction& t) const {
    if (envio_.rows.empty()) return;
    DbParams params(envio_.rows.front().begin(), envio_.rows.front().end());
    params.insert(params.end(), chave_.begin(), chave_.end());
    t.Execute("update " + tabela_ +
                  " set BDIDDEMONSTRATIVO = ?, BDTIPOEVT = ?, BDENVIOUESOCIAL = ?, BDENVIOUPGTOESOCIAL = ? where " + onde_,
              params);
}

}  // namespace pm
