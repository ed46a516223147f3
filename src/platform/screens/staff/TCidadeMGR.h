#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class TComponent;
class TEdit;

// Manager of the cities (TCIDADE) with their state (TUF) and area code.
class TCidadeMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TCIDADE";

    TCidadeMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TCidadeMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TCidadeMGR>(db, owner, cad);
    }

    // Every city by name, with its state's abbreviation (BDSIGLAUF).
    void getConsultaCidades();
    // The city of an official (IBGE) code; none when it is not registered.
    std::optional<int> CidadeDoIBGE(int codigoIbge);
    // The name and state abbreviation of a city (BDNOMCID, BDSIGLAUF); false when none.
    bool SelectCidade(int codigo);

    // Writes the city's area code into each edit (empty when the city has none). The form is
    // the screen asking.
    static void SetDDDList(TComponent& form, int cidade, const std::vector<TEdit*>& edits);
};

}  // namespace pm
