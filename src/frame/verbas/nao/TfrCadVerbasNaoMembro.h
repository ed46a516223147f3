#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "frame/verbas/nao/TfrCadVerbasNao.h"
#include "platform/db/DbContext.h"

namespace pm {

// The verbas-não grid editor of member N of kMembrosVN. A member with a plan column is made with
// the plan before the entity. The host's menu makes one without an entity: it tells so and closes.
template <size_t N>
class TfrCadVerbasNaoMembro final : public TfrCadVerbasNao {
public:
    explicit TfrCadVerbasNaoMembro(TComponent* owner) : TfrCadVerbasNao(owner, kMembrosVN[N], 0, 0, std::string()) {}
    TfrCadVerbasNaoMembro(TComponent* owner, int64_t codigo, std::string nome)
        requires(!kMembrosVN[N].TemPlano())
        : TfrCadVerbasNao(owner, kMembrosVN[N], 0, codigo, std::move(nome)) {}
    TfrCadVerbasNaoMembro(TComponent* owner, int64_t plano, int64_t codigo, std::string nome)
        requires(kMembrosVN[N].TemPlano())
        : TfrCadVerbasNao(owner, kMembrosVN[N], plano, codigo, std::move(nome)) {}

    std::string ClassName() const override { return kMembrosVN[N].classe; }

protected:
    using Gerenciador = std::tuple_element_t<N, TGerenciadoresVN>;

    TDAOFactory* SetDAOFactory() override { return Possui(Gerenciador::CreateMgr(Servico<DbContext>(), this, true)); }
    TDAOFactory* SetDAOFactoryCons() override {
        return Possui(Gerenciador::CreateMgr(Servico<DbContext>(), this, false));
    }
    SqlCommand GetSqlConsulta() override { return ConsultaDoMapa(); }
    void SetCamposTabela(TCamposVN& campos) override { PreencheCampos(campos); }
};

using TfrCadVerbasNaoSind = TfrCadVerbasNaoMembro<0>;
using TfrCadVerbasNaoEmp = TfrCadVerbasNaoMembro<1>;
using TfrCadVerbasNaoCusto = TfrCadVerbasNaoMembro<2>;
using TfrCadVerbasNaoFuc = TfrCadVerbasNaoMembro<3>;

}  // namespace pm
