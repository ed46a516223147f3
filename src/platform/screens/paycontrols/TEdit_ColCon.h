#pragma once
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"

namespace pm {

// A person edit of a report (employees, or self-employed contributors): a code, several codes and
// ranges, or, switched off with F5, none at all (the run leaves that kind of person out); F5
// again switches it back on, empty. Switched off it takes no typing and its panel shows the
// marker the selections receive instead of a condition.
class TEdit_ColCon : public TEdit_Codigo_Search_Folha {
public:
    static constexpr const char* kNulo = "<NULO>";

    explicit TEdit_ColCon(TComponent* owner);

    bool Nenhum() const { return FNenhum; }
    void SetNenhum(bool nenhum);
    // Only a screen whose run reads the none state lets F5 switch it: elsewhere an edit shown
    // switched off would still run for every person.
    void SetPermiteNenhum(bool permite) { permiteNenhum_ = permite; }

    bool HandleKey(uint16_t key, TShiftState shift) override;

private:
    bool FNenhum = false;
    bool permiteNenhum_ = false;
};

}  // namespace pm
