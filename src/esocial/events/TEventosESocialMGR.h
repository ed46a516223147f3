#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the eSocial event log (KPX_ESOCIAL_TARQUIVO) as the consult lists it: each row with
// the name of its kind and of its status, its competence as "MM/YYYY".
class TEventosESocialMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_ESOCIAL_TARQUIVO";
    TEventosESocialMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TEventosESocialMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TEventosESocialMGR>(db, owner, cad);
    }

    // The company's events, newest first, of a kind and a status when given, with the competence
    // between `refInicial` and `refFinal` (YYYYMM, 0 open).
    void Select_Consulta(int empresa, std::optional<int> tipo, std::optional<int> status, int refInicial, int refFinal);
    // The XML stored for the current row; empty when the event has none (a request not generated).
    std::string GetXml() const;
};

}  // namespace pm
