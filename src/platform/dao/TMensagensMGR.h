#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the messages printed on pay slips and receipts (KPX_BASE_TMENSAGENS).
class TMensagensMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TMENSAGENS";

    TMensagensMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TMensagensMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TMensagensMGR>(db, owner, cad);
    }

    // Every message, by code.
    void getConsultaMensagens();
    // The message of a code; false when there is none.
    bool Select_Mensagem(int code);

    int GetCODMEN() const { return FN("BDCODMEN").AsInteger(); }
    std::string GetDESCMEN() const { return FN("BDDESCMEN").AsString(); }
    std::string GetTXTMEN() const { return FN("BDTXTMEN").AsString(); }
    // A new message left without a code takes the next one on Post.
    void SetCODMEN(int code) { FN("BDCODMEN").SetAsInteger(code); }
    void SetDESCMEN(std::string_view text) { FN("BDDESCMEN").SetAsString(text); }
    void SetTXTMEN(std::string_view text) { FN("BDTXTMEN").SetAsString(text); }
};

}  // namespace pm
