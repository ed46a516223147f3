#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "frame/verbas/espelhos/TfrCadVEsp.h"
#include "platform/db/DbContext.h"

namespace pm {

// The mirror screen of member N of kMembrosVEsp: its title, field map and table manager. A member
// with a plan column is made with the plan before the entity. The host's menu makes one without a
// verba sim: it tells so and closes.
template <size_t N>
class TfrCadVEspMembro final : public TfrCadVEsp {
public:
    explicit TfrCadVEspMembro(TComponent* owner) : TfrCadVEsp(owner, kMembrosVEsp[N], 0, 0, std::string(), 0, 0, 0, 0) {}
    TfrCadVEspMembro(TComponent* owner, int64_t codigo, std::string nome, int verba, int dia, int mes, int ano)
        requires(!kMembrosVEsp[N].TemPlano())
        : TfrCadVEsp(owner, kMembrosVEsp[N], 0, codigo, std::move(nome), verba, dia, mes, ano) {}
    TfrCadVEspMembro(TComponent* owner, int64_t plano, int64_t codigo, std::string nome, int verba, int dia, int mes,
                     int ano)
        requires(kMembrosVEsp[N].TemPlano())
        : TfrCadVEsp(owner, kMembrosVEsp[N], plano, codigo, std::move(nome), verba, dia, mes, ano) {}

    std::string ClassName() const override { return kMembrosVEsp[N].classe; }

protected:
    void SetDadosTabelas(TDadosVerbasEspelho& dados) override { PreencheDados(dados); }
    TDAOFactory* GetObjetoDAO() override {
        return Possui(std::tuple_element_t<N, TGerenciadoresVEsp>::CreateMgr(Servico<DbContext>(), this, true));
    }
};

using TfrCadVEspSind = TfrCadVEspMembro<0>;
using TfrCadVEspEmp = TfrCadVEspMembro<1>;
using TfrCadVEspCol = TfrCadVEspMembro<2>;
using TfrCadVEspCusto = TfrCadVEspMembro<3>;
using TfrCadVEspFuc = TfrCadVEspMembro<4>;
using TfrCadVEspPRes = TfrCadVEspMembro<5>;

// The mirror screen of the verbas sim of `tabelaVerbasSim`, owned by `owner`, for a verba sim of
// an entity (the plan is taken only by the members that have one); nullptr when the table has no
// mirrors.
TfrCadVEsp* CriaEspelhos(TComponent* owner, std::string_view tabelaVerbasSim, int64_t plano, int64_t codigo,
                         std::string nome, int verba, int dia, int mes, int ano);

}  // namespace pm
