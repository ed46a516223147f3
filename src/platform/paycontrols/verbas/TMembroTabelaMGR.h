#pragma once
#include <memory>

namespace pm {

class DbContext;
class TComponent;

// The manager `Base` over the table `Tabela`: one member of a family of tables alike (the mirror
// verbas or the verbas não of each entity) as a class of its own.
template <class Base, const char* Tabela>
class TMembroTabelaMGR final : public Base {
public:
    static constexpr const char* kTable = Tabela;

    TMembroTabelaMGR(DbContext& db, TComponent* owner, bool cad) : Base(db, owner, cad, Tabela) {}
    static std::unique_ptr<TMembroTabelaMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TMembroTabelaMGR>(db, owner, cad);
    }
};

}  // namespace pm
