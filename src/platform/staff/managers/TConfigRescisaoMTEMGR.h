#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the groups of the termination receipt (KPX_BASE_MTE_TCONFRESC): one row per numbered
// field of the receipt or sub-field of one, installation-wide.
class TConfigRescisaoMTEMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_MTE_TCONFRESC";

    TConfigRescisaoMTEMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TConfigRescisaoMTEMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TConfigRescisaoMTEMGR>(db, owner, cad);
    }

    // The group whose classification is `classificacao` (Eof when none).
    void SelectClassificacao(std::string_view classificacao);
    // Every group with the text of its complement (BDCOMPLEMENTO), by key: the consult.
    void SelectConsulta();

    int64_t GetCHAVECONF() const;
    bool GetPADRAO_Bool() const;
    bool GetFIXA_Bool() const;
    bool GetINCSUBGRUPO_Bool() const;
};

}  // namespace pm
